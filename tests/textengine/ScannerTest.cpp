// The engine's scanner compiled into the test: the fast scanner against the plain reference scanner
// on tricky texts and on random ones, and the word form of a table of spellings.
#include "textengine/ReferenceScanner.h"

#include <gtest/gtest.h>

#include <random>

using namespace vx::engine;

namespace
{

ScanOptions options(std::u32string accepted, std::u32string embedded, bool numbers = false)
{
    ScanOptions o;
    o.acceptNumbers = numbers;
    o.accepted.assign(accepted.begin(), accepted.end());
    o.embedded.assign(embedded.begin(), embedded.end());
    std::sort(o.accepted.begin(), o.accepted.end());
    std::sort(o.embedded.begin(), o.embedded.end());
    return o;
}

std::vector<std::string> words(std::string_view text, const CharClasses& cls)
{
    std::vector<std::string> out;
    for (const ScannedToken& t : scanWithFastScanner(text, cls).tokens)
        out.push_back(wordForm(text.substr(t.byteBegin, t.byteEnd - t.byteBegin), cls.apostropheInWords()));
    return out;
}

// How the scanner reads the spellings a reader sees as one word (and the separators it must not
// join across).
TEST(Scanner, WordsAsAReaderSeesThem)
{
    struct Case {
        const char* name;
        std::u32string text, accepted, embedded;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        { "precomposed and combining accent are one form", U"café cafe\u0301", U"", U"",
            { utf8Text(U"café"), utf8Text(U"café") } },
        { "U+2019 as the embedded apostrophe", U"don\u2019t don't", U"", U"'", { "don't", "don't" } },
        { "U+2019 as the accepted apostrophe", U"\u2019tis 'tis", U"'", U"", { "'tis", "'tis" } },
        { "U+2019 without the apostrophe splits", U"don\u2019t", U"", U"", { "don", "t" } },
        { "U+2019 at a word's end is not inside it", U"boys\u2019 toys", U"", U"'", { "boys", "toys" } },
        { "zero-width non-joiner stays inside", U"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645", U"", U"",
            { utf8Text(U"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645") } },
        { "zero-width joiner stays inside", U"\u0915\u094D\u200D\u0937", U"", U"",
            { utf8Text(U"\u0915\u094D\u200D\u0937") } },
        { "a joiner alone joins nothing", U"a \u200C b\u200D", U"", U"", { "a", "b" } },
        { "soft hyphen is dropped", U"co\u00ADoperate co-operate", U"", U"", { "cooperate", "co", "operate" } },
        { "soft hyphen with a hyphen embedded", U"co\u00AD-operate", U"", U"-", { "co-operate" } },
        { "soft hyphen before a combining mark", U"e\u00AD\u0301", U"", U"", { utf8Text(U"é") } },
        { "Hangul jamo compose", U"\u1112\u1161\u11AB", U"", U"", { utf8Text(U"\uD55C") } },
    };
    for (const Case& c : cases) {
        const CharClasses cls(options(c.accepted, c.embedded));
        std::string text;
        for (char32_t ch : c.text)
            appendUtf8(text, ch);
        EXPECT_EQ(words(text, cls), c.words) << c.name;
    }
}

// Positions stay those of the text as given: a decomposed word keeps its length in UTF-16 units.
TEST(Scanner, PositionsAreThoseOfTheGivenText)
{
    const CharClasses cls(options(U"", U"'"));
    const std::string text = utf8Text(U"cafe\u0301 don\u2019t co\u00ADop \U0001D400x");
    const ScannedText s = scanWithFastScanner(text, cls);
    ASSERT_EQ(s.tokens.size(), 4u);
    const std::pair<uint32_t, uint32_t> expected[] = { { 0, 5 }, { 6, 5 }, { 12, 5 }, { 18, 3 } };
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(s.tokens[k].pos16, expected[k].first) << k;
        EXPECT_EQ(s.tokens[k].len16, expected[k].second) << k;
    }
}

// The fast scanner's blocks, short paths and sentence shortcut give what the plain rules give, and
// the token counter counts what the scanner finds.
TEST(Scanner, FastScannerAgreesWithTheReference)
{
    const std::u32string ascii = U"abcdefghijklmnopqrstuvwxyz   ..,,!?-'\"()[]{}\t\r\n0123456789";
    const std::u32string alphabet = ascii + U"\u00E9\u0301\u2019\u200C\u00AD\u2026\u3002\u00BB\u4E2D\x0E\U0001F600";
    const ScanOptions settings[] = {
        options(U"", U""), options(U"", U"'-", true), options(U"'", U"."),
        options(U"a", U""), // a letter made a word character again: no change
        options(U"", U"e"), // a letter made embedded: the letter runs leave the fast path
        options(U"-", U"'\u2019"), // the counter's 64-byte blocks with word and embedded marks
        options(U"_{", U"1}", true), // a digit made embedded while numbers are words
    };
    std::mt19937 rng(7);
    for (size_t round = 0; round < 400; ++round) {
        ScanOptions o = settings[round % std::size(settings)];
        o.inBracketsOnly = round % 7 == 1;
        o.notInBrackets = round % 7 == 2;
        o.notInBraces = round % 5 == 3;
        const CharClasses cls(o);
        std::string text;
        const size_t length = rng() % 400;
        for (size_t k = 0; k < length; ++k) {
            // Mostly letters and blanks, so that the 64-byte stretches are used.
            const unsigned r = rng() % 100;
            // Every third text is ASCII, so that the counter's 64-byte blocks are used.
            const std::u32string& from = round % 3 == 0 ? ascii : alphabet;
            const char32_t c = r < 60 ? U'a' + rng() % 26 : r < 75 ? U' ' : from[rng() % from.size()];
            appendUtf8(text, c);
        }
        if (round % 9 == 0 && !text.empty())
            text[rng() % text.size()] = '\xC3'; // a broken sequence
        const ScannedText fast = scanWithFastScanner(text, cls);
        EXPECT_EQ(fast, scanWithReferenceScanner(text, cls)) << "round " << round;
        EXPECT_EQ(countTokens(text, cls), fast.tokens.size()) << "round " << round;
    }
}

} // namespace
