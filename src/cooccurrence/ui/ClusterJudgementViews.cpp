// Silhouette window, cophenetic correlation and the registration of the maps and statistics pages.
#include "cooccurrence/ui/ClusterJudgementViews.h"

#include "clustering/SimilarityIndex.h"
#include "clustering/WorkFiles.h"
#include "clustering/ui/ClusterPalette.h"
#include "common/environment/ProgramState.h"
#include "common/ui/Chart.h"
#include "common/look/Colors.h"
#include "common/userio/Messages.h"
#include "cooccurrence/StatisticsTables.h"
#include "cooccurrence/ui/CooccurrenceWindow.h"
#include "cooccurrence/ui/MappingPage.h"
#include "cooccurrence/ui/StatisticsPage.h"
#include "data/ui/writers/SaveTableCommand.h"
#include "engine/run/Session.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <memory>

namespace vx
{

std::function<double(int, int)> JudgementProximity(const QString& workFolder, bool adjustedPhi, int& itemCount)
{
    auto table = std::make_shared<ProximityTable>(ReadProximityTable(workFolder));
    itemCount = table->n();
    return [table, adjustedPhi](int i, int j) {
        if (i < 1 || j < 1 || i > table->n() || j > table->n())
            return 0.0;
        const double s = table->value(i, j);
        if (!adjustedPhi)
            return s;
        return s >= 0 ? (1 + std::sqrt(s)) / 2 : (1 - std::sqrt(-s)) / 2;
    };
}

double ComputeCopheneticCorrelation(CooccurrenceWindow* window)
{
    if (!window->ClusterResultsValid)
        return 0;
    try {
        const QString folder = window->session().program().WorkFolder;
        int n = 0;
        const auto proximity = JudgementProximity(folder, window->SimilarityIndexCode == int(SimilarityIndex::AdjustedPhi), n);
        const QStringList labels = ParseItemList(ReadTextLines(WorkFilePath(folder, kItemListFile)));
        const std::vector<AgglomerationRow> rows = AgglomerationRows(ReadTextLines(WorkFilePath(folder, kScheduleFile)), labels);
        return CopheneticCorrelation(n, rows, proximity);
    } catch (const std::exception&) {
        // Without the run's work files there is no measure: none is shown, rather than a correlation of 0.
        return std::numeric_limits<double>::quiet_NaN();
    }
}

SilhouetteWindow::SilhouetteWindow(CooccurrenceWindow* window, QWidget* parent)
    : QDialog(parent)
    , window_(window)
{
    setObjectName(QStringLiteral("SilhouetteDlg"));
    setWindowTitle(QStringLiteral("Silhouette Analysis"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    NbCluster = new QSpinBox(this);
    NbCluster->setObjectName(QStringLiteral("NbCluster"));
    NbCluster->setRange(1, std::max(1, window->NbCluster3->maximum()));
    NbCluster->setValue(window->NbCluster3->value());
    auto* save = new QPushButton(QStringLiteral("Save table"), this);
    bar->addWidget(new QLabel(QStringLiteral("No. clusters:"), this));
    bar->addWidget(NbCluster);
    bar->addWidget(save);
    bar->addStretch();
    layout->addLayout(bar);
    Title = new QLabel(this);
    Title->setObjectName(QStringLiteral("Title"));
    layout->addWidget(Title);
    auto* split = new QSplitter(this);
    Chart1 = new Chart(split);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setLegendVisible(false);
    SilGrid = new QTableWidget(0, 6, split);
    SilGrid->setObjectName(QStringLiteral("SilGrid"));
    SilGrid->setHorizontalHeaderLabels({ QStringLiteral("ITEM"), QStringLiteral("CLUSTER"), QStringLiteral("SILHOUETTE"),
        QStringLiteral("ALTERNATE"), QStringLiteral("SCORE"), QStringLiteral("ALTERNATE ITEMS") });
    SilGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SilGrid->verticalHeader()->hide();
    layout->addWidget(split, 1);
    resize(1000, 640);
    connect(NbCluster, &QSpinBox::valueChanged, this, [this](int k) {
        if (busy_ || k == window_->NbCluster3->value())
            return;
        window_->NbCluster3->setValue(k);
        ComputeSilhouette();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        SaveTableToDisk(window_->session().settings(), window_->session().project(), true,
            QStringLiteral("Silhouette Analysis"), false, [this] {
                QList<QStringList> rows;
                QStringList header;
                for (int c = 0; c < SilGrid->columnCount(); ++c)
                    header << SilGrid->horizontalHeaderItem(c)->text();
                rows << header;
                for (int r = 0; r < SilGrid->rowCount(); ++r) {
                    QStringList row;
                    for (int c = 0; c < SilGrid->columnCount(); ++c)
                        row << (SilGrid->item(r, c) ? SilGrid->item(r, c)->text() : QString());
                    rows << row;
                }
                return rows;
            });
    });
}

void SilhouetteWindow::ComputeSilhouette()
{
    if (busy_)
        return;
    busy_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        int n = 0;
        const auto proximity = JudgementProximity(window_->session().program().WorkFolder,
            window_->SimilarityIndexCode == int(SimilarityIndex::AdjustedPhi), n);
        double overall = 0;
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j)
                overall += proximity(i, j);
        overall *= 2;
        const ClusterResults& results = window_->results();
        const QStringList labels = results.itemLabels().mid(0, results.itemCount());
        const int k = window_->NbCluster3->value();
        result_ = vx::ComputeSilhouette(labels, results.itemClusters(), k, proximity, overall);
        if (result_.impossible)
            ShowProgramMessage(QStringLiteral("Pas possible"), false);
        report_ << result_.summaryLine;

        SilGrid->setRowCount(0);
        SilGrid->setRowCount(int(result_.items.size()));
        Chart1->clearSeries();
        QStringList bars;
        QList<double> values;
        QList<QColor> colors;
        int colourNumber = 0;
        int previous = -1;
        for (int r = 0; r < int(result_.items.size()); ++r) {
            const SilhouetteItem& item = result_.items[size_t(r)];
            if (item.cluster != previous) {
                ++colourNumber;
                previous = item.cluster;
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
            colors << toQColor(GetSeriesColor(window_->session().clusterPalette().paletteNumber, colourNumber));
        }
        Chart1->addBarSeries(QStringLiteral("Silhouette"), bars, values, true, true);
        for (int p = 0; p < int(colors.size()); ++p)
            Chart1->setPointColor(0, p, colors[p]);
        const QString title = QStringLiteral("Average Silhouette Coefficient = %1  (%2 misclassified)")
                                  .arg(QString::number(result_.average, 'f', 3))
                                  .arg(result_.misclassified);
        Chart1->setTitleText(title);
        Title->setText(title);
        SilGrid->resizeColumnsToContents();
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
    QApplication::restoreOverrideCursor();
    busy_ = false;
    if (NbCluster->value() != window_->NbCluster3->value()) {
        const QSignalBlocker block(NbCluster);
        NbCluster->setValue(window_->NbCluster3->value());
    }
}

void installConceptMaps(CooccurrenceWindow* window)
{
    auto* statistics = new StatisticsPage(window, window->PageStat);
    if (!window->PageStat->layout())
        new QVBoxLayout(window->PageStat);
    window->PageStat->layout()->addWidget(statistics);
    auto* mapping = new MappingPage(window, statistics, window->Page2D);
    if (!window->Page2D->layout())
        new QVBoxLayout(window->Page2D);
    window->Page2D->layout()->addWidget(mapping);

    window->commands.showStatistics = [statistics](QWidget*) { statistics->MatrixTypeChange(); };
    window->commands.fillAgglomerationGrid = [window, statistics](int itemCount) {
        window->GridsFilled = false;
        window->Map3DValid = false;
        statistics->FillAgglomerationGrid(itemCount);
    };
    window->commands.showMaps = [mapping](QWidget*) { mapping->showPage(); };
    window->commands.presentationView = [mapping] { mapping->PresentationView(); };
    window->commands.copheneticCorrelation = [window] { return ComputeCopheneticCorrelation(window); };
    window->commands.showSilhouette = [window] {
        SilhouetteWindow dialog(window, window);
        dialog.ComputeSilhouette();
        dialog.exec();
    };
}

} // namespace vx
