/*
 * Edits a Python routine in a modal dialog and checks its script through the interpreter passed to
 * it. NewRoutine and EditRoutine fill the script box and run the dialog; the caller then uses
 * SaveRoutine, which reads the same box after the dialog has closed. Test and OK both clear the
 * session's stop flag, hand over the current script text and report progress while the interpreter
 * works. pythonEditor keeps one dialog alive between uses, so the sample text and the last result
 * stay from one routine to the next.
 */
#include "engine/ui/preprocess/PythonEditorDialog.h"

#include "common/environment/TraceLog.h"
#include "common/files/AtomicFile.h"
#include "common/ui/ProgramReporter.h"
#include "common/userio/Messages.h"
#include "common/userio/Progress.h"
#include "engine/preprocess/PythonRoutine.h"
#include "engine/run/Session.h"
#include "engine/ui/scripts/PythonHighlighter.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QVBoxLayout>

#include <stdexcept>

namespace vx
{

namespace
{

    // Gives the message for an outcome that is not Done. Done falls to the default and yields an
    // empty string, so both callers test for it first.
    QString describe(const PythonOutcome& o)
    {
        switch (o.kind) {
        case PythonOutcome::NoFunction:
            return QCoreApplication::translate("PythonEditorDialog", "Unable to load Python script.");
        case PythonOutcome::Failed:
            return QCoreApplication::translate("PythonEditorDialog", "Python script error: %1").arg(o.error);
        case PythonOutcome::Stopped:
            return QCoreApplication::translate("PythonEditorDialog", "The script was stopped.");
        default:
            return QString();
        }
    }

} // namespace

PythonEditorDialog::PythonEditorDialog(Session& session, PythonRoutine& python, QWidget* parent)
    : QDialog(parent)
    , session_(session)
    , python_(python)
{
    setWindowTitle(tr("Python Editor"));
    resize(900, 520);
    auto* layout = new QVBoxLayout(this);
    auto* split = new QSplitter(this);
    mmScript = new QPlainTextEdit(split);
    mmScript->setObjectName(QStringLiteral("mmScript"));
    mmScript->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Without wrapping, one line on screen is one line of the script, which matters in a language
    // where indentation has meaning.
    mmScript->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The routine is Python: comments and triple-quoted blocks stand out as in the script editor.
    new PythonHighlighter(mmScript->document());
    mmScript->setPlainText(PythonRoutineTemplate());
    auto* right = new QWidget(split);
    auto* r = new QVBoxLayout(right);
    mmText = new QPlainTextEdit(right);
    mmText->setObjectName(QStringLiteral("mmText"));
    mmText->setPlainText(QCoreApplication::translate("PythonEditorDialog", "{Enter sample text here}"));
    btnTest = new QPushButton(tr("Test"), right);
    mmResults = new QPlainTextEdit(right);
    mmResults->setObjectName(QStringLiteral("mmResults"));
    mmResults->setReadOnly(true);
    r->addWidget(mmText);
    r->addWidget(btnTest);
    r->addWidget(mmResults);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnOK = buttons->button(QDialogButtonBox::Ok);
    btnOK->setText(tr("OK"));
    layout->addWidget(buttons);
    connect(btnTest, &QPushButton::clicked, this, &PythonEditorDialog::btnTestClick);
    // OK goes to btnOKClick and not to accept, because a script that does not compile must leave
    // the dialog open.
    connect(btnOK, &QPushButton::clicked, this, &PythonEditorDialog::btnOKClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool PythonEditorDialog::NewRoutine(const QString& name)
{
    if (name.isEmpty())
        return false;
    routineName_ = name;
    // The dialog is reused, so the box may still hold the script of the previous routine; the
    // template replaces it.
    mmScript->setPlainText(PythonRoutineTemplate());
    return exec() == QDialog::Accepted;
}

bool PythonEditorDialog::EditRoutine(const QString& script)
{
    if (script.isEmpty())
        return false;
    mmScript->setPlainText(script);
    return exec() == QDialog::Accepted;
}

bool PythonEditorDialog::SaveRoutine(const QString& fileName)
{
    if (fileName.isEmpty())
        return false;
    QString text = QStringLiteral("[PYTHON]\r\n") + mmScript->toPlainText();
    // The optional \r lets the pattern match the header's own line end as well as the bare \n of
    // the editor, so none is doubled: "a\nb" becomes "[PYTHON]\r\na\r\nb".
    text.replace(QRegularExpression(QStringLiteral("\r?\n")), QStringLiteral("\r\n"));
    QString why;
    if (!WriteFileAtomically(fileName, QByteArray("\xEF\xBB\xBF") + text.toUtf8(), &why))
        ShowProgramMessage(why);
    return QFileInfo::exists(fileName);
}

void PythonEditorDialog::btnTestClick()
{
    // The progress object belongs to the session, so a stop requested during an earlier run would
    // still be set here.
    session_.progress().StopRequested = false;
    python_.setScript(mmScript->toPlainText());
    ProgramReporter reporter(session_.progress());
    const PythonOutcome o = python_.apply(mmText->toPlainText(),
        programPythonWaiter(
            QCoreApplication::translate("PythonEditorDialog", "Running Python script..."), 1000, reporter));
    reporter.progress(QString(), false, 0);
    // An outcome with none set carries no new text, and the sample is shown unchanged.
    if (o.kind == PythonOutcome::Done)
        mmResults->setPlainText(o.none ? mmText->toPlainText() : o.text);
    else
        mmResults->setPlainText(describe(o));
}

void PythonEditorDialog::btnOKClick()
{
    session_.progress().StopRequested = false;
    // The text may have been edited since the last Test, or never tested, so the interpreter gets
    // it again before compiling.
    python_.setScript(mmScript->toPlainText());
    ProgramReporter reporter(session_.progress());
    const PythonOutcome o = python_.compile(programPythonWaiter(
        QCoreApplication::translate("PythonEditorDialog", "Loading Python script..."), 1000, reporter));
    reporter.progress(QString(), false, 0);
    if (o.kind != PythonOutcome::Done) {
        ShowProgramMessage(describe(o));
        return; // stays open
    }
    accept();
}

// The arguments count only when an editor has to be made; while one exists, it is returned as it
// is. The QPointer becomes null when the dialog is destroyed, for example together with its
// parent, and the next call then builds a new one.
PythonEditorDialog& pythonEditor(Session& session, QWidget* parent)
{
    static QPointer<PythonEditorDialog> editor;
    if (!editor) {
        PythonRoutine* python = session.python();
        if (!python)
            throw std::logic_error("This session has no Python interpreter for script routines.");
        editor = new PythonEditorDialog(session, *python, parent);
    }
    return *editor;
}

PythonEditorDialog::~PythonEditorDialog()
{
    WriteTraceLog(QStringLiteral("PY Start"));
}

} // namespace vx
