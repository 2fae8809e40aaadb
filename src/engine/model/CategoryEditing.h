// The commands that change the categorization tree: remove, move to a category, edit a category or
// items, comments, drag and drop, and the comparison the tree sorts by. Each records its change in
// the model's change log, marks the model changed and tells the program the results are stale.
// The dialogs they need are shown by the tree window; these take the dialogs' results.
#pragma once

#include <QList>
#include <QString>

namespace vx
{

class CategorizationModel;
class WorkReporter;

// The category path the add dialog adds to: the focused entry's own path when it has children,
// otherwise its container path ("\" at the top level).
QString AddWordsTarget(const CategorizationModel& model, int focused);

// Where the simple add dialog puts new words: a focused category itself, an item's category, the top
// level ("\") without a focused entry.
QString AddWordsCategory(const CategorizationModel& model, int focused);

// The add dialog's categories mode: each non-empty line (blanks trimmed, "(" and ")" dropped,
// upper-cased while the analysis folds case) becomes a category under the category path ("\" or empty: a main
// category). A name that the tree already holds as a category anywhere is refused with "Category %s already exists"
// on the model's reporter.
// Returns the index of the last category added, -1 when none was.
int AddCategories(CategorizationModel& model, const QString& names, const QString& parentPath);

// True when the selection may be edited: one entry, or several items (no category) that all have
// the same container path.
bool SelectionEditable(const CategorizationModel& model, const QList<int>& selected);

// Removes the selected entries (highest index first). A category with children asks once per
// command "Are you sure you want to delete this category?" and, when rules refer to it or to a
// category below it, whether those rules may go too (questions on the reporter). One "DA" line per
// removed entry. Returns the number of entries removed.
int RemoveEntries(CategorizationModel& model, QList<int> selected, WorkReporter& reporter);

// Moves the selected entries (in tree order) to the category of the path; "<ROOT>" or an empty path
// makes them top-level; a category is not moved into itself (a message on the reporter). One "MA"
// line per moved entry. Returns the number moved.
int MoveEntriesTo(CategorizationModel& model, QList<int> selected, const QString& categoryPath, WorkReporter& reporter);

// The Edit Category dialog's result for the category at index. Returns the entry's index.
void EditCategory(CategorizationModel& model, int index, const QString& newName, bool unbreakable, bool conceal,
    const QString& description);

// The words of the selected items, one per line, for the add dialog in its editing mode. Empty,
// with the reporter's message, when expressions or rules are mixed with other items.
QString ItemsEditText(
    const CategorizationModel& model, const QList<int>& selected, bool* refused, WorkReporter& reporter);
// The add dialog's result of an item edit: the selected items become the words of the text under
// the focused entry's category, with one "EA" line per edited item.
void EditItems(CategorizationModel& model, const QList<int>& selected, int focused, const QString& newWords);

// Stores the comment for every selected entry (a comment of blanks erases it). The comment may end
// with a backspace and the colour digit.
void SetEntriesComment(CategorizationModel& model, const QList<int>& selected, const QString& comment);

// A drop of the entry `source` on the entry `target` (Alt held: insert before instead of into).
// Returns the moved entry's index, or -1 when nothing moved.
int DropEntry(CategorizationModel& model, int source, int target, bool altHeld);

// The unbreakable and concealed markers of the entry's path.
void SetEntryLocked(CategorizationModel& model, int index, bool on);
void SetEntryHidden(CategorizationModel& model, int index, bool on);

// The tree's sort order: with sortAll every two entries by text; otherwise categories keep their
// order, items come before categories, and items compare by text (case-insensitive).
int CompareEntries(const CategorizationModel& model, int i, int j, bool sortAll);
// The categorization sort: every level's children ordered by CompareEntries (sortAll: categories too,
// by text; otherwise items by text before the categories, which keep their order). Descendants move
// with their entries; the model is marked changed.
void SortCategorizationTree(CategorizationModel& model, bool sortAll);

// The picture of an entry: 4 rule, 3 unbreakable category, 1 expanded category, 0 collapsed
// category, 7/6 concealed category expanded/collapsed, 2 item.
int EntryPicture(const CategorizationModel& model, int index);

} // namespace vx
