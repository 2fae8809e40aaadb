// Topic enrichment without a window (see TopicEnrichment.h).
#include "topics/TopicEnrichment.h"

#include "extraction/MisspellingSearch.h"
#include "extraction/WordSimilarity.h"
#include "topics/EnrichmentRules.h"
#include "topics/SimilarityClustering.h"
#include "topics/TopicComputation.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSet>

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

namespace vx
{

EnrichmentSource::~EnrichmentSource() = default;
EnrichmentProgress::~EnrichmentProgress() = default;

EnrichmentRange minimumRRange()
{
    return { 0.01, 0.7, 0.01 };
}

EnrichmentRange minimumScoreRange()
{
    // The form's range 0.5 to 0.7 leaves out the default 1.00, which a clamping box would lower.
    return { 0.5, 1.0, 0.05 };
}

EnrichmentRange minRatioRange()
{
    return { 0.01, 10.0, 0.05 };
}

// Phrases as integer word ids (0 = no word). The scan only finds or adds a phrase in an open-addressing
// table and appends (phrase, chunk) to one log; the count of each phrase is kept as it goes. The lists of
// segments and chunks are made afterwards, in one pass over the log, for the phrases frequent enough to
// be learned: no allocation per phrase or occurrence during the scan. A slot of the table holds the
// phrase's words, index and count in 32 bytes, so that a lookup touches one cache line, and the table
// asks for large memory pages; the log grows in blocks, never moving what it holds.
struct PhraseTable {
    // The zero fill matters: a phrase shorter than five words leaves its trailing ids at 0, so
    // equality and hashing work on all five fields without a length. Words 7 and 9 give {7, 9, 0,
    // 0, 0}, which differs from {7, 9, 4, 0, 0}. An id of 0 therefore has to mean "no word" and
    // may not be given to a real one, and a phrase may have five words at most.
    struct Key {
        std::array<qint32, 5> words {};
        friend bool operator==(const Key& a, const Key& b)
        {
            return a.words[0] == b.words[0] && a.words[1] == b.words[1] && a.words[2] == b.words[2]
                && a.words[3] == b.words[3] && a.words[4] == b.words[4];
        }
    };
    // Not stored in this form. The log holds the phrase index alone, and forEachOccurrence works
    // out the chunk from chunkEnd, which halves the memory used per occurrence.
    struct Occurrence {
        qint32 phrase;
        qint32 chunk;
    };
    // 20 bytes of key and three 4-byte numbers fill the 32 bytes exactly. The alignment keeps a
    // slot from straddling two 64-byte cache lines. An all-zero slot reads as empty, so freshly
    // zeroed memory is already a valid empty table and no constructor has to run over it.
    struct alignas(32) Slot {
        Key key;
        quint32 index; // phrase index + 1; 0 = empty
        qint32 count;
        qint32 unused;
    };
    static_assert(sizeof(Slot) == 32);
    // The memory comes from posix_memalign, so it has to go back through free; the default deleter
    // of unique_ptr would call delete[] on it.
    struct FreeCells {
        void operator()(void* memory) const { std::free(memory); }
    };
    // Entries per log block, 4,194,304; at 4 bytes each a block takes 16 MiB. append and
    // forEachOccurrence both split a position into block and offset with this number, so they have
    // to agree on it.
    static constexpr std::size_t kLogBlock = std::size_t(1) << 22;
    std::unique_ptr<Slot[], FreeCells> cells;
    std::size_t capacity = 0;
    // Capacity less one. The capacity is a power of two, so "hash & mask" picks a slot and "(at +
    // 1) & mask" wraps from the last slot to the first.
    quint64 mask = 0;
    std::size_t size = 0; // phrases in the table
    // The log: the phrase of each occurrence, in blocks; a chunk's occurrences end where chunkEnd says.
    std::vector<std::unique_ptr<qint32[], FreeCells>> log;
    // Entries over all blocks together, and also the position the next entry gets. Entry i stands
    // in block i / kLogBlock at offset i % kLogBlock.
    std::size_t logSize = 0;
    // Chunk ids start at 1, so entry 0 of this list and of chunkEnd stays 0 and stands for no
    // chunk. The two lists are resized together in collectChunkPhrases.
    std::vector<qint32> chunkSegment; // the segment of each chunk id
    std::vector<qint64> chunkEnd; // the log's size after each chunk id
    // Filled by finishScan: each phrase's words and count by its index.
    std::vector<Key> keys;
    std::vector<qint32> counts;

    // The multiplication between the words makes their order count, so that "tax reform" and
    // "reform tax" do not simply cancel to the same value. The trailing zeros of a short phrase go
    // through the loop too, hence a key has to be zero-filled before it is hashed or the lookup
    // would miss its slot.
    static quint64 hash(const Key& k)
    {
        quint64 h = 0x9E3779B97F4A7C15ull;
        for (qint32 w : k.words) {
            h ^= quint32(w);
            h *= 0xBF58476D1CE4E5B9ull;
            h ^= h >> 29;
        }
        // The last word's bits reach the low bits, which choose the slot.
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        return h;
    }
    // Memory on large pages where the system gives them, zeroed.
    static void* allocateLarge(std::size_t bytes)
    {
        void* memory = nullptr;
        // posix_memalign reports failure by its return value. Turning that into bad_alloc lets
        // handleSegment catch it and end the phrase collection while the scan goes on.
        if (posix_memalign(&memory, std::size_t(2) << 20, bytes) != 0)
            throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        // Only a hint: its result is ignored because ordinary pages work as well, just slower. It
        // has to come before the memset, which touches the pages first and so makes the system
        // choose their size. The first table, 65,536 slots of 32 bytes, fills exactly one 2 MiB
        // page.
        madvise(memory, bytes, MADV_HUGEPAGE);
#endif
        std::memset(memory, 0, bytes);
        return memory;
    }
    static std::unique_ptr<Slot[], FreeCells> allocate(std::size_t n)
    {
        return std::unique_ptr<Slot[], FreeCells>(static_cast<Slot*>(allocateLarge(n * sizeof(Slot))));
    }
    // Gives the memory back instead of only emptying the lists, as the table and log can be the
    // largest things held during a run. With a capacity of 0, find answers -1 and the next count
    // allocates a new table, so the object can be filled again.
    void clear()
    {
        cells.reset();
        capacity = 0;
        mask = 0;
        size = 0;
        log.clear();
        log.shrink_to_fit();
        logSize = 0;
        chunkSegment = {};
        chunkEnd = {};
        keys = {};
        counts = {};
    }
    // The chunk has to have its place in chunkEnd already, which collectChunkPhrases sees to. A
    // new block is taken when the log's size is a multiple of the block size, which includes the
    // very first entry. The chunk's end moves with each entry, so the lists also agree when the
    // collection breaks off in the middle of a chunk.
    void append(qint32 phrase, qint32 chunk)
    {
        if (logSize % kLogBlock == 0)
            log.emplace_back(static_cast<qint32*>(allocateLarge(kLogBlock * sizeof(qint32))));
        log.back()[logSize % kLogBlock] = phrase;
        chunkEnd[std::size_t(chunk)] = qint64(++logSize);
    }
    // Walks the log in scan order and moves the chunk on when its end is reached. With chunkEnd
    // {0, 3, 3, 5}, entries 0 to 2 belong to chunk 1, chunk 2 has none and is stepped over, and
    // entries 3 and 4 belong to chunk 3. Segments and chunks thus reach the visitor in ascending
    // order, which buildLearnedPhrases relies on.
    template <typename Visit> void forEachOccurrence(Visit visit) const
    {
        std::size_t chunk = 0;
        for (std::size_t i = 0; i < logSize; ++i) {
            while (chunk + 1 < chunkEnd.size() && chunkEnd[chunk] <= qint64(i))
                ++chunk;
            visit(Occurrence { log[i / kLogBlock][i % kLogBlock], qint32(chunk) });
        }
    }
    // Doubles the table, from 65,536 slots at first. Each phrase is placed anew since its slot
    // depends on the mask, but it keeps its index, so indexes already in the log stay right. The
    // stored keys are distinct, hence probing looks only for an empty slot. The new table is
    // allocated before the old one is touched: if that throws, the old table is still whole.
    void grow()
    {
        const std::size_t n = capacity == 0 ? std::size_t(1) << 16 : capacity * 2;
        auto fresh = allocate(n);
        const quint64 freshMask = n - 1;
        for (std::size_t i = 0; i < capacity; ++i) {
            if (cells[i].index == 0)
                continue;
            quint64 at = hash(cells[i].key) & freshMask;
            while (fresh[at].index != 0)
                at = (at + 1) & freshMask;
            fresh[at] = cells[i];
        }
        cells = std::move(fresh);
        capacity = n;
        mask = freshMask;
    }
    // Asks for the slot's cache line, for writing, before count needs it. If the table grows in
    // between, the line fetched is the wrong one; that costs time but changes no result.
    void prefetch(quint64 h) const
    {
        if (capacity != 0)
            __builtin_prefetch(&cells[h & mask], 1);
    }
    // The phrase's index; -1 when it was never seen.
    qint32 find(const Key& key) const
    {
        // With no table the mask is 0 and there is no slot to read. Otherwise the probe ends at
        // the first empty slot, which proves the phrase absent because entries are not removed one
        // by one; count keeps enough slots empty for the loop to end.
        if (capacity == 0)
            return -1;
        for (quint64 at = hash(key) & mask; cells[at].index != 0; at = (at + 1) & mask)
            if (cells[at].key == key)
                return qint32(cells[at].index - 1);
        return -1;
    }
    // Counts one more occurrence of the phrase (h its hash), added when new; its index.
    qint32 count(const Key& key, quint64 h)
    {
        // Grows before the table would be more than 60 % full. With 65,536 slots the limit is
        // 39,321 phrases: the next call gives 39,322 * 5 = 196,610, more than 196,608. The test
        // precedes the probe because growing changes the mask; a slot found earlier would be
        // stale. It also covers the empty table, where 5 > 0.
        if ((size + 1) * 5 > capacity * 3)
            grow();
        quint64 at = h & mask;
        for (; cells[at].index != 0; at = (at + 1) & mask)
            if (cells[at].key == key) {
                ++cells[at].count;
                return qint32(cells[at].index - 1);
            }
        // Indexes are handed out in the order of first sight. The slot stores the index plus one,
        // since 0 marks an empty slot: the first phrase gets index 0 and is stored as 1.
        ++size;
        cells[at].key = key;
        cells[at].index = quint32(size);
        cells[at].count = 1;
        return qint32(size - 1);
    }
    // After the scan: the phrases' words and counts by index.
    void finishScan()
    {
        // The indexes run from 0 to size - 1 without gaps, so each entry of the two lists is
        // filled by exactly one slot. Later passes can then read a phrase by its index without
        // going through the hash order.
        keys.assign(size, Key());
        counts.assign(size, 0);
        for (std::size_t i = 0; i < capacity; ++i)
            if (cells[i].index != 0) {
                keys[cells[i].index - 1] = cells[i].key;
                counts[cells[i].index - 1] = cells[i].count;
            }
    }
};

namespace
{
    const QString kLineBreak = QStringLiteral("\r\n");

    QString fixed(double v, int decimals)
    {
        return QString::number(v, 'f', decimals);
    }

    // Control characters become blanks; the result is trimmed.
    QString cleanSegment(QString text)
    {
        // Blanks replace the characters one for one, so a tab still separates two words. The
        // trimming comes last, or a line break at either end would survive as a blank.
        for (QChar& c : text)
            if (c.unicode() < 32)
                c = QLatin1Char(' ');
        return text.trimmed();
    }

    // Accepts all three kinds of line end: "a\r\nb\rc" gives a, b and c. Empty lines are dropped,
    // while a line of blanks alone stays.
    QStringList cellLines(const QString& text)
    {
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return t.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Sorted as the program's sorted lists sort their texts.
    void sortLines(QStringList& lines)
    {
        std::stable_sort(lines.begin(), lines.end(), AsciiCaseLess());
    }

    QString joinLines(const QStringList& lines)
    {
        return lines.join(kLineBreak);
    }
} // namespace

// The type PhraseTable is complete only from its definition above, and unique_ptr needs the
// complete type to delete it. Constructor and destructor therefore have to stay below that
// definition.
TopicEnrichment::TopicEnrichment()
    : phrases_(std::make_unique<PhraseTable>())
{
}

TopicEnrichment::~TopicEnrichment() = default;

// Limits progress reports to one in 200 ms. A true answer restarts the interval, and all stages
// share the one clock, so callers with another condition test it first ("counter % 1000 == 0 &&
// due()"); the other way round they would use up the interval without reporting. A lastShown_ of
// -1 makes the first call after the start of a run answer true.
bool TopicEnrichment::due()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (lastShown_ >= 0 && now - lastShown_ < 200)
        return false;
    lastShown_ = now;
    return true;
}

// False as long as no run has set the progress object. The long loops poll this and break off,
// leaving the results gathered until then in place.
bool TopicEnrichment::stopped()
{
    return progress && progress->stopRequested();
}

// The answer is 0 for no topic word, 1 for a score of at least minimumScore, 2 for a lower score
// above nothing. Segments count from 1 and topics from 0, in one flat array by segment: with 4
// topics, segment 3 and topic 2 are at 2 * 4 + 2 = 10. Numbers out of range answer 0, so they look
// like an absent topic.
int TopicEnrichment::presence(int topic, int segment) const
{
    if (segment < 1 || segment > segmentCount_ || topic < 0 || topic >= topicCount_)
        return 0;
    return presence_[std::size_t(segment - 1) * std::size_t(topicCount_) + std::size_t(topic)];
}

// Row 0 holds the column headings, so it yields an empty name just as a row out of range does.
QString TopicEnrichment::topicName(int r) const
{
    return r >= 1 && r < rowCount() ? joinLines(rows_[std::size_t(r)][ColName]) : QString();
}

// 0 can mean "not found" because row 0 is the heading row. The first row wins if two have the same
// number. Only the argument is trimmed here, as prepareGrid stores the numbers trimmed.
int TopicEnrichment::topicRowOfNumber(const QString& number) const
{
    for (int r = 1; r < rowCount(); ++r)
        if (rows_[std::size_t(r)][ColNo].value(0) == number.trimmed())
            return r;
    return 0;
}

// The stages depend on each other: the grid first, then the scan that learns phrases and relates
// them to topics, then the keyword texts and spelling corrections that read those columns, then
// the names, then the duplicates. Without enrichment only the grid and the names are made.
// Pointers to the source and the progress object are kept after the return, and later calls such
// as processSegmentsForWords use them, so the caller has to keep both alive.
void TopicEnrichment::run(const std::vector<EnrichmentTopic>& topics, const std::map<QString, int>& table,
    EnrichmentSource& src, EnrichmentProgress& prog, const EnrichmentOptions& opts, const EnrichmentSpeller& speller)
{
    options = opts;
    source = &src;
    progress = &prog;
    topicWordTable = table;
    // Set to true only once the enrichment stages have finished, so a reader during the run, or
    // after an exception from it, does not take half-filled columns for results.
    suggestionsReady_ = false;
    lastShown_ = -1;
    frequencyLimit_ = FrequencyLimitFor(src.tokenCount(), opts.fast);
    rejected_.clear();
    prepareGrid(topics);
    if (opts.enrichment) {
        // A phrase cannot be seen more often than its rarest word. Words below the frequency limit
        // are marked here so that the scan can drop phrases holding them instead of storing
        // phrases that could not be learned. The words are folded because the scan looks up folded
        // text. The list is emptied after the stages that need it.
        rareWords_.clear();
        for (const auto& [word, frequency] : src.leftoverWords())
            if (frequency < frequencyLimit_)
                rareWords_.insert(src.caseFold(word), true);
        processSegmentsForPhrases();
        associatedHeading_ = QStringLiteral("ASSOCIATED  F >= ") + fixed(opts.minimumScore, 2)
            + QStringLiteral("   R >= ") + fixed(opts.minimumR, 2);
        mergeTopicKeywords();
        if (opts.misspellings)
            findMisspellings(speller);
        suggestionsReady_ = true;
        rareWords_.clear();
    }
    prog.show(QCoreApplication::translate("TopicEnrichment", "Naming topics"), 0, false);
    buildTopicNames();
    // The duplicates name their topics, so they follow the naming.
    if (opts.enrichment)
        findDuplicates();
}

// Topic t, counted from 0, gets row t + 1, below the headings. keywordTexts_ and order_ follow the
// same numbering with a filler at 0, so a row number indexes all three. Mixing up the topic index
// and the row number shifts every result by one topic.
void TopicEnrichment::prepareGrid(const std::vector<EnrichmentTopic>& topics)
{
    rows_.assign(topics.size() + 1, Row());
    static const char* const headings[]
        = { "NO", "NAME", "KEYWORDS", "ASSOCIATED", "NOT ASSOCIATED", "WORDS", "NOT ASSOCIATED", "MISSPELLINGS" };
    for (int c = 0; c < 8; ++c)
        rows_[0][std::size_t(c)] = QStringList { QString::fromLatin1(headings[c]) };
    keywordTexts_ = QStringList(QString());
    for (std::size_t t = 0; t < topics.size(); ++t) {
        Row& row = rows_[t + 1];
        row[ColNo] = QStringList { topics[t].number.trimmed() };
        QString name = topics[t].name;
        // A name with several parts becomes one cell line per part: "Tax; Budget" gives two lines.
        // A semicolon without a following blank stays inside its line.
        name.replace(QStringLiteral("; "), QStringLiteral("\n"));
        row[ColName] = cellLines(name);
        row[ColKeywords] = SplitKeywords(topics[t].keywords);
        keywordTexts_ << topics[t].keywords;
    }
    topicCount_ = int(topics.size());
    order_.assign(topics.size() + 1, 0);
    duplicates_.clear();
    nonAssociations_.clear();
}

// Files each item under its first word, with the other words in "following": "tax_reform_bill"
// goes under "tax" with "reform" and "bill". matchSegmentWords then needs one lookup per word of
// text. The learning scan uses the topic word table; the second scan uses the grid, which by then
// also holds the phrases found.
void TopicEnrichment::buildTopicDictionary(bool fromGrid)
{
    dictionary_.clear();
    const auto add = [this](const QString& item, int topic, double loading) {
        QString text = item;
        text.replace(QLatin1Char('_'), QLatin1Char(' '));
        QStringList words = source->caseFold(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            return;
        DictEntry e;
        e.topic = topic;
        e.loading = loading;
        const QString first = words.takeFirst();
        e.following = words;
        dictionary_[first].push_back(e);
    };
    if (!fromGrid) {
        // The topic word table's entries, each under the row whose NO is its topic number.
        QHash<QString, int> rowOfNumber;
        // Topic numbers are matched as text. When a number stands in two rows, insert replaces the
        // earlier one and the entries go to the later row.
        for (int r = 1; r < rowCount(); ++r)
            rowOfNumber.insert(rows_[std::size_t(r)][ColNo].value(0), r);
        // A key is the word, a tab and the topic number. The last tab is taken, so an item may
        // itself hold tabs. Loadings are whole numbers in ten-thousandths: 3512 becomes 0.3512.
        // Keys without a tab, or whose number is in no row, are passed over.
        for (const auto& [key, loading] : topicWordTable) {
            const qsizetype tab = key.lastIndexOf(QLatin1Char('\t'));
            if (tab < 0)
                continue;
            const auto it = rowOfNumber.constFind(key.mid(tab + 1));
            if (it != rowOfNumber.constEnd())
                add(key.left(tab), it.value() - 1, loading * 0.0001);
        }
        return;
    }
    for (int r = 1; r < rowCount(); ++r) {
        const Row& row = rows_[std::size_t(r)];
        const QString number = row[ColNo].value(0);
        for (const QString& line : row[ColKeywords]) {
            QString item = line;
            // processSegmentsForWords writes the loading behind the keyword, as in "tax (0.3512)".
            // Without this cut a later pass would look for the parenthesis as part of the item.
            if (const qsizetype p = item.indexOf(QLatin1Char('(')); p >= 0)
                item = item.left(p);
            item = item.trimmed();
            add(item, r - 1, GetTopicWordLoading(topicWordTable, item, number));
        }
        // Associated phrases weigh a full 1.0, so a single one in a segment is enough for a
        // minimum score of 1.0.
        for (const QString& line : row[ColAssociated])
            add(TextBeforeParen(line), r - 1, 1.0);
        // A loading of 0 adds nothing to the topic, but the entry still counts as a match, which
        // keeps its first word from being collected as a new candidate in matchSegmentWords.
        for (const QString& line : row[ColNotAssociated])
            add(TextBeforeParen(line), r - 1, 0.0);
    }
}

// Runs the learning pass from a clean state: dictionary, scan, choice of phrases, relation to
// topics, topic order. The relation and the order both read presence_, strong_ and weak_ as the
// scan left them, so no other scan may come in between.
void TopicEnrichment::processSegmentsForPhrases()
{
    phrases_->clear();
    learned_.clear();
    wordIds_.clear();
    // Entry 0 of the word texts and of the exclusion flags is a filler. Real words start at 1,
    // which keeps 0 free for "no word" in the phrase keys.
    wordTexts_ = QStringList(QString());
    wordExcluded_.assign(1, false);
    chunkId_ = 0;
    phraseCounter_ = 0;
    collecting_ = true;
    buildTopicDictionary(false);
    // Empties the result columns but spares ColUnchecked, which holds choices made through
    // setUnchecked and not results of a scan.
    for (int r = 1; r < rowCount(); ++r)
        for (int c = ColAssociated; c < kColumns; ++c)
            if (c != ColUnchecked)
                rows_[std::size_t(r)][std::size_t(c)].clear();
    scanTopicSegments(1);
    progress->show(QCoreApplication::translate("TopicEnrichment", "Sorting"), 0, false);
    progress->show(QCoreApplication::translate("TopicEnrichment", "Get phrase list"), 0, false);
    buildLearnedPhrases();
    progress->show(QCoreApplication::translate("TopicEnrichment", "Relate phrases to topics"), 0, false);
    relatePhrasesToTopics();
    orderTopicsBySimilarity();
    // This dictionary came from the topic word table and served the scan only. The later word pass
    // builds another from the grid.
    dictionary_.clear();
}

// Mode 1 collects phrases while it marks topics; any other mode collects words that match no
// dictionary entry. Either way presence_ and the strong_ and weak_ counts start anew, and segments
// are numbered from 1 through all documents. After a second scan the marks therefore reflect the
// richer dictionary, and the old ones are gone.
void TopicEnrichment::scanTopicSegments(int mode)
{
    const int k = topicCount_;
    segmentCount_ = 0;
    presence_.clear();
    strong_.assign(std::size_t(k), 0);
    weak_.assign(std::size_t(k), 0);
    weights_.assign(std::size_t(k), 0.0);
    const QString stage = mode == 1 ? QCoreApplication::translate("TopicEnrichment", "Learning (1 of 9)")
                                    : QCoreApplication::translate("TopicEnrichment", "Optimization (4 of 9)");
    bool brake = false;
    source->forEachDocument([&](const QString& text, double percent) {
        if (due())
            progress->show(stage, percent, true);
        QStringList segments;
        // 0 takes the whole document as one segment, 1 takes each non-blank line, and any other
        // value cuts the lines further into sentences.
        if (options.segmentBy == 0) {
            segments << text;
        } else {
            QString lines = text;
            lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            for (const QString& line : lines.split(QLatin1Char('\n'))) {
                if (line.trimmed().isEmpty())
                    continue;
                if (options.segmentBy == 1) {
                    segments << line;
                    continue;
                }
                QString rest = line;
                // SplitSentence returns the first sentence and puts the remainder into "next"; the
                // loop goes on until that remainder is empty.
                while (!rest.isEmpty()) {
                    QString next;
                    segments << SplitSentence(rest, next);
                    rest = next;
                }
            }
        }
        for (const QString& segment : segments) {
            handleSegment(segment, mode);
            if (stopped())
                return false;
            // Only the learning scan is held to the memory limit, as it is the one that fills the
            // phrase table. The test follows each segment, so the segment that crosses the limit
            // is still complete. segmentCount_ then holds the segments really read, and the later
            // statistics rest on that number.
            if (mode == 1 && progress->usedMemoryMB() >= options.memoryBrakeMB) {
                brake = true;
                return false;
            }
        }
        return true;
    });
    if (brake)
        progress->note(QCoreApplication::translate("TopicEnrichment", "Memory limit: the scan ended after ")
            + QString::number(segmentCount_) + QStringLiteral(" segments"));
}

// One segment is cleaned, numbered, matched against the dictionary and marked per topic. Phrases
// are collected from the same folded text, so that ids, rare words and dictionary entries compare
// equal whatever the case in the document.
void TopicEnrichment::handleSegment(const QString& raw, int mode)
{
    const QString segment = cleanSegment(raw);
    // Empty segments return before the number is raised. They take no row in presence_ and do not
    // enlarge the total that the association scores are computed from.
    if (segment.isEmpty())
        return;
    ++segmentCount_;
    const QString folded = source->caseFold(segment);
    // Adds one zeroed cell per topic for this segment. Its size has to keep pace with
    // segmentCount_, because presence() finds a cell from the segment number alone.
    presence_.resize(presence_.size() + std::size_t(topicCount_), 0);
    if (mode == 1) {
        if (collecting_) {
            try {
                collectSegmentPhrases(folded);
            } catch (const std::bad_alloc&) {
                // No room for more phrases: the collection stops with those found so far, which the
                // message counts, and the words are still matched.
                collecting_ = false;
                progress->message(QCoreApplication::translate("TopicEnrichment", "%1 phrases").arg(phraseCounter_));
            }
        }
        matchSegmentWords(folded, false);
    } else {
        segmentCandidates_.clear();
        matchSegmentWords(folded, true);
        segmentWords_.addWords(segmentCandidates_, segmentCount_);
    }
    // Taken only after the resize above, which may move the array. Segment 1 starts at offset 0.
    quint8* cells = presence_.data() + std::size_t(segmentCount_ - 1) * std::size_t(topicCount_);
    for (int t = 0; t < topicCount_; ++t) {
        const double w = weights_[std::size_t(t)];
        if (w == 0)
            continue;
        // With a minimum score of 1.0, loadings of 0.6 and 0.5 add up to 1.1 and mark the segment
        // strong (1); 0.6 alone marks it weak (2). Weak segments are kept apart because the scores
        // leave them out as undecided rather than counting them as topic absent.
        if (w >= options.minimumScore) {
            cells[t] = 1;
            ++strong_[std::size_t(t)];
        } else {
            cells[t] = 2;
            ++weak_[std::size_t(t)];
        }
    }
}

// Cuts the segment into chunks at characters that cannot stand inside a phrase, so that no phrase
// reaches across such a mark. A slash becomes a blank first: "and/or" gives two words of the same
// chunk instead of breaking it.
void TopicEnrichment::collectSegmentPhrases(const QString& segment)
{
    QString text = segment + QLatin1Char(' ');
    text.replace(QLatin1Char('/'), QLatin1Char(' '));
    const auto inChunk = [&](qsizetype i) {
        const QChar c = text.at(i);
        if (source->isWordChar(c) || c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n')
            || source->isChunkChar(c))
            return true;
        // An embedded character belongs to the chunk only between two word characters. At the edge
        // of a word it ends the chunk like other punctuation.
        return source->isEmbeddedChar(c) && i > 0 && i + 1 < text.size() && source->isWordChar(text.at(i - 1))
            && source->isWordChar(text.at(i + 1));
    };
    qsizetype start = 0;
    // Runs one step past the end of the text, so that the last chunk is handed over by the same
    // code as the others.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && inChunk(i))
            continue;
        QString chunk = text.mid(start, i - start);
        chunk.replace(QStringLiteral("\r\n"), QStringLiteral("  "));
        chunk = chunk.trimmed();
        // A phrase needs two words, and the shortest text with two words, "a b", has three
        // characters.
        if (chunk.size() > 2 && chunk.contains(QLatin1Char(' ')))
            collectChunkPhrases(chunk);
        start = i + 1;
    }
}

// Turns the chunk's words into ids and records each phrase over them in the table and the log. The
// vectors "words", "excluded" and "ids" run in parallel by position, so a step that adds or drops
// a word has to do so before the other two are sized.
void TopicEnrichment::collectChunkPhrases(const QString& chunk)
{
    ++chunkId_;
    if (phrases_->chunkSegment.size() <= std::size_t(chunkId_)) {
        phrases_->chunkSegment.resize(std::size_t(chunkId_) + 1, 0);
        phrases_->chunkEnd.resize(std::size_t(chunkId_) + 1, 0);
    }
    phrases_->chunkSegment[std::size_t(chunkId_)] = segmentCount_;
    // The chunk starts as empty, ending where the log stands now. If it yields no phrase,
    // forEachOccurrence steps over it; left at 0, its end would fall below that of the chunk
    // before it.
    phrases_->chunkEnd[std::size_t(chunkId_)] = qint64(phrases_->logSize);
    QStringList words;
    for (const QString& part : chunk.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString word = part.trimmed();
        if (word.isEmpty() || word.at(0).unicode() < 32)
            continue;
        if (source->lemmatizing()) {
            // The lemma is folded again and split, because it may come back in another case or as
            // more than one word; each part then takes a place of its own in the chunk.
            for (const QString& w : source->caseFold(source->lemma(word)).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                words << w;
        } else {
            words << word;
        }
    }
    std::vector<bool> excluded(std::size_t(words.size()), false);
    std::vector<qint32> ids(std::size_t(words.size()), 0);
    for (int i = 0; i < words.size(); ++i) {
        // Each word is judged once: a rare word gets id 0, any other its id and exclusion.
        auto it = wordIds_.constFind(words[i]);
        if (it == wordIds_.constEnd()) {
            qint32 id = 0;
            if (!rareWords_.contains(words[i])) {
                id = qint32(wordTexts_.size());
                wordTexts_ << words[i];
                wordExcluded_.push_back(source->isExclusionListItem(words[i]));
            }
            it = wordIds_.insert(words[i], id);
        }
        const qint32 id = it.value();
        if (id == 0) {
            // The placeholder keeps the rare word's position, so its neighbours do not become
            // adjacent. In "new @@ policy" no phrase "new policy" arises, and phrases over the gap
            // are dropped below because of the id 0.
            words[i] = QStringLiteral("@@");
            continue;
        }
        excluded[std::size_t(i)] = wordExcluded_[std::size_t(id)];
        ids[std::size_t(i)] = id;
    }
    // The chunk's phrases and their hashes first, their slots fetched ahead, then counted in order.
    std::vector<std::pair<PhraseTable::Key, quint64>> keys;
    for (const ChunkPhrase& p : ChunkPhrases(words, excluded, source->exclusionActive())) {
        // Counts all phrases formed, also those dropped for a rare word and repeated ones, so the
        // figure reported is larger than the number of distinct phrases in the table.
        ++phraseCounter_;
        if (phraseCounter_ % 1000 == 0 && due())
            progress->note(QString::number(phraseCounter_) + QStringLiteral(" phrases     ")
                + QString::number(progress->usedMemoryMB()) + QStringLiteral("Mb"));
        PhraseTable::Key key;
        bool rare = false;
        for (int i = 0; i < p.length; ++i) {
            const qint32 id = ids[std::size_t(p.start + i)];
            rare = rare || id == 0;
            // Words beyond p.length stay 0, as the table's comparison needs. The length may not
            // exceed the five places of the key.
            key.words[std::size_t(i)] = id;
        }
        if (rare)
            continue;
        const quint64 h = PhraseTable::hash(key);
        phrases_->prefetch(h);
        keys.emplace_back(key, h);
    }
    for (const auto& [key, h] : keys)
        phrases_->append(phrases_->count(key, h), chunkId_);
}

// Fills weights_ with the summed loadings of the dictionary items found in the segment. Matches
// may overlap: with "tax" at 0.4 and "tax reform" at 1.0 for one topic, the text "tax reform" adds
// 1.4. With "collect" set, words that begin no match are gathered in segmentCandidates_ for the
// later word suggestions.
void TopicEnrichment::matchSegmentWords(const QString& text, bool collect)
{
    std::fill(weights_.begin(), weights_.end(), 0.0);
    // The words of the segment, in order.
    QStringList words;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && !source->isWordChar(text.at(i)))
            ++i;
        const qsizetype start = i;
        // An embedded character stays inside a word only if a word character follows; a mark at
        // the end of a word is left out of it.
        while (i < n
            && (source->isWordChar(text.at(i))
                || (source->isEmbeddedChar(text.at(i)) && i + 1 < n && source->isWordChar(text.at(i + 1)))))
            ++i;
        if (i > start)
            words << text.mid(start, i - start);
        // The stop request is polled while the word count is a multiple of 64, to keep its cost
        // low. A return here leaves the weights at zero, so the segment is not marked for any
        // topic.
        if ((words.size() & 63) == 0 && stopped())
            return;
    }
    for (int w = 0; w < words.size(); ++w) {
        const QString& word = words[w];
        // An excluded word cannot begin a match or be collected, but it may still stand inside
        // one: the words in e.following are compared without this test.
        if (source->exclusionActive() && source->isExclusionListItem(word))
            continue;
        const auto it = dictionary_.constFind(word);
        bool matched = false;
        if (it != dictionary_.constEnd()) {
            for (const DictEntry& e : it.value()) {
                // The whole item has to fit into the rest of the segment. With 5 words and w = 3
                // one more word fits (4 < 5), two do not. The test also protects the index in the
                // loop below.
                bool all = w + e.following.size() < words.size();
                for (int f = 0; all && f < e.following.size(); ++f)
                    all = words[w + 1 + f] == e.following[f];
                if (!all)
                    continue;
                matched = true;
                if (e.loading > 0)
                    weights_[std::size_t(e.topic)] += e.loading;
            }
        }
        // Candidates exclude the words in hapax_, seen only once, as they could not reach the ten
        // segments that a suggestion needs.
        if (!matched && collect && !hapax_.contains(word))
            segmentCandidates_ << word;
    }
}

// Narrows the scanned phrases in steps: frequent enough, kept by rank, not contained in a longer
// phrase, not a fragment of an overlapping one. Lists of segments and chunks are made only for the
// phrases kept by rank, by a second walk over the log. The table is given back as soon as those
// lists stand. learned_ ends up sorted by text.
void TopicEnrichment::buildLearnedPhrases()
{
    const int limit = frequencyLimit_;
    PhraseTable& table = *phrases_;
    table.finishScan();
    const std::size_t count = table.keys.size();
    const auto wordsOf = [](const PhraseTable::Key& key) {
        int n = 0;
        while (n < int(key.words.size()) && key.words[std::size_t(n)] != 0)
            ++n;
        return n;
    };
    // The phrase's words with the separator between them.
    const auto textOf = [this](const PhraseTable::Key& key, QChar separator) {
        QString text;
        for (qint32 id : key.words) {
            if (id == 0)
                break;
            if (!text.isEmpty())
                text += separator;
            text += wordTexts_[id];
        }
        return text;
    };
    // The distinct segments of each frequent phrase: the log is in scan order, so a phrase's segments
    // come ascending.
    std::vector<qint32> segments(count, 0), lastSegment(count, 0);
    table.forEachOccurrence([&](const PhraseTable::Occurrence& o) {
        const std::size_t i = std::size_t(o.phrase);
        if (table.counts[i] < limit)
            return;
        const qint32 segment = table.chunkSegment[std::size_t(o.chunk)];
        // Segment numbers start at 1, so the initial 0 makes the first occurrence count. Comparing
        // with the last segment alone is enough because the occurrences arrive in ascending order.
        if (lastSegment[i] != segment) {
            lastSegment[i] = segment;
            ++segments[i];
        }
    });
    lastSegment = {};
    // The learned phrases: seen as often as the limit, in as many segments, and not on the exclusion list.
    std::vector<quint8> learned(count, 0);
    std::vector<qint32> learnedIds;
    for (std::size_t i = 0; i < count; ++i) {
        if ((i + 1) % 65536 == 0 && due())
            progress->show(QCoreApplication::translate("TopicEnrichment", "Learning (2 of 9)"),
                50.0 * double(i) / double(count), false);
        // Both counts have to reach the limit. With a limit of 5, a phrase seen 12 times but in
        // only 3 segments is left out: it is a habit of a few passages, not of the text as a
        // whole.
        if (table.counts[i] < limit || segments[i] < limit)
            continue;
        if (source->isExclusionWord(textOf(table.keys[i], QLatin1Char('_'))))
            continue;
        learned[i] = 1;
        learnedIds.push_back(qint32(i));
    }
    segments = {};
    progress->note(QCoreApplication::translate("TopicEnrichment", "Packing list"));
    // The most frequent learned phrases are kept (redundant ones still among them), by count and then
    // text: only the phrases at or above the count of the last place kept can be kept.
    const std::size_t keep = std::size_t(std::max(0, options.maxLearnedPhrases));
    qint32 floor = 0;
    if (learnedIds.size() > keep && keep > 0) {
        std::vector<qint32> counts;
        counts.reserve(learnedIds.size());
        for (qint32 i : learnedIds)
            counts.push_back(table.counts[std::size_t(i)]);
        // Finds the count at the last kept place without sorting everything. With counts 9, 7, 7,
        // 5 and two places the floor is 7: three phrases pass it, and the tie between the sevens
        // is settled by text after the sort.
        std::nth_element(counts.begin(), counts.begin() + std::ptrdiff_t(keep - 1), counts.end(), std::greater<>());
        floor = counts[keep - 1];
    }
    progress->note(QCoreApplication::translate("TopicEnrichment", "Removing redundant phrases"));
    // A phrase is redundant when a longer learned phrase holds it as whole words and is seen more than
    // its count less the limit: each longer phrase looks up its shorter runs of words. Only the marks of
    // phrases that can be kept matter, and only a phrase seen more than the floor less the limit can
    // mark one of them.
    std::vector<quint8> marked(count, 0);
    for (std::size_t n = 0; n < learnedIds.size(); ++n) {
        if ((n + 1) % 65536 == 0 && stopped())
            break;
        const qint32 occurrences = table.counts[std::size_t(learnedIds[n])];
        // A shorter phrase that matters has a count of at least the floor, and marking it takes
        // more than that count less the limit. A phrase at or below "floor - limit" can therefore
        // mark nothing, and its lookups are saved.
        if (occurrences <= floor - limit)
            continue;
        const PhraseTable::Key& key = table.keys[std::size_t(learnedIds[n])];
        const int m = wordsOf(key);
        // Shorter runs start at two words, and the phrase itself is left out. A five-word phrase
        // has 4 + 3 + 2 = 9 such runs.
        for (int length = 2; length < m; ++length)
            for (int start = 0; start + length <= m; ++start) {
                PhraseTable::Key part;
                std::copy_n(key.words.begin() + start, length, part.words.begin());
                const qint32 j = table.find(part);
                // With a limit of 5, "tax reform" seen 20 times is marked if "tax reform bill" is
                // seen 18 times, as 18 > 15. At 12 times it is not: the short phrase then stands
                // alone often enough to be kept.
                if (j >= 0 && learned[std::size_t(j)] && table.counts[std::size_t(j)] >= floor
                    && occurrences > table.counts[std::size_t(j)] - limit)
                    marked[std::size_t(j)] = 1;
            }
    }
    struct Candidate {
        qint32 id;
        QString text;
    };
    std::vector<Candidate> candidates;
    for (qint32 i : learnedIds)
        if (table.counts[std::size_t(i)] >= floor)
            candidates.push_back({ i, textOf(table.keys[std::size_t(i)], QLatin1Char(' ')) });
    learnedIds = {};
    // Count first, then text, then index. The last two make the order complete, so that the cut at
    // the maximum gives the same phrases on each run over the same text.
    std::sort(candidates.begin(), candidates.end(), [&table](const Candidate& a, const Candidate& b) {
        const qint32 x = table.counts[std::size_t(a.id)], y = table.counts[std::size_t(b.id)];
        if (x != y)
            return x > y;
        if (AsciiCaseLess()(a.text, b.text))
            return true;
        if (AsciiCaseLess()(b.text, a.text))
            return false;
        return a.id < b.id;
    });
    if (candidates.size() > keep)
        candidates.resize(keep);
    // Their chunks and distinct segments, in the order of the scan.
    std::vector<qint32> target(count, -1);
    learned_.reserve(candidates.size());
    for (Candidate& c : candidates) {
        LearnedPhrase p;
        p.text = std::move(c.text);
        p.occurrences = table.counts[std::size_t(c.id)];
        p.wordCount = wordsOf(table.keys[std::size_t(c.id)]);
        p.marked = marked[std::size_t(c.id)] != 0;
        p.chunks.reserve(std::size_t(p.occurrences));
        target[std::size_t(c.id)] = qint32(learned_.size());
        learned_.push_back(std::move(p));
    }
    candidates = {};
    marked = {};
    learned = {};
    table.forEachOccurrence([&](const PhraseTable::Occurrence& o) {
        const qint32 t = target[std::size_t(o.phrase)];
        if (t < 0)
            return;
        LearnedPhrase& p = learned_[std::size_t(t)];
        const qint32 segment = table.chunkSegment[std::size_t(o.chunk)];
        // A segment is entered once, while the chunk list below gets an entry for every
        // occurrence; a phrase that stands twice in a chunk has that chunk twice.
        // removeOverlappingPhrases counts on both the repetition and the ascending order.
        if (p.segments.empty() || p.segments.back() != segment)
            p.segments.push_back(segment);
        p.chunks.push_back(o.chunk);
    });
    table.clear();
    progress->note(QCoreApplication::translate("TopicEnrichment", "FINAL CLEANING"));
    // Has to run before the sort by text, because it relies on learned_ still being in descending
    // order of count. The erase then removes both the phrases marked here and those marked as
    // redundant earlier.
    removeOverlappingPhrases();
    learned_.erase(std::remove_if(learned_.begin(), learned_.end(), [](const LearnedPhrase& p) { return p.marked; }),
        learned_.end());
    std::sort(learned_.begin(), learned_.end(),
        [](const LearnedPhrase& a, const LearnedPhrase& b) { return AsciiCaseLess()(a.text, b.text); });
}

// Within the kept phrases, ordered by count: a less frequent phrase that overlaps a more frequent one (it
// begins with the other's last word, or ends with its first, and the shared words agree) and mostly
// stands in the same chunks is a fragment of it.
void TopicEnrichment::removeOverlappingPhrases()
{
    // The index finds phrases by their words, so each phrase is compared only with those that
    // share one of its end words and not with the whole list. Its ids are places in learned_,
    // which may therefore not be reordered or shortened inside this function.
    PhraseIndex index;
    std::vector<QStringList> words(learned_.size());
    for (std::size_t j = 0; j < learned_.size(); ++j) {
        index.indexString(learned_[j].text, qint32(j));
        words[j] = learned_[j].text.split(QLatin1Char(' '));
    }
    for (std::size_t i = 0; i < learned_.size(); ++i) {
        if (due())
            progress->show(QCoreApplication::translate("TopicEnrichment", "Learning (2 of 9)"),
                100.0 * double(i) / double(learned_.size()), false);
        const LearnedPhrase& p = learned_[i];
        // The list descends by count and no learned phrase lies below the limit. From here on all
        // have the same count, so no less frequent phrase is left to be a fragment.
        if (p.occurrences == frequencyLimit_)
            break;
        if (p.marked)
            continue;
        const QStringList& pw = words[i];
        const QString f = pw.first(), z = pw.last();
        const std::vector<qint32>* candidates = nullptr;
        try {
            candidates = &index.getAnyIndex2(f, z);
        } catch (const std::out_of_range&) {
            // A phrase whose end words are not indexed has no candidates.
            continue;
        }
        const QString inner = QLatin1Char(' ') + p.text + QLatin1Char(' ');
        for (qint32 id : *candidates) {
            // Only phrases further down the list are judged, so the more frequent one of a pair is
            // kept and no pair is taken twice.
            if (std::size_t(id) <= i)
                continue;
            LearnedPhrase& n = learned_[std::size_t(id)];
            const int o = n.occurrences;
            if (o > p.occurrences)
                continue;
            const QStringList& nw = words[std::size_t(id)];
            const qsizetype atF = nw.indexOf(f), atZ = nw.indexOf(z);
            // Exactly one of the two end words has to occur in the other phrase. With both or
            // neither it is not a plain overlap at one end.
            if ((atF >= 0) == (atZ >= 0))
                continue;
            // Takes the part that should be shared. For "income tax reform" and the candidate
            // "high income tax", the first word "income" is found, the part is "income tax", and
            // it stands in the more frequent phrase as whole words. A part that does not agree
            // rules the candidate out.
            const QStringList part = atF >= 0 ? nw.mid(atF) : nw.mid(0, atZ + 1);
            if (!inner.contains(QLatin1Char(' ') + part.join(QLatin1Char(' ')) + QLatin1Char(' ')))
                continue;
            // Occurrences of n in chunks where P occurs too (both lists ascending).
            int k = 0;
            std::size_t a = 0;
            for (qint32 chunk : n.chunks) {
                while (a < p.chunks.size() && p.chunks[a] < chunk)
                    ++a;
                if (a < p.chunks.size() && p.chunks[a] == chunk)
                    ++k;
            }
            // For 10 occurrences, 7 shared chunks mark the phrase and 6 do not, as 6 is not above
            // 6.0. With three occurrences or fewer a share says little, so a single common chunk
            // is enough.
            if (k > 0.6 * o || (o <= 3 && k > 0))
                n.marked = true;
        }
    }
}

// The window is clipped to the segments that exist: for segment 1 and a context of 1 it covers
// segments 1 and 2. A context of 0 looks at the segment alone. Weak marks do not count.
bool TopicEnrichment::topicStrongNear(int topic, int segment, int context) const
{
    for (int s = std::max(1, segment - context); s <= std::min(segment + context, segmentCount_); ++s)
        if (presence(topic, s) == 1)
            return true;
    return false;
}

bool TopicEnrichment::phraseHasKeyword(const QString& phrase, int topic) const
{
    // Blanks around both texts make this a test for whole words: the keyword "tax" is found in
    // "tax reform" but not in "taxes due".
    const QString padded = QLatin1Char(' ') + phrase + QLatin1Char(' ');
    for (const QString& keyword : rows_[std::size_t(topic) + 1][ColKeywords])
        if (padded.contains(QLatin1Char(' ') + keyword + QLatin1Char(' ')))
            return true;
    return false;
}

// Scores each learned phrase against each topic by a table of four counts over the segments.
// Positive results become associations; negative ones go to the NOT ASSOCIATED column or to
// rejected_, depending on whether the phrase holds a keyword of the topic. On a stop, the phrases
// handled so far are still written to the grid.
void TopicEnrichment::relatePhrasesToTopics()
{
    const int k = topicCount_;
    const double n = segmentCount_;
    const std::size_t topics = std::size_t(k);
    std::vector<QStringList> associated(topics), notAssociated(topics);
    std::vector<int> nearCount(topics), notWeak(topics), strong(topics), total(topics);
    for (std::size_t i = 0; i < learned_.size(); ++i) {
        if (due())
            progress->show(QCoreApplication::translate("TopicEnrichment", "Optimization (3 of 9)"),
                100.0 * double(i) / double(learned_.size()), true);
        if (stopped())
            break;
        const LearnedPhrase& p = learned_[i];
        std::fill(nearCount.begin(), nearCount.end(), 0);
        std::fill(notWeak.begin(), notWeak.end(), 0);
        std::fill(strong.begin(), strong.end(), 0);
        std::fill(total.begin(), total.end(), 0);
        for (qint32 s : p.segments)
            for (int t = 0; t < k; ++t) {
                if (topicStrongNear(t, s, options.contextL))
                    ++nearCount[std::size_t(t)];
                const int here = presence(t, s);
                // Weak segments are left out of notWeak but counted in total, since the positive
                // and the negative score treat them differently below.
                if (here == 0 || here == 1)
                    ++notWeak[std::size_t(t)];
                if (here == 1)
                    ++strong[std::size_t(t)];
                ++total[std::size_t(t)];
            }
        // Positive: the topics the phrase goes with.
        std::vector<TopicCandidate> candidates;
        double best = -1e300;
        for (int t = 0; t < k; ++t) {
            const double a = strong[std::size_t(t)], e = notWeak[std::size_t(t)];
            if (!(a > 3))
                continue;
            // The table leaves out weak segments. For 1000 segments, 100 strong and 50 weak, and a
            // phrase in 20 segments that are not weak, 12 of them strong: a = 12, b = 8, c = 88
            // and d = 1000 - 50 - 100 - 8 = 842, together 950. The test above asks for at least
            // four common segments.
            const double b = e - a, c = strong_[std::size_t(t)] - a;
            const double d = n - weak_[std::size_t(t)] - strong_[std::size_t(t)] - b;
            const double score = EnrichmentPhi(a, b, c, d);
            best = std::max(best, score);
            // The third figure is the share of common segments among those with the phrase or the
            // topic, the fourth the share among those with the phrase. For a = 12, b = 8, c = 88
            // they are 12 / 108 = 0.111 and 12 / 20 = 0.6.
            if (score > options.minimumR)
                candidates.push_back({ score, t, a / (a + b + c), a / (a + b), int(a) });
        }
        const std::vector<TopicCandidate> kept
            = KeepTopicCandidates(std::move(candidates), best, options.minRatio, true, 0.6);
        for (const TopicCandidate& c : kept) {
            QString line = c.scoreText();
            // Only a phrase kept for several topics carries the two extra figures. findDuplicates
            // reads them back by position as the second and third field, so their order and the
            // separating blanks have to stay.
            if (kept.size() > 1)
                line += QLatin1Char(' ') + fixed(c.jaccard, 3) + QLatin1Char(' ') + fixed(c.inclusion, 4);
            associated[std::size_t(c.topic)] << line + QLatin1Char('\t') + p.text;
        }
        // Negative: where the phrase occurs without the topic.
        for (int t = 0; t < k; ++t) {
            const double a = strong[std::size_t(t)], e = total[std::size_t(t)];
            // At least four segments must hold the phrase without a strong mark for the topic.
            // Here e is the total, so weak segments count among those without the topic.
            if (!(e - a > 3))
                continue;
            const double b = e - a, c = strong_[std::size_t(t)] - a;
            const double d = n - weak_[std::size_t(t)] - strong_[std::size_t(t)] - b;
            const double score = EnrichmentPhi(a, b, c, d);
            if (!(score < 0))
                continue;
            const QString figures = fixed(score, 6) + QLatin1Char(' ') + QString::number(qint64(d)) + QLatin1Char(' ')
                + QString::number(qint64(c)) + QLatin1Char(' ') + QString::number(qint64(b)) + QLatin1Char(' ')
                + QString::number(qint64(a)) + QStringLiteral(" > ") + QString::number(nearCount[std::size_t(t)]);
            if (phraseHasKeyword(p.text, t))
                notAssociated[std::size_t(t)] << figures + QLatin1Char('\t') + p.text;
            else
                rejected_.addWord(p.text + QStringLiteral(" (") + figures + QLatin1Char(')'), t + 1);
        }
    }
    // Each list sorted as text and written from its end: the highest score first.
    const auto rewrite = [](QStringList& lines) {
        // The figures stand before the tab and have a fixed number of decimals, so sorting as text
        // sorts by score. For negative scores the reversal puts the strongest first: -0.31 comes
        // after -0.12 as text and is therefore written before it.
        sortLines(lines);
        QStringList out;
        for (qsizetype i = lines.size(); i-- > 0;) {
            const qsizetype tab = lines[i].indexOf(QLatin1Char('\t'));
            out << lines[i].mid(tab + 1) + QStringLiteral(" (") + lines[i].left(tab) + QLatin1Char(')');
        }
        return out;
    };
    for (int t = 0; t < k; ++t) {
        rows_[std::size_t(t) + 1][ColAssociated] = rewrite(associated[std::size_t(t)]);
        rows_[std::size_t(t) + 1][ColNotAssociated] = rewrite(notAssociated[std::size_t(t)]);
    }
}

// Compares the topics by how often they are strong in the same segments, clusters them, and stores
// each topic's place in order_, so that similar topics can stand side by side. The scan's marks
// have to be complete by now.
void TopicEnrichment::orderTopicsBySimilarity()
{
    const int k = topicCount_;
    if (k < 1)
        return;
    std::vector<int> strongPair(std::size_t(k) * std::size_t(k), 0), weakPair(std::size_t(k) * std::size_t(k), 0);
    std::vector<int> strongHere, weakHere;
    for (int s = 1; s <= segmentCount_; ++s) {
        strongHere.clear();
        weakHere.clear();
        for (int t = 0; t < k; ++t) {
            const int p = presence(t, s);
            if (p == 1)
                strongHere.push_back(t);
            else if (p == 2)
                weakHere.push_back(t);
        }
        // The lists ascend by topic, so a pair is counted once, under the lower topic first. The
        // loop further down reads only these cells, with j < t.
        for (std::size_t x = 0; x < strongHere.size(); ++x)
            for (std::size_t y = x + 1; y < strongHere.size(); ++y)
                ++strongPair[std::size_t(strongHere[x]) * std::size_t(k) + std::size_t(strongHere[y])];
        for (std::size_t x = 0; x < weakHere.size(); ++x)
            for (std::size_t y = x + 1; y < weakHere.size(); ++y)
                ++weakPair[std::size_t(weakHere[x]) * std::size_t(k) + std::size_t(weakHere[y])];
    }
    SimilarityClustering clustering(k);
    const double n = segmentCount_;
    for (int j = 0; j < k; ++j) {
        clustering.at(j, j) = 1.0f;
        for (int t = j + 1; t < k; ++t) {
            const double a = strongPair[std::size_t(j) * std::size_t(k) + std::size_t(t)];
            const double weak = weakPair[std::size_t(j) * std::size_t(k) + std::size_t(t)];
            const double sj = strong_[std::size_t(j)], st = strong_[std::size_t(t)];
            // The last argument counts segments where neither topic is strong, less those where
            // both are weak. With 100 segments, 30 and 20 strong, 10 in common and 5 weak in both
            // it is 100 + 10 - 20 - 5 - 30 = 55, and the four cells add up to 95.
            const double phi = EnrichmentPhi(a, sj - a, st - a, n + a - st - weak - sj);
            clustering.at(j, t) = clustering.at(t, j) = float(phi);
        }
    }
    clustering.cluster();
    const std::vector<int>& leaves = clustering.leafOrder();
    // The leaves are topic numbers from 1, unlike the matrix above, which counts from 0. Places
    // are stored from 1 as well, so a 0 in order_ means that no place was given.
    for (std::size_t i = 0; i < leaves.size(); ++i)
        if (leaves[i] >= 1 && leaves[i] < int(order_.size()))
            order_[std::size_t(leaves[i])] = int(i) + 1;
}

// Makes two tables from the finished columns: phrases associated with two topics or more, and
// phrases that count against one topic while at least two others have them. Both show topic names,
// hence the names have to be built before.
void TopicEnrichment::findDuplicates()
{
    duplicates_.clear();
    nonAssociations_.clear();
    const auto keyOf = [](const QString& line) {
        const qsizetype p = line.indexOf(QLatin1Char('('));
        // The key keeps the opening parenthesis, "tax reform (". It marks the end of the phrase,
        // so that the prefix test further down does not take "tax reform bill" for the same
        // phrase.
        return (p < 0 ? line : line.left(p + 1)).trimmed();
    };
    // A set of rows per key, so a phrase listed twice in one topic still counts as one topic.
    QHash<QString, QSet<int>> topicsOfKey;
    for (int r = 1; r < rowCount(); ++r)
        for (const QString& line : rows_[std::size_t(r)][ColAssociated])
            topicsOfKey[keyOf(line)].insert(r);
    const auto duplicate = [&](const QString& key) {
        const auto it = topicsOfKey.constFind(key);
        return it != topicsOfKey.constEnd() && it.value().size() >= 2;
    };
    std::vector<std::pair<QString, std::array<QString, 6>>> rows;
    for (int r = 1; r < rowCount(); ++r)
        for (const QString& line : rows_[std::size_t(r)][ColAssociated]) {
            if (!duplicate(keyOf(line)))
                continue;
            // The score part "score jaccard inclusion" read field by field.
            const qsizetype p = line.indexOf(QLatin1Char('('));
            QString inside = line.mid(p + 1);
            inside.remove(QLatin1Char(')'));
            // value() yields an empty text for a field that is not there, so a line with the score
            // alone leaves the other cells blank instead of reading past the list.
            const QStringList fields = inside.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            std::array<QString, 6> cells;
            cells[0] = TextBeforeParen(line);
            cells[1] = fields.value(0);
            cells[2] = topicName(r).replace(kLineBreak, QStringLiteral(" & "));
            cells[3] = fields.value(1);
            cells[4] = fields.value(2);
            rows.emplace_back(line + QLatin1Char('\t') + cells[2], cells);
        }
    std::stable_sort(
        rows.begin(), rows.end(), [](const auto& a, const auto& b) { return AsciiCaseLess()(a.first, b.first); });
    for (auto& [key, cells] : rows)
        duplicates_.push_back(cells);
    for (int r = 1; r < rowCount(); ++r)
        for (const QString& line : rows_[std::size_t(r)][ColNotAssociated]) {
            const QString key = keyOf(line);
            if (!duplicate(key))
                continue;
            std::array<QString, 3> cells;
            // Removes the blank and the parenthesis from the key: "tax reform (" has 12
            // characters, and the first 10 are the phrase.
            cells[0] = key.left(key.size() - 2);
            cells[1] = topicName(r).replace(kLineBreak, QStringLiteral(" & "));
            QStringList with;
            for (int o = 1; o < rowCount(); ++o)
                for (const QString& other : rows_[std::size_t(o)][ColAssociated])
                    if (other.startsWith(key))
                        with << topicName(o).replace(kLineBreak, QStringLiteral(" & ")) + QStringLiteral(" - ") + other;
            cells[2] = joinLines(with);
            nonAssociations_.push_back(cells);
        }
}

// Writes each topic's keyword text anew from its keywords and its associated phrases scored 0.2 or
// more. The keywords themselves get ranks 10000, 9999 and so on, which keeps their order, while a
// phrase scored 0.35 ranks at 3500.
void TopicEnrichment::mergeTopicKeywords()
{
    for (int r = 1; r < rowCount(); ++r) {
        const Row& row = rows_[std::size_t(r)];
        std::vector<std::pair<int, QString>> items;
        for (const QString& line : row[ColAssociated]) {
            const double score = ScoreAfterParen(line, 1, 6);
            if (score >= 0.2)
                items.emplace_back(
                    int(std::lround(score * 10000)), line.left(line.indexOf(QLatin1Char('('))).trimmed());
        }
        for (int i = 0; i < row[ColKeywords].size(); ++i)
            items.emplace_back(10000 - i, row[ColKeywords][i]);
        std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : AsciiCaseLess()(a.second, b.second);
        });
        // The words first, then the phrases: a phrase scored as high as a keyword (1.0 ties with the first
        // one) would otherwise open the cell with the empty line meant to stand before the phrases, and
        // a one-line row would show nothing of its keywords.
        std::stable_partition(
            items.begin(), items.end(), [](const auto& item) { return !item.second.contains(QLatin1Char(' ')); });
        QString text;
        bool phrases = false;
        for (const auto& [value, item] : items) {
            // The first item with a blank opens the block of phrases, set off by an empty line.
            // After the partition all later items are phrases too, so the break is written once.
            if (!phrases && item.contains(QLatin1Char(' '))) {
                phrases = true;
                text += QStringLiteral("\n\n");
            }
            text += item + QStringLiteral("; ");
        }
        keywordTexts_[r] = text;
    }
}

// Replaces the names in the grid, also those that came with the topics. Phrases with a score at or
// above the suggestion limit come first, keywords fill in. A topic with neither ends up without a
// name.
void TopicEnrichment::buildTopicNames()
{
    const double limit = options.suggestionScoreLimit;
    for (int r = 1; r < rowCount(); ++r) {
        Row& row = rows_[std::size_t(r)];
        QStringList phrases;
        for (const QString& line : row[ColAssociated])
            if (ScoreAfterParen(line, 1, 5) >= limit)
                phrases << TextBeforeParen(line);
        QStringList keywords;
        // Takes the word before the first blank, so a weight written behind a keyword does not get
        // into the name.
        for (const QString& line : row[ColKeywords])
            keywords << line.trimmed().section(QLatin1Char(' '), 0, 0);
        QString name;
        // The best phrase names the topic only when KeywordRank puts it below 4; otherwise the
        // name stays empty and the steps below try other sources.
        if (!phrases.isEmpty() && KeywordRank(phrases[0], keywords) < 4)
            name = phrases[0];
        if (phrases.size() >= 2 && !options.shortNames) {
            const QStringList second = phrases[1].split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // The second phrase is refused if its first or last word already occurs in the name,
            // which would say the same thing twice. If the name is still empty, the text begins
            // with a line break; the trim at the end takes it away.
            if (!second.isEmpty() && !name.contains(second.first()) && !name.contains(second.last())
                && KeywordRank(phrases[1], keywords) < 4)
                name += kLineBreak + phrases[1];
            if (!name.contains(kLineBreak) && !keywords.isEmpty()) {
                if (AddsToName(keywords[0], name))
                    name += kLineBreak + keywords[0];
                else if (keywords.size() > 1 && AddsToName(keywords[1], name))
                    name += kLineBreak + keywords[1];
            }
        }
        // The fallback is the first keyword and the first of the next three with another stem. For
        // "tax", "taxes" and "budget" the second is passed over if it has the stem of "tax", and
        // the name is "tax" and "budget".
        if (name.trimmed().isEmpty() && !keywords.isEmpty()) {
            name = keywords[0];
            for (int i = 1; i <= 3 && i < keywords.size(); ++i)
                if (!SameStem(keywords[0], keywords[i])) {
                    name += kLineBreak + keywords[i];
                    break;
                }
        }
        name = name.trimmed();
        row[ColName] = name.split(kLineBreak, Qt::SkipEmptyParts);
    }
}

// Single words from the columns between ColKeywords and ColRejected, which have to stay adjacent
// in the enumeration. Each line is cut before its figures in parentheses. Repeated words stay;
// findMisspellings removes them where it matters.
QStringList TopicEnrichment::collectTopicWords(int r) const
{
    QStringList words;
    const Row& row = rows_[std::size_t(r)];
    for (int c = ColKeywords; c <= ColRejected; ++c)
        for (const QString& line : row[std::size_t(c)]) {
            QString text = line;
            if (const qsizetype p = text.indexOf(QStringLiteral(" (")); p >= 0)
                text = text.left(p);
            for (const QString& w : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                words << w;
        }
    return words;
}

// A second reading of the text that suggests single words for each topic. It builds on an earlier
// run: the grid's phrases feed the dictionary, so segments are marked more fully, and rejected_
// still holds the phrases turned down. The marks and counts of the first scan are replaced.
void TopicEnrichment::processSegmentsForWords()
{
    progress->show(QCoreApplication::translate("TopicEnrichment", "Optimization (4 of 9)"), 0, true);
    buildTopicDictionary(true);
    segmentWords_.clear();
    hapax_.clear();
    for (const auto& [word, frequency] : source->leftoverWords())
        if (frequency < 2)
            hapax_.insert(source->caseFold(word), true);
    scanTopicSegments(2);
    const int k = topicCount_;
    std::vector<QStringList> suggested(static_cast<std::size_t>(k));
    const QStringList words = segmentWords_.keys();
    for (int i = 0; i < words.size(); ++i) {
        if (due())
            progress->show(QCoreApplication::translate("TopicEnrichment", "Optimization (5 of 9)"),
                100.0 * i / std::max<qsizetype>(1, words.size()), true);
        if (stopped())
            break;
        const std::vector<qint32> segments = segmentWords_.getRecords(words[i]);
        // A word has to occur in at least ten segments; on fewer, the score would rest on chance.
        if (segments.size() <= 9)
            continue;
        std::vector<TopicCandidate> candidates;
        double best = -1e300;
        for (int t = 0; t < k; ++t) {
            double nStrong = 0, zAbsent = 0;
            for (qint32 s : segments) {
                const int p = presence(t, s);
                nStrong += p == 1 ? 1 : 0;
                zAbsent += p == 0 ? 1 : 0;
            }
            // Share of the word's segments where the topic is strong, weak ones left aside. A word
            // found only in weak segments has no basis for a share and gets 0 instead of a
            // division by zero.
            const double share = nStrong + zAbsent > 0 ? nStrong / (nStrong + zAbsent) : 0.0;
            const double phi = EnrichmentPhi(nStrong, zAbsent, strong_[std::size_t(t)] - nStrong,
                segmentCount_ - strong_[std::size_t(t)] - weak_[std::size_t(t)] - zAbsent);
            best = std::max(best, phi);
            if (phi > options.minimumR)
                candidates.push_back({ phi, t, 0.0, share, int(nStrong) });
        }
        for (const TopicCandidate& c : KeepTopicCandidates(std::move(candidates), best, options.minRatio, false, 0.5))
            suggested[std::size_t(c.topic)] << words[i] + QStringLiteral(" (") + c.scoreText() + QLatin1Char(')');
    }
    for (int t = 0; t < k; ++t)
        rows_[std::size_t(t) + 1][ColWords] = suggested[std::size_t(t)];
    // "Revision": rejected phrases holding a suggested word.
    const QStringList keys = rejected_.keys();
    for (int r = 1; r < rowCount(); ++r) {
        if (due())
            progress->show(
                QCoreApplication::translate("TopicEnrichment", "Revision (6 of 9)"), 100.0 * r / rowCount(), true);
        Row& row = rows_[std::size_t(r)];
        QStringList listed;
        // Blanks on both sides, as for the phrase below, make the search match whole words.
        for (const QString& line : row[ColWords])
            listed << QLatin1Char(' ') + line.left(line.indexOf(QLatin1Char('('))).trimmed() + QLatin1Char(' ');
        row[ColRejected].clear();
        for (const QString& key : keys) {
            const QString phrase = QLatin1Char(' ') + key.left(key.indexOf(QStringLiteral(" ("))) + QLatin1Char(' ');
            const bool has
                = std::any_of(listed.begin(), listed.end(), [&](const QString& w) { return phrase.contains(w); });
            if (!has)
                continue;
            // The phrase was rejected for particular topics only. Without this test it would show
            // up under each topic that suggests one of its words.
            const std::vector<qint32> topics = rejected_.getRecords(key);
            if (std::find(topics.begin(), topics.end(), r) != topics.end())
                row[ColRejected] << key;
        }
        std::stable_sort(row[ColWords].begin(), row[ColWords].end(), [](const QString& a, const QString& b) {
            const qint64 x = std::llround(ScoreAfterParen(a, 1, 5) * 1000),
                         y = std::llround(ScoreAfterParen(b, 1, 5) * 1000);
            return x != y ? x > y : AsciiCaseLess()(a, b);
        });
        // These scores are negative, so the absolute value puts the strongest contradiction first.
        // Equal scores keep the order of the keys.
        std::stable_sort(row[ColRejected].begin(), row[ColRejected].end(), [](const QString& a, const QString& b) {
            const qint64 x = std::llround(std::fabs(ScoreAfterParen(a, 1, 8)) * 1000000);
            const qint64 y = std::llround(std::fabs(ScoreAfterParen(b, 1, 8)) * 1000000);
            return x > y;
        });
        const QString number = row[ColNo].value(0);
        for (QString& line : row[ColKeywords]) {
            // An earlier weight is cut off before the new one is added, so that repeated passes do
            // not pile up parentheses. The loading is looked up by the bare keyword.
            QString keyword = line;
            if (const qsizetype p = keyword.indexOf(QStringLiteral(" (")); p >= 0)
                keyword = keyword.left(p);
            line = keyword + QStringLiteral(" (") + fixed(GetTopicWordLoading(topicWordTable, keyword, number), 4)
                + QLatin1Char(')');
        }
    }
    segmentWords_.clear();
    dictionary_.clear();
}

bool TopicEnrichment::checkCorrectionWithSpeller(
    const QString& misspelling, QString& topicWord, const EnrichmentSpeller& speller) const
{
    // A topic word this close to the misspelling is accepted without asking the speller, and so is
    // any word if there is no speller. False means "keep the correction", true means "drop it";
    // findMisspellings writes a correction only on false.
    const double a = LevenshteinSimilarity(misspelling, topicWord);
    if (a > 0.858 || !speller.suggestions)
        return false;
    // The leftover words, folded: made once during a spelling pass, else for this call.
    QSet<QString> own;
    // The set is costly to make and the same for the whole pass, so it is kept in leftoverSet_
    // while findMisspellings runs. Outside a pass it is made for this call only, as the source's
    // words may have changed since.
    if (!spellingPass_ || leftoverSet_.isEmpty()) {
        for (const auto& [word, frequency] : source->leftoverWords())
            own.insert(source->caseFold(word));
        if (spellingPass_)
            leftoverSet_ = own;
    }
    const QSet<QString>& leftovers = spellingPass_ ? leftoverSet_ : own;
    const QString target = QLatin1Char(' ') + topicWord + QLatin1Char(' ');
    // A suggestion has to be closer to the misspelling than the topic word is, and closer than the
    // suggestions taken before it. It also has to stand in the text as a leftover word, or hold
    // the topic word as one of several words.
    double best = a;
    QString chosen;
    for (const QString& suggestion : speller.suggestions(misspelling)) {
        const double sim = LevenshteinSimilarity(suggestion, misspelling);
        if (!(sim > best))
            continue;
        const QString folded = source->caseFold(suggestion);
        if (leftovers.contains(folded)
            || (suggestion.contains(QLatin1Char(' '))
                && (QLatin1Char(' ') + folded + QLatin1Char(' ')).contains(target))) {
            best = sim;
            chosen = suggestion;
        }
    }
    if (chosen.isEmpty())
        return false;
    const QString folded = source->caseFold(chosen);
    if ((QLatin1Char(' ') + folded + QLatin1Char(' ')).contains(target)) {
        // The better suggestion still holds the topic word, so the correction stays and takes the
        // fuller form: for "thegovernment" and the topic word "government", the suggestion "the
        // government" becomes the target. Any other closer word means that the misspelling belongs
        // to that word, and the correction is dropped.
        topicWord = folded;
        return false;
    }
    return true;
}

// Three steps: compare leftover words with topic words, let the speller check the best match of
// each, and give each correction to the topics that hold its target. Needs the phrase columns
// filled, as the topic words come from them.
void TopicEnrichment::findMisspellings(const EnrichmentSpeller& speller)
{
    leftoverSet_.clear();
    spellingPass_ = true;
    // Ends the pass when the function is left, also by an exception from the source or speller.
    // Otherwise later calls of checkCorrectionWithSpeller would go on using the cached words.
    struct EndPass {
        TopicEnrichment* e;
        ~EndPass()
        {
            e->spellingPass_ = false;
            e->leftoverSet_.clear();
        }
    } endPass { this };
    QStringList topicWords;
    for (int r = 1; r < rowCount(); ++r)
        topicWords << collectTopicWords(r);
    std::sort(topicWords.begin(), topicWords.end(), AsciiCaseLess());
    // unique drops only equal neighbours, so the sort has to come first. The filter then keeps
    // words of five letters or more that are not excluded, since short words resemble too many
    // others.
    topicWords.erase(std::unique(topicWords.begin(), topicWords.end()), topicWords.end());
    topicWords.erase(
        std::remove_if(topicWords.begin(), topicWords.end(),
            [this](const QString& w) { return source->isExclusionWord(w) || w.size() < 5 || !IsLetterWord(w); }),
        topicWords.end());
    QSet<QString> lowerTopicWords;
    for (const QString& w : topicWords)
        lowerTopicWords.insert(w.toLower());
    // Without a speller no word counts as known, and all leftover words stay open to comparison.
    const auto known = [&](const QString& w) { return speller.isKnown && speller.isKnown(w); };

    // Leftover words that look like misspellings of topic words.
    QStringList found;
    const std::vector<std::pair<QString, qint64>> leftovers = source->leftoverWords();
    bool stop = false;
    for (std::size_t i = 0; i < leftovers.size() && !stop; ++i) {
        if (due())
            progress->show(QCoreApplication::translate("TopicEnrichment", "Misspelling identification (7 of 9)"),
                100.0 * double(i) / double(leftovers.size()), true);
        stop = stopped();
        const auto& [word, frequency] = leftovers[i];
        if (options.fast && frequency <= 1)
            continue;
        const QString lower = word.toLower();
        // The misspelling needs at least six letters. The form with a capital is tried as well,
        // because a speller may know a proper name only that way.
        if (lower.size() <= 5 || !IsLetterWord(lower) || lowerTopicWords.contains(lower) || known(lower)
            || known(CapitalizeFirst(lower)))
            continue;
        for (const QString& t : topicWords) {
            // A similarity of 0.7 allows at most 30 % of the longer word's length as edits: the bounded
            // distance stops as soon as it is exceeded (the pass compares every leftover word with every
            // topic word).
            const qsizetype longer = std::max(word.size(), t.size());
            // For a longer word of 10 letters 3 edits are allowed, for one of 9 letters 2. The
            // small addend keeps a product that lands just under a whole number from losing an
            // edit.
            const int allowed = int(std::floor(0.3 * double(longer) + 1e-9));
            // The difference in length is the least number of edits possible, so this rejects most
            // pairs without computing a distance.
            if (std::abs(word.size() - t.size()) > allowed)
                continue;
            const int distance = LevenshteinDistanceWithin(word, t, allowed);
            if (distance > allowed)
                continue;
            const double lev = LevenshteinSimilarity(word, t);
            if (lev < 0.7)
                continue;
            const double jw = JaroWinklerSimilarity(word, t, true);
            // Word, figures and topic word are set apart by tabs, and the figures have fixed
            // decimals. The sort below thus brings lines of one word together with the higher
            // similarity last, which is the line then kept.
            if (IsSpellingVariant(lev, jw))
                found << word + QLatin1Char('\t') + fixed(lev, 4) + QLatin1Char(' ') + fixed(jw, 4) + QLatin1Char('\t')
                        + t;
        }
    }
    // One target per leftover word: the last line in text order.
    sortLines(found);
    QStringList lines;
    for (int i = 0; i < found.size(); ++i) {
        const QString word = found[i].section(QLatin1Char('\t'), 0, 0);
        if (i + 1 < found.size() && found[i + 1].section(QLatin1Char('\t'), 0, 0) == word)
            continue;
        lines << found[i];
    }
    // Runs parallel to "lines"; an entry left empty means that the correction was dropped or not
    // reached, and the last step skips it.
    QStringList corrections(lines.size());
    // After a stop during the comparison, the matches found so far are taken over without the
    // speller. After a stop during the speller check, only the lines already checked yield
    // corrections.
    if (!stop)
        for (qsizetype i = lines.size(); i-- > 0;) {
            if (due())
                progress->show(QCoreApplication::translate("TopicEnrichment", "Misspelling identification (8 of 9)"),
                    100.0 * double(lines.size() - i) / double(lines.size()), true);
            if (stopped())
                break;
            const QString word = lines[i].section(QLatin1Char('\t'), 0, 0);
            QString target = lines[i].section(QLatin1Char('\t'), 2);
            if (!checkCorrectionWithSpeller(word, target, speller))
                corrections[i] = source->caseFold(word) + QStringLiteral(" = ") + source->caseFold(target);
        }
    else
        for (qsizetype i = 0; i < lines.size(); ++i)
            corrections[i] = source->caseFold(lines[i].section(QLatin1Char('\t'), 0, 0)) + QStringLiteral(" = ")
                + source->caseFold(lines[i].section(QLatin1Char('\t'), 2));
    for (int r = 1; r < rowCount(); ++r) {
        if (due())
            progress->show(QCoreApplication::translate("TopicEnrichment", "Misspelling identification (9 of 9)"),
                100.0 * r / rowCount(), true);
        Row& row = rows_[std::size_t(r)];
        row[ColMisspellings].clear();
        const QStringList words = collectTopicWords(r);
        for (const QString& line : corrections) {
            if (line.isEmpty())
                continue;
            const QString target = line.mid(line.indexOf(QStringLiteral("= ")) + 2);
            const QString padded = QLatin1Char(' ') + target + QLatin1Char(' ');
            // A correction goes to each topic that holds the target among its words, so the same
            // line may stand in several rows.
            const bool mine = std::any_of(words.begin(), words.end(), [&](const QString& w) {
                return w == target || (QLatin1Char(' ') + w + QLatin1Char(' ')).contains(padded);
            });
            if (mine)
                row[ColMisspellings] << line;
        }
    }
}

// Builds the groups of suggestions for one topic from its row, without what the topic already has.
// The order of the groups matters: suggested words decide which rejected phrases appear, and the
// items of all groups before decide which spelling corrections do. A topic without anything to
// offer gets one group that says so, thus the result is not empty.
std::vector<TopicSuggestionGroup> TopicEnrichment::suggestionTree(const QString& number, const QString& keywords,
    const QString& exceptions, const QString& corrections, int perMille) const
{
    std::vector<TopicSuggestionGroup> groups;
    const int r = topicRowOfNumber(number);
    if (r < 1) {
        groups.push_back({ QStringLiteral("NO SUGGESTION!"), {}, false });
        return groups;
    }
    const Row& row = rows_[std::size_t(r)];
    // Joined with semicolons at both ends, so that an item is searched as ";item;" and "tax" is
    // not taken as present because of "tax reform". Blanks after semicolons and line breaks are
    // removed first, or the items would not match.
    QString present = QLatin1Char(';') + keywords + QLatin1Char(';') + exceptions + QLatin1Char(';') + corrections
        + QLatin1Char(';');
    present.replace(QStringLiteral("; "), QStringLiteral(";")).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    // Starts with the lines of the name and grows by the suggested words. A rejected phrase is
    // offered only if one of its words is in this list.
    QStringList listed = row[ColName];
    QString topicText = row[ColName].join(QLatin1Char('\n'));
    QStringList unchecked = row[ColUnchecked];
    const double threshold = perMille / 1000.0;
    QString context;
    // Appends the column's fitting lines to a group and returns that group. With a caption it
    // opens a new one, without a caption it continues "into"; an empty column returns "into"
    // unchanged, so null tells the caller that no group was opened.
    const auto addGroup = [&](int column, const QString& caption, bool scores, TopicSuggestionGroup* into) {
        const QStringList& lines = row[std::size_t(column)];
        if (lines.isEmpty())
            return into;
        TopicSuggestionGroup* group = into;
        if (!caption.isEmpty()) {
            groups.push_back({ caption, {}, false });
            group = &groups.back();
        }
        if (!group)
            return group;
        for (const QString& line : lines) {
            QString item = line.contains(QLatin1Char('(')) ? TextBeforeParen(line) : line;
            if (scores) {
                const double score = ScoreAfterParen(line, 1, 5);
                // The threshold comes in thousandths: 350 means 0.35. Scores at or above the
                // suggestion limit are left out as well, the range from which buildTopicNames
                // draws its phrases.
                if (!(threshold <= score && score < options.suggestionScoreLimit))
                    continue;
                if (column == ColWords)
                    listed << item;
            }
            if (column == ColRejected) {
                const QStringList words = item.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (!std::any_of(words.begin(), words.end(), [&](const QString& w) { return listed.contains(w); }))
                    continue;
            }
            if (column == ColMisspellings) {
                const QString target = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
                const QStringList words = target.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                // A correction is shown only if a word of its target, other than an excluded one,
                // occurs in the name or in an item listed before. The source may still be null if
                // no run has taken place, hence the test.
                const bool shown = std::any_of(words.begin(), words.end(), [&](const QString& w) {
                    return !(source && source->isExclusionWord(w))
                        && context.contains(QLatin1Char(' ') + w + QLatin1Char(' '));
                });
                if (!shown)
                    continue;
                item = line;
                item.replace(QLatin1Char('='), QStringLiteral(" = "));
            } else {
                topicText += QLatin1Char('\n') + item;
            }
            if (present.contains(QLatin1Char(';') + item + QLatin1Char(';')))
                continue;
            group->items.push_back({ item, !unchecked.contains(item) });
        }
        // Computed over the whole group each time, so it is still right when a second column has
        // been added. An empty group comes out as checked, but such groups are removed at the end.
        group->checked
            = std::all_of(group->items.begin(), group->items.end(), [](const SuggestionItem& i) { return i.checked; });
        return group;
    };
    // addGroup returns a pointer into this vector, and exceptionsGroup is used after the return.
    // Room for eight groups, more than are opened here, keeps push_back from moving them and
    // leaving that pointer dangling.
    groups.reserve(8);
    addGroup(ColAssociated, QStringLiteral("SUGGESTED PHRASES"), true, nullptr);
    addGroup(ColWords, QStringLiteral("SUGGESTED WORDS"), true, nullptr);
    TopicSuggestionGroup* exceptionsGroup
        = addGroup(ColNotAssociated, QStringLiteral("EXCEPTIONS ???"), false, nullptr);
    if (exceptionsGroup)
        addGroup(ColRejected, QString(), false, exceptionsGroup);
    else
        addGroup(ColRejected, QStringLiteral("EXCEPTIONS ???"), false, nullptr);
    // Has to wait until the groups above have added their items to topicText, and has to come
    // before the corrections, which search it. Line breaks become blanks so that words at the
    // edges of a line are found as whole words.
    context = QLatin1Char(' ') + topicText + QLatin1Char(' ');
    for (QChar& c : context)
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    addGroup(ColMisspellings, QStringLiteral("SPELLING CORRECTIONS"), false, nullptr);
    groups.erase(
        std::remove_if(groups.begin(), groups.end(), [](const TopicSuggestionGroup& g) { return g.items.empty(); }),
        groups.end());
    if (groups.empty())
        groups.push_back({ QStringLiteral("NO SUGGESTION!"), {}, false });
    return groups;
}

// Remembers that an item was unticked; "item" has to be the text that suggestionTree gives, as it
// is compared literally. The removal comes first so that a repeated call does not enter it twice.
// A number found in no row is ignored.
void TopicEnrichment::setUnchecked(const QString& number, const QString& item, bool unchecked)
{
    const int r = topicRowOfNumber(number);
    if (r < 1)
        return;
    QStringList& list = rows_[std::size_t(r)][ColUnchecked];
    list.removeAll(item);
    if (unchecked)
        list << item;
    sortLines(list);
}

// Writes one line with the name per topic, followed by its entries, each with a leading tab and a
// weight in parentheses. Phrases get underscores for blanks, the form that buildTopicDictionary
// turns back into words. A weight of 0 marks an exception.
QStringList TopicEnrichment::dictionaryText(const DictionaryOptions& o, QStringList* corrections) const
{
    QStringList out;
    // With "added" set, all associated phrases scored 0 or more are written; otherwise only those
    // from 0.2, the bound that mergeTopicKeywords uses too.
    const double least = o.added ? 0.0 : 0.2;
    QStringList seen;
    for (int r = 1; r < rowCount(); ++r) {
        const Row& row = rows_[std::size_t(r)];
        const QString number = row[ColNo].value(0);
        out << row[ColName].join(QStringLiteral(" & "));
        const auto underscored = [](QString s) { return s.trimmed().replace(QLatin1Char(' '), QLatin1Char('_')); };
        for (const QString& line : row[ColKeywords]) {
            const QString keyword = TextBeforeParen(line);
            out << QLatin1Char('\t') + keyword + QStringLiteral(" (")
                    + (o.weights ? fixed(GetTopicWordLoading(topicWordTable, keyword, number), 4) : QStringLiteral("1"))
                    + QLatin1Char(')');
        }
        for (const QString& line : row[ColAssociated])
            if (ScoreAfterParen(line, 1, 6) >= least)
                out << QLatin1Char('\t') + underscored(TextBeforeParen(line)) + QStringLiteral(" (1)");
        for (const QString& line : row[ColWords]) {
            const qsizetype p = line.indexOf(QLatin1Char('('));
            const QString score = p < 0 ? QString() : line.mid(p + 1).section(QLatin1Char(')'), 0, 0);
            out << QLatin1Char('\t') + underscored(TextBeforeParen(line)) + QStringLiteral(" (") + score
                    + QLatin1Char(')');
        }
        if (o.exceptions)
            for (int c : { int(ColNotAssociated), int(ColRejected) })
                for (const QString& line : row[std::size_t(c)]) {
                    QString item = TextBeforeParen(line).trimmed();
                    // Takes one asterisk away, so "***" at the start of an item becomes "**".
                    if (item.startsWith(QStringLiteral("***")))
                        item.remove(0, 1);
                    out << QLatin1Char('\t') + underscored(item) + QStringLiteral(" (0)");
                }
        // Corrections are gathered over all topics, each once, because the same line can stand in
        // several rows. They go to the caller's list and not into the text.
        for (const QString& line : row[ColMisspellings])
            if (!seen.contains(line))
                seen << line;
    }
    // The caller may pass null if it does not want the corrections. A list that is passed is
    // overwritten in either case and comes back empty when the option is off, so nothing from an
    // earlier call remains in it.
    if (corrections)
        *corrections = o.misspellings ? seen : QStringList();
    return out;
}

} // namespace vx
