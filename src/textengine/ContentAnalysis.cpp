// The engine instance: settings and what they compile to, the work database, and the documents
// handed to the batch reader, whose results the store keeps.
#include "textengine/ContentAnalysis.h"

#include "textengine/Stemmer.h"
#include "textengine/WorkDatabase.h"

#include <charconv>
#include <map>

namespace vx::engine
{

namespace
{
    std::string formatNumber(double v)
    {
        // "%.15g" in the C locale, whatever the process's locale.
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
        return std::string(buf, r.ptr);
    }

} // namespace

ContentAnalysis::ContentAnalysis()
    : m_store(m_forms, m_categoryNames)
    , m_reader(m_forms, m_store)
{
    clear();
}

ContentAnalysis::~ContentAnalysis()
{
    try {
        m_reader.finish();
    } catch (...) {
        // Nothing to report to on the way out.
    }
    m_db.reset();
}

void ContentAnalysis::copySettingsFrom(const ContentAnalysis& o)
{
    m_settings = o.m_settings;
    m_useRecordWeight = o.m_useRecordWeight;
    m_recordWeight = o.m_recordWeight;
    m_compiled = false;
}

void ContentAnalysis::clear()
{
    m_reader.instanceCleared();
    if (m_db)
        m_db->close();
    m_db.reset();
    m_settings = {};
    m_dbFileName.clear();
    m_useRecordWeight = m_workOnDisk = m_processLeftovers = false;
    m_recordWeight = 1.0;
    m_categoryNames.clear();
    m_forms.clear();
    m_store.clearAll();
    m_lists.reset();
    m_lookAsidePass.reset();
    resetBatch();
    m_store.workFile().close();
    m_compiled = false;
}

void ContentAnalysis::resetBatch()
{
    m_reader.finish();
    m_reader.countLater();
    dbWaitForIndexing();
    m_store.clearBatches();
    m_tokensGiven = 0;
    m_tokensInDocument = 0;
    m_documentOpen = m_countsLate = m_lastCountLate = false;
    m_recordTable.clear();
}

void ContentAnalysis::setSubstitutionList(std::string_view lines)
{
    // Secondary sessions hand a substitution list without switching substitution on again, so a
    // list given after the last reset is active until it is switched off.
    m_settings.substitutionText = lines;
    m_settings.substitutionActive = !lines.empty();
    m_compiled = false;
}

void ContentAnalysis::compileIfNeeded()
{
    if (m_compiled)
        return;
    // The documents given so far are read with the lists they were given under.
    m_reader.finish();
    const size_t slash = m_dbFileName.find_last_of("/\\");
    m_settings.workFolder = slash == std::string::npos ? std::string() : m_dbFileName.substr(0, slash + 1);
    m_lists = std::make_shared<const CompiledLists>(m_settings, m_categoryNames);
    m_store.categoriesCompiled();
    // Forms are computed afresh; those of documents already read keep what they were.
    m_forms.newGeneration();
    m_compiled = true;
}

// --- The batch ----------------------------------------------------------------------------------

void ContentAnalysis::beginUpdate()
{
    resetBatch();
    compileIfNeeded();
    prepareWorkFile();
}

void ContentAnalysis::prepareWorkFile()
{
    WorkFile& file = m_store.workFile();
    if (!m_workOnDisk || m_dbFileName.empty()) {
        file.close();
        return;
    }
    // Beside the work database, under its name: each instance has a file of its own.
    std::string path = m_dbFileName;
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        path.erase(dot);
    // A file that cannot be made leaves the streams in memory; the error stays for the caller to read.
    file.open(path + ".tokens");
}

void ContentAnalysis::processText(std::string_view text, uint32_t record, uint32_t documentVariable, bool more)
{
    dbWaitForIndexing();
    compileIfNeeded();
    m_store.documentGiven();
    const double weight = m_useRecordWeight ? m_recordWeight : 1.0;
    noteTokens(m_reader.add(text, record, documentVariable, weight, m_lists,
                   static_cast<uint32_t>(m_categoryNames.size()), more),
        more);
}

void ContentAnalysis::noteTokens(uint32_t n, bool more)
{
    m_lastCountLate = n == BatchReader::kNotCounted;
    if (m_lastCountLate) {
        // A whole document a worker thread counts as it reads it (see BatchReader::countNow).
        m_countsLate = true;
        m_documentOpen = false;
        return;
    }
    m_tokensInDocument = (m_documentOpen ? m_tokensInDocument : 0) + n;
    m_documentOpen = more;
    m_tokensGiven += n;
}

void ContentAnalysis::takeLateCounts()
{
    if (!m_countsLate && m_reader.countsEachDocument())
        return;
    const BatchReader::LateCounts late = m_reader.countNow();
    m_tokensGiven += late.tokens;
    if (m_lastCountLate)
        m_tokensInDocument = late.last;
    m_countsLate = m_lastCountLate = false;
}

void ContentAnalysis::processTextUtf16(const char16_t* units, size_t n, BatchReader::Release release, void* owner,
    uint32_t record, uint32_t documentVariable, bool more)
{
    try {
        dbWaitForIndexing();
        compileIfNeeded();
    } catch (...) {
        // Not handed to the reader, which releases them from then on: the units go back here.
        release(owner);
        throw;
    }
    m_store.documentGiven();
    const double weight = m_useRecordWeight ? m_recordWeight : 1.0;
    noteTokens(m_reader.addUtf16(units, n, release, owner, record, documentVariable, weight, m_lists,
                   static_cast<uint32_t>(m_categoryNames.size()), more),
        more);
}

char* ContentAnalysis::textRoom(size_t bytes)
{
    dbWaitForIndexing();
    compileIfNeeded();
    return m_reader.room(bytes, m_lists, static_cast<uint32_t>(m_categoryNames.size()));
}

void ContentAnalysis::processTextInRoom(size_t length, uint32_t record, uint32_t documentVariable, bool more)
{
    m_store.documentGiven();
    const double weight = m_useRecordWeight ? m_recordWeight : 1.0;
    noteTokens(m_reader.addFromRoom(length, record, documentVariable, weight, m_lists,
                   static_cast<uint32_t>(m_categoryNames.size()), more),
        more);
}

void ContentAnalysis::endUpdate()
{
    m_reader.finish();
    if (m_db && m_db->isOpen())
        m_db->startIndexing(m_store.snapshot());
}

BatchStore& ContentAnalysis::results()
{
    m_reader.finish();
    return m_store;
}

void ContentAnalysis::convertLeftoverToCategory(std::string_view words)
{
    m_reader.finish();
    dbWaitForIndexing();
    m_store.convertLeftoverToCategory(words);
}

// --- Work database -------------------------------------------------------------------------------

void ContentAnalysis::setDbFileName(std::string_view path)
{
    if (m_db && m_dbFileName != path) {
        m_db->close();
        m_db.reset();
    }
    m_dbFileName = path;
    // The lemmatizer's working copy lies beside the database.
    if (m_settings.lemmatizerActive)
        m_compiled = false;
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

void ContentAnalysis::stopWork() noexcept
{
    try {
        m_reader.finish();
    } catch (...) {
        // A batch that failed has nobody left to report to.
    }
    try {
        dbClose();
    } catch (...) {
        // Nor has a work database that cannot be closed.
    }
}

void ContentAnalysis::dbWaitForIndexing() const
{
    if (m_db)
        m_db->waitForIndexing();
}

bool ContentAnalysis::dbIndexingIsFinished() const
{
    return !m_db || m_db->indexingIsFinished();
}

double ContentAnalysis::dbIndexingEtc() const
{
    return m_db ? m_db->estimatedCompletion() : nowAsDays();
}

// --- Texts apart from the batch --------------------------------------------------------------------

std::string ContentAnalysis::categoriesAndFrequenciesFromText(std::string_view text)
{
    compileIfNeeded();
    if (!m_lookAsidePass)
        m_lookAsidePass = std::make_unique<DocumentPass>(m_forms);
    std::vector<StoredHit> hits;
    std::vector<const TypeName*> leftovers;
    m_lastCountLate = false;
    m_tokensInDocument = m_lookAsidePass->lookAt(text, m_lists, hits, m_processLeftovers ? &leftovers : nullptr);
    std::map<std::string, double> freq;
    for (const StoredHit& h : hits)
        freq[m_categoryNames.name(h.category)] += h.weight;
    for (const TypeName* t : leftovers)
        if (t && m_categoryNames.find(t->text) == kNone)
            freq[t->text] += 1.0;
    std::vector<std::string> lines;
    for (const auto& [name, f] : freq)
        lines.push_back(name + "=" + formatNumber(f));
    return joinLines(lines);
}

std::string ContentAnalysis::lemmatize(std::string_view text)
{
    compileIfNeeded();
    struct Sink {
        const CompiledLists& lists;
        const Stemmer* stemmer;
        std::string_view text;
        std::string out;
        void line(uint32_t, bool) { }
        void sentence(uint32_t, size_t, size_t, bool) { }
        void token(size_t b, size_t e, uint32_t, uint32_t, uint32_t, uint32_t)
        {
            const std::string n = lists.substituteLemmatizeOrStem(lists.fold(text.substr(b, e - b)), stemmer);
            if (n.empty())
                return;
            if (!out.empty())
                out += ' ';
            out += n;
        }
    };
    const std::unique_ptr<Stemmer> stemmer
        = m_settings.stemmerLanguage.empty() ? nullptr : std::make_unique<Stemmer>(m_settings.stemmerLanguage);
    Sink sink { *m_lists, stemmer.get(), text, {} };
    scanText(text, m_lists->classes(), sink);
    return sink.out;
}

std::string ContentAnalysis::stem(std::string_view word, std::string_view language)
{
    const std::string lang(language.empty() ? std::string_view(m_settings.stemmerLanguage) : language);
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

bool ContentAnalysis::isExpressionExcluded(std::string_view word)
{
    compileIfNeeded();
    return m_lists->isExcluded(word);
}

} // namespace vx::engine
