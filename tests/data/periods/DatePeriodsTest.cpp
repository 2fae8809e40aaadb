// Period keys and labels of dates: one date under every kind, serial numbers, date-times, labels and
// keys that are no date; the period dialog's choice.
#include "data/periods/DatePeriods.h"
#include "common/environment/ProjectState.h"
#include "common/look/Colors.h"
#include "data/ui/periods/DateTransformDialog.h"
#include "data/table/XbaseValue.h"

#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace vx;

namespace
{
// Follows a date text to its period key, from the key to a label, and on to the values that sort
// and filter periods. The key and label tests run tables of inputs through one call each, and the
// date format is passed into every call that reads or writes a date, so no format setting is
// shared between callers. The last test covers the dialog, which writes the chosen kind into the
// state object handed to it.
const TableDateFormat kMonthFirst(QStringLiteral("MM/DD/YYYY"));
} // namespace

TEST(DatePeriods, KeysOfOneDateUnderEveryKind)
{
    // 15 March 2021 is a Monday; 44270 is its day serial; 21:30 its time in the date-time forms.
    struct Case {
        const char* value;
        PeriodKind kind;
        const char* key;
    };
    // Keys combine their parts as digits: March 2021 is 202103, and the last quarter of 1999 is
    // 19994. A week is keyed by its Monday, so Thursday 03/18 gives 03/15, and week days count
    // from Monday as 1, which makes Saturday 1 January 2000 a 6. In 44270.896 the fraction is the
    // time of day: 0.896 * 24 is about 21.5, hence hour 21.
    const Case cases[] = {
        { "03/15/2021", PeriodKind::Days, "03/15/2021" },
        { "03/15/2021", PeriodKind::WeekDays, "1" },
        { "03/15/2021", PeriodKind::Months, "3" },
        { "03/15/2021", PeriodKind::MonthsAndYears, "202103" },
        { "03/15/2021", PeriodKind::QuartersAndYears, "20211" },
        { "03/15/2021", PeriodKind::Years, "2021" },
        { "03/15/2021", PeriodKind::Decades, "2020" },
        { "03/15/2021", PeriodKind::Weeks, "03/15/2021" },
        { "03/18/2021", PeriodKind::Weeks, "03/15/2021" },
        { "03/15/2021", PeriodKind::MonthDays, "15" },
        { "44270", PeriodKind::MonthsAndYears, "202103" },
        { "44270.896", PeriodKind::Hours, "21" },
        { "03/15/2021 21:30:00", PeriodKind::Hours, "21" },
        { "03/15/2021 21:30:00", PeriodKind::DateAndTime, "03/15/2021 21:30:00" },
        { "03/15/2021 21:30:00", PeriodKind::Days, "03/15/2021" },
        { "12/31/1999", PeriodKind::QuartersAndYears, "19994" },
        { "01/01/2000", PeriodKind::WeekDays, "6" },
        // A text that is no date is its own key.
        { "not a date", PeriodKind::Years, "not a date" },
        { "", PeriodKind::Years, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateToPeriodKey(QLatin1String(c.value), int(c.kind), kMonthFirst).toStdString(), c.key)
            << c.value << " kind " << int(c.kind);

    EXPECT_EQ(DateToPeriodKey("03/15/2021", -1, kMonthFirst), "03/15/2021") << "no kind chosen groups by day";
}

TEST(DatePeriods, KeysFollowTheDateFormatEachCallerGives)
{
    // Three formats used side by side, as two projects or two tests would: none disturbs the others.
    const TableDateFormat dayFirst(QStringLiteral("DD.MM.YYYY")), yearFirst(QStringLiteral("YYYY-MM-DD"));
    struct Case {
        // The cases hold references, so the formats have to outlive the array; two are locals
        // declared above it, the third is the constant of this namespace.
        const TableDateFormat& dates;
        const char* value;
        PeriodKind kind;
        const char* key;
    };
    const Case cases[] = {
        { dayFirst, "15.03.2021", PeriodKind::Days, "15.03.2021" },
        { kMonthFirst, "03/15/2021", PeriodKind::Days, "03/15/2021" },
        { yearFirst, "2021-03-15", PeriodKind::Days, "2021-03-15" },
        { dayFirst, "18.03.2021", PeriodKind::Weeks, "15.03.2021" },
        { yearFirst, "2021-03-18", PeriodKind::Weeks, "2021-03-15" },
        { dayFirst, "15.03.2021 21:30:00", PeriodKind::DateAndTime, "15.03.2021 21:30:00" },
        { dayFirst, "05.03.2021", PeriodKind::Months, "3" }, // day first: March, not May
        { kMonthFirst, "05.03.2021", PeriodKind::Months, "5" },
        { dayFirst, "44270", PeriodKind::Days, "15.03.2021" }, // day serials read alike in every format
        { kMonthFirst, "44270", PeriodKind::Days, "03/15/2021" },
        { dayFirst, "31/12/1999", PeriodKind::QuartersAndYears, "19994" }, // any separator between the parts
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateToPeriodKey(QLatin1String(c.value), int(c.kind), c.dates).toStdString(), c.key)
            << c.dates.text().toStdString() << " " << c.value << " kind " << int(c.kind);

    EXPECT_EQ(PeriodLabelToValue(QStringLiteral("15.03.2021"), int(PeriodKind::Days), dayFirst), "15.03.2021");
    // A week is filtered as a half-open range of seven days: Sunday 2021-03-21 still belongs to
    // it, Monday 2021-03-22 does not. The date inside CTOD is written in the caller's format.
    EXPECT_EQ(PeriodFilterExpression(
                  QStringLiteral("2021-03-15"), QStringLiteral("D"), int(PeriodKind::Weeks), false, yearFirst),
        "(D >= CTOD(\"2021-03-15\") AND D < CTOD(\"2021-03-15\") + 7)");
    // Noon is half a day, so it adds 0.5 to the serial 44270. The comparison allows for
    // floating-point rounding.
    EXPECT_NEAR(*ReadDateValue("15.03.2021 12:00:00", dayFirst), 44270.5, 1e-9);
    // Compared as texts, "28.12.2020" would come after "04.01.2021". The rank therefore has to
    // come from the date that was read.
    EXPECT_LT(PeriodLabelRank(QStringLiteral("28.12.2020"), int(PeriodKind::Weeks), dayFirst),
        PeriodLabelRank(QStringLiteral("04.01.2021"), int(PeriodKind::Weeks), dayFirst));
}

TEST(DatePeriods, LabelsAndOrder)
{
    struct Case {
        const char* key;
        PeriodKind kind;
        const char* label;
    };
    // A key outside its range comes back unchanged instead of failing: week day 8, month 13 in
    // 202113, quarter 5 in 20215. Labels with a year keep only its last two digits, so 199812
    // becomes Dec 98.
    const Case cases[] = {
        { "1", PeriodKind::WeekDays, "Monday" },
        { "7", PeriodKind::WeekDays, "Sunday" },
        { "8", PeriodKind::WeekDays, "8" },
        { "3", PeriodKind::Months, "March" },
        { "202103", PeriodKind::MonthsAndYears, "Mar 21" },
        { "199812", PeriodKind::MonthsAndYears, "Dec 98" },
        { "202113", PeriodKind::MonthsAndYears, "202113" },
        { "20211", PeriodKind::QuartersAndYears, "Q1-21" },
        { "20215", PeriodKind::QuartersAndYears, "20215" },
        { "2021", PeriodKind::Years, "2021" },
        { "x", PeriodKind::Months, "x" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PeriodKeyToLabel(QLatin1String(c.key), int(c.kind)).toStdString(), c.label) << c.key;

    // The order of a day key also follows the date, not the text, in which "12/31/2020" would sort
    // after "01/01/2021".
    EXPECT_LT(*PeriodKeyOrder("12/31/2020", int(PeriodKind::Days), kMonthFirst),
        *PeriodKeyOrder("01/01/2021", int(PeriodKind::Days), kMonthFirst));
    EXPECT_EQ(*PeriodKeyOrder("202103", int(PeriodKind::MonthsAndYears), kMonthFirst), 202103.0);
    // A key that is no number has no order at all, and the result is empty rather than zero.
    EXPECT_FALSE(PeriodKeyOrder("x", int(PeriodKind::Years), kMonthFirst).has_value());
    EXPECT_NEAR(*ReadDateValue("03/15/2021 12:00:00", kMonthFirst), 44270.5, 1e-9);
}

TEST(DatePeriods, DialogChoosesTheKind)
{
    const UiTheme theme;
    // The dialog writes into this object, so it is declared before the dialog and outlives it.
    DatePeriodState periods;
    DateTransformDialog dialog("DATE", periods, theme);
    EXPECT_EQ(dialog.windowTitle(), "Transform DATE");
    // Hours and full date-times need a time of day. They are disabled for this default state and
    // enabled below, where the state's second member is true.
    EXPECT_FALSE(dialog.button(int(PeriodKind::Hours))->isEnabled());
    EXPECT_FALSE(dialog.button(int(PeriodKind::DateAndTime))->isEnabled());
    EXPECT_EQ(periods.PeriodKind, int(PeriodKind::Days));
    dialog.button(int(PeriodKind::MonthsAndYears))->click();
    dialog.OkBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(periods.PeriodKind, int(PeriodKind::MonthsAndYears));

    // The dialog sets the state it is given, not another one.
    DatePeriodState timedPeriods { -1, true };
    DateTransformDialog timed("STAMP", timedPeriods, theme);
    EXPECT_TRUE(timed.button(int(PeriodKind::Hours))->isEnabled());
    // The click alone changes the state; OK is not pressed here. Code that needs the old kind
    // after a cancelled dialog has to keep it itself.
    timed.button(int(PeriodKind::Hours))->click();
    EXPECT_EQ(timedPeriods.PeriodKind, int(PeriodKind::Hours));
    EXPECT_EQ(periods.PeriodKind, int(PeriodKind::MonthsAndYears));
}
