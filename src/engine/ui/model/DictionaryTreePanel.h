// The Categorization sheet with its model bar: the model list and the Open, Save, Save as, New,
// Delete, Options and Merge commands, the dictionary tree with its Edit, Remove, Move to, Comment
// and Undo commands and the four arrow buttons. The main window embeds it.
#pragma once

#include "engine/model/ModelCommands.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDialog;
class QHBoxLayout;
class QMenu;
class QPushButton;

namespace vx
{

class Session;

class CategorizationModel;
class CategoryTreeWidget;

class DictionaryTreePanel : public QWidget, public ModelCommandsHost
{
    Q_OBJECT
public:
    // The panel publishes and comments through the session it is given.
    DictionaryTreePanel(Session& session, CategorizationModel& model, QWidget* parent = nullptr);

    ModelCommands& commands() { return commands_; }
    CategoryTreeWidget* tree() const { return tree_; }

    // Refreshes the tree from the model and the buttons from the locks and the selection.
    void refresh();
    void RefreshButtons();

    // The commands of the buttons. Add opens a menu of addWords and addCategories.
    void addWords();
    void addCategories();
    // "Proximity Rule..." and "RegEx...": the rule editor and the regular-expression editor for new items.
    void RuleEdBtnClick();
    void addRegularExpression();
    // The Categorization sheet's "Active" was clicked (the check box already shows the new state).
    void CategorizationActiveClick(bool on);
    void EditButtonClick();
    void RemoveBtnClick();
    void moveEntriesTo();
    // "Sort": asks whether categories are sorted too (No sorts the items only); without asking, items only.
    void SortBtnClick(bool ask);
    void CommentBtnClick();
    void UndoCategorizationBtnClick();
    void DescribeBtnClick();
    // "Find..." of the tree's menu and Ctrl+F on the dictionary page: the Find dialog over the tree's
    // categories and items, each search going on after the selected entry.
    void findInTree();
    // A double click on the side panel of buttons, for the program's makers only: with Alt the dictionary
    // is cut down for trials (CutDictionaryForTrials), with Ctrl its categories are listed
    // (CategoryChildrenListing). Nothing otherwise or outside the developer mode.
    void treeDoubleClicked(Qt::KeyboardModifiers modifiers);

    // ModelCommandsHost
    QString chooseModelToOpen(const QString& startFile) override;
    QString chooseModelToSave(const QString& startFolder) override;
    QString chooseFileToMerge(const QString& startFolder, int& filterIndex) override;
    bool chooseListsToKeep(
        int exclusionCount, int itemCount, int categoryCount, int substitutionCount, KeepChoice& choice) override;
    bool chooseCategoriesToMerge(const CategoryTree& file, QStringList& chosenPaths) override;
    bool importTable(const QString& file, const QString& dictionaryFile) override;

    // "Export": writes the dictionary as ".cat", ".csv", ".tab", ".xls" or ".xml" (ExportDict).
    void ExportCatBtnClick();
    // The save dialog of Export: the chosen file and filter (1-based), empty when cancelled.
    std::function<QString(const QString& startFolder, int& filterIndex)> askExportFile;
    // Opens a written file with the program the desktop associates with it.
    std::function<void(const QString& file)> openFile;
    // "Print": the dictionary tree in the print dialog (PrintDictBtnClick).
    void PrintDictBtnClick();
    // Tests: receives the print dialog before it is shown, and answers for it (false: Cancel).
    std::function<bool(class PrintTreeDialog& dialog)> runPrintDialog;
    // "Publish": the model as a ".wcat" archive (publishModel).
    void publishModel();
    // The save dialog of Publish (the start folder in, the file out, empty when cancelled).
    std::function<QString(const QString& startFolder)> askPublishFile;
    // The import dialog of table sources, which lives with the importers (main hands it over once both
    // exist): it reads the file, lets the user map its columns and writes the dictionary lines to
    // dictionaryFile; false when nothing was written. Unset, no table is imported.
    std::function<bool(const QString& file, const QString& dictionaryFile)> importTableFile;

    // When set, these answer the add commands in place of the "Add Words / Categories" dialog: the
    // words (one per line), or the category names with the choice between a main category and a
    // sub-category of the focused one; false when cancelled.
    std::function<bool(QString& words)> askWords;
    std::function<bool(QString& names, bool& subCategory)> askCategories;
    // The modal dialogs of the commands ("Move to..."'s category choice), so tests answer them.
    std::function<int(QDialog& dialog)> execDialog;
    // The file dialogs of Open and Save as (the start file or folder in, the chosen file out, empty when
    // cancelled).
    std::function<QString(const QString& startFile)> askModelToOpen;
    std::function<QString(const QString& startFolder)> askModelToSave;
    QCheckBox* categorizationActiveBox() const { return CategorizationActive; }
    // The bar beside "Active" where the main window places the level controls.
    QHBoxLayout* optionBar() const { return sheetBar_; }
    // "Keyword-In-Context" of the tree's menu: the selected items' words joined by ";". Unset, the
    // entry stays disabled.
    std::function<void(const QString& words)> keywordInContext;
    QMenu* expandPopup() const { return ExpandPopup; }
    QPushButton* addButton() const { return AddBtn; }
    // "Suggest" with its menu item "&Basic..." (disabled until a command is connected to it), and the
    // "View definition" box: both served by the thesaurus subsystem.
    QAction* basicSuggestions() const { return Basic1; }
    QCheckBox* viewDefinitionBox() const { return ViewDef; }

signals:
    // A change the results depend on (the main window marks them stale).
    void dictionaryChanged();
    // The model was shown again (another model, an undo): the other sheets follow.
    void refreshed();
    // A size of the tree menu's Font (7 to 12 points): the exclusion list takes the same size.
    void fontSizeChosen(int points);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHBoxLayout* buildModelBar();
    QHBoxLayout* buildTreeAndButtons();
    QHBoxLayout* buildSheetRow();
    void connectEditing();
    void buildTreeMenu();
    void addEditingItemsToTreeMenu();
    void askForModelFiles();
    void fillModelList();
    // After an add command: the tree shown again with the last added entry current.
    void afterAdding();
    Session& session_;
    CategorizationModel& model_;
    // The category chosen at the last "Move to...", chosen again at the next.
    QString lastMoveTarget_;
    ModelCommands commands_;
    CategoryTreeWidget* tree_;
    QComboBox* CategorizationList;
    QPushButton *AddBtn, *RemoveBtn, *EditButton, *MergeBtn, *CommentBtn, *UndoBtn, *MoveToBtn, *SortBtn;
    QPushButton *MoveUp, *MoveDown, *MoveLeft, *MoveRight;
    QPushButton *ExportCatBtn, *PrintDictBtn, *PublishBtn;
    QCheckBox* DragDrop;
    QCheckBox* CanSelect;
    QPushButton* SuggestBtn;
    QMenu* SuggestMenu;
    QAction* Basic1;
    QCheckBox* ViewDef;
    QCheckBox* CategorizationActive;
    QHBoxLayout* sheetBar_;
    QMenu* ExpandPopup;
    bool filling_ = false;
};

// Every top-level category keeps its first `keep` child entries (the later ones go with their
// descendants) and every item's weight becomes 1. Returns how many entries were removed.
int CutDictionaryForTrials(CategorizationModel& model, int keep = 10);
// One line per top-level category: the words of its direct children, each followed by ",".
QString CategoryChildrenListing(const CategorizationModel& model);

} // namespace vx
