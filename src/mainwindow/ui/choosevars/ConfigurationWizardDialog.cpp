// The project configuration wizard's dialog. Cancel (or Escape) closes it without changing anything:
// only OK sets the options and runs.
#include "mainwindow/ui/choosevars/ConfigurationWizardDialog.h"

#include "engine/run/Session.h"
#include "mainwindow/MainState.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vx
{

// Puts two inputs, a language list and a topic count, in front of a ConfigurationWizard, which
// holds the values and does the work. Every show event has the wizard refresh its state and then
// copies that state into the controls. OK goes the other way: the controls are copied into the
// state first, because the wizard's OkBtnClick is handed nothing but the reporter.
ConfigurationWizardDialog::ConfigurationWizardDialog(
    Session& session, MainState& mainState, ConfigurationWizardHost& host, QWidget* parent)
    : QDialog(parent)
    , state_(session, mainState, host)
    , reporter_(session.progress())
{
    setObjectName(QStringLiteral("ConfigurationWizardDlg"));
    setWindowTitle(tr("Project configuration"));
    // The window manager cuts a title longer than the window; the controls alone make a narrow one.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) * 2 + 120);
    languageList_ = new QComboBox(this);
    languageList_->setObjectName(QStringLiteral("LanguageList"));
    exploreNTopics_ = new QSpinBox(this);
    exploreNTopics_->setObjectName(QStringLiteral("ExploreNTopics"));
    // QSpinBox clamps what it is given, so a state_.topics of 3 would be shown as 5, and OK would
    // then store 5. The step of 5 only governs the arrows: a typed 32 is kept.
    exploreNTopics_->setRange(5, 200);
    exploreNTopics_->setSingleStep(5);
    exploreNTopics_->setValue(30);
    auto* buttons = new QDialogButtonBox(this);
    okBtn_ = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    okBtn_->setObjectName(QStringLiteral("OkBtn"));
    okBtn_->setDefault(true);
    cancelBtn_ = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Select the default language:"), this));
    layout->addWidget(languageList_);
    layout->addWidget(new QLabel(tr("Number of topics desired:"), this));
    layout->addWidget(exploreNTopics_);
    layout->addWidget(buttons);
    connect(okBtn_, &QPushButton::clicked, this, &ConfigurationWizardDialog::OkBtnClick);
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
}

void ConfigurationWizardDialog::showEvent(QShowEvent* event)
{
    FormActivate();
    QDialog::showEvent(event);
}

void ConfigurationWizardDialog::FormActivate()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    state_.FormActivate();
    QApplication::restoreOverrideCursor();
    languageList_->clear();
    // The items go in before the index, since an index set on an empty box selects nothing.
    languageList_->addItems(state_.languageItems);
    languageList_->setCurrentIndex(state_.languageIndex);
    exploreNTopics_->setValue(state_.topics);
}

void ConfigurationWizardDialog::OkBtnClick()
{
    state_.languageIndex = languageList_->currentIndex();
    state_.topics = exploreNTopics_->value();
    // The dialog leaves the screen before the wizard starts, and accept() waits until it has
    // returned.
    hide();
    state_.OkBtnClick(reporter_);
    accept();
}

} // namespace vx
