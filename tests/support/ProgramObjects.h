// The program's objects by their short names, for the tests, the benchmarks and the fuzz targets: each
// is the matching part of the session installed (a fixture's), or, while none is, of the one program
// session the test program makes on first use.
#pragma once

#include <QStringList>

class QRandomGenerator;

namespace vx
{

class DataModule;
class FastStringList;
class PythonRoutine;
struct ProgramState;
struct ProjectState;
class Settings;
class TextProcessingOptions;
struct AnalysisRunState;
struct CaseTextOptions;
struct CompiledDictionaries;
struct DictionaryLists;
struct ProgressState;
struct ProjectVariables;
struct RunReport;
struct RunResults;
struct TextReaderOptions;

ProgramState& programState();
ProjectState& projectState();
DataModule& DM2();
ProjectVariables& projectVariables();
TextProcessingOptions& MainOptions();
ProgressState& progressState();
CaseTextOptions& caseTextOptions();
// The generator of the runs' random samples; tests seed it.
QRandomGenerator& RunRandom();
DictionaryLists& dictionaryLists();
AnalysisRunState& analysisRunState();
CompiledDictionaries& CurrentCompiledDictionaries();
TextReaderOptions& textReaderOptions();
PythonRoutine& pythonRoutine();
// The program's settings with the open project's options over them.
Settings& programSettings();

// The last completed run of the session: its lists, report, counts and per-case word counts.
FastStringList& IncludedList();
FastStringList& LeftoverList();
QStringList& EmptyCategoryList();
RunReport& runReport();
RunResults& lastRun();
FastStringList& CaseWordCounts();

} // namespace vx
