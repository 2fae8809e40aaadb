// Export of the project table: the cases that pass the case filter written to a new project package, an
// xBase table, the two spreadsheet formats, comma- or tab-delimited text, or a Stata file of one of three
// releases, all through the table writers.
#pragma once

#include "data/writers/TableWriter.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

class DataModule;
struct ProgramState;
struct ProjectState;
class WorkReporter;

// The save dialog's filters, in order (filter index 1 to 9).
enum class ExportFilter : int { Package = 1, Dbf, Xls, Xlsx, Csv, Tab, Stata8, Stata13, Stata14 };
// "Verbarix/Marrowby project (*.qpj)", "xBase (*.DBF)", ... as the save dialog lists them, and the
// dialog's filter text (items joined by ";;").
QStringList exportFilterTexts();
QString exportFilterString();

// What an export writes: the file and its format, or the project package, or why nothing can be.
struct ExportTarget {
    QString path;
    TableFormat format = TableFormat::CommaText;
    bool package = false;
    QString error; // "File extension unknown!" when the name fits no format
};
// The format of a chosen name and filter index: the name's extension decides (a name without one takes
// the filter's, in lower case); ".dta" follows a Stata filter and is Stata 14 & 15 with any other.
ExportTarget exportTarget(const QString& name, int filterIndex);

// The columns of the open project's table as the writers declare them (every variable of the variable
// list, in order; the case identifier "R3C_N0" first when withCaseIdentifier).
QList<TableColumn> projectColumns(DataModule& dm, bool withCaseIdentifier);

// Writes the cases that pass the filter to the target (not a package): floats with their decimals in
// delimited text, in full elsewhere. Progress "Exporting" at most every 0.35 s; the current case is
// restored. False with *error when nothing was written (the old file then stays); *notes tells what was cut.
bool ExportProjectTable(
    DataModule& dm, const ExportTarget& target, WorkReporter& reporter, QString* error, QStringList* notes = nullptr);

// A new project package of the open project's structure and side files with the cases that pass the
// filter (an empty table gives the structure alone). False with *error on failure.
bool ExportProjectPackage(DataModule& dm, const ProjectState& project, const ProgramState& program,
    const QString& package, WorkReporter& reporter, QString* error);

// The command: asks about the filter, exports, reports; offers to open a spreadsheet or Stata file when
// it was written. chooseFile gives the chosen name and filter index (empty name: cancelled). The file is
// opened by openFile, or, when none is given, by the desktop's program for its kind; when there is no
// such program a message says so and names the saved file. Questions, progress and messages go to the
// reporter.
struct ExportChoice {
    QString name;
    int filterIndex = 0;
};
void ExportCommand(DataModule& dm, const ProjectState& project, const ProgramState& program, WorkReporter& reporter,
    const std::function<ExportChoice()>& chooseFile, const std::function<void(const QString&)>& openFile);

// Tab mode flattening of a text: every TAB, LF and CR becomes a blank; leading and trailing blanks go.
QString FlattenLineBreaks(const QString& text);

} // namespace vx
