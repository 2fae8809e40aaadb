// The form under which the scanner's words are compared: the choices made on a word's characters
// once it has been found (see wordForm in TextScanner.h).
#include "textengine/TextScanner.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>

namespace vx::engine
{

namespace
{
    const icu::Normalizer2* nfc()
    {
        static const icu::Normalizer2* n = [] {
            UErrorCode status = U_ZERO_ERROR;
            const icu::Normalizer2* p = icu::Normalizer2::getNFCInstance(status);
            return U_SUCCESS(status) ? p : nullptr;
        }();
        return n;
    }
} // namespace

namespace
{
    struct TokenCounter {
        uint32_t n = 0;
        void line(uint32_t, bool) { }
        void sentence(uint32_t, size_t, size_t, bool) { }
        void token(size_t, size_t, uint32_t, uint32_t, uint32_t, uint32_t) { ++n; }
    };

#if defined(__SSE2__)
    uint64_t maskOf(const unsigned char* p, unsigned char c)
    {
        const __m128i v = _mm_set1_epi8(static_cast<char>(c));
        uint64_t m = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
            m |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, v)))) << (16 * k);
        }
        return m;
    }
    uint64_t digitsOf(const unsigned char* p)
    {
        uint64_t m = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
            const __m128i d
                = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(x, _mm_set1_epi8('9' + 1)));
            m |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(d))) << (16 * k);
        }
        return m;
    }
    uint64_t highBitsOf(const unsigned char* p)
    {
        uint64_t m = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
            m |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(x))) << (16 * k);
        }
        return m;
    }
#endif
} // namespace

// Built twice, with and without the processor's popcnt instruction (every x86-64 of the last fifteen
// years has it; the plain build must still run without it).
#if defined(__x86_64__)
__attribute__((target_clones("popcnt", "default")))
#endif
uint32_t countTokens(std::string_view text, const CharClasses& cls)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    // A masked paragraph (character 14 at a line's start) hides its tokens: the scanner counts those.
    if (!cls.countsInBlocks() || std::memchr(s, 0x0E, n)) {
        TokenCounter counter;
        scanText(text, cls, counter);
        return counter.n;
    }
    // Embedded characters never start or end a token, and one alone joins: a token starts at a word
    // character that follows neither a word character nor an embedded one that follows a word character.
    uint32_t count = 0;
    // What the character before is: 0 neither of the others, 1 a word character, 2 an embedded
    // character right after a word character.
    unsigned after = 0;
    size_t i = 0;
    while (i < n) {
#if defined(__SSE2__)
        if (i + 64 <= n && highBitsOf(s + i) == 0) {
            uint64_t words, blanks;
            classifyBlock(s + i, &words, &blanks);
            if (cls.digitsAreWords())
                words |= digitsOf(s + i);
            for (unsigned char c : cls.asciiWordMarks())
                words |= maskOf(s + i, c);
            uint64_t joins = 0;
            for (unsigned char c : cls.asciiJoiners())
                joins |= maskOf(s + i, c);
            // The embedded characters that join: each right after a word character (the block's
            // first after one that ended the block before).
            const uint64_t joining = ((words << 1) | (after == 1 ? 1 : 0)) & joins;
            const uint64_t joined = words | joining;
            const uint64_t carry = after != 0 ? 1 : 0;
            count += static_cast<uint32_t>(__builtin_popcountll(words & ~((joined << 1) | carry)));
            after = words >> 63 ? 1 : joining >> 63 ? 2 : 0;
            i += 64;
            continue;
        }
#endif
        unsigned len;
        const char32_t c = s[i] < 0x80 ? (len = 1, s[i]) : decodeUtf8(s, i, n, len);
        const uint8_t k = cls.classify(c);
        if (k == CharClasses::Word) {
            count += after == 0 ? 1 : 0;
            after = 1;
        } else {
            after = k == CharClasses::Embedded && after == 1 ? 2 : 0;
        }
        i += len;
    }
    return count;
}

bool wordForm(std::string_view word, bool apostropheInWords, std::string& out)
{
    // Characters below U+0300 are all in NFC and none of them combines with what follows, so a
    // word whose bytes all lie below the lead byte 0xCC (ASCII, Latin-1, Latin Extended) only
    // needs a look for the soft hyphen (C2 AD).
    bool softHyphen = false, quote = false, beyondLatin = false;
    for (size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        if (c < 0x80)
            continue;
        if (c >= 0xCC) {
            beyondLatin = true;
            // U+2019 is E2 80 99.
            quote = quote
                || (c == 0xE2 && i + 2 < word.size() && static_cast<unsigned char>(word[i + 1]) == 0x80
                    && static_cast<unsigned char>(word[i + 2]) == 0x99);
        } else if (c == 0xC2 && i + 1 < word.size() && static_cast<unsigned char>(word[i + 1]) == 0xAD) {
            softHyphen = true;
        }
    }
    quote = quote && apostropheInWords;
    if (!softHyphen && !quote && !beyondLatin)
        return false;
    // The soft hyphen goes and U+2019 becomes the apostrophe before the normalisation, so that
    // what it composes is the word without them.
    std::string edited;
    std::string_view w = word;
    if (softHyphen || quote) {
        edited.reserve(word.size());
        for (size_t i = 0; i < word.size(); ++i) {
            const auto c = static_cast<unsigned char>(word[i]);
            if (softHyphen && c == 0xC2 && i + 1 < word.size() && static_cast<unsigned char>(word[i + 1]) == 0xAD) {
                ++i;
                continue;
            }
            if (quote && c == 0xE2 && i + 2 < word.size() && static_cast<unsigned char>(word[i + 1]) == 0x80
                && static_cast<unsigned char>(word[i + 2]) == 0x99) {
                edited += '\'';
                i += 2;
                continue;
            }
            edited += static_cast<char>(c);
        }
        w = edited;
    }
    const icu::Normalizer2* n = beyondLatin ? nfc() : nullptr;
    UErrorCode status = U_ZERO_ERROR;
    if (n && !n->isNormalizedUTF8(icu::StringPiece(w.data(), static_cast<int32_t>(w.size())), status)
        && U_SUCCESS(status)) {
        std::string normalised;
        icu::StringByteSink<std::string> sink(&normalised, static_cast<int32_t>(w.size()));
        n->normalizeUTF8(0, icu::StringPiece(w.data(), static_cast<int32_t>(w.size())), sink, nullptr, status);
        if (U_SUCCESS(status)) {
            out = std::move(normalised);
            return true;
        }
    }
    if (w.data() == word.data())
        return false;
    out = std::move(edited);
    return true;
}

std::string wordForm(std::string_view word, bool apostropheInWords)
{
    std::string out;
    if (!wordForm(word, apostropheInWords, out))
        out.assign(word);
    return out;
}

} // namespace vx::engine
