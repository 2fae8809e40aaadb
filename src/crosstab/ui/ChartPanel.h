// The chart panel: the comparison pane docked beside the main window's word grid (and the phrase and
// crosstab windows). Its bottom part docks the frequency chart window, which charts the first rows of
// the host's grid; the two comparison charts above it come with the comparison charts' own window.
#pragma once

#include "mainwindow/DockableWindow.h"

#include <QStringList>

#include <functional>

namespace vx
{

class FrequencyChartWindow;
class WordGrid;

// The rows of a word grid, each row's cells joined by tabs.
QStringList WordGridRowsText(const WordGrid& grid, const QList<int>& rows);

class ChartPanel : public DockableWindow
{
    Q_OBJECT
public:
    explicit ChartPanel(QWidget* parent = nullptr);

    // Docks into the host and the frequency chart window into the bottom part.
    void Attach(QWidget* host) override;
    // Charts the first rows (at most 50) of the main window's word grid; the word cloud when above 15.
    void ShowWordFrequencies();
    void setWordGrid(WordGrid* grid) { wordGrid_ = grid; }
    void setBarChart(FrequencyChartWindow* window) { barChart_ = window; }
    QWidget* bottomPanel() const { return bottom_; }
    FrequencyChartWindow* barChart() const { return barChart_; }

private:
    WordGrid* wordGrid_ = nullptr;
    FrequencyChartWindow* barChart_ = nullptr;
    QWidget* bottom_ = nullptr;
};

// "Chart selected rows" of the word grid: the chart window undocked, filled from the selected rows,
// shown modally (through `runModal` when set), then restored and docked again.
void ChartSelectedWordRows(ChartPanel& panel, WordGrid& grid, const std::function<void(QWidget&)>& runModal = {});

// Registers the chart panel, the tag-cloud options and the frequency chart window as program windows.
void registerChartWindows();

} // namespace vx
