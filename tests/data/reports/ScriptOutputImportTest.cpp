// Import of a script's output folder into the session store, case-level results into the project,
// and the type guesses for imported columns.
#include "data/ui/reports/ReportStores.h"

#include "common/environment/ProjectState.h"
#include "common/settings/Settings.h"
#include "common/ui/StringGrid.h"
#include "common/userio/ScriptedDialogs.h"

#include "FakeProjectLink.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Each test puts files into `outputs`, imports the folder through `stores`, then compares what
// came out: the pages read back from the session store, the calls and values recorded by `link`,
// and the messages kept by `dialogs`.
class ScriptOutputImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        ASSERT_TRUE(outputs.isValid());
        // The project has a folder of its own, so `outputs` holds just the files a test writes.
        project.ProjectOptionsFile = work.filePath(QStringLiteral("MRWProj.wpj"));
        stores = std::make_unique<ReportStores>(link, project);
        // Both hooks are set before the store opens: the key query answers false whatever the real
        // keyboard state, and flash messages are dropped.
        stores->shiftDown = [] { return false; };
        stores->flash = [](const QString&, int) {};
        stores->OpenSupplementStore();
    }
    // Ends the stores while the link, the dialogs and both folders still exist.
    void TearDown() override { stores.reset(); }

    // Writes a file of the output folder with a modification time `age` seconds ago.
    QString write(const QString& name, const QByteArray& bytes, int age)
    {
        const QString path = outputs.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.flush(); // the time is set after the data reached the file
        // A larger age means an older file: age 50 comes before age 10 in the import, whatever
        // order the test wrote them in.
        f.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime);
        return path;
    }

    // Encodes a real picture in memory, so the import gets bytes that decode, unlike the "not a
    // picture" file used further down.
    QByteArray png() const
    {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::green);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // The title is everything from the third tab-separated part of `info` on: "a\tb\tplot" gives
    // "plot". The tree page is left out because it is there before any import.
    QStringList sessionTitles()
    {
        QStringList titles;
        for (const ReportPage& p : stores->readPages(true))
            if (p.type != kTreePage)
                titles.append(p.info.section(QLatin1Char('\t'), 2));
        return titles;
    }

    QTemporaryDir work;
    QTemporaryDir outputs;
    // The state of the project whose store this is.
    ProjectState project;
    FakeProjectLink link;
    ScriptedDialogs dialogs;
    // Built from `dialogs`, so it must be declared after it; members are destroyed in reverse
    // order, which ends it first.
    ScopedUserDialogs scoped { dialogs };
    std::unique_ptr<ReportStores> stores;
};

TEST_F(ScriptOutputImportTest, TablesTextsAndPicturesBecomeSessionPagesOldestFirst)
{
    write(QStringLiteral("input.tab"), "RECNO\tTEXT\n1\tscript input\n", 50);
    write(QStringLiteral("words.tsv"), "WORD\tFREQ\nalpha\t3\nbeta\t1\n", 30);
    write(QStringLiteral("plot.png"), png(), 40);
    write(QStringLiteral("report.docx"), "PK not really", 20);
    // The single byte E9 followed by a space is not valid UTF-8, so the text comes out as "Café"
    // only if the import reads it as Windows-1252.
    write(QStringLiteral("notes.txt"), "Caf\xe9 notes", 10); // Windows-1252
    write(QStringLiteral("ignored.xyz"), "x", 5);

    // Three of the six files count. The script's input, the .docx and the unknown suffix give
    // neither a page nor a message.
    EXPECT_EQ(stores->ImportScriptOutputs(outputs.path(), QStringLiteral("topics.py"), false), 3);
    EXPECT_EQ(
        sessionTitles(), QStringList({ QStringLiteral("plot"), QStringLiteral("words"), QStringLiteral("notes") }));
    // The run number is read after the import, so the marker must carry the number of this run,
    // not of the one before.
    EXPECT_EQ(stores->state().ChangeMarkerText, QStringLiteral("%1 - topics.py").arg(stores->state().ScriptImportRuns));
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "no question, no failure";
    EXPECT_TRUE(link.calls.contains(QStringLiteral("paint off")));
    // Painting has to be switched on again as the very last call, or the window would stay frozen.
    EXPECT_EQ(link.calls.last(), QStringLiteral("paint on"));

    const QList<ReportPage> pages = stores->readPages(true);
    StringGrid grid;
    // Page 0 is the tree page, so the words table is page 2 and the notes are page 3.
    ASSERT_TRUE(LoadGridContent(pages[2].content, grid));
    EXPECT_EQ(grid.gridModel()->rowTexts(1), QStringList({ QStringLiteral("alpha"), QStringLiteral("3") }));
    QTextDocument text;
    ASSERT_TRUE(LoadRichTextContent(pages[3].content, text));
    EXPECT_EQ(text.toPlainText(), QStringLiteral("Café notes"));
    // Nothing was deleted when not asked.
    EXPECT_TRUE(QFile::exists(outputs.filePath(QStringLiteral("words.tsv"))));
}

TEST_F(ScriptOutputImportTest, DeleteRemovesOnlyWhatReachedTheProject)
{
    write(QStringLiteral("input.tab"), "RECNO\n1\n", 50);
    // Covers both quoting rules of CSV: a comma inside quotes does not split the cell, and a
    // doubled quote stands for one.
    write(QStringLiteral("a.csv"), "NAME,NOTE\n\"Smith, J\",\"said \"\"hi\"\"\"\n", 40);
    write(QStringLiteral("broken.png"), "not a picture", 30);
    write(QStringLiteral("c.docx"), "PK", 20);
    write(QStringLiteral("d.xls"), "workbook", 10); // no workbook reader installed

    // With true as the last argument a file is deleted once imported; a.csv is the one file here
    // that gets that far.
    EXPECT_EQ(stores->ImportScriptOutputs(outputs.path(), QStringLiteral("s.R"), true), 1);
    EXPECT_FALSE(QFile::exists(outputs.filePath(QStringLiteral("a.csv"))));
    for (const char* kept : { "input.tab", "broken.png", "c.docx", "d.xls" })
        EXPECT_TRUE(QFile::exists(outputs.filePath(QString::fromLatin1(kept)))) << kept;
    // Messages come in import order, oldest file first: broken.png (30 seconds) before d.xls (10).
    // The input file and the .docx are kept without a word.
    EXPECT_EQ(dialogs.shownTexts(),
        QStringList({ outputs.filePath(QStringLiteral("broken.png")) + QStringLiteral(" cannot be imported"),
            outputs.filePath(QStringLiteral("d.xls")) + QStringLiteral(" cannot be imported") }));

    StringGrid grid;
    ASSERT_TRUE(LoadGridContent(stores->readPages(true).last().content, grid));
    // The column comes before the row: (0, 1) is NAME and (1, 1) is NOTE of the first data row.
    EXPECT_EQ(grid.cell(0, 1), QStringLiteral("Smith, J"));
    EXPECT_EQ(grid.cell(1, 1), QStringLiteral("said \"hi\""));
}

TEST_F(ScriptOutputImportTest, CaseLevelResultsAskAndFillTheProjectTable)
{
    write(QStringLiteral("scores.tsv"), "RECNO\tTopic 1\tScore\n1\tgreen\t0.5\n3\tblue\t\n9\tred\t2\n", 10);
    // SCORE already exists in the project and TOPIC 1 does not, hence "append 1" and "replace 1"
    // in the question.
    link.storage.insert(QStringLiteral("SCORE"), ImportStorage::AsNumber);

    // The answer has to be queued before the import, which asks while it runs.
    dialogs.answer(mrYes);
    // The result counts session pages, so a table that went into the project adds nothing.
    EXPECT_EQ(stores->ImportScriptOutputs(outputs.path(), QStringLiteral("s.py"), false), 0);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text,
        QStringLiteral("The file SCORES.TSV contains record specficic information.\n\nDo you want to append 1 new "
                       "variables and replace 1 existing ones?"));
    // Skips the first recorded call. The old SCORE is dropped before the new columns are added,
    // all between one begin and end.
    EXPECT_EQ(link.calls.mid(1, 4),
        QStringList({ QStringLiteral("begin"), QStringLiteral("drop"), QStringLiteral("add"), QStringLiteral("end") }));
    EXPECT_EQ(link.dropped, QStringList({ QStringLiteral("SCORE") }));
    ASSERT_EQ(link.added.size(), 2);
    EXPECT_EQ(link.added[0].name, QStringLiteral("TOPIC 1"));
    EXPECT_EQ(link.added[0].type, QLatin1Char('C'));
    // The width of the longest text in the column, "green".
    EXPECT_EQ(link.added[0].length, 5);
    EXPECT_EQ(link.added[1].type, QLatin1Char('B'));
    // Cases 1 and 3 exist; case 9 does not. The empty score becomes a missing value.
    ASSERT_EQ(link.written.keys(), QList<int>({ 1, 3 }));
    // The second index follows the order of the added variables: 0 is TOPIC 1, 1 is SCORE.
    EXPECT_EQ(link.written[1][0].second.toString(), QStringLiteral("green"));
    EXPECT_DOUBLE_EQ(link.written[1][1].second.toDouble(), 0.5);
    EXPECT_FALSE(link.written[3][1].second.isValid());
    EXPECT_TRUE(stores->readPages(true).size() == 1) << "only the tree page: the table went into the project";
}

TEST_F(ScriptOutputImportTest, CaseLevelResultsRefusedBecomeAGridPage)
{
    write(QStringLiteral("scores.tsv"), "RECNO\tX\n1\t2\n", 10);
    dialogs.answer(mrNo);
    EXPECT_EQ(stores->ImportScriptOutputs(outputs.path(), QStringLiteral("s.py"), false), 1);
    // A refusal must leave the project untouched: no begin is recorded, and the table is kept as a
    // session page instead.
    EXPECT_FALSE(link.calls.contains(QStringLiteral("begin")));
    EXPECT_EQ(stores->readPages(true).last().type, kGridPage);
}

TEST(GuessColumnTypeTest, Table)
{
    // One character over the limit: 150 characters still give 'C', 151 give 'T'.
    const QString longText(151, QLatin1Char('w'));
    // One column's cells below the header, and the type expected for them. Empty cells and "." do
    // not make a column text, a decimal comma counts as a number, and one word is enough for 'C'
    // wherever it stands. A column without cells gives 'I'.
    struct Case {
        QStringList cells;
        QChar expected;
    } cases[] = {
        { { QStringLiteral("1"), QString(), QStringLiteral("2.5") }, QLatin1Char('B') },
        { { QStringLiteral("1"), QStringLiteral("."), QStringLiteral("3") }, QLatin1Char('I') },
        { { QStringLiteral("-2.5") }, QLatin1Char('B') },
        { { QStringLiteral("2,5"), QStringLiteral("4") }, QLatin1Char('B') },
        { { QStringLiteral("1.5"), QStringLiteral("abc"), QStringLiteral("2") }, QLatin1Char('C') },
        { { QStringLiteral("abc"), QStringLiteral("1.5") }, QLatin1Char('C') },
        { { QStringLiteral("x"), longText }, QLatin1Char('T') },
        { { QStringLiteral("x"), QString(150, QLatin1Char('w')) }, QLatin1Char('C') },
        { {}, QLatin1Char('I') },
    };
    for (const Case& c : cases) {
        StringGrid grid;
        grid.setColCount(1);
        // One row more than there are cells, for the header; the last case leaves a grid with the
        // header alone.
        grid.setRowCount(int(c.cells.size()) + 1);
        grid.setCell(0, 0, QStringLiteral("HEADER"));
        for (int r = 0; r < c.cells.size(); ++r)
            grid.setCell(0, r + 1, c.cells[r]);
        EXPECT_EQ(GuessColumnType(grid, 0), c.expected) << c.cells.join(QLatin1Char('|')).toStdString();
    }
}

} // namespace
