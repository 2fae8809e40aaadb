// Font text: writing and reading back, the style letters, and the silent stop at a field that is not a number.
#include "common/look/FontText.h"

#include <gtest/gtest.h>

using namespace vx;

// Checks the tab-separated form of a font in both directions: color, height, name, pitch,
// resolution, size, then letters for bold, italic, underline and strikeout. Reading fills an
// existing FontText field by field, so the fields after a stop keep their old values.
TEST(FontText, WritesTheFieldsAndStyleLetters)
{
    FontText f;
    f.name = QStringLiteral("Arial");
    f.pixelsPerInch = 96;
    // Set after the resolution, which turns the size into a height: 28 * 96 / 72 = 37.3, stored as
    // -37.
    f.setSize(28);
    f.bold = true;
    EXPECT_EQ(FontToString(f), QStringLiteral("0\t-37\tArial\t0\t96\t28\tynnn"));

    FontText g;
    g.italic = g.underline = true;
    EXPECT_TRUE(FontToString(g).endsWith(QStringLiteral("\tnyyn")));
}

TEST(FontText, ReadsBack)
{
    struct {
        const char* text;
        FontText expected;
    } const cases[] = {
        { "255\t-16\tDejaVu Sans\t2\t96\t12\tnyyn", { 255, -16, QStringLiteral("DejaVu Sans"), 2, 96, 12, false, true, true, false } },
        { "0\t-37\tArial\t0\t96\t28\tynnn", { 0, -37, QStringLiteral("Arial"), 0, 96, 28, true, false, false, false } },
        // Missing style letters count as "n"; the size sets the height at the stored resolution.
        { "16711680\t-1\tTimes\t1\t72\t20\ty", { 16711680, -20, QStringLiteral("Times"), 1, 72, 20, true, false, false, false } },
    };
    for (const auto& c : cases) {
        FontText f;
        // Preset so that each case shows the reader clearing a style whose letter is n or missing.
        f.strikeOut = true;
        StringToFont(QString::fromUtf8(c.text), f);
        EXPECT_EQ(f, c.expected) << c.text;
        EXPECT_EQ(FontToString(f), FontToString(c.expected));
    }
}

TEST(FontText, StopsSilently)
{
    FontText before;
    before.bold = true;
    FontText f = before;
    StringToFont(QString(), f);
    EXPECT_EQ(f, before) << "an empty text changes nothing";

    StringToFont(QStringLiteral("255"), f);
    FontText red = before;
    red.color = 255;
    EXPECT_EQ(f, red) << "255 sets red and stops";

    f = before;
    // Bold was already true, so italic staying false is what shows that the letters yyyy were not
    // applied.
    StringToFont(QStringLiteral("0\t-20\tArial\tx\t96\t10\tyyyy"), f);
    EXPECT_EQ(f.height, -20);
    EXPECT_EQ(f.name, QStringLiteral("Arial"));
    EXPECT_EQ(f.size, before.size) << "the pitch field is not a number: reading stops there";
    EXPECT_TRUE(f.bold);
    EXPECT_FALSE(f.italic);
}
