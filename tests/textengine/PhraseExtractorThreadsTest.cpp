// The phrase extractor's lists and work files for a generated corpus, pinned to what the extractor gave
// when it counted sequences by their text (phrases_expected.txt, written by that extractor: set
// VX_WRITE_PHRASES_EXPECTED to a path to write it again), and the same for 1, 2, 3 and 8 threads.
#include "TestSupport.h"
#include "textengine/PhraseExtractor.h"
#include "textengine/WorkerPool.h"

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdlib>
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
