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

// Asks for a date period and keeps the choice in the period state shared with the caller. Each
// radio button carries its kind in the Tag property, which is how button(), choose() and
// chosenKind() match buttons to kinds. A button that becomes checked writes its kind into the
// state at once, so closing the dialog without OK leaves the last checked kind there. The
// constructor itself checks Days, so building the dialog replaces the kind stored before.
DateTransformDialog::DateTransformDialog(
    const QString& variables, DatePeriodState& periods, const UiTheme& theme, QWidget* parent)
    : QDialog(parent)
    , periods_(periods)
    , theme_(theme)
{
    setObjectName(QStringLiteral("DateTransformDlg"));
    setWindowTitle(tr("Transform %1").arg(variables));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(tr("Transform dates into:"), this);
    auto* groupLayout = new QVBoxLayout(group);
    const std::pair<const char*, PeriodKind> entries[] = { { QT_TR_NOOP("Decades"), PeriodKind::Decades },
        { QT_TR_NOOP("Years"), PeriodKind::Years }, { QT_TR_NOOP("Quarters && Years"), PeriodKind::QuartersAndYears },
        { QT_TR_NOOP("Months && Years"), PeriodKind::MonthsAndYears },
        { QT_TR_NOOP("Months (12)"), PeriodKind::Months }, { QT_TR_NOOP("Week days (7)"), PeriodKind::WeekDays },
        { QT_TR_NOOP("Days"), PeriodKind::Days }, { QT_TR_NOOP("Weeks (starting day)"), PeriodKind::Weeks },
        { QT_TR_NOOP("Hours"), PeriodKind::Hours }, { QT_TR_NOOP("Date && Time"), PeriodKind::DateAndTime } };
    for (const auto& [caption, kind] : entries) {
        auto* b = new QRadioButton(tr(caption), group);
        b->setProperty("Tag", int(kind));
        b->setObjectName(QStringLiteral("Period%1").arg(int(kind)));
        // The signal also fires for the button that loses the check: going from Days to Years
        // sends false for Days and true for Years. The test keeps the first of these from storing
        // Days again.
        connect(b, &QRadioButton::toggled, this, [this, k = kind](bool on) {
            if (on)
                periods_.PeriodKind = int(k);
        });
        groupLayout->addWidget(b);
        buttons_.append(b);
    }
    layout->addWidget(group);
    OkBtn = new QPushButton(tr("OK"), this);
    OkBtn->setDefault(true);
    connect(OkBtn, &QPushButton::clicked, this, [this] {
        periods_.PeriodKind = chosenKind();
        accept();
    });
    layout->addWidget(OkBtn);
    choose(int(PeriodKind::Days));
    // Hours and date-time periods need a time of day.
    const bool dateTime = periods_.PeriodIsDateTime;
    // button() returns null for a kind without an entry, so both kinds must stay in the table
    // above.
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

// A kind without a button leaves the choice as it is. setChecked also works on a disabled button.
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
