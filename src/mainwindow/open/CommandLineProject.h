// What the program was started on: one project package, a sibling product's hand-over (a data file, the
// text variables to analyse and, after a lone "/", the independent variables), the explorer hand-over
// table "vxproj.dbf", or a "stata.cfg" hand-over that names a data file without choosing variables.
#pragma once

#include <QString>
#include <QStringList>

namespace vx
{

struct CommandLineProject {
    enum class Kind {
        None, // nothing to open (no argument, or one argument that is not a package)
        Package, // one ".qpj" argument
        Handover, // two or more arguments: data file and variables
        StataConfig, // the hand-over file "stata.cfg": the data file opens, no variable is chosen
    };
    Kind kind = Kind::None;
    QString package; // Package
    QString dataFile; // Handover and StataConfig: item 1 of the argument list
    QStringList textVariables; // Handover, without repeats
    QStringList independentVariables; // Handover, without repeats
    bool explorer = false; // the data file is the explorer hand-over table "vxproj.dbf"
};

// commandLine: the arguments as the program received them, without the program itself; argumentList:
// the program's argument list (item 0 the program, item 1 the data file, then variable names or "/"),
// filled from the command line or from "stata.cfg".
CommandLineProject ParseCommandLineProject(const QStringList& commandLine, const QStringList& argumentList);

// The variables of a hand-over argument list: text variables from item 2 up to the one before the last
// lone "/" looked for from item 3 on (every item after the data file when there is none), independent
// variables after it; each list without repeats.
void SplitHandoverVariables(const QStringList& argumentList, QStringList& textVariables, QStringList& independent);

// True for the explorer hand-over table, whatever folder and letter case.
bool IsExplorerHandoverTable(const QString& dataFile);

} // namespace vx
