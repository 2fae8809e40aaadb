// The output commands the result windows borrow: a grid printed into a PDF read back by pdftotext, a
// chart saved in every format of its save dialog and read back by Qt, xmllint and pdftotext, the
// extension rules, the remembered "Image format", the orientation of a printed picture and the two
// comparison routines.
#include "common/settings/Settings.h"
#include "common/ui/Chart.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/StringGrid.h"
#include "common/ui/InputLineDialog.h"
#include "data/reports/PageContent.h"
#include "mainwindow/OutputCommands.h"

#include "TestSupport.h"

#include <QFileDialog>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;
using namespace vxtest;

namespace
{

// Runs a Debian checker; its standard output, or a skip when the tool is missing.
bool runTool(const QString& tool, const QStringList& args, QString& out)
{
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty())
        return false;
    QProcess p;
    p.start(path, args);
    p.waitForFinished(60000);
    out = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << tool.toStdString() << ": " << out.toStdString();
    return true;
}

void fillChart(Chart& chart)
{
    chart.resize(640, 400);
    chart.addBarSeries(QStringLiteral("Frequency"), { "LIBERTY", "UNION", "PEOPLE" }, { 12, 7, 3 });
    chart.setTitleText(QStringLiteral("Words of the addresses"));
}

TEST(OutputCommands, GridPrintsIntoAPdfThatPdftotextReads)
{
    QTemporaryDir dir;
    StringGrid grid;
    grid.setColCount(4);
    grid.setRowCount(3);
    const QStringList header = { "CASENO", "", "KEYWORD", "" };
    const QStringList row1 = { "12", "we the", "people", "of the United States" };
    const QStringList row2 = { "40", "government of the", "people", "by the people" };
    for (int c = 0; c < 4; ++c) {
        grid.setCell(c, 0, header[c]);
        grid.setCell(c, 1, row1[c]);
        grid.setCell(c, 2, row2[c]);
        grid.setColWidth(c, 160);
    }
    setMyQueryAnswer([](InputLineDialog&) { return int(QDialog::Accepted); });
    const QString pdf = dir.filePath(QStringLiteral("kwic.pdf"));
    {
        QPdfWriter writer(pdf);
        EXPECT_EQ(PrintTheGrid(QStringLiteral("Keyword-in-context of PEOPLE"), &grid, &writer), 1);
    }
    setMyQueryAnswer(nullptr);
    QString text;
    if (!runTool(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") }, text))
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // pdftotext gives each cell's text where it stands on the page; a cell's first word is enough to find it.
    for (const QString& expected : { QStringLiteral("Keyword-in-context of PEOPLE"), QStringLiteral("CASENO"),
             QStringLiteral("KEYWORD"), QStringLiteral("people"), QStringLiteral("government"), QStringLiteral("12"),
             QStringLiteral("40") })
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " missing from:\n" << text.toStdString();
}

TEST(OutputCommands, ChartFormatsReadBack)
{
    QTemporaryDir dir;
    Chart chart;
    fillChart(chart);
    // Filter positions 1 .. 6: the chart file, BMP, SVG, PDF (the two metafile positions), PNG, JPG.
    struct Case {
        int filter;
        const char* extension;
        const char* imageFormat; // read back by Qt, or null
    } cases[] = { { 2, ".BMP", "BMP" }, { 5, ".PNG", "PNG" }, { 6, ".JPG", "JPG" } };
    for (const Case& c : cases) {
        const QString file = ChartFileName(dir.filePath(QStringLiteral("chart")), c.filter);
        EXPECT_TRUE(file.endsWith(QLatin1String(c.extension)));
        ASSERT_TRUE(WriteChartFile(chart, file, c.filter)) << c.extension;
        QImage image;
        ASSERT_TRUE(image.load(file, c.imageFormat)) << c.extension;
        EXPECT_EQ(image.size(), chart.renderImage().size()) << c.extension;
    }

    const QString svg = ChartFileName(dir.filePath(QStringLiteral("chart")), 3);
    ASSERT_TRUE(WriteChartFile(chart, svg, 3));
    QString out;
    if (runTool(QStringLiteral("xmllint"), { QStringLiteral("--noout"), svg }, out))
        EXPECT_TRUE(out.trimmed().isEmpty()) << out.toStdString();
    else
        ADD_FAILURE() << "xmllint (libxml2-utils) is not installed";

    const QString pdf = ChartFileName(dir.filePath(QStringLiteral("chart")), 4);
    ASSERT_TRUE(WriteChartFile(chart, pdf, 4));
    if (runTool(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") }, out)) {
        EXPECT_TRUE(out.contains(QStringLiteral("Words of the addresses"))) << out.toStdString();
    }

    const QString vxx = ChartFileName(dir.filePath(QStringLiteral("chart")), 1);
    ASSERT_TRUE(vxx.endsWith(QStringLiteral(".VXX")));
    ASSERT_TRUE(WriteChartFile(chart, vxx, 1));
    Chart again;
    ASSERT_TRUE(ReadChartFile(vxx, again));
    EXPECT_EQ(SaveChartContent(again), SaveChartContent(chart));
}

TEST(OutputCommands, ExtensionRulesAndTheRememberedFormat)
{
    struct Case {
        const char* name;
        int filter;
        bool picture;
        const char* expected;
    } cases[] = {
        { "/tmp/words", 5, false, "/tmp/words.PNG" },
        { "/tmp/words.png", 5, false, "/tmp/words.png" },
        { "/tmp/words.bmp", 6, false, "/tmp/words.bmp" },
        { "/tmp/words", 1, false, "/tmp/words.VXX" },
        { "/tmp/words.jpg", 1, true, "/tmp/words.PNG" },
        { "/tmp/words", 3, true, "/tmp/words.JPG" },
        { "/tmp/my.words.png", 2, true, "/tmp/my.words.BMP" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.picture ? PictureFileName(QString::fromLatin1(c.name), c.filter)
                            : ChartFileName(QString::fromLatin1(c.name), c.filter),
            QString::fromLatin1(c.expected))
            << c.name << " " << c.filter;

    QTemporaryDir dir;
    useProgramFoldersIn(dir.path());
    Chart chart;
    fillChart(chart);
    chart.setFrameShape(QFrame::Box);
    QStringList offered;
    setSaveDialogAnswer([&](QFileDialog& d) {
        offered << d.selectedNameFilter();
        // The user picks BMP and types a name without extension.
        d.selectNameFilter(d.nameFilters().at(1));
        return dir.filePath(QStringLiteral("saved"));
    });
    SaveChartToDisk(&chart);
    EXPECT_EQ(chart.frameShape(), QFrame::Box) << "the border is shown again";
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("saved.BMP"))));
    EXPECT_EQ(ReadIniInteger(QStringLiteral("OPTIONS"), QStringLiteral("Image format"), 0), 2);
    // Cancel keeps the remembered format and writes nothing.
    setSaveDialogAnswer([&](QFileDialog& d) {
        offered << d.selectedNameFilter();
        return QString();
    });
    SaveChartToDisk(&chart);
    setSaveDialogAnswer(nullptr);
    ASSERT_EQ(offered.size(), 2);
    EXPECT_TRUE(offered[0].startsWith(QStringLiteral("Portable Network Graphic"))) << "PNG the first time";
    EXPECT_TRUE(offered[1].startsWith(QStringLiteral("Windows Bitmap"))) << "then the format last used";
    EXPECT_EQ(ReadIniInteger(QStringLiteral("OPTIONS"), QStringLiteral("Image format"), 0), 2);
}

TEST(OutputCommands, PrintedPictureOrientationAndPlace)
{
    EXPECT_EQ(PrintGraphicOrientation(QSize(800, 400)), QPageLayout::Landscape);
    EXPECT_EQ(PrintGraphicOrientation(QSize(400, 800)), QPageLayout::Portrait);
    EXPECT_EQ(PrintGraphicOrientation(QSize(500, 500)), QPageLayout::Portrait);
    // A page 1000 high and 800 wide: margins of 40 at top and bottom, 12 from the left.
    EXPECT_EQ(PrintGraphicRect(QSize(400, 800), QSize(800, 1000)), QRect(12, 40, 460, 920));

    QTemporaryDir dir;
    QImage picture(800, 400, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    const QString pdf = dir.filePath(QStringLiteral("picture.pdf"));
    QPdfWriter writer(pdf);
    ASSERT_TRUE(PrintGraphic(picture, &writer));
    EXPECT_EQ(writer.pageLayout().orientation(), QPageLayout::Landscape);
}

TEST(OutputCommands, ListComparers)
{
    const QStringList list = { "10", "9", "2.5", "x", "-1", "2.50" };
    struct Case {
        int i, j, asFloat, asInteger;
    } cases[] = {
        { 0, 1, 1, 1 }, // 10 > 9, not as text
        { 1, 2, 1, 1 },
        { 2, 5, 0, 0 }, // 2.5 = 2.50; as integers both unreadable, 0 = 0
        { 3, 4, 1, 1 }, // an unreadable entry counts as 0
        { 4, 3, -1, -1 },
        { 3, 3, 0, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareListEntriesAsFloat(list, c.i, c.j), c.asFloat) << c.i << " " << c.j;
        EXPECT_EQ(CompareListEntriesAsInteger(list, c.i, c.j), c.asInteger) << c.i << " " << c.j;
    }
}

} // namespace
