// "Add Words / Categories": the dialog through which windows put words, phrases or new categories
// into the categorization dictionary. It shows the categories under "<ROOT>" ("Location:") and a memo
// of words or phrases, one a line, or of new category names.
#pragma once

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vx
{

class CategorizationModel;
class CategoryChoiceTree;

class AddWordsDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Words, MainCategory, SubCategory };
    explicit AddWordsDialog(CategorizationModel& model, QWidget* parent = nullptr);
    ~AddWordsDialog() override;

    // The chosen category as a path ("\" for the root); callers may set it before opening to
    // preselect a category, and read it afterwards. Kept for the process.
    static QString& ChangeToCategory();

    void setMode(Mode mode);
    Mode mode() const { return mode_; }
    // Configures the buttons (below) and runs the dialog modally; returns the modal result.
    //  addMode and confirmMode: OK is captioned "Add", shown with Cancel while the memo holds text.
    //  addMode without confirmMode: a working dialog, "&Add" adds at once and "&Close" ends.
    //  without addMode: OK and Cancel, the words choice hidden.
    int ShowForm(bool addMode, bool confirmMode);
    // Prepares the dialog without showing it (ShowForm calls it).
    void configure(bool addMode, bool confirmMode);
    // Refills the tree from the model and selects ChangeToCategory (the root when unknown).
    void FormActivate();
    // Adds the memo's names as categories under the chosen item (the root for a main category);
    // false when one already existed anywhere.
    bool AddCategories();
    // "&Add": categories mode adds categories; words mode hands the memo's lines to the model under
    // the chosen category and puts the refused words back into the memo.
    void AddWords();
    // OK and Close: makes the category typed under "New category" and sets ChangeToCategory; false
    // keeps the dialog open.
    bool CloseBtnClick();
    // Cleans pasted text in the memo (words mode).
    void cleanMemo();
    void ResetButtons();

signals:
    // "&Add" put its words or categories into the model (the window behind may show them at once).
    void added();

public:
    CategoryChoiceTree* ToStr;
    QPlainTextEdit* FromStr;
    QLineEdit* NewCat;
    QRadioButton* OpExistingCat;
    QRadioButton* OpNewCat;
    QLabel* LocationLbl;
    QLabel* isUnder;
    QWidget* WordPanel;
    QWidget* CatPanel;
    QLabel* AddLbl;
    QRadioButton* MainCategory;
    QRadioButton* SubCategories;
    QWidget* WeightPanel;
    QDoubleSpinBox* ToWeight;
    QPushButton *AddBtn, *OKBtn, *CloseBtn, *CancelBtn;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool addCategoryNames(const QString& names);
    CategorizationModel& model_;
    Mode mode_ = Mode::Words;
    bool confirmMode_ = true;
    bool addMode_ = true;
};

} // namespace vx
