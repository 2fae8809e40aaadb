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
    // Only the release is sent, since that is what triggers the folding. sendEvent delivers it
    // before returning, so the event can live on the stack and the caller can check the text at
    // once.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

TEST(NewWordDialog, TypingRules)
{
    TextProcessingOptions options;
    options.CaseSensitive = false;
    const UiTheme theme;
    // The dialog follows later changes to the options: CaseSensitive is switched on further down
    // and the same dialog obeys it, so the options must outlive it.
    NewWordsDialog dlg(options, theme);
    EXPECT_EQ(dlg.windowTitle(), "Add new words");
    dlg.wordsEdit->clear();
    vxtest::typeText(dlg.wordsEdit, "new york");
    EXPECT_EQ(dlg.wordsEdit->toPlainText(), "NEW_YORK");

    dlg.wordsEdit->setPlainText("^");
    // setPlainText leaves the cursor at the start; without this move the typed text would land
    // before the "^" and the line would not be a pattern.
    dlg.wordsEdit->moveCursor(QTextCursor::End);
    vxtest::typeText(dlg.wordsEdit, "Big Apple");
    EXPECT_EQ(dlg.wordsEdit->toPlainText(), "^Big_Apple");

    // Pasted text is folded line by line when Ctrl is let go; "^" patterns keep their case.
    dlg.wordsEdit->setPlainText("^Big_Apple\nlos angeles\nparis");
    releaseCtrl(dlg.wordsEdit);
    // Letting go of Ctrl folds letters but leaves blanks alone; entries() turns them into "_" when
    // the words are read.
    EXPECT_EQ(dlg.wordsEdit->toPlainText(), "^Big_Apple\nLOS ANGELES\nPARIS");
    EXPECT_EQ(
        NewWordTyping::entries(dlg.wordsEdit->toPlainText()), (QStringList { "^Big_Apple", "LOS_ANGELES", "PARIS" }));

    options.CaseSensitive = true;
    dlg.wordsEdit->clear();
    vxtest::typeText(dlg.wordsEdit, "Mr smith");
    EXPECT_EQ(dlg.wordsEdit->toPlainText(), "Mr_smith");
    releaseCtrl(dlg.wordsEdit);
    EXPECT_EQ(dlg.wordsEdit->toPlainText(), "Mr_smith");
}

TEST(NewWordDialog, CancelLeavesCallerUnchanged)
{
    TextProcessingOptions options;
    const UiTheme theme;
    NewWordsDialog dlg(options, theme);
    dlg.wordsEdit->setPlainText("WORD");
    // exec() blocks, so the click is queued first and runs once the dialog's own event loop
    // starts.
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
        // The buttons' numbers do not follow the order of the cases: the first case, enabling
        // overlap, is ElGraphicButton3.
        QPushButton* buttons[] = { w.ElGraphicButton3, w.ElGraphicButton1, w.ElGraphicButton2 };
        // Capturing by reference is fine because exec() returns only after the click, while this
        // pass's variables still exist.
        QTimer::singleShot(0, [&] { buttons[c.button]->click(); });
        EXPECT_EQ(w.exec(), c.result);
    }
    EXPECT_EQ(OverlapWarningDialog(theme).ElGraphicButton3->text(), "Enable overlap and run analysis");
}

} // namespace
