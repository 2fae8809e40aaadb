// The "Statistics " page of the co-occurrence window: the co-occurrence, similarity and agglomeration
// grids over the last clustering, the frequency table of item pairs, and the commands that save them
// (tables and network files).
#pragma once

#include "cooccurrence/StatisticsTables.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace vx
{

class CooccurrenceWindow;

class StatisticsPage : public QWidget
{
    Q_OBJECT
public:
    StatisticsPage(CooccurrenceWindow* window, QWidget* parent);

    QCheckBox* FullMatrix = nullptr;
    QPushButton* BitBtn9 = nullptr; // "Save statistics to disk"
    QPushButton* SaveNetworkBtn = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTableView* CoGrid = nullptr;
    QTableView* SGrid = nullptr;
    QTableView* NCGrid = nullptr;
    QTableWidget* WordGrid = nullptr;
    QSpinBox* MinFreq = nullptr;
    QPushButton* FindPhrasesBtn = nullptr;
    QPushButton* SaveWordBtn = nullptr;

    ProximityGridModel& counts() { return counts_; }
    ProximityGridModel& similarity() { return similarity_; }
    AgglomerationGridModel& agglomeration() { return agglomeration_; }
    const ProximityTable* table() const { return table_.get(); }

    // Fills the grids from the work files unless they are filled (the window's GridsFilled).
    void MatrixTypeChange();
    void FillAgglomerationGrid(int itemCount);
    void ShowFrequencies();
    void MinFreqChange();
    // Network export to a chosen file (fileName empty: the save dialog asks); returns the file written.
    QString SaveNetworkBtnClick(const QString& fileName = {}, int filterIndex = 0);
    void IncreasePrecisionClick();
    void DecreasePrecision();
    void PageControl1Change();
    // The similarity (0 where the grids hold none) of items i and j (from 1) for the link lines.
    double similarityOf(int i, int j) const;

private:
    QList<QStringList> gridRows(int tab) const;
    CooccurrenceWindow* window_;
    std::unique_ptr<ProximityTable> table_;
    ProximityGridModel counts_ { ProximityGridModel::Kind::Counts };
    ProximityGridModel similarity_ { ProximityGridModel::Kind::Similarity };
    AgglomerationGridModel agglomeration_;
    std::vector<PairFrequency> pairs_;
};

} // namespace vx
