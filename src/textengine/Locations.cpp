// Where the items of an instance's batch occur: hit locations in the units the program asks for,
// read back from the token store.
#include "textengine/Locations.h"

#include "textengine/BatchStore.h"

#include <algorithm>

namespace vx::engine
{

// Sorts the item lines into category ids and leftover type ids, then walks the store once,
// collecting each document's locations in docLocs before they are appended to the result or folded
// into units. Names the store does not know are skipped, so unknown items alone give an empty
// result.
std::vector<ExpressionLocation> itemLocations(
    const BatchStore& store, std::string_view items, std::string_view unit, int kind, bool sum)
{
    // Sets, so an item listed twice does not give its locations twice.
    std::unordered_set<uint32_t> cats, types;
    forEachLine(items, [&](std::string_view line) {
        const uint32_t c = store.categoryId(line);
        const bool isCategory = store.hitCategory(line) != kNone;
        if (kind == 0 || (kind == 2 && isCategory)) {
            if (c != kNone)
                cats.insert(c);
        } else {
            const uint32_t t = store.typeId(line);
            if (t != kNone)
                types.insert(t);
        }
    });
    // Only the first letter of the unit counts, in either case, and an empty unit means "W".
    const char u = unit.empty() ? 'W' : static_cast<char>(std::toupper(static_cast<unsigned char>(unit[0])));
    // Without sum the unit has no effect: "S" then gives one location per occurrence, as "W" does.
    const bool group = sum && u != 'W';
    std::vector<ExpressionLocation> out;
    std::vector<ExpressionLocation> docLocs;
    std::vector<StoredToken> toks;
    std::vector<StoredHit> hits;
    const StoreReader reader = store.reader();
    store.forEachDocument([&](const StoredBatch& b, const DocEntry& d) {
        docLocs.clear();
        auto make = [&](uint32_t start16, uint32_t end16, double w, uint32_t line, uint32_t sentence) {
            ExpressionLocation l {};
            l.documentVariable = static_cast<uint8_t>(d.documentVariable);
            // Offsets count from 0 with an exclusive end, locations from 1 with an inclusive end,
            // so only the start moves: a token at offset 4 of length 3 becomes 5 to 7.
            l.startPos = static_cast<int32_t>(start16 + 1);
            l.endPos = static_cast<int32_t>(end16);
            l.weight = w;
            l.paragraphNumber = line;
            l.recordNumber = d.record;
            l.sentenceNumber = sentence;
            docLocs.push_back(l);
        };
        // Hits name their tokens; positions and unit numbers come from the document's token stream.
        const bool wantHits = !cats.empty() && d.hitCount;
        // Leaves before the tokens are read back, so documents that cannot contribute cost no
        // decoding.
        if (!wantHits && types.empty())
            return;
        reader.tokens(b, d, toks);
        if (wantHits) {
            reader.hits(b, d, toks, hits);
            for (const StoredHit& h : hits)
                if (cats.count(h.category)) {
                    // A hit covers h.tokens consecutive tokens and must have at least one: token 7
                    // with 3 tokens ends at toks[9]. Paragraph and sentence are those of its first
                    // token.
                    const StoredToken &a = toks[h.token], &z = toks[h.token + h.tokens - 1];
                    make(a.start16, z.start16 + z.len16, h.weight * d.weight, a.line, a.sentence);
                }
        }
        if (!types.empty()) {
            for (const StoredToken& t : toks)
                if (t.status == Leftover && types.count(t.form->type->id))
                    make(t.start16, t.start16 + t.len16, d.weight, t.line, t.sentence);
            // Leftover words were appended after all the hits; grouping compares neighbours only,
            // so both kinds must be merged by position first. At equal starts the hits stay ahead.
            if (!cats.empty())
                std::stable_sort(docLocs.begin(), docLocs.end(),
                    [](const ExpressionLocation& a, const ExpressionLocation& b) { return a.startPos < b.startPos; });
        }
        if (!group) {
            out.insert(out.end(), docLocs.begin(), docLocs.end());
            return;
        }
        // One location per unit: its weight is the summed weight of the unit's hits and its positions
        // span them.
        for (const ExpressionLocation& l : docLocs) {
            // Only the last location written can take this one in. "R" asks for the same record
            // alone, so it joins across document variables; the other units also need the same
            // variable and a start that does not go back.
            bool same = false;
            if (!out.empty()) {
                const ExpressionLocation& p = out.back();
                same = p.recordNumber == l.recordNumber;
                if (u != 'R')
                    same = same && p.documentVariable == l.documentVariable && p.startPos <= l.startPos;
                if (u == 'P')
                    same = same && p.paragraphNumber == l.paragraphNumber;
                if (u == 'S')
                    same = same && p.sentenceNumber == l.sentenceNumber;
            }
            if (!same) {
                out.push_back(l);
                continue;
            }
            ExpressionLocation& p = out.back();
            // Hits of weight 1 at 11 to 15 and 0.5 at 20 to 24 in one sentence become one
            // location, 11 to 24, of weight 1.5.
            p.weight += l.weight;
            // Positions in different variables cannot be compared, so a record's span stays within
            // the variable it began in while its weight still grows. The maximum keeps a long
            // hit's end when a shorter one lies inside it.
            if (p.documentVariable == l.documentVariable)
                p.endPos = std::max(p.endPos, l.endPos);
        }
    });
    return out;
}

// Gives one location per hit without grouping, with the same position and weight rules as
// itemLocations. A record the store has no documents for gives an empty list.
std::vector<ExpressionLocation> categoryLocations(BatchStore& store, uint32_t record, uint32_t documentVariable)
{
    std::vector<ExpressionLocation> out;
    const auto* docs = store.docsOfRecord(record);
    if (!docs)
        return out;
    std::vector<StoredToken> toks;
    std::vector<StoredHit> hits;
    const StoreReader reader = store.reader();
    for (const BatchStore::DocRef& r : *docs) {
        const DocEntry& d = *r.doc;
        if ((documentVariable != 0 && d.documentVariable != documentVariable) || !d.hitCount)
            continue;
        reader.tokens(*r.batch, d, toks);
        // Hits refer to tokens by index, so the document's tokens must be read first.
        reader.hits(*r.batch, d, toks, hits);
        for (const StoredHit& h : hits) {
            const StoredToken &a = toks[h.token], &z = toks[h.token + h.tokens - 1];
            ExpressionLocation l {};
            l.documentVariable = static_cast<uint8_t>(d.documentVariable);
            l.startPos = static_cast<int32_t>(a.start16 + 1);
            l.endPos = static_cast<int32_t>(z.start16 + z.len16);
            l.weight = h.weight * d.weight;
            l.paragraphNumber = a.line;
            l.recordNumber = d.record;
            l.sentenceNumber = a.sentence;
            out.push_back(l);
        }
    }
    return out;
}

} // namespace vx::engine
