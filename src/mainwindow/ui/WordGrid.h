// The Frequencies grid `WordGrid`: a view over WordGridModel with the grid's colours, its header
// sort and special sorts, row selection by click and the throttled selection handler; and the
// routines that read the selected words of a grid.
#pragma once

#include "engine/options/WordListChoice.h"
#include "mainwindow/WordGridModel.h"

#include <QElapsedTimer>
#include <QPalette>
#include <QTableView>

#include <functional>

class QMenu;
class QTreeWidget;

namespace vx
{

class StringGrid;
struct MainState;

// Everything the colour rules of the grid look at for one cell.
struct WordCellInput {
    int gridRow = 1; // from 1 for data rows
    int col = 0;
    bool selected = false;
    bool current = false; // the current cell (current row and column)
    bool guidelines = false; // the "Guidelines" button is down
    bool flat = false;
    bool copying = false; // the grid is being copied to the clipboard: plain colours
    WordListChoice currentList = WordListChoice::Included;
    bool isCategory = false; // the text is a category name
};

// The banded-row colour of the "Guidelines" view and the selection colour over it.
QColor bandedRowColor();
QColor guidelineSelectionColor();
// WordGridGetCellColor.
WordGridModel::Look wordCellLook(const WordCellInput& in, const QPalette& palette);

// Step 2 of the selection handler: a change with the same top and bottom rows as the last handled
// one, less than 100 ms after it, is dropped.
class SelectionChangeFilter
{
public:
    static constexpr qint64 kWindowMs = 100;
    // True when the change is to be handled; remembers its rows.
    bool accept(int top, int bottom, qint64 nowMs);
    // The handler's end: the time it is remembered by.
    void finished(qint64 nowMs) { lastTime_ = nowMs; }

private:
    int top_ = -2;
    int bottom_ = -2;
    qint64 lastTime_ = -1000000;
};

class WordGrid : public QTableView
{
    Q_OBJECT
public:
    // The grid reads and sets the main window's list lock and reads its first activation.
    explicit WordGrid(MainState& state, QWidget* parent = nullptr);

    WordGridModel* wordModel() const { return model_; }
    QString cell(int col, int row) const { return model_->cell(col, row); }
    // Grid rows, the header row included.
    int gridRowCount() const { return model_->dataRowCount() + 1; }
    // Current grid row (from 1), 0 when none.
    int currentGridRow() const;
    void setCurrentGridRow(int row);
    QList<int> selectedGridRows() const;
    bool isGridRowSelected(int row) const;
    void clearRowSelection();
    void selectGridRow(int row);

    // The list shown (0 all, 1 included, 2 leftover) and the category index for colours and orders.
    void setCurrentList(WordListChoice list) { currentList_ = list; }
    WordListChoice currentList() const { return currentList_; }
    void setCategoryIndex(const FastStringList* index) { categoryIndex_ = index; }
    void setGuidelines(bool on);
    bool guidelines() const { return guidelines_; }
    void setCopying(bool on) { copying_ = on; }
    void setFlat(bool on) { flat_ = on; }

    FirstColumnSort firstColumnSort() const { return mode_; }
    // The column of the last header sort, -1 when none.
    int sortColumn() const { return sortCol_; }
    // The grid's own header sort (WordGridCanSort, then WordGridClickSort).
    void sortOnHeader(int col, bool ascending);
    // The "Special sort" menu: "Dictionary order" and "Word ending".
    void sortDictionaryOrder();
    void sortWordEnding();
    bool sorting() const { return sorting_; }

    // WordGridClickCell: a click in column 0 of a data row.
    void clickCell(int row, int col, bool ctrlDown);
    int lastClickedRow() const { return lastClicked_; }
    void setLastClickedRow(int row) { lastClicked_ = row; }

    // Set while the main window prepares the Frequencies page: selection changes are ignored.
    bool pagePreparation = false;
    // The grid's context menu, made by whoever lays the grid out; windows that add commands to it find it
    // here (nullptr when the grid has none).
    QMenu* contextMenu = nullptr;
    // The work a handled selection change does (definition window, comparison charts, suggestions);
    // gets the column-0 texts of the selected rows. Errors it raises are swallowed.
    std::function<void(const QStringList&)> selectionHandler;
    // Ctrl+Delete on a data row of the included list.
    std::function<void(int gridRow)> deleteHandler;
    // Shows the window caption a header sort writes before and after it sorts ("Sorting grid").
    std::function<void(const QString&)> captionHandler;
    // Runs the selection handler for the grid's current selection (WordGridSelectionChanged).
    void selectionChangedNow(int top, int bottom);
    int handledSelections() const { return handled_; }
    SelectionChangeFilter& selectionFilter() { return filter_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    void sortColumn0(FirstColumnSort mode);

    MainState& state_;
    WordGridModel* model_;
    const FastStringList* categoryIndex_ = nullptr;
    WordListChoice currentList_ = WordListChoice::Included;
    bool guidelines_ = false;
    bool copying_ = false;
    bool flat_ = false;
    FirstColumnSort mode_ = FirstColumnSort::None;
    bool sorting_ = false;
    int sortCol_ = -1;
    bool sortAscending_ = true;
    int lastClicked_ = -1;
    int handled_ = 0;
    SelectionChangeFilter filter_;
    QElapsedTimer clock_;
};

// The trimmed column-0 texts of the grid's selected rows plus the grid row `row` (-1 for none), in
// row order, then the checked items of the tree (when given and visible) from its second item on whose
// text holds "(": the text before "(", trimmed; joined by the separator. For the phrase grid every
// blank becomes "_".
QString GetSelectedWords(QTableView* grid, QTreeWidget* tree, const QString& separator, int row);
// The selected rows' column-0 texts, or the current data row's when none is selected.
QString GetSelectedGridWords(QTableView* grid, const QString& separator);
// Sizes the header row so that the column captions can be drawn upright, or back to a data row's height.
void SetVerticalHeaders(bool vertical, StringGrid* grid);
// Removes leading TABs while at least two characters remain.
QString StripLeadingTabs(const QString& text);

} // namespace vx
