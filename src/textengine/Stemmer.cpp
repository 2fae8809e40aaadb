// Snowball stemmers through libstemmer.
#include "textengine/Stemmer.h"

#include <cstring>
#include <libstemmer.h>
#include <utility>

namespace vx::engine
{

namespace
{
    // Listed name and libstemmer algorithm. Snowball 2 folded the German2 variant into German.
    const std::pair<const char*, const char*> kLanguages[] = {
        { "Basque", "basque" },
        { "Catalan", "catalan" },
        { "Danish", "danish" },
        { "Dutch", "dutch" },
        { "English (Snowball)", "english" },
        { "English (Porter)", "porter" },
        { "Finnish", "finnish" },
        { "French", "french" },
        { "German", "german" },
        { "German2", "german" },
        { "Hungarian", "hungarian" },
        { "Irish", "irish" },
        { "Italian", "italian" },
        { "Norwegian", "norwegian" },
        { "Portuguese", "portuguese" },
        { "Romanian", "romanian" },
        { "Russian", "russian" },
        { "Spanish", "spanish" },
        { "Swedish", "swedish" },
    };

    // Walks the library's own list, which ends with a null pointer; names must match byte for
    // byte.
    bool available(const char* algorithm)
    {
        for (const char** l = sb_stemmer_list(); *l; ++l)
            if (std::strcmp(*l, algorithm) == 0)
                return true;
        return false;
    }
} // namespace

std::string Stemmer::languageNames()
{
    std::string out;
    for (const auto& [name, algorithm] : kLanguages) {
        // An algorithm that the linked libstemmer does not report is left out, so a name in
        // kLanguages may be missing from the result.
        if (!available(algorithm))
            continue;
        // Testing the text, not the position, avoids a leading line break when the first languages
        // were skipped.
        if (!out.empty())
            out += "\r\n";
        out += name;
    }
    return out;
}

// Matching is case-sensitive: "German2" and "german" both give "german", while "GERMAN" gives an
// empty string. The result comes from the table alone, without asking available().
std::string Stemmer::algorithmFor(std::string_view languageName)
{
    for (const auto& [name, algorithm] : kLanguages)
        if (languageName == name)
            return algorithm;
    // Accept the algorithm names themselves ("english", "porter") as well.
    for (const auto& [name, algorithm] : kLanguages)
        if (languageName == algorithm)
            return algorithm;
    return {};
}

Stemmer::Stemmer(std::string_view languageName)
{
    const std::string algorithm = algorithmFor(languageName);
    // m_stemmer stays null for an unknown name, and is also null when libstemmer lacks the
    // algorithm; isValid() reports both.
    if (!algorithm.empty())
        m_stemmer = sb_stemmer_new(algorithm.c_str(), "UTF_8");
}

Stemmer::~Stemmer()
{
    if (m_stemmer)
        sb_stemmer_delete(m_stemmer);
}

std::string Stemmer::stem(std::string_view lowerWord) const
{
    // Without a stemmer the word comes back unchanged, so callers may skip isValid().
    if (!m_stemmer)
        return std::string(lowerWord);
    const sb_symbol* out = sb_stemmer_stem(
        m_stemmer, reinterpret_cast<const sb_symbol*>(lowerWord.data()), static_cast<int>(lowerWord.size()));
    if (!out)
        return std::string(lowerWord);
    // The result lies in a buffer that the stemmer owns and reuses at the next call, hence the
    // copy. Although stem() is const, threads must not share one Stemmer without locking.
    return std::string(reinterpret_cast<const char*>(out), static_cast<size_t>(sb_stemmer_length(m_stemmer)));
}

} // namespace vx::engine
