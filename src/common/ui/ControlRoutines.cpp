// Look, fitting, copying and saving of grids, charts and controls.
#include "common/ui/ControlRoutines.h"

#include "common/strings/StringUtils.h"

#include "common/ui/Chart.h"
#include "common/look/Colors.h"
#include "common/ui/GridPicture.h"
#include "common/ui/StringGrid.h"
#include "common/ui/TreeControl.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

namespace vx
{

// Applies theme colours to the widgets of a form, fits widths and fonts to texts, and turns grids,
// charts, trees and rich text into clipboard contents, picture files or lists of lines.
// ApplyFormStyle walks the form's children and hands grids to ApplyGridStyle, which in turn calls
// SetGridLines. The picture routines for grids share captureGrid, and both savers take their
// format from pictureFormatFor. Copying changes the grid's display state for a moment and puts it
// back, so those steps must stay paired.
void SetGridLines(StringGrid* grid, bool show, const UiTheme& theme)
{
    if (!grid)
        return;
    if (show)
        grid->setGridLines(true, 1, toQColor(kGridLineColor));
    else
        grid->setGridLines(false, 0, theme.pageColor);
}

void ApplyGridStyle(StringGrid* grid, bool showLines, const UiTheme& theme)
{
    if (!grid)
        return;
    SetGridLines(grid, showLines, theme);
    if (theme.flatTables) {
        // Equal start and end colours leave the fixed cells without a gradient.
        grid->setFixedColors(theme.pageColor, theme.pageColor);
        grid->setActiveRowHighlight(true);
        grid->setFlat(true);
    } else {
        grid->setFlat(false);
        // A theme with one colour for both ends would give no gradient, so it then starts at
        // white: page and end both #E0E0E0 run from white to #E0E0E0.
        const QColor from = theme.pageColor == theme.pageEndColor ? QColor(Qt::white) : theme.pageColor;
        grid->setFixedColors(from, theme.pageEndColor);
    }
    grid->setSelectionColor(toQColor(kSelectionColor));
}

void ApplyFormStyle(QWidget* form, const UiTheme& theme)
{
    if (!form)
        return;
    auto paint = [&theme](QWidget* w) {
        QPalette pal = w->palette();
        setReadableBackground(pal, QPalette::Window, theme.pageColor);
        w->setPalette(pal);
        // A child widget does not fill its own background by default, so the palette colour alone
        // might not show.
        w->setAutoFillBackground(true);
    };
    paint(form);
    // The search is recursive, so widgets nested inside panels are reached as well.
    for (QWidget* child : form->findChildren<QWidget*>()) {
        if (auto* grid = qobject_cast<StringGrid*>(child)) {
            ApplyGridStyle(grid, !theme.flatTables, theme);
        } else if (auto* tree = qobject_cast<TreeControl*>(child)) {
            tree->setSelectionColor(toQColor(kSelectionColor));
        } else if (auto* combo = qobject_cast<QComboBox*>(child)) {
            // This replaces any style sheet the combo box had; %1 is the border, %2 and %3 the two
            // ends of the drop-down's gradient.
            combo->setStyleSheet(QStringLiteral("QComboBox { border: 1px solid %1; }"
                                                "QComboBox::drop-down { background: qlineargradient(x1:0, y1:0, "
                                                "x2:0, y2:1, stop:0 %2, stop:1 %3); }")
                                     .arg(theme.pageColor.name(), theme.pageColor.name(), theme.pageEndColor.name()));
        } else if (QLatin1String(child->metaObject()->className()) == QLatin1String("QFrame")) {
            // The class name is compared exactly because a cast to QFrame would also catch labels
            // and other classes derived from it.
            paint(child); // panels
        }
    }
}

void RefreshGraphicButtons(QWidget* form)
{
    if (!form)
        return;
    try {
        for (QToolButton* button : form->findChildren<QToolButton*>()) {
            if (!button->isCheckable())
                continue;
            // A checked button that is disabled is drawn like one that is up.
            const bool down = button->isChecked() && button->isEnabled();
            QPalette pal = button->palette();
            pal.setColor(QPalette::Button, toQColor(down ? kColorBtnHighlight : kColorBtnFace));
            button->setPalette(pal);
            button->setAutoFillBackground(down);
        }
    } catch (...) {
        // Only the look of the buttons is set here.
    }
}

void SetChartFontsCharset(Chart* chart)
{
    if (!chart)
        return;
    // Goes through the first three axis values and skips those the chart has no axis for; only the
    // axis label fonts are touched.
    for (int a = 0; a < 3; ++a) {
        if (QAbstractAxis* axis = chart->axes().axis(Chart::Axis(a))) {
            QFont f = axis->labelsFont();
            f.setStyleStrategy(QFont::PreferDefault);
            axis->setLabelsFont(f);
        }
    }
}

// Measures the caption in the control's own font and adds room for the indicator or frame. A radio
// button with a 90 pixel caption needs 110: at width 100 it grows to 110, at 150 it stays, and
// with force it shrinks to 110. A null control gives 0.
int FitControlToCaption(QWidget* control, bool force)
{
    if (!control)
        return 0;
    const QFontMetrics fm = control->fontMetrics();
    int needed = 0;
    if (auto* radio = qobject_cast<QRadioButton*>(control))
        needed = fm.horizontalAdvance(StripAccelerators(radio->text())) + 20;
    else if (auto* check = qobject_cast<QCheckBox*>(control))
        needed = fm.horizontalAdvance(StripAccelerators(check->text())) + 20;
    else if (auto* button = qobject_cast<QPushButton*>(control))
        needed = fm.horizontalAdvance(StripAccelerators(button->text())) + 10;
    else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // A combo box is fitted to its widest item, not to the current one, so changing the choice
        // does not cut the text.
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i)
            widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
        needed = std::max(25, widest + 30);
    }
    // Other controls have no caption to fit; they keep their width.
    if (needed > 0 && (force || control->width() < needed))
        control->resize(needed, control->height());
    // Read back from the control, since its minimum or maximum size may have limited the resize.
    return control->width();
}

void ShrinkAxisLabelsFont(Chart* chart, int minSize, int size)
{
    if (!chart)
        return;
    QFont font = chart->axes().labelFont(Chart::Axis::Left);
    font.setPointSize(std::max(1, size));
    chart->axes().setLabelFont(Chart::Axis::Left, font);
    const int points = chart->pointCount(0);
    // The number of labels that fit one above the other, rounded down. The font is captured by
    // reference, so each call measures the size just set. With an axis of 200 pixels and 15
    // points, a font height of 16 fits 12 labels and the font shrinks; at height 13 it fits 15 and
    // the loop stops.
    auto shown = [&] { return chart->axes().length(Chart::Axis::Left) / std::max(1, QFontMetrics(font).height()); };
    // minSize ends the loop even if labels still do not fit; a starting size at or below it is
    // left as it is.
    while (shown() < points && font.pointSize() > minSize) {
        font.setPointSize(font.pointSize() - 1);
        chart->axes().setLabelFont(Chart::Axis::Left, font);
    }
    chart->update();
}

void CopyGridAs(StringGrid* grid, int kind)
{
    if (!grid)
        return;
    // A kind other than 0 or 1 copies the picture.
    if (kind == 0)
        QApplication::clipboard()->setText(grid->toText());
    else if (kind == 1)
        CopyGridToClipboard(grid);
    else
        CopyGridAsPicture(grid);
}

// Takes the text with selection and active-row highlight off and the copy flag set, then restores
// them. The block and the highlight are read first because the next steps wipe them out; painting
// is held back so that the user does not see the change.
void CopyGridToClipboard(StringGrid* grid)
{
    if (!grid)
        return;
    const QRect block = grid->selectedBlock();
    const bool highlight = grid->look().activeRow;
    grid->setUpdatesEnabled(false);
    if (grid->selectionModel())
        grid->selectionModel()->clearSelection();
    grid->setActiveRowHighlight(false);
    grid->setCopyInProgress(true);
    QApplication::clipboard()->setText(grid->toText());
    grid->setCopyInProgress(false);
    grid->setActiveRowHighlight(highlight);
    // An empty block means there was no selection to bring back.
    if (!block.isEmpty())
        grid->selectBlock(block);
    grid->setUpdatesEnabled(true);
}

namespace
{

    QImage captureGrid(StringGrid* grid)
    {
        // The sort indicator and the selection are left out of pictures.
        const bool indicator = grid->sortIndicatorShown();
        grid->setSortIndicatorShown(false);
        QImage image = GridPicture(*grid).renderWhole();
        // Put back before returning, so the grid on screen keeps its indicator.
        grid->setSortIndicatorShown(indicator);
        return image;
    }

} // namespace

void CopyGridAsPicture(StringGrid* grid)
{
    if (!grid)
        return;
    const QImage image = captureGrid(grid);
    // When no picture could be made, the clipboard keeps what it held.
    if (!image.isNull())
        QApplication::clipboard()->setImage(image);
}

QByteArray pictureFormatFor(const QString& fileName)
{
    // Lower case lets "Table.JPG" match "jpg" and fits the lower-case names in Qt's list of
    // writers.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return "PNG";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") || suffix == QLatin1String("jpe"))
        return "JPEG";
    // Other extensions count only if an installed writer knows them; "table.xyz" or a name without
    // an extension falls through to BMP.
    const QByteArray asked = suffix.toLatin1();
    if (!asked.isEmpty() && QImageWriter::supportedImageFormats().contains(asked))
        return asked.toUpper();
    return "BMP";
}

bool SaveGridAsPicture(StringGrid* grid, const QString& fileName)
{
    if (!grid)
        return false;
    const QImage image = captureGrid(grid);
    return !image.isNull() && image.save(fileName, pictureFormatFor(fileName).constData());
}

bool SaveChartAsPicture(Chart* chart, const QString& fileName)
{
    if (!chart)
        return false;
    const QImage image = chart->renderImage();
    return !image.isNull() && image.save(fileName, pictureFormatFor(fileName).constData());
}

void TreeToStringList(const TreeControl* tree, QStringList& list)
{
    // Cleared before the null check, so a missing tree gives an empty list and not the previous
    // contents.
    list.clear();
    if (!tree)
        return;
    for (QString line : tree->toLines()) {
        // Only tabs at the end go; leading ones carry the item's depth. "\tChild\t\t" becomes
        // "\tChild".
        while (line.endsWith(QLatin1Char('\t')))
            line.chop(1);
        list.append(line);
    }
}

void RichTextParagraphsToList(const QTextDocument* document, QStringList& list)
{
    // Text stays Unicode: nothing is narrowed to an 8-bit code page on the way.
    list.clear();
    if (!document)
        return;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        list.append(block.text());
}

QString GetRichTextPlainText(const QTextDocument* document)
{
    QStringList lines;
    RichTextParagraphsToList(document, lines);
    QString out;
    // The last line gets its CR LF too: paragraphs "A" and "" give "A\r\n\r\n". A null document
    // gives an empty string.
    for (const QString& line : lines)
        out += line + QStringLiteral("\r\n");
    return out;
}

} // namespace vx
