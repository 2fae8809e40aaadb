// A plain word counter to measure the engine's one-thread speed against: one pass over a corpus file's
// UTF-8, the engine's default word rule (runs of letters, marks and letter numbers; digits and every
// other character end a word; case folded to upper case), and an open-addressing hash table of counts.
// UTF-8 is decoded and encoded with the engine's functions; the rule, the case and the counting are its
// own. It prints the tokens and types it found (which the engine's figures for the file must match) and
// its speed in MB per second of wall time and of processor time.
#include "textengine/Utf8.h"

#include <unicode/uchar.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace
{

double cpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// The engine's default rule for a character above ASCII: letters in Unicode's wide sense.
bool isWordCharacter(UChar32 c)
{
    if (u_isalpha(c))
        return true;
    const int8_t t = u_charType(c);
    return t == U_NON_SPACING_MARK || t == U_COMBINING_SPACING_MARK || t == U_ENCLOSING_MARK || t == U_LETTER_NUMBER
        || (t == U_OTHER_SYMBOL && u_isUAlphabetic(c));
}

// Counts of words by their upper-case form: open addressing, linear probing, grown at half full.
class Counts
{
public:
    Counts() { m_slots.resize(1 << 16); }
    void add(std::string_view word)
    {
        const uint64_t h = hash(word);
        for (size_t i = h & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
            Slot& s = m_slots[i];
            if (s.count == 0) {
                s = { h, static_cast<uint32_t>(m_words.size()), static_cast<uint32_t>(word.size()), 1 };
                m_words.append(word);
                if (++m_types * 2 > m_slots.size())
                    grow();
                return;
            }
            if (s.hash == h && s.length == word.size()
                && std::memcmp(m_words.data() + s.offset, word.data(), s.length) == 0) {
                ++s.count;
                return;
            }
        }
    }
    size_t types() const { return m_types; }

private:
    struct Slot {
        uint64_t hash;
        uint32_t offset, length, count;
    };
    static uint64_t hash(std::string_view w)
    {
        uint64_t h = 0xcbf29ce484222325ull;
        for (const char c : w)
            h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        return h ^ (h >> 29);
    }
    void grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        for (const Slot& s : old)
            if (s.count) {
                size_t i = s.hash & (m_slots.size() - 1);
                while (m_slots[i].count)
                    i = (i + 1) & (m_slots.size() - 1);
                m_slots[i] = s;
            }
    }
    std::vector<Slot> m_slots;
    std::string m_words;
    size_t m_types = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: reference_counter CORPUS\n");
        return 2;
    }
    FILE* f = std::fopen(argv[1], "rb");
    if (!f) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::string text;
    char buffer[1 << 16];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        text.append(buffer, n);
    std::fclose(f);

    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    Counts counts;
    uint64_t tokens = 0;
    std::string word;
    for (size_t at = 0; at < text.size();) {
        const auto b = static_cast<unsigned char>(text[at]);
        if (b < 0x80) {
            ++at;
            if ((b | 0x20) >= 'a' && (b | 0x20) <= 'z') {
                word += static_cast<char>(b & ~0x20);
                continue;
            }
        } else {
            unsigned length = 0;
            const auto c = static_cast<UChar32>(
                vx::engine::decodeUtf8(reinterpret_cast<const unsigned char*>(text.data()), at, text.size(), length));
            at += length;
            if (isWordCharacter(c)) {
                vx::engine::appendUtf8(word, static_cast<char32_t>(u_toupper(c)));
                continue;
            }
        }
        if (!word.empty()) {
            counts.add(word);
            ++tokens;
            word.clear();
        }
    }
    if (!word.empty()) {
        counts.add(word);
        ++tokens;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = cpuSeconds() - cpuStart;
    const double mb = text.size() / 1e6;
    std::printf("tokens: %llu  types: %zu\n", static_cast<unsigned long long>(tokens), counts.types());
    std::printf("MB per CPU second: %.1f\n", mb / cpu);
    std::printf("reference MB/s: %.1f\n", mb / seconds);
    return 0;
}
