// The program's session: the owner of the program's objects (the data module, the options, the runs'
// state and generator, the compiled dictionaries, the script interpreter) and the session over them,
// which main makes once (and the test fixtures once a test) and hands down.
#pragma once

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/text/DictionaryLists.h"
#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "data/project/DataModule.h"
#include "data/text/FieldText.h"
#include "engine/dictionary/DictionaryCompiler.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/preprocess/PythonRoutine.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/CaseText.h"
#include "engine/run/Session.h"

#include <QRandomGenerator>

namespace vx
{

// The objects of a program session, made before the session over them and gone after it: each member
// is made after what it refers to.
struct ProgramObjects {
    ProgramObjects();
    ~ProgramObjects();
    ProgramObjects(const ProgramObjects&) = delete;
    ProgramObjects& operator=(const ProgramObjects&) = delete;

    ProgramState ownedProgram;
    ProjectState ownedProject;
    ProgressState ownedProgress;
    TextProcessingOptions ownedOptions;
    CaseTextOptions ownedCaseText;
    QRandomGenerator ownedRandom { QRandomGenerator::global()->generate() };
    DictionaryLists ownedLists;
    AnalysisRunState ownedRuns;
    CompiledDictionaries ownedDictionaries;
    TextReaderOptions ownedReaderOptions;
    // What the data module's work tells and asks the user: the program's messages and progress window
    // through the dialog object (tests answer them from a script).
    DialogReporter ownedDataReporter { ownedProgress };
    // Over the project's state, whose change marks its edits.
    DataModule ownedData;
    // The interpreter outlives the session's preprocessing routine, whose script hooks call it; its
    // host process, started on first use, is ended with it.
    PythonRoutine ownedPython;
};

// The program's objects and the session over them: main makes one and hands it down, and so does
// each test.
class ProgramSession : private ProgramObjects, public Session
{
public:
    ProgramSession();
    ~ProgramSession();
};

} // namespace vx
