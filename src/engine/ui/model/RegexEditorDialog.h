// "Regular Expression Editor": writes a regular expression, tries it on a sample text with the text
// engine's tester, and stores it as the dictionary item "~expression (weight)" under an existing
// category or under new categories it creates.
#pragma once

#include <QDialog>

class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace vx
{

class CategorizationModel;
class CategoryChoiceTree;

class RegexEditorDialog : public QDialog
{
    Q_OBJECT
public:
    RegexEditorDialog(CategorizationModel& model, QWidget* parent = nullptr);

    // Fills the category tree and selects the category of the last stored expression.
    void FormActivate();
    // "Test": the matches of the expression in the sample, one per line.
    void TestBtnClick();
    // "&Add": stores the expression; false when nothing was stored.
    bool AddBtnClick();
    // "OK": creates the new categories and sets the destination; false keeps the editor open.
    bool OKBtnClick();
    // Creates the categories named in the text (";" or line breaks between names) under the chosen
    // category; false when one already existed (the others are created).
    bool AddCategories(const QString& names);
    void ResetButtons();

    // The destination of the last stored expression ("\" for the top level), kept for the process.
    static QString& RegexCategoryPath();

    QLineEdit* FromStr;
    QPlainTextEdit* memText;
    QPlainTextEdit* memResults;
    QPushButton* TestBtn;
    QDoubleSpinBox* ToWeight;
    QPushButton* AddBtn;
    CategoryChoiceTree* ToStr;
    QRadioButton* OpExistingCat;
    QRadioButton* OpNewCat;
    QLineEdit* NewCat;
    QPushButton *OKBtn, *CancelBtn, *CloseBtn;

private:
    CategorizationModel& model_;
};

} // namespace vx
