// Reading an instance's documents in batches of about half a megabyte: on the caller's thread when the
// library has one thread, else on the worker threads, each batch read by a pass of that thread's own
// and merged into the store one batch at a time, in the order the documents were given.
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

    // Adds a document, read with these lists; returns its number of tokens (counted at once, also when
    // the document itself is read later on a worker thread). With `more`, the text is a piece of a
    // document whose rest follows in the next calls (the last one without `more`); the count is then
    // that of the part read so far, and the pieces may be cut anywhere.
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
            size_t offset, length;
            uint32_t record, documentVariable;
            double weight;
        };
        std::vector<Doc> docs;
        uint64_t sequence = 0; // its place in the order of merging
        uint32_t categoryCount = 0;
        std::unique_ptr<BatchResult> result; // once read
        bool read = false; // false: reading it failed, and it is not merged
    };
    uint32_t addPiece(std::string_view text, uint32_t record, uint32_t documentVariable, double weight,
        const std::shared_ptr<const CompiledLists>& lists, uint32_t categoryCount, bool more);
    // The batch being filled for the worker threads (made with the first document's lists), with room
    // for `bytes` more.
    PendingBatch& pendingBatch(const std::shared_ptr<const CompiledLists>& lists, uint32_t categoryCount, size_t bytes);
    // Notes the document whose text ends the pending batch's text, counts its tokens and closes the
    // batch once it is full.
    uint32_t addPending(
        size_t length, uint32_t record, uint32_t documentVariable, double weight, const CompiledLists& lists);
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
    // What each worker thread reads with, kept from batch to batch.
    std::vector<std::unique_ptr<DocumentPass>> m_workers; // one per worker thread
    // Batches read before their turn to be merged came: the thread that merges the one before merges
    // them, so that no thread waits for another's batch (under m_mergeMutex).
    std::map<uint64_t, std::shared_ptr<PendingBatch>> m_readAhead;
    std::mutex m_mergeMutex;
    std::condition_variable m_merged;
    // Batches handed to the threads, taken by a thread, and merged (under m_mergeMutex).
    uint64_t m_submitted = 0, m_startedCount = 0, m_mergedCount = 0;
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
