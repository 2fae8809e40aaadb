// The merged results of an instance's documents and what the program reads back from them.
#include "textengine/BatchStore.h"

#include "textengine/ResultBlocks.h"
#include "textengine/WorkDatabase.h"
#include "textengine/WorkerPool.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

namespace vx::engine
{

namespace
{
    std::vector<std::string_view> splitLines(std::string_view text)
    {
        std::vector<std::string_view> out;
        forEachLine(text, [&](std::string_view l) { out.push_back(l); });
        return out;
    }
} // namespace

BatchStore::BatchStore(FormRegistry& forms, CategoryNames& categoryNames)
    : m_forms(forms)
    , m_categoryNames(categoryNames)
{
}

void BatchStore::clearBatches()
{
    m_batches.clear();
    m_leftoverText.clear();
    m_leftoverTextTypes.clear();
    m_recordIndexValid = false;
    m_recordIndex.clear();
    m_recordsWithHits.clear();
    m_expressionsValid = false;
    m_categoryExpressions.clear();
    m_counters = {};
    m_typesSeen = 0;
    for (OccurrenceCounts& c : m_categoryCounts)
        c = {};
    for (OccurrenceCounts& c : m_leftoverCounts)
        c = {};
    std::fill(m_typeOccurred.begin(), m_typeOccurred.end(), 0);
    std::fill(m_promotedCategoryOfType.begin(), m_promotedCategoryOfType.end(), kNone);
}

void BatchStore::clearAll()
{
    m_idsOfEntry.clear();
    m_idTable.reset();
    m_categoryCounts.clear();
    m_leftoverCounts.clear();
    m_typeOccurred.clear();
    m_promotedCategoryOfType.clear();
    clearBatches();
}

DatabaseSnapshot BatchStore::snapshot() const
{
    DatabaseSnapshot s;
    s.documents.reserve(m_counters.documents);
    s.leftovers.reserve(m_typesSeen);
    forEachDocument([&](const StoredBatch&, const DocEntry& d) {
        s.documents.push_back({ d.record, d.documentVariable, d.tokenCount, d.hitCount, d.weight });
    });
    for (uint32_t c = 0; c < m_categoryCounts.size(); ++c)
        if (m_categoryCounts[c].count)
            s.categories.push_back(
                { m_categoryNames.name(c), m_categoryCounts[c].frequency, m_categoryCounts[c].records });
    for (uint32_t t = 0; t < m_leftoverCounts.size(); ++t)
        if (m_leftoverCounts[t].count)
            s.leftovers.push_back(
                { std::string(m_forms.typeText(t)), m_leftoverCounts[t].frequency, m_leftoverCounts[t].records });
    return s;
}

// The ids of a form that has none by its entry yet: those the batch noted, or new ones (its type's
// too); kept by entry for the batches after it. Apart from the merge's loop, which then keeps its
// pointers in registers.
BatchStore::EntryIds BatchStore::newIds(const BatchResult& r, size_t i, uint32_t e)
{
    const bool knownForms = r.formIds.size() == r.forms.size();
    const bool knownTypes = r.typeIds.size() == r.leftovers.size();
    const Form& f = *r.forms[i];
    EntryIds ids;
    ids.form = knownForms && r.formIds[i] != kNone ? r.formIds[i] : m_forms.assignId(f);
    const uint32_t k = r.typeOfForm[i];
    ids.type = knownTypes && r.typeIds[k] != kNone ? r.typeIds[k] : m_forms.assignId(*f.type);
    if (e != kNone) {
        if (e >= m_idsOfEntry.size())
            m_idsOfEntry.resize(std::max<size_t>({ size_t(e) + 1, m_idsOfEntry.size() * 2, 1024 }));
        m_idsOfEntry[e] = ids;
    }
    return ids;
}

// Forms and types met for the first time get their ids in order of first occurrence (so the ids
// are those of one thread reading every document in order). The ids the batch's thread found given
// already (`formIds`, `typeIds`) are taken as they are: the merges run one at a time, so this is
// the part of the work that does not spread over the threads, and it touches only the forms that
// earlier batches still being merged met first.
void BatchStore::merge(BatchResult& r)
{
    StoredBatch b;
    b.lists = r.lists;
    // The ids of a table's entries as earlier merges found them: a form met by earlier batches costs
    // a look into this list instead of a read of the form and of its type.
    if (r.table != m_idTable.lock()) {
        m_idsOfEntry.clear();
        m_idTable = r.table;
    }
    const size_t formCount = r.forms.size();
    b.forms.resize(formCount);
    m_typeIdOfLocal.assign(r.leftovers.size(), kNone);
    // The merge runs on whichever thread read the batch before, so the lists it reads by entry and
    // by type are in another core's cache, and each read would wait for it: they are fetched some
    // forms ahead (most of the merge's time went into those two reads). The lists are read through
    // plain pointers; only a form without ids yet (a few in a run's later batches) may grow the
    // list by entry, which is then read again.
    constexpr size_t kAhead = 16;
    const size_t entryCount = std::min(r.entries.size(), formCount);
    const uint32_t* __restrict entries = r.entries.data();
    const uint32_t* __restrict typeOfForm = r.typeOfForm.data();
    uint32_t* __restrict formIds = b.forms.data();
    uint32_t* __restrict typeIdOfLocal = m_typeIdOfLocal.data();
    const EntryIds* idsOfEntry = m_idsOfEntry.data();
    size_t idsCount = m_idsOfEntry.size();
    const auto idsOf = [&](size_t i, uint32_t e) __attribute__((always_inline)) {
        EntryIds ids = e < idsCount ? idsOfEntry[e] : EntryIds {};
        if (__builtin_expect(ids.form == kNone, 0)) {
            ids = newIds(r, i, e);
            idsOfEntry = m_idsOfEntry.data();
            idsCount = m_idsOfEntry.size();
        }
        formIds[i] = ids.form;
        typeIdOfLocal[typeOfForm[i]] = ids.type;
    };
    size_t i = 0;
    for (; i + kAhead < entryCount; ++i) {
        const uint32_t ahead = entries[i + kAhead];
        __builtin_prefetch(&idsOfEntry[ahead < idsCount ? ahead : 0]);
        idsOf(i, entries[i]);
    }
    for (; i < entryCount; ++i)
        idsOf(i, entries[i]);
    for (; i < formCount; ++i)
        idsOf(i, kNone);
    if (m_forms.typeCount() > m_leftoverCounts.size()) {
        m_leftoverCounts.resize(m_forms.typeCount());
        m_typeOccurred.resize(m_forms.typeCount(), 0);
    }
    const size_t typeCount = r.leftovers.size();
    const OccurrenceCounts* __restrict batchCounts = r.leftovers.data();
    OccurrenceCounts* __restrict counts = m_leftoverCounts.data();
    uint8_t* __restrict occurred = m_typeOccurred.data();
    const size_t countsSize = m_leftoverCounts.size();
    uint32_t seen = 0;
    for (size_t k = 0; k < typeCount; ++k) {
        if (k + kAhead < typeCount && typeIdOfLocal[k + kAhead] < countsSize) {
            __builtin_prefetch(&counts[typeIdOfLocal[k + kAhead]]);
            __builtin_prefetch(&occurred[typeIdOfLocal[k + kAhead]]);
        }
        const uint32_t t = typeIdOfLocal[k];
        seen += occurred[t] == 0;
        occurred[t] = 1;
        counts[t].append(batchCounts[k]);
    }
    m_typesSeen += seen;
    for (const uint32_t c : r.categoriesHit) {
        if (c >= m_categoryCounts.size())
            m_categoryCounts.resize(c + 1);
        m_categoryCounts[c].append(r.categories[c]);
    }
    m_counters.add(r.counters);
    m_recordsWithHits.insert(r.recordsWithHits.begin(), r.recordsWithHits.end());
    // The entries of the table that have ids now, as far as there is none without.
    size_t withIds = r.table ? r.table->entriesWithIds() : 0;
    while (withIds < m_idsOfEntry.size() && m_idsOfEntry[withIds].form != kNone)
        ++withIds;
    if (r.table)
        r.table->setEntriesWithIds(static_cast<uint32_t>(withIds));
    keepOnDisk(r); // a batch read on the caller's thread
    b.stream = std::move(r.stream);
    b.hits = std::move(r.hits);
    b.docs = std::move(r.docs);
    m_batches.push_back(std::move(b));
}

// A form whose entry is below the table's mark has an id in the list the merge looks at first, so only
// the others are read: in a run's later batches almost every form has one, and reading each form and
// its type (made on other threads) cost the threads more than the merge saved.
void BatchStore::noteKnownIds(BatchResult& r)
{
    const uint32_t withIds = r.table ? r.table->entriesWithIds() : 0;
    const bool byEntry = r.entries.size() == r.forms.size();
    r.formIds.assign(r.forms.size(), kNone);
    r.typeIds.assign(r.leftovers.size(), kNone);
    for (size_t i = 0; i < r.forms.size(); ++i) {
        if (byEntry && r.entries[i] < withIds)
            continue;
        r.formIds[i] = r.forms[i]->knownId();
        r.typeIds[r.typeOfForm[i]] = r.forms[i]->type->knownId();
    }
}

uint32_t BatchStore::hitCategory(std::string_view line) const
{
    const uint32_t c = m_categoryNames.find(line);
    return c != kNone && c < m_categoryCounts.size() && m_categoryCounts[c].count > 0 ? c : kNone;
}

const std::vector<BatchStore::DocRef>* BatchStore::docsOfRecord(uint32_t record)
{
    if (!m_recordIndexValid) {
        m_recordIndex.clear();
        forEachDocument([&](const StoredBatch& b, const DocEntry& d) {
            m_recordIndex[d.record].push_back({ &b, &d });
        });
        m_recordIndexValid = true;
    }
    const auto it = m_recordIndex.find(record);
    return it == m_recordIndex.end() ? nullptr : &it->second;
}

std::string BatchStore::categories() const
{
    std::vector<std::string> names;
    for (uint32_t c = 0; c < m_categoryCounts.size(); ++c)
        if (m_categoryCounts[c].count)
            names.push_back(m_categoryNames.name(c));
    std::sort(names.begin(), names.end());
    return joinLines(names);
}

std::string BatchStore::categoryTable() const
{
    std::vector<std::string> names;
    for (uint32_t c = 0; c < m_categoryCounts.size(); ++c)
        if (m_categoryCounts[c].count)
            names.push_back(m_categoryNames.name(c));
    std::sort(names.begin(), names.end());
    std::vector<std::string> lines;
    lines.reserve(names.size());
    for (const std::string& name : names) {
        // Looked up by name as categoryFrequency and categoryNumberOfRecords do for the same lines.
        const uint32_t c = m_categoryNames.find(name);
        const bool known = c != kNone && c < m_categoryCounts.size();
        char number[64];
        const auto written = std::to_chars(number, number + sizeof number, known ? m_categoryCounts[c].frequency : 0.0);
        std::string line = name;
        line += '\t';
        line.append(number, written.ptr);
        line += '\t';
        line += std::to_string(known ? m_categoryCounts[c].records : 0u);
        lines.push_back(std::move(line));
    }
    return joinLines(lines);
}

// In byte order. The texts are sorted as views with their first eight bytes as a number (in an order
// that is the bytes' order), so that most comparisons read neither text, and joined into one string
// made at its final size: sorting copies of the texts was most of the time the program waited for
// this list after a run of many short documents.
std::string BatchStore::leftovers() const
{
    struct Key {
        uint64_t prefix;
        std::string_view text;
        uint32_t type;
    };
    std::vector<Key> keys;
    keys.reserve(m_typesSeen);
    size_t bytes = 0;
    for (uint32_t t = 0; t < m_leftoverCounts.size(); ++t)
        if (m_leftoverCounts[t].count) {
            const std::string_view text = m_forms.typeText(t);
            // The first eight bytes (missing ones zero) with the first byte highest.
            const uint64_t prefix = __builtin_bswap64(wordPrefix(text.data(), text.size(), text.size()));
            keys.push_back({ prefix, text, t });
            bytes += text.size();
        }
    // Equal prefixes (with their zero padding) leave the order to the whole texts.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return a.prefix != b.prefix ? a.prefix < b.prefix : a.text < b.text;
    });
    std::string out;
    out.reserve(bytes + 2 * keys.size());
    m_leftoverTextTypes.clear();
    m_leftoverTextTypes.reserve(keys.size());
    bool linePerType = true;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i)
            out += "\r\n";
        out += keys[i].text;
        linePerType &= !keys[i].text.empty();
        m_leftoverTextTypes.push_back(keys[i].type);
    }
    // Kept to answer for its lines without looking each up again (unless a line would not be a type).
    m_leftoverText = linePerType ? out : std::string();
    return out;
}

std::vector<uint32_t> BatchStore::typesOfLines(std::string_view items) const
{
    if (!m_leftoverText.empty() && items == m_leftoverText)
        return m_leftoverTextTypes;
    std::vector<uint32_t> types;
    forEachLine(items, [&](std::string_view line) { types.push_back(m_forms.findType(line)); });
    return types;
}

std::string BatchStore::categoryListOfExpressions(std::string_view category)
{
    const uint32_t id = m_categoryNames.find(category);
    if (id == kNone)
        return {};
    if (!m_expressionsValid) {
        // Gathered from the hits when first asked for: an expression is the types of the words a
        // hit covers, joined by "_".
        std::vector<std::set<std::string>> sets(m_categoryNames.size());
        const StoreReader reader = this->reader();
        std::vector<StoredToken> toks;
        std::vector<StoredHit> hits;
        forEachDocument([&](const StoredBatch& b, const DocEntry& d) {
            if (!d.hitCount)
                return;
            reader.tokens(b, d, toks);
            reader.hits(b, d, toks, hits);
            for (const StoredHit& h : hits) {
                std::string e;
                for (uint32_t k = 0; k < h.tokens; ++k) {
                    if (k)
                        e += '_';
                    e += toks[h.token + k].form->type->text;
                }
                sets[h.category].insert(std::move(e));
            }
        });
        m_categoryExpressions.assign(sets.size(), {});
        for (size_t c = 0; c < sets.size(); ++c)
            m_categoryExpressions[c].assign(sets[c].begin(), sets[c].end());
        m_expressionsValid = true;
    }
    return id < m_categoryExpressions.size() ? joinLines(m_categoryExpressions[id]) : std::string();
}

std::string BatchStore::tokens() const
{
    if (m_batches.empty() || m_batches.back().docs.empty())
        return {};
    std::vector<StoredToken> toks;
    reader().tokens(m_batches.back(), m_batches.back().docs.back(), toks);
    std::vector<std::string> out;
    for (const StoredToken& t : toks)
        out.push_back(t.form->type->text);
    return joinLines(out);
}

std::string BatchStore::tokenTransformations() const
{
    // Occurrences of each form, read from the stream.
    std::vector<uint64_t> counts(m_forms.formCount(), 0);
    for (const StoredBatch& b : m_batches)
        for (const DocEntry& d : b.docs) {
            const uint8_t* p = b.stream.data() + d.streamOffset;
            for (uint32_t k = 0; k < d.tokenCount; ++k) {
                ++counts[b.forms[tokens::readForm(p)]];
            }
        }
    std::map<std::pair<std::string, std::string>, uint64_t> agg;
    for (uint32_t id = 0; id < counts.size(); ++id) {
        if (!counts[id])
            continue;
        const Form& f = m_forms.form(id);
        const std::string& type = f.type->text;
        const bool removed = f.removed && !f.typeExcluded;
        if (f.folded != type || removed)
            agg[{ f.folded, removed ? std::string() : type }] += counts[id];
    }
    std::vector<std::string> lines;
    for (const auto& [k, n] : agg)
        lines.push_back(k.first + "=" + k.second + "=" + std::to_string(n));
    return joinLines(lines);
}

std::string BatchStore::sparsedText(uint32_t record, std::string_view unit)
{
    const auto* docs = docsOfRecord(record);
    if (!docs)
        return {};
    const char u = unit.empty() ? 'D' : static_cast<char>(std::toupper(static_cast<unsigned char>(unit[0])));
    std::vector<std::string> lines;
    std::vector<StoredToken> toks;
    const StoreReader reader = this->reader();
    for (const DocRef& r : *docs) {
        reader.tokens(*r.batch, *r.doc, toks);
        std::string cur;
        uint32_t key = 0;
        bool started = false;
        for (const StoredToken& t : toks) {
            if (t.status == Excluded)
                continue;
            const uint32_t k = u == 'S' ? t.sentence : u == 'P' ? t.line : 0;
            if (started && k != key) {
                lines.push_back(std::move(cur));
                cur.clear();
            }
            key = k;
            started = true;
            if (!cur.empty())
                cur += ' ';
            cur += t.form->type->text;
        }
        if (started)
            lines.push_back(std::move(cur));
    }
    return joinLines(lines);
}

std::vector<double> BatchStore::categoryFrequency(std::string_view items, uint32_t record)
{
    const std::vector<std::string_view> lines = splitLines(items);
    std::vector<double> out(lines.size(), 0.0);
    std::unordered_map<uint32_t, size_t> wanted;
    for (size_t i = 0; i < lines.size(); ++i) {
        const uint32_t c = m_categoryNames.find(lines[i]);
        if (c == kNone)
            continue;
        if (record == 0)
            out[i] = c < m_categoryCounts.size() ? m_categoryCounts[c].frequency : 0.0;
        else
            wanted.emplace(c, i);
    }
    if (record == 0 || wanted.empty())
        return out;
    const StoreReader reader = this->reader();
    std::vector<StoredToken> toks;
    std::vector<StoredHit> hits;
    if (const auto* docs = docsOfRecord(record))
        for (const DocRef& r : *docs) {
            if (!r.doc->hitCount)
                continue;
            reader.tokens(*r.batch, *r.doc, toks);
            reader.hits(*r.batch, *r.doc, toks, hits);
            for (const StoredHit& h : hits) {
                const auto it = wanted.find(h.category);
                if (it != wanted.end())
                    out[it->second] += h.weight * r.doc->weight;
            }
        }
    return out;
}

std::vector<double> BatchStore::leftoverFrequency(std::string_view items, uint32_t record)
{
    const std::vector<uint32_t> types = typesOfLines(items);
    std::vector<double> out(types.size(), 0.0);
    std::unordered_map<uint32_t, size_t> wanted;
    for (size_t i = 0; i < types.size(); ++i) {
        const uint32_t t = types[i];
        if (t == kNone)
            continue;
        if (record == 0)
            out[i] = m_leftoverCounts[t].frequency;
        else
            wanted.emplace(t, i);
    }
    if (record == 0 || wanted.empty())
        return out;
    const StoreReader reader = this->reader();
    std::vector<StoredToken> toks;
    if (const auto* docs = docsOfRecord(record))
        for (const DocRef& r : *docs) {
            reader.tokens(*r.batch, *r.doc, toks);
            for (const StoredToken& t : toks) {
                if (t.status != Leftover)
                    continue;
                const auto it = wanted.find(t.form->type->id);
                if (it != wanted.end())
                    out[it->second] += r.doc->weight;
            }
        }
    return out;
}

std::vector<uint32_t> BatchStore::categoryNumberOfRecords(std::string_view items) const
{
    const std::vector<std::string_view> lines = splitLines(items);
    std::vector<uint32_t> out(lines.size(), 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        const uint32_t c = m_categoryNames.find(lines[i]);
        if (c != kNone && c < m_categoryCounts.size())
            out[i] = m_categoryCounts[c].records;
    }
    return out;
}

std::vector<uint32_t> BatchStore::leftoverNumberOfRecords(std::string_view items) const
{
    const std::vector<uint32_t> types = typesOfLines(items);
    std::vector<uint32_t> out(types.size(), 0);
    for (size_t i = 0; i < types.size(); ++i) {
        const uint32_t t = types[i];
        if (t != kNone)
            out[i] = m_leftoverCounts[t].records;
    }
    return out;
}

// Leftover words chosen by the user become categories of their own: their occurrences turn into
// hits of a category named after the word. Each batch is patched on its own (on the worker threads)
// and the counts are appended batch after batch, so the result does not depend on the threads.
void BatchStore::convertLeftoverToCategory(std::string_view words)
{
    std::vector<uint32_t> promoted; // the types promoted now
    for (std::string_view w : splitLines(words)) {
        w = trimView(w);
        const uint32_t t = m_forms.findType(w);
        if (t == kNone || !m_leftoverCounts[t].count)
            continue;
        if (m_promotedCategoryOfType.size() < m_leftoverCounts.size())
            m_promotedCategoryOfType.resize(m_leftoverCounts.size(), kNone);
        if (m_promotedCategoryOfType[t] == kNone) {
            m_promotedCategoryOfType[t] = m_categoryNames.id(std::string(w));
            promoted.push_back(t);
        }
    }
    if (promoted.empty())
        return;
    m_categoryCounts.resize(m_categoryNames.size());
    m_expressionsValid = false;
    // Each category a type is promoted to now has a slot: a batch counts its occurrences by slot, in
    // an array, where a map of categories cost a lookup for every occurrence. (Two types may become
    // one category, whose occurrences are then counted together, in document order.)
    std::vector<uint32_t> slotOfType(m_leftoverCounts.size(), kNone);
    std::vector<uint32_t> categoryOfSlot;
    {
        std::unordered_map<uint32_t, uint32_t> slotOfCategory;
        for (uint32_t t : promoted) {
            const auto [it, isNew] = slotOfCategory.try_emplace(
                m_promotedCategoryOfType[t], static_cast<uint32_t>(categoryOfSlot.size()));
            if (isNew)
                categoryOfSlot.push_back(m_promotedCategoryOfType[t]);
            slotOfType[t] = it->second;
        }
    }
    // The slot of every form by its id, found once: each batch's forms would cost two reads of
    // forms and types scattered in memory (most forms are in every batch); found on the threads, in
    // ranges of ids.
    std::vector<uint32_t> slotOfFormId(m_forms.formCount());
    constexpr size_t kRange = 4096;
    WorkerPool::instance().forEach((slotOfFormId.size() + kRange - 1) / kRange, [&](size_t r) {
        const size_t end = std::min(slotOfFormId.size(), (r + 1) * kRange);
        for (size_t f = r * kRange; f < end; ++f) {
            const uint32_t t = m_forms.form(static_cast<uint32_t>(f)).type->id;
            slotOfFormId[f] = t < slotOfType.size() ? slotOfType[t] : kNone;
        }
    });

    struct Part {
        std::vector<OccurrenceCounts> counts; // by slot (empty while the batch has none)
        std::vector<uint32_t> order; // slots in order of first hit
        uint64_t added = 0;
        uint32_t documentsHit = 0;
        std::vector<uint32_t> recordsHit;
    };
    std::vector<StoredBatch*> batches;
    for (StoredBatch& b : m_batches)
        batches.push_back(&b);
    std::vector<Part> parts(batches.size());
    WorkerPool::instance().forEach(batches.size(), [&](size_t bi) {
        StoredBatch& b = *batches[bi];
        Part& part = parts[bi];
        // The slot of each form of the batch whose type is promoted now.
        std::vector<uint32_t> slotOfForm(b.forms.size(), kNone);
        bool any = false;
        for (size_t i = 0; i < b.forms.size(); ++i) {
            slotOfForm[i] = slotOfFormId[b.forms[i]];
            any |= slotOfForm[i] != kNone;
        }
        if (!any)
            return;
        part.counts.resize(categoryOfSlot.size());
        for (DocEntry& d : b.docs) {
            // A token's status is in the low bits of its first byte: the stream is patched in place.
            uint8_t* p = b.stream.data() + d.streamOffset;
            uint32_t added = 0;
            for (uint32_t k = 0; k < d.tokenCount; ++k) {
                uint8_t* first = p;
                const uint8_t* next = p;
                const uint32_t form = tokens::readForm(next);
                p += next - first;
                if ((*first & tokens::kStatusMask) != Leftover)
                    continue;
                const uint32_t slot = slotOfForm[form];
                if (slot == kNone)
                    continue;
                *first = static_cast<uint8_t>((*first & ~tokens::kStatusMask) | Promoted);
                OccurrenceCounts& c = part.counts[slot];
                if (c.count == 0)
                    part.order.push_back(slot);
                c.add(d.record, d.weight);
                ++added;
            }
            if (!added)
                continue;
            part.added += added;
            if (!d.hitCount) {
                ++part.documentsHit;
                part.recordsHit.push_back(d.record);
            }
            d.hitCount += added;
        }
    });
    for (const Part& part : parts) {
        for (uint32_t slot : part.order)
            m_categoryCounts[categoryOfSlot[slot]].append(part.counts[slot]);
        m_counters.leftoverTokens -= part.added;
        m_counters.tokenHits += part.added;
        m_counters.documentHits += part.documentsHit;
        m_recordsWithHits.insert(part.recordsHit.begin(), part.recordsHit.end());
    }
    for (uint32_t t : promoted)
        m_leftoverCounts[t] = {};
}

} // namespace vx::engine
