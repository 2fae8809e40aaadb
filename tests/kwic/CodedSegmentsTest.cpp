// Coded segments: the tag's form, finding a paragraph or sentence again after the document changed,
// the sentence splitter and colours of autocoding, and bookmarks written into rich text that unrtf
// (Debian) reads to the same text as before.
#include "kwic/CodedSegments.h"

#include "common/richtext/RtfWriter.h"

#include "RichProject.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace vx;
using namespace vxtest;

namespace
{

const QString kTagPattern = QStringLiteral("^[^:]+:\\d+&[^%]+%[0-9A-Za-z]{12}\u00A6$");

QByteArray plainRtf(const QStringList& paragraphs)
{
    QTextDocument d;
    d.setPlainText(paragraphs.join(u'\n'));
    return writeRtf(d);
}

} // namespace

TEST(CodedSegmentsTest, TagsNameTheCodeTheDayTheCoderAndARandomId)
{
    const QString id = QStringLiteral("aB3dE6gH9jK1");
    EXPECT_EQ(MakeCodeTag(QStringLiteral("Topics\\Economy"), QDate(2026, 12, 13), QStringLiteral("Unknown"), id),
        QStringLiteral("Economy:46369&Unknown%aB3dE6gH9jK1\u00A6"));
    EXPECT_TRUE(QRegularExpression(kTagPattern)
                    .match(MakeCodeTag(QStringLiteral("x"), QDate::currentDate(), QStringLiteral("Ann"), id))
                    .hasMatch());
}

TEST(CodedSegmentsTest, SegmentsAreFoundAgainTolerantly)
{
    struct Same {
        const char* a;
        const char* b;
        bool same;
    } same[] = {
        { "The Cat sat.", "the cat SAT.", true },
        { "The cat, sat!", "The cat sat", true },
        { "The cat sat", "The dog sat", false },
        // More than 40 letters and digits: the first 40 decide.
        { "abcdefghij abcdefghij abcdefghij abcdefghij and the end", "abcdefghijabcdefghijabcdefghijabcdefghij changed",
            true },
        { "short text", "short text changed", false },
    };
    for (const Same& s : same)
        EXPECT_EQ(SameSegmentText(QString::fromUtf8(s.a), QString::fromUtf8(s.b)), s.same) << s.a;

    const QStringList paragraphs = { "Intro.", "Moved here.", "Other.", "Target text.", "Last one." };
    // Found forward from n, then backward.
    EXPECT_EQ(FindMatchingParagraph(paragraphs, QStringLiteral("Target text."), 2), 3);
    EXPECT_EQ(FindMatchingParagraph(paragraphs, QStringLiteral("Moved here."), 4), 1);
    EXPECT_EQ(FindMatchingParagraph(paragraphs, QStringLiteral("Last one."), 99), 4);
    EXPECT_EQ(FindMatchingParagraph(paragraphs, QStringLiteral("Absent."), 1), -1);

    // A sentence runs from its first to its last letter or digit: the period stays outside.
    const QStringList text = { "First para.", "He said: \"Go home.\" Then he left." };
    SentenceSpan s = FindSentenceParagraph(text, QStringLiteral("GO HOME."), 1);
    EXPECT_EQ(s.paragraph, 1);
    EXPECT_EQ(text[1].mid(s.start, s.length), QStringLiteral("Go home"));
    // A paragraph number past the end is searched backward from the last paragraph.
    s = FindSentenceParagraph(text, QStringLiteral("first para"), 7);
    EXPECT_EQ(s.paragraph, 0);
    EXPECT_EQ(text[0].mid(s.start, s.length), QStringLiteral("First para"));
    EXPECT_EQ(FindSentenceParagraph(text, QStringLiteral("nowhere"), 1).paragraph, -1);
}

TEST(CodedSegmentsTest, SentenceSplitter)
{
    struct Cut {
        const char* text;
        QStringList sentences;
    } cuts[] = {
        // A period within the first three characters never ends a sentence.
        { "Hi. There is more. And more.", { "Hi. There is more.", "And more." } },
        // An abbreviation followed by a capitalised word ends one.
        { "Talk with Mr. Smith now. Yes.", { "Talk with Mr.", "Smith now.", "Yes." } },
        { "Is it? yes it is.", { "Is it? yes it is." } },
        { "Really!\nNext line", { "Really!", "Next line" } },
        { "Ends with 3.5 percent. (Quoted) After.", { "Ends with 3.5 percent.", "(Quoted) After." } },
        // The capital must lie before the last position.
        { "One two. A", { "One two. A" } },
        { "No end at all", { "No end at all" } },
    };
    for (const Cut& c : cuts) {
        QString text = QString::fromUtf8(c.text);
        QStringList got;
        while (!text.isEmpty())
            got << CutFirstSentence(text);
        EXPECT_EQ(got, c.sentences) << c.text;
    }
}

TEST(CodedSegmentsTest, ColoursOfNewCodes)
{
    EXPECT_EQ(ColourForHue(0), 255); // red
    EXPECT_EQ(ColourForHue(360), 255);
    EXPECT_EQ(ColourForHue(120) & 0xFF00, 0xFF00);
    // Red, then the darkened hues 110 and 220.
    const int second = DarkenBrightColour(ColourForHue(110));
    const int third = DarkenBrightColour(ColourForHue(220));
    auto sum = [](int c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF); };
    EXPECT_LE(sum(second), 400);
    EXPECT_LE(sum(third), 400);
    EXPECT_EQ(second, 0x00FF2B); // (43, 255, 0)
    EXPECT_EQ(third, 0xFF5500); // (0, 85, 255)
    EXPECT_EQ(DarkenBrightColour(0xFFFFFF), 0x717171); // 255 → 170 → 113, twice at most
    EXPECT_EQ(DarkenBrightColour(0x0000FF), 0x0000FF);
}

TEST(CodedSegmentsTest, BookmarksAroundSegmentsKeepTheText)
{
    QTemporaryDir dir;
    const QByteArray before = plainRtf({ "First paragraph here.", "Second one, with more words.", "Third." });
    CodedDocument doc(before);
    ASSERT_EQ(doc.paragraphs().size(), 3);
    const QString tag1 = MakeCodeTag(
        QStringLiteral("Econ"), QDate(2026, 12, 13), QStringLiteral("Ann"), QStringLiteral("AAAAAAAAAAAA"));
    const QString tag2 = MakeCodeTag(
        QStringLiteral("Econ"), QDate(2026, 12, 13), QStringLiteral("Ann"), QStringLiteral("BBBBBBBBBBBB"));
    const int p = doc.paragraphPosition(1);
    ASSERT_TRUE(doc.addBookmark(p, int(doc.paragraphs()[1].size()), tag1));
    ASSERT_TRUE(doc.addBookmark(p, int(doc.paragraphs()[1].size()), tag2));
    EXPECT_FALSE(doc.addBookmark(p, 0, tag1)) << "an empty selection carries no tag";
    const QByteArray after = doc.toRtf();

    // The stored names are the tags exactly, the broken bar as Windows-1252 code 166.
    EXPECT_TRUE(after.contains("{\\*\\bkmkstart Econ:46369&Ann%AAAAAAAAAAAA\\'a6}")) << after.toStdString();
    EXPECT_TRUE(after.contains("{\\*\\bkmkend Econ:46369&Ann%BBBBBBBBBBBB\\'a6}"));

    CodedDocument again(after);
    ASSERT_EQ(again.bookmarks().size(), 2);
    for (const RtfBookmark& b : again.bookmarks()) {
        EXPECT_TRUE(QRegularExpression(kTagPattern).match(b.name).hasMatch()) << b.name.toStdString();
        EXPECT_EQ(b.start, p);
        EXPECT_EQ(b.length, doc.paragraphs()[1].size());
    }
    EXPECT_EQ(unrtfText(after, dir.path()), unrtfText(before, dir.path()));
}
