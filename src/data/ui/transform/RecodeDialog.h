// "Recode": rules "old -> new" for the values of one variable, applied in place or into a new variable.
#pragma once

#include "data/project/ProjectContext.h"
#include "data/transform/Recode.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vx
{

class RecodeDialog : public QDialog
{
    Q_OBJECT
    // The open project it reads and changes.
    ProjectContext project_;

public:
    explicit RecodeDialog(const ProjectContext& project, QWidget* parent = nullptr);
    ~RecodeDialog() override;

    QRadioButton* isOverwrite;
    QRadioButton* isNew;
    QLineEdit* NewVarName;
    QListWidget* VList;
    QComboBox* VList2;
    QPushButton* RecodeBtn;
    QListWidget* RList;
    QPushButton* OKBtn;

    // Fills the lists for the variable; the values given are selected in "Existing values:".
    void prepare(const QString& variable, const QStringList& preselected = {});
    void CheckButtons();
    void RecodeBtnClick();
    // Delete on the selected rule: its old value goes back to "Existing values:".
    void removeSelectedRule();
    // OK: the destination and the pass. True when the recode ran.
    bool OKBtnClick();
    const QStringList& newValues() const { return newValues_; }

public slots:
    void execute(const QString& variable, int tag, const QString& caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildRecodeAs();
    RecodeSource source_;
    QStringList newValues_;
};

} // namespace vx
