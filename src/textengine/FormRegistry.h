// The surface forms and types of an instance. Forms are found by the bytes of the word; each is
// computed once (by whichever thread meets it first) and then shared by every thread. Ids, which
// the results depend on, are given only when a batch is merged, in document order, so they are
// the same whatever the number of threads.
#pragma once

#include "textengine/ByteStream.h"
#include "textengine/CompiledLists.h"
#include "textengine/StringTable.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vx::engine
{

class FormTable;

class FormRegistry
{
public:
    FormRegistry();
    // A form computed by a thread that did not find its word in the table, with its type's text;
    // it becomes the instance's form only if the thread is the first to add the word (keep).
    struct Draft {
        Form form;
        std::string typeText;
    };
    Draft compute(std::string_view key, const CompiledLists& lists, FormScratch& scratch) const;
    // Keeps a computed form, with its type (found or made by the type's text).
    const Form* keep(Draft&& d);
    // The lists were compiled again: forms are computed afresh. Forms met before keep their ids and
    // types, since the documents already stored name them.
    void newGeneration();
    // Clears everything (the instance is cleared).
    void clear();
    // The table the threads look forms up in; a new one with each generation.
    std::shared_ptr<FormTable> table();

    // Ids, given by the merge (one batch at a time, in document order).
    uint32_t assignId(const Form& f);
    uint32_t assignId(const TypeName& t);
    const Form& form(uint32_t id) const { return *m_formsById[id]; }
    // A type's text by its id, from the table the ids are kept in (the texts lie side by side there).
    std::string_view typeText(uint32_t id) const { return m_typeIds.at(id); }
    uint32_t formCount() const { return static_cast<uint32_t>(m_formsById.size()); }
    uint32_t typeCount() const { return static_cast<uint32_t>(m_typesById.size()); }
    // The id of a type by its text, npos when no document had it.
    uint32_t findType(std::string_view text) const { return m_typeIds.find(text); }

private:
    // Values that never move, kept in chunks that grow from a few values to a few hundred.
    template <class T> class Chunks
    {
    public:
        T& add(T&& v)
        {
            if (m_used == m_room) {
                const size_t n = size_t(4) << std::min<size_t>(m_chunks.size(), 6);
                m_chunks.push_back(std::make_unique<T[]>(n));
                m_used = 0;
                m_room = n;
            }
            T& slot = m_chunks.back()[m_used++];
            slot = std::move(v);
            return slot;
        }
        // Takes back the value added last (its slot is used again by the next add).
        void dropLast() { m_chunks.back()[--m_used] = T(); }
        void clear()
        {
            m_chunks.clear();
            m_used = m_room = 0;
        }

    private:
        std::vector<std::unique_ptr<T[]>> m_chunks;
        size_t m_used = 0, m_room = 0;
    };
    // Forms and types are kept by the thread that made them, in chunks of its own: on the first
    // batches of a run every thread keeps new forms at once, and with shared chunks the threads
    // waited for their locks, and for the allocator's lock while a chunk was made under them.
    struct ThreadValues {
        Chunks<Form> forms;
        Chunks<TypeName> types;
    };
    ThreadValues& threadValues();
    // Types are found by text in shards chosen by a hash, each with a lock of its own held only to
    // look a text up and insert it (open addressing, hash and pointer).
    static constexpr size_t kShards = 64;
    struct alignas(64) TypeShard {
        std::mutex mutex;
        std::vector<std::pair<uint64_t, TypeName*>> byText; // empty slot: null
        size_t count = 0;
    };
    std::mutex m_valuesMutex;
    std::vector<std::pair<std::thread::id, std::unique_ptr<ThreadValues>>> m_values;
    // Which registry and clearing a thread's cached values belong to (see threadValues()).
    uint64_t m_serial;
    std::mutex m_tableMutex;
    std::unique_ptr<TypeShard[]> m_typeShards = std::make_unique<TypeShard[]>(kShards);
    // Dense numbers of types in order of creation (TypeName::index).
    std::atomic<uint32_t> m_typesMade { 0 };
    // Written only by the merge.
    std::vector<const Form*> m_formsById;
    std::vector<const TypeName*> m_typesById;
    StringTable m_typeIds; // type texts in id order
    std::shared_ptr<FormTable> m_table;
};

// A word's first eight bytes (fewer: the rest zero) from p, where `avail` bytes may be read.
inline uint64_t wordPrefix(const char* p, size_t n, size_t avail)
{
    static constexpr uint64_t kMask[9] = { 0, 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF, 0xFFFFFFFFFFull, 0xFFFFFFFFFFFFull,
        0xFFFFFFFFFFFFFFull, ~uint64_t(0) };
    const size_t k = n < 8 ? n : 8;
    return avail >= 8 ? detail::load64(p) & kMask[k] : detail::loadTail(p, k);
}

// The hash of a word of up to sixteen bytes given its prefix and suffix (FormTable::suffixOf): one
// multiplication and no branch. Its high bits choose the slot. The length is left out (a word's
// prefix and suffix overlap or are zero-filled, so short words of different lengths still differ
// there): on the State of the Union corpus's 27,928 forms a token took 1.047 probes at 65,536 slots,
// as with a hash of every byte and the length.
inline uint64_t wordHash(uint64_t prefix, uint64_t suffix)
{
    return (prefix + std::rotl(suffix, 29)) * 0x9E3779B97F4A7C15ull;
}

// The hash of a longer word (n > 16 bytes at p): the bytes between the first and last eight and
// the length count too. Long words that differ only in the middle are common enough (compounds:
// "Bundesverfassungsgericht", "Bundesverwaltungsgericht"), and with the ends alone every such word
// would share one chain of slots: a text of many of them would make each look-up walk them all.
inline uint64_t longWordHash(uint64_t prefix, uint64_t suffix, const char* p, size_t n)
{
    uint64_t h = prefix ^ (static_cast<uint64_t>(n) << 56);
    for (size_t k = 8; k + 8 < n; k += 8)
        h = std::rotl(h * 0xBF58476D1CE4E5B9ull, 31) ^ detail::load64(p + k);
    return wordHash(h, suffix);
}

// The hash of any word of n bytes at p, given its prefix and suffix.
inline uint64_t keyHash(uint64_t prefix, uint64_t suffix, const char* p, size_t n)
{
    return n > 16 ? longWordHash(prefix, suffix, p, n) : wordHash(prefix, suffix);
}

// The forms of the current lists by the bytes of the word, shared by every thread that reads
// documents: looking a word up takes no lock, and adding a form takes no lock either (the thread
// takes an empty slot with one atomic step and fills it). A slot holds what most tokens need (the
// form's flags and its entry, a dense number that each thread numbers its batch's forms by) and
// the word's first and last eight bytes, so that a word of up to sixteen bytes found at its home
// slot costs one cache line. A slot, once filled, never changes; a table half full is
// copied into one twice its size while no thread adds, and the old one stays readable (a thread
// may still be looking into it) until no document is being read.
class FormTable
{
public:
    struct Slot {
        uint64_t prefix; // the first eight bytes of the word (fewer: the rest zero)
        uint64_t suffix; // the last eight bytes of a longer word
        uint32_t length; // 0: an empty slot; written last, when the rest is in place
        uint32_t entry; // the form's number in this table, in order of addition
        uint32_t flags; // the form's flags (low 8 bits), its length16 above them (at most kLongLength)
        uint32_t type; // the index of the form's type (TypeName::index)
    };
    // A table's slots as published: readers take it once and keep it while they can.
    struct View {
        Slot* cells;
        size_t mask;
        unsigned shift;
    };
    // The length16 a slot gives for a word of this many UTF-16 units or more.
    static constexpr uint32_t kLongLength = (1u << 24) - 1;
    FormTable();
    ~FormTable();
    FormTable(const FormTable&) = delete;
    FormTable& operator=(const FormTable&) = delete;

    const View& view() const { return *m_view.load(std::memory_order_acquire); }
    const Form* form(uint32_t entry) const { return m_chunks[entry >> kChunkBits][entry & kChunkMask]; }
    // Where form(entry) is kept (to fetch it ahead).
    const void* formAddress(uint32_t entry) const { return m_chunks[entry >> kChunkBits] + (entry & kChunkMask); }
    // The last eight bytes of a word longer than eight (0 otherwise), where `avail` bytes may be read
    // from p; read without a branch on the word's length.
    static uint64_t suffixOf(const char* p, size_t n, size_t avail)
    {
        if (avail < 8 && n <= 8)
            return 0;
        // All ones for a longer word. The empty asm hides that it is a truth value, so that the
        // compiler keeps the masks instead of making them a branch (whether a word is longer than
        // eight bytes is a guess the processor would often miss).
        uint64_t longer = 0 - static_cast<uint64_t>(n > 8);
        asm("" : "+r"(longer));
        return detail::load64(p + ((n - 8) & longer)) & longer;
    }
    // The slot of a word (n bytes at p, with its prefix, suffix and hash) in a view, or null when the
    // view does not hold it.
    __attribute__((always_inline)) const Slot* find(
        const View& v, const char* p, size_t n, uint64_t prefix, uint64_t suffix, uint64_t h) const
    {
        for (size_t k = h >> v.shift;; k = (k + 1) & v.mask) {
            Slot* s = v.cells + k;
            const uint32_t length = std::atomic_ref<uint32_t>(s->length).load(std::memory_order_acquire);
            if (length == 0)
                return nullptr;
            if (holds(*s, length, p, n, prefix, suffix))
                return s;
        }
    }
    // The same for a word of up to sixteen bytes, which its prefix and suffix spell whole.
    __attribute__((always_inline)) const Slot* findShort(
        const View& v, size_t n, uint64_t prefix, uint64_t suffix, uint64_t h) const
    {
        for (size_t k = h >> v.shift;; k = (k + 1) & v.mask) {
            Slot* s = v.cells + k;
            const uint32_t length = std::atomic_ref<uint32_t>(s->length).load(std::memory_order_acquire);
            if (length == 0)
                return nullptr;
            if (length == n && s->prefix == prefix && s->suffix == suffix)
                return s;
        }
    }
    // Whether a slot whose word is `length` bytes long holds the word of n bytes at p: its first and
    // last eight bytes are in the slot, the bytes between (of a word over sixteen bytes) in its form.
    bool holds(const Slot& s, uint32_t length, const char* p, size_t n, uint64_t prefix, uint64_t suffix) const
    {
        return length == n && s.prefix == prefix && s.suffix == suffix
            && (n <= 16 || std::memcmp(form(s.entry)->key.data() + 8, p + 8, n - 16) == 0);
    }
    // The slot of a word the caller did not find: its form is computed by the registry and added,
    // unless another thread adds the same word first (its slot is then given).
    const Slot* add(FormRegistry& forms, std::string_view key, uint64_t prefix, uint64_t suffix, uint64_t h,
        const CompiledLists& lists, FormScratch& scratch);
    // Gives back the memory of the tables outgrown; only when no thread is looking into them.
    void dropOutgrown();
    // Every entry below this has a form with an id: set by the merge (which alone gives ids), read
    // by the threads that note the ids their batch's forms already have.
    uint32_t entriesWithIds() const { return m_entriesWithIds.load(std::memory_order_acquire); }
    void setEntriesWithIds(uint32_t n) const { m_entriesWithIds.store(n, std::memory_order_release); }

private:
    static constexpr unsigned kChunkBits = 14;
    static constexpr uint32_t kChunkMask = (1u << kChunkBits) - 1;
    // A slot taken by a thread that is filling it.
    static constexpr uint32_t kTaken = ~uint32_t(0);
    void enterAdding();
    void leaveAdding() { m_adding.fetch_sub(1, std::memory_order_seq_cst); }
    void setForm(uint32_t entry, const Form* f);
    void growFrom(const View& seen);
    void grow(size_t slots);
    std::mutex m_growMutex; // held while the table grows
    std::atomic<int> m_adding { 0 }; // threads adding a form
    std::atomic<bool> m_growing { false };
    std::atomic<const View*> m_view { nullptr };
    std::vector<std::unique_ptr<View>> m_views; // the current one last
    std::vector<std::unique_ptr<MappedArray<Slot>>> m_arrays; // their slots
    std::atomic<uint32_t> m_count { 0 }; // entries given
    mutable std::atomic<uint32_t> m_entriesWithIds { 0 };
    MappedArray<const Form**> m_chunks; // the forms by entry, in chunks that never move
};

} // namespace vx::engine
