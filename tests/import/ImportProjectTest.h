// An import test on a project of its own: the shared project fixture's session, folders and scripted
// dialogs, with the work folder's side folder the importers write into and a look at the messages shown.
#pragma once

#include "ProjectFixture.h"
#include "data/project/ProjectPackage.h"
#include "mainwindow/MainState.h"

class ImportProjectTest : public vxtest::ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        session.program().WorkTempFolder = session.program().WorkFolder + QStringLiteral("MRW_Temp/");
    }
    void TearDown() override
    {
        // Whatever the test left open is dropped without a question.
        session.project().ReportChanged = session.project().ProjectFilesChanged = false;
        ProjectFixture::TearDown();
    }

    bool messageShown(const QString& part) const
    {
        for (const auto& s : dialogs.shown())
            if (s.text.contains(part))
                return true;
        return false;
    }

    // The main window's state the import windows are handed (the program block's in the program).
    vx::MainState mainState;
};
