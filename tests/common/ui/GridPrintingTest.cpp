// Printing a grid with its title question, on pages that repeat the headings; headings turned 90
// degrees with the heading row fitted to them.
#include "common/ui/GridPrinting.h"
#include "common/ui/GridPicture.h"
#include "common/ui/InputLineDialog.h"
#include "common/ui/StringGrid.h"

#include <QFile>
#include <QLineEdit>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{
void fill(StringGrid& grid, int rows)
{
    grid.setColCount(4);
    grid.setRowCount(rows + 1);
    for (int c = 0; c < 4; ++c)
        grid.setCell(c, 0, c == 0 ? QString() : QStringLiteral("Heading number %1").arg(c));
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < 4; ++c)
            grid.setCell(c, r, QString::number(r * 10 + c));
}
} // namespace

TEST(GridPrinting, TitleQuestionAndPages)
{
    QTemporaryDir dir;
    StringGrid grid;
    fill(grid, 300);
    // Cancel prints nothing.
    setMyQueryAnswer([](InputLineDialog&) { return int(QDialog::Rejected); });
    QPdfWriter cancelled(dir.filePath("cancelled.pdf"));
    EXPECT_EQ(PrintTheGrid("Words by party", &grid, &cancelled), 0);

    // OK prints with the edited title; 300 rows take several pages.
    setMyQueryAnswer([](InputLineDialog& box) {
        EXPECT_EQ(box.windowTitle(), "Print title");
        EXPECT_EQ(box.valueEdit->text(), "Words by party");
        box.valueEdit->setText("Edited title");
        return int(QDialog::Accepted);
    });
    const QString path = dir.filePath("grid.pdf");
    {
        QPdfWriter pdf(path);
        EXPECT_GT(PrintTheGrid("Words by party", &grid, &pdf), 1);
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));

    // The next question offers the caller's title again, not the one edited before.
    static QString offered;
    setMyQueryAnswer([](InputLineDialog& box) {
        offered = box.valueEdit->text();
        return int(QDialog::Rejected);
    });
    QPdfWriter again(dir.filePath("again.pdf"));
    EXPECT_EQ(PrintTheGrid("Words by case", &grid, &again), 0);
    setMyQueryAnswer(nullptr);
    EXPECT_EQ(offered, "Words by case");

    // A short grid is one page.
    StringGrid small;
    fill(small, 3);
    QPdfWriter one(dir.filePath("one.pdf"));
    EXPECT_EQ(PrintGridPages("One", &small, one), 1);
}

TEST(GridPrinting, RotatedHeadingsFitTheirRow)
{
    StringGrid grid;
    fill(grid, 2);
    const int normal = grid.rowHeight(0);
    grid.setRotatedHeadings(true, 2);
    grid.fitRotatedHeadingRow(300);
    EXPECT_GT(grid.rowHeight(0), normal);
    EXPECT_LE(grid.rowHeight(0), 300);
    grid.fitRotatedHeadingRow(40);
    EXPECT_EQ(grid.rowHeight(0), 40) << "at most the given height";
    grid.setRotatedHeadings(false);
    grid.fitRotatedHeadingRow(300);
    EXPECT_EQ(grid.rowHeight(0), grid.defaultRowHeight());
    // The whole grid still draws.
    grid.setRotatedHeadings(true);
    EXPECT_FALSE(GridPicture(grid).renderWhole().isNull());
}
