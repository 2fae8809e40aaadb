// The routine settings: a library's "VX" functions offered, a file that is no library offering none,
// and a routine file that loads and saves back unchanged.
#include "engine/ui/preprocess/ExternalRoutineDialog.h"
#include "engine/run/ProgramSession.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ServiceSlot.h"
#include "common/ui/ProgramWindows.h"
#include "common/userio/ScriptedDialogs.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/preprocess/ElfSymbols.h"
#include "engine/preprocess/PreprocessingRoutine.h"
#include "engine/run/Session.h"
#include "engine/ui/preprocess/RoutineCommands.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ExternalRoutine : public ::testing::Test
{
protected:
    ExternalRoutine()
        : guard(dialogs)
    {
    }
    QTemporaryDir dir;
    // The session the dialog works in, as the main window hands it its own.
    ProgramSession session;
    ScriptedDialogs dialogs;
    // Built from dialogs, so it must be declared after it. It is also destroyed first, while the
    // scripted dialogs still exist.
    ScopedUserDialogs guard;
};

} // namespace

TEST_F(ExternalRoutine, ALibraryOffersItsVXFunctions)
{
    ExternalRoutineDialog d(session);
    // Nothing but the text is set here, so the dialog has to fill the function list in answer to
    // the text change itself.
    d.EdProgram->setText(QStringLiteral(VX_TEST_ROUTINE_LIB));
    ASSERT_TRUE(d.libraryMode());
    QStringList offered;
    for (int i = 0; i < d.FunctionList->count(); ++i)
        offered << d.FunctionList->itemText(i);
    // Compared as lists, so the order of the names counts as well as the names.
    EXPECT_EQ(offered, RoutineFunctions(QStringLiteral(VX_TEST_ROUTINE_LIB)));
    EXPECT_TRUE(offered.contains(QStringLiteral("VXUpper")));
    // The first function is chosen without a click. value(0) gives an empty string for an empty
    // list, where an index would fail.
    EXPECT_EQ(d.EdWorkdir->text(), offered.value(0));
    EXPECT_TRUE(d.OkBtn->isEnabled());
    d.FunctionList->setCurrentText(QStringLiteral("VXUpper"));
    EXPECT_EQ(d.EdWorkdir->text(), QStringLiteral("VXUpper"));
    EXPECT_TRUE(dialogs.shownTexts().isEmpty());

    // A text file named like a library offers nothing, and says so.
    const QString fake = dir.filePath(QStringLiteral("fake.so"));
    QFile f(fake);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("VXUpper VXThree\n");
    f.close();
    // The dialog is the one that just listed a real library, so the empty list and the disabled
    // button also show that the earlier names are dropped.
    d.EdProgram->setText(fake);
    EXPECT_EQ(d.FunctionList->count(), 0);
    EXPECT_FALSE(d.OkBtn->isEnabled());
    EXPECT_EQ(dialogs.shownTexts(), QStringList { QStringLiteral("No compatible functions!") });
}

TEST_F(ExternalRoutine, ARoutineFileLoadsAndSavesBackUnchanged)
{
    RoutineDefinition library;
    library.hasRoutineSection = true;
    library.program = QStringLiteral(VX_TEST_ROUTINE_LIB);
    library.folderOrFunction = QStringLiteral("VXSize");
    library.buffer = 2.5;
    RoutineDefinition program;
    program.hasRoutineSection = true;
    program.program = QStringLiteral("/bin/sed");
    program.folderOrFunction = QStringLiteral("$TEMP");
    program.parameters = QStringLiteral("-n p $IN");
    program.buffer = 1;
    // Both kinds go through the same file name, with the older file removed first, so nothing of
    // the library routine can remain in the program's file.
    for (const RoutineDefinition* def : { &library, &program }) {
        const QString file = dir.filePath(QStringLiteral("r.exp"));
        QFile::remove(file);
        // The reference bytes come from the program's own writer. The test therefore compares the
        // dialog's save with that writer, not with a file typed by hand.
        SaveRoutineDefinition(file, *def, session.program().ProgramFolder);
        const QByteArray before = bytesOf(file);
        ExternalRoutineDialog d(session);
        d.LoadPreprocessingRoutine(file);
        EXPECT_EQ(d.EdProgram->text(), def->program);
        // One field serves both kinds: it holds the function name for a library and the folder for
        // a program.
        EXPECT_EQ(d.EdWorkdir->text(), def->folderOrFunction);
        d.SavePreprocessingRoutine(file);
        EXPECT_EQ(bytesOf(file), before) << def->program.toStdString();
    }
}

TEST_F(ExternalRoutine, OkKeepsTheDialogOpenWithoutAProgram)
{
    ExternalRoutineDialog d(session);
    d.EdParam->setText(QStringLiteral("$IN $OUT"));
    // The program field is still empty here, which gives the first message. The second click has a
    // name, but no such file exists.
    d.OkBtnClick();
    d.EdProgram->setText(dir.filePath(QStringLiteral("no-such-program")));
    d.OkBtnClick();
    EXPECT_EQ(dialogs.shownTexts(),
        (QStringList { QStringLiteral("Program name cannot be left blank!"), QStringLiteral("Program not found!") }));
    // 0 is QDialog::Rejected, the value before any accept. An accepted dialog would give 1.
    EXPECT_EQ(d.result(), 0);
}
