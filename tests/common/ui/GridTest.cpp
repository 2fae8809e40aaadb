// String grid: fitting columns and rows, copying as text, the block with its headers, sorting, and
// pictures saved in the format the file name says (read back with Qt's image readers).
#include "TestSupport.h"
#include "common/ui/ControlRoutines.h"
#include "common/ui/GridBlockCopier.h"
#include "common/ui/GridFitting.h"
#include "common/ui/GridPicture.h"
#include "common/ui/StringGrid.h"
#include "common/ui/TreeControl.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

// A 3-column grid: a header row, then the rows given.
void fill(StringGrid& grid, const QList<QStringList>& rows)
{
    grid.setColCount(int(rows.first().size()));
    grid.setRowCount(int(rows.size()));
    grid.beginUpdate();
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid.setCell(c, r, rows[r][c]);
    grid.endUpdate();
}

} // namespace

TEST(GridFitting, ColumnWidthFromHeaderCellsAndLimit)
{
    StringGrid grid;
    const QString wide(400, QLatin1Char('W'));
    fill(grid,
        { { QStringLiteral("WORD"), QStringLiteral("F"), QStringLiteral("LONG") },
            { QStringLiteral("a"), QStringLiteral("a much longer text"), wide },
            { QStringLiteral("b"), QStringLiteral("x"), QStringLiteral("y") } });
    const int margin = 5;
    const int header = int(std::lround(1.2 * grid.textWidth(QStringLiteral("WORD")))) + margin + 3;
    struct Case {
        const char* name;
        int col;
        int limit;
        int expected;
    };
    const QList<Case> cases {
        // Sized by its header: the margin and the 3 pixels count twice.
        { "header", 0, 0, margin + header + 3 },
        // Sized by a cell: once.
        { "cell", 1, 0, margin + grid.textWidth(QStringLiteral("a much longer text")) + 3 },
        // A cell wider than the limit: margin + limit + 3.
        { "limit", 2, 300, margin + 300 + 3 },
        // Limit 0 means 2000.
        { "limit 0", 2, 0, margin + std::min(2000, grid.textWidth(wide)) + 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FitGridColumn(&grid, c.col, margin, c.limit);
        EXPECT_EQ(grid.colWidth(c.col), c.expected);
    }
    grid.setTag(-9); // no header width
    FitGridColumn(&grid, 0, margin, 0);
    EXPECT_EQ(grid.colWidth(0), margin + 10 + 3);
    FitGridColumn(&grid, 7, margin, 0); // a column that does not exist is left alone
}

TEST(GridFitting, RowHeightsFromWrappedText)
{
    StringGrid grid;
    fill(grid, { { QStringLiteral("H") }, { QStringLiteral("short") }, { QString(300, QLatin1Char('m')) } });
    grid.setColWidth(0, 100);
    grid.setWordWrap(false);
    grid.setRowHeight(2, 70);
    FitGridRowHeights(&grid, 0, false, 1, 500);
    EXPECT_EQ(grid.rowHeight(2), grid.defaultRowHeight()); // no wrapping: default heights

    grid.setWordWrap(true);
    FitGridRowHeights(&grid, 0, false, 1, 500);
    const int lines = grid.textWidth(QString(300, QLatin1Char('m'))) / 100 + 1;
    const int expected = std::min(500, int(std::lround(lines * grid.fontMetrics().height() * 1.08)) + 7);
    EXPECT_EQ(grid.rowHeight(2), expected);
    EXPECT_EQ(grid.rowHeight(1), grid.defaultRowHeight());

    FitGridRowHeights(&grid, 0, false, 1, 40); // capped by the limit
    EXPECT_EQ(grid.rowHeight(2), 40);
    grid.setRowHeight(1, 90);
    FitGridRowHeights(&grid, 0, true, 1, 500); // only grow: a taller row stays
    EXPECT_EQ(grid.rowHeight(1), 90);
}

TEST(GridCopy, WholeGridAsTextAndSelectionKept)
{
    StringGrid grid;
    fill(grid,
        { { QString(), QStringLiteral("FREQUENCY"), QStringLiteral("NOTE") },
            { QStringLiteral("apple"), QStringLiteral("12"), QStringLiteral("tab\there") },
            { QStringLiteral("pear"), QStringLiteral("3"), QStringLiteral("say \"hi\"\nbye") } });
    grid.selectBlock(QRect(QPoint(0, 2), QPoint(1, 2)));
    CopyGridToClipboard(&grid);
    EXPECT_EQ(QApplication::clipboard()->text(),
        QStringLiteral("\tFREQUENCY\tNOTE\napple\t12\t\"tab\there\"\npear\t3\t\"say \"\"hi\"\"\nbye\"\n"));
    EXPECT_FALSE(grid.copyInProgress());
    EXPECT_EQ(grid.selectedBlock(), QRect(QPoint(0, 2), QPoint(1, 2)));
    EXPECT_TRUE(grid.look().activeRow);
}

TEST(GridCopy, SelectedBlockWithItsHeaders)
{
    // One fixed row and one fixed column; copying a 2 x 3 block gives a 3 x 4 table.
    StringGrid grid;
    fill(grid,
        { { QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") },
            { QStringLiteral("r1"), QStringLiteral("a1"), QStringLiteral("b1"), QStringLiteral("c1") },
            { QStringLiteral("r2"), QStringLiteral("a2"), QStringLiteral("b2"), QStringLiteral("c2") },
            { QStringLiteral("r3"), QStringLiteral("a3"), QStringLiteral("b3"), QStringLiteral("c3") } });
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.selectBlock(QRect(QPoint(2, 1), QPoint(3, 3))); // columns B..C, rows r1..r3
    const QString text = GridBlockCopier::CopySelectionWithHeaders(&grid);
    EXPECT_EQ(text, QStringLiteral("\tB\tC\nr1\tb1\tc1\nr2\tb2\tc2\nr3\tb3\tc3\n"));
    EXPECT_EQ(QApplication::clipboard()->text(), text);
}

TEST(GridSort, NumbersByValueTextsWithoutCaseAndColoursTravel)
{
    StringGrid grid;
    fill(grid,
        { { QStringLiteral("W"), QStringLiteral("N") }, { QStringLiteral("beta"), QStringLiteral("10") },
            { QStringLiteral("Alpha"), QStringLiteral("9") }, { QStringLiteral("gamma"), QStringLiteral("100") } });
    grid.setCellColors(0, 1, Qt::red);
    grid.sortByColumn(1, false);
    EXPECT_EQ(grid.cell(0, 0), QStringLiteral("W"));
    EXPECT_EQ(grid.cell(0, 1), QStringLiteral("gamma"));
    EXPECT_EQ(grid.cell(0, 2), QStringLiteral("beta"));
    EXPECT_EQ(grid.gridModel()->cellLook(0, 2).background, QColor(Qt::red));
    grid.sortByColumn(0, true);
    EXPECT_EQ(grid.cell(0, 1), QStringLiteral("Alpha"));
    EXPECT_EQ(grid.cell(0, 3), QStringLiteral("gamma"));
}

TEST(GridPicture, SavedInTheFormatTheFileNameSays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    StringGrid grid;
    fill(grid,
        { { QStringLiteral("H1"), QStringLiteral("H2") }, { QStringLiteral("a"), QString() },
            { QStringLiteral("b"), QString() } });
    grid.setColWidth(0, 60);
    grid.setColWidth(1, 40);
    grid.setCellColors(1, 1, QColor(200, 0, 0));
    grid.setSortIndicatorShown(true);
    const QSize expected(60 + 40 + 1, grid.rowHeight(0) + grid.rowHeight(1) + grid.rowHeight(2) + 1);
    struct Case {
        const char* file;
        QByteArray format;
    };
    // A .jpg name gets a JPEG file, not a bitmap under the wrong name; an unknown extension a bitmap.
    const QList<Case> cases { { "grid.png", "png" }, { "grid.Png", "png" }, { "grid.jpg", "jpeg" },
        { "grid.JPEG", "jpeg" }, { "grid.bmp", "bmp" }, { "grid.xyz", "bmp" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        ASSERT_TRUE(SaveGridAsPicture(&grid, path));
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), c.format);
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), expected);
        // The coloured cell (column 1, row 1) keeps its colour (JPEG within its loss).
        const QColor inside = image.pixelColor(60 + 20, grid.rowHeight(0) + grid.rowHeight(1) / 2);
        EXPECT_NEAR(inside.red(), 200, 12);
        EXPECT_NEAR(inside.green(), 0, 12);
    }
    EXPECT_TRUE(grid.sortIndicatorShown()); // restored after the capture
}

TEST(GridModel, HundredThousandRowsStayCheap)
{
    StringGrid grid;
    grid.setColCount(8);
    vxtest::ProcessorClock clock; // this thread's processor time, which a busy machine does not stretch
    clock.start();
    grid.beginUpdate();
    grid.setRowCount(100001);
    for (int r = 1; r <= 100000; ++r) {
        grid.setCell(0, r, QStringLiteral("word%1").arg(r));
        grid.setCell(1, r, QString::number(r % 977));
    }
    grid.endUpdate();
    grid.sortByColumn(1, false);
    EXPECT_EQ(grid.gridModel()->rowCount(), 100000);
    EXPECT_EQ(grid.cell(1, 1), QStringLiteral("976"));
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(GridPicture(grid).renderWhole().isNull()); // too tall for one picture
    QTemporaryDir dir;
    EXPECT_FALSE(SaveGridAsPicture(&grid, dir.filePath(QStringLiteral("big.png"))));
}

// Fitting the columns to their cells measures what a screen can show: a column of thousands of whole
// documents (retrieval by documents or long paragraphs) is fitted at once, still wider than any screen,
// and short cells exactly.
TEST(GridModel, FittingAColumnOfWholeDocumentsStaysCheap)
{
    StringGrid grid;
    grid.setColCount(2);
    grid.setRowCount(3001);
    QString document;
    while (document.size() < 60000)
        document += QStringLiteral("The union of the states, and of the people of the states. ");
    grid.beginUpdate();
    for (int r = 1; r <= 3000; ++r) {
        grid.setCell(0, r, QString::number(r));
        grid.setCell(1, r, document);
    }
    grid.endUpdate();
    vxtest::ProcessorClock clock;
    clock.start();
    grid.autoSizeColumns(8);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(grid.colWidth(0), grid.textWidth(QStringLiteral("3000")) + 8);
    EXPECT_GT(grid.colWidth(1), 2000);
}

TEST(TreeText, LinesIndentedByTabs)
{
    TreeControl tree;
    const QStringList lines { QStringLiteral("EMOTIONS"), QStringLiteral("\tJOY"), QStringLiteral("\t\thappy*"),
        QStringLiteral("\tFEAR"), QStringLiteral("OTHER") };
    tree.fromLines(lines);
    QStringList out;
    TreeToStringList(&tree, out);
    EXPECT_EQ(out, lines);
}
