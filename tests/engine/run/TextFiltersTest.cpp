// The text filters of the run: the cut to the first words, duplicate documents and paragraphs, and
// the duplicate hash checked against zlib's CRC-32, and the pieces a long document reaches the engine in.
#include "engine/dictionary/WordCharacterSets.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/ZV_Common_Interface.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace vx;

namespace
{

class TextFilters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MainOptions() = TextProcessingOptions();
        BuildWordCharacterSets(MainOptions(), CurrentCharacterSets());
    }
    // Each test starts with a run of its own.
    RunContext run;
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
        TruncateToWords(text, run.filters);
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.text;
    }
    run.filters.cutOn = false;
    QString text = QStringLiteral("aa, bb, cc, dd, ee, ff, gg");
    TruncateToWords(text, run.filters);
    EXPECT_EQ(text, QStringLiteral("aa, bb, cc, dd, ee, ff, gg"));
}

TEST_F(TextFilters, DuplicateDocuments)
{
    run.filters.ignoreDuplicates = true;
    run.filters.duplicateParagraphs = false;
    QStringList texts = { "Same text.", "Same  text!", "same text", "" };
    for (QString& t : texts)
        RemoveDuplicateText(t, run);
    // Punctuation and blanks are not hashed; letter case is.
    EXPECT_EQ(texts, QStringList({ "Same text.", "", "same text", "" }));
    EXPECT_EQ(run.results.DuplicateCount, 1);
}

TEST_F(TextFilters, DuplicateParagraphsAreMaskedInPlace)
{
    run.filters.ignoreDuplicates = true;
    run.filters.duplicateParagraphs = true;
    QString first = QStringLiteral("Hello world.\r\nNew line\r\n\r\nHello, world!\r\n");
    RemoveDuplicateText(first, run);
    const QString masked = QChar(14) + QStringLiteral("BBBB, BBBBB!");
    EXPECT_EQ(first, QStringLiteral("Hello world.\r\nNew line\r\n\r\n") + masked + QStringLiteral("\r\n"));
    EXPECT_EQ(first.size(), 41) << "a masked paragraph keeps its length";
    // In another document, with other line breaks: both lines were met before.
    QString second = QStringLiteral("New line\nHello world.");
    RemoveDuplicateText(second, run);
    EXPECT_EQ(second, QChar(14) + QStringLiteral("BB BBBB\r\n") + QChar(14) + QStringLiteral("BBBB BBBBB.\r\n"));
    EXPECT_EQ(run.results.DuplicateCount, 3);
    QString fresh = QStringLiteral("Nothing repeated\r\n");
    RemoveDuplicateText(fresh, run);
    EXPECT_EQ(fresh, QStringLiteral("Nothing repeated\r\n"));
}

TEST_F(TextFilters, HashMatchesZlibOverTheTokenCharacters)
{
    const QStringList texts = { QStringLiteral("\u00C7a va, tr\u00E8s bien! 42"), QStringLiteral("plain words"),
        QStringLiteral("\U0001D400 math letter"), QString() };
    QStringList ours;
    for (const QString& t : texts)
        ours << QString::number(HashValidCharacters(t));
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


} // namespace
