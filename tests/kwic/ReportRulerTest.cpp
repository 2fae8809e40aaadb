// The report editor's ruler: it shows the indents and tab stops of the paragraph at the cursor, and
// dragging its markers sets the indents of the paragraphs under the cursor.
// The window's tabStops are called only here: they let the test drive and read the window.
#include "kwic/ui/ReportRuler.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

using namespace vx;

namespace
{
// The ruler above an editor of three paragraphs, shown so that it has its real geometry.
struct Editor {
    QWidget host;
    QTextEdit* edit;
    ReportRuler* ruler;
    Editor()
    {
        auto* layout = new QVBoxLayout(&host);
        edit = new QTextEdit(&host);
        ruler = new ReportRuler(edit, &host);
        layout->addWidget(ruler);
        layout->addWidget(edit);
        host.resize(700, 400);
        edit->setPlainText(QStringLiteral("First paragraph\nSecond paragraph\nThird paragraph"));
        host.show();
    }
    QTextBlockFormat block(int number) const { return edit->document()->findBlockByNumber(number).blockFormat(); }
    void setBlock(int number, const QTextBlockFormat& f)
    {
        QTextCursor c(edit->document()->findBlockByNumber(number));
        c.setBlockFormat(f);
    }
    void putCursorIn(int number, int extendTo = -1)
    {
        QTextCursor c(edit->document()->findBlockByNumber(number));
        if (extendTo >= 0)
            c.setPosition(edit->document()->findBlockByNumber(extendTo).position(), QTextCursor::KeepAnchor);
        edit->setTextCursor(c);
    }
    void drag(ReportRuler::Handle handle, int pixels)
    {
        const QPoint from = ruler->handleRect(handle).center();
        const QPoint to = from + QPoint(pixels, 0);
        auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent e(type, QPointF(at), QPointF(ruler->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(ruler, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
};

QTextBlockFormat indents(double left, double textIndent, double right = 0)
{
    QTextBlockFormat f;
    f.setLeftMargin(left);
    f.setTextIndent(textIndent);
    f.setRightMargin(right);
    return f;
}
} // namespace

// Each marker dragged by whole steps of the scale, from a paragraph's indents (in steps) to the indents
// the paragraph gets: the first line alone, the left indent with the first line staying in place, both
// together, and never left of the text area.
TEST(ReportRuler, DraggingAnIndentSetsItOnTheParagraph)
{
    using H = ReportRuler::Handle;
    struct Case {
        const char* name;
        double left, firstLine; // before, in steps
        H handle;
        int steps;
        double leftAfter, firstAfter; // in steps
    };
    const Case cases[] = {
        { "first line right", 0, 0, H::FirstLine, 4, 0, 4 },
        { "first line left of the left indent", 4, 4, H::FirstLine, -3, 4, 1 },
        { "left indent keeps the first line", 0, 0, H::Left, 5, 5, 0 },
        { "both together", 2, 3, H::Both, 3, 5, 6 },
        { "both stop at the text area's edge", 2, 3, H::Both, -6, 0, 1 },
        { "first line stops at the edge", 2, 2, H::FirstLine, -10, 2, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor e;
        const double step = e.ruler->step();
        e.setBlock(1, indents(c.left * step, (c.firstLine - c.left) * step));
        e.putCursorIn(1);
        EXPECT_NEAR(e.ruler->indents().left, c.left * step, 0.01);
        e.drag(c.handle, int(std::lround(c.steps * step)));
        EXPECT_NEAR(e.block(1).leftMargin(), c.leftAfter * step, 0.01);
        EXPECT_NEAR(e.block(1).leftMargin() + e.block(1).textIndent(), c.firstAfter * step, 0.01);
        EXPECT_NEAR(e.ruler->indents().firstLine, c.firstAfter * step, 0.01);
        // The paragraphs not under the cursor keep theirs.
        EXPECT_EQ(e.block(0).leftMargin(), 0);
        EXPECT_EQ(e.block(2).textIndent(), 0);
    }
}

// The right indent follows the marker (to the nearest step of the scale) and never crosses the left one;
// a selection over paragraphs sets them all.
TEST(ReportRuler, TheRightIndentAndASelectionOfParagraphs)
{
    Editor e;
    const double step = e.ruler->step();
    e.putCursorIn(0, 1);
    e.drag(ReportRuler::Handle::Right, int(std::lround(-6 * step)));
    for (int b : { 0, 1 })
        EXPECT_NEAR(e.block(b).rightMargin(), 6 * step, step / 2 + 0.01) << b;
    EXPECT_EQ(e.block(2).rightMargin(), 0);

    e.putCursorIn(2);
    e.drag(ReportRuler::Handle::Left, int(std::lround(4 * step)));
    e.drag(ReportRuler::Handle::Right, -5000);
    const QTextBlockFormat f = e.block(2);
    const QRect leftMarker = e.ruler->handleRect(ReportRuler::Handle::Left);
    const QRect rightMarker = e.ruler->handleRect(ReportRuler::Handle::Right);
    EXPECT_GT(rightMarker.center().x() - leftMarker.center().x(), int(step)) << f.rightMargin();
    EXPECT_GT(f.rightMargin(), 0);
}

// The ruler shows the paragraph at the cursor: its indents (indent levels from the tool bar count in the
// left one), its tab stops; a drag folds the indent level into the margin.
TEST(ReportRuler, ItFollowsTheParagraphAtTheCursor)
{
    Editor e;
    const double step = e.ruler->step();
    QTextBlockFormat tabbed = indents(30, -10, 20);
    tabbed.setTabPositions({ QTextOption::Tab(72, QTextOption::LeftTab), QTextOption::Tab(144, QTextOption::LeftTab) });
    e.setBlock(0, tabbed);
    QTextBlockFormat level;
    level.setIndent(2);
    e.setBlock(2, level);
    e.putCursorIn(0);
    EXPECT_EQ(e.ruler->indents().left, 30);
    EXPECT_EQ(e.ruler->indents().firstLine, 20);
    EXPECT_EQ(e.ruler->indents().right, 20);
    EXPECT_EQ(e.ruler->tabStops(), QList<double>({ 72, 144 }));
    const int firstAt = e.ruler->handleRect(ReportRuler::Handle::FirstLine).center().x();
    e.putCursorIn(1);
    EXPECT_EQ(e.ruler->indents().left, 0);
    EXPECT_TRUE(e.ruler->tabStops().isEmpty());
    EXPECT_EQ(firstAt - e.ruler->handleRect(ReportRuler::Handle::FirstLine).center().x(), 20);
    e.putCursorIn(2);
    const double levelWidth = 2 * e.edit->document()->indentWidth();
    EXPECT_EQ(e.ruler->indents().left, levelWidth);
    e.drag(ReportRuler::Handle::Both, int(std::lround(step)));
    EXPECT_EQ(e.block(2).indent(), 0);
    EXPECT_NEAR(e.block(2).leftMargin(), std::round((levelWidth + step) / step) * step, 0.01);
}
