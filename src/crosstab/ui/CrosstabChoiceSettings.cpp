// The crosstab window's choices kept in the program's options.
#include "crosstab/ui/CrosstabChoiceSettings.h"

#include "crosstab/table/CrosstabChoices.h"
#include "crosstab/ui/CrosstabControls.h"
#include "engine/options/OptionStore.h"

#include <QComboBox>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

#include <utility>

namespace vx
{

CrosstabChoiceSettings::CrosstabChoiceSettings(OptionStore& options, CrosstabControls& controls, int& dropWidth,
    std::function<void(bool)> widenDisplayList, std::function<void()> applyGridLook)
    : options_(options)
    , c_(controls)
    , dropWidth_(dropWidth)
    , widenDisplayList_(std::move(widenDisplayList))
    , applyGridLook_(std::move(applyGridLook))
{
}

void CrosstabChoiceSettings::store() const
{
    OptionStore& o = options_;
    o.setValue(QStringLiteral("CrossWhat"), c_.CrossWhat->currentIndex());
    o.setValue(QStringLiteral("DisplayStat"), c_.DisplayStat->currentIndex());
    o.setValue(QStringLiteral("SortTableList"), c_.SortTableList->currentIndex());
    o.setValue(QStringLiteral("CrossProbability"), c_.TwoTails->isChecked() ? 2 : 1);
    o.setValue(QStringLiteral("CrossRelativeFreq"), c_.RelFreq->isChecked() ? 1 : 0);
    o.setValue(QStringLiteral("CGrid"), c_.CGrid->isChecked());
    o.setValue(QStringLiteral("DropPanel2"), c_.DropPanel2->width() > 25 ? c_.DropPanel2->width() : dropWidth_);
}

void CrosstabChoiceSettings::apply()
{
    const OptionStore& o = options_;
    const auto position = [&](const char* name, QComboBox* box) {
        if (!o.contains(QLatin1String(name)))
            return;
        int i = o.intValue(QLatin1String(name));
        if (i == -1)
            i = 0;
        if (box == c_.DisplayStat && i >= c_.DisplayStat->count())
            widenDisplayList_(i > 5);
        if (box == c_.SortTableList && i >= c_.SortTableList->count()) {
            // The sorts by a statistic are offered only while one is shown; the statistic is not kept, so
            // without one the table is sorted by keyword (a stored "Statistics" showed over keyword order).
            if (c_.StatType->currentIndex() > 0)
                SetComboItems(c_.SortTableList, SortEntries(true), i);
            else
                i = 0;
        }
        if (i >= 0 && i < box->count())
            box->setCurrentIndex(i);
    };
    position("CrossWhat", c_.CrossWhat);
    position("DisplayStat", c_.DisplayStat);
    position("SortTableList", c_.SortTableList);
    const bool one = o.intValue(QStringLiteral("CrossProbability")) == 1;
    c_.OneTail->setChecked(one);
    c_.TwoTails->setChecked(!one);
    const bool relative = o.intValue(QStringLiteral("CrossRelativeFreq")) == 1;
    c_.RelFreq->setChecked(relative);
    c_.AbsFreq->setChecked(!relative);
    c_.CGrid->setChecked(o.boolValue(QStringLiteral("CGrid")));
    dropWidth_ = o.intValue(QStringLiteral("DropPanel2"));
    applyGridLook_();
}

} // namespace vx
