// The ruler above the report editor: a scale with the current paragraph's first-line, left and right
// indents and its tab stops; dragging an indent sets it on the paragraphs under the cursor.
#pragma once

#include <QList>
#include <QWidget>

class QTextEdit;

namespace vx
{

class ReportRuler : public QWidget
{
    Q_OBJECT
public:
    // The markers a user drags: the first line's indent (top), the left indent (bottom, the first line
    // stays where it is), both together (the box under the left indent) and the right indent.
    enum class Handle { None, FirstLine, Left, Both, Right };

    // Indents of a paragraph in the document's pixels, measured from the text area's left edge (first
    // line and left) or its right edge (right).
    struct Indents {
        double firstLine = 0;
        double left = 0;
        double right = 0;
    };

    explicit ReportRuler(QTextEdit* editor, QWidget* parent = nullptr);

    // What the ruler shows: the indents and tab stops of the paragraph at the cursor.
    Indents indents() const { return shown_; }
    QList<double> tabStops() const { return tabs_; }
    // Where a handle is drawn, in the ruler's coordinates (its centre line is the indent's position).
    QRect handleRect(Handle handle) const;
    // The width of one step of the scale in the document's pixels: dragged indents land on these steps.
    double step() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void follow();
    // The ruler's x of the text area's left edge, and the width of the text area.
    double origin() const;
    double textWidth() const;
    double xOf(double position) const { return origin() + position; }
    Indents dragged(double x) const;

    QTextEdit* editor_;
    Indents shown_;
    QList<double> tabs_;
    Handle dragging_ = Handle::None;
    double pressX_ = 0;
    Indents atPress_;
};

} // namespace vx
