// A real main window with a small categorization dictionary (FOOD, FOOD\FRUIT with BLUEBERRY,
// PLACES) and a fixed run, for the tests of the drop panel on the Frequencies page and in the
// windows that host it.
#pragma once

#include "ProgramFixture.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/Startup.h"
#include "common/text/DictionaryLists.h"
#include "common/userio/ScriptedDialogs.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/DropTargets.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/ProgramSession.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "engine/ui/model/DropPanel.h"
#include "engine/ui/model/ListSheets.h"
#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"
#include "mainwindow/ui/FrequencyDrop.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/NormCommands.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/WordGrid.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace vxtest
{

using namespace vx;

// Sets up a real main window over temporary folders, so that tests can work the drop panel with
// known words and categories. SetUp prepares the session, then a test calls start(), which builds
// the window, gives it a small category tree and opens the panel. The helpers below start() reach
// through the window, so they need it to have run. A run puts its fixed words into the same
// session that the window and the checks read. TearDown destroys the window before it clears that
// shared state.
class OpenProject : public ProjectAccess
{
public:
    bool isOpen() const override { return true; }
    QString publicDataFile() const override { return QStringLiteral("/data/sample.dbf"); }
    QString workingDataFile() const override { return publicDataFile(); }
    bool closeTheFile() override { return true; }
};

// A run that finds a fixed set of included and leftover words out of 1,000 words.
class FixedRun : public AnalysisRunner
{
public:
    explicit FixedRun(Session& session)
        : session(session)
    {
    }
    // Writes straight into the session's results and reads no data file. Clearing them first keeps
    // a second run from adding the same words again.
    bool RunAnalysis() override
    {
        AnalysisResults& r = session.results();
        r.clear();
        const QList<QPair<const char*, int>> included { { "APPLE", 40 }, { "BANANA", 30 }, { "CHERRY", 20 },
            { "DATE", 10 }, { "NEW_YORK", 5 } };
        const QList<QPair<const char*, int>> leftover { { "WALK", 9 }, { "WALKED", 7 }, { "WALKING", 120 },
            { "WALKS", 3 }, { "WALL", 4 } };
        r.IncludedList.setSorted(false);
        // add returns the index of the new word, and SetIntPair stores the frequency at that
        // index.
        for (const auto& [w, f] : included)
            r.IncludedList.SetIntPair(r.IncludedList.add(w), 1, double(f));
        for (const auto& [w, f] : leftover)
            r.LeftoverList.SetIntPair(r.LeftoverList.add(w), 1, double(f));
        // The totals are set by hand, not summed: the included words make 105 and the leftover
        // ones 143, so 752 of the 1,000 words are in neither list.
        r.TotalTokens = r.TotalWords = 1000;
        r.CasesProcessed = 10;
        return true;
    }

private:
    Session& session;
};

class DropPanelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vxtest::resetProgramStates(session, mainState);
        session.results().clear();
        session.dictionaryLists() = DictionaryLists {};
        // The closing slash matters, because the settings file names are appended to this folder
        // by plain concatenation.
        session.program().MakerDataFolder = dir.filePath("maker/");
        QDir().mkpath(session.program().MakerDataFolder);
        session.program().ProgramSettingsFile = session.program().MakerDataFolder + "verbarix.ini";
        session.program().MakerSettingsFile = session.program().MakerDataFolder + "quennick.ini";
        session.program().UserProjectFolder = dir.filePath("projects/");
        session.program().ModelsFolder = dir.filePath("projects/");
        // One mkpath serves both settings above, since projects and models share this folder.
        QDir().mkpath(session.program().UserProjectFolder);
        session.project().ProjectOptionsFile = dir.filePath("sample.wpj");
    }
    void TearDown() override
    {
        // The window holds references to the session and the other members, so it goes before
        // their contents are cleared.
        form.reset();
        // These answers are reached through the classes, not through a window, so they would
        // outlast this test and reach the next one.
        FrequencyDrop::newCategoryAnswer() = {};
        FrequencyDrop::altHeld() = -1;
        NormCommands::fileAnswer() = {};
        session.dictionaryLists() = DictionaryLists {};
        session.results().clear();
    }
    MainWindow& start()
    {
        form = std::make_unique<MainWindow>(session, mainState, runner, project, startup);
        session.project().TextVariables = QStringList { "TEXT" };
        form->resize(1280, 800);
        form->show();
        form->lifecycle().FormActivate();
        QApplication::processEvents();
        CategorizationModel& model = form->model();
        // Tabs give the depth, so BLUEBERRY lies in FRUIT, which lies in FOOD. The tree is
        // replaced directly in the model, hence the explicit refresh that follows.
        model.tree = CategoryTree::fromLines({ "FOOD", "\tFRUIT", "\t\tBLUEBERRY (1)", "PLACES" });
        form->dictionaryTreePanel()->refresh();
        form->dropState().contentCurrent = false;
        form->showPage(MainPage::PageFrequency);
        QApplication::processEvents();
        // The panel starts collapsed; its open button brings it to its last wide width.
        EXPECT_FALSE(panel()->isVisible());
        form->frequencyDrop()->OpenLeftPanelBtnClick();
        QApplication::processEvents();
        panel()->LoadDropDict();
        return *form;
    }
    DropPanel* panel() const { return form->frequencyDrop()->panel(); }
    // Selects a target of the panel by its text (a category by its path).
    bool selectTarget(const QString& target)
    {
        // Both trees are cleared so that a selection left in one can't stand beside the new one in
        // the other.
        panel()->targetTree()->clearSelection();
        panel()->categoryTree()->clearSelection();
        for (QTreeWidget* t : { panel()->targetTree(), panel()->categoryTree() })
            for (QTreeWidgetItemIterator it(t); *it; ++it)
                if ((*it)->text(0) == target || (*it)->data(0, Qt::UserRole + 1).toString() == target) {
                    // Whether setCurrentItem also selects depends on the tree's selection mode, so
                    // the item is selected explicitly as well.
                    t->setCurrentItem(*it);
                    (*it)->setSelected(true);
                    return true;
                }
        // Nothing matched, and the earlier selection is already gone.
        return false;
    }
    // Replaces the selection. Row 0 is skipped, and words that the grid doesn't show are ignored
    // without an error.
    void selectRows(const QStringList& words)
    {
        WordGrid* grid = form->wordGrid();
        grid->clearRowSelection();
        for (int row = 1; row < grid->gridRowCount(); ++row)
            if (words.contains(grid->cell(0, row)))
                grid->selectGridRow(row);
    }
    QStringList childrenOf(const QString& path) const
    {
        const CategorizationModel& m = form->model();
        QStringList out;
        for (int c : m.children(m.indexOfPath(path)))
            out << m.text(c);
        return out;
    }
    // Gives a null string when no change is recorded, because last() must not be called on an
    // empty list.
    QString lastChange() const
    {
        return session.dictionaryLists().ChangeList.isEmpty() ? QString()
                                                              : session.dictionaryLists().ChangeList.last().text;
    }

    // Members are destroyed in reverse order, so the temporary folder outlives everything declared
    // after it.
    QTemporaryDir dir;
    // The test's own program objects, as main makes them.
    ProgramSession session;
    MainState mainState;
    OpenProject project;
    // Keeps a reference to the session, which must therefore be declared earlier.
    FixedRun runner { session };
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped { dialogs };
    StartupHooks startup;
    std::unique_ptr<MainWindow> form;
};

// Answers the next modal dialog (the substitution's "Replace Word").
inline void answerReplacement(const QString& replacement)
{
    // Call this before the action that opens the dialog: the timer fires once an event loop runs,
    // which is then the dialog's own. The text is captured by copy because this function has
    // returned by then.
    QTimer::singleShot(0, [replacement] {
        auto* d = qobject_cast<ReplaceWordDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->ToStr->setText(replacement);
        d->accept();
    });
}

} // namespace vxtest
