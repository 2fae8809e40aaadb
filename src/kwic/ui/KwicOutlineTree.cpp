// The outline beside the keyword-in-context rows.
#include "kwic/ui/KwicOutlineTree.h"

#include "kwic/KwicSorting.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>

#include <cmath>

namespace vx
{

namespace
{

    // Shows a counted outline as a tree, with an optional third column of target proportions, and
    // hides the items whose count is below an adjustable minimum. showOutline rebuilds the rows,
    // puts a "show all" entry first and applies the minimum. The context menu then raises or
    // resets that minimum, or reorders the rows, on the items already in the tree. The current
    // minimum lasts until the next showOutline, which starts again from the stored default.
    // Filtering and sorting rely on the numbers kept in the item data, not on the displayed text.
    const char* const kShowAllItems = QT_TRANSLATE_NOOP("KwicOutlineTree", "SHOW ALL ITEMS");
    // Marks the first item, whose caption is translated.
    constexpr int kShowAllRole = Qt::UserRole + 1;

    // Fills one node from outline.items[index], then recurses through its child indexes. Each new
    // node is constructed with its parent, which attaches it to the tree and gives the parent
    // ownership.
    void fillOutlineItem(QTreeWidgetItem* node, const KwicOutline& outline, int index,
        const std::function<double(double share)>& proportion)
    {
        const KwicOutlineItem& item = outline.items[size_t(index)];
        node->setText(0, item.text);
        node->setToolTip(0, item.text);
        // Stored as a number, so that sorting puts 9 before 10 and applyMinimum can read it back
        // with toInt.
        node->setData(1, Qt::DisplayRole, item.count);
        node->setTextAlignment(1, Qt::AlignRight);
        if (proportion) {
            // The share is the part of the item's count that falls in the target: 3 of 12 gives
            // 0.25. A proportion that is not finite leaves the cell blank.
            const double p = proportion(double(item.targetCount) / double(item.count));
            if (std::isfinite(p)) {
                node->setText(2, QString::number(p, 'f', 3));
                // Keeps the unrounded value beside the three-decimal text; sortOutline sorts by
                // it.
                node->setData(2, Qt::UserRole, p);
            }
            node->setTextAlignment(2, Qt::AlignRight);
        }
        for (int child : item.children)
            fillOutlineItem(new QTreeWidgetItem(node), outline, child, proportion);
    }

    // Calls `visit` on the item and all items below it, parents first.
    void walkOutlineItems(QTreeWidgetItem* item, const std::function<void(QTreeWidgetItem*)>& visit)
    {
        visit(item);
        for (int i = 0; i < item->childCount(); ++i)
            walkOutlineItems(item->child(i), visit);
    }

} // namespace

KwicOutlineTree::KwicOutlineTree(QWidget* parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("ETree"));
    setColumnCount(2);
    setHeaderLabels({ QCoreApplication::translate("KwicOutlineTree", "Item"),
        QCoreApplication::translate("KwicOutlineTree", "Freq") });
    setContextMenuPolicy(Qt::CustomContextMenu);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call for all sections, which would otherwise overwrite the stretch of column
    // 0.
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    buildMenu();
}

void KwicOutlineTree::buildMenu()
{
    menu_ = new QMenu(this);
    menu_->addAction(QCoreApplication::translate("KwicOutlineTree", "Expand all"), this, &QTreeWidget::expandAll);
    menu_->addAction(QCoreApplication::translate("KwicOutlineTree", "Collapse all"), this, &QTreeWidget::collapseAll);
    QMenu* minimum = menu_->addMenu(QCoreApplication::translate("KwicOutlineTree", "Set minimum..."));
    for (int step : { 1, 2, 3, 4, 5, 10 }) {
        QAction* a
            = minimum->addAction(QStringLiteral("+ %1").arg(step), this, [this, step] { ChangeOutlineMinimum(step); });
        // The data also marks this action as a step: the aboutToShow handler rewrites only the
        // captions of actions that carry data, so the separator, the reset and the default entry
        // are left alone.
        a->setData(step);
    }
    minimum->addSeparator();
    minimum->addAction(
        QCoreApplication::translate("KwicOutlineTree", "Reset to 1"), this, [this] { ChangeOutlineMinimum(0); });
    QAction* asDefault = minimum->addAction(QString(), this, [this] { SetMinimumAsDefault(); });
    // Captions depend on the current minimum, so they are rebuilt at each opening. With a minimum
    // of 4, the step 3 reads "+ 3 (to 7)".
    connect(minimum, &QMenu::aboutToShow, this, [this, minimum, asDefault] {
        for (QAction* a : minimum->actions())
            if (a->data().isValid())
                a->setText(QCoreApplication::translate("KwicOutlineTree", "+ %1 (to %2)")
                               .arg(a->data().toInt())
                               .arg(minimum_ + a->data().toInt()));
        asDefault->setText(QCoreApplication::translate("KwicOutlineTree", "Set %1 as default").arg(minimum_));
        asDefault->setEnabled(minimum_ > 1);
    });
    sortMenu_ = menu_->addMenu(QCoreApplication::translate("KwicOutlineTree", "Sort"));
    sortMenu_->addAction(
        QCoreApplication::translate("KwicOutlineTree", "Word"), this, [this] { sortOutline(0, false); });
    sortMenu_->addAction(
        QCoreApplication::translate("KwicOutlineTree", "Frequency"), this, [this] { sortOutline(1, true); });
    sortMenu_->addAction(
        QCoreApplication::translate("KwicOutlineTree", "Target"), this, [this] { sortOutline(2, false); });
    sortMenu_->menuAction()->setVisible(false);
}

void KwicOutlineTree::popupMenu(const QPoint& point, bool offerSort)
{
    // The menu is shared between calls, so the Sort entry is shown or hidden anew each time. The
    // point is in viewport coordinates.
    sortMenu_->menuAction()->setVisible(offerSort);
    menu_->popup(viewport()->mapToGlobal(point));
}

void KwicOutlineTree::showOutline(const KwicOutline& outline, Qt::TextElideMode elide, const QString& targetHeader,
    const std::function<double(double share)>& proportion)
{
    minimum_ = defaultMinimum_;
    // Keeps listeners of the tree's signals from reacting while the old items are cleared and the
    // new ones added.
    const QSignalBlocker block(this);
    setUpdatesEnabled(false);
    clear();
    setTextElideMode(elide);
    setColumnCount(proportion ? 3 : 2);
    setHeaderLabels(proportion ? QStringList { QCoreApplication::translate("KwicOutlineTree", "Item"),
                        QCoreApplication::translate("KwicOutlineTree", "Freq"), targetHeader }
                               : QStringList { QCoreApplication::translate("KwicOutlineTree", "Item"),
                                   QCoreApplication::translate("KwicOutlineTree", "Freq") });
    for (int root : outline.roots)
        fillOutlineItem(new QTreeWidgetItem(this), outline, root, proportion);
    // One or two roots are opened at their first level. This runs before the "show all" item is
    // inserted, so that item plays no part in it.
    if (outline.roots.size() < 3)
        for (int i = 0; i < topLevelItemCount(); ++i)
            topLevelItem(i)->setExpanded(true);
    auto* all = new QTreeWidgetItem();
    all->setText(0, QCoreApplication::translate("KwicOutlineTree", kShowAllItems));
    all->setData(0, kShowAllRole, true);
    insertTopLevelItem(0, all);
    applyMinimum();
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    setUpdatesEnabled(true);
}

bool KwicOutlineTree::isShowAll(QTreeWidgetItem* item) const
{
    // Recognised by its role rather than its caption, which varies with the language and could
    // equal the text of an outline item.
    return item && indexOfTopLevelItem(item) == 0 && item->data(0, kShowAllRole).toBool();
}

void KwicOutlineTree::applyMinimum()
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        walkOutlineItems(topLevelItem(i), [this](QTreeWidgetItem* item) {
            // The "show all" item has no count and would read as 0, hence the exemption. With a
            // minimum of 4, a count of 3 is hidden and 4 stays. A hidden parent also takes its
            // children out of view, whatever their counts.
            item->setHidden(!item->data(0, kShowAllRole).toBool() && item->data(1, Qt::DisplayRole).toInt() < minimum_);
        });
}

void KwicOutlineTree::ChangeOutlineMinimum(int delta)
{
    // Zero is the reset and also drops the stored default to 1. Other steps add up: from 1, +5 and
    // then +2 give 8.
    if (delta == 0) {
        minimum_ = 1;
        defaultMinimum_ = 1;
    } else {
        minimum_ += delta;
    }
    applyMinimum();
}

void KwicOutlineTree::SetMinimumAsDefault()
{
    // The default takes effect at the next showOutline. A minimum of 1 is not stored; going back
    // to 1 is done by the reset.
    if (minimum_ > 1)
        defaultMinimum_ = minimum_;
}

void KwicOutlineTree::sortOutline(int column, bool descending)
{
    // Taken out during the sort so that it returns to the top, where isShowAll expects it. On an
    // empty tree this is null and nothing is put back.
    QTreeWidgetItem* all = takeTopLevelItem(0);
    if (column == 0) {
        sortItems(0, Qt::AscendingOrder);
    } else {
        // Numbers sort by value: the tree compares the display data, which holds numbers for these columns.
        if (column == 2)
            for (int i = 0; i < topLevelItemCount(); ++i)
                walkOutlineItems(topLevelItem(i), [](QTreeWidgetItem* item) {
                    // The cells hold formatted text until now, which would compare as strings.
                    // Items without a proportion get 0 and so sort as zero.
                    if (item->data(2, Qt::UserRole).isValid())
                        item->setData(2, Qt::DisplayRole, item->data(2, Qt::UserRole).toDouble());
                    else
                        item->setData(2, Qt::DisplayRole, 0);
                });
        sortItems(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    if (all)
        insertTopLevelItem(0, all);
}

QStringList KwicOutlineTree::visibleOutline() const
{
    QStringList out;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        // Leaving here drops the whole branch below a hidden item. Collapsed branches are still
        // listed, since only the hidden flag is tested.
        if (item->isHidden())
            return;
        // Two spaces per level: a child with count 12 and proportion 0.25 gives "  word (12)
        // 0.250". The "show all" item has no count, so its brackets are empty.
        out << QString(depth * 2, u' ') + item->text(0) + QStringLiteral(" (") + item->text(1) + u')'
                + (item->text(2).isEmpty() ? QString() : QStringLiteral(" ") + item->text(2));
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < topLevelItemCount(); ++i)
        walk(topLevelItem(i), 0);
    return out;
}

bool KwicOutlineTree::selectOutlineItem(const QString& text)
{
    // Searches all levels, including collapsed and hidden items. When several items share the
    // text, the first one found becomes current; with no match the selection is left as it was.
    const QList<QTreeWidgetItem*> found = findItems(text, Qt::MatchExactly | Qt::MatchRecursive, 0);
    if (found.isEmpty())
        return false;
    setCurrentItem(found.first());
    return true;
}

} // namespace vx
