// "Statistics".
#include "data/ui/transform/VariableStatisticsDialog.h"

#include "common/environment/ProjectState.h"
#include "common/environment/TraceLog.h"
#include "common/grid/StringGridModel.h"
#include "common/strings/StringUtils.h"
#include "common/ui/GridBlockCopier.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "data/periods/DatePeriods.h"
#include "data/project/DataModule.h"
#include "data/table/DbfLayout.h"
#include "data/ui/periods/DateTransformDialog.h"
#include "data/ui/reports/ReportStores.h"
#include "data/ui/transform/RecodeDialog.h"
#include "data/ui/writers/SaveTableCommand.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // What the window remembers between uses within the run.
    struct StatisticsMemory {
        // The name last given to activate() or ComputeStats(). An activate() with an empty name
        // falls back on it.
        QString frequencyVariable;
        // The column variable left by the last dialog destroyed. variableChanged() uses it once,
        // when the name is in its list, and then clears it.
        QString columnVariable;
        // The index of DisplayList left by the destructor, or -1 when there is nothing to restore.
        int display = -1;
    };
    // One state shared by all dialogs of the process, built on the first call. It has to live
    // outside the dialog because the destructor writes it for the next one.
    StatisticsMemory& memory()
    {
        static StatisticsMemory m;
        return m;
    }

    // Lists the fields in table order, keeping only the six kinds tested below, so fields of other
    // kinds can't be picked on either page.
    QStringList statisticsVariables(DataModule& dm)
    {
        QStringList names;
        for (int i = 0; i < dm.fields().DataFieldCount(); ++i) {
            const QString name = dm.fields().GetFieldName(i);
            const int t = dm.fields().GetFieldType(i);
            // This field is left out whatever the case of its name.
            if (name.compare(QLatin1String("R3C_N0"), Qt::CaseInsensitive) == 0)
                continue;
            if (t == int(FieldKind::String) || t == int(FieldKind::Integer) || t == int(FieldKind::Logical)
                || t == int(FieldKind::Float) || t == int(FieldKind::Date) || t == int(FieldKind::DateTime))
                names << name;
        }
        return names;
    }

    QPushButton* toolButton(const QString& text, const QString& tip, QWidget* parent)
    {
        auto* b = new QPushButton(text, parent);
        b->setToolTip(tip);
        // Push buttons in a QDialog are auto-default otherwise, and Enter in another control could
        // then press one of them.
        b->setAutoDefault(false);
        return b;
    }

    // `captions` needs three entries, for the table, the selection and the selection with headers,
    // in that order. `more` may be empty. Both are copied into the handler, which stays connected
    // as long as the grid and `owner` exist.
    void copyMenu(StringGrid* grid, QWidget* owner, const QStringList& captions, std::function<void(QMenu&)> more)
    {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(grid, &QWidget::customContextMenuRequested, owner, [=](const QPoint& at) {
            QMenu menu(owner);
            QMenu* copy = menu.addMenu(QCoreApplication::translate("vx::VariableStatisticsDialog", "Copy"));
            QAction* table = copy->addAction(captions[0]);
            QAction* selection = copy->addAction(captions[1]);
            QAction* withHeaders = copy->addAction(captions[2]);
            // Called anew for each opening, since the menu is a local object. The actions it adds
            // must connect their own handlers, because the chain below knows only the three copy
            // actions.
            if (more)
                more(menu);
            // The requested position is in viewport coordinates, so the viewport maps it to the
            // screen. exec() gives null when the menu is dismissed, and then no branch matches.
            QAction* chosen = menu.exec(grid->viewport()->mapToGlobal(at));
            if (chosen == table)
                QApplication::clipboard()->setText(grid->toText());
            else if (chosen == selection)
                QApplication::clipboard()->setText(grid->blockToText(grid->selectedBlock()));
            else if (chosen == withHeaders)
                QApplication::clipboard()->setText(GridBlockCopier::CopySelectionWithHeaders(grid));
        });
    }
} // namespace

// Looked up at each call and not stored, so every user of the result has to test it for null.
StatisticsCharts* VariableStatisticsDialog::chartWindows() const
{
    return charts ? charts() : nullptr;
}

// Builds both pages and their connections but leaves the variable lists empty; activate() fills
// them. `filterCases` and `charts` can only be assigned after this returns, so the buttons that
// depend on them stay off until a later RefreshButtons().
VariableStatisticsDialog::VariableStatisticsDialog(const ProjectContext& project, const UiTheme& theme, QWidget* parent)
    : QDialog(parent)
    , project_(project)
    , theme_(theme)
{
    setObjectName(QStringLiteral("VarStatisticsDlg"));
    setWindowTitle(tr("Statistics"));
    setSizeGripEnabled(true);
    resize(720, 520);
    auto* l = new QVBoxLayout(this);
    Notebook = new QTabWidget(this);
    l->addWidget(Notebook, 1);

    auto* page1 = new QWidget(Notebook);
    auto* p1 = new QVBoxLayout(page1);
    auto* bar1 = new QHBoxLayout;
    VList0 = new QComboBox(page1);
    VList0->setMaxVisibleItems(30);
    isTotal = new QCheckBox(tr("Total"), page1);
    ComputeFreqBtn = toolButton(tr("Search"), QString(), page1);
    ChartFreqBtn = toolButton(tr("Chart"), tr("Chart selected rows"), page1);
    SaveToReport = toolButton(tr("Report"), tr("Append document to report"), page1);
    PrintFreqBtn = toolButton(tr("Print"), tr("Print chart"), page1);
    SaveFreqBtn = toolButton(tr("Save"), tr("Save chart"), page1);
    bar1->addWidget(new QLabel(tr("Variable:"), page1));
    bar1->addWidget(VList0, 1);
    bar1->addWidget(isTotal);
    bar1->addWidget(ComputeFreqBtn);
    for (QPushButton* b : { ChartFreqBtn, SaveToReport, PrintFreqBtn, SaveFreqBtn })
        bar1->addWidget(b);
    p1->addLayout(bar1);
    FGrid = new StringGrid(page1);
    FGrid->setObjectName(QStringLiteral("FGrid"));
    p1->addWidget(FGrid, 1);
    Notebook->addTab(page1, tr("Frequency"));

    auto* page2 = new QWidget(Notebook);
    auto* p2 = new QVBoxLayout(page2);
    auto* bar2 = new QGridLayout;
    VList1 = new QComboBox(page2);
    VList2 = new QComboBox(page2);
    DisplayList = new QComboBox(page2);
    // The index of an item is cast straight to CrosstabDisplay in RunCrosstab() and
    // ChartBtnClick(), so the items must stay in the order of that enum.
    DisplayList->addItems({ tr("Count"), tr("Row percent"), tr("Column percent"), tr("Total percent") });
    isTotal2 = new QCheckBox(tr("Total"), page2);
    ShowMissing = new QCheckBox(tr("With missing values"), page2);
    RunBtn = toolButton(tr("Search"), QString(), page2);
    isVertical = new QCheckBox(tr("Vertical headers"), page2);
    ChartBtn = toolButton(tr("Chart"), tr("Chart selected rows"), page2);
    SaveToReport2 = toolButton(tr("Report"), tr("Append document to report"), page2);
    PrintBtn = toolButton(tr("Print"), tr("Print chart"), page2);
    SaveBtn = toolButton(tr("Save"), tr("Save chart"), page2);
    FilterBtn = toolButton(tr("Filter"), tr("Filter cases"), page2);
    bar2->addWidget(new QLabel(tr("Tabulate:"), page2), 0, 0);
    bar2->addWidget(VList1, 0, 1);
    bar2->addWidget(new QLabel(tr("With:"), page2), 0, 2);
    bar2->addWidget(VList2, 0, 3);
    bar2->addWidget(new QLabel(tr("Display:"), page2), 0, 4);
    bar2->addWidget(DisplayList, 0, 5);
    bar2->addWidget(RunBtn, 0, 6);
    auto* row2 = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*> { isTotal2, ShowMissing, isVertical })
        row2->addWidget(w);
    row2->addStretch(1);
    for (QPushButton* b : { ChartBtn, SaveToReport2, PrintBtn, SaveBtn, FilterBtn })
        row2->addWidget(b);
    p2->addLayout(bar2);
    p2->addLayout(row2);
    CGrid = new StringGrid(page2);
    CGrid->setObjectName(QStringLiteral("CGrid"));
    p2->addWidget(CGrid, 1);
    Notebook->addTab(page2, tr("Crosstab"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    l->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // ComputeStats() turns the button off once its table is shown; picking another variable makes
    // a new search worthwhile.
    connect(VList0, &QComboBox::currentIndexChanged, this, [this] { ComputeFreqBtn->setEnabled(true); });
    connect(ComputeFreqBtn, &QPushButton::clicked, this, [this] { ComputeStats(VList0->currentText()); });
    // clicked comes from the user only, not from setChecked(), so changing the box in code does
    // not touch the totals row.
    connect(isTotal, &QCheckBox::clicked, this, [this] { isTotalClick(); });
    connect(VList1, &QComboBox::currentIndexChanged, this, [this] { variableChanged(); });
    connect(VList2, &QComboBox::currentIndexChanged, this, [this] { RunBtn->setEnabled(true); });
    connect(DisplayList, &QComboBox::currentIndexChanged, this, [this] { RunBtn->setEnabled(true); });
    connect(RunBtn, &QPushButton::clicked, this, [this] { RunCrosstab(); });
    connect(isTotal2, &QCheckBox::clicked, this, [this] { isTotal2Click(); });
    connect(isVertical, &QCheckBox::clicked, this, [this] {
        CGrid->setRotatedHeadings(isVertical->isChecked());
        CGrid->fitRotatedHeadingRow(300);
    });
    connect(ChartFreqBtn, &QPushButton::clicked, this, [this] { ChartFreqBtnClick(); });
    connect(ChartBtn, &QPushButton::clicked, this, [this] { ChartBtnClick(); });
    connect(SaveToReport, &QPushButton::clicked, this, [this] { keepAsReportPage(false); });
    connect(SaveToReport2, &QPushButton::clicked, this, [this] { keepAsReportPage(true); });
    // The title takes the name from frequency_ and not from the list, so it still names the table
    // shown after another variable has been picked.
    connect(SaveFreqBtn, &QPushButton::clicked, this, [this] {
        Settings settings = project_.settings();
        SaveTableToDisk(settings, project_.project, project_.progress, true,
            tr("Frequency of %1").arg(frequency_.variable), false, *FGrid);
    });
    connect(PrintFreqBtn, &QPushButton::clicked, this,
        [this] { PrintTheGrid(tr("Frequency of %1").arg(frequency_.variable), FGrid); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] {
        Settings settings = project_.settings();
        SaveTableToDisk(settings, project_.project, project_.progress, true, crosstabTitle(), false, *CGrid);
    });
    connect(PrintBtn, &QPushButton::clicked, this, [this] { PrintTheGrid(crosstabTitle(), CGrid); });
    // The crosstab is not recomputed here. Since the set of cases may have changed, the search
    // button is turned on again, and RefreshButtons() then turns it off if a variable is lacking.
    connect(FilterBtn, &QPushButton::clicked, this, [this] {
        if (!filterCases)
            return;
        filterCases();
        RunBtn->setEnabled(true);
        RefreshButtons();
    });
    // Header clicks sort: the number columns by value ("%" ignored, a text that is not a number first),
    // a date variable's periods by their order; a totals row stays at the bottom.
    for (StringGrid* grid : { FGrid, CGrid })
        grid->setSortOnHeaderClick(true);
    // Only the frequency grid offers recoding, because its first column holds the values of a
    // single variable.
    copyMenu(FGrid, this, { tr("Table"), tr("Selection"), tr("Selection & Header") }, [this](QMenu& menu) {
        QAction* recode = menu.addAction(tr("Recode..."));
        connect(recode, &QAction::triggered, this, [this] { recodeVariable(); });
    });
    copyMenu(CGrid, this, { tr("Table"), tr("Cells"), tr("Cells & headers") }, {});
    RefreshButtons();
}

// Stores the second page's choices for the next dialog. The combo boxes can still be read here, as
// QObject deletes the children only after this body has run.
VariableStatisticsDialog::~VariableStatisticsDialog()
{
    WriteTraceLog(QStringLiteral("VS Start"));
    memory().columnVariable = VList2->currentText();
    memory().display = DisplayList->currentIndex();
}

// Has to run before each showing: it reloads the variable lists from the current table, restores
// what was remembered and clears the grids. It may also open the period dialog, through
// ComputeStats(), when the variable is a date.
void VariableStatisticsDialog::activate(const QString& variable)
{
    if (!variable.isEmpty())
        memory().frequencyVariable = variable;
    const QStringList names = statisticsVariables(project_.data);
    for (QComboBox* box : { VList0, VList1 }) {
        // With signals on, clear() and addItems() would run the change handlers on half-filled
        // lists.
        box->blockSignals(true);
        box->clear();
        box->addItems(names);
        box->blockSignals(false);
    }
    // The match is exact, including case. A name that is gone gives -1: both lists then show their
    // first variable, and no frequency table is computed at the end.
    const int at = names.indexOf(memory().frequencyVariable);
    VList0->setCurrentIndex(std::max(0, at));
    VList1->setCurrentIndex(std::max(0, at));
    // Called directly because setCurrentIndex() sends no signal when the index stays the same.
    // After addItems() the index is already 0, so choosing the first variable would otherwise
    // leave VList2 unfilled.
    variableChanged();
    if (memory().display >= 0) {
        DisplayList->setCurrentIndex(memory().display);
        // Used once: later showings of this same dialog keep the display chosen in it.
        memory().display = -1;
    }
    // Each showing starts as a new window would: the frequency page, no crosstab of an earlier use.
    Notebook->setCurrentIndex(0);
    // One row is the heading alone, which RefreshButtons() takes as no table.
    FGrid->setRowCount(1);
    // While this is empty, the totals box and the chart button of the crosstab page do nothing.
    crosstabCells_.clear();
    CGrid->setRowCount(1);
    CGrid->setColCount(1);
    CGrid->setCell(0, 0, QString());
    RunBtn->setEnabled(true);
    if (at >= 0)
        ComputeStats(memory().frequencyVariable);
    RefreshButtons();
}

// Rebuilds the column list without the row variable, so a variable can't be crossed with itself.
// The earlier column choice is kept if it is still listed. With A, B and C, row A and column B,
// changing the row to B leaves A and C; B is not found, -1 is raised to 0, and the column becomes
// A.
void VariableStatisticsDialog::variableChanged()
{
    const QString previous = VList2->currentText();
    QStringList names = statisticsVariables(project_.data);
    names.removeAll(VList1->currentText());
    VList2->blockSignals(true);
    VList2->clear();
    VList2->addItems(names);
    VList2->setCurrentIndex(std::max<int>(0, int(names.indexOf(previous))));
    // A remembered column takes precedence over the earlier choice. If it is not in the list now,
    // it stays remembered for a later call.
    if (!memory().columnVariable.isEmpty() && names.contains(memory().columnVariable)) {
        VList2->setCurrentIndex(int(names.indexOf(memory().columnVariable)));
        memory().columnVariable.clear();
    }
    VList2->blockSignals(false);
    RefreshButtons();
    RunBtn->setEnabled(true);
}

// Gives -1 for a variable that is not a date, without asking anything. For a date it also writes
// the kind to the project's DatePeriods, so the choice outlives this dialog.
int VariableStatisticsDialog::periodFor(const QString& variable)
{
    const int type = project_.data.fields().GetFieldTypeByName(variable);
    if (type != int(FieldKind::Date) && type != int(FieldKind::DateTime))
        return -1;
    DatePeriodState& periods = project_.project.DatePeriods;
    // Set ahead of the choice, because the period dialog is built from this same state.
    periods.PeriodIsDateTime = type == int(FieldKind::DateTime);
    // When set, this callback replaces the period dialog altogether.
    if (choosePeriod)
        return periods.PeriodKind = choosePeriod(variable);
    DateTransformDialog d(variable, periods, theme_, this);
    d.exec();
    return periods.PeriodKind = d.chosenKind();
}

// Writes a whole table, with rows[0] as the heading. The width is that of the longest row, and
// shorter rows are padded with empty cells. It also drops the sort keys and pinned rows of the
// previous table, so callers must set their own after this call, not before.
void VariableStatisticsDialog::fillGrid(StringGrid* grid, const QList<QStringList>& rows, int fixedCols)
{
    int columns = 0;
    for (const QStringList& r : rows)
        columns = std::max(columns, int(r.size()));
    grid->beginUpdate();
    grid->setColCount(std::max(1, columns));
    // At least two rows, so that there is one below the fixed heading even when `rows` holds no
    // data.
    grid->setRowCount(std::max(2, int(rows.size())));
    grid->setFixedRows(1);
    grid->setFixedCols(fixedCols);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns; ++c)
            grid->setCell(c, r, c < rows[r].size() ? rows[r][c] : QString());
    grid->setColAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    for (int c = 1; c < columns; ++c)
        grid->setColAlignment(c, Qt::AlignCenter);
    grid->endUpdate();
    StringGridModel* model = grid->gridModel();
    model->clearColumnSortKeys();
    model->setPinnedBottomRows(0);
    // Column 0 holds labels and gets no numeric key. For the others "12.5%" loses its sign and
    // sorts as 12.5, while a cell that can't be parsed gets a value so low that it comes before
    // ordinary numbers.
    for (int c = 1; c < columns; ++c)
        model->setColumnSortKey(c, [](const QString& cell) {
            double value = 0;
            return ParseMachineNumber(QString(cell).remove(QLatin1Char('%')).trimmed(), &value) ? value : -1.66e308;
        });
    grid->autoSizeColumns(16);
    // Keeps long string values from pushing the number columns out of view.
    if (grid->colWidth(0) > 500)
        grid->setColWidth(0, 500);
}

// Computes the frequency table and shows it, asking for the period first if the variable is a
// date. frequency_ holds the result and frequencyRows_ its data rows; the totals, the charts and
// recoding all work from these two.
void VariableStatisticsDialog::ComputeStats(const QString& variable)
{
    if (variable.isEmpty())
        return;
    setWindowTitle(tr("Statistics - %1").arg(variable));
    memory().frequencyVariable = variable;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int kind = periodFor(variable);
    frequency_ = ComputeFrequencies(project_.data, variable, kind);
    // Each override needs its own restore, and it comes before the message below so that the box
    // appears with the normal cursor.
    QApplication::restoreOverrideCursor();
    // Emptied before the early return, so that isTotalClick() adds no totals of an earlier
    // variable to an empty grid.
    frequencyRows_.clear();
    // With no valid value only the heading stays. The search button is not turned off on this
    // path.
    if (frequency_.valid == 0) {
        FGrid->setRowCount(1);
        ShowProgramMessage(tr("No data!"));
        RefreshButtons();
        return;
    }
    QList<QStringList> rows { { tr("VALUE"), tr("FREQUENCY"), tr("TOTAL PERCENT"), tr("VALID PERCENT") } };
    // Kept without heading and totals, so its size is also the grid index of the last data row.
    frequencyRows_ = FrequencyRows(frequency_);
    rows << frequencyRows_;
    fillGrid(FGrid, rows, 0);
    // Must follow fillGrid(), which clears all sort keys. The period kind and date settings are
    // captured by value, so the key keeps ranking this table's labels even after another kind is
    // chosen in the project.
    if (frequency_.isDate)
        FGrid->gridModel()->setColumnSortKey(
            0, [kind = frequency_.periodKind, dates = project_.data.dateSettings().TableDates](const QString& label) {
                return double(PeriodLabelRank(label, kind, dates));
            });
    FGrid->setSortIndicatorShown(false);
    // fillGrid() has just removed the totals row and its pin, so a checked box needs them put
    // back.
    if (isTotal->isChecked())
        isTotalClick();
    ComputeFreqBtn->setEnabled(false);
    RefreshButtons();
}

// Changes only the bottom of the grid, so the data rows stay in the order in which a header click
// left them.
void VariableStatisticsDialog::isTotalClick()
{
    const int data = int(frequencyRows_.size());
    if (data == 0)
        return;
    // Cuts the grid to heading and data first, which removes an earlier totals row. With 5 data
    // rows that is 6 rows; with the box checked it grows to 7, and the totals go to row 6.
    FGrid->setRowCount(data + 1);
    if (isTotal->isChecked()) {
        const QStringList total = FrequencyTotalRow(frequencyRows_);
        FGrid->setRowCount(data + 2);
        for (int c = 0; c < total.size(); ++c)
            FGrid->setCell(c, data + 1, total[c]);
    }
    // Pinning keeps the totals out of header sorts. Without it they could move up among the data,
    // and the cut above would then drop a data row.
    FGrid->gridModel()->setPinnedBottomRows(isTotal->isChecked() ? 1 : 0);
}

// Computes the crosstab from the two lists and keeps its cells in crosstabCells_, without totals,
// as the source for later changes of the totals box.
void VariableStatisticsDialog::RunCrosstab()
{
    const QString rows = VList1->currentText(), columns = VList2->currentText();
    if (rows.isEmpty() || columns.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int rowKind = -1, columnKind = -1;
    const bool rowDate = project_.data.fields().GetFieldTypeByName(rows) == int(FieldKind::Date)
        || project_.data.fields().GetFieldTypeByName(rows) == int(FieldKind::DateTime);
    const bool columnDate = project_.data.fields().GetFieldTypeByName(columns) == int(FieldKind::Date)
        || project_.data.fields().GetFieldTypeByName(columns) == int(FieldKind::DateTime);
    if (rowDate || columnDate) {
        // One choice of period for both.
        const int kind = periodFor(rowDate ? rows : columns);
        rowKind = rowDate ? kind : -1;
        columnKind = columnDate ? kind : -1;
    }
    const Crosstab table = ComputeCrosstab(project_.data, rows, columns, ShowMissing->isChecked(), rowKind, columnKind);
    QApplication::restoreOverrideCursor();
    // With nothing selected the index is -1, which is raised to the first display.
    crosstabCells_ = CrosstabCells(table, CrosstabDisplay(std::max(0, DisplayList->currentIndex())));
    fillGrid(CGrid, crosstabCells_, 1);
    CGrid->setRotatedHeadings(isVertical->isChecked());
    CGrid->fitRotatedHeadingRow(300);
    // fillGrid() showed the plain cells, so a checked totals box has to be applied again.
    if (isTotal2->isChecked())
        isTotal2Click();
    RunBtn->setEnabled(false);
    RefreshButtons();
}

// Refills the grid from the stored cells in both directions, so the totals are computed from plain
// cells and never from cells that already include totals.
void VariableStatisticsDialog::isTotal2Click()
{
    if (crosstabCells_.isEmpty())
        return;
    fillGrid(CGrid, isTotal2->isChecked() ? WithCrosstabTotals(crosstabCells_) : crosstabCells_, 1);
    // Set after fillGrid(), which resets the pinned rows to 0.
    CGrid->gridModel()->setPinnedBottomRows(isTotal2->isChecked() ? 1 : 0);
}

QString VariableStatisticsDialog::crosstabTitle() const
{
    return tr("Crosstab of %1 and %2").arg(VList1->currentText(), VList2->currentText());
}

// Derives the button states from what the grids hold, so it must be called after each change to
// them.
void VariableStatisticsDialog::RefreshButtons()
{
    // This can only turn the button off. Code that wants it on has to call setEnabled(true)
    // itself.
    RunBtn->setEnabled(RunBtn->isEnabled() && !VList1->currentText().isEmpty() && !VList2->currentText().isEmpty());
    // Cells are addressed by column, then row: (1, 0) is the heading of the first data column, and
    // (0, 1) on the next line is the first value of the frequency table.
    const bool crosstab = CGrid->rowCount() > 1 && CGrid->colCount() > 1 && !CGrid->cell(1, 0).isEmpty();
    const bool frequency = FGrid->rowCount() > 1 && !FGrid->cell(0, 1).isEmpty();
    SaveToReport2->setEnabled(crosstab);
    isVertical->setEnabled(crosstab);
    SaveBtn->setEnabled(crosstab);
    PrintBtn->setEnabled(crosstab);
    FilterBtn->setEnabled(bool(filterCases));
    StatisticsCharts* const chartWindows = this->chartWindows();
    ChartBtn->setEnabled(crosstab && chartWindows);
    SaveToReport->setEnabled(frequency);
    SaveFreqBtn->setEnabled(frequency);
    PrintFreqBtn->setEnabled(frequency);
    // Needs at least one kind of chart that suits the current frequency table, besides the table
    // and the chart windows.
    ChartFreqBtn->setEnabled(frequency && chartWindows && FrequencyChartKinds(frequency_).any());
}

void VariableStatisticsDialog::ChartFreqBtnClick()
{
    // Tested again here because the method is public and can be called without the button.
    const FrequencyChartChoices kinds = FrequencyChartKinds(frequency_);
    StatisticsCharts* const chartWindows = this->chartWindows();
    if (!kinds.any() || !chartWindows)
        return;
    // The grid's data rows as shown (a header sort is kept; the totals row is left out).
    QList<QStringList> rows;
    // The upper limit leaves out the totals: with 5 data rows it reads rows 1 to 5, and the totals
    // are in row 6. Only the value and its frequency are passed, not the percentages.
    for (int r = 1; r <= frequencyRows_.size() && r < FGrid->rowCount(); ++r)
        rows << QStringList { FGrid->cell(0, r), FGrid->cell(1, r) };
    chartWindows->frequencyChart(FrequencyChartInput(frequency_, rows), kinds, this);
}

void VariableStatisticsDialog::ChartBtnClick()
{
    StatisticsCharts* const chartWindows = this->chartWindows();
    if (!chartWindows || crosstabCells_.isEmpty())
        return;
    // The grid as shown: a header sort is kept; the totals row is left out.
    QList<QStringList> grid;
    // Heading, labels and any totals row are all copied. CrosstabChart() learns from the isTotal2
    // flag whether totals are among them.
    for (int r = 0; r < CGrid->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < CGrid->colCount(); ++c)
            row << CGrid->cell(c, r);
        grid << row;
    }
    const CrosstabDisplay display = CrosstabDisplay(std::max(0, DisplayList->currentIndex()));
    // The last argument is true for the three percent displays and false for counts.
    chartWindows->crosstabChart(CrosstabChart(grid, isTotal2->isChecked(), DisplayList->currentText(),
                                    VList2->currentText(), display != CrosstabDisplay::Count),
        this);
}

void VariableStatisticsDialog::recodeVariable()
{
    QStringList values;
    // The range check drops the heading and the totals row from the selection. With nothing
    // selected, the recode dialog gets an empty list.
    for (int row : FGrid->selectedRows())
        if (row >= 1 && row <= frequencyRows_.size())
            values << FGrid->cell(0, row);
    const QString variable = VList0->currentText();
    RecodeDialog recode(project_, this);
    recode.prepare(variable, values);
    // Moves this window out of the way while the recode dialog runs; showNormal() brings it back
    // however that dialog ends.
    showMinimized();
    recode.exec();
    showNormal();
    // Recoding may have changed the values, so the table is computed again. For a date variable
    // this asks for the period once more.
    ComputeStats(variable);
}

void VariableStatisticsDialog::keepAsReportPage(bool crosstab)
{
    // Called from a button's slot, and Qt does not support exceptions that pass through its signal
    // handling, so a failure is reported here.
    try {
        if (crosstab)
            project_.data.Reports().AddGridPage(crosstabTitle(), QString(), false, *CGrid);
        else
            project_.data.Reports().AddGridPage(
                tr("Frequency of %1").arg(frequency_.variable), QString(), false, *FGrid);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

// Blocks until the dialog is closed. The tag and the caption are not used.
void VariableStatisticsDialog::execute(const QString& variable, int, const QString&)
{
    activate(variable);
    exec();
}

} // namespace vx
