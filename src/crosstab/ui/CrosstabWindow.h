// The crosstab window ("Crosstabulation"): the user chooses what to tabulate against what, what the
// cells display and which statistic each row gets, reads and sorts the table, and hands it to the
// other windows. Docked into the main window's Crosstab page, or a free window. The table and its
// statistics are computed by the plain classes of crosstab/table; this form shows them.
#pragma once

#include "common/ui/DockableWindow.h"
#include "crosstab/CrosstabCommands.h"
#include "crosstab/table/CrosstabChoices.h"
#include "crosstab/table/CrosstabState.h"
#include "crosstab/table/CrosstabStatistics.h"
#include "crosstab/ui/CrosstabChoiceSettings.h"
#include "crosstab/ui/CrosstabControls.h"
#include "crosstab/ui/CrosstabGridView.h"
#include "mainwindow/ui/CrosstabPort.h"

#include <QPointer>

#include <functional>
#include <memory>

class QDialog;

namespace vx
{

class CrosstabGridCommands;
class CrosstabPanes;
class FrequencyDrop;
class MainWindowPort;
class AnalysisRunner;
struct MainState;
class RunWindow;
class Session;
class StringGrid;

// The controls are inherited: the settings, the other windows and the tests know them by their names.
class CrosstabWindow : public DockableWindow, public CrosstabPort, public CrosstabControls
{
    Q_OBJECT
public:
    // The window reads the project and the last run through the session it is given; the main window's
    // state says whether the comparison pane shows (its developer features), and its runs go through the
    // runner with that state. Made for the main window, it docks into its crosstab page and enables its
    // recount. Removing items from the results refreshes the word grid through `runs`.
    CrosstabWindow(
        Session& session, MainState& main, AnalysisRunner& runner, RunWindow& runs, MainWindowPort* form = nullptr);
    ~CrosstabWindow() override;

    // ---- Published operations
    void Attach(QWidget* host) override;
    // Docks the window again where it was before it was detached (the windows that show it modally).
    void Attach();
    void Detach() override;
    bool docked() const { return isAttached(); }
    void BuildCrosstabTable();
    // The main window it was made for (nullptr when alone, in a test).
    MainWindowPort* mainWindowPort() const { return form_; }
    // Adds the statistic columns and turns the counts into the displayed values.
    void ComputeCrosstabStatistics();
    void CrossWithChange();
    void CrossWhatChange();
    void DisplayStatChange();
    // Ctrl held adds the two residuals to "Display:".
    void DisplayStatDropDown(bool ctrlDown = false);
    // fromStatType: the change came from the list itself (only the statistics are recomputed).
    void StatTypeChange(bool fromStatType = true);
    void SortTableListDropDown();
    void SortTableListChange();
    void ResetStatType();
    void ResetIndepLists();
    void CheckCrosstabButtons();
    void RefreshCrossTabButtons();
    // Defers a table too big to build at once; true when it did.
    bool BigCrosstab();
    void RunCrosstabClick();
    void OneTailClick();
    void FrequencyKindClick();
    // The variable (or first of two combined) the columns cross the items with.
    QString crossedVariableName() const;
    // The key of the current "With:" entry: a variable's name, or the English key of another entry.
    QString crossWithKey() const;
    // The retrieval filter of the cases of a column of the table shown, by its heading: "variable TAB
    // value", or one such pair for each variable of a combination.
    QString columnFilter(const QString& heading) const;
    // Keeps the window's choices in the program settings (read back at the next start).
    CrosstabChoiceSettings& choiceSettings() { return choiceSettings_; }

    // The commands of the grid's menu and the tool bar's output buttons.
    CrosstabGridCommands& gridCommands() { return *gridCommands_; }
    void isVerticalClick();
    void CGridClick();

    // ---- The port of the main window and the run
    void mainWindowActivated() override;
    void resetIndependentLists() override { ResetIndepLists(); }
    void checkCrosstabButtons() override { CheckCrosstabButtons(); }
    void resetCrosstabComputed() override;
    void crosstabPageShown() override;
    void recountFinished() override;
    void setRecountVisible(bool visible) override;
    void enableRecount() override;
    void findInTable() override;
    // Enables "Recompute statistics" here and the main window's recount.
    void enableRecountEverywhere();
    bool statisticRows(int statisticItem, const QString& variable, QList<QPair<QString, QString>>& rows) override;

    // ---- State
    Session& session() const { return session_; }
    CrosstabCommands& commands() { return commands_; }
    // The drop panel beside the grid and the comparison pane.
    CrosstabPanes& panes() { return *panes_; }
    // Called with the drop panel's width when the user moves the splitter beside it.
    std::function<void(int width)> dropHostResized;
    // The selected item rows (grid rows from 1, in order) and their item texts.
    QList<int> selectedRows() const;
    QStringList selectedItems() const;
    CrossKind crossKind() const;
    // A statistic can be shown: a variable, the document variables or a combination is crossed.
    bool statisticAllowed() const;
    StatisticKind statistic() const;
    DisplayKind display() const;
    // The table shown, its statistics and the choices the analyses of the table read.
    const CrosstabState& state() const { return state_; }

    // Every modal dialog of the window is shown through this (tests answer it without a modal loop).
    std::function<int(QDialog&)> execDialog;

signals:
    // The table was built (or its statistics redisplayed).
    void tableShown();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int exec(QDialog& dialog);
    void connectControls();
    void setToolBarEnabled(bool on);
    bool prepareDates(const CrossWithEntry& entry);
    CrosstabChoice currentChoice(const CrossWithEntry& entry) const;
    // The statistic of every row, kept in state_.results and in the included list.
    void computeStatistics(StatisticKind s);

    Session& session_;
    MainState& main_;
    MainWindowPort* form_;
    AnalysisRunner& runner_;
    CrosstabCommands commands_;
    CrosstabState state_;
    bool deferred_ = false;
    bool dateCrossed_ = false;
    bool secondIsDate_ = false;
    bool dateTimeCrossed_ = false;
    bool paneOpened_ = false;
    int gridSortColumn_ = -1;
    int dropWidth_ = 250;
    QPointer<QWidget> lastHost_;
    bool updating_ = false;
    std::unique_ptr<CrosstabGridCommands> gridCommands_;
    CrosstabGridView gridView_;
    std::unique_ptr<CrosstabPanes> panes_;
    CrosstabChoiceSettings choiceSettings_;
};

// Installs the crosstab window in the registry of global windows ("TCrosstabDlg"), so that the
// program block creates it and the main window docks it.
void registerCrosstabWindows();

} // namespace vx
