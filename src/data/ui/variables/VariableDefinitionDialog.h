// "Variable Definition": new variables typed one by one into a pending list and created together,
// and its "Value editor" for the labels of a nominal variable (or a link to another variable's).
#pragma once

#include "data/project/ProjectContext.h"
#include "data/variables/VariableDefinition.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vx
{

struct ProjectVariables;

class StringGrid;

class ValueEditorDialog : public QDialog
{
    Q_OBJECT
public:
    // variables: the project's variables, whose labels can be linked to; lines: the current labels;
    // link: the variable linked to (empty for none); pending: the nominal variables of the list with
    // their own labels (name, labels).
    ValueEditorDialog(const ProjectVariables& variables, const QStringList& lines, const QString& link,
        const QList<PendingVariable>& pending, QWidget* parent = nullptr);

    QPlainTextEdit* LabelsEdit;
    QComboBox* LinkTo;
    // On OK: the cleaned lines, and the chosen variable ("" for "<none>").
    QStringList values() const;
    QString linkedVariable() const;

private:
    void linkChanged();
    const ProjectVariables& variables_;
    QStringList ownLines_;
    QList<PendingVariable> pending_;
};

class VariableDefinitionDialog : public QDialog
{
    Q_OBJECT
    // The open project it reads and changes.
    ProjectContext project_;

public:
    explicit VariableDefinitionDialog(const ProjectContext& project, QWidget* parent = nullptr);

    QLineEdit* varName;
    QLineEdit* varDesc;
    QComboBox* DataType; // the list entries; -1 for none chosen
    QRadioButton* IntegerBtn;
    QRadioButton* FloatBtn;
    QSpinBox* VarNbDec;
    QSpinBox* StringLen;
    QListWidget* ValueList;
    QPushButton* EditBtn;
    QPushButton* AddBtn;
    QPushButton* RemoveBtn;
    QPushButton* UpBtn;
    QPushButton* DownBtn;
    QPushButton* CreateBtn;
    StringGrid* VarGrid;

    const QList<PendingVariable>& pending() const { return pending_; }
    // The values and link the value editor left (tests set them instead of the editor).
    void setValues(const QStringList& values, const QString& link);

    // Adds the typed variable to the list; false with the refusal's message.
    bool AddVarBtnClick();
    void RemoveBtnClick();
    void moveSelected(int by);
    // Creates the list's variables; the dialog closes with result 1.
    void CreateBtnClick();
    void ClearData();

public slots:
    // The data window's command: a fresh form, shown modally.
    void execute(const QString& variable, int tag, const QString& caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DataTypeChange();
    void varNameChange();
    void fillGrid();
    void EditBtnClick();
    NewVariableKind chosenKind() const;

    QList<PendingVariable> pending_;
    QString linkToVar_;
    QList<QWidget*> numericControls_, floatControls_, nominalControls_, stringControls_;
};

} // namespace vx
