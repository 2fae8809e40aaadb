// Rules over one document: a target (word, phrase or category) counts when its conditions on other
// words, phrases or categories hold in the unit or distance each condition names.
#include "textengine/DocumentPass.h"

#include <algorithm>

namespace vx::engine
{

// Where each rule operand that is a word or phrase occurs in the document, in one pass.
void DocumentPass::collectRuleOperands()
{
    for (std::vector<Occurrence>& o : m_operandOccurrences)
        o.clear();
    const auto& entries = L->operandEntries();
    for (size_t k = 0; k < m_startCount; ++k) {
        const uint32_t i = m_starts[k];
        if (!(m_flags[i] & HasRuleOperands))
            continue;
        for (const uint32_t e : formOf(i).operands) {
            const CompiledLists::Entry& en = entries[e];
            if (restMatchesAt(en, i))
                m_operandOccurrences[e].push_back({ i, static_cast<uint32_t>(en.atoms.size()) });
        }
    }
}

void DocumentPass::applyRules()
{
    using Occ = Occurrence;
    using Op = CompiledLists::Op;
    collectRuleOperands();
    const Units* place = m_units.get();
    uint8_t* status = m_status.get();
    const auto& rules = L->rules();
    // Where each category that rules refer to was hit: gathered from the dictionary hits in one
    // pass, and gathered again only when a rule adds hits of that category.
    enum : uint8_t { Unused = 0, Current = 1, Stale = 2 };
    std::vector<std::vector<Occ>>& byCategory = m_categoryOccurrences;
    std::vector<uint8_t>& state = m_categoryState;
    const size_t categories = L->categoryCount();
    if (byCategory.size() < categories)
        byCategory.resize(categories);
    state.assign(categories, Unused);
    for (const CompiledLists::Rule& r : rules) {
        if (r.target.category >= 0)
            state[static_cast<size_t>(r.target.category)] = Stale;
        for (const CompiledLists::Operand& o : r.operands)
            if (o.category >= 0)
                state[static_cast<size_t>(o.category)] = Stale;
    }
    for (size_t c = 0; c < state.size(); ++c)
        if (state[c] == Stale)
            byCategory[c].clear();
    for (const HitRec& h : m_hits)
        if (state[h.category] == Stale)
            byCategory[h.category].push_back({ h.token, h.tokens });
    const auto normalize = [](std::vector<Occ>& out) {
        // Usually already in order; a sort could only reorder occurrences that start together.
        bool increasing = true;
        for (size_t k = 1; k < out.size() && increasing; ++k)
            increasing = out[k - 1].first < out[k].first;
        if (!increasing)
            std::sort(out.begin(), out.end(), [](const Occ& a, const Occ& b) { return a.first < b.first; });
        out.erase(std::unique(out.begin(), out.end(),
                      [](const Occ& a, const Occ& b) { return a.first == b.first && a.count == b.count; }),
            out.end());
    };
    for (size_t c = 0; c < state.size(); ++c)
        if (state[c] == Stale) {
            normalize(byCategory[c]);
            state[c] = Current;
        }
    auto occurrences = [&](const CompiledLists::Operand& o) -> const std::vector<Occ>& {
        if (o.category < 0)
            return m_operandOccurrences[o.entry];
        const auto c = static_cast<size_t>(o.category);
        if (state[c] == Stale) {
            std::vector<Occ>& out = byCategory[c];
            out.clear();
            for (const HitRec& h : m_hits)
                if (h.category == c)
                    out.push_back({ h.token, h.tokens });
            normalize(out);
            state[c] = Current;
        }
        return byCategory[c];
    };
    std::vector<const std::vector<Occ>*>& operands = m_operandLists;
    std::vector<uint32_t>& longest = m_longest;
    for (uint32_t ruleIndex = 0; ruleIndex < rules.size(); ++ruleIndex) {
        const CompiledLists::Rule& r = rules[ruleIndex];
        const std::vector<Occ>& targets = occurrences(r.target);
        if (targets.empty())
            continue;
        operands.clear();
        longest.clear();
        for (const CompiledLists::Operand& o : r.operands) {
            operands.push_back(&occurrences(o));
            uint32_t m = 1;
            for (const Occ& x : *operands.back())
                m = std::max(m, x.count);
            longest.push_back(m);
        }
        const bool marksStale = state[r.category] != Unused;
        for (const Occ& t : targets) {
            const uint32_t tEnd = t.first + t.count - 1;
            const Units& tt = place[t.first];
            bool all = true, any = false;
            for (size_t k = 0; k < r.ops.size(); ++k) {
                const Op op = r.ops[k];
                const CompiledLists::Condition& c = r.conditions[k];
                const std::vector<Occ>& list = *operands[k];
                // Operands are in document order: only those in the window the condition allows can
                // match, so the search starts and stops there.
                auto lo = list.begin(), hi = list.end();
                auto firstAtLeast = [&](uint64_t v) {
                    return std::partition_point(lo, hi, [&](const Occ& o) { return o.first < v; });
                };
                auto firstAbove = [&](uint64_t v) {
                    return std::partition_point(lo, hi, [&](const Occ& o) { return o.first <= v; });
                };
                if (c.unit == 'S') {
                    lo = std::partition_point(
                        lo, hi, [&](const Occ& o) { return place[o.first].sentence < tt.sentence; });
                    hi = std::partition_point(
                        lo, hi, [&](const Occ& o) { return place[o.first].sentence <= tt.sentence; });
                } else if (c.unit == 'P') {
                    lo = std::partition_point(lo, hi, [&](const Occ& o) { return place[o.first].line < tt.line; });
                    hi = std::partition_point(lo, hi, [&](const Occ& o) { return place[o.first].line <= tt.line; });
                }
                if (c.distance > 0) {
                    const uint64_t reach = static_cast<uint64_t>(c.distance) + longest[k] - 1;
                    lo = firstAtLeast(t.first > reach ? t.first - reach : 0);
                    hi = firstAbove(static_cast<uint64_t>(tEnd) + static_cast<uint64_t>(c.distance));
                }
                if (op == Op::Before || op == Op::NotBefore)
                    lo = firstAbove(tEnd);
                else if (op == Op::After || op == Op::NotAfter)
                    hi = firstAtLeast(t.first);
                bool exists = false;
                for (auto it = lo; it < hi; ++it) {
                    const Occ& o = *it;
                    const uint32_t oEnd = o.first + o.count - 1;
                    if (o.first <= tEnd && t.first <= oEnd)
                        continue; // the target itself
                    if (c.unit == 'S' && place[o.first].sentence != tt.sentence)
                        continue;
                    if (c.unit == 'P' && place[o.first].line != tt.line)
                        continue;
                    const bool after = o.first > tEnd;
                    const uint32_t distance = after ? o.first - tEnd : t.first - oEnd;
                    const bool near = c.distance <= 0 || distance <= static_cast<uint32_t>(c.distance);
                    bool match = near;
                    if (op == Op::Before || op == Op::NotBefore)
                        match = near && after;
                    else if (op == Op::After || op == Op::NotAfter)
                        match = near && !after;
                    if (match) {
                        exists = true;
                        break;
                    }
                }
                const bool negated = op == Op::Not || op == Op::NotNear || op == Op::NotBefore || op == Op::NotAfter;
                const bool ok = negated ? !exists : exists;
                all = all && ok;
                any = any || ok;
            }
            if (!(r.matchAll ? all : any))
                continue;
            m_hits.push_back({ r.category, ruleIndex << 1 | 1, t.first, t.count, r.weight });
            if (marksStale)
                state[r.category] = Stale;
            for (uint32_t k = t.first; k <= tEnd; ++k)
                if (status[k] == Leftover)
                    status[k] = Hit;
        }
    }
}

} // namespace vx::engine
