// The routines that give every window's grids, trees, combo boxes, graphic buttons and charts the
// program's look, fit controls and chart labels to their texts, copy or save a result grid as text or
// picture, and read rich-text documents paragraph by paragraph.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class QTextDocument;
class QFontMetrics;

namespace vx
{

class StringGrid;
class TreeControl;
class Chart;
struct UiTheme;

// The program's look in the theme's colours: the form's and its panels' page colour, its grids, trees
// and combo boxes.
void ApplyFormStyle(QWidget* form, const UiTheme& theme);
void ApplyGridStyle(StringGrid* grid, bool showLines, const UiTheme& theme);
// Shown lines are silver; hidden ones take the theme's page colour.
void SetGridLines(StringGrid* grid, bool show, const UiTheme& theme);
// Graphic buttons (checkable tool buttons) that are down and enabled get the highlight colour.
void RefreshGraphicButtons(QWidget* form);
// Titles, labels, legend and marks in the default character set; text is Unicode throughout here, so
// this only resets the fonts' style strategy.
void SetChartFontsCharset(Chart* chart);
inline bool IsExtendedMode()
{
    return true;
}

// The width the control needs for its caption, applied when forced or when the control is narrower;
// returns the control's width afterwards.
int FitControlToCaption(QWidget* control, bool force);
// Sets the left axis's label font to `size` and lowers it while the axis cannot show every point.
void ShrinkAxisLabelsFont(Chart* chart, int minSize, int size);

void CopyGridToClipboard(StringGrid* grid);
void CopyGridAsPicture(StringGrid* grid);
// The table copies of the grids' "Copy" menus: 0 "Table as text", 1 "Table as HTML", 2 "Table as bitmap".
void CopyGridAs(StringGrid* grid, int kind);
// Saves the whole grid as a picture in the format the file name's extension names (.png, .jpg,
// .jpeg, .bmp, ...); an unknown extension gives a bitmap. False when the picture cannot be written.
bool SaveGridAsPicture(StringGrid* grid, const QString& fileName);
bool SaveChartAsPicture(Chart* chart, const QString& fileName);
// The picture format for a file name, as Qt's writers name it ("PNG", "JPEG", "BMP").
QByteArray pictureFormatFor(const QString& fileName);

// The tree's items as lines indented by tabs, each without trailing tabs.
void TreeToStringList(const TreeControl* tree, QStringList& list);

// One line per paragraph of the document (empty paragraphs give empty lines).
void RichTextParagraphsToList(const QTextDocument* document, QStringList& list);
// Those lines, each followed by CR LF.
QString GetRichTextPlainText(const QTextDocument* document);

} // namespace vx
