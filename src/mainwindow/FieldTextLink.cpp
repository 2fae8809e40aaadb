// The data layer's field text joined to the engine's preprocessing routine.
#include "mainwindow/FieldTextLink.h"

#include "data/text/FieldText.h"
#include "engine/preprocess/PreprocessingRoutine.h"

namespace vx
{

void linkPreprocessingToFieldText(PreprocessingRoutine* routine)
{
    if (!routine) {
        setPreprocessingHook({});
        return;
    }
    setPreprocessingHook(
        { [routine] { return routine->isActive(); }, [routine](QString& text) { routine->apply(text); } });
}

} // namespace vx
