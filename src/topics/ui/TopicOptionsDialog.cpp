// The topic options dialog (see TopicOptionsDialog.h).
#include "topics/ui/TopicOptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vx
{

TopicOptionsDialog::TopicOptionsDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TopicOptionsDlg"));
    setWindowTitle(tr("Topic Modeling Options"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("TypeOfAnalysis"));
    type_->addItems({ tr("Principal Component"), tr("Image Covariance"), tr("Principal Axis") });
    type_->setEnabled(false);
    form->addRow(tr("&Type of analysis:"), type_);
    communality_ = new QComboBox(this);
    communality_->setObjectName(QStringLiteral("CommEstimate"));
    communality_->addItems({ tr("Value of 1.0"), tr("Maxmum correlation"), tr("Squared multiple r") });
    communalityLabel_ = new QLabel(tr("Communality Estimates:"), this);
    communalityLabel_->setObjectName(QStringLiteral("Communality"));
    form->addRow(communalityLabel_, communality_);
    heywood_ = new QCheckBox(tr("Allow Heywood"), this);
    heywood_->setObjectName(QStringLiteral("Heywood"));
    form->addRow(QString(), heywood_);
    form->addRow(new QLabel(tr("Minimum Weight:"), this));
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(type_, &QComboBox::currentIndexChanged, this, &TopicOptionsDialog::RefreshButtons);
    RefreshButtons();
}

void TopicOptionsDialog::RefreshButtons()
{
    const bool axis = type_->currentIndex() == 2;
    communalityLabel_->setEnabled(axis);
    communality_->setEnabled(axis);
    heywood_->setEnabled(axis);
}

} // namespace vx
