// The output commands the main window lends every result window: saving a chart as a chart file or a
// picture, saving and printing a picture, and the two comparison routines for lists of numbers. The
// dialogs ask; the writing is done by plain functions the tests call with a file name.
#pragma once

#include <QImage>
#include <QPageLayout>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QFileDialog;
class QGraphicsView;
class QPagedPaintDevice;
class QToolButton;

namespace vx
{

class Chart;
class ReportStores;
class Settings;

// The chart save dialog's filter: 1 the chart file ".VXX" (the report store's chart page), 2 BMP,
// 3 SVG and 4 PDF (the positions of the two Windows metafiles, which cannot be written here), 5 PNG, 6 JPG.
QString chartSaveFilter();
// Where and how a chart or picture is saved. A typed extension that names one of the dialog's formats (any
// case; ".jpeg" too) chooses that format and the file keeps the typed name; a name without an extension
// gets the chosen filter's extension and format. Any other extension gives no file name and an error that
// says why.
struct SaveTarget {
    QString fileName;
    int filterIndex = 0;
    QString error;
};
SaveTarget ChartSaveTarget(const QString& name, int filterIndex);
// Writes the chart in the filter's format; false when the file cannot be written, with *error saying why.
// Pictures (every filter but the chart file) are drawn with the chart's title, legend, labels and axis
// titles at `size` in screen pixels (invalid: the chart's default picture size), bitmaps at `dpi`.
bool WriteChartFile(Chart& chart, const QString& fileName, int filterIndex, QString* error = nullptr,
    const QSize& size = QSize(), int dpi = 96);
// SaveChartToDisk: the save dialog on the filter last used ("Image format" of the settings, PNG the first
// time), with the picture's size and resolution below the file name (the spin boxes "PictureWidth",
// "PictureHeight", "PictureResolution"; kept as "Image width", "Image height" and "Image resolution":
// none kept yet, the chart's default picture size at 300 dots per inch); the chart's border is hidden
// while it is written and shown again whatever happened. A name that cannot be saved or a failed write is
// shown in an error message.
void SaveChartToDisk(Chart* chart, Settings& settings);
// A map drawn by a view of its own is saved through the same dialog and formats: the chart file holds the
// map as a chart (`asChart`: its points, labels and axes, made by `copyInto` only for that format), the
// pictures draw the view as it shows the map, at the map's size on screen unless another is chosen (that
// size is not kept for the next save).
bool WriteMapFile(QGraphicsView& map, const Chart& asChart, const QString& fileName, int filterIndex,
    QString* error = nullptr, const QSize& size = QSize(), int dpi = 96);
void SaveMapToDisk(QGraphicsView& map, const std::function<void(Chart&)>& copyInto, Settings& settings);

// The "Copy" button of a chart window: its menu of "Copy as bitmap" and "Copy as Metafile" (a vector
// picture, with a bitmap beside it for programs that paste pictures only).
void AddChartCopyMenu(QToolButton& button, Chart& chart);
// "Append to report": the chart as a report page under the title; a failure is shown in an error message
// and the report stays as it was.
void AppendChartToReport(ReportStores& reports, const QString& title, const Chart& chart);

// The picture save dialog's filter: 1 PNG, 2 BMP, 3 JPG; names follow the rule of SaveTarget.
QString pictureSaveFilter();
SaveTarget PictureSaveTarget(const QString& name, int filterIndex);
bool WritePictureFile(const QImage& picture, const QString& fileName, int filterIndex, QString* error = nullptr);
// The save dialog (starting in the folder last used); a name that cannot be saved or a failed write is
// shown in an error message.
void SavePicture(const QImage& picture);

// PrintGraphic: landscape for a picture wider than high, else portrait; the picture scaled to the page
// height less 4 % margins at top and bottom, 1.5 % of the width from the left.
QPageLayout::Orientation PrintGraphicOrientation(const QSize& picture);
QRect PrintGraphicRect(const QSize& picture, const QSize& page);
// Prints on the device, or on a printer chosen in the print dialog when there is none.
bool PrintGraphic(const QImage& picture, QPagedPaintDevice* device = nullptr);

// Comparison routines for sorting a list by the numeric value of its entries (an unreadable entry counts
// as 0): 1 when entry i is greater, -1 when smaller, 0 when equal.
int CompareListEntriesAsFloat(const QStringList& list, int i, int j);
int CompareListEntriesAsInteger(const QStringList& list, int i, int j);

// Tests answer the save dialogs: the function gets the prepared dialog and returns the chosen file
// (empty for Cancel), having selected a filter. nullptr restores the real dialog.
using SaveDialogAnswer = std::function<QString(QFileDialog& dialog)>;
void setSaveDialogAnswer(SaveDialogAnswer answer);
// Runs a prepared save dialog, or the test's answer: the chosen file (empty for Cancel) and the 1-based
// index of the selected filter.
QString AskSaveFile(QFileDialog& dialog, int& filterIndex);

} // namespace vx
