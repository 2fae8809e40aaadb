// The feature selection dialog (see SelectFeaturesDialog.h).
#include "classification/ui/SelectFeaturesDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vx
{

// Lets the user choose between all features, none, or a number of them ranked by a statistic, and
// converts that choice to and from a FeatureSelectionCriteria. The constructor starts on the
// ranked choice, and each radio change goes through CheckButtons, which enables the count,
// statistic and optimization controls only for that choice. The caller should set the maximum
// before loading criteria, because the spin box clamps the count to its current range.
SelectFeaturesDialog::SelectFeaturesDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Selection criteria"));
    setObjectName(QStringLiteral("SelectFeaturesDlg"));
    auto* layout = new QVBoxLayout(this);
    // All three buttons share the dialog as parent, so Qt makes them mutually exclusive even
    // though one sits in a nested row layout.
    AllBtn = new QRadioButton(tr("All"), this);
    SelectRadio = new QRadioButton(tr("Select"), this);
    NoneBtn = new QRadioButton(tr("None"), this);
    SelectRadio->setChecked(true);
    layout->addWidget(AllBtn);
    auto* row = new QHBoxLayout;
    row->addWidget(SelectRadio);
    NBFeatures = new QSpinBox(this);
    NBFeatures->setObjectName(QStringLiteral("NBFeatures"));
    NBFeatures->setRange(1, 1);
    NBFeatures->setSingleStep(5);
    NBFeatures->setValue(10);
    row->addWidget(NBFeatures);
    row->addWidget(new QLabel(tr("highest values using:"), this));
    OnStat = new QComboBox(this);
    OnStat->setObjectName(QStringLiteral("OnStat"));
    OnStat->addItems({ tr("Global chi square"), tr("Max chi-square"), tr("Max biserial r") });
    row->addWidget(OnStat);
    row->addStretch();
    layout->addLayout(row);
    isCycle2 = new QCheckBox(tr("Optimization"), this);
    isCycle2->setObjectName(QStringLiteral("isCycle2"));
    layout->addWidget(isCycle2);
    layout->addWidget(NoneBtn);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    for (QRadioButton* b : { AllBtn, SelectRadio, NoneBtn })
        connect(b, &QRadioButton::toggled, this, &SelectFeaturesDialog::CheckButtons);
    CheckButtons();
}

void SelectFeaturesDialog::CheckButtons()
{
    const bool select = SelectRadio->isChecked();
    NBFeatures->setEnabled(select);
    OnStat->setEnabled(select);
    isCycle2->setEnabled(select);
}

void SelectFeaturesDialog::setMaximum(int features)
{
    // With 0 features the maximum is still 1, so the range never falls below its minimum; lowering
    // it under the current value pulls that value down.
    NBFeatures->setMaximum(std::max(1, features));
}

FeatureSelectionCriteria SelectFeaturesDialog::criteria(StatBase base) const
{
    FeatureSelectionCriteria c;
    c.type = AllBtn->isChecked() ? SelectionType::All
        : NoneBtn->isChecked()   ? SelectionType::None
                                 : SelectionType::Select;
    c.count = NBFeatures->value();
    // The combo index is cast straight to the enum, so the items' order must match the
    // enumerators' values.
    c.statistic = SelectionStatistic(OnStat->currentIndex());
    c.base = base;
    c.optimization = isCycle2->isChecked();
    c.cycle = isCycle;
    c.hiddenOptimization = isOptimize;
    c.contrastPercent = ContrastPCT;
    return c;
}

void SelectFeaturesDialog::setCriteria(const FeatureSelectionCriteria& c)
{
    AllBtn->setChecked(c.type == SelectionType::All);
    NoneBtn->setChecked(c.type == SelectionType::None);
    SelectRadio->setChecked(c.type == SelectionType::Select);
    // With a maximum of 20, a stored count of 50 becomes 20 here.
    NBFeatures->setValue(c.count);
    OnStat->setCurrentIndex(int(c.statistic));
    isCycle2->setChecked(c.optimization);
    CheckButtons();
}

} // namespace vx
