// What the drop panel shows and how it is hit.
#include "engine/model/DropTargets.h"

#include "engine/model/CategorizationModel.h"
#include "engine/model/DictionaryChangeLog.h"

#include <algorithm>

#include <QCoreApplication>

namespace vx
{

// Computes what the drop panel lists from the dictionary model, maps the pointer to a row, and
// keeps the text records behind the one-step undo. A tree node whose text contains " (" counts as
// a word item here and any other node as a category; the category and word listings both rest on
// that test. The position stored with a category can serve as the starting point for looking up
// its words. An undo entry takes its id from the newest change line, so a change must be recorded
// before its drop is added.
QStringList DropFixedTargets(bool lockExclusion, bool lockInclusion)
{
    QStringList out;
    if (!lockExclusion)
        out << kExclusionTarget;
    out << kSubstitutionTarget;
    if (!lockInclusion)
        out << kNewCategoryTarget;
    out << kRootTarget;
    return out;
}

QList<DropCategory> DropCategories(const CategorizationModel& model, bool lockInclusion)
{
    QList<DropCategory> out;
    if (lockInclusion)
        return out;
    for (int i = 0; i < model.tree.count(); ++i)
        if (!model.text(i).contains(QStringLiteral(" (")))
            out.append({ model.text(i), model.level(i), i });
    return out;
}

QStringList DropTargetWords(const CategorizationModel& model, const QString& target)
{
    QStringList out;
    if (target == kSubstitutionTarget) {
        // Rows with an empty word are the grid's blank rows and would otherwise show as " = ".
        for (const SubstitutionRow& r : model.substitution)
            if (!r.first.isEmpty())
                out << r.first + QStringLiteral(" = ") + r.second;
    } else if (target == kExclusionTarget) {
        out = model.exclusion;
    } else if (target == kRootTarget) {
        for (int i = 0; i < model.tree.count(); ++i)
            if (model.level(i) == 0 && model.text(i).contains(QStringLiteral(" (")))
                out << CategorizationModel::itemWord(model.text(i));
        out.sort(Qt::CaseInsensitive);
    }
    return out;
}

QStringList DropCategoryWords(const CategorizationModel& model, const QString& text, int position)
{
    QStringList out;
    int category = -1;
    // Starting at the given position tells apart categories that share a text in different
    // branches. A negative position searches from the top, and one past the end finds nothing.
    for (int i = std::max(0, position); i < model.tree.count() && category < 0; ++i)
        if (model.text(i) == text)
            category = i;
    if (category < 0)
        return out;
    for (int child : model.children(category))
        if (model.text(child).contains(QStringLiteral(" (")))
            out << CategorizationModel::itemWord(model.text(child));
    out.sort(Qt::CaseInsensitive);
    return out;
}

QPair<QString, QString> SplitSubstitutionLine(const QString& line)
{
    const QString trimmed = line.trimmed();
    // The first equals sign splits the line, so "a = b = c" gives "a" and "b = c".
    const int eq = int(trimmed.indexOf(u'='));
    if (eq < 0)
        return { trimmed, QString() };
    return { trimmed.left(eq).trimmed(), trimmed.mid(eq + 1).trimmed() };
}

bool MouseOverDropPanel(int panelWidth, int panelHeight, int x, int y)
{
    // The panel lies at negative x: with a width of 200, x from -199 to -5 is a hit.
    return panelWidth > 10 && -panelWidth < x && x < -4 && 0 <= y && y < panelHeight;
}

int DropRowUnderY(int y, int top, int lineHeight)
{
    // Guards the division below. With top 20 and lineHeight 16, y 55 gives 35 / 16, which is row
    // 2.
    if (lineHeight <= 0)
        return -1;
    const int row = (y - top) / lineHeight; // C++ division rounds toward zero
    return row < 0 ? -1 : row;
}

void DropUndoList::add(const QString& operand, const StringItemList& changeList)
{
    if (changeList.isEmpty())
        return;
    lines_ << QString::number(changeList.last().object) + u'\t' + operand;
}

qint64 DropUndoList::lastId() const
{
    if (lines_.isEmpty())
        return 0;
    // The id ends at the first TAB, so TABs inside the operand do no harm.
    return lines_.last().section(u'\t', 0, 0).toLongLong();
}

void DropUndoList::forget(qint64 id)
{
    // The TAB belongs to the prefix, so forgetting 12 leaves the lines of 123 in place.
    const QString prefix = QString::number(id) + u'\t';
    lines_.removeIf([&](const QString& l) { return l.startsWith(prefix); });
}

QString DropUndoHint(const QString& changeLine)
{
    QString listName, description;
    DictionaryChangeLog::GetUndoDescription(changeLine, listName, description);
    // Told apart by the change's code, not by its texts, which follow the interface's language: the
    // second letter names the list ("A" the categorization dictionary), and the deletions ("D"),
    // whose descriptions read "Remove ...", say which list the entry left.
    if (changeLine.size() > 1 && changeLine[1] == u'A')
        return QCoreApplication::translate("DropPanel", "Undo %1").arg(description);
    if (changeLine.startsWith(u'D'))
        return QCoreApplication::translate("DropPanel", "Undo %1 from %2").arg(description, listName);
    return QCoreApplication::translate("DropPanel", "Undo %1 in %2").arg(description, listName);
}

void DropState::addSentWords(const QStringList& words)
{
    for (const QString& w : words) {
        const QString t = w.trimmed();
        if (t.isEmpty())
            continue;
        // The binary search needs the list in QString's own case-sensitive order, and inserting at
        // the found place keeps it so. "Cat" and "cat" are two entries.
        const auto at = std::lower_bound(SentWordsList.begin(), SentWordsList.end(), t);
        if (at == SentWordsList.end() || *at != t)
            SentWordsList.insert(at, t);
    }
}

} // namespace vx
