// What an instance keeps of the documents it has read: each batch as stored (token stream, hits,
// documents) in document order, the merged counts per category and per leftover type, the counters,
// and what the program reads back from them (lists, frequencies, numbers of records, expressions, the
// words of a document). Batches come in through merge(), one at a time, in document order; the
// readers are called after every batch given was merged.
#pragma once

#include "textengine/DocumentPass.h"
#include "textengine/WorkFile.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vx::engine
{

struct DatabaseSnapshot;

class BatchStore
{
public:
    BatchStore(FormRegistry& forms, CategoryNames& categoryNames);

    // Drops the batches and their counts (the forms and categories stay).
    void clearBatches();
    // Drops everything, with the forms and categories of the instance.
    void clearAll();
    // The categories were compiled again: there is a count for each.
    void categoriesCompiled() { m_categoryCounts.resize(m_categoryNames.size()); }
    // A document was given: what is derived from the whole store is made again when next asked for.
    void documentGiven()
    {
        m_expressionsValid = false;
        m_recordIndexValid = false;
    }
    // Adds a batch's results: forms and types met for the first time get their ids in order of first
    // occurrence, counts are appended, and the batch's store is kept.
    void merge(BatchResult& r);
    // Notes the ids earlier merges gave the batch's forms and types (on the thread that read the batch,
    // while it waits for its turn to be merged), so that the merge looks at the others only.
    static void noteKnownIds(BatchResult& r);
    // Where the token streams go when the instance works from disk (closed: they stay in memory).
    WorkFile& workFile() { return m_workFile; }
    const WorkFile& workFile() const { return m_workFile; }
    // Moves a batch's stream into the work file when one is open (from any thread; the thread that
    // read the batch does it before the merge, so that the merges, one at a time, do not wait for it).
    void keepOnDisk(BatchResult& r) { m_workFile.keep(r.stream); }
    // Leftover words chosen by the user become categories of their own.
    void convertLeftoverToCategory(std::string_view words);
    // The counts the work database is indexed with.
    DatabaseSnapshot snapshot() const;

    const EngineCounters& counters() const { return m_counters; }
    uint32_t numberOfTypes() const { return m_typesSeen; }
    uint32_t numberOfRecordHits() const { return static_cast<uint32_t>(m_recordsWithHits.size()); }

    // Texts (lines joined by CR LF).
    std::string categories() const;
    // The category table: the lines of categories(), each "name TAB frequency TAB records", the
    // frequency in the shortest decimal text that reads back to the same double.
    std::string categoryTable() const;
    std::string leftovers() const;
    std::string categoryListOfExpressions(std::string_view category);
    std::string tokens() const; // the words of the last document
    std::string tokenTransformations() const;
    std::string sparsedText(uint32_t record, std::string_view unit);

    // Per-item arrays: element i belongs to line i of the items.
    std::vector<double> categoryFrequency(std::string_view items, uint32_t record);
    std::vector<double> leftoverFrequency(std::string_view items, uint32_t record);
    std::vector<uint32_t> categoryNumberOfRecords(std::string_view items) const;
    std::vector<uint32_t> leftoverNumberOfRecords(std::string_view items) const;

    // The batches as stored, in document order, for the readers of the results (locations, the
    // record table, the unit-by-item table).
    template <class F> void forEachBatch(F&& f) const
    {
        for (const StoredBatch& b : m_batches)
            f(b);
    }
    template <class F> void forEachDocument(F&& f) const
    {
        for (const StoredBatch& b : m_batches)
            for (const DocEntry& d : b.docs)
                f(b, d);
    }
    struct DocRef {
        const StoredBatch* batch;
        const DocEntry* doc;
    };
    const std::vector<DocRef>* docsOfRecord(uint32_t record);
    StoreReader reader() const { return StoreReader(m_forms, m_promotedCategoryOfType); }
    // An item line as a category (or kNone), as a category that has hits, and as a type.
    uint32_t categoryId(std::string_view line) const { return m_categoryNames.find(line); }
    uint32_t hitCategory(std::string_view line) const;
    uint32_t typeId(std::string_view line) const { return m_forms.findType(line); }

private:
    FormRegistry& m_forms;
    CategoryNames& m_categoryNames;
    std::vector<OccurrenceCounts> m_categoryCounts; // by category id
    std::vector<OccurrenceCounts> m_leftoverCounts; // by type id
    std::vector<uint8_t> m_typeOccurred; // by type id
    uint32_t m_typesSeen = 0;
    EngineCounters m_counters;
    std::unordered_set<uint32_t> m_recordsWithHits;
    std::vector<uint32_t> m_promotedCategoryOfType; // by type id, for promoted leftover words
    WorkFile m_workFile; // before the batches, so that their streams go first
    std::deque<StoredBatch> m_batches; // in document order; a deque, so that references stay
    // The form and type ids of the entries of the table the last batch merged was read with.
    struct EntryIds {
        uint32_t form = kNone, type = kNone;
    };
    std::weak_ptr<const FormTable> m_idTable;
    std::vector<EntryIds> m_idsOfEntry;
    __attribute__((noinline)) EntryIds newIds(const BatchResult& r, size_t i, uint32_t e);
    std::vector<uint32_t> m_typeIdOfLocal; // scratch of the merge: type id by the batch's type index
    // The types of the lines of an item text, read once more only when it is not the last list of
    // leftover words given: the program asks for that list's frequencies and numbers of records.
    std::vector<uint32_t> typesOfLines(std::string_view items) const;
    mutable std::string m_leftoverText; // the last list of leftover words given (empty: none)
    mutable std::vector<uint32_t> m_leftoverTextTypes; // the type of each of its lines
    bool m_recordIndexValid = false;
    std::unordered_map<uint32_t, std::vector<DocRef>> m_recordIndex;
    // The expressions each category matched, gathered from the hits when first asked for.
    bool m_expressionsValid = false;
    std::vector<std::vector<std::string>> m_categoryExpressions;
};

} // namespace vx::engine
