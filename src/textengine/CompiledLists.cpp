// Compiling an instance's settings: exclusion and substitution lists, lemmatization lists, the
// dictionary's items and rules; and what is decided once per surface form.
#include "textengine/CompiledLists.h"

// Turns the text settings of an instance into tables looked up by word, and works out for a
// surface form what those tables say about it. The constructor loads lemmas and substitutions
// first, because the words of exclusions and dictionary items are normalised through them; it
// indexes entries by their first atom last, when no more atoms can appear. An atom is one word or
// pattern, shared by the entries that use it. For a form, draftForm finds the type text, then
// completeForm gathers atoms, entries and flags; both leave the lists unchanged and keep their
// working state in a FormScratch. The macro must precede pcre2.h, which takes its character width
// from it.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "textengine/Patterns.h"
#include "textengine/Stemmer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <mutex>
#include <pcre2.h>
#include <sstream>
#include <sys/stat.h>

namespace vx::engine
{

namespace
{

    // Held while g_proofFolder is replaced or copied; readers get a copy, so none keeps a
    // reference past the lock.
    std::mutex g_proofMutex;
    std::string g_proofFolder;

    // True for regular files only: a folder that happens to bear the name of a list is passed
    // over, and an empty path is refused without asking the system.
    bool fileExists(const std::string& path)
    {
        struct stat st {
        };
        return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }

    // Empty fields are kept, so that a field's position keeps its meaning: "A", tab, tab, "2"
    // gives three fields, and an empty text gives one empty field. The views point into s, which
    // must outlive them.
    std::vector<std::string_view> split(std::string_view s, char sep)
    {
        std::vector<std::string_view> out;
        size_t b = 0;
        // The loop runs one step past the last character, so that the end of the text closes the
        // last field as a separator would.
        for (size_t i = 0; i <= s.size(); ++i)
            if (i == s.size() || s[i] == sep) {
                out.push_back(s.substr(b, i - b));
                b = i + 1;
            }
        return out;
    }

    // Words of a phrase item: "_" joins them; blanks are accepted as well.
    std::vector<std::string> phraseWords(std::string_view item)
    {
        std::vector<std::string> out;
        std::string cur;
        for (char c : item) {
            if (c == '_' || c == ' ') {
                // Separators in a row or at either end make no empty word: "_new__york" gives
                // "new" and "york", and "_" alone gives no words at all, which callers have to
                // expect.
                if (!cur.empty())
                    out.push_back(std::move(cur));
                // A string that was moved from holds an unspecified value, so it is emptied before
                // the next word is gathered in it.
                cur.clear();
            } else {
                cur += c;
            }
        }
        if (!cur.empty())
            out.push_back(std::move(cur));
        return out;
    }

    // Weights are written with either "." or "," as the decimal separator, whatever the locale.
    double parseWeight(std::string_view s)
    {
        // "1,5" gives 1.5; an empty text, "abc" and "2x" all give the neutral weight 1.0. Negative
        // numbers pass as they are.
        std::string t(trimView(s));
        if (t.empty())
            return 1.0;
        std::replace(t.begin(), t.end(), ',', '.');
        const char* begin = t.data();
        // from_chars accepts a minus sign but no plus sign, so a leading "+" is stepped over.
        if (*begin == '+')
            ++begin;
        double v = 1.0;
        const auto [end, ec] = std::from_chars(begin, t.data() + t.size(), v);
        // The number must use up the whole text and be finite; otherwise "2x" would count as 2 and
        // "inf" as a weight.
        return ec == std::errc() && end == t.data() + t.size() && std::isfinite(v) ? v : 1.0;
    }

    // Reads the leading digits and ignores what follows, so "5x" gives 5. Without digits, or with
    // a number too large for an int, v keeps its 0.
    int parseInt(std::string_view s)
    {
        int v = 0;
        std::from_chars(s.data(), s.data() + s.size(), v);
        return v;
    }

    // Gives the characters of a setting as a sorted list without duplicates. With bothCases, "a"
    // adds a, A and a again, which the sort and unique at the end reduce to A, a.
    std::vector<char32_t> codePointSet(std::string_view s, bool bothCases)
    {
        std::vector<char32_t> out;
        const auto* p = reinterpret_cast<const unsigned char*>(s.data());
        for (size_t i = 0; i < s.size();) {
            unsigned len;
            const char32_t c = decodeUtf8(p, i, s.size(), len);
            i += len;
            // Line breaks only lay out the setting's text and do not become members of the set.
            if (c == '\r' || c == '\n')
                continue;
            out.push_back(c);
            if (bothCases) {
                std::string one;
                appendUtf8(one, c);
                for (const std::string& v : { toUpperUtf8(one), toLowerUtf8(one) }) {
                    unsigned l2;
                    out.push_back(decodeUtf8(reinterpret_cast<const unsigned char*>(v.data()), 0, v.size(), l2));
                }
            }
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    // One byte that stands for either spelling of the no-break space once compileRule has
    // rewritten a rule, so that split() can work with a single character.
    constexpr char kRuleSeparator = '\x01';

} // namespace

// Accepted characters are entered in both cases, embedded ones exactly as written.
ScanOptions scanOptions(const EngineSettings& s)
{
    ScanOptions o;
    o.acceptNumbers = s.acceptNumbers;
    o.inBracketsOnly = s.inBracketsOnly;
    o.notInBrackets = s.notInBrackets;
    o.notInBraces = s.notInBraces;
    o.accepted = codePointSet(s.acceptedChars, true);
    o.embedded = codePointSet(s.embeddedChars, false);
    return o;
}

void setProofFolder(std::string folder)
{
    std::lock_guard<std::mutex> lock(g_proofMutex);
    g_proofFolder = std::move(folder);
}

// The folder set by the program comes first, then the environment variable, then nothing. Setting
// an empty folder therefore brings the environment variable back into use.
std::string proofFolder()
{
    std::lock_guard<std::mutex> lock(g_proofMutex);
    if (!g_proofFolder.empty())
        return g_proofFolder;
    const char* env = std::getenv("VX_PROOF_DIR");
    return env ? std::string(env) : std::string();
}

// Adds "word=lemma" lines to the map. A file that cannot be opened leaves the map as it was, and
// an entry read later replaces an earlier one with the same key, also across files.
void loadLemmaFile(const std::string& path, std::unordered_map<std::string, std::string>& into)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    // A UTF-8 byte order mark would otherwise become part of the first key, and that word would
    // not be found.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    forEachLine(text, [&](std::string_view line) {
        // A tab separates only where the line has no "=". Lines with neither, or with nothing
        // before the separator, are skipped.
        size_t sep = line.find('=');
        if (sep == std::string_view::npos)
            sep = line.find('\t');
        if (sep == std::string_view::npos || sep == 0)
            return;
        // Entries are compared in the words' form: a list may spell "don’t" or a decomposed accent.
        const std::string key = toLowerUtf8(wordForm(trimView(line.substr(0, sep)), true));
        const std::string value = toLowerUtf8(wordForm(trimView(line.substr(sep + 1)), true));
        if (!key.empty())
            into[key] = value;
    });
}

// The name is tried as a path of its own, then in the proof folder with each ending in turn: "en"
// is looked for as "en", "en.lem", "en.txt" and "en.lex". An empty result means that no list was
// found, and loadLemmaFile then adds nothing.
std::string findLemmaFile(const std::string& name)
{
    if (name.empty())
        return {};
    if (fileExists(name))
        return name;
    std::string folder = proofFolder();
    if (folder.empty())
        return {};
    if (folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    for (const char* ext : { "", ".lem", ".txt", ".lex" })
        if (fileExists(folder + name + ext))
            return folder + name + ext;
    return {};
}

// --- Category names ------------------------------------------------------------------------------

uint32_t CategoryNames::id(const std::string& name)
{
    const auto it = m_index.find(name);
    if (it != m_index.end())
        return it->second;
    // The id is the position the name is about to take in m_names, so it has to be read before
    // push_back. Ids run from 0 without gaps, in order of first use.
    const auto id = static_cast<uint32_t>(m_names.size());
    m_names.push_back(name);
    m_index.emplace(name, id);
    return id;
}

// Exact comparison, case included; an unknown name gives kNone and is not added, unlike in id().
uint32_t CategoryNames::find(std::string_view name) const
{
    const auto it = m_index.find(std::string(name));
    return it == m_index.end() ? kNone : it->second;
}

// Finds the category a rule refers to. The exact name wins over the name with " (R)" added, and
// both win over a match that ignores case; among the latter the lowest id is taken. Returns -1
// when there is none.
int32_t CategoryNames::findByReference(std::string_view name) const
{
    const std::string n(trimView(name));
    for (const std::string& candidate : { n, n + " (R)" }) {
        const auto it = m_index.find(candidate);
        if (it != m_index.end())
            return static_cast<int32_t>(it->second);
    }
    // This pass converts names one after another, so it runs only after both direct lookups have
    // failed.
    const std::string folded = toUpperUtf8(n);
    for (uint32_t i = 0; i < m_names.size(); ++i) {
        const std::string c = toUpperUtf8(m_names[i]);
        if (c == folded || c == folded + " (R)")
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Numbering starts again at 0 afterwards, so ids handed out before must not be used any more.
void CategoryNames::clear()
{
    m_names.clear();
    m_index.clear();
}

// --- Compilation --------------------------------------------------------------------------------

FormScratch::~FormScratch()
{
    reset();
}

void FormScratch::reset()
{
    // The blocks are owned here through plain pointers. Slots of atoms not yet tried are null,
    // which the PCRE2 function accepts.
    for (pcre2_match_data_8* m : matchData)
        pcre2_match_data_free(m);
    matchData.clear();
    // With no lists noted, the next expression tested makes atomMatchesType size matchData anew;
    // without this it would index an empty vector.
    lists = nullptr;
    stemmer.reset();
    stemmerLanguage.clear();
}

// The initialisers set the character classes and switches before the body runs, since fold() and
// substituteLemmatizeOrStem() already read them while the lists are being compiled.
CompiledLists::CompiledLists(const EngineSettings& s, CategoryNames& categories)
    : m_classes(scanOptions(s))
    , m_caseSensitive(s.caseSensitive)
    , m_substitutionActive(s.substitutionActive)
    , m_lemmatizerActive(s.lemmatizerActive)
    , m_stemmerActive(s.stemmerActive)
    , m_stemmerLanguage(s.stemmerLanguage)
{
    // Made whenever a language is named, even with stemming switched off;
    // substituteLemmatizeOrStem checks the switch itself.
    if (!s.stemmerLanguage.empty())
        m_stemmer = std::make_unique<Stemmer>(s.stemmerLanguage);
    if (m_lemmatizerActive) {
        // The second file is loaded over the first, so where both have a word the working copy
        // decides.
        loadLemmaFile(findLemmaFile(s.lemmatizerName), m_lemmas);
        // The working copy with the user's exceptions merged lies beside the work database.
        if (!s.workFolder.empty())
            loadLemmaFile(s.workFolder + "lemm.tmp", m_lemmas);
    }
    // Both sides are folded like the words of the text, or they would not meet. The first "="
    // separates, and an empty right side is kept on purpose: it removes the word.
    forEachLine(s.substitutionText, [&](std::string_view line) {
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0)
            return;
        const std::string key = fold(trimView(line.substr(0, eq)));
        if (!key.empty())
            m_substitutions[key] = fold(trimView(line.substr(eq + 1)));
    });

    forEachLine(s.exclusionText, [&](std::string_view line) {
        line = trimView(line);
        if (line.empty())
            return;
        const std::vector<std::string> words = phraseWords(fold(line));
        if (words.empty())
            return;
        // A single plain word needs no atom: completeForm looks its type up in a set. It is
        // normalised like the text, so excluding one inflected form excludes the type it leads to,
        // and with it the other forms of that type.
        if (words.size() == 1 && !hasWildcard(words[0])) {
            m_excludedWords.insert(substituteLemmatizeOrStem(words[0], m_stemmer.get()));
            return;
        }
        Entry e;
        std::string joined;
        for (const std::string& w : words) {
            // A word with wildcards stays as folded, because lemmas and stems apply to whole words
            // and would spoil the pattern.
            const std::string n = hasWildcard(w) ? w : substituteLemmatizeOrStem(w, m_stemmer.get());
            e.atoms.push_back(atomFor(hasWildcard(w) ? AtomKind::Glob : AtomKind::Exact, n));
            joined += (joined.empty() ? "" : "_") + n;
        }
        // The joined text serves isExcluded, which looks phrases up by it; the entry below serves
        // the matching of forms.
        m_excludedPhrases.insert(joined);
        m_exclusionEntries.push_back(std::move(e));
    });
    // May add atoms, operand entries and categories, so the indexes and the category count below
    // have to come after it.
    compileDictionary(s.dictionaryText, categories);

    // Bit j tells that word j of the entry is an exact word: "NEW_YORK" gives 3, "NEW_YOR*" gives
    // 1. Only the first 32 words have a bit, as the mask has 32 and a wider shift would be
    // undefined.
    for (std::vector<Entry>* list : { &m_entries, &m_exclusionEntries, &m_operandEntries })
        for (Entry& e : *list)
            for (size_t j = 0; j < e.atoms.size() && j < 32; ++j)
                if (m_atoms[e.atoms[j]].kind == AtomKind::Exact)
                    e.exactAtoms |= 1u << j;
    // One list per atom, empty ones included, so that completeForm can index by an atom id without
    // a check.
    m_entriesByFirstAtom.assign(m_atoms.size(), {});
    m_exclusionsByFirstAtom.assign(m_atoms.size(), {});
    m_operandsByFirstAtom.assign(m_atoms.size(), {});
    // Reading atoms[0] relies on compileDictionary having dropped the items without words.
    for (uint32_t i = 0; i < m_entries.size(); ++i)
        m_entriesByFirstAtom[m_entries[i].atoms[0]].push_back(i);
    for (uint32_t i = 0; i < m_exclusionEntries.size(); ++i)
        m_exclusionsByFirstAtom[m_exclusionEntries[i].atoms[0]].push_back(i);
    // Operand entries may have no atoms: compileRule stores them regardless, since an operand
    // refers to its entry by position.
    for (uint32_t i = 0; i < m_operandEntries.size(); ++i)
        if (!m_operandEntries[i].atoms.empty())
            m_operandsByFirstAtom[m_operandEntries[i].atoms[0]].push_back(i);
    m_categoryCount = categories.size();
}

// The atoms own their compiled expressions. The pointer is null for the other kinds and for an
// expression that did not compile.
CompiledLists::~CompiledLists()
{
    for (Atom& a : m_atoms)
        if (a.regex)
            pcre2_code_free(a.regex);
}

std::string CompiledLists::wordForm(std::string_view s) const
{
    // The qualified name is needed: inside the class, the member hides the free function of the
    // same name.
    return vx::engine::wordForm(s, m_classes.apostropheInWords());
}

// Words, items and list entries are compared in their word form (see TextScanner.h), folded to
// upper case unless the instance is case sensitive.
std::string CompiledLists::fold(std::string_view s) const
{
    return m_caseSensitive ? wordForm(s) : toUpperUtf8(wordForm(s));
}

// The type keeps the case of the word it comes from: capitalised words stay capitalised when the
// instance is case sensitive.
static std::string recase(bool caseSensitive, std::string_view original, std::string_view lower)
{
    // All capitals is tested first, because such a word also starts with a capital. With the lemma
    // "run", a case-sensitive instance turns "RUNNING" into "RUN", "Running" into "Run" and
    // "running" into "run".
    if (!caseSensitive || isAllUpper(original))
        return toUpperUtf8(lower);
    if (startsUpper(original))
        return capitalizeUtf8(lower);
    return std::string(lower);
}

// The one path by which text words, list words and dictionary words reach their type. It must stay
// the same for all of them, or items would no longer meet the words they name. The stemmer is
// passed in, so that each thread can use its own.
std::string CompiledLists::substituteLemmatizeOrStem(std::string_view folded, const Stemmer* stemmer) const
{
    std::string w(folded);
    // One lookup only: with "a=b" and "b=c", the word a becomes b and not c.
    if (m_substitutionActive && !m_substitutions.empty()) {
        const auto it = m_substitutions.find(w);
        if (it != m_substitutions.end())
            w = it->second;
    }
    // An empty substitute ends here and is returned empty, which draftForm takes as the sign that
    // the word is removed.
    if (w.empty())
        return w;
    // Lemmas and stems exclude each other. Once a lemma list with entries is active, a word
    // missing from it stays as it is; stemming is reached only when lemmatizing is off or no lemma
    // was loaded.
    if (m_lemmatizerActive && !m_lemmas.empty()) {
        // loadLemmaFile stores its keys in lower case, so the word is looked up that way and gets
        // its case back from recase.
        const auto it = m_lemmas.find(toLowerUtf8(w));
        if (it != m_lemmas.end())
            w = recase(m_caseSensitive, w, it->second);
    } else if (m_stemmerActive && stemmer && stemmer->isValid()) {
        w = recase(m_caseSensitive, w, stemmer->stem(toLowerUtf8(w)));
    }
    return w;
}

// Returns the id of the atom with this kind and text, making it on first use. Equal words in many
// entries share one atom, so a form is tested against it once.
uint32_t CompiledLists::atomFor(AtomKind kind, std::string text)
{
    // The kind's digit comes first so that the same text can exist as several kinds. completeForm
    // builds the key for Exact by hand, with "0", and must change together with this.
    std::string key;
    key += static_cast<char>('0' + static_cast<int>(kind));
    key += text;
    const auto it = m_atomIndex.find(key);
    if (it != m_atomIndex.end())
        return it->second;
    Atom a { kind, std::move(text), nullptr };
    // An expression that does not compile keeps a null pointer; its atom still exists but matches
    // nothing.
    if (kind == AtomKind::Regex) {
        int err = 0;
        PCRE2_SIZE off = 0;
        // An expression is matched against whole words: anchored at both ends when compiled, so that
        // it can be compiled to machine code (matching with those options would not use it). Each new
        // form is tested against every expression, which made this the largest cost of a new form.
        a.regex = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(a.text.data()), a.text.size(),
            PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_ANCHORED | PCRE2_ENDANCHORED
                | (m_caseSensitive ? 0 : PCRE2_CASELESS),
            &err, &off, nullptr);
        // Where machine code cannot be made (no executable memory), the matcher interprets it.
        if (a.regex)
            a.machineCode = pcre2_jit_compile(a.regex, PCRE2_JIT_COMPLETE) == 0;
    }
    const auto id = static_cast<uint32_t>(m_atoms.size());
    m_atoms.push_back(std::move(a));
    m_atomIndex.emplace(std::move(key), id);
    if (kind == AtomKind::Glob || kind == AtomKind::Regex) {
        // The literal is taken from the stored atom, as the local text was moved away. "HOUS*" is
        // filed under the start of "HOUS" and tried only on types that begin alike; "H*" has too
        // short a start, and an expression has none that is known, so these are tried on every
        // type.
        const std::string_view literal
            = std::string_view(m_atoms[id].text).substr(0, m_atoms[id].text.find_first_of("*?#"));
        if (kind == AtomKind::Glob && literal.size() >= 2)
            m_wildAtomsByStart[startKey(literal)].push_back(id);
        else
            m_wildAtomsAnyStart.push_back(id);
    } else if (kind == AtomKind::Caret || kind == AtomKind::CaretGlob) {
        // Ids are appended in rising order to these lists, and completeForm's merge depends on
        // that order.
        m_caretAtoms.push_back(id);
    }
    return id;
}

// An item: "~" a regular expression over one word (case kept), "^" words matched with their case
// as written, otherwise words folded like the text, "_" between the words of a phrase, and
// "*", "?" or "#" wildcards inside a word.
std::vector<uint32_t> CompiledLists::compilePattern(std::string_view item)
{
    std::vector<uint32_t> atoms;
    item = trimView(item);
    if (item.empty())
        return atoms;
    // The expression is taken whole, so "_" and blanks inside it do not split it into words.
    if (item.front() == '~') {
        atoms.push_back(atomFor(AtomKind::Regex, std::string(item.substr(1))));
        return atoms;
    }
    // Neither folded nor passed through substitutions, lemmas or stems, since completeForm
    // compares these atoms with the form as written.
    if (item.front() == '^') {
        for (const std::string& w : phraseWords(item.substr(1)))
            atoms.push_back(atomFor(hasWildcard(w) ? AtomKind::CaretGlob : AtomKind::Caret, wordForm(w)));
        return atoms;
    }
    // Without case sensitivity, "new_yor*" gives an exact atom for NEW, after substitution and
    // lemma or stem, and a wildcard atom YOR*.
    for (const std::string& w : phraseWords(fold(item))) {
        if (hasWildcard(w))
            atoms.push_back(atomFor(AtomKind::Glob, w));
        else
            atoms.push_back(atomFor(AtomKind::Exact, substituteLemmatizeOrStem(w, m_stemmer.get())));
    }
    return atoms;
}

// Reads the bracketed part of a rule: the target, then pairs of operator and operand, then a flag,
// and last the conditions. Text without brackets, or with fewer than five parts, adds no rule.
void CompiledLists::compileRule(
    CategoryNames& categories, const std::string& category, std::string_view text, double weight)
{
    // The parts of a rule are separated by the no-break space, as UTF-8 or as the single byte A0.
    std::string t;
    t.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0) {
            t += kRuleSeparator;
            // Steps over the second byte, so that the two-byte form makes one separator and not
            // two.
            ++i;
        } else if (c == 0xA0) {
            t += kRuleSeparator;
        } else {
            t += static_cast<char>(c);
        }
    }
    // The first "[" and the last "]" are taken, so brackets inside the parts stay in them.
    const size_t open = t.find('['), close = t.rfind(']');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return;
    // The parts are views into t, which therefore must not change from here on.
    std::vector<std::string_view> f = split(std::string_view(t).substr(open + 1, close - open - 1), kRuleSeparator);
    for (auto& x : f)
        x = trimView(x);
    if (f.size() < 5)
        return;
    Rule r;
    r.category = categories.id(category);
    r.weight = weight;
    // "#" refers to a category, and one not met yet is created, so that a rule may name it before
    // any line defines it. Anything else becomes an operand entry, referred to by its position.
    auto operand = [&](std::string_view s) {
        Operand o;
        if (!s.empty() && s.front() == '#') {
            const int32_t c = categories.findByReference(s.substr(1));
            o.category = c >= 0 ? c : static_cast<int32_t>(categories.id(std::string(trimView(s.substr(1)))));
        } else {
            Entry e;
            e.atoms = compilePattern(s);
            o.entry = static_cast<uint32_t>(m_operandEntries.size());
            m_operandEntries.push_back(std::move(e));
        }
        return o;
    };
    r.target = operand(f[0]);
    const size_t n = f.size();
    // The bound keeps the flag and the conditions out of the pairs. With five parts only k = 1
    // runs; with seven, k = 1 and k = 3.
    for (size_t k = 1; k + 1 < n - 1; k += 2) {
        static const std::pair<const char*, Op> ops[] = { { "AND", Op::And }, { "NOT", Op::Not }, { "NEAR", Op::Near },
            { "NOT NEAR", Op::NotNear }, { "BEFORE", Op::Before }, { "NOT BEFORE", Op::NotBefore },
            { "AFTER", Op::After }, { "NOT AFTER", Op::NotAfter } };
        Op op = Op::And;
        bool known = false;
        for (const auto& [name, value] : ops)
            if (f[k] == name) {
                op = value;
                known = true;
            }
        // An operator not in the table drops its pair and leaves the rest of the rule. Names are
        // compared exactly, so "near" is not known.
        if (!known)
            continue;
        r.ops.push_back(op);
        r.operands.push_back(operand(f[k + 1]));
    }
    r.matchAll = f[n - 2] != "/Y";
    // "/W5/S1" gives the units W with 5 and S with 1. The empty piece before the first "/" is
    // skipped, and a unit without a number gets distance 0.
    for (std::string_view c : split(f[n - 1], '/')) {
        c = trimView(c);
        if (c.empty())
            continue;
        Condition cond;
        cond.unit = static_cast<char>(std::toupper(static_cast<unsigned char>(c.front())));
        cond.distance = parseInt(trimView(c.substr(1)));
        r.conditions.push_back(cond);
    }
    // The default also ensures that the loop below has a last element to copy.
    if (r.conditions.empty())
        r.conditions.push_back({ 'D', 0 });
    // The last condition is repeated until each operator has one: three operators with "/W5/S1"
    // get W5, S1 and S1.
    while (r.conditions.size() < r.ops.size())
        r.conditions.push_back(r.conditions.back());
    // Without a known operator no rule is kept, though the category ids and operand entries made
    // on the way remain.
    if (!r.ops.empty())
        m_rules.push_back(std::move(r));
}

// Rule lines are put aside until the items are compiled, so that the categories of the items
// already have their ids when a rule refers to them.
void CompiledLists::compileDictionary(std::string_view text, CategoryNames& categories)
{
    // Item lines first ("CATEGORY<TAB>ITEM<TAB>weight"), then rule lines whose item begins with "@".
    std::vector<std::pair<std::string, std::string>> ruleLines;
    std::vector<double> ruleWeights;
    forEachLine(text, [&](std::string_view line) {
        std::vector<std::string_view> f = split(line, '\t');
        if (f.size() < 2)
            return;
        const std::string category(trimView(f[0]));
        std::string_view item = trimView(f[1]);
        if (category.empty() || item.empty())
            return;
        const double weight = f.size() > 2 ? parseWeight(f[2]) : 1.0;
        // An item with "@" but no "[" is not a rule and goes on as an ordinary item.
        if (item.front() == '@' && item.find('[') != std::string_view::npos) {
            ruleLines.emplace_back(category, std::string(item));
            ruleWeights.push_back(weight);
            return;
        }
        Entry e;
        e.atoms = compilePattern(item);
        // An item such as "_" has no words. It is dropped before its category gets an id, which
        // also keeps atoms[0] valid for the index.
        if (e.atoms.empty())
            return;
        e.category = categories.id(category);
        e.weight = weight;
        m_entries.push_back(std::move(e));
    });
    for (size_t i = 0; i < ruleLines.size(); ++i)
        compileRule(categories, ruleLines[i].first, ruleLines[i].second, ruleWeights[i]);
}

// --- Forms --------------------------------------------------------------------------------------

bool CompiledLists::atomMatchesType(uint32_t atom, std::string_view type, FormScratch& scratch) const
{
    const Atom& a = m_atoms[atom];
    switch (a.kind) {
    case AtomKind::Exact:
        return a.text == type;
    case AtomKind::Glob:
        return wildcardMatch(a.text, type);
    case AtomKind::Regex: {
        if (!a.regex)
            return false;
        // Each thread keeps a match block per expression of these lists.
        if (scratch.lists != this) {
            // The blocks were made for the expressions of other lists, where the same atom ids
            // mean something else, so they are freed and each atom gets an empty slot.
            for (pcre2_match_data_8* m : scratch.matchData)
                pcre2_match_data_free(m);
            scratch.matchData.assign(m_atoms.size(), nullptr);
            scratch.lists = this;
        }
        pcre2_match_data_8*& md = scratch.matchData[atom];
        if (!md)
            md = pcre2_match_data_create_from_pattern(a.regex, nullptr);
        // The machine code is called straight: pcre2_match would prepare its interpreter first (some
        // 120 instructions a call, as many as the machine code's own match), and then call the same
        // code with the same options (invalid UTF-8 is handled by the code itself).
        const auto subject = reinterpret_cast<PCRE2_SPTR>(type.data());
        const int rc = a.machineCode ? pcre2_jit_match(a.regex, subject, type.size(), 0, 0, md, nullptr)
                                     : pcre2_match(a.regex, subject, type.size(), 0, 0, md, nullptr);
        // Zero still means a match, only with too little room for all groups. Negative results
        // cover both no match and errors, and both count as no match.
        return rc >= 0;
    }
    // The case-kept kinds are compared with the form as written, in completeForm, and not with the
    // type.
    default:
        return false;
    }
}

// First step for a new form: finds its folded form and the text of its type without changing the
// lists. The type itself is attached by the caller before completeForm runs.
CompiledLists::FormDraft CompiledLists::draftForm(std::string_view key, FormScratch& scratch) const
{
    FormDraft d;
    const std::string raw = wordForm(key);
    d.folded = m_caseSensitive ? raw : toUpperUtf8(raw);
    // A thread's stemmer outlives the lists it was made for: lists of another language make another.
    if (m_stemmerActive && !m_stemmerLanguage.empty()
        && (!scratch.stemmer || scratch.stemmerLanguage != m_stemmerLanguage)) {
        scratch.stemmer = std::make_unique<Stemmer>(m_stemmerLanguage);
        scratch.stemmerLanguage = m_stemmerLanguage;
    }
    // Uses the stemmer of the scratch and not m_stemmer, so that threads do not share one.
    const std::string norm = substituteLemmatizeOrStem(d.folded, scratch.stemmer.get());
    // An empty substitute removes the word: it keeps its folded form as type and counts as excluded.
    d.removed = norm.empty();
    d.typeText = d.removed ? d.folded : norm;
    return d;
}

// Second step: the form's key, type and removed mark must be set already. The lists it fills are
// cleared first, so it can be run again on the same form.
void CompiledLists::completeForm(Form& f, FormScratch& scratch) const
{
    const std::string_view type = f.type->text;
    // The type's atoms: its exact word, then the wildcard items that match it in the order they
    // were made.
    f.atoms.clear();
    std::string key = "0";
    key += type;
    const auto exact = m_atomIndex.find(key);
    f.exactAtom = exact != m_atomIndex.end() ? exact->second : kNone;
    if (f.exactAtom != kNone)
        f.atoms.push_back(f.exactAtom);
    std::vector<uint32_t>& candidates = scratch.candidates;
    candidates.clear();
    // A type shorter than two bytes cannot match a pattern whose literal start has two or more, so
    // no bucket is looked up for it.
    const auto bucket = type.size() >= 2 ? m_wildAtomsByStart.find(startKey(type)) : m_wildAtomsByStart.end();
    // Both lists are in rising id order, and the merge keeps that order, which decides below which
    // item of a category comes first.
    if (bucket != m_wildAtomsByStart.end())
        std::merge(m_wildAtomsAnyStart.begin(), m_wildAtomsAnyStart.end(), bucket->second.begin(), bucket->second.end(),
            std::back_inserter(candidates));
    else
        candidates.assign(m_wildAtomsAnyStart.begin(), m_wildAtomsAnyStart.end());
    for (uint32_t a : candidates)
        if (atomMatchesType(a, type, scratch))
            f.atoms.push_back(a);
    f.typeExcluded = m_excludedWords.count(std::string(type)) > 0;
    // Case-kept atoms look at the form as written (in its word form).
    if (!m_caretAtoms.empty()) {
        const std::string raw = wordForm(f.key);
        for (uint32_t a : m_caretAtoms) {
            const Atom& at = m_atoms[a];
            if (at.kind == AtomKind::Caret ? at.text == raw : wildcardMatch(at.text, raw))
                f.atoms.push_back(a);
        }
    }
    // The entries whose first atom is one of the form's atoms, in the order of its atoms.
    auto candidatesOf = [&](const std::vector<std::vector<uint32_t>>& byFirstAtom, std::vector<uint32_t>& out) {
        out.clear();
        for (uint32_t a : f.atoms)
            out.insert(out.end(), byFirstAtom[a].begin(), byFirstAtom[a].end());
    };
    // No entry appears twice: it is filed under its first atom alone, and the form's atoms are
    // distinct.
    candidatesOf(m_entriesByFirstAtom, f.items);
    candidatesOf(m_exclusionsByFirstAtom, f.exclusions);
    candidatesOf(m_operandsByFirstAtom, f.operands);
    // Assigned and not added, which drops flags from an earlier run; the lines below only add to
    // it.
    f.flags = (f.removed || f.typeExcluded) ? IsExcluded : 0;
    if (!f.exclusions.empty())
        f.flags |= HasExclusionPhrases;
    if (!f.operands.empty())
        f.flags |= HasRuleOperands;
    if (!f.atoms.empty())
        f.flags |= HasAtoms;
    f.oneWord.clear();
    f.phrases.clear();
    if (!f.items.empty()) {
        f.flags |= HasItems;
        // Items of several words are tried first; where none matches, the one-word items decide:
        // every category counts once, with the first of its items in the order the matcher tries
        // them. Phrase candidates keep that order too.
        for (uint32_t e : f.items) {
            if (m_entries[e].atoms.size() > 1) {
                f.phrases.push_back(e);
                continue;
            }
            // For the type HOUSE with the items HOUSE and HOUS* in one category and HO* in
            // another, the exact item is kept, HOUS* is passed over and HO* is kept.
            bool sameCategory = false;
            for (uint32_t b : f.oneWord)
                sameCategory = sameCategory || m_entries[b].category == m_entries[e].category;
            if (!sameCategory)
                f.oneWord.push_back(e);
        }
        if (f.phrases.empty())
            f.flags |= OnlyOneWordItems;
        // The choice is made in atom order; only then are the chosen entries put in the order of
        // the dictionary lines.
        std::sort(f.oneWord.begin(), f.oneWord.end());
    }
}

// Answers for a word or phrase given from outside, without a Form. A phrase is looked up by its
// joined text, a single word in the set first and then against the one-word wildcard entries.
bool CompiledLists::isExcluded(std::string_view word) const
{
    const std::vector<std::string> words = phraseWords(fold(trimView(word)));
    if (words.empty())
        return false;
    if (words.size() > 1) {
        // Must be joined in the same way as in the constructor, or listed phrases would not be
        // found.
        std::string joined;
        for (const std::string& w : words)
            joined += (joined.empty() ? "" : "_") + substituteLemmatizeOrStem(w, m_stemmer.get());
        return m_excludedPhrases.count(joined) > 0;
    }
    const std::string n = substituteLemmatizeOrStem(words[0], m_stemmer.get());
    if (m_excludedWords.count(n))
        return true;
    // A scratch of its own keeps the call independent of the threads' scratches, and its
    // destructor frees what the matching may have made.
    FormScratch scratch;
    for (const Entry& e : m_exclusionEntries)
        if (e.atoms.size() == 1 && atomMatchesType(e.atoms[0], n, scratch))
            return true;
    return false;
}

} // namespace vx::engine
