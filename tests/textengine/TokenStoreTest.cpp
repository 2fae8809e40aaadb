// The token store read back: every token is where the scanner found it (position and length in
// UTF-16 units, sentence and line) and has the bytes it was found with, whichever way the stream
// holds it: short tokens of the first 1,024 forms of a batch and of later ones, long tokens where
// a sentence or a line starts or a gap is wide, and long tokens of a batch with more forms than a
// short token holds.
#include "textengine/ContentAnalysis.h"
#include "textengine/DocumentPass.h"
#include "textengine/ReferenceScanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

using namespace vx::engine;

namespace
{

// The k-th word of five letters.
std::string fiveLetters(uint32_t k)
{
    std::string out;
    for (int i = 0; i < 5; ++i, k /= 26)
        out += static_cast<char>('a' + k % 26);
    return out;
}

// Words of five letters, all different: more than 2^18 of them in one document.
std::string manyDifferentWords(uint32_t count)
{
    std::string out;
    for (uint32_t k = 0; k < count; ++k)
        out += fiveLetters(k) + (k % 13 == 12 ? ".\n" : " ");
    return out;
}

TEST(TokenStore, TokensReadBackAreWhereTheScannerFoundThem)
{
    const std::string docs[] = {
        // Letters outside the basic plane (two units each), a combining mark, gaps of one to five
        // units, sentences, lines (CR LF, LF, CR), a masked line and a tab.
        utf8Text(
            U"Caf\u00E9 \U0001D400\U0001D401b  and   so\u0301on.  Next     one!\r\n\x0E masked words\nthree\tgap\rend"),
        manyDifferentWords(270000),
        // A word as long as a short token's old limit and longer.
        std::string(63, 'x') + " " + std::string(64, 'y') + " " + std::string(300, 'z') + " x",
    };
    ContentAnalysis ca;
    ca.beginUpdate();
    for (uint32_t i = 0; i < std::size(docs); ++i)
        ca.processText(docs[i], i + 1, 1);
    ca.endUpdate();
    BatchStore& store = ca.results();
    size_t k = 0;
    store.forEachDocument([&](const StoredBatch& b, const DocEntry& d) {
        ASSERT_LT(k, std::size(docs));
        const std::string& text = docs[k];
        std::vector<StoredToken> toks;
        store.reader().tokens(b, d, toks);
        const ScannedText s = scanWithReferenceScanner(text, b.lists->classes());
        ASSERT_EQ(toks.size(), s.tokens.size()) << "document " << k;
        for (size_t j = 0; j < toks.size(); ++j) {
            const StoredToken& t = toks[j];
            const ScannedToken& e = s.tokens[j];
            ASSERT_EQ(std::tie(t.start16, t.len16, t.sentence, t.line), std::tie(e.pos16, e.len16, e.sentence, e.line))
                << "document " << k << ", token " << j;
            ASSERT_EQ(t.form->key, text.substr(e.byteBegin, e.byteEnd - e.byteBegin)) << "document " << k;
        }
        ++k;
    });
    EXPECT_EQ(k, std::size(docs));
    // The stream is smaller than the texts, even where most forms are new to their batch.
    size_t streamBytes = 0, textBytes = 0;
    store.forEachBatch([&](const StoredBatch& b) { streamBytes += b.stream.size(); });
    for (const std::string& t : docs)
        textBytes += t.size();
    EXPECT_LT(streamBytes, textBytes);
}

// The stream's bytes are the format TokenStore.h describes, which stays the same when the writer
// changes: short tokens (status in bits 0-1, gap in bits 3-4, form in bits 6 on, bit 5 for a form of
// 1,024 and more in a third byte) and long ones (0x04, then varints: form, sentence step, line step,
// gap). A document's first token starts a sentence and a line.
TEST(TokenStore, StreamBytesFollowTheFormat)
{
    const struct {
        const char* what;
        std::string text;
        std::vector<uint8_t> bytes; // the document's last bytes
    } cases[] = {
        // "be" is a hit (status 2), "or" excluded (status 1), the others leftover words (0).
        { "short tokens", "to be or not to be",
            { 0x04, 0, 1, 1, 0, 0x4A, 0, 0x89, 0, 0xC8, 0, 0x08, 0, 0x4A, 0 } },
        { "a gap of five units", "to     be", { 0x04, 0, 1, 1, 0, 0x06, 1, 0, 0, 5 } },
        { "a sentence", "to be. be", { 0x04, 0, 1, 1, 0, 0x4A, 0, 0x06, 1, 1, 0, 2 } },
        { "a line", "to\nbe", { 0x04, 0, 1, 1, 0, 0x06, 1, 1, 1, 1 } },
        // Form 1050: 0x08 | 0x20 | (1050 & 3) << 6, then 1050 >> 2 (its low byte) and 1050 >> 10.
        { "a form above 1,023", manyDifferentWords(1100) + fiveLetters(1050), { 0xA8, 0x06, 0x01 } },
    };
    for (const auto& c : cases) {
        ContentAnalysis ca;
        ca.setDictionary("VERB\tBE\t1\r\n");
        ca.setExclusionList("or");
        ca.beginUpdate();
        ca.processText(c.text, 1, 1);
        ca.endUpdate();
        std::vector<uint8_t> stream;
        ca.results().forEachBatch(
            [&](const StoredBatch& b) { stream.insert(stream.end(), b.stream.data(), b.stream.data() + b.stream.size()); });
        ASSERT_GE(stream.size(), c.bytes.size()) << c.what;
        EXPECT_EQ(std::vector<uint8_t>(stream.end() - static_cast<std::ptrdiff_t>(c.bytes.size()), stream.end()), c.bytes)
            << c.what;
        if (c.bytes[0] == 0x04) {
            EXPECT_EQ(stream.size(), c.bytes.size()) << c.what;
        }
    }
}

// The stream writer that takes four short tokens at a time in vector lanes writes the bytes the
// one that writes them one by one does: short and long tokens mixed in every place of a group of
// four, leftover words among hits and excluded words (and their counts), forms of two and three bytes, wide forms.
TEST(TokenStore, BothStreamWritersWriteTheSameBytes)
{
    if (!__builtin_cpu_supports("avx2"))
        GTEST_SKIP() << "no AVX2: only the one-by-one writer runs here";
    std::string mixed;
    for (uint32_t k = 0; k < 5000; ++k) {
        mixed += fiveLetters(k % 1500 * 7 % 1500);
        mixed += k % 11 == 0 ? "     " : k % 17 == 0 ? ". " : k % 29 == 0 ? "\n" : " ";
        if (k % 5 == 0)
            mixed += "be or ";
    }
    const std::string docs[] = { mixed, manyDifferentWords(270000), "to be or not to be",
        std::string(63, 'x') + " " + std::string(300, 'z') + " x y z w v u t" };
    const auto streams = [&](bool vector) {
        DocumentPass::vectorStreamWriter() = vector;
        ContentAnalysis ca;
        ca.setDictionary("VERB\tBE\t1\r\nLETTERS\tAAAA*\t1\r\n");
        ca.setExclusionList("or");
        ca.beginUpdate();
        for (uint32_t i = 0; i < std::size(docs); ++i)
            ca.processText(docs[i], i + 1, 1);
        ca.endUpdate();
        std::string out;
        ca.results().forEachBatch([&](const StoredBatch& b) {
            out.append(reinterpret_cast<const char*>(b.stream.data()), b.stream.size());
            out += '|';
        });
        // The leftover words, which the writers list for their counts.
        const std::string leftovers = ca.results().leftovers();
        out += leftovers;
        for (const double f : ca.results().leftoverFrequency(leftovers, 0))
            out += std::to_string(f) + ' ';
        return out;
    };
    const bool was = DocumentPass::vectorStreamWriter();
    const std::string byOne = streams(false), byFour = streams(true);
    DocumentPass::vectorStreamWriter() = was;
    EXPECT_GT(byOne.size(), 500000u);
    EXPECT_TRUE(byOne == byFour) << "the streams differ first at byte "
                                 << std::mismatch(byOne.begin(), byOne.end(), byFour.begin(), byFour.end()).first
            - byOne.begin();
}

} // namespace
