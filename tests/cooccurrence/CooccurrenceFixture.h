// The co-occurrence window's tests: the small generated project of the crosstab tests opened, analysed by
// the engine's run and shown in the window as the program makes it.
#pragma once

#include "ProgramFixture.h"
#include "ProgramProject.h"
#include "common/environment/ServiceSlot.h"
#include "common/ui/ProgramWindows.h"
#include "cooccurrence/ui/CooccurrenceWindow.h"
#include "data/project/DataModule.h"
#include "data/ui/project/ProjectReports.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"
#include "engine/wordlists/WordLists.h"

#include <QApplication>
#include <QImage>
#include <QStringList>
#include <QTabWidget>

#include <functional>
#include <memory>

namespace vxtest
{

using namespace vx;

class CooccurrenceWindowFixture : public ProgramFixture
{
    vx::ScopedService<vx::ProgramWindows> neutralWindows { vx::setProgramWindows }; // no program windows here
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        package = copyProject(fixture("crosstab/crosstab.qpj"), "crosstab.qpj");
    }
    void TearDown() override
    {
        window.reset();
        ProgramFixture::TearDown();
    }

    // The project opened, both documents chosen, every word of at least one occurrence included, the
    // analysis run and the window activated on its option page.
    void analyse(const QStringList& independents = {}, const std::function<void()>& beforeRun = {})
    {
        ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package))
            << dialogs.shownTexts().join(" / ").toStdString();
        session.project().TextVariables = QStringList { "SPEECH", "NOTES" };
        session.project().IndependentVariables = independents;
        if (beforeRun)
            beforeRun();
        OptionStore& o = session.optionStore();
        o.setValue("CategorizationActive", false);
        o.setValue("ExclusionActive", false);
        o.setValue("ForceInclude", true);
        o.setValue("MinStatF", true);
        o.setValue("MinStat", 1);
        o.setValue("MaxItems", false);
        runAnalysis();
        ASSERT_GE(session.lastOutcome().included->count(), 10);
        // The window as the program makes it: the stored options (none here) read after its creation, the
        // main window's first activation over.
        LoadProgramSettings(settingsTarget(session, mainState), session.program().ProgramSettingsFile, false);
        mainState.FirstActivation = false;
        window = std::make_unique<CooccurrenceWindow>(session, mainState, runner(), runObserver());
        window->resize(1200, 800);
        window->show();
        window->FormActivate();
    }

    // The project's report store opened with the project (as the program installs it).
    void useReportStore()
    {
        session.data().projectFiles().setReportStore(std::make_unique<ProjectReportStoreLink>(session.data()));
        session.data().Reports().shiftDown = [] { return false; };
        session.data().Reports().flash = [](const QString&, int) {};
    }

    void openPage(int page)
    {
        window->DendroNotebook->setCurrentIndex(page);
        QApplication::processEvents();
    }

    int darkPixels(const QImage& image) const
    {
        int dark = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                dark += qGray(image.pixel(x, y)) < 128;
        return dark;
    }

    QString package;
    std::unique_ptr<CooccurrenceWindow> window;
};

} // namespace vxtest
