// The small dialogs of the categorization model: the list of dictionary changes, the model's
// information with its locks, "Keep items in:" of a new model, the choice of categories to merge,
// and the category editor.
#pragma once

#include <functional>

#include "engine/model/DictionaryInfo.h"

#include <QCheckBox>
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QToolButton;
class QTreeWidget;

namespace vx
{

class CategorizationModel;
class CategoryChoiceTree;
class CategoryTree;

// "List of Dictionary Changes": the changes newest first, with Undo and Clear.
class UndoDialog : public QDialog
{
    Q_OBJECT
public:
    UndoDialog(CategorizationModel& model, QWidget* parent = nullptr);
    ~UndoDialog() override;
    void LoadUndo();
    QTableWidget* grid() const { return UndoGrid; }
    QCheckBox* history() const { return isHistory; }
    // Undo of the selected row (the Undo button).
    void UndoBtnClick();
    void ClearBtnClick();

private:
    CategorizationModel& model_;
    QTableWidget* UndoGrid;
    QCheckBox* isHistory;
};

// "Information": the description and the lock options of the model.
class DictionaryInfoDialog : public QDialog
{
    Q_OBJECT
public:
    DictionaryInfoDialog(CategorizationModel& model, QWidget* parent = nullptr);
    // Writes the controls into the model (on OK) and marks the model changed.
    void apply();

private:
    CategorizationModel& model_;
    QPlainTextEdit* DictDescription;
    QLineEdit* VersionStr;
    QCheckBox* ShowDescription;
    QList<QPair<QCheckBox*, bool DictionaryLocks::*>> locks_;
};

// "Keep items in:" of a new model.
class NewProcessDialog : public QDialog
{
    Q_OBJECT
public:
    NewProcessDialog(
        int exclusionCount, int itemCount, int categoryCount, int substitutionCount, QWidget* parent = nullptr);
    QCheckBox* exclusion;
    QCheckBox* categorization;
    QCheckBox* substitution;
};

// The categories of a file to merge, with check boxes.
class SelectCategoriesDialog : public QDialog
{
    Q_OBJECT
public:
    SelectCategoriesDialog(const CategoryTree& tree, QWidget* parent = nullptr);
    // Full paths of the checked categories.
    QStringList chosenPaths() const;
    QTreeWidget* tree() const { return tree_; }
    void setAllChecked(bool on);

private:
    QTreeWidget* tree_;
    bool cascading_ = false;
};

// "Select category" of "Move to...": "<ROOT>" with the categories of the model below it; the category
// chosen at the last OK is chosen again. "Add word or category" lets the caller make a category, after
// which the tree is loaded again.
class SelectCategoryDialog : public QDialog
{
    Q_OBJECT
public:
    SelectCategoryDialog(const CategorizationModel& model, const QString& lastPath, QWidget* parent = nullptr);
    // Loads the tree from the model and chooses the path of the last OK again (the root when it is gone).
    void reload();
    // "\" for "<ROOT>", else the category's path ("\A\B").
    QString chosenPath() const;
    CategoryChoiceTree* tree() const { return tree_; }
    QPushButton* okButton() const { return ok_; }
    QToolButton* addButton() const { return add_; }
    std::function<void()> addCategory;

private:
    const CategorizationModel& model_;
    QString lastPath_;
    CategoryChoiceTree* tree_;
    QPushButton* ok_;
    QToolButton* add_;
};

// The category editor: name, description and the two markers.
class EditCategoryDialog : public QDialog
{
    Q_OBJECT
public:
    EditCategoryDialog(const CategorizationModel& model, int index, QWidget* parent = nullptr);
    QLineEdit* name;
    QPlainTextEdit* description;
    QCheckBox* unbreakable;
    QCheckBox* conceal;
};

} // namespace vx
