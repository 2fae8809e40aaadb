// The drop panel in the crosstab window: the one panel moves beside the crosstab grid while the window
// asks for it and goes back to the Frequencies page, rows dragged onto a category go into the
// dictionary with their own undo step, and the window's dictionary commands reach the main window.
#include "crosstab/ui/CrosstabPanes.h"
#include "crosstab/ui/CrosstabWindow.h"

#include "DropPanelFixture.h"

#include "common/ui/StringGrid.h"
#include "crosstab/CrosstabCommands.h"
#include "engine/model/ListEditing.h"
#include "engine/run/Session.h"
#include "mainwindow/MainPages.h"

#include <QMouseEvent>
#include <QToolButton>

using namespace vx;

namespace
{

class CrosstabDropTest : public vxtest::DropPanelFixture
{
protected:
    // The crosstab window shown beside the main window, with the drop panel docked by its open button.
    CrosstabWindow& openCrosstab(MainWindow& f)
    {
        window = std::make_unique<CrosstabWindow>(session, mainState, f.analysisRunner(), f.runObserver(), &f);
        window->panes().installDropPanel(*f.frequencyDrop());
        window->resize(1000, 600);
        window->show();
        QApplication::processEvents();
        window->OpenDropPanelBtn->click();
        QApplication::processEvents();
        return *window;
    }
    void TearDown() override
    {
        window.reset();
        DropPanelFixture::TearDown();
    }
    std::unique_ptr<CrosstabWindow> window;
};

} // namespace

TEST_F(CrosstabDropTest, RowsDraggedOntoThePanelBesideTheCrosstab)
{
    MainWindow& f = start();
    // The open button docks the one panel beside the grid at its last wide width.
    CrosstabWindow& window = openCrosstab(f);
    StringGrid* grid = window.CrossGrid;
    grid->setRowCount(4);
    const QStringList items { "APPLE", "BANANA", "CHERRY" };
    for (int i = 0; i < items.size(); ++i)
        grid->setCell(0, i + 1, items[i]);
    EXPECT_EQ(panel()->host(), window.DropPanel2);
    EXPECT_GE(window.DropPanel2->width(), 150);
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(panel()->topOffset(), 43);
    // A release over FRUIT (row 5 counting the four targets, below the 43-pixel top panel).
    grid->selectGridRow(1);
    grid->selectGridRow(3, false);
    const QPoint global = panel()->mapToGlobal(QPoint(panel()->width() / 2, 43 + 18 * 5 + 5));
    QWidget* vp = grid->viewport();
    const QPoint start = vp->rect().center();
    QMouseEvent press(
        QEvent::MouseButtonPress, start, vp->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &press);
    grid->selectGridRow(1);
    grid->selectGridRow(3, false);
    QMouseEvent release(
        QEvent::MouseButtonRelease, vp->mapFromGlobal(global), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &release);
    EXPECT_EQ(childrenOf("\\FOOD\\FRUIT"), (QStringList { "APPLE (1)", "BLUEBERRY (1)", "CHERRY (1)" }));
    // The dropped rows leave the table, which turns italic; the drop is one undo step of its own kind.
    EXPECT_EQ(grid->cell(0, 1), "BANANA");
    EXPECT_TRUE(grid->font().italic());
    ASSERT_FALSE(form->dropState().undo.lines().isEmpty());
    EXPECT_TRUE(form->dropState().undo.lines().last().endsWith("\tC\tAPPLE|CHERRY"))
        << form->dropState().undo.lines().last().toStdString();
    EXPECT_TRUE(form->dropState().SentWordsList.contains("CHERRY"));
    panel()->UndoBtnClick();
    EXPECT_EQ(childrenOf("\\FOOD\\FRUIT"), QStringList { "BLUEBERRY (1)" });
    // The Frequencies page takes the panel back when it is shown.
    f.showPage(MainPage::PageDictionaries);
    f.showPage(MainPage::PageFrequency);
    QApplication::processEvents();
    EXPECT_EQ(panel()->host(), f.frequencyDrop()->host());
    EXPECT_EQ(panel()->topOffset(), 20);
}

TEST_F(CrosstabDropTest, CollapsesRefusesCategoryRowsAndSubstitutesItsOwnRows)
{
    MainWindow& f = start();
    CrosstabWindow& window = openCrosstab(f);
    ASSERT_EQ(panel()->host(), window.DropPanel2);
    window.dropHostResized(140);
    QApplication::processEvents();
    EXPECT_EQ(window.DropPanel2->width(), 25);
    EXPECT_FALSE(panel()->isVisible());
    // A row naming a dictionary category is not dropped.
    window.OpenDropPanelBtn->click();
    QApplication::processEvents();
    session.results().DictionaryCategoryIndex.add("FRUIT");
    StringGrid* grid = window.CrossGrid;
    grid->setRowCount(2);
    grid->setCell(0, 1, "FRUIT");
    grid->selectGridRow(1);
    QWidget* vp = grid->viewport();
    const QPoint global = panel()->mapToGlobal(QPoint(panel()->width() / 2, 43 + 18 * 3 + 5));
    QMouseEvent press(QEvent::MouseButtonPress, vp->rect().center(), vp->mapToGlobal(vp->rect().center()),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &press);
    grid->selectGridRow(1);
    QMouseEvent release(
        QEvent::MouseButtonRelease, vp->mapFromGlobal(global), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &release);
    EXPECT_EQ(grid->cell(0, 1), "FRUIT");
    EXPECT_TRUE(session.dictionaryLists().ChangeList.isEmpty());
    // A drop on "SUBSTITUTION" runs the window's own substitution: the item replaced leaves the table.
    session.results().DictionaryCategoryIndex.Clear();
    grid->setCell(0, 1, "GREY");
    grid->selectGridRow(1);
    const QPoint substitution = panel()->mapToGlobal(QPoint(panel()->width() / 2, 43 + 18 * 1 + 5));
    QCoreApplication::sendEvent(vp, &press);
    grid->selectGridRow(1);
    QMouseEvent onSubstitution(QEvent::MouseButtonRelease, vp->mapFromGlobal(substitution), substitution,
        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    vxtest::answerReplacement("GRAY");
    QCoreApplication::sendEvent(vp, &onSubstitution);
    EXPECT_GE(SubstitutionRowOf(f.model(), "GREY"), 0);
    // It was the last row: the table keeps one empty row.
    EXPECT_EQ(grid->cell(0, 1), "");
}
