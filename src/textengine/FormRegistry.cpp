// The surface forms and types of an instance, shared by the threads of a batch.
#include "textengine/FormRegistry.h"

#include "textengine/Utf8.h"

#include <algorithm>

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

const Form* FormRegistry::intern(std::string_view key, const CompiledLists& lists, FormScratch& scratch)
{
    // The caller did not find the word in the table, so the form is most likely new: it is computed
    // without the lock and published under it once, with its type. Another thread may compute the
    // same form meanwhile; the first to publish it wins. (On the first batches of a run every thread
    // meets new words at once, and each time the lock passed from one thread to another cost more
    // than computing the form.)
    CompiledLists::FormDraft draft = lists.draftForm(key, scratch);
    Form f;
    f.key = std::string(key);
    f.length16 = utf16Length(key);
    f.folded = std::move(draft.folded);
    f.removed = draft.removed;
    // What the lists decide of a form depends on its type's text only.
    TypeName typeText;
    typeText.text = draft.typeText;
    f.type = &typeText;
    lists.completeForm(f, scratch);
    const std::unique_lock<std::mutex> lock = takeBriefly(m_mutex);
    Form*& slot = m_forms[f.key];
    if (slot)
        return slot;
    TypeName*& t = m_typesByText[draft.typeText];
    if (!t) {
        m_allTypes.push_back({});
        t = &m_allTypes.back();
        t->text = std::move(draft.typeText);
        t->index = static_cast<uint32_t>(m_allTypes.size() - 1);
    }
    f.type = t;
    f.index = static_cast<uint32_t>(m_allForms.size());
    m_allForms.push_back(std::move(f));
    slot = &m_allForms.back();
    return slot;
}

std::shared_ptr<FormTable> FormRegistry::table()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_table)
        m_table = std::make_shared<FormTable>();
    return m_table;
}

void FormRegistry::newGeneration()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_forms.clear();
    m_table.reset();
}

void FormRegistry::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_forms.clear();
    m_table.reset();
    m_allForms.clear();
    m_typesByText.clear();
    m_allTypes.clear();
    m_formsById.clear();
    m_typesById.clear();
    m_typeIds.clear();
}

uint32_t FormRegistry::typeNameCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<uint32_t>(m_allTypes.size());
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
    constexpr size_t kFirstSlots = 1024, kMostFirstSlots = size_t(1) << 17;
    std::atomic<size_t> g_slotsMet { kFirstSlots };
} // namespace

FormTable::FormTable()
{
    m_chunks.reset(size_t(1) << (32 - kChunkBits));
    grow(std::min(g_slotsMet.load(std::memory_order_relaxed), kMostFirstSlots));
}

FormTable::~FormTable() = default;

const FormTable::Slot* FormTable::add(
    const Form* f, const char* p, size_t n, uint64_t prefix, uint64_t suffix, uint64_t h)
{
    const std::unique_lock<std::mutex> lock = takeBriefly(m_mutex);
    const View& v = *m_views.back();
    if (const Slot* found = find(v, p, n, prefix, suffix, h))
        return found;
    size_t k = h >> v.shift;
    while (v.cells[k].length)
        k = (k + 1) & v.mask;
    const uint32_t entry = m_count.load(std::memory_order_relaxed);
    if ((entry & kChunkMask) == 0) {
        m_chunkMemory.push_back(std::make_unique<const Form*[]>(size_t(1) << kChunkBits));
        m_chunks[entry >> kChunkBits] = m_chunkMemory.back().get();
    }
    m_chunks[entry >> kChunkBits][entry & kChunkMask] = f;
    Slot& s = v.cells[k];
    s.prefix = prefix;
    s.suffix = suffix;
    s.entry = entry;
    s.flags = f->flags | (std::min<uint32_t>(f->length16, kLongLength) << 8);
    s.type = f->type->index;
    std::atomic_ref<uint32_t>(s.length).store(static_cast<uint32_t>(n), std::memory_order_release);
    m_count.store(entry + 1, std::memory_order_release);
    if (size_t(entry + 1) * 2 <= v.mask + 1)
        return &s;
    grow((v.mask + 1) * 2);
    return find(*m_views.back(), p, n, prefix, suffix, h);
}

// Called with the lock held (or from the constructor): the slots are copied into a larger table,
// which is then published; the old one stays as it is for the threads still looking into it.
void FormTable::grow(size_t size)
{
    size_t met = g_slotsMet.load(std::memory_order_relaxed);
    while (met < size && !g_slotsMet.compare_exchange_weak(met, size, std::memory_order_relaxed)) { }
    auto view = std::make_unique<View>();
    auto array = std::make_unique<MappedArray<Slot>>();
    array->reset(size);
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
            size_t k = wordHash(s.prefix, s.suffix, key.data(), key.size()) >> view->shift;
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
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_views.size() <= 1)
        return;
    m_views.erase(m_views.begin(), m_views.end() - 1);
    m_arrays.erase(m_arrays.begin(), m_arrays.end() - 1);
}

} // namespace vx::engine
