// The classification window's "Apply" page: a typed or opened document, a list of document files, the
// cases of the open project or the records of another data file classified with the learned model, and
// the results stored back as variables of that data file.
#include "classification/ui/ClassificationApply.h"

#include "classification/NaiveBayes.h"
#include "classification/NearestNeighbours.h"
#include "classification/ui/ApplyDialogs.h"
#include "classification/ui/ClassificationControls.h"
#include "classification/ui/ClassificationState.h"

#include "common/SystemMissing.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/files/AtomicFile.h"
#include "common/files/FileUtils.h"
#include "common/richtext/RichTextPlainText.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "data/filter/CaseFilter.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectPackage.h"
#include "data/project/ProjectTableScopes.h"
#include "data/project/ProjectWindowHooks.h"
#include "data/project/TableStructure.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/text/FieldText.h"
#include "data/variables/VariableInfo.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/preprocess/PreprocessingRoutine.h"
#include "engine/run/Session.h"
#include "import/DocumentConversion.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace vx
{

namespace
{

    // The ";;" separates the entries of the dialog's type list, and the first one is preselected.
    // The text here is only marked for translation; OpenBtnClick passes it through tr when it asks
    // for a file.
    const char* const kDocumentFilter = QT_TRANSLATE_NOOP("ClassificationApply",
        "Document files (*.pdf *.rtf *.txt *.doc *.htm *.html *.wri *.wpd);;Acrobat PDF (*.pdf);;Rich Text Format "
        "(*.rtf);;MS Word (*.doc);;WordPerfect (*.wpd);;HTML (*.htm *.html);;Ascii file (*.txt);;All (*)");
    const char* const kDataFilter = QT_TRANSLATE_NOOP(
        "ClassificationApply", "Marrowby or Ferrolt file (*.wpj *.qpj);;Ferrolt 1.0 to 2.5 data file (*.dbf)");

    // The folder of the work folder into which an external project package is unpacked.
    QString externalPackageFolder(const ProgramState& program)
    {
        // Without a work folder set, the system's temporary folder is used. OpenExternalDataFile
        // deletes the "Classify" folder with everything in it before each unpacking, so nothing
        // that must last can be kept there.
        const QString base = program.WorkTempFolder.isEmpty() ? QDir::tempPath() : program.WorkTempFolder;
        return QDir(base).filePath(QStringLiteral("Classify"));
    }

    // A text file as the reader of its extension sees it: through the document conversion, by the file's
    // own extension, never through a file of the current folder.
    bool loadDocumentText(Session& session, const QString& file, QString& text)
    {
        // The conversion fills a document that lives only for this call, and its plain text is
        // what gets classified. On failure the function returns false and leaves the caller's text
        // untouched.
        QTextDocument document;
        const auto progress = [](const QString& text, double percent) { ShowProgress(text, false, percent); };
        if (!ConvertDocumentFile(
                document, file, true, WithProgramFolders(session.documentConversion(), session.program()), progress))
            return false;
        text = GetRichTextPlainText(document);
        return true;
    }

    // Appends bytes (CR LF lines) to a side file, through a new file renamed into place.
    void appendToSideFile(const QString& path, const QString& lines)
    {
        // The whole file is read, extended in memory and written again, so a failed write is
        // reported without a half-appended line in the old file. A file that does not exist yet
        // starts as empty bytes.
        QByteArray bytes;
        QFile f(path);
        if (f.exists()) {
            if (!f.open(QIODevice::ReadOnly))
                throw std::runtime_error(
                    QCoreApplication::translate("ClassificationApply", "Cannot read %1").arg(path).toStdString());
            bytes = f.readAll();
            f.close();
        }
        // Line ends at the end of the old content are reduced to exactly one, so no empty line
        // comes between old and new entries. "A", CR LF, CR LF followed by "B", CR LF becomes two
        // adjacent lines. The caller supplies the line end after its own last line.
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        if (!bytes.isEmpty())
            bytes += "\r\n";
        bytes += lines.toUtf8();
        QString error;
        if (!WriteFileAtomically(path, bytes, &error))
            throw std::runtime_error(error.toStdString());
    }

    // The value-label lines the variable to predict has, following its link (empty when it has none).
    QStringList predictedVariableLabels(const ProjectVariables& variables, const QString& variable)
    {
        const VariableInfo* v = FindVariableInfo(variables, variable);
        if (!v)
            return {};
        const QList<VariableInfo>& list = variables.VariableList;
        // One link is followed, by its index in VariableList. An index outside the list, such as
        // -1 for no link, leaves the variable with its own labels.
        if (v->linkTo >= 0 && v->linkTo < list.size())
            v = &list[v->linkTo];
        return v->valueLabels;
    }

} // namespace

ClassificationApply::ClassificationApply(ApplyTargets targets)
    : t_(std::move(targets))
{
}

ClassificationApply::~ClassificationApply() = default;

// Creates the widgets of the page, keeps them in t_.ui, where the other methods reach them, and
// connects their signals. ClassificationMethodList is not made here but is read by the
// CheckButtons call at the end, so it has to exist before this is called.
void ClassificationApply::buildApplyPage()
{
    auto* page = new QWidget(t_.ui.Notebook);
    auto* layout = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(tr("Classify:"), page));
    t_.ui.ClassifyWhat = new QComboBox(page);
    t_.ui.ClassifyWhat->setObjectName(QStringLiteral("ClassifyWhat"));
    // The order of the entries is a contract: the current index is compared directly with
    // SingleDocument, ListOfDocuments, CurrentDataFile and ExternalDataFile throughout the class.
    // An entry moved or inserted here needs the same change in those constants.
    t_.ui.ClassifyWhat->addItems(
        { tr("Single document"), tr("List of documents"), tr("Current data file"), tr("External data file") });
    bar->addWidget(t_.ui.ClassifyWhat);
    const auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, page);
        b->setObjectName(QLatin1String(name));
        bar->addWidget(b);
        return b;
    };
    t_.ui.OpenBtn = button("OpenBtn", tr("Open file"));
    t_.ui.EditBtn = button("EditBtn", tr("Edit list"));
    t_.ui.ClassifyBtn = button("ClassifyBtn", tr("Classify"));
    t_.ui.DataExportBtn = button("DataExportBtn", tr("Store classification results in datafile"));
    bar->addStretch();
    layout->addLayout(bar);
    auto* split = new QSplitter(Qt::Vertical, page);
    auto* input = new QWidget(split);
    auto* inputLayout = new QVBoxLayout(input);
    inputLayout->setContentsMargins(0, 0, 0, 0);
    t_.ui.Editor = new QTextEdit(input);
    t_.ui.Editor->setObjectName(QStringLiteral("Editor"));
    t_.ui.Editor->setAcceptRichText(true);
    inputLayout->addWidget(t_.ui.Editor);
    t_.ui.FileListBox = new QListWidget(input);
    t_.ui.FileListBox->setObjectName(QStringLiteral("FileListBox"));
    inputLayout->addWidget(t_.ui.FileListBox);
    t_.ui.DataPanel = new QWidget(input);
    auto* dataLayout = new QVBoxLayout(t_.ui.DataPanel);
    dataLayout->setContentsMargins(0, 0, 0, 0);
    t_.ui.ExternalLabel = new QLabel(t_.ui.DataPanel);
    t_.ui.ExternalLabel->setObjectName(QStringLiteral("ExternalLabel"));
    t_.ui.TheMemo = new QPlainTextEdit(t_.ui.DataPanel);
    t_.ui.TheMemo->setObjectName(QStringLiteral("TheMemo"));
    t_.ui.TheMemo->setReadOnly(true);
    auto* dataSplit = new QSplitter(Qt::Horizontal, t_.ui.DataPanel);
    t_.ui.ExternalGrid = new StringGrid(dataSplit);
    t_.ui.ExternalGrid->setObjectName(QStringLiteral("DBGrid1"));
    t_.ui.ExternalGrid->setColCount(1);
    t_.ui.ExternalGrid->setRowCount(2);
    t_.ui.ExternalGrid->setFixedRows(1);
    dataSplit->addWidget(t_.ui.ExternalGrid);
    dataSplit->addWidget(t_.ui.TheMemo);
    dataLayout->addWidget(t_.ui.ExternalLabel);
    dataLayout->addWidget(dataSplit, 1);
    inputLayout->addWidget(t_.ui.DataPanel);
    t_.ui.ClassificationGrid = new StringGrid(split);
    t_.ui.ClassificationGrid->setObjectName(QStringLiteral("ClassificationGrid"));
    t_.ui.ClassificationGrid->setColCount(2);
    t_.ui.ClassificationGrid->setRowCount(2);
    t_.ui.ClassificationGrid->setFixedRows(1);
    // The tag records which kind of input the results in the grid belong to. -1 equals none of the
    // four entries of the list, so nothing can be stored until a classification sets it.
    t_.ui.ClassificationGrid->setTag(-1);
    split->addWidget(input);
    split->addWidget(t_.ui.ClassificationGrid);
    layout->addWidget(split, 1);
    t_.ui.Notebook->addTab(page, tr("Apply"));
    // The signals are connected only after the list has been filled and the grids exist. Adding
    // the first entries changes the current index, and an earlier connection would run
    // ClassifyWhatChange while ClassificationGrid is not yet made.
    QObject::connect(t_.ui.ClassifyWhat, &QComboBox::currentIndexChanged, &t_.parent, [this] { ClassifyWhatChange(); });
    QObject::connect(t_.ui.OpenBtn, &QPushButton::clicked, &t_.parent, [this] { OpenBtnClick(); });
    QObject::connect(t_.ui.EditBtn, &QPushButton::clicked, &t_.parent, [this] { EditBtnClick(); });
    QObject::connect(t_.ui.ClassifyBtn, &QPushButton::clicked, &t_.parent, [this] { ClassifyBtnClick(); });
    QObject::connect(t_.ui.DataExportBtn, &QPushButton::clicked, &t_.parent, [this] { DataExportBtnClick(); });
    QObject::connect(t_.ui.Editor, &QTextEdit::textChanged, &t_.parent, [this] { CheckButtons(); });
    // The index counts rows below the header, while the cells of StringGrid are addressed with the
    // header included. With one fixed row, a click on the first result has index row 0 and is
    // passed on as grid row 1.
    QObject::connect(t_.ui.ClassificationGrid, &QTableView::clicked, &t_.parent, [this](const QModelIndex& index) {
        ClassificationGridSelectCell(index.row() + t_.ui.ClassificationGrid->fixedRows());
    });
    QObject::connect(t_.ui.ExternalGrid, &QTableView::clicked, &t_.parent,
        [this](const QModelIndex& index) { ExternalGridSelectCell(index.row() + t_.ui.ExternalGrid->fixedRows()); });
    CheckButtons();
}

// Keeps files_ and the visible list in step. Classification reads files_, not the list box, so a
// change made to the list box alone would have no effect on what is classified.
void ClassificationApply::setFileList(const QStringList& files)
{
    files_ = files;
    t_.ui.FileListBox->clear();
    t_.ui.FileListBox->addItems(files);
    CheckButtons();
}

// Derives the visibility and enabling of the page's controls from the present state, so it can be
// called after any change. It also has one lasting effect: leaving the external data file closes
// its table.
void ClassificationApply::CheckButtons()
{
    try {
        const int kind = t_.ui.ClassifyWhat->currentIndex();
        // The input panel is hidden for the open project, whose cases need none.
        t_.ui.Editor->parentWidget()->setVisible(kind != CurrentDataFile);
        t_.ui.Editor->setVisible(kind == SingleDocument);
        t_.ui.OpenBtn->setVisible(kind == SingleDocument || kind == ExternalDataFile);
        t_.ui.EditBtn->setVisible(kind == ListOfDocuments);
        t_.ui.FileListBox->setVisible(kind == ListOfDocuments);
        t_.ui.DataPanel->setVisible(kind == ExternalDataFile);
        // The table is released as soon as another kind of input is chosen. Coming back to the
        // external data file therefore needs a new choice of file before Classify is enabled.
        if (kind != ExternalDataFile && externalTable_) {
            closeExternalTable();
            t_.ui.TheMemo->clear();
        }
        // A model counts as learned when it has at least one class. Which of the two models is
        // asked depends on the method selected in the list at this moment.
        const bool model = (t_.ui.ClassificationMethodList->currentIndex() == int(ClassifierMethod::NaiveBayes)
                                   ? t_.learned.bayes.classCount()
                                   : t_.learned.knn.classCount())
            > 0;
        // Besides a model there must be something to classify: text other than white space in the
        // editor, at least one listed file, or an open external table. The open project needs no
        // further condition.
        t_.ui.ClassifyBtn->setEnabled(model
            && (kind == CurrentDataFile || (kind == SingleDocument && !t_.ui.Editor->toPlainText().trimmed().isEmpty())
                || (kind == ListOfDocuments && !files_.isEmpty())
                || (kind == ExternalDataFile && externalTable_ && externalTable_->isOpen())));
        t_.ui.DataExportBtn->setVisible(kind == CurrentDataFile || kind == ExternalDataFile);
        // Results can be stored only when they belong to the kind now selected and the run reached
        // its end or was stopped by the user. A run that ended in an error leaves classified_
        // false.
        t_.ui.DataExportBtn->setEnabled(t_.ui.ClassificationGrid->tag() == kind && classified_);
    } catch (const std::exception&) {
        // Only the buttons' states are set here; the next change sets them again.
    }
}

// Drops the results of the previous input. The grid is cut to its header and one row, which is
// then blanked, and the predictions behind it go too, since their record numbers mean nothing for
// another source. OpenExternalDataFile uses it for the same purpose after changing the table.
void ClassificationApply::ClassifyWhatChange()
{
    t_.ui.ClassificationGrid->setTag(-1);
    t_.ui.ClassificationGrid->setRowCount(2);
    for (int c = 0; c < t_.ui.ClassificationGrid->colCount(); ++c)
        t_.ui.ClassificationGrid->setCell(c, 1, QString());
    classified_ = false;
    applyRows_.clear();
    CheckButtons();
}

void ClassificationApply::EditBtnClick()
{
    FileListDialog dialog(&t_.parent);
    dialog.setFiles(files_);
    // The dialog works on the list it was given, and files_ is replaced only on acceptance, so
    // cancelling keeps the previous list.
    if (t_.runDialog(dialog) == QDialog::Accepted)
        setFileList(dialog.files());
}

void ClassificationApply::OpenBtnClick()
{
    const bool external = t_.ui.ClassifyWhat->currentIndex() == ExternalDataFile;
    const QString caption = tr("Open");
    const QString filter = external ? tr(kDataFilter) : tr(kDocumentFilter);
    // When a chooseOpenFile function was supplied, it takes the place of the standard file dialog.
    // An empty name from either one means that nothing was chosen, and the present document or
    // table stays.
    const QString file = t_.chooseOpenFile ? t_.chooseOpenFile(caption, filter)
                                           : QFileDialog::getOpenFileName(&t_.parent, caption, QString(), filter);
    if (file.isEmpty()) {
        CheckButtons();
        return;
    }
    if (external) {
        OpenExternalDataFile(file);
    } else {
        QString text;
        // The editor receives only the plain text of the file, even though it accepts rich text.
        // Its textChanged signal then updates the buttons through CheckButtons.
        if (loadDocumentText(t_.session, file, text))
            t_.ui.Editor->setPlainText(text);
        else
            ShowProgramMessage(tr("Cannot read %1").arg(QDir::toNativeSeparators(file)));
    }
    CheckButtons();
}

// ---------------------------------------------------------------- the external data file

void ClassificationApply::closeExternalTable()
{
    // Can be called with no table open. The pointer is reset even if closing throws, because the
    // other methods take a null externalTable_ to mean that there is no external data file.
    if (externalTable_) {
        try {
            externalTable_->close();
        } catch (...) {
            // Closing can only fail on writing the sort index, which is rebuilt when needed; the records are written at
            // each post.
        }
        externalTable_.reset();
    }
}

// Finds the table behind the chosen file, opens it, asks which fields hold the text and fills the
// grid. The previous table is closed first, which also matters for packages: they are all unpacked
// into the same folder, whose files must not be in use when it is emptied. Returns true only if a
// table is still open at the end.
bool ClassificationApply::OpenExternalDataFile(const QString& path)
{
    closeExternalTable();
    t_.ui.TheMemo->clear();
    t_.ui.ExternalLabel->clear();
    externalFile_ = path;
    externalTablePath_.clear();
    QString table;
    // The name decides the route. A name without ".qpj" leads to the .DBF that belongs to it, so
    // choosing a project file or its table ends at the same place; a package has to be unpacked
    // first.
    if (!path.toLower().contains(QLatin1String(".qpj"))) {
        table = SideFilePath(path, QStringLiteral(".DBF"));
    } else if (QFile::exists(path)) {
        // The package's working files go to a folder of their own in the work folder.
        const QString folder = externalPackageFolder(t_.session.program());
        // The folder is emptied so that the search for MRWProj.dbf cannot find the table of a
        // package opened earlier.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QString detail;
        if (UnpackPackage(path, folder, &detail) == UnpackResult::Done)
            table = FindFileNoCase(folder, QStringLiteral("MRWProj.dbf"));
        // A table that was not found still gets a full path, and the existence test below then
        // gives the same message as for a missing file.
        if (table.isEmpty())
            table = QDir(folder).filePath(QStringLiteral("MRWProj.dbf"));
    }
    if (table.isEmpty() || !QFile::exists(table)) {
        ShowProgramMessage(tr("File not found!"));
        return false;
    }
    // While busy_ is set, clicks in the two grids are ignored, so no handler reaches for the table
    // while it is being opened.
    busy_ = true;
    try {
        externalTable_ = std::make_unique<VfpTable>();
        externalTable_->setDateFormat(t_.session.data().dateSettings().TableDates);
        externalTable_->open(table);
    } catch (const std::exception& e) {
        busy_ = false;
        // The object was created before open failed. It is dropped so that externalTable_ is never
        // left pointing at a table that did not open.
        externalTable_.reset();
        ShowProgramMessage(QString::fromUtf8(e.what()));
        return false;
    }
    busy_ = false;
    externalTablePath_ = table;
    t_.ui.ExternalLabel->setText(QDir::toNativeSeparators(path));
    // The fields chosen last time are handed to the dialog, and textFields_ changes only on
    // acceptance. Without a choice of text fields there is nothing to classify, so cancelling
    // closes the table again.
    SelectTextDialog dialog(t_.session.data().variables(), *externalTable_, textFields_, &t_.parent);
    if (t_.runDialog(dialog) == QDialog::Accepted) {
        textFields_ = dialog.chosen();
        fillExternalGrid();
        // Filling the grid walks the table to its end. Without going back to the first record,
        // showExternalRecord would find the end of the table and leave the text box empty.
        externalTable_->first();
        showExternalRecord();
    } else {
        closeExternalTable();
    }
    // Results still in the grid were made from the previous table. They are dropped here, after
    // the new table is settled, and the buttons are set at the same time.
    ClassifyWhatChange();
    return externalTable_ != nullptr;
}

QString ClassificationApply::externalRecordText()
{
    // Joins the chosen fields of the current record, in the order chosen, into the one text that
    // is classified. The field names are left out here, unlike in showExternalRecord, so they
    // cannot count as words of the document.
    QStringList parts;
    for (const QString& name : textFields_)
        parts << GetTableFieldPlainText(*externalTable_, t_.session.caseReading(), name);
    return parts.join(QStringLiteral("\r\n"));
}

void ClassificationApply::showExternalRecord()
{
    // Shows the current record for reading only, each field under its name in brackets. Past the
    // last record the box is simply left empty.
    t_.ui.TheMemo->clear();
    if (!externalTable_ || !externalTable_->isOpen() || externalTable_->eof())
        return;
    QString memo;
    for (const QString& name : textFields_)
        memo += QLatin1Char('[') + name + QStringLiteral("]\n\n")
            + GetTableFieldPlainText(*externalTable_, t_.session.caseReading(), name) + QStringLiteral("\n\n");
    t_.ui.TheMemo->setPlainText(memo);
}

// Shows the record behind a result and selects the same record in the data grid. Both grids hold
// the record number in column 0, written the same way, so comparing the cell texts finds the
// matching row. While busy_ is set the click is ignored, because goTo would move the table under a
// running loop.
void ClassificationApply::ClassificationGridSelectCell(int row)
{
    if (busy_ || t_.ui.ClassificationGrid->tag() != ExternalDataFile || !externalTable_ || row < 1)
        return;
    try {
        // The blank row of an empty grid has no number in column 0, so the conversion fails and
        // the click does nothing.
        bool ok = false;
        const qint64 record = t_.ui.ClassificationGrid->cell(0, row).toLongLong(&ok);
        if (!ok)
            return;
        externalTable_->goTo(record);
        showExternalRecord();
        for (int r = 1; r < t_.ui.ExternalGrid->rowCount(); ++r)
            if (t_.ui.ExternalGrid->cell(0, r) == t_.ui.ClassificationGrid->cell(0, row)) {
                t_.ui.ExternalGrid->selectGridRow(r);
                break;
            }
    } catch (const std::exception&) {
        // Only the record shown beside the row fails; the results stay as they are.
    }
}

// Rebuilds the data grid from the open table: a header of field names, then one row per record
// with its number in column 0. The grid is emptied first, so a call without an open table leaves
// only the "#" header and a blank row. The table is left past its last record.
void ClassificationApply::fillExternalGrid()
{
    StringGrid& g = *t_.ui.ExternalGrid;
    g.beginUpdate();
    g.setColCount(1);
    g.setRowCount(2);
    for (int c = 0; c < g.colCount(); ++c)
        g.setCell(c, 1, QString());
    g.setCell(0, 0, QStringLiteral("#"));
    if (!externalTable_ || !externalTable_->isOpen()) {
        g.endUpdate();
        return;
    }
    // The grid leaves out the field R3C_N0, so grid columns and table fields do not run in step.
    // This list translates: grid column c + 1 shows table field fields[c].
    QList<int> fields;
    for (int i = 0; i < externalTable_->fieldCount(); ++i)
        if (externalTable_->field(i).name.compare(QLatin1String("R3C_N0"), Qt::CaseInsensitive) != 0)
            fields << i;
    g.setColCount(int(fields.size()) + 1);
    for (int c = 0; c < fields.size(); ++c)
        g.setCell(c + 1, 0, externalTable_->field(fields[c]).name);
    int row = 0;
    for (externalTable_->first(); !externalTable_->eof(); externalTable_->next()) {
        ++row;
        // The grid keeps at least its header and one row, even for an empty table. The first
        // record gives max(2, 2), the second 3 rows, and so on.
        g.setRowCount(std::max(2, row + 1));
        g.setCell(0, row, QString::number(externalTable_->recNo()));
        for (int c = 0; c < fields.size(); ++c) {
            const TableField& f = externalTable_->field(fields[c]);
            const FieldKind k = f.kind();
            QString text;
            if (k == FieldKind::Memo || k == FieldKind::Blob) {
                // Documents show the beginning of their plain text.
                try {
                    text = GetTableFieldPlainText(*externalTable_, t_.session.caseReading(), f.name).left(255);
                } catch (const std::exception&) {
                    // A document that cannot be read shows no text in the grid.
                }
                // Line ends become spaces so that the start of a document stays on one line in its
                // cell.
                text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            } else {
                const QVariant v = externalTable_->value(fields[c]);
                if (v.isValid() && !v.isNull()) {
                    // Floating-point values are written by FloatToText and everything else by the
                    // value's own text. For a text field the conversion to a number is harmless,
                    // since the missing-value codes are compared only when the value is of a
                    // numeric type.
                    const bool number = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
                    const double x = v.toDouble();
                    // Numbers at the program's missing-value codes stay empty.
                    if (!(number || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
                        || !(x == SystemMissing || x == double(IntegerMissing)))
                        text = number ? FloatToText(x) : v.toString().trimmed();
                }
            }
            g.setCell(c + 1, row, text);
        }
    }
    g.endUpdate();
    g.autoSizeColumns(10);
    // A long text would otherwise make its column as wide as the text. Columns are capped at 300,
    // and the record number in column 0 keeps its fitted width.
    for (int c = 1; c < g.colCount(); ++c)
        g.setColWidth(c, std::min(g.colWidth(c), 300));
}

// The counterpart of ClassificationGridSelectCell: it shows the clicked record and selects its
// result, if there is one.
void ClassificationApply::ExternalGridSelectCell(int row)
{
    if (busy_ || !externalTable_ || row < 1 || row >= t_.ui.ExternalGrid->rowCount())
        return;
    try {
        bool ok = false;
        const qint64 record = t_.ui.ExternalGrid->cell(0, row).toLongLong(&ok);
        if (!ok)
            return;
        externalTable_->goTo(record);
        showExternalRecord();
        // The results are searched only when they come from the external table. For other inputs
        // column 0 holds document names or the record numbers of the open project, and an equal
        // number there would be a different case.
        if (t_.ui.ClassificationGrid->tag() == ExternalDataFile)
            for (int r = 1; r < t_.ui.ClassificationGrid->rowCount(); ++r)
                if (t_.ui.ClassificationGrid->cell(0, r) == t_.ui.ExternalGrid->cell(0, row)) {
                    t_.ui.ClassificationGrid->selectGridRow(r);
                    break;
                }
    } catch (const std::exception&) {
        // Only the record shown beside the row fails; the results stay as they are.
    }
}

// ---------------------------------------------------------------- Classify

QString ClassificationApply::classifyTextItems(const QString& text, double& tokens, quint32 clone)
{
    // Set before any return, so an empty text reports zero tokens rather than whatever the
    // caller's variable held.
    tokens = 0;
    if (text.isEmpty())
        return {};
    // A supplied analyzeText replaces the content analysis engine entirely. ClassifyBtnClick then
    // creates no clone and passes 0, which is why this test must come before the engine calls.
    if (t_.analyzeText)
        return t_.analyzeText(text, tokens);
    QString lines;
    // The analysis has to run before the token count is asked for, since the count is that of the
    // document the clone has just processed.
    ContentAnalysis_CategoriesAndFrequenciesFromText(text, clone, lines);
    tokens = ContentAnalysis_NumberOfTokensInDocument(clone);
    return lines;
}

void ClassificationApply::setResultHeaders(const Prediction& p, int classes)
{
    // Score columns begin at 2, after the name and the predicted class. Class i of the prediction
    // heads column 2 + i, the same column in which ClassifyTheText writes score i.
    for (int i = 0; i < classes; ++i)
        t_.ui.ClassificationGrid->setCell(2 + i, 0, t_.learned.state.classLabel(p.classes.value(i)));
}

// Takes one text through the whole chain: optional preprocessing, content analysis, a feature
// vector and the learned model, then writes the outcome to the grid row and to applyRows_. The
// text is taken by value because the preprocessing changes it. An exception from any step is left
// to the caller.
void ClassificationApply::ClassifyTheText(int row, QString text, bool withPreprocessing, quint32 clone)
{
    PreprocessingRoutine& routine = t_.session.preprocessing();
    if (withPreprocessing && routine.isActive())
        routine.apply(text);
    double tokens = 0;
    const TextItems items = ParseTextItems(classifyTextItems(text, tokens, clone), tokens);
    // The vector is built with the features, options and weights kept from learning, so a new text
    // is measured on the same scale as the texts the model was learned from. Taking present
    // settings instead would make the scores meaningless.
    const std::vector<double> x = TextFeatureVector(items, t_.learned.state.run.features, t_.learned.options.learnUsing,
        t_.learned.options.weighting, t_.learned.weights);
    const Prediction p = ClassifyVector(
        t_.learned.options.method, t_.learned.bayes, t_.learned.knn, x, NeighbourRule::WithOrdinalRule);
    const int k = int(p.scores.size());
    for (int i = 0; i < k; ++i)
        t_.ui.ClassificationGrid->setCell(2 + i, row, QLocale().toString(p.scores[size_t(i)], 'f', 4));
    if (row == 1)
        setResultHeaders(p, k);
    // A prediction without a class leaves the cell blank instead of looking up a label for an
    // empty value.
    t_.ui.ClassificationGrid->setCell(
        1, row, p.classValue.isEmpty() ? QString() : t_.learned.state.classLabel(p.classValue));
    // Grid row 1 belongs to applyRows_[0], so the caller has to append the entry before calling.
    // The mark is set only here, after everything has succeeded; an entry whose text failed stays
    // unmarked and is passed over when results are stored.
    if (row >= 1 && size_t(row) <= applyRows_.size()) {
        applyRows_[size_t(row - 1)].classified = true;
        applyRows_[size_t(row - 1)].prediction = p;
    }
}

// Prepares the engine, the model and the grid, then classifies the items of the selected kind one
// by one with ClassifyTheText. Each item gets its entry in applyRows_ and its grid row before its
// text is classified, which keeps the two in step.
void ClassificationApply::ClassifyBtnClick()
{
    const int kind = t_.ui.ClassifyWhat->currentIndex();
    quint32 clone = 0;
    // Undoes the temporary state on every way out, including exceptions. It refers to the clone
    // variable rather than copying it, so it sees the handle assigned later. CheckButtons comes
    // last, when the results and busy_ have their final values.
    struct Cleanup {
        ClassificationApply* self;
        quint32& clone;
        bool cursor = false;
        ~Cleanup()
        {
            if (clone != 0)
                ContentAnalysis_Destroy(clone);
            ShowProgress(QString(), false, 0);
            if (cursor)
                QApplication::restoreOverrideCursor();
            self->busy_ = false;
            self->t_.session.progress().StopRequested = false;
            self->CheckButtons();
        }
    } cleanup { this, clone };
    try {
        if (!t_.analyzeText) {
            clone = ContentAnalysis_CreateClone(0);
            ContentAnalysis_SetProcessLeftovers(true, clone);
        }
        // A naive Bayes model learned with fold rows is learned again whole; the validation chosen stays.
        if (t_.learned.learnedOnFolds && t_.learned.options.method == ClassifierMethod::NaiveBayes) {
            t_.learned.learnWhole();
        }
        // The grid is claimed for this kind, but classified_ stays false until the loop is over.
        // An exception in between therefore leaves rows on view that cannot be stored.
        t_.ui.ClassificationGrid->setTag(kind);
        classified_ = false;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cleanup.cursor = true;
        t_.learned.bayes.setFoldRowCount(0);
        const bool bayes = t_.learned.options.method == ClassifierMethod::NaiveBayes;
        const int k = bayes ? t_.learned.bayes.classCount() : t_.learned.knn.classCount();
        StringGrid& g = *t_.ui.ClassificationGrid;
        g.beginUpdate();
        // Two columns precede the k scores, and the open project has one more for the value the
        // case really has. With 3 classes that makes 6 columns: scores in 2 to 4 and the known
        // value in 5, which is k + 2. The other kinds have 5.
        g.setColCount(kind == CurrentDataFile ? k + 3 : k + 2);
        g.setRowCount(2);
        for (int c = 0; c < g.colCount(); ++c) {
            g.setCell(c, 0, QString());
            g.setCell(c, 1, QString());
        }
        g.setCell(0, 0, kind == CurrentDataFile || kind == ExternalDataFile ? tr("Case") : tr("Document"));
        g.setCell(1, 0, tr("Classification"));
        if (kind == CurrentDataFile)
            g.setCell(k + 2, 0, t_.learned.variable);
        g.endUpdate();
        applyRows_.clear();
        t_.session.progress().StopRequested = false;
        QElapsedTimer shown;
        shown.start();
        // The display is refreshed at most every half second, so that many short texts are not
        // slowed down by it. The stop request is checked at every call, and false tells the loop
        // to end.
        const auto progress = [&](qint64 done, qint64 total) {
            if (shown.elapsed() >= 500) {
                ShowProgress(tr("Classification"), true, total > 0 ? double(done) / double(total) * 100 : 0);
                shown.restart();
            }
            return !t_.session.progress().StopRequested;
        };

        if (kind == SingleDocument) {
            applyRows_.push_back(ApplyRow { tr("Open document"), 0, false, {} });
            g.setCell(0, 1, tr("Open document"));
            ClassifyTheText(1, GetRichTextPlainText(*t_.ui.Editor->document()), true, clone);
        } else if (kind == ListOfDocuments) {
            g.setRowCount(std::max(2, int(files_.size()) + 1));
            for (qsizetype i = 0; i < files_.size(); ++i) {
                const int row = int(i) + 1;
                // The entry and the name are written before the stop request is checked, so a
                // stopped run shows the file it stopped at without a result.
                applyRows_.push_back(ApplyRow { files_[i], 0, false, {} });
                g.setCell(0, row, QFileInfo(files_[i]).fileName());
                if (!progress(i, files_.size()))
                    break;
                // Each file has its own handler, so one bad file does not end the run. In the
                // loops over data records an error goes to the outer handler and ends the
                // classification.
                try {
                    QString text;
                    if (loadDocumentText(t_.session, files_[i], text))
                        ClassifyTheText(row, text, true, clone);
                } catch (const std::exception&) {
                    // A file that cannot be read or classified keeps its row with its name only.
                }
                if (i == 0)
                    g.autoSizeColumns(10);
            }
        } else if (kind == CurrentDataFile) {
            DataModule& dm = t_.session.data();
            const CaseReading reading = t_.session.caseReading();
            const qint64 total = dm.DataRecordCount();
            const QStringList documents = t_.session.project().TextVariables;
            qint64 done = 0;
            for (dm.DataFirst(); !dm.DataEof(); dm.DataNext(), ++done) {
                if (!progress(done, total))
                    break;
                const qint64 record = dm.DataRecNo();
                // The record number is kept with the prediction and is what later finds the case
                // again when the results are stored. The position in the grid plays no part in
                // that.
                applyRows_.push_back(ApplyRow { QString::number(record), record, false, {} });
                const int row = int(applyRows_.size());
                g.setRowCount(std::max(2, row + 1));
                g.setCell(0, row, QString::number(record));
                QStringList parts;
                for (const QString& name : documents)
                    parts << GetFieldPlainText(dm, name, reading);
                // The document variables of a case are joined into one text and classified without
                // the preprocessing step that opened documents get here.
                ClassifyTheText(row, parts.join(QStringLiteral("\r\n")), false, clone);
                // The value already in the data file goes beside the predicted one, shown as its
                // label so that the two can be compared at a glance.
                g.setCell(k + 2, row,
                    GetValueLabel(
                        dm.variables(), dm.GetStringByName(t_.learned.variable).trimmed(), t_.learned.variable, false));
            }
            // This is also reached when the user stopped the loop. The cases classified up to then
            // can be stored, and the others have no prediction and keep their values.
            classified_ = true;
        } else if (kind == ExternalDataFile && externalTable_) {
            // The loop depends on the table's current record. With busy_ set, a click handled in
            // between cannot move it through goTo and make the loop skip or repeat records. After
            // an exception, Cleanup takes the mark away.
            busy_ = true;
            const qint64 total = externalTable_->recordCount();
            qint64 done = 0;
            for (externalTable_->first(); !externalTable_->eof(); externalTable_->next(), ++done) {
                if (!progress(done, total))
                    break;
                const qint64 record = externalTable_->recNo();
                applyRows_.push_back(ApplyRow { QString::number(record), record, false, {} });
                const int row = int(applyRows_.size());
                g.setRowCount(std::max(2, row + 1));
                g.setCell(0, row, QString::number(record));
                ClassifyTheText(row, externalRecordText(), false, clone);
            }
            busy_ = false;
            externalTable_->first();
            classified_ = true;
        }
        if (kind == SingleDocument || kind == ListOfDocuments)
            classified_ = true;
        g.autoSizeColumns(10);
    } catch (const std::exception& e) {
        ShowProgramMessage(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowProgramMessage(tr("Error during the classification"));
    }
}

// ---------------------------------------------------------------- storing the results

void ClassificationApply::DataExportBtnClick()
{
    // Asks for the variable names, plans the variables and hands them to the method for the open
    // project or the external table. Nothing happens unless the grid holds results for the kind
    // now selected.
    const int kind = t_.ui.ClassifyWhat->currentIndex();
    if (t_.ui.ClassificationGrid->tag() != kind || !classified_
        || (kind != CurrentDataFile && kind != ExternalDataFile))
        return;
    SaveClassDialog dialog(t_.learned.variable, &t_.parent);
    if (t_.runDialog(dialog) != QDialog::Accepted)
        return;
    QStringList labels;
    // The class labels are read from the headers of the score columns. The last column of the open
    // project holds the known value and is left out: with 3 classes its 6 columns give c = 2 to 4,
    // the same as the 5 columns of an external file.
    for (int c = 2; c < t_.ui.ClassificationGrid->colCount() - (kind == CurrentDataFile ? 1 : 0); ++c)
        labels << t_.ui.ClassificationGrid->cell(c, 0);
    const QList<StoredVariable> vars
        = PlanStoredVariables(dialog.predictionName(), dialog.scorePrefix(), t_.learned.variable, labels);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (kind == CurrentDataFile)
            StoreResultsInProject(vars);
        else
            StoreResultsInExternalTable(vars);
    } catch (const std::exception& e) {
        ShowProgress(QString(), false, 0);
        ShowProgramMessage(QString::fromUtf8(e.what()));
    }
    // The restructuring of the table leaves its progress shown.
    ShowProgress(QString(), false, 0);
    QApplication::restoreOverrideCursor();
    // StoreResultsInExternalTable sets busy_ and clears it at its normal end only. Clearing it
    // here as well keeps the grids responding after an exception.
    busy_ = false;
}

bool ClassificationApply::askStoreQuestion(
    const QList<StoredVariable>& vars, const std::function<bool(const QString&)>& exists)
{
    // Each planned variable is counted as new or already present, and the question is worded from
    // both numbers. With 4 variables of which 1 exists, it is asked for 3 new and 1 existing. The
    // callback lets both kinds of data file share this.
    int fresh = 0, existing = 0;
    for (const StoredVariable& v : vars)
        (exists(v.name) ? existing : fresh) += 1;
    return AskYesNo(StoreQuestion(fresh, existing));
}

// Indexes the usable predictions by record number; if a number came up twice, the first would be
// kept. The pointers lead into applyRows_, so the result is valid only while that list is not
// changed.
QHash<qint64, const Prediction*> ClassificationApply::storedPredictions() const
{
    QHash<qint64, const Prediction*> byRecord;
    for (const ApplyRow& r : applyRows_)
        if (r.classified && !byRecord.contains(r.record))
            byRecord.insert(r.record, &r.prediction);
    return byRecord;
}

// Hands the values of one case to the given function, which does the writing for either kind of
// file. A score the prediction does not have causes no call at all, so that field keeps its
// content.
void ClassificationApply::writeStoredValues(const QList<StoredVariable>& vars, const Prediction& p,
    const std::function<void(const QString&, const QVariant&)>& set)
{
    for (const StoredVariable& v : vars) {
        if (v.prediction()) {
            // The predicted class is stored as an integer code. A class value that is empty or not
            // a whole number is passed on as an invalid value, which StoreResultsInProject turns
            // into clearing the field.
            bool ok = false;
            const qint64 code = p.classValue.trimmed().toLongLong(&ok);
            set(v.name, ok ? QVariant(code) : QVariant());
        } else if (size_t(v.scoreIndex) < p.scores.size()) {
            // The score as the grid shows it (4 decimals).
            set(v.name, std::round(p.scores[size_t(v.scoreIndex)] * 10000.0) / 10000.0);
        }
    }
}

// Adds the variables that are missing, describes them in the project's variable information, then
// writes the predictions case by case. Existing variables are only overwritten. Nothing is changed
// before the user has agreed to the question.
void ClassificationApply::StoreResultsInProject(const QList<StoredVariable>& vars)
{
    DataModule& dm = t_.session.data();
    // A file whose columns cannot be changed in place (a Stata file) takes new variables whole.
    const bool restructures = dm.Records().offers().canRestructure;
    if (!askStoreQuestion(vars, [&dm](const QString& n) { return dm.fields().FieldExists(n); }))
        return;
    QList<StoredVariable> fresh;
    for (const StoredVariable& v : vars)
        if (!dm.fields().FieldExists(v.name))
            fresh << v;
    if (!fresh.isEmpty()) {
        // The definitions travel through a field of the project that other code can use too. It is
        // emptied first so that nothing left there is added along with the new variables, and
        // again once they exist so that they are not added twice.
        ClearFieldDefinitions(t_.session.project().PendingFieldDefinitions);
        for (const StoredVariable& v : fresh)
            AddFieldDefinition(
                t_.session.project().PendingFieldDefinitions, v.name, v.typeLetter(), v.width(), v.decimals());
        if (!restructures) {
            // The Stata file takes the definitions text: a line per variable with its description.
            QString definitions;
            for (const StoredVariable& v : fresh)
                definitions += DefinitionLine(v);
            t_.session.project().PendingFieldDefinitions = definitions;
            // The prediction takes the labels of the variable it predicts, in a set named after it.
            QString labelSet;
            for (const StoredVariable& v : fresh)
                if (v.prediction())
                    labelSet = v.name;
            // The labels are offered only if the prediction itself is a new variable and the
            // learned variable is found in this file. In any other case the list is empty and no
            // label set is asked for.
            const int learned = dm.fields().GetFieldIndex(t_.learned.variable);
            const QStringList predictedLabels
                = labelSet.isEmpty() || learned < 0 ? QStringList() : dm.Records().valueLabelEntries(learned);
            if (!dm.AddStataVariables(labelSet, !predictedLabels.isEmpty(), predictedLabels))
                throw std::runtime_error(tr("The new variables could not be added to the data file.").toStdString());
        } else {
            RestructureProjectTable(dm, t_.session.project(), { t_.session.project().PendingFieldDefinitions });
        }
        ClearFieldDefinitions(t_.session.project().PendingFieldDefinitions);
        // The list of variables is loaded again so that it includes the new columns. The lookups
        // below have to follow it, because they need entries for variables that did not exist
        // before.
        LoadMainTableVariableInfo(t_.session.data(), t_.session.project());
        const QStringList labels = predictedVariableLabels(t_.session.data().variables(), t_.learned.variable);
        for (const StoredVariable& v : fresh)
            if (VariableInfo* info = FindVariableInfo(t_.session.data().variables(), v.name)) {
                // The same structure line as a new field of an external table gets: the score's decimals
                // reach the data window and the exports through it.
                ApplyStrLine(StructureLine(v.name, v.description, v.decimals()), *info);
                // The prediction gets its own copy of the labels and no link, so it does not
                // depend on the position of another variable in the list. Score variables get no
                // labels.
                info->linkTo = -1;
                info->valueLabels = v.prediction() ? labels : QStringList();
            }
        // The structure and label files are written from the variable information, so this has to
        // follow the loop that fills it in.
        if (dm.Records().offers().keepsStructureFile) {
            SaveVariableStructure(t_.session.data().variables(), t_.session.project());
            SaveValueLabelsFile(t_.session.data().variables(), t_.session.project());
            RebuildSortIndex(dm, t_.session.project());
        }
        // The windows refilled their grids when the table was opened again, before the descriptions, types
        // and labels above were set: the structure page showed the new variables without them.
        dm.windowHooks().tableReopened();
    }
    // The positions are looked up once, and only now, because adding columns can change them.
    // Looking each name up again for every case would be wasted work.
    QHash<QString, int> field;
    for (const StoredVariable& v : vars)
        field.insert(v.name, dm.fields().GetFieldIndex(v.name));
    const AllCasesScope allCases(dm);
    // Results are matched by record number, so this walk does not have to meet the cases in the
    // order in which they were classified.
    const QHash<qint64, const Prediction*> predictions = storedPredictions();
    int failed = 0;
    QString why;
    for (dm.DataFirst(); !dm.DataEof(); dm.DataNext()) {
        // A case without a result keeps its values, and so does one whose values cannot be written.
        const Prediction* p = predictions.value(dm.DataRecNo(), nullptr);
        if (!p)
            continue;
        try {
            bool editing = false;
            writeStoredValues(vars, *p, [&](const QString& name, const QVariant& value) {
                // The record is put into edit only when there is a first value to write. A case
                // with nothing to set is neither edited nor posted.
                if (!editing) {
                    dm.DataEdit();
                    editing = true;
                }
                const int f = field.value(name, -1);
                if (f < 0)
                    return;
                // Three forms arrive here: an invalid value for no usable class, a 64-bit integer
                // for the class code, and a floating-point number for a score.
                if (!value.isValid())
                    dm.ClearValue(f);
                else if (value.typeId() == QMetaType::LongLong)
                    dm.SetInteger(f, value.toLongLong());
                else
                    dm.SetFloat(f, value.toDouble());
            });
            if (editing)
                dm.DataPost();
        } catch (const std::exception& e) {
            // Every failed case is counted, but only the first reason is kept, so the user gets
            // one message at the end instead of one per case.
            if (failed++ == 0)
                why = QString::fromUtf8(e.what());
            try {
                // The unfinished edit is dropped so that the walk can go on to the next case with
                // a clean record.
                dm.DataCancel();
            } catch (const std::exception&) {
                // No record was left in edit: there is nothing to drop.
            }
        }
    }
    if (failed > 0)
        ShowErrorMessage(tr("The values of %1 cases could not be saved in %2: %3")
                             .arg(failed)
                             .arg(t_.session.project().DataFileName, why));
    // A source that keeps its edits waiting (a Stata file) writes them now; a failure is shown.
    if (!dm.SaveChanges())
        return;
    t_.session.project().ProjectModified = true;
    t_.session.project().ProjectFilesChanged = true;
}

// Does for the external table what StoreResultsInProject does for the open project, except that
// descriptions and labels go to the side files next to the table. For a package the work is done
// on its unpacked copy and packed again at the end.
void ClassificationApply::StoreResultsInExternalTable(const QList<StoredVariable>& vars)
{
    if (!externalTable_ || !externalTable_->isOpen())
        return;
    if (!askStoreQuestion(vars, [this](const QString& n) { return externalTable_->fieldIndex(n) >= 0; }))
        return;
    busy_ = true;
    QList<StoredVariable> fresh;
    for (const StoredVariable& v : vars)
        if (externalTable_->fieldIndex(v.name) < 0)
            fresh << v;
    // Kept as a copy because the table is closed and opened again below, and its path is needed
    // each time.
    const QString path = externalTable_->path();
    if (!fresh.isEmpty()) {
        ClearFieldDefinitions(t_.session.project().PendingFieldDefinitions);
        for (const StoredVariable& v : fresh)
            AddFieldDefinition(
                t_.session.project().PendingFieldDefinitions, v.name, v.typeLetter(), v.width(), v.decimals());
        // The definitions are taken out of the project's field at once. They are meant for the
        // external table, and left there they could be added to the open project's own table.
        const QString adds = t_.session.project().PendingFieldDefinitions;
        ClearFieldDefinitions(t_.session.project().PendingFieldDefinitions);
        // Restructuring works on the file itself, so the table must not be open meanwhile.
        externalTable_->close();
        try {
            VfpTableFiles::restructure(path, adds, QString(), QString(), t_.session.data().dateSettings().TableDates);
        } catch (...) {
            // The table is opened again before the error is passed on, so that the window still
            // has a usable table when the message appears.
            externalTable_->open(path);
            throw;
        }
        externalTable_->open(path);
        // The side files of the table: a structure line per new field, the prediction's value labels.
        QString structure;
        for (const StoredVariable& v : fresh)
            structure += StructureLine(v.name, v.description, v.decimals()) + QStringLiteral("\r\n");
        appendToSideFile(SideFilePath(path, QStringLiteral(".STR")), structure);
        // The labels come from the open project, because the learned variable belongs to it; the
        // external file may not have that variable at all.
        const QStringList labels = predictedVariableLabels(t_.session.data().variables(), t_.learned.variable);
        for (const StoredVariable& v : fresh)
            if (v.prediction() && !labels.isEmpty()) {
                VariableInfo info;
                info.name = v.name;
                info.valueLabels = labels;
                // The label block is formatted from a temporary variable that carries only the
                // name and the labels, which is enough to produce the lines of one entry.
                QStringList block = FormatValueLabelLines({ info });
                block.removeLast(); // the file's final empty line, which the block does not add
                appendToSideFile(SideFilePath(path, QStringLiteral(".VLB")),
                    block.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
            }
    }
    VfpTable& t = *externalTable_;
    // The predictions carry the record numbers read before any restructuring. Writing them to the
    // right cases relies on the records keeping their numbers when columns are added.
    const QHash<qint64, const Prediction*> predictions = storedPredictions();
    int failed = 0;
    QString why;
    for (t.first(); !t.eof(); t.next()) {
        const Prediction* p = predictions.value(t.recNo(), nullptr);
        if (!p)
            continue;
        // A record that fails is cancelled and counted, and the others are still written.
        try {
            bool editing = false;
            writeStoredValues(vars, *p, [&](const QString& name, const QVariant& value) {
                if (!editing) {
                    t.edit();
                    editing = true;
                }
                t.setValue(name, value);
            });
            if (editing)
                t.post();
        } catch (const std::exception& e) {
            if (failed++ == 0)
                why = QString::fromUtf8(e.what());
            try {
                t.cancel();
            } catch (const std::exception&) {
                // No record was left in edit: there is nothing to drop.
            }
        }
    }
    if (failed > 0)
        ShowErrorMessage(tr("The values of %1 cases could not be saved in %2: %3").arg(failed).arg(externalFile_, why));
    t.first();
    // So far only the unpacked files have changed. The table is closed so that its files are
    // complete on disk, the package is written from them, and the table is opened again for
    // further use.
    if (externalFile_.toLower().contains(QLatin1String(".qpj"))) {
        t.close();
        UpdateProjectPackage(externalFile_);
        t.open(path);
    }
    busy_ = false;
}

// Writes the package again from the folder into which it was unpacked, found through the path of
// the open table. Parts that are not there are left out, since a table need not have labels or
// memo texts, for instance. The names are searched without regard to case and stored as they are
// spelled on disk.
void ClassificationApply::UpdateProjectPackage(const QString& package)
{
    const QString folder = QFileInfo(externalTablePath_).absolutePath();
    QList<PackageMember> members;
    for (const char* name : { "MRWProj.DBF", "MRWProj.FPT", "MRWProj.STR", "MRWProj.VLB", "MRWProj.WPJ" }) {
        const QString file = FindFileNoCase(folder, QLatin1String(name));
        if (!file.isEmpty() && QFile::exists(file))
            members << PackageMember { QFileInfo(file).fileName(), file };
    }
    QString error;
    // A failure is only shown. The new values then remain in the unpacked copy, which is deleted
    // when the next package is opened.
    if (!WritePackage(package, members, true, true, QString(), &error))
        ShowProgramMessage(error);
}

} // namespace vx
