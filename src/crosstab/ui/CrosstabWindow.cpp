// The crosstab window: its controls, the build of the table in the grid, the statistics and displayed
// values, sorting, docking, the enabling rules and the commands of its tool bar and menu.
#include "crosstab/ui/CrosstabWindow.h"

#include "crosstab/ui/BubblePlotWindow.h"
#include "crosstab/ui/ChartPanel.h"
#include "crosstab/ui/CrosstabAnalyses.h"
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
#include "common/userio/Messages.h"
#include "common/userio/Progress.h"
#include "common/userio/SlotGuard.h"
#include "common/ui/StringGrid.h"
#include "numeric/stats/StatFormat.h"
#include "crosstab/ui/CrosstabLink.h"
#include "crosstab/ui/VariableDialogs.h"
#include "data/periods/DatePeriods.h"
#include "data/ui/periods/DateTransformDialog.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/ReportStores.h"
#include "engine/ui/model/DropPanel.h"
#include "engine/ui/model/ListSheets.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/EngineSession.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/ui/DictionaryAdding.h"
#include "mainwindow/ui/FrequencyDrop.h"
#include "mainwindow/ui/KwicPort.h"
#include "mainwindow/MainPages.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/ProgramBlock.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/RetrievalPort.h"
#include "mainwindow/Services.h"
#include "mainwindow/choosevars/ChooseVariables.h"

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
        ~Flag() { f = old; }
    };

    MainWindow* mainForm()
    {
        return globalWindowAs<MainWindow>(QStringLiteral("Form1"));
    }
} // namespace

CrosstabWindow::CrosstabWindow(Session& session, MainState& main, AnalysisRunner& runner, QWidget* parent)
    : DockableWindow(QStringLiteral("CrosstabDlg"), QStringLiteral("Crosstabulation"), parent)
    , session_(session)
    , main_(main)
    , runner_(runner)
    , gridCommands_(std::make_unique<CrosstabGridCommands>(*this))
    , gridView_(*this, session)
    , panes_(std::make_unique<CrosstabPanes>(*this))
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
    ResetStatType();
    RefreshCrossTabButtons();
}

CrosstabWindow::~CrosstabWindow() = default;

int CrosstabWindow::exec(QDialog& dialog)
{
    return execDialog ? execDialog(dialog) : dialog.exec();
}

void CrosstabWindow::connectControls()
{
    // A change of variables runs the analysis again, which reads the project.
    connect(CrossWith, &QComboBox::activated, this,
        [this] { RunGuarded(QStringLiteral("The analysis"), [this] { CrossWithChange(); }); });
    connect(CrossWhat, &QComboBox::activated, this, [this] {
        storeSettings();
        CrossWhatChange();
    });
    connect(DisplayStat, &QComboBox::activated, this, [this] {
        storeSettings();
        DisplayStatChange();
    });
    setDropDownHandlers([this] { DisplayStatDropDown(QApplication::keyboardModifiers() & Qt::ControlModifier); },
        [this] { SortTableListDropDown(); });
    connect(SortTableList, &QComboBox::activated, this, [this] {
        storeSettings();
        SortTableListChange();
    });
    connect(StatType, &QComboBox::activated, this, [this] { StatTypeChange(true); });
    connect(OneTail, &QRadioButton::clicked, this, [this] {
        storeSettings();
        OneTailClick();
    });
    connect(TwoTails, &QRadioButton::clicked, this, [this] {
        storeSettings();
        OneTailClick();
    });
    connect(AbsFreq, &QRadioButton::clicked, this, [this] {
        storeSettings();
        FrequencyKindClick();
    });
    connect(RelFreq, &QRadioButton::clicked, this, [this] {
        storeSettings();
        FrequencyKindClick();
    });
    connect(Recount2, &QPushButton::clicked, this, [] {
        if (MainWindow* form = mainForm())
            form->RecountClick();
    });
    connect(RunCrosstab, &QPushButton::clicked, this, [this] { RunCrosstabClick(); });
    connect(ChartRow, &QToolButton::clicked, this, [this] { gridCommands_->ChartRowClick(); });
    const auto whenReady = [this](const std::function<void()>& command) {
        return [this, command] {
            if (ready_ && !busy_ && command)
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
        [this] { PopupMenu2->popup(CrossMenu->mapToGlobal(QPoint(0, CrossMenu->height()))); });
    connect(CGrid, &QToolButton::clicked, this, [this] {
        storeSettings();
        CGridClick();
    });
    connect(isVertical, &QToolButton::clicked, this, [this] { isVerticalClick(); });
    connect(SaveCrossBtn, &QToolButton::clicked, this, [this] { gridCommands_->SaveCrossClick(); });
    connect(PrintCrossBtn, &QToolButton::clicked, this, [this] { gridCommands_->PrintCrossClick(); });
    connect(Keep2, &QToolButton::clicked, this, [this] { gridCommands_->Keep2Click(); });
    connect(OpenDropPanelBtn, &QToolButton::clicked, this, [this] {
        if (commands_.dropPanel)
            commands_.dropPanel(DropPanel2, true);
    });
    connect(ValueList, &QComboBox::activated, this, [this] { panes_->ValueListChange(); });
    connect(CrossGrid, &StringGrid::sortChanged, this, [this](int col, bool) {
        gridSortColumn_ = col;
        QPalette p = SortTableList->palette();
        p.setColor(QPalette::ButtonText, Qt::gray);
        p.setColor(QPalette::Text, Qt::gray);
        SortTableList->setPalette(p);
        CrossGrid->selectGridRow(1);
    });
    connect(
        CrossGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { panes_->DisplayCharts(); });
    connect(OpenRightPanelBtn, &QToolButton::clicked, this, [this] { panes_->setComparisonPaneOpen(true); });
    connect(CloseRightPanelBtn, &QToolButton::clicked, this, [this] { panes_->setComparisonPaneOpen(false); });
    connect(paneSplitter, &QSplitter::splitterMoved, this, [this] {
        if (dropHostResized)
            dropHostResized(DropPanel2->width());
        panes_->rightPanelResized();
    });
}

// ---- State helpers

CrossKind CrosstabWindow::crossKind() const
{
    return ClassifyCrossWith(QStringList([this] {
        QStringList out;
        for (int i = 0; i < CrossWith->count(); ++i)
            out.append(CrossWith->itemText(i));
        return out;
    }()),
        crossWithIndex_, session_.project().IndependentVariables)
        .kind;
}

bool CrosstabWindow::statisticAllowed() const
{
    const CrossKind k = crossKind();
    return k == CrossKind::Variable || k == CrossKind::DocumentVariables || k == CrossKind::Combination;
}

StatisticKind CrosstabWindow::statistic() const
{
    const int s = StatType->currentIndex();
    return s <= 0 ? StatisticKind::None : StatisticKind(s);
}

DisplayKind CrosstabWindow::display() const
{
    return DisplayKindOf(DisplayStat->currentIndex(), DisplayStat->currentText());
}

QString CrosstabWindow::crossedVariable() const
{
    if (crossKind() == CrossKind::Combination)
        return combinedA_;
    return CrossWith->itemText(crossWithIndex_);
}

int CrosstabWindow::setComboItems(QComboBox* box, const QStringList& items, int keep)
{
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
    const int index = keep >= 0 && keep < items.size() ? keep : 0;
    box->setCurrentIndex(items.isEmpty() ? -1 : index);
    return index;
}

// ---- Building the table

bool CrosstabWindow::prepareDates(const CrossWithEntry& entry)
{
    dateCrossed_ = secondIsDate_ = dateTimeCrossed_ = false;
    if (entry.kind == CrossKind::Variable && entry.variable >= 0) {
        const VariableDateKind k
            = DateKindOf(session_.data(), session_.project().IndependentVariables.value(entry.variable));
        dateCrossed_ = k.isDate;
        dateTimeCrossed_ = k.isDateTime;
    } else if (entry.kind == CrossKind::Combination) {
        const VariableDateKind a = DateKindOf(session_.data(), combinedA_), b = DateKindOf(session_.data(), combinedB_);
        dateCrossed_ = a.isDate;
        secondIsDate_ = b.isDate;
        dateTimeCrossed_ = a.isDateTime && b.isDateTime;
    }
    DatePeriodState& periods = session_.project().DatePeriods;
    if ((dateCrossed_ || secondIsDate_) && periods.PeriodKind == -1) {
        periods.PeriodIsDateTime = dateTimeCrossed_;
        const QString names = entry.kind == CrossKind::Combination ? combinedA_ + QStringLiteral(" & ") + combinedB_
                                                                   : CrossWith->itemText(crossWithIndex_);
        DateTransformDialog dialog(names, periods, session_.theme(), this);
        exec(dialog);
        if (periods.PeriodKind == -1)
            periods.PeriodKind = dialog.chosenKind();
    }
    return dateCrossed_ || secondIsDate_;
}

CrosstabChoice CrosstabWindow::currentChoice(const CrossWithEntry& entry) const
{
    CrosstabChoice c;
    c.kind = entry.kind;
    c.what = CrossWhat::TotalFrequency;
    if (CrossWhat->currentIndex() == 1)
        c.what = vx::CrossWhat::CaseOccurrence;
    const DatePeriodState& periods = session_.project().DatePeriods;
    const auto keyOf = [&periods](const QString& value) { return DateToPeriodKey(value, periods.PeriodKind); };
    if (entry.kind == CrossKind::Variable) {
        c.first = { entry.variable, dateCrossed_, keyOf };
    } else if (entry.kind == CrossKind::Combination) {
        c.first = { int(session_.project().IndependentVariables.indexOf(combinedA_)), dateCrossed_, keyOf };
        c.second = { int(session_.project().IndependentVariables.indexOf(combinedB_)), secondIsDate_, keyOf };
    }
    c.dateValue = [&periods](const QString& key) { return PeriodKeyOrder(key, periods.PeriodKind); };
    return c;
}

void CrosstabWindow::setToolBarEnabled(bool on)
{
    CrosstabBar->setEnabled(on);
}

void CrosstabWindow::BuildCrosstabTable()
{
    WaitForLeftoverMove(0, session_.lastOutcome().report);
    QStringList entries;
    for (int i = 0; i < CrossWith->count(); ++i)
        entries.append(CrossWith->itemText(i));
    if (CrossWith->currentText() == CrossSeparatorLine() && CrossWith->currentIndex() > 0)
        CrossWith->setCurrentIndex(CrossWith->currentIndex() - 1);
    crossWithIndex_ = std::max(0, CrossWith->currentIndex());
    const CrossWithEntry entry = ClassifyCrossWith(entries, crossWithIndex_, session_.project().IndependentVariables);
    RunCrosstab->setVisible(false);
    deferred_ = false;

    if (!busy_) {
        prepareDates(entry);
        Flag busy(busy_);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        setToolBarEnabled(false);
        HideRecountButtons();
        session_.progress().StopRequested = false;
        try {
            run_ = ReadCrosstabRun(session_);
            table_.buildColumns(run_, currentChoice(entry));
            CrossGrid->beginUpdate();
            const int rows = std::max(2, int(run_.items.size()) + 1);
            CrossGrid->setRowCount(rows);
            CrossGrid->setColCount(table_.columnCount() + 2);
            for (int r = 0; r < rows; ++r)
                CrossGrid->gridModel()->setRowTexts(r, QStringList());
            for (size_t i = 0; i < run_.items.size(); ++i)
                CrossGrid->setCell(0, int(i) + 1, run_.items[i].text);
            for (int c = 0; c < table_.columnCount(); ++c) {
                const QString key = table_.columns()[size_t(c)].key;
                QString heading = key;
                if (entry.kind == CrossKind::Variable) {
                    heading = ColumnLabel(session_.data().variables(), key,
                        session_.project().IndependentVariables.value(entry.variable), dateCrossed_,
                        session_.project().DatePeriods.PeriodKind);
                } else if (entry.kind == CrossKind::Combination) {
                    const QStringList f = key.split(QLatin1Char('\t'));
                    const int kind = session_.project().DatePeriods.PeriodKind;
                    heading = ColumnLabel(session_.data().variables(), f.value(0), combinedA_, dateCrossed_, kind)
                        + QStringLiteral(" & ")
                        + ColumnLabel(session_.data().variables(), f.value(1), combinedB_, secondIsDate_, kind);
                } else if (entry.kind == CrossKind::DocumentVariables) {
                    heading = session_.project().TextVariables.value(c);
                }
                gridView_.setHeading(c + 1, heading);
            }
            CrossGrid->endUpdate();
            if (!run_.items.empty()) {
                EngineCrosstabSource source(run_);
                QElapsedTimer shown;
                shown.start();
                table_.count(run_, source, [&](int done, int total) {
                    if (entry.kind == CrossKind::DocumentVariables)
                        ShowProgress(QStringLiteral("Reading"), false, total > 0 ? done * 100.0 / total : 100);
                    return true;
                });
                const CrosstabReadReport& report = table_.readReport();
                if (report.unreadableRecords > 0)
                    ShowErrorMessage(QStringLiteral("%1 records could not be read and were left out of the table.\n%2")
                                         .arg(report.unreadableRecords)
                                         .arg(report.firstFailure));
            }
            busy_ = false;
            ComputeCrosstabStatistics();
            busy_ = true;
        } catch (...) {
            ShowProgress(QString(), false, 0);
            setToolBarEnabled(true);
            ShowRecountButtons(session_.progress());
            QApplication::restoreOverrideCursor();
            throw;
        }
        ShowProgress(QString(), false, 0);
        setToolBarEnabled(true);
        ready_ = true;
        ShowRecountButtons(session_.progress());
        QApplication::restoreOverrideCursor();
    }

    gridView_.layoutColumns(table_.columnCount());
    ignoreErrors([this] { CrossGrid->setFocus(); });
    isVerticalClick();
    if (statistic() == StatisticKind::TargetSpecificity && CrossGrid->colCount() > 0)
        CrossGrid->setColWidth(CrossGrid->colCount() - 1, 0);
    CheckCrosstabButtons();
    panes_->fillValueList();
    CrossGrid->clearSelection();
    CrossGrid->selectGridRow(1);
    emit tableShown();
}

void CrosstabWindow::ComputeCrosstabStatistics()
{
    if (busy_ && !run_.items.empty() && table_.rowCount() == 0)
        return;
    Flag busy(busy_);
    StatisticKind s = statistic();
    const bool oneTail = OneTail->isChecked();
    const int k = table_.columnCount();
    setToolBarEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const bool statShown = s != StatisticKind::None && statisticAllowed();
        CrossGrid->setColCount(statShown ? k + 3 : k + 1);
        gridView_.writeCounts(table_);
        if (s == StatisticKind::TargetSpecificity) {
            const bool valid = targetColumn_ >= 0 && targetColumn_ < k
                && gridView_.columnHeading(targetColumn_ + 1) == targetHeading_;
            if (!valid) {
                TargetValueDialog dialog(this);
                QStringList headings;
                for (int c = 1; c <= k; ++c)
                    headings.append(gridView_.columnHeading(c));
                dialog.setHeadings(headings, targetColumn_);
                dialog.setVariable(CrossWith->currentText());
                if (exec(dialog) == QDialog::Accepted && dialog.chosenColumn() >= 0) {
                    targetColumn_ = dialog.chosenColumn();
                    targetHeading_ = headings.value(targetColumn_);
                } else {
                    targetColumn_ = -1;
                    targetHeading_.clear();
                    StatType->setCurrentIndex(0);
                    s = StatisticKind::None;
                    CrossGrid->setColCount(k + 1);
                }
            }
        }
        if (crossWithIndex_ > 1 && s != StatisticKind::None && statShown) {
            CrossGrid->setCell(k + 1, 0, StatisticHeading(s, targetHeading_));
            CrossGrid->setCell(k + 2, 0, ProbabilityHeading(s, oneTail));
            if (!(statisticsComputed_ && resultsKind_ == s))
                computeStatistics(s, oneTail);
            gridView_.showStatistics(s, oneTail, table_, run_, results_);
        }
        gridView_.showDisplayedValues(display(), table_, run_);
        gridView_.layoutColumns(table_.columnCount());
    } catch (...) {
        setToolBarEnabled(true);
        QApplication::restoreOverrideCursor();
        ShowProgress(QString(), false, 0);
        throw;
    }
    ShowProgress(QString(), false, 0);
    setToolBarEnabled(true);
    QApplication::restoreOverrideCursor();
    ready_ = true;
}

void CrosstabWindow::computeStatistics(StatisticKind s, bool)
{
    ++statisticPasses_;
    results_.clear();
    resultsKind_ = s;
    statisticsComputed_ = false;
    FastStringList& included = *session_.lastOutcome().included;
    const int rows = table_.rowCount();
    const vx::CrossWhat what = table_.what();
    bool stopped = false;
    ProgressThrottle shown(500);
    std::optional<CaseLevelStatistics> caseLevel;
    ItemCaseHits hits;
    if (isCaseLevel(s)) {
        EngineCrosstabSource source(run_);
        CrosstabReadReport report;
        hits = ReadItemCaseHits(run_, source, &report);
        caseLevel.emplace(
            run_, ReadCrossedValues(session_.data(), run_, crossedVariable()), what, RelFreq->isChecked());
        session_.progress().StopRequested = false;
    }
    for (int i = 0; i < rows; ++i) {
        RowStatistic r;
        if (caseLevel) {
            if (session_.progress().StopRequested) {
                stopped = true;
                break;
            }
            if (std::nearbyint(RowTotal(run_, i, what)) != 0)
                r = caseLevel->compute(s, hits[size_t(i)]);
        } else if (s == StatisticKind::TargetSpecificity) {
            r = TargetSpecificity(table_, run_, i, targetColumn_);
        } else {
            r = TableStatistic(s, table_, run_, i);
        }
        const QString& text = run_.items[size_t(i)].text;
        results_.insert(text, r);
        int index = i;
        if (index >= included.count() || included.at(index) != text)
            index = included.IndexOf(text);
        if (index >= 0)
            StoreRowStatistic(included, index, r, s == StatisticKind::TargetSpecificity);
        if (shown.due())
            ShowProgress(QStringLiteral("Computing"), caseLevel.has_value(), (i + 1) * 100.0 / std::max(1, rows));
    }
    if (stopped) {
        // Rows not reached keep no value of another statistic: they read as undefined.
        for (int i = 0; i < rows; ++i) {
            const QString& text = run_.items[size_t(i)].text;
            if (results_.contains(text))
                continue;
            const int index = included.IndexOf(text);
            if (index >= 0)
                StoreRowStatistic(included, index, RowStatistic {}, false);
        }
        return;
    }
    statisticsComputed_ = true;
}

// ---- Choice handlers

void CrosstabWindow::CrossWithChange()
{
    targetColumn_ = -1;
    session_.project().DatePeriods.PeriodKind = -1;
    QStringList entries;
    for (int i = 0; i < CrossWith->count(); ++i)
        entries.append(CrossWith->itemText(i));
    const int position = CrossWith->currentIndex();
    const CrossWithEntry entry = ClassifyCrossWith(entries, position, session_.project().IndependentVariables);
    if (entry.role == CrossWithEntry::Role::Separator) {
        CrossWith->setCurrentIndex(std::max(0, position - 1));
        return;
    }
    bool variablesChanged = false;
    if (entry.role == CrossWithEntry::Role::SelectVariables) {
        if (ChooseIndependentVariables(
                session_, this, [this](QDialog& d) { return exec(d); }, &variablesChanged)) {
            ResetIndepLists();
        } else {
            CrossWith->setCurrentIndex(DefaultCrossWithPosition(entries));
        }
    } else if (entry.role == CrossWithEntry::Role::CombineVariables) {
        CombineVariablesDialog dialog(this);
        QStringList candidates;
        ChooseVariables chooser = ProjectVariableChoice(session_);
        for (const VariableChoice& v : chooser.relatedItems)
            candidates.append(v.name);
        if (candidates.isEmpty())
            candidates = session_.project().IndependentVariables;
        dialog.setVariables(candidates, combinedA_, combinedB_);
        if (exec(dialog) == QDialog::Accepted && !dialog.first().isEmpty() && !dialog.second().isEmpty()) {
            combinedA_ = dialog.first();
            combinedB_ = dialog.second();
            if (!session_.project().IndependentVariables.contains(combinedA_)
                || !session_.project().IndependentVariables.contains(combinedB_)) {
                for (VariableChoice& v : chooser.relatedItems)
                    if (v.name == combinedA_ || v.name == combinedB_)
                        v.checked = true;
                for (const QString& name : { combinedA_, combinedB_ })
                    if (!session_.project().IndependentVariables.contains(name))
                        session_.project().IndependentVariables.append(name);
                if (!chooser.relatedItems.isEmpty())
                    chooser.SetVariables();
                ResetIndepLists();
                variablesChanged = true;
                CrossWith->setCurrentIndex(CrossWith->findText(QLatin1String(kCombineVariablesEntry)));
            }
        } else {
            CrossWith->setCurrentIndex(DefaultCrossWithPosition(entries));
        }
    }
    if (variablesChanged)
        AnalysisTrigger::run(runner_, session_.project(), main_, true);
    crossWithIndex_ = std::max(0, CrossWith->currentIndex());
    if (crossWithIndex_ < 2 && display() != DisplayKind::Count && int(display()) > int(DisplayKind::TotalPercent))
        DisplayStat->setCurrentIndex(0);
    if (crossWithIndex_ < 2)
        while (DisplayStat->count() > 4)
            DisplayStat->removeItem(DisplayStat->count() - 1);
    ResetStatType();
    QApplication::processEvents();
    statisticsComputed_ = false;
    // The rows follow "Sort by:" from the first table on.
    if (!BigCrosstab())
        SortTableListChange();
    RefreshCrossTabButtons();
}

void CrosstabWindow::CrossWhatChange()
{
    if (CrossWhat->currentIndex() == 0) {
        if (int(display()) > int(DisplayKind::TotalPercent))
            DisplayStat->setCurrentIndex(0);
        while (DisplayStat->count() > 4)
            DisplayStat->removeItem(DisplayStat->count() - 1);
    }
    statisticsComputed_ = false;
    SortTableListChange();
    RefreshCrossTabButtons();
    ignoreErrors([this] { CrossGrid->setFocus(); });
}

void CrosstabWindow::DisplayStatChange()
{
    SortTableList->setPalette(QPalette());
    if (deferred_)
        return;
    BuildCrosstabTable();
}

void CrosstabWindow::DisplayStatDropDown(bool ctrlDown)
{
    const QString current = DisplayStat->currentText();
    const bool cases
        = !session_.project().IndependentVariables.isEmpty() && crossWithIndex_ >= 2 && CrossWhat->currentIndex() == 1;
    bool residuals = ctrlDown || DisplayStat->findText(QStringLiteral("Adjusted Residual")) >= 0;
    if (!ctrlDown && !cases)
        residuals = false;
    const QStringList items = DisplayEntries(cases, residuals);
    int index = int(items.indexOf(current));
    if (index < 0 || (!cases && index > 4 && !residuals))
        index = 0;
    setComboItems(DisplayStat, items, index);
}

void CrosstabWindow::StatTypeChange(bool fromStatType)
{
    targetColumn_ = -1;
    session_.project().DatePeriods.PeriodKind = -1;
    if (gridSortColumn_ >= 0)
        SortTableListChange();
    HideRecountButtons();
    setToolBarEnabled(false);
    session_.progress().StopRequested = false;
    statisticsComputed_ = false;
    RefreshCrossTabButtons();
    if (!deferred_) {
        if (fromStatType)
            ComputeCrosstabStatistics();
        else
            BuildCrosstabTable();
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
            setComboItems(SortTableList, SortEntries(true), index);
    } else {
        if (index > int(SortOrder::DictionaryOrder))
            index = int(SortOrder::Keyword);
        setComboItems(SortTableList, SortEntries(false), index);
    }
}

void CrosstabWindow::SortTableListChange()
{
    if (deferred_)
        return;
    setToolBarEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    gridSortColumn_ = -1;
    SortIncludedList(*session_.lastOutcome().included, SortOrder(std::max(0, SortTableList->currentIndex())),
        &session_.results().DictionaryCategoryIndex);
    QApplication::restoreOverrideCursor();
    try {
        BuildCrosstabTable();
    } catch (...) {
        setToolBarEnabled(true);
        throw;
    }
    setToolBarEnabled(true);
}

void CrosstabWindow::OneTailClick()
{
    if (statisticsComputed_)
        ComputeCrosstabStatistics();
    emit tableShown();
}

void CrosstabWindow::FrequencyKindClick()
{
    if (statisticsComputed_)
        StatTypeChange(true);
}

void CrosstabWindow::ResetStatType()
{
    const CrossKind kind = crossKind();
    const bool all = kind != CrossKind::DocumentVariables && kind != CrossKind::Combination;
    const bool target = session_.project().IndependentVariables.contains(CrossWith->currentText());
    setComboItems(StatType, StatisticEntries(all, target), StatType->currentIndex());
}

void CrosstabWindow::ResetIndepLists()
{
    const QStringList entries
        = CrossWithEntries(session_.project().IndependentVariables, int(session_.project().TextVariables.size()));
    {
        const QSignalBlocker block(CrossWith);
        CrossWith->clear();
        CrossWith->addItems(entries);
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].contains(QLatin1Char('<')))
                CrossWith->setItemData(i, kNavy, Qt::ForegroundRole);
        CrossWith->setCurrentIndex(DefaultCrossWithPosition(entries));
    }
    crossWithIndex_ = CrossWith->currentIndex();
    statisticsComputed_ = false;
    ResetStatType();
    session_.project().SettingsChanged = true;
    CheckCrosstabButtons();
}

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

void CrosstabWindow::RunCrosstabClick()
{
    RunCrosstab->setVisible(false);
    deferred_ = false;
    SortTableListChange();
}

// ---- Enabling rules

void CrosstabWindow::CheckCrosstabButtons()
{
    CrosstabButtonInput in;
    in.kind = crossKind();
    in.statistic = statistic();
    in.what = CrossWhat->currentIndex() == 1 ? vx::CrossWhat::CaseOccurrence : vx::CrossWhat::TotalFrequency;
    in.gridRows = CrossGrid->rowCount();
    in.gridColumns = CrossGrid->colCount();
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
    Keep2->setVisible(projectAccess().reportStoreOpen());
    OpenDropPanelBtn->setEnabled(bool(commands_.dropPanel));
    RefreshCrossTabButtons();
}

void CrosstabWindow::RefreshCrossTabButtons()
{
    const bool shown = !RightPanel->isHidden();
    RightPanel->setVisible(main_.DeveloperFeatures);
    // The pane opens the first time it is shown.
    if (main_.DeveloperFeatures && !shown && !paneOpened_) {
        paneOpened_ = true;
        panes_->setComparisonPaneOpen(true);
    }
    for (QToolButton* b : { CGrid, isVertical })
        b->setDown(b->isChecked());
}

// ---- Commands

QList<int> CrosstabWindow::selectedRows() const
{
    QList<int> rows;
    for (int r : CrossGrid->selectedRows())
        if (r >= 1 && !CrossGrid->cell(0, r).isEmpty())
            rows.append(r);
    std::sort(rows.begin(), rows.end());
    return rows;
}

QStringList CrosstabWindow::selectedItems() const
{
    QStringList items;
    for (int r : selectedRows())
        items.append(CrossGrid->cell(0, r).trimmed());
    return items;
}

void CrosstabWindow::contextMenuEvent(QContextMenuEvent* event)
{
    if (CrossGrid->geometry().contains(CrossGrid->parentWidget()->mapFrom(this, event->pos())))
        PopupMenu2->popup(event->globalPos());
}

void CrosstabWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        gridCommands_->DeleteSelectedItems();
        return;
    }
    DockableWindow::keyPressEvent(event);
}

void CrosstabWindow::isVerticalClick()
{
    gridView_.turnHeadings(table_.columnCount());
    gridView_.layoutColumns(table_.columnCount());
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
    if (!host || isAttached())
        return;
    ApplyGridStyle(CrossGrid, !session_.optionStore().boolValue(QStringLiteral("MirrorFlatGrid")), session_.theme());
    DockableWindow::Attach(host);
    if (MainWindow* form = mainForm())
        ignoreErrors([form] { form->MainNotebook()->setTabEnabled(int(MainPage::PageCrosstab), true); });
    ApplyFormStyle(this, session_.theme());
    if (dropWidth_ > 0 && commands_.dropPanel)
        DropPanel2->resize(dropWidth_, DropPanel2->height());
}

void CrosstabWindow::Detach()
{
    if (!isAttached())
        return;
    ApplyFormStyle(this, session_.theme());
    ApplyGridStyle(CrossGrid, !session_.optionStore().boolValue(QStringLiteral("MirrorFlatGrid")), session_.theme());
    MainWindow* form = mainForm();
    if (form && form->currentPage() == MainPage::PageCrosstab)
        form->showPage(MainPage::PageFrequency);
    dropWidth_ = DropPanel2->width();
    lastHost_ = host();
    DockableWindow::Detach();
    if (form) {
        const QRect g = form->geometry();
        setGeometry(g.x() + 30, g.y() + 30, std::max(400, g.width() - 60), std::max(300, g.height() - 60));
        ignoreErrors([form] { form->MainNotebook()->setTabEnabled(int(MainPage::PageCrosstab), false); });
    }
}

void CrosstabWindow::Attach()
{
    Attach(lastHost_);
}

// ---- Settings

void CrosstabWindow::storeSettings()
{
    OptionStore& o = session_.optionStore();
    o.setValue(QStringLiteral("CrossWhat"), CrossWhat->currentIndex());
    o.setValue(QStringLiteral("DisplayStat"), DisplayStat->currentIndex());
    o.setValue(QStringLiteral("SortTableList"), SortTableList->currentIndex());
    o.setValue(QStringLiteral("CrossProbability"), TwoTails->isChecked() ? 2 : 1);
    o.setValue(QStringLiteral("CrossRelativeFreq"), RelFreq->isChecked() ? 1 : 0);
    o.setValue(QStringLiteral("CGrid"), CGrid->isChecked());
    o.setValue(QStringLiteral("DropPanel2"), DropPanel2->width() > 25 ? DropPanel2->width() : dropWidth_);
}

void CrosstabWindow::applyStoredSettings()
{
    const OptionStore& o = session_.optionStore();
    const auto position = [&](const char* name, QComboBox* box) {
        if (!o.contains(QLatin1String(name)))
            return;
        int i = o.intValue(QLatin1String(name));
        if (i == -1)
            i = 0;
        if (box == DisplayStat && i >= DisplayStat->count())
            DisplayStatDropDown(i > 5);
        if (box == SortTableList && i >= SortTableList->count())
            setComboItems(SortTableList, SortEntries(true), i);
        if (i >= 0 && i < box->count())
            box->setCurrentIndex(i);
    };
    position("CrossWhat", CrossWhat);
    position("DisplayStat", DisplayStat);
    position("SortTableList", SortTableList);
    const bool one = o.intValue(QStringLiteral("CrossProbability")) == 1;
    OneTail->setChecked(one);
    TwoTails->setChecked(!one);
    const bool relative = o.intValue(QStringLiteral("CrossRelativeFreq")) == 1;
    RelFreq->setChecked(relative);
    AbsFreq->setChecked(!relative);
    CGrid->setChecked(o.boolValue(QStringLiteral("CGrid")));
    dropWidth_ = o.intValue(QStringLiteral("DropPanel2"));
    gridView_.applyLook();
}

// ---- Port

void CrosstabWindow::mainWindowActivated()
{
    applyStoredSettings();
    ResetIndepLists();
    CheckCrosstabButtons();
}

void CrosstabWindow::resetCrosstabComputed()
{
    statisticsComputed_ = false;
    ready_ = false;
    results_.clear();
}

void CrosstabWindow::crosstabPageShown()
{
    if (CrossWith->count() == 0)
        ResetIndepLists();
    crossWithIndex_ = std::max(0, CrossWith->currentIndex());
    RefreshCrossTabButtons();
    // The table is built again only when a run made it stale.
    if (!ready_ && !BigCrosstab()) {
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

void CrosstabWindow::recountFinished()
{
    statisticsComputed_ = false;
    if (!BigCrosstab())
        SortTableListChange();
}

void CrosstabWindow::setRecountVisible(bool visible)
{
    Recount2->setVisible(visible);
}

void CrosstabWindow::enableRecount()
{
    Recount2->setEnabled(true);
}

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
    choice.first
        = { position, date.isDate, [&periods](const QString& v) { return DateToPeriodKey(v, periods.PeriodKind); } };
    choice.dateValue = [&periods](const QString& key) { return PeriodKeyOrder(key, periods.PeriodKind); };
    CrosstabTable table;
    table.buildColumns(run, choice);
    EngineCrosstabSource source(run);
    std::optional<CaseLevelStatistics> caseLevel;
    ItemCaseHits hits;
    if (isCaseLevel(s)) {
        hits = ReadItemCaseHits(run, source);
        caseLevel.emplace(run, ReadCrossedValues(session_.data(), run, variable), choice.what, RelFreq->isChecked());
    } else {
        table.count(run, source);
    }
    const StatFormat format { false, QLatin1Char('.') };
    rows.clear();
    for (int i = 0; i < int(run.items.size()); ++i) {
        RowStatistic r;
        if (caseLevel)
            r = std::nearbyint(RowTotal(run, i, choice.what)) != 0 ? caseLevel->compute(s, hits[size_t(i)]) : r;
        else
            r = TableStatistic(s, table, run, i);
        rows.append(
            { run.items[size_t(i)].text, r.defined() ? FormatStatValue(9, 3, r.value, format).trimmed() : QString() });
    }
    return true;
}

void registerCrosstabWindows()
{
    registerGlobalWindow(QStringLiteral("TCrosstabDlg"), [](QWidget* mainWindow, Session& session) -> QObject* {
        auto* form = qobject_cast<MainWindow*>(mainWindow);
        if (!form)
            return nullptr; // the window docks into the main window and works on its state
        auto* w = new CrosstabWindow(session, form->state(), form->analysisRunner(), mainWindow);
        form->crosswordsCommand = [w](QWidget* parent) { ShowWordByWordCrosstab(w->session(), parent); };
        w->commands().saveTable = [w](StringGrid& grid, const QString& title) {
            SaveTableToDisk(w->session().settings(), w->session().project(), true, title, false, grid);
        };
        w->commands().keywordInContext = [](const QString& item) {
            if (KwicPort* kwic = kwicPort())
                kwic->showContexts(0, item, false);
        };
        w->commands().addWords = [w](const QString& item) { return AddWordsToCategorization(w, item) > 0; };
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
        ConnectCrosstabPane(*w, [] { return globalWindowAs<ChartPanel>(QStringLiteral("ChartPanel")); });
        // The map of the table's items, the selected rows ticked and the crossed variable among the
        // additional ones.
        w->commands().mapping = [w, mainWindow] {
            auto* form = qobject_cast<MainWindow*>(mainWindow);
            if (!form)
                return;
            QStringList items;
            for (int r = 1; r < w->CrossGrid->rowCount(); ++r)
                if (const QString item = w->CrossGrid->cell(0, r).trimmed(); !item.isEmpty())
                    items << item;
            form->mapItemsFor(w, 2, items, w->selectedItems(), { w->CrossWith->currentText() });
        };
        w->hide();
        return w;
    });
}

} // namespace vx
