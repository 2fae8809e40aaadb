// "List of Overlaps": every item that the dictionary compilation found in more than one category,
// one row per occurrence, with the rows of one item in a band. The user selects rows (by hand, or
// "Select duplicates" for repeated item-and-category rows) and "Delete" removes those entries from
// the categorization tree.
#pragma once

#include "engine/model/DictionaryEditing.h"

#include <QDialog>

class QPushButton;

namespace vx
{

class CategorizationModel;
class StringGrid;

class OverlapListDialog : public QDialog
{
    Q_OBJECT
public:
    OverlapListDialog(CategorizationModel& model, const QList<OverlapRow>& rows, QWidget* parent = nullptr);

    void SelectDuplicates();
    // Deletes the entries of the selected rows (last row first); a row whose entry is not found stays.
    // Returns the number of entries deleted.
    int DeleteBtnClick();
    void refreshBands();
    QList<OverlapRow> rows() const { return rows_; }

    StringGrid* Grid1;
    QPushButton* DeleteBtn;

signals:
    // An entry was deleted (the tree must be shown again).
    void treeChanged();

private:
    void fillGrid();
    CategorizationModel& model_;
    QList<OverlapRow> rows_;
};

} // namespace vx
