// The small shared dialogs and controls: numeric edit, input box, flash panel, second progress panel,
// colour codes and fitting controls to their captions.
#include "common/ui/BatchProgressDialog.h"
#include "common/ui/ControlRoutines.h"
#include "common/ui/FlashMessage.h"
#include "common/ui/InputLineDialog.h"
#include "common/ui/ItemColorsDialog.h"
#include "common/ui/NumberEdit.h"
#include "common/ui/Progress.h"
#include "common/ui/StringGrid.h"

#include "TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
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
        box.Edit1->setText(QStringLiteral("typed"));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(ShowMyQuery(QStringLiteral("Rename"), QStringLiteral("New name:"), value));
    EXPECT_EQ(value, QStringLiteral("before"));
    setMyQueryAnswer([](InputLineDialog& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Rename"));
        box.Edit1->setText(QStringLiteral("typed"));
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(ShowMyQuery(QStringLiteral("Rename"), QStringLiteral("New name:"), value));
    EXPECT_EQ(value, QStringLiteral("typed"));
    setMyQueryAnswer(nullptr);

    // The real box, answered by a click while it runs.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<InputLineDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->Edit1->setText(QStringLiteral("clicked"));
        box->OkButton->click();
    });
    EXPECT_TRUE(ShowMyQuery(QStringLiteral("Rename"), QStringLiteral("New name:"), value));
    EXPECT_EQ(value, QStringLiteral("clicked"));
}

TEST(FlashPanel, ShowsWithoutBlockingAndHidesItself)
{
    FlashMessage flash;
    QElapsedTimer clock;
    clock.start();
    // Not blocking means returning long before the panel's time is up, even on a loaded machine.
    flash.Execute(QStringLiteral("Page saved"), 1500);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(flash.isVisible());
    EXPECT_EQ(flash.Panel1->text(), QStringLiteral("Page saved"));
    while (flash.isVisible() && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(flash.isVisible());
    EXPECT_GE(clock.elapsed(), 1400); // coarse timers may fire up to 5 % early
}

TEST(SecondProgress, CancelStops)
{
    BatchProgressDialog panel;
    panel.show();
    progressState().StopRequested = false;
    panel.BitBtn2->click();
    EXPECT_TRUE(progressState().StopRequested);
    EXPECT_FALSE(panel.isVisible());
    progressState().StopRequested = false;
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
