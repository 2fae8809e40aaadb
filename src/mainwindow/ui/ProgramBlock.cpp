// Creation of the program's windows in their fixed order.
#include "mainwindow/ui/ProgramBlock.h"
#include "mainwindow/ui/program/StartDialog.h"

#include "common/environment/ProgramState.h"
#include "common/environment/TraceLog.h"
#include "common/ui/DockableWindow.h"
#include "engine/run/Session.h"
#include "mainwindow/SingleInstance.h"
#include "mainwindow/ui/DataWindowPort.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/WindowRegistry.h"
#include "mainwindow/ui/program/MainCommands.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // One step of the start-up: the window made under the key, the trace mark written after it was made
    // (a mark says that its step ran), and for the result windows that dock into the main window the
    // name of the empty stand-in made when their subsystem registered no maker.
    struct WindowStep {
        // The key selects the branch or the registered maker in start(), and the finished window
        // is registered under it.
        WindowKey key;
        // nullptr leaves the step without a line in the trace log.
        const char* mark;
        // Read only when no maker is registered for the key; with nullptr as well, the step makes
        // nothing and is skipped.
        const char* dockName;
    };

    // The windows in creation order.
    const QList<WindowStep>& windowSteps()
    {
        // The order is a rule, not a convenience: steps after MainWindow use the main window as
        // argument or parent, the splash window comes up at Intro to cover the steps behind it,
        // and destroyWindows() takes the created windows down in the reverse order.
        static const QList<WindowStep> steps {
            { WindowKey::DataModule, nullptr, nullptr },
            { WindowKey::MainWindow, nullptr, nullptr },
            { WindowKey::Postprocessing, nullptr, nullptr },
            { WindowKey::PythonEditor, nullptr, nullptr },
            { WindowKey::ScriptVariableDefinition, nullptr, nullptr },
            { WindowKey::GetScriptOptions, nullptr, nullptr },
            { WindowKey::ScriptOptions, nullptr, nullptr },
            { WindowKey::JoinMatch, nullptr, nullptr },
            { WindowKey::SelectValues, "Recode", nullptr },
            { WindowKey::Recode, nullptr, nullptr },
            { WindowKey::Target, nullptr, nullptr },
            { WindowKey::Flash, nullptr, nullptr },
            { WindowKey::Intro, "Intro", nullptr },
            { WindowKey::ProgramSettings, "ProgramSettings", nullptr },
            { WindowKey::Phrase, "PhraseDlg", "PhraseDlg" },
            { WindowKey::TopicEnrichment, "TopicEnrichment", nullptr },
            { WindowKey::ClusterPalette, nullptr, nullptr },
            { WindowKey::ChooseVariables, "chosevar", nullptr },
            { WindowKey::Monitor, "monitor", nullptr },
            { WindowKey::Data, "DataDlg", "DataDlg" },
            { WindowKey::ImportOptions, "import options", nullptr },
            { WindowKey::ConfigurationWizard, "ConfigWizard", nullptr },
            { WindowKey::Progress2, "Progress", nullptr },
            { WindowKey::Crosstab, "Crosstab", "CrosstabDlg" },
            { WindowKey::ChartPanel, "ChartPanel", "ChartPanel" },
            { WindowKey::TagOptions, "TagOptions", nullptr },
            { WindowKey::BarChart, "BarChart", "BarChartDlg" },
            { WindowKey::ProgressDialog, "ProgressDlg", nullptr },
            { WindowKey::NamedEntity, "NamedEntityDlg", "NamedEntityDlg" },
            { WindowKey::ExtractionSettings, "ExtractionSettings", nullptr },
            { WindowKey::AddSubstitution, "AssSubstitution", nullptr },
            { WindowKey::TopicModeling, "TopicModeling", "TopicModelingDlg" },
            { WindowKey::TopicOptions, "TopicOptions", nullptr },
            { WindowKey::RunEfa, "RunEFA", nullptr },
            { WindowKey::GisMapping, "GISMapping", nullptr },
            { WindowKey::GisPlaceMark, nullptr, nullptr },
            { WindowKey::GisSelectVariables, "SelectVarDlg", nullptr },
            { WindowKey::GisGeocoding, "GeocodingDlg", nullptr },
            { WindowKey::GeocodingResults, "GeocodingResultsDlg", nullptr },
            { WindowKey::ColorPalette, "ColorPalette", nullptr },
            { WindowKey::MyQuery, "MyQUery", nullptr },
            { WindowKey::Kwic, "KWIC", "KwicDlg" },
            { WindowKey::NewWord, "NewWord", nullptr },
            { WindowKey::ChangeTo, "CHangeTo", nullptr },
            { WindowKey::SaveInfo, "SaveInfo", nullptr },
            { WindowKey::SelectClose, "SelctionClose", nullptr },
            { WindowKey::Dendrogram, "Dendro", "Dendrogram" },
            { WindowKey::DateTransform, nullptr, nullptr },
            { WindowKey::Definitions, "DefWindow", nullptr },
            { WindowKey::KwicContexts, "KWICWindow", nullptr },
            { WindowKey::DictionaryInfo, "DictInfo", nullptr },
            { WindowKey::SelectCategory, "SelectCategory", nullptr },
            { WindowKey::ReplaceWith, "ReplaceWith", nullptr },
            { WindowKey::KeywordRetrieval, "KeywordRetrieve", nullptr },
            { WindowKey::Find, "FindDialog", nullptr },
            { WindowKey::PhraseComparison, "PhraseComparison", nullptr },
            { WindowKey::EditCode, "EditCode", nullptr },
            { WindowKey::EditDescription, "EditDesc", nullptr },
            { WindowKey::CaseDescription, "CaseDesc", nullptr },
            { WindowKey::CaseFilter, "SimpleQuery", nullptr },
            { WindowKey::DocumentEditor, nullptr,
                nullptr }, // the document editor's command; the editor is made for each call
            { WindowKey::ChooseIndependent, "ChooseIndep", nullptr },
            { WindowKey::CombineVariables, "CombineVar", nullptr },
            { WindowKey::UnknownWords, "UnknownDlg", "UnknownDlg" },
            { WindowKey::Undo, "Undo", nullptr },
            { WindowKey::ClusterPhrases, "ClusterPhrases", nullptr },
            { WindowKey::Classification, "Classification", "ClassificationDlg" },
            { WindowKey::Split, "SplitDlg", nullptr },
            { WindowKey::Drop, nullptr, "DropDlg" },
            { WindowKey::Silhouette, "DropDlg", nullptr },
        };
        return steps;
    }

    // The data window's commands are the main window's: its menu's Filter Cases, its settings, its pager
    // and its Analyze.
    DataDockCommands dataDockCommands(MainWindow& form, Session& session, MainState& state)
    {
        // The commands are filled in by position, so their order has to match the members of
        // DataDockCommands. They hold references to the form, the session and the state, all of
        // which must live as long as the dock does.
        return {
            [&form] {
                if (form.ui().commands)
                    form.ui().commands->FilterButtonClick();
            },
            [&session, &state] {
                // Target and file name are looked up when the command runs, not when the dock is
                // made, so it saves to the project open at that moment. With an empty file name
                // SaveProgramSettingsToProject returns without writing.
                SaveProgramSettingsToProject(settingsTarget(session, state), session.project().ProjectOptionsFile);
            },
            [&form] { form.pager().DatatabOnly(); },
            [&form] { form.AnalyzeClick(); },
            [&form] {
                if (form.ui().optionControls)
                    form.ui().optionControls->refresh();
            },
        };
    }

    // The splash window shown while the later windows are created: the product picture and version.
    QWidget* makeSplash()
    {
        // Made without a parent; start() puts it into created_, through which destroyWindows()
        // deletes it.
        return new SplashWindow(false);
    }
} // namespace

// Only keeps the references. No window exists before start(), so mainWindow() and splash() give
// nullptr until then.
ProgramBlock::ProgramBlock(
    Session& session, AnalysisRunner& runner, ProjectAccess& project, const StartupHooks& startup)
    : session_(session)
    , runner_(runner)
    , project_(project)
    , startup_(startup)
{
}

// A second run after an explicit destroyWindows() is harmless, as the list is then empty and the
// pointers are nullptr. The windows have to go here, before the members, because the main window
// works on state_.
ProgramBlock::~ProgramBlock()
{
    destroyWindows();
}

bool ProgramBlock::start(SingleInstance* instance)
{
    WriteTraceLog(QString());
    if (!session_.program().ProgramFolder.isEmpty())
        QDir::setCurrent(session_.program().ProgramFolder);
    // The title "Verbarix8" is the application's property only: as the toolkit's display name it
    // would be appended to every window caption.
    qApp->setProperty("ApplicationTitle", QStringLiteral("Verbarix8"));
    qApp->setProperty("HelpFile", QStringLiteral("Verbarix8.chm"));
    WriteTraceLog(QStringLiteral("DM2"));
    for (const WindowStep& step : windowSteps()) {
        QObject* made = nullptr;
        if (step.key == WindowKey::MainWindow) {
            mainWindow_ = new MainWindow(session_, state_, runner_, project_, startup_);
            made = mainWindow_;
            // Read only after the constructor above has run with state_. On this early return the
            // window is not registered yet, but mainWindow_ already holds it, so destroyWindows()
            // still deletes it.
            if (state_.InstanceAlreadyRunning)
                return false;
            if (instance) {
                MainWindow* form = mainWindow_;
                // The form is the connection's context object, so the connection ends with the
                // form and the captured pointer is not used after its deletion.
                QObject::connect(instance, &SingleInstance::commandLineReceived, form,
                    [form](const QStringList& commandLine) { form->lifecycle().commandLineHandedOver(commandLine); });
            }
        } else if (step.key == WindowKey::Intro) {
            splash_ = makeSplash();
            made = splash_;
        } else if (step.key == WindowKey::Data) {
            auto* dock = new DataDock(session_, dataDockCommands(*mainWindow_, session_, state_), mainWindow_);
            // Hidden explicitly, because Qt shows a child widget together with its parent unless
            // it was hidden before.
            dock->hide();
            made = dock;
        } else if (const WindowMaker* maker = windowMaker(step.key)) {
            made = (*maker)(*mainWindow_, session_);
        } else if (step.dockName) {
            const QString name = QLatin1String(step.dockName);
            auto* standIn = new DockableWindow(name, name, mainWindow_);
            standIn->hide();
            made = standIn;
        }
        if (!made)
            continue;
        setProgramWindow(step.key, made);
        // The main window stays out of the list because destroyWindows() deletes it separately,
        // after all the others.
        if (made != mainWindow_)
            created_.append(made);
        if (step.mark)
            WriteTraceLog(QLatin1String(step.mark));
        if (step.key == WindowKey::Intro) {
            splash_->show();
            WriteTraceLog(QStringLiteral("Intro.Show"));
        }
    }
    return true;
}

void ProgramBlock::finishStart()
{
    // There is no splash window when start() ended early or the windows are already destroyed. It
    // is only hidden here and stays alive until destroyWindows().
    if (splash_)
        splash_->hide();
    WriteTraceLog(QStringLiteral("END"));
}

void ProgramBlock::destroyWindows()
{
    // Backwards, so a window goes before the ones created ahead of it. An entry whose object was
    // already deleted elsewhere, by its parent for instance, has become nullptr, and deleting that
    // does nothing.
    for (int i = created_.size() - 1; i >= 0; --i)
        delete created_[i].data();
    created_.clear();
    delete mainWindow_;
    mainWindow_ = nullptr;
    splash_ = nullptr;
    clearProgramWindows();
}

} // namespace vx
