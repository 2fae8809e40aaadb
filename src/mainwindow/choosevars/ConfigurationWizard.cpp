// The project configuration wizard's steps.
#include "mainwindow/choosevars/ConfigurationWizard.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/files/FileUtils.h"
#include "common/strings/StringUtils.h"
#include "common/userio/WorkReporter.h"
#include "data/project/DataModule.h"
#include "data/text/FieldText.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"
#include "mainwindow/MainState.h"
#include "mainwindow/choosevars/CreateCategorization.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace vx
{

namespace
{
    // Samples the project's chosen texts, derives proposals from them, and on OK turns these into
    // options and runs an analysis. The first activation reads at most 59 cases; their average
    // text length gives a word estimate, from which sizeFor derives the phrase, frequency and
    // topic values, while the snippets serve the language guess. The proposals wait in the object
    // until OkBtnClick, which must set the options before the run and then uses the run's results
    // to limit the topics and to decide whether to model them.
    const QString kNone = QStringLiteral("<none>");
} // namespace

ConfigurationWizardHost::~ConfigurationWizardHost() = default;

// One flag for the process, shared by all wizard objects. It is returned by reference, so clearing
// it makes the next activation sample again.
bool& ConfigurationWizard::prepared()
{
    static bool done = false;
    return done;
}

void ConfigurationWizard::FormActivate()
{
    languageItems = QStringList { kNone };
    for (const QString& name :
        ListProofFiles(m_session.program(), QStringLiteral("*.stop"), true).split(QStringLiteral("\r\n")))
        if (!name.isEmpty() && !languageItems.contains(name))
            languageItems << name;
    // The earlier choice survives the rebuilt list while its position exists; otherwise entry 0,
    // no stop list, is taken.
    if (languageIndex < 0 || languageIndex >= languageItems.size())
        languageIndex = 0;
    if (prepared())
        return;
    GetSampleText();
    GuessLanguage();
    prepared() = true;
}

void ConfigurationWizard::GetSampleText()
{
    sample.clear();
    qint64 total = 0;
    DataModule& dm = m_session.data();
    const CaseReading reading = m_session.caseReading();
    int count = 0;
    try {
        count = dm.DataRecordCount();
        dm.controls().DisableDataControls();
        dm.DataFirst();
        // Whole-number division spreads a small sample over the table: 59 cases are read one by
        // one, 100 in steps of 3, which visits 34.
        const int step = count <= 30 ? 1 : count / 30;
        casesSampled = 0;
        while (!dm.DataEof()) {
            ++casesSampled;
            for (const QString& variable : m_session.project().TextVariables) {
                const QString text = GetFieldPlainText(dm, variable, reading);
                if (text.trimmed().isEmpty())
                    continue;
                const QStringList lines = text.split(QLatin1Char('\n'));
                QString snippet;
                // Starts at a random line and adds lines until more than 75 characters are held or
                // the text ends. Splitting gives at least one line, so the random bound is above
                // zero.
                for (int j = int(QRandomGenerator::global()->bounded(int(lines.size())));
                     j < lines.size() && snippet.size() <= 75; ++j)
                    snippet += lines.at(j).trimmed() + QLatin1Char(' ');
                sample << snippet;
                // The full length counts, not the snippet's; blank texts are left out of both the
                // sum and the divisor.
                total += text.size();
            }
            dm.DataMoveBy(step);
        }
        dm.DataFirst();
        dm.controls().EnableDataControls();
    } catch (const std::exception&) {
        // What was read so far still sizes the collection.
    }
    averageLength = sample.isEmpty() ? 0 : int(std::lround(double(total) / sample.size()));
    // Average length times cases, at 7 characters a word: 31 texts with 21,700 characters average
    // 700, and 1,000 cases then give 100,000 words. Without any text the estimate is 0.
    sizeFor(sample.isEmpty() ? 0 : std::llround(double(total) / sample.size() * count / 7.0));
}

void ConfigurationWizard::sizeFor(qint64 words)
{
    estimatedWords = words;
    minFreqPhrase = 3;
    maxPhrases = 1000;
    if (words > 200000)
        minFreqPhrase = int(std::lround(double(words) / 100000.0));
    // Only proposed here: OK sets it, so a wizard left otherwise changes nothing.
    minimumFrequency = MinimumFrequencyFor(words);
    // Five topics for each full 60,000 words, kept within 5 and 100: 200,000 words give 15, and
    // 100 is reached at 1,200,000.
    topics = std::clamp(5 * int(words / 60000), 5, 100);
}

int ConfigurationWizard::MinimumFrequencyFor(qint64 w)
{
    struct Band {
        qint64 upTo;
        int minimum;
    };
    // 20,001 to 30,000 words fall between the bands 10 (up to 20,000) and 15 (from 30,001): they take 15,
    // as the smaller minimum of the two would let a collection near 30,000 words list rare words that
    // one just above it hides.
    static const Band bands[] = { { 20000, 10 }, { 60000, 15 }, { 100000, 20 }, { 150000, 25 }, { 250000, 30 },
        { 400000, 40 }, { 550000, 50 }, { 750000, 60 }, { 1000000, 75 } };
    // Tested before the bands, where an estimate of 0 would otherwise match the first one and get
    // 10.
    if (w <= 0)
        return 100;
    // The bands rise and their limits are inclusive, so the first match decides: 60,000 words take
    // 15, 60,001 take 20, and above 1,000,000 the result is 100.
    for (const Band& b : bands)
        if (w <= b.upTo)
            return b.minimum;
    return 100;
}

void ConfigurationWizard::GuessLanguage()
{
    if (sample.isEmpty())
        return;
    const QString language = GuessTextLanguage(sample.join(QLatin1Char('\n')), m_session.program().ProgramProofFolder);
    const qsizetype at = languageItems.indexOf(language);
    // A guessed language that is not among the items leaves the choice as it was.
    if (at >= 0)
        languageIndex = int(at);
}

void ConfigurationWizard::OkBtnClick(WorkReporter& reporter)
{
    ConfigurationWizardHost& host = m_host;
    TextProcessingOptions& o = m_session.options();
    QStringList words;
    // An index outside the list gives an empty string here and counts as no language.
    const QString language = languageItems.value(languageIndex);
    if (!language.isEmpty() && language != kNone) {
        const QString file = FindProofFile(m_session.program(), language + QStringLiteral(".stop"));
        if (!file.isEmpty())
            LoadUnicodeStrings(words, file);
    }
    // Handed over even when empty, so that an earlier list does not stay behind while exclusion is
    // switched off.
    host.setExclusionList(words);
    o.ExclusionActive = !words.isEmpty();
    o.MinStatF = true;
    o.setMinStat(minimumFrequency);
    o.ProcessNumeric = false;
    o.MaxItems = true;
    o.setNMaxItem(500);
    o.MaxItemCriteria = 0;
    o.CategorizationActive = o.SubstitutionActive = o.PreprocessingActive = false;
    o.StemmingActive = o.LemmatizationActive = false;
    o.ForceInclude = CheckState::Unchecked;
    o.ForceExclude2 = o.SampleOnly = false;
    o.WordCharacters.clear();
    o.EmbeddedCharacters.clear();
    // The phrase window and the extraction settings for exploring: short documents are segmented by
    // sentence, longer ones by paragraph.
    host.setWindowOption(QStringLiteral("PhraseDlg.MinFreqPhrase"), minFreqPhrase);
    host.setWindowOption(QStringLiteral("ExtractionSettings.NbMaxPhrases"), maxPhrases);
    host.setWindowOption(QStringLiteral("ExtractionSettings.SegmentBy"), averageLength < 1000 ? 2 : 1);
    host.setWindowOption(QStringLiteral("ExtractionSettings.isTopicEnrichment"), true);
    host.setWindowOption(QStringLiteral("ExtractionSettings.MinWeightSpin"), 0.2);
    host.setWindowOption(QStringLiteral("ExtractionSettings.TopicConfidenceLevel"), 2);
    host.setWindowOption(QStringLiteral("ExtractionSettings.isTopicMisspellings"), true);
    host.setWindowOption(QStringLiteral("ExtractionSettings.isNNMF"), true);
    host.setWindowOption(QStringLiteral("ExtractionSettings.isFA"), false);
    host.SetExplorerMode(true);
    m_main.StartupSettingsPending = false;
    m_session.project().SettingsChanged = true;
    // The run has to come before the topic limit, which needs its included items: 30 wanted topics
    // with 160 items become 20.
    const qint64 processed = host.showFrequenciesAndRun();
    host.findPhrases();
    // No more topics than one for every 8 included items of the run.
    host.setWindowOption(QStringLiteral("TopicModelingDlg.NbTopics"), std::min(topics, host.includedItemCount() / 8));
    host.setWindowOption(QStringLiteral("ExtractionSettings.MinWeightSpin"), 0.2);
    host.activateTopics();
    // Decided by the words the run processed, not by the sample's estimate.
    if (processed >= 30000) {
        host.runTopicModeling();
    } else {
        host.showTopicsPage();
        reporter.message(QCoreApplication::translate(
            "ConfigurationWizard", "Amount of text is too small for reliable topic modeling."));
    }
}

} // namespace vx
