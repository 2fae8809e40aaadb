// The record-by-item table, built from the store in one pass over the batch.
#include "textengine/RecordTable.h"

#include "textengine/BatchStore.h"

namespace vx::engine
{

void RecordTable::build(const BatchStore& store, std::string_view items)
{
    std::vector<std::string_view> lines;
    forEachLine(items, [&](std::string_view l) { lines.push_back(l); });
    std::unordered_map<uint32_t, size_t> cats, types;
    for (size_t i = 0; i < lines.size(); ++i) {
        const uint32_t c = store.categoryId(lines[i]);
        if (c != kNone) {
            cats.emplace(c, i);
        } else {
            const uint32_t t = store.typeId(lines[i]);
            if (t != kNone)
                types.emplace(t, i);
        }
    }
    m_rows.clear();
    const StoreReader reader = store.reader();
    std::vector<StoredToken> toks;
    std::vector<StoredHit> hits;
    store.forEachDocument([&](const StoredBatch& b, const DocEntry& d) {
        std::vector<double>& row = m_rows[d.record];
        row.resize(lines.size() + 1, 0.0);
        if (d.hitCount || !types.empty())
            reader.tokens(b, d, toks);
        if (d.hitCount && !cats.empty()) {
            reader.hits(b, d, toks, hits);
            for (const StoredHit& h : hits) {
                const auto it = cats.find(h.category);
                if (it != cats.end())
                    row[it->second] += h.weight * d.weight;
            }
        }
        if (!types.empty())
            for (const StoredToken& t : toks)
                if (t.status == Leftover) {
                    const auto it = types.find(t.form->type->id);
                    if (it != types.end())
                        row[it->second] += d.weight;
                }
        row[lines.size()] += d.tokenCount * d.weight;
    });
    m_exists = true;
}

std::vector<double> RecordTable::row(uint32_t record) const
{
    const auto it = m_rows.find(record);
    return it == m_rows.end() ? std::vector<double> {} : it->second;
}

} // namespace vx::engine
