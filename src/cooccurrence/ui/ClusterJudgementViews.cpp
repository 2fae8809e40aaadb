// Silhouette window, cophenetic correlation and the registration of the maps and statistics pages.
#include "cooccurrence/ui/ClusterJudgementViews.h"

#include "clustering/SimilarityIndex.h"
#include "clustering/WorkFiles.h"
#include "clustering/ui/ClusterPalette.h"
#include "common/environment/ProgramState.h"
#include "common/look/Colors.h"
#include "common/ui/Chart.h"
#include "common/ui/ControlRoutines.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "cooccurrence/StatisticsTables.h"
#include "cooccurrence/ui/CooccurrenceWindow.h"
#include "cooccurrence/ui/MappingPage.h"
#include "cooccurrence/ui/StatisticsPage.h"
#include "cooccurrence/ui/TableSnapshot.h"
#include "crosstab/ui/ChartDialogs.h"
#include "crosstab/ui/FrequencyChartWindow.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/ReportStores.h"
#include "data/ui/writers/SaveTableCommand.h"
#include "engine/run/Session.h"
#include "mainwindow/ui/OutputCommands.h"

#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarSet>
#include <QClipboard>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <memory>

namespace vx
{

namespace
{

    // A black line of 2 pixels above the first row of each cluster after the first.
    class ClusterBorderDelegate : public QStyledItemDelegate
    {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        // The base class paints the cell first, because its background would otherwise cover the
        // line. Each cell draws its own stretch, and together the stretches of a row make one
        // unbroken line across the grid.
        void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
        {
            QStyledItemDelegate::paint(painter, option, index);
            const int row = index.row();
            if (row == 0)
                return;
            const QAbstractItemModel* model = index.model();
            // Column 1 holds the cluster number. Comparing only with the row above works because
            // the rows of a cluster stand together; a grid sorted in another way would get a line
            // at every change of number.
            if (model->index(row, 1).data() == model->index(row - 1, 1).data())
                return;
            painter->fillRect(QRect(option.rect.left(), option.rect.top(), option.rect.width(), 2), Qt::black);
        }
    };

} // namespace

// Reads the proximity table of the run once and hands back a lookup for it. Item numbers start at
// 1, and a number outside 1 to n gives 0. itemCount is set before the return, so callers can use
// it for their loops.
std::function<double(int, int)> JudgementProximity(const QString& workFolder, bool adjustedPhi, int& itemCount)
{
    // Shared ownership keeps the table alive as long as some copy of the returned function exists,
    // since the function is used long after this method has ended.
    auto table = std::make_shared<ProximityTable>(ReadProximityTable(workFolder));
    itemCount = table->n();
    return [table, adjustedPhi](int i, int j) {
        if (i < 1 || j < 1 || i > table->n() || j > table->n())
            return 0.0;
        const double s = table->value(i, j);
        if (!adjustedPhi)
            return s;
        // The square root is taken of the magnitude and the sign put back, then the range -1 to 1
        // is moved to 0 to 1. So 0.64 becomes (1 + 0.8) / 2 = 0.9, -0.64 becomes (1 - 0.8) / 2 =
        // 0.1, and 0 becomes 0.5.
        return s >= 0 ? (1 + std::sqrt(s)) / 2 : (1 - std::sqrt(-s)) / 2;
    };
}

// Rebuilds the merge steps from the work files of the run and compares them with the same
// proximities the silhouette uses. The result is 0 while the window has no valid clusters, and NaN
// when reading or computing throws, so callers must test for NaN before showing a number.
double ComputeCopheneticCorrelation(CooccurrenceWindow* window)
{
    if (!window->ClusterResultsValid)
        return 0;
    try {
        const QString folder = window->session().program().WorkFolder;
        int n = 0;
        const auto proximity
            = JudgementProximity(folder, window->SimilarityIndexCode == int(SimilarityIndex::AdjustedPhi), n);
        const QStringList labels = ParseItemList(ReadTextLines(WorkFilePath(folder, kItemListFile)));
        // The schedule lines are read against the item labels, so the item list has to be parsed
        // first.
        const std::vector<AgglomerationRow> rows
            = AgglomerationRows(ReadTextLines(WorkFilePath(folder, kScheduleFile)), labels);
        return CopheneticCorrelation(n, rows, proximity);
    } catch (const std::exception&) {
        // Without the run's work files there is no measure: none is shown, rather than a correlation of 0.
        return std::numeric_limits<double>::quiet_NaN();
    }
}

// Builds the controls and their connections but computes nothing: the starting values are set
// before the signals are connected. The caller runs ComputeSilhouette before showing the dialog.
SilhouetteWindow::SilhouetteWindow(CooccurrenceWindow* window, QWidget* parent)
    : QDialog(parent)
    , window_(window)
{
    setObjectName(QStringLiteral("SilhouetteDlg"));
    setWindowTitle(tr("Silhouette Analysis"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    NbCluster = new QSpinBox(this);
    NbCluster->setObjectName(QStringLiteral("NbCluster"));
    // At least 1, so that the range of the spin box stays valid even if the window's own maximum
    // is 0.
    const int maximum = std::max(1, window->NbCluster3->maximum());
    NbCluster->setRange(1, maximum);
    NbCluster->setValue(window->NbCluster3->value());
    clusterSlider = new QSlider(Qt::Horizontal, this);
    clusterSlider->setObjectName(QStringLiteral("TrackBar1"));
    // The slider runs against the count: position = maximum - clusters. With a maximum of 20, 5
    // clusters stand at position 15 and position 0 means 20 clusters. The far end, position 20,
    // would mean 0 clusters, which the spin box raises to its minimum of 1.
    clusterSlider->setRange(0, maximum);
    clusterSlider->setValue(maximum - NbCluster->value());
    clusterSlider->setMinimumWidth(160);
    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    SaveBtn = button("SaveBtn", tr("Save"));
    SaveBtn->setToolTip(tr("Save chart"));
    PrintBtn = button("PrintBtn", tr("Print"));
    PrintBtn->setToolTip(tr("Print chart"));
    KeepBtn = button("KeepBtn", tr("Append to report"));
    KeepBtn->setToolTip(tr("Append table to report"));
    CopyChart = button("CopyChart", tr("Copy"));
    CopyChart->setToolTip(tr("Copy to clipboard"));
    PaletteBtn = button("PaletteBtn", tr("Palette"));
    PaletteBtn->setToolTip(tr("Choose color palette"));
    ToolsBtn = button("ToolsBtn", tr("Edit chart"));
    BatchBtn = button("BatchBtn", tr("All cluster counts"));
    BatchBtn->hide();
    bar->addWidget(new QLabel(tr("No. clusters:"), this));
    bar->addWidget(NbCluster);
    bar->addWidget(clusterSlider);
    for (QPushButton* b : { SaveBtn, PrintBtn, KeepBtn, CopyChart, PaletteBtn, ToolsBtn, BatchBtn })
        bar->addWidget(b);
    bar->addStretch();
    layout->addLayout(bar);
    Title = new QLabel(this);
    Title->setObjectName(QStringLiteral("Title"));
    Title->setToolTip(tr("Double-click to copy the report lines"));
    // A label has no signal for a double click, so eventFilter catches it.
    Title->installEventFilter(this);
    layout->addWidget(Title);
    auto* split = new QSplitter(this);
    split_ = split;
    silhouetteChart = new Chart(split);
    silhouetteChart->setObjectName(QStringLiteral("Chart1"));
    silhouetteChart->setLegendVisible(false);
    SilGrid = new QTableWidget(0, 6, split);
    SilGrid->setObjectName(QStringLiteral("SilGrid"));
    SilGrid->setHorizontalHeaderLabels(
        { tr("ITEM"), tr("CLUSTER"), tr("SILHOUETTE"), tr("ALTERNATE"), tr("SCORE"), tr("ALTERNATE ITEMS") });
    SilGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SilGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode selectRow adds to the selection, which lets a click on a bar build up all the
    // rows of a cluster one by one.
    SilGrid->setSelectionMode(QAbstractItemView::MultiSelection);
    SilGrid->verticalHeader()->hide();
    SilGrid->setItemDelegate(new ClusterBorderDelegate(SilGrid));
    layout->addWidget(split, 1);
    resize(1000, 640);
    connect(NbCluster, &QSpinBox::valueChanged, this, [this](int k) {
        {
            // Without the block, moving the slider here would send its own valueChanged, which
            // sets the spin box again.
            const QSignalBlocker block(clusterSlider);
            clusterSlider->setValue(clusterSlider->maximum() - k);
        }
        // Nothing is passed on during a computation, nor when the window already has this count;
        // ComputeSilhouette puts the spin box back to the window's count when it ends.
        if (busy_ || k == window_->NbCluster3->value())
            return;
        setClusterCount(k);
    });
    // Dragging recomputes at most every 200 ms; letting go always sets the count.
    connect(clusterSlider, &QSlider::valueChanged, this, [this](int position) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (clusterSlider->isSliderDown() && now - lastTrack_ < 200)
            return;
        lastTrack_ = now;
        NbCluster->setValue(clusterSlider->maximum() - position);
    });
    connect(clusterSlider, &QSlider::sliderReleased, this,
        [this] { NbCluster->setValue(clusterSlider->maximum() - clusterSlider->value()); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { askTarget(SaveBtn, &SilhouetteWindow::SaveClick); });
    connect(PrintBtn, &QPushButton::clicked, this, [this] { askTarget(PrintBtn, &SilhouetteWindow::PrintClick); });
    connect(KeepBtn, &QPushButton::clicked, this, [this] { askTarget(KeepBtn, &SilhouetteWindow::KeepClick); });
    connect(CopyChart, &QPushButton::clicked, this, [this] { askTarget(CopyChart, &SilhouetteWindow::CopyClick); });
    // The bars take their colours from the session's cluster palette while they are built, so a
    // change of palette shows only after the chart is filled again.
    connect(PaletteBtn, &QPushButton::clicked, this, [this] {
        window_->ClusterPaletteClick();
        ComputeSilhouette();
    });
    connect(ToolsBtn, &QPushButton::clicked, this, [this] {
        BarSettings settings;
        ChartOptionsDialog dialog(*silhouetteChart, int(FrequencyChartKind::HorizontalBars), settings, this, true);
        dialog.setWindowTitle(tr("Silhouette Analysis"));
        if (dialog.exec() != QDialog::Accepted)
            return;
        dialog.ApplyChartConfig();
        dialog.takeSettings(settings);
        silhouetteChart->layers().setBarLook(settings.look());
        // The dialog works on the live chart and may leave it with other series objects, so the
        // hover connections are renewed.
        connectHover();
    });
    connect(BatchBtn, &QPushButton::clicked, this, [this] { SweepClusterCounts(); });
    // A bar clicked selects its item's row and the rows of its cluster.
    connect(silhouetteChart, &Chart::pointClicked, this, [this](int, int bar, Qt::MouseButton, const QPoint&) {
        // Bars and rows are numbered differently because of the white bars between clusters.
        // barRows_ translates, and its -1 for a white bar makes the click do nothing.
        const int point = bar >= 0 && bar < barRows_.size() ? barRows_[bar] : -1;
        if (point < 0 || point >= SilGrid->rowCount() || !SilGrid->item(point, 1))
            return;
        const QString cluster = SilGrid->item(point, 1)->text();
        // Since selectRow only adds in this selection mode, the rows of the cluster chosen before
        // would stay selected without this.
        SilGrid->clearSelection();
        for (int r = 0; r < SilGrid->rowCount(); ++r)
            if (SilGrid->item(r, 1) && SilGrid->item(r, 1)->text() == cluster)
                SilGrid->selectRow(r);
        // The explicit flags keep the rows just selected. The default command of this selection
        // mode toggles, which could deselect the clicked item's row.
        SilGrid->setCurrentCell(point, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    });
}

void SilhouetteWindow::showEvent(QShowEvent* event)
{
    BatchBtn->setVisible(IsDeveloperMode());
    // The window wears the main window's colour, as the program's other windows do.
    QPalette p = palette();
    setReadableBackground(p, QPalette::Window, window_->session().theme().pageColor);
    setPalette(p);
    if (!widened_)
        widenToContents();
    QDialog::showEvent(event);
}

// Runs on the first showing only, so a size the user gives the window later is kept. It measures
// the columns as they are, so the grid has to be filled and its columns fitted beforehand.
void SilhouetteWindow::widenToContents()
{
    widened_ = true;
    constexpr int kChartWidth = 480;
    int columns = 0;
    for (int c = 0; c < SilGrid->columnCount(); ++c)
        columns += SilGrid->columnWidth(c);
    // Room for the chart, 40 pixels to spare, and all columns: columns of 600 pixels together ask
    // for 480 + 40 + 600 = 1120. If the screen's available width is 1120 or less, the size set in
    // the constructor stays.
    const int wanted = kChartWidth + 40 + columns;
    const QScreen* monitor = window_->screen() ? window_->screen() : screen();
    if (!monitor || wanted >= monitor->availableGeometry().width())
        return;
    resize(std::max(wanted, minimumSizeHint().width()), height());
    split_->setSizes({ kChartWidth, width() - kChartWidth });
}

// The caption for a bar: the plain title for -1 and for the white bars, otherwise the title and
// the item's label. An item with a negative silhouette also gets the items of its alternate
// cluster, the one it would fit better.
QString SilhouetteWindow::hoverCaption(int bar) const
{
    QString caption = tr("Silhouette Analysis");
    const int row = bar >= 0 && bar < barRows_.size() ? barRows_[bar] : -1;
    if (row < 0 || row >= int(result_.items.size()))
        return caption;
    // Rows of the grid and entries of result_ share one numbering, because ComputeSilhouette fills
    // the grid in the order of the items.
    const SilhouetteItem& item = result_.items[size_t(row)];
    caption += QStringLiteral(" - ") + item.label;
    if (item.silhouette < 0)
        caption += QStringLiteral(" --> ") + FirstClusterItems(result_, item.alternate).trimmed();
    return caption;
}

// Must run after each refill of the chart, since a new series starts without connections. When the
// pointer leaves a bar, the handler passes -1, which brings back the plain title.
void SilhouetteWindow::connectHover()
{
    for (QAbstractSeries* series : silhouetteChart->chart()->series()) {
        auto* bars = qobject_cast<QAbstractBarSeries*>(series);
        if (!bars)
            continue;
        // Connected once, however often this runs for the same series.
        disconnect(bars, &QAbstractBarSeries::hovered, this, nullptr);
        connect(bars, &QAbstractBarSeries::hovered, this,
            [this](bool on, int bar, QBarSet*) { setWindowTitle(hoverCaption(on ? bar : -1)); });
    }
}

bool SilhouetteWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Title && event->type() == QEvent::MouseButtonDblClick) {
        CopyReport();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Opens a menu under the button and calls the given method with the choice. A menu closed without
// a choice matches neither action, so nothing is called.
void SilhouetteWindow::askTarget(QPushButton* button, void (SilhouetteWindow::*action)(Target))
{
    QMenu menu(this);
    QAction* chart = menu.addAction(tr("Chart"));
    QAction* table = menu.addAction(tr("Table"));
    QAction* chosen = menu.exec(button->mapToGlobal(QPoint(0, button->height())));
    if (chosen == chart)
        (this->*action)(Target::Chart);
    else if (chosen == table)
        (this->*action)(Target::Table);
}

// The window's count is set first because ComputeSilhouette takes the number of clusters from
// there, not from this dialog's spin box.
void SilhouetteWindow::setClusterCount(int k)
{
    window_->NbCluster3->setValue(k);
    ComputeSilhouette();
}

// The caller owns the returned grid; the callers here put it into a unique_ptr at once.
StringGrid* SilhouetteWindow::tableSnapshot() const
{
    return TableWidgetSnapshot(*SilGrid);
}

void SilhouetteWindow::SaveClick(Target target)
{
    if (target == Target::Chart) {
        SaveChartToDisk(silhouetteChart, window_->session().settings());
        return;
    }
    std::unique_ptr<StringGrid> grid(tableSnapshot());
    SaveTableToDisk(window_->session().settings(), window_->session().project(), window_->session().progress(), true,
        tr("Silhouette Analysis"), false, *grid);
}

void SilhouetteWindow::PrintClick(Target target)
{
    if (target == Target::Chart) {
        PrintGraphic(silhouetteChart->renderImage());
        return;
    }
    std::unique_ptr<StringGrid> grid(tableSnapshot());
    PrintTheGrid(tr("Silhouette Analysis"), grid.get());
}

void SilhouetteWindow::KeepClick(Target target)
{
    try {
        ReportStores& reports = window_->session().data().Reports();
        if (target == Target::Chart) {
            reports.AddChartPage(tr("Silhouette Analysis"), QString(), *silhouetteChart);
        } else {
            std::unique_ptr<StringGrid> grid(tableSnapshot());
            reports.AddGridPage(tr("Silhouette Analysis"), QString(), false, *grid);
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

void SilhouetteWindow::CopyClick(Target target)
{
    if (target == Target::Chart) {
        silhouetteChart->CopyAsBitmap();
        return;
    }
    std::unique_ptr<StringGrid> grid(tableSnapshot());
    CopyGridAs(grid.get(), 0);
}

void SilhouetteWindow::CopyReport()
{
    const QString text = report_.join(QLatin1Char('\n'));
    QApplication::clipboard()->setText(text);
    ShowProgramMessage(text);
}

// Computes every solution from 2 clusters up to 95% of the items, within the window's maximum, and
// gathers one summary line for each. With 40 items the limit is 38. At the end the lines go to the
// clipboard and are shown.
void SilhouetteWindow::SweepClusterCounts()
{
    report_.clear();
    // The window's own limit holds too: a count it would refuse would only repeat its largest.
    const int last = std::min(int(std::lround(window_->results().itemCount() * 0.95)), window_->NbCluster3->maximum());
    for (int k = 2; k <= last; ++k) {
        // Only the last count fills the grid and the chart; the ones before it just add their
        // summary line, which spares the redrawing.
        quiet_ = k != last;
        {
            // With its signal on, the spin box would call setClusterCount itself, and the count
            // would be computed and reported twice.
            const QSignalBlocker block(NbCluster);
            NbCluster->setValue(k);
        }
        setClusterCount(k);
    }
    quiet_ = false;
    CopyReport();
}

// Computes the silhouette for the window's current count, then refills chart, grid and title from
// result_. Calls that arrive during the work return at once; the comparison at the end makes up
// for a count that changed meanwhile.
void SilhouetteWindow::ComputeSilhouette()
{
    if (busy_)
        return;
    busy_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The count is kept for the whole run, so that the end can tell whether the window has moved
    // on to another one.
    const int k = window_->NbCluster3->value();
    try {
        int n = 0;
        const auto proximity = JudgementProximity(window_->session().program().WorkFolder,
            window_->SimilarityIndexCode == int(SimilarityIndex::AdjustedPhi), n);
        double overall = 0;
        // Adds each pair once, without the diagonal, and doubles the sum afterwards, as the pair
        // (i, j) counts for (j, i) too. Three items with proximities 0.2, 0.3 and 0.5 give 1.0,
        // doubled to 2.0.
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j)
                overall += proximity(i, j);
        overall *= 2;
        const ClusterResults& results = window_->results();
        const QStringList labels = results.itemLabels().mid(0, results.itemCount());
        // The prefix is needed: inside the class the bare name means this method, which takes no
        // arguments.
        result_ = vx::ComputeSilhouette(labels, results.itemClusters(), k, proximity, overall);
        if (result_.impossible)
            ShowProgramMessage(tr("Pas possible"), false);
        report_ << result_.summaryLine;
        if (quiet_) {
            // This early return skips the end of the method, so it has to restore the cursor and
            // clear busy_ itself. A busy_ left set would make every later call return at once.
            QApplication::restoreOverrideCursor();
            busy_ = false;
            return;
        }

        // Going through 0 rows drops all old cells. Columns 4 and 5 are filled for some rows only,
        // so their old texts would otherwise remain beside the new items.
        SilGrid->setRowCount(0);
        SilGrid->setRowCount(int(result_.items.size()));
        silhouetteChart->clearSeries();
        barRows_.clear();
        QStringList bars;
        QList<double> values;
        QList<QColor> colors;
        int colourNumber = 0;
        int previous = -1;
        for (int r = 0; r < int(result_.items.size()); ++r) {
            const SilhouetteItem& item = result_.items[size_t(r)];
            // A new cluster starts wherever the number differs from the item before; -1 stands for
            // no item yet, so no white bar precedes the first cluster. Clusters of 2 and 3 items
            // give barRows_ the values 0, 1, -1, 2, 3, 4.
            if (item.cluster != previous) {
                if (previous != -1) {
                    // An empty white bar parts the clusters; its blank label differs from every other
                    // one, since the axis keeps each category once.
                    bars << QString(int(barRows_.count(-1)) + 1, QLatin1Char(' '));
                    values << 0.0;
                    colors << QColor(Qt::white);
                    barRows_ << -1;
                }
                ++colourNumber;
                previous = item.cluster;
                // The cluster's average appears once, in the row of its first item.
                for (const auto& [cluster, average] : result_.clusterAverages)
                    if (cluster == item.cluster)
                        SilGrid->setItem(r, 4, new QTableWidgetItem(QString::number(average, 'f', 3)));
            }
            SilGrid->setItem(r, 0, new QTableWidgetItem(item.label));
            SilGrid->setItem(r, 1, new QTableWidgetItem(QString::number(item.cluster)));
            auto* s = new QTableWidgetItem(QString::number(item.silhouette, 'f', 3));
            if (item.silhouette < 0)
                s->setForeground(Qt::red);
            SilGrid->setItem(r, 2, s);
            SilGrid->setItem(r, 3, new QTableWidgetItem(QString::number(item.alternate)));
            if (item.silhouette < 0)
                SilGrid->setItem(r, 5, new QTableWidgetItem(FirstClusterItems(result_, item.alternate)));
            bars << item.label;
            values << item.silhouette;
            colors << toQColor(ClusterSeriesColor(window_->session().clusterPalette(), colourNumber));
            barRows_ << r;
        }
        // Each bar in its cluster's colour, outline included: thin bars are mostly outline, and the chart's
        // own palette there striped a cluster in many colours.
        silhouetteChart->addBarSeries(QStringLiteral("Silhouette"), bars, values, true, true, colors);
        // The old series went with clearSeries, and their hover connections with them.
        connectHover();
        const QString title = tr("Average Silhouette Coefficient = %1  (%2 misclassified)")
                                  .arg(QString::number(result_.average, 'f', 3))
                                  .arg(result_.misclassified);
        silhouetteChart->setTitleText(title);
        Title->setText(title);
        SilGrid->resizeColumnsToContents();
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
    QApplication::restoreOverrideCursor();
    // Cleared before the comparison below, or the repeated call would return without computing.
    busy_ = false;
    if (NbCluster->value() != window_->NbCluster3->value()) {
        // Blocked because this only brings the display in line with the window; the signal must
        // not start another change of the count.
        const QSignalBlocker block(NbCluster);
        NbCluster->setValue(window_->NbCluster3->value());
    }
    // The number of clusters changed while this one was computed (its events ran meanwhile).
    if (window_->NbCluster3->value() != k)
        ComputeSilhouette();
}

// Puts the statistics and mapping pages into their tabs and sets the window's hooks that lead to
// them. The statistics page is created first because the mapping page is given a pointer to it.
void installConceptMaps(CooccurrenceWindow* window)
{
    auto* statistics = new StatisticsPage(window, window->PageStat);
    // A tab that already has a layout keeps it; a second one could not be installed on the same
    // widget.
    if (!window->PageStat->layout())
        new QVBoxLayout(window->PageStat);
    window->PageStat->layout()->addWidget(statistics);
    auto* mapping = new MappingPage(window, statistics, window->Page2D);
    if (!window->Page2D->layout())
        new QVBoxLayout(window->Page2D);
    window->Page2D->layout()->addWidget(mapping);

    window->commands.showStatistics = [statistics](QWidget*) { statistics->MatrixTypeChange(); };
    window->commands.fillAgglomerationGrid = [window, statistics](int itemCount) {
        // Both flags are dropped before the grid is filled, so that the filling and whatever it
        // sets off find them false.
        window->GridsFilled = false;
        window->Map3DValid = false;
        statistics->FillAgglomerationGrid(itemCount);
    };
    window->commands.showMaps = [mapping](QWidget*) { mapping->showPage(); };
    window->commands.presentationView = [mapping] { mapping->PresentationView(); };
    window->commands.copheneticCorrelation = [window] { return ComputeCopheneticCorrelation(window); };
    window->commands.showSilhouette = [window] {
        SilhouetteWindow dialog(window, window);
        // Computing before exec means the dialog opens filled, and its first showing can fit the
        // width to the finished columns.
        dialog.ComputeSilhouette();
        dialog.exec();
    };
}

} // namespace vx
