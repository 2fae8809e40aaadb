// Experiment rows read back as the settings they were written from, the feature-count lists, the
// option permutation, the experiment table's text form, and the lines of the history chart.
#include "classification/Experiments.h"
#include "classification/ValidationResults.h"
#include "common/files/ReadLimits.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

// Every combination the window can write is read back as the same settings.
TEST(ExperimentsTest, EveryWrittenRowReadsBackAsItsSettings)
{
    // Counts the combinations that reach the end of the innermost body, so the total checked after
    // the loops shows that none was skipped.
    int rows = 0;
    // The loop bounds are the numbers of values taken from each enum, cast from int below. An
    // option added to an enum needs its bound here and the total after the loops raised together.
    for (int method = 0; method < 2; ++method)
        for (int learnUsing = 0; learnUsing < 4; ++learnUsing)
            for (int weighting = 0; weighting < 4; ++weighting)
                for (int statistic = 0; statistic < 3; ++statistic)
                    for (int base = 0; base < 3; ++base)
                        for (bool optimization : { false, true }) {
                            ExperimentSettings s;
                            s.method = ClassifierMethod(method);
                            // Gives 7 for method 0 and 8 for method 1. Only the nearest neighbour
                            // text carries k, so 8 is the one value that may come back.
                            s.k = 7 + method;
                            s.learnUsing = LearnUsing(learnUsing);
                            s.weighting = FeatureWeighting(weighting);
                            s.statistic = SelectionStatistic(statistic);
                            s.base = StatBase(base);
                            s.optimization = optimization;
                            // The uneven spaces are deliberate: the written row must hold the
                            // counts trimmed and separated by one space, "20 60".
                            s.featureCounts = QStringLiteral(" 20  60 ");
                            s.validation = QStringLiteral("10 folds crossvalidation");
                            const QStringList texts = ExperimentRowTexts(s);
                            // Asserted rather than expected, because the next check indexes into
                            // the list.
                            ASSERT_EQ(texts.size(), 5);
                            EXPECT_EQ(texts[ExpFeatureCounts], "20 60");
                            const ParsedExperimentRow p = ParseExperimentRow(texts);
                            // The whole row goes into each failure message, since the line number
                            // alone would not tell which of the combinations failed.
                            const QString at = texts.join(" | ");
                            // An empty optional must end the test here, before it is dereferenced.
                            ASSERT_TRUE(p.method) << at.toStdString();
                            EXPECT_EQ(*p.method, s.method) << at.toStdString();
                            EXPECT_EQ(p.k.has_value(), method == 1) << at.toStdString();
                            if (p.k)
                                EXPECT_EQ(*p.k, 8);
                            EXPECT_EQ(p.learnUsing, s.learnUsing) << at.toStdString();
                            EXPECT_EQ(p.weighting, s.weighting) << at.toStdString();
                            ASSERT_TRUE(p.statistic && p.base) << at.toStdString();
                            EXPECT_EQ(*p.statistic, s.statistic) << at.toStdString();
                            EXPECT_EQ(*p.base, s.base) << at.toStdString();
                            EXPECT_EQ(p.optimization, optimization) << at.toStdString();
                            // Both flags come only from hand-written endings such as "cycle" and
                            // "/O", which the writer must not produce for any setting.
                            EXPECT_FALSE(p.cycle || p.hiddenOptimization);
                            EXPECT_EQ(p.validation, s.validation);
                            ++rows;
                        }
    // 2 methods x 4 x 4 x 3 statistics x 3 bases x 2 optimization states = 576.
    EXPECT_EQ(rows, 576);
    // The round trip above would still pass if writer and parser changed their wording together,
    // so one row is pinned to its exact text. The last column, validation, is left out by mid(0,
    // 4).
    ExperimentSettings knn;
    knn.method = ClassifierMethod::NearestNeighbours;
    knn.k = 15;
    knn.learnUsing = LearnUsing::KeywordFrequency;
    knn.weighting = FeatureWeighting::Idf;
    knn.statistic = SelectionStatistic::MaxChi2;
    knn.base = StatBase::Frequency;
    knn.optimization = true;
    EXPECT_EQ(ExperimentRowTexts(knn).mid(0, 4),
        QStringList({ "K-Nearest Neighbour (15)", "Keyword frequency x IDF", "", "Max Chi²-F (opt)" }));
}

// Rows typed or loaded by hand: what each text sets.
TEST(ExperimentsTest, HandWrittenRows)
{
    // An empty optional means the text sets nothing for that field. learnUsing is not optional: a
    // row that names none is expected to give PctOfKeywords.
    struct Case {
        QStringList row;
        std::optional<ClassifierMethod> method;
        std::optional<int> k;
        LearnUsing learnUsing;
        std::optional<SelectionStatistic> statistic;
        std::optional<StatBase> base;
        bool cycle, optimization, hidden;
    };
    // The rows cover the edges of the parser. Case is ignored; k of "x" or 0 is dropped while the
    // method stays, and 250 is cut to 100. "kNN-30" sets neither method nor k, and "-O" without a
    // statistic sets no base, while "Max Chi² (opt)" gives a statistic without one. Rows with one
    // cell or none must be accepted as well, so columns cannot be assumed present.
    const std::vector<Case> cases {
        { { "KNN (15)", "Case occurrence", "", "Biserial-W cycle" }, ClassifierMethod::NearestNeighbours, 15,
            LearnUsing::CaseOccurrence, SelectionStatistic::Biserial, StatBase::PctOfWords, true, false, false },
        { { "Naive Bayes (x)", "KEYWORD FREQUENCY", "", "Chi²-O /O" }, ClassifierMethod::NaiveBayes, std::nullopt,
            LearnUsing::KeywordFrequency, SelectionStatistic::GlobalChi2, StatBase::Occurrence, false, false, true },
        { { "K (0)", "Pct of words", "", "Max Chi² (opt)" }, ClassifierMethod::NearestNeighbours, std::nullopt,
            LearnUsing::PctOfWords, SelectionStatistic::MaxChi2, std::nullopt, false, true, false },
        { { "kNN-30", "", "", "-O" }, std::nullopt, std::nullopt, LearnUsing::PctOfKeywords, std::nullopt, std::nullopt,
            false, false, false },
        { { "K (250)" }, ClassifierMethod::NearestNeighbours, 100, LearnUsing::PctOfKeywords, std::nullopt,
            std::nullopt, false, false, false },
        { {}, std::nullopt, std::nullopt, LearnUsing::PctOfKeywords, std::nullopt, std::nullopt, false, false, false },
    };
    for (const Case& c : cases) {
        const ParsedExperimentRow p = ParseExperimentRow(c.row);
        const std::string at = c.row.join(" | ").toStdString();
        EXPECT_EQ(p.method, c.method) << at;
        EXPECT_EQ(p.k, c.k) << at;
        EXPECT_EQ(p.learnUsing, c.learnUsing) << at;
        EXPECT_EQ(p.statistic, c.statistic) << at;
        EXPECT_EQ(p.base, c.base) << at;
        EXPECT_EQ(p.cycle, c.cycle) << at;
        EXPECT_EQ(p.optimization, c.optimization) << at;
        EXPECT_EQ(p.hiddenOptimization, c.hidden) << at;
    }
}

TEST(ExperimentsTest, FeatureCountLists)
{
    // Tabs and runs of spaces both separate. Repeats of 20 and 60 are dropped at their second
    // place, and the order typed is kept, so 5 stays last instead of being sorted first.
    EXPECT_EQ(FeatureCountList(" 20\t60  20 100 60 5 "), (std::vector<int> { 20, 60, 100, 5 }));
    // Zero, negatives and words that are not wholly digits are passed over without ending the
    // list. 1234567890 would fit a 32-bit int, so its absence shows a tighter bound than overflow.
    EXPECT_EQ(FeatureCountList("0 x 12a -3 7 1234567890 8"), (std::vector<int> { 7, 8 }));
    EXPECT_TRUE(FeatureCountList("   ").empty());
    // 150 distinct counts, more than the list may hold.
    QString many;
    for (int i = 1; i <= 150; ++i)
        many += QString::number(i) + QLatin1Char(' ');
    const std::vector<int> first = FeatureCountList(many);
    ASSERT_EQ(first.size(), 100u);
    // A last value of 100 shows that the first hundred are kept and the rest cut off.
    EXPECT_EQ(first.back(), 100);
}

TEST(ExperimentsTest, PermutationNestsBaseOutermostAndWeightingInnermost)
{
    // Each list holds the numbers of the ticked options, and the setting count is the product of
    // the list lengths: 1 x 2 x 2 x 1 x 2 = 8.
    PermutationChoice c;
    c.statistics = { 1 };
    c.base = { 0, 2 };
    c.optimization = { 0, 1 };
    c.learnUsing = { 1 };
    c.weighting = { 0, 3 };
    EXPECT_EQ(PermutationCaption(c), "Option permutation (8 settings)");
    const std::vector<PermutedOptions> all = PermuteOptions(c);
    ASSERT_EQ(all.size(), 8u);
    // Packs one setting into five characters, in the order base, statistic, optimization,
    // learnUsing, weighting, so that the whole sequence can be compared at once.
    const auto key = [](const PermutedOptions& o) {
        return QStringLiteral("%1%2%3%4%5")
            .arg(int(o.base))
            .arg(int(o.statistic))
            .arg(o.optimization ? 'Y' : 'N')
            .arg(int(o.learnUsing))
            .arg(int(o.weighting));
    };
    QStringList keys;
    for (const PermutedOptions& o : all)
        keys << key(o);
    // Weighting changes on every entry, optimization on every second and base only after four. Y
    // comes before N although the choice lists 0 before 1, so entry 0 of optimization means on.
    EXPECT_EQ(keys, QStringList({ "01Y10", "01Y13", "01N10", "01N13", "21Y10", "21Y13", "21N10", "21N13" }));
    // One empty list makes the product zero; no default option is put in its place.
    c.weighting.clear();
    EXPECT_EQ(PermutationCaption(c), "Option permutation (0 settings)");
    EXPECT_TRUE(PermuteOptions(c).empty());
}

TEST(ExperimentsTest, TableTextFormRoundTripsAndRejectsWhatIsNoTable)
{
    GridText g;
    g.colCount = 7;
    g.rowCount = 3;
    g.widths = { 130, 151, 90, 120, 160, 60, 33 };
    // Each cell is column, row, text, and only filled cells are listed. They stand row by row, and
    // the comparison after loading goes index by index, so it relies on this order being kept.
    g.cells = { { 0, 0, "Method" }, { 5, 0, "Executed" }, { 0, 1, "K-Nearest Neighbour (15)" },
        { 3, 1, "Max Chi²-F (opt)" }, { 2, 2, "20 60" }, { 4, 2, "two\nlines, a \\n and \\ too" }, { 6, 2, "3s" } };
    const QString text = GridTextForm(g);
    // The first line is columns then rows, followed by a "cw" line for each column width, with
    // CRLF endings.
    EXPECT_TRUE(text.startsWith("7,3\r\ncw 0,130\r\ncw 1,151\r\n"));
    EXPECT_TRUE(text.contains("\r\n2,2,20 60\r\n"));
    // A line break inside a cell becomes backslash and n, and a real backslash is doubled, which
    // keeps a typed "\n" apart from a break. Commas need no escape, as only the first two on a
    // line separate.
    EXPECT_TRUE(text.contains("4,2,two\\nlines, a \\\\n and \\\\ too\r\n"));
    QTemporaryDir dir;
    const QString file = dir.filePath("table.wxp");
    QString error;
    ASSERT_TRUE(SaveGridTextFile(file, g, &error)) << error.toStdString();
    GridText back;
    ASSERT_TRUE(LoadGridTextFile(file, back, &error, qint64(1) << 20)) << error.toStdString();
    EXPECT_EQ(back.colCount, 7);
    EXPECT_EQ(back.rowCount, 3);
    EXPECT_EQ(back.widths, g.widths);
    ASSERT_EQ(back.cells.size(), g.cells.size());
    for (size_t i = 0; i < g.cells.size(); ++i) {
        EXPECT_EQ(back.cells[i].col, g.cells[i].col);
        EXPECT_EQ(back.cells[i].row, g.cells[i].row);
        EXPECT_EQ(back.cells[i].text, g.cells[i].text);
    }
    // Lines ending in LF alone, cells outside the size and stray lines are passed over.
    ASSERT_TRUE(ParseGridTextForm("2,2\ncw 1,40\ncw 9,40\ncw 0,x\n1,1,a,b\n2,0,out\n0,5,out\nrubbish\n", back, &error));
    // Column 0 has an unreadable width and keeps -1, meaning none was given; column 9 lies outside
    // the two columns and is dropped.
    EXPECT_EQ(back.widths, (std::vector<int> { -1, 40 }));
    // Only 1,1 lies inside the 2 by 2 size. The seven cells loaded earlier into the same object
    // are gone, so parsing replaces its contents.
    ASSERT_EQ(back.cells.size(), 1u);
    EXPECT_EQ(back.cells[0].text, "a,b");
    // The size line must hold two numbers, both positive and within an upper bound; each text
    // breaks one of these conditions.
    for (const char* bad : { "", "x,3\n", "3\n", "0,4\n", "5,-1\n", "2000,2\n", "3,99999999\n" }) {
        // Cleared each time so that a message left by the previous text cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(ParseGridTextForm(QString::fromLatin1(bad), back, &error)) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
    }
    EXPECT_FALSE(LoadGridTextFile(dir.filePath("missing.wxp"), back, &error, qint64(1) << 20));
    EXPECT_TRUE(error.contains(dir.filePath("missing.wxp"))) << error.toStdString();

    // A table larger than the limit is refused whole, by name, never read in part as if it were all
    // (the cells past the limit, here the last one, would be lost).
    const qint64 size = QFileInfo(file).size();
    const qint64 limit = size - 1;
    // Emptied first, so that cells found after the refusal could only come from a partial read.
    back = GridText();
    error.clear();
    EXPECT_FALSE(LoadGridTextFile(file, back, &error, limit));
    EXPECT_TRUE(back.cells.empty());
    EXPECT_EQ(error, TooLargeMessage(file, size, limit, kLargestFileSetting));
    EXPECT_TRUE(error.startsWith(file + " is not read")) << error.toStdString();
    // The limit is inclusive: a file of exactly that many bytes still loads, while one byte less
    // refused it above.
    ASSERT_TRUE(LoadGridTextFile(file, back, &error, size)) << error.toStdString();
    EXPECT_EQ(back.cells.size(), g.cells.size());
}

// A table saved by another program in another encoding opens with its text, as any text file the
// program reads: UTF-8 with or without its mark, UTF-16 by its mark, Windows-1252 otherwise.
TEST(ExperimentsTest, GridFilesInEachEncoding)
{
    const QString text = QStringLiteral("1,1\r\n0,0,caf\u00e9 \u2013 na\u00efve\r\n");
    const QString cell = QStringLiteral("caf\u00e9 \u2013 na\u00efve");
    // These encoders write no byte order mark by default, so the cases below put it in front by
    // hand.
    QStringEncoder utf16le(QStringEncoder::Utf16LE), utf16be(QStringEncoder::Utf16BE);
    // Byte 0x96 is the en dash in Windows-1252 but a control character in Latin-1, so the two
    // cannot be confused. An 0xE9 followed by a space is not valid UTF-8, which is what leads to
    // the fallback.
    QByteArray cp1252 = "1,1\n0,0,caf\xe9 \x96 na\xefve\n";
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = { { "utf-8", text.toUtf8() }, { "utf-8 with mark", "\xEF\xBB\xBF" + text.toUtf8() },
        { "utf-16le", "\xFF\xFE" + QByteArray(utf16le(text)) }, { "utf-16be", "\xFE\xFF" + QByteArray(utf16be(text)) },
        { "windows-1252, LF", cp1252 } };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString file = dir.filePath(QString::fromLatin1(c.name) + ".wxp");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        // Closing flushes the buffered bytes to disk before the loader opens the same path.
        f.close();
        GridText g;
        QString error;
        ASSERT_TRUE(LoadGridTextFile(file, g, &error, qint64(1) << 20)) << c.name << ": " << error.toStdString();
        ASSERT_EQ(g.cells.size(), 1u) << c.name;
        EXPECT_EQ(g.cells[0].text, cell) << c.name;
    }
}

// One line per distinct setting, named by the columns that vary, best line first, points by x.
TEST(ExperimentsTest, HistoryChartLines)
{
    // Column 2 is the x value and column 5 the result. The Naive Bayes rows are out of x order on
    // purpose, and one result is not a number.
    const std::vector<QStringList> rows {
        { "Naive Bayes", "Occur", "100", "Chi²-O", "10 folds crossvalidation", "0.6000" },
        { "Naive Bayes", "Occur", "20", "Chi²-O", "10 folds crossvalidation", "0.5000" },
        { "kNN-30", "Occur", "20", "Chi²-O", "Leave one out", "0.7000" },
        { "kNN-30", "Occur", "60", "Chi²-O", "Leave one out", "n/a" },
        { "Naive Bayes", "Occur", "60", "Chi²-O", "10 folds crossvalidation", "0.5500" },
    };
    const std::vector<HistoryLine> lines = HistoryChartLines(rows, 2, 5);
    ASSERT_EQ(lines.size(), 2u);
    // "Occur" and "Chi²-O" are the same in every row and stay out of the label, while the
    // differing validation is added in short form. This line comes first because its best result,
    // 0.7, beats 0.6.
    EXPECT_EQ(lines[0].label, "kNN-30 (n-1)");
    // The "n/a" row at 60 adds no point, and does not become a zero.
    EXPECT_EQ(lines[0].points, QList<QPointF>({ { 20, 0.7 } }));
    EXPECT_EQ(lines[1].label, "Naive Bayes (10x)");
    EXPECT_EQ(lines[1].points, QList<QPointF>({ { 20, 0.5 }, { 60, 0.55 }, { 100, 0.6 } }));
    // Here validation is constant and leaves the label, though the method stays in it without
    // varying. Both rows share x = 10, so only the differing settings can split them into two
    // lines.
    const std::vector<QStringList> varied {
        { "Naive Bayes", "Occur", "10", "Chi²-O", "Leave one out", "0.5" },
        { "Naive Bayes", "", "10", "All", "Leave one out", "0.4" },
    };
    const std::vector<HistoryLine> named = HistoryChartLines(varied, 2, 5);
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0].label, "Naive Bayes (Occur)  / Chi²-O");
    // An empty cell in a varying column gives no parentheses at all, instead of an empty pair.
    EXPECT_EQ(named[1].label, "Naive Bayes  / All");
    EXPECT_TRUE(HistoryChartLines({}, 2, 5).empty());
}
