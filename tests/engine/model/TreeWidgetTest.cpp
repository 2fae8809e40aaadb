// The dictionary tree widget shows the model (pictures, red zero weights, comment markers, check
// boxes that reach the descendants) and the list of changes undoes from its grid.
#include "ModelTestSupport.h"

#include "engine/ui/model/CategoryTreeWidget.h"
#include "engine/ui/model/ModelDialogs.h"

#include <QTableWidget>

using namespace vx;
using vxtest::ModelTest;

namespace
{

using TreeWidgetTest = ModelTest;

// The model is the source and the widget its view: a check box clicked in the widget must change
// the model's nodes, and the change must show again on the items below it.
TEST_F(TreeWidgetTest, ShowsTheModelAndChangesItThroughItsCheckBoxes)
{
    // Entries are numbered by line from 0: A, ZERO, B, W, C, X. A with its descendants is
    // therefore entries 0 to 3.
    setTree({ "A", "\tZERO (0)", "\tB", "\t\tW (1)", "C", "\tX (1)" });
    // The text from the \b on stays out of the tooltip, which reads "marked", while the comment
    // colours the background of entry 2.
    model.info.SetCategoryComment(QStringLiteral("\\A\\B"), QStringLiteral("marked\b1"));
    model.canSelect = true;
    CategoryTreeWidget tree;
    tree.setModel(&model);
    EXPECT_EQ(tree.toLines(), treeLines());
    EXPECT_EQ(tree.itemForEntry(1)->foreground(0).color(), QColor(Qt::red));
    EXPECT_EQ(tree.itemForEntry(2)->background(0).color(), QColor(157, 255, 157));
    EXPECT_EQ(tree.itemForEntry(2)->toolTip(0), QStringLiteral("marked"));

    tree.itemForEntry(0)->setCheckState(0, Qt::Unchecked);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(model.tree.nodes[i].checked) << i;
    EXPECT_TRUE(model.tree.nodes[4].checked);
    EXPECT_EQ(tree.itemForEntry(3)->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(model.modified());

    tree.setDragEditing(true);
    EXPECT_EQ(tree.selectionMode(), QAbstractItemView::SingleSelection);
    tree.setDragEditing(false);
    EXPECT_EQ(tree.selectionMode(), QAbstractItemView::ExtendedSelection);
}

TEST_F(TreeWidgetTest, TheListOfChangesUndoesTheSelectedRow)
{
    setTree({ "A", "\tX (1)" });
    // The grid shows the newest change first, so Y lands in row 1 and Z, added without a category,
    // in row 0.
    model.AddAllInclusionWOrds(QStringLiteral("Y"), QStringLiteral("\\A"), {});
    model.AddAllInclusionWOrds(QStringLiteral("Z"), {}, {});
    UndoDialog dialog(model);
    ASSERT_EQ(dialog.grid()->rowCount(), 2);
    EXPECT_EQ(dialog.grid()->item(0, 3)->text(), QStringLiteral("Add Z into category <ROOT>"));
    EXPECT_EQ(dialog.grid()->item(1, 2)->text(), QStringLiteral("Categorization"));
    EXPECT_TRUE(dialog.grid()->isColumnHidden(4));
    // Row 1 is the older change. Undoing it takes Y out of A and leaves Z, so changes need not be
    // undone in order.
    dialog.grid()->setCurrentCell(1, 0);
    dialog.UndoBtnClick();
    EXPECT_EQ(dialog.grid()->rowCount(), 1);
    EXPECT_EQ(treeLines(), (QStringList { "A", "\tX (1)", "Z (1)" }));
    // The answer has to be waiting before the click, because clearing asks first.
    dialogs.answer(mrYes);
    dialog.ClearBtnClick();
    EXPECT_TRUE(session.dictionaryLists().ChangeList.isEmpty());
}

} // namespace
