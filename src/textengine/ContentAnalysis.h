// One engine instance: its settings, the documents of its batch (kept in the token store) and the
// counts and locations the program reads after a batch. Documents are read in batches of about a
// megabyte, on the library's worker threads when there are several; each batch's results are
// merged in document order, so every result is the same whatever the number of threads.
#pragma once

#include "textengine/DocumentPass.h"
#include "textengine/ItemUnits.h"
#include "textengine/RecordTable.h"
#include "textengine/ResultBlocks.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vx::engine
{

class WorkDatabase;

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
    void setAcceptedCharacters(std::string_view chars) { change(m_settings.acceptedChars, chars); }
    void setEmbeddedCharacters(std::string_view chars) { change(m_settings.embeddedChars, chars); }
    void setAcceptNumbers(bool on) { change(m_settings.acceptNumbers, on); }
    void setCaseSensitive(bool on) { change(m_settings.caseSensitive, on); }
    void setTextInBracketsOnly(bool on) { change(m_settings.inBracketsOnly, on); }
    void setTextNotInBracesOnly(bool on) { change(m_settings.notInBraces, on); }
    void setTextNotInBracketsOnly(bool on) { change(m_settings.notInBrackets, on); }
    void setLemmatizerFileName(std::string_view name) { change(m_settings.lemmatizerName, name); }
    void setLemmatizerActive(bool on) { change(m_settings.lemmatizerActive, on); }
    void setStemmerLanguage(std::string_view name) { change(m_settings.stemmerLanguage, name); }
    void setStemmerActive(bool on) { change(m_settings.stemmerActive, on); }
    void setExclusionList(std::string_view lines) { change(m_settings.exclusionText, lines); }
    void setSubstitutionList(std::string_view lines);
    void setSubstitutionActive(bool on) { change(m_settings.substitutionActive, on); }
    void setDictionary(std::string_view lines) { change(m_settings.dictionaryText, lines); }
    void setUseRecordWeight(bool on) { m_useRecordWeight = on; }
    void setRecordWeight(double w) { m_recordWeight = w; }
    void setWorkOnDisk(bool on) { m_workOnDisk = on; }
    void setDllCall(int32_t v) { m_dllCall = v; }

    // Batch.
    void beginUpdate();
    void processText(std::string_view text, uint32_t record, uint32_t documentVariable);
    void endUpdate();
    // Waits until every document given has been read and merged.
    void finish();

    // Work database.
    void setDbFileName(std::string_view path);
    void dbOpen();
    void dbClose();
    void dbWaitForIndexing();
    bool dbIndexingIsFinished() const;
    double dbIndexingEtc() const;

    // Read while the batch goes on (progress): the tokens of the texts given so far, and of the last.
    uint64_t tokensGiven() const { return m_tokensGiven; }
    uint32_t tokensInDocument() const { return m_tokensInDocument; }
    // Results of the batch (they wait for the documents given).
    const EngineCounters& counters();
    uint32_t numberOfTypes();
    uint32_t numberOfRecordHits();

    // Texts (lines joined by CR LF).
    std::string categories();
    std::string leftovers();
    std::string categoriesAndFrequenciesFromText(std::string_view text);
    std::string categoryListOfExpressions(std::string_view category);
    std::string lemmatize(std::string_view text);
    std::string stem(std::string_view word, std::string_view language);
    std::string tokens();
    std::string tokenTransformations();
    std::string sparsedText(uint32_t record, std::string_view unit);
    bool isExpressionExcluded(std::string_view word);

    // Per-item arrays: element i belongs to line i of the items.
    std::vector<double> categoryFrequency(std::string_view items, uint32_t record);
    std::vector<double> leftoverFrequency(std::string_view items, uint32_t record);
    std::vector<uint32_t> categoryNumberOfRecords(std::string_view items);
    std::vector<uint32_t> leftoverNumberOfRecords(std::string_view items);

    // Locations (Locations.cpp). kind: 0 categories, 1 leftovers, 2 categories or else leftovers per item.
    std::vector<ExpressionLocation> locations(std::string_view items, std::string_view unit, int kind, bool sum);
    std::vector<ExpressionLocation> locationOfCategories(
        std::string_view unit, uint32_t record, uint32_t documentVariable);

    // Record-by-item table and the promotion of leftover words to categories.
    void createRecordCategoryFrequenciesTable(std::string_view items);
    bool recordCategoryFrequenciesTableExists() const { return m_recordTable.exists(); }
    void deleteRecordCategoryFrequenciesTable() { m_recordTable.clear(); }
    std::vector<double> recordCategoryFrequencies(uint32_t record) const { return m_recordTable.row(record); }
    void convertLeftoverToCategory(std::string_view words);

    // The unit-by-item table of the batch (ItemUnits.cpp). Each line of items names a category, or
    // else a leftover word; unit is "R", "D", "P" or "S"; a window of n words cuts every unit into
    // consecutive runs of n words.
    UnitTable itemUnits(std::string_view items, char unit, uint32_t window);

    ReturnSlot& returnSlot() { return m_return; }

    // The size at which a batch is closed (0: the usual megabyte); tests make it small so that a small
    // text gives many batches.
    static void setBatchBytes(size_t bytes);
    // Each batch as stored, in document order.
    template <class F> void forEachBatch(F&& f) const
    {
        for (const StoredBatch& b : m_batches)
            f(b);
    }

    // The batch as stored, for the readers of this instance's results.
    struct DocRef {
        const StoredBatch* batch;
        const DocEntry* doc;
    };
    template <class F> void forEachDocument(F&& f) const
    {
        for (const StoredBatch& b : m_batches)
            for (const DocEntry& d : b.docs)
                f(b, d);
    }
    const std::vector<DocRef>* docsOfRecord(uint32_t record);
    StoreReader reader() const { return StoreReader(m_forms, m_promotedCategoryOfType); }
    // An item line as a category (or kNone), as a category that has hits, and as a type.
    uint32_t categoryId(std::string_view line) const { return m_categoryNames.find(line); }
    uint32_t hitCategory(std::string_view line) const;
    uint32_t typeId(std::string_view line) const { return m_forms.findType(line); }

private:
    template <class T, class V> void change(T& setting, const V& value)
    {
        setting = value;
        m_compiled = false;
    }
    void compileIfNeeded();
    void resetBatch();
    void waitForDatabase() const;
    // Batches.
    struct PendingBatch {
        uint32_t stamp = 0;
        std::shared_ptr<const CompiledLists> lists;
        std::string text;
        struct Doc {
            size_t offset, length;
            uint32_t record, documentVariable;
            double weight;
        };
        std::vector<Doc> docs;
        uint64_t sequence = 0; // its place in the order of merging
        uint32_t categoryCount = 0;
    };
    void closeBatch();
    void submit(std::unique_ptr<PendingBatch> batch);
    void readOnWorker(PendingBatch& batch);
    void merge(BatchResult& r);

    EngineSettings m_settings;
    bool m_useRecordWeight = false, m_workOnDisk = false;
    double m_recordWeight = 1.0;
    int32_t m_dllCall = 0;
    std::string m_dbFileName;

    // Compiled state.
    bool m_compiled = false;
    std::shared_ptr<const CompiledLists> m_lists;
    CategoryNames m_categoryNames;
    FormRegistry m_forms;

    // Results of the batch, as merged.
    std::vector<OccurrenceCounts> m_categoryCounts; // by category id
    std::vector<OccurrenceCounts> m_leftoverCounts; // by type id
    std::vector<uint8_t> m_typeOccurred; // by type id
    uint32_t m_typesSeen = 0;
    EngineCounters m_counters;
    std::unordered_set<uint32_t> m_recordsWithHits;
    std::vector<uint32_t> m_promotedCategoryOfType; // by type id, for promoted leftover words
    std::deque<StoredBatch> m_batches; // in document order; a deque, so that references stay
    bool m_recordIndexValid = false;
    std::unordered_map<uint32_t, std::vector<DocRef>> m_recordIndex;
    // The expressions each category matched, gathered from the hits when first asked for.
    bool m_expressionsValid = false;
    std::vector<std::vector<std::string>> m_categoryExpressions;

    // Documents given and not yet merged.
    uint64_t m_tokensGiven = 0;
    uint32_t m_tokensInDocument = 0;
    uint32_t m_nextStamp = 1;
    std::unique_ptr<DocumentPass> m_callerPass, m_lookAsidePass;
    bool m_callerBatchOpen = false;
    BatchResult m_callerBatch; // read on the caller's thread when there is one thread
    std::unique_ptr<PendingBatch> m_pending; // waiting for the worker threads
    size_t m_openBytes = 0;
    std::vector<std::unique_ptr<DocumentPass>> m_workerPasses; // one per worker thread
    std::mutex m_mergeMutex;
    std::condition_variable m_merged;
    uint64_t m_submitted = 0, m_mergedCount = 0;
    std::exception_ptr m_workerError;

    RecordTable m_recordTable;
    std::unique_ptr<WorkDatabase> m_db;
    ReturnSlot m_return;
};

} // namespace vx::engine
