// The model commands (open, save, save as, new, delete, merge, keep and restore) and the tree
// editing commands, with the locks that disable them; scrambled and compressed list files.
#include "ModelTestSupport.h"

#include "TestSupport.h"
#include "common/settings/Settings.h"
#include "common/strings/StringUtils.h"
#include "engine/model/CategoryEditing.h"
#include "engine/model/ModelCommands.h"
#include "engine/model/ModelFile.h"
#include "engine/model/ScrambledList.h"

#include <QDir>
#include <QFile>
#include <QThread>

using namespace vx;
using vxtest::ModelTest;

namespace
{

class ScriptedHost : public ModelCommandsHost
{
public:
    QStringList files; // answers of the file dialogs, in order ("" cancels)
    int mergeFilter = 1;
    bool keepAnswer = true;
    KeepChoice keep;
    int keepAsked = 0;
    QStringList categories; // chosen in the merge dialog; empty list with cancelMerge cancels
    bool cancelMerge = false;

    QString next() { return files.isEmpty() ? QString() : files.takeFirst(); }
    QString chooseModelToOpen(const QString&) override { return next(); }
    QStringList saveStarts; // where each save dialog started
    QString chooseModelToSave(const QString& start) override
    {
        saveStarts << start;
        return next();
    }
    QString chooseFileToMerge(const QString&, int& filter) override
    {
        filter = mergeFilter;
        return next();
    }
    bool chooseListsToKeep(int, int, int, int, KeepChoice& choice) override
    {
        ++keepAsked;
        choice = keep;
        return keepAnswer;
    }
    bool chooseCategoriesToMerge(const CategoryTree&, QStringList& chosen) override
    {
        chosen = categories;
        return !cancelMerge;
    }
};

class CommandsTest : public ModelTest
{
protected:
    CommandsTest()
        : commands(model, host, session.program(), settings)
    {
    }
    void writeCat(const QString& name, const QStringList& lines)
    {
        SaveUnicodeStrings(lines, file(name), QStringLiteral("UTF8"));
    }
    ScriptedHost host;
    Settings settings { session.program(), session.project() };
    ModelCommands commands;
};

// A model not saved yet (a new project's) is proposed under the data file's name; a saved one starts in
// its own folder.
TEST_F(CommandsTest, SaveAsProposesTheGivenNameForAModelNotSavedYet)
{
    commands.modelFolder = dir.path();
    commands.proposedName = QStringLiteral("sample");
    host.files = { file(QStringLiteral("chosen.wmodel")), QString() };
    ASSERT_TRUE(commands.SaveCategorizationAsBtnClick());
    EXPECT_FALSE(commands.SaveCategorizationAsBtnClick());
    EXPECT_EQ(host.saveStarts, (QStringList { file(QStringLiteral("sample.wmodel")), file(QString()) }));
    // The next project's model is proposed under its own name, though the model of the one before is
    // still current (it was proposed no name).
    host.saveStarts.clear();
    commands.proposedName = QStringLiteral("other");
    host.files = { QString() };
    EXPECT_FALSE(commands.SaveCategorizationAsBtnClick());
    EXPECT_EQ(host.saveStarts, QStringList { file(QStringLiteral("other.wmodel")) });
}

TEST_F(CommandsTest, OpenSaveSaveAsNewAndDelete)
{
    setTree({ "A", "\tX (1)" });
    model.exclusion = { QStringLiteral("THE") };
    host.files = { file(QStringLiteral("one.wmodel")) };
    ASSERT_TRUE(commands.SaveCategorizationDlgClick());
    EXPECT_EQ(commands.currentModel(), file(QStringLiteral("one.wmodel")));
    EXPECT_EQ(commands.modelList, QStringList { "one.wmodel" });
    EXPECT_EQ(commands.selectedModel, 0);

    host.files = { file(QStringLiteral("two.wmodel")) };
    ASSERT_TRUE(commands.SaveCategorizationAsBtnClick());
    EXPECT_EQ(commands.modelList.size(), 2);
    EXPECT_EQ(commands.currentModel(), file(QStringLiteral("two.wmodel")));

    // New: keep only the exclusion list.
    host.keep.exclusion = true;
    model.info.description = QStringLiteral("old");
    host.files = { file(QStringLiteral("three.wmodel")) };
    ASSERT_TRUE(commands.NewCategorizationBtnClick());
    EXPECT_EQ(host.keepAsked, 1);
    EXPECT_TRUE(model.tree.isEmpty());
    EXPECT_EQ(model.exclusion, QStringList { "THE" });
    EXPECT_TRUE(model.info.description.isEmpty());
    // With nothing to keep the dialog does not appear.
    model.exclusion.clear();
    host.files = { file(QStringLiteral("four.wmodel")) };
    ASSERT_TRUE(commands.NewCategorizationBtnClick());
    EXPECT_EQ(host.keepAsked, 1);
    // Cancelling a file dialog changes nothing.
    EXPECT_FALSE(commands.SaveCategorizationAsBtnClick());
    EXPECT_EQ(commands.currentModel(), file(QStringLiteral("four.wmodel")));

    // Open brings back the first model.
    host.files = { file(QStringLiteral("one.wmodel")) };
    ASSERT_TRUE(commands.OpenCategorizationBtnClick());
    EXPECT_EQ(treeLines(), (QStringList { "A", "\tX (1)" }));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("one.~AT"))));

    // Delete removes the model, its log and initial version, and its categorization changes only.
    model.changes().record(QStringLiteral("AA"), { QStringLiteral("Y"), QString() });
    model.changes().record(QStringLiteral("AE"), { QStringLiteral("Z") });
    SaveCategorizationModel(model, commands.currentModel(), false);
    ASSERT_TRUE(QFile::exists(file(QStringLiteral("one.chg"))));
    reporter.answers = { true };
    ASSERT_TRUE(commands.DeleteCategorizationDlgClick());
    EXPECT_EQ(reporter.questions.last(), QStringLiteral("Are you sure you want to delete one.wmodel?"));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("one.wmodel"))));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("one.chg"))));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("one.~AT"))));
    ASSERT_EQ(session.dictionaryLists().ChangeList.size(), 1);
    EXPECT_TRUE(session.dictionaryLists().ChangeList.first().text.startsWith(QStringLiteral("AE")));
    EXPECT_EQ(commands.modelList, (QStringList { "four.wmodel", "three.wmodel", "two.wmodel" }));
    // The entry at the same position is now current (the list is sorted by the folder listing).
    EXPECT_FALSE(commands.currentModel().isEmpty());

    // Deleting the last entry selects the one before it; deleting the only one leaves none.
    while (!commands.modelList.isEmpty()) {
        const int before = int(commands.modelList.size());
        commands.selectedModel = before - 1;
        commands.CategorizationListChange(commands.modelList.last());
        reporter.answers = { true };
        ASSERT_TRUE(commands.DeleteCategorizationDlgClick());
        EXPECT_EQ(commands.selectedModel, before - 2);
    }
    EXPECT_TRUE(commands.currentModel().isEmpty());
    EXPECT_FALSE(commands.DeleteCategorizationDlgClick());
}

TEST_F(CommandsTest, MergeDictionariesAndCodebooks)
{
    const QStringList incoming = { "FOOD", "\tAPPLE (1)", "\tBREAD (1)", "DRINK", "\tTEA (1)", "\tAPPLE (2)" };
    writeCat(QStringLiteral("in.cat"), incoming);
    // Into an empty tree the file's lines come as they are, without a question.
    host.cancelMerge = true;
    ASSERT_TRUE(commands.MergeCategorizationFiles(file(QStringLiteral("in.cat"))));
    EXPECT_EQ(treeLines(), incoming);
    host.cancelMerge = false;

    // A category that exists under another parent receives the file's items.
    setTree({ "TOP", "\tFOOD", "\t\tBREAD (1)" });
    host.categories = { "\\FOOD", "\\DRINK" };
    options.Overlap = false;
    ASSERT_TRUE(commands.MergeCategorizationFiles(file(QStringLiteral("in.cat"))));
    // Without overlaps APPLE is added under FOOD and, as the list of existing items is not
    // rebuilt, under DRINK too; BREAD is a duplicate.
    EXPECT_EQ(treeLines(),
        (QStringList { "TOP", "\tFOOD", "\t\tBREAD (1)", "\t\tAPPLE (1)", "DRINK", "\tTEA (1)", "\tAPPLE (2)" }));
    EXPECT_EQ(commands.mergedItems, 3);
    EXPECT_EQ(commands.mergedCategories, 1);
    EXPECT_EQ(commands.mergedDuplicates, 1);
    EXPECT_EQ(reporter.messages.last(),
        QStringLiteral("3 items(s) and 1 categories(s) added.\n1 duplicated items(s) ignored."));

    // With overlaps only an item already in the target category is a duplicate.
    setTree({ "FOOD", "\tTEA (1)", "DRINK" });
    options.Overlap = true;
    host.categories = { "\\DRINK" };
    ASSERT_TRUE(commands.MergeCategorizationFiles(file(QStringLiteral("in.cat"))));
    EXPECT_EQ(treeLines(), (QStringList { "FOOD", "\tTEA (1)", "DRINK", "\tTEA (1)", "\tAPPLE (2)" }));
    ASSERT_TRUE(commands.MergeCategorizationFiles(file(QStringLiteral("in.cat"))));
    EXPECT_EQ(commands.mergedItems, 0);
    EXPECT_EQ(commands.mergedDuplicates, 2);

    // A model's [CATEGORIZATION] section; the current model itself is refused.
    SaveCategorizationModel(model, file(QStringLiteral("cur.wmodel")), false);
    commands.setCurrentModel(file(QStringLiteral("cur.wmodel")));
    reporter.messages.clear();
    EXPECT_FALSE(commands.MergeCategorizationFiles(file(QStringLiteral("cur.wmodel"))));
    EXPECT_EQ(reporter.messages, QStringList { "Cannot append a dictionary to itself!" });

    // A project options file's codebook: codes with their keywords (0x86 between them).
    writeCat(QStringLiteral("proj.wpj"),
        { "[OPTIONS]", "X=1", "[CODES]", "COLOURS\t\t\t1", "\tRED\t\t\tCRIMSON\u2020SCARLET", "", "\tBLUE\t\t\t7",
            "[OTHER]", "NOT A CODE" });
    EXPECT_EQ(ConvertCodebook(file(QStringLiteral("proj.wpj")), session.program().WorkFolder, reporter),
        (QStringList { "COLOURS", "\tRED", "\t\tCRIMSON (1)", "\t\tSCARLET (1)", "\tBLUE" }));
    model.tree.clear();
    ASSERT_TRUE(commands.MergeCategorizationFiles(file(QStringLiteral("proj.wpj"))));
    EXPECT_EQ(model.tree.count(), 5);

    // The merge button is disabled under the inclusion lock and refuses.
    model.info.locks.LockInclusion = true;
    commands.selectedModel = 0;
    commands.modelList = { QStringLiteral("cur.wmodel") };
    const CategorizationButtons b = commands.RefreshButtons(true, true);
    EXPECT_FALSE(b.add || b.merge || b.remove || b.edit || b.dragDrop);
    EXPECT_TRUE(b.comment && b.print);
    host.files = { file(QStringLiteral("in.cat")) };
    EXPECT_FALSE(commands.MergeBtnClick());
    model.info.locks.LockInclusion = false;
    EXPECT_TRUE(commands.RefreshButtons(true, true).merge);
}

TEST_F(CommandsTest, KeepAndRestoreTheCurrentModel)
{
    setTree({ "MINE", "\tWORD (1)" });
    options.NMaxItem = 42;
    commands.setCurrentModel(file(QStringLiteral("mine.wmodel")));
    model.changes().record(QStringLiteral("AE"), { QStringLiteral("THE") });
    model.setModified(true);
    ASSERT_TRUE(commands.SaveCurrentDict());
    EXPECT_FALSE(commands.SaveCurrentDict()) << "one model is kept at a time";
    EXPECT_EQ(commands.currentModel(), session.program().WorkFolder + QStringLiteral("temporary.wmodel"));
    // The temporary analysis uses a dictionary of its own.
    setTree({ "PHRASES", "\tA B (1)" });
    options.NMaxItem = 5;
    model.changes().record(QStringLiteral("AA"), { QStringLiteral("A B"), QStringLiteral("\\PHRASES") });
    SaveCategorizationModel(model, commands.currentModel(), true);
    ASSERT_TRUE(commands.RestoreCurrentDict());
    EXPECT_EQ(treeLines(), (QStringList { "MINE", "\tWORD (1)" }));
    EXPECT_EQ(options.NMaxItem, 42);
    EXPECT_EQ(commands.currentModel(), file(QStringLiteral("mine.wmodel")));
    ASSERT_EQ(session.dictionaryLists().ChangeList.size(), 1);
    EXPECT_TRUE(model.modified()); // the changes made before are still unsaved
    // The change log of the kept model took its own change as it was made, and none of the temporary one.
    const QStringList logged = DictionaryChangeLog::readChangeFile(file(QStringLiteral("mine.chg")), reporter);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.first().startsWith(QStringLiteral("AE\t")));
}

// Changes the program ended without saving, taken back at the next start (Yes to "restore them?"): the
// start-up reads the same model again for the project, and that asks nothing and keeps them; once the
// user changes the model, opening it again asks to save as before.
TEST_F(CommandsTest, AModelRestoredAfterAKillIsNotOfferedForSavingUntilItChanges)
{
    const QString modelFile = file(QStringLiteral("restored.wmodel"));
    setTree({ "PLACES", "\tPARIS (1)" });
    host.files = { modelFile };
    ASSERT_TRUE(commands.SaveCategorizationDlgClick());
    model.changes().startSession();
    QThread::msleep(5);
    model.AddAllInclusionWOrds(QStringLiteral("ROME"), QStringLiteral("\\PLACES"), {});
    model.markChanged();
    // The program is killed here (it writes nothing more); the next one starts with nothing changed and
    // reads the model.
    model.setModified(false);
    session.dictionaryLists().ChangeList.clear();
    model.changes().paused = true;
    model.changes().setModelFile(QString());
    model.changes().paused = false;
    reporter.answers = { true };
    ASSERT_TRUE(commands.openModel(modelFile));
    ASSERT_FALSE(reporter.questions.isEmpty());
    ASSERT_TRUE(reporter.questions.last().endsWith(QStringLiteral("Do you want to restore them?")));
    ASSERT_TRUE(treeLines().join(u'|').contains(QStringLiteral("ROME")));
    ASSERT_TRUE(commands.restoredOnOpen());

    struct {
        const char* step;
        bool edit; // a change made before the model is read again
        bool asked;
    } const steps[] = { { "read again for the project", false, false }, { "read again after an edit", true, true } };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        if (step.edit) {
            model.AddAllInclusionWOrds(QStringLiteral("VENICE"), QStringLiteral("\\PLACES"), {});
            model.markChanged();
        }
        const int shown = int(reporter.questions.size());
        if (step.asked)
            reporter.answers = { false };
        ASSERT_TRUE(commands.openModel(modelFile));
        EXPECT_EQ(int(reporter.questions.size()) > shown, step.asked) << reporter.questions.join(u'|').toStdString();
        if (step.asked) {
            EXPECT_EQ(reporter.questions.at(shown),
                QStringLiteral("Do you want to save changes to the categorization model restored.wmodel?"));
        } else {
            EXPECT_TRUE(treeLines().join(u'|').contains(QStringLiteral("ROME"))) << "the restored change is kept";
            EXPECT_TRUE(model.modified()) << "it is still to be saved";
        }
    }
}

// A name the tree holds as a category is refused on the model's reporter; the others are made.
TEST_F(CommandsTest, AddCategoriesRefusesANameTheTreeHolds)
{
    setTree({ "A", "\tSUB", "B" });
    const int last = AddCategories(model, QStringLiteral("SUB; NEW\nB"), QStringLiteral("\\A"));
    EXPECT_EQ(last, model.indexOfPath(QStringLiteral("\\A\\NEW")));
    EXPECT_EQ(reporter.messages, (QStringList { "Category SUB already exists", "Category B already exists" }));
    EXPECT_EQ(treeLines(), (QStringList { "A", "\tSUB", "\tNEW", "B" }));
}

TEST_F(CommandsTest, TreeEditing)
{
    setTree({ "A", "\tA1 (1)", "\tA2 (1)", "\tSUB", "\t\tS1 (1)", "B", "\tB1 (1)", "@R [#SUB\u00a0NEAR\u00a0#B] (1)" });
    // Move buttons: the first sibling does not move up, a top-level entry not left.
    const int a1 = model.indexOfPath(QStringLiteral("\\A\\A1 (1)"));
    EXPECT_EQ(model.moveUp(a1), a1);
    EXPECT_EQ(model.moveLeft(0), 0);
    const int a2 = model.moveDown(a1);
    EXPECT_EQ(model.text(a2), QStringLiteral("A1 (1)"));
    EXPECT_EQ(model.text(a2 - 1), QStringLiteral("A2 (1)"));
    const int right = model.moveRight(a2); // into A2's children? A2 is an item: the entry becomes its child
    EXPECT_EQ(model.level(right), 2);
    const int left = model.moveLeft(right);
    EXPECT_EQ(model.level(left), 1);
    EXPECT_TRUE(session.dictionaryLists().ChangeList.isEmpty()); // the buttons record nothing

    // Selection editable: two items of different categories are not.
    const int b1 = model.indexOfPath(QStringLiteral("\\B\\B1 (1)"));
    EXPECT_FALSE(SelectionEditable(model, { left, b1 }));
    EXPECT_TRUE(SelectionEditable(model, { left, model.indexOfPath(QStringLiteral("\\A\\A2 (1)")) }));

    // Moving a category into its own sub-category is refused.
    EXPECT_EQ(MoveEntriesTo(model, { 0 }, QStringLiteral("\\A\\SUB"), reporter), 0);
    EXPECT_EQ(reporter.messages.last(), QStringLiteral("Cannot move a category into one of his own subcatgory"));
    // "<ROOT>" makes an entry top-level.
    EXPECT_EQ(MoveEntriesTo(model, { b1 }, QStringLiteral("<ROOT>"), reporter), 1);
    EXPECT_EQ(model.level(model.indexOfPath(QStringLiteral("\\B1 (1)"))), 0);

    // Drops: onto an item places before it (after it when dragging downwards within its parent);
    // a category refuses to go into its own descendant; Alt places a category before another.
    const QStringList before = treeLines();
    EXPECT_EQ(DropEntry(model, 0, model.indexOfPath(QStringLiteral("\\A\\SUB\\S1 (1)")), false), -1);
    EXPECT_EQ(treeLines(), before);
    const int b = model.indexOfPath(QStringLiteral("\\B"));
    const int moved = DropEntry(model, b, 0, true);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(model.level(0), 0);
    EXPECT_EQ(model.text(1), QStringLiteral("A"));
    // Check propagation: descendants only.
    model.setChecked(model.indexOfPath(QStringLiteral("\\A\\SUB")), false);
    EXPECT_FALSE(model.tree.nodes[model.indexOfPath(QStringLiteral("\\A\\SUB\\S1 (1)"))].checked);
    EXPECT_TRUE(model.tree.nodes[model.indexOfPath(QStringLiteral("\\B1 (1)"))].checked);

    // Pictures and sort order.
    const int sub = model.indexOfPath(QStringLiteral("\\A\\SUB"));
    EXPECT_EQ(EntryPicture(model, sub), 1);
    SetEntryLocked(model, sub, true);
    EXPECT_EQ(EntryPicture(model, sub), 3);
    SetEntryHidden(model, sub, true);
    EXPECT_EQ(EntryPicture(model, sub), 7);
    EXPECT_EQ(EntryPicture(model, model.tree.count() - 2), 4);
    EXPECT_EQ(EntryPicture(model, model.tree.count() - 1), 2);
    const int a1now = model.indexOfPath(QStringLiteral("\\A\\A1 (1)"));
    const int catA = model.indexOfPath(QStringLiteral("\\A"));
    EXPECT_LT(CompareEntries(model, a1now, catA, false), 0); // items before categories
    EXPECT_GT(CompareEntries(model, a1now, catA, true), 0); // by text: "A" before "A1 (1)"
    EXPECT_LT(CompareEntries(model, catA, sub, false), 0); // categories keep their order

    // Removing a category that a rule refers to: No to the rule question removes nothing.
    reporter.questions.clear();
    reporter.answers = { true, false };
    const QStringList kept = treeLines();
    EXPECT_EQ(RemoveEntries(model, { sub }, reporter), 0);
    EXPECT_EQ(treeLines(), kept);
    EXPECT_EQ(reporter.questions.last(),
        QStringLiteral(
            "1 rule(s) referencing this category or its subcategories will be deleted. Do you want to continue?"));
    // Yes to both: the category and the rule go; "Are you sure" is asked once for two categories.
    reporter.questions.clear();
    reporter.answers = { true, true };
    const int a = model.indexOfPath(QStringLiteral("\\A"));
    EXPECT_EQ(RemoveEntries(model, { a, model.indexOfPath(QStringLiteral("\\A\\SUB")) }, reporter), 2);
    EXPECT_EQ(reporter.questions.size(), 2);
    EXPECT_EQ(model.indexOfPath(QStringLiteral("\\A")), -1);
    for (int i = 0; i < model.tree.count(); ++i)
        EXPECT_FALSE(model.isRule(i));

    // Dropping an item on an item: before it upwards, after it downwards within the same parent.
    setTree({ "C", "\tX (1)", "\tY (1)", "\tZ (1)" });
    EXPECT_EQ(DropEntry(model, 1, 2, false), 2);
    EXPECT_EQ(treeLines(), (QStringList { "C", "\tY (1)", "\tX (1)", "\tZ (1)" }));
    EXPECT_EQ(DropEntry(model, 3, 1, false), 1);
    EXPECT_EQ(treeLines(), (QStringList { "C", "\tZ (1)", "\tY (1)", "\tX (1)" }));
    EXPECT_EQ(DropEntry(model, 1, 1, false), -1);

    // Comments: a comment of blanks erases it; a category rename keeps the comments below it.
    setTree({ "C", "\tD", "\t\tW (1)" });
    SetEntriesComment(model, { 1 }, QStringLiteral("note\b2"));
    SetEntriesComment(model, { 2 }, QStringLiteral("item note"));
    EditCategory(model, 0, QStringLiteral("  E "), false, false, QStringLiteral("top"));
    EXPECT_EQ(model.info.GetCategoryComment(QStringLiteral("\\E\\D")), QStringLiteral("note\b2"));
    EXPECT_EQ(model.info.GetCategoryComment(QStringLiteral("\\E")), QStringLiteral("top"));
    SetEntriesComment(model, { 1 }, QStringLiteral("   \b1"));
    EXPECT_TRUE(model.info.GetCategoryComment(QStringLiteral("\\E\\D")).isEmpty());
    // Editing a category without changing its name writes no "CA" line.
    const auto count = session.dictionaryLists().ChangeList.size();
    EditCategory(model, 0, QStringLiteral("E"), true, false, QString());
    EXPECT_EQ(session.dictionaryLists().ChangeList.size(), count);
    EXPECT_TRUE(model.info.IsCategoryLocked(QStringLiteral("\\E")));
}

TEST(ScrambledListTest, KeysGrowPerLineAndPositionAndCompressedListsInflate)
{
    // For a name beginning with AB the first line's key is 65 + 0 + 66 = 131.
    const QString c163(QChar(163));
    EXPECT_EQ(DescrambleLine(c163 + c163, 131), QString(QChar(31)) + u'\t');
    EXPECT_EQ(DescrambleLine(QStringLiteral("\tx"), 0),
        QStringLiteral("\t") + DescrambleLine(QStringLiteral(" x"), 0).mid(1));
    QTemporaryDir dir;
    const QString name = dir.path() + QStringLiteral("/ab.mcb");
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Line 0 key 131, line 1 key 132: code 163 and 164 both give 31 at position 1.
        f.write("1\r\n\xa3\t\r\n\xa4\r\n");
    }
    QStringList list;
    LoadScrambledList(list, name);
    EXPECT_EQ(list, (QStringList { QString(QChar(31)) + u'\t', QString(QChar(31)) }));
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1 \r\nplain\r\n");
    }
    LoadScrambledList(list, name);
    EXPECT_EQ(list, (QStringList { "1 ", "plain" }));
    EXPECT_THROW(LoadScrambledList(list, dir.path() + QStringLiteral("/none")), FileError);

    // A raw deflate stream made by Python's zlib.
    if (!vxtest::pythonHasModule(QStringLiteral("zlib")))
        GTEST_SKIP() << "Debian Python not available";
    const QString packed = dir.path() + QStringLiteral("/list.z");
    const auto r = vxtest::runPython(QStringLiteral("import sys, zlib\n"
                                                    "c = zlib.compressobj(9, zlib.DEFLATED, -15)\n"
                                                    "data = 'LEMMA\\tWORD\\r\\ncaf\\xe9\\nlast'.encode('cp1252')\n"
                                                    "open(sys.argv[1], 'wb').write(c.compress(data) + c.flush())\n"),
        { packed });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList inflated { QStringLiteral("old") };
    LoadCompressedList(packed, inflated);
    EXPECT_EQ(inflated, (QStringList { "LEMMA\tWORD", "café", "last" }));
    inflated = { QStringLiteral("kept") };
    LoadCompressedList(dir.path() + QStringLiteral("/missing.z"), inflated);
    EXPECT_EQ(inflated, QStringList { "kept" });
    EXPECT_THROW(LoadCompressedList(name, inflated), InflateError);
}

} // namespace
