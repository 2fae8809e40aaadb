// The crosstab window's commands that open other windows. Each window installs its command when it
// is built; until then the command is empty and its button and menu entry stay disabled.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace vx
{

class StringGrid;

struct CrosstabCommands {
    // "Keyword-In-Context": the contexts of an item in the keyword-in-context window.
    std::function<void(const QString& item)> keywordInContext;
    // "Keyword retrieval...": the items, each preceded by character 31, with the retrieval unit kept.
    std::function<void(const QString& codes)> keywordRetrieval;
    // "Chart selected rows": the selected rows of the grid in a series chart.
    std::function<void(StringGrid& grid, const QList<int>& rows)> chartRows;
    // "Correspondence plot", "Clustering and heatmap", "Bubble plot", "Deviation Table" over the table.
    std::function<void()> correspondence;
    std::function<void()> heatMap;
    std::function<void()> bubblePlot;
    std::function<void()> deviationTable;
    // "Map selected items".
    std::function<void()> mapping;
    // "Save crosstab": the shared save-table command.
    std::function<void(StringGrid& grid, const QString& title)> saveTable;
    // "To categorization dictionary...": the add-words dialog for one item; true when it was added.
    std::function<bool(const QString& item)> addWords;
    // The drop panel of dictionary targets docked beside the grid.
    std::function<void(QWidget* host, bool shown)> dropPanel;
    // The chart panel of the comparison pane (developer features): redraws for the selected items.
    std::function<void(const QString& selectedItems)> comparisonCharts;
    // Docks the chart panel into the comparison pane's host (when it is elsewhere).
    std::function<void(QWidget* host)> comparisonPane;
};

} // namespace vx
