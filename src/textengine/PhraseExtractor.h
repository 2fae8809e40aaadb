// The library's phrase extractor: collects the word sequences of the documents handed to it, then
// counts in the background every sequence of the chosen lengths that recurs often enough.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace vx::engine
{

class PhraseExtractor
{
public:
    enum Step { Sorting = 0, Loading = 1, PruningFirst = 2, PruningSecond = 3, Indexing = 4 };

    // Phrases of minWords to maxWords words; a phrase is kept when its frequency (or, with
    // minimumCountsCases, its number of cases) reaches minimum.
    PhraseExtractor(int minWords, int maxWords, int minimum, bool minimumCountsCases);
    ~PhraseExtractor();
    PhraseExtractor(const PhraseExtractor&) = delete;
    PhraseExtractor& operator=(const PhraseExtractor&) = delete;

    // With hapaxes off, phrases that occur only once are dropped whatever the minimum.
    void setHapaxActive(bool on) { m_hapax = on; }
    // Words that may not begin or end a phrase (the program's exclusion list), asked once per word.
    void setExcludedTest(std::function<bool(std::string_view)> test) { m_isExcluded = std::move(test); }

    // Adds one document: phrases never cross a sentence or a paragraph. Words are folded to upper case.
    void addText(std::string_view text, uint32_t record);
    // Starts the background analysis that keeps the `count` most frequent phrases.
    void start(int count);
    void stop();
    bool isFinished() const { return m_finished.load(); }
    int step() const { return m_step.load(); }
    int stepProgress() const { return m_progress.load(); }
    // Lines "phrase 0x1F frequency 0x1F cases 0x1F words" joined by CR LF, most frequent first (ties
    // in byte order of the phrase). Empty until the analysis has finished.
    std::string phraseList() const;
    // The work files of the listed phrases, written with the list: lines "phrase TAB record TAB
    // record..." (the records that hold the phrase, each once) and "phrase TAB section TAB section..."
    // (the sections, sentences within a line numbered from 1 over every text added), joined by CR LF.
    std::string phraseLocations() const { return m_finished ? m_locations : std::string(); }
    std::string phraseSections() const { return m_finished ? m_sections : std::string(); }

private:
    struct Stat {
        uint32_t frequency = 0, cases = 0, lastRecord = 0;
        bool seen = false;
    };
    void run(int count);
    void writeLocations(const std::vector<std::pair<std::string, std::string>>& listed);
    bool keeps(const Stat& s) const;

    int m_minWords, m_maxWords, m_minimum;
    bool m_countsCases, m_hapax = true;
    std::function<bool(std::string_view)> m_isExcluded;

    std::unordered_map<std::string, uint32_t> m_wordIds;
    std::vector<std::string> m_words;
    std::vector<int8_t> m_excluded; // per word: -1 not asked yet, 0 no, 1 yes
    // Word ids of every segment (sentence within a paragraph), separated by kBreak, with the record
    // of every segment.
    std::vector<uint32_t> m_stream;
    std::vector<std::pair<size_t, uint32_t>> m_segments; // (start in m_stream, record)

    std::thread m_thread;
    std::atomic<bool> m_stop { false }, m_finished { true };
    std::atomic<int> m_step { Sorting }, m_progress { 0 };
    std::string m_list, m_locations, m_sections;
};

} // namespace vx::engine
