// The category tree of the dictionary dialogs.
#include "engine/ui/model/CategoryChoiceTree.h"

#include "common/userio/Messages.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/CategoryEditing.h"
#include "engine/options/TextProcessingOptions.h"

#include <QHeaderView>

namespace vx
{

// Shows the model's categories under a root item and translates between the chosen item and its
// path. fill() rebuilds the items from the model's flat entry list and stores each entry's index
// in Qt::UserRole, with -1 for the root. addCategories() adds each name to the model first and
// then has addChild() create the matching item. Adding does not renumber the indexes already
// stored; fill() reads them afresh.
CategoryChoiceTree::CategoryChoiceTree(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void CategoryChoiceTree::fill(const CategorizationModel& model)
{
    clear();
    auto* top = new QTreeWidgetItem(this, { tr("<ROOT>") });
    top->setData(0, Qt::UserRole, -1);
    QList<QTreeWidgetItem*> stack { top };
    for (int i = 0; i < model.tree.count(); ++i) {
        if (!model.isCategory(i))
            continue;
        const int level = model.level(i);
        // The root sits at position 0, so the parent of a level L category is at position L. For
        // levels 0, 1, 1 the stack is root, A, B when the third arrives; it is cut to root, A, and
        // the item goes under A.
        while (stack.size() > level + 1)
            stack.removeLast();
        auto* item = new QTreeWidgetItem(stack.last(), { model.text(i) });
        item->setData(0, Qt::UserRole, i);
        stack << item;
    }
    expandAll();
    setCurrentItem(top);
}

QString CategoryChoiceTree::pathOf(const QTreeWidgetItem* item)
{
    QStringList parts;
    // Stops at the item without a parent, so the root's caption never enters a path; the root
    // itself and null both give "\".
    for (const QTreeWidgetItem* i = item; i && i->parent(); i = i->parent())
        parts.prepend(i->text(0).trimmed());
    return u'\\' + parts.join(u'\\');
}

QString CategoryChoiceTree::chosenPath() const
{
    return currentItem() ? pathOf(currentItem()) : QStringLiteral("\\");
}

bool CategoryChoiceTree::choosePath(const QString& path)
{
    const QString wanted = path.trimmed();
    // The comparison is exact, including case. The root is skipped here and handled after the
    // loop, where "\" counts as found.
    for (QTreeWidgetItemIterator it(const_cast<CategoryChoiceTree*>(this)); *it; ++it)
        if ((*it)->parent() && pathOf(*it) == wanted) {
            setCurrentItem(*it);
            scrollToItem(*it);
            return true;
        }
    setCurrentItem(root());
    return wanted == QLatin1String("\\");
}

QTreeWidgetItem* CategoryChoiceTree::addChild(QTreeWidgetItem* parent, const QString& name, int entry)
{
    auto* item = new QTreeWidgetItem(parent ? parent : root(), { name });
    item->setData(0, Qt::UserRole, entry);
    (parent ? parent : root())->setExpanded(true);
    // The new item becomes the choice, so chosenPath() names it straight after an addition.
    setCurrentItem(item);
    return item;
}

bool CategoryChoiceTree::holdsName(const QString& name) const
{
    for (QTreeWidgetItemIterator it(const_cast<CategoryChoiceTree*>(this)); *it; ++it)
        if ((*it)->text(0) == name)
            return true;
    return false;
}

bool CategoryChoiceTree::addCategories(CategorizationModel& model, const QString& names)
{
    // Fixed before the loop because addChild() moves the current item. "A;B" therefore makes two
    // siblings, not B under A.
    QTreeWidgetItem* parent = currentItem() ? currentItem() : root();
    const QString parentPath = pathOf(parent);
    QString list = names;
    list.replace(u'\n', u';');
    bool allNew = true;
    for (QString name : list.split(u';')) {
        name = name.trimmed();
        name.remove(u'(').remove(u')');
        if (name.isEmpty())
            continue;
        if (!model.options().CaseSensitive)
            name = name.toUpper();
        // Compared with every item of the tree, not only the siblings.
        if (holdsName(name)) {
            ShowProgramMessage(tr("Category %1 already exists").arg(name));
            allNew = false;
            continue;
        }
        const int entry = AddCategories(model, name, parentPath);
        // A negative index means there is no entry to link, so no item is made.
        if (entry >= 0)
            addChild(parent, name, entry);
    }
    model.options().AdjustIncludeLevelRange(model.deepestLevel());
    model.markChanged();
    return allNew;
}

// Null and the root both give -1, so the result alone does not tell them apart.
int CategoryChoiceTree::entryOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

} // namespace vx
