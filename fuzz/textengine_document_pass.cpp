// Fuzzes the engine's reading of documents (the scan, the look-up, the matcher, rules and the token
// stream) over texts made of the input's bytes: a dictionary of words, phrases, wildcards, an
// expression and rules, with exclusions and substitutions. The first byte picks the options (case,
// numbers, a document read in pieces); the rest is split into documents at 0x1E, each handed on in
// a buffer of exactly its size, so that a read past a text's end is caught. The instance counts as
// many tokens as the texts hold however they were handed on, and a text looked at apart finds its
// categories without failing.
#include "FuzzCheck.h"
#include "textengine/ContentAnalysis.h"
#include "textengine/WorkerPool.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace vx::engine;

namespace
{
const std::string kNbsp = "\xC2\xA0";

const std::string& dictionary()
{
    static const std::string d
        = "TAX\ttax\t1\r\nTAX\ttaxes\t2\r\nTAX\tincome_tax\t1\r\nWAR\twar*\t1\r\n"
          "WAR\tpeace\t0.5\r\nPLACE\tnew_york\t1\r\nPLACE\tnew_york_city\t1\r\n"
          "PLACE\tcaf\xC3\xA9\t1\r\nNUMBERS\t~[a-z]+[0-9]+\t1\r\nLONG\tbundesverfassungsgericht\t1\r\n"
          "RULES\t@R1 [#TAX"
        + kNbsp + "NEAR" + kNbsp + "#WAR" + kNbsp + "/A" + kNbsp + "/S3]\t1\r\n" + "RULES\t@R2 [#PLACE" + kNbsp
        + "BEFORE" + kNbsp + "#TAX" + kNbsp + "/S]\t1";
    return d;
}

// A copy of the text in a buffer of exactly its size.
std::unique_ptr<char[]> exactCopy(std::string_view text)
{
    std::unique_ptr<char[]> copy(new char[text.size() ? text.size() : 1]);
    if (!text.empty())
        std::memcpy(copy.get(), text.data(), text.size());
    return copy;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 1 << 16)
        return 0;
    static const bool oneThread = [] {
        WorkerPool::instance().setThreadCount(1);
        return true;
    }();
    (void)oneThread;
    const uint8_t options = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<std::string_view> docs;
    for (size_t from = 0; from <= rest.size();) {
        size_t to = rest.find('\x1e', from);
        if (to == std::string_view::npos)
            to = rest.size();
        docs.push_back(rest.substr(from, to - from));
        from = to + 1;
    }

    ContentAnalysis whole, pieces;
    for (ContentAnalysis* ca : { &whole, &pieces }) {
        ca->setCaseSensitive(options & 1);
        ca->setAcceptNumbers(options & 2);
        ca->setExclusionList("the\r\nof\r\nand\r\nin_the");
        ca->setSubstitutionList("colour=color\r\nlabour=labor");
        ca->setSubstitutionActive(options & 4);
        ca->setDictionary(dictionary());
        ca->beginUpdate();
    }
    uint32_t record = 0;
    for (const std::string_view doc : docs) {
        ++record;
        const auto copy = exactCopy(doc);
        whole.processText(std::string_view(copy.get(), doc.size()), record, 1);
        // The same text in pieces that end after a line end, each in a buffer of its own.
        size_t from = 0;
        for (;;) {
            const size_t cut = (options & 8) ? doc.find('\n', from) : std::string_view::npos;
            const bool more = cut != std::string_view::npos && cut + 1 < doc.size();
            const std::string_view piece = doc.substr(from, more ? cut + 1 - from : std::string_view::npos);
            const auto pieceCopy = exactCopy(piece);
            pieces.processText(std::string_view(pieceCopy.get(), piece.size()), record, 1, more);
            if (!more)
                break;
            from = cut + 1;
        }
    }
    whole.endUpdate();
    pieces.endUpdate();
    whole.finish();
    pieces.finish();
    vx::fuzz::check(whole.tokensGiven() == pieces.tokensGiven());
    vx::fuzz::check(whole.results().leftovers() == pieces.results().leftovers());
    vx::fuzz::check(whole.results().categories() == pieces.results().categories());
    if (!docs.empty()) {
        const auto copy = exactCopy(docs.front());
        whole.categoriesAndFrequenciesFromText(std::string_view(copy.get(), docs.front().size()));
    }
    return 0;
}
