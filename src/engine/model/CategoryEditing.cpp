// The editing commands of the categorization tree.
#include "engine/model/CategoryEditing.h"

#include "common/userio/WorkReporter.h"
#include "engine/model/CategorizationModel.h"
#include "engine/options/TextProcessingOptions.h"

#include <QCollator>
#include <QCoreApplication>

#include <functional>

#include <algorithm>

namespace vx
{

namespace
{

    // Where an entry index lies after the block [from, from + size) moved to index `to`.
    int remap(int k, int from, int size, int to)
    {
        // `to` is the block's start as counted after the block has been taken out. With from 2,
        // size 3 and to 0, index 3 lies in the block and becomes 1, index 0 is pushed up to 3, and
        // index 6 first drops to 3 and then rises to 6 again.
        if (k >= from && k < from + size)
            return to + (k - from);
        const int afterRemoval = k < from ? k : k - size;
        return afterRemoval >= to ? afterRemoval + size : afterRemoval;
    }

    void levelRangeChanged(CategorizationModel& model)
    {
        // Commands that change the tree's shape or a name end here, so that the include-level
        // range in the options is fitted to the deepest level the tree has now.
        model.options().AdjustIncludeLevelRange(model.deepestLevel());
    }

    // The parent's path as the "DA" line stores it. A top-level entry gives an empty string, not
    // "\": undoing or replaying the line reads an empty fourth field as "no parent".
    QString containerOperand(const CategorizationModel& model, int i)
    {
        const int p = model.parent(i);
        return p < 0 ? QString() : model.path(p);
    }

    // Moves the entry and keeps the other indices of interest pointing at their entries.
    int moveTracked(CategorizationModel& model, int i, int newParent, int before, QList<int*> tracked)
    {
        // The size has to be taken before the move, while `i` still marks the start of the
        // subtree; remap needs it to tell the moved block from its neighbours.
        const int size = model.subtreeEnd(i) - i;
        const int pos = model.moveEntry(i, newParent, before);
        if (pos >= 0)
            for (int* k : tracked)
                if (*k >= 0)
                    *k = remap(*k, i, size, pos);
        return pos;
    }

} // namespace

QString AddWordsTarget(const CategorizationModel& model, int focused)
{
    if (focused < 0 || focused >= model.tree.count())
        return QStringLiteral("\\");
    return model.hasChildren(focused) ? model.path(focused) : model.containerPath(focused);
}

QString AddWordsCategory(const CategorizationModel& model, int focused)
{
    // A category without children differs here from AddWordsTarget: that function answers with the
    // container path, while new words are meant to go into the focused category itself.
    if (focused >= 0 && focused < model.tree.count() && model.isCategory(focused))
        return model.path(focused);
    return AddWordsTarget(model, focused);
}

int AddCategories(CategorizationModel& model, const QString& names, const QString& parentPath)
{
    const bool fold = !model.options().CaseSensitive;
    int parent = -1;
    if (!parentPath.isEmpty() && parentPath != QLatin1String("\\"))
        parent = model.findCategory(parentPath);
    int last = -1;
    QString lines = names;
    // Semicolons separate names just as line breaks do, so "a;b" gives two categories.
    lines.replace(QLatin1Char(';'), QLatin1Char('\n'));
    for (QString name : lines.split(QLatin1Char('\n'))) {
        // A parenthesis would make the name read as an item with a weight.
        name = CategorizationModel::entryText(name.remove(QLatin1Char('(')).remove(QLatin1Char(')')).trimmed());
        if (name.isEmpty())
            continue;
        // Folding comes before the search for an existing name, since that search compares texts
        // exactly.
        if (fold)
            name = name.toUpper();
        bool exists = false;
        // The tree is searched afresh for each name, so a name given twice in one call is added
        // the first time and refused the second, when its own entry is found.
        for (int i = 0; i < model.tree.count() && !exists; ++i)
            exists = model.isCategory(i) && model.text(i) == name;
        if (exists) {
            model.reporter().message(
                QCoreApplication::translate("CategoryEditing", "Category %1 already exists").arg(name));
            continue;
        }
        // A new category takes over its parent's check mark; at the top level, where there is no
        // parent to ask, it starts checked.
        last = model.appendChild(parent, name, parent < 0 || model.tree.nodes[parent].checked);
    }
    if (last >= 0)
        model.markChanged();
    return last;
}

bool SelectionEditable(const CategorizationModel& model, const QList<int>& selected)
{
    // A single entry passes whatever it is, a category included; the tests below concern
    // selections of several entries. The empty selection has to be turned away before first() is
    // called.
    if (selected.size() == 1)
        return true;
    if (selected.isEmpty())
        return false;
    const QString container = model.containerPath(selected.first());
    for (int i : selected)
        if (model.isCategory(i) || model.containerPath(i) != container)
            return false;
    return true;
}

int RemoveEntries(CategorizationModel& model, QList<int> selected, WorkReporter& reporter)
{
    // Going from the highest index down keeps the lower ones valid while entries leave. Sorting
    // also brings duplicates together, which std::unique needs to drop them.
    std::sort(selected.begin(), selected.end(), std::greater<int>());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    bool asked = false;
    int removed = 0;
    for (int s = 0; s < selected.size(); ++s) {
        int i = selected[s];
        if (i < 0 || i >= model.tree.count())
            continue;
        if (model.isCategory(i) && model.hasChildren(i)) {
            if (!asked) {
                asked = true;
                // A refusal ends the whole command, not just this entry. Entries removed in
                // earlier rounds stay removed, and the code after the loop still reports them.
                if (!reporter.askYesNo(QCoreApplication::translate(
                        "CategoryEditing", "Are you sure you want to delete this category?")))
                    break;
            }
            // Names and paths of the category and its subcategories are gathered while the tree is
            // intact: names to find rules that refer to them by "#" and the name, paths to delete
            // their comments.
            QStringList names;
            QStringList categoryPaths;
            for (int j = i; j < model.subtreeEnd(i); ++j)
                if (model.isCategory(j)) {
                    names << model.text(j);
                    categoryPaths << model.path(j);
                }
            QList<int> rules;
            for (int j = 0; j < model.tree.count(); ++j)
                for (const QString& n : names)
                    if (model.text(j).contains(u'#' + n)) {
                        rules << j;
                        // One match is enough: a rule naming several of these categories must be
                        // listed once, because the list is used both for the count in the question
                        // and for the removals.
                        break;
                    }
            if (!rules.isEmpty()
                && !reporter.askYesNo(QCoreApplication::translate("CategoryEditing",
                    "%1 rule(s) referencing this category or its subcategories will be deleted. "
                    "Do you want to continue?")
                                          .arg(rules.size())))
                break;
            for (const QString& p : categoryPaths)
                model.info.DeleteCategoryComment(p);
            // Rules inside the category go with it; those elsewhere go now, keeping the indices
            // still to visit pointing at their entries.
            std::sort(rules.begin(), rules.end(), std::greater<int>());
            // Example: the category is at 5 with its subtree ending at 8, and rules stand at 9 and
            // 2. Removing 9 leaves the category where it is, removing 2 shifts it to 4. The
            // subtree end is asked for again in each round because it shifts too.
            for (int r : rules) {
                if (r >= i && r < model.subtreeEnd(i))
                    continue;
                model.removeEntry(r);
                if (r < i)
                    --i;
                for (int t = s + 1; t < selected.size(); ++t)
                    if (selected[t] > r)
                        --selected[t];
            }
        }
        // The line has to be recorded before removeEntry, as its operands are read from the entry.
        // The text goes in with its weight, by which a later undo tells an item from a category.
        model.changes().record(QStringLiteral("DA"), { model.text(i), containerOperand(model, i) });
        model.info.DeleteCategoryComment(model.path(i));
        model.removeEntry(i);
        ++removed;
    }
    if (model.changes().checkIfCanUndo)
        model.changes().checkIfCanUndo();
    if (removed > 0) {
        levelRangeChanged(model);
        model.markChanged();
    }
    return removed;
}

int MoveEntriesTo(CategorizationModel& model, QList<int> selected, const QString& categoryPath, WorkReporter& reporter)
{
    // -1 means the top level from here on. A path that names no category returns early instead, so
    // a wrong path does not turn into a move to the top.
    int target = -1;
    if (!categoryPath.isEmpty() && categoryPath != QLatin1String("<ROOT>") && categoryPath != QLatin1String("\\")) {
        target = model.findCategory(categoryPath.startsWith(u'\\') ? categoryPath : u'\\' + categoryPath);
        if (target < 0)
            return 0;
    }
    // Ascending order lets the entries arrive in the target in the order they had in the tree.
    std::sort(selected.begin(), selected.end());
    int moved = 0;
    for (int s = 0; s < selected.size(); ++s) {
        const int i = selected[s];
        if (i < 0 || i >= model.tree.count())
            continue;
        if (target == i || model.isDescendantOf(target, i)) {
            reporter.message(QCoreApplication::translate(
                "CategoryEditing", "Cannot move a category into one of his own subcatgory"));
            continue;
        }
        // An entry that is already a direct child of the target stays where it is and is neither
        // logged nor counted.
        if (model.parent(i) == target)
            continue;
        const QString oldPath = model.path(i);
        // The target and the selected entries still to come are tracked, as a move can shift them.
        // If entry 1, without children, moves to position 6 behind target 6, the target becomes 5
        // and a selected entry 4 becomes 3.
        QList<int*> tracked { &target };
        for (int t = s + 1; t < selected.size(); ++t)
            tracked << &selected[t];
        const int pos = moveTracked(model, i, target, -1, tracked);
        if (pos < 0)
            continue;
        // The old path tells an undo the former parent, the new one where to find the entry. The
        // old path therefore had to be read before the move.
        model.changes().record(QStringLiteral("MA"), { oldPath, model.path(pos) });
        ++moved;
    }
    if (model.changes().checkIfCanUndo)
        model.changes().checkIfCanUndo();
    levelRangeChanged(model);
    model.markChanged();
    return moved;
}

void EditCategory(CategorizationModel& model, int index, const QString& newName, bool unbreakable, bool conceal,
    const QString& description)
{
    const QString name = CategorizationModel::entryText(newName.trimmed());
    const QString oldPath = model.path(index);
    // A blank or unchanged name skips the rename and its "CA" line; the markers and the
    // description below are stored all the same.
    if (!name.isEmpty() && name != model.text(index)) {
        model.changes().record(QStringLiteral("CA"), { model.text(index), name });
        if (model.changes().checkIfCanUndo)
            model.changes().checkIfCanUndo();
        model.renameEntry(index, name);
        model.info.SetCategoryLocked(oldPath, false);
        // Comments below the category follow it to its new path.
        model.info.RenameCategoryComments(oldPath, model.path(index));
        levelRangeChanged(model);
    }
    const QString newPath = model.path(index);
    model.info.SetCategoryLocked(newPath, unbreakable);
    model.info.SetCategoryHidden(newPath, conceal);
    // The deletion must come before the new description is stored: without a rename both paths are
    // the same, and the reverse order would erase the description just set.
    model.info.DeleteCategoryComment(oldPath);
    model.info.SetCategoryComment(newPath, description);
    model.markChanged();
}

QString ItemsEditText(
    const CategorizationModel& model, const QList<int>& selected, bool* refused, WorkReporter& reporter)
{
    if (refused)
        *refused = false;
    QStringList words;
    for (int i : selected)
        words << CategorizationModel::itemWord(model.text(i));
    // The test starts at the second word, so an expression ("~") or a rule ("@") selected on its
    // own can be edited.
    for (int k = 1; k < words.size(); ++k) {
        const QString message = words[k].startsWith(u'~') ? QCoreApplication::translate(
                                    "CategoryEditing", "Cannot edit items and regular expressions at the same time")
            : words[k].startsWith(u'@')
            ? QCoreApplication::translate("CategoryEditing", "Cannot edit items and rules at the same time")
            : QString();
        if (!message.isEmpty()) {
            reporter.message(message);
            // The returned text is empty for an empty selection as well; the flag is what tells a
            // refusal apart from that.
            if (refused)
                *refused = true;
            return QString();
        }
    }
    return words.join(u'\n');
}

void EditItems(CategorizationModel& model, const QList<int>& selected, int focused, const QString& newWords)
{
    if (focused < 0 || focused >= model.tree.count())
        return;
    // Container path and comment are read before anything is removed, because afterwards `focused`
    // may point at another entry.
    const QString target = model.containerPath(focused);
    const QString comment = model.info.GetCategoryComment(model.path(focused));
    // The new words as the "EA" line stores them, trimmed and with a line break after each: " red
    // ", a blank line and "blue" become "red\r\nblue\r\n". Each edited item's line carries the
    // full list.
    QString wordsOperand;
    for (const QString& l : newWords.split(u'\n'))
        if (!l.trimmed().isEmpty())
            wordsOperand += l.trimmed() + QStringLiteral("\r\n");
    QList<int> order = selected;
    std::sort(order.begin(), order.end(), std::greater<int>());
    // The lines are recorded in a loop of their own, before the removals, so that each path is
    // read from an unchanged tree.
    for (int i : order)
        model.changes().record(QStringLiteral("EA"), { model.path(i), target, wordsOperand });
    if (!comment.isEmpty())
        model.info.DeleteCategoryComment(model.path(focused));
    for (int i : order)
        model.removeEntry(i);
    // The count is compared because the addition may log nothing; removeLast would then take away
    // one of the "EA" lines.
    const auto before = model.changes().entries().size();
    model.AddAllInclusionWOrds(newWords, target == QLatin1String("\\") ? QString() : target, comment);
    // The "EA" lines stand for the edit: the addition's own line goes.
    if (model.changes().entries().size() > before)
        model.changes().removeLast();
    if (model.changes().checkIfCanUndo)
        model.changes().checkIfCanUndo();
    model.markChanged();
}

void SetEntriesComment(CategorizationModel& model, const QList<int>& selected, const QString& comment)
{
    QString text;
    int digit = 0;
    // Blankness is judged on the text without the colour marker, so a comment holding just a
    // marker is stored as empty. Otherwise the comment is stored whole, marker included.
    SplitCommentMarker(comment, text, digit);
    const QString stored = text.trimmed().isEmpty() ? QString() : comment;
    for (int i : selected)
        model.info.SetCategoryComment(model.path(i), stored);
    model.markChanged();
}

int DropEntry(CategorizationModel& model, int source, int target, bool altHeld)
{
    if (source < 0 || target < 0 || source >= model.tree.count() || target >= model.tree.count())
        return -1;
    if (source == target)
        return -1;
    const QString oldPath = model.path(source);
    const bool sourceIsCategory = !model.text(source).contains(u'(');
    int pos = -1;
    int t = target;
    if (altHeld || model.isItem(t)) {
        // A drop further down the list should land behind the target, so the entry is inserted
        // before the target's next sibling. With siblings at 2, 3 and 4, dropping 2 on 3 inserts
        // it before 4. If no sibling follows directly, it goes in front of the target.
        if (source < t && t + 1 < model.tree.count() && model.parent(t + 1) == model.parent(t))
            t = t + 1;
        // An item is put into a category even here, where the other cases insert beside the
        // target. The index `t` is tracked through the move so that the right node is expanded.
        if (!model.text(t).contains(u'(') && !sourceIsCategory) {
            pos = moveTracked(model, source, t, -1, { &t });
            if (pos >= 0)
                model.tree.nodes[t].expanded = true;
        } else {
            pos = moveTracked(model, source, model.parent(t), t, { &t });
        }
    } else {
        pos = moveTracked(model, source, t, -1, { &t });
        if (pos >= 0)
            model.tree.nodes[t].expanded = true;
    }
    if (pos < 0)
        return -1;
    const QString newPath = model.path(pos);
    // A new position under the same parent leaves the path as it was. Log lines hold paths, not
    // positions, so such a move is not logged, though the model still counts as changed.
    if (newPath != oldPath) {
        model.changes().record(QStringLiteral("MA"), { oldPath, newPath });
        if (model.changes().checkIfCanUndo)
            model.changes().checkIfCanUndo();
        if (sourceIsCategory)
            model.info.RenameCategoryComments(oldPath, newPath);
    }
    levelRangeChanged(model);
    model.markChanged();
    return pos;
}

// The marker is kept under the entry's path and not with its index, which is why EditCategory
// stores it again after a rename.
void SetEntryLocked(CategorizationModel& model, int index, bool on)
{
    model.info.SetCategoryLocked(model.path(index), on);
    model.markChanged();
}

void SetEntryHidden(CategorizationModel& model, int index, bool on)
{
    model.info.SetCategoryHidden(model.path(index), on);
    model.markChanged();
}

int CompareEntries(const CategorizationModel& model, int i, int j, bool sortAll)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    if (sortAll)
        return collator.compare(model.text(i), model.text(j));
    const bool ci = !model.text(i).contains(u'('), cj = !model.text(j).contains(u'(');
    // Comparing two categories by index is what preserves their order, so the indices must come
    // from the tree as it was before sorting.
    if (ci && cj)
        return i < j ? -1 : (i > j ? 1 : 0);
    if (ci != cj)
        return ci ? 1 : -1;
    return collator.compare(model.text(i), model.text(j));
}

void SortCategorizationTree(CategorizationModel& model, bool sortAll)
{
    // Rebuilds the node list level by level: each parent's children sorted, each child followed by its
    // own sorted subtree.
    QVector<CategoryTreeNode> out;
    out.reserve(model.tree.count());
    std::function<void(int)> place = [&](int parent) {
        QList<int> kids = model.children(parent);
        // The stable sort keeps entries with texts that compare equal, such as two differing just
        // in case, in their present order.
        std::stable_sort(
            kids.begin(), kids.end(), [&](int a, int b) { return CompareEntries(model, a, b, sortAll) < 0; });
        for (int k : kids) {
            out.push_back(model.tree.nodes[k]);
            place(k);
        }
    };
    place(-1);
    // The new list replaces the old one at the very end, because children() and CompareEntries
    // read the model's tree throughout the recursion.
    model.tree.nodes = out;
    model.markChanged();
}

int EntryPicture(const CategorizationModel& model, int index)
{
    // Rules are tested first, before the parenthesis decides between category and item.
    if (model.isRule(index))
        return 4;
    if (!model.text(index).contains(u'(')) {
        const QString p = model.path(index);
        const bool expanded = model.tree.nodes[index].expanded;
        // Concealed wins over unbreakable: a category with both markers shows picture 6 or 7.
        if (model.info.IsCategoryHidden(p))
            return expanded ? 7 : 6;
        if (model.info.IsCategoryLocked(p))
            return 3;
        return expanded ? 1 : 0;
    }
    return 2;
}

} // namespace vx
