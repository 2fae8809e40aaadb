// The data layer's field text joined to the engine's preprocessing routine, for the windows that read a
// case's text through the data layer (the analysis run applies the routine as a step of its own).
#pragma once

namespace vx
{

struct PreprocessState;

// The data layer's field text applies the routine of the preprocessing state while it is active
// (nullptr: none).
void linkPreprocessingToFieldText(PreprocessState* state);

} // namespace vx
