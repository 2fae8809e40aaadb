// Snowball stemmers (libstemmer) under the language names the program lists.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct sb_stemmer;

namespace vx::engine
{

class Stemmer
{
public:
    // The language names offered to the program, one per line.
    static std::string languageNames();
    // Maps a listed name ("English (Snowball)", "German2"...) to a libstemmer algorithm; empty when unknown.
    static std::string algorithmFor(std::string_view languageName);

    explicit Stemmer(std::string_view languageName);
    ~Stemmer();
    Stemmer(const Stemmer&) = delete;
    Stemmer& operator=(const Stemmer&) = delete;
    bool isValid() const { return m_stemmer != nullptr; }
    // Stems a lower-case UTF-8 word.
    std::string stem(std::string_view lowerWord) const;

private:
    sb_stemmer* m_stemmer = nullptr;
};

} // namespace vx::engine
