// Topic enrichment without a window: reads the documents again segment by segment, measures where each
// topic is present, learns the phrases that occur often enough, relates them to the topics (associated
// phrases, exceptions), finds associated words and spelling variants, names the topics, merges their
// best phrases into the keywords and orders the topics by similarity. Its working grid (one row per
// topic, nine columns of text lines whose scores are read back by position) feeds the topic window's
// grid and its suggestion tree, and the "Save Dict" command.
#pragma once

#include "topics/TopicIndexes.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace vx
{

struct PhraseTable;

// What the enrichment reads: the documents, the word rules and lists of the last analysis run.
class EnrichmentSource
{
public:
    virtual ~EnrichmentSource();
    // Calls visit for every document text of every case included in the run, in order, with the
    // percent of cases visited; stops when visit answers false. False when stopped.
    virtual bool forEachDocument(const std::function<bool(const QString& text, double percent)>& visit) = 0;
    // The engine's number of tokens of the last run.
    virtual qint64 tokenCount() const = 0;
    // The leftover words of the last run with their frequencies, in list order.
    virtual std::vector<std::pair<QString, qint64>> leftoverWords() const = 0;
    // Characters of words, characters that keep a chunk going besides those, characters that may stand
    // inside a word.
    virtual bool isWordChar(QChar c) const { return c.isLetterOrNumber(); }
    virtual bool isChunkChar(QChar c) const { return false; }
    virtual bool isEmbeddedChar(QChar c) const { return c == QLatin1Char('\''); }
    // The exclusion list is in use.
    virtual bool exclusionActive() const { return false; }
    // The words of the main window's exclusion list, and the analysis's test of an exclusion word or
    // expression (phrases with "_" between their words).
    virtual bool isExclusionListItem(const QString& word) const { return false; }
    virtual bool isExclusionWord(const QString& item) const { return isExclusionListItem(item); }
    // Lemmatisation or substitution is in use: each word becomes its lemma's words.
    virtual bool lemmatizing() const { return false; }
    virtual QString lemma(const QString& word) const { return word; }
    // The analysis's case folding.
    virtual QString caseFold(const QString& text) const { return text; }
};

// Where the enrichment shows its progress and learns of Stop.
class EnrichmentProgress
{
public:
    virtual ~EnrichmentProgress();
    virtual void show(const QString& text, double percent, bool withStop) { }
    virtual bool stopRequested() { return false; }
    // The processing note.
    virtual void note(const QString& text) { }
    virtual void message(const QString& text) { }
    // The process's memory in MB.
    virtual int usedMemoryMB() { return 0; }
};

// The spell checker as the spelling pass uses it.
struct EnrichmentSpeller {
    std::function<bool(const QString&)> isKnown;
    std::function<QStringList(const QString&)> suggestions; // without phonetic suggestions
};

struct EnrichmentOptions {
    double minimumR = 0.10; // "Min R:"
    double minimumScore = 1.00; // "Score > "
    double minRatio = 1.40; // "Ratio:"
    int contextL = 1; // "Context:"
    bool enrichment = true; // "Topic Enrichment"
    bool misspellings = true; // "Check for misspelling"
    bool fast = false; // "Fast Topic Enrichment"
    bool shortNames = false; // "Short topic names"
    double suggestionScoreLimit = 0.16; // the topic confidence threshold
    int segmentBy = 1; // 0 documents, 1 paragraphs, 2 sentences
    int memoryBrakeMB = 3001; // the phrase collection stops at this process memory
    int maxLearnedPhrases = 2500;
};

// The spin boxes' ranges. The score's range holds its default of 1.00.
struct EnrichmentRange {
    double minimum, maximum, step;
};
EnrichmentRange minimumRRange();
EnrichmentRange minimumScoreRange();
EnrichmentRange minRatioRange();

// One topic of the topic window at the run: its NO, TOPIC and KEYWORDS cells.
struct EnrichmentTopic {
    QString number;
    QString name;
    QString keywords;
};

// A learned phrase: its words, occurrences, distinct segments (ascending) and chunk ids (one per
// occurrence, ascending).
struct LearnedPhrase {
    QString text;
    int occurrences = 0;
    int wordCount = 0;
    std::vector<qint32> segments;
    std::vector<qint32> chunks;
    bool marked = false;
};

// The suggestion tree of one topic.
struct SuggestionItem {
    QString text;
    bool checked = true;
};
struct TopicSuggestionGroup {
    QString caption;
    std::vector<SuggestionItem> items;
    bool checked = false; // every child checked
};

class TopicEnrichment
{
public:
    enum Column {
        ColNo = 0,
        ColName,
        ColKeywords,
        ColAssociated,
        ColNotAssociated,
        ColWords,
        ColRejected,
        ColMisspellings,
        ColUnchecked,
        kColumns
    };
    using Row = std::array<QStringList, kColumns>;

    TopicEnrichment();
    ~TopicEnrichment();

    // The run after a topic extraction: the grid from the topics, then (with enrichment on) the phrase
    // passes, the duplicates, the keyword merge and the spelling pass, then the names. `table` is the
    // topic word table (item TAB topic number -> loading x 10000). Afterwards topicName(r),
    // keywordText(r) and order(r) hold what goes back into the topic window's row r (from 1).
    void run(const std::vector<EnrichmentTopic>& topics, const std::map<QString, int>& table, EnrichmentSource& source,
        EnrichmentProgress& progress, const EnrichmentOptions& options, const EnrichmentSpeller& speller = {});

    // The passes, also callable one by one.
    void prepareGrid(const std::vector<EnrichmentTopic>& topics);
    void processSegmentsForPhrases();
    void findDuplicates();
    void mergeTopicKeywords();
    void buildTopicNames();
    void orderTopicsBySimilarity();
    // The word pass ("Run" of the enrichment window) and the spelling pass ("Misspellings").
    void processSegmentsForWords();
    void findMisspellings(const EnrichmentSpeller& speller);
    // The spelling pass's check of one correction against the spell checker's suggestions: false keeps
    // it (the topic word may have been replaced by a better target), true drops it.
    bool checkCorrectionWithSpeller(
        const QString& misspelling, QString& topicWord, const EnrichmentSpeller& speller) const;

    // Enrichment results exist.
    bool suggestionsReady() const { return suggestionsReady_; }
    int rowCount() const { return int(rows_.size()); } // topics + the heading row 0
    const Row& row(int r) const { return rows_[std::size_t(r)]; }
    Row& row(int r) { return rows_[std::size_t(r)]; }
    QString associatedHeading() const { return associatedHeading_; }
    QString topicName(int r) const; // lines joined with CR LF
    QString keywordText(int r) const { return keywordTexts_.value(r); }
    int order(int r) const { return r < int(order_.size()) ? order_[std::size_t(r)] : 0; }
    // The row whose NO equals the topic window's NO; 0 when none.
    int topicRowOfNumber(const QString& number) const;

    // "Duplicates": phrase, score, category, Jaccard, inclusion, and a sixth field; "Non assocation":
    // phrase, from topic, associated with.
    const std::vector<std::array<QString, 6>>& duplicates() const { return duplicates_; }
    const std::vector<std::array<QString, 3>>& nonAssociations() const { return nonAssociations_; }

    // Presence of the last scan: 0 absent, 1 strongly, 2 weakly present (topic from 0, segment from 1).
    int segmentCount() const { return segmentCount_; }
    int presence(int topic, int segment) const;
    int strongSegments(int topic) const { return strong_[std::size_t(topic)]; }
    int weakSegments(int topic) const { return weak_[std::size_t(topic)]; }
    // The phrases learned by the last phrase pass, in text order (kept for inspection).
    const std::vector<LearnedPhrase>& learnedPhrases() const { return learned_; }

    // The suggestion tree of the topic window's row: its NO, KEYWORDS, EXCEPTIONS and SPELLING
    // CORRECTIONS cells and the threshold in per mille.
    std::vector<TopicSuggestionGroup> suggestionTree(const QString& number, const QString& keywords,
        const QString& exceptions, const QString& corrections, int perMille) const;
    // The topic's unchecked suggestions (column 8), sorted.
    void setUnchecked(const QString& number, const QString& item, bool unchecked);

    // "Save Dict": the dictionary text of all topics (category lines and TAB-led item lines) and the
    // distinct corrections "misspelling = word" for the substitution list.
    struct DictionaryOptions {
        bool weights = true; // "Use topic weights"
        bool added = true; // "Add suggested items"
        bool exceptions = true; // "Add potential exceptions (weight of 0)"
        bool misspellings = true; // "Add potential misspellings to subsitution list"
    };
    QStringList dictionaryText(const DictionaryOptions& options, QStringList* corrections) const;

    // The thresholds and state the passes read.
    EnrichmentOptions options;
    EnrichmentSource* source = nullptr;
    EnrichmentProgress* progress = nullptr;
    std::map<QString, int> topicWordTable;

private:
    struct DictEntry {
        QStringList following; // the words after the first of a phrase entry
        int topic = 0; // from 0
        double loading = 0;
    };
    void buildTopicDictionary(bool fromGrid);
    void scanTopicSegments(int mode);
    void handleSegment(const QString& segment, int mode);
    void collectSegmentPhrases(const QString& segment);
    void collectChunkPhrases(const QString& chunk);
    void matchSegmentWords(const QString& text, bool collect);
    void buildLearnedPhrases();
    void removeOverlappingPhrases();
    void relatePhrasesToTopics();
    bool topicStrongNear(int topic, int segment, int context) const;
    bool phraseHasKeyword(const QString& phrase, int topic) const;
    QStringList collectTopicWords(int r) const;
    bool stopped();
    bool due();

    std::vector<Row> rows_;
    QString associatedHeading_;
    QStringList keywordTexts_;
    std::vector<int> order_;
    std::vector<std::array<QString, 6>> duplicates_;
    std::vector<std::array<QString, 3>> nonAssociations_;
    bool suggestionsReady_ = false;
    int frequencyLimit_ = 5;
    int topicCount_ = 0;

    // Topic dictionary: first word -> entries.
    QHash<QString, std::vector<DictEntry>> dictionary_;
    // Presence, segment-major: presence_[(segment - 1) * topics + topic].
    std::vector<quint8> presence_;
    std::vector<int> strong_, weak_;
    int segmentCount_ = 0;
    std::vector<double> weights_; // per topic, the segment being matched

    // Phrase collection: words and phrases as integer ids.
    QHash<QString, qint32> wordIds_;
    QStringList wordTexts_;
    std::vector<bool> wordExcluded_; // by word id
    QHash<QString, bool> rareWords_; // the rare words (RareWords), case-folded
    std::unique_ptr<PhraseTable> phrases_;
    qint32 chunkId_ = 0;
    qint64 phraseCounter_ = 0;
    bool collecting_ = true;
    std::vector<LearnedPhrase> learned_;
    InvertedIndex rejected_;

    // Word pass.
    QHash<QString, bool> hapax_;
    InvertedIndex segmentWords_;
    QStringList segmentCandidates_;

    qint64 lastShown_ = -1;
    mutable QSet<QString> leftoverSet_;
    bool spellingPass_ = false;
};

} // namespace vx
