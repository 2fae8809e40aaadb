// The statistics grids of the co-occurrence window.
#include "cooccurrence/ui/StatisticsPage.h"

#include "clustering/SimilarityIndex.h"
#include "clustering/WorkFiles.h"
#include "clustering/ui/ReportHooks.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/ui/ControlRoutines.h"
#include "common/ui/DockableWindow.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "cooccurrence/ui/CooccurrenceWindow.h"
#include "crosstab/ui/ChartPanel.h"
#include "crosstab/ui/FrequencyChartWindow.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/ReportStores.h"
#include "data/ui/writers/SaveTableCommand.h"
#include "engine/run/Session.h"
#include "mainwindow/ui/OutputCommands.h"
#include "mainwindow/ui/WindowRegistry.h"
#include "mainwindow/ui/WordGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace vx
{

namespace
{

    // The view does not take ownership of the model, which must outlive it; the three models
    // passed here are members of the page. The custom context menu policy is what makes the grid
    // send customContextMenuRequested, on which the constructor hangs the copy menu.
    QTableView* makeGrid(QAbstractItemModel* model, const char* name, QWidget* parent)
    {
        auto* grid = new QTableView(parent);
        grid->setObjectName(QString::fromLatin1(name));
        grid->setModel(model);
        grid->horizontalHeader()->setDefaultSectionSize(60);
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        return grid;
    }

    // The titles of the three grids and the frequency table when saved or printed, and as report pages
    // (where two of them have other words).
    QString gridTitle(int tab, bool reportPage)
    {
        // The number is the tab's index on the page. Any index other than 0, 1 or 2 gets the title
        // of the frequency table, for which the callers pass 3.
        switch (tab) {
        case 0:
            return StatisticsPage::tr("Cooccurrence Matrix");
        case 1:
            return StatisticsPage::tr("Similarity Matrix");
        case 2:
            return reportPage ? StatisticsPage::tr("Cluster Analysis Statistics")
                              : StatisticsPage::tr("Clustering Analysis Statistics");
        default:
            return reportPage ? StatisticsPage::tr("Cooccurrences frequencies")
                              : StatisticsPage::tr("Cooccurrence frequencies table");
        }
    }

} // namespace

StatisticsPage::StatisticsPage(CooccurrenceWindow* window, QWidget* parent)
    : QWidget(parent)
    , window_(window)
{
    setObjectName(QStringLiteral("StatisticsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    FullMatrix = new QCheckBox(tr("Full Matrix"), this);
    FullMatrix->setObjectName(QStringLiteral("FullMatrix"));
    saveStatisticsBtn = new QPushButton(tr("Save statistics to disk"), this);
    saveStatisticsBtn->setObjectName(QStringLiteral("BitBtn9"));
    SaveNetworkBtn = new QPushButton(tr("Save network data file"), this);
    SaveNetworkBtn->setObjectName(QStringLiteral("SaveNetworkBtn"));
    printStatisticsBtn = new QPushButton(tr("Print statistics"), this);
    printStatisticsBtn->setObjectName(QStringLiteral("BitBtn5"));
    Keep5 = new QPushButton(tr("Append to report"), this);
    Keep5->setObjectName(QStringLiteral("Keep5"));
    bar->addWidget(FullMatrix);
    bar->addWidget(saveStatisticsBtn);
    bar->addWidget(printStatisticsBtn);
    bar->addWidget(SaveNetworkBtn);
    bar->addWidget(Keep5);
    bar->addStretch();
    layout->addLayout(bar);

    tableTabs = new QTabWidget(this);
    tableTabs->setObjectName(QStringLiteral("PageControl1"));
    // The counts and similarity grids show models that share one proximity table; the
    // agglomeration grid has a model of its own, filled from the schedule file. MatrixTypeChange
    // fills all three.
    CoGrid = makeGrid(&counts_, "CoGrid", tableTabs);
    SGrid = makeGrid(&similarity_, "SGrid", tableTabs);
    NCGrid = makeGrid(&agglomeration_, "NCGrid", tableTabs);
    // The agglomeration rows have no labels of their own, so the row header is hidden here, and
    // gridRows likewise adds no label column for this tab.
    NCGrid->verticalHeader()->hide();
    NCGrid->horizontalHeader()->setDefaultSectionSize(140);
    auto* wordPage = new QWidget(tableTabs);
    auto* wordLayout = new QVBoxLayout(wordPage);
    auto* wordBar = new QHBoxLayout;
    MinFreq = new QSpinBox(wordPage);
    MinFreq->setObjectName(QStringLiteral("MinFreq"));
    // The lower bound of 1 keeps a zero or negative minimum from reaching the pair search.
    MinFreq->setRange(1, 9999);
    MinFreq->setValue(4);
    FindPhrasesBtn = new QPushButton(tr("Search"), wordPage);
    FindPhrasesBtn->setObjectName(QStringLiteral("FindPhrasesBtn"));
    FindPhrasesBtn->setToolTip(tr("Create cooccurrence frequency table"));
    SaveWordBtn = new QPushButton(tr("Save word count table to disk"), wordPage);
    SaveWordBtn->setObjectName(QStringLiteral("SaveWordBtn"));
    wordBar->addWidget(new QLabel(tr("Min Freq:"), wordPage));
    wordBar->addWidget(MinFreq);
    FGrid = new QPushButton(tr("Guidelines"), wordPage);
    FGrid->setObjectName(QStringLiteral("FGrid"));
    FGrid->setCheckable(true);
    ChartFreqCooc = new QPushButton(tr("Chart selected rows"), wordPage);
    ChartFreqCooc->setObjectName(QStringLiteral("ChartFreqCooc"));
    PrintWordBtn = new QPushButton(tr("Print word count table"), wordPage);
    PrintWordBtn->setObjectName(QStringLiteral("PrintWordBtn"));
    Keep6 = new QPushButton(tr("Append to report"), wordPage);
    Keep6->setObjectName(QStringLiteral("Keep6"));
    wordBar->addWidget(FindPhrasesBtn);
    wordBar->addWidget(FGrid);
    wordBar->addWidget(ChartFreqCooc);
    wordBar->addWidget(SaveWordBtn);
    wordBar->addWidget(PrintWordBtn);
    wordBar->addWidget(Keep6);
    wordBar->addStretch();
    wordLayout->addLayout(wordBar);
    WordGrid = new QTableWidget(0, 6, wordPage);
    WordGrid->setObjectName(QStringLiteral("WordGrid"));
    WordGrid->setHorizontalHeaderLabels(
        { QString(), QString(), tr("FREQUENCY"), tr("JACCARD"), tr("NO CASES"), tr("% CASES") });
    // Cells cannot be edited because saving, printing and reporting take their text from pairs_,
    // not from this widget; an edit would show on screen and be missing from the output.
    WordGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows must be selectable, since the chart command asks the selection model for
    // selectedRows, which reports a row when all its columns are selected.
    WordGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    wordLayout->addWidget(WordGrid);
    // The order of these four calls fixes the tab numbers used throughout the page: 0 counts, 1
    // similarity, 2 agglomeration, 3 pair frequencies. Titles, snapshots, menus and button
    // visibility all depend on it, so a new tab belongs at the end or needs those numbers changed.
    tableTabs->addTab(CoGrid, tr("Cooccurrences"));
    tableTabs->addTab(SGrid, tr("Similarity"));
    tableTabs->addTab(NCGrid, tr("Agglomeration"));
    tableTabs->addTab(wordPage, tr("Statistics"));
    layout->addWidget(tableTabs);

    // Both matrix models take the setting together, so switching between the first two tabs keeps
    // the same form of matrix even though one of them is out of view when the box is clicked.
    connect(FullMatrix, &QCheckBox::toggled, this, [this](bool full) {
        counts_.setFullMatrix(full);
        similarity_.setFullMatrix(full);
    });
    connect(tableTabs, &QTabWidget::currentChanged, this, [this] { tableTabChanged(); });
    connect(saveStatisticsBtn, &QPushButton::clicked, this, [this] {
        const int tab = tableTabs->currentIndex();
        // The frequency page, tab 3, has its own save button, so this one answers for the three
        // grids. The rows are handed over as a function that calls gridRows for the tab noted at
        // the click.
        if (tab >= 0 && tab < 3)
            SaveTableToDisk(window_->session().settings(), window_->session().project(), window_->session().progress(),
                true, gridTitle(tab, false), false, [this, tab] { return gridRows(tab); });
    });
    connect(SaveNetworkBtn, &QPushButton::clicked, this, [this] {
        // SaveNetworkBtnClick lets a failed write through as an exception. It is caught here
        // because an exception must not leave a slot and enter Qt's event loop.
        try {
            SaveNetworkBtnClick();
        } catch (const std::exception& e) {
            ShowErrorMessage(QString::fromUtf8(e.what()));
        }
    });
    connect(FindPhrasesBtn, &QPushButton::clicked, this, [this] { ShowFrequencies(); });
    connect(MinFreq, &QSpinBox::valueChanged, this, [this] { MinFreqChange(); });
    connect(SaveWordBtn, &QPushButton::clicked, this, [this] {
        SaveTableToDisk(window_->session().settings(), window_->session().project(), window_->session().progress(),
            true, gridTitle(3, false), false, [this] { return gridRows(3); });
    });
    const QTableView* grids[] = { CoGrid, SGrid, NCGrid };
    // Each connection keeps its own copy of the tab number, so the menu acts on the grid that was
    // clicked. The frequency table is not in the list and gets no copy menu.
    for (int tab = 0; tab < 3; ++tab)
        connect(grids[tab], &QWidget::customContextMenuRequested, this,
            [this, tab](const QPoint& at) { showCopyMenu(tab, tableTabs->widget(tab), at); });
    connect(printStatisticsBtn, &QPushButton::clicked, this, [this] {
        if (tableTabs->currentIndex() < 3)
            PrintGrid(tableTabs->currentIndex());
    });
    connect(Keep5, &QPushButton::clicked, this, [this] {
        if (tableTabs->currentIndex() < 3)
            AppendGridToReport(tableTabs->currentIndex());
    });
    connect(PrintWordBtn, &QPushButton::clicked, this, [this] { PrintGrid(3); });
    connect(Keep6, &QPushButton::clicked, this, [this] { AppendGridToReport(3); });
    connect(ChartFreqCooc, &QPushButton::clicked, this, [this] { ChartFreqCoocClick(); });
    // Guidelines: every second row in the result grids' guideline colour.
    connect(FGrid, &QPushButton::toggled, this, [this](bool on) {
        QPalette palette = WordGrid->palette();
        palette.setColor(QPalette::AlternateBase, bandedRowColor());
        WordGrid->setPalette(palette);
        WordGrid->setAlternatingRowColors(on);
    });
    // The tabs were added before currentChanged was connected, so the buttons' first state has to
    // be set by hand.
    tableTabChanged();
}

void StatisticsPage::tableTabChanged()
{
    // Appending needs the report file of an open project, as the dendrogram's own append does.
    const bool reports = ReportStoreIsOpen(window_->session().data());
    Keep5->setVisible(reports);
    Keep6->setVisible(reports);
    // Tabs 0 and 1 are the matrices. The full matrix choice and the network export have meaning
    // for them alone, so both controls disappear on the agglomeration and frequency tabs.
    const bool matrix = tableTabs->currentIndex() <= 1;
    FullMatrix->setVisible(matrix);
    SaveNetworkBtn->setVisible(matrix);
}

void StatisticsPage::MatrixTypeChange()
{
    // The co-occurrence counts exist for first-order keyword clustering with an index other than the
    // cosine of frequencies.
    const bool countsShown = window_->ClusterWord->isChecked() && window_->ClusterOrder->currentIndex() == 0
        && window_->SimilarityIndexCode != int(SimilarityIndex::CosineTheta);
    // The tab is hidden rather than removed, so the similarity grid stays at index 1 and the
    // agglomeration grid at 2. When the counts are not shown, similarity becomes the first view.
    tableTabs->setTabVisible(0, countsShown);
    tableTabs->setCurrentIndex(countsShown ? 0 : 1);
    // The page is shown: its buttons follow the report store as it is now (the page is made before a
    // project opens, and the tab may not change).
    tableTabChanged();
    // The work files are read once per clustering result: GridsFilled marks the grids as current,
    // and without valid results there is nothing to read. Tab visibility and buttons above are
    // brought up to date in either case.
    if (window_->GridsFilled || !window_->ClusterResultsValid)
        return;
    tableTabs->setTabEnabled(1, false);
    tableTabs->setTabEnabled(2, false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The new table is read completely before anything old is touched. If reading throws, the
        // models keep the previous table and GridsFilled stays false, so the next call tries
        // again.
        auto table = std::make_unique<ProximityTable>(ReadProximityTable(window_->session().program().WorkFolder));
        // The models hold plain pointers to the table that table_ owns. Both must let go before
        // the assignment below destroys the old one, or they would point to freed memory.
        counts_.setTable(nullptr);
        similarity_.setTable(nullptr);
        table_ = std::move(table);
        // When the counts do not apply, their model gets the number of items but no table, so it
        // has the right size without taking values from the file.
        if (countsShown)
            counts_.setTable(table_.get());
        else
            counts_.setSize(table_->n());
        similarity_.setTable(table_.get());
        SGrid->resizeColumnToContents(0);
        FillAgglomerationGrid(table_->n());
        // Set last, so that an exception in the steps before it leaves the grids marked as
        // unfilled. A failure inside FillAgglomerationGrid is handled there and does not prevent
        // it.
        window_->GridsFilled = true;
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
    // The catch above does not rethrow, so a failed read also comes through here. The override
    // cursor is a stack in Qt, so the one set before the read must be taken off exactly once.
    tableTabs->setTabEnabled(1, true);
    tableTabs->setTabEnabled(2, true);
    QApplication::restoreOverrideCursor();
}

void StatisticsPage::FillAgglomerationGrid(int itemCount)
{
    QStringList labels;
    try {
        // Labels and schedule are read from the work folder afresh. If either file fails, the
        // catch empties the grid without a message, and the other grids keep what they have.
        labels = ParseItemList(ReadTextLines(WorkFilePath(window_->session().program().WorkFolder, kItemListFile)));
        const QStringList schedule
            = ReadTextLines(WorkFilePath(window_->session().program().WorkFolder, kScheduleFile));
        // The labels are cut to the number of items in the proximity table: with 50 labels and a
        // table of 30, the first 30 are passed on. The max turns a negative count into 0, because
        // mid with a negative length would return the whole list.
        agglomeration_.fill(schedule, labels.mid(0, std::max(itemCount, 0)));
    } catch (const std::exception&) {
        agglomeration_.fill({}, {});
    }
}

void StatisticsPage::ShowFrequencies()
{
    if (!window_->ClusterResultsValid)
        return;
    // The counts come from the grids' table, read when the grids are filled; filling them selects a grid's
    // tab, and the table asked for stays in view.
    const int tab = tableTabs->currentIndex();
    MatrixTypeChange();
    tableTabs->setCurrentIndex(tab);
    // The table is still missing if its first reading failed. MatrixTypeChange has already shown
    // that error, so no second message is needed.
    if (!table_)
        return;
    // The pairs are kept as a member because the grid is just a display of them: output goes
    // through gridRows, which reads pairs_, and MinFreqChange narrows the same list later.
    pairs_ = PairFrequencies(*table_, MinFreq->value());
    // The old rows go before the test for an empty result, so a search that finds nothing leaves
    // an empty grid beside the empty pairs_ instead of the previous pairs.
    WordGrid->setRowCount(0);
    if (pairs_.empty()) {
        ShowProgramMessage(tr("No pair meet frequency criterion"), false);
        return;
    }
    WordGrid->setRowCount(int(pairs_.size()));
    for (int r = 0; r < int(pairs_.size()); ++r) {
        const PairFrequency& p = pairs_[size_t(r)];
        const QString cells[] = { p.first, p.second, QString::number(p.count), p.similarity };
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c >= 2)
                item->setTextAlignment(Qt::AlignCenter);
            // The table widget takes ownership of the item, and setRowCount deletes it again when
            // its row is dropped.
            WordGrid->setItem(r, c, item);
        }
    }
    WordGrid->resizeColumnsToContents();
}

void StatisticsPage::MinFreqChange()
{
    // Before the first successful search there is nothing to narrow, and a change of the minimum
    // does not start a search by itself.
    if (pairs_.empty())
        return;
    // This works on the list already found, so raising the minimum from 4 to 10 and going back to
    // 5 does not bring pairs back; that takes a new search.
    DropBelowMinimum(pairs_, MinFreq->value());
    // Shrinking the row count cuts rows from the bottom and rewrites no cell. Grid and list
    // therefore agree on condition that the dropped pairs stand at the end of pairs_, so the order
    // of the list matters here.
    WordGrid->setRowCount(int(pairs_.size()));
}

QString StatisticsPage::SaveNetworkBtnClick(const QString& fileName, int filterIndex)
{
    // A caller that passes a file name skips the dialog and chooses the format with filterIndex.
    // The result is the path written, or an empty string when the dialog is cancelled.
    QString chosen = fileName;
    int filter = filterIndex;
    if (chosen.isEmpty()) {
        QFileDialog dialog(this, tr("Save network data file"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The fourth format is written as ".ntf": the filter says so.
        dialog.setNameFilters(
            { tr("UCINET file (*.dl)"), tr("Pajek Network (*.net)"), tr("NetDraw (*.vna)"), tr("NetMiner (*.ntf)") });
        chosen = AskSaveFile(dialog, filter);
        if (chosen.isEmpty())
            return {};
    }
    // The number counts from 1 and is cast straight to the format, so the order of the name
    // filters must match the enumeration. Values outside are pulled in: 0 becomes 1 and 7 becomes
    // 4.
    const NetworkFormat format = NetworkFormat(std::clamp(filter, 1, 4));
    const QString path = NetworkFileName(chosen, format);
    // On any tab but the first the similarity matrix is written. The button is hidden on tabs 2
    // and 3, but a direct call from there still exports similarities.
    const ProximityGridModel& grid = tableTabs->currentIndex() == 0 ? counts_ : similarity_;
    // The project's file name without folder and last extension goes along, so a project file
    // "survey.2.dat" gives "survey.2".
    WriteNetworkFile(path, format, grid, QFileInfo(window_->session().project().DataFileName).completeBaseName());
    return path;
}

std::unique_ptr<StringGrid> StatisticsPage::gridSnapshot(int tab) const
{
    // Printing, reports and copying all start from this snapshot, so they share the text that
    // gridRows delivers. The grid has no parent; the returned pointer is its owner.
    const QList<QStringList> rows = gridRows(tab);
    auto grid = std::make_unique<StringGrid>();
    grid->hide();
    int columns = 0;
    for (const QStringList& row : rows)
        columns = std::max(columns, int(row.size()));
    grid->setColCount(std::max(columns, 1));
    // Row 0 is a fixed header, so at least one more row is kept below it: a pair table without
    // pairs yields 1 row of text and a grid of 2.
    grid->setRowCount(std::max(int(rows.size()), 2));
    grid->setFixedRows(1);
    // The matrices carry their item labels in column 0, which is fixed like a header. In the other
    // two tables column 0 is data.
    if (tab < 2)
        grid->setFixedCols(1);
    // setCell takes the column first and the row second, the reverse of the list's indices. Short
    // rows leave their remaining cells unset.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid->setCell(c, r, rows[r][c]);
    return grid;
}

void StatisticsPage::PrintGrid(int tab)
{
    try {
        std::unique_ptr<StringGrid> grid = gridSnapshot(tab);
        PrintTheGrid(gridTitle(tab, false), grid.get());
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

void StatisticsPage::AppendGridToReport(int tab)
{
    try {
        std::unique_ptr<StringGrid> grid = gridSnapshot(tab);
        // Nothing here checks that a report store is open. The append buttons are hidden by
        // tableTabChanged while it is not, and another caller must see to that itself.
        window_->session().data().Reports().AddGridPage(gridTitle(tab, true), QString(), false, *grid);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

void StatisticsPage::CopyGrid(int tab, int kind)
{
    std::unique_ptr<StringGrid> grid = gridSnapshot(tab);
    // The kind follows the copy menu: 0 for text, 1 for HTML, 2 for bitmap.
    CopyGridAs(grid.get(), kind);
}

void StatisticsPage::CopySelectedCells(int tab)
{
    // Tab 3 holds a plain page with the table inside it, not a table view, so the cast gives null
    // there and nothing is copied.
    const auto* view = qobject_cast<const QTableView*>(tableTabs->widget(tab));
    if (!view || !view->selectionModel())
        return;
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // The selection is not reported in any fixed order, so the first cell merely starts the bounds
    // and the loop widens them in all four directions.
    int top = selected.first().row(), bottom = top, left = selected.first().column(), right = left;
    for (const QModelIndex& i : selected) {
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
        left = std::min(left, i.column());
        right = std::max(right, i.column());
    }
    // The block that holds the selection, a line per row and a tab between cells; unselected cells
    // inside it stay empty.
    QStringList lines;
    // With the cells A at row 1, column 1 and B at row 3, column 2 selected, the bounds are rows 1
    // to 3 and columns 1 to 2. The text has three lines: A and an empty cell, two empty cells,
    // then an empty cell and B.
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (int c = left; c <= right; ++c) {
            const QModelIndex index = view->model()->index(r, c);
            cells << (view->selectionModel()->isSelected(index) ? index.data(Qt::DisplayRole).toString() : QString());
        }
        lines << cells.join(u'\t');
    }
    QApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
}

void StatisticsPage::showCopyMenu(int tab, QWidget* grid, const QPoint& at)
{
    QMenu menu;
    QMenu* copy = menu.addMenu(tr("Copy to clipboard"));
    copy->addAction(tr("Table as text"), this, [this, tab] { CopyGrid(tab, 0); });
    copy->addAction(tr("Table as HTML"), this, [this, tab] { CopyGrid(tab, 1); });
    copy->addAction(tr("Table as bitmap"), this, [this, tab] { CopyGrid(tab, 2); });
    copy->addSeparator();
    copy->addAction(tr("Selected cells"), this, [this, tab] { CopySelectedCells(tab); });
    // The decimals belong to the similarity values alone.
    if (tab == 1) {
        QMenu* places = menu.addMenu(tr("Decimal places"));
        // The limits of 1 and 6 decimals are kept by disabling the commands here; the two methods
        // behind them add or subtract one without a check of their own.
        places->addAction(tr("Increase"), this, [this] { IncreasePrecisionClick(); })
            ->setEnabled(similarity_.decimals() < 6);
        places->addAction(tr("Decrease"), this, [this] { DecreasePrecision(); })
            ->setEnabled(similarity_.decimals() > 1);
    }
    // A scroll area reports the menu position relative to its viewport, not to the whole widget.
    // Mapping from the widget itself would shift the menu by the size of the headers.
    auto* view = qobject_cast<QAbstractScrollArea*>(grid);
    menu.exec(view ? view->viewport()->mapToGlobal(at) : grid->mapToGlobal(at));
}

void StatisticsPage::ChartFreqCoocClick()
{
    QList<int> selected;
    for (const QModelIndex& i : WordGrid->selectionModel()->selectedRows())
        selected << i.row();
    // The selected rows come in the order of the selection, so they are sorted to chart the pairs
    // from top to bottom as the table shows them.
    std::sort(selected.begin(), selected.end());
    QStringList rows;
    for (int r : selected) {
        QStringList cells;
        for (int c = 0; c < 4; ++c) {
            const QTableWidgetItem* item = WordGrid->item(r, c);
            cells << (item ? item->text() : QString());
        }
        // A row without a first item is left out, so if no other row is selected the message below
        // appears as though nothing had been chosen.
        if (!cells[0].isEmpty())
            rows << cells.join(u'\t');
    }
    if (rows.isEmpty()) {
        ShowProgramMessage(tr("Please select rows to chart"));
        return;
    }
    auto* panel = programWindowAs<ChartPanel>(WindowKey::ChartPanel);
    FrequencyChartWindow* chart = panel ? panel->barChart() : nullptr;
    if (!chart)
        return;
    // The chart panel's own content comes back once the pairs' chart is closed.
    chart->SaveTemp(3);
    chart->hide();
    chart->Detach();
    // Each row is passed as four texts joined by tabs: the two items, the frequency and the
    // similarity. The 4 is that number of columns and must change with the loop above.
    chart->GetDataAndChart(ChartSource::PairGrid, rows, 4);
    // This call returns once the chart is hidden. The restore and the attaching to the panel must
    // come after it, or the shared chart would lose the pairs while the user is still looking at
    // them.
    ShowUntilHidden(*chart);
    chart->RestoreTemp(3);
    chart->Attach(panel->bottomPanel());
}

void StatisticsPage::IncreasePrecisionClick()
{
    similarity_.setDecimals(similarity_.decimals() + 1);
}
void StatisticsPage::DecreasePrecision()
{
    similarity_.setDecimals(similarity_.decimals() - 1);
}

double StatisticsPage::similarityOf(int i, int j) const
{
    // Items count from 1 to n. Before a table is read, or for a number outside that range, the
    // answer is 0, which a caller cannot tell from a true similarity of 0.
    if (!table_ || i < 1 || j < 1 || i > table_->n() || j > table_->n())
        return 0;
    // The smaller number goes first, so the order of the arguments does not matter: (5, 2) and (2,
    // 5) both read value(2, 5).
    return double(table_->value(std::min(i, j), std::max(i, j)));
}

QList<QStringList> StatisticsPage::gridRows(int tab) const
{
    QList<QStringList> rows;
    // The pairs come from pairs_, so this works without the widget and gives just the header row
    // when no search has found anything.
    if (tab == 3) {
        rows.append({ QString(), QString(), tr("FREQUENCY"), tr("JACCARD") });
        for (const PairFrequency& p : pairs_)
            rows.append({ p.first, p.second, QString::number(p.count), p.similarity });
        return rows;
    }
    const QAbstractItemModel* model = tab == 0 ? static_cast<const QAbstractItemModel*>(&counts_)
        : tab == 1                             ? static_cast<const QAbstractItemModel*>(&similarity_)
                                               : static_cast<const QAbstractItemModel*>(&agglomeration_);
    QStringList header;
    // The empty corner cell stands above the item labels added to each row below; both tests must
    // stay alike or the headers shift against the values. A matrix model of 3 by 3 gives 4 rows of
    // 4 cells, while an agglomeration model of that size gives 4 rows of 3.
    if (tab < 2)
        header << QString();
    for (int c = 0; c < model->columnCount(); ++c)
        header << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    rows.append(header);
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        if (tab < 2)
            row << model->headerData(r, Qt::Vertical, Qt::DisplayRole).toString();
        // The display text is taken, so the output shows the values as the grid does, not with the
        // precision stored in the table.
        for (int c = 0; c < model->columnCount(); ++c)
            row << model->data(model->index(r, c), Qt::DisplayRole).toString();
        rows.append(row);
    }
    return rows;
}

} // namespace vx
