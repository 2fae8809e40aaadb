// The drop panel: the dictionaries as drop targets beside a result grid (the exclusion list, the
// substitution list, a new category, the top level and every category), the content of the selected
// target with its Edit, Remove and Move commands, and one Undo for the last drops. One panel serves
// every host; it is re-parented into the host shown.
#pragma once

#include <QWidget>

#include <functional>

class QListWidget;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vx
{

class CategorizationModel;
class DictionaryTreePanel;
struct DropState;
class ExclusionSheet;
class SubstitutionSheet;

class DropPanel : public QWidget
{
    Q_OBJECT
public:
    // The sheets whose commands the word list's Edit, Remove and Move borrow; drops: the undo list, the
    // content mark and the width the panels share.
    DropPanel(CategorizationModel& model, DropState& drops, DictionaryTreePanel* tree, ExclusionSheet* exclusion,
        SubstitutionSheet* substitution, QWidget* parent = nullptr);

    static constexpr int kLineHeight = 18;
    // Docks into a host panel (filling it, visible while it is wider than 25 pixels) and reloads
    // when the content is not current. topOffset is where the targets begin, in the host grid's
    // coordinates: 20 on the Frequencies page, the top panel's height (43) elsewhere.
    void Attach(QWidget* host, int topOffset = 43);
    void LoadDropDict();
    void ShowWordList();
    // The pointer tests of the hosts' mouse handlers, with the point in the panel's coordinates
    // shifted so that the panel's right edge is x = 0 (the grid stands right of it).
    bool MouseOverDropPanel(int x, int y) const;
    bool SelectItemUnderY(int y);
    // Global positions for the hosts' handlers.
    bool mouseOverGlobal(const QPoint& global) const;
    bool selectItemUnderGlobal(const QPoint& global);
    void AddUndoDropList(const QString& operand);
    void CheckIfCanUndo();
    void UndoBtnClick();
    void collapsePanel();

    // The target selected: a category's full path, else the fixed target's text; empty when none.
    QString selectedTarget() const;
    bool categorySelected() const;
    QStringList wordListLines() const;
    QTreeWidget* targetTree() const { return TOPCAT; }
    QTreeWidget* categoryTree() const { return AllCat; }
    QListWidget* wordList() const { return WordLIst; }
    QToolButton* undoButton() const { return UndoBtn; }
    int topOffset() const { return topOffset_; }
    QWidget* host() const { return host_; }

    // The word list's commands.
    void editWord();
    void removeWords();
    void moveWords();
    void editCategory();
    void removeCategory();

    // Called after the panel changed a dictionary (the hosts refresh their sheets and mark the
    // results stale), and when the main window's three dictionary Undo buttons are to be set.
    std::function<void()> dictionaryChanged;
    std::function<void(bool enabled)> setDictionaryUndoButtons;
    // Shows the main window's Categorization (true) or Exclusion page of the dictionary pager.
    std::function<void(bool categorization)> showDictionaryPage;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool SelectDictionaryItem(const QString& word, const QString& category);
    bool SelectDictionaryCategory();
    // Selects the dictionary item of the word list's current line under the selected category.
    bool selectLineItem();
    // Runs a command of the dictionary tree on what was found ("Not found" otherwise); a change it
    // recorded becomes an undo step of the panel.
    bool runTreeCommand(bool found, void (DictionaryTreePanel::*command)());
    void afterCommand();
    int rowCount() const;

    CategorizationModel& model_;
    DropState& drops_;
    DictionaryTreePanel* treePanel_;
    ExclusionSheet* exclusion_;
    SubstitutionSheet* substitution_;
    QWidget* host_ = nullptr;
    QWidget* TopPanel;
    QToolButton *collapseButton, *UndoBtn;
    QTreeWidget *TOPCAT, *AllCat;
    QListWidget* WordLIst;
    QMenu *categoryMenu, *wordMenu;
    int topOffset_ = 43;
    bool loading_ = false;
};

} // namespace vx
