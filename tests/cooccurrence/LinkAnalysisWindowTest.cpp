// The link diagram and the proximity plot in the co-occurrence window over the real pieces: the small
// generated project of the crosstab tests analysed by the engine's run, clustered, then the "Link Analysis"
// page (diagram, slider, "Update display", the layouts, Stop) and the "Proximity Plot " page (targets,
// table, bars, clicks). Offscreen, and under Xvfb when it is installed.
#include "clustering/WorkFiles.h"
#include "clustering/ui/ClusterDialogs.h"
#include "clustering/ui/ScatterView3D.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/look/ChartPalettes.h"
#include "common/look/Colors.h"
#include "common/richtext/RtfReader.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/text/NeighbourServices.h"
#include "common/ui/Chart.h"
#include "common/ui/CheckListEdit.h"
#include "common/ui/ProgramWindows.h"
#include "common/userio/ScriptedDialogs.h"
#include "cooccurrence/ClusterDictionary.h"
#include "cooccurrence/DiagramStore.h"
#include "cooccurrence/ui/CaseListDialog.h"
#include "cooccurrence/ui/ClusterCommands.h"
#include "cooccurrence/ui/ClusterJudgementViews.h"
#include "cooccurrence/ui/CooccurrenceWindow.h"
#include "cooccurrence/ui/DiagramEditDialog.h"
#include "cooccurrence/ui/DiagramSelectionDialog.h"
#include "cooccurrence/ui/DiagramSizingDialog.h"
#include "cooccurrence/ui/DiagramStylesDialog.h"
#include "cooccurrence/ui/ImageZoom.h"
#include "cooccurrence/ui/LinkAnalysisViews.h"
#include "cooccurrence/ui/LinkDiagramWindow.h"
#include "cooccurrence/ui/MappingPage.h"
#include "cooccurrence/ui/ProximityPlotWindow.h"
#include "cooccurrence/ui/StatisticsPage.h"
#include "crosstab/ui/ChartDialogs.h"
#include "crosstab/ui/ComparisonChart.h"
#include "data/casedesc/CaseDescription.h"
#include "data/periods/DatePeriods.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectTable.h"
#include "data/text/FieldText.h"
#include "data/ui/project/ProjectReports.h"
#include "data/ui/reports/PageContent.h"
#include "data/ui/reports/ReportStores.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ModelFile.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/EngineServices.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/ProgramSettings.h"
#include <QComboBox>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QSlider>
#include <QToolBar>

#include "CooccurrenceFixture.h"
#include "TestSupport.h"
#include "engine/run/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

using namespace vx;

namespace
{

class LinkAnalysisWindowTest : public vxtest::CooccurrenceWindowFixture
{
};

TEST_F(LinkAnalysisWindowTest, LinkPageBuildsLaysOutAndPrunes)
{
    analyse();
    const LinkAnalysisViews views = installLinkAnalysis(window.get());
    window->Coefficient->setCurrentIndex(0); // Jaccard
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid) << dialogs.shownTexts().join(" / ").toStdString();
    EXPECT_TRUE(window->DendroNotebook->isTabEnabled(4));
    openPage(4);
    LinkDiagramWindow* d = views.diagram;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->parentWidget(), window->LinkPage);
    const LinkDiagram& net = d->diagram;
    ASSERT_GT(net.nodes.size(), size_t(1));
    EXPECT_EQ(net.TargetItems.count(), 1); // no selection: the first included item
    EXPECT_EQ(net.TargetItems.label(0), session.lastOutcome().included->at(0));
    EXPECT_EQ(net.SelectionMode, 1);
    EXPECT_EQ(net.NodeDistanceMatrix.rows(), int(net.nodes.size()));
    // Every node and link drawn.
    int items = 0;
    for (QGraphicsItem* item : d->atDiagram1->scene()->items())
        items += item->parentItem() == nullptr;
    EXPECT_EQ(items, int(net.nodes.size() + net.links.size()));

    // The force layout from its button: computed twice the first time of the run.
    const int before = d->force.simulations;
    d->isForce->click();
    EXPECT_EQ(d->force.simulations, before + (before == 0 ? 2 : 1));
    EXPECT_EQ(net.LayoutKind, 2);
    for (const DiagramLink& l : net.links)
        EXPECT_FALSE(l.bridge);
    // The circle.
    if (net.nodes.size() > 2) {
        d->isCircle->click();
        EXPECT_EQ(net.LayoutKind, 3);
    }

    // One step of the slider hides the weakest link; "Update display" then removes it for good.
    const size_t links = net.links.size();
    ASSERT_GT(links, size_t(1));
    EXPECT_TRUE(d->BtnAddLink->isEnabled());
    EXPECT_FALSE(d->SelectBtn->isEnabled());
    d->strengthSlider->setValue(d->strengthSlider->maximum() - 1);
    EXPECT_FALSE(d->BtnAddLink->isEnabled());
    EXPECT_TRUE(d->SelectBtn->isEnabled());
    int hidden = 0;
    for (const DiagramLink& l : net.links)
        hidden += !l.visible;
    EXPECT_EQ(hidden, 1);
    d->SelectBtn->click();
    EXPECT_EQ(net.links.size(), links - 1);
    EXPECT_EQ(d->strengthSlider->value(), d->strengthSlider->maximum());
    // "Add more links" adds the next lower similarity.
    const double threshold = net.LinkThreshold;
    d->BtnAddLink->click();
    EXPECT_LE(net.LinkThreshold, threshold);

    // The small diagram under the dendrogram's charts: mode 0 over the clicked cluster.
    openPage(1);
    const int y = window->dendrogram().lineHeight * 1;
    window->NbCluster3->setValue(2);
    QApplication::processEvents();
    window->WTreeMouseDown(QPoint(10, y));
    ASSERT_FALSE(window->ClusterSelection.isEmpty());
    EXPECT_EQ(d->parentWidget(), window->BottomRightPanel);
    EXPECT_TRUE(d->Toolbar4->isVisibleTo(d));
    EXPECT_FALSE(d->linkBar->isVisibleTo(d));
    EXPECT_EQ(d->FitMargin, 10);
    EXPECT_GE(net.TargetItems.count(), 1);
}

TEST_F(LinkAnalysisWindowTest, SelectionDialogRules)
{
    analyse();
    const LinkAnalysisViews views = installLinkAnalysis(window.get());
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid);
    openPage(4);
    LinkDiagramWindow* d = views.diagram;
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->ElGraphicButton2->isEnabled());
    DiagramSelectionDialog dialog(d);
    dialog.fill();
    ASSERT_EQ(dialog.DstList->count(), 1); // the one target
    EXPECT_EQ(dialog.SrcList->count(), int(d->diagram.ItemLabels.size()) - 1);
    // Apply: one item is enough for "Primary Links", not for "Target Only".
    EXPECT_TRUE(dialog.OKBtn->isEnabled());
    dialog.NoLink->setChecked(true);
    EXPECT_FALSE(dialog.OKBtn->isEnabled());
    dialog.SrcList->item(0)->setSelected(true);
    dialog.IncludeBtn->click();
    EXPECT_EQ(dialog.DstList->count(), 2);
    EXPECT_TRUE(dialog.OKBtn->isEnabled());
    dialog.Level1Links->setChecked(true);
    // A box value of 0.1234 moves its bar to 123; the link bar above the node bar pulls it up.
    dialog.SimValue->setValue(0.1234);
    EXPECT_EQ(dialog.SimTrackbar->value(), 123);
    dialog.SimTrackBar2->setValue(400);
    EXPECT_EQ(dialog.SimTrackbar->value(), 400);
    dialog.SimTrackbar->setValue(200);
    EXPECT_EQ(dialog.SimTrackBar2->value(), 200);
    // The counts leave the diagram's own lists alone.
    const QStringList nodes = d->diagram.NodeItems.labels();
    dialog.NbBlocks->setValue(3);
    dialog.NbBlocksEdited();
    EXPECT_EQ(d->diagram.NodeItems.labels(), nodes);
    // Apply builds the diagram of the two items.
    dialog.OKBtn->click();
    EXPECT_EQ(d->diagram.TargetItems.count(), 2);
    EXPECT_EQ(d->diagram.NodeDistanceMatrix.rows(), int(d->diagram.nodes.size()));
    EXPECT_NEAR(d->diagram.NeighbourThreshold, dialog.SimValue->value(), 1e-9);
}

TEST_F(LinkAnalysisWindowTest, EditSizeDeleteAndTheUndoRing)
{
    useReportStore();
    analyse();
    const LinkAnalysisViews views = installLinkAnalysis(window.get());
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid);
    openPage(4);
    LinkDiagramWindow* d = views.diagram;
    ASSERT_NE(d, nullptr);
    LinkDiagram& net = d->diagram;
    ASSERT_GT(net.nodes.size(), size_t(2));

    // Sizes: every node takes the node size; the three sizes go to section "Link" when the dialog closes.
    DiagramSizingDialog sizing(d, session.program().ProgramSettingsFile);
    sizing.FormActivate();
    EXPECT_EQ(sizing.NodeSize->value(), 30);
    sizing.NodeSize->setValue(44);
    for (const DiagramNode& n : net.nodes)
        EXPECT_EQ(n.width, 44);
    sizing.EdgeTextSize->setValue(9);
    EXPECT_EQ(net.links.front().fontSize, 9);
    ASSERT_TRUE(sizing.CloseClick());
    EXPECT_EQ(ReadDiagramSizes(IniFile(session.program().ProgramSettingsFile)).nodeSize, 44);

    // Edit: the selected node's shape and the selected link's width.
    net.nodes[0].selected = true;
    net.links[0].selected = true;
    d->syncScene();
    DiagramEditDialog edit(d);
    edit.load();
    EXPECT_TRUE(edit.Pages->isTabEnabled(0));
    EXPECT_TRUE(edit.Pages->isTabEnabled(1));
    edit.cboxShape->setCurrentIndex(2);
    edit.SpinSize2->setValue(7);
    EXPECT_EQ(net.nodes[0].shape, 4);
    EXPECT_EQ(net.nodes[1].shape, 2);
    EXPECT_EQ(net.links[0].penWidth, 7);

    // Delete the selected node (the Delete key released on the diagram): the diagram is saved first, so
    // "Previous diagram" brings it back and "Next" removes it again.
    const size_t nodes = net.nodes.size();
    const QString label = net.nodes[0].label;
    net.links[0].selected = false;
    d->syncScene();
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(d->atDiagram1, &release);
    EXPECT_EQ(net.nodes.size(), nodes - 1);
    EXPECT_EQ(net.NodeDistanceMatrix.rows(), int(nodes) - 1);
    EXPECT_FALSE(net.NodeItems.contains(label));
    d->UndoBtnClick();
    EXPECT_EQ(net.nodes.size(), nodes);
    EXPECT_TRUE(net.NodeItems.contains(label));
    d->RedoBtnClick();
    EXPECT_EQ(net.nodes.size(), nodes - 1);
    // A report page reloads as the same diagram.
    const QByteArray page = SaveDiagram(net);
    LinkDiagram copy;
    ASSERT_TRUE(LoadDiagram(page, copy));
    EXPECT_EQ(SaveDiagram(copy), page);
    // ... also when it went through the project's report store.
    ASSERT_TRUE(session.data().projectFiles().reportStore().isOpen());
    ASSERT_TRUE(d->ToReportBtn->isEnabled());
    d->ToReportBtn->click();
    const QList<ReportPage> pages = session.data().Reports().readPages(false);
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_EQ(pages.last().type, int(kDiagramPage));
    EXPECT_TRUE(pages.last().info.endsWith(QStringLiteral("Link Analysis")));
    LinkDiagram stored;
    ASSERT_TRUE(LoadDiagram(pages.last().content, stored));
    EXPECT_EQ(SaveDiagram(stored), page);

    // Alt and a click on a node select its links and the nodes at their other ends; no diagram is kept.
    const int ringBefore = d->ring.count();
    for (DiagramNode& n : net.nodes)
        n.selected = false;
    for (DiagramLink& l : net.links)
        l.selected = false;
    d->syncScene();
    int hub = -1;
    for (const DiagramLink& l : net.links)
        if (hub < 0)
            hub = l.source;
    ASSERT_GE(hub, 0);
    QGraphicsItem* hubItem = nullptr;
    for (QGraphicsItem* item : d->atDiagram1->scene()->items())
        if (!item->parentItem() && item->data(0).isValid() && item->data(0).toInt() == hub)
            hubItem = item;
    ASSERT_NE(hubItem, nullptr);
    d->atDiagram1->centerOn(hubItem);
    const QPoint at = d->atDiagram1->mapFromScene(hubItem->sceneBoundingRect().center());
    for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        QMouseEvent click(type, QPointF(at), d->atDiagram1->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::AltModifier);
        QApplication::sendEvent(d->atDiagram1->viewport(), &click);
    }
    QSet<int> expected { hub };
    for (const DiagramLink& l : net.links)
        if (l.source == hub || l.target == hub) {
            expected.insert(l.source == hub ? l.target : l.source);
            EXPECT_TRUE(l.selected);
        }
    for (int i = 0; i < int(net.nodes.size()); ++i)
        EXPECT_EQ(net.nodes[size_t(i)].selected, expected.contains(i)) << net.nodes[size_t(i)].label.toStdString();
    EXPECT_EQ(d->ring.count(), ringBefore);
}

// With the MDS button down, a diagram of 4 nodes is laid out by force (the button follows), one of 5 by
// scaling.
TEST_F(LinkAnalysisWindowTest, TooFewNodesForScalingFallToTheForceLayout)
{
    analyse();
    const LinkAnalysisViews views = installLinkAnalysis(window.get());
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid);
    openPage(4);
    LinkDiagramWindow* d = views.diagram;
    ASSERT_NE(d, nullptr);
    for (int n : { 4, 5 }) {
        Matrix2d m(n, n);
        QStringList labels;
        for (int i = 1; i <= n; ++i) {
            labels << QStringLiteral("ITEM%1").arg(i);
            for (int j = 1; j <= n; ++j)
                m.Set(i, j, i == j ? 0.0 : 0.9 / (1 + std::abs(i - j)));
        }
        d->isMDS->setChecked(true);
        d->CreateDiagram(&m, labels, 0, labels);
        ASSERT_EQ(int(d->diagram.nodes.size()), n);
        EXPECT_EQ(d->isForce->isChecked(), n == 4) << n;
        EXPECT_EQ(d->diagram.LayoutKind, n == 4 ? 2 : 1) << n;
        d->diagram.SimilarityMatrix = nullptr;
    }
    EXPECT_FALSE(dialogs.shownTexts().join(" ").contains(QStringLiteral("Cannot generate MDS")));
}

// The diagram's picture commands: print hands over the drawn diagram, the metafile copy puts SVG beside
// the bitmap, a region drawn with the zoom tool fills the view, F11 ("Hide menus") turns the window's
// full-screen layout on and off, and a new clustering empties the ring of earlier diagrams.
TEST_F(LinkAnalysisWindowTest, PictureCommandsZoomRegionFullScreenAndAStaleRing)
{
    analyse();
    const LinkAnalysisViews views = installLinkAnalysis(window.get());
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid);
    openPage(4);
    LinkDiagramWindow* d = views.diagram;
    ASSERT_NE(d, nullptr);
    ASSERT_GT(d->diagram.nodes.size(), size_t(2));

    QImage printed;
    d->printPicture = [&](const QImage& picture) { printed = picture; };
    d->PrintBtn->click();
    ASSERT_FALSE(printed.isNull());
    EXPECT_GT(darkPixels(printed), 50) << "the nodes and their labels are drawn";

    d->copyPicture(true);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->hasImage());
    const QByteArray svg = copied->data(QStringLiteral("image/svg+xml"));
    QXmlStreamReader xml(svg);
    int texts = 0;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
            ++texts;
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GE(texts, int(d->diagram.nodes.size())) << "every node's label is text in the SVG";

    // A region half the view's width and height doubles the zoom.
    DiagramView* view = d->atDiagram1;
    view->setZoom(100);
    const QSize shown = view->viewport()->size();
    view->zoomToRegion(QRectF(0, 0, shown.width() / 2.0, shown.height() / 2.0));
    EXPECT_NEAR(view->zoom(), 200, 1);
    d->ZoomRegionBtn->click();
    EXPECT_TRUE(view->zoomingRegion());

    EXPECT_FALSE(window->fullScreen());
    d->HideMenus->trigger();
    EXPECT_TRUE(window->fullScreen());
    EXPECT_TRUE(d->HideMenus->isChecked());
    d->HideMenus->trigger();
    EXPECT_FALSE(window->fullScreen());

    d->SaveToBuffer();
    d->SaveToBuffer();
    d->CheckUndoButtons();
    EXPECT_TRUE(d->UndoBtn->isEnabled());
    window->ClusterResultsValid = false;
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid);
    d->CheckUndoButtons();
    EXPECT_FALSE(d->UndoBtn->isEnabled()) << "the earlier diagrams belong to the last clustering";
}

TEST_F(LinkAnalysisWindowTest, ProximityPageFillsTableAndBars)
{
    analyse();
    const LinkAnalysisViews views = installLinkAnalysis(window.get());
    window->Coefficient->setCurrentIndex(0); // Jaccard
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid);
    openPage(5);
    ProximityPlotWindow* p = views.proximity;
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->targets().size(), 1);
    const QString target = p->targets().first();
    EXPECT_EQ(target, p->TargetList->items().first());
    ASSERT_FALSE(p->table().rows.empty()) << p->table().error.toStdString();
    EXPECT_EQ(p->CoocGrid->rowCount(), int(p->table().rows.size()));
    EXPECT_EQ(p->CoocGrid->horizontalHeaderItem(5)->text(), QStringLiteral("Jaccard"));
    for (const ProximityRow& row : p->table().rows) {
        EXPECT_EQ(row.target, target);
        EXPECT_NE(row.keyword, target);
        EXPECT_GT(row.similarity, 0);
    }
    // The automatic choice checked up to 30 keywords; one bar series, one bar each.
    EXPECT_EQ(p->plotChart->seriesCount(), 1);
    EXPECT_EQ(p->plotChart->pointCount(0), int(p->plotted().size()));
    EXPECT_EQ(int(p->plotted().size()), std::min<int>(30, int(p->table().rows.size())));
    EXPECT_TRUE(p->VerticalBtn->isChecked());
    EXPECT_FALSE(p->DualBtn->isEnabled());

    // A bar clicked twice (slowly) keeps one marker.
    p->plotChartClicked(0, 0, Qt::LeftButton);
    p->plotChartClicked(0, 1, Qt::LeftButton);
    vxtest::waitUntil([] { return false; }, 350); // a slow second click, not a double click
    p->plotChartClicked(0, 1, Qt::LeftButton);
    const QStringList labels = p->plotChart->axes().labels(Chart::Axis::Left);
    EXPECT_EQ(labels.filter(QStringLiteral(">>> ")).size(), 1) << labels.join("|").toStdString();
    EXPECT_TRUE(labels.contains(MarkedLabel(p->plotted()[1].label)));
    EXPECT_TRUE(p->RetrieveBtn->isEnabled());

    // The table's status sentence.
    p->Pages->setCurrentIndex(1);
    p->CoocGrid->setCurrentCell(0, 0);
    EXPECT_TRUE(p->StatusText->text().contains(QStringLiteral(" appears along with ")));
    EXPECT_EQ(p->StatusText->text().at(0), QChar(0x00A0));

    // "Add ... to target items": two targets, a dual chart.
    p->plotChartClicked(0, 0, Qt::LeftButton);
    const QString keyword = p->highlightedKeyword();
    p->MoveToTarget();
    EXPECT_EQ(p->targets().size(), 2);
    EXPECT_TRUE(p->targets().contains(keyword));
    EXPECT_EQ(p->chartKind(), 4);
    EXPECT_EQ(p->plotChart->seriesCount(), 2);
    for (const PlotKeyword& k : p->plotted())
        EXPECT_FALSE(p->targets().contains(k.label));

    // The copies: the table as text (headers and every row), the plot as SVG beside the bitmap; a
    // report page of the table holds its rows.
    p->Pages->setCurrentIndex(1);
    p->copyTable(0);
    const QStringList copied = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(copied.size(), p->CoocGrid->rowCount() + 1);
    EXPECT_TRUE(copied[0].contains(p->CoocGrid->horizontalHeaderItem(0)->text()));
    EXPECT_TRUE(copied[1].startsWith(p->CoocGrid->item(0, 0)->text()));
    EXPECT_TRUE(p->tableTitle().startsWith(QStringLiteral("Co-occurrences with ")));
    EXPECT_TRUE(p->tableTitle().contains(keyword));
    p->Pages->setCurrentIndex(0);
    p->copyChart(true);
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->data(QStringLiteral("image/svg+xml")).isEmpty());
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasImage());

    // The chart options (titled as the plot) and the palette act on the plot; both belong to its page.
    p->Pages->setCurrentIndex(0);
    EXPECT_TRUE(p->EditChartBtn->isVisibleTo(p));
    QStringList titles;
    p->execDialog = [&titles](QDialog& dialog) {
        titles << dialog.windowTitle();
        if (auto* options = qobject_cast<ChartOptionsDialog*>(&dialog))
            options->topTitle()->setPlainText(QStringLiteral("Neighbours"));
        if (auto* palette = qobject_cast<PaletteDialog*>(&dialog))
            palette->list()->setCurrentRow(3);
        return int(QDialog::Accepted);
    };
    p->EditChartBtn->click();
    EXPECT_EQ(p->plotChart->titleText(), QStringLiteral("Neighbours"));
    session.settings().writeInteger("Color Palette", "Last Palette", 14);
    p->PaletteBtn->click();
    EXPECT_EQ(p->plotChart->palette(), 4);
    // The choice is kept for the next new series chart, as every chart's palette dialog does.
    EXPECT_EQ(LastChosenPalette(session.settings()), 4);
    EXPECT_EQ(p->plotChart->seriesColor(0), toQColor(ChartPaletteColors(4).first()));
    EXPECT_EQ(titles.first(), QStringLiteral("Proximity plot"));
    p->Pages->setCurrentIndex(1);
    EXPECT_FALSE(p->EditChartBtn->isVisibleTo(p));
    EXPECT_FALSE(p->PaletteBtn->isVisibleTo(p));

    // Missing work files: a message in the status, an empty table.
    QFile::remove(WorkFilePath(session.program().WorkFolder, kProximityFile));
    p->FillCoocGrid();
    EXPECT_EQ(p->CoocGrid->rowCount(), 0);
    EXPECT_TRUE(p->StatusText->text().contains(QStringLiteral("CROSSDAT.2")));

    // The page opened again checks the remembered targets, whole items only; none left: the first item.
    const QStringList items { "PEACE", "WAR", "WARFARE" };
    p->ResetVarList(items);
    p->setTargetChecked(QStringLiteral("WARFARE"), true);
    p->RestoreTargets(items);
    EXPECT_EQ(p->targets(), QStringList { QStringLiteral("WARFARE") });
    p->RestoreTargets({ "ARMS", "TRADE" });
    EXPECT_EQ(p->targets(), QStringList { QStringLiteral("ARMS") });
}

// The level styles' dialog made with the diagram: Apply restyles the nodes of a level and every link, new
// diagrams take the styles, and they are in the settings file once the dialog goes.
TEST_F(LinkAnalysisWindowTest, LevelStylesDialogAppliesAndKeepsTheStyles)
{
    analyse();
    const LinkAnalysisViews views = installLinkAnalysis(window.get());
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid);
    openPage(4);
    LinkDiagramWindow* d = views.diagram;
    ASSERT_NE(d, nullptr);
    auto* styles = d->findChild<DiagramStylesDialog*>();
    ASSERT_NE(styles, nullptr);
    EXPECT_EQ(styles->levels[1].shape->currentIndex(), 1);
    EXPECT_EQ(styles->levels[0].size->value(), 30);
    LinkDiagram& net = d->diagram;
    ASSERT_FALSE(net.FirstLevelItems.labels().isEmpty());
    styles->levels[1].shape->setCurrentIndex(2);
    styles->levels[1].size->setValue(36);
    styles->setLevelColor(1, 0x00FF00);
    QFont bold(QStringLiteral("DejaVu Sans"), 9);
    bold.setBold(true);
    styles->setLevelFont(0, bold);
    styles->PStyle->setCurrentIndex(3);
    styles->ApplyBtn->click();
    for (const DiagramNode& n : net.nodes) {
        if (n.level == NodeLevel::FirstLevel) {
            EXPECT_EQ(n.shape, 4) << n.label.toStdString();
            EXPECT_EQ(n.width, 36);
            EXPECT_EQ(n.gradientColor, 0x00FF00u);
        } else if (n.level == NodeLevel::Target) {
            EXPECT_EQ(n.shape, 2);
            EXPECT_EQ(n.fontStyle & 1, 1);
        }
    }
    for (const DiagramLink& l : net.links)
        EXPECT_EQ(l.penStyle, 3);
    // A new diagram takes them.
    d->SelectNewWords(net.TargetItems.labels(), 1, 0, net.NeighbourThreshold, net.LinkThreshold);
    for (const DiagramNode& n : net.nodes)
        if (n.level == NodeLevel::FirstLevel)
            EXPECT_EQ(n.shape, 4);
    const QString settings = session.program().ProgramSettingsFile;
    delete styles;
    const DiagramStyles stored = ReadDiagramStyles(IniFile(settings));
    EXPECT_EQ(stored.level1.shapeIndex, 2);
    EXPECT_EQ(stored.level1.color, 0x00FF00u);
    EXPECT_EQ(stored.target.fontStyle, 1);
    EXPECT_EQ(stored.links.penStyle, 3);
    EXPECT_EQ(stored.level2.color, 12639424u);
}

// A case clustering's chosen cases: one page each with the case's two documents after their separator
// lines; unknown labels are left out; the page shown saved as RTF.
TEST_F(LinkAnalysisWindowTest, CaseListShowsTheDocumentsOfTheChosenCases)
{
    analyse({ QStringLiteral("PARTY") });
    installLinkAnalysis(window.get());
    window->ClusterRecords->setChecked(true);
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid) << dialogs.shownTexts().join(" / ").toStdString();
    ASSERT_TRUE(bool(window->commands.showCaseList));
    ASSERT_GE(window->CaseDescriptionList.size(), 3);
    const auto first = window->CaseDescriptionList[2];
    const auto second = window->CaseDescriptionList[0];
    const QString text
        = QChar(31) + first.first + QChar(31) + QStringLiteral("NO SUCH CASE") + QChar(31) + second.first + QChar(31);

    struct Seen {
        QStringList tabs, variables, checked;
        QStringList views;
        QByteArray saved;
    } seen;
    const QString rtf = dir.filePath("case.rtf");
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CaseListDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        for (int i = 0; i < dialog->documentTabs->count(); ++i) {
            seen.tabs << dialog->documentTabs->tabText(i);
            seen.views << dialog->view(i)->toPlainText();
        }
        seen.variables = dialog->VarList->items();
        seen.checked = dialog->VarList->checkedItems();
        dialog->askFileName = [&] { return rtf; };
        dialog->documentTabs->setCurrentIndex(1);
        if (dialog->SaveClick())
            seen.saved = vxtest::readFile(rtf);
        dialog->CloseBtn->click();
    });
    window->commands.showCaseList(text);

    EXPECT_EQ(seen.tabs, (QStringList { first.first, second.first }));
    EXPECT_FALSE(seen.variables.contains(QStringLiteral("SPEECH"), Qt::CaseInsensitive)) << "documents are not offered";
    EXPECT_FALSE(seen.variables.contains(QStringLiteral("R3C_N0"), Qt::CaseInsensitive));
    EXPECT_EQ(seen.checked, QStringList { QStringLiteral("PARTY") });
    ASSERT_EQ(seen.views.size(), 2);
    for (int i = 0; i < 2; ++i) {
        session.data().DataGoTo(i == 0 ? first.second : second.second);
        const QString speech
            = GetFieldPlainText(session.data(), QStringLiteral("SPEECH"), session.caseReading()).simplified();
        const QString notes
            = GetFieldPlainText(session.data(), QStringLiteral("NOTES"), session.caseReading()).simplified();
        const QStringList lines = seen.views[i].split(QChar(u'\n'));
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(lines.mid(0, 3), (QStringList { QString(), QStringLiteral("--------------------"), QString() }));
        const QString shown = seen.views[i].simplified();
        EXPECT_TRUE(shown.contains(speech.left(60))) << i;
        EXPECT_EQ(shown.count(QStringLiteral("--------------------")), 2) << "one separator before each document";
        EXPECT_LT(shown.indexOf(speech.left(60)), shown.lastIndexOf(QStringLiteral("--------------------")));
        EXPECT_TRUE(notes.isEmpty() || shown.contains(notes.left(40))) << i;
    }
    // The page shown written as RTF, read back with the same text; Debian's unrtf finds it too.
    ASSERT_TRUE(seen.saved.startsWith("{\\rtf"));
    QTextDocument back;
    readRtf(seen.saved, &back);
    EXPECT_EQ(back.toPlainText().simplified(), seen.views[1].simplified());
    QProcess unrtf;
    unrtf.start(QStringLiteral("unrtf"), { QStringLiteral("--text"), rtf });
    ASSERT_TRUE(unrtf.waitForFinished(60000));
    ASSERT_EQ(unrtf.exitCode(), 0) << unrtf.readAllStandardError().toStdString();
    QStringList read;
    for (const QString& line : QString::fromUtf8(unrtf.readAllStandardOutput()).split(u'\n'))
        if (!line.startsWith(u'#'))
            read << line;
    const QString unrtfText = read.join(u' ').simplified();
    session.data().DataGoTo(second.second);
    EXPECT_TRUE(unrtfText.contains(
        GetFieldPlainText(session.data(), QStringLiteral("SPEECH"), session.caseReading()).simplified().left(200)));
    EXPECT_EQ(unrtfText.count(QStringLiteral("--------------------")), 2);
}

// A document beyond "Largest edited document" is not laid out in the case list (as rich text it would take
// many times its size): its place says why; the other cases show as before.
TEST_F(LinkAnalysisWindowTest, CaseListLeavesOutADocumentLargerThanTheEditorTakes)
{
    analyse({ QStringLiteral("PARTY") });
    ASSERT_TRUE(session.settings().writeProjectOption(
        QStringLiteral("OPTIONS"), QStringLiteral("Largest edited document"), QStringLiteral("1")));
    QByteArray large = "{\\rtf1\\ansi\\pard ";
    while (large.size() < (qsizetype(3) << 19))
        large += "words of a long speech\\par ";
    large += "}";
    session.data().DataGoTo(1);
    session.data().DataEdit();
    projectTable(session.data()).setValue(QStringLiteral("SPEECH"), large);
    session.data().DataPost();
    CaseListDialog dialog(session);
    dialog.ShowCases({ { QStringLiteral("first"), 1 }, { QStringLiteral("second"), 2 } });
    ASSERT_EQ(dialog.documentTabs->count(), 2);
    const QString shown = dialog.view(0)->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("The document of SPEECH is not shown: it has 2 MB, more than the 1 MB of "
                                              "the setting \"Largest edited document\".")))
        << shown.left(300).toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("words of a long speech")));
    session.data().DataGoTo(2);
    EXPECT_TRUE(dialog.view(1)->toPlainText().simplified().contains(
        GetFieldPlainText(session.data(), QStringLiteral("SPEECH"), session.caseReading()).simplified().left(60)));
}

TEST_F(LinkAnalysisWindowTest, ScreenshotUnderX11)
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "runs only on X11 (started under Xvfb by LinkAnalysisXvfb)";
    analyse();
    const LinkAnalysisViews views = installLinkAnalysis(window.get());
    openPage(1);
    ASSERT_TRUE(window->ClusterResultsValid);
    openPage(4);
    LinkDiagramWindow* d = views.diagram;
    ASSERT_NE(d, nullptr);
    d->isForce->click();
    QApplication::processEvents();
    QImage shot = window->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    shot.save(vxtest::binaryPath("link-diagram-xvfb.png"));
    EXPECT_GT(darkPixels(shot), 300) << "the tool bars, nodes and labels are drawn";
    openPage(5);
    QApplication::processEvents();
    shot = window->grab().toImage();
    shot.save(vxtest::binaryPath("proximity-plot-xvfb.png"));
    EXPECT_GT(darkPixels(shot), 300) << "the bars and their labels are drawn";
}

TEST(LinkAnalysisXvfb, WindowsUnderXvfb)
{
    const vxtest::ProcessResult r = vxtest::rerunUnderXvfb("LinkAnalysisWindowTest.ScreenshotUnderX11", 180000);
    if (!r.err.isEmpty())
        GTEST_SKIP() << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test")) << r.out.toStdString();
}

} // namespace
