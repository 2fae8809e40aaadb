// The unknown-word actions: action lines, re-casing, replacement in plain text and in rich text (formats
// and coded segments survive), and the automatic replacement list's file, names and import counts.
#include "extraction/UnknownWordActions.h"
#include "extraction/AutocorrectList.h"

#include "TestSupport.h"
#include "common/richtext/RtfReader.h"
#include "common/richtext/RtfWriter.h"
#include "common/strings/StringUtils.h"

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace vx;

TEST(UnknownWordActionsTest, ActionLinesAndMatchCase)
{
    struct Case {
        const char* line;
        UnknownActionKind kind;
        const char *word, *target;
    };
    const Case cases[] = {
        { "REPLACE: teh -> the", UnknownActionKind::Replace, "teh", "the" },
        { "SUBSTITUTE: colour -> color", UnknownActionKind::Substitute, "colour", "color" },
        { "CATEGORIZE: recieve -> VERBS\\GIVING", UnknownActionKind::Categorize, "recieve", "VERBS\\GIVING" },
        { "ADD WORD: verbarix", UnknownActionKind::AddWord, "verbarix", "" },
        { "REPLACE:  a b  ->  c -> d ", UnknownActionKind::Replace, "a b", "c -> d" },
    };
    for (const Case& c : cases) {
        const UnknownAction a = parseActionLine(QString::fromLatin1(c.line));
        EXPECT_EQ(a.kind, c.kind) << c.line;
        EXPECT_EQ(a.word, QString::fromLatin1(c.word)) << c.line;
        EXPECT_EQ(a.target, QString::fromLatin1(c.target)) << c.line;
        if (QString::fromLatin1(c.line).count(QStringLiteral("  ")) == 0) {
            EXPECT_EQ(actionLine(a), QString::fromLatin1(c.line));
        }
    }
    const std::tuple<const char*, const char*, const char*> recase[] = {
        { "the", "teh", "the" },
        { "the", "Teh", "The" },
        { "the", "TEH", "THE" },
        { "The", "tEH", "the" },
        { "USA", "usa", "usa" },
        { "new york", "Nyork", "New york" },
    };
    for (const auto& [replacement, pattern, expected] : recase)
        EXPECT_EQ(
            MatchCase(QString::fromLatin1(replacement), QString::fromLatin1(pattern)), QString::fromLatin1(expected))
            << replacement << " after " << pattern;
}

TEST(UnknownWordActionsTest, ReplaceInPlainText)
{
    const std::tuple<const char*, QList<WordReplacement>, const char*, int> cases[] = {
        // Every case of the word, re-cased after what stood there (the rich-text rule).
        { "Teh cat saw teh dog. TEH END", { { "teh", "the" } }, "The cat saw the dog. THE END", 3 },
        // Whole words only.
        { "Tehran teh tehs", { { "teh", "the" } }, "Tehran the tehs", 1 },
        // A pair that differs only in case writes the replacement as given, in one pass: an XYZABC
        // already in the text stays.
        { "usa Usa USA XYZABC", { { "usa", "USA" } }, "USA USA USA XYZABC", 3 },
        // Pairs apply one after the other.
        { "recieve teh", { { "recieve", "receive" }, { "teh", "the" } }, "receive the", 2 },
        { "no hit here", { { "teh", "the" } }, "no hit here", 0 },
        // A pair without a replacement (an automatic replacement imported from a line without one)
        // deleted the word from every document.
        { "General Paredes in case", { { "paredes", "" }, { "in", " " } }, "General Paredes in case", 0 },
    };
    for (const auto& [before, pairs, after, count] : cases) {
        QString text = QString::fromLatin1(before);
        EXPECT_EQ(replaceWordsInText(text, pairs), count) << before;
        EXPECT_EQ(text, QString::fromLatin1(after)) << before;
    }
}

TEST(UnknownWordActionsTest, ReplaceInRichTextKeepsFormatsAndSegments)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("Intro "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("Teh"), bold);
    c.insertText(QStringLiteral(" word and teh end XYZABC."), QTextCharFormat());
    // A coded segment over "teh end" (positions 19..26) and one over "Intro".
    QByteArray rtf = writeRtf(doc, { { QStringLiteral("CODE1"), 19, 7 }, { QStringLiteral("CODE2"), 0, 5 } });

    EXPECT_EQ(replaceWordsInRtf(rtf, { { "teh", "these" }, { "xyz", "abc" } }), 2);
    QTextDocument back;
    const QList<RtfBookmark> marks = readRtf(rtf, &back);
    const QString text = back.toPlainText();
    EXPECT_EQ(text, QStringLiteral("Intro These word and these end XYZABC."));
    QTextCursor at(&back);
    at.setPosition(int(text.indexOf(QStringLiteral("These"))) + 1);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
    at.setPosition(int(text.indexOf(QStringLiteral("word"))) + 1);
    EXPECT_NE(at.charFormat().fontWeight(), QFont::Bold);
    ASSERT_EQ(marks.size(), 2);
    for (const RtfBookmark& m : marks) {
        const QString covered = text.mid(m.start, m.length);
        EXPECT_EQ(covered, m.name == QLatin1String("CODE1") ? QStringLiteral("these end") : QStringLiteral("Intro"))
            << m.name.toStdString();
    }
    // Nothing to replace: the bytes stay as they were.
    const QByteArray same = rtf;
    EXPECT_EQ(replaceWordsInRtf(rtf, { { "absent", "x" } }), 0);
    EXPECT_EQ(rtf, same);
}

TEST(UnknownWordActionsTest, AutocorrectFileAndExchange)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Autocorrect.usr"));
    EXPECT_TRUE(loadAutocorrectLines(path).isEmpty());
    QStringList lines { "teh\tthe", "Recieve\treceive", "\t" };
    setCorrection(lines, QStringLiteral("teh"), QStringLiteral("then"));
    saveAutocorrectLines(path, lines);
    EXPECT_EQ(vxtest::readFile(path), QByteArray("\xEF\xBB\xBF\t\r\nRecieve\treceive\r\nteh\tthen\r\n"));
    EXPECT_EQ(loadAutocorrectLines(path), (QStringList { "\t", "Recieve\treceive", "teh\tthen" }));
    EXPECT_EQ(correctionOf(QStringLiteral("a\tb\tc")), Correction("a", "b"));

    // A write that fails raises and leaves the old file.
    EXPECT_THROW(
        saveAutocorrectLines(dir.filePath(QStringLiteral("no/such/folder/Autocorrect.usr")), lines), FileError);
    EXPECT_EQ(loadAutocorrectLines(path).size(), 3);

    const std::tuple<const char*, int, const char*> names[] = {
        { "/x/list", 0, "/x/list.wrpl" },
        { "/x/list.txt", 1, "/x/list.tab" },
        { "/x/list.tsv", 1, "/x/list.tsv" },
        { "/x/list.TSV.bak", 1, "/x/list.TSV.bak" },
        { "/x/list.tab", 0, "/x/list.wrpl" },
    };
    for (const auto& [chosen, filter, expected] : names)
        EXPECT_EQ(exchangeFileName(QString::fromLatin1(chosen), filter), QString::fromLatin1(expected)) << chosen;

    // Import: forms that differ only in case are duplicates or conflicts, never new items; a form twice
    // in the file is appended twice.
    QList<Correction> rows { { "Teh", "the" }, { "recieve", "receive" } };
    const ImportResult r = importCorrections(rows,
        { "teh\tthe", "RECIEVE\trecieve2", "colour\tcolor", "colour\tcolor", "paredes", "hayti\t", "\tfrom", "" });
    EXPECT_EQ(r.newItems, 2);
    EXPECT_EQ(r.duplicates, 1);
    EXPECT_EQ(r.withoutReplacement, 3) << "a form alone, a form with an empty replacement, a replacement alone";
    ASSERT_EQ(r.conflicts.size(), 1);
    EXPECT_EQ(r.conflicts[0].first, 1);
    EXPECT_EQ(rows.size(), 4);
}
