// The cluster palette and the two save-cluster dialogs: defaults without settings, the single colour
// kept on a cancelled colour dialog, the palette kept across a restart, the export dialog's status and
// the case-variable name check.
#include "clustering/ui/ClusterDialogs.h"
#include "clustering/ui/ClusterPalette.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/settings/Settings.h"
#include "common/userio/ScriptedDialogs.h"
#include "common/userio/UserDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Types the text into the widget key by key, as the keyboard would.
void typeKeys(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        const int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

class ClusterDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        program.ProgramSettingsFile = dir.filePath("verbarix.ini");
    }
    QTemporaryDir dir;
    // The settings the palette dialog reads and writes: a program settings file of the test's own.
    ProgramState program;
    ProjectState project;
    Settings settings { program, project };
    // The cluster colours and the look the palette dialog is given.
    ClusterPaletteState palette;
    UiTheme theme;
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped { dialogs };
};

TEST_F(ClusterDialogsTest, PaletteDefaultsSingleColourAndRestart)
{
    {
        ClusterPaletteDialog d(palette, theme, settings);
        EXPECT_EQ(palette.paletteNumber, 10);
        EXPECT_EQ(d.ColorPalette->currentItem()->text(), "Opera");
        EXPECT_EQ(palette.singleColor, winColor(74, 74, 74));
        EXPECT_EQ(ClusterPaletteItems().size(), 20);
        EXPECT_EQ(ClusterPaletteItems().last(), "Single color...");
        // "Single color..." with the colour dialog cancelled: the colour stays, the preview is one slice.
        int asked = 0;
        d.pickColor = [&](WinColor&) {
            ++asked;
            return false;
        };
        d.ColorPalette->setCurrentRow(kSingleColorItem);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(palette.singleColor, winColor(74, 74, 74));
        EXPECT_EQ(ClusterPaletteColors(kSingleColorItem, palette.singleColor).size(), 1);
        EXPECT_EQ(palette.paletteNumber, kSingleColorItem);
        d.ColorPalette->setCurrentRow(3);
    }
    palette = ClusterPaletteState {};
    ClusterPaletteDialog again(palette, theme, settings);
    EXPECT_EQ(palette.paletteNumber, 3) << "kept in CLUSTER/Palette";
    const int chart[][2] = { { 0, 0 }, { 3, 3 }, { 4, 5 }, { 7, 8 }, { 8, 11 }, { 18, 21 }, { 19, 19 } };
    for (const auto& [item, number] : chart)
        EXPECT_EQ(ClusterPaletteChartNumber(item), number) << item;
}

TEST_F(ClusterDialogsTest, ExportStatusCountsQualifyingClusters)
{
    // Clusters of 5, 2 and 3 items.
    const std::vector<int> items { 0, 1, 1, 1, 1, 1, 2, 2, 3, 3, 3 };
    const struct {
        int minItems;
        int qualifying;
        bool ok;
    } cases[] = { { 3, 2, true }, { 2, 3, true }, { 6, 0, false }, { 1, 3, true } };
    for (const auto& c : cases) {
        const ClusterCountStatus s = SaveClusterStatus(items, 3, c.minItems);
        EXPECT_EQ(s.qualifying, c.qualifying) << c.minItems;
        EXPECT_EQ(s.okEnabled, c.ok) << c.minItems;
        EXPECT_EQ(s.text, QString::number(c.qualifying) + " clusters out of 3");
    }
    SaveClusterDialog d(items, 3);
    EXPECT_EQ(d.MinItems->value(), 3);
    EXPECT_EQ(d.statusLine->text(), "2 clusters out of 3");
    d.MinItems->setValue(6);
    EXPECT_FALSE(d.buttons->button(QDialogButtonBox::Ok)->isEnabled());
}

TEST_F(ClusterDialogsTest, CaseVariableNameIsTypedAndChecked)
{
    SaveCaseClusterDialog d;
    EXPECT_EQ(d.VarName->text(), "CLUSTER");
    EXPECT_EQ(d.VarName->maxLength(), 10);
    d.VarName->clear();
    typeKeys(d.VarName, "cl-us ter!");
    EXPECT_EQ(d.VarName->text(), "CLUSTER") << "capitals; only letters, digits and the underscore";
    const struct {
        const char* name;
        bool accepted;
    } cases[] = { { "CLUSTER", true }, { "1ABC", false }, { "_ABC", true } };
    for (const auto& c : cases) {
        d.setResult(QDialog::Rejected);
        d.VarName->setText(c.name);
        const int shown = int(dialogs.shownTexts().size());
        d.accept();
        EXPECT_EQ(d.result() == QDialog::Accepted, c.accepted) << c.name;
        if (!c.accepted) {
            ASSERT_GT(dialogs.shownTexts().size(), shown);
            EXPECT_TRUE(dialogs.shownTexts().last().contains("Invalid var name"));
        }
    }
}

} // namespace
