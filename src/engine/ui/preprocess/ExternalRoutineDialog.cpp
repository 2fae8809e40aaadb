/*
 * Edits the definition of an external preprocessing routine, which is either a program with
 * working folder and parameters or a library with a function and a buffer size. The path in
 * EdProgram decides between the two, and each change of it swaps the controls that share the same
 * grid rows. EdWorkdir holds the folder or, for a library, the function name, so loading and
 * saving use that one field in both cases. OK only validates and closes; reading and writing the
 * definition file are separate calls.
 */
#include "engine/ui/preprocess/ExternalRoutineDialog.h"

#include "common/environment/ProgramState.h"
#include "common/userio/Messages.h"
#include "engine/preprocess/ElfSymbols.h"
#include "engine/preprocess/PreprocessingRoutine.h"
#include "engine/run/Session.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vx
{

ExternalRoutineDialog::ExternalRoutineDialog(Session& session, QWidget* parent)
    : QDialog(parent)
    , session_(session)
{
    setWindowTitle(tr("External Preprocessing Routine Settings"));
    auto* grid = new QGridLayout(this);
    EdProgram = new QLineEdit(this);
    EdProgram->setObjectName(QStringLiteral("EdProgram"));
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    folderOrFunctionLabel = new QLabel(tr("Working dir:"), this);
    EdWorkdir = new QLineEdit(this);
    EdWorkdir->setObjectName(QStringLiteral("EdWorkdir"));
    FunctionList = new QComboBox(this);
    FunctionList->setObjectName(QStringLiteral("FunctionList"));
    parametersLabel = new QLabel(tr("Parameters:"), this);
    EdParam = new QLineEdit(this);
    EdParam->setObjectName(QStringLiteral("EdParam"));
    EdBuffer = new QDoubleSpinBox(this);
    EdBuffer->setObjectName(QStringLiteral("EdBuffer"));
    EdBuffer->setRange(1, 10);
    EdBuffer->setDecimals(2);
    EdBuffer->setValue(2);
    bufferCaption = new QLabel(tr("times the size of the original text"), this);
    placeholderHelp = new QPlainTextEdit(this);
    placeholderHelp->setReadOnly(true);
    placeholderHelp->setPlainText(tr("$IN - Input file\n$OUT - Output file\n$TEMP - Temporary folder"));
    placeholderHelp->setMaximumHeight(70);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OkBtn = buttons->button(QDialogButtonBox::Ok);
    OkBtn->setText(tr("OK"));

    grid->addWidget(new QLabel(tr("Program:"), this), 0, 0);
    grid->addWidget(EdProgram, 0, 1, 1, 2);
    grid->addWidget(browse, 0, 3);
    grid->addWidget(folderOrFunctionLabel, 1, 0);
    // Both widgets occupy the same cells; EdProgramChange shows one of them at a time. The
    // parameters and the buffer size share the next row in the same way.
    grid->addWidget(EdWorkdir, 1, 1, 1, 3);
    grid->addWidget(FunctionList, 1, 1, 1, 3);
    grid->addWidget(parametersLabel, 2, 0);
    grid->addWidget(EdParam, 2, 1, 1, 3);
    grid->addWidget(EdBuffer, 2, 1);
    grid->addWidget(bufferCaption, 2, 2, 1, 2);
    grid->addWidget(placeholderHelp, 3, 0, 1, 4);
    grid->addWidget(buttons, 4, 0, 1, 4);
    grid->setColumnStretch(2, 1);
    bufferCaption->setObjectName(QStringLiteral("BufferCaption"));

    connect(EdProgram, &QLineEdit::textChanged, this, &ExternalRoutineDialog::EdProgramChange);
    connect(EdWorkdir, &QLineEdit::textChanged, this, &ExternalRoutineDialog::CheckButtons);
    connect(EdParam, &QLineEdit::textChanged, this, &ExternalRoutineDialog::CheckButtons);
    // Copies the chosen function into the hidden EdWorkdir, which is what gets saved. An empty
    // text is skipped so that an emptied list does not wipe the name.
    connect(FunctionList, &QComboBox::currentTextChanged, this, [this](const QString& f) {
        if (!f.isEmpty())
            EdWorkdir->setText(f);
        CheckButtons();
    });
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString start = QFileInfo(EdProgram->text()).absolutePath();
        const QString file
            = QFileDialog::getOpenFileName(this, QString(), start, tr("Programs or library (*);;Library (*.so *.dll)"));
        // A cancelled file dialog returns an empty string, and the current path then stays.
        if (!file.isEmpty())
            EdProgram->setText(file);
    });
    connect(OkBtn, &QPushButton::clicked, this, &ExternalRoutineDialog::OkBtnClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Nothing has changed the path yet, so this call hides the controls of the unused mode and
    // sets OK.
    EdProgramChange();
}

bool ExternalRoutineDialog::libraryMode() const
{
    return IsLibraryRoutinePath(EdProgram->text());
}

void ExternalRoutineDialog::EdProgramChange()
{
    const bool library = libraryMode();
    FunctionList->setVisible(library);
    EdBuffer->setVisible(library);
    bufferCaption->setVisible(library);
    EdWorkdir->setVisible(!library);
    EdParam->setVisible(!library);
    placeholderHelp->setVisible(!library);
    folderOrFunctionLabel->setText(library ? tr("Function:") : tr("Working dir:"));
    parametersLabel->setText(library ? tr("Buffer size:") : tr("Parameters:"));
    // While a path is being typed the file may not exist yet, so functions are read only once it
    // names a real file.
    if (library && QFileInfo(EdProgram->text()).isFile()) {
        const QString wanted = EdWorkdir->text();
        const QStringList functions = RoutineFunctions(EdProgram->text());
        {
            // Filling an empty list selects its first entry; unblocked, that signal would
            // overwrite the function name in EdWorkdir.
            const QSignalBlocker block(FunctionList);
            FunctionList->clear();
            FunctionList->addItems(functions);
        }
        if (functions.isEmpty()) {
            ShowProgramMessage(tr("No compatible functions!"));
        } else {
            const int i = FunctionList->findText(wanted);
            // With functions A and B and B wanted, index 1 is chosen; an unknown name falls back
            // to A.
            FunctionList->setCurrentIndex(i >= 0 ? i : 0);
            // Set explicitly, because choosing the index that is already current sends no signal.
            EdWorkdir->setText(FunctionList->currentText());
        }
    }
    CheckButtons();
}

// A library needs an existing file and a function. A program needs only parameters here; whether
// it exists is checked when OK is pressed.
void ExternalRoutineDialog::CheckButtons()
{
    if (libraryMode())
        OkBtn->setEnabled(QFileInfo(EdProgram->text()).isFile() && !FunctionList->currentText().isEmpty());
    else
        OkBtn->setEnabled(!EdParam->text().isEmpty());
}

void ExternalRoutineDialog::OkBtnClick()
{
    if (EdProgram->text().trimmed().isEmpty()) {
        ShowProgramMessage(tr("Program name cannot be left blank!"));
        EdProgram->setFocus();
        return;
    }
    // Tests the resolved path, not the typed text. On failure the dialog stays open with the
    // cursor in the program field.
    if (!QFileInfo(ResolveRoutineProgram(EdProgram->text(), session_.program())).isFile()) {
        ShowProgramMessage(tr("Program not found!"));
        EdProgram->setFocus();
        return;
    }
    accept();
}

void ExternalRoutineDialog::LoadPreprocessingRoutine(const QString& fileName)
{
    RoutineDefinition def;
    QString error;
    // A new routine's file does not exist yet: its fields start empty without a word.
    if (!ReadRoutineDefinition(fileName, def, &error) && QFileInfo::exists(fileName))
        ShowErrorMessage(error);
    // Must come before EdProgram is set: that change runs EdProgramChange, which looks up the
    // function named in EdWorkdir. In the other order the list would select its first function
    // whatever the file says.
    EdWorkdir->setText(def.folderOrFunction);
    // Joined as plain strings: "/opt/app/" and "conv" give "/opt/app/conv". The result is used
    // only if such a file exists; otherwise the stored text is shown unchanged.
    const QString inProgramFolder = session_.program().ProgramFolder + def.program;
    EdProgram->setText(
        !def.program.isEmpty() && !session_.program().ProgramFolder.isEmpty() && QFileInfo(inProgramFolder).isFile()
            ? inProgramFolder
            : def.program);
    EdParam->setText(def.parameters);
    // A definition without a buffer size gets 1, not the 2 set by the constructor. The spin box
    // limits other values to 1 to 10.
    EdBuffer->setValue(def.bufferPresent ? def.buffer : 1);
    CheckButtons();
}

// Saves the fields of both modes, including the hidden ones, so parameters survive in a library
// definition.
void ExternalRoutineDialog::SavePreprocessingRoutine(const QString& fileName)
{
    RoutineDefinition def;
    def.hasRoutineSection = true;
    def.program = EdProgram->text();
    def.folderOrFunction = EdWorkdir->text();
    def.parameters = EdParam->text();
    def.buffer = EdBuffer->value();
    // Marks the size as given, so the next load takes it instead of falling back to 1.
    def.bufferPresent = true;
    SaveRoutineDefinition(fileName, def, session_.program().ProgramFolder);
}

} // namespace vx
