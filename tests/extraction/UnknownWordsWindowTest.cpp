// The unknown-words window headless on a small project: Search puts corrections that are dictionary
// items into the tree under their categories and the others into the grid; the commands queue actions
// and take the words out of the results; Perform actions replaces the words in the documents and writes
// the automatic replacement list; Remove Action puts a word back.
// The window's actionList are called only here: they let the test drive and read the window.
#include "extraction/ui/UnknownWordsWindow.h"

#include "TestSupport.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/richtext/RtfReader.h"
#include "common/richtext/RtfWriter.h"
#include "common/strings/StringUtils.h"
#include "common/ui/StringGrid.h"
#include "data/project/DataModule.h"
#include "data/window/SpellChecker.h"
#include "engine/ui/model/AddWordsDialog.h"
#include "engine/ui/model/CategoryChoiceTree.h"
#include "engine/ui/model/ListSheets.h"
#include "engine/wordlists/WordLists.h"
#include "extraction/AutocorrectList.h"
#include "extraction/UnknownWordActions.h"

#include "../data/stata/StataTestUtil.h"
#include "ExtractionWindowEnv.h"

#include "ProgramProject.h"
#include "data/project/DataModule.h"
#include "data/ui/DataServices.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>

using namespace vx;

namespace
{

class UnknownWordsWindowTest : public vxtest::ExtractionWindowEnv
{
protected:
    void SetUp() override
    {
        ExtractionWindowEnv::SetUp();
        vxtest::useProgramFoldersIn(dir.path(), session.program());
        openTexts({ QStringLiteral("We accomodate the guests. Teh beautifull house."),
            QStringLiteral("Accomodate them; TEH end.") });
        const int verbs = model.appendChild(-1, QStringLiteral("VERBS"));
        const int helping = model.appendChild(verbs, QStringLiteral("HELPING"));
        model.appendChild(helping, QStringLiteral("ACCOMMODATE (1)"));
        window = std::make_unique<UnknownWordsWindow>(session, session.optionStore(), RunTestEnv::window, spelling);
        window->model = [this] { return &model; };
        window->leftoverWords = [] {
            return QList<LeftoverWord> { { "accomodate", 5 }, { "beautifull", 4 }, { "house", 9 }, { "teh", 3 } };
        };
        window->isIncluded = [](const QString&) { return false; };
        window->ensureAnalysis = [] { return true; };
    }
    void TearDown() override
    {
        window.reset();
        ExtractionWindowEnv::TearDown();
    }
    QStringList queued() const
    {
        QStringList lines;
        for (int i = 0; i < window->actionList()->count(); ++i)
            lines << window->actionList()->item(i)->text();
        return lines;
    }
    QTreeWidgetItem* wordNode(const QString& word) const
    {
        for (QTreeWidgetItemIterator it(window->tree()); *it; ++it)
            if ((*it)->childCount() == 0 && (*it)->text(0) == word)
                return *it;
        return nullptr;
    }
    QStringList gridWords() const
    {
        QStringList words;
        for (int r = 1; r < window->grid()->rowCount(); ++r)
            if (!window->grid()->cell(0, r).isEmpty())
                words << window->grid()->cell(0, r);
        return words;
    }
    // A second branch: BEAUTIFUL is a dictionary item too, so beautifull goes to the tree.
    void searchWithTwoTreeWords()
    {
        model.appendChild(model.appendChild(-1, QStringLiteral("LOOKS")), QStringLiteral("BEAUTIFUL (1)"));
        window->SuggestBtnClick();
    }

    QTemporaryDir dir;
    // The program's spell checker as main makes it, over the test's program folders.
    ProgramSpellChecker spelling { session.program() };
    std::unique_ptr<UnknownWordsWindow> window;
};

TEST_F(UnknownWordsWindowTest, SearchQueueAndPerform)
{
    window->SuggestBtnClick();
    QTreeWidget* tree = window->tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* verbs = tree->topLevelItem(0);
    EXPECT_EQ(verbs->text(0).toUpper(), QStringLiteral("VERBS"));
    ASSERT_EQ(verbs->childCount(), 1);
    QTreeWidgetItem* correction = verbs->child(0)->child(0);
    ASSERT_NE(correction, nullptr);
    EXPECT_EQ(correction->text(0).toUpper(), QStringLiteral("ACCOMMODATE"));
    ASSERT_EQ(correction->childCount(), 1);
    EXPECT_EQ(correction->child(0)->text(0), QStringLiteral("accomodate"));
    EXPECT_EQ(correction->child(0)->text(1), QStringLiteral("5"));

    // The grid: the other unknown words at or above the minimum frequency (3), most frequent first.
    StringGrid* grid = window->grid();
    EXPECT_EQ(grid->cell(0, 1), QStringLiteral("beautifull"));
    EXPECT_EQ(grid->cell(1, 1).toLower(), QStringLiteral("beautiful")); // above BEAUTIFULLY, lowered by the LL/Y rule
    EXPECT_EQ(grid->cell(0, 2), QStringLiteral("teh"));
    EXPECT_EQ(grid->cell(1, 2), QString()); // too short for a correction

    // Checking the correction checks its word; Replace in text queues it and empties the tree.
    correction->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(window->buttons().replaceInText->isEnabled());
    window->ReplaceInTextBtnClick();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    // On the grid, with Ctrl held, a row without a suggestion stays; one with a suggestion is queued.
    window->ctrlHeld = 1;
    window->notebook()->setCurrentWidget(grid);
    grid->selectGridRow(2);
    window->ReplaceInTextBtnClick();
    EXPECT_EQ(grid->cell(0, 2), QStringLiteral("teh"));
    grid->selectGridRow(1);
    window->ToSpellBtnClick();
    QStringList queued;
    for (int i = 0; i < window->actionList()->count(); ++i)
        queued << window->actionList()->item(i)->text();
    EXPECT_EQ(queued, (QStringList { "REPLACE: accomodate -> accommodate", "ADD WORD: beautifull" }));
    EXPECT_EQ(grid->cell(0, 1), QStringLiteral("teh"));

    // Remove Action puts the word back into the grid with its frequency.
    window->actionList()->item(1)->setSelected(true);
    window->RemoveActionBtnClick();
    EXPECT_EQ(window->actionList()->count(), 1);
    EXPECT_EQ(grid->cell(0, 2).toLower(), QStringLiteral("beautifull"));
    EXPECT_EQ(grid->cell(2, 2), QStringLiteral("4"));

    // A Stop left from earlier work does not end the replacing at the first case (the documents kept
    // their words while the actions left the list).
    session.progress().StopRequested = true;
    ASSERT_TRUE(window->ApplyChangesBtnClick());
    EXPECT_EQ(window->actionList()->count(), 0);
    session.data().DataFirst();
    EXPECT_EQ(session.data().GetStringByName(QStringLiteral("DOC")),
        QStringLiteral("We accommodate the guests. Teh beautifull house."));
    session.data().DataNext();
    EXPECT_EQ(session.data().GetStringByName(QStringLiteral("DOC")), QStringLiteral("Accommodate them; TEH end."));
    EXPECT_EQ(vxtest::readFile(autocorrectPath(session.program().MakerDataFolder)),
        QByteArray("\xEF\xBB\xBF"
                   "accomodate\taccommodate\r\n"));
}

// The list of unknown words changes after a named-entity search of the session (their words are left
// out): the window's line says which of the two lists it shows and how many words the entities took.
TEST_F(UnknownWordsWindowTest, TheCountSaysWhatNamedEntitiesLeftOut)
{
    auto* note = window->findChild<QLabel*>(QStringLiteral("EntityWordsLabel"));
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isVisibleTo(window.get())) << "nothing before a search";
    window->namedEntityWords = [] { return QStringList(); };
    window->SuggestBtnClick();
    EXPECT_EQ(note->text(),
        QStringLiteral("3 unknown words, names included: no named entities have been searched in this session."));
    EXPECT_TRUE(note->isVisibleTo(window.get()));
    window->namedEntityWords = [] { return QStringList { "beautifull", "house", "smith" }; };
    window->SuggestBtnClick();
    EXPECT_EQ(gridWords(), QStringList { "teh" });
    EXPECT_EQ(note->text(),
        QStringLiteral("2 unknown words; 1 more left out as words of the named entities found in this session."))
        << "house is a known word, smith no leftover";
}

// A search first brings the analysis up to date (a project just opened has no leftover words until it
// ran); when that leaves no results, the search says so and lists nothing.
TEST_F(UnknownWordsWindowTest, SearchRunsTheAnalysisItNeedsOrSaysItMust)
{
    bool analysed = false;
    QList<LeftoverWord> leftover;
    window->leftoverWords = [&] { return leftover; };
    window->ensureAnalysis = [&] { return analysed; };
    window->SuggestBtnClick();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("analysis"))) << dialogs.shown()[0].text.toStdString();
    EXPECT_EQ(window->tree()->topLevelItemCount(), 0);
    EXPECT_TRUE(window->grid()->cell(0, 1).isEmpty());

    // The analysis runs before the leftover words are read.
    dialogs.clear();
    window->ensureAnalysis = [&] {
        leftover = { { "accomodate", 5 }, { "beautifull", 4 } };
        return analysed = true;
    };
    window->SuggestBtnClick();
    EXPECT_TRUE(analysed);
    EXPECT_EQ(window->tree()->topLevelItemCount(), 1);
    EXPECT_EQ(window->grid()->cell(0, 1), QStringLiteral("beautifull"));
    auto* partial = window->findChild<QLabel*>(QStringLiteral("PartialLabel"));
    ASSERT_NE(partial, nullptr);
    EXPECT_TRUE(partial->isHidden()) << "a whole search is not marked partial";
}

TEST_F(UnknownWordsWindowTest, TreeWordsWithoutCorrectionGoThroughTheReplaceWordDialog)
{
    searchWithTwoTreeWords();
    ASSERT_NE(wordNode("beautifull"), nullptr);
    ASSERT_NE(wordNode("accomodate"), nullptr);
    wordNode("beautifull")->setCheckState(0, Qt::Checked);
    wordNode("accomodate")->setCheckState(0, Qt::Checked);
    QStringList asked;
    window->answerDialog = [&asked](QDialog& d) {
        auto& replace = dynamic_cast<ReplaceWordDialog&>(d);
        asked << replace.FromStr->text();
        if (replace.FromStr->text() == QLatin1String("beautifull"))
            return false; // cancelled
        QStringList suggestions;
        for (int i = 0; i < replace.Suggested->count(); ++i)
            suggestions << replace.Suggested->item(i)->text().toLower();
        EXPECT_TRUE(suggestions.contains("accommodate")) << suggestions.join(',').toStdString();
        EXPECT_EQ(replace.ToStr->text(), QString()) << "no correction to propose";
        replace.ToStr->setText("accommodate");
        return true;
    };
    window->ReplaceInTextBtnClick();
    // Asked in the order the tree shows them: VERBS (accomodate) before LOOKS (beautifull).
    EXPECT_EQ(asked, (QStringList { "accomodate", "beautifull" }));
    EXPECT_EQ(queued(), (QStringList { "REPLACE: accomodate -> accommodate" }));
    // The cancelled word stays, unchecked; the queued one left with its correction and categories.
    ASSERT_NE(wordNode("beautifull"), nullptr);
    EXPECT_EQ(wordNode("beautifull")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(wordNode("accomodate"), nullptr);
    EXPECT_EQ(window->tree()->topLevelItemCount(), 1);

    // Add to Substitution in the same way, in substitution mode.
    wordNode("beautifull")->setCheckState(0, Qt::Checked);
    window->answerDialog = [](QDialog& d) {
        dynamic_cast<ReplaceWordDialog&>(d).ToStr->setText("beautiful");
        return true;
    };
    window->ToSubstitutionBtnClick();
    EXPECT_EQ(queued().value(1), "SUBSTITUTE: beautifull -> beautiful");
    EXPECT_EQ(window->tree()->topLevelItemCount(), 0);
}

TEST_F(UnknownWordsWindowTest, GridReplacementWithCtrlAndThroughTheDialog)
{
    window->SuggestBtnClick();
    StringGrid* grid = window->grid();
    window->notebook()->setCurrentWidget(grid);
    ASSERT_EQ(gridWords(), (QStringList { "beautifull", "teh" }));

    // Ctrl held: the rows' own suggestions without a dialog; a row without one stays, unselected.
    window->ctrlHeld = 1;
    window->answerDialog = [](QDialog&) {
        ADD_FAILURE() << "no dialog with Ctrl held";
        return false;
    };
    grid->selectGridRow(1);
    grid->selectGridRow(2, false);
    window->ReplaceInTextBtnClick();
    EXPECT_EQ(queued(), (QStringList { "REPLACE: beautifull -> beautiful" }));
    EXPECT_EQ(gridWords(), (QStringList { "teh" }));
    EXPECT_TRUE(grid->selectedRows().isEmpty());

    // Without Ctrl the dialog proposes the suggestion; Cancel leaves the row, OK queues as typed.
    window->ctrlHeld = 0;
    grid->selectGridRow(1);
    window->answerDialog = [](QDialog&) { return false; };
    window->ToSubstitutionBtnClick();
    EXPECT_EQ(gridWords(), (QStringList { "teh" }));
    EXPECT_EQ(queued().size(), 1);
    grid->selectGridRow(1);
    window->answerDialog = [](QDialog& d) {
        auto& replace = dynamic_cast<ReplaceWordDialog&>(d);
        EXPECT_EQ(replace.FromStr->text(), "teh");
        replace.ToStr->setText("the");
        return true;
    };
    window->ToSubstitutionBtnClick();
    EXPECT_EQ(queued().value(1), "SUBSTITUTE: teh -> the");
    EXPECT_TRUE(gridWords().isEmpty());
}

TEST_F(UnknownWordsWindowTest, CategorizeThroughTheAddWordsDialog)
{
    window->SuggestBtnClick();
    StringGrid* grid = window->grid();
    window->notebook()->setCurrentWidget(grid);
    grid->selectGridRow(1);
    grid->selectGridRow(2, false);
    // Cancel changes nothing.
    window->answerDialog = [](QDialog&) { return false; };
    window->CategorizeBtnClick();
    EXPECT_TRUE(queued().isEmpty());
    EXPECT_EQ(gridWords().size(), 2);
    // OK: every line of the word box goes to the category chosen there.
    window->answerDialog = [](QDialog& d) {
        auto& add = dynamic_cast<AddWordsDialog&>(d);
        EXPECT_EQ(add.FromStr->toPlainText(), "beautifull\nteh");
        add.ToStr->choosePath("\\VERBS\\HELPING");
        return add.CloseBtnClick();
    };
    window->CategorizeBtnClick();
    EXPECT_EQ(
        queued(), (QStringList { "CATEGORIZE: beautifull -> VERBS\\HELPING", "CATEGORIZE: teh -> VERBS\\HELPING" }));
    EXPECT_TRUE(gridWords().isEmpty());

    // A tree word without its correction checked asks too; the root is "<ROOT>".
    window->notebook()->setCurrentWidget(window->tree());
    wordNode("accomodate")->setCheckState(0, Qt::Checked);
    window->answerDialog = [](QDialog& d) {
        auto& add = dynamic_cast<AddWordsDialog&>(d);
        EXPECT_EQ(add.FromStr->toPlainText(), "accomodate");
        add.ToStr->setCurrentItem(add.ToStr->root());
        return add.CloseBtnClick();
    };
    window->CategorizeBtnClick();
    EXPECT_EQ(queued().value(2), "CATEGORIZE: accomodate -> <ROOT>");
    EXPECT_EQ(window->tree()->topLevelItemCount(), 0);

    ASSERT_TRUE(window->ApplyChangesBtnClick());
    EXPECT_TRUE(queued().isEmpty());
    QStringList texts;
    for (int i = 0; i < model.tree.count(); ++i)
        texts << model.text(i);
    const WordCase wordCase = session.wordCase();
    for (const char* word : { "beautifull", "teh", "accomodate" })
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
            [word, wordCase](
                const QString& t) { return t.startsWith(CaseFold(QString::fromLatin1(word), wordCase) + " ("); }))
            << word << " in " << texts.join('|').toStdString();
}

TEST_F(UnknownWordsWindowTest, PopupMenuRemoveAndTheCommandsOfTheTreePage)
{
    searchWithTwoTreeWords();
    QMenu* menu = window->popupMenu();
    const auto action = [menu](const char* name) { return menu->findChild<QAction*>(QLatin1String(name)); };
    struct State {
        bool treePage;
        bool expandVisible, removeEnabled, findEnabled, kwicEnabled;
    };
    // The grid holds one data row here (teh): Remove, Find... and Keyword-In-Context are off.
    for (const State& s : { State { true, true, true, true, true }, State { false, false, false, false, false } }) {
        window->notebook()->setCurrentIndex(s.treePage ? 0 : 1);
        window->ExpandPopupPopup();
        EXPECT_EQ(action("Expandall1")->isVisible(), s.expandVisible) << s.treePage;
        EXPECT_EQ(action("CheckAll")->isVisible(), s.expandVisible) << s.treePage;
        EXPECT_TRUE(action("Remove1")->isVisible());
        EXPECT_EQ(action("Remove1")->isEnabled(), s.removeEnabled) << s.treePage;
        EXPECT_EQ(action("Find4")->isEnabled(), s.findEnabled) << s.treePage;
        EXPECT_EQ(action("Keywordincontext2")->isEnabled(), s.kwicEnabled) << s.treePage;
    }

    // Save, print and report on the tree page are not available.
    window->notebook()->setCurrentIndex(0);
    dialogs.clear();
    window->SavePhrasesBtnClick();
    window->PrintPhrasesBtnClick();
    window->keepInReports();
    EXPECT_EQ(dialogs.shownTexts(), QStringList(3, QStringLiteral("Not available yet")));

    // Select all checks every node and enables the commands; Remove on the last word under a correction
    // takes the correction and its emptied categories with it.
    window->CheckAllClick();
    EXPECT_EQ(wordNode("accomodate")->checkState(0), Qt::Checked);
    EXPECT_TRUE(window->buttons().categorize->isEnabled());
    window->UncheckAllClick();
    EXPECT_FALSE(window->buttons().categorize->isEnabled());
    window->tree()->setCurrentItem(wordNode("accomodate"));
    window->removeSelected();
    EXPECT_EQ(wordNode("accomodate"), nullptr);
    ASSERT_EQ(window->tree()->topLevelItemCount(), 1);
    EXPECT_EQ(window->tree()->topLevelItem(0)->text(0).toUpper(), "LOOKS");
}

// The result tree lists the categories as the dictionary tree does (VERBS before LOOKS there), not
// in the alphabetical order of their names.
TEST_F(UnknownWordsWindowTest, CategoriesFollowTheDictionaryTreeOrder)
{
    searchWithTwoTreeWords();
    ASSERT_EQ(window->tree()->topLevelItemCount(), 2);
    EXPECT_EQ(window->tree()->topLevelItem(0)->text(0).toUpper(), "VERBS");
    EXPECT_EQ(window->tree()->topLevelItem(1)->text(0).toUpper(), "LOOKS");
}

TEST_F(UnknownWordsWindowTest, DraggedWordsLeaveTheResults)
{
    searchWithTwoTreeWords();
    // The selected correction's words, case-folded; after the drop the node and its empty categories go.
    QTreeWidgetItem* correction = wordNode("accomodate")->parent();
    window->tree()->setCurrentItem(correction);
    EXPECT_EQ(window->draggedWords(), (QStringList { CaseFold("accomodate", session.wordCase()) }));
    window->wordsDropped(window->draggedWords());
    EXPECT_EQ(wordNode("accomodate"), nullptr);
    EXPECT_EQ(window->tree()->topLevelItemCount(), 1);
    // From the grid: the selected rows.
    window->notebook()->setCurrentWidget(window->grid());
    window->grid()->selectGridRow(1);
    EXPECT_EQ(window->draggedWords(), (QStringList { CaseFold("teh", session.wordCase()) }));
    window->wordsDropped(window->draggedWords());
    EXPECT_TRUE(gridWords().isEmpty());
}

TEST_F(UnknownWordsWindowTest, DiagnosticViewIsOneWindow)
{
    session.lastOutcome().included->Clear();
    session.lastOutcome().included->add(QStringLiteral("HOUSE"));
    session.lastOutcome().included->add(QStringLiteral("GUESTS"));
    int windows = 0;
    window->answerDialog = [&windows](QDialog& d) {
        ++windows;
        const QString text = d.findChild<QPlainTextEdit*>()->toPlainText();
        EXPECT_TRUE(text.contains("HOUSE") && text.contains("GUESTS")) << text.toStdString();
        return true;
    };
    window->UnknownPanelDblClick();
    EXPECT_EQ(windows, 1);
    session.lastOutcome().included->Clear();
}

TEST_F(UnknownWordsWindowTest, TheCheckerIsConfiguredOnceAtItsFirstUse)
{
    // A missing dictionary is reported once by the first search, not once by the first use and again by
    // the search's own set-up.
    registerSpellingServices(spelling, session.options(), session.optionStore());
    session.optionStore().setValue(QStringLiteral("DictionaryList"), QStringList { QStringLiteral("Klingon.adm") });
    dialogs.clear();
    ConfiguredSpellChecker(spelling, session.options(), session.optionStore());
    EXPECT_EQ(dialogs.shownTexts().filter("Klingon.adm").size(), 1) << dialogs.shownTexts().join('|').toStdString();
    EXPECT_GT(spelling.checker().dictionaryCount(), 0) << "American.adm in its place";
    // The Replace Word dialog's suggestions reach the test's checker, which goes with the test.
    replaceWordSuggestions() = nullptr;
}

TEST_F(UnknownWordsWindowTest, PerformActionsOnTheProjectTableReadBackByDbfreadAndUnrtf)
{
    // A plain memo and a rich-text memo with a bold word and a coded segment over "teh end".
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("Intro "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("Teh"), bold);
    c.insertText(QStringLiteral(" word and teh end XYZABC."), QTextCharFormat());
    const QByteArray rtf = writeRtf(doc, { { QStringLiteral("CODE1"), 19, 7 } });
    session.project().ProjectModified = false;
    vx::CloseThefile(vxtest::programProject(session));
    openProject({ { "Teh house, teh end; XYZABC and xyzabc.", QString::fromLatin1(rtf), "A", 1, 1.0 },
        { "Nothing to change.", QString(), "B", 2, 1.0 } });
    session.project().TextVariables = { QStringLiteral("DOC"), QStringLiteral("NOTE") };
    for (const char* line : { "REPLACE: teh -> the", "REPLACE: xyzabc -> XYZABC" })
        window->actionList()->addItem(QString::fromLatin1(line));
    ASSERT_TRUE(window->ApplyChangesBtnClick());
    EXPECT_EQ(window->actionList()->count(), 0);

    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import dbfread, json, re, subprocess, sys
rows = list(dbfread.DBF(sys.argv[1], load=True, encoding='utf-8'))
def memo(v):
    return v.encode('utf-8') if isinstance(v, str) else bytes(v or b'')
out = {}
for i, r in enumerate(rows):
    out['doc%d' % i] = memo(r['DOC']).decode('utf-8')
note = memo(rows[0]['NOTE'])
html = subprocess.run(['unrtf', '--html'], input=note, capture_output=True).stdout.decode('utf-8', 'replace')
body = html[html.find('<body'):]
out['bold'] = ' '.join(re.findall(r'<b>(.*?)</b>', body, re.S)).strip()
out['text'] = re.sub(r'\s+', ' ', re.sub(r'<[^>]+>', '', body)).strip()
print(json.dumps(out))
)PY"),
        { vxtest::RunTestEnv::dir.filePath(QStringLiteral("proj.dbf")) });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // Case kept as the rule says; the word already reading XYZABC stays, the lower-case one follows.
    EXPECT_EQ(o["doc0"].toString(), "The house, the end; XYZABC and XYZABC.");
    EXPECT_EQ(o["doc1"].toString(), "Nothing to change.");
    EXPECT_EQ(o["bold"].toString(), "The");
    EXPECT_TRUE(o["text"].toString().contains("Intro The word and the end XYZABC."))
        << o["text"].toString().toStdString();

    // Our reader: the coded segment still covers its words.
    const auto n = vxtest::runPython(QStringLiteral(R"PY(
import dbfread, sys
rows = list(dbfread.DBF(sys.argv[1], load=True, encoding='utf-8'))
v = rows[0]['NOTE']
sys.stdout.write((v.encode('utf-8') if isinstance(v, str) else bytes(v)).hex())
)PY"),
        { vxtest::RunTestEnv::dir.filePath(QStringLiteral("proj.dbf")) });
    ASSERT_EQ(n.exitCode, 0) << n.err.toStdString();
    QTextDocument back;
    const QList<RtfBookmark> marks = readRtf(QByteArray::fromHex(n.out.toLatin1()), &back);
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(back.toPlainText().mid(marks[0].start, marks[0].length), "the end");
}

// A Stata file held in memory: the replaced texts go back into the file, which pandas reads.
TEST_F(UnknownWordsWindowTest, PerformActionsOnAStataCopyReadBackByPandas)
{
    const QString path = dir.filePath(QStringLiteral("copy.dta"));
    const auto w = vxtest::runPython(QStringLiteral(R"PY(
import sys
import pandas as pd
pd.DataFrame({"DOC": ["Teh house, teh end.", "Nothing to change."], "N": [1, 2]}).to_stata(
    sys.argv[1], write_index=False, version=118)
)PY"),
        { path });
    ASSERT_EQ(w.exitCode, 0) << w.err.toStdString();
    // The data module's messenger meets nobody in a folder of its own.
    static QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    registerDataServices(vxtest::programProject(session));
    session.project().ProjectModified = false;
    vx::CloseThefile(vxtest::programProject(session));
    session.data().setDataMode(DataMode::Stata);
    struct Back {
        vx::Session& session;
        ~Back()
        {
            vx::CloseThefile(vxtest::programProject(session));
            session.data().setDataMode(DataMode::Table);
            session.project().StataDataChanged = false;
        }
    } back { session };
    session.data().OpenDataFile(path);
    ASSERT_EQ(session.data().DataRecordCount(), 2);
    session.project().TextVariables = { QStringLiteral("DOC") };
    window->actionList()->addItem(QStringLiteral("REPLACE: teh -> the"));
    ASSERT_TRUE(window->ApplyChangesBtnClick());
    EXPECT_EQ(window->actionList()->count(), 0);

    const QJsonObject p = vxtest::pandasRead(path);
    ASSERT_EQ(p["columns"].toArray().at(0).toString(), "DOC");
    const QJsonArray rows = p["rows"].toArray();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toArray()[0].toString(), "The house, the end.");
    EXPECT_EQ(rows[1].toArray()[0].toString(), "Nothing to change.");
    EXPECT_EQ(rows[1].toArray()[1].toDouble(), 2.0);
}

} // namespace

namespace
{

TEST_F(UnknownWordsWindowTest, ScreenshotUnderX11)
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "runs only on X11 (started under Xvfb by UnknownWordsXvfb)";
    searchWithTwoTreeWords();
    window->resize(900, 500);
    window->show();
    window->tree()->expandAll();
    QApplication::processEvents();
    const QImage tree = window->grab().toImage();
    tree.save(vxtest::binaryPath(QStringLiteral("unknown-words-tree-xvfb.png")));
    EXPECT_GT(vxtest::darkPixelsIn(tree, *window, *window->tree()->viewport()), 100)
        << "the corrections and their words are drawn";
    window->notebook()->setCurrentWidget(window->grid());
    QApplication::processEvents();
    const QImage grid = window->grab().toImage();
    grid.save(vxtest::binaryPath(QStringLiteral("unknown-words-grid-xvfb.png")));
    EXPECT_GT(vxtest::darkPixelsInColumn(grid, *window, *window->grid(), 0, 60), 20) << "the unknown words are drawn";
}

TEST(UnknownWordsXvfb, WindowUnderXvfb)
{
    const vxtest::ProcessResult r
        = vxtest::rerunUnderXvfb(QStringLiteral("UnknownWordsWindowTest.ScreenshotUnderX11"), 180000);
    if (!r.err.isEmpty())
        GTEST_SKIP() << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test")) << r.out.toStdString();
}

} // namespace

// Perform actions appends the substitutions and leaves the substitution list sorted by its first column;
// words differing only in case stay apart, the placeholder row of an empty list does not survive.
TEST_F(UnknownWordsWindowTest, PerformedSubstitutionsLeaveTheListInWordOrder)
{
    const struct {
        QList<SubstitutionRow> before;
        QStringList lines;
        QStringList expected; // first column after Perform actions
    } cases[] = {
        { { SubstitutionRow() }, { "SUBSTITUTE: teh -> the", "SUBSTITUTE: accomodate -> accommodate" },
            { "accomodate", "teh" } },
        { { { "zebra", "z" }, { "mango", "m" } }, { "SUBSTITUTE: beautifull -> beautiful" },
            { "beautifull", "mango", "zebra" } },
    };
    // The pairs are folded as the model folds them.
    const auto fold = [this](const QString& w) { return model.options().CaseSensitive ? w : w.toUpper(); };
    for (const auto& c : cases) {
        model.substitution.clear();
        for (const SubstitutionRow& r : c.before)
            model.substitution.append({ fold(r.first), r.second });
        window->actionList()->clear();
        for (const QString& line : c.lines)
            window->actionList()->addItem(line);
        ASSERT_TRUE(window->ApplyChangesBtnClick());
        QStringList words, expected;
        for (const SubstitutionRow& r : model.substitution)
            words << r.first;
        for (const QString& w : c.expected)
            expected << fold(w);
        EXPECT_EQ(words, expected);
        EXPECT_TRUE(session.options().SubstitutionActive);
    }
    QList<SubstitutionRow> mixed { { "", "" }, { "b", "1" }, { "B", "2" }, { "a", "3" }, { "b", "4" } };
    sortSubstitutionRows(mixed);
    EXPECT_EQ(mixed, (QList<SubstitutionRow> { { "a", "3" }, { "B", "2" }, { "b", "1" }, { "b", "4" }, { "", "" } }));
}
