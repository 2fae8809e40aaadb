// The data layer's field text as the analysis run reads it. Kept apart from the run's own header,
// whose emoji table has the same name as the data layer's.
#pragma once

#include <QString>

namespace vx
{

// The plain text of a variable of the current case through the data layer (documents converted,
// the code filter applied, the preprocessing routine last), with the run's emoji switch.
QString dataFieldPlainText(const QString& variable, bool convertEmojis);
// The data layer's field text applies the engine's active preprocessing routine (or none).
void linkPreprocessingToFieldText(bool on);

} // namespace vx
