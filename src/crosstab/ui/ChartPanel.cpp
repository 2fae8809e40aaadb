// Chart panel: the bottom part with the frequency chart window, fed from the main window's word grid.
#include "crosstab/ui/ChartPanel.h"

#include "clustering/ui/ReportHooks.h"
#include "common/environment/ProjectState.h"
#include "common/look/Colors.h"
#include "common/ui/Chart.h"
#include "common/ui/WordCloud.h"
#include "common/userio/Messages.h"
#include "crosstab/ui/ComparisonChart.h"
#include "crosstab/ui/CrosstabLink.h"
#include "crosstab/ui/CrosstabPanes.h"
#include "crosstab/ui/CrosstabWindow.h"
#include "crosstab/ui/FrequencyChartWindow.h"
#include "crosstab/ui/SeriesChartWindow.h"
#include "crosstab/ui/TagOptionsDialog.h"
#include "crosstab/ui/VariableChartWindow.h"
#include "crosstab/ui/VariableDialogs.h"
#include "data/periods/DatePeriods.h"
#include "data/project/DataModule.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/run/Session.h"
#include "mainwindow/WordGridModel.h"
#include "mainwindow/ui/KwicPort.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/RetrievalPort.h"
#include "mainwindow/ui/WindowRegistry.h"
#include "mainwindow/ui/WordGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx
{

// Feeds a dockable panel of two comparison charts above a frequency chart window, and wires that
// panel to the word grid, the phrase rows and the crosstab. Which host the panel is attached to
// decides what the lower chart draws. A selection is kept as a panel number and an item list, from
// which redraw builds one source for both comparison charts. Hosts must be set before Attach,
// because it compares its argument with them. Word lists that arrive while the panel is out of
// sight are remembered and drawn when it next shows beside the grid.
QStringList WordGridRowsText(const WordGrid& grid, const QList<int>& rows)
{
    const int columns = grid.wordModel()->columnCount();
    QStringList out;
    for (int row : rows) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << grid.cell(c, row);
        out << cells.join(QLatin1Char('\t'));
    }
    return out;
}

// Builds the splitter and the default data sources. The bottom widget is only an empty container
// here; the frequency chart window is placed into it later by Attach.
ChartPanel::ChartPanel(Session& session, QWidget* parent)
    : DockableWindow(QStringLiteral("ChartPanel"), tr("Comparisons"), parent)
    , session_(session)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter_ = splitter;
    splitter->setObjectName(QStringLiteral("PanelSplitter"));
    for (int i = 0; i < 2; ++i) {
        charts_[i] = new ComparisonChart(session_, i + 1, splitter);
        charts_[i]->setMinimumHeight(33);
        charts_[i]->redraw = [this] { redraw(); };
        charts_[i]->selectVariables = [this] { return ChooseIndependentVariables(session_, this, {}); };
        // The panel's own search hook is looked up at the moment of the click, so it may be set
        // after construction. It receives the panel number and items current at that moment.
        charts_[i]->search = [this](const QString& variable, const QString& label) {
            if (search)
                search(panel_, items_, variable, label);
        };
        splitter->addWidget(charts_[i]);
    }
    bottom_ = new QWidget(splitter);
    bottom_->setObjectName(QStringLiteral("BottomPanel"));
    bottom_->setAutoFillBackground(true);
    QPalette white = bottom_->palette();
    setReadableBackground(white, QPalette::Window, Qt::white);
    bottom_->setPalette(white);
    auto* bottomLayout = new QVBoxLayout(bottom_);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    splitter->addWidget(bottom_);
    splitter->setStretchFactor(2, 1);
    layout->addWidget(splitter, 1);
    // Words and categories of the last run: their hits per record from the engine.
    sourceFor = [this](int number, const QStringList& items) {
        ComparisonSource source;
        source.panel = number;
        source.items = items;
        source.phraseRecords = phraseRecords;
        // Read once per source and captured by value: a later change of the option reaches the
        // charts only with the next redraw, which builds a new source.
        const bool leftover = session_.options().ShowLst == WordListChoice::Leftover;
        source.hits = [leftover](const QStringList& words) { return ComparisonHits(words, leftover); };
        source.oneLocationPerCase = items.size() == 1 || ContentAnalysis_LeftoverToCategoryIsFinished(0);
        return source;
    };
    // The crosstab's items: their frequencies of the last run, or summed over the chosen records.
    crossItemFrequencies = [this](const std::vector<int>* cases) {
        // The run and the engine source live only for this call. The callback below refers to the
        // local engine, so it must not be kept beyond it.
        const CrosstabRun run = ReadCrosstabRun(session_);
        EngineCrosstabSource engine(run);
        return CrossWordFrequencies(run.items, cases, [&engine](int record) { return engine.recordHits(record); });
    };
}

void ChartPanel::SetIndepLists()
{
    for (ComparisonChart* chart : charts_)
        chart->SetIndepList();
}

// Stores the selection so that later redraws can repeat it. Items are trimmed, blanks dropped and
// the rest sorted, but duplicates stay: " b", "", "a" becomes "a", "b". An empty list still
// redraws.
void ChartPanel::ShowBarCharts(int panel, const QStringList& items)
{
    panel_ = panel;
    items_.clear();
    for (const QString& item : items)
        if (!item.trimmed().isEmpty())
            items_ << item.trimmed();
    items_.sort();
    redraw();
}

// Rebuilds both comparison charts from the stored panel number and items. Panel number 0 means
// nothing has been chosen yet, or the project was closed, and leaves the charts alone.
void ChartPanel::redraw()
{
    if (panel_ == 0 || !sourceFor)
        return;
    // The variables may have changed since the lists were filled (a new choice before the run).
    QStringList listed;
    // The first and last entries of the list are left out of the comparison: with 5 entries, those
    // at 1, 2 and 3 are compared with the project's variables.
    for (int i = 1; i + 1 < charts_[0]->indepList()->count(); ++i)
        listed << charts_[0]->indepList()->itemText(i);
    // The comparison includes order, so rearranged variables also refill the lists. Unchanged
    // lists are not refilled.
    if (listed != session_.project().IndependentVariables)
        SetIndepLists();
    ComparisonSource source = sourceFor(panel_, items_);
    // The crosstab's state is asked for once per redraw, so the variable, the chosen values and
    // the chart request all belong to the same moment.
    if (panel_ == 3 && crosstabState_) {
        // The crosstab's chosen values restrict the counted cases; the frequency chart below follows
        // the filter list when the window asks.
        const CrosstabPane pane = crosstabState_();
        if (!pane.chosenValues.isEmpty()) {
            // The case list can come back empty, for instance when the variable is not among the
            // project's. The separate flag keeps that distinct from having no restriction at all.
            source.restriction = crosstabChosenCases(pane);
            source.restricted = true;
        }
        if (pane.chartItems)
            ShowCrossWordFrequencies(source.restricted ? &source.restriction : nullptr);
    }
    // Both charts get the same source, so they count the same items over the same cases.
    for (ComparisonChart* chart : charts_)
        chart->ShowBarChart(source);
}

// Only stores the host and the callback. Attach recognises the crosstab by this pointer, and
// redraw calls the callback when panel 3 is shown.
void ChartPanel::setCrosstabHost(QWidget* host, std::function<CrosstabPane()> state)
{
    crosstabHost_ = host;
    crosstabState_ = std::move(state);
}

std::vector<int> ChartPanel::crosstabChosenCases(const CrosstabPane& pane) const
{
    // The variable's position in the project's list is also its index into the last run's results,
    // so the two must be in the same order.
    const int index = int(session_.project().IndependentVariables.indexOf(pane.variable));
    if (index < 0 || pane.chosenValues.isEmpty())
        return {};
    const VariableDateKind date = DateKindOf(session_.data(), pane.variable);
    const int kind = session_.project().DatePeriods.PeriodKind;
    const QString variable = pane.variable;
    // The callback turns a stored value into its column label. A date is first reduced to its
    // period key, so different dates within one period lead to the same label.
    return CrosstabChosenCases(
        ReadValueList(session_.lastOutcome().results, index), pane.chosenValues, [&](const QString& value) {
            return ColumnLabel(session_.data().variables(),
                date.isDate ? DateToPeriodKey(value, kind, session_.data().dateSettings().TableDates) : value, variable,
                date.isDate, kind);
        });
}

// Charts the crosstab items over the given cases, or over the whole last run when the pointer is
// null. A pointer to an empty list is passed on as such and does not mean the whole run.
void ChartPanel::ShowCrossWordFrequencies(const std::vector<int>* chosenCases)
{
    if (!barChart_ || !crossItemFrequencies)
        return;
    // Tells the message below how far the work got: 1 while frequencies are computed, 2 while
    // points are built, 3 while drawing. A standard exception ends here and does not reach the
    // caller.
    int step = 1;
    try {
        const std::vector<ItemFrequency> items = crossItemFrequencies(chosenCases);
        step = 2;
        QList<ChartPoint> points;
        for (const ItemFrequency& f : items)
            points.append({ f.item, f.frequency });
        step = 3;
        barChart_->chart()->setVisible(true);
        barChart_->ShowPoints(points);
    } catch (const std::exception&) {
        ShowProgramMessage(tr("Bug %1").arg(step));
    }
}

// Docks the panel and picks the lower chart's content by host: the crosstab, the phrases, or
// otherwise the word grid. The base class goes first because the phrase refresh checks host().
void ChartPanel::Attach(QWidget* host)
{
    DockableWindow::Attach(host);
    SetIndepLists();
    if (firstAttach_) {
        // A third of the height for each comparison chart.
        firstAttach_ = false;
        // A host 900 high gives 300 to each part. One 240 high would give 80, so the minimum of
        // 100 applies; without a host, 200 is used. Later attachments leave the splitter as it
        // stands.
        const int third = std::max(100, host ? host->height() / 3 : 200);
        splitter_->setSizes({ third, third, third });
    }
    if (!barChart_)
        return;
    // The chart window may be elsewhere, since ChartSelectedWordRows detaches it to show it on its
    // own.
    if (barChart_->host() != bottom_)
        barChart_->Attach(bottom_);
    if (host && host == crosstabHost_) {
        panel_ = 3;
        // Row 0 is not counted as data, so the grid is empty with fewer than two rows or with a
        // blank first cell in row 1. When it is not empty, the crosstab chart keeps what it shows
        // until redraw is asked for new frequencies.
        const bool empty = !wordGrid_ || wordGrid_->gridRowCount() < 2 || wordGrid_->cell(0, 1).isEmpty();
        if (empty) {
            barChart_->chart()->setVisible(false);
            barChart_->wordCloud()->setVisible(false);
        }
        return;
    }
    if (host && host == phraseHost_) {
        refreshPhrasesFrequencies();
        return;
    }
    const bool empty = !wordGrid_ || wordGrid_->gridRowCount() < 2 || wordGrid_->cell(0, 1).isEmpty();
    barChart_->chart()->setVisible(!empty);
    barChart_->wordCloud()->setVisible(!empty);
    if (!empty)
        ShowWordFrequencies();
}

// Forgets the selection and any postponed drawing, so that neither redraw nor the next show event
// charts the closed project's words. The hosts stay registered.
void ChartPanel::projectClosed()
{
    items_.clear();
    panel_ = 0;
    wordsPending_ = false;
    for (ComparisonChart* chart : charts_)
        if (chart)
            chart->chart()->hide();
    if (barChart_) {
        barChart_->chart()->setVisible(false);
        barChart_->wordCloud()->setVisible(false);
    }
}

void ChartPanel::ShowWordFrequencies()
{
    if (!barChart_ || !wordGrid_)
        return;
    // At most the first 50 words are charted: 13 grid rows give 12 words, 200 rows give 50. A grid
    // with row 0 alone gives 0 and hides the chart.
    const int n = std::min(50, wordGrid_->gridRowCount() - 1);
    if (n <= 0 || wordGrid_->cell(0, 1).isEmpty()) {
        // A run that kept no word (a filter that lets no case through) charts none: the last words go.
        barChart_->chart()->setVisible(false);
        barChart_->wordCloud()->setVisible(false);
        return;
    }
    // From 16 words on, the word cloud is chosen. With 15 or fewer the current kind stays, even if
    // it is a cloud chosen by an earlier, longer list.
    if (n > 15)
        barChart_->kindButton(FrequencyChartKind::WordCloud)->setChecked(true);
    QList<int> rows;
    for (int r = 1; r <= n; ++r)
        rows << r;
    barChart_->chart()->setVisible(true);
    barChart_->wordCloud()->setVisible(true);
    barChart_->GetDataAndChart(
        ChartSource::WordGrid, WordGridRowsText(*wordGrid_, rows), wordGrid_->wordModel()->columnCount());
}

// Follows the model of the given grid and drops the connections to the previous one, which would
// otherwise still trigger redraws. Null just stops following. The postponed call is tied to the
// panel and lapses if the panel is destroyed first.
void ChartPanel::setWordGrid(WordGrid* grid)
{
    if (wordGrid_)
        disconnect(wordGrid_->wordModel(), nullptr, this, nullptr);
    wordGrid_ = grid;
    if (!grid)
        return;
    // A new word list comes from a run, perhaps over variables chosen since the panel docked; it is
    // charted once the reset has run its course.
    connect(grid->wordModel(), &QAbstractItemModel::modelReset, this,
        [this] { QTimer::singleShot(0, this, [this] { wordListChanged(); }); });
}

// Any host other than the crosstab's and the phrases' counts as the word grid's place; an undocked
// panel does not.
bool ChartPanel::besideWordGrid() const
{
    return host() && host() != crosstabHost_ && host() != phraseHost_;
}

void ChartPanel::wordListChanged()
{
    SetIndepLists();
    // A run made while the Frequencies page was out of sight (the misspelling search runs one) would
    // leave the page's charts as they were, or hidden when the grid was empty before: they are drawn
    // when the panel next shows beside the grid.
    wordsPending_ = !isVisible() || !besideWordGrid();
    if (!wordsPending_)
        chartWordGrid();
}

// Draws the word frequencies first, then the comparison charts for the selected rows. Without a
// selection the comparison charts keep their earlier items.
void ChartPanel::chartWordGrid()
{
    ShowWordFrequencies();
    if (!wordGrid_)
        return;
    QStringList items;
    for (int row : wordGrid_->selectedGridRows())
        items << wordGrid_->cell(0, row);
    if (!items.isEmpty())
        ShowBarCharts(1, items);
}

void ChartPanel::showEvent(QShowEvent* event)
{
    DockableWindow::showEvent(event);
    if (wordsPending_ && besideWordGrid()) {
        // Cleared before drawing, so one new word list is charted once, however often the panel is
        // shown again.
        wordsPending_ = false;
        chartWordGrid();
    }
}

// The callback is given a row count and returns rows as tab-separated text, whose first field is
// the phrase.
void ChartPanel::setPhraseHost(QWidget* host, std::function<QStringList(int n)> firstRows, int columns)
{
    phraseHost_ = host;
    phraseRows_ = std::move(firstRows);
    phraseColumns_ = columns;
}

void ChartPanel::refreshPhrasesFrequencies()
{
    if (!barChart_ || !phraseHost_ || host() != phraseHost_)
        return;
    // One row is enough to tell whether there are phrases; a row whose text before the first tab
    // is empty counts as none.
    const QStringList first = phraseRows_ ? phraseRows_(1) : QStringList();
    const bool none = first.isEmpty() || first.first().section(u'\t', 0, 0).isEmpty();
    barChart_->chart()->setVisible(!none);
    barChart_->wordCloud()->setVisible(!none);
    if (!none) {
        // Lifts the 300 ms pause, so that a refresh draws even right after an earlier drawing.
        phrasesDrawnAt_ = -1;
        ShowPhrasesFrequencies();
    }
}

void ChartPanel::ShowPhrasesFrequencies()
{
    if (!barChart_ || !phraseRows_)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Calls in quick succession draw once: after a drawing finished at 1000 ms, a call at 1200
    // returns at once and one at 1300 draws.
    if (phrasesDrawnAt_ >= 0 && now - phrasesDrawnAt_ < 300)
        return;
    const QStringList rows = phraseRows_(50);
    if (rows.isEmpty())
        return;
    if (rows.size() > 15)
        barChart_->kindButton(FrequencyChartKind::WordCloud)->setChecked(true);
    barChart_->chart()->setVisible(true);
    barChart_->wordCloud()->setVisible(true);
    barChart_->GetDataAndChart(ChartSource::PhraseGrid, rows, phraseColumns_);
    // Taken anew after drawing, so the time spent on drawing does not use up the pause.
    phrasesDrawnAt_ = QDateTime::currentMSecsSinceEpoch();
}

// Borrows the panel's chart window to show the selected rows in a modal window, then puts it back.
// The order matters: state saved, window detached, rows charted, window closed, state restored,
// window attached again.
void ChartSelectedWordRows(ChartPanel& panel, WordGrid& grid, const std::function<void(QWidget&)>& runModal)
{
    FrequencyChartWindow* w = panel.barChart();
    if (!w)
        return;
    const QList<int> rows = grid.selectedGridRows();
    if (rows.isEmpty()) {
        ShowProgramMessage(QCoreApplication::translate("ChartPanel", "Please select rows to chart"));
        return;
    }
    if (w->wordBarsPlot()->currentIndex() > 2)
        w->wordBarsPlot()->setCurrentIndex(0);
    w->SaveTemp(1);
    w->hide();
    w->Detach();
    w->GetDataAndChart(ChartSource::WordGrid, WordGridRowsText(grid, rows), grid.wordModel()->columnCount());
    // A supplied runModal must return only when the window is done with, because the saved state
    // is restored right after it.
    if (runModal) {
        runModal(*w);
    } else {
        // Qt applies a changed modality only when a window is next shown, so it is set while the
        // window is hidden.
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        QEventLoop loop;
        QTimer poll;
        // Visibility is checked every 100 ms, so the loop ends however the window came to be
        // hidden.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!w->isVisible())
                loop.quit();
        });
        poll.start(100);
        loop.exec();
        w->setWindowModality(Qt::NonModal);
    }
    w->RestoreTemp(1);
    w->Attach(panel.bottomPanel());
}

// Both handlers ask panelOf each time they run, so a panel created after this call is still found,
// and a missing one makes them do nothing.
void ConnectCrosstabPane(CrosstabWindow& window, std::function<ChartPanel*()> panelOf)
{
    CrosstabWindow* w = &window;
    w->commands().comparisonPane = [w, panelOf](QWidget* host) {
        ChartPanel* panel = panelOf ? panelOf() : nullptr;
        if (!panel || !host)
            return;
        // Set before Attach, which needs the host to recognise the crosstab. If the panel is
        // already there, only the callback is renewed.
        panel->setCrosstabHost(host, [w] {
            return ChartPanel::CrosstabPane { w->crossedVariableName(), w->panes().chosenValues(),
                w->panes().takeCrossWordChartRequest() };
        });
        if (panel->host() != host)
            panel->Attach(host);
    };
    w->commands().comparisonCharts = [w, panelOf](const QString& selectedItems) {
        ChartPanel* panel = panelOf ? panelOf() : nullptr;
        // Ignored while the panel is docked elsewhere, so the crosstab does not change charts
        // shown beside another page. Items are separated by character 31, and empty pieces are
        // dropped.
        if (panel && panel->host() == w->ComparisonHost)
            panel->ShowBarCharts(3, selectedItems.split(QChar(31), Qt::SkipEmptyParts));
    };
}

// The window lives on the stack and exec blocks, so it is gone when this returns.
void ChartPanel::frequencyChart(const VariableFrequencies& input, FrequencyChartChoices kinds, QWidget* parent)
{
    VariableChartWindow chart(session_, input, parent);
    chart.offerKinds(kinds);
    chart.exec();
}

void ChartPanel::crosstabChart(const CrosstabChartInput& input, QWidget* parent)
{
    SeriesChartWindow chart(session_, parent);
    PrepareStatisticsCrosstabChart(chart, input);
    chart.exec();
}

// Registers the functions that create the three chart windows. Each creates its window hidden, as
// a child of the main window, and connects it with the others where they exist.
void registerChartWindows()
{
    registerWindow(WindowKey::ChartPanel, [](MainWindowPort& main, Session& session) -> QObject* {
        auto* panel = new ChartPanel(session, main.widget());
        panel->hide();
        panel->search = [](int, const QStringList& items, const QString& variable, const QString& label) {
            RetrievalPort* retrieval = retrievalPort();
            if (!retrieval || items.isEmpty())
                return;
            // The separator also encloses the list, so every item has one on both sides, the first
            // and last included.
            const QString words = QChar(31) + items.join(QChar(31)) + QChar(31);
            retrieval->RetrieveCodes(words, 1, QString(), 3, variable + u'\t' + label, 1);
        };
        if (WordGrid* grid = main.wordGrid()) {
            panel->setWordGrid(grid);
            // The selected rows of the word grid, charted while the pane shows.
            QObject::connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, panel, [panel, grid] {
                // Selecting rows while the panel is hidden costs no drawing.
                if (!panel->isVisible())
                    return;
                QStringList items;
                for (int row : grid->selectedGridRows())
                    items << grid->cell(0, row);
                panel->ShowBarCharts(1, items);
            });
        }
        return panel;
    });
    registerWindow(WindowKey::TagOptions, [](MainWindowPort& main, Session& session) -> QObject* {
        auto* dialog = new TagOptionsDialog(session.settings(), main.widget());
        dialog->hide();
        return dialog;
    });
    registerWindow(WindowKey::BarChart, [](MainWindowPort& main, Session& session) -> QObject* {
        auto* w = new FrequencyChartWindow(session, main.widget());
        w->hide();
        // The link runs both ways when the dialog exists: the chart window gets the dialog, and
        // the dialog gets the word cloud it acts on.
        auto* tags = programWindowAs<TagOptionsDialog>(WindowKey::TagOptions);
        w->setTagOptions(tags);
        if (tags)
            tags->setCloud(w->wordCloud());
        // Holds a reference to the session's data, which must therefore outlive the chart window.
        w->reportStoreOpen = [&data = session.data()] { return ReportStoreIsOpen(data); };
        // A clicked item to the keyword-in-context window: on the Frequencies page from the list the page
        // shows (included or leftover words), elsewhere as a typed pattern.
        MainWindowPort* form = &main;
        w->keywordInContext = [form](const QString& item) {
            KwicPort* kwic = kwicPort();
            if (!kwic)
                return;
            // On the Frequencies page the item goes unchanged with the list it came from.
            // Elsewhere spaces become underscores, so "new york" is passed as "new_york".
            if (form->currentPage() == MainPage::PageFrequency)
                kwic->showContexts(form->leftoverWordsShown() ? 1 : 0, item, true);
            else
                kwic->showContexts(2, QString(item).replace(u' ', u'_'), true);
        };
        // A clicked item to keyword retrieval, in the retrieval window's current unit.
        w->keywordRetrieval = [](const QString& item) {
            if (RetrievalPort* retrieval = retrievalPort())
                retrieval->RetrieveCodes(item, -1, QString(), 1, QString(), 1);
        };
        auto* panel = programWindowAs<ChartPanel>(WindowKey::ChartPanel);
        // The panel must have its chart window before selected rows can be charted, since
        // ChartSelectedWordRows returns at once without one.
        if (panel)
            panel->setBarChart(w);
        if (panel)
            main.installWordRowsChart([panel](WordGrid* grid) { ChartSelectedWordRows(*panel, *grid); });
        return w;
    });
}

} // namespace vx
