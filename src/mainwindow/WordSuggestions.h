// Word suggestions for the words selected in the Frequencies grid: synonyms, antonyms and related words
// from the thesaurus sources, and leftover words with the same beginning, each with its leftover
// frequency; less the selected words and those sent to a dictionary since the last run.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

class TextEngineServices;
class TextProcessingOptions;

// Where suggestions come from besides the leftover list. The thesaurus and spelling subsystem hands its
// own to the Suggestions page; these built-in ones give empty lists and the engine's lemma.
class SuggestionSources
{
public:
    virtual ~SuggestionSources() = default;
    // The lemma of a word by the English lemmatizer (the engine's), the word itself when it has none;
    // raises on failure.
    virtual QString lemmatizeWord(TextEngineServices& engine, const QString& word);
    // The built-in English sources.
    virtual QStringList thsSynonyms(const QString&) { return {}; }
    virtual QStringList thesaurusFileSynonyms(const QString&) { return {}; }
    virtual QStringList findSynonyms(const QString&) { return {}; }
    virtual QStringList findAntonyms(const QString&) { return {}; }
    // "More" widens the related words.
    virtual QStringList findRelatedWords(const QString&, bool /*more*/) { return {}; }
    // A loaded thesaurus package.
    virtual bool packageLoaded() { return false; }
    virtual QString packageLemma(const QString&) { return {}; }
    virtual QStringList synonymsAndForms(const QString&) { return {}; }
    // The main window's thesaurus list chose another item (0 none, 1 the built-in English sources, above
    // a package by its name): the sources drop the package they hold and take the new choice into the
    // options.
    virtual void thesaurusChosen(TextProcessingOptions& /*options*/, int /*item*/, const QString& /*name*/) { }
};

// The beginning the same-start search looks for: the word less 0 characters up to 4 letters, 1 for
// 5 or 6, 2 for 7 to 10, 3 for 11 to 14 and 4 for longer words.
QString SuggestionStem(const QString& word);

// A leftover word and its frequency.
using Suggestion = QPair<QString, int>;
struct SuggestionGroup {
    QString heading; // "SYNONYMS", "ANTONYMS", "RELATED WORDS", "SAME START"
    QList<Suggestion> words;
};

struct SuggestionRequest {
    QStringList words; // the selected words, in order
    bool english = true; // the built-in English sources, else a thesaurus package
    bool more = false; // "More"
    // Sorted leftover words with their frequencies.
    const QList<Suggestion>* leftover = nullptr;
    const QStringList* sentWords = nullptr; // sorted
    std::function<bool()> stopRequested; // checked between words
    std::function<void(const QString& step)> lemmatizationFailed;
    // The engine that lemmatises the words (none: the words stand as they are).
    TextEngineServices* engine = nullptr;
};
// The groups in their order from the sources' words, empty ones left out. Empty when stopped.
QList<SuggestionGroup> BuildSuggestions(const SuggestionRequest& request, SuggestionSources& sources);

// Re-sorts the children of each group in place, by frequency (highest first, then by text) or
// alphabetically (without regard to case); the groups keep their places.
void SortSuggestions(QList<SuggestionGroup>& groups, bool byFrequency);

} // namespace vx
