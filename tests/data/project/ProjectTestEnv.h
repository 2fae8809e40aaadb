// A temporary work folder and settings file for the project tests, scripted dialogs, and the package
// made by the Python fixture script.
#pragma once

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/settings/Settings.h"
#include "common/ui/ProgramWindows.h"
#include "common/userio/Progress.h"
#include "common/userio/ScriptedDialogs.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectPackage.h"
#include "engine/run/ProgramSession.h"

#include "../TemporaryProgramFolders.h"
#include "ProgramProject.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class ProjectTestEnv : public ::testing::Test
{
    vx::ScopedService<vx::ProgramWindows> neutralWindows { vx::setProgramWindows }; // no program windows here
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        session.program() = vx::ProgramState {};
        session.project() = vx::ProjectState {};
        vxtest::useTemporaryProgramFolders(dir, session.program());
        scoped = std::make_unique<vx::ScopedUserDialogs>(dialogs);
    }
    void TearDown() override
    {
        // Whatever the test left open is dropped without a question.
        session.project().ProjectModified = session.project().ReportChanged = session.project().ProjectFilesChanged
            = false;
        vx::CloseThefile(vxtest::programProject(session));
        session.project() = vx::ProjectState {};
        session.program() = vx::ProgramState {};
        scoped.reset();
    }

    // The package made by python3-dbf and zipfile; empty (and the test skipped) without them.
    QString makePythonPackage(const QString& name = QStringLiteral("survey.qpj"))
    {
        const QString package = dir.filePath(name);
        QFile script(vxtest::fixture(QStringLiteral("data/project/make_package.py")));
        if (!script.open(QIODevice::ReadOnly))
            return {};
        const auto r
            = vxtest::runPython(QString::fromUtf8(script.readAll()), { dir.filePath(QStringLiteral("made")), package });
        if (r.exitCode != 0) {
            ADD_FAILURE() << r.err.toStdString();
            return {};
        }
        return package;
    }

    // A zip written by Python's zipfile with the given (name, text) members.
    static bool makeZip(const QString& path, const QStringList& namesAndTexts)
    {
        const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    args = sys.argv[2:]
    for name, text in zip(args[0::2], args[1::2]):
        z.writestr(zipfile.ZipInfo(name), text)
)PY"),
            QStringList { path } + namesAndTexts);
        return r.exitCode == 0;
    }

    static QByteArray fileHash(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    bool messageShown(const QString& part) const
    {
        for (const auto& s : dialogs.shown())
            if (s.text.contains(part))
                return true;
        return false;
    }

    QTemporaryDir dir;
    // The test's own program objects, as main makes them; gone before its folder.
    vx::ProgramSession session;
    vx::ScriptedDialogs dialogs;
    std::unique_ptr<vx::ScopedUserDialogs> scoped;
};
