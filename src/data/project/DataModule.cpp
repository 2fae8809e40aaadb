// The data module's facade over the project table and the Stata record source, its events and the
// creation of variables.
#include "data/project/DataModule.h"

#include "common/settings/Settings.h"
#include "common/strings/StringUtils.h"
#include "common/ui/Messages.h"
#include "common/ui/Progress.h"
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectReports.h"
#include "data/project/ProjectState.h"
#include "data/project/TableStructure.h"
#include "data/table/TableError.h"
#include "data/variables/VariableInfo.h"

#include <QFileInfo>
#include <QLocale>

namespace vx
{

bool StataDataChanged = false;
QChar ProgramDateSeparator = QLatin1Char('/');

namespace
{

    StataDataFactory& stataFactory()
    {
        static StataDataFactory f;
        return f;
    }

} // namespace

DataControlsListener::~DataControlsListener() = default;

void setStataDataFactory(StataDataFactory factory)
{
    stataFactory() = std::move(factory);
}

TDM2& DM2()
{
    static TDM2 module;
    return module;
}

TDM2::TDM2()
    : m_tableSource([this] { Table1AfterPost(); }, [this] { Table1AfterScroll(); })
{
    InitializeTableDateFormat();
}

TDM2::~TDM2() = default;

ReportStores& TDM2::Reports()
{
    if (!m_reports) {
        m_reportLink = std::make_unique<DataModuleReportLink>(*this);
        m_reports = std::make_unique<ReportStores>(*m_reportLink);
    }
    return *m_reports;
}

RecordSource& TDM2::Records()
{
    return m_mode == DataMode::Table ? static_cast<RecordSource&>(m_tableSource) : stata();
}

RecordSource* TDM2::existingRecords()
{
    return m_mode == DataMode::Table ? &m_tableSource : m_stata.get();
}

RecordSource& TDM2::stata()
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

void TDM2::DataFirst()
{
    Records().first();
}

void TDM2::DataNext()
{
    Records().next();
}

void TDM2::DataPrior()
{
    Records().prior();
}

void TDM2::DataMoveBy(int count)
{
    Records().moveBy(count);
}

void TDM2::DataGoTo(qint64 caseNumber)
{
    Records().goTo(caseNumber);
}

bool TDM2::DataEof()
{
    return Records().eof();
}

bool TDM2::DataBof()
{
    return Records().bof();
}

qint64 TDM2::DataRecNo()
{
    return Records().recNo();
}

qint64 TDM2::DataRecordCount()
{
    return Records().recordCount();
}

qint64 TDM2::FilteredRecordCount()
{
    return Records().filteredRecordCount();
}

int TDM2::DataFieldCount()
{
    return Records().fieldCount();
}

// ---- Editing ----

void TDM2::DataEdit()
{
    Records().edit();
}

void TDM2::DataPost()
{
    Records().post();
}

void TDM2::DataCancel()
{
    Records().cancel();
}

// ---- Values ----

QString TDM2::GetString(int index)
{
    return Records().getString(index);
}

QString TDM2::GetStringByName(const QString& name)
{
    return Records().getStringByName(name);
}

QVariant TDM2::GetValueByName(const QString& name)
{
    return Records().valueByName(name);
}

qint64 TDM2::GetInteger(int index)
{
    return Records().getInteger(index);
}

double TDM2::GetFloat(int index)
{
    return Records().getFloat(index);
}

double TDM2::GetFloatByName(const QString& name)
{
    return Records().getFloatByName(name);
}

void TDM2::SetString(int index, const QString& text)
{
    Records().setString(index, text);
}

void TDM2::SetStringByName(const QString& name, const QString& text)
{
    Records().setStringByName(name, text);
}

void TDM2::SetInteger(int index, qint64 value)
{
    Records().setInteger(index, value);
}

void TDM2::SetIntegerByName(const QString& name, qint64 value)
{
    Records().setIntegerByName(name, value);
}

void TDM2::SetFloat(int index, double value)
{
    Records().setFloat(index, value);
}

void TDM2::SetFloatByName(const QString& name, double value)
{
    Records().setFloatByName(name, value);
}

void TDM2::ClearValue(int index)
{
    Records().clearValue(index);
}

void TDM2::ClearValueByName(const QString& name)
{
    Records().clearValueByName(name);
}

// ---- Structure ----

int TDM2::GetFieldType(int index)
{
    return Records().fieldType(index);
}

int TDM2::GetFieldTypeByName(const QString& name)
{
    return Records().fieldTypeByName(name);
}

QString TDM2::GetFieldName(int index)
{
    return Records().fieldName(index);
}

int TDM2::GetFieldIndex(const QString& name)
{
    return Records().fieldIndex(name);
}

bool TDM2::FieldExists(const QString& name)
{
    return GetFieldIndex(name) >= 0;
}

void TDM2::GetFieldNames(QStringList& names)
{
    names = Records().fieldNames();
}

int TDM2::GetFieldAlignment(const QString& name)
{
    return Records().fieldAlignment(name);
}

void TDM2::SetFieldAlignment(const QString& name, int alignment)
{
    Records().setFieldAlignment(name, alignment);
}

// ---- Filter ----

void TDM2::ApplyFilterText(const QString& expression)
{
    Records().applyFilterText(expression);
}

void TDM2::SetFilterText(const QString& expression)
{
    Records().setFilterText(expression);
}

void TDM2::SetFiltered(bool& on)
{
    Records().setFiltered(on);
}

bool TDM2::IsFiltered()
{
    return Records().isFiltered();
}

// ---- Data-aware controls ----

void TDM2::DisableDataControls()
{
    if (m_detach == 0)
        disableControlsDirect();
}

void TDM2::disableControlsDirect()
{
    if (m_detach++ == 0 && m_listener)
        m_listener->controlsAttached(false);
}

void TDM2::EnableDataControls()
{
    if (m_detach == 0)
        return;
    m_detach = 0;
    if (m_listener)
        m_listener->controlsAttached(true);
}

// ---- Files ----

void TDM2::OpenDataFile(const QString& path)
{
    Records().open(path);
}

void TDM2::CloseTable()
{
    m_tableSource.close();
}

void TDM2::ClearRecord()
{
    VfpTable& table = Table1();
    for (int i = 0; i < table.fieldCount(); ++i) {
        try {
            table.clearValue(i);
        } catch (const TableError&) {
            try {
                table.setValue(i, QVariant(QString()));
            } catch (const TableError&) {
            }
        }
    }
}

QString TDM2::GetNumericFieldNames(const QString& tablePath)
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

bool TDM2::SaveStataChanges()
{
    RecordSource* records = existingRecords();
    QString error;
    if (!records || records->saveChanges(&error))
        return true;
    ShowProgramMessage(error);
    return false;
}

bool TDM2::AddStataVariables(const QString& labelSetName, bool withLabels, const QStringList& labels)
{
    const bool ok = Records().addVariables(PendingFieldDefinitions, withLabels, labelSetName, labels);
    if (ok)
        StataDataChanged = true;
    return ok;
}

void TDM2::RestructureTable(const QString& addList, const QString& dropList, const QString& changeList)
{
    ShowProgress(
        TotalCaseCount >= 100000 ? QStringLiteral("Restructuring (it can be long)") : QStringLiteral("Restructuring"),
        false, 0);
    VfpTable::restructure(tablePath(), addList, dropList, changeList);
}

int TDM2::CreateVariable(const QString& sourceName, const QString& newName, const QString& definition)
{
    QString name = newName;
    if (!MakeVariableName(name)) {
        ShowProgramMessage(QStringLiteral("Invalid variable name"));
        return 1;
    }
    if (name == sourceName)
        return 2;
    const bool exists = Table1().isOpen() && Table1().fieldIndex(name) >= 0;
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

void TDM2::Table1AfterPost()
{
    ProjectModified = true;
    SettingsChanged = true;
}

void TDM2::Table1AfterScroll()
{
    if (m_detach > 0)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    if (m_lastPositionShown.isValid() && m_lastPositionShown.msecsTo(now) <= 500)
        return;
    m_lastPositionShown = now;
    ShowRecordPosition();
}

void TDM2::AssignCaseIdentifier()
{
    try {
        VfpTable& table = Table1();
        const int i = table.fieldIndex(QStringLiteral("R3C_N0"));
        if (i >= 0 && table.text(i).trimmed().isEmpty())
            table.setValue(i, MakeRandomId());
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
