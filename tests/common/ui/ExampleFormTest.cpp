// A small result window built on the shared layer (a grid with merged headers, a chart and a status
// bar), rendered offscreen to a PNG and checked by its sizes and a few pixels.
#include "common/ui/Chart.h"
#include "common/look/Colors.h"
#include "common/ui/ControlRoutines.h"
#include "common/ui/StatusBar.h"
#include "common/ui/StringGrid.h"

#include <QHeaderView>
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

bool near(const QColor& a, const QColor& b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

TEST(ExampleForm, RendersGridWithMergedHeadersChartAndStatusBar)
{
    const QColor headerColour(230, 230, 120);
    const QColor lineColour(192, 192, 192);

    QWidget form;
    form.resize(640, 480);
    auto* layout = new QVBoxLayout(&form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* grid = new StringGrid(&form);
    grid->setColCount(5);
    grid->setRowCount(6);
    grid->setFixedRows(2);
    grid->setFixedCols(1);
    grid->beginUpdate();
    grid->setCell(1, 0, QStringLiteral("Group A"));
    grid->setCell(3, 0, QStringLiteral("Group B"));
    const QStringList sub { QStringLiteral("WORD"), QStringLiteral("FREQ"), QStringLiteral("%"), QStringLiteral("FREQ"),
        QStringLiteral("%") };
    for (int c = 0; c < 5; ++c)
        grid->setCell(c, 1, sub[c]);
    for (int r = 2; r < 6; ++r)
        for (int c = 0; c < 5; ++c)
            grid->setCell(c, r, c == 0 ? QStringLiteral("word%1").arg(r) : QString::number(r * c));
    grid->endUpdate();
    grid->mergeCells(1, 0, 2, 1);
    grid->mergeCells(3, 0, 2, 1);
    for (int c = 0; c < 5; ++c)
        grid->setColWidth(c, 90);
    grid->setFixedColors(headerColour, headerColour);
    SetGridLines(grid, true, UiTheme {});
    layout->addWidget(grid, 1);

    auto* chart = new Chart(&form);
    chart->setTitleText(QStringLiteral("Frequencies"));
    chart->addBarSeries(QStringLiteral("FREQ"),
        { QStringLiteral("word2"), QStringLiteral("word3"), QStringLiteral("word4") }, { 2, 3, 4 });
    chart->axes().setRange(Chart::Axis::Left, 0, 5);
    chart->setWallColor(Qt::white);
    chart->setMarksVisible(true);
    layout->addWidget(chart, 1);

    auto* status = new StatusBar(3, &form);
    status->setPanelText(0, QStringLiteral(" 4 cases"));
    status->setPanelText(2, QStringLiteral("Shown: 4"));
    layout->addWidget(status);

    form.show();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form.png"));
    ASSERT_TRUE(form.grab().save(path, "PNG"));
    const QImage image(path);
    ASSERT_EQ(image.size(), QSize(640, 480));

    // The grid's two fixed rows sit at its top; a merged header has no line between its two columns,
    // the row below it (not merged) has one.
    const QPoint gridTop = grid->viewport()->mapTo(&form, QPoint(0, 0)) - QPoint(0, grid->horizontalHeader()->height());
    const int row0 = gridTop.y() + grid->rowHeight(0) / 2;
    const int row1 = gridTop.y() + grid->rowHeight(0) + grid->rowHeight(1) / 2;
    const int boundary = gridTop.x() + 180 - 1; // right edge of column 1
    EXPECT_EQ(grid->horizontalHeader()->height(), grid->rowHeight(0) + grid->rowHeight(1));
    EXPECT_TRUE(near(image.pixelColor(boundary, row0 - 4), headerColour));
    EXPECT_TRUE(near(image.pixelColor(boundary, row1 - 4), lineColour));
    // A fixed-column cell of a data row has the header colour too.
    const int dataRow = gridTop.y() + grid->rowHeight(0) + grid->rowHeight(1) + grid->rowHeight(2) / 2;
    EXPECT_TRUE(near(image.pixelColor(gridTop.x() + 80, dataRow - 6), headerColour));

    // The chart draws its first series in the first colour of the cycle (red): some bar pixels are red.
    const QRect chartRect(chart->mapTo(&form, QPoint(0, 0)), chart->size());
    int red = 0;
    for (int y = chartRect.top(); y <= chartRect.bottom(); y += 2)
        for (int x = chartRect.left(); x <= chartRect.right(); x += 2)
            red += image.pixelColor(x, y) == QColor(255, 0, 0) ? 1 : 0;
    EXPECT_GT(red, 100);

    // The status bar is the bottom strip of the window, its panels holding their texts.
    const QRect statusRect(status->mapTo(&form, QPoint(0, 0)), status->size());
    EXPECT_EQ(statusRect.bottom(), 479);
    EXPECT_EQ(status->panelText(0), QStringLiteral(" 4 cases"));

    // The chart saved alone is a picture of its own size in the format its name says.
    const QString chartPath = dir.filePath(QStringLiteral("chart.jpg"));
    ASSERT_TRUE(SaveChartAsPicture(chart, chartPath));
    const QImage chartImage(chartPath);
    EXPECT_EQ(chartImage.size(), chart->size());
}
