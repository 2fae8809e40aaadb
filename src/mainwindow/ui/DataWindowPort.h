// The data window as one of the program's windows: docked into the Data page, it takes the place of the
// page's stand-in Analyze button; its commands' dialogs are the program's filter and case description
// windows or made by the dock on first use.
#pragma once

#include <functional>

#include "common/ui/DockableWindow.h"
#include "data/ui/window/DataWindow.h"

#include <QHash>
#include <QPointer>

namespace vx
{

class MainWindowPort;
class ProgramSpellChecker;
class Session;

// What the data window asks of the program around it, given by whoever makes the dock; a command left
// empty does nothing (a dock alone in a test).
struct DataDockCommands {
    // The main menu's Filter Cases, which applies what the dialog chose (the dialog alone only builds the
    // expression).
    std::function<void()> filterCases;
    // Writes the program's settings into the open project's options file.
    std::function<void()> saveSettings;
    // Only the Data page stays: no document variable is chosen any more.
    std::function<void()> showDataPageOnly;
    // The Analyze command of the program (the data window's button takes the place of the page's own).
    std::function<void()> analyze;
    // The options' lists changed (the weighting variables): the options page shows them again.
    std::function<void()> optionListsChanged;
};

// A data-window command that runs a function (a command that lives in a part the data window cannot see).
class CallCommand : public QObject
{
    Q_OBJECT
public:
    CallCommand(std::function<void()> run, QObject* parent);
    Q_INVOKABLE void execute(const QString& variable, int tag, const QString& caption);

private:
    std::function<void()> run_;
};

class DataDock : public DockableWindow, public DataWindowHost
{
    Q_OBJECT
public:
    // The data window of the session's open project, running the commands given.
    DataDock(Session& session, DataDockCommands commands, QWidget* mainWindow);

    DataWindow* window() const { return window_; }

    QObject* commandWindow(DataCommand command) override;
    void analyze() override;
    void showRecordPosition() override;
    void setWeightVariables(const QStringList& names) override;
    void variablesChanged() override;
    void writeProjectSettings() override;

private:
    Session& session_;
    DataDockCommands commands_;
    // Made before the window, which asks for its commands' dialogs while it is built.
    CallCommand* filterCommand_;
    QHash<DataCommand, QPointer<QObject>> commandDialogs_;
    DataWindow* window_;
};

// Registers with the program block the data dialogs the data window's commands open: the filter and the
// case description, and the document editor's command, whose spell checks use the program's checker. The
// block makes the data window itself, with the main window's commands.
void registerDataWindow(ProgramSpellChecker& spelling);
// "Edit Document...": the document editor over the open project, shown modally; false (nothing shown)
// without a project or without chosen document variables. The keyword-in-context word handed on when
// the editor closes with result 3 lands in *kwicWord.
// With variable (one of the chosen document variables) the editor shows that variable first.
// The editor reads the session's project, last run and options, and checks spelling with the checker given;
// its words go to the exclusion list of the main window given (none without one).
bool openDocumentEditor(Session& session, ProgramSpellChecker& spelling, MainWindowPort* main, QWidget* parent,
    const QString& searchWord = QString(), const QString& searchContext = QString(), QString* kwicWord = nullptr,
    const QString& variable = QString());

// The document editor among the program's windows, for the windows that open a document
// by name: editDocument moves to the first case, then to caseNumber when it is above 1 ("Case #%d not
// found!" when the table has no such case, and the editor opens on the first), and shows the editor
// on that document variable (empty: the first chosen one). Afterwards the table is back on its first
// case.
class DocumentEditorCommand : public QObject
{
    Q_OBJECT
public:
    // The editor opens over the main window given, whose exclusion list its words go to.
    DocumentEditorCommand(Session& session, ProgramSpellChecker& spelling, MainWindowPort& main);
    Q_INVOKABLE void editDocument(const QString& variable, int caseNumber);

private:
    Session& session_;
    ProgramSpellChecker& spelling_;
    MainWindowPort& main_;
};
// The docked data window, nullptr when it was not created.
DataWindow* dataWindow();

} // namespace vx
