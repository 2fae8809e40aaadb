// The engine instance: settings, the batch of documents (read on the worker threads, merged in
// document order), and the counts, lists and texts the program reads afterwards.
#include "textengine/ContentAnalysis.h"

#include "textengine/Stemmer.h"
#include "textengine/WorkDatabase.h"
#include "textengine/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <map>
#include <set>

namespace vx::engine
{

namespace
{
    // A batch is closed after the document that brings its text to this size: the unit of work
    // of a thread, and of the merge. It depends on the texts only, never on the number of threads.
    std::atomic<size_t> g_batchBytes { size_t(1) << 20 };

    std::vector<std::string_view> splitLines(std::string_view text)
    {
        std::vector<std::string_view> out;
        forEachLine(text, [&](std::string_view l) { out.push_back(l); });
        return out;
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
} // namespace

void ContentAnalysis::setBatchBytes(size_t bytes)
{
    g_batchBytes = bytes ? bytes : size_t(1) << 20;
}

ContentAnalysis::ContentAnalysis()
{
    // The pool outlives every instance (it is made first), so an instance can always finish.
    WorkerPool::instance();
    clear();
}

ContentAnalysis::~ContentAnalysis()
{
    try {
        finish();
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
    finish();
    if (m_db)
        m_db->close();
    m_db.reset();
    m_settings = {};
    m_dbFileName.clear();
    m_useRecordWeight = m_workOnDisk = false;
    m_recordWeight = 1.0;
    m_categoryNames.clear();
    m_categoryCounts.clear();
    m_forms.clear();
    m_leftoverCounts.clear();
    m_typeOccurred.clear();
    m_promotedCategoryOfType.clear();
    m_lists.reset();
    m_callerPass.reset();
    m_lookAsidePass.reset();
    m_workerPasses.clear();
    resetBatch();
    m_compiled = false;
}

void ContentAnalysis::resetBatch()
{
    finish();
    waitForDatabase();
    m_batches.clear();
    m_recordIndexValid = false;
    m_recordIndex.clear();
    m_recordsWithHits.clear();
    m_expressionsValid = false;
    m_categoryExpressions.clear();
    m_counters = {};
    m_tokensGiven = 0;
    m_tokensInDocument = 0;
    m_typesSeen = 0;
    for (OccurrenceCounts& c : m_categoryCounts)
        c = {};
    for (OccurrenceCounts& c : m_leftoverCounts)
        c = {};
    std::fill(m_typeOccurred.begin(), m_typeOccurred.end(), 0);
    std::fill(m_promotedCategoryOfType.begin(), m_promotedCategoryOfType.end(), kNone);
    m_recordTable.clear();
}

void ContentAnalysis::waitForDatabase() const
{
    if (m_db)
        m_db->waitForIndexing();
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
    finish();
    const size_t slash = m_dbFileName.find_last_of("/\\");
    m_settings.workFolder = slash == std::string::npos ? std::string() : m_dbFileName.substr(0, slash + 1);
    m_lists = std::make_shared<const CompiledLists>(m_settings, m_categoryNames);
    m_categoryCounts.resize(m_categoryNames.size());
    // Forms are computed afresh; those of documents already read keep what they were.
    m_forms.newGeneration();
    m_compiled = true;
}

// --- The batch ----------------------------------------------------------------------------------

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
    m_recordIndexValid = false;
    const double weight = m_useRecordWeight ? m_recordWeight : 1.0;
    uint32_t n;
    if (WorkerPool::instance().threadCount() <= 1 && !m_pending) {
        // One thread: the document is read at once, into the batch read on this thread.
        if (!m_callerPass)
            m_callerPass = std::make_unique<DocumentPass>(m_forms);
        if (!m_callerBatchOpen) {
            m_callerPass->begin(m_callerBatch, m_lists, m_nextStamp++, m_categoryNames.size());
            m_callerBatchOpen = true;
        }
        n = m_callerPass->read(m_callerBatch, text, record, documentVariable, weight);
    } else {
        // Several threads: the text waits in the batch, and only its tokens are counted now, for
        // the program's per-document totals.
        if (m_callerBatchOpen)
            closeBatch();
        if (!m_pending) {
            m_pending = std::make_unique<PendingBatch>();
            m_pending->stamp = m_nextStamp++;
            m_pending->lists = m_lists;
            m_pending->categoryCount = m_categoryNames.size();
            m_pending->text.reserve(g_batchBytes + text.size());
        }
        m_pending->docs.push_back({ m_pending->text.size(), text.size(), record, documentVariable, weight });
        m_pending->text.append(text);
        n = vx::engine::countTokens(text, m_lists->classes());
    }
    m_openBytes += text.size();
    m_tokensInDocument = n;
    m_tokensGiven += n;
    if (m_openBytes >= g_batchBytes)
        closeBatch();
}

void ContentAnalysis::closeBatch()
{
    m_openBytes = 0;
    if (m_callerBatchOpen) {
        m_callerBatchOpen = false;
        merge(m_callerBatch);
        m_callerBatch = {};
    }
    if (m_pending)
        submit(std::move(m_pending));
}

void ContentAnalysis::submit(std::unique_ptr<PendingBatch> batch)
{
    WorkerPool& pool = WorkerPool::instance();
    std::unique_lock<std::mutex> lock(m_mergeMutex);
    // Each thread reads with a pass of its own; their number follows the pool's.
    if (m_workerPasses.size() != static_cast<size_t>(pool.threadCount())) {
        m_merged.wait(lock, [&] { return m_mergedCount == m_submitted; });
        m_workerPasses.clear();
        m_workerPasses.resize(static_cast<size_t>(pool.threadCount()));
    }
    // At most two batches a thread wait or are read at once, so that the texts held stay few.
    const uint64_t most = 2 * static_cast<uint64_t>(pool.threadCount());
    m_merged.wait(lock, [&] { return m_submitted - m_mergedCount < most; });
    batch->sequence = m_submitted++;
    lock.unlock();
    std::shared_ptr<PendingBatch> shared(std::move(batch));
    pool.run([this, shared] { readOnWorker(*shared); });
}

void ContentAnalysis::readOnWorker(PendingBatch& batch)
{
    BatchResult r;
    bool read = false;
    try {
        std::unique_ptr<DocumentPass>& pass = m_workerPasses[static_cast<size_t>(WorkerPool::currentWorker())];
        if (!pass)
            pass = std::make_unique<DocumentPass>(m_forms);
        pass->begin(r, batch.lists, batch.stamp, batch.categoryCount);
        for (const PendingBatch::Doc& d : batch.docs)
            pass->read(
                r, std::string_view(batch.text).substr(d.offset, d.length), d.record, d.documentVariable, d.weight);
        read = true;
    } catch (...) {
        std::lock_guard<std::mutex> lock(m_mergeMutex);
        if (!m_workerError)
            m_workerError = std::current_exception();
    }
    batch.text = {};
    // Batches are merged one at a time, in the order they were given.
    std::unique_lock<std::mutex> lock(m_mergeMutex);
    m_merged.wait(lock, [&] { return m_mergedCount == batch.sequence; });
    lock.unlock();
    if (read) {
        try {
            merge(r);
        } catch (...) {
            lock.lock();
            if (!m_workerError)
                m_workerError = std::current_exception();
            lock.unlock();
        }
    }
    lock.lock();
    ++m_mergedCount;
    lock.unlock();
    m_merged.notify_all();
}

void ContentAnalysis::finish()
{
    if (m_callerBatchOpen || m_pending)
        closeBatch();
    std::unique_lock<std::mutex> lock(m_mergeMutex);
    m_merged.wait(lock, [&] { return m_mergedCount == m_submitted; });
    if (m_workerError) {
        std::exception_ptr e = m_workerError;
        m_workerError = nullptr;
        std::rethrow_exception(e);
    }
}

// Adds a batch's results to the instance's: forms and types met for the first time get their ids
// in order of first occurrence, counts are appended, and the batch's store is kept.
void ContentAnalysis::merge(BatchResult& r)
{
    StoredBatch b;
    b.lists = r.lists;
    b.forms.resize(r.forms.size());
    for (size_t i = 0; i < r.forms.size(); ++i) {
        const Form& f = *r.forms[i];
        b.forms[i] = m_forms.assignId(f);
        const uint32_t t = m_forms.assignId(*f.type);
        if (t >= m_leftoverCounts.size()) {
            m_leftoverCounts.resize(t + 1);
            m_typeOccurred.resize(t + 1, 0);
        }
    }
    for (size_t k = 0; k < r.types.size(); ++k) {
        const uint32_t t = r.types[k]->id;
        m_typesSeen += m_typeOccurred[t] ? 0 : 1;
        m_typeOccurred[t] = 1;
        m_leftoverCounts[t].append(r.leftovers[k]);
    }
    for (const uint32_t c : r.categoriesHit) {
        if (c >= m_categoryCounts.size())
            m_categoryCounts.resize(c + 1);
        m_categoryCounts[c].append(r.categories[c]);
    }
    m_counters.add(r.counters);
    m_recordsWithHits.insert(r.recordsWithHits.begin(), r.recordsWithHits.end());
    b.stream = std::move(r.stream);
    b.hits = std::move(r.hits);
    b.docs = std::move(r.docs);
    m_batches.push_back(std::move(b));
}

void ContentAnalysis::endUpdate()
{
    finish();
    if (!m_db || !m_db->isOpen())
        return;
    DatabaseSnapshot s;
    forEachDocument([&](const StoredBatch&, const DocEntry& d) {
        s.documents.push_back({ d.record, d.documentVariable, d.tokenCount, d.hitCount, d.weight });
    });
    for (uint32_t c = 0; c < m_categoryCounts.size(); ++c)
        if (m_categoryCounts[c].count)
            s.categories.push_back(
                { m_categoryNames.name(c), m_categoryCounts[c].frequency, m_categoryCounts[c].records });
    for (uint32_t t = 0; t < m_leftoverCounts.size(); ++t)
        if (m_leftoverCounts[t].count)
            s.leftovers.push_back({ m_forms.type(t).text, m_leftoverCounts[t].frequency, m_leftoverCounts[t].records });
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

const EngineCounters& ContentAnalysis::counters()
{
    finish();
    return m_counters;
}

uint32_t ContentAnalysis::numberOfTypes()
{
    finish();
    return m_typesSeen;
}

uint32_t ContentAnalysis::numberOfRecordHits()
{
    finish();
    return static_cast<uint32_t>(m_recordsWithHits.size());
}

uint32_t ContentAnalysis::hitCategory(std::string_view line) const
{
    const uint32_t c = m_categoryNames.find(line);
    return c != kNone && c < m_categoryCounts.size() && m_categoryCounts[c].count > 0 ? c : kNone;
}

const std::vector<ContentAnalysis::DocRef>* ContentAnalysis::docsOfRecord(uint32_t record)
{
    finish();
    if (!m_recordIndexValid) {
        m_recordIndex.clear();
        forEachDocument([&](const StoredBatch& b, const DocEntry& d) {
            m_recordIndex[d.record].push_back({ &b, &d });
        });
        m_recordIndexValid = true;
    }
    const auto it = m_recordIndex.find(record);
    return it == m_recordIndex.end() ? nullptr : &it->second;
}

std::string ContentAnalysis::categories()
{
    finish();
    std::vector<std::string> names;
    for (uint32_t c = 0; c < m_categoryCounts.size(); ++c)
        if (m_categoryCounts[c].count)
            names.push_back(m_categoryNames.name(c));
    std::sort(names.begin(), names.end());
    return joinLines(names);
}

std::string ContentAnalysis::leftovers()
{
    finish();
    std::vector<std::string> words;
    for (uint32_t t = 0; t < m_leftoverCounts.size(); ++t)
        if (m_leftoverCounts[t].count)
            words.push_back(m_forms.type(t).text);
    std::sort(words.begin(), words.end());
    return joinLines(words);
}

std::string ContentAnalysis::categoriesAndFrequenciesFromText(std::string_view text)
{
    compileIfNeeded();
    if (!m_lookAsidePass)
        m_lookAsidePass = std::make_unique<DocumentPass>(m_forms);
    std::vector<StoredHit> hits;
    m_tokensInDocument = m_lookAsidePass->lookAt(text, m_lists, hits);
    std::map<std::string, double> freq;
    for (const StoredHit& h : hits)
        freq[m_categoryNames.name(h.category)] += h.weight;
    std::vector<std::string> lines;
    for (const auto& [name, f] : freq)
        lines.push_back(name + "=" + formatNumber(f));
    return joinLines(lines);
}

std::string ContentAnalysis::categoryListOfExpressions(std::string_view category)
{
    finish();
    const uint32_t id = m_categoryNames.find(category);
    if (id == kNone)
        return {};
    if (!m_expressionsValid) {
        // Gathered from the hits when first asked for: an expression is the types of the words a
        // hit covers, joined by "_".
        std::vector<std::set<std::string>> sets(m_categoryNames.size());
        const StoreReader reader = this->reader();
        std::vector<StoredToken> toks;
        std::vector<StoredHit> hits;
        forEachDocument([&](const StoredBatch& b, const DocEntry& d) {
            if (!d.hitCount)
                return;
            reader.tokens(b, d, toks);
            reader.hits(b, d, toks, hits);
            for (const StoredHit& h : hits) {
                std::string e;
                for (uint32_t k = 0; k < h.tokens; ++k) {
                    if (k)
                        e += '_';
                    e += toks[h.token + k].form->type->text;
                }
                sets[h.category].insert(std::move(e));
            }
        });
        m_categoryExpressions.assign(sets.size(), {});
        for (size_t c = 0; c < sets.size(); ++c)
            m_categoryExpressions[c].assign(sets[c].begin(), sets[c].end());
        m_expressionsValid = true;
    }
    return id < m_categoryExpressions.size() ? joinLines(m_categoryExpressions[id]) : std::string();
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
            const std::string n = lists.normalizeFolded(lists.fold(text.substr(b, e - b)), stemmer);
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

std::string ContentAnalysis::tokens()
{
    finish();
    if (m_batches.empty() || m_batches.back().docs.empty())
        return {};
    std::vector<StoredToken> toks;
    reader().tokens(m_batches.back(), m_batches.back().docs.back(), toks);
    std::vector<std::string> out;
    for (const StoredToken& t : toks)
        out.push_back(t.form->type->text);
    return joinLines(out);
}

std::string ContentAnalysis::tokenTransformations()
{
    finish();
    // Occurrences of each form, read from the stream.
    std::vector<uint64_t> counts(m_forms.formCount(), 0);
    for (const StoredBatch& b : m_batches)
        for (const DocEntry& d : b.docs) {
            const uint8_t* p = b.stream.data() + d.streamOffset;
            for (uint32_t k = 0; k < d.tokenCount; ++k) {
                ++counts[b.forms[tokens::formOf(tokens::loadWord(p))]];
                p = tokens::skip(p);
            }
        }
    std::map<std::pair<std::string, std::string>, uint64_t> agg;
    for (uint32_t id = 0; id < counts.size(); ++id) {
        if (!counts[id])
            continue;
        const Form& f = m_forms.form(id);
        const std::string& type = f.type->text;
        const bool removed = f.removed && !f.typeExcluded;
        if (f.folded != type || removed)
            agg[{ f.folded, removed ? std::string() : type }] += counts[id];
    }
    std::vector<std::string> lines;
    for (const auto& [k, n] : agg)
        lines.push_back(k.first + "=" + k.second + "=" + std::to_string(n));
    return joinLines(lines);
}

std::string ContentAnalysis::sparsedText(uint32_t record, std::string_view unit)
{
    const auto* docs = docsOfRecord(record);
    if (!docs)
        return {};
    const char u = unit.empty() ? 'D' : static_cast<char>(std::toupper(static_cast<unsigned char>(unit[0])));
    std::vector<std::string> lines;
    std::vector<StoredToken> toks;
    const StoreReader reader = this->reader();
    for (const DocRef& r : *docs) {
        reader.tokens(*r.batch, *r.doc, toks);
        std::string cur;
        uint32_t key = 0;
        bool started = false;
        for (const StoredToken& t : toks) {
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
            cur += t.form->type->text;
        }
        if (started)
            lines.push_back(std::move(cur));
    }
    return joinLines(lines);
}

bool ContentAnalysis::isExpressionExcluded(std::string_view word)
{
    compileIfNeeded();
    return m_lists->isExcluded(word);
}

std::vector<double> ContentAnalysis::categoryFrequency(std::string_view items, uint32_t record)
{
    finish();
    const std::vector<std::string_view> lines = splitLines(items);
    std::vector<double> out(lines.size(), 0.0);
    std::unordered_map<uint32_t, size_t> wanted;
    for (size_t i = 0; i < lines.size(); ++i) {
        const uint32_t c = m_categoryNames.find(lines[i]);
        if (c == kNone)
            continue;
        if (record == 0)
            out[i] = c < m_categoryCounts.size() ? m_categoryCounts[c].frequency : 0.0;
        else
            wanted.emplace(c, i);
    }
    if (record == 0 || wanted.empty())
        return out;
    const StoreReader reader = this->reader();
    std::vector<StoredToken> toks;
    std::vector<StoredHit> hits;
    if (const auto* docs = docsOfRecord(record))
        for (const DocRef& r : *docs) {
            if (!r.doc->hitCount)
                continue;
            reader.tokens(*r.batch, *r.doc, toks);
            reader.hits(*r.batch, *r.doc, toks, hits);
            for (const StoredHit& h : hits) {
                const auto it = wanted.find(h.category);
                if (it != wanted.end())
                    out[it->second] += h.weight * r.doc->weight;
            }
        }
    return out;
}

std::vector<double> ContentAnalysis::leftoverFrequency(std::string_view items, uint32_t record)
{
    finish();
    const std::vector<std::string_view> lines = splitLines(items);
    std::vector<double> out(lines.size(), 0.0);
    std::unordered_map<uint32_t, size_t> wanted;
    for (size_t i = 0; i < lines.size(); ++i) {
        const uint32_t t = m_forms.findType(lines[i]);
        if (t == kNone)
            continue;
        if (record == 0)
            out[i] = m_leftoverCounts[t].frequency;
        else
            wanted.emplace(t, i);
    }
    if (record == 0 || wanted.empty())
        return out;
    const StoreReader reader = this->reader();
    std::vector<StoredToken> toks;
    if (const auto* docs = docsOfRecord(record))
        for (const DocRef& r : *docs) {
            reader.tokens(*r.batch, *r.doc, toks);
            for (const StoredToken& t : toks) {
                if (t.status != Leftover)
                    continue;
                const auto it = wanted.find(t.form->type->id);
                if (it != wanted.end())
                    out[it->second] += r.doc->weight;
            }
        }
    return out;
}

std::vector<uint32_t> ContentAnalysis::categoryNumberOfRecords(std::string_view items)
{
    finish();
    const std::vector<std::string_view> lines = splitLines(items);
    std::vector<uint32_t> out(lines.size(), 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        const uint32_t c = m_categoryNames.find(lines[i]);
        if (c != kNone && c < m_categoryCounts.size())
            out[i] = m_categoryCounts[c].records;
    }
    return out;
}

std::vector<uint32_t> ContentAnalysis::leftoverNumberOfRecords(std::string_view items)
{
    finish();
    const std::vector<std::string_view> lines = splitLines(items);
    std::vector<uint32_t> out(lines.size(), 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        const uint32_t t = m_forms.findType(lines[i]);
        if (t != kNone)
            out[i] = m_leftoverCounts[t].records;
    }
    return out;
}

void ContentAnalysis::createRecordCategoryFrequenciesTable(std::string_view items)
{
    finish();
    m_recordTable.build(*this, items);
}

// Leftover words chosen by the user become categories of their own: their occurrences turn into
// hits of a category named after the word. Each batch is patched on its own (on the worker threads)
// and the counts are appended batch after batch, so the result does not depend on the threads.
void ContentAnalysis::convertLeftoverToCategory(std::string_view words)
{
    finish();
    waitForDatabase();
    std::vector<uint32_t> promoted; // the types promoted now
    for (std::string_view w : splitLines(words)) {
        w = trimView(w);
        const uint32_t t = m_forms.findType(w);
        if (t == kNone || !m_leftoverCounts[t].count)
            continue;
        if (m_promotedCategoryOfType.size() < m_leftoverCounts.size())
            m_promotedCategoryOfType.resize(m_leftoverCounts.size(), kNone);
        if (m_promotedCategoryOfType[t] == kNone) {
            m_promotedCategoryOfType[t] = m_categoryNames.id(std::string(w));
            promoted.push_back(t);
        }
    }
    if (promoted.empty())
        return;
    m_categoryCounts.resize(m_categoryNames.size());
    m_expressionsValid = false;
    std::vector<uint8_t> promotedNow(m_leftoverCounts.size(), 0);
    for (uint32_t t : promoted)
        promotedNow[t] = 1;

    struct Part {
        std::unordered_map<uint32_t, OccurrenceCounts> categories;
        std::vector<uint32_t> order; // categories in order of first hit
        uint64_t added = 0;
        uint32_t documentsHit = 0;
        std::vector<uint32_t> recordsHit;
    };
    std::vector<StoredBatch*> batches;
    for (StoredBatch& b : m_batches)
        batches.push_back(&b);
    std::vector<Part> parts(batches.size());
    WorkerPool::instance().forEach(batches.size(), [&](size_t bi) {
        StoredBatch& b = *batches[bi];
        Part& part = parts[bi];
        // The category of each form of the batch whose type is promoted now.
        std::vector<uint32_t> categoryOfForm(b.forms.size(), kNone);
        bool any = false;
        for (size_t i = 0; i < b.forms.size(); ++i) {
            const uint32_t t = m_forms.form(b.forms[i]).type->id;
            if (t < promotedNow.size() && promotedNow[t]) {
                categoryOfForm[i] = m_promotedCategoryOfType[t];
                any = true;
            }
        }
        if (!any)
            return;
        for (DocEntry& d : b.docs) {
            // A token's status is in the low bits of its first byte: the stream is patched in place.
            uint8_t* p = b.stream.data() + d.streamOffset;
            uint32_t added = 0;
            for (uint32_t k = 0; k < d.tokenCount; ++k) {
                uint8_t* first = p;
                const uint32_t w = tokens::loadWord(p);
                p = const_cast<uint8_t*>(tokens::skip(p));
                if ((w & tokens::kStatusMask) != Leftover)
                    continue;
                const uint32_t category = categoryOfForm[tokens::formOf(w)];
                if (category == kNone)
                    continue;
                *first = static_cast<uint8_t>((*first & ~tokens::kStatusMask) | Promoted);
                auto [it, isNew] = part.categories.try_emplace(category);
                if (isNew)
                    part.order.push_back(category);
                it->second.add(d.record, d.weight);
                ++added;
            }
            if (!added)
                continue;
            part.added += added;
            if (!d.hitCount) {
                ++part.documentsHit;
                part.recordsHit.push_back(d.record);
            }
            d.hitCount += added;
        }
    });
    for (const Part& part : parts) {
        for (uint32_t c : part.order)
            m_categoryCounts[c].append(part.categories.at(c));
        m_counters.leftoverTokens -= part.added;
        m_counters.tokenHits += part.added;
        m_counters.documentHits += part.documentsHit;
        m_recordsWithHits.insert(part.recordsHit.begin(), part.recordsHit.end());
    }
    for (uint32_t t : promoted)
        m_leftoverCounts[t] = {};
}

} // namespace vx::engine
