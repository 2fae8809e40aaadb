// "External Preprocessing Routine Settings": a routine that runs a program on each text, or calls a
// function of a shared library (the library's "VX" functions are listed from its symbol table).
#pragma once

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vx
{

class Session;

class ExternalRoutineDialog : public QDialog
{
    Q_OBJECT
public:
    // The program's folders and the stop flag come from the session.
    explicit ExternalRoutineDialog(Session& session, QWidget* parent = nullptr);

    QLineEdit* EdProgram;
    QLineEdit* EdWorkdir; // "Folder/Function" in both modes
    QLineEdit* EdParam;
    QDoubleSpinBox* EdBuffer;
    QComboBox* FunctionList;
    QLabel* folderOrFunctionLabel;
    QLabel* parametersLabel;
    // "times the size of the original text", beside the buffer size of a library routine.
    QLabel* bufferCaption;
    QPlainTextEdit* placeholderHelp;
    QPushButton* OkBtn;

    // Fills the dialog from a routine file; a program path stored without the program folder gets it
    // back when the file is there.
    void LoadPreprocessingRoutine(const QString& fileName);
    // Writes the dialog's values into the routine file (other keys kept). Throws SettingsWriteError.
    void SavePreprocessingRoutine(const QString& fileName);
    bool libraryMode() const;
    // OK: "Program name cannot be left blank!" or "Program not found!" keep the dialog open.
    void OkBtnClick();

private:
    Session& session_;
    void EdProgramChange();
    void CheckButtons();
};

} // namespace vx
