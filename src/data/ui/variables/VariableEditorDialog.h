// "Variable Editor": one variable at a time (with "<" and ">" through the list): name and rename, type and
// resize of strings, display decimals, descriptions, read-only flag, value labels (own or linked, added,
// removed, edited, reordered) and three missing values. With its small dialogs "Rename variable ",
// "Resize string variable" and "Label Reordering" (also a plain ordering list for the conversions).
#pragma once

#include "data/project/ProjectContext.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace vx
{

// "Label Reordering": the labels in a list ordered with the up and down buttons or by dragging.
class LabelOrderDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LabelOrderDialog(QWidget* parent = nullptr);
    ~LabelOrderDialog() override;
    QListWidget* OrderList;
    QPushButton* UpBtn;
    QPushButton* DownBtn;
    void setLabels(const QStringList& labels);
    QStringList labels() const;
    void moveSelected(int by);
};

// "Rename variable ": the new name typed in capitals (A-Z, 0-9, "_"; a letter first; at most 10).
class RenameVariableDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RenameVariableDialog(const QString& oldName, QWidget* parent = nullptr);
    QLineEdit* VarName;
};

// "Resize string variable": "New size:" 1 to 254.
class ResizeStringDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ResizeStringDialog(int width, QWidget* parent = nullptr);
    QSpinBox* NewSize;
};

class VariableEditorDialog : public QDialog
{
    Q_OBJECT
    // The open project it reads and changes.
    ProjectContext project_;

public:
    explicit VariableEditorDialog(const ProjectContext& project, QWidget* parent = nullptr);

    QTabWidget* Pages;
    QWidget* PropertiesPage;
    QWidget* ValuesPage;
    QWidget* MissingPage;
    QLineEdit* ShowName;
    QPushButton* RenameBtn;
    QLineEdit* ShowType;
    QPushButton* ResizeBtn;
    QLabel* DecimalsLabel;
    QSpinBox* NbDec;
    QLineEdit* ShortDescS;
    QPlainTextEdit* LongDescS;
    QCheckBox* isReadOnly;
    QLineEdit* TheLabel;
    QPushButton* AddBtn;
    QListWidget* LabelList;
    QPushButton* RemoveBtn;
    QPushButton* EditBtn;
    QPushButton* ReorderBtn;
    QComboBox* LinkTo;
    QLineEdit* Missing[3];
    QComboBox* MissingList[3];
    QPushButton* PriorBtn;
    QPushButton* NextBtn;
    QPushButton* CloseBtn;

    void LoadLabels(const QString& name);
    void SaveModifications();
    QString currentName() const { return currentName_; }

    void AddBtnClick();
    void RemoveBtnClick();
    // Edit with the answer given (the button asks for it first).
    void editLabel(const QString& newLabel);
    void LinkToChange();
    void PriorBtnClick();
    void NextbtnClick();
    // The small dialogs' work with their answers (the buttons show the dialogs first).
    bool rename(const QString& newName);
    bool resize(int width);
    bool reorder(const QStringList& order);
    void missingListChosen(int slot);

public slots:
    // The data window's command: load the selected variable and show the editor.
    void execute(const QString& variable, int tag, const QString& caption);

    // Every way of closing saves first.
    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateButtons();
    int currentIndex_ = -1;
    QString currentName_;
    bool loading_ = false;
    bool labelsChanged_ = false;
    bool missingChanged_ = false;
    bool nominal_ = false;
};

} // namespace vx
