// Reading every document of a store on the library's threads while the caller builds one result from
// them in document order.
#pragma once

#include "textengine/BatchStore.h"
#include "textengine/WorkerPool.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace vx::engine
{

// read(batch, document, scratch, result) makes one document's Result on a worker thread (Scratch: what a
// thread reads with, kept from one document to the next); take(result) then gets the results on the
// caller's thread in document order, a block of documents at a time, so that what it builds is the same
// for any number of threads.
template <class Result, class Scratch, class Read, class Take>
void readDocumentsInOrder(const BatchStore& store, Read read, Take take)
{
    std::vector<std::pair<const StoredBatch*, const DocEntry*>> documents;
    store.forEachDocument([&](const StoredBatch& b, const DocEntry& d) { documents.emplace_back(&b, &d); });
    WorkerPool& pool = WorkerPool::instance();
    const size_t parts = static_cast<size_t>(std::max(1, pool.threadCount()));
    const size_t blockSize = parts * 16;
    std::vector<Result> block(std::min(blockSize, documents.size()));
    std::vector<Scratch> scratch(parts);
    for (size_t first = 0; first < documents.size(); first += blockSize) {
        const size_t n = std::min(blockSize, documents.size() - first);
        const size_t chunks = std::min(parts, n);
        pool.forEach(chunks, [&](size_t part) {
            for (size_t k = n * part / chunks; k < n * (part + 1) / chunks; ++k)
                read(*documents[first + k].first, *documents[first + k].second, scratch[part], block[k]);
        });
        for (size_t k = 0; k < n; ++k)
            take(block[k]);
    }
}

} // namespace vx::engine
