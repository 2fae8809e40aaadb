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
    void normalize(DocumentPass::OccurrenceList& out)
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
        const OccurrenceList& targets = occurrencesOf(r.target);
        if (targets.empty())
            continue;
        // A word or phrase operand is looked for in its list; a category in the hits made before
        // the rule (those of the rule itself do not count for it).
        m_operands.clear();
        for (const CompiledLists::Operand& o : r.operands)
            m_operands.push_back(o.category < 0 ? OperandSource { &occurrencesOf(o), 0, 0 }
                                                : OperandSource { nullptr, static_cast<uint32_t>(o.category), m_hits.size() });
        for (const Occ& t : targets)
            if (ruleHolds(r, t))
                addRuleHit(r, ruleIndex, t);
    }
}

// Where each rule operand that is a word or phrase occurs in the document, in one pass.
void DocumentPass::collectRuleOperands()
{
    for (OccurrenceList& o : m_operandOccurrences)
        o.clear();
    const auto& entries = L->operandEntries();
    for (size_t k = 0; k < m_ruleStartCount; ++k) {
        const uint32_t i = m_ruleStarts[k];
        for (const uint32_t e : formOf(i).operands) {
            const CompiledLists::Entry& en = entries[e];
            if (restMatchesAt(en, i)) {
                const auto len = static_cast<uint32_t>(en.atoms.size());
                m_operandOccurrences[e].push_back({ i, len });
                m_longestOccurrence = std::max(m_longestOccurrence, len);
            }
        }
    }
}

// Where each category that is a rule's target was hit: gathered from the dictionary hits in one
// pass; gathered again (occurrencesOf) only after a rule added hits of that category. A category
// has at most one dictionary hit at a token (the matcher counts each category once at a start) and
// the hits are in token order, so each list is in document order as gathered. Categories that are
// operands are looked for among the hits near each target (conditionHolds).
void DocumentPass::gatherRuleCategories()
{
    const size_t categories = L->categoryCount();
    if (m_categoryOccurrences.size() < categories) {
        m_categoryOccurrences.resize(categories);
        m_lazyOccurrences.resize(categories);
    }
    m_lazyEnd.assign(categories, kNoList);
    m_categoryState.assign(categories, Unused);
    bool any = false;
    for (const CompiledLists::Rule& r : L->rules())
        if (r.target.category >= 0) {
            m_categoryState[static_cast<size_t>(r.target.category)] = Stale;
            any = true;
        }
    if (!any)
        return;
    // Each hit is written where its category's list goes on; a category no rule refers to writes
    // into one spare place without moving on, so the loop has no branch.
    const size_t n = m_hits.size();
    Occ spare;
    m_gatherAt.assign(categories, &spare);
    m_gatherStep.assign(categories, 0);
    for (size_t c = 0; c < categories; ++c)
        if (m_categoryState[c] == Stale) {
            m_categoryOccurrences[c].resize(n);
            m_gatherAt[c] = m_categoryOccurrences[c].data();
            m_gatherStep[c] = 1;
        }
    Occ** __restrict at = m_gatherAt.data();
    const uint32_t* __restrict step = m_gatherStep.data();
    for (const HitRec& h : m_hits) {
        Occ* p = at[h.category];
        *p = { h.token, h.tokens };
        at[h.category] = p + step[h.category];
    }
    for (size_t c = 0; c < categories; ++c)
        if (m_categoryState[c] == Stale) {
            OccurrenceList& list = m_categoryOccurrences[c];
            list.resize(static_cast<size_t>(at[c] - list.data()));
            m_categoryState[c] = Current;
        }
}

const DocumentPass::OccurrenceList& DocumentPass::occurrencesOf(const CompiledLists::Operand& o)
{
    if (o.category < 0)
        return m_operandOccurrences[o.entry];
    const auto c = static_cast<size_t>(o.category);
    OccurrenceList& out = m_categoryOccurrences[c];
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

// The occurrences of a category among the first `end` hits, in document order, each once: for a
// condition whose window holds many hits. Kept until the hits before `end` change (next document).
const DocumentPass::OccurrenceList& DocumentPass::categoryAsOf(uint32_t category, size_t end)
{
    OccurrenceList& out = m_lazyOccurrences[category];
    if (m_lazyEnd[category] != end) {
        out.clear();
        for (size_t k = 0; k < end; ++k)
            if (m_hits[k].category == category)
                out.push_back({ m_hits[k].token, m_hits[k].tokens });
        normalize(out);
        m_lazyEnd[category] = end;
    }
    return out;
}

bool DocumentPass::ruleHolds(const CompiledLists::Rule& r, const Occurrence& target)
{
    bool all = true, any = false;
    for (size_t k = 0; k < r.ops.size(); ++k) {
        const bool ok = conditionHolds(r.ops[k], r.conditions[k], m_operands[k], target);
        all = all && ok;
        any = any || ok;
    }
    return r.matchAll ? all : any;
}

// One condition of a rule at one target: whether an operand occurrence lies where the condition
// allows (negated operators: whether none does).
bool DocumentPass::conditionHolds(
    CompiledLists::Op op, const CompiledLists::Condition& c, const OperandSource& operand, const Occurrence& t)
{
    using Op = CompiledLists::Op;
    const uint32_t tEnd = t.first + t.count - 1;
    // Operands are in document order: only those that start in the window the condition allows can
    // match, [low, high) in tokens, so the search starts and stops there.
    uint64_t low = 0, high = ~uint64_t(0);
    // A sentence or a line is a run of tokens: [unitBegin, unitEnd). The marks of the target's
    // unit lie next to the target's own mark (one more at each change of line or sentence in it):
    // a few are stepped over, a long run is searched.
    uint32_t unitBegin = 0, unitEnd = ~uint32_t(0);
    if (c.unit == 'S' || c.unit == 'P') {
        const UnitMark* first = m_marks.get();
        const UnitMark* last = first + m_markCount + 1; // with the end mark
        const UnitMark* tt = &unitOf(t.first);
        const auto unitBounds = [&](auto unit) {
            const uint32_t u = unit(*tt);
            const UnitMark* b = tt;
            for (int step = 0; step < 4 && b > first && unit(b[-1]) == u; ++step)
                --b;
            if (b > first && unit(b[-1]) == u)
                b = partitionPoint(first, b, [&](const UnitMark& m) { return unit(m) < u; });
            const UnitMark* e = tt + 1;
            for (int step = 0; step < 4 && e < last && unit(*e) <= u; ++step)
                ++e;
            if (e < last && unit(*e) <= u)
                e = partitionPoint(e, last, [&](const UnitMark& m) { return unit(m) <= u; });
            unitBegin = b->token;
            unitEnd = e->token;
        };
        if (c.unit == 'S')
            unitBounds([](const UnitMark& m) { return m.sentence; });
        else
            unitBounds([](const UnitMark& m) { return m.line; });
        low = unitBegin;
        high = unitEnd;
    }
    if (c.distance > 0) {
        // An operand may start up to its length before the reach: the longest occurrence of the
        // document bounds that (the loop below tests each one's own distance).
        const uint64_t reach = static_cast<uint64_t>(c.distance) + m_longestOccurrence - 1;
        low = std::max<uint64_t>(low, t.first > reach ? t.first - reach : 0);
        high = std::min<uint64_t>(high, static_cast<uint64_t>(tEnd) + static_cast<uint64_t>(c.distance) + 1);
    }
    if (op == Op::Before || op == Op::NotBefore)
        low = std::max<uint64_t>(low, static_cast<uint64_t>(tEnd) + 1);
    else if (op == Op::After || op == Op::NotAfter)
        high = std::min<uint64_t>(high, t.first);
    bool exists = false;
    const auto test = [&](uint32_t first, uint32_t count) {
        const uint32_t oEnd = first + count - 1;
        if (first <= tEnd && t.first <= oEnd)
            return; // the target itself
        if (first < unitBegin || first >= unitEnd)
            return;
        const bool after = first > tEnd;
        const uint32_t distance = after ? first - tEnd : t.first - oEnd;
        const bool near = c.distance <= 0 || distance <= static_cast<uint32_t>(c.distance);
        if (op == Op::Before || op == Op::NotBefore)
            exists = near && after;
        else if (op == Op::After || op == Op::NotAfter)
            exists = near && !after;
        else
            exists = near;
    };
    const auto inList = [&](const OccurrenceList& list) {
        const Occ* const end = list.data() + list.size();
        const Occ* const lo = partitionPoint(list.data(), end, [&](const Occ& o) { return o.first < low; });
        const Occ* const hi = partitionPoint(lo, end, [&](const Occ& o) { return o.first < high; });
        for (const Occ* o = lo; o < hi && !exists; ++o)
            test(o->first, o->count);
    };
    if (operand.list) {
        inList(*operand.list);
    } else {
        // A category: the dictionary's hits in the window (they are in token order), then the rule
        // hits made before the rule; a window of many hits is looked at through the category's list.
        const HitRec* const hits = m_hits.data();
        const HitRec* const dictionaryEnd = hits + m_dictionaryHitCount;
        const HitRec* const a = partitionPoint(hits, dictionaryEnd, [&](const HitRec& h) { return h.token < low; });
        const HitRec* const b = partitionPoint(a, dictionaryEnd, [&](const HitRec& h) { return h.token < high; });
        if (b - a > kWindowHits) {
            inList(categoryAsOf(operand.category, operand.hitsEnd));
        } else {
            for (const HitRec* h = a; h < b && !exists; ++h)
                if (h->category == operand.category)
                    test(h->token, h->tokens);
            for (const HitRec* h = dictionaryEnd; h < hits + operand.hitsEnd && !exists; ++h)
                if (h->category == operand.category && h->token >= low && h->token < high)
                    test(h->token, h->tokens);
        }
    }
    const bool negated = op == Op::Not || op == Op::NotNear || op == Op::NotBefore || op == Op::NotAfter;
    return negated ? !exists : exists;
}

// A rule hit counts at its target with the rule's weight; the target's words that were leftovers
// become hits, and the rule's category is gathered again if a later rule refers to it.
void DocumentPass::addRuleHit(const CompiledLists::Rule& r, uint32_t ruleIndex, const Occurrence& t)
{
    m_hits.push_back({ r.category, ruleIndex << 1 | 1, t.first, t.count, r.weight });
    m_longestOccurrence = std::max(m_longestOccurrence, t.count);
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
