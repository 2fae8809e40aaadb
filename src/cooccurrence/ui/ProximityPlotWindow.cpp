// The proximity plot window over the table of ProximityPlotTable: lists, chart, grid and bar clicks.
#include "cooccurrence/ui/ProximityPlotWindow.h"

#include "common/environment/TraceLog.h"
#include "common/ui/Chart.h"
#include "common/ui/CheckListEdit.h"
#include "common/ui/ControlRoutines.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "cooccurrence/ui/DiagramTools.h"
#include "cooccurrence/ui/TableSnapshot.h"
#include "crosstab/ui/ChartDialogs.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/ReportStores.h"
#include "data/ui/writers/SaveTableCommand.h"
#include "engine/run/Session.h"
#include "mainwindow/ui/OutputCommands.h"
#include "mainwindow/ui/ProgramSettings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace vx
{

namespace
{
    // Put in front of a chart label to show the clicked keyword. It belongs to display text only;
    // lookups in the table and the lists use the bare label.
    const QString kMarker = QStringLiteral(">>> ");

    // A name in a menu caption: upper case, every "&" doubled.
    QString menuName(const QString& name)
    {
        // The caption is for display. The menu's actions work from the stored clicked names, so
        // upper case and doubled "&" never reach a lookup.
        QString s = name.toUpper();
        s.replace(QLatin1Char('&'), QStringLiteral("&&"));
        return s;
    }
} // namespace

// Strips the marker as often as it stands at the front, so ">>> >>> tax" gives "tax". A marker
// further inside the label stays.
QString UnmarkedLabel(const QString& label)
{
    QString s = label;
    while (s.startsWith(kMarker))
        s.remove(0, kMarker.size());
    return s;
}

// Unmarks first, so marking twice gives the same text as marking once: "tax" and ">>> tax" both
// become ">>> tax".
QString MarkedLabel(const QString& label)
{
    return kMarker + UnmarkedLabel(label);
}

// Undoes the wrapping one layer at a time: ";[A;B];" loses its outer semicolons, then its
// brackets, and "A;B" splits into A and B. The order matters, because the brackets are at the ends
// only once the semicolons are gone. Empty text gives an empty list.
QStringList RememberedTargetItems(const QString& remembered)
{
    QString text = remembered;
    if (text.startsWith(QLatin1Char(';')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')))
        text = text.mid(1, text.size() - 2);
    return text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// ---- Item selection

SelectCloseDialog::SelectCloseDialog(OptionStore& options, QWidget* parent)
    : QDialog(parent)
{
    // The dialog holds choices and does no selecting itself. The window keeps one instance and
    // reads NbItems and isAcrossAll from it in SelectBest, even if the dialog was never opened.
    setObjectName(QStringLiteral("SelectCloseDlg"));
    setWindowTitle(tr("Item Selection"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    Automatic = new QRadioButton(tr("Automatically select the"), this);
    Automatic->setObjectName(QStringLiteral("Automatic"));
    Automatic->setChecked(true);
    NbItems = new QSpinBox(this);
    NbItems->setObjectName(QStringLiteral("NbItems"));
    NbItems->setRange(1, 999);
    NbItems->setValue(30);
    row->addWidget(Automatic);
    row->addWidget(NbItems);
    row->addWidget(new QLabel(tr("highest items"), this));
    row->addStretch(1);
    layout->addLayout(row);
    auto* how = new QVBoxLayout;
    how->setContentsMargins(24, 0, 0, 0);
    isForEach = new QRadioButton(tr("for each target"), this);
    isForEach->setObjectName(QStringLiteral("isForEach"));
    isAcrossAll = new QRadioButton(tr("across all targets"), this);
    isAcrossAll->setObjectName(QStringLiteral("isAcrossAll"));
    isAcrossAll->setChecked(true);
    // Radio buttons with the same parent exclude each other. This group keeps the two scope
    // buttons apart from Automatic and Manual, otherwise choosing a scope would uncheck the
    // selection mode.
    auto* group = new QButtonGroup(this);
    group->addButton(isForEach);
    group->addButton(isAcrossAll);
    how->addWidget(isForEach);
    how->addWidget(isAcrossAll);
    layout->addLayout(how);
    Manual = new QRadioButton(tr("Manually select items"), this);
    Manual->setObjectName(QStringLiteral("Manual"));
    layout->addWidget(Manual);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // "Nb Prox" and "Prox Type" of the program settings.
    bindOptionControl(options, NbItems, QStringLiteral("SelectCloseDlg.NbItems"));
    // Automatic and Manual are not bound to the options here, so a new window starts with
    // Automatic. Later choices last as long as the window, since the dialog is reused.
    bindOptionControl(options, isAcrossAll, QStringLiteral("SelectCloseDlg.isAcrossAll"));
    bindOptionControl(options, isForEach, QStringLiteral("SelectCloseDlg.isForEach"));
}

// ---- The window

ProximityPlotWindow::ProximityPlotWindow(Session& session, QWidget* parent)
    : QWidget(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("HDProximityDlg"));
    setWindowTitle(tr("Proximity plot"));
    // Created before any plot can be built, because SelectBest takes its count and scope from
    // these controls.
    selectClose = new SelectCloseDialog(session_.optionStore(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(tr("Target:"), this));
    TargetList = new CheckListEdit(this);
    TargetList->setObjectName(QStringLiteral("TargetList"));
    TargetList->setMinimumWidth(220);
    bar->addWidget(TargetList);
    VerticalBtn = DiagramToolButton(this, "VerticalBtn", tr("Vertical barchart"), true);
    HorizontalBtn = DiagramToolButton(this, "HorizontalBtn", tr("Horizontal barchart"), true);
    StackedBtn = DiagramToolButton(this, "StackedBtn", tr("100% Stacked bar"), true);
    DualBtn = DiagramToolButton(this, "DualBtn", tr("Dual bar chart"), true);
    // The group is exclusive, so checking one kind from code also unchecks the previous one.
    auto* kinds = new QButtonGroup(this);
    for (QToolButton* b : { VerticalBtn, HorizontalBtn, StackedBtn, DualBtn }) {
        kinds->addButton(b);
        bar->addWidget(b);
    }
    VerticalBtn->setChecked(true);
    IsAlpha = DiagramToolButton(this, "IsAlpha", QStringLiteral("A-Z"), true);
    IsAlpha->setToolTip(tr("Sort alphabetically"));
    SelectionBtn = DiagramToolButton(this, "SelectionBtn", tr("Items..."));
    SelectionBtn->setToolTip(tr("Item Selection"));
    RetrieveBtn = DiagramToolButton(this, "RetrieveBtn", tr("Retrieve"));
    RetrieveBtn->setEnabled(false);
    for (QToolButton* b : { IsAlpha, SelectionBtn, RetrieveBtn })
        bar->addWidget(b);
    bar->addStretch(1);
    Keep2Btn = DiagramToolButton(this, "Keep2Btn", tr("Report"));
    Keep2Btn->setToolTip(tr("Append table to report"));
    SaveBtn = DiagramToolButton(this, "SaveBtn", tr("Save"));
    SaveBtn->setToolTip(tr("Save proximity plot to disk"));
    PrintBtn = DiagramToolButton(this, "PrintBtn", tr("Print"));
    PrintBtn->setToolTip(tr("Print proximity plot"));
    CopyBtn = DiagramToolButton(this, "CopyBtn", tr("Copy"));
    CopyBtn->setToolTip(tr("Copy to clipboard"));
    EditChartBtn = DiagramToolButton(this, "EditChartBtn", tr("Edit"));
    EditChartBtn->setToolTip(tr("Edit 3D Map"));
    PaletteBtn = DiagramToolButton(this, "PaletteBtn", tr("Palette"));
    PaletteBtn->setToolTip(tr("Choose color palette"));
    for (QToolButton* b : { Keep2Btn, SaveBtn, PrintBtn, CopyBtn, EditChartBtn, PaletteBtn })
        bar->addWidget(b);
    layout->addLayout(bar);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    keywordPanel = new QWidget(splitter);
    keywordPanel->setObjectName(QStringLiteral("Panel2"));
    auto* side = new QVBoxLayout(keywordPanel);
    side->setContentsMargins(0, 0, 0, 0);
    KeywordList = new QListWidget(keywordPanel);
    KeywordList->setObjectName(QStringLiteral("KeywordList"));
    side->addWidget(KeywordList);
    // Shown only after manual selection is accepted. While hidden, the list still decides what is
    // plotted: SelectBest sets its checks and buildChart reads them.
    keywordPanel->hide();
    Pages = new QTabWidget(splitter);
    Pages->setTabPosition(QTabWidget::South);
    // Chart and grid are created without a parent; addTab makes the tab widget their owner.
    plotChart = new Chart;
    plotChart->setObjectName(QStringLiteral("Chart1"));
    plotChart->setLegendVisible(true);
    Pages->addTab(plotChart, tr("Plot"));
    CoocGrid = new QTableWidget;
    CoocGrid->setObjectName(QStringLiteral("CoocGrid"));
    CoocGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    CoocGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CoocGrid->verticalHeader()->hide();
    Pages->addTab(CoocGrid, tr("Table"));
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    StatusText = new QLabel(this);
    StatusText->setObjectName(QStringLiteral("StatusText"));
    layout->addWidget(StatusText);

    BarMenu = new QMenu(this);

    connect(TargetList, &CheckListEdit::checksChanged, this, &ProximityPlotWindow::targetsChanged);
    // itemChanged also fires when code sets a check state. The filling_ test keeps a bulk change
    // from re-reading the table and redrawing once per item.
    connect(KeywordList, &QListWidget::itemChanged, this, [this] {
        if (!filling_)
            CreatePlotClick();
    });
    connect(IsAlpha, &QToolButton::toggled, this, [this] { CreatePlotClick(); });
    // The kinds listen to clicked, not toggled: setChecked does not emit clicked, so
    // CreatePlotClick and setChartKind can move the check mark without starting another redraw.
    connect(VerticalBtn, &QToolButton::clicked, this, [this] { setChartKind(1); });
    connect(HorizontalBtn, &QToolButton::clicked, this, [this] { setChartKind(2); });
    connect(StackedBtn, &QToolButton::clicked, this, [this] { setChartKind(3); });
    connect(DualBtn, &QToolButton::clicked, this, [this] { setChartKind(4); });
    connect(RetrieveBtn, &QToolButton::clicked, this, &ProximityPlotWindow::RetrieveClick);
    connect(Keep2Btn, &QToolButton::clicked, this, &ProximityPlotWindow::addToReport);
    connect(SaveBtn, &QToolButton::clicked, this, &ProximityPlotWindow::SaveClick);
    connect(PrintBtn, &QToolButton::clicked, this, &ProximityPlotWindow::PrintClick);
    connect(EditChartBtn, &QToolButton::clicked, this, &ProximityPlotWindow::EditChartClick);
    connect(PaletteBtn, &QToolButton::clicked, this, &ProximityPlotWindow::PaletteClick);
    auto* chartCopies = new QMenu(this);
    chartCopies->addAction(tr("Copy as bitmap"), this, [this] { copyChart(false); });
    chartCopies->addAction(tr("Copy as Metafile"), this, [this] { copyChart(true); });
    auto* tableCopies = new QMenu(this);
    tableCopies->setObjectName(QStringLiteral("TableCopy"));
    tableCopies->addAction(tr("Table as text"), this, [this] { copyTable(0); });
    tableCopies->addAction(tr("Table as HTML"), this, [this] { copyTable(1); });
    tableCopies->addAction(tr("Table as bitmap"), this, [this] { copyTable(2); });
    // The menu is chosen at the moment of the click, so one button serves both pages.
    connect(CopyBtn, &QToolButton::clicked, this, [this, chartCopies, tableCopies] {
        QMenu* menu = Pages->currentWidget() == CoocGrid ? tableCopies : chartCopies;
        menu->popup(CopyBtn->mapToGlobal(QPoint(0, CopyBtn->height())));
    });
    CoocGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(CoocGrid, &QWidget::customContextMenuRequested, this,
        [this, tableCopies](const QPoint& at) { tableCopies->popup(CoocGrid->viewport()->mapToGlobal(at)); });
    // Accepting Manual only shows the keyword list, with its present checks as the starting point,
    // and leaves the plot alone. Accepting Automatic hides the list and picks the keywords again.
    // Cancel changes neither.
    connect(SelectionBtn, &QToolButton::clicked, this, [this] {
        if (selectClose->exec() != QDialog::Accepted)
            return;
        keywordPanel->setVisible(selectClose->Manual->isChecked());
        if (selectClose->Automatic->isChecked())
            SelectBest();
    });
    connect(
        plotChart, &Chart::pointClicked, this, [this](int series, int point, Qt::MouseButton button, const QPoint& at) {
            plotChartClicked(series, point, button, at);
        });
    // The row is -1 when the grid loses its current cell; showRowStatus ignores that.
    connect(CoocGrid, &QTableWidget::currentCellChanged, this, [this](int row) { showRowStatus(row); });
    connect(Pages, &QTabWidget::currentChanged, this, [this](int page) {
        // The chart's buttons belong to the plot page.
        for (QToolButton* b : { VerticalBtn, HorizontalBtn, StackedBtn, DualBtn, IsAlpha, EditChartBtn, PaletteBtn })
            b->setVisible(page == 0);
        // The status line is shared by both pages, so the old text goes first. The table page then
        // gets back the status of the row still current in the grid.
        StatusText->clear();
        if (page == 1)
            showRowStatus(CoocGrid->currentRow());
    });
}

// Puts the same items, sorted without regard to case, in both lists and leaves everything
// unchecked. It draws nothing; the caller checks targets and starts the selection afterwards.
void ProximityPlotWindow::ResetVarList(const QStringList& items)
{
    // A plain flag, not a counter: setTargetChecked and setKeywordChecked set it back to false
    // when they finish, so calling them inside such a block would end the protection early.
    filling_ = true;
    QStringList sorted = items;
    sorted.sort(Qt::CaseInsensitive);
    TargetList->setItems(sorted);
    TargetList->uncheckAll();
    KeywordList->clear();
    for (const QString& item : sorted) {
        auto* it = new QListWidgetItem(item, KeywordList);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    filling_ = false;
}

// Carries the target choice over to a new item list. Remembered names that the new list lacks are
// dropped; if none is left, the first item in sorted order is checked, so a non-empty list ends
// with a target. The plot is not redrawn here.
void ProximityPlotWindow::RestoreTargets(const QStringList& items)
{
    // Taken before the reset, because targetsChanged rewrites remembered_ even while filling_ is
    // set, and setTargetChecked rewrites it with each restored item.
    const QStringList remembered = RememberedTargetItems(remembered_);
    ResetVarList(items);
    for (const QString& item : remembered)
        if (items.contains(item))
            setTargetChecked(item, true);
    if (targets().isEmpty() && !items.isEmpty())
        setTargetChecked(TargetList->items().first(), true);
}

QStringList ProximityPlotWindow::targets() const
{
    return TargetList->checkedItems();
}

// Changes one target without a redraw, so several changes can be followed by a single SelectBest.
// An unknown label changes nothing, not even the remembered text.
void ProximityPlotWindow::setTargetChecked(const QString& label, bool checked)
{
    const int i = int(TargetList->items().indexOf(label));
    if (i >= 0) {
        filling_ = true;
        TargetList->setItemChecked(i, checked);
        filling_ = false;
        // Stored here directly as well as in targetsChanged, wrapped in the semicolons that
        // RememberedTargetItems takes off again.
        remembered_ = QLatin1Char(';') + TargetList->checkListText() + QLatin1Char(';');
    }
}

// Matches the whole label, so "tax" does not touch "tax rate". Like setTargetChecked it stays
// silent, and the caller redraws.
void ProximityPlotWindow::setKeywordChecked(const QString& label, bool checked)
{
    const QList<QListWidgetItem*> found = KeywordList->findItems(label, Qt::MatchExactly);
    filling_ = true;
    for (QListWidgetItem* it : found)
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    filling_ = false;
}

QStringList ProximityPlotWindow::checkedKeywords() const
{
    QStringList out;
    for (int i = 0; i < KeywordList->count(); ++i)
        if (KeywordList->item(i)->checkState() == Qt::Checked)
            out << KeywordList->item(i)->text();
    return out;
}

// The choice is remembered even during a silent change; only the new keyword selection is held
// back. Outside such a change, a new set of targets replaces the checked keywords, including those
// picked by hand.
void ProximityPlotWindow::targetsChanged()
{
    remembered_ = QLatin1Char(';') + TargetList->checkListText() + QLatin1Char(';');
    if (!filling_)
        SelectBest();
}

// Reads the rows for the checked targets into table_ and shows them in the grid. The plot, the
// keyword selection and the status line work from table_ too, so it must be refreshed after a
// change of targets and before they use it.
void ProximityPlotWindow::FillCoocGrid()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    table_ = ReadProximityPlotTable(workFolder, targets());
    const QStringList headers { tr("TARGET"), tr("KEYWORD"), tr("CO-OCCURS"), tr("DO NOT"), tr("IS ABSENT"),
        coefficientName, tr("STRENGTH") };
    CoocGrid->clear();
    CoocGrid->setColumnCount(7);
    CoocGrid->setHorizontalHeaderLabels(headers);
    CoocGrid->setRowCount(int(table_.rows.size()));
    const QLocale locale;
    // Grid row r shows table_.rows[r]. showRowStatus relies on this, so sorting the grid by itself
    // would show the wrong status.
    for (int r = 0; r < int(table_.rows.size()); ++r) {
        const ProximityRow& row = table_.rows[size_t(r)];
        const QString cells[] = { row.target, row.keyword, locale.toString(row.cooccurs), locale.toString(row.doNot),
            locale.toString(row.isAbsent), locale.toString(row.similarity, 'f', 3), StrengthBullets(row.similarity) };
        // The 7 here, the column count, the headers and the cells array must change together, as
        // must the column numbers used for bold text and hidden counts.
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(c < 6 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            if (c == 6) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            CoocGrid->setItem(r, c, item);
        }
    }
    CoocGrid->resizeColumnsToContents();
    // Columns 2 to 4 are the three raw counts. They are filled even when hidden, so hideCounts
    // affects only what is shown.
    for (int c = 2; c <= 4; ++c)
        CoocGrid->setColumnHidden(c, hideCounts);
    QApplication::restoreOverrideCursor();
    if (!table_.error.isEmpty())
        StatusText->setText(table_.error);
}

void ProximityPlotWindow::showRowStatus(int row)
{
    // The row comes from grid signals and may be -1 or, before a table is read, have no matching
    // entry.
    if (row < 0 || row >= int(table_.rows.size()))
        return;
    StatusText->setText(ProximityStatus(table_.rows[size_t(row)]));
}

// Full refresh: reads the table again, fits the chart kind to the number of targets, forgets the
// clicked bar and draws. Use buildChart alone when targets and keywords are unchanged and the
// clicked bar should stay marked.
void ProximityPlotWindow::CreatePlotClick()
{
    QApplication::processEvents();
    FillCoocGrid();
    const QStringList t = targets();
    // Stacked and percent bars need at least two targets, and the dual chart exactly two, one for
    // each side of zero.
    HorizontalBtn->setEnabled(t.size() > 1);
    StackedBtn->setEnabled(t.size() > 1);
    DualBtn->setEnabled(t.size() == 2);
    // With one target or none only the side-by-side kind is left, so another kind falls back to
    // it. The button is checked to match, since kind_ and the buttons are separate state.
    if (t.size() <= 1 && kind_ != 1) {
        kind_ = 1;
        VerticalBtn->setChecked(true);
    }
    // Going from two to three targets while the dual chart is shown turns kind 4 into kind 2, the
    // stacked bars.
    if (kind_ == 4 && t.size() != 2) {
        kind_ = t.size() > 1 ? 2 : 1;
        (kind_ == 2 ? HorizontalBtn : VerticalBtn)->setChecked(true);
    }
    // highlight_ and clickedSeries_ are positions in the old plot. After a new selection they
    // could point at another bar, so the names go with them and Retrieve is disabled until the
    // next click.
    highlight_ = -1;
    clickedSeries_ = -1;
    clickedKeyword_.clear();
    clickedTarget_.clear();
    RetrieveBtn->setEnabled(false);
    buildChart();
}

// Draws from table_ and the checked keywords without reading the table again. It keeps the clicked
// bar, which lets a click or a change of kind redraw the chart with the mark in place.
void ProximityPlotWindow::buildChart()
{
    double m = 0;
    const QStringList t = targets();
    // The order of plotted_ is the order of the bars; plotChartClicked turns a point index back
    // into a keyword through it. m comes back for the axis step of kind 1.
    plotted_ = PlotKeywords(table_.rows, checkedKeywords(), t, IsAlpha->isChecked(), &m);
    plotChart->clearSeries();
    QStringList categories;
    // Only the category text gets the marker. The label in plotted_ stays bare, so the similarity
    // lookup below still finds its row.
    for (const PlotKeyword& k : plotted_)
        categories << (k.label == clickedKeyword_ && highlight_ >= 0 ? MarkedLabel(k.label) : k.label);
    // Kinds 2 and 4 both use the stacked layout. In the dual chart the first target's values are
    // negative, so the two bars of a keyword share a line and grow away from zero in opposite
    // directions.
    plotChart->setBarLayout(kind_ == 1 ? Chart::BarLayout::SideBySide
            : kind_ == 3               ? Chart::BarLayout::Percent
                                       : Chart::BarLayout::Stacked);
    double largest = 0;
    for (int s = 0; s < int(t.size()); ++s) {
        QList<double> values;
        for (const PlotKeyword& k : plotted_) {
            double v = RowSimilarity(table_.rows, t[s], k.label);
            // With similarities 0.4 and 0.3 the dual chart draws -0.4 for the first target and 0.3
            // for the second. largest takes the absolute value, here 0.4.
            if (s == 0 && kind_ == 4)
                v = -v;
            largest = std::max(largest, std::fabs(v));
            values << v;
        }
        plotChart->addBarSeries(t[s], categories, values, true);
    }
    plotChart->axes().setCategoryReversed(Chart::Axis::Left, true);
    if (kind_ == 4) {
        // Equal limits on both sides keep zero in the middle and make the two sides comparable. A
        // largest value of 0.5 gives -0.55 to 0.55, and the step is worked out from the full width
        // of 1.1.
        plotChart->axes().setRange(Chart::Axis::Bottom, -1.1 * largest, 1.1 * largest);
        plotChart->axes().setIncrement(Chart::Axis::Bottom, RangeIncrement(2.2 * largest));
    } else if (kind_ == 3) {
        plotChart->axes().setIncrement(Chart::Axis::Bottom, 10);
    } else if (kind_ == 1) {
        plotChart->axes().setIncrement(Chart::Axis::Bottom, RangeIncrement(m));
    }
    // Colours the one clicked bar after the series exist. The series index is checked against the
    // new chart.
    if (highlight_ >= 0 && clickedSeries_ >= 0 && clickedSeries_ < plotChart->seriesCount())
        plotChart->setPointColor(clickedSeries_, highlight_, Qt::black);
}

// execDialog, when set, answers in place of the modal loop, so the dialogs can be driven without a
// user.
int ProximityPlotWindow::runDialog(QDialog& dialog)
{
    return execDialog ? execDialog(dialog) : dialog.exec();
}

void ProximityPlotWindow::EditChartClick()
{
    ChartOptionsDialog dialog(*plotChart, int(FrequencyChartKind::HorizontalBars), chartSettings_, this, true);
    dialog.setWindowTitle(tr("Proximity plot"));
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    // Reached only on OK. The settings are taken from the dialog before the bar look is read from
    // them, so the chart gets the new look and a later dialog opens with it.
    dialog.ApplyChartConfig();
    dialog.takeSettings(chartSettings_);
    plotChart->layers().setBarLook(chartSettings_.look());
}

void ProximityPlotWindow::PaletteClick()
{
    // The chart's own palette is offered first; the stored setting is used while the chart reports
    // none above 0.
    PaletteDialog dialog(plotChart->palette() > 0 ? plotChart->palette() : chartSettings_.palette, false, false, this);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    chartSettings_.palette = dialog.palette();
    plotChart->setPalette(dialog.palette());
    // A series chart opened next starts with the palette chosen last in any chart.
    RememberChosenPalette(session_.settings(), dialog.palette());
}

// Calls buildChart, not CreatePlotClick, so the clicked bar stays marked and no table is read. It
// does not test the number of targets: callers must pass a kind that fits, as the disabled buttons
// and MoveToTarget see to.
void ProximityPlotWindow::setChartKind(int kind)
{
    kind_ = kind;
    (kind == 1 ? VerticalBtn : kind == 2 ? HorizontalBtn : kind == 3 ? StackedBtn : DualBtn)->setChecked(true);
    buildChart();
}

// Chooses the keywords for the current targets and redraws. It replaces the whole set of checks,
// so a keyword removed by hand may return after the next change of targets.
void ProximityPlotWindow::SelectBest()
{
    const QStringList t = targets();
    // Without targets there is nothing to rank. The chart is emptied, while the grid and the
    // keyword checks stay as they were.
    if (t.isEmpty()) {
        plotChart->clearSeries();
        return;
    }
    // The ranking needs the rows of the present targets, so the table is read before the choice.
    FillCoocGrid();
    const QStringList chosen
        = SelectBestKeywords(table_.rows, t, selectClose->NbItems->value(), selectClose->isAcrossAll->isChecked());
    filling_ = true;
    for (int i = 0; i < KeywordList->count(); ++i) {
        QListWidgetItem* it = KeywordList->item(i);
        it->setCheckState(chosen.contains(it->text()) ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
    CreatePlotClick();
}

// Series is a position among the targets and point one in plotted_. A first click marks the bar; a
// second left click on it within 300 ms makes its keyword the only target, or adds it when Ctrl is
// held.
void ProximityPlotWindow::plotChartClicked(int series, int point, Qt::MouseButton button, const QPoint& globalPos)
{
    const QStringList t = targets();
    if (series < 0 || series >= int(t.size()) || point < 0 || point >= int(plotted_.size()))
        return;
    const QString keyword = plotted_[size_t(point)].label;
    const QDateTime now = QDateTime::currentDateTime();
    const bool sameBar = point == highlight_ && series == clickedSeries_;
    // Two clicks on one bar 250 ms apart count as a double click; at 400 ms the second is a new
    // single click. The first click already stored the keyword MoveToTarget uses. The selection
    // that follows resets highlight_, so a quick third click starts afresh.
    if (button == Qt::LeftButton && sameBar && lastClick_.isValid() && lastClick_.msecsTo(now) <= 300) {
        if (QApplication::keyboardModifiers() & Qt::ControlModifier) {
            MoveToTarget();
        } else {
            // Unchecking is done silently, otherwise the moment without any target could empty the
            // chart before the new one is checked.
            filling_ = true;
            TargetList->uncheckAll();
            filling_ = false;
            setTargetChecked(keyword, true);
            SelectBest();
        }
        return;
    }
    // These fields must be set before buildChart, which takes the marked label and the black bar
    // from them. The series colour is likewise read before the chart is rebuilt.
    highlight_ = point;
    clickedSeries_ = series;
    clickedColor_ = plotChart->seriesColor(series);
    clickedTarget_ = t[series];
    clickedKeyword_ = keyword;
    lastClick_ = now;
    buildChart();
    RetrieveBtn->setEnabled(true);
    // A right click has marked the bar by now. popup returns at once, so the actions run later and
    // find their names in clickedKeyword_ and clickedTarget_.
    if (button == Qt::RightButton) {
        BarMenu->clear();
        BarMenu->addAction(tr("Remove %1").arg(menuName(keyword)), this, &ProximityPlotWindow::RemoveKeyword);
        BarMenu->addAction(
            tr("Add %1 to target items").arg(menuName(keyword)), this, &ProximityPlotWindow::MoveToTarget);
        BarMenu->addAction(tr("Remove %1").arg(menuName(clickedTarget_)), this, &ProximityPlotWindow::RemoveTarget);
        // Both names go in through one arg call, so a "%2" inside the keyword is not taken for the
        // second placeholder. The "&&" shows as a single "&".
        BarMenu->addAction(tr("Add %1 to target items && replace %2").arg(menuName(keyword), menuName(clickedTarget_)),
            this, &ProximityPlotWindow::ReplaceTarget);
        BarMenu->addAction(tr("Retrieve segments with %1 and %2").arg(menuName(keyword), menuName(clickedTarget_)),
            this, &ProximityPlotWindow::RetrieveClick);
        BarMenu->popup(globalPos);
    }
}

// Redraws with CreatePlotClick, since SelectBest would choose anew and could check the removed
// keyword again.
void ProximityPlotWindow::RemoveKeyword()
{
    setKeywordChecked(clickedKeyword_, false);
    CreatePlotClick();
}

// Fewer targets can mean other best keywords, so the selection runs again. Removing the last
// target empties the chart.
void ProximityPlotWindow::RemoveTarget()
{
    setTargetChecked(clickedTarget_, false);
    SelectBest();
}

void ProximityPlotWindow::MoveToTarget()
{
    setTargetChecked(clickedKeyword_, true);
    SelectBest();
    // Going from one target to two switches from side-by-side bars to the dual chart. It comes
    // after SelectBest, which has enabled the dual button for two targets; a stacked or percent
    // chart is left as it is.
    if (targets().size() == 2 && kind_ == 1)
        setChartKind(4);
}

void ProximityPlotWindow::ReplaceTarget()
{
    const QString target = clickedTarget_;
    setTargetChecked(clickedKeyword_, true);
    setTargetChecked(target, false);
    setKeywordChecked(target, true);
    SelectBest();
}

// Hands the clicked pair on as one text, keyword first. casesClustered decides which callback gets
// it, and an unset callback means nothing happens.
void ProximityPlotWindow::RetrieveClick()
{
    if (clickedKeyword_.isEmpty())
        return;
    // The parts are joined by the control character 31, which leaves commas, spaces and semicolons
    // free for use in labels. The receiver has to split at the same character.
    const QString text = clickedKeyword_ + QChar(31) + clickedTarget_;
    if (casesClustered) {
        if (showCases)
            showCases(text);
    } else if (retrieve) {
        retrieve(text);
    }
}

// The caller owns the returned grid; the callers here put it in a unique_ptr at once, which frees
// it even if a later step throws.
StringGrid* ProximityPlotWindow::tableSnapshot() const
{
    return TableWidgetSnapshot(*CoocGrid);
}

QString ProximityPlotWindow::tableTitle() const
{
    return tr("Co-occurrences with %1").arg(targets().join(QStringLiteral(", ")));
}

// Adds what the current page shows, the table or the chart.
void ProximityPlotWindow::addToReport()
{
    try {
        if (Pages->currentWidget() == CoocGrid) {
            std::unique_ptr<StringGrid> grid(tableSnapshot());
            session_.data().Reports().AddGridPage(tr("Cooccurrence table"), QString(), false, *grid);
        } else {
            session_.data().Reports().AddChartPage(tr("Proximity plot"), QString(), *plotChart);
        }
    } catch (const std::exception& e) {
        // The error ends here as a message, because an exception must not leave a slot and pass
        // through Qt's event loop.
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

void ProximityPlotWindow::SaveClick()
{
    if (Pages->currentWidget() == CoocGrid) {
        std::unique_ptr<StringGrid> grid(tableSnapshot());
        SaveTableToDisk(session_.settings(), session_.project(), session_.progress(), true, tableTitle(), false, *grid);
    } else {
        SaveChartToDisk(plotChart, session_.settings());
    }
}

void ProximityPlotWindow::PrintClick()
{
    if (Pages->currentWidget() == CoocGrid) {
        std::unique_ptr<StringGrid> grid(tableSnapshot());
        // The title's lines: the targets, then an empty line.
        PrintTheGrid(tableTitle() + QStringLiteral("\n"), grid.get());
    } else {
        PrintGraphic(plotChart->renderImage());
    }
}

void ProximityPlotWindow::copyChart(bool metafile)
{
    if (metafile)
        plotChart->CopyAsMetafile();
    else
        plotChart->CopyAsBitmap();
}

// Kind is 0 for text, 1 for HTML and 2 for bitmap, as the entries of the table's copy menu pass
// it.
void ProximityPlotWindow::copyTable(int kind)
{
    std::unique_ptr<StringGrid> grid(tableSnapshot());
    CopyGridAs(grid.get(), kind);
}

// Widgets, menus and the selection dialog belong to the window through their Qt parents, so none
// is deleted by hand.
ProximityPlotWindow::~ProximityPlotWindow()
{
    WriteTraceLog(QStringLiteral("PX Start"));
}

} // namespace vx
