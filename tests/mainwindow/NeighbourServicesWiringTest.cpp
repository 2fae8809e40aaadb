// The seams as the program wires them: the main window hands the real engine and window answers to the
// shared scanning and dictionary routines, which answer from the engine, the window's model and its
// options; the window installs its other seams when it is made, and once it is gone they fail loudly.
#include "SmallProjectEnv.h"

#include "common/environment/ServiceSlot.h"
#include "common/environment/Startup.h"
#include "common/text/DictionaryLists.h"
#include "common/text/NeighbourServices.h"
#include "common/ui/ProgramReporter.h"
#include "common/ui/ProgramWindows.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ModelFile.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/preprocess/PreprocessingRoutine.h"
#include "engine/run/RunWindow.h"
#include "mainwindow/EngineServices.h"
#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"
#include "mainwindow/choosevars/ChooseVariables.h"
#include "mainwindow/choosevars/ConfigurationWizard.h"
#include "mainwindow/choosevars/CreateCategorization.h"
#include "mainwindow/open/ProjectOpening.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "topics/ui/EngineEnrichmentSource.h"

#include "TestSupport.h"
#include "engine/run/ProgramSession.h"

#include <QApplication>
#include <QFileInfo>

using namespace vx;

namespace
{

class NeighbourServicesWiring : public SmallProjectEnv
{
protected:
    void SetUp() override
    {
        SmallProjectEnv::SetUp();
        ASSERT_TRUE(LoadEngineLibrary(true));
        ResetMainState(mainState, session.project(), session.readerOptions());
        session.optionStore().reset();
        services = std::make_unique<MainServices>(session, session.results(), programReporter);
    }
    void TearDown() override
    {
        form.reset();
        services.reset();
        ResetMainState(mainState, session.project(), session.readerOptions());
        session.optionStore().reset();
        SmallProjectEnv::TearDown();
    }
    // The open project's owner, as main makes it.
    vx::ProgramSession session;
    ProgramReporter programReporter { session.progress() }; // as main hands it
    std::unique_ptr<MainServices> services;
    StartupHooks startup;
    std::unique_ptr<MainWindow> form;
};

} // namespace

TEST_F(NeighbourServicesWiring, TheWindowHandsOutTheRealAnswers)
{
    SetProgramCommandLine(
        mainState, { makePackage("wired.qpj", { "The nation and the people.", "Taxes and the budget." }) });
    form = std::make_unique<MainWindow>(session, mainState, services->runner(), services->project(), startup);
    services->observeRunsWith(form->runObserver());
    const NeighbourServices neighbours = form->neighbourServices();
    MainWindowServices& window = neighbours.window;
    TextEngineServices& engine = neighbours.engine;

    // The window's model reader waits for the end of the first activation.
    form->model().tree = CategoryTree::fromLines({ "A", "\tB", "\t\tWORD (1)" });
    const QString file = dir.filePath("wired.wmodel");
    ASSERT_FALSE(SaveCategorizationModel(form->model(), file, false).isEmpty());
    EXPECT_FALSE(LoadCategorizationModel(form->model(), file, false)) << "before the first activation";
    form->show();
    form->lifecycle().FormActivate();
    QApplication::processEvents();
    EXPECT_TRUE(LoadCategorizationModel(form->model(), file, false));

    // The window's options and model, not neutral answers.
    session.options().LemmatizationActive = true;
    EXPECT_TRUE(window.lemmatizationActive());
    form->model().exclusion = { "the", "and" };
    EXPECT_EQ(window.exclusionListItems(), QStringList({ "the", "and" }));
    form->model().tree = CategoryTree::fromLines({ "A", "\tB", "\t\tWORD (1)" });
    EXPECT_EQ(window.deepestCategorizationLevel(), 2);

    // The engine's own verdict on the live exclusion path: after a run with the list, a word the engine
    // excludes is not added to the list again.
    session.options().LemmatizationActive = false;
    session.options().ExclusionActive = true;
    form->model().tree = CategoryTree();
    ASSERT_TRUE(services->project().isOpen());
    session.project().TextVariables = QStringList { "SPEECH" };
    form->pager().runAnalysis(true);
    EXPECT_EQ(engine.isExpressionExcluded("THE", 0), 1);
    EXPECT_EQ(engine.isExpressionExcluded("NATION", 0), 0);
    // Topic enrichment skips phrases that begin or end with a word of that list: it asked a list that
    // was filled only when a word was added, and compared its lower-case entries with upper-case words.
    const EngineEnrichmentSource enrichment(session);
    EXPECT_TRUE(enrichment.exclusionActive());
    EXPECT_TRUE(enrichment.isExclusionListItem("THE"));
    EXPECT_TRUE(enrichment.isExclusionListItem("AND"));
    EXPECT_FALSE(enrichment.isExclusionListItem("NATION"));
    form->model().exclusion = { "and" };
    AddExclusionWords(session.dictionaryLists(), neighbours, { "THE", "NATION" });
    EXPECT_EQ(form->model().exclusion, QStringList({ "and", "NATION" })) << "THE is already excluded by the engine";
}

// The main window's other seams: loud until the program installs them, the program's own objects while
// they live, loud again once they are gone; a neutral object installed by a test holds only for its scope.
TEST_F(NeighbourServicesWiring, EverySeamIsLoudUntilTheProgramInstallsIt)
{
    struct Seam {
        const char* name;
        std::function<const void*()> installed; // the address of the installed object
    };
    const Seam seams[] = {
        { "programWindows", [] { return static_cast<const void*>(&programWindows()); } },
    };
    auto expectAllLoud = [&](const char* when) {
        for (const Seam& seam : seams)
            EXPECT_THROW(seam.installed(), ServiceNotInstalled) << seam.name << " " << when;
    };
    services.reset();
    expectAllLoud("before the program made its objects");

    services = std::make_unique<MainServices>(session, session.results(), programReporter);
    form = std::make_unique<MainWindow>(session, mainState, services->runner(), services->project(), startup);
    services->observeRunsWith(form->runObserver());
    for (const Seam& seam : seams)
        EXPECT_NO_THROW(seam.installed()) << seam.name << " while the window lives";
    EXPECT_EQ(&programWindows(), static_cast<ProgramWindows*>(&form->status()));
    EXPECT_EQ(dialogOwnerWindow(), form.get());

    form.reset();
    services.reset();
    expectAllLoud("once the window is gone");
    EXPECT_EQ(dialogOwnerWindow(), nullptr) << "a message at start has no owner";

    {
        NeutralAnalysisRunner neutral(session.results());
        session.results().TotalTokens = 7;
        EXPECT_TRUE(neutral.RunAnalysis());
        EXPECT_EQ(session.results().TotalTokens, 0) << "the neutral run finds nothing";
        ScopedService<ProgramWindows> windows(setProgramWindows);
        EXPECT_EQ(&programWindows(), &windows.get());
        EXPECT_EQ(dialogOwnerWindow(), nullptr);
    }
    expectAllLoud("after a test's neutral objects");
}
