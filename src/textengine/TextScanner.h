// One pass over a UTF-8 document that finds its paragraphs (lines), sentences and word tokens, with
// positions in UTF-16 code units. The engine's token stream and the sentence list it gives the
// program come from this same scanner, so sentence numbers in hits always index that list.
#pragma once

#include "textengine/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unicode/uchar.h>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vx::engine
{

struct ScanOptions {
    bool acceptNumbers = false;
    bool inBracketsOnly = false; // only text inside [ ]
    bool notInBrackets = false; // skip text inside [ ]
    bool notInBraces = false; // skip text inside { }
    std::vector<char32_t> accepted; // word characters anywhere (sorted)
    std::vector<char32_t> embedded; // characters allowed between word characters (sorted)
};

// Character classes of the scanner: separators, word characters, characters that join two word
// characters ("don't", "e-mail"). One embedded character joins; two in a row end the word.
class CharClasses
{
public:
    enum : uint8_t { Sep = 0, Word = 1, Embedded = 2 };
    explicit CharClasses(const ScanOptions& o);
    // Whether the apostrophe ' makes or joins words under these options; U+2019 then reads as it.
    bool apostropheInWords() const { return m_apostrophe; }
    uint8_t classify(char32_t c) const { return c < 128 ? m_ascii[c] : classifySlow(c); }
    // An ASCII byte that, inside a word, only extends it: a word character that is neither a blank,
    // a sentence end nor a closing mark. The scanner skips runs of these without looking further.
    bool extendsWord(unsigned char b) const { return m_extends[b] & 1; }
    // An ASCII blank that is not a word character: between sentences it only ends a word.
    bool isPlainBlank(unsigned char b) const { return m_extends[b] & 2; }
    // A printable ASCII character that inside a sentence only ends a word (a comma, a hyphen, a
    // digit when numbers are not words): no blank, sentence end, closing mark or bracket.
    bool onlyEndsWord(unsigned char b) const { return m_extends[b] & 4; }
    // . ? or ! as a sentence end that is not a word character.
    bool isPlainSentenceEnd(unsigned char b) const { return m_extends[b] & 8; }
    // Whether every ASCII letter extends a word (true unless a letter was made an embedded
    // character), so that runs of letters may be measured eight bytes at a time.
    bool lettersExtendWords() const { return m_lettersExtend; }
    const ScanOptions& options() const { return m_opt; }
    // For counting tokens 64 bytes at a time (countTokens): whether it may, and the ASCII characters
    // besides letters and digits that are word or embedded characters.
    bool countsInBlocks() const { return m_countsInBlocks; }
    bool digitsAreWords() const { return m_digitsAreWords; }
    const std::vector<unsigned char>& asciiWordMarks() const { return m_asciiWords; }
    const std::vector<unsigned char>& asciiJoiners() const { return m_asciiJoiners; }

private:
    static bool has(const std::vector<char32_t>& v, char32_t c) { return std::binary_search(v.begin(), v.end(), c); }
    uint8_t classifySlow(char32_t c) const
    {
        if (c == 0x0E)
            return Sep;
        if (has(m_opt.accepted, c))
            return Word;
        if (has(m_opt.embedded, c))
            return Embedded;
        // The zero-width non-joiner and joiner are part of how words are spelled (Persian, Indic
        // scripts): between two word characters they keep the word whole, and they stay in it.
        // The soft hyphen only marks where a word may break at a line's end: it joins the parts
        // too ("co\u00ADoperate" is one word) and is dropped from the word's form (wordForm).
        if (c == 0x200C || c == 0x200D || c == 0x00AD)
            return Embedded;
        if (c < 128) {
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                return Word;
            if (c >= '0' && c <= '9')
                return m_opt.acceptNumbers ? Word : Sep;
            return Sep;
        }
        // Letters in Unicode's wide sense: the letters, the letter numbers (Roman numerals, the
        // ideographic zero in "二〇二六年"), the circled and squared letters, and every combining
        // mark, enclosing ones included.
        const auto u = static_cast<UChar32>(c);
        if (u_isalpha(u))
            return Word;
        const int8_t t = u_charType(u);
        if (t == U_NON_SPACING_MARK || t == U_COMBINING_SPACING_MARK || t == U_ENCLOSING_MARK || t == U_LETTER_NUMBER)
            return Word;
        if (t == U_OTHER_SYMBOL && u_isUAlphabetic(u))
            return Word;
        if (u_isdigit(u))
            return m_opt.acceptNumbers ? Word : Sep;
        return Sep;
    }
    ScanOptions m_opt;
    bool m_apostrophe = false;
    uint8_t m_ascii[128];
    uint8_t m_extends[256];
    bool m_lettersExtend = true;
    bool m_countsInBlocks = false, m_digitsAreWords = false;
    std::vector<unsigned char> m_asciiWords, m_asciiJoiners;
};

// The number of leading bytes of the eight-byte little-endian word x that are ASCII letters.
inline unsigned leadingAsciiLetters(uint64_t x)
{
    constexpr uint64_t high = 0x8080808080808080ull;
    const uint64_t y = (x | 0x2020202020202020ull) & 0x7F7F7F7F7F7F7F7Full; // lower case, 7 bits
    const uint64_t atLeastA = (y + 0x1F1F1F1F1F1F1F1Full) & high; // y >= 'a'
    const uint64_t aboveZ = (y + 0x0505050505050505ull) & high; // y > 'z'
    const uint64_t letters = atLeastA & ~aboveZ & ~(x & high);
    const uint64_t others = ~letters & high;
    return others ? static_cast<unsigned>(__builtin_ctzll(others)) / 8 : 8;
}

// Masks of 64 bytes at p: bit k of *letters is set when byte k is an ASCII letter, bit k of *blanks
// when it is a space or a tab. SSE2 compares sixteen bytes at a time (every x86-64 processor has it);
// elsewhere the same masks are built byte by byte.
inline void classifyBlock(const unsigned char* p, uint64_t* letters, uint64_t* blanks)
{
#if defined(__SSE2__)
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const __m128i beforeA = _mm_set1_epi8('a' - 1);
    const __m128i afterZ = _mm_set1_epi8('z' + 1);
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    uint64_t l = 0, b = 0;
    for (int k = 0; k < 4; ++k) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        // Bytes of 0x80 and above are negative as signed bytes, so they never fall between a and z.
        const __m128i lower = _mm_or_si128(x, caseBit);
        const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(lower, beforeA), _mm_cmplt_epi8(lower, afterZ));
        const __m128i blank = _mm_or_si128(_mm_cmpeq_epi8(x, space), _mm_cmpeq_epi8(x, tab));
        l |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(letter))) << (16 * k);
        b |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(blank))) << (16 * k);
    }
    *letters = l;
    *blanks = b;
#else
    uint64_t l = 0, b = 0;
    for (int k = 0; k < 64; ++k) {
        const unsigned char c = p[k];
        const unsigned char lower = c | 0x20;
        l |= static_cast<uint64_t>(lower >= 'a' && lower <= 'z') << k;
        b |= static_cast<uint64_t>(c == ' ' || c == '\t') << k;
    }
    *letters = l;
    *blanks = b;
#endif
}

inline bool isSpaceChar(char32_t c)
{
    if (c < 128)
        return c == ' ' || c == '\t' || c == '\v' || c == '\f';
    return c == 0xA0 || u_isUWhiteSpace(static_cast<UChar32>(c));
}
inline bool isSentenceEnd(char32_t c)
{
    return c == '.' || c == '?' || c == '!' || c == 0x2026;
}
inline bool isStrongSentenceEnd(char32_t c)
{
    return c == 0x3002 || c == 0xFF01 || c == 0xFF1F || c == 0xFF0E;
}
inline bool isCloser(char32_t c)
{
    return c == '"' || c == '\'' || c == ')' || c == ']' || c == '}' || c == 0xBB || c == 0x201D || c == 0x2019
        || c == 0x300D || c == 0x300F;
}

inline CharClasses::CharClasses(const ScanOptions& o)
    : m_opt(o)
{
    // The right single quotation mark U+2019 is the apostrophe most editors type ("don’t"):
    // wherever the apostrophe is a word or embedded character, U+2019 is one too, and the word's
    // form spells it as the apostrophe (wordForm), so "don’t" and "don't" are one word.
    for (std::vector<char32_t>* set : { &m_opt.accepted, &m_opt.embedded })
        if (has(*set, U'\'') && !has(*set, 0x2019))
            set->insert(std::upper_bound(set->begin(), set->end(), char32_t(0x2019)), 0x2019);
    m_apostrophe = has(m_opt.accepted, U'\'') || has(m_opt.embedded, U'\'');
    for (unsigned c = 0; c < 256; ++c) {
        if (c < 128)
            m_ascii[c] = classifySlow(c);
        m_extends[c] = 0;
        if (c < 128 && m_ascii[c] == Word && !isSpaceChar(c) && !isSentenceEnd(c) && !isCloser(c) && c != '\r'
            && c != '\n')
            m_extends[c] |= 1;
        if (c < 128 && m_ascii[c] == Sep && isSpaceChar(c) && c != '[' && c != ']' && c != '{' && c != '}')
            m_extends[c] |= 2;
        if (c >= 0x20 && c < 0x7F && m_ascii[c] == Sep && !isSpaceChar(c) && !isSentenceEnd(c) && !isCloser(c)
            && c != '[' && c != ']' && c != '{' && c != '}')
            m_extends[c] |= 4;
        if (c < 128 && m_ascii[c] == Sep && isSentenceEnd(c))
            m_extends[c] |= 8;
    }
    for (unsigned c = 'A'; c <= 'Z'; ++c)
        m_lettersExtend = m_lettersExtend && (m_extends[c] & 1) && (m_extends[c + 32] & 1);
    bool lettersAreWords = true;
    m_digitsAreWords = true;
    for (unsigned c = '0'; c <= '9'; ++c)
        m_digitsAreWords = m_digitsAreWords && m_ascii[c] == Word;
    for (unsigned c = 0; c < 128; ++c) {
        const bool letter = (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
        const bool digit = c >= '0' && c <= '9';
        if (letter)
            lettersAreWords = lettersAreWords && m_ascii[c] == Word;
        else if (digit && m_digitsAreWords)
            continue;
        else if (m_ascii[c] == Word)
            m_asciiWords.push_back(static_cast<unsigned char>(c));
        else if (m_ascii[c] == Embedded)
            m_asciiJoiners.push_back(static_cast<unsigned char>(c));
    }
    // Counting by runs of word and embedded characters matches the scanner unless a token may be
    // open where a sentence ends it: at a sentence end or a blank that is a word or embedded
    // character, or at a closing mark that is a word character.
    bool sentencesCutTokens = false;
    for (const char32_t c : m_opt.accepted)
        sentencesCutTokens
            = sentencesCutTokens || isSentenceEnd(c) || isStrongSentenceEnd(c) || isSpaceChar(c) || isCloser(c);
    for (const char32_t c : m_opt.embedded)
        sentencesCutTokens = sentencesCutTokens || isSentenceEnd(c) || isStrongSentenceEnd(c) || isSpaceChar(c);
    m_countsInBlocks = lettersAreWords && !sentencesCutTokens && !m_opt.inBracketsOnly && !m_opt.notInBrackets
        && !m_opt.notInBraces && m_asciiWords.size() + m_asciiJoiners.size() <= 8;
}

// The number of tokens the scanner finds in the text, counted 64 bytes at a time where the text is
// ASCII (a token is a run of word characters, each two of them joined by at most one embedded one).
uint32_t countTokens(std::string_view text, const CharClasses& cls);

// The form under which a word found by the scanner is compared (before case folding): U+00AD
// removed, U+2019 written as the apostrophe when the apostrophe is in words, then Unicode NFC, so
// that a precomposed "café" and "cafe" + U+0301 are one word. The scanner finds the same words in
// both spellings (combining marks are word characters), so positions and lengths stay those of
// the text as the program gave it; only the word's form is normalised. Returns false and leaves
// `out` alone when the word is already in this form (every word of ASCII or Latin-1 letters).
bool wordForm(std::string_view word, bool apostropheInWords, std::string& out);
// The same, always giving the form.
std::string wordForm(std::string_view word, bool apostropheInWords);

// Sink interface (duck-typed):
//   void line(uint32_t lineNo, bool masked);
//   void sentence(uint32_t sentenceNo, size_t byteBegin, size_t byteEnd, bool masked);
//   void token(size_t byteBegin, size_t byteEnd, uint32_t pos16, uint32_t len16, uint32_t sentenceNo, uint32_t lineNo);
// and optionally, for the words of plain ASCII letters in a stretch of 64 bytes at byte `at` (UTF-16
// position `at16`), all in one sentence and line: the runs of letters, bit k of `starts` set where
// one starts at at + k and bit k of `lasts` where one ends (at + k is its last byte), in order; a word
// that reaches the stretch's last byte stays open and is not among them, so bit 63 of `lasts` is clear:
//   void words(size_t at, uint32_t at16, uint64_t starts, uint64_t lasts, uint32_t sentenceNo, uint32_t lineNo);
// It gives what one call of token() per run would.
// A line that starts with character 14 is a masked duplicate paragraph: it keeps its line and
// sentence numbers but yields no tokens.
// Where a scan stopped: the next piece of the same document, cut after a line end, goes on from here.
struct ScanState {
    uint32_t pos16 = 0, lineNo = 0, sentenceNo = 0;
    int bracketDepth = 0, braceDepth = 0;
};

// The steps of scanText. Each is forced inline: the scanner is the engine's hot path, and the
// state the steps share lives in registers only once they are all one function again.
namespace scan_steps
{
    // What a scan reads and never changes: the text, its character classes and the switches that
    // follow from the options.
    struct ScanInput {
        const unsigned char* s;
        size_t n;
        const CharClasses& cls;
        const ScanOptions& opt;
        bool brackets; // text inside or outside brackets or braces is skipped
        bool lettersFast; // letters only extend words: runs of them are measured eight bytes at a time
        // Inside a sentence, stretches of ASCII letters, spaces and tabs are read 64 bytes at a time
        // when letters only extend words and spaces and tabs only end them (the usual settings).
        bool blocks;
    };

    // Where a scan stands: the position and the numbers that go on from line to line, then, in the
    // line, the open sentence and the open token.
    struct ScanCursor {
        size_t i = 0;
        uint32_t pos16 = 0, lineNo = 0, sentenceNo = 0;
        int bracketDepth = 0, braceDepth = 0;
        bool masked = false; // a masked duplicate paragraph: numbered, but without tokens
        bool inSentence = false;
        int afterEnd = 0; // 1 after . ? !, 2 after a full-width end
        size_t sentenceBegin = 0, lastNonSpace = 0;
        bool inToken = false, tokenVisible = false;
        size_t tokenBegin = 0, wordEnd = 0;
        uint32_t token16 = 0, wordEnd16 = 0, tokenSentence = 0;
    };

    __attribute__((always_inline)) inline void startLine(ScanCursor& c, bool masked)
    {
        c.masked = masked;
        c.inSentence = false;
        c.afterEnd = 0;
        c.sentenceBegin = c.lastNonSpace = 0;
        c.inToken = c.tokenVisible = false;
        c.tokenBegin = c.wordEnd = 0;
        c.token16 = c.wordEnd16 = c.tokenSentence = 0;
    }

    // Whether a token starting here is given to the sink, by the brackets and braces it is in.
    __attribute__((always_inline)) inline bool visibleHere(const ScanInput& in, const ScanCursor& c)
    {
        const ScanOptions& opt = in.opt;
        return !in.brackets
            || ((!opt.inBracketsOnly || c.bracketDepth > 0) && (!opt.notInBrackets || c.bracketDepth == 0)
                && (!opt.notInBraces || c.braceDepth == 0));
    }

    __attribute__((always_inline)) inline void openToken(const ScanInput& in, ScanCursor& c)
    {
        c.inToken = true;
        c.tokenBegin = c.i;
        c.token16 = c.pos16;
        c.tokenSentence = c.sentenceNo;
        c.tokenVisible = visibleHere(in, c);
    }

    template <class Sink> __attribute__((always_inline)) inline void endToken(ScanCursor& c, Sink& sink)
    {
        if (c.inToken && c.tokenVisible && !c.masked)
            sink.token(c.tokenBegin, c.wordEnd, c.token16, c.wordEnd16 - c.token16, c.tokenSentence, c.lineNo);
        c.inToken = false;
    }

    template <class Sink> __attribute__((always_inline)) inline void endSentence(ScanCursor& c, Sink& sink)
    {
        if (c.inSentence)
            sink.sentence(c.sentenceNo, c.sentenceBegin, c.lastNonSpace, c.masked);
        c.inSentence = false;
        c.afterEnd = 0;
    }

    // The words of a stretch of `stretch` bytes at the cursor whose letters are the bits of
    // `letters`. Words are the runs of letters: each starts at a letter after a non-letter and ends
    // after its last letter. A word open before the stretch goes on when the stretch starts with a
    // letter; a word that reaches the stretch's end stays open, for the next stretch or the
    // character that ended this one.
    template <class Sink>
    __attribute__((always_inline)) inline void wordsInStretch(
        ScanCursor& c, Sink& sink, uint64_t letters, unsigned stretch, bool visible)
    {
        uint64_t runStarts = letters & ~(letters << 1);
        uint64_t runLasts = letters & ~(letters >> 1);
        if (c.inToken && stretch > 0) {
            if (letters & 1) {
                const unsigned e = static_cast<unsigned>(__builtin_ctzll(runLasts)) + 1;
                runStarts &= runStarts - 1;
                runLasts &= runLasts - 1;
                c.wordEnd = c.i + e;
                c.wordEnd16 = c.pos16 + e;
                if (e < stretch)
                    endToken(c, sink);
            } else {
                endToken(c, sink);
            }
        }
        if (!runStarts)
            return;
        // The last run stays open when it reaches the stretch's end; the others are whole words,
        // given to the sink together when it takes them so.
        const auto lastEnd = static_cast<unsigned>(63 - __builtin_clzll(runLasts)) + 1;
        const bool open = lastEnd >= stretch;
        const auto openBegin = static_cast<unsigned>(63 - __builtin_clzll(runStarts));
        if (open) {
            runStarts &= ~(uint64_t(1) << openBegin);
            runLasts &= ~(uint64_t(1) << (lastEnd - 1));
        }
        if (runStarts && visible && !c.masked) {
            if constexpr (requires { sink.words(c.i, c.pos16, runStarts, runLasts, c.sentenceNo, c.lineNo); }) {
                sink.words(c.i, c.pos16, runStarts, runLasts, c.sentenceNo, c.lineNo);
            } else {
                do {
                    const auto b0 = static_cast<unsigned>(__builtin_ctzll(runStarts));
                    const unsigned e = static_cast<unsigned>(__builtin_ctzll(runLasts)) + 1;
                    runStarts &= runStarts - 1;
                    runLasts &= runLasts - 1;
                    sink.token(c.i + b0, c.i + e, c.pos16 + b0, e - b0, c.sentenceNo, c.lineNo);
                } while (runStarts);
            }
        }
        if (open) {
            c.inToken = true;
            c.tokenBegin = c.i + openBegin;
            c.token16 = c.pos16 + openBegin;
            c.tokenSentence = c.sentenceNo;
            c.tokenVisible = visible;
            c.wordEnd = c.i + lastEnd;
            c.wordEnd16 = c.pos16 + lastEnd;
        }
    }

    // The most common end of a stretch, ". " before a letter, read as the character path would:
    // the word ends, the sentence ends after the mark, the next one starts at the letter. False
    // when the stretch ended otherwise.
    template <class Sink>
    __attribute__((always_inline)) inline bool nextSentenceAtLetter(const ScanInput& in, ScanCursor& c, Sink& sink)
    {
        const size_t i = c.i;
        if (!(i + 66 <= in.n && in.cls.isPlainSentenceEnd(in.s[i]) && in.s[i + 1] == ' '
                && in.cls.extendsWord(in.s[i + 2])))
            return false;
        endToken(c, sink);
        c.lastNonSpace = i + 1;
        endSentence(c, sink);
        c.inSentence = true;
        c.sentenceBegin = i + 2;
        ++c.sentenceNo;
        c.i += 2;
        c.pos16 += 2;
        return true;
    }

    // Stretches of letters, blanks and characters that only end a word, 64 bytes at a time, inside
    // a sentence: runs of letters are words; a space or tab ends a word; any other byte ends the
    // stretch and is read by the caller.
    template <class Sink>
    __attribute__((always_inline)) inline void scanLetterBlocks(const ScanInput& in, ScanCursor& c, Sink& sink)
    {
        const bool visible = visibleHere(in, c);
        bool more = true;
        while (more && c.i + 64 <= in.n) {
            uint64_t letters, blanks;
            classifyBlock(in.s + c.i, &letters, &blanks);
            uint64_t other = ~(letters | blanks);
            // Characters that only end a word (commas, hyphens...) stay in the stretch; any other
            // character ends it.
            uint64_t ends = 0;
            while (other && in.cls.onlyEndsWord(in.s[c.i + static_cast<unsigned>(__builtin_ctzll(other))])) {
                ends |= other & (~other + 1);
                other &= other - 1;
            }
            unsigned stretch = 64;
            if (other) {
                stretch = static_cast<unsigned>(__builtin_ctzll(other));
                letters &= (uint64_t(1) << stretch) - 1;
                more = false;
            }
            wordsInStretch(c, sink, letters, stretch, visible);
            if (letters | ends)
                c.lastNonSpace
                    = std::max(c.lastNonSpace, c.i + 64 - static_cast<unsigned>(__builtin_clzll(letters | ends)));
            c.i += stretch;
            c.pos16 += stretch;
            if (!more && nextSentenceAtLetter(in, c, sink))
                more = true;
        }
    }

    // A word of plain ASCII letters inside a sentence: it starts here or goes on, and only its end
    // moves.
    __attribute__((always_inline)) inline void scanAsciiWord(const ScanInput& in, ScanCursor& c)
    {
        if (!c.inToken)
            openToken(in, c);
        size_t j = c.i + 1;
        if (in.lettersFast) {
            // Eight bytes at a time while they are letters; the rest byte by byte.
            while (j + 8 <= in.n) {
                uint64_t x;
                std::memcpy(&x, in.s + j, 8);
                const unsigned k = leadingAsciiLetters(x);
                j += k;
                if (k < 8)
                    break;
            }
        }
        while (j < in.n && in.cls.extendsWord(in.s[j]))
            ++j;
        c.pos16 += static_cast<uint32_t>(j - c.i);
        c.i = j;
        c.lastNonSpace = c.wordEnd = c.i;
        c.wordEnd16 = c.pos16;
    }

    // The sentence at a character of `len` bytes: a blank after a sentence end ends the sentence,
    // any other character starts one when none is open.
    template <class Sink>
    __attribute__((always_inline)) inline void followSentence(ScanCursor& c, char32_t ch, unsigned len, Sink& sink)
    {
        const bool space = isSpaceChar(ch);
        if (c.afterEnd) {
            if (space) {
                endToken(c, sink);
                endSentence(c, sink);
            } else if (isCloser(ch) || isSentenceEnd(ch) || isStrongSentenceEnd(ch)) {
            } else if (c.afterEnd == 2) {
                endToken(c, sink);
                endSentence(c, sink);
            } else {
                c.afterEnd = 0;
            }
        }
        if (space)
            return;
        if (!c.inSentence) {
            c.inSentence = true;
            c.sentenceBegin = c.i;
            ++c.sentenceNo;
        }
        c.lastNonSpace = c.i + len;
        if (isStrongSentenceEnd(ch))
            c.afterEnd = 2;
        else if (isSentenceEnd(ch) && c.afterEnd == 0)
            c.afterEnd = 1;
    }

    // The token at a character of `len` bytes and `u16` UTF-16 units: a word character starts or
    // extends it, an embedded one joins two word characters, any other ends it (and moves the
    // bracket depths).
    template <class Sink>
    __attribute__((always_inline)) inline void followToken(
        const ScanInput& in, ScanCursor& c, char32_t ch, unsigned len, uint32_t u16, Sink& sink)
    {
        const uint8_t k = in.cls.classify(ch);
        if (k == CharClasses::Word) {
            if (!c.inToken)
                openToken(in, c);
            c.wordEnd = c.i + len;
            c.wordEnd16 = c.pos16 + u16;
            return;
        }
        // An embedded character joins only when it follows a word character: the second of two ends
        // the word ("don''t" is two words).
        if (k == CharClasses::Embedded && c.inToken && c.wordEnd == c.i)
            return;
        endToken(c, sink);
        if (!in.brackets)
            return;
        if (ch == '[')
            ++c.bracketDepth;
        else if (ch == ']' && c.bracketDepth > 0)
            --c.bracketDepth;
        else if (ch == '{')
            ++c.braceDepth;
        else if (ch == '}' && c.braceDepth > 0)
            --c.braceDepth;
    }

    // Any other character: decoded, then followed by the sentence and the token.
    template <class Sink>
    __attribute__((always_inline)) inline void scanCharacter(const ScanInput& in, ScanCursor& c, Sink& sink)
    {
        unsigned len;
        const char32_t ch = in.s[c.i] < 0x80 ? (len = 1, in.s[c.i]) : decodeUtf8(in.s, c.i, in.n, len);
        const uint32_t u16 = ch >= 0x10000 ? 2 : 1;
        followSentence(c, ch, len, sink);
        followToken(in, c, ch, len, u16, sink);
        c.i += len;
        c.pos16 += u16;
    }

    // Reads the line at the cursor up to its line break or the text's end, and ends its open token
    // and sentence.
    template <class Sink>
    __attribute__((always_inline)) inline void scanLine(const ScanInput& in, ScanCursor& c, Sink& sink)
    {
        while (c.i < in.n) {
            if (in.blocks && c.afterEnd == 0 && c.inSentence && c.i + 64 <= in.n) {
                scanLetterBlocks(in, c, sink);
                if (c.i >= in.n)
                    break;
            }
            const unsigned char b = in.s[c.i];
            if (c.afterEnd == 0 && c.inSentence && in.cls.extendsWord(b)) {
                scanAsciiWord(in, c);
                continue;
            }
            if (c.afterEnd == 0 && in.cls.isPlainBlank(b)) {
                endToken(c, sink);
                ++c.i;
                ++c.pos16;
                continue;
            }
            if (b == '\r' || b == '\n')
                break;
            scanCharacter(in, c, sink);
        }
        endToken(c, sink);
        endSentence(c, sink);
    }
} // namespace scan_steps

template <class Sink>
__attribute__((always_inline)) inline void scanText(
    std::string_view text, const CharClasses& cls, Sink& sink, ScanState& state)
{
    const ScanOptions& opt = cls.options();
    const bool lettersFast = cls.lettersExtendWords();
    const scan_steps::ScanInput in { reinterpret_cast<const unsigned char*>(text.data()), text.size(), cls, opt,
        opt.inBracketsOnly || opt.notInBrackets || opt.notInBraces, lettersFast,
        lettersFast && cls.isPlainBlank(' ') && cls.isPlainBlank('\t') };
    scan_steps::ScanCursor c;
    c.pos16 = state.pos16;
    c.lineNo = state.lineNo;
    c.sentenceNo = state.sentenceNo;
    c.bracketDepth = state.bracketDepth;
    c.braceDepth = state.braceDepth;
    while (c.i < in.n) {
        ++c.lineNo;
        scan_steps::startLine(c, in.s[c.i] == 0x0E);
        sink.line(c.lineNo, c.masked);
        scan_steps::scanLine(in, c, sink);
        if (c.i >= in.n)
            break;
        if (in.s[c.i] == '\r' && c.i + 1 < in.n && in.s[c.i + 1] == '\n') {
            c.i += 2;
            c.pos16 += 2;
        } else {
            ++c.i;
            ++c.pos16;
        }
    }
    state = { c.pos16, c.lineNo, c.sentenceNo, c.bracketDepth, c.braceDepth };
}

template <class Sink>
__attribute__((always_inline)) inline void scanText(std::string_view text, const CharClasses& cls, Sink& sink)
{
    ScanState state;
    scanText(text, cls, sink, state);
}

} // namespace vx::engine
