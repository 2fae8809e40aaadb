// Reading the documents of one batch: scan, look the words up, match the dictionary, exclusions and
// rules, write the token stream and count. A pass uses only what it owns, the lists (read only) and
// the form registry, so several batches are read at once on as many threads; what a batch gives is
// merged into the instance's results afterwards, one batch at a time in document order.
#pragma once

#include "textengine/FormRegistry.h"
#include "textengine/TextScanner.h"
#include "textengine/TokenStore.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

namespace vx::engine
{

// An allocator whose elements are left as they are when a vector grows (default-initialised, so
// nothing is written for a plain struct): lists the pass sizes first and then fills by pointer.
template <class T> struct UninitializedAllocator : std::allocator<T> {
    template <class U> struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <class U> UninitializedAllocator(const UninitializedAllocator<U>&) noexcept { }
    template <class U, class... Args> void construct(U* p, Args&&... args)
    {
        if constexpr (sizeof...(Args) == 0)
            ::new (static_cast<void*>(p)) U;
        else
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// The first element of [first, last) for which `below` is false, as std::partition_point, with a
// conditional move at each halving instead of a branch: the searches of the rules go one way or
// the other as good as at random, which the processor would mispredict half the time.
template <class T, class Pred> const T* partitionPoint(const T* first, const T* last, Pred below)
{
    size_t len = static_cast<size_t>(last - first);
    if (len == 0)
        return first;
    while (len > 1) {
        const size_t half = len / 2;
        first = below(first[half]) ? first + half : first;
        len -= half;
    }
    return first + (below(*first) ? 1 : 0);
}

struct EngineCounters {
    uint64_t tokens = 0, exclusionHits = 0, tokenHits = 0, leftoverTokens = 0;
    uint32_t sentences = 0, sentenceHits = 0, paragraphsNotEmpty = 0, paragraphHits = 0;
    uint32_t documents = 0, documentHits = 0;
    void add(const EngineCounters& o);
};

// Counts of a key (a type's leftover occurrences, a category's hits) over the documents of a batch or
// of the whole batch of texts. `records` counts the changes of record between occurrences in
// document order, as the occurrences are met; merging two runs of documents gives what one run over
// both would have given.
struct OccurrenceCounts {
    double frequency = 0; // summed weights, in document order within the run
    uint64_t count = 0; // occurrences (0: none yet, and the records are not set)
    uint32_t records = 0, firstRecord = 0, lastRecord = 0;
    void add(uint32_t record, double weight)
    {
        // Without branches: whether the record changed is as good as random from one call to the next
        // (written with `|`, since `||` was compiled to a branch).
        const uint32_t fresh = count == 0;
        frequency += weight;
        records += fresh | (lastRecord != record);
        firstRecord = fresh ? record : firstRecord;
        lastRecord = record;
        ++count;
    }
    // Appends a later run (the frequency of the run is added as one sum).
    void append(const OccurrenceCounts& later)
    {
        if (later.count == 0)
            return;
        frequency += later.frequency;
        records += later.records - (count != 0 && lastRecord == later.firstRecord ? 1 : 0);
        if (count == 0)
            firstRecord = later.firstRecord;
        count += later.count;
        lastRecord = later.lastRecord;
    }
};

// What reading a batch gives.
struct BatchResult {
    uint32_t stamp = 0; // unique to the batch among those of its instance
    std::shared_ptr<const CompiledLists> lists;
    std::vector<const Form*> forms; // each form index of the stream
    std::vector<uint32_t> entries; // each form's entry in `table`
    std::shared_ptr<const FormTable> table; // the table the batch's forms were found in
    std::vector<uint32_t> typeOfForm; // its type's index in the batch (in order of first occurrence)
    // The ids of the forms and types that earlier batches' merges had given when this batch was
    // read (kNone for the others), by index; empty when none were looked at. Ids never change once
    // given, so the merge, which runs one batch at a time, gives ids only to those still without.
    std::vector<uint32_t> formIds, typeIds;
    std::vector<OccurrenceCounts> leftovers; // by type index in the batch
    std::vector<OccurrenceCounts> categories; // by category id
    std::vector<uint32_t> categoriesHit;
    EngineCounters counters;
    std::vector<uint32_t> recordsWithHits;
    ByteStream stream;
    std::vector<uint8_t> hits;
    std::vector<DocEntry> docs;
    // Empty again for the next batch; the lists a batch only lends to the merge keep their room, so
    // that a thread reading batch after batch does not take and give back memory for each.
    void reset()
    {
        stamp = 0;
        lists.reset();
        forms.clear();
        entries.clear();
        table.reset();
        typeOfForm.clear();
        formIds.clear();
        typeIds.clear();
        leftovers.clear();
        categories.clear();
        categoriesHit.clear();
        counters = {};
        recordsWithHits.clear();
        stream = {};
        hits = {};
        docs = {};
    }
};

// The per-thread state of reading documents: scratch buffers, the numbers of the batch's forms and
// the thread's match blocks. One per thread and instance; the forms are looked up in the registry's
// table, which every thread shares.
class DocumentPass
{
public:
    explicit DocumentPass(FormRegistry& forms);
    ~DocumentPass();
    DocumentPass(const DocumentPass&) = delete;
    DocumentPass& operator=(const DocumentPass&) = delete;

    // Starts a batch read with these lists.
    void begin(BatchResult& out, std::shared_ptr<const CompiledLists> lists, uint32_t stamp, uint32_t categoryCount);
    // Reads one document into the batch; returns its number of tokens. With `more`, the text is a
    // piece of a document that ends after a line end, and the next call goes on with the same
    // document (same record and variable): the memory the pass needs is that of a piece, however
    // long the document. The count returned is then the piece's.
    uint32_t read(BatchResult& out, std::string_view text, uint32_t record, uint32_t documentVariable, double weight,
        bool more = false);
    // Whether the stream writer takes short tokens four at a time in vector lanes (on where the
    // processor has AVX2); the tests switch it to hold both writers to the same bytes.
    static bool& vectorStreamWriter();
    // The instance was cleared: lets go of its form table, lists, match blocks and stemmer, and keeps
    // the arrays, which the next batch would otherwise take from the system again.
    void release();

    // One document looked at apart from any batch (with a pass of its own): its hits, every one
    // with its weight, and its number of tokens; with `leftovers`, also the type of each leftover
    // word, in text order.
    uint32_t lookAt(std::string_view text, const std::shared_ptr<const CompiledLists>& lists,
        std::vector<StoredHit>& hits, std::vector<const TypeName*>* leftovers = nullptr);

    struct HitRec {
        uint32_t category;
        uint32_t code; // entry << 1, or rule << 1 | 1
        uint32_t token, tokens;
        double weight;
    };
    struct Occurrence {
        uint32_t first, count;
    };
    using OccurrenceList = std::vector<Occurrence, UninitializedAllocator<Occurrence>>;

private:
    // The tokens of the document being read, as arrays: where each word is and its UTF-16 gap and
    // length (written by the scan), then its form, the form's flags and its status. Sentences and
    // lines change at few tokens: those are listed apart (`UnitMark`), not repeated at every token.
    struct Token {
        uint32_t begin, length; // bytes
        uint32_t gap, length16; // UTF-16 units since the previous token's end, and of the token
    };
    // A token whose sentence or line differs from the token before it (in the document: the last
    // token of the piece before counts). The list starts with the unit the piece began in.
    struct UnitMark {
        uint32_t token, sentence, line;
    };
    // What the look-up compares a word by, made by the scan where it has the word's bytes at hand:
    // its first and last eight bytes (FormTable::Slot) and its hash.
    struct WordKey {
        uint64_t prefix, suffix, hash;
    };
    // The mark that holds a token's sentence and line: the last one at or before it.
    const UnitMark& unitOf(uint32_t token) const;
    struct ScanSink;
    struct LookUp;
    void numberNewForms(BatchResult& out);
    const FormTable::Slot* findAgainOrAdd(std::string_view word, uint64_t prefix, uint64_t suffix, uint64_t hash);
    void scan(BatchResult& out, std::string_view text);
    // Makes the per-token arrays hold at least MOST tokens.
    void makeRoomFor(size_t most);
    size_t match();
    // The steps of match(): the dictionary items' hits (how many tokens they took and the longest),
    // then the exclusions of the words no item took (how many tokens were excluded).
    struct ItemHits {
        size_t tokens;
        uint32_t longest;
    };
    ItemHits matchItems();
    size_t longestPhrases(const Form& f, size_t i, std::vector<uint32_t>& scratch) const;
    HitRec* hitRoom(size_t used, size_t more, size_t startsLeft);
    size_t excludeLeftoverWords();
    size_t excludePhrasesAndWords();
    bool restMatchesAt(const CompiledLists::Entry& e, size_t i) const;
    // Rules (RuleMatcher.cpp).
    enum CategoryState : uint8_t { Unused = 0, Current = 1, Stale = 2 };
    void applyRules();
    void collectRuleOperands();
    void gatherRuleCategories();
    const OccurrenceList& occurrencesOf(const CompiledLists::Operand& o);
    // Where a rule's operand is looked for: a word's or phrase's list, or a category's hits among
    // the first `hitsEnd` (those made before the rule).
    struct OperandSource {
        const OccurrenceList* list;
        uint32_t category;
        size_t hitsEnd;
    };
    const OccurrenceList& categoryAsOf(uint32_t category, size_t end);
    bool ruleHolds(const CompiledLists::Rule& r, const Occurrence& target);
    bool conditionHolds(CompiledLists::Op op, const CompiledLists::Condition& c, const OperandSource& operand,
        const Occurrence& target);
    void addRuleHit(const CompiledLists::Rule& r, uint32_t ruleIndex, const Occurrence& target);
    void store(BatchResult& out, uint32_t record, uint32_t documentVariable, double weight, size_t dictionaryHits);
    // The steps of store(): the document's entry, the token stream, the kept hits and their counts.
    DocEntry& documentEntry(BatchResult& out, uint32_t record, uint32_t documentVariable, double weight);
    size_t writeTokens(BatchResult& out);
    void storeHits(BatchResult& out, DocEntry& d, uint32_t record, double weight, size_t dictionaryHits);
    void trimAfterLargeDocument();
    const Form& formOf(size_t token) const { return *m_batchForms[m_local[token]]; }

    FormRegistry& m_registry;
    std::shared_ptr<const CompiledLists> m_lists;
    const CompiledLists* L = nullptr;
    FormScratch m_scratch;
    std::shared_ptr<FormTable> m_table;
    // By entry of the table: the number in the batch of its form met in it, plus one (0: not met
    // yet). The look-up reads it at every word: four bytes an entry, so that each thread's array
    // takes little of the cache the threads share. The entries numbered are kept to clear their
    // numbers for the next batch.
    std::vector<uint32_t> m_localOf;
    // By entry: what the form's one-word items give (oneWordResult; kOneWordUnknown: not read yet).
    // It is the form's own (it never changes while the table is kept), so a form is read for it once
    // a thread, not once a batch.
    static constexpr uint32_t kOneWordUnknown = kNone - 1;
    std::vector<uint32_t> m_oneWordOf;
    FormTable::View m_view {}; // the table's view the look-up goes on with after a word not found
    std::vector<uint32_t> m_numbered;
    uint32_t m_stamp = 0;
    // By form of the batch: its length16 (FormTable::kLongLength at most), with kWideForm set when the
    // form is too large for a short token, and the bits a short token of it has besides its status
    // and gap (none for a wide form). A token's own length16 never has kWideForm set (it would span
    // 2^31 UTF-16 units), so a wide form's tokens never find the length they need to be short.
    struct ShortForm {
        uint32_t length16, bits;
    };
    static constexpr uint32_t kWideForm = 1u << 31;
    std::vector<ShortForm> m_shortForms;
    __attribute__((noinline)) static uint8_t* writeLongToken(uint8_t* out, uint8_t status, uint32_t form,
        uint32_t sentenceStep, uint32_t lineStep, const Token& t, uint32_t formLength16);
    // The marks of a document as a writer meets them, in order: the token at each is long, with the
    // steps of sentence and line from the mark before. The marks end with one no token reaches.
    struct MarkCursor {
        const UnitMark* mark;
        uint32_t sentence, line;
        explicit MarkCursor(const UnitMark* marks)
            : mark(marks + 1)
            , sentence(marks[0].sentence)
            , line(marks[0].line)
        {
        }
        uint32_t next() const { return mark->token; }
        // Writes the token at the next mark and moves on to the mark after it.
        uint8_t* write(uint8_t* out, uint8_t status, uint32_t form, const Token& t, uint32_t formLength16)
        {
            out = writeLongToken(out, status, form, mark->sentence - sentence, mark->line - line, t, formLength16);
            sentence = mark->sentence;
            line = mark->line;
            ++mark;
            return out;
        }
    };
    // A token short where it can be, long otherwise (not at a mark).
    static uint8_t* writeToken(uint8_t* p, uint32_t status, uint32_t form, const Token& t, ShortForm sf);
    // Writes a document's n tokens as store() does, short ones four at a time in vector lanes, and
    // lists the leftover words' forms; returns how many. Uses AVX2: only where the processor has it.
    static size_t writeTokensInLanes(const uint8_t* status, const uint32_t* local, const Token* toks,
        const ShortForm* shortForms, const UnitMark* marks, size_t n, uint8_t*& p, uint32_t* leftoverForms);
    // By form of the batch: what its one-word items give (oneWordResult), with kStartsPhrases set
    // when phrases start with it too, so that most hits are made without reading the form.
    std::vector<uint32_t> m_oneWordEntry;
    static constexpr uint32_t kStartsPhrases = 1u << 31, kOneWordList = 1u << 30;
    // The one-word items of forms that have several, for as long as the table is kept: their
    // number, then their entries.
    std::vector<uint32_t> m_oneWordLists;
    uint32_t oneWordResult(const Form& f, size_t entryCount);
    // The forms the look-up met first in the batch, in order, while the document is scanned: what the
    // slot gave of them, kept for numberNewForms().
    struct NewForm {
        uint32_t entry, flags, type;
    };
    MappedArray<NewForm> m_newForms; // room for every token of the document
    size_t m_newFormCount = 0;
    uint32_t m_lineCount = 0; // lines that hold a token
    // A document read in pieces: where its scan and its stream stopped, and what it has counted.
    struct OpenDocument {
        bool open = false;
        ScanState scan;
        uint32_t prevEnd = 0, prevSentence = 0, prevLine = 0; // of the last token written
        uint32_t tokens = 0; // of the earlier pieces
        uint32_t lastKept = 0, lastSentence = 0, lastHitLine = 0;
        bool anyHit = false;
    };
    OpenDocument m_doc;
    OpenDocument m_pieceStart; // the same, where the piece being read began
    const Form* const* m_batchForms = nullptr;
    // By TypeName index: the batch that last met the type and its index in that batch (eight bytes a
    // type, since every thread has one for all the types of the instance).
    struct TypeStamp {
        uint32_t batch = 0, local = 0;
    };
    std::vector<TypeStamp> m_typeStamps;

    // The document being read.
    size_t m_count = 0, m_capacity = 0;
    MappedArray<Token> m_tokens;
    // The keys of the words the look-up has not reached yet: a few hundred, not one a token of the
    // document, since the scan hands its words to the look-up every kLookUpEvery words.
    static constexpr size_t kLookUpEvery = 1024, kKeyRoom = kLookUpEvery + 64;
    std::vector<WordKey> m_keys = std::vector<WordKey>(kKeyRoom);
    MappedArray<UnitMark> m_marks;
    size_t m_markCount = 0; // with the first (the unit the piece began in)
    uint32_t m_sentenceCount = 0; // sentences of the piece not in a masked line
    MappedArray<uint32_t> m_local, m_starts, m_exclusionStarts, m_ruleStarts;
    MappedArray<uint8_t> m_flags, m_status;
    // Tokens where an item, an exclusion (phrase or word) or a rule operand may start.
    size_t m_startCount = 0, m_exclusionStartCount = 0, m_ruleStartCount = 0;
    size_t m_hitTokens = 0, m_excludedTokens = 0; // counted as the matcher marks them
    std::vector<HitRec, UninitializedAllocator<HitRec>> m_hits;
    std::vector<uint32_t> m_best;
    std::vector<OccurrenceList> m_operandOccurrences, m_categoryOccurrences;
    std::vector<uint8_t> m_categoryState;
    std::vector<OperandSource> m_operands;
    // A category's occurrences among the first m_lazyEnd hits (kNoList: none made in this document).
    std::vector<OccurrenceList> m_lazyOccurrences;
    std::vector<size_t> m_lazyEnd;
    static constexpr size_t kNoList = ~size_t(0);
    // Above this many dictionary hits in a condition's window, a category operand is looked for in
    // its list rather than hit by hit.
    static constexpr std::ptrdiff_t kWindowHits = 64;
    size_t m_dictionaryHitCount = 0;
    // The most tokens any occurrence of the document's lists spans (an item, a rule operand, a rule
    // hit): the reach of a distance condition's search to the left.
    uint32_t m_longestOccurrence = 1;
    // Scratch of the rules: where each gathered category's list is written.
    std::vector<Occurrence*> m_gatherAt;
    std::vector<uint32_t> m_gatherStep;
    // By dictionary item: its hit at one token (the token to be set), and the lists they were made of.
    std::vector<HitRec> m_hitTemplates;
    std::shared_ptr<const CompiledLists> m_hitTemplatesLists;
};

} // namespace vx::engine
