// The data module: detaching controls, the fast close keeping the filter, variable creation answers,
// the image test, the date format, and the Stata mode over a file of every kind.
#include "ProjectTestEnv.h"

#include "ProgramProject.h"
#include "data/project/DataControls.h"
#include "data/project/ProjectTable.h"
#include "data/project/StataRecordSource.h"
#include "data/project/TableStructure.h"
#include "data/stata/StataFile.h"
#include "data/table/VfpTableFiles.h"
#include "data/variables/VariableInfo.h"

using namespace vx;

namespace
{

// Keeps each notification in order, so a test can compare the whole sequence and catch one that is
// extra or missing, which a bare count would not show.
class CountingListener : public DataControlsListener
{
public:
    void controlsAttached(bool attached) override { events << attached; }
    QList<bool> events;
};

} // namespace

// Works through both ways of detaching, DisableDataControls and disableControlsDirect, against the
// one call that attaches again. Neither way nests, so the number of detaches never has to match
// the number of enables.
TEST(DataModule, DetachAndReattachControls)
{
    DataControls controls;
    CountingListener l;
    controls.setControlsListener(&l);
    controls.DisableDataControls();
    controls.DisableDataControls();
    EXPECT_TRUE(controls.controlsDisabled());
    controls.EnableDataControls();
    EXPECT_FALSE(controls.controlsDisabled()) << "two disables, one enable: attached";
    // Three direct detaches in a row must reach the listener as one change; the single enable
    // after them is then the fourth event.
    for (int i = 0; i < 3; ++i)
        controls.disableControlsDirect();
    controls.EnableDataControls();
    EXPECT_FALSE(controls.controlsDisabled()) << "one enable undoes any number of direct detaches";
    // The list follows the changes of state, not the calls: five detaching calls and two enables
    // give four entries. The second DisableDataControls and the last two direct detaches add
    // nothing, as the controls were detached already.
    EXPECT_EQ(l.events, QList<bool>({ false, true, false, true }));
}

TEST(DataModule, TableDateFormatFromTheSystemFormat)
{
    // Each row gives the system's format and separator, then the table format expected and the
    // separator that must come back through the pointer. Short parts such as "d" or "yy" widen to
    // full length, so "M/d/yy" becomes "MM/DD/YYYY".
    const struct {
        const char* format;
        char separator;
        const char* expected;
        char chosen;
    } cases[] = {
        { "dd.MM.yyyy", '.', "DD.MM.YYYY", '.' },
        { "M/d/yy", '/', "MM/DD/YYYY", '/' },
        { "yyyy-MM-dd", '-', "YYYY-MM-DD", '-' },
        { "d/M/yyyy", '/', "DD/MM/YYYY", '/' },
        // A full stop is not accepted for month-day-year: the format's other separator, else "/".
        { "MM.dd.yyyy", '.', "MM/DD/YYYY", '/' },
        { "yyyy. MM. dd.", '.', "YYYY/MM/DD", '/' },
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so a separator left from the row before cannot pass for this
        // row's answer.
        QChar chosen;
        EXPECT_EQ(DeriveTableDateFormat(QLatin1String(c.format), QLatin1Char(c.separator), &chosen),
            QLatin1String(c.expected))
            << c.format;
        EXPECT_EQ(chosen, QLatin1Char(c.chosen)) << c.format;
    }
}

using DataModuleOnTable = ProjectTestEnv;

// One table is carried through all the steps, so their order matters: AGE starts as an integer,
// becomes CHAR,3 on the way, and the later edits write text into it.
TEST_F(DataModuleOnTable, CreateVariableFilterAndImages)
{
    const QString table = dir.filePath(QStringLiteral("t.dbf"));
    VfpTableFiles::create(
        table, QStringLiteral("R3C_N0,C,12;AGE,INTEGER,4,NULL;PIC,BINARY,10,NULL;DOC,BINARY,10,NULL"));
    {
        // The inner scope ends this table object before the project opens the same file.
        VfpTable t;
        t.open(table);
        for (int i = 0; i < 3; ++i) {
            t.append();
            t.setValue(1, 20 + i);
            // The first bytes of the two binary columns are what the image test further down tells
            // apart: PIC starts with "IMG=", DOC with RTF text.
            t.setValue(2, QByteArray("IMG=picture"));
            t.setValue(3, QByteArray("{\\rtf1 text}"));
            t.post();
        }
    }
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), table));
    DataModule& dm = session.data();
    // An unknown name is answered with type 0 and index -1. Index 0 could not serve as "not
    // found", since it is the first column, R3C_N0.
    EXPECT_EQ(dm.fields().GetFieldTypeByName(QStringLiteral("NOPE")), 0);
    EXPECT_EQ(dm.fields().GetFieldIndex(QStringLiteral("NOPE")), -1);
    EXPECT_EQ(dm.fields().GetFieldType(1), 3);
    // Get/SetFieldAlignment stay though only tests call them: the data module's alignment entry points.
    EXPECT_EQ(dm.fields().GetFieldAlignment(QStringLiteral("AGE")), kAlignRight);

    // The name and the definition are those the column has already, which is answered with 2 and
    // leaves the table as it is.
    EXPECT_EQ(dm.CreateVariable(
                  session.project(), QStringLiteral("AGE"), QStringLiteral("AGE"), QStringLiteral("INTEGER,4,NULL")),
        2);
    // A name that starts with a digit is refused with 1 and a message, before there is any
    // question of overwriting.
    EXPECT_EQ(
        dm.CreateVariable(session.project(), QString(), QStringLiteral("9x"), QStringLiteral("INTEGER,4,NULL")), 1);
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Invalid variable name"));
    // Answers are queued before the call that asks, because the question is put and answered
    // inside CreateVariable. No gives -1 and keeps the integer column, Yes gives 0 and replaces
    // it.
    dialogs.answer(mrNo);
    EXPECT_EQ(dm.CreateVariable(session.project(), QString(), QStringLiteral("AGE"), QStringLiteral("CHAR,3")), -1);
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Do you want to overwrite AGE?"));
    EXPECT_EQ(dm.fields().GetFieldType(1), 3) << "nothing changed";
    dialogs.answer(mrYes);
    EXPECT_EQ(dm.CreateVariable(session.project(), QString(), QStringLiteral("AGE"), QStringLiteral("CHAR,3")), 0);
    EXPECT_EQ(dm.fields().GetFieldTypeByName(QStringLiteral("AGE")), 1) << "replaced by the new definition";
    // Still four columns: the new AGE took the place of the old one instead of being added beside
    // it.
    EXPECT_EQ(dm.fields().DataFieldCount(), 4);

    // The fast close keeps the filter for the next open; a bad filter switches itself off.
    dm.filter().SetFilterText(QStringLiteral("RECNO() > 1"));
    // SetFiltered takes a variable because it writes the outcome back: it stays true here, and
    // turns false when the filter cannot be switched on.
    bool on = true;
    dm.filter().SetFiltered(on);
    EXPECT_TRUE(on);
    // Of the three records, RECNO() > 1 leaves the second and the third.
    EXPECT_EQ(dm.filter().FilteredRecordCount(), 2);
    dm.CloseTable();
    dm.OpenDataFile(session.project().DataFileName);
    EXPECT_TRUE(dm.filter().IsFiltered());
    EXPECT_EQ(dm.filter().FilteredRecordCount(), 2);
    // The filter is on at this point, so the new text is tried at once and the message shows the
    // expression that failed.
    dm.filter().SetFilterText(QStringLiteral("AGE +* 1"));
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("AGE +* 1"));
    // The filter is switched off and its text emptied, so that the steps below move over all three
    // records.
    on = false;
    dm.filter().SetFiltered(on);
    dm.filter().SetFilterText(QString());

    // Binary columns: decided by the "IMG=" mark once, then by the remembered kind.
    dm.DataFirst();
    EXPECT_TRUE(IsImageVariable(dm.variables(), projectTable(dm), QStringLiteral("PIC")));
    // The remembered kind is kept in the variable's decimals: 10 after PIC was found to be an
    // image, 1 after DOC was found not to be.
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("PIC"))->decimals, 10);
    EXPECT_FALSE(IsImageVariable(dm.variables(), projectTable(dm), QStringLiteral("DOC")));
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("DOC"))->decimals, 1);
    EXPECT_FALSE(IsImageVariable(dm.variables(), projectTable(dm), QStringLiteral("AGE")));
    // The definition follows the remembered kind: PIC was created as BINARY,10,NULL and now reads
    // IMAGE,10, while DOC keeps its own.
    EXPECT_EQ(GetFieldDefinition(session.data(), QStringLiteral("PIC")), QStringLiteral("IMAGE,10"));
    EXPECT_EQ(GetFieldDefinition(session.data(), QStringLiteral("DOC")), QStringLiteral("BINARY,10,NULL"));

    // Moving on or closing posts a pending edit, and the change marks see it.
    session.project().ProjectModified = false;
    dm.DataFirst();
    dm.DataEdit();
    dm.SetStringByName(QStringLiteral("AGE"), QStringLiteral("7"));
    dm.DataNext();
    EXPECT_TRUE(session.project().ProjectModified);
    dm.DataGoTo(1);
    EXPECT_EQ(dm.GetStringByName(QStringLiteral("AGE")).trimmed(), QStringLiteral("7"));
    session.project().ProjectModified = false;
    dm.DataEdit();
    dm.SetStringByName(QStringLiteral("AGE"), QStringLiteral("8"));
    // No DataPost comes before the close; the 8 read after the reopening shows that the pending
    // edit reached the file.
    dm.CloseTable();
    EXPECT_TRUE(session.project().ProjectModified);
    dm.OpenDataFile(session.project().DataFileName);
    dm.DataGoTo(1);
    EXPECT_EQ(dm.GetStringByName(QStringLiteral("AGE")).trimmed(), QStringLiteral("8"));
}

// The Stata file's own answers through the facade: its kinds as type codes (a date-time is a date by
// name), a fixed alignment, the change flag, writes that only the table has (clearing, cancelling) doing
// nothing, a bad filter switching itself off, and value labels reaching the variable list.
using DataModuleStata = ProjectTestEnv;

TEST_F(DataModuleStata, FacadeAnswersWithTheStataRecordSource)
{
    const QString path = dir.filePath(QStringLiteral("kinds.dta"));
    // The position in this list is the kind number given to AddVariable and also the column index,
    // so names, kinds and the expected codes below must stay in the same order.
    const char* names[] = { "S", "L", "BY", "LO", "IN", "FL", "DA", "DT", "DO" };
    {
        StataFile s(dir.path());
        ASSERT_TRUE(s.CreateFile(path, kStata14));
        for (int kind = 0; kind < 9; ++kind)
            s.Declarations().AddVariable(QString::fromLatin1(names[kind]), QString(), kind);
        s.Declarations().SetValueLabel(QStringLiteral("yesno"), 1, QStringLiteral("Yes"));
        s.Declarations().AttachValueLabels(QStringLiteral("LO"), QStringLiteral("yesno"));
        // The file is written from front to back: declarations and labels, then the header, the
        // records, and the trailer last.
        s.WriteHeader(0);
        for (int i = 1; i <= 2; ++i) {
            s.Append();
            s.SetString(0, QStringLiteral("text %1").arg(i));
            s.SetInteger(3, i);
            ASSERT_TRUE(s.Post(true));
        }
        ASSERT_TRUE(s.WriteTrailer(true)) << s.ErrorString().toStdString();
    }
    const QString work = dir.path() + QLatin1Char('/');
    // The factory stays in the session after this function's locals are gone, so it holds the
    // folder path by value and reaches the project through the fixture.
    session.data().setStataDataFactory([this, work](WorkReporter& reporter) {
        return std::make_unique<StataRecordSource>(work, session.project(), reporter);
    });
    DataModule& dm = session.data();
    dm.setDataMode(DataMode::Stata);
    // Set beforehand, so that the false expected after the open proves that opening cleared it.
    session.project().StataDataChanged = true;
    dm.OpenDataFile(path);
    ASSERT_NE(dynamic_cast<StataRecordSource*>(dm.stataData()), nullptr);
    EXPECT_FALSE(session.project().StataDataChanged) << "opening clears the change flag";
    const int byIndex[] = { 1, 16, 3, 3, 3, 6, 9, 11, 6 };
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(dm.fields().GetFieldType(i), byIndex[i]) << i;
        // Column 7, DT, is the one where the two lookups differ: 11 by index, 9 by name.
        EXPECT_EQ(dm.fields().GetFieldTypeByName(QString::fromLatin1(names[i])), i == 7 ? 9 : byIndex[i]) << i;
    }
    EXPECT_EQ(dm.fields().GetFieldTypeByName(QStringLiteral("NOPE")), 0);
    EXPECT_EQ(dm.fields().GetFieldAlignment(QStringLiteral("S")), kAlignCenter);
    // The call is accepted but changes nothing, so the column stays centred.
    dm.fields().SetFieldAlignment(QStringLiteral("S"), kAlignLeft);
    EXPECT_EQ(dm.fields().GetFieldAlignment(QStringLiteral("S")), kAlignCenter);

    dm.DataFirst();
    dm.DataMoveBy(0);
    dm.DataMoveBy(-3);
    EXPECT_EQ(dm.DataRecNo(), 1) << "no move for 0 or less";
    dm.DataMoveBy(1);
    EXPECT_EQ(dm.DataRecNo(), 2);
    EXPECT_EQ(dm.GetString(0), QStringLiteral("text 2"));
    EXPECT_EQ(dm.GetInteger(3), 2);
    EXPECT_EQ(dm.DataRecordCount(), 2);
    // The clears and the cancel must leave the record and the change flag untouched. SetString
    // then raises the flag at once, before any post.
    dm.DataEdit();
    dm.ClearValue(0);
    dm.ClearValueByName(QStringLiteral("LO"));
    dm.DataCancel();
    EXPECT_EQ(dm.GetString(0), QStringLiteral("text 2")) << "clear and cancel do nothing";
    EXPECT_EQ(dm.GetInteger(3), 2);
    EXPECT_FALSE(session.project().StataDataChanged);
    dm.SetString(0, QStringLiteral("new"));
    EXPECT_TRUE(session.project().StataDataChanged);
    dm.DataPost();
    // Leaving the record and coming back makes the last check read the second record again after
    // the post.
    dm.DataFirst();
    dm.DataNext();
    EXPECT_EQ(dm.GetString(0), QStringLiteral("new")) << "the post writes over the current record";

    dm.filter().SetFilterText(QStringLiteral("LO >"));
    bool on = true;
    dm.filter().SetFiltered(on);
    EXPECT_FALSE(on);
    EXPECT_FALSE(dm.filter().IsFiltered());
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_TRUE(dialogs.shownTexts().last().contains(QLatin1String("Invalid Expression"))) << dialogs.shownTexts().last().toStdString();

    QStringList fieldNames;
    dm.fields().GetFieldNames(fieldNames);
    LoadVariableInfo(session.data(), path, fieldNames);
    // The label set was attached to LO alone, at index 3. S at index 0 has none, and DT at index 7
    // enters the list with its by-name code, 9.
    EXPECT_EQ(session.data().variables().VariableList.at(3).valueLabels, QStringList(QStringLiteral("1 = 'Yes'")));
    EXPECT_EQ(session.data().variables().VariableList.at(0).valueLabels, QStringList());
    EXPECT_EQ(session.data().variables().VariableList.at(7).fieldType, 9);
    // The session goes back to the table mode, with no variables and no change flag, before the
    // fixture ends.
    session.data().variables().VariableList.clear();
    dm.setDataMode(DataMode::Table);
    session.project().StataDataChanged = false;
}
