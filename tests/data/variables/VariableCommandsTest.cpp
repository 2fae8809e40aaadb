// New, deleted and reordered variables of a small project table: the name rules as a table, the
// columns read back by python3-dbf and python3-dbfread (types, sizes, every case empty, field order),
// and the side files (descriptions, decimals, labels, links by name, no labels left of deleted variables).
#include "ProgramProject.h"
#include "TestSupport.h"
#include "VariableCommandsEnv.h"

#include "data/labels/ValueLabels.h"
#include "data/project/TableStructure.h"
#include "data/ui/variables/DeleteVariablesDialog.h"
#include "data/ui/variables/VariableDefinitionDialog.h"
#include "data/variables/VariableListCommands.h"

#include "common/environment/ProjectState.h"
#include "common/ui/StringGrid.h"
#include "data/project/DataModule.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace vx;

// Each row pairs a name with the exact refusal text, and an empty text means the name is accepted.
// YEAR is refused while YEAR1 passes, so a reserved word counts only as a whole name, not as a
// prefix.
TEST(VariableDefinition, NamesAreRefusedInTheOrderOfTheRules)
{
    // NEW1 exists only among the pending variables and AGE only in the table, so the last two rows
    // show that both sources are searched for duplicates.
    const QList<PendingVariable> pending { { QStringLiteral("NEW1"), NewVariableKind::Integer, {}, {} } };
    const QStringList table { QStringLiteral("R3C_N0"), QStringLiteral("AGE") };
    const struct {
        const char* name;
        const char* refusal;
    } cases[] = {
        { "YEAR", "YEAR is a reserved word. Please use another name!" },
        { "SUM", "SUM is a reserved word. Please use another name!" },
        { "WHERE", "WHERE is a reserved word. Please use another name!" },
        { "YEAR1", "" },
        { "A_B9", "" },
        { "_A", "Variable name contains illegal characters" },
        { "A-B", "Variable name contains illegal characters" },
        { "AGE", "Variable name already exists" },
        { "NEW1", "Variable name already exists" },
    };
    // The name is streamed into the failure text because the loop runs one assertion for all the
    // rows.
    for (const auto& c : cases)
        EXPECT_EQ(RefuseNewVariableName(QLatin1String(c.name), pending, table), QLatin1String(c.refusal)) << c.name;
    // The rows above use capitals only; this shows that the reserved words are also found in lower
    // case.
    EXPECT_TRUE(IsReservedVariableName(QStringLiteral("year")));
    // Typing: "_" may start a name (and is refused on Add), a digit may not.
    EXPECT_TRUE(AcceptNameCharacter(u'_', 0));
    // The second argument is the position of the character in the name, counted from 0: the same
    // '1' is refused at 0 and accepted at 3.
    EXPECT_FALSE(AcceptNameCharacter(u'1', 0));
    EXPECT_TRUE(AcceptNameCharacter(u'1', 3));
    EXPECT_FALSE(AcceptNameCharacter(u'-', 3));
    // The value editor keeps the first of lines equal without regard to case, trimmed, no empty line.
    EXPECT_EQ(CleanValueLines(QStringLiteral("  Yes \n\nyes\nNo\n  \nYES")), QStringList({ "Yes", "No" }));
    // For a float the extra text is the number of decimals, shown in brackets after the type name.
    EXPECT_EQ(NewVariableTypeText(NewVariableKind::Float, QStringLiteral("2")), QStringLiteral("Float (2)"));
}

// The form collects ten variables, one create writes them all, and the result is then checked in
// three ways: the side files loaded again, the column definitions seen by python3-dbf, and the
// cell values seen by dbfread.
TEST_F(VariableCommands, DefinedVariablesAreEmptyColumnsOfTheirTypeWithTheirLabelsAndLinks)
{
    // Both modules are needed, dbf for the column definitions and dbfread for the cells, so a
    // machine without one of them skips the test instead of failing it.
    if (!vxtest::pythonHasModule(QStringLiteral("dbf")) || !vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbf or python3-dbfread is not installed";
    VariableDefinitionDialog d(vxtest::programProject(session));
    // Fills the form and presses Add. The setup callback runs after the type is chosen and before
    // Add, so labels, link, decimals or length belong to the variable being added. The result
    // tells whether Add accepted it.
    auto add = [&](const QString& name, int type, const QString& description, auto&& setup) {
        d.varName->setText(name);
        d.DataType->setCurrentIndex(type);
        d.varDesc->setText(description);
        setup();
        return d.AddVarBtnClick();
    };
    auto none = [] {};
    // Create stays disabled while nothing is pending; it is checked again as enabled once the
    // variables are added.
    EXPECT_FALSE(d.CreateBtn->isEnabled());
    // NOM is typed but never added: the next add overwrites the name field, so it is not among the
    // ten pending variables counted below.
    d.varName->setText(QStringLiteral("NOM"));
    d.DataType->setCurrentIndex(0);
    EXPECT_FALSE(d.AddBtn->isEnabled()) << "a nominal variable needs labels or a link first";
    // The three lines are cleaned to Yes and No, which get codes 1 and 2 in that order. The name
    // ends in an underscore on purpose, as creation changes it to AB.
    ASSERT_TRUE(add(QStringLiteral("AB_"), 0, QStringLiteral("answer"),
        [&] { d.setValues(CleanValueLines(QStringLiteral("Yes\n yes \nNo\n")), QString()); }));
    // This link points to a variable that is itself still pending. It has to survive the change
    // from AB_ to AB at creation, which is checked after the reload.
    ASSERT_TRUE(add(QStringLiteral("LINKED"), 0, QString(), [&] { d.setValues({}, QStringLiteral("AB_")); }));
    // Here the link goes to a variable already in the table, the other kind of target a new
    // variable can have.
    ASSERT_TRUE(add(QStringLiteral("TOREGION"), 0, QString(), [&] { d.setValues({}, QStringLiteral("REGIONCODE")); }));
    ASSERT_TRUE(add(QStringLiteral("COUNT1"), 1, QString(), none));
    // Type 1 covers both integer and float: COUNT1 left the setup empty and becomes an integer
    // column, while this one picks float and then three decimals.
    ASSERT_TRUE(add(QStringLiteral("A__B"), 1, QStringLiteral("weight"), [&] {
        d.FloatBtn->setChecked(true);
        d.VarNbDec->setValue(3);
    }));
    ASSERT_TRUE(add(QStringLiteral("WHEN"), 2, QString(), none));
    ASSERT_TRUE(add(QStringLiteral("STAMP"), 3, QString(), none));
    ASSERT_TRUE(add(QStringLiteral("FLAG"), 4, QString(), none));
    ASSERT_TRUE(add(QStringLiteral("CODE"), 5, QString(), [&] { d.StringLen->setValue(25); }));
    ASSERT_TRUE(add(QStringLiteral("MEMOIR"), 6, QString(), none));
    // Earlier messages are dropped so that the last one shown below can only come from the refused
    // add.
    dialogs.clear();
    // FLAG is pending but not yet in the table, so the duplicate is found in the form's own list.
    // The refused add must leave that list at ten.
    EXPECT_FALSE(add(QStringLiteral("FLAG"), 4, QString(), none));
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Variable name already exists"));
    EXPECT_EQ(d.pending().size(), 10);
    // The cell arguments are column, then row, with the variables from row 1 on: A__B was added
    // fifth and CODE ninth.
    EXPECT_EQ(d.VarGrid->cell(1, 5), QStringLiteral("Float (3)"));
    EXPECT_EQ(d.VarGrid->cell(1, 9), QStringLiteral("String (25)"));
    ASSERT_TRUE(d.CreateBtn->isEnabled());
    d.CreateBtnClick();
    EXPECT_EQ(d.result(), 1);
    EXPECT_TRUE(d.pending().isEmpty()) << "the form is cleared";

    // The side files, read back from disk.
    session.data().CloseTable();
    session.data().OpenDataFile(tablePath);
    // The variable list is filled again from the side files, so the checks below see what was
    // saved and not what the dialog left in memory.
    LoadMainTableVariableInfo(session.data(), session.project());
    ASSERT_NE(FindVariableInfo(session.data().variables(), QStringLiteral("AB")), nullptr) << "AB_ is created as AB";
    EXPECT_EQ(
        FindVariableInfo(session.data().variables(), QStringLiteral("AB"))->shortDescription, QStringLiteral("answer"));
    EXPECT_EQ(labelsOf(QStringLiteral("AB")), QStringList({ "1 = 'Yes'", "2 = 'No'" }));
    // linkTo is a position in the variable list, not a name. The expected position is looked up
    // after the load, so the test does not depend on where the new columns stand.
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("LINKED"))->linkTo,
        FindVariableIndex(session.data().variables(), QStringLiteral("AB")));
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("TOREGION"))->linkTo,
        FindVariableIndex(session.data().variables(), QStringLiteral("REGIONCODE")));
    ASSERT_NE(FindVariableInfo(session.data().variables(), QStringLiteral("A_B")), nullptr) << "A__B is created as A_B";
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("A_B"))->decimals, 3);
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("A_B"))->shortDescription,
        QStringLiteral("weight"));
    // LINKED has no labels of its own: code 2 is looked up through its link to AB, whose second
    // label is No.
    EXPECT_EQ(GetValueLabelForNumber(session.data().variables(),
                  FindVariableIndex(session.data().variables(), QStringLiteral("LINKED")), 2),
        QStringLiteral("No"));

    // The columns as python3-dbf sees them, and every case empty as dbfread reads it.
    const QJsonObject fields = python(QStringLiteral(R"PY(
import dbf, json, sys
t = dbf.Table(sys.argv[1])
t.open(dbf.READ_ONLY)
out = {}
for name in t.field_names:
    info = t.field_info(name)
    out[name.upper()] = [chr(info[0]) if isinstance(info[0], int) else str(info[0]), info[1], info[2]]
t.close()
print(json.dumps(out))
)PY"))
                                   .toObject();
    // One row per column: name, one-letter type, length and decimals. The script turns the names
    // into capitals, so the lookups here use capitals too. A_B carries its three decimals in the
    // column itself as well as in the structure file.
    const struct {
        const char* name;
        const char* type;
        int length;
        int decimals;
    } columns[] = { { "AB", "I", 4, 0 }, { "LINKED", "I", 4, 0 }, { "COUNT1", "I", 4, 0 }, { "A_B", "B", 8, 3 },
        { "WHEN", "D", 8, 0 }, { "STAMP", "T", 8, 0 }, { "FLAG", "L", 1, 0 }, { "CODE", "C", 25, 0 },
        { "MEMOIR", "G", 4, 0 } };
    // A column that does not exist gives an empty array, so the size is asserted before the three
    // entries are indexed.
    for (const auto& c : columns) {
        const QJsonArray f = fields.value(QLatin1String(c.name)).toArray();
        ASSERT_EQ(f.size(), 3) << c.name;
        EXPECT_EQ(f[0].toString(), QLatin1String(c.type)) << c.name;
        EXPECT_EQ(f[1].toInt(), c.length) << c.name;
        EXPECT_EQ(f[2].toInt(), c.decimals) << c.name;
    }
    // Every case empty: null (None) for the columns with null flags, nothing for the document.
    session.data().CloseTable();
    // The rows are read by an outside program while the table is closed; it is opened again
    // afterwards and the variable list loaded anew, as later calls need both.
    const QJsonArray rows = dbfreadRows(tablePath);
    session.data().OpenDataFile(tablePath);
    LoadMainTableVariableInfo(session.data(), session.project());
    // Without this check a reader that returned no rows would pass the loop below, since nothing
    // would be counted as held.
    ASSERT_EQ(rows.size(), kRows);
    for (const char* name :
        { "AB", "LINKED", "TOREGION", "COUNT1", "A_B", "WHEN", "STAMP", "FLAG", "CODE", "MEMOIR" }) {
        // Counts the cases that hold a value. A null and a key absent from the row both count as
        // empty, and counting gives one failure per column instead of one per case.
        int held = 0;
        for (const auto& row : rows)
            held += row.toObject().value(QLatin1String(name)).isNull()
                    || row.toObject().value(QLatin1String(name)).isUndefined()
                ? 0
                : 1;
        EXPECT_EQ(held, 0) << name << " holds values";
    }
}

// Links are set up first, then come the dialog's lists, the refused deletions, one confirmed
// deletion with its effects on links and labels, and finally a new variable that reuses a deleted
// name.
TEST_F(VariableCommands, DeletingKeepsLinksByNameAndTheirLabelsLeaveWithTheVariables)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is not installed";
    // AGE2 and SCORE use SEX's labels, AGE uses REGIONCODE's.
    FindVariableInfo(session.data().variables(), QStringLiteral("AGE2"))->linkTo
        = FindVariableIndex(session.data().variables(), QStringLiteral("SEX"));
    FindVariableInfo(session.data().variables(), QStringLiteral("SCORE"))->linkTo
        = FindVariableIndex(session.data().variables(), QStringLiteral("SEX"));
    FindVariableInfo(session.data().variables(), QStringLiteral("AGE"))->linkTo
        = FindVariableIndex(session.data().variables(), QStringLiteral("REGIONCODE"));
    // The links above were set in memory only; saving them puts them into the structure file,
    // where a later load finds them.
    SaveVariableStructure(session.data().variables(), session.project());
    // Only NAME is deleted below, so the list of text variables has to shrink to NOTE and not be
    // emptied.
    session.project().TextVariables = { QStringLiteral("NAME"), QStringLiteral("NOTE") };

    // The dialog's lists: A, B, C moved together arrive as C, B, A.
    DeleteVariablesDialog d(vxtest::programProject(session));
    d.fill();
    // The case identifier is not offered for deletion.
    EXPECT_FALSE(d.SrcList->findItems(QStringLiteral("R3C_N0"), Qt::MatchExactly).size());
    for (int i = 0; i < 3; ++i)
        d.SrcList->item(i)->setSelected(true);
    // The texts are copied before the move, because the source list no longer has the same items
    // at these positions afterwards.
    const QStringList firstThree { d.SrcList->item(0)->text(), d.SrcList->item(1)->text(), d.SrcList->item(2)->text() };
    d.MoveSelected(d.SrcList, d.DstList);
    EXPECT_EQ(d.DstList->item(0)->text(), firstThree[2]);
    EXPECT_EQ(d.DstList->item(2)->text(), firstThree[0]);

    // Refusals: every variable, or one the active filter uses; then a declined question.
    dialogs.clear();
    // The orderable variables leave out the case identifier, so deleting them would leave a table
    // with nothing but R3C_N0, and that counts as deleting all.
    EXPECT_FALSE(DeleteVariables(session.data(), session.project(), OrderableVariables(session.data())));
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Cannot delete all variables!"));
    // Asserted, because without an active filter on AGE the next call would not be refused for the
    // reason under test.
    ASSERT_TRUE(ApplyCaseFilter(session.data(), session.project(), QStringLiteral("AGE > 30")));
    EXPECT_FALSE(DeleteVariables(session.data(), session.project(), { QStringLiteral("AGE") }));
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Cannot delete a variable used for filtering"));
    // The filter has to go before the next steps, which test the question and not the filter rule.
    RemoveCaseFilter(session.data(), session.project());
    // The answer is set before the call that asks. With No the variable must still be in the list.
    dialogs.answer(mrNo);
    EXPECT_FALSE(DeleteVariables(session.data(), session.project(), { QStringLiteral("SEX") }));
    EXPECT_NE(FindVariableIndex(session.data().variables(), QStringLiteral("SEX")), -1);

    dialogs.answer(mrYes);
    // SEX is the label source of AGE2 and SCORE, and NAME is a text variable, so one deletion
    // touches links, labels and project lists together.
    ASSERT_TRUE(DeleteVariables(session.data(), session.project(), { QStringLiteral("SEX"), QStringLiteral("NAME") }));
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Are you sure you want to delete 2 variables?"));
    EXPECT_EQ(session.project().TextVariables, QStringList({ "NOTE" }));
    // A link whose target is gone becomes -1, the value for no link. Left alone, the old position
    // could point to whichever variable moved into it.
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("AGE2"))->linkTo, -1);
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("SCORE"))->linkTo, -1);
    // Deleting columns can shift the positions behind them, so the kept link is compared with the
    // present position of REGIONCODE.
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("AGE"))->linkTo,
        FindVariableIndex(session.data().variables(), QStringLiteral("REGIONCODE")));
    const QStringList fields = fieldsByDbfread();
    EXPECT_FALSE(fields.contains(QStringLiteral("SEX")));
    EXPECT_FALSE(fields.contains(QStringLiteral("NAME")));
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("AGE"))->linkTo,
        FindVariableIndex(session.data().variables(), QStringLiteral("REGIONCODE")))
        << "the links read back from the structure file";

    // A new variable named like a deleted one starts without its labels.
    const QByteArray vlb = vxtest::readFile(QString(tablePath).replace(QStringLiteral(".dbf"), QStringLiteral(".VLB")));
    // Female was a label of the deleted SEX and Abroad belongs to the kept REGIONCODE. The second
    // check shows that the block was taken out and the file not simply emptied.
    EXPECT_FALSE(vlb.contains("Female")) << vlb.constData();
    EXPECT_TRUE(vlb.contains("Abroad"));
    VariableDefinitionDialog def(vxtest::programProject(session));
    def.varName->setText(QStringLiteral("SEX"));
    def.DataType->setCurrentIndex(1);
    ASSERT_TRUE(def.AddVarBtnClick());
    def.CreateBtnClick();
    // Labels are attached by variable name at load, so a block left under SEX in the label file
    // would reappear on this new integer variable.
    EXPECT_TRUE(labelsOf(QStringLiteral("SEX")).isEmpty());
}

// The order is reversed, which moves columns far from their old places, and then position, links,
// labels and the columns in the file are checked.
TEST_F(VariableCommands, OrderingKeepsTheCaseIdentifierFirstAndTheLinks)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is not installed";
    FindVariableInfo(session.data().variables(), QStringLiteral("AGE"))->linkTo
        = FindVariableIndex(session.data().variables(), QStringLiteral("REGIONCODE"));
    SaveVariableStructure(session.data().variables(), session.project());
    QStringList order = OrderableVariables(session.data());
    std::reverse(order.begin(), order.end());
    // The current case is set away from the start, so that a reorder that lost the position would
    // be noticed.
    session.data().DataGoTo(7);
    OrderVariables(session.data(), session.project(), order);
    EXPECT_EQ(session.data().DataRecNo(), 7) << "back on the current case";
    // The stored position has to follow REGIONCODE to its new place; an unchanged number could
    // point to another variable.
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("AGE"))->linkTo,
        FindVariableIndex(session.data().variables(), QStringLiteral("REGIONCODE")));
    // value(1) gives the second label line, or an empty text if there is none, so missing labels
    // fail the check without reading past the list.
    EXPECT_EQ(labelsOf(QStringLiteral("SEX")).value(1), QStringLiteral("2 = 'Female'"));
    // The list passed in does not name R3C_N0, yet the file must have it first, followed by
    // exactly the order asked for.
    EXPECT_EQ(fieldsByDbfread(), QStringList { QStringLiteral("R3C_N0") } + order);
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("AGE"))->linkTo,
        FindVariableIndex(session.data().variables(), QStringLiteral("REGIONCODE")));
}
