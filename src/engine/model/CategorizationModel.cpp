// The categorization model: its lists, its tree edits and the main window's add commands.
#include "engine/model/CategorizationModel.h"

#include "common/text/DictionaryLists.h"
#include "common/userio/WorkReporter.h"
#include "engine/options/TextProcessingOptions.h"

#include <algorithm>

#include <QCoreApplication>

namespace vx
{

namespace
{

    // Every entry's full path in one pass over the tree.
    QStringList allPaths(const CategoryTree& tree)
    {
        QStringList paths;
        QStringList stack;
        paths.reserve(tree.count());
        for (const CategoryTreeNode& n : tree.nodes) {
            // Cuts the stack back to the ancestors of this entry, so its top is the parent's path.
            // With A at level 0 and B and C at level 1, B gives "\A\B"; for C that path is popped
            // first, giving "\A\C".
            while (stack.size() > n.level)
                stack.removeLast();
            const QString prefix = stack.isEmpty() ? QString() : stack.last();
            const QString p = prefix + u'\\' + n.text;
            // A level deeper than one below its predecessor reads as one below it.
            stack << p;
            // One path for each node, in node order, so an index into the result is also an index
            // into tree.nodes. The look-ups below rely on this.
            paths << p;
        }
        return paths;
    }

} // namespace

CategorizationModel::CategorizationModel(
    TextProcessingOptions& options, DictionaryLists& shared, WorkReporter& reporter)
    : options_(&options)
    , shared_(&shared)
    , reporter_(&reporter)
    , changes_(shared.ChangeList, reporter)
{
    // The substitution list starts with one blank row, the same state clearLists leaves it in.
    substitution.append(SubstitutionRow());
}

DictionarySources CategorizationModel::dictionarySources() const
{
    DictionarySources s;
    s.exclusionItems = exclusion;
    s.substitutionRows = substitution;
    s.tree = tree;
    // The locked and hidden categories are kept in info, so they are put on the tree of the
    // sources here, after the tree itself has been assigned.
    s.tree.lockedCategories = info.LockedCategories;
    s.tree.hiddenCategories = info.HiddenCategories;
    s.canSelect = canSelect;
    s.temporaryModelInPlace = temporaryModelInPlace;
    return s;
}

// Reads only the flag in the options; setModified writes both flags together, which keeps this
// answer valid for the shared one too.
bool CategorizationModel::modified() const
{
    return options_->modelChanged;
}

void CategorizationModel::setModified(bool on)
{
    options_->modelChanged = on;
    shared_->ModelChanged = on;
}

void CategorizationModel::markChanged()
{
    setModified(true);
    // The change log takes each change as it is made, not only when the model is saved.
    changes_.writeAsChanged();
    // Runs last, so the callback already finds the changed flags set. It is optional, and calling
    // an empty std::function would throw.
    if (onChanged)
        onChanged();
}

// Each flag empties its own list independently. Neither the changed flag nor info is touched here,
// so a caller that needs the change noted calls markChanged itself.
void CategorizationModel::clearLists(bool exclusionList, bool categorization, bool substitutionList)
{
    if (exclusionList)
        exclusion.clear();
    if (categorization)
        tree.clear();
    if (substitutionList) {
        substitution.clear();
        substitution.append(SubstitutionRow());
    }
}

int CategorizationModel::substitutionCount() const
{
    // Rows with an empty first field are skipped, so the blank row that is kept in an empty list
    // counts as 0.
    return int(std::count_if(
        substitution.begin(), substitution.end(), [](const SubstitutionRow& r) { return !r.first.isEmpty(); }));
}

int CategorizationModel::categoryCount() const
{
    return int(std::count_if(tree.nodes.begin(), tree.nodes.end(),
        [](const CategoryTreeNode& n) { return !n.text.contains(QStringLiteral(" (")); }));
}

// Not the exact opposite of isItem, which also wants a blank before the parenthesis: a text such
// as "f(x)" is neither category nor item.
bool CategorizationModel::isCategory(int i) const
{
    return !tree.nodes[i].text.contains(u'(');
}

bool CategorizationModel::isItem(int i) const
{
    return tree.nodes[i].text.contains(QStringLiteral(" ("));
}

bool CategorizationModel::isRule(int i) const
{
    return IsRuleEntry(tree.nodes[i].text);
}

// The tree is a flat list in which descendants directly follow their ancestor with higher levels.
// For levels 0,1,2,1,0 the subtree of entry 1 ends at 3 and that of entry 0 at 4.
int CategorizationModel::subtreeEnd(int i) const
{
    const int level = tree.nodes[i].level;
    int j = i + 1;
    while (j < tree.count() && tree.nodes[j].level > level)
        ++j;
    return j;
}

QList<int> CategorizationModel::children(int parentIndex) const
{
    QList<int> out;
    int j = parentIndex < 0 ? 0 : parentIndex + 1;
    const int end = parentIndex < 0 ? tree.count() : subtreeEnd(parentIndex);
    while (j < end) {
        out << j;
        // Jumps over the child's whole subtree, so only direct children are collected: for levels
        // 0,1,2,1,0 the children of entry 0 are 1 and 3.
        j = subtreeEnd(j);
    }
    return out;
}

int CategorizationModel::previousSibling(int i) const
{
    const int level = tree.nodes[i].level;
    for (int j = i - 1; j >= 0; --j) {
        // A lower level on the way back is the parent, so there is no earlier sibling. Deeper
        // entries belong to a previous sibling's subtree and are passed over.
        if (tree.nodes[j].level < level)
            return -1;
        if (tree.nodes[j].level == level)
            return j;
    }
    return -1;
}

int CategorizationModel::nextSibling(int i) const
{
    // The entry after the subtree has the same level or a lower one; a lower one means that this
    // entry was the last child.
    const int j = subtreeEnd(i);
    return j < tree.count() && tree.nodes[j].level == tree.nodes[i].level ? j : -1;
}

bool CategorizationModel::isDescendantOf(int i, int ancestor) const
{
    // An entry does not count as its own descendant, and a negative ancestor (the top level)
    // always gives false.
    return ancestor >= 0 && i > ancestor && i < subtreeEnd(ancestor);
}

QString CategorizationModel::containerPath(int i) const
{
    const int p = parent(i);
    return p < 0 ? QStringLiteral("\\") : path(p);
}

int CategorizationModel::indexOfPath(const QString& p) const
{
    // The paths of the whole tree are rebuilt on each call, so the cost grows with the tree; avoid
    // calling this once per entry in a loop.
    const QStringList paths = allPaths(tree);
    return int(paths.indexOf(p));
}

int CategorizationModel::findCategory(const QString& p) const
{
    const QStringList paths = allPaths(tree);
    for (int i = 0; i < paths.size(); ++i)
        if (paths[i] == p && !tree.nodes[i].text.contains(u'('))
            return i;
    return -1;
}

int CategorizationModel::FindItemByPath(const QString& p) const
{
    QString key = p;
    key.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    const QStringList paths = allPaths(tree);
    // A plain prefix test that need not end at a level boundary: "\Cat" also finds "\Cats" if that
    // entry comes first in the tree.
    for (int i = 0; i < paths.size(); ++i)
        if (paths[i].startsWith(key))
            return i;
    return -1;
}

int CategorizationModel::FindParentItem(const QString& p) const
{
    // "\A\B" looks up "\A"; "\A" or a text without a backslash leaves nothing before the cut and
    // gives the root, whose index differs from the -1 for not found.
    const int cut = int(p.lastIndexOf(u'\\'));
    const QString parentPart = cut < 0 ? QString() : p.left(cut);
    if (parentPart.isEmpty() || parentPart == QStringLiteral("\\"))
        return kRootIndex;
    return indexOfPath(parentPart);
}

QString CategorizationModel::LastPathPart(const QString& p)
{
    // Without a backslash lastIndexOf gives -1, so mid(0) returns the whole text.
    return p.mid(p.lastIndexOf(u'\\') + 1);
}

QString CategorizationModel::itemWord(const QString& text)
{
    const int cut = int(text.indexOf(QStringLiteral(" (")));
    return cut < 0 ? text : text.left(cut);
}

QString CategorizationModel::entryText(const QString& text)
{
    // The TAB marks the level in the file and separates a comment's path from its text: one inside
    // an entry's text would come back as another entry and cut the entry's comment from it.
    return QString(text).replace(u'\t', u' ');
}

int CategorizationModel::appendChild(int parentIndex, const QString& text, bool checked)
{
    // The end of the parent's subtree is the place after its last child. Inserting there shifts
    // the indexes of all later entries by one, so indexes held by callers must be renewed.
    const int pos = parentIndex < 0 ? tree.count() : subtreeEnd(parentIndex);
    const int lvl = parentIndex < 0 ? 0 : tree.nodes[parentIndex].level + 1;
    tree.nodes.insert(pos, CategoryTreeNode { entryText(text), lvl, checked, true });
    return pos;
}

int CategorizationModel::insertBefore(int before, const QString& text, bool checked)
{
    tree.nodes.insert(before, CategoryTreeNode { entryText(text), tree.nodes[before].level, checked, true });
    return before;
}

void CategorizationModel::removeEntry(int i)
{
    tree.nodes.remove(i, subtreeEnd(i) - i);
}

int CategorizationModel::moveEntry(int i, int newParent, int before)
{
    const int end = subtreeEnd(i);
    // Refuses a target inside the moved block, the entry itself included, before anything is
    // altered.
    if ((newParent >= i && newParent < end) || (before >= i && before < end))
        return -1;
    const int newLevel = before >= 0 ? tree.nodes[before].level : (newParent < 0 ? 0 : tree.nodes[newParent].level + 1);
    QVector<CategoryTreeNode> block(tree.nodes.begin() + i, tree.nodes.begin() + end);
    // The whole block shifts by the same number of levels, which keeps the depths inside it
    // relative to its first entry.
    const int delta = newLevel - block.first().level;
    for (CategoryTreeNode& n : block)
        n.level += delta;
    const int size = end - i;
    tree.nodes.remove(i, size);
    // Targets behind the block slide down once it is removed. With A0 B1 C1 D0 (text and level),
    // moving B under D turns newParent 3 into 2; the subtree of D then ends at 3, and the result
    // is A C D B.
    if (newParent >= end)
        newParent -= size;
    if (before >= end)
        before -= size;
    const int pos = before >= 0 ? before : (newParent < 0 ? tree.count() : subtreeEnd(newParent));
    for (int k = 0; k < block.size(); ++k)
        tree.nodes.insert(pos + k, block[k]);
    return pos;
}

int CategorizationModel::moveUp(int i)
{
    const int p = previousSibling(i);
    return p < 0 ? i : moveEntry(i, parent(i), p);
}

int CategorizationModel::moveDown(int i)
{
    const int n = nextSibling(i);
    if (n < 0)
        return i;
    // Moving down means standing before the sibling after the next one; when there is none, the
    // entry becomes the last child of its parent.
    const int after = nextSibling(n);
    return after >= 0 ? moveEntry(i, parent(i), after) : moveEntry(i, parent(i), -1);
}

int CategorizationModel::moveLeft(int i)
{
    const int p = parent(i);
    if (p < 0)
        return i;
    // The entry lands right behind its former parent's subtree: before the parent's next sibling,
    // or as last child of the grandparent when there is none.
    const int after = nextSibling(p);
    return moveEntry(i, parent(p), after);
}

int CategorizationModel::moveRight(int i)
{
    const int p = previousSibling(i);
    // Becomes the last child of the previous sibling; a first child has none and stays where it
    // is.
    return p < 0 ? i : moveEntry(i, p, -1);
}

void CategorizationModel::setChecked(int i, bool on)
{
    for (int j = i; j < subtreeEnd(i); ++j)
        tree.nodes[j].checked = on;
}

void CategorizationModel::setAllChecked(bool on)
{
    for (CategoryTreeNode& n : tree.nodes)
        n.checked = on;
}

bool CategorizationModel::wordExists(const QString& word) const
{
    // Searches items in the whole tree, not in one category, and ignores the weight: "cat (2)"
    // counts as the word "cat".
    for (const CategoryTreeNode& n : tree.nodes)
        if (n.text.contains(QStringLiteral(" (")) && itemWord(n.text).compare(word, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool CategorizationModel::AddInclusionWord(
    const QString& word, const QString& categoryPath, const QString& comment, bool quiet)
{
    // Reset first, so that a refused word leaves -1 and not the index of an earlier addition.
    lastAddedItem = -1;
    QString target = categoryPath.isEmpty() ? QStringLiteral("\\") : categoryPath;
    if (!target.startsWith(u'\\'))
        target.prepend(u'\\');
    const QString trimmed = word.trimmed();
    if (!options_->Overlap && !trimmed.isEmpty() && wordExists(itemWord(trimmed))) {
        if (!quiet)
            reporter_->message(
                QCoreApplication::translate("CategorizationModel", "Word : %1 already exists").arg(trimmed));
        return false;
    }
    if (trimmed.isEmpty())
        return false;
    // A word that already carries " (" keeps its own parenthesis; any other gets newWordWeight.
    const QString nodeText = trimmed.contains(QStringLiteral(" ("))
        ? trimmed
        : trimmed + QStringLiteral(" (") + FormatWeight(newWordWeight) + u')';
    int category = -1;
    if (target != QStringLiteral("\\")) {
        category = findCategory(target);
        if (category < 0)
            return false;
    }
    int pos = -1;
    // Ordinal order, case folded unless the analysis is case sensitive: the same under every locale.
    const Qt::CaseSensitivity cs = options_->CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (category >= 0) {
        // Goes before the first child that is not smaller, so the order holds only if the children
        // were already sorted. "cat (1)" goes between "ant (1)" and "dog (1)". The new entry takes
        // the category's check state.
        for (int child : children(category))
            if (QString::compare(tree.nodes[child].text, nodeText, cs) >= 0) {
                pos = insertBefore(child, nodeText, tree.nodes[category].checked);
                break;
            }
        if (pos < 0)
            pos = appendChild(category, nodeText, tree.nodes[category].checked);
    } else {
        // At the top level the word is simply put at the end, without sorting, and is checked.
        pos = appendChild(-1, nodeText);
    }
    // The comment is stored under the entry's full path, which exists only after the insertion.
    if (!comment.isEmpty())
        info.SetCategoryComment(path(pos), comment);
    // Set before markChanged, so that the onChanged callback can already read the new index.
    lastAddedItem = pos;
    markChanged();
    return true;
}

int CategorizationModel::AddAllInclusionWOrds(const QString& words, const QString& categoryPath, const QString& comment)
{
    QString target = categoryPath;
    if (target.size() > 1 && !target.startsWith(u'\\'))
        target.prepend(u'\\');
    NotAddedWords.clear();
    QString text = words.trimmed();
    // A category the dictionary no longer holds (renamed or removed while a list still showed it) takes
    // no word: said as such, not as words that "already exist".
    const QString category = target.startsWith(u'\\') || target.isEmpty() ? target : u'\\' + target;
    if (category.size() > 1 && findCategory(category) < 0) {
        for (const QString& raw : text.split(QStringLiteral("\n")))
            if (!raw.trimmed().isEmpty())
                NotAddedWords += raw.trimmed() + QStringLiteral("\r\n");
        reporter_->message(QCoreApplication::translate("CategorizationModel",
            "The category %1 is no longer in the dictionary: nothing was added.")
                               .arg(category.mid(1)));
        return 0;
    }
    QStringList added;
    for (const QString& raw : text.split(QStringLiteral("\n"))) {
        // Trimming also removes the CR of lines that end in CR LF; blank lines are neither added
        // nor reported.
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // Quiet, so that refused words are gathered into one message at the end. With the category
        // checked above and blank lines skipped, an existing word is the only reason left for a
        // refusal.
        if (AddInclusionWord(line, target, comment, true))
            added << line;
        else
            NotAddedWords += line + QStringLiteral("\r\n");
    }
    // Only words really added are recorded, joined by semicolons in one change; when all were
    // refused, nothing is recorded.
    if (!added.isEmpty()) {
        // The top level is recorded as an empty path, which is what the undo looks for.
        changes_.record(
            QStringLiteral("AA"), { added.join(u';'), target == QStringLiteral("\\") ? QString() : target });
        if (changes_.checkIfCanUndo)
            changes_.checkIfCanUndo();
    }
    if (!NotAddedWords.isEmpty())
        reporter_->message(
            QCoreApplication::translate("CategorizationModel", "The following words already exist!\r\n\r\n")
            + NotAddedWords);
    return int(added.size());
}

} // namespace vx
