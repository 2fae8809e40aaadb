// The commands of the crosstab grid's menu and of the tool bar's output buttons: the lists the selected
// items go to, the other windows opened on them, copying, finding, the count of decimals, printing,
// saving and keeping the table in the report. They act on the window's controls and state they are given.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QActionGroup;
class QDialog;
class QWidget;

namespace vx
{

struct CrosstabCommands;
struct CrosstabControls;
struct CrosstabState;
class RunWindow;
class Session;
class StringGrid;

// What the commands act on: the window's controls (made after the commands) and hooks, the table's
// state, the project through the session, and what they ask the window to do again.
struct CrosstabGridLinks {
    CrosstabControls& controls;
    // The parent of the menu and the dialogs.
    QWidget& window;
    Session& session;
    // The main window's pages: the word grid follows items removed from the results.
    RunWindow& runs;
    CrosstabCommands& commands;
    CrosstabState& state;
    std::function<int(QDialog&)> exec;
    std::function<QList<int>()> selectedRows;
    std::function<QStringList()> selectedItems;
    // The heading of the column the user sorted the grid by (a null string when none).
    std::function<QString()> sortedColumnHeading;
    std::function<void()> buildTable;
    std::function<void()> sortTable;
    std::function<void()> refreshButtons;
    std::function<void()> enableRecount;
    std::function<void()> enableRecountEverywhere;
    // Sends words to the main window's exclusion list.
    std::function<void(const QStringList& words)> addToExclusionList;
};

// Removes the given rows (grid rows from the first unfixed one) and keeps the others in their order;
// one empty row stays when every row went.
void RemoveGridRows(StringGrid* grid, QList<int> rows);

class CrosstabGridCommands
{
public:
    explicit CrosstabGridCommands(CrosstabGridLinks links);

    // Makes the grid's menu (the window's gridMenu) with its actions.
    void buildMenu();

    void ToExclusionListClick();
    void RemoveTemporarilyClick();
    void DeleteSelectedItems();
    void KeywordInContextClick();
    void KeywordRetrievalClick();
    void ChartRowClick();
    void CopyTableAsText();
    void CopyTableAsHtml();
    void CopyTableAsBitmap();
    void CopySelectedRows();
    void FindClick();
    void SetDecimals(int decimals);
    void PrintCrossClick();
    void SaveCrossClick();
    void appendToReport();
    // The print title: "<display> of <what> by <with> (sorted by <order>)".
    QString printTitle() const;

private:
    // Enables the menu's entries for the selection and ticks the current count of decimals.
    void refreshPopup();

    CrosstabGridLinks links_;
    QAction* toExclusion_ = nullptr;
    QAction* toCategorization_ = nullptr;
    QAction* kwicAction_ = nullptr;
    QAction* retrievalAction_ = nullptr;
    QAction* chartAction_ = nullptr;
    QAction* removeAction_ = nullptr;
    QAction* selectedRowsAction_ = nullptr;
    QActionGroup* decimals_ = nullptr;
};

} // namespace vx
