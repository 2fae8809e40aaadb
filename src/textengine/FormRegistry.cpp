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
} // namespace

const Form* FormRegistry::intern(std::string_view key, const CompiledLists& lists, FormScratch& scratch)
{
    const std::string k(key);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_forms.find(k);
        if (it != m_forms.end())
            return it->second;
    }
    // Computed outside the lock: another thread may compute the same form meanwhile, and the first
    // to publish it wins.
    CompiledLists::FormDraft draft = lists.draftForm(key, scratch);
    Form f;
    f.key = k;
    f.length16 = utf16Length(key);
    f.folded = std::move(draft.folded);
    f.removed = draft.removed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        TypeName*& t = m_typesByText[draft.typeText];
        if (!t) {
            m_allTypes.push_back({});
            t = &m_allTypes.back();
            t->text = draft.typeText;
            t->index = static_cast<uint32_t>(m_allTypes.size() - 1);
        }
        f.type = t;
    }
    lists.completeForm(f, scratch);
    std::lock_guard<std::mutex> lock(m_mutex);
    Form*& slot = m_forms[k];
    if (!slot) {
        f.index = static_cast<uint32_t>(m_allForms.size());
        m_allForms.push_back(std::move(f));
        slot = &m_allForms.back();
    }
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

FormTable::FormTable()
{
    m_chunks.reset(size_t(1) << (32 - kChunkBits));
    grow();
}

FormTable::~FormTable() = default;

const FormTable::Slot* FormTable::add(
    const Form* f, const char* p, size_t n, uint64_t prefix, uint64_t suffix, uint64_t h)
{
    std::lock_guard<std::mutex> lock(m_mutex);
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
    grow();
    return find(*m_views.back(), p, n, prefix, suffix, h);
}

// Called with the lock held (or from the constructor): the slots are copied into a table twice as
// large, which is then published; the old one stays as it is for the threads still looking into it.
void FormTable::grow()
{
    const size_t size = m_views.empty() ? 1024 : (m_views.back()->mask + 1) * 2;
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
            size_t k = wordHash(s.prefix, key.data(), key.size(), key.size()) >> view->shift;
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
