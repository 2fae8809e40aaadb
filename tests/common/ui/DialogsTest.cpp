// The small shared dialogs and controls: numeric edit, input box, flash panel, second progress panel,
// colour codes, fitting controls to their captions and the drop-down list of check boxes.
#include "common/ui/BatchProgressDialog.h"
#include "common/ui/CheckListEdit.h"
#include "common/look/Colors.h"
#include "common/ui/ControlRoutines.h"
#include "common/ui/FlashMessage.h"
#include "common/ui/InputLineDialog.h"
#include "common/ui/ItemColorsDialog.h"
#include "common/ui/NumberEdit.h"
#include "common/userio/Progress.h"
#include "common/ui/StringGrid.h"

#include "TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vx;

TEST(NumEdit, TypingAndRange)
{
    NumberEdit edit;
    edit.setLocale(QLocale::c()); // full stop as decimal separator
    vxtest::typeText(&edit, QStringLiteral("1,5"));
    EXPECT_EQ(edit.text(), QStringLiteral("1.5"));
    vxtest::typeText(&edit, QStringLiteral(".x-"));
    EXPECT_EQ(edit.text(), QStringLiteral("1.5-")); // second separator and letters refused
    edit.clear();
    edit.PositiveOnly = true;
    edit.IntegerOnly = true;
    vxtest::typeText(&edit, QStringLiteral("-4.2"));
    EXPECT_EQ(edit.text(), QStringLiteral("42"));
    EXPECT_DOUBLE_EQ(edit.Value(), 42);

    edit.RangeCheck = true;
    edit.RangeMinimum = 1;
    edit.RangeMaximum = 10;
    struct Case {
        const char* text;
        const char* shown;
    };
    for (const Case& c : { Case { "0", "1" }, Case { "12", "10" }, Case { "7", "7" }, Case { "", "1" } }) {
        SCOPED_TRACE(c.text);
        edit.setText(QString::fromLatin1(c.text));
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(&edit, &out);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown));
    }
    edit.setValue(2.25);
    EXPECT_EQ(edit.text(), QStringLiteral("2.25"));
}

TEST(InputBox, CancelKeepsTheValueOkReturnsTheEdit)
{
    QString value = QStringLiteral("before");
    setMyQueryAnswer([](InputLineDialog& box) {
        box.valueEdit->setText(QStringLiteral("typed"));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(ShowMyQuery(QStringLiteral("Rename"), QStringLiteral("New name:"), value));
    EXPECT_EQ(value, QStringLiteral("before"));
    setMyQueryAnswer([](InputLineDialog& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Rename"));
        box.valueEdit->setText(QStringLiteral("typed"));
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(ShowMyQuery(QStringLiteral("Rename"), QStringLiteral("New name:"), value));
    EXPECT_EQ(value, QStringLiteral("typed"));
    setMyQueryAnswer(nullptr);

    // The real box, answered by a click while it runs.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<InputLineDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->valueEdit->setText(QStringLiteral("clicked"));
        box->OkButton->click();
    });
    EXPECT_TRUE(ShowMyQuery(QStringLiteral("Rename"), QStringLiteral("New name:"), value));
    EXPECT_EQ(value, QStringLiteral("clicked"));
}

TEST(FlashPanel, ShowsWithoutBlockingAndHidesItself)
{
    const UiTheme theme;
    FlashMessage flash(theme);
    QElapsedTimer clock;
    clock.start();
    // Not blocking means returning long before the panel's time is up, even on a loaded machine.
    flash.Execute(QStringLiteral("Page saved"), 1500);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(flash.isVisible());
    EXPECT_EQ(flash.messageLabel->text(), QStringLiteral("Page saved"));
    while (flash.isVisible() && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(flash.isVisible());
    EXPECT_GE(clock.elapsed(), 1400); // coarse timers may fire up to 5 % early
}

TEST(SecondProgress, CancelStops)
{
    ProgressState progress;
    BatchProgressDialog panel(progress);
    panel.show();
    progress.StopRequested = false;
    panel.cancelButton->click();
    EXPECT_TRUE(progress.StopRequested);
    EXPECT_FALSE(panel.isVisible());
    progress.StopRequested = false;
}

TEST(ColorCodes, ChosenColoursAreStoredAtOnceAndClearResets)
{
    QVector<ColorCode> items { { QStringLiteral("JOY"), kColorWindow, 0 },
        { QStringLiteral("FEAR"), winColor(1, 2, 3), 255 } };
    ItemColorsDialog dlg(items);
    int saved = 0, refreshed = 0;
    dlg.saveColorCodes = [&] { ++saved; };
    dlg.refreshHighlighting = [&] { ++refreshed; };
    EXPECT_EQ(dlg.ColorGrid->rowCount(), 2);
    EXPECT_EQ(dlg.ColorGrid->cell(0, 1), QStringLiteral("FEAR"));
    EXPECT_EQ(dlg.ColorGrid->gridModel()->cellLook(0, 1).background, QColor(1, 2, 3));
    dlg.selectRow(0);
    dlg.setFontColor(winColor(0, 128, 0));
    dlg.setBackgroundColor(winColor(255, 255, 0));
    EXPECT_EQ(items[0].font, winColor(0, 128, 0));
    EXPECT_EQ(items[0].background, winColor(255, 255, 0));
    dlg.clearColors();
    EXPECT_EQ(items[1].background, kColorWindow);
    EXPECT_EQ(items[1].font, 0u);
    dlg.okClick();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(refreshed, 1);
}

TEST(ControlFitting, ButtonsFitTheirCaptions)
{
    QPushButton button(QStringLiteral("&Save"));
    button.resize(400, 30);
    const int needed = button.fontMetrics().horizontalAdvance(QStringLiteral("Save")) + 10;
    EXPECT_EQ(FitControlToCaption(&button, false), 400); // without force it only widens
    EXPECT_EQ(FitControlToCaption(&button, true), needed);
    button.resize(5, 30);
    EXPECT_EQ(FitControlToCaption(&button, false), needed);
}

// The list of check boxes as the mouse uses it. The click that opens the list ends (its release) over
// the item under the pointer: that ticks nothing. A click on an item (press and release on it) ticks or
// unticks it and the list stays open; a press on one item and a release on another changes nothing.
TEST(CheckList, OpeningTicksNothingAndTheListStaysOpenWhileTicking)
{
    CheckListEdit list;
    list.setItems({ "No party", "Whig", "Democratic", "Republican" });
    list.show();
    int changes = 0;
    QObject::connect(&list, &CheckListEdit::checksChanged, [&changes] { ++changes; });
    list.showPopup();
    QAbstractItemView* view = list.view();
    ASSERT_TRUE(view->isVisible());
    const auto send = [&](QEvent::Type type, int row) {
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    };
    send(QEvent::MouseButtonRelease, 0); // the end of the opening click
    EXPECT_EQ(list.checkListText(), "[]");
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(view->isVisible());

    const struct {
        int pressRow, releaseRow;
        const char* text;
    } clicks[] = {
        { 1, 1, "[Whig]" },
        { 3, 3, "[Whig;Republican]" },
        { 0, 2, "[Whig;Republican]" }, // dragged from one item to another
        { 1, 1, "[Republican]" },
        { 0, 0, "[No party;Republican]" },
    };
    for (const auto& c : clicks) {
        send(QEvent::MouseButtonPress, c.pressRow);
        send(QEvent::MouseButtonRelease, c.releaseRow);
        EXPECT_EQ(list.checkListText(), QLatin1String(c.text)) << c.pressRow << " to " << c.releaseRow;
        EXPECT_TRUE(view->isVisible()) << "the list closed after a click on " << c.releaseRow;
    }
    EXPECT_EQ(changes, 4);
    // Opened again: the first release is the opening click's again.
    list.hidePopup();
    list.showPopup();
    send(QEvent::MouseButtonRelease, 1);
    EXPECT_EQ(list.checkListText(), "[No party;Republican]");
}
