// Phrase counting, level by level: a sequence of n words can only reach the minimum when both of its
// (n - 1)-word parts reach it (frequencies and case counts only shrink as sequences grow), so each
// level counts only the sequences whose parts survived the level before.
#include "textengine/PhraseExtractor.h"

#include "textengine/TextScanner.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace vx::engine
{

namespace
{
    constexpr uint32_t kBreak = 0xFFFFFFFFu;

    std::string key(const uint32_t* ids, size_t n)
    {
        return std::string(reinterpret_cast<const char*>(ids), n * sizeof(uint32_t));
    }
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
                pe.m_segments.emplace_back(pe.m_stream.size(), record);
                lastSentence = s;
                lastLine = l;
                open = true;
            }
            std::string w = toUpperUtf8(wordForm(text.substr(b, e - b), false));
            const auto [it, added] = pe.m_wordIds.emplace(std::move(w), static_cast<uint32_t>(pe.m_words.size()));
            if (added) {
                pe.m_words.push_back(it->first);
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
    return m_finished ? m_list : std::string();
}

void PhraseExtractor::writeLocations(const std::vector<std::pair<std::string, std::string>>& listed)
{
    // One pass over the segments finds, for every listed phrase, its records and sections.
    struct Where {
        std::vector<uint32_t> records, sections;
    };
    std::unordered_map<std::string, size_t> index;
    for (size_t i = 0; i < listed.size(); ++i)
        index.emplace(listed[i].second, i);
    std::vector<Where> where(listed.size());
    const size_t total = m_stream.size();
    for (size_t s = 0; s < m_segments.size() && !m_stop && !index.empty(); ++s) {
        const size_t begin = m_segments[s].first;
        const size_t end = s + 1 < m_segments.size() ? m_segments[s + 1].first - 1 : total;
        const uint32_t record = m_segments[s].second;
        const uint32_t section = static_cast<uint32_t>(s + 1);
        for (int n = m_minWords; n <= m_maxWords; ++n)
            for (size_t i = begin; i + n <= end; ++i) {
                const auto it = index.find(key(m_stream.data() + i, static_cast<size_t>(n)));
                if (it == index.end())
                    continue;
                Where& w = where[it->second];
                if (w.records.empty() || w.records.back() != record)
                    w.records.push_back(record);
                if (w.sections.empty() || w.sections.back() != section)
                    w.sections.push_back(section);
            }
    }
    std::string locations, sections;
    for (size_t i = 0; i < listed.size(); ++i) {
        if (i) {
            locations += "\r\n";
            sections += "\r\n";
        }
        locations += listed[i].first;
        sections += listed[i].first;
        // A record may come back after others (texts added out of order): each is listed once.
        std::vector<uint32_t> records = where[i].records;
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

void PhraseExtractor::run(int count)
{
    const size_t total = m_stream.size();
    std::unordered_set<std::string> survivors; // sequences of the previous level that reached the minimum
    struct Found {
        std::string key;
        Stat stat;
        uint32_t words;
    };
    std::vector<Found> found;
    for (int n = 1; n <= m_maxWords && !m_stop; ++n) {
        std::unordered_map<std::string, Stat> counts;
        for (size_t s = 0; s < m_segments.size() && !m_stop; ++s) {
            const size_t begin = m_segments[s].first;
            const size_t end = s + 1 < m_segments.size() ? m_segments[s + 1].first - 1 : total;
            const uint32_t record = m_segments[s].second;
            for (size_t i = begin; i + n <= end; ++i) {
                const uint32_t* ids = m_stream.data() + i;
                if (n > 1
                    && (!survivors.count(key(ids, static_cast<size_t>(n) - 1))
                        || !survivors.count(key(ids + 1, static_cast<size_t>(n) - 1))))
                    continue;
                Stat& st = counts[key(ids, static_cast<size_t>(n))];
                ++st.frequency;
                if (!st.seen || st.lastRecord != record) {
                    ++st.cases;
                    st.lastRecord = record;
                    st.seen = true;
                }
            }
            if ((s & 0x3FF) == 0)
                m_progress
                    = static_cast<int>(((n - 1) * 100 + s * 100 / std::max<size_t>(1, m_segments.size())) / m_maxWords);
        }
        survivors.clear();
        for (auto& [k, st] : counts) {
            if (!keeps(st))
                continue;
            survivors.insert(k);
            if (n >= m_minWords)
                found.push_back({ k, st, static_cast<uint32_t>(n) });
        }
        if (survivors.empty())
            break;
    }

    // Loading: the kept sequences with their statistics.
    m_step = Loading;
    m_progress = 100;
    // First pruning: phrases that begin or end with an excluded word say nothing of their own.
    m_step = PruningFirst;
    auto isExcluded = [&](uint32_t id) { return m_excluded[id] == 1; };
    found.erase(std::remove_if(found.begin(), found.end(),
                    [&](const Found& f) {
                        uint32_t first, last;
                        std::memcpy(&first, f.key.data(), 4);
                        std::memcpy(&last, f.key.data() + f.key.size() - 4, 4);
                        return isExcluded(first) || isExcluded(last);
                    }),
        found.end());
    m_progress = 100;
    // Second pruning: the most frequent phrases, as many as asked.
    m_step = PruningSecond;
    auto text = [&](const Found& f) {
        std::string out;
        for (size_t i = 0; i < f.key.size(); i += 4) {
            uint32_t id;
            std::memcpy(&id, f.key.data() + i, 4);
            if (i)
                out += ' ';
            out += m_words[id];
        }
        return out;
    };
    std::vector<std::pair<std::string, const Found*>> named;
    named.reserve(found.size());
    for (const Found& f : found)
        named.emplace_back(text(f), &f);
    std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
        if (a.second->stat.frequency != b.second->stat.frequency)
            return a.second->stat.frequency > b.second->stat.frequency;
        return a.first < b.first;
    });
    if (count > 0 && named.size() > static_cast<size_t>(count))
        named.resize(static_cast<size_t>(count));
    m_progress = 100;
    // Indexing: the list the program reads.
    m_step = Indexing;
    std::string list;
    for (size_t i = 0; i < named.size() && !m_stop; ++i) {
        const Stat& st = named[i].second->stat;
        if (i)
            list += "\r\n";
        list += named[i].first;
        list += '\x1F' + std::to_string(st.frequency) + '\x1F' + std::to_string(st.cases) + '\x1F'
            + std::to_string(named[i].second->words);
    }
    m_list = std::move(list);
    std::vector<std::pair<std::string, std::string>> listed; // (text, key)
    listed.reserve(named.size());
    for (const auto& [name, f] : named)
        listed.emplace_back(name, f->key);
    writeLocations(listed);
    m_progress = 100;
    m_finished = true;
}

} // namespace vx::engine
