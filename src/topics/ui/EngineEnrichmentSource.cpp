// What topic enrichment reads in the program (see EngineEnrichmentSource.h).
#include "topics/ui/EngineEnrichmentSource.h"

#include "common/environment/ProjectState.h"
#include "common/strings/StringUtils.h"
#include "common/text/DictionaryLists.h"
#include "common/text/WordScanning.h"
#include "common/ui/ProgramProgress.h"
#include "common/userio/Messages.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/text/FieldText.h"
#include "data/window/SpellChecker.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"
#include "engine/wordlists/WordLists.h"
#include "extraction/ui/UnknownWordsWindow.h"
#include "mainwindow/Services.h"

namespace vx
{

namespace
{
    // Text between the two marks (both included) goes, as the bracket options of the analysis say.
    void removeBlocks(QString& text, QChar open, QChar close)
    {
        // The search starts again where the block stood, so text that closes up behind it is
        // checked too. The first closing mark ends a block, nested or not: "{a{b}c}" becomes "c}".
        // An opening mark without a closing one ends the loop and its text stays.
        for (qsizetype from = text.indexOf(open); from >= 0; from = text.indexOf(open, from)) {
            const qsizetype to = text.indexOf(close, from + 1);
            if (to < 0)
                break;
            text.remove(from, to - from + 1);
        }
    }
} // namespace

// The two flags are read once, here. Options changed later do not alter what lemmatizing() and
// exclusionActive() answer, while forEachDocument reads the bracket options each time it starts.
EngineEnrichmentSource::EngineEnrichmentSource(Session& session)
    : session_(session)
{
    const TextProcessingOptions& o = session_.options();
    // An active substitution is enough for lemmatizing() to answer true, even with lemmatisation
    // itself off.
    lemmatizing_ = o.LemmatizationActive || o.SubstitutionActive;
    exclusion_ = o.ExclusionActive;
}

// Hands visit one text per case and variable, and returns false as soon as visit does. The data
// module's cursor is moved by this walk, so visit must not move it itself.
bool EngineEnrichmentSource::forEachDocument(const std::function<bool(const QString& text, double percent)>& visit)
{
    DataModule& dm = session_.data();
    // The destructor enables the controls again on each way out, including the early return and an
    // exception thrown by visit.
    struct Attach {
        DataModule& dm;
        ~Attach() { dm.controls().EnableDataControls(); }
    };
    dm.controls().DisableDataControls();
    Attach attach { dm };
    const TextProcessingOptions& o = session_.options();
    const QStringList variables = session_.project().TextVariables;
    const CaseReading reading = session_.caseReading();
    // At least 1, so that the percentage never divides by zero.
    const qint64 total = std::max<qint64>(1, dm.DataRecordCount());
    qint64 visited = 0;
    for (dm.DataFirst(); !dm.DataEof(); dm.DataNext()) {
        // Counted before the filter, so skipped cases still move the progress on.
        ++visited;
        if (!o.NewIncludeMissing && !CaseHasAllValues(dm, session_.project().IndependentVariables))
            continue;
        for (const QString& variable : variables) {
            QString text = GetFieldPlainText(dm, variable, reading);
            if (o.InBraces)
                removeBlocks(text, u'{', u'}');
            if (o.IgnoreBracket)
                removeBlocks(text, u'[', u']');
            // The percentage counts cases, not variables: in case 50 of 200 each variable reports
            // 25.
            if (!visit(text, double(visited) * 100.0 / double(total)))
                return false;
        }
    }
    return true;
}

qint64 EngineEnrichmentSource::tokenCount() const
{
    return session_.results().TotalTokens;
}

std::vector<std::pair<QString, qint64>> EngineEnrichmentSource::leftoverWords() const
{
    std::vector<std::pair<QString, qint64>> out;
    // Bound by reference, so the list of the last run is read in place and only the returned pairs
    // are copies.
    const FastStringList& list = *session_.lastOutcome().leftover;
    out.reserve(std::size_t(list.count()));
    // An entry without a record counts 0; otherwise its statistic is cut to a whole number.
    for (int i = 0; i < list.count(); ++i)
        out.emplace_back(list.at(i), qint64(list.record(i) ? list.record(i)->stat(1) : 0.0));
    return out;
}

bool EngineEnrichmentSource::isWordChar(QChar c) const
{
    const WordCharSets& sets = session_.wordScanner().charSets();
    return sets.LetterChars.contains(c) || sets.ValidChars.contains(c) || sets.NumericChars.contains(c);
}

bool EngineEnrichmentSource::isChunkChar(QChar c) const
{
    // Narrower than isWordChar, which takes the letters and the digits as well; whatever passes
    // here passes there too.
    return session_.wordScanner().charSets().ValidChars.contains(c);
}

bool EngineEnrichmentSource::isEmbeddedChar(QChar c) const
{
    return session_.wordScanner().charSets().EmbeddedChars.contains(c);
}

bool EngineEnrichmentSource::exclusionActive() const
{
    return exclusion_;
}

bool EngineEnrichmentSource::isExclusionListItem(const QString& word) const
{
    // The exclusion list of the last analysis is the engine's (its entries in any case, with their
    // wildcards); words added to the list since are in the dictionary lists. Each word is asked once.
    const auto known = excluded_.constFind(word);
    // An answer once given holds for the life of this object, so entries added to the list
    // afterwards do not change it.
    if (known != excluded_.cend())
        return *known;
    bool excluded = false;
    try {
        excluded = ContentAnalysis_IsExpressionExcluded(word, 0);
    } catch (const std::exception&) {
        // A word the engine cannot judge is not taken for excluded: the phrase stays a candidate.
    }
    const WordList& list = session_.dictionaryLists().ExclusionWords;
    // The dictionary list is asked only when the engine has not excluded the word, first as
    // written and then in folded case.
    excluded = excluded || list.contains(word) || list.contains(CaseFold(word, session_.wordCase()));
    // Stored under the word as given, so two spellings that differ in case have an entry each.
    excluded_.insert(word, excluded);
    return excluded;
}

bool EngineEnrichmentSource::lemmatizing() const
{
    return lemmatizing_;
}

QString EngineEnrichmentSource::lemma(const QString& word) const
{
    QString result;
    ContentAnalysis_Lemmatize(word, QString(), 0, result);
    // A blank answer means the word stands as its own lemma, so the caller gets text back unless
    // the word itself was empty.
    return result.trimmed().isEmpty() ? word : result.trimmed();
}

QString EngineEnrichmentSource::caseFold(const QString& text) const
{
    return CaseFold(text, session_.wordCase());
}

void ProgramEnrichmentProgress::show(const QString& text, double percent, bool withStop)
{
    // ShowProgress takes the stop flag before the percentage, the reverse of the order here.
    ShowProgress(text, withStop, percent);
}

bool ProgramEnrichmentProgress::stopRequested()
{
    // Only reads the flag; the one who starts a pass has to lower it first.
    return progress_.StopRequested;
}

void ProgramEnrichmentProgress::note(const QString& text)
{
    AddProcessingNote(progress_, text);
}

void ProgramEnrichmentProgress::message(const QString& text)
{
    ShowProgramMessage(text);
}

int ProgramEnrichmentProgress::usedMemoryMB()
{
    try {
        return GetUsedMemoryMB();
    } catch (const std::exception&) {
        // 0 is the interface's own answer for a use not known: the memory brake then does not hold the run back.
        return 0;
    }
}

EnrichmentSpeller programEnrichmentSpeller(
    ProgramSpellChecker& spelling, const Session& session, const OptionStore& settings)
{
    // Configured once for the pass: configuring loads the dictionaries again.
    SpellChecker* checker = &ConfiguredSpellChecker(spelling, session.options(), settings);
    // Both functions share the checker configured above, so a word is judged and its suggestions
    // found with the same dictionaries.
    EnrichmentSpeller speller;
    speller.isKnown = [checker](const QString& word) { return checker->isAcceptable(word); };
    speller.suggestions = [checker](const QString& word) { return checker->suggestions(word); };
    return speller;
}

} // namespace vx
