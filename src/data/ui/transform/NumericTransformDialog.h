// "Numeric transformation": a numeric variable computed for every case from a formula, optionally under
// an "If:" condition, with a builder (variables, functions, operators, digits) that writes into the edit
// that last had the focus, and histories of the last ten formulas.
#pragma once

#include "data/project/ProjectContext.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vx
{

struct FormulaRandom;

// Inserting a builder text into an edit: the text, the caret and the selection after it.
struct BuilderEdit {
    QString text;
    int selectionStart = 0;
    int selectionLength = 0;
};
// piece: the text to insert (digits and the separator are marked `digit`); "(...)" wraps a selection.
// storeIn: the target is the "Store in:" edit (no leading blank there).
BuilderEdit InsertBuilderText(
    const QString& text, int selectionStart, int selectionLength, const QString& piece, bool digit, bool storeIn);
// The "(...)" button's piece.
inline constexpr const char* kBuilderParentheses = "(...)";

class NumericTransformDialog : public QDialog
{
    Q_OBJECT
    // The open project it reads and changes.
    ProjectContext project_;
    // The generator of the formulas' random functions.
    FormulaRandom& random_;

public:
    NumericTransformDialog(const ProjectContext& project, FormulaRandom& random, QWidget* parent = nullptr);

    enum Target { IfTarget = 1, ThenTarget = 2, ElseTarget = 3, StoreTarget = 4 };

    QLineEdit* NewVar;
    QCheckBox* Conditional;
    QComboBox* IfStr;
    QComboBox* ThenStr;
    QComboBox* ElseStr;
    QLabel* IfLabel;
    QLabel* ThenLabel;
    QLabel* ElseLabel;
    QRadioButton* isInteger;
    QRadioButton* IsFloatingPoint;
    QComboBox* VarType;
    QListWidget* FieldList;
    QListWidget* FunctionList;
    QListWidget* xBaseList;
    QList<QPushButton*> relationButtons; // the relations and joins: "If:" only
    QList<QPushButton*> operatorButtons; // "(...)", quotes, operators, separator: not for "Store in:"
    QPushButton* OKBtn;

    int BuilderTarget = StoreTarget;

    // The first activation's filling: histories from the settings, empty edits, the lists.
    void prepare();
    void ResetButtons();
    void ResetQButtons();
    void ResetVarList();
    void setBuilderTarget(int target);
    // Inserts a builder text into the target edit.
    void insertText(const QString& piece, bool digit = false);
    void FieldListClick();
    // OK: checks, creates or redefines the variable, stores the histories and runs. True when it ran.
    bool OKBtnClick();

public slots:
    // The data window's "Compute Number...".
    void execute(const QString& variable, int tag, const QString& caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* buildTransformation();
    QGridLayout* buildLists();
    QGridLayout* buildPad();
    void connectControls();
    QLineEdit* targetEdit() const;
    void focusError(QComboBox* box, int position);
    bool prepareTarget(const QString& name);
    void showFieldDecimals(const QString& name);
};

} // namespace vx
