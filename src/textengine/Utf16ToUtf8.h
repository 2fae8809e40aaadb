// UTF-16 to UTF-8 with an ASCII path over whole vectors (AVX2 where the processor has it, else SSE2,
// else one unit at a time), with the same bytes as QString::toUtf8: the library converts the texts the
// program hands over as UTF-16 on its worker threads, and the binding converts with it where it hands
// UTF-8 over.
#pragma once

#include <algorithm>
#include <cstddef>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VX_UTF8_X86 1
#endif

namespace vx::engine
{

// The most bytes the UTF-8 of n UTF-16 units takes: 3 a unit (a surrogate pair's 4 bytes are 2 a unit).
constexpr size_t utf8Room(size_t units)
{
    return 3 * units;
}

namespace utf16detail
{
    // Converts units while they are ASCII, a whole vector at a time; returns the units done (each
    // gave one byte). Stops before the first vector holding another unit, or fewer units than one.
    using AsciiRun = size_t (*)(const char16_t* s, size_t n, char* out);

#ifdef VX_UTF8_X86
    inline size_t asciiRunSse2(const char16_t* s, size_t n, char* out)
    {
        const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
        const __m128i zero = _mm_setzero_si128();
        size_t i = 0;
        for (; i + 16 <= n; i += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 8));
            const __m128i any = _mm_and_si128(_mm_or_si128(a, b), high);
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(any, zero)) != 0xFFFF)
                break;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(a, b));
        }
        return i;
    }

    __attribute__((target("avx2"))) inline size_t asciiRunAvx2(const char16_t* s, size_t n, char* out)
    {
        const __m256i high = _mm256_set1_epi16(static_cast<short>(0xFF80));
        size_t i = 0;
        for (; i + 32 <= n; i += 32) {
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
            const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 16));
            if (!_mm256_testz_si256(_mm256_or_si256(a, b), high))
                break;
            // packus works within each 128-bit lane: a0-7 b0-7 a8-15 b8-15, put back in order.
            const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), packed);
        }
        return i + asciiRunSse2(s + i, n - i, out + i);
    }
#else
    inline size_t asciiRunPlain(const char16_t*, size_t, char*)
    {
        return 0;
    }
#endif

    inline AsciiRun chooseAsciiRun()
    {
#ifdef VX_UTF8_X86
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx2"))
            return asciiRunAvx2;
        return asciiRunSse2;
#else
        return asciiRunPlain;
#endif
    }

    // Chosen once, when first used.
    inline AsciiRun asciiRun()
    {
        static const AsciiRun run = chooseAsciiRun();
        return run;
    }
} // namespace utf16detail

// Writes the UTF-8 of the n units at s to out, which has room for utf8Room(n) bytes, and returns the
// bytes written. A surrogate that is not half of a pair becomes '?', as QString::toUtf8 makes it.
inline size_t toUtf8(const char16_t* s, size_t n, char* out)
{
    const utf16detail::AsciiRun asciiRun = utf16detail::asciiRun();
    size_t i = 0, o = 0;
    while (i < n) {
        const size_t ascii = asciiRun(s + i, n - i, out + o);
        i += ascii;
        o += ascii;
        // The vector that stopped the run (or the last units), one unit at a time; then the vectors again.
        const size_t stop = std::min(n, i + 32);
        for (; i < stop; ++i) {
            const char16_t c = s[i];
            if (c < 0x80) {
                out[o++] = static_cast<char>(c);
            } else if (c < 0x800) {
                out[o++] = static_cast<char>(0xC0 | (c >> 6));
                out[o++] = static_cast<char>(0x80 | (c & 0x3F));
            } else if ((c & 0xF800) != 0xD800) {
                out[o++] = static_cast<char>(0xE0 | (c >> 12));
                out[o++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                out[o++] = static_cast<char>(0x80 | (c & 0x3F));
            } else if (c < 0xDC00 && i + 1 < n && (s[i + 1] & 0xFC00) == 0xDC00) {
                const char32_t cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00);
                out[o++] = static_cast<char>(0xF0 | (cp >> 18));
                out[o++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
                out[o++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                out[o++] = static_cast<char>(0x80 | (cp & 0x3F));
                ++i; // the pair's second half (it may lie past `stop`)
            } else {
                out[o++] = '?';
            }
        }
    }
    return o;
}

} // namespace vx::engine
