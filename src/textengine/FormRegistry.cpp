// The surface forms and types of an instance, shared by the threads of a batch.
#include "textengine/FormRegistry.h"

namespace vx::engine
{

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

void FormRegistry::newGeneration()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_forms.clear();
}

void FormRegistry::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_forms.clear();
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

uint32_t FormRegistry::assignId(const Form& f)
{
    if (f.id == kNone) {
        f.id = static_cast<uint32_t>(m_formsById.size());
        m_formsById.push_back(&f);
    }
    return f.id;
}

uint32_t FormRegistry::assignId(const TypeName& t)
{
    if (t.id == kNone) {
        t.id = static_cast<uint32_t>(m_typesById.size());
        m_typesById.push_back(&t);
        m_typeIds.insert(t.text);
    }
    return t.id;
}

} // namespace vx::engine
