// The ".STR" and ".VLB" side files: their byte layout, the long-description coding, the rules of
// loading (names, links, counts) and the columns the program only carries through.
#include "data/project/DataModule.h"
#include "data/variables/VariableInfo.h"
#include "engine/run/ProgramSession.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

} // namespace

// Line breaks and tabs separate the records and columns of the structure file, so inside a
// description they are replaced by other characters. Encoding and decoding are checked separately,
// because a text with lone line ends does not come back as it was.
TEST(VariableFiles, LongDescriptionCoding)
{
    // U+2020 is the character that byte 0x86 stands for in Windows-1252.
    const QChar marker(0x2020);
    const QChar tab(0x1A);
    struct Case {
        QString plain;
        QString encoded;
        QString decoded; // what decoding the encoded text gives
    } cases[] = {
        { QStringLiteral("one line"), QStringLiteral("one line"), QStringLiteral("one line") },
        { QStringLiteral("a\r\nb"), QStringLiteral("a") + marker + QStringLiteral("b"), QStringLiteral("a\r\nb") },
        { QStringLiteral("a\tb"), QStringLiteral("a") + tab + QStringLiteral("b"), QStringLiteral("a\tb") },
        // Lone line ends come back as CR LF.
        { QStringLiteral("a\nb\rc"), QStringLiteral("a") + marker + QStringLiteral("b") + marker + QStringLiteral("c"),
            QStringLiteral("a\r\nb\r\nc") },
        { QStringLiteral("x\r\n\ty"), QStringLiteral("x") + marker + tab + QStringLiteral("y"),
            QStringLiteral("x\r\n\ty") },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeStrText(c.plain), c.encoded) << c.plain.toStdString();
        EXPECT_EQ(DecodeStrText(c.encoded), c.decoded) << c.plain.toStdString();
    }
    // U+0086 is accepted as a line break too; it is what the same byte gives when it is read as
    // Latin-1.
    EXPECT_EQ(DecodeStrText(QStringLiteral("a") + QChar(0x86) + QStringLiteral("b")), QStringLiteral("a\r\nb"));
}

// Nearly every column gets its own value, so two columns written or read in the wrong order would
// show up in the bytes.
TEST(VariableFiles, StructureLineBytesAndRoundTrip)
{
    VariableInfo v;
    v.name = QStringLiteral("AGE");
    v.flagA = 3;
    v.readOnly = 1;
    v.width = 12;
    v.decimals = 2;
    v.missing1 = QStringLiteral("99");
    v.flagB = 5;
    v.missing2 = QStringLiteral("-1");
    v.flagC = 0;
    v.missing3 = QStringLiteral("x y");
    v.linkTo = 4;
    v.reservedNumber = -17;
    v.reservedText = QStringLiteral("carried");
    v.shortDescription = QString::fromUtf8("Âge");
    v.formula = QStringLiteral("YEAR-BORN");
    // "Ɔ" is C6 86 in UTF-8: its 0x86 is part of a character, not a line-break marker.
    v.longDescription = QString::fromUtf8("two\r\nlines\twith Ɔ");
    const QByteArray bytes = FormatStrFile({ v });
    // The file mixes UTF-8 text with a bare 0x86 as the line-break marker. That byte can only
    // continue a character in UTF-8 and never start one, so after the plain letter o it is a
    // marker, while after C6 it belongs to the character.
    EXPECT_EQ(bytes,
        QByteArray(
            "AGE\t3\t1\t12\t2\t99\t5\t-1\t0\tx y\t4\t-17\tcarried\t\xC3\x82ge\tYEAR-BORN\t\t\ttwo\x86lines\x1Awith "
            "\xC6\x86\r\n"));
    const QStringList lines = ParseStrFile(bytes);
    // The description contains a line break, but it must still be one line in the file.
    ASSERT_EQ(lines.size(), 1);
    VariableInfo back;
    back.name = QStringLiteral("AGE");
    ApplyStrLine(lines.first(), back);
    // Comparing the bytes written again covers all columns at once, including the reserved ones
    // that are only carried along.
    EXPECT_EQ(FormatStrFile({ back }), bytes) << "every column survives a load and a save";
    EXPECT_EQ(back.longDescription, v.longDescription);

    // A line of the description that begins with a byte-order mark keeps it through a save and a load.
    v.longDescription = QString::fromUtf8("tab\r\n\xEF\xBB\xBF$0F");
    // The mark stands directly behind the line-break marker. A decoder that takes each piece on
    // its own would see it at the start of a text, where Qt drops it.
    const QStringList withMark = ParseStrFile(FormatStrFile({ v }));
    ASSERT_EQ(withMark.size(), 1);
    VariableInfo marked;
    ApplyStrLine(withMark.first(), marked);
    EXPECT_EQ(marked.longDescription, v.longDescription);

    // Older files are Windows-1252 throughout.
    const QStringList old
        = ParseStrFile(QByteArray("B\t0\t0\t0\t0\t\t1\t\t1\t\t-1\t0\t\t\xE9t\xE9\t\t\t\tl1\x86l2\r\n"));
    // Here 0xE9 is followed by a plain letter, which is not valid UTF-8, so the line has to be
    // read as Windows-1252, where the byte is é. The break marker works the same in both kinds of
    // file.
    VariableInfo b;
    ApplyStrLine(old.first(), b);
    EXPECT_EQ(b.shortDescription, QString::fromUtf8("été"));
    EXPECT_EQ(b.longDescription, QStringLiteral("l1\r\nl2"));
}

// A number column with other text throws instead of being read as 0.
TEST(VariableFiles, BadIntegerColumnStopsTheLoad)
{
    VariableInfo v;
    v.name = QStringLiteral("X");
    EXPECT_THROW(ApplyStrLine(QStringLiteral("X\t0\tyes"), v), VariableFileError);
    // A leading $ marks a hexadecimal number: $1F is 1 * 16 + 15 = 31.
    VariableInfo hex;
    ApplyStrLine(QStringLiteral("X\t$1F"), hex);
    EXPECT_EQ(hex.flagA, 31);
    // Empty number columns do not throw, the line may end before its last columns, and the leading
    // = of the formula is dropped.
    VariableInfo formula;
    ApplyStrLine(QStringLiteral("X\t\t\t\t\t\t\t\t\t\t\t\t\t=A+B"), formula);
    EXPECT_EQ(formula.formula, QStringLiteral("A+B"));
}

// Each block starts with a name and a count, followed by that many label lines. C has a link and
// therefore takes no labels, but its line is still passed over so that the block of B is found.
TEST(VariableFiles, ValueLabelRules)
{
    QList<VariableInfo> list(4);
    list[0].name = QStringLiteral("A");
    list[1].name = QStringLiteral("B");
    list[2].name = QStringLiteral("C");
    list[2].linkTo = 0;
    list[3].name = QStringLiteral("D");
    const QStringList lines = {
        QStringLiteral("a\t1"), QStringLiteral("1 = 'lower-case name is another variable'"), // names are case-sensitive
        QStringLiteral("A\t2"), QStringLiteral("1 = 'One'"), QStringLiteral("2 = '*Hidden'"), QStringLiteral("C\t1"),
        QStringLiteral("1 = 'linked variables take none'"), QStringLiteral("B\t5"), QStringLiteral("1 = 'only'"),
        QStringLiteral("2 = 'two follow'"),
        QStringLiteral("D\t1"), // the last line is not scanned
    };
    ApplyValueLabelLines(lines, list);
    EXPECT_EQ(list[0].valueLabels, QStringList({ QStringLiteral("1 = 'One'"), QStringLiteral("2 = '*Hidden'") }));
    // B announces five labels and only three lines are left, so it takes all three, the header of
    // D among them, and D gets nothing.
    EXPECT_EQ(list[1].valueLabels,
        QStringList({ QStringLiteral("1 = 'only'"), QStringLiteral("2 = 'two follow'"), QStringLiteral("D\t1") }));
    EXPECT_TRUE(list[2].valueLabels.isEmpty());
    EXPECT_TRUE(list[3].valueLabels.isEmpty());

    // A label stored with a tab and spaces is written in the usual form with trimmed text.
    // Variables without labels get no block, and the list ends with an empty line.
    list[1].valueLabels = { QStringLiteral("7\t  Seven  ") };
    EXPECT_EQ(FormatValueLabelLines(list),
        QStringList({ QStringLiteral("A\t2"), QStringLiteral("1 = 'One'"), QStringLiteral("2 = '*Hidden'"),
            QStringLiteral("B\t1"), QStringLiteral("7 = 'Seven'"), QString() }));
}

// Loads a small pair of side files, then a damaged one, then ones that cannot be opened, and last
// a table that has none.
TEST(VariableFiles, LoadMatchesStructureLinesWithoutRegardToCase)
{
    vx::ProgramSession session;
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("proj.dbf"));
    // The structure file differs from the table in the case of its name, and its line says income
    // while the column is INCOME; both must still be matched.
    vxtest::writeFile(dir.filePath(QStringLiteral("PROJ.str")),
        "income\t0\t0\t0\t1\t-9\t1\t\t1\t\t-1\t0\t\tYearly income\t\t\t\t\r\n");
    vxtest::writeFile(dir.filePath(QStringLiteral("proj.VLB")), "INCOME\t1\r\n-9 = 'Refused'\r\n\r\n");
    session.data().setDataMode(DataMode::Table);
    LoadVariableInfo(session.data(), data, { QStringLiteral("ID"), QStringLiteral("INCOME") });
    // The list follows the column names passed in, in their order, and not the lines of the file,
    // which has none for ID.
    ASSERT_EQ(session.data().variables().VariableList.size(), 2);
    EXPECT_EQ(session.data().variables().VariableList[0].shortDescription, QString());
    // ID has no line and keeps the defaults, 1 for this flag and -1 for no link.
    EXPECT_EQ(session.data().variables().VariableList[0].flagB, 1);
    EXPECT_EQ(session.data().variables().VariableList[0].linkTo, -1);
    EXPECT_EQ(session.data().variables().VariableList[1].shortDescription, QStringLiteral("Yearly income"));
    EXPECT_EQ(session.data().variables().VariableList[1].decimals, 1);
    EXPECT_EQ(session.data().variables().VariableList[1].valueLabels, QStringList(QStringLiteral("-9 = 'Refused'")));
    EXPECT_EQ(FindVariableIndex(session.data().variables(), QStringLiteral("INCOME")), 1);
    // Lookups after the load do respect case, unlike the matching of structure lines during it.
    EXPECT_EQ(FindVariableIndex(session.data().variables(), QStringLiteral("income")), -1);
    // The pointer leads to the element in the list and not to a copy, so a change made through it
    // changes the list.
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("ID")),
        &session.data().variables().VariableList[0]);

    // A damaged file stops the load with the list empty.
    vxtest::writeFile(dir.filePath(QStringLiteral("PROJ.str")), "INCOME\tabc\r\n");
    EXPECT_THROW(LoadVariableInfo(session.data(), data, { QStringLiteral("INCOME") }), VariableFileError);
    // The two variables of the earlier load must be gone as well, so that a failed load does not
    // leave old entries behind.
    EXPECT_TRUE(session.data().variables().VariableList.isEmpty());
    // A side file that is there but cannot be read stops the load too (a folder stands in its place):
    // taken for empty, it would be overwritten by the next save.
    for (const char* side : { "unreadable.STR", "unreadable.VLB" }) {
        QTemporaryDir sides;
        // A folder cannot be opened as a file whatever rights the account running the test has, so
        // this does not depend on file permissions.
        ASSERT_TRUE(QDir(sides.path()).mkdir(QString::fromLatin1(side)));
        EXPECT_THROW(
            LoadVariableInfo(session.data(), sides.filePath(QStringLiteral("unreadable.dbf")), { QStringLiteral("X") }),
            VariableFileError)
            << side;
    }
    // Missing side files leave the defaults.
    LoadVariableInfo(session.data(), dir.filePath(QStringLiteral("other.dbf")), { QStringLiteral("X") });
    // One entry per column name is created even without any side file.
    ASSERT_EQ(session.data().variables().VariableList.size(), 1);
    EXPECT_EQ(session.data().variables().VariableList[0].flagC, 1);
    session.data().variables().VariableList.clear();
}
