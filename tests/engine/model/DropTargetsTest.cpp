// The drop panel's rules without its widgets: targets under the locks, the content of each target,
// the pointer arithmetic, the drop undo list; and how the add command places and refuses words.
#include "ModelTestSupport.h"

#include "engine/model/CategoryEditing.h"
#include "engine/model/DropTargets.h"

using namespace vx;
using vxtest::ModelTest;

namespace
{

const QStringList kTree = { "FOOD", "\tFRUIT", "\t\tbanana (1)", "\t\tcherry (1)", "\t\tCITRUS", "\t\t\tlemon (1)",
    "\tbread (2)", "PLACES", "PARIS (1)", "ZEBRA (1)" };

class DropTargetsTest : public ModelTest
{
protected:
    DropTargetsTest()
    {
        setTree(kTree);
        model.exclusion = { QStringLiteral("AND"), QStringLiteral("THE") };
        model.substitution = { { QStringLiteral("GREY"), QStringLiteral("GRAY") }, {} };
    }
};

} // namespace

TEST_F(DropTargetsTest, TargetsUnderEachLock)
{
    struct Case {
        bool lockExclusion, lockInclusion;
        QStringList targets;
        int categories;
    };
    const Case cases[] = {
        { false, false, { kExclusionTarget, kSubstitutionTarget, kNewCategoryTarget, kRootTarget }, 4 },
        { true, false, { kSubstitutionTarget, kNewCategoryTarget, kRootTarget }, 4 },
        { false, true, { kExclusionTarget, kSubstitutionTarget, kRootTarget }, 0 },
        { true, true, { kSubstitutionTarget, kRootTarget }, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DropFixedTargets(c.lockExclusion, c.lockInclusion), c.targets);
        EXPECT_EQ(DropCategories(model, c.lockInclusion).size(), c.categories);
    }
    const QList<DropCategory> categories = DropCategories(model, false);
    const QList<DropCategory> expected
        = { { "FOOD", 0, 0 }, { "FRUIT", 1, 1 }, { "CITRUS", 2, 4 }, { "PLACES", 0, 7 } };
    EXPECT_EQ(categories, expected);
}

TEST_F(DropTargetsTest, WordListOfEachTarget)
{
    EXPECT_EQ(DropTargetWords(model, kSubstitutionTarget), QStringList { "GREY = GRAY" });
    EXPECT_EQ(DropTargetWords(model, kExclusionTarget), (QStringList { "AND", "THE" }));
    EXPECT_EQ(DropTargetWords(model, kRootTarget), (QStringList { "PARIS", "ZEBRA" }));
    EXPECT_TRUE(DropTargetWords(model, kNewCategoryTarget).isEmpty());
    // A category lists its direct items only, not those of its sub-categories.
    EXPECT_EQ(DropCategoryWords(model, "FRUIT", 1), (QStringList { "banana", "cherry" }));
    EXPECT_EQ(DropCategoryWords(model, "FOOD", 0), QStringList { "bread" });
    EXPECT_TRUE(DropCategoryWords(model, "PLACES", 7).isEmpty());
    // The line of a substitution, trimmed on both sides, for Edit and Remove.
    EXPECT_EQ(SplitSubstitutionLine(" GREY = GRAY "), qMakePair(QString("GREY"), QString("GRAY")));
}

TEST(DropPointer, HostCoordinates)
{
    struct Case {
        int width, height, x, y;
        bool over;
    };
    // The panel stands left of the grid: x from -width (exclusive) to -4 (exclusive).
    const Case cases[] = {
        { 200, 400, -4, 10, false },
        { 200, 400, -5, 10, true },
        { 200, 400, -199, 10, true },
        { 200, 400, -200, 10, false },
        { 200, 400, -50, -1, false },
        { 200, 400, -50, 400, false },
        { 10, 400, -6, 10, false }, // too narrow to be a target
    };
    for (const Case& c : cases)
        EXPECT_EQ(MouseOverDropPanel(c.width, c.height, c.x, c.y), c.over) << c.x << "," << c.y;
    // Rows: the Frequencies page's targets begin 20 pixels down, other hosts' under a 43-pixel panel.
    EXPECT_EQ(DropRowUnderY(25, 20, 18), 0);
    EXPECT_EQ(DropRowUnderY(25, 43, 18), -1);
    EXPECT_EQ(DropRowUnderY(20 + 18 * 3, 20, 18), 3);
    EXPECT_EQ(DropRowUnderY(20 + 18 * 3 - 1, 20, 18), 2);
}

TEST_F(DropTargetsTest, UndoListFollowsTheChangeList)
{
    DropUndoList undo;
    undo.add("0\tD", session.dictionaryLists().ChangeList);
    EXPECT_TRUE(undo.isEmpty()) << "nothing is recorded without a change";
    model.AddAllInclusionWOrds("apple\r\nkiwi", "\\FOOD\\FRUIT", {});
    const qint64 id = session.dictionaryLists().ChangeList.last().object;
    undo.add("F0\tapple|kiwi", session.dictionaryLists().ChangeList);
    EXPECT_EQ(undo.lastId(), id);
    EXPECT_TRUE(undo.canUndo(session.dictionaryLists().ChangeList));
    EXPECT_EQ(DropUndoHint(session.dictionaryLists().ChangeList.last().text),
        "Undo Add apple;kiwi into category \\FOOD\\FRUIT");
    // The Undo button reverts the change by its id: both words leave, and the drop is forgotten.
    ASSERT_TRUE(model.changes().PerformUndoFromId(model, undo.lastId(), true));
    undo.forget(id);
    EXPECT_FALSE(model.wordExists("apple"));
    EXPECT_FALSE(model.wordExists("kiwi"));
    EXPECT_FALSE(undo.canUndo(session.dictionaryLists().ChangeList));
    EXPECT_EQ(DropUndoHint("DE\t1\tTHE"), "Undo Remove \"THE\" from Exclusion list");
    EXPECT_EQ(DropUndoHint("AE\t1\tTHE"), "Undo Add \"THE\" in Exclusion list");
}

TEST_F(DropTargetsTest, AddingPlacesWordsAmongTheirSiblings)
{
    struct Case {
        const char* word;
        const char* path;
        QStringList fruitAfter;
    };
    // Each case starts from the fixture's tree: FRUIT holds banana, cherry and the category CITRUS.
    const Case cases[] = {
        { "apple", "\\FOOD\\FRUIT", { "apple (1)", "banana (1)", "cherry (1)", "CITRUS" } },
        { "blueberry", "FOOD\\FRUIT", { "banana (1)", "blueberry (1)", "cherry (1)", "CITRUS" } },
        { "date", "\\FOOD\\FRUIT", { "banana (1)", "cherry (1)", "CITRUS", "date (1)" } },
        { "fig (0.5)", "\\FOOD\\FRUIT", { "banana (1)", "cherry (1)", "CITRUS", "fig (0.5)" } },
    };
    for (const Case& c : cases) {
        setTree(kTree);
        session.dictionaryLists().ChangeList.clear();
        ASSERT_EQ(model.AddAllInclusionWOrds(c.word, c.path, {}), 1) << c.word;
        QStringList fruit;
        for (int child : model.children(model.indexOfPath("\\FOOD\\FRUIT")))
            fruit << model.text(child);
        EXPECT_EQ(fruit, c.fruitAfter) << c.word;
        ASSERT_EQ(session.dictionaryLists().ChangeList.size(), 1);
        EXPECT_TRUE(session.dictionaryLists().ChangeList.last().text.startsWith("AA\t"));
    }
    // The top level: at its end, recorded with an empty path.
    setTree(kTree);
    ASSERT_EQ(model.AddAllInclusionWOrds("MANGO", "\\", {}), 1);
    EXPECT_EQ(model.text(model.tree.count() - 1), "MANGO (1)");
    EXPECT_TRUE(session.dictionaryLists().ChangeList.last().text.endsWith("\tMANGO\t"));
    // The dialog's weight is written as a person reads it.
    model.newWordWeight = 0.5;
    ASSERT_EQ(model.AddAllInclusionWOrds("PEAR", "\\PLACES", {}), 1);
    EXPECT_EQ(model.text(model.lastAddedItem), "PEAR (0.5)");
}

TEST_F(DropTargetsTest, RefusedWordsAreListedOnceAndLeftOutOfTheChange)
{
    options.Overlap = false;
    const int added = model.AddAllInclusionWOrds("banana\r\nkiwi\r\n\r\n", "\\FOOD\\FRUIT", {});
    EXPECT_EQ(added, 1);
    EXPECT_EQ(model.NotAddedWords, "banana\r\n");
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages.first(), "The following words already exist!\r\n\r\nbanana\r\n");
    const QStringList fields = session.dictionaryLists().ChangeList.last().text.split('\t');
    EXPECT_EQ(fields.value(2), "kiwi");
    EXPECT_EQ(fields.value(3), "\\FOOD\\FRUIT");
    // An unknown category (renamed while a list still showed it) refuses and says so; the list names
    // the word (the message said it already existed).
    reporter.messages.clear();
    EXPECT_EQ(model.AddAllInclusionWOrds("plum", "\\NOWHERE", {}), 0);
    EXPECT_EQ(model.NotAddedWords, "plum\r\n");
    EXPECT_EQ(reporter.messages,
        QStringList { "The category NOWHERE is no longer in the dictionary: nothing was added." });
}

TEST(DropState, SentWordsAreKeptSortedOnce)
{
    DropState state;
    state.addSentWords({ "WALK", " APPLE ", "WALK", "" });
    EXPECT_EQ(state.SentWordsList, (QStringList { "APPLE", "WALK" }));
}

TEST_F(DropTargetsTest, CategorizationSortKeepsOrMovesCategories)
{
    const QStringList tree = { "ZOO", "\tzebra (1)", "\tCAGE", "\tant (1)", "ANIMALS", "\tyak (1)", "\tbee (1)",
        "top (1)" };
    struct Case {
        bool sortAll;
        QStringList after;
    };
    const Case cases[] = {
        // Items only: items by text before the categories, which keep their order.
        { false, { "top (1)", "ZOO", "\tant (1)", "\tzebra (1)", "\tCAGE", "ANIMALS", "\tbee (1)", "\tyak (1)" } },
        // Items and categories: every level by text, subtrees moving with their categories.
        { true, { "ANIMALS", "\tbee (1)", "\tyak (1)", "top (1)", "ZOO", "\tant (1)", "\tCAGE", "\tzebra (1)" } },
    };
    for (const Case& c : cases) {
        setTree(tree);
        SortCategorizationTree(model, c.sortAll);
        EXPECT_EQ(treeLines(), c.after) << c.sortAll;
    }
}
