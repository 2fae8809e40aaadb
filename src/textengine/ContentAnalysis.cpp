// The engine instance: tokens become ids over a type table once; dictionary items, exclusion
// phrases and rule operands are compiled into "atoms" (exact, wildcard, regular expression and
// case-kept forms) that are tested once per new type or surface form, never once per token; phrases
// and rules then run over the id stream of each document.
#include "textengine/ContentAnalysis.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include "textengine/Patterns.h"
#include "textengine/Stemmer.h"
#include "textengine/WorkDatabase.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <pcre2.h>
#include <sstream>
#include <sys/stat.h>

namespace vx::engine
{

namespace
{

    std::mutex g_proofMutex;
    std::string g_proofFolder;

    bool fileExists(const std::string& path)
    {
        struct stat st {
        };
        return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }

    std::vector<std::string_view> splitLines(std::string_view text)
    {
        std::vector<std::string_view> out;
        forEachLine(text, [&](std::string_view l) { out.push_back(l); });
        return out;
    }

    std::vector<std::string_view> split(std::string_view s, char sep)
    {
        std::vector<std::string_view> out;
        size_t b = 0;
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
                if (!cur.empty())
                    out.push_back(std::move(cur));
                cur.clear();
            } else {
                cur += c;
            }
        }
        if (!cur.empty())
            out.push_back(std::move(cur));
        return out;
    }

    // Weights are written with either "." or "," as the decimal separator.
    double parseWeight(std::string_view s)
    {
        std::string t(trimView(s));
        if (t.empty())
            return 1.0;
        std::replace(t.begin(), t.end(), ',', '.');
        // from_chars reads "." whatever the process's locale: strtod under a comma locale stopped at it.
        const char* first = t.data() + (t[0] == '+' ? 1 : 0);
        double v = 1.0;
        const auto r = std::from_chars(first, t.data() + t.size(), v);
        return (r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(v)) ? v : 1.0;
    }

    std::vector<char32_t> codePointSet(std::string_view s, bool bothCases)
    {
        std::vector<char32_t> out;
        const auto* p = reinterpret_cast<const unsigned char*>(s.data());
        for (size_t i = 0; i < s.size();) {
            unsigned len;
            const char32_t c = decodeUtf8(p, i, s.size(), len);
            i += len;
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

    // The token stream: every token starts with a 32-bit little-endian word whose two low bits are
    // its status. Most tokens fit the word whole: bit 2 clear, then the gap since the previous
    // token's end (2 bits, 0 to 3), the length (6 bits, below 64) and the type (21 bits), all in
    // UTF-16 units. A token that starts a sentence or a line, or whose values do not fit, has bit 2
    // set and its type in the upper 29 bits, followed by varints: sentence increment, line
    // increment, gap and length.
    constexpr uint32_t kStatusMask = 3, kLongToken = 4;

    inline uint32_t loadWord(const uint8_t* p)
    {
        uint32_t w;
        std::memcpy(&w, p, 4);
        return w;
    }

    // Reads a token from p (see above), advancing p and the running sentence, line and end.
    inline void readToken(const uint8_t*& p, uint32_t& type, uint8_t& status, uint32_t& start, uint32_t& len,
        uint32_t& sentence, uint32_t& line, uint32_t& prevEnd)
    {
        const uint32_t w = loadWord(p);
        p += 4;
        status = static_cast<uint8_t>(w & kStatusMask);
        uint32_t gap;
        if (!(w & kLongToken)) {
            gap = (w >> 3) & 3;
            len = (w >> 5) & 63;
            type = w >> 11;
        } else {
            type = w >> 3;
            sentence += static_cast<uint32_t>(ByteStream::getVarint(p));
            line += static_cast<uint32_t>(ByteStream::getVarint(p));
            gap = static_cast<uint32_t>(ByteStream::getVarint(p));
            len = static_cast<uint32_t>(ByteStream::getVarint(p));
        }
        start = prevEnd + gap;
        prevEnd = start + len;
    }

    inline const uint8_t* skipToken(const uint8_t* p)
    {
        const uint32_t w = loadWord(p);
        p += 4;
        if (w & kLongToken)
            for (int k = 0; k < 4; ++k)
                ByteStream::skipVarint(p);
        return p;
    }

    std::string formatNumber(double v)
    {
        // "%.15g" in the C locale, whatever the process's locale.
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
        return std::string(buf, r.ptr);
    }

    std::string joinLines(const std::vector<std::string>& lines)
    {
        std::string out;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i)
                out += "\r\n";
            out += lines[i];
        }
        return out;
    }

    constexpr char kRuleSeparator = '\x01';

} // namespace

void setProofFolder(std::string folder)
{
    std::lock_guard<std::mutex> lock(g_proofMutex);
    g_proofFolder = std::move(folder);
}

std::string proofFolder()
{
    std::lock_guard<std::mutex> lock(g_proofMutex);
    if (!g_proofFolder.empty())
        return g_proofFolder;
    const char* env = std::getenv("VX_PROOF_DIR");
    return env ? std::string(env) : std::string();
}

void loadLemmaFile(const std::string& path, std::unordered_map<std::string, std::string>& into)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    forEachLine(text, [&](std::string_view line) {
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

ContentAnalysis::ContentAnalysis()
{
    clear();
}

ContentAnalysis::~ContentAnalysis()
{
    m_db.reset();
    for (Atom& a : m_atoms)
        if (a.regex) {
            pcre2_match_data_free(a.matchData);
            pcre2_code_free(a.regex);
        }
}

void ContentAnalysis::copySettingsFrom(const ContentAnalysis& o)
{
    m_acceptedChars = o.m_acceptedChars;
    m_embeddedChars = o.m_embeddedChars;
    m_lemmatizerName = o.m_lemmatizerName;
    m_stemmerLanguage = o.m_stemmerLanguage;
    m_exclusionText = o.m_exclusionText;
    m_substitutionText = o.m_substitutionText;
    m_dictionaryText = o.m_dictionaryText;
    m_acceptNumbers = o.m_acceptNumbers;
    m_caseSensitive = o.m_caseSensitive;
    m_inBracketsOnly = o.m_inBracketsOnly;
    m_notInBraces = o.m_notInBraces;
    m_notInBrackets = o.m_notInBrackets;
    m_lemmatizerActive = o.m_lemmatizerActive;
    m_stemmerActive = o.m_stemmerActive;
    m_substitutionActive = o.m_substitutionActive;
    m_useRecordWeight = o.m_useRecordWeight;
    m_recordWeight = o.m_recordWeight;
    invalidate();
}

void ContentAnalysis::clear()
{
    if (m_db)
        m_db->close();
    m_db.reset();
    m_acceptedChars.clear();
    m_embeddedChars.clear();
    m_lemmatizerName.clear();
    m_stemmerLanguage.clear();
    m_exclusionText.clear();
    m_substitutionText.clear();
    m_dictionaryText.clear();
    m_dbFileName.clear();
    m_acceptNumbers = m_caseSensitive = m_inBracketsOnly = m_notInBraces = m_notInBrackets = false;
    m_lemmatizerActive = m_stemmerActive = m_substitutionActive = m_useRecordWeight = m_workOnDisk = false;
    m_recordWeight = 1.0;
    m_categories.clear();
    m_categoryIndex.clear();
    m_types.clear();
    m_surfaces.clear();
    m_folded.clear();
    m_expressions.clear();
    m_typeInfo.clear();
    m_exactAtomOfType.clear();
    m_typeStats.clear();
    m_surfaceInfo.clear();
    m_surfaceHot.clear();
    resetBatch();
    invalidate();
}

void ContentAnalysis::resetBatch()
{
    waitForDatabase();
    m_docs.clear();
    m_docs.shrink_to_fit();
    m_stream.release();
    m_recordDocs.clear();
    m_recordsWithHits.clear();
    m_expressionsValid = false;
    m_categoryExpressions.clear();
    m_counters = {};
    m_typesSeen = 0;
    m_markTypesPerToken = false;
    for (Category& c : m_categories) {
        c.frequency = 0;
        c.records = c.hits = 0;
        c.seen = false;
    }
    for (TypeStats& t : m_typeStats)
        t = {};
    for (SurfaceHot& s : m_surfaceHot)
        s.count = 0;
    m_recordTable.clear();
    m_recordTableExists = false;
}

void ContentAnalysis::waitForDatabase() const
{
    if (m_db)
        m_db->waitForIndexing();
}

// --- Settings ---------------------------------------------------------------------------------

void ContentAnalysis::setAcceptedCharacters(std::string_view chars)
{
    m_acceptedChars = chars;
    invalidate();
}
void ContentAnalysis::setEmbeddedCharacters(std::string_view chars)
{
    m_embeddedChars = chars;
    invalidate();
}
void ContentAnalysis::setAcceptNumbers(bool on)
{
    m_acceptNumbers = on;
    invalidate();
}
void ContentAnalysis::setCaseSensitive(bool on)
{
    m_caseSensitive = on;
    invalidate();
}
void ContentAnalysis::setTextInBracketsOnly(bool on)
{
    m_inBracketsOnly = on;
    invalidate();
}
void ContentAnalysis::setTextNotInBracesOnly(bool on)
{
    m_notInBraces = on;
    invalidate();
}
void ContentAnalysis::setTextNotInBracketsOnly(bool on)
{
    m_notInBrackets = on;
    invalidate();
}
void ContentAnalysis::setLemmatizerFileName(std::string_view name)
{
    m_lemmatizerName = name;
    invalidate();
}
void ContentAnalysis::setLemmatizerActive(bool on)
{
    m_lemmatizerActive = on;
    invalidate();
}
void ContentAnalysis::setStemmerLanguage(std::string_view name)
{
    m_stemmerLanguage = name;
    invalidate();
}
void ContentAnalysis::setStemmerActive(bool on)
{
    m_stemmerActive = on;
    invalidate();
}
void ContentAnalysis::setExclusionList(std::string_view lines)
{
    m_exclusionText = lines;
    invalidate();
}
void ContentAnalysis::setSubstitutionList(std::string_view lines)
{
    // Secondary sessions hand a substitution list without switching substitution on again, so a
    // list given after the last reset is active until it is switched off.
    m_substitutionText = lines;
    m_substitutionActive = !lines.empty();
    invalidate();
}
void ContentAnalysis::setSubstitutionActive(bool on)
{
    m_substitutionActive = on;
    invalidate();
}
void ContentAnalysis::setDictionary(std::string_view lines)
{
    m_dictionaryText = lines;
    invalidate();
}

// --- Compilation --------------------------------------------------------------------------------

std::string ContentAnalysis::wordForm(std::string_view s) const
{
    return vx::engine::wordForm(s, m_classes && m_classes->apostropheInWords());
}

// Words, items and list entries are compared in their word form (see TextScanner.h), folded to
// upper case unless the instance is case sensitive.
std::string ContentAnalysis::fold(std::string_view s) const
{
    return m_caseSensitive ? wordForm(s) : toUpperUtf8(wordForm(s));
}

std::string ContentAnalysis::recase(std::string_view original, std::string_view lower) const
{
    if (!m_caseSensitive || isAllUpper(original))
        return toUpperUtf8(lower);
    if (startsUpper(original))
        return capitalizeUtf8(lower);
    return std::string(lower);
}

// The form a folded word takes in the type table: substituted, then lemmatized or stemmed.
std::string ContentAnalysis::normalizeFolded(std::string_view folded) const
{
    std::string w(folded);
    if (m_substitutionActive && !m_substitutions.empty()) {
        const auto it = m_substitutions.find(w);
        if (it != m_substitutions.end())
            w = it->second;
    }
    if (w.empty())
        return w;
    if (m_lemmatizerActive && !m_lemmas.empty()) {
        const auto it = m_lemmas.find(toLowerUtf8(w));
        if (it != m_lemmas.end())
            w = recase(w, it->second);
    } else if (m_stemmerActive && m_stemmer && m_stemmer->isValid()) {
        w = recase(w, m_stemmer->stem(toLowerUtf8(w)));
    }
    return w;
}

uint32_t ContentAnalysis::atomFor(AtomKind kind, std::string text)
{
    std::string key;
    key += static_cast<char>('0' + static_cast<int>(kind));
    key += text;
    const auto it = m_atomIndex.find(key);
    if (it != m_atomIndex.end())
        return it->second;
    Atom a { kind, std::move(text), nullptr };
    if (kind == AtomKind::Regex) {
        int err = 0;
        PCRE2_SIZE off = 0;
        a.regex = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(a.text.data()), a.text.size(),
            PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | (m_caseSensitive ? 0 : PCRE2_CASELESS), &err, &off, nullptr);
        if (a.regex)
            a.matchData = pcre2_match_data_create_from_pattern(a.regex, nullptr);
    }
    const auto id = static_cast<uint32_t>(m_atoms.size());
    m_atoms.push_back(std::move(a));
    m_atomIndex.emplace(std::move(key), id);
    if (kind == AtomKind::Glob || kind == AtomKind::Regex) {
        m_wildAtoms.push_back(id);
        // A new type is tested only against the wildcard items whose literal start it begins with.
        const std::string_view literal
            = std::string_view(m_atoms[id].text).substr(0, m_atoms[id].text.find_first_of("*?#"));
        if (kind == AtomKind::Glob && literal.size() >= 2)
            m_wildAtomsByStart[startKey(literal)].push_back(id);
        else
            m_wildAtomsAnyStart.push_back(id);
    } else if (kind == AtomKind::Caret || kind == AtomKind::CaretGlob)
        m_caretAtoms.push_back(id);
    return id;
}

// An item: "~" a regular expression over one word (case kept), "^" words matched with their case
// as written, otherwise words folded like the text, "_" between the words of a phrase, and
// "*", "?" or "#" wildcards inside a word.
std::vector<uint32_t> ContentAnalysis::compilePattern(std::string_view item, bool)
{
    std::vector<uint32_t> atoms;
    item = trimView(item);
    if (item.empty())
        return atoms;
    if (item.front() == '~') {
        atoms.push_back(atomFor(AtomKind::Regex, std::string(item.substr(1))));
        return atoms;
    }
    if (item.front() == '^') {
        for (const std::string& w : phraseWords(item.substr(1)))
            atoms.push_back(atomFor(hasWildcard(w) ? AtomKind::CaretGlob : AtomKind::Caret, wordForm(w)));
        return atoms;
    }
    for (const std::string& w : phraseWords(fold(item))) {
        if (hasWildcard(w))
            atoms.push_back(atomFor(AtomKind::Glob, w));
        else
            atoms.push_back(atomFor(AtomKind::Exact, normalizeFolded(w)));
    }
    return atoms;
}

uint32_t ContentAnalysis::categoryId(const std::string& name)
{
    const auto it = m_categoryIndex.find(name);
    if (it != m_categoryIndex.end())
        return it->second;
    const auto id = static_cast<uint32_t>(m_categories.size());
    m_categories.push_back({});
    m_categories.back().name = name;
    m_categoryIndex.emplace(name, id);
    return id;
}

// "#NAME" in a rule names a category; a category computed only for rules carries " (R)".
int32_t ContentAnalysis::findCategoryByReference(std::string_view name) const
{
    const std::string n(trimView(name));
    for (const std::string& candidate : { n, n + " (R)" }) {
        const auto it = m_categoryIndex.find(candidate);
        if (it != m_categoryIndex.end())
            return static_cast<int32_t>(it->second);
    }
    const std::string folded = toUpperUtf8(n);
    for (uint32_t i = 0; i < m_categories.size(); ++i) {
        const std::string c = toUpperUtf8(m_categories[i].name);
        if (c == folded || c == folded + " (R)")
            return static_cast<int32_t>(i);
    }
    return -1;
}

void ContentAnalysis::compileRule(const std::string& category, std::string_view text, double weight)
{
    // The parts of a rule are separated by the no-break space, as UTF-8 or as the single byte A0.
    std::string t;
    t.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0) {
            t += kRuleSeparator;
            ++i;
        } else if (c == 0xA0) {
            t += kRuleSeparator;
        } else {
            t += static_cast<char>(c);
        }
    }
    const size_t open = t.find('['), close = t.rfind(']');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return;
    std::vector<std::string_view> f = split(std::string_view(t).substr(open + 1, close - open - 1), kRuleSeparator);
    for (auto& x : f)
        x = trimView(x);
    if (f.size() < 5)
        return;
    Rule r;
    r.category = categoryId(category);
    r.weight = weight;
    r.text = std::string(trimView(text));
    auto operand = [&](std::string_view s) {
        Operand o;
        if (!s.empty() && s.front() == '#') {
            const int32_t c = findCategoryByReference(s.substr(1));
            o.category = c >= 0 ? c : static_cast<int32_t>(categoryId(std::string(trimView(s.substr(1)))));
        } else {
            Entry e;
            e.atoms = compilePattern(s, false);
            o.entry = static_cast<uint32_t>(m_operandEntries.size());
            m_operandEntries.push_back(std::move(e));
        }
        return o;
    };
    r.target = operand(f[0]);
    const size_t n = f.size();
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
        if (!known)
            continue;
        r.ops.push_back(op);
        r.operands.push_back(operand(f[k + 1]));
    }
    r.matchAll = f[n - 2] != "/Y";
    for (std::string_view c : split(f[n - 1], '/')) {
        c = trimView(c);
        if (c.empty())
            continue;
        Condition cond;
        cond.unit = static_cast<char>(std::toupper(static_cast<unsigned char>(c.front())));
        cond.distance = std::atoi(std::string(c.substr(1)).c_str());
        r.conditions.push_back(cond);
    }
    if (r.conditions.empty())
        r.conditions.push_back({ 'D', 0 });
    while (r.conditions.size() < r.ops.size())
        r.conditions.push_back(r.conditions.back());
    if (!r.ops.empty())
        m_rules.push_back(std::move(r));
}

void ContentAnalysis::compileDictionary()
{
    // Item lines first ("CATEGORY<TAB>ITEM<TAB>weight"), then rule lines whose item begins with "@".
    std::vector<std::pair<std::string, std::string>> ruleLines;
    std::vector<double> ruleWeights;
    forEachLine(m_dictionaryText, [&](std::string_view line) {
        std::vector<std::string_view> f = split(line, '\t');
        if (f.size() < 2)
            return;
        const std::string category(trimView(f[0]));
        std::string_view item = trimView(f[1]);
        if (category.empty() || item.empty())
            return;
        const double weight = f.size() > 2 ? parseWeight(f[2]) : 1.0;
        if (item.front() == '@' && item.find('[') != std::string_view::npos) {
            ruleLines.emplace_back(category, std::string(item));
            ruleWeights.push_back(weight);
            return;
        }
        Entry e;
        e.atoms = compilePattern(item, false);
        if (e.atoms.empty())
            return;
        e.category = categoryId(category);
        e.weight = weight;
        m_entries.push_back(std::move(e));
    });
    for (size_t i = 0; i < ruleLines.size(); ++i)
        compileRule(ruleLines[i].first, ruleLines[i].second, ruleWeights[i]);
}

void ContentAnalysis::compileIfNeeded()
{
    if (m_compiled)
        return;
    // Settings changed in the middle of a batch may give forms already seen in it another type:
    // from now on each token marks its type as seen.
    m_markTypesPerToken = !m_docs.empty();
    ScanOptions opt;
    opt.acceptNumbers = m_acceptNumbers;
    opt.inBracketsOnly = m_inBracketsOnly;
    opt.notInBrackets = m_notInBrackets;
    opt.notInBraces = m_notInBraces;
    opt.accepted = codePointSet(m_acceptedChars, true);
    opt.embedded = codePointSet(m_embeddedChars, false);
    m_classes = std::make_unique<CharClasses>(opt);

    m_stemmer.reset();
    if (!m_stemmerLanguage.empty())
        m_stemmer = std::make_unique<Stemmer>(m_stemmerLanguage);
    m_lemmas.clear();
    if (m_lemmatizerActive) {
        loadLemmaFile(findLemmaFile(m_lemmatizerName), m_lemmas);
        // The working copy with the user's exceptions merged lies beside the work database.
        const size_t slash = m_dbFileName.find_last_of("/\\");
        if (slash != std::string::npos)
            loadLemmaFile(m_dbFileName.substr(0, slash + 1) + "lemm.tmp", m_lemmas);
    }
    m_substitutions.clear();
    forEachLine(m_substitutionText, [&](std::string_view line) {
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0)
            return;
        const std::string key = fold(trimView(line.substr(0, eq)));
        if (!key.empty())
            m_substitutions[key] = fold(trimView(line.substr(eq + 1)));
    });

    for (Atom& a : m_atoms)
        if (a.regex) {
            pcre2_match_data_free(a.matchData);
            pcre2_code_free(a.regex);
        }
    m_atoms.clear();
    m_atomIndex.clear();
    m_wildAtoms.clear();
    m_wildAtomsByStart.clear();
    m_wildAtomsAnyStart.clear();
    m_caretAtoms.clear();
    m_entries.clear();
    m_exclusionEntries.clear();
    m_operandEntries.clear();
    m_rules.clear();
    m_excludedWords.clear();
    m_excludedPhrases.clear();

    forEachLine(m_exclusionText, [&](std::string_view line) {
        line = trimView(line);
        if (line.empty())
            return;
        const std::string folded = fold(line);
        const std::vector<std::string> words = phraseWords(folded);
        if (words.empty())
            return;
        if (words.size() == 1 && !hasWildcard(words[0])) {
            m_excludedWords.insert(normalizeFolded(words[0]));
            return;
        }
        Entry e;
        std::string joined;
        for (const std::string& w : words) {
            const std::string n = hasWildcard(w) ? w : normalizeFolded(w);
            e.atoms.push_back(atomFor(hasWildcard(w) ? AtomKind::Glob : AtomKind::Exact, n));
            joined += (joined.empty() ? "" : "_") + n;
        }
        m_excludedPhrases.insert(joined);
        m_exclusionEntries.push_back(std::move(e));
    });
    compileDictionary();

    m_entriesByFirstAtom.assign(m_atoms.size(), {});
    m_exclusionsByFirstAtom.assign(m_atoms.size(), {});
    m_operandsByFirstAtom.assign(m_atoms.size(), {});
    for (uint32_t i = 0; i < m_entries.size(); ++i)
        m_entriesByFirstAtom[m_entries[i].atoms[0]].push_back(i);
    for (uint32_t i = 0; i < m_exclusionEntries.size(); ++i)
        m_exclusionsByFirstAtom[m_exclusionEntries[i].atoms[0]].push_back(i);
    for (uint32_t i = 0; i < m_operandEntries.size(); ++i)
        if (!m_operandEntries[i].atoms.empty())
            m_operandsByFirstAtom[m_operandEntries[i].atoms[0]].push_back(i);
    m_operandOccurrences.assign(m_operandEntries.size(), {});

    m_atomPool.clear();
    m_candidatePool.clear();
    m_compiled = true;
    for (uint32_t t = 0; t < m_types.size(); ++t)
        computeTypeAtoms(t);
    for (uint32_t s = 0; s < m_surfaces.size(); ++s)
        computeSurface(s);
}

bool ContentAnalysis::atomMatchesType(const Atom& a, std::string_view type) const
{
    switch (a.kind) {
    case AtomKind::Exact:
        return a.text == type;
    case AtomKind::Glob:
        return wildcardMatch(a.text, type);
    case AtomKind::Regex: {
        if (!a.regex)
            return false;
        const int rc = pcre2_match(a.regex, reinterpret_cast<PCRE2_SPTR>(type.data()), type.size(), 0,
            PCRE2_ANCHORED | PCRE2_ENDANCHORED, a.matchData, nullptr);
        return rc >= 0;
    }
    default:
        return false;
    }
}

bool ContentAnalysis::atomMatchesSurface(const Atom& a, std::string_view surface) const
{
    if (a.kind == AtomKind::Caret)
        return a.text == surface;
    if (a.kind == AtomKind::CaretGlob)
        return wildcardMatch(a.text, surface);
    return false;
}

void ContentAnalysis::computeTypeAtoms(uint32_t type)
{
    TypeInfo& info = m_typeInfo[type];
    const std::string_view s = m_types.at(type);
    info.atomsOffset = static_cast<uint32_t>(m_atomPool.size());
    std::string key = "0";
    key += s;
    const auto it = m_atomIndex.find(key);
    if (it != m_atomIndex.end())
        m_atomPool.push_back(it->second);
    if (m_exactAtomOfType.size() <= type)
        m_exactAtomOfType.resize(type + 1, StringTable::npos);
    m_exactAtomOfType[type] = it != m_atomIndex.end() ? it->second : StringTable::npos;
    // The wildcard items that may match, in the order they were made (the order of m_wildAtoms).
    std::vector<uint32_t>& candidates = m_scratchAtoms;
    candidates.clear();
    const auto bucket = s.size() >= 2 ? m_wildAtomsByStart.find(startKey(s)) : m_wildAtomsByStart.end();
    if (bucket != m_wildAtomsByStart.end())
        std::merge(m_wildAtomsAnyStart.begin(), m_wildAtomsAnyStart.end(), bucket->second.begin(), bucket->second.end(),
            std::back_inserter(candidates));
    else
        candidates.assign(m_wildAtomsAnyStart.begin(), m_wildAtomsAnyStart.end());
    for (uint32_t a : candidates)
        if (atomMatchesType(m_atoms[a], s))
            m_atomPool.push_back(a);
    info.atomsCount = static_cast<uint16_t>(m_atomPool.size() - info.atomsOffset);
    info.excluded = m_excludedWords.count(std::string(s)) > 0;
}

void ContentAnalysis::computeSurface(uint32_t id)
{
    SurfaceInfo& si = m_surfaceInfo[id];
    const std::string raw = wordForm(m_surfaces.at(id));
    const std::string folded = m_caseSensitive ? raw : toUpperUtf8(raw);
    si.folded = m_folded.insert(folded);
    const std::string norm = normalizeFolded(folded);
    bool added = false;
    // An empty substitute removes the word: it keeps its folded form as type and counts as excluded.
    si.type = m_types.insert(norm.empty() ? folded : norm, &added);
    if (added) {
        m_typeInfo.push_back({});
        m_typeStats.push_back({});
        computeTypeAtoms(si.type);
    }
    const TypeInfo& ti = m_typeInfo[si.type];
    si.excluded = norm.empty() || ti.excluded;
    si.atomsOffset = static_cast<uint32_t>(m_atomPool.size());
    for (uint32_t k = 0; k < ti.atomsCount; ++k)
        m_atomPool.push_back(m_atomPool[ti.atomsOffset + k]);
    for (uint32_t a : m_caretAtoms)
        if (atomMatchesSurface(m_atoms[a], raw))
            m_atomPool.push_back(a);
    si.atomsCount = static_cast<uint16_t>(m_atomPool.size() - si.atomsOffset);

    // What the matcher will do with every occurrence of this form, decided once.
    si.items = candidateSpan(si, m_entriesByFirstAtom);
    si.exclusions = candidateSpan(si, m_exclusionsByFirstAtom);
    si.ruleOperands = candidateSpan(si, m_operandsByFirstAtom);
    SurfaceHot& hot = m_surfaceHot[id];
    hot.type = si.type;
    hot.expression = StringTable::npos;
    hot.oneWordOffset = hot.oneWordCount = 0;
    hot.flags = si.excluded ? IsExcluded : 0;
    if (si.exclusions.count)
        hot.flags |= HasExclusionPhrases;
    if (si.ruleOperands.count)
        hot.flags |= HasRuleOperands;
    si.phrases = { static_cast<uint32_t>(m_candidatePool.size()), 0 };
    if (si.items.count) {
        hot.flags |= HasItems;
        // Items of several words are tried first; where none matches, the one-word items decide:
        // every category counts once, with the first of its items in the order the matcher tries
        // them. Phrase candidates keep that order too.
        std::vector<uint32_t> best, phrases;
        for (uint32_t k = 0; k < si.items.count; ++k) {
            const uint32_t e = m_candidatePool[si.items.offset + k];
            if (m_entries[e].atoms.size() > 1) {
                phrases.push_back(e);
                continue;
            }
            bool sameCategory = false;
            for (uint32_t b : best)
                sameCategory = sameCategory || m_entries[b].category == m_entries[e].category;
            if (!sameCategory)
                best.push_back(e);
        }
        if (phrases.empty())
            hot.flags |= OnlyOneWordItems;
        std::sort(best.begin(), best.end());
        hot.oneWordOffset = static_cast<uint32_t>(m_candidatePool.size());
        hot.oneWordCount = static_cast<uint16_t>(best.size());
        m_candidatePool.insert(m_candidatePool.end(), best.begin(), best.end());
        si.phrases = { static_cast<uint32_t>(m_candidatePool.size()), static_cast<uint32_t>(phrases.size()) };
        m_candidatePool.insert(m_candidatePool.end(), phrases.begin(), phrases.end());
    }
}

// The entries whose first atom is one of the surface's atoms, in the order of its atoms.
ContentAnalysis::Span ContentAnalysis::candidateSpan(
    const SurfaceInfo& s, const std::vector<std::vector<uint32_t>>& byFirstAtom)
{
    Span span { static_cast<uint32_t>(m_candidatePool.size()), 0 };
    for (uint32_t k = 0; k < s.atomsCount; ++k) {
        const std::vector<uint32_t>& entries = byFirstAtom[m_atomPool[s.atomsOffset + k]];
        m_candidatePool.insert(m_candidatePool.end(), entries.begin(), entries.end());
    }
    span.count = static_cast<uint32_t>(m_candidatePool.size()) - span.offset;
    return span;
}

uint32_t ContentAnalysis::surfaceExpression(uint32_t surface)
{
    SurfaceHot& s = m_surfaceHot[surface];
    if (s.expression == StringTable::npos)
        s.expression = m_expressions.insert(m_types.at(s.type));
    return s.expression;
}

// --- Documents ----------------------------------------------------------------------------------

bool ContentAnalysis::tokenHasAtom(const Tok& t, uint32_t atom) const
{
    const SurfaceInfo& s = m_surfaceInfo[t.surface];
    const uint32_t* p = m_atomPool.data() + s.atomsOffset;
    for (uint32_t k = 0; k < s.atomsCount; ++k)
        if (p[k] == atom)
            return true;
    return false;
}

bool ContentAnalysis::restMatchesAt(const Entry& e, const std::vector<Tok>& toks, size_t i) const
{
    const size_t len = e.atoms.size();
    if (i + len > toks.size())
        return false;
    const uint32_t line = toks[i].line;
    for (size_t j = 1; j < len; ++j) {
        const Tok& t = toks[i + j];
        if (t.line != line)
            return false;
        // An exact word matches exactly the forms of its type; other atoms are looked for among
        // the form's atoms.
        const uint32_t a = e.atoms[j];
        if (m_atoms[a].kind == AtomKind::Exact ? m_exactAtomOfType[t.type] != a : !tokenHasAtom(t, a))
            return false;
    }
    return true;
}

struct ContentAnalysis::ScanSink {
    std::string_view text;
    std::vector<WordSpan>& spans;
    std::vector<Tok>& toks;
    std::vector<uint8_t>& sentenceMasked;
    void line(uint32_t, bool) { }
    void sentence(uint32_t no, size_t, size_t, bool masked)
    {
        if (sentenceMasked.size() < no)
            sentenceMasked.resize(no, 0);
        sentenceMasked[no - 1] = masked ? 1 : 0;
    }
    __attribute__((always_inline)) void token(
        size_t b, size_t e, uint32_t pos16, uint32_t len16, uint32_t sentenceNo, uint32_t lineNo)
    {
        // The word is looked up after the scan (see scanDocument); its bytes are hashed now while
        // they are at hand.
        spans.push_back({ static_cast<uint32_t>(b), static_cast<uint32_t>(e - b),
            hashBytes(text.data() + b, e - b, text.size() - b) });
        toks.push_back({ 0, 0, pos16, len16, sentenceNo, lineNo, Leftover, 0 });
    }
};

void ContentAnalysis::scanDocument(
    std::string_view text, std::vector<Tok>& toks, std::vector<uint8_t>& sentenceMasked, bool inBatch)
{
    toks.clear();
    sentenceMasked.clear();
    std::vector<WordSpan>& spans = m_scratchSpans;
    spans.clear();
    ScanSink sink { text, spans, toks, sentenceMasked };
    scanText(text, *m_classes, sink);
    // Surface forms of the words, fetching the table's slots and records some words ahead.
    constexpr size_t kAhead = 16, kNear = 8;
    const size_t n = spans.size();
    const char* base = text.data();
    // The tokens where an item, an exclusion or a rule operand may start, so that the matcher
    // visits only those.
    m_itemStarts.resize(n);
    m_exclusionStarts.resize(n);
    m_operandStarts.resize(n);
    uint32_t* itemStarts = m_itemStarts.data();
    uint32_t* exclusionStarts = m_exclusionStarts.data();
    uint32_t* operandStarts = m_operandStarts.data();
    size_t items = 0, exclusions = 0, operands = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n)
            m_surfaces.prefetchSlot(spans[i + kAhead].hash);
        if (i + kNear < n) {
            const uint32_t id = m_surfaces.homeId(spans[i + kNear].hash);
            if (id < m_surfaceHot.size()) {
                m_surfaces.prefetchEntry(id);
                __builtin_prefetch(&m_surfaceHot[id]);
            }
        }
        const WordSpan& w = spans[i];
        bool added = false;
        const uint32_t s = m_surfaces.insertHashed(base + w.begin, w.length, text.size() - w.begin, w.hash, &added);
        if (added) {
            m_surfaceInfo.push_back({});
            m_surfaceHot.push_back({});
            computeSurface(s);
        }
        SurfaceHot& si = m_surfaceHot[s];
        if (++si.count == 1 && inBatch) {
            // The form's first occurrence in the batch: its type may be new to the batch too.
            TypeStats& ts = m_typeStats[si.type];
            m_typesSeen += ts.occurred ? 0 : 1;
            ts.occurred = true;
        }
        Tok& t = toks[i];
        t.type = si.type;
        t.surface = s;
        t.flags = si.flags;
        itemStarts[items] = static_cast<uint32_t>(i);
        items += (si.flags & HasItems) ? 1 : 0;
        exclusionStarts[exclusions] = static_cast<uint32_t>(i);
        exclusions += (si.flags & (HasExclusionPhrases | IsExcluded)) ? 1 : 0;
        operandStarts[operands] = static_cast<uint32_t>(i);
        operands += (si.flags & HasRuleOperands) ? 1 : 0;
    }
    m_itemStarts.resize(items);
    m_exclusionStarts.resize(exclusions);
    m_operandStarts.resize(operands);
}

uint32_t ContentAnalysis::expressionId(const std::vector<Tok>& toks, size_t first, size_t count)
{
    if (count == 1)
        return surfaceExpression(toks[first].surface);
    std::string s;
    for (size_t k = 0; k < count; ++k) {
        if (k)
            s += '_';
        s += m_types.at(toks[first + k].type);
    }
    return m_expressions.insert(s);
}

size_t ContentAnalysis::matchDocument(std::vector<Tok>& toks, std::vector<HitRec>& hits)
{
    // Dictionary items: at each position the longest matching item wins; every category that has an
    // item of that length there counts once (overlaps between categories are allowed). Forms that
    // start only one-word items have that result ready.
    if (!m_entries.empty()) {
        std::vector<uint32_t>& scratch = m_scratchBest;
        size_t next = 0; // the first token no item took
        for (const uint32_t start : m_itemStarts) {
            const size_t i = start;
            if (i < next)
                continue;
            Tok& t = toks[i];
            const SurfaceHot& h = m_surfaceHot[t.surface];
            const uint32_t* best = m_candidatePool.data() + h.oneWordOffset;
            size_t bestCount = h.oneWordCount;
            size_t bestLen = bestCount ? 1 : 0;
            if (!(t.flags & OnlyOneWordItems)) {
                // The longest phrases that match win; among them every category counts once.
                const Span phrases = m_surfaceInfo[t.surface].phrases;
                size_t phraseLen = 0;
                scratch.clear();
                for (uint32_t k = 0; k < phrases.count; ++k) {
                    const uint32_t e = m_candidatePool[phrases.offset + k];
                    const Entry& en = m_entries[e];
                    const size_t len = en.atoms.size();
                    if (len < phraseLen || !restMatchesAt(en, toks, i))
                        continue;
                    if (len > phraseLen) {
                        phraseLen = len;
                        scratch.clear();
                    }
                    bool sameCategory = false;
                    for (uint32_t b : scratch)
                        sameCategory = sameCategory || m_entries[b].category == en.category;
                    if (!sameCategory)
                        scratch.push_back(e);
                }
                if (phraseLen) {
                    std::sort(scratch.begin(), scratch.end());
                    best = scratch.data();
                    bestCount = scratch.size();
                    bestLen = phraseLen;
                }
            }
            if (bestLen == 0)
                continue;
            const uint32_t expr = expressionId(toks, i, bestLen);
            for (size_t k = 0; k < bestCount; ++k) {
                const Entry& en = m_entries[best[k]];
                hits.push_back(
                    { en.category, expr, static_cast<uint32_t>(i), static_cast<uint32_t>(bestLen), en.weight });
            }
            for (size_t k = 0; k < bestLen; ++k)
                toks[i + k].status = Hit;
            next = i + bestLen;
        }
    }
    // Exclusions apply to the words no dictionary item took: phrases first, then single words.
    size_t next = 0; // the first token after the last excluded phrase
    for (const uint32_t start : m_exclusionStarts) {
        const size_t i = start;
        if (i < next)
            continue;
        Tok& t = toks[i];
        if (t.status != Leftover)
            continue;
        size_t bestLen = 0;
        if (t.flags & HasExclusionPhrases) {
            const SurfaceInfo& s = m_surfaceInfo[t.surface];
            for (uint32_t k = 0; k < s.exclusions.count; ++k) {
                const Entry& en = m_exclusionEntries[m_candidatePool[s.exclusions.offset + k]];
                if (en.atoms.size() <= bestLen || !restMatchesAt(en, toks, i))
                    continue;
                bool free = true;
                for (size_t j = 0; j < en.atoms.size(); ++j)
                    free = free && toks[i + j].status == Leftover;
                if (free)
                    bestLen = en.atoms.size();
            }
        }
        if (bestLen == 0 && (t.flags & IsExcluded))
            bestLen = 1;
        for (size_t k = 0; k < bestLen; ++k)
            toks[i + k].status = Excluded;
        next = i + bestLen;
    }
    const size_t dictionaryHits = hits.size();
    if (!m_rules.empty())
        applyRules(toks, hits);
    return dictionaryHits;
}

// Where each rule operand that is a word or phrase occurs in the document, in one pass.
void ContentAnalysis::collectRuleOperands(const std::vector<Tok>& toks)
{
    for (std::vector<Occurrence>& o : m_operandOccurrences)
        o.clear();
    for (const uint32_t i : m_operandStarts) {
        const SurfaceInfo& s = m_surfaceInfo[toks[i].surface];
        for (uint32_t k = 0; k < s.ruleOperands.count; ++k) {
            const uint32_t e = m_candidatePool[s.ruleOperands.offset + k];
            const Entry& en = m_operandEntries[e];
            if (restMatchesAt(en, toks, i))
                m_operandOccurrences[e].push_back({ i, static_cast<uint32_t>(en.atoms.size()) });
        }
    }
}

void ContentAnalysis::applyRules(std::vector<Tok>& toks, std::vector<HitRec>& hits)
{
    using Occ = Occurrence;
    collectRuleOperands(toks);
    // Where each category that rules refer to was hit: gathered from the dictionary hits in one
    // pass, and gathered again only when a rule adds hits of that category.
    enum : uint8_t { Unused = 0, Current = 1, Stale = 2 };
    std::vector<std::vector<Occ>>& byCategory = m_categoryOccurrences;
    std::vector<uint8_t>& state = m_categoryOccurrencesState;
    if (byCategory.size() < m_categories.size()) {
        byCategory.resize(m_categories.size());
        state.resize(m_categories.size(), Unused);
    }
    std::fill(state.begin(), state.end(), Unused);
    for (const Rule& r : m_rules) {
        if (r.target.category >= 0)
            state[static_cast<size_t>(r.target.category)] = Stale;
        for (const Operand& o : r.operands)
            if (o.category >= 0)
                state[static_cast<size_t>(o.category)] = Stale;
    }
    for (size_t c = 0; c < state.size(); ++c)
        if (state[c] == Stale)
            byCategory[c].clear();
    for (const HitRec& h : hits)
        if (state[h.category] == Stale)
            byCategory[h.category].push_back({ h.token, h.tokens });
    const auto normalize = [](std::vector<Occ>& out) {
        // Usually already in order; a sort could only reorder occurrences that start together.
        bool increasing = true;
        for (size_t k = 1; k < out.size() && increasing; ++k)
            increasing = out[k - 1].first < out[k].first;
        if (!increasing)
            std::sort(out.begin(), out.end(), [](const Occ& a, const Occ& b) { return a.first < b.first; });
        out.erase(std::unique(out.begin(), out.end(),
                      [](const Occ& a, const Occ& b) { return a.first == b.first && a.count == b.count; }),
            out.end());
    };
    for (size_t c = 0; c < state.size(); ++c)
        if (state[c] == Stale) {
            normalize(byCategory[c]);
            state[c] = Current;
        }
    auto occurrences = [&](const Operand& o) -> const std::vector<Occ>& {
        if (o.category < 0)
            return m_operandOccurrences[o.entry];
        const auto c = static_cast<size_t>(o.category);
        if (state[c] == Stale) {
            std::vector<Occ>& out = byCategory[c];
            out.clear();
            for (const HitRec& h : hits)
                if (h.category == c)
                    out.push_back({ h.token, h.tokens });
            normalize(out);
            state[c] = Current;
        }
        return byCategory[c];
    };
    std::vector<const std::vector<Occ>*>& operands = m_scratchOperands;
    std::vector<uint32_t> longest;
    for (const Rule& r : m_rules) {
        const std::vector<Occ>& targets = occurrences(r.target);
        if (targets.empty())
            continue;
        operands.clear();
        longest.clear();
        for (const Operand& o : r.operands) {
            operands.push_back(&occurrences(o));
            uint32_t m = 1;
            for (const Occ& x : *operands.back())
                m = std::max(m, x.count);
            longest.push_back(m);
        }
        const bool marksStale = state[r.category] != Unused;
        for (const Occ& t : targets) {
            const uint32_t tEnd = t.first + t.count - 1;
            const Tok& tt = toks[t.first];
            bool all = true, any = false;
            for (size_t k = 0; k < r.ops.size(); ++k) {
                const Op op = r.ops[k];
                const Condition& c = r.conditions[k];
                const std::vector<Occ>& list = *operands[k];
                // Operands are in document order: only those in the window the condition allows can
                // match, so the search starts and stops there.
                auto lo = list.begin(), hi = list.end();
                auto firstAtLeast = [&](uint64_t v) {
                    return std::partition_point(lo, hi, [&](const Occ& o) { return o.first < v; });
                };
                auto firstAbove = [&](uint64_t v) {
                    return std::partition_point(lo, hi, [&](const Occ& o) { return o.first <= v; });
                };
                if (c.unit == 'S') {
                    lo = std::partition_point(
                        lo, hi, [&](const Occ& o) { return toks[o.first].sentence < tt.sentence; });
                    hi = std::partition_point(
                        lo, hi, [&](const Occ& o) { return toks[o.first].sentence <= tt.sentence; });
                } else if (c.unit == 'P') {
                    lo = std::partition_point(lo, hi, [&](const Occ& o) { return toks[o.first].line < tt.line; });
                    hi = std::partition_point(lo, hi, [&](const Occ& o) { return toks[o.first].line <= tt.line; });
                }
                if (c.distance > 0) {
                    const uint64_t reach = static_cast<uint64_t>(c.distance) + longest[k] - 1;
                    lo = firstAtLeast(t.first > reach ? t.first - reach : 0);
                    hi = firstAbove(static_cast<uint64_t>(tEnd) + static_cast<uint64_t>(c.distance));
                }
                if (op == Op::Before || op == Op::NotBefore)
                    lo = firstAbove(tEnd);
                else if (op == Op::After || op == Op::NotAfter)
                    hi = firstAtLeast(t.first);
                bool exists = false;
                for (auto it = lo; it < hi; ++it) {
                    const Occ& o = *it;
                    const uint32_t oEnd = o.first + o.count - 1;
                    if (o.first <= tEnd && t.first <= oEnd)
                        continue; // the target itself
                    if (c.unit == 'S' && toks[o.first].sentence != tt.sentence)
                        continue;
                    if (c.unit == 'P' && toks[o.first].line != tt.line)
                        continue;
                    const bool after = o.first > tEnd;
                    const uint32_t distance = after ? o.first - tEnd : t.first - oEnd;
                    const bool near = c.distance <= 0 || distance <= static_cast<uint32_t>(c.distance);
                    bool match = near;
                    if (op == Op::Before || op == Op::NotBefore)
                        match = near && after;
                    else if (op == Op::After || op == Op::NotAfter)
                        match = near && !after;
                    if (match) {
                        exists = true;
                        break;
                    }
                }
                const bool negated = op == Op::Not || op == Op::NotNear || op == Op::NotBefore || op == Op::NotAfter;
                const bool ok = negated ? !exists : exists;
                all = all && ok;
                any = any || ok;
            }
            if (!(r.matchAll ? all : any))
                continue;
            hits.push_back({ r.category, expressionId(toks, t.first, t.count), t.first, t.count, r.weight });
            if (marksStale)
                state[r.category] = Stale;
            for (uint32_t k = t.first; k <= tEnd; ++k)
                if (toks[k].status == Leftover)
                    toks[k].status = Hit;
        }
    }
}

void ContentAnalysis::decodeTokens(const Doc& d, std::vector<Tok>& out) const
{
    out.clear();
    out.reserve(d.tokenCount);
    const uint8_t* p = m_stream.data() + d.streamOffset;
    uint32_t sentence = 0, line = 0, prevEnd = 0;
    for (uint32_t k = 0; k < d.tokenCount; ++k) {
        uint32_t type, start, len;
        uint8_t status;
        readToken(p, type, status, start, len, sentence, line, prevEnd);
        out.push_back({ type, 0, start, len, sentence, line, status, 0 });
    }
}

void ContentAnalysis::addHitStats(const HitRec& h, uint32_t record, double recordWeight)
{
    Category& c = m_categories[h.category];
    c.frequency += h.weight * recordWeight;
    ++c.hits;
    if (!c.seen || c.lastRecord != record) {
        ++c.records;
        c.lastRecord = record;
        c.seen = true;
    }
}

void ContentAnalysis::beginUpdate()
{
    resetBatch();
    compileIfNeeded();
}

void ContentAnalysis::processText(std::string_view text, uint32_t record, uint32_t documentVariable)
{
    waitForDatabase();
    compileIfNeeded();
    m_expressionsValid = false;
    std::vector<Tok>& toks = m_scratchTokens;
    std::vector<uint8_t>& sentenceMasked = m_scratchSentences;
    scanDocument(text, toks, sentenceMasked, true);
    if (m_markTypesPerToken)
        for (const Tok& t : toks) {
            TypeStats& ts = m_typeStats[t.type];
            m_typesSeen += ts.occurred ? 0 : 1;
            ts.occurred = true;
        }
    Doc d;
    d.record = record;
    d.documentVariable = documentVariable;
    d.weight = m_useRecordWeight ? m_recordWeight : 1.0;
    d.streamOffset = m_stream.size();
    d.tokenCount = static_cast<uint32_t>(toks.size());
    std::vector<HitRec>& hits = m_scratchHits;
    hits.clear();
    const size_t dictionaryHits = matchDocument(toks, hits);
    // Dictionary hits come in document order; rule hits are appended after them. Sorting the rule
    // hits and merging (both stable) orders them as one stable sort of all hits would.
    const auto byToken = [](const HitRec& a, const HitRec& b) { return a.token < b.token; };
    const auto ruleHits = hits.begin() + static_cast<std::ptrdiff_t>(dictionaryHits);
    if (!std::is_sorted(hits.begin(), hits.end(), byToken)) {
        std::stable_sort(ruleHits, hits.end(), byToken);
        std::inplace_merge(hits.begin(), ruleHits, hits.end(), byToken);
    }
    d.hits.assign(hits.begin(), hits.end());

    // One pass writes the token stream (see readToken) and counts the statuses and the leftover
    // words.
    EngineCounters& c = m_counters;
    c.tokens += toks.size();
    c.tokensInDocument = static_cast<uint32_t>(toks.size());
    uint32_t lastLine = 0;
    uint64_t excluded = 0, hit = 0, leftover = 0;
    // At most a word and four varints of five bytes a token, and the spare byte putVarintShort writes.
    uint8_t* out = m_stream.reserveTail(toks.size() * 24 + 16);
    uint32_t prevSentence = 0, prevLine = 0, prevEnd = 0;
    const size_t n = toks.size();
    m_scratchTypes.resize(n);
    uint32_t* leftoverTypes = m_scratchTypes.data();
    for (size_t i = 0; i < n; ++i) {
        const Tok& t = toks[i];
        const uint32_t gap = t.start16 - prevEnd;
        prevEnd = t.start16 + t.len16;
        if (t.sentence == prevSentence && t.line == prevLine && gap <= 3 && t.len16 < 64 && t.type < (1u << 21)) {
            const uint32_t w = t.status | (gap << 3) | (t.len16 << 5) | (t.type << 11);
            std::memcpy(out, &w, 4);
            out += 4;
        } else {
            const uint32_t w = t.status | kLongToken | (t.type << 3);
            std::memcpy(out, &w, 4);
            out += 4;
            out = ByteStream::putVarintShort(out, t.sentence - prevSentence);
            out = ByteStream::putVarintShort(out, t.line - prevLine);
            out = ByteStream::putVarintShort(out, gap);
            out = ByteStream::putVarintShort(out, t.len16);
            prevSentence = t.sentence;
            // A line can only change at a long token.
            if (t.line != lastLine) {
                ++c.paragraphsNotEmpty;
                lastLine = t.line;
            }
            prevLine = t.line;
        }
        // Statuses follow no pattern a branch could predict: they are counted without one, and the
        // types of the leftover words are listed for the loop below.
        excluded += t.status == Excluded;
        hit += t.status == Hit;
        leftoverTypes[leftover] = t.type;
        leftover += t.status == Leftover;
    }
    m_stream.commit(out);
    // The leftover words' counts, in token order, fetched a few words ahead.
    constexpr size_t kAhead = 8;
    TypeStats* stats = m_typeStats.data();
    for (size_t j = 0; j < leftover; ++j) {
        if (j + kAhead < leftover)
            __builtin_prefetch(stats + leftoverTypes[j + kAhead]);
        TypeStats& ti = stats[leftoverTypes[j]];
        ++ti.leftoverCount;
        ti.leftoverFrequency += d.weight;
        if (!ti.seen || ti.lastRecord != record) {
            ++ti.leftoverRecords;
            ti.lastRecord = record;
            ti.seen = true;
        }
    }
    c.exclusionHits += excluded;
    c.tokenHits += hit;
    c.leftoverTokens += leftover;
    for (uint8_t masked : sentenceMasked)
        c.sentences += masked ? 0 : 1;
    // Hits are in document order, so their sentence and line numbers never decrease: each change
    // is a further unit with a hit.
    uint32_t lastSentence = 0;
    lastLine = 0;
    for (const HitRec& h : d.hits) {
        addHitStats(h, record, d.weight);
        const Tok& t = toks[h.token];
        if (t.sentence != lastSentence || &h == d.hits.data()) {
            ++c.sentenceHits;
            lastSentence = t.sentence;
        }
        if (t.line != lastLine) {
            ++c.paragraphHits;
            lastLine = t.line;
        }
    }
    ++c.documents;
    if (!d.hits.empty()) {
        ++c.documentHits;
        m_recordsWithHits.insert(record);
    }
    m_recordDocs[record].push_back(static_cast<uint32_t>(m_docs.size()));
    m_docs.push_back(std::move(d));
}

void ContentAnalysis::endUpdate()
{
    if (!m_db || !m_db->isOpen())
        return;
    DatabaseSnapshot s;
    s.documents.reserve(m_docs.size());
    for (const Doc& d : m_docs)
        s.documents.push_back(
            { d.record, d.documentVariable, d.tokenCount, static_cast<uint32_t>(d.hits.size()), d.weight });
    for (const Category& c : m_categories)
        if (c.hits)
            s.categories.push_back({ c.name, c.frequency, c.records });
    for (uint32_t t = 0; t < m_typeStats.size(); ++t)
        if (m_typeStats[t].leftoverCount)
            s.leftovers.push_back(
                { std::string(m_types.at(t)), m_typeStats[t].leftoverFrequency, m_typeStats[t].leftoverRecords });
    m_db->startIndexing(std::move(s));
}

// --- Work database -------------------------------------------------------------------------------

void ContentAnalysis::setDbFileName(std::string_view path)
{
    if (m_db && m_dbFileName != path) {
        m_db->close();
        m_db.reset();
    }
    m_dbFileName = path;
}

void ContentAnalysis::dbOpen()
{
    if (m_dbFileName.empty())
        return;
    if (!m_db)
        m_db = std::make_unique<WorkDatabase>(m_dbFileName);
    if (!m_db->open())
        m_db.reset();
}

void ContentAnalysis::dbClose()
{
    if (m_db)
        m_db->close();
    m_db.reset();
}

void ContentAnalysis::dbWaitForIndexing()
{
    waitForDatabase();
}

bool ContentAnalysis::dbIndexingIsFinished() const
{
    return !m_db || m_db->indexingIsFinished();
}

double ContentAnalysis::dbIndexingEtc() const
{
    return m_db ? m_db->estimatedCompletion() : nowAsDays();
}

// --- Results -------------------------------------------------------------------------------------

std::string ContentAnalysis::categories() const
{
    std::vector<std::string> names;
    for (const Category& c : m_categories)
        if (c.hits)
            names.push_back(c.name);
    std::sort(names.begin(), names.end());
    return joinLines(names);
}

std::string ContentAnalysis::leftovers() const
{
    std::vector<std::string> words;
    for (uint32_t t = 0; t < m_typeStats.size(); ++t)
        if (m_typeStats[t].leftoverCount)
            words.emplace_back(m_types.at(t));
    std::sort(words.begin(), words.end());
    return joinLines(words);
}

std::string ContentAnalysis::categoriesAndFrequenciesFromText(std::string_view text)
{
    compileIfNeeded();
    std::vector<Tok> toks;
    std::vector<uint8_t> masked;
    scanDocument(text, toks, masked, false);
    for (const Tok& t : toks)
        --m_surfaceHot[t.surface].count; // a look-up, not part of the batch
    std::vector<HitRec> hits;
    matchDocument(toks, hits);
    m_counters.tokensInDocument = static_cast<uint32_t>(toks.size());
    std::map<std::string, double> freq;
    for (const HitRec& h : hits)
        freq[m_categories[h.category].name] += h.weight;
    std::vector<std::string> lines;
    for (const auto& [name, f] : freq)
        lines.push_back(name + "=" + formatNumber(f));
    return joinLines(lines);
}

std::string ContentAnalysis::categoryListOfExpressions(std::string_view category) const
{
    const auto it = m_categoryIndex.find(std::string(category));
    if (it == m_categoryIndex.end())
        return {};
    if (!m_expressionsValid) {
        // Gathered from the hits when first asked for rather than once per hit while reading.
        m_categoryExpressions.assign(m_categories.size(), {});
        for (const Doc& d : m_docs)
            for (const HitRec& h : d.hits)
                m_categoryExpressions[h.category].push_back(h.expression);
        for (std::vector<uint32_t>& v : m_categoryExpressions) {
            std::sort(v.begin(), v.end());
            v.erase(std::unique(v.begin(), v.end()), v.end());
        }
        m_expressionsValid = true;
    }
    std::vector<std::string> out;
    if (it->second < m_categoryExpressions.size())
        for (uint32_t e : m_categoryExpressions[it->second])
            out.emplace_back(m_expressions.at(e));
    std::sort(out.begin(), out.end());
    return joinLines(out);
}

std::string ContentAnalysis::lemmatize(std::string_view text)
{
    compileIfNeeded();
    struct Sink {
        const ContentAnalysis& ca;
        std::string_view text;
        std::string out;
        void line(uint32_t, bool) { }
        void sentence(uint32_t, size_t, size_t, bool) { }
        void token(size_t b, size_t e, uint32_t, uint32_t, uint32_t, uint32_t)
        {
            const std::string n = ca.normalizeFolded(ca.fold(text.substr(b, e - b)));
            if (n.empty())
                return;
            if (!out.empty())
                out += ' ';
            out += n;
        }
    } sink { *this, text, {} };
    scanText(text, *m_classes, sink);
    return sink.out;
}

std::string ContentAnalysis::stem(std::string_view word, std::string_view language)
{
    const std::string lang(language.empty() ? std::string_view(m_stemmerLanguage) : language);
    const Stemmer stemmer(lang);
    if (!stemmer.isValid())
        return std::string(word);
    const std::string s = stemmer.stem(toLowerUtf8(word));
    if (isAllUpper(word))
        return toUpperUtf8(s);
    if (startsUpper(word))
        return capitalizeUtf8(s);
    return s;
}

std::string ContentAnalysis::tokens() const
{
    std::vector<std::string> out;
    if (m_docs.empty())
        return {};
    std::vector<Tok> toks;
    decodeTokens(m_docs.back(), toks);
    for (const Tok& t : toks)
        out.emplace_back(m_types.at(t.type));
    return joinLines(out);
}

std::string ContentAnalysis::tokenTransformations() const
{
    std::map<std::pair<std::string, std::string>, uint64_t> agg;
    for (uint32_t id = 0; id < m_surfaceInfo.size(); ++id) {
        const SurfaceInfo& s = m_surfaceInfo[id];
        const uint64_t count = m_surfaceHot[id].count;
        if (!count)
            continue;
        const std::string_view folded = m_folded.at(s.folded), type = m_types.at(s.type);
        const bool removed = s.excluded && folded == type && !m_typeInfo[s.type].excluded;
        if (folded != type || removed)
            agg[{ std::string(folded), removed ? std::string() : std::string(type) }] += count;
    }
    std::vector<std::string> lines;
    for (const auto& [k, n] : agg)
        lines.push_back(k.first + "=" + k.second + "=" + std::to_string(n));
    return joinLines(lines);
}

const std::vector<uint32_t>* ContentAnalysis::docsOfRecord(uint32_t record) const
{
    const auto it = m_recordDocs.find(record);
    return it == m_recordDocs.end() ? nullptr : &it->second;
}

std::string ContentAnalysis::sparsedText(uint32_t record, std::string_view unit) const
{
    const auto* docs = docsOfRecord(record);
    if (!docs)
        return {};
    const char u = unit.empty() ? 'D' : static_cast<char>(std::toupper(static_cast<unsigned char>(unit[0])));
    std::vector<std::string> lines;
    std::vector<Tok> toks;
    for (uint32_t di : *docs) {
        decodeTokens(m_docs[di], toks);
        std::string cur;
        uint32_t key = 0;
        bool started = false;
        for (const Tok& t : toks) {
            if (t.status == Excluded)
                continue;
            const uint32_t k = u == 'S' ? t.sentence : u == 'P' ? t.line : 0;
            if (started && k != key) {
                lines.push_back(std::move(cur));
                cur.clear();
            }
            key = k;
            started = true;
            if (!cur.empty())
                cur += ' ';
            cur += m_types.at(t.type);
        }
        if (started)
            lines.push_back(std::move(cur));
    }
    return joinLines(lines);
}

bool ContentAnalysis::isExpressionExcluded(std::string_view word)
{
    compileIfNeeded();
    const std::vector<std::string> words = phraseWords(fold(trimView(word)));
    if (words.empty())
        return false;
    if (words.size() > 1) {
        std::string joined;
        for (const std::string& w : words)
            joined += (joined.empty() ? "" : "_") + normalizeFolded(w);
        return m_excludedPhrases.count(joined) > 0;
    }
    const std::string n = normalizeFolded(words[0]);
    if (m_excludedWords.count(n))
        return true;
    for (const Entry& e : m_exclusionEntries)
        if (e.atoms.size() == 1 && atomMatchesType(m_atoms[e.atoms[0]], n))
            return true;
    return false;
}

std::vector<double> ContentAnalysis::categoryFrequency(std::string_view items, uint32_t record) const
{
    const std::vector<std::string_view> lines = splitLines(items);
    std::vector<double> out(lines.size(), 0.0);
    if (record == 0) {
        for (size_t i = 0; i < lines.size(); ++i) {
            const auto it = m_categoryIndex.find(std::string(lines[i]));
            if (it != m_categoryIndex.end())
                out[i] = m_categories[it->second].frequency;
        }
        return out;
    }
    std::unordered_map<uint32_t, size_t> wanted;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto it = m_categoryIndex.find(std::string(lines[i]));
        if (it != m_categoryIndex.end())
            wanted.emplace(it->second, i);
    }
    if (const auto* docs = docsOfRecord(record))
        for (uint32_t di : *docs)
            for (const HitRec& h : m_docs[di].hits) {
                const auto it = wanted.find(h.category);
                if (it != wanted.end())
                    out[it->second] += h.weight * m_docs[di].weight;
            }
    return out;
}

std::vector<double> ContentAnalysis::leftoverFrequency(std::string_view items, uint32_t record) const
{
    const std::vector<std::string_view> lines = splitLines(items);
    std::vector<double> out(lines.size(), 0.0);
    std::unordered_map<uint32_t, size_t> wanted;
    for (size_t i = 0; i < lines.size(); ++i) {
        const uint32_t t = m_types.find(lines[i]);
        if (t == StringTable::npos)
            continue;
        if (record == 0)
            out[i] = m_typeStats[t].leftoverFrequency;
        else
            wanted.emplace(t, i);
    }
    if (record == 0 || wanted.empty())
        return out;
    std::vector<Tok> toks;
    if (const auto* docs = docsOfRecord(record))
        for (uint32_t di : *docs) {
            decodeTokens(m_docs[di], toks);
            for (const Tok& t : toks) {
                if (t.status != Leftover)
                    continue;
                const auto it = wanted.find(t.type);
                if (it != wanted.end())
                    out[it->second] += m_docs[di].weight;
            }
        }
    return out;
}

std::vector<uint32_t> ContentAnalysis::categoryNumberOfRecords(std::string_view items) const
{
    const std::vector<std::string_view> lines = splitLines(items);
    std::vector<uint32_t> out(lines.size(), 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto it = m_categoryIndex.find(std::string(lines[i]));
        if (it != m_categoryIndex.end())
            out[i] = m_categories[it->second].records;
    }
    return out;
}

std::vector<uint32_t> ContentAnalysis::leftoverNumberOfRecords(std::string_view items) const
{
    const std::vector<std::string_view> lines = splitLines(items);
    std::vector<uint32_t> out(lines.size(), 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        const uint32_t t = m_types.find(lines[i]);
        if (t != StringTable::npos)
            out[i] = m_typeStats[t].leftoverRecords;
    }
    return out;
}

std::vector<ExpressionLocation> ContentAnalysis::locations(
    std::string_view items, std::string_view unit, int kind, bool sum) const
{
    std::unordered_set<uint32_t> cats, types;
    for (std::string_view line : splitLines(items)) {
        const auto c = m_categoryIndex.find(std::string(line));
        const bool isCategory = c != m_categoryIndex.end() && m_categories[c->second].hits > 0;
        if (kind == 0 || (kind == 2 && isCategory)) {
            if (c != m_categoryIndex.end())
                cats.insert(c->second);
        } else {
            const uint32_t t = m_types.find(line);
            if (t != StringTable::npos)
                types.insert(t);
        }
    }
    const char u = unit.empty() ? 'W' : static_cast<char>(std::toupper(static_cast<unsigned char>(unit[0])));
    const bool group = sum && u != 'W';
    std::vector<ExpressionLocation> out;
    std::vector<ExpressionLocation> docLocs;
    std::vector<Tok> toks;
    for (const Doc& d : m_docs) {
        docLocs.clear();
        auto make = [&](uint32_t start16, uint32_t end16, double w, uint32_t line, uint32_t sentence) {
            ExpressionLocation l {};
            l.documentVariable = static_cast<uint8_t>(d.documentVariable);
            l.startPos = static_cast<int32_t>(start16 + 1);
            l.endPos = static_cast<int32_t>(end16);
            l.weight = w;
            l.paragraphNumber = line;
            l.recordNumber = d.record;
            l.sentenceNumber = sentence;
            docLocs.push_back(l);
        };
        // Hits name their tokens; positions and unit numbers come from the document's token stream.
        bool decoded = false;
        if (!cats.empty())
            for (const HitRec& h : d.hits)
                if (cats.count(h.category)) {
                    if (!decoded)
                        decodeTokens(d, toks);
                    decoded = true;
                    const Tok &a = toks[h.token], &z = toks[h.token + h.tokens - 1];
                    make(a.start16, z.start16 + z.len16, h.weight * d.weight, a.line, a.sentence);
                }
        if (!types.empty()) {
            if (!decoded)
                decodeTokens(d, toks);
            for (const Tok& t : toks)
                if (t.status == Leftover && types.count(t.type))
                    make(t.start16, t.start16 + t.len16, d.weight, t.line, t.sentence);
            if (!cats.empty())
                std::stable_sort(docLocs.begin(), docLocs.end(),
                    [](const ExpressionLocation& a, const ExpressionLocation& b) { return a.startPos < b.startPos; });
        }
        if (!group) {
            out.insert(out.end(), docLocs.begin(), docLocs.end());
            continue;
        }
        // One location per unit: its weight is the summed weight of the unit's hits and its positions
        // span them.
        for (const ExpressionLocation& l : docLocs) {
            bool same = false;
            if (!out.empty()) {
                const ExpressionLocation& p = out.back();
                same = p.recordNumber == l.recordNumber;
                if (u != 'R')
                    same = same && p.documentVariable == l.documentVariable && p.startPos <= l.startPos;
                if (u == 'P')
                    same = same && p.paragraphNumber == l.paragraphNumber;
                if (u == 'S')
                    same = same && p.sentenceNumber == l.sentenceNumber;
            }
            if (!same) {
                out.push_back(l);
                continue;
            }
            ExpressionLocation& p = out.back();
            p.weight += l.weight;
            if (p.documentVariable == l.documentVariable)
                p.endPos = std::max(p.endPos, l.endPos);
        }
    }
    return out;
}

std::vector<ExpressionLocation> ContentAnalysis::locationOfCategories(
    std::string_view, uint32_t record, uint32_t documentVariable) const
{
    std::vector<ExpressionLocation> out;
    const auto* docs = docsOfRecord(record);
    if (!docs)
        return out;
    std::vector<Tok> toks;
    for (uint32_t di : *docs) {
        const Doc& d = m_docs[di];
        if (documentVariable != 0 && d.documentVariable != documentVariable)
            continue;
        if (!d.hits.empty())
            decodeTokens(d, toks);
        for (const HitRec& h : d.hits) {
            const Tok &a = toks[h.token], &z = toks[h.token + h.tokens - 1];
            ExpressionLocation l {};
            l.documentVariable = static_cast<uint8_t>(d.documentVariable);
            l.startPos = static_cast<int32_t>(a.start16 + 1);
            l.endPos = static_cast<int32_t>(z.start16 + z.len16);
            l.weight = h.weight * d.weight;
            l.paragraphNumber = a.line;
            l.recordNumber = d.record;
            l.sentenceNumber = a.sentence;
            out.push_back(l);
        }
    }
    return out;
}

void ContentAnalysis::createRecordCategoryFrequenciesTable(std::string_view items)
{
    const std::vector<std::string_view> lines = splitLines(items);
    std::unordered_map<uint32_t, size_t> cats, types;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto c = m_categoryIndex.find(std::string(lines[i]));
        if (c != m_categoryIndex.end()) {
            cats.emplace(c->second, i);
        } else {
            const uint32_t t = m_types.find(lines[i]);
            if (t != StringTable::npos)
                types.emplace(t, i);
        }
    }
    m_recordTable.clear();
    m_recordTableItems = static_cast<uint32_t>(lines.size());
    std::vector<Tok> toks;
    for (const Doc& d : m_docs) {
        std::vector<double>& row = m_recordTable[d.record];
        // One value per item, then the record's (weighted) number of tokens.
        row.resize(lines.size() + 1, 0.0);
        for (const HitRec& h : d.hits) {
            const auto it = cats.find(h.category);
            if (it != cats.end())
                row[it->second] += h.weight * d.weight;
        }
        if (!types.empty()) {
            decodeTokens(d, toks);
            for (const Tok& t : toks)
                if (t.status == Leftover) {
                    const auto it = types.find(t.type);
                    if (it != types.end())
                        row[it->second] += d.weight;
                }
        }
        row[lines.size()] += d.tokenCount * d.weight;
    }
    m_recordTableExists = true;
}

void ContentAnalysis::deleteRecordCategoryFrequenciesTable()
{
    m_recordTable.clear();
    m_recordTableExists = false;
}

std::vector<double> ContentAnalysis::recordCategoryFrequencies(uint32_t record) const
{
    const auto it = m_recordTable.find(record);
    return it == m_recordTable.end() ? std::vector<double> {} : it->second;
}

// Leftover words chosen by the user become categories of their own: their occurrences turn into
// hits of a category named after the word.
void ContentAnalysis::convertLeftoverToCategory(std::string_view words)
{
    waitForDatabase();
    // The category of each promoted type, looked up by type for every token of the batch.
    std::vector<uint32_t> categoryOfType;
    std::vector<uint32_t> promoted;
    for (std::string_view w : splitLines(words)) {
        w = trimView(w);
        const uint32_t t = m_types.find(w);
        if (t == StringTable::npos || !m_typeStats[t].leftoverCount)
            continue;
        if (categoryOfType.empty())
            categoryOfType.assign(m_types.size(), StringTable::npos);
        if (categoryOfType[t] == StringTable::npos) {
            categoryOfType[t] = categoryId(std::string(w));
            promoted.push_back(t);
        }
    }
    if (promoted.empty())
        return;
    m_expressionsValid = false;
    std::vector<uint32_t> expressionOfType(m_types.size(), StringTable::npos);
    std::vector<HitRec>& added = m_scratchHits;
    for (Doc& d : m_docs) {
        // A token's status is in the low bits of its first byte: the stream is patched in place.
        uint8_t* p = m_stream.data() + d.streamOffset;
        added.clear();
        for (uint32_t k = 0; k < d.tokenCount; ++k) {
            uint8_t* first = p;
            const uint32_t w = loadWord(p);
            p = const_cast<uint8_t*>(skipToken(p));
            if ((w & kStatusMask) != Leftover)
                continue;
            const uint32_t type = (w & kLongToken) ? w >> 3 : w >> 11;
            const uint32_t category = categoryOfType[type];
            if (category == StringTable::npos)
                continue;
            *first = static_cast<uint8_t>((*first & ~kStatusMask) | Hit);
            uint32_t& expression = expressionOfType[type];
            if (expression == StringTable::npos)
                expression = m_expressions.insert(m_types.at(type));
            const HitRec h { category, expression, k, 1, 1.0 };
            addHitStats(h, d.record, d.weight);
            added.push_back(h);
        }
        if (added.empty())
            continue;
        m_counters.leftoverTokens -= added.size();
        m_counters.tokenHits += added.size();
        if (d.hits.empty()) {
            ++m_counters.documentHits;
            m_recordsWithHits.insert(d.record);
        }
        // Both runs are in token order; a hit already there stays before a new one at its token.
        const size_t before = d.hits.size();
        d.hits.insert(d.hits.end(), added.begin(), added.end());
        std::inplace_merge(d.hits.begin(), d.hits.begin() + static_cast<std::ptrdiff_t>(before), d.hits.end(),
            [](const HitRec& a, const HitRec& b) { return a.token < b.token; });
    }
    for (uint32_t type : promoted) {
        TypeStats& ti = m_typeStats[type];
        ti.leftoverCount = 0;
        ti.leftoverFrequency = 0;
        ti.leftoverRecords = 0;
        ti.seen = false;
    }
}

} // namespace vx::engine
