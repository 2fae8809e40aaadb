// One engine instance: its settings, compiled dictionary, exclusion and substitution lists, the
// documents of its batch (kept as a compact token stream with their dictionary hits) and the
// counts and locations the program reads after a batch.
#pragma once

#include "textengine/ByteStream.h"
#include "textengine/ItemUnits.h"
#include "textengine/ResultBlocks.h"
#include "textengine/StringTable.h"
#include "textengine/TextScanner.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

typedef struct pcre2_real_code_8 pcre2_code_8;
typedef struct pcre2_real_match_data_8 pcre2_match_data_8;

namespace vx::engine
{

class Stemmer;
class WorkDatabase;

// Library-wide folder of the spelling resources (lemmatization lists), given by the program when it
// creates the language detector, or by VX_PROOF_DIR.
void setProofFolder(std::string folder);
std::string proofFolder();

// Loads a lemmatization list: lines "form=lemma" (or form TAB lemma), UTF-8 with or without BOM;
// keys in lower case. Later files override earlier ones.
void loadLemmaFile(const std::string& path, std::unordered_map<std::string, std::string>& into);
// Finds a lemmatization list by its name in the spelling folder (as given, or with .lem, .txt, .lex).
std::string findLemmaFile(const std::string& name);

struct EngineCounters {
    uint64_t tokens = 0, exclusionHits = 0, tokenHits = 0, leftoverTokens = 0;
    uint32_t sentences = 0, sentenceHits = 0, paragraphsNotEmpty = 0, paragraphHits = 0, paragraphs = 0;
    uint32_t documents = 0, documentHits = 0;
    uint32_t tokensInDocument = 0;
};

class ContentAnalysis
{
public:
    ContentAnalysis();
    ~ContentAnalysis();
    ContentAnalysis(const ContentAnalysis&) = delete;
    ContentAnalysis& operator=(const ContentAnalysis&) = delete;

    // Copies the settings and dictionary of another instance (not its batch).
    void copySettingsFrom(const ContentAnalysis& other);
    // Resets every setting and drops the batch.
    void clear();

    // Settings. Lists and the dictionary are compiled when the next text needs them.
    void setAcceptedCharacters(std::string_view chars);
    void setEmbeddedCharacters(std::string_view chars);
    void setAcceptNumbers(bool on);
    void setCaseSensitive(bool on);
    void setTextInBracketsOnly(bool on);
    void setTextNotInBracesOnly(bool on);
    void setTextNotInBracketsOnly(bool on);
    void setLemmatizerFileName(std::string_view name);
    void setLemmatizerActive(bool on);
    void setStemmerLanguage(std::string_view name);
    void setStemmerActive(bool on);
    void setExclusionList(std::string_view lines);
    void setSubstitutionList(std::string_view lines);
    void setSubstitutionActive(bool on);
    void setDictionary(std::string_view lines);
    void setUseRecordWeight(bool on) { m_useRecordWeight = on; }
    void setRecordWeight(double w) { m_recordWeight = w; }
    void setWorkOnDisk(bool on) { m_workOnDisk = on; }
    void setDllCall(int32_t v) { m_dllCall = v; }

    // Batch.
    void beginUpdate();
    void processText(std::string_view text, uint32_t record, uint32_t documentVariable);
    void endUpdate();

    // Work database.
    void setDbFileName(std::string_view path);
    void dbOpen();
    void dbClose();
    void dbWaitForIndexing();
    bool dbIndexingIsFinished() const;
    double dbIndexingEtc() const;

    const EngineCounters& counters() const { return m_counters; }
    uint32_t numberOfTypes() const { return m_typesSeen; }
    uint32_t numberOfRecordHits() const { return static_cast<uint32_t>(m_recordsWithHits.size()); }
    uint32_t numberOfRecords() const { return static_cast<uint32_t>(m_recordDocs.size()); }
    uint32_t numberOfExpressions() const { return static_cast<uint32_t>(m_entries.size() + m_rules.size()); }

    // Texts (lines joined by CR LF).
    std::string categories() const;
    std::string leftovers() const;
    std::string categoriesAndFrequenciesFromText(std::string_view text);
    std::string categoryListOfExpressions(std::string_view category) const;
    std::string lemmatize(std::string_view text);
    std::string stem(std::string_view word, std::string_view language);
    std::string tokens() const;
    std::string tokenTransformations() const;
    std::string sparsedText(uint32_t record, std::string_view unit) const;
    bool isExpressionExcluded(std::string_view word);

    // Per-item arrays: element i belongs to line i of the items.
    std::vector<double> categoryFrequency(std::string_view items, uint32_t record) const;
    std::vector<double> leftoverFrequency(std::string_view items, uint32_t record) const;
    std::vector<uint32_t> categoryNumberOfRecords(std::string_view items) const;
    std::vector<uint32_t> leftoverNumberOfRecords(std::string_view items) const;

    // Locations. kind: 0 categories, 1 leftovers, 2 categories or else leftovers per item.
    std::vector<ExpressionLocation> locations(std::string_view items, std::string_view unit, int kind, bool sum) const;
    std::vector<ExpressionLocation> locationOfCategories(
        std::string_view unit, uint32_t record, uint32_t documentVariable) const;

    // Record-by-item table and the promotion of leftover words to categories.
    void createRecordCategoryFrequenciesTable(std::string_view items);
    bool recordCategoryFrequenciesTableExists() const { return m_recordTableExists; }
    void deleteRecordCategoryFrequenciesTable();
    std::vector<double> recordCategoryFrequencies(uint32_t record) const;
    void convertLeftoverToCategory(std::string_view words);

    // The unit-by-item table of the batch (ItemUnits.cpp). Each line of items names a category, or
    // else a leftover word; unit is "R", "D", "P" or "S"; a window of n words cuts every unit into
    // consecutive runs of n words.
    UnitTable itemUnits(std::string_view items, char unit, uint32_t window) const;

    ReturnSlot& returnSlot() { return m_return; }

private:
    enum Status : uint8_t { Leftover = 0, Excluded = 1, Hit = 2 };
    enum class AtomKind : uint8_t { Exact, Glob, Regex, Caret, CaretGlob };
    struct Atom {
        AtomKind kind;
        std::string text;
        pcre2_code_8* regex = nullptr;
        pcre2_match_data_8* matchData = nullptr; // for the regex, kept between matches
    };
    struct Entry { // a dictionary item, an exclusion phrase or a rule operand
        std::vector<uint32_t> atoms;
        uint32_t category = 0;
        double weight = 1.0;
    };
    enum class Op : uint8_t { And, Not, Near, NotNear, Before, NotBefore, After, NotAfter };
    struct Operand {
        int32_t category = -1; // a category reference, or
        uint32_t entry = 0; // a word or phrase (an entry of m_operandEntries)
    };
    struct Condition {
        char unit = 'S';
        int distance = 0; // 0: anywhere in the unit
    };
    struct Rule {
        uint32_t category = 0;
        double weight = 1.0;
        std::string text;
        Operand target;
        std::vector<Op> ops;
        std::vector<Operand> operands;
        std::vector<Condition> conditions;
        bool matchAll = true;
    };
    struct Category {
        std::string name;
        double frequency = 0;
        uint32_t records = 0, hits = 0;
        uint32_t lastRecord = 0;
        bool seen = false;
    };
    struct TypeInfo {
        uint32_t atomsOffset = 0;
        uint16_t atomsCount = 0;
        bool excluded = false;
    };
    // The batch's counts of a type, touched for every token: kept small and apart from the rest so
    // that the frequent types stay in cache.
    struct TypeStats {
        double leftoverFrequency = 0;
        uint64_t leftoverCount = 0;
        uint32_t leftoverRecords = 0, lastRecord = 0;
        bool seen = false; // lastRecord is valid
        bool occurred = false;
    };
    // What the matcher needs to know of a surface form, decided once when the form is first seen.
    enum SurfaceFlag : uint8_t {
        HasItems = 1, // some dictionary item starts with this form
        OnlyOneWordItems = 2, // ... and all of them are single words: the result is fixed
        HasExclusionPhrases = 4, // some exclusion phrase starts with it
        IsExcluded = 8, // an excluded word, or removed by an empty substitute
        HasRuleOperands = 16, // some rule operand (word or phrase) starts with it
    };
    struct Span {
        uint32_t offset = 0, count = 0;
    };
    struct SurfaceInfo {
        uint32_t type = 0;
        uint32_t folded = 0;
        uint32_t atomsOffset = 0;
        uint16_t atomsCount = 0;
        bool excluded = false;
        // Entry ids in m_candidatePool: dictionary items that may start here (in the order the
        // matcher tries them), exclusion phrases and rule operands.
        Span items, exclusions, ruleOperands;
        // The items of several words among them, in the same order.
        Span phrases;
    };
    // What every token of a surface form needs, in a small record of its own.
    struct SurfaceHot {
        uint64_t count = 0;
        uint32_t type = 0;
        uint32_t expression = 0xFFFFFFFFu; // the type as a one-word expression, once it was hit
        uint32_t oneWordOffset = 0; // the resolved one-word result in m_candidatePool
        uint16_t oneWordCount = 0;
        uint8_t flags = 0;
    };
    struct Tok {
        uint32_t type, surface, start16, len16, sentence, line;
        uint8_t status;
        uint8_t flags;
    };
    // A dictionary or rule hit: the tokens it covers (their positions and unit numbers are in the
    // token stream), its category, matched expression and weight.
    struct HitRec {
        uint32_t category;
        uint32_t expression;
        uint32_t token;
        uint32_t tokens;
        double weight;
    };
    struct Doc {
        uint32_t record;
        uint32_t documentVariable;
        double weight;
        uint64_t streamOffset;
        uint32_t tokenCount;
        std::vector<HitRec> hits;
    };
    struct ScanSink;
    struct Occurrence {
        uint32_t first, count;
    };
    struct WordSpan {
        uint32_t begin, length;
        uint64_t hash;
    };

    void compileIfNeeded();
    void invalidate() { m_compiled = false; }
    std::string wordForm(std::string_view s) const;
    std::string fold(std::string_view s) const;
    std::string normalizeFolded(std::string_view folded) const;
    std::string recase(std::string_view original, std::string_view lower) const;
    uint32_t atomFor(AtomKind kind, std::string text);
    std::vector<uint32_t> compilePattern(std::string_view item, bool keepCase);
    void compileDictionary();
    void compileRule(const std::string& category, std::string_view text, double weight);
    uint32_t categoryId(const std::string& name);
    int32_t findCategoryByReference(std::string_view name) const;
    bool atomMatchesType(const Atom& a, std::string_view type) const;
    bool atomMatchesSurface(const Atom& a, std::string_view surface) const;
    void computeTypeAtoms(uint32_t type);
    void computeSurface(uint32_t surface);
    Span candidateSpan(const SurfaceInfo& s, const std::vector<std::vector<uint32_t>>& byFirstAtom);
    uint32_t surfaceExpression(uint32_t surface);
    void collectRuleOperands(const std::vector<Tok>& toks);
    bool tokenHasAtom(const Tok& t, uint32_t atom) const;
    // Whether an entry whose first word matches token i (a candidate of its form) matches with the
    // tokens that follow, within the line.
    bool restMatchesAt(const Entry& e, const std::vector<Tok>& toks, size_t i) const;
    // Scans a document and looks its words up. In a batch, the types of forms new to the batch are
    // counted as seen.
    void scanDocument(
        std::string_view text, std::vector<Tok>& toks, std::vector<uint8_t>& sentenceMasked, bool inBatch);
    // Returns how many of the hits come from dictionary items (they come first, in document order).
    size_t matchDocument(std::vector<Tok>& toks, std::vector<HitRec>& hits);
    void applyRules(std::vector<Tok>& toks, std::vector<HitRec>& hits);
    uint32_t expressionId(const std::vector<Tok>& toks, size_t first, size_t count);
    void addHitStats(const HitRec& h, uint32_t record, double recordWeight);
    void decodeTokens(const Doc& d, std::vector<Tok>& out) const;
    void resetBatch();
    void waitForDatabase() const;
    const std::vector<uint32_t>* docsOfRecord(uint32_t record) const;

    // Settings as given.
    std::string m_acceptedChars, m_embeddedChars, m_lemmatizerName, m_stemmerLanguage;
    std::string m_exclusionText, m_substitutionText, m_dictionaryText, m_dbFileName;
    bool m_acceptNumbers = false, m_caseSensitive = false, m_inBracketsOnly = false, m_notInBraces = false;
    bool m_notInBrackets = false, m_lemmatizerActive = false, m_stemmerActive = false;
    bool m_substitutionActive = false, m_useRecordWeight = false, m_workOnDisk = false;
    double m_recordWeight = 1.0;
    int32_t m_dllCall = 0;

    // Compiled state.
    bool m_compiled = false;
    std::unique_ptr<CharClasses> m_classes;
    std::unique_ptr<Stemmer> m_stemmer;
    std::unordered_map<std::string, std::string> m_lemmas;
    std::unordered_map<std::string, std::string> m_substitutions;
    std::unordered_set<std::string> m_excludedWords;
    std::unordered_set<std::string> m_excludedPhrases;
    std::vector<Atom> m_atoms;
    std::unordered_map<std::string, uint32_t> m_atomIndex;
    std::vector<Entry> m_entries, m_exclusionEntries, m_operandEntries;
    std::vector<std::vector<uint32_t>> m_entriesByFirstAtom, m_exclusionsByFirstAtom;
    std::vector<Rule> m_rules;
    std::vector<uint32_t> m_wildAtoms, m_caretAtoms;
    // The wildcard atoms by the first two bytes of their literal start (those that have one), and
    // the others (regular expressions, wildcards near the start).
    static uint16_t startKey(std::string_view s)
    {
        return static_cast<uint16_t>(static_cast<unsigned char>(s[0]) | static_cast<unsigned char>(s[1]) << 8);
    }
    std::unordered_map<uint16_t, std::vector<uint32_t>> m_wildAtomsByStart;
    std::vector<uint32_t> m_wildAtomsAnyStart, m_scratchAtoms;
    std::vector<uint32_t> m_atomPool, m_candidatePool;
    std::vector<std::vector<uint32_t>> m_operandsByFirstAtom;

    // Tables and the batch.
    std::vector<Category> m_categories;
    std::unordered_map<std::string, uint32_t> m_categoryIndex;
    StringTable m_types, m_surfaces, m_folded, m_expressions;
    std::vector<TypeInfo> m_typeInfo;
    std::vector<uint32_t> m_exactAtomOfType; // the exact-word atom of each type, or npos
    std::vector<TypeStats> m_typeStats;
    std::vector<SurfaceInfo> m_surfaceInfo;
    std::vector<SurfaceHot> m_surfaceHot;
    std::vector<Doc> m_docs;
    ByteStream m_stream;
    std::unordered_map<uint32_t, std::vector<uint32_t>> m_recordDocs;
    std::unordered_set<uint32_t> m_recordsWithHits;
    std::vector<Tok> m_scratchTokens;
    std::vector<uint8_t> m_scratchSentences;
    std::vector<WordSpan> m_scratchSpans;
    std::vector<HitRec> m_scratchHits;
    std::vector<uint32_t> m_scratchBest, m_scratchTypes;
    std::vector<uint32_t> m_itemStarts, m_exclusionStarts, m_operandStarts;
    std::vector<std::vector<Occurrence>> m_operandOccurrences;
    std::vector<std::vector<Occurrence>> m_categoryOccurrences;
    std::vector<uint8_t> m_categoryOccurrencesState;
    std::vector<const std::vector<Occurrence>*> m_scratchOperands;
    // The expressions each category matched, gathered from the hits when first asked for.
    mutable bool m_expressionsValid = false;
    mutable std::vector<std::vector<uint32_t>> m_categoryExpressions;
    uint32_t m_typesSeen = 0;
    bool m_markTypesPerToken = false; // see compileIfNeeded
    EngineCounters m_counters;

    // Record-by-item table.
    bool m_recordTableExists = false;
    uint32_t m_recordTableItems = 0;
    std::unordered_map<uint32_t, std::vector<double>> m_recordTable;

    std::unique_ptr<WorkDatabase> m_db;
    ReturnSlot m_return;
};

} // namespace vx::engine
