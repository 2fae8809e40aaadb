// The data window among the global windows.
#include "mainwindow/ui/DataWindowPort.h"

#include "common/environment/ProjectState.h"
#include "common/settings/IniFile.h"
#include "common/text/DictionaryLists.h"
#include "common/ui/ProgramProgress.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectImport.h"
#include "data/ui/casedesc/CaseDescriptionDialog.h"
#include "data/ui/exchange/AppendDialogs.h"
#include "data/ui/filter/FilterCasesDialog.h"
#include "data/ui/transform/TransformDialogs.h"
#include "data/ui/transform/VariableStatisticsDialog.h"
#include "data/ui/variables/ConversionDialog.h"
#include "data/ui/variables/DeleteVariablesDialog.h"
#include "data/ui/variables/VariableDefinitionDialog.h"
#include "data/ui/variables/VariableEditorDialog.h"
#include "data/ui/variables/VariableOrderDialog.h"
#include "data/ui/window/DocumentEditor.h"
#include "data/window/DataCommands.h"
#include "data/window/StructureRows.h"
#include "engine/dictionary/DictionaryCompiler.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/EngineSession.h"
#include "engine/run/Session.h"
#include "engine/ui/preprocess/TextTransformationDialog.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/ui/ClassificationPort.h"
#include "mainwindow/ui/CrosstabPort.h"
#include "mainwindow/ui/DictionaryAdding.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/WindowRegistry.h"
#include "mainwindow/ui/program/MainCommands.h"

#include <QVBoxLayout>

namespace vx
{

// Places the data window in a dock and connects it with the rest of the program. As the window's
// host, DataDock answers commandWindow() with a registered program window or with an object it
// makes once and keeps, and passes other requests to the functions in commands_.
// openDocumentEditor() runs the modal editor with a host that supplies the last run's dictionary,
// words and categories. DocumentEditorCommand moves the table to a case before calling it, and
// registerDataWindow() enters that command and two case dialogs in the window registry, where
// commandWindow() looks the dialogs up.
DataDock::DataDock(Session& session, DataDockCommands commands, QWidget* mainWindow)
    : DockableWindow(QStringLiteral("DataDlg"), QStringLiteral("Data"), mainWindow)
    , session_(session)
    , commands_(std::move(commands))
    , filterCommand_(new CallCommand(
          [this] {
              if (commands_.filterCases)
                  commands_.filterCases();
          },
          this))
    , window_(new DataWindow(session.projectContext(), this, this))
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(window_);
}

CallCommand::CallCommand(std::function<void()> run, QObject* parent)
    : QObject(parent)
    , run_(std::move(run))
{
}

void CallCommand::execute(const QString&, int, const QString&)
{
    // Called without a test, and an empty std::function throws, so whoever makes the command has
    // to pass a real function.
    run_();
}

QObject* DataDock::commandWindow(DataCommand command)
{
    switch (command) {
    case DataCommand::None:
        return nullptr;
    case DataCommand::CaseFilter:
        // Looked up on each call and not stored, so the answer changes from nullptr to the command
        // once the filter window exists.
        return programWindow(WindowKey::CaseFilter) ? filterCommand_ : nullptr;
    case DataCommand::CaseDescription:
        return programWindow(WindowKey::CaseDescription);
    default:
        break;
    }
    // The variable dialogs are no program windows: each is made on first use and kept with the dock.
    if (isTransformDialog(command) && !session_.data().Records().offers().canRestructure)
        return nullptr; // they change the columns of the file in place
    // The table holds QPointers, so an object deleted elsewhere reads as null and is made anew.
    // The restructuring test comes first, which withholds even a dialog made earlier when the
    // present file cannot be restructured.
    if (QObject* made = commandDialogs_.value(command))
        return made;
    if (command == DataCommand::AppendDocuments || command == DataCommand::Monitoring) {
        const ProjectImportHooks& imports = session_.data().imports();
        const std::function<void()>& run
            = command == DataCommand::AppendDocuments ? imports.appendDocuments : imports.monitoringSettings;
        // The nullptr is not stored, so a hook that is set later is found the next time the
        // command is asked for.
        if (!run)
            return nullptr;
        // The lambda refers to the hook itself and holds no copy, so the hook has to live as long
        // as this command.
        auto* call = new CallCommand([&run] { run(); }, this);
        commandDialogs_.insert(command, call);
        return call;
    }
    const ProjectContext project = session_.projectContext();
    QDialog* d = nullptr;
    if (command == DataCommand::NewVariables)
        d = new VariableDefinitionDialog(project, this);
    else if (command == DataCommand::DeleteVariables)
        d = new DeleteVariablesDialog(project, this);
    else if (command == DataCommand::VariableOrder)
        d = new VariableOrderDialog(project, this);
    else if (command == DataCommand::TransformDocument)
        d = new TextTransformationDialog(session_, this);
    else if (command == DataCommand::VariableProperties)
        d = new VariableEditorDialog(project, this);
    else if (command == DataCommand::TransformVariable)
        d = new TransformVariableDialog(project, this);
    else if (command == DataCommand::StringToNumeric)
        d = new StringToNumericDialog(project, this);
    else if (command == DataCommand::StringToDate)
        d = new StringToDateDialog(project, this);
    else if (command == DataCommand::DocumentToString)
        d = new DocumentToStringDialog(project, this);
    else if (command == DataCommand::AppendCases)
        d = new AppendCasesDialog(project, this);
    else if (command == DataCommand::AppendVariables)
        d = new AppendVariablesDialog(project, this);
    else if (command == DataCommand::Export) {
        auto* exporter = new ExportCommandWindow(project, this);
        commandDialogs_.insert(command, exporter);
        return exporter;
    } else if (QDialog* transform = makeTransformDialog(
                   project, command, session_.caseReading(), session_.formulaRandom(), session_.theme(), this)) {
        d = transform;
        // The statistics' "Filter cases" runs the main window's filter command (the dialog may be made
        // before the filter window, when the data window first asks for its commands).
        if (auto* statistics = qobject_cast<VariableStatisticsDialog*>(d)) {
            // The filter window and the chart panel are both looked up when used, not when the
            // dialog is made. Until the filter window exists, the statistics' filter command does
            // nothing.
            statistics->filterCases = [this] {
                if (programWindow(WindowKey::CaseFilter))
                    filterCommand_->execute(QString(), -1, QString());
            };
            // Its charts are the chart panel's, made after the data window.
            statistics->charts = [] { return dynamic_cast<StatisticsCharts*>(programWindow(WindowKey::ChartPanel)); };
        }
    }
    // A command that no branch knows leaves d null; nothing is stored then and the caller gets
    // nullptr.
    if (d)
        commandDialogs_.insert(command, d);
    return d;
}

void DataDock::writeProjectSettings()
{
    if (commands_.saveSettings)
        commands_.saveSettings();
}

void DataDock::variablesChanged()
{
    // The weighting list follows the variables (a renamed one stays chosen).
    session_.options().followWeightVariables(weightVariableList(session_.data().Records()));
    // Comes after the weighting list has been updated, because the receiver shows the option lists
    // again.
    if (commands_.optionListsChanged)
        commands_.optionListsChanged();
    // The crosstab window's lists follow the variables; without a document variable chosen only the data
    // page stays.
    if (CrosstabPort* crosstab = crosstabPort())
        crosstab->resetIndependentLists();
    if (ClassificationPort* classification = classificationPort())
        classification->classificationProjectChanged();
    if (session_.project().TextVariables.isEmpty() && commands_.showDataPageOnly)
        commands_.showDataPageOnly();
}

void DataDock::analyze()
{
    if (commands_.analyze)
        commands_.analyze();
}

void DataDock::showRecordPosition()
{
    // The names differ only in the case of the first letter: this calls another function, not this
    // method again.
    ShowRecordPosition();
}

void DataDock::setWeightVariables(const QStringList& names)
{
    // "None" and the numeric variables, the first item chosen: item 0 means no weighting.
    TextProcessingOptions& o = session_.options();
    o.WeightVarItems = names;
    // An empty list has no item 0 to choose, hence -1. Unlike followWeightVariables() in
    // variablesChanged(), this drops an earlier choice.
    o.WeightVarList = names.isEmpty() ? -1 : 0;
}

namespace
{
    // The analysis side of the document editor: the dictionary of the last run, its matched words and
    // the included categories with their colours.
    class MainDocumentEditorHost : public DocumentEditorHost
    {
    public:
        MainDocumentEditorHost(Session& session, MainWindowPort* main)
            : session_(session)
            , main_(main)
        {
        }
        // Set once the editor exists: the editor needs the host in its constructor, so the host
        // cannot receive its parent there.
        QWidget* parent = nullptr;
        QString kwicWord;
        // Collects the data anew on each call, so the editor gets the state of the last run as it
        // is at that moment.
        HighlightInput highlightInput() override
        {
            HighlightInput in;
            const FastStringList& dict = session_.dictionaries().CompiledDictionary;
            in.dictionary.reserve(dict.count());
            // Pairs each dictionary entry with the record string stored at the same index.
            for (int i = 0; i < dict.count(); ++i)
                in.dictionary.append({ dict.at(i), dict.GetRecordString(i) });
            in.matchedWords = session_.dictionaryLists().MatchedWords.items();
            in.categories = readCategoryColors(session_.project().ProjectOptionsFile, categories());
            // Captures this, so the function may be called only while the host lives.
            in.progress = [this](double percent) { SetProgress(session_.progress(), percent); };
            return in;
        }
        QStringList categories() override
        {
            QStringList out;
            // Needs an outcome whose included list is set; an empty list simply gives no
            // categories.
            const FastStringList& included = *session_.lastOutcome().included;
            for (int i = 0; i < included.count(); ++i)
                out << included.at(i);
            return out;
        }
        QString extraWordChars() override { return session_.options().WordCharacters; }
        bool addToCategorization(const QString& word, QString* category) override
        {
            // True only when at least one word was added; category is handed through for the
            // callee to fill.
            return AddWordsToCategorization(parent, word, category) > 0;
        }
        bool addToExclusionList(const QString& word) override
        {
            // Without a main window there is no exclusion list to reach, and the answer is false.
            return main_ && AddWordsToExclusionList(session_, main_->neighbourServices(), parent, word) > 0;
        }
        bool showInKeywordInContext(const QString& word) override
        {
            // Only remembers the word. openDocumentEditor() hands it to its caller after the
            // editor has closed.
            kwicWord = word;
            return !word.isEmpty();
        }

    private:
        Session& session_;
        MainWindowPort* main_;
    };
} // namespace

bool openDocumentEditor(Session& session, ProgramSpellChecker& spelling, MainWindowPort* main, QWidget* parent,
    const QString& searchWord, const QString& searchContext, QString* kwicWord, const QString& variable)
{
    const ProjectState& project = session.project();
    if (project.DataFileName.isEmpty() || project.TextVariables.isEmpty())
        return false;
    // Declared before the editor, so it is destroyed after it; the editor keeps a pointer to this
    // host.
    MainDocumentEditorHost host(session, main);
    DocumentEditor editor(session.projectContext(), spelling, &host, parent);
    host.parent = &editor;
    // An empty or unchosen variable fails this test, and the editor keeps its own first choice.
    if (project.TextVariables.contains(variable))
        editor.chooseVariable(variable);
    editor.SearchWord = searchWord;
    editor.SearchContext = searchContext;
    const int result = editor.exec();
    // With any other result *kwicWord stays as the caller left it.
    if (result == 3 && kwicWord)
        *kwicWord = host.kwicWord;
    // The editor can also run without a docked data window, in which case there is no grid to
    // adjust.
    if (DataWindow* w = dataWindow())
        w->FixAllColumnGrid(false);
    return true;
}

DocumentEditorCommand::DocumentEditorCommand(Session& session, ProgramSpellChecker& spelling, MainWindowPort& main)
    : QObject(main.widget())
    , session_(session)
    , spelling_(spelling)
    , main_(main)
{
}

void DocumentEditorCommand::editDocument(const QString& variable, int caseNumber)
{
    // openDocumentEditor() makes the same test, but here it comes before the table is moved, so a
    // refused call leaves the current case alone.
    if (session_.project().DataFileName.isEmpty() || session_.project().TextVariables.isEmpty())
        return;
    DataModule& dm = session_.data();
    try {
        // A table that cannot reach its first case ends the command with the error text, before
        // any editor is shown.
        dm.DataFirst();
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
        return;
    }
    // The table already stands on case 1, so 1, 0 and negative numbers need no move. With 5 it
    // goes to the fifth case, or back to the first after the message if that fails.
    if (caseNumber > 1) {
        try {
            dm.DataGoTo(caseNumber);
        } catch (const std::exception&) {
            ShowErrorMessage(tr("Case #%1 not found!").arg(caseNumber));
            dm.DataFirst();
        }
    }
    // No place for a keyword-in-context word is given, so one chosen in this editor is dropped.
    openDocumentEditor(session_, spelling_, &main_, main_.widget(), QString(), QString(), nullptr, variable);
    try {
        dm.DataFirst();
    } catch (const std::exception&) {
        // The table closed while the editor was open: there is no first case to go back to.
    }
}

void registerDataWindow(ProgramSpellChecker& spelling)
{
    // The checker is captured by reference and kept by the command as a reference, so it has to
    // outlive both.
    registerWindow(WindowKey::DocumentEditor, [&spelling](MainWindowPort& main, Session& session) -> QObject* {
        auto* command = new DocumentEditorCommand(session, spelling, main);
        command->setObjectName(QStringLiteral("FieldEditor"));
        return command;
    });
    registerWindow(WindowKey::CaseFilter, [](MainWindowPort& main, Session& session) -> QObject* {
        auto* d = new FilterCasesDialog(session.projectContext(), main.widget());
        // Made hidden: the dialog has to exist under its key for commandWindow() to offer the
        // filter command, but it is not shown yet.
        d->hide();
        return d;
    });
    registerWindow(WindowKey::CaseDescription, [](MainWindowPort& main, Session& session) -> QObject* {
        auto* d = new CaseDescriptionDialog(session.projectContext(), main.widget());
        d->hide();
        return d;
    });
}

DataWindow* dataWindow()
{
    // Goes through the registry, so it follows the dock's existence and gives nullptr when there
    // is none.
    auto* dock = programWindowAs<DataDock>(WindowKey::Data);
    return dock ? dock->window() : nullptr;
}

} // namespace vx
