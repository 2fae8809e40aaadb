// Editing one variable of the open project ("Variable Editor"): its type text, the labels it lists and
// their saving (a removed label is hidden with "*" and keeps its code), missing values compacted, the
// rename with its records in the project options and the case-description template, the resize of a
// string column (at most 254 characters, asking before texts are cut), and the reordering of value labels
// that renumbers the codes stored in the cases or keeps their set.
#pragma once

#include <QString>
#include <QStringList>

namespace vx
{

class DataModule;
struct ProjectState;
struct ProjectVariables;

// The type text of the editor: "String (40)", "Nominal/Ordinal", "Integer", "Floating point", "Boolean",
// "Date", "Date && Time", "Document", "Image", "Plain text" or "Unknown".
QString VariableTypeText(DataModule& dm, const QString& name);
// The same in the interface language, for showing.
QString VariableTypeCaption(DataModule& dm, const QString& name);

// The position of the variable that holds the labels the editor lists: the one it links to, else itself.
int LabelHolderIndex(const ProjectVariables& variables, int index);
// The visible labels of the label-holding variable, in entry order (at most 255 characters each).
QStringList VisibleLabels(const ProjectVariables& variables, int index);
// The variables that take other variables' labels: "<none>" first, then every other variable with a label
// of its own, in list order.
QStringList LinkChoices(const ProjectVariables& variables, int index);

// Moves the later missing values forward over empty ones: "", "", "9" becomes "9", "", "".
void FixMissing(QString& missing1, QString& missing2, QString& missing3);
// The key filter of a missing-value box: for "Floating point" and "Integer" only digits, "-" (at the first
// position) and, for "Floating point", the point and the locale's decimal mark.
bool AcceptMissingKey(QChar c, int position, const QString& typeText);

// What the editor stores on Close, "<", ">" and before reordering.
struct VariableEdits {
    QString shortDescription;
    QString longDescription;
    bool readOnly = false;
    bool labelsChanged = false;
    QString linkTo; // "<none>" or the name of the variable whose labels it uses
    QStringList labels; // the labels listed
    bool missingChanged = false;
    QString missing[3];
};
// Stores the edits in the variable's record and writes both side files: labels no longer listed are
// hidden ("*" after the opening quote, the code stays taken), new labels take the next free code.
void SaveVariableEdits(ProjectVariables& variables, ProjectState& project, int index, const VariableEdits& edits);
// Replaces a label in every entry of the label-holding variable that carries it.
void ReplaceLabel(
    ProjectVariables& variables, ProjectState& project, int index, const QString& oldLabel, const QString& newLabel);

// Renames a variable: refused (false, with the message) for an empty or invalid name, a name the table
// already has ("Variable name already exists!") or a variable the case filter names; the same name does
// nothing. The column, its side-file entries, the project options' [OPERATIONS] record (old = new) and
// "{OLD}" of the case-description template follow.
bool RenameVariable(DataModule& dm, ProjectState& project, const QString& oldName, const QString& newName);

// The most characters a string column holds.
inline constexpr int kMaxStringWidth = 254;
// The number of stored texts longer than the width.
qint64 CountLongerTexts(DataModule& dm, const QString& name, int width);
// Resizes a string column (1 to 254 characters); when texts would be cut it says how many and asks.
// False when refused or declined; the same size does nothing.
bool ResizeStringVariable(DataModule& dm, ProjectState& project, const QString& name, int width);

// The variables whose cases a label reordering rewrites: the variable and every one linked to it.
QStringList RelatedVariables(const ProjectVariables& variables, int index);
// Reorders the labels of the variable's label-holding record into the order of the labels given. The
// cases of the related variables are renumbered 1, 2, 3... in the new order, or, when a case holds a value
// that is not a visible code (an empty one too), the codes keep their set and move with their labels.
// Missing values follow. More than one related variable asks first ("Are you sure you want to reorder
// values of %s  and %d related variable(s)?"). False when refused or declined.
bool ReorderValueLabels(DataModule& dm, ProjectState& project, int index, const QStringList& newOrder);

} // namespace vx
