// The outline beside the keyword-in-context rows: the items of the outline with their counts (and, with a
// target value, its corrected proportion) under "SHOW ALL ITEMS", the items counted less than a minimum
// hidden, and the menu that expands, collapses, sets the minimum and sorts.
#pragma once

#include <QTreeWidget>

#include <functional>

class QMenu;

namespace vx
{

struct KwicOutline;

class KwicOutlineTree : public QTreeWidget
{
public:
    explicit KwicOutlineTree(QWidget* parent = nullptr);

    // Shows the outline, the first item "SHOW ALL ITEMS", with the minimum back at its default. With a
    // target (`proportion` set), a third column headed `targetHeader` holds the proportion of each item's
    // share of target rows. `elide` says which end of an item's text a narrow tree keeps in sight.
    void showOutline(const KwicOutline& outline, Qt::TextElideMode elide, const QString& targetHeader,
        const std::function<double(double share)>& proportion);
    // Whether the item is the first one, which stands for all rows.
    bool isShowAll(QTreeWidgetItem* item) const;

    // Changes the minimum by `delta` (0 resets it, and its default, to 1); SetMinimumAsDefault keeps it
    // for later outlines.
    void ChangeOutlineMinimum(int delta);
    void SetMinimumAsDefault();
    int outlineMinimum() const { return minimum_; }
    int outlineDefaultMinimum() const { return defaultMinimum_; }
    // Sorts the items by word (0), frequency (1) or target proportion (2); "SHOW ALL ITEMS" stays first.
    void sortOutline(int column, bool descending);

    // The item texts in tree order (depth-first, two blanks per level), the hidden ones left out.
    QStringList visibleOutline() const;
    // Makes the first item with this text current; false when none has it.
    bool selectOutlineItem(const QString& text);
    // The tree's menu at a point of its viewport; its Sort entries are offered with a target only.
    void popupMenu(const QPoint& point, bool offerSort);

private:
    void buildMenu();
    void applyMinimum();

    QMenu* menu_ = nullptr;
    QMenu* sortMenu_ = nullptr;
    int minimum_ = 1;
    int defaultMinimum_ = 1;
};

} // namespace vx
