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
class StringGrid;

class StatisticsPage : public QWidget
{
    Q_OBJECT
public:
    StatisticsPage(CooccurrenceWindow* window, QWidget* parent);

    QCheckBox* FullMatrix = nullptr;
    QPushButton* saveStatisticsBtn = nullptr; // "Save statistics to disk"
    QPushButton* printStatisticsBtn = nullptr; // "Print statistics"
    QPushButton* Keep5 = nullptr; // append the grid of the active tab to the report
    QPushButton* SaveNetworkBtn = nullptr;
    QTabWidget* tableTabs = nullptr;
    QTableView* CoGrid = nullptr;
    QTableView* SGrid = nullptr;
    QTableView* NCGrid = nullptr;
    QTableWidget* WordGrid = nullptr;
    QSpinBox* MinFreq = nullptr;
    QPushButton* FindPhrasesBtn = nullptr;
    QPushButton* SaveWordBtn = nullptr;
    QPushButton* FGrid = nullptr; // "Guidelines"
    QPushButton* ChartFreqCooc = nullptr;
    QPushButton* PrintWordBtn = nullptr;
    QPushButton* Keep6 = nullptr;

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
    void tableTabChanged();
    // The table commands of the three grids (tab 0 to 2) and of the frequency table (tab 3).
    void PrintGrid(int tab);
    void AppendGridToReport(int tab);
    // 0 "Table as text", 1 "Table as HTML", 2 "Table as bitmap".
    void CopyGrid(int tab, int kind);
    void CopySelectedCells(int tab);
    // Charts the selected rows of the frequency table as pairs ("first * second", count).
    void ChartFreqCoocClick();
    // The grid of a tab as the program's string grid, header row first: what is printed, appended
    // and copied.
    std::unique_ptr<StringGrid> gridSnapshot(int tab) const;
    // The similarity (0 where the grids hold none) of items i and j (from 1) for the link lines.
    double similarityOf(int i, int j) const;

private:
    QList<QStringList> gridRows(int tab) const;
    void showCopyMenu(int tab, QWidget* grid, const QPoint& at);
    CooccurrenceWindow* window_;
    std::unique_ptr<ProximityTable> table_;
    ProximityGridModel counts_ { ProximityGridModel::Kind::Counts };
    ProximityGridModel similarity_ { ProximityGridModel::Kind::Similarity };
    AgglomerationGridModel agglomeration_;
    std::vector<PairFrequency> pairs_;
};

} // namespace vx
