// The codebook in [CODES] of the project options file: reading the tree (depth rules, repeated names,
// descriptions), writing category paths and codes where the sibling program expects them, the checks
// of "Code definition", and a file that reads back into the same tree.
#include "kwic/Codebook.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Stands for a line break inside a description, since a real newline would end the entry's line in
// the file.
const QChar kBreak(0x2020); // Windows-1252 0x86

// Flattens the tree into one string, so a single comparison checks order, level, kind and path. An
// entry gets one space per level, then "*" if it is a code: "deep" at level 1 under Top gives "
// *Top\deep".
QString dump(const Codebook& b)
{
    QStringList out;
    for (int i = 0; i < b.count(); ++i)
        out << QString(b.at(i).level, u' ') + (b.at(i).isCode ? QStringLiteral("*") : QString()) + b.path(i);
    return out.join(u'|');
}

// Opened without the Text flag, so "\r\n" reaches the comparisons untranslated.
QString readAll(const QString& file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// Replaces whatever the file held, since WriteOnly truncates. It returns void because ASSERT_TRUE
// needs that; a failed assertion leaves this helper but not the calling test.
void writeAll(const QString& file, const QString& text)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

} // namespace

TEST(CodebookTest, ReadsTheTreeByItsDepthRules)
{
    Codebook b;
    // Leading TABs give a category's depth, leading backslashes a code's. Too many backslashes are
    // tolerated: "deep" has two, but with Top alone above it lands at level 1. Too few climb:
    // "toancestor" has one and goes to Top although Sub is current. After the second Sub line,
    // "again" belongs to Top\Sub, yet is listed after Other because entries keep their reading
    // order.
    b.load({
        QStringLiteral("Top\t0"),
        QStringLiteral("\\\\deep\tunder top directly\t1-1\t\t255\tF\t\t"),
        QStringLiteral("\tSub\t0"),
        QStringLiteral("\\\\insub\t\t1-1\t\t65280\tT\t\t"),
        QStringLiteral("\\toancestor\t\t1-1\t\tnot a number\tF\t\t"),
        QStringLiteral(""),
        QStringLiteral("\\\\deep\trepeated name ignored\t\t\t1\tF\t\t"),
        QStringLiteral("\\sub\tcode named like a category\t\t\t1\tF\t\t"),
        QStringLiteral("Other\t0"),
        QStringLiteral("\tSub\t0"), // an existing entry's name: it becomes the current category
        QStringLiteral("\\\\again\tline one") + kBreak + QStringLiteral("line two\t\t\t\tF\t\t"),
        // A category line named like a code does not make the code a category.
        QStringLiteral("insub\t0"),
        QStringLiteral("\\\\\\late\t\t\t\t1\tF\t\t"),
    });
    // Codes sit one level below their category.
    EXPECT_EQ(dump(b),
        QStringLiteral("Top| *Top\\deep| Top\\Sub|  *Top\\Sub\\insub| *Top\\toancestor|Other|"
                       "  *Top\\Sub\\again|  *Top\\Sub\\late"));
    // The lookup ignores case. A missing name gives -1, which must not reach at().
    const int insub = b.find(QStringLiteral("INSUB"));
    ASSERT_GE(insub, 0);
    EXPECT_TRUE(b.at(insub).checked);
    EXPECT_EQ(b.at(insub).colour, 65280);
    // A colour field that is not a number falls back to 255.
    EXPECT_EQ(b.at(b.find(QStringLiteral("toancestor"))).colour, 255);
    // The first "deep" wins; the repeated line doesn't overwrite its description.
    EXPECT_EQ(b.at(b.find(QStringLiteral("deep"))).description, QStringLiteral("under top directly"));
    EXPECT_EQ(b.at(b.find(QStringLiteral("again"))).description, QStringLiteral("line one\nline two"));
}

TEST(CodebookTest, DescriptionsAndStamps)
{
    // "\r\n" becomes one break, not two, and the trailing newline is dropped.
    EXPECT_EQ(EncodeCodeDescription(QStringLiteral("first\r\nsecond\n")), QStringLiteral("first") + kBreak + "second");
    // Both U+2020 and the bare character 0x86 are read as line breaks.
    EXPECT_EQ(DecodeCodeDescription(QStringLiteral("a") + kBreak + "b" + QChar(0x86) + "c"), QStringLiteral("a\nb\nc"));
    // Day number, then hour, minute and second without padding: 9, 5, 3 gives "953".
    EXPECT_EQ(CodeCreationStamp(QDateTime(QDate(2026, 12, 13), QTime(9, 5, 3))), QStringLiteral("46369-953"));
    EXPECT_EQ(DayNumber(QDate(1899, 12, 31)), 1);
    // Blanks around names and leading, doubled or trailing backslashes disappear.
    EXPECT_EQ(NormalizeCategoryPath(QStringLiteral("\\A \\ B\\\\C\\")), QStringLiteral("A\\B\\C"));
}

// GoogleTest builds a new fixture for each test, so no test sees another's project file.
class CodebookFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString file() const { return dir.filePath(QStringLiteral("proj.wpj")); }
    // Colour and creation time are fixed so that the written lines can be compared literally,
    // stamp 46369-953 included.
    NewCode code(const QString& name, const QString& path, const QString& description = QString())
    {
        NewCode c;
        c.name = name;
        c.categoryPath = path;
        c.description = description;
        c.colour = 255;
        c.created = QDateTime(QDate(2026, 12, 13), QTime(9, 5, 3));
        return c;
    }
};

TEST_F(CodebookFileTest, WritesPathsAndCodesWhereTheSiblingReadsThem)
{
    writeAll(file(), QStringLiteral("[MRW]\r\nUser=Ann\r\n[OTHER]\r\nKey=1\r\n"));
    Codebook b;
    b.loadFile(file());
    EXPECT_EQ(b.coder(), QStringLiteral("Ann"));

    // No [CODES]: the section is appended at the end of the file.
    AddCodeResult r
        = AddCode(file(), b, code(QStringLiteral("one"), QStringLiteral("A\\B"), QStringLiteral("two\r\nlines\r\n")));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // A already has the subcategory B by now, so this code must go between A's line and B's, not
    // at the end.
    r = AddCode(file(), b, code(QStringLiteral("two"), QStringLiteral("A")));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // A and B exist: only C is written, with two TABs, after B's codes.
    r = AddCode(file(), b, code(QStringLiteral("three"), QStringLiteral(" A \\ B\\C\\")));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    r = AddCode(file(), b, code(QStringLiteral("four"), QStringLiteral("Z")));
    ASSERT_TRUE(r.ok) << r.message.toStdString();

    // A code has one backslash more than its category has TABs: C has two TABs, "three" has three
    // backslashes. A blank line separates the new section from the one before.
    const QString expected = QStringLiteral("[MRW]\r\nUser=Ann\r\n[OTHER]\r\nKey=1\r\n\r\n[CODES]\r\n"
                                            "A\t0\r\n"
                                            "\\two\t\t46369-953\t\t255\tF\t\t\r\n"
                                            "\tB\t0\r\n"
                                            "\\\\one\ttwo")
        + kBreak
        + QStringLiteral("lines\t46369-953\t\t255\tF\t\t\r\n"
                         "\t\tC\t0\r\n"
                         "\\\\\\three\t\t46369-953\t\t255\tF\t\t\r\n"
                         "Z\t0\r\n"
                         "\\four\t\t46369-953\t\t255\tF\t\t\r\n"
                         "\r\n");
    EXPECT_EQ(readAll(file()), expected);

    // AddCode also updates the tree in memory, in file order, so a fresh load must give the same
    // dump.
    EXPECT_EQ(dump(b), QStringLiteral("A| *A\\two| A\\B|  *A\\B\\one|  A\\B\\C|   *A\\B\\C\\three|Z| *Z\\four"));
    Codebook again;
    again.loadFile(file());
    EXPECT_EQ(dump(again), dump(b));
    EXPECT_EQ(again.at(again.find(QStringLiteral("one"))).description, QStringLiteral("two\nlines"));
}

TEST_F(CodebookFileTest, RefusesWhatCodeDefinitionRefuses)
{
    writeAll(file(), QStringLiteral("[CODES]\r\nA\t0\r\n\\taken\t\t\t\t255\tF\t\t\r\n"));
    Codebook b;
    b.loadFile(file());
    const QString before = readAll(file());
    struct Case {
        const char* name;
        const char* path;
        const char* message;
    } cases[] = {
        { "  ", "A", "Code name required" },
        { "x", " \\ ", "Category name required" },
        { "TAKEN", "A", "Code name TAKEN already exists!" },
        { "x", "A\\Taken\\New", "Code name TAKEN already exists!" },
        { "x", "A\\X", "Cannot create a code" },
        { "a:b", "A", "A code name cannot hold %, &, :, ;, | or \u00A6" },
        { "x", "1\\2\\3\\4\\5\\6\\7\\8\\9\\10\\11", "A category path has at most 10 levels" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const AddCodeResult r = AddCode(file(), b, code(QString::fromUtf8(c.name), QString::fromUtf8(c.path)));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
    }
    // Compared after all the refusals: none may have written even part of a new category path.
    EXPECT_EQ(readAll(file()), before);
}

TEST_F(CodebookFileTest, ACodeWhoseCategoryLineIsMissingIsNotAdded)
{
    // The tree knows "A" (it was read before another program removed it from the file).
    writeAll(file(), QStringLiteral("[CODES]\r\nA\t0\r\n"));
    Codebook b;
    b.loadFile(file());
    writeAll(file(), QStringLiteral("[CODES]\r\nB\t0\r\n"));
    // The tree alone would accept this, so the refusal has to come from looking for A's line in
    // the file as it is now.
    const AddCodeResult r = AddCode(file(), b, code(QStringLiteral("x"), QStringLiteral("A")));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("not found"))) << r.message.toStdString();
    // A failed add leaves the tree unchanged too, so memory doesn't gain a code the file lacks.
    EXPECT_EQ(b.find(QStringLiteral("x")), -1);
    EXPECT_EQ(readAll(file()), QStringLiteral("[CODES]\r\nB\t0\r\n"));
}
