// The bubble plot.
#include "crosstab/ui/BubblePlotWindow.h"

#include "common/environment/TraceLog.h"
#include "crosstab/ui/CrosstabAnalyses.h"

#include "common/strings/StringUtils.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "crosstab/ui/CrosstabWindow.h"
#include "crosstab/ui/ToolRow.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/ReportStores.h"
#include "engine/run/Session.h"
#include "mainwindow/ui/OutputCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace vx
{

namespace
{
    const QColor kOutline(128, 128, 128);

    // One bubble: an outline ellipse and the fill one pixel inside, antialiased, on white (or the
    // highlight colour of a selected cell).
    void drawBubble(QPainter& p, const QRect& r, const QColor& outline, const QColor& fill)
    {
        // The fill is one pixel smaller in radius than the outline, so a rectangle less than 4
        // pixels wide or high has no room for it and nothing is drawn. At 4 pixels the radii are 2
        // and 1.
        const double rx = r.width() / 2.0, ry = r.height() / 2.0;
        if (rx - 1 < 1 || ry - 1 < 1)
            return;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QPointF centre(r.left() + rx, r.top() + ry);
        p.setBrush(outline);
        p.drawEllipse(centre, rx, ry);
        p.setBrush(fill);
        p.drawEllipse(centre, rx - 1, ry - 1);
        p.restore();
    }

    // Paints the data cells as bubbles. It asks the window for value, scale and colour at each
    // paint, so a change there needs only a repaint of the viewport.
    class BubbleDelegate : public QStyledItemDelegate
    {
    public:
        explicit BubbleDelegate(BubblePlotWindow* window)
            : QStyledItemDelegate(window)
            , w_(window)
        {
        }
        void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
        {
            // Model rows start below the fixed heading row while the grid's cell calls count it,
            // so the fixed rows are added. Columns need no shift, since the label column is model
            // column 0.
            const int col = index.column(), row = index.row() + w_->BGrid->fixedRows();
            if (col < 1) {
                QStyledItemDelegate::paint(p, option, index);
                return;
            }
            const bool selected = option.state & QStyle::State_Selected;
            p->fillRect(option.rect, selected ? option.palette.highlight().color() : QColor(Qt::white));
            // A cell that holds no number keeps its plain background and gets no bubble.
            if (const std::optional<double> v = w_->cellValue(col, row))
                drawBubble(*p, w_->scale().bubbleRect(option.rect, *v), kOutline, w_->cellColor(col, row));
        }

    private:
        BubblePlotWindow* w_;
    };
} // namespace

// Builds the widgets and their connections only. The grid stays without data until LoadData, which
// also applies the first cell size and fills in the font descriptions.
BubblePlotWindow::BubblePlotWindow(Session& session, QWidget* parent)
    : QDialog(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("BubblePlotDlg"));
    setWindowTitle(tr("Bubble Chart"));
    setMinimumSize(625, 200);
    setSizeGripEnabled(true);
    resize(820, 600);
    titleFont = QFont(font().family(), 12, QFont::Bold);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto tool = [&](const char* name, const QString& text, const QString& hint) {
        return AddToolButton(bar, name, text, hint);
    };
    FlipAxes = tool("FlipAxes", tr("Flip"), tr("Flip the axes"));
    FlipAxes->setVisible(IsDeveloperMode());
    connect(FlipAxes, &QToolButton::clicked, this, [this] { FlipAxesClick(); });
    connect(tool("CopyChart", tr("Copy"), tr("Copy to clipboard")), &QToolButton::clicked, this,
        [this] { QApplication::clipboard()->setImage(picture()); });
    connect(
        tool("SaveBtn", tr("Save"), tr("Save chart")), &QToolButton::clicked, this, [this] { SavePicture(picture()); });
    connect(tool("PrintBtn", tr("Print"), tr("Print chart")), &QToolButton::clicked, this,
        [this] { PrintGraphic(picture()); });
    connect(tool("AppendChart2", tr("Report"), tr("Append chart to report\nPress SHIFT key to edit/enter description")),
        &QToolButton::clicked, this, [this] {
            // An exception must not leave a slot and travel through Qt's event loop, so a failed
            // append ends here as a message.
            try {
                session_.data().Reports().AddPicturePage(reportTitle_, QString(), false, picture());
            } catch (const std::exception& e) {
                ShowErrorMessage(QString::fromUtf8(e.what()));
            }
        });
    auto* sizes = new QGroupBox(tr("Bubbles"), this);
    auto* sizesLayout = new QHBoxLayout(sizes);
    sizesLayout->addWidget(new QLabel(tr("Size:"), sizes));
    FontSize = new QSlider(Qt::Horizontal, sizes);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    FontSize->setRange(20, 150);
    FontSize->setValue(40);
    sizesLayout->addWidget(FontSize);
    bar->addWidget(sizes);
    auto* fonts = new QGroupBox(tr("Fonts"), this);
    auto* fontsLayout = new QGridLayout(fonts);
    fontsLayout->setContentsMargins(4, 2, 4, 2);
    // Adds one row of the group (caption, button, description) and returns the description label,
    // which DisplayFontString fills later.
    const auto fontRow = [&](int row, const QString& caption, const char* name, auto slot) {
        fontsLayout->addWidget(new QLabel(caption, fonts), row, 0);
        auto* change = new QPushButton(tr("Change..."), fonts);
        connect(change, &QPushButton::clicked, this, slot);
        fontsLayout->addWidget(change, row, 1);
        auto* description = new QLabel(fonts);
        description->setObjectName(QLatin1String(name));
        description->setFrameShape(QFrame::Panel);
        description->setFrameShadow(QFrame::Sunken);
        fontsLayout->addWidget(description, row, 2);
        return description;
    };
    FontStr1 = fontRow(0, tr("Title:"), "FontStr1", &BubblePlotWindow::TitleFontClick);
    FontStr2 = fontRow(1, tr("Labels:"), "FontStr2", &BubblePlotWindow::LabelsFontClick);
    bar->addWidget(fonts);
    bar->addStretch(1);
    connect(tool("OKBtn", tr("Close"), tr("Close")), &QToolButton::clicked, this, &QDialog::accept);
    layout->addLayout(bar);
    TitleBox = new QPlainTextEdit(this);
    TitleBox->setObjectName(QStringLiteral("TitleBox"));
    TitleBox->setFont(titleFont);
    TitleBox->setMaximumHeight(QFontMetrics(titleFont).height() * 2 + 12);
    layout->addWidget(TitleBox);
    BGrid = new StringGrid(this);
    BGrid->setObjectName(QStringLiteral("BGrid"));
    BGrid->setActiveRowHighlight(false);
    // A view does not take ownership of its delegate. The delegate is freed as a child of the
    // window, which it receives as its parent.
    BGrid->setItemDelegate(new BubbleDelegate(this));
    BGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(BGrid, 1);
    // Connected after the slider got its start value and the grid exists, because setCellSize
    // works on BGrid at once.
    connect(FontSize, &QSlider::valueChanged, this, [this](int s) { setCellSize(s); });
    connect(BGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        QAction* color = menu.addAction(tr("Set color..."));
        QMenu* remove = menu.addMenu(tr("Remove"));
        QAction* columns = remove->addAction(tr("Selected column(s)"));
        QAction* rows = remove->addAction(tr("Selected row(s)"));
        menu.addSeparator();
        QMenu* retrieve = menu.addMenu(tr("Retrieve"));
        // The position in this list is the unit passed to retrieveCells: 0 for documents, 1 for
        // paragraphs, 2 for sentences. The order of the entries must therefore stay as it is.
        QList<QAction*> units;
        for (const QString& unit :
            { QStringLiteral("Documents..."), QStringLiteral("Paragraphs..."), QStringLiteral("Sentences...") })
            units << retrieve->addAction(unit);
        // Without a callback there is nothing to retrieve with, so the submenu is disabled; the
        // call below relies on this.
        retrieve->setEnabled(bool(retrieveCells));
        QAction* chosen = menu.exec(BGrid->viewport()->mapToGlobal(at));
        // A dismissed menu gives a null action, which is not in the list and equals none of the
        // actions compared below, so nothing happens.
        if (const qsizetype unit = units.indexOf(chosen); unit >= 0) {
            const QList<QPair<QString, QString>> cells = selectedCells();
            if (!cells.isEmpty())
                retrieveCells(cells, int(unit));
            return;
        }
        if (chosen == color) {
            const QColor c = chooseColor ? chooseColor(kDefaultColor) : QColorDialog::getColor(kDefaultColor, this);
            if (c.isValid())
                setSelectedColor(c);
        } else if (chosen == columns) {
            RemoveColumnsClick();
        } else if (chosen == rows) {
            RemoveRowsClick();
        }
    });
}

// For a bold 12 point font the result is the family name between blanks, then "Bold 12". Each
// style word brings its own trailing blank, so the size can follow directly.
QString BubbleFontDescription(const QFont& font)
{
    QString text = QLatin1Char(' ') + font.family() + QLatin1Char(' ');
    if (font.bold())
        text += QStringLiteral("Bold ");
    if (font.italic())
        text += QStringLiteral("Italic ");
    if (font.underline())
        text += QStringLiteral("Underline ");
    return text + QString::number(font.pointSize());
}

void BubblePlotWindow::DisplayFontString()
{
    FontStr1->setText(BubbleFontDescription(titleFont));
    FontStr2->setText(BubbleFontDescription(BGrid->font()));
}

// The chooseFont hook takes precedence over the real dialog. Both ways report a cancel as nullopt,
// and the callers then leave the font as it was.
std::optional<QFont> BubblePlotWindow::askFont(const QFont& initial)
{
    if (chooseFont)
        return chooseFont(initial);
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, this);
    return ok ? std::optional<QFont>(f) : std::nullopt;
}

void BubblePlotWindow::TitleFontClick()
{
    const std::optional<QFont> chosen = askFont(titleFont);
    if (!chosen)
        return;
    titleFont = *chosen;
    TitleBox->setFont(titleFont);
    // Room for the title's lines and half a line more, one line at least.
    const int lines = std::max(1, TitleBox->document()->blockCount());
    // With a font height of 20 and two lines this gives 20 * 2.5 + 12 = 62 pixels.
    TitleBox->setMaximumHeight(int(std::lround(QFontMetrics(titleFont).height() * (lines + 0.5))) + 12);
    DisplayFontString();
}

void BubblePlotWindow::LabelsFontClick()
{
    const std::optional<QFont> chosen = askFont(BGrid->font());
    if (!chosen)
        return;
    BGrid->setFont(*chosen);
    // The headings turn again in the new font and the cells take their size again.
    BGrid->setRotatedHeadings(true);
    setCellSize(FontSize->value());
    DisplayFontString();
}

// Replaces the whole content, including colours and flip state left from an earlier load. Texts go
// into the grid first and numbers are read back from it, so the grid is the one place that holds
// the values.
void BubblePlotWindow::LoadData(const BubbleInput& input)
{
    reportTitle_ = input.reportTitle;
    TitleBox->setPlainText(input.title);
    colors_.clear();
    transposed_ = false;
    // Has to be zero before the cells are read, since the loop only ever raises it. A table
    // without positive numbers leaves it at 0.
    largest_ = 0;
    BGrid->beginUpdate();
    BGrid->setColCount(int(input.headings.size()) + 1);
    BGrid->setRowCount(int(input.rowLabels.size()) + 1);
    BGrid->setFixedRows(1);
    BGrid->setFixedCols(1);
    BGrid->setCell(0, 0, QString());
    // Headings get a blank in front and row labels one behind. These blanks are padding only, so
    // code that compares or exports the labels trims them.
    for (int c = 0; c < input.headings.size(); ++c)
        BGrid->setCell(c + 1, 0, QLatin1Char(' ') + input.headings[c].trimmed());
    for (int r = 0; r < input.rowLabels.size(); ++r) {
        BGrid->setCell(0, r + 1, input.rowLabels[r] + QLatin1Char(' '));
        for (int c = 0; c < input.headings.size(); ++c) {
            // The value() calls give an empty text where a row or cell is missing, so a short
            // input row does not read out of range. "12.5 %" is stored as "12.5".
            const QString text = input.cells.value(r).value(c).remove(QLatin1Char('%')).trimmed();
            BGrid->setCell(c + 1, r + 1, text);
            if (const std::optional<double> v = cellValue(c + 1, r + 1))
                largest_ = std::max(largest_, *v);
        }
    }
    BGrid->endUpdate();
    BGrid->setRotatedHeadings(true);
    // Comes after the loop because the scale needs the final largest_, and the label column is
    // measured from the texts now in the grid.
    setCellSize(FontSize->value());
    DisplayFontString();
}

std::optional<double> BubblePlotWindow::cellValue(int col, int row) const
{
    double v = 0;
    // Row 0 and column 0 hold labels. The check keeps a heading such as "2004" from being taken
    // for a value.
    if (col < 1 || row < 1 || !ParseMachineNumber(BGrid->cell(col, row).trimmed(), &v))
        return std::nullopt;
    return v;
}

// The key is made of the labels and not of the position, so a colour stays with its cell when rows
// or columns are removed. Cells with the same pair of labels share one colour.
QString BubblePlotWindow::keyOf(int col, int row) const
{
    return BGrid->cell(0, row).trimmed() + QLatin1Char('\t') + BGrid->cell(col, 0).trimmed();
}

QColor BubblePlotWindow::cellColor(int col, int row) const
{
    return colors_.value(keyOf(col, row), kDefaultColor);
}

// Sizes the label column to its widest text and the heading row to the turned headings. Row 0 is
// left out of the width, since its texts stand above the data columns.
void BubblePlotWindow::fitLabels()
{
    int widest = 0;
    for (int r = 1; r < BGrid->rowCount(); ++r)
        widest = std::max(widest, BGrid->textWidth(BGrid->cell(0, r)));
    BGrid->setColWidth(0, widest + 8);
    BGrid->fitRotatedHeadingRow(400);
    BGrid->setRowHeight(0, BGrid->rowHeight(0) + 2);
}

// Every change of the grid's shape, font or size ends here. It sets the square cells, fits the
// labels, rebuilds the scale from largest_ and repaints.
void BubblePlotWindow::setCellSize(int size)
{
    BGrid->setDefaultRowHeight(size);
    for (int c = 1; c < BGrid->colCount(); ++c)
        BGrid->setColWidth(c, size);
    fitLabels();
    // With largest_ at 0 there are no positive values to scale, so a refusal by the scale is not
    // reported.
    if (!scale_.setCriteria(largest_, size) && largest_ > 0)
        ShowProgramMessage(tr("Set criteria %1").arg(size));
    BGrid->viewport()->update();
}

QRect BubblePlotWindow::selectedDataBlock() const
{
    QRect block = BGrid->selectedBlock();
    if (block.isEmpty())
        return QRect();
    // A selection that reaches into the label column is cut back to column 1. If only labels are
    // selected, left becomes 1 while right stays 0, and the result is a null rectangle, which the
    // callers test for.
    block.setLeft(std::max(1, block.left()));
    return block.left() <= block.right() && block.top() >= 1 ? block : QRect();
}

QList<QPair<QString, QString>> BubblePlotWindow::selectedCells() const
{
    QList<QPair<QString, QString>> cells;
    for (const QModelIndex& i : BGrid->selectionModel()->selectedIndexes()) {
        const int col = i.column(), row = i.row() + BGrid->fixedRows();
        if (col < 1 || row < 1)
            continue;
        const QString rowLabel = BGrid->cell(0, row).trimmed(), heading = BGrid->cell(col, 0).trimmed();
        // Flipped, the items are the columns and the groups the rows.
        cells.append(transposed_ ? qMakePair(heading, rowLabel) : qMakePair(rowLabel, heading));
    }
    // The selection model promises no order, so the pairs are sorted by item and then by group
    // heading.
    std::sort(cells.begin(), cells.end());
    return cells;
}

void BubblePlotWindow::setSelectedColor(const QColor& color)
{
    for (const QModelIndex& i : BGrid->selectionModel()->selectedIndexes()) {
        // Same shift as in the delegate: model rows do not count the fixed heading row.
        const int col = i.column(), row = i.row() + BGrid->fixedRows();
        if (col >= 1 && row >= 1)
            colors_.insert(keyOf(col, row), color);
    }
    BGrid->viewport()->update();
}

// Rebuilds the grid from the rows outside the block. Of rows 0 to 5 with 2 and 3 selected, 0, 1, 4
// and 5 stay and close up. Row 0 is always kept, because a data block starts at row 1 or later.
// largest_ is not recomputed, so the remaining bubbles keep their size.
void BubblePlotWindow::RemoveRowsClick()
{
    const QRect block = selectedDataBlock();
    if (block.isNull())
        return;
    QList<QStringList> kept;
    for (int r = 0; r < BGrid->rowCount(); ++r)
        if (r < block.top() || r > block.bottom())
            kept << BGrid->gridModel()->rowTexts(r);
    // The texts are copied by now, and the selection is dropped before the grid shrinks, so it
    // cannot point at rows that are gone or hold other data.
    BGrid->clearSelection();
    BGrid->setRowCount(int(kept.size()));
    for (int r = 0; r < kept.size(); ++r)
        BGrid->gridModel()->setRowTexts(r, kept[r]);
    setCellSize(FontSize->value());
}

void BubblePlotWindow::RemoveColumnsClick()
{
    const QRect block = selectedDataBlock();
    if (block.isNull())
        return;
    QList<QStringList> rows;
    // Row 0 is cut like the others, so each heading stays above its values. The count is limited
    // to the cells the row's list really holds.
    for (int r = 0; r < BGrid->rowCount(); ++r) {
        QStringList cells = BGrid->gridModel()->rowTexts(r);
        cells.remove(block.left(), std::min(block.width(), int(cells.size()) - block.left()));
        rows << cells;
    }
    BGrid->clearSelection();
    BGrid->setColCount(BGrid->colCount() - block.width());
    for (int r = 0; r < rows.size(); ++r)
        BGrid->gridModel()->setRowTexts(r, rows[r]);
    setCellSize(FontSize->value());
}

// Transposes texts and colour keys together. largest_ can stay, because the values are the same,
// and a second flip brings back the first layout.
void BubblePlotWindow::FlipAxesClick()
{
    transposed_ = !transposed_;
    const int cols = BGrid->colCount(), rows = BGrid->rowCount();
    // All rows are copied before the resize, since the new shape would otherwise cut off cells
    // still to be moved.
    QList<QStringList> old;
    for (int r = 0; r < rows; ++r)
        old << BGrid->gridModel()->rowTexts(r);
    BGrid->beginUpdate();
    BGrid->setColCount(rows);
    BGrid->setRowCount(cols);
    for (int r = 0; r < cols; ++r)
        for (int c = 0; c < rows; ++c) {
            // New column c, row r takes old row c, column r. The old padding is trimmed and set
            // anew, because a heading pads in front and a row label behind.
            QString text = old[c].value(r).trimmed();
            if (r == 0 && c > 0)
                text.prepend(QLatin1Char(' '));
            else if (c == 0 && r > 0)
                text.append(QLatin1Char(' '));
            BGrid->setCell(c, r, text);
        }
    BGrid->endUpdate();
    QMap<QString, QColor> swapped;
    for (auto it = colors_.cbegin(); it != colors_.cend(); ++it) {
        // keyOf puts the row label before the heading. After the flip these have changed places,
        // so both halves of each key must too, or the colours would no longer be found.
        const QStringList parts = it.key().split(QLatin1Char('\t'));
        swapped.insert(parts.value(1) + QLatin1Char('\t') + parts.value(0), it.value());
    }
    colors_ = swapped;
    setCellSize(FontSize->value());
}

// Draws the plot anew instead of grabbing the widget, so cells scrolled out of view are included
// and the selection is not. From top to bottom come title band, heading row and data rows.
QImage BubblePlotWindow::picture() const
{
    const int s = scale_.cellSize();
    const int labelWidth = BGrid->colWidth(0);
    const int headingHeight = BGrid->rowHeight(0);
    const QFontMetrics titleMetrics(titleFont);
    const QStringList titleLines = TitleBox->toPlainText().split(QLatin1Char('\n'));
    const int lineHeight = titleMetrics.boundingRect(QStringLiteral("Bq")).height();
    // Two title lines of 20 pixels give (2 * 1.1 + 0.5) * 20 = 54 pixels, a little more than the
    // 40 the lines themselves take.
    const int band = int(std::lround((titleLines.size() * 1.1 + 0.5) * lineHeight));
    const int cols = BGrid->colCount(), rows = BGrid->rowCount();
    const int width = labelWidth + s * (cols - 1);
    const int height = headingHeight + band + s * (rows - 1);
    // An empty or oversized plot gives a null image. With labels 100 wide, cells of 40 and 6 grid
    // columns the width is 100 + 40 * 5 = 300.
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    for (int r = 1; r < rows; ++r)
        for (int c = 1; c < cols; ++c) {
            const QRect cell(labelWidth + s * (c - 1), headingHeight + band + s * (r - 1), s, s);
            if (const std::optional<double> v = cellValue(c, r))
                drawBubble(p, scale_.bubbleRect(cell, *v), Qt::black, cellColor(c, r));
        }
    p.setFont(BGrid->font());
    const QFontMetrics labelMetrics(BGrid->font());
    const int labelHeight = labelMetrics.boundingRect(QStringLiteral("TqW")).height();
    for (int r = 1; r < rows; ++r) {
        // The row ends 2 pixels before the label column does, so right-aligned text stays clear of
        // the dividing line.
        const QRect row(0, headingHeight + band + s * (r - 1), labelWidth - 2, s);
        p.drawText(
            row.adjusted(0, (s - labelHeight) / 2, 0, 0), Qt::AlignRight | Qt::AlignTop, BGrid->cell(0, r).trimmed());
    }
    for (int c = 1; c < cols; ++c) {
        p.save();
        // The turned text is centred on its column: with cells of 40 and a label height of 16 it
        // takes the strip from 12 to 28, and x is the right edge of that strip.
        const int x = labelWidth + s * (c - 1) + (s + labelHeight) / 2;
        p.translate(x, headingHeight + band - 2);
        p.rotate(-90);
        // After the turn, up on the page is the text's forward direction and a negative y moves it
        // left, so this leaves room for the descenders inside the strip.
        p.drawText(QPoint(0, -labelMetrics.descent()), BGrid->cell(c, 0).trimmed());
        p.restore();
    }
    p.setFont(titleFont);
    for (int l = 0; l < titleLines.size(); ++l)
        p.drawText(QRect(0, l * lineHeight, width, lineHeight), Qt::AlignHCenter | Qt::AlignTop, titleLines[l]);
    p.drawLine(0, band, width, band);
    // The last pixel row is height - 1; a line at height would fall outside the image.
    p.drawLine(0, height - 1, width, height - 1);
    p.drawLine(0, band + headingHeight, width, band + headingHeight);
    p.drawLine(labelWidth - 1, band, labelWidth - 1, height);
    return image;
}

void ShowBubblePlot(CrosstabWindow& crosstab)
{
    BubbleInput input;
    const StringGrid& grid = *crosstab.CrossGrid;
    // Only the table's value columns are taken, so grid columns beyond them do not become bubbles
    // or affect the scale.
    const int n = crosstab.state().table.columnCount();
    for (int c = 1; c <= n; ++c)
        input.headings << grid.cell(c, 0).trimmed();
    for (int r = 1; r < grid.rowCount(); ++r) {
        // Rows without a label are skipped together with their cells, which keeps rowLabels and
        // cells parallel.
        if (grid.cell(0, r).isEmpty())
            continue;
        input.rowLabels << grid.cell(0, r);
        QStringList cells;
        for (int c = 1; c <= n; ++c)
            cells << grid.cell(c, r);
        input.cells << cells;
    }
    // A combination's entry of the "With:" list is " Combine variables...": the title names its two variables.
    const QString basis = crosstab.CrossWhat->currentText();
    const QString variable = crosstab.crossKind() == CrossKind::Combination
        ? crosstab.state().combinedA + QStringLiteral(" & ") + crosstab.state().combinedB
        : crosstab.CrossWith->currentText();
    input.title = QStringLiteral("%1 for %2").arg(basis, variable);
    // Entry 0 of the list adds nothing to the title; any later one is named in brackets. The
    // report title leaves the statistic out.
    if (crosstab.DisplayStat->currentIndex() > 0)
        input.title += QStringLiteral(" (") + crosstab.DisplayStat->currentText() + QLatin1Char(')');
    input.reportTitle = QStringLiteral("Bubble plot of %1 for %2").arg(basis, variable);
    BubblePlotWindow window(crosstab.session(), &crosstab);
    // Capturing the crosstab by reference works because the window is local and gone before this
    // function returns.
    window.retrieveCells = [&crosstab](const QList<QPair<QString, QString>>& cells, int unit) {
        RetrieveCrosstabSelection(crosstab, cells, unit);
    };
    window.LoadData(input);
    if (crosstab.execDialog)
        crosstab.execDialog(window);
    else
        window.exec();
}

BubblePlotWindow::~BubblePlotWindow()
{
    WriteTraceLog(QStringLiteral("BP Start"));
}

} // namespace vx
