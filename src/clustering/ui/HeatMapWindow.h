// "Heatmap": the crosstab as a grid of coloured cells, one row per word or category and one column per
// group, rows and columns ordered by the average-linkage clustering of their profiles with the trees
// beside and above the grid, a legend and its limits, the two dendrogram pages and the statistics page.
// Shown modally by the crosstab window.
#pragma once

#include "clustering/DendrogramDrawing.h"
#include "clustering/HeatMap.h"
#include "common/settings/Settings.h"
#include "data/project/ProjectContext.h"

#include <QDialog>
#include <QImage>

#include <functional>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace vx
{

class StringGrid;

struct HeatMapInput {
    QStringList rowLabels; // the crosstab's items, in the crosstab's order
    QStringList headings; // the group headings
    HeatTable percents; // each cell as a percent of its group's total (what the grid shows)
    HeatTable counts; // the crosstab's values (what the clustering normalises)
    std::vector<double> totals; // each group's total
    double lo = 0;
    double hi = 0;
    QString caption;
    // Per row: frequency, cases and dictionary position, for "Sort by:".
    std::vector<double> frequency, cases, dictionaryOrder;
};

struct HeatMapHooks {
    // The selected cells (row label, group heading) in documents (0), paragraphs (1) or sentences (2).
    std::function<void(const QList<QPair<QString, QString>>& cells, int unit)> retrieveCells;
    // The labels of the selected keyword cluster, each between two characters 31.
    std::function<void(const QString& codes)> retrieveCodes;
    // The program setting "Flat tables (without grid lines)".
    std::function<bool()> flatTables;
};

class HeatMapWindow : public QDialog
{
    Q_OBJECT
public:
    // The report pages go to the project's data module, the window's options to its settings.
    HeatMapWindow(ProjectContext project, HeatMapInput input, HeatMapHooks hooks, QWidget* parent = nullptr);
    ~HeatMapWindow() override;

    // Normalises, clusters rows and columns, resets the displays and fills the statistics.
    void RunClusterClick();
    void UpdateLegend();
    void ResizeGrid();
    // Puts rows and columns in the order the options ask and repaints.
    void applyOrder();
    void setRowClusters(int k);
    void setColumnClusters(int k);
    void RedrawTree();
    void RedrawTreeGroup();
    // The heat map as one picture (the trees, labels, cells and headings).
    QImage picture() const;
    // Grid row (from 1) of each input row, column of each group.
    const QList<int>& rowOrder() const { return rowOrder_; }
    const QList<int>& columnOrder() const { return colOrder_; }
    const HeatClustering& rowClustering() const { return rows_; }
    const HeatClustering& columnClustering() const { return cols_; }
    const HeatLegend& legend() const { return legend_; }
    // The cluster number of each row and column label at the current cut.
    QHash<QString, int> rowClusterNumbers() const { return rowNumbers_; }
    QHash<QString, int> columnClusterNumbers() const { return colNumbers_; }
    double lo() const { return lo_; }
    double hi() const { return hi_; }
    // "Set limits...": refuses a maximum not above the minimum (with the message).
    bool setLimits(double lo, double hi);
    // On the first call only: the options of the settings section "OPTIONS".
    void Initialize();
    // Writes the options back (the window does so when it goes).
    void writeSettings() const;
    // A press on the keyword dendrogram at a height of its picture: with more than one cluster, selects
    // the cluster of the label on that line (every label of the cluster, each between characters 31),
    // else clears the selection.
    void selectTreeCluster(int pictureY);
    const QString& treeSelection() const { return selection_; }
    const DendrogramPicture& keywordTreePicture() const { return wordPicture_; }
    // The heading font size of the grid.
    int headingFontSize() const { return headingFont_; }
    // The similarity matrix of rows or columns as a grid (labels in row 0 and column 0, 2 decimals).
    void fillSimilarityGrid(StringGrid& grid, bool rows) const;

    QTabWidget* Pages = nullptr;
    StringGrid* HeatGrid = nullptr;
    QComboBox* Colors = nullptr;
    QSlider* MinSlider = nullptr;
    QSlider* MaxSlider = nullptr;
    QList<QLabel*> LegendLabels;
    QList<QLabel*> LegendBoxes;
    QCheckBox* ClusterRows = nullptr;
    QCheckBox* ClusterColumns = nullptr;
    QSpinBox* RowClusters = nullptr;
    QSpinBox* ColumnClusters = nullptr;
    QComboBox* SortBy = nullptr;
    QSpinBox* WordTreeClusters = nullptr;
    QSpinBox* GroupTreeClusters = nullptr;
    QComboBox* WordDisplay = nullptr;
    QComboBox* GroupDisplay = nullptr;
    QLabel* WordTree = nullptr;
    QLabel* GroupTree = nullptr;
    QTableView* WordGrid = nullptr; // "Keyword x Keyword"
    QTableView* GroupGrid = nullptr; // "Group x Group"
    StringGrid* StatGrid = nullptr;
    QWidget* RowStrip = nullptr;
    QWidget* ColumnStrip = nullptr;
    QTabWidget* StatTabs = nullptr;
    QToolButton* TreeHits = nullptr; // "View hits for selected cells" of the keyword dendrogram
    QToolButton* KeepHeat = nullptr; // the report buttons of the four pages
    QToolButton* KeepWordTree = nullptr;
    QToolButton* KeepGroupTree = nullptr;
    QToolButton* KeepStat = nullptr;
    QToolButton* VerticalHeadings = nullptr; // turns the similarity grids' column headings

    std::function<void(const QString&)> showMessage;
    // Whether the project's report store is open, and how pictures and tables go into it.
    std::function<bool()> reportStoreOpen;
    std::function<void(const QString& title, const QImage& picture)> appendPicture;
    std::function<void(const QString& title, StringGrid& grid)> appendGrid;
    // Saves a table to a file the user chooses (the project's settings keep the chosen type).
    std::function<void(const QString& title, StringGrid& grid)> saveGrid;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildHeatPage();
    QWidget* buildHeatGridArea(QWidget* heatPage);
    QWidget* buildHeatBox(QWidget* panel);
    void buildOrderBoxes(QWidget* panel, QVBoxLayout* panelLayout);
    void buildHeatTools(QWidget* panel, QVBoxLayout* panelLayout);
    QHBoxLayout* buildTreePage(const QString& title, QLabel*& picture, QSpinBox*& count, QComboBox*& display,
        QToolButton*& keep, const QString& reportTitle);
    void buildTreePages();
    void buildStatisticsPage();
    void connectOptions();
    void paintCells();
    void fillStatistics();
    void refreshStrips();
    DendrogramPicture treePicture(bool rows, bool forStrip) const;
    QList<QPair<QString, QString>> selectedCells() const;
    QImage rowStripImage(int firstRow, int rows, int height) const;
    QImage columnStripImage(int firstColumn, int columns, int width) const;

    HeatMapInput in_;
    HeatMapHooks hooks_;
    // The program's settings with the project's options over them (the options of section "OPTIONS");
    // only references to the program's and the project's state, so writing them back changes no member.
    mutable Settings settings_;
    ProgressState& progress_; // the main window's meter shows the clustering
    HeatClustering rows_, cols_;
    QHash<QString, int> rowNumbers_, colNumbers_;
    QList<int> rowOrder_, colOrder_;
    HeatLegend legend_;
    double lo_ = 0, hi_ = 0;
    int headingFont_ = 9;
    QString selection_;
    QList<QPair<QString, int>> rowClusterList_;
    bool initialized_ = false;
    bool firstShowPending_ = true;
    int wordFontSize_ = 9, groupFontSize_ = 9;
    // The statistics page's current table as a grid (the similarity matrices are no grids on screen).
    void withStatisticsGrid(const std::function<void(const QString& title, StringGrid& grid)>& use);
    DendrogramPicture wordPicture_, groupPicture_, rowStripPicture_, colStripPicture_;
};

} // namespace vx
