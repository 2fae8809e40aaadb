// The small pieces of topic modelling: the similarity clustering (against scipy's average linkage), the
// phrase and inverted indexes, pruning's slot rule, reading a factorisation's result into topics, and
// the matrix work files' reading errors.
// finalDiagonal() stays for these tests alone: it shows the communalities the clustering ended with.
#include "topics/SimilarityClustering.h"
#include "topics/TopicComputation.h"
#include "topics/TopicIndexes.h"
#include "topics/TopicWorkFiles.h"

#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace vx;

// Small matrices whose merges can be followed by hand. Cells are addressed from 0, while merges
// and leaf order number the items from 1.
TEST(SimilarityClustering, ThePartsExamples)
{
    SimilarityClustering three(3);
    three.at(0, 1) = three.at(1, 0) = 0.9f;
    three.at(0, 2) = three.at(2, 0) = 0.1f;
    three.at(1, 2) = three.at(2, 1) = 0.5f;
    for (int i = 0; i < 3; ++i)
        three.at(i, i) = 1.0f;
    three.cluster();
    ASSERT_EQ(three.merges().size(), 2u);
    // The merged cluster goes on under the smaller number, so item 2 is absorbed into 1 and the
    // next merge again names 1.
    EXPECT_EQ(three.merges()[0].into, 1);
    EXPECT_EQ(three.merges()[0].absorbed, 2);
    EXPECT_FLOAT_EQ(three.levels()[0], 0.9f);
    EXPECT_EQ(three.merges()[1].into, 1);
    EXPECT_EQ(three.merges()[1].absorbed, 3);
    // Average linkage: item 3 has similarity 0.1 to item 1 and 0.5 to item 2, so it joins their
    // cluster at (0.1 + 0.5) / 2 = 0.3.
    EXPECT_FLOAT_EQ(three.levels()[1], 0.3f);
    EXPECT_EQ(three.leafOrder(), std::vector<int>({ 1, 2, 3 }));
    EXPECT_NEAR(three.finalDiagonal(), 0.5, 1e-7);

    // Items 1 and 3 first, 2 last: 1, 3, 2.
    SimilarityClustering apart(3);
    // Only the cells above the diagonal are filled here, and the order must follow from them: 0.8
    // joins items 1 and 3, then item 2 joins at (0.2 + 0.3) / 2 = 0.25.
    apart.at(0, 2) = 0.8f;
    apart.at(0, 1) = 0.2f;
    apart.at(1, 2) = 0.3f;
    apart.cluster();
    EXPECT_EQ(apart.leafOrder(), std::vector<int>({ 1, 3, 2 }));

    // Equal best values: the pair last in row order merges first ((2, 3) before (1, 2)).
    SimilarityClustering ties(3);
    ties.at(0, 1) = 0.7f;
    ties.at(1, 2) = 0.7f;
    ties.cluster();
    EXPECT_EQ(ties.merges()[0].into, 2);
    EXPECT_EQ(ties.merges()[0].absorbed, 3);
}

// Checks the levels on a larger matrix against an independent implementation. Scipy works on
// distances, here 1 - s, and the average of 1 - s is 1 minus the average of s, so each height h
// corresponds to the level 1 - h.
TEST(SimilarityClustering, LevelsAreOneMinusScipyAverageLinkage)
{
    if (!vxtest::pythonHasModule(QStringLiteral("scipy")))
        GTEST_SKIP() << "python3-scipy is not installed";
    // A fixed seed gives the same matrix on each run with the same library, so a failure can be
    // repeated.
    std::mt19937 rng(39);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    const int n = 14;
    SimilarityClustering c(n);
    QJsonArray rows;
    for (int i = 0; i < n; ++i) {
        c.at(i, i) = 1.0f;
        for (int j = i + 1; j < n; ++j)
            c.at(i, j) = c.at(j, i) = u(rng);
    }
    // Written out before cluster() is called, so scipy gets the similarities as they were,
    // whatever the clustering does to its matrix.
    for (int i = 0; i < n; ++i) {
        QJsonArray row;
        for (int j = 0; j < n; ++j)
            row.append(double(c.at(i, j)));
        rows.append(row);
    }
    c.cluster();
    const vxtest::ProcessResult py = vxtest::runPython(QStringLiteral(
        "import sys, json, numpy as np\n"
        "from scipy.cluster.hierarchy import linkage\n"
        "from scipy.spatial.distance import squareform\n"
        "s = np.array(json.loads(sys.stdin.read() if len(sys.argv) < 2 else sys.argv[1]))\n"
        "d = 1 - s\n"
        "np.fill_diagonal(d, 0)\n"
        "print(json.dumps(list(linkage(squareform(d, checks=False), 'average')[:, 2])))\n"),
        { QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)) });
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    const QJsonArray heights = QJsonDocument::fromJson(py.out.toUtf8()).array();
    // Joining n items into one cluster takes n - 1 merges, here 13; the loop at the end relies on
    // both lists having that length.
    ASSERT_EQ(heights.size(), n - 1);
    std::vector<double> ours, theirs;
    for (float level : c.levels())
        ours.push_back(level);
    for (const QJsonValue& h : heights)
        theirs.push_back(1.0 - h.toDouble());
    // Both lists are sorted so that only the values are compared, not the order in which the two
    // sides report their merges.
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    // The levels are floats and scipy computes in doubles, so the tolerance leaves room for
    // rounding.
    for (int s = 0; s < n - 1; ++s)
        EXPECT_NEAR(ours[std::size_t(s)], theirs[std::size_t(s)], 1e-5) << s;
}

// Covers both indexes, including what they do with unknown words, where their methods differ: one
// keeps its last selection, one throws and one returns an empty list.
TEST(TopicIndexes, ThePartsCases)
{
    PhraseIndex p;
    p.indexString(QStringLiteral("red apple tree"), 7);
    p.indexString(QStringLiteral("apple"), 9);
    EXPECT_EQ(p.words(QStringLiteral("apple")), std::vector<qint32>({ 7, 9 }));
    EXPECT_EQ(p.words(QStringLiteral("APPLE")), std::vector<qint32>({ 7, 9 })); // A to Z fold
    p.indexString(QStringLiteral("two  blanks"), 11); // an empty word between the blanks
    EXPECT_EQ(p.words(QString()), std::vector<qint32>({ 11 }));

    // "apple" has the ids 7 and 9 and "tree" only 7, so the array of "tree" becomes the selection.
    p.getShortestIndex(QStringLiteral("apple tree"));
    EXPECT_EQ(p.selection(), std::vector<qint32>({ 7 })); // "tree" has the shorter array
    p.getShortestIndex(QStringLiteral("nothing here"));
    EXPECT_EQ(p.selection(), std::vector<qint32>({ 7 })); // unchanged

    PhraseIndex u;
    // Gives a the ids 1 and 4, b the ids 4 and 6, and c the ids 2 and 4.
    for (auto [word, id] : { std::pair { "a", 1 }, { "a", 4 }, { "b", 4 }, { "b", 6 }, { "c", 2 }, { "c", 4 } })
        u.indexString(QString::fromLatin1(word), id);
    EXPECT_EQ(u.getAnyIndex2("a", "b"), std::vector<qint32>({ 1, 4, 6 }));
    // The result is not a sorted union. With b, the 4 that ends the first list meets the 4 that
    // starts the second and is kept once; with c, a 2 stands between them and 4 appears twice.
    // Callers must allow for repeated ids.
    EXPECT_EQ(u.getAnyIndex2("a", "c"), std::vector<qint32>({ 1, 4, 2, 4 }));
    EXPECT_THROW(u.getAnyIndex2("a", "zzz"), std::out_of_range);

    InvertedIndex inv;
    // Words are folded to one case, and a record is entered for each call, so record 5 is listed
    // twice under "word".
    inv.addWord(QStringLiteral("word"), 5);
    inv.addWord(QStringLiteral("Word"), 5);
    inv.addWords({ QStringLiteral("word"), QStringLiteral("other") }, 8);
    EXPECT_EQ(inv.getRecords(QStringLiteral("word")), std::vector<qint32>({ 5, 5, 8 }));
    EXPECT_TRUE(inv.getRecords(QStringLiteral("absent")).empty());
    inv.clear();
    EXPECT_EQ(inv.count(), 0);
}

// Checks the slot choice and the two directions of the keyword text: joining with quotes where
// needed, and splitting the forms that runs and enrichment write.
TEST(TopicComputation, LowestMaxAndKeywordText)
{
    const struct {
        double s[3];
        int slot;
    } cases[] = {
        { { 0, 0, 0 }, 3 }, { { 0.1, 0.5, 0.4 }, 1 }, { { 0.5, 0.2, 0.4 }, 2 }, { { 0.5, 0.4, 0.4 }, 3 },
        { { 0.2, 0.2, 0.9 }, 2 },
    };
    // Slots count from 1, and the smallest value wins. Among equal ones the last is taken: three
    // zeros give slot 3, and 0.2, 0.2, 0.9 gives slot 2.
    for (const auto& c : cases)
        EXPECT_EQ(LowestMax(c.s), c.slot) << c.s[0] << " " << c.s[1] << " " << c.s[2];
    // An item with a blank, a quote or a semicolon is put in quotes, with quotes inside it
    // doubled, so that a semicolon within an item cannot be read as a separator.
    EXPECT_EQ(JoinKeywords({ "apple", "new york", "say \"hi\"", "a;b" }),
        QStringLiteral("apple; \"new york\"; \"say \"\"hi\"\"\"; \"a;b\""));
    // Keyword texts as the run writes them (no separator at the end) and as the enrichment does (words,
    // two line feeds, phrases, "; " at the end).
    const struct {
        // In the third text the semicolon after GOLD is followed by a line break instead of a
        // blank, so it is not a separator and stays with the word; the line break does the
        // splitting.
        const char* text;
        QStringList items;
    } texts[] = {
        { "GOLD; SILVER; BANKS", { "GOLD", "SILVER", "BANKS" } },
        { "GOLD; SILVER; \n\nGOLD STANDARD; SILVER COINS; ", { "GOLD", "SILVER", "GOLD STANDARD", "SILVER COINS" } },
        { "  ; GOLD;\r\n\r\nBANKS ", { "GOLD;", "BANKS" } },
        { "", {} },
    };
    for (const auto& t : texts)
        EXPECT_EQ(SplitKeywords(QString::fromUtf8(t.text)), t.items) << t.text;
}

// Reads a small result table in which each row is a topic and each column an item. It asks for two
// topics, four items and a minimum weight of 0.3.
TEST(TopicComputation, ExtractTopicsFromAResultFile)
{
    FactorTable t;
    // The names are deliberately not in alphabetical order, so the tie between zeta and alpha at
    // 0.5 shows that the name decides and not the column.
    t.names = { "zeta", "alpha", "beta", "gamma" };
    t.rows = { { "0.5", "0.5", "0,1", "0.3" }, { "0.01", "0.02", "0.03", "0.04" }, { "0.9", "0.8", "0.7", "0.6" } };
    std::vector<ExtractedTopic> topics;
    std::map<QString, int> table;
    QString error;
    ASSERT_TRUE(ExtractTopics(t, 2, 4, 0.3, false, topics, table, &error)) << error.toStdString();
    ASSERT_EQ(topics.size(), 2u);
    // Ties by name in byte order; items below the minimum weight are not kept; "," is read as a mark.
    EXPECT_EQ(topics[0].keywords, QStringLiteral("alpha; zeta; gamma"));
    // The full list also keeps items below the minimum weight, so beta is there with 0.1, stored
    // as 0.1 times 10000 = 1000.
    EXPECT_EQ(topics[0].full.back().name, QStringLiteral("beta"));
    EXPECT_EQ(topics[0].full.back().loading, 1000);
    // Fewer than ten items: the mean of those there are.
    EXPECT_NEAR(topics[0].coherence, (0.5 + 0.5 + 0.3 + 0.1) / 4, 1e-12);
    // The largest weight in the second row is 0.04, so no item reaches 0.3; the topic still
    // exists, with an empty keyword text.
    EXPECT_TRUE(topics[1].keywords.isEmpty());
    // Only the kept items enter the table: three from topic 1 and none from topic 2. The key is
    // the item, a tab and the topic number.
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at(QStringLiteral("gamma\t1")), 3000);

    t.rows[1][2] = QStringLiteral("x1");
    EXPECT_FALSE(ExtractTopics(t, 2, 4, 0.3, false, topics, table, &error));
    EXPECT_EQ(error, QStringLiteral("Line 3, value 3 of the result file: \"x1\" is not a number."));
    EXPECT_FALSE(ExtractTopics(t, 4, 4, 0.3, false, topics, table, &error));
}

TEST(TopicWorkFiles, SizesThatDisagreeAreRefusedBeforeTheMatrixIsMade)
{
    // A matrix file of L lines is L by L cells, and a labelled one names as many items as its rows hold
    // cells: 300,000 lines of "1" (600 KB) once asked for 300,000 squared cells.
    QByteArray manyLines;
    for (int i = 0; i < 300000; ++i)
        manyLines += "1\r\n";
    // The header's first cell, above the row names, is empty, so the line starts with a tab.
    QByteArray manyNames = "\t";
    for (int i = 0; i < 300000; ++i)
        manyNames += "n" + QByteArray::number(i) + "\t";
    // Drops the tab after the last name, which would otherwise open one more cell in the header.
    manyNames.chop(1);
    manyNames += "\r\n";
    for (int i = 0; i < 300000; ++i)
        manyNames += "x\t1\r\n";
    struct Case {
        const char* name;
        // Picks the load function in the loop below; 0 fills the count matrix, 1 and 2 fill the
        // real one.
        int reader; // 0 counts, 1 reals, 2 labelled
        QByteArray bytes;
        const char* error; // empty: read
    };
    const Case cases[] = {
        { "300,000 lines of one count", 0, manyLines, "300000 lines but 1 cells in line 1" },
        { "300,000 lines of one real", 1, manyLines, "300000 lines but 1 cells in line 1" },
        { "300,000 names, rows of one cell", 2, manyNames, "300000 items but 1 cells in row 1" },
        { "a square count matrix", 0, "1\t2\r\n3\t4\r\n", "" },
        { "a square labelled matrix", 2, "\ta\tb\r\na\t1\t0.5\r\nb\t0.5\t1\r\n", "" },
        { "a labelled row short of a cell", 2, "\ta\tb\r\na\t1\t0.5\r\nb\t0.5\r\n", "2 items but 1 cells in row 2" },
    };
    QTemporaryDir dir;
    const QString file = dir.filePath("work.dat");
    // Each case overwrites the same file but starts with new matrices and an empty error text, so
    // nothing carries over from the case before.
    for (const Case& c : cases) {
        ASSERT_TRUE(vxtest::writeFile(file, c.bytes));
        QString error;
        CountMatrix counts;
        RealMatrix reals;
        QStringList names;
        const bool ok = c.reader == 0 ? LoadIntMatrix(counts, file, &error)
            : c.reader == 1           ? LoadFloatMatrix(reals, file, &error)
                                      : LoadLabelledMatrix(names, reals, file, &error);
        EXPECT_EQ(ok, *c.error == 0) << c.name << " " << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.error))) << c.name << " " << error.toStdString();
        if (ok) {
            // Both readable examples are 2 by 2, so one size serves for all cases that succeed.
            EXPECT_EQ(c.reader == 0 ? counts.n : reals.n, 2) << c.name;
        }
    }
}

// First a file with bad cells, then a save and load of values that are hard to keep, using the
// same file and the same matrix.
TEST(TopicWorkFiles, AMatrixCellThatIsNoNumberIsOneReport)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Correlation.dat");
    ASSERT_TRUE(vxtest::writeFile(file, "1\t0.5\t0\r\n0.5\t1\tabc\r\n0\tdef\t1\r\n"));
    RealMatrix m;
    QString error;
    EXPECT_FALSE(LoadFloatMatrix(m, file, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("line 2, column 3: \"abc\""))) << error.toStdString();

    RealMatrix s;
    s.resize(3);
    s(0, 1) = s(1, 0) = 0.123456789012345678;
    // A tiny negative value that a fixed number of decimals would turn into zero; it has to come
    // back exactly.
    s(2, 2) = -1e-20;
    ASSERT_TRUE(SaveFloatMatrix(s, file));
    // Loads into the matrix left by the failed attempt, which must be filled properly now.
    ASSERT_TRUE(LoadFloatMatrix(m, file, &error)) << error.toStdString();
    EXPECT_EQ(m.n, 3);
    EXPECT_NEAR(m(0, 1), s(0, 1), 1e-15);
    EXPECT_EQ(m(2, 2), -1e-20);
}
