// The "Script Editor": one post-processing script, its parameters in a grid above its text, with the
// file, edit and run commands. The script list loads a script into it and shows it.
#pragma once

#include "engine/scripts/ScriptFile.h"
#include "engine/scripts/ScriptRun.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QPlainTextEdit;
class QPushButton;

namespace vx
{

class Session;
class TextSearchDialog;

class StringGrid;

class ScriptEditor : public QDialog
{
    Q_OBJECT
public:
    // The scripts' folder, the project and the last run come from the session.
    explicit ScriptEditor(Session& session, QWidget* parent = nullptr);

    // The script file of that name in the scripts folder; false with a message when it cannot be read.
    bool LoadScript(const QString& name);
    // Writes the script file under its name ("Save as..." without one); false when nothing was saved.
    bool SaveScript();
    bool saveAs();
    void ClearScript();
    // "The script has been modified! Do you want to save it?" when modified; Yes saves.
    void askToSave();
    // Runs the loaded script: parameter form, exchange tables, the interpreter, outputs to the session
    // store. False when the interpreter is missing, the form was cancelled or the language is not run.
    bool RunTheScript();
    // "Import...": copies a ".wscr" file into the scripts folder; the imported name, or empty.
    QString importScript(const QString& file);
    // "Export...": copies the script file to the destination (".wscr" added); false when not saved yet or
    // when the copy fails (said in a message; a file that was there stays).
    bool exportScript(const QString& destination);
    // "Settings...": the script settings dialog for the current script.
    void settings();
    // "Console...": the language's interpreter in a terminal window.
    void console();

    // Parameter buttons.
    void newParameter();
    void editParameter();
    void deleteParameter();
    void moveParameter(int by);
    void previewForm();
    void refreshButtons();
    // "Find..." and "Replace..." of the Edit menu: the search dialog over the script's text.
    void openSearch(bool replacing);

    QString scriptName() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    ScriptFile& script() { return file_; }
    bool isModified() const { return modified_; }
    void setModified(bool on) { modified_ = on; }
    // The grid and the text into file_ and back.
    void takeEditorText();
    void showParameters();

    StringGrid* VarGrid;
    QPlainTextEdit* Script;
    QPushButton *NewBtn, *EditBtn, *DeleteBtn, *UpBtn, *DownBtn, *TestBtn, *SaveBtn, *RunBtn;
    // Interpreters for the run (tests point them elsewhere); empty: found on the system.
    QString interpreter;
    // What the run hands the outputs to; without one, the open project's session store.
    TakeScriptOutputs takeOutputs;

    // Closing (the window's close box, "Close", Escape) asks to save a modified script and then
    // empties the editor; the script list loads a script again before it shows the editor.
    void reject() override;

private:
    // The file's bytes written whole at `to` through a new file renamed into place.
    static bool copyScriptFile(const QString& from, const QString& to, QString* why);
    int selectedParameter() const;

    Session& session_;

    QString name_;
    ScriptFile file_;
    bool modified_ = false;
    bool loading_ = false;
    QPointer<TextSearchDialog> search_;
};

// The process's editor, made on first use.
ScriptEditor& scriptEditor(Session& session, QWidget* parent = nullptr);

} // namespace vx
