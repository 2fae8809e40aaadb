// Text routines: tables of inputs and expected outputs.
#include "common/strings/StringUtils.h"

#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>

#include <functional>

using namespace vx;

namespace
{

// Runs the body under the given default locale and restores the previous one.
void withLocale(const QLocale& locale, const std::function<void()>& body)
{
    // A QLocale built without arguments takes the default in force at that moment, so this has to
    // come before setDefault.
    const QLocale before;
    QLocale::setDefault(locale);
    body();
    QLocale::setDefault(before);
}

} // namespace

TEST(Fields, GetField)
{
    struct Case {
        QString text;
        int n;
        QString expected;
    };
    // Fields are counted from 1, and 0 is read as the first field. A number beyond the last field
    // is not an error.
    const Case cases[] = {
        { "a;b;;d", 3, "" },
        { "a;b;;d", 4, "d" },
        { "a;b;;d", 5, "" },
        { "a;b;;d", 0, "a" },
        { "a;b;;d", 1, "a" },
        { "a;b;;d", 2, "b" },
        { "abc", 1, "abc" },
        { "abc", 2, "" },
        { "", 1, "" },
        { ";", 2, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetField(c.text, c.n, ';'), c.expected) << c.text.toStdString() << " " << c.n;
}

TEST(Tokens, CountAndPosition)
{
    struct CountCase {
        QString text, sep;
        int expected;
    };
    // Separators are counted at every position where they match, overlaps included: "aaa" holds
    // "aa" twice and so has 3 tokens. Two separators in a row enclose a token of their own, so
    // "a,,b" has 3 as well.
    const CountCase counts[]
        = { { "", ",", 0 }, { "a", ",", 1 }, { "a,,b", ",", 3 }, { "aaa", "aa", 3 }, { "a::b", "::", 2 } };
    for (const CountCase& c : counts)
        EXPECT_EQ(zvGetTokenCount(c.text, c.sep), c.expected) << c.text.toStdString();

    struct PosCase {
        QString text;
        int n;
        QString sep, expected;
    };
    // "<d>" is the default passed in, and it marks a token that is not there. An empty token at
    // the very start also gives the default, while an empty one between two separators is returned
    // as it is.
    const PosCase positions[] = {
        { "a,b,c", 2, ",", "b" },
        { "a,b,c", 4, ",", "<d>" },
        { ",a", 1, ",", "<d>" },
        { "abc", 1, ",", "abc" },
        { "abc", 2, ",", "<d>" },
        { "a,b,c", 3, ",", "c" },
        { "a::b::c", 2, "::", "b" },
        { "a,,c", 2, ",", "" },
        { "a,b,c", 1, ",", "a" },
    };
    for (const PosCase& c : positions)
        EXPECT_EQ(zvGetTokenAtPos(c.text, c.n, c.sep, "<d>"), c.expected) << c.text.toStdString() << " " << c.n;
}

TEST(Tokens, SequentialReader)
{
    int position = 1, index = 1;
    QStringList got;
    // The reader moves position past each token and sets it to 0 after the last one, which is what
    // ends the loop. Position and index start at 1 and are set back together before a new text.
    while (position != 0)
        got << zvGetTokenAtPosSeq("a\t\tc", position, index, "<d>", "\t");
    EXPECT_EQ(got, (QStringList { "a", "", "c" }));
    position = 1;
    index = 1;
    EXPECT_EQ(zvGetTokenAtPosSeq("whole", position, index, "<d>", "\t"), "whole");
    EXPECT_EQ(position, 0);
    position = 1;
    index = 1;
    // As with zvGetTokenAtPos, an empty first token gives the default; the call after it goes on
    // with "b".
    EXPECT_EQ(zvGetTokenAtPosSeq("\tb", position, index, "<d>", "\t"), "<d>");
    EXPECT_EQ(zvGetTokenAtPosSeq("\tb", position, index, "<d>", "\t"), "b");
    EXPECT_EQ(position, 0);
    // Position is still 0 from the call before, so this asks for a token after the end, which
    // throws.
    EXPECT_THROW(zvGetTokenAtPosSeq("x", position, index, "", "\t"), ConvertError);
}

TEST(Cleaning, TrimBracesAcceleratorsAndControls)
{
    EXPECT_EQ(TrimBlanks("\t a  "), "\t a");
    EXPECT_EQ(TrimBlanks("   "), "");
    // Tabs become blanks while line breaks stay, and the control character at the end leaves no
    // blank behind.
    EXPECT_EQ(ControlCharsToBlanks("a\tb\r\nc\x01"), "a b\r\nc");
    // Here line breaks are replaced too, one blank for each character, so CR LF turns into two.
    EXPECT_EQ(AllControlCharsToBlanks("a\tb\r\nc"), "a b  c");

    struct BraceCase {
        QString in, out;
    };
    // A comment in braces is overwritten with as many blanks as it had characters, so the text
    // keeps its length and its positions; tabs outside stay. An open brace without an end blanks
    // the rest. Braces do not nest: in "x{a{b}c}y" the first closing brace ends the comment, and
    // "c}y" remains.
    const BraceCase braces[] = {
        { "ab{cd}ef", "ab    ef" },
        { "ab{cd", "ab   " },
        { "plain", "plain" },
        { "{a b}\t{c",
            "   "
            "  \t  " },
        { "x{a{b}c}y", "x     c}y" },
    };
    // The loop variable is a copy because BlankOutBraces changes the string it is given.
    for (BraceCase c : braces) {
        BlankOutBraces(c.in);
        EXPECT_EQ(c.in, c.out);
    }

    // A single ampersand marks the accelerator letter and goes; a doubled one stands for a real
    // ampersand and leaves one.
    EXPECT_EQ(StripAccelerators("&File && &Edit"), "File & Edit");
    EXPECT_EQ(StripAccelerators(QString::fromUtf8("Cr\u00e8me br\u00fbl\u00e9e \u00ff")),
        QString::fromUtf8("Cr\u00e8me br\u00fbl\u00e9e \u00ff"))
        << "a \u00ff in a caption stays itself";
}

TEST(Replacing, AllAndWords)
{
    // Matches are taken from the left without overlap: the first two letters become "b" and the
    // third stays.
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    // The replacement contains the text searched for, so replaced text must not be searched again
    // or the call would never end.
    EXPECT_EQ(ReplaceAll("a.b.c", ".", ".."), "a..b..c");
    EXPECT_EQ(ReplaceAll("Aa", "a", "b"), "Ab");

    struct WordCase {
        QString text, word, repl;
        bool whole, caseSensitive;
        QString expected;
    };
    // A digit does not belong to a word, so "cat1" has the whole word "cat" in it and becomes
    // "X1", whereas "cats" is left alone. As in ReplaceAll, inserted text is not searched again:
    // "a" replaced by "aa" ends.
    const WordCase cases[] = {
        { "the cat sat", "cat", "dog", true, true, "the dog sat" },
        { "concatenate cats", "cat", "dog", true, true, "concatenate cats" },
        { "concatenate", "cat", "dog", false, true, "condogenate" },
        { "a b a", "a", "aa", true, true, "aa b aa" },
        { "The Cat", "cat", "dog", true, false, "The dog" },
        { "The Cat", "cat", "dog", true, true, "The Cat" },
        { "cat1 cat", "cat", "X", true, true, "X1 X" },
        { "\u00e9t\u00e9 cat", "cat", "X", true, true, "\u00e9t\u00e9 X" },
    };
    for (const WordCase& c : cases)
        EXPECT_EQ(ReplaceWords(c.text, c.word, c.repl, c.whole, c.caseSensitive), c.expected) << c.text.toStdString();
}

TEST(CaseFolding, FollowsTheWordCaseGiven)
{
    const WordCase folded = WordCase::Folded;
    // Folding goes to upper case. The sharp s is kept, since its capital form SS would make the
    // text one character longer.
    EXPECT_EQ(CaseFold(QString::fromUtf8("\u00e9t\u00e9 stra\u00dfe"), folded),
        QString::fromUtf8("\u00c9T\u00c9 STRA\u00dfE"));
    const WordCase sensitive = WordCase::Sensitive;
    EXPECT_EQ(CaseFold("abc", sensitive), "abc");
}

TEST(Numbers, EitherDecimalMark)
{
    withLocale(QLocale::c(), [] {
        EXPECT_DOUBLE_EQ(StrToFloatOtherSep("1,5", 0), 1.5);
        EXPECT_DOUBLE_EQ(StrToFloatOtherSep("1.5", 0), 1.5);
        // The two functions differ on text that is no number: this one returns the default passed
        // in, while StrToFloatAnySep throws.
        EXPECT_DOUBLE_EQ(StrToFloatOtherSep("abc", 7), 7);
        EXPECT_DOUBLE_EQ(StrToFloatAnySep("2,25"), 2.25);
        EXPECT_THROW(StrToFloatAnySep("x1"), ConvertError);
    });
    withLocale(QLocale(QLocale::German, QLocale::Germany), [] {
        // In German the comma is the decimal mark and the point groups thousands, yet a point is
        // still read as a decimal mark here: 1.5, not 15.
        EXPECT_DOUBLE_EQ(StrToFloatOtherSep("1.5", 0), 1.5);
        EXPECT_DOUBLE_EQ(StrToFloatAnySep("2.25"), 2.25);
        EXPECT_DOUBLE_EQ(StrToFloatAnySep("2,25"), 2.25);
    });
}

TEST(Xml, Unescape)
{
    struct Case {
        QString in, out;
    };
    // References are resolved in a single pass, so "&amp;amp;" gives "&amp;" and not "&". 1F600
    // does not fit in 16 bits and needs two QChars. 1114112 is hex 110000, one past the last
    // Unicode code point, and becomes a question mark.
    const Case cases[] = {
        { "caf&#233;", QString::fromUtf8("caf\u00e9") },
        { "caf&#xE9;", QString::fromUtf8("caf\u00e9") },
        { "&#8364; 5", QString::fromUtf8("\u20ac 5") }, // kept, not "?"
        { "&#x1F600;", QString::fromUtf8("\U0001F600") },
        { "&lt;b&gt; &amp;amp; &quot;q&quot; &apos;", "<b> &amp; \"q\" '" },
        { "a<br/>b", "a\r\nb" },
        { "&#65;&#66;", "AB" },
        { "open &#65", "open &#65" }, // no ";": left alone, and the call ends
        { "&#65; then &#66", "A then &#66" },
        { "&#1114112;", "?" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(XmlUnescape(c.in), c.out) << c.in.toStdString();
    // This reference has its semicolon but no digits, and it throws; one that merely lacks the
    // semicolon is left as text.
    EXPECT_THROW(XmlUnescape("&#zz;"), ConvertError);

    QElapsedTimer t;
    t.start();
    // No semicolon follows anywhere. Searching the rest of the text anew for each of the 100000
    // openings would take some ten billion steps, so the time limit catches a scan that grows with
    // the square of the length.
    XmlUnescape(QString("&#").repeated(100000));
    EXPECT_LT(t.elapsed(), 2000) << "many unterminated references end quickly";
}

TEST(Names, VariableNamesAndIds)
{
    struct Case {
        QString in, out;
        bool ok;
    };
    // Names are cut to ten characters, and characters that are not allowed become underscores,
    // which are dropped at the ends. A name that starts with a digit is refused, but the text has
    // been cleaned by then: the string changes even when the result is false.
    const Case cases[] = {
        { "1ST NAME!", "1ST_NAME", false },
        { "_ABC", "ABC", true },
        { "_", "", false },
        { "ABCDEFGHIJKLM", "ABCDEFGHIJ", true },
        { "AGE (YEARS)", "AGE__YEARS", true },
        { "abc", "c", false },
        { "", "", false },
    };
    for (Case c : cases) {
        // Kept for the failure messages, because MakeVariableName overwrites its argument.
        const QString in = c.in;
        EXPECT_EQ(MakeVariableName(c.in), c.ok) << in.toStdString();
        EXPECT_EQ(c.in, c.out) << in.toStdString();
    }
    const QRegularExpression idPattern("^[0-9A-Za-z]+$");
    EXPECT_EQ(MakeRandomId().size(), 12);
    EXPECT_EQ(MakeShortRandomId().size(), 8);
    EXPECT_TRUE(idPattern.match(MakeShortRandomId()).hasMatch());
    EXPECT_NE(MakeRandomId(), MakeRandomId());
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                    .match(zvCreateUniqueId("-", false))
                    .hasMatch());
    // True asks for the short form, a single group of four hex digits.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{4}$").match(zvCreateUniqueId("-", true)).hasMatch());
    EXPECT_EQ(zvCreateUniqueId("", false).size(), 32);
}

TEST(RichText, RemoveGroups)
{
    struct Case {
        QString in, out;
    };
    // A removed group ends at its own closing brace: inner groups are counted, and escaped braces
    // neither open nor close one. Variants such as \headerl go as well. Without a closing brace
    // there is no telling where the group ends, so the text is left whole.
    const Case cases[] = {
        { "a{\\footnote x{\\i y}z}b", "ab" },
        { "a\\{\\footnote x}b", "a\\{\\footnote x}b" },
        { "{\\header h}{\\headerl l}{\\footer f}{\\field {\\*\\fldinst x}}body", "body" },
        { "keep {\\b bold}", "keep {\\b bold}" },
        { "{\\footnote open", "{\\footnote open" },
        { "x{\\footnote a\\}b}y", "xy" },
    };
    for (Case c : cases) {
        RemoveRtfHeadersAndFootnotes(c.in);
        EXPECT_EQ(c.in, c.out);
    }
}

TEST(Encodings, UnicodeStringListsAndCodePages)
{
    QTemporaryDir dir;
    const QString bomFile = dir.filePath("bom.txt");
    {
        // The block around the file closes it at the end, so the bytes are on disk before
        // LoadUnicodeStrings opens it by name.
        QFile f(bomFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xEF\xBB\xBF"
                "caf\xC3\xA9\r\nzwei\r\n");
    }
    QStringList list { "old" };
    LoadUnicodeStrings(list, bomFile);
    // The mark is not part of the first entry, the old entry is gone, and the line break at the
    // end adds no empty line.
    EXPECT_EQ(list, (QStringList { QString::fromUtf8("caf\u00e9"), "zwei" }));

    const QString mixed = dir.filePath("mixed.txt");
    {
        QFile f(mixed);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The encoding is decided line by line: the first line is valid UTF-8, the second has a
        // lone E9 byte that is not, and both have to give the same word. The line ends are mixed
        // as well.
        f.write("caf\xC3\xA9\ncaf\xE9\rlast");
    }
    LoadUnicodeStrings(list, mixed);
    EXPECT_EQ(list, (QStringList { QString::fromUtf8("caf\u00e9"), QString::fromUtf8("caf\u00e9"), "last" }));

    const QString badBom = dir.filePath("badbom.txt");
    {
        QFile f(badBom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xEF\xBB\xBF"
                "ok\ncaf\xE9\n");
    }
    LoadUnicodeStrings(list, badBom);
    EXPECT_EQ(list, (QStringList { "ok", QString::fromUtf8("caf\u00e9") })) << "a wrong mark loses no lines";

    // Unlike ReadFileSection, this does not take a missing file for an empty one.
    EXPECT_THROW(LoadUnicodeStrings(list, dir.filePath("none.txt")), FileError);

    // A list saved as UTF-16 (an exclusion list from a Windows editor) reads as its words, both byte
    // orders; taken as 8-bit text its entries were letters between zero bytes.
    const QString words = QString::fromUtf8("the\r\ncaf\u00e9\r\n\u0436\r\n");
    for (const bool little : { true, false }) {
        QByteArray bytes = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (const QChar c : words) {
            // Splits each 16-bit unit into its two bytes. The words hold no character that needs a
            // pair of units, but pairs would come out right as well.
            const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
            bytes.append(little ? lo : hi).append(little ? hi : lo);
        }
        const QString utf16 = dir.filePath(little ? "le.exc" : "be.exc");
        ASSERT_TRUE(vxtest::writeFile(utf16, bytes));
        LoadUnicodeStrings(list, utf16);
        EXPECT_EQ(list, (QStringList { "the", QString::fromUtf8("caf\u00e9"), QString::fromUtf8("\u0436") })) << little;
    }

    const QString out = dir.filePath("out.txt");
    // "UTF8" puts the mark in front and ends every line with CR LF, the last one included.
    SaveUnicodeStrings({ QString::fromUtf8("\u20ac"), "b" }, out, "UTF8");
    EXPECT_EQ(vxtest::readFile(out), QByteArray("\xEF\xBB\xBF\xE2\x82\xAC\r\nb\r\n"));
    // Despite its name, "ANSI" also writes UTF-8; what differs is that the mark is left out.
    SaveUnicodeStrings({ QString::fromUtf8("\u20ac") }, out, "ANSI");
    EXPECT_EQ(vxtest::readFile(out), QByteArray("\xE2\x82\xAC\r\n")) << "characters are kept, not turned into '?'";
    EXPECT_THROW(SaveUnicodeStrings({ "x" }, dir.filePath("no/such/folder.txt"), "UTF8"), FileError);

    EXPECT_EQ(Utf8ToAnsiOrRaw("caf\xC3\xA9"), QString::fromUtf8("caf\u00e9"));
    // A lone E9 byte is not valid UTF-8, so the bytes are taken one by one as characters, and the
    // result is the same as for the valid form above.
    EXPECT_EQ(Utf8ToAnsiOrRaw("caf\xE9"), QString::fromUtf8("caf\u00e9"));
    EXPECT_EQ(Utf8ToAnsiOrRaw(""), "");
}

// Numbers for machines are written and read the same way whatever the locale: the user's (Qt's
// default) and the C library's (which printf and strtod follow) both set to a comma locale here.
TEST(StringUtils, MachineNumbersIgnoreTheLocale)
{
    // Numbers are written with at most 15 significant digits and without trailing zeros: the last
    // one is rounded to 1.23456789012346e+17. Exponents have at least two digits, as in 1e-05.
    const struct {
        double value;
        const char* text;
    } written[] = {
        { 2.5, "2.5" },
        { -1.66e308, "-1.66e+308" },
        { 1e-5, "1e-05" },
        { 0.1, "0.1" },
        { 1234567.0, "1234567" },
        { 123456789012345678.0, "1.23456789012346e+17" },
    };
    // Blanks around a number and a plus sign are accepted. A comma is refused even under the comma
    // locale, and so is text after the number, instead of reading the part in front of it.
    const struct {
        const char* text;
        bool ok;
        double value;
    } read[] = {
        { "2.5", true, 2.5 },
        { " -0.25 ", true, -0.25 },
        { "+3", true, 3 },
        { "1e3", true, 1000 },
        { "1,5", false, 0 },
        { "", false, 0 },
        { "abc", false, 0 },
        { "2.5x", false, 0 },
    };
    // Copied into a string because the pointer setlocale returns may be overwritten by the next
    // call to it.
    const std::string before = setlocale(LC_ALL, nullptr);
    for (const char* cLocale : { "C", "de_DE.UTF-8" }) {
        // Null means that the locale is not installed and the old one stays in force. Qt is then
        // left on the C locale too, so the pass still runs but tests nothing new.
        const bool have = setlocale(LC_ALL, cLocale) != nullptr;
        withLocale(
            have && std::string(cLocale) != "C" ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c(), [&] {
                for (const auto& w : written)
                    EXPECT_EQ(FormatMachineNumber(w.value), w.text) << cLocale;
                EXPECT_EQ(FormatMachineNumber(-1.66e308, 15, true), "-1.66E+308");
                for (const auto& r : read) {
                    double v = 0;
                    EXPECT_EQ(ParseMachineNumber(QString::fromLatin1(r.text), &v), r.ok) << cLocale << " " << r.text;
                    // The value is compared only after a successful read, so the test does not fix
                    // what v holds after a refusal.
                    if (r.ok)
                        EXPECT_EQ(v, r.value) << r.text;
                }
            });
    }
    // The C locale belongs to the whole process, so tests that run later would otherwise inherit
    // the German one.
    setlocale(LC_ALL, before.c_str());
}
