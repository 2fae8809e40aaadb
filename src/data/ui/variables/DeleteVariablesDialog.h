// "Delete variables": the existing variables and those to delete in two lists, moved with ">" and "<".
#pragma once

#include "data/project/ProjectContext.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace vx
{

class DeleteVariablesDialog : public QDialog
{
    Q_OBJECT
    // The open project it reads and changes.
    ProjectContext project_;

public:
    explicit DeleteVariablesDialog(const ProjectContext& project, QWidget* parent = nullptr);

    QListWidget* SrcList;
    QListWidget* DstList;
    QPushButton* IncludeBtn;
    QPushButton* ExcludeBtn;
    QPushButton* OKBtn;

    // Fills the lists from the project table.
    void fill();
    // Moves the selected items of one list to the end of the other (from the bottom up, so they
    // arrive in reverse order) and selects again in the list they left.
    void MoveSelected(QListWidget* from, QListWidget* to);
    // OK: refused while the active filter names a variable to delete (the dialog stays open).
    void OKBtnClick();
    // After the dialog: "Cannot delete all variables!" or the deletion itself.
    bool carryOut();

public slots:
    // The data window's command: fill, show, delete.
    void execute(const QString& variable, int tag, const QString& caption);

private:
    void SetButtons();
};

} // namespace vx
