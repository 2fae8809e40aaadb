// The surface forms and types of an instance. Forms are found by the bytes of the word; each is
// computed once (by whichever thread meets it first) and then shared by every thread. Ids, which
// the results depend on, are given only when a batch is merged, in document order, so they are
// the same whatever the number of threads.
#pragma once

#include "textengine/CompiledLists.h"
#include "textengine/StringTable.h"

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
};

// A word's first eight bytes (fewer: the rest zero) from p, where `avail` bytes may be read.
inline uint64_t wordPrefix(const char* p, size_t n, size_t avail)
{
    static constexpr uint64_t kMask[9] = { 0, 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF, 0xFFFFFFFFFFull, 0xFFFFFFFFFFFFull,
        0xFFFFFFFFFFFFFFull, ~uint64_t(0) };
    const size_t k = n < 8 ? n : 8;
    return avail >= 8 ? detail::load64(p) & kMask[k] : detail::loadTail(p, k);
}

// The hash of a word given its prefix: a word of up to eight bytes is its prefix and its length, so
// most words are hashed by one multiplication.
inline uint64_t wordHash(uint64_t prefix, const char* p, size_t n, size_t avail)
{
    uint64_t h = (prefix ^ (static_cast<uint64_t>(n) << 58)) * 0x9E3779B97F4A7C15ull;
    for (size_t k = 8; k < n; k += 8) {
        const size_t rest = n - k;
        const uint64_t v = rest >= 8 ? detail::load64(p + k) : wordPrefix(p + k, rest, avail - k);
        h = ((h ^ (h >> 29)) + v) * 0xBF58476D1CE4E5B9ull;
    }
    return h;
}

// A thread's own table of the forms it has met, so that looking a word up takes no lock. It also
// numbers the forms of the batch the thread is reading, in order of first occurrence. A slot holds
// what most tokens need (the form's flags and its number in the batch) and the word's first and
// last eight bytes, so that a word of up to sixteen bytes found at its home slot costs one cache line.
class FormCache
{
public:
    struct Slot {
        uint64_t prefix; // the first eight bytes of the word (fewer: the rest zero)
        uint64_t suffix; // the last eight bytes of a longer word
        uint32_t length; // 0: an empty slot
        uint32_t form; // index of the form in the table's list
        uint32_t mark; // the form's flags (low byte), and the batch in which `local` was given
        uint32_t local; // the form's number in that batch
    };
    static constexpr uint32_t kFlagBits = 8;
    FormCache() { clear(); }
    void clear()
    {
        m_slots.assign(1024, Slot {});
        m_shift = 64 - 10;
        m_forms.clear();
    }
    const Form* form(const Slot& s) const { return m_forms[s.form]; }
    Slot* slotArray() { return m_slots.data(); }
    size_t mask() const { return m_slots.size() - 1; }
    unsigned shift() const { return m_shift; }
    static uint64_t suffixOf(const char* p, size_t n) { return n > 8 ? detail::load64(p + n - 8) : 0; }
    // The slot of a word (n bytes at p, with its prefix, suffix and hash) in the table whose slots,
    // mask and shift are given; a slot of length 0 is empty and belongs to the word.
    __attribute__((always_inline)) static Slot* find(Slot* table, size_t mask, unsigned shift, const char* p, size_t n,
        uint64_t prefix, uint64_t suffix, uint64_t h, const std::vector<const Form*>& forms)
    {
        for (size_t k = h >> shift;; k = (k + 1) & mask) {
            Slot* s = table + k;
            if (s->prefix == prefix && s->suffix == suffix && s->length == n
                && (n <= 16 || std::memcmp(forms[s->form]->key.data() + 8, p + 8, n - 16) == 0))
                return s;
            if (s->length == 0)
                return s;
        }
    }
    Slot* find(const char* p, size_t n, uint64_t prefix, uint64_t suffix, uint64_t h)
    {
        return find(m_slots.data(), mask(), m_shift, p, n, prefix, suffix, h, m_forms);
    }
    const std::vector<const Form*>& forms() const { return m_forms; }
    // Fills the empty slot s with a form; returns the slot now holding it (the table may have grown).
    Slot* set(Slot* s, const Form* form, const char* p, size_t n, uint64_t prefix, uint64_t suffix, uint64_t h)
    {
        *s = { prefix, suffix, static_cast<uint32_t>(n), static_cast<uint32_t>(m_forms.size()), form->flags, 0 };
        m_forms.push_back(form);
        if (m_forms.size() * 2 <= m_slots.size())
            return s;
        grow();
        return find(p, n, prefix, suffix, h);
    }

private:
    void grow()
    {
        std::vector<Slot> grown(m_slots.size() * 2);
        --m_shift;
        const size_t mask = grown.size() - 1;
        for (const Slot& s : m_slots) {
            if (!s.length)
                continue;
            const std::string& key = m_forms[s.form]->key;
            size_t k = wordHash(s.prefix, key.data(), key.size(), key.size()) >> m_shift;
            while (grown[k].length)
                k = (k + 1) & mask;
            grown[k] = s;
        }
        m_slots.swap(grown);
    }
    std::vector<Slot> m_slots;
    unsigned m_shift;
    std::vector<const Form*> m_forms;
};

} // namespace vx::engine
