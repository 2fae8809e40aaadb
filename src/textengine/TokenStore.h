// How a batch's documents are kept after they were read: a token stream of about four bytes a token,
// the hits that do not follow from the tokens, and a line per document. This is the whole of what an
// instance keeps of its texts, and it is smaller than the texts.
//
// A token starts with a 32-bit little-endian word whose two low bits are its status. Most tokens
// fit the word whole: bit 2 clear, then the gap since the previous token's end (2 bits, 0 to 3),
// the length (6 bits, below 64) and the form (21 bits), in UTF-16 units. A token that starts a
// sentence or a line, or whose values do not fit, has bit 2 set and its form in the upper 29 bits,
// followed by varints: sentence increment, line increment, gap and length. The form is the index of
// the form in its batch's list of forms (in order of first occurrence in the batch).
//
// A one-word dictionary hit follows from its token (status Hit, a form with one-word items, not
// inside a phrase) and is not kept. Phrase and rule hits are kept as varints: token increment,
// number of tokens, and the entry (even) or rule (odd) that made them.
#pragma once

#include "textengine/ByteStream.h"
#include "textengine/CompiledLists.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace vx::engine
{

enum TokenStatus : uint8_t { Leftover = 0, Excluded = 1, Hit = 2, Promoted = 3 };

struct DocEntry {
    uint32_t record = 0, documentVariable = 0;
    double weight = 1.0;
    uint32_t streamOffset = 0, tokenCount = 0;
    uint32_t hitsOffset = 0, storedHits = 0;
    uint32_t hitCount = 0; // every hit, kept or not
};

struct StoredBatch {
    std::shared_ptr<const CompiledLists> lists; // what its documents were matched with
    ByteStream stream;
    std::vector<uint8_t> hits;
    std::vector<uint32_t> forms; // form id of each form index of the stream
    std::vector<DocEntry> docs;
};

namespace tokens
{
    constexpr uint32_t kStatusMask = 3, kLongToken = 4;

    inline uint32_t loadWord(const uint8_t* p)
    {
        uint32_t w;
        std::memcpy(&w, p, 4);
        return w;
    }

    // Writes a token at out (room for 24 bytes), given the running sentence, line and end.
    inline uint8_t* write(uint8_t* out, uint8_t status, uint32_t form, uint32_t start, uint32_t len, uint32_t sentence,
        uint32_t line, uint32_t& prevSentence, uint32_t& prevLine, uint32_t& prevEnd)
    {
        const uint32_t gap = start - prevEnd;
        prevEnd = start + len;
        if (sentence == prevSentence && line == prevLine && gap <= 3 && len < 64 && form < (1u << 21)) {
            const uint32_t w = status | (gap << 3) | (len << 5) | (form << 11);
            std::memcpy(out, &w, 4);
            return out + 4;
        }
        const uint32_t w = status | kLongToken | (form << 3);
        std::memcpy(out, &w, 4);
        out += 4;
        out = ByteStream::putVarintShort(out, sentence - prevSentence);
        out = ByteStream::putVarintShort(out, line - prevLine);
        out = ByteStream::putVarintShort(out, gap);
        out = ByteStream::putVarintShort(out, len);
        prevSentence = sentence;
        prevLine = line;
        return out;
    }

    // Reads a token from p, advancing p and the running sentence, line and end.
    inline void read(const uint8_t*& p, uint32_t& form, uint8_t& status, uint32_t& start, uint32_t& len,
        uint32_t& sentence, uint32_t& line, uint32_t& prevEnd)
    {
        const uint32_t w = loadWord(p);
        p += 4;
        status = static_cast<uint8_t>(w & kStatusMask);
        uint32_t gap;
        if (!(w & kLongToken)) {
            gap = (w >> 3) & 3;
            len = (w >> 5) & 63;
            form = w >> 11;
        } else {
            form = w >> 3;
            sentence += static_cast<uint32_t>(ByteStream::getVarint(p));
            line += static_cast<uint32_t>(ByteStream::getVarint(p));
            gap = static_cast<uint32_t>(ByteStream::getVarint(p));
            len = static_cast<uint32_t>(ByteStream::getVarint(p));
        }
        start = prevEnd + gap;
        prevEnd = start + len;
    }

    inline const uint8_t* skip(const uint8_t* p)
    {
        const uint32_t w = loadWord(p);
        p += 4;
        if (w & kLongToken)
            for (int k = 0; k < 4; ++k)
                ByteStream::skipVarint(p);
        return p;
    }

    inline uint32_t formOf(uint32_t word)
    {
        return (word & kLongToken) ? word >> 3 : word >> 11;
    }
} // namespace tokens

// A token read back from the store.
struct StoredToken {
    const Form* form;
    uint32_t start16, len16, sentence, line;
    uint8_t status;
};

// A hit read back: kept ones and those that follow from the tokens, in the order the matcher made
// them (by token; at one token the dictionary's hits, then the rules', then a promoted word's).
struct StoredHit {
    uint32_t category;
    double weight;
    uint32_t token, tokens;
};

class FormRegistry;

// Reads documents back from the store.
class StoreReader
{
public:
    StoreReader(const FormRegistry& forms, const std::vector<uint32_t>& promotedCategoryOfType)
        : m_forms(forms)
        , m_promoted(promotedCategoryOfType)
    {
    }
    void tokens(const StoredBatch& b, const DocEntry& d, std::vector<StoredToken>& out) const;
    // The hits of a document whose tokens were read into toks.
    void hits(const StoredBatch& b, const DocEntry& d, const std::vector<StoredToken>& toks,
        std::vector<StoredHit>& out) const;

private:
    const FormRegistry& m_forms;
    const std::vector<uint32_t>& m_promoted;
};

} // namespace vx::engine
