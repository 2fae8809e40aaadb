// The phrase window's right pages: "Comparison", the chart panel on the selected phrases, and
// "Overlaps", the tree of the current phrase's overlaps with its menu.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace vx
{

class FoundPhrases;
class Session;
class StringGrid;

class PhrasePages
{
public:
    // What the pages ask of the window that shows the phrases, filled by it: the window itself (the parent
    // of the dictionary dialog), the phrases found, the phrases selected, the cases of a phrase attached to
    // its entry in the phrases found, a phrase's overlap list, and rows (grid coordinates) taken out of
    // the grid.
    struct PhraseView {
        QWidget& widget;
        const FoundPhrases& found;
        std::function<QStringList()> selectedPhrases;
        std::function<void(const QString& phrase)> loadRecords;
        std::function<QStringList(const QString& phrase)> overlaps;
        std::function<void(QList<int> rows)> deleteRows;
    };

    // The pages of notebook, beside the window's grid; the overlap tree's menu is made here.
    PhrasePages(PhraseView view, Session& session, StringGrid* grid, QTabWidget* notebook, QWidget* comparisonPage,
        QTreeWidget* tree);

    QTabWidget* notebook() const { return notebook_; }
    QWidget* comparisonPage() const { return comparisonPage_; }
    QTreeWidget* overlapTree() const { return tree_; }

    // The chart panel on the Comparison page (panel 2): docked there, charting the selected phrases.
    void showComparisons();
    void drawComparisons();
    // The grid holds other phrases: the comparison page's charts show them.
    void phrasesChanged();
    // The overlap tree of the current row's phrase.
    void fillOverlapTree();
    // The overlap tree's menu: its states, the checked phrases to the categorization dictionary or out of
    // the grid, the selected one in context.
    void updateOverlapMenu();
    void addCheckedToCategorization();
    void removeChecked();
    void showCurrentInContext();
    QMenu* overlapMenu() const { return menu_; }
    QAction* toCategorizationAction() const { return toCategorizationAction_; }
    QAction* removeAction() const { return removeAction_; }
    QAction* kwicAction() const { return kwicAction_; }
    // The phrases of the checked overlap items, as listed.
    QStringList checkedOverlapPhrases() const;

private:
    QList<QTreeWidgetItem*> checkedOverlaps() const;
    static QString overlapPhrase(const QTreeWidgetItem& item);

    PhraseView view_;
    Session& session_;
    StringGrid* grid_;
    QTabWidget* notebook_;
    QWidget* comparisonPage_;
    QTreeWidget* tree_;
    QMenu* menu_ = nullptr;
    QAction* toCategorizationAction_ = nullptr;
    QAction* removeAction_ = nullptr;
    QAction* kwicAction_ = nullptr;
};

} // namespace vx
