// The categorization dictionary as the compiler reads it: a tree of categories, items, expressions
// and rules in tree order, with check marks, expansion, and the locked and hidden category paths.
// The dictionary tree of the main window fills it (or replaces it with its own model).
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace vx
{

struct CategoryTreeNode {
    QString text; // the node's line text without its indentation: "HAPPY (2)", "EMOTIONS"
    int level = 0; // 0 at the top
    bool checked = true; // its check box in "Select items" mode
    bool expanded = true; // its children are shown
};

class CategoryTree
{
public:
    QVector<CategoryTreeNode> nodes;
    // Paths ("\TOP\SUB", each level's text preceded by "\") of unbreakable and of hidden categories.
    QStringList lockedCategories;
    QStringList hiddenCategories;

    int count() const { return int(nodes.size()); }
    bool isEmpty() const { return nodes.isEmpty(); }
    void clear() { nodes.clear(); }
    void add(const QString& text, int level, bool checked = true, bool expanded = true)
    {
        nodes.push_back({ text, level, checked, expanded });
    }

    bool hasChildren(int i) const;
    int parent(int i) const; // -1 for a top-level node
    // "\" followed by each level's text from the top down to the node itself.
    QString fullPath(int i) const;
    // True when every ancestor is expanded.
    bool isVisible(int i) const;
    // The deepest level (from 0), -1 for an empty tree.
    int deepestLevel() const;

    bool IsCategoryLocked(const QString& path) const;
    bool IsCategoryHidden(const QString& path) const;

    // One line per node: one TAB per level, then the text (the model file's "[CATEGORIZATION]"
    // lines and ".cat" files).
    QStringList toLines() const;
    // Reads such lines: the depth of a line is 1 + its TABs; a line deeper than its predecessor by
    // more than one level is put one level below it.
    static CategoryTree fromLines(const QStringList& lines);
};

// 1 + the number of TAB characters in the line.
int GetTabLevel(const QString& line);

} // namespace vx
