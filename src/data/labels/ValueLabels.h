// Value labels, missing values and the display text of values: how a stored number becomes what the
// user sees, how a label goes back to its value, and whether a value counts as missing. The routines
// work on VariableList (data/variables) and the current case of the data module.
#pragma once

#include "common/SystemMissing.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace vx
{

class DataModule;
struct ProjectState;
struct ProjectVariables;
class VfpTable;

// SystemMissing (common/SystemMissing.h) is the value of an empty or invalid numeric cell.
// The missing code of integer fields.
constexpr qint32 IntegerMissing = -214748364;
// The display routines' marker for "no value to show"; a stored -9999 therefore shows as empty.
constexpr double kNoValueMarker = -9999.0;

// Raised when a variable name is not in VariableList where the routine requires one.
class VariableNotFound : public std::out_of_range
{
public:
    explicit VariableNotFound(const QString& name)
        : std::out_of_range(("Variable not found: " + name).toStdString())
    {
    }
};

// The general float-to-text form used in label lines and missing codes: at most 15 significant
// digits, "." as decimal mark, an exponent ("E308", "E-5") only for very large or small numbers.
// 2.50 gives "2.5", SystemMissing gives "-1.66E308".
QString FloatToText(double value);

// ---- Labels ----
// The variable at that position links to another's labels or has at least one label of its own.
bool HasValueLabelsAt(const ProjectVariables& variables, int index);
// The same by name; throws VariableNotFound for a name not in the list.
bool HasValueLabels(const ProjectVariables& variables, const QString& name);
// False for an unknown name; true when the variable has at least one label of its own.
bool HasOwnValueLabels(const ProjectVariables& variables, const QString& name);
// The label of a value among the variable's own labels (with quoted, in double quotes); "Missing"
// for the missing codes; otherwise the value itself. Never throws.
QString GetValueLabel(const ProjectVariables& variables, const QString& value, const QString& name, bool quoted);
// The label of a number for the variable at that position, following its link; "True"/"False" for
// a Boolean, the date or time for date and time variables, else empty.
QString GetValueLabelForNumber(const ProjectVariables& variables, int index, double x);
// The value that carries the label ("Missing" gives the type's missing code); the label itself when
// none does. A label line whose value is not a number raises ConvertError.
QString GetValueForLabel(const ProjectVariables& variables, const QString& label, const QString& name);
QString GetValueForLabelAt(const ProjectVariables& variables, const QString& label, int index);
// The value of an existing label, or the first free integer code for a new one (added to the list).
QString GetOrAddValueLabel(ProjectVariables& variables, int index, const QString& label);
// The variable's own label lines: labels only, or value TAB label. An unknown name leaves the list.
void GetValueLabelList(const ProjectVariables& variables, const QString& name, QStringList& list, bool labelsOnly);
// The value that carries a label in the ".VLB" file beside another table; the default otherwise.
QString FindValueForLabel(
    const VfpTable& table, const QString& fieldName, const QString& label, const QString& defaultValue);

// ---- Display and missing values ----
// The display text of a value of a numeric field of the project table: its label, else the number
// with the variable's decimals; empty for missing values. Never throws.
QString ValueToDisplayText(DataModule& dm, const QString& fieldName, const QString& value);
// x is SystemMissing, IntegerMissing or one of the variable's three missing values (exact equality).
// A missing-value text that is not a number raises ConvertError.
bool IsMissingValue(const ProjectVariables& variables, int index, double x);
// The text is empty or equals one of the variable's missing-value texts.
bool IsMissingCode(const ProjectVariables& variables, const QString& name, const QString& text);
// True when every one of the variables (the project's independent variables) has a value in the data
// module's current case. Whether cases with missing values are included is the caller's option.
bool CaseHasAllValues(DataModule& dm, const QStringList& variables);

// True when the active case filter names the variable as a whole word (a name is found only where
// the characters around it are not letters, digits or "_"; every occurrence counts) in any letter
// case, as the table engine reads names.
bool IsFieldInCaseFilter(const ProjectState& project, const QString& name);

} // namespace vx
