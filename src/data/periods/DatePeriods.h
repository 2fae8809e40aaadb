// Date periods: the key of a date or date-time value under a period kind (day, week day, month, month
// and year, quarter and year, year, decade, week, hour, date and time, day of the month) and the label
// a key shows. Crosstabs and charts group the cases of a date variable by these keys. Date text is read and
// written in the table date format the caller gives (the data module's).
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace vx
{

class TableDateFormat;

enum class PeriodKind {
    Days = 0,
    WeekDays = 1,
    Months = 2,
    MonthsAndYears = 3,
    QuartersAndYears = 4,
    Years = 5,
    Decades = 6,
    Weeks = 7,
    Hours = 8,
    DateAndTime = 9,
    MonthDays = 10,
};

// A date value as a date-time: a number is a day serial (days since 30 December 1899, the fraction
// the time of day; -1 is no number), otherwise a date with an optional time in the program's date
// format. nullopt when it is neither.
std::optional<double> ReadDateValue(const QString& text, const TableDateFormat& dates);

// The period key of a date text under the kind; a text that is no date is its own key. Kinds
// outside 0..10 count as days.
QString DateToPeriodKey(const QString& text, int kind, const TableDateFormat& dates);
// The label of a key: day names for week days, month names, "Mar 21" for months and years, "Q1-21"
// for quarters and years; the key itself for every other kind and for keys out of range.
QString PeriodKeyToLabel(const QString& key, int kind);
// A key as a number that orders keys of the kind: a date-time for days, weeks and date and time,
// the key's number otherwise; nullopt when the key cannot be read.
std::optional<double> PeriodKeyOrder(const QString& key, int kind, const TableDateFormat& dates);

// The rank that orders labels of the kind when no key is at hand (callers that hold keys order by
// PeriodKeyOrder): days by their date, week days from Sunday, months from January, months and quarters
// of years by year (a two-digit year is taken in the hundred years that end twenty years after the
// current one, so 98 is 1998 and 05 is 2005), weeks by their Monday, date and time by its value,
// numbers by their value. A label that cannot be read ranks 1.
qint64 PeriodLabelRank(const QString& label, int kind, const TableDateFormat& dates);
// The value a filter expression compares with: the date in the program's date format (days, and the
// Monday of a week), "1" Sunday .. "7" Saturday (as DAYOFWEEK counts), the month number, "3-21" for
// "Mar 21", "1-21" for "Q1-21", else the label.
QString PeriodLabelToValue(const QString& label, int kind, const TableDateFormat& dates);
// The table-engine expression selecting the cases of one period of the variable; a date-time variable is
// first converted by TSTOD (hours and date-times read it as it is). A week selects the seven days from
// its Monday. Empty where the kind has no expression (hours and date and time of a date variable, days
// of the month).
QString PeriodFilterExpression(
    const QString& label, const QString& variable, int kind, bool isDateTime, const TableDateFormat& dates);

} // namespace vx
