// The keyword-in-context window over a small project analysed by the real engine: a search with its
// sort and outline, the outline's filter and minimum, the blank pattern, the target value with its
// corrected proportion, docking, and screenshots docked and floating under Xvfb.
// The window's entryIndexes, setHomePage, targetDialog and the outline's selectOutlineItem and minimums are called only
// here: they let the test drive and read the window.
#include "../engine/run/RunTestEnv.h"
#include "common/text/DictionaryLists.h"
#include "common/ui/ProgramReporter.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"

#include "data/project/DataModule.h"
#include "data/window/SpellChecker.h"
#include "kwic/ui/KwicOutlineTree.h"
#include "kwic/ui/KwicWindow.h"
#include "kwic/ui/TargetDialog.h"
#include "common/settings/IniFile.h"
#include "engine/model/CategorizationModel.h"
#include "engine/ui/model/CategoryTreeWidget.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "common/strings/StringUtils.h"
#include "engine/dictionary/WordCharacterSets.h"
#include "kwic/KwicDictionary.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/ProgramSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QLineEdit>
#include <QTableView>
#include <QShortcut>
#include <QTreeWidget>

#define SHOW_ALL "SHOW ALL ITEMS"

using namespace vx;
using namespace vxtest;

namespace
{

class KwicWindowTest : public RunTestEnv
{
protected:
    void SetUp() override
    {
        session.optionStore().reset(); // before the fixture's text-processing options, some of which it holds
        RunTestEnv::SetUp();
        openProject({
            { "The big house stood there.", "", "A", 1, 1.0 },
            { "The big car was red.", "", "B", 2, 1.0 },
            { "The old house fell.", "", "A", 3, 1.0 },
            { "Nothing at all.", "", "B", 4, 1.0 },
            { "Another big house here.", "", "B", 5, 1.0 },
        });
        session.project().TextVariables = { QStringLiteral("DOC") };
        runAnalysis();
        host.resize(1000, 600);
        window = new KwicWindow(session, session.optionStore(), spelling, &host);
        window->setHomePage(&host);
        window->AdjustKwicGridAndList();
        window->Attach(&host);
        window->ContextDelimitor->setCurrentIndex(int(ContextRule::None));
    }
    void TearDown() override
    {
        delete window;
        RunTestEnv::TearDown();
    }

    void search(int source, const QString& keyword, int sort)
    {
        window->KWICSort->setCurrentIndex(sort);
        window->showContexts(source, keyword, false);
    }

    QStringList keywords() const
    {
        QStringList out;
        for (int r = 1; r < window->kwicRowCount(); ++r)
            out << window->kwicCell(0, r) + u':' + window->kwicCell(2, r) + u' ' + window->kwicCell(3, r);
        return out;
    }

    ProgramSpellChecker spelling { session.program() };
    MainState mainState;
    QWidget host;
    KwicWindow* window = nullptr;
};

TEST_F(KwicWindowTest, SearchSortsAndOutlines)
{
    search(0, QStringLiteral("THE"), 2); // Keyword & After
    ASSERT_EQ(window->kwicRowCount(), 4);
    EXPECT_EQ(keywords(), QStringList({ "2:The big car was red.", "1:The big house stood there.", "3:The old house fell." }));
    EXPECT_EQ(window->ETree->visibleOutline(),
        QStringList({ "SHOW ALL ITEMS ()", "the (3)", "  the big (2)", "    the big car was red (1)",
            "    the big house stood there (1)", "  the old house fell (1)" }));
    // An outline item keeps the rows whose contexts continue with it; SHOW ALL ITEMS brings all back.
    ASSERT_TRUE(window->ETree->selectOutlineItem(QStringLiteral("the big")));
    EXPECT_EQ(window->kwicRowCount(), 3);
    ASSERT_TRUE(window->ETree->selectOutlineItem(QStringLiteral("SHOW ALL ITEMS")));
    EXPECT_EQ(window->kwicRowCount(), 4);

    // Minimum + 2 from 1 hides the items counted less than 3; kept as the default, it holds for the next
    // outline; Reset to 1 shows all again.
    window->ETree->ChangeOutlineMinimum(2);
    EXPECT_EQ(window->ETree->visibleOutline(), QStringList({ "SHOW ALL ITEMS ()", "the (3)" }));
    window->ETree->SetMinimumAsDefault();
    window->KWICSortChange();
    EXPECT_EQ(window->ETree->outlineMinimum(), 3);
    EXPECT_EQ(window->ETree->visibleOutline().size(), 2);
    window->ETree->ChangeOutlineMinimum(0);
    EXPECT_EQ(window->ETree->outlineDefaultMinimum(), 1);
    EXPECT_EQ(window->ETree->visibleOutline().size(), 6);

    // Keyword & Before on HOUSE: the words before it, nearest first.
    search(0, QStringLiteral("HOUSE"), 1);
    EXPECT_EQ(window->kwicRowCount(), 4);
    EXPECT_EQ(window->ETree->visibleOutline().mid(1, 2), QStringList({ "house (3)", "  big house (2)" }));
    // The text view shows the document of the selected row with its hit selected.
    EXPECT_FALSE(window->KwicMemo->toPlainText().isEmpty());
    EXPECT_EQ(window->KwicMemo->textCursor().selectedText().toUpper(), QStringLiteral("HOUSE"));
}

TEST_F(KwicWindowTest, BlankPatternAndTypedPatterns)
{
    window->KWICList->setCurrentIndex(2);
    window->KWICListChange();
    EXPECT_FALSE(window->KWICWord->isVisibleTo(window));
    window->KwicUserWord->setText(QStringLiteral("   "));
    window->GetKwicClick();
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("The word pattern to search cannot be blank."));
    search(2, QStringLiteral("big_house"), 0);
    EXPECT_EQ(window->kwicRowCount(), 3);
    EXPECT_EQ(window->kwicCell(2, 1), QStringLiteral("big house"));
}

// Two words selected in a word list reach the window as one entry, which its chooser does not hold: the
// search finds nothing, also after the page is shown and the chooser refilled (the refill selected the
// list's first entry, and the rows were that entry's contexts). An entry the chooser holds stays chosen.
TEST_F(KwicWindowTest, AnEntryTheChooserDoesNotHoldFindsNothing)
{
    search(0, QStringLiteral("BIG;HOUSE"), 1);
    EXPECT_EQ(window->kwicRowCount(), 1) << "the header row alone";
    ASSERT_FALSE(dialogs.shownTexts().isEmpty());
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("No hit"));
    // What the main window does when it shows the page, then the search the caller runs.
    window->kwicPageShown();
    EXPECT_EQ(window->KWICWord->currentIndex(), -1);
    window->GetKwicClick();
    EXPECT_EQ(window->kwicRowCount(), 1) << window->kwicCell(2, 1).toStdString();

    search(0, QStringLiteral("HOUSE"), 1);
    EXPECT_EQ(window->kwicRowCount(), 4);
    window->kwicPageShown();
    EXPECT_EQ(window->KWICWord->currentText(), QStringLiteral("HOUSE"));
}

TEST_F(KwicWindowTest, TargetProportionInTheOutline)
{
    search(0, QStringLiteral("BIG"), 2);
    ASSERT_EQ(window->kwicRowCount(), 4);
    TargetDialog* target = window->targetDialog();
    target->prepare(&window->table());
    target->VarList->setCurrentIndex(target->VarList->findText(QStringLiteral("GROUP")));
    target->VarListChange();
    EXPECT_EQ(target->ValueList->count(), 2);
    target->ValueList->setCurrentIndex(target->ValueList->findText(QStringLiteral("A")));
    target->ValueListChange();
    EXPECT_DOUBLE_EQ(target->TargetBaseRate, 40.0) << "two cases of five have group A";
    target->OkBtnClick();
    window->TargetBtn->setChecked(true);
    window->KWICSortChange();
    // BIG in cases 1 (A), 2 (B), 5 (B): x = 1/3 with a base rate of 40 %: (x/40) / (x/40 + (2/3)/60).
    const double x = 1.0 / 3.0;
    const double expected = (x / 40) / (x / 40 + (1 - x) / 60);
    EXPECT_EQ(window->ETree->visibleOutline().at(1), QStringLiteral("big (3) %1").arg(expected, 0, 'f', 3));
    EXPECT_EQ(target->CorrectProportion(0.5), (0.5 / 40) / (0.5 / 40 + 0.5 / 60));
}

// The window's keys go into the settings file and come back into the controls of a new window; the
// shared window definition and the paragraph marks reach the searches.
TEST_F(KwicWindowTest, KeysRoundTripThroughTheSettingsFile)
{
    window->KWICList->setCurrentIndex(2);
    EXPECT_TRUE(window->KwicUserWord->isVisibleTo(window)) << "a change of the source shows the pattern box";
    window->KwicUserWord->setText(QStringLiteral("BIG_*"));
    window->KWICSort->setCurrentIndex(2);
    window->ContextDelimitor->setCurrentIndex(int(ContextRule::Window));
    window->setWindowDefinition(2, true);
    session.optionStore().setValue(QStringLiteral("KwicDlg.KwicMemo"), 90);
    const QString file = binaryPath(QStringLiteral("kwic-keys.ini"));
    SaveProgramSettings(settingsTarget(session, mainState), file);
    const IniFile ini(file);
    const std::pair<const char*, QString> expected[] = { { "Keyword List", "2" }, { "Keyword Sort", "2" },
        { "KWIC delimitor", "3" }, { "KWIC Window", "2" }, { "KWIC Sentence", "1" }, { "KWIC memo", "90" },
        { "User Keyword", "BIG_*" } };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(ini.readString(QStringLiteral("Verbarix"), QLatin1String(key), QString()), value) << key;

    delete window;
    session.optionStore().reset();
    window = new KwicWindow(session, session.optionStore(), spelling, &host);
    window->AdjustKwicGridAndList();
    EXPECT_EQ(window->KWICList->currentIndex(), 0);
    LoadProgramSettings(settingsTarget(session, mainState), file, false);
    EXPECT_EQ(window->KWICList->currentIndex(), 2);
    EXPECT_TRUE(window->KwicUserWord->isVisibleTo(window));
    EXPECT_EQ(window->KwicUserWord->text(), QStringLiteral("BIG_*"));
    EXPECT_EQ(window->KWICSort->currentIndex(), 2);
    EXPECT_EQ(window->ContextDelimitor->currentIndex(), int(ContextRule::Window));
    EXPECT_EQ(window->windowWords(), 2);
    EXPECT_TRUE(window->withinSentence());
    EXPECT_EQ(session.optionStore().intValue(QStringLiteral("KwicDlg.KwicMemo")), 90);

    // The loaded rule cuts the contexts: two words a side within the sentence.
    window->setHomePage(&host);
    window->Attach(&host);
    window->showContexts(2, QStringLiteral("HOUSE"), false);
    QStringList rows;
    for (int r = 1; r < window->kwicRowCount(); ++r)
        rows << window->kwicCell(1, r).simplified() + u'|' + window->kwicCell(3, r).simplified();
    EXPECT_EQ(rows, QStringList({ "The old|fell", "Another big|here", "The big|stood there" })) << "sorted Keyword & After";
}

// Which dictionary entries a row's keyword stands for: the entries under the searched category whose
// word matches by wildcards; failing those, the one entry of the whole tree that matches.
TEST(KwicDictionaryEntries, EntriesOfTheCategoryThatMatchTheKeyword)
{
    const WordCase folded = WordCase::Folded; // the analysis folds case
    TextProcessingOptions options;
    DictionaryLists lists;
    vxtest::RecordingReporter quiet;
    CategorizationModel model { options, lists, quiet };
    model.tree = CategoryTree::fromLines({ "HOMES", "\tHOUS* (1)", "\tFLAT (1)", "\tOLD", "\t\tHOUSE (1)",
        "VEHICLES", "\tCAR (1)", "\tBIG_CAR (1)", "OTHER", "\tCAR (1)", "\tBOAT (1)" });
    struct Case {
        const char* category;
        const char* keyword;
        QStringList entries;
    } const cases[] = {
        { "HOMES", "house", { "HOUS* (1)", "HOUSE (1)" } }, // a wildcard and a sub-category's entry
        { "Old", "HOUSE", { "HOUSE (1)" } }, // a category below the top, case-folded
        { "VEHICLES", "big car", { "BIG_CAR (1)" } }, // a phrase's blank as "_"
        { "VEHICLES", "boat", { "BOAT (1)" } }, // not under the category: the one entry of the tree
        { "HOMES", "car", {} }, // two entries elsewhere: none
        { "HOMES", "tree", {} },
    };
    for (const Case& c : cases) {
        QStringList found;
        for (int i : KwicDictionaryEntries(model, QLatin1String(c.category), QLatin1String(c.keyword), folded))
            found << model.text(i);
        EXPECT_EQ(found, c.entries) << c.category << " / " << c.keyword;
    }
    EXPECT_TRUE(KwicCategoryHasEntries(model, QStringLiteral("old"), folded));
    EXPECT_FALSE(KwicCategoryHasEntries(model, QStringLiteral("HOUSE"), folded));
    // Case sensitive, a category's name is compared as written.
    EXPECT_FALSE(KwicCategoryHasEntries(model, QStringLiteral("old"), WordCase::Sensitive));
    EXPECT_TRUE(KwicCategoryHasEntries(model, QStringLiteral("OLD"), WordCase::Sensitive));
}

// The grid menu's Remove takes the row's entry out of the dictionary tree; Edit and Remove are offered
// only for an included category with entries.
TEST_F(KwicWindowTest, GridMenuRemovesTheRowsDictionaryEntry)
{
    ProgramReporter modelReporter(session.progress());
    CategorizationModel model { session.options(), session.dictionaryLists(), modelReporter };
    model.tree = CategoryTree::fromLines({ "BUILDINGS", "\tHOUSE (1)", "\tBARN (1)", "SIZE", "\tBIG (1)" });
    DictionaryTreePanel panel(session, model);
    panel.refresh();
    window->dictionaryPanelHook = [&] { return &panel; };
    search(2, QStringLiteral("HOUSE"), 1);
    ASSERT_GT(window->kwicRowCount(), 1);
    window->prepareEntryCommands();
    EXPECT_FALSE(window->RemoveEntryAction->isEnabled()) << "a typed pattern is no category";

    session.options().CategorizationActive = true;
    window->KWICList->setCurrentIndex(0);
    window->KWICWord->clear();
    window->KWICWord->addItem(QStringLiteral("BUILDINGS"));
    window->KwicGrid->setCurrentIndex(window->gridModel()->index(0, 2));
    window->prepareEntryCommands();
    EXPECT_TRUE(window->RemoveEntryAction->isEnabled());
    EXPECT_EQ(window->RemoveEntryAction->text(), QStringLiteral("Remove HOUSE from BUILDINGS"));
    EXPECT_EQ(window->EditEntryAction->text(), QStringLiteral("Edit HOUSE in BUILDINGS"));
    window->RemoveOrEditEntries(false);
    EXPECT_EQ(model.tree.toLines(), QStringList({ "BUILDINGS", "\tBARN (1)", "SIZE", "\tBIG (1)" }));

    window->prepareEntryCommands();
    EXPECT_TRUE(window->entryIndexes().isEmpty());
    window->RemoveOrEditEntries(false);
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("Not found!"));
}

// What the text view sends to the dictionaries: the selection grown to whole words, or the word at the
// caret; the ASCII digits count as word characters only when the word-character set holds them.
TEST(KwicWordsAtSelection, GrowsTheSelectionToWholeWords)
{
    CharacterClass letters;
    letters.letters = letters.asciiLetters = true;
    CharacterClass withDigits = letters;
    withDigits.digits = true;
    const QString text = QStringLiteral("The big house, built in 1920s, stood.");
    struct Case {
        int start, end;
        const CharacterClass* set;
        const char* words;
    } const cases[] = {
        { 5, 10, &letters, "big house" }, // "ig ho" grows both ways
        { 6, 6, &letters, "big" }, // the caret inside a word
        { 13, 13, &letters, "house" }, // the caret at a word's end
        { 14, 14, &letters, "" }, // the caret between the comma and a blank
        { 28, 28, &letters, "s" }, // digits are no word characters...
        { 25, 25, &withDigits, "1920s" }, // ...unless the set holds them
        { 0, 38, &letters, "The big house, built in 1920s, stood." },
    };
    for (const Case& c : cases)
        EXPECT_EQ(KwicWordsAtSelection(text, c.start, c.end, *c.set), QLatin1String(c.words)) << c.start << "-" << c.end;
    const QString longWord(300, u'a');
    EXPECT_EQ(KwicWordsAtSelection(longWord, 150, 150, letters).size(), 100) << "a caret's word is capped";
    EXPECT_EQ(KwicWordsAtSelection(longWord, 150, 151, letters).size(), 200) << "a selection is capped";
}

// "To Categorization dictionary..." hands the word at the selection to the main window's command in the
// dictionary's form; a lock of the list disables the command.
TEST_F(KwicWindowTest, TextViewSendsTheSelectedWordsToTheDictionaries)
{
    search(2, QStringLiteral("HOUSE"), 1);
    ASSERT_FALSE(window->KwicMemo->toPlainText().isEmpty());
    QStringList sent;
    window->addToCategorization = [&](QWidget*, const QString& words) { sent << QStringLiteral("C:") + words; return 1; };
    window->addToExclusionList = [&](QWidget*, const QString& words) { sent << QStringLiteral("E:") + words; return 1; };
    ProgramReporter modelReporter(session.progress());
    CategorizationModel model { session.options(), session.dictionaryLists(), modelReporter };
    DictionaryTreePanel panel(session, model);
    window->dictionaryPanelHook = [&] { return &panel; };
    QTextCursor c = window->KwicMemo->textCursor();
    const int at = int(window->KwicMemo->toPlainText().indexOf(QStringLiteral("big house")));
    ASSERT_GE(at, 0);
    c.setPosition(at + 1);
    c.setPosition(at + 6, QTextCursor::KeepAnchor);
    window->KwicMemo->setTextCursor(c);
    window->prepareMemoCommands();
    EXPECT_TRUE(window->ToCategorizationAction->isEnabled());
    EXPECT_EQ(window->SendMemoWords(false), 1);
    EXPECT_EQ(window->SendMemoWords(true), 1);
    EXPECT_EQ(sent, QStringList({ "C:BIG_HOUSE", "E:BIG_HOUSE" }));
    model.info.locks.LockInclusion = true;
    window->prepareMemoCommands();
    EXPECT_FALSE(window->ToCategorizationAction->isEnabled());
    EXPECT_TRUE(window->ToExclusionAction->isEnabled());
}

// A double click opens the main window's document editor on the row's case, at the row's hit.
TEST_F(KwicWindowTest, DoubleClickEditsTheRowsDocumentAtItsHit)
{
    search(2, QStringLiteral("HOUSE"), 0); // Case number: cases 1, 3, 5
    ASSERT_EQ(window->kwicRowCount(), 4);
    QStringList opened;
    window->openEditor = [&](QWidget*, const QString& word, const QString& context) {
        opened << QStringLiteral("%1|%2|%3").arg(session.data().DataRecNo()).arg(word, context);
        return true;
    };
    ASSERT_TRUE(window->canEditDocuments());
    window->EditRowDocument(1);
    EXPECT_EQ(opened, QStringList({ "3|house|house fell." }));
}

// Ctrl+Alt+P: the caption then shows the shares of the GROUP values among the rows an outline item keeps.
TEST_F(KwicWindowTest, OutlineStatisticsInTheCaption)
{
    search(0, QStringLiteral("BIG"), 2);
    ASSERT_TRUE(window->ETree->selectOutlineItem(QStringLiteral("big")));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Keyword-In-Context")) << "off until Ctrl+Alt+P";
    auto* keys = window->findChild<QShortcut*>(QStringLiteral("OutlineStatistics"));
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->key(), QKeySequence(QStringLiteral("Ctrl+Alt+P")));
    emit keys->activated();
    ASSERT_TRUE(window->ETree->selectOutlineItem(QStringLiteral(SHOW_ALL)));
    ASSERT_TRUE(window->ETree->selectOutlineItem(QStringLiteral("big")));
    // BIG in cases 1 (A), 2 (B), 5 (B).
    EXPECT_EQ(window->windowTitle(), QStringLiteral("A = 33%   B = 67%   "));
}

TEST_F(KwicWindowTest, DocksAndFloats)
{
    EXPECT_TRUE(window->isAttached());
    EXPECT_FALSE(window->AttachBtn->isVisibleTo(window));
    window->Detach();
    EXPECT_TRUE(window->isWindow());
    EXPECT_FALSE(window->isAttached());
    EXPECT_TRUE(window->AttachBtn->isVisibleTo(window));
    window->close();
    EXPECT_TRUE(window->isAttached()) << "closing the free window docks it again";
    EXPECT_EQ(window->parentWidget(), &host);
}

TEST_F(KwicWindowTest, ScreenshotUnderX11)
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "runs only on X11 (started under Xvfb by KwicXvfb)";
    host.show();
    search(0, QStringLiteral("THE"), 1);
    QApplication::processEvents();
    const QImage docked = host.grab().toImage();
    docked.save(binaryPath(QStringLiteral("kwic-docked-xvfb.png")));
    EXPECT_GT(darkPixelsInColumn(docked, host, *window->KwicGrid, 2, 120), 20) << "the keywords are drawn";
    window->Detach();
    window->resize(900, 500);
    QApplication::processEvents();
    const QImage floating = window->grab().toImage();
    floating.save(binaryPath(QStringLiteral("kwic-floating-xvfb.png")));
    EXPECT_GT(darkPixelsInColumn(floating, *window, *window->KwicGrid, 2, 120), 20);
}

TEST(KwicXvfb, WindowUnderXvfb)
{
    const ProcessResult r = rerunUnderXvfb(QStringLiteral("KwicWindowTest.ScreenshotUnderX11"), 180000);
    if (!r.err.isEmpty())
        GTEST_SKIP() << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test")) << r.out.toStdString();
}

} // namespace
