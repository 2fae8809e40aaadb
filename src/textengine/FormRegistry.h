// The surface forms and types of an instance. Forms are found by the bytes of the word; each is
// computed once (by whichever thread meets it first) and then shared by every thread. Ids, which
// the results depend on, are given only when a batch is merged, in document order, so they are
// the same whatever the number of threads.
#pragma once

#include "textengine/ByteStream.h"
#include "textengine/CompiledLists.h"
#include "textengine/StringTable.h"

#include <atomic>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vx::engine
{

class FormTable;

class FormRegistry
{
public:
    // The form of the bytes `key` under the current lists, computed when new.
    const Form* intern(std::string_view key, const CompiledLists& lists, FormScratch& scratch);
    // The lists were compiled again: forms are computed afresh. Forms met before keep their ids and
    // types, since the documents already stored name them.
    void newGeneration();
    // Clears everything (the instance is cleared).
    void clear();
    uint32_t typeNameCount() const;
    // The table the threads look forms up in; a new one with each generation.
    std::shared_ptr<FormTable> table();

    // Ids, given by the merge (one batch at a time, in document order).
    uint32_t assignId(const Form& f);
    uint32_t assignId(const TypeName& t);
    const Form& form(uint32_t id) const { return *m_formsById[id]; }
    const TypeName& type(uint32_t id) const { return *m_typesById[id]; }
    uint32_t formCount() const { return static_cast<uint32_t>(m_formsById.size()); }
    uint32_t typeCount() const { return static_cast<uint32_t>(m_typesById.size()); }
    // The id of a type by its text, npos when no document had it.
    uint32_t findType(std::string_view text) const { return m_typeIds.find(text); }

private:
    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Form*> m_forms; // of the current generation, by key
    std::deque<Form> m_allForms;
    std::unordered_map<std::string, TypeName*> m_typesByText;
    std::deque<TypeName> m_allTypes;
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

// The hash of a word (n bytes at p) given its prefix and suffix (FormTable::suffixOf): a word of up
// to sixteen bytes is its prefix, its suffix and its length, hashed without a branch (whether a word
// is longer than eight bytes is a guess the processor would often miss); a longer one adds the
// eight-byte pieces between.
inline uint64_t wordHash(uint64_t prefix, uint64_t suffix, const char* p, size_t n)
{
    uint64_t h = (prefix ^ (static_cast<uint64_t>(n) << 58)) * 0x9E3779B97F4A7C15ull;
    h = ((h ^ (h >> 29)) + suffix) * 0xBF58476D1CE4E5B9ull;
    for (size_t k = 8; k + 8 < n; k += 8)
        h = ((h ^ (h >> 29)) + detail::load64(p + k)) * 0xBF58476D1CE4E5B9ull;
    return h;
}

// The forms of the current lists by the bytes of the word, shared by every thread that reads
// documents: looking a word up takes no lock, only adding a form does. A slot holds what most tokens
// need (the form's flags and its entry, a dense number that each thread numbers its batch's forms
// by) and the word's first and last eight bytes, so that a word of up to sixteen bytes found at its
// home slot costs one cache line. A slot, once filled, never changes; a full table is copied into
// one twice its size, and the old one stays readable (a thread may still be looking into it) until
// no document is being read.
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
    uint32_t size() const { return m_count.load(std::memory_order_acquire); }
    // The last eight bytes of a word longer than eight (0 otherwise), where `avail` bytes may be read
    // from p; read without a branch on the word's length.
    static uint64_t suffixOf(const char* p, size_t n, size_t avail)
    {
        if (avail < 8 && n <= 8)
            return 0;
        const bool longer = n > 8;
        const uint64_t v = detail::load64(p + (longer ? n - 8 : 0));
        return longer ? v : 0;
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
            if (s->prefix == prefix && s->suffix == suffix && length == n
                && (n <= 16 || std::memcmp(form(s->entry)->key.data() + 8, p + 8, n - 16) == 0))
                return s;
        }
    }
    // Adds the form of a word unless another thread added it meanwhile; returns its slot.
    const Slot* add(const Form* f, const char* p, size_t n, uint64_t prefix, uint64_t suffix, uint64_t h);
    // Gives back the memory of the tables outgrown; only when no thread is looking into them.
    void dropOutgrown();

private:
    static constexpr unsigned kChunkBits = 14;
    static constexpr uint32_t kChunkMask = (1u << kChunkBits) - 1;
    void grow(size_t slots);
    std::mutex m_mutex;
    std::atomic<const View*> m_view { nullptr };
    std::vector<std::unique_ptr<View>> m_views; // the current one last
    std::vector<std::unique_ptr<MappedArray<Slot>>> m_arrays; // their slots
    std::atomic<uint32_t> m_count { 0 };
    MappedArray<const Form**> m_chunks; // the forms by entry, in chunks that never move
    std::vector<std::unique_ptr<const Form*[]>> m_chunkMemory;
};

} // namespace vx::engine
