// The categorization dictionary tree widget.
#include "engine/ui/model/CategoryTreeWidget.h"

#include "engine/model/CategorizationModel.h"
#include "engine/model/CategoryEditing.h"
#include "engine/options/TextProcessingOptions.h"

#include <QApplication>
#include <QDropEvent>
#include <QStyle>

namespace vx
{

namespace
{

    // Shows the categorization model as a tree and writes check marks, expansion and drops back to
    // it. refresh() rebuilds the items from the model's flat node list and fills items_ in the
    // same order, so an index finds its item and this role on an item finds its entry. filling_ is
    // set while the code itself changes items, which keeps the change and expansion handlers from
    // treating that as user input. For a drop, startDrag() notes the source entry and dropEvent()
    // has the model move it before the view is rebuilt.
    constexpr int kIndexRole = Qt::UserRole + 1;

} // namespace

CategoryTreeWidget::CategoryTreeWidget(QWidget* parent)
    : TreeControl(parent)
{
    setRootIsDecorated(false); // neither expand buttons nor tree lines
    setItemsExpandable(true);
    setExpandsOnDoubleClick(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDragEnabled(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        if (filling_ || !model_)
            return;
        const int i = item->data(0, kIndexRole).toInt();
        const bool on = item->checkState(0) == Qt::Checked;
        // itemChanged reports other item data too, such as the icon set on expansion, so an
        // unchanged check state ends here.
        if (i < 0 || i >= model_->tree.count() || model_->tree.nodes[i].checked == on)
            return;
        model_->setChecked(i, on);
        // The items are updated in place: rebuilding them here would delete the item whose
        // change is being reported.
        filling_ = true;
        // A subtree is a contiguous run after its head: for entry 3 with a subtree end of 6, items
        // 4 and 5 get the same mark.
        for (int j = i + 1; j < model_->subtreeEnd(i) && j < items_.size(); ++j)
            items_[j]->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
        filling_ = false;
        model_->markChanged();
        emit modelEdited();
    });
    auto expansion = [this](QTreeWidgetItem* item, bool expanded) {
        if (filling_ || !model_)
            return;
        const int i = item->data(0, kIndexRole).toInt();
        if (i < 0 || i >= model_->tree.count())
            return;
        model_->tree.nodes[i].expanded = expanded;
        // Chosen after the node's flag is updated, since the picture is worked out from the model.
        item->setIcon(0, picture(EntryPicture(*model_, i)));
        // Collapsed categories count as one category when the level is "As shown".
        if (model_->options().AsShown == 1) {
            model_->markChanged();
            emit modelEdited();
        }
    };
    connect(this, &QTreeWidget::itemExpanded, this, [expansion](QTreeWidgetItem* item) { expansion(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this, [expansion](QTreeWidgetItem* item) { expansion(item, false); });
}

// The model is kept as a plain pointer and not deleted here. Null empties the tree and turns the
// handlers off.
void CategoryTreeWidget::setModel(CategorizationModel* model)
{
    model_ = model;
    refresh();
}

QIcon CategoryTreeWidget::picture(int index)
{
    QStyle* s = QApplication::style();
    switch (index) {
    case 0:
        return s->standardIcon(QStyle::SP_DirClosedIcon);
    case 1:
        return s->standardIcon(QStyle::SP_DirOpenIcon);
    case 2:
        return s->standardIcon(QStyle::SP_FileIcon);
    case 3:
        return s->standardIcon(QStyle::SP_DirLinkIcon);
    case 4:
        return s->standardIcon(QStyle::SP_FileDialogDetailedView);
    case 6:
        return s->standardIcon(QStyle::SP_DriveHDIcon);
    case 7:
        return s->standardIcon(QStyle::SP_DriveNetIcon);
    // An index without a case, 5 among them, gives an empty icon.
    default:
        return QIcon();
    }
}

void CategoryTreeWidget::applyMarkers(QTreeWidgetItem* item, int index)
{
    const QString text = model_->text(index);
    const QString comment = model_->info.GetCategoryComment(model_->path(index));
    QString shown;
    int digit = 0;
    SplitCommentMarker(comment, shown, digit);
    const bool zero = text.contains(QStringLiteral("(0)"));
    // An empty brush restores the default colour, so the marking is undone once its cause is gone.
    item->setForeground(0, zero ? QBrush(Qt::red) : QBrush());
    item->setBackground(0, comment.trimmed().isEmpty() ? QBrush() : QBrush(MarkerColor(digit)));
    item->setToolTip(0, shown);
}

void CategoryTreeWidget::refresh(int focus)
{
    // Set before clear(), so nothing that happens during the rebuild is written back to the model.
    filling_ = true;
    clear();
    items_.clear();
    if (model_) {
        QList<QTreeWidgetItem*> stack;
        for (int i = 0; i < model_->tree.count(); ++i) {
            const CategoryTreeNode& n = model_->tree.nodes[i];
            // The level is capped at the number of open ancestors, so a node that skips levels
            // still finds a parent: level 3 with one item on the stack becomes a child of that
            // item.
            const int depth = std::min<int>(n.level, int(stack.size()));
            QTreeWidgetItem* item = addItem(depth > 0 ? stack[depth - 1] : nullptr, n.text);
            stack.resize(depth);
            stack << item;
            item->setData(0, kIndexRole, i);
            item->setFlags(item->flags() | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
            // Giving an item a check state is what makes its box appear, so none is set while
            // selection is off.
            if (model_->canSelect)
                item->setCheckState(0, n.checked ? Qt::Checked : Qt::Unchecked);
            item->setIcon(0, picture(EntryPicture(*model_, i)));
            applyMarkers(item, i);
            items_ << item;
        }
        // A second pass, once the children are in place. It still runs under filling_, so the
        // flags are only read.
        for (int i = 0; i < items_.size(); ++i)
            items_[i]->setExpanded(model_->tree.nodes[i].expanded);
    }
    // An index out of range, such as the default -1, sets no focus.
    if (focus >= 0 && focus < items_.size())
        setCurrentItem(items_[focus]);
    filling_ = false;
}

QList<int> CategoryTreeWidget::selectedEntries() const
{
    QList<int> out;
    for (QTreeWidgetItem* item : selectedItems())
        out << item->data(0, kIndexRole).toInt();
    // Qt does not promise tree order for the selected items; ascending entry indexes are that
    // order.
    std::sort(out.begin(), out.end());
    return out;
}

int CategoryTreeWidget::focusedEntry() const
{
    return currentItem() ? currentItem()->data(0, kIndexRole).toInt() : -1;
}

QTreeWidgetItem* CategoryTreeWidget::itemForEntry(int index) const
{
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

void CategoryTreeWidget::setDragEditing(bool on)
{
    dragEditing_ = on;
    setDragEnabled(on);
    // A drag moves a single entry, held in dragSource_, so multiple selection is off meanwhile.
    setSelectionMode(on ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
}

void CategoryTreeWidget::setCanSelect(bool on)
{
    if (!model_)
        return;
    model_->canSelect = on;
    // focusedEntry() is evaluated before the rebuild deletes the current item, so the focus
    // survives as an index.
    refresh(focusedEntry());
    model_->markChanged();
    emit modelEdited();
}

void CategoryTreeWidget::startDrag(Qt::DropActions supportedActions)
{
    // Noted before the base class runs the drag, because dropEvent() is called from within it.
    dragSource_ = focusedEntry();
    TreeControl::startDrag(supportedActions);
}

void CategoryTreeWidget::dropEvent(QDropEvent* event)
{
    // The model moves the entry; the view is rebuilt from it instead of moving its own items.
    event->setDropAction(Qt::IgnoreAction);
    // Accepted with IgnoreAction, the drop leaves Qt no move to finish, so the view does not
    // remove the source row by itself.
    event->accept();
    if (!model_)
        return;
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    if (!target || dragSource_ < 0)
        return;
    const bool alt = event->modifiers().testFlag(Qt::AltModifier);
    // Both ends are passed as indexes and read before refresh() deletes the target item.
    const int moved = DropEntry(*model_, dragSource_, target->data(0, kIndexRole).toInt(), alt);
    refresh(moved);
    // Setting the current item also selects it; clearing the selection leaves just the focus on
    // the moved entry.
    clearSelection();
    emit modelEdited();
}

} // namespace vx
