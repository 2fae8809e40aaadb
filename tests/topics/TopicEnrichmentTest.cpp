// Topic enrichment: the rules' tables of cases, the passes on small corpora, and the whole enrichment on a
// corpus with five planted topics, planted phrases and planted misspellings (tests/fixtures/topics, with
// its script), whose presence, scores, Jaccard and inclusion numpy recomputes from the corpus.
// strongSegments() and weakSegments() stay for these tests alone: they check the presence counts the window sums
// itself.
#include "topics/EnrichmentRules.h"
#include "topics/TopicEnrichment.h"
#include "topics/TopicRun.h"
#include "topics/TopicRunState.h"

#include "TestSupport.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Documents given as texts (paragraphs are lines); the leftover words and the token count as given.
class ListSource : public EnrichmentSource
{
public:
    QStringList documents;
    std::vector<std::pair<QString, qint64>> leftovers;
    qint64 tokens = 1000;
    QSet<QString> exclusions;
    bool exclusionInUse = false;

    bool forEachDocument(const std::function<bool(const QString&, double)>& visit) override
    {
        for (int i = 0; i < documents.size(); ++i)
            if (!visit(documents[i], 100.0 * i / documents.size()))
                return false;
        return true;
    }
    qint64 tokenCount() const override { return tokens; }
    std::vector<std::pair<QString, qint64>> leftoverWords() const override { return leftovers; }
    bool exclusionActive() const override { return exclusionInUse; }
    bool isExclusionListItem(const QString& word) const override { return exclusions.contains(word); }
};

// The corpus file: documents are runs of lines ended by an empty line. Items are the words seen at
// least `least` times; the others are leftovers.
struct Corpus {
    QStringList documents;
    std::vector<QStringList> paragraphs;
    std::map<QString, qint64> frequency;
    qint64 tokens = 0;

    explicit Corpus(const QString& file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QString document;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            if (line.trimmed().isEmpty()) {
                if (!document.isEmpty())
                    documents << document;
                document.clear();
                continue;
            }
            document += line + QLatin1Char('\n');
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            paragraphs.push_back(words);
            for (const QString& w : words)
                ++frequency[w];
            tokens += words.size();
        }
    }
};

class CorpusRunSource : public TopicRunSource
{
public:
    CorpusRunSource(const Corpus& corpus, const QStringList& items)
        : corpus_(corpus)
        , items_(items)
    {
    }
    QStringList items() override { return items_; }
    qint64 segmentTotal(const QString&) override { return qint64(corpus_.paragraphs.size()); }
    bool cooccurrence(
        const QStringList& items, const QString&, CountMatrix& counts, const std::function<bool(int)>&) override
    {
        counts.resize(int(items.size()), 0);
        for (const QStringList& p : corpus_.paragraphs) {
            const QSet<QString> s(p.begin(), p.end());
            for (int i = 0; i < items.size(); ++i)
                if (s.contains(items[i]))
                    for (int j = 0; j < items.size(); ++j)
                        if (s.contains(items[j]))
                            ++counts(i, j);
        }
        return true;
    }

private:
    const Corpus& corpus_;
    QStringList items_;
};

// A table of one topic per entry: "word:loading word:loading".
std::map<QString, int> tableOf(const QStringList& topics)
{
    std::map<QString, int> table;
    for (int t = 0; t < topics.size(); ++t)
        for (const QString& entry : topics[t].split(QLatin1Char(' '), Qt::SkipEmptyParts))
            table[entry.section(QLatin1Char(':'), 0, 0) + QLatin1Char('\t') + QString::number(t + 1)]
                = int(std::lround(entry.section(QLatin1Char(':'), 1).toDouble() * 10000));
    return table;
}

std::vector<EnrichmentTopic> topicsOf(const QStringList& keywords)
{
    std::vector<EnrichmentTopic> out;
    for (int t = 0; t < keywords.size(); ++t)
        out.push_back({ QString::number(t + 1), QString(), keywords[t] });
    return out;
}

} // namespace

TEST(EnrichmentRules, FrequencyLimitSentencesAndChunks)
{
    const struct {
        qint64 tokens;
        bool fast;
        int limit;
    } limits[] = { { 30000000, false, 6 }, { 30000000, true, 11 }, { 0, false, 5 }, { 24999999, true, 10 },
        { 100000000, false, 9 } };
    for (const auto& c : limits)
        EXPECT_EQ(FrequencyLimitFor(c.tokens, c.fast), c.limit) << c.tokens << " " << c.fast;

    const struct {
        const char* text;
        const char* sentence;
        const char* rest;
    } sentences[] = {
        { "It is. Then more.", "It is.", "Then more." },
        { "No. Yes it is", "No. Yes it is", "" }, // a point at position 3 never ends a sentence
        { "Mr. Smith came.", "Mr. Smith came.", "" }, // position 3 again
        { "Dogs. cats run. Birds fly", "Dogs. cats run.", "Birds fly" }, // lower case goes on
        { "Done!\nNext one", "Done!", "Next one" },
        { "What? - really", "What? - really", "" }, // non-letters skipped to a lower-case letter
        { "What? - Really", "What?", "- Really" },
        { "Wait.  \"Quoted\" text", "Wait.", "\"Quoted\" text" }, // non-letters skipped to the Q
        { "Ends here.", "Ends here.", "" },
    };
    for (const auto& c : sentences) {
        QString rest;
        EXPECT_EQ(SplitSentence(QString::fromUtf8(c.text), rest), QString::fromUtf8(c.sentence)) << c.text;
        EXPECT_EQ(rest, QString::fromUtf8(c.rest)) << c.text;
    }

    const QStringList seven = QStringLiteral("a b c d e f g").split(' ');
    EXPECT_EQ(ChunkPhrases(seven, {}, true).size(), 18u);
    EXPECT_EQ(ChunkPhrases(QStringList { "one" }, {}, true).size(), 0u);
    EXPECT_EQ(ChunkPhrases(QStringList { "a", "b" }, {}, true).size(), 1u);
    // "-" first, or an excluded first or last word: left out only while the exclusion list is in use.
    const QStringList dash = QStringLiteral("- b c").split(' ');
    EXPECT_EQ(ChunkPhrases(dash, {}, false).size(), 3u);
    EXPECT_EQ(ChunkPhrases(dash, {}, true).size(), 1u); // "b c"
    const std::vector<bool> lastExcluded { false, false, true };
    EXPECT_EQ(ChunkPhrases(QStringLiteral("a b the").split(' '), lastExcluded, true).size(), 1u); // "a b"
}

TEST(EnrichmentRules, CandidatesNamesAndSpelling)
{
    // Best 0.5, second 0.36: kept only while MinRatio is at least 0.5 / 0.36 (about 1.39).
    const std::vector<TopicCandidate> two { { 0.5, 0, 0.4, 0.7, 20 }, { 0.36, 1, 0.3, 0.7, 20 } };
    const struct {
        double ratio;
        std::size_t kept;
    } ratios[] = { { 1.40, 2 }, { 1.39, 2 }, { 1.38, 1 }, { 1.0, 1 } };
    for (const auto& c : ratios)
        EXPECT_EQ(KeepTopicCandidates(two, 0.5, c.ratio, true, 0.6).size(), c.kept) << c.ratio;
    // Two or more left: few segments (7 or less) and weak scores with low inclusion go.
    const std::vector<TopicCandidate> weak { { 0.5, 0, 0.4, 0.7, 20 }, { 0.45, 1, 0.3, 0.7, 7 }, { 0.19, 2, 0.1, 0.5, 30 },
        { 0.19, 3, 0.1, 0.6, 30 } };
    const std::vector<TopicCandidate> left = KeepTopicCandidates(weak, 0.5, 10, true, 0.6);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].topic, 3);
    EXPECT_EQ(left[1].topic, 0);
    // A lone candidate stays whatever it scores.
    EXPECT_EQ(KeepTopicCandidates({ { 0.11, 4, 0, 0, 1 } }, 0.11, 1.4, true, 0.6).size(), 1u);

    const QStringList keywords = QStringLiteral("ship sail harbour anchor captain").split(' ');
    const struct {
        const char* phrase;
        int rank;
    } ranks[] = { { "merchant navy", 10 }, { "ship captain", 0 }, { "old anchor", 3 }, { "captain sail", 1 } };
    for (const auto& c : ranks)
        EXPECT_EQ(KeywordRank(QString::fromUtf8(c.phrase), keywords), c.rank) << c.phrase;

    const struct {
        const char* a;
        const char* b;
        bool same;
    } stems[] = {
        { "nation", "national", true }, // 6 letters: "nati" begins "national"
        { "court", "courts", true }, // 5 letters: "cour"
        { "court", "count", false },
        { "economic", "economy", true }, // "economy" (7) is the shorter: "econo"
        { "education", "educated", true }, // "educated" (8): "educa"
        { "planet", "plane", true }, // "plane" (5) is the shorter: "plan"
        { "ship", "shop", false },
        { "a", "b", true }, // a one-letter word leaves an empty stem
    };
    for (const auto& c : stems)
        EXPECT_EQ(SameStem(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.same) << c.a << " " << c.b;

    const struct {
        const char* keyword;
        const char* name;
        bool adds;
    } adds[] = { { "ship", "merchant navy", true }, { "navy", "merchant navy", false }, { "merchants", "merchant navy", false },
        { "harbour", "merchant navy\r\nhigh seas", true } };
    for (const auto& c : adds)
        EXPECT_EQ(AddsToName(QString::fromUtf8(c.keyword), QString::fromUtf8(c.name)), c.adds) << c.keyword;

    const struct {
        double lev, jw;
        bool variant;
    } spelling[] = { { 0.72, 0.96, true }, { 0.72, 0.94, false }, { 0.75, 0.0, true }, { 0.69, 0.99, false },
        { 0.70, 0.95, true } };
    for (const auto& c : spelling)
        EXPECT_EQ(IsSpellingVariant(c.lev, c.jw), c.variant) << c.lev << " " << c.jw;
    EXPECT_EQ(ScoreAfterParen(QStringLiteral("fruit salad (0.5123 0.400 0.7000)"), 1, 5), 0.512);
    EXPECT_EQ(ScoreAfterParen(QStringLiteral("fruit salad (0.5123)"), 1, 6), 0.5123);
    EXPECT_EQ(ScoreAfterParen(QStringLiteral("no score"), 1, 5), 0.0);

    // The score's spin box holds its default.
    EXPECT_LE(minimumScoreRange().minimum, EnrichmentOptions().minimumScore);
    EXPECT_GE(minimumScoreRange().maximum, EnrichmentOptions().minimumScore);
}

TEST(TopicEnrichment, PresenceSumsTheLoadingsOfEveryTopicWord)
{
    ListSource source;
    // Segment 1: both words of topic 1 (0.6 + 0.5 = 1.1, strong); 2: one of them (weak); 3: "shared", a
    // word of both topics, adds its loading to each; 4: nothing.
    source.documents << QStringLiteral("alpha beta gamma\nalpha delta\nshared epsilon\nzeta eta\n");
    TopicEnrichment e;
    EnrichmentProgress progress;
    EnrichmentOptions o;
    o.enrichment = true;
    o.misspellings = false;
    e.run(topicsOf({ "alpha; beta; shared", "shared; omega" }),
        tableOf({ "alpha:0.6 beta:0.5 shared:0.3", "shared:1.2 omega:0.4" }), source, progress, o);
    ASSERT_EQ(e.segmentCount(), 4);
    const int expected[2][4] = { { 1, 2, 2, 0 }, { 0, 0, 1, 0 } };
    for (int t = 0; t < 2; ++t)
        for (int s = 1; s <= 4; ++s)
            EXPECT_EQ(e.presence(t, s), expected[t][s - 1]) << t << " " << s;
    EXPECT_EQ(e.strongSegments(0), 1);
    EXPECT_EQ(e.weakSegments(0), 2);
    EXPECT_EQ(e.strongSegments(1), 1);

    // By sentences, a point followed by a lower-case word stays inside the sentence.
    TopicEnrichment bySentence;
    o.segmentBy = 2;
    source.documents = QStringList { QStringLiteral("Alpha beta gamma. Delta alpha etc. and more. Zeta eta") };
    bySentence.run(topicsOf({ "Alpha; beta", "Zeta" }), tableOf({ "Alpha:0.6 beta:0.5 alpha:0.5", "Zeta:0.9" }), source,
        progress, o);
    EXPECT_EQ(bySentence.segmentCount(), 3);
    EXPECT_EQ(bySentence.presence(0, 1), 1);
    EXPECT_EQ(bySentence.presence(0, 2), 2);
    EXPECT_EQ(bySentence.presence(1, 3), 2);
}

TEST(TopicEnrichment, PhraseLearningCountsSegmentsAndDropsParts)
{
    EnrichmentProgress progress;
    EnrichmentOptions o;
    o.misspellings = false;
    // "solar wind" 5 times in 4 segments is not learned (the limit is 5); "red giant" 5 times in 5 is.
    {
        ListSource source;
        QString text;
        for (int i = 0; i < 3; ++i)
            text += QStringLiteral("solar wind x%1 red giant\n").arg(i);
        text += QStringLiteral("solar wind solar wind red giant\nred giant yy\n");
        source.documents << text;
        TopicEnrichment e;
        e.run(topicsOf({ "solar; wind", "red" }), tableOf({ "solar:0.5 wind:0.5", "red:0.5" }), source, progress, o);
        QStringList learned;
        for (const LearnedPhrase& p : e.learnedPhrases())
            learned << p.text + QLatin1Char(':') + QString::number(p.occurrences) + QLatin1Char(':')
                    + QString::number(p.segments.size());
        EXPECT_EQ(learned, QStringList({ "red giant:5:5" }));
    }
    // "bright star" seen 40 times goes when "bright star cluster", which holds it as whole words, is seen
    // more than 40 - 5 times; "old star" stays beside "old star chart" seen only 30 times in 40.
    {
        ListSource source;
        QString text;
        for (int i = 0; i < 40; ++i) {
            text += i < 36 ? QStringLiteral("bright star cluster\n") : QStringLiteral("bright star q%1\n").arg(i);
            text += i < 30 ? QStringLiteral("old star chart\n") : QStringLiteral("old star w%1\n").arg(i);
        }
        source.documents << text;
        TopicEnrichment e;
        e.run(topicsOf({ "bright; star", "old" }), tableOf({ "bright:0.5 star:0.6", "old:0.9" }), source, progress, o);
        QStringList learned;
        for (const LearnedPhrase& p : e.learnedPhrases())
            learned << p.text;
        EXPECT_FALSE(learned.contains("bright star")) << learned.join(',').toStdString();
        EXPECT_TRUE(learned.contains("bright star cluster"));
        EXPECT_TRUE(learned.contains("old star")) << learned.join(',').toStdString();
        EXPECT_TRUE(learned.contains("old star chart"));
        // "star cluster" always stands inside "bright star cluster" chunks: a fragment of it.
        EXPECT_FALSE(learned.contains("star cluster"));
    }
    // Only the most frequent phrases are kept, ties by text: with room for two, "alpha beta" (9) and
    // "epsilon zeta" (7, before "gamma delta") stay; "eta theta" (6) goes.
    {
        ListSource source;
        QString text;
        const std::pair<const char*, int> phrases[] = { { "gamma delta", 7 }, { "eta theta", 6 }, { "alpha beta", 9 },
            { "epsilon zeta", 7 } };
        for (const auto& [phrase, times] : phrases)
            for (int i = 0; i < times; ++i)
                text += QString::fromUtf8(phrase) + QStringLiteral(".\n");
        source.documents << text;
        TopicEnrichment e;
        EnrichmentOptions kept = o;
        kept.maxLearnedPhrases = 2;
        e.run(topicsOf({ "alpha; beta", "gamma" }), tableOf({ "alpha:0.5 beta:0.6", "gamma:0.9" }), source, progress, kept);
        QStringList learned;
        for (const LearnedPhrase& p : e.learnedPhrases())
            learned << p.text + QLatin1Char(':') + QString::number(p.occurrences);
        EXPECT_EQ(learned, QStringList({ "alpha beta:9", "epsilon zeta:7" }));
    }
    // A rare word (a leftover below the limit) keeps every phrase holding it out.
    {
        ListSource source;
        source.documents << QStringLiteral("deep space probe\n").repeated(8);
        source.leftovers = { { "probe", 3 } };
        TopicEnrichment e;
        e.run(topicsOf({ "deep; space" }), tableOf({ "deep:0.5 space:0.6" }), source, progress, o);
        QStringList learned;
        for (const LearnedPhrase& p : e.learnedPhrases())
            learned << p.text;
        EXPECT_EQ(learned, QStringList({ "deep space" }));
    }
}

namespace
{
// The enrichment grid's rows made by hand, for the naming, suggestion and saving rules.
void handMade(TopicEnrichment& e, const std::vector<std::vector<QStringList>>& rows)
{
    std::vector<EnrichmentTopic> topics;
    for (std::size_t r = 0; r < rows.size(); ++r)
        topics.push_back({ QString::number(r + 1), QString(), rows[r][2].join(QStringLiteral("; ")) });
    e.prepareGrid(topics);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 3; c < 8; ++c)
            e.row(int(r) + 1)[std::size_t(c)] = rows[r][std::size_t(c)];
}
} // namespace

// The keyword cell holds the topic's words first, in their order, then after an empty line its strongest
// phrases by score: a phrase scored as high as a keyword stays among the phrases (opening the cell with
// the empty line, it left a one-line row showing nothing of its keywords).
TEST(TopicEnrichment, MergedKeywordsKeepTheWordsBeforeThePhrases)
{
    struct {
        const char* what;
        QStringList phrases;
        QString text;
    } const cases[] = {
        { "phrases below every keyword", { "merchant ship (0.5000)" }, "ship; sail; harbour; \n\nmerchant ship; " },
        { "a phrase tying with the first keyword", { "anchor chain (1.0000)", "merchant ship (0.5000)" },
            "ship; sail; harbour; \n\nanchor chain; merchant ship; " },
        { "a phrase tying with a later keyword", { "merchant ship (0.9999)" },
            "ship; sail; harbour; \n\nmerchant ship; " },
        { "no phrase strong enough", { "sail boat (0.1500)" }, "ship; sail; harbour; " },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TopicEnrichment e;
        handMade(e, { { {}, {}, { "ship", "sail", "harbour" }, c.phrases, {}, {}, {}, {} } });
        e.mergeTopicKeywords();
        EXPECT_EQ(e.keywordText(1), c.text);
        EXPECT_FALSE(e.keywordText(1).startsWith(u'\n'));
    }
}

TEST(TopicEnrichment, NamesKeywordsSuggestionsAndSavedItems)
{
    ListSource source;
    EnrichmentProgress progress;
    TopicEnrichment e;
    handMade(e, {
        // Named after its phrase (it holds the first keyword), then a second phrase sharing no end word.
        { {}, {}, { "ship", "sail", "harbour", "anchor" }, { "merchant ship (0.5000)", "harbour pilot (0.3000)", "sail boat (0.1500)" },
            { "ship wreck (-0.123456 90 10 8 1 > 2)", "***ship yard (-0.100000 90 10 8 1 > 0)" }, {}, {},
            { "harbor = harbour", "ankor = anchor", "moorng = mooring" } },
        // Every phrase below the limit: named after its keywords, skipping a keyword of the same stem.
        { {}, {}, { "nation", "national", "people", "state" }, { "the people (0.1500)" }, {}, {}, {}, {} },
    });
    e.source = &source;
    e.progress = &progress;
    e.options.suggestionScoreLimit = 0.16;
    e.buildTopicNames();
    EXPECT_EQ(e.topicName(1), QStringLiteral("merchant ship\r\nharbour pilot"));
    EXPECT_EQ(e.topicName(2), QStringLiteral("nation\r\npeople"));
    e.options.shortNames = true;
    e.buildTopicNames();
    EXPECT_EQ(e.topicName(1), QStringLiteral("merchant ship"));

    e.mergeTopicKeywords();
    EXPECT_EQ(e.keywordText(1), QStringLiteral("ship; sail; harbour; anchor; \n\nmerchant ship; harbour pilot; "));
    EXPECT_EQ(e.keywordText(2), QStringLiteral("nation; national; people; state; "));

    // A phrase of 0.15 is offered at 100 per mille, not at 160; one at the limit never (it is merged).
    const auto captions = [](const std::vector<TopicSuggestionGroup>& groups) {
        QStringList out;
        for (const TopicSuggestionGroup& g : groups) {
            out << g.caption;
            for (const SuggestionItem& i : g.items)
                out << QStringLiteral("  ") + i.text + (i.checked ? QString() : QStringLiteral(" [ ]"));
        }
        return out;
    };
    const QString keywords = e.keywordText(1);
    EXPECT_EQ(captions(e.suggestionTree("1", keywords, QString(), QString(), 100)),
        QStringList({ "SUGGESTED PHRASES", "  sail boat", "EXCEPTIONS ???", "  ship wreck", "  ***ship yard" }));
    EXPECT_EQ(captions(e.suggestionTree("1", keywords, QStringLiteral("ship wreck; "), QString(), 160)),
        QStringList({ "EXCEPTIONS ???", "  ***ship yard" }));
    // A correction is offered only when its target stands in the name or the shown suggestions.
    e.options.shortNames = false;
    e.buildTopicNames();
    e.row(1)[TopicEnrichment::ColWords] = QStringList { "mooring (0.1200)" };
    e.setUnchecked("1", "sail boat", true);
    EXPECT_EQ(captions(e.suggestionTree("1", keywords, QString(), QString(), 100)),
        QStringList({ "SUGGESTED PHRASES", "  sail boat [ ]", "SUGGESTED WORDS", "  mooring", "EXCEPTIONS ???", "  ship wreck",
            "  ***ship yard", "SPELLING CORRECTIONS", "  harbor  =  harbour", "  moorng  =  mooring" }));
    EXPECT_EQ(captions(e.suggestionTree("2", e.keywordText(2), QString(), QString(), 100)),
        QStringList({ "SUGGESTED PHRASES", "  the people" }));
    EXPECT_EQ(captions(e.suggestionTree("2", e.keywordText(2), QString(), QString(), 200)), QStringList({ "NO SUGGESTION!" }));

    // "Save Dict": loadings of the keywords, phrases from the least score, exceptions at 0 with "***"
    // saved as "**", the distinct corrections for the substitution list.
    e.topicWordTable = tableOf({ "ship:0.9 sail:0.7 harbour:0.5", "nation:0.8" });
    QStringList corrections;
    const QStringList text = e.dictionaryText({}, &corrections);
    EXPECT_EQ(text.mid(0, 11),
        QStringList({ "merchant ship & harbour pilot", "\tship (0.9000)", "\tsail (0.7000)", "\tharbour (0.5000)",
            "\tanchor (0.0000)", "\tmerchant_ship (1)", "\tharbour_pilot (1)", "\tsail_boat (1)", "\tmooring (0.1200)",
            "\tship_wreck (0)", "\t**ship_yard (0)" }));
    EXPECT_EQ(corrections, QStringList({ "harbor = harbour", "ankor = anchor", "moorng = mooring" }));
    TopicEnrichment::DictionaryOptions plain;
    plain.weights = false;
    plain.added = false;
    plain.exceptions = false;
    const QStringList fewer = e.dictionaryText(plain, nullptr);
    EXPECT_EQ(fewer.mid(0, 8),
        QStringList({ "merchant ship & harbour pilot", "\tship (1)", "\tsail (1)", "\tharbour (1)", "\tanchor (1)",
            "\tmerchant_ship (1)", "\tharbour_pilot (1)", "\tmooring (0.1200)" }));
}

TEST(TopicEnrichment, SpellingPassFindsVariantsOfTopicWords)
{
    ListSource source;
    source.leftovers = { { "telscope", 3 }, { "orbitt", 2 }, { "orbis", 4 }, { "galaxies", 5 }, { "stars", 2 }, { "planett", 1 },
        { "plannet", 2 } };
    EnrichmentProgress progress;
    TopicEnrichment e;
    handMade(e, { { {}, {}, { "telescope", "orbit", "galaxy", "planet" }, {}, {}, {}, {}, {} } });
    e.source = &source;
    e.progress = &progress;
    EnrichmentSpeller speller;
    speller.isKnown = [](const QString& w) { return w == QLatin1String("galaxies"); };
    speller.suggestions = [](const QString&) { return QStringList(); };
    e.findMisspellings(speller);
    // "orbis" has 5 letters (never proposed), "galaxies" is known, "planett" and "plannet" both go to
    // "planet"; every leftover has its own line.
    EXPECT_EQ(e.row(1)[TopicEnrichment::ColMisspellings],
        QStringList({ "orbitt = orbit", "planett = planet", "plannet = planet", "telscope = telescope" }));
    // Fast enrichment leaves out the words seen once.
    e.options.fast = true;
    e.findMisspellings(speller);
    EXPECT_EQ(e.row(1)[TopicEnrichment::ColMisspellings].size(), 3);
    // Below 0.858 the speller's suggestion decides: a known leftover word replaces nothing and drops the
    // correction when it does not hold the topic word.
    QString target = QStringLiteral("orbit");
    speller.suggestions = [](const QString&) { return QStringList { "orbits" }; };
    source.leftovers.push_back({ "orbits", 9 });
    EXPECT_TRUE(e.checkCorrectionWithSpeller(QStringLiteral("orbitts"), target, speller));
    EXPECT_EQ(target, QStringLiteral("orbit"));
    // A suggestion of two words holding the topic word becomes the target.
    speller.suggestions = [](const QString&) { return QStringList { "orbits", "orbit ts" }; };
    EXPECT_FALSE(e.checkCorrectionWithSpeller(QStringLiteral("orbitts"), target, speller));
    EXPECT_EQ(target, QStringLiteral("orbit ts"));
    // Above 0.858 the correction stands without asking.
    target = QStringLiteral("telescope");
    EXPECT_FALSE(e.checkCorrectionWithSpeller(QStringLiteral("telscope"), target, speller));
    EXPECT_EQ(target, QStringLiteral("telescope"));
}

TEST(TopicEnrichment, PlantedCorpusNamesScoresAndCorrectionsMatchNumpy)
{
    vx::TopicRunState state;
    const QString file = vxtest::fixture(QStringLiteral("topics/enrichment.txt"));
    const Corpus corpus(file);
    QStringList items;
    ListSource source;
    for (const auto& [word, f] : corpus.frequency) {
        if (f >= 10)
            items << word;
        else
            source.leftovers.push_back({ word, f });
    }
    source.documents = corpus.documents;
    source.tokens = corpus.tokens;
    QTemporaryDir dir;
    CorpusRunSource runSource(corpus, items);
    TopicRunView view;
    TopicRunSettings s;
    s.workFolder = dir.path();
    s.topicCount = 5;
    s.minWeight = 0.3;
    s.randomSeed = false;
    s.fixedSeed = 7;
    const TopicRunOutcome out = RunTopicExtraction(s, runSource, view, state);
    ASSERT_EQ(out.status, TopicRunOutcome::Done) << out.message.toStdString();
    std::vector<EnrichmentTopic> topics;
    for (std::size_t t = 0; t < out.topics.size(); ++t)
        topics.push_back({ QString::number(t + 1), QString(), out.topics[t].keywords });

    TopicEnrichment e;
    EnrichmentProgress progress;
    EnrichmentOptions o;
    EnrichmentSpeller speller;
    const QSet<QString> known(items.begin(), items.end());
    speller.isKnown = [&](const QString& w) { return known.contains(w); };
    speller.suggestions = [](const QString&) { return QStringList(); };
    e.run(topics, state.TopicWordTable, source, progress, o, speller);
    ASSERT_TRUE(e.suggestionsReady());

    QStringList names, corrections;
    for (int r = 1; r < e.rowCount(); ++r) {
        names << e.topicName(r).section(QStringLiteral("\r\n"), 0, 0);
        corrections << e.row(r)[TopicEnrichment::ColMisspellings];
        // The merged keywords: the words, an empty line, the phrases.
        EXPECT_TRUE(e.keywordText(r).contains(QStringLiteral("; \n\n"))) << e.keywordText(r).toStdString();
    }
    names.sort();
    EXPECT_EQ(names, QStringList({ "criminal case", "fruit salad", "merchant navy", "solar system", "string quartet" }));
    corrections.sort();
    EXPECT_EQ(corrections,
        QStringList({ "astroid = asteroid", "orchesta = orchestra", "telscope = telescope", "verdictt = verdict" }));
    // "movie star" holds the astronomy topic's "star" in paragraphs without the topic: an exception.
    bool exception = false;
    for (int r = 1; r < e.rowCount(); ++r)
        if (e.topicName(r).startsWith(QStringLiteral("solar system")))
            for (const QString& line : e.row(r)[TopicEnrichment::ColNotAssociated])
                exception = exception || line.startsWith(QStringLiteral("movie star ("));
    EXPECT_TRUE(exception);
    // Every topic has an order position, a permutation of 1..5.
    QSet<int> order;
    for (int r = 1; r < e.rowCount(); ++r)
        order.insert(e.order(r));
    EXPECT_EQ(order, QSet<int>({ 1, 2, 3, 4, 5 }));

    if (!vxtest::pythonHasModule(QStringLiteral("numpy")))
        GTEST_SKIP() << "python3-numpy is not installed";
    QString report = QStringLiteral("M\t%1\t%2\n").arg(o.minimumScore).arg(o.contextL);
    for (int r = 1; r < e.rowCount(); ++r) {
        report += QStringLiteral("R\t") + e.row(r)[TopicEnrichment::ColNo].value(0) + QLatin1Char('\n');
        report += QStringLiteral("S\t%1\t%2\t%3\n").arg(r).arg(e.strongSegments(r - 1)).arg(e.weakSegments(r - 1));
        for (const QString& line : e.row(r)[TopicEnrichment::ColAssociated])
            report += QStringLiteral("A\t%1\t").arg(r) + line + QLatin1Char('\n');
        for (const QString& line : e.row(r)[TopicEnrichment::ColNotAssociated])
            report += QStringLiteral("X\t%1\t").arg(r) + line + QLatin1Char('\n');
    }
    for (const auto& [key, loading] : state.TopicWordTable)
        report += QStringLiteral("T\t") + key.section(QLatin1Char('\t'), 1) + QLatin1Char('\t')
            + key.section(QLatin1Char('\t'), 0, 0) + QLatin1Char('\t') + QString::number(loading) + QLatin1Char('\n');
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(report.toUtf8());
    f.close();
    const vxtest::ProcessResult py = vxtest::runPython(
        QString::fromUtf8(vxtest::readFile(vxtest::sourcePath(QStringLiteral("tests/topics/enrichment_check.py")))),
        { file, path }, 300000);
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    EXPECT_EQ(py.out.trimmed(), QStringLiteral("OK"));
    EXPECT_TRUE(report.contains(QStringLiteral("fruit salad (")));
}
