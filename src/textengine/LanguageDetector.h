// Guesses the language of a text from character n-gram profiles and function words, one profile
// file per language ("<Proof folder>/Languages/<Language>.lng", named as the stop lists are).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vx::engine
{

struct LanguageProfile {
    std::string name;
    std::unordered_set<std::string> words; // function words, lower case
    std::unordered_map<std::string, double> grams; // n-gram ("_" at word edges) -> count
};

// Reads a profile (UTF-8 lines: "name TAB X", "word TAB w", "gram TAB g TAB count"; "#" comments).
// Malformed lines are skipped; a profile without a name or without grams comes back empty (no name).
LanguageProfile parseLanguageProfile(std::string_view text);

class LanguageDetector
{
public:
    // Loads every "*.lng" file of folder + "Languages/"; an empty folder name, or a folder without
    // profiles, guesses nothing.
    explicit LanguageDetector(const std::string& folder);
    // Adds a parsed profile (tests and tools).
    void addProfile(const LanguageProfile& profile);
    // "Name TAB second-best name" over the first maxWords words of the text; empty when the text has
    // no word or no profile is loaded.
    std::string guess(std::string_view text, int maxWords) const;
    size_t languageCount() const { return m_models.size(); }

private:
    struct Model {
        std::string name;
        std::unordered_set<std::string> words;
        std::unordered_map<std::string, double> logProbability;
    };
    std::vector<Model> m_models;
};

} // namespace vx::engine
