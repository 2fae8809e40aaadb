// Number format codes: which ones show a date or a time, and which parts of a moment they show.
#include "data/spreadsheet/NumberFormatCode.h"

#include <QString>

#include <gtest/gtest.h>

using namespace vx;

// Date and time formats are recognised as the spreadsheet program does: codes in any letter case,
// quoted text, escapes, colours, conditions and locales ignored, elapsed times counted; "m" is a month
// or a minute by the letters beside it.
TEST(NumberFormatCode, DateAndTimeParts)
{
    using K = DateFormatKind;
    const struct {
        const char* code;
        K kind;
    } cases[] = {
        { "YYYY-MM-DD", K::Date },
        { "yyyy-mm-dd h:mm:ss", K::DateTime },
        { "DD/MM/YYYY", K::Date },
        { "[Red]d-mmm", K::Date },
        { "[$-409]mmmm d, yyyy;@", K::Date },
        { "m/d/yy h:mm", K::DateTime },
        { "mmm d, yyyy h:mm AM/PM", K::DateTime },
        { "h:mm AM/PM", K::Time },
        { "[h]:mm:ss", K::Time },
        { "[MM]:SS", K::Time },
        { "[ss]", K::Time },
        { "mm:ss.0", K::Time },
        { "hh:mm", K::Time },
        { "mmm-yy", K::Date },
        { "m", K::Date },
        { "yyyy\\-mm", K::Date },
        { "0.00\" mm\"", K::None },
        { "\"Day \"0", K::None },
        { "\\d0", K::None },
        { "#,##0;[Red]-#,##0", K::None },
        { "[>=100]0;0.0", K::None },
        { "_(* #,##0_)", K::None },
        { "*-0", K::None },
        { "0.0E+00", K::None },
        { "General", K::None },
        { "@", K::None },
        { "0%", K::None },
        { "[$€-407] #,##0.00", K::None },
        { "\"unclosed", K::None },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsDateFormatCode(QString::fromUtf8(c.code)), c.kind != K::None) << c.code;
        EXPECT_EQ(DateFormatCodeKind(QString::fromUtf8(c.code)), c.kind) << c.code;
    }
}
