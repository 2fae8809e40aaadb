// The views of a topic model (see TopicModelViews.h).
#include "topics/ui/TopicModelViews.h"

#include "clustering/WorkFiles.h"
#include "common/environment/ProgramState.h"
#include "common/ui/Chart.h"
#include "common/ui/ControlRoutines.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/ReportStores.h"
#include "data/ui/writers/SaveTableCommand.h"
#include "engine/run/Session.h"
#include "mainwindow/ui/OutputCommands.h"
#include "topics/TopicRunState.h"
#include "topics/ui/RowBorderDelegate.h"
#include "topics/ui/TopicWindowControls.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPagedPaintDevice>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace vx
{

namespace
{
    // The name is appended without a separator, so WorkFolder has to end with one.
    QString workFile(const ProgramState& program, const char* name)
    {
        return program.WorkFolder + QLatin1String(name);
    }
} // namespace

// The constructor builds the controls only; the tables are read by BuildView, on showing or from
// the sort command. The session and the run are kept by reference and must outlive the dialog.
TopicModelView::TopicModelView(Session& session, const TopicRunState& run, QWidget* parent)
    : QDialog(parent)
    , session_(session)
    , run_(run)
{
    setObjectName(QStringLiteral("TextView"));
    setWindowTitle(QStringLiteral(" "));
    setMinimumSize(500, 400);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& text, const QString& hint) {
        return addBarButton(this, top, name, text, hint);
    };
    keepBtn_ = button("KeepBtn", tr("Keep"), tr("Append table to report\nPress SHIFT key to edit/enter description"));
    saveBtn_ = button("SaveBtn", tr("Save"), tr("Save table"));
    printBtn_ = button("PrintBtn", tr("Print"), tr("Print table"));
    copyChart_ = button("CopyChart", tr("Copy"), tr("Copy to clipboard"));
    top->addStretch();
    layout->addLayout(top);

    notebook_ = new QTabWidget(this);
    notebook_->setObjectName(QStringLiteral("Notebook"));
    aGrid_ = new StringGrid(notebook_);
    aGrid_->setObjectName(QStringLiteral("AGrid"));
    bGrid_ = new StringGrid(notebook_);
    bGrid_->setObjectName(QStringLiteral("BGrid"));
    chart_ = new Chart(notebook_);
    chart_->setObjectName(QStringLiteral("Chart1"));
    chart_->setTitleText(tr("Scree plot"));
    chart_->setLegendVisible(false);
    notebook_->addTab(aGrid_, tr("Factor Pattern"));
    notebook_->addTab(bGrid_, tr("Summary"));
    notebook_->addTab(chart_, tr("Scree plot"));
    layout->addWidget(notebook_, 1);

    // The loadings: bold on light yellow from the minimum weight on, the dominant topic's cell light
    // yellow, and the blocks of dominant topic banded white and light grey.
    aGrid_->gridModel()->setCellLookHandler([this](int col, int row, CellLook& look) {
        // The header row, the item column and the hidden key column keep their normal look. The
        // same test keeps the row and column within view_, which is indexed from 0 while the
        // grid's data start at 1.
        if (row < 1 || col < 1 || col > int(view_.topics.size()) || std::size_t(row - 1) >= view_.rows.size())
            return;
        const LoadingsView::Row& r = view_.rows[std::size_t(row - 1)];
        // The whole part of a row's key is its dominant topic, which is also that topic's grid
        // column. A key of 3.27 gives topic 3: an odd number, so a white band, with column 3
        // highlighted.
        const int dominant = int(std::floor(r.key));
        look.background = dominant % 2 != 0 ? QColor(Qt::white) : QColor(233, 233, 233);
        const double value = r.values[std::size_t(col - 1)];
        if (value >= minWeight_) {
            look.bold = true;
            look.background = QColor(255, 255, 215);
        }
        // This is tested apart from the minimum weight, so a dominant loading below the minimum is
        // yellow but not bold.
        if (col == dominant)
            look.background = QColor(255, 255, 215);
    });
    // A view does not take ownership of its delegate, so the grid is passed as its parent to have
    // it deleted with the grid. The function is asked again at painting time and so follows the
    // current view_.
    aGrid_->setItemDelegate(new RowBorderDelegate([this](int row) { return BlockBorderAbove(row); }, 2, aGrid_));
    auto* gridMenu = new QMenu(this);
    gridMenu->addAction(tr("Copy table"));
    gridMenu
        ->addAction(tr("Sort by topic loading"), this,
            [this] {
                // The command reads the file and fills the tables at once, so a fill still waiting
                // for the next showing is no longer needed.
                fillPending = false;
                BuildView();
            })
        ->setObjectName(QStringLiteral("Sortbyfactor1"));
    aGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(aGrid_, &QWidget::customContextMenuRequested, this,
        [this, gridMenu](const QPoint& at) { gridMenu->popup(aGrid_->viewport()->mapToGlobal(at)); });
    chartMenu_ = new QMenu(this);
    chartMenu_->addAction(tr("Copy as bitmap"), this, &TopicModelView::CopyChartAsBitmap);
    chartMenu_->addAction(tr("Copy as Metafile"), this, &TopicModelView::CopyChartAsSvg);
    chartMenu_->addAction(tr("Hide menus"));

    connect(keepBtn_, &QPushButton::clicked, this, &TopicModelView::KeepBtnClick);
    connect(saveBtn_, &QPushButton::clicked, this, &TopicModelView::SaveBtnClick);
    connect(printBtn_, &QPushButton::clicked, this, [this] { PrintBtnClick(); });
    connect(copyChart_, &QPushButton::clicked, this,
        [this] { chartMenu_->popup(copyChart_->mapToGlobal(QPoint(0, copyChart_->height()))); });
    connect(notebook_, &QTabWidget::currentChanged, this, &TopicModelView::notebookChange);
    // The first page was already current before the signal was connected, so the state of the copy
    // button is set by hand once.
    notebookChange(0);
}

bool TopicModelView::BlockBorderAbove(int row) const
{
    // The first data row has nothing above it, so a border is possible only from row 2 on; the
    // second test guards rows beyond the view.
    if (row < 2 || std::size_t(row - 1) >= view_.rows.size())
        return false;
    // Grid row r is entry r - 1 of the view and the row above it is r - 2. Keys 1.8 and then 2.3
    // give a border, 2.3 and then 2.9 do not. Only a rise counts, so this relies on rows in
    // ascending order of key.
    return std::floor(view_.rows[std::size_t(row - 1)].key) > std::floor(view_.rows[std::size_t(row - 2)].key);
}

void TopicModelView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    notebook_->setCurrentIndex(0);
    // The tables are filled on showing only when this was asked for. The flag is cleared before
    // the fill, so a file that cannot be read is reported once and not again at each showing.
    if (fillPending) {
        fillPending = false;
        BuildView();
    }
}

void TopicModelView::notebookChange(int page)
{
    // The copy menu works on the chart alone, which is page 2.
    copyChart_->setEnabled(page == 2);
}

// Rebuilds the whole dialog from the work file of the last run's method. When the file cannot be
// read the result is false, and view_, the grids and the chart keep what they had.
bool TopicModelView::BuildView()
{
    const bool factorAnalysis = !run_.UseNNMF;
    const QString file = workFile(session_.program(), factorAnalysis ? "FACTORS.OUT" : "NMF.OUT");
    // The summary and the scree plot belong to factor analysis, so after an NNMF run only the
    // loadings page remains.
    notebook_->setTabVisible(1, factorAnalysis);
    notebook_->setTabVisible(2, factorAnalysis);
    notebook_->setTabText(0, tr("Loadings"));
    FactorTable table;
    QString error;
    if (!LoadFactorTable(table, file, &error)) {
        ShowErrorMessage(error);
        return false;
    }
    view_ = BuildLoadingsView(table, factorAnalysis);
    // The minimum is copied together with the view, so the highlighting stays true to the table
    // shown even if the run's setting changes later.
    minWeight_ = run_.TopicMinWeight;

    aGrid_->beginUpdate();
    const int topics = int(view_.topics.size());
    // There is one column for the item, one per topic and a last one for the key: with 3 topics, 5
    // columns, the key being column 4.
    aGrid_->setColCount(topics + 2);
    aGrid_->setRowCount(int(view_.rows.size()) + 1);
    aGrid_->setFixedRows(1);
    aGrid_->setFixedCols(1);
    for (int t = 0; t < topics; ++t)
        aGrid_->setCell(t + 1, 0, view_.topics[t]);
    for (int i = 0; i < int(view_.rows.size()); ++i) {
        const LoadingsView::Row& r = view_.rows[std::size_t(i)];
        aGrid_->setCell(0, i + 1, r.item);
        for (int t = 0; t < topics; ++t)
            aGrid_->setCell(t + 1, i + 1, QString::number(r.values[std::size_t(t)], 'f', 2));
        // Ten significant digits keep the key's fraction, which the two decimals of the loadings
        // would cut off.
        aGrid_->setCell(topics + 1, i + 1, QString::number(r.key, 'g', 10));
    }
    for (int c = 1; c <= topics; ++c)
        aGrid_->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    aGrid_->endUpdate();
    int itemWidth = 0;
    for (const LoadingsView::Row& r : view_.rows)
        itemWidth = std::max(itemWidth, aGrid_->textWidth(r.item));
    // The width follows the longest item, plus 4 pixels so that the text does not touch the edge.
    aGrid_->setColWidth(0, itemWidth + 4);
    // Width 0 hides the key from the user while its text stays in the grid.
    aGrid_->setColWidth(topics + 1, 0);

    bGrid_->beginUpdate();
    bGrid_->setColCount(4);
    bGrid_->setRowCount(int(view_.summary.size()) + 1);
    bGrid_->setFixedRows(1);
    const QStringList headers = { tr("Factor"), tr("Eigenvalue"), tr("% Variance"), tr("Tot Variance") };
    for (int c = 0; c < 4; ++c) {
        bGrid_->setCell(c, 0, headers[c]);
        bGrid_->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int k = 0; k < int(view_.summary.size()); ++k)
        for (int c = 0; c < 4; ++c)
            bGrid_->setCell(c, k + 1, view_.summary[std::size_t(k)].value(c));
    bGrid_->endUpdate();
    bGrid_->autoSizeColumns(4);

    // The old series has to go first, or each rebuild would add another curve to the same chart.
    chart_->clearSeries();
    QList<QPointF> points;
    for (const auto& [k, eigenvalue] : view_.scree)
        points << QPointF(k, eigenvalue);
    // Without eigenvalues no series is added, and the chart stays empty.
    if (!points.isEmpty())
        chart_->addLineSeries(tr("Eigenvalue"), points);
    chart_->setLineMarkersVisible(true);
    return true;
}

void TopicModelView::KeepBtnClick()
{
    const QString title = notebook_->tabText(notebook_->currentIndex());
    // Errors are caught here because the method runs from a button's signal, and Qt does not
    // support exceptions passing through its signal handling.
    try {
        if (notebook_->currentIndex() == 2)
            session_.data().Reports().AddChartPage(title, QString(), *chart_);
        else
            session_.data().Reports().AddGridPage(
                title, QString(), false, notebook_->currentIndex() == 0 ? *aGrid_ : *bGrid_);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

void TopicModelView::SaveBtnClick()
{
    const int page = notebook_->currentIndex();
    if (page == 2) {
        const QString file = QFileDialog::getSaveFileName(
            this, tr("Save chart"), session_.program().WorkFolder, tr("PNG image (*.png);;SVG drawing (*.svg)"));
        // An empty name means that the user cancelled, which is no error and ends without a
        // message.
        if (!file.isEmpty() && !SaveChartAsPicture(chart_, file))
            ShowErrorMessage(tr("Cannot write \"%1\".").arg(file));
        return;
    }
    SaveTableToDisk(session_.settings(), session_.project(), session_.progress(), true, notebook_->tabText(page), false,
        page == 0 ? *aGrid_ : *bGrid_);
}

// With a device the page is printed straight to it. Without one, the chart opens a print preview,
// while the grids leave that choice to PrintTheGrid.
void TopicModelView::PrintBtnClick(QPagedPaintDevice* device)
{
    const int page = notebook_->currentIndex();
    if (page != 2) {
        PrintTheGrid(notebook_->tabText(page), page == 0 ? aGrid_ : bGrid_, device);
        return;
    }
    const QImage image = chart_->renderImage();
    if (device) {
        PrintGraphic(image, device);
        return;
    }
    // The chart's print preview: its pages are the program's chart print.
    QPrinter printer(QPrinter::HighResolution);
    // The orientation follows the shape of the picture and is set before the preview is created,
    // so its first page already has it.
    printer.setPageOrientation(PrintGraphicOrientation(image.size()));
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(notebook_->tabText(page));
    // The preview asks for its pages again whenever the page settings change. The picture is
    // captured by value, so every request draws the same one.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
        [image](QPrinter* target) { PrintGraphic(image, target); });
    // A function set here takes the place of the modal preview. The printer and the preview are
    // local, so it must not keep them after it returns.
    if (showPrintPreview)
        showPrintPreview(preview);
    else
        preview.exec();
}

void TopicModelView::CopyChartAsBitmap()
{
    chart_->CopyAsBitmap();
}

void TopicModelView::CopyChartAsSvg()
{
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/svg+xml"), chart_->renderSvg());
    // The clipboard takes ownership of the data, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(data);
}

TopicStatDialog::TopicStatDialog(Session& session, const TopicRunState& run, QWidget* parent)
    : QDialog(parent)
    , session_(session)
    , run_(run)
{
    setObjectName(QStringLiteral("TopicStatDlg"));
    setWindowTitle(
        QStringLiteral("TopicStatDlg")); // untranslated: the form's own name, which the window shows as its caption
    setSizeGripEnabled(true);
    auto* layout = new QHBoxLayout(this);
    cGrid_ = new StringGrid(this);
    cGrid_->setObjectName(QStringLiteral("CGrid"));
    layout->addWidget(cGrid_, 1);
    lbMetric_ = new QListWidget(this);
    lbMetric_->setObjectName(QStringLiteral("lbMetric"));
    // The order is binding: FillTable turns the row number directly into a PairMetric.
    lbMetric_->addItems({ tr("Correlation"), tr("Jaccard"), tr("Inclusion") });
    // The row is chosen before the signal is connected, so the table is not filled until Execute
    // has supplied the keywords.
    lbMetric_->setCurrentRow(0);
    lbMetric_->setMaximumWidth(120);
    layout->addWidget(lbMetric_);
    // The average is taken after the table is refilled, so a selection that stays in place shows
    // the value for the new metric.
    connect(lbMetric_, &QListWidget::currentRowChanged, this, [this] {
        FillTable();
        showSelectionAverage();
    });
    connect(
        cGrid_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TopicStatDialog::showSelectionAverage);
}

void TopicStatDialog::Execute(const QString& keywords, bool show)
{
    // The keywords are kept because a change of metric fills the table again without a new call.
    // With show false the table is filled but the dialog does not open.
    items_ = keywords;
    FillTable();
    if (show)
        exec();
}

void TopicStatDialog::FillTable()
{
    const QStringList items = PairTableItems(items_);
    const int n = int(items.size());
    cGrid_->beginUpdate();
    cGrid_->setColCount(n + 1);
    cGrid_->setRowCount(n + 1);
    cGrid_->setFixedRows(1);
    cGrid_->setFixedCols(1);
    // Every cell is emptied first, so values of another metric or topic cannot remain if the
    // reading below fails or returns fewer rows.
    for (int c = 0; c <= n; ++c)
        for (int r = 0; r <= n; ++r)
            cGrid_->setCell(c, r, QString());
    for (int i = 0; i < n; ++i) {
        cGrid_->setCell(i + 1, 0, items[i]);
        cGrid_->setCell(0, i + 1, items[i]);
        cGrid_->setColAlignment(i + 1, Qt::AlignRight | Qt::AlignVCenter);
    }
    PairCells cells;
    // The list reports -1 when no row is current, which is treated as the first metric.
    const auto metric = PairMetric(std::max(0, lbMetric_->currentRow()));
    try {
        if (metric == PairMetric::Correlation) {
            QFile f(workFile(session_.program(), "EFA.COR"));
            QStringList lines;
            if (f.open(QIODevice::ReadOnly))
                lines = QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
            // A file ending with a line break leaves an empty last piece after the split; such
            // pieces are removed so that they do not pass for rows of the matrix.
            while (!lines.isEmpty() && lines.last().isEmpty())
                lines.removeLast();
            QString message;
            cells = PairTableFromCorrelation(items, lines, run_.EfaVariableNames, &message);
            if (!message.isEmpty())
                ShowProgramMessage(message);
        } else {
            QFile list(workFile(session_.program(), kItemListFile));
            QStringList lines;
            if (list.open(QIODevice::ReadOnly))
                lines = QString::fromUtf8(list.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
            // The order of the labels is the order of the matrix, so a label's position gives the
            // row and column of its counts.
            const QStringList labels = ParseItemList(lines);
            const int size = int(labels.size());
            // The table has one row and one column more than there are items, because positions
            // count from 1; index 0 stays unused, and pairs missing from the file stay 0.
            std::vector<std::vector<double>> counts(std::size_t(size + 1), std::vector<double>(std::size_t(size + 1)));
            ReadProximityRows(workFile(session_.program(), kProximityFile), size,
                [&](int row, const std::vector<std::pair<qint32, float>>& rowCells) {
                    // Of each stored pair only the first member, the whole number, is used. The
                    // cell at position 0 goes to column 1.
                    for (std::size_t c = 0; c < rowCells.size(); ++c)
                        counts[std::size_t(row)][c + 1] = rowCells[c].first;
                });
            // The function is asked with positions from 0 and shifts them by one, so the pair (0,
            // 2) reads counts[1][3].
            cells = PairTableFromCounts(items, metric, labels,
                [&counts](int i, int j) { return counts[std::size_t(i + 1)][std::size_t(j + 1)]; });
        }
    } catch (const std::exception& e) {
        // The update begun above must be closed on this way out too, before the message appears.
        // The grid then shows the item names with empty cells.
        cGrid_->endUpdate();
        ShowErrorMessage(QString::fromUtf8(e.what()));
        return;
    }
    for (int r = 0; r < n && std::size_t(r) < cells.size(); ++r)
        for (int c = 0; c < n; ++c)
            cGrid_->setCell(c + 1, r + 1, cells[std::size_t(r)][std::size_t(c)]);
    cGrid_->endUpdate();
    cGrid_->autoSizeColumns(4);
}

// The average of the selected cells is shown in the window's caption. Without a valid selection
// the caption stays as it was.
void TopicStatDialog::showSelectionAverage()
{
    const QRect block = cGrid_->selectedBlock();
    if (!block.isValid())
        return;
    double sum = 0;
    int count = 0;
    for (int r = block.top(); r <= block.bottom(); ++r)
        for (int c = block.left(); c <= block.right(); ++c) {
            const QString text = cGrid_->cell(c, r).trimmed();
            // Blank cells count neither in the sum nor in the number: 0.2, a blank and 0.4 give
            // 0.6 / 2, shown as "0.300".
            if (text.isEmpty())
                continue;
            sum += ReadEitherDecimal(text);
            ++count;
        }
    // A selection of blank cells only leaves the caption alone and avoids a division by zero.
    if (count > 0)
        setWindowTitle(QString::number(sum / count, 'f', 3));
}

} // namespace vx
