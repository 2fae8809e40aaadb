// The data window's commands that compute, recode, bin, describe and clean variables and cases: the
// dialog of each command class, made for the data window on first use.
#pragma once

#include "data/window/DataCommands.h"

class QDialog;
class QWidget;

namespace vx
{

struct ProjectContext;
struct CaseReading;
struct FormulaRandom;
struct UiTheme;

// True for the commands whose dialogs work on a project table only (not in the Stata data mode).
bool isTransformDialog(DataCommand command);
// The dialog of a command (DataCommand::NumericTransform, ...), or nullptr when it is not one of these.
// The duplicates' search reads the documents as `reading` says; the numeric transformation's formulas
// draw from `random`; the dialogs take the colours of the program's look from `theme`.
QDialog* makeTransformDialog(const ProjectContext& project, DataCommand command, const CaseReading& reading,
    FormulaRandom& random, const UiTheme& theme, QWidget* parent);

} // namespace vx
