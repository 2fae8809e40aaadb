// The list of dictionary changes: every change code applied to a model and undone restores it
// exactly; descriptions; the change log file beside the model replays in a new session.
#include "ModelTestSupport.h"
#include "common/text/DictionaryLists.h"
#include "engine/options/TextProcessingOptions.h"

#include "common/strings/StringUtils.h"
#include "engine/model/CategoryEditing.h"
#include "engine/model/ListEditing.h"
#include "engine/model/ModelFile.h"

#include <QFile>
#include <QThread>
#include <functional>

using namespace vx;
using vxtest::ModelTest;

namespace
{

// The leading tabs give the depth, and the lines without a number in parentheses are the
// categories. The number is part of an item's name in a path, so JOY is found as
// \EMOTIONS\HAPPY\JOY (2). The change cases below look entries up by these exact paths, so
// renaming a line here breaks them.
const QStringList kTree = { "EMOTIONS", "\tHAPPY", "\t\tGLAD (1)", "\t\tJOY (2)", "\tSAD", "\t\tSORROW (1)", "PLACES",
    "\tPARIS (1)", "TOP (1)" };

class ChangeLogTest : public ModelTest
{
protected:
    // The starting dictionary holds the tree, one exclusion word and one substitution pair. The
    // tests that run through all change cases set these same values again before each case.
    ChangeLogTest()
    {
        setTree(kTree);
        model.exclusion = { QStringLiteral("AND") };
        model.substitution = { { QStringLiteral("grey"), QStringLiteral("gray") } };
    }
    int at(const QString& path) const { return model.indexOfPath(path); }
    // The parts of a dictionary that an undo must give back. Equality is memberwise and the lists
    // are ordered, so an entry put back at another position counts as a difference. The modified
    // flag and the dictionary info are not compared.
    struct State {
        QStringList tree, exclusion;
        QVector<SubstitutionRow> substitution;
        bool operator==(const State&) const = default;
    };
    State state() const { return { treeLines(), model.exclusion, model.substitution }; }
};

// One change with the two-letter code its recorded line must begin with. The name only labels
// failures.
struct ChangeCase {
    const char* name;
    const char* code;
    // The reporter passed in is the test's own. A case queues answers there for questions that the
    // later undo will ask, not for the command it runs itself.
    std::function<void(CategorizationModel&, vxtest::RecordingReporter&)> apply;
};

// One change of each kind, made through the commands that make it.
QList<ChangeCase> changeCases()
{
    // Captured by value in the cases below, because the stored functions are called after
    // changeCases() has returned and a reference to this local would dangle.
    auto idx = [](CategorizationModel& m, const char* p) { return m.indexOfPath(QString::fromUtf8(p)); };
    return {
        { "add words to a category", "AA",
            [](CategorizationModel& m, vxtest::RecordingReporter&) {
                // Two words in one call, separated by a line break, still have to give one
                // recorded change, so that a single undo takes both out again.
                m.AddAllInclusionWOrds(QStringLiteral("CHEERFUL\r\nMERRY"), QStringLiteral("\\EMOTIONS\\HAPPY"), {});
            } },
        { "add a word at the top level", "AA",
            [](CategorizationModel& m, vxtest::RecordingReporter&) {
                // The empty category path stands for the root, so ZEBRA lands beside EMOTIONS,
                // PLACES and TOP (1).
                m.AddAllInclusionWOrds(QStringLiteral("ZEBRA"), {}, {});
            } },
        { "add a phrase", "AA",
            [](CategorizationModel& m, vxtest::RecordingReporter&) {
                m.AddAllInclusionWOrds(QStringLiteral("NEW YORK"), QStringLiteral("\\PLACES"), {});
            } },
        { "delete an item", "DA",
            [idx](CategorizationModel& m, vxtest::RecordingReporter&) {
                // A local reporter takes whatever the command reports. The test's own reporter
                // then holds only what comes from the undo, and its messages are checked to be
                // empty.
                vxtest::RecordingReporter reporter;
                RemoveEntries(m, { idx(m, "\\EMOTIONS\\HAPPY\\JOY (2)") }, reporter);
            } },
        { "delete a category from the initial version", "DA",
            [idx](CategorizationModel& m, vxtest::RecordingReporter& d) {
                vxtest::RecordingReporter reporter;
                reporter.answers = { true }; // delete the category
                RemoveEntries(m, { idx(m, "\\EMOTIONS\\SAD") }, reporter);
                // This answer waits in the test's reporter until the undo asks for it. The undo
                // has to bring back SAD together with its item SORROW (1), for which the test
                // keeps a copy of the starting tree in the initial version file.
                d.answers = { true }; // try the initial version
            } },
        { "rename a category", "CA",
            [idx](CategorizationModel& m, vxtest::RecordingReporter&) {
                EditCategory(m, idx(m, "\\EMOTIONS\\HAPPY"), QStringLiteral("JOYFUL"), false, false, {});
            } },
        { "edit an item into one word", "EA",
            [idx](CategorizationModel& m, vxtest::RecordingReporter&) {
                // Looked up once because the call takes the index twice, within the list and
                // alone.
                const int i = idx(m, "\\EMOTIONS\\HAPPY\\GLAD (1)");
                EditItems(m, { i }, i, QStringLiteral("CONTENT"));
            } },
        { "edit an item into two words", "EA",
            [idx](CategorizationModel& m, vxtest::RecordingReporter&) {
                const int i = idx(m, "\\EMOTIONS\\HAPPY\\JOY (2)");
                // One item becomes two, so the undo has to remove both KIND and LOVE and put back
                // JOY (2) with its number.
                EditItems(m, { i }, i, QStringLiteral("KIND\nLOVE"));
            } },
        { "move an item to a category", "MA",
            [idx](CategorizationModel& m, vxtest::RecordingReporter&) {
                vxtest::RecordingReporter reporter;
                MoveEntriesTo(m, { idx(m, "\\PLACES\\PARIS (1)") }, QStringLiteral("\\EMOTIONS\\SAD"), reporter);
            } },
        { "drag an item onto a category", "MA",
            [idx](CategorizationModel& m, vxtest::RecordingReporter&) {
                DropEntry(m, idx(m, "\\EMOTIONS\\SAD\\SORROW (1)"), idx(m, "\\PLACES"), false);
            } },
        { "drag a category into another", "MA",
            [idx](CategorizationModel& m, vxtest::RecordingReporter&) {
                // The dragged category takes SORROW (1) along. The undo must return both to their
                // former place after HAPPY, since the lines are compared in order.
                DropEntry(m, idx(m, "\\EMOTIONS\\SAD"), idx(m, "\\PLACES"), false);
            } },
        { "add exclusion words", "AE",
            [](CategorizationModel& m, vxtest::RecordingReporter&) {
                m.exclusion << QStringLiteral("THE") << QStringLiteral("OF");
                // The exclusion and substitution cases change the list directly and then record
                // the change by hand. The undo works from the recorded fields, so they must match
                // what was done: here {AND} became {AND, THE, OF}, and the operand THE;OF names
                // the two words to take out.
                m.changes().record(QStringLiteral("AE"), { QStringLiteral("THE;OF") });
            } },
        { "delete an exclusion word", "DE",
            [](CategorizationModel& m, vxtest::RecordingReporter&) {
                RemoveExclusionWord(m.exclusion, QStringLiteral("AND"));
                m.changes().record(QStringLiteral("DE"), { QStringLiteral("AND") });
            } },
        { "edit an exclusion word", "EE",
            [](CategorizationModel& m, vxtest::RecordingReporter&) {
                m.exclusion = { QStringLiteral("ALSO"), QStringLiteral("PLUS") };
                // The first field is the word that was replaced, the second the words that took
                // its place, one per line. The undo turns {ALSO, PLUS} back into {AND}.
                m.changes().record(QStringLiteral("EE"), { QStringLiteral("AND"), QStringLiteral("ALSO\r\nPLUS") });
            } },
        { "add a substitution", "AS",
            [](CategorizationModel& m, vxtest::RecordingReporter&) {
                SetSubstitution(m.substitution, QStringLiteral("colour"), QStringLiteral("color"));
                // The second field holds the former replacement. It is empty because colour had
                // none, so undoing this removes the pair instead of putting another back.
                m.changes().record(QStringLiteral("AS"), { QStringLiteral("colour=color"), QString() });
            } },
        { "replace a substitution", "AS",
            [](CategorizationModel& m, vxtest::RecordingReporter& d) {
                // Putting the former replacement back over the present one is confirmed.
                d.answers = { true };
                SetSubstitution(m.substitution, QStringLiteral("grey"), QStringLiteral("GRAY2"));
                // Here grey already had a replacement, so gray is recorded as the second field.
                // Without it the undo could not know what to put back in place of GRAY2.
                m.changes().record(QStringLiteral("AS"), { QStringLiteral("grey=GRAY2"), QStringLiteral("gray") });
            } },
        { "delete a substitution", "DS",
            [](CategorizationModel& m, vxtest::RecordingReporter&) {
                RemoveSubstitution(m.substitution, QStringLiteral("grey"));
                // The whole pair is recorded, not just the word, since the replacement is gone
                // from the list once the pair is removed. The word is absent when the undo runs,
                // so no question is expected.
                m.changes().record(QStringLiteral("DS"), { QStringLiteral("grey=gray") });
            } },
    };
}

// Each case goes through the same round: reset the dictionary, apply one change, check its
// recorded line, undo it and compare with the state taken before.
TEST_F(ChangeLogTest, EveryChangeIsUndoneExactly)
{
    const QList<ChangeCase> cases = changeCases();
    const QString modelFile = file(QStringLiteral("m.wmodel"));
    // Must be on disk before the cases run, as undoing the deletion of a category can draw on it.
    // It holds the same tree that each case starts from.
    SaveUnicodeStrings(kTree, DictionaryChangeLog::initialVersionFileName(modelFile), QStringLiteral("UTF8"));
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        setTree(kTree);
        model.exclusion = { QStringLiteral("AND") };
        model.substitution = { { QStringLiteral("grey"), QStringLiteral("gray") } };
        model.info = DictionaryInfo();
        model.changes().setModelFile(modelFile);
        // The list belongs to the session and outlives a case. It has to be empty here because the
        // checks and the undo below address the new change as entry 0.
        session.dictionaryLists().ChangeList.clear();
        reporter = {};
        const State before = state();
        c.apply(model, reporter);
        ASSERT_EQ(session.dictionaryLists().ChangeList.size(), 1);
        EXPECT_TRUE(session.dictionaryLists().ChangeList.first().text.startsWith(QString::fromLatin1(c.code) + u'\t'))
            << session.dictionaryLists().ChangeList.first().text.toStdString();
        // Guards against a case that changes nothing, for which the comparisons after the undo
        // would pass without proving anything.
        EXPECT_FALSE(state() == before);
        // Cleared so that the flag found set after the undo was set by the undo and not by the
        // change itself.
        model.setModified(false);
        ASSERT_TRUE(model.changes().PerformUndo(model, 0, false));
        EXPECT_EQ(treeLines(), before.tree);
        EXPECT_EQ(model.exclusion, before.exclusion);
        EXPECT_EQ(model.substitution, before.substitution);
        EXPECT_TRUE(model.modified());
        // An undone change stays in the list as a "*" line, so the positions of other entries do
        // not shift. rows() leaves such lines out, and removePlaceholders() takes them away for
        // good.
        EXPECT_EQ(session.dictionaryLists().ChangeList.first().text, QStringLiteral("*"));
        EXPECT_TRUE(model.changes().rows(false).isEmpty());
        model.changes().removePlaceholders();
        EXPECT_TRUE(session.dictionaryLists().ChangeList.isEmpty());
        EXPECT_TRUE(reporter.answers.isEmpty()) << "every scripted answer was asked for";
        EXPECT_TRUE(reporter.errors.isEmpty() && reporter.messages.isEmpty());
    }
}

TEST_F(ChangeLogTest, DescriptionsOfEveryCode)
{
    // One stamp serves all rows because no description shows the time.
    const QString t = ChangeTimeStamp();
    // A line is the code, the time stamp and the operands, separated by tabs. The expected texts
    // show the rules: the number of an item is dropped, so JOY (2) reads JOY; an empty category
    // path reads <ROOT>; line breaks within an operand become semicolons, so B and C on two lines
    // read B;C; with one at the end.
    const struct {
        QString line;
        const char* list;
        const char* description;
    } rows[] = {
        { "AS\t" + t + "\tgrey=gray\t", "Substitution", "Add grey=gray" },
        { "AS\t" + t + "\tgrey=GRAY\tgray", "Substitution", "Replace gray by grey=GRAY" },
        { "DS\t" + t + "\tgrey=gray", "Substitution", "Remove \"grey=gray\"" },
        { "AE\t" + t + "\tTHE;OF", "Exclusion list", "Add \"THE;OF\"" },
        { "DE\t" + t + "\tTHE OF", "Exclusion list", "Remove \"THE OF\"" },
        { "EE\t" + t + "\tAND\tALSO", "Exclusion list", "Change \"AND\" into \"ALSO\"" },
        { "DA\t" + t + "\tJOY (2)\t\\EMOTIONS\\HAPPY", "Categorization", "Remove \\EMOTIONS\\HAPPY\\JOY" },
        { "AA\t" + t + "\tA;B\t\\X", "Categorization", "Add A;B into category \\X" },
        { "AA\t" + t + "\tA\t", "Categorization", "Add A into category <ROOT>" },
        { "CA\t" + t + "\tOLD\tNEW", "Categorization", "Change category OLD into NEW" },
        { "EA\t" + t + "\t\\X\\A (1)\t\\X\tB\r\nC\r\n", "Categorization", "Change item \\X\\A into \\X\\B;C;" },
        { "MA\t" + t + "\t\\X\\A (1)\t\\Y\\A (1)", "Categorization", "Move \\X\\A to \\Y\\A" },
        { "ZZ\t" + t + "\tx", "", "" },
    };
    for (const auto& r : rows) {
        // Declared inside the loop so that each row starts with empty strings. The unknown code ZZ
        // must give two empty texts, and leftovers from the row before would blur that.
        QString list, description;
        DictionaryChangeLog::GetUndoDescription(r.line, list, description);
        EXPECT_EQ(list, QString::fromUtf8(r.list)) << r.line.toStdString();
        EXPECT_EQ(description, QString::fromUtf8(r.description)) << r.line.toStdString();
    }
}

// Two changes are made and saved, then a second model reads the file and undoes both from the log
// alone, which must lead back to the starting tree.
TEST_F(ChangeLogTest, TheChangeLogReplaysInANewSession)
{
    const QString modelFile = file(QStringLiteral("m.wmodel"));
    model.AddAllInclusionWOrds(QStringLiteral("CHEERFUL"), QStringLiteral("\\EMOTIONS\\HAPPY"), {});
    // Looked up after the word was added, because an insertion in the same category can shift the
    // index of JOY (2).
    const int joy = at(QStringLiteral("\\EMOTIONS\\HAPPY\\JOY (2)"));
    EditItems(model, { joy }, joy, QStringLiteral("KIND\nLOVE"));
    ASSERT_FALSE(SaveCategorizationModel(model, modelFile, false).isEmpty());
    const QStringList saved = treeLines();

    // A new session: an empty list of changes, the model read from its file.
    session.dictionaryLists().ChangeList.clear();
    TextProcessingOptions o2;
    // This model shares the session's list of changes with the first one, which is why the list
    // had to be emptied before. Whatever it knows of the earlier changes comes from the log.
    CategorizationModel next(o2, session.dictionaryLists(), reporter);
    ASSERT_TRUE(LoadCategorizationModel(next, modelFile, false));
    next.changes().setModelFile(modelFile);
    EXPECT_EQ(next.tree.toLines(), saved);
    // With true, the rows include the changes of earlier sessions, newest first.
    const auto rows = next.changes().rows(true);
    ASSERT_EQ(rows.size(), 2);
    // Prior changes are numbered from kPriorIndexBase so that they cannot be confused with entries
    // of the present session. The edit was the second change made, hence base + 1.
    EXPECT_EQ(rows[0].index, kPriorIndexBase + 1);
    EXPECT_EQ(
        rows[0].description, QStringLiteral("Change item \\EMOTIONS\\HAPPY\\JOY into \\EMOTIONS\\HAPPY\\KIND;LOVE;"));
    // The multi-line operand came back whole.
    EXPECT_TRUE(next.changes().PriorChangeList[1].endsWith(QStringLiteral("\tKIND\r\nLOVE\r\n")));
    // The newest change is undone first, as the edit was made on top of the add. The rows were
    // copied before either undo, so the index of the second row must still name the add after the
    // first undo.
    ASSERT_TRUE(next.changes().PerformUndo(next, rows[0].index, true));
    ASSERT_TRUE(next.changes().PerformUndo(next, rows[1].index, true));
    EXPECT_EQ(next.tree.toLines(), kTree);
    EXPECT_TRUE(next.changes().PriorChangeList.isEmpty());
    // Reverted prior changes are not written again.
    next.AddAllInclusionWOrds(QStringLiteral("ZEBRA"), {}, {});
    SaveCategorizationModel(next, modelFile, false);
    // The log held two lines, both now reverted, and one word was added since. One line is left: 2
    // - 2 + 1.
    EXPECT_EQ(DictionaryChangeLog::readChangeFile(DictionaryChangeLog::changeFileName(modelFile), reporter).size(), 1);
}

// An undone change is none to restore, and a model left for another (another chosen, or saved under another
// name) keeps no change of this session waiting in its log: both came back at the next start as changes
// not saved, and Yes put them back.
TEST_F(ChangeLogTest, AnUndoneChangeAndAModelLeftTakeTheirLinesOutOfTheLog)
{
    const QString modelFile = file(QStringLiteral("r.wmodel"));
    const QString logFile = DictionaryChangeLog::changeFileName(modelFile);
    setTree(kTree);
    session.dictionaryLists().ChangeList.clear();
    // Stamped a day back, so it is older than the model file saved below and counts as a saved
    // change. It must outlast everything this test does to the log.
    const QString earlier
        = QStringLiteral("AE\t") + ChangeTimeStamp(QDateTime::currentDateTime().addDays(-1)) + QStringLiteral("\tAND");
    SaveUnicodeStrings({ earlier }, logFile, QStringLiteral("UTF8"));
    ASSERT_FALSE(SaveCategorizationModel(model, modelFile, false).isEmpty());
    model.changes().startSession();
    QThread::msleep(5);
    ASSERT_EQ(model.AddAllInclusionWOrds(QStringLiteral("GOLD"), QStringLiteral("\\PLACES"), {}), 1);
    ASSERT_EQ(DictionaryChangeLog::readChangeFile(logFile, reporter).size(), 2);
    ASSERT_TRUE(model.changes().PerformUndo(model, 0, false));
    // No save comes between the undo and this check, so the undo itself must have taken the GOLD
    // line out of the log file.
    EXPECT_EQ(DictionaryChangeLog::readChangeFile(logFile, reporter), QStringList { earlier });
    EXPECT_TRUE(model.changes().unsavedChanges().isEmpty());

    ASSERT_EQ(model.AddAllInclusionWOrds(QStringLiteral("SILVER"), QStringLiteral("\\PLACES"), {}), 1);
    ASSERT_EQ(DictionaryChangeLog::readChangeFile(logFile, reporter).size(), 2);
    // Turning to another model file is enough to drop the SILVER line from the log of the one left
    // behind, again without a save.
    model.changes().setModelFile(file(QStringLiteral("other.wmodel")));
    EXPECT_EQ(DictionaryChangeLog::readChangeFile(logFile, reporter), QStringList { earlier });
}

// Each change case runs twice, once with the unsaved change accepted at the next start and once
// with it refused. The expected state is the changed one in the first pass and the saved one in
// the second.
TEST_F(ChangeLogTest, ChangesAfterTheLastSaveAreLoggedAsMadeAndComeBackAfterAKill)
{
    const QString modelFile = file(QStringLiteral("r.wmodel"));
    const QString logFile = DictionaryChangeLog::changeFileName(modelFile);
    for (const ChangeCase& c : changeCases()) {
        SCOPED_TRACE(c.name);
        for (const bool restore : { true, false }) {
            // The model as saved, with one change of an earlier session in its log.
            setTree(kTree);
            model.exclusion = { QStringLiteral("AND") };
            model.substitution = { { QStringLiteral("grey"), QStringLiteral("gray") } };
            model.info = DictionaryInfo();
            session.dictionaryLists().ChangeList.clear();
            const QString earlier = QStringLiteral("AE\t") + ChangeTimeStamp(QDateTime::currentDateTime().addDays(-1))
                + QStringLiteral("\tAND");
            SaveUnicodeStrings({ earlier }, logFile, QStringLiteral("UTF8"));
            // Detaches the model from the file of the pass before. The save that follows ties it
            // to the file again, as the logging checked further down shows.
            model.changes().setModelFile(QString());
            ASSERT_FALSE(SaveCategorizationModel(model, modelFile, false).isEmpty());
            model.changes().startSession();
            const State saved = state();
            // A change a little later than the save (a clock of a few milliseconds cannot mix them up).
            QThread::msleep(5);
            c.apply(model, reporter);
            // Drops the answers some cases queue for an undo. None is run here, and a leftover
            // answer could be given to another question.
            reporter = {};
            const State changed = state();
            ASSERT_FALSE(changed == saved);
            // Logged as it was made, after the earlier session's line.
            const QStringList logged = DictionaryChangeLog::readChangeFile(logFile, reporter);
            ASSERT_EQ(logged.size(), 2);
            EXPECT_EQ(logged[0], earlier);
            EXPECT_TRUE(logged[1].startsWith(QString::fromLatin1(c.code) + u'\t')) << logged[1].toStdString();

            // The program is killed here. A new one reads the model and finds the change newer than it.
            session.dictionaryLists().ChangeList.clear();
            TextProcessingOptions o2;
            o2.StemmingLanguages = TextProcessingOptions::defaultStemmerNames();
            CategorizationModel next(o2, session.dictionaryLists(), reporter);
            ASSERT_TRUE(LoadCategorizationModel(next, modelFile, false));
            next.changes().setModelFile(modelFile);
            next.changes().startSession();
            // Only the new line is expected. The earlier session's line is in the same log, but
            // its stamp lies before the save of the model.
            const QStringList unsaved = next.changes().unsavedChanges();
            ASSERT_EQ(unsaved, QStringList { logged[1] });
            // Returns how many changes were put back into the model, which is 0 when they are
            // refused.
            EXPECT_EQ(next.changes().takeUnsaved(next, unsaved, restore), restore ? 1 : 0);
            const State after { next.tree.toLines(), next.exclusion, next.substitution };
            EXPECT_TRUE(after == (restore ? changed : saved)) << after.tree.join(u'|').toStdString();
            // Restored, the change is again one of the session (its undo works, saving keeps it once);
            // refused, it leaves the log, so the next start does not offer it again.
            EXPECT_TRUE(next.changes().unsavedChanges().isEmpty());
            EXPECT_EQ(session.dictionaryLists().ChangeList.size(), restore ? 1 : 0);
            EXPECT_EQ(DictionaryChangeLog::readChangeFile(logFile, reporter),
                restore ? QStringList({ earlier, logged[1] }) : QStringList { earlier });
            if (restore) {
                ASSERT_FALSE(SaveCategorizationModel(next, modelFile, false).isEmpty());
                EXPECT_EQ(DictionaryChangeLog::readChangeFile(logFile, reporter), QStringList({ earlier, logged[1] }));
            }
            // What a start after this one finds: nothing newer than the model.
            CategorizationModel third(o2, session.dictionaryLists(), reporter);
            third.changes().setModelFile(modelFile);
            EXPECT_TRUE(third.changes().unsavedChanges().isEmpty());
        }
    }
}

// Three changes are made around two saves to one file and one save to another, to show which of
// them stays in which log.
TEST_F(ChangeLogTest, ChangesTheUserDidNotSaveAreNotOfferedAgain)
{
    const QString modelFile = file(QStringLiteral("n.wmodel"));
    model.changes().setModelFile(modelFile);
    ASSERT_FALSE(SaveCategorizationModel(model, modelFile, false).isEmpty());
    model.changes().startSession();
    QThread::msleep(5);
    model.AddAllInclusionWOrds(QStringLiteral("SAVED"), QStringLiteral("\\PLACES"), {});
    ASSERT_FALSE(SaveCategorizationModel(model, modelFile, false).isEmpty());
    QThread::msleep(5);
    model.AddAllInclusionWOrds(QStringLiteral("DROPPED"), QStringLiteral("\\PLACES"), {});
    const QString logFile = DictionaryChangeLog::changeFileName(modelFile);
    ASSERT_EQ(DictionaryChangeLog::readChangeFile(logFile, reporter).size(), 2) << "each change logged as made";
    // "No" to the save question: the change made after the last save leaves the log, the saved one stays.
    ASSERT_TRUE(model.changes().discardUnsaved());
    const QStringList logged = DictionaryChangeLog::readChangeFile(logFile, reporter);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains(QStringLiteral("SAVED")));
    // Stands for the next start, built over the same lists but reading the log afresh for this
    // file.
    CategorizationModel next(options, session.dictionaryLists(), reporter);
    next.changes().setModelFile(modelFile);
    EXPECT_TRUE(next.changes().unsavedChanges().isEmpty()) << "the next start offers nothing";

    // A session that changes another model first: only this model's changes go into its log.
    const QString other = file(QStringLiteral("o.wmodel"));
    // Saving under another name moves the model on to a log of its own. The SAVED change was made
    // for the first file and must not turn up in the second one's log.
    ASSERT_FALSE(SaveCategorizationModel(model, other, false).isEmpty());
    model.changes().startSession();
    QThread::msleep(5);
    model.AddAllInclusionWOrds(QStringLiteral("OTHER"), QStringLiteral("\\PLACES"), {});
    const QStringList otherLog
        = DictionaryChangeLog::readChangeFile(DictionaryChangeLog::changeFileName(other), reporter);
    EXPECT_EQ(otherLog.filter(QStringLiteral("SAVED")), QStringList {});
    // The tabs on both sides make the filter match a whole operand, so the text has to be the
    // added word and not part of another field.
    ASSERT_EQ(otherLog.filter(QStringLiteral("\tOTHER\t")).size(), 1) << otherLog.join(u'|').toStdString();
}

// Undoing a substitution change over a word that has since taken another replacement asks first;
// declining keeps the present replacement.
TEST_F(ChangeLogTest, SubstitutionPutBackOverAnotherReplacementAsks)
{
    struct Case {
        const char* name;
        const char* code;
        QStringList fields;
        int answer; // mrNone: no question expected
        const char* expected; // grey's replacement afterwards
    };
    const QList<Case> cases = {
        { "deleted pair, word since replaced, yes", "DS", { "grey=gray" }, mrYes, "gray" },
        { "deleted pair, word since replaced, no", "DS", { "grey=gray" }, mrNo, "silver" },
        { "replaced pair, yes", "AS", { "grey=silver", "gray" }, mrYes, "gray" },
        { "replaced pair, no", "AS", { "grey=silver", "gray" }, mrNo, "silver" },
        { "deleted pair, same pair present again", "DS", { "grey=silver" }, mrNone, "silver" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.substitution = { { QStringLiteral("grey"), QStringLiteral("silver") } };
        session.dictionaryLists().ChangeList.clear();
        reporter = {};
        // Only the record is made and the change itself is not carried out. The undo has to decide
        // from the recorded fields and the pair now in the list.
        model.changes().record(QString::fromLatin1(c.code), c.fields);
        if (c.answer != mrNone)
            reporter.answers = { c.answer == mrYes };
        // True is expected for a declined question as well: keeping the present replacement still
        // counts as a completed undo.
        EXPECT_TRUE(model.changes().PerformUndo(model, 0, true));
        // The replacement is changed within the existing pair. A second pair for grey would be an
        // error.
        ASSERT_EQ(model.substitution.size(), 1);
        EXPECT_EQ(model.substitution.first().second, QString::fromLatin1(c.expected));
        EXPECT_TRUE(reporter.answers.isEmpty());
        const QStringList asked = reporter.questions;
        EXPECT_EQ(asked.size(), c.answer == mrNone ? 0 : 1) << asked.join(u'|').toStdString();
        if (!asked.isEmpty())
            EXPECT_EQ(
                asked.first(), QStringLiteral("Do you want to replace the following substitution: grey -> silver"));
    }
}

TEST_F(ChangeLogTest, ClearFilterAndRefusedUndo)
{
    const QString modelFile = file(QStringLiteral("c.wmodel"));
    model.changes().setModelFile(modelFile);
    model.AddAllInclusionWOrds(QStringLiteral("WORDS"), QStringLiteral("\\PLACES"), {});
    model.changes().record(QStringLiteral("DS"), { QStringLiteral("a=b") });
    SaveCategorizationModel(model, modelFile, false);

    // Of the two recorded codes, AA and DS, only the second passes this filter.
    model.changes().ChangeListFilter = QStringLiteral("S");
    const auto filtered = model.changes().rows(true);
    // The log file of this session holds the session's own lines: they are not listed twice, and a
    // second save does not write them twice.
    ASSERT_EQ(filtered.size(), 1);
    SaveCategorizationModel(model, modelFile, false);
    EXPECT_EQ(DictionaryChangeLog::readChangeFile(DictionaryChangeLog::changeFileName(modelFile), reporter).size(), 2);
    for (const auto& r : filtered)
        EXPECT_EQ(r.listName, QStringLiteral("Substitution"));
    model.changes().ChangeListFilter.clear();

    // "AA" of WORD does not match the item WORDS (1).
    model.changes().record(QStringLiteral("AA"), { QStringLiteral("WORD"), QStringLiteral("\\PLACES") });
    // Emptied so that the single message checked below can only come from the refused undo.
    reporter = {};
    // The session's list still holds the earlier changes, so the new one is addressed as the last
    // entry.
    EXPECT_FALSE(model.changes().PerformUndo(model, int(session.dictionaryLists().ChangeList.size()) - 1, false));
    EXPECT_EQ(reporter.messages, QStringList { "Cannot perform this operation!" });
    EXPECT_GE(at(QStringLiteral("\\PLACES\\WORDS (1)")), 0);
    // A negative id names no change, so the call must refuse it.
    EXPECT_FALSE(model.changes().PerformUndoFromId(model, -5, true));

    // Clear with the prior changes: the next save writes only what came after.
    model.changes().clear(true);
    model.changes().record(QStringLiteral("AE"), { QStringLiteral("NEW") });
    SaveCategorizationModel(model, modelFile, false);
    const QStringList logged
        = DictionaryChangeLog::readChangeFile(DictionaryChangeLog::changeFileName(modelFile), reporter);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.first().startsWith(QStringLiteral("AE\t")));
}

TEST_F(ChangeLogTest, TimeStampsKeepTheirOrderAndDay)
{
    // One second before midnight, so a stamp that rounded up too far would land on the next day.
    // The way to text and back may cost at most one millisecond.
    const QDateTime a(QDate(2024, 3, 1), QTime(23, 59, 59));
    QDateTime back;
    ASSERT_TRUE(ParseChangeTimeStamp(ChangeTimeStamp(a), &back));
    EXPECT_EQ(back.date(), a.date());
    EXPECT_LE(qAbs(back.msecsTo(a)), 1);
    // A word on a line of its own, as a multi-line operand such as KIND and LOVE leaves in the
    // log, must not pass for a time stamp. The output pointer may be null.
    EXPECT_FALSE(ParseChangeTimeStamp(QStringLiteral("KIND"), nullptr));
    const qint64 id = UndoId();
    // The upper bound is one below the largest signed 32-bit value, so an id fits into an int and
    // is not negative.
    EXPECT_TRUE(id >= 0 && id <= 2147483646);
}

} // namespace
