// "Postprocessing Scripts": the user's post-processing scripts (the ".wscr" files of the scripts
// folder) with Run and a menu to create, import, edit and delete them.
#pragma once

#include <QDialog>

#include <functional>

class QAction;
class QComboBox;
class QPlainTextEdit;
class QToolButton;

namespace vx
{

class Session;

class ScriptListDialog : public QDialog
{
    Q_OBJECT
public:
    // The scripts' folder, the project and the last run come from the session.
    explicit ScriptListDialog(Session& session, QWidget* parent = nullptr);

    QComboBox* ScriptList;
    QPlainTextEdit* ScriptDesc;
    QToolButton* RunBtn;
    QAction *RunItem, *NewPython, *NewR, *NewStata, *ImportItem, *EditItem, *DeleteItem;

    // Refills the list from the folder, selecting the name selected before when it is still there.
    void ReloadList();
    // The selected script's "#DESC " lines.
    void ScriptListChange();
    // "Select a script to run!" without a selection; else the script runs and the dialog closes.
    void RunBtnClick();
    // "New script": the settings dialog, then the new script saved at once and the editor shown.
    void newScript(const QString& language);
    // Imports a ".wscr" file and selects it.
    void importScript(const QString& file);
    void editScript();
    // "Are you sure you want to delete this routine?"; Scripts.ini keeps the remembered values.
    void deleteScript();

    // Shows the editor modally (tests replace it).
    std::function<void()> showEditor;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Session& session_;
};

} // namespace vx
