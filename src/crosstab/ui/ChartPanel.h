// The chart panel: the comparison pane docked beside the main window's word grid (and the phrase and
// crosstab windows). Two comparison charts distribute the host's selected items over the values of an
// independent variable each; the bottom part docks the frequency chart window, which charts the first
// rows of the host's grid.
#pragma once

#include "mainwindow/DockableWindow.h"

#include <QStringList>

#include <functional>

namespace vx
{

class ComparisonChart;
struct ComparisonSource;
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
    // The phrase window's comparison page and its grid: the first rows (at most n, cells joined by tabs)
    // and the grid's column count. Docked there, the bottom part charts the phrases.
    void setPhraseHost(QWidget* host, std::function<QStringList(int n)> firstRows, int columns);
    // Charts the phrase grid's first rows (at most 50); the word cloud when above 15. A request within
    // 300 ms of the previous drawing is ignored.
    void ShowPhrasesFrequencies();
    void setBarChart(FrequencyChartWindow* window) { barChart_ = window; }
    QWidget* bottomPanel() const { return bottom_; }
    FrequencyChartWindow* barChart() const { return barChart_; }

    // The host's selected items (SelectedItemsText) and the host: 1 the main window's words, 2 the phrase
    // window, 3 the crosstab window; both charts are drawn again.
    void ShowBarCharts(int panel, const QStringList& items);
    // Refills both charts' variable lists.
    void SetIndepLists();
    ComparisonChart* chart1() const { return charts_[0]; }
    ComparisonChart* chart2() const { return charts_[1]; }
    // The hits of the items per record, or each phrase's records, for a drawing (set by the program).
    std::function<ComparisonSource(int panel, const QStringList& items)> sourceFor;
    // Each phrase's records, one per occurrence (set by the phrase window for its drawings).
    std::function<std::vector<std::vector<int>>(const QStringList& phrases)> phraseRecords;
    // "Keyword retrieval for ..." of a clicked value: the items, the variable and its value's label.
    std::function<void(int panel, const QStringList& items, const QString& variable, const QString& label)> search;

private:
    void redraw();
    int panel_ = 0;
    QStringList items_;
    ComparisonChart* charts_[2] = {};
    bool firstAttach_ = true;
    WordGrid* wordGrid_ = nullptr;
    QWidget* phraseHost_ = nullptr;
    std::function<QStringList(int n)> phraseRows_;
    int phraseColumns_ = 0;
    qint64 phrasesDrawnAt_ = -1;
    FrequencyChartWindow* barChart_ = nullptr;
    QWidget* bottom_ = nullptr;
};

// "Chart selected rows" of the word grid: the chart window undocked, filled from the selected rows,
// shown modally (through `runModal` when set), then restored and docked again.
void ChartSelectedWordRows(ChartPanel& panel, WordGrid& grid, const std::function<void(QWidget&)>& runModal = {});

// Registers the chart panel, the tag-cloud options and the frequency chart window as program windows.
void registerChartWindows();

} // namespace vx
