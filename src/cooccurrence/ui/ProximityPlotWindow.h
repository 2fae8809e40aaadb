// The proximity plot ("Proximity plot"): for the checked target items of the co-occurrence window, the
// items that co-occur with them as bars (side by side, stacked, stacked to 100 % or a dual chart of two
// targets) and as a table read from the clustering's work files, with the automatic choice of the items
// to show ("Item Selection"), clicks on bars that move the highlight, retrieve, or make a keyword the
// target, and the status sentence of the table's row. Docked on the co-occurrence window's "Proximity
// Plot " page.
#pragma once

#include "cooccurrence/ProximityPlotTable.h"
#include "crosstab/ui/FrequencyChartWindow.h"

#include <QDateTime>
#include <QDialog>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QMenu;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace vx
{

class OptionStore;
class Session;
class Chart;
class CheckListEdit;
class StringGrid;

// "Item Selection": how many items the plot chooses by itself, for each target or across all of them,
// or a manual choice.
class SelectCloseDialog : public QDialog
{
    Q_OBJECT
public:
    // Its choices are bound to the options of that name in the store.
    explicit SelectCloseDialog(OptionStore& options, QWidget* parent = nullptr);
    QRadioButton* Automatic = nullptr; // "Automatically select the"
    QSpinBox* NbItems = nullptr;
    QRadioButton* isForEach = nullptr;
    QRadioButton* isAcrossAll = nullptr;
    QRadioButton* Manual = nullptr; // "Manually select items"
};

// A label of the plot's category axis with the highlight marker ">>> " in front (never twice).
QString MarkedLabel(const QString& label);
// The items of a remembered target text ";[a;b];".
QStringList RememberedTargetItems(const QString& remembered);
QString UnmarkedLabel(const QString& label);

class ProximityPlotWindow : public QWidget
{
    Q_OBJECT
public:
    // What the window reads of the project and writes to its reports goes through the session.
    explicit ProximityPlotWindow(Session& session, QWidget* parent = nullptr);
    ~ProximityPlotWindow() override;

    CheckListEdit* TargetList = nullptr;
    QWidget* keywordPanel = nullptr;
    QListWidget* KeywordList = nullptr;
    QTabWidget* Pages = nullptr;
    Chart* plotChart = nullptr;
    QTableWidget* CoocGrid = nullptr;
    QToolButton* VerticalBtn = nullptr; // "Vertical barchart"
    QToolButton* HorizontalBtn = nullptr; // "Horizontal barchart"
    QToolButton* StackedBtn = nullptr; // "100% Stacked bar"
    QToolButton* DualBtn = nullptr; // "Dual bar chart"
    QToolButton* IsAlpha = nullptr;
    QToolButton* SelectionBtn = nullptr; // opens "Item Selection"
    QToolButton* RetrieveBtn = nullptr;
    QToolButton* Keep2Btn = nullptr; // "Append table to report"
    QToolButton* SaveBtn = nullptr; // "Save proximity plot to disk"
    QToolButton* PrintBtn = nullptr; // "Print proximity plot"
    QToolButton* CopyBtn = nullptr; // "Copy to clipboard"
    QToolButton* EditChartBtn = nullptr; // the chart options of the plot
    QToolButton* PaletteBtn = nullptr; // the chart palette
    QLabel* StatusText = nullptr;
    QMenu* BarMenu = nullptr;
    SelectCloseDialog* selectClose = nullptr;

    // What the co-occurrence window tells the plot.
    bool casesClustered = false;
    QString coefficientName = QStringLiteral("Jaccard");
    bool hideCounts = false; // cases, the cosine of frequencies or the second order
    QString workFolder;
    // Retrieval of a keyword with a target (labels between characters 31), and the case list.
    std::function<void(const QString& text)> retrieve;
    std::function<void(const QString& text)> showCases;
    // Every modal dialog of the plot goes through this when set (tests answer it without a modal loop).
    std::function<int(QDialog&)> execDialog;

    // Both lists refilled with the items, every target unchecked.
    void ResetVarList(const QStringList& items);
    QStringList targets() const;
    void setTargetChecked(const QString& label, bool checked);
    void setKeywordChecked(const QString& label, bool checked);
    QStringList checkedKeywords() const;
    // Both lists refilled with the items, the remembered targets checked again (whole items), or the
    // first item when none of them is left.
    void RestoreTargets(const QStringList& items);
    // The remembered target text ";" + "[a;b]" + ";".
    QString rememberedTargets() const { return remembered_; }

    void FillCoocGrid();
    void CreatePlotClick();
    void SelectBest();
    void plotChartClicked(int series, int point, Qt::MouseButton button, const QPoint& globalPos = {});
    // The bar chart kinds: 1 vertical, 2 horizontal (stacked), 3 100 %, 4 dual.
    int chartKind() const { return kind_; }
    void setChartKind(int kind);
    const ProximityPlotTable& table() const { return table_; }
    const std::vector<PlotKeyword>& plotted() const { return plotted_; }
    int highlightedBar() const { return highlight_; }
    QString highlightedKeyword() const { return clickedKeyword_; }
    QString highlightedTarget() const { return clickedTarget_; }
    // The menu commands on the clicked bar.
    void RemoveKeyword();
    void RemoveTarget();
    void MoveToTarget();
    void ReplaceTarget();
    void RetrieveClick();
    // The output commands act on the page shown: the table (a grid page, the save-table command, the grid
    // printed under "Co-occurrences with <targets>") or the plot (a chart page, a chart file, the picture).
    void addToReport();
    void SaveClick();
    void PrintClick();
    // "Copy as bitmap" / "Copy as Metafile" of the plot; "Table as text" / "Table as HTML" / "Table as
    // bitmap" of the table.
    void copyChart(bool metafile);
    void copyTable(int kind);
    // The table as a string grid (row 0 the headers); the caller deletes it.
    StringGrid* tableSnapshot() const;
    QString tableTitle() const;
    // The chart options dialog ("Proximity plot") and the palette dialog on the plot.
    void EditChartClick();
    void PaletteClick();
    const BarSettings& chartSettings() const { return chartSettings_; }

private:
    Session& session_;
    void buildChart();
    void showRowStatus(int row);
    void targetsChanged();
    int runDialog(QDialog& dialog);

    ProximityPlotTable table_;
    std::vector<PlotKeyword> plotted_;
    QString remembered_;
    bool filling_ = false;
    int kind_ = 1;
    int highlight_ = -1;
    int clickedSeries_ = -1;
    QColor clickedColor_;
    QString clickedTarget_;
    QString clickedKeyword_;
    QDateTime lastClick_;
    BarSettings chartSettings_;
};

} // namespace vx
