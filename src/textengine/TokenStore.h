// How a batch's documents are kept after they were read: a token stream of two or three bytes a
// token, the hits that do not follow from the tokens, and a line per document. This is the whole of
// what an instance keeps of its texts, and it is smaller than the texts.
//
// A token's first byte holds its status in the two low bits. Most tokens are short: bit 2 clear,
// then the gap since the previous token's end (2 bits, 0 to 3 UTF-16 units), bit 5 clear for a
// form below 2^10 (two bytes) and set for one below 2^18 (three bytes), and the form's low two
// bits; the next one or two bytes hold the rest of the form. A token's length is its form's
// (`Form::length16`, the same for every occurrence, since a form is the bytes of the word). A
// token that starts a sentence or a line, or whose values do not fit, is long: bit 2 set (bit 3
// set when its length is written too), followed by varints: form, sentence increment, line
// increment, gap and (with bit 3) the length. The form is the index of the form in its batch's
// list of forms (in order of first occurrence in the batch).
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
    constexpr uint32_t kStatusMask = 3, kLongToken = 4, kLengthWritten = 8, kWide = 32;
    constexpr uint32_t kNarrowForms = 1u << 10, kWideForms = 1u << 18;
    // The most bytes a token takes: a byte and five varints of up to five bytes.
    constexpr size_t kMostBytes = 26;

    // What a short token holds of its form (below kWideForms), beside its status and gap, with the
    // token's size in bytes (2 or 3) in the high byte, which falls past the token.
    constexpr uint32_t shortFormBits(uint32_t form)
    {
        return (form >= kNarrowForms ? kWide | 3u << 24 : 2u << 24) | (form << 6);
    }
    // Writes a short token (gap at most 3) of a form with these bits. It stores four bytes: the writer
    // has room for them, and the next token is written over those past the token.
    inline uint8_t* writeShort(uint8_t* out, uint32_t status, uint32_t gap, uint32_t formBits)
    {
        const uint32_t w = status | (gap << 3) | formBits;
        std::memcpy(out, &w, 4);
        return out + (formBits >> 24);
    }
    // Writes a long token; len is written only when it is not the form's length.
    inline uint8_t* writeLong(uint8_t* out, uint32_t status, uint32_t form, uint32_t sentenceStep, uint32_t lineStep,
        uint32_t gap, bool writeLength, uint32_t len)
    {
        *out++ = static_cast<uint8_t>(status | kLongToken | (writeLength ? kLengthWritten : 0));
        out = ByteStream::putVarintSmall(out, form);
        out = ByteStream::putVarintSmall(out, sentenceStep);
        out = ByteStream::putVarintSmall(out, lineStep);
        out = ByteStream::putVarintSmall(out, gap);
        if (writeLength)
            out = ByteStream::putVarintShort(out, len);
        return out;
    }

    // Reads a token from p, advancing p and the running sentence and line. `len` is set only when
    // the token has a length of its own (returns true); otherwise its length is its form's.
    inline bool read(const uint8_t*& p, uint32_t& form, uint8_t& status, uint32_t& gap, uint32_t& len,
        uint32_t& sentence, uint32_t& line)
    {
        const uint32_t b = *p;
        status = static_cast<uint8_t>(b & kStatusMask);
        if (!(b & kLongToken)) {
            gap = (b >> 3) & 3;
            form = (b >> 6) | (uint32_t(p[1]) << 2);
            if (b & kWide) {
                form |= uint32_t(p[2]) << 10;
                p += 3;
            } else {
                p += 2;
            }
            return false;
        }
        ++p;
        form = static_cast<uint32_t>(ByteStream::getVarint(p));
        sentence += static_cast<uint32_t>(ByteStream::getVarint(p));
        line += static_cast<uint32_t>(ByteStream::getVarint(p));
        gap = static_cast<uint32_t>(ByteStream::getVarint(p));
        if (!(b & kLengthWritten))
            return false;
        len = static_cast<uint32_t>(ByteStream::getVarint(p));
        return true;
    }

    // The form of the token at p; p moves to the next token.
    inline uint32_t readForm(const uint8_t*& p)
    {
        uint32_t form, gap, len, sentence = 0, line = 0;
        uint8_t status;
        read(p, form, status, gap, len, sentence, line);
        return form;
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
    // The occurrence of a leftover word promoted to a category: the word's, not the dictionary's.
    bool promoted = false;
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
