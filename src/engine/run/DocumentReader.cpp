// The document text of a case, in the run's steps, from the data layer's field text.
#include "engine/run/DocumentReader.h"

#include "engine/preprocess/PreprocessingRoutine.h"

#include <memory>
#include <utility>

namespace vx
{

// Turns a field's text into a PendingText whose steps share one state object, or wraps plain text
// in the same form. The steps hold raw pointers, so the state must outlive them. The whole-text
// choice must be set before read.
DocumentReader::DocumentReader(TextReaderOptions options)
    : m_options(std::move(options))
{
}

PendingText DocumentReader::read(DataModule& data, const QString& variable)
{
    auto owner = std::make_shared<FieldTextInSteps>(ReadFieldText(data, variable, m_options, m_wholeTexts));
    FieldTextInSteps* steps = owner.get();
    PendingText t;
    t.state = std::move(owner);
    t.convert = [steps] { ConvertFieldText(*steps); };
    t.finish = [steps] { return FinishFieldText(*steps); };
    t.convertBytes = FieldTextBytes(*steps);
    // A copy, so that a later setWholeTexts does not change this text's steps.
    const bool whole = m_wholeTexts;
    t.finishesAnywhere = [steps, whole] { return !whole && FieldTextFinishesAnywhere(*steps); };
    if (steps->inPieces)
        t.pieces = [steps](qsizetype pieceUnits, const std::function<void(QString &&)>& give) {
            FieldTextInPieces(*steps, pieceUnits, give);
        };
    return t;
}

PendingText DocumentReader::ready(QString text)
{
    PendingText t;
    auto owner = std::make_shared<QString>(std::move(text));
    QString* held = owner.get();
    t.state = std::move(owner);
    t.convertBytes = 0;
    // Moves the text out, so a second call would give an empty string.
    t.finish = [held] { return std::exchange(*held, QString()); };
    t.finishesAnywhere = [] { return true; };
    return t;
}

void PreprocessDocumentText(QString& text, PreprocessingRoutine& routine)
{
    routine.apply(text);
    // Runs after the routine so that NULs it adds go too: "a", NUL, "b" becomes "ab".
    text.remove(QChar(0));
}

} // namespace vx
