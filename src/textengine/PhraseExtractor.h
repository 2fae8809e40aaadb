// The library's phrase extractor: collects the word sequences of the documents handed to it, then
// counts in the background every sequence of the chosen lengths that recurs often enough.
#pragma once

#include "textengine/TextScanner.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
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

    // The words are those the engine finds under these options (an apostrophe joins "don't" when the
    // options make it a word or embedded character); without a call, the scanner's defaults. Set before
    // the first text.
    void setWordRule(const ScanOptions& options) { m_classes = CharClasses(options); }
    // Adds one document: phrases never cross a sentence or a paragraph. Words are folded to upper case.
    void addText(std::string_view text, uint32_t record);
    // Starts the background analysis that keeps the `count` most frequent phrases.
    void start(int count);
    void stop();
    bool isFinished() const { return m_finished.load(); }
    int step() const { return m_step.load(); }
    int stepProgress() const { return m_progress.load(); }
    // Lines "phrase 0x1F frequency 0x1F cases 0x1F words" joined by CR LF, most frequent first (ties
    // in byte order of the phrase). Asked while the analysis runs, it waits for the analysis to finish:
    // a caller that waits on another thread learns of the end at once.
    std::string phraseList() const;
    // The work files of the listed phrases, written with the list: lines "phrase TAB record TAB
    // record..." (the records that hold the phrase in order, each as many times as the phrase occurs
    // in it) and "phrase TAB section TAB section..."
    // (the sections, sentences within a line numbered from 1 over every text added), joined by CR LF.
    // The texts themselves (they are the largest things a run leaves behind), valid until the extractor
    // runs again or goes; empty until it has finished.
    const std::string& phraseLocations() const { return m_finished ? m_locations : noText(); }
    const std::string& phraseSections() const { return m_finished ? m_sections : noText(); }

private:
    static const std::string& noText()
    {
        static const std::string none;
        return none;
    }
    // A counted sequence: where it first occurs in m_stream and how often, in how many cases. Plain
    // values (Stat {} is all zeros), so that the counting tables may live in pages of their own.
    struct Stat {
        uint32_t frequency, cases, lastRecord, first;
    };
    struct Phrase {
        Stat stat;
        uint32_t words;
    };
    struct PhraseChoice;
    struct SequenceLevels;
    void run(int count);
    // The steps of run: count the sequences level by level, offering the survivors to the choice.
    void countSequences(PhraseChoice& choice);
    size_t countWords(SequenceLevels& levels, PhraseChoice& choice);
    size_t countLevel(int n, SequenceLevels& levels);
    void gatherRounds(SequenceLevels& levels, size_t reader, uint64_t from, uint64_t width, uint64_t roundWidth);
    void countBuckets(SequenceLevels& levels, size_t slice, size_t round, uint64_t from, uint64_t width);
    void countSliceAlone(int n, SequenceLevels& levels, size_t slice, uint64_t from, uint64_t width,
        uint32_t& survivors, uint64_t& positions);
    size_t keepRound(int n, SequenceLevels& levels, size_t t, uint32_t& survivors, uint64_t& positions);
    void moveToLongerSequences(SequenceLevels& levels);
    std::string listText(const std::vector<Phrase>& chosen) const;
    static void tally(Stat& st, uint32_t record, size_t position);
    void showLevel(int n, uint64_t done, uint64_t of);
    void writeLocations(const std::vector<Phrase>& listed);
    void writeLocationTexts(const std::vector<Phrase>& listed, const std::vector<size_t>& firstOf,
        const std::vector<uint32_t>& sectionsOf, const std::vector<uint32_t>& timesOf);
    bool keeps(const Stat& s) const;
    std::string phraseText(const Phrase& p) const;

    CharClasses m_classes { ScanOptions {} };
    int m_minWords, m_maxWords, m_minimum;
    bool m_countsCases, m_hapax = true;
    std::function<bool(std::string_view)> m_isExcluded;

    // The words met, each once, numbered in the order they came: their letters in one text and an
    // open-addressing table of their ids, at most half full (a map of strings would take several times
    // the size of the words themselves).
    class WordDictionary
    {
    public:
        // The id of the word, a new one when the word is new.
        uint32_t idOf(std::string_view word);
        std::string_view operator[](size_t id) const
        {
            return std::string_view(m_text).substr(m_starts[id], m_starts[id + 1] - m_starts[id]);
        }
        size_t size() const { return m_starts.size() - 1; }

    private:
        void grow();
        std::string m_text;
        std::vector<size_t> m_starts { 0 };
        std::vector<uint32_t> m_slots; // per slot the id + 1, 0 when empty
    };
    WordDictionary m_words;
    std::vector<int8_t> m_excluded; // per word: -1 not asked yet, 0 no, 1 yes
    // Word ids in blocks of a fixed size: the ids grow without being copied (a vector that doubles
    // holds three times its ids for a moment). An id takes two bytes while every word's id fits in
    // them (fewer than 65,535 words, as in most projects) and four once a text brings more words.
    // 0xFFFFFFFF marks a break.
    class IdStream
    {
    public:
        void push_back(uint32_t id);
        uint32_t operator[](size_t i) const
        {
            if (m_wide)
                return m_wideBlocks[i >> kShift][i & kMask];
            const uint16_t id = m_narrowBlocks[i >> kShift][i & kMask];
            return id == kNarrowBreak ? 0xFFFFFFFFu : id;
        }
        size_t size() const { return m_size; }

    private:
        void widen();
        static constexpr unsigned kShift = 20;
        static constexpr size_t kMask = (size_t(1) << kShift) - 1;
        static constexpr uint16_t kNarrowBreak = 0xFFFF;
        std::vector<std::unique_ptr<uint16_t[]>> m_narrowBlocks;
        std::vector<std::unique_ptr<uint32_t[]>> m_wideBlocks;
        size_t m_size = 0;
        bool m_wide = false;
    };
    // Word ids of every segment (sentence within a paragraph), each segment after a kBreak, with the
    // start and the record of every segment.
    IdStream m_stream;
    std::vector<std::pair<uint32_t, uint32_t>> m_segments; // (start in m_stream, record)

    std::thread m_thread;
    std::atomic<bool> m_stop { false }, m_finished { true };
    mutable std::mutex m_finishing;
    mutable std::condition_variable m_finishedChanged;
    std::atomic<int> m_step { Sorting }, m_progress { 0 };
    std::string m_list, m_locations, m_sections;
};

} // namespace vx::engine
