// The "Export to Tableau" dialog: a table of cases with chosen project variables and per-item values of
// the last run, handed to Tableau as a data-source package (".tdsx"): saved where the user says, or
// written to the work folder and opened at once.
#pragma once

#include "data/ui/writers/SaveTableCommand.h"
#include "export/TableauGrid.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vx
{

class Session;

class CheckListEdit;
class ScriptRunData;

class TableauExportDialog : public QDialog
{
    Q_OBJECT
public:
    // data: the run's results (the main window's last run when null).
    // Without data the dialog exports the session's last run.
    explicit TableauExportDialog(Session& session, QWidget* parent = nullptr, ScriptRunData* data = nullptr);
    ~TableauExportDialog() override;

    TableauGridSettings settings() const;
    // Both buttons: run = "Run" (a package in the work folder, opened at once), else "Save". Gives the
    // file written, empty when nothing was.
    QString SaveBtnClick(bool run);
    SaveTableChooser fileChooser;
    SaveTableOpener fileOpener;

    QComboBox* TypeOfData = nullptr;
    CheckListEdit* AddVarList = nullptr;
    QCheckBox* isMultinomial = nullptr;
    QSpinBox* NbVar = nullptr;
    QLineEdit* Prefix = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* RunBtn = nullptr;

private:
    Session& session_;
    void refreshButtons();
    ScriptRunData* data_;
    std::unique_ptr<ScriptRunData> ownData_;
};

// Opens a written file with the desktop's program for it; says so when none does.
void OpenWithDesktop(const QString& file);

} // namespace vx
