// The case filter and the sort index of the project table: turning the rows of the filter dialog
// into one filter expression, switching the filter on and off, the check that refuses to change a
// variable the active filter names, and the sort index (tag "MAIN") that orders the cases.
#pragma once

#include "common/environment/ProjectState.h"
#include "data/project/RecordSource.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

class DataModule;
class WorkReporter;

// The shared filter state (FilterExpression, FilterCondition, SortVariable, FilterOn, SortAscending,
// FilterListsStale) is the open project's (common/environment/ProjectState.h).

// Operator words of the filter rows, compared by exact text.
namespace FilterOp
{
    inline const QString Contains = QStringLiteral("contains");
    inline const QString NotContains = QStringLiteral("does not contain");
    inline const QString IsEmpty = QStringLiteral("is empty");
    inline const QString IsNotEmpty = QStringLiteral("is not empty");
    inline const QString IsTrue = QStringLiteral("is true");
    inline const QString IsFalse = QStringLiteral("is false");
    inline const QString Equals = QStringLiteral("equals");
    inline const QString NotEquals = QStringLiteral("does not equal");
    inline const QString Greater = QStringLiteral("is greater than");
    inline const QString Lower = QStringLiteral("is lower than");
    inline const QString GreaterOrEqual = QStringLiteral("is greater or equal to");
    inline const QString LowerOrEqual = QStringLiteral("is lower or equal to");
} // namespace FilterOp

// What kind of criterion a variable takes in the filter dialog.
enum class FilterVariableKind { None, Text, Logical, Date, Document, LabelledNumber, Number };

// The kind of a project variable, from its field type and value labels.
FilterVariableKind FilterKindOfVariable(DataModule& dm, const QString& name);
// The operator words offered for a kind, in order.
QStringList FilterOperatorsFor(FilterVariableKind kind);

// One complete row of the filter dialog.
struct FilterRow {
    QString variable;
    QString op;
    QString criterion; // the typed criterion
    QString join; // "AND" or "OR" (translated words accepted); ignored for the first row
    bool hasDate = false; // the criterion is the date of the row's date picker
    QDate date;
    bool valueListVisible = false; // the criterion is the checked value labels
    QStringList checkedCodes; // their value codes, in list order
};

// A text as a literal of the table's expression language: between quotes the text does not hold
// ('...', "..." or [...]), or, when it holds all three, pieces joined by "+". The literal always
// reads back as the same text, so no criterion can change the expression around it.
QString XbaseTextLiteral(const QString& text);
// A text as a literal of the Stata filter language: between single quotes, quotes doubled.
QString StataTextLiteral(const QString& text);
// A typed comparison criterion: a plain decimal number (either decimal mark) stays a number;
// anything else becomes a text literal of the language.
QString CriterionLiteral(const QString& criterion, FilterLanguage language);
// The criterion of a date row: the picker's date in the language's own form.
QString DateLiteral(const QDate& date, FilterLanguage language);

// The text of one row (without its join), empty for an unknown operator.
QString FilterRowText(const FilterRow& row, FilterLanguage language);
// The expression of the rows joined by their join words, trimmed.
QString BuildFilterString(const QList<FilterRow>& rows, FilterLanguage language);

// ---- The filter of the data module ----
// The active filter: FilterOn with a non-empty FilterExpression.
bool CaseFilterIsActive(const ProjectState& project);
// Sets and switches on the expression in the data module and the project's state, as the Filter Cases
// command does after Apply; an empty expression removes the filter. False (filter off) when the data
// engine rejects the expression.
bool ApplyCaseFilter(DataModule& dm, ProjectState& project, const QString& expression);
// Clears the expression and switches the filter off (the command's Ignore).
void RemoveCaseFilter(DataModule& dm, ProjectState& project);
// A filter kept but switched off that names the variable (which is about to be renamed or deleted) could
// no longer be read: the table would not open again. It is removed; an active filter is left alone (the
// commands refuse such a variable).
void DropKeptFilterNaming(DataModule& dm, ProjectState& project, const QString& name);

// True when the expression names the variable as a whole word: the characters around an
// occurrence are not letters, digits or "_". Every occurrence is examined.
bool FilterNamesVariable(const QString& expression, const QString& name, Qt::CaseSensitivity cs);
// Says "Cannot overwrite a variable used for case filtering" and answers true when the active
// filter names the variable (letter case ignored); false otherwise.
bool CheckFilterVariable(const ProjectState& project, const QString& name, WorkReporter& reporter);

// ---- Sort index ----
// The project table's sort index file (".IDX" beside the table).
QString SortIndexPath(DataModule& dm, const ProjectState& project);
// With the project's sort variable: the table becomes unordered (the index is written back and closed).
void CloseSortIndex(DataModule& dm, const ProjectState& project);
// With a sort variable: the index file is opened and its first order made active; an index that is
// missing or no longer fits the table is rebuilt.
void ReopenSortIndex(DataModule& dm, const ProjectState& project);
// Rewrites the project table without the cases marked deleted, the sort index closed meanwhile and opened
// again on the new record numbers.
void PackProjectTable(DataModule& dm, const ProjectState& project);
// With a sort variable: builds the index (tag "MAIN", key the variable, or LEFT(variable,200) for a
// field longer than 200 characters) ascending or descending and makes it active.
void RebuildSortIndex(DataModule& dm, const ProjectState& project);

} // namespace vx
