// The windows of the post-processing scripts, driven through their widgets: the parameter form and
// "Scripts.ini", the parameter definition, the script settings, the script list and the editor.
#include "common/environment/ProgramState.h"
#include "common/settings/IniFile.h"
#include "common/ui/StringGrid.h"
#include "common/userio/ScriptedDialogs.h"
#include "data/variables/VariableInfo.h"
#include "engine/run/ProgramSession.h"
#include "engine/scripts/ScriptParameters.h"
#include "engine/ui/scripts/ParameterDefinitionDialog.h"
#include "engine/ui/scripts/ScriptEditor.h"
#include "engine/ui/scripts/ScriptListDialog.h"
#include "engine/ui/scripts/ScriptParameterForm.h"
#include "engine/ui/scripts/ScriptSettingsDialog.h"

#include "TestSupport.h"
#include "engine/run/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Runs fn on the next modal dialog of type T once it shows.
template <class T> void whenShown(std::function<void(T&)> fn)
{
    // The call that opens the dialog blocks until it closes, so the timer has to be started
    // beforehand; it then fires inside the dialog's own event loop.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        // The cast is null while no modal dialog is up or one of another type is, and the timer
        // tries again 10 ms later.
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before fn runs: if fn opens an event loop of its own, a timer still running
            // would call fn a second time. The timer has no parent, so it must also delete itself.
            timer->stop();
            timer->deleteLater();
            fn(*d);
        }
    });
    timer->start();
}

// Builds a parameter in the field order of ScriptParameter, with options and value empty unless
// given.
ScriptParameter param(
    const char* variable, const char* type, const char* prompt, const char* options = "", const char* value = "")
{
    return { QString::fromUtf8(variable), QString::fromUtf8(type), QString::fromUtf8(prompt),
        QString::fromUtf8(options), QString::fromUtf8(value) };
}

// Gives each test a scripts folder of its own, five project variables and scripted answers in
// place of message boxes. A test queues an answer with dialogs.answer before the step that asks,
// and reads the questions back from shownTexts.
class ScriptForms : public ::testing::Test
{
protected:
    ScriptForms()
        : guard(dialogs)
    {
        session.program().ScriptFolder = dir.path() + QLatin1Char('/');
        // The types are chosen for the "(Numeric)" filter of the parameter form: SCORE (3) and W
        // (6) pass it, while the variables of type 1 and 9 do not.
        VariableInfo id, score, name, weight, day;
        id.name = QStringLiteral("R3C_N0");
        id.fieldType = 1;
        score.name = QStringLiteral("SCORE");
        score.fieldType = 3;
        name.name = QStringLiteral("NAME");
        name.fieldType = 1;
        weight.name = QStringLiteral("W");
        weight.fieldType = 6;
        day.name = QStringLiteral("DAY");
        day.fieldType = 9;
        session.data().variables().VariableList = { id, score, name, weight, day };
    }
    // Puts the variables and the program state back to their defaults while the session still
    // exists; the members are destroyed after this body.
    ~ScriptForms() override
    {
        session.data().variables() = ProjectVariables {};
        session.program() = ProgramState {};
    }
    // The assertion needs a void function, and its failure ends only this helper: the test itself
    // runs on.
    void writeScript(const QString& name, const QStringList& lines)
    {
        ASSERT_TRUE(vxtest::writeFile(dir.filePath(name + ".wscr"), lines.join("\r\n").toUtf8() + "\r\n"));
    }

    QTemporaryDir dir;
    // The program's objects the forms read (the scripts folder, the project's variables).
    ProgramSession session;
    // Must stay above guard, which is built from it and has to be destroyed first.
    ScriptedDialogs dialogs;
    ScopedUserDialogs guard;
};

// Follows one form from the values it opens with to those it stores: a remembered value wins over
// Def=, and confirm writes nothing final until each required field is filled.
TEST_F(ScriptForms, ParameterFormTakesRememberedValuesAndRefusesBlanks)
{
    {
        // The inner scope closes the settings object after saving, before the form reads the same
        // file.
        IniFile ini(ScriptsIniFile(session.program().ScriptFolder));
        ini.writeString("Mine", "n", "5");
        ini.writeString("Mine", "choice", "gone"); // no longer in the list: the first entry
        ini.writeString("Mine", "flag", "True");
        ini.save();
    }
    // The form works on this list itself, and the accepted values are read from it below. In a
    // prompt, the part after the bar becomes the tool tip and ^n a line break in it.
    QList<ScriptParameter> params { param("", "Section", "Settings"),
        param("n", "Integer", "Count|How many^nat most", "Min=1  Max=10  Def=3"),
        param("choice", "List", "Pick", "a;\"b c\";d"), param("flag", "Boolean", "Flag?"),
        param("s", "String", "Label"), param("v", "Project variable", "Variable", "(Numeric)"),
        param("x", "Floating point", "X", "Def=0.5") };
    ScriptParameterForm form(session, params, QStringLiteral("Mine"), QStringLiteral("TFTFFF1"));
    EXPECT_EQ(form.controlCount(), 7); // the measure list and six parameters; the section has none
    ASSERT_NE(form.measureList(), nullptr); // measureList hands the test the form's list to choose in
    EXPECT_EQ(form.measureList()->count(), 2);
    EXPECT_EQ(form.measureList()->itemText(1), QStringLiteral("Rate per 10,000"));
    form.measureList()->setCurrentIndex(1);
    // The measure is the place in the request, counted from one, and not the index in the list.
    // "TFTFFF1" has T at places 1 and 3, so the list holds two entries and the second, index 1,
    // gives 3.
    EXPECT_EQ(form.measure(), 3);
    // Controls are numbered like the parameters, sections included, so the heading at 0 has none
    // and n is at 1.
    EXPECT_EQ(form.control(0), nullptr);
    auto* n = qobject_cast<QSpinBox*>(form.control(1));
    ASSERT_TRUE(n);
    // The remembered 5, not the 3 of Def=.
    EXPECT_EQ(n->value(), 5);
    EXPECT_EQ(n->maximum(), 10);
    EXPECT_EQ(n->toolTip(), QStringLiteral("How many\nat most"));
    auto* choice = qobject_cast<QComboBox*>(form.control(2));
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->currentText(), QStringLiteral("a"));
    EXPECT_EQ(choice->itemText(1), QStringLiteral("b c"));
    EXPECT_TRUE(qobject_cast<QCheckBox*>(form.control(3))->isChecked());
    // An optional numeric variable: a blank entry, then the integers without labels and the floats.
    auto* v = qobject_cast<QComboBox*>(form.control(5));
    QStringList entries;
    for (int i = 0; i < v->count(); ++i)
        entries << v->itemText(i);
    EXPECT_EQ(entries, QStringList({ " ", "SCORE", "W" }));
    // Nothing was remembered for x, so its Def= value is shown.
    EXPECT_EQ(qobject_cast<QLineEdit*>(form.control(6))->text(), QStringLiteral("0.5"));

    // Only s is refused: v is blank too, but its blank entry is a permitted choice. The form stays
    // open and keeps what was entered.
    form.confirm();
    EXPECT_EQ(dialogs.shownTexts(), QStringList { QStringLiteral("Value of s cannot be left blank!") });
    EXPECT_NE(form.result(), QDialog::Accepted);
    qobject_cast<QLineEdit*>(form.control(4))->setText(QStringLiteral(" it's "));
    choice->setCurrentIndex(1);
    form.confirm();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(params[4].value, QStringLiteral("it's"));
    EXPECT_EQ(params[5].value, QStringLiteral(" ")); // left blank: passed as an empty string
    // Opened after confirm, so it reads what was written to disk. Values are stored under the
    // script's name, with the list's text and not its index.
    const IniFile ini(ScriptsIniFile(session.program().ScriptFolder));
    EXPECT_EQ(ini.readString("Mine", "choice", ""), QStringLiteral("b c"));
    EXPECT_EQ(ini.readString("Mine", "s", ""), QStringLiteral("it's"));
    EXPECT_EQ(ini.readString("Mine", "x", ""), QStringLiteral("0.5"));
}

// With a single measure there is nothing to choose, so k would be the only control. The call
// succeeds with measure 1 and the value k already had, and writes no settings file.
TEST_F(ScriptForms, AFormWithFewerThanTwoControlsIsNotShown)
{
    ScriptFile f;
    f.dataRequest = QStringLiteral("TFFFFF1");
    f.parameters = { param("", "Section", "Only a heading"), param("k", "Integer", "K", "", "4") };
    int measure = -1;
    EXPECT_TRUE(AskScriptParameters(session, f, QStringLiteral("Quiet"), &measure)); // no modal loop: returns at once
    EXPECT_EQ(measure, 1);
    EXPECT_EQ(f.parameters[1].value, QStringLiteral("4"));
    EXPECT_FALSE(QFileInfo::exists(ScriptsIniFile(session.program().ScriptFolder)));
}

// The dialog changes params directly, so each confirm can be checked in the list. The steps build
// on one another: the duplicate name and the edit both need the "n" added before.
TEST_F(ScriptForms, ParameterDefinitionWritesOptionsAndRefusesWhatCannotWork)
{
    QList<ScriptParameter> params;
    ParameterDefinitionDialog d(params);
    d.createVariable();
    d.VarType->setCurrentText(QStringLiteral("List"));
    d.VarName->setText(QStringLiteral("pick"));
    d.Prompt->setText(QStringLiteral("Pick one"));
    d.Values->setPlainText(QStringLiteral("only\n\n"));
    EXPECT_FALSE(d.OkBtn->isEnabled()); // a list of one value
    // The empty line does not count as a value, and the entry holding a blank is stored in quotes:
    // one;"the other".
    d.Values->setPlainText(QStringLiteral("one\n\nthe other"));
    ASSERT_TRUE(d.OkBtn->isEnabled());
    d.confirm();
    ASSERT_EQ(params.size(), 1);
    EXPECT_EQ(params[0].options, QStringLiteral("one;\"the other\""));
    EXPECT_TRUE(d.VarName->text().isEmpty()); // "Add" empties the dialog for the next one

    d.VarType->setCurrentText(QStringLiteral("Integer"));
    d.VarName->setText(QStringLiteral("n"));
    d.Prompt->setText(QStringLiteral("Count"));
    d.AHint->setPlainText(QStringLiteral("two\nlines"));
    // Setting the value is enough to check this box; the other two limits are checked by hand
    // below.
    d.MinEdit->setValue(1); // checks "Minimum:"
    d.MaxBox->setChecked(true);
    d.MaxEdit->setValue(10);
    d.DefBox->setChecked(true);
    d.DefEdit->setValue(5);
    d.confirm();
    ASSERT_EQ(params.size(), 2);
    // The hint joins the prompt after a bar, its line break written as ^n, and the limits become
    // one options string.
    EXPECT_EQ(params[1], param("n", "Integer", "Count|two^nlines", "Min=1  Max=10  Def=5"));

    d.VarType->setCurrentText(QStringLiteral("String"));
    // The name is taken by the second parameter, so confirm reports it and the list stays at two.
    d.VarName->setText(QStringLiteral("n"));
    d.Prompt->setText(QStringLiteral("Again"));
    d.confirm();
    EXPECT_EQ(dialogs.shownTexts(), QStringList { QStringLiteral("Variable name exists ") });
    EXPECT_EQ(params.size(), 2);

    // Editing reads the row back and writes it in place, keeping its returned value.
    params[1].value = QStringLiteral("7");
    // The index counts from zero in the list. Confirming with the name unchanged must pass the
    // check for duplicates, which the row would otherwise fail against itself.
    d.editVariable(1);
    EXPECT_EQ(d.MaxEdit->value(), 10);
    EXPECT_EQ(d.AHint->toPlainText(), QStringLiteral("two\nlines"));
    d.Prompt->setText(QStringLiteral("Number"));
    d.confirm();
    EXPECT_EQ(params[1].prompt, QStringLiteral("Number|two^nlines"));
    EXPECT_EQ(params[1].value, QStringLiteral("7"));
}

// A name already in use does not disable the button; okClick asks about it. The button itself
// depends on the length of the name and on something being requested.
TEST_F(ScriptForms, SettingsAskBeforeReplacingAScriptAndNoKeepsThemOpen)
{
    writeScript("Taken", { "#TYPE Python", "", "pass" });
    ScriptSettingsDialog d(session);
    d.setNewScript();
    d.ScriptNameEdit->setText(QStringLiteral("Ta"));
    EXPECT_FALSE(d.OKBtn->isEnabled());
    d.ScriptNameEdit->setText(QStringLiteral("Taken"));
    EXPECT_TRUE(d.OKBtn->isEnabled());
    // Clearing the measures leaves an empty request, and checking the tokens box makes it valid
    // again.
    for (QCheckBox* m : d.measures)
        m->setChecked(false);
    EXPECT_FALSE(d.OKBtn->isEnabled()); // nothing requested
    d.TokensBox->setChecked(true);
    d.Segmentation->setCurrentIndex(2);
    // Answers the next question only; the second okClick needs an answer of its own.
    dialogs.answer(mrNo);
    d.okClick();
    EXPECT_NE(d.result(), QDialog::Accepted);
    dialogs.answer(mrYes);
    d.okClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The tokens box is the sixth flag, and the closing digit is the index chosen for the
    // segmentation: 2.
    EXPECT_EQ(d.dataRequest(), QStringLiteral("FFFFFT2"));
    EXPECT_EQ(dialogs.shownTexts(), QStringList(2, QStringLiteral("File exists! Do you want to overwrite it?")));
}

// Takes the list from empty to one script, two, and back to one, checking after each step which
// entry is selected and described.
TEST_F(ScriptForms, ScriptListReloadsAfterNewImportAndDelete)
{
    ScriptListDialog list(session);
    // Stands in for opening the editor window, which the test does not need.
    list.showEditor = [] {};
    list.ReloadList();
    EXPECT_EQ(list.ScriptList->count(), 0);
    list.RunBtnClick();
    EXPECT_EQ(dialogs.shownTexts(), QStringList { QStringLiteral("Select a script to run!") });

    // Has to come before newScript, which shows the settings dialog modally and returns only once
    // this function has accepted it.
    whenShown<ScriptSettingsDialog>([](ScriptSettingsDialog& d) {
        d.ScriptNameEdit->setText(QStringLiteral("Counts"));
        d.ScriptDescriptionEdit->setPlainText(QStringLiteral("Totals per item"));
        d.okClick();
    });
    list.newScript(QStringLiteral("R"));
    ASSERT_EQ(list.ScriptList->currentText(), QStringLiteral("Counts"));
    EXPECT_EQ(list.ScriptDesc->toPlainText(), QStringLiteral("Totals per item"));
    // Loading by name proves the new script reached the folder; the language is the one passed to
    // newScript. Both calls of scriptEditor reach the same editor, so the second sees what the
    // first loaded.
    ASSERT_TRUE(scriptEditor(session).LoadScript(QStringLiteral("Counts")));
    EXPECT_EQ(scriptEditor(session).script().language, QStringLiteral("R"));

    // A folder apart from the scripts folder, so the import has to copy the file in.
    QTemporaryDir outside;
    ASSERT_TRUE(
        vxtest::writeFile(outside.filePath("Other.wscr"), "#DESC From elsewhere\r\n#TYPE Python\r\n\r\nprint(1)\r\n"));
    list.importScript(outside.filePath("Other.wscr"));
    EXPECT_EQ(list.ScriptList->count(), 2);
    EXPECT_EQ(list.ScriptList->currentText(), QStringLiteral("Other"));
    EXPECT_EQ(list.ScriptDesc->toPlainText(), QStringLiteral("From elsewhere"));
    dialogs.answer(mrNo);
    EXPECT_TRUE(scriptEditor(session).importScript(outside.filePath("Other.wscr")).isEmpty()); // exists: No ends it

    // Drops the earlier messages, so that the question about deleting is the only one compared.
    dialogs.clear();
    dialogs.answer(mrYes);
    list.deleteScript();
    EXPECT_EQ(dialogs.shownTexts(), QStringList { QStringLiteral("Are you sure you want to delete this routine?") });
    EXPECT_EQ(list.ScriptList->count(), 1);
    // After the deletion no entry is selected, although "Counts" is still listed.
    EXPECT_EQ(list.ScriptList->currentIndex(), -1);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Other.wscr")));
}

TEST_F(ScriptForms, EditorSavesLoadsAndMovesDefinitionsNotValues)
{
    ScriptEditor& e = scriptEditor(session);
    // Starts from an empty editor, whatever it held before.
    e.ClearScript();
    EXPECT_EQ(e.VarGrid->rowCount(), 2); // the header and one empty row
    EXPECT_FALSE(e.exportScript(dir.filePath("never"))); // never saved: nothing copied
    e.setName(QStringLiteral("Moves"));
    e.script().language = QStringLiteral("Python");
    e.script().dataRequest = QStringLiteral("TTTTFF1");
    e.script().parameters = { param("a", "Integer", "A", "", "1"), param("b", "String", "B", "", "x") };
    e.Script->setPlainText(QStringLiteral("print(a)\nprint(b)"));
    EXPECT_TRUE(e.isModified());
    ASSERT_TRUE(e.SaveScript());
    EXPECT_FALSE(e.isModified());
    e.ClearScript();
    ASSERT_TRUE(e.LoadScript(QStringLiteral("Moves")));
    EXPECT_EQ(e.Script->toPlainText(), QStringLiteral("print(a)\nprint(b)"));
    // The column comes first, then the row. Row 0 is the header, so row 2 is the second parameter.
    EXPECT_EQ(e.VarGrid->cell(0, 2), QStringLiteral("b"));

    // Grid row 2 is parameters[1]; moving it by -1 swaps it with the first. The values were a=1
    // and b=x, and afterwards the first row is b, still with 1.
    e.VarGrid->selectGridRow(2);
    e.moveParameter(-1);
    EXPECT_EQ(e.script().parameters[0].variable, QStringLiteral("b"));
    EXPECT_EQ(e.script().parameters[0].value, QStringLiteral("1")); // the value stays in its row
    EXPECT_TRUE(e.isModified());

    // Each deletion asks once and so needs its own answer. Row 1 is selected both times, because
    // the remaining parameter moves up into it.
    dialogs.answer(mrYes);
    e.VarGrid->selectGridRow(1);
    e.deleteParameter();
    dialogs.answer(mrYes);
    e.VarGrid->selectGridRow(1);
    e.deleteParameter();
    EXPECT_TRUE(e.script().parameters.isEmpty());
    EXPECT_EQ(e.VarGrid->rowCount(), 2); // one empty row stays
    // The extension is added to a bare name; the export further down names it already, and it is
    // not added twice.
    EXPECT_TRUE(e.exportScript(dir.filePath("copy")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("copy.wscr")));
    // An export over an earlier file replaces it whole; one that cannot be written says so and leaves
    // the earlier file (it was removed before the copy was tried, and a failure said nothing).
    const QByteArray exported = vxtest::readFile(dir.filePath("copy.wscr"));
    // Different contents are put in first, so that the comparison fails if the export leaves the
    // file as it was.
    ASSERT_TRUE(vxtest::writeFile(dir.filePath("copy.wscr"), "earlier"));
    EXPECT_TRUE(e.exportScript(dir.filePath("copy.wscr")));
    EXPECT_EQ(vxtest::readFile(dir.filePath("copy.wscr")), exported);
    dialogs.clear();
    // The folder does not exist, so the copy must fail; the cleared list then has to hold exactly
    // one message about it.
    EXPECT_FALSE(e.exportScript(dir.filePath("no such folder/copy")));
    EXPECT_EQ(dialogs.shownTexts().filter("Unable to copy").size(), 1);
}

TEST_F(ScriptForms, ClosingAModifiedScriptAsksOnceAndEmptiesTheEditor)
{
    // Escape and the close box both end in reject(): the question comes once, Yes saves, No
    // discards; either way the editor is empty afterwards.
    const struct {
        // The button pressed, and the script that must be on disk afterwards.
        int answer;
        const char* savedText;
    } cases[] = { { mrYes, "print('new')" }, { mrNo, "print('old')" } };
    for (const auto& c : cases) {
        ScriptEditor& e = scriptEditor(session);
        // Written again for each case, since answering Yes in the first one replaces the file with
        // the new text.
        writeScript(QStringLiteral("Closing"), { "#TYPE Python", "", "print('old')" });
        ASSERT_TRUE(e.LoadScript(QStringLiteral("Closing")));
        e.Script->setPlainText(QStringLiteral("print('new')"));
        ASSERT_TRUE(e.isModified());
        // The messages add up over both cases, so the number of new ones is checked and not the
        // whole list.
        const qsizetype before = dialogs.shownTexts().size();
        dialogs.answer(c.answer);
        e.reject();
        EXPECT_EQ(dialogs.shownTexts().size(), before + 1) << c.answer;
        EXPECT_FALSE(e.isModified());
        EXPECT_TRUE(e.Script->toPlainText().isEmpty());
        // The editor was emptied, so loading shows what is on disk: the new text after Yes, the
        // old after No.
        ASSERT_TRUE(e.LoadScript(QStringLiteral("Closing")));
        EXPECT_EQ(e.Script->toPlainText(), QString::fromUtf8(c.savedText)) << c.answer;
        e.ClearScript();
    }
}

} // namespace
