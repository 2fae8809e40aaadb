// The data module: the one door through which every window reads and writes the cases of the open
// project. It dispatches on DataMode between the project table and a Stata data file held open
// through a record source.
#pragma once

#include "data/table/VfpTable.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace vx
{

class ReportProjectLink;
class ReportStores;

// 1: the project table; 2: a Stata data file.
extern int DataMode;
// Set by every value write in the Stata mode; cleared when a Stata file is opened.
extern bool StataDataChanged;

// What the data module needs of an open Stata data file. The Stata reader implements it; the
// variable kinds are 0 string, 1 long string, 2 byte, 3 long, 4 int, 5 float, 6 date, 7 date-time,
// 8 double. Errors are raised as the reader raises them and reach the data module's callers.
class StataDataSource
{
public:
    virtual ~StataDataSource();
    virtual bool openFile(const QString& path) = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual void prior() = 0;
    virtual void setRecNo(qint64 recNo) = 0;
    virtual bool eof() const = 0;
    virtual bool bof() const = 0;
    virtual qint64 recNo() const = 0;
    virtual qint64 observationCount() const = 0;
    virtual int variableCount() const = 0;
    virtual void edit() = 0;
    virtual void post(bool append) = 0;
    virtual QString getString(int index) = 0;
    virtual QString getStringByName(const QString& name) = 0;
    virtual qint64 getInteger(int index) = 0; // missing values as the program's integer missing value
    virtual double getFloat(int index) = 0; // missing values as SystemMissing
    virtual double getFloatByName(const QString& name) = 0;
    virtual void setString(int index, const QString& text) = 0;
    virtual void setStringByName(const QString& name, const QString& text) = 0;
    virtual void setInteger(int index, qint64 value) = 0;
    virtual void setIntegerByName(const QString& name, qint64 value) = 0;
    virtual void setFloat(int index, double value) = 0;
    virtual void setFloatByName(const QString& name, double value) = 0;
    virtual int findVariable(const QString& name) const = 0; // -1 when absent
    virtual QStringList variableNames() const = 0;
    virtual QString variableName(int index) const = 0;
    virtual int variableKind(int index) const = 0;
    // The entries value + " = '" + label + "'" of the label set attached to the variable.
    virtual QStringList valueLabelEntries(int index) const = 0;
    virtual void setFilterText(const QString& expression) = 0;
    virtual bool applyFilter() = 0; // false when the expression fails
    virtual bool filterOn() const = 0;
    virtual void clearFilterOn() = 0;
    // Adds the variables of the pending field-definition list (TAB form) by rewriting the file.
    virtual bool addVariables(
        const QString& pendingDefinitions, bool withLabels, const QString& labelSetName, const QStringList& labels)
        = 0;
    // Posted records wait beside the open file; this writes the file whole with them (a new file renamed
    // into place). True when nothing waits. False with *error set when the file cannot be written; the
    // edits then still wait.
    virtual bool saveChanges(QString* error)
    {
        Q_UNUSED(error);
        return true;
    }
};
// Makes the Stata record source the first time the Stata mode needs one (the Stata reader installs it).
using StataDataFactory = std::function<std::unique_ptr<StataDataSource>()>;
void setStataDataFactory(StataDataFactory factory);

// What the data module tells the data-aware controls (the data window's grid).
class DataControlsListener
{
public:
    virtual ~DataControlsListener();
    virtual void controlsAttached(bool attached) { }
};

// Alignments of a field's display.
enum FieldAlignment : int { kAlignLeft = 0, kAlignRight = 1, kAlignCenter = 2 };

class DataModule
{
public:
    DataModule();
    ~DataModule();
    DataModule(const DataModule&) = delete;
    DataModule& operator=(const DataModule&) = delete;

    // ---- The facade (indexes from 0 in column order) ----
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
    qint64 FilteredRecordCount(); // table mode only
    int DataFieldCount();
    void DataEdit();
    void DataPost();
    void DataCancel();
    QString GetString(int index);
    QString GetStringByName(const QString& name);
    qint64 GetInteger(int index);
    double GetFloat(int index);
    double GetFloatByName(const QString& name);
    void SetString(int index, const QString& text);
    void SetStringByName(const QString& name, const QString& text);
    void SetInteger(int index, qint64 value);
    void SetIntegerByName(const QString& name, qint64 value);
    void SetFloat(int index, double value);
    void SetFloatByName(const QString& name, double value);
    void ClearValue(int index);
    void ClearValueByName(const QString& name);
    int GetFieldType(int index);
    int GetFieldTypeByName(const QString& name);
    QString GetFieldName(int index);
    int GetFieldIndex(const QString& name);
    bool FieldExists(const QString& name);
    void GetFieldNames(QStringList& names);
    int GetFieldAlignment(const QString& name);
    void SetFieldAlignment(const QString& name, int alignment);
    void SetFilterText(const QString& expression);
    void SetFiltered(bool& on);
    bool IsFiltered();
    void DisableDataControls();
    void EnableDataControls();
    void OpenDataFile(const QString& path);

    // ---- Module operations ----
    // 0 done, 1 invalid name, 2 the new name equals the source name, -1 the user declined to overwrite.
    int CreateVariable(const QString& sourceName, const QString& newName, const QString& definition);
    // Closes the project table, keeping its filter text and filtered state for the next open.
    void CloseTable();
    void ClearRecord();
    // Names of the numeric columns of another table, upper case, CR LF between them.
    QString GetNumericFieldNames(const QString& tablePath);
    bool AddStataVariables(const QString& labelSetName, bool withLabels, const QStringList& labels);
    // In the Stata mode, writes the records posted since the file was opened or saved into the file (whole,
    // through a new file renamed into place). Opening another file and quitting do it too. A failure is
    // shown with its cause and answered false; the edits then still wait.
    bool SaveStataChanges();
    // Restructures the closed project table with add, drop and change lists.
    void RestructureTable(const QString& addList, const QString& dropList, const QString& changeList);
    // Sets the table's filter expression, raising TableError 3109 when it cannot be used (the open
    // command reports it in its own words).
    void ApplyFilterText(const QString& expression);

    // The project table itself, for the table-mode-only routines.
    VfpTable& Table1() { return m_table; }
    const QString& tablePath() const { return m_tablePath; }
    // The Stata record source of mode 2 (nullptr until first used).
    StataDataSource* stataData() { return m_stata.get(); }
    // The project's report and session stores (made on first use).
    ReportStores& Reports();
    // Detaches the controls one level more, as code working on the table directly does.
    void disableControlsDirect();
    bool controlsDisabled() const { return m_detach > 0; }
    void setControlsListener(DataControlsListener* listener) { m_listener = listener; }

    // Events of the table: after a post, after the cursor moved.
    void Table1AfterPost();
    void Table1AfterScroll();
    // New-record handler: fills an empty "R3C_N0" with a random identifier. Failures are swallowed.
    void AssignCaseIdentifier();

private:
    bool tableMode() const;
    void postPending();
    StataDataSource& stata();
    void scrolled();

    VfpTable m_table;
    QString m_tablePath;
    QString m_filterText; // kept across closes, as the table component's property
    bool m_filtered = false;
    int m_detach = 0;
    DataControlsListener* m_listener = nullptr;
    std::unique_ptr<StataDataSource> m_stata;
    // Made by Reports(), which lives with the report pages in the forms library: shared pointers carry
    // their deleters from there, so that the data module itself needs nothing of the forms.
    std::shared_ptr<ReportProjectLink> m_reportLink;
    std::shared_ptr<ReportStores> m_reports;
    QHash<QString, int> m_alignments;
    QDateTime m_lastPositionShown;
};

// The data module of the process, made on first use.
DataModule& DM2();

// True when a binary column of the project table holds an image: decided by the variable's kind in the
// variable list, else by the "IMG=" mark of the current value (then remembered). Failures answer false.
bool IsImageVariable(VfpTable& table, const QString& name);

// The engine's date format derived from the system's short date format (e.g. "dd.MM.yyyy") and date
// separator; *separator receives the separator chosen for the program.
QString DeriveTableDateFormat(const QString& shortDateFormat, QChar systemSeparator, QChar* separator);
// Sets the table engine's date format from the system locale (done when the data module is made).
void InitializeTableDateFormat();
// The program-wide date separator chosen with the date format.
extern QChar ProgramDateSeparator;

} // namespace vx
