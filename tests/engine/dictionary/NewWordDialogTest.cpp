// The "Add new words" dialog: typed blanks become "_", letters are folded unless the analysis is
// case sensitive or the line is a "^" pattern, and pasted text is folded when Ctrl is let go.
#include "engine/ui/dictionary/NewWordsDialog.h"
#include "engine/ui/dictionary/OverlapWarningDialog.h"

#include "common/look/Colors.h"
#include "engine/options/TextProcessingOptions.h"

#include "TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

void releaseCtrl(QWidget* w)
{
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

TEST(NewWordDialog, TypingRules)
{
    TextProcessingOptions options;
    options.CaseSensitive = false;
    const UiTheme theme;
    NewWordsDialog dlg(options, theme);
    EXPECT_EQ(dlg.windowTitle(), "Add new words");
    dlg.Edit1->clear();
    vxtest::typeText(dlg.Edit1, "new york");
    EXPECT_EQ(dlg.Edit1->toPlainText(), "NEW_YORK");

    dlg.Edit1->setPlainText("^");
    dlg.Edit1->moveCursor(QTextCursor::End);
    vxtest::typeText(dlg.Edit1, "Big Apple");
    EXPECT_EQ(dlg.Edit1->toPlainText(), "^Big_Apple");

    // Pasted text is folded line by line when Ctrl is let go; "^" patterns keep their case.
    dlg.Edit1->setPlainText("^Big_Apple\nlos angeles\nparis");
    releaseCtrl(dlg.Edit1);
    EXPECT_EQ(dlg.Edit1->toPlainText(), "^Big_Apple\nLOS ANGELES\nPARIS");
    EXPECT_EQ(NewWordTyping::entries(dlg.Edit1->toPlainText()), (QStringList { "^Big_Apple", "LOS_ANGELES", "PARIS" }));

    options.CaseSensitive = true;
    dlg.Edit1->clear();
    vxtest::typeText(dlg.Edit1, "Mr smith");
    EXPECT_EQ(dlg.Edit1->toPlainText(), "Mr_smith");
    releaseCtrl(dlg.Edit1);
    EXPECT_EQ(dlg.Edit1->toPlainText(), "Mr_smith");
}

TEST(NewWordDialog, CancelLeavesCallerUnchanged)
{
    TextProcessingOptions options;
    const UiTheme theme;
    NewWordsDialog dlg(options, theme);
    dlg.Edit1->setPlainText("WORD");
    QTimer::singleShot(0, [&] { dlg.CancelBtn->click(); });
    EXPECT_EQ(dlg.exec(), int(QDialog::Rejected));
}

TEST(OverlapWarningWindow, ButtonsGiveTheirResults)
{
    const struct {
        int button;
        int result;
    } cases[] = { { 0, OverlapWarningDialog::EnableOverlap }, { 1, OverlapWarningDialog::CancelAnalysis },
        { 2, OverlapWarningDialog::ReviewDuplicates } };
    const UiTheme theme;
    for (const auto& c : cases) {
        OverlapWarningDialog w(theme);
        w.MessageStr->setText("1 overlap(s) in dictionary.");
        QPushButton* buttons[] = { w.ElGraphicButton3, w.ElGraphicButton1, w.ElGraphicButton2 };
        QTimer::singleShot(0, [&] { buttons[c.button]->click(); });
        EXPECT_EQ(w.exec(), c.result);
    }
    EXPECT_EQ(OverlapWarningDialog(theme).ElGraphicButton3->text(), "Enable overlap and run analysis");
}

} // namespace
