// Creation of the program's windows in their fixed order.
#include "mainwindow/ui/ProgramBlock.h"
#include "mainwindow/ui/program/StartDialog.h"

#include "common/environment/ProgramState.h"
#include "common/environment/TraceLog.h"
#include "mainwindow/ui/DockableWindow.h"
#include "engine/run/Session.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/WindowRegistry.h"
#include "mainwindow/SingleInstance.h"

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
        WindowKey key;
        const char* mark;
        const char* dockName;
        const char* legacyClass;
    };

    // The windows in creation order.
    const QList<WindowStep>& windowSteps()
    {
        static const QList<WindowStep> steps {
        { WindowKey::DataModule, nullptr, nullptr, "TDM2" },
        { WindowKey::MainWindow, nullptr, nullptr, "TForm1" },
        { WindowKey::Postprocessing, nullptr, nullptr, "TPostprocessingDlg" },
        { WindowKey::PythonEditor, nullptr, nullptr, "TPythonEditor" },
        { WindowKey::ScriptVariableDefinition, nullptr, nullptr, "TScriptVarDefDlg" },
        { WindowKey::GetScriptOptions, nullptr, nullptr, "TGetScriptOptionsDlg" },
        { WindowKey::ScriptOptions, nullptr, nullptr, "TScriptOptionsDlg" },
        { WindowKey::JoinMatch, nullptr, nullptr, "TJoinMatch" },
        { WindowKey::SelectValues, "Recode", nullptr, "TSelectValuesDlg" },
        { WindowKey::Recode, nullptr, nullptr, "TRecodeDlg" },
        { WindowKey::Target, nullptr, nullptr, "TTargetDlg" },
        { WindowKey::Flash, nullptr, nullptr, "TFlashDlg" },
        { WindowKey::Intro, "Intro", nullptr, "TIntro" },
        { WindowKey::ProgramSettings, "ProgramSettings", nullptr, "TProgramSettingsDlg" },
        { WindowKey::Phrase, "PhraseDlg", "PhraseDlg", "TPhraseDlg" },
        { WindowKey::TopicEnrichment, "TopicEnrichment", nullptr, "TTopicEnrichmentDlg" },
        { WindowKey::ClusterPalette, nullptr, nullptr, "TClusterPaletteDlg" },
        { WindowKey::ChooseVariables, "chosevar", nullptr, "TChooseVarDlg" },
        { WindowKey::Monitor, "monitor", nullptr, "TMonitorDlg" },
        { WindowKey::Data, "DataDlg", "DataDlg", "TDataDlg" },
        { WindowKey::ImportOptions, "import options", nullptr, "TImportOptionsDlg" },
        { WindowKey::ConfigurationWizard, "ConfigWizard", nullptr, "TConfigurationWizardDlg" },
        { WindowKey::Progress2, "Progress", nullptr, "TProgress2" },
        { WindowKey::Crosstab, "Crosstab", "CrosstabDlg", "TCrosstabDlg" },
        { WindowKey::ChartPanel, "ChartPanel", "ChartPanel", "TChartPanel" },
        { WindowKey::TagOptions, "TagOptions", nullptr, "TTagOptionsDlg" },
        { WindowKey::BarChart, "BarChart", "BarChartDlg", "TBarChartDlg" },
        { WindowKey::ProgressDialog, "ProgressDlg", nullptr, "TProgressDlg" },
        { WindowKey::NamedEntity, "NamedEntityDlg", "NamedEntityDlg", "TNamedEntityDlg" },
        { WindowKey::ExtractionSettings, "ExtractionSettings", nullptr, "TExtractionSettings" },
        { WindowKey::AddSubstitution, "AssSubstitution", nullptr, "TAddSubstitutionDlg" },
        { WindowKey::TopicModeling, "TopicModeling", "TopicModelingDlg", "TTopicModelingDlg" },
        { WindowKey::TopicOptions, "TopicOptions", nullptr, "TTopicOptionsDlg" },
        { WindowKey::RunEfa, "RunEFA", nullptr, "TRunEFADlg" },
        { WindowKey::GisMapping, "GISMapping", nullptr, "TGISMappingDlg" },
        { WindowKey::GisPlaceMark, nullptr, nullptr, "TGISPlaceMarkDlg" },
        { WindowKey::GisSelectVariables, "SelectVarDlg", nullptr, "TGISSelectVarDlg" },
        { WindowKey::GisGeocoding, "GeocodingDlg", nullptr, "TGISGeocodingDlg" },
        { WindowKey::GeocodingResults, "GeocodingResultsDlg", nullptr, "TGeocodingResultsDlg" },
        { WindowKey::ColorPalette, "ColorPalette", nullptr, "TColorPaletteDlg" },
        { WindowKey::MyQuery, "MyQUery", nullptr, "TMyQuery" },
        { WindowKey::Kwic, "KWIC", "KwicDlg", "TKwicDlg" },
        { WindowKey::NewWord, "NewWord", nullptr, "TNewWord" },
        { WindowKey::ChangeTo, "CHangeTo", nullptr, "TChangeToDlg" },
        { WindowKey::SaveInfo, "SaveInfo", nullptr, "TSaveInfoDlg" },
        { WindowKey::SelectClose, "SelctionClose", nullptr, "TSelectCloseDlg" },
        { WindowKey::Dendrogram, "Dendro", "Dendrogram", "TDendrogram" },
        { WindowKey::DateTransform, nullptr, nullptr, "TDateTransformDlg" },
        { WindowKey::Definitions, "DefWindow", nullptr, "TDefWindow" },
        { WindowKey::KwicContexts, "KWICWindow", nullptr, "TKWICwindow" },
        { WindowKey::DictionaryInfo, "DictInfo", nullptr, "TDictInfo" },
        { WindowKey::SelectCategory, "SelectCategory", nullptr, "TSelectCategoryDlg" },
        { WindowKey::ReplaceWith, "ReplaceWith", nullptr, "TReplaceWithDlg" },
        { WindowKey::KeywordRetrieval, "KeywordRetrieve", nullptr, "TKeywordRetrieveDlg" },
        { WindowKey::Find, "FindDialog", nullptr, "TFindDialog" },
        { WindowKey::PhraseComparison, "PhraseComparison", nullptr, "TPhraseComparisonDlg" },
        { WindowKey::EditCode, "EditCode", nullptr, "TEditCodeDlg" },
        { WindowKey::EditDescription, "EditDesc", nullptr, "TEditDescDlg" },
        { WindowKey::CaseDescription, "CaseDesc", nullptr, "TCaseDescDlg" },
        { WindowKey::CaseFilter, "SimpleQuery", nullptr, "TSimpleQuery" },
        { WindowKey::DocumentEditor, nullptr, nullptr, "TFieldEditor" }, // the document editor's command; the editor is made for each call
        { WindowKey::ChooseIndependent, "ChooseIndep", nullptr, "TChooseIndepDlg" },
        { WindowKey::CombineVariables, "CombineVar", nullptr, "TCombineVarDlg" },
        { WindowKey::UnknownWords, "UnknownDlg", "UnknownDlg", "TUnknownDlg" },
        { WindowKey::Undo, "Undo", nullptr, "TUndoDlg" },
        { WindowKey::ClusterPhrases, "ClusterPhrases", nullptr, "TClusterPhraseDlg" },
        { WindowKey::Classification, "Classification", "ClassificationDlg", "TClassificationDlg" },
        { WindowKey::Split, "SplitDlg", nullptr, "TSplitDlg" },
        { WindowKey::Drop, nullptr, "DropDlg", "TDropDlg" },
        { WindowKey::Silhouette, "DropDlg", nullptr, "TSilhouetteDlg" },
        };
        return steps;
    }

    const WindowStep* legacyStep(const QString& name, bool withPrefix)
    {
        for (const WindowStep& step : windowSteps()) {
            if (name == QLatin1String(withPrefix ? step.legacyClass : step.legacyClass + 1))
                return &step;
        }
        return nullptr;
    }

    // The splash window shown while the later windows are created: the product picture and version.
    QWidget* makeSplash()
    {
        return new SplashWindow(false);
    }
} // namespace

void registerGlobalWindow(const QString& className, WindowFactory factory)
{
    // A class the start-up does not make was never created under the old names either.
    if (const WindowStep* step = legacyStep(className, true))
        registerWindow(step->key,
            [factory = std::move(factory)](MainWindowPort& main, Session& session) { return factory(main.widget(), session); });
}

QObject* globalWindow(const QString& name)
{
    const WindowStep* step = legacyStep(name, false);
    return step ? programWindow(step->key) : nullptr;
}

void setGlobalWindow(const QString& name, QObject* window)
{
    if (const WindowStep* step = legacyStep(name, false))
        setProgramWindow(step->key, window);
}

ProgramBlock::ProgramBlock(Session& session, AnalysisRunner& runner, const StartupHooks& startup)
    : session_(session)
    , runner_(runner)
    , startup_(startup)
    // The windows not yet given the state read the block's.
    , previousState_(setCurrentMainState(&state_))
{
}

ProgramBlock::~ProgramBlock()
{
    destroyWindows();
    setCurrentMainState(previousState_);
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
            form1_ = new MainWindow(session_, state_, runner_, startup_);
            made = form1_;
            if (state_.InstanceAlreadyRunning)
                return false;
            if (instance)
                QObject::connect(
                    instance, &SingleInstance::commandLineReceived, form1_, &MainWindow::commandLineHandedOver);
        } else if (step.key == WindowKey::Intro) {
            splash_ = makeSplash();
            made = splash_;
        } else if (const WindowMaker* maker = windowMaker(step.key)) {
            made = (*maker)(*form1_, session_);
        } else if (step.dockName) {
            const QString name = QLatin1String(step.dockName);
            auto* standIn = new DockableWindow(name, name, form1_);
            standIn->hide();
            made = standIn;
        }
        if (!made)
            continue;
        setProgramWindow(step.key, made);
        if (made != form1_)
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
    if (splash_)
        splash_->hide();
    WriteTraceLog(QStringLiteral("END"));
}

void ProgramBlock::destroyWindows()
{
    for (int i = created_.size() - 1; i >= 0; --i)
        delete created_[i].data();
    created_.clear();
    delete form1_;
    form1_ = nullptr;
    splash_ = nullptr;
    clearProgramWindows();
}

} // namespace vx
