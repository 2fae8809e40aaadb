// The Variable Editor on the small project table: labels hidden and added again, the three label
// reorderings (values read back by dbfread, labels from the ".VLB"), missing values compacted, rename
// (column, [OPERATIONS], template) and refusals, and the resize that asks before texts are cut.
#include "ProgramProject.h"
#include "VariableCommandsEnv.h"

#include "common/environment/ProjectState.h"
#include "common/settings/IniFile.h"
#include "common/userio/UserDialogs.h"
#include "data/casedesc/CaseDescription.h"
#include "data/filter/CaseFilter.h"
#include "data/project/ProjectTable.h"
#include "data/variables/VariableEditing.h"
#include "data/ui/variables/VariableEditorDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace
{

// Adds helpers that work on the files and not on the program's memory: cells are written straight
// into the table, then read back by dbfread, and labels are read after a fresh load of the side
// files.
class VariableEditor : public VariableCommands
{
protected:
    // The column's values by dbfread (None as -1).
    QList<int> column(const QString& name)
    {
        // The table is closed while dbfread reads it, then opened again and the variable list
        // loaded anew. Changes not yet saved to the side files are lost here, and positions or
        // pointers taken earlier should be looked up again.
        session.data().CloseTable();
        QList<int> values;
        // An empty cell becomes -1 so that it can be compared as a number; a column that really
        // holds -1 could not be told apart from it.
        for (const auto& row : dbfreadRows(tablePath))
            values << (row.toObject().value(name).isNull() ? -1 : row.toObject().value(name).toInt());
        session.data().OpenDataFile(tablePath);
        LoadMainTableVariableInfo(session.data(), session.project());
        return values;
    }
    // The variable's label lines as the ".VLB" gives them back.
    QStringList savedLabels(const QString& name)
    {
        // The load replaces what is in memory, so the lines returned are the saved ones.
        LoadMainTableVariableInfo(session.data(), session.project());
        return labelsOf(name);
    }
    // Writes one value into each row. The callback gets the row's place counted from 0 in table
    // order, not the case identifier, and may return an empty value to leave the cell empty.
    void setValues(const QString& name, const std::function<QVariant(int)>& value)
    {
        VfpTable& t = projectTable(session.data());
        const int f = t.fieldIndex(name);
        int i = 0;
        for (t.first(); !t.eof(); t.next(), ++i) {
            // Each row is its own edit and post; the value has to be posted before the loop moves
            // on.
            t.edit();
            t.setValue(f, value(i));
            t.post();
        }
    }
};

} // namespace

// A removed label keeps its code and gets a '*' before its text, so a code present in the cases is
// not given to another label. A label added again gets a new code.
TEST_F(VariableEditor, ARemovedLabelIsHiddenAndComesBackWithANewCode)
{
    const int sex = FindVariableIndex(session.data().variables(), QStringLiteral("SEX"));
    VariableEdits e;
    e.labelsChanged = true;
    e.linkTo = QStringLiteral("<none>");
    // Female is left out and Other is new. Female stays as code 2 with a '*', and Other gets 3,
    // although 9 is already in use.
    e.labels = QStringList { QStringLiteral("Male"), QStringLiteral("Other") };
    SaveVariableEdits(session.data().variables(), session.project(), sex, e);
    EXPECT_EQ(savedLabels(QStringLiteral("SEX")),
        QStringList({ "1 = 'Male'", "2 = '*Female'", "3 = 'Other'", "9 = '*Hidden'" }));
    // Hidden labels are left out here and the texts come without their codes.
    EXPECT_EQ(VisibleLabels(session.data().variables(), sex), QStringList({ "Male", "Other" }));
    // Female comes back with code 4 and not with its old code 2.
    e.labels << QStringLiteral("Female");
    SaveVariableEdits(session.data().variables(), session.project(), sex, e);
    EXPECT_EQ(savedLabels(QStringLiteral("SEX")).last(), QStringLiteral("4 = 'Female'"));

    // Through the editor: a label edited in the list, another removed; Close saves.
    VariableEditorDialog d(vxtest::programProject(session));
    d.LoadLabels(QStringLiteral("REGIONCODE"));
    // List rows count from 0, so row 1 is the label with code 2 and row 5 the one with code 6. The
    // spaces around the new text are trimmed.
    d.LabelList->item(1)->setSelected(true);
    d.editLabel(QStringLiteral(" Southern "));
    // Without this the edited label would still be selected when Remove is pressed, and could be
    // removed together with the sixth.
    d.LabelList->clearSelection();
    d.LabelList->item(5)->setSelected(true);
    d.RemoveBtnClick();
    d.done(1);
    EXPECT_EQ(savedLabels(QStringLiteral("REGIONCODE")),
        QStringList({ "1 = 'North'", "2 = 'Southern'", "3 = 'East'", "4 = 'West'", "5 = 'Centre'", "6 = '*Abroad'" }));
}

// Each row of the table sets labels, cells and a missing value, reorders the labels, and compares
// cells, labels and missing value with what is expected. The last step checks the question asked
// when another variable shares the labels.
TEST_F(VariableEditor, ReorderingRenumbersOrKeepsTheCodesAsTheCasesAllow)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is not installed";
    // In the first row High, Mid, Low get codes 1, 2, 3, so cells change 3 to 1 and 1 to 3 while 2
    // stays, and the missing value 3 follows to 1. In the second row the missing value 8 has no
    // label and stays. In the third, Ten becomes 1 and Two stays 2, and the unlabelled missing
    // value 9 is cleared.
    const struct {
        const char* what;
        QStringList labels;
        QStringList order;
        std::function<QVariant(int)> value; // the case's value before
        QList<int> map; // pairs: old value, new value
        QStringList after;
        const char* missingBefore;
        const char* missingAfter;
    } cases[] = {
        { "renumbering", { "1 = 'Low'", "2 = 'Mid'", "3 = 'High'" }, { "High", "Mid", "Low" },
            [](int i) { return i == 7 ? QVariant(double(IntegerMissing)) : QVariant(1 + i % 3); }, { 1, 3, 2, 2, 3, 1 },
            { "1 = 'High'", "2 = 'Mid'", "3 = 'Low'" }, "3", "1" },
        { "one empty case keeps the codes", { "1 = 'Low'", "2 = 'Mid'", "3 = 'High'" }, { "High", "Mid", "Low" },
            [](int i) { return i == 5 ? QVariant() : QVariant(1 + i % 3); }, { 1, 3, 2, 2, 3, 1 },
            { "1 = 'High'", "2 = 'Mid'", "3 = 'Low'" }, "8", "8" },
        { "codes 2 and 10 follow the label order", { "2 = 'Two'", "10 = 'Ten'" }, { "Ten", "Two" },
            [](int i) { return QVariant(i % 2 ? 2 : 10); }, { 2, 2, 10, 1 }, { "1 = 'Ten'", "2 = 'Two'" }, "9", "" },
        { "codes 2 and 10 with a 7 in the cases", { "2 = 'Two'", "10 = 'Ten'" }, { "Ten", "Two" },
            [](int i) {
                // Row 3 holds a 7, which has no label. The codes are then not renumbered from 1;
                // the existing 2 and 10 are dealt out again in the new order. Cells with 2 become
                // 10, those with 10 become 2, the 7 stays, and the missing value 10 becomes 2.
                return QVariant(i == 3 ? 7 : i % 2 ? 2 : 10);
            },
            { 2, 10, 10, 2, 7, 7 }, { "2 = 'Ten'", "10 = 'Two'" }, "10", "2" },
    };
    // All rows use SEX in turn, each overwriting the labels, missing value and cells left by the
    // one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int index = FindVariableIndex(session.data().variables(), QStringLiteral("SEX"));
        session.data().variables().VariableList[index].valueLabels = c.labels;
        session.data().variables().VariableList[index].missing1 = QLatin1String(c.missingBefore);
        // Labels and structure are saved before the cells are read, because column() loads the
        // list again from the files and would drop changes held only in memory.
        SaveValueLabelsFile(session.data().variables(), session.project());
        SaveVariableStructure(session.data().variables(), session.project());
        setValues(QStringLiteral("SEX"), c.value);
        const QList<int> before = column(QStringLiteral("SEX"));
        // The position is looked up again, as column() has loaded the variable list anew since
        // index was taken.
        ASSERT_TRUE(ReorderValueLabels(session.data(), session.project(),
            FindVariableIndex(session.data().variables(), QStringLiteral("SEX")), c.order));
        const QList<int> after = column(QStringLiteral("SEX"));
        QHash<int, int> map;
        // The flat list is read two at a time, old value then new; the bound k + 1 keeps the
        // second of a pair inside the list.
        for (int k = 0; k + 1 < c.map.size(); k += 2)
            map.insert(c.map[k], c.map[k + 1]);
        // Values without a pair are expected unchanged. That covers the 7 of the last row and the
        // empty cells, read as -1.
        for (int i = 0; i < before.size(); ++i)
            EXPECT_EQ(after[i], map.value(before[i], before[i])) << "case " << i;
        EXPECT_EQ(savedLabels(QStringLiteral("SEX")), c.after);
        // savedLabels() has just loaded the files, so this is the missing value as saved and not
        // the one in memory.
        EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("SEX"))->missing1,
            QLatin1String(c.missingAfter));
    }
    // A variable linked to SEX is related: the question names it, and No changes nothing.
    FindVariableInfo(session.data().variables(), QStringLiteral("AGE2"))->linkTo
        = FindVariableIndex(session.data().variables(), QStringLiteral("SEX"));
    // AGE2 uses the labels of SEX, so its values carry the same codes and a reorder concerns it
    // too. It is the one related variable counted in the question.
    dialogs.answer(mrNo);
    EXPECT_FALSE(ReorderValueLabels(session.data(), session.project(),
        FindVariableIndex(session.data().variables(), QStringLiteral("SEX")),
        { QStringLiteral("Two"), QStringLiteral("Ten") }));
    EXPECT_EQ(dialogs.shownTexts().last(),
        QStringLiteral("Are you sure you want to reorder values of SEX  and 1 related variable(s)?"));
}

// Filled missing values move to the front and keep their order. This is checked on the function
// itself, then through a save and a load, and after that come the keys accepted while typing.
TEST_F(VariableEditor, MissingValuesMoveForwardAndKeysAreFiltered)
{
    // In the second row the empty first place is closed: 8 moves to the first, 9 to the second,
    // and the third is left empty.
    const struct {
        const char* in[3];
        const char* out[3];
    } cases[] = {
        { { "", "", "9" }, { "9", "", "" } },
        { { "", "8", "9" }, { "8", "9", "" } },
        { { "7", "", "9" }, { "7", "9", "" } },
        { { "7", "8", "" }, { "7", "8", "" } },
    };
    for (const auto& c : cases) {
        // The function changes its three arguments in place, so each row works on fresh copies.
        QString m[3] = { QLatin1String(c.in[0]), QLatin1String(c.in[1]), QLatin1String(c.in[2]) };
        FixMissing(m[0], m[1], m[2]);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(m[i], QLatin1String(c.out[i])) << c.in[0] << "," << c.in[1] << "," << c.in[2];
    }
    VariableEdits e;
    e.missingChanged = true;
    // Only the third place is filled, so after the save and the load the 9 has to be found in the
    // first.
    e.missing[2] = QStringLiteral("9");
    SaveVariableEdits(session.data().variables(), session.project(),
        FindVariableIndex(session.data().variables(), QStringLiteral("AGE")), e);
    LoadMainTableVariableInfo(session.data(), session.project());
    // The pointer is taken after the load, since the load replaces the list it points into.
    const VariableInfo* age = FindVariableInfo(session.data().variables(), QStringLiteral("AGE"));
    EXPECT_EQ(QStringList({ age->missing1, age->missing2, age->missing3 }), QStringList({ "9", "", "" }));
    // The arguments are the key, its position from 0, and the type as displayed. A minus is
    // accepted at position 0 but not at 1, a point is refused for integers and accepted for
    // floats, and a letter passes only for the string type.
    EXPECT_FALSE(AcceptMissingKey(u'-', 1, QStringLiteral("Integer")));
    EXPECT_TRUE(AcceptMissingKey(u'-', 0, QStringLiteral("Integer")));
    EXPECT_FALSE(AcceptMissingKey(u'.', 1, QStringLiteral("Integer")));
    EXPECT_TRUE(AcceptMissingKey(u'.', 1, QStringLiteral("Floating point")));
    EXPECT_FALSE(AcceptMissingKey(u'x', 1, QStringLiteral("Floating point")));
    EXPECT_TRUE(AcceptMissingKey(u'x', 1, QStringLiteral("String (30)")));
}

// Refused names come first and must leave the column in place. Then one rename is followed through
// the options file, the template, the variable lists, the links and the data file.
TEST_F(VariableEditor, RenameFollowsIntoTheOptionsTheTemplateAndTheLinks)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is not installed";
    FindVariableInfo(session.data().variables(), QStringLiteral("AGE2"))->linkTo
        = FindVariableIndex(session.data().variables(), QStringLiteral("AGE"));
    FindVariableInfo(session.data().variables(), QStringLiteral("AGE"))->shortDescription
        = QStringLiteral("age in years");
    SaveVariableStructure(session.data().variables(), session.project());
    // The template names two variables; only the AGE placeholder may change, and NAME has to stay
    // as it is.
    session.project().CaseDescriptionTemplate = QStringLiteral("{NAME} ({AGE})");
    session.project().IndependentVariables = QStringList { QStringLiteral("AGE") };
    // Values are read from the file before the rename, with -1 for an empty cell, so that the
    // renamed column can be compared case by case.
    const QList<int> ages = [&] {
        QList<int> v;
        session.data().CloseTable();
        for (const auto& row : dbfreadRows(tablePath))
            v << row.toObject().value(QStringLiteral("AGE")).toInt(-1);
        session.data().OpenDataFile(tablePath);
        return v;
    }();
    // Refusals change nothing: empty, invalid, existing, filtered.
    EXPECT_FALSE(RenameVariable(session.data(), session.project(), QStringLiteral("AGE"), QString()));
    // Refused because it starts with a digit; the call before it fails on the empty name with the
    // same message.
    EXPECT_FALSE(RenameVariable(session.data(), session.project(), QStringLiteral("AGE"), QStringLiteral("9LIVES")));
    EXPECT_FALSE(RenameVariable(session.data(), session.project(), QStringLiteral("AGE"), QStringLiteral("SCORE")));
    EXPECT_EQ(dialogs.shownTexts(),
        QStringList({ "Invalid variable name", "Invalid variable name", "Variable name already exists!" }));
    // With the filter active even a valid new name is refused. The filter is removed afterwards,
    // or the real rename would be refused as well.
    ASSERT_TRUE(ApplyCaseFilter(session.data(), session.project(), QStringLiteral("AGE > 30")));
    EXPECT_FALSE(RenameVariable(session.data(), session.project(), QStringLiteral("AGE"), QStringLiteral("YEARS")));
    RemoveCaseFilter(session.data(), session.project());
    EXPECT_TRUE(session.data().fields().FieldExists(QStringLiteral("AGE")));

    // The new name is typed in small letters and stored in capitals, as the checks below expect.
    ASSERT_TRUE(RenameVariable(session.data(), session.project(), QStringLiteral("AGE"), QStringLiteral("years")));
    EXPECT_FALSE(session.data().fields().FieldExists(QStringLiteral("AGE")));
    // The options file keeps the old name as the key and the new name as its value.
    EXPECT_EQ(IniFile(session.project().ProjectOptionsFile)
                  .readString(QStringLiteral("OPERATIONS"), QStringLiteral("AGE"), QString()),
        QStringLiteral("YEARS"));
    EXPECT_EQ(session.project().CaseDescriptionTemplate, QStringLiteral("{NAME} ({YEARS})"));
    EXPECT_EQ(session.project().IndependentVariables, QStringList { QStringLiteral("YEARS") });
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("YEARS"))->shortDescription,
        QStringLiteral("age in years"));
    // AGE2 was linked to AGE and must now point to the same variable under its new name.
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("AGE2"))->linkTo,
        FindVariableIndex(session.data().variables(), QStringLiteral("YEARS")));
    session.data().CloseTable();
    QList<int> renamed;
    // Every row must have lost the old name, and the values gathered under the new one must match
    // the earlier list in order and content.
    for (const auto& row : dbfreadRows(tablePath)) {
        EXPECT_FALSE(row.toObject().contains(QStringLiteral("AGE")));
        renamed << row.toObject().value(QStringLiteral("YEARS")).toInt(-1);
    }
    session.data().OpenDataFile(tablePath);
    EXPECT_EQ(renamed, ages);
}

// Covers the sizes that are refused or change nothing, the count of texts that would be cut, the
// question answered No and then Yes, and the column and texts read back from the file.
TEST_F(VariableEditor, ResizingSaysHowManyTextsAreCutAndAsks)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbf")))
        GTEST_SKIP() << "python3-dbf is not installed";
    // A character column in a FoxPro table holds at most 254 bytes, so 255 is refused.
    EXPECT_FALSE(ResizeStringVariable(session.data(), session.project(), QStringLiteral("LONGTEXT"), 255));
    EXPECT_FALSE(ResizeStringVariable(session.data(), session.project(), QStringLiteral("LONGTEXT"), 250))
        << "the same size does nothing";
    // Longer than 5 bytes: O'Brien, Smithson, x' $..., Anna "A"..., and Émile (6 bytes in UTF-8).
    EXPECT_EQ(CountLongerTexts(session.data(), QStringLiteral("NAME"), 5), qint64(5 * kRows / 8));
    dialogs.clear();
    dialogs.answer(mrNo);
    EXPECT_FALSE(ResizeStringVariable(session.data(), session.project(), QStringLiteral("NAME"), 5));
    // The number in the question is the count checked above: five of every eight rows, which makes
    // 25 for 40 rows.
    EXPECT_EQ(dialogs.shownTexts().last(),
        QStringLiteral("25 value(s) of NAME are longer than 5 characters and will be cut.\r\nDo you want to resize the "
                       "variable?"));
    dialogs.answer(mrYes);
    ASSERT_TRUE(ResizeStringVariable(session.data(), session.project(), QStringLiteral("NAME"), 5));
    EXPECT_EQ(VariableTypeText(session.data(), QStringLiteral("NAME")), QStringLiteral("String (5)"));
    // The length is read from the column definition itself, in addition to the type text the
    // program shows.
    const QJsonValue length = python(QStringLiteral(R"PY(
import dbf, json, sys
t = dbf.Table(sys.argv[1]); t.open(dbf.READ_ONLY)
print(json.dumps([t.field_info('name')[1]]))
t.close()
)PY"));
    EXPECT_EQ(length.toArray().at(0).toInt(), 5);
    session.data().CloseTable();
    QStringList names;
    // The names repeat over the rows, so each distinct text is kept once and the list sorted
    // before the comparison.
    for (const auto& row : dbfreadRows(tablePath))
        if (!names.contains(row.toObject().value(QStringLiteral("NAME")).toString()))
            names << row.toObject().value(QStringLiteral("NAME")).toString();
    session.data().OpenDataFile(tablePath);
    names.sort();
    // Texts end at five bytes: O'Brien becomes O'Bri and Smithson becomes Smith, while Jones fits
    // exactly. The É takes two bytes in UTF-8, so Émil already fills five. An Anna cut after its
    // space reads back as Anna, since trailing spaces are dropped.
    EXPECT_EQ(names, QStringList({ "", "Anna", "Jones", "O'Bri", "Smith", "x' $", "Émil" }));
}
