// The data layer's field text joined to the engine's preprocessing routine, for the windows that read a
// case's text through the data layer (the analysis run applies the routine as a step of its own).
#pragma once

namespace vx
{

class PreprocessingRoutine;

// The data layer's field text applies the routine while it is active (none: no routine). The routine
// outlives the link.
void linkPreprocessingToFieldText(PreprocessingRoutine* routine);

} // namespace vx
