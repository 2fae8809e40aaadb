// The main window's output commands.
#include "mainwindow/OutputCommands.h"

#include "common/files/AtomicFile.h"
#include "common/settings/Settings.h"
#include "common/ui/Chart.h"
#include "data/reports/PageContent.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSvgGenerator>

#include <cmath>

namespace vx
{

namespace
{

// Saves charts and pictures in the format chosen in a file dialog, prints pictures and compares
// list entries as numbers. A save runs from AskSaveFile, which yields the name and the 1-based
// number of the chosen filter, through the function that completes the extension, to the writer
// that picks the format by that number. Files are built in memory first and then written in one
// go. The answer function kept here is shared by both kinds of save and, when set, stands in for
// showing the dialog.
SaveDialogAnswer& saveAnswer()
{
    static SaveDialogAnswer answer;
    return answer;
}

// Entry n - 1 belongs to filter n, so this order, that of chartSaveFilter and the cases of
// WriteChartFile must change together.
const char* const kChartExtensions[] = { ".VXX", ".BMP", ".SVG", ".PDF", ".PNG", ".JPG" };
const char* const kPictureExtensions[] = { ".PNG", ".BMP", ".JPG" };

} // namespace

QString AskSaveFile(QFileDialog& dialog, int& filterIndex)
{
    QString file;
    // When an answer function is set the dialog is not executed; the function gets it and supplies
    // the file name, empty meaning cancelled.
    if (saveAnswer()) {
        file = saveAnswer()(dialog);
    } else if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        file = dialog.selectedFiles().first();
    }
    // The PNG chart filter is fifth in the list, so indexOf gives 4 and the caller 5. A filter
    // that is not found gives -1 and so 0, which the writers refuse.
    filterIndex = int(dialog.nameFilters().indexOf(dialog.selectedNameFilter())) + 1;
    return file;
}

namespace
{

bool writeBytes(const QString& fileName, const QByteArray& bytes)
{
    return WriteFileAtomically(fileName, bytes);
}

bool writeImage(const QImage& image, const QString& fileName, const char* format, int quality = -1)
{
    // Encoding into memory means that a picture the writer cannot encode never touches a file
    // already on disk.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // The default of -1 keeps the format's own quality; only the JPEG calls pass one.
    if (quality >= 0) {
        writer.setQuality(quality);
        writer.setProgressiveScanWrite(true);
    }
    if (!writer.write(image))
        return false;
    return writeBytes(fileName, bytes);
}

} // namespace

void setSaveDialogAnswer(SaveDialogAnswer answer)
{
    saveAnswer() = std::move(answer);
}

QString chartSaveFilter()
{
    return QStringLiteral("Verbarix Chart (*.VXX);;Windows Bitmap (*.BMP);;Scalable Vector Graphics (*.SVG);;"
                          "Portable Document Format (*.PDF);;Portable Network Graphic file (*.PNG);;JPeg (*.JPG)");
}

QString ChartFileName(const QString& name, int filterIndex)
{
    // "sales" with filter 5 becomes "sales.PNG"; a name that already has a suffix is kept.
    if (filterIndex < 1 || filterIndex > 6 || !QFileInfo(name).suffix().isEmpty())
        return name;
    return name + QLatin1String(kChartExtensions[filterIndex - 1]);
}

bool WriteChartFile(Chart& chart, const QString& fileName, int filterIndex)
{
    switch (filterIndex) {
    case 1:
        return writeBytes(fileName, SaveChartContent(chart));
    case 2:
        return writeImage(chart.renderImage(), fileName, "BMP");
    case 3: {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(chart.size());
        svg.setViewBox(QRect(QPoint(0, 0), chart.size()));
        svg.setTitle(QStringLiteral("Verbarix chart"));
        QPainter painter(&svg);
        chart.render(&painter);
        // The painter has to end before the bytes are used, as the generator completes the
        // document only then.
        painter.end();
        return writeBytes(fileName, bytes);
    }
    case 4: {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QSizeF(chart.width(), chart.height()), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        // With the page measured in points, 72 dots per inch make one unit one point: a 600 by 400
        // chart fills a page of 600 by 400 points.
        pdf.setResolution(72);
        QPainter painter(&pdf);
        chart.render(&painter);
        painter.end();
        return writeBytes(fileName, bytes);
    }
    case 5:
        return writeImage(chart.renderImage(), fileName, "PNG");
    case 6:
        return writeImage(chart.renderImage(), fileName, "JPG", 90);
    default:
        return false;
    }
}

bool ReadChartFile(const QString& fileName, Chart& chart)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) && LoadChartContent(f.readAll(), chart);
}

void SaveChartToDisk(Chart* chart)
{
    if (!chart)
        return;
    const bool border = chart->frameShape() != QFrame::NoFrame;
    const QFrame::Shape shape = chart->frameShape();
    QFileDialog dialog(QApplication::activeWindow(), QString(), QString(), chartSaveFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters = dialog.nameFilters();
    const int remembered = ReadIniInteger(QStringLiteral("OPTIONS"), QStringLiteral("Image format"), 5);
    // The remembered number is 1-based and may be out of range: 0 is raised to 1 and picks entry
    // 0, 9 is lowered to 6 and picks entry 5.
    dialog.selectNameFilter(filters.value(qBound(1, remembered, int(filters.size())) - 1));
    int filterIndex = 0;
    const QString file = AskSaveFile(dialog, filterIndex);
    if (!file.isEmpty() && filterIndex >= 1) {
        // The frame is taken off only for the writing, so it does not appear in the file; the last
        // line puts the shape back.
        if (border)
            chart->setFrameShape(QFrame::NoFrame);
        WriteIniInteger(QStringLiteral("OPTIONS"), QStringLiteral("Image format"), filterIndex);
        WriteChartFile(*chart, ChartFileName(file, filterIndex), filterIndex);
    }
    chart->setFrameShape(shape);
}

QString pictureSaveFilter()
{
    return QStringLiteral("Portable Network Graphic (*.png);;Windows Bitmap (*.bmp);;JPEG (*.jpg)");
}

QString PictureFileName(const QString& name, int filterIndex)
{
    if (filterIndex < 1 || filterIndex > 3)
        return name;
    const QFileInfo info(name);
    // Unlike ChartFileName, this replaces an existing suffix: "photo.jpeg" with filter 1 loses 4 +
    // 1 characters and becomes "photo.PNG".
    const QString base = info.suffix().isEmpty() ? name : name.left(name.size() - info.suffix().size() - 1);
    return base + QLatin1String(kPictureExtensions[filterIndex - 1]);
}

bool WritePictureFile(const QImage& picture, const QString& fileName, int filterIndex)
{
    switch (filterIndex) {
    case 1:
        return writeImage(picture, fileName, "PNG");
    case 2:
        return writeImage(picture, fileName, "BMP");
    case 3:
        return writeImage(picture, fileName, "JPG", 90);
    default:
        return false;
    }
}

void SavePicture(const QImage& picture)
{
    // Kept for the life of the process, so the next picture's dialog opens in the folder used
    // last.
    static QString folder;
    QFileDialog dialog(QApplication::activeWindow(), QString(), folder, pictureSaveFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    int filterIndex = 0;
    const QString file = AskSaveFile(dialog, filterIndex);
    if (file.isEmpty())
        return;
    folder = QFileInfo(file).absolutePath();
    WritePictureFile(picture, PictureFileName(file, filterIndex), filterIndex);
}

QPageLayout::Orientation PrintGraphicOrientation(const QSize& picture)
{
    // A square picture has ratio 1.0 and stays upright; so does one without height, which would
    // otherwise divide by zero.
    return picture.height() > 0 && double(picture.width()) / picture.height() > 1.0 ? QPageLayout::Landscape
                                                                                       : QPageLayout::Portrait;
}

QRect PrintGraphicRect(const QSize& picture, const QSize& page)
{
    const double r = picture.height() > 0 ? double(picture.width()) / picture.height() : 1.0;
    // A 600 by 800 picture on a 1000 by 1400 page has ratio 0.75: the margin is 56, the left edge
    // 15, the height 1400 - 112 = 1288 and the width 966.
    const int m = int(std::lround(0.04 * page.height()));
    const int left = int(std::lround(0.015 * page.width()));
    const int height = page.height() - 2 * m;
    return QRect(left, m, int(std::lround(r * height)), height);
}

bool PrintGraphic(const QImage& picture, QPagedPaintDevice* device)
{
    QApplication::processEvents();
    // Declared outside the branch so that a printer made here outlives the painter; a device
    // passed in stays the caller's.
    std::unique_ptr<QPrinter> printer;
    if (!device) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrintDialog dialog(printer.get(), QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        device = printer.get();
    }
    // Set before the painter starts, because the viewport read below must already be that of the
    // turned page.
    device->setPageOrientation(PrintGraphicOrientation(picture.size()));
    QPainter painter(device);
    if (!painter.isActive())
        return false;
    const QRect page = painter.viewport();
    painter.drawImage(PrintGraphicRect(picture.size(), page.size()), picture);
    return painter.end();
}

int CompareListEntriesAsFloat(const QStringList& list, int i, int j)
{
    bool ok = false;
    // The C locale expects a point as decimal sign whatever the user's language. Text that is no
    // number, or an index outside the list, counts as 0.
    double a = QLocale::c().toDouble(list.value(i).trimmed(), &ok);
    if (!ok)
        a = 0;
    double b = QLocale::c().toDouble(list.value(j).trimmed(), &ok);
    if (!ok)
        b = 0;
    return a > b ? 1 : a < b ? -1 : 0;
}

int CompareListEntriesAsInteger(const QStringList& list, int i, int j)
{
    bool ok = false;
    // Whole numbers only: "3.7" does not parse and counts as 0.
    qint64 a = list.value(i).trimmed().toLongLong(&ok);
    if (!ok)
        a = 0;
    qint64 b = list.value(j).trimmed().toLongLong(&ok);
    if (!ok)
        b = 0;
    // Compared rather than subtracted, since the difference of two 64-bit values might not fit the
    // int returned.
    return a > b ? 1 : a < b ? -1 : 0;
}

} // namespace vx
