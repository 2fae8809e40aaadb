// The crosstab window: the build of the table and its statistics, the handlers of its choices, sorting,
// docking and the enabling rules. Its controls, the grid's writing, the grid's commands, the side panes
// and the kept choices are parts of their own (CrosstabControls, CrosstabGridView, CrosstabGridCommands,
// CrosstabPanes, CrosstabChoiceSettings).
#include "crosstab/ui/CrosstabWindow.h"

#include "clustering/ui/ReportHooks.h"
#include "crosstab/ui/BubblePlotWindow.h"
#include "crosstab/ui/ChartPanel.h"
#include "crosstab/ui/CrosstabAnalyses.h"
#include "crosstab/ui/CrosstabChoiceSettings.h"
#include "crosstab/ui/CrosstabGridCommands.h"
#include "crosstab/ui/CrosstabGridView.h"
#include "crosstab/ui/CrosstabPanes.h"
#include "crosstab/ui/DeviationTableWindow.h"
#include "crosstab/ui/SeriesChartWindow.h"
#include "crosstab/ui/WordByWordWindow.h"
#include "data/ui/writers/SaveTableCommand.h"

#include "common/environment/ProjectState.h"
#include "common/text/DictionaryLists.h"
#include "common/ui/ControlRoutines.h"
#include "common/ui/FindDialog.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/ProgramReporter.h"
#include "common/ui/SlotGuard.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "crosstab/ui/CrosstabLink.h"
#include "crosstab/ui/VariableDialogs.h"
#include "data/periods/DatePeriods.h"
#include "data/project/DataModule.h"
#include "data/ui/periods/DateTransformDialog.h"
#include "data/ui/reports/ReportStores.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/EngineSession.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"
#include "engine/ui/model/DropPanel.h"
#include "engine/ui/model/ListSheets.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/MainPages.h"
#include "mainwindow/MainState.h"
#include "mainwindow/choosevars/ChooseVariables.h"
#include "mainwindow/ui/DictionaryAdding.h"
#include "mainwindow/ui/FrequencyDrop.h"
#include "mainwindow/ui/KwicPort.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/RetrievalPort.h"
#include "mainwindow/ui/WindowRegistry.h"
#include "numeric/stats/StatFormat.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace vx
{

namespace
{
    const QColor kNavy(0, 0, 128);

    // Swallows every exception f throws, so it suits only steps the window can do without, such as
    // focus. Reading or counting the table must not go through it, or a failed build would look
    // finished.
    void ignoreErrors(const std::function<void()>& f)
    {
        try {
            f();
        } catch (...) {
            // Focus and tab changes fail harmlessly while the window is not showing.
        }
    }

    // Keeps a guard flag set for the lifetime of a scope.
    struct Flag {
        bool& f;
        bool old;
        explicit Flag(bool& flag)
            : f(flag)
            , old(flag)
        {
            f = true;
        }
        // Puts back the value found on entry rather than false, so a scope opened while the flag
        // is already set leaves it set for the outer one. It also runs when an exception leaves
        // the scope.
        ~Flag() { f = old; }
    };
} // namespace

// The helper objects get references to this window while its controls do not exist yet, so their
// constructors may store the links but not use the controls. The body then makes the controls, the
// menu and the connections in that order, as each step needs the one before. The lambdas look at
// members when they are called, not now.
CrosstabWindow::CrosstabWindow(
    Session& session, MainState& main, AnalysisRunner& runner, RunWindow& runs, MainWindowPort* form)
    : DockableWindow(QStringLiteral("CrosstabDlg"), tr("Crosstabulation"), widgetOf(form))
    , session_(session)
    , main_(main)
    , form_(form)
    , runner_(runner)
    , gridCommands_(std::make_unique<CrosstabGridCommands>(CrosstabGridLinks { *this, *this, session, runs, commands_,
          state_, [this](QDialog& dialog) { return exec(dialog); }, [this] { return selectedRows(); },
          [this] { return selectedItems(); },
          [this] { return gridSortColumn_ >= 0 ? gridView_.columnHeading(gridSortColumn_) : QString(); },
          [this] { BuildCrosstabTable(); }, [this] { SortTableListChange(); }, [this] { RefreshCrossTabButtons(); },
          [this] { enableRecount(); }, [this] { enableRecountEverywhere(); },
          [this](const QStringList& words) {
              // Without a main window there is no exclusion list to add to.
              if (form_)
                  AddExclusionWords(session_.dictionaryLists(), form_->neighbourServices(), words);
          } }))
    , gridView_(*this, session)
    , panes_(std::make_unique<CrosstabPanes>(
          CrosstabPaneLinks { *this, *this, session, main, commands_, dropHostResized, execDialog,
              [this] { return selectedRows(); }, [this] { return selectedItems(); }, [this] { return crossWithKey(); },
              [this] {
                  // Column 0 of the grid holds the items, so the value headings run from 1 to
                  // columnCount inclusive.
                  QStringList headings;
                  for (int c = 1; c <= state_.table.columnCount(); ++c)
                      headings << gridView_.columnHeading(c);
                  return headings;
              },
              [this] { enableRecount(); } }))
    , choiceSettings_(
          session.optionStore(), *this, dropWidth_, [this](bool longList) { DisplayStatDropDown(longList); },
          [this] { gridView_.applyLook(); })
{
    buildControls(*this);
    gridCommands_->buildMenu();
    connectControls();
    MappingBtn2->setVisible(true);
    // The contexts of an item: the keyword-in-context window over this one.
    commands_.keywordInContext = [](const QString& item) {
        if (KwicPort* kwic = kwicPort())
            kwic->showContexts(0, item, true);
    };
    // The statistic list depends on the kind of crossing, so it is filled only once the controls
    // exist.
    ResetStatType();
    RefreshCrossTabButtons();
}

CrosstabWindow::~CrosstabWindow() = default;

// Dialogs of this window and of its grid commands go through here, so setting execDialog replaces
// the modal loop for them; its return value is read as the dialog's result code.
int CrosstabWindow::exec(QDialog& dialog)
{
    return execDialog ? execDialog(dialog) : dialog.exec();
}

// The combo boxes are connected by activated and the radio buttons by clicked, which Qt emits for
// the user's actions and not for setCurrentIndex or setChecked. The handlers below rely on this:
// they correct list positions from code without starting another build.
void CrosstabWindow::connectControls()
{
    // A change of variables runs the analysis again, which reads the project.
    connect(CrossWith, &QComboBox::activated, this,
        [this] { RunGuarded(tr("The analysis"), [this] { CrossWithChange(); }); });
    // The choice is stored before the table is built, so it is kept even if the build throws.
    connect(CrossWhat, &QComboBox::activated, this, [this] {
        choiceSettings_.store();
        CrossWhatChange();
    });
    connect(DisplayStat, &QComboBox::activated, this, [this] {
        choiceSettings_.store();
        DisplayStatChange();
    });
    // Both lists are refilled at the moment they open, because their entries depend on the other
    // choices. The Ctrl key is read at that moment too.
    setDropDownHandlers([this] { DisplayStatDropDown(QApplication::keyboardModifiers() & Qt::ControlModifier); },
        [this] { SortTableListDropDown(); });
    connect(SortTableList, &QComboBox::activated, this, [this] {
        choiceSettings_.store();
        SortTableListChange();
    });
    connect(StatType, &QComboBox::activated, this, [this] { StatTypeChange(true); });
    connect(OneTail, &QRadioButton::clicked, this, [this] {
        choiceSettings_.store();
        OneTailClick();
    });
    connect(TwoTails, &QRadioButton::clicked, this, [this] {
        choiceSettings_.store();
        OneTailClick();
    });
    connect(AbsFreq, &QRadioButton::clicked, this, [this] {
        choiceSettings_.store();
        FrequencyKindClick();
    });
    connect(RelFreq, &QRadioButton::clicked, this, [this] {
        choiceSettings_.store();
        FrequencyKindClick();
    });
    connect(Recount2, &QPushButton::clicked, this, [this] {
        if (form_)
            form_->RecountClick();
    });
    connect(RunCrosstab, &QPushButton::clicked, this, [this] { RunCrosstabClick(); });
    connect(ChartRow, &QToolButton::clicked, this, [this] { gridCommands_->ChartRowClick(); });
    // The conditions are tested at each click, not when the connection is made. A click during a
    // build, or before there is a table, is dropped without a message.
    const auto whenReady = [this](const std::function<void()>& command) {
        return [this, command] {
            if (state_.ready && !state_.busy && command)
                command();
        };
    };
    connect(PCOChart, &QToolButton::clicked, this, whenReady([this] { commands_.correspondence(); }));
    connect(HeatBtn, &QToolButton::clicked, this, whenReady([this] { commands_.heatMap(); }));
    connect(BubbleBtn, &QToolButton::clicked, this, [this] {
        if (commands_.bubblePlot)
            commands_.bubblePlot();
    });
    connect(TopWordsBtn, &QToolButton::clicked, this, [this] {
        if (commands_.deviationTable)
            commands_.deviationTable();
    });
    connect(MappingBtn2, &QToolButton::clicked, this, [this] {
        if (commands_.mapping)
            commands_.mapping();
    });
    connect(CrossMenu, &QToolButton::clicked, this,
        [this] { gridMenu->popup(CrossMenu->mapToGlobal(QPoint(0, CrossMenu->height()))); });
    connect(CGrid, &QToolButton::clicked, this, [this] {
        choiceSettings_.store();
        CGridClick();
    });
    connect(isVertical, &QToolButton::clicked, this, [this] { isVerticalClick(); });
    connect(SaveCrossBtn, &QToolButton::clicked, this, [this] { gridCommands_->SaveCrossClick(); });
    connect(PrintCrossBtn, &QToolButton::clicked, this, [this] { gridCommands_->PrintCrossClick(); });
    connect(Keep2, &QToolButton::clicked, this, [this] { gridCommands_->appendToReport(); });
    connect(OpenDropPanelBtn, &QToolButton::clicked, this, [this] {
        if (commands_.dropPanel)
            commands_.dropPanel(DropPanel2, true);
    });
    connect(ValueList, &QComboBox::activated, this, [this] { panes_->ValueListChange(); });
    // A sort by a grid heading overrides "Sort by:", whose text turns gray to show it.
    // gridSortColumn_ remembers the column until SortTableListChange sets it back to -1; opening
    // the sort list or changing the display restores the normal colours.
    connect(CrossGrid, &StringGrid::sortChanged, this, [this](int col, bool) {
        gridSortColumn_ = col;
        QPalette p = SortTableList->palette();
        p.setColor(QPalette::ButtonText, Qt::gray);
        p.setColor(QPalette::Text, Qt::gray);
        SortTableList->setPalette(p);
        CrossGrid->selectGridRow(1);
    });
    // The connection belongs to the selection model the grid has now; giving the grid another
    // model would mean connecting again.
    connect(
        CrossGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { panes_->DisplayCharts(); });
    connect(OpenRightPanelBtn, &QToolButton::clicked, this, [this] { panes_->setComparisonPaneOpen(true); });
    connect(CloseRightPanelBtn, &QToolButton::clicked, this, [this] { panes_->setComparisonPaneOpen(false); });
    // Qt emits splitterMoved for a dragged handle and not for setSizes, so the resizing that
    // rightPanelResized may do does not come back here.
    connect(paneSplitter, &QSplitter::splitterMoved, this, [this] {
        if (dropHostResized)
            dropHostResized(DropPanel2->width());
        panes_->rightPanelResized();
    });
}

// ---- State helpers

CrossKind CrosstabWindow::crossKind() const
{
    // Classifies the entry at state_.crossWithIndex, the one the table was built for, and not the
    // list's current entry. Handlers must therefore bring crossWithIndex up to date before they
    // rely on crossKind, statisticAllowed or columnFilter.
    return ClassifyCrossWith(ComboKeys(CrossWith), state_.crossWithIndex, session_.project().IndependentVariables).kind;
}

bool CrosstabWindow::statisticAllowed() const
{
    // The other kinds have no statistic columns, whatever entry the statistic list still shows.
    const CrossKind k = crossKind();
    return k == CrossKind::Variable || k == CrossKind::DocumentVariables || k == CrossKind::Combination;
}

StatisticKind CrosstabWindow::statistic() const
{
    // The position in the list is cast straight to the enumeration, so the entries and
    // StatisticKind must keep the same order. Position 0 and the -1 of an empty list both mean no
    // statistic.
    const int s = StatType->currentIndex();
    return s <= 0 ? StatisticKind::None : StatisticKind(s);
}

DisplayKind CrosstabWindow::display() const
{
    return DisplayKindOf(DisplayStat->currentIndex(), ComboKey(DisplayStat));
}

QString CrosstabWindow::crossedVariableName() const
{
    // For a combination the first variable stands for the pair; case-level statistics read their
    // values from the variable named here.
    if (crossKind() == CrossKind::Combination)
        return state_.combinedA;
    return ComboKey(CrossWith, state_.crossWithIndex);
}

QString CrosstabWindow::crossWithKey() const
{
    // Follows the list's current entry, unlike crossedVariableName, which follows the entry of the
    // last build.
    return ComboKey(CrossWith);
}

QString CrosstabWindow::columnFilter(const QString& heading) const
{
    // The key of a combination's entry names no variable: the heading holds a value of each one.
    if (crossKind() == CrossKind::Combination)
        return CombinedValueFilter(
            state_.combinedA, state_.combinedB, heading, state_.combinedLabelsA, state_.combinedLabelsB);
    // For the variable AGE and the heading 30 this gives AGE, a tab and 30.
    return crossWithKey() + u'\t' + heading;
}

// ---- Building the table

bool CrosstabWindow::prepareDates(const CrossWithEntry& entry)
{
    // The three flags are cleared first, as they describe the previous crossing and currentChoice
    // reads them for this one.
    dateCrossed_ = secondIsDate_ = dateTimeCrossed_ = false;
    if (entry.kind == CrossKind::Variable && entry.variable >= 0) {
        const VariableDateKind k
            = DateKindOf(session_.data(), session_.project().IndependentVariables.value(entry.variable));
        dateCrossed_ = k.isDate;
        dateTimeCrossed_ = k.isDateTime;
    } else if (entry.kind == CrossKind::Combination) {
        const VariableDateKind a = DateKindOf(session_.data(), state_.combinedA),
                               b = DateKindOf(session_.data(), state_.combinedB);
        dateCrossed_ = a.isDate;
        secondIsDate_ = b.isDate;
        // Time of day counts for a combination only when both variables carry it; one plain date
        // among the two rules it out.
        dateTimeCrossed_ = a.isDateTime && b.isDateTime;
    }
    DatePeriodState& periods = session_.project().DatePeriods;
    // A PeriodKind of -1 means that no period has been chosen yet. The change handlers set it back
    // to -1, so the question comes once after a change and not at each rebuild.
    if ((dateCrossed_ || secondIsDate_) && periods.PeriodKind == -1) {
        periods.PeriodIsDateTime = dateTimeCrossed_;
        const QString names = entry.kind == CrossKind::Combination
            ? state_.combinedA + QStringLiteral(" & ") + state_.combinedB
            : CrossWith->itemText(state_.crossWithIndex);
        DateTransformDialog dialog(names, periods, session_.theme(), this);
        exec(dialog);
        // If the dialog closes with the kind still at -1, the kind it shows is taken, so that the
        // keys and labels made next have a period to work with.
        if (periods.PeriodKind == -1)
            periods.PeriodKind = dialog.chosenKind();
    }
    return dateCrossed_ || secondIsDate_;
}

// Turns the lists and flags of the window into the table's description of its columns. It must
// follow prepareDates, which sets the date flags used here.
CrosstabChoice CrosstabWindow::currentChoice(const CrossWithEntry& entry) const
{
    CrosstabChoice c;
    c.kind = entry.kind;
    c.what = CrossWhat::TotalFrequency;
    if (CrossWhat->currentIndex() == 1)
        c.what = vx::CrossWhat::CaseOccurrence;
    const DatePeriodState& periods = session_.project().DatePeriods;
    const TableDateFormat& dates = session_.data().dateSettings().TableDates;
    // The lambdas refer to the project's period state and the date settings, not to copies, so
    // they read the PeriodKind in force when the table calls them. The session must outlive the
    // choice.
    const auto keyOf
        = [&periods, &dates](const QString& value) { return DateToPeriodKey(value, periods.PeriodKind, dates); };
    if (entry.kind == CrossKind::Variable) {
        c.first = { entry.variable, dateCrossed_, keyOf };
    } else if (entry.kind == CrossKind::Combination) {
        // A combination names its variables by text; indexOf turns each name into its position and
        // gives -1 for a name that is not in the list.
        c.first = { int(session_.project().IndependentVariables.indexOf(state_.combinedA)), dateCrossed_, keyOf };
        c.second = { int(session_.project().IndependentVariables.indexOf(state_.combinedB)), secondIsDate_, keyOf };
    }
    c.dateValue = [&periods, &dates](const QString& key) { return PeriodKeyOrder(key, periods.PeriodKind, dates); };
    return c;
}

void CrosstabWindow::setToolBarEnabled(bool on)
{
    CrosstabBar->setEnabled(on);
}

// Rebuilds the table from the last run: columns, item texts and headings first, then the counts,
// then ComputeCrosstabStatistics to write the figures. The sort and choice handlers end up here.
// The rows follow the included list, so a new order is made by sorting that list before the call.
// tableShown is emitted at the end, but not when the build throws.
void CrosstabWindow::BuildCrosstabTable()
{
    ProgramReporter reporter(session_.progress());
    // The items' counts are read from the engine below, so the move of leftover words has to be
    // waited for before the run is read.
    WaitForLeftoverMove(0, session_.lastOutcome().report, reporter);
    const QStringList entries = ComboKeys(CrossWith);
    // The separator line is no crossing; the entry above it is taken instead.
    if (ComboKey(CrossWith) == CrossSeparatorLine() && CrossWith->currentIndex() > 0)
        CrossWith->setCurrentIndex(CrossWith->currentIndex() - 1);
    state_.crossWithIndex = std::max(0, CrossWith->currentIndex());
    const CrossWithEntry entry
        = ClassifyCrossWith(entries, state_.crossWithIndex, session_.project().IndependentVariables);
    RunCrosstab->setVisible(false);
    deferred_ = false;

    // A call that arrives while a build is under way skips the reading and counting and only
    // refreshes the layout and buttons further down.
    if (!state_.busy) {
        // May open a dialog, so it comes before the wait cursor is set and the toolbar is
        // disabled.
        prepareDates(entry);
        Flag busy(state_.busy);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        setToolBarEnabled(false);
        HideRecountButtons();
        session_.progress().StopRequested = false;
        try {
            // The run is read again for each build, so rows removed from or reordered in the
            // included list show up here.
            state_.run = ReadCrosstabRun(session_);
            state_.table.buildColumns(state_.run, currentChoice(entry));
            state_.combinedLabelsA.clear();
            state_.combinedLabelsB.clear();
            CrossGrid->beginUpdate();
            // One row for the headings and at least one below it: no items give 2 rows, 5 items
            // give 6.
            const int rows = std::max(2, int(state_.run.items.size()) + 1);
            CrossGrid->setRowCount(rows);
            // This width is provisional; ComputeCrosstabStatistics sets the final number of
            // columns once it knows whether a statistic is shown.
            CrossGrid->setColCount(state_.table.columnCount() + 2);
            // Every cell emptied: a run without items kept the first row of the table before.
            for (int r = 0; r < rows; ++r)
                CrossGrid->gridModel()->setRowTexts(r, QStringList(CrossGrid->colCount(), QString()));
            for (size_t i = 0; i < state_.run.items.size(); ++i)
                CrossGrid->setCell(0, int(i) + 1, state_.run.items[i].text);
            for (int c = 0; c < state_.table.columnCount(); ++c) {
                const QString key = state_.table.columns()[size_t(c)].key;
                QString heading = key;
                if (entry.kind == CrossKind::Variable) {
                    heading = ColumnLabel(session_.data().variables(), key,
                        session_.project().IndependentVariables.value(entry.variable), dateCrossed_,
                        session_.project().DatePeriods.PeriodKind);
                } else if (entry.kind == CrossKind::Combination) {
                    // A combination's key holds both values with a tab between them. With labels
                    // Male and North the heading becomes "Male & North". The labels are also
                    // collected, each once, because columnFilter needs them to turn such a heading
                    // back into its two values.
                    const QStringList f = key.split(QLatin1Char('\t'));
                    const int kind = session_.project().DatePeriods.PeriodKind;
                    const QString a
                        = ColumnLabel(session_.data().variables(), f.value(0), state_.combinedA, dateCrossed_, kind);
                    const QString b
                        = ColumnLabel(session_.data().variables(), f.value(1), state_.combinedB, secondIsDate_, kind);
                    heading = a + QStringLiteral(" & ") + b;
                    if (!state_.combinedLabelsA.contains(a))
                        state_.combinedLabelsA.append(a);
                    if (!state_.combinedLabelsB.contains(b))
                        state_.combinedLabelsB.append(b);
                } else if (entry.kind == CrossKind::DocumentVariables) {
                    // When document variables are crossed, the column number is the index in
                    // TextVariables, so the two must stay in the same order.
                    heading = session_.project().TextVariables.value(c);
                }
                gridView_.setHeading(c + 1, heading);
            }
            CrossGrid->endUpdate();
            if (!state_.run.items.empty()) {
                // The source is made from the run just read; its item numbers are positions in
                // that run, so it cannot serve another one.
                EngineCrosstabSource source(state_.run);
                QElapsedTimer shown;
                shown.start();
                // Progress is shown only for document variables: 3 records done of 12 show 25
                // percent, and a total of 0 shows 100.
                state_.table.count(state_.run, source, [&](int done, int total) {
                    if (entry.kind == CrossKind::DocumentVariables)
                        ShowProgress(tr("Reading"), false, total > 0 ? done * 100.0 / total : 100);
                    return true;
                });
                const CrosstabReadReport& report = state_.table.readReport();
                // Unreadable records do not stop the build; the table stands without them, and the
                // user is told how many there were and why the first one failed.
                if (report.unreadableRecords > 0)
                    ShowErrorMessage(tr("%1 records could not be read and were left out of the table.\n%2")
                                         .arg(report.unreadableRecords)
                                         .arg(report.firstFailure));
            }
            // The busy flag is lowered for this call because the statistics step raises and
            // restores it itself. It is raised again so that the rest of the block still counts as
            // busy.
            state_.busy = false;
            ComputeCrosstabStatistics();
            state_.busy = true;
        } catch (...) {
            // Undoes the progress, toolbar, recount buttons and cursor set above before the error
            // goes on. The ready flag is not touched here.
            ShowProgress(QString(), false, 0);
            setToolBarEnabled(true);
            ShowRecountButtons(session_.progress());
            QApplication::restoreOverrideCursor();
            throw;
        }
        ShowProgress(QString(), false, 0);
        setToolBarEnabled(true);
        state_.ready = true;
        ShowRecountButtons(session_.progress());
        QApplication::restoreOverrideCursor();
    }

    gridView_.layoutColumns(state_.table.columnCount());
    ignoreErrors([this] { CrossGrid->setFocus(); });
    isVerticalClick();
    // Target specificity stores no probability of its own, so the last column, the probability, is
    // narrowed to nothing.
    if (statistic() == StatisticKind::TargetSpecificity && CrossGrid->colCount() > 0)
        CrossGrid->setColWidth(CrossGrid->colCount() - 1, 0);
    CheckCrosstabButtons();
    panes_->fillValueList();
    CrossGrid->clearSelection();
    // Replaces the selection with the first item row, as the row numbers selected before may now
    // belong to other items.
    CrossGrid->selectGridRow(1);
    emit tableShown();
}

// Writes the counts, the statistic columns and the chosen display into the grid for the table
// already counted. It computes the statistic only if the stored results do not fit, so a change of
// tails needs just another call. It can also change the choice itself: with no target value
// chosen, the statistic goes back to none.
void CrosstabWindow::ComputeCrosstabStatistics()
{
    // Reached during a build whose rows are not counted yet, there is nothing to write;
    // BuildCrosstabTable calls again when they are.
    if (state_.busy && !state_.run.items.empty() && state_.table.rowCount() == 0)
        return;
    Flag busy(state_.busy);
    StatisticKind s = statistic();
    const bool oneTail = OneTail->isChecked();
    const int k = state_.table.columnCount();
    setToolBarEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const bool statShown = s != StatisticKind::None && statisticAllowed();
        // The columns are the items, k values and, with a statistic, its value and its
        // probability: 4 values give 7 columns with a statistic and 5 without.
        CrossGrid->setColCount(statShown ? k + 3 : k + 1);
        gridView_.writeCounts(state_.table);
        if (s == StatisticKind::TargetSpecificity) {
            // The heading is compared as well as the position. If column 2 was chosen as 1999 and
            // now reads 2000, the choice no longer holds and the question is asked again.
            // targetColumn counts from 0, grid columns from 1.
            const bool valid = state_.targetColumn >= 0 && state_.targetColumn < k
                && gridView_.columnHeading(state_.targetColumn + 1) == state_.targetHeading;
            if (!valid) {
                TargetValueDialog dialog(this);
                QStringList headings;
                for (int c = 1; c <= k; ++c)
                    headings.append(gridView_.columnHeading(c));
                dialog.setHeadings(headings, state_.targetColumn);
                dialog.setVariable(CrossWith->currentText());
                if (exec(dialog) == QDialog::Accepted && dialog.chosenColumn() >= 0) {
                    state_.targetColumn = dialog.chosenColumn();
                    state_.targetHeading = headings.value(state_.targetColumn);
                } else {
                    // Without a target there is nothing to compute, so the list returns to its
                    // first entry, s follows it, and the two columns set aside for the statistic
                    // are taken away.
                    state_.targetColumn = -1;
                    state_.targetHeading.clear();
                    StatType->setCurrentIndex(0);
                    s = StatisticKind::None;
                    CrossGrid->setColCount(k + 1);
                }
            }
        }
        // The first two entries of the crossing list have no statistic, hence the test for a
        // position above 1.
        if (state_.crossWithIndex > 1 && s != StatisticKind::None && statShown) {
            CrossGrid->setCell(k + 1, 0, StatisticHeading(s, state_.targetHeading));
            CrossGrid->setCell(k + 2, 0, ProbabilityHeading(s, oneTail));
            // Results of the same kind are used again. Code that changes the table, the counts or
            // the options of the computation must therefore clear statisticsComputed.
            if (!(state_.statisticsComputed && state_.resultsKind == s))
                computeStatistics(s);
            gridView_.showStatistics(s, oneTail, state_.table, state_.run, state_.results);
        }
        // Comes after the counts are written, since it replaces them in the grid by the values of
        // the chosen display; the table keeps the counts.
        gridView_.showDisplayedValues(display(), state_.table, state_.run);
        gridView_.layoutColumns(state_.table.columnCount());
    } catch (...) {
        setToolBarEnabled(true);
        QApplication::restoreOverrideCursor();
        ShowProgress(QString(), false, 0);
        throw;
    }
    ShowProgress(QString(), false, 0);
    setToolBarEnabled(true);
    QApplication::restoreOverrideCursor();
    state_.ready = true;
}

// Computes one statistic for each row, keeps it in state_.results under the item's text, and
// writes it into the included list, where sorting by statistic or probability finds it.
// statisticsComputed becomes true only after the last row, so a stopped pass is done again at the
// next call.
void CrosstabWindow::computeStatistics(StatisticKind s)
{
    ++state_.statisticPasses;
    state_.results.clear();
    state_.resultsKind = s;
    state_.statisticsComputed = false;
    FastStringList& included = *session_.lastOutcome().included;
    const int rows = state_.table.rowCount();
    const vx::CrossWhat what = state_.table.what();
    bool stopped = false;
    ProgressThrottle shown(500);
    std::optional<CaseLevelStatistics> caseLevel;
    ItemCaseHits hits;
    // Case-level statistics need each item's hits case by case as well as the crossed variable's
    // value in each case. Both are read once here, before the loop; the other statistics work from
    // the counted table.
    if (isCaseLevel(s)) {
        EngineCrosstabSource source(state_.run);
        CrosstabReadReport report;
        hits = ReadItemCaseHits(state_.run, source, &report);
        caseLevel.emplace(state_.run, ReadCrossedValues(session_.data(), state_.run, crossedVariableName()), what,
            RelFreq->isChecked());
        // Cleared after the reading, so that a stop asked for earlier does not end the loop at its
        // first row.
        session_.progress().StopRequested = false;
    }
    for (int i = 0; i < rows; ++i) {
        RowStatistic r;
        if (caseLevel) {
            // Only the case-level loop can be stopped; the other statistics run through all rows.
            if (session_.progress().StopRequested) {
                stopped = true;
                break;
            }
            // An item whose total rounds to 0 keeps the default, undefined result: a total of 0.4
            // is skipped, one of 0.6 is computed.
            if (std::nearbyint(RowTotal(state_.run, i, what)) != 0)
                r = caseLevel->compute(s, hits[size_t(i)]);
        } else if (s == StatisticKind::TargetSpecificity) {
            r = TargetSpecificity(state_.table, state_.run, i, state_.targetColumn);
        } else {
            r = TableStatistic(s, state_.table, state_.run, i);
        }
        const QString& text = state_.run.items[size_t(i)].text;
        state_.results.insert(text, r);
        int index = i;
        // The run normally lists the items in the included list's order, so row i is tried first
        // and the search is left for rows that differ. An item no longer in the list gives -1 and
        // is stored only in results.
        if (index >= included.count() || included.at(index) != text)
            index = included.IndexOf(text);
        if (index >= 0)
            StoreRowStatistic(included, index, r, s == StatisticKind::TargetSpecificity);
        if (shown.due())
            ShowProgress(tr("Computing"), caseLevel.has_value(), (i + 1) * 100.0 / std::max(1, rows));
    }
    if (stopped) {
        // Rows not reached keep no value of another statistic: they read as undefined.
        for (int i = 0; i < rows; ++i) {
            const QString& text = state_.run.items[size_t(i)].text;
            if (state_.results.contains(text))
                continue;
            const int index = included.IndexOf(text);
            if (index >= 0)
                StoreRowStatistic(included, index, RowStatistic {}, false);
        }
        return;
    }
    state_.statisticsComputed = true;
}

// ---- Choice handlers

void CrosstabWindow::CrossWithChange()
{
    // The target value and the date period belong to the variable crossed before; both are
    // dropped, so the next build asks for them again if it needs them.
    state_.targetColumn = -1;
    session_.project().DatePeriods.PeriodKind = -1;
    const QStringList entries = ComboKeys(CrossWith);
    const int position = CrossWith->currentIndex();
    const CrossWithEntry entry = ClassifyCrossWith(entries, position, session_.project().IndependentVariables);
    if (entry.role == CrossWithEntry::Role::Separator) {
        // The separator cannot be crossed: the selection moves to the entry above and no table is
        // built.
        CrossWith->setCurrentIndex(std::max(0, position - 1));
        return;
    }
    bool variablesChanged = false;
    if (entry.role == CrossWithEntry::Role::SelectVariables) {
        if (ChooseIndependentVariables(
                session_, this, [this](QDialog& d) { return exec(d); }, &variablesChanged)) {
            ResetIndepLists();
        } else {
            // Leaving the dialog without a choice puts the list back on its default entry, so the
            // command entry does not stay selected as if it were a crossing.
            CrossWith->setCurrentIndex(DefaultCrossWithPosition(entries));
        }
    } else if (entry.role == CrossWithEntry::Role::CombineVariables) {
        CombineVariablesDialog dialog(this);
        QStringList candidates;
        ChooseVariables chooser = ProjectVariableChoice(session_);
        for (const VariableChoice& v : chooser.relatedItems)
            candidates.append(v.name);
        // If the project offers no related variables, the independent ones already chosen serve as
        // candidates.
        if (candidates.isEmpty())
            candidates = session_.project().IndependentVariables;
        dialog.setVariables(candidates, state_.combinedA, state_.combinedB);
        if (exec(dialog) == QDialog::Accepted && !dialog.first().isEmpty() && !dialog.second().isEmpty()) {
            state_.combinedA = dialog.first();
            state_.combinedB = dialog.second();
            if (!session_.project().IndependentVariables.contains(state_.combinedA)
                || !session_.project().IndependentVariables.contains(state_.combinedB)) {
                // A combined variable that is not yet independent has to become so, because the
                // run delivers values only for independent variables. It is ticked in the chooser
                // and added to the project's list, and the lists are then refilled.
                for (VariableChoice& v : chooser.relatedItems)
                    if (v.name == state_.combinedA || v.name == state_.combinedB)
                        v.checked = true;
                for (const QString& name : { state_.combinedA, state_.combinedB })
                    if (!session_.project().IndependentVariables.contains(name))
                        session_.project().IndependentVariables.append(name);
                if (!chooser.relatedItems.isEmpty())
                    chooser.SetVariables();
                ResetIndepLists();
                variablesChanged = true;
                // ResetIndepLists has just moved the list to its default entry; the combination
                // must be selected again or the table would cross something else.
                CrossWith->setCurrentIndex(CrossWith->findData(QString::fromLatin1(kCombineVariablesEntry)));
            }
        } else {
            CrossWith->setCurrentIndex(DefaultCrossWithPosition(entries));
        }
    }
    // The analysis has to run again before any table is built, as the last run holds no values for
    // newly added variables.
    if (variablesChanged)
        AnalysisTrigger::run(runner_, session_.project(), main_, true);
    state_.crossWithIndex = std::max(0, CrossWith->currentIndex());
    // The first two entries allow only the first four displays. A display beyond them goes back to
    // the first entry before the surplus entries are removed, so the removal cannot shift the
    // selection.
    if (state_.crossWithIndex < 2 && display() != DisplayKind::Count && int(display()) > int(DisplayKind::TotalPercent))
        DisplayStat->setCurrentIndex(0);
    if (state_.crossWithIndex < 2)
        while (DisplayStat->count() > 4)
            DisplayStat->removeItem(DisplayStat->count() - 1);
    // Uses crossKind, so crossWithIndex must already hold the new position.
    ResetStatType();
    QApplication::processEvents();
    state_.statisticsComputed = false;
    // The rows follow "Sort by:" from the first table on.
    if (!BigCrosstab())
        SortTableListChange();
    RefreshCrossTabButtons();
}

// Counting total frequency leaves only the first four displays. The selection is corrected before
// the entries are removed, as in CrossWithChange. The stored statistics were computed from the
// other count and are dropped.
void CrosstabWindow::CrossWhatChange()
{
    if (CrossWhat->currentIndex() == 0) {
        if (int(display()) > int(DisplayKind::TotalPercent))
            DisplayStat->setCurrentIndex(0);
        while (DisplayStat->count() > 4)
            DisplayStat->removeItem(DisplayStat->count() - 1);
    }
    state_.statisticsComputed = false;
    SortTableListChange();
    RefreshCrossTabButtons();
    ignoreErrors([this] { CrossGrid->setFocus(); });
}

// A new display needs the table rebuilt but keeps the stored statistics. While the table waits for
// its button, the choice just stays in the list for that build.
void CrosstabWindow::DisplayStatChange()
{
    SortTableList->setPalette(QPalette());
    if (deferred_)
        return;
    BuildCrosstabTable();
}

void CrosstabWindow::DisplayStatDropDown(bool ctrlDown)
{
    const QString current = ComboKey(DisplayStat);
    // The case-based displays need a crossed variable, beyond the first two entries, and the count
    // by cases.
    const bool cases = !session_.project().IndependentVariables.isEmpty() && state_.crossWithIndex >= 2
        && CrossWhat->currentIndex() == 1;
    // Holding Ctrl while opening the list adds the residuals. Once listed they stay at later
    // openings without Ctrl, for as long as the case-based displays apply.
    bool residuals = ctrlDown || DisplayStat->findData(QStringLiteral("Adjusted Residual")) >= 0;
    if (!ctrlDown && !cases)
        residuals = false;
    const QStringList items = DisplayEntries(cases, residuals);
    int index = int(items.indexOf(current));
    // The selection is carried over by its key, since positions move when entries come and go; a
    // display that is no longer offered falls back to the first one.
    if (index < 0 || (!cases && index > 4 && !residuals))
        index = 0;
    SetComboItems(DisplayStat, items, index);
}

// Drops the target, the period and the stored results, then computes the new statistic on the
// table at hand, or rebuilds the table when the call does not come from the statistic list. While
// the table is deferred only the choice and the buttons change.
void CrosstabWindow::StatTypeChange(bool fromStatType)
{
    state_.targetColumn = -1;
    session_.project().DatePeriods.PeriodKind = -1;
    // A sort by a grid heading is undone first, so the rows are back in the included list's order
    // before the statistics are written.
    if (gridSortColumn_ >= 0)
        SortTableListChange();
    HideRecountButtons();
    setToolBarEnabled(false);
    session_.progress().StopRequested = false;
    state_.statisticsComputed = false;
    RefreshCrossTabButtons();
    if (!deferred_) {
        if (fromStatType)
            ComputeCrosstabStatistics();
        else
            BuildCrosstabTable();
        // With the rows sorted by statistic or probability, the new values change the order. They
        // are stored in the included list by now, so it is sorted again and the table rebuilt from
        // it.
        const auto order = SortOrder(SortTableList->currentIndex());
        if (order == SortOrder::Statistics || order == SortOrder::Probability) {
            SortIncludedList(*session_.lastOutcome().included, order, &session_.results().DictionaryCategoryIndex);
            BuildCrosstabTable();
        }
    }
    setToolBarEnabled(true);
    ShowRecountButtons(session_.progress());
    CheckCrosstabButtons();
    emit tableShown();
}

void CrosstabWindow::SortTableListDropDown()
{
    SortTableList->setPalette(QPalette());
    const bool withStatistics
        = statistic() != StatisticKind::None && crossKind() != CrossKind::OtherKeywords && statisticAllowed();
    int index = SortTableList->currentIndex();
    if (withStatistics) {
        if (SortTableList->count() < 5)
            SetComboItems(SortTableList, SortEntries(true), index);
    } else {
        // Positions after dictionary order are the statistic sorts; when these are not offered,
        // such a choice falls back to keyword order.
        if (index > int(SortOrder::DictionaryOrder))
            index = int(SortOrder::Keyword);
        SetComboItems(SortTableList, SortEntries(false), index);
    }
}

// Sorts the included list, which gives the table its rows, and rebuilds the table from it. Other
// handlers use it as the full refresh after a change, since it applies the sort order and the
// build in one call.
void CrosstabWindow::SortTableListChange()
{
    if (deferred_)
        return;
    const SortOrder order = SortOrder(std::max(0, SortTableList->currentIndex()));
    // The statistics stored with the items belong to the table shown before (another Tabulate or With):
    // this table's are computed first, or the rows would follow the old ones.
    if ((order == SortOrder::Statistics || order == SortOrder::Probability) && !state_.statisticsComputed
        && statistic() != StatisticKind::None && statisticAllowed())
        BuildCrosstabTable();
    setToolBarEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The order now comes from the list again, so the column sorted by its heading is forgotten.
    gridSortColumn_ = -1;
    SortIncludedList(*session_.lastOutcome().included, order, &session_.results().DictionaryCategoryIndex);
    QApplication::restoreOverrideCursor();
    try {
        BuildCrosstabTable();
    } catch (...) {
        setToolBarEnabled(true);
        throw;
    }
    setToolBarEnabled(true);
}

// The statistics stay valid when the tails change, so ComputeCrosstabStatistics finds them stored
// and only writes the columns and the probability heading again.
void CrosstabWindow::OneTailClick()
{
    if (state_.statisticsComputed)
        ComputeCrosstabStatistics();
    emit tableShown();
}

// Unlike the tails, this choice enters the case-level computation itself, so it goes through
// StatTypeChange, which discards the stored results.
void CrosstabWindow::FrequencyKindClick()
{
    if (state_.statisticsComputed)
        StatTypeChange(true);
}

// Refills the statistics offered for the current crossing. Document variables and combinations get
// a reduced list, and target specificity is offered only when the selected entry is itself an
// independent variable. The old position is handed on as the one to select.
void CrosstabWindow::ResetStatType()
{
    const CrossKind kind = crossKind();
    const bool all = kind != CrossKind::DocumentVariables && kind != CrossKind::Combination;
    const bool target = session_.project().IndependentVariables.contains(ComboKey(CrossWith));
    SetComboItems(StatType, StatisticEntries(all, target), StatType->currentIndex());
}

// Refills the crossing list from the project's variables and selects its default entry, so a
// caller that wants another entry must select it afterwards. Stored statistics are dropped and the
// project's settings marked as changed.
void CrosstabWindow::ResetIndepLists()
{
    const QStringList entries
        = CrossWithEntries(session_.project().IndependentVariables, int(session_.project().TextVariables.size()));
    {
        const QSignalBlocker block(CrossWith);
        SetComboItems(CrossWith, entries, -1, CrossWithCaptions(entries, session_.project().IndependentVariables));
        // Entries with a "<" in their key are commands rather than variables and are drawn in
        // navy.
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].contains(QLatin1Char('<')))
                CrossWith->setItemData(i, kNavy, Qt::ForegroundRole);
        CrossWith->setCurrentIndex(DefaultCrossWithPosition(entries));
    }
    state_.crossWithIndex = CrossWith->currentIndex();
    state_.statisticsComputed = false;
    ResetStatType();
    session_.project().SettingsChanged = true;
    CheckCrosstabButtons();
}

// Asks whether the table is large enough to wait for the user. If so it does more than answer: it
// empties the grid, shows the button and sets deferred_, which makes the sort and display handlers
// return without building. Call it only when a rebuild is due, since a finished table is wiped.
bool CrosstabWindow::BigCrosstab()
{
    const std::optional<QString> caption = DeferredTableCaption(crossKind(), session_.lastOutcome().included->count(),
        int(session_.lastOutcome().results.CaseWordCounts->count()));
    if (!caption) {
        deferred_ = false;
        RunCrosstab->setVisible(false);
        return false;
    }
    deferred_ = true;
    RunCrosstab->setText(*caption);
    // The button is at least 40 pixels wider than its caption, whose length varies.
    RunCrosstab->setMinimumWidth(RunCrosstab->fontMetrics().horizontalAdvance(*caption) + 40);
    RunCrosstab->setVisible(true);
    CrossGrid->beginUpdate();
    CrossGrid->setRowCount(5);
    CrossGrid->setColCount(5);
    for (int r = 0; r < 5; ++r)
        CrossGrid->gridModel()->setRowTexts(r, QStringList(5, QString()));
    CrossGrid->endUpdate();
    // The rules read the emptied grid: nothing to save, print or keep, no statistic for this choice.
    CheckCrosstabButtons();
    return true;
}

// deferred_ has to be cleared first, because SortTableListChange returns at once while it is set.
void CrosstabWindow::RunCrosstabClick()
{
    RunCrosstab->setVisible(false);
    deferred_ = false;
    SortTableListChange();
}

// ---- Enabling rules

void CrosstabWindow::CheckCrosstabButtons()
{
    // Gathers what the rules need from the lists and the grid, lets CrosstabButtonRules decide,
    // and spreads the answer over the controls. Several buttons also need their hook, so a command
    // that was not installed stays disabled whatever the table holds.
    CrosstabButtonInput in;
    in.kind = crossKind();
    in.statistic = statistic();
    in.what = CrossWhat->currentIndex() == 1 ? vx::CrossWhat::CaseOccurrence : vx::CrossWhat::TotalFrequency;
    in.gridRows = CrossGrid->rowCount();
    in.gridColumns = CrossGrid->colCount();
    // Cells are addressed column first: (1, 0) is the first value heading and (0, 1) the first
    // item. An emptied grid fails both tests.
    in.headingsFilled = !CrossGrid->cell(1, 0).isEmpty();
    in.itemsFilled = !CrossGrid->cell(0, 1).isEmpty();
    const CrosstabButtonState b = CrosstabButtonRules(in);
    StatType->setEnabled(b.statistic);
    StatLabel->setEnabled(b.statistic);
    ProbabilityLabel->setVisible(b.tails);
    OneTail->setVisible(b.tails);
    TwoTails->setVisible(b.tails);
    FreqPanel->setVisible(b.frequencyKind);
    ChartRow->setEnabled(b.chartRows && bool(commands_.chartRows));
    PCOChart->setEnabled(b.correspondence && bool(commands_.correspondence));
    HeatBtn->setEnabled(b.heatMap && bool(commands_.heatMap));
    BubbleBtn->setEnabled(b.bubblePlot && bool(commands_.bubblePlot));
    TopWordsBtn->setEnabled(b.deviationTable && bool(commands_.deviationTable));
    MappingBtn2->setEnabled(bool(commands_.mapping));
    CrossMenu->setEnabled(b.listMenu);
    isVertical->setEnabled(b.verticalLabels);
    SaveCrossBtn->setEnabled(b.saveAndPrint && bool(commands_.saveTable));
    PrintCrossBtn->setEnabled(b.saveAndPrint);
    Keep2->setEnabled(b.saveAndPrint);
    Keep2->setVisible(ReportStoreIsOpen(session_.data()));
    OpenDropPanelBtn->setEnabled(bool(commands_.dropPanel));
    RefreshCrossTabButtons();
}

void CrosstabWindow::RefreshCrossTabButtons()
{
    // isHidden tells whether the panel itself was hidden, even while the whole window is off
    // screen, where isVisible would be false in any case.
    const bool shown = !RightPanel->isHidden();
    RightPanel->setVisible(main_.DeveloperFeatures);
    // The pane opens the first time it is shown.
    if (main_.DeveloperFeatures && !shown && !paneOpened_) {
        paneOpened_ = true;
        panes_->setComparisonPaneOpen(true);
    }
    // Keeps the pressed look of the two toggle buttons in step with their checked state.
    for (QToolButton* b : { CGrid, isVertical })
        b->setDown(b->isChecked());
}

// ---- Commands

QList<int> CrosstabWindow::selectedRows() const
{
    // Leaves out the heading row and rows without an item, such as the blank row of an empty
    // table. The numbers come back in ascending order, whatever the order of clicking.
    QList<int> rows;
    for (int r : CrossGrid->selectedRows())
        if (r >= 1 && !CrossGrid->cell(0, r).isEmpty())
            rows.append(r);
    std::sort(rows.begin(), rows.end());
    return rows;
}

QStringList CrosstabWindow::selectedItems() const
{
    // The texts follow the order of selectedRows and are trimmed, so they can be compared with the
    // trimmed cell texts used elsewhere.
    QStringList items;
    for (int r : selectedRows())
        items.append(CrossGrid->cell(0, r).trimmed());
    return items;
}

void CrosstabWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // geometry() is given in the coordinates of the grid's parent, so the click is mapped there
    // before the test.
    if (CrossGrid->geometry().contains(CrossGrid->parentWidget()->mapFrom(this, event->pos())))
        gridMenu->popup(event->globalPos());
}

void CrosstabWindow::keyPressEvent(QKeyEvent* event)
{
    // Delete needs Ctrl here; on its own it goes on to the base class like any other key.
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        gridCommands_->DeleteSelectedItems();
        return;
    }
    DockableWindow::keyPressEvent(event);
}

void CrosstabWindow::isVerticalClick()
{
    // The headings are turned before the layout, which has to measure them as they will be drawn.
    gridView_.turnHeadings(state_.table.columnCount());
    gridView_.layoutColumns(state_.table.columnCount());
    RefreshCrossTabButtons();
}

void CrosstabWindow::CGridClick()
{
    gridView_.applyLook();
    RefreshCrossTabButtons();
}

// ---- Docking

void CrosstabWindow::Attach(QWidget* host)
{
    // A null host or a window already docked is ignored, so the call may be repeated.
    if (!host || isAttached())
        return;
    ApplyGridStyle(CrossGrid, !session_.optionStore().boolValue(QStringLiteral("MirrorFlatGrid")), session_.theme());
    DockableWindow::Attach(host);
    if (MainWindowPort* form = form_)
        ignoreErrors([form] { form->setPageEnabled(MainPage::PageCrosstab, true); });
    ApplyFormStyle(this, session_.theme());
    // Gives the drop panel back the width that Detach remembered, 0 or less meaning that there is
    // none to restore.
    if (dropWidth_ > 0 && commands_.dropPanel)
        DropPanel2->resize(dropWidth_, DropPanel2->height());
}

void CrosstabWindow::Detach()
{
    if (!isAttached())
        return;
    ApplyFormStyle(this, session_.theme());
    ApplyGridStyle(CrossGrid, !session_.optionStore().boolValue(QStringLiteral("MirrorFlatGrid")), session_.theme());
    MainWindowPort* form = form_;
    // The main window leaves the crosstab page before the content is taken out of it.
    if (form && form->currentPage() == MainPage::PageCrosstab)
        form->showPage(MainPage::PageFrequency);
    // The width and the host are read while the window is still docked; the host is what Attach()
    // without an argument goes back to.
    dropWidth_ = DropPanel2->width();
    lastHost_ = host();
    DockableWindow::Detach();
    if (form) {
        const QRect g = form->widget()->geometry();
        // The free window sits 30 pixels inside the main window's frame, but not below 400 by 300:
        // a main window of 1000 by 700 at (100, 50) gives 940 by 640 at (130, 80).
        setGeometry(g.x() + 30, g.y() + 30, std::max(400, g.width() - 60), std::max(300, g.height() - 60));
        ignoreErrors([form] { form->setPageEnabled(MainPage::PageCrosstab, false); });
    }
}

void CrosstabWindow::Attach()
{
    Attach(lastHost_);
}

// ---- Port

void CrosstabWindow::mainWindowActivated()
{
    // The kept choices come first; ResetIndepLists then refills the crossing list and the
    // statistics that go with it.
    choiceSettings_.apply();
    ResetIndepLists();
    CheckCrosstabButtons();
}

// Marks the table as stale without building it: with ready false, chart commands are refused and
// the next crosstabPageShown rebuilds.
void CrosstabWindow::resetCrosstabComputed()
{
    state_.statisticsComputed = false;
    state_.ready = false;
    state_.results.clear();
}

// Brings the page up to date when it is opened. BigCrosstab is asked only when the table is stale,
// because asking can empty the grid. The shared panels are fetched last, once the table is there
// to be charted.
void CrosstabWindow::crosstabPageShown()
{
    if (CrossWith->count() == 0)
        ResetIndepLists();
    state_.crossWithIndex = std::max(0, CrossWith->currentIndex());
    RefreshCrossTabButtons();
    // The table is built again only when a run made it stale.
    if (!state_.ready && !BigCrosstab()) {
        ResetStatType();
        SortTableListChange();
    }
    CheckCrosstabButtons();
    // The one drop panel moves into this window while its page is shown.
    if (commands_.dropPanel && DropPanel2->width() > 25)
        commands_.dropPanel(DropPanel2, false);
    // So does the chart panel, into the comparison pane.
    panes_->DisplayCharts();
}

// The counts have changed, so the statistics are dropped. A large table is left waiting behind its
// button instead of being rebuilt at once.
void CrosstabWindow::recountFinished()
{
    state_.statisticsComputed = false;
    if (!BigCrosstab())
        SortTableListChange();
}

void CrosstabWindow::setRecountVisible(bool visible)
{
    Recount2->setVisible(visible);
}

void CrosstabWindow::enableRecountEverywhere()
{
    enableRecount();
    if (form_)
        form_->enableRecount();
}

void CrosstabWindow::enableRecount()
{
    Recount2->setEnabled(true);
}

void CrosstabWindow::findInTable()
{
    gridCommands_->FindClick();
}

// Computes a statistic for any independent variable without touching the window's table, results
// or lists, for use outside the crosstab. The count by cases or by frequency still follows the
// window's choices. It returns false, leaving rows as it was, for an unknown variable or a
// statistic outside 1 to R.
bool CrosstabWindow::statisticRows(int statisticItem, const QString& variable, QList<QPair<QString, QString>>& rows)
{
    const int position = int(session_.project().IndependentVariables.indexOf(variable));
    if (position < 0 || statisticItem < 1 || statisticItem > int(StatisticKind::R))
        return false;
    const auto s = StatisticKind(statisticItem);
    const CrosstabRun run = ReadCrosstabRun(session_);
    CrosstabChoice choice;
    choice.kind = CrossKind::Variable;
    choice.what = CrossWhat->currentIndex() == 1 ? vx::CrossWhat::CaseOccurrence : vx::CrossWhat::TotalFrequency;
    const VariableDateKind date = DateKindOf(session_.data(), variable);
    const DatePeriodState& periods = session_.project().DatePeriods;
    const TableDateFormat& dates = session_.data().dateSettings().TableDates;
    // Dates are grouped by the project's current period; unlike a build of the window's table,
    // this asks no question.
    choice.first = { position, date.isDate,
        [&periods, &dates](const QString& v) { return DateToPeriodKey(v, periods.PeriodKind, dates); } };
    choice.dateValue
        = [&periods, &dates](const QString& key) { return PeriodKeyOrder(key, periods.PeriodKind, dates); };
    CrosstabTable table;
    table.buildColumns(run, choice);
    EngineCrosstabSource source(run);
    std::optional<CaseLevelStatistics> caseLevel;
    ItemCaseHits hits;
    if (isCaseLevel(s)) {
        // Case-level statistics work from the hits alone, so the local table is counted only in
        // the other branch.
        hits = ReadItemCaseHits(run, source);
        caseLevel.emplace(run, ReadCrossedValues(session_.data(), run, variable), choice.what, RelFreq->isChecked());
    } else {
        table.count(run, source);
    }
    const StatFormat format { false, QLatin1Char('.') };
    rows.clear();
    for (int i = 0; i < int(run.items.size()); ++i) {
        RowStatistic r;
        // As in computeStatistics, a total that rounds to 0 leaves the statistic undefined.
        if (caseLevel)
            r = std::nearbyint(RowTotal(run, i, choice.what)) != 0 ? caseLevel->compute(s, hits[size_t(i)]) : r;
        else
            r = TableStatistic(s, table, run, i);
        // An undefined statistic gives an empty text, so a caller can tell it from a computed 0.
        // The decimal sign is a point whatever the locale.
        rows.append(
            { run.items[size_t(i)].text, r.defined() ? FormatStatValue(9, 3, r.value, format).trimmed() : QString() });
    }
    return true;
}

// Registers the function that makes the window on demand and fills in its hooks. The lambdas hold
// the plain window pointer, so they may be called only while the window exists. A hook left unset
// keeps its button disabled through CheckCrosstabButtons.
void registerCrosstabWindows()
{
    registerWindow(WindowKey::Crosstab, [](MainWindowPort& main, Session& session) -> QObject* {
        MainWindowPort* form = &main;
        auto* w = new CrosstabWindow(session, form->state(), form->analysisRunner(), form->runObserver(), form);
        form->installCommand(
            FeatureCommand::Crosswords, [w](QWidget* parent) { ShowWordByWordCrosstab(w->session(), parent); });
        w->commands().saveTable = [w](StringGrid& grid, const QString& title) {
            SaveTableToDisk(
                w->session().settings(), w->session().project(), w->session().progress(), true, title, false, grid);
        };
        // Replaces the hook set in the constructor and differs from it in the last argument, false
        // instead of true.
        w->commands().keywordInContext = [](const QString& item) {
            if (KwicPort* kwic = kwicPort())
                kwic->showContexts(0, item, false);
        };
        // The hook answers true only when at least one word was added.
        w->commands().addWords = [w](const QString& item) { return AddWordsToCategorization(w, item) > 0; };
        // Without a drop panel in the main window the hook stays unset, and rows cannot be dragged
        // to the dictionary.
        if (form->frequencyDrop())
            w->panes().installDropPanel(*form->frequencyDrop());
        // The selected items, in the retrieval window's current unit.
        w->commands().keywordRetrieval = [](const QString& codes) {
            if (RetrievalPort* retrieval = retrievalPort())
                retrieval->RetrieveCodes(codes, -1, QString(), 1, QString(), 1);
        };
        w->commands().deviationTable = [w] { ShowDeviationTable(*w); };
        w->commands().bubblePlot = [w] { ShowBubblePlot(*w); };
        w->commands().chartRows = [w](StringGrid&, const QList<int>& rows) { ShowCrosstabRowsChart(*w, rows); };
        w->commands().correspondence = [w] { ShowCorrespondencePlot(*w); };
        w->commands().heatMap = [w] { ShowHeatMap(*w); };
        ConnectCrosstabPane(*w, [] { return programWindowAs<ChartPanel>(WindowKey::ChartPanel); });
        // The map of the table's items, the selected rows ticked and the crossed variable among the
        // additional ones.
        w->commands().mapping = [w, form] {
            // Starts below the heading row and skips empty cells, so a table without items hands
            // over an empty list.
            QStringList items;
            for (int r = 1; r < w->CrossGrid->rowCount(); ++r)
                if (const QString item = w->CrossGrid->cell(0, r).trimmed(); !item.isEmpty())
                    items << item;
            form->mapItemsFor(w, 2, items, w->selectedItems(), { w->CrossWith->currentText() });
        };
        // The window starts hidden; it is shown by docking it or by opening it.
        w->hide();
        return w;
    });
}

} // namespace vx
