// The phrase window's selection criteria from the settings store.
#include "mainwindow/ui/PhraseCriteria.h"

#include "mainwindow/ui/ProgramSettings.h"

namespace vx
{

// Builds the criteria in two steps: it starts from the phrase window's defaults, then lays the
// stored "ClusterPhraseDlg.*" values over them one field at a time. The two local helpers do the
// overlay, one for switches and one for whole numbers, and both leave a field alone when its key
// is absent.
SelectionCriteria PhraseSelectionCriteria(const OptionStore& store)
{
    SelectionCriteria c = PhraseSelectionCriteriaDefaults();
    const auto flag = [&store](const char* name, bool& field) {
        const QVariant v = store.value(QStringLiteral("ClusterPhraseDlg.") + QLatin1String(name));
        // An absent key comes back as an invalid value, which toBool() would turn into false.
        if (v.isValid())
            field = v.toBool();
    };
    const auto number = [&store](const char* name, int& field) {
        const QVariant v = store.value(QStringLiteral("ClusterPhraseDlg.") + QLatin1String(name));
        if (v.isValid())
            field = v.toInt();
    };
    flag("ForceInclude", c.addWords);
    flag("MinStatF", c.addByFrequency);
    number("MinStat", c.addMinimum);
    flag("ForceExclude", c.removeItems);
    flag("MinStatF2", c.removeByFrequency);
    number("MinStat2", c.removeMinimum);
    flag("ForceExclude2", c.percentLimit);
    number("MaxPct", c.maxPercent);
    flag("MaxItems", c.keepMaximum);
    number("NMaxItem", c.maximumItems);
    number("MaxItemCriteria", c.maxItemCriterion);
    c.predictingVariable = store.value(QStringLiteral("ClusterPhraseDlg.PredictingVar")).toString();
    return c;
}

} // namespace vx
