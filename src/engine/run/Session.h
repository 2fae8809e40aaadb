// The open project's owner: the data module, the project's and the program's state, the options and
// the outcome of the last completed run, made by main (and by the test fixtures) and handed to the
// windows and computations that need them.
#pragma once

#include "common/files/DocumentConversionSettings.h"
#include "common/settings/Settings.h"
#include "common/text/WordScanning.h"
#include "common/look/Colors.h"
#include "data/project/ProjectContext.h"
#include "data/text/FieldText.h"
#include "data/transform/Formula.h"
#include "engine/options/OptionStore.h"
#include "engine/run/AnalysisResults.h"
#include "engine/run/CaseText.h"
#include "engine/run/RunOutcome.h"

#include <memory>

class QRandomGenerator;

namespace vx
{

class DataModule;
class PreprocessingRoutine;
class PythonRoutine;
struct AnalysisRunState;
struct DictionaryLists;
struct ProjectState;
struct ProgramState;
struct ProgressState;
struct RunEnvironment;
class TextProcessingOptions;

class Session
{
public:
    Session(DataModule& data, ProjectState& project, ProgramState& program, TextProcessingOptions& options,
        ProgressState& progress, CaseTextOptions& caseText, QRandomGenerator& sampleRandom, DictionaryLists& lists,
        AnalysisRunState& runs, CompiledDictionaries& dictionaries, TextReaderOptions& readerOptions);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    DataModule& data() const { return m_data; }
    ProjectState& project() const { return m_project; }
    ProgramState& program() const { return m_program; }
    TextProcessingOptions& options() const { return m_options; }
    // The stop flag of long work and the case counts of the status bar.
    ProgressState& progress() const { return m_progress; }
    // How the last run read the cases (its emoji switch, whether cases with missing values counted):
    // the keyword-in-context retrieval reads them the same way.
    CaseTextOptions& caseText() const { return m_caseText; }
    // The generator that draws the random samples of the runs, the phrase extraction and the
    // keyword-in-context searches; tests seed it.
    QRandomGenerator& sampleRandom() const { return m_sampleRandom; }
    // The program's settings with the open project's options over them (see Settings).
    Settings& settings() const { return m_settings; }
    // The project as opening, saving and closing its files take it.
    ProjectContext projectContext() const { return { m_data, m_project, m_program, m_progress }; }
    // The exclusion words, the record of dictionary changes and the lookup lists of the windows that
    // send words to the dictionaries.
    DictionaryLists& dictionaryLists() const { return m_lists; }
    // The program's word scanner over those lists (its character sets, bracket options and the state
    // of a document's scan), for the windows that cut texts into words outside the engine.
    WordScanner& wordScanner() { return m_wordScanner; }
    // What the runs share from one to the next: the re-entry mark, the engine instances, the last
    // compilation.
    AnalysisRunState& runs() const { return m_runs; }
    // The dictionaries the last run compiled.
    CompiledDictionaries& dictionaries() const { return m_dictionaries; }
    // How the last compilation folded words (the options' "Case sensitive" then): the windows fold the
    // words they look up or send to the dictionaries the same way.
    WordCase wordCase() const;
    // How the field texts are read (safe mode, the code filter, the last run's emoji switch).
    TextReaderOptions& readerOptions() const { return m_readerOptions; }
    // The preprocessing routine of the runs and the document transformations (the session's own).
    PreprocessingRoutine& preprocessing() const { return *m_preprocessing; }
    // The interpreter of the script routines ("[PYTHON]"), which outlives the session's preprocessing
    // routine: the program session's own, none in a session made without one.
    PythonRoutine* python() const { return m_python; }
    void usePython(PythonRoutine* python) { m_python = python; }
    // What a run works with beside its request (see RunAnalysis).
    RunEnvironment runEnvironment() const;
    // How the windows read a case's documents as the last run did.
    CaseReading caseReading() const;

    // The outcome of the last completed run (empty before the first). Its two word lists stay the same
    // objects for the session's life: a run's lists are moved into them.
    RunOutcome& lastOutcome() { return m_lastOutcome; }
    const RunOutcome& lastOutcome() const { return m_lastOutcome; }
    // A completed run's outcome becomes the last one.
    void keepOutcome(RunOutcome&& outcome);
    // The last outcome's lists with the totals and category index the windows show (see
    // AnalysisResults).
    AnalysisResults& results() { return m_results; }
    const AnalysisResults& results() const { return m_results; }

    // The option controls' values by name, over the session's options: the main window, the settings
    // dialog, the result windows and the settings files share them.
    OptionStore& optionStore() { return m_optionStore; }
    const OptionStore& optionStore() const { return m_optionStore; }

    // The document conversion options the last document-list import chose (the later imports of
    // documents, the monitoring and the classification of documents convert with them).
    DocumentConversionSettings& documentConversion() { return m_documentConversion; }
    // The generator of the windows' random draws (the classification's folds).
    FormulaRandom& formulaRandom() { return m_formulaRandom; }
    // The cluster colours every cluster drawing takes (the palette dialog reads and keeps them).
    ClusterPaletteState& clusterPalette() { return m_clusterPalette; }
    // The theme colours of the program's look, which the dialogs take their page colour from.
    UiTheme& theme() { return m_theme; }

private:
    DataModule& m_data;
    ProjectState& m_project;
    ProgramState& m_program;
    TextProcessingOptions& m_options;
    ProgressState& m_progress;
    CaseTextOptions& m_caseText;
    QRandomGenerator& m_sampleRandom;
    DictionaryLists& m_lists;
    WordScanner m_wordScanner;
    AnalysisRunState& m_runs;
    CompiledDictionaries& m_dictionaries;
    TextReaderOptions& m_readerOptions;
    // Only references to the program's and the project's state: a const session hands it out.
    mutable Settings m_settings;
    std::unique_ptr<PreprocessingRoutine> m_preprocessing;
    PythonRoutine* m_python = nullptr;
    RunOutcome m_lastOutcome;
    DocumentConversionSettings m_documentConversion;
    FormulaRandom m_formulaRandom;
    ClusterPaletteState m_clusterPalette;
    UiTheme m_theme;
    AnalysisResults m_results { m_lastOutcome };
    OptionStore m_optionStore { m_options };
};

} // namespace vx
