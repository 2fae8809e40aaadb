// The data window's commands that compute, recode, bin, describe and clean variables and cases: the
// dialog of each command class, made for the data window on first use.
#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace vx
{

struct ProjectContext;
struct CaseReading;
struct FormulaRandom;
struct UiTheme;

// True for the command classes whose dialogs work on a project table only (not in the Stata data mode).
bool isTransformDialog(const QString& className);
// The dialog of a command class ("TNumericTransformDlg", ...), or nullptr when it is not one of these.
// The duplicates' search reads the documents as `reading` says; the numeric transformation's formulas
// draw from `random`; the dialogs take the colours of the program's look from `theme`.
QDialog* makeTransformDialog(const ProjectContext& project, const QString& className, const CaseReading& reading,
    FormulaRandom& random, const UiTheme& theme, QWidget* parent);

} // namespace vx
