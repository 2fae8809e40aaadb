// The program's objects of the test programs, over the installed session (see ProgramObjects.h).
#include "ProgramObjects.h"

#include "data/project/DataModule.h"
#include "engine/run/RunOutcome.h"
#include "engine/run/Session.h"

namespace vx
{

// The session is looked up anew on each call, here and in the functions below, so a reference kept
// from one call does not follow a later change of the installed session.
ProgramState& programState()
{
    return currentSession().program();
}

ProjectState& projectState()
{
    return currentSession().project();
}

DataModule& DM2()
{
    return currentSession().data();
}

// Reached through the data module: while the session stays the same, these are the variables of
// the module that DM2() returns.
ProjectVariables& projectVariables()
{
    return currentSession().data().variables();
}

TextProcessingOptions& MainOptions()
{
    return currentSession().options();
}

ProgressState& progressState()
{
    return currentSession().progress();
}

CaseTextOptions& caseTextOptions()
{
    return currentSession().caseText();
}

QRandomGenerator& RunRandom()
{
    return currentSession().sampleRandom();
}

DictionaryLists& dictionaryLists()
{
    return currentSession().dictionaryLists();
}

AnalysisRunState& analysisRunState()
{
    return currentSession().runs();
}

CompiledDictionaries& CurrentCompiledDictionaries()
{
    return currentSession().dictionaries();
}

Settings& programSettings()
{
    return currentSession().settings();
}

TextReaderOptions& textReaderOptions()
{
    return currentSession().readerOptions();
}

PythonRoutine& pythonRoutine()
{
    // Every program session has one.
    return *currentSession().python();
}

// The outcome refers to this list through a pointer, dereferenced here without a check, so it must
// be set before the call.
FastStringList& IncludedList()
{
    return *currentSession().lastOutcome().included;
}

FastStringList& LeftoverList()
{
    return *currentSession().lastOutcome().leftover;
}

QStringList& EmptyCategoryList()
{
    return currentSession().lastOutcome().emptyCategories;
}

RunReport& runReport()
{
    return currentSession().lastOutcome().report;
}

RunResults& lastRun()
{
    return currentSession().lastOutcome().results;
}

// Goes through lastRun(), so the counts belong to the same outcome as the lists and report above;
// their pointer must be set too.
FastStringList& CaseWordCounts()
{
    return *lastRun().CaseWordCounts;
}

} // namespace vx
