// Tree with a tab-indented text form.
#include "common/ui/TreeControl.h"

#include <QHeaderView>

namespace vx
{

// Keeps a one-column tree and converts it to and from text lines in which leading tabs give the
// depth. Writing walks the items depth first, so parents come before their children. Reading
// depends on that order, because it finds each parent among the items already added.
TreeControl::TreeControl(QWidget* parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
}

QTreeWidgetItem* TreeControl::addItem(QTreeWidgetItem* parent, const QString& text)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    return item;
}

namespace
{

    void collect(const QTreeWidgetItem* item, int depth, QStringList& out)
    {
        out.append(QString(depth, QLatin1Char('\t')) + item->text(0));
        for (int i = 0; i < item->childCount(); ++i)
            collect(item->child(i), depth + 1, out);
    }

} // namespace

QStringList TreeControl::toLines() const
{
    QStringList out;
    for (int i = 0; i < topLevelItemCount(); ++i)
        collect(topLevelItem(i), 0, out);
    return out;
}

void TreeControl::fromLines(const QStringList& lines)
{
    clear();
    QList<QTreeWidgetItem*> stack; // last item at each depth
    for (const QString& line : lines) {
        int depth = 0;
        while (depth < line.size() && line[depth] == QLatin1Char('\t'))
            ++depth;
        // A line may go at most one level below the line before it: three tabs after a top-level
        // item count as one.
        depth = std::min<int>(depth, int(stack.size()));
        QTreeWidgetItem* parent = depth > 0 ? stack[depth - 1] : nullptr;
        QTreeWidgetItem* item = addItem(parent, line.mid(depth));
        // Drops the entries at this depth and deeper, so later lines cannot attach to a finished
        // branch.
        stack.resize(depth);
        stack.append(item);
    }
}

void TreeControl::setSelectionColor(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::Highlight, color);
    setPalette(pal);
}

} // namespace vx
