// Phrase counting, level by level: a sequence of n words can only reach the minimum when both of its
// (n - 1)-word parts reach it (frequencies and case counts only shrink as sequences grow), so each
// level counts only the sequences whose parts survived the level before.
//
// Sequences are named by numbers, not by their words: each position of the text holds the number of
// the sequence of the current length that starts there (kNoSequence when that one did not survive), and a
// sequence of n words is the pair of the numbers of its two (n - 1)-word parts, at i and at i + 1.
// A level thus costs one look-up of a 64-bit key per position. Memory is what bounds the counting: the
// words take two bytes a position, the numbers three (pairs of words are read from the words
// themselves), and the sequences of a level are counted in rounds, each taking the keys whose hash
// falls in one share of the hash space, so that the tables of the threads' rounds hold together about
// one key for every 32 positions; only the survivors of a level are kept from one round to the next.
// The library's worker threads count a slice of the hash space each. Where a level's keys need many
// rounds, each thread reads only its part of the text, putting the pairs of several rounds into buckets
// by slice and round (about half a byte a position), and each then counts its slice's buckets in text
// order; where few rounds take all the keys, each thread reads the whole text for its slice, as the
// buckets would hold the pairs of few rounds. Either way a slice's positions come in text order, so
// counts, cases and first positions are those of one walk of the text, for any number of threads.
#include "textengine/PhraseExtractor.h"

#include "textengine/ByteStream.h"
#include "textengine/TextScanner.h"
#include "textengine/Utf8.h"
#include "textengine/WorkerPool.h"

#include <algorithm>
#include <charconv>
#include <functional>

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
    // bits (the round and the thread) alike.
    uint64_t mix(uint64_t k)
    {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdULL;
        k ^= k >> 33;
        k *= 0xc4ceb9fe1a85ec53ULL;
        k ^= k >> 33;
        return k;
    }

    // A table from 64-bit keys to values held in the slots themselves, so that a look-up reaches one
    // place of memory: open addressing with linear probing, at most three quarters full. The key ~0 is
    // never stored (it would pair two kNoSequence). hash is always mix(key). A key's first slot is the
    // high half of hash times the capacity, so that the capacity need not be a power of two: the
    // threads' survivors are split over as many tables as threads, and rounding each up to a power of
    // two took up to twice the room one table of the same keys takes. The slots live in pages of their
    // own, given back to the system when the table grows or goes: the allocator keeps what a thread
    // frees in that thread's arena, and on eight threads the workers' tables, made and grown on the
    // workers, left about a megabyte and a half an arena (the old slots of each growth, the tables of
    // the level before) on top of the tables in use.
    template <class Value> class KeyTable
    {
    public:
        KeyTable() { rehash(1024); }
        KeyTable(KeyTable&& o) noexcept { swap(o); }
        KeyTable& operator=(KeyTable&& o) noexcept
        {
            KeyTable gone(std::move(o));
            swap(gone);
            return *this;
        }
        size_t size() const { return m_size; }
        // Room for `keys` keys without growing. The room made has an eighth more: callers ask again as
        // their estimate moves, and every move up would otherwise hold the old slots and the new ones
        // at once.
        void reserve(size_t keys)
        {
            if (keys * 4 > m_capacity * 3)
                rehash((keys + keys / 8) * 4 / 3 + 1);
        }
        // Empties the table but keeps its memory: memory the process has not touched before costs more
        // to reach (on a virtual machine especially) than clearing what it has.
        void clear()
        {
            if (m_size == 0)
                return;
            std::fill(m_slots.get(), m_slots.get() + m_capacity, Slot::empty());
            m_size = 0;
        }
        void prefetch(uint64_t hash) const { __builtin_prefetch(&m_slots[slotOf(hash)]); }
        // The value of key, a new Value {} when the key is new.
        Value& at(uint64_t key, uint64_t hash, bool& added)
        {
            if ((m_size + 1) * 4 > m_capacity * 3)
                rehash(std::max<size_t>(1024, m_capacity * 2));
            for (size_t i = slotOf(hash);; i = next(i)) {
                Slot& s = m_slots[i];
                const uint64_t k = s.key();
                if (k == key) {
                    added = false;
                    return s.value;
                }
                if (k == kEmpty) {
                    s.setKey(key);
                    ++m_size;
                    added = true;
                    return s.value;
                }
            }
        }
        // The value of key, null when the key was never given.
        const Value* find(uint64_t key, uint64_t hash) const
        {
            for (size_t i = slotOf(hash);; i = next(i)) {
                const Slot& s = m_slots[i];
                const uint64_t k = s.key();
                if (k == key)
                    return &s.value;
                if (k == kEmpty)
                    return nullptr;
            }
        }
        // f(key, value) for every key, in the order of the slots.
        template <class F> void forEach(F f)
        {
            for (size_t i = 0; i < m_capacity; ++i)
                if (m_slots[i].key() != kEmpty)
                    f(m_slots[i].key(), m_slots[i].value);
        }

    private:
        static constexpr uint64_t kEmpty = ~uint64_t(0);
        // The key in two 32-bit halves, so that a slot is aligned to four bytes only: with a 32-bit value
        // a slot takes 12 bytes instead of 16. The survivors' numbers of a level are the largest table
        // (a million survivors at four times the sample: 2^21 slots), held while the next level is
        // counted; at 16 bytes a slot the extractor's peak was 2.07 times the text there.
        struct Slot {
            uint32_t halves[2];
            Value value;
            static Slot empty() { return Slot { { ~uint32_t(0), ~uint32_t(0) }, Value {} }; }
            uint64_t key() const { return uint64_t(halves[1]) << 32 | halves[0]; }
            void setKey(uint64_t k)
            {
                halves[0] = static_cast<uint32_t>(k);
                halves[1] = static_cast<uint32_t>(k >> 32);
            }
        };
        static_assert(alignof(Value) <= 4, "a slot's value is aligned as its key's halves");
        size_t slotOf(uint64_t hash) const
        {
            return static_cast<size_t>((static_cast<unsigned __int128>(hash) * m_capacity) >> 64);
        }
        size_t next(size_t i) const { return i + 1 == m_capacity ? 0 : i + 1; }
        void swap(KeyTable& o) noexcept
        {
            m_slots.swap(o.m_slots);
            std::swap(m_capacity, o.m_capacity);
            std::swap(m_size, o.m_size);
        }
        void rehash(size_t capacity)
        {
            MappedArray<Slot> old;
            old.reset(capacity);
            std::fill(old.get(), old.get() + capacity, Slot::empty());
            old.swap(m_slots);
            const size_t oldCapacity = std::exchange(m_capacity, capacity);
            for (size_t o = 0; o < oldCapacity; ++o) {
                const Slot& s = old[o];
                if (s.key() == kEmpty)
                    continue;
                size_t i = slotOf(mix(s.key()));
                while (m_slots[i].key() != kEmpty)
                    i = next(i);
                m_slots[i] = s;
            }
        }
        MappedArray<Slot> m_slots;
        size_t m_capacity = 0, m_size = 0;
    };

    // Per position of the text a sequence number or kNoSequence, in three bytes when every number is
    // below 16,777,215 and in four otherwise. A value is read and written byte by byte, so that threads
    // writing neighbouring positions never touch each other's bytes.
    class PhrasePositionIds
    {
    public:
        // n positions for numbers below `numbers`; every position is written before it is read. The
        // bytes are left as they come: their pages are first touched by the threads that write them,
        // in a loop that a stop ends, rather than all at once here.
        void assign(size_t n, uint64_t numbers)
        {
            m_width = numbers <= kNarrowNone ? 3 : 4;
            m_bytes.reset();
            m_bytes = std::make_unique_for_overwrite<uint8_t[]>(std::max<size_t>(1, n * m_width));
        }
        uint32_t operator[](size_t i) const
        {
            const uint8_t* p = &m_bytes[i * m_width];
            const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
            if (m_width == 3)
                return v == kNarrowNone ? kNoSequence : v;
            return v | uint32_t(p[3]) << 24;
        }
        void set(size_t i, uint32_t value)
        {
            uint8_t* p = &m_bytes[i * m_width];
            p[0] = uint8_t(value);
            p[1] = uint8_t(value >> 8);
            p[2] = uint8_t(value >> 16);
            if (m_width == 4)
                p[3] = uint8_t(value >> 24);
        }

    private:
        static constexpr uint32_t kNarrowNone = 0xFFFFFFu;
        std::unique_ptr<uint8_t[]> m_bytes;
        size_t m_width = 3;
    };

    // The keys the threads' tables hold together in one round: one for every 32 positions, so that the
    // tables take about as much memory as one and a half bytes a position.
    size_t phraseRoundKeys(size_t positions)
    {
        return std::max<size_t>(256, positions / 32);
    }

    // The pairs one reading of the text gathers into its buckets when several threads count: one for
    // every 8 positions, each in four bytes, so that the buckets take about half a byte a position (and
    // the part chunk of each bucket). One reading gathers at most kPhraseGroups rounds.
    size_t phraseGatheredPairs(size_t positions)
    {
        return std::max<size_t>(256, positions / 8);
    }
    constexpr size_t kPhraseGroups = 16;

    // The positions one reader gathers in one reading, by bucket (slice and round), each bucket's in
    // text order. They lie in chunks of one mapping, a chunk's first entry naming the bucket's next
    // chunk: a bucket grows without being copied, the pages touched are about the positions gathered
    // and a part chunk a bucket, and they go back to the system when the level ends. (A vector a
    // bucket, each doubling in the reader's allocator arena, took about two and a half times the
    // positions there, and the arenas kept them after the level.)
    class GatheredPairs
    {
    public:
        // Room for the pairs of `positions` positions in `buckets` buckets, in chunks of `chunk`
        // entries; only the pages a reading writes are taken.
        void prepare(size_t positions, size_t buckets, size_t chunk)
        {
            m_chunk = chunk;
            m_buckets.assign(buckets, Bucket {});
            m_pool.reset((positions / (chunk - 1) + buckets + 1) * chunk);
            m_used = 0;
        }
        // Empties the buckets for the next reading; its positions go to the pages this one took.
        void clear()
        {
            std::fill(m_buckets.begin(), m_buckets.end(), Bucket {});
            m_used = 0;
        }
        void push(size_t bucket, uint32_t position)
        {
            Bucket& b = m_buckets[bucket];
            if (b.end == b.limit) {
                const size_t c = m_used;
                m_used += m_chunk;
                if (b.size == 0)
                    b.head = c;
                else
                    m_pool[b.limit - m_chunk] = static_cast<uint32_t>(c / m_chunk);
                b.end = c + 1;
                b.limit = c + m_chunk;
            }
            m_pool[b.end++] = position;
            ++b.size;
        }
        size_t size(size_t bucket) const { return m_buckets[bucket].size; }
        // f(positions, n) for the bucket's chunks in order; f returns false to end the walk.
        template <class F> void forEachChunk(size_t bucket, F f) const
        {
            const Bucket& b = m_buckets[bucket];
            size_t c = b.head;
            for (size_t left = b.size; left > 0;) {
                const size_t n = std::min(left, m_chunk - 1);
                if (!f(&m_pool[c + 1], n))
                    return;
                left -= n;
                if (left > 0)
                    c = size_t(m_pool[c]) * m_chunk;
            }
        }

    private:
        struct Bucket {
            size_t head = 0, end = 0, limit = 0, size = 0; // end and limit: the last chunk's free room
        };
        MappedArray<uint32_t> m_pool;
        std::vector<Bucket> m_buckets;
        size_t m_chunk = 16, m_used = 0;
    };

    // Positions are taken in groups of this many: the table slots of a group are asked for before the
    // first is used, so that their memory comes in together rather than one miss after the other.
    constexpr size_t kGroup = 16;
} // namespace

void PhraseExtractor::IdStream::push_back(uint32_t id)
{
    if (!m_wide && id != kBreak && id >= kNarrowBreak)
        widen();
    // Blocks are left unfilled: the pages of the last block the text does not reach stay untouched.
    if (m_wide) {
        if ((m_size & kMask) == 0)
            m_wideBlocks.push_back(std::make_unique_for_overwrite<uint32_t[]>(kMask + 1));
        m_wideBlocks.back()[m_size++ & kMask] = id;
    } else {
        if ((m_size & kMask) == 0)
            m_narrowBlocks.push_back(std::make_unique_for_overwrite<uint16_t[]>(kMask + 1));
        m_narrowBlocks.back()[m_size++ & kMask] = id == kBreak ? kNarrowBreak : static_cast<uint16_t>(id);
    }
}

void PhraseExtractor::IdStream::widen()
{
    for (size_t b = 0; b < m_narrowBlocks.size(); ++b) {
        const size_t n = std::min(kMask + 1, m_size - (b << kShift));
        auto wide = std::make_unique_for_overwrite<uint32_t[]>(kMask + 1);
        for (size_t i = 0; i < n; ++i)
            wide[i] = m_narrowBlocks[b][i] == kNarrowBreak ? kBreak : m_narrowBlocks[b][i];
        m_narrowBlocks[b].reset();
        m_wideBlocks.push_back(std::move(wide));
    }
    m_narrowBlocks.clear();
    m_wide = true;
}

uint32_t PhraseExtractor::WordDictionary::idOf(std::string_view word)
{
    if ((size() + 1) * 2 > m_slots.size())
        grow();
    const size_t mask = m_slots.size() - 1;
    for (size_t i = std::hash<std::string_view> {}(word)&mask;; i = (i + 1) & mask) {
        if (m_slots[i] == 0) {
            const auto id = static_cast<uint32_t>(size());
            m_text += word;
            m_starts.push_back(m_text.size());
            m_slots[i] = id + 1;
            return id;
        }
        if ((*this)[m_slots[i] - 1] == word)
            return m_slots[i] - 1;
    }
}

void PhraseExtractor::WordDictionary::grow()
{
    m_slots.assign(std::max<size_t>(1024, m_slots.size() * 2), 0);
    const size_t mask = m_slots.size() - 1;
    for (size_t id = 0; id < size(); ++id) {
        size_t i = std::hash<std::string_view> {}((*this)[id]) & mask;
        while (m_slots[i] != 0)
            i = (i + 1) & mask;
        m_slots[i] = static_cast<uint32_t>(id + 1);
    }
}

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
            const std::string w = toUpperUtf8(wordForm(text.substr(b, e - b), pe.m_classes.apostropheInWords()));
            const uint32_t id = pe.m_words.idOf(w);
            if (id == pe.m_excluded.size())
                pe.m_excluded.push_back(-1);
            pe.m_stream.push_back(id);
        }
    } sink { *this, text, record };
    scanText(text, m_classes, sink);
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
    // walked from every position of the text: a walk of the text finds every phrase's sections.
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
    // The segments are shared among the threads in runs. A run meets the sections in text order, and a
    // section belongs to one run, so each phrase's sections are those of the runs in order, each once.
    // The walk is made twice: once to count each run's sections of each phrase, once to write them
    // where the counts put them with the phrase's occurrences in each, so that a section takes two
    // integers and nothing more.
    WorkerPool& pool = WorkerPool::instance();
    const size_t segments = m_segments.size(), total = m_stream.size(), phrases = listed.size();
    const size_t runs = std::min(segments, static_cast<size_t>(std::max(1, pool.threadCount())) * 4);
    const auto walk = [&](size_t r, auto&& found, auto&& again) {
        std::vector<uint32_t> lastSection(phrases, 0);
        for (size_t s = segments * r / runs; s < segments * (r + 1) / runs && !m_stop; ++s) {
            const size_t begin = m_segments[s].first;
            const size_t end = s + 1 < segments ? m_segments[s + 1].first - 1 : total;
            const uint32_t section = static_cast<uint32_t>(s + 1); // sections are numbered from 1
            for (size_t i = begin; i < end; ++i) {
                if ((i & 0xFFFF) == 0 && m_stop)
                    return;
                uint32_t node = 0;
                for (size_t k = i; k < end && k < i + static_cast<size_t>(m_maxWords); ++k) {
                    const uint64_t key = pairKey(node, m_stream[k]);
                    const uint32_t* child = children.find(key, mix(key));
                    if (!child)
                        break;
                    node = *child;
                    const int32_t p = phraseAt[node];
                    if (p < 0)
                        continue;
                    if (lastSection[static_cast<size_t>(p)] != section) {
                        lastSection[static_cast<size_t>(p)] = section;
                        found(static_cast<size_t>(p), section);
                    } else {
                        again(static_cast<size_t>(p));
                    }
                }
            }
        }
    };
    // Per run and phrase: its count of sections, then where the run writes them.
    std::vector<uint32_t> cursor(runs * phrases, 0);
    pool.forEach(runs, [&](size_t r) { walk(r, [&](size_t p, uint32_t) { ++cursor[r * phrases + p]; }, [](size_t) {}); });
    if (m_stop)
        return;
    std::vector<size_t> firstOf(phrases + 1, 0); // per phrase: where its sections begin
    for (size_t p = 0; p < phrases; ++p) {
        size_t next = firstOf[p];
        for (size_t r = 0; r < runs; ++r) {
            const uint32_t count = cursor[r * phrases + p];
            cursor[r * phrases + p] = static_cast<uint32_t>(next - firstOf[p]);
            next += count;
        }
        firstOf[p + 1] = next;
    }
    std::vector<uint32_t> sectionsOf(firstOf[phrases]), timesOf(firstOf[phrases], 0);
    pool.forEach(runs, [&](size_t r) {
        walk(
            r,
            [&](size_t p, uint32_t section) {
                const size_t at = firstOf[p] + cursor[r * phrases + p]++;
                sectionsOf[at] = section;
                timesOf[at] = 1;
            },
            [&](size_t p) { ++timesOf[firstOf[p] + cursor[r * phrases + p] - 1]; });
    });
    if (m_stop)
        return;
    cursor = {};
    writeLocationTexts(listed, firstOf, sectionsOf, timesOf);
}

namespace
{
    size_t locationNumberDigits(uint32_t v)
    {
        size_t n = 1;
        for (; v >= 10; v /= 10)
            ++n;
        return n;
    }
} // namespace

void PhraseExtractor::writeLocationTexts(const std::vector<Phrase>& listed, const std::vector<size_t>& firstOf,
    const std::vector<uint32_t>& sectionsOf, const std::vector<uint32_t>& timesOf)
{
    // The texts are made at their final size: they are the largest things the run leaves behind.
    std::vector<std::string> names(listed.size());
    // Per phrase: its records in order, each with the phrase's occurrences in it.
    std::vector<std::vector<std::pair<uint32_t, uint32_t>>> records(listed.size());
    size_t locationsSize = 0, sectionsSize = 0;
    for (size_t i = 0; i < listed.size(); ++i) {
        if (m_stop)
            return;
        names[i] = phraseText(listed[i]);
        // A record may come back after others (texts added out of order): its occurrences are added up.
        std::vector<std::pair<uint32_t, uint32_t>>& r = records[i];
        for (size_t k = firstOf[i]; k < firstOf[i + 1]; ++k) {
            const uint32_t record = m_segments[sectionsOf[k] - 1].second;
            if (!r.empty() && r.back().first == record)
                r.back().second += timesOf[k];
            else
                r.emplace_back(record, timesOf[k]);
        }
        std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        size_t kept = 0;
        for (size_t k = 0; k < r.size(); ++k) {
            if (kept && r[kept - 1].first == r[k].first)
                r[kept - 1].second += r[k].second;
            else
                r[kept++] = r[k];
        }
        r.resize(kept);
        locationsSize += (i ? 2 : 0) + names[i].size();
        sectionsSize += (i ? 2 : 0) + names[i].size();
        for (const auto& [record, times] : r)
            locationsSize += times * (1 + locationNumberDigits(record));
        for (size_t k = firstOf[i]; k < firstOf[i + 1]; ++k)
            sectionsSize += 1 + locationNumberDigits(sectionsOf[k]);
    }
    std::string locations, sections;
    locations.reserve(locationsSize);
    sections.reserve(sectionsSize);
    char digits[16];
    const auto append = [&digits](std::string& out, uint32_t v) {
        const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
        out += '\t';
        out.append(digits, end);
    };
    for (size_t i = 0; i < listed.size(); ++i) {
        if (i) {
            locations += "\r\n";
            sections += "\r\n";
        }
        locations += names[i];
        sections += names[i];
        // The record once for each occurrence: counted with its multiplicity, the list gives the
        // phrase's frequency in any group of cases.
        for (const auto& [record, times] : records[i])
            for (uint32_t t = 0; t < times; ++t)
                append(locations, record);
        for (size_t k = firstOf[i]; k < firstOf[i + 1]; ++k)
            append(sections, sectionsOf[k]);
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

// The counting of one length after the other: which words reached the minimum (the two-word level
// reads its pairs from the words), per position the surviving sequence that starts there (from the
// three-word level on), and per thread the table of its current round's sequences, the numbers of
// the level's survivors in its slice of the hash space and the phrases it offers.
struct PhraseExtractor::SequenceLevels {
    size_t threads = 1;
    size_t roundKeys = 0; // the keys of one round of one thread
    std::vector<uint8_t> keptWords;
    // The positions where a survivor of the level starts (the sum of the survivors' frequencies): no
    // later level has more survivors than the two-word level has such positions.
    uint64_t survivingPositions = 0;
    bool fromWords = true;
    PhrasePositionIds at;
    std::vector<KeyTable<Stat>> tables;
    std::vector<KeyTable<uint32_t>> survivors; // numbered from 0 in each slice
    std::vector<uint32_t> survivorsBefore; // per slice: the survivors of the slices before it
    std::vector<PhraseChoice> choices;
    // The positions one reading gathers, per reading thread, by slice and round (slice * kPhraseGroups
    // + round), in text order.
    std::vector<GatheredPairs> gathered;
    // Whether each thread reads the whole text for its slice rather than the buckets: cheaper when a
    // few rounds take all the keys of a level but the buckets would hold the pairs of few of them.
    bool readsWhole = false;

    // The sequence of the level before that starts at position i.
    __attribute__((always_inline)) uint32_t id(const IdStream& stream, size_t i) const
    {
        if (!fromWords)
            return at[i];
        const uint32_t word = stream[i];
        return word != kBreak && keptWords[word] ? word : kNoSequence;
    }
    // f(key, place * threads, i) for the pairs (i, i + 1), begin <= i < end, whose place times
    // `threads`, masked, falls in [low, low + width); false when a stop ended the walk.
    template <class F>
    bool forRoundPairs(const IdStream& stream, const std::atomic<bool>& stop, size_t begin, size_t end, uint64_t mask,
        uint64_t low, uint64_t width, F f) const;
};

namespace
{
    // A position whose key is asked of its table, waiting for its group to be handled.
    struct PendingPair {
        uint64_t key, hash;
        size_t position;
    };

    // A key's place in the hash space, 0 to 2^32 - 1: the high bits of one multiplication by 2^64 over
    // the golden ratio, which spread keys made of neighbouring numbers evenly. It is reckoned for every
    // position of every round, so it must be cheap; mix(key), the table's slot, is reckoned only for the
    // keys a round takes. Thread t of `threads` counts the keys of slice t, whose place times `threads`
    // is t * 2^32 plus an offset in [0, 2^32); a round takes the keys whose offset falls in its share,
    // the same share of every slice, so that one comparison tells whether a key is a thread's.
    constexpr uint64_t kPhraseHashSpace = uint64_t(1) << 32;
    uint64_t phrasePlace(uint64_t key)
    {
        return (key * 0x9E3779B97F4A7C15ULL) >> 32;
    }
    size_t phraseSliceOf(uint64_t key, size_t threads)
    {
        return static_cast<size_t>((phrasePlace(key) * threads) >> 32);
    }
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

void PhraseExtractor::showLevel(int n, uint64_t done, uint64_t of)
{
    m_progress = static_cast<int>(((n - 1) * 100 + done * 100 / std::max<uint64_t>(1, of)) / m_maxWords);
}

size_t PhraseExtractor::countWords(SequenceLevels& levels, PhraseChoice& choice)
{
    const size_t total = m_stream.size();
    size_t survivors = 0;
    std::vector<Stat> words(m_words.size());
    for (size_t s = 0; s < m_segments.size() && !m_stop; ++s) {
        const size_t end = s + 1 < m_segments.size() ? m_segments[s + 1].first - 1 : total;
        for (size_t i = m_segments[s].first; i < end; ++i) {
            // A segment may be a whole text without a sentence's end: the request is looked at inside it.
            if ((i & 0xFFFF) == 0 && m_stop)
                return 0;
            tally(words[m_stream[i]], m_segments[s].second, i);
        }
    }
    if (m_stop)
        return 0;
    levels.keptWords.assign(words.size(), 0);
    for (size_t w = 0; w < words.size(); ++w)
        if (keeps(words[w])) {
            levels.keptWords[w] = 1;
            ++survivors;
            if (m_minWords <= 1)
                choice.offer(words[w], 1);
        }
    showLevel(2, 0, 1);
    return survivors;
}

template <class F>
__attribute__((always_inline)) inline bool PhraseExtractor::SequenceLevels::forRoundPairs(const IdStream& stream,
    const std::atomic<bool>& stop, size_t begin, size_t end, uint64_t mask, uint64_t low, uint64_t width, F f) const
{
    if (begin >= end)
        return true;
    uint32_t b = id(stream, begin);
    for (size_t i = begin; i < end; ++i) {
        if ((i & 0xFFFF) == 0 && stop)
            return false;
        const uint32_t a = b;
        b = id(stream, i + 1);
        if (a == kNoSequence || b == kNoSequence)
            continue;
        const uint64_t key = pairKey(a, b), scaled = phrasePlace(key) * threads;
        if ((scaled & mask) - low < width)
            f(key, scaled, i);
    }
    return true;
}

void PhraseExtractor::gatherRounds(
    SequenceLevels& levels, size_t reader, uint64_t from, uint64_t width, uint64_t roundWidth)
{
    // The reader's share of the positions: their pairs of the rounds in [from, from + width) go to the
    // bucket of their slice and round, in text order. One thread counts its pairs as it reads them.
    const size_t total = m_stream.size(), threads = levels.threads;
    if (threads == 1 || levels.readsWhole || total < 2)
        return;
    GatheredPairs& gathered = levels.gathered[reader];
    gathered.clear();
    levels.forRoundPairs(m_stream, m_stop, total * reader / threads,
        std::min(total * (reader + 1) / threads, total - 1), kPhraseHashSpace - 1, from, width,
        [&](uint64_t, uint64_t scaled, size_t i) {
            const uint64_t offset = scaled & (kPhraseHashSpace - 1);
            gathered.push((scaled >> 32) * kPhraseGroups + (offset - from) / roundWidth, static_cast<uint32_t>(i));
        });
}

void PhraseExtractor::countBuckets(SequenceLevels& levels, size_t slice, size_t round, uint64_t from, uint64_t width)
{
    // The slice's pairs from every reader, the readers in text order: a key's first position and its
    // cases are those of one walk of the text, for any number of threads.
    KeyTable<Stat>& table = levels.tables[slice];
    table.clear();
    const size_t total = m_stream.size(), threads = levels.threads;
    if (total < 2)
        return;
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
    const auto add = [&](uint64_t key, uint64_t hash, size_t i) __attribute__((always_inline))
    {
        table.prefetch(hash);
        group[pending++] = { key, hash, i };
        if (pending == kGroup)
            flush();
    };
    if (threads == 1 || levels.readsWhole) {
        // The thread reads the whole text for the keys of its slice.
        const uint64_t low = (uint64_t(slice) << 32) + from;
        uint32_t b = levels.id(m_stream, 0);
        for (size_t i = 0; i + 1 < total; ++i) {
            if ((i & 0xFFFF) == 0 && m_stop)
                return;
            const uint32_t a = b;
            b = levels.id(m_stream, i + 1);
            if (a == kNoSequence || b == kNoSequence)
                continue;
            const uint64_t key = pairKey(a, b);
            if (phrasePlace(key) * threads - low < width)
                add(key, mix(key), i);
        }
    } else {
        for (size_t reader = 0; reader < threads && !m_stop; ++reader)
            levels.gathered[reader].forEachChunk(
                slice * kPhraseGroups + round, [&](const uint32_t* positions, size_t n) {
                    for (size_t k = 0; k < n; ++k) {
                        const uint32_t i = positions[k];
                        const uint64_t key = pairKey(levels.id(m_stream, i), levels.id(m_stream, i + 1));
                        add(key, mix(key), i);
                    }
                    return !m_stop;
                });
        if (m_stop)
            return;
    }
    flush();
}

size_t PhraseExtractor::keepRound(int n, SequenceLevels& levels, size_t t, uint32_t& survivors, uint64_t& positions)
{
    KeyTable<Stat>& table = levels.tables[t];
    table.forEach([&](uint64_t key, const Stat& st) {
        if (!keeps(st))
            return;
        if (n >= m_minWords)
            levels.choices[t].offer(st, static_cast<uint32_t>(n));
        if (n < m_maxWords) {
            bool added = false;
            levels.survivors[t].at(key, mix(key), added) = survivors;
        }
        ++survivors;
        positions += st.frequency;
    });
    return table.size();
}

void PhraseExtractor::countSliceAlone(int n, SequenceLevels& levels, size_t slice, uint64_t from, uint64_t width,
    uint32_t& survivors, uint64_t& positions)
{
    // The rest of the level for one slice, each round read from the whole text, in rounds of the
    // slice's own: the threads do not wait for each other between rounds.
    const uint64_t start = from;
    uint64_t counted = 0;
    while (from < kPhraseHashSpace && !m_stop) {
        width = std::min(width, kPhraseHashSpace - from);
        countBuckets(levels, slice, 0, from, width);
        if (m_stop)
            return;
        keepRound(n, levels, slice, survivors, positions);
        counted += levels.tables[slice].size();
        from += width;
        if (slice == 0)
            showLevel(n, from, kPhraseHashSpace);
        if (n < m_maxWords)
            levels.survivors[slice].reserve(size_t(double(survivors) * double(kPhraseHashSpace) / double(from) * 1.05));
        const double fitting = counted > 0 ? double(levels.roundKeys) * double(from - start) / double(counted)
                                           : double(kPhraseHashSpace);
        width
            = std::max<uint64_t>(1, uint64_t(counted >= 1000 ? fitting * 0.95 : std::min(fitting, double(width) * 8)));
    }
}

size_t PhraseExtractor::countLevel(int n, SequenceLevels& levels)
{
    // The level is counted in rounds, each taking the keys whose place falls in [from, from + width).
    // There are at most as many keys as positions: the first round takes the share of the hash space
    // that holds a round's keys even then, the next ones the share that holds them at the density of
    // keys the rounds before met (the hash spreads the keys evenly), growing at most eightfold while that
    // density rests on few keys. With several threads one reading of the text gathers the pairs of as
    // many rounds as the buckets hold at the density of pairs met so far: every thread reads its part of
    // the positions into buckets by slice and round, then for each round every thread counts its
    // slice's buckets; once the densities are known, the rest of the level may be read whole instead.
    // A slice's survivors are numbered in the order the rounds give them: any order serves, as a number
    // only names its sequence.
    const size_t threads = levels.threads, total = m_stream.size();
    WorkerPool& pool = WorkerPool::instance();
    const double roundKeys = double(levels.roundKeys) * double(threads);
    const double gatheredPairs = double(phraseGatheredPairs(total));
    std::vector<uint32_t> survivors(threads, 0);
    std::vector<uint64_t> positions(threads, 0), pairs(threads, 0);
    for (KeyTable<uint32_t>& numbers : levels.survivors)
        numbers = KeyTable<uint32_t>();
    // The buckets live while the level is counted: the positions' move to the longer sequences, which
    // takes memory of its own, comes after.
    // A chunk holds about a quarter of a bucket's pairs when one reading takes the most rounds.
    levels.gathered = std::vector<GatheredPairs>(threads > 1 ? threads : 0);
    const size_t chunk = std::clamp<size_t>(size_t(gatheredPairs) / (threads * threads * kPhraseGroups) / 4, 16, 1024);
    for (size_t r = 0; r < levels.gathered.size(); ++r)
        levels.gathered[r].prepare(
            std::min(total * (r + 1) / threads, total - 1) - std::min(total * r / threads, total - 1),
            threads * kPhraseGroups, chunk);
    levels.readsWhole = false;
    bool chosen = threads == 1;
    uint64_t from = 0, counted = 0, rounds = 1;
    uint64_t width
        = std::max<uint64_t>(1, uint64_t(double(kPhraseHashSpace) * roundKeys / double(std::max<size_t>(1, total))));
    while (from < kPhraseHashSpace && !m_stop) {
        width = std::min(width, kPhraseHashSpace - from);
        const uint64_t readWidth = std::min(width * rounds, kPhraseHashSpace - from);
        pool.forEach(threads, [&](size_t reader) { gatherRounds(levels, reader, from, readWidth, width); });
        for (uint64_t round = 0; round * width < readWidth && !m_stop; ++round) {
            const uint64_t roundFrom = from + round * width;
            const uint64_t roundWidth = std::min(width, from + readWidth - roundFrom);
            const double covered = double(roundFrom + roundWidth) / double(kPhraseHashSpace);
            pool.forEach(threads, [&](size_t slice) {
                for (size_t reader = 0; reader < threads && threads > 1; ++reader)
                    pairs[slice] += levels.gathered[reader].size(slice * kPhraseGroups + round);
                countBuckets(levels, slice, round, roundFrom, roundWidth);
                if (m_stop)
                    return;
                keepRound(n, levels, slice, survivors[slice], positions[slice]);
                // Room for the survivors the slice will have at this density, made while the table is small.
                if (n < m_maxWords)
                    levels.survivors[slice].reserve(size_t(double(survivors[slice]) / covered * 1.05));
            });
            for (size_t t = 0; t < threads; ++t)
                counted += levels.tables[t].size();
        }
        if (m_stop)
            break;
        from += readWidth;
        showLevel(n, from, kPhraseHashSpace);
        uint64_t gathered = 0;
        for (size_t t = 0; t < threads; ++t)
            gathered += pairs[t];
        const double fitting = counted > 0 ? roundKeys * double(from) / double(counted) : double(kPhraseHashSpace);
        width
            = std::max<uint64_t>(1, uint64_t(counted >= 1000 ? fitting * 0.95 : std::min(fitting, double(width) * 8)));
        // The rounds the buckets hold at the density of pairs met; less than one narrows the round.
        const double held = gathered > 0 ? gatheredPairs * double(from) / double(gathered) : double(width);
        const uint64_t keyWidth = width;
        if (held < double(width))
            width = std::max<uint64_t>(1, uint64_t(held));
        rounds = std::clamp<uint64_t>(uint64_t(held / double(width)), 1, kPhraseGroups);
        if (!chosen && counted >= 1000 && from < kPhraseHashSpace) {
            // Once the densities are known, the cheaper way for the rest of the level, in positions a
            // thread reads: the buckets cost a reading of its part of the text per reading and about
            // eight positions' worth per pair (as measured on the sample project); the whole text costs a
            // reading per round.
            chosen = true;
            const double left = double(kPhraseHashSpace - from), parts = double(threads);
            const double buckets = left / double(width * rounds) * double(total) / parts
                + 8.0 * double(gathered) * left / double(from) / parts;
            levels.readsWhole = left / double(keyWidth) * double(total) < buckets;
            if (levels.readsWhole) {
                levels.gathered = std::vector<GatheredPairs>();
                pool.forEach(threads, [&](size_t slice) {
                    countSliceAlone(n, levels, slice, from, keyWidth, survivors[slice], positions[slice]);
                });
                break;
            }
        }
    }
    levels.gathered = std::vector<GatheredPairs>();
    size_t all = 0;
    levels.survivingPositions = 0;
    for (size_t t = 0; t < threads; ++t) {
        levels.survivorsBefore[t] = static_cast<uint32_t>(all);
        all += survivors[t];
        levels.survivingPositions += positions[t];
    }
    return all;
}

void PhraseExtractor::moveToLongerSequences(SequenceLevels& levels)
{
    // The positions move on to the n-word sequences, in runs, one a thread; from the three-word level
    // on in place: a run reads the position after its end as it was before the other runs changed it.
    const size_t total = m_stream.size(), threads = levels.threads;
    if (levels.fromWords)
        levels.at.assign(total, levels.survivingPositions);
    std::vector<uint32_t> afterEnd(threads, kNoSequence);
    for (size_t r = 0; r + 1 < threads; ++r)
        if (total * (r + 1) / threads < total)
            afterEnd[r] = levels.id(m_stream, total * (r + 1) / threads);
    WorkerPool::instance().forEach(threads, [&](size_t r) {
        const size_t end = total * (r + 1) / threads;
        size_t pending = 0;
        PendingPair group[kGroup];
        const auto flush = [&] {
            for (size_t g = 0; g < pending; ++g) {
                const size_t slice = phraseSliceOf(group[g].key, threads);
                const uint32_t* number = levels.survivors[slice].find(group[g].key, group[g].hash);
                levels.at.set(group[g].position, number ? *number + levels.survivorsBefore[slice] : kNoSequence);
            }
            pending = 0;
        };
        for (size_t i = total * r / threads; i < end; ++i) {
            if ((i & 0xFFFF) == 0 && m_stop)
                return; // the positions are read no more: the level after this one is not counted
            const uint32_t a = levels.id(m_stream, i);
            const uint32_t b = a == kNoSequence ? kNoSequence : i + 1 < end ? levels.id(m_stream, i + 1) : afterEnd[r];
            if (a == kNoSequence || b == kNoSequence) {
                levels.at.set(i, kNoSequence);
                continue;
            }
            const uint64_t key = pairKey(a, b), hash = mix(key);
            levels.survivors[phraseSliceOf(key, threads)].prefetch(hash);
            group[pending++] = { key, hash, i };
            if (pending == kGroup)
                flush();
        }
        flush();
    });
    levels.fromWords = false;
    levels.keptWords = {};
    for (KeyTable<uint32_t>& numbers : levels.survivors)
        numbers = KeyTable<uint32_t>();
}

void PhraseExtractor::countSequences(PhraseChoice& choice)
{
    const size_t threads = static_cast<size_t>(std::max(1, WorkerPool::instance().threadCount()));
    SequenceLevels levels;
    levels.threads = threads;
    levels.roundKeys = phraseRoundKeys(m_stream.size()) / threads + 1;
    // One word: counted by word id.
    size_t survivors = countWords(levels, choice);
    if (m_stop)
        return;
    // n words: the pair of the (n - 1)-word sequences at i and at i + 1, counted in one table a thread.
    levels.tables = std::vector<KeyTable<Stat>>(threads);
    for (KeyTable<Stat>& table : levels.tables)
        table.reserve(levels.roundKeys);
    levels.survivors = std::vector<KeyTable<uint32_t>>(threads);
    levels.survivorsBefore.assign(threads, 0);
    levels.choices.reserve(threads);
    for (size_t t = 0; t < threads; ++t)
        levels.choices.push_back(PhraseChoice { *this, choice.wanted, {}, {}, {} });
    for (int n = 2; n <= m_maxWords && survivors > 0 && !m_stop; ++n) {
        survivors = countLevel(n, levels);
        if (m_stop || survivors == 0 || n == m_maxWords)
            break;
        moveToLongerSequences(levels);
    }
    if (m_stop)
        return;
    // The phrases each thread chose, offered again: the first `wanted` of them all are among them.
    for (const PhraseChoice& chosen : levels.choices)
        for (const Phrase& p : chosen.chosen)
            choice.offer(p.stat, p.words);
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
    if (!m_stop)
        choice.sort();
    m_progress = 100;
    // Indexing: the list the program reads.
    m_step = Indexing;
    if (!m_stop)
        m_list = listText(choice.chosen);
    if (!m_stop)
        writeLocations(choice.chosen);
    m_progress = 100;
    {
        std::lock_guard<std::mutex> lock(m_finishing);
        // A stopped analysis lists nothing: a list or work file cut short would read as a whole one.
        if (m_stop) {
            m_list.clear();
            m_locations.clear();
            m_sections.clear();
        }
        m_finished = true;
    }
    m_finishedChanged.notify_all();
}

} // namespace vx::engine
