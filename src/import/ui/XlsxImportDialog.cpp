// The sheet and range choice of a spreadsheet import.
#include "import/ui/XlsxImportDialog.h"

#include "common/environment/TraceLog.h"
#include "common/files/ReadLimits.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "import/XlsWorkbook.h"
#include "import/ui/NewProjectDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vx
{

// Asks which sheet and cells of an open workbook to import, and loads the chosen cells into a
// string grid. choose runs the dialog and hands back the sheet and range; takeRange turns the
// range edit into range_, both on Import and before a preview. LoadWorkbookIntoGrid opens the
// file, asks through its chooser callback, reads the cells and passes them to FillGridWithRows.
// The dialog keeps only a reference to the book, so the book has to outlive it.
XlsxImportDialog::XlsxImportDialog(SpreadsheetBook& book, QWidget* parent)
    : QDialog(parent)
    , book_(book)
{
    setObjectName(QStringLiteral("NewImportExcelDlg"));
    setWindowTitle(tr("Import "));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Sheet:"), this));
    pageList_ = new QComboBox(this);
    pageList_->setObjectName(QStringLiteral("PageList"));
    pageList_->addItems(book.sheetNames());
    top->addWidget(pageList_, 1);
    all_ = new QRadioButton(tr("All"), this);
    all_->setObjectName(QStringLiteral("rbAll"));
    all_->setChecked(true);
    rangeChoice_ = new QRadioButton(tr("Range"), this);
    rangeChoice_->setObjectName(QStringLiteral("rbRange"));
    rangeEdit_ = new QLineEdit(this);
    rangeEdit_->setObjectName(QStringLiteral("edRange"));
    rangeEdit_->setPlaceholderText(QStringLiteral("B2:F300"));
    // This limits the characters, not the form: "B2:" can be typed, so takeRange still has to
    // parse the text.
    rangeEdit_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z:]*")), rangeEdit_));
    rangeEdit_->setVisible(false);
    top->addWidget(all_);
    top->addWidget(rangeChoice_);
    top->addWidget(rangeEdit_);
    layout->addLayout(top);
    auto* buttons = new QHBoxLayout;
    preview_ = new QPushButton(tr("Preview >>"), this);
    preview_->setObjectName(QStringLiteral("PreviewBtn"));
    ok_ = new QPushButton(tr("Import"), this);
    ok_->setObjectName(QStringLiteral("OkBtn"));
    ok_->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(preview_);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    grid_ = new StringGrid(this);
    grid_->setObjectName(QStringLiteral("PGrid"));
    grid_->setVisible(false);
    layout->addWidget(grid_, 1);

    connect(rangeChoice_, &QRadioButton::toggled, rangeEdit_, &QWidget::setVisible);
    connect(preview_, &QPushButton::clicked, this, &XlsxImportDialog::togglePreview);
    // Connected after the sheet names were added, so filling the combo box reads no sheet. Later
    // changes read one only while the preview shows.
    connect(pageList_, &QComboBox::currentIndexChanged, this, [this] {
        if (grid_->isVisible())
            fillPreview();
    });
    // A range that does not parse keeps the dialog open after takeRange's message.
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (takeRange())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

XlsxImportDialog::~XlsxImportDialog()
{
    WriteTraceLog(QStringLiteral("IE Start"));
}

// An empty list has the current index -1, which becomes sheet 0.
int XlsxImportDialog::sheet() const
{
    return std::max(0, pageList_->currentIndex());
}

bool XlsxImportDialog::takeRange()
{
    // Cleared first, so that neither "All" nor a failed parse leaves the range of an earlier call
    // behind.
    range_.reset();
    if (!rangeChoice_->isChecked())
        return true;
    CellRange r;
    if (!ParseCellRange(rangeEdit_->text(), r)) {
        ShowProgramMessage(tr("Not a valid range"));
        return false;
    }
    range_ = r;
    return true;
}

void XlsxImportDialog::togglePreview()
{
    const bool show = !grid_->isVisible();
    preview_->setText(show ? tr("<< Preview") : tr("Preview >>"));
    if (show)
        fillPreview();
    grid_->setVisible(show);
    // Opening the preview widens the window to at least 640 by 420 but does not shrink a larger
    // one; closing it lets the layout choose the size again.
    if (show)
        resize(std::max(width(), 640), std::max(height(), 420));
    else
        adjustSize();
}

// Returns with the grid untouched when the range does not parse or the sheet cannot be read.
void XlsxImportDialog::fillPreview()
{
    if (!takeRange())
        return;
    QList<QStringList> rows;
    // The reader takes the range as a pointer, null standing for the whole sheet.
    if (!book_.readSheet(sheet(), range_ ? &*range_ : nullptr, rows)) {
        ShowProgramMessage(book_.errorString());
        return;
    }
    // The header row shows the sheet's column letters, the first column the line number.
    const int first = range_ ? range_->firstCol : 1;
    // Rows may differ in length, so the widest one sets the column count.
    int width = 0;
    for (const QStringList& r : rows)
        width = std::max(width, int(r.size()));
    grid_->beginUpdate();
    // One extra column and one extra row hold the headings, hence the + 1 in the cell positions
    // below.
    grid_->setColCount(width + 1);
    grid_->setRowCount(int(rows.size()) + 1);
    grid_->setFixedRows(1);
    grid_->setFixedCols(1);
    // With the range B2:F300 first is 2, so c from 0 to 4 puts the letters B to F over grid
    // columns 1 to 5.
    for (int c = 0; c < width; ++c)
        grid_->setCell(c + 1, 0, ColumnNumberToLetters(first + c));
    for (int r = 0; r < rows.size(); ++r) {
        grid_->setCell(0, r + 1, QString::number(r + 1));
        for (int c = 0; c < rows.at(r).size(); ++c)
            grid_->setCell(c + 1, r + 1, rows.at(r).at(c));
    }
    grid_->endUpdate();
    grid_->setColWidth(0, 30);
}

// The caller's sheet and range are assigned only on Import; after a cancel they keep their values.
bool XlsxImportDialog::choose(SpreadsheetBook& book, int& sheet, std::optional<CellRange>& range, QWidget* parent)
{
    XlsxImportDialog d(book, parent);
    if (d.exec() != QDialog::Accepted)
        return false;
    sheet = d.sheet();
    range = d.range();
    return true;
}

bool LoadWorkbookIntoGrid(
    const QString& fileName, StringGrid& grid, const SheetChooser& chooseSheet, const Settings& settings)
{
    // Only the extension decides, in either case: "DATA.XLS" is opened as XLS, and a name without
    // an extension as XLSX.
    const bool xls = QFileInfo(fileName).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0;
    // A free function has no tr(), so the texts are looked up in the dialog's translation context.
    const QString cannotRead = xls
        ? QCoreApplication::translate("vx::XlsxImportDialog", "This XLS file is not fully Excel compatible!\r\n")
        : QCoreApplication::translate("vx::XlsxImportDialog", "Cannot read this XLSX file!\r\n");
    XlsxWorkbook xlsxBook;
    XlsWorkbook xlsBook;
    // Both books are constructed but only one is opened. The cast gives the two arms of the
    // conditional a common type, so that the reference binds to the object itself.
    SpreadsheetBook& book = xls ? static_cast<SpreadsheetBook&>(xlsBook) : xlsxBook;
    // The limit is set on both books before either is opened.
    const qint64 largest = ReadLimitsFromSettings(settings).sheetCells;
    xlsxBook.setLargestSheet(largest);
    xlsBook.setLargestSheet(largest);
    try {
        if (!(xls ? xlsBook.openFile(fileName) : xlsxBook.openFile(fileName))) {
            ShowProgramMessage(xls ? cannotRead + book.errorString() : book.errorString());
            return false;
        }
        int sheet = 0;
        std::optional<CellRange> range;
        // A missing chooser counts as a cancel: false, without a message.
        if (!chooseSheet || !chooseSheet(book, sheet, range))
            return false;
        QList<QStringList> rows;
        if (!book.readSheet(sheet, range ? &*range : nullptr, rows)) {
            ShowProgramMessage(cannotRead + book.errorString());
            return false;
        }
        FillGridWithRows(grid, rows);
        return true;
    } catch (const std::bad_alloc&) {
        // The rows read so far are given back as the reading unwinds; the grid keeps what it had.
        ShowProgramMessage(OutOfMemoryMessage(fileName));
        return false;
    }
}

// The grid always gets at least one row and one column, so an empty sheet gives a single cell.
// setCell takes the column before the row, the reverse of the index order in rows.
void FillGridWithRows(StringGrid& grid, const QList<QStringList>& rows)
{
    int width = 0;
    for (const QStringList& r : rows)
        width = std::max(width, int(r.size()));
    grid.beginUpdate();
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setColCount(std::max(1, width));
    grid.setRowCount(std::max(1, int(rows.size())));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            grid.setCell(c, r, rows.at(r).at(c));
    grid.endUpdate();
}

} // namespace vx
