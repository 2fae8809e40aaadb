// The one reader of the document variables' text for the analysis run and its neighbours: a value of
// the data module's current case located on the program's thread, converted where the run chooses,
// finished on the program's thread (see PendingText). The preprocessing routine is not its business:
// the run applies it as a step of its own.
#pragma once

#include "data/text/FieldText.h"
#include "engine/run/CaseText.h"

#include <QString>

namespace vx
{

class DataModule;
class PreprocessingRoutine;

class DocumentReader
{
public:
    // Safe mode, the code filter and the emoji conversion as they stand for the run.
    explicit DocumentReader(TextReaderOptions options);
    virtual ~DocumentReader() = default;

    // Texts wanted whole on the program's thread (a preprocessing routine rewrites each): no long
    // document is then handed out in pieces.
    void setWholeTexts(bool whole) { m_wholeTexts = whole; }

    // The text of a variable of the data module's current case, in steps. A name that is not a
    // variable raises the data module's error.
    virtual PendingText read(DataModule& data, const QString& variable);
    // Whether the run may read cases ahead of the one it works on (false: each case is read when the
    // run takes it, for a reader whose reading has to happen then).
    virtual bool readsAhead() const { return true; }
    // A text that is already plain (a case source that holds its texts).
    static PendingText ready(QString text);

private:
    TextReaderOptions m_options;
    bool m_wholeTexts = false;
};

// The run's preprocessing step: the active routine rewrites the text; NUL characters, which would end
// the text for the engine, are then removed.
void PreprocessDocumentText(QString& text, PreprocessingRoutine& routine);

} // namespace vx
