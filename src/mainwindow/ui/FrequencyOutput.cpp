// The Frequencies page's output commands.
#include "mainwindow/ui/FrequencyOutput.h"

#include "common/ui/ControlRoutines.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/ReportStores.h"
#include "engine/run/Session.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/WordGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include <memory>
#include <utility>

namespace vx
{

// Turns the word grid into printed, saved, reported, copied or charted output. Except for
// charting, which hands over the live grid, each command first takes a detached copy through
// `snapshot` and passes that on, so changes made for the output never reach the screen. The
// constructor builds the buttons and menu entries that start the commands. `refreshButtons`
// derives the button states from the grid, the report store callback and `chartRows`, so it has to
// run again after one of these changes.
QString WordTablePrintTitle(WordListChoice shownList, int sortedColumn, const QString& columnHeader, int sortChoice)
{
    // Both tables are read by position, so their order is fixed: the first by
    // `wordListChoicePosition`, the second by the stored sort choice. The macros only mark the
    // texts for translation; the lookup happens on each call.
    static const char* const lists[] = { QT_TRANSLATE_NOOP("FrequencyOutput", "All"),
        QT_TRANSLATE_NOOP("FrequencyOutput", "Included"), QT_TRANSLATE_NOOP("FrequencyOutput", "Leftover") };
    static const char* const sorts[] = { QT_TRANSLATE_NOOP("FrequencyOutput", "Word"),
        QT_TRANSLATE_NOOP("FrequencyOutput", "Frequency"), QT_TRANSLATE_NOOP("FrequencyOutput", "Case occurrence"),
        QT_TRANSLATE_NOOP("FrequencyOutput", "Dictionary Order"), QT_TRANSLATE_NOOP("FrequencyOutput", "Word ending"),
        QT_TRANSLATE_NOOP("FrequencyOutput", "TF*IDF") };
    // An index outside the table gives an empty text instead of reading past its end, so an
    // unexpected stored sort choice only leaves a gap in the title.
    const auto pick = [](const char* const* texts, int count, int index) {
        return index >= 0 && index < count ? QCoreApplication::translate("FrequencyOutput", texts[index]) : QString();
    };
    // Column 0 and negative columns count as not sorted by a header. With column 2 and the header
    // "Frequency" the title ends in "sorted by frequency"; with column 0 and sort choice 4 it ends
    // in "sorted by word ending".
    const QString by = sortedColumn > 0 ? columnHeader : pick(sorts, int(std::size(sorts)), sortChoice);
    return QCoreApplication::translate("FrequencyOutput", "%1 words sorted by %2")
        .arg(pick(lists, int(std::size(lists)), wordListChoicePosition(shownList)), by.toLower());
}

// The grid is the parent, so this object is destroyed with it and `grid_` needs no null check. The
// session is held by reference and must outlive both.
FrequencyOutput::FrequencyOutput(
    Session& session, WordGrid* grid, QWidget* bar, QMenu* gridMenu, std::function<bool()> reportStoreOpen)
    : QObject(grid)
    , session_(session)
    , reportStoreOpen_(std::move(reportStoreOpen))
    , grid_(grid)
{
    // The bar owns each button. A bar without a layout still gets the buttons, but nothing
    // positions them.
    auto button = [bar](const char* name, const char* text, const char* hint) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QLatin1String(name));
        b->setText(QCoreApplication::translate("FrequencyOutput", text));
        b->setToolTip(QCoreApplication::translate("FrequencyOutput", hint));
        b->setAutoRaise(true);
        if (QLayout* layout = bar->layout())
            layout->addWidget(b);
        return b;
    };
    ChartFrequency = button("ChartFrequency", QT_TRANSLATE_NOOP("FrequencyOutput", "Chart"),
        QT_TRANSLATE_NOOP("FrequencyOutput", "Chart selected rows"));
    PrintWordBtn = button("PrintWordBtn", QT_TRANSLATE_NOOP("FrequencyOutput", "Print"),
        QT_TRANSLATE_NOOP("FrequencyOutput", "Print word count table"));
    Keep1 = button("Keep1", QT_TRANSLATE_NOOP("FrequencyOutput", "Keep"),
        QT_TRANSLATE_NOOP("FrequencyOutput", "Append table to report\nPress SHIFT key to edit/enter description"));
    connect(ChartFrequency, &QToolButton::clicked, this, [this] { ChartFrequencyClick(); });
    connect(PrintWordBtn, &QToolButton::clicked, this, [this] { PrintWordBtnClick(); });
    connect(Keep1, &QToolButton::clicked, this, [this] { keepInReport(); });
    if (gridMenu) {
        QMenu* copy = gridMenu->addMenu(tr("Copy to clipboard"));
        copy->menuAction()->setObjectName(QStringLiteral("CopyToClipboard"));
        copy->addAction(tr("Table as text"), this, [this] { copyTable(false); });
        copy->addAction(tr("Table as HTML"), this, [this] { copyTable(true); });
        copy->addAction(tr("Selected rows"), this, [this] { copySelectedRows(); });
    }
    // `chartRows` and the Save button cannot be set yet, so Chart starts disabled. Whoever
    // installs `chartRows` later must call `refreshButtons`, since assigning the member updates
    // nothing.
    refreshButtons();
}

// Row 0 of the grid is its header, so the data rows are collected from 1 and land one below their
// index in `rows`. With rows 2 and 4 selected the result has three rows: the header, then those
// two in grid order. Without a selection, `selectedOnly` yields the header alone.
StringGrid* FrequencyOutput::snapshot(bool selectedOnly) const
{
    const WordGridModel& model = *grid_->wordModel();
    QList<int> rows;
    for (int r = 1; r < grid_->gridRowCount(); ++r)
        if (!selectedOnly || grid_->isGridRowSelected(r))
            rows << r;
    const int columns = model.columnCount();
    auto* out = new StringGrid();
    out->hide();
    out->setColCount(columns);
    out->setRowCount(int(rows.size()) + 1);
    out->setFixedRows(1);
    out->setFixedCols(0);
    out->beginUpdate();
    for (int c = 0; c < columns; ++c)
        out->setCell(c, 0, model.cell(c, 0));
    for (int i = 0; i < rows.size(); ++i)
        for (int c = 0; c < columns; ++c)
            out->setCell(c, i + 1, model.cell(c, rows[i]));
    out->endUpdate();
    // Columns narrower than 40 pixels are widened to 40 in the copy; wider ones keep their screen
    // width.
    for (int c = 0; c < columns; ++c)
        out->setColWidth(c, qMax(40, grid_->columnWidth(c)));
    return out;
}

QString FrequencyOutput::printTitle() const
{
    const OptionStore& o = session_.optionStore();
    const int column = grid_->sortColumn();
    // The header is read only for a column after the first, the one case in which the title uses
    // it.
    return WordTablePrintTitle(session_.options().ShowLst, column, column > 0 ? grid_->cell(column, 0) : QString(),
        o.intValue(QStringLiteral("SortWordList")));
}

void FrequencyOutput::PrintWordBtnClick(QPagedPaintDevice* device)
{
    std::unique_ptr<StringGrid> grid(snapshot(false));
    PrintTheGrid(printTitle(), grid.get(), device);
}

// Call this once per button: a second call would connect the click again and save twice. The
// pointer is kept unguarded, so the button must stay alive as long as `refreshButtons` can run.
void FrequencyOutput::setSaveButton(QToolButton* button)
{
    saveBtn_ = button;
    connect(button, &QToolButton::clicked, this, [this] { SaveWordBtnClick(); });
    refreshButtons();
}

void FrequencyOutput::SaveWordBtnClick()
{
    // The missing header is filled in on the snapshot, so the grid on screen keeps its blank
    // title.
    std::unique_ptr<StringGrid> grid(snapshot(false));
    // The words' column has no title on screen; a saved table names it (an SPSS file gets the variable
    // WORD labelled "Word").
    if (grid->cell(0, 0).isEmpty())
        grid->setCell(0, 0, QStringLiteral("Word"));
    SaveTableToDisk(session_.settings(), session_.project(), session_.progress(), true, tr("Save Word count table"),
        true, *grid, saveChooser, saveOpener);
}

void FrequencyOutput::keepInReport()
{
    std::unique_ptr<StringGrid> grid(snapshot(false));
    // Qt does not support exceptions leaving a slot, so a failure to add the page ends here as a
    // message. The snapshot is freed on either path.
    try {
        session_.data().Reports().AddGridPage(tr("Frequency table"), QString(), false, *grid);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

void FrequencyOutput::ChartFrequencyClick()
{
    if (grid_->selectedGridRows().isEmpty()) {
        ShowProgramMessage(tr("Please select rows to chart"));
        return;
    }
    // Calling an empty `std::function` throws, and this method is public, so the disabled button
    // alone is not enough of a guard.
    if (chartRows)
        chartRows(grid_);
}

void FrequencyOutput::copyTable(bool html)
{
    std::unique_ptr<StringGrid> grid(snapshot(false));
    if (html)
        CopyGridToClipboard(grid.get());
    else
        QApplication::clipboard()->setText(grid->toText());
}

void FrequencyOutput::copySelectedRows()
{
    std::unique_ptr<StringGrid> grid(snapshot(true));
    QApplication::clipboard()->setText(grid->toText());
}

void FrequencyOutput::refreshButtons()
{
    // The row count is tested first so that cell (1, 1) is not read from a grid holding only its
    // header. A first data row with an empty column 1 also counts as unfilled.
    const bool filled = grid_->gridRowCount() > 1 && !grid_->cell(1, 1).isEmpty();
    PrintWordBtn->setEnabled(filled);
    if (saveBtn_)
        saveBtn_->setEnabled(filled);
    Keep1->setEnabled(filled);
    // Without a callback Keep stays hidden, whatever the grid holds.
    Keep1->setVisible(reportStoreOpen_ && reportStoreOpen_());
    ChartFrequency->setEnabled(bool(chartRows));
}

} // namespace vx
