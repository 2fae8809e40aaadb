// Sending words from the Frequencies page to the dictionaries, in the real main window: the drop
// panel's targets, MoveToDict per target, a drop undone, the panel's collapse, a real drag under Xvfb,
// the Suggestions page, and a norm comparison that follows the list shown.
#include "mainwindow/MainWindow.h"

#include "TestSupport.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/text/DictionaryLists.h"
#include "common/ui/ScriptedDialogs.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/CategoryEditing.h"
#include "engine/model/DropTargets.h"
#include "engine/model/ListEditing.h"
#include "engine/model/forms/AddWordsDialog.h"
#include "engine/model/forms/DictionaryTreePanel.h"
#include "engine/model/forms/DropPanel.h"
#include "engine/model/forms/ListSheets.h"
#include "engine/options/TextProcessingOptions.h"
#include "mainwindow/FrequencyDrop.h"
#include "mainwindow/MainState.h"
#include "mainwindow/NormCommands.h"
#include "mainwindow/ProgramSettings.h"
#include "mainwindow/Services.h"
#include "mainwindow/SuggestionPage.h"
#include "mainwindow/WordGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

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
    bool RunAnalysis() override
    {
        AnalysisResults& r = analysisResults();
        r.clear();
        const QList<QPair<const char*, int>> included { { "APPLE", 40 }, { "BANANA", 30 }, { "CHERRY", 20 },
            { "DATE", 10 }, { "NEW_YORK", 5 } };
        const QList<QPair<const char*, int>> leftover { { "WALK", 9 }, { "WALKED", 7 }, { "WALKING", 120 },
            { "WALKS", 3 }, { "WALL", 4 } };
        r.IncludedList.setSorted(false);
        for (const auto& [w, f] : included)
            r.IncludedList.SetIntPair(r.IncludedList.add(w), 1, double(f));
        for (const auto& [w, f] : leftover)
            r.LeftoverList.SetIntPair(r.LeftoverList.add(w), 1, double(f));
        r.TotalTokens = r.TotalWords = 1000;
        r.CasesProcessed = 10;
        return true;
    }
};

class FrequencyDropTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        programState() = ProgramState {};
        projectState() = ProjectState {};
        ResetMainState();
        mainOptions().reset();
        analysisResults().clear();
        dictionaryLists() = DictionaryLists {};
        dropState() = DropState {};
        programState().MakerDataFolder = dir.filePath("maker/");
        QDir().mkpath(programState().MakerDataFolder);
        programState().ProgramSettingsFile = programState().MakerDataFolder + "verbarix.ini";
        programState().MakerSettingsFile = programState().MakerDataFolder + "quennick.ini";
        programState().UserProjectFolder = dir.filePath("projects/");
        programState().ModelsFolder = dir.filePath("projects/");
        QDir().mkpath(programState().UserProjectFolder);
        projectState().ProjectOptionsFile = dir.filePath("sample.wpj");
        setProjectAccess(&project);
        setAnalysisRunner(&runner);
    }
    void TearDown() override
    {
        form.reset();
        FrequencyDrop::newCategoryAnswer() = {};
        FrequencyDrop::altHeld() = -1;
        NormCommands::fileAnswer() = {};
        setProjectAccess(nullptr);
        setAnalysisRunner(nullptr);
        dictionaryLists() = DictionaryLists {};
        dropState() = DropState {};
        analysisResults().clear();
    }
    MainWindow& start()
    {
        form = std::make_unique<MainWindow>();
        projectState().TextVariables = QStringList { "TEXT" };
        form->resize(1280, 800);
        form->show();
        form->FormActivate();
        QApplication::processEvents();
        CategorizationModel& model = form->model();
        model.tree = CategoryTree::fromLines({ "FOOD", "\tFRUIT", "\t\tBLUEBERRY (1)", "PLACES" });
        form->dictionaryTreePanel()->refresh();
        dropState().contentCurrent = false;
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
        panel()->targetTree()->clearSelection();
        panel()->categoryTree()->clearSelection();
        for (QTreeWidget* t : { panel()->targetTree(), panel()->categoryTree() })
            for (QTreeWidgetItemIterator it(t); *it; ++it)
                if ((*it)->text(0) == target || (*it)->data(0, Qt::UserRole + 1).toString() == target) {
                    t->setCurrentItem(*it);
                    (*it)->setSelected(true);
                    return true;
                }
        return false;
    }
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
    QString lastChange() const
    {
        return dictionaryLists().ChangeList.isEmpty() ? QString() : dictionaryLists().ChangeList.last().text;
    }

    QTemporaryDir dir;
    OpenProject project;
    FixedRun runner;
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped { dialogs };
    std::unique_ptr<MainWindow> form;
};

// Answers the next modal dialog (the substitution's "Replace with").
void answerReplacement(const QString& replacement)
{
    QTimer::singleShot(0, [replacement] {
        auto* d = qobject_cast<SubstitutionDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->ToS->setText(replacement);
        d->accept();
    });
}

} // namespace

TEST_F(FrequencyDropTest, TargetsAndTheirWordLists)
{
    MainWindow& f = start();
    QStringList targets;
    for (int i = 0; i < panel()->targetTree()->topLevelItemCount(); ++i)
        targets << panel()->targetTree()->topLevelItem(i)->text(0);
    EXPECT_EQ(targets, (QStringList { kExclusionTarget, kSubstitutionTarget, kNewCategoryTarget, kRootTarget }));
    ASSERT_TRUE(selectTarget("\\FOOD\\FRUIT"));
    EXPECT_EQ(panel()->wordListLines(), QStringList { "BLUEBERRY" });
    // The pointer arithmetic of the Frequencies page: row 0 just below the top offset of 20.
    ASSERT_TRUE(panel()->isVisible()) << "host " << f.frequencyDrop()->host()->width() << " panel " << panel()->width();
    ASSERT_TRUE(panel()->SelectItemUnderY(25));
    EXPECT_EQ(panel()->selectedTarget(), kExclusionTarget);
    ASSERT_TRUE(panel()->SelectItemUnderY(20 + 18 * 5));
    EXPECT_EQ(panel()->selectedTarget(), "\\FOOD\\FRUIT") << "rows go on into the categories in tree order";
    EXPECT_FALSE(panel()->SelectItemUnderY(20 + 18 * 7)) << "past the last category";
}

TEST_F(FrequencyDropTest, MoveToDictPerTarget)
{
    MainWindow& f = start();
    CategorizationModel& model = f.model();
    struct Case {
        const char* name;
        QString target;
        QString words;
        std::function<void()> prepare;
        bool result;
        std::function<void()> check;
    };
    const QList<Case> cases {
        { "exclusion list with a phrase", kExclusionTarget, "NEW_YORK", {}, true,
            [&] {
                EXPECT_TRUE(model.exclusion.contains("NEW_YORK"));
                EXPECT_TRUE(lastChange().startsWith("AE\t"));
            } },
        { "root", kRootTarget, "DATE", {}, true,
            [&] {
                EXPECT_EQ(model.text(model.tree.count() - 1), "DATE (1)");
                EXPECT_TRUE(lastChange().startsWith("AA\t") && lastChange().endsWith("\tDATE\t"));
            } },
        { "new category, Alt held", kNewCategoryTarget, "CHERRY\nAPPLE",
            [&] {
                FrequencyDrop::altHeld() = 1;
                FrequencyDrop::newCategoryAnswer() = [](AddWordsDialog& d) {
                    EXPECT_EQ(d.NewCat->text(), "CHERRY") << "the first word is offered as the name";
                    return true;
                };
            },
            true,
            [&] {
                EXPECT_EQ(childrenOf("\\CHERRY"), (QStringList { "APPLE (1)", "CHERRY (1)" }));
                EXPECT_TRUE(lastChange().endsWith("\tCHERRY;APPLE\t\\CHERRY") || lastChange().endsWith("\tAPPLE;CHERRY\t\\CHERRY"))
                    << lastChange().toStdString();
            } },
        { "category path", "\\FOOD\\FRUIT", "BANANA\nAPRICOT", {}, true,
            [&] {
                EXPECT_EQ(childrenOf("\\FOOD\\FRUIT"), (QStringList { "APRICOT (1)", "BANANA (1)", "BLUEBERRY (1)" }));
                EXPECT_TRUE(lastChange().endsWith("\tBANANA;APRICOT\t\\FOOD\\FRUIT"));
            } },
        { "substitution on the Frequencies grid", kSubstitutionTarget, "WALKED",
            [&] {
                f.listNotebook()->setCurrentIndex(1);
                selectRows({ "WALKED" });
                answerReplacement("WALK");
            },
            false,
            [&] {
                EXPECT_NE(SubstitutionRowOf(model, "WALKED"), -1);
                EXPECT_TRUE(lastChange().startsWith("AS\t"));
                f.listNotebook()->setCurrentIndex(0);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(selectTarget(c.target));
        if (c.prepare)
            c.prepare();
        EXPECT_EQ(f.frequencyDrop()->MoveToDict(c.words), c.result);
        c.check();
        FrequencyDrop::altHeld() = -1;
        FrequencyDrop::newCategoryAnswer() = {};
    }
    // The new category is a target now, and a drop with no target selected does nothing.
    panel()->LoadDropDict();
    EXPECT_TRUE(selectTarget("\\CHERRY"));
    panel()->targetTree()->clearSelection();
    panel()->categoryTree()->clearSelection();
    const int changes = int(dictionaryLists().ChangeList.size());
    EXPECT_TRUE(f.frequencyDrop()->MoveToDict("KIWI"));
    EXPECT_EQ(dictionaryLists().ChangeList.size(), changes);
}

TEST_F(FrequencyDropTest, DropFromTheGridIsUndoneInOneStep)
{
    MainWindow& f = start();
    WordGrid* grid = f.wordGrid();
    selectRows({ "APPLE", "BANANA" });
    ASSERT_TRUE(selectTarget("\\FOOD\\FRUIT"));
    EXPECT_FALSE(panel()->undoButton()->isEnabled());
    // The release of a drag over the panel: the words go into the category.
    const QPoint global = panel()->mapToGlobal(QPoint(panel()->width() / 2, 20 + 18 * 5 + 5));
    QMouseEvent press(QEvent::MouseButtonPress, grid->viewport()->rect().center(),
        grid->viewport()->mapToGlobal(grid->viewport()->rect().center()), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &press);
    selectRows({ "APPLE", "BANANA" });
    QMouseEvent release(QEvent::MouseButtonRelease, grid->viewport()->mapFromGlobal(global), global, Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &release);
    EXPECT_EQ(childrenOf("\\FOOD\\FRUIT"), (QStringList { "APPLE (1)", "BANANA (1)", "BLUEBERRY (1)" }));
    EXPECT_TRUE(grid->font().italic());
    EXPECT_TRUE(grid->selectedGridRows().isEmpty());
    EXPECT_TRUE(dropState().wasSent("APPLE"));
    ASSERT_TRUE(panel()->undoButton()->isEnabled());
    EXPECT_EQ(panel()->undoButton()->toolTip(), "Undo Add APPLE;BANANA into category \\FOOD\\FRUIT");
    panel()->UndoBtnClick();
    EXPECT_EQ(childrenOf("\\FOOD\\FRUIT"), QStringList { "BLUEBERRY (1)" });
    EXPECT_FALSE(panel()->undoButton()->isEnabled());
}

TEST_F(FrequencyDropTest, PanelCollapsesBelow150AndReopensAtItsLastWidth)
{
    MainWindow& f = start();
    auto* split = f.findChild<QSplitter*>("WordListPanel");
    ASSERT_TRUE(split);
    QWidget* host = f.frequencyDrop()->host();
    QList<int> sizes = split->sizes();
    sizes[1] += sizes[0] - 240;
    sizes[0] = 240;
    split->setSizes(sizes);
    QApplication::processEvents();
    EXPECT_GE(dropState().lastWideWidth, 150);
    const int wide = dropState().lastWideWidth;
    f.frequencyDrop()->DropPanelResize(140);
    QApplication::processEvents();
    EXPECT_EQ(host->width(), 25);
    EXPECT_FALSE(panel()->isVisible());
    f.frequencyDrop()->OpenLeftPanelBtnClick();
    QApplication::processEvents();
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(host->width(), wide);
    panel()->SpeedButton2Click();
    QApplication::processEvents();
    EXPECT_EQ(host->width(), 25);
}

TEST_F(FrequencyDropTest, WordListCommandsActOnTheirLists)
{
    MainWindow& f = start();
    CategorizationModel& model = f.model();
    model.exclusion = { "THE" };
    model.substitution = { { "GREY", "GRAY" } };
    // Remove on a substitution line takes the entry out of the substitution list, with its change.
    ASSERT_TRUE(selectTarget(kSubstitutionTarget));
    ASSERT_EQ(panel()->wordList()->count(), 1);
    panel()->wordList()->setCurrentRow(0);
    panel()->Remove1Click();
    EXPECT_EQ(SubstitutionRowOf(model, "GREY"), -1);
    EXPECT_TRUE(lastChange().startsWith("DS\t"));
    ASSERT_TRUE(selectTarget(kExclusionTarget));
    panel()->wordList()->setCurrentRow(0);
    panel()->Remove1Click();
    EXPECT_TRUE(model.exclusion.isEmpty());
    EXPECT_TRUE(lastChange().startsWith("DE\t"));
    EXPECT_TRUE(panel()->undoButton()->isEnabled());
    panel()->UndoBtnClick();
    EXPECT_EQ(model.exclusion, QStringList { "THE" });
}

TEST_F(FrequencyDropTest, SuggestionsLeaveOutSentWordsAndFollowTheirMenu)
{
    MainWindow& f = start();
    f.listNotebook()->setCurrentIndex(1);
    SuggestionPage* page = f.suggestionPage();
    f.rightNotebook()->setCurrentIndex(1);
    page->ShowSuggestionsForWords("WALKS");
    QTreeWidget* tree = page->tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* same = tree->topLevelItem(0);
    EXPECT_EQ(same->text(0), "SAME START");
    QStringList texts;
    for (int i = 0; i < same->childCount(); ++i)
        texts << same->child(i)->text(0);
    EXPECT_EQ(texts, (QStringList { "WALK (9)", "WALKED (7)", "WALKING (120)" }));
    page->Byfrequency1Click();
    EXPECT_EQ(same->child(0)->text(0), "WALKING (120)");
    // A double click on the heading checks its words, a second one unchecks them.
    page->SuggestTreeDblClick(same);
    EXPECT_EQ(page->checkedWords().size(), 3);
    page->SuggestPopupPopup();
    EXPECT_TRUE(page->menu()->findChild<QAction*>("ToExclusion")->isEnabled());
    f.model().info.locks.LockExclusion = true;
    page->SuggestPopupPopup();
    EXPECT_FALSE(page->menu()->findChild<QAction*>("ToExclusion")->isEnabled()) << "the lock disables it";
    f.model().info.locks.LockExclusion = false;
    page->SuggestTreeDblClick(same);
    EXPECT_TRUE(page->checkedWords().isEmpty());
    // Sent to the exclusion list: gone from the tree and from the next suggestions.
    same->child(1)->setCheckState(0, Qt::Checked);
    const QString sent = same->child(1)->text(0).section(' ', 0, 0);
    page->ToExclusionClick();
    EXPECT_TRUE(f.model().exclusion.contains(sent));
    page->clearLastWords();
    page->ShowSuggestionsForWords("WALKS");
    for (int i = 0; i < tree->topLevelItem(0)->childCount(); ++i)
        EXPECT_FALSE(tree->topLevelItem(0)->child(i)->text(0).startsWith(sent + " "));
}

TEST_F(FrequencyDropTest, NormComparisonFollowsTheListShown)
{
    MainWindow& f = start();
    // A norm made from the same run gives "0.0%" everywhere.
    const QString norm = dir.filePath("same.wnorm");
    NormCommands::fileAnswer() = [&](const QString&, const QString&, const QString&) { return norm; };
    NormCommands* norms = f.normCommands();
    norms->SaveNormClick();
    ASSERT_TRUE(QFile::exists(norm));
    dialogs.clear();
    norms->CompareNormClick();
    WordGridModel* grid = f.wordGrid()->wordModel();
    ASSERT_TRUE(grid->hasComparison());
    EXPECT_EQ(grid->cell(8, 0), "Expected");
    for (int row = 1; row <= grid->dataRowCount(); ++row)
        EXPECT_EQ(grid->cell(9, row), "0.0%") << grid->cell(0, row).toStdString();
    // The leftover list drops the columns; going back restores them without a warning.
    f.listNotebook()->setCurrentIndex(1);
    EXPECT_FALSE(grid->hasComparison());
    dialogs.clear();
    f.listNotebook()->setCurrentIndex(0);
    EXPECT_TRUE(grid->hasComparison());
    EXPECT_TRUE(dialogs.shownTexts().isEmpty());
    EXPECT_EQ(f.sortWordListItems().size(), 10) << "four more sort entries";
    norms->RemovenormsClick();
    EXPECT_FALSE(grid->hasComparison());
}

// Run by the test below in a child process on an X server of its own: a real drag with the mouse.
TEST_F(FrequencyDropTest, RealDragUnderX11)
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "runs only on X11 (started under Xvfb by the test below)";
    if (QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    MainWindow& f = start();
    f.move(0, 0);
    f.raise();
    f.activateWindow();
    QApplication::processEvents();
    WordGrid* grid = f.wordGrid();
    QWidget* vp = grid->viewport();
    auto rowCentre = [&](const QString& word) {
        for (int row = 1; row < grid->gridRowCount(); ++row)
            if (grid->cell(0, row) == word)
                return grid->visualRect(grid->model()->index(row - 1, 0)).center();
        return QPoint();
    };
    const QPoint first = vp->mapToGlobal(rowCentre("APPLE")), second = vp->mapToGlobal(rowCentre("BANANA"));
    // The target: the category FRUIT, row 5 below the targets' top of 20.
    const QPoint target = panel()->mapToGlobal(QPoint(panel()->width() / 2, 20 + 18 * 5 + 9));
    // The X server's own pointer, moved and pressed by xdotool, while the window keeps handling events.
    auto settle = [](int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    auto xdo = [&](const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral("xdotool"), args);
        while (!p.waitForFinished(10))
            QApplication::processEvents();
        ASSERT_EQ(p.exitCode(), 0) << args.join(' ').toStdString();
        settle(150);
    };
    auto at = [](const QPoint& p) { return QStringList { "mousemove", QString::number(p.x()), QString::number(p.y()) }; };
    // Click APPLE, Ctrl+click BANANA, then press on BANANA and drag the two rows onto FRUIT.
    xdo(at(first));
    xdo({ "click", "1" });
    xdo(at(second));
    xdo({ "keydown", "ctrl" });
    xdo({ "click", "1" });
    xdo({ "keyup", "ctrl" });
    xdo({ "mousedown", "1" });
    xdo(at(second - QPoint(40, 0)));
    xdo(at(target - QPoint(0, 3)));
    xdo(at(target));
    xdo({ "mouseup", "1" });
    QApplication::processEvents();
    EXPECT_EQ(childrenOf("\\FOOD\\FRUIT"), (QStringList { "APPLE (1)", "BANANA (1)", "BLUEBERRY (1)" }));
    EXPECT_TRUE(grid->font().italic());
    // The dropped words stay out of the next suggestions.
    f.suggestionPage()->ShowSuggestionsForWords("APPL");
    EXPECT_TRUE(dropState().wasSent("APPLE"));
}

TEST(FrequencyDropXvfb, RealDragUnderXvfb)
{
    const vxtest::ProcessResult r = vxtest::rerunUnderXvfb("FrequencyDropTest.RealDragUnderX11", 60000);
    if (!r.err.isEmpty())
        GTEST_SKIP() << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test")) << r.out.toStdString();
}
