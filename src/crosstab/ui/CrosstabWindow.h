// The crosstab window ("Crosstabulation"): the user chooses what to tabulate against what, what the
// cells display and which statistic each row gets, reads and sorts the table, and hands it to the
// other windows. Docked into the main window's Crosstab page, or a free window. The table and its
// statistics are computed by the plain classes of crosstab/table; this form shows them.
#pragma once

#include "crosstab/CrosstabCommands.h"
#include "crosstab/table/CrosstabChoices.h"
#include "crosstab/table/CrosstabStatistics.h"
#include "crosstab/ui/CrosstabControls.h"
#include "crosstab/ui/CrosstabGridView.h"
#include "mainwindow/ui/CrosstabPort.h"
#include "mainwindow/ui/DockableWindow.h"

#include <QHash>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QComboBox;
class QDialog;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class QToolButton;

namespace vx
{

class CrosstabGridCommands;
class CrosstabPanes;
class FrequencyDrop;
class AnalysisRunner;
struct MainState;
class Session;
class StringGrid;

// The controls are inherited: the settings, the other windows and the tests know them by their names.
class CrosstabWindow : public DockableWindow, public CrosstabPort, public CrosstabControls
{
    Q_OBJECT
public:
    // The window reads the project and the last run through the session it is given; the main window's
    // state says whether the comparison pane shows (its developer features), and its runs go through the
    // runner with that state.
    CrosstabWindow(Session& session, MainState& main, AnalysisRunner& runner, QWidget* parent = nullptr);
    ~CrosstabWindow() override;

    // ---- Published operations
    void Attach(QWidget* host) override;
    // Docks the window again where it was before it was detached (the windows that show it modally).
    void Attach();
    void Detach() override;
    bool docked() const { return isAttached(); }
    void BuildCrosstabTable();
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
    QString crossedVariableName() const { return crossedVariable(); }
    // Keeps the window's choices in the program settings (read back at the next start).
    void storeSettings();
    void applyStoredSettings();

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
    bool statisticRows(int statistic, const QString& variable, QList<QPair<QString, QString>>& rows) override;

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
    const CrosstabTable& table() const { return table_; }
    const CrosstabRun& runData() const { return run_; }
    bool statisticsComputed() const { return statisticsComputed_; }
    bool crosstabReady() const { return ready_; }
    bool crosstabBusy() const { return busy_; }
    int crossWithIndex() const { return crossWithIndex_; }
    CrossKind crossKind() const;
    // A statistic can be shown: a variable, the document variables or a combination is crossed.
    bool statisticAllowed() const;
    StatisticKind statistic() const;
    DisplayKind display() const;
    // How many times statistics were computed (not redisplayed) since the window was made.
    int statisticPasses() const { return statisticPasses_; }
    QString combinedVariableA() const { return combinedA_; }
    QString combinedVariableB() const { return combinedB_; }
    int targetColumn() const { return targetColumn_; }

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
    QString crossedVariable() const;
    bool prepareDates(const CrossWithEntry& entry);
    CrosstabChoice currentChoice(const CrossWithEntry& entry) const;
    void computeStatistics(StatisticKind s, bool oneTail);
    int setComboItems(QComboBox* box, const QStringList& items, int keep);

    Session& session_;
    MainState& main_;
    AnalysisRunner& runner_;
    CrosstabCommands commands_;
    CrosstabRun run_;
    CrosstabTable table_;
    QHash<QString, RowStatistic> results_;
    StatisticKind resultsKind_ = StatisticKind::None;
    int crossWithIndex_ = 2;
    bool statisticsComputed_ = false;
    bool busy_ = false;
    bool ready_ = false;
    bool deferred_ = false;
    bool dateCrossed_ = false;
    bool secondIsDate_ = false;
    bool dateTimeCrossed_ = false;
    int targetColumn_ = -1;
    QString targetHeading_;
    QString combinedA_, combinedB_;
    bool paneOpened_ = false;
    int statisticPasses_ = 0;
    int gridSortColumn_ = -1;
    int dropWidth_ = 250;
    QPointer<QWidget> lastHost_;
    bool updating_ = false;
    std::unique_ptr<CrosstabGridCommands> gridCommands_;
    CrosstabGridView gridView_;
    std::unique_ptr<CrosstabPanes> panes_;
    // The parts split off act on the window's state as the window would.
    friend class CrosstabGridCommands;
    friend class CrosstabPanes;
};

// Installs the crosstab window in the registry of global windows ("TCrosstabDlg"), so that the
// program block creates it and the main window docks it.
void registerCrosstabWindows();

} // namespace vx
