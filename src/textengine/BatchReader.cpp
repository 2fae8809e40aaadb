// Reading documents in batches, on the caller's thread or the worker threads, merged in document order.
#include "textengine/BatchReader.h"

#include "textengine/BatchStore.h"
#include "textengine/Utf16ToUtf8.h"
#include "textengine/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace vx::engine
{

namespace
{
    // A batch is closed after the document that brings its text to this size: the unit of work
    // of a thread, and of the merge. It depends on the texts only, never on the number of threads.
    constexpr size_t kBatchBytes = size_t(1) << 19;
    std::atomic<size_t> g_batchBytes { kBatchBytes };

    // Texts of batches already read and results already merged, kept with their room for the next
    // batches of every reader, also from one run to the next: a new buffer of a batch's size is fresh
    // memory, and on a virtual machine taking its pages cost more than filling them (the caller
    // filling new texts lost a quarter of its time; a run's first batches, each with new results,
    // half of theirs). The caller fills one text at a time; each thread reads into one result.
    struct Spares {
        std::mutex mutex;
        std::vector<BatchReader::BatchText> texts;
        std::vector<std::unique_ptr<BatchResult>> results;
    };
    Spares& spares()
    {
        static Spares s;
        return s;
    }
    // The caller hands a batch on while fewer than a quarter as many as there are threads (at least
    // two) wait for a thread to take them, so that a thread done with its batch finds the next one
    // ready: with at most one batch a thread handed out and not merged, each thread waited for the
    // caller to fill its next batch after every one, and a thread slow on its batch soon held up the
    // others (5.8 of 9 busy on average at 8 threads). The caller fills a batch several times faster
    // than a thread reads one, so a few waiting suffice; few, so that a thread still finds its text in
    // the shared cache where the caller wrote it, and the memory a thread adds stays small.
    size_t batchesWaiting()
    {
        return std::max<size_t>(2, static_cast<size_t>(WorkerPool::instance().threadCount()) / 4);
    }
    // Batches read ahead of their turn wait for the merge without holding up the threads, up to this
    // number handed out and not merged: two a thread and those waiting. With one a thread, a thread
    // the system put to sleep in the middle of its batch (on a loaded machine, or with more threads
    // than free cores) soon held back every batch after its own, and the caller waited for that merge
    // with the other threads idle: on six threads of a loaded machine it waited for merges a third
    // of the run's time, with two a thread about half as long, and with four not once. Each more
    // holds its result (a little more than its text) until the merge, which the memory a thread adds
    // is held to (the texts go back as soon as they are read).
    size_t batchesInFlight()
    {
        return 2 * static_cast<size_t>(WorkerPool::instance().threadCount()) + batchesWaiting();
    }
    // A text for every batch that can wait or be read and the one being filled: with fewer, the caller
    // filled most batches into fresh memory, and its faults on those pages (a fifth of the caller's
    // samples on six threads) held up every thread waiting for its next batch.
    size_t spareTextsKept()
    {
        return static_cast<size_t>(WorkerPool::instance().threadCount()) + batchesWaiting() + 1;
    }
    // A text grown for a very long document (a batch keeps room for three times its UTF-16 units while
    // the caller writes it) is not kept: the spares outlive the run.
    bool keptAsSpare(const BatchReader::BatchText& text, const Spares& kept)
    {
        return kept.texts.size() < spareTextsKept() && text.capacity() <= 4 * kBatchBytes;
    }
    // A block of UTF-8 made from UTF-16 and kept for the next document is given back after a document
    // larger than this (some forty times a batch).
    constexpr size_t kKeptUtf8Bytes = size_t(16) << 20;

    // The UTF-8 of the n units at s in a block kept from document to document, ended where the first
    // zero unit was (as a text handed over as a C string ends at its first zero byte).
    std::string_view utf8Into(std::unique_ptr<char[]>& block, size_t& capacity, const char16_t* s, size_t n)
    {
        const size_t room = utf8Room(n);
        const bool shrink = capacity > kKeptUtf8Bytes && room <= kKeptUtf8Bytes;
        if (capacity < room || shrink) {
            // Not zero-filled: only the bytes written are read.
            capacity = shrink ? std::max(room, kBatchBytes) : std::max(room, capacity + capacity / 2);
            block.reset(new char[capacity]);
        }
        const size_t length = toUtf8(s, n, block.get());
        // An empty document before any block was made has no block (strnlen may not be given none).
        return { block.get(), length == 0 ? 0 : strnlen(block.get(), length) };
    }

    // A result for every batch being read or waiting for its merge as a rule (more only after a thread
    // was held up).
    size_t spareResultsKept()
    {
        return static_cast<size_t>(WorkerPool::instance().threadCount()) + batchesWaiting();
    }
} // namespace

void BatchReader::setBatchBytes(size_t bytes)
{
    g_batchBytes = bytes ? bytes : kBatchBytes;
}

BatchReader::BatchReader(FormRegistry& forms, BatchStore& store)
    : m_forms(forms)
    , m_store(store)
{
    // The pool outlives every reader (it is made first), so a reader can always finish.
    WorkerPool::instance();
}

BatchReader::~BatchReader()
{
    try {
        finish();
    } catch (...) {
        // Nothing to report to on the way out.
    }
}

// The passes are kept: a new one takes its arrays (the batch's form numbers are sized to the form
// table, some 512 KB a thread) from the system again, and on a virtual machine the first write to
// each page cost more than reading a run's first batch of short documents.
void BatchReader::instanceCleared()
{
    finish();
    if (m_callerPass)
        m_callerPass->release();
    for (Worker& w : m_workers)
        if (w.pass)
            w.pass->release();
}

void BatchReader::BatchText::reserve(size_t n)
{
    if (n <= m_capacity)
        return;
    if (m_capacity)
        n = std::max(n, m_capacity + m_capacity / 2);
    // Not zero-filled: only the bytes counted in are ever read.
    std::unique_ptr<char[]> grown(new char[n]);
    if (m_size)
        std::memcpy(grown.get(), m_data.get(), m_size);
    m_data = std::move(grown);
    m_capacity = n;
}

void BatchReader::BatchText::append(std::string_view text)
{
    reserve(m_size + text.size());
    if (!text.empty())
        std::memcpy(m_data.get() + m_size, text.data(), text.size());
    m_size += text.size();
}

bool BatchReader::severalThreads() const
{
    return WorkerPool::instance().threadCount() > 1 || m_pending;
}

BatchReader::PendingBatch& BatchReader::pendingBatch(
    const std::shared_ptr<const CompiledLists>& lists, uint32_t categoryCount, size_t bytes)
{
    if (m_callerBatchOpen)
        closeBatch();
    if (!m_pending) {
        m_pending = std::make_unique<PendingBatch>();
        {
            Spares& kept = spares();
            const std::lock_guard<std::mutex> lock(kept.mutex);
            if (!kept.texts.empty()) {
                m_pending->text = std::move(kept.texts.back());
                kept.texts.pop_back();
            }
        }
        m_pending->stamp = m_nextStamp++;
        m_pending->lists = lists;
        m_pending->categoryCount = categoryCount;
        // Room for the document that closes the batch too, so that it is not copied again then.
        m_pending->text.reserve(g_batchBytes + std::max(bytes, g_batchBytes / 4));
    }
    m_pending->text.reserve(m_pending->text.size() + bytes);
    return *m_pending;
}

std::string_view BatchReader::utf8OfUnits(const char16_t* units, size_t n)
{
    return utf8Into(m_room, m_roomBytes, units, n);
}

void BatchReader::PendingBatch::releaseUnits()
{
    for (Doc& d : docs)
        if (d.owner) {
            d.release(d.owner);
            d.owner = nullptr;
        }
}

uint32_t BatchReader::countPending(const PendingBatch::Doc& d, const CompiledLists& lists)
{
    const std::string_view text
        = d.units ? utf8OfUnits(d.units, d.length) : m_pending->text.view().substr(d.offset, d.length);
    return vx::engine::countTokens(text, lists.classes());
}

// The caller counts the document's tokens only when its counts are asked for one by one: otherwise
// the thread that reads the batch counts them, and the caller, which every thread waits for, does
// no more than gather the texts (counting took a fifth of its time, and it filled a batch in about
// the time eight threads read one).
uint32_t BatchReader::addPending(PendingBatch::Doc doc, size_t measure, const CompiledLists& lists)
{
    PendingBatch::Doc& d = m_pending->docs.emplace_back(doc);
    if (m_countEach)
        d.tokens = countPending(d, lists);
    const uint32_t n = d.tokens;
    m_openBytes += measure;
    if (m_openBytes >= g_batchBytes)
        closeBatch();
    return n;
}

uint32_t BatchReader::add(std::string_view text, uint32_t record, uint32_t documentVariable, double weight,
    const std::shared_ptr<const CompiledLists>& lists, uint32_t categoryCount, bool more)
{
    if (more || m_piecesOpen)
        return addPiece(text, record, documentVariable, weight, lists, categoryCount, more);
    return addWhole(text, text.size(), record, documentVariable, weight, lists, categoryCount);
}

uint32_t BatchReader::addWhole(std::string_view text, size_t measure, uint32_t record, uint32_t documentVariable,
    double weight, const std::shared_ptr<const CompiledLists>& lists, uint32_t categoryCount)
{
    if (severalThreads()) {
        // Several threads: the text waits in the batch.
        PendingBatch& b = pendingBatch(lists, categoryCount, text.size());
        b.text.append(text);
        return addPending(
            { b.text.size() - text.size(), text.size(), record, documentVariable, weight }, measure, *lists);
    }
    // One thread: the document is read at once, into the batch read on this thread.
    if (!m_callerPass)
        m_callerPass = std::make_unique<DocumentPass>(m_forms);
    if (!m_callerBatchOpen) {
        m_callerPass->begin(m_callerBatch, lists, m_nextStamp++, categoryCount);
        m_callerBatchOpen = true;
    }
    const uint32_t n = m_callerPass->read(m_callerBatch, text, record, documentVariable, weight);
    m_openBytes += measure;
    if (m_openBytes >= g_batchBytes)
        closeBatch();
    return n;
}

// With several threads the text is made where the batch keeps it, so that the caller writes it once
// and copies nothing (the copy was a quarter of the caller's samples, and the caller fills the batches
// that every thread waits for). Otherwise it is made in a block of the reader's own and read from there.
char* BatchReader::room(size_t bytes, const std::shared_ptr<const CompiledLists>& lists, uint32_t categoryCount)
{
    m_roomInBatch = !m_piecesOpen && severalThreads();
    if (m_roomInBatch) {
        PendingBatch& b = pendingBatch(lists, categoryCount, bytes);
        return b.text.data() + b.text.size();
    }
    if (m_roomBytes < bytes) {
        m_roomBytes = std::max(bytes, m_roomBytes + m_roomBytes / 2);
        m_room.reset(new char[m_roomBytes]);
    }
    return m_room.get();
}

uint32_t BatchReader::addFromRoom(size_t length, uint32_t record, uint32_t documentVariable, double weight,
    const std::shared_ptr<const CompiledLists>& lists, uint32_t categoryCount, bool more)
{
    // The text ends at its first zero byte, as one handed over as a C string does.
    if (!m_roomInBatch)
        return add({ m_room.get(), strnlen(m_room.get(), length) }, record, documentVariable, weight, lists,
            categoryCount, more);
    m_roomInBatch = false;
    const char* text = m_pending->text.data() + m_pending->text.size();
    length = strnlen(text, length);
    if (more) {
        // A piece is read on this thread (addPiece), which first hands the pending batch on: the
        // piece leaves the batch's room before that.
        const std::string piece(text, length);
        return add(piece, record, documentVariable, weight, lists, categoryCount, more);
    }
    m_pending->text.grow(length);
    return addPending({ m_pending->text.size() - length, length, record, documentVariable, weight }, length, *lists);
}

// With several threads and no counts asked for, the document waits in the batch as the caller's units,
// so that the caller copies nothing and the thread that reads the batch makes their UTF-8 (which,
// with the copy, was most of the caller's time, and the caller fills the batches every thread waits
// for). Otherwise their UTF-8 is made at once in a block of the reader's own and added from there.
uint32_t BatchReader::addUtf16(const char16_t* units, size_t n, Release release, void* owner, uint32_t record,
    uint32_t documentVariable, double weight, const std::shared_ptr<const CompiledLists>& lists, uint32_t categoryCount,
    bool more)
{
    if (more || m_piecesOpen || m_countEach || !severalThreads()) {
        struct Released {
            Release release;
            void* owner;
            ~Released() { release(owner); }
        } released { release, owner };
        if (!more && !m_piecesOpen && severalThreads()) {
            // Counted now: the UTF-8 is made where the batch keeps its text, as room() has it made.
            PendingBatch& b = pendingBatch(lists, categoryCount, utf8Room(n));
            char* at = b.text.data() + b.text.size();
            const size_t length = strnlen(at, toUtf8(units, n, at));
            b.text.grow(length);
            return addPending({ b.text.size() - length, length, record, documentVariable, weight }, n, *lists);
        }
        const std::string_view text = utf8OfUnits(units, n);
        if (more || m_piecesOpen)
            return addPiece(text, record, documentVariable, weight, lists, categoryCount, more);
        return addWhole(text, n, record, documentVariable, weight, lists, categoryCount);
    }
    PendingBatch::Doc d { 0, n, record, documentVariable, weight };
    d.units = units;
    d.release = release;
    d.owner = owner;
    try {
        pendingBatch(lists, categoryCount, 0);
    } catch (...) {
        // Not in the batch yet: the units go back here.
        release(owner);
        throw;
    }
    return addPending(d, n, *lists);
}

BatchReader::LateCounts BatchReader::countNow()
{
    LateCounts counts;
    if (m_countEach)
        return counts;
    m_countEach = true;
    bool lastHere = false;
    if (m_pending && !m_pending->docs.empty()) {
        for (PendingBatch::Doc& d : m_pending->docs)
            if (d.tokens == kNotCounted) {
                d.tokens = countPending(d, *m_pending->lists);
                counts.tokens += d.tokens;
            }
        counts.last = m_pending->docs.back().tokens;
        lastHere = true;
    }
    std::unique_lock<std::mutex> lock(m_mergeMutex);
    m_merged.wait(lock, [&] { return m_mergedCount == m_submitted; });
    counts.tokens += m_uncountedRead;
    m_uncountedRead = 0;
    if (!lastHere && m_lastSubmitted)
        counts.last = m_lastSubmitted->lastTokens;
    return counts;
}

void BatchReader::countLater()
{
    finish();
    const std::lock_guard<std::mutex> lock(m_mergeMutex);
    m_countEach = false;
    m_uncountedRead = 0;
    m_lastSubmitted.reset();
}

// A document given in pieces is read on the caller's thread as far as its last line end so far, so
// that what is held of it is a piece and a line, however long it is. It makes a batch of its own,
// the same whatever the number of threads, so that results do not depend on it. With rules, which
// may look across the whole document, the pieces are gathered and the document read at the last.
uint32_t BatchReader::addPiece(std::string_view text, uint32_t record, uint32_t documentVariable, double weight,
    const std::shared_ptr<const CompiledLists>& lists, uint32_t categoryCount, bool more)
{
    if (!m_piecesOpen) {
        closeBatch();
        {
            // The batches before it are merged first: this one merges from the caller's thread.
            std::unique_lock<std::mutex> lock(m_mergeMutex);
            m_merged.wait(lock, [&] { return m_mergedCount == m_submitted; });
        }
        if (!m_callerPass)
            m_callerPass = std::make_unique<DocumentPass>(m_forms);
        m_callerPass->begin(m_callerBatch, lists, m_nextStamp++, categoryCount);
        m_callerBatchOpen = true;
        m_piecesOpen = true;
        m_pieceRecord = record;
        m_pieceVariable = documentVariable;
        m_pieceWeight = weight;
    }
    m_carry.append(text);
    size_t cut = m_carry.size();
    if (more) {
        cut = 0;
        if (m_callerBatch.lists->rules().empty()) {
            // After the last LF, or the last CR that is not the final byte (an LF may follow it).
            const size_t lf = m_carry.rfind('\n');
            if (lf != std::string::npos)
                cut = lf + 1;
            const size_t cr = m_carry.size() > 1 ? m_carry.rfind('\r', m_carry.size() - 2) : std::string::npos;
            if (cr != std::string::npos && cr + 1 > cut)
                cut = cr + 1;
        }
    }
    uint32_t n = 0;
    if (cut > 0 || !more)
        n = m_callerPass->read(m_callerBatch, std::string_view(m_carry).substr(0, cut), m_pieceRecord, m_pieceVariable,
            m_pieceWeight, more);
    m_carry.erase(0, cut);
    if (!more) {
        m_piecesOpen = false;
        std::string().swap(m_carry);
        closeBatch();
    }
    return n;
}

void BatchReader::closeBatch()
{
    m_openBytes = 0;
    if (m_callerBatchOpen) {
        m_callerBatchOpen = false;
        m_store.merge(m_callerBatch);
        // Emptied, but its lists keep their room for the next batch: with one thread a batch
        // closes every half megabyte, and growing them again each time cost more than filling them.
        m_callerBatch.reset();
    }
    if (m_pending && m_pending->docs.empty()) {
        // Opened by room() for a document that came as a piece instead: nothing to read.
        Spares& kept = spares();
        m_pending->text.clear();
        const std::lock_guard<std::mutex> lock(kept.mutex);
        if (keptAsSpare(m_pending->text, kept))
            kept.texts.push_back(std::move(m_pending->text));
        m_pending.reset();
    }
    if (m_pending)
        submit(std::move(m_pending));
}

void BatchReader::submit(std::unique_ptr<PendingBatch> batch)
{
    WorkerPool& pool = WorkerPool::instance();
    std::unique_lock<std::mutex> lock(m_mergeMutex);
    // Each thread reads with a pass of its own; their number follows the pool's.
    if (m_workers.size() != static_cast<size_t>(pool.threadCount())) {
        m_merged.wait(lock, [&] { return m_mergedCount == m_submitted; });
        m_workers.clear();
        m_workers.resize(static_cast<size_t>(pool.threadCount()));
    }
    const uint64_t waiting = batchesWaiting(), most = batchesInFlight();
    m_merged.wait(lock, [&] { return m_submitted - m_startedCount < waiting && m_submitted - m_mergedCount < most; });
    batch->sequence = m_submitted++;
    lock.unlock();
    std::shared_ptr<PendingBatch> shared(std::move(batch));
    m_lastSubmitted = shared;
    pool.run([this, shared] { readOnWorker(shared); });
}

void BatchReader::readOnWorker(const std::shared_ptr<PendingBatch>& batch)
{
    {
        // Its place in the queue is free for the next batch.
        const std::lock_guard<std::mutex> lock(m_mergeMutex);
        ++m_startedCount;
        m_merged.notify_all();
    }
    Worker& worker = m_workers[static_cast<size_t>(WorkerPool::currentWorker())];
    std::unique_ptr<DocumentPass>& pass = worker.pass;
    std::unique_ptr<BatchResult> result;
    {
        Spares& kept = spares();
        const std::lock_guard<std::mutex> lock(kept.mutex);
        if (!kept.results.empty()) {
            result = std::move(kept.results.back());
            kept.results.pop_back();
        }
    }
    try {
        if (!result)
            result = std::make_unique<BatchResult>();
        if (!pass)
            pass = std::make_unique<DocumentPass>(m_forms);
        pass->begin(*result, batch->lists, batch->stamp, batch->categoryCount);
        uint64_t uncounted = 0;
        uint32_t n = 0;
        for (const PendingBatch::Doc& d : batch->docs) {
            const std::string_view text = d.units ? utf8Into(worker.utf8, worker.utf8Capacity, d.units, d.length)
                                                  : batch->text.view().substr(d.offset, d.length);
            n = pass->read(*result, text, d.record, d.documentVariable, d.weight);
            if (d.tokens == kNotCounted)
                uncounted += n;
        }
        batch->uncountedTokens = uncounted;
        batch->lastTokens = n;
        BatchStore::noteKnownIds(*result);
        m_store.keepOnDisk(*result);
        batch->read = true;
    } catch (...) {
        std::lock_guard<std::mutex> lock(m_mergeMutex);
        if (!m_workerError)
            m_workerError = std::current_exception();
    }
    batch->result = std::move(result);
    // The caller's units go back as soon as the batch is read.
    batch->releaseUnits();
    {
        // The text goes back for a later batch.
        Spares& kept = spares();
        batch->text.clear();
        const std::lock_guard<std::mutex> lock(kept.mutex);
        if (keptAsSpare(batch->text, kept))
            kept.texts.push_back(std::move(batch->text));
    }
    batch->text = BatchText();
    std::unique_lock<std::mutex> lock(m_mergeMutex);
    m_uncountedRead += batch->uncountedTokens;
    // Batches are merged one at a time, in the order they were given. A batch whose turn has not
    // come waits for the thread that merges the one before it; this thread goes on to the next batch.
    if (batch->sequence != m_mergedCount) {
        m_readAhead.emplace(batch->sequence, batch);
        return;
    }
    std::shared_ptr<PendingBatch> next = batch;
    while (next) {
        lock.unlock();
        if (next->read) {
            try {
                m_store.merge(*next->result);
            } catch (...) {
                lock.lock();
                if (!m_workerError)
                    m_workerError = std::current_exception();
                lock.unlock();
            }
        }
        std::unique_ptr<BatchResult> done = std::move(next->result);
        if (done) {
            done->reset();
            Spares& kept = spares();
            const std::lock_guard<std::mutex> spareLock(kept.mutex);
            if (kept.results.size() < spareResultsKept())
                kept.results.push_back(std::move(done));
        }
        // Notified under the lock: finish() cannot see the last count and let the reader go before this
        // thread is done with the reader's condition.
        lock.lock();
        ++m_mergedCount;
        m_merged.notify_all();
        next.reset();
        const auto it = m_readAhead.find(m_mergedCount);
        if (it != m_readAhead.end()) {
            next = std::move(it->second);
            m_readAhead.erase(it);
        }
    }
}

void BatchReader::finish()
{
    // A document still waiting for pieces ends with what it has.
    if (m_piecesOpen)
        addPiece({}, m_pieceRecord, m_pieceVariable, m_pieceWeight, nullptr, 0, false);
    if (m_callerBatchOpen || m_pending)
        closeBatch();
    std::unique_lock<std::mutex> lock(m_mergeMutex);
    m_merged.wait(lock, [&] { return m_mergedCount == m_submitted; });
    // No thread is looking forms up now: the tables the form table outgrew can go.
    m_forms.table()->dropOutgrown();
    if (m_workerError) {
        std::exception_ptr e = m_workerError;
        m_workerError = nullptr;
        std::rethrow_exception(e);
    }
}

} // namespace vx::engine
