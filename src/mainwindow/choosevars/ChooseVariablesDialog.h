// The Choose Variables dialog: a thin form over ChooseVariables.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace vx
{

class ChooseVariables;

class ChooseVariablesDialog : public QDialog
{
    Q_OBJECT
public:
    // Shows the process's ChooseVariables unless another is given.
    explicit ChooseVariablesDialog(QWidget* parent = nullptr, ChooseVariables* model = nullptr);

    QListWidget* DepVarListbox() const { return depVarListbox_; }
    QListWidget* IndepVarListbox() const { return indepVarListbox_; }
    QPushButton* ExploreBtn() const { return exploreBtn_; }
    QPushButton* RunBtn() const { return runBtn_; }

    // The lists shown again from the state (after the data window or FillIndepList filled it).
    void showChoices();
    void FormShow();
    void RunBtnClick();
    void ExploreBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void itemChanged(QListWidgetItem* item);
    void refreshButtons();

    ChooseVariables& model_;
    QLabel* lblTextToAnalyze_ = nullptr;
    QLabel* lblInRelationWith_ = nullptr;
    QListWidget* depVarListbox_ = nullptr;
    QListWidget* indepVarListbox_ = nullptr;
    QPushButton* exploreBtn_ = nullptr;
    QPushButton* runBtn_ = nullptr;
    bool filling_ = false;
};

} // namespace vx
