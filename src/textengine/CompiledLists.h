// What an instance's settings compile to: the word classes of the scanner, the word form, case
// folding, substitution, lemmatization or stemming, the exclusion list, and the dictionary's items
// and rules as "atoms" (exact, wildcard, regular expression and case-kept words). Built on the
// instance's thread before a batch and then only read, by any number of threads at once.
#pragma once

#include "textengine/Stemmer.h"
#include "textengine/TextScanner.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

typedef struct pcre2_real_code_8 pcre2_code_8;
typedef struct pcre2_real_match_data_8 pcre2_match_data_8;

namespace vx::engine
{

// Library-wide folder of the spelling resources (lemmatization lists), given by the program when it
// creates the language detector, or by VX_PROOF_DIR.
void setProofFolder(std::string folder);
std::string proofFolder();

// Loads a lemmatization list: lines "form=lemma" (or form TAB lemma), UTF-8 with or without BOM;
// keys in lower case. Later files override earlier ones.
void loadLemmaFile(const std::string& path, std::unordered_map<std::string, std::string>& into);
// Finds a lemmatization list by its name in the spelling folder (as given, or with .lem, .txt, .lex).
std::string findLemmaFile(const std::string& name);

constexpr uint32_t kNone = 0xFFFFFFFFu;

// The settings of an instance as the program gave them.
struct EngineSettings {
    std::string acceptedChars, embeddedChars, lemmatizerName, stemmerLanguage;
    std::string exclusionText, substitutionText, dictionaryText;
    // The folder of the work database: the lemmatizer's working copy "lemm.tmp" lies there.
    std::string workFolder;
    bool acceptNumbers = false, caseSensitive = false, inBracketsOnly = false, notInBraces = false;
    bool notInBrackets = false, lemmatizerActive = false, stemmerActive = false, substitutionActive = false;
};

// The word rule the settings give the scanner: word and embedded characters, numbers, brackets.
ScanOptions scanOptions(const EngineSettings& s);

// The categories of an instance by name. Ids stay as long as the instance is not cleared, so that
// what a batch stored keeps its meaning when the dictionary is compiled again.
class CategoryNames
{
public:
    uint32_t id(const std::string& name);
    uint32_t find(std::string_view name) const;
    // "#NAME" in a rule: the name, the name with " (R)" (a category computed only for rules), then
    // the same without regard to case.
    int32_t findByReference(std::string_view name) const;
    const std::string& name(uint32_t id) const { return m_names[id]; }
    uint32_t size() const { return static_cast<uint32_t>(m_names.size()); }
    void clear();

private:
    std::vector<std::string> m_names;
    std::unordered_map<std::string, uint32_t> m_index;
};

// What the matcher needs to know of a surface form, decided once when the form is first seen.
enum FormFlag : uint8_t {
    HasItems = 1, // some dictionary item starts with this form
    OnlyOneWordItems = 2, // ... and all of them are single words: the result is fixed
    HasExclusionPhrases = 4, // some exclusion phrase starts with it
    IsExcluded = 8, // an excluded word, or removed by an empty substitute
    HasRuleOperands = 16, // some rule operand (word or phrase) starts with it
    HasAtoms = 32, // it is some item word (exact or wildcard): a phrase may go on through it
};

// The name of a type (the folded, substituted, lemmatized or stemmed form words are counted under).
// Types outlive compilations: a type keeps its id and its counts for the whole batch.
struct TypeName {
    std::string text;
    uint32_t index = 0; // dense, in order of creation (not of occurrence)
    mutable uint32_t id = kNone; // the type id: given in order of first occurrence when a batch is merged
    // The id as another thread than the merge's may read it (kNone: not given yet).
    uint32_t knownId() const { return std::atomic_ref<uint32_t>(id).load(std::memory_order_relaxed); }
};

// A surface form (the bytes of a word as written) with everything decided about it.
struct Form {
    std::string key; // the bytes as the scanner found them
    std::string folded; // word form, case folded
    const TypeName* type = nullptr;
    mutable uint32_t id = kNone; // given in order of first occurrence when a batch is merged
    uint32_t knownId() const { return std::atomic_ref<uint32_t>(id).load(std::memory_order_relaxed); }
    uint32_t length16 = 0; // the length of the key in UTF-16 units, as the scanner counts them
    uint32_t exactAtom = kNone; // the type's exact-word atom
    uint8_t flags = 0;
    bool removed = false; // an empty substitute removes it
    bool typeExcluded = false; // its type is on the exclusion list
    std::vector<uint32_t> atoms; // the type's atoms, then the case-kept atoms of the form
    // Entries that may start here: dictionary items (in the order the matcher tries them), exclusion
    // phrases, rule operands; the one-word result (one item per category, by entry) and the items of
    // several words in the order tried.
    std::vector<uint32_t> items, exclusions, operands, oneWord, phrases;
};

// Per-thread state for computing forms: regular expressions need match blocks of their own and
// Snowball stemmers are not shared between threads.
struct FormScratch {
    FormScratch() = default;
    ~FormScratch();
    FormScratch(const FormScratch&) = delete;
    FormScratch& operator=(const FormScratch&) = delete;
    // Drops the match blocks and the stemmer, whose lists are gone (the instance was cleared).
    void reset();
    const void* lists = nullptr; // the lists the blocks belong to
    std::vector<pcre2_match_data_8*> matchData;
    std::unique_ptr<Stemmer> stemmer;
    std::string stemmerLanguage; // the language of `stemmer`
    std::vector<uint32_t> candidates;
};

class CompiledLists
{
public:
    enum class AtomKind : uint8_t { Exact, Glob, Regex, Caret, CaretGlob };
    struct Atom {
        AtomKind kind;
        std::string text;
        pcre2_code_8* regex = nullptr;
        bool machineCode = false; // the expression was compiled to machine code
    };
    struct Entry { // a dictionary item, an exclusion phrase or a rule operand
        std::vector<uint32_t> atoms;
        uint32_t category = 0;
        double weight = 1.0;
        // Bit j (j < 32): atom j is an exact word, so that a phrase is matched without reading the atoms.
        uint32_t exactAtoms = 0;
    };
    enum class Op : uint8_t { And, Not, Near, NotNear, Before, NotBefore, After, NotAfter };
    struct Operand {
        int32_t category = -1; // a category reference, or
        uint32_t entry = 0; // a word or phrase (an entry of operandEntries)
    };
    struct Condition {
        char unit = 'S';
        int distance = 0; // 0: anywhere in the unit
    };
    struct Rule {
        uint32_t category = 0;
        double weight = 1.0;
        Operand target;
        std::vector<Op> ops;
        std::vector<Operand> operands;
        std::vector<Condition> conditions;
        bool matchAll = true;
    };

    CompiledLists(const EngineSettings& settings, CategoryNames& categories);
    ~CompiledLists();
    CompiledLists(const CompiledLists&) = delete;
    CompiledLists& operator=(const CompiledLists&) = delete;

    const CharClasses& classes() const { return m_classes; }
    bool caseSensitive() const { return m_caseSensitive; }
    std::string wordForm(std::string_view s) const;
    // The word form folded to upper case unless the instance is case sensitive.
    std::string fold(std::string_view s) const;
    // A folded word substituted, then lemmatized or stemmed: the type it counts under (empty when
    // an empty substitute removes it).
    std::string substituteLemmatizeOrStem(std::string_view folded, const Stemmer* stemmer) const;
    // Everything about a form except its type, whose name the caller turns into a TypeName.
    struct FormDraft {
        std::string folded, typeText;
        bool removed = false;
    };
    FormDraft draftForm(std::string_view key, FormScratch& scratch) const;
    // Fills the atoms, candidates and flags of a form whose type is set.
    void completeForm(Form& f, FormScratch& scratch) const;

    bool isExcluded(std::string_view word) const;

    const std::vector<Atom>& atoms() const { return m_atoms; }
    const std::vector<Entry>& entries() const { return m_entries; }
    const std::vector<Entry>& exclusionEntries() const { return m_exclusionEntries; }
    const std::vector<Entry>& operandEntries() const { return m_operandEntries; }
    const std::vector<Rule>& rules() const { return m_rules; }
    // The number of categories when the lists were compiled (those of every entry and rule).
    uint32_t categoryCount() const { return m_categoryCount; }

private:
    uint32_t atomFor(AtomKind kind, std::string text);
    std::vector<uint32_t> compilePattern(std::string_view item);
    void compileDictionary(std::string_view text, CategoryNames& categories);
    void compileRule(CategoryNames& categories, const std::string& category, std::string_view text, double weight);
    bool atomMatchesType(uint32_t atom, std::string_view type, FormScratch& scratch) const;
    static uint16_t startKey(std::string_view s)
    {
        return static_cast<uint16_t>(static_cast<unsigned char>(s[0]) | static_cast<unsigned char>(s[1]) << 8);
    }

    CharClasses m_classes;
    bool m_caseSensitive = false, m_substitutionActive = false, m_lemmatizerActive = false;
    bool m_stemmerActive = false;
    uint32_t m_categoryCount = 0;
    std::string m_stemmerLanguage;
    std::unique_ptr<Stemmer> m_stemmer; // for the compilation itself, on the instance's thread
    std::unordered_map<std::string, std::string> m_lemmas, m_substitutions;
    std::unordered_set<std::string> m_excludedWords, m_excludedPhrases;
    std::vector<Atom> m_atoms;
    std::unordered_map<std::string, uint32_t> m_atomIndex;
    std::vector<Entry> m_entries, m_exclusionEntries, m_operandEntries;
    std::vector<std::vector<uint32_t>> m_entriesByFirstAtom, m_exclusionsByFirstAtom, m_operandsByFirstAtom;
    std::vector<Rule> m_rules;
    std::vector<uint32_t> m_caretAtoms;
    // The wildcard atoms by the first two bytes of their literal start (those that have one), and
    // the others (regular expressions, wildcards near the start): a new type is tried only against
    // the wildcard items whose literal start it shares.
    std::unordered_map<uint16_t, std::vector<uint32_t>> m_wildAtomsByStart;
    std::vector<uint32_t> m_wildAtomsAnyStart;
};

} // namespace vx::engine
