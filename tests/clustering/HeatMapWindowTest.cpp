// The heat map window: orders of rows and columns, linked cluster counts, sliders and limits, the
// statistics and the picture's size.
#include "clustering/ui/HeatMapWindow.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ServiceSlot.h"
#include "common/settings/Settings.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/StringGrid.h"

#include "TestSupport.h"
#include "engine/run/ProgramSession.h"
#include "engine/run/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <QHeaderView>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Six words by four parties: two word families and two party pairs.
HeatMapInput sample()
{
    HeatMapInput in;
    in.rowLabels = { "tax", "Budget", "school", "health", "army", "war" };
    in.headings = { "LEFT", "GREEN", "RIGHT", "CENTRE" };
    in.counts = HeatTable { 6, 4,
        { 2, 1, 30, 25, //
            3, 2, 28, 20, //
            30, 28, 3, 4, //
            25, 30, 2, 3, //
            1, 1, 10, 30, //
            2, 0, 12, 28 } };
    in.totals = { 100, 90, 120, 140 };
    in.percents = in.counts;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c) {
            in.percents.at(r, c) = 100 * in.counts.at(r, c) / in.totals[size_t(c)];
            in.hi = std::max(in.hi, in.percents.at(r, c));
        }
    in.hi = std::ceil(in.hi);
    in.frequency = { 57, 53, 65, 60, 42, 42 };
    in.cases = { 10, 40, 12, 11, 9, 8 };
    in.dictionaryOrder = { 5, 4, 3, 2, 1, 0 };
    return in;
}

QStringList gridRows(const HeatMapWindow& w)
{
    QStringList out;
    for (int r = 1; r < w.HeatGrid->rowCount(); ++r)
        out << w.HeatGrid->cell(0, r);
    return out;
}

} // namespace

TEST(HeatMapWindow, OrdersFollowTheTreesOrTheSortChoice)
{
    vx::ProgramSession session;
    // The clustering names its steps in the main window\'s status bar, which is not there.
    const ScopedService<ProgramWindows> noProgramWindows { setProgramWindows };
    const HeatMapInput in = sample();
    HeatMapWindow w(session.projectContext(), in, {});
    w.RunClusterClick();
    w.UpdateLegend();
    w.ResizeGrid();
    // Clustered: the rows in the row tree's leaf order, the columns in the column tree's.
    QStringList leaves;
    for (qint32 item : w.rowClustering().leafOrder)
        leaves << in.rowLabels[item - 1];
    EXPECT_EQ(gridRows(w), leaves);
    QStringList columnLeaves, headings;
    for (qint32 item : w.columnClustering().leafOrder)
        columnLeaves << in.headings[item - 1];
    for (int c = 1; c < w.HeatGrid->colCount(); ++c)
        headings << w.HeatGrid->cell(c, 0).trimmed();
    EXPECT_EQ(headings, columnLeaves);
    // The families stay together.
    const QStringList rows = gridRows(w);
    EXPECT_EQ(std::abs(rows.indexOf("school") - rows.indexOf("health")), 1);
    EXPECT_EQ(std::abs(rows.indexOf("army") - rows.indexOf("war")), 1);

    const struct {
        int sortBy;
        QStringList rows;
    } cases[] = {
        { 0, { "army", "Budget", "health", "school", "tax", "war" } },
        { 1, { "school", "health", "tax", "Budget", "army", "war" } },
        { 2, { "Budget", "school", "health", "tax", "army", "war" } },
        { 3, { "war", "army", "health", "school", "Budget", "tax" } },
    };
    w.ClusterRows->setChecked(false);
    for (const auto& c : cases) {
        w.SortBy->setCurrentIndex(c.sortBy);
        w.applyOrder();
        EXPECT_EQ(gridRows(w), c.rows) << "sort by " << c.sortBy;
    }
    // Dictionary order as the crosstab has it: the categories by their places, the other items after
    // them by text.
    HeatMapInput ties = sample();
    ties.dictionaryOrder = { 1, 0, 2147483647, 2147483647, 2147483647, 2147483647 };
    HeatMapWindow t(session.projectContext(), ties, {});
    t.RunClusterClick();
    t.ClusterRows->setChecked(false);
    t.SortBy->setCurrentIndex(3);
    t.applyOrder();
    EXPECT_EQ(gridRows(t), (QStringList { "Budget", "tax", "army", "health", "school", "war" }));
    // Columns back in the crosstab's order without column clustering; the dendrogram pages hide.
    w.ClusterColumns->setChecked(false);
    EXPECT_EQ(w.HeatGrid->cell(1, 0).trimmed(), "LEFT");
    EXPECT_EQ(w.HeatGrid->cell(4, 0).trimmed(), "CENTRE");
    EXPECT_FALSE(w.Pages->isTabVisible(1));
}

TEST(HeatMapWindow, CountsLimitsStatisticsAndPicture)
{
    vx::ProgramSession session;
    // The clustering names its steps in the main window\'s status bar, which is not there.
    const ScopedService<ProgramWindows> noProgramWindows { setProgramWindows };
    QStringList messages;
    HeatMapWindow w(session.projectContext(), sample(), {});
    w.showMessage = [&](const QString& m) { messages << m; };
    w.RunClusterClick();
    w.UpdateLegend();
    w.ResizeGrid();

    // The two counts of a direction follow each other; 2 clusters split the families.
    w.WordTreeClusters->setValue(2);
    EXPECT_EQ(w.RowClusters->value(), 2);
    const QHash<QString, int> n = w.rowClusterNumbers();
    EXPECT_EQ(n["school"], n["health"]);
    EXPECT_NE(n["school"], n["tax"]);
    w.RowClusters->setValue(6);
    EXPECT_EQ(w.WordTreeClusters->value(), 6);
    EXPECT_EQ(QSet<int>(w.rowClusterNumbers().begin(), w.rowClusterNumbers().end()).size(), 6);

    // Before the first show a change of "Maximum:" is part of the set-up: nothing follows it.
    w.MaxSlider->setValue(1);
    EXPECT_EQ(w.MinSlider->value(), 0);
    w.MaxSlider->setValue(100);
    bool flat = true;
    HeatMapHooks flatHooks;
    flatHooks.flatTables = [&flat] { return flat; };
    HeatMapWindow lines(session.projectContext(), sample(), flatHooks);
    lines.show();
    EXPECT_FALSE(lines.WordGrid->showGrid()) << "flat tables have no grid lines";
    lines.hide();
    flat = false;
    lines.show();
    EXPECT_TRUE(lines.GroupGrid->showGrid());
    w.show();
    // Sliders push each other; limits refuse a maximum not above the minimum.
    w.MinSlider->setValue(99);
    EXPECT_EQ(w.MaxSlider->value(), 100);
    w.MaxSlider->setValue(30);
    EXPECT_EQ(w.MinSlider->value(), 29);
    w.MinSlider->setValue(0);
    w.MaxSlider->setValue(100);
    EXPECT_FALSE(w.setLimits(20, 10));
    EXPECT_EQ(messages, QStringList { "The minimum value must be lower than the maximum value" });
    EXPECT_TRUE(w.setLimits(10, 20));
    EXPECT_EQ(w.legend().labels.first(), "10.0%");
    EXPECT_EQ(w.legend().labels.last(), "20.0%");

    // Statistics: rows merges then columns, named by their node.
    EXPECT_EQ(w.StatGrid->cell(0, 1), "Clustering progress of rows");
    EXPECT_EQ(w.StatGrid->cell(3, 3), "Similarity");
    EXPECT_EQ(w.StatGrid->cell(0, 5 + 5), "Clustering progress of columns");
    bool node = false;
    for (int r = 4; r < 9; ++r)
        node = node || w.StatGrid->cell(1, r).startsWith(" Node ") || w.StatGrid->cell(2, r).startsWith(" Node ");
    EXPECT_TRUE(node);
    EXPECT_EQ(w.WordGrid->model()->index(0, 0).data().toString(), "1.00");
    EXPECT_EQ(w.WordGrid->model()->rowCount(), 6);
    // The headings button turns both grids' column headings: the heading row grows to the widest label.
    const int plain = w.GroupGrid->horizontalHeader()->sizeHint().height();
    w.VerticalHeadings->setChecked(true);
    EXPECT_GT(w.WordGrid->horizontalHeader()->sizeHint().height(),
        w.WordGrid->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Budget")));
    EXPECT_GT(w.GroupGrid->horizontalHeader()->sizeHint().height(), plain);
    {
        // The turned headings are drawn: dark pixels in the heading row.
        w.Pages->setCurrentIndex(3);
        w.StatTabs->setCurrentIndex(1);
        w.GroupGrid->resize(500, 400);
        QApplication::processEvents();
        const QImage heading = w.GroupGrid->horizontalHeader()->grab().toImage();
        int dark = 0;
        for (int y = 0; y < heading.height(); ++y)
            for (int x = 0; x < heading.width(); ++x)
                dark += qGray(heading.pixel(x, y)) < 128;
        EXPECT_GT(dark, 30) << "the group names are drawn upward";
        w.StatTabs->setCurrentIndex(0);
    }
    w.VerticalHeadings->setChecked(false);
    EXPECT_EQ(w.GroupGrid->horizontalHeader()->sizeHint().height(), plain);
    w.StatTabs->setCurrentIndex(2);
    EXPECT_TRUE(w.VerticalHeadings->isHidden());
    w.StatTabs->setCurrentIndex(0);

    // The picture: column 0 + (columns - 1) x column width (+ strip), row 0 + (rows - 1) x row height (+ strip).
    const QImage p = w.picture();
    StringGrid* g = w.HeatGrid;
    EXPECT_EQ(p.width(), g->colWidth(0) + 4 * g->colWidth(1) + w.RowStrip->width());
    EXPECT_EQ(p.height(), g->rowHeight(0) + 6 * g->rowHeight(1) + w.ColumnStrip->height());
}

TEST(HeatMapWindow, KeywordTreeClusterSelectionGoesToRetrieval)
{
    vx::ProgramSession session;
    // The clustering names its steps in the main window\'s status bar, which is not there.
    const ScopedService<ProgramWindows> noProgramWindows { setProgramWindows };
    QStringList asked;
    HeatMapHooks hooks;
    hooks.retrieveCodes = [&](const QString& codes) { asked << codes; };
    HeatMapWindow w(session.projectContext(), sample(), hooks);
    w.RunClusterClick();
    const auto yOfLine = [&w](int line) { return line * w.keywordTreePicture().lineHeight - 6; };

    // One cluster: nothing to select.
    w.selectTreeCluster(yOfLine(1));
    EXPECT_TRUE(w.treeSelection().isEmpty());
    EXPECT_FALSE(w.TreeHits->isEnabled());

    w.setRowClusters(2);
    const QStringList lines = w.keywordTreePicture().lines;
    ASSERT_GE(lines.size(), 7);
    const QHash<QString, int> numbers = w.rowClusterNumbers();
    for (int line = 1; line <= 6; ++line) {
        w.selectTreeCluster(yOfLine(line));
        // Every label of the pressed label's cluster, in the sorted cluster list's order.
        QStringList members;
        for (auto it = numbers.begin(); it != numbers.end(); ++it)
            if (it.value() == numbers.value(lines[line]))
                members << it.key();
        members.sort();
        EXPECT_EQ(w.treeSelection(), QChar(31) + members.join(QChar(31)) + QChar(31)) << lines[line].toStdString();
    }
    ASSERT_TRUE(w.TreeHits->isEnabled());
    const QString selected = w.treeSelection();
    w.TreeHits->click();
    EXPECT_EQ(asked, QStringList { selected });
    // Below the last line: the selection is cleared, and so is the button.
    w.selectTreeCluster(yOfLine(40));
    EXPECT_TRUE(w.treeSelection().isEmpty());
    EXPECT_FALSE(w.TreeHits->isEnabled());
    // A new cut clears it too.
    w.selectTreeCluster(yOfLine(1));
    w.setRowClusters(3);
    EXPECT_TRUE(w.treeSelection().isEmpty());
}

TEST(HeatMapWindow, OptionsAreReadOnceAndWrittenBack)
{
    vx::ProgramSession session;
    // The clustering names its steps in the main window\'s status bar, which is not there.
    const ScopedService<ProgramWindows> noProgramWindows { setProgramWindows };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    session.program() = ProgramState {};
    vxtest::useProgramFoldersIn(dir.path(), session.program());
    Settings& settings = session.settings();
    const QString section = QStringLiteral("OPTIONS");
    settings.writeInteger(section, QStringLiteral("Heatmap colors"), 3);
    settings.writeBool(section, QStringLiteral("Cluster columns"), false);
    settings.writeInteger(section, QStringLiteral("Word leaves"), 1);
    settings.writeInteger(section, QStringLiteral("Heat Font Size"), 12);
    {
        HeatMapWindow w(session.projectContext(), sample(), {});
        w.RunClusterClick();
        w.Initialize();
        EXPECT_EQ(w.Colors->currentIndex(), 3);
        EXPECT_FALSE(w.ClusterColumns->isChecked());
        EXPECT_FALSE(w.Pages->isTabVisible(2)); // a restored "Cluster columns" of false takes effect at once
        EXPECT_EQ(w.WordDisplay->currentIndex(), 1);
        EXPECT_EQ(w.headingFontSize(), 12);
        EXPECT_EQ(w.HeatGrid->font().pointSize(), 12);
        // Only the first call reads.
        w.Colors->setCurrentIndex(5);
        w.Initialize();
        EXPECT_EQ(w.Colors->currentIndex(), 5);
        w.ClusterColumns->setChecked(true);
    }
    EXPECT_EQ(settings.readInteger(section, QStringLiteral("Heatmap colors"), -1), 5);
    EXPECT_TRUE(settings.readBool(section, QStringLiteral("Cluster columns"), false));
    EXPECT_EQ(settings.readInteger(section, QStringLiteral("Word Font Size"), -1), 9);
    EXPECT_FALSE(settings.readBool(section, QStringLiteral("Heatmap State"), true));
    EXPECT_EQ(settings.readString(section, QStringLiteral("Heatmap"), QString()).split(QLatin1Char('\t')).size(), 4);
    session.program() = ProgramState {};
}

TEST(HeatMapWindow, ReportButtonsAppendTheirPagesWithTheirTitles)
{
    vx::ProgramSession session;
    // The clustering names its steps in the main window\'s status bar, which is not there.
    const ScopedService<ProgramWindows> noProgramWindows { setProgramWindows };
    QStringList titles;
    HeatMapWindow w(session.projectContext(), sample(), {});
    w.reportStoreOpen = [] { return true; };
    w.appendPicture = [&](const QString& title, const QImage& picture) {
        titles << title;
        EXPECT_FALSE(picture.isNull()) << title.toStdString();
    };
    QList<QStringList> grids;
    w.appendGrid = [&](const QString& title, StringGrid& grid) {
        titles << title;
        grids << QStringList { QString::number(grid.rowCount()), grid.cell(0, 1), grid.cell(1, 1) };
    };
    w.RunClusterClick();
    w.UpdateLegend();
    w.show();
    ASSERT_TRUE(w.KeepHeat->isVisible());
    w.KeepHeat->click();
    w.KeepWordTree->click();
    w.KeepGroupTree->click();
    for (int tab : { 0, 1, 2 }) {
        w.StatTabs->setCurrentIndex(tab);
        w.KeepStat->click();
    }
    EXPECT_EQ(titles,
        (QStringList { "Heatmap", "Keyword dendrogram", "Group Dendrogram", "Keyword by Keyword Matrix",
            "Group by Group matrix", "Clustering statistics" }));
    ASSERT_EQ(grids.size(), 3);
    EXPECT_EQ(grids[0], (QStringList { "7", "tax", "1.00" }));
    EXPECT_EQ(grids[1], (QStringList { "5", "LEFT", "1.00" }));
    EXPECT_EQ(grids[2][1], "Clustering progress of rows");

    HeatMapWindow closed(session.projectContext(), sample(), {});
    closed.reportStoreOpen = [] { return false; };
    closed.show();
    EXPECT_FALSE(closed.KeepHeat->isVisible());
    EXPECT_FALSE(closed.KeepStat->isVisible());
}
