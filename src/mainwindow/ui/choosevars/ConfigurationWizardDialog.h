// The project configuration wizard's dialog: a thin form over ConfigurationWizard.
#pragma once

#include "common/ui/ProgramReporter.h"
#include "mainwindow/choosevars/ConfigurationWizard.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QSpinBox;

namespace vx
{

class ConfigurationWizardDialog : public QDialog
{
    Q_OBJECT
public:
    // The wizard configures the session's open project and sets the main window's state; the host (which
    // outlives the dialog) carries out what it asks of the main window.
    ConfigurationWizardDialog(
        Session& session, MainState& mainState, ConfigurationWizardHost& host, QWidget* parent = nullptr);

    ConfigurationWizard& state() { return state_; }
    QComboBox* LanguageList() const { return languageList_; }
    QSpinBox* ExploreNTopics() const { return exploreNTopics_; }
    QPushButton* OkBtn() const { return okBtn_; }
    QPushButton* CancelBtn() const { return cancelBtn_; }

    void FormActivate();
    void OkBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ConfigurationWizard state_;
    // The wizard's message of too little text for topics: the program's message box.
    ProgramReporter reporter_;
    QComboBox* languageList_ = nullptr;
    QSpinBox* exploreNTopics_ = nullptr;
    QPushButton* okBtn_ = nullptr;
    QPushButton* cancelBtn_ = nullptr;
};

} // namespace vx
