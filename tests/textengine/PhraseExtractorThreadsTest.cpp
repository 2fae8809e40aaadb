// The phrase extractor's lists and work files for a generated corpus, pinned to what the extractor gave
// when it counted sequences by their text (phrases_expected.txt, written by that extractor; its records
// since listed once per occurrence: set VX_WRITE_PHRASES_EXPECTED to a path to write it again), and the
// same for 1, 2, 3 and 8 threads; and
// the memory eight threads add to what one takes.
#include "../../bench/ProcessMemory.h"
#include "TestSupport.h"
#include "textengine/PhraseExtractor.h"
#include "textengine/WorkerPool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace phrasepin
{

struct Document {
    uint32_t record;
    std::string text;
};

// Sentences of 2 to 12 words drawn mostly from the first words of a small vocabulary (so that long
// sequences recur), in paragraphs of one to three sentences; records 5 and 17 come back at the end.
std::vector<Document> corpus()
{
    static const char* const vocabulary[] = { "the", "united", "states", "of", "america", "new", "york", "city",
        "great", "nation", "people", "peace", "war", "freedom", "year", "café", "été", "congress", "law", "and", "our",
        "world", "time", "must", "trade", "men", "women", "work", "hope", "union" };
    std::mt19937 g(20261216);
    const auto below = [&g](uint32_t n) { return static_cast<uint32_t>(g() % n); };
    std::vector<Document> out;
    const auto document = [&](uint32_t record) {
        std::string text;
        const uint32_t paragraphs = 1 + below(3);
        for (uint32_t p = 0; p < paragraphs; ++p) {
            if (p)
                text += "\r\n";
            const uint32_t sentences = 1 + below(4);
            for (uint32_t s = 0; s < sentences; ++s) {
                const uint32_t words = 2 + below(11);
                for (uint32_t w = 0; w < words; ++w) {
                    text += w ? " " : (s ? " " : "");
                    text += vocabulary[below(30) * below(30) / 30];
                }
                text += s % 3 == 2 ? "!" : ".";
            }
        }
        out.push_back({ record, text });
    };
    for (uint32_t r = 1; r <= 80; ++r)
        document(r);
    document(5);
    document(17);
    return out;
}

struct Case {
    const char* name;
    int minWords, maxWords, minimum;
    bool cases, hapax;
    int count;
    std::vector<std::string> excluded;
};

std::string extract(const Case& c, const std::vector<Document>& documents)
{
    vx::engine::PhraseExtractor pe(c.minWords, c.maxWords, c.minimum, c.cases);
    pe.setHapaxActive(c.hapax);
    const std::vector<std::string> excluded = c.excluded;
    pe.setExcludedTest(
        [excluded](std::string_view w) { return std::find(excluded.begin(), excluded.end(), w) != excluded.end(); });
    for (const Document& d : documents)
        pe.addText(d.text, d.record);
    pe.start(c.count);
    while (!pe.isFinished())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return std::string("## ") + c.name + "\n" + pe.phraseList() + "\n--\n" + pe.phraseLocations() + "\n--\n"
        + pe.phraseSections() + "\n";
}

// About 12 MB of documents like those of a real corpus: 30,000 words of 2 to 10 letters, the first
// ones far more frequent than the last (the rank of a word is 30,000 to the power of a uniform draw),
// in sentences of 3 to 22 words.
std::vector<Document> largeCorpus()
{
    std::mt19937 g(20261217);
    std::vector<std::string> vocabulary(30000);
    for (std::string& w : vocabulary)
        for (uint32_t k = 0, n = 2 + g() % 9; k < n; ++k)
            w += static_cast<char>('a' + g() % 26);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::vector<Document> out;
    for (uint32_t r = 1; r <= 200; ++r) {
        std::string text;
        while (text.size() < 60000) {
            for (uint32_t w = 0, n = 3 + g() % 20; w < n; ++w) {
                text += w ? " " : "";
                text += vocabulary[static_cast<size_t>(std::pow(30000.0, uniform(g))) - 1];
            }
            text += g() % 5 == 0 ? ".\r\n" : ". ";
        }
        out.push_back({ r, text });
    }
    return out;
}

using vx::bench::memoryOf;
using vx::bench::resetPeakMemory;

} // namespace phrasepin

TEST(PhraseExtractorPinned, SameListsAndWorkFilesForAnyThreadCount)
{
    using phrasepin::Case;
    const std::vector<Case> cases {
        { "2 to 5 words, frequency 3, 25 phrases", 2, 5, 3, false, true, 25, {} },
        { "1 to 3 words, 4 cases, 20 phrases, edges THE OF AND", 1, 3, 4, true, true, 20, { "THE", "OF", "AND" } },
        { "3 to 6 words, frequency 1 without hapaxes, 15 phrases", 3, 6, 1, false, false, 15, {} },
        { "2 to 50 words, frequency 2, every phrase", 2, 50, 2, false, true, 0, { "THE" } },
        { "4 to 4 words, 2 cases, 30 phrases", 4, 4, 2, true, true, 30, {} },
    };
    const std::vector<phrasepin::Document> documents = phrasepin::corpus();
    vx::engine::WorkerPool& pool = vx::engine::WorkerPool::instance();
    const int threadsBefore = pool.threadCount();
    std::string first;
    for (int threads : { 1, 2, 3, 8 }) {
        SCOPED_TRACE(threads);
        pool.setThreadCount(threads);
        std::string all;
        for (const Case& c : cases)
            all += phrasepin::extract(c, documents);
        if (first.empty())
            first = all;
        else
            EXPECT_EQ(all, first);
    }
    pool.setThreadCount(threadsBefore);
    if (const char* path = std::getenv("VX_WRITE_PHRASES_EXPECTED")) {
        std::ofstream(path, std::ios::binary) << first;
        GTEST_SKIP() << "written to " << path;
    }
    QFile expected(vxtest::fixture("textengine/phrases_expected.txt"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(first, expected.readAll().toStdString());
}

// Past 65,535 different words the extractor's word ids take four bytes rather than two: a last
// document of 70,000 words seen once each (no phrase of them reaches a minimum) leaves every list
// and work file as it was, the sections of the documents before it included.
TEST(PhraseExtractorPinned, WordsBeyondTwoBytesLeaveTheListsAsTheyWere)
{
    using phrasepin::Case;
    const std::vector<Case> cases {
        { "2 to 5 words, frequency 3, 25 phrases", 2, 5, 3, false, true, 25, {} },
        { "1 to 3 words, 2 cases, 20 phrases", 1, 3, 2, true, true, 20, {} },
    };
    std::vector<phrasepin::Document> documents = phrasepin::corpus();
    const std::string before = phrasepin::extract(cases[0], documents) + phrasepin::extract(cases[1], documents);
    std::string many;
    for (uint32_t w = 0; w < 70000; ++w) {
        std::string word = "Q";
        for (uint32_t v = w; v; v /= 26)
            word += static_cast<char>('a' + v % 26);
        many += word + (w % 10 == 9 ? ". " : " ");
    }
    documents.push_back({ 1000, many });
    EXPECT_EQ(phrasepin::extract(cases[0], documents) + phrasepin::extract(cases[1], documents), before);
}

// Eight threads hold little more than one: the tables and the buckets of the workers live in mappings
// of their own, given back when they are freed. In the allocator's arenas (one a thread), each worker's
// arena kept the old slots of its tables' growth, the tables of the level before and its buckets: 2.0 to
// 2.3 MB more on eight threads than on one here (five runs), against 0.4 to 0.65 MB now, about what
// the buckets of one reading take (12 MB of text, 2.2 million positions: a pair for every 8 positions,
// 4 bytes each, plus a part chunk a bucket). Each thread count is measured in a process of its own, so
// that the arenas of the other do not count; the bound, 1.2 MB, lies between the two.
TEST(PhraseExtractorPinned, EightThreadsNeedLittleMoreMemoryThanOne)
{
    if (!phrasepin::resetPeakMemory())
        GTEST_SKIP() << "the peak memory of the process cannot be reset here";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    double added[2] = { -1, -1 };
    for (const int run : { 0, 1 }) {
        const int threads = run == 0 ? 1 : 8;
        SCOPED_TRACE(threads);
        EXPECT_EXIT(
            {
                const std::vector<phrasepin::Document> documents = phrasepin::largeCorpus();
                vx::engine::WorkerPool::instance().setThreadCount(threads);
                phrasepin::resetPeakMemory();
                const double before = phrasepin::memoryOf("VmRSS:");
                size_t listed = 0;
                {
                    vx::engine::PhraseExtractor pe(2, 5, 3, false);
                    for (const phrasepin::Document& d : documents)
                        pe.addText(d.text, d.record);
                    pe.start(1500);
                    while (!pe.isFinished())
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    listed = pe.phraseList().size();
                }
                std::fprintf(stderr, "memory added: %.0f\n", phrasepin::memoryOf("VmHWM:") - before);
                std::fflush(stderr);
                std::_Exit(listed > 10000 ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), ::testing::Truly([&added, run](const std::string& err) {
                const size_t at = err.find("memory added: ");
                if (at != std::string::npos)
                    added[run] = std::atof(err.c_str() + at + 14);
                return at != std::string::npos;
            }));
    }
    ASSERT_GT(added[0], 0);
    ASSERT_GT(added[1], 0);
    EXPECT_LT(added[1] - added[0], 1.2e6)
        << added[0] / 1e6 << " MB on one thread, " << added[1] / 1e6 << " MB on eight";
}
