// The list of overlaps.
#include "engine/ui/model/OverlapListDialog.h"

#include "common/ui/ControlRoutines.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ListTables.h"
#include "engine/ui/model/ListSheets.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // Background of the rows whose band number is 1; rows with another number stay white.
    const QColor kBandColour(214, 228, 245);
}

// The dialog works on its own copy of the rows, while deletions go straight to the caller's model,
// which must outlive the dialog. Row i of rows_ is shown in grid row i + 1, because grid row 0
// holds the headers; the code that turns a selection into an index relies on this.
OverlapListDialog::OverlapListDialog(CategorizationModel& model, const QList<OverlapRow>& rows, QWidget* parent)
    : QDialog(parent)
    , model_(model)
    , rows_(rows)
{
    setObjectName(QStringLiteral("OverlapDlg"));
    setWindowTitle(tr("List of Overlaps"));
    setSizeGripEnabled(true);
    DeleteBtn = new QPushButton(tr("Delete"), this);
    DeleteBtn->setEnabled(false);
    // Enter in the list closes the dialog; only a click deletes.
    DeleteBtn->setAutoDefault(false);
    auto* close = new QPushButton(tr("Close"), this);
    close->setDefault(true);
    Grid1 = new StringGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Grid1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* top = new QHBoxLayout;
    top->addWidget(DeleteBtn);
    top->addWidget(close);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Grid1, 1);
    resize(480, 420);

    auto* menu = new QMenu(this);
    menu->addAction(tr("Copy Table"), this, [this] { CopyGridToClipboard(Grid1); });
    menu->addAction(tr("Print..."), this, [this] { PrintTheGrid(tr("Overlap list"), Grid1); });
    menu->addAction(tr("Save..."), this, [this] {
        const QString file = ChooseListTableFile(this, tr("Save overlaps table"));
        if (file.isEmpty())
            return;
        QList<QStringList> table { { QStringLiteral("ITEM"),
            QStringLiteral("CATEGORY") } }; // untranslated: the headers of the dictionary table format
        // The file is written from rows_, not from the grid, so the hidden band column does not
        // get into it.
        for (const OverlapRow& r : rows_)
            table << QStringList { r.first, r.second };
        QString error;
        if (!WriteListTable(file, table, &error))
            ShowProgramMessage(error);
    });
    menu->addAction(tr("Select duplicates"), this, &OverlapListDialog::SelectDuplicates);
    connect(Grid1, &QWidget::customContextMenuRequested, this,
        [this, menu](const QPoint& p) { menu->popup(Grid1->viewport()->mapToGlobal(p)); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    fillGrid();
    // Connected after the first fill, so filling the grid does not run this handler.
    connect(Grid1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this] { DeleteBtn->setEnabled(!Grid1->selectedRows().isEmpty()); });
}

// Rebuilds the whole grid from rows_, so it must run again whenever rows are removed. The third
// column holds the band number and is hidden; an empty list leaves just the header row.
void OverlapListDialog::fillGrid()
{
    Grid1->beginUpdate();
    Grid1->setColCount(3);
    Grid1->setFixedRows(1);
    Grid1->setRowCount(int(rows_.size()) + 1);
    Grid1->setCell(0, 0, QStringLiteral("ITEM"));
    Grid1->setCell(1, 0, QStringLiteral("CATEGORY"));
    for (int i = 0; i < rows_.size(); ++i) {
        Grid1->setCell(0, i + 1, rows_[i].first);
        Grid1->setCell(1, i + 1, rows_[i].second);
    }
    Grid1->endUpdate();
    Grid1->setColumnHidden(2, true);
    Grid1->autoSizeColumns(16);
    // The minimum width is applied after the automatic sizing, which would otherwise replace it.
    for (int c = 0; c < 2; ++c)
        Grid1->setColWidth(c, std::max(Grid1->colWidth(c), 180));
    refreshBands();
}

// Needs one band number for each element of rows_, in the same order. White is set explicitly, so
// a row that was blue before a deletion loses its colour when the bands shift.
void OverlapListDialog::refreshBands()
{
    const QList<int> bands = OverlapBands(rows_);
    for (int i = 0; i < rows_.size(); ++i) {
        Grid1->setCell(2, i + 1, QString::number(bands[i]));
        for (int c = 0; c < 2; ++c)
            Grid1->setCellColors(c, i + 1, bands[i] == 1 ? kBandColour : QColor(Qt::white));
    }
}

void OverlapListDialog::SelectDuplicates()
{
    Grid1->clearSelection();
    // These are indexes into rows_, hence the + 1 for the header row below.
    const QList<int> duplicates = DuplicateOverlapRows(rows_);
    for (int r : duplicates)
        Grid1->selectGridRow(r + 1, false);
    DeleteBtn->setEnabled(!duplicates.isEmpty());
}

int OverlapListDialog::DeleteBtnClick()
{
    QList<int> selected = Grid1->selectedRows();
    // The rows are removed from the bottom up so that the remaining indexes stay valid: with grid
    // rows 2 and 5 selected, rows_[4] goes first and rows_[1] is still the same row.
    std::sort(selected.begin(), selected.end());
    int deleted = 0;
    Grid1->clearSelection();
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        // A selected header row gives -1 and is skipped.
        const int row = *it - 1;
        if (row < 0 || row >= rows_.size())
            continue;
        // Looked up again for each row, since the model has changed after an earlier removal.
        const int entry = FindOverlapEntry(model_, rows_[row]);
        if (entry < 0)
            continue;
        model_.removeEntry(entry);
        model_.markChanged();
        rows_.removeAt(row);
        ++deleted;
    }
    // The grid is refilled and the signal sent once, after the loop, however many entries were
    // deleted.
    if (deleted > 0) {
        fillGrid();
        emit treeChanged();
    }
    DeleteBtn->setEnabled(false);
    return deleted;
}

} // namespace vx
