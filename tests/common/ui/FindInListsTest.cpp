// The "Find" dialog's matching rule and the order of its search over a grid, a tree and a list.
#include "common/ui/FindInLists.h"
#include "common/ui/FindDialog.h"
#include "common/userio/ScriptedDialogs.h"

#include <QLineEdit>
#include <QApplication>
#include <QKeyEvent>

#include <QListWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

FindRequest request(const char* text, bool start = false, bool whole = false, bool cs = false)
{
    FindRequest r;
    r.text = QString::fromUtf8(text);
    r.startOfItem = start;
    r.wholeWord = whole;
    r.caseSensitive = cs;
    return r;
}

TEST(FindInLists, MatchingRule)
{
    struct Case {
        const char* candidate;
        FindRequest request;
        bool matches;
    } cases[] = {
        { "new_york", request("new york"), true },
        { "new york", request("new_york"), true },
        { "NEW_YORK", request("new york"), true },
        { "the cat sat", request("cat", false, true), true },
        { "category", request("cat", false, true), false },
        { "concat cat", request("cat", false, true), true },
        { "category", request("cat", true), true },
        { "wildcat", request("cat", true), false },
        { "wildcat", request("cat"), true },
        // Case matters only when both switches are on; the caller folds the request otherwise.
        { "cat", request("Cat", false, false, false), true },
        { "cat", request("Cat", false, false, true), false },
        { "Cat", request("Cat", false, false, true), true },
        { "anything", request(""), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindTextMatches(QString::fromUtf8(c.candidate), c.request), c.matches)
            << c.candidate << " / " << c.request.text.toStdString();
}

TEST(FindInLists, SearchOrderWrapsToTheCurrentRow)
{
    ScriptedDialogs dialogs;
    ScopedUserDialogs scope(dialogs);
    QStandardItemModel model(4, 2);
    const char* cells[4][2] = { { "apple", "fruit" }, { "cat", "animal" }, { "dog", "animal" }, { "new_york", "city" } };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c)
            model.setItem(r, c, new QStandardItem(QString::fromLatin1(cells[r][c])));
    QTableView view;
    view.setModel(&model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setCurrentIndex(model.index(2, 0));
    // From the row after the current one, then round from the first: "cat" is found after the wrap.
    ASSERT_TRUE(FindInTableView(view, request("CAT"), false));
    EXPECT_EQ(view.currentIndex().row(), 1);
    // The only match being the current row selects it again.
    ASSERT_TRUE(FindInTableView(view, request("CAT"), false));
    EXPECT_EQ(view.currentIndex().row(), 1);
    // Column 0 only, unless every column is searched.
    EXPECT_FALSE(FindInTableView(view, request("ANIMAL"), false));
    EXPECT_EQ(view.currentIndex().row(), 1) << "no match leaves the selection";
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("Not found!"));
    ASSERT_TRUE(FindInTableView(view, request("ANIMAL"), true));
    EXPECT_EQ(view.currentIndex().row(), 2);
    ASSERT_TRUE(FindInTableView(view, request("NEW YORK"), false));
    EXPECT_EQ(view.currentIndex().row(), 3);
    EXPECT_EQ(view.selectionModel()->selectedRows().size(), 1);
    // A current row nobody selected (a grid just filled) does not hide itself: the search starts at the top.
    view.clearSelection();
    view.selectionModel()->setCurrentIndex(model.index(0, 0), QItemSelectionModel::NoUpdate);
    ASSERT_TRUE(FindInTableView(view, request("APPLE"), false));
    EXPECT_EQ(view.currentIndex().row(), 0);

    // A tree: with the third node selected, a text only the first holds is found after the wrap.
    QTreeWidget tree;
    auto* first = new QTreeWidgetItem(&tree, QStringList { "ECONOMY" });
    auto* child = new QTreeWidgetItem(first, QStringList { "TRADE" });
    auto* third = new QTreeWidgetItem(&tree, QStringList { "WAR" });
    Q_UNUSED(child);
    tree.setCurrentItem(third);
    third->setSelected(true);
    ASSERT_TRUE(FindInTree(tree, request("ECON", true)));
    EXPECT_EQ(tree.currentItem(), first);
    EXPECT_EQ(tree.selectedItems().size(), 1);

    QListWidget list;
    list.addItems({ "the", "and", "of" });
    list.setCurrentRow(1);
    ASSERT_TRUE(FindInList(list, request("THE", false, true)));
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_FALSE(FindInList(list, request("XYZ")));
    EXPECT_EQ(list.currentRow(), 0);
}

} // namespace

// Return in the dialog's text box asks for one search: a second one would skip the first match.
TEST(FindInLists, ReturnInTheDialogSearchesOnce)
{
    FindDialog dialog;
    dialog.show();
    int searches = 0;
    QObject::connect(&dialog, &FindDialog::findRequested, [&searches] { ++searches; });
    dialog.FindText->setFocus();
    dialog.FindText->setText(QStringLiteral("hayti"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(dialog.FindText, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(dialog.FindText, &release);
    EXPECT_EQ(searches, 1);
}
