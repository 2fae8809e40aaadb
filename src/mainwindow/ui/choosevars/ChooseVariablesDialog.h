// The Choose Variables dialog: a thin form over ChooseVariables.
#pragma once

#include "mainwindow/choosevars/ChooseVariables.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace vx
{

class ChooseVariablesDialog : public QDialog
{
    Q_OBJECT
public:
    // Shows and changes the state given (the main window's), which outlives the dialog; the two ways on
    // work on the host's window; the reporter hears a choice that could not be stored.
    ChooseVariablesDialog(
        ChooseVariables& model, ChooseVariablesHost& host, WorkReporter& reporter, QWidget* parent = nullptr);

    QListWidget* DepVarListbox() const { return depVarListbox_; }
    QListWidget* IndepVarListbox() const { return indepVarListbox_; }
    QPushButton* ExploreBtn() const { return exploreBtn_; }
    QPushButton* RunBtn() const { return runBtn_; }
    QPushButton* CancelBtn() const { return cancelBtn_; }

    // The lists shown again from the state (after the data window or FillIndepList filled it).
    void showChoices();
    void FormShow();
    void RunBtnClick();
    void ExploreBtnClick();
    // Cancel and Escape: the ticks and the chosen variables go back to what they were before the dialog
    // was shown, and the last run's results keep their state.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void itemChanged(QListWidgetItem* item);
    void refreshButtons();

    ChooseVariables& model_;
    ChooseVariablesHost& host_;
    WorkReporter& reporter_;
    QLabel* lblTextToAnalyze_ = nullptr;
    QLabel* lblInRelationWith_ = nullptr;
    QListWidget* depVarListbox_ = nullptr;
    QListWidget* indepVarListbox_ = nullptr;
    QPushButton* exploreBtn_ = nullptr;
    QPushButton* runBtn_ = nullptr;
    QPushButton* cancelBtn_ = nullptr;
    bool filling_ = false;
    // The choice as it was before the dialog was shown.
    QList<VariableChoice> shownTextItems_;
    QList<VariableChoice> shownRelatedItems_;
    bool shownSettingsChanged_ = false;
};

} // namespace vx
