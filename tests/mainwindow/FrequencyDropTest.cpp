// Sending words from the Frequencies page to the dictionaries, in the real main window: the drop
// panel's targets, MoveToDict per target, a drop undone, the panel's collapse, a real drag under Xvfb,
// the Suggestions page, and a norm comparison that follows the list shown.
#include "mainwindow/ui/MainWindow.h"

#include "DropPanelFixture.h"
#include "TestSupport.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/text/DictionaryLists.h"
#include "common/ui/StringGrid.h"
#include "common/ui/WordCloud.h"
#include "common/userio/ScriptedDialogs.h"
#include "engine/lists/FastStringList.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/CategoryEditing.h"
#include "engine/model/DropTargets.h"
#include "engine/model/ListEditing.h"
#include "engine/model/ModelFile.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/ui/model/AddWordsDialog.h"
#include "engine/ui/model/CategoryTreeWidget.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "engine/ui/model/DropPanel.h"
#include "engine/ui/model/ListSheets.h"
#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"
#include "mainwindow/ui/FrequencyDrop.h"
#include "mainwindow/ui/KwicPort.h"
#include "mainwindow/ui/NormCommands.h"
#include "mainwindow/ui/OptionControls.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/SuggestionPage.h"
#include "mainwindow/ui/WindowRegistry.h"
#include "mainwindow/ui/WordGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

using FrequencyDropTest = vxtest::DropPanelFixture;

using vxtest::answerReplacement;

} // namespace

TEST_F(FrequencyDropTest, TargetsAndTheirWordLists)
{
    MainWindow& f = start();
    QStringList targets;
    for (int i = 0; i < panel()->targetTree()->topLevelItemCount(); ++i)
        targets << panel()->targetTree()->topLevelItem(i)->text(0);
    EXPECT_EQ(targets, (QStringList { kExclusionTarget, kSubstitutionTarget, kNewCategoryTarget, kRootTarget }));
    ASSERT_TRUE(selectTarget("\\FOOD\\FRUIT"));
    // wordListLines and undoButton are for the tests: the panel's list and button as the user sees them.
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
                EXPECT_TRUE(lastChange().endsWith("\tCHERRY;APPLE\t\\CHERRY")
                    || lastChange().endsWith("\tAPPLE;CHERRY\t\\CHERRY"))
                    << lastChange().toStdString();
            } },
        { "category path", "\\FOOD\\FRUIT", "BANANA\nAPRICOT", {}, true,
            [&] {
                EXPECT_EQ(childrenOf("\\FOOD\\FRUIT"), (QStringList { "APRICOT (1)", "BANANA (1)", "BLUEBERRY (1)" }));
                EXPECT_TRUE(lastChange().endsWith("\tBANANA;APRICOT\t\\FOOD\\FRUIT"));
            } },
        { "substitution on the Frequencies grid", kSubstitutionTarget, "WALKED",
            [&] {
                f.ui().listNotebook->setCurrentIndex(1);
                selectRows({ "WALKED" });
                answerReplacement("WALK");
            },
            false,
            [&] {
                EXPECT_NE(SubstitutionRowOf(model, "WALKED"), -1);
                EXPECT_TRUE(lastChange().startsWith("AS\t"));
                // As a drop: the word counts as sent and the panel's Undo takes the substitution back.
                EXPECT_TRUE(f.dropState().SentWordsList.contains("WALKED"));
                EXPECT_TRUE(f.dropState().undo.lines().last().endsWith("\tS"));
                EXPECT_TRUE(panel()->undoButton()->isEnabled());
                f.ui().listNotebook->setCurrentIndex(0);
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
    const int changes = int(session.dictionaryLists().ChangeList.size());
    EXPECT_TRUE(f.frequencyDrop()->MoveToDict("KIWI"));
    EXPECT_EQ(session.dictionaryLists().ChangeList.size(), changes);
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
        grid->viewport()->mapToGlobal(grid->viewport()->rect().center()), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &press);
    selectRows({ "APPLE", "BANANA" });
    QMouseEvent release(QEvent::MouseButtonRelease, grid->viewport()->mapFromGlobal(global), global, Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &release);
    EXPECT_EQ(childrenOf("\\FOOD\\FRUIT"), (QStringList { "APPLE (1)", "BANANA (1)", "BLUEBERRY (1)" }));
    EXPECT_TRUE(grid->font().italic());
    EXPECT_TRUE(grid->selectedGridRows().isEmpty());
    EXPECT_TRUE(form->dropState().SentWordsList.contains("APPLE"));
    ASSERT_TRUE(panel()->undoButton()->isEnabled());
    EXPECT_EQ(panel()->undoButton()->toolTip(), "Undo Add APPLE;BANANA into category \\FOOD\\FRUIT");
    panel()->UndoBtnClick();
    EXPECT_EQ(childrenOf("\\FOOD\\FRUIT"), QStringList { "BLUEBERRY (1)" });
    EXPECT_FALSE(panel()->undoButton()->isEnabled());
}

TEST_F(FrequencyDropTest, LoadingAModelForgetsTheDrops)
{
    MainWindow& f = start();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("other.wmodel");
    ASSERT_FALSE(SaveCategorizationModel(f.model(), file, false).isEmpty());
    ASSERT_TRUE(selectTarget("\\FOOD\\FRUIT"));
    ASSERT_TRUE(f.frequencyDrop()->MoveToDict("APPLE"));
    panel()->AddUndoDropList("APPLE");
    ASSERT_TRUE(panel()->undoButton()->isEnabled());
    ASSERT_FALSE(form->dropState().undo.isEmpty());
    // The drop belongs to the model it was made in: after another is loaded it can no longer be undone.
    ASSERT_TRUE(LoadCategorizationModel(f.model(), file, false));
    EXPECT_TRUE(form->dropState().undo.isEmpty()) << form->dropState().undo.lines().join(u'|').toStdString();
    EXPECT_FALSE(panel()->undoButton()->isEnabled());
}

// A category renamed while the Frequencies page was not shown is shown under its new name when the page
// comes back (the panel kept the old list until closed and opened); a drop onto a category the dictionary
// no longer holds says so (it said the words "already exist").
TEST_F(FrequencyDropTest, ThePanelFollowsTheDictionaryChangedElsewhere)
{
    MainWindow& f = start();
    ASSERT_TRUE(selectTarget("\\FOOD\\FRUIT"));
    f.showPage(MainPage::PageData);
    CategorizationModel& model = f.model();
    model.renameEntry(model.findCategory(QStringLiteral("\\FOOD\\FRUIT")), QStringLiteral("FRUITS"));
    session.options().notify.dropPanelStale();
    f.showPage(MainPage::PageFrequency);
    QApplication::processEvents();
    EXPECT_TRUE(selectTarget("\\FOOD\\FRUITS"));
    EXPECT_FALSE(selectTarget("\\FOOD\\FRUIT"));

    dialogs.clear();
    EXPECT_EQ(model.AddAllInclusionWOrds(QStringLiteral("KIWI"), QStringLiteral("\\FOOD\\FRUIT"), QString()), 0);
    ASSERT_EQ(dialogs.shownTexts().size(), 1);
    EXPECT_TRUE(dialogs.shownTexts().first().contains(QStringLiteral("no longer in the dictionary")))
        << dialogs.shownTexts().first().toStdString();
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
    EXPECT_GE(form->dropState().lastWideWidth, 150);
    const int wide = form->dropState().lastWideWidth;
    f.frequencyDrop()->DropPanelResize(140);
    QApplication::processEvents();
    EXPECT_EQ(host->width(), 25);
    EXPECT_FALSE(panel()->isVisible());
    f.frequencyDrop()->OpenLeftPanelBtnClick();
    QApplication::processEvents();
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(host->width(), wide);
    panel()->collapsePanel();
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
    panel()->removeWords();
    EXPECT_EQ(SubstitutionRowOf(model, "GREY"), -1);
    EXPECT_TRUE(lastChange().startsWith("DS\t"));
    ASSERT_TRUE(selectTarget(kExclusionTarget));
    panel()->wordList()->setCurrentRow(0);
    panel()->removeWords();
    EXPECT_TRUE(model.exclusion.isEmpty());
    EXPECT_TRUE(lastChange().startsWith("DE\t"));
    EXPECT_TRUE(panel()->undoButton()->isEnabled());
    panel()->UndoBtnClick();
    EXPECT_EQ(model.exclusion, QStringList { "THE" });
}

TEST_F(FrequencyDropTest, SuggestionsLeaveOutSentWordsAndFollowTheirMenu)
{
    MainWindow& f = start();
    f.ui().listNotebook->setCurrentIndex(1);
    SuggestionPage* page = f.ui().suggestionPage;
    f.ui().rightNotebook->setCurrentIndex(1);
    page->ShowSuggestionsForWords("WALKS");
    QTreeWidget* tree = page->tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* same = tree->topLevelItem(0);
    EXPECT_EQ(same->text(0), "SAME START");
    QStringList texts;
    for (int i = 0; i < same->childCount(); ++i)
        texts << same->child(i)->text(0);
    EXPECT_EQ(texts, (QStringList { "WALK (9)", "WALKED (7)", "WALKING (120)" }));
    page->sortByFrequency();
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

TEST_F(FrequencyDropTest, SuggestionsComeFromTheSourcesHandedToThePage)
{
    // Sources that know one synonym of every word, in both the English and the package modes; the leftover
    // list gives its frequency.
    struct WallSources : SuggestionSources {
        QString lemmatizeWord(TextEngineServices&, const QString& word) override { return word; }
        QStringList findSynonyms(const QString&) override { return { "WALL" }; }
        QStringList synonymsAndForms(const QString&) override { return { "WALL" }; }
    } sources;
    MainWindow& f = start();
    f.ui().listNotebook->setCurrentIndex(1);
    f.ui().rightNotebook->setCurrentIndex(1);
    SuggestionPage* page = f.ui().suggestionPage;
    page->useSources(sources);
    page->ShowSuggestionsForWords("WALKS");
    QTreeWidget* tree = page->tree();
    ASSERT_GE(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "SYNONYMS");
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "WALL (4)");

    // A run that changes the counts but not the words (another weighting) shows the new frequency: the
    // sorted copy of the list was kept while its length and its first and last words were the same.
    FastStringList& leftover = session.results().LeftoverList;
    const int wall = leftover.IndexOf(u"WALL");
    ASSERT_GE(wall, 0);
    leftover.SetIntPair(wall, 1, 9.0);
    page->clearLastWords();
    page->ShowSuggestionsForWords("WALKS");
    ASSERT_GE(tree->topLevelItemCount(), 1);
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "WALL (9)");
}

TEST_F(FrequencyDropTest, MoreAndTheThesaurusChoiceReachTheSources)
{
    // Sources that note the More of each question for related words and the thesaurus choices they are told of.
    struct NotingSources : SuggestionSources {
        QString lemmatizeWord(TextEngineServices&, const QString& word) override { return word; }
        QStringList findRelatedWords(const QString&, bool more) override
        {
            mores << more;
            return {};
        }
        void thesaurusChosen(TextProcessingOptions&, int item, const QString&) override { chosen << item; }
        QList<bool> mores;
        QList<int> chosen;
    } sources;
    MainWindow& f = start();
    f.ui().listNotebook->setCurrentIndex(1);
    f.ui().rightNotebook->setCurrentIndex(1);
    SuggestionPage* page = f.ui().suggestionPage;
    page->useSources(sources);
    for (const bool more : { true, false }) {
        (more ? page->moreButton() : page->lessButton())->setChecked(true);
        sources.mores.clear();
        page->clearLastWords();
        page->ShowSuggestionsForWords("WALKS");
        ASSERT_FALSE(sources.mores.isEmpty()) << more;
        EXPECT_EQ(sources.mores.last(), more);
    }
    // Another item of the thesaurus list is told to the sources, and the next selection rebuilds.
    auto* list = qobject_cast<QComboBox*>(f.ui().optionControls->control("ThesaurusList"));
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->count(), 2);
    const int other = list->currentIndex() == 0 ? 1 : 0;
    list->setCurrentIndex(other);
    EXPECT_EQ(sources.chosen, QList<int> { other });
}

TEST_F(FrequencyDropTest, NormComparisonFollowsTheListShown)
{
    MainWindow& f = start();
    // A norm made from the same run gives "0.0%" everywhere.
    const QString norm = dir.filePath("same.wnorm");
    NormCommands::fileAnswer() = [&](const QString&, const QString&, const QString&) { return norm; };
    NormCommands* norms = f.ui().normCommands;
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
    f.ui().listNotebook->setCurrentIndex(1);
    EXPECT_FALSE(grid->hasComparison());
    dialogs.clear();
    f.ui().listNotebook->setCurrentIndex(0);
    EXPECT_TRUE(grid->hasComparison());
    EXPECT_TRUE(dialogs.shownTexts().isEmpty());
    EXPECT_EQ(f.frequencies().sortWordListItems().size(), 10) << "four more sort entries";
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
        // Each step is written out, so that a run that stops shows where.
        std::fprintf(stderr, "xdotool %s\n", qPrintable(args.join(' ')));
        QProcess p;
        p.start(QStringLiteral("xdotool"), args);
        // waitForFinished answers false once the process has ended, so the loop asks for the state: on a
        // busy machine the events handled here can be the ones that see xdotool end.
        while (p.state() != QProcess::NotRunning) {
            p.waitForFinished(10);
            QApplication::processEvents();
        }
        ASSERT_EQ(p.exitCode(), 0) << args.join(' ').toStdString();
        settle(150);
    };
    auto at = [](const QPoint& p) {
        return QStringList { "mousemove", QString::number(p.x()), QString::number(p.y()) };
    };
    // On a busy machine the X server's events come late: each step waits until the window has seen it.
    auto selected = [&] { return grid->selectionModel()->selectedRows().size(); };
    // Click APPLE, Ctrl+click BANANA, then press on BANANA and drag the two rows onto FRUIT.
    xdo(at(first));
    xdo({ "click", "1" });
    ASSERT_TRUE(vxtest::waitUntil([&] { return selected() == 1; }, 10000)) << "the click on APPLE was not seen";
    xdo(at(second));
    xdo({ "keydown", "ctrl" });
    xdo({ "click", "1" });
    xdo({ "keyup", "ctrl" });
    ASSERT_TRUE(vxtest::waitUntil([&] { return selected() == 2; }, 10000)) << "the Ctrl+click on BANANA was not seen";
    xdo({ "mousedown", "1" });
    xdo(at(second - QPoint(40, 0)));
    xdo(at(target - QPoint(0, 3)));
    xdo(at(target));
    xdo({ "mouseup", "1" });
    const QStringList dropped { "APPLE (1)", "BANANA (1)", "BLUEBERRY (1)" };
    vxtest::waitUntil([&] { return childrenOf("\\FOOD\\FRUIT") == dropped; }, 10000);
    EXPECT_EQ(childrenOf("\\FOOD\\FRUIT"), dropped);
    EXPECT_TRUE(grid->font().italic());
    // The dropped words stay out of the next suggestions.
    f.ui().suggestionPage->ShowSuggestionsForWords("APPL");
    EXPECT_TRUE(form->dropState().SentWordsList.contains("APPLE"));
}

TEST(FrequencyDropXvfb, RealDragUnderXvfb)
{
    vxtest::ProcessResult r = vxtest::rerunUnderXvfb("FrequencyDropTest.RealDragUnderX11", 180000);
    // The X server's pointer events come when a busy machine lets them: a drag that went astray once is
    // tried once more, and the first attempt's output is kept in the log.
    if (r.err.isEmpty() && r.exitCode != 0) {
        std::fprintf(stderr, "First attempt failed, trying once more:\n%s\n", qPrintable(r.out));
        r = vxtest::rerunUnderXvfb("FrequencyDropTest.RealDragUnderX11", 180000);
    }
    if (!r.err.isEmpty())
        GTEST_SKIP() << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test")) << r.out.toStdString();
}

namespace
{

// The keyword-in-context window as the launchers reach it: it records what it was asked to show.
class RecordingKwic : public QObject, public KwicPort
{
public:
    void kwicPageShown() override { }
    void AdjustKwicGridAndList() override { }
    void showContexts(int source, const QString& keyword, bool) override
    {
        asked << QString::number(source) + ":" + keyword;
    }
    int kwicRowCount() const override { return 0; }
    QString kwicCell(int, int) const override { return {}; }
    QStringList asked;
};

} // namespace

TEST_F(FrequencyDropTest, KeywordInContextOfTreeItemsAndSubstitutions)
{
    MainWindow& f = start();
    RecordingKwic kwic;
    setProgramWindow(WindowKey::Kwic, &kwic);
    CategorizationModel& model = f.model();
    model.tree = CategoryTree::fromLines({ "FOOD", "\tFRUIT", "\t\tBLUEBERRY (1)", "\t\tCHERRY (2)", "PLACES" });
    model.substitution = { { "GREY", "GRAY" }, { "COLOUR", "COLOR" }, { "CENTRE", "CENTER" } };
    DictionaryTreePanel* panel = f.dictionaryTreePanel();
    panel->refresh();
    f.ui().substitutionSheet->refresh();
    CategoryTreeWidget* tree = panel->tree();
    QAction* treeKwic = panel->expandPopup()->findChild<QAction*>("Keywordincontext2");
    ASSERT_TRUE(treeKwic);
    // Two items selected, one in focus: both words, as a typed keyword.
    tree->clearSelection();
    tree->itemForEntry(3)->setSelected(true);
    tree->setCurrentItem(tree->itemForEntry(2), 0, QItemSelectionModel::Select);
    emit panel->expandPopup()->aboutToShow();
    ASSERT_TRUE(treeKwic->isEnabled());
    treeKwic->trigger();
    EXPECT_EQ(kwic.asked, QStringList { "2:BLUEBERRY;CHERRY" });
    // A category in focus: the entry is disabled and does nothing.
    tree->setCurrentItem(tree->itemForEntry(1), 0, QItemSelectionModel::ClearAndSelect);
    emit panel->expandPopup()->aboutToShow();
    EXPECT_FALSE(treeKwic->isEnabled());
    // The substitution grid: the words of its selected rows in grid order; none selected, disabled.
    SubstitutionSheet* sheet = f.ui().substitutionSheet;
    QAction* gridKwic = sheet->PopupSubGrid->findChild<QAction*>("KeywordinContext3");
    ASSERT_TRUE(gridKwic);
    sheet->SubGrid->clearSelection();
    emit sheet->PopupSubGrid->aboutToShow();
    EXPECT_FALSE(gridKwic->isEnabled());
    QStringList rows;
    for (int r = 0; r < sheet->SubGrid->model()->rowCount(); ++r)
        rows << sheet->SubGrid->model()->index(r, 0).data().toString();
    const int centre = int(rows.indexOf("CENTRE")), grey = int(rows.indexOf("GREY"));
    ASSERT_GE(centre, 0);
    ASSERT_GE(grey, 0);
    sheet->SubGrid->selectRow(grey);
    sheet->SubGrid->selectionModel()->select(
        sheet->SubGrid->model()->index(centre, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    emit sheet->PopupSubGrid->aboutToShow();
    ASSERT_TRUE(gridKwic->isEnabled());
    gridKwic->trigger();
    ASSERT_EQ(kwic.asked.size(), 2);
    EXPECT_EQ(kwic.asked[1], centre < grey ? "2:CENTRE;GREY" : "2:GREY;CENTRE");
    setProgramWindow(WindowKey::Kwic, nullptr);
}

TEST_F(FrequencyDropTest, LevelControlsOfTheCategorizationSheet)
{
    MainWindow& f = start();
    OptionControls* controls = f.ui().optionControls;
    auto* asShown = qobject_cast<QComboBox*>(controls->control("AsShown"));
    auto* level = qobject_cast<QSpinBox*>(controls->control("IncludeLevel"));
    QCheckBox* active = f.dictionaryTreePanel()->categorizationActiveBox();
    ASSERT_TRUE(asShown && level);
    EXPECT_EQ(asShown->itemText(0), "Up to level");
    EXPECT_EQ(asShown->itemText(1), "As shown");
    // The tree FOOD \ FRUIT \ BLUEBERRY is three levels deep.
    EXPECT_EQ(level->maximum(), 3);
    struct Case {
        bool active;
        int asShown, level;
        bool asShownShown, levelShown, deeperShown;
    };
    const Case cases[] = {
        { true, 0, 1, true, true, false },
        { true, 0, 2, true, true, true },
        { true, 1, 2, true, false, false },
        { false, 0, 2, false, false, false },
    };
    for (const Case& c : cases) {
        active->setChecked(c.active);
        asShown->setCurrentIndex(c.asShown);
        level->setValue(c.level);
        const std::string at = "active " + std::to_string(c.active) + ", as shown " + std::to_string(c.asShown)
            + ", level " + std::to_string(c.level);
        EXPECT_EQ(session.options().AsShown, c.asShown) << at;
        EXPECT_EQ(session.options().IncludeLevel, c.level) << at;
        EXPECT_EQ(!asShown->isHidden(), c.asShownShown) << at;
        EXPECT_EQ(!level->isHidden(), c.levelShown) << at;
        EXPECT_EQ(!controls->control("Collapse")->isHidden(), c.deeperShown) << at;
        EXPECT_EQ(!controls->control("CatOnly")->isHidden(), c.deeperShown) << at;
    }
    active->setChecked(true);
    // A change of level makes the results stale.
    session.project().SettingsChanged = false;
    level->setValue(1);
    EXPECT_TRUE(session.project().SettingsChanged);
    // With an empty tree "As shown" goes back to "Up to level".
    f.model().tree = CategoryTree {};
    f.dictionaryTreePanel()->refresh();
    asShown->setCurrentIndex(1);
    EXPECT_EQ(session.options().AsShown, 0);
    EXPECT_EQ(asShown->currentIndex(), 0);
}

TEST_F(FrequencyDropTest, ExcludedWordsLeaveTheWordCloud)
{
    MainWindow& f = start();
    QWidget chart;
    auto* cloud = new WordCloud(&chart);
    cloud->resize(400, 300);
    for (const char* w : { "NEW YORK", "APPLE", "BANANA" })
        cloud->AddWord(QString::fromLatin1(w), 10);
    setProgramWindow(WindowKey::BarChart, &chart);
    auto cloudWords = [cloud] {
        QStringList out;
        for (const auto& w : cloud->words())
            out << w->text;
        return out;
    };
    // A phrase dropped on the exclusion list leaves the cloud with its blank and enters the list as written.
    ASSERT_TRUE(selectTarget(kExclusionTarget));
    EXPECT_TRUE(f.frequencyDrop()->MoveToDict("NEW_YORK"));
    EXPECT_EQ(cloudWords(), (QStringList { "APPLE", "BANANA" }));
    EXPECT_TRUE(f.model().exclusion.contains("NEW_YORK"));
    // "To exclusion list" of the word grid does the same.
    selectRows({ "BANANA" });
    f.frequencyDrop()->ToRemoveListClick();
    EXPECT_EQ(cloudWords(), QStringList { "APPLE" });
    setProgramWindow(WindowKey::BarChart, nullptr);
}
