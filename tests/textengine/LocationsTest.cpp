// Hit locations: positions in UTF-16 code units of the text as handed over (accents, CJK, emoji),
// paragraph and sentence numbers that agree with the text's lines and with Sentences, and every unit.
#include "EngineSession.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vxtest;
using namespace vx;

namespace
{

QString slice(const QString& text, const EngineExpressionLocation& l)
{
    return text.mid(l.StartPos - 1, l.EndPos - l.StartPos + 1);
}

const QString kText = QString::fromUtf8("Café crème au naïve 😀 日本語 café.\r\n"
                                        "\r\n"
                                        "Second 𝒳 line 😀😀 CAFÉ! Yes Café\n"
                                        "end");

struct WordCase {
    QString item;
    QStringList hits; // the sliced texts in order
};

TEST(Locations, WordPositionsSliceTheProgramsString)
{
    const WordCase cases[] = {
        { "CAFÉ", { "Café", "café", "CAFÉ", "Café" } },
        { QString::fromUtf8("日本語"), { QString::fromUtf8("日本語") } },
        { "LINE", { "line" } },
        { "END", { "end" } },
        { "NAÏVE", { QString::fromUtf8("naïve") } },
    };
    EngineSession e;
    e.run(kText);
    for (const WordCase& c : cases) {
        EngineExpressionLocations loc;
        ContentAnalysis_LeftoverLocationDefault(c.item, "W", e.handle(), loc);
        QStringList got;
        for (const auto& l : loc)
            got << slice(kText, l);
        EXPECT_EQ(got, c.hits) << c.item.toStdString();
    }
}

// Runs of plain ASCII letters are measured several bytes at a time: words longer than that, words
// that end the text with less than that left, and letters next to other characters must all come out
// whole and at their places.
TEST(Locations, EveryWordOfLongAndShortRunsSlicesTheProgramsString)
{
    const QString texts[] = {
        "x",
        "ab",
        "abcdefg",
        "abcdefgh",
        "abcdefghi",
        "Antidisestablishmentarianism is a word.",
        QString::fromUtf8("Straßenbahnhaltestelle naïveté ABCDEFGHIJ😀KLMNOPQRSTUV déjà-vu"),
        QString::fromUtf8("Mixed1234Digits and_underscores, [brackets] {braces} end"),
        "Zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz\r\nAaaaaaaaaaaaaaaaaaaaaaa.\nQ",
        QString::fromUtf8("日本語textと English words here 𝒳abcdefghijk𝒳 ok"),
        "@[`{ aZ Za ~a a~ \\x\\",
        "ab[cd abcdefghijkl{mn xyz`ab AZ@ZA qrstuvw\x7Fxy abcdefg~hij",
    };
    static const QRegularExpression word("[\\p{L}\\p{M}]+");
    for (const QString& text : texts) {
        QStringList expected, folded, sliced;
        for (auto it = word.globalMatch(text); it.hasNext();)
            expected << it.next().captured();
        for (const QString& w : expected)
            folded << w.toCaseFolded();
        EngineSession e;
        e.run(text);
        QString tokens;
        ContentAnalysis_Tokens(1, e.handle(), tokens);
        QStringList gotTokens;
        for (const QString& t : EngineSession::lines(tokens))
            gotTokens << t.toCaseFolded();
        EXPECT_EQ(gotTokens, folded) << text.toStdString();
        EngineExpressionLocations loc;
        ContentAnalysis_LeftoverLocationDefault(e.leftovers().join("\r\n"), "W", e.handle(), loc);
        for (const auto& l : loc)
            sliced << slice(text, l);
        EXPECT_EQ(sliced, expected) << text.toStdString();
    }
}

// Inside a sentence, stretches of ASCII letters, spaces and tabs are read 64 bytes at a time: words
// that cross or end at a block edge, words longer than a block, runs of blanks and the character that
// ends a stretch must come out whole, at their places and in their sentences and lines (and so must
// words of 64 units or more and gaps of four or more, which the token stream keeps apart).
TEST(Locations, LongStretchesOfPlainTextKeepWordsSentencesAndLines)
{
    QString generated;
    const char* separators[]
        = { " ", "  ", "\t", " \t ", ", ", ". ", "! ", "\r\n", "? ", "\n", "-", " (", ") ", "     " };
    for (int k = 0; k < 400; ++k) {
        const int length = 1 + (k * 37) % 71;
        for (int j = 0; j < length; ++j)
            generated += QChar(((k + j) % 3 == 0 ? 'A' : 'a') + (k * 7 + j) % 26);
        generated += separators[(k * 5) % 14];
    }
    const QString texts[] = {
        generated,
        QString(64, 'a') + " " + QString(63, 'b') + "  " + QString(65, 'c') + "\t" + QString(130, 'd') + " e",
        QString(61, 'x') + " yz " + QString(58, 'w') + ". " + QString(70, 'v') + QString::fromUtf8("é") + "tail end",
    };
    static const QRegularExpression word("[\\p{L}\\p{M}]+");
    for (const QString& text : texts) {
        QStringList expected, sliced;
        for (auto it = word.globalMatch(text); it.hasNext();)
            expected << it.next().captured();
        EngineSession e;
        e.run(text);
        QString sentencesText;
        ContentAnalysis_Sentences(text, 0, 0, sentencesText);
        const QStringList sentences = sentencesText.split("\r\n");
        const QStringList lines = text.split(QRegularExpression("\r\n|\n"));
        EngineExpressionLocations loc;
        ContentAnalysis_LeftoverLocationDefault(e.leftovers().join("\r\n"), "W", e.handle(), loc);
        for (const auto& l : loc) {
            const QString hit = slice(text, l);
            sliced << hit;
            ASSERT_TRUE(lines.value(int(l.ParagraphNumber) - 1).contains(hit)) << hit.toStdString();
            ASSERT_TRUE(sentences.value(int(l.SentenceNumber) - 1).contains(hit)) << hit.toStdString();
        }
        EXPECT_EQ(sliced, expected);
    }
}

TEST(Locations, ParagraphAndSentenceNumbersIndexLinesAndSentences)
{
    Settings s;
    s.dictionary = "FOOD\tCAFÉ\t1\r\nFOOD\tCRÈME\t1";
    EngineSession e(s);
    e.run(kText);
    QString sentencesText;
    ContentAnalysis_Sentences(kText, 0, 0, sentencesText);
    const QStringList sentences = sentencesText.split("\r\n");
    EXPECT_EQ(sentences,
        QStringList({ QString::fromUtf8("Café crème au naïve 😀 日本語 café."),
            QString::fromUtf8("Second 𝒳 line 😀😀 CAFÉ!"), QString::fromUtf8("Yes Café"), "end" }))
        << "a sentence ends at . ? ! followed by a blank, and at every line end";
    const QStringList lines = kText.split(QRegularExpression("\r\n|\n"));
    EngineExpressionLocations loc;
    ContentAnalysis_CategoryLocationDefault("FOOD", "W", e.handle(), loc);
    ASSERT_EQ(loc.size(), 5);
    for (const auto& l : loc) {
        const QString hit = slice(kText, l);
        EXPECT_TRUE(lines.value(int(l.ParagraphNumber) - 1).contains(hit)) << hit.toStdString();
        EXPECT_TRUE(sentences.value(int(l.SentenceNumber) - 1).contains(hit)) << hit.toStdString();
        EXPECT_EQ(l.RecordNumber, 1u);
        EXPECT_EQ(l.DocumentVariable, 1);
        EXPECT_EQ(l.Weight, 1.0);
    }
    EXPECT_EQ(loc[3].ParagraphNumber, 3u);
    EXPECT_EQ(loc[3].SentenceNumber, 2u);
    EXPECT_EQ(loc[4].SentenceNumber, 3u);
}

TEST(Locations, UnitsAndSums)
{
    Settings s;
    s.dictionary = "X\tA\t1\r\nX\tB\t2";
    s.useWeights = true;
    EngineSession e(s);
    e.run(QList<Doc> {
        { "a b. a\r\nb", 1, 1, 1.0 },
        { "a", 1, 2, 1.0 },
        { "b b", 2, 1, 0.5 },
    });
    struct UnitCase {
        const char* unit;
        bool sum;
        QList<double> weights;
    } cases[] = {
        { "W", false, { 1, 2, 1, 2, 1, 1, 1 } },
        { "S", false, { 1, 2, 1, 2, 1, 1, 1 } }, // one location per hit whatever the unit
        { "S", true, { 3, 1, 2, 1, 2 } },
        { "P", true, { 4, 2, 1, 2 } },
        { "D", true, { 6, 1, 2 } },
        { "R", true, { 7, 2 } },
    };
    for (const UnitCase& c : cases) {
        EngineExpressionLocations loc;
        if (c.sum)
            ContentAnalysis_CategoryLocationSum("X", c.unit, 0, false, 0, 0, e.handle(), loc);
        else
            ContentAnalysis_CategoryLocation("X", c.unit, 0, false, 0, 0, e.handle(), loc);
        QList<double> w;
        for (const auto& l : loc)
            w << l.Weight;
        EXPECT_EQ(w, c.weights) << c.unit << (c.sum ? " sum" : "");
    }
    EngineExpressionLocations loc;
    ContentAnalysis_LocationOfCategories("P", 1, 2, 0, 0, e.handle(), loc);
    ASSERT_EQ(loc.size(), 1);
    EXPECT_EQ(loc[0].DocumentVariable, 2);
    ContentAnalysis_CategoryLocationDefault("NOTHING", "W", e.handle(), loc);
    EXPECT_TRUE(loc.isEmpty());
}

TEST(Locations, BracketOptionsHideText)
{
    struct Case {
        void (*set)(bool, EngineHandle);
        QStringList leftovers;
    } cases[] = {
        { ContentAnalysis_SetTextInBracketsOnly, { "B", "C" } },
        { ContentAnalysis_SetTextNotInBracketsOnly, { "A", "D", "E" } },
        { ContentAnalysis_SetTextNotInBracesOnly, { "A", "B", "C", "D" } },
    };
    for (const Case& c : cases) {
        EngineSession e;
        const EngineHandle h = e.handle();
        ContentAnalysis_Clear(h);
        c.set(true, h);
        ContentAnalysis_BeginUpdate(h);
        ContentAnalysis_ProcessTextString("a [b c] d {e}", 1, 1, false, h);
        ContentAnalysis_EndUpdate(h);
        EXPECT_EQ(e.leftovers(), c.leftovers);
        // The same with long stretches of plain text around and inside the brackets.
        const QString pad = QString(" xq").repeated(30) + " ";
        ContentAnalysis_BeginUpdate(h);
        ContentAnalysis_ProcessTextString(
            "a" + pad + "[b" + pad + "c]" + pad + "d" + pad + "{e" + pad + "}", 1, 1, false, h);
        ContentAnalysis_EndUpdate(h);
        EXPECT_EQ(e.leftovers(), c.leftovers + QStringList { "XQ" });
    }
}

} // namespace
