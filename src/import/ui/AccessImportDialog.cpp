// "Import Access table".
#include "import/ui/AccessImportDialog.h"

#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "import/DictionarySource.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // Lets the user choose an Access file and one of its tables, preview the records and import
    // the table. Execute loads the first file through OpenMDB and then runs the dialog; browse
    // calls OpenMDB again for another file. OpenMDB replaces source_, from which TableNamesChange
    // fills the preview and CreateBtnClick imports. The Import button is enabled only once the
    // chosen table's fields and records have been read, and a new file disables it again.
    struct BusyCursor {
        // Override cursors form a stack in Qt, so each set needs its restore; tying the pair to a
        // scope covers early returns as well.
        BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    };
} // namespace

AccessImportDialog::AccessImportDialog(const MdbTools& tools, QWidget* parent)
    : QDialog(parent)
    , tools_(tools)
{
    setObjectName(QStringLiteral("ImportAccessDlg"));
    setWindowTitle(tr("Import Access table"));
    auto* layout = new QVBoxLayout(this);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(tr("File:"), this));
    MSFilename = new QLineEdit(this);
    MSFilename->setObjectName(QStringLiteral("MSFilename"));
    MSFilename->setReadOnly(true);
    fileRow->addWidget(MSFilename, 1);
    auto* browseBtn = new QToolButton(this);
    browseBtn->setObjectName(QStringLiteral("BrowseBtn"));
    browseBtn->setText(QStringLiteral("..."));
    fileRow->addWidget(browseBtn);
    layout->addLayout(fileRow);
    auto* tableRow = new QHBoxLayout;
    tableRow->addWidget(new QLabel(tr("Table:"), this));
    TableNames = new QComboBox(this);
    TableNames->setObjectName(QStringLiteral("TableNames"));
    tableRow->addWidget(TableNames, 1);
    layout->addLayout(tableRow);
    auto* buttons = new QHBoxLayout;
    PreviewBtn = new QPushButton(tr("Preview >>"), this);
    PreviewBtn->setObjectName(QStringLiteral("PreviewBtn"));
    CreateBtn = new QPushButton(tr("Import"), this);
    CreateBtn->setObjectName(QStringLiteral("CreateBtn"));
    CreateBtn->setEnabled(false);
    CreateBtn->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(PreviewBtn);
    buttons->addStretch(1);
    buttons->addWidget(CreateBtn);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    PreviewGrid = new StringGrid(this);
    PreviewGrid->setObjectName(QStringLiteral("PreviewGrid"));
    PreviewGrid->setColCount(2);
    PreviewGrid->setRowCount(2);
    PreviewGrid->hide();
    layout->addWidget(PreviewGrid, 1);

    connect(browseBtn, &QToolButton::clicked, this, &AccessImportDialog::browse);
    // This signal also fires when code changes the selection, which is why OpenMDB blocks it while
    // refilling the list.
    connect(TableNames, &QComboBox::currentIndexChanged, this, &AccessImportDialog::TableNamesChange);
    connect(PreviewBtn, &QPushButton::clicked, this, &AccessImportDialog::togglePreview);
    connect(CreateBtn, &QPushButton::clicked, this, &AccessImportDialog::CreateBtnClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The height of 140 fits the hidden grid and is the one togglePreview goes back to.
    resize(520, 140);
}

AccessImportDialog::~AccessImportDialog() = default;

// Returns a reference to one shared function, so an assignment through it changes the opener for
// all dialogs. It starts empty, and OpenMDB then uses OpenMdbFile. A replacement must return a
// source object, as OpenMDB calls it at once.
std::function<std::unique_ptr<AccessSource>(const QString&)>& AccessImportDialog::sourceFactory()
{
    static std::function<std::unique_ptr<AccessSource>(const QString&)> open;
    return open;
}

// The shared function that shows the dialog, exec by default. A replacement receives the dialog
// with its file already loaded, and its result is compared with QDialog::Accepted.
std::function<int(AccessImportDialog&)>& AccessImportDialog::runner()
{
    static std::function<int(AccessImportDialog&)> run = [](AccessImportDialog& d) { return d.exec(); };
    return run;
}

bool AccessImportDialog::Execute(const QString& file, const QString& tableBase)
{
    tableBase_ = tableBase;
    // Cleared on each call, so that a dialog used twice does not report the earlier import.
    written_ = false;
    OpenMDB(file);
    // Acceptance alone is not enough: written_ is set only after ImportAccessTable has succeeded.
    return runner()(*this) == QDialog::Accepted && written_;
}

void AccessImportDialog::OpenMDB(const QString& file)
{
    BusyCursor wait;
    MSFilename->setText(QDir::toNativeSeparators(file));
    source_ = sourceFactory() ? sourceFactory()(file) : OpenMdbFile(file, tools_);
    QStringList names;
    QString error;
    // A failed listing does not return early: the code below still clears the previous file's
    // tables and disables Import.
    if (!source_->tables(names, &error))
        ShowErrorMessage(error);
    // Without the block, adding items to the empty list would select the first one and make
    // TableNamesChange read a table nobody chose.
    const QSignalBlocker block(TableNames);
    TableNames->clear();
    TableNames->addItems(AccessUserTables(names));
    // Undoes that automatic selection, so the user has to pick a table.
    TableNames->setCurrentIndex(-1);
    CreateBtn->setEnabled(false);
}

void AccessImportDialog::TableNamesChange()
{
    // The index is -1 when no table is selected, and there is nothing to read then.
    if (!source_ || TableNames->currentIndex() < 0)
        return;
    BusyCursor wait;
    const QString table = TableNames->currentText();
    // Shrinks the grid before reading, so a failed read does not leave the previous table's full
    // preview standing.
    PreviewGrid->setColCount(2);
    PreviewGrid->setRowCount(2);
    QList<AccessField> fields;
    QList<QStringList> rows;
    QString error;
    // Records are requested only if the fields could be read, so error comes from the first step
    // that failed.
    if (!source_->fields(table, fields, &error) || !source_->records(table, 100, rows, &error)) {
        ShowErrorMessage(error);
        CreateBtn->setEnabled(false);
        return;
    }
    // The header row names the fields, the second row holds their type numbers, then the records with
    // their row numbers.
    PreviewGrid->setColCount(int(fields.size()) + 1);
    // One extra column holds row numbers and two extra rows hold names and types: 3 fields and 10
    // records make 4 columns and 12 rows, with the first record in row 2, numbered 1.
    PreviewGrid->setRowCount(int(rows.size()) + 2);
    for (int f = 0; f < fields.size(); ++f) {
        PreviewGrid->setCell(f + 1, 0, fields[f].name);
        PreviewGrid->setCell(f + 1, 1, QString::number(fields[f].type));
    }
    for (int r = 0; r < rows.size(); ++r) {
        PreviewGrid->setCell(0, r + 2, QString::number(r + 1));
        // Bounded by both counts: a short record leaves its last cells unset, and values beyond
        // the known fields are ignored.
        for (int f = 0; f < fields.size() && f < rows[r].size(); ++f)
            PreviewGrid->setCell(f + 1, r + 2, rows[r][f]);
    }
    // Applies only when there are records below the two heading rows; the row of type numbers is
    // then squeezed to a thin strip.
    if (PreviewGrid->rowCount() > 2) {
        PreviewGrid->setFixedRows(1);
        PreviewGrid->setRowHeight(1, 4);
    }
    // Reached for a table without records too, so an empty table can be imported.
    CreateBtn->setEnabled(true);
}

void AccessImportDialog::CreateBtnClick()
{
    if (!source_ || TableNames->currentIndex() < 0)
        return;
    QString error;
    bool ok = false;
    {
        // The inner scope restores the normal cursor before the result is reported; messages
        // passed on during the import still appear under the wait cursor.
        BusyCursor wait;
        ok = ImportAccessTable(*source_, TableNames->currentText(), tableBase_, &error,
            [](const QString& text) { ShowProgramMessage(text); });
    }
    // A failure leaves the dialog open with its file and table, so the user can try again or
    // choose another.
    if (!ok) {
        ShowProgramMessage(
            error.isEmpty() ? tr("Not successful") : tr("Not successful") + QStringLiteral("\r\n") + error);
        return;
    }
    written_ = true;
    accept();
}

void AccessImportDialog::browse()
{
    // The field shows native separators, so they are converted back before the folder is taken as
    // the starting point.
    const QString file = QFileDialog::getOpenFileName(this, QString(),
        QFileInfo(QDir::fromNativeSeparators(MSFilename->text())).absolutePath(),
        tr("MS Access (*.mdb *.MDB *.accdb)"));
    // Cancelling the file dialog gives an empty name, and the current file and selection then stay
    // as they are.
    if (!file.isEmpty())
        OpenMDB(file);
}

void AccessImportDialog::togglePreview()
{
    // isHidden looks at the grid's own state, whereas isVisible would also be false while the
    // dialog itself is not shown.
    const bool show = PreviewGrid->isHidden();
    PreviewGrid->setVisible(show);
    PreviewBtn->setText(show ? tr("Preview <<") : tr("Preview >>"));
    resize(width(), show ? 560 : 140);
}

} // namespace vx
