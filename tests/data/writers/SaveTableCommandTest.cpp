// The save-table command as a result window calls it: the typed extension wins and is remembered, a grid
// too big for the format is refused before anything is written, and the file reads back in pandas.
#include "../TemporaryProgramFolders.h"
#include "TestSupport.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/settings/Settings.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Progress.h"
#include "common/userio/ScriptedDialogs.h"
#include "data/ui/writers/SaveTableCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

class SaveTableCommand : public ::testing::Test
{
    vx::ScopedService<vx::ProgramWindows> neutralWindows { vx::setProgramWindows };

protected:
    void SetUp() override
    {
        vxtest::useTemporaryProgramFolders(dir, program);
        // The command's own settings file, apart from the program's: the chosen type must land in the
        // settings it is given.
        program.ProgramSettingsFile = dir.filePath(QStringLiteral("table.ini"));
    }
    void fill(int columns, int rows)
    {
        grid.setColCount(columns);
        grid.setRowCount(rows);
        for (int c = 0; c < columns; ++c) {
            grid.setCell(c, 0, QStringLiteral("Col %1").arg(c));
            for (int r = 1; r < rows; ++r)
                grid.setCell(c, r, c == 0 ? QStringLiteral("item, \"%1\"").arg(r) : QString::number(r * c));
        }
    }
    QTemporaryDir dir;
    ProgramState program;
    ProjectState project;
    Settings settings { program, project };
    ProgressState progress;
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped { dialogs };
    StringGrid grid;
};

TEST_F(SaveTableCommand, ATypedCsvNameWithXlsxChosenWritesCommaTextAndRemembersIt)
{
    if (!vxtest::pythonHasModule(QStringLiteral("pandas")))
        GTEST_SKIP() << "python3-pandas is not installed";
    fill(3, 5);
    int preselected = 0;
    const QString path = dir.filePath(QStringLiteral("results.csv"));
    SaveTableToDisk(settings, project, progress, true, QStringLiteral("Save Crosstabulation table"), false, grid,
        [&](const QString&, const QStringList& filters, int pre) {
            preselected = pre;
            EXPECT_EQ(filters.size(), 15);
            return SaveTableChoice { path, 9 };
        });
    EXPECT_EQ(preselected, 9) << "xlsx until the user chose another";
    EXPECT_EQ(settings.readInteger(QStringLiteral("OPTIONS"), QStringLiteral("Table format"), 0), 3);
    ProgramState own;
    own.ProgramSettingsFile = dir.filePath(QStringLiteral("verbarix.ini"));
    ProjectState none;
    EXPECT_EQ(Settings(own, none).readInteger(QStringLiteral("OPTIONS"), QStringLiteral("Table format"), 0), 0)
        << "the program's own settings stay as they were";
    const auto r = vxtest::runPython(QStringLiteral("import sys, pandas as pd\ndf = pd.read_csv(sys.argv[1])\n"
                                                    "print(df.shape[0], df.shape[1], df['Col 0'][1], df['Col 2'][3])"),
        { path });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("4 3 item, \"2\" 8"));
    EXPECT_TRUE(dialogs.shownTexts().isEmpty()) << "no question for delimited text";
}

// A name whose extension is not the format's keeps it and gets the format's after it: the file the
// user did not name stays as it was, and one with the longer name is replaced only after a question.
TEST_F(SaveTableCommand, ANameWithAnotherExtensionNeverReplacesAFileTheUserDidNotName)
{
    fill(2, 3);
    const QString other = dir.filePath(QStringLiteral("results.csv"));
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kept");
    f.close();
    const auto choose = [&](const QString&, const QStringList&, int) {
        return SaveTableChoice { dir.filePath(QStringLiteral("results.2024")), 3 };
    };
    SaveTableToDisk(settings, project, progress, true, QStringLiteral("Save"), false, grid, choose);
    EXPECT_EQ(vxtest::readFile(other), QByteArray("kept"));
    const QString written = dir.filePath(QStringLiteral("results.2024.csv"));
    EXPECT_TRUE(vxtest::readFile(written).startsWith("Col 0,Col 1"));
    EXPECT_TRUE(dialogs.shownTexts().isEmpty()) << "nothing to replace the first time";

    fill(2, 4);
    dialogs.answer(mrNo);
    SaveTableToDisk(settings, project, progress, true, QStringLiteral("Save"), false, grid, choose);
    ASSERT_EQ(dialogs.shownTexts().size(), 1);
    EXPECT_TRUE(dialogs.shownTexts()[0].contains(QStringLiteral("results.2024.csv already exists")));
    EXPECT_EQ(vxtest::readFile(written).count('\n'), 3) << "No keeps the file";
    dialogs.answer(mrYes);
    SaveTableToDisk(settings, project, progress, true, QStringLiteral("Save"), false, grid, choose);
    EXPECT_EQ(vxtest::readFile(written).count('\n'), 4) << "Yes replaces it";
}

TEST_F(SaveTableCommand, A257ColumnGridIsRefusedAsXlsBeforeAnythingIsWritten)
{
    fill(257, 3);
    const QString path = dir.filePath(QStringLiteral("wide.xls"));
    SaveTableToDisk(settings, project, progress, true, QStringLiteral("Save"), false, grid, [&](const QString&, const QStringList&, int) {
            return SaveTableChoice { path, 8 };
        });
    EXPECT_EQ(dialogs.shownTexts(), QStringList { QStringLiteral("Table too big for the selected file format!") });
    EXPECT_FALSE(QFile::exists(path));
    // As .xlsx it is written, and the user is offered to open it.
    QStringList opened;
    dialogs.answer(mrYes);
    SaveTableToDisk(settings, project, progress, true, QStringLiteral("Save"), false, grid,
        [&](const QString&, const QStringList&, int) {
            return SaveTableChoice { dir.filePath(QStringLiteral("wide")), 9 };
        },
        [&](const QString& f) { opened << f; });
    EXPECT_EQ(opened, QStringList { dir.filePath(QStringLiteral("wide.xlsx")) });
    // A false go-ahead does nothing.
    SaveTableToDisk(
        settings, project, progress, false, QStringLiteral("Save"), false, grid, [&](const QString&, const QStringList&, int) {
            ADD_FAILURE() << "asked for a file";
            return SaveTableChoice {};
        });
}

// A large table shows the progress window with its Stop; a Stop leaves the file the user had as it was
// and no part of the new one, in each kind of writer, and says so. Without a Stop the window goes away.
TEST_F(SaveTableCommand, StoppingALargeSaveLeavesTheOldFileAndNothingElse)
{
    fill(3, 6001);
    for (const auto& [name, format] : std::vector<std::pair<QString, int>> {
             { QStringLiteral("big.csv"), 3 }, { QStringLiteral("big.xlsx"), 9 }, { QStringLiteral("big.sav"), 12 } }) {
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir target;
        const QString path = target.filePath(name);
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the user's file");
        old.close();
        const auto choose = [&](const QString&, const QStringList&, int) { return SaveTableChoice { path, format }; };
        dialogs.clear();
        progress.StopRequested = true; // left by earlier work: the save starts afresh
        dialogs.pressStopAfter(0, progress);
        SaveTableToDisk(settings, project, progress, true, QStringLiteral("Save"), false, grid, choose);
        EXPECT_EQ(vxtest::readFile(path), QByteArray("the user's file"));
        EXPECT_EQ(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList { name }) << "nothing left";
        ASSERT_GE(dialogs.progressCalls().size(), 2);
        EXPECT_TRUE(dialogs.progressCalls().constFirst().withStop);
        EXPECT_TRUE(dialogs.progressCalls().constLast().text.isEmpty()) << "the window goes away";
        ASSERT_EQ(dialogs.shownTexts().size(), 1);
        EXPECT_TRUE(dialogs.shownTexts()[0].contains(QStringLiteral("stopped"))) << dialogs.shownTexts()[0].toStdString();
        EXPECT_FALSE(progress.StopRequested);

        dialogs.clear();
        dialogs.answer(mrNo); // not opened
        SaveTableToDisk(settings, project, progress, true, QStringLiteral("Save"), false, grid, choose);
        EXPECT_GT(QFileInfo(path).size(), 6000 * 4) << "written in full";
        EXPECT_TRUE(dialogs.progressCalls().constLast().text.isEmpty());
        // The spreadsheet's compression, which cannot be stopped, shows no Stop.
        bool compressing = false;
        for (const auto& call : dialogs.progressCalls())
            if (call.text.startsWith(QStringLiteral("Compressing"))) {
                compressing = true;
                EXPECT_FALSE(call.withStop);
            }
        EXPECT_EQ(compressing, format == 9);
    }
}

TEST_F(SaveTableCommand, RowsOfATableOffScreenAreMadeOnlyOnceAFileIsChosen)
{
    int made = 0;
    auto rows = [&] {
        ++made;
        return QList<QStringList> { { QStringLiteral("KEYWORD"), QStringLiteral("CASE") }, { QStringLiteral("tax"), QStringLiteral("7") } };
    };
    SaveTableToDisk(settings, project, progress, true, QStringLiteral("Save KWIC list"), true, rows,
        [&](const QString&, const QStringList& filters, int) {
            EXPECT_EQ(filters.size(), 17) << "the picture types are offered";
            return SaveTableChoice {};
        });
    EXPECT_EQ(made, 0) << "a cancelled save copies nothing";
    const QString path = dir.filePath(QStringLiteral("kwic.tab"));
    SaveTableToDisk(settings, project, progress, true, QStringLiteral("Save KWIC list"), true, rows,
        [&](const QString&, const QStringList&, int) {
            return SaveTableChoice { path, 2 };
        });
    EXPECT_EQ(made, 1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("tax\t7"));
}

// The keyword column of a keyword-in-context list stays text in an SPSS file (pspp reads the words), while
// another column of as few texts is recoded into numbered labels.
TEST_F(SaveTableCommand, TheKeywordColumnStaysTextInAnSpssFile)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pspp-convert")).isEmpty())
        GTEST_SKIP() << "pspp-convert (pspp) is not installed";
    QList<QStringList> rows { { QStringLiteral("CASE"), QStringLiteral("KEYWORD"), QStringLiteral("PARTY") } };
    for (int i = 0; i < 12; ++i)
        rows << QStringList { QString::number(i + 1), i % 2 ? QStringLiteral("tax") : QStringLiteral("war"),
            i % 2 ? QStringLiteral("Left") : QStringLiteral("Right") };
    const QString path = dir.filePath(QStringLiteral("kwic.sav"));
    SaveTableToDisk(settings, project, progress, true, QStringLiteral("Save KWIC list"), true, [&] { return rows; },
        [&](const QString&, const QStringList&, int) {
            return SaveTableChoice { path, 12 };
        },
        {}, { 2 });
    QProcess p;
    p.start(QStringLiteral("pspp-convert"), { path, dir.filePath(QStringLiteral("kwic.csv")) });
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList csv = QString::fromUtf8(vxtest::readFile(dir.filePath(QStringLiteral("kwic.csv")))).split(QLatin1Char('\n'));
    ASSERT_GE(csv.size(), 3);
    EXPECT_EQ(csv[1].trimmed(), QStringLiteral("1,war,2")) << "keywords as words, parties as label numbers";
}

TEST_F(SaveTableCommand, PicturesShowTheGridAndTablesOffScreenToo)
{
    fill(3, 5);
    const QString png = dir.filePath(QStringLiteral("grid.png"));
    SaveTableToDisk(settings, project, progress, true, QStringLiteral("Save"), true, grid,
        [&](const QString&, const QStringList& filters, int) {
            EXPECT_EQ(filters.size(), 17);
            return SaveTableChoice { png, 17 };
        });
    QImage shot(png);
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(shot.width(), 50);
    EXPECT_GT(shot.height(), 20);
    // A table that is no grid on screen: laid out for the picture (a bitmap from the typed extension).
    const QString bmp = dir.filePath(QStringLiteral("rows.bmp"));
    SaveTableToDisk(settings, project, progress, true, QStringLiteral("Save"), true,
        [] {
            return QList<QStringList> { { "Word", "N" }, { "tax", "3" } };
        },
        [&](const QString&, const QStringList&, int) {
            return SaveTableChoice { bmp, 9 };
        });
    EXPECT_FALSE(QImage(bmp).isNull());
    EXPECT_EQ(QImageReader(bmp).format(), QByteArray("bmp"));
}
