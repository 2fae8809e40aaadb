// The keyword and case clustering drivers on a small unit-by-item table, checked by scipy, numpy and
// sklearn through their work files, and the indices' edge cases.
#include "clustering/ClusterDrivers.h"
#include "clustering/WorkFiles.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace vx;

namespace
{

// A text engine over a unit-by-item table: units are cases, documents, paragraphs and sentences at
// once. The occurrence matrix counts units with each item and with both; the frequency matrix holds the
// squared cosine of two items' frequency columns x 10^8, as the engine does.
class TableSource : public ClusteringSource
{
public:
    // 0 means that the item is absent from the unit; a value above 0 is its frequency there. Each
    // row needs a column for every name.
    std::vector<std::vector<double>> table; // units x items
    QStringList names; // the items' texts in column order
    // Matched by column position. It may be shorter than the names: items beyond its end keep
    // their column's sum.
    std::vector<double> frequencyOverride; // a frequency per item other than the column's sum
    // When set, it needs one number per row of the table in the same order, because a number's
    // position gives its row.
    std::vector<int> caseNumbers; // empty: 1..units
    // Lets a test show that the engine was not asked for a matrix.
    int matrixCalls = 0;

    // Gives -1 for an unknown name, and the callers use the result as an index, so the items
    // passed in must come from the names.
    int column(const QString& name) const { return int(names.indexOf(name)); }

    // Sums each column for the frequency and counts its units above 0 for the cases. An override
    // replaces the frequency alone, so an item can have frequency 3 and still 0 cases.
    std::vector<ClusterItem> includedItems() override
    {
        std::vector<ClusterItem> items;
        for (int c = 0; c < names.size(); ++c) {
            ClusterItem item;
            item.text = names[c];
            for (const auto& row : table) {
                item.frequency += row[size_t(c)];
                item.cases += row[size_t(c)] > 0 ? 1 : 0;
            }
            if (size_t(c) < frequencyOverride.size())
                item.frequency = frequencyOverride[size_t(c)];
            items.push_back(item);
        }
        return items;
    }
    RunCounts runCounts() override
    {
        // The order is cases, documents per case, sentences, paragraphs. One document per case
        // makes all four units the same rows.
        const int units = int(table.size());
        return { units, 1, units, units };
    }
    // Computes the matrix for the listed items and hands it over row by row, with rows and columns
    // counted from 0 in the order of the list, not of the table.
    bool engineMatrix(const QString& items, EngineMatrixKind kind, const QString&, int,
        const std::function<void(int, const quint32*, int)>& rowSink) override
    {
        ++matrixCalls;
        const QStringList lines = items.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const int n = int(lines.size());
        // One buffer serves all rows and is overwritten by the next one, so the pointer given to
        // the sink shows a row's values only during that call.
        std::vector<quint32> row(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const int ci = column(lines[i]);
            for (int j = 0; j < n; ++j) {
                const int cj = column(lines[j]);
                // On the diagonal both items are the same, so "both" becomes the number of units
                // that hold the item.
                double both = 0, ii = 0, jj = 0, ij = 0;
                for (const auto& unit : table) {
                    both += unit[size_t(ci)] > 0 && unit[size_t(cj)] > 0 ? 1 : 0;
                    ii += unit[size_t(ci)] * unit[size_t(ci)];
                    jj += unit[size_t(cj)] * unit[size_t(cj)];
                    ij += unit[size_t(ci)] * unit[size_t(cj)];
                }
                // Columns (1, 1) and (1, 0) have ij = 1, ii = 2 and jj = 1: the squared cosine is
                // 0.5, stored as 50000000. A column of zeros gives 0 instead of a division by 0,
                // and the minimum cuts off rounding above 1.
                if (kind == EngineMatrixKind::Occurrence)
                    row[size_t(j)] = quint32(both);
                else
                    row[size_t(j)] = quint32(std::llround(std::min(1.0, ii > 0 && jj > 0 ? ij * ij / (ii * jj) : 0.0) * 1e8));
            }
            rowSink(i, row.data(), n);
        }
        return true;
    }
    std::vector<int> processedCases() override
    {
        if (!caseNumbers.empty())
            return caseNumbers;
        std::vector<int> cases;
        for (int i = 1; i <= int(table.size()); ++i)
            cases.push_back(i);
        return cases;
    }
    // Returns the case's frequencies in the order of the listed items. The case number has to be
    // one of processedCases(), since its position there selects the row of the table.
    std::vector<double> caseFrequencies(const QString& items, int caseNumber) override
    {
        const std::vector<int> cases = processedCases();
        const auto it = std::find(cases.begin(), cases.end(), caseNumber);
        const auto& unit = table[size_t(it - cases.begin())];
        std::vector<double> out;
        for (const QString& name : items.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            out.push_back(unit[size_t(column(name))]);
        return out;
    }
    QString caseDescription(int caseNumber) override { return QStringLiteral("Case %1").arg(caseNumber); }
};

// Keeps each text in the order it arrives, so that a test can check the first, the last or the
// whole list.
class RecordingFeedback : public ClusteringFeedback
{
public:
    QStringList statuses;
    QStringList messages;
    QStringList developerMessages;
    // Set before a run, it answers each stop question with yes: clearStop() does nothing, so the
    // driver cannot reset it.
    bool stop = false;
    void setStatus(const QString& text) override { statuses.append(text); }
    void showMessage(const QString& text) override { messages.append(text); }
    void developerMessage(const QString& text) override { developerMessages.append(text); }
    bool stopRequested() override { return stop; }
    void clearStop() override { }
};

// The fixed seed makes the table the same in each run. At least two units are needed: each item
// gets one unit where it must occur and the next one where it must not, and with a single unit
// these would coincide.
TableSource randomKeywordTable(quint32 seed, int units, int items)
{
    QRandomGenerator rng(seed);
    TableSource s;
    for (int c = 0; c < items; ++c)
        s.names.append(QStringLiteral("W%1").arg(c, 2, 10, QLatin1Char('0')));
    s.table.assign(size_t(units), std::vector<double>(size_t(items), 0.0));
    for (int c = 0; c < items; ++c) {
        // Each item in some units but never in all of them (a constant column has no correlation).
        const int first = int(rng.bounded(units));
        // Frequencies run from 1 to 4, as bounded(4) gives 0 to 3. The loop below may draw this
        // one again but never sets it to 0.
        s.table[size_t(first)][size_t(c)] = 1 + rng.bounded(4);
        for (int u = 0; u < units; ++u)
            if (u != (first + 1) % units && rng.bounded(100) < 30)
                s.table[size_t(u)][size_t(c)] = 1 + rng.bounded(4);
        // The unit after the first one stays empty, wrapping round at the end: with 40 units and
        // first = 39 it is unit 0.
        s.table[size_t((first + 1) % units)][size_t(c)] = 0;
    }
    return s;
}

QJsonArray jsonTable(const std::vector<std::vector<double>>& table)
{
    QJsonArray rows;
    for (const auto& row : table) {
        QJsonArray r;
        for (double v : row)
            r.append(v);
        rows.append(r);
    }
    return rows;
}

// Creates the subfolder before returning its path, so that the driver gets a folder that exists.
// Runs need folders of their own because their work files have the same names.
QString folderIn(const QTemporaryDir& dir, const QString& name)
{
    QDir(dir.path()).mkpath(name);
    return dir.filePath(name);
}

// Picks one row, counted from 1, out of the n rows of the stored matrix. The cells come back in a
// vector counted from 0, so column j is at j - 1. It is empty if the reader delivers no such row.
std::vector<std::pair<qint32, float>> proximityRow(const QString& folder, int n, int row)
{
    std::vector<std::pair<qint32, float>> out;
    ReadProximityRows(WorkFilePath(folder, kProximityFile), n, [&](int i, const auto& cells) {
        if (i == row)
            out = cells;
    });
    return out;
}

} // namespace

TEST(ProximityDrivers, IndicesAndCasesEqualScipyNumpyAndSklearn)
{
    QTemporaryDir dir;
    TableSource keywords = randomKeywordTable(7, 40, 12);
    // The spec carries the raw tables, the labels and the result folders, from which the Python
    // script can check the results on its own.
    QJsonObject spec;
    spec["table"] = jsonTable(keywords.table);
    spec["labels"] = QJsonArray::fromStringList(keywords.names);
    QJsonObject folders;
    const std::pair<const char*, SimilarityIndex> indices[] = { { "jaccard", SimilarityIndex::Jaccard },
        { "sorensen", SimilarityIndex::Sorensen }, { "phi", SimilarityIndex::AdjustedPhi },
        { "cosine", SimilarityIndex::CosineTheta } };
    for (const auto& [name, index] : indices) {
        RecordingFeedback feedback;
        KeywordClusteringOptions options;
        options.index = index;
        options.unit = CooccurrenceUnit::SameCase;
        const QString folder = folderIn(dir, QLatin1String(name));
        const ClusteringOutcome outcome = ClusterWords(keywords, feedback, options, folder);
        ASSERT_TRUE(outcome.clustered) << name;
        EXPECT_EQ(outcome.itemLabels, keywords.names);
        // Joining 12 items into one cluster takes 11 steps, one line each.
        EXPECT_EQ(outcome.scheduleLines.size(), 11);
        EXPECT_EQ(outcome.sharedClusterCount, 4);
        folders[QLatin1String(name)] = folder;
    }
    spec["keywords"] = folders;
    {
        RecordingFeedback feedback;
        KeywordClusteringOptions options;
        options.index = SimilarityIndex::Jaccard;
        options.unit = CooccurrenceUnit::SameCase;
        // The same table and index as the first run, so the second-order step is what differs.
        options.secondOrder = true;
        ASSERT_TRUE(ClusterWords(keywords, feedback, options, folderIn(dir, "second")).clustered);
        spec["second"] = dir.filePath("second");
    }
    {
        // Cases: 15 cases over 8 words; word 0 is in every case and weighs log10(1) = 0, and case 5 holds
        // word 0 alone, so its weighted row is empty.
        TableSource cases;
        QRandomGenerator rng(11);
        for (int c = 0; c < 8; ++c)
            cases.names.append(QStringLiteral("word%1").arg(c));
        cases.table.assign(15, std::vector<double>(8, 0.0));
        // Row 1 is case 5. The test r != 1 stands before the draw, so this row gets word 0 and
        // nothing else.
        for (int r = 0; r < 15; ++r)
            for (int c = 0; c < 8; ++c)
                if (c == 0 || (r != 1 && rng.bounded(100) < 40))
                    cases.table[size_t(r)][size_t(c)] = 1 + rng.bounded(5);
        // Word c is set in row c + 7, that is in rows 8 to 14, so the empty case in row 1 is left
        // as it is.
        for (int c = 1; c < 8; ++c)
            cases.table[size_t(c + 7)][size_t(c)] = 2; // every word somewhere
        // Numbers with gaps tell a case's number from its position: the second case is number 5,
        // and its label has to show 5 and not 2.
        cases.caseNumbers = { 3, 5, 8, 9, 10, 11, 12, 20, 21, 22, 30, 31, 40, 41, 42 };
        RecordingFeedback feedback;
        const ClusteringOutcome outcome = ClusterCases(cases, feedback, folderIn(dir, "cases"));
        ASSERT_TRUE(outcome.clustered);
        ASSERT_EQ(outcome.caseLabels.size(), 15);
        EXPECT_EQ(outcome.caseLabels[1], qMakePair(QStringLiteral("Case 5 #5"), 5));
        QJsonObject c;
        c["table"] = jsonTable(cases.table);
        c["folder"] = dir.filePath("cases");
        c["labels"] = QJsonArray::fromStringList(outcome.itemLabels);
        spec["cases"] = c;
        // The case without weight: cosine 0 with every other case, records (0, 0) but the diagonal.
        const auto row = proximityRow(dir.filePath("cases"), 15, 2);
        for (int j = 1; j <= 15; ++j)
            EXPECT_EQ(row[size_t(j - 1)], (j == 2 ? std::pair<qint32, float>(1, 1.0f) : std::pair<qint32, float>(0, 0.0f)));
    }

    const QString input = dir.filePath("spec.json");
    ASSERT_TRUE(vxtest::writeFile(input, QJsonDocument(spec).toJson(QJsonDocument::Compact)));
    // The script reads the work files through the paths in the spec, so it has to run while the
    // temporary folder still exists.
    const vxtest::ProcessResult r = vxtest::runPython(
        QString::fromUtf8(vxtest::readFile(vxtest::sourcePath(QStringLiteral("tests/clustering/proximity_check.py")))),
        { input }, 300000);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed().toStdString(), "OK") << r.err.toStdString();
}

TEST(ProximityDrivers, IndexValuesOfTheEdgeCases)
{
    // The counts are units with both items, units with the first, units with the second, all
    // units, and the engine's squared cosine x 10^8. "failed" tells a 0 that stands for an index
    // without a value from a calculated 0.
    struct Case {
        const char* name;
        SimilarityIndex index;
        PairCounts counts;
        double value;
        bool failed;
    };
    // Jaccard is 2 / (4 + 5 - 2) and Sorensen 2 * 2 / (4 + 5). Inclusion expects 9 * 10 / (100 -
    // 11) = 90 / 89 common units, where 11 is the number of units with either item. For { 2, 4,
    // 10, 20 } it expects 40 / 8 = 5, more than the 2 found, so the value is 0. Phi of { 0, 5, 5,
    // 10 } is -25 / 25. The cosine is the root of 25000000 / 10^8 = 0.25.
    const Case cases[] = {
        { "jaccard of nothing", SimilarityIndex::Jaccard, { 0, 0, 0, 10, 0 }, 0, true },
        { "jaccard", SimilarityIndex::Jaccard, { 2, 4, 5, 10, 0 }, 2.0 / 7, false },
        { "sorensen", SimilarityIndex::Sorensen, { 2, 4, 5, 10, 0 }, 4.0 / 9, false },
        { "association always together", SimilarityIndex::AssociationStrength, { 7, 7, 7, 30, 0 }, 1, false },
        { "association", SimilarityIndex::AssociationStrength, { 2, 4, 5, 30, 0 }, 0.2, false },
        { "inclusion below expected", SimilarityIndex::Inclusion, { 2, 4, 10, 20, 0 }, 0, false },
        { "inclusion", SimilarityIndex::Inclusion, { 8, 9, 10, 100, 0 }, (8 - 90.0 / 89) / (9 - 90.0 / 89), false },
        // Every unit holds one of the two items: no expected count, the pair gets 0.
        { "inclusion without expected count", SimilarityIndex::Inclusion, { 2, 5, 7, 10, 0 }, 0, true },
        { "phi avoiding", SimilarityIndex::AdjustedPhi, { 0, 5, 5, 10, 0 }, -1, false },
        { "phi product 0", SimilarityIndex::AdjustedPhi, { 3, 3, 10, 10, 0 }, 0, false },
        { "cosine", SimilarityIndex::CosineTheta, { 0, 0, 0, 0, 25000000 }, 0.5, false },
    };
    for (const Case& c : cases) {
        // Set anew for each case, so that a failure told for one case cannot show up in the next.
        bool failed = false;
        EXPECT_NEAR(SimilarityValue(c.index, c.counts, &failed), c.value, 1e-12) << c.name;
        EXPECT_EQ(failed, c.failed) << c.name;
    }
    EXPECT_EQ(SimilarityIndexCaptions().size(), 6);
    EXPECT_EQ(SimilarityIndexCaptions()[5], "Association Strength (occurrence)");
}

TEST(ProximityDrivers, UnitsOfTheOccurrenceChoices)
{
    // 10 cases with 3 documents each, 400 sentences and 120 paragraphs. Documents are not counted
    // directly: 10 * 3 = 30.
    const RunCounts counts { 10, 3, 400, 120 };
    struct Case {
        CooccurrenceUnit unit;
        WindowLimit limit;
        double units;
        const char* code;
        int window;
    };
    // A word window is measured against the 400 sentences whatever its limit; the limit only
    // changes the code letter. The other units ignore the limit and report window 0, although 7
    // words are set for them too.
    const Case cases[] = {
        { CooccurrenceUnit::SameCase, WindowLimit::SameDocument, 10, "R", 0 },
        { CooccurrenceUnit::SameDocument, WindowLimit::SameDocument, 30, "D", 0 },
        { CooccurrenceUnit::SameParagraph, WindowLimit::SameDocument, 120, "P", 0 },
        { CooccurrenceUnit::SameSentence, WindowLimit::SameDocument, 400, "S", 0 },
        { CooccurrenceUnit::WordWindow, WindowLimit::SameDocument, 400, "D", 7 },
        { CooccurrenceUnit::WordWindow, WindowLimit::SameParagraph, 400, "P", 7 },
        { CooccurrenceUnit::WordWindow, WindowLimit::SameSentence, 400, "S", 7 },
    };
    for (const Case& c : cases) {
        KeywordClusteringOptions o;
        o.unit = c.unit;
        o.windowLimit = c.limit;
        o.windowWords = 7;
        const UnitChoice u = CooccurrenceUnits(o, counts);
        EXPECT_EQ(u.units, c.units);
        EXPECT_EQ(u.code, QLatin1String(c.code));
        EXPECT_EQ(u.window, c.window);
    }
}

TEST(ProximityDrivers, SelectionWindowDiagonalStopAndTooFewItems)
{
    QTemporaryDir dir;
    TableSource s = randomKeywordTable(3, 12, 5);
    // An item in no unit stays out of the occurrence indices but counts for the cosine by its frequency.
    s.names.append(QStringLiteral("ZZ"));
    // The new name needs a column in each row, here of zeros, or the lookups by column would run
    // past the row's end.
    for (auto& row : s.table)
        row.push_back(0);
    // Overrides go by position, so the first five items need entries as well. They are filled with
    // their column sums, which changes nothing for them; the sixth item alone gets a frequency
    // that its column does not show.
    s.frequencyOverride = { 0, 0, 0, 0, 0, 0 };
    for (int c = 0; c < 5; ++c)
        for (const auto& row : s.table)
            s.frequencyOverride[size_t(c)] += row[size_t(c)];
    s.frequencyOverride[5] = 3;
    {
        RecordingFeedback feedback;
        KeywordClusteringOptions o;
        o.index = SimilarityIndex::Jaccard;
        const ClusteringOutcome out = ClusterWords(s, feedback, o, dir.path());
        EXPECT_EQ(out.itemLabels.size(), 5);
        EXPECT_FALSE(out.itemLabels.contains("ZZ"));
        EXPECT_EQ(feedback.statuses.first(), "Computing similarity matrix");
        EXPECT_TRUE(feedback.statuses.contains("Computing cluster analysis"));
        EXPECT_EQ(feedback.statuses.last(), QString()); // the information panel is blanked at the end
    }
    {
        // Word windows are not counted per item: the diagonal of "Crosstab1.txt" shows the frequencies.
        RecordingFeedback feedback;
        KeywordClusteringOptions o;
        o.index = SimilarityIndex::AssociationStrength;
        o.unit = CooccurrenceUnit::WordWindow;
        // With this unit the engine's diagonal would give the number of units with the item, which
        // can be lower than its frequency. The check below tells the two apart.
        ASSERT_TRUE(ClusterWords(s, feedback, o, dir.path()).clustered);
        const QStringList rows = ReadTextLines(WorkFilePath(dir.path(), kCountMatrixFile));
        ASSERT_EQ(rows.size(), 5);
        // Item i's own count is in field i + 1, as the count columns start after the first field.
        // It is written with three decimals, so 7 reads "7.000".
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(rows[i].split('\t')[i + 1], QString::number(s.frequencyOverride[size_t(i)], 'f', 3));
    }
    {
        // Stopped before the matrix is stored: item list and counts are new, nothing else is written.
        QTemporaryDir stopped;
        RecordingFeedback feedback;
        // The first time the driver asks, the answer is already yes, so the files found afterwards
        // were written before that point.
        feedback.stop = true;
        KeywordClusteringOptions o;
        o.index = SimilarityIndex::Jaccard;
        const ClusteringOutcome out = ClusterWords(s, feedback, o, stopped.path());
        EXPECT_FALSE(out.clustered);
        EXPECT_TRUE(QFile::exists(WorkFilePath(stopped.path(), kItemListFile)));
        EXPECT_TRUE(QFile::exists(WorkFilePath(stopped.path(), kCountMatrixFile)));
        EXPECT_FALSE(QFile::exists(WorkFilePath(stopped.path(), kProximityFile)));
        EXPECT_FALSE(QFile::exists(WorkFilePath(stopped.path(), kClusterFile)));
    }
    {
        // One item with cases: two are needed; no work file, results stay stale.
        QTemporaryDir one;
        TableSource single;
        // "B" occurs in neither case, so one usable item is left although two are included.
        single.names = { "A", "B" };
        single.table = { { 1, 0 }, { 2, 0 } };
        RecordingFeedback feedback;
        KeywordClusteringOptions o;
        o.index = SimilarityIndex::Jaccard;
        const ClusteringOutcome out = ClusterWords(single, feedback, o, one.path());
        EXPECT_FALSE(out.clustered);
        EXPECT_EQ(feedback.messages, QStringList { TooFewItemsMessage() });
        EXPECT_TRUE(QDir(one.path()).isEmpty());
        // The number of items is checked before the engine is asked for a matrix.
        EXPECT_EQ(single.matrixCalls, 0);
        // Now both words occur but there is a single case, so clustering cases fails for the same
        // lack of a second object.
        single.caseNumbers = { 4 };
        single.table = { { 1, 1 } };
        // The message of the run above has to go, or the comparison below would see two.
        feedback.messages.clear();
        EXPECT_FALSE(ClusterCases(single, feedback, one.path()).clustered);
        EXPECT_EQ(feedback.messages, QStringList { TooFewItemsMessage() });
        EXPECT_TRUE(QDir(one.path()).isEmpty());
    }
    {
        // No included item: nothing at all.
        QTemporaryDir none;
        // Without names includedItems() is empty. Unlike the single item above, this does not even
        // bring the message about too few items.
        TableSource empty;
        RecordingFeedback feedback;
        EXPECT_FALSE(ClusterWords(empty, feedback, KeywordClusteringOptions(), none.path()).clustered);
        EXPECT_FALSE(ClusterCases(empty, feedback, none.path()).clustered);
        EXPECT_TRUE(feedback.messages.isEmpty());
        EXPECT_TRUE(feedback.statuses.isEmpty());
    }
}

TEST(ProximityDrivers, JaccardFailuresAreToldToDevelopers)
{
    // The engine counts no unit for two listed items (their windows hold nothing): Jaccard of the pair
    // cannot be calculated, gives 0 and names the pair for developers.
    class EmptyDiagonal : public TableSource
    {
    public:
        // Ignores the table and gives the diagonal 0, 0, 3 with zeros elsewhere. For A and B
        // Jaccard is 0 / (0 + 0 - 0), which has no value; for A and C it is 0 / (0 + 3), a
        // calculated 0.
        bool engineMatrix(const QString& items, EngineMatrixKind, const QString&, int,
            const std::function<void(int, const quint32*, int)>& rowSink) override
        {
            const int n = int(items.split('\n', Qt::SkipEmptyParts).size());
            std::vector<quint32> row(static_cast<size_t>(n), 0);
            for (int i = 0; i < n; ++i) {
                // Clears the diagonal value that the previous row left in the shared buffer.
                std::fill(row.begin(), row.end(), 0);
                row[size_t(i)] = i < 2 ? 0 : 3;
                rowSink(i, row.data(), n);
            }
            return true;
        }
    } s;
    s.names = { "A", "B", "C" };
    // Each item occurs in the table, so all three are included and get as far as the index.
    s.table = { { 1, 1, 1 } };
    QTemporaryDir dir;
    RecordingFeedback feedback;
    KeywordClusteringOptions o;
    o.index = SimilarityIndex::Jaccard;
    ASSERT_TRUE(ClusterWords(s, feedback, o, dir.path()).clustered);
    // Items are named by position from 1, and the failing pair is told once from each side. A with
    // itself and the pairs with C bring no message.
    EXPECT_EQ(feedback.developerMessages, (QStringList { "1  2", "2  1" }));
}

TEST(ProximityDrivers, SecondOrderCosineLeavesOutTheTwoItems)
{
    // Rows of a first-order matrix with counts on the diagonal.
    const std::vector<std::vector<float>> s { { 5, 0.5f, 0.2f, 0 }, { 0.5f, 4, 0.2f, 0.4f }, { 0.2f, 0.2f, 3, 0 },
        { 0, 0.4f, 0, 2 } };
    // The rows are passed as 32-bit words that hold the bits of floats, so the values are copied
    // byte by byte and not converted. "rows" keeps pointers into this vector, which has to live,
    // and not be resized, as long as they are used.
    std::vector<std::vector<quint32>> bits(4, std::vector<quint32>(4));
    SimilarityRows rows;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            std::memcpy(&bits[size_t(r)][size_t(c)], &s[size_t(r)][size_t(c)], 4);
        rows.push_back(bits[size_t(r)].data());
    }
    // Only tests call SecondOrderCosine: the direct definition of the second-order cosine, kept to state
    // what the blocked matrix computation of the program's table computes.
    // Items 1 and 2 over items 3 and 4: (0.2, 0) and (0.2, 0.4).
    EXPECT_NEAR(SecondOrderCosine(rows, 4, 1, 2), 0.04 / std::sqrt(0.04 * 0.2), 1e-6);
    // Items 3 and 4 over items 1 and 2: (0.2, 0.2) and (0, 0.4).
    EXPECT_NEAR(SecondOrderCosine(rows, 4, 3, 4), 0.08 / std::sqrt(0.08 * 0.16), 1e-6);
    // Item 1 and item 3 over items 2 and 4: (0.5, 0) and (0.2, 0).
    EXPECT_NEAR(SecondOrderCosine(rows, 4, 1, 3), 1.0, 1e-6);
    // A profile of zeros gives 0.
    const std::vector<std::vector<float>> z { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
    std::vector<std::vector<quint32>> zb(3, std::vector<quint32>(3));
    SimilarityRows zr;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            std::memcpy(&zb[size_t(r)][size_t(c)], &z[size_t(r)][size_t(c)], 4);
        zr.push_back(zb[size_t(r)].data());
    }
    // Without items 1 and 2 themselves, item 3 is all that remains, and both have 0 there. The 1s
    // on the diagonal must not enter, and 0 / 0 must not come out.
    EXPECT_EQ(SecondOrderCosine(zr, 3, 1, 2), 0);
}

// The index values and the work files' lines are computed on several threads, block of rows by block of
// rows: with more items than one block holds, every file and message is the same for any number of
// threads. Some items have no unit, so that Jaccard's failures are told, in row order.
TEST(ProximityDrivers, WorkFilesAreTheSameForAnyNumberOfThreads)
{
    // Supplies 600 items without a table: it overrides the items, the run counts and the matrix
    // that the base class would take from one.
    class RandomCounts : public TableSource
    {
    public:
        int n = 600;
        // The frequencies 1 to 7 and the cases 1 to 5 are above 0 for all items, also for those
        // with a 0 on the matrix diagonal, so none is left out beforehand.
        std::vector<ClusterItem> includedItems() override
        {
            std::vector<ClusterItem> items;
            for (int i = 0; i < n; ++i)
                items.push_back({ QStringLiteral("W%1").arg(i, 3, 10, QLatin1Char('0')), 1.0 + i % 7, 1.0 + i % 5 });
            return items;
        }
        RunCounts runCounts() override { return { 40, 1, 40, 40 }; }
        bool engineMatrix(const QString&, EngineMatrixKind, const QString&, int,
            const std::function<void(int, const quint32*, int)>& rowSink) override
        {
            // Seeded inside the call, so that each run gets the same matrix. Otherwise the runs
            // would differ for a reason that has nothing to do with threads.
            QRandomGenerator rng(5);
            std::vector<quint32> diagonal(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i)
                diagonal[size_t(i)] = i % 97 == 3 ? 0 : 1 + rng.bounded(30);
            std::vector<std::vector<quint32>> m(size_t(n), std::vector<quint32>(size_t(n), 0));
            for (int i = 0; i < n; ++i)
                for (int j = i; j < n; ++j) {
                    // Two items cannot share more units than the rarer one has. bounded(bound + 1)
                    // draws from 0 up to and including that number.
                    const quint32 bound = std::min(diagonal[size_t(i)], diagonal[size_t(j)]);
                    m[size_t(i)][size_t(j)] = i == j ? diagonal[size_t(i)] : bound == 0 ? 0 : rng.bounded(bound + 1);
                    // Both halves get the same value, as a pair's common count does not depend on
                    // its order.
                    m[size_t(j)][size_t(i)] = m[size_t(i)][size_t(j)];
                }
            for (int i = 0; i < n; ++i)
                rowSink(i, m[size_t(i)].data(), n);
            return true;
        }
    };
    const char* files[] = { kItemListFile, kProximityFile, kClusterFile, kScheduleFile, kCountMatrixFile,
        kSimilarityMatrixFile };
    struct Case {
        SimilarityIndex index;
        bool secondOrder;
    };
    for (const Case c : { Case { SimilarityIndex::Jaccard, false }, Case { SimilarityIndex::AdjustedPhi, false },
             Case { SimilarityIndex::Inclusion, true } }) {
        QList<QByteArray> first;
        QStringList firstMessages;
        // One thread has to come first, because its files and messages are the reference for the
        // other two runs.
        for (const int threads : { 1, 3, 8 }) {
            // Source, folder and feedback are new for each run, so nothing written by an earlier
            // one can pass for a result of this one.
            RandomCounts s;
            QTemporaryDir dir;
            RecordingFeedback feedback;
            KeywordClusteringOptions o;
            o.index = c.index;
            o.secondOrder = c.secondOrder;
            o.threads = threads;
            ASSERT_TRUE(ClusterWords(s, feedback, o, dir.path()).clustered);
            QList<QByteArray> contents;
            for (const char* name : files)
                contents.append(vxtest::readFile(WorkFilePath(dir.path(), name)));
            if (threads == 1) {
                first = contents;
                firstMessages = feedback.developerMessages;
                // A cell is a 32-bit integer and a float, 8 bytes, so the size is 4 + 8 * 360001 =
                // 2880012.
                EXPECT_EQ(vxtest::readFile(WorkFilePath(dir.path(), kProximityFile)).size(), 4 + 8 * (600 * 600 + 1));
                // Seven items fail with each of the six others, told from both sides: 7 * 6 = 42.
                // In row order the list starts with row 4 and its first partner 101 and ends with
                // row 586 and its last partner 489.
                if (c.index == SimilarityIndex::Jaccard && !c.secondOrder) {
                    // Items 4, 101, 198, 295, 392, 489 and 586 are in no unit: each pair of them fails.
                    EXPECT_EQ(firstMessages.size(), 42);
                    EXPECT_EQ(firstMessages.value(0), QStringLiteral("4  101"));
                    EXPECT_EQ(firstMessages.value(41), QStringLiteral("586  489"));
                }
                continue;
            }
            // Compared inside EXPECT_TRUE, since a failing EXPECT_EQ would print the contents of
            // both files, megabytes for the matrix. The contents were collected in the order of
            // "files", so k names the same file in both lists.
            for (int k = 0; k < int(std::size(files)); ++k)
                EXPECT_TRUE(contents[k] == first[k]) << files[k] << " with " << threads << " threads, index "
                                                      << int(c.index) << (c.secondOrder ? " second order" : "");
            // The order counts as well: messages from blocks that finish early must still come out
            // by row.
            EXPECT_EQ(feedback.developerMessages, firstMessages) << threads;
        }
    }
}
