// Fuzzes the engine's scanner: the fast scanner and the plain reference scanner read the same bytes
// under options taken from the input's first bytes, and must report the same lines, sentences and
// tokens with the same byte spans, UTF-16 positions and unit numbers; the token counter must count
// as many tokens. Every token's word form must be valid UTF-8 and a fixed point (its form is its own
// form).
#include "FuzzCheck.h"
#include "textengine/ReferenceScanner.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace vx::engine;

namespace
{
// Word and embedded characters the options may pick: ASCII punctuation, letters that are then
// embedded, the apostrophes, the joiners, a no-break space, a CJK letter.
constexpr char32_t kCandidates[] = { '\'', '-', '.', '_', '#', '[', ']', '{', '}', '!', ' ', 'e', '1', 0x2019, 0x200C,
    0x200D, 0x00AD, 0x00A0, 0x4E2D, 0x0301 };

std::vector<char32_t> pick(uint32_t bits)
{
    std::vector<char32_t> out;
    for (size_t k = 0; k < std::size(kCandidates); ++k)
        if (bits & (1u << k))
            out.push_back(kCandidates[k]);
    std::sort(out.begin(), out.end());
    return out;
}

bool validUtf8(std::string_view s)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    for (size_t i = 0; i < s.size();) {
        unsigned len;
        const char32_t c = decodeUtf8(p, i, s.size(), len);
        if (c == 0xFFFD && !(len == 3 && p[i] == 0xEF))
            return false;
        i += len;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 7)
        return 0;
    ScanOptions o;
    o.acceptNumbers = data[0] & 1;
    o.inBracketsOnly = data[0] & 2;
    o.notInBrackets = data[0] & 4;
    o.notInBraces = data[0] & 8;
    uint32_t accepted = 0, embedded = 0;
    std::memcpy(&accepted, data + 1, 3);
    std::memcpy(&embedded, data + 4, 3);
    o.accepted = pick(accepted);
    o.embedded = pick(embedded);
    const CharClasses cls(o);
    const std::string_view text(reinterpret_cast<const char*>(data + 7), size - 7);
    const ScannedText fast = scanWithFastScanner(text, cls);
    const ScannedText plain = scanWithReferenceScanner(text, cls);
    vx::fuzz::check(fast.lines == plain.lines);
    vx::fuzz::check(fast.sentences == plain.sentences);
    vx::fuzz::check(fast.tokens == plain.tokens);
    vx::fuzz::check(countTokens(text, cls) == fast.tokens.size());
    for (const ScannedToken& t : fast.tokens) {
        const std::string form = wordForm(text.substr(t.byteBegin, t.byteEnd - t.byteBegin), cls.apostropheInWords());
        vx::fuzz::check(validUtf8(form));
        vx::fuzz::check(wordForm(form, cls.apostropheInWords()) == form);
    }
    return 0;
}
