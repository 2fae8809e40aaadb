// One topic's items in the topic window beside a real main window: the items dialog (Apply, Remove,
// Exclude), a topic sent to the drop panel's targets, suggestions taken from the tree through its menu,
// the suggestion page's contexts (items marked as whole words), and the split through the factoriser program.
#include "data/window/SpellChecker.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "topics/TopicComputation.h"
#include "topics/TopicRunState.h"
#include "topics/TopicWorkFiles.h"
#include "topics/ui/TopicDictionaryDrop.h"
#include "topics/ui/TopicItemsDialog.h"
#include "topics/ui/TopicSuggestions.h"
#include "topics/ui/TopicWindow.h"

#include "DropPanelFixture.h"

#include "common/ui/StringGrid.h"
#include "engine/model/ListEditing.h"
#include "engine/ui/model/AddWordsDialog.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>

using namespace vx;

namespace
{

// Words come first, then an empty line, then the phrases, each item closed by "; ". The menu test
// appends to this text as it stands, so the closing "; " is part of its expected cells.
const QString kKeywords = QStringLiteral("APPLE; BANANA; \n\nfruit salad; green apple; ");

// Sets up a topic window with two topics for each test, either beside a main window or alone. The
// selected topic in row 1 has keywords, an exception and a correction; row 2 has keywords only.
class TopicItemsTest : public vxtest::DropPanelFixture
{
protected:
    void SetUp() override
    {
        DropPanelFixture::SetUp();
        // The temporary folder serves as the work folder, so the matrix files of the split test
        // are written and read there and go away with the fixture.
        session.program().WorkFolder = work.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        // The window was built on the session and perhaps on a main window, so it is released
        // before the base fixture takes its own parts down.
        topics.reset();
        DropPanelFixture::TearDown();
    }
    // Without a form the window reports its runs to headlessRuns. The returned reference stays
    // valid until TearDown or another call of open, which replaces the window.
    TopicWindow& open(MainWindow* form)
    {
        topics = std::make_unique<TopicWindow>(
            session, session.optionStore(), mainState, form ? form->runObserver() : headlessRuns, spelling, form);
        // Loadings are stored as whole numbers: 5000 for APPLE is offered as 0.5000 when the topic
        // becomes a category. DOG, CAT and the phrases have no entry.
        topics->runState().TopicWordTable
            = { { QStringLiteral("APPLE\t1"), 5000 }, { QStringLiteral("BANANA\t1"), 2500 } };
        // Both hooks answer with nothing, so the window works without records or an included item
        // list.
        topics->recordFrequencies = [] { return std::vector<std::vector<double>> {}; };
        topics->includedItems = [] { return QStringList {}; };
        StringGrid* g = topics->controls().grid;
        // Row 0 is not filled with a topic; the two topics are in rows 1 and 2.
        g->setRowCount(3);
        // The name holds a "\r\n" on purpose: the dialog must show it as a plain line break, and a
        // category made from it must be named "fruit salad & APPLE".
        const QStringList one = { "1", "fruit salad\r\nAPPLE", kKeywords };
        const QStringList two = { "2", "PETS", "DOG; CAT" };
        for (int c = 0; c < 3; ++c) {
            g->setCell(c, 1, one[c]);
            g->setCell(c, 2, two[c]);
        }
        g->setCell(ColExceptions, 1, QStringLiteral("apple pie; "));
        g->setCell(ColCorrections, 1, QStringLiteral("banan  =  BANANA; "));
        g->selectGridRow(1);
        // The button states are refreshed once the cells are filled and row 1 is selected; the
        // dialog test relies on the edit button being enabled after this.
        topics->CheckButtons();
        return *topics;
    }
    // The result has its own order, not the grid's column numbers: 0 is the name, 1 the keywords,
    // 2 the exceptions, 3 the corrections.
    QStringList rowCells(int row) const
    {
        QStringList cells;
        for (int c : { int(ColTopic), int(ColKeywords), int(ColExceptions), int(ColCorrections) })
            cells << topics->controls().grid->cell(c, row);
        return cells;
    }
    // The suggestion tree as the enrichment leaves it, all checked.
    void fillSuggestions(const QList<QPair<QString, QStringList>>& groups)
    {
        // Clearing deletes the old items, so pointers got from suggestion() before this call must
        // not be used after it.
        QTreeWidget* tree = topics->controls().suggestTree;
        tree->clear();
        for (const auto& [caption, items] : groups) {
            auto* group = new QTreeWidgetItem(tree, QStringList { caption });
            group->setFlags(group->flags() | Qt::ItemIsUserCheckable);
            group->setCheckState(0, Qt::Checked);
            for (const QString& i : items) {
                auto* child = new QTreeWidgetItem(group, QStringList { i });
                child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
                // Each child is checked by itself, because with these flags Qt does not hand a
                // group's check mark down.
                child->setCheckState(0, Qt::Checked);
            }
        }
    }
    // Searches at every depth, so it finds group captions as well as items. Null means the text is
    // no longer in the tree, which the tests use to see that an item has left.
    QTreeWidgetItem* suggestion(const QString& text) const
    {
        const QList<QTreeWidgetItem*> found
            = topics->controls().suggestTree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Looks the action up by its object name; the callers use the result at once, so the name must
    // exist in the menu.
    QAction* suggestAction(const char* name) const
    {
        return topics->controls().suggestMenu->findChild<QAction*>(QLatin1String(name));
    }

    QTemporaryDir work;
    ProgramSpellChecker spelling { session.program() };
    // The pages the topics' runs refresh when no main window is made.
    vx::RunWindow headlessRuns;
    // Declared after spelling and headlessRuns, which the window is given, so it would be
    // destroyed before them even without the reset in TearDown.
    std::unique_ptr<TopicWindow> topics;
};

} // namespace

TEST_F(TopicItemsTest, ItemsDialogAppliesTheNameAndRemovesOrExcludesItems)
{
    MainWindow& f = start();
    TopicWindow& w = open(&f);
    EXPECT_TRUE(w.controls().editBtn->isEnabled());
    QStringList tree;
    // The hook gets the dialog during EditTopicClick, so every click below happens inside that
    // call, and the final row is checked after it returns.
    w.showItemsDialog = [&](TopicItemsDialog& d) {
        for (int g = 0; g < d.ItemTree->topLevelItemCount(); ++g) {
            tree << d.ItemTree->topLevelItem(g)->text(0);
            for (int c = 0; c < d.ItemTree->topLevelItem(g)->childCount(); ++c)
                tree << "  " + d.ItemTree->topLevelItem(g)->child(c)->text(0);
        }
        EXPECT_EQ(d.TopicName->toPlainText(), "fruit salad\nAPPLE");
        EXPECT_TRUE(d.RemoveBtn->isEnabled());
        d.TopicName->setPlainText("Fruit\nSalad\n");
        d.ApplyBtn->click();
        // Removing the first phrase keeps the empty line before the next one.
        d.checkAll(false);
        EXPECT_FALSE(d.RemoveBtn->isEnabled());
        // The item must be checked before the click: Remove is disabled with nothing checked, and
        // a click on a disabled button does nothing.
        d.ItemTree->findItems("fruit salad", Qt::MatchExactly | Qt::MatchRecursive)[0]->setCheckState(0, Qt::Checked);
        d.RemoveBtn->click();
        EXPECT_EQ(w.controls().grid->cell(ColKeywords, 1), "APPLE; BANANA; \n\ngreen apple;");
        // Excluding a correction excludes the corrected word; a phrase goes with "_".
        d.ItemTree->findItems("banan  =  BANANA", Qt::MatchExactly | Qt::MatchRecursive)[0]->setCheckState(
            0, Qt::Checked);
        d.ItemTree->findItems("green apple", Qt::MatchExactly | Qt::MatchRecursive)[0]->setCheckState(0, Qt::Checked);
        d.ExcludeBtn->click();
        // An excluded item also leaves the topic, so it is gone from the dialog's tree at once.
        EXPECT_TRUE(d.ItemTree->findItems("green apple", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    };
    w.EditTopicClick();
    EXPECT_EQ(tree,
        (QStringList { "WORDS", "  APPLE", "  BANANA", "PHRASES", "  fruit salad", "  green apple", "EXCEPTIONS",
            "  apple pie", "SPELLING CORRECTIONS", "  banan  =  BANANA" }));
    // With both phrases gone the empty line goes too. BANANA stays a keyword although it is now
    // excluded, since only its correction was checked; that correction has left its cell.
    EXPECT_EQ(rowCells(1), (QStringList { "Fruit\r\nSalad\r\n", "APPLE; BANANA;", "apple pie; ", "" }));
    EXPECT_TRUE(f.model().exclusion.contains("BANANA"));
    EXPECT_TRUE(f.model().exclusion.contains("GREEN_APPLE") || f.model().exclusion.contains("green_apple"))
        << f.model().exclusion.join('|').toStdString();
    EXPECT_FALSE(f.model().exclusion.contains("BANAN"));
}

TEST_F(TopicItemsTest, TopicToEachTargetOfTheDropPanel)
{
    MainWindow& f = start();
    TopicWindow& w = open(&f);
    CategorizationModel& model = f.model();
    // The count before any drop is the measure for the two targets that must add nothing.
    const int categories = model.tree.count();

    // The top level and an existing category take nothing; the topic stays.
    for (const QString& target : { kRootTarget, QStringLiteral("\\FOOD") }) {
        ASSERT_TRUE(selectTarget(target)) << target.toStdString();
        // True is returned here although nothing is added, so the result does not tell whether the
        // model changed.
        EXPECT_TRUE(w.drop().DropTopicIntoDictionary(1));
        EXPECT_EQ(model.tree.count(), categories) << target.toStdString();
        EXPECT_EQ(w.controls().grid->rowCount(), 3);
    }
    ASSERT_TRUE(selectTarget(kSubstitutionTarget));
    w.drop().DropTopicIntoDictionary(1);
    // The list is compared as a whole, so this also proves that the two earlier drops showed no
    // message.
    EXPECT_EQ(dialogs.shownTexts(), QStringList { "Not allowed" });
    ASSERT_TRUE(selectTarget(kExclusionTarget));
    w.drop().DropTopicIntoDictionary(2);
    EXPECT_TRUE(model.exclusion.contains("DOG") && model.exclusion.contains("CAT"))
        << model.exclusion.join('|').toStdString();
    EXPECT_EQ(w.controls().grid->rowCount(), 3);

    // "Save topic to a category...": a new category named after the topic, its keywords with their
    // loadings (a word without loading at 1, a phrase at 1), its exceptions at 0; the correction becomes a
    // substitution; the topic leaves the grid.
    QStringList offered;
    // The answer is set outside the window and holds offered by reference, so it may be called
    // only while this test runs.
    FrequencyDrop::newCategoryAnswer() = [&](AddWordsDialog& d) {
        EXPECT_EQ(d.NewCat->text(), "fruit salad & APPLE");
        EXPECT_FALSE(d.FromStr->isVisible());
        auto* items = d.findChild<QTreeWidget*>("ItemTree");
        EXPECT_TRUE(items);
        // The iterator visits a group before its children. A group has no text in the second
        // column, which gives entries such as "KEYWORDS|".
        for (QTreeWidgetItemIterator it(items); *it; ++it)
            offered << (*it)->text(0) + "|" + (*it)->text(1);
        // "green apple" is not wanted.
        items->findItems("green apple", Qt::MatchExactly | Qt::MatchRecursive)[0]->setCheckState(0, Qt::Unchecked);
        return true;
    };
    // saveTopicAsCategory takes no row number, unlike the drops above, so the topic has to be
    // selected first.
    w.controls().grid->selectGridRow(1);
    w.drop().saveTopicAsCategory();
    EXPECT_EQ(offered,
        (QStringList { "SPELLING CORRECTIONS|", "banan  =  BANANA|", "EXCEPTIONS|", "apple pie|0", "KEYWORDS|",
            "APPLE|0.5000", "BANANA|0.2500", "fruit salad|1.0000", "green apple|1.0000" }));
    QStringList added = childrenOf("\\FRUIT SALAD & APPLE");
    // Upper case on both sides keeps the comparison independent of the case in which the items are
    // stored.
    for (QString& item : added)
        item = item.toUpper();
    // Blanks have become "_", the loading 0.2500 reads 0.25, and the unchecked "green apple" is
    // missing.
    EXPECT_EQ(added, (QStringList { "APPLE (0.5)", "APPLE_PIE (0)", "BANANA (0.25)", "FRUIT_SALAD (1)" }));
    EXPECT_NE(SubstitutionRowOf(model, "BANAN"), -1);
    EXPECT_EQ(w.controls().grid->rowCount(), 2);
    // PETS has moved up from row 2 to row 1, so it was the saved topic that left.
    EXPECT_EQ(w.controls().grid->cell(ColTopic, 1), "PETS");
}

TEST_F(TopicItemsTest, SuggestionMenuTakesItemsIntoTheTopic)
{
    TopicWindow& w = open(nullptr);
    const QList<QPair<QString, QStringList>> groups { { "SUGGESTED PHRASES", { "ripe banana" } },
        { "SUGGESTED WORDS", { "PEAR" } }, { "EXCEPTIONS ???", { "apple tree", "banana republic" } },
        { "SPELLING CORRECTIONS", { "aple  =  APPLE" } } };
    fillSuggestions(groups);
    QTreeWidget* tree = w.controls().suggestTree;

    // The exception submenu shows for an exception only; nothing is enabled without a checked item.
    tree->setCurrentItem(suggestion("apple tree"));
    // Called directly in place of opening the menu; it sets which entries show and which are
    // enabled from the current and the checked items, so it is repeated after each change.
    w.suggestions().SuggestPopupPopup();
    EXPECT_TRUE(suggestAction("Addcurrentitem1")->isVisible());
    EXPECT_FALSE(suggestAction("Currentitem1")->isVisible());
    EXPECT_TRUE(suggestAction("Checkeditems1")->isEnabled());
    tree->setCurrentItem(suggestion("PEAR"));
    w.suggestions().SuggestPopupPopup();
    EXPECT_FALSE(suggestAction("Addcurrentitem1")->isVisible());
    EXPECT_TRUE(suggestAction("Currentitem1")->isVisible());
    // Only the groups are unchecked by hand, so the disabled entries below depend on a cleared
    // group counting as cleared items.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        tree->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    w.suggestions().SuggestPopupPopup();
    EXPECT_FALSE(suggestAction("Currentitem1")->isEnabled());
    EXPECT_FALSE(suggestAction("KeywordinContext1")->isEnabled());

    // "Add current item" on a suggested word changes no cell and keeps it.
    const QStringList before = rowCells(1);
    w.suggestions().addCurrentItem();
    EXPECT_EQ(rowCells(1), before);
    EXPECT_TRUE(suggestion("PEAR"));
    // An exception as a topic phrase joins the keywords, as an exception the exceptions; each leaves the tree.
    tree->setCurrentItem(suggestion("apple tree"));
    w.suggestions().addItemAsTopicPhrase();
    tree->setCurrentItem(suggestion("banana republic"));
    w.suggestions().addItemAsException();
    // A new keyword is put behind "; " whatever the cell ends with, so the separator stands twice
    // here. The exceptions and corrections instead get the item followed by "; ".
    EXPECT_EQ(rowCells(1)[1], kKeywords + "; apple tree");
    EXPECT_EQ(rowCells(1)[2], "apple pie; banana republic; ");
    EXPECT_FALSE(suggestion("EXCEPTIONS ???")) << "an emptied group goes";
    // A correction through "Add current item"; then all checked: the phrase joins, the word only leaves.
    tree->setCurrentItem(suggestion("aple  =  APPLE"));
    w.suggestions().addCurrentItem();
    EXPECT_EQ(rowCells(1)[3], "banan  =  BANANA; aple  =  APPLE; ");
    fillSuggestions({ groups[0], groups[1] });
    w.suggestions().AddAllCheckedItems();
    // "ripe banana" is added as a phrase, while PEAR is missing from the cell although it has left
    // the tree.
    EXPECT_EQ(rowCells(1)[1], kKeywords + "; apple tree; ripe banana");
    EXPECT_EQ(tree->topLevelItemCount(), 0);
}

TEST_F(TopicItemsTest, SuggestionContextsMarkTheTopicAndTheHit)
{
    TopicWindow& w = open(nullptr);
    QStringList asked;
    // Each hit has three parts: the text before, the found word and the text after.
    w.suggestions().kwicHits = [&](const QString& pattern) {
        asked << pattern;
        return QList<QStringList> { { "a green apple and a pineapple", "banana", "split <b>" },
            { "one", "banana", "" } };
    };
    w.suggestions().ShowTopicKwic("banan_=_BANANA");
    w.suggestions().ShowTopicKwic("banan"); // the same item again: nothing
    // The search gets only the misspelt left side of the correction. One entry after two calls
    // shows that the second did not search again.
    EXPECT_EQ(asked, QStringList { "banan" });
    StringGrid* hits = w.controls().hitGrid;
    ASSERT_EQ(hits->rowCount(), 2);
    // The topic's phrase "green apple" is marked, but "apple" inside "pineapple" is not, being no
    // whole word. The found word gets its own colour, and "<b>" from the text is escaped so that
    // it shows as text.
    EXPECT_EQ(hits->cell(0, 0),
        "a <span style=\"background-color:#8fff80\">green apple</span> and a pineapple "
        "<span style=\"background-color:#ffff00\"><b>banana</b></span> split &lt;b&gt;");
    // The parts are joined by a blank even when the last is empty, hence the blank at the end.
    EXPECT_EQ(hits->cell(0, 1), "one <span style=\"background-color:#ffff00\"><b>banana</b></span> ");
    // "Keyword-In-Context..." of the menu: the checked items, blanks as "_".
    w.suggestions().kwicHits = [&](const QString& pattern) {
        asked << pattern;
        return QList<QStringList> {};
    };
    fillSuggestions({ { "SUGGESTED PHRASES", { "ripe banana", "green apple" } } });
    w.controls().suggestTree->topLevelItem(0)->child(0)->setCheckState(0, Qt::Unchecked);
    w.suggestions().showSuggestionInContext();
    EXPECT_EQ(asked.last(), "green_apple");
    // No hits leave one empty row, which also clears the two hits shown before.
    EXPECT_EQ(hits->rowCount(), 1);
    EXPECT_TRUE(hits->cell(0, 0).isEmpty());
}

TEST_F(TopicItemsTest, SplitGivesTheRowAndANewRowTheTwoHalves)
{
    TopicWindow& w = open(nullptr);
    // Two blocks of items that go together: APPLE, BANANA, PEAR and DOG, CAT, MOUSE.
    const QStringList names { "APPLE", "BANANA", "CAT", "DOG", "MOUSE", "PEAR" };
    const QSet<QString> fruit { "APPLE", "BANANA", "PEAR" };
    RealMatrix m;
    m.resize(6);
    // Items of the same block get 0.8 and items of different blocks 0.02: APPLE with PEAR is 0.8,
    // APPLE with CAT 0.02, and APPLE with itself 1.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            m(i, j) = i == j ? 1.0 : fruit.contains(names[i]) == fruit.contains(names[j]) ? 0.8 : 0.02;
    ASSERT_TRUE(SaveLabelledMatrix(names, m, work.filePath("NMF.COR")));
    // The two blocks are mixed in the cell, so a split by position would fail; the halves can only
    // come from the matrix.
    w.controls().grid->setCell(ColKeywords, 1, "APPLE; DOG; BANANA; CAT; PEAR; MOUSE; \n\nfruit salad; ");
    const std::vector<QString> halves = w.splitCurrentTopic();
    ASSERT_EQ(halves.size(), 2u) << dialogs.shownTexts().join('|').toStdString();
    // The second half goes in as row 2 and pushes the DOG; CAT topic down to row 3.
    ASSERT_EQ(w.controls().grid->rowCount(), 4);
    QStringList first = SplitKeywords(w.controls().grid->cell(ColKeywords, 1)),
                second = SplitKeywords(w.controls().grid->cell(ColKeywords, 2));
    // Neither the order within a half nor which half comes first is fixed, so both are sorted and
    // both arrangements are accepted.
    first.sort();
    second.sort();
    const QStringList pets { "CAT", "DOG", "MOUSE" }, fruits { "APPLE", "BANANA", "PEAR" };
    EXPECT_TRUE((first == fruits && second == pets) || (first == pets && second == fruits))
        << first.join(',').toStdString() << " / " << second.join(',').toStdString();
    // The new row carries the number of the topic it was split from.
    EXPECT_EQ(w.controls().grid->cell(ColNo, 2), "1");
    EXPECT_EQ(w.controls().grid->cell(ColKeywords, 3), "DOG; CAT");
    // "Temp.cor" held the topic's six words, not its phrase.
    QStringList tempNames;
    RealMatrix temp;
    QString error;
    ASSERT_TRUE(LoadLabelledMatrix(tempNames, temp, work.filePath("Temp.cor"), &error)) << error.toStdString();
    EXPECT_EQ(tempNames.size(), 6);
}
