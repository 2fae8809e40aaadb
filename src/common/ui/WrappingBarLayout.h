// A bar of buttons that goes on in a second row when the window is too narrow for all of them, so that no
// caption is cut (a translation's captions are often longer than the English ones). Items keep their
// order and their own widths; a stretch added to the bar pushes what follows it to the right of its row.
#pragma once

#include <QLayout>
#include <QList>

namespace vx
{

class WrappingBarLayout : public QLayout
{
public:
    explicit WrappingBarLayout(QWidget* parent = nullptr, int spacing = 4);
    ~WrappingBarLayout() override;

    void addItem(QLayoutItem* item) override;
    // Pushes the items after it to the right end of their row.
    void addStretch(int stretch = 1);
    // A fixed gap between two items of a row.
    void addSpacing(int width);
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Lays the items out in `rect` (moving them when `apply`), and answers the height it takes.
    int place(const QRect& rect, bool apply) const;
    QList<QLayoutItem*> items_;
    QList<bool> stretchBefore_; // per item: a stretch stands before it
    bool pendingStretch_ = false;
};

} // namespace vx
