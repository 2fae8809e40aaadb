// The bubble plot: bubble sizes from the largest value and the cell size, the cells it reads, flipping,
// removal, colours, and its picture read back by PIL.
#include "common/environment/ProgramState.h"
#include "common/ui/StringGrid.h"
#include "crosstab/charts/BubbleScale.h"
#include "crosstab/ui/BubblePlotWindow.h"

#include "TestSupport.h"
#include "engine/run/ProgramSession.h"
#include "engine/run/Session.h"

#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

TEST(BubbleScale, SizesFollowTheAreaOfTheValue)
{
    BubbleScale scale;
    EXPECT_EQ(scale.size(5), 0) << "no table yet";
    ASSERT_TRUE(scale.setCriteria(100, 40));
    struct {
        double value;
        int size;
    } const cases[] = { { 99, 38 }, { 30, 21 }, { 1, 4 }, { 100, 38 }, { 0, 0 }, { -3, 0 }, { 1e9, 150 } };
    for (const auto& c : cases)
        EXPECT_EQ(scale.size(c.value), c.size) << c.value;
    // The largest value's bubble lies 2 pixels inside its cell.
    EXPECT_EQ(scale.bubbleRect(QRect(0, 0, 40, 40), 100), QRect(2, 2, 36, 36));
    EXPECT_TRUE(scale.bubbleRect(QRect(0, 0, 40, 40), 0).isNull());
    // Only zero values: the table stays as it was.
    EXPECT_FALSE(scale.setCriteria(0, 40));
    EXPECT_EQ(scale.size(99), 38);
}

namespace
{
BubbleInput smallCrosstab()
{
    BubbleInput in;
    in.rowLabels = { "PEACE", "WAR", "TAX" };
    in.headings = { "Democrat", "Republican" };
    in.cells = { { "12.5%", "3" }, { "x", "" }, { "100", "0" } };
    in.title = "Total Frequency for PARTY";
    return in;
}
} // namespace

TEST(BubblePlotWindow, CellsFlipRemovalAndColours)
{
    vx::ProgramSession session;
    BubblePlotWindow w(session);
    w.LoadData(smallCrosstab());
    StringGrid* g = w.BGrid;
    EXPECT_EQ(w.largest(), 100);
    EXPECT_EQ(w.cellValue(1, 1), 12.5) << "a percent text reads as its number";
    EXPECT_FALSE(w.cellValue(1, 2).has_value()) << "no number, no bubble";
    EXPECT_EQ(w.scale().size(*w.cellValue(1, 3)), 38);

    // A colour on a selected cell follows it through two flips; the grid comes back as it was.
    g->selectBlock(QRect(QPoint(2, 1), QPoint(2, 1)));
    w.setSelectedColor(Qt::red);
    EXPECT_EQ(w.cellColor(2, 1), QColor(Qt::red));
    EXPECT_EQ(w.cellColor(1, 1), BubblePlotWindow::kDefaultColor);
    QList<QStringList> before;
    for (int r = 0; r < g->rowCount(); ++r)
        before << g->gridModel()->rowTexts(r);
    // Retrieval takes the selected cells as the crosstab has them, flipped or not.
    g->selectBlock(QRect(QPoint(1, 1), QPoint(2, 1)));
    const QList<QPair<QString, QString>> peace { { "PEACE", "Democrat" }, { "PEACE", "Republican" } };
    EXPECT_EQ(w.selectedCells(), peace);
    w.FlipAxesClick();
    EXPECT_EQ(g->colCount(), 4);
    EXPECT_EQ(g->cell(1, 2).trimmed(), "3") << "Republican's PEACE, now row 2 column 1";
    EXPECT_EQ(w.cellColor(1, 2), QColor(Qt::red));
    g->selectBlock(QRect(QPoint(1, 1), QPoint(1, 2)));
    EXPECT_EQ(w.selectedCells(), peace);
    w.FlipAxesClick();
    QList<QStringList> after;
    for (int r = 0; r < g->rowCount(); ++r)
        after << g->gridModel()->rowTexts(r);
    EXPECT_EQ(after, before);
    EXPECT_EQ(w.cellColor(2, 1), QColor(Qt::red));
    EXPECT_FALSE(w.transposed());

    // Removing the rows of the selection; the largest value and the sizes stay.
    g->selectBlock(QRect(QPoint(1, 1), QPoint(1, 2)));
    w.RemoveRowsClick();
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->cell(0, 1).trimmed(), "TAX");
    EXPECT_EQ(w.largest(), 100);
    g->selectBlock(QRect(QPoint(2, 1), QPoint(2, 1)));
    w.RemoveColumnsClick();
    EXPECT_EQ(g->colCount(), 2);
    EXPECT_EQ(g->cell(1, 0).trimmed(), "Democrat");
}

// "Change..." of the title and of the labels: the font taken, its description in the "Fonts" group, the
// cells sized again; a cancelled font dialog changes nothing.
TEST(BubblePlotWindow, FontsChangeTheTitleAndTheLabels)
{
    vx::ProgramSession session;
    BubblePlotWindow w(session);
    w.LoadData(smallCrosstab());
    QFont title(QStringLiteral("DejaVu Sans"), 14);
    title.setBold(true);
    title.setItalic(true);
    QFont labels(QStringLiteral("DejaVu Serif"), 11);
    labels.setUnderline(true);
    std::optional<QFont> answer = title;
    w.chooseFont = [&answer](const QFont&) { return answer; };
    w.TitleFontClick();
    EXPECT_EQ(w.titleFont.pointSize(), 14);
    EXPECT_EQ(w.FontStr1->text(), QStringLiteral(" DejaVu Sans Bold Italic 14"));
    answer = labels;
    w.LabelsFontClick();
    EXPECT_EQ(w.BGrid->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(w.FontStr2->text(), QStringLiteral(" DejaVu Serif Underline 11"));
    EXPECT_EQ(w.FontStr1->text(), QStringLiteral(" DejaVu Sans Bold Italic 14"));
    // The cells keep the size of the track bar in the new font.
    EXPECT_EQ(w.BGrid->columnWidth(1), w.FontSize->value());
    answer.reset();
    w.TitleFontClick();
    w.LabelsFontClick();
    EXPECT_EQ(w.titleFont.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(w.FontStr2->text(), QStringLiteral(" DejaVu Serif Underline 11"));
}

TEST(BubblePlotWindow, PictureOpensInPilWithABubbleWhereItsCellLies)
{
    vx::ProgramSession session;
    if (!vxtest::pythonHasModule(QStringLiteral("PIL")))
        GTEST_SKIP() << "python3-pil is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    BubblePlotWindow w(session);
    w.LoadData(smallCrosstab());
    w.FontSize->setValue(60);
    const QImage picture = w.picture();
    const QString file = dir.filePath("bubbles.png");
    ASSERT_TRUE(picture.save(file, "PNG"));
    // The TAX x Democrat cell (largest value) holds the bubble colour at its centre; the empty WAR x
    // Republican cell is white; the picture has the width and height the layout gives.
    const int label = w.BGrid->colWidth(0), s = 60;
    const int top = picture.height() - 3 * s;
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert('RGB')
w, h, label, s, top = (int(v) for v in sys.argv[2:7])
assert im.size == (w, h), im.size
print(im.getpixel((label + s // 2, top + 2 * s + s // 2)), im.getpixel((label + s + s // 2, top + s + s // 2)))
)PY"),
        { file, QString::number(label + 2 * s), QString::number(picture.height()), QString::number(label),
            QString::number(s), QString::number(top) });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), "(166, 202, 240) (255, 255, 255)");
}
