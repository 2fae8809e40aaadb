// The period dialog.
#include "data/ui/periods/DateTransformDialog.h"

#include "common/environment/ProjectState.h"
#include "common/ui/ControlRoutines.h"
#include "data/periods/DatePeriods.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx
{

DateTransformDialog::DateTransformDialog(
    const QString& variables, DatePeriodState& periods, const UiTheme& theme, QWidget* parent)
    : QDialog(parent)
    , periods_(periods)
    , theme_(theme)
{
    setObjectName(QStringLiteral("DateTransformDlg"));
    setWindowTitle(QStringLiteral("Transform ") + variables);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Transform dates into:"), this);
    auto* groupLayout = new QVBoxLayout(group);
    const std::pair<const char*, PeriodKind> entries[]
        = { { "Decades", PeriodKind::Decades }, { "Years", PeriodKind::Years },
              { "Quarters && Years", PeriodKind::QuartersAndYears }, { "Months && Years", PeriodKind::MonthsAndYears },
              { "Months (12)", PeriodKind::Months }, { "Week days (7)", PeriodKind::WeekDays },
              { "Days", PeriodKind::Days }, { "Weeks (starting day)", PeriodKind::Weeks },
              { "Hours", PeriodKind::Hours }, { "Date && Time", PeriodKind::DateAndTime } };
    for (const auto& [caption, kind] : entries) {
        auto* b = new QRadioButton(QLatin1String(caption), group);
        b->setProperty("Tag", int(kind));
        b->setObjectName(QStringLiteral("Period%1").arg(int(kind)));
        connect(b, &QRadioButton::toggled, this, [this, k = kind](bool on) {
            if (on)
                periods_.PeriodKind = int(k);
        });
        groupLayout->addWidget(b);
        buttons_.append(b);
    }
    layout->addWidget(group);
    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    OkBtn->setDefault(true);
    connect(OkBtn, &QPushButton::clicked, this, [this] {
        periods_.PeriodKind = chosenKind();
        accept();
    });
    layout->addWidget(OkBtn);
    choose(int(PeriodKind::Days));
    // Hours and date-time periods need a time of day.
    const bool dateTime = periods_.PeriodIsDateTime;
    button(int(PeriodKind::Hours))->setEnabled(dateTime);
    button(int(PeriodKind::DateAndTime))->setEnabled(dateTime);
}

QRadioButton* DateTransformDialog::button(int kind) const
{
    for (QRadioButton* b : buttons_)
        if (b->property("Tag").toInt() == kind)
            return b;
    return nullptr;
}

int DateTransformDialog::chosenKind() const
{
    for (QRadioButton* b : buttons_)
        if (b->isChecked())
            return b->property("Tag").toInt();
    return int(PeriodKind::Days);
}

void DateTransformDialog::choose(int kind)
{
    if (QRadioButton* b = button(kind))
        b->setChecked(true);
}

void DateTransformDialog::showEvent(QShowEvent* event)
{
    ApplyFormStyle(this, theme_);
    QDialog::showEvent(event);
}

} // namespace vx
