// The crosstab window's choices kept in the program's options.
#include "crosstab/ui/CrosstabChoiceSettings.h"

#include "crosstab/table/CrosstabChoices.h"
#include "crosstab/ui/CrosstabControls.h"
#include "crosstab/ui/CrosstabWindow.h"
#include "engine/run/Session.h"

#include <QComboBox>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

namespace vx
{

CrosstabChoiceSettings::CrosstabChoiceSettings(CrosstabWindow& window)
    : w_(window)
{
}

void CrosstabChoiceSettings::store() const
{
    OptionStore& o = w_.session_.optionStore();
    o.setValue(QStringLiteral("CrossWhat"), w_.CrossWhat->currentIndex());
    o.setValue(QStringLiteral("DisplayStat"), w_.DisplayStat->currentIndex());
    o.setValue(QStringLiteral("SortTableList"), w_.SortTableList->currentIndex());
    o.setValue(QStringLiteral("CrossProbability"), w_.TwoTails->isChecked() ? 2 : 1);
    o.setValue(QStringLiteral("CrossRelativeFreq"), w_.RelFreq->isChecked() ? 1 : 0);
    o.setValue(QStringLiteral("CGrid"), w_.CGrid->isChecked());
    o.setValue(QStringLiteral("DropPanel2"), w_.DropPanel2->width() > 25 ? w_.DropPanel2->width() : w_.dropWidth_);
}

void CrosstabChoiceSettings::apply()
{
    const OptionStore& o = w_.session_.optionStore();
    const auto position = [&](const char* name, QComboBox* box) {
        if (!o.contains(QLatin1String(name)))
            return;
        int i = o.intValue(QLatin1String(name));
        if (i == -1)
            i = 0;
        if (box == w_.DisplayStat && i >= w_.DisplayStat->count())
            w_.DisplayStatDropDown(i > 5);
        if (box == w_.SortTableList && i >= w_.SortTableList->count())
            SetComboItems(w_.SortTableList, SortEntries(true), i);
        if (i >= 0 && i < box->count())
            box->setCurrentIndex(i);
    };
    position("CrossWhat", w_.CrossWhat);
    position("DisplayStat", w_.DisplayStat);
    position("SortTableList", w_.SortTableList);
    const bool one = o.intValue(QStringLiteral("CrossProbability")) == 1;
    w_.OneTail->setChecked(one);
    w_.TwoTails->setChecked(!one);
    const bool relative = o.intValue(QStringLiteral("CrossRelativeFreq")) == 1;
    w_.RelFreq->setChecked(relative);
    w_.AbsFreq->setChecked(!relative);
    w_.CGrid->setChecked(o.boolValue(QStringLiteral("CGrid")));
    w_.dropWidth_ = o.intValue(QStringLiteral("DropPanel2"));
    w_.gridView_.applyLook();
}

} // namespace vx
