// Fuzzes the reader of the language detector's profile files, then guesses with what it read.
#include "textengine/LanguageDetector.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const vx::engine::LanguageProfile p = vx::engine::parseLanguageProfile(text);
    if (p.name.empty())
        return 0;
    vx::engine::LanguageDetector d("");
    d.addProfile(p);
    d.guess(text.substr(0, 2000), 500);
    return 0;
}
