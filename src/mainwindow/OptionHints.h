// The one-line tooltips of the text-processing options: what each option changes in the next analysis.
// The Text Processing page, its Postprocessing tab and the phrase window's criteria share them by the
// options' names.
#pragma once

#include <QString>

namespace vx
{

// The tooltip of the option control named `optionName` ("Stemming" is "StemmingActive"); empty when the
// control has none.
QString optionHint(const QString& optionName);

} // namespace vx
