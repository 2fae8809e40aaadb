// Deleting variables from the project table and putting them in another order: the label links of
// the remaining variables survive by name, and the labels of deleted variables leave the ".VLB".
#pragma once

#include <QString>
#include <QStringList>

namespace vx
{

class DataModule;
struct ProjectState;

// Why the variables cannot be deleted: "Cannot delete all variables!" when none would remain,
// "Cannot delete a variable used for filtering" when the active filter names one; empty when they can.
QString RefuseDeletingVariables(DataModule& dm, const ProjectState& project, const QStringList& names);
// Deletes the variables from the project table (asking "Are you sure you want to delete %d
// variables?" first). Links to deleted variables are cleared, the others follow their variable's new
// position; the deleted names leave the chosen document and independent variables. False when
// refused (with the message) or declined.
bool DeleteVariables(DataModule& dm, ProjectState& project, const QStringList& names);
// The project table's variables without the case identifier, in table order.
QStringList OrderableVariables(DataModule& dm);
// Restructures the project table into this order ("R3C_N0" stays first) and reopens it; the label
// links follow their variables.
void OrderVariables(DataModule& dm, ProjectState& project, const QStringList& order);

} // namespace vx
