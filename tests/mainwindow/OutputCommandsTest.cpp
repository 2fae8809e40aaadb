// The output commands the result windows borrow: a grid printed into a PDF read back by pdftotext, a
// chart saved in every format of its save dialog and read back by Qt, xmllint and pdftotext, the
// extension rules, the remembered "Image format", the orientation of a printed picture and the two
// comparison routines.
#include "mainwindow/ui/OutputCommands.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/settings/Settings.h"
#include "common/ui/Chart.h"
#include "common/ui/ChartExport.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/InputLineDialog.h"
#include "common/ui/ScatterMap.h"
#include "common/ui/StringGrid.h"
#include "common/userio/ScriptedDialogs.h"
#include "common/userio/UserDialogs.h"
#include "data/ui/reports/ChartFile.h"
#include "data/ui/reports/PageContent.h"
#include "engine/run/ProgramSession.h"
#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"
#include "mainwindow/ui/FrequencyOutput.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/WordGrid.h"

#include "TestSupport.h"

#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHBoxLayout>
#include <QImage>
#include <QLegend>
#include <QMenu>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QXmlStreamReader>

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
        const QString file = ChartSaveTarget(dir.filePath(QStringLiteral("chart")), c.filter).fileName;
        EXPECT_TRUE(file.endsWith(QLatin1String(c.extension)));
        ASSERT_TRUE(WriteChartFile(chart, file, c.filter)) << c.extension;
        QImage image;
        ASSERT_TRUE(image.load(file, c.imageFormat)) << c.extension;
        // A picture of its own size (at 96 dots per inch: as many pixels), not the widget as it stands.
        EXPECT_EQ(image.size(), ChartPictureDefaultSize(chart)) << c.extension;
    }
    EXPECT_EQ(chart.size(), QSize(640, 400)) << "the chart on screen keeps its size";

    const QString svg = ChartSaveTarget(dir.filePath(QStringLiteral("chart")), 3).fileName;
    ASSERT_TRUE(WriteChartFile(chart, svg, 3));
    QString out;
    if (runTool(QStringLiteral("xmllint"), { QStringLiteral("--noout"), svg }, out))
        EXPECT_TRUE(out.trimmed().isEmpty()) << out.toStdString();
    else
        ADD_FAILURE() << "xmllint (libxml2-utils) is not installed";

    const QString pdf = ChartSaveTarget(dir.filePath(QStringLiteral("chart")), 4).fileName;
    ASSERT_TRUE(WriteChartFile(chart, pdf, 4));
    if (runTool(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") }, out)) {
        EXPECT_TRUE(out.contains(QStringLiteral("Words of the addresses"))) << out.toStdString();
    }

    const QString vxx = ChartSaveTarget(dir.filePath(QStringLiteral("chart")), 1).fileName;
    ASSERT_TRUE(vxx.endsWith(QStringLiteral(".VXX")));
    ASSERT_TRUE(WriteChartFile(chart, vxx, 1));
    Chart again;
    ASSERT_TRUE(LoadChartFile(vxx, again, nullptr, nullptr));
    EXPECT_EQ(SaveChartContent(again), SaveChartContent(chart));
    // The chart file the chart windows open: its header first (it was the bare chart, which they refused).
    EXPECT_TRUE(vxtest::readFile(vxx).startsWith(QByteArray("\x60\x30\x57\x01", 4)));
}

namespace
{

    // The eight parties of the sample project as the chart panel's comparison chart draws them: horizontal
    // bars in a colour each, no title, no legend, in a docked chart of 668 x 141 pixels.
    const QStringList kParties = { "No party", "Federalist", "Democratic-Republican", "Democratic", "Whig & Democratic",
        "Whig", "Republican", "National Union" };

    void fillComparisonChart(Chart& chart)
    {
        chart.resize(668, 141);
        chart.addBarSeries(QString(), kParties, { 2, 313, 1252, 2817, 40, 600, 2500, 90 }, true, true);
        chart.axes().setCategoryReversed(Chart::Axis::Left, true);
        chart.setPictureTitle(QStringLiteral("Rate per 10,000 words BY PARTY"));
        chart.axes().setPictureTitle(Chart::Axis::Bottom, QStringLiteral("Rate per 10,000 words"));
        chart.axes().setPictureTitle(Chart::Axis::Left, QStringLiteral("PARTY"));
        chart.axes().setLabelFitting(4, 8);
    }

    // The texts of an SVG file (each <text> element's characters, entities resolved).
    QStringList svgTexts(const QString& file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&f);
        QStringList texts;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
                texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        return texts;
    }

} // namespace

// A saved comparison chart says which bar is which, whatever the docked chart showed: every one of the eight
// labels, the title, the legend (each party a second time) and both axis titles, in the SVG read back
// as XML and in the PDF read back by pdftotext; a PNG at 300 dots per inch has the pixels and the
// resolution of print. The chart on screen stays as it was.
TEST(OutputCommands, SavedChartCarriesTitleLegendAndEveryLabel)
{
    QTemporaryDir dir;
    Chart chart;
    fillChart(chart);
    chart.clearSeries();
    chart.setTitleText(QString());
    fillComparisonChart(chart);
    chart.show();
    QApplication::processEvents();
    const QSize size = ChartPictureDefaultSize(chart);
    EXPECT_GE(size.height(), 8 * QFontMetrics(chart.font()).height()) << "a row for each label";

    const QString svg = dir.filePath(QStringLiteral("parties.svg"));
    ASSERT_TRUE(WriteChartFile(chart, svg, 3));
    const QStringList texts = svgTexts(svg);
    for (const QString& party : kParties)
        EXPECT_EQ(texts.count(party), 2) << party.toStdString() << ": its label and its legend entry in\n"
                                         << texts.join(QLatin1Char('|')).toStdString();
    for (const char* title : { "Rate per 10,000 words BY PARTY", "Rate per 10,000 words", "PARTY" })
        EXPECT_TRUE(texts.contains(QString::fromUtf8(title))) << title;

    const QString pdf = dir.filePath(QStringLiteral("parties.pdf"));
    ASSERT_TRUE(WriteChartFile(chart, pdf, 4));
    QString out;
    if (runTool(QStringLiteral("pdftotext"), { QStringLiteral("-raw"), pdf, QStringLiteral("-") }, out)) {
        for (const QString& party : kParties)
            EXPECT_GE(out.count(party), 2) << party.toStdString() << " in\n" << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("Rate per 10,000 words BY PARTY"))) << out.toStdString();
    } else {
        ADD_FAILURE() << "pdftotext (poppler-utils) is not installed";
    }

    const QString png = dir.filePath(QStringLiteral("parties.png"));
    ASSERT_TRUE(WriteChartFile(chart, png, 5, nullptr, QSize(900, 600), 300));
    QImage image;
    ASSERT_TRUE(image.load(png, "PNG"));
    EXPECT_EQ(image.size(), QSize(2813, 1875)) << "900 x 600 screen pixels at 300 / 96";
    EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 300, 1);

    EXPECT_EQ(chart.size(), QSize(668, 141));
    // Back on screen every label is shown again, and nothing stands past the chart's edge.
    QApplication::processEvents();
    EXPECT_EQ(chart.axes().shownLabelCount(Chart::Axis::Left), 8);
    const QRectF edge = QRectF(QPointF(0, 0), chart.chart()->size()).adjusted(-1, -1, 1, 1);
    for (QGraphicsItem* item : chart.chart()->scene()->items())
        if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
            text && text->isVisible() && !text->toPlainText().isEmpty())
            EXPECT_TRUE(edge.contains(text->sceneBoundingRect())) << text->toPlainText().toStdString();
    EXPECT_TRUE(chart.titleText().isEmpty());
    EXPECT_FALSE(chart.chart()->legend()->isVisible());
    EXPECT_TRUE(chart.axes().title(Chart::Axis::Left).isEmpty());
}

// The save dialog offers the picture's size and resolution and keeps what was chosen for the next save.
TEST(OutputCommands, SaveDialogChoosesAndKeepsThePictureSize)
{
    QTemporaryDir dir;
    ProgramState program;
    ProjectState project;
    useProgramFoldersIn(dir.path(), program);
    Settings settings(program, project);
    Chart chart;
    fillComparisonChart(chart);
    QList<QSize> offered;
    QList<int> offeredDpi;
    const auto answer = [&](QSize size, int dpi) {
        return [&, size, dpi](QFileDialog& d) {
            auto* w = d.findChild<QSpinBox*>(QStringLiteral("PictureWidth"));
            auto* h = d.findChild<QSpinBox*>(QStringLiteral("PictureHeight"));
            auto* r = d.findChild<QSpinBox*>(QStringLiteral("PictureResolution"));
            EXPECT_TRUE(w && h && r);
            if (!w || !h || !r)
                return QString();
            offered << QSize(w->value(), h->value());
            offeredDpi << r->value();
            w->setValue(size.width());
            h->setValue(size.height());
            r->setValue(dpi);
            d.selectNameFilter(d.nameFilters().at(4));
            return dir.filePath(QStringLiteral("chart%1").arg(offered.size()));
        };
    };
    setSaveDialogAnswer(answer(QSize(500, 400), 192));
    SaveChartToDisk(&chart, settings);
    setSaveDialogAnswer(answer(QSize(600, 300), 96));
    SaveChartToDisk(&chart, settings);
    setSaveDialogAnswer(nullptr);
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0], ChartPictureDefaultSize(chart)) << "the chart's own size the first time";
    EXPECT_EQ(offeredDpi[0], 300);
    EXPECT_EQ(offered[1], QSize(500, 400)) << "then the size last chosen";
    EXPECT_EQ(offeredDpi[1], 192);
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("chart1.PNG"))).size(), QSize(1000, 800));
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("chart2.PNG"))).size(), QSize(600, 300));
}

// A map drawn by its own view (scaling and correspondence maps) saves through the chart save dialog: the
// chart file holds its points and labels as a chart the chart windows open, SVG and PDF draw the view's
// own labels as text, a bitmap is the map's size on screen at the chosen resolution (the map's size is
// not kept for the charts).
TEST(OutputCommands, MapSavesInEveryFormatOfTheChartSave)
{
    QTemporaryDir dir;
    ProgramState program;
    ProjectState project;
    useProgramFoldersIn(dir.path(), program);
    Settings settings(program, project);
    ScatterMap map;
    map.resize(600, 450);
    const int rows = map.addSeries(QStringLiteral("Rows"), Qt::blue);
    const int columns = map.addSeries(QStringLiteral("Columns"), Qt::red, 6);
    map.setPoints(rows, { { -1.5, 0.5 }, { 0.75, -0.25 } }, { QStringLiteral("Federalist"), QStringLiteral("Whig") });
    map.setPoints(columns, { { 0.2, 1.1 } }, { QStringLiteral("LIBERTY") });
    map.chart()->setTitle(QStringLiteral("Correspondence of parties"));
    map.fitAxes();
    map.show();
    QApplication::processEvents();

    const QStringList labels = { "Federalist", "Whig", "LIBERTY" };
    int saves = 0;
    const auto saveAs = [&](int filter, const QString& name) {
        setSaveDialogAnswer([&, filter, name](QFileDialog& d) {
            d.selectNameFilter(d.nameFilters().at(filter - 1));
            if (auto* r = d.findChild<QSpinBox*>(QStringLiteral("PictureResolution")))
                r->setValue(192);
            ++saves;
            return dir.filePath(name);
        });
        SaveMapToDisk(map, [&](Chart& chart) { map.copyInto(chart); }, settings);
        setSaveDialogAnswer(nullptr);
    };

    saveAs(1, QStringLiteral("map"));
    Chart again;
    QString error;
    ASSERT_TRUE(LoadChartFile(dir.filePath(QStringLiteral("map.VXX")), again, nullptr, &error))
        << error.toStdString();
    ASSERT_EQ(again.seriesCount(), 2);
    const ChartSeriesData first = again.seriesData(0);
    EXPECT_EQ(first.kind, QStringLiteral("point"));
    EXPECT_EQ(first.labels, QStringList({ "Federalist", "Whig" }));
    EXPECT_EQ(first.values, QList<double>({ -1.5, 0.5, 0.75, -0.25 }));
    EXPECT_EQ(again.seriesData(1).labels, QStringList({ "LIBERTY" }));
    EXPECT_EQ(again.titleText(), QStringLiteral("Correspondence of parties"));

    saveAs(3, QStringLiteral("map"));
    const QStringList texts = svgTexts(dir.filePath(QStringLiteral("map.SVG")));
    for (const QString& label : labels)
        EXPECT_TRUE(texts.contains(label)) << label.toStdString() << " in " << texts.join('|').toStdString();

    saveAs(4, QStringLiteral("map"));
    QString out;
    if (runTool(QStringLiteral("pdftotext"), { dir.filePath(QStringLiteral("map.PDF")), QStringLiteral("-") }, out)) {
        for (const QString& label : labels)
            EXPECT_TRUE(out.contains(label)) << label.toStdString() << " in " << out.toStdString();
    } else {
        ADD_FAILURE() << "pdftotext (poppler-utils) is not installed";
    }

    saveAs(5, QStringLiteral("map"));
    const QImage png(dir.filePath(QStringLiteral("map.PNG")));
    EXPECT_EQ(png.size(), map.viewport()->size() * 2) << "the map's size at 192 / 96";
    EXPECT_EQ(saves, 4);
    EXPECT_EQ(settings.readInteger(QStringLiteral("OPTIONS"), QStringLiteral("Image format"), 0), 5);
    EXPECT_EQ(settings.readInteger(QStringLiteral("OPTIONS"), QStringLiteral("Image width"), 0), 0)
        << "a map's size is its own";
}

TEST(OutputCommands, ExtensionRulesAndTheRememberedFormat)
{
    // A typed extension naming a format of the dialog chooses it (any case) and the name stays as typed; no
    // extension takes the filter's; any other extension is refused (no name).
    struct Case {
        const char* name;
        int filter;
        bool picture;
        const char* expected;
        int format;
    } cases[] = {
        { "/tmp/words", 5, false, "/tmp/words.PNG", 5 },
        { "/tmp/words.png", 5, false, "/tmp/words.png", 5 },
        { "/tmp/words.bmp", 6, false, "/tmp/words.bmp", 2 },
        { "/tmp/words.Svg", 5, false, "/tmp/words.Svg", 3 },
        { "/tmp/words.pdf", 1, false, "/tmp/words.pdf", 4 },
        { "/tmp/words.jpeg", 2, false, "/tmp/words.jpeg", 6 },
        { "/tmp/words", 1, false, "/tmp/words.VXX", 1 },
        { "/tmp/words.txt", 5, false, "", 0 },
        { "/tmp/words.jpg", 1, true, "/tmp/words.jpg", 3 },
        { "/tmp/words.JPEG", 1, true, "/tmp/words.JPEG", 3 },
        { "/tmp/words", 3, true, "/tmp/words.JPG", 3 },
        { "/tmp/cloud.png", 2, true, "/tmp/cloud.png", 1 },
        { "/tmp/my.words.bmp", 1, true, "/tmp/my.words.bmp", 2 },
        { "/tmp/dendro.svg", 1, true, "", 0 },
        { "/tmp/my.words", 1, true, "", 0 },
    };
    for (const Case& c : cases) {
        const SaveTarget t = c.picture ? PictureSaveTarget(QString::fromLatin1(c.name), c.filter)
                                       : ChartSaveTarget(QString::fromLatin1(c.name), c.filter);
        EXPECT_EQ(t.fileName, QString::fromLatin1(c.expected)) << c.name << " " << c.filter;
        EXPECT_EQ(t.filterIndex, c.format) << c.name << " " << c.filter;
        if (t.fileName.isEmpty())
            EXPECT_TRUE(t.error.contains(QString::fromLatin1(c.name))) << t.error.toStdString();
    }

    QTemporaryDir dir;
    ProgramState program;
    ProjectState project;
    useProgramFoldersIn(dir.path(), program);
    Settings settings(program, project);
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
    SaveChartToDisk(&chart, settings);
    EXPECT_EQ(chart.frameShape(), QFrame::Box) << "the border is shown again";
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("saved.BMP"))));
    EXPECT_EQ(settings.readInteger(QStringLiteral("OPTIONS"), QStringLiteral("Image format"), 0), 2);
    // Cancel keeps the remembered format and writes nothing.
    setSaveDialogAnswer([&](QFileDialog& d) {
        offered << d.selectedNameFilter();
        return QString();
    });
    SaveChartToDisk(&chart, settings);
    setSaveDialogAnswer(nullptr);
    ASSERT_EQ(offered.size(), 2);
    EXPECT_TRUE(offered[0].startsWith(QStringLiteral("Portable Network Graphic"))) << "PNG the first time";
    EXPECT_TRUE(offered[1].startsWith(QStringLiteral("Windows Bitmap"))) << "then the format last used";
    EXPECT_EQ(settings.readInteger(QStringLiteral("OPTIONS"), QStringLiteral("Image format"), 0), 2);
}

// The picture save as a user meets it: the file lands under the typed name in the format its extension names
// (`file` reads the format back), a name the dialog cannot save and a failed write are said, and nothing
// else is written.
TEST(OutputCommands, SavedPictureKeepsTheTypedNameAndFormat)
{
    QTemporaryDir dir;
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped { dialogs };
    struct Case {
        const char* typed;
        int filter; // the filter the user left selected
        const char* written; // the file expected afterwards, or null for none
        const char* fileSays; // what `file` says of it; for no file, what the error names
    } cases[] = {
        { "cloud.png", 1, "cloud.png", "PNG image data" },
        { "cloud.jpg", 1, "cloud.jpg", "JPEG image data" },
        { "cloud.BMP", 3, "cloud.BMP", "PC bitmap" },
        { "cloud", 2, "cloud.BMP", "PC bitmap" },
        { "dendro.svg", 1, nullptr, "dendro.svg" },
        { "missing/cloud.png", 1, nullptr, "missing: No such file or directory" },
    };
    for (const Case& c : cases) {
        dialogs.clear();
        const QStringList before = QDir(dir.path()).entryList(QDir::Files);
        setSaveDialogAnswer([&](QFileDialog& d) {
            d.selectNameFilter(d.nameFilters().at(c.filter - 1));
            return dir.filePath(QString::fromLatin1(c.typed));
        });
        SavePicture(picture);
        setSaveDialogAnswer(nullptr);
        QStringList added = QDir(dir.path()).entryList(QDir::Files);
        for (const QString& f : before)
            added.removeAll(f);
        if (!c.written) {
            EXPECT_TRUE(added.isEmpty()) << c.typed << ": " << added.join(' ').toStdString();
            ASSERT_EQ(dialogs.shown().size(), 1) << c.typed;
            EXPECT_EQ(dialogs.shown()[0].kind, ScriptedDialogs::Kind::Error);
            EXPECT_TRUE(dialogs.shown()[0].text.contains(QString::fromLatin1(c.fileSays)))
                << dialogs.shown()[0].text.toStdString();
            continue;
        }
        EXPECT_TRUE(dialogs.shown().isEmpty()) << c.typed << ": " << dialogs.shownTexts().join(' ').toStdString();
        EXPECT_EQ(added, QStringList { QString::fromLatin1(c.written) }) << c.typed;
        QString out;
        if (!runTool(
                QStringLiteral("file"), { QStringLiteral("-b"), dir.filePath(QString::fromLatin1(c.written)) }, out))
            GTEST_SKIP() << "file is not installed";
        EXPECT_TRUE(out.startsWith(QString::fromLatin1(c.fileSays))) << c.typed << ": " << out.toStdString();
        QFile::remove(dir.filePath(QString::fromLatin1(c.written)));
    }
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

namespace
{

// The Frequencies page's print title, print, copy and chart commands over a grid of three words.
class FrequencyOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AnalysisResults& r = session.results();
        r.clear();
        r.TotalTokens = 100;
        r.TotalWords = 100;
        r.CasesProcessed = 4;
        for (const auto& [word, freq] : { std::pair { "LIBERTY", 12 }, { "UNION", 7 }, { "PEOPLE", 3 } }) {
            const int i = list.add(QLatin1String(word));
            list.SetIntPair(i, 1, freq);
            list.SetIntPair(i, 2, 2);
        }
        grid.wordModel()->fill(list, r, 1);
        new QHBoxLayout(&bar);
        output = new FrequencyOutput(session, &grid, &bar, &menu, [] { return false; }); // no report store open
        session.optionStore().reset();
    }

    // The test's own program objects, as main makes them.
    ProgramSession session;
    MainState mainState;
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped { dialogs };
    FastStringList list;
    WordGrid grid { mainState };
    QWidget bar;
    QMenu menu;
    FrequencyOutput* output = nullptr;
};

TEST(FrequencyOutputTitle, NamesTheListAndTheSort)
{
    struct Case {
        WordListChoice list;
        int column;
        const char* header;
        int choice;
        const char* title;
    } const cases[] = {
        // Not sorted on a column: the word list's sort.
        { WordListChoice::Included, -1, "", 1, "Included words sorted by frequency" },
        { WordListChoice::Included, 0, "", 4, "Included words sorted by word ending" }, // column 0 counts as not sorted
        { WordListChoice::Leftover, 5, "NO. CASES", 1, "Leftover words sorted by no. cases" },
        { WordListChoice::All, -1, "", 0, "All words sorted by word" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordTablePrintTitle(c.list, c.column, QLatin1String(c.header), c.choice), QLatin1String(c.title));
}

TEST_F(FrequencyOutputTest, PrintsCopiesAndChartsTheWordTable)
{
    output->refreshButtons();
    EXPECT_TRUE(output->PrintWordBtn->isEnabled());
    EXPECT_FALSE(output->Keep1->isVisibleTo(&bar)) << "no report store open";
    EXPECT_FALSE(output->ChartFrequency->isEnabled()) << "no chart window installed";

    session.options().ShowLst = WordListChoice::Included;
    grid.sortOnHeader(1, false);
    EXPECT_EQ(output->printTitle(), QStringLiteral("Included words sorted by frequency"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("words.pdf"));
    setMyQueryAnswer([](InputLineDialog&) { return int(QDialog::Accepted); });
    {
        QPdfWriter writer(pdf);
        output->PrintWordBtnClick(&writer);
    }
    setMyQueryAnswer(nullptr);
    QString text;
    if (runTool(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") }, text)) {
        for (const char* expected : { "Included words sorted by frequency", "FREQUENCY", "LIBERTY", "UNION", "PEOPLE" })
            EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << " missing from:\n" << text.toStdString();
    }

    // "Selected rows" carries the headers and the selected rows only.
    grid.clearRowSelection();
    grid.selectGridRow(2);
    output->copySelectedRows();
    const QStringList lines = QApplication::clipboard()->text().split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << QApplication::clipboard()->text().toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("FREQUENCY")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("UNION\t7")));
    output->copyTable(false);
    EXPECT_EQ(QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts).size(), 4) << "the header and three rows";

    // Charting: the message without a selection, the chart window's command with one.
    QStringList charted;
    output->chartRows = [&](WordGrid* g) { charted << g->cell(0, g->selectedGridRows().value(0)); };
    output->ChartFrequencyClick();
    EXPECT_EQ(charted, QStringList({ "UNION" }));
    grid.clearRowSelection();
    output->ChartFrequencyClick();
    EXPECT_EQ(dialogs.shownTexts(), QStringList({ "Please select rows to chart" }));
}

// "Save": the whole word table through the save-table command, read back by pandas.
TEST_F(FrequencyOutputTest, SaveWritesTheWholeWordTable)
{
    QToolButton save;
    output->setSaveButton(&save);
    EXPECT_TRUE(save.isEnabled());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("words.csv"));
    QString title;
    output->saveChooser = [&](const QString& t, const QStringList&, int) {
        title = t;
        return SaveTableChoice { file, 0 };
    };
    output->saveOpener = [](const QString&) {};
    grid.clearRowSelection();
    grid.selectGridRow(2);
    save.click();
    EXPECT_EQ(title, QStringLiteral("Save Word count table"));
    const ProcessResult r = runPython(QStringLiteral(
        "import sys, pandas\n"
        "t = pandas.read_csv(sys.argv[1])\n"
        "print(len(t), t.iloc[:, 0].tolist(), t['FREQUENCY'].tolist())\n"), { file });
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("3 ['LIBERTY', 'UNION', 'PEOPLE'] [12, 7, 3]")) << r.err.toStdString();
    EXPECT_TRUE(vxtest::readFile(file).startsWith("Word,FREQUENCY,")) << "the words' column is named";

    // As an SPSS file, read by pspp: the words' variable named and labelled, the counts measured as scales.
    if (!QStandardPaths::findExecutable(QStringLiteral("pspp")).isEmpty()) {
        const QString sav = dir.filePath(QStringLiteral("words.sav"));
        output->saveChooser = [&](const QString&, const QStringList&, int) { return SaveTableChoice { sav, 0 }; };
        save.click();
        const QString syntax = dir.filePath(QStringLiteral("d.sps"));
        const QString out = dir.filePath(QStringLiteral("d.csv"));
        vxtest::writeFile(syntax, "GET FILE='" + sav.toUtf8() + "'.\nDISPLAY DICTIONARY.\nLIST.\n");
        QProcess p;
        p.start(QStringLiteral("pspp"),
            { QStringLiteral("-O"), QStringLiteral("format=csv"), QStringLiteral("-o"), out, syntax });
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QString listing = QString::fromUtf8(vxtest::readFile(out));
        EXPECT_TRUE(listing.contains(QStringLiteral("\nWORD,1,Word,Nominal,"))) << listing.toStdString();
        EXPECT_TRUE(listing.contains(QStringLiteral("\nFREQUENC,2,FREQUENCY,Scale,"))) << listing.toStdString();
        EXPECT_TRUE(listing.contains(QStringLiteral("\nLIBERTY,12,"))) << listing.toStdString();
    }

    // An empty table leaves the button disabled.
    grid.wordModel()->fill(FastStringList(), session.results(), 1);
    output->refreshButtons();
    EXPECT_FALSE(save.isEnabled());
}

} // namespace
