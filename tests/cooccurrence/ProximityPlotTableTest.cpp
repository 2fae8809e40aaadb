// The proximity plot's table read from the work files (numpy reads the same "CROSSDAT.1/2"), its status
// sentences, the automatic choice of items and their order in the plot.
#include "cooccurrence/ProximityPlotTable.h"

#include "clustering/WorkFiles.h"

#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// The position in this list is the item's row and column in both matrices below, so moving a label
// means changing them too.
const QStringList kLabels { "APPLE", "PEAR", "FIG", "KIWI", "LIME", "PLUM RED" };
// Counts (diagonal: the item's own count) and similarities; FIG-APPLE co-occur but their similarity is 0.
const qint32 kCounts[6][6] = { { 9, 4, 3, 2, 5, 1 }, { 4, 7, 1, 0, 2, 0 }, { 3, 1, 6, 0, 0, 2 }, { 2, 0, 0, 8, 6, 3 },
    { 5, 2, 0, 6, 10, 0 }, { 1, 0, 2, 3, 0, 4 } };
const float kValues[6][6]
    = { { 1, 0.25f, 0, 0.1f, 0.4f, 0.05f }, { 0.25f, 1, 0.08f, 0, 0.12f, 0 }, { 0, 0.08f, 1, 0, 0, 0.3f },
          { 0.1f, 0, 0, 1, 0.55f, 0.2f }, { 0.4f, 0.12f, 0, 0.55f, 1, 0 }, { 0.05f, 0, 0.3f, 0.2f, 0, 1 } };

// Writes the item list, then the 36 cells row by row, both halves and the diagonal included. The
// matrix file ends up with 37 records, since the script below finds one more before the first
// cell.
void writeWorkFiles(const QString& folder)
{
    WriteTextLines(WorkFilePath(folder, kItemListFile), ItemListLines(kLabels));
    ProximityWriter w(WorkFilePath(folder, kProximityFile), 6);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            w.write(kCounts[i][j], kValues[i][j]);
    w.commit();
}

} // namespace

TEST(ProximityPlotTable, RowsEqualANumpyReadingOfTheWorkFiles)
{
    if (!vxtest::pythonHasModule(QStringLiteral("numpy")))
        GTEST_SKIP() << "python3-numpy is not installed (scripts/setup.sh)";
    QTemporaryDir dir;
    writeWorkFiles(dir.path());
    // These two have a similarity of 0.1 with each other, so a reader that let targets through as
    // keywords would give extra rows here.
    const QStringList targets { "APPLE", "KIWI" };
    const ProximityPlotTable table = ReadProximityPlotTable(dir.path(), targets);
    ASSERT_TRUE(table.error.isEmpty()) << table.error.toStdString();

    // The script works the rows out from the raw bytes: a 4-byte head, one record to pass over,
    // then n x n records of a 32-bit count and a 32-bit float. For APPLE and LIME it finds 5
    // together, 10 - 5 = 5 for LIME alone, 9 - 5 = 4 for APPLE alone, and 0.4. Sorting by falling
    // similarity means that the order of the table is checked too.
    const vxtest::ProcessResult r = vxtest::runPython(QStringLiteral(R"(
import json, sys
import numpy as np
folder, targets = sys.argv[1], sys.argv[2:]
lines = open(folder + "/CROSSDAT.1", encoding="utf-8", newline="").read().split("\r\n")
n = int(lines[0]); labels = lines[1:n + 1]
raw = np.fromfile(folder + "/CROSSDAT.2", dtype=np.dtype([("c", "<i4"), ("v", "<f4")]), offset=4)
assert len(raw) == n * n + 1
cells = raw[1:].reshape(n, n)
rows = []
for t in targets:
    k = labels.index(t)
    for o in range(n):
        if o == k or labels[o] in targets:
            continue
        i, j = min(k, o), max(k, o)
        s = float(cells["v"][i, j])
        if s > 0:
            c = int(cells["c"][i, j])
            rows.append([t, labels[o], c, int(cells["c"][o, o]) - c, int(cells["c"][k, k]) - c, s])
rows.sort(key=lambda row: -row[5])
print(json.dumps(rows))
)"),
        QStringList { dir.path() } + targets);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray expected = QJsonDocument::fromJson(r.out.toUtf8()).array();
    // Stops here on a difference, because the loop indexes both lists by the same number. Five
    // rows are expected: LIME 0.55 and 0.4, PEAR 0.25, PLUM RED 0.2 and 0.05.
    ASSERT_EQ(int(table.rows.size()), int(expected.size()));
    for (int i = 0; i < int(expected.size()); ++i) {
        const QJsonArray e = expected[i].toArray();
        const ProximityRow& row = table.rows[size_t(i)];
        EXPECT_EQ(row.target, e[0].toString()) << i;
        EXPECT_EQ(row.keyword, e[1].toString()) << i;
        EXPECT_EQ(row.cooccurs, e[2].toInt()) << i;
        EXPECT_EQ(row.doNot, e[3].toInt()) << i;
        EXPECT_EQ(row.isAbsent, e[4].toInt()) << i;
        EXPECT_DOUBLE_EQ(row.similarity, e[5].toDouble()) << i;
    }
    // Targets are never keywords; a pair of similarity 0 gives no row even with co-occurrences; LIME is
    // near both targets and has two rows.
    int lime = 0;
    for (const ProximityRow& row : table.rows) {
        EXPECT_FALSE(targets.contains(row.keyword));
        EXPECT_FALSE(row.target == "APPLE" && row.keyword == "FIG");
        lime += row.keyword == "LIME";
    }
    EXPECT_EQ(lime, 2);
    // Its plot score is the larger of the two.
    const std::vector<PlotKeyword> plot = PlotKeywords(table.rows, { "LIME", "PEAR", "KIWI" }, targets, false);
    ASSERT_EQ(plot.size(), size_t(2));
    EXPECT_EQ(plot[0].label, QStringLiteral("LIME"));
    EXPECT_EQ(plot[0].score, 550);
    const std::vector<PlotKeyword> alphabetical = PlotKeywords(table.rows, { "LIME", "PEAR" }, targets, true);
    EXPECT_EQ(alphabetical[0].label, QStringLiteral("LIME"));
    EXPECT_DOUBLE_EQ(RowSimilarity(table.rows, "KIWI", "PEAR"), 0.0);
}

TEST(ProximityPlotTable, MissingWorkFilesGiveAMessageAndNoRows)
{
    QTemporaryDir dir;
    ProximityPlotTable table = ReadProximityPlotTable(dir.path(), { "APPLE" });
    EXPECT_TRUE(table.rows.empty());
    EXPECT_TRUE(table.error.contains("CROSSDAT.1")) << table.error.toStdString();
    // A matrix shorter than its item list says.
    WriteTextLines(WorkFilePath(dir.path(), kItemListFile), ItemListLines(kLabels));
    // The head says 5 records and 40 zero bytes follow, 8 for each, while six items need 37
    // records. The length 4 is given because the literal holds zero bytes, at which a plain C
    // string would end.
    vxtest::writeFile(WorkFilePath(dir.path(), kProximityFile), QByteArray("\x05\0\0\0", 4) + QByteArray(40, '\0'));
    table = ReadProximityPlotTable(dir.path(), { "APPLE" });
    EXPECT_TRUE(table.rows.empty());
    EXPECT_FALSE(table.error.isEmpty());
}

TEST(ProximityPlotTable, SentencesAndColumns)
{
    struct Case {
        qint32 c, doNot, absent;
        const char* sentence;
    };
    // 0 and 1 take the singular; 2, 5 and 12 take the plural.
    const Case cases[] = {
        { 1, 0, 2, "LIME appears along with kiwi 1 time, and without it 0 time.  Kiwi appears without Lime 2 times." },
        { 5, 12, 1,
            "LIME appears along with kiwi 5 times, and without it 12 times.  Kiwi appears without Lime 1 time." },
    };
    for (const Case& c : cases) {
        ProximityRow row { "Kiwi", "Lime", c.c, c.doNot, c.absent, 0.5 };
        QString expected = QString::fromUtf8(c.sentence);
        // The replacement is case-sensitive: it changes the target inside the first sentence and
        // leaves the Kiwi that opens the second.
        expected.replace("kiwi", "KIWI");
        EXPECT_EQ(ProximityStatus(row), QChar(0x00A0) + expected);
    }
    EXPECT_EQ(StrengthBullets(0.11), QString(6, QChar(0x2022)));
    EXPECT_TRUE(StrengthBullets(0.0).isEmpty());
    // The short name drops the possessive with what follows it, and the bracketed part. Either of
    // the first two flags gives Cosine whatever the text says.
    EXPECT_EQ(CoefficientName(false, false, false, "Jaccard's coefficient (occurrence)"), QStringLiteral("Jaccard"));
    EXPECT_EQ(CoefficientName(false, false, false, "Sorensen (occurrence)"), QStringLiteral("Sorensen"));
    EXPECT_EQ(CoefficientName(true, false, false, "Jaccard's coefficient (occurrence)"), QStringLiteral("Cosine"));
    EXPECT_EQ(CoefficientName(false, true, false, "Jaccard"), QStringLiteral("Cosine"));
    const double increments[][2] = { { 0.05, 0.01 }, { 0.15, 0.02 }, { 0.3, 0.05 }, { 0.5, 0.1 }, { 0.9, 0.1 } };
    for (const auto& i : increments)
        EXPECT_DOUBLE_EQ(RangeIncrement(i[0]), i[1]) << i[0];
}

TEST(ProximityPlotTable, AutomaticChoice)
{
    // Three targets, each with three keywords of its own.
    std::vector<ProximityRow> rows;
    const char* targets[] = { "A", "B", "C" };
    for (int t = 0; t < 3; ++t)
        for (int k = 0; k < 3; ++k)
            rows.push_back(
                { targets[t], QStringLiteral("%1%2").arg(targets[t]).arg(k), 1, 0, 0, 0.9 - 0.1 * k - 0.01 * t });
    // The choice is made on rows in falling similarity, the order in which the table is read. Here
    // that interleaves the targets: A0 0.90, B0 0.89, C0 0.88, A1 0.80 and so on.
    std::stable_sort(
        rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.similarity > b.similarity; });
    const QStringList t { "A", "B", "C" };
    // With the last argument false the 2 counts for each target, which gives six keywords; with
    // true it is the total, so only the two strongest rows are taken.
    EXPECT_EQ(SelectBestKeywords(rows, t, 2, false), (QStringList { "A0", "B0", "C0", "A1", "B1", "C1" }));
    EXPECT_EQ(SelectBestKeywords(rows, t, 2, true), (QStringList { "A0", "B0" }));
    EXPECT_TRUE(SelectBestKeywords({}, t, 2, true).isEmpty());
    // A keyword already chosen, or a target, is not chosen again.
    rows.push_back({ "B", "A0", 1, 0, 0, 0.95 });
    rows.push_back({ "A", "C", 1, 0, 0, 0.97 });
    std::stable_sort(
        rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.similarity > b.similarity; });
    // A row that brings no new keyword still uses one of its target's two places. A spends them on
    // C (0.97, a target) and A0 (0.9, already taken through B), so A1 is not reached; B spends
    // them on A0 and B0. C still gets C0 and C1.
    EXPECT_EQ(SelectBestKeywords(rows, t, 2, false), (QStringList { "A0", "B0", "C0", "C1" }));
}
