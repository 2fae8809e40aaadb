// The data module's facade over the project table and the Stata record source, its events and the
// creation of variables.
#include "data/project/DataModule.h"

#include "common/environment/ProjectState.h"
#include "common/settings/Settings.h"
#include "common/strings/StringUtils.h"
#include "common/userio/WorkReporter.h"
#include "data/project/ProjectFiles.h"
#include "data/project/TableStructure.h"
#include "data/table/TableError.h"
#include "data/table/VfpTableFiles.h"
#include "data/variables/VariableInfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

namespace vx
{

// Routes navigation, editing and value calls to the record source of the current data mode: the
// project table, or a Stata source made when first needed. Posts and scrolls of the table come
// back through the two callbacks given here, which mark the project as changed and tell the
// windows. Structure changes work on the closed table file, so CreateVariable detaches the
// controls, closes, restructures, reopens and attaches again, in that order. The free functions
// work on a table, a path or the date settings they are given.
DataModule::DataModule(ProjectState& project, WorkReporter& reporter)
    : m_project(project)
    , m_reporter(reporter)
    , m_tableSource(
          m_variables, reporter, [this] { Table1AfterPost(); }, [this] { Table1AfterScroll(); })
{
    // The format has to be derived before the next line hands it to the table.
    InitializeTableDateFormat(m_dateSettings);
    m_tableSource.table().setDateFormat(m_dateSettings.TableDates);
}

DataModule::~DataModule() = default;

// In Stata mode this can create the source or throw, as stata() does; existingRecords() does
// neither.
RecordSource& DataModule::Records()
{
    return m_mode == DataMode::Table ? static_cast<RecordSource&>(m_tableSource) : stata();
}

// Null in Stata mode until a source has been made, so callers must test the result.
RecordSource* DataModule::existingRecords()
{
    return m_mode == DataMode::Table ? &m_tableSource : m_stata.get();
}

RecordSource& DataModule::stata()
{
    // The source is made once and kept. Without a factory, or when the factory returns null, the
    // call throws; m_stata stays empty, so a later call tries again.
    if (!m_stata) {
        if (m_stataFactory)
            m_stata = m_stataFactory(m_reporter);
        if (!m_stata)
            throw TableError(kTableFileError,
                QCoreApplication::translate("vx::DataModule", "Stata data files cannot be opened in this build"));
    }
    return *m_stata;
}

// ---- Navigation ----

void DataModule::DataFirst()
{
    Records().first();
}

void DataModule::DataNext()
{
    Records().next();
}

void DataModule::DataPrior()
{
    Records().prior();
}

void DataModule::DataMoveBy(int count)
{
    Records().moveBy(count);
}

void DataModule::DataGoTo(qint64 caseNumber)
{
    Records().goTo(caseNumber);
}

bool DataModule::DataEof()
{
    return Records().eof();
}

bool DataModule::DataBof()
{
    return Records().bof();
}

qint64 DataModule::DataRecNo()
{
    return Records().recNo();
}

qint64 DataModule::DataRecordCount()
{
    return Records().recordCount();
}

// ---- Editing ----

void DataModule::DataEdit()
{
    Records().edit();
}

void DataModule::DataPost()
{
    Records().post();
}

void DataModule::DataCancel()
{
    Records().cancel();
}

// ---- Values ----

QString DataModule::GetString(int index)
{
    return Records().getString(index);
}

QString DataModule::GetStringByName(const QString& name)
{
    return Records().getStringByName(name);
}

QVariant DataModule::GetValueByName(const QString& name)
{
    return Records().valueByName(name);
}

ByteSource DataModule::GetDocumentSourceByName(const QString& name)
{
    return Records().documentSourceByName(name);
}

qint64 DataModule::GetInteger(int index)
{
    return Records().getInteger(index);
}

double DataModule::GetFloat(int index)
{
    return Records().getFloat(index);
}

double DataModule::GetFloatByName(const QString& name)
{
    return Records().getFloatByName(name);
}

void DataModule::SetString(int index, const QString& text)
{
    Records().setString(index, text);
}

void DataModule::SetStringByName(const QString& name, const QString& text)
{
    Records().setStringByName(name, text);
}

void DataModule::SetInteger(int index, qint64 value)
{
    Records().setInteger(index, value);
}

void DataModule::SetIntegerByName(const QString& name, qint64 value)
{
    Records().setIntegerByName(name, value);
}

void DataModule::SetFloat(int index, double value)
{
    Records().setFloat(index, value);
}

void DataModule::SetFloatByName(const QString& name, double value)
{
    Records().setFloatByName(name, value);
}

void DataModule::ClearValue(int index)
{
    Records().clearValue(index);
}

void DataModule::ClearValueByName(const QString& name)
{
    Records().clearValueByName(name);
}

void DataModule::SetDocumentBytesByName(const QString& name, const QByteArray& bytes)
{
    Records().setDocumentBytesByName(name, bytes);
}

// ---- Files ----

void DataModule::OpenDataFile(const QString& path)
{
    Records().open(path);
}

void DataModule::CloseTable()
{
    // The count is taken while the table is still open, because RestructureTable needs it after
    // closing. Closing a table that is not open leaves the earlier count in place.
    if (m_tableSource.table().isOpen())
        m_recordsAtClose = m_tableSource.table().recordCount();
    m_tableSource.close();
}

void ClearRecord(VfpTable& table)
{
    // Each field has its own try, so one that refuses to be cleared does not stop the rest; an
    // empty text is the second attempt.
    for (int i = 0; i < table.fieldCount(); ++i) {
        try {
            table.clearValue(i);
        } catch (const TableError&) {
            try {
                table.setValue(i, QVariant(QString()));
            } catch (const TableError&) {
                // A field that takes neither keeps what it held; the record is new and holds nothing yet.
            }
        }
    }
}

QString GetNumericFieldNames(const QString& tablePath)
{
    // Declared outside the try, so names gathered before an error are still returned.
    QStringList names;
    if (!QFileInfo::exists(tablePath))
        return {};
    try {
        // A separate read-only table object, so the position and state of the module's own table
        // are not touched.
        VfpTable t;
        t.open(tablePath, VfpTable::OpenMode::ReadOnly);
        for (int i = 0; i < t.fieldCount(); ++i) {
            const TableField& f = t.field(i);
            // The Visual FoxPro number types: integer, numeric, float, double and currency.
            if (f.type == 'I' || f.type == 'N' || f.type == 'F' || f.type == 'B' || f.type == 'Y')
                names << f.name.toUpper();
        }
    } catch (const TableError&) {
        // A table that cannot be opened has no numeric variables to offer.
    }
    return names.join(QLatin1String("\r\n"));
}

bool DataModule::SaveChanges(QString* error)
{
    // Uses existingRecords() so that saving does not create a Stata source just to find nothing to
    // save; no source counts as success.
    RecordSource* records = existingRecords();
    QString why;
    if (!records || records->saveChanges(&why))
        return true;
    // The reason goes either to the caller or to the user, not both, so a caller that passes error
    // has to show it.
    if (error)
        *error = why;
    else
        m_reporter.message(why);
    return false;
}

bool DataModule::AddStataVariables(const QString& labelSetName, bool withLabels, const QStringList& labels)
{
    // New labels without a set name are named after the categorization dictionary the windows show.
    QString setName = labelSetName;
    // Needs both the wish for labels and at least one label. A dictionary named "Age" gives the
    // set name "Age_lbl"; without a dictionary name the set name stays empty.
    if (withLabels && setName.isEmpty() && !labels.isEmpty()) {
        const QString dictionary = windowHooks().categorizationDictionaryName();
        if (!dictionary.isEmpty())
            setName = dictionary + QStringLiteral("_lbl");
    }
    const bool ok = Records().addVariables(m_project.PendingFieldDefinitions, withLabels, setName, labels);
    // Marked only on success, so a failed addition does not make the data count as changed.
    if (ok)
        m_project.StataDataChanged = true;
    return ok;
}

void DataModule::RestructureTable(const QString& addList, const QString& dropList, const QString& changeList)
{
    // The count comes from the last CloseTable of an open table; from 100000 records on, the text
    // warns of a long wait.
    m_reporter.progress(m_recordsAtClose >= 100000
            ? QCoreApplication::translate("vx::DataModule", "Restructuring (it can be long)")
            : QCoreApplication::translate("vx::DataModule", "Restructuring"),
        false, 0);
    VfpTableFiles::restructure(tablePath(), addList, dropList, changeList, m_dateSettings.TableDates);
}

// Returns 0 when the variable was made, 1 for an invalid name, 2 when the new name is the source's
// own and -1 when the user declines to overwrite. Errors from restructuring are thrown on after
// the table has been reopened.
int DataModule::CreateVariable(
    const ProjectState& project, const QString& sourceName, const QString& newName, const QString& definition)
{
    QString name = newName;
    if (!MakeVariableName(name)) {
        m_reporter.message(QCoreApplication::translate("vx::DataModule", "Invalid variable name"));
        return 1;
    }
    // Tested before the overwrite question, so the user is not asked about replacing the source
    // variable with itself.
    if (name == sourceName)
        return 2;
    // Only an open table is asked; with a closed one the name counts as new and no question is
    // put.
    const bool exists = m_tableSource.table().isOpen() && m_tableSource.table().fieldIndex(name) >= 0;
    if (exists
        && !m_reporter.askYesNo(
            QCoreApplication::translate("vx::DataModule", "Do you want to overwrite %1?").arg(name)))
        return -1;
    // The controls go first, so they are not attached to a table that is closed.
    // EnableDataControls later clears every level, including detaches made before this call.
    m_controls.disableControlsDirect();
    CloseTable();
    try {
        // An overwritten variable is named in both lists, so the old field is dropped and the new
        // one added in a single restructuring.
        RestructureTable(name + QLatin1Char(',') + definition, exists ? name : QString(), QString());
    } catch (...) {
        // The table stays as it was; reopen it before the error reaches the caller.
        ReopenDatafile(*this, project);
        m_controls.EnableDataControls();
        m_reporter.progress(QString(), false, 0);
        throw;
    }
    // Reopened before the controls return, so they find an open table; the empty progress text
    // then clears the message.
    ReopenDatafile(*this, project);
    m_controls.EnableDataControls();
    m_reporter.progress(QString(), false, 0);
    return 0;
}

// ---- Events ----

void DataModule::Table1AfterPost()
{
    m_project.ProjectModified = true;
    m_project.SettingsChanged = true;
}

void DataModule::Table1AfterScroll()
{
    // Tested before the timer, so moves made while the controls are detached neither reach the
    // windows nor start the 500 ms wait.
    if (m_controls.controlsDisabled())
        return;
    // A monotonic clock: the wall clock's local time costs a look at the time zone on every record.
    if (m_lastPositionShown.isValid() && m_lastPositionShown.elapsed() <= 500)
        return;
    // Restarted only when a move is reported, so a long run of moves still updates the windows
    // about twice a second. Moves in between are dropped, not queued.
    m_lastPositionShown.start();
    windowHooks().recordMoved();
}

void AssignCaseIdentifier(VfpTable& table)
{
    try {
        // A table without this field is left alone, and an identifier already there is kept; only
        // a blank one is filled.
        const int i = table.fieldIndex(QStringLiteral("R3C_N0"));
        if (i >= 0 && table.text(i).trimmed().isEmpty())
            table.setValue(i, MakeRandomId());
    } catch (const TableError&) {
        // A case keeps an empty identifier, as the cases of older projects do; nothing of the case is lost.
    }
}

bool IsImageVariable(ProjectVariables& variables, VfpTable& table, const QString& name)
{
    try {
        const int i = table.fieldIndex(name);
        // The field kind is checked first, so the image test runs on blob fields only; of its
        // results, just 1 means an image.
        if (i < 0 || table.field(i).kind() != FieldKind::Blob)
            return false;
        return ImageTestByVariableKind(variables, table, i, name) == 1;
    } catch (const TableError&) {
        // A field that cannot be read is not taken for an image: it is shown as text.
        return false;
    }
}

QString DeriveTableDateFormat(const QString& shortDateFormat, QChar systemSeparator, QChar* separator)
{
    // Only the first place of each letter matters: "M/d/yy" has M at 0 and D at 2, so it is month
    // first. A missing letter gives -1, which the >= 0 tests below keep from deciding the order.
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
    // The dot is accepted only with the day first. "yyyy.MM.dd" therefore finds no accepted
    // separator and becomes "YYYY/MM/DD".
    const QString accepted = order == DMY ? QStringLiteral("-./") : QStringLiteral("-/");
    // When the system separator is not accepted for the order, the format's own separator is used if
    // accepted, else "/" (a choice the older code left open).
    QChar sep = QLatin1Char('/');
    // Here the format is searched by preference, dash, slash, then dot, not by which comes first
    // in it.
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
    // Years get four digits, months and days two, whatever the system format uses: "d.M.yy"
    // becomes "DD.MM.YYYY".
    switch (order) {
    case YMD:
        return QStringLiteral("YYYY") + sep + QStringLiteral("MM") + sep + QStringLiteral("DD");
    case MDY:
        return QStringLiteral("MM") + sep + QStringLiteral("DD") + sep + QStringLiteral("YYYY");
    default:
        return QStringLiteral("DD") + sep + QStringLiteral("MM") + sep + QStringLiteral("YYYY");
    }
}

void InitializeTableDateFormat(ProgramDateSettings& settings)
{
    const QString fmt = QLocale::system().dateFormat(QLocale::ShortFormat);
    // The first character that is neither letter nor space is the separator, a dot for "d. M.
    // yyyy"; the slash stays when there is none.
    QChar systemSep = QLatin1Char('/');
    for (const QChar c : fmt)
        if (!c.isLetter() && !c.isSpace()) {
            systemSep = c;
            break;
        }
    // One call fills both settings, so the stored separator matches the one inside the table
    // format.
    settings.TableDates = TableDateFormat(DeriveTableDateFormat(fmt, systemSep, &settings.ProgramDateSeparator));
}

} // namespace vx
