// The "Case description" dialog: the user edits the template that names cases, inserting variable
// fields from a list.
#pragma once

#include "data/project/ProjectContext.h"

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace vx
{

class CaseDescriptionDialog : public QDialog
{
    Q_OBJECT
    // The open project it reads and changes.
    ProjectContext project_;

public:
    explicit CaseDescriptionDialog(const ProjectContext& project, QWidget* parent = nullptr);
    ~CaseDescriptionDialog() override;

    // Takes the edit box text as the template and rebuilds the variable list of the template.
    void ActivateDesc();
    // Refills the list of insertable fields and empties CaseDescVariables.
    void ReadCaseDescriptor();
    // Reads the stored template into the edit box and the template.
    void ReadDesc();

    QString GetDesc(int caseNumber, bool moveFirst);
    QString GetDescNo();

    // Handlers.
    void VarListClick();
    void DescStringChange(const QString& text);
    void acceptDescription(); // OK

    QLineEdit* DescString;
    QListWidget* VarList;
    QPushButton* OkBtn; // OK
    QPushButton* CancelBtn; // Cancel

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void reject() override;

private:
    QString m_textAtShow;
    QString m_templateAtShow;
    QStringList m_variablesAtShow;
};

} // namespace vx
