// "Variable Definition": where a script's author defines one parameter of a post-processing script
// (name, type, prompt and description, list values, range, project-variable data type).
#pragma once

#include "engine/scripts/ScriptFile.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace vx
{

class ParameterDefinitionDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ParameterDefinitionDialog(QList<ScriptParameter>& parameters, QWidget* parent = nullptr);

    // Add mode: an empty definition; each "Add" appends a parameter and empties the dialog.
    void createVariable();
    // Edit mode: the definition of that row; "Ok" writes it back.
    void editVariable(int row);

    QLineEdit* VarName;
    QComboBox* VarType;
    QLineEdit* Prompt;
    QPlainTextEdit* AHint;
    QPlainTextEdit* Values;
    QCheckBox* MinBox;
    QCheckBox* MaxBox;
    QCheckBox* DefBox;
    QDoubleSpinBox* MinEdit;
    QDoubleSpinBox* MaxEdit;
    QDoubleSpinBox* DefEdit;
    QComboBox* DataType;
    QCheckBox* VarOptional;
    QPushButton* OkBtn;

    void refresh();
    // "Ok" or "Add": refuses a name another row uses ("Variable name exists "), else stores the row.
    void confirm();

private:
    QStringList listValues() const;
    ScriptParameter definition() const;

    QList<ScriptParameter>& parameters_;
    int row_ = -1; // -1: add mode
    QList<QWidget*> nameRow_, hintRow_, valuesRow_, rangeRow_, dataTypeRow_;
};

} // namespace vx
