// The program's message box: its two layouts, the scripted answers and the real modal path.
#include "common/userio/Messages.h"
#include "common/environment/ServiceSlot.h"
#include "common/look/Colors.h"
#include "common/ui/CustomMessageDialog.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/WidgetDialogs.h"
#include "common/userio/Progress.h"
#include "common/userio/ScriptedDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Tests the message box at three depths. The layout tests call prepare() on a dialog that is never
// shown and measure the result. The scripted test swaps in a queue of answers, so the message
// functions return at once and leave a record. The widget tests open the real modal box; since
// that call blocks until the box closes, each case queues its button press or key on a timer
// beforehand and then compares the returned code.
int screenHeight()
{
    return QGuiApplication::primaryScreen()->geometry().height();
}

} // namespace

// Both layouts live in the same dialog, and prepare() shows either the label or the memo. The
// dialog itself stays closed here, so visibility is asked with isVisibleTo(), which tells whether
// a child would show if its parent did; isVisible() would be false for every child.
TEST(MessageBoxLayout, ShortAndLongMessagesChooseTheirLayout)
{
    struct Case {
        const char* name;
        QString text;
        bool memo;
    };
    // 60 times five characters, less the trailing space, gives 299 characters without a line
    // break, so only the width can choose the memo.
    const QString longLine = QString(QStringLiteral("word ")).repeated(60).trimmed();
    const QList<Case> cases { { "short line", QStringLiteral("Saved."), false },
        { "line break", QStringLiteral("First line\nSecond line"), true },
        { "carriage return", QStringLiteral("First line\rSecond line"), true },
        { "wider than 550 pixels", longLine, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomMessageDialog dlg;
        dlg.prepare(c.text, QStringLiteral("Caption"), false);
        EXPECT_EQ(dlg.usesMemo(), c.memo);
        EXPECT_GE(dlg.width(), CustomMessageDialog::kMinWidth);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Caption"));
        EXPECT_TRUE(dlg.OkButton->isVisibleTo(&dlg));
        EXPECT_FALSE(dlg.YesButton->isVisibleTo(&dlg));
        // The casts give both branches of the conditional a common type, since the label and the
        // memo are different widget classes.
        QWidget* shown = c.memo ? static_cast<QWidget*>(dlg.messageText) : dlg.messageLabel;
        QWidget* hidden = c.memo ? static_cast<QWidget*>(dlg.messageLabel) : dlg.messageText;
        EXPECT_TRUE(shown->isVisibleTo(&dlg));
        EXPECT_FALSE(hidden->isVisibleTo(&dlg));
        // The text ends at least 10 pixels above the button panel.
        EXPECT_LT(shown->geometry().bottom() + 10, dlg.ButtonPanel->geometry().top());
        if (c.memo) {
            // The memo wraps at 550 pixels, so the box never grows much wider than that.
            EXPECT_LE(dlg.messageText->width(), 550 + 10 + 1);
            // The left margin is repeated on the right, so the box follows the memo's width
            // exactly.
            EXPECT_EQ(dlg.width(), dlg.messageText->width() + 2 * dlg.messageText->x());
            EXPECT_EQ(dlg.messageText->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        } else {
            EXPECT_LE(dlg.width(), 550 + 2 * dlg.messageLabel->x());
        }
    }
}

// 300 lines exceed the screen, so the height stops at a fixed limit and the memo gets its scroll
// bar, which the shorter texts leave off. The last argument true makes it a question, which swaps
// OK for Yes and No.
TEST(MessageBoxLayout, MessageTallerThanTheScreenScrolls)
{
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    CustomMessageDialog dlg;
    dlg.prepare(lines.join(QLatin1Char('\n')), QString(), true);
    EXPECT_TRUE(dlg.usesMemo());
    // The limit is taken from the full screen geometry, not from the area left free by task bars.
    EXPECT_EQ(dlg.height(), screenHeight() - 50);
    EXPECT_EQ(dlg.messageText->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(dlg.YesButton->isVisibleTo(&dlg));
    EXPECT_TRUE(dlg.NoButton->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.OkButton->isVisibleTo(&dlg));
}

// Answers are used in the order they were queued, and AskYesNo gives true only for mrYes: No, a
// closed box and an empty queue all give false.
TEST(ScriptedMessages, AnswersComeFromTheQueueAndAreRecorded)
{
    ScriptedDialogs script;
    ScopedUserDialogs use(script);
    script.answer(mrYes);
    script.answer(mrNo);
    script.answer(mrCancel); // closed without pressing a button
    EXPECT_TRUE(AskYesNo(QStringLiteral("Delete?")));
    EXPECT_FALSE(AskYesNo(QStringLiteral("Delete?")));
    EXPECT_FALSE(AskYesNo(QStringLiteral("Delete?")));
    EXPECT_FALSE(AskYesNo(QStringLiteral("Nobody answers")));
    // Three answers were queued for four questions, so just the last one counts as unanswered.
    EXPECT_EQ(script.unanswered(), 1);

    ShowProgramMessage(QStringLiteral("Plain"));
    // Developer mode is still off, so this message leaves no record; the same call after
    // setDeveloperMode(true) does.
    ShowProgramMessage(QStringLiteral("Only for developers"), true);
    script.setDeveloperMode(true);
    ShowProgramMessage(QStringLiteral("Only for developers"), true);
    ShowErrorMessage(QStringLiteral("Broken"));

    const auto& shown = script.shown();
    // Four questions, the plain message, one developer message and the error make 7, so index 4 is
    // the first entry after the questions.
    ASSERT_EQ(shown.size(), 7);
    EXPECT_EQ(shown[0].kind, ScriptedDialogs::Kind::Question);
    EXPECT_EQ(shown[4].kind, ScriptedDialogs::Kind::Message);
    EXPECT_EQ(shown[4].text, QStringLiteral("Plain"));
    EXPECT_TRUE(shown[4].caption.isEmpty());
    EXPECT_EQ(shown[5].text, QStringLiteral("DEBUG\nOnly for developers"));
    EXPECT_EQ(shown[6].kind, ScriptedDialogs::Kind::Error);
}

TEST(WidgetMessages, RealBoxReturnsTheButtonPressedWithoutBlockingTheTest)
{
    ProgressState progress;
    ScopedService<ProgramWindows> windows(setProgramWindows);
    const UiTheme theme;
    WidgetDialogs dialogs(progress, theme);
    // Declared after the dialogs object it is given, so it is destroyed first.
    ScopedUserDialogs use(dialogs);
    struct Case {
        bool ask;
        int press; // 0 = Yes, 1 = No, 2 = OK, 3 = close the box
        int expected;
    };
    const QList<Case> cases { { true, 0, mrYes }, { true, 1, mrNo }, { false, 2, mrOk }, { true, 3, mrCancel } };
    for (const Case& c : cases) {
        // Queued before the blocking call; it fires once the box runs its own event loop, when the
        // box is the active modal widget. The value of press is copied into the lambda.
        QTimer::singleShot(0, [press = c.press] {
            auto* box = qobject_cast<CustomMessageDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // Rejecting the dialog stands for closing it without a button and must come back as
            // mrCancel, even for a question.
            if (press == 3)
                box->reject();
            else
                (press == 0 ? box->YesButton : press == 1 ? box->NoButton : box->OkButton)->click();
        });
        EXPECT_EQ(ShowMessageBox(QStringLiteral("Question?"), QString(), c.ask), c.expected);
    }
}

// Every box closes from the keyboard, also a long one whose text shows in the memo: Enter and Return
// press the first button (OK, or Yes for a question), Escape closes the box.
TEST(WidgetMessages, EnterAndEscapeCloseEveryBox)
{
    ProgressState progress;
    ScopedService<ProgramWindows> windows(setProgramWindows);
    const UiTheme theme;
    WidgetDialogs dialogs(progress, theme);
    ScopedUserDialogs use(dialogs);
    const QString shortText = QStringLiteral("Done.");
    // The line breaks alone are enough to choose the memo, so these cases cover the layout where a
    // text widget could take the key before the box does.
    const QString longText
        = QStringLiteral("The following 2 file(s) could not be imported:\r\n\r\n/a/one.pdf\r\n/a/two.pdf");
    struct Case {
        QString text;
        bool ask;
        Qt::Key key;
        int expected;
    };
    // Return and Enter are separate key codes in Qt, for the main keyboard and the keypad, so both
    // are tried.
    const QList<Case> cases { { shortText, false, Qt::Key_Return, mrOk }, { longText, false, Qt::Key_Return, mrOk },
        { longText, false, Qt::Key_Enter, mrOk }, { longText, false, Qt::Key_Escape, mrCancel },
        { shortText, true, Qt::Key_Return, mrYes }, { longText, true, Qt::Key_Return, mrYes },
        { longText, true, Qt::Key_Escape, mrCancel } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + (c.ask ? " question " : " message ") + std::to_string(c.key));
        int tries = 0;
        std::function<void()> press;
        // The box may not be up when the first timer fires, so the function queues itself again
        // every 10 ms and gives up at the 100th failed try, after about a second. It is a
        // std::function captured by reference because it has to name itself.
        press = [&] {
            auto* box = qobject_cast<CustomMessageDialog*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) {
                if (++tries < 100)
                    QTimer::singleShot(10, press);
                return;
            }
            // The key goes where the box sends it: the widget with the focus.
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : box;
            QKeyEvent down(QEvent::KeyPress, c.key, Qt::NoModifier);
            // sendEvent delivers the key synchronously, so its handler has already run when the
            // next line queues the fallback.
            QApplication::sendEvent(target, &down);
            // The code -1 matches no expected result. With the box as context, the timer is
            // dropped if the box is destroyed first.
            QTimer::singleShot(500, box, [box] { box->done(-1); }); // a key that did nothing fails the case
        };
        QTimer::singleShot(0, press);
        EXPECT_EQ(ShowMessageBox(c.text, QString(), c.ask), c.expected);
    }
}
