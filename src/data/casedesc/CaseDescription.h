// Case descriptions: the short text that names a case wherever the program lists cases, built from
// the project's template ("Case #{CASENUM}" by default) with variable fields in braces.
#pragma once

#include "common/environment/ProjectState.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

class DataModule;

// The template (CaseDescriptionTemplate) and the variables it names (CaseDescVariables) are the open
// project's (common/environment/ProjectState.h).

// The template with "{CASENUM}" replaced by the case number and, for each name of the variable list,
// "{" name "}" replaced by the variable's value in the case (its value label when it has one), in
// list order. valueOf gives the value text of a variable.
QString ExpandCaseDescription(const QString& templateText, int caseNumber, const QStringList& variables,
    const std::function<QString(const QString&)>& valueOf);

// The description of a case by the project's template: with moveFirst the data module first moves to
// that case (and stays there); otherwise the current case's values are used and the number only fills
// {CASENUM}.
QString GetDesc(DataModule& dm, ProjectState& project, int caseNumber, bool moveFirst);
// The description of the data module's current case with every ";" replaced by a blank.
QString GetDescNo(DataModule& dm, ProjectState& project);
// Takes the text as the project's template and rebuilds CaseDescVariables from the data module's
// variables. Failures are ignored.
void ActivateDesc(DataModule& dm, ProjectState& project, const QString& templateText);
// The template stored in the project options file ([OPTIONS] "Description"), or "Case #{CASENUM}".
QString ReadStoredCaseDescription(const ProjectState& project);
// The fields the dialog offers: "CASENUM", then every variable of the data module in table order except
// documents (memo and binary columns) and the case identifier "R3C_N0".
QStringList CaseDescriptionFields(DataModule& dm);

} // namespace vx
