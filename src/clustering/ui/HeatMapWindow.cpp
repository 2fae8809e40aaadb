// The heat map window: grid, legend, orders, tree strips, dendrogram pages and statistics.
#include "clustering/ui/HeatMapWindow.h"
#include "clustering/ui/ReportHooks.h"

#include "common/environment/TraceLog.h"
#include "common/settings/Settings.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/StringGrid.h"
#include "common/ui/WindowPlacement.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/ReportStores.h"
#include "data/ui/writers/SaveTableCommand.h"
#include "mainwindow/Services.h"
#include "mainwindow/ui/OutputCommands.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace vx
{

// A tree strip beside (rows) or above (columns) the grid: the part of the dendrogram that belongs to
// the visible rows or columns, mirrored or transposed so that the leaves face the grid.
class HeatStrip : public QWidget
{
public:
    // The picture of `count` rows (or columns) from `first` on, `extent` pixels long.
    using StripImage = std::function<QImage(int first, int count, int extent)>;

    // The strip beside (rows) or above (columns) `grid`; the column strip starts right of the row strip
    // while `rowStripShown` answers true, at `rowStripWidth` pixels.
    HeatStrip(const StringGrid& grid, bool rows, StripImage image, std::function<bool()> rowStripShown,
        std::function<int()> rowStripWidth, QWidget* parent)
        : QWidget(parent)
        , grid_(grid)
        , rows_(rows)
        , image_(std::move(image))
        , rowStripShown_(std::move(rowStripShown))
        , rowStripWidth_(std::move(rowStripWidth))
    {
        // One dimension is fixed and the layout stretches the other along the grid. The 120 pixels
        // of the row strip also shift the column strip to the right and set the width of the
        // exported picture, all read back through width(), so changing them here is enough.
        if (rows)
            setFixedWidth(120);
        else
            setFixedHeight(90);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const StringGrid* g = &grid_;
        // A strip paints just the leaves beside the visible part of the grid. It takes their range
        // and pixel position from the grid at each paint, so scrolling or resizing needs no more
        // than an update().
        if (rows_) {
            // The fixed heading row is the grid's header: view row r is data row r + 1.
            const int first = std::max(0, g->rowAt(0));
            // The strip starts at the outer top edge of the grid, while row positions count from
            // the viewport. The height of a visible header and the frame have to be added to
            // `top`, or the leaves would sit too high.
            const int headingHeight = g->horizontalHeader()->isVisible() ? g->horizontalHeader()->height() : 0;
            const int top = g->rowViewportPosition(first) + headingHeight + g->frameWidth();
            // The row count includes the heading row. With 41 rows and `first` at 10, 41 - 1 - 10
            // = 30 rows remain.
            const int visible = std::max(0, g->rowCount() - 1 - first);
            // One row is added for a row cut off at the lower edge: 300 pixels at 18 per row give
            // 16 + 1 = 17. The inner max avoids a division by zero, the outer min stops at the
            // last data row.
            const int shown = std::min(visible, (g->viewport()->height()) / std::max(1, g->rowHeight(1)) + 1);
            if (shown > 0)
                p.drawImage(
                    QRect(0, top, width(), shown * g->rowHeight(1)), image_(first, shown, shown * g->rowHeight(1)));
        } else {
            // Unlike rows, view columns keep the numbers of the data columns, so leaf `first`
            // stands in column first + 1. When columnAt finds nothing it answers -1, which the max
            // turns into leaf 0.
            const int first = std::max(0, g->columnAt(0) - 1);
            // This strip spans both layout columns, so its left edge is that of the row strip, not
            // of the grid. While the row strip is shown its width must be added to bring each leaf
            // over its column.
            const int left = g->columnViewportPosition(first + 1) + g->verticalHeader()->width() + g->frameWidth()
                + (rowStripShown_() ? rowStripWidth_() : 0);
            const int visible = std::max(0, g->colCount() - 1 - first);
            const int shown = std::min(visible, g->viewport()->width() / std::max(1, g->colWidth(1)) + 1);
            if (shown > 0)
                p.drawImage(
                    QRect(left, 0, shown * g->colWidth(1), height()), image_(first, shown, shown * g->colWidth(1)));
        }
    }

private:
    // A reference, so the grid must live as long as the strip paints. In the window both are
    // children of the same grid area.
    const StringGrid& grid_;
    bool rows_;
    StripImage image_;
    // Both functions are asked at each paint and not stored as values, because the row strip can
    // be switched on or off after this strip is built.
    std::function<bool()> rowStripShown_;
    std::function<int()> rowStripWidth_;
};

// The red lines between row clusters (along a row's top) and column clusters (along a column's left).
class ClusterBorders : public QWidget
{
public:
    // Each line kind asks whether its clusters are shown and, if so, each label's cluster number.
    struct Clusters {
        // Asked at each paint, so a changed option or cluster count shows after a repaint without
        // telling this widget.
        std::function<bool()> shown;
        // Keyed by the row label or by the trimmed column heading, the texts that paintEvent looks
        // up. A label without an entry gets no line beside it.
        std::function<QHash<QString, int>()> numbers;
    };

    // An overlay laid over the grid's viewport as its child, so the view positions of rows and
    // columns can be used as drawing coordinates without an offset.
    ClusterBorders(const StringGrid& grid, Clusters rows, Clusters columns, QWidget* viewport)
        : QWidget(viewport)
        , grid_(grid)
        , rows_(std::move(rows))
        , columns_(std::move(columns))
    {
        // A child widget does not follow its parent's size by itself. The filter lets the overlay
        // see each resize of the viewport and cover it again.
        viewport->installEventFilter(this);
        setGeometry(viewport->rect());
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        // The event is only watched. Answering true would keep the viewport from handling its own
        // resize.
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(QColor(255, 0, 0), 1));
        const StringGrid* g = &grid_;
        if (rows_.shown()) {
            const QHash<QString, int> n = rows_.numbers();
            // Starts at 2 because each row is compared with the one above it, and row 1 has only
            // the heading above. With cluster numbers 1, 1, 2 in rows 1 to 3 a single line
            // appears, along the top of row 3.
            for (int r = 2; r < g->rowCount(); ++r) {
                const auto a = n.find(g->cell(0, r)), b = n.find(g->cell(0, r - 1));
                if (a != n.end() && b != n.end() && *a != *b) {
                    const int y = g->rowViewportPosition(r - 1); // view rows leave out the heading row
                    p.drawLine(0, y, width(), y);
                }
            }
        }
        if (columns_.shown()) {
            const QHash<QString, int> n = columns_.numbers();
            for (int c = 2; c < g->colCount(); ++c) {
                // The grid's headings end in two blanks added by applyOrder, while the clustering
                // got trimmed labels. Without trimmed() no heading would be found and no line
                // drawn.
                const auto a = n.find(g->cell(c, 0).trimmed()), b = n.find(g->cell(c - 1, 0).trimmed());
                if (a != n.end() && b != n.end() && *a != *b) {
                    const int x = g->columnViewportPosition(c);
                    p.drawLine(x, 0, x, height());
                }
            }
        }
    }

private:
    const StringGrid& grid_;
    Clusters rows_, columns_;
};

// A similarity matrix shown as a table: labels in the headers, each cosine with 2 decimals, computed
// when drawn (a matrix of thousands of words would not fit as texts).
class SimilarityModel : public QAbstractTableModel
{
public:
    // The clustering is not copied: the model reads the window's own result each time a cell is
    // drawn. It must therefore be detached from its view before that result is destroyed, as the
    // window's destructor does.
    SimilarityModel(const HeatClustering& h, QObject* parent)
        : QAbstractTableModel(parent)
        , h_(h)
    {
    }
    // To be called whenever the clustering has been replaced. The model cannot notice that by
    // itself, and the view would go on with the old number of rows and columns.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& = {}) const override { return h_.size(); }
    int columnCount(const QModelIndex& = {}) const override { return h_.size(); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The matrix lies row by row in one vector: with 3 items, row 1 and column 2 give 1 * 3 +
        // 2 = 5. The indexes are widened to size_t before they are multiplied, since the product
        // of two large ints could overflow.
        const int n = h_.size();
        if (role == Qt::DisplayRole)
            return QLocale::c().toString(
                h_.similarity[size_t(index.row()) * size_t(n) + size_t(index.column())], 'f', 2);
        if ((role == Qt::ForegroundRole || role == Qt::BackgroundRole) && index.row() == index.column())
            return QColor(Qt::white); // the diagonal, white on white
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    // The orientation does not matter, because rows and columns carry the same labels in the same
    // order. A section outside the list gives an empty text.
    QVariant headerData(int section, Qt::Orientation, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(h_.labels.value(section)) : QVariant();
    }

private:
    const HeatClustering& h_;
};

// The column headings of a similarity grid, either as plain text or turned 90 degrees (reading
// upward, after a blank), the heading row then as high as the widest heading in bold plus a "W".
class TurnedHeader : public QHeaderView
{
public:
    explicit TurnedHeader(QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent)
    {
    }
    bool turned() const { return turned_; }
    void setTurned(bool on)
    {
        // The flag changes the size hint as well as the drawing, so both the geometry and the
        // picture must be renewed. The table itself takes the new height when its items are laid
        // out again, which the caller starts with doItemsLayout.
        turned_ = on;
        updateGeometry();
        viewport()->update();
    }
    QSize sizeHint() const override
    {
        QSize size = QHeaderView::sizeHint();
        // The model check is needed because text() reads from the model without testing it.
        if (!turned_ || !model())
            return size;
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics fm(bold);
        int widest = 0;
        // Each column is measured at each call, so the row is high enough for the longest heading
        // even when that one is scrolled out of view. A widest text of 80 pixels and a "W" of 14
        // give 94.
        for (int c = 0; c < count(); ++c)
            widest = std::max(widest, fm.horizontalAdvance(text(c)));
        size.setHeight(widest + fm.horizontalAdvance(QStringLiteral("W")));
        return size;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        if (!turned_) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        // The option gets no text, so the style draws just the background and frame of the
        // section. The heading is drawn afterwards with the turned painter, which the style would
        // not do.
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        option.section = logicalIndex;
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        painter->save();
        // The style may leave no pen behind after the section's background.
        painter->setPen(palette().color(QPalette::ButtonText));
        painter->setFont(font());
        // The header's clip does not follow a turned painter: clip to the section itself instead.
        painter->setClipRect(rect);
        const QFontMetrics fm(font());
        // Centres the turned text. After the turn the ascent points left and the descent right: in
        // a section 30 wide, with ascent 12 and descent 4, the baseline is at 19 and the glyphs
        // reach from 7 to 23, leaving 7 pixels on both sides. The text starts 2 pixels above the
        // lower edge and runs upward.
        painter->translate(rect.left() + (rect.width() + fm.ascent() - fm.descent()) / 2, rect.bottom() - 2);
        painter->rotate(-90);
        painter->drawText(0, 0, u' ' + text(logicalIndex));
        painter->restore();
    }

private:
    QString text(int section) const { return model()->headerData(section, Qt::Horizontal).toString().trimmed(); }
    bool turned_ = false;
};

namespace
{

    // Formats in the C locale, so the decimal sign is a point whatever the user's language. The
    // heat grid depends on it, because its cell colours are computed from these texts.
    QString number(double v, int decimals)
    {
        return QLocale::c().toString(v, 'f', decimals);
    }

    // A dialog with the two limits.
    bool askLimits(QWidget* parent, double& lo, double& hi, const std::function<void(const QString&)>& message)
    {
        // Works on the caller's two values but writes them only after "Ok", so a cancelled dialog
        // leaves them as they were.
        QDialog d(parent);
        d.setWindowTitle(QCoreApplication::translate("HeatMapWindow", "Heatmap Scale Limits"));
        auto* form = new QFormLayout(&d);
        auto* minimum = new QDoubleSpinBox(&d);
        auto* maximum = new QDoubleSpinBox(&d);
        // The range must be set before the values, because a spin box starts with a narrow default
        // range and would cut them. With 2 decimals the boxes also round: a limit of 0.1234
        // appears as 0.12, and "Ok" then returns 0.12.
        for (QDoubleSpinBox* box : { minimum, maximum }) {
            box->setDecimals(2);
            box->setRange(-1e9, 1e9);
        }
        minimum->setValue(lo);
        maximum->setValue(hi);
        form->addRow(QCoreApplication::translate("HeatMapWindow", "Minimum value:"), minimum);
        form->addRow(QCoreApplication::translate("HeatMapWindow", "Maximum value:"), maximum);
        auto* buttons = new QDialogButtonBox(&d);
        buttons->addButton(QCoreApplication::translate("HeatMapWindow", "Ok"), QDialogButtonBox::AcceptRole);
        buttons->addButton(QCoreApplication::translate("HeatMapWindow", "Cancel"), QDialogButtonBox::RejectRole);
        form->addRow(buttons);
        // The dialog closes only with a maximum above the minimum. Equal or reversed values show
        // the message and leave it open, with the numbers still there to correct.
        QObject::connect(buttons, &QDialogButtonBox::accepted, &d, [&] {
            if (maximum->value() <= minimum->value())
                message(QCoreApplication::translate(
                    "HeatMapWindow", "The minimum value must be lower than the maximum value"));
            else
                d.accept();
        });
        QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        if (d.exec() != QDialog::Accepted)
            return false;
        lo = minimum->value();
        hi = maximum->value();
        return true;
    }
} // namespace

// The settings are written here and not in a close handler, so each way of closing the window
// keeps them. The controls they are read from are child widgets and still exist while this body
// runs.
HeatMapWindow::~HeatMapWindow()
{
    WriteTraceLog(QStringLiteral("HM Start"));
    // An exception that left a destructor would end the program, so it is stopped here.
    try {
        writeSettings();
    } catch (const std::exception&) {
        // Settings that cannot be written keep their old values; the window goes all the same.
    }
    // The similarity views read the clusterings, which go before the views do.
    WordGrid->setModel(nullptr);
    GroupGrid->setModel(nullptr);
    WriteTraceLog(QStringLiteral("HM End"));
}

// Restores the stored options once; later calls return at once. RunClusterClick puts both tree
// displays back to their first entry, so the stored displays survive only when this runs after the
// clustering. Setting the controls already starts their handlers, and the redraws at the end take
// in the font sizes, which have no control of their own.
void HeatMapWindow::Initialize()
{
    if (initialized_)
        return;
    initialized_ = true;
    const QString section = QStringLiteral("OPTIONS");
    // Stored numbers are forced into the range that exists now: with 8 schemes, a stored 12
    // becomes 7 and a stored -1 becomes 0. The same is done for the options below.
    Colors->setCurrentIndex(
        std::clamp(settings_.readInteger(section, QStringLiteral("Heatmap colors"), 0), 0, Colors->count() - 1));
    ClusterColumns->setChecked(settings_.readBool(section, QStringLiteral("Cluster columns"), true));
    wordFontSize_ = std::clamp(settings_.readInteger(section, QStringLiteral("Word Font Size"), 9), 4, 30);
    groupFontSize_ = std::clamp(settings_.readInteger(section, QStringLiteral("Group Font Size"), 9), 4, 30);
    WordDisplay->setCurrentIndex(std::clamp(settings_.readInteger(section, QStringLiteral("Word leaves"), 0), 0, 1));
    GroupDisplay->setCurrentIndex(std::clamp(settings_.readInteger(section, QStringLiteral("Group leaves"), 0), 0, 1));
    // Only a lower limit is needed, since a font must have a point size above zero. The "A-"
    // button keeps the same limit.
    headingFont_ = std::max(1, settings_.readInteger(section, QStringLiteral("Heat Font Size"), 9));
    if (settings_.readBool(section, QStringLiteral("Heatmap State"), false))
        setWindowState(windowState() | Qt::WindowMaximized);
    RedrawTree();
    RedrawTreeGroup();
    ResizeGrid();
}

// The keys must stay the same as those Initialize reads, or an option would fall back to its
// default at the next opening.
void HeatMapWindow::writeSettings() const
{
    const QString section = QStringLiteral("OPTIONS");
    settings_.writeInteger(section, QStringLiteral("Heatmap colors"), Colors->currentIndex());
    settings_.writeBool(section, QStringLiteral("Cluster columns"), ClusterColumns->isChecked());
    settings_.writeInteger(section, QStringLiteral("Word leaves"), WordDisplay->currentIndex());
    settings_.writeInteger(section, QStringLiteral("Word Font Size"), wordFontSize_);
    settings_.writeInteger(section, QStringLiteral("Group leaves"), GroupDisplay->currentIndex());
    settings_.writeInteger(section, QStringLiteral("Group Font Size"), groupFontSize_);
    settings_.writeInteger(section, QStringLiteral("Heat Font Size"), headingFont_);
    const bool maximised = isMaximized();
    settings_.writeBool(section, QStringLiteral("Heatmap State"), maximised);
    // A maximised window leaves the stored rectangle alone, so the last normal position and size
    // are not replaced by those of the full screen. The text holds left, top, width and height
    // divided by tabs, for instance 10, 10, 1100 and 760.
    if (!maximised) {
        const QRect g = geometry();
        settings_.writeString(section, QStringLiteral("Heatmap"),
            QStringLiteral("%1\t%2\t%3\t%4").arg(g.left()).arg(g.top()).arg(g.width()).arg(g.height()));
    }
}

// Turns a press on the keyword tree into a selected cluster. The height of the press gives a line
// of the picture, the line gives a label, and the label gives all words of its cluster from the
// list kept by setRowClusters. With one cluster there is nothing to tell apart, so the press is
// ignored.
void HeatMapWindow::selectTreeCluster(int pictureY)
{
    if (RowClusters->value() <= 1)
        return;
    const int line = DendrogramRowAt(wordPicture_, pictureY);
    // Leaf lines count from 1, so a result below that means no leaf was hit. The label is then
    // empty, which clears the selection.
    const QString label = line >= 1 ? wordPicture_.lines.value(line) : QString();
    selection_ = label.isEmpty() ? QString() : ClusterSelectionOf(rowClusterList_, label);
    // Draws the new selection and also enables or disables the "Hits" button.
    RedrawTree();
}

// Writes out as texts what SimilarityModel computes while drawing. It costs n * n cells, so it is
// done only when a matrix is printed, saved or put into the report.
void HeatMapWindow::fillSimilarityGrid(StringGrid& grid, bool rows) const
{
    const HeatClustering& h = rows ? rows_ : cols_;
    const int n = h.size();
    grid.beginUpdate();
    grid.setColCount(n + 1);
    grid.setRowCount(n + 1);
    for (int i = 0; i < n; ++i) {
        // Item i stands in row and column i + 1, because row 0 and column 0 hold the labels.
        grid.setCell(0, i + 1, h.labels.value(i));
        grid.setCell(i + 1, 0, h.labels.value(i));
        for (int j = 0; j < n; ++j)
            grid.setCell(j + 1, i + 1, number(h.similarity[size_t(i) * size_t(n) + size_t(j)], 2));
    }
    grid.endUpdate();
}

// Hands the table of the current statistics tab to `use`. For the two matrices that is a temporary
// grid which ends with this call, so `use` must finish its work before it returns and keep no
// reference. For the merges it is the visible grid itself.
void HeatMapWindow::withStatisticsGrid(const std::function<void(const QString& title, StringGrid& grid)>& use)
{
    switch (StatTabs->currentIndex()) {
    case 0:
    case 1: {
        StringGrid grid;
        grid.setFixedRows(1);
        grid.setFixedCols(1);
        const bool rows = StatTabs->currentIndex() == 0;
        fillSimilarityGrid(grid, rows);
        use(rows ? tr("Keyword by Keyword Matrix") : tr("Group by Group matrix"), grid);
        break;
    }
    default:
        use(tr("Clustering statistics"), *StatGrid);
    }
}

void HeatMapWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // From here on, changes of the scheme and of "Maximum:" count as the user's and recompute the
    // legend.
    firstShowPending_ = false;
    // The similarity grids follow the program setting "Flat tables (without grid lines)".
    const bool flat = hooks_.flatTables && hooks_.flatTables();
    for (QTableView* grid : { WordGrid, GroupGrid })
        grid->setShowGrid(!flat);
    // Asked at each show, because the report store may have been opened or closed since. Without
    // one the four report buttons are hidden and not just disabled.
    const bool reports = reportStoreOpen && reportStoreOpen();
    for (QToolButton* b : { KeepHeat, KeepWordTree, KeepGroupTree, KeepStat })
        b->setVisible(reports);
}

bool HeatMapWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A label has no click signal, so the press is caught here. The picture lies at the label's
    // upper left corner, so the height in the label is also the height in the picture.
    if (watched == WordTree && event->type() == QEvent::MouseButtonPress) {
        selectTreeCluster(int(static_cast<QMouseEvent*>(event)->position().y()));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Only builds the controls and keeps the input. The clusterings stay empty until RunClusterClick
// and the stored options are not read until Initialize, so both have to follow before the window
// shows a result.
HeatMapWindow::HeatMapWindow(ProjectContext project, HeatMapInput input, HeatMapHooks hooks, QWidget* parent)
    : QDialog(parent)
    , in_(std::move(input))
    , hooks_(std::move(hooks))
    , settings_(project.settings())
    , progress_(project.progress)
    , lo_(in_.lo)
    , hi_(in_.hi)
{
    setObjectName(QStringLiteral("HeatMapDlg"));
    setWindowTitle(in_.caption.isEmpty() ? tr("Heatmap") : in_.caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    showMessage = [](const QString& text) { ShowErrorMessage(text); };
    reportStoreOpen = [&data = project.data] { return ReportStoreIsOpen(data); };
    appendPicture = [&data = project.data](
                        const QString& title, const QImage& picture) { AppendPictureToReport(data, title, picture); };
    appendGrid = [&data = project.data](const QString& title, StringGrid& grid) {
        // This runs from a button click, and an exception must not travel through Qt's event loop.
        // A failure is therefore shown as a message here.
        try {
            data.Reports().AddGridPage(title, QString(), false, grid);
        } catch (const std::exception& e) {
            ShowErrorMessage(QString::fromUtf8(e.what()));
        }
    };
    saveGrid = [this, &state = project.project](const QString& title, StringGrid& grid) {
        SaveTableToDisk(settings_, state, progress_, true, title, false, grid);
    };
    // Until applyOrder runs, rows and columns stand in the order of the input.
    for (int i = 0; i < in_.rowLabels.size(); ++i)
        rowOrder_ << i;
    for (int c = 0; c < in_.headings.size(); ++c)
        colOrder_ << c;
    buildControls();
    resize(1100, 760);
}

void HeatMapWindow::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    layout->addWidget(Pages);
    // The order of these three calls fixes the tab numbers: 0 heat map, 1 keyword tree, 2 group
    // tree, 3 statistics. applyOrder addresses tabs by number, so a page put in between would
    // shift them.
    buildHeatPage();
    buildTreePages();
    buildStatisticsPage();

    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    auto* close = new QPushButton(tr("Close"), this);
    closeRow->addWidget(close);
    layout->addLayout(closeRow);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Comes last because the handlers use controls from several pages, and because the start
    // values set while building would otherwise call them too early.
    connectOptions();
}

// "Heatmap ": the strips and the grid, the option panel at the right.
void HeatMapWindow::buildHeatPage()
{
    auto* heatPage = new QWidget(Pages);
    auto* heatLayout = new QHBoxLayout(heatPage);
    heatLayout->addWidget(buildHeatGridArea(heatPage), 1);

    // The panel takes the width its captions need (longer in some languages); the map takes the rest.
    auto* panel = new QWidget(heatPage);
    panel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(buildHeatBox(panel));
    buildOrderBoxes(panel, panelLayout);
    buildHeatTools(panel, panelLayout);
    panelLayout->addStretch();
    heatLayout->addWidget(panel);
    Pages->addTab(heatPage, tr("Heatmap "));
}

// The grid with the tree strips above and beside it and the cluster borders over it.
QWidget* HeatMapWindow::buildHeatGridArea(QWidget* heatPage)
{
    auto* gridArea = new QWidget(heatPage);
    auto* gridLayout = new QGridLayout(gridArea);
    // The strips compute their positions from the grid's frame and headers alone. Any spacing or
    // margin here would push the leaves away from their rows and columns.
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    HeatGrid = new StringGrid(gridArea);
    HeatGrid->setObjectName(QStringLiteral("HeatGrid"));
    HeatGrid->setTag(-9);
    HeatGrid->setFixedRows(1);
    HeatGrid->setFixedCols(1);
    HeatGrid->setGridLines(false, 0, Qt::white);
    // Cells take their colour as they are drawn; the text in the same colour hides the number. A cell
    // that is no number keeps the grid's own colours.
    HeatGrid->gridModel()->setCellLookHandler([this](int col, int row, CellLook& look) {
        // Column 0 and row 0 are headings and keep their look. Before the first UpdateLegend the
        // legend has no labels, and the cells stay uncoloured.
        if (col < 1 || row < 1 || legend_.labels.isEmpty())
            return;
        if (const std::optional<QColor> colour
            = HeatCellColor(HeatGrid->cell(col, row), legend_, HeatScheme(Colors->currentIndex()))) {
            look.background = *colour;
            look.foreground = *colour;
        }
    });
    // The check boxes used here do not exist yet: the option panel is built after the grid. The
    // functions capture the window and read its members when called, so the pointers are set by
    // then. The strips' functions below rely on the same.
    auto* borders = new ClusterBorders(*HeatGrid,
        { [this] { return ClusterRows->isChecked(); }, [this] { return rowClusterNumbers(); } },
        { [this] { return ClusterColumns->isChecked(); }, [this] { return columnClusterNumbers(); } },
        HeatGrid->viewport());
    // The overlay covers all cells. Without this it would catch the mouse, and no cell could be
    // selected.
    borders->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The lines stand at viewport positions, which change with each scroll step, so the overlay
    // has to be drawn again.
    connect(HeatGrid->verticalScrollBar(), &QScrollBar::valueChanged, borders, qOverload<>(&QWidget::update));
    connect(HeatGrid->horizontalScrollBar(), &QScrollBar::valueChanged, borders, qOverload<>(&QWidget::update));
    const auto rowStripShown = [this] { return ClusterRows->isChecked(); };
    const auto rowStripWidth = [this] { return RowStrip->width(); };
    RowStrip = new HeatStrip(
        *HeatGrid, true, [this](int first, int count, int extent) { return rowStripImage(first, count, extent); },
        rowStripShown, rowStripWidth, gridArea);
    ColumnStrip = new HeatStrip(
        *HeatGrid, false, [this](int first, int count, int extent) { return columnStripImage(first, count, extent); },
        rowStripShown, rowStripWidth, gridArea);
    // The column strip spans both layout columns, hence the row strip's width in its drawing
    // offset. The row strip and the grid share a layout row and so have the same upper edge.
    gridLayout->addWidget(ColumnStrip, 0, 0, 1, 2);
    gridLayout->addWidget(RowStrip, 1, 0);
    gridLayout->addWidget(HeatGrid, 1, 1);
    return gridArea;
}

// "Heatmap": the colour scheme, the two sliders, the legend of eleven colours and "Set limits...".
QWidget* HeatMapWindow::buildHeatBox(QWidget* panel)
{
    auto* heatBox = new QGroupBox(tr("Heatmap"), panel);
    auto* heatForm = new QVBoxLayout(heatBox);
    Colors = new QComboBox(heatBox);
    // The position in this list is cast directly to HeatScheme, so the names must stand in the
    // order of that enumeration.
    Colors->addItems(HeatSchemeNames());
    heatForm->addWidget(new QLabel(tr("Colors:"), heatBox));
    heatForm->addWidget(Colors);
    MinSlider = new QSlider(Qt::Horizontal, heatBox);
    // The ranges are one apart so that each slider leaves room for the other: a minimum of 99
    // still allows a maximum of 100, and a maximum of 1 still allows a minimum of 0.
    MinSlider->setRange(0, 99);
    MaxSlider = new QSlider(Qt::Horizontal, heatBox);
    MaxSlider->setRange(1, 100);
    MaxSlider->setValue(100);
    heatForm->addWidget(new QLabel(tr("Minimum:"), heatBox));
    heatForm->addWidget(MinSlider);
    heatForm->addWidget(new QLabel(tr("Maximum:"), heatBox));
    heatForm->addWidget(MaxSlider);
    auto* legend = new QGridLayout;
    for (int k = 1; k <= 11; ++k) {
        auto* box = new QLabel(heatBox);
        box->setObjectName(QStringLiteral("S%1").arg(k));
        box->setFixedSize(18, 12);
        // The colour is set through the palette's window role, which a label shows only when it
        // fills its own background.
        box->setAutoFillBackground(true);
        auto* label = new QLabel(heatBox);
        label->setObjectName(QStringLiteral("R%1").arg(k));
        legend->addWidget(box, k, 0);
        legend->addWidget(label, k, 1);
        // The object names count from 1 and the lists from 0, so entry 0 is "S1" and "R1".
        // UpdateLegend goes through exactly eleven entries of both lists.
        LegendBoxes << box;
        LegendLabels << label;
    }
    heatForm->addLayout(legend);
    auto* limits = new QPushButton(tr("Set limits..."), heatBox);
    heatForm->addWidget(limits);
    connect(limits, &QPushButton::clicked, this, [this] {
        // Copies, so that the dialog never changes the limits directly. They take effect through
        // setLimits, which also renews the legend and the cells.
        double lo = lo_, hi = hi_;
        if (askLimits(this, lo, hi, showMessage))
            setLimits(lo, hi);
    });
    return heatBox;
}

// "Rows" (clustering, count of clusters, sort order) and "Columns" (clustering, count of clusters).
void HeatMapWindow::buildOrderBoxes(QWidget* panel, QVBoxLayout* panelLayout)
{
    auto* rowBox = new QGroupBox(tr("Rows"), panel);
    auto* rowForm = new QFormLayout(rowBox);
    ClusterRows = new QCheckBox(tr("Clustering of rows"), rowBox);
    ClusterRows->setChecked(true);
    RowClusters = new QSpinBox(rowBox);
    // Just a starting range. The highest count is the number of clustered rows, which
    // RunClusterClick sets.
    RowClusters->setRange(1, 1);
    SortBy = new QComboBox(rowBox);
    // applyOrder chooses the sort by the position in this list, so a new or moved entry needs the
    // same change in its switch.
    SortBy->addItems({ tr("Keyword"), tr("Frequency"), tr("Case occurrence"), tr("Dictionary order") });
    rowForm->addRow(ClusterRows);
    rowForm->addRow(tr("Nb clusters:"), RowClusters);
    rowForm->addRow(tr("Sort by:"), SortBy);
    panelLayout->addWidget(rowBox);
    auto* colBox = new QGroupBox(tr("Columns"), panel);
    auto* colForm = new QFormLayout(colBox);
    ClusterColumns = new QCheckBox(tr("Clustering of columns"), colBox);
    ClusterColumns->setChecked(true);
    ColumnClusters = new QSpinBox(colBox);
    ColumnClusters->setRange(1, 1);
    colForm->addRow(ClusterColumns);
    colForm->addRow(tr("Nb clusters:"), ColumnClusters);
    panelLayout->addWidget(colBox);
}

// The tool buttons under the option panel, in two rows (the panel is narrow): the heading font, print,
// save, hits of the selected cells and the report.
void HeatMapWindow::buildHeatTools(QWidget* panel, QVBoxLayout* panelLayout)
{
    auto* tools = new QHBoxLayout;
    auto* larger = new QToolButton(panel);
    larger->setText(QStringLiteral("A+"));
    auto* smaller = new QToolButton(panel);
    smaller->setText(QStringLiteral("A-"));
    auto* print = new QToolButton(panel);
    print->setText(tr("Print"));
    print->setToolTip(tr("Print heatmap"));
    auto* save = new QToolButton(panel);
    save->setText(tr("Save"));
    save->setToolTip(tr("Save heatmap to disk"));
    auto* hits = new QToolButton(panel);
    hits->setText(tr("Hits"));
    hits->setToolTip(tr("View hits for selected cells"));
    auto* retrieve = new QMenu(tr("Retrieve "), hits);
    const QStringList units { tr("Documents..."), tr("Paragraphs..."), tr("Sentences...") };
    // The number given to the hook is the position in the menu: 0 documents, 1 paragraphs, 2
    // sentences. It is captured by value, since the loop variable is gone when the action is
    // chosen.
    for (int unit = 0; unit < 3; ++unit)
        retrieve->addAction(units[unit], this, [this, unit] {
            if (hooks_.retrieveCells)
                hooks_.retrieveCells(selectedCells(), unit);
        });
    hits->setMenu(retrieve);
    // The button has no action of its own, so a click opens the menu at once.
    hits->setPopupMode(QToolButton::InstantPopup);
    hits->setEnabled(bool(hooks_.retrieveCells));
    KeepHeat = new QToolButton(panel);
    KeepHeat->setText(tr("Report"));
    KeepHeat->setToolTip(tr("Append table to report"));
    for (QToolButton* b : { larger, smaller, print, save })
        tools->addWidget(b);
    panelLayout->addLayout(tools);
    auto* tools2 = new QHBoxLayout;
    for (QToolButton* b : { hits, KeepHeat })
        tools2->addWidget(b);
    tools2->addStretch();
    panelLayout->addLayout(tools2);

    // The font size drives the whole grid: ResizeGrid derives the row height, the column widths
    // and the heading row from it.
    connect(larger, &QToolButton::clicked, this, [this] {
        ++headingFont_;
        ResizeGrid();
    });
    connect(smaller, &QToolButton::clicked, this, [this] {
        headingFont_ = std::max(1, headingFont_ - 1);
        ResizeGrid();
    });
    connect(print, &QToolButton::clicked, this, [this] { PrintGraphic(picture()); });
    connect(save, &QToolButton::clicked, this, [this] { SavePicture(picture()); });
    connect(KeepHeat, &QToolButton::clicked, this, [this] {
        if (appendPicture)
            appendPicture(tr("Heatmap"), picture());
    });
}

// A dendrogram page: its tool row (count of clusters, display, print, save, report) over the picture.
// Returns the tool row.
QHBoxLayout* HeatMapWindow::buildTreePage(const QString& title, QLabel*& picture, QSpinBox*& count, QComboBox*& display,
    QToolButton*& keep, const QString& reportTitle)
{
    auto* page = new QWidget(Pages);
    auto* v = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    count = new QSpinBox(page);
    count->setRange(1, 1);
    display = new QComboBox(page);
    // The position matters: entry 1 selects the similarity scale in treePicture, and entry 0 lets
    // the strip reuse the picture of the page.
    display->addItems({ tr("Agglomeration Order"), tr("Similarity Index") });
    auto* printTree = new QToolButton(page);
    printTree->setText(tr("Print"));
    auto* saveTree = new QToolButton(page);
    saveTree->setText(tr("Save"));
    keep = new QToolButton(page);
    keep->setText(tr("Report"));
    keep->setToolTip(tr("Append to report"));
    row->addWidget(new QLabel(tr("Nb clusters:"), page));
    row->addWidget(count);
    row->addWidget(new QLabel(tr("Display:"), page));
    row->addWidget(display);
    row->addWidget(printTree);
    row->addWidget(saveTree);
    row->addWidget(keep);
    v->addLayout(row);
    auto* scroll = new QScrollArea(page);
    picture = new QLabel(scroll);
    // Keeps the picture at the label's origin even when the label is larger. selectTreeCluster
    // needs this, as it takes a height in the label for a height in the picture.
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setWidget(picture);
    scroll->setWidgetResizable(true);
    v->addWidget(scroll, 1);
    // Print, save and report take the pixmap at the moment of the click, so they output the tree
    // as last redrawn with its current clusters and display.
    QLabel* shown = picture;
    connect(printTree, &QToolButton::clicked, this, [shown] { PrintGraphic(shown->pixmap().toImage()); });
    connect(saveTree, &QToolButton::clicked, this, [shown] { SavePicture(shown->pixmap().toImage()); });
    connect(keep, &QToolButton::clicked, this, [this, shown, reportTitle] {
        if (appendPicture)
            appendPicture(reportTitle, shown->pixmap().toImage());
    });
    Pages->addTab(page, title);
    return row;
}

// The two dendrogram pages; the keyword page also has "Hits" for the cluster pressed on its tree.
void HeatMapWindow::buildTreePages()
{
    QHBoxLayout* wordRow = buildTreePage(
        tr("Keyword Dendrogram "), WordTree, WordTreeClusters, WordDisplay, KeepWordTree, tr("Keyword dendrogram"));
    buildTreePage(
        tr("Group Dendrogram "), GroupTree, GroupTreeClusters, GroupDisplay, KeepGroupTree, tr("Group Dendrogram"));
    // A press on the keyword tree selects a cluster; its words go to retrieval.
    TreeHits = new QToolButton(WordTree->parentWidget());
    TreeHits->setText(tr("Hits"));
    TreeHits->setToolTip(tr("View hits for selected cells"));
    // Disabled until a cluster is selected; RedrawTree decides this anew each time it draws the
    // tree.
    TreeHits->setEnabled(false);
    wordRow->addWidget(TreeHits);
    wordRow->addStretch();
    WordTree->installEventFilter(this);
    connect(TreeHits, &QToolButton::clicked, this, [this] {
        if (hooks_.retrieveCodes && !selection_.isEmpty())
            hooks_.retrieveCodes(selection_);
    });
}

// "Clustering Statistics  ": the two similarity matrices and the merges, with print, save, report and
// the turned headings of the matrices.
void HeatMapWindow::buildStatisticsPage()
{
    auto* statPage = new QWidget(Pages);
    auto* statLayout = new QVBoxLayout(statPage);
    auto* statTools = new QHBoxLayout;
    auto* printStat = new QToolButton(statPage);
    printStat->setText(tr("Print"));
    auto* saveStat = new QToolButton(statPage);
    saveStat->setText(tr("Save"));
    saveStat->setToolTip(tr("Save table to disk"));
    KeepStat = new QToolButton(statPage);
    KeepStat->setText(tr("Report"));
    KeepStat->setToolTip(tr("Append to report"));
    VerticalHeadings = new QToolButton(statPage);
    VerticalHeadings->setText(tr("Vertical headings"));
    VerticalHeadings->setCheckable(true);
    for (QToolButton* b : { printStat, saveStat, KeepStat, VerticalHeadings })
        statTools->addWidget(b);
    statTools->addStretch();
    statLayout->addLayout(statTools);
    StatTabs = new QTabWidget(statPage);
    QTabWidget* statTabs = StatTabs;
    WordGrid = new QTableView(statTabs);
    GroupGrid = new QTableView(statTabs);
    for (QTableView* grid : { WordGrid, GroupGrid })
        grid->setHorizontalHeader(new TurnedHeader(grid));
    // The models refer to the members rows_ and cols_, which are still empty. A later clustering
    // is assigned to the same members, so the models need a reset but no replacement. Each belongs
    // to its view and is deleted with it.
    WordGrid->setModel(new SimilarityModel(rows_, WordGrid));
    GroupGrid->setModel(new SimilarityModel(cols_, GroupGrid));
    StatGrid = new StringGrid(statTabs);
    // The tab numbers are used elsewhere: 0 and 1 are the matrices, anything else the merges. The
    // title list for saving and the visibility of the headings button follow the same order.
    statTabs->addTab(WordGrid, tr("Keyword x Keyword"));
    statTabs->addTab(GroupGrid, tr("Group x Group"));
    statTabs->addTab(StatGrid, tr("Clustering"));
    statLayout->addWidget(statTabs, 1);
    Pages->addTab(statPage, tr("Clustering") + QChar(0xA0) + tr("Statistics  "));
    // The headings button serves the two similarity grids, both at once.
    connect(StatTabs, &QTabWidget::currentChanged, this, [this](int tab) { VerticalHeadings->setVisible(tab < 2); });
    connect(VerticalHeadings, &QToolButton::toggled, this, [this](bool on) {
        for (QTableView* grid : { WordGrid, GroupGrid }) {
            // The cast holds because both views were given a TurnedHeader above. Another header
            // class there would break it.
            static_cast<TurnedHeader*>(grid->horizontalHeader())->setTurned(on);
            // Makes the table ask the header for its size again. Otherwise the turned headings
            // would be drawn in a row of the old height.
            grid->doItemsLayout();
        }
    });
    connect(printStat, &QToolButton::clicked, this,
        [this] { withStatisticsGrid([](const QString& title, StringGrid& grid) { PrintTheGrid(title, &grid); }); });
    connect(saveStat, &QToolButton::clicked, this, [this] {
        // The titles of the saved tables differ from those of the printed and reported ones.
        const QString titles[]
            = { tr("Word by Word matrix"), tr("Group by Group matrix"), tr("Clustering statistics") };
        // With no current tab the index is -1, which the clamp turns into 0.
        const QString title = titles[std::clamp(StatTabs->currentIndex(), 0, 2)];
        withStatisticsGrid([this, &title](const QString&, StringGrid& grid) { saveGrid(title, grid); });
    });
    connect(KeepStat, &QToolButton::clicked, this, [this] {
        withStatisticsGrid([this](const QString& title, StringGrid& grid) {
            if (appendGrid)
                appendGrid(title, grid);
        });
    });
}

// The options of the heat page and the tree pages, once all of them exist.
void HeatMapWindow::connectOptions()
{
    // Until the window is first shown, "Maximum:" and the scheme are being set up, not changed by the
    // user: the legend is computed once when everything is in place.
    connect(Colors, &QComboBox::currentIndexChanged, this, [this] {
        if (!firstShowPending_)
            UpdateLegend();
    });
    connect(MinSlider, &QSlider::valueChanged, this, [this](int v) {
        // Keeps the maximum at least one step above the minimum by pushing it along: moving the
        // minimum to 60 while the maximum is 60 sets the maximum to 61. Its handler then finds the
        // minimum already at 60, and since setting an unchanged value sends no signal, the two do
        // not call each other endlessly.
        if (v >= MaxSlider->value() - 1)
            MaxSlider->setValue(v + 1);
        UpdateLegend();
    });
    connect(MaxSlider, &QSlider::valueChanged, this, [this](int v) {
        if (firstShowPending_)
            return;
        // The reverse of the minimum's handler: a maximum moved down to 40 while the minimum is 45
        // pulls the minimum to 39.
        if (v <= MinSlider->value() + 1)
            MinSlider->setValue(v - 1);
        UpdateLegend();
    });
    connect(ClusterRows, &QCheckBox::toggled, this, [this] { applyOrder(); });
    connect(ClusterColumns, &QCheckBox::toggled, this, [this] { applyOrder(); });
    connect(SortBy, &QComboBox::currentIndexChanged, this, [this] { applyOrder(); });
    // The cluster count can be set on the heat page and on the tree page. Both boxes lead to the
    // same method, which brings the other one into step.
    connect(RowClusters, &QSpinBox::valueChanged, this, [this](int k) { setRowClusters(k); });
    connect(WordTreeClusters, &QSpinBox::valueChanged, this, [this](int k) { setRowClusters(k); });
    connect(ColumnClusters, &QSpinBox::valueChanged, this, [this](int k) { setColumnClusters(k); });
    connect(GroupTreeClusters, &QSpinBox::valueChanged, this, [this](int k) { setColumnClusters(k); });
    connect(WordDisplay, &QComboBox::currentIndexChanged, this, [this] { RedrawTree(); });
    connect(GroupDisplay, &QComboBox::currentIndexChanged, this, [this] { RedrawTreeGroup(); });
    // The strips draw only the leaves of the visible rows and columns, so they have to be drawn
    // again at each scroll step.
    connect(HeatGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { refreshStrips(); });
    connect(HeatGrid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { refreshStrips(); });
}

// Clusters the rows and columns of the input and rebuilds all that depends on them. The results
// must be in place before the cluster counts are set, and applyOrder comes near the end because it
// fills the grid by the new leaf positions.
void HeatMapWindow::RunClusterClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Each step in the status bar, the bar on the main window's meter; both cleared at the end.
    SetStatusTextNow(tr("Preparing matrix"));
    // A copy, because the columns are normalised in place. The counts of the input stay as they
    // are, so the clustering can be run again.
    HeatTable w = in_.counts;
    NormaliseHeatColumns(w, in_.totals);
    QStringList headings;
    // The clustering knows columns by these trimmed texts. The cluster lines and applyOrder look
    // them up trimmed as well, and the two must agree.
    for (const QString& h : in_.headings)
        headings << h.trimmed();
    const auto cluster = [&](bool byRows, const QStringList& labels) {
        const QString prefix = byRows ? tr("Clustering rows - ") : tr("Clustering columns - ");
        return ClusterHeatTable(
            w, byRows, labels, [this](double percent) { SetProgress(progress_, percent); },
            [&prefix](HeatStep step) {
                SetStatusTextNow(prefix
                    + (step == HeatStep::Similarity     ? tr("Computing similarity matrix")
                            : step == HeatStep::Merging ? tr("cluster items")
                                                        : tr("displaying")));
            });
    };
    SetStatusTextNow(tr("Clustering rows"));
    rows_ = cluster(true, in_.rowLabels);
    SetStatusTextNow(tr("Clustering columns"));
    cols_ = cluster(false, headings);
    SetProgress(progress_, 0);
    // The lower bound of 1 keeps the range valid when nothing was clustered. The range is set
    // before the count, since a spin box cuts a value to its range.
    for (QSpinBox* box : { RowClusters, WordTreeClusters })
        box->setRange(1, std::max(1, rows_.size()));
    for (QSpinBox* box : { ColumnClusters, GroupTreeClusters })
        box->setRange(1, std::max(1, cols_.size()));
    WordDisplay->setCurrentIndex(0);
    GroupDisplay->setCurrentIndex(0);
    setRowClusters(1);
    setColumnClusters(1);
    fillStatistics();
    applyOrder();
    SetStatusText(QString());
    // Override cursors are stacked, so this takes back exactly the one set at the start.
    QApplication::restoreOverrideCursor();
}

// Cuts the row tree into k clusters and brings both spin boxes, the label numbers, the tree, the
// strip and the red lines into step with it.
void HeatMapWindow::setRowClusters(int k)
{
    for (QSpinBox* box : { RowClusters, WordTreeClusters }) {
        // Without the block, setting a box would send its signal and call this method again from
        // within.
        const QSignalBlocker block(box);
        box->setValue(k);
    }
    rowNumbers_.clear();
    // The count is read back from the box and not taken from k, because the box limits it: with 12
    // rows, a k of 20 becomes 12. The list is kept for finding the words of a pressed cluster, the
    // hash below for looking up single labels.
    rowClusterList_ = SetClusterColor(rows_, RowClusters->value(), true);
    for (const auto& [label, n] : rowClusterList_)
        rowNumbers_.insert(label, n);
    // The selected words belonged to a cluster of the former cut, which may not exist any more.
    selection_.clear();
    RedrawTree();
    refreshStrips();
    // Also redraws the red cluster lines, since their overlay lies within the viewport.
    HeatGrid->viewport()->update();
}

void HeatMapWindow::setColumnClusters(int k)
{
    for (QSpinBox* box : { ColumnClusters, GroupTreeClusters }) {
        const QSignalBlocker block(box);
        box->setValue(k);
    }
    colNumbers_.clear();
    // Reads the limited count back from the box, as for the rows. The list itself is not kept,
    // because only the keyword tree lets the user select a cluster.
    for (const auto& [label, n] : SetClusterColor(cols_, ColumnClusters->value(), false))
        colNumbers_.insert(label, n);
    RedrawTreeGroup();
    refreshStrips();
    HeatGrid->viewport()->update();
}

// Collects what one tree drawing needs from the clustering, the cluster numbers and the options.
// The page and the strip share it; `forStrip` only keeps the similarity scale out.
DendrogramPicture HeatMapWindow::treePicture(bool rows, bool forStrip) const
{
    const HeatClustering& h = rows ? rows_ : cols_;
    DendrogramInput d;
    d.clusterLines = h.treeLines;
    d.scheduleLines = h.schedule;
    const QHash<QString, int>& numbers = rows ? rowNumbers_ : colNumbers_;
    // A label without a number counts as cluster 1, so a tree can be drawn before the clusters are
    // numbered.
    for (const QString& label : h.labels)
        d.itemClusters.append({ label, numbers.value(label, 1) });
    d.clusterCount = rows ? RowClusters->value() : ColumnClusters->value();
    QComboBox* display = rows ? WordDisplay : GroupDisplay;
    d.similarityScale = !forStrip && display->currentIndex() == 1;
    d.title = display->currentText().toUpper();
    d.selection = rows ? selection_ : QString();
    d.pictureWidth = 700;
    d.fontSize = rows ? wordFontSize_ : groupFontSize_;
    return DrawDendrogram(d);
}

// Renews the page's picture and the strip's picture together, so the two show the same clusters
// and selection. Before a clustering there is nothing to draw and the old pictures stay.
void HeatMapWindow::RedrawTree()
{
    if (rows_.size() < 1)
        return;
    // Kept as a member and not just shown, because selectTreeCluster translates a press with the
    // line positions of this very picture.
    wordPicture_ = treePicture(true, false);
    // The strip shows the tree in agglomeration order: the page's picture when it shows that.
    rowStripPicture_ = WordDisplay->currentIndex() == 0 ? wordPicture_ : treePicture(true, true);
    WordTree->setPixmap(QPixmap::fromImage(wordPicture_.image));
    TreeHits->setEnabled(!selection_.isEmpty() && bool(hooks_.retrieveCodes));
}

void HeatMapWindow::RedrawTreeGroup()
{
    if (cols_.size() < 1)
        return;
    groupPicture_ = treePicture(false, false);
    colStripPicture_ = GroupDisplay->currentIndex() == 0 ? groupPicture_ : treePicture(false, true);
    GroupTree->setPixmap(QPixmap::fromImage(groupPicture_.image));
}

// Cuts the lines of some rows out of the tree picture, turns the leaves to the right side, towards
// the grid, and stretches the piece so that one tree line takes exactly one grid row.
QImage HeatMapWindow::rowStripImage(int firstRow, int rows, int height) const
{
    const DendrogramPicture& p = rowStripPicture_;
    if (p.image.isNull() || rows <= 0)
        return {};
    const int e = p.lineHeight;
    const QRect source(p.labelRight - 2, (firstRow + 1) * e - e / 2, p.image.width() - p.labelRight + 2, rows * e);
    QImage part = p.image.copy(source).mirrored(true, false);
    return part.scaled(RowStrip->width(), height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage HeatMapWindow::columnStripImage(int firstColumn, int columns, int width) const
{
    const DendrogramPicture& p = colStripPicture_;
    if (p.image.isNull() || columns <= 0)
        return {};
    const int e = p.lineHeight;
    // The same cut as for the rows, since the group tree also has one line per item. It is taken
    // before the turn, so the columns are still counted from top to bottom here.
    const QRect source(
        p.labelRight - 2, (firstColumn + 1) * e - e / 2, p.image.width() - p.labelRight + 2, columns * e);
    // Transposed: x becomes y, so the root lies at the top and the leaves along the lower edge.
    QImage part = p.image.copy(source).convertToFormat(QImage::Format_RGB32).transformed(QTransform(0, 1, 1, 0, 0, 0));
    // Swapping x and y alone puts the leaves, at the left of the tree picture, along the top. This
    // flip moves them to the lower edge, next to the headings.
    part = part.mirrored(false, true);
    return part.scaled(width, ColumnStrip->height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Each strip is visible just while its side is clustered. In another order the leaves would not
// stand beside their own rows or columns.
void HeatMapWindow::refreshStrips()
{
    RowStrip->setVisible(ClusterRows->isChecked());
    ColumnStrip->setVisible(ClusterColumns->isChecked());
    RowStrip->update();
    ColumnStrip->update();
}

// Sorts lists of positions and leaves the input untouched, then writes the grid anew in that
// order. Each later step finds its row or column by the text in the grid, so no other data has to
// be sorted along.
void HeatMapWindow::applyOrder()
{
    // Rows: the leaf order of the row tree, or the "Sort by:" order of a copy of the items.
    QList<int> order;
    for (int i = 0; i < in_.rowLabels.size(); ++i)
        order << i;
    // Without a clustering that fits the rows, for instance before the first run, the "Sort by:"
    // order is used even when the box is checked.
    if (ClusterRows->isChecked() && rows_.size() == in_.rowLabels.size()) {
        // The leaf positions are keyed by label. Equal labels share one position, and the stable
        // sort then keeps them in the order of the input.
        const QHash<QString, int> pos = rows_.leafPositions();
        std::stable_sort(order.begin(), order.end(),
            [&](int a, int b) { return pos.value(in_.rowLabels[a]) < pos.value(in_.rowLabels[b]); });
    } else {
        // A statistic may hold fewer values than there are rows; a missing one counts as 0 instead
        // of being read past the end.
        const auto stat
            = [this](const std::vector<double>& v, int i) { return i < int(v.size()) ? v[size_t(i)] : 0.0; };
        switch (SortBy->currentIndex()) {
        case 0:
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return QString::compare(in_.rowLabels[a], in_.rowLabels[b], Qt::CaseInsensitive) < 0;
            });
            break;
        case 1:
            // Highest value first. Rows with the same frequency keep their input order, because
            // the sort is stable.
            std::stable_sort(order.begin(), order.end(),
                [&](int a, int b) { return stat(in_.frequency, a) > stat(in_.frequency, b); });
            break;
        case 2:
            std::stable_sort(
                order.begin(), order.end(), [&](int a, int b) { return stat(in_.cases, a) > stat(in_.cases, b); });
            break;
        default:
            // Categories by their place in the dictionary, the other items after them by text.
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                // Equal places are ordered by text: "pear" at 2, "plum" at 1 and "apple" at 2 come
                // out as plum, apple, pear.
                const double ra = stat(in_.dictionaryOrder, a), rb = stat(in_.dictionaryOrder, b);
                if (ra != rb)
                    return ra < rb;
                return QString::compare(in_.rowLabels[a], in_.rowLabels[b], Qt::CaseInsensitive) < 0;
            });
        }
    }
    rowOrder_ = order;
    QList<int> columns;
    for (int c = 0; c < in_.headings.size(); ++c)
        columns << c;
    // When the columns are not clustered they keep the order of the input; there is no other sort
    // for them.
    if (ClusterColumns->isChecked() && cols_.size() == in_.headings.size()) {
        const QHash<QString, int> pos = cols_.leafPositions();
        std::stable_sort(columns.begin(), columns.end(),
            [&](int a, int b) { return pos.value(in_.headings[a].trimmed()) < pos.value(in_.headings[b].trimmed()); });
    }
    colOrder_ = columns;
    // The cluster count and the sort order exclude each other, so just the one in use is shown.
    RowClusters->setVisible(ClusterRows->isChecked());
    SortBy->setVisible(!ClusterRows->isChecked());
    ColumnClusters->setVisible(ClusterColumns->isChecked());
    Pages->setTabVisible(1, ClusterColumns->isChecked());
    Pages->setTabVisible(2, ClusterColumns->isChecked());

    HeatGrid->beginUpdate();
    HeatGrid->setColCount(int(colOrder_.size()) + 1);
    HeatGrid->setRowCount(int(rowOrder_.size()) + 1);
    // The two added blanks are part of the cell text. Code that compares a heading with a label
    // has to trim it first.
    for (int c = 0; c < colOrder_.size(); ++c)
        HeatGrid->setCell(c + 1, 0, in_.headings[colOrder_[c]].trimmed() + QStringLiteral("  "));
    for (int r = 0; r < rowOrder_.size(); ++r) {
        HeatGrid->setCell(0, r + 1, in_.rowLabels[rowOrder_[r]]);
        // The cells hold the percentages, while the clustering worked on the normalised counts.
        // The colour is computed from this text, so it sees the value with 4 decimals.
        for (int c = 0; c < colOrder_.size(); ++c)
            HeatGrid->setCell(c + 1, r + 1, number(in_.percents.at(rowOrder_[r], colOrder_[c]), 4));
    }
    HeatGrid->endUpdate();
    // Has to follow the filling, since the new row labels decide the width of the first column.
    ResizeGrid();
    paintCells();
}

// Computes the colours and labels from the two limits, the slider positions and the scheme, and
// shows them in the eleven boxes. The result also colours the cells and the exported picture, so
// all three agree.
void HeatMapWindow::UpdateLegend()
{
    legend_ = ComputeHeatLegend(lo_, hi_, MinSlider->value(), MaxSlider->value(), HeatScheme(Colors->currentIndex()));
    for (int k = 0; k < 11; ++k) {
        LegendLabels[k]->setText(legend_.labels[k]);
        QPalette pal = LegendBoxes[k]->palette();
        pal.setColor(QPalette::Window, legend_.colors[k]);
        LegendBoxes[k]->setPalette(pal);
    }
    paintCells();
}

// Refuses equal or reversed limits and keeps the old ones, since the legend needs a range above
// zero. The dialog tests this too, but callers that pass numbers directly come only through here.
bool HeatMapWindow::setLimits(double lo, double hi)
{
    if (hi <= lo) {
        if (showMessage)
            showMessage(tr("The minimum value must be lower than the maximum value"));
        return false;
    }
    lo_ = lo;
    hi_ = hi;
    UpdateLegend();
    return true;
}

// No cell stores a colour: each is computed from the legend while it is drawn, so a repaint is
// enough after any change.
void HeatMapWindow::paintCells()
{
    HeatGrid->viewport()->update();
}

// Derives all sizes from the heading font. Data rows get one common height and data columns one
// common width. The strips and the exported picture rely on that, as they measure only row 1 and
// column 1.
void HeatMapWindow::ResizeGrid()
{
    QFont f = HeatGrid->font();
    f.setPointSize(headingFont_);
    HeatGrid->setFont(f);
    // With a font 20 pixels high, rows become 22 high and columns 22 * 1.2 = 26.4, rounded to 26
    // wide.
    const int rowHeight = int(std::lround(QFontMetrics(f).height() * 1.1));
    HeatGrid->setDefaultRowHeight(rowHeight);
    for (int r = 1; r < HeatGrid->rowCount(); ++r)
        HeatGrid->setRowHeight(r, rowHeight);
    for (int c = 1; c < HeatGrid->colCount(); ++c)
        HeatGrid->setColWidth(c, int(std::lround(rowHeight * 1.2)));
    // The label column is never narrower than 20 + 8 pixels, even without rows. The font has to be
    // set before this, because the widths are measured with it.
    int widest = 20;
    for (int r = 1; r < HeatGrid->rowCount(); ++r)
        widest = std::max(widest, HeatGrid->textWidth(HeatGrid->cell(0, r)));
    HeatGrid->setColWidth(0, widest + 8);
    HeatGrid->setRotatedHeadings(true);
    HeatGrid->fitRotatedHeadingRow(240);
    refreshStrips();
}

// Tells the matrix views about the new clusterings and lists the merges of rows and columns one
// below the other in a single grid.
void HeatMapWindow::fillStatistics()
{
    static_cast<SimilarityModel*>(WordGrid->model())->reset();
    static_cast<SimilarityModel*>(GroupGrid->model())->reset();
    const int rowMerges = int(rows_.merges.size()), colMerges = int(cols_.merges.size());
    StatGrid->beginUpdate();
    StatGrid->setColCount(4);
    // Nine rows are added for titles, headings and gaps. With 4 row merges and 2 column merges the
    // grid has 15 rows: the first title in row 1, headings in 3, merges in 4 to 7, the second
    // title in 9, headings in 11 and merges in 12 and 13.
    StatGrid->setRowCount(rowMerges + colMerges + 9);
    const auto section = [this](int titleRow, const QString& title, const HeatClustering& h) {
        StatGrid->setCell(0, titleRow, title);
        const QStringList heads { tr("Node"), tr("Group 1"), tr("Group 2"), tr("Similarity") };
        for (int c = 0; c < 4; ++c)
            StatGrid->setCell(c, titleRow + 2, heads[c]);
        const QList<QPair<QString, QString>> names = NodeLabels(h.schedule);
        for (int k = 1; k <= int(names.size()); ++k) {
            StatGrid->setCell(0, titleRow + 2 + k, QString::number(k));
            StatGrid->setCell(1, titleRow + 2 + k, names[k - 1].first);
            StatGrid->setCell(2, titleRow + 2 + k, names[k - 1].second);
            // Takes all from the third tab-separated field on: "a", "b" and "0.75" joined by tabs
            // give "0.75". The first two fields are replaced by the node names beside it.
            StatGrid->setCell(3, titleRow + 2 + k, h.schedule[k - 1].section(QLatin1Char('\t'), 2));
        }
    };
    section(1, tr("Clustering progress of rows"), rows_);
    section(rowMerges + 5, tr("Clustering progress of columns"), cols_);
    StatGrid->endUpdate();
    StatGrid->setColWidth(0, 60);
}

// Gives one pair of row label and column heading for each selected cell, row by row. Texts are
// returned, not positions, so the caller need not know how the grid is sorted.
QList<QPair<QString, QString>> HeatMapWindow::selectedCells() const
{
    QList<QPair<QString, QString>> out;
    const QRect b = HeatGrid->selectedBlock();
    if (b.isEmpty())
        return out;
    // A selected block may include the label column or the heading row. These cells have no row
    // and column of their own to name and are left out.
    for (int r = b.top(); r <= b.bottom(); ++r)
        for (int c = b.left(); c <= b.right(); ++c)
            if (r >= 1 && c >= 1)
                out.append({ HeatGrid->cell(0, r), HeatGrid->cell(c, 0).trimmed() });
    return out;
}

// Draws the whole heat map for printing, saving and the report, including the rows and columns
// scrolled out of view, which a copy of the screen would lack.
QImage HeatMapWindow::picture() const
{
    const int col0 = HeatGrid->colWidth(0);
    // A grid with headings alone has no column 1 or row 1 to measure, so 0 is used.
    const int colWidth = HeatGrid->colCount() > 1 ? HeatGrid->colWidth(1) : 0;
    const int rowHeight = HeatGrid->rowCount() > 1 ? HeatGrid->rowHeight(1) : 0;
    const int row0 = HeatGrid->rowHeight(0);
    const int stripW = ClusterRows->isChecked() ? RowStrip->width() : 0;
    const int stripH = ClusterColumns->isChecked() ? ColumnStrip->height() : 0;
    const int cols = HeatGrid->colCount(), rows = HeatGrid->rowCount();
    // Labels, cells and strip are added up: a label column of 100, 5 columns of 24 and a row strip
    // of 120 make 340 pixels in width.
    QImage image(col0 + (cols - 1) * colWidth + stripW, row0 + (rows - 1) * rowHeight + stripH, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // Asks for all leaves at once, from the first on and at the full length of the rows. The strip
    // on the screen gets the same image function with its visible part.
    if (stripW > 0 && rows > 1)
        p.drawImage(QPoint(0, stripH + row0), rowStripImage(0, rows - 1, (rows - 1) * rowHeight));
    if (stripH > 0 && cols > 1)
        p.drawImage(QPoint(stripW + col0, 0), columnStripImage(0, cols - 1, (cols - 1) * colWidth));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(HeatGrid->font().pointSize());
    p.setFont(f);
    const QFontMetrics fm(f);
    const HeatScheme scheme = HeatScheme(Colors->currentIndex());
    for (int r = 1; r < rows; ++r) {
        const int y = stripH + row0 + (r - 1) * rowHeight;
        p.setPen(Qt::black);
        p.drawText(QRect(stripW + 5, y, col0 - 5, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, HeatGrid->cell(0, r));
        // A cell that has no colour is left white. The cell numbers are not written, just as they
        // cannot be read on the screen.
        for (int c = 1; c < cols; ++c)
            if (const auto colour = HeatCellColor(HeatGrid->cell(c, r), legend_, scheme))
                p.fillRect(QRect(stripW + col0 + (c - 1) * colWidth, y, colWidth, rowHeight), *colour);
    }
    for (int c = 1; c < cols; ++c) {
        const QString heading = HeatGrid->cell(c, 0).trimmed();
        p.save();
        // The turned text stands on a vertical baseline half an ascent right of the column's
        // middle: in a column 24 wide with ascent 12 it lies at 18, and the capitals reach back to
        // about 6. It starts 5 pixels above the cells and runs upward.
        p.translate(stripW + col0 + (c - 1) * colWidth + colWidth / 2 + fm.ascent() / 2, stripH + row0 - 5);
        p.rotate(-90);
        p.setPen(Qt::black);
        p.drawText(0, 0, heading);
        p.restore();
    }
    return image;
}

void HeatMapWindow::keyPressEvent(QKeyEvent* event)
{
    // The modifiers must match exactly, so Ctrl+C alone still reaches the dialog. The combination
    // moves the window to the upper left of the screen, which also brings back one lying out of
    // reach.
    if (event->key() == Qt::Key_C && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
        move(10, 10);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vx
