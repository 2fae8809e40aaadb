// What the drop panel shows and how it is hit, without its widgets: the fixed targets under the
// dictionary locks, the categories, the content of a target, the pointer arithmetic of the hosts'
// mouse handlers and the one-step undo of the last drops.
#pragma once

#include "common/text/SortComparers.h"

#include <QString>
#include <QStringList>

namespace vx
{

class CategorizationModel;

// The target texts; MoveToDict dispatches on the same texts.
inline const QString kExclusionTarget = QStringLiteral("EXCLUSION LIST");
inline const QString kSubstitutionTarget = QStringLiteral("SUBSTITUTION");
inline const QString kNewCategoryTarget = QStringLiteral("NEW CATEGORY");
inline const QString kRootTarget = QStringLiteral("<ROOT>");

// The fixed targets in their order: the exclusion list unless locked, the substitution list, a new
// category unless the categorization dictionary is locked, the top level.
QStringList DropFixedTargets(bool lockExclusion, bool lockInclusion);

// One category of the category tree: its text, its level (0 at the top) and its position in the
// dictionary tree.
struct DropCategory {
    QString text;
    int level = 0;
    int position = -1;
    bool operator==(const DropCategory&) const = default;
};
// The categories of the dictionary tree in tree order (none while the dictionary is locked).
QList<DropCategory> DropCategories(const CategorizationModel& model, bool lockInclusion);

// The content of a fixed target: "word = replacement" for the substitution list, the exclusion
// words, the words of the top-level items for "<ROOT>", nothing for a new category.
QStringList DropTargetWords(const CategorizationModel& model, const QString& target);
// The words of a category's direct items (not those of its sub-categories), sorted. The category is
// the first node from `position` on whose text equals `text`.
QStringList DropCategoryWords(const CategorizationModel& model, const QString& text, int position);

// A substitution line of the word list ("word = replacement") split into its two trimmed parts.
QPair<QString, QString> SplitSubstitutionLine(const QString& line);

// The pointer tests, in the host grid's coordinates: the panel stands immediately left of the grid,
// its top at the grid's top. Over the panel when it is wider than 10 pixels, -width < x < -4 and
// 0 <= y < height.
bool MouseOverDropPanel(int panelWidth, int panelHeight, int x, int y);
// The row of the targets under y: the targets begin `top` pixels below the panel's top (20 on the
// Frequencies page, the height of the top panel elsewhere), every row lineHeight high, and the
// division rounds toward zero. The rows count the fixed targets first, then the categories in tree
// order. Negative above the targets.
int DropRowUnderY(int y, int top, int lineHeight);

// The drop undo list: lines of the change's undo id, a TAB and the operand.
class DropUndoList
{
public:
    // Records a drop under the undo id of the newest line of the change list; nothing with an empty
    // change list.
    void add(const QString& operand, const StringItemList& changeList);
    bool isEmpty() const { return lines_.isEmpty(); }
    const QStringList& lines() const { return lines_; }
    // The undo id of the newest drop, 0 when none.
    qint64 lastId() const;
    // Forgets the drops of an undone change.
    void forget(qint64 id);
    void clear() { lines_.clear(); }
    // The Undo button: enabled when drops and changes are both recorded.
    bool canUndo(const StringItemList& changeList) const { return !lines_.isEmpty() && !changeList.isEmpty(); }

private:
    QStringList lines_;
};

// The Undo button's hint for the newest change line: "Undo %s" for the categorization dictionary,
// "Undo %s from %s" for a removal from another list, else "Undo %s in %s".
QString DropUndoHint(const QString& changeLine);

// The state of a drop panel and of the words sent to the dictionaries (the main window keeps its
// panel's).
struct DropState {
    DropUndoList undo;
    // Words sent to a dictionary since the last run (sorted, without duplicates); the suggestions
    // leave them out.
    QStringList SentWordsList;
    // The panel's content reflects the dictionary; cleared by changes of its structure elsewhere.
    bool contentCurrent = false;
    // The panel's last width of 150 pixels or more; the hosts' open buttons restore it.
    int lastWideWidth = 200;

    void addSentWords(const QStringList& words);
};

} // namespace vx
