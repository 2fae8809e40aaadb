// The data layer's field text joined to the engine's preprocessing routine.
#include "mainwindow/FieldTextLink.h"

#include "data/text/FieldText.h"
#include "engine/preprocess/PreprocessingRoutine.h"

#include <memory>

namespace vx
{

QString dataFieldPlainText(const QString& variable, bool convertEmojis)
{
    textReaderOptions().ConvertEmojis = convertEmojis;
    return GetFieldPlainText(variable);
}

PendingText dataFieldText(const QString& variable, bool convertEmojis)
{
    textReaderOptions().ConvertEmojis = convertEmojis;
    auto owner = std::make_shared<FieldTextInSteps>(ReadFieldText(variable));
    FieldTextInSteps* steps = owner.get();
    PendingText t;
    t.state = std::move(owner);
    t.convert = [steps] { ConvertFieldText(*steps); };
    t.finish = [steps] { return FinishFieldText(*steps); };
    t.convertBytes = FieldTextBytes(*steps);
    t.finishesAnywhere = [steps] { return FieldTextFinishesAnywhere(*steps); };
    if (steps->inPieces)
        t.pieces = [steps](qsizetype pieceUnits, const std::function<void(QString&&)>& give) {
            FieldTextInPieces(*steps, pieceUnits, give);
        };
    return t;
}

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
