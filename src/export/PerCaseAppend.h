// Per-case results of the last run stored as variables of the open project ("Append to current file"):
// new variables are added, existing ones of the same name replaced (redefined when their type no longer
// fits), and every analysed case gets its values; the project's variable list keeps their labels.
#pragma once

#include "export/PerCaseExport.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

class DataModule;
struct ProjectState;

// One result variable of the project: its name there, the table's column it takes its values from,
// whether it exists already, and the definitions that add or change it.
struct AppendVariable {
    QString name;
    int column = 0; // in the per-case table
    bool exists = false;
    QString addDefinition; // "NAME,DOUBLE,8,2,NULL" for a new variable
    QString changeDefinition; // "NAME,NAME,INTEGER,4,NULL" for an existing one whose type differs; else empty
    QString label;
};

// The variable names of the result columns in the project: with "Keyword" naming the item after its
// last "\" without a leading "@", cut to 10 characters and made a variable name; when that fails or the
// name is taken by an earlier result variable, the prefix and the column's running number.
QString ProjectResultName(const QString& item, const QString& prefix, int number, const QStringList& taken);

// What appending would do to the project, without changing it. fieldKind answers the data module's
// type code of an existing field (0 when absent), fieldWidth its width.
QList<AppendVariable> PlanAppend(const PerCaseTable& table, const PerCaseSettings& settings, const QStringList& items,
    const std::function<int(const QString&)>& fieldKind, const std::function<int(const QString&)>& fieldWidth);

enum class AppendOutcome { Done, Declined, Failed };

struct AppendResult {
    AppendOutcome outcome = AppendOutcome::Failed;
    int added = 0;
    int replaced = 0;
    int cases = 0; // cases given values
    int failedPosts = 0; // cases whose values could not be saved
    QString message; // the reason of a failure, or what went wrong with some cases
};

// Appends the results to the project's table dm and marks the project changed (in a Stata project the
// new variables' definitions pass through project.PendingFieldDefinitions). confirm(new, replaced) answers the
// question "Add %d and replace %d variables?"; false stops before anything changes. More than 2,020
// variables stop with "Too many variables". Every analysed case gets its values; the cases of the project
// not analysed get 0 in the new numeric variables. A case whose values cannot be saved is counted and
// said, and the others are saved.
// The steps of an append as its reporter hears them, in this order: the values are computed and prepared
// for every case, the table is about to be restructured and gets its new columns (a project table only),
// the values go into the cases, and the table has been saved.
enum class AppendStep { InitializingValues, Restructuring, CreatingVariables, EnteringValues, DataSaved };
// Hears each step with the share of it done (0 to 1); false while the values are prepared stops the
// append before anything changes, and is ignored afterwards.
using AppendStepReporter = std::function<bool(AppendStep step, double share)>;

AppendResult AppendPerCaseResults(DataModule& dm, ProjectState& project, ScriptRunData& data,
    const PerCaseSettings& settings, const std::function<bool(int added, int replaced)>& confirm,
    const AppendStepReporter& steps = {});

} // namespace vx
