// The crosstab window's side panes: the dictionary drop panel beside the grid, onto which rows are
// dragged, and the comparison pane, whose filter list and chart panel show the selected items by value.
#pragma once

#include <QList>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

namespace vx
{

struct CrosstabCommands;
struct CrosstabControls;
class FrequencyDrop;
struct MainState;
class Session;

// What the panes act on: the window's controls (made after the panes) and its hooks, the project through
// the session, and a few questions to the window.
struct CrosstabPaneLinks {
    CrosstabControls& controls;
    // The parent of the dialogs the panes open.
    QWidget& window;
    Session& session;
    // Its developer features show the comparison pane's charts.
    const MainState& main;
    CrosstabCommands& commands;
    std::function<void(int width)>& dropHostResized;
    const std::function<int(QDialog&)>& execDialog;
    std::function<QList<int>()> selectedRows;
    std::function<QStringList()> selectedItems;
    std::function<QString()> crossWithKey;
    // The headings of the table's value columns, in order.
    std::function<QStringList()> columnHeadings;
    std::function<void()> enableRecount;
};

class CrosstabPanes
{
public:
    explicit CrosstabPanes(CrosstabPaneLinks links);

    // Docks the main window's drop panel beside the grid and lets rows be dragged onto it.
    void installDropPanel(FrequencyDrop& drop);
    // "«" opens the comparison pane to its remembered width (at least 450), "»" narrows it to 25 pixels.
    void setComparisonPaneOpen(bool open);
    // The splitter moved: a pane narrowed below 100 pixels closes, one widened past 364 opens.
    void rightPanelResized();
    // The chart panel docked in the comparison pane draws the selected items (developer features, pane
    // open); also after the pane opens.
    void DisplayCharts();
    // The filter list: "All", the table's column headings when a variable is crossed, "Multiple...".
    void fillValueList();
    void ValueListChange();
    // The values chosen in the filter list (none for "All").
    QStringList chosenValues() const { return chosenValues_; }
    // The filter list asked the frequency chart under the pane to chart the items again (read once).
    bool takeCrossWordChartRequest();

private:
    CrosstabPaneLinks links_;
    QStringList chosenValues_;
    bool crossWordChartRequested_ = false;
    int rightWidth_ = 450;
};

} // namespace vx
