// The "Export to data file" dialog: how often each included word or category of the last run occurs in
// every analysed case, stored as new variables of the open project or written as a new data file.
#pragma once

#include "data/ui/writers/SaveTableCommand.h"
#include "export/PerCaseExport.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vx
{

class Session;

class CheckListEdit;
class ScriptRunData;
class StringGrid;

class ExportDataDialog : public QDialog
{
    Q_OBJECT
public:
    // What the dialog reads of the project and writes to it goes through the session.
    explicit ExportDataDialog(Session& session, QWidget* parent = nullptr);
    Session& session() const { return session_; }

    // The whole export: shows the dialog over the data of the last run and, on OK, writes the new file
    // or appends the variables. Tests hand their own data, file choice and opener.
    void SaveFile();
    void SaveFile(ScriptRunData& data);
    SaveTableChooser fileChooser;
    SaveTableOpener fileOpener;
    // Whether the last SaveFile appended to the project (the data window then refreshes its columns).
    bool appended() const { return appended_; }

    // The settings the controls hold.
    PerCaseSettings settings() const;
    // Fills the preview with the first 50 cases.
    void FillPreviewGrid(ScriptRunData& data);

    QRadioButton* AppendTo = nullptr;
    QRadioButton* CreateNew = nullptr;
    QComboBox* TypeOfData = nullptr;
    QRadioButton* UseWord = nullptr;
    QRadioButton* UsePrefix = nullptr;
    QLineEdit* VarPrefix = nullptr;
    QCheckBox* isEmpty = nullptr;
    QComboBox* RoundingMethod = nullptr;
    QRadioButton* Occ1 = nullptr;
    QRadioButton* Occ2 = nullptr;
    QRadioButton* Occ3 = nullptr;
    QRadioButton* OCC4 = nullptr;
    QSpinBox* NbVar = nullptr;
    QCheckBox* OrderByFreq = nullptr;
    QCheckBox* IncludeFreq = nullptr;
    CheckListEdit* AddVarList = nullptr;
    QCheckBox* SaveTotal = nullptr;
    QPushButton* PreviewBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    StringGrid* PreviewGrid = nullptr;
    // "Save empty categories" adds these (the categories of the model that matched nothing).
    QStringList emptyCategories;

private:
    Session& session_;
    void refreshControls();
    void bindRememberedChoices();
    void fillVariableList();
    void writeNewFile(ScriptRunData& data, const PerCaseSettings& s);
    void appendToProject(ScriptRunData& data, const PerCaseSettings& s);
    ScriptRunData* previewData_ = nullptr;
    QStringList tickedBefore_;
    bool appended_ = false;
};

} // namespace vx
