// A fresh work folder, settings files and scripted dialogs for the opening and Choose Variables tests,
// and small project packages made by the sample builder from a few addresses.
#pragma once

#include "ProgramObjects.h"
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

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class SmallProjectEnv : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        vx::programState() = vx::ProgramState {};
        vx::projectState() = vx::ProjectState {};
        vx::programState().WorkFolder = dir.filePath(QStringLiteral("work")) + QLatin1Char('/');
        vx::programState().DictionariesFolder = dir.filePath(QStringLiteral("Dictionaries")) + QLatin1Char('/');
        vx::programState().MakerDataFolder = dir.filePath(QStringLiteral("maker")) + QLatin1Char('/');
        for (const QString& f : { vx::programState().WorkFolder, vx::programState().DictionariesFolder,
                 vx::programState().MakerDataFolder })
            QDir().mkpath(f);
        vx::programState().ProgramSettingsFile = vx::programState().MakerDataFolder + QStringLiteral("verbarix.ini");
        vx::programState().MakerSettingsFile = vx::programState().MakerDataFolder + QStringLiteral("quennick.ini");
        scoped = std::make_unique<vx::ScopedUserDialogs>(dialogs);
    }
    void TearDown() override
    {
        vx::projectState().ProjectModified = vx::projectState().ReportChanged = vx::projectState().ProjectFilesChanged
            = false;
        vx::CloseThefile(vxtest::programProject());
        vx::DM2().CloseTable();
        vx::DM2().setDataMode(vx::DataMode::Table);
        vx::projectState() = vx::ProjectState {};
        vx::programState() = vx::ProgramState {};
        scoped.reset();
    }

    static QList<vx::SampleAddress> addresses(const QStringList& texts)
    {
        static const char* const presidents[] = { "George Washington", "John Adams", "Thomas Jefferson" };
        static const char* const parties[] = { "none", "Federalist", "Democratic-Republican" };
        QList<vx::SampleAddress> list;
        for (int i = 0; i < texts.size(); ++i)
            list.append({ 1790 + 4 * i, QLatin1String(presidents[i % 3]), QLatin1String(parties[i % 3]), texts.at(i) });
        return list;
    }

    // A package of the addresses' texts at dir/name.
    QString makePackage(const QString& name, const QStringList& texts)
    {
        const QString package = dir.filePath(name);
        QString error;
        EXPECT_TRUE(vx::BuildSampleProject(
            vx::DM2(), vx::projectState(), addresses(texts), dir.filePath(QStringLiteral("made")), package, &error))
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
        for (const QString& f : d.entryList(QDir::Files))
            d.rename(f, base + f.mid(f.indexOf(QLatin1Char('.'))).toLower());
        return target + base + QStringLiteral(".dbf");
    }

    QTemporaryDir dir;
    vx::ScriptedDialogs dialogs;
    std::unique_ptr<vx::ScopedUserDialogs> scoped;
};
