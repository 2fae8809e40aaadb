// Builds the unit-by-item table of an instance's batch: the counting input of the co-occurrence and
// frequency matrices. It runs on the caller's thread so that the background job that counts owns
// all it reads and the instance stays free for the program.
#include "textengine/ItemUnits.h"

#include "textengine/BatchStore.h"

#include <algorithm>
#include <map>

namespace vx::engine
{

namespace
{

    struct UnitOccurrence {
        uint64_t unit;
        uint32_t item;
        bool operator<(const UnitOccurrence& o) const { return unit != o.unit ? unit < o.unit : item < o.item; }
    };

    // Sorted occurrences of one document become its units (or add to a record's unit).
    void emitUnits(std::vector<UnitOccurrence>& occ, UnitTable& out)
    {
        std::sort(occ.begin(), occ.end());
        for (size_t i = 0; i < occ.size();) {
            UnitItems unit;
            const uint64_t key = occ[i].unit;
            while (i < occ.size() && occ[i].unit == key) {
                if (!unit.empty() && unit.back().first == occ[i].item)
                    ++unit.back().second;
                else
                    unit.emplace_back(occ[i].item, 1u);
                ++i;
            }
            out.push_back(std::move(unit));
        }
    }

} // namespace

UnitTable itemUnits(const BatchStore& store, std::string_view items, char unit, uint32_t window)
{
    // An item line is a category that has hits, or else a leftover word (as for locations).
    std::unordered_map<uint32_t, std::vector<uint32_t>> cats, types;
    uint32_t lineNo = 0;
    forEachLine(items, [&](std::string_view line) {
        const uint32_t c = store.hitCategory(line);
        if (c != kNone) {
            cats[c].push_back(lineNo);
        } else {
            const uint32_t t = store.typeId(line);
            if (t != kNone)
                types[t].push_back(lineNo);
        }
        ++lineNo;
    });
    UnitTable out;
    if (cats.empty() && types.empty())
        return out;

    const bool byRecord = unit == 'R' && window == 0;
    std::map<uint32_t, std::map<uint32_t, uint32_t>> records;
    std::vector<StoredToken> toks;
    std::vector<StoredHit> hits;
    std::vector<uint32_t> firstOfSentence, firstOfLine;
    std::vector<UnitOccurrence> occ;
    const StoreReader reader = store.reader();
    store.forEachDocument([&](const StoredBatch& b, const DocEntry& d) {
        // Hits keep only their token number: sentence and paragraph come from the token store.
        reader.tokens(b, d, toks);
        if (window > 0 && (unit == 'S' || unit == 'P')) {
            std::vector<uint32_t>& first = unit == 'S' ? firstOfSentence : firstOfLine;
            first.clear();
            for (uint32_t k = 0; k < toks.size(); ++k) {
                const uint32_t bound = unit == 'S' ? toks[k].sentence : toks[k].line;
                if (bound >= first.size())
                    first.resize(bound + 1, k);
            }
        }
        auto keyOf = [&](uint32_t token, uint32_t sentence, uint32_t line) -> uint64_t {
            const uint32_t bound = unit == 'S' ? sentence : unit == 'P' ? line : 0;
            if (window == 0)
                return bound;
            uint32_t start = 0;
            if (unit == 'S' && bound < firstOfSentence.size())
                start = firstOfSentence[bound];
            else if (unit == 'P' && bound < firstOfLine.size())
                start = firstOfLine[bound];
            return (static_cast<uint64_t>(bound) << 32) | ((token - start) / window);
        };
        occ.clear();
        if (!cats.empty() && d.hitCount) {
            reader.hits(b, d, toks, hits);
            for (const StoredHit& h : hits) {
                const auto it = cats.find(h.category);
                if (it != cats.end())
                    for (uint32_t item : it->second)
                        occ.push_back({ keyOf(h.token, toks[h.token].sentence, toks[h.token].line), item });
            }
        }
        if (!types.empty())
            for (uint32_t k = 0; k < toks.size(); ++k) {
                const StoredToken& t = toks[k];
                if (t.status != Leftover)
                    continue;
                const auto it = types.find(t.form->type->id);
                if (it != types.end())
                    for (uint32_t item : it->second)
                        occ.push_back({ keyOf(k, t.sentence, t.line), item });
            }
        if (byRecord) {
            std::map<uint32_t, uint32_t>& r = records[d.record];
            for (const UnitOccurrence& o : occ)
                ++r[o.item];
        } else {
            emitUnits(occ, out);
        }
    });
    for (const auto& [record, counts] : records)
        if (!counts.empty())
            out.emplace_back(counts.begin(), counts.end());
    return out;
}

} // namespace vx::engine
