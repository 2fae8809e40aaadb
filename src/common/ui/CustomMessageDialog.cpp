// The message-box form and its two layouts.
#include "common/ui/CustomMessageDialog.h"

#include "common/ui/WindowPlacement.h"
#include "common/userio/UserDialogs.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextLayout>

namespace vx
{

namespace
{
    // Shows a message in a window whose parts are placed by hand, without a Qt layout. prepare
    // must run before the box is shown: it measures the text, picks the label or the memo, sizes
    // the form and chooses the buttons. layoutButtons then places the visible buttons, and runs
    // again from resizeEvent whenever the size changes. The buttons and reject end the dialog
    // through done with the mr codes, which are what the caller gets as the result.
    constexpr int kEdge = 12; // left and top of the label and the memo
    constexpr int kPanelHeight = 44; // the button panel, anchored to the bottom
} // namespace

CustomMessageDialog::CustomMessageDialog(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("CustomMessageDlg"));
    setMinimumWidth(kMinWidth);
    messageLabel = new QLabel(this);
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->move(kEdge, kEdge);
    messageText = new QPlainTextEdit(this);
    messageText->setFrameShape(QFrame::NoFrame);
    messageText->setReadOnly(true);
    // prepare computes the memo's size from bare text widths and line heights, so the document
    // must add no margin of its own.
    messageText->document()->setDocumentMargin(0);
    messageText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    messageText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    messageText->setPalette(palette());
    messageText->move(kEdge, kEdge);
    messageText->hide();
    ButtonPanel = new QWidget(this);
    YesButton = new QPushButton(tr("&Yes "), ButtonPanel);
    NoButton = new QPushButton(tr("&No "), ButtonPanel);
    OkButton = new QPushButton(tr("OK"), ButtonPanel);
    connect(YesButton, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(NoButton, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(OkButton, &QPushButton::clicked, this, [this] { done(mrOk); });
}

// Asks the dialog's own screen first, then the primary one; without either, 768 stands in so the
// size limits still work.
int CustomMessageDialog::screenHeight() const
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
}

void CustomMessageDialog::prepare(const QString& text, const QString& caption, bool ask)
{
    setWindowTitle(caption);
    messageLabel->setText(text);
    messageLabel->show();
    messageText->hide();
    // Gives the label its unwrapped width, which the choice of layout below depends on.
    messageLabel->adjustSize();

    const QFontMetrics fm(font());
    const int screenLimit = screenHeight() - kScreenMargin;
    // A single line of exactly 550 pixels still fits the label; a line break sends even a short
    // text to the memo.
    usesMemo_ = messageLabel->width() > kMemoWrapWidth || text.contains(QLatin1Char('\r'))
        || text.contains(QLatin1Char('\n'));
    int formWidth = 0, formHeight = 0;
    if (usesMemo_) {
        // Wrap the text at the memo's width as the memo will display it, then size the memo to the
        // widest displayed line; tabs count as five "M" each.
        const int tabWidth = 5 * fm.horizontalAdvance(QLatin1Char('M'));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTabStopDistance(tabWidth);
        messageText->document()->setDefaultTextOption(option);
        messageText->setTabStopDistance(tabWidth);
        // Starting at 200 sets a lower bound: the memo is at least 210 pixels wide and the form at
        // least 234.
        int widest = 200, lines = 0;
        // CR LF stands first in the pattern so that it counts as one break; otherwise "a\r\nb"
        // would gain an empty line.
        const QStringList paragraphs = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        for (const QString& paragraph : paragraphs) {
            QTextLayout layout(paragraph, font());
            layout.setTextOption(option);
            layout.beginLayout();
            int linesHere = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // The width must be set before the line's start and length are read, as this call
                // decides where the line breaks.
                line.setLineWidth(kMemoWrapWidth);
                const QString shown = paragraph.mid(line.textStart(), line.textLength());
                const int tabs = int(shown.count(QLatin1Char('\t')));
                QString plain = shown;
                plain.remove(QLatin1Char('\t'));
                // A tab moves the text by at most one tab width, so counting the full width for
                // each leaves enough room.
                widest = std::max(widest, fm.horizontalAdvance(plain.trimmed()) + tabs * tabWidth);
                ++linesHere;
            }
            layout.endLayout();
            // An empty paragraph counts as one line, so blank lines keep their height.
            lines += std::max(1, linesHere);
        }
        messageText->setPlainText(text);
        const int memoWidth = widest + 10;
        int memoHeight = lines * fm.lineSpacing();
        // Three lines of 16 pixels give a memo of 48 and a form of 48 + 44 + 48 = 140.
        formHeight = memoHeight + kPanelHeight + 4 * kEdge;
        // On a screen 1080 high the limit is 1030. Sixty lines of 16 pixels would need 1052, so
        // the form stops at 1030, the memo gets 1030 - 44 - 12 - 10 = 964 and the rest is reached
        // by scrolling.
        if (formHeight > screenLimit) {
            formHeight = screenLimit;
            memoHeight = formHeight - kPanelHeight - kEdge - 10;
            messageText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        } else {
            while (kEdge + memoHeight + 10 >= formHeight - kPanelHeight && formHeight < screenLimit)
                ++formHeight;
        }
        messageText->resize(memoWidth, memoHeight);
        messageText->show();
        messageLabel->hide();
        formWidth = memoWidth + 2 * kEdge;
    } else {
        // A label 120 pixels wide needs 144 and gets the minimum of 200; one of 400 gives 424.
        formWidth = std::max(kMinWidth, messageLabel->width() + 2 * kEdge);
        formHeight = 4 * kEdge + messageLabel->height() + kPanelHeight;
        while (kEdge + messageLabel->height() + 10 >= formHeight - kPanelHeight && formHeight < screenLimit)
            ++formHeight;
    }
    // Set before layoutButtons runs, which leaves hidden buttons out of the row.
    YesButton->setVisible(ask);
    NoButton->setVisible(ask);
    OkButton->setVisible(!ask);
    // Enter presses the first button wherever the focus is (the memo of a long text takes it), and
    // Escape closes the box (reject).
    QPushButton* first = ask ? YesButton : OkButton;
    for (QPushButton* b : { YesButton, NoButton, OkButton })
        b->setDefault(b == first);
    first->setFocus();
    resize(formWidth, formHeight);
    // Centres the box vertically and leaves its horizontal position alone: a height of 140 on a
    // 1080 screen puts it at 470.
    move(x(), (screenHeight() - formHeight) / 2);
    // Called directly because a hidden window gets its resize event only when shown, and an
    // unchanged size brings none.
    layoutButtons();
}

void CustomMessageDialog::layoutButtons()
{
    ButtonPanel->setGeometry(0, height() - kPanelHeight, width(), kPanelHeight);
    QList<QPushButton*> visible;
    // isHidden tells whether a button was itself switched off; isVisible would be false for all of
    // them until the dialog is on screen.
    for (QPushButton* b : { YesButton, NoButton, OkButton })
        if (!b->isHidden())
            visible.append(b);
    const int w = 80, gap = 8;
    // Centres the row: two buttons in a width of 300 start at (300 - 160 - 8) / 2 = 66 and 154.
    int x = (width() - int(visible.size()) * w - (int(visible.size()) - 1) * gap) / 2;
    for (QPushButton* b : visible) {
        b->setGeometry(x, (kPanelHeight - 26) / 2, w, 26);
        x += w + gap;
    }
}

// QDialog calls this for Escape and for closing the window, so both end with mrCancel instead of
// QDialog's own Rejected.
void CustomMessageDialog::reject()
{
    done(mrCancel);
}

void CustomMessageDialog::showEvent(QShowEvent* event)
{
    FitFormToMonitor(this, true);
    raise();
    QDialog::showEvent(event);
}

void CustomMessageDialog::resizeEvent(QResizeEvent* event)
{
    layoutButtons();
    QDialog::resizeEvent(event);
}

void CustomMessageDialog::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Right widens and Ctrl+Down heightens the box and its memo by 10 pixels.
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_Right) {
            resize(width() + 10, height());
            // The memo is in no layout, so it has to grow by the same step as the form; the button
            // panel follows through resizeEvent.
            messageText->resize(messageText->width() + 10, messageText->height());
            return;
        }
        if (event->key() == Qt::Key_Down) {
            resize(width(), height() + 10);
            messageText->resize(messageText->width(), messageText->height() + 10);
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

} // namespace vx
