// The record-by-item table, built from the store in one pass over the batch, its documents read on the
// library's threads.
#include "textengine/RecordTable.h"

#include "textengine/BatchStore.h"
#include "textengine/DocumentBlocks.h"

#include <algorithm>
#include <unordered_set>

namespace vx::engine
{

namespace
{
    // The open row of one record while its documents are read: every sum in a dense vector, with the
    // item lines it touched. The sums grow by the same additions in the same order as a dense row, so
    // the values are those of one.
    class RecordRowSums
    {
    public:
        explicit RecordRowSums(size_t items)
            : m_sums(items, 0.0)
            , m_touched(items, 0)
        {
        }
        void add(size_t item, double value)
        {
            if (!m_touched[item]) {
                m_touched[item] = 1;
                m_lines.push_back(static_cast<uint32_t>(item));
            }
            m_sums[item] += value;
        }
        // Takes up a row again (a record whose documents do not follow one another).
        void resume(const std::vector<ItemFrequency>& cells)
        {
            for (const ItemFrequency& c : cells)
                add(c.item, c.frequency);
        }
        // The cells other than 0 by item line; the sums are then empty again.
        void closeInto(std::vector<ItemFrequency>& cells)
        {
            std::sort(m_lines.begin(), m_lines.end());
            cells.clear();
            for (const uint32_t line : m_lines) {
                if (m_sums[line] != 0)
                    cells.push_back({ line, 0, m_sums[line] });
                m_sums[line] = 0;
                m_touched[line] = 0;
            }
            m_lines.clear();
        }

    private:
        std::vector<double> m_sums;
        std::vector<uint8_t> m_touched;
        std::vector<uint32_t> m_lines;
    };
} // namespace

void RecordTable::build(const BatchStore& store, std::string_view items, std::string_view kinds)
{
    std::vector<std::string_view> lines;
    forEachLine(items, [&](std::string_view l) { lines.push_back(l); });
    // A category line ('C') counts the dictionary's hits of its category, not those of a promoted word of
    // its name; a word line ('W') counts the word's occurrences, left over or promoted.
    std::unordered_map<uint32_t, size_t> cats, types;
    std::unordered_set<uint32_t> dictionaryOnly, promotedWords;
    for (size_t i = 0; i < lines.size(); ++i) {
        const char kind = i < kinds.size() ? kinds[i] : '?';
        const uint32_t c = kind == 'W' ? kNone : store.categoryId(lines[i]);
        if (c != kNone) {
            cats.emplace(c, i);
            if (kind == 'C')
                dictionaryOnly.insert(c);
        } else if (kind != 'C') {
            const uint32_t t = store.typeId(lines[i]);
            if (t != kNone && types.emplace(t, i).second && kind == 'W')
                promotedWords.insert(t);
        }
    }
    clear();
    m_items = lines.size();

    // The documents are read on the library's threads, a block of them at a time: each gives the
    // additions it makes to its record's row, in the order the row takes them, and this thread adds
    // them up document after document. So every cell is the same sum for any number of threads.
    struct DocumentAdditions {
        uint32_t record = 0;
        double tokens = 0;
        std::vector<std::pair<uint32_t, double>> cells; // (item line, value) in the order added
    };
    const StoreReader reader = store.reader();
    struct Scratch {
        std::vector<StoredToken> toks;
        std::vector<StoredHit> hits;
    };
    const auto readDocument = [&](const StoredBatch& b, const DocEntry& d, Scratch& s, DocumentAdditions& out) {
        std::vector<StoredToken>& toks = s.toks;
        std::vector<StoredHit>& hits = s.hits;
        out.record = d.record;
        out.tokens = d.tokenCount * d.weight;
        out.cells.clear();
        if (d.hitCount || !types.empty())
            reader.tokens(b, d, toks);
        if (d.hitCount && !cats.empty()) {
            reader.hits(b, d, toks, hits);
            for (const StoredHit& h : hits) {
                if (h.promoted && dictionaryOnly.count(h.category))
                    continue;
                const auto it = cats.find(h.category);
                if (it != cats.end())
                    out.cells.emplace_back(static_cast<uint32_t>(it->second), h.weight * d.weight);
            }
        }
        if (!types.empty())
            for (const StoredToken& t : toks)
                if (t.status == Leftover || (t.status == Promoted && promotedWords.count(t.form->type->id))) {
                    const auto it = types.find(t.form->type->id);
                    if (it != types.end())
                        out.cells.emplace_back(static_cast<uint32_t>(it->second), d.weight);
                }
    };

    // The rows are summed apart (a record's documents need not follow one another), then laid side by
    // side in one array.
    struct OpenRow {
        std::vector<ItemFrequency> cells; // by item line
        double tokens = 0;
    };
    std::unordered_map<uint32_t, OpenRow> rows;
    RecordRowSums sums(lines.size());
    OpenRow* open = nullptr;
    uint32_t openRecord = 0;
    readDocumentsInOrder<DocumentAdditions, Scratch>(store, readDocument, [&](const DocumentAdditions& a) {
        if (!open || openRecord != a.record) {
            if (open)
                sums.closeInto(open->cells);
            open = &rows[a.record];
            openRecord = a.record;
            sums.resume(open->cells);
        }
        for (const auto& [line, value] : a.cells)
            sums.add(line, value);
        open->tokens += a.tokens;
    });
    if (open)
        sums.closeInto(open->cells);

    std::vector<uint32_t> records;
    records.reserve(rows.size());
    size_t total = 0;
    for (const auto& [record, row] : rows) {
        records.push_back(record);
        total += row.cells.size();
    }
    std::sort(records.begin(), records.end());
    m_cells.reserve(total);
    m_rows.reserve(rows.size());
    for (const uint32_t record : records) {
        OpenRow& row = rows[record];
        m_rows[record] = { m_cells.size(), row.cells.size(), row.tokens };
        m_cells.insert(m_cells.end(), row.cells.begin(), row.cells.end());
        row.cells = {};
    }
    m_exists = true;
}

std::vector<double> RecordTable::row(uint32_t record) const
{
    const auto it = m_rows.find(record);
    if (it == m_rows.end())
        return {};
    std::vector<double> out(m_items + 1, 0.0);
    for (const ItemFrequency& c : cells(record))
        out[c.item] = c.frequency;
    out[m_items] = it->second.tokens;
    return out;
}

std::span<const ItemFrequency> RecordTable::cells(uint32_t record) const
{
    const auto it = m_rows.find(record);
    if (it == m_rows.end())
        return {};
    return { m_cells.data() + it->second.first, it->second.count };
}

std::vector<double> RecordTable::positiveRow(uint32_t record) const
{
    const auto it = m_rows.find(record);
    if (it == m_rows.end())
        return {};
    std::vector<double> out { static_cast<double>(m_items + 1), it->second.tokens };
    for (const ItemFrequency& c : cells(record))
        if (c.frequency > 0) {
            out.push_back(static_cast<double>(c.item));
            out.push_back(c.frequency);
        }
    return out;
}

} // namespace vx::engine
