// The project configuration wizard's dialog.
#include "mainwindow/choosevars/ConfigurationWizardDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vx
{

// Shows the wizard's proposals in a language list and a topic spin box and hands the choices back
// on OK. Showing the dialog activates the state, which may sample the table, and then copies its
// values into the widgets; OK copies them back, hides the window, lets the state do its work and
// only then accepts.
ConfigurationWizardDialog::ConfigurationWizardDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ConfigurationWizardDlg"));
    setWindowTitle(QStringLiteral("Project configuration"));
    languageList_ = new QComboBox(this);
    languageList_->setObjectName(QStringLiteral("LanguageList"));
    exploreNTopics_ = new QSpinBox(this);
    exploreNTopics_->setObjectName(QStringLiteral("ExploreNTopics"));
    exploreNTopics_->setRange(5, 200);
    exploreNTopics_->setSingleStep(5);
    exploreNTopics_->setValue(30);
    okBtn_ = new QPushButton(QStringLiteral("OK"), this);
    okBtn_->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select the default language:"), this));
    layout->addWidget(languageList_);
    layout->addWidget(new QLabel(QStringLiteral("Number of topics desired:"), this));
    layout->addWidget(exploreNTopics_);
    layout->addWidget(okBtn_, 0, Qt::AlignRight);
    connect(okBtn_, &QPushButton::clicked, this, &ConfigurationWizardDialog::OkBtnClick);
}

void ConfigurationWizardDialog::showEvent(QShowEvent* event)
{
    // Done before the base class handles the event, so that the widgets are filled by then.
    FormActivate();
    QDialog::showEvent(event);
}

void ConfigurationWizardDialog::FormActivate()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    state_.FormActivate();
    QApplication::restoreOverrideCursor();
    // Emptied first because each showing adds the items again; the index is set after them, as it
    // needs an entry to select.
    languageList_->clear();
    languageList_->addItems(state_.languageItems);
    languageList_->setCurrentIndex(state_.languageIndex);
    exploreNTopics_->setValue(state_.topics);
}

void ConfigurationWizardDialog::OkBtnClick()
{
    state_.languageIndex = languageList_->currentIndex();
    state_.topics = exploreNTopics_->value();
    // Both choices must be in the state by now, as its OkBtnClick works from them and not from the
    // widgets.
    hide();
    state_.OkBtnClick();
    accept();
}

} // namespace vx
