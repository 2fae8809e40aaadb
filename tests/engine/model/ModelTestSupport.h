// Shared set-up of the categorization model tests: a temporary work folder, scripted dialogs for the
// windows, a recording reporter for the model, a fresh list of changes and options, and a small tree
// built from tab-indented lines.
#pragma once

#include "RecordingReporter.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ServiceSlot.h"
#include "common/text/DictionaryLists.h"
#include "common/ui/ProgramWindows.h"
#include "common/userio/ScriptedDialogs.h"
#include "data/project/ProjectFiles.h"
#include "engine/model/CategorizationModel.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/ProgramSession.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vxtest
{

class ModelTest : public ::testing::Test
{
    vx::ScopedService<vx::ProgramWindows> neutralWindows { vx::setProgramWindows }; // no program windows here
protected:
    ModelTest()
        : guard(dialogs)
        , model(options, session.dictionaryLists(), reporter)
    {
        session.program().WorkFolder = dir.path() + QStringLiteral("/work/");
        QDir().mkpath(session.program().WorkFolder);
        session.program().DictionariesFolder = dir.path() + QStringLiteral("/");
        session.dictionaryLists() = vx::DictionaryLists {};
        options.StemmingLanguages = vx::TextProcessingOptions::defaultStemmerNames();
    }
    ~ModelTest() override { session.dictionaryLists() = vx::DictionaryLists {}; }

    QString file(const QString& name) const { return dir.path() + u'/' + name; }
    void setTree(const QStringList& lines) { model.tree = vx::CategoryTree::fromLines(lines); }
    QStringList treeLines() const { return model.tree.toLines(); }
    // What the windows showed (their own messages and questions).
    QStringList messages() const { return dialogs.shownTexts(); }

    QTemporaryDir dir;
    // The program's objects the model reads (its folders, the dictionary lists), as main makes them.
    vx::ProgramSession session;
    vx::ScriptedDialogs dialogs;
    vx::ScopedUserDialogs guard;
    vx::TextProcessingOptions options;
    // What the model and the editing commands that are handed a reporter tell and ask.
    RecordingReporter reporter;
    vx::CategorizationModel model;
};

} // namespace vxtest
