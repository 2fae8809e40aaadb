// A plain scanner that reads the rules of TextScanner.h one character at a time, with none of its
// fast paths: the tests and the scanner's fuzz target check the fast scanner against it. Not used
// by the library itself.
#pragma once

#include "textengine/TextScanner.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx::engine
{

struct ScannedToken {
    size_t byteBegin, byteEnd;
    uint32_t pos16, len16, sentence, line;
    bool operator==(const ScannedToken&) const = default;
};
struct ScannedSentence {
    uint32_t number;
    size_t byteBegin, byteEnd;
    bool masked;
    bool operator==(const ScannedSentence&) const = default;
};
struct ScannedText {
    std::vector<ScannedToken> tokens;
    std::vector<ScannedSentence> sentences;
    std::vector<std::pair<uint32_t, bool>> lines; // number, masked
    bool operator==(const ScannedText&) const = default;
};

// What the fast scanner reports, gathered.
// UTF-8 of a text written as code points (the tests' spelling of texts beyond ASCII).
inline std::string utf8Text(const char32_t* s)
{
    std::string out;
    for (; *s; ++s)
        appendUtf8(out, *s);
    return out;
}

inline ScannedText scanWithFastScanner(std::string_view text, const CharClasses& cls)
{
    struct Sink {
        ScannedText out;
        void line(uint32_t no, bool masked) { out.lines.emplace_back(no, masked); }
        void sentence(uint32_t no, size_t b, size_t e, bool masked) { out.sentences.push_back({ no, b, e, masked }); }
        void token(size_t b, size_t e, uint32_t pos16, uint32_t len16, uint32_t sentence, uint32_t line)
        {
            out.tokens.push_back({ b, e, pos16, len16, sentence, line });
        }
    } sink;
    scanText(text, cls, sink);
    return std::move(sink.out);
}

// The rules, character by character:
// - Lines end at CR LF, LF or CR; a final line break starts no further line. A line that begins
//   with character 14 is masked: it is numbered and has sentences, but no tokens.
// - A sentence starts at the first character of a line that is not a blank, and after a sentence
//   end. After . ? ! or … a blank ends the sentence; closing marks and further ends wait for it;
//   any other character takes the mark back ("3.14"). After a full-width end any character that
//   is not a closing mark or an end starts the next sentence. A sentence spans its first character
//   to its last non-blank one.
// - Word characters make tokens: letters, letter numbers, circled letters and combining marks
//   (enclosing ones too). An embedded character joins the word characters on either side of it;
//   a second one right after it, like every other character, ends the token. Brackets and braces count only where they are not inside a word.
//   Positions and lengths are in UTF-16 units, line breaks included.
inline ScannedText scanWithReferenceScanner(std::string_view text, const CharClasses& cls)
{
    ScannedText out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    const ScanOptions& opt = cls.options();
    size_t i = 0;
    uint32_t pos16 = 0, lineNo = 0, sentenceNo = 0;
    int brackets = 0, braces = 0;
    while (i < n) {
        // One line.
        ++lineNo;
        const bool masked = s[i] == 0x0E;
        out.lines.emplace_back(lineNo, masked);
        bool inSentence = false;
        int afterEnd = 0;
        size_t sentenceBegin = 0, sentenceEnd = 0;
        bool inToken = false, visible = false;
        ScannedToken tok {};
        auto closeToken = [&] {
            if (inToken && visible && !masked)
                out.tokens.push_back(tok);
            inToken = false;
        };
        auto closeSentence = [&] {
            if (inSentence)
                out.sentences.push_back({ sentenceNo, sentenceBegin, sentenceEnd, masked });
            inSentence = false;
            afterEnd = 0;
        };
        while (i < n && s[i] != '\r' && s[i] != '\n') {
            unsigned len;
            const char32_t c = decodeUtf8(s, i, n, len);
            const uint32_t units = c >= 0x10000 ? 2 : 1;
            const bool blank = isSpaceChar(c);
            if (afterEnd != 0) {
                const bool waits = isCloser(c) || isSentenceEnd(c) || isStrongSentenceEnd(c);
                if (blank || (afterEnd == 2 && !waits)) {
                    closeToken();
                    closeSentence();
                } else if (!waits) {
                    afterEnd = 0;
                }
            }
            if (!blank) {
                if (!inSentence) {
                    inSentence = true;
                    sentenceBegin = i;
                    ++sentenceNo;
                }
                sentenceEnd = i + len;
                if (isStrongSentenceEnd(c))
                    afterEnd = 2;
                else if (isSentenceEnd(c) && afterEnd == 0)
                    afterEnd = 1;
            }
            const uint8_t k = cls.classify(c);
            if (k == CharClasses::Word) {
                if (!inToken) {
                    inToken = true;
                    visible = (!opt.inBracketsOnly || brackets > 0) && (!opt.notInBrackets || brackets == 0)
                        && (!opt.notInBraces || braces == 0);
                    tok = { i, i, pos16, 0, sentenceNo, lineNo };
                }
                tok.byteEnd = i + len;
                tok.len16 = pos16 + units - tok.pos16;
            } else if (k == CharClasses::Sep || !inToken || tok.byteEnd != i) {
                closeToken();
                if (c == '[')
                    ++brackets;
                else if (c == ']' && brackets > 0)
                    --brackets;
                else if (c == '{')
                    ++braces;
                else if (c == '}' && braces > 0)
                    --braces;
            }
            i += len;
            pos16 += units;
        }
        closeToken();
        closeSentence();
        if (i < n) {
            const bool crlf = s[i] == '\r' && i + 1 < n && s[i + 1] == '\n';
            i += crlf ? 2 : 1;
            pos16 += crlf ? 2 : 1;
        }
    }
    return out;
}

} // namespace vx::engine
