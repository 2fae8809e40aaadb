// The unknown-words window headless on a small project: Search puts corrections that are dictionary
// items into the tree under their categories and the others into the grid; the commands queue actions
// and take the words out of the results; Perform actions replaces the words in the documents and writes
// the automatic replacement list; Remove Action puts a word back.
#include "extraction/ui/UnknownWordsWindow.h"

#include "common/environment/ProgramState.h"
#include "common/ui/StringGrid.h"
#include "data/project/DataModule.h"
#include "extraction/AutocorrectList.h"
#include "TestSupport.h"

#include "ExtractionWindowEnv.h"

#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace vx;

namespace
{

class UnknownWordsWindowTest : public vxtest::ExtractionWindowEnv
{
protected:
    void SetUp() override
    {
        ExtractionWindowEnv::SetUp();
        vxtest::useProgramFoldersIn(dir.path());
        openTexts({ QStringLiteral("We accomodate the guests. Teh beautifull house."),
            QStringLiteral("Accomodate them; TEH end.") });
        const int verbs = model.appendChild(-1, QStringLiteral("VERBS"));
        const int helping = model.appendChild(verbs, QStringLiteral("HELPING"));
        model.appendChild(helping, QStringLiteral("ACCOMMODATE (1)"));
        window = std::make_unique<UnknownWordsWindow>();
        window->model = [this] { return &model; };
        window->leftoverWords = [] {
            return QList<LeftoverWord> { { "accomodate", 5 }, { "beautifull", 4 }, { "house", 9 }, { "teh", 3 } };
        };
        window->isIncluded = [](const QString&) { return false; };
    }
    void TearDown() override
    {
        window.reset();
        ExtractionWindowEnv::TearDown();
    }
    QTemporaryDir dir;
    std::unique_ptr<UnknownWordsWindow> window;
};

TEST_F(UnknownWordsWindowTest, SearchQueueAndPerform)
{
    window->SuggestBtnClick();
    QTreeWidget* tree = window->tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* verbs = tree->topLevelItem(0);
    EXPECT_EQ(verbs->text(0).toUpper(), QStringLiteral("VERBS"));
    ASSERT_EQ(verbs->childCount(), 1);
    QTreeWidgetItem* correction = verbs->child(0)->child(0);
    ASSERT_NE(correction, nullptr);
    EXPECT_EQ(correction->text(0).toUpper(), QStringLiteral("ACCOMMODATE"));
    ASSERT_EQ(correction->childCount(), 1);
    EXPECT_EQ(correction->child(0)->text(0), QStringLiteral("accomodate"));
    EXPECT_EQ(correction->child(0)->text(1), QStringLiteral("5"));

    // The grid: the other unknown words at or above the minimum frequency (3), most frequent first.
    StringGrid* grid = window->grid();
    EXPECT_EQ(grid->cell(0, 1), QStringLiteral("beautifull"));
    EXPECT_EQ(grid->cell(1, 1).toLower(), QStringLiteral("beautiful")); // above BEAUTIFULLY, lowered by the LL/Y rule
    EXPECT_EQ(grid->cell(0, 2), QStringLiteral("teh"));
    EXPECT_EQ(grid->cell(1, 2), QString()); // too short for a correction

    // Checking the correction checks its word; Replace in text queues it and empties the tree.
    correction->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(window->button(QStringLiteral("ReplaceInTextBtn"))->isEnabled());
    window->ReplaceInTextBtnClick();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    // On the grid a row without a suggestion stays; one with a suggestion is queued.
    window->notebook()->setCurrentWidget(grid);
    grid->selectGridRow(2);
    window->ReplaceInTextBtnClick();
    EXPECT_EQ(grid->cell(0, 2), QStringLiteral("teh"));
    grid->selectGridRow(1);
    window->ToSpellBtnClick();
    QStringList queued;
    for (int i = 0; i < window->actionList()->count(); ++i)
        queued << window->actionList()->item(i)->text();
    EXPECT_EQ(queued, (QStringList { "REPLACE: accomodate -> accommodate", "ADD WORD: beautifull" }));
    EXPECT_EQ(grid->cell(0, 1), QStringLiteral("teh"));

    // Remove Action puts the word back into the grid with its frequency.
    window->actionList()->item(1)->setSelected(true);
    window->RemoveActionBtnClick();
    EXPECT_EQ(window->actionList()->count(), 1);
    EXPECT_EQ(grid->cell(0, 2).toLower(), QStringLiteral("beautifull"));
    EXPECT_EQ(grid->cell(2, 2), QStringLiteral("4"));

    ASSERT_TRUE(window->ApplyChangesBtnClick());
    EXPECT_EQ(window->actionList()->count(), 0);
    DM2().DataFirst();
    EXPECT_EQ(DM2().GetStringByName(QStringLiteral("DOC")), QStringLiteral("We accommodate the guests. Teh beautifull house."));
    DM2().DataNext();
    EXPECT_EQ(DM2().GetStringByName(QStringLiteral("DOC")), QStringLiteral("Accommodate them; TEH end."));
    EXPECT_EQ(vxtest::readFile(autocorrectPath()), QByteArray("\xEF\xBB\xBF" "accomodate\taccommodate\r\n"));
}

} // namespace
