// The Create Categorization dialog: open an existing model or create one with a default exclusion list.
#include "mainwindow/ui/choosevars/EmptyCategorizationDialog.h"

#include "common/environment/ProgramState.h"
#include "engine/run/Session.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx
{

// Lets the user choose between opening a categorization file and creating one with an exclusion
// list, while a CreateCategorization holds the lists and the choice and does the work. Data moves
// both ways: showState copies the state into the controls, takeChoices copies the controls back.
// Any change in a control runs RefreshButtons, which takes the choices and enables what the state
// allows. The browse handlers take the choices, let the state act, then show it again. Every way
// of closing ends in done.
EmptyCategorizationDialog::EmptyCategorizationDialog(
    Session& session, CategorizationHost& host, NeighbourServices neighbours, QWidget* parent)
    : QDialog(parent)
    , session_(session)
    , state_(session, host, neighbours)
    , reporter_(session.progress())
{
    setObjectName(QStringLiteral("EmptyCategorizationDlg"));
    setWindowTitle(tr("Create Categorization "));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    noModelText_ = new QLabel(tr("This project does not have an associated categorization process file.\n\n"
                                 "Would you like to:"),
        this);
    isExisting_ = new QRadioButton(tr("Open an existing categorization process file?"), this);
    isNew_ = new QRadioButton(tr("Create a new categorization process file? "), this);
    isNew_->setChecked(true);
    processList_ = new QComboBox(this);
    openCategorizationBtn_ = new QPushButton(tr("Browse"), this);
    defaultExclusion_ = new QComboBox(this);
    openExclusionBtn_ = new QPushButton(tr("Browse"), this);
    okBtn_ = new QPushButton(tr("OK"), this);
    okBtn_->setDefault(true);
    cancelBtn_ = new QPushButton(tr("Cancel"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(isExisting_, 0, 0, 1, 2);
    grid->addWidget(processList_, 1, 0);
    grid->addWidget(openCategorizationBtn_, 1, 1);
    grid->addWidget(isNew_, 2, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Default exclusion list:"), this), 3, 0, 1, 2);
    grid->addWidget(defaultExclusion_, 4, 0);
    grid->addWidget(openExclusionBtn_, 4, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(noModelText_);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okBtn_);
    buttons->addWidget(cancelBtn_);
    layout->addLayout(buttons);

    // Kept in a replaceable member so that OpenExclusionBtnClick can run without a file dialog on
    // the screen.
    chooseExclusionFile = [this](const QString& startFile) {
        return QFileDialog::getOpenFileName(this, QString(), startFile, tr("Exclusion list (*.EXC *.exc)"));
    };
    // Moving from one radio button to the other toggles both, so RefreshButtons runs twice for one
    // click; it reads all the controls afresh each time.
    connect(isExisting_, &QRadioButton::toggled, this, &EmptyCategorizationDialog::RefreshButtons);
    connect(isNew_, &QRadioButton::toggled, this, &EmptyCategorizationDialog::RefreshButtons);
    connect(processList_, &QComboBox::currentIndexChanged, this, &EmptyCategorizationDialog::RefreshButtons);
    connect(defaultExclusion_, &QComboBox::currentIndexChanged, this, &EmptyCategorizationDialog::RefreshButtons);
    connect(okBtn_, &QPushButton::clicked, this, &EmptyCategorizationDialog::OkBtnClick);
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
    connect(
        openCategorizationBtn_, &QPushButton::clicked, this, &EmptyCategorizationDialog::OpenCategorizationBtnClick);
    connect(openExclusionBtn_, &QPushButton::clicked, this, &EmptyCategorizationDialog::OpenExclusionBtnClick);
}

void EmptyCategorizationDialog::showState()
{
    // Filling the boxes fires currentIndexChanged. Without this flag clear() would lead through
    // RefreshButtons to takeChoices, which would write -1 into state_.processIndex before it is
    // read below.
    showing_ = true;
    processList_->clear();
    processList_->addItems(state_.processItems);
    processList_->setCurrentIndex(state_.processIndex);
    defaultExclusion_->clear();
    defaultExclusion_->addItems(state_.exclusionItems);
    defaultExclusion_->setCurrentIndex(state_.exclusionIndex);
    (state_.isExisting ? isExisting_ : isNew_)->setChecked(true);
    showing_ = false;
}

void EmptyCategorizationDialog::takeChoices()
{
    // An empty box gives -1 as its index, so the state must accept that as "nothing chosen".
    state_.isExisting = isExisting_->isChecked();
    state_.processIndex = processList_->currentIndex();
    state_.exclusionIndex = defaultExclusion_->currentIndex();
}

void EmptyCategorizationDialog::FormActivate()
{
    state_.FormActivate();
    showState();
    // Needed explicitly, because showState held back the refreshes that its own changes asked for.
    RefreshButtons();
}

void EmptyCategorizationDialog::showEvent(QShowEvent* event)
{
    FormActivate();
    QDialog::showEvent(event);
}

void EmptyCategorizationDialog::RefreshButtons()
{
    // Has to come before takeChoices: half-filled controls must not overwrite the state being
    // shown.
    if (showing_)
        return;
    takeChoices();
    const CreateCategorization::Buttons b = state_.RefreshButtons();
    openCategorizationBtn_->setEnabled(b.modelBrowse);
    processList_->setEnabled(b.modelBrowse);
    openExclusionBtn_->setEnabled(b.exclusionBrowse);
    defaultExclusion_->setEnabled(b.exclusionBrowse);
    okBtn_->setEnabled(b.ok);
}

void EmptyCategorizationDialog::OkBtnClick()
{
    takeChoices();
    state_.OkBtnClick(reporter_);
    // Set before accept(), which calls done(): otherwise done() would run FormCloseQuery after OK
    // has already done its work.
    closedByOk_ = true;
    accept();
}

void EmptyCategorizationDialog::done(int result)
{
    // Closing any other way than OK still leaves a model and an active exclusion list.
    if (!closedByOk_) {
        takeChoices();
        state_.FormCloseQuery(false, reporter_);
    }
    QDialog::done(result);
}

void EmptyCategorizationDialog::OpenCategorizationBtnClick()
{
    // Taken first because showState below rewrites every control from the state; a choice not yet
    // copied would be lost.
    takeChoices();
    state_.OpenCategorizationBtnClick();
    showState();
    RefreshButtons();
}

void EmptyCategorizationDialog::OpenExclusionBtnClick()
{
    takeChoices();
    const QString folder = CreateCategorization::exclusionFolder().isEmpty() ? session_.program().DictionariesFolder
                                                                             : CreateCategorization::exclusionFolder();
    // With the folder "/lists" and the text "a.exc" the file dialog starts at "/lists/a.exc"; with
    // no text it starts at the folder itself.
    const QString start = QDir(folder).filePath(defaultExclusion_->currentText());
    // A cancelled file dialog gives an empty name, as does an unset chooser, and the state
    // receives it like any other answer.
    const QString file = chooseExclusionFile ? chooseExclusionFile(start) : QString();
    state_.OpenExclusionBtnClick(file);
    showState();
    RefreshButtons();
}

} // namespace vx
