// The co-occurrence window over the real pieces: the small generated project of the crosstab tests opened
// by the project files and analysed by the engine's run. Opening the option page computes nothing;
// opening the dendrogram page clusters the keywords, writes the work files and draws the tree; a click
// selects the row's cluster; the cluster count and case clustering redraw; option changes mark the
// results stale. Offscreen, and under Xvfb when it is installed.
#include "cooccurrence/ui/CooccurrenceWindow.h"
#include "clustering/WorkFiles.h"
#include "clustering/ui/ClusterDialogs.h"
#include "clustering/ui/ScatterView3D.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/settings/Settings.h"
#include "common/text/DictionaryLists.h"
#include "common/ui/Chart.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/StringGrid.h"
#include "common/userio/ScriptedDialogs.h"
#include "cooccurrence/ClusterDictionary.h"
#include "cooccurrence/ui/ClusterCommands.h"
#include "cooccurrence/ui/ClusterJudgementViews.h"
#include "cooccurrence/ui/CooccurrenceSettings.h"
#include "cooccurrence/ui/ImageZoom.h"
#include "cooccurrence/ui/MappingPage.h"
#include "cooccurrence/ui/StatisticsPage.h"
#include "crosstab/ui/ComparisonChart.h"
#include "data/casedesc/CaseDescription.h"
#include "data/periods/DatePeriods.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ModelFile.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/RunWindow.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/EngineServices.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/ProgramSettings.h"

#include "CooccurrenceFixture.h"
#include "TestSupport.h"
#include "engine/run/Session.h"

#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarSet>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelection>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <tuple>

using namespace vx;

namespace
{

class CooccurrenceWindowTest : public vxtest::CooccurrenceWindowFixture
{
};

TEST_F(CooccurrenceWindowTest, DefaultsAndTheOptionPageComputeNothing)
{
    analyse();
    EXPECT_TRUE(window->ClusterWord->isChecked());
    EXPECT_EQ(window->ClusterOrder->currentIndex(), 0);
    EXPECT_EQ(window->OccIndicator->currentText(), "Same paragraph");
    EXPECT_EQ(window->WindowWord->value(), 5);
    EXPECT_EQ(window->Coefficient->currentText(), "Association Strength (occurrence)");
    EXPECT_TRUE(window->Reduce->isChecked());
    EXPECT_TRUE(window->Classic->isChecked());
    EXPECT_EQ(window->ToleranceValue->value(), 6);
    EXPECT_EQ(window->MaxIterations->value(), 500);
    // Twelve words: no topic page (16 needed); the later pages wait for their windows.
    EXPECT_FALSE(window->DendroNotebook->isTabEnabled(2));
    EXPECT_TRUE(window->DendroNotebook->isTabEnabled(1));
    openPage(0);
    EXPECT_FALSE(window->ClusterResultsValid);
    EXPECT_FALSE(QFile::exists(WorkFilePath(session.program().WorkFolder, kClusterFile)));
}

// The side panels' sizes go into the project's options file ("Dendrogram panels"); what is stored there
// gives the splitter's right side its width when the window docks.
TEST_F(CooccurrenceWindowTest, DendrogramPanelsGoToTheProjectOptionsAndBack)
{
    analyse();
    ASSERT_FALSE(session.project().ProjectOptionsFile.isEmpty());
    Settings& settings = session.settings();
    SaveDendrogramPanels(settings, session.project(), *window);
    const auto stored = [&](const char* key) { return settings.readProjectOption("Dendrogram panels", key); };
    EXPECT_EQ(stored("Width").toInt(), window->RightPanel->width());
    EXPECT_EQ(stored("Middle").toInt(), window->MiddleRightPanel->height());
    EXPECT_EQ(stored("Stat1"), "3");
    EXPECT_EQ(stored("Chart type 2"), "2") << "horizontal bars, the default";

    settings.writeProjectWindowOption("Dendrogram panels", "Width", "350");
    QSplitter splitter;
    splitter.addWidget(new QWidget);
    splitter.addWidget(new QWidget);
    splitter.resize(1000, 100);
    splitter.show();
    QApplication::processEvents();
    EXPECT_EQ(LoadDendrogramPanels(settings, 1000, splitter).rightWidth, 350);
    QApplication::processEvents();
    EXPECT_NEAR(splitter.sizes().value(1), 350, 2);
}

// The pages' "Append to report" buttons show while the project's report store is open and hide once it
// is closed: each page asks the store it appends to when it is shown again.
TEST_F(CooccurrenceWindowTest, AppendButtonsFollowTheProjectsReportStore)
{
    useReportStore();
    analyse();
    installConceptMaps(window.get());
    openPage(int(CooccurrencePage::Dendrogram));
    ASSERT_TRUE(window->ClusterResultsValid);
    auto* maps = window->findChild<MappingPage*>();
    auto* stats = window->findChild<StatisticsPage*>();
    ASSERT_NE(maps, nullptr);
    ASSERT_NE(stats, nullptr);
    struct Page {
        const char* name;
        std::function<void()> show;
        QWidget* append;
    } const pages[] = {
        { "dendrogram", [&] { window->FormActivate(); }, window->Keep1 },
        { "mapping", [&] { maps->showPage(); }, maps->Keep2 },
        { "statistics", [&] { window->commands.showStatistics(window->PageStat); }, stats->Keep5 },
    };
    for (const bool open : { true, false }) {
        if (!open)
            session.data().projectFiles().reportStore().close();
        ASSERT_EQ(session.data().projectFiles().reportStore().isOpen(), open);
        for (const Page& page : pages) {
            page.show();
            EXPECT_EQ(page.append->isHidden(), !open) << page.name << (open ? " with" : " without") << " the store";
        }
    }
}

TEST_F(CooccurrenceWindowTest, DendrogramPageClustersDrawsAndSelects)
{
    analyse();
    window->Coefficient->setCurrentIndex(0); // Jaccard
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid) << dialogs.shownTexts().join(" / ").toStdString();
    const int n = session.lastOutcome().included->count();
    for (const char* name :
        { kItemListFile, kProximityFile, kClusterFile, kScheduleFile, kCountMatrixFile, kSimilarityMatrixFile })
        EXPECT_TRUE(QFile::exists(WorkFilePath(session.program().WorkFolder, name))) << name;
    EXPECT_EQ(
        QFileInfo(WorkFilePath(session.program().WorkFolder, kProximityFile)).size(), 4 + 8 * (qint64(n) * n + 1));
    EXPECT_EQ(window->results().itemCount(), n);
    // The default cut: n / 3 rounded, the spin limited to n - 1 with singles removed.
    EXPECT_EQ(window->NbCluster3->value(), qRound(n / 3.0));
    EXPECT_EQ(window->NbCluster3->maximum(), n - 1);
    const QImage tree = window->WTree->picture();
    ASSERT_FALSE(tree.isNull());
    EXPECT_GT(darkPixels(tree), 100) << "labels and lines drawn";

    // A click on a label's row selects its cluster; the header row clears it.
    const QStringList lines = window->DendrogramLines();
    ASSERT_GE(lines.size(), 3);
    const int y = window->dendrogram().lineHeight * 1;
    window->WTreeMouseDown(QPoint(10, y));
    ASSERT_FALSE(window->ClusterSelection.isEmpty());
    EXPECT_TRUE(window->ClusterSelection.contains(QChar(31) + lines[1] + QChar(31)))
        << window->ClusterSelection.toStdString();
    window->WTreeMouseDown(QPoint(10, 0));
    EXPECT_TRUE(window->ClusterSelection.isEmpty());

    // Two clusters: every item numbered 1 or 2; the picture redrawn.
    window->NbCluster3->setValue(2);
    QApplication::processEvents();
    EXPECT_EQ(window->results().clusterCount(), 2);
    for (int i = 1; i <= n; ++i) {
        EXPECT_GE(window->results().itemCluster(i), 1);
        EXPECT_LE(window->results().itemCluster(i), 2);
    }

    // An option change marks the results stale; the next opening of a result page recomputes.
    window->Coefficient->setCurrentIndex(3); // Cosine theta
    EXPECT_FALSE(window->ClusterResultsValid);
    openPage(0);
    EXPECT_FALSE(window->ClusterResultsValid);
    openPage(1);
    EXPECT_TRUE(window->ClusterResultsValid);
    window->grab().save(vxtest::binaryPath("cooccurrence-window.png"));
}

TEST_F(CooccurrenceWindowTest, ItemsRemovedForTheTimeBeingStayOutOfTheClustering)
{
    analyse();
    const int n = session.lastOutcome().included->count();
    const QString removed = session.lastOutcome().included->at(0);
    // "Remove temporarily" of the main window keeps the word in the main state the window was given.
    window->mainWindowState().TemporarilyRemovedItems = QStringList { removed };
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid) << dialogs.shownTexts().join(" / ").toStdString();
    EXPECT_EQ(window->results().itemCount(), n - 1);
    EXPECT_LT(session.lastOutcome().included->IndexOf(removed), 0);
}

TEST_F(CooccurrenceWindowTest, CaseClusteringDrawsTheCases)
{
    analyse();
    window->ClusterRecords->setChecked(true);
    EXPECT_FALSE(window->ClusterResultsValid);
    // A template with fields, as a project opened with its stored description holds it.
    session.project().CaseDescriptionTemplate = QStringLiteral("{YEAR} {REGION}");
    session.project().CaseDescVariables.clear();
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid) << dialogs.shownTexts().join(" / ").toStdString();
    EXPECT_EQ(window->results().itemCount(), session.lastOutcome().results.ProcessedCaseCount);
    EXPECT_EQ(int(window->CaseDescriptionList.size()), session.lastOutcome().results.ProcessedCaseCount);
    const QStringList labels = ParseItemList(ReadTextLines(WorkFilePath(session.program().WorkFolder, kItemListFile)));
    ASSERT_EQ(labels.size(), session.lastOutcome().results.ProcessedCaseCount);
    EXPECT_TRUE(labels.first().contains(" #")) << labels.first().toStdString();
    EXPECT_FALSE(labels.first().contains('{')) << "the fields are filled: " << labels.first().toStdString();
    EXPECT_GT(darkPixels(window->WTree->picture()), 100);
    EXPECT_FALSE(window->CrosstabBtn->isVisible());
    EXPECT_TRUE(window->SaveCaseClusterBtn->isVisible());
}

TEST_F(CooccurrenceWindowTest, ScreenshotUnderX11)
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "runs only on X11 (started under Xvfb by CooccurrenceXvfb)";
    analyse();
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid);
    window->WTreeMouseDown(QPoint(10, window->dendrogram().lineHeight * 2));
    QApplication::processEvents();
    const QImage shot = window->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    shot.save(vxtest::binaryPath("cooccurrence-window-xvfb.png"));
    EXPECT_GT(darkPixels(shot), 300) << "the tool bar and the tree are drawn";
}

TEST(CooccurrenceXvfb, WindowUnderXvfb)
{
    const vxtest::ProcessResult r = vxtest::rerunUnderXvfb("CooccurrenceWindowTest.ScreenshotUnderX11", 180000);
    if (!r.err.isEmpty())
        GTEST_SKIP() << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test")) << r.out.toStdString();
}

} // namespace

// The maps, statistics and judgement pages over the same project: the 2-D and 3-D maps, the grids and
// the network file, the cophenetic correlation in the status and the silhouette window.
TEST_F(CooccurrenceWindowTest, MapsStatisticsAndSilhouette)
{
    analyse();
    installConceptMaps(window.get());
    window->Coefficient->setCurrentIndex(0); // Jaccard
    window->RandomLocation->setChecked(true);
    window->RandomSeed->setText(QStringLiteral("4711"));
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid) << dialogs.shownTexts().join(" / ").toStdString();
    EXPECT_TRUE(window->CopheneticText.startsWith(QStringLiteral("Cophenetic = ")))
        << window->CopheneticText.toStdString();
    EXPECT_NE(window->CopheneticText, QStringLiteral("Cophenetic = 0.000"));
    const int m = window->results().currentItemCount();

    auto* maps = window->findChild<MappingPage*>();
    ASSERT_NE(maps, nullptr);
    window->DendroNotebook->setTabEnabled(int(CooccurrencePage::Mapping), true);
    openPage(int(CooccurrencePage::Mapping));
    ASSERT_TRUE(window->Map2DValid) << maps->status2D().toStdString();
    EXPECT_EQ(int(maps->mapView2D->points().size()), m);
    EXPECT_TRUE(maps->status2D().startsWith(QStringLiteral(" Stress = "))) << maps->status2D().toStdString();
    EXPECT_EQ(maps->engine2D().seedUsed, 4711);
    ASSERT_GE(window->SeedHistory->count(), 1);
    EXPECT_TRUE(window->SeedHistory->item(0)->text().endsWith(QStringLiteral("Seed: 4711")));
    maps->LinkBtn->setChecked(true);
    EXPECT_FALSE(maps->mapView2D->links().empty());
    maps->mapView2D->renderImage(QSize(900, 700)).save(vxtest::binaryPath("cooccurrence-map2d.png"));
    // "Append to report" keeps the 2-D map as a chart page: its points, labels and colours on its ranges.
    Chart page;
    maps->mapView2D->copyInto(page);
    const ChartSeriesData kept = page.seriesData(0);
    EXPECT_EQ(kept.kind, QStringLiteral("point"));
    ASSERT_EQ(kept.labels.size(), m);
    for (int i : { 0, m - 1 }) {
        const ConceptMapView2D::Point& p = maps->mapView2D->points()[size_t(i)];
        EXPECT_EQ(kept.labels[i], p.label);
        EXPECT_EQ(QPointF(kept.values[2 * i], kept.values[2 * i + 1]), p.at);
        EXPECT_EQ(kept.colors[i], p.color);
    }
    // "Chart options": a black background and points of 7 go into the settings' "MDS2" properties and onto
    // the map; Cancel changes nothing.
    maps->runDialog = [](QDialog& d) {
        auto* options = qobject_cast<MapChartOptionsDialog*>(&d);
        if (!options)
            return int(QDialog::Rejected);
        options->pickColor = [](const QColor&) { return std::optional<QColor>(QColor(Qt::black)); };
        options->ColorBtn->click();
        options->PointSize->setValue(7);
        return int(QDialog::Accepted);
    };
    maps->ChartOptionsClick();
    EXPECT_EQ(session.optionStore().intValue("Dendrogram.Chart1.Color"), 0);
    EXPECT_EQ(session.optionStore().intValue("Dendrogram.Chart1.PointerHorizSize"), 7);
    EXPECT_EQ(maps->mapView2D->look().pointSize, 7);
    EXPECT_EQ(maps->mapView2D->renderImage(QSize(400, 300)).pixelColor(12, 150), QColor(Qt::black));
    maps->runDialog = [](QDialog& d) {
        if (auto* options = qobject_cast<MapChartOptionsDialog*>(&d))
            options->PointSize->setValue(12);
        return int(QDialog::Rejected);
    };
    maps->ChartOptionsClick();
    EXPECT_EQ(maps->mapView2D->look().pointSize, 7);
    maps->runDialog = nullptr;
    // The 3-D map follows the options too (seed 4711).
    maps->Show3DbtnClick();
    ASSERT_TRUE(window->Map3DValid);
    EXPECT_EQ(maps->engine3D().seedUsed, 4711);
    EXPECT_EQ(int(maps->mapView3D->points().size()), m);
    maps->mapView3D->renderImage(QSize(900, 700)).save(vxtest::binaryPath("cooccurrence-map3d.png"));
    // The 3-D map's chart options: boxed labels, round points, transparent walls without dark shades, in
    // the settings' "MDS3" properties and on the map.
    maps->runDialog = [](QDialog& d) {
        auto* options = qobject_cast<MapChartOptionsDialog*>(&d);
        if (!options)
            return int(QDialog::Rejected);
        EXPECT_TRUE(options->Dark3D->isChecked()); // the form's walls are dark
        options->MarksTransparent->setChecked(false);
        options->MarksFrameVisible->setChecked(true);
        options->PointerStyle->setCurrentIndex(1);
        options->Dark3D->setChecked(false);
        options->WallTransparent->setChecked(true);
        EXPECT_FALSE(options->Dark3D->isEnabled());
        return int(QDialog::Accepted);
    };
    maps->ChartOptionsClick();
    maps->runDialog = nullptr;
    EXPECT_TRUE(session.optionStore().boolValue("Dendrogram.Chart2.BackWallClear"));
    EXPECT_EQ(session.optionStore().intValue("Dendrogram.Chart2.BackWallSize"), 0);
    EXPECT_FALSE(session.optionStore().boolValue("Dendrogram.Chart2.LeftWallDark3D"));
    EXPECT_EQ(session.optionStore().intValue("Dendrogram.Chart2.PointerStyle"), 1);
    EXPECT_TRUE(maps->mapView3D->wallsTransparent());
    EXPECT_FALSE(maps->mapView3D->darkWalls());
    EXPECT_EQ(maps->mapView3D->pointShape(), 1);
    EXPECT_FALSE(maps->mapView3D->labelStyle(0).transparent);
    EXPECT_TRUE(maps->mapView3D->labelStyle(0).frame);
    // Ctrl+Shift+D from another page: the "Mapping" page with the 3-D map in its presentation view,
    // swinging; it lasts over a change of page and ends with the chart options.
    maps->Show2DBtnClick();
    openPage(1);
    QKeyEvent presentation(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(window.get(), &presentation);
    EXPECT_EQ(window->DendroNotebook->currentIndex(), int(CooccurrencePage::Mapping));
    EXPECT_TRUE(maps->Show3Dbtn->isChecked());
    EXPECT_TRUE(maps->mapView3D->animated());
    EXPECT_TRUE(maps->VideoBtn->isEnabled());
    EXPECT_EQ(maps->mapView3D->pointShape(), 3);
    EXPECT_EQ(maps->mapView3D->labelStyle(0).font.pointSize(), 18);
    maps->showPage();
    EXPECT_EQ(maps->mapView3D->labelStyle(0).font.pointSize(), 18);
    maps->AnimateBtn->setChecked(false);
    maps->runDialog = [](QDialog&) { return int(QDialog::Accepted); };
    maps->ChartOptionsClick();
    maps->runDialog = nullptr;
    EXPECT_FALSE(maps->presentation());
    EXPECT_EQ(maps->mapView3D->pointShape(), 1);

    auto* stats = window->findChild<StatisticsPage*>();
    ASSERT_NE(stats, nullptr);
    window->DendroNotebook->setTabEnabled(int(CooccurrencePage::Statistics), true);
    openPage(int(CooccurrencePage::Statistics));
    EXPECT_TRUE(window->GridsFilled);
    const int n = window->results().itemCount();
    EXPECT_EQ(stats->similarity().rowCount(), n);
    EXPECT_EQ(stats->agglomeration().rows().size(), size_t(n - 1));
    stats->tableTabs->setCurrentIndex(1);
    const QString written = stats->SaveNetworkBtnClick(dir.filePath(QStringLiteral("net.snf")), 4);
    EXPECT_TRUE(written.endsWith(QStringLiteral("net.ntf")));
    EXPECT_TRUE(QFile::exists(written));
    // The merge steps as printed, appended and copied: the header row, one row per merge and the empty
    // last row. A selected block of similarity cells is copied by rows.
    const std::unique_ptr<StringGrid> steps = stats->gridSnapshot(2);
    EXPECT_EQ(steps->rowCount(), n + 1);
    EXPECT_EQ(steps->cell(0, 0), QStringLiteral("Node"));
    EXPECT_EQ(steps->cell(0, n - 1), QString::number(n - 1));
    EXPECT_TRUE(steps->cell(1, n).isEmpty());
    stats->SGrid->selectionModel()->select(
        QItemSelection(stats->similarity().index(1, 0), stats->similarity().index(2, 0)), QItemSelectionModel::Select);
    stats->CopySelectedCells(1);
    EXPECT_EQ(QApplication::clipboard()->text(),
        stats->similarity().index(1, 0).data().toString() + u'\n' + stats->similarity().index(2, 0).data().toString()
            + u'\n');
    // The frequency table's selected pairs are what the chart gets; without a selection it says so.
    // Searching from the frequency table's tab keeps that tab in view.
    stats->tableTabs->setCurrentIndex(3);
    stats->ShowFrequencies();
    EXPECT_EQ(stats->tableTabs->currentIndex(), 3);
    stats->WordGrid->clearSelection();
    stats->ChartFreqCoocClick();
    EXPECT_TRUE(dialogs.shownTexts().contains(QStringLiteral("Please select rows to chart")));

    SilhouetteWindow silhouette(window.get());
    silhouette.ComputeSilhouette();
    EXPECT_GT(silhouette.SilGrid->rowCount(), 0);
    EXPECT_TRUE(silhouette.Title->text().startsWith(QStringLiteral("Average Silhouette Coefficient = ")));
    EXPECT_EQ(silhouette.reportLines().size(), 1);

    // The chart: one bar per row in the grid's order, an empty white bar between two clusters; the caption
    // names the item under the mouse (and the first items of its alternate cluster when it sits badly);
    // a click on a bar selects its cluster's rows, a click on a gap nothing.
    {
        const int rows = silhouette.SilGrid->rowCount();
        int clusters = 1;
        for (int r = 1; r < rows; ++r)
            clusters += silhouette.SilGrid->item(r, 1)->text() != silhouette.SilGrid->item(r - 1, 1)->text();
        ASSERT_GE(clusters, 2);
        const QList<int>& barRows = silhouette.barRows();
        ASSERT_EQ(silhouette.silhouetteChart->pointCount(0), rows + clusters - 1);
        ASSERT_EQ(barRows.size(), rows + clusters - 1);
        const ChartSeriesData bars = silhouette.silhouetteChart->seriesData(0);
        auto* series = qobject_cast<QAbstractBarSeries*>(silhouette.silhouetteChart->chart()->series().first());
        ASSERT_NE(series, nullptr);
        int row = 0;
        int gapClicked = -1;
        int secondClusterBar = -1;
        for (int b = 0; b < barRows.size(); ++b) {
            if (barRows[b] < 0) {
                // A gap stands exactly where the cluster changes, never first or last.
                ASSERT_GT(row, 0);
                ASSERT_LT(row, rows);
                EXPECT_NE(silhouette.SilGrid->item(row, 1)->text(), silhouette.SilGrid->item(row - 1, 1)->text());
                EXPECT_EQ(silhouette.silhouetteChart->pointColor(0, b), QColor(Qt::white));
                EXPECT_EQ(bars.values[b], 0.0);
                emit series->hovered(true, b, series->barSets().first());
                EXPECT_EQ(silhouette.windowTitle(), QStringLiteral("Silhouette Analysis"));
                if (gapClicked < 0)
                    gapClicked = b;
                continue;
            }
            EXPECT_EQ(barRows[b], row);
            if (b > 0 && barRows[b - 1] < 0 && secondClusterBar < 0)
                secondClusterBar = b;
            const QString label = silhouette.SilGrid->item(row, 0)->text();
            EXPECT_EQ(bars.labels[b], label);
            // Bars of one cluster share one colour.
            if (row > 0 && barRows[b - 1] == row - 1)
                EXPECT_EQ(
                    silhouette.silhouetteChart->pointColor(0, b), silhouette.silhouetteChart->pointColor(0, b - 1))
                    << b;
            EXPECT_DOUBLE_EQ(bars.values[b], silhouette.result().items[size_t(row)].silhouette);
            emit series->hovered(true, b, series->barSets().first());
            const QString caption = silhouette.windowTitle();
            EXPECT_TRUE(caption.startsWith(QStringLiteral("Silhouette Analysis - ") + label)) << caption.toStdString();
            if (silhouette.result().items[size_t(row)].silhouette < 0) {
                // The alternate cluster's first row in the grid names its first item.
                const QString alternate = silhouette.SilGrid->item(row, 3)->text();
                QString first;
                for (int r = 0; r < rows && first.isEmpty(); ++r)
                    if (silhouette.SilGrid->item(r, 1)->text() == alternate)
                        first = silhouette.SilGrid->item(r, 0)->text();
                EXPECT_TRUE(caption.contains(QStringLiteral(" --> ") + first)) << caption.toStdString();
            } else {
                EXPECT_FALSE(caption.contains(QStringLiteral(" --> "))) << caption.toStdString();
            }
            ++row;
        }
        EXPECT_EQ(row, rows);
        // Each bar outlined in its colour: thin bars are mostly outline.
        for (QBarSet* set : series->barSets())
            EXPECT_EQ(set->borderColor(), set->color() == QColor(Qt::white) ? set->color() : set->color().darker(118));
        emit series->hovered(false, 0, series->barSets()[0]);
        EXPECT_EQ(silhouette.windowTitle(), QStringLiteral("Silhouette Analysis"));

        ASSERT_GE(gapClicked, 0);
        ASSERT_GE(secondClusterBar, 0);
        silhouette.SilGrid->clearSelection();
        emit series->clicked(gapClicked, series->barSets().first());
        EXPECT_TRUE(silhouette.SilGrid->selectionModel()->selectedRows().isEmpty());
        emit series->clicked(secondClusterBar, series->barSets().first());
        const int firstRow = barRows[secondClusterBar];
        const QString cluster = silhouette.SilGrid->item(firstRow, 1)->text();
        const QModelIndexList selected = silhouette.SilGrid->selectionModel()->selectedRows();
        EXPECT_FALSE(selected.isEmpty());
        for (const QModelIndex& index : selected)
            EXPECT_EQ(silhouette.SilGrid->item(index.row(), 1)->text(), cluster);
        EXPECT_EQ(silhouette.SilGrid->currentRow(), firstRow);
    }

    // The table as saved, printed and kept: the header row, then the grid's rows.
    {
        std::unique_ptr<StringGrid> table(silhouette.tableSnapshot());
        EXPECT_EQ(table->rowCount(), silhouette.SilGrid->rowCount() + 1);
        EXPECT_EQ(table->cell(0, 0), QStringLiteral("ITEM"));
        EXPECT_EQ(table->cell(2, 1), silhouette.SilGrid->item(0, 2)->text());
    }
    // The slider counts from the right; moving it sets the number of clusters and recomputes.
    silhouette.clusterSlider->setValue(silhouette.clusterSlider->maximum() - 2);
    EXPECT_EQ(silhouette.NbCluster->value(), 2);
    EXPECT_EQ(window->NbCluster3->value(), 2);
    EXPECT_EQ(silhouette.reportLines().size(), 2);
    EXPECT_TRUE(silhouette.reportLines().last().startsWith(QStringLiteral("2\t")));

    // The sweep: one report line per number of clusters from 2 to 95 % of the items, only the last shown,
    // and the lines copied and shown.
    const int last = std::min(int(std::lround(window->results().itemCount() * 0.95)), window->NbCluster3->maximum());
    ASSERT_GE(last, 3);
    silhouette.SweepClusterCounts();
    ASSERT_EQ(silhouette.reportLines().size(), last - 1);
    for (int k = 2; k <= last; ++k)
        EXPECT_EQ(silhouette.reportLines()[k - 2].section(u'\t', 0, 0).toInt(), k);
    EXPECT_EQ(window->NbCluster3->value(), last);
    EXPECT_EQ(silhouette.NbCluster->value(), last);
    EXPECT_EQ(silhouette.result().summaryLine, silhouette.reportLines().last());
    EXPECT_EQ(silhouette.SilGrid->rowCount(), int(silhouette.result().items.size()));
    EXPECT_EQ(QApplication::clipboard()->text(), silhouette.reportLines().join(u'\n'));
    EXPECT_TRUE(dialogs.shownTexts().contains(silhouette.reportLines().join(u'\n')));
}

// Three items: a 2-D map, no 3-D map; a seed taken from the history goes into the seed field and the
// maps are computed again.
TEST_F(CooccurrenceWindowTest, ThreeItemsMapInTwoDimensionsOnlyAndTheHistoryGivesItsSeed)
{
    analyse();
    session.optionStore().setValue("MaxItems", true);
    session.optionStore().setValue("NMaxItem", 3);
    runAnalysis();
    ASSERT_EQ(session.lastOutcome().included->count(), 3);
    installConceptMaps(window.get());
    window->RandomLocation->setChecked(true);
    window->RandomSeed->setText(QStringLiteral("4711"));
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid) << dialogs.shownTexts().join(" / ").toStdString();
    auto* maps = window->findChild<MappingPage*>();
    ASSERT_NE(maps, nullptr);
    window->DendroNotebook->setTabEnabled(int(CooccurrencePage::Mapping), true);
    openPage(int(CooccurrencePage::Mapping));
    ASSERT_TRUE(window->Map2DValid);
    EXPECT_EQ(int(maps->mapView2D->points().size()), 3);
    maps->Show3DbtnClick();
    EXPECT_FALSE(window->Map3DValid);
    EXPECT_TRUE(maps->mapView3D->points().empty());

    ASSERT_EQ(window->SeedHistory->count(), 1);
    QListWidgetItem* entry = window->SeedHistory->item(0);
    EXPECT_TRUE(entry->text().startsWith(QStringLiteral("2D - Stress: "))) << entry->text().toStdString();
    window->RandomSeed->setText(QStringLiteral("99"));
    entry->setSelected(true);
    emit window->SeedHistory->itemDoubleClicked(entry);
    EXPECT_EQ(window->RandomSeed->text(), QStringLiteral("4711"));
    EXPECT_FALSE(window->Map2DValid);
    EXPECT_TRUE(window->SeedHistory->selectedItems().isEmpty());
    maps->Show2DBtnClick();
    EXPECT_EQ(maps->engine2D().seedUsed, 4711);
}

// The charts beside the dendrogram: the chosen cluster's items counted by the values of YEAR and by the
// months of DAY, each value's hits, cases with hits, words and cases, and the rate per 10,000 words, as
// pandas counts them over the project's table.
TEST_F(CooccurrenceWindowTest, ClusterChartsEqualPandas)
{
    if (!vxtest::pythonHasModule(QStringLiteral("pandas")) || !vxtest::pythonHasModule(QStringLiteral("dbf")))
        GTEST_SKIP() << "python3-pandas or python3-dbf is not installed";
    analyse({ "YEAR", "DAY" });
    installClusterCommands(window.get());
    window->SetAllButtons(true);
    session.project().DatePeriods.PeriodKind = int(PeriodKind::MonthsAndYears);
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid);
    EXPECT_FALSE(window->RightPanel->isHidden());
    window->NbCluster3->setValue(3);
    QApplication::processEvents();
    window->WTreeMouseDown(QPoint(10, window->dendrogram().lineHeight * 1));
    ASSERT_FALSE(window->ClusterSelection.isEmpty());
    ComparisonChart* top = clusterChart(*window, 3);
    ComparisonChart* middle = clusterChart(*window, 4);
    EXPECT_EQ(top->indepList()->currentText(), "YEAR");
    EXPECT_EQ(middle->indepList()->currentText(), "DAY");
    EXPECT_EQ(top->statList()->currentText(), "Rate per 10,000 words");
    ASSERT_FALSE(top->points().empty());
    ASSERT_FALSE(middle->points().empty());

    QJsonObject input;
    input["package"] = package;
    input["documents"] = QJsonArray { "SPEECH", "NOTES" };
    QJsonArray items;
    for (const QString& item : ClusterSelectionItems(window->ClusterSelection))
        items.append(item);
    input["items"] = items;
    QJsonArray records;
    for (int i = 0; i < (*session.lastOutcome().results.CaseWordCounts).count(); ++i)
        records.append((*session.lastOutcome().results.CaseWordCounts).at(i).toInt());
    input["records"] = records;
    QJsonArray charts;
    for (auto [chart, field, period] : { std::tuple { top, "YEAR", "" }, std::tuple { middle, "DAY", "monthyear" } }) {
        QJsonArray points;
        const QList<double> values = chart->values();
        for (size_t p = 0; p < chart->points().size(); ++p) {
            const ComparisonPoint& point = chart->points()[p];
            points.append(QJsonObject { { "key", point.key }, { "hits", point.hits }, { "hitCases", point.hitCases },
                { "words", point.words }, { "cases", point.cases }, { "rate", values.value(qsizetype(p)) } });
        }
        charts.append(QJsonObject { { "field", field }, { "period", period }, { "points", points } });
    }
    input["charts"] = charts;
    const QString json = dir.filePath("charts.json");
    QFile f(json);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(input).toJson());
    f.close();
    const vxtest::ProcessResult r = vxtest::runPython(
        QString::fromUtf8(vxtest::readFile(vxtest::sourcePath("tests/cooccurrence/cluster_chart_check.py"))), { json });
    EXPECT_EQ(r.out.trimmed().toStdString(), "OK") << r.out.toStdString() << r.err.toStdString();

    // "<none>" keeps the chart's tool bar only.
    top->indepList()->setCurrentIndex(0);
    top->redraw();
    EXPECT_TRUE(top->chart()->isHidden());
    EXPECT_LE(window->TopRightPanel->maximumHeight(), 40);

    // A new cut forgets the chosen cluster: the chart no longer shows it, until the next click.
    window->NbCluster3->setValue(5);
    QApplication::processEvents();
    EXPECT_TRUE(window->ClusterSelection.isEmpty());
    EXPECT_EQ(middle->chart()->seriesCount(), 0);
    EXPECT_TRUE(middle->chart()->isHidden());
    window->WTreeMouseDown(QPoint(10, window->dendrogram().lineHeight * 1));
    ASSERT_FALSE(window->ClusterSelection.isEmpty());
    EXPECT_GT(middle->chart()->seriesCount(), 0);
    EXPECT_FALSE(middle->chart()->isHidden());
}

// "Perform crosstab on cluster solution": the clusters become the categories of a run of their own, each
// counting exactly its items' hits of the main run (every word once); afterwards the main word lists,
// the clustering and the cluster count are back.
TEST_F(CooccurrenceWindowTest, CrosstabOfClustersRunsApartAndGivesTheMainAnalysisBack)
{
    analyse();
    installClusterCommands(window.get());
    window->SetAllButtons(true);
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid);
    window->NbCluster3->setValue(4);
    QApplication::processEvents();
    ASSERT_TRUE(window->CrosstabBtn->isEnabled());
    QMap<QString, double> mainFrequencies;
    for (int i = 0; i < session.lastOutcome().included->count(); ++i)
        mainFrequencies[session.lastOutcome().included->at(i)] = session.lastOutcome().included->GetStat(i, 1);
    // The clusters with their names, as the crosstab's dictionary will hold them.
    QMap<QString, double> expected;
    QString category;
    for (const QString& line : BuildClusterDictionary(*window, 1)) {
        if (!line.startsWith('\t'))
            category = line;
        else
            expected[category] += mainFrequencies.value(line.trimmed().section(" (", 0, 0));
    }
    ASSERT_EQ(expected.size(), 4);

    window->commands.runDialog = [](QDialog& d) {
        if (auto* save = qobject_cast<SaveClusterDialog*>(&d))
            save->MinItems->setValue(1);
        return int(QDialog::Accepted);
    };
    QMap<QString, double> during;
    window->commands.runUntilHidden = [&](QWidget*) {
        for (int i = 0; i < session.lastOutcome().included->count(); ++i)
            during[session.lastOutcome().included->at(i)] = session.lastOutcome().included->GetStat(i, 1);
    };
    window->CrosstabBtn->click();
    window->commands.runDialog = {};
    window->commands.runUntilHidden = {};
    EXPECT_EQ(during, expected);
    QMap<QString, double> after;
    for (int i = 0; i < session.lastOutcome().included->count(); ++i)
        after[session.lastOutcome().included->at(i)] = session.lastOutcome().included->GetStat(i, 1);
    EXPECT_EQ(after, mainFrequencies);
    EXPECT_EQ(session.runs().EngineInstanceNumber, EngineInstance::Main);
    EXPECT_TRUE(window->ClusterResultsValid);
    EXPECT_TRUE(window->ClusterWord->isChecked());
    EXPECT_EQ(window->NbCluster3->value(), 4);
}

// "Save cluster as dictionary": a ".wmodel" that loads with one category per cluster of at least MinItems,
// each holding its cluster's items.
TEST_F(CooccurrenceWindowTest, ClustersSavedAsAModelLoadBack)
{
    analyse();
    installClusterCommands(window.get());
    window->SetAllButtons(true);
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid);
    window->NbCluster3->setValue(4);
    QApplication::processEvents();
    const std::vector<int>& clusters = window->results().itemClusters();
    const ClusterCountStatus status = SaveClusterStatus(clusters, 4, 3);
    ASSERT_GE(status.qualifying, 1);
    CategorizationModel model { session.options(), session.dictionaryLists(), reporter };
    const QString file = dir.filePath("clusters.wmodel");
    ASSERT_EQ(SaveClusterDictionary(*window, file, 3, model, nullptr), file);
    CategorizationModel loaded { session.options(), session.dictionaryLists(), reporter };
    ASSERT_TRUE(LoadCategorizationModel(loaded, file, true));
    int categories = 0;
    QSet<int> clustersSeen;
    const QStringList labels = window->results().itemLabels();
    for (int i = 0; i < loaded.tree.count(); ++i) {
        if (loaded.tree.nodes[i].level != 0)
            continue;
        ++categories;
        // Its items all come from one cluster, and that cluster is whole.
        QSet<int> of;
        int items = 0;
        for (int j = i + 1; j < loaded.tree.count() && loaded.tree.nodes[j].level > 0; ++j, ++items)
            of.insert(clusters[size_t(labels.indexOf(loaded.tree.nodes[j].text.section(" (", 0, 0)) + 1)]);
        ASSERT_EQ(of.size(), 1) << loaded.tree.nodes[i].text.toStdString();
        EXPECT_EQ(items, int(std::count(clusters.begin(), clusters.end(), *of.begin())));
        clustersSeen.insert(*of.begin());
    }
    EXPECT_EQ(categories, status.qualifying);
    EXPECT_EQ(clustersSeen.size(), status.qualifying);
}

// Case clusters into "CLUSTER" with a filter on: each clustered case holds its own cluster, read back by
// dbfread; every case the filter kept out is missing. Stored again over the existing variable: the same.
TEST_F(CooccurrenceWindowTest, CaseClustersSitOnTheirOwnCasesWithAFilterOn)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is not installed";
    analyse({}, [this] {
        session.project().FilterExpression = QStringLiteral("PARTY = 1");
        session.project().FilterOn = true;
        session.data().filter().ApplyFilterText(QStringLiteral("PARTY = 1"));
        bool on = true;
        session.data().filter().SetFiltered(on);
    });
    ASSERT_GT(session.lastOutcome().results.ProcessedCaseCount, 10);
    ASSERT_LT(session.lastOutcome().results.ProcessedCaseCount, 150);
    window->ClusterRecords->setChecked(true);
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid);
    window->NbCluster3->setValue(3);
    QApplication::processEvents();
    const QMap<qint64, int> expected = CaseClusterValues(window->CaseDescriptionList, window->results().itemClusters());
    ASSERT_EQ(expected.size(), session.lastOutcome().results.ProcessedCaseCount);
    for (bool replace : { false, true }) {
        ASSERT_TRUE(StoreCaseClusters(*window, "CLUSTER", replace)) << dialogs.shownTexts().join(" / ").toStdString();
        EXPECT_TRUE(session.data().filter().IsFiltered()) << "the filter is back";
        // The null flags decoded: a missing value comes as -1.
        const vxtest::ProcessResult r = vxtest::runPython(QStringLiteral(R"PY(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='utf-8', load=True)
bits = {}
for f in t.fields:
    if f.name != '_NullFlags' and (f.reserved1 & 2):
        bits[f.name] = len(bits)
for n, r in enumerate(t.records, start=1):
    flags = int.from_bytes(r.get('_NullFlags') or b'', 'little')
    missing = 'CLUSTER' in bits and flags >> bits['CLUSTER'] & 1
    print(n, r['PARTY'], -1 if missing or r['CLUSTER'] is None else r['CLUSTER'])
)PY"),
            { session.project().DataFileName });
        const QStringList lines = r.out.trimmed().split('\n');
        ASSERT_EQ(lines.size(), 200) << r.err.toStdString();
        for (const QString& line : lines) {
            const QStringList f = line.split(' ');
            const qint64 record = f[0].toLongLong();
            EXPECT_EQ(f[2].toInt(), expected.value(record, -1)) << "case " << record << " party " << f[1].toStdString();
            if (f[1] != "1")
                EXPECT_EQ(f[2], "-1") << "case " << record << " was filtered out";
        }
    }
}

// A run started from the window's own page change (the project's settings changed, say by a saved cluster
// dictionary that became the model) gives a new item list: the page then shows a clustering, a map and
// grids of that list, never the earlier run's items.
TEST_F(CooccurrenceWindowTest, ARunFromAPageChangeReplacesTheEarlierClustering)
{
    analyse();
    installConceptMaps(window.get());
    auto* maps = window->findChild<MappingPage*>();
    auto* stats = window->findChild<StatisticsPage*>();
    ASSERT_NE(maps, nullptr);
    ASSERT_NE(stats, nullptr);
    window->DendroNotebook->setTabEnabled(int(CooccurrencePage::Mapping), true);
    window->DendroNotebook->setTabEnabled(int(CooccurrencePage::Statistics), true);
    for (const CooccurrencePage page :
        { CooccurrencePage::Dendrogram, CooccurrencePage::Mapping, CooccurrencePage::Statistics })
        openPage(int(page));
    ASSERT_TRUE(window->ClusterResultsValid && window->Map2DValid && window->GridsFilled);
    const int before = window->results().itemCount();

    struct Case {
        CooccurrencePage page;
        int items; // the largest number of items the next run includes
    } const cases[] = {
        { CooccurrencePage::Dendrogram, 5 },
        { CooccurrencePage::Mapping, 7 },
        { CooccurrencePage::Statistics, 6 },
        { CooccurrencePage::Mapping, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << int(c.page) << ", " << c.items << " items");
        session.optionStore().setValue("MaxItems", true);
        session.optionStore().setValue("NMaxItem", c.items);
        session.project().SettingsChanged = true;
        openPage(int(CooccurrencePage::Options));
        openPage(int(c.page));
        EXPECT_FALSE(session.project().SettingsChanged) << "the page change ran the analysis";
        const FastStringList& included = *session.lastOutcome().included;
        ASSERT_EQ(included.count(), c.items);
        ASSERT_NE(included.count(), before);
        ASSERT_TRUE(window->ClusterResultsValid) << dialogs.shownTexts().join(" / ").toStdString();
        ASSERT_EQ(window->results().itemCount(), c.items);
        QSet<QString> expected;
        for (int i = 0; i < included.count(); ++i)
            expected.insert(included.at(i));
        const QStringList labels = window->results().itemLabels().mid(0, c.items);
        EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()), expected);
        switch (c.page) {
        case CooccurrencePage::Dendrogram:
            EXPECT_EQ(window->NbCluster3->maximum(), c.items - 1);
            break;
        case CooccurrencePage::Mapping:
            ASSERT_TRUE(window->Map2DValid) << maps->status2D().toStdString();
            EXPECT_EQ(int(maps->mapView2D->points().size()), c.items);
            break;
        case CooccurrencePage::Statistics:
            EXPECT_TRUE(window->GridsFilled);
            EXPECT_EQ(stats->similarity().rowCount(), c.items);
            break;
        default:
            break;
        }
    }
}
