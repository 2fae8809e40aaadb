// The chart panel: the comparison pane docked beside the main window's word grid (and the phrase and
// crosstab windows). Two comparison charts distribute the host's selected items over the values of an
// independent variable each; the bottom part docks the frequency chart window, which charts the first
// rows of the host's grid.
#pragma once

#include "common/ui/DockableWindow.h"
#include "crosstab/charts/ComparisonCounts.h"
#include "data/transform/StatisticsCharts.h"

#include <QStringList>

#include <functional>

class QSplitter;

namespace vx
{

class Session;
class ComparisonChart;
class CrosstabWindow;
struct ComparisonSource;
class FrequencyChartWindow;
class WordGrid;

// The rows of a word grid, each row's cells joined by tabs.
QStringList WordGridRowsText(const WordGrid& grid, const QList<int>& rows);

// The panel is also the Statistics window's chart windows: their charts work on the panel's session.
class ChartPanel : public DockableWindow, public StatisticsCharts
{
    Q_OBJECT
public:
    // The panel reads the last run and the project's variables through the session.
    explicit ChartPanel(Session& session, QWidget* parent = nullptr);

    // The Statistics window's frequency chart (the variable chart window) and crosstab chart (the
    // series chart window), shown modally over parent.
    void frequencyChart(const VariableFrequencies& input, FrequencyChartChoices kinds, QWidget* parent) override;
    void crosstabChart(const CrosstabChartInput& input, QWidget* parent) override;

    // Docks into the host and the frequency chart window into the bottom part.
    void Attach(QWidget* host) override;
    // Hides every chart of the panel and forgets the items charted.
    void projectClosed() override;
    // Charts the first rows (at most 50) of the main window's word grid; the word cloud when above 15.
    void ShowWordFrequencies();
    // The main window's word grid: each new word list (a run's) is charted at once while the panel shows
    // beside the grid, or when it next shows there (a run another window started while the Frequencies
    // page was out of sight).
    void setWordGrid(WordGrid* grid);
    // The word grid was filled anew: the variable lists take the variables chosen since, and the bottom
    // chart (and the comparison charts of the selected rows) chart it now or at the next show.
    void wordListChanged();
    // A new word list waits to be charted until the panel shows beside the word grid.
    bool wordsPending() const { return wordsPending_; }
    // The phrase window's comparison page and its grid: the first rows (at most n, cells joined by tabs)
    // and the grid's column count. Docked there, the bottom part charts the phrases.
    void setPhraseHost(QWidget* host, std::function<QStringList(int n)> firstRows, int columns);
    // Charts the phrase grid's first rows (at most 50); the word cloud when above 15. A request within
    // 300 ms of the previous drawing is ignored.
    void ShowPhrasesFrequencies();
    // The phrase host's grid was filled anew: while the panel shows that host, its bottom chart
    // charts the grid's first phrases again (or hides when there are none).
    void refreshPhrasesFrequencies();
    // The crosstab window's comparison pane (panel 3) and what a drawing reads of the window: its column
    // variable, the values chosen in its filter list (empty for "All"), and whether the frequency chart
    // below is to chart the crosstab's items again (the window's request, read once).
    struct CrosstabPane {
        QString variable;
        QStringList chosenValues;
        bool chartItems = false;
    };
    void setCrosstabHost(QWidget* host, std::function<CrosstabPane()> state);
    // The cases of the crosstab's chosen values (sorted); empty without a choice or a known variable.
    std::vector<int> crosstabChosenCases(const CrosstabPane& pane) const;
    // The crosstab's items in the frequency chart below, by their frequency in the chosen cases (all
    // cases without a choice): the 50 most frequent, in the chart window's current kind.
    void ShowCrossWordFrequencies(const std::vector<int>* chosenCases);
    // The items with their frequencies for ShowCrossWordFrequencies (set by the program: the last run
    // and the engine's frequencies per record).
    std::function<std::vector<ItemFrequency>(const std::vector<int>* chosenCases)> crossItemFrequencies;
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

protected:
    void showEvent(QShowEvent* event) override;

private:
    void redraw();
    bool besideWordGrid() const;
    void chartWordGrid();
    Session& session_;
    bool wordsPending_ = false;
    int panel_ = 0;
    QStringList items_;
    ComparisonChart* charts_[2] = {};
    bool firstAttach_ = true;
    // The two comparison charts over the frequency chart, a third of the height each at first.
    QSplitter* splitter_ = nullptr;
    WordGrid* wordGrid_ = nullptr;
    QWidget* phraseHost_ = nullptr;
    std::function<QStringList(int n)> phraseRows_;
    int phraseColumns_ = 0;
    qint64 phrasesDrawnAt_ = -1;
    QWidget* crosstabHost_ = nullptr;
    std::function<CrosstabPane()> crosstabState_;
    FrequencyChartWindow* barChart_ = nullptr;
    QWidget* bottom_ = nullptr;
};

// "Chart selected rows" of the word grid: the chart window undocked, filled from the selected rows,
// shown modally (through `runModal` when set), then restored and docked again.
void ChartSelectedWordRows(ChartPanel& panel, WordGrid& grid, const std::function<void(QWidget&)>& runModal = {});

// The crosstab window's comparison pane and its chart panel (the program's one, found when needed): the
// panel moves into the pane and draws the selected items, restricted to the values chosen in the
// window's filter list.
void ConnectCrosstabPane(CrosstabWindow& window, std::function<ChartPanel*()> panel);

// Registers the chart panel, the tag-cloud options and the frequency chart window as program windows.
void registerChartWindows();

} // namespace vx
