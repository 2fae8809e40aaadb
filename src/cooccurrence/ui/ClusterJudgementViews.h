// The silhouette window ("Silhouette Analysis") of the co-occurrence window's clustering, the cophenetic
// correlation shown after each clustering, and the registration of the co-occurrence window's maps,
// statistics and judgement pages.
#pragma once

#include "clustering/ClusterJudgement.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QSplitter;
class QTableWidget;

namespace vx
{

class Chart;
class CooccurrenceWindow;
class StringGrid;

// The proximity of items i < j (from 1) as the judgement reads it: the similarity of "CROSSDAT.2", moved
// into 0..1 ((1 + sqrt s) / 2, or (1 - sqrt |s|) / 2 when negative) for the adjusted phi coefficient.
std::function<double(int, int)> JudgementProximity(const QString& workFolder, bool adjustedPhi, int& itemCount);

// ComputeCopheneticCorrelation: 0 unless the window's clustering is current.
double ComputeCopheneticCorrelation(CooccurrenceWindow* window);

class SilhouetteWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SilhouetteWindow(CooccurrenceWindow* window, QWidget* parent = nullptr);
    QSpinBox* NbCluster = nullptr;
    // Sets the number of clusters from the right (its maximum less the number).
    QSlider* clusterSlider = nullptr;
    QTableWidget* SilGrid = nullptr;
    Chart* silhouetteChart = nullptr;
    QLabel* Title = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* PrintBtn = nullptr;
    QPushButton* KeepBtn = nullptr;
    QPushButton* CopyChart = nullptr;
    QPushButton* PaletteBtn = nullptr;
    QPushButton* ToolsBtn = nullptr;
    // Developer mode only: one computation per number of clusters, their report lines copied.
    QPushButton* BatchBtn = nullptr;
    const SilhouetteResult& result() const { return result_; }
    // The report lines of the computations since the window opened.
    const QStringList& reportLines() const { return report_; }
    void ComputeSilhouette();

    // What the Save, Print, Keep and Copy buttons act on, as their menu asks.
    enum class Target { Chart = 1, Table = 2 };
    void SaveClick(Target target);
    void PrintClick(Target target);
    void KeepClick(Target target);
    void CopyClick(Target target);
    // Computes every number of clusters from 2 to 95 % of the items, showing only the last, then copies
    // the report lines.
    void SweepClusterCounts();
    // Copies the report lines to the clipboard and shows them.
    void CopyReport();
    // The grid as a table with its header row, for saving, printing and the report.
    StringGrid* tableSnapshot() const;
    // The grid row each bar of the chart stands for; -1 for the empty bar that parts two clusters.
    const QList<int>& barRows() const { return barRows_; }
    // The caption while the mouse is over a bar (-1: over none): the item, and for a negative
    // silhouette the first items of its alternate cluster.
    QString hoverCaption(int bar) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void askTarget(QPushButton* button, void (SilhouetteWindow::*action)(Target));
    void setClusterCount(int k);
    // The chart's bar series (made again by a recomputation or a chart option) report the bar under the
    // mouse to the caption.
    void connectHover();
    // Once, before the first showing: as wide as the chart, the grid's columns and a margin, when the
    // screen has room for that.
    void widenToContents();

    CooccurrenceWindow* window_;
    SilhouetteResult result_;
    QStringList report_;
    QList<int> barRows_;
    QSplitter* split_ = nullptr;
    bool widened_ = false;
    bool busy_ = false;
    // While a sweep runs only the report lines are made; the table and chart wait for the last count.
    bool quiet_ = false;
    qint64 lastTrack_ = 0;
};

// Sets the co-occurrence window's hooks for the "Mapping" and "Statistics " pages, the agglomeration
// grid, the silhouette window and the cophenetic correlation.
void installConceptMaps(CooccurrenceWindow* window);

} // namespace vx
