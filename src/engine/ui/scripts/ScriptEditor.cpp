// The script editor (see ScriptEditor.h).
#include "engine/ui/scripts/ScriptEditor.h"

#include "common/files/AtomicFile.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/strings/StringUtils.h"
#include "common/ui/ProgramReporter.h"
#include "common/ui/StringGrid.h"
#include "common/ui/TextSearchDialog.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/ReportStores.h"
#include "engine/run/Session.h"
#include "engine/ui/scripts/ParameterDefinitionDialog.h"
#include "engine/ui/scripts/PythonHighlighter.h"
#include "engine/ui/scripts/ScriptParameterForm.h"
#include "engine/ui/scripts/ScriptSettingsDialog.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // The folder and the name are joined without a separator, so ScriptFolder has to end with one.
    QString scriptPath(const ProgramState& program, const QString& name)
    {
        return program.ScriptFolder + name + QStringLiteral(".wscr");
    }
} // namespace

// Builds the widgets first, then the connections, and ends with ClearScript(), which already needs
// the grid, the text and the buttons.
ScriptEditor::ScriptEditor(Session& session, QWidget* parent)
    : QDialog(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("ScriptEditor"));
    setWindowTitle(tr("Script Editor"));
    resize(800, 600);
    VarGrid = new StringGrid(this);
    VarGrid->setColCount(5);
    // The heading and one blank row, the same minimum that showParameters() keeps for a script
    // without parameters.
    VarGrid->setRowCount(2);
    VarGrid->setFixedRows(1);
    VarGrid->setFixedCols(0);
    const QStringList headers { "Variable", "Type", "Prompt", "Options", "Returned value" };
    for (int c = 0; c < 5; ++c)
        VarGrid->setCell(c, 0, headers[c]);
    Script = new QPlainTextEdit(this);
    Script->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The document owns the highlighter, so no pointer to it is kept.
    new PythonHighlighter(Script->document());
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    Script->setFont(mono);

    const auto button = [this](const QString& text, const QString& hint) {
        auto* b = new QPushButton(text, this);
        b->setToolTip(hint);
        return b;
    };
    NewBtn = button(tr("New"), QString());
    EditBtn = button(tr("Edit"), QString());
    DeleteBtn = button(tr("Delete"), QString());
    UpBtn = button(tr("Up"), QString());
    DownBtn = button(tr("Down"), QString());
    TestBtn = button(tr("Preview"), tr("Preview the dialog box"));
    SaveBtn = button(tr("Save"), QString());
    RunBtn = button(tr("Run"), tr("Run the script"));
    connect(NewBtn, &QPushButton::clicked, this, &ScriptEditor::newParameter);
    connect(EditBtn, &QPushButton::clicked, this, &ScriptEditor::editParameter);
    connect(DeleteBtn, &QPushButton::clicked, this, &ScriptEditor::deleteParameter);
    connect(UpBtn, &QPushButton::clicked, this, [this] { moveParameter(-1); });
    connect(DownBtn, &QPushButton::clicked, this, [this] { moveParameter(1); });
    connect(TestBtn, &QPushButton::clicked, this, &ScriptEditor::previewForm);
    connect(SaveBtn, &QPushButton::clicked, this, &ScriptEditor::SaveScript);
    // The run goes ahead after "No" as well: RunTheScript() takes the text from the editor, not
    // from the saved file.
    connect(RunBtn, &QPushButton::clicked, this, [this] {
        askToSave();
        RunTheScript();
    });

    auto* menus = new QMenuBar(this);
    QMenu* file = menus->addMenu(tr("File"));
    // The question has to come first, because ClearScript() drops the text and the modified flag
    // without asking.
    file->addAction(tr("New"), this, [this] {
        askToSave();
        ClearScript();
    });
    file->addAction(tr("Save"), this, &ScriptEditor::SaveScript);
    file->addAction(tr("Save as..."), this, &ScriptEditor::saveAs);
    // importScript() only puts the file into the scripts folder; the script in the editor is
    // replaced only if the user then agrees to open the new one. An empty name means the import
    // was refused or failed.
    file->addAction(tr("Import..."), this, [this] {
        askToSave();
        const QString f = QFileDialog::getOpenFileName(this, tr("Import"), QString(), tr("Script files (*.wscr)"));
        if (f.isEmpty())
            return;
        const QString name = importScript(f);
        if (!name.isEmpty() && AskYesNo(tr("Do you want to open the file?")))
            LoadScript(name);
    });
    // What is exported is the saved file, so after "No" the copy lacks the latest edits. The name
    // is tested after the question, since saving a new script is what gives it one.
    file->addAction(tr("Export..."), this, [this] {
        askToSave();
        if (name_.isEmpty())
            return;
        const QString f = QFileDialog::getSaveFileName(this, tr("Export"),
            name_ + QStringLiteral(".wscr"), // untranslated: file extension
            tr("Script files (*.wscr)"));
        if (!f.isEmpty())
            exportScript(f);
    });
    file->addAction(tr("Close"), this, &QDialog::close);
    QMenu* edit = menus->addMenu(tr("Edit"));
    edit->addAction(tr("Undo"), Script, &QPlainTextEdit::undo);
    edit->addAction(tr("Redo"), Script, &QPlainTextEdit::redo);
    edit->addAction(tr("Cut"), Script, &QPlainTextEdit::cut);
    edit->addAction(tr("Copy"), Script, &QPlainTextEdit::copy);
    edit->addAction(tr("Paste"), Script, &QPlainTextEdit::paste);
    edit->addAction(tr("Find..."), this, [this] { openSearch(false); });
    edit->addAction(tr("Replace..."), this, [this] { openSearch(true); });
    edit->addAction(tr("Select all"), Script, &QPlainTextEdit::selectAll);
    edit->addAction(tr("Settings..."), this, &ScriptEditor::settings);
    QMenu* run = menus->addMenu(tr("Run"));
    QAction* testDialog = run->addAction(tr("Test Dialog Box..."), this, &ScriptEditor::previewForm);
    QAction* runScript = run->addAction(tr("Run Script..."), this, [this] {
        askToSave();
        RunTheScript();
    });
    run->addAction(tr("Console..."), this, &ScriptEditor::console);
    // The menu items are brought up to date each time the menu opens. An empty document still
    // counts as one block, so "Run Script..." needs a text of at least two lines.
    connect(run, &QMenu::aboutToShow, this, [this, testDialog, runScript] {
        takeEditorText();
        testDialog->setEnabled(!file_.parameters.isEmpty() && !file_.parameters.first().type.isEmpty());
        runScript->setEnabled(Script->blockCount() > 1);
    });

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : { NewBtn, EditBtn, DeleteBtn, UpBtn, DownBtn, TestBtn, SaveBtn, RunBtn })
        buttons->addWidget(b);
    buttons->addStretch();
    auto* top = new QWidget(this);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addLayout(buttons);
    topLayout->addWidget(VarGrid);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(top);
    split->addWidget(Script);
    split->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addWidget(split);

    // Setting the text from code emits textChanged too; loading_ keeps that from counting as an
    // edit by the user.
    connect(Script, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading_)
            modified_ = true;
    });
    connect(VarGrid->selectionModel(), &QItemSelectionModel::currentChanged, this, &ScriptEditor::refreshButtons);
    ClearScript();
}

// search_ is a QPointer: it turns null when a closed dialog deletes itself, so the delete below
// meets either a live dialog or null. Going from "Find..." to "Replace..." builds a new dialog.
void ScriptEditor::openSearch(bool replacing)
{
    // One search dialog at a time, kept open beside the editor while the user goes on typing.
    delete search_;
    search_ = new TextSearchDialog(*Script, replacing, this);
    search_->setAttribute(Qt::WA_DeleteOnClose);
    search_->show();
}

// Index into file_.parameters, or -1. Grid row 0 is the heading, so grid row 1 is parameter 0; the
// blank row shown for an empty list gives index 0, which the size test turns into -1.
int ScriptEditor::selectedParameter() const
{
    const int row = VarGrid->currentGridRow() - 1;
    return row >= 0 && row < file_.parameters.size() ? row : -1;
}

void ScriptEditor::showParameters()
{
    // With no parameters this gives 2 rows: the heading and a blank one. value() below returns a
    // default parameter for an index beyond the list, which fills that blank row.
    VarGrid->setRowCount(std::max<qsizetype>(1, file_.parameters.size()) + 1);
    for (int r = 1; r < VarGrid->rowCount(); ++r) {
        const ScriptParameter p = file_.parameters.value(r - 1);
        const QStringList cells { p.variable, p.type, p.prompt, p.options, p.value };
        for (int c = 0; c < 5; ++c)
            VarGrid->setCell(c, r, cells[c]);
    }
    VarGrid->autoSizeColumns(8);
    // The list may have changed while the current cell stayed the same, in which case the grid's
    // signal would not update the buttons.
    refreshButtons();
}

// Only the text needs fetching, as the parameters are edited directly in file_. Call it before
// file_.script is saved or run, since typing does not update it. An empty editor gives one empty
// line, not an empty list.
void ScriptEditor::takeEditorText()
{
    file_.script = Script->toPlainText().split(u'\n');
}

// Runs on each change of the current cell and after each refill of the grid. With 3 parameters and
// row 2 selected, "Down" is off because 2 + 1 is not below 3; "Up" is off for row 0 and for no
// selection (-1).
void ScriptEditor::refreshButtons()
{
    const int row = selectedParameter();
    const bool typed = row >= 0 && !file_.parameters[row].type.isEmpty();
    EditBtn->setEnabled(typed);
    DeleteBtn->setEnabled(typed);
    DownBtn->setEnabled(typed && row + 1 < file_.parameters.size());
    UpBtn->setEnabled(row > 0);
    TestBtn->setEnabled(typed);
}

// Reads into a local list first, so a file that cannot be read leaves the current script as it
// was. It replaces the editor's content without asking; a caller that wants to keep edits calls
// askToSave() before.
bool ScriptEditor::LoadScript(const QString& name)
{
    QStringList lines;
    try {
        LoadUnicodeStrings(lines, scriptPath(session_.program(), name));
    } catch (const std::exception& e) {
        ShowProgramMessage(QString::fromUtf8(e.what()));
        return false;
    }
    file_ = ParseScriptFile(lines);
    name_ = name;
    loading_ = true;
    Script->setPlainText(file_.script.join(u'\n'));
    loading_ = false;
    showParameters();
    modified_ = false;
    return true;
}

// Works in a pair with saveAs(): without a name it goes there, and saveAs() comes back once it has
// set one. A failed write leaves modified_ set, so the user is asked again later.
bool ScriptEditor::SaveScript()
{
    if (name_.isEmpty())
        return saveAs();
    takeEditorText();
    try {
        SaveUnicodeStrings(FormatScriptFile(file_), scriptPath(session_.program(), name_), QString());
    } catch (const std::exception& e) {
        ShowProgramMessage(QString::fromUtf8(e.what()));
        return false;
    }
    modified_ = false;
    return true;
}

bool ScriptEditor::saveAs()
{
    ScriptSettingsDialog dialog(session_, this);
    dialog.setNewScript();
    // A cancelled dialog or an empty name ends the save here, with name_ and file_ untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.name().isEmpty())
        return false;
    // Has to be set, and not empty, before SaveScript() is called, or the two methods would go on
    // calling each other.
    name_ = dialog.name();
    file_.description = dialog.description();
    file_.dataRequest = dialog.dataRequest();
    return SaveScript();
}

// Back to an unnamed, empty, unmodified script. It does not ask about unsaved edits; that is left
// to the caller.
void ScriptEditor::ClearScript()
{
    file_ = ScriptFile {};
    name_.clear();
    loading_ = true;
    Script->clear();
    loading_ = false;
    showParameters();
    modified_ = false;
}

// Only asks and saves: "No" leaves modified_ set, and the caller goes on with its own step.
void ScriptEditor::askToSave()
{
    if (modified_ && AskYesNo(tr("The script has been modified! Do you want to save it?")))
        SaveScript();
}

// Saving has to come before the clearing, which drops the text. The object outlives its window, so
// without the clearing the old script would still be there when it is shown again.
void ScriptEditor::reject()
{
    askToSave();
    ClearScript();
    QDialog::reject();
}

// Works on a copy of file_. The values given in the form are copied back for the grid, while the
// default language below stays in the copy and never reaches the saved file.
bool ScriptEditor::RunTheScript()
{
    takeEditorText();
    ScriptFile run = file_;
    if (run.language.isEmpty())
        run.language = QStringLiteral("Python");
    const ScriptLanguage language = ScriptLanguageOf(run.language);
    if (language == ScriptLanguage::Other)
        return false;
    // An interpreter set on the editor wins over the search on the system.
    const QString program = interpreter.isEmpty() ? FindScriptInterpreter(language) : interpreter;
    if (program.isEmpty()) {
        ShowProgramMessage(language == ScriptLanguage::R ? tr("R not installed!") : tr("Python 64-bit not installed!"));
        return false;
    }
    int measure = 0;
    // A cancelled form ends the run before any returned value in the grid is changed.
    if (!AskScriptParameters(session_, run, name_, &measure, this))
        return false;
    // The values given become the grid's returned values.
    for (int i = 0; i < run.parameters.size() && i < file_.parameters.size(); ++i)
        file_.parameters[i].value = run.parameters[i].value;
    showParameters();

    PostprocessingJob job;
    job.name = name_;
    job.script = run;
    job.measure = measure;
    job.workFolder = session_.program().WorkFolder;
    job.textVariables = session_.project().TextVariables;
    job.interpreter = program;
    LastRunScriptData data(session_.data(), session_.lastOutcome(), session_.caseReading());
    // takeOutputs, when set, replaces the import into the session's reports.
    const TakeScriptOutputs take = takeOutputs ? takeOutputs : [this](const QString& folder, const QString& name) {
        return session_.data().Reports().ImportScriptOutputs(folder, name, true);
    };
    // Cleared first, so that a stop requested during an earlier run does not carry over to this
    // one.
    session_.progress().StopRequested = false;
    ProgramReporter reporter(session_.progress());
    RunPostprocessingScript(job, data, take, reporter);
    // Says that the run was carried through, not that the script itself succeeded.
    return true;
}

// The script's name is the file name without its last extension: "a.b.wscr" becomes "a.b". The
// name is returned only when the script stands in the scripts folder; an empty string covers a
// refused overwrite and a failed copy.
QString ScriptEditor::importScript(const QString& file)
{
    const QFileInfo source(file);
    const QString name = source.completeBaseName();
    const QString target = scriptPath(session_.program(), name);
    // The chosen file is already the one in the scripts folder, so there is nothing to copy or
    // overwrite. Canonical paths also recognise it through a symbolic link.
    if (QFileInfo(target).canonicalFilePath() == source.canonicalFilePath())
        return name;
    if (QFileInfo::exists(target) && !AskYesNo(tr("This external routine already exists. Do you want to overwrite it?")))
        return {};
    QString why;
    if (!copyScriptFile(file, target, &why)) {
        ShowProgramMessage(tr("Unable to copy %1 to %2").arg(file, target) + QStringLiteral("\n") + why);
        return {};
    }
    return name;
}

// `why` is written without a test, so it must not be null; it holds the reason when the result is
// false.
bool ScriptEditor::copyScriptFile(const QString& from, const QString& to, QString* why)
{
    // Written whole beside the target and renamed into place: a failed copy leaves the script that was
    // there (it was removed first).
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        *why = source.errorString();
        return false;
    }
    const QByteArray bytes = source.readAll();
    // readAll() returns what it could read and no error of its own. Without this test a file read
    // only in part would replace a good one.
    if (source.error() != QFileDevice::NoError) {
        *why = source.errorString();
        return false;
    }
    return WriteFileAtomically(to, bytes, why);
}

// Copies the file on disk, not the editor's text, so a script that has never been saved cannot be
// exported.
bool ScriptEditor::exportScript(const QString& destination)
{
    if (name_.isEmpty() || !QFileInfo::exists(scriptPath(session_.program(), name_)))
        return false;
    QString target = destination;
    // "a.WSCR" stays as it is, while "a.txt" becomes "a.txt.wscr".
    if (!target.endsWith(QLatin1String(".wscr"), Qt::CaseInsensitive))
        target += QStringLiteral(".wscr");
    QString why;
    if (copyScriptFile(scriptPath(session_.program(), name_), target, &why))
        return true;
    ShowProgramMessage(tr("Unable to copy %1 to %2").arg(scriptPath(session_.program(), name_), target)
        + QStringLiteral("\n") + why);
    return false;
}

// The name is shown to the dialog but not read back; only saveAs() takes a name from it. The new
// description and data request stay in memory until the script is saved.
void ScriptEditor::settings()
{
    ScriptSettingsDialog dialog(session_, this);
    dialog.setScript(name_, file_.description, file_.dataRequest);
    if (dialog.exec() != QDialog::Accepted)
        return;
    file_.description = dialog.description();
    file_.dataRequest = dialog.dataRequest();
    modified_ = true;
}

void ScriptEditor::console()
{
    const ScriptLanguage language = ScriptLanguageOf(file_.language);
    if (language == ScriptLanguage::Other)
        return;
    const QString terminal = QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
    if (terminal.isEmpty()) {
        ShowProgramMessage(tr("No terminal program (x-terminal-emulator) is installed: the console "
                              "cannot be opened."));
        return;
    }
    // The same choice as in RunTheScript(), so the console opens the interpreter that a run would
    // use.
    const QString program = interpreter.isEmpty() ? FindScriptInterpreter(language) : interpreter;
    if (program.isEmpty()) {
        ShowProgramMessage(language == ScriptLanguage::R ? tr("R not installed!") : tr("Python 64-bit not installed!"));
        return;
    }
    // For R the console starts the program "R" in the folder of the one found: "/usr/bin/Rscript"
    // gives "/usr/bin/R". Rscript runs script files and offers no prompt.
    const QString interactive
        = language == ScriptLanguage::R ? QFileInfo(program).absolutePath() + QStringLiteral("/R") : program;
    // Started detached, so the terminal stays open independently of the editor.
    QProcess::startDetached(terminal, { QStringLiteral("-e"), interactive }, session_.program().WorkFolder);
}

// The dialog holds a reference to file_.parameters and each "Add" appends to it at once. The
// result of exec() therefore says nothing about what was added, and the grid is refilled however
// the dialog was closed.
void ScriptEditor::newParameter()
{
    takeEditorText();
    ParameterDefinitionDialog dialog(file_.parameters, this);
    dialog.createVariable();
    dialog.exec();
    showParameters();
    modified_ = true;
}

void ScriptEditor::editParameter()
{
    const int row = selectedParameter();
    if (row < 0)
        return;
    // The row is an index into the same list the dialog refers to, so the list must not change
    // while the dialog is open.
    ParameterDefinitionDialog dialog(file_.parameters, this);
    dialog.editVariable(row);
    dialog.exec();
    showParameters();
    modified_ = true;
}

void ScriptEditor::deleteParameter()
{
    const int row = selectedParameter();
    // The question appears only when a parameter is selected.
    if (row < 0 || !AskYesNo(tr("Do you want to delete this variable?")))
        return;
    file_.parameters.removeAt(row);
    showParameters();
    modified_ = true;
}

// Exchanges the selected parameter with the one `by` rows away; the buttons pass -1 and 1. With
// row 2 and by = -1 it trades places with row 1. A move beyond either end does nothing.
void ScriptEditor::moveParameter(int by)
{
    const int row = selectedParameter();
    const int other = row + by;
    if (row < 0 || other < 0 || other >= file_.parameters.size())
        return;
    // The definitions move; the returned values stay in their rows (the next run asks again).
    ScriptParameter& a = file_.parameters[row];
    ScriptParameter& b = file_.parameters[other];
    std::swap(a.variable, b.variable);
    std::swap(a.type, b.type);
    std::swap(a.prompt, b.prompt);
    std::swap(a.options, b.options);
    showParameters();
    // The selection follows the moved parameter, so repeated clicks carry it further. The + 1
    // steps over the heading: index 1 is grid row 2.
    VarGrid->selectGridRow(other + 1);
    // showParameters() set the buttons for the old selection; they have to match the new row.
    refreshButtons();
    modified_ = true;
}

// The form is given the parameters, the name and the data request but no script text, so the
// editor's text need not be taken first.
void ScriptEditor::previewForm()
{
    QList<ScriptParameter> parameters = file_.parameters;
    // A preview changes nothing: the form works on a copy and remembers no value.
    ScriptParameterForm form(session_, parameters, name_, file_.dataRequest, this, false);
    form.exec();
}

// The arguments count only when an editor is made; later calls return the existing one with its
// first session, which has to outlive it. If the parent deletes the editor, the QPointer turns
// null and the next call makes a new one.
ScriptEditor& scriptEditor(Session& session, QWidget* parent)
{
    static QPointer<ScriptEditor> editor;
    if (!editor)
        editor = new ScriptEditor(session, parent);
    return *editor;
}

} // namespace vx
