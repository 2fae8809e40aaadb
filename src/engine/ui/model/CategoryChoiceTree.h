// The category trees of the dictionary dialogs ("Store in:", "Location:"): "<ROOT>" with the
// categories of the model below it, each item linked to its entry of the model. Paths are given as the
// dictionary writes them: "\" for the root, "\A\B" for a category.
#pragma once

#include <QTreeWidget>

namespace vx
{

class CategorizationModel;

class CategoryChoiceTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CategoryChoiceTree(QWidget* parent = nullptr);

    // Fills the tree with "<ROOT>" and the model's categories (entries without " ("), expanded.
    void fill(const CategorizationModel& model);
    QTreeWidgetItem* root() const { return topLevelItemCount() ? topLevelItem(0) : nullptr; }
    // The chosen category's path ("\" for the root or no choice).
    QString chosenPath() const;
    static QString pathOf(const QTreeWidgetItem* item);
    // Selects the category of the path; the root when no item has it. Returns true when found.
    bool choosePath(const QString& path);
    // Adds a category item under the chosen item (the model's entry index linked); returns it.
    QTreeWidgetItem* addChild(QTreeWidgetItem* parent, const QString& name, int entry);
    // True when any item already shows the name.
    bool holdsName(const QString& name) const;
    static int entryOf(const QTreeWidgetItem* item);
    // Makes the names (";" or line breaks between them, blanks trimmed, parentheses dropped, upper case
    // unless the analysis is case sensitive) categories under the chosen item, in the model and here;
    // raises the model's level maximum when needed. A name any item already shows is refused with
    // "Category %s already exists"; false when one was.
    bool addCategories(CategorizationModel& model, const QString& names);
};

} // namespace vx
