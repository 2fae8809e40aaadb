// The "Filter Cases" dialog: up to four rows of variable, operator and criterion, joined by AND or
// OR, turned into the filter expression of the data engine. Its rows are stored in the [FILTER]
// section of the project options file.
#pragma once

#include "data/filter/CaseFilter.h"
#include "data/project/ProjectContext.h"

#include <QDialog>

#include <array>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace vx
{

class CheckListEdit;

class FilterCasesDialog : public QDialog
{
    Q_OBJECT
    // The open project it reads and changes.
    ProjectContext project_;

public:
    static constexpr int kRows = 4;
    // Modal results of the three buttons.
    enum Result { ResultCancel = 0, ResultOk = 1, ResultIgnore = 5 };

    explicit FilterCasesDialog(const ProjectContext& project, QWidget* parent = nullptr);

    // Prepares the lists (rebuilt and reloaded while FilterListsStale is set, brought up to date
    // otherwise). The main window calls it before showing the dialog.
    void FormActivate();
    // Apply: FilterExpression becomes the expression of the complete rows.
    void OKBtnClick();
    QString GetFilterString();
    // The rows in the project options file.
    void SaveFilter();
    void LoadFilter();
    // Sets the four variable lists to "None" and clears the rows.
    void ClearFilter();

    // Row handlers (rows numbered 1..4).
    void variableChanged(int row);
    void operatorChanged(int row);
    void dateChosen(int row);
    void valueListChanged(int row);
    void valueListOpened(int row);
    void DisplayControls(bool fromCriteria = false);
    void ShowCriteria();
    void clearRow(int row);

    // Why Apply cannot take the rows (a row with a variable that is not complete), or empty.
    QString incompleteRowMessage();
    // Number of leading complete rows.
    int completeRows() const { return m_completeRows; }

    // Controls, index 0 for row 1. Bool[0] does not exist (the first row has no join).
    std::array<QComboBox*, kRows> Var {};
    std::array<QComboBox*, kRows> Operator {};
    std::array<QComboBox*, kRows> Criteria {};
    std::array<CheckListEdit*, kRows> ValueList {};
    std::array<QDateEdit*, kRows> Date {};
    std::array<QComboBox*, kRows> Bool {};
    std::array<QToolButton*, kRows> X {};
    QPushButton* OKBtn;
    QPushButton* IgnoreBtn; // Ignore
    QPushButton* CancelBtn;
    // The code group: always hidden, contributes nothing to the expression.
    QGroupBox* CodeGroup;
    QComboBox* CodeList1;
    QComboBox* CodeBoolean;
    QComboBox* CodeList2;
    QRadioButton* CodeContains;
    QRadioButton* CodeNotContains;

public slots:
    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QStringList variableNames() const;
    bool rowHasVariable(int i) const; // past "None"
    FilterVariableKind kindOf(int i) const;
    bool operatorIsEmptyTest(int i) const;
    // The controls whose state is stored, in creation order (row by row).
    QList<QWidget*> storedControls() const;
    int rowOf(const QWidget* w) const;

    int m_completeRows = 0;
    bool m_updating = false;
};

} // namespace vx
