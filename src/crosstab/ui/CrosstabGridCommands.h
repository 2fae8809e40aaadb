// The commands of the crosstab grid's menu and of the tool bar's output buttons: the lists the selected
// items go to, the other windows opened on them, copying, finding, the count of decimals, printing,
// saving and keeping the table in the report. They act on the window they are given.
#pragma once

#include <QList>
#include <QString>

class QAction;
class QActionGroup;

namespace vx
{

class CrosstabWindow;
class StringGrid;

// Removes the given rows (grid rows from the first unfixed one) and keeps the others in their order;
// one empty row stays when every row went.
void RemoveGridRows(StringGrid* grid, QList<int> rows);

class CrosstabGridCommands
{
public:
    explicit CrosstabGridCommands(CrosstabWindow& window);

    // Makes the grid's menu (the window's PopupMenu2) with its actions.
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
    void Keep2Click();
    // The print title: "<display> of <what> by <with> (sorted by <order>)".
    QString printTitle() const;

private:
    // Enables the menu's entries for the selection and ticks the current count of decimals.
    void refreshPopup();

    CrosstabWindow& w_;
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
