// The fast RTF to plain text converter: rules, Unicode and code pages, and LibreOffice's own text export.
#include "common/richtext/RtfToText.h"
#include "TestSupport.h"
#include "common/TextCodec.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Gives an empty array when the fixture can't be opened, so a caller has to check for that before
// comparing anything.
QByteArray readFixture(const QString& name)
{
    QFile f(vxtest::fixture("common/richtext/" + name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

// Each case is converted three ways: whole, handed out in pieces of several sizes, and read
// through a small window from a byte source. All three must give the same text, so a rule that
// depends on seeing a complete token at once fails in the later loops even when the first check
// passes.
TEST(RtfToText, ConversionRules)
{
    struct Case {
        const char* name;
        // Held as a QByteArray because the input may contain NUL bytes. A literal converts only up
        // to its first NUL, so the plain text case passes its length: 5 letters, the NUL and 4
        // letters make 10.
        QByteArray rtf;
        // The blank at the end of expectations such as "hyphen " comes from a closing brace. The
        // unterminated document has no such brace and gives "ab" with no blank.
        QString text;
    } cases[] = {
        { "font table skipped, paragraph mark, final brace",
            R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\pard Hello\par World})", "Hello\r\nWorld " },
        { "hexadecimal escape in the Western page", R"({\rtf1\ansi\pard caf\'e9})", QString::fromUtf8("café ") },
        { "tab and cell ends", R"({\rtf1\pard a\tab b\cell c\cell})", "a\tb c " },
        { "not RTF", "plain text, no braces", "plain text, no braces" },
        { "too short", R"({\b})", R"({\b})" },
        { "not RTF, Windows-1252 bytes", "caf\xE9", QString::fromUtf8("café") },
        { "picture with \\bin data holding braces",
            QByteArray(R"({\rtf1\pard A{\pict\wmetafile8\picw10\pich10\bin6 )") + "}}{{\\}" + R"(}B\par})", "AB\r\n " },
        { "hex picture inside shppict and nonshppict",
            R"({\rtf1\pard A{\*\shppict{\pict\pngblip 89504e47}}{\nonshppict{\pict\wmetafile8 0100}}B})", "AB " },
        { "footnote with nested group", R"({\rtf1\pard x{\footnote {\b note} more}y})", "xy " },
        { "footnote keyword after escaped brace stays text", R"({\rtf1\pard a\{\footnote b\})", "a{b}" },
        { "header and footer removed, a field shows its result",
            R"({\rtf1{\header H}{\footerr F}\pard a {\field{\*\fldinst PAGE}{\fldrslt 3}} b})", "a 3  b " },
        { "a hyperlink keeps its words, not its address",
            R"({\rtf1\pard see {\field{\*\fldinst{HYPERLINK "https://example.org/"}}{\fldrslt{\ul the project page}}}.})",
            "see the project page . " },
        { "a field instruction without a star is dropped too",
            R"({\rtf1\pard a {\field{\fldinst DATE}{\fldrslt today}} b})", "a today  b " },
        { "an escaped NUL is dropped, not ending the text", R"({\rtf1\pard one\'00 two})", "one two " },
        { "NUL bytes of plain text are dropped", QByteArray("plain\0text", 10), "plaintext" },
        { "hidden text", R"({\rtf1\pard a{\v hidden}b\v c\v0 d})", "abd " },
        { "list numbers", R"({\rtf1\pard{\listtext 1.\tab}Item\par})", "Item\r\n " },
        { "ignorable destination with nested groups", R"({\rtf1\pard a {\*\annotation {\b x} y} b})", "a  b " },
        { "info and stylesheet", R"({\rtf1{\info{\title T}}{\stylesheet{\s0 Normal;}}\pard Body})", "Body " },
        { "text before the first paragraph mark", R"({\rtf1\ansi Hello})", "Hello " },
        { "format change inside a word", R"({\rtf1\pard Wor{\b d}s and {\i more}})", "Words and more " },
        { "unicode with fallback", R"({\rtf1\uc1\pard \u233\'e9t\u233?})", QString::fromUtf8("été ") },
        { "negative unicode (Hangul)", R"({\rtf1\pard \u-10916?\u-21504?})", QString::fromUtf8("한가 ") },
        { "surrogate pair", R"({\rtf1\pard \u-10179?\u-8704?})", QString::fromUtf8("😀 ") },
        { "lone surrogate", R"({\rtf1\pard a\u-10179?b})", QString::fromUtf8("a\uFFFDb ") },
        { "uc0 and uc2", R"({\rtf1\pard{\uc0\u233 x}{\uc2\u233\'82\'a0y}})", QString::fromUtf8("éxéy ") },
        { "Cyrillic by font charset", R"({\rtf1\ansi{\fonttbl{\f1\fcharset204 X;}}\pard\f1 \'cf\'f0\'e8})",
            QString::fromUtf8("При ") },
        { "Shift JIS by font charset", R"({\rtf1\ansi{\fonttbl{\f2\fcharset128 M;}}\pard\f2 \'93\'fa\'96\'7b})",
            QString::fromUtf8("日本 ") },
        { "double-byte pages, a half-width katakana and an ASCII trail byte",
            R"({\rtf1{\fonttbl{\f1\fcharset128 A;}{\f2\fcharset134 B;}{\f3\fcharset136 C;}{\f4\fcharset129 D;}})"
            R"(\pard\f1 \'b1\'82`\f2 \'d6\'d0\f3 \'a4\'a4\f4 \'c7\'d1})",
            QString::fromUtf8("ｱＡ中中한 ") },
        { "code page of the document", R"({\rtf1\ansi\ansicpg1253\pard \'e1\'e2})", QString::fromUtf8("αβ ") },
        { "named characters", R"({\rtf1\pard don\rquote t\emdash ok\~now})", QString::fromUtf8("don’t—ok\u00A0now ") },
        { "optional hyphen shows nothing", R"({\rtf1\pard hy\-phen})", "hyphen " },
        { "escaped specials", R"({\rtf1\pard a\\b\{c\}})", "a\\b{c} " },
        { "table rows end lines", R"({\rtf1\trowd\cellx1\pard\intbl a\cell b\cell\row\pard After\par})",
            "a b \r\nAfter\r\n " },
        { "unbalanced braces", R"({\rtf1\pard a}}} b)", "a b" },
        { "unterminated", R"({\rtf1\pard a{\b b)", "ab" },
        { "not RTF, UTF-8 with a mark and a character beyond 16 bits",
            "\xEF\xBB\xBF"
            "a\xF0\x9F\x98\x80\xC3\xA9"
            "z",
            QString::fromUtf8("a\U0001F600\u00e9z") },
        { "not RTF, an inner U+FEFF stays text, in pieces too",
            "\xEF\xBF\xBF\xEF\xBB\xBF"
            "c",
            QString::fromUtf8("\uFFFF\uFEFFc") },
        { "not RTF, only the first of two marks goes",
            "\xEF\xBB\xBF\xEF\xBB\xBF"
            "ab\xEF\xBB\xBF",
            // Built from its characters: QString::fromUtf8 itself drops a leading mark.
            QString(QChar(0xFEFF)) + QStringLiteral("ab") + QChar(0xFEFF) },
        { "not RTF, UTF-8 without a mark", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 fin",
            QString::fromUtf8("été € \U0001F600 fin") },
        { "not RTF, UTF-8 that breaks late is Windows-1252", "\xC3\xA9t\xC3\xA9 and more words \xE9",
            QString::fromUtf8("Ã©tÃ© and more words é") },
        { "a control word longer than any known one is skipped with its number",
            R"({\rtf1\pard a\abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz-12345 b})", "ab " },
        { "\\bin data longer than a read of the document",
            QByteArray(R"({\rtf1\pard A{\pict\bin40 )") + QByteArray(40, '}') + R"(}B\par})", "AB\r\n " },
        { "\\bin data in the text gives nothing", QByteArray(R"({\rtf1\pard a\bin20 )") + QByteArray(20, '\\') + "b}",
            "ab " },
        { "\\bin inside a skipped group", QByteArray(R"({\rtf1\pard A{\*\x\bin30 )") + QByteArray(30, '{') + R"(}B})",
            "AB " },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RtfStringToText(c.rtf), c.text) << c.name;
        // In pieces of any size the text is the same, and no piece ends inside a character.
        for (const qsizetype units : { 1, 2, 3, 7, 64 }) {
            QString joined;
            // The size is a target, not a hard limit. With pieces of 1, the pair of the "surrogate
            // pair" case must still arrive together as 2 units, since a piece may not end in its
            // first half. A lone surrogate doesn't trip the check, because it has already become
            // U+FFFD.
            RtfStringToTextInPieces(c.rtf, units, [&](QString&& piece) {
                EXPECT_FALSE(piece.isEmpty()) << c.name << ", pieces of " << units;
                // EXPECT_FALSE above lets the callback go on after a failure, so emptiness is
                // tested again here before back(), which needs at least one character.
                EXPECT_FALSE(!piece.isEmpty() && piece.back().isHighSurrogate()) << c.name << ", pieces of " << units;
                joined += piece;
            });
            // Joining the pieces in the order they came must rebuild the whole text, so nothing is
            // lost, repeated or reordered at a piece boundary.
            EXPECT_EQ(joined, c.text) << c.name << ", pieces of " << units;
        }
        // Read from where it is stored a few bytes at a time (a memo of a table), the text is the same.
        for (const qsizetype window : { 16, 17, 19, 23, 64 }) {
            // Declared outside the reading function so that it keeps the largest request of the
            // whole conversion, to be checked at the end.
            qint64 largestRead = 0;
            // The source is a total size and a function that copies n bytes from offset at into
            // buf. It refers to c and largestRead, so it may be used only within this loop step.
            const ByteSource source { c.rtf.size(), [&](qint64 at, char* buf, qint64 n) {
                                         largestRead = qMax(largestRead, n);
                                         // A failed ASSERT returns from this function only, not
                                         // from the test. That is enough to skip the copy below,
                                         // which would otherwise read past the end of the array.
                                         // It also requires the function to return void.
                                         ASSERT_LE(at + n, c.rtf.size());
                                         memcpy(buf, c.rtf.constData() + at, size_t(n));
                                     } };
            QString joined;
            // Small windows put escapes, control words and \bin data across read boundaries. The
            // 40 data bytes of \bin40, for example, can't fit in one window of 16, 17, 19 or 23
            // bytes, so skipping them has to carry over from one read to the next. The empty
            // braces stand for default options.
            RtfSourceToTextInPieces(source, 7, [&](QString&& piece) { joined += piece; }, {}, window);
            EXPECT_EQ(joined, c.text) << c.name << ", read " << window << " bytes at a time";
            // One byte more than the window is tolerated: with a window of 16, a request may be
            // for 17 bytes at most. This catches a converter that gives the right text by fetching
            // a long document in one go.
            EXPECT_LE(largestRead, window + 1) << c.name;
        }
    }
}

// Names replace an emoji only when a table is given and holds its code point. Otherwise the
// character itself stays in the text.
TEST(RtfToText, EmojiConversion)
{
    // The keys are full code points, not UTF-16 units. In the RTF below, -10179 and -8704 are
    // 0xD83D and 0xDE00 as unsigned 16-bit values, a pair that makes U+1F600, while 10084 is
    // 0x2764 by itself.
    const QHash<char32_t, QString> names { { 0x1F600, "grinning face" }, { 0x2764, "red heart" } };
    RtfTextOptions options;
    // The options hold a pointer to the table, so the table must live until the conversion is
    // done.
    options.emojiNames = &names;
    const QByteArray rtf = R"({\rtf1\pard I\u-10179?\u-8704?you \u10084? \u-10179?\u-8703?})";
    // A name gets a blank on each side in addition to those already in the text, hence one blank
    // before "grinning face" but two before "red heart". The last pair is U+1F601, which the table
    // lacks, so it stays a character.
    EXPECT_EQ(RtfStringToText(rtf, options), QString::fromUtf8("I grinning face you  red heart  😁 "));
    EXPECT_EQ(RtfStringToText(rtf), QString::fromUtf8("I😀you ❤ 😁 "));
}

namespace
{

// LibreOffice writes LF line ends and no blanks from group boundaries; the converter writes CR LF
// and a blank at some braces. Lines are compared with runs of blanks collapsed and ends trimmed.
QStringList normalisedLines(QString text)
{
    // The mark is not white space, so trimmed() would leave it and the first line would never
    // match.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace("\r\n", "\n");
    QStringList lines;
    for (QString line : text.split('\n')) {
        // Only blanks are collapsed. A tab inside a line is kept and so still has to match.
        line.replace(QRegularExpression(" {2,}"), " ");
        lines << line.trimmed();
    }
    // Text such as "AB\r\n " splits into "AB" and a line that is empty once trimmed. Such lines
    // are dropped at the end only; an empty line between paragraphs still counts.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

TEST(RtfToText, EqualsLibreOfficeTextExport)
{
    // Where LibreOffice's export and the converter's rules differ, the expected text is adjusted:
    // footnotes are left out entirely (LibreOffice keeps the citation number in the text); the
    // cells of a table row are joined by blanks on one line (LibreOffice puts each cell on a line);
    // hidden text is left out (LibreOffice exports it). Both keep the words of a hyperlink and leave
    // headers and footers out.
    struct Case {
        const char* name;
        // Takes the lines by value, so an adjustment works on its own copy. A null one means that
        // the export is expected unchanged.
        std::function<QStringList(QStringList)> adjust;
    } cases[] = {
        { "accents", nullptr },
        { "cjk", nullptr },
        { "emoji", nullptr },
        { "picture", nullptr },
        { "legacy", nullptr },
        { "bookmarks", nullptr },
        { "footnote",
            [](QStringList l) {
                // The 1 is the citation number that LibreOffice leaves in the sentence.
                l[0].replace("text1 goes", "text goes");
                return l;
            } },
        { "extras",
            [](QStringList l) {
                l[1].replace("Visiblehidden", "Visible");
                return l;
            } },
        { "table",
            [](QStringList l) {
                // Before, Name, Ville, Âge, Zoé, Montréal, 42, After
                return QStringList { l[0], l[1] + " " + l[2] + " " + l[3], l[4] + " " + l[5] + " " + l[6], l[7] };
            } },
    };
    for (const auto& c : cases) {
        const QByteArray rtf = readFixture(QString(c.name) + ".rtf");
        const QByteArray txt = readFixture(QString(c.name) + ".txt");
        // Both fixtures must have content before going on: the adjustments index lines directly
        // and would run past the end of an empty list. A missing fixture ends the whole test, not
        // just its case.
        ASSERT_FALSE(rtf.isEmpty()) << c.name;
        ASSERT_FALSE(txt.isEmpty()) << c.name;
        // Normalised before it is adjusted, so the line indexes in the adjustments count
        // normalised lines. For the table, eight lines with one cell or paragraph each become
        // four.
        QStringList expected = normalisedLines(QString::fromUtf8(txt));
        if (c.adjust)
            expected = c.adjust(expected);
        EXPECT_EQ(normalisedLines(RtfStringToText(rtf)), expected) << c.name;
    }
}
