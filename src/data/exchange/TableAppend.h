// Growing the project from another data file: "From a data file..." appends its cases (all, or those
// whose key values no project case has), "Append from a file..." adds its variables to the project's
// cases matched by key. Keys are compared as values through an index of the keys, never through
// expression text made from the data.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace vx
{

class DataModule;
struct ProgramState;
struct ProgressState;
struct ProjectState;
struct UnpackLimits;
class WorkReporter;

class TableDateFormat;
class VfpTable;

// The value labels of another project's ".VLB": variable name -> normalised value -> label. A line
// holding a TAB starts a variable's block (the name before the TAB); a value line holds the value,
// " =" and the label between single quotes. Values are read with "." or "," as decimal mark.
using SourceValueLabels = QHash<QString, QHash<QString, QString>>;
SourceValueLabels ParseSourceValueLabels(const QByteArray& contents);
// A number as the label cache keys it ("7", "2.5").
QString normalisedNumber(double x);

// Writes the table of a file only the import reads (".xls", ".csv", ".dta"...) into the work folder's
// side folder, telling the user when it cannot; false then.
using AppendImport = std::function<bool(const QString& file)>;

// The other file of an append, opened read-only: a project package unpacked into the work folder's side
// folder, the table of an older project's options file, or a table. Files the import reads (".xls",
// ".csv", ".dta"...) are written into a table by importFile, or refused with a message saying so
// without one.
class AppendSource
{
public:
    // Date values of the source read as text in the format dates (the project's).
    explicit AppendSource(const TableDateFormat& dates);
    ~AppendSource();
    // False with *error ("Identical file name" for the open project table, projectFile, itself). A
    // package is unpacked (within the limits) and an imported file written into workFolder.
    bool open(const QString& file, const QString& workFolder, const QString& projectFile, const UnpackLimits& limits,
        QString* error, const AppendImport& importFile = {});
    VfpTable& table() { return *m_table; }
    const QString& tablePath() const { return m_tablePath; }
    const SourceValueLabels& labels() const { return m_labels; }
    // The label of a value of a source variable (empty when none).
    QString labelOf(const QString& variable, const QString& value) const;
    // The source's code of a label (empty when none carries it).
    QString codeOf(const QString& variable, const QString& label) const;

private:
    std::unique_ptr<VfpTable> m_table;
    QString m_tablePath;
    SourceValueLabels m_labels;
};

// Extensions ".XLS.XLSX.TAB.TSV.CSV.MDB.DTA.SAV." that the import must turn into a table first.
bool NeedsImport(const QString& file);

// ---- From a data file (cases) ----
struct CaseAppendChoice {
    QStringList common; // common variables that may be keys (the left list)
    QStringList keys; // key variables (the right list), filled from the stored "Match" keys
    bool newOnly = false;
};
struct CaseAppendResult {
    qint64 added = 0;
    qint64 read = 0;
    bool stopped = false;
    bool refused = false; // an error was shown and nothing done
};
// The whole command on a file: opens the source, offers the key choice through `dialog` (false:
// cancelled), appends, saves the labels, writes the [MONITOR] keys and shows the closing message.
// The reporter shows the progress, errors and the closing message; its Stop ends the append. progress
// gets the new case count (its stop flag is cleared before and after).
CaseAppendResult AppendCasesFromFile(DataModule& dm, ProjectState& state, const ProgramState& program,
    ProgressState& progress, WorkReporter& reporter, const QString& file,
    const std::function<bool(CaseAppendChoice&)>& dialog, const AppendImport& importFile = {});
// The closing message for a count ("No new cases have been added!", "One new case added!",
// "%d new cases have been added!").
QString CasesAddedMessage(qint64 added);

// ---- Append from a file (variables) ----
struct VariableAppendChoice {
    QStringList common; // common variables that may be keys
    QStringList keys;
    QStringList toAdd; // the source variables that will be added ("Variables to add:")
    QStringList setAside; // those the user set aside in "Select variables"
};
struct VariableAppendResult {
    int variablesAdded = 0;
    qint64 matched = 0; // project cases that got values
    qint64 visited = 0;
    bool stopped = false;
    bool refused = false;
};
// The whole command on a file; the reporter shows the progress, errors and questions, and its Stop
// ends the filling of the new variables.
VariableAppendResult AppendVariablesFromFile(DataModule& dm, ProjectState& state, const ProgramState& program,
    WorkReporter& reporter, const QString& file, const std::function<bool(VariableAppendChoice&)>& dialog,
    const AppendImport& importFile = {});

} // namespace vx
