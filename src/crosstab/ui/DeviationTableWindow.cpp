// The deviation table.
#include "crosstab/ui/DeviationTableWindow.h"

#include "common/environment/TraceLog.h"
#include "mainwindow/ui/RetrievalPort.h"

#include "common/settings/Settings.h"
#include "common/ui/ControlRoutines.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "crosstab/table/CrosstabStatistics.h"
#include "crosstab/ui/CrosstabGridCommands.h"
#include "crosstab/ui/CrosstabWindow.h"
#include "crosstab/ui/ToolRow.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/ReportStores.h"
#include "data/ui/writers/SaveTableCommand.h"
#include "engine/run/Session.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // Turns the crosstab's adjusted residuals into lists of items over- or under-represented under
    // each column value, and shows them in a modal grid. ShowDeviationTable gathers the lists,
    // labels and headings, sets the hooks and calls load. After that the controls write to
    // settings_ and selected_, refreshRange fits the spin box to the lists, and DisplayWordGrid
    // rewrites the cells from input_. The spin box must be fitted before drawing, because the
    // drawing takes its number of items from it. sideOf and valueAt turn a grid position back into
    // a side and a value, so they must follow DisplayWordGrid's layout.
    const QString kDeviationTableWindowSection = QStringLiteral("TOPWORDS");
    const QColor kMoreText(0, 74, 0), kMoreTextPaired(0, 98, 0), kLessText(98, 0, 0);
    const QColor kMoreMark(206, 255, 206), kLessMark(255, 204, 204);

    // What the run keeps between showings; the settings file overrides it at creation.
    DeviationSettings& kept()
    {
        static DeviationSettings s;
        return s;
    }
} // namespace

// Each read passes the member's present value as the default, so a key without a stored value
// leaves what the run had kept.
void DeviationSettings::read(const Settings& settings)
{
    // Clamped because the number is used as the combo box's index and chooses the lists to draw; a
    // stored 7 becomes 2. The number of words is fitted later, in refreshRange, once the lists are
    // known.
    display = std::clamp(settings.readInteger(kDeviationTableWindowSection, QStringLiteral("DISPLAY"), display), 0, 2);
    nbWords = settings.readInteger(kDeviationTableWindowSection, QStringLiteral("NB WORDS"), nbWords);
    color = settings.readBool(kDeviationTableWindowSection, QStringLiteral("COLOR"), color);
    flipped = settings.readBool(kDeviationTableWindowSection, QStringLiteral("ORIENTATION"), flipped);
    fontName = settings.readString(kDeviationTableWindowSection, QStringLiteral("FONT NAME"), fontName);
    fontSize = settings.readInteger(kDeviationTableWindowSection, QStringLiteral("FONT SIZE"), fontSize);
}

void DeviationSettings::write(Settings& settings) const
{
    settings.writeInteger(kDeviationTableWindowSection, QStringLiteral("DISPLAY"), display);
    settings.writeInteger(kDeviationTableWindowSection, QStringLiteral("NB WORDS"), nbWords);
    settings.writeBool(kDeviationTableWindowSection, QStringLiteral("COLOR"), color);
    settings.writeBool(kDeviationTableWindowSection, QStringLiteral("ORIENTATION"), flipped);
    settings.writeString(kDeviationTableWindowSection, QStringLiteral("FONT NAME"), fontName);
    settings.writeInteger(kDeviationTableWindowSection, QStringLiteral("FONT SIZE"), fontSize);
}

DeviationTableWindow::DeviationTableWindow(Session& session, QWidget* parent)
    : QDialog(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("TopWordsDlg"));
    setWindowTitle(tr("Deviation Table"));
    setSizeGripEnabled(true);
    resize(860, 560);
    settings_ = kept();
    try {
        settings_.read(session_.settings());
    } catch (...) {
        // No settings file yet: the run's values stay.
    }
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto tool = [&](const char* name, const QString& text, const QString& hint) {
        return AddToolButton(bar, name, text, hint);
    };
    connect(tool("Keep2", tr("Report"), tr("Append table to report\nPress SHIFT key to edit/enter description")),
        &QToolButton::clicked, this, [this] { appendToReport(); });
    connect(tool("SaveCrossBtn", tr("Save"), tr("Save crosstab")), &QToolButton::clicked, this,
        [this] { SaveCrossBtnClick(); });
    connect(tool("PrintCrossBtn", tr("Print"), tr("Print crosstab")), &QToolButton::clicked, this,
        [this] { PrintCrossBtnClick(); });
    QToolButton* copy = tool("CopyChart", tr("Copy"), tr("Copy to clipboard"));
    copy->setPopupMode(QToolButton::InstantPopup);
    auto* copyMenu = new QMenu(copy);
    // Clears the selected item before the copy runs, so that the look handler marks no cell as
    // selected while the grid is being copied. The action is held by value because the returned
    // slot outlives this constructor.
    const auto cleared = [this](auto f) {
        return [this, f] {
            selectItem(QString());
            f();
        };
    };
    connect(copyMenu->addAction(tr("Table as text")), &QAction::triggered, this,
        cleared([this] { QApplication::clipboard()->setText(WGrid->toText()); }));
    connect(copyMenu->addAction(tr("Table as HTML")), &QAction::triggered, this,
        cleared([this] { CopyGridToClipboard(WGrid); }));
    connect(copyMenu->addAction(tr("Table as bitmap")), &QAction::triggered, this,
        cleared([this] { CopyGridAsPicture(WGrid); }));
    copy->setMenu(copyMenu);
    Switch = tool("Switch", tr("Flip"), tr("Flip table"));
    Switch->setCheckable(true);
    connect(tool("ElGraphicButton2", tr("Font"), tr("Change font ")), &QToolButton::clicked, this,
        [this] { chooseFont(); });
    isColorBtn = tool("isColorBtn", tr("Colors"), tr("Use font colors"));
    isColorBtn->setCheckable(true);
    SearchBtn = tool("SearchBtn", tr("Search"), tr("Search selected item"));
    ChartBtn = tool("ChartBtn", tr("Chart"), tr("Chart selected rows"));
    bar->addSpacing(12);
    bar->addWidget(new QLabel(tr("Show:"), this));
    NbWords = new QSpinBox(this);
    NbWords->setObjectName(QStringLiteral("NbWords"));
    NbWords->setRange(5, 20);
    bar->addWidget(NbWords);
    DisplayWhat = new QComboBox(this);
    DisplayWhat->setObjectName(QStringLiteral("DisplayWhat"));
    DisplayWhat->addItems({ tr("More"), tr("Less"), tr("More & Less") });
    bar->addWidget(DisplayWhat);
    bar->addWidget(new QLabel(tr("characteristic features"), this));
    bar->addStretch(1);
    layout->addLayout(bar);
    WGrid = new StringGrid(this);
    WGrid->setObjectName(QStringLiteral("WGrid"));
    WGrid->setActiveRowHighlight(false);
    WGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // More in green, Less in red; the selected item bold on a light green or red ground.
    WGrid->gridModel()->setCellLookHandler([this](int col, int row, CellLook& look) {
        // Looks are worked out from the position and the current settings at paint time, not
        // stored in the cells. A change of colour or selection therefore needs only a repaint,
        // while a change of layout needs DisplayWordGrid.
        const int side = sideOf(col, row);
        if (side == 0)
            return;
        if (settings_.color)
            look.foreground = side < 0 ? kLessText : settings_.display == 2 ? kMoreTextPaired : kMoreText;
        // Compares texts, not positions, so an item listed under several values is marked in all
        // of its cells. Without the test for an empty selection, the blank cells below a short
        // list would match it and be marked. The marking applies even when font colours are off.
        if (!selected_.isEmpty() && WGrid->cell(col, row) == selected_) {
            look.background = side > 0 ? kMoreMark : kLessMark;
            look.bold = true;
        }
    });
    layout->addWidget(WGrid, 1);

    // The controls take the settings before their change signals are connected below, so this
    // setup neither writes settings back nor asks for a drawing.
    Switch->setChecked(settings_.flipped);
    isColorBtn->setChecked(settings_.color);
    DisplayWhat->setCurrentIndex(settings_.display);
    SearchBtn->setEnabled(false);
    ChartBtn->setEnabled(false);

    connect(Switch, &QToolButton::toggled, this, [this](bool on) {
        settings_.flipped = on;
        DisplayWordGrid();
    });
    connect(isColorBtn, &QToolButton::toggled, this, [this](bool on) {
        settings_.color = on;
        paintCells();
    });
    connect(DisplayWhat, &QComboBox::currentIndexChanged, this, [this](int i) {
        settings_.display = i;
        // The order matters: the range is refitted to the lists now shown before the drawing reads
        // the spin box, and the selection goes first so that refreshRange also disables the search
        // and chart buttons.
        selected_.clear();
        refreshRange();
        DisplayWordGrid();
        WGrid->setFocus();
    });
    connect(NbWords, &QSpinBox::valueChanged, this, [this](int n) {
        settings_.nbWords = n;
        DisplayWordGrid();
    });
    connect(WGrid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& at) {
        // The view counts its rows from below the fixed ones, while cell and sideOf use grid rows.
        // With two fixed heading rows, view row 0 is grid row 2. A fixed or blank cell gives an
        // empty text, which clears the selection.
        const int row = at.row() + WGrid->fixedRows();
        selectItem(at.isValid() && sideOf(at.column(), row) != 0 ? WGrid->cell(at.column(), row) : QString());
    });
    connect(WGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { showMenu(at); });
    connect(SearchBtn, &QToolButton::clicked, this, [this] {
        const QModelIndex at = WGrid->currentIndex();
        // The hook and the selection are tested again at the click, since removeItem clears the
        // selection without updating the buttons.
        if (search && !selected_.isEmpty() && at.isValid())
            search(selected_, valueAt(at.column(), (at.row() + WGrid->fixedRows())));
    });
    connect(ChartBtn, &QToolButton::clicked, this, [this] {
        if (chartItem && !selected_.isEmpty())
            chartItem(selected_);
    });
}

DeviationTableWindow::~DeviationTableWindow()
{
    WriteTraceLog(QStringLiteral("TW Start"));
    // Kept before the file is written, so the next window of this run finds these settings even if
    // the write throws. The catch also keeps the exception from leaving the destructor, which
    // would end the program.
    kept() = settings_;
    try {
        settings_.write(session_.settings());
    } catch (...) {
        // Only the table's look is lost when the settings file cannot be written.
    }
}

void DeviationTableWindow::load(DeviationInput input)
{
    input_ = std::move(input);
    selected_.clear();
    // Until this is set DisplayWordGrid returns at once, so control changes made before any lists
    // have arrived draw nothing.
    ready_ = true;
    refreshRange();
    DisplayWordGrid();
}

// Fits the spin box to the longest list on show and stores the result back. With 20 words wanted
// and a longest list of 12, the maximum, the value and the setting all become 12. With a longest
// list of 3 the maximum stays at the minimum of 5, and the surplus cells are blank. A setting of
// zero or less counts as 10.
void DeviationTableWindow::refreshRange()
{
    const int longest = settings_.display == 0 ? input_.lists.longestMore
        : settings_.display == 1               ? input_.lists.longestLess
                                               : std::max(input_.lists.longestMore, input_.lists.longestLess);
    // Unblocked, lowering the maximum could change the value and fire valueChanged, which would
    // overwrite the setting before it is read below and redraw the grid in the middle of the
    // refit. Callers that need a new drawing ask for it themselves.
    const QSignalBlocker block(NbWords);
    NbWords->setMaximum(std::max(NbWords->minimum(), longest));
    int n = settings_.nbWords <= 0 ? 10 : settings_.nbWords;
    n = std::min(n, NbWords->maximum());
    NbWords->setValue(n);
    settings_.nbWords = NbWords->value();
    const QModelIndex at = WGrid->currentIndex();
    // Both tests are needed: clearing the selected item leaves the grid's current cell where it
    // was.
    const bool onItem
        = at.isValid() && sideOf(at.column(), (at.row() + WGrid->fixedRows())) != 0 && !selected_.isEmpty();
    SearchBtn->setEnabled(onItem && bool(search));
    ChartBtn->setEnabled(onItem && bool(chartItem));
}

// Headings lie on top, or at the left when flipped, so values are counted from 0 along the other
// axis. With both sides shown each value takes two neighbouring lines, More on the even one and
// Less on the odd one: column 5 is the Less side of the third value.
int DeviationTableWindow::sideOf(int col, int row) const
{
    const bool both = settings_.display == 2;
    const int fixedRows = settings_.flipped ? 0 : (both ? 2 : 1);
    const int fixedCols = settings_.flipped ? (both ? 2 : 1) : 0;
    if (row < fixedRows || col < fixedCols || col >= WGrid->colCount() || row >= WGrid->rowCount())
        return 0;
    if (!both)
        return settings_.display == 0 ? 1 : -1;
    return (settings_.flipped ? row : col) % 2 == 0 ? 1 : -1;
}

QString DeviationTableWindow::valueAt(int col, int row) const
{
    if (sideOf(col, row) == 0)
        return QString();
    // Undoes the doubling of lines when both sides are shown: columns 4 and 5 both give heading 2,
    // the third value.
    const int step = settings_.display == 2 ? 2 : 1;
    return input_.headings.value((settings_.flipped ? row : col) / step);
}

// Rewrites the whole grid from input_ in either orientation. With 3 values, both sides and 10
// words, it is 6 cells across the values and 12 along them, 2 headings and 10 items. The lists
// must hold one entry for each heading, since they are indexed without a check.
void DeviationTableWindow::DisplayWordGrid()
{
    if (!ready_)
        return;
    const int n = NbWords->value();
    const bool both = settings_.display == 2;
    const int values = int(input_.headings.size());
    const int heads = both ? 2 : 1;
    const int lines = n + heads; // cells along a value: headings then items
    const int across = values * (both ? 2 : 1);
    QFont font(settings_.fontName, settings_.fontSize);
    QFont bold = font;
    bold.setBold(true);
    WGrid->setFont(font);
    WGrid->beginUpdate();
    // Merged headings from the previous drawing would otherwise remain where the new layout has
    // ordinary cells.
    WGrid->gridModel()->clearMerges();
    if (settings_.flipped) {
        // At least one line is kept across the values, even when there are no headings.
        WGrid->setRowCount(std::max(1, across));
        WGrid->setColCount(lines);
        WGrid->setFixedRows(0);
        WGrid->setFixedCols(heads);
    } else {
        WGrid->setColCount(std::max(1, across));
        WGrid->setRowCount(lines);
        WGrid->setFixedRows(heads);
        WGrid->setFixedCols(0);
    }
    // Writes by position along the values and line within a value, so the loop below needs no case
    // for the flipped table.
    auto put = [&](int along, int line, const QString& text) {
        if (settings_.flipped)
            WGrid->setCell(line, along, text);
        else
            WGrid->setCell(along, line, text);
    };
    for (int v = 0; v < values; ++v) {
        QList<const QList<DeviationEntry>*> sides;
        if (settings_.display != 1)
            sides << &input_.lists.more[v];
        if (settings_.display != 0)
            sides << &input_.lists.less[v];
        for (int s = 0; s < sides.size(); ++s) {
            // Value 1 with both sides shown puts More at 2 and Less at 3; with one side shown it
            // sits at 1.
            const int along = v * sides.size() + s;
            put(along, 0, input_.headings[v]);
            if (both)
                put(along, 1, s == 0 ? tr("More") : tr("Less"));
            const QList<DeviationEntry>& list = *sides[s];
            // Runs to n, not to the list's length, so that short lists blank out cells left from
            // an earlier drawing. Entries hold crosstab rows counted from 1, hence the minus one;
            // a row outside the labels gives an empty text.
            for (int j = 0; j < n; ++j)
                put(along, heads + j, j < list.size() ? input_.rowLabels.value(list[j].row - 1) : QString());
        }
        // The heading was written to both of the value's lines; here the two become one cell,
        // spanning two columns or, when flipped, two rows.
        if (both) {
            if (settings_.flipped)
                WGrid->mergeCells(0, 2 * v, 1, 2);
            else
                WGrid->mergeCells(2 * v, 0, 2, 1);
        }
    }
    WGrid->endUpdate();
    // Measured in bold because a selected item is painted bold and must still fit its row.
    const int height = QFontMetrics(bold).height() + 6;
    WGrid->setDefaultRowHeight(height);
    for (int h = 0; h < heads && !settings_.flipped; ++h)
        WGrid->setRowHeight(h, height + 2);
    for (int c = 0; c < WGrid->colCount(); ++c)
        WGrid->setColAlignment(c, Qt::AlignCenter);
    WGrid->autoSizeColumns(16);
    paintCells();
}

void DeviationTableWindow::paintCells()
{
    WGrid->viewport()->update();
}

void DeviationTableWindow::selectItem(const QString& item)
{
    selected_ = item;
    refreshRange();
    paintCells();
}

void DeviationTableWindow::removeItem(const QString& item)
{
    // The entries count rows from 1, the label list from 0. The label itself stays in the list,
    // since removing it would shift the labels of the rows after it. An unknown item removes
    // nothing, but the selection is still cleared.
    const int at = int(input_.rowLabels.indexOf(item));
    if (at >= 0)
        RemoveDeviationRow(input_.lists, at + 1);
    selected_.clear();
    DisplayWordGrid();
}

void DeviationTableWindow::showMenu(const QPoint& at)
{
    const QModelIndex index = WGrid->indexAt(at);
    const int row = index.row() + WGrid->fixedRows();
    const bool onItem
        = index.isValid() && sideOf(index.column(), row) != 0 && !WGrid->cell(index.column(), row).isEmpty();
    const QString item = onItem ? WGrid->cell(index.column(), row) : QString();
    QMenu menu(this);
    QAction* searchItem = menu.addAction(tr("Search..."));
    QAction* kwic = menu.addAction(tr("Keyword-In-Context..."));
    QAction* chart = menu.addAction(tr("Chart..."));
    QAction* remove = menu.addAction(tr("Remove ") + item);
    menu.addSeparator();
    QMenu* copy = menu.addMenu(tr("Copy table"));
    QAction* asText = copy->addAction(tr("as Tab Delimited"));
    QAction* asHtml = copy->addAction(tr("as HTML"));
    QAction* asBitmap = copy->addAction(tr("as Bitmap"));
    for (QAction* a : { searchItem, chart, remove })
        a->setEnabled(onItem);
    // An action whose hook is not set stays disabled and cannot be chosen, which is why the hooks
    // are called below without another test.
    kwic->setEnabled(onItem && bool(keywordInContext));
    searchItem->setEnabled(onItem && bool(search));
    chart->setEnabled(onItem && bool(chartItem));
    QAction* chosen = menu.exec(WGrid->viewport()->mapToGlobal(at));
    if (!chosen)
        return;
    if (chosen == searchItem)
        search(item, valueAt(index.column(), row));
    else if (chosen == kwic)
        keywordInContext(item);
    else if (chosen == chart)
        chartItem(item);
    else if (chosen == remove)
        removeItem(item);
    else {
        selectItem(QString());
        if (chosen == asText)
            QApplication::clipboard()->setText(WGrid->toText());
        else if (chosen == asHtml)
            CopyGridToClipboard(WGrid);
        else if (chosen == asBitmap)
            CopyGridAsPicture(WGrid);
    }
}

void DeviationTableWindow::appendToReport()
{
    // A failure is reported here, since an exception must not escape from a slot into Qt's event
    // loop.
    try {
        session_.data().Reports().AddGridPage(
            QStringLiteral("Top %1 words").arg(NbWords->value()), QString(), false, *WGrid);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

void DeviationTableWindow::SaveCrossBtnClick()
{
    SaveTableToDisk(session_.settings(), session_.project(), session_.progress(), true,
        tr("Deviation table for %1").arg(input_.columnVariable), false, *WGrid);
}

void DeviationTableWindow::PrintCrossBtnClick()
{
    PrintTheGrid(tr("Deviation Table for %1").arg(input_.columnVariable), WGrid);
}

void DeviationTableWindow::chooseFont()
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, QFont(settings_.fontName, settings_.fontSize), this);
    if (!ok)
        return;
    settings_.fontName = chosen.family();
    // Qt gives -1 as the point size of a font set in pixels; the former size is kept then. Only
    // family and size are stored, so a chosen bold or italic is not kept.
    settings_.fontSize = chosen.pointSize() > 0 ? chosen.pointSize() : settings_.fontSize;
    DisplayWordGrid();
}

void ShowDeviationTable(CrosstabWindow& crosstab)
{
    DeviationInput input;
    const int basis = crosstab.CrossWhat->currentIndex();
    const int display = crosstab.DisplayStat->currentIndex();
    // The residuals are those of the total frequency, whatever the window shows.
    if (basis != 0) {
        // Blocked so that the switch does not run the window's own change handling; the one
        // rebuild needed is called explicitly.
        const QSignalBlocker block(crosstab.CrossWhat);
        crosstab.CrossWhat->setCurrentIndex(0);
        crosstab.BuildCrosstabTable();
    }
    const DoubleMatrix residuals
        = ComputeDisplayedValues(DisplayKind::AdjustedResidual, crosstab.state().table, crosstab.state().run);
    input.lists = BuildDeviationLists(residuals);
    // Row r of the residuals is labelled from row r of the grid, so both must be in the same
    // order. The labels and headings are read before the user's basis is put back, because that
    // rebuilds the table. The loops stop at the matrix's size, which leaves out any further rows
    // or columns of the grid.
    for (int r = 1; r <= residuals.rowCount(); ++r)
        input.rowLabels << crosstab.CrossGrid->cell(0, r);
    for (int c = 1; c <= residuals.columnCount(); ++c)
        input.headings << crosstab.CrossGrid->cell(c, 0).trimmed();
    input.columnVariable = crosstab.crossWithKey();
    if (basis != 0) {
        const QSignalBlocker block(crosstab.CrossWhat);
        crosstab.CrossWhat->setCurrentIndex(basis);
        crosstab.DisplayStat->setCurrentIndex(display);
        crosstab.BuildCrosstabTable();
    }
    DeviationTableWindow window(crosstab.session(), &crosstab);
    window.keywordInContext = crosstab.commands().keywordInContext;
    // The item's paragraphs under the value of its cell (both values of a combination).
    window.search = [&crosstab](const QString& item, const QString& value) {
        if (RetrievalPort* retrieval = retrievalPort())
            retrieval->RetrieveCodes(item, 1, QString(), 1, crosstab.columnFilter(value), 1);
    };
    // Without the command the hook stays empty, and the window keeps its chart button and menu
    // entry disabled.
    if (crosstab.commands().chartRows)
        window.chartItem = [&crosstab](const QString& item) {
            // The crosstab's chart of the rows labelled with the item.
            crosstab.CrossGrid->clearSelection();
            // Rows are found by label, since the row numbers in the lists belong to the table
            // built for the residuals, which may have been replaced since.
            for (int r = 1; r < crosstab.CrossGrid->rowCount(); ++r)
                if (crosstab.CrossGrid->cell(0, r) == item)
                    crosstab.CrossGrid->selectGridRow(r, false);
            crosstab.gridCommands().ChartRowClick();
        };
    window.load(std::move(input));
    if (crosstab.execDialog)
        crosstab.execDialog(window);
    else
        window.exec();
}

} // namespace vx
