// Reading an instance's documents in batches of about half a megabyte: on the caller's thread when the
// library has one thread, else on the worker threads, each batch read by a pass of that thread's own
// and merged into the store one batch at a time, in the order the documents were given. With several
// threads the caller only gathers the texts: the threads turn UTF-16 into UTF-8 and count the tokens,
// unless the caller asks for each document's count as it goes (countNow).
#pragma once

#include "textengine/DocumentPass.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vx::engine
{

class BatchStore;

class BatchReader
{
public:
    BatchReader(FormRegistry& forms, BatchStore& store);
    ~BatchReader();
    BatchReader(const BatchReader&) = delete;
    BatchReader& operator=(const BatchReader&) = delete;

    // What add() returns for a document read later on a worker thread whose tokens were not counted.
    static constexpr uint32_t kNotCounted = 0xFFFFFFFFu;

    // Adds a document, read with these lists; returns its number of tokens, or kNotCounted when the
    // document waits for a worker thread and no count was asked for since the last countLater() (see
    // countNow). With `more`, the text is a piece of a document whose rest follows in the next calls
    // (the last one without `more`), read on the caller's thread: the count is then that of the part
    // read so far, and the pieces may be cut anywhere.
    uint32_t add(std::string_view text, uint32_t record, uint32_t documentVariable, double weight,
        const std::shared_ptr<const CompiledLists>& lists, uint32_t categoryCount, bool more = false);
    // Room for the UTF-8 of the next document, at most `bytes` long, for a caller that makes the text
    // in place (a conversion from UTF-16) instead of handing it over to be copied: in the batch being
    // filled when the documents are read on the worker threads. Valid until the next call; the
    // document is then given by addFromRoom.
    char* room(size_t bytes, const std::shared_ptr<const CompiledLists>& lists, uint32_t categoryCount);
    // add() for the text of this length written at room().
    uint32_t addFromRoom(size_t length, uint32_t record, uint32_t documentVariable, double weight,
        const std::shared_ptr<const CompiledLists>& lists, uint32_t categoryCount, bool more = false);
    // add() for a caller that has the text in UTF-16 (as the program does): n units at `units`, which
    // end at their first zero unit and stay valid until the reader calls release(owner), once, from
    // any thread. With several threads and no counts asked for, the document waits in the batch as the
    // caller's units, and the worker thread that reads the batch makes their UTF-8 and then releases
    // them, so that the caller copies nothing; otherwise their UTF-8 is made and they are released at
    // once. A batch closes at the same units whatever the number of threads.
    using Release = void (*)(void* owner);
    uint32_t addUtf16(const char16_t* units, size_t n, Release release, void* owner, uint32_t record,
        uint32_t documentVariable, double weight, const std::shared_ptr<const CompiledLists>& lists,
        uint32_t categoryCount, bool more = false);

    // The tokens of the documents added without a count (kNotCounted) since the last call, and the
    // count of the last of them (0 if none): the batch being filled is counted here, the batches handed
    // to the threads are waited for. From then on every document's count is returned by add() at once
    // (a caller that reads them after each document, as the program's analysis run does, would else
    // wait for the threads every time) until countLater().
    struct LateCounts {
        uint64_t tokens = 0;
        uint32_t last = 0;
    };
    LateCounts countNow();
    bool countsEachDocument() const { return m_countEach; }
    // A new batch of documents: counts are left to the worker threads again until asked for. Call
    // when every document added is read (after finish()).
    void countLater();

    // Waits until every document added has been read and merged; an error met on a worker is raised here.
    void finish();
    // The instance was cleared: the passes let go of its forms and lists, and keep their arrays.
    void instanceCleared();

    // The size at which a batch is closed (0: the usual half megabyte); tests make it small so that a small
    // text gives many batches.
    static void setBatchBytes(size_t bytes);

    // The texts of a batch's documents one after another: unlike std::string, room reserved at its
    // end can be written before it is counted in (room()) without being filled first.
    class BatchText
    {
    public:
        char* data() { return m_data.get(); }
        size_t size() const { return m_size; }
        size_t capacity() const { return m_capacity; }
        std::string_view view() const { return { m_data.get(), m_size }; }
        void reserve(size_t n);
        void append(std::string_view text);
        // Counts in n bytes written at the end.
        void grow(size_t n) { m_size += n; }
        void clear() { m_size = 0; }

    private:
        std::unique_ptr<char[]> m_data;
        size_t m_size = 0, m_capacity = 0;
    };

private:
    struct PendingBatch {
        uint32_t stamp = 0;
        std::shared_ptr<const CompiledLists> lists;
        BatchText text;
        struct Doc {
            size_t offset, length; // in bytes, or in units for the caller's UTF-16
            uint32_t record, documentVariable;
            double weight;
            uint32_t tokens = kNotCounted; // until counted
            // The caller's UTF-16 (in place of bytes of the batch's text), until released.
            const char16_t* units = nullptr;
            Release release = nullptr;
            void* owner = nullptr;
        };
        std::vector<Doc> docs;
        PendingBatch() = default;
        PendingBatch(const PendingBatch&) = delete;
        PendingBatch& operator=(const PendingBatch&) = delete;
        // The units of documents not read (a batch that failed, or never handed on) go back.
        ~PendingBatch() { releaseUnits(); }
        void releaseUnits();
        // Set by the thread that reads the batch: the tokens of its documents the caller did not
        // count, and of its last document.
        uint64_t uncountedTokens = 0;
        uint32_t lastTokens = 0;
        uint64_t sequence = 0; // its place in the order of merging
        uint32_t categoryCount = 0;
        std::unique_ptr<BatchResult> result; // once read
        bool read = false; // false: reading it failed, and it is not merged
    };
    uint32_t addPiece(std::string_view text, uint32_t record, uint32_t documentVariable, double weight,
        const std::shared_ptr<const CompiledLists>& lists, uint32_t categoryCount, bool more);
    // add() for a whole document, with what it adds toward closing the batch.
    uint32_t addWhole(std::string_view text, size_t measure, uint32_t record, uint32_t documentVariable, double weight,
        const std::shared_ptr<const CompiledLists>& lists, uint32_t categoryCount);
    // The batch being filled for the worker threads (made with the first document's lists), with room
    // for `bytes` more.
    PendingBatch& pendingBatch(const std::shared_ptr<const CompiledLists>& lists, uint32_t categoryCount, size_t bytes);
    // Notes the document whose text ends the pending batch's text, counts its tokens and closes the
    // batch once it is full.
    // Notes the document just added to the pending batch (d), counts its tokens if they are asked for
    // one by one, and closes the batch once it is full; `measure` is what the document adds toward
    // closing it (its bytes, or its units for one given in UTF-16).
    uint32_t addPending(PendingBatch::Doc d, size_t measure, const CompiledLists& lists);
    // A document of the batch being filled, counted on the caller's thread.
    uint32_t countPending(const PendingBatch::Doc& d, const CompiledLists& lists);
    // The UTF-8 of n units into a block of the caller's (m_room), ended at the first zero unit's byte.
    std::string_view utf8OfUnits(const char16_t* units, size_t n);
    bool severalThreads() const;
    void closeBatch();
    void submit(std::unique_ptr<PendingBatch> batch);
    void readOnWorker(const std::shared_ptr<PendingBatch>& batch);

    FormRegistry& m_forms;
    BatchStore& m_store;
    uint32_t m_nextStamp = 1;
    size_t m_openBytes = 0;
    std::unique_ptr<DocumentPass> m_callerPass;
    bool m_callerBatchOpen = false;
    BatchResult m_callerBatch; // read on the caller's thread when there is one thread
    std::unique_ptr<PendingBatch> m_pending; // waiting for the worker threads
    // What each worker thread reads with, kept from batch to batch: its pass, and the UTF-8 of the
    // document it reads when the caller gave UTF-16.
    struct Worker {
        std::unique_ptr<DocumentPass> pass;
        std::unique_ptr<char[]> utf8;
        size_t utf8Capacity = 0;
    };
    std::vector<Worker> m_workers; // one per worker thread
    // Batches read before their turn to be merged came: the thread that merges the one before merges
    // them, so that no thread waits for another's batch (under m_mergeMutex).
    std::map<uint64_t, std::shared_ptr<PendingBatch>> m_readAhead;
    std::mutex m_mergeMutex;
    std::condition_variable m_merged;
    // Batches handed to the threads, taken by a thread, and merged (under m_mergeMutex).
    uint64_t m_submitted = 0, m_startedCount = 0, m_mergedCount = 0;
    // The tokens of documents read on the threads that the caller did not count (under m_mergeMutex),
    // and the batch handed on last (for the count of its last document).
    uint64_t m_uncountedRead = 0;
    std::shared_ptr<PendingBatch> m_lastSubmitted;
    bool m_countEach = false;
    std::exception_ptr m_workerError;
    // What room() gave when the documents are read on the caller's thread, or go in pieces.
    std::unique_ptr<char[]> m_room;
    size_t m_roomBytes = 0;
    bool m_roomInBatch = false;
    // A document given in pieces: what is not read yet (the text after its last line end).
    bool m_piecesOpen = false;
    std::string m_carry;
    uint32_t m_pieceRecord = 0, m_pieceVariable = 0;
    double m_pieceWeight = 1.0;
};

} // namespace vx::engine
