// Phrase counting, level by level: a sequence of n words can only reach the minimum when both of its
// (n - 1)-word parts reach it (frequencies and case counts only shrink as sequences grow), so each
// level counts only the sequences whose parts survived the level before.
//
// Sequences are named by numbers, not by their words: each position of the text holds the number of
// the sequence of the current length that starts there (kNoSequence when that one did not survive), and a
// sequence of n words is the pair of the numbers of its two (n - 1)-word parts, at i and at i + 1.
// A level thus costs one look-up of a 64-bit key per position, and the memory stays at two integers
// per word whatever the length. The library's worker threads share the keys by their hash: each sees
// the positions of its own sequences in text order, so counts, cases and first positions are those
// of one thread, for any number of threads.
#include "textengine/PhraseExtractor.h"

#include "textengine/TextScanner.h"
#include "textengine/Utf8.h"
#include "textengine/WorkerPool.h"

#include <algorithm>

namespace vx::engine
{

namespace
{
    constexpr uint32_t kBreak = 0xFFFFFFFFu;
    constexpr uint32_t kNoSequence = 0xFFFFFFFFu; // no surviving sequence starts at this position

    uint64_t pairKey(uint32_t a, uint32_t b)
    {
        return (uint64_t(a) << 32) | b;
    }

    // MurmurHash3's finaliser: every bit of the key moves the low bits (the table's slot) and the high
    // bits (the thread) alike.
    uint64_t mix(uint64_t k)
    {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdULL;
        k ^= k >> 33;
        k *= 0xc4ceb9fe1a85ec53ULL;
        k ^= k >> 33;
        return k;
    }

    // The thread (of `threads`) that counts the key with this hash.
    size_t threadOf(uint64_t hash, size_t threads)
    {
        return static_cast<size_t>(((hash >> 32) * threads) >> 32);
    }

    // A table from 64-bit keys to values held in the slots themselves, so that a look-up reaches one
    // place of memory: open addressing with linear probing, at most three quarters full. The key ~0 is
    // never stored (it would pair two kNoSequence). hash is always mix(key).
    template <class Value> class KeyTable
    {
    public:
        KeyTable() { rehash(1024); }
        size_t size() const { return m_size; }
        // Empties the table but keeps its memory: memory the process has not touched before costs more
        // to reach (on a virtual machine especially) than clearing what it has.
        void clear()
        {
            if (m_size == 0)
                return;
            std::fill(m_slots.begin(), m_slots.end(), Slot {});
            m_size = 0;
        }
        void prefetch(uint64_t hash) const { __builtin_prefetch(&m_slots[hash & m_mask]); }
        // The value of key, a new Value {} when the key is new.
        Value& at(uint64_t key, uint64_t hash, bool& added)
        {
            if ((m_size + 1) * 4 > m_slots.size() * 3)
                rehash(m_slots.size() * 2);
            for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
                Slot& s = m_slots[i];
                if (s.key == key) {
                    added = false;
                    return s.value;
                }
                if (s.key == kEmpty) {
                    s.key = key;
                    ++m_size;
                    added = true;
                    return s.value;
                }
            }
        }
        // The value of key, null when the key was never given.
        const Value* find(uint64_t key, uint64_t hash) const
        {
            for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
                const Slot& s = m_slots[i];
                if (s.key == key)
                    return &s.value;
                if (s.key == kEmpty)
                    return nullptr;
            }
        }
        // f(value) for every key, in the order of the slots.
        template <class F> void forEach(F f)
        {
            for (Slot& s : m_slots)
                if (s.key != kEmpty)
                    f(s.value);
        }

    private:
        static constexpr uint64_t kEmpty = ~uint64_t(0);
        struct Slot {
            uint64_t key = kEmpty;
            Value value {};
        };
        void rehash(size_t capacity)
        {
            std::vector<Slot> old(capacity);
            old.swap(m_slots);
            m_mask = capacity - 1;
            for (const Slot& s : old) {
                if (s.key == kEmpty)
                    continue;
                size_t i = mix(s.key) & m_mask;
                while (m_slots[i].key != kEmpty)
                    i = (i + 1) & m_mask;
                m_slots[i] = s;
            }
        }
        std::vector<Slot> m_slots;
        size_t m_mask = 0, m_size = 0;
    };

    // Positions are taken in groups of this many: the table slots of a group are asked for before the
    // first is used, so that their memory comes in together rather than one miss after the other.
    constexpr size_t kGroup = 16;
} // namespace

PhraseExtractor::PhraseExtractor(int minWords, int maxWords, int minimum, bool minimumCountsCases)
    : m_minWords(std::clamp(minWords, 1, 50))
    , m_maxWords(std::clamp(maxWords, m_minWords, 50))
    , m_minimum(std::max(1, minimum))
    , m_countsCases(minimumCountsCases)
{
}

PhraseExtractor::~PhraseExtractor()
{
    stop();
}

void PhraseExtractor::addText(std::string_view text, uint32_t record)
{
    stop();
    struct Sink {
        PhraseExtractor& pe;
        std::string_view text;
        uint32_t record;
        uint32_t lastSentence = 0, lastLine = 0;
        bool open = false;
        void line(uint32_t, bool) { }
        void sentence(uint32_t, size_t, size_t, bool) { }
        void token(size_t b, size_t e, uint32_t, uint32_t, uint32_t s, uint32_t l)
        {
            if (!open || s != lastSentence || l != lastLine) {
                pe.m_stream.push_back(kBreak);
                pe.m_segments.emplace_back(static_cast<uint32_t>(pe.m_stream.size()), record);
                lastSentence = s;
                lastLine = l;
                open = true;
            }
            const std::string w = toUpperUtf8(wordForm(text.substr(b, e - b), false));
            auto it = pe.m_wordIds.find(w);
            if (it == pe.m_wordIds.end()) {
                it = pe.m_wordIds.emplace(w, static_cast<uint32_t>(pe.m_words.size())).first;
                pe.m_words.push_back(w);
                pe.m_excluded.push_back(-1);
            }
            pe.m_stream.push_back(it->second);
        }
    } sink { *this, text, record };
    static const CharClasses classes { ScanOptions {} };
    scanText(text, classes, sink);
}

bool PhraseExtractor::keeps(const Stat& s) const
{
    if (!m_hapax && s.frequency < 2)
        return false;
    return (m_countsCases ? s.cases : s.frequency) >= static_cast<uint32_t>(m_minimum);
}

void PhraseExtractor::start(int count)
{
    stop();
    // The exclusion test belongs to the caller's thread: ask it now for every word.
    for (size_t w = 0; w < m_words.size(); ++w)
        if (m_excluded[w] < 0)
            m_excluded[w] = m_isExcluded && m_isExcluded(m_words[w]) ? 1 : 0;
    m_stop = false;
    m_finished = false;
    m_step = Sorting;
    m_progress = 0;
    m_list.clear();
    m_locations.clear();
    m_sections.clear();
    m_thread = std::thread(&PhraseExtractor::run, this, count);
}

void PhraseExtractor::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

std::string PhraseExtractor::phraseList() const
{
    std::unique_lock<std::mutex> lock(m_finishing);
    m_finishedChanged.wait(lock, [this] { return m_finished.load(); });
    return m_list;
}

std::string PhraseExtractor::phraseText(const Phrase& p) const
{
    std::string out;
    for (uint32_t k = 0; k < p.words; ++k) {
        if (k)
            out += ' ';
        out += m_words[m_stream[p.stat.first + k]];
    }
    return out;
}

void PhraseExtractor::writeLocations(const std::vector<Phrase>& listed)
{
    // The listed phrases as a tree of word ids (node 0 the root, a child under the key (node, word)),
    // walked from every position of the text: one pass finds every phrase's records and sections.
    KeyTable<uint32_t> children;
    std::vector<int32_t> phraseAt(1, -1); // per node: the listed phrase that ends there
    for (size_t p = 0; p < listed.size(); ++p) {
        uint32_t node = 0;
        for (uint32_t k = 0; k < listed[p].words; ++k) {
            const uint64_t key = pairKey(node, m_stream[listed[p].stat.first + k]);
            bool added = false;
            uint32_t& child = children.at(key, mix(key), added);
            if (added) {
                child = static_cast<uint32_t>(phraseAt.size());
                phraseAt.push_back(-1);
            }
            node = child;
        }
        phraseAt[node] = static_cast<int32_t>(p);
    }
    // The segments are shared among the threads in runs; each run's findings (phrase, segment) are
    // in text order, and the runs are joined in order.
    WorkerPool& pool = WorkerPool::instance();
    const size_t segments = m_segments.size(), total = m_stream.size();
    const size_t runs = std::min(segments, static_cast<size_t>(std::max(1, pool.threadCount())) * 4);
    std::vector<std::vector<std::pair<uint32_t, uint32_t>>> found(runs);
    pool.forEach(runs, [&](size_t r) {
        for (size_t s = segments * r / runs; s < segments * (r + 1) / runs && !m_stop; ++s) {
            const size_t begin = m_segments[s].first;
            const size_t end = s + 1 < segments ? m_segments[s + 1].first - 1 : total;
            for (size_t i = begin; i < end; ++i) {
                uint32_t node = 0;
                for (size_t k = i; k < end && k < i + static_cast<size_t>(m_maxWords); ++k) {
                    const uint64_t key = pairKey(node, m_stream[k]);
                    const uint32_t* child = children.find(key, mix(key));
                    if (!child)
                        break;
                    node = *child;
                    if (phraseAt[node] >= 0)
                        found[r].emplace_back(static_cast<uint32_t>(phraseAt[node]), static_cast<uint32_t>(s));
                }
            }
        }
    });
    if (m_stop)
        return;
    struct Where {
        std::vector<uint32_t> records, sections;
    };
    std::vector<Where> where(listed.size());
    for (const auto& run : found)
        for (const auto& [p, s] : run) {
            Where& w = where[p];
            const uint32_t record = m_segments[s].second;
            const uint32_t section = s + 1; // sections are numbered from 1
            if (w.records.empty() || w.records.back() != record)
                w.records.push_back(record);
            if (w.sections.empty() || w.sections.back() != section)
                w.sections.push_back(section);
        }
    found.clear();
    std::string locations, sections;
    for (size_t i = 0; i < listed.size(); ++i) {
        if (i) {
            locations += "\r\n";
            sections += "\r\n";
        }
        const std::string name = phraseText(listed[i]);
        locations += name;
        sections += name;
        // A record may come back after others (texts added out of order): each is listed once.
        std::vector<uint32_t>& records = where[i].records;
        std::sort(records.begin(), records.end());
        records.erase(std::unique(records.begin(), records.end()), records.end());
        for (uint32_t r : records)
            locations += '\t' + std::to_string(r);
        for (uint32_t c : where[i].sections)
            sections += '\t' + std::to_string(c);
    }
    m_locations = std::move(locations);
    m_sections = std::move(sections);
}

// The most frequent phrases (ties in byte order of their text), as many as asked (all for wanted 0)
// and none that begins or ends with an excluded word: they say nothing of their own. With a count
// the phrases are kept in a heap whose first is the one that would go first.
struct PhraseExtractor::PhraseChoice {
    const PhraseExtractor& extractor;
    size_t wanted;
    std::vector<Phrase> chosen;
    std::string textA, textB;

    bool before(const Phrase& a, const Phrase& b)
    {
        if (a.stat.frequency != b.stat.frequency)
            return a.stat.frequency > b.stat.frequency;
        textA = extractor.phraseText(a);
        textB = extractor.phraseText(b);
        return textA < textB;
    }
    void offer(const Stat& st, uint32_t words)
    {
        const auto& excluded = extractor.m_excluded;
        const auto& stream = extractor.m_stream;
        if (excluded[stream[st.first]] == 1 || excluded[stream[st.first + words - 1]] == 1)
            return;
        const auto order = [this](const Phrase& a, const Phrase& b) { return before(a, b); };
        const Phrase p { st, words };
        if (wanted == 0) {
            chosen.push_back(p);
        } else if (chosen.size() < wanted) {
            chosen.push_back(p);
            std::push_heap(chosen.begin(), chosen.end(), order);
        } else if (before(p, chosen.front())) {
            std::pop_heap(chosen.begin(), chosen.end(), order);
            chosen.back() = p;
            std::push_heap(chosen.begin(), chosen.end(), order);
        }
    }
    void sort()
    {
        std::sort(chosen.begin(), chosen.end(), [this](const Phrase& a, const Phrase& b) { return before(a, b); });
    }
};

// The counting of one length after the other: per position the surviving sequence that starts there,
// and the tables (one a thread) of the current length's sequences.
struct PhraseExtractor::SequenceLevels {
    size_t threads;
    std::vector<uint32_t> at;
    std::vector<KeyTable<Stat>> tables;
};

namespace
{
    // A position whose key is asked of its table, waiting for its group to be handled.
    struct PendingPair {
        uint64_t key, hash;
        size_t position;
    };
} // namespace

inline void PhraseExtractor::tally(Stat& st, uint32_t record, size_t position)
{
    if (st.frequency++ == 0)
        st.first = static_cast<uint32_t>(position);
    if (st.cases == 0 || st.lastRecord != record) {
        ++st.cases;
        st.lastRecord = record;
    }
}

void PhraseExtractor::showLevel(int n, size_t done, size_t of)
{
    m_progress = static_cast<int>(((n - 1) * 100 + done * 100 / std::max<size_t>(1, of)) / m_maxWords);
}

size_t PhraseExtractor::countWords(std::vector<uint32_t>& at, PhraseChoice& choice)
{
    const size_t total = m_stream.size();
    size_t survivors = 0;
    std::vector<Stat> words(m_words.size());
    for (size_t s = 0; s < m_segments.size() && !m_stop; ++s) {
        const size_t end = s + 1 < m_segments.size() ? m_segments[s + 1].first - 1 : total;
        for (size_t i = m_segments[s].first; i < end; ++i)
            tally(words[m_stream[i]], m_segments[s].second, i);
    }
    for (size_t i = 0; i < total; ++i)
        if (m_stream[i] != kBreak && keeps(words[m_stream[i]]))
            at[i] = m_stream[i];
    for (const Stat& st : words)
        if (keeps(st)) {
            ++survivors;
            if (m_minWords <= 1)
                choice.offer(st, 1);
        }
    showLevel(2, 0, 1);
    return survivors;
}

void PhraseExtractor::countPairs(int n, SequenceLevels& levels)
{
    const size_t total = m_stream.size(), threads = levels.threads;
    const std::vector<uint32_t>& at = levels.at;
    WorkerPool::instance().forEach(threads, [&](size_t t) {
        KeyTable<Stat>& table = levels.tables[t];
        table.clear();
        size_t segment = 0, pending = 0;
        PendingPair group[kGroup];
        const auto flush = [&] {
            for (size_t g = 0; g < pending; ++g) {
                const size_t i = group[g].position;
                while (segment + 1 < m_segments.size() && m_segments[segment + 1].first <= i)
                    ++segment;
                bool added = false;
                tally(table.at(group[g].key, group[g].hash, added), m_segments[segment].second, i);
            }
            pending = 0;
        };
        for (size_t i = 0; i + 1 < total; ++i) {
            if ((i & 0xFFFF) == 0) {
                if (m_stop)
                    return;
                if (t == 0)
                    showLevel(n, i, total);
            }
            const uint32_t a = at[i], b = at[i + 1];
            if (a == kNoSequence || b == kNoSequence)
                continue;
            const uint64_t key = pairKey(a, b), hash = mix(key);
            if (threadOf(hash, threads) != t)
                continue;
            table.prefetch(hash);
            group[pending++] = { key, hash, i };
            if (pending == kGroup)
                flush();
        }
        flush();
    });
}

size_t PhraseExtractor::numberSurvivors(int n, SequenceLevels& levels, PhraseChoice& choice)
{
    // The survivors are numbered k * threads + t (k counting thread t's survivors), so that the
    // threads number theirs apart.
    const size_t threads = levels.threads;
    size_t survivors = 0;
    for (size_t t = 0; t < threads; ++t) {
        uint32_t kept = 0;
        levels.tables[t].forEach([&](Stat& st) {
            if (!keeps(st)) {
                st.lastRecord = kNoSequence;
                return;
            }
            if (n >= m_minWords)
                choice.offer(st, static_cast<uint32_t>(n));
            st.lastRecord = kept++ * static_cast<uint32_t>(threads) + static_cast<uint32_t>(t);
        });
        survivors += kept;
    }
    return survivors;
}

void PhraseExtractor::moveToLongerSequences(SequenceLevels& levels)
{
    // The positions move on to the n-word sequences, in place and in runs, one a thread: a run reads
    // the position after its end as it was before the other runs changed it.
    const size_t total = m_stream.size(), threads = levels.threads;
    std::vector<uint32_t>& at = levels.at;
    std::vector<uint32_t> afterEnd(threads, kNoSequence);
    for (size_t r = 0; r + 1 < threads; ++r)
        afterEnd[r] = at[total * (r + 1) / threads];
    WorkerPool::instance().forEach(threads, [&](size_t r) {
        const size_t end = total * (r + 1) / threads;
        size_t pending = 0;
        PendingPair group[kGroup];
        const auto flush = [&] {
            for (size_t g = 0; g < pending; ++g)
                at[group[g].position]
                    = levels.tables[threadOf(group[g].hash, threads)].find(group[g].key, group[g].hash)->lastRecord;
            pending = 0;
        };
        for (size_t i = total * r / threads; i < end; ++i) {
            const uint32_t a = at[i];
            if (a == kNoSequence)
                continue;
            const uint32_t b = i + 1 < end ? at[i + 1] : afterEnd[r];
            if (b == kNoSequence) {
                at[i] = kNoSequence;
                continue;
            }
            const uint64_t key = pairKey(a, b), hash = mix(key);
            levels.tables[threadOf(hash, threads)].prefetch(hash);
            group[pending++] = { key, hash, i };
            if (pending == kGroup)
                flush();
        }
        flush();
    });
}

void PhraseExtractor::countSequences(PhraseChoice& choice)
{
    SequenceLevels levels { static_cast<size_t>(std::max(1, WorkerPool::instance().threadCount())),
        std::vector<uint32_t>(m_stream.size(), kNoSequence), {} };
    // One word: counted by word id.
    size_t survivors = countWords(levels.at, choice);
    // n words: the pair of the (n - 1)-word sequences at i and at i + 1, counted in one table a thread.
    // Once a level is counted, a sequence's lastRecord has served: it takes the sequence's number at
    // the next level (kNoSequence when it failed).
    levels.tables = std::vector<KeyTable<Stat>>(levels.threads);
    for (int n = 2; n <= m_maxWords && survivors > 0 && !m_stop; ++n) {
        countPairs(n, levels);
        if (m_stop)
            break;
        survivors = numberSurvivors(n, levels, choice);
        if (survivors == 0 || n == m_maxWords)
            break;
        moveToLongerSequences(levels);
    }
}

std::string PhraseExtractor::listText(const std::vector<Phrase>& chosen) const
{
    std::string list;
    for (size_t i = 0; i < chosen.size() && !m_stop; ++i) {
        const Stat& st = chosen[i].stat;
        if (i)
            list += "\r\n";
        list += phraseText(chosen[i]);
        list += '\x1F' + std::to_string(st.frequency) + '\x1F' + std::to_string(st.cases) + '\x1F'
            + std::to_string(chosen[i].words);
    }
    return list;
}

void PhraseExtractor::run(int count)
{
    PhraseChoice choice { *this, count > 0 ? static_cast<size_t>(count) : 0, {}, {}, {} };
    countSequences(choice);

    m_step = Loading;
    m_progress = 100;
    m_step = PruningFirst;
    m_progress = 100;
    m_step = PruningSecond;
    choice.sort();
    m_progress = 100;
    // Indexing: the list the program reads.
    m_step = Indexing;
    m_list = listText(choice.chosen);
    writeLocations(choice.chosen);
    m_progress = 100;
    {
        std::lock_guard<std::mutex> lock(m_finishing);
        m_finished = true;
    }
    m_finishedChanged.notify_all();
}

} // namespace vx::engine
