// Documents as cases with their dialogs (see DocumentListDialogs.h).
#include "import/ui/DocumentListDialogs.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/TraceLog.h"
#include "common/settings/Settings.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/ProgramReporter.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/project/TableStructure.h"
#include "data/table/VfpTable.h"
#include "data/variables/VariableInfo.h"
#include "engine/run/Session.h"
#include "import/DocumentConversion.h"
#include "import/ImportDispatch.h"
#include "import/ImportTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace vx
{

// The document reader of both imports, with the session's conversion settings and the progress line of
// the file being read: what a file that gives no text was refused for goes into reasons, what was left out
// of a file read (by file) into leftOut.
static DocumentFileReader readNotingReasons(
    Session& session, const QString& progressText, QHash<QString, QString>& reasons, QMap<QString, QString>& leftOut)
{
    // The returned reader holds references to all four arguments, so the caller's session,
    // progress text and both containers must outlive it. The text is read anew for each file,
    // which is how a line stored by QuarterSecondProgress::step() reaches the conversion.
    return [&session, &progressText, &reasons, &leftOut](const QString& file, OldDocumentBatch& batch) {
        QString why;
        // A settings object local to one file: the progress line set on it is not written back to
        // the session's settings.
        DocumentConversionSettings settings = WithProgramFolders(session.documentConversion(), session.program());
        settings.progressText = progressText;
        const auto progress = [](const QString& text, double percent) { ShowProgress(text, false, percent); };
        const QByteArray rtf = ReadDocumentAsRtf(file, settings, progress, &batch, &why);
        // A reason with no text means the file was refused, a reason with text means only parts
        // are missing. Without a reason nothing is noted, even when the result is empty. Both
        // containers are keyed by path, so a file listed twice is reported once, with its latest
        // reason.
        if (!why.isEmpty()) {
            if (rtf.isEmpty())
                reasons.insert(file, why);
            else
                leftOut.insert(file, why);
        }
        return rtf;
    };
}

namespace
{
    QWidget* listDialogParent()
    {
        // An open modal window comes first because it blocks input to the others, so a new dialog
        // has to sit on top of it. With no active window at all the result is null and the dialog
        // has no parent.
        return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    }

    QString documentFilter()
    {
        // Groups are separated by ";;" and the first one is preselected. "All files" lets other
        // extensions through, so code that gets the chosen files cannot count on one of the listed
        // suffixes.
        return QCoreApplication::translate("vx::DocumentListDialogs",
            "Documents (*.rtf *.doc *.docx *.odt *.txt *.htm *.html *.mht *.mhtml *.epub *.pptx *.ppt *.pdf *.xps "
            "*.wpd *.wri *.trs);;Pictures (*.jpg *.jpeg *.png *.bmp *.gif *.wmf);;All files (*)");
    }

    // The progress line of one file: "2 of 7 - Extracting "report"".
    QString extractingText(int index, int count, const QString& file)
    {
        // The index counts from 0, hence the + 1. The file name is put in last: a "%1" inside a
        // name would otherwise be taken as a place marker by the next arg() call.
        return QStringLiteral("%1 of %2 - Extracting \"%3\"").arg(index + 1).arg(count).arg(QFileInfo(file).fileName());
    }

    // Shows a file's progress with Stop, the first at once and then at most every quarter second; the
    // file's line is kept in text for its conversion.
    struct QuarterSecondProgress {
        QElapsedTimer timer;
        // A reference to the live state, so a Stop requested after construction is seen by step().
        const ProgressState& state;
        // The caller's string, shared with the document reader made by readNotingReasons().
        QString& text;
        bool first;
        QuarterSecondProgress(const ProgressState& progress, QString& progressText, bool showFirst)
            : state(progress)
            , text(progressText)
            , first(showFirst)
        {
            // Started here because elapsed() needs a started timer. With showFirst false it also
            // means that nothing is shown during the first 250 ms.
            timer.start();
        }
        // Stores the line on each call but displays it only when due. With showFirst true and
        // calls at 0, 100 and 300 ms, the lines of 0 and 300 are shown, while the one of 100 only
        // goes into text. The result is the stop flag, read after the display so that a request
        // made during it already counts.
        bool step(int index, int count, const QString& file, double percent)
        {
            text = extractingText(index, count, file);
            if (first || timer.elapsed() > 250) {
                first = false;
                ShowProgress(extractingText(index, count, file), true, percent);
                timer.restart();
            }
            return state.StopRequested;
        }
    };

    // Marks the session's conversion settings as those of a document import, and clears the mark again.
    struct BatchScope {
        // A reference to the session's own settings, which must outlive the scope.
        DocumentConversionSettings& settings;
        explicit BatchScope(DocumentConversionSettings& conversion)
            : settings(conversion)
        {
            settings.batchActive = true;
        }
        // Clears the mark on every way out of the import, early returns included. It sets false
        // instead of putting back an earlier value, so two scopes on the same settings must not be
        // nested: the inner one would end the mark of the outer.
        ~BatchScope() { settings.batchActive = false; }
    };
} // namespace

// ---------------------------------------------------------------- importation options

ImportOptionsDialog::ImportOptionsDialog(const QStringList& files, const Settings& settings, QWidget* parent)
    : QDialog(parent)
    , settings_(settings)
{
    setObjectName(QStringLiteral("ImportOptionsDlg"));
    setWindowTitle(tr("Importation Options"));
    auto* documents = new QGroupBox(tr("Document Importation"), this);
    isRemoveImage = new QCheckBox(tr("Remove Images"), documents);
    isRemoveImage->setObjectName(QStringLiteral("isRemoveImage"));
    // The starting value for when no remembered state replaces it in RestoreFormState() below.
    isRemoveImage->setChecked(true);
    IsRemoveFormat = new QCheckBox(tr("Remove text formatting"), documents);
    IsRemoveFormat->setObjectName(QStringLiteral("IsRemoveFormat"));
    FastPDF = new QCheckBox(tr("Fast PDF Importation (plain text)"), documents);
    FastPDF->setObjectName(QStringLiteral("FastPDF"));
    auto* dl = new QVBoxLayout(documents);
    dl->addWidget(isRemoveImage);
    dl->addWidget(IsRemoveFormat);
    dl->addWidget(FastPDF);
    auto* importation = new QGroupBox(tr("Importation"), this);
    isImportLocation = new QCheckBox(tr("Import file location"), importation);
    isImportLocation->setObjectName(QStringLiteral("isImportLocation"));
    // The doubled "&&" shows as one ampersand; a single one would be taken as the mark of a
    // shortcut key.
    isImportDate = new QCheckBox(tr("Import creation date && time"), importation);
    isImportDate->setObjectName(QStringLiteral("isImportDate"));
    auto* il = new QVBoxLayout(importation);
    il->addWidget(isImportLocation);
    il->addWidget(isImportDate);
    for (QCheckBox* box : { isRemoveImage, IsRemoveFormat, FastPDF, isImportLocation, isImportDate })
        box->setProperty("Tag", 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkBtn"));
    QPushButton* cancel = buttons->addButton(tr("Cancel "), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ImportOptionsDialog::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(documents);
    layout->addWidget(importation);
    layout->addWidget(buttons);

    // What the chosen files hold: a PDF, and a formatted document (any document but plain text,
    // transcripts and XPS; pictures are no documents).
    static const QStringList pictures { "jpg", "jpeg", "png", "bmp", "gif", "wmf" };
    static const QStringList plain { "txt", "trs", "xps" };
    // Suffixes are compared in lower case. "a.txt" with "b.PDF" sets both flags, since a PDF is
    // also a formatted document; "a.txt" with "c.jpg" sets neither. A file without a suffix counts
    // as formatted.
    for (const QString& f : files) {
        const QString ext = QFileInfo(f).suffix().toLower();
        hasPdf_ = hasPdf_ || ext == QLatin1String("pdf");
        if (!pictures.contains(ext) && !plain.contains(ext))
            hasFormatted_ = true;
    }

    adjustSize(); // the size a remembered state starts from
    restoring_ = true;
    RestoreFormState(this, settings_);
    restoring_ = false;
    // Connected only after the remembered state is in, so restoring the boxes does not bring up
    // the warning. A later change that clears the box does.
    connect(isRemoveImage, &QCheckBox::toggled, this, [this](bool on) {
        if (!on && !restoring_)
            ShowProgramMessage(tr("WARNING! Importing PDF files with image can take a large amount of "
                                  "time and will slow down Verbarix!"));
        RefreshButtons();
    });
    connect(FastPDF, &QCheckBox::toggled, this, &ImportOptionsDialog::RefreshButtons);
    // The boxes were set before the connections existed, so their enabled state has to be worked
    // out once here.
    RefreshButtons();
}

ImportOptionsDialog::~ImportOptionsDialog()
{
    WriteTraceLog(QStringLiteral("IO Start"));
    // Runs for a cancelled dialog as well as for an accepted one. The boxes still exist at this
    // point: the base class deletes the child widgets after this body has ended.
    SaveFormState(this, settings_);
}

// Changes only whether a box can be used. A disabled box keeps its check mark, and applySettings()
// reads the marks without asking whether the box is enabled.
void ImportOptionsDialog::RefreshButtons()
{
    isRemoveImage->setEnabled(hasFormatted_);
    IsRemoveFormat->setEnabled(hasFormatted_);
    FastPDF->setEnabled(hasPdf_);
    isImportLocation->setEnabled(true);
    isImportDate->setEnabled(true);
}

DocumentListOptions ImportOptionsDialog::options() const
{
    DocumentListOptions o;
    o.location = isImportLocation->isChecked() && isImportLocation->isEnabled();
    o.date = isImportDate->isChecked();
    return o;
}

// Covers the choices the converter reads from the session. The creation date travels only through
// options(), and the fast PDF choice is copied by CreateProjectFromDocuments() itself. The limits
// come from the stored settings, not from a box.
void ImportOptionsDialog::applySettings(DocumentConversionSettings& s) const
{
    s.importLocation = isImportLocation->isChecked();
    s.removeImages = isRemoveImage->isChecked();
    s.removeFormatting = IsRemoveFormat->isChecked();
    s.limits = ReadLimitsFromSettings(settings_);
}

// Nothing is checked or copied here. The caller reads the boxes after the dialog has closed, so
// the dialog object must still exist then.
void ImportOptionsDialog::confirm()
{
    accept();
}

// ---------------------------------------------------------------- variable selection

DocumentVariablesDialog::DocumentVariablesDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelectVarDlg"));
    setWindowTitle(tr("Variable Selection"));
    VarList1 = new QComboBox(this);
    VarList1->setObjectName(QStringLiteral("VarList1"));
    VarList4 = new QComboBox(this);
    VarList4->setObjectName(QStringLiteral("VarList4"));
    // Stays off until AppendDocumentsAsCases() enables it after filling the lists.
    VarList4->setEnabled(false);
    VarList2 = new QComboBox(this);
    VarList2->setObjectName(QStringLiteral("VarList2"));
    auto* form = new QFormLayout;
    form->addRow(tr("Store file name in:"), VarList1);
    form->addRow(tr("Store file location in:"), VarList4);
    form->addRow(tr("Store document in:"), VarList2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Only the two lists of integer fields can clash; VarList2 holds document fields and needs no
    // check.
    connect(VarList1, &QComboBox::currentIndexChanged, this, [this] { sameVariableCheck(VarList1); });
    connect(VarList4, &QComboBox::currentIndexChanged, this, [this] { sameVariableCheck(VarList4); });
}

void DocumentVariablesDialog::FillVarLists(DataModule& dm)
{
    // Keeps sameVariableCheck() from running on half-filled lists. VarList2 has no handler
    // connected and so needs no blocker.
    QSignalBlocker b1(VarList1), b4(VarList4);
    VarList1->clear();
    VarList2->clear();
    VarList4->clear();
    VarList1->addItem(tr("<none>"));
    // The variables of a table; a source that is no table offers none.
    VfpTable* engine = dm.Records().tableEngine();
    for (int i = 0; engine && i < engine->fieldCount(); ++i) {
        VfpTable& t = *engine;
        const TableField& f = t.field(i);
        if (f.kind() == FieldKind::Integer)
            VarList1->addItem(f.name);
        else if (f.kind() == FieldKind::Blob && IsBinaryField(dm.variables(), t, f.name))
            VarList2->addItem(f.name);
    }
    // The same entries in the same order, because sameVariableCheck() compares the two lists by
    // index and not by text.
    for (int i = 0; i < VarList1->count(); ++i)
        VarList4->addItem(VarList1->itemText(i));
    int file = VarList1->findText(QStringLiteral("FILE"));
    if (file < 0)
        file = VarList1->findText(QStringLiteral("FILENO"));
    VarList1->setCurrentIndex(std::max(file, 0));
    VarList4->setCurrentIndex(std::max(VarList4->findText(QStringLiteral("LOCATION")), 0));
    VarList2->setEnabled(VarList2->count() > 0);
    if (VarList2->count() > 0 && VarList2->currentIndex() < 0)
        VarList2->setCurrentIndex(0);
}

// Called with the list that was changed, but it is the location list that is reset in either case,
// so the file name choice wins.
void DocumentVariablesDialog::sameVariableCheck(QComboBox* changed)
{
    if (changed->currentIndex() <= 0 || VarList1->currentIndex() != VarList4->currentIndex())
        return;
    ShowProgramMessage(tr("Locations and file names cannot be stored in the same variable!"));
    // The reset goes without a signal, so the check does not run again because of it.
    QSignalBlocker b(VarList4);
    VarList4->setCurrentIndex(0);
}

QString DocumentVariablesDialog::fileNameVariable() const
{
    return VarList1->currentIndex() > 0 ? VarList1->currentText() : QString();
}

QString DocumentVariablesDialog::locationVariable() const
{
    return VarList4->currentIndex() > 0 ? VarList4->currentText() : QString();
}

QString DocumentVariablesDialog::documentVariable() const
{
    return VarList2->currentIndex() >= 0 ? VarList2->currentText() : QString();
}

bool DocumentVariablesDialog::hasDocumentVariable() const
{
    return VarList2->count() > 0;
}

// ---------------------------------------------------------------- the imports

DocumentListDialogs StandardDocumentListDialogs()
{
    // The functions fill the members by position, so their order here must follow the order of the
    // members in DocumentListDialogs.
    return DocumentListDialogs {
        [](const QString& folder) {
            return QFileDialog::getOpenFileNames(listDialogParent(),
                QCoreApplication::translate("vx::DocumentListDialogs", "Documents"), folder, documentFilter());
        },
        [](ImportOptionsDialog& d) { return d.exec() == QDialog::Accepted; },
        [](const QString& folder) {
            QString path = QFileDialog::getSaveFileName(listDialogParent(),
                QCoreApplication::translate("vx::DocumentListDialogs", "Save the new project as"), folder,
                QCoreApplication::translate("vx::DocumentListDialogs", "Project file (*.qpj)"));
            // "study" becomes "study.qpj" and "study.v2" becomes "study.v2.qpj", while "study.QPJ"
            // stays as typed. An empty path is left empty, as the caller takes it for a cancel.
            if (!path.isEmpty() && QFileInfo(path).suffix().compare(QLatin1String("qpj"), Qt::CaseInsensitive) != 0)
                path += QStringLiteral(".qpj");
            return path;
        },
        [](DocumentVariablesDialog& d) { return d.exec() == QDialog::Accepted; },
        [] { QThread::msleep(1000); },
    };
}

// Asks all its questions before it closes or removes anything: a cancel at the documents, the
// options or the project file leaves the open project as it is. Options confirmed before a
// cancelled project file do stay in the session's conversion settings.
bool CreateProjectFromDocuments(Session& session, const DocumentListDialogs& dialogs)
{
    // Lives to the end of the function, so the mark also covers the building of the project.
    BatchScope batch(session.documentConversion());
    const QStringList files = dialogs.chooseDocuments(session.program().UserProjectFolder);
    if (files.isEmpty())
        return false;
    DocumentListOptions options;
    {
        // The dialog ends with this block, which saves its state before the import starts.
        // Everything needed from the boxes must therefore be read inside it.
        ImportOptionsDialog d(files, session.settings(), listDialogParent());
        if (!dialogs.confirmOptions(d))
            return false;
        options = d.options();
        d.applySettings(session.documentConversion());
        // The fast plain-text reading of PDF files is chosen here; without it the PDF helper converts them.
        session.documentConversion().fastPdf = d.FastPDF->isChecked();
    }
    const QString package = dialogs.chooseProject(session.program().UserProjectFolder);
    if (package.isEmpty())
        return false;
    // A project that could not be closed ends the import before the old import table is touched.
    if (!CloseThefile(session.projectContext()))
        return false;

    QDir().mkpath(ImportFolder(session.program()));
    RemoveImportTable(ImportTablePath(session.program()));
    // A Stop left over from earlier work would otherwise be returned by step() at the very first
    // file. The flag handed to the options is this same one.
    session.progress().StopRequested = false;
    options.stopFlag = &session.progress().StopRequested;
    QString progressText;
    QuarterSecondProgress progress(session.progress(), progressText, true);
    DocumentListResult result;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QHash<QString, QString> reasons;
    QMap<QString, QString> leftOut;
    const auto read = readNotingReasons(session, progressText, reasons, leftOut);
    const bool written = WriteDocumentListTable(
        files, options, ImportTablePath(session.program()), read,
        [&](int index, int count, const QString& file) {
            // Counts the files before this one: with 7 files the second gives 1 / 7, about 14.3
            // percent, and the first gives 0. The casts avoid an integer division, which would
            // give 0 for each of them.
            return progress.step(index, count, file, double(index) / double(count) * 100.0);
        },
        dialogs.pause, result, &error);
    // The cursor and the progress line are put back before any message is shown, on success and on
    // failure.
    QApplication::restoreOverrideCursor();
    ShowProgress(QString(), false, 0);
    session.progress().StopRequested = false;
    if (!written) {
        ShowProgramMessage(QCoreApplication::translate("vx::DocumentListDialogs", "Could not create table")
            + (error.isEmpty() ? QString() : QStringLiteral("\r\n") + error));
        return false;
    }
    // After a Stop the failed files are not reported, while parts left out of files already read
    // still are.
    if (!result.stopped && !result.failed.isEmpty())
        ShowProgramMessage(
            FailedDocumentsMessage(result.failed, result.cases, DocumentImportKind::NewProject, reasons));
    // The map is sorted by its keys, so the notes come in the order of the file paths, not in the
    // order of reading.
    if (!leftOut.isEmpty())
        ShowProgramMessage(LeftOutPartsMessage(leftOut.values()));

    QList<ProjectOptionValue> extra { { QStringLiteral("MONITOR"), QStringLiteral("Fields"), result.fields },
        { QStringLiteral("OPTIONS"), QStringLiteral("Description"), QStringLiteral("{FILE}") } };
    // Stored only when the location was asked for. AppendDocumentsAsCases() reads the same key
    // back as the common folder of documents added later.
    if (options.location)
        extra.append({ QStringLiteral("OPTIONS"), QStringLiteral("DOCUMENTS LOCATION"), // untranslated: settings keys
            result.commonFolder });
    ProgramReporter reporter(session.progress());
    return BuildImportedProject(
        session.projectContext(), ImportFolder(session.program()), QString(), package, reporter, extra);
}

bool AppendDocumentsAsCases(Session& session, const DocumentListDialogs& dialogs)
{
    BatchScope batch(session.documentConversion());
    if (session.project().DataFileName.isEmpty())
        return false;
    const QStringList files = dialogs.chooseDocuments(session.program().UserProjectFolder);
    if (files.isEmpty())
        return false;
    // The value CreateProjectFromDocuments() stores when file locations are imported; it goes to
    // the append as its common folder.
    const QString common
        = session.settings().readProjectOption(QStringLiteral("OPTIONS"), QStringLiteral("DOCUMENTS LOCATION"));
    DocumentVariablesDialog d(listDialogParent());
    d.FillVarLists(session.data());
    // Pictures alone can be added without a document variable; one file of another kind makes it
    // required.
    const bool documents = std::any_of(files.begin(), files.end(), [](const QString& f) { return !IsPictureFile(f); });
    if (documents && !d.hasDocumentVariable()) {
        ShowProgramMessage(QCoreApplication::translate(
            "vx::DocumentListDialogs", "No document variable in the current project. Cannot import documents!"));
        return false;
    }
    d.VarList4->setEnabled(true);
    if (!dialogs.confirmVariables(d))
        return true;
    const QString fileVariable = d.fileNameVariable();
    // This function shows no importation options, so importLocation is whatever the session's
    // settings hold at this point. When it is off, the choice made in the location list is not
    // used.
    const QString locationVariable = session.documentConversion().importLocation ? d.locationVariable() : QString();
    const QString documentVariable = d.documentVariable();

    DataModule& dm = session.data();
    // A source without a table can get this far when only pictures were chosen, as the check for a
    // document variable is skipped for them.
    VfpTable* engine = dm.Records().tableEngine();
    if (!engine) {
        ShowProgramMessage(
            QCoreApplication::translate("vx::DocumentListDialogs", "Cases can be added to a project table only."));
        return false;
    }
    VfpTable& t = *engine;
    DocumentAppendTargets targets;
    targets.idField = t.fieldIndex(QStringLiteral("R3C_N0"));
    // An empty name stands for "not chosen" and becomes -1 without a search; the file and location
    // fields below follow the same rule.
    targets.documentField = documentVariable.isEmpty() ? -1 : t.fieldIndex(documentVariable);
    targets.fileField = fileVariable.isEmpty() ? -1 : t.fieldIndex(fileVariable);
    targets.fileLabels = FindVariableIndex(session.data().variables(), fileVariable);
    targets.locationField = locationVariable.isEmpty() ? -1 : t.fieldIndex(locationVariable);
    targets.locationLabels = FindVariableIndex(session.data().variables(), locationVariable);
    targets.commonFolder = common;
    targets.stopFlag = &session.progress().StopRequested;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Paired with EnableDataControls() below. No return may be put between the two, or the
    // controls stay off and the wait cursor stays on.
    dm.controls().DisableDataControls();
    session.progress().StopRequested = false;
    QString progressText;
    // The first line is not forced here: an append whose steps all come within 250 ms shows no
    // progress line.
    QuarterSecondProgress progress(session.progress(), progressText, false);
    QHash<QString, QString> reasons;
    QMap<QString, QString> leftOut;
    const auto read = readNotingReasons(session, progressText, reasons, leftOut);
    const DocumentAppendResult result = AppendDocumentCases(
        t, dm.variables(), files, targets, read,
        [&](int index, int count, const QString& file) {
            // Counts this file as well, unlike the new project import: the second of 7 gives 2 /
            // 7, about 28.6 percent, and the last gives 100.
            return progress.step(index, count, file, double(index + 1) / double(count) * 100.0);
        },
        dialogs.pause);
    session.progress().StopRequested = false;
    // A failure to save the labels is shown but does not end the function, as the cursor, the
    // controls and the case count below must still be set right.
    try {
        SaveValueLabelsFile(session.data().variables(), session.project());
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
    QApplication::restoreOverrideCursor();
    ShowProgress(QString(), false, 0);
    dm.controls().EnableDataControls();
    session.project().ProjectModified = true;
    // Taken from the table itself, so it is right whatever number of files failed or was skipped
    // by a Stop.
    session.progress().TotalCaseCount = t.recordCount();
    if (!result.stopped && !result.failed.isEmpty())
        ShowProgramMessage(FailedDocumentsMessage(result.failed, result.added, DocumentImportKind::Append, reasons));
    if (!leftOut.isEmpty())
        ShowProgramMessage(LeftOutPartsMessage(leftOut.values()));
    try {
        dm.DataFirst();
    } catch (const std::exception&) {
        // The documents are added and counted; only the move to the first case failed.
    }
    // Also reached when some files failed or the import was stopped.
    return true;
}

} // namespace vx
