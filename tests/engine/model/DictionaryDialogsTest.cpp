// The dictionary editors driven through their widgets: the rule editor, the regular-expression editor
// (its tester checked against pcre2grep), "Add Words / Categories", "Select categories", the list of
// overlaps, the comment dialog, and the Exclusion and Substitution sheets with the dialogs they open.
#include "ModelTestSupport.h"

#include "../../support/TestSupport.h"
#include "common/strings/StringUtils.h"
#include "engine/model/DictionaryInfo.h"
#include "engine/model/DropTargets.h"
#include "engine/model/ListEditing.h"
#include "engine/model/RuleText.h"
#include "engine/ui/dictionary/NewWordsDialog.h"
#include "engine/ui/model/AddWordsDialog.h"
#include "engine/ui/model/CategoryChoiceTree.h"
#include "engine/ui/model/CategoryTreeWidget.h"
#include "engine/ui/model/CommentDialog.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "engine/ui/model/DropPanel.h"
#include "engine/ui/model/ListSheets.h"
#include "engine/ui/model/ModelDialogs.h"
#include "engine/ui/model/OverlapListDialog.h"
#include "engine/ui/model/RegexEditorDialog.h"
#include "engine/ui/model/RuleEditorDialog.h"

#include "common/ui/StringGrid.h"
#include "engine/run/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace vx;
using vxtest::ModelTest;

namespace
{

// Stored rules separate the parts inside the brackets with a no-break space, not an ordinary
// blank, so expected rule texts have to be built with this character or the comparison fails.
const QChar nb(0xA0);

// Runs fn on the next modal dialog of type T once it shows.
template <class T> void whenShown(std::function<void(T&)> fn)
{
    // A modal dialog blocks its caller in a nested event loop, and this timer keeps ticking inside
    // that loop. So whenShown has to be called before the call that opens the dialog. The timer
    // lives on the heap because it outlasts this function.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        // A tick with no modal window, or with one of another type on top, does nothing, and
        // polling goes on until a T is active.
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before fn runs, so that an event loop started inside fn cannot fire it a
            // second time. Deletion is deferred because this code runs inside the timer's own
            // signal.
            timer->stop();
            timer->deleteLater();
            fn(*d);
        }
    });
    timer->start();
}

// Gives each test the same small dictionary and clears the choices that the dialogs keep in static
// storage.
class DialogsTest : public ModelTest
{
protected:
    DialogsTest()
    {
        // Leading tabs give the level and a trailing number in parentheses the weight; the lines
        // without a weight are the categories. The entries get indexes 0 (ECONOMY) to 5 (VOTE),
        // which later tests use.
        setTree({ "ECONOMY", "\tJOBS (1)", "POLITICS", "\tPARTIES", "\t\tLABOUR (1)", "\tVOTE (1)" });
        // These two paths are static and outlive the dialogs, so a category chosen in one test
        // would otherwise be preselected in the next. A single backslash stands for the root.
        RegexEditorDialog::RegexCategoryPath() = "\\";
        AddWordsDialog::ChangeToCategory() = "\\";
    }
};

TEST_F(DialogsTest, RuleEditorComposesStoresAndRefuses)
{
    // Add mode, with the entry at index 0 (ECONOMY) as the focused one.
    RuleEditorDialog editor(model, false, 0);
    EXPECT_EQ(editor.ToStr->chosenPath(), "\\ECONOMY") << "the focused category is chosen";
    EXPECT_EQ(editor.ConditionStr[0]->currentText(), "Same sentence");
    // The text goes in as typing, so the field's filter gets to work: the blank and both
    // parentheses are dropped and the rest is raised to upper case.
    vxtest::typeText(editor.NameStr, "tax (x)");
    EXPECT_EQ(editor.NameStr->text(), "TAXX") << "no blank, parenthesis or @; upper case";
    editor.Target->setEditText("TAX");
    vxtest::typeText(editor.Token[0]->lineEdit(), "#economy");
    EXPECT_EQ(editor.Token[0]->currentText(), "#ECONOMY");
    EXPECT_FALSE(editor.AddBtn->isEnabled()) << "no operator yet";
    editor.Operator[0]->setCurrentText("NEAR");
    EXPECT_TRUE(editor.AddBtn->isEnabled());
    // The word distance belongs to the proximity operator, so choosing NEAR makes its box
    // available.
    EXPECT_TRUE(editor.NbWords[0]->isEnabled());
    EXPECT_FALSE(editor.Token[1]->isVisible() && editor.Token[1]->isVisibleTo(&editor));
    editor.ToWeight->setValue(2);
    editor.NameStr->setText("TAX");
    ASSERT_TRUE(editor.AddBtnClick());
    // Name, bracketed condition and weight are joined by ordinary blanks; inside the brackets the
    // no-break space separates target, operator, category and the two switches. The (2) is the
    // weight set above.
    const QString stored = "@TAX [TAX" + QString(nb) + "NEAR" + nb + "#ECONOMY" + nb + "/A" + nb + "/S5] (2)";
    // The rule goes in as the first child of ECONOMY, ahead of JOBS, so it has index 1 and the
    // tree grows from six entries to seven. The edit mode part below relies on both numbers.
    EXPECT_EQ(treeLines().mid(0, 3), (QStringList { "ECONOMY", "\t" + stored, "\tJOBS (1)" }));
    EXPECT_TRUE(editor.NameStr->text().isEmpty()) << "the form is cleared for the next rule";

    // The same name again is refused in add mode; an unknown category too.
    editor.NameStr->setText("TAX");
    // The successful add cleared the form, so the fields are filled again. This time two things
    // are wrong at once, the name and the category, and the name is reported first; the category
    // error appears once the name is changed.
    editor.Target->setEditText("TAX");
    editor.Operator[0]->setCurrentIndex(1);
    editor.Token[0]->setEditText("#NOPE");
    EXPECT_FALSE(editor.AddBtnClick());
    EXPECT_EQ(messages().last(), "Rule name already exists!");
    editor.NameStr->setText("OTHER");
    EXPECT_FALSE(editor.AddBtnClick());
    EXPECT_EQ(messages().last(), "Category #NOPE does not exist!");

    // NEAR while the condition is "Same case": "Same document", with the message.
    editor.ConditionStr[0]->setCurrentIndex(0);
    // Choosing the operator is what moves the condition, so the condition has to be at "Same case"
    // before this line.
    editor.Operator[0]->setCurrentText("NEAR");
    EXPECT_EQ(editor.ConditionStr[0]->currentText(), "Same document");
    EXPECT_EQ(messages().last(), "Proximity operators not available for 'Same case'");

    // Edit mode: the loaded rule keeps its name; another rule's name is refused.
    RuleEditorDialog edit(model, true, 1);
    // Index 1 is the rule stored above. Loading its text and composing it again has to give the
    // same string, and its own name must not count as a duplicate although the tree already holds
    // it.
    edit.NewRuleToForm(stored);
    EXPECT_TRUE(edit.OKBtn->isVisible() || edit.OKBtn->isVisibleTo(&edit));
    EXPECT_FALSE(edit.AddBtn->isVisibleTo(&edit));
    ASSERT_TRUE(edit.AddBtnClick());
    EXPECT_EQ(edit.RuleText, stored) << "loaded and composed back";
    EXPECT_EQ(edit.RuleCategoryPath, "\\ECONOMY");
    // Seven is the six starting entries plus the one rule added earlier. In edit mode the result
    // is handed over in RuleText and RuleCategoryPath, and the caller has to put it into the tree.
    EXPECT_EQ(model.tree.count(), 7) << "edit mode stores nothing itself";
}

TEST_F(DialogsTest, RuleEditorRemembersTheFirstConditionForTheNextOpening)
{
    {
        // The inner block destroys the first dialog before the second is built, so the second can
        // only show what was kept outside the dialog object.
        RuleEditorDialog first(model, false);
        first.ConditionStr[0]->setCurrentIndex(2);
        first.NbWords[0]->setValue(9);
    }
    RuleEditorDialog second(model, false);
    EXPECT_EQ(second.ConditionStr[0]->currentIndex(), 2);
    EXPECT_EQ(second.NbWords[0]->value(), 9);
}

TEST_F(DialogsTest, RegexTesterAgreesWithPcre2grepAndExpressionsLandWhereChosen)
{
    RegexEditorDialog editor(model);
    // Neither expression nor sample is set here: the tester runs on what a newly opened editor
    // contains, and the same two texts are then given to pcre2grep.
    editor.TestBtnClick();
    const QString ours = editor.memResults->toPlainText();
    EXPECT_EQ(ours, "info.desk@example.org");
    // The independent check: pcre2grep -o on the same sample.
    QProcess grep;
    // The option -o prints only the matching parts, one per line, which is the form compared with
    // the tester's result.
    grep.start("pcre2grep", { "-o", editor.FromStr->text() });
    ASSERT_TRUE(grep.waitForStarted(20000)) << "pcre2grep (pcre2-utils) is needed";
    grep.write(editor.memText->toPlainText().toUtf8());
    // pcre2grep reads its input to the end; without closing the channel it would keep waiting and
    // the next wait would time out.
    grep.closeWriteChannel();
    ASSERT_TRUE(grep.waitForFinished(20000));
    // The tool ends its output with a line break that the memo's text lacks, hence the trimming.
    EXPECT_EQ(QString::fromUtf8(grep.readAllStandardOutput()).trimmed(), ours);

    // Stored with weight 2 under ECONOMY; then at the top level.
    const QString expression = editor.FromStr->text();
    ASSERT_TRUE(editor.ToStr->choosePath("\\ECONOMY"));
    editor.ToWeight->setValue(2);
    ASSERT_TRUE(editor.AddBtnClick());
    // An expression is stored with a leading "~" and its weight after it, so the path looked up
    // ends in "~", the expression and " (2)".
    EXPECT_GE(model.indexOfPath("\\ECONOMY\\~" + expression + " (2)"), 0) << treeLines().join('|').toStdString();
    EXPECT_EQ(RegexEditorDialog::RegexCategoryPath(), "\\ECONOMY");
    RegexEditorDialog again(model);
    EXPECT_EQ(again.ToStr->chosenPath(), "\\ECONOMY") << "the next opening selects it again";
    // With the root item current, the expression goes to level 0 and becomes the last entry. The
    // weight is 1 because this is a new dialog; the 2 set in the first one is not carried over as
    // the category is.
    again.ToStr->setCurrentItem(again.ToStr->root());
    again.FromStr->setText("[0-9]+");
    ASSERT_TRUE(again.AddBtnClick());
    EXPECT_EQ(model.text(model.tree.count() - 1), "~[0-9]+ (1)");
    EXPECT_EQ(model.level(model.tree.count() - 1), 0);

    // "A; B" with A existing: B is made under the chosen category and the message names A.
    again.ToStr->choosePath("\\POLITICS");
    again.OpNewCat->setChecked(true);
    again.NewCat->setText("PARTIES; BLOCS");
    // The result is false as soon as one name is refused, yet the other names are still carried
    // out: BLOCS exists afterwards although PARTIES was rejected.
    EXPECT_FALSE(again.OKBtnClick());
    EXPECT_EQ(messages().last(), "Category PARTIES already exists");
    EXPECT_GE(model.findCategory("\\POLITICS\\BLOCS"), 0);
}

TEST_F(DialogsTest, AddWordsDialogChoosesAddsAndGivesBackRefusedWords)
{
    {
        // The remembered path is set before the dialog is built, and configure has to turn it into
        // the selected item.
        AddWordsDialog::ChangeToCategory() = "\\POLITICS\\PARTIES";
        AddWordsDialog dialog(model);
        dialog.configure(true, false);
        EXPECT_EQ(dialog.ToStr->chosenPath(), "\\POLITICS\\PARTIES");
    }
    AddWordsDialog::ChangeToCategory() = "\\NOWHERE";
    AddWordsDialog dialog(model);
    dialog.setMode(AddWordsDialog::Mode::Words);
    dialog.configure(true, false);
    EXPECT_EQ(dialog.ToStr->currentItem(), dialog.ToStr->root()) << "an unknown path falls back to the root";

    // Typing: blanks "_", upper case, a "^" line keeps its case, parentheses refused.
    vxtest::typeText(dialog.FromStr, "new york (x)");
    // The line break is inserted directly at the end of the text, and typing then continues on a
    // new line, where a leading "^" changes the rules: blanks still become "_", but the letters
    // keep their case.
    dialog.FromStr->moveCursor(QTextCursor::End);
    dialog.FromStr->insertPlainText("\n");
    vxtest::typeText(dialog.FromStr, "^Mixed Case");
    EXPECT_EQ(dialog.FromStr->toPlainText(), "NEW_YORK_X\n^Mixed_Case");

    dialog.ToStr->choosePath("\\ECONOMY");
    // WAGES is new and JOBS is already in ECONOMY, so one call shows both outcomes: the first word
    // is stored with weight 1, the second stays in the memo for the user to correct.
    dialog.FromStr->setPlainText("WAGES\nJOBS");
    dialog.AddWords();
    EXPECT_EQ(model.findCategory("\\ECONOMY"), 0);
    EXPECT_EQ(treeLines().mid(0, 3), (QStringList { "ECONOMY", "\tJOBS (1)", "\tWAGES (1)" }));
    EXPECT_EQ(dialog.FromStr->toPlainText(), "JOBS") << "the refused word comes back";
    // Adding words also updates the remembered category, so the next dialog starts where this one
    // stored its words.
    EXPECT_EQ(AddWordsDialog::ChangeToCategory(), "\\ECONOMY");

    // Categories: a name existing anywhere is refused; a deeper one raises the level maximum.
    options.IncludeLevelMax = 2;
    dialog.setMode(AddWordsDialog::Mode::SubCategory);
    dialog.configure(true, false);
    dialog.ToStr->choosePath("\\POLITICS\\PARTIES");
    // ECONOMY exists elsewhere in the tree, not under PARTIES, and is refused all the same. LEFT
    // is still created, so a false result does not mean that the tree is unchanged.
    dialog.FromStr->setPlainText("ECONOMY\nLEFT");
    EXPECT_FALSE(dialog.AddCategories());
    EXPECT_EQ(messages().last(), "Category ECONOMY already exists");
    EXPECT_GE(model.findCategory("\\POLITICS\\PARTIES\\LEFT"), 0);
    // POLITICS is level 1, PARTIES level 2 and LEFT level 3, so the maximum of 2 set above has to
    // rise to 3 for the new category to be within it.
    EXPECT_EQ(options.IncludeLevelMax, 3);
}

// A right click in the words memo cleans it as a paste does, so that words pasted through the
// memo's own menu are split and joined like those pasted with Ctrl+V; in category mode it does not.
TEST_F(DialogsTest, RightClickInTheWordsMemoCleansItsWords)
{
    // The same text goes through both modes. For words, the comma and the semicolon split it into
    // lines and the blanks inside a term become "_"; for categories it stays exactly as entered.
    const struct {
        AddWordsDialog::Mode mode;
        const char* after;
    } cases[] = {
        { AddWordsDialog::Mode::Words, "SOCIAL_SECURITY\nHEALTH_CARE\nPENSION" },
        { AddWordsDialog::Mode::SubCategory, "Social security, health care; pension" },
    };
    for (const auto& c : cases) {
        AddWordsDialog dialog(model);
        dialog.setMode(c.mode);
        dialog.configure(true, false);
        dialog.FromStr->setPlainText("Social security, health care; pension");
        // The memo's menu opens modally; close it once it shows, as a user would with Escape.
        QTimer closer;
        // The menu runs its own event loop inside sendEvent, so the closer has to be ticking
        // before the click is sent; otherwise the call would not return.
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        });
        closer.start();
        // The click goes to the viewport, because in a scroll area such as a text edit that is the
        // widget under the mouse.
        QContextMenuEvent click(
            QContextMenuEvent::Mouse, QPoint(5, 5), dialog.FromStr->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(dialog.FromStr->viewport(), &click);
        EXPECT_EQ(dialog.FromStr->toPlainText(), c.after) << int(c.mode);
    }
}

// Each "&Add" of the dialog opened from the Categorization sheet shows in the tree behind it at once,
// not only after Close: new main categories, then words put into one of them.
TEST_F(DialogsTest, EachAddShowsInTheTreeBehindTheDialog)
{
    DictionaryTreePanel panel(session, model);
    // A model is chosen (the Add button is offered only then).
    panel.commands().modelList = { QStringLiteral("test.wmodel") };
    panel.commands().selectedModel = 0;
    panel.refresh();
    ASSERT_TRUE(panel.addButton()->isEnabled());
    // Both snapshots are taken while the dialog is still open. Read after Close, the tree could
    // have been brought up to date by the closing and would prove nothing about each single Add.
    QStringList afterFirstAdd, afterSecondAdd;
    whenShown<AddWordsDialog>([&](AddWordsDialog& d) {
        d.FromStr->setPlainText("HEALTH");
        d.AddBtn->click();
        afterFirstAdd = panel.tree()->toLines();
        d.FromStr->setPlainText("WELFARE");
        d.AddBtn->click();
        afterSecondAdd = panel.tree()->toLines();
        d.CloseBtn->click();
    });
    // This call returns only after the function set up above has pressed Close, so the snapshots
    // are filled when the checks below run.
    panel.addCategories();
    EXPECT_TRUE(afterFirstAdd.contains("HEALTH")) << afterFirstAdd.join('|').toStdString();
    EXPECT_FALSE(afterFirstAdd.contains("WELFARE"));
    EXPECT_TRUE(afterSecondAdd.contains("WELFARE")) << afterSecondAdd.join('|').toStdString();

    AddWordsDialog::ChangeToCategory() = "\\HEALTH";
    QStringList afterWords;
    whenShown<AddWordsDialog>([&](AddWordsDialog& d) {
        d.ToStr->choosePath("\\HEALTH");
        d.FromStr->setPlainText("NURSES");
        d.AddBtn->click();
        afterWords = panel.tree()->toLines();
        d.CloseBtn->click();
    });
    panel.addWords();
    const qsizetype health = afterWords.indexOf("HEALTH");
    ASSERT_GE(health, 0) << afterWords.join('|').toStdString();
    // The word is expected on the line right after its category. QStringList::value gives an empty
    // string past the end, so a missing line fails the check and does not crash.
    EXPECT_TRUE(afterWords.value(health + 1).contains("NURSES")) << afterWords.join('|').toStdString();
}

// "Move to...": the category tree under "<ROOT>" (words left out), the entry moved into the chosen
// category, the choice offered again at the next use; Cancel moves nothing; "<ROOT>" moves to the top.
TEST_F(DialogsTest, MoveToChoosesTheCategoryAndRemembersIt)
{
    DictionaryTreePanel panel(session, model);
    panel.refresh();
    // Makes the first entry whose text starts with the given text the current one, so "JOBS" finds
    // "JOBS (1)" without naming the weight.
    const auto focus = [&panel](const QString& text) {
        for (QTreeWidgetItemIterator it(panel.tree()); *it; ++it)
            if ((*it)->text(0).startsWith(text)) {
                panel.tree()->setCurrentItem(*it);
                return;
            }
        FAIL() << "no item " << text.toStdString();
    };
    QStringList shown;
    QString chosenAtOpening;
    bool okEnabled = false;
    int answer = QDialog::Accepted;
    QString choose = QStringLiteral("\\POLITICS\\PARTIES");
    // Takes the place of running the dialog modally: it notes what the dialog offers, makes a
    // choice and returns the answer. The variables are captured by reference, so changing answer
    // or choose later steers the next call.
    panel.execDialog = [&](QDialog& d) {
        auto* select = qobject_cast<SelectCategoryDialog*>(&d);
        EXPECT_NE(select, nullptr);
        if (!select)
            return int(QDialog::Rejected);
        shown.clear();
        for (QTreeWidgetItemIterator it(select->tree()); *it; ++it)
            shown << (*it)->text(0);
        // Read before choosePath below, since it should tell what the dialog itself had selected
        // at opening.
        chosenAtOpening = select->chosenPath();
        select->tree()->choosePath(choose);
        okEnabled = select->okButton()->isEnabled(); // okButton: only the test reads the button's state
        return answer;
    };
    focus(QStringLiteral("JOBS"));
    panel.moveEntriesTo();
    // JOBS, LABOUR and VOTE carry weights, so they are words and do not appear as destinations.
    EXPECT_EQ(shown, (QStringList { "<ROOT>", "ECONOMY", "POLITICS", "PARTIES" }));
    EXPECT_EQ(chosenAtOpening, QStringLiteral("\\")) << "the first use starts on the root";
    EXPECT_TRUE(okEnabled);
    const QStringList moved = panel.tree()->toLines();
    ASSERT_GE(moved.indexOf(QStringLiteral("\tPARTIES")), 0) << moved.join('|').toStdString();
    // Two tabs put JOBS on the level below PARTIES, which itself has one; the weight moves along
    // unchanged.
    EXPECT_GE(moved.indexOf(QStringLiteral("\t\tJOBS (1)")), 0) << moved.join('|').toStdString();

    // The next use opens on the category chosen last; Cancel leaves the tree as it is.
    answer = QDialog::Rejected;
    focus(QStringLiteral("VOTE"));
    panel.moveEntriesTo();
    EXPECT_EQ(chosenAtOpening, QStringLiteral("\\POLITICS\\PARTIES"));
    // The dialog chose PARTIES again before it was cancelled, so an unchanged tree shows that the
    // answer decides and not the selection.
    EXPECT_EQ(panel.tree()->toLines(), moved);

    // "<ROOT>" moves the entry to the top level.
    answer = QDialog::Accepted;
    choose = QStringLiteral("\\");
    focus(QStringLiteral("VOTE"));
    panel.moveEntriesTo();
    // The line has no leading tab, which means that VOTE has left POLITICS and is now on the top
    // level.
    EXPECT_TRUE(panel.tree()->toLines().contains(QStringLiteral("VOTE (1)")))
        << panel.tree()->toLines().join('|').toStdString();
}

TEST_F(DialogsTest, SelectCategoriesStartsUncheckedAndCascades)
{
    const CategoryTree file
        = CategoryTree::fromLines({ "A", "\tA1", "\t\tA11", "\t\tWORD (1)", "\tA2", "B (LIKE)", "C", "\tONLY (2)" });
    SelectCategoriesDialog dialog(file);
    QStringList shown;
    // The iterator visits parents before their children, so the names come in tree order. The two
    // weighted words and "B (LIKE)" are missing from the expected list.
    for (QTreeWidgetItemIterator it(dialog.tree()); *it; ++it) {
        shown << (*it)->text(0);
        EXPECT_EQ((*it)->checkState(0), Qt::Unchecked);
    }
    EXPECT_EQ(shown, (QStringList { "A", "A1", "A11", "A2", "C" }));
    QTreeWidgetItem* a = dialog.tree()->topLevelItem(0);
    a->setCheckState(0, Qt::Checked);
    // Checking A also checks what is below it, down to A11, and the chosen paths list each checked
    // category, not just the topmost one.
    EXPECT_EQ(dialog.chosenPaths(), (QStringList { "\\A", "\\A\\A1", "\\A\\A1\\A11", "\\A\\A2" }));
    a->setCheckState(0, Qt::Unchecked);
    // Clearing A has cleared its descendants too, so only A1 and its child A11 are chosen now and
    // A2 is not. The cascade runs downwards and leaves the parent alone.
    a->child(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(a->checkState(0), Qt::Unchecked) << "the parent stays as it is";
    EXPECT_EQ(dialog.chosenPaths(), (QStringList { "\\A\\A1", "\\A\\A1\\A11" }));
}

TEST_F(DialogsTest, OverlapListSelectsDuplicatesAndDeletesTheirEntries)
{
    // ECONOMY holds TAX twice with different weights, so after the deletion the remaining weight
    // tells which of the two entries was taken.
    setTree({ "ECONOMY", "\tTAX (1)", "\tTAX (1.123456789)", "POLITICS", "\tTAX (1)" });
    const QList<OverlapRow> rows
        = { { "TAX", "ECONOMY" }, { "TAX", "ECONOMY" }, { "TAX", "POLITICS" }, { "JOB", "ECONOMY" } };
    OverlapListDialog dialog(model, rows);
    // Grid row 0 is the header, so rows 3 and 4 are the last TAX and the JOB. The band value stays
    // the same within one item and changes where the next begins.
    EXPECT_EQ(dialog.Grid1->cell(2, 3), "0");
    EXPECT_EQ(dialog.Grid1->cell(2, 4), "1") << "the bands follow the items";
    dialog.SelectDuplicates();
    // Rows 1 and 2 agree in both item and category, and the later one is selected. Row 3 is TAX as
    // well but in POLITICS, so it is no duplicate.
    EXPECT_EQ(dialog.Grid1->selectedRows(), QList<int> { 2 });
    EXPECT_TRUE(dialog.DeleteBtn->isEnabled());
    // Enter in the list closes the dialog and deletes nothing.
    dialog.show();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dialog.Grid1, &enter);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.rows().size(), 4);
    // The return value is the number of entries deleted. The list loses its row at the same time,
    // going from four to three, so that it keeps matching the tree.
    EXPECT_EQ(dialog.DeleteBtnClick(), 1);
    EXPECT_EQ(treeLines(), (QStringList { "ECONOMY", "\tTAX (1.123456789)", "POLITICS", "\tTAX (1)" }));
    EXPECT_EQ(dialog.rows().size(), 3);
    EXPECT_TRUE(model.modified());
}

TEST_F(DialogsTest, CommentDialogColoursLabelsAndStamps)
{
    // The program's folders are moved into the test's own directory before the dialog is created,
    // because label names are changed further down.
    vxtest::useProgramFoldersIn(dir.path(), session.program());
    CommentDialog dialog(session);
    // A stored comment is the text, then character 8, then the label digit. setComment takes the
    // two apart and comment() joins them again.
    dialog.setComment(QString("keep this") + QChar(8) + "3");
    EXPECT_EQ(dialog.commentEdit->toPlainText(), "keep this");
    EXPECT_EQ(dialog.label(), 3);
    EXPECT_EQ(dialog.Bar->text(), " Need review");
    dialog.Shapes[1]->click();
    EXPECT_EQ(dialog.comment(), QString("keep this") + QChar(8) + "1");
    EXPECT_TRUE(dialog.commentEdit->styleSheet().contains(QColor(157, 255, 157).name()));
    dialog.setComment(QString("x") + QChar(8) + "z");
    EXPECT_EQ(dialog.label(), 0) << "a label that is not a digit keeps label 0";
    // The memo is emptied so that the text found after Ctrl+D comes from the stamp alone.
    dialog.commentEdit->clear();
    QKeyEvent ctrlD(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier, "d");
    QApplication::sendEvent(dialog.commentEdit, &ctrlD);
    EXPECT_TRUE(dialog.commentEdit->toPlainText().startsWith('[')) << dialog.commentEdit->toPlainText().toStdString();
    EXPECT_TRUE(dialog.commentEdit->toPlainText().contains(" - "));

    // Renamed labels reach the squares and the bar at the next activation.
    whenShown<MemoLabelsDialog>([](MemoLabelsDialog& labels) {
        labels.M[0]->setText("Thoughts");
        labels.KeepMemoLabels();
        labels.accept();
    });
    dialog.editLabels();
    // The comment has label 0 since the invalid digit above, so renaming the first label shows
    // both in its square and in the bar, which puts a blank before the name.
    EXPECT_EQ(dialog.Shapes[0]->toolTip(), "Thoughts");
    EXPECT_EQ(dialog.Bar->text(), " Thoughts");
}

TEST_F(DialogsTest, ExclusionSheetEditsThroughItsDialogsAndUndoes)
{
    model.exclusion = { "THE" };
    ExclusionSheet sheet(session, model);
    whenShown<NewWordsDialog>([](NewWordsDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Add words");
        d.wordsEdit->setPlainText("OF COURSE\nAND");
        d.accept();
    });
    sheet.AddExclusionBtnClick();
    // Entries are kept in sorted order and a blank inside one becomes "_", so AND comes before THE
    // although it was typed last.
    EXPECT_EQ(model.exclusion, (QStringList { "AND", "OF_COURSE", "THE" }));
    EXPECT_EQ(sheet.EListBox->count(), 3);
    sheet.EListBox->item(0)->setSelected(true);
    whenShown<NewWordsDialog>([](NewWordsDialog& d) {
        EXPECT_EQ(d.wordsEdit->toPlainText(), "AND");
        d.wordsEdit->setPlainText("BUT");
        d.accept();
    });
    sheet.EditExclusionBtnClick();
    // Editing replaces the selected entry: AND goes, BUT comes, and the others stay.
    EXPECT_EQ(model.exclusion, (QStringList { "BUT", "OF_COURSE", "THE" }));
    QKeyEvent ctrlA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, "a");
    QApplication::sendEvent(sheet.EListBox, &ctrlA);
    EXPECT_EQ(sheet.selectedEntries().size(), 3);
    sheet.RemoveExclusionBtnClick();
    EXPECT_TRUE(model.exclusion.isEmpty());
    // Changes are undone from the newest to the oldest, because each was made on the list that the
    // earlier ones had left. The undo works on the model, so the sheet has to be refreshed
    // afterwards.
    for (int i = int(session.dictionaryLists().ChangeList.size()) - 1; i >= 0; --i)
        model.changes().PerformUndo(model, i, true);
    sheet.refresh();
    EXPECT_EQ(model.exclusion, QStringList { "THE" });

    // Merge asks only when the list is not empty.
    vxtest::writeFile(file("more.exc"), "ONE\r\nTWO\r\n");
    sheet.askFileToMerge = [this](const QString&) { return file("more.exc"); };
    dialogs.answer(mrYes);
    sheet.MergeExclusionBtnClick();
    EXPECT_EQ(messages().last(), "Do you want to append those words to the exclusion list?");
    model.exclusion.clear();
    sheet.refresh();
    // The number of messages is noted first; an unchanged number after the second merge shows that
    // an empty list is filled without a question.
    const qsizetype asked = messages().size();
    sheet.MergeExclusionBtnClick();
    EXPECT_EQ(messages().size(), asked);
    EXPECT_EQ(model.exclusion, (QStringList { "ONE", "TWO" }));
}

TEST_F(DialogsTest, SubstitutionSheetAddsImportsAndEmpties)
{
    SubstitutionSheet sheet(session, model);
    EXPECT_FALSE(sheet.ExportSubstitutionBtn->isEnabled());
    whenShown<SubstitutionDialog>([](SubstitutionDialog& d) {
        vxtest::typeText(d.FromS, "col our");
        vxtest::typeText(d.ToS, "color");
        EXPECT_EQ(d.FromS->text(), "COLOUR") << "no blank, upper case";
        EXPECT_TRUE(d.OKBtn->isEnabled());
        d.OKBtn->click();
    });
    sheet.AddSubBtnClick();
    EXPECT_EQ(model.substitution, (QVector<SubstitutionRow> { { "COLOUR", "COLOR" } }));
    EXPECT_TRUE(sheet.ExportSubstitutionBtn->isEnabled());

    vxtest::writeFile(file("empty.csv"), "");
    sheet.askFileToImport = [this](const QString&) { return file("empty.csv"); };
    sheet.ImportSubBtnClick();
    // An empty file produces two messages in this order, one for the file's content and one for
    // the result.
    EXPECT_EQ(messages().mid(messages().size() - 2), (QStringList { "No substitution", "No new substitutions!" }));
    vxtest::writeFile(file("more.tab"), "SUBSTITUTE\tWITH\r\nanalyse\tanalyze\r\nCOLOUR\tCOLOR\r\n");
    sheet.askFileToImport = [this](const QString&) { return file("more.tab"); };
    dialogs.answer(mrYes);
    sheet.ImportSubBtnClick();
    // Of the three lines the first is the heading and COLOUR is already in the list, which leaves
    // analyse as the one new pair.
    EXPECT_EQ(messages().last(), "1 item(s) added!");

    sheet.SubGrid->selectGridRow(1);
    // The second argument keeps row 1 selected while row 2 is added, so the removal takes both
    // pairs.
    sheet.SubGrid->selectGridRow(2, false);
    sheet.RemoveSubBtnClick();
    EXPECT_EQ(sheet.SubGrid->rowCount(), 2) << "the header and one empty row";
    EXPECT_FALSE(sheet.ExportSubstitutionBtn->isEnabled());
}

} // namespace

TEST_F(DialogsTest, ReplaceWordTakesSuggestionsAndAddsTheSubstitution)
{
    ReplaceWordDialog d;
    d.prepare("colour", "", { "color", "cooler" });
    EXPECT_TRUE(d.FromStr->isReadOnly());
    EXPECT_FALSE(d.takeSuggestionButton->isEnabled()) << "no suggestion selected";
    EXPECT_FALSE(d.OKBtn->isEnabled()) << "nothing to replace with";
    // Row 1 is "cooler", the second suggestion, which shows that the button takes the selected one
    // and not simply the first.
    d.Suggested->setCurrentRow(1);
    EXPECT_TRUE(d.takeSuggestionButton->isEnabled());
    d.takeSuggestionButton->click();
    EXPECT_EQ(d.ToStr->text(), "cooler");
    EXPECT_TRUE(d.OKBtn->isEnabled());
    // The signal is emitted directly in place of a real double click; the item passed replaces the
    // text taken before.
    emit d.Suggested->itemDoubleClicked(d.Suggested->item(0));
    EXPECT_EQ(d.ToStr->text(), "color");
    d.ToStr->setText("   ");
    EXPECT_FALSE(d.OKBtn->isEnabled()) << "blanks only";

    // "Substitute with...": the spell checker's suggestions listed, the preset proposed; OK adds the pair,
    // Cancel adds nothing.
    replaceWordSuggestions() = [](const QString& word) { return QStringList { word + "S" }; };
    whenShown<ReplaceWordDialog>([](ReplaceWordDialog& shown) {
        EXPECT_EQ(shown.FromStr->text(), "COLOUR");
        EXPECT_EQ(shown.ToStr->text(), "COLOR");
        ASSERT_EQ(shown.Suggested->count(), 1);
        EXPECT_EQ(shown.Suggested->item(0)->text(), "COLOURS");
        shown.OKBtn->click();
    });
    // A true result means that the user confirmed and the pair was stored; the list function
    // installed above supplies COLOURS for COLOUR.
    EXPECT_TRUE(ReplaceWithSuggestion(model, nullptr, "COLOUR", "COLOR"));
    EXPECT_EQ(model.substitution, (QVector<SubstitutionRow> { { "COLOUR", "COLOR" } }));
    whenShown<ReplaceWordDialog>([](ReplaceWordDialog& shown) { shown.reject(); });
    EXPECT_FALSE(ReplaceWithSuggestion(model, nullptr, "GREY", "GRAY"));
    EXPECT_EQ(model.substitution.size(), 1);
    // The function is held outside this test, so it is removed again to keep later dialogs from
    // using it.
    replaceWordSuggestions() = nullptr;
}

// The drop panel's Edit of a substitution: an edit made is one Undo step of the panel; a cancelled edit
// leaves the Undo button as it was, never pointing at an older change made elsewhere.
TEST_F(DialogsTest, DropPanelEditOfASubstitutionIsUndoneOnlyWhenMade)
{
    model.substitution = { { "GREY", "GRAY" } };
    // A change made elsewhere before: the panel's Undo must never take it up.
    model.AddAllInclusionWOrds("WAGES", "\\ECONOMY", {});
    // The earlier change has to exist, or the checks that the panel leaves it alone would hold for
    // nothing.
    const qsizetype changesBefore = session.dictionaryLists().ChangeList.size();
    ASSERT_GT(changesBefore, 0);
    DropState drops;
    DropPanel panel(model, drops, nullptr, nullptr, nullptr);
    panel.LoadDropDict();
    QTreeWidget* targets = panel.targetTree();
    const QList<QTreeWidgetItem*> found = targets->findItems(kSubstitutionTarget, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    targets->setCurrentItem(found.first());
    found.first()->setSelected(true);
    ASSERT_EQ(panel.wordList()->count(), 1);
    panel.wordList()->setCurrentRow(0);

    whenShown<ReplaceWordDialog>([](ReplaceWordDialog& shown) { shown.reject(); });
    panel.editWord();
    // Cancelling has to leave three things untouched: the list of changes, the button and the
    // panel's own undo record in drops.
    EXPECT_EQ(session.dictionaryLists().ChangeList.size(), changesBefore);
    EXPECT_FALSE(panel.undoButton()->isEnabled()) << "a cancelled edit leaves nothing to undo";
    EXPECT_TRUE(drops.undo.isEmpty());

    panel.wordList()->setCurrentRow(0);
    whenShown<ReplaceWordDialog>([](ReplaceWordDialog& shown) {
        shown.ToStr->setText("SILVER");
        shown.OKBtn->click();
    });
    // GREY already has a replacement, so the edit asks before overwriting it, and the answer has
    // to be ready before editWord is called.
    reporter.answers = { true }; // replace the present pair
    panel.editWord();
    EXPECT_EQ(model.substitution, (QVector<SubstitutionRow> { { "GREY", "SILVER" } }));
    EXPECT_TRUE(panel.undoButton()->isEnabled());
    reporter.answers = { true }; // put the former replacement back over the present one
    panel.UndoBtnClick();
    EXPECT_EQ(model.substitution, (QVector<SubstitutionRow> { { "GREY", "GRAY" } }));
    // Undo took back the substitution edit alone; WAGES, added to ECONOMY before the panel
    // existed, is still in the tree.
    EXPECT_EQ(treeLines().filter("WAGES").size(), 1) << "the older change stays";
    EXPECT_FALSE(panel.undoButton()->isEnabled());
}

// The tree's menu: the unbreakable and concealed markers of the category under the pointer (offered
// for categories only), and the check marks of "Select items" set or cleared on every entry.
TEST_F(DialogsTest, TreeMenuSetsCategoryMarkersAndCheckMarks)
{
    DictionaryTreePanel panel(session, model);
    panel.commands().modelList = { QStringLiteral("test.wmodel") };
    panel.commands().selectedModel = 0;
    panel.refresh();
    // expandPopup hands the test the menu a right click opens.
    QMenu* menu = panel.expandPopup();
    // Looks an action up by object name, first among the menu's child objects at any depth, then
    // among the actions it displays, which may belong to another object.
    auto action = [&](const char* name) {
        for (QAction* a : menu->findChildren<QAction*>())
            if (a->objectName() == QLatin1String(name))
                return a;
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String(name))
                return a;
        return static_cast<QAction*>(nullptr);
    };
    // Focuses the entry and then emits aboutToShow by hand. The menu is never opened here, and the
    // actions' states are checked as they stand after that signal, so each change of entry needs a
    // new call.
    auto openOn = [&](const QString& path) {
        panel.tree()->refresh(model.indexOfPath(path));
        ASSERT_EQ(panel.tree()->focusedEntry(), model.indexOfPath(path)) << path.toStdString();
        emit menu->aboutToShow();
    };

    // Each marker pairs a submenu with the query that reads it back, so one loop covers both. In
    // the submenu the first action sets the marker and the second clears it.
    const struct {
        const char* menuName;
        bool (DictionaryInfo::*marked)(const QString&) const;
    } markers[] = { { "LockOn", &DictionaryInfo::IsCategoryLocked }, { "HideOn", &DictionaryInfo::IsCategoryHidden } };
    for (const auto& m : markers) {
        QAction* sub = action(m.menuName);
        ASSERT_TRUE(sub && sub->menu()) << m.menuName;
        for (const bool on : { true, false }) {
            openOn("\\POLITICS\\PARTIES");
            ASSERT_TRUE(sub->isEnabled()) << m.menuName;
            sub->menu()->actions().at(on ? 0 : 1)->trigger();
            EXPECT_EQ((model.info.*m.marked)("\\POLITICS\\PARTIES"), on) << m.menuName;
            EXPECT_FALSE((model.info.*m.marked)("\\POLITICS")) << m.menuName << ": only the focused category";
            // Opened again because the check marks in the submenu are compared with the marker
            // just changed, and they have to follow it in both directions.
            openOn("\\POLITICS\\PARTIES");
            EXPECT_TRUE(sub->menu()->actions().at(on ? 0 : 1)->isChecked()) << m.menuName << " shows the marker";
        }
        // The last part of a word's path includes its weight, so it has to be written just as the
        // tree shows it.
        openOn("\\ECONOMY\\JOBS (1)");
        EXPECT_FALSE(sub->isEnabled()) << m.menuName << " is for categories";
    }
    openOn("\\ECONOMY\\JOBS (1)");
    EXPECT_FALSE(action("LockOn")->isVisible());

    QAction* uncheck = action("UncheckAll");
    ASSERT_NE(uncheck, nullptr);
    EXPECT_FALSE(uncheck->isVisible()) << "only while \"Select items\" is checked";
    for (QCheckBox* box : panel.findChildren<QCheckBox*>())
        if (box->text() == QLatin1String("Select items"))
            box->setChecked(true);
    // The box alone is not relied on to update the menu: the signal is sent again before the
    // action's visibility is read.
    emit menu->aboutToShow();
    EXPECT_TRUE(uncheck->isVisible());
    uncheck->trigger();
    for (int i = 0; i < model.tree.count(); ++i)
        EXPECT_FALSE(model.tree.nodes[i].checked) << i;
    action("CheckAll")->trigger();
    for (int i = 0; i < model.tree.count(); ++i)
        EXPECT_TRUE(model.tree.nodes[i].checked) << i;
}

// The makers' double click on the side panel: with Alt each top-level category keeps ten children (the
// later ones go with what they hold) and every weight becomes 1, a regular expression's own parentheses
// kept; with Ctrl the children's words are listed per top-level category. Outside the developer mode,
// and without either key, nothing changes.
TEST_F(DialogsTest, SidePanelDoubleClickCutsAndListsTheDictionaryForMakersOnly)
{
    // BIG gets twelve words and then SUB, thirteen children in all. The weights run 1, 2, 0 in
    // turn, so a zero weight is among those that have to become 1.
    QStringList lines { "BIG" };
    for (int i = 1; i <= 12; ++i)
        lines << QStringLiteral("\tW%1 (%2)").arg(i).arg(i % 3);
    lines << "\tSUB"
          << "\t\tDEEP (5)";
    // In "~a(b|c) (2)" the first parentheses belong to the expression and only the last pair is
    // the weight. 0.5 covers a fractional weight.
    lines << "SMALL"
          << "\t~a(b|c) (2)"
          << "\tNEWS (0.5)";
    // A second category to cut, after the first: the first's cut moves its entries.
    lines << "MANY";
    for (int i = 1; i <= 11; ++i)
        lines << QStringLiteral("\tM%1 (2)").arg(i);
    // A weighted entry on the top level: it has no children to cut or to list, but its weight is
    // reset like the others.
    lines << "LOOSE (3)";
    setTree(lines);
    const QStringList before = treeLines();

    DictionaryTreePanel panel(session, model);
    // The panel has no accessor for this widget here, so it is found by its object name.
    QWidget* side = panel.findChild<QWidget*>(QStringLiteral("AdvPanel4"));
    ASSERT_NE(side, nullptr);
    const auto doubleClick = [&](Qt::KeyboardModifiers keys) {
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(2, 2), side->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
            Qt::LeftButton, keys);
        QApplication::sendEvent(side, &event);
    };

    doubleClick(Qt::AltModifier);
    EXPECT_EQ(treeLines(), before) << "only in the developer mode";
    dialogs.setDeveloperMode(true);
    doubleClick(Qt::NoModifier);
    EXPECT_EQ(treeLines(), before);
    EXPECT_TRUE(messages().isEmpty());

    // One line per top-level category, with a comma after each child. SUB is named but its word
    // DEEP is not, as only direct children count, and LOOSE adds no line.
    doubleClick(Qt::ControlModifier);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().last(),
        "W1,W2,W3,W4,W5,W6,W7,W8,W9,W10,W11,W12,SUB,\n~a(b|c),NEWS,\nM1,M2,M3,M4,M5,M6,M7,M8,M9,M10,M11,");
    EXPECT_EQ(treeLines(), before) << "listing changes nothing";

    doubleClick(Qt::AltModifier);
    // W11, W12 and SUB are beyond the tenth child and go, and DEEP goes with SUB. MANY loses M11
    // alone. SMALL has two children and keeps both, so only its weights change.
    QStringList after { "BIG" };
    for (int i = 1; i <= 10; ++i)
        after << QStringLiteral("\tW%1 (1)").arg(i);
    after << "SMALL"
          << "\t~a(b|c) (1)"
          << "\tNEWS (1)"
          << "MANY";
    for (int i = 1; i <= 10; ++i)
        after << QStringLiteral("\tM%1 (1)").arg(i);
    after << "LOOSE (1)";
    // MANY comes after the entries removed from BIG, so this comparison also fails if the cut goes
    // on with positions from before the first removal.
    EXPECT_EQ(treeLines(), after);
    EXPECT_EQ(messages().last(), "Finished");
    EXPECT_TRUE(model.modified());
}
