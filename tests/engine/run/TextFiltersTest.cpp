// The text filters of the run: the cut to the first words, duplicate documents and paragraphs, and
// the duplicate hash checked against zlib's CRC-32, and the pieces a long document reaches the engine in.
#include "common/richtext/RtfToText.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/dictionary/WordCharacterSets.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace vx;

namespace
{

class TextFilters : public ::testing::Test
{
protected:
    void SetUp() override { BuildWordCharacterSets(TextProcessingOptions(), sets); }
    // Each test starts with a run of its own.
    RunContext run;
    WordCharacterSets sets;
};

TEST_F(TextFilters, CutToTheFirstWords)
{
    struct Case {
        const char* text;
        int limit;
        bool toParagraph;
        const char* expected;
    } cases[] = {
        { "a short text", 10, false, "a short text" },
        // The comma and the blank each end a word: the cut falls after the fifth word and its comma.
        { "aa, bb, cc, dd, ee, ff, gg", 10, false, "aa, bb, cc, dd, ee," },
        { "aa, bb, cc, dd, ee, ff\r\ngg hh", 10, true, "aa, bb, cc, dd, ee, ff\r" },
        { "aa, bb, cc, dd, ee, ff gg", 10, true, "aa, bb, cc, dd, ee, ff gg" },
        // Nothing counts before the first letter.
        { "... aa bb", 1, false, "... aa" },
        { "\xC3\xA9t\xC3\xA9 \xF0\x9D\x90\x80\xF0\x9D\x90\x81 x", 2, false,
            "\xC3\xA9t\xC3\xA9 \xF0\x9D\x90\x80\xF0\x9D\x90\x81" },
    };
    for (const Case& c : cases) {
        run.filters.cutOn = true;
        run.filters.wordLimit = c.limit;
        run.filters.cutToParagraph = c.toParagraph;
        QString text = QString::fromUtf8(c.text);
        TruncateToWords(text, run.filters, sets);
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.text;
    }
    run.filters.cutOn = false;
    QString text = QStringLiteral("aa, bb, cc, dd, ee, ff, gg");
    TruncateToWords(text, run.filters, sets);
    EXPECT_EQ(text, QStringLiteral("aa, bb, cc, dd, ee, ff, gg"));
}

TEST_F(TextFilters, DuplicateDocuments)
{
    run.filters.ignoreDuplicates = true;
    run.filters.duplicateParagraphs = false;
    QStringList texts = { "Same text.", "Same  text!", "same text", "" };
    for (QString& t : texts)
        RemoveDuplicateText(t, run, sets);
    // Punctuation and blanks are not hashed; letter case is.
    EXPECT_EQ(texts, QStringList({ "Same text.", "", "same text", "" }));
    EXPECT_EQ(run.results.DuplicateCount, 1);
}

TEST_F(TextFilters, DuplicateParagraphsAreMaskedInPlace)
{
    run.filters.ignoreDuplicates = true;
    run.filters.duplicateParagraphs = true;
    QString first = QStringLiteral("Hello world.\r\nNew line\r\n\r\nHello, world!\r\n");
    RemoveDuplicateText(first, run, sets);
    const QString masked = QChar(14) + QStringLiteral("BBBB, BBBBB!");
    EXPECT_EQ(first, QStringLiteral("Hello world.\r\nNew line\r\n\r\n") + masked + QStringLiteral("\r\n"));
    EXPECT_EQ(first.size(), 41) << "a masked paragraph keeps its length";
    // In another document, with other line breaks: both lines were met before.
    QString second = QStringLiteral("New line\nHello world.");
    RemoveDuplicateText(second, run, sets);
    EXPECT_EQ(second, QChar(14) + QStringLiteral("BB BBBB\r\n") + QChar(14) + QStringLiteral("BBBB BBBBB.\r\n"));
    EXPECT_EQ(run.results.DuplicateCount, 3);
    QString fresh = QStringLiteral("Nothing repeated\r\n");
    RemoveDuplicateText(fresh, run, sets);
    EXPECT_EQ(fresh, QStringLiteral("Nothing repeated\r\n"));
}

TEST_F(TextFilters, DifferentTextsUnderOneHashAreBothKept)
{
    // Two paragraphs whose letters have the same CRC-32, found by fixtures/engine/run/crc_collision.py.
    const QString a = QStringLiteral("money table dragon cloud money pepper garden quiet");
    const QString b = QStringLiteral("willow walnut engine stone green cloud island storm");
    ASSERT_EQ(HashValidCharacters(a, sets), HashValidCharacters(b, sets));
    const struct {
        bool paragraphs;
        QStringList texts, kept;
        int duplicates;
    } cases[] = {
        { false, { a, b, b + QStringLiteral("!"), a }, { a, b, "", "" }, 2 },
        { true, { a + QStringLiteral("\r\n") + b + QStringLiteral("\r\n"), b + QStringLiteral(".\r\n") },
            { a + QStringLiteral("\r\n") + b + QStringLiteral("\r\n"),
                QChar(14) + QStringLiteral("BBBBB BBBBBB BBBBBB BBBBB BBBBB BBBBB BBBBBB BBBBB.\r\n") },
            1 },
    };
    for (const auto& c : cases) {
        RunContext fresh;
        fresh.filters.ignoreDuplicates = true;
        fresh.filters.duplicateParagraphs = c.paragraphs;
        QStringList texts = c.texts;
        for (QString& t : texts)
            RemoveDuplicateText(t, fresh, sets);
        EXPECT_EQ(texts, c.kept) << c.paragraphs;
        EXPECT_EQ(fresh.results.DuplicateCount, c.duplicates) << c.paragraphs;
    }
}

TEST_F(TextFilters, HashMatchesZlibOverTheTokenCharacters)
{
    const QStringList texts = { QStringLiteral("\u00C7a va, tr\u00E8s bien! 42"), QStringLiteral("plain words"),
        QStringLiteral("\U0001D400 math letter"), QString() };
    QStringList ours;
    for (const QString& t : texts)
        ours << QString::number(HashValidCharacters(t, sets));
    // zlib inverts its result at the end; the hash does not.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, zlib
for t in sys.argv[1:]:
    kept = "".join(c for c in t if c.isalpha()).encode("utf-8")
    h = zlib.crc32(kept) ^ 0xFFFFFFFF
    print(h if h else 1)
)PY"),
        texts);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed().split(QLatin1Char('\n')), ours);
}

// A document longer than the run hands whole reaches the engine in pieces that never split a
// character (pieces of one unit, of two, of an odd number), and the engine finds what it finds in
// the whole document: its tokens, words, frequencies and every word's place.
TEST(DocumentPieces, ALongDocumentInPiecesGivesWhatTheWholeDocumentGives)
{
    ASSERT_TRUE(LoadEngineLibrary(true));
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("Tax cuts \U0001F600 for jobs%1. Caf\u00e9 and peace\r\nnow\r%2\n")
                    .arg(i % 7)
                    .arg(i % 3 ? QString() : QStringLiteral("\U00010400\U00010401 long"));
    struct Read {
        quint32 tokens = 0, inDocument = 0;
        QString words;
        EngineDoubles frequencies;
        EngineExpressionLocations places;
    };
    // What the engine finds in one document that `give` hands to it.
    const auto read = [&](const std::function<void()>& give) {
        Read r;
        ContentAnalysis_Clear(0);
        ContentAnalysis_BeginUpdate(0);
        give();
        r.inDocument = ContentAnalysis_NumberOfTokensInDocument(0);
        ContentAnalysis_EndUpdate(0);
        r.tokens = ContentAnalysis_NumberOfTokens(0);
        ContentAnalysis_Leftovers(1, 1, 0, r.words);
        ContentAnalysis_LeftoverFrequencyDefault(r.words, 0, r.frequencies);
        ContentAnalysis_LeftoverLocationDefault(r.words, QStringLiteral("W"), 0, r.places);
        return r;
    };
    const auto expectSame = [](const Read& pieces, const Read& whole, qsizetype piece) {
        EXPECT_EQ(pieces.tokens, whole.tokens) << piece;
        EXPECT_EQ(pieces.inDocument, whole.tokens) << piece;
        EXPECT_EQ(pieces.words, whole.words) << piece;
        EXPECT_EQ(pieces.frequencies, whole.frequencies) << piece;
        ASSERT_EQ(pieces.places.size(), whole.places.size()) << piece;
        for (qsizetype k = 0; k < whole.places.size(); ++k) {
            const EngineExpressionLocation &a = pieces.places[k], &b = whole.places[k];
            ASSERT_EQ(std::tuple(a.StartPos, a.EndPos, a.ParagraphNumber, a.SentenceNumber, a.RecordNumber),
                std::tuple(b.StartPos, b.EndPos, b.ParagraphNumber, b.SentenceNumber, b.RecordNumber))
                << piece << ", place " << k;
        }
    };
    const Read whole = read([&] { GiveDocumentToEngine(text, 3, 1, text.size(), 1); });
    EXPECT_GT(whole.tokens, 300u);
    EXPECT_EQ(whole.inDocument, whole.tokens);
    for (const qsizetype piece : { 1, 2, 7, 64 })
        expectSame(read([&] { GiveDocumentToEngine(text, 3, 1, 10, piece); }), whole, piece);

    // A rich-text document converted piece by piece as the engine reads it gives what its whole
    // text gives; a document whose pieces hold no text is not given at all.
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard ";
    for (int i = 0; i < 40; ++i)
        rtf += "Tax cuts \\u-10179?\\u-8704? for {\\b jo}bs" + QByteArray::number(i % 7)
            + ". Caf\\'e9 and peace\\par now" + (i % 3 ? QByteArray() : QByteArray(" \\u-10240?\\u-9216? long"))
            + "\\line ";
    rtf += "}";
    const Read wholeRtf = read([&] { GiveDocumentToEngine(RtfStringToText(rtf), 3, 1); });
    EXPECT_GT(wholeRtf.tokens, 300u);
    for (const qsizetype piece : { 1, 7, 64 })
        expectSame(read([&] {
            EXPECT_TRUE(GiveDocumentPiecesToEngine(
                [&](qsizetype units, const std::function<void(QString &&)>& give) {
                    RtfStringToTextInPieces(rtf, units, give);
                },
                3, 1, piece));
        }),
            wholeRtf, piece);
    EXPECT_FALSE(GiveDocumentPiecesToEngine(
        [](qsizetype units, const std::function<void(QString &&)>& give) {
            RtfStringToTextInPieces("{\\rtf1{\\fonttbl{\\f0 Arial;}}}", units, give);
        },
        4, 1));
}

} // namespace
