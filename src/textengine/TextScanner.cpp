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
