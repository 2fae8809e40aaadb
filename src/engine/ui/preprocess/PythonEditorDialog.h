// The "Python Editor": edits a script routine (the script, a sample text, "Test" and its result). One
// editor serves the whole process; the compiled script lives in the interpreter it is given.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace vx
{

class PythonRoutine;
class Session;

class PythonEditorDialog : public QDialog
{
    Q_OBJECT
public:
    // The program's folders and the stop flag come from the session; "Test" and "OK" run the script in
    // `python` (both outlive the dialog).
    PythonEditorDialog(Session& session, PythonRoutine& python, QWidget* parent = nullptr);
    ~PythonEditorDialog() override;

    QPlainTextEdit* mmScript;
    QPlainTextEdit* mmText;
    QPlainTextEdit* mmResults;
    QPushButton* btnTest;
    QPushButton* btnOK;

    // A new routine on the template; false at once for an empty name, else whether OK closed it.
    bool NewRoutine(const QString& name);
    // The script shown for editing; false at once for an empty script, else whether OK closed it.
    bool EditRoutine(const QString& script);
    // Writes "[PYTHON]" and the script's lines (UTF-8 with a byte-order mark); whether the file exists.
    bool SaveRoutine(const QString& fileName);
    // "Test": the sample text transformed by the script into the result box.
    void btnTestClick();
    // "OK": closes only when the script compiles and defines preprocessText.
    void btnOKClick();

private:
    Session& session_;
    PythonRoutine& python_;
    QString routineName_;
};

// The process's editor, made on first use over the session's interpreter; throws std::logic_error for a
// session without one.
PythonEditorDialog& pythonEditor(Session& session, QWidget* parent = nullptr);

} // namespace vx
