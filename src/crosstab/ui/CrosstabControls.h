// The controls of the crosstab window: the choice bar with its tool buttons, the drop panel, the grid
// and the comparison pane, made and laid out in one place and held under the names the settings and
// the other windows know them by. The window inherits them (the widgets are its own).
#pragma once

#include <QStringList>

#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class QToolButton;
class QWidget;

namespace vx
{

class StringGrid;

// Fills a list with the entries of the given keys without its signals, at position keep when it is one of
// them (else the first); returns the position chosen. Each item shows its key's caption and holds the key
// as its data (ComboKey), which the window compares; captions, when given, are shown instead.
int SetComboItems(QComboBox* box, const QStringList& keys, int keep, const QStringList& captions = {});
// The key an item holds (the current one for -1).
QString ComboKey(const QComboBox* box, int index = -1);
// The keys of all items.
QStringList ComboKeys(const QComboBox* box);

struct CrosstabControls {
    QWidget* CrosstabBar = nullptr;
    QComboBox* CrossWhat = nullptr;
    QComboBox* CrossWith = nullptr;
    QComboBox* DisplayStat = nullptr;
    QComboBox* SortTableList = nullptr;
    QLabel* StatLabel = nullptr;
    QComboBox* StatType = nullptr;
    QLabel* ProbabilityLabel = nullptr;
    QRadioButton* OneTail = nullptr;
    QRadioButton* TwoTails = nullptr;
    QWidget* FreqPanel = nullptr;
    QRadioButton* AbsFreq = nullptr;
    QRadioButton* RelFreq = nullptr;
    QPushButton* Recount2 = nullptr;
    QPushButton* RunCrosstab = nullptr;
    QToolButton* ChartRow = nullptr;
    QToolButton* PCOChart = nullptr;
    QToolButton* HeatBtn = nullptr;
    QToolButton* BubbleBtn = nullptr;
    QToolButton* TopWordsBtn = nullptr;
    QToolButton* MappingBtn2 = nullptr;
    QToolButton* CrossMenu = nullptr;
    QToolButton* CGrid = nullptr;
    QToolButton* isVertical = nullptr;
    QToolButton* SaveCrossBtn = nullptr;
    QToolButton* PrintCrossBtn = nullptr;
    QToolButton* Keep2 = nullptr;
    StringGrid* CrossGrid = nullptr;
    QWidget* DropPanel2 = nullptr;
    QToolButton* OpenDropPanelBtn = nullptr;
    QWidget* RightPanel = nullptr;
    QToolButton* OpenRightPanelBtn = nullptr;
    QWidget* CrossComparison = nullptr;
    QToolButton* CloseRightPanelBtn = nullptr;
    QComboBox* ValueList = nullptr;
    // Where the chart panel docks in the comparison pane.
    QWidget* ComparisonHost = nullptr;
    QMenu* gridMenu = nullptr;
    // The drop panel, the grid and the comparison pane side by side.
    QSplitter* paneSplitter = nullptr;

    // Makes the controls as children of owner, in a new layout of owner.
    void buildControls(QWidget& owner);
    // What "Display:" and "Sort by:" do before their lists open (the older lists' drop-down event).
    void setDropDownHandlers(std::function<void()> display, std::function<void()> sort);

private:
    void buildChoiceControls();
    void placeChoiceControls(QGridLayout& bar);
    void buildToolButtons(QGridLayout& bar);
    void buildDropPanel();
    void buildGrid();
    void buildComparisonPane();
};

} // namespace vx
