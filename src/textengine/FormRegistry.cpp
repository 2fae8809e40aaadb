// The surface forms and types of an instance, shared by the threads of a batch.
#include "textengine/FormRegistry.h"

#include "textengine/Utf8.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <thread>

namespace vx::engine
{

namespace
{
    // The UTF-16 units of a word's bytes, decoded as the scanner decodes them.
    uint32_t utf16Length(std::string_view key)
    {
        const auto* s = reinterpret_cast<const unsigned char*>(key.data());
        uint32_t n = 0;
        for (size_t i = 0; i < key.size();) {
            unsigned len = 1;
            const char32_t c = s[i] < 0x80 ? s[i] : decodeUtf8(s, i, key.size(), len);
            n += c >= 0x10000 ? 2 : 1;
            i += len;
        }
        return n;
    }

    // Takes a mutex that many threads take for a moment at once: a thread that finds it held tries
    // again for a while before it sleeps, since handing a mutex to a sleeping thread costs far more
    // than the moment it is held.
    std::unique_lock<std::mutex> takeBriefly(std::mutex& m)
    {
        for (int i = 0; i < 128; ++i) {
            if (m.try_lock())
                return std::unique_lock<std::mutex>(m, std::adopt_lock);
            __builtin_ia32_pause();
        }
        return std::unique_lock<std::mutex>(m);
    }
} // namespace

FormRegistry::Draft FormRegistry::compute(std::string_view key, const CompiledLists& lists, FormScratch& scratch) const
{
    CompiledLists::FormDraft draft = lists.draftForm(key, scratch);
    Draft d;
    Form& f = d.form;
    f.key = std::string(key);
    f.length16 = utf16Length(key);
    f.folded = std::move(draft.folded);
    f.removed = draft.removed;
    // What the lists decide of a form depends on its type's text only, so the form is completed
    // before its type is looked for.
    TypeName type;
    type.text = std::move(draft.typeText);
    f.type = &type;
    lists.completeForm(f, scratch);
    f.type = nullptr;
    d.typeText = std::move(type.text);
    return d;
}

namespace
{
    std::atomic<uint64_t> g_registrySerial { 0 };
    // The values of the registry (and clearing) a thread kept forms in last: a thread reads one
    // batch at a time, so it seldom switches between registries.
    thread_local uint64_t t_valuesSerial = 0;
    thread_local void* t_values = nullptr;
} // namespace

FormRegistry::FormRegistry()
    : m_serial(++g_registrySerial)
{
}

FormRegistry::ThreadValues& FormRegistry::threadValues()
{
    if (t_valuesSerial == m_serial)
        return *static_cast<ThreadValues*>(t_values);
    const std::thread::id self = std::this_thread::get_id();
    const std::lock_guard<std::mutex> lock(m_valuesMutex);
    ThreadValues* values = nullptr;
    for (const auto& [thread, v] : m_values)
        if (thread == self)
            values = v.get();
    if (!values) {
        m_values.emplace_back(self, std::make_unique<ThreadValues>());
        values = m_values.back().second.get();
    }
    t_valuesSerial = m_serial;
    t_values = values;
    return *values;
}

const Form* FormRegistry::keep(Draft&& d)
{
    ThreadValues& mine = threadValues();
    // The type is made before the shard's lock is taken, and taken back if another thread made it.
    TypeName& fresh = mine.types.add(TypeName { std::move(d.typeText) });
    const uint64_t th = std::hash<std::string_view>()(fresh.text);
    TypeShard& ts = m_typeShards[th % kShards];
    const TypeName* type = nullptr;
    std::vector<std::pair<uint64_t, TypeName*>> outgrown; // freed after the lock
    {
        std::unique_lock<std::mutex> lock = takeBriefly(ts.mutex);
        while ((ts.count + 1) * 2 > ts.byText.size()) {
            // The larger table is made without the lock, so that no other thread waits for the allocator.
            const size_t seen = ts.byText.size();
            lock.unlock();
            std::vector<std::pair<uint64_t, TypeName*>> larger(std::max<size_t>(64, seen * 2));
            lock = takeBriefly(ts.mutex);
            if (ts.byText.size() != seen)
                continue;
            for (const auto& e : ts.byText)
                if (e.second) {
                    size_t k = (e.first >> 6) & (larger.size() - 1);
                    while (larger[k].second)
                        k = (k + 1) & (larger.size() - 1);
                    larger[k] = e;
                }
            ts.byText.swap(larger);
            outgrown.swap(larger);
        }
        const size_t mask = ts.byText.size() - 1;
        size_t k = (th >> 6) & mask;
        for (; ts.byText[k].second; k = (k + 1) & mask)
            if (ts.byText[k].first == th && ts.byText[k].second->text == fresh.text) {
                type = ts.byText[k].second;
                break;
            }
        if (!type) {
            fresh.index = m_typesMade.fetch_add(1, std::memory_order_relaxed);
            ts.byText[k] = { th, &fresh };
            ++ts.count;
            type = &fresh;
        }
    }
    if (type != &fresh)
        mine.types.dropLast();
    d.form.type = type;
    return &mine.forms.add(std::move(d.form));
}

std::shared_ptr<FormTable> FormRegistry::table()
{
    std::lock_guard<std::mutex> lock(m_tableMutex);
    if (!m_table)
        m_table = std::make_shared<FormTable>();
    return m_table;
}

void FormRegistry::newGeneration()
{
    std::lock_guard<std::mutex> lock(m_tableMutex);
    m_table.reset();
}

// Only when no document is being read.
void FormRegistry::clear()
{
    {
        std::lock_guard<std::mutex> lock(m_tableMutex);
        m_table.reset();
    }
    for (size_t i = 0; i < kShards; ++i) {
        m_typeShards[i].byText.clear();
        m_typeShards[i].count = 0;
    }
    {
        const std::lock_guard<std::mutex> lock(m_valuesMutex);
        m_values.clear();
        // Threads find their values afresh.
        m_serial = ++g_registrySerial;
    }
    m_typesMade = 0;
    m_formsById.clear();
    m_typesById.clear();
    m_typeIds.clear();
}

// Only the merge gives ids; threads reading later batches may read them meanwhile (knownId).
uint32_t FormRegistry::assignId(const Form& f)
{
    if (f.id == kNone) {
        m_formsById.push_back(&f);
        std::atomic_ref<uint32_t>(f.id).store(static_cast<uint32_t>(m_formsById.size() - 1), std::memory_order_relaxed);
    }
    return f.id;
}

uint32_t FormRegistry::assignId(const TypeName& t)
{
    if (t.id == kNone) {
        m_typesById.push_back(&t);
        m_typeIds.insert(t.text);
        std::atomic_ref<uint32_t>(t.id).store(static_cast<uint32_t>(m_typesById.size() - 1), std::memory_order_relaxed);
    }
    return t.id;
}

namespace
{
    // The most slots a table of this process has had. A new table (each run fills a new instance)
    // starts with as many, up to a bound: a table that starts small is copied into larger ones
    // while the first batches add their words, and every thread adding a word waits for the copy.
    // The first table of a process starts with room for 32,768 forms (2 MB, its pages touched only
    // as words come): one of 1,024 slots grew six times during the first batches of a run over the
    // State of the Union addresses (27,928 forms), each time with every adding thread waiting.
    constexpr size_t kFirstSlots = size_t(1) << 16, kMostFirstSlots = size_t(1) << 17;
    std::atomic<size_t> g_slotsMet { kFirstSlots };
    // The slots of the last table given back, for the next table of that size: clearing pages the
    // process has costs far less than taking new ones (on a virtual machine each first touch of a
    // page costs tens of microseconds, and every thread of a run's first batches touches the table).
    std::mutex g_spareMutex;
    std::unique_ptr<MappedArray<FormTable::Slot>> g_spareSlots;
    size_t g_spareSize = 0;
} // namespace

FormTable::FormTable()
{
    m_chunks.reset(size_t(1) << (32 - kChunkBits));
    grow(std::min(g_slotsMet.load(std::memory_order_relaxed), kMostFirstSlots));
}

FormTable::~FormTable()
{
    const size_t chunks = (size_t(m_count.load()) + kChunkMask) >> kChunkBits;
    for (size_t i = 0; i < chunks; ++i)
        delete[] m_chunks[i];
    if (m_views.empty() || m_views.back()->mask + 1 > kMostFirstSlots)
        return;
    const std::lock_guard<std::mutex> lock(g_spareMutex);
    g_spareSize = m_views.back()->mask + 1;
    g_spareSlots = std::move(m_arrays.back());
}

// A thread adds only while the table is not growing; growing waits until no thread adds.
void FormTable::enterAdding()
{
    for (;;) {
        m_adding.fetch_add(1, std::memory_order_seq_cst);
        if (!m_growing.load(std::memory_order_seq_cst))
            return;
        leaveAdding();
        // The growing thread holds the lock until the larger table is published.
        const std::lock_guard<std::mutex> wait(m_growMutex);
    }
}

const FormTable::Slot* FormTable::add(FormRegistry& forms, std::string_view key, uint64_t prefix, uint64_t suffix,
    uint64_t h, const CompiledLists& lists, FormScratch& scratch)
{
    // The caller did not find the word, so its form is most likely new: it is computed and kept
    // before a slot is taken, so that a slot is taken only for the moment its fields are written
    // (threads meeting the same word wait that moment). The form of a thread that then finds the
    // word added by another stays unused, which happens a few times a run. (On the first batches
    // of a run every thread meets new words at once; a lock held while forms were made, or passed
    // from thread to thread for each of them, cost more than making them.)
    const Form* f = forms.keep(forms.compute(key, lists, scratch));
    const char* p = key.data();
    const size_t n = key.size();
    for (;;) {
        enterAdding();
        const View& v = view();
        if (size_t(m_count.load(std::memory_order_relaxed)) * 4 >= (v.mask + 1) * 3) {
            leaveAdding();
            growFrom(v);
            continue;
        }
        for (size_t k = h >> v.shift;; k = (k + 1) & v.mask) {
            Slot& s = v.cells[k];
            const std::atomic_ref<uint32_t> length(s.length);
            uint32_t l = length.load(std::memory_order_acquire);
            if (l == 0 && length.compare_exchange_strong(l, kTaken, std::memory_order_acquire)) {
                const uint32_t entry = m_count.fetch_add(1, std::memory_order_relaxed);
                setForm(entry, f);
                s.prefix = prefix;
                s.suffix = suffix;
                s.entry = entry;
                s.flags = f->flags | (std::min<uint32_t>(f->length16, kLongLength) << 8);
                s.type = f->type->index;
                length.store(static_cast<uint32_t>(n), std::memory_order_release);
                leaveAdding();
                if (size_t(entry + 1) * 2 > v.mask + 1)
                    growFrom(v);
                return &s;
            }
            // Taken by another thread, which is filling it: it may be this word.
            for (int spins = 0; l == kTaken; l = length.load(std::memory_order_acquire))
                if (++spins < 64)
                    __builtin_ia32_pause();
                else
                    std::this_thread::yield();
            if (holds(s, l, p, n, prefix, suffix)) {
                leaveAdding();
                return &s;
            }
        }
    }
}

// The chunk of an entry is made by the first thread that needs it.
void FormTable::setForm(uint32_t entry, const Form* f)
{
    const std::atomic_ref<const Form**> chunk(m_chunks[entry >> kChunkBits]);
    const Form** c = chunk.load(std::memory_order_acquire);
    if (!c) {
        const Form** fresh = new const Form*[size_t(1) << kChunkBits];
        if (chunk.compare_exchange_strong(c, fresh, std::memory_order_acq_rel))
            c = fresh;
        else
            delete[] fresh;
    }
    c[entry & kChunkMask] = f;
}

// The table `seen` was found too full: it grows unless another thread made it grow meanwhile.
void FormTable::growFrom(const View& seen)
{
    const std::lock_guard<std::mutex> lock(m_growMutex);
    if (m_view.load(std::memory_order_relaxed) != &seen)
        return;
    m_growing.store(true, std::memory_order_seq_cst);
    for (int spins = 0; m_adding.load(std::memory_order_seq_cst) != 0;)
        if (++spins < 64)
            __builtin_ia32_pause();
        else
            std::this_thread::yield();
    grow((seen.mask + 1) * 2);
    m_growing.store(false, std::memory_order_seq_cst);
}

// With no thread adding (or from the constructor): the slots are copied into a larger table,
// which is then published; the old one stays as it is for the threads still looking into it.
void FormTable::grow(size_t size)
{
    size_t met = g_slotsMet.load(std::memory_order_relaxed);
    while (met < size && !g_slotsMet.compare_exchange_weak(met, size, std::memory_order_relaxed)) { }
    auto view = std::make_unique<View>();
    std::unique_ptr<MappedArray<Slot>> array;
    {
        const std::lock_guard<std::mutex> lock(g_spareMutex);
        if (g_spareSlots && g_spareSize == size) {
            array = std::move(g_spareSlots);
            std::memset(static_cast<void*>(array->get()), 0, size * sizeof(Slot));
        }
    }
    if (!array) {
        array = std::make_unique<MappedArray<Slot>>();
        array->reset(size);
    }
    view->cells = array->get();
    view->mask = size - 1;
    view->shift = 64 - static_cast<unsigned>(__builtin_ctzll(size));
    if (!m_views.empty()) {
        const View& old = *m_views.back();
        for (size_t i = 0; i <= old.mask; ++i) {
            const Slot& s = old.cells[i];
            if (!s.length)
                continue;
            const std::string& key = form(s.entry)->key;
            size_t k = keyHash(s.prefix, s.suffix, key.data(), key.size()) >> view->shift;
            while (view->cells[k].length)
                k = (k + 1) & view->mask;
            view->cells[k] = s;
        }
    }
    m_views.push_back(std::move(view));
    m_arrays.push_back(std::move(array));
    m_view.store(m_views.back().get(), std::memory_order_release);
}

void FormTable::dropOutgrown()
{
    std::lock_guard<std::mutex> lock(m_growMutex);
    if (m_views.size() <= 1)
        return;
    m_views.erase(m_views.begin(), m_views.end() - 1);
    m_arrays.erase(m_arrays.begin(), m_arrays.end() - 1);
}

} // namespace vx::engine
