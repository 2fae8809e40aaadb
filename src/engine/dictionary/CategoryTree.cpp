// The plain categorization tree read by the dictionary compiler.
#include "engine/dictionary/CategoryTree.h"

#include <algorithm>

namespace vx
{

int GetTabLevel(const QString& line)
{
    return 1 + int(line.count(QLatin1Char('\t')));
}

bool CategoryTree::hasChildren(int i) const
{
    return i >= 0 && i + 1 < nodes.size() && nodes[i + 1].level > nodes[i].level;
}

int CategoryTree::parent(int i) const
{
    if (i < 0 || i >= nodes.size())
        return -1;
    const int level = nodes[i].level;
    for (int j = i - 1; j >= 0; --j)
        if (nodes[j].level < level)
            return j;
    return -1;
}

QString CategoryTree::fullPath(int i) const
{
    QStringList parts;
    for (int j = i; j >= 0; j = parent(j))
        parts.prepend(nodes[j].text);
    return parts.isEmpty() ? QString() : QLatin1Char('\\') + parts.join(QLatin1Char('\\'));
}

bool CategoryTree::isVisible(int i) const
{
    for (int j = parent(i); j >= 0; j = parent(j))
        if (!nodes[j].expanded)
            return false;
    return true;
}

int CategoryTree::deepestLevel() const
{
    int deepest = -1;
    for (const CategoryTreeNode& n : nodes)
        deepest = std::max(deepest, n.level);
    return deepest;
}

// The lists are compared without regard to case, as string lists look their entries up.
bool CategoryTree::IsCategoryLocked(const QString& path) const
{
    return lockedCategories.contains(path, Qt::CaseInsensitive);
}

bool CategoryTree::IsCategoryHidden(const QString& path) const
{
    return hiddenCategories.contains(path, Qt::CaseInsensitive);
}

QStringList CategoryTree::toLines() const
{
    QStringList lines;
    lines.reserve(nodes.size());
    for (const CategoryTreeNode& n : nodes)
        lines << QString(n.level, QLatin1Char('\t')) + n.text;
    return lines;
}

CategoryTree CategoryTree::fromLines(const QStringList& lines)
{
    CategoryTree tree;
    int previous = -1;
    for (const QString& line : lines) {
        int tabs = 0;
        while (tabs < line.size() && line[tabs] == QLatin1Char('\t'))
            ++tabs;
        const int level = std::min(tabs, previous + 1);
        // A node's text holds no TAB: one inside the text would read as a further level.
        tree.add(line.mid(tabs).replace(QLatin1Char('\t'), QLatin1Char(' ')), level);
        previous = level;
    }
    return tree;
}

} // namespace vx
