// Report and session stores: creation with the tree page, pages of every type written from the program's
// controls and read back into them, the stores read by Debian's sqlite3 tool, markers, Miscdata, and a
// store of another format left untouched.
#include "data/ui/reports/ReportStores.h"

#include "common/environment/ProjectState.h"
#include "common/settings/Settings.h"
#include "common/ui/Chart.h"
#include "common/ui/StringGrid.h"
#include "common/ui/TreeControl.h"
#include "common/userio/ScriptedDialogs.h"

#include "FakeProjectLink.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QValueAxis>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Drives the report and session stores through real files in a temporary directory, with the
// project, the dialogs, the Shift key and the description editor replaced by fixture members.
// Pages are written from grids, charts, pictures and documents, then read back through the stores,
// through the content loaders, or by the sqlite3 tool as an independent reader. The report store
// has to be opened before a page is written to it, and the tests that use the tool on finished
// contents close it first. The last tests need no store and feed the content loaders directly,
// damaged input included.
class FakeStream : public PageStream
{
public:
    explicit FakeStream(QByteArray bytes)
        : bytes_(std::move(bytes))
    {
    }
    QByteArray saveToStream() const override { return bytes_; }

private:
    QByteArray bytes_;
};

// Runs Debian's sqlite3 tool on the store; answers its output (rows as "a|b|c" lines).
QString sqliteCli(const QString& file, const QString& sql)
{
    QProcess p;
    // Opened read-only, so that a check cannot change the store it looks at.
    p.start(QStringLiteral("sqlite3"), { QStringLiteral("-readonly"), file, sql });
    // A tool that is not installed, hangs for 30 seconds or reports an error turns into text
    // beginning with ERROR, which then shows up in the failed comparison. The exit code is looked
    // at only once the process has finished.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("ERROR: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A file that cannot be opened gives empty bytes, the same as an empty file, so compare with
// contents that are not empty.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The stores work on the fixture's own link and project and call back into it through the three
// hooks, so the fixture must outlive them.
class ReportStoresTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The stores take their folder and base name from this path: MRWProj.wpj leads to
        // MRWProj.sup and MRWProj.session beside it.
        project.ProjectOptionsFile = dir.filePath(QStringLiteral("MRWProj.wpj"));
        project.ProjectModified = false;
        stores = std::make_unique<ReportStores>(link, project);
        // The user name becomes the middle field of each page's info, and the marker text is what
        // ends up in the marker file.
        stores->state().ReportUserName = QStringLiteral("Ana");
        stores->state().ChangeMarkerText = QStringLiteral("3 - topics.py");
        // Reads the member at the time of the call, so a test can press Shift after the setup by
        // setting it.
        stores->shiftDown = [this] { return shift; };
        // Acts as a user who changes both texts and confirms. The changes go back through the
        // references, and the bold tags are there to be stripped before the page is stored.
        stores->editDescription = [this](QString& title, QString& description) {
            ++editorShown;
            title = QStringLiteral("Edited ") + title;
            description = QStringLiteral("<B>Kept</B> for the <B>report</B>");
            return true;
        };
        // Text and duration are joined into one string, so a single comparison such as "Saved!
        // 500" covers both.
        stores->flash
            = [this](const QString& text, int ms) { flashes.append(QStringLiteral("%1 %2").arg(text).arg(ms)); };
    }
    // Destroys the stores while everything their hooks refer to still exists; left to the member
    // order, the flash list and the Shift flag would go first.
    void TearDown() override { stores.reset(); }

    QString storePath() const { return dir.filePath(QStringLiteral("MRWProj.sup")); }

    // Declared first and therefore destroyed last, so the folder is removed only after the members
    // below are gone.
    QTemporaryDir dir;
    // The state of the project whose stores these are.
    ProjectState project;
    FakeProjectLink link;
    ScriptedDialogs dialogs;
    // Must follow the dialogs member it refers to, so that it is undone before that member is
    // destroyed.
    ScopedUserDialogs scoped { dialogs };
    std::unique_ptr<ReportStores> stores;
    bool shift = false;
    int editorShown = 0;
    QStringList flashes;
};

TEST_F(ReportStoresTest, NewStoreHasItsTablesTreePageAndSampleNote)
{
    stores->OpenSupplementStore();
    ASSERT_TRUE(stores->state().SupplementStoreOpen);
    EXPECT_EQ(stores->state().SupplementFile, storePath());
    // Names starting with sqlite_ are left out because SQLite keeps its own internal tables under
    // them.
    EXPECT_EQ(sqliteCli(storePath(),
                  QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT "
                                 "LIKE 'sqlite_%' ORDER BY name")),
        QStringLiteral("LogT\nMM\nMiscdata\nOUTPUT"));
    // Page info is three fields separated by tabs, shown here with slashes: a letter, the user and
    // the title. The trailing 1 says that the random key is null, unlike pages added later, which
    // do get a key.
    EXPECT_EQ(sqliteCli(storePath(),
                  QStringLiteral("SELECT PageId, PageType, replace(PageInfo, char(9), '/'), PageRandomKey IS NULL "
                                 "FROM OUTPUT ORDER BY PageId")),
        QStringLiteral("1|10|T/Ana/MRWProj|1\n2|10|T/Ana/Sample note|1"));

    // The argument picks the store: false reads the report store, true the session store.
    const QList<ReportPage> pages = stores->readPages(false);
    ASSERT_EQ(pages.size(), 2);
    TreeControl tree;
    ASSERT_TRUE(LoadTreeContent(pages[0].content, tree));
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Project MRWProj"));
    EXPECT_EQ(root->data(0, kTreeImageRole).toInt(), 10);
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("Notes"));
    // The tag of a tree node holds the id of the page it stands for; this is the link from the
    // tree to the note.
    EXPECT_EQ(root->child(0)->data(0, kTreeTagRole).toLongLong(), pages[1].id);
    EXPECT_EQ(root->child(0)->data(0, kTreeImageRole).toInt(), 0);

    // Reopening keeps what is there and adds no second tree page.
    stores->CloseSupplementStore();
    stores->OpenSupplementStore();
    EXPECT_EQ(stores->readPages(false).size(), 2);
}

TEST_F(ReportStoresTest, PagesOfEveryTypeRoundTripThroughTheReportStore)
{
    stores->OpenSupplementStore();
    // Cleared after the opening, so that the true value checked at the end comes from the page
    // writers alone.
    project.ProjectModified = false;

    StringGrid grid;
    grid.setColCount(4);
    grid.setRowCount(3);
    const QStringList header { QStringLiteral("Word"), QStringLiteral("Secret"), QStringLiteral("Freq"),
        QStringLiteral("Ünïcode €") };
    grid.gridModel()->setRowTexts(0, header);
    // The tab and the line break inside cells would break any format that used them as separators.
    grid.gridModel()->setRowTexts(
        1, { QStringLiteral("apple"), QStringLiteral("x"), QStringLiteral("12"), QStringLiteral("tab\there") });
    grid.gridModel()->setRowTexts(
        2, { QStringLiteral("pear"), QStringLiteral("y"), QStringLiteral("7"), QStringLiteral("line\nbreak") });
    grid.setColWidth(0, 90);
    grid.setColWidth(2, 55);
    grid.setColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    // Arguments are column, row, columns, rows: the merge covers columns 2 and 3 of row 0. Hiding
    // column 1 just below means that it must start at column 1 in the stored page.
    grid.mergeCells(2, 0, 2, 1);
    grid.hideColumn(1);
    stores->AddGridPage(QStringLiteral("Frequencies"), QStringLiteral("All <B>words</B>"), false, grid);
    // Hidden columns are left out of the page, but this must not alter the grid the user is still
    // looking at.
    EXPECT_TRUE(grid.isColumnHidden(1)) << "the window's grid keeps its hidden column";
    EXPECT_FALSE(grid.isColumnHidden(0));

    Chart chart;
    chart.addBarSeries(QStringLiteral("Counts"), { QStringLiteral("a"), QStringLiteral("b") }, { 3, 5 });
    chart.setTitleText(QStringLiteral("Top words"));
    chart.axes().setTitle(Chart::Axis::Bottom, QStringLiteral("Word"));
    chart.axes().setTitle(Chart::Axis::Left, QStringLiteral("Frequency"));
    chart.axes().setRange(Chart::Axis::Left, 0, 10);
    chart.setMarksVisible(true);
    chart.setWallColor(QColor(240, 250, 255));
    stores->AddChartPage(QStringLiteral("Chart"), QString(), chart);

    Chart lines;
    // A line and a pie series share one chart, so each series has to carry its own kind and data.
    lines.addLineSeries(QStringLiteral("Trend"), { QPointF(1, 2), QPointF(2, 4.5) });
    lines.addPieSeries(QStringLiteral("Share"), { QStringLiteral("x"), QStringLiteral("y") }, { 1, 3 }, 0.4);
    stores->AddChartPage(QStringLiteral("Lines"), QString(), lines);

    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The coloured square sits off centre, so a shifted or mirrored picture would not compare
    // equal.
    QPainter(&picture).fillRect(5, 5, 10, 10, QColor(200, 20, 40));
    stores->AddPicturePage(QStringLiteral("Map"), QString(), false, picture);

    // The length is given because of the zero byte in the middle; without it the text would end
    // after "diagram" and the test would miss contents cut at a zero.
    stores->AddDiagramPage(QStringLiteral("Links"), QString(), FakeStream(QByteArray("diagram\0bytes", 13)));
    stores->AddWordCloudPage(QStringLiteral("Cloud"), QString(), FakeStream(QByteArray("cloud")));

    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Plain and "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("bold ✓"), bold);
    stores->AddRichTextPage(QStringLiteral("Notes"), QString(), document, 0, false);

    const QList<ReportPage> pages = stores->readPages(false);
    // Two pages come from creating the store and seven were added above. They are read back in the
    // order of writing, so added page i is found at index 2 + i.
    ASSERT_EQ(pages.size(), 2 + 7);
    const int types[] = { kGridPage, kChartPage, kChartPage, kPicturePage, kDiagramPage, kWordCloudPage, 0 };
    for (int i = 0; i < 7; ++i) {
        const ReportPage& p = pages[2 + i];
        EXPECT_EQ(p.type, types[i]) << i;
        EXPECT_TRUE(p.info.startsWith(QStringLiteral("V\tAna\t"))) << i;
        EXPECT_TRUE(p.date.isValid()) << i;
        ASSERT_TRUE(p.randomKey.isValid()) << i;
        // The key must lie between 0 and 2147483646, which fits a signed 32-bit integer.
        EXPECT_GE(p.randomKey.toLongLong(), 0);
        EXPECT_LE(p.randomKey.toLongLong(), 2147483646);
    }
    // The description was passed with bold tags, which are removed even when the editor is not
    // shown.
    EXPECT_EQ(pages[2].comment, QStringLiteral("All words"));

    StringGrid back;
    ASSERT_TRUE(LoadGridContent(pages[2].content, back));
    // Four columns less the hidden one. Source columns 0, 2 and 3 become 0, 1 and 2, and the
    // widths, alignments and merges below have to follow: the 55 set on column 2 is now found on
    // column 1.
    ASSERT_EQ(back.colCount(), 3);
    ASSERT_EQ(back.rowCount(), 3);
    EXPECT_EQ(back.gridModel()->rowTexts(0), QStringList({ header[0], header[2], header[3] }));
    // Cells are addressed by column and then row, so this is the last column of the first data
    // row.
    EXPECT_EQ(back.cell(2, 1), QStringLiteral("tab\there"));
    EXPECT_EQ(back.cell(2, 2), QStringLiteral("line\nbreak"));
    EXPECT_EQ(back.colWidth(0), 90);
    EXPECT_EQ(back.colWidth(1), 55);
    EXPECT_EQ(back.gridModel()->colAlignment(1), Qt::AlignRight | Qt::AlignVCenter);
    ASSERT_EQ(back.gridModel()->merges().size(), 1);
    EXPECT_EQ(back.gridModel()->merges()[0].col, 1);
    EXPECT_EQ(back.gridModel()->merges()[0].cols, 2);

    Chart chartBack;
    ASSERT_TRUE(LoadChartContent(pages[3].content, chartBack));
    EXPECT_EQ(chartBack.titleText(), QStringLiteral("Top words"));
    EXPECT_EQ(chartBack.seriesCount(), 1);
    EXPECT_EQ(chartBack.axes().labels(Chart::Axis::Bottom), QStringList({ QStringLiteral("a"), QStringLiteral("b") }));
    EXPECT_EQ(chartBack.axes().title(Chart::Axis::Left), QStringLiteral("Frequency"));
    EXPECT_EQ(chartBack.axes().title(Chart::Axis::Bottom), QStringLiteral("Word"));
    EXPECT_TRUE(chartBack.marksVisible());
    EXPECT_EQ(chartBack.wallColor(), QColor(240, 250, 255));
    // No series colour was set above, so the source chart itself supplies the expected one.
    EXPECT_EQ(chartBack.seriesColor(0), chart.seriesColor(0));
    // The same chart written again gives the same bytes: nothing was lost on the way.
    EXPECT_EQ(SaveChartContent(chartBack), pages[3].content);

    Chart linesBack;
    ASSERT_TRUE(LoadChartContent(pages[4].content, linesBack));
    EXPECT_EQ(linesBack.seriesCount(), 2);
    EXPECT_EQ(linesBack.pointCount(0), 2);
    EXPECT_EQ(linesBack.pointCount(1), 2);
    EXPECT_EQ(SaveChartContent(linesBack), pages[4].content);

    QImage pictureBack;
    ASSERT_TRUE(LoadPictureContent(pages[5].content, pictureBack));
    // Image comparison also takes the pixel format into account, and a loaded picture need not
    // have the one it was made with.
    EXPECT_EQ(pictureBack.convertToFormat(QImage::Format_RGB32), picture);

    // Diagram and word cloud contents are stored exactly as the stream gave them, with nothing
    // added or converted.
    EXPECT_EQ(pages[6].content, QByteArray("diagram\0bytes", 13));
    EXPECT_EQ(pages[7].content, QByteArray("cloud"));

    QTextDocument documentBack;
    ASSERT_TRUE(LoadRichTextContent(pages[8].content, documentBack));
    EXPECT_EQ(documentBack.toPlainText(), QStringLiteral("Plain and bold ✓"));
    QTextCursor c(&documentBack);
    // "Plain and " takes ten characters, and the format is that of the character before the
    // cursor, so position 12 lies well inside the bold word.
    c.setPosition(12);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);

    // Marks and confirmations: every page marks the report changed; "Saved!" is flashed except for the
    // link diagram and the word cloud; the marker file names the last script import.
    EXPECT_EQ(link.reportChangedCalls, 7);
    EXPECT_TRUE(project.ProjectModified);
    // One grid, two charts, one picture and one rich text make the five.
    EXPECT_EQ(flashes.size(), 5);
    EXPECT_EQ(flashes.first(), QStringLiteral("Saved! 500"));
    // The marker file holds the marker text from the setup and a line feed.
    EXPECT_EQ(fileBytes(dir.filePath(QStringLiteral("MBTree.new"))), QByteArray("3 - topics.py\n"));
}

TEST_F(ReportStoresTest, Sqlite3ToolReadsThePagesAndTheirContents)
{
    stores->OpenSupplementStore();
    StringGrid grid;
    grid.setColCount(2);
    grid.setRowCount(2);
    grid.gridModel()->setRowTexts(0, { QStringLiteral("Word"), QStringLiteral("Freq") });
    // The accented letter shows whether text reaches the file as UTF-8 that another program can
    // read.
    grid.gridModel()->setRowTexts(1, { QStringLiteral("café"), QStringLiteral("4") });
    stores->AddGridPage(QStringLiteral("Words"), QStringLiteral("desc"), false, grid);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    stores->AddPicturePage(QStringLiteral("Pic"), QString(), false, picture);
    // Closed first, so the tool sees the file as the stores leave it behind.
    stores->CloseSupplementStore();

    // The cast hands the content to json_extract as text. The JSON lists rows first, so
    // cells[1][0] is row 1, column 0, the reverse of the grid's own addressing.
    EXPECT_EQ(sqliteCli(storePath(),
                  QStringLiteral("SELECT PageType, replace(PageInfo, char(9), '/'), PageComment, "
                                 "json_extract(CAST(PageContent AS TEXT), '$.cells[1][0]') FROM OUTPUT WHERE "
                                 "PageType = 1")),
        QStringLiteral("1|V/Ana/Words|desc|café"));
    // The picture is a PNG: its signature, read by the tool as hex.
    EXPECT_EQ(sqliteCli(storePath(),
                  QStringLiteral("SELECT hex(substr(PageContent, 1, 8)) FROM OUTPUT WHERE "
                                 "PageType = 3")),
        QStringLiteral("89504E470D0A1A0A"));
    // The whole file must be a well-formed database, beyond the few values read above.
    EXPECT_EQ(sqliteCli(storePath(), QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

TEST_F(ReportStoresTest, ShiftOpensTheDescriptionEditorAndBoldMarksAreRemoved)
{
    stores->OpenSupplementStore();
    shift = true;
    Chart chart;
    stores->AddChartPage(QStringLiteral("Chart"), QStringLiteral("old"), chart);
    EXPECT_EQ(editorShown, 1);
    const ReportPage page = stores->readPages(false).last();
    // Both texts come from the editor: the title replaces the one passed in, and "old" gives way
    // to the new description without its tags.
    EXPECT_EQ(page.info, QStringLiteral("V\tAna\tEdited Chart"));
    EXPECT_EQ(page.comment, QStringLiteral("Kept for the report"));

    // Pages sent to the session store never ask.
    QImage picture(2, 2, QImage::Format_RGB32);
    // Shift is still held down here, so the unchanged count below is due to the session target
    // alone.
    stores->AddPicturePage(QStringLiteral("P"), QString(), true, picture);
    EXPECT_EQ(editorShown, 1);
}

TEST_F(ReportStoresTest, SessionStoreKeepsGridPicturesAndTextsApart)
{
    stores->OpenSupplementStore();
    // Only the three pages below should be counted, whatever opening the store did.
    link.reportChangedCalls = 0;
    StringGrid grid;
    grid.setColCount(2);
    grid.setRowCount(2);
    // A long header beside a one-letter one makes the column fitting checked at the end visible on
    // both columns.
    grid.gridModel()->setRowTexts(0, { QStringLiteral("A long column header"), QStringLiteral("n") });
    // The test opens only the report store itself; pages sent with true still have to land in a
    // session file of their own.
    stores->AddGridPage(QStringLiteral("G"), QString(), true, grid);
    QImage picture(3, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    stores->AddPicturePage(QStringLiteral("P"), QString(), true, picture);
    QTextDocument document(QStringLiteral("text"));
    stores->AddRichTextPage(QStringLiteral("T"), QString(), document, 0, true);

    EXPECT_EQ(stores->state().SessionFile, dir.filePath(QStringLiteral("MRWProj.session")));
    const QList<ReportPage> session = stores->readPages(true);
    ASSERT_EQ(session.size(), 4); // the tree page, then the three pages
    EXPECT_EQ(session[0].type, kTreePage);
    TreeControl tree;
    ASSERT_TRUE(LoadTreeContent(session[0].content, tree));
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 0) << "no sample note in the session store";
    EXPECT_EQ(session[1].type, kGridPage);
    EXPECT_EQ(session[2].type, kPicturePage);
    EXPECT_EQ(session[3].type, kRichTextPage);
    // These two are the tree page and the sample note from creating the store.
    EXPECT_EQ(stores->readPages(false).size(), 2) << "the report store got nothing";
    // Only the grid marks the report changed; nothing is flashed; both markers are written.
    EXPECT_EQ(link.reportChangedCalls, 1);
    EXPECT_TRUE(flashes.isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("session.new"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("MBTree.new"))));
    // Session grids have their columns fitted: 50 to 500 pixels.
    StringGrid back;
    ASSERT_TRUE(LoadGridContent(session[1].content, back));
    // The long header needs more than the minimum, while "n" would need less and is raised to
    // exactly 50.
    EXPECT_GT(back.colWidth(0), 50);
    EXPECT_EQ(back.colWidth(1), 50);
}

TEST_F(ReportStoresTest, StoreOfAnotherFormatIsKeptUntouchedAndReported)
{
    // A store from an older version, with the extension in capitals as packages carry it.
    const QString old = dir.filePath(QStringLiteral("MRWProj.SUP"));
    // The bytes do not begin with SQLite's file header, so the file cannot be taken for a store.
    // The length is spelled out to match the 25 bytes kept for the comparison at the end.
    const QByteArray oldBytes("ABS-DB\x01\x02 old report pages", 25);
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(oldBytes);
    }
    stores->OpenSupplementStore();
    EXPECT_FALSE(stores->isSupplementOpen());
    // The file is found despite its capital extension, and the state names that very file and not
    // the usual lower-case path.
    EXPECT_EQ(stores->state().SupplementFile, old);
    // Opening tells the user once and returns normally; the refused store then shows only in the
    // state and in the calls below.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("MRWProj.SUP cannot be read")));

    Chart chart;
    // A page that cannot be stored is an error the caller must notice, whereas the Miscdata calls
    // below do nothing and read back empty text.
    EXPECT_THROW(stores->AddChartPage(QStringLiteral("C"), QString(), chart), ReportStoreError);
    EXPECT_TRUE(flashes.isEmpty());
    stores->WriteMiscData(1, QStringLiteral("x"));
    EXPECT_EQ(stores->ReadMiscData(1), QString());
    stores->CloseSupplementStore();
    // Compared after closing, so that anything written on close would be noticed too.
    EXPECT_EQ(fileBytes(old), oldBytes);
    EXPECT_FALSE(QFile::exists(storePath())) << "no second store beside it";
}

TEST_F(ReportStoresTest, WritersWithoutAnOpenStoreFailLoudly)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    // Nothing was opened beforehand: the report store is not opened on demand, and the writer must
    // throw before it marks the report changed.
    EXPECT_THROW(stores->AddPicturePage(QStringLiteral("P"), QString(), false, picture), ReportStoreError);
    EXPECT_EQ(link.reportChangedCalls, 0);
    EXPECT_TRUE(flashes.isEmpty());
}

TEST_F(ReportStoresTest, FailedPostIsReportedAndNeverConfirmed)
{
    stores->OpenSupplementStore();
    link.reportChangedCalls = 0;
    // Another program damages the store while it is open.
    QProcess p;
    // Started directly because the helper above opens the store read-only and could not drop the
    // table.
    p.start(QStringLiteral("sqlite3"), { storePath(), QStringLiteral("DROP TABLE OUTPUT") });
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0);

    Chart chart;
    // Caught by hand because the message is examined too: it has to begin with the path of the
    // store that failed.
    try {
        stores->AddChartPage(QStringLiteral("C"), QString(), chart);
        FAIL() << "the page writer reported success";
    } catch (const ReportStoreError& e) {
        EXPECT_TRUE(e.text().startsWith(storePath())) << e.text().toStdString();
    }
    EXPECT_TRUE(flashes.isEmpty()) << "no \"Saved!\" for a page that was not stored";
    // The change mark must come after the successful write, or a lost page would still mark the
    // report as changed.
    EXPECT_EQ(link.reportChangedCalls, 0);
}

TEST_F(ReportStoresTest, MiscdataKeepsOneTextPerType)
{
    stores->OpenSupplementStore();
    // A type never written reads as empty text and is not an error.
    EXPECT_EQ(stores->ReadMiscData(7), QString());
    stores->WriteMiscData(7, QStringLiteral("first"));
    stores->WriteMiscData(8, QStringLiteral("other"));
    // Writing type 7 again replaces its text; the tool's output below shows one row per type, not
    // three rows.
    stores->WriteMiscData(7, QStringLiteral("second ✓"));
    EXPECT_EQ(stores->ReadMiscData(7), QStringLiteral("second ✓"));
    EXPECT_EQ(stores->ReadMiscData(8), QStringLiteral("other"));
    stores->CloseSupplementStore();
    EXPECT_EQ(sqliteCli(storePath(), QStringLiteral("SELECT Type, Content FROM Miscdata ORDER BY Type")),
        QStringLiteral("7|second ✓\n8|other"));
}

TEST(PageContentTest, DamagedContentsAreRefused)
{
    // The cases are empty bytes, text that is not JSON, a page of another kind, an unsupported
    // version, five rows announced without any cells, and a column count far too large to
    // allocate.
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("not json"),
        QByteArray(R"({"format":"vx-chart","version":1})"),
        QByteArray(R"({"format":"vx-grid","version":2,"colCount":1,"rowCount":1,"cells":[["a"]]})"),
        QByteArray(
            R"({"format":"vx-grid","version":1,"colCount":1,"rowCount":5,"fixedRows":1,"fixedCols":0,"cells":[]})"),
        QByteArray(
            R"({"format":"vx-grid","version":1,"colCount":99999999,"rowCount":1,"fixedRows":0,"fixedCols":0,"cells":[[]]})"),
    };
    for (const QByteArray& content : cases) {
        StringGrid grid;
        // Filled beforehand to show that a refused page leaves the target as it was: the content
        // has to be checked before the grid is changed.
        grid.setCell(0, 0, QStringLiteral("kept"));
        EXPECT_FALSE(LoadGridContent(content, grid)) << content.constData();
        EXPECT_EQ(grid.cell(0, 0), QStringLiteral("kept"));
        TreeControl tree;
        // None of the cases is a tree page, so the tree loader must refuse them all as well.
        EXPECT_FALSE(LoadTreeContent(content, tree));
    }
    // A merge reaching outside the grid is dropped, the rest of the page loads.
    StringGrid grid;
    // The merge starts at column 1 and spans five columns, although the grid has only two.
    EXPECT_TRUE(LoadGridContent(
        R"({"format":"vx-grid","version":1,"colCount":2,"rowCount":1,"fixedRows":1,"fixedCols":0,"merges":[[1,0,5,1]],"cells":[["a","b"]]})",
        grid));
    EXPECT_TRUE(grid.gridModel()->merges().isEmpty());
    EXPECT_EQ(grid.cell(1, 0), QStringLiteral("b"));
    // RTF content is only read through a converter.
    QTextDocument document;
    EXPECT_FALSE(LoadRichTextContent("{\\rtf1 hello}", document));
}

// A map's labelled points: positions, labels, colours and mark sizes come back whole; sizes a page
// cannot mean (negative, not finite, larger than a chart) are not taken as they stand.
TEST(PageContentTest, MapPointsComeBackWithTheirLabelsColoursAndSizes)
{
    Chart chart;
    chart.setTitleText(QStringLiteral("2D Concept map"));
    // The middle point has no colour of its own and takes that of the series, which the check on
    // the colours below expects in its place.
    chart.addPointSeries(QStringLiteral("Items"), { QPointF(-0.5, 0.25), QPointF(0.75, -1), QPointF(0, 0) },
        { QStringLiteral("TAX"), QStringLiteral("ÉCOLE"), QStringLiteral("WAR") }, { Qt::red, QColor(), Qt::blue },
        { 8, 30.5, 12 });
    chart.axes().setRange(Chart::Axis::Bottom, -1.2, 1.2);
    chart.axes().setRange(Chart::Axis::Left, -1.5, 1.5);
    const QByteArray content = SaveChartContent(chart);
    Chart back;
    ASSERT_TRUE(LoadChartContent(content, back));
    const ChartSeriesData d = back.seriesData(0);
    EXPECT_EQ(d.kind, QStringLiteral("point"));
    EXPECT_EQ(d.labels, (QStringList { "TAX", "ÉCOLE", "WAR" }));
    // Each point gives two values, x and then y, so three points make six numbers.
    EXPECT_EQ(d.values, (QList<double> { -0.5, 0.25, 0.75, -1, 0, 0 }));
    EXPECT_EQ(d.colors, (QList<QColor> { Qt::red, chart.seriesColor(0), Qt::blue }));
    EXPECT_EQ(d.sizes, (QList<double> { 8, 30.5, 12 }));
    // Saving the loaded chart must give identical bytes, which also covers properties not checked
    // one by one.
    EXPECT_EQ(SaveChartContent(back), content);
    // The labels are drawn: the picture of the chart differs from one without them.
    Chart unlabelled;
    // Title, ranges, points, colours and sizes repeat those of the first chart, so that the empty
    // labels are the only difference that can change the picture.
    unlabelled.addPointSeries(QStringLiteral("Items"), { QPointF(-0.5, 0.25), QPointF(0.75, -1), QPointF(0, 0) }, { "", "", "" },
        { Qt::red, QColor(), Qt::blue }, { 8, 30.5, 12 });
    unlabelled.axes().setRange(Chart::Axis::Bottom, -1.2, 1.2);
    unlabelled.axes().setRange(Chart::Axis::Left, -1.5, 1.5);
    unlabelled.setTitleText(QStringLiteral("2D Concept map"));
    EXPECT_NE(back.renderImage(QSize(400, 300)), unlabelled.renderImage(QSize(400, 300)));

    Chart odd;
    ASSERT_TRUE(LoadChartContent(
        R"({"format":"vx-chart","version":1,"series":[{"kind":"point","points":[[0,0],[1,1],[2,2]],"labels":["a"],"sizes":[-3,1e300,"x"]}]})",
        odd));
    // The negative size and the text fall back to 8, and 1e300 is cut to 400.
    EXPECT_EQ(odd.seriesData(0).sizes, (QList<double> { 8, 400, 8 }));
    // One label for three points stays a list of one; it is not filled up to the number of points.
    EXPECT_EQ(odd.seriesData(0).labels, (QStringList { "a" }));
    // No result is checked: drawing three points with a single label only has to get through
    // without reading past the list.
    odd.renderImage(QSize(300, 200));
}

} // namespace

// A chart file whose two side axes carry different ranges (the right one made for its title shares the
// left one's series): it loads, both sides showing the range given last, and saves to a page that loads
// again. The left axis widened the range to its steps and the right one set it back, without end.
TEST(PageContentTest, SideAxesGivenDifferentRangesLoad)
{
    // The left axis gives only a maximum of 13, while the right one gives 6 to 53 and comes last,
    // so 6 to 53 is what both must show.
    const QByteArray content = R"({"format":"vx-chart","version":1,"title":"T",
        "axes":[{"title":"Frequency","max":13,"labelFormat":"%.0f"},{"title":""},{"title":"Right","min":6,"max":53}],
        "series":[{"kind":"bar","title":"F","categories":["x","y"],"values":[1,2]}]})";
    Chart chart;
    ASSERT_TRUE(LoadChartContent(content, chart));
    // The chart hands out axes by their general type; the cast gives null for any other kind of
    // axis, hence the assertion before the limits are read.
    auto* left = qobject_cast<QValueAxis*>(chart.axes().axis(Chart::Axis::Left));
    auto* right = qobject_cast<QValueAxis*>(chart.axes().axis(Chart::Axis::Right));
    ASSERT_TRUE(left && right);
    // Compared as a pair to check both ends at once, and exactly: the range must not be widened to
    // round steps.
    EXPECT_EQ(std::pair(left->min(), left->max()), std::pair(6.0, 53.0));
    EXPECT_EQ(std::pair(right->min(), right->max()), std::pair(6.0, 53.0));
    Chart again;
    EXPECT_TRUE(LoadChartContent(SaveChartContent(chart), again));
}
