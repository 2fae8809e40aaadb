// The Create Categorization dialog: a thin form over CreateCategorization.
#pragma once

#include "common/ui/ProgramReporter.h"
#include "mainwindow/choosevars/CreateCategorization.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vx
{

class EmptyCategorizationDialog : public QDialog
{
    Q_OBJECT
public:
    // Creates or opens the model of the session's open project.
    EmptyCategorizationDialog(
        Session& session, CategorizationHost& host, NeighbourServices neighbours, QWidget* parent = nullptr);

    CreateCategorization& state() { return state_; }
    QRadioButton* isExisting() const { return isExisting_; }
    QRadioButton* isNew() const { return isNew_; }
    QComboBox* ProcessList() const { return processList_; }
    QComboBox* DefaultExclusion() const { return defaultExclusion_; }
    QPushButton* OpenCategorizationBtn() const { return openCategorizationBtn_; }
    QPushButton* OpenExclusionBtn() const { return openExclusionBtn_; }
    QPushButton* OkBtn() const { return okBtn_; }
    // Closes the dialog as its close box does (a model is still made, see FormCloseQuery).
    QPushButton* CancelBtn() const { return cancelBtn_; }
    // The open dialog of the exclusion "Browse" button; tests answer it.
    std::function<QString(const QString& startFile)> chooseExclusionFile;

    void FormActivate();
    void RefreshButtons();
    void OkBtnClick();
    void OpenCategorizationBtnClick();
    void OpenExclusionBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void showState();
    void takeChoices();

    Session& session_;
    CreateCategorization state_;
    // The creation's warnings: the program's message box.
    ProgramReporter reporter_;
    QLabel* noModelText_ = nullptr;
    QRadioButton* isExisting_ = nullptr;
    QRadioButton* isNew_ = nullptr;
    QComboBox* processList_ = nullptr;
    QComboBox* defaultExclusion_ = nullptr;
    QPushButton* openCategorizationBtn_ = nullptr;
    QPushButton* openExclusionBtn_ = nullptr;
    QPushButton* okBtn_ = nullptr;
    QPushButton* cancelBtn_ = nullptr;
    bool closedByOk_ = false;
    bool showing_ = false;
};

} // namespace vx
