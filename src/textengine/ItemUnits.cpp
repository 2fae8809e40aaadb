// Builds the unit-by-item table of an instance's batch: the counting input of the co-occurrence and
// frequency matrices. It is built within the caller's call (its documents read on the library's
// threads) so that the background job that counts owns all it reads and the instance stays free for
// the program.
#include "textengine/ItemUnits.h"

#include "textengine/BatchStore.h"
#include "textengine/DocumentBlocks.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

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
    // What one document gives: its units, or (by record) its occurrences, which add to its record's unit.
    struct DocumentUnits {
        uint32_t record = 0;
        std::vector<UnitOccurrence> occ;
        UnitTable units;
    };
    // What a thread reads a document with, kept from one document to the next.
    struct Scratch {
        std::vector<StoredToken> toks;
        std::vector<StoredHit> hits;
        std::vector<uint32_t> firstOfSentence, firstOfLine;
    };
    const StoreReader reader = store.reader();
    const auto readDocument = [&](const StoredBatch& b, const DocEntry& d, Scratch& s, DocumentUnits& out) {
        std::vector<StoredToken>& toks = s.toks;
        out.record = d.record;
        out.occ.clear();
        out.units.clear();
        // Hits keep only their token number: sentence and paragraph come from the token store.
        reader.tokens(b, d, toks);
        if (window > 0 && (unit == 'S' || unit == 'P')) {
            std::vector<uint32_t>& first = unit == 'S' ? s.firstOfSentence : s.firstOfLine;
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
            if (unit == 'S' && bound < s.firstOfSentence.size())
                start = s.firstOfSentence[bound];
            else if (unit == 'P' && bound < s.firstOfLine.size())
                start = s.firstOfLine[bound];
            return (static_cast<uint64_t>(bound) << 32) | ((token - start) / window);
        };
        std::vector<UnitOccurrence>& occ = out.occ;
        if (!cats.empty() && d.hitCount) {
            reader.hits(b, d, toks, s.hits);
            for (const StoredHit& h : s.hits) {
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
        if (!byRecord)
            emitUnits(occ, out.units);
    };

    // The documents are read on the library's threads, their units put in document order on this
    // thread: the table is the same for any number of threads.
    std::map<uint32_t, std::map<uint32_t, uint32_t>> records;
    readDocumentsInOrder<DocumentUnits, Scratch>(store, readDocument, [&](DocumentUnits& d) {
        if (byRecord) {
            std::map<uint32_t, uint32_t>& r = records[d.record];
            for (const UnitOccurrence& o : d.occ)
                ++r[o.item];
        } else {
            std::move(d.units.begin(), d.units.end(), std::back_inserter(out));
        }
    });
    for (const auto& [record, counts] : records)
        if (!counts.empty())
            out.emplace_back(counts.begin(), counts.end());
    return out;
}

} // namespace vx::engine
