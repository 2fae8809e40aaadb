// The data layer's field text joined to the engine's preprocessing routine.
#include "mainwindow/FieldTextLink.h"

#include "data/text/FieldText.h"
#include "engine/preprocess/PreprocessingRoutine.h"

namespace vx
{

void linkPreprocessingToFieldText(PreprocessState* state)
{
    if (!state) {
        setPreprocessingHook({});
        return;
    }
    setPreprocessingHook(
        { [state] { return state->PreprocessInfo.IsActive; }, [](QString& text) { ApplyPreprocessingRoutine(text); } });
}

} // namespace vx
