// The data layer's field text joined to the engine's preprocessing routine.
#include "mainwindow/FieldTextLink.h"

#include "data/text/FieldText.h"
#include "engine/preprocess/PreprocessingRoutine.h"

namespace vx
{

void linkPreprocessingToFieldText(bool on)
{
    if (!on) {
        setPreprocessingHook({});
        return;
    }
    setPreprocessingHook(
        { [] { return preprocessState().PreprocessInfo.IsActive; }, [](QString& text) { ApplyPreprocessingRoutine(text); } });
}

} // namespace vx
