// A fresh work folder, settings files and scripted dialogs for the opening and Choose Variables tests,
// and small project packages made by the sample builder from a few addresses.
#pragma once

#include "ProgramProject.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/settings/Settings.h"
#include "common/userio/ScriptedDialogs.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectPackage.h"
#include "data/sample/SampleProject.h"
#include "engine/run/ProgramSession.h"
#include "mainwindow/MainState.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Gives each test its own temporary folder tree, blank program and project state, and scripted
// dialogs, and builds small projects on request. SetUp points the session's folders and settings
// files into the temporary directory; TearDown closes what the test opened and blanks the state
// again. Test data flows from plain texts to sample addresses, then to a package, and for table
// tests on to an unpacked folder with renamed files.
class SmallProjectEnv : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        session.program() = vx::ProgramState {};
        session.project() = vx::ProjectState {};
        // The closing slash matters: file names are appended to these folders by plain
        // concatenation, as for the two settings files below.
        session.program().WorkFolder = dir.filePath(QStringLiteral("work")) + QLatin1Char('/');
        session.program().DictionariesFolder = dir.filePath(QStringLiteral("Dictionaries")) + QLatin1Char('/');
        session.program().MakerDataFolder = dir.filePath(QStringLiteral("maker")) + QLatin1Char('/');
        for (const QString& f :
            { session.program().WorkFolder, session.program().DictionariesFolder, session.program().MakerDataFolder })
            QDir().mkpath(f);
        session.program().ProgramSettingsFile = session.program().MakerDataFolder + QStringLiteral("verbarix.ini");
        session.program().MakerSettingsFile = session.program().MakerDataFolder + QStringLiteral("quennick.ini");
        scoped = std::make_unique<vx::ScopedUserDialogs>(dialogs);
    }
    void TearDown() override
    {
        // Cleared before the close, so that it finds no changes pending from the test.
        session.project().ProjectModified = session.project().ReportChanged = session.project().ProjectFilesChanged
            = false;
        // Closing comes while the project state and the scripted dialogs are still in place; both
        // are dropped only afterwards.
        vx::CloseThefile(vxtest::programProject(session));
        session.data().CloseTable();
        session.data().setDataMode(vx::DataMode::Table);
        session.project() = vx::ProjectState {};
        session.program() = vx::ProgramState {};
        scoped.reset();
    }

    static QList<vx::SampleAddress> addresses(const QStringList& texts)
    {
        static const char* const presidents[] = { "George Washington", "John Adams", "Thomas Jefferson" };
        static const char* const parties[] = { "none", "Federalist", "Democratic-Republican" };
        QList<vx::SampleAddress> list;
        // Years step by four and the names repeat after three: the second text gets 1794 and the
        // second entries, the fourth gets 1802 and the first entries again.
        for (int i = 0; i < texts.size(); ++i)
            list.append({ 1790 + 4 * i, QLatin1String(presidents[i % 3]), QLatin1String(parties[i % 3]), texts.at(i) });
        return list;
    }

    // A package of the addresses' texts at dir/name.
    QString makePackage(const QString& name, const QStringList& texts)
    {
        const QString package = dir.filePath(name);
        QString error;
        // A failed build is recorded but does not stop the test, so the path comes back even then.
        EXPECT_TRUE(vx::BuildSampleProject(
            session.data(), session.project(), addresses(texts), dir.filePath(QStringLiteral("made")), package, &error))
            << error.toStdString();
        return package;
    }

    // A project table as a sibling product hands it over: <base>.dbf with its side files in a folder.
    QString makeTable(const QString& folder, const QStringList& texts, const QString& base = QStringLiteral("data"))
    {
        const QString target = dir.filePath(folder) + QLatin1Char('/');
        const QString package = makePackage(folder + QStringLiteral(".qpj"), texts);
        EXPECT_EQ(vx::UnpackPackage(package, target), vx::UnpackResult::Done);
        QDir d(target);
        // The new name keeps all from the first dot on, in lower case: with base "data", X.DBF
        // becomes data.dbf. The list is read before the first rename, so renamed files are not met
        // again.
        for (const QString& f : d.entryList(QDir::Files))
            d.rename(f, base + f.mid(f.indexOf(QLatin1Char('.'))).toLower());
        return target + base + QStringLiteral(".dbf");
    }

    // Declared first and so destroyed last: the folder outlives the session and the other members.
    QTemporaryDir dir;
    // The test's own program objects, as main makes them.
    vx::ProgramSession session;
    vx::MainState mainState;
    vx::ScriptedDialogs dialogs;
    std::unique_ptr<vx::ScopedUserDialogs> scoped;
};
