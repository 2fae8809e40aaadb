// The tree the windows use for categories and lists of folders, with its text form: one line per item,
// indented by one tab per level.
#pragma once

#include <QStringList>
#include <QTreeWidget>

namespace vx
{

class TreeControl : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TreeControl(QWidget* parent = nullptr);

    // Appends an item under `parent` (top level when null) and returns it.
    QTreeWidgetItem* addItem(QTreeWidgetItem* parent, const QString& text);
    // Every item in display order, each line indented by a tab per level.
    QStringList toLines() const;
    // Rebuilds the tree from such lines; a line indented deeper than one level below the previous one
    // is placed one level below it.
    void fromLines(const QStringList& lines);
    // The colour of the focused selection.
    void setSelectionColor(const QColor& color);
};

} // namespace vx
