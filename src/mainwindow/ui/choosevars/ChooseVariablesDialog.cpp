// The Choose Variables dialog: two check lists, the EXPLORE and RUN EXPERT MODE buttons and Cancel.
#include "mainwindow/ui/choosevars/ChooseVariablesDialog.h"

#include "common/environment/ProjectState.h"
#include "mainwindow/ui/CheckListMenu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx
{

namespace
{

    // Items are added in the order of the model's list, and itemChanged relies on this when it
    // uses the row as index. Setting a check state emits itemChanged, so the caller has to set
    // filling_ around the call.
    void fillList(QListWidget* list, const QList<VariableChoice>& items)
    {
        list->clear();
        for (const VariableChoice& choice : items) {
            auto* item = new QListWidgetItem(choice.name, list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(choice.checked ? Qt::Checked : Qt::Unchecked);
        }
    }

} // namespace

// Model, host and reporter are held by reference and must outlive the dialog. The lists are filled
// last, when the widgets and buttons that showChoices touches exist.
ChooseVariablesDialog::ChooseVariablesDialog(
    ChooseVariables& model, ChooseVariablesHost& host, WorkReporter& reporter, QWidget* parent)
    : QDialog(parent)
    , model_(model)
    , host_(host)
    , reporter_(reporter)
{
    setObjectName(QStringLiteral("ChooseVarDlg"));
    setWindowTitle(tr("Choose Variables"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    lblTextToAnalyze_ = new QLabel(tr("Text variables to analyze:"), this);
    lblInRelationWith_ = new QLabel(tr("In relation with:"), this);
    depVarListbox_ = new QListWidget(this);
    depVarListbox_->setObjectName(QStringLiteral("DepVarListbox"));
    indepVarListbox_ = new QListWidget(this);
    indepVarListbox_->setObjectName(QStringLiteral("IndepVarListbox"));
    exploreBtn_ = new QPushButton(tr("EXPLORE  -  Extract most frequent words, phrases and topics."), this);
    exploreBtn_->setObjectName(QStringLiteral("ExploreBtn"));
    runBtn_ = new QPushButton(tr("RUN EXPERT MODE  -  With dictionaries, crosstab, cooccurrence, etc."), this);
    runBtn_->setObjectName(QStringLiteral("RunBtn"));
    cancelBtn_ = new QPushButton(tr("Cancel"), this);
    cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
    // Keeps Enter from choosing Cancel as the dialog's default button.
    cancelBtn_->setAutoDefault(false);

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(lblTextToAnalyze_);
    left->addWidget(depVarListbox_);
    auto* right = new QVBoxLayout;
    right->addWidget(lblInRelationWith_);
    right->addWidget(indepVarListbox_);
    lists->addLayout(left);
    lists->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(exploreBtn_);
    layout->addWidget(runBtn_);
    layout->addWidget(cancelBtn_, 0, Qt::AlignRight);

    AttachCheckListMenu(depVarListbox_);
    AttachCheckListMenu(indepVarListbox_);
    connect(depVarListbox_, &QListWidget::itemChanged, this, &ChooseVariablesDialog::itemChanged);
    connect(indepVarListbox_, &QListWidget::itemChanged, this, &ChooseVariablesDialog::itemChanged);
    connect(runBtn_, &QPushButton::clicked, this, &ChooseVariablesDialog::RunBtnClick);
    connect(exploreBtn_, &QPushButton::clicked, this, &ChooseVariablesDialog::ExploreBtnClick);
    connect(cancelBtn_, &QPushButton::clicked, this, &ChooseVariablesDialog::reject);
    showChoices();
}

void ChooseVariablesDialog::showChoices()
{
    // While this is set, itemChanged returns at once; otherwise filling the lists would write each
    // check state back into the model it was just read from. The buttons are brought up to date
    // once, at the end.
    filling_ = true;
    fillList(depVarListbox_, model_.textItems);
    fillList(indepVarListbox_, model_.relatedItems);
    filling_ = false;
    refreshButtons();
}

void ChooseVariablesDialog::refreshButtons()
{
    exploreBtn_->setEnabled(model_.buttonsEnabled());
    runBtn_->setEnabled(model_.buttonsEnabled());
}

void ChooseVariablesDialog::FormShow()
{
    // Comes before the lists are filled, so that they show what it leaves in the model.
    model_.ResetVariableNames();
    showChoices();
}

void ChooseVariablesDialog::showEvent(QShowEvent* event)
{
    // The state for reject() is taken before FormShow, because that already works on the model;
    // taken later, Cancel would return to the reset state instead of the one before opening.
    shownTextItems_ = model_.textItems;
    shownRelatedItems_ = model_.relatedItems;
    shownSettingsChanged_ = model_.project().SettingsChanged;
    FormShow();
    QDialog::showEvent(event);
}

// One slot serves both lists: the item's own list decides which half of the model is changed, and
// its row gives the entry. The buttons follow, as the model decides from the checks whether they
// are enabled.
void ChooseVariablesDialog::itemChanged(QListWidgetItem* item)
{
    if (filling_)
        return;
    const bool checked = item->checkState() == Qt::Checked;
    if (item->listWidget() == depVarListbox_)
        model_.setTextChecked(depVarListbox_->row(item), checked);
    else
        model_.setRelatedChecked(indepVarListbox_->row(item), checked);
    refreshButtons();
}

void ChooseVariablesDialog::RunBtnClick()
{
    // The work runs while the dialog is still open, and only then does accept() close it. This
    // path does not pass through reject(), so the choices made stay in the model.
    model_.RunBtnClick(host_, reporter_);
    accept();
}

void ChooseVariablesDialog::ExploreBtnClick()
{
    model_.ExploreBtnClick(host_, reporter_);
    accept();
}

// Cancel, Esc and the window's close button all end here. If one text variable was unchecked, its
// check returns with the saved list, and SetVariables then applies the restored lists.
void ChooseVariablesDialog::reject()
{
    model_.textItems = shownTextItems_;
    model_.relatedItems = shownRelatedItems_;
    model_.SetVariables();
    // Set after SetVariables, so that the flag ends as it was when the dialog was shown, whatever
    // that call does to it.
    model_.project().SettingsChanged = shownSettingsChanged_;
    QDialog::reject();
}

} // namespace vx
