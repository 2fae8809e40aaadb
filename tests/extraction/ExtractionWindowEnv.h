// What the window tests of this folder share: a small project through the run fixture, the neutral
// services with an exclusion list that records what it is given, and a categorization model.
#pragma once

#include "common/text/DictionaryLists.h"
#include "common/text/NeighbourServices.h"
#include "common/ui/ProgramReporter.h"
#include "engine/model/CategorizationModel.h"
#include "engine/options/TextProcessingOptions.h"
#include "mainwindow/ui/ProgramSettings.h"

#include "../engine/run/RunTestEnv.h"

#include <memory>

namespace vxtest
{

class ExclusionRecorder : public vx::MainWindowServices
{
public:
    QStringList exclusionListItems() const override { return items; }
    void addExclusionListItem(const QString& word) override { items << word; }
    QStringList items;
};

class ExtractionWindowEnv : public RunTestEnv
{
protected:
    void SetUp() override
    {
        RunTestEnv::SetUp();
        session.optionStore().reset();
    }
    void TearDown() override
    {
        session.optionStore().reset();
        RunTestEnv::TearDown();
    }
    // A project whose document variable DOC holds the texts.
    void openTexts(const QStringList& texts)
    {
        QList<FixtureCase> cases;
        for (const QString& t : texts)
            cases.append({ t, QString(), QStringLiteral("A"), 1, 1.0 });
        openProject(cases);
        session.project().TextVariables = { QStringLiteral("DOC") };
    }

    // No engine; the exclusion list records what it is given. The windows are handed both.
    vx::TextEngineServices engine;
    ExclusionRecorder services;
    vx::NeighbourServices neighbours { engine, services };
    // The model tells and asks through the program's routines, as the main window's does.
    vx::ProgramReporter modelReporter { session.progress() };
    vx::CategorizationModel model { session.options(), session.dictionaryLists(), modelReporter };
};

} // namespace vxtest
