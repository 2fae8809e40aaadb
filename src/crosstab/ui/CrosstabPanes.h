// The crosstab window's side panes: the dictionary drop panel beside the grid, onto which rows are
// dragged, and the comparison pane, whose filter list and chart panel show the selected items by value.
#pragma once

#include <QStringList>

namespace vx
{

class CrosstabWindow;
class FrequencyDrop;

class CrosstabPanes
{
public:
    explicit CrosstabPanes(CrosstabWindow& window);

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
    CrosstabWindow& w_;
    QStringList chosenValues_;
    bool crossWordChartRequested_ = false;
    int rightWidth_ = 450;
};

} // namespace vx
