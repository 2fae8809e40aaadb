// The script list (see ScriptListDialog.h).
#include "engine/ui/scripts/ScriptListDialog.h"

#include "common/environment/ProgramState.h"
#include "common/files/FileUtils.h"
#include "common/strings/StringUtils.h"
#include "common/userio/Messages.h"
#include "engine/run/Session.h"
#include "engine/ui/scripts/ScriptEditor.h"
#include "engine/ui/scripts/ScriptSettingsDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx
{

// Lists the scripts of the scripts folder by name, shows the selected one's description, and hands
// running, editing and importing to the editor that scriptEditor returns. ReloadList makes the
// combo box match the folder, and the actions that create, import, edit or delete a script end by
// calling it, so the files stay the one source of the list. A script is known by its base name:
// its path is the folder, the list text and ".wscr" joined. The menu items are enabled or disabled
// as the menu opens, while the methods also check the selection themselves.
ScriptListDialog::ScriptListDialog(Session& session, QWidget* parent)
    : QDialog(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("ScriptListDialog"));
    setWindowTitle(tr("Postprocessing Scripts"));
    setSizeGripEnabled(true);
    resize(460, 260);
    ScriptList = new QComboBox(this);
    ScriptList->setObjectName(QStringLiteral("ScriptList"));
    ScriptDesc = new QPlainTextEdit(this);
    ScriptDesc->setReadOnly(true);
    ScriptDesc->setFrameShape(QFrame::NoFrame);
    RunBtn = new QToolButton(this);
    RunBtn->setText(tr("Run"));
    RunBtn->setToolTip(tr("Run the selected post-processing script"));
    RunBtn->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(RunBtn);
    RunItem = menu->addAction(tr("Run"), this, &ScriptListDialog::RunBtnClick);
    QMenu* create = menu->addMenu(tr("New script"));
    NewPython = create->addAction(tr("Python..."), this,
        [this] { newScript(QStringLiteral("Python")); }); // untranslated: the script language stored in the script
    NewR = create->addAction(QStringLiteral("R..."), this, [this] { newScript(QStringLiteral("R")); });
    NewStata = create->addAction(tr("Stata..."), this,
        [this] { newScript(QStringLiteral("Stata")); }); // untranslated: the script language stored in the script
    // The action exists but is hidden, so the submenu offers Python and R.
    NewStata->setVisible(false);
    ImportItem = menu->addAction(tr("Import..."), this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, tr("Import"), QString(), tr("Script files (*.wscr)"));
        if (!f.isEmpty())
            importScript(f);
    });
    EditItem = menu->addAction(tr("Edit script..."), this, &ScriptListDialog::editScript);
    DeleteItem = menu->addAction(tr("Delete script"), this, &ScriptListDialog::deleteScript);
    connect(menu, &QMenu::aboutToShow, this, [this] {
        const bool selected = ScriptList->currentIndex() >= 0;
        RunItem->setEnabled(selected);
        EditItem->setEnabled(selected);
        DeleteItem->setEnabled(selected);
    });
    RunBtn->setMenu(menu);
    connect(RunBtn, &QToolButton::clicked, this, &ScriptListDialog::RunBtnClick);
    connect(ScriptList, &QComboBox::currentIndexChanged, this, &ScriptListDialog::ScriptListChange);

    auto* top = new QHBoxLayout;
    top->addWidget(ScriptList, 1);
    top->addWidget(RunBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ScriptDesc, 1);
    showEditor = [this] { scriptEditor(session_, this).exec(); };
}

void ScriptListDialog::showEvent(QShowEvent* event)
{
    // Reread at each show event, so files added or removed while the dialog was hidden are picked
    // up.
    ReloadList();
    QDialog::showEvent(event);
}

void ScriptListDialog::ReloadList()
{
    // Taken before clear(), which empties the current text.
    const QString selected = ScriptList->currentText();
    ScriptList->clear();
    const QFileInfoList files
        = QDir(session_.program().ScriptFolder).entryInfoList({ QStringLiteral("*.wscr") }, QDir::Files, QDir::Name);
    // completeBaseName drops just the last suffix: "a.b.wscr" is listed as "a.b", and appending
    // ".wscr" gives the file name back.
    for (const QFileInfo& f : files)
        ScriptList->addItem(f.completeBaseName());
    // findText gives -1 for a name that is gone, and index -1 leaves nothing selected. Without
    // this call the combo box would stay on the first item, which it selects by itself when items
    // are added to an empty list.
    ScriptList->setCurrentIndex(ScriptList->findText(selected));
    ScriptListChange();
}

void ScriptListDialog::ScriptListChange()
{
    // Emptied first, so that the early returns below do not leave another script's description
    // standing.
    ScriptDesc->clear();
    if (ScriptList->currentIndex() < 0)
        return;
    QStringList lines;
    try {
        LoadUnicodeStrings(
            lines, session_.program().ScriptFolder + ScriptList->currentText() + QStringLiteral(".wscr"));
    } catch (const FileError&) {
        // A script that cannot be read shows no description; opening it in the editor says why.
        return;
    }
    QStringList description;
    for (const QString& line : lines) {
        // The marker may stand anywhere in the line, and its 6 characters are skipped with what
        // precedes them: in "# #DESC Counts words" it is found at 2, and the text from 8 on is
        // "Counts words".
        const qsizetype at = line.indexOf(QLatin1String("#DESC "));
        if (at >= 0)
            description << line.mid(at + 6);
    }
    ScriptDesc->setPlainText(description.join(u'\n'));
}

void ScriptListDialog::RunBtnClick()
{
    // The button stays enabled without a selection, unlike the menu's Run item, so the check is
    // made here.
    if (ScriptList->currentIndex() < 0) {
        ShowProgramMessage(tr("Select a script to run!"));
        return;
    }
    ScriptEditor& editor = scriptEditor(session_, this);
    // The script is run only once it has loaded; if either step fails, the dialog stays open for
    // another choice.
    if (editor.LoadScript(ScriptList->currentText()) && editor.RunTheScript())
        accept();
}

void ScriptListDialog::newScript(const QString& language)
{
    ScriptSettingsDialog settings(session_, this);
    settings.setNewScript();
    if (settings.exec() != QDialog::Accepted)
        return;
    // Saved at once under its name, so that the list shows it even when the editor is left unsaved.
    ScriptEditor& editor = scriptEditor(session_, this);
    editor.ClearScript();
    editor.setName(settings.name());
    editor.script().language = language;
    editor.script().description = settings.description();
    editor.script().dataRequest = settings.dataRequest();
    // Comes after the name and the three fields are set, so that they are part of what is saved.
    editor.SaveScript();
    // Modal: the lines below run after the editor has closed, so the reload sees what it left in
    // the folder.
    showEditor();
    ReloadList();
    // ReloadList goes back to the earlier selection, so the new script has to be selected by name.
    ScriptList->setCurrentIndex(ScriptList->findText(settings.name()));
}

void ScriptListDialog::importScript(const QString& file)
{
    // An empty name means there is nothing to select; the list is still reread and keeps its
    // earlier selection.
    const QString name = scriptEditor(session_, this).importScript(file);
    ReloadList();
    if (!name.isEmpty())
        ScriptList->setCurrentIndex(ScriptList->findText(name));
}

void ScriptListDialog::editScript()
{
    if (ScriptList->currentIndex() < 0)
        return;
    // showEditor asks scriptEditor again, so this relies on getting the same editor that has just
    // loaded the script.
    if (scriptEditor(session_, this).LoadScript(ScriptList->currentText()))
        showEditor();
    // Done even when loading failed, so that a script whose file has gone leaves the list.
    ReloadList();
}

void ScriptListDialog::deleteScript()
{
    // The question comes second, so nothing is asked without a selection.
    if (ScriptList->currentIndex() < 0 || !AskYesNo(tr("Are you sure you want to delete this routine?")))
        return;
    ForceDeleteFile(session_.program().ScriptFolder + ScriptList->currentText() + QStringLiteral(".wscr"));
    // Clears the text that ReloadList would look for; otherwise a script whose file could not be
    // deleted would be selected again.
    ScriptList->setCurrentIndex(-1);
    ReloadList();
}

} // namespace vx
