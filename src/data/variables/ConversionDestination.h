// Where a conversion or computation stores its result, and the frame every such command works in:
// the new-name checks ("Invalid variable name", the overwrite question), the refusal of a variable the
// case filter names, the case filter and sort order switched off for the work, and the table changes
// (a column added, replaced at its place or changed) with the table reopened and the label links kept
// by name. Shared by the conversion dialogs and the computing commands of the data window.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace vx
{

class DataModule;
class WorkReporter;
struct ProjectState;
struct ProjectVariables;

enum class DestinationCheck {
    Accepted, // go on
    Refused, // the name was refused with a message: the dialog stays open, focus on the name
    Declined, // the user declined to overwrite: the command ends without change
};

// The checks of "Store into a new variable named:" on the name as typed: "Invalid variable name"
// (Refused) when it makes no variable name; when it names a variable of the project, "Cannot overwrite a
// variable used for case filtering" (Refused) for a variable the active filter names, else the question
// "Do you want to overwrite NAME?" (No: Declined). *exists tells whether the name is taken.
DestinationCheck CheckDestinationName(
    DataModule& dm, const ProjectState& project, const QString& typed, bool* exists = nullptr);

// In-place work on a variable the active case filter names is refused with "Cannot perform
// transformation on a variable used for filtering."; true when refused.
bool RefuseFilteredVariable(const ProjectState& project, const QString& name, WorkReporter& reporter);

// The typing filter of a new-name box: capitals, at most 10 characters, letters, digits and "_"; leading
// digits (and the blanks they leave) removed.
QString CleanNewVariableName(const QString& typed);

// For the life of the object: the data controls detached, the hourglass shown, the case filter off and
// the sort order closed. The destructor restores them, hides the progress window and returns to the
// case that was current.
class ConversionWork
{
public:
    ConversionWork(DataModule& dm, const ProjectState& project);
    ~ConversionWork();
    ConversionWork(const ConversionWork&) = delete;
    ConversionWork& operator=(const ConversionWork&) = delete;

private:
    DataModule& dm_;
    const ProjectState& project_;
    bool filtered_ = false;
    qint64 record_ = 0;
};

// The table changes of a conversion. Each closes the table, restructures it once, reopens it (the variable
// list is reloaded) and keeps the label links by name; a variable made anew has no labels, missing values,
// description or link of an earlier variable of its name. Table errors reach the caller (table reopened).
// Adds the column "NAME,definition" at the end; an existing column of that name is dropped in the same
// restructuring, or, with atItsPlace, replaced at its position.
void AddDestinationVariable(
    DataModule& dm, ProjectState& project, const QString& name, const QString& definition, bool atItsPlace);
// Changes the column's type keeping its values where they convert ("NAME,NAME,definition").
void ChangeVariableType(DataModule& dm, ProjectState& project, const QString& name, const QString& definition);
// Drops the column and adds it again, empty, at its position with the new definition (its label record
// is kept unless cleared by the caller).
void RedefineVariableInPlace(DataModule& dm, ProjectState& project, const QString& name, const QString& definition);

// Label links as (variable, variable whose labels it uses) and back after the positions changed; the side
// files are written.
QList<QPair<QString, QString>> NoteLabelLinks(const ProjectVariables& variables);
void RestoreLabelLinks(ProjectVariables& variables, ProjectState& project, const QList<QPair<QString, QString>>& links);

} // namespace vx
