// Rules over one document: a target (word, phrase or category) counts when its conditions on other
// words, phrases or categories hold in the unit or distance each condition names. Rules run in their
// order, after the dictionary and the exclusions; a rule's hits count for the rules after it.
#include "textengine/DocumentPass.h"

#include <algorithm>

namespace vx::engine
{

namespace
{
    using Occ = DocumentPass::Occurrence;

    // Occurrences in document order, each once: usually already so (strictly increasing starts, so
    // none twice); a sort could only reorder occurrences that start together.
    void normalize(std::vector<Occ>& out)
    {
        bool increasing = true;
        for (size_t k = 1; k < out.size() && increasing; ++k)
            increasing = out[k - 1].first < out[k].first;
        if (increasing)
            return;
        std::sort(out.begin(), out.end(), [](const Occ& a, const Occ& b) { return a.first < b.first; });
        out.erase(std::unique(out.begin(), out.end(),
                      [](const Occ& a, const Occ& b) { return a.first == b.first && a.count == b.count; }),
            out.end());
    }
} // namespace

void DocumentPass::applyRules()
{
    collectRuleOperands();
    gatherRuleCategories();
    const auto& rules = L->rules();
    for (uint32_t ruleIndex = 0; ruleIndex < rules.size(); ++ruleIndex) {
        const CompiledLists::Rule& r = rules[ruleIndex];
        const std::vector<Occ>& targets = occurrencesOf(r.target);
        if (targets.empty())
            continue;
        m_operandLists.clear();
        m_longest.clear();
        for (const CompiledLists::Operand& o : r.operands) {
            m_operandLists.push_back(&occurrencesOf(o));
            uint32_t m = 1;
            for (const Occ& x : *m_operandLists.back())
                m = std::max(m, x.count);
            m_longest.push_back(m);
        }
        for (const Occ& t : targets)
            if (ruleHolds(r, t))
                addRuleHit(r, ruleIndex, t);
    }
}

// Where each rule operand that is a word or phrase occurs in the document, in one pass.
void DocumentPass::collectRuleOperands()
{
    for (std::vector<Occ>& o : m_operandOccurrences)
        o.clear();
    const auto& entries = L->operandEntries();
    for (size_t k = 0; k < m_ruleStartCount; ++k) {
        const uint32_t i = m_ruleStarts[k];
        for (const uint32_t e : formOf(i).operands) {
            const CompiledLists::Entry& en = entries[e];
            if (restMatchesAt(en, i))
                m_operandOccurrences[e].push_back({ i, static_cast<uint32_t>(en.atoms.size()) });
        }
    }
}

// Where each category that rules refer to was hit: gathered from the dictionary hits in one pass;
// gathered again (occurrencesOf) only after a rule added hits of that category.
void DocumentPass::gatherRuleCategories()
{
    const size_t categories = L->categoryCount();
    if (m_categoryOccurrences.size() < categories)
        m_categoryOccurrences.resize(categories);
    m_categoryState.assign(categories, Unused);
    for (const CompiledLists::Rule& r : L->rules()) {
        if (r.target.category >= 0)
            m_categoryState[static_cast<size_t>(r.target.category)] = Stale;
        for (const CompiledLists::Operand& o : r.operands)
            if (o.category >= 0)
                m_categoryState[static_cast<size_t>(o.category)] = Stale;
    }
    for (size_t c = 0; c < categories; ++c)
        if (m_categoryState[c] == Stale)
            m_categoryOccurrences[c].clear();
    for (const HitRec& h : m_hits)
        if (m_categoryState[h.category] == Stale)
            m_categoryOccurrences[h.category].push_back({ h.token, h.tokens });
    for (size_t c = 0; c < categories; ++c)
        if (m_categoryState[c] == Stale) {
            normalize(m_categoryOccurrences[c]);
            m_categoryState[c] = Current;
        }
}

const std::vector<DocumentPass::Occurrence>& DocumentPass::occurrencesOf(const CompiledLists::Operand& o)
{
    if (o.category < 0)
        return m_operandOccurrences[o.entry];
    const auto c = static_cast<size_t>(o.category);
    std::vector<Occ>& out = m_categoryOccurrences[c];
    if (m_categoryState[c] == Stale) {
        out.clear();
        for (const HitRec& h : m_hits)
            if (h.category == c)
                out.push_back({ h.token, h.tokens });
        normalize(out);
        m_categoryState[c] = Current;
    }
    return out;
}

bool DocumentPass::ruleHolds(const CompiledLists::Rule& r, const Occurrence& target) const
{
    bool all = true, any = false;
    for (size_t k = 0; k < r.ops.size(); ++k) {
        const bool ok = conditionHolds(r.ops[k], r.conditions[k], *m_operandLists[k], m_longest[k], target);
        all = all && ok;
        any = any || ok;
    }
    return r.matchAll ? all : any;
}

// One condition of a rule at one target: whether an operand occurrence lies where the condition
// allows (negated operators: whether none does).
bool DocumentPass::conditionHolds(CompiledLists::Op op, const CompiledLists::Condition& c,
    const std::vector<Occurrence>& list, uint32_t longest, const Occurrence& t) const
{
    using Op = CompiledLists::Op;
    const uint32_t tEnd = t.first + t.count - 1;
    const UnitMark& tt = unitOf(t.first);
    // Operands are in document order: only those in the window the condition allows can match, so
    // the search starts and stops there.
    auto lo = list.begin(), hi = list.end();
    auto firstAtLeast = [&](uint64_t v) {
        return std::partition_point(lo, hi, [&](const Occ& o) { return o.first < v; });
    };
    auto firstAbove = [&](uint64_t v) {
        return std::partition_point(lo, hi, [&](const Occ& o) { return o.first <= v; });
    };
    // A sentence or a line is a run of tokens: [unitBegin, unitEnd).
    uint32_t unitBegin = 0, unitEnd = ~uint32_t(0);
    if (c.unit == 'S' || c.unit == 'P') {
        const UnitMark* first = m_marks.get();
        const UnitMark* last = first + m_markCount + 1; // with the end mark
        const UnitMark* b;
        const UnitMark* e;
        if (c.unit == 'S') {
            b = std::partition_point(first, last, [&](const UnitMark& m) { return m.sentence < tt.sentence; });
            e = std::partition_point(b, last, [&](const UnitMark& m) { return m.sentence <= tt.sentence; });
        } else {
            b = std::partition_point(first, last, [&](const UnitMark& m) { return m.line < tt.line; });
            e = std::partition_point(b, last, [&](const UnitMark& m) { return m.line <= tt.line; });
        }
        unitBegin = b->token;
        unitEnd = e->token;
        lo = firstAtLeast(unitBegin);
        hi = firstAtLeast(unitEnd);
    }
    if (c.distance > 0) {
        const uint64_t reach = static_cast<uint64_t>(c.distance) + longest - 1;
        lo = firstAtLeast(t.first > reach ? t.first - reach : 0);
        hi = firstAbove(static_cast<uint64_t>(tEnd) + static_cast<uint64_t>(c.distance));
    }
    if (op == Op::Before || op == Op::NotBefore)
        lo = firstAbove(tEnd);
    else if (op == Op::After || op == Op::NotAfter)
        hi = firstAtLeast(t.first);
    bool exists = false;
    for (auto it = lo; it < hi && !exists; ++it) {
        const Occ& o = *it;
        const uint32_t oEnd = o.first + o.count - 1;
        if (o.first <= tEnd && t.first <= oEnd)
            continue; // the target itself
        if (o.first < unitBegin || o.first >= unitEnd)
            continue;
        const bool after = o.first > tEnd;
        const uint32_t distance = after ? o.first - tEnd : t.first - oEnd;
        const bool near = c.distance <= 0 || distance <= static_cast<uint32_t>(c.distance);
        if (op == Op::Before || op == Op::NotBefore)
            exists = near && after;
        else if (op == Op::After || op == Op::NotAfter)
            exists = near && !after;
        else
            exists = near;
    }
    const bool negated = op == Op::Not || op == Op::NotNear || op == Op::NotBefore || op == Op::NotAfter;
    return negated ? !exists : exists;
}

// A rule hit counts at its target with the rule's weight; the target's words that were leftovers
// become hits, and the rule's category is gathered again if a later rule refers to it.
void DocumentPass::addRuleHit(const CompiledLists::Rule& r, uint32_t ruleIndex, const Occurrence& t)
{
    m_hits.push_back({ r.category, ruleIndex << 1 | 1, t.first, t.count, r.weight });
    if (m_categoryState[r.category] != Unused)
        m_categoryState[r.category] = Stale;
    uint8_t* status = m_status.get();
    for (uint32_t k = t.first; k < t.first + t.count; ++k)
        if (status[k] == Leftover) {
            status[k] = Hit;
            ++m_hitTokens;
        }
}

} // namespace vx::engine
