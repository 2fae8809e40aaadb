// The project configuration wizard, the door to explorer mode: it samples the chosen texts, guesses
// their language to propose a stop list and sizes the minimum frequency and the number of topics; on OK
// it sets the options for exploring, switches the main window to explorer mode and runs the analysis.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace vx
{

// What the wizard needs of the main window, handed to it by the window that shows it. The class's own
// methods do nothing, for tests.
class ConfigurationWizardHost
{
public:
    virtual ~ConfigurationWizardHost();
    // The stop list's words become the exclusion list (empty: the list is emptied).
    virtual void setExclusionList(const QStringList& words) { }
    virtual void SetExplorerMode(bool explorer) { }
    // The pager shows the Frequencies page; its page change runs the analysis. The words processed by
    // the run are returned.
    virtual qint64 showFrequenciesAndRun() { return 0; }
    // The number of included items of the last run.
    virtual int includedItemCount() { return 0; }
    // Options of other windows, by their option names ("PhraseDlg.MinFreqPhrase", "ExtractionSettings.SegmentBy").
    virtual void setWindowOption(const QString& name, const QVariant& value) { }
    // After the run: the drop panel docks beside the topic grid, the phrase window searches and the
    // pager shows the explorer Phrases page.
    virtual void findPhrases() { }
    // The topic-modelling window is activated, on its comparison charts when independent variables
    // came from the command line.
    virtual void activateTopics() { }
    virtual void runTopicModeling() { }
    // Too little text for topics: the pager shows the explorer Topics page, the main window in front.
    virtual void showTopicsPage() { }
};

struct MainState;
class Session;
class WorkReporter;

// The wizard's state over the session's open project (its table, the chosen text variables, the
// settings marked changed), the program's Proof folder, the analysis options it sets and the main
// window's state.
class ConfigurationWizard
{
public:
    ConfigurationWizard(Session& session, MainState& main, ConfigurationWizardHost& host)
        : m_session(session)
        , m_main(main)
        , m_host(host)
    {
    }

    // LanguageList: "<none>" and the names of the "*.stop" proofing files.
    QStringList languageItems;
    int languageIndex = 0;
    int topics = 30; // ExploreNTopics
    QStringList sample; // Memo1
    qint64 estimatedWords = 0;
    int averageLength = 0;
    int minFreqPhrase = 3; // the phrase window's minimum phrase frequency
    int maxPhrases = 1000; // the extraction settings' largest number of phrases
    int minimumFrequency = 10; // proposed for the main window's MinStat, which OK sets
    int casesSampled = 0; // cases visited by the sample

    // The first showing in the process reads the sample and guesses the language.
    void FormActivate();
    void GetSampleText();
    void GuessLanguage();
    // The minimum frequency for an estimated number of words.
    static int MinimumFrequencyFor(qint64 words);
    // Sizes the proposed values from an estimated number of words (steps 5 to 7 of the sample); nothing
    // outside the wizard changes before OK.
    void sizeFor(qint64 words);
    // The stop list, the options, explorer mode, the run, the phrase search and topic modelling. The
    // message when the text is too small for topics is shown here.
    void OkBtnClick(WorkReporter& reporter);

    // The sample is read once per process.
    static bool& prepared();

private:
    Session& m_session;
    MainState& m_main;
    ConfigurationWizardHost& m_host;
};

} // namespace vx
