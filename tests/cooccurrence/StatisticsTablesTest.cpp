// The statistics grids and the pair table over a small matrix (numpy reads the same "CROSSDAT.2"), and the
// network files read back by networkx and igraph.
#include "cooccurrence/StatisticsTables.h"
#include "clustering/WorkFiles.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Five items; counts and similarities chosen so that the pair table has ties and counts 4 and 5.
ProximityTable smallTable()
{
    ProximityTable t;
    // The comma and the double quotes are there for the network files: each format has to keep
    // such a label from breaking its own separators.
    t.labels = QStringList { "APPLE", "PEAR", "PLUM, RED", "FIG \"SWEET\"", "KIWI" };
    const int n = 5;
    // Symmetric, with the item's own count on the diagonal. Above the diagonal there is one 6, one
    // 5, four 4s and two zeros; the tests below rely on these numbers.
    const qint32 counts[5][5]
        = { { 9, 4, 5, 0, 4 }, { 4, 7, 4, 1, 0 }, { 5, 4, 8, 6, 2 }, { 0, 1, 6, 6, 4 }, { 4, 0, 2, 4, 5 } };
    t.counts.resize(25);
    t.values.resize(25);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            t.counts[size_t(i * n + j)] = counts[i][j];
            // Dividing by 12 gives similarities that need rounding: 4 becomes 0.333 and 5 becomes
            // 0.417. A count of 0 stays exactly 0, so counts and similarities have the same eight
            // pairs above zero.
            t.values[size_t(i * n + j)] = i == j ? 1.0f : float(counts[i][j]) / 12.0f;
        }
    return t;
}

void writeWorkFiles(const QString& folder, const ProximityTable& t)
{
    WriteTextLines(WorkFilePath(folder, kItemListFile), ItemListLines(t.labels));
    ProximityWriter w(WorkFilePath(folder, kProximityFile), t.n());
    // The table's accessors count items from 1, unlike the vectors filled in smallTable. The cells
    // must go out row by row, diagonal included, because the reader finds a pair by its place in
    // the file.
    for (int i = 1; i <= t.n(); ++i)
        for (int j = 1; j <= t.n(); ++j)
            w.write(t.count(i, j), t.value(i, j));
    w.commit();
}

} // namespace

TEST(StatisticsTables, HalfAndFullMatrixAndDecimals)
{
    const ProximityTable t = smallTable();
    ProximityGridModel counts(ProximityGridModel::Kind::Counts);
    counts.setTable(&t);
    EXPECT_EQ(counts.rowCount(), 5);
    EXPECT_EQ(counts.cellText(3, 1), QStringLiteral("5")); // column 1, row 3: the pair (1, 3)
    EXPECT_EQ(counts.cellText(1, 3), QString()); // upper half empty
    EXPECT_EQ(counts.cellText(2, 2), QStringLiteral("7"));
    counts.setFullMatrix(true);
    EXPECT_EQ(counts.cellText(1, 3), QStringLiteral("5"));
    // Header sections count from 0, as in any Qt model, while cellText counts from 1: section 2 is
    // the third label. The column header carries a leading space that the row header does not
    // have.
    EXPECT_EQ(counts.headerData(2, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("PLUM, RED"));
    EXPECT_EQ(counts.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral(" PLUM, RED"));

    ProximityGridModel similarity(ProximityGridModel::Kind::Similarity);
    similarity.setTable(&t);
    struct Case {
        int set;
        int kept;
        const char* text;
    };
    // The number of decimals is held between 1 and 6: 0 is raised to 1 and 9 is lowered to 6. The
    // cell is 4 / 12, so the digits shown follow directly from the number kept.
    const Case cases[]
        = { { 3, 3, "0.333" }, { 1, 1, "0.3" }, { 0, 1, "0.3" }, { 6, 6, "0.333333" }, { 9, 6, "0.333333" } };
    for (const Case& c : cases) {
        similarity.setDecimals(c.set);
        EXPECT_EQ(similarity.decimals(), c.kept) << c.set;
        // Shown to the user, so in the locale's decimals.
        EXPECT_EQ(similarity.cellText(2, 1), QString::fromLatin1(c.text).replace(u'.', QLocale().decimalPoint()))
            << c.set;
    }
    // Case clustering: the count grid keeps its size, no values.
    counts.setSize(5);
    EXPECT_EQ(counts.rowCount(), 5);
    EXPECT_EQ(counts.cellText(3, 1), QString());
}

TEST(StatisticsTables, PairTableEqualsNumpyCountOverTheWorkFile)
{
    QTemporaryDir dir;
    writeWorkFiles(dir.path(), smallTable());
    const ProximityTable t = ReadProximityTable(dir.path());
    // The minimum is inclusive: of the ten pairs, the six counted 4 or more are kept.
    std::vector<PairFrequency> rows = PairFrequencies(t, 4);
    // An independent count from the raw file. The head must be 5 x 5 + 1 = 26 records, the first
    // of which is passed over. Sorting on the negated count and then on the joined text puts the
    // highest count first and orders the four pairs counted 4 by label, so APPLE with KIWI comes
    // before APPLE with PEAR.
    const QString script = QStringLiteral(R"(
import json, struct, sys
import numpy as np
folder = sys.argv[1]
labels = open(folder + "/CROSSDAT.1", encoding="utf-8").read().splitlines()[1:]
raw = open(folder + "/CROSSDAT.2", "rb").read()
count = struct.unpack_from("<i", raw, 0)[0]
rec = np.frombuffer(raw[4:], dtype=np.dtype([("c", "<i4"), ("v", "<f4")]))
n = len(labels)
assert count == n * n + 1 and len(rec) == count
c = rec["c"][1:].reshape(n, n)
v = rec["v"][1:].reshape(n, n)
pairs = []
for i in range(n):
    for j in range(i + 1, n):
        if c[i, j] >= 4:
            pairs.append((-int(c[i, j]), labels[i] + "\t" + labels[j] + "\t" + "%.3f" % v[i, j]))
pairs.sort()
json.dump([[p[1], -p[0]] for p in pairs], sys.stdout)
)");
    const vxtest::ProcessResult r = vxtest::runPython(script, { dir.path() });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray want = QJsonDocument::fromJson(r.out.toUtf8()).array();
    ASSERT_EQ(int(rows.size()), want.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        const QJsonArray w = want[int(k)].toArray();
        // The rows are compared place by place, so the order among ties must match as well. The
        // similarity is already text with three decimals here.
        EXPECT_EQ(rows[k].first + '\t' + rows[k].second + '\t' + rows[k].similarity, w[0].toString()) << k;
        EXPECT_EQ(rows[k].count, w[1].toInt()) << k;
    }
    // MinFreq 4 then 5: the pairs counted 4 go.
    DropBelowMinimum(rows, 5);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].count, 6);
    EXPECT_EQ(rows[1].count, 5);
    EXPECT_TRUE(PairFrequencies(t, 100).empty());
}

TEST(StatisticsTables, NetworkFilesReadByNetworkxAndIgraph)
{
    if (!vxtest::pythonHasModule(QStringLiteral("networkx")) || !vxtest::pythonHasModule(QStringLiteral("igraph")))
        GTEST_SKIP() << "python3-networkx and python3-igraph are not installed (scripts/setup.sh)";
    QTemporaryDir dir;
    const ProximityTable t = smallTable();
    // Written under a comma-decimal locale: the files still carry ".".
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ProximityGridModel similarity(ProximityGridModel::Kind::Similarity);
    similarity.setTable(&t);
    ProximityGridModel counts(ProximityGridModel::Kind::Counts);
    counts.setTable(&t);
    EXPECT_EQ(similarity.cellText(2, 1), QStringLiteral("0,333")); // the grid shows the reader's locale
    struct File {
        NetworkFormat format;
        const ProximityGridModel* grid;
        const char* chosen;
        const char* written;
    };
    // The chosen names cover a wrong extension (replaced), none (added) and the right one (kept).
    // All files go into one folder and the script opens them by the written names, so these must
    // stay distinct.
    const File files[] = {
        { NetworkFormat::Pajek, &similarity, "s.txt", "s.net" },
        { NetworkFormat::Ucinet, &similarity, "s", "s.dl" },
        { NetworkFormat::NetDraw, &counts, "c.vna", "c.vna" },
        { NetworkFormat::NetMiner, &similarity, "net.snf", "net.ntf" },
        { NetworkFormat::Pajek, &counts, "c.net", "c.net" },
    };
    for (const File& f : files) {
        const QString path = NetworkFileName(QDir(dir.path()).filePath(QString::fromLatin1(f.chosen)), f.format);
        EXPECT_EQ(QFileInfo(path).fileName(), QString::fromLatin1(f.written));
        WriteNetworkFile(path, f.format, *f.grid, QStringLiteral("sample"));
    }
    QLocale::setDefault(before);

    // Each reader's edges are brought to one shape: two ends and a weight. networkx names the ends
    // by label, so each pair is sorted to make its direction irrelevant; igraph numbers vertices
    // from 0, hence the + 1. The NetMiner lines are taken in file order, so that file must list
    // its pairs row by row. Opening with newline="" keeps the CRLF line ends for the splits to
    // find.
    const QString script = QStringLiteral(R"(
import json, sys
import networkx as nx
import igraph
d = sys.argv[1]
out = {}
g = nx.read_pajek(d + "/s.net")
out["nx_sim"] = sorted([*sorted([u, v]), float(w["weight"])] for u, v, w in g.edges(data=True))
g = nx.read_pajek(d + "/c.net")
out["nx_count"] = sorted([*sorted([u, v]), float(w["weight"])] for u, v, w in g.edges(data=True))
ig = igraph.Graph.Read_Pajek(d + "/s.net")
out["ig_pajek"] = sorted([e.source + 1, e.target + 1, e["weight"]] for e in ig.es)
# igraph's DL grammar wants the format on a line of its own; UCINET reads both forms.
dl = open(d + "/s.dl", encoding="utf-8", newline="").read()
assert dl.startswith("dl n = 5 format = edgelist1\r\n")
open(d + "/s2.dl", "w", encoding="utf-8", newline="").write(dl.replace(" format = edgelist1", "\r\nformat = edgelist1", 1))
ig = igraph.Graph.Read_DL(d + "/s2.dl", directed=False)
out["ig_dl"] = sorted([e.source + 1, e.target + 1, e["weight"]] for e in ig.es)
out["ig_dl_n"] = ig.vcount()
vna = open(d + "/c.vna", encoding="utf-8", newline="").read().split("\r\n")
out["vna"] = vna
ntf = open(d + "/net.ntf", encoding="utf-8", newline="").read().split("\r\n")
data = ntf[ntf.index("DATA") + 1:ntf.index("/DATA") - 1]
out["ntf_head"] = ntf[:4]
out["ntf"] = [[int(a), int(b), float(c)] for a, b, c in (l.split(",") for l in data)]
json.dump(out, sys.stdout)
)");
    const vxtest::ProcessResult r = vxtest::runPython(script, { dir.path() });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject got = QJsonDocument::fromJson(r.out.toUtf8()).object();

    // The expected edges: pairs r < s above 0, values as the grid holds them (3 decimals, counts whole).
    std::vector<std::tuple<int, int, double>> simEdges, countEdges;
    for (int i = 1; i <= 5; ++i)
        for (int j = i + 1; j <= 5; ++j) {
            // The files hold the text of the grid and not the full float, so the expected weight
            // is rounded the same way: 5 / 12 becomes 0.417.
            if (t.value(i, j) > 0)
                simEdges.emplace_back(i, j, std::round(double(t.value(i, j)) * 1000) / 1000);
            if (t.count(i, j) > 0)
                countEdges.emplace_back(i, j, double(t.count(i, j)));
        }
    auto check = [](const QJsonArray& edges, const std::vector<std::tuple<int, int, double>>& want, bool byLabel,
                     const QStringList& labels, const char* what) {
        // A failed ASSERT returns from this lambda only, so the checks on the other files still
        // run.
        ASSERT_EQ(edges.size(), int(want.size())) << what;
        // networkx gives labels; sort ours the same way.
        std::vector<std::tuple<QString, QString, double>> w;
        for (const auto& [a, b, v] : want) {
            QString x = byLabel ? labels[a - 1] : QString::number(a), y = byLabel ? labels[b - 1] : QString::number(b);
            // Label order differs from item order: pair (3, 4) is PLUM, RED with FIG, and FIG has
            // to come first. Numbered edges need neither the swap nor the sort, as the loops above
            // produce them in order.
            if (byLabel && y < x)
                std::swap(x, y);
            w.emplace_back(x, y, v);
        }
        if (byLabel)
            std::sort(w.begin(), w.end());
        for (int k = 0; k < edges.size(); ++k) {
            const QJsonArray e = edges[k].toArray();
            const QString x = e[0].isString() ? e[0].toString() : QString::number(e[0].toInt());
            const QString y = e[1].isString() ? e[1].toString() : QString::number(e[1].toInt());
            EXPECT_EQ(x, std::get<0>(w[size_t(k)])) << what << " edge " << k;
            EXPECT_EQ(y, std::get<1>(w[size_t(k)])) << what << " edge " << k;
            EXPECT_NEAR(e[2].toDouble(), std::get<2>(w[size_t(k)]), 1e-9) << what << " edge " << k;
        }
    };
    // In the Pajek file double quotes enclose a label, so those inside one are written as
    // apostrophes, and networkx hands them back that way.
    QStringList fileLabels = t.labels;
    fileLabels.replaceInStrings(QStringLiteral("\""), QStringLiteral("'"));
    check(got["nx_sim"].toArray(), simEdges, true, fileLabels, "networkx similarity");
    check(got["nx_count"].toArray(), countEdges, true, fileLabels, "networkx counts");
    check(got["ig_pajek"].toArray(), simEdges, false, fileLabels, "igraph Pajek");
    check(got["ig_dl"].toArray(), simEdges, false, fileLabels, "igraph DL");
    EXPECT_EQ(got["ig_dl_n"].toInt(), 5);
    check(got["ntf"].toArray(), simEdges, false, fileLabels, "NetMiner");
    const QJsonArray head = got["ntf_head"].toArray();
    EXPECT_EQ(head[1].toString(), QStringLiteral("TITLE=sample"));
    // The comma separates the nodes here, so the one inside a label becomes a space, which leaves
    // two in PLUM  RED. Double quotes are kept in this format.
    EXPECT_EQ(head[3].toString(), QStringLiteral("NODELIST=APPLE,PEAR,PLUM  RED,FIG \"SWEET\",KIWI"));
    const QJsonArray vna = got["vna"].toArray();
    EXPECT_EQ(vna[0].toString(), QStringLiteral("*tie data"));
    EXPECT_EQ(vna[1].toString(), QStringLiteral("\"APPLE\" \"PEAR\" 4"));
    EXPECT_EQ(vna[4].toString(), QStringLiteral("\"PEAR\" \"PLUM, RED\" 4"));
}

// A pair is written as a tie only when its value, as the grid shows it, is above 0: a tiny similarity the
// grid shows as 0.000 would reach a network program as a tie of weight 0.
TEST(StatisticsTables, NetworkFilesWriteOnlyTiesShownAboveZero)
{
    ProximityTable t;
    t.labels = QStringList { "A", "B", "C" };
    t.counts = { 5, 2, 1, 2, 4, 0, 1, 0, 3 };
    // One pair is clearly above zero (0.25), one is above zero but rounds to 0.000 at three
    // decimals (0.0004), and one is exactly 0.
    t.values = { 1.0f, 0.25f, 0.0004f, 0.25f, 1.0f, 0.0f, 0.0004f, 0.0f, 1.0f };
    ProximityGridModel similarity(ProximityGridModel::Kind::Similarity);
    similarity.setTable(&t);
    struct Case {
        NetworkFormat format;
        int decimals;
        const char* dataHeader; // the line after which the ties stand
        QStringList ties;
    } const cases[] = {
        { NetworkFormat::Pajek, 3, "*Arcs", { " 1  2 0.250" } },
        { NetworkFormat::Ucinet, 3, "data:", { "1 2 0.250" } },
        { NetworkFormat::NetDraw, 3, "*tie data", { "\"A\" \"B\" 0.250" } },
        { NetworkFormat::Pajek, 4, "*Arcs", { " 1  2 0.2500", " 1  3 0.0004" } },
        { NetworkFormat::Ucinet, 4, "data:", { "1 2 0.2500", "1 3 0.0004" } },
    };
    for (const Case& c : cases) {
        // The grid is shared by the cases, so each sets its own decimals first. At 3 the pair A-C
        // is dropped; at 4 it shows as 0.0004 and is written.
        similarity.setDecimals(c.decimals);
        const QStringList lines = NetworkFileLines(c.format, similarity, QStringLiteral("sample"));
        const qsizetype header = lines.indexOf(QString::fromLatin1(c.dataHeader));
        // Without the header the index would be -1, and the comparison below would run over the
        // whole file.
        ASSERT_GE(header, 0) << int(c.format);
        // Takes everything after the header, so the ties must be the last lines, with nothing
        // following them.
        EXPECT_EQ(lines.mid(header + 1), c.ties)
            << int(c.format) << ", " << c.decimals << " decimals: " << lines.join(" | ").toStdString();
    }
}
