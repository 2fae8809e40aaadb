// One engine instance: its settings and what they compile to, the work database, and the documents
// given to it. Reading them is the batch reader's job (BatchReader), keeping and reading back the
// results the store's (BatchStore); locations, the record table and the unit-by-item table are read
// from the store beside it (Locations, RecordTable, ItemUnits).
#pragma once

#include "textengine/BatchReader.h"
#include "textengine/BatchStore.h"
#include "textengine/ItemUnits.h"
#include "textengine/RecordTable.h"
#include "textengine/ResultBlocks.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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

    // Copies the settings and dictionary of another instance (not its documents).
    void copySettingsFrom(const ContentAnalysis& other);
    // Resets every setting and drops the documents.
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
    // With it, the batches that follow keep their token streams in a file beside the work database
    // ("verbarix1.db3" keeps them in "verbarix1.tokens") instead of in memory; without a work database
    // there is no folder to work in, and they stay in memory. The results are the same either way.
    void setWorkOnDisk(bool on) { m_workOnDisk = on; }
    bool workOnDisk() const { return m_workOnDisk; }
    // The file the token streams of the current batch go to (closed when they stay in memory).
    const WorkFile& workFile() const { return m_store.workFile(); }
    void setDllCall(int32_t v) { m_dllCall = v; }
    // With it, categoriesAndFrequenciesFromText lists the text's leftover words too. Off in a new
    // instance and in a clone.
    void setProcessLeftovers(bool on) { m_processLeftovers = on; }

    // The documents of a batch of texts.
    void beginUpdate();
    // With `more`, the text is a piece of a document whose rest follows in the next calls, the last
    // one without `more` (see BatchReader::add); tokensInDocument() then counts the whole document.
    void processText(std::string_view text, uint32_t record, uint32_t documentVariable, bool more = false);
    // processText for a caller that writes the document's UTF-8 in place: room for at most `bytes`
    // bytes, then the text of this length written there (see BatchReader::room).
    char* textRoom(size_t bytes);
    void processTextInRoom(size_t length, uint32_t record, uint32_t documentVariable, bool more = false);
    // processText for a caller that has the text in UTF-16: n units, valid until release(owner) is
    // called, once, from any thread (see BatchReader::addUtf16).
    void processTextUtf16(const char16_t* units, size_t n, BatchReader::Release release, void* owner, uint32_t record,
        uint32_t documentVariable, bool more = false);
    void endUpdate();
    // Read while the batch goes on (progress): the tokens of the texts given so far, and of the last.
    // The first call in a batch waits for the documents given so far to be counted; from then on each
    // document is counted as it is given (see BatchReader::countNow).
    uint64_t tokensGiven()
    {
        takeLateCounts();
        return m_tokensGiven;
    }
    uint32_t tokensInDocument()
    {
        takeLateCounts();
        return m_tokensInDocument;
    }
    // Waits until every document given has been read and merged.
    void finish() { m_reader.finish(); }
    // The results, once every document given has been read and merged.
    BatchStore& results();
    // Leftover words chosen by the user become categories of their own.
    void convertLeftoverToCategory(std::string_view words);
    // The record-by-item table, built from the results.
    void createRecordCategoryFrequenciesTable(std::string_view items, std::string_view kinds = {})
    {
        m_recordTable.build(results(), items, kinds);
    }
    RecordTable& recordTable() { return m_recordTable; }

    // Work database.
    void setDbFileName(std::string_view path);
    void dbOpen();
    void dbClose();
    // Ends what the instance still does on other threads (batches, the work database), so that what
    // is left of it is memory that any thread may free.
    void stopWork() noexcept;
    void dbWaitForIndexing() const;
    bool dbIndexingIsFinished() const;
    double dbIndexingEtc() const;

    // What the settings make of texts apart from the batch (lines joined by CR LF).
    // The categories found in a text as "name=frequency" lines in name order; with leftovers on,
    // also each leftover word ("WORD=count", as the record table counts it), except a word that is
    // the name of a category of the dictionary.
    std::string categoriesAndFrequenciesFromText(std::string_view text);
    std::string lemmatize(std::string_view text);
    std::string stem(std::string_view word, std::string_view language);
    bool isExpressionExcluded(std::string_view word);
    // The word rule of the current settings, for readers of text beside the batch (the phrase extractor).
    ScanOptions wordRule() const { return scanOptions(m_settings); }

    ReturnSlot& returnSlot() { return m_return; }

private:
    template <class T, class V> void change(T& setting, const V& value)
    {
        setting = value;
        m_compiled = false;
    }
    void compileIfNeeded();
    void resetBatch();
    // Opens the work file for a new batch when the instance works from disk, else closes it.
    void prepareWorkFile();
    // The counts of tokens given, after a document (or a piece of one) of n tokens.
    void noteTokens(uint32_t n, bool more);
    // Adds the counts the worker threads made (BatchReader::countNow) to those above.
    void takeLateCounts();

    EngineSettings m_settings;
    bool m_useRecordWeight = false, m_workOnDisk = false, m_processLeftovers = false;
    double m_recordWeight = 1.0;
    int32_t m_dllCall = 0;
    std::string m_dbFileName;

    // Compiled state.
    bool m_compiled = false;
    std::shared_ptr<const CompiledLists> m_lists;
    CategoryNames m_categoryNames;
    FormRegistry m_forms;

    BatchStore m_store;
    BatchReader m_reader; // after the store, so that it finishes before the store goes
    uint64_t m_tokensGiven = 0;
    uint32_t m_tokensInDocument = 0;
    bool m_documentOpen = false; // the last text given was a piece with more to follow
    // Documents were given whose tokens the worker threads count; the last of them was the last given.
    bool m_countsLate = false, m_lastCountLate = false;
    std::unique_ptr<DocumentPass> m_lookAsidePass;
    RecordTable m_recordTable;
    std::unique_ptr<WorkDatabase> m_db;
    ReturnSlot m_return;
};

} // namespace vx::engine
