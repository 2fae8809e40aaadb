// The search of the "Find" dialog.
#include "common/ui/FindInLists.h"

#include "common/ui/FindDialog.h"
#include "common/userio/Messages.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace vx
{

namespace
{

    // Searches a table, a tree or a list for the text of the Find dialog. showFindDialog turns the
    // dialog's state into a FindRequest at each click and hands it to the caller's callback. The
    // three Find functions share one scheme: they work out the current position, let
    // FindNextPosition walk the items with FindTextMatches as its test, and then select the hit.
    // That selection is the only memory between two searches, so the next one goes on from there.
    QString comparable(QString text, bool caseSensitive)
    {
        text.replace(u'_', u' ');
        return caseSensitive ? text : text.toUpper();
    }

    void notFound()
    {
        ShowProgramMessage(QCoreApplication::translate("vx::FindInLists", "Not found!"));
    }

} // namespace

FindRequest findRequest(const FindDialog& dialog)
{
    FindRequest r;
    QString text = dialog.FindText->text();
    while (text.startsWith(u' '))
        text.remove(0, 1);
    while (text.endsWith(u' '))
        text.chop(1);
    r.text = text;
    r.startOfItem = dialog.isStartOfString->isChecked();
    r.wholeWord = dialog.isWholeWord->isChecked();
    // The box may still be checked while the main option is off, so both are needed here.
    r.caseSensitive = dialog.isCaseSensitive->isChecked() && dialog.mainCaseSensitive;
    return r;
}

bool FindTextMatches(const QString& candidate, const FindRequest& request)
{
    const QString wanted = comparable(request.text, request.caseSensitive);
    // An empty text would be found at position 0 of every candidate, so it is refused before the
    // loop.
    if (wanted.isEmpty())
        return false;
    const QString text = comparable(candidate, request.caseSensitive);
    // A hit that fails the whole word test does not end the search. With "cat" in "concat cat",
    // the hit at 3 follows the letter "n" and is skipped; the hit at 7 has a blank before it and
    // the end after it, so it matches. Only letters block a hit: "cat2" still matches "cat" as a
    // whole word.
    for (qsizetype at = text.indexOf(wanted); at >= 0; at = text.indexOf(wanted, at + 1)) {
        if (request.startOfItem && at != 0)
            return false;
        if (request.wholeWord) {
            const qsizetype after = at + wanted.size();
            if ((at > 0 && text.at(at - 1).isLetter()) || (after < text.size() && text.at(after).isLetter())) {
                if (request.startOfItem)
                    return false;
                continue;
            }
        }
        return true;
    }
    return false;
}

int FindNextPosition(int current, int count, const std::function<bool(int)>& matches)
{
    if (count <= 0)
        return -1;
    // With 5 items and current 3 the order is 4, 0, 1, 2, 3, so the current item is tried last and
    // is found again if it is the only match. With current 4, start is 5 and the remainder brings
    // it back to 0.
    const int start = current < 0 ? 0 : current + 1;
    for (int n = 0; n < count; ++n) {
        const int i = (start + n) % count;
        if (current < 0 && start + n >= count)
            break;
        if (matches(i))
            return i;
    }
    return -1;
}

bool FindInTableView(QTableView& view, const FindRequest& request, bool everyColumn)
{
    QAbstractItemModel* model = view.model();
    if (!model)
        return false;
    const int columns = everyColumn ? model->columnCount() : 1;
    // The search goes on after the row the user is on; a current row that is not selected (a grid just
    // filled, or focused without a click) is not where the user is, and the search starts at the top.
    const QModelIndex at = view.currentIndex();
    const int current
        = at.isValid() && view.selectionModel() && view.selectionModel()->isRowSelected(at.row(), at.parent())
        ? at.row()
        : -1;
    const int row = FindNextPosition(current, model->rowCount(), [&](int r) {
        for (int c = 0; c < columns; ++c)
            if (FindTextMatches(model->index(r, c).data().toString(), request))
                return true;
        return false;
    });
    if (row < 0) {
        notFound();
        return false;
    }
    const QModelIndex index = model->index(row, 0);
    // The whole row is selected because the next search goes on after the current row only if
    // isRowSelected holds for it.
    view.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view.scrollTo(index);
    return true;
}

bool FindInTree(QTreeWidget& tree, const FindRequest& request)
{
    QList<QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        items << *it;
    const int current
        = tree.currentItem() && tree.currentItem()->isSelected() ? int(items.indexOf(tree.currentItem())) : -1;
    const int i = FindNextPosition(
        current, int(items.size()), [&](int n) { return FindTextMatches(items[n]->text(0), request); });
    if (i < 0) {
        notFound();
        return false;
    }
    const QAbstractItemView::SelectionMode mode = tree.selectionMode();
    // In single selection mode, making an item current also selects it and drops the others. The
    // caller's mode is put back before the item is selected explicitly.
    tree.setSelectionMode(QAbstractItemView::SingleSelection);
    tree.clearSelection();
    tree.setCurrentItem(items[i]);
    tree.scrollToItem(items[i]);
    tree.setSelectionMode(mode);
    items[i]->setSelected(true);
    return true;
}

bool FindInList(QListWidget& list, const FindRequest& request)
{
    // Unlike the table and the tree, the list goes on after its current row whether or not that
    // row is selected.
    const int i = FindNextPosition(
        list.currentRow(), list.count(), [&](int n) { return FindTextMatches(list.item(n)->text(), request); });
    if (i < 0) {
        notFound();
        return false;
    }
    list.clearSelection();
    list.setCurrentRow(i);
    list.item(i)->setSelected(true);
    return true;
}

void showFindDialog(
    QWidget* parent, int tag, bool mainCaseSensitive, const std::function<void(const FindRequest&)>& search)
{
    FindDialog dialog(parent);
    dialog.Tag = tag;
    dialog.mainCaseSensitive = mainCaseSensitive;
    // The request is built anew at each click, so changed text or options count at once. It does
    // not carry the tag, so the callback has to know its target by other means.
    QObject::connect(&dialog, &FindDialog::findRequested, &dialog, [&] { search(findRequest(dialog)); });
    dialog.exec();
}

} // namespace vx
