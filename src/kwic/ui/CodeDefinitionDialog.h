// "Code definition": a new code of the codebook under a chosen or new category path, and "Create
// Subcategory", the tree from which the parent of a new category is chosen.
#pragma once

#include "kwic/Codebook.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTreeWidget;

namespace vx
{

class CodeDefinitionDialog : public QDialog
{
    Q_OBJECT
public:
    CodeDefinitionDialog(Codebook& codebook, QString optionsFile, QWidget* parent = nullptr);

    QLineEdit* CodeName = nullptr;
    QTextEdit* CodeDescription = nullptr;
    QComboBox* CategoryName = nullptr;
    QPushButton* TreeButton = nullptr;
    QPushButton* CodeColor = nullptr;
    QPushButton* OKBtn = nullptr;

    // Fills the category list from the codebook and empties the name and description.
    void Initialize();
    // OK: adds the code; closes the dialog when it was added.
    void OKBtnClick();
    QString codeName() const { return added_; }
    int colour() const { return colour_; }

private:
    void checkButtons();
    Codebook& codebook_;
    QString optionsFile_;
    int colour_ = 255;
    QString added_;
};

// "Create Subcategory": "<ROOT>" and the categories below it; those at level 8 or deeper cannot be
// chosen. The choice is the parent's path followed by "\" (empty for the root).
class SubcategoryDialog : public QDialog
{
    Q_OBJECT
public:
    SubcategoryDialog(const Codebook& codebook, QWidget* parent = nullptr);
    QTreeWidget* Tree = nullptr;
    QString chosenPath() const { return chosen_; }

private:
    QString chosen_;
};

} // namespace vx
