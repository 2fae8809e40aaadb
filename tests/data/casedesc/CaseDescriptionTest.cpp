// Case descriptions: templates with fields, the dialog's insertion, OK and Cancel.
#include "../CaseTableEnv.h"
#include "ProgramProject.h"

#include "common/settings/IniFile.h"
#include "data/casedesc/CaseDescription.h"
#include "data/ui/casedesc/CaseDescriptionDialog.h"
#include "data/ui/casedesc/DataEditDialog.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace vx;

namespace
{
class CaseDescription : public CaseTableEnv
{
};
} // namespace

TEST_F(CaseDescription, TemplatesGiveDescriptions)
{
    const struct {
        QString templateText;
        int caseNumber;
        QString expected;
    } cases[] = {
        { "Case #{CASENUM}", 17, "Case #17" },
        { "{SEX} aged {AGE} ({CASENUM})", 2, "Female aged 25 (2)" }, // SEX has labels, AGE has none
        { "{age} and {SEX}", 3, "{age} and Other" }, // fields match exactly
        { "{NOSUCH}", 1, "{NOSUCH}" },
        { "{NAME}; {CASENUM}", 2, "O'Brien; 2" },
    };
    for (const auto& c : cases) {
        ActivateDesc(session.data(), session.project(), c.templateText);
        EXPECT_EQ(GetDesc(session.data(), session.project(), c.caseNumber, true), c.expected)
            << c.templateText.toStdString();
    }
    // Without moving, the current case's values fill the fields and the number only {CASENUM}.
    ActivateDesc(session.data(), session.project(), "{CASENUM}:{AGE2}");
    session.data().DataGoTo(5);
    EXPECT_EQ(GetDesc(session.data(), session.project(), 30, false), "30:4");
    EXPECT_EQ(session.data().DataRecNo(), 5);
    ActivateDesc(session.data(), session.project(), "{NAME};{CASENUM}");
    session.data().DataGoTo(2);
    EXPECT_EQ(GetDescNo(session.data(), session.project()), "O'Brien 2");
    // Only variables whose field occurs are listed, in table order.
    ActivateDesc(session.data(), session.project(), "{AGE} {SEX} {NAME}");
    EXPECT_EQ(session.project().CaseDescVariables, QStringList({ "NAME", "SEX", "AGE" }));
    EXPECT_EQ(CaseDescriptionFields(session.data()).mid(0, 3), QStringList({ "CASENUM", "NAME", "SEX" }));
    EXPECT_FALSE(CaseDescriptionFields(session.data()).contains("DOC"));
    EXPECT_FALSE(CaseDescriptionFields(session.data()).contains("NOTE"));
    EXPECT_FALSE(CaseDescriptionFields(session.data()).contains("R3C_N0"));
    // A template set as read from the options file, without its variables listed, still expands.
    session.project().CaseDescriptionTemplate = QStringLiteral("{NAME} ({CASENUM})");
    session.project().CaseDescVariables.clear();
    EXPECT_EQ(GetDesc(session.data(), session.project(), 2, true), "O'Brien (2)");
}

TEST_F(CaseDescription, DialogOkStoresAndCancelRestores)
{
    CaseDescriptionDialog dlg(vxtest::programProject(session));
    EXPECT_EQ(dlg.DescString->text(), "Case #{CASENUM}");
    dlg.show();
    // A click on a field inserts it at the caret.
    dlg.DescString->setCursorPosition(0);
    dlg.VarList->setCurrentRow(int(dlg.VarList->count()) > 2 ? 2 : 0);
    ASSERT_EQ(dlg.VarList->currentItem()->text(), "SEX");
    dlg.VarListClick();
    EXPECT_EQ(dlg.DescString->text(), "{SEX}Case #{CASENUM}");
    EXPECT_EQ(session.project().CaseDescriptionTemplate, "{SEX}Case #{CASENUM}") << "edits are used at once";
    // From the keyboard: Enter on a field inserts it and leaves the dialog open.
    dlg.DescString->setCursorPosition(int(dlg.DescString->text().size()));
    dlg.VarList->setFocus();
    dlg.VarList->setCurrentRow(2);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(dlg.VarList, &enter);
    EXPECT_EQ(dlg.DescString->text(), "{SEX}Case #{CASENUM}{SEX}");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 0);
    dlg.DescString->setText("{SEX}Case #{CASENUM}");
    dlg.DescStringChange(dlg.DescString->text());
    dlg.OkBtn->click();
    EXPECT_EQ(
        IniFile(session.project().ProjectOptionsFile).readString("OPTIONS", "Description", ""), "{SEX}Case #{CASENUM}");
    EXPECT_EQ(GetDesc(session.data(), session.project(), 1, true), "MaleCase #1");

    // Cancel: the template, its fields and the stored text stay as they were.
    dlg.show();
    dlg.DescString->setText("{AGE} only");
    dlg.DescStringChange(dlg.DescString->text());
    EXPECT_EQ(session.project().CaseDescriptionTemplate, "{AGE} only");
    dlg.CancelBtn->click();
    EXPECT_EQ(session.project().CaseDescriptionTemplate, "{SEX}Case #{CASENUM}");
    EXPECT_EQ(dlg.DescString->text(), "{SEX}Case #{CASENUM}");
    EXPECT_EQ(session.project().CaseDescVariables, QStringList { "SEX" });
    EXPECT_EQ(
        IniFile(session.project().ProjectOptionsFile).readString("OPTIONS", "Description", ""), "{SEX}Case #{CASENUM}");

    // A new dialog reads the stored template.
    CaseDescriptionDialog again(vxtest::programProject(session));
    EXPECT_EQ(again.DescString->text(), "{SEX}Case #{CASENUM}");

    // The dialog is kept for the whole run: shown again after another project set its template, it shows
    // that template (OK must not write back the one it was made with).
    ActivateDesc(session.data(), session.project(), "{NAME} ({CASENUM})");
    dlg.show();
    EXPECT_EQ(dlg.DescString->text(), "{NAME} ({CASENUM})");
    dlg.OkBtn->click();
    EXPECT_EQ(
        IniFile(session.project().ProjectOptionsFile).readString("OPTIONS", "Description", ""), "{NAME} ({CASENUM})");
}

TEST_F(CaseDescription, DataEditCancelDropsThePendingEdit)
{
    DataModule& dm = session.data();
    dm.DataGoTo(1);
    const QString before = dm.GetStringByName("NAME");
    dm.DataEdit();
    dm.SetStringByName("NAME", "changed");
    DataEditDialog form(vxtest::programProject(session));
    form.setMode(DataEditDialog::Mode::RichText);
    EXPECT_TRUE(form.ValueEdit->isHidden());
    EXPECT_FALSE(form.dbMemoPanel->isHidden());
    form.show();
    EXPECT_EQ(form.size(), DataEditDialog::richTextSize);
    form.CancelBtn->click();
    EXPECT_EQ(dm.GetStringByName("NAME"), before);
}
