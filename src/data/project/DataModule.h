// The data module: the one door through which every window reads and writes the cases of the open
// project. The facade calls the record source of the data mode: the project table or a Stata data
// file.
#pragma once

#include "common/environment/ProjectState.h"
#include "data/project/DataControls.h"
#include "data/project/DataFields.h"
#include "data/project/DataFilter.h"
#include "data/project/OpenProjectFiles.h"
#include "data/project/ProjectImport.h"
#include "data/project/ProjectWindowHooks.h"
#include "data/project/RecordSource.h"
#include "data/project/TableRecordSource.h"
#include "data/table/VfpTable.h"

#include "data/variables/VariableInfo.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

namespace vx
{

class ReportProjectLink;
class ReportStores;
class WorkReporter;

// Makes the Stata record source the first time the Stata mode needs one; the source tells the user
// through the reporter it is given.
using StataDataFactory = std::function<std::unique_ptr<RecordSource>(WorkReporter&)>;

struct ProgramDateSettings {
    // The date format of the tables, their expressions and the date periods this module drives.
    TableDateFormat TableDates;
    // The program-wide date separator chosen with the date format.
    QChar ProgramDateSeparator = QLatin1Char('/');
};

class DataModule
{
public:
    // The project whose change marks the edits set; the reporter through which the module's work (opening,
    // saving, restructuring, the variable commands) tells and asks the user, given by the module's owner.
    DataModule(ProjectState& project, WorkReporter& reporter);
    ~DataModule();
    DataModule(const DataModule&) = delete;
    DataModule& operator=(const DataModule&) = delete;
    // The project the module was made over.
    ProjectState& project() const { return m_project; }
    // What the module's work tells the user and asks of them (progress, messages, questions).
    WorkReporter& reporter() const { return m_reporter; }

    // Chooses the record source the facade calls: the project table (the default) or a Stata data
    // file; answers the one chosen before. The choice stays when a project closes. What a caller needs to
    // know of the source it asks the source (Records()), never which one it is.
    DataMode setDataMode(DataMode mode)
    {
        const DataMode before = m_mode;
        m_mode = mode;
        return before;
    }
    // The record source of the data mode. The Stata one is made on first use and raises TableError
    // when this build cannot read Stata files.
    RecordSource& Records();
    // What makes this module's Stata record source (the program's start gives the Stata reader over its
    // work folder); without one, Stata files cannot be opened.
    void setStataDataFactory(StataDataFactory factory) { m_stataFactory = std::move(factory); }
    // The windows that show this module's project, told of its life (not owned; nullptr: none, the
    // neutral hooks answer). Answers those given before.
    ProjectWindowHooks* setWindowHooks(ProjectWindowHooks* hooks) { return std::exchange(m_windows, hooks); }
    ProjectWindowHooks& windowHooks() { return m_windows ? *m_windows : m_noWindows; }
    // The open project's package lock, report store and the side files its open made.
    OpenProjectFiles& projectFiles() { return m_files; }

    // ---- The facade (indexes from 0 in column order) ----
    // The variables of the records (names, types, alignment).
    DataFields& fields() { return m_fields; }
    // The case filter of the records.
    DataFilter& filter() { return m_filter; }
    // The data-aware controls, detached while code works on the records.
    DataControls& controls() { return m_controls; }

    void DataFirst();
    void DataNext();
    void DataPrior();
    void DataMoveBy(int count);
    void DataGoTo(qint64 caseNumber);
    bool DataEof();
    bool DataBof();
    // Record numbers and counts are 64-bit: a table may hold more than 2^31 records.
    qint64 DataRecNo();
    qint64 DataRecordCount();
    void DataEdit();
    void DataPost();
    void DataCancel();
    QString GetString(int index);
    QString GetStringByName(const QString& name);
    qint64 GetInteger(int index);
    double GetFloat(int index);
    double GetFloatByName(const QString& name);
    // A value as stored (a document as its bytes).
    QVariant GetValueByName(const QString& name);
    // A document value to be read in pieces (RecordSource::documentSourceByName); invalid when the
    // source can give it only whole.
    ByteSource GetDocumentSourceByName(const QString& name);
    void SetString(int index, const QString& text);
    void SetStringByName(const QString& name, const QString& text);
    void SetInteger(int index, qint64 value);
    void SetIntegerByName(const QString& name, qint64 value);
    void SetFloat(int index, double value);
    void SetFloatByName(const QString& name, double value);
    void ClearValue(int index);
    void ClearValueByName(const QString& name);
    // A document value as stored (rich text as its bytes) where the source keeps documents so, else as text.
    void SetDocumentBytesByName(const QString& name, const QByteArray& bytes);
    void OpenDataFile(const QString& path);

    // ---- Module operations ----
    // A new variable of the project's table (its list reloaded); 0 done, 1 invalid name, 2 the new name
    // equals the source name, -1 the user declined to overwrite.
    int CreateVariable(
        const ProjectState& project, const QString& sourceName, const QString& newName, const QString& definition);
    // Closes the project table, keeping its filter text and filtered state for the next open.
    void CloseTable();
    // Adds the pending field definitions to the open Stata file (false for the project table).
    bool AddStataVariables(const QString& labelSetName, bool withLabels, const QStringList& labels);
    // The record source writes the edits that wait into its file: a Stata file takes the records posted
    // since it was opened or saved (whole, through a new file renamed into place), the project table a
    // pending edit. True when nothing waits; a failure is answered false with its cause in *error (shown
    // to the user when error is null); the edits then still wait.
    bool SaveChanges(QString* error = nullptr);
    // Restructures the closed project table with add, drop and change lists.
    void RestructureTable(const QString& addList, const QString& dropList, const QString& changeList);

    // The path of the project table (empty before one was opened).
    const QString& tablePath() const { return m_tableSource.path(); }
    // The Stata record source (nullptr until first used).
    RecordSource* stataData() { return m_stata.get(); }
    // The variable list of the open project (names, descriptions, labels, links).
    ProjectVariables& variables() { return m_variables; }
    const ProjectVariables& variables() const { return m_variables; }
    // What the import subsystem provides to this data module's projects (installed at program start).
    ProjectImportHooks& imports() { return m_imports; }
    // The table engine's date format (of the project table, of CTOD and DTOC in its expressions, of the date
    // periods) and the separator chosen with it when the data module was made.
    const ProgramDateSettings& dateSettings() const { return m_dateSettings; }
    // The project's report and session stores (made on first use).
    ReportStores& Reports();

    // Events of the table: after a post, after the cursor moved.
    void Table1AfterPost();
    void Table1AfterScroll();

private:
    RecordSource& stata();
    // The record source of the data mode when it exists (nothing is made).
    RecordSource* existingRecords();

    ProjectState& m_project;
    WorkReporter& m_reporter;
    DataMode m_mode = DataMode::Table;
    ProjectVariables m_variables;
    TableRecordSource m_tableSource;
    ProgramDateSettings m_dateSettings;
    // The records of the project table when it was last closed: a restructuring (done on the closed
    // table) says when it may take long.
    qint64 m_recordsAtClose = 0;
    ProjectImportHooks m_imports;
    StataDataFactory m_stataFactory;
    ProjectWindowHooks* m_windows = nullptr;
    ProjectWindowHooks m_noWindows;
    OpenProjectFiles m_files;
    std::unique_ptr<RecordSource> m_stata;
    DataFields m_fields { *this };
    DataFilter m_filter { *this };
    DataControls m_controls;
    // Made by Reports(), which lives with the report pages in the forms library: shared pointers carry
    // their deleters from there, so that the data module itself needs nothing of the forms.
    std::shared_ptr<ReportProjectLink> m_reportLink;
    std::shared_ptr<ReportStores> m_reports;
    QElapsedTimer m_lastPositionShown; // when the record position was last shown
};

// Clears every field of the table's current record; a field that can be neither cleared nor emptied
// keeps what it held.
void ClearRecord(VfpTable& table);
// Names of the numeric columns of another table, upper case, CR LF between them.
QString GetNumericFieldNames(const QString& tablePath);
// New-record handler: fills an empty "R3C_N0" with a random identifier. Failures are swallowed.
void AssignCaseIdentifier(VfpTable& table);
// True when a binary column of the project table holds an image: decided by the variable's kind in the
// variable list, else by the "IMG=" mark of the current value (then remembered). Failures answer false.
bool IsImageVariable(ProjectVariables& variables, VfpTable& table, const QString& name);

// The engine's date format derived from the system's short date format (e.g. "dd.MM.yyyy") and date
// separator; *separator receives the separator chosen for the program.
QString DeriveTableDateFormat(const QString& shortDateFormat, QChar systemSeparator, QChar* separator);
// The table engine's date format derived from the system locale (done when the data module is made) and
// the separator chosen with it, into settings.
void InitializeTableDateFormat(ProgramDateSettings& settings);

} // namespace vx
