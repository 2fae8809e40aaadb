// The main window's output commands.
#include "mainwindow/ui/OutputCommands.h"

#include "common/files/AtomicFile.h"
#include "common/settings/Settings.h"
#include "common/ui/Chart.h"
#include "common/ui/ChartExport.h"
#include "common/userio/Messages.h"
#include "data/ui/reports/ChartFile.h"
#include "data/ui/reports/PageContent.h"
#include "data/ui/reports/ReportStores.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <exception>

namespace vx
{

namespace
{

    // Returns a reference to one function-local static, so the answer that setSaveDialogAnswer
    // stores is the one AskSaveFile reads. It starts out empty, which means the real dialog is
    // shown.
    SaveDialogAnswer& saveAnswer()
    {
        static SaveDialogAnswer answer;
        return answer;
    }

    // Indexed by filterIndex - 1, so the order has to match chartSaveFilter, the indices in
    // kChartTyped and the cases of writeChartSaveFormat.
    const char* const kChartExtensions[] = { ".VXX", ".BMP", ".SVG", ".PDF", ".PNG", ".JPG" };
    // The same rule for the picture dialog: the order follows pictureSaveFilter and the cases of
    // WritePictureFile.
    const char* const kPictureExtensions[] = { ".PNG", ".BMP", ".JPG" };

    // The extensions a typed name may end in, each with the filter position of its format.
    struct TypedExtension {
        const char* suffix;
        // Counted from 1, as AskSaveFile reports it; 0 stands for no format.
        int filterIndex;
    };
    const TypedExtension kChartTyped[]
        = { { "vxx", 1 }, { "bmp", 2 }, { "svg", 3 }, { "pdf", 4 }, { "png", 5 }, { "jpg", 6 }, { "jpeg", 6 } };
    // The numbers belong to the picture dialog's own filter order: "png" is 1 here but 5 in
    // kChartTyped, so the two tables cannot be exchanged.
    const TypedExtension kPictureTyped[] = { { "png", 1 }, { "bmp", 2 }, { "jpg", 3 }, { "jpeg", 3 } };

    // A typed extension that names one of the dialog's formats chooses that format and the name stays as typed
    // (the save dialog asked about that very file before overwriting it); a name without an extension gets the
    // chosen filter's. Any other extension is refused: writing the filter's format under it would give a file
    // whose name lies about its content, and adding ours would write a file the dialog never asked about.
    template <size_t N, size_t M>
    SaveTarget saveTarget(const QString& name, int filterIndex, const TypedExtension (&typed)[N],
        const char* const (&extensions)[M], const char* formats)
    {
        // Guards the array access below, and runs before the typed extension is looked at.
        // AskSaveFile gives 0 when the dialog's filter is not in its list, so even "sales.png" is
        // refused then.
        if (filterIndex < 1 || filterIndex > int(M))
            return { QString(), 0,
                QCoreApplication::translate("OutputCommands", "No format is chosen for %1").arg(name) };
        const QString suffix = QFileInfo(name).suffix();
        // With filter 5 of the chart dialog, "sales" becomes "sales.PNG" and the index stays 5.
        if (suffix.isEmpty())
            return { name + QLatin1String(extensions[filterIndex - 1]), filterIndex, QString() };
        // The typed extension wins over the filter: "sales.jpeg" with filter 5 (PNG) keeps its
        // name and returns index 6, so callers must go on with the returned index and not the one
        // they passed in.
        for (const TypedExtension& t : typed)
            if (suffix.compare(QLatin1String(t.suffix), Qt::CaseInsensitive) == 0)
                return { name, t.filterIndex, QString() };
        // An empty file name marks the refusal; callers test for that and show the error. Only the
        // part after the last dot counts, so "report.v2" is refused for "v2".
        return { QString(), 0,
            QStringLiteral("%1 cannot be saved: \".%2\" is not one of the formats offered (%3). Type one of their "
                           "extensions, or none to use the chosen format.")
                .arg(name, suffix, QLatin1String(formats)) };
    }

} // namespace

// Returns an empty string when the dialog is cancelled. filterIndex is set in either case, so
// callers have to test the file name first.
QString AskSaveFile(QFileDialog& dialog, int& filterIndex)
{
    QString file;
    // An installed answer takes the place of exec() and receives the dialog itself, so it can also
    // select a filter before the filter is read below.
    if (saveAnswer()) {
        file = saveAnswer()(dialog);
    } else if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        file = dialog.selectedFiles().first();
    }
    // indexOf counts from 0 and gives -1 for an unknown filter, so the sum is 1 for the first
    // filter and 0 for none.
    filterIndex = int(dialog.nameFilters().indexOf(dialog.selectedNameFilter())) + 1;
    return file;
}

namespace
{

    bool writeBytes(const QString& fileName, const QByteArray& bytes, QString* error)
    {
        return WriteFileAtomically(fileName, bytes, error);
    }

    // Encodes the whole picture in memory before the file is touched, so a picture that cannot be
    // encoded leaves an existing file as it was. A negative quality keeps the writer's own
    // setting; the JPG branches pass 90.
    bool writeImage(const QImage& image, const QString& fileName, const char* format, QString* error, int quality = -1)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        if (quality >= 0) {
            writer.setQuality(quality);
            writer.setProgressiveScanWrite(true);
        }
        if (!writer.write(image)) {
            if (error)
                *error = QStringLiteral("Cannot write %1: the %2 picture cannot be made (%3)")
                             .arg(fileName, QLatin1String(format), writer.errorString());
            return false;
        }
        // QBuffer writes straight into `bytes`, so the array is complete here although the buffer
        // is still open.
        return writeBytes(fileName, bytes, error);
    }

} // namespace

// Replaces the answer for every later save dialog that goes through AskSaveFile; an empty one
// brings the real dialog back.
void setSaveDialogAnswer(SaveDialogAnswer answer)
{
    saveAnswer() = std::move(answer);
}

QString chartSaveFilter()
{
    // A filter's position in this string is its format number from 1 on. A new format also needs
    // an entry in kChartExtensions and kChartTyped, a case in writeChartSaveFormat and a look at
    // the index tests in addPictureFields.
    return QStringLiteral("Verbarix Chart (*.VXX);;Windows Bitmap (*.BMP);;Scalable Vector Graphics (*.SVG);;"
                          "Portable Document Format (*.PDF);;Portable Network Graphic file (*.PNG);;JPeg (*.JPG)");
}

SaveTarget ChartSaveTarget(const QString& name, int filterIndex)
{
    return saveTarget(name, filterIndex, kChartTyped, kChartExtensions, "VXX, BMP, SVG, PDF, PNG, JPG");
}

namespace
{

    // What the chart save's formats are drawn from: the chart file's chart, and the picture as a bitmap
    // (at a size and resolution), as SVG and as PDF (at a size).
    struct ChartSaveSource {
        // A reference, so a source must not outlive the chart; both users build it on the stack
        // for a single write.
        const Chart& asChart;
        // The pictures are functions and not finished data, so that only the chosen format is
        // drawn.
        std::function<QImage(const QSize&, int)> bitmap;
        std::function<QByteArray(const QSize&)> svg;
        std::function<QByteArray(const QSize&)> pdf;
    };

    bool writeChartSaveFormat(const ChartSaveSource& source, const QString& fileName, int filterIndex, QString* error,
        const QSize& size, int dpi)
    {
        switch (filterIndex) {
        // The size and resolution are not used here: the chart file stores the chart and not a
        // picture of it.
        case 1:
            // The chart file the chart windows open.
            return SaveChartFile(fileName, source.asChart, {}, error);
        case 2:
            return writeImage(source.bitmap(size, dpi), fileName, "BMP", error);
        case 3:
            return writeBytes(fileName, source.svg(size), error);
        case 4:
            return writeBytes(fileName, source.pdf(size), error);
        case 5:
            return writeImage(source.bitmap(size, dpi), fileName, "PNG", error);
        case 6:
            return writeImage(source.bitmap(size, dpi), fileName, "JPG", error, 90);
        // Reached for 0 or an index past the last format. The caller may pass no error string,
        // hence the test.
        default:
            if (error)
                *error = QStringLiteral("Cannot write %1: no format is chosen").arg(fileName);
            return false;
        }
    }

} // namespace

bool WriteChartFile(Chart& chart, const QString& fileName, int filterIndex, QString* error, const QSize& size, int dpi)
{
    // An unset QSize (-1 by -1) and one with a zero side, such as 0 by 300, both fall back to the
    // chart's default size.
    const QSize picture = size.isValid() && !size.isEmpty() ? size : ChartPictureDefaultSize(chart);
    const ChartSaveSource source { chart, [&chart](const QSize& s, int d) { return ChartPicture(chart, s, d); },
        [&chart](const QSize& s) { return ChartSvgPicture(chart, s); },
        [&chart](const QSize& s) { return ChartPdfPicture(chart, s); } };
    return writeChartSaveFormat(source, fileName, filterIndex, error, picture, dpi);
}

namespace
{

    // The picture's size and resolution, below the file name of the chart save dialog (a dialog of Qt's own,
    // so that they can stand there). The resolution serves the bitmap formats, the size every picture.
    struct PictureFields {
        QSpinBox* width = nullptr;
        QSpinBox* height = nullptr;
        QSpinBox* dpi = nullptr;
    };

    PictureFields addPictureFields(QFileDialog& dialog, const QSize& size, int dpi)
    {
        // Has to come before dialog.layout() is asked for below, since only Qt's own widget dialog
        // has a grid that can take the row.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        PictureFields f;
        auto* row = new QWidget(&dialog);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        const auto spin = [row](const char* name, int low, int high, int value, const QString& tip) {
            auto* s = new QSpinBox(row);
            s->setObjectName(QLatin1String(name));
            s->setRange(low, high);
            // A remembered value outside the range is brought to its nearest end: a width of 50
            // starts as 100, a resolution of 2000 as 1200.
            s->setValue(std::clamp(value, low, high));
            s->setToolTip(tip);
            return s;
        };
        f.width = spin("PictureWidth", 100, 8000, size.width(),
            QCoreApplication::translate("OutputCommands", "Width of the picture in screen pixels"));
        f.height = spin("PictureHeight", 100, 8000, size.height(),
            QCoreApplication::translate("OutputCommands", "Height of the picture in screen pixels"));
        f.dpi = spin("PictureResolution", 72, 1200, dpi,
            QCoreApplication::translate("OutputCommands",
                "Dots per inch of a bitmap (PNG, BMP, JPG): 96 as on screen, 300 for print. SVG and PDF are "
                "drawn as vectors"));
        layout->addWidget(f.width);
        layout->addWidget(new QLabel(QStringLiteral("\u00d7"), row));
        layout->addWidget(f.height);
        layout->addWidget(new QLabel(QCoreApplication::translate("OutputCommands", "pixels, at"), row));
        layout->addWidget(f.dpi);
        layout->addWidget(new QLabel(QCoreApplication::translate("OutputCommands", "dots per inch"), row));
        layout->addStretch(1);
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            // Read before anything is added, so the label and the fields share one new row under
            // the existing ones. The fields span the columns after the label's, at least one: in a
            // grid of three columns they take two.
            const int at = grid->rowCount();
            grid->addWidget(new QLabel(QCoreApplication::translate("OutputCommands", "Picture size:"), &dialog), at, 0);
            grid->addWidget(row, at, 1, 1, std::max(1, grid->columnCount() - 1));
        }
        // Copies `f`, which holds just pointers, because the function object outlives this call.
        // The spin boxes belong to the dialog through `row`, so they live as long as the
        // connection.
        const auto follow = [&dialog, f](const QString& filter) {
            const int index = int(dialog.nameFilters().indexOf(filter)) + 1;
            // Index 1 is the chart file, which has no picture size; 2, 5 and 6 are the bitmap
            // formats, the ones the resolution applies to.
            f.width->setEnabled(index >= 2);
            f.height->setEnabled(index >= 2);
            f.dpi->setEnabled(index == 2 || index == 5 || index == 6);
        };
        QObject::connect(&dialog, &QFileDialog::filterSelected, row, follow);
        // The signal reports the user's choices, so the filter that was selected beforehand needs
        // this call to set the first state.
        follow(dialog.selectedNameFilter());
        return f;
    }

} // namespace

// The menu belongs to the button, but its actions hold the chart by reference: the chart must live
// as long as the button can be clicked.
void AddChartCopyMenu(QToolButton& button, Chart& chart)
{
    button.setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(&button);
    QObject::connect(menu->addAction(QObject::tr("Copy as bitmap")), &QAction::triggered, &button,
        [&chart] { chart.CopyAsBitmap(); });
    QObject::connect(menu->addAction(QObject::tr("Copy as Metafile")), &QAction::triggered, &button,
        [&chart] { chart.CopyAsMetafile(); });
    button.setMenu(menu);
}

void AppendChartToReport(ReportStores& reports, const QString& title, const Chart& chart)
{
    // A failure to add the page is shown to the user here and does not reach the caller, who gets
    // no sign of it.
    try {
        reports.AddChartPage(title, QString(), chart);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

namespace
{

    // What the chart save dialog was answered: no file when it was cancelled.
    struct ChartSaveChoice {
        // Empty means cancelled, and the other members then keep their defaults.
        QString file;
        int filterIndex = 0;
        QSize size;
        int dpi = kChartScreenDpi;
    };

    // The chart save dialog on the filter last used, the picture's size and resolution below the file
    // name; the format chosen is kept, the size only when `keepSize` (a map's picture is the map's size).
    ChartSaveChoice askChartSave(Settings& settings, const QSize& defaultSize, bool keepSize)
    {
        const QString section = QStringLiteral("OPTIONS");
        QFileDialog dialog(QApplication::activeWindow(), QString(), QString(), chartSaveFilter());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        const QStringList filters = dialog.nameFilters();
        // Without a stored value the dialog starts on 5, PNG. The bound keeps a stored number
        // outside the list usable: 0 selects the first filter, 9 the sixth.
        const int remembered = settings.readInteger(section, QStringLiteral("Image format"), 5);
        dialog.selectNameFilter(filters.value(qBound(1, remembered, int(filters.size())) - 1));
        // 0 stands for "nothing kept"; both sides must be positive, or the default size is used.
        const QSize keptSize(settings.readInteger(section, QStringLiteral("Image width"), 0),
            settings.readInteger(section, QStringLiteral("Image height"), 0));
        const PictureFields fields = addPictureFields(dialog,
            keepSize && keptSize.width() > 0 && keptSize.height() > 0 ? keptSize : defaultSize,
            settings.readInteger(section, QStringLiteral("Image resolution"), 300));
        ChartSaveChoice choice;
        choice.file = AskSaveFile(dialog, choice.filterIndex);
        // Leaves before any setting is written, so a cancelled dialog changes nothing that is
        // remembered.
        if (choice.file.isEmpty() || choice.filterIndex < 1)
            return {};
        choice.size = QSize(fields.width->value(), fields.height->value());
        choice.dpi = fields.dpi->value();
        // Remembers the filter and not the format a typed extension leads to: "map.bmp" typed
        // under the PNG filter is written as BMP, while the next dialog opens on PNG.
        settings.writeInteger(section, QStringLiteral("Image format"), choice.filterIndex);
        // For the chart file the picture fields are disabled, so their values are not kept.
        if (choice.filterIndex >= 2) {
            if (keepSize) {
                settings.writeInteger(section, QStringLiteral("Image width"), choice.size.width());
                settings.writeInteger(section, QStringLiteral("Image height"), choice.size.height());
            }
            settings.writeInteger(section, QStringLiteral("Image resolution"), choice.dpi);
        }
        return choice;
    }

} // namespace

void SaveChartToDisk(Chart* chart, Settings& settings)
{
    if (!chart)
        return;
    // The frame is taken off so that it is not drawn into the picture, and is put back before a
    // message can appear.
    const QFrame::Shape shape = chart->frameShape();
    const ChartSaveChoice choice = askChartSave(settings, ChartPictureDefaultSize(*chart), true);
    if (choice.file.isEmpty())
        return;
    chart->setFrameShape(QFrame::NoFrame);
    const SaveTarget target = ChartSaveTarget(choice.file, choice.filterIndex);
    // Starts with the refusal text. When the name was refused, the && below skips the writing and
    // this text is what the user sees.
    QString error = target.error;
    const bool written = !target.fileName.isEmpty()
        && WriteChartFile(*chart, target.fileName, target.filterIndex, &error, choice.size, choice.dpi);
    chart->setFrameShape(shape);
    if (!written)
        ShowErrorMessage(error);
}

// The picture formats are drawn from the view; asChart matters for format 1 alone, and may be an
// empty chart for the others.
bool WriteMapFile(QGraphicsView& map, const Chart& asChart, const QString& fileName, int filterIndex,
    QString* error, const QSize& size, int dpi)
{
    const QSize picture = size.isValid() && !size.isEmpty() ? size : map.viewport()->size();
    const ChartSaveSource source { asChart, [&map](const QSize& s, int d) { return ViewPicture(map, s, d); },
        [&map](const QSize& s) { return ViewSvgPicture(map, s); },
        [&map](const QSize& s) { return ViewPdfPicture(map, s); } };
    return writeChartSaveFormat(source, fileName, filterIndex, error, picture, dpi);
}

void SaveMapToDisk(QGraphicsView& map, const std::function<void(Chart&)>& copyInto, Settings& settings)
{
    // The map's viewport size is offered each time and a changed size is not remembered, so it
    // does not disturb the size kept for charts.
    const ChartSaveChoice choice = askChartSave(settings, map.viewport()->size(), false);
    if (choice.file.isEmpty())
        return;
    const SaveTarget target = ChartSaveTarget(choice.file, choice.filterIndex);
    QString error = target.error;
    bool written = false;
    if (!target.fileName.isEmpty()) {
        Chart chart;
        // Tests the resolved index and not the dialog's: "map.vxx" typed under the PNG filter also
        // needs the chart filled. For the picture formats the copying is skipped.
        if (target.filterIndex == 1) {
            chart.resize(map.size());
            copyInto(chart);
        }
        written = WriteMapFile(map, chart, target.fileName, target.filterIndex, &error, choice.size, choice.dpi);
    }
    if (!written)
        ShowErrorMessage(error);
}

QString pictureSaveFilter()
{
    // A translation has to keep the three filters in this order, since the format is found by
    // position.
    return QCoreApplication::translate(
        "OutputCommands", "Portable Network Graphic (*.png);;Windows Bitmap (*.bmp);;JPEG (*.jpg)");
}

SaveTarget PictureSaveTarget(const QString& name, int filterIndex)
{
    return saveTarget(name, filterIndex, kPictureTyped, kPictureExtensions, "PNG, BMP, JPG");
}

// Expects the index from PictureSaveTarget. The numbers differ from those of the chart formats: 1
// is PNG here and the chart file there.
bool WritePictureFile(const QImage& picture, const QString& fileName, int filterIndex, QString* error)
{
    switch (filterIndex) {
    case 1:
        return writeImage(picture, fileName, "PNG", error);
    case 2:
        return writeImage(picture, fileName, "BMP", error);
    case 3:
        return writeImage(picture, fileName, "JPG", error, 90);
    default:
        if (error)
            *error = QStringLiteral("Cannot write %1: no format is chosen").arg(fileName);
        return false;
    }
}

void SavePicture(const QImage& picture)
{
    // Lasts until the program ends and is not stored in the settings; it is shared by all calls.
    static QString folder;
    QFileDialog dialog(QApplication::activeWindow(), QString(), folder, pictureSaveFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    int filterIndex = 0;
    const QString file = AskSaveFile(dialog, filterIndex);
    if (file.isEmpty())
        return;
    // Kept as soon as a file was chosen, even if its name is refused or the writing fails, so a
    // second try opens in the same folder.
    folder = QFileInfo(file).absolutePath();
    const SaveTarget target = PictureSaveTarget(file, filterIndex);
    QString error = target.error;
    if (target.fileName.isEmpty() || !WritePictureFile(picture, target.fileName, target.filterIndex, &error))
        ShowErrorMessage(error);
}

QPageLayout::Orientation PrintGraphicOrientation(const QSize& picture)
{
    // A picture of 800 by 600 gives 1.33 and prints in landscape. A square one, or one of height
    // 0, stays in portrait; the height test also prevents a division by zero.
    return picture.height() > 0 && double(picture.width()) / picture.height() > 1.0 ? QPageLayout::Landscape
                                                                                    : QPageLayout::Portrait;
}

// The page's height sets the size and the width follows from the picture's proportions. A 400 by
// 800 picture on a 2000 by 3000 page has r = 0.5, margins of 120 above and below and 30 at the
// left, and so a height of 2760 and a width of 1380.
QRect PrintGraphicRect(const QSize& picture, const QSize& page)
{
    const double r = picture.height() > 0 ? double(picture.width()) / picture.height() : 1.0;
    const int m = int(std::lround(0.04 * page.height()));
    const int left = int(std::lround(0.015 * page.width()));
    const int height = page.height() - 2 * m;
    return QRect(left, m, int(std::lround(r * height)), height);
}

// Draws on the given device, or asks for a printer when it is null. False stands for a cancelled
// dialog as well as for a failure, so a caller cannot tell the two apart.
bool PrintGraphic(const QImage& picture, QPagedPaintDevice* device)
{
    // Lets waiting events, such as repaints, be handled before the print dialog or the drawing
    // holds up the window.
    QApplication::processEvents();
    // Declared outside the if because `device` points to it until the end, and before the painter
    // so that it is destroyed after it.
    std::unique_ptr<QPrinter> printer;
    if (!device) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrintDialog dialog(printer.get(), QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        device = printer.get();
    }
    // Must come before the painter starts, so that the first page and the viewport read below
    // already have this orientation.
    device->setPageOrientation(PrintGraphicOrientation(picture.size()));
    QPainter painter(device);
    if (!painter.isActive())
        return false;
    const QRect page = painter.viewport();
    painter.drawImage(PrintGraphicRect(picture.size(), page.size()), picture);
    // end() reports whether the painting could be finished, so its result is the result of the
    // print.
    return painter.end();
}

// Compares two entries by number and returns 1, 0 or -1. Text that is not a number counts as 0, as
// does an index outside the list, for which value() gives an empty string: "-2" comes before
// "n/a", and "n/a" before "3".
int CompareListEntriesAsFloat(const QStringList& list, int i, int j)
{
    bool ok = false;
    // The C locale reads a point as the decimal sign whatever the user's locale is.
    double a = QLocale::c().toDouble(list.value(i).trimmed(), &ok);
    if (!ok)
        a = 0;
    double b = QLocale::c().toDouble(list.value(j).trimmed(), &ok);
    if (!ok)
        b = 0;
    return a > b ? 1 : a < b ? -1 : 0;
}

// Works like CompareListEntriesAsFloat but on whole 64-bit numbers, which keeps large values
// exact. An entry such as "2.5", or one too large for 64 bits, does not parse and counts as 0, so
// "2.5" sorts before "1".
int CompareListEntriesAsInteger(const QStringList& list, int i, int j)
{
    bool ok = false;
    qint64 a = list.value(i).trimmed().toLongLong(&ok);
    if (!ok)
        a = 0;
    qint64 b = list.value(j).trimmed().toLongLong(&ok);
    if (!ok)
        b = 0;
    return a > b ? 1 : a < b ? -1 : 0;
}

} // namespace vx
