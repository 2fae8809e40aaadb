// The data layer's field text joined to the engine's preprocessing routine, for the windows that read a
// case's text through the data layer (the analysis run applies the routine as a step of its own).
#pragma once

namespace vx
{

// The data layer's field text applies the engine's active preprocessing routine (or none).
void linkPreprocessingToFieldText(bool on);

} // namespace vx
