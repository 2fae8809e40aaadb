// The document conversion wizard's window.
#include "import/ui/pdfhelper/ConversionWizardWindow.h"

#include "import/ConversionWizard.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx
{

// Collects documents and a data file name, and has WriteConversionDataFile turn the documents into
// that file. The list widget itself is the store: the text of each item is the document's path,
// added through addDocuments whichever button it came from. refreshButtons allows Convert only
// with a document and a file name, so a change of either has to be followed by it. During a
// conversion the callback shows the progress, processes events so that Stop can be clicked, and
// answers with stop_.
ConversionWizardWindow::ConversionWizardWindow(QString settingsFile, DocumentFileReader read, QWidget* parent)
    : QDialog(parent)
    , settingsFile_(std::move(settingsFile))
    , read_(std::move(read))
{
    setWindowTitle(tr("Document Conversion Wizard"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("1. Documents to convert (each becomes a case):"), this));
    Documents = new QListWidget(this);
    Documents->setObjectName(QStringLiteral("Documents"));
    Documents->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(Documents, 1);
    auto* listButtons = new QHBoxLayout;
    auto* add = new QPushButton(tr("Add documents..."), this);
    auto* addFolder = new QPushButton(tr("Add a folder..."), this);
    auto* remove = new QPushButton(tr("Remove"), this);
    listButtons->addWidget(add);
    listButtons->addWidget(addFolder);
    listButtons->addWidget(remove);
    listButtons->addStretch(1);
    layout->addLayout(listButtons);
    WithLocation = new QCheckBox(tr("Store the folder of each document (LOCATION)"), this);
    WithDate = new QCheckBox(tr("Store the date of each document (CREATED)"), this);
    layout->addWidget(WithLocation);
    layout->addWidget(WithDate);
    layout->addWidget(new QLabel(tr("2. Data file to create:"), this));
    auto* fileRow = new QHBoxLayout;
    DataFile = new QLineEdit(this);
    DataFile->setObjectName(QStringLiteral("DataFile"));
    auto* browse = new QPushButton(tr("Browse..."), this);
    fileRow->addWidget(DataFile, 1);
    fileRow->addWidget(browse);
    layout->addLayout(fileRow);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->hide();
    status_ = new QLabel(this);
    layout->addWidget(progress_);
    layout->addWidget(status_);
    auto* buttons = new QHBoxLayout;
    ConvertBtn = new QPushButton(tr("Convert"), this);
    ConvertBtn->setObjectName(QStringLiteral("ConvertBtn"));
    ConvertBtn->setDefault(true);
    StopBtn = new QPushButton(tr("Stop"), this);
    StopBtn->setEnabled(false);
    auto* close = new QPushButton(tr("Close"), this);
    buttons->addStretch(1);
    buttons->addWidget(ConvertBtn);
    buttons->addWidget(StopBtn);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, [this] {
        addDocuments(QFileDialog::getOpenFileNames(this, tr("Documents to convert"), QDir::homePath(),
            tr("Documents (*.pdf *.doc *.docx *.odt *.rtf *.txt *.htm *.html *.epub *.pptx *.xps);;All files (*)")));
    });
    connect(addFolder, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, tr("Folder of documents"));
        // A cancelled choice gives an empty string, and QDir would take that as the current
        // directory and list its files.
        if (folder.isEmpty())
            return;
        QStringList files;
        // Takes the files directly in the folder, sorted by name, whatever their type; subfolders
        // are not entered.
        for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
            files << f.absoluteFilePath();
        addDocuments(files);
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // Deleting an item also takes it out of the list widget. selectedItems returns a list of
        // its own, so the deletions do not disturb the loop over it.
        qDeleteAll(Documents->selectedItems());
        refreshButtons();
    });
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString file
            = QFileDialog::getSaveFileName(this, tr("Data file"), DataFile->text(), tr("Data file (*.dbf)"));
        // A name without an extension gets one: "cases" becomes "cases.dbf", while "cases.dat"
        // stays. An empty name means the choice was cancelled.
        if (!file.isEmpty())
            DataFile->setText(QFileInfo(file).suffix().isEmpty() ? file + QStringLiteral(".dbf")
                                                                 : file); // untranslated: file extension
    });
    connect(DataFile, &QLineEdit::textChanged, this, &ConversionWizardWindow::refreshButtons);
    connect(ConvertBtn, &QPushButton::clicked, this, &ConversionWizardWindow::ConvertBtnClick);
    // This only sets the flag; the conversion learns of it when its callback next returns.
    connect(StopBtn, &QPushButton::clicked, this, [this] { stop_ = true; });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 480);
    refreshButtons();
}

void ConversionWizardWindow::addDocuments(const QStringList& files)
{
    // A path already listed is skipped. Since the list grows during the loop, a path given twice
    // in files is caught too.
    for (const QString& f : files)
        if (Documents->findItems(f, Qt::MatchExactly).isEmpty())
            Documents->addItem(f);
    // Proposed only while the edit is empty, so a typed name is kept. A first document
    // "/home/x/a.pdf" gives "/home/x/documents.dbf".
    if (DataFile->text().isEmpty() && Documents->count() > 0)
        DataFile->setText(QFileInfo(Documents->item(0)->text()).absolutePath()
            + QStringLiteral("/documents.dbf")); // untranslated: file name
    refreshButtons();
}

void ConversionWizardWindow::refreshButtons()
{
    ConvertBtn->setEnabled(Documents->count() > 0 && !DataFile->text().trimmed().isEmpty());
}

void ConversionWizardWindow::ConvertBtnClick()
{
    // The paths are copied out first, because events are processed during the run and the list
    // widget could change meanwhile.
    QStringList files;
    for (int i = 0; i < Documents->count(); ++i)
        files << Documents->item(i)->text();
    DocumentListOptions options;
    options.location = WithLocation->isChecked();
    options.date = WithDate->isChecked();
    // Without this reset, a stop from an earlier run would end the new one at its first callback.
    stop_ = false;
    ConvertBtn->setEnabled(false);
    StopBtn->setEnabled(true);
    progress_->show();
    DocumentListResult result;
    QString error;
    const bool ok = WriteConversionDataFile(
        files, options, DataFile->text().trimmed(), settingsFile_, read_,
        [this](int index, int count, const QString& file) {
            // index counts from 0, so the bar shows the share before this document: the third of
            // four has index 2 and gives 100 * 2 / 4 = 50, next to the text "3 of 4". A count of 0
            // must not reach the division.
            progress_->setValue(count > 0 ? 100 * index / count : 0);
            status_->setText(tr("%1 (%2 of %3)").arg(QFileInfo(file).fileName()).arg(index + 1).arg(count));
            // The conversion runs in the window's own thread, so the bar is redrawn and a click on
            // Stop arrives only through this call. stop_ is read after it, so such a click counts
            // at once.
            QApplication::processEvents();
            return stop_;
        },
        result, &error);
    StopBtn->setEnabled(false);
    progress_->hide();
    // Convert is enabled by the usual rule, not unconditionally, as the list or the name may have
    // changed during the run.
    refreshButtons();
    // After a failure the window stays open with its documents, and the user can correct and
    // convert again.
    if (!ok) {
        status_->clear();
        QMessageBox::warning(this, windowTitle(), error);
        return;
    }
    // Single documents that failed do not fail the run: they are reported, and the window still
    // closes with OK.
    if (!result.failed.isEmpty())
        QMessageBox::information(
            this, windowTitle(), FailedDocumentsMessage(result.failed, result.cases, DocumentImportKind::DataFile));
    accept();
}

} // namespace vx
