// The engine's scanner compiled into the test: the fast scanner against the plain reference scanner
// on tricky texts and on random ones, and the word form of a table of spellings.
#include "textengine/DocumentPass.h"
#include "textengine/ReferenceScanner.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sys/mman.h>
#include <unistd.h>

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
        { "soft hyphen and a hyphen are two joiners", U"co\u00AD-operate", U"", U"-", { "co", "operate" } },
        { "soft hyphen before a combining mark", U"e\u00AD\u0301", U"", U"", { utf8Text(U"é") } },
        { "Hangul jamo compose", U"\u1112\u1161\u11AB", U"", U"", { utf8Text(U"\uD55C") } },
        { "letter numbers are letters", U"\u4E8C\u3007\u4E8C\u516D\u5E74 \u216B", U"", U"",
            { utf8Text(U"\u4E8C\u3007\u4E8C\u516D\u5E74"), utf8Text(U"\u216B") } },
        { "circled letters are letters", U"\u24B6\u24D1c", U"", U"", { utf8Text(U"\u24B6\u24D1c") } },
        { "an enclosing mark stays in its word", U"a\u20DDb \u20E3", U"", U"",
            { utf8Text(U"a\u20DDb"), utf8Text(U"\u20E3") } },
        { "a circled digit is no letter", U"a\u2460b", U"", U"", { "a", "b" } },
        { "one apostrophe joins", U"don't", U"", U"'", { "don't" } },
        { "two apostrophes do not", U"don''t", U"", U"'", { "don", "t" } },
        { "nor an apostrophe and U+2019", U"don'\u2019t", U"", U"'", { "don", "t" } },
        { "one hyphen joins", U"this-that", U"", U"-", { "this-that" } },
        { "two hyphens do not", U"this--that", U"", U"-", { "this", "that" } },
        { "nor two different joiners", U"a-'b", U"", U"-'", { "a", "b" } },
        { "joiners one by one", U"a-b-c a--b-c", U"", U"-", { "a-b-c", "a", "b-c" } },
        { "a word after two joiners", U"x'' y", U"", U"'", { "x", "y" } },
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
    const std::u32string alphabet
        = ascii + U"\u00E9\u0301\u2019\u200C\u00AD\u2026\u3002\u00BB\u4E2D\x0E\U0001F600\u216B\u3007\u24B6\u20DD";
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

// The pass makes each word's key (first and last eight bytes, hash) where the scanner finds it: in
// a 64-byte stretch of letters, near the end of the text, or on the character-by-character path.
// Wherever a word stands, it must find the same form; and no byte after the text may be read, so
// each text ends at the end of a page whose next page cannot be read.
TEST(Scanner, EachWordFindsOneFormWhereverItStandsAndNothingPastTheTextIsRead)
{
    const std::vector<std::string> vocabulary
        = { "a", "to", "it's", "seven", "letters", "eightabc", "nineabcde", "fifteenletterss", "sixteenletterabc",
              "seventeenletterab", "twentythreeletterswordxy", "twentyfourletterswordxyz", "aaaaaaaaa", "aaaaaaaaaa",
              "aaaaaaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaaaaaaa", "fortyletterswordfortyletterswordfortylet", "Seven",
              "SEVEN", "caf\u00e9", "na\u00efve", "\u00c4rger", "stra\u00dfenbahnhaltestelle" };
    const char* const separators[] = { " ", " ", " ", "  ", "\t", ", ", ". ", "\n", "; ", " - ", "\r\n", "! " };
    const long page = sysconf(_SC_PAGESIZE);
    const size_t room = 4 * static_cast<size_t>(page);
    auto* mapping
        = static_cast<char*>(mmap(nullptr, room + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(mapping, MAP_FAILED);
    ASSERT_EQ(mprotect(mapping + room, page, PROT_NONE), 0);

    EngineSettings settings;
    CategoryNames categories;
    const auto lists = std::make_shared<const CompiledLists>(settings, categories);
    FormRegistry registry;
    DocumentPass pass(registry);
    std::map<std::string, const Form*> formOf;
    // Random texts, then each word after fillers of every length up to a stretch and more, ending
    // with a blank or two: the scanner's last 64-byte stretch then ends at every place of the word.
    std::vector<std::string> texts;
    std::mt19937 rng(11);
    for (size_t k = 0; k < 600; ++k) {
        std::string text;
        const size_t length = rng() % (k % 2 ? 300 : 3000);
        while (text.size() < length) {
            text += vocabulary[rng() % vocabulary.size()];
            text += separators[rng() % std::size(separators)];
        }
        if (k % 3 == 0)
            text += vocabulary[rng() % vocabulary.size()]; // the text ends with a word
        texts.push_back(std::move(text));
    }
    for (size_t filler = 0; filler < 140; ++filler)
        for (const std::string& w : vocabulary) {
            std::string text;
            for (size_t k = 0; k < filler; ++k)
                text += k % 3 == 2 ? ' ' : 'b';
            texts.push_back(text + " " + w + (filler % 2 ? " " : "  "));
        }
    for (uint32_t round = 0; round < texts.size(); ++round) {
        const std::string& text = texts[round];
        ASSERT_LE(text.size(), room);
        char* at = mapping + room - text.size();
        std::memcpy(at, text.data(), text.size());
        const std::string_view placed(at, text.size());

        BatchResult out;
        pass.begin(out, lists, round + 1, 0);
        pass.read(out, placed, round, 0, 1.0);
        std::map<std::string, const Form*> inBatch;
        for (const Form* f : out.forms)
            EXPECT_TRUE(inBatch.emplace(f->key, f).second) << "two forms of \"" << f->key << "\", round " << round;
        const ScannedText scanned = scanWithFastScanner(text, lists->classes());
        std::map<std::string, const Form*> expected;
        for (const ScannedToken& t : scanned.tokens)
            expected.emplace(text.substr(t.byteBegin, t.byteEnd - t.byteBegin), nullptr);
        EXPECT_EQ(inBatch.size(), expected.size()) << "round " << round;
        for (const auto& [key, form] : inBatch) {
            EXPECT_TRUE(expected.count(key)) << "\"" << key << "\" is no word of round " << round;
            const auto [known, fresh] = formOf.emplace(key, form);
            EXPECT_EQ(known->second, form) << "\"" << key << "\" found another form in round " << round;
        }
    }
    munmap(mapping, room + page);
}

// The batch numbers its forms by their slots in the table; a table that grows while a batch is read
// (in the middle of a document, and between its documents) moves them to the new slots. Every form
// must keep one number: a batch lists each form once, whatever the growth.
TEST(Scanner, ABatchListsEachFormOnceWhileTheTableGrows)
{
    EngineSettings settings;
    CategoryNames categories;
    const auto lists = std::make_shared<const CompiledLists>(settings, categories);
    FormRegistry registry;
    DocumentPass pass(registry);
    std::mt19937 rng(5);
    std::vector<std::string> vocabulary;
    for (size_t k = 0; k < 6000; ++k) {
        std::string w;
        const size_t length = 1 + rng() % 20;
        for (size_t c = 0; c < length; ++c)
            w += static_cast<char>('a' + rng() % 26);
        vocabulary.push_back(std::move(w));
    }
    for (uint32_t round = 0; round < 3; ++round) {
        BatchResult out;
        pass.begin(out, lists, round + 1, 0);
        std::set<std::string> expected;
        for (uint32_t document = 0; document < 4; ++document) {
            // Each document repeats words of the earlier ones and brings many new ones.
            std::string text;
            const size_t words = 500 + 1500 * document;
            for (size_t k = 0; k < words; ++k) {
                const std::string& w
                    = vocabulary[rng() % std::min<size_t>(vocabulary.size(), 2000 * (round + document + 1))];
                text += w;
                text += k % 9 == 8 ? ". " : " ";
                expected.insert(w);
            }
            pass.read(out, text, document, 0, 1.0);
        }
        std::set<std::string> listed;
        for (const Form* f : out.forms)
            EXPECT_TRUE(listed.insert(f->key).second) << "\"" << f->key << "\" listed twice, round " << round;
        EXPECT_EQ(listed, expected) << "round " << round;
    }
}

} // namespace
