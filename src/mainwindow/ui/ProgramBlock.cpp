// Creation of the global windows in their fixed order.
#include "mainwindow/ui/ProgramBlock.h"
#include "mainwindow/ui/program/StartDialog.h"

#include "common/environment/ProgramState.h"
#include "common/environment/TraceLog.h"
#include "mainwindow/ui/DockableWindow.h"
#include "engine/run/Session.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/SingleInstance.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    QHash<QString, WindowFactory>& factories()
    {
        static QHash<QString, WindowFactory> map;
        return map;
    }
    QHash<QString, QPointer<QObject>>& windows()
    {
        static QHash<QString, QPointer<QObject>> map;
        return map;
    }

    const QStringList kDocked { "TDataDlg", "TKwicDlg", "TCrosstabDlg", "TDendrogram", "TNamedEntityDlg", "TUnknownDlg",
        "TTopicModelingDlg", "TPhraseDlg", "TClassificationDlg", "TDropDlg", "TChartPanel", "TBarChartDlg" };

    // The splash window shown while the later windows are created: the product picture and version.
    QWidget* makeSplash()
    {
        return new SplashWindow(false);
    }
} // namespace

const QList<GlobalWindowEntry>& globalWindowOrder()
{
    static const QList<GlobalWindowEntry> order {
        { "TDM2", nullptr },
        { "TForm1", nullptr },
        { "TPostprocessingDlg", nullptr },
        { "TPythonEditor", nullptr },
        { "TScriptVarDefDlg", nullptr },
        { "TGetScriptOptionsDlg", nullptr },
        { "TScriptOptionsDlg", nullptr },
        { "TJoinMatch", nullptr },
        { "TSelectValuesDlg", nullptr },
        { "TRecodeDlg", nullptr },
        { "TTargetDlg", nullptr },
        { "TFlashDlg", nullptr },
        { "TIntro", nullptr },
        { "TProgramSettingsDlg", "ProgramSettings" },
        { "TPhraseDlg", "PhraseDlg" },
        { "TTopicEnrichmentDlg", "TopicEnrichment" },
        { "TClusterPaletteDlg", nullptr },
        { "TChooseVarDlg", "chosevar" },
        { "TMonitorDlg", "monitor" },
        { "TDataDlg", "DataDlg" },
        { "TImportOptionsDlg", "import options" },
        { "TConfigurationWizardDlg", "ConfigWizard" },
        { "TProgress2", "Progress" },
        { "TCrosstabDlg", "Crosstab" },
        { "TChartPanel", "ChartPanel" },
        { "TTagOptionsDlg", "TagOptions" },
        { "TBarChartDlg", "BarChart" },
        { "TProgressDlg", "ProgressDlg" },
        { "TNamedEntityDlg", "NamedEntityDlg" },
        { "TExtractionSettings", "ExtractionSettings" },
        { "TAddSubstitutionDlg", "AssSubstitution" },
        { "TTopicModelingDlg", "TopicModeling" },
        { "TTopicOptionsDlg", "TopicOptions" },
        { "TRunEFADlg", "RunEFA" },
        { "TGISMappingDlg", "GISMapping" },
        { "TGISPlaceMarkDlg", nullptr },
        { "TGISSelectVarDlg", "SelectVarDlg" },
        { "TGISGeocodingDlg", "GeocodingDlg" },
        { "TGeocodingResultsDlg", "GeocodingResultsDlg" },
        { "TColorPaletteDlg", "ColorPalette" },
        { "TMyQuery", "MyQUery" },
        { "TKwicDlg", "KWIC" },
        { "TNewWord", "NewWord" },
        { "TChangeToDlg", "CHangeTo" },
        { "TSaveInfoDlg", "SaveInfo" },
        { "TSelectCloseDlg", "SelctionClose" },
        { "TDendrogram", "Dendro" },
        { "TDateTransformDlg", nullptr },
        { "TDefWindow", "DefWindow" },
        { "TKWICwindow", "KWICWindow" },
        { "TDictInfo", "DictInfo" },
        { "TSelectCategoryDlg", "SelectCategory" },
        { "TReplaceWithDlg", "ReplaceWith" },
        { "TKeywordRetrieveDlg", "KeywordRetrieve" },
        { "TFindDialog", "FindDialog" },
        { "TPhraseComparisonDlg", "PhraseComparison" },
        { "TEditCodeDlg", "EditCode" },
        { "TEditDescDlg", "EditDesc" },
        { "TCaseDescDlg", "CaseDesc" },
        { "TSimpleQuery", "SimpleQuery" },
        { "TFieldEditor", nullptr }, // the document editor's command; the editor is made for each call
        { "TChooseIndepDlg", "ChooseIndep" },
        { "TCombineVarDlg", "CombineVar" },
        { "TUnknownDlg", "UnknownDlg" },
        { "TUndoDlg", "Undo" },
        { "TClusterPhraseDlg", "ClusterPhrases" },
        { "TClassificationDlg", "Classification" },
        { "TSplitDlg", "SplitDlg" },
        { "TDropDlg", nullptr },
        { "TSilhouetteDlg", "DropDlg" },
    };
    return order;
}

QString globalWindowName(const char* className)
{
    const QString name = QLatin1String(className);
    return name.startsWith('T') ? name.mid(1) : name;
}

bool isDockedWindowClass(const QString& className)
{
    return kDocked.contains(className);
}

void registerGlobalWindow(const QString& className, WindowFactory factory)
{
    factories().insert(className, std::move(factory));
}

QObject* globalWindow(const QString& name)
{
    return windows().value(name).data();
}

void setGlobalWindow(const QString& name, QObject* window)
{
    if (window)
        windows().insert(name, window);
    else
        windows().remove(name);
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
    const auto& order = globalWindowOrder();
    for (int i = 0; i < order.size(); ++i) {
        const GlobalWindowEntry& e = order[i];
        const QString cls = QLatin1String(e.className);
        const QString name = globalWindowName(e.className);
        QObject* made = nullptr;
        if (cls == QLatin1String("TForm1")) {
            form1_ = new MainWindow(session_, state_, runner_, startup_);
            made = form1_;
            if (state_.InstanceAlreadyRunning)
                return false;
            if (instance)
                QObject::connect(
                    instance, &SingleInstance::commandLineReceived, form1_, &MainWindow::commandLineHandedOver);
        } else if (cls == QLatin1String("TIntro")) {
            splash_ = makeSplash();
            made = splash_;
        } else if (factories().contains(cls)) {
            made = factories().value(cls)(form1_, session_);
        } else if (isDockedWindowClass(cls)) {
            made = new DockableWindow(name, name, form1_);
            static_cast<QWidget*>(made)->hide();
        }
        if (made) {
            windows().insert(name, made);
            if (made != form1_)
                created_.append(made);
        }
        // A window's mark is written only where the window was made: a mark says that its step ran.
        if (!made)
            continue;
        if (cls == QLatin1String("TSelectValuesDlg")) {
            WriteTraceLog(QStringLiteral("Recode"));
        } else if (cls == QLatin1String("TIntro")) {
            WriteTraceLog(QStringLiteral("Intro"));
            splash_->show();
            WriteTraceLog(QStringLiteral("Intro.Show"));
        } else if (e.mark) {
            WriteTraceLog(QLatin1String(e.mark));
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
    windows().clear();
}

} // namespace vx
