// The data module's facade over the project table and the Stata record source, its events and the
// creation of variables.
#include "data/project/DataModule.h"

#include "common/settings/Settings.h"
#include "common/strings/StringUtils.h"
#include "common/ui/Messages.h"
#include "common/ui/Progress.h"
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectState.h"
#include "data/project/TableStructure.h"
#include "data/table/TableError.h"
#include "data/variables/VariableInfo.h"

#include <QFileInfo>
#include <QLocale>

namespace vx
{

int DataMode = 1;
bool StataDataChanged = false;
QChar ProgramDateSeparator = QLatin1Char('/');

namespace
{

    StataDataFactory& stataFactory()
    {
        static StataDataFactory f;
        return f;
    }

    // Stata variable kinds as the facade's type codes, by index and by name (a date-time is a date by name).
    int stataKindToType(int kind, bool byName)
    {
        switch (kind) {
        case 0:
            return 1;
        case 1:
            return 16;
        case 2:
        case 3:
        case 4:
            return 3;
        case 5:
        case 8:
            return 6;
        case 6:
            return 9;
        case 7:
            return byName ? 9 : 11;
        }
        return 0;
    }

} // namespace

StataDataSource::~StataDataSource() = default;
DataControlsListener::~DataControlsListener() = default;

void setStataDataFactory(StataDataFactory factory)
{
    stataFactory() = std::move(factory);
}

DataModule& DM2()
{
    static DataModule module;
    return module;
}

DataModule::DataModule()
{
    InitializeTableDateFormat();
}

DataModule::~DataModule() = default;

bool DataModule::tableMode() const
{
    return DataMode != 2;
}

StataDataSource& DataModule::stata()
{
    if (!m_stata) {
        if (stataFactory())
            m_stata = stataFactory()();
        if (!m_stata)
            throw TableError(kTableFileError, QStringLiteral("Stata data files cannot be opened in this build"));
    }
    return *m_stata;
}

// ---- Navigation ----

void DataModule::DataFirst()
{
    if (tableMode()) {
        postPending();
        m_table.first();
        scrolled();
    } else {
        stata().first();
    }
}

void DataModule::DataNext()
{
    if (tableMode()) {
        postPending();
        m_table.next();
        scrolled();
    } else {
        stata().next();
    }
}

void DataModule::DataPrior()
{
    if (tableMode()) {
        postPending();
        m_table.prior();
        scrolled();
    } else {
        stata().prior();
    }
}

void DataModule::DataMoveBy(int count)
{
    if (tableMode()) {
        postPending();
        m_table.moveBy(count);
        scrolled();
    } else {
        for (int i = 0; i < count; ++i)
            stata().next();
    }
}

void DataModule::DataGoTo(qint64 caseNumber)
{
    if (tableMode()) {
        postPending();
        m_table.goTo(caseNumber);
        scrolled();
    } else {
        stata().setRecNo(caseNumber);
    }
}

bool DataModule::DataEof()
{
    return tableMode() ? m_table.eof() : stata().eof();
}

bool DataModule::DataBof()
{
    return tableMode() ? m_table.bof() : stata().bof();
}

qint64 DataModule::DataRecNo()
{
    return tableMode() ? m_table.recNo() : stata().recNo();
}

qint64 DataModule::DataRecordCount()
{
    if (!tableMode())
        return stata().observationCount();
    return m_table.isOpen() ? m_table.recordCount() : 0;
}

qint64 DataModule::FilteredRecordCount()
{
    if (!m_table.isOpen())
        return 0;
    return m_table.isFiltered() ? m_table.filteredRecordCount() : m_table.recordCount();
}

int DataModule::DataFieldCount()
{
    if (!tableMode())
        return stata().variableCount();
    return m_table.isOpen() ? m_table.fieldCount() : 0;
}

// ---- Editing ----

void DataModule::DataEdit()
{
    if (tableMode())
        m_table.edit();
    else
        stata().edit();
}

void DataModule::postPending()
{
    // As a data set does before it moves or closes: a pending edit is posted, with its event, so
    // that the change marks see it.
    if (m_table.isOpen() && m_table.state() != VfpTable::State::Browse) {
        m_table.post();
        Table1AfterPost();
    }
}

void DataModule::DataPost()
{
    if (tableMode()) {
        if (m_table.state() == VfpTable::State::Browse)
            return;
        m_table.post();
        Table1AfterPost();
    } else {
        stata().post(false);
    }
}

void DataModule::DataCancel()
{
    if (tableMode())
        m_table.cancel();
}

// ---- Values ----

QString DataModule::GetString(int index)
{
    return tableMode() ? m_table.text(index) : stata().getString(index);
}

QString DataModule::GetStringByName(const QString& name)
{
    return tableMode() ? m_table.text(name) : stata().getStringByName(name);
}

qint64 DataModule::GetInteger(int index)
{
    if (!tableMode())
        return stata().getInteger(index);
    const QVariant v = m_table.value(index);
    if (v.typeId() == QMetaType::Double)
        return qint64(v.toDouble());
    return v.isValid() ? v.toLongLong() : 0;
}

double DataModule::GetFloat(int index)
{
    if (!tableMode())
        return stata().getFloat(index);
    const QVariant v = m_table.value(index);
    return v.isValid() ? v.toDouble() : 0.0;
}

double DataModule::GetFloatByName(const QString& name)
{
    if (!tableMode())
        return stata().getFloatByName(name);
    const QVariant v = m_table.value(name);
    return v.isValid() ? v.toDouble() : 0.0;
}

void DataModule::SetString(int index, const QString& text)
{
    if (tableMode()) {
        m_table.setValue(index, text);
    } else {
        stata().setString(index, text);
        StataDataChanged = true;
    }
}

void DataModule::SetStringByName(const QString& name, const QString& text)
{
    if (tableMode()) {
        m_table.setValue(name, text);
    } else {
        stata().setStringByName(name, text);
        StataDataChanged = true;
    }
}

void DataModule::SetInteger(int index, qint64 value)
{
    if (tableMode()) {
        m_table.setValue(index, value);
    } else {
        stata().setInteger(index, value);
        StataDataChanged = true;
    }
}

void DataModule::SetIntegerByName(const QString& name, qint64 value)
{
    if (tableMode()) {
        m_table.setValue(name, value);
    } else {
        stata().setIntegerByName(name, value);
        StataDataChanged = true;
    }
}

void DataModule::SetFloat(int index, double value)
{
    if (tableMode()) {
        m_table.setValue(index, value);
    } else {
        stata().setFloat(index, value);
        StataDataChanged = true;
    }
}

void DataModule::SetFloatByName(const QString& name, double value)
{
    if (tableMode()) {
        m_table.setValue(name, value);
    } else {
        stata().setFloatByName(name, value);
        StataDataChanged = true;
    }
}

void DataModule::ClearValue(int index)
{
    if (tableMode())
        m_table.clearValue(index);
}

void DataModule::ClearValueByName(const QString& name)
{
    if (tableMode())
        m_table.setValue(name, QVariant());
}

// ---- Structure ----

int DataModule::GetFieldType(int index)
{
    if (!tableMode())
        return stataKindToType(stata().variableKind(index), false);
    return int(m_table.field(index).kind());
}

int DataModule::GetFieldTypeByName(const QString& name)
{
    if (!tableMode()) {
        const int i = stata().findVariable(name);
        return i < 0 ? 0 : stataKindToType(stata().variableKind(i), true);
    }
    if (!m_table.isOpen())
        return 0;
    const int i = m_table.fieldIndex(name);
    return i < 0 ? 0 : int(m_table.field(i).kind());
}

QString DataModule::GetFieldName(int index)
{
    return tableMode() ? m_table.field(index).name : stata().variableName(index);
}

int DataModule::GetFieldIndex(const QString& name)
{
    if (!tableMode())
        return stata().findVariable(name);
    try {
        return m_table.isOpen() ? m_table.fieldIndex(name) : -1;
    } catch (const TableError&) {
        return -1;
    }
}

bool DataModule::FieldExists(const QString& name)
{
    return GetFieldIndex(name) >= 0;
}

void DataModule::GetFieldNames(QStringList& names)
{
    if (!tableMode())
        names = stata().variableNames();
    else
        names = m_table.isOpen() ? m_table.fieldNames() : QStringList();
}

int DataModule::GetFieldAlignment(const QString& name)
{
    if (!tableMode())
        return kAlignCenter;
    const auto it = m_alignments.constFind(name.toUpper());
    if (it != m_alignments.constEnd())
        return it.value();
    switch (FieldKind(GetFieldTypeByName(name))) {
    case FieldKind::Integer:
    case FieldKind::Float:
        return kAlignRight;
    default:
        return kAlignLeft;
    }
}

void DataModule::SetFieldAlignment(const QString& name, int alignment)
{
    if (tableMode())
        m_alignments.insert(name.toUpper(), alignment);
}

// ---- Filter ----

void DataModule::ApplyFilterText(const QString& expression)
{
    if (m_table.isOpen())
        m_table.setFilter(expression);
    m_filterText = expression;
}

void DataModule::SetFilterText(const QString& expression)
{
    if (!tableMode()) {
        stata().setFilterText(expression);
        return;
    }
    try {
        ApplyFilterText(expression);
    } catch (const TableError&) {
        ShowProgramMessage(expression);
    }
}

void DataModule::SetFiltered(bool& on)
{
    if (!tableMode()) {
        if (on) {
            if (!stata().applyFilter()) {
                stata().clearFilterOn();
                on = false;
            }
        } else {
            stata().clearFilterOn();
        }
        return;
    }
    try {
        if (m_table.isOpen())
            m_table.setFiltered(on);
        m_filtered = on;
    } catch (const TableError&) {
        try {
            m_table.setFiltered(false);
        } catch (const TableError&) {
        }
        m_filtered = false;
        on = false;
    }
}

bool DataModule::IsFiltered()
{
    return tableMode() ? m_filtered : stata().filterOn();
}

// ---- Data-aware controls ----

void DataModule::DisableDataControls()
{
    if (m_detach == 0)
        disableControlsDirect();
}

void DataModule::disableControlsDirect()
{
    if (m_detach++ == 0 && m_listener)
        m_listener->controlsAttached(false);
}

void DataModule::EnableDataControls()
{
    if (m_detach == 0)
        return;
    m_detach = 0;
    if (m_listener)
        m_listener->controlsAttached(true);
}

// ---- Files ----

void DataModule::OpenDataFile(const QString& path)
{
    if (!tableMode()) {
        if (!stata().openFile(path))
            throw TableError(kTableFileError, QStringLiteral("Cannot open %1").arg(path));
        StataDataChanged = false;
        return;
    }
    if (m_table.isOpen())
        m_table.close();
    m_tablePath = path;
    m_table.open(path, VfpTable::OpenMode::Exclusive);
    // The filter set on the closed table applies again, as a table component keeps its properties.
    if (!m_filterText.isEmpty()) {
        m_table.setFilter(m_filterText);
        if (m_filtered)
            m_table.setFiltered(true);
    }
}

void DataModule::CloseTable()
{
    const QString text = m_filterText;
    const bool filtered = m_filtered;
    try {
        // Our table closes without a pass over the records, so the older "RECNO() < 2" trick is not
        // needed; only the remembered filter must survive the close.
        if (m_table.isOpen()) {
            postPending();
            m_table.close();
        }
    } catch (...) {
        m_filterText = text;
        m_filtered = filtered;
        throw;
    }
    m_filterText = text;
    m_filtered = filtered;
}

void DataModule::ClearRecord()
{
    for (int i = 0; i < m_table.fieldCount(); ++i) {
        try {
            m_table.clearValue(i);
        } catch (const TableError&) {
            try {
                m_table.setValue(i, QVariant(QString()));
            } catch (const TableError&) {
            }
        }
    }
}

QString DataModule::GetNumericFieldNames(const QString& tablePath)
{
    QStringList names;
    if (!QFileInfo::exists(tablePath))
        return {};
    try {
        VfpTable t;
        t.open(tablePath, VfpTable::OpenMode::ReadOnly);
        for (int i = 0; i < t.fieldCount(); ++i) {
            const TableField& f = t.field(i);
            if (f.type == 'I' || f.type == 'N' || f.type == 'F' || f.type == 'B' || f.type == 'Y')
                names << f.name.toUpper();
        }
    } catch (const TableError&) {
    }
    return names.join(QLatin1String("\r\n"));
}

bool DataModule::SaveStataChanges()
{
    if (tableMode() || !m_stata)
        return true;
    QString error;
    if (stata().saveChanges(&error))
        return true;
    ShowProgramMessage(error);
    return false;
}

bool DataModule::AddStataVariables(const QString& labelSetName, bool withLabels, const QStringList& labels)
{
    const bool ok = stata().addVariables(PendingFieldDefinitions, withLabels, labelSetName, labels);
    if (ok)
        StataDataChanged = true;
    return ok;
}

void DataModule::RestructureTable(const QString& addList, const QString& dropList, const QString& changeList)
{
    ShowProgress(
        TotalCaseCount >= 100000 ? QStringLiteral("Restructuring (it can be long)") : QStringLiteral("Restructuring"),
        false, 0);
    VfpTable::restructure(m_tablePath, addList, dropList, changeList);
}

int DataModule::CreateVariable(const QString& sourceName, const QString& newName, const QString& definition)
{
    QString name = newName;
    if (!MakeVariableName(name)) {
        ShowProgramMessage(QStringLiteral("Invalid variable name"));
        return 1;
    }
    if (name == sourceName)
        return 2;
    const bool exists = m_table.isOpen() && m_table.fieldIndex(name) >= 0;
    if (exists && !AskYesNo(QStringLiteral("Do you want to overwrite ") + name))
        return -1;
    disableControlsDirect();
    CloseTable();
    try {
        RestructureTable(name + QLatin1Char(',') + definition, exists ? name : QString(), QString());
    } catch (...) {
        // The table stays as it was; reopen it before the error reaches the caller.
        ReopenDatafile();
        EnableDataControls();
        ShowProgress(QString(), false, 0);
        throw;
    }
    ReopenDatafile();
    EnableDataControls();
    ShowProgress(QString(), false, 0);
    return 0;
}

// ---- Events ----

void DataModule::Table1AfterPost()
{
    ProjectModified = true;
    SettingsChanged = true;
}

void DataModule::Table1AfterScroll()
{
    if (m_detach > 0)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    if (m_lastPositionShown.isValid() && m_lastPositionShown.msecsTo(now) <= 500)
        return;
    m_lastPositionShown = now;
    ShowRecordPosition();
}

void DataModule::scrolled()
{
    Table1AfterScroll();
}

void DataModule::AssignCaseIdentifier()
{
    try {
        const int i = m_table.fieldIndex(QStringLiteral("R3C_N0"));
        if (i >= 0 && m_table.text(i).trimmed().isEmpty())
            m_table.setValue(i, MakeRandomId());
    } catch (const TableError&) {
    }
}

bool IsImageVariable(VfpTable& table, const QString& name)
{
    try {
        const int i = table.fieldIndex(name);
        if (i < 0 || table.field(i).kind() != FieldKind::Blob)
            return false;
        return ImageTestByVariableKind(table, i, name) == 1;
    } catch (const TableError&) {
        return false;
    }
}

QString DeriveTableDateFormat(const QString& shortDateFormat, QChar systemSeparator, QChar* separator)
{
    const QString f = shortDateFormat.toUpper();
    const qsizetype y = f.indexOf(QLatin1Char('Y'));
    const qsizetype m = f.indexOf(QLatin1Char('M'));
    const qsizetype d = f.indexOf(QLatin1Char('D'));
    enum { YMD, MDY, DMY } order;
    if (m > y && y >= 0)
        order = YMD;
    else if (d > m && m >= 0)
        order = MDY;
    else
        order = DMY;
    const QString accepted = order == DMY ? QStringLiteral("-./") : QStringLiteral("-/");
    // When the system separator is not accepted for the order, the format's own separator is used if
    // accepted, else "/" (a choice the older code left open).
    QChar sep = QLatin1Char('/');
    if (accepted.contains(systemSeparator)) {
        if (f.contains(QLatin1Char('-')))
            sep = QLatin1Char('-');
        else if (f.contains(QLatin1Char('/')))
            sep = QLatin1Char('/');
        else if (f.contains(QLatin1Char('.')))
            sep = QLatin1Char('.');
    } else {
        for (const QChar c : f)
            if (!c.isLetter() && accepted.contains(c)) {
                sep = c;
                break;
            }
    }
    if (separator)
        *separator = sep;
    switch (order) {
    case YMD:
        return QStringLiteral("YYYY") + sep + QStringLiteral("MM") + sep + QStringLiteral("DD");
    case MDY:
        return QStringLiteral("MM") + sep + QStringLiteral("DD") + sep + QStringLiteral("YYYY");
    default:
        return QStringLiteral("DD") + sep + QStringLiteral("MM") + sep + QStringLiteral("YYYY");
    }
}

void InitializeTableDateFormat()
{
    const QString fmt = QLocale::system().dateFormat(QLocale::ShortFormat);
    QChar systemSep = QLatin1Char('/');
    for (const QChar c : fmt)
        if (!c.isLetter() && !c.isSpace()) {
            systemSep = c;
            break;
        }
    TableSettings::setDateFormat(DeriveTableDateFormat(fmt, systemSep, &ProgramDateSeparator));
}

} // namespace vx
