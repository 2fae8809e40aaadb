// The data layer's field text as the analysis run reads it, whole or in the run's steps.
#pragma once

#include "engine/run/CaseText.h"

#include <QString>

namespace vx
{

// The plain text of a variable of the current case through the data layer (documents converted,
// the code filter applied, the preprocessing routine last), with the run's emoji switch.
QString dataFieldPlainText(const QString& variable, bool convertEmojis);
// The same in the run's steps: read now, converted on any thread, finished on the program's thread.
PendingText dataFieldText(const QString& variable, bool convertEmojis);
// The data layer's field text applies the engine's active preprocessing routine (or none).
void linkPreprocessingToFieldText(bool on);

} // namespace vx
