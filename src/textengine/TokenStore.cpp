// Reading documents back from the store: tokens, and hits rebuilt from the tokens and the kept ones.
#include "textengine/TokenStore.h"

#include "textengine/FormRegistry.h"

namespace vx::engine
{

// Positions are stored as gaps, so the tokens can only be read in order from the first one;
// sentence and line carry over from one read to the next.
void StoreReader::tokens(const StoredBatch& b, const DocEntry& d, std::vector<StoredToken>& out) const
{
    out.resize(d.tokenCount);
    const uint8_t* p = b.stream.data() + d.streamOffset;
    uint32_t sentence = 0, line = 0, prevEnd = 0;
    for (uint32_t k = 0; k < d.tokenCount; ++k) {
        uint32_t form, gap, len;
        uint8_t status;
        const bool ownLength = tokens::read(p, form, status, gap, len, sentence, line);
        const Form& f = m_forms.form(b.forms[form]);
        // Without a length of its own, a token takes that of its form.
        if (!ownLength)
            len = f.length16;
        // The gap counts from the previous token's end: after an end at 5, gap 1 and length 3 give
        // start 6 and end 9.
        const uint32_t start = prevEnd + gap;
        prevEnd = start + len;
        out[k] = { &f, start, len, sentence, line, status };
    }
}

// Expects toks as tokens() gives them for the same document, since kept hits refer to tokens by
// index. One-word hits are rebuilt from each form; the kept ones are merged in, so out follows
// token order.
void StoreReader::hits(
    const StoredBatch& b, const DocEntry& d, const std::vector<StoredToken>& toks, std::vector<StoredHit>& out) const
{
    out.clear();
    if (d.hitCount == 0)
        return;
    const CompiledLists& lists = *b.lists;
    const auto& entries = lists.entries();
    const auto& rules = lists.rules();
    const uint8_t* p = b.hits.data() + d.hitsOffset;
    uint32_t left = d.storedHits;
    // The next kept hit.
    uint32_t nextToken = 0, nextCount = 0, nextCode = 0;
    bool haveNext = false;
    auto readNext = [&] {
        haveNext = left > 0;
        if (!haveNext)
            return;
        --left;
        // A difference from the previous kept hit's token; 0 means another hit on the same token.
        nextToken += static_cast<uint32_t>(ByteStream::getVarint(p));
        nextCount = static_cast<uint32_t>(ByteStream::getVarint(p));
        nextCode = static_cast<uint32_t>(ByteStream::getVarint(p));
    };
    readNext();
    uint32_t phraseEnd = 0; // the end of the last dictionary phrase: its words have no hits of their own
    for (uint32_t k = 0; k < toks.size(); ++k) {
        const StoredToken& t = toks[k];
        // Only the next kept hit is checked, and a rule hit (odd code) does not hold the one-word
        // hits back.
        if (t.status == Hit && k >= phraseEnd && !(haveNext && nextToken == k && !(nextCode & 1)))
            for (uint32_t e : t.form->oneWord)
                out.push_back({ entries[e].category, entries[e].weight, k, 1 });
        while (haveNext && nextToken == k) {
            // The low bit picks the table, the rest is the index: 7 is rule 3, 6 is entry 3.
            if (nextCode & 1) {
                const CompiledLists::Rule& r = rules[nextCode >> 1];
                out.push_back({ r.category, r.weight, k, nextCount });
            } else {
                const CompiledLists::Entry& e = entries[nextCode >> 1];
                out.push_back({ e.category, e.weight, k, nextCount });
                // A phrase of 3 at token 4 covers up to 7; the maximum keeps a shorter, later one
                // from cutting that back.
                phraseEnd = std::max(phraseEnd, k + nextCount);
            }
            readNext();
        }
        if (t.status == Promoted)
            out.push_back({ m_promoted[t.form->type->id], 1.0, k, 1, true });
    }
}

} // namespace vx::engine
