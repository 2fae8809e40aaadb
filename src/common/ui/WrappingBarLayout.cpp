// A bar of buttons that goes on in a second row when the window is too narrow.
#include "common/ui/WrappingBarLayout.h"

#include <QWidget>

#include <algorithm>

namespace vx
{

WrappingBarLayout::WrappingBarLayout(QWidget* parent, int spacing)
    : QLayout(parent)
{
    setSpacing(spacing);
}

WrappingBarLayout::~WrappingBarLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void WrappingBarLayout::addItem(QLayoutItem* item)
{
    items_.append(item);
    stretchBefore_.append(pendingStretch_);
    pendingStretch_ = false;
    invalidate();
}

void WrappingBarLayout::addStretch(int)
{
    pendingStretch_ = true;
}

void WrappingBarLayout::addSpacing(int width)
{
    addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

QLayoutItem* WrappingBarLayout::takeAt(int index)
{
    if (index < 0 || index >= items_.size())
        return nullptr;
    stretchBefore_.removeAt(index);
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

QSize WrappingBarLayout::minimumSize() const
{
    // As narrow as its widest item: the rest goes to further rows.
    QSize size;
    for (const QLayoutItem* item : items_)
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize WrappingBarLayout::sizeHint() const
{
    // All items in one row.
    int width = 0, height = 0, shown = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        width += item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
        ++shown;
    }
    const QMargins m = contentsMargins();
    return { width + std::max(0, shown - 1) * spacing() + m.left() + m.right(), height + m.top() + m.bottom() };
}

void WrappingBarLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const int height = place(rect, true);
    // Not every layout above asks a bar how tall it is at its width: the bar says so by its least height,
    // which lays the window out again once (the second pass finds the same height).
    if (QWidget* bar = parentWidget(); bar && bar->minimumHeight() != height)
        bar->setMinimumHeight(height);
}

int WrappingBarLayout::place(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = spacing();
    // The rows: each as many items as fit, in order.
    struct Row {
        int first = 0, last = 0, width = 0, height = 0;
    };
    QList<Row> rows;
    Row row;
    int placed = 0;
    for (int i = 0; i < items_.size(); ++i) {
        if (items_[i]->isEmpty())
            continue;
        const QSize hint = items_[i]->sizeHint();
        const int wanted = placed == 0 ? hint.width() : row.width + gap + hint.width();
        if (placed > 0 && wanted > area.width()) {
            rows.append(row);
            row = Row { i, i, hint.width(), hint.height() };
            placed = 1;
            continue;
        }
        if (placed == 0)
            row.first = i;
        row.last = i;
        row.width = wanted;
        row.height = std::max(row.height, hint.height());
        ++placed;
    }
    if (placed > 0)
        rows.append(row);
    int y = area.y();
    for (const Row& r : rows) {
        if (apply) {
            // A stretch in the row takes the row's free width.
            const int free = std::max(0, area.width() - r.width);
            int x = area.x();
            bool first = true;
            for (int i = r.first; i <= r.last; ++i) {
                if (items_[i]->isEmpty())
                    continue;
                if (!first)
                    x += gap;
                if (stretchBefore_[i] && !first)
                    x += free;
                first = false;
                const QSize hint = items_[i]->sizeHint();
                items_[i]->setGeometry(QRect(QPoint(x, y + (r.height - hint.height()) / 2), hint));
                x += hint.width();
            }
        }
        y += r.height + gap;
    }
    const QMargins m = contentsMargins();
    return rows.isEmpty() ? m.top() + m.bottom() : y - gap - area.y() + m.top() + m.bottom();
}

} // namespace vx
