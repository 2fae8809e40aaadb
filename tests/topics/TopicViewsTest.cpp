// The detailed views of a topic model: the sort keys and banding blocks of the loadings, the summary's
// "Tot Variance" and the scree points, the pair table's Jaccard and inclusion from the clustering work
// files against numpy, the correlation read back from the "EFA.COR" the run writes, and the two windows
// on the work folder (a missing result file gives a message).
// copyChartButton(), loadingsGrid(), metricList() and summaryGrid() stay for these tests alone: they reach the views'
// controls without a lookup by name.
#include "topics/TopicViews.h"
#include "engine/run/Session.h"
#include "topics/TopicRunState.h"
#include "topics/ui/TopicModelViews.h"

#include "clustering/WorkFiles.h"
#include "common/environment/ProgramState.h"
#include "common/ui/Chart.h"
#include "common/ui/StringGrid.h"
#include "common/userio/ScriptedDialogs.h"
#include "common/userio/UserDialogs.h"

#include "TestSupport.h"
#include "engine/run/ProgramSession.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

FactorTable factorTable(const QStringList& names, const std::vector<QStringList>& lines)
{
    FactorTable t;
    t.names = names;
    for (const QStringList& l : lines)
        t.rows.push_back(std::vector<QString>(l.begin(), l.end()));
    return t;
}

class TopicViewsTest : public ::testing::Test
{
protected:
    // The program's objects, as main makes them; first, since the members below are made over them.
    vx::ProgramSession session;

    void SetUp() override
    {
        setUserDialogs(&dialogs);
        session.program().WorkFolder = work.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        setUserDialogs(nullptr);
        session.program() = ProgramState {};
    }
    ScriptedDialogs dialogs;
    QTemporaryDir work;
    TopicRunState run;
};

} // namespace

TEST(TopicViews, SortKeyTakesTheFirstLargestLoading)
{
    const struct {
        std::vector<double> values;
        double key;
    } cases[] = {
        { { 0.1, 0.5, 0.3 }, 2.5 }, // topic 2, m 0.5
        { { 0.5, 0.5 }, 1.5 }, // an equal later value does not count
        { { -0.2, -0.7 }, 1.0 }, // nothing positive: m 0, t 0
        { {}, 1.0 },
        { { 0.0, 0.0, 0.9 }, 3.1 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LoadingSortKey(c.values), c.key) << c.values.size();
    EXPECT_DOUBLE_EQ(ReadEitherDecimal(QStringLiteral("0,25")), 0.25);
    EXPECT_DOUBLE_EQ(ReadEitherDecimal(QStringLiteral("1.5")), 1.5);
}

TEST(TopicViews, FactorAnalysisViewHasBlocksSummaryAndScree)
{
    // Three factors over five items; "Eigenvalue" and "PctVar" close the name line.
    const FactorTable t = factorTable({ "A", "B", "C", "D", "E", "Eigenvalue", "PctVar" },
        { { "0.10", "0.80", "0.05", "0.60", "0.20", "2.5000", "0.4000" },
            { "0.70", "0.10", "0.20", "0.65", "0.10", "1,5000", "0.2500" },
            { "0.30", "0.05", "0.90", "0.10", "0.00", "0.7500", "0.1250" } });
    const LoadingsView v = BuildLoadingsView(t, true);
    EXPECT_EQ(v.topics, QStringList({ "Topic 1", "Topic 2", "Topic 3" }));
    QStringList order;
    for (const LoadingsView::Row& r : v.rows)
        order << r.item;
    // Topic 1's block: B (0.80), E (0.20); topic 2's: A (0.70), D (0.65, above its 0.60 on topic 1); then C.
    EXPECT_EQ(order, QStringList({ "B", "E", "A", "D", "C" }));
    EXPECT_DOUBLE_EQ(v.rows[0].key, 1 - 0.8 + 1);
    ASSERT_EQ(v.summary.size(), 3u);
    EXPECT_EQ(v.summary[0], QStringList({ "1", "2.5000", "40.00%", "40.00%" }));
    EXPECT_EQ(v.summary[1], QStringList({ "2", "1,5000", "25.00%", "65.00%" }));
    EXPECT_EQ(v.summary[2].value(3), QStringLiteral("77.50%")); // the sum of the three percentages
    ASSERT_EQ(v.scree.size(), 3u);
    EXPECT_EQ(v.scree[1], std::make_pair(2, 1.5));

    // NNMF: every field is a weight; no summary.
    const LoadingsView n = BuildLoadingsView(factorTable({ "A", "B" }, { { "0.2", "1.4" }, { "0.9", "0.1" } }), false);
    EXPECT_TRUE(n.summary.empty());
    ASSERT_EQ(n.rows.size(), 2u);
    EXPECT_EQ(n.rows[0].item, QStringLiteral("B")); // key 1 - 1.4 + 1 = 0.6
}

TEST(TopicViews, JaccardAndInclusionFromTheWorkFilesEqualNumpy)
{
    vx::ProgramSession session;
    if (!vxtest::pythonHasModule(QStringLiteral("numpy")))
        GTEST_SKIP() << "python3-numpy is not installed";
    // Segments of six words; ZETA never occurs, ALPHA and BETA always together, GAMMA only with DELTA.
    const QStringList labels = { "ALPHA", "BETA", "GAMMA", "DELTA", "EPSILON", "ZETA" };
    QRandomGenerator random(7);
    QJsonArray segments;
    std::vector<std::vector<int>> present;
    for (int s = 0; s < 60; ++s) {
        std::vector<int> p(6, 0);
        p[0] = p[1] = random.bounded(3) == 0;
        p[3] = random.bounded(2);
        p[2] = p[3] && random.bounded(2);
        p[4] = random.bounded(4) == 0;
        present.push_back(p);
        QJsonArray row;
        for (int v : p)
            row.append(v);
        segments.append(row);
    }
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    WriteTextLines(WorkFilePath(folder, kItemListFile), ItemListLines(labels));
    {
        ProximityWriter records(WorkFilePath(folder, kProximityFile), 6);
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) {
                int c = 0;
                for (const std::vector<int>& p : present)
                    c += p[std::size_t(i)] && p[std::size_t(j)];
                records.write(j >= i ? c : 0, 0.0f);
            }
        records.commit();
    }
    ScriptedDialogs dialogs;
    setUserDialogs(&dialogs);
    session.program().WorkFolder = folder;
    const TopicRunState run;
    TopicStatDialog dialog(session, run);
    // The items of the topic's text in its order, a phrase as its words.
    dialog.Execute(QStringLiteral("ALPHA; BETA GAMMA;\r\nDELTA; EPSILON; ZETA; "), false);
    EXPECT_TRUE(dialogs.shownTexts().isEmpty()) << dialogs.shownTexts().join(u'|').toStdString();
    QStringList tables;
    for (int metric : { 1, 2 }) {
        dialog.metricList()->setCurrentRow(metric);
        QStringList rows;
        for (int r = 1; r <= 6; ++r) {
            EXPECT_EQ(dialog.grid()->cell(0, r), labels[r - 1]);
            QStringList cells;
            for (int c = 1; c <= 6; ++c)
                cells << dialog.grid()->cell(c, r);
            rows << cells.join(u',');
        }
        tables << rows.join(u';');
    }
    const vxtest::ProcessResult r = vxtest::runPython(QStringLiteral(R"PY(
import json, sys
import numpy as np
x = np.array(json.loads(sys.argv[1]), dtype=float)
c = x.T @ x
n = c.shape[0]
out = []
for metric in ("jaccard", "inclusion"):
    rows = []
    for p in range(n):
        cells = []
        for q in range(n):
            a, b, j = c[p, p], c[q, q], c[p, q]
            d = min(a, b) if metric == "inclusion" else a + b - j
            cells.append("" if p == q or d == 0 else "%.3f" % (j / d))
        rows.append(",".join(cells))
    out.append(";".join(rows))
print("\n".join(out))
)PY"),
        { QString::fromUtf8(QJsonDocument(segments).toJson(QJsonDocument::Compact)) });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(tables, r.out.trimmed().split(u'\n'));
    // Always together: 1.000; GAMMA only with DELTA: inclusion 1.000.
    dialog.metricList()->setCurrentRow(1);
    EXPECT_EQ(dialog.grid()->cell(2, 1), QStringLiteral("1.000"));
    dialog.metricList()->setCurrentRow(2);
    EXPECT_EQ(dialog.grid()->cell(4, 3), QStringLiteral("1.000"));
    // The selection's mean becomes the caption.
    dialog.grid()->selectBlock(QRect(1, 1, 2, 1));
    dialog.showSelectionAverage();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("1.000")); // the empty diagonal cell does not count
    setUserDialogs(nullptr);
    session.program() = ProgramState {};
}

TEST(TopicViews, CorrelationIsReadBackFromTheFileTheRunWrites)
{
    const QStringList names = { "APPLE", "BANANA", "CHERRY", "DATE" };
    const auto value = [](int i, int j) { return i == j ? 1.0 : 0.1 * (i + 1) + 0.01 * (j + 1); };
    const QStringList lines = EfaCorrelationLines(4, value);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[1], QStringLiteral("VAR0 VAR1 VAR2 VAR3"));
    EXPECT_EQ(lines[3], QStringLiteral("VAR1 0.2100 1.0000 0.2300 0.2400"));
    const QString variables = EfaVariableNamesText(names);
    QString message;
    const PairCells cells = PairTableFromCorrelation({ "DATE", "BANANA", "KIWI", "APPLE" }, lines, variables, &message);
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(cells[0][1], QStringLiteral("0.4200")); // DATE (row 3) with BANANA (column 1)
    EXPECT_EQ(cells[1][0], QStringLiteral("0.4200"));
    EXPECT_EQ(cells[1][3], QStringLiteral("0.2100"));
    EXPECT_TRUE(cells[2][0].isEmpty()); // KIWI is no variable
    EXPECT_TRUE(cells[0][0].isEmpty());

    // Items the names do not hold leave the table empty; a file cut short says where.
    const PairCells none = PairTableFromCorrelation({ "X", "Y" }, lines, variables, &message);
    EXPECT_TRUE(none[0][1].isEmpty());
    const PairCells cut = PairTableFromCorrelation({ "DATE", "APPLE" }, lines.mid(0, 4), variables, &message);
    EXPECT_TRUE(cut[0][1].isEmpty());
    EXPECT_EQ(message, QStringLiteral("4  4")); // DATE is variable 4; the file has 4 lines
}

TEST_F(TopicViewsTest, DetailedResultsShowTheRunsFileOrSayWhyNot)
{
    // No result file: a message, no crash.
    run.UseNNMF = false;
    TopicModelView view(session, run);
    EXPECT_FALSE(view.BuildView());
    ASSERT_EQ(dialogs.shownTexts().size(), 1);
    EXPECT_TRUE(dialogs.shownTexts()[0].contains(QStringLiteral("FACTORS.OUT")))
        << dialogs.shownTexts()[0].toStdString();

    ASSERT_TRUE(vxtest::writeFile(work.filePath("FACTORS.OUT"),
        "A\tB\tC\tEigenvalue\tPctVar\r\n0.9\t0.1\t0.3\t2.0\t0.5\r\n0.2\t0.8\t0.6\t1.0\t0.25\r\n"));
    run.TopicMinWeight = 0.5;
    ASSERT_TRUE(view.BuildView());
    EXPECT_EQ(view.notebook()->tabText(0), QStringLiteral("Loadings"));
    EXPECT_TRUE(view.notebook()->isTabVisible(2));
    StringGrid* a = view.loadingsGrid();
    EXPECT_EQ(a->cell(1, 0), QStringLiteral("Topic 1"));
    EXPECT_EQ(a->cell(0, 1), QStringLiteral("A"));
    EXPECT_EQ(a->cell(1, 1), QStringLiteral("0.90"));
    EXPECT_EQ(a->cell(0, 2), QStringLiteral("B"));
    EXPECT_EQ(a->cell(0, 3), QStringLiteral("C"));
    // Block 1 white, block 2 grey; a loading of at least the minimum bold on light yellow.
    const CellLook first = a->gridModel()->cellLook(2, 1);
    const CellLook strong = a->gridModel()->cellLook(1, 1);
    const CellLook second = a->gridModel()->cellLook(1, 2);
    EXPECT_EQ(first.background, QColor(Qt::white));
    EXPECT_TRUE(strong.bold);
    EXPECT_EQ(second.background, QColor(233, 233, 233));
    // A black line opens the block of topic 2 (above B), none inside it (above C) or above the first row.
    EXPECT_EQ(QList<bool>({ view.BlockBorderAbove(1), view.BlockBorderAbove(2), view.BlockBorderAbove(3) }),
        QList<bool>({ false, true, false }));
    a->resize(400, 200);
    const QImage drawn = a->viewport()->grab().toImage();
    const int x = a->columnViewportPosition(0) + 10;
    EXPECT_EQ(drawn.pixelColor(x, a->rowViewportPosition(1)), QColor(Qt::black));
    EXPECT_NE(drawn.pixelColor(x, a->rowViewportPosition(2)), QColor(Qt::black));
    EXPECT_EQ(view.summaryGrid()->cell(3, 2), QStringLiteral("75.00%"));
    EXPECT_EQ(view.screePlot()->pointCount(0), 2);
    view.notebook()->setCurrentIndex(0);
    EXPECT_FALSE(view.copyChartButton()->isEnabled());
    view.notebook()->setCurrentIndex(2);
    EXPECT_TRUE(view.copyChartButton()->isEnabled());
    // "Print" on the scree plot opens the chart's print preview; its pages hold the chart as one picture.
    const QString pdf = work.filePath("scree.pdf");
    QString previewTitle;
    view.showPrintPreview = [&](QPrintPreviewDialog& preview) {
        previewTitle = preview.windowTitle();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        emit preview.paintRequested(&printer);
    };
    view.PrintBtnClick();
    EXPECT_EQ(previewTitle, QStringLiteral("Scree plot"));
    QProcess images;
    images.start("pdfimages", { "-list", pdf });
    if (images.waitForFinished(30000) && images.exitCode() == 0) {
        const QStringList lines = QString::fromUtf8(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 3) << "the heading lines and one picture";
        EXPECT_TRUE(lines[2].trimmed().startsWith("1 ")) << "on page 1: " << lines[2].toStdString();
    } else {
        ADD_FAILURE() << "pdfimages (poppler-utils) cannot read the preview's pages";
    }

    // NNMF: the loadings page alone.
    run.UseNNMF = true;
    ASSERT_TRUE(vxtest::writeFile(work.filePath("NMF.OUT"), "A\tB\t\r\n0.2\t0.7\r\n"));
    ASSERT_TRUE(view.BuildView());
    EXPECT_FALSE(view.notebook()->isTabVisible(1));
    EXPECT_FALSE(view.notebook()->isTabVisible(2));
    EXPECT_EQ(view.loadingsGrid()->cell(0, 1), QStringLiteral("B"));
}
