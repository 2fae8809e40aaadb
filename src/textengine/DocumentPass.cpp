// Reading one document of a batch: scanning and look-up, the dictionary and exclusion matcher, the
// token stream and the counts. Rules are in RuleMatcher.cpp.
#include "textengine/DocumentPass.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <immintrin.h>
#include <type_traits>

namespace vx::engine
{

namespace
{
    // A thread keeps the arrays of a document of up to kKeptTokens tokens (a text of about 400 KB)
    // from one document to the next; they are mapped for kMappedTokens (virtual room only: a page is
    // taken when first written), and a longer document's arrays are given up after it.
    constexpr size_t kKeptTokens = size_t(1) << 16;
    constexpr size_t kMappedTokens = size_t(1) << 18;

    // A token's flags are its form's, and this bit when it starts a line.
    constexpr uint8_t kStartsLine = 0x80;
    static_assert(
        (HasItems | OnlyOneWordItems | HasExclusionPhrases | IsExcluded | HasRuleOperands | HasAtoms) < kStartsLine);

    // For each mask of eight bits, the places of its set bits in order (then zeros) and their
    // number: the tokens of a list are written eight at a time, without a branch per token.
    struct PackedPlaces {
        alignas(16) uint32_t place[256][8];
        uint8_t count[256];
        constexpr PackedPlaces()
            : place()
            , count()
        {
            for (unsigned m = 0; m < 256; ++m) {
                unsigned c = 0;
                for (unsigned k = 0; k < 8; ++k)
                    if ((m >> k) & 1)
                        place[m][c++] = k;
                count[m] = static_cast<uint8_t>(c);
            }
        }
    };
    constexpr PackedPlaces kPacked;

    // For a word of each length a 64-byte stretch can hold: the masks of its first and last eight
    // bytes (FormTable::Slot: the rest of a short word zero, no suffix up to eight bytes) and where
    // its last eight bytes start, so that a word's key takes two loads and two masks.
    struct KeyMasks {
        struct alignas(32) Masks { // 32 bytes: a length's entry is a shift away
            uint64_t prefix, suffix, suffixAt;
        };
        Masks byLength[65];
        constexpr KeyMasks()
            : byLength()
        {
            for (unsigned n = 0; n <= 64; ++n) {
                byLength[n].prefix = n >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * n)) - 1;
                byLength[n].suffix = n > 8 ? ~uint64_t(0) : 0;
                byLength[n].suffixAt = n > 8 ? n - 8 : 0;
            }
        }
    };
    constexpr KeyMasks kKeyMasks;

    // The bytes of x (eight tokens' flags) that have one of `bits` (all below 0x80): bit k for byte k.
    inline unsigned bytesWith(uint64_t x, uint8_t bits)
    {
        const uint64_t y = x & (0x0101010101010101ull * bits);
        const uint64_t set = ((y + 0x7F7F7F7F7F7F7F7Full) & 0x8080808080808080ull) >> 7;
        return static_cast<unsigned>((set * 0x0102040810204080ull) >> 56);
    }

    // Appends first + k for each bit k of the mask to the list; eight values are written whatever
    // their number, so the list has room for eight beyond its most.
    inline void appendPlaces(uint32_t* __restrict list, size_t& count, unsigned mask, uint32_t first)
    {
        const uint32_t* p = kPacked.place[mask];
        uint32_t* out = list + count;
#if defined(__SSE2__)
        const __m128i f = _mm_set1_epi32(static_cast<int>(first));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(out), _mm_add_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(p)), f));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4),
            _mm_add_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(p + 4)), f));
#else
        for (unsigned k = 0; k < 8; ++k)
            out[k] = first + p[k];
#endif
        count += kPacked.count[mask];
    }
} // namespace

void EngineCounters::add(const EngineCounters& o)
{
    tokens += o.tokens;
    exclusionHits += o.exclusionHits;
    tokenHits += o.tokenHits;
    leftoverTokens += o.leftoverTokens;
    sentences += o.sentences;
    sentenceHits += o.sentenceHits;
    paragraphsNotEmpty += o.paragraphsNotEmpty;
    paragraphHits += o.paragraphHits;
    documents += o.documents;
    documentHits += o.documentHits;
}

DocumentPass::DocumentPass(FormRegistry& forms)
    : m_registry(forms)
{
}

DocumentPass::~DocumentPass() = default;

void DocumentPass::begin(
    BatchResult& out, std::shared_ptr<const CompiledLists> lists, uint32_t stamp, uint32_t categoryCount)
{
    m_lists = lists;
    L = m_lists.get();
    // The table is that of the lists' generation (a new generation starts only while no batch is read).
    std::shared_ptr<FormTable> table = m_registry.table();
    if (table != m_table) {
        m_table = std::move(table);
        m_localOf.clear();
        m_oneWordOf.clear();
        m_oneWordLists.clear();
    } else {
        for (const uint32_t e : m_numbered)
            m_localOf[e] = 0;
    }
    m_numbered.clear();
    m_shortForms.clear();
    m_oneWordEntry.clear();
    m_stamp = stamp;
    m_doc = {};
    out.reset();
    out.stamp = stamp;
    out.table = m_table;
    out.lists = std::move(lists);
    out.categories.assign(categoryCount, {});
    m_operandOccurrences.assign(L->operandEntries().size(), {});
    if (m_hitTemplatesLists.get() != L) {
        // Each dictionary item's hit of one word, made once for the lists: the matcher then only
        // adds the token.
        const auto& entries = L->entries();
        m_hitTemplates.resize(entries.size());
        for (uint32_t e = 0; e < entries.size(); ++e)
            m_hitTemplates[e] = { entries[e].category, e << 1, 0, 1, entries[e].weight };
        m_hitTemplatesLists = m_lists;
    }
}

// The forms a document met first in the batch were given their numbers by the look-up, which
// kept what their slots said of them; the rest is done here, after the look-up, in one loop whose
// reads (the form's pointer by entry, its type's stamp) do not wait on one another: the next
// ones are fetched while these are used. A form is read only when dictionary items start with it.
void DocumentPass::numberNewForms(BatchResult& out)
{
    const size_t n = m_newFormCount;
    if (n == 0)
        return;
    const NewForm* nf = m_newForms.get();
    uint32_t mostType = 0;
    for (size_t j = 0; j < n; ++j)
        mostType = std::max(mostType, nf[j].type);
    if (mostType >= m_typeStamps.size())
        m_typeStamps.resize(std::max<size_t>({ size_t(mostType) + 1, m_typeStamps.size() * 2, 1024 }));
    const FormTable& table = *m_table;
    const auto& entries = L->entries();
    if (m_oneWordOf.size() < m_localOf.size())
        m_oneWordOf.resize(m_localOf.size(), kOneWordUnknown);
    uint32_t* __restrict oneWordOf = m_oneWordOf.data();
    // A form with one-word items is read (its list of them, then the list's first value) only the
    // first time this thread numbers it: three loads that wait on one another, each most likely a
    // miss. After that m_oneWordOf says it. The form's pointer, that result and the
    // type's stamp are fetched ahead of their use.
    constexpr size_t kAhead = 16;
    const auto readsForm = [](uint32_t flags) { return (flags & HasItems) != 0; };
    for (size_t j = 0; j < n && j < kAhead; ++j)
        __builtin_prefetch(table.formAddress(nf[j].entry));
    // The lists by form of the batch grow by n at once and are written through plain pointers.
    const size_t first = out.forms.size();
    const auto grown = [&](auto& list) {
        list.resize(first + n);
        return list.data() + first;
    };
    const Form** __restrict forms = grown(out.forms);
    uint32_t* __restrict entryOf = grown(out.entries);
    ShortForm* __restrict shortForms = grown(m_shortForms);
    uint32_t* __restrict oneWordEntry = grown(m_oneWordEntry);
    uint32_t* __restrict typeOfForm = grown(out.typeOfForm);
    for (size_t j = 0; j < n; ++j) {
        if (j + kAhead < n) {
            __builtin_prefetch(table.formAddress(nf[j + kAhead].entry));
            __builtin_prefetch(&oneWordOf[nf[j + kAhead].entry]);
            __builtin_prefetch(&m_typeStamps[nf[j + kAhead].type]);
        }
        const NewForm& s = nf[j];
        const auto local = static_cast<uint32_t>(first + j);
        const Form* f = table.form(s.entry);
        forms[j] = f;
        entryOf[j] = s.entry;
        shortForms[j] = local < tokens::kWideForms ? ShortForm { s.flags >> 8, tokens::shortFormBits(local) }
                                                   : ShortForm { (s.flags >> 8) | kWideForm, 0 };
        uint32_t one = kNone;
        if (readsForm(s.flags)) {
            uint32_t& known = oneWordOf[s.entry];
            if (__builtin_expect(known == kOneWordUnknown, 0))
                known = oneWordResult(*f, entries.size());
            one = known;
            // The matcher takes it without reading the form where no phrase of the form can go on.
            if (one != kNone && !(s.flags & OnlyOneWordItems))
                one |= kStartsPhrases;
        }
        oneWordEntry[j] = one;
        TypeStamp& t = m_typeStamps[s.type];
        if (t.batch != m_stamp) {
            t.batch = m_stamp;
            t.local = static_cast<uint32_t>(out.leftovers.size());
            out.leftovers.emplace_back();
        }
        typeOfForm[j] = t.local;
    }
    m_numbered.insert(m_numbered.end(), entryOf, entryOf + n);
    m_newFormCount = 0;
}

void DocumentPass::release()
{
    m_table.reset();
    m_localOf.clear();
    m_oneWordOf.clear();
    m_oneWordLists.clear();
    m_numbered.clear();
    m_newFormCount = 0;
    m_lists.reset();
    L = nullptr;
    m_scratch.reset();
    m_hitTemplatesLists.reset();
}

// The look-up of the words' forms, in two steps a few words apart: the first finds a word's slot
// (fetched kAhead words before) and fetches the word's number in the batch by the slot's entry; the
// second, kFound words later, numbers the word. Both lines were misses for the words outside the few
// thousand most frequent ones, and the second waited on the first. With the slot fetched only a
// dozen words ahead, the profile on a loaded machine still put an eighth of the scan's samples on
// the slot's read: the memory shared with other programs answers later than a dozen words take.
// The scan hands it the words every kLookUpEvery (flush), so that a word's key is read while it is
// still in the cache and the keys take a few kilobytes, not 24 bytes a token of the document: on
// eight threads the keys of every thread's document crowded the cache the threads share.
struct DocumentPass::LookUp {
    static constexpr size_t kAhead = 28, kFound = 16;
    static_assert((kFound & (kFound - 1)) == 0);
    static_assert(kAhead + kFound < kLookUpEvery);
    DocumentPass& pass;
    const char* base;
    const Token* tokens;
    uint32_t* local;
    uint8_t* flags;
    FormTable& table;
    FormTable::View view;
    uint32_t* localOf;
    // The forms numbered so far are those the batch lists (the new ones of the last document are listed).
    uint32_t formCount;
    NewForm* newForms;
    WordKey* keys; // the key of word j is keys[j - keyBase]
    size_t keyBase = 0, next = 0; // the next word to number
    size_t newCount = 0;
    bool started = false;
    // The slots found and not yet numbered, by token modulo kFound.
    const FormTable::Slot* found[kFound] {};

    // Numbers the words from `next` on: all n with `last`, else as far as the slots of the words
    // after them are fetched. Works on copies held in registers (a store through `flags`, a byte
    // pointer, would otherwise make the compiler read every field again after it).
    __attribute__((target_clones("arch=x86-64-v3", "default"))) void run(size_t n, bool last);
    // The scan has n words: the look-up goes as far as it can, and the keys it still needs move to
    // the front of their room. Returns where the next key goes.
    __attribute__((noinline)) WordKey* flush(size_t n)
    {
        run(n, false);
        const size_t keep = next + kFound;
        std::memmove(keys, keys + (keep - keyBase), (n - keep) * sizeof(WordKey));
        keyBase = keep;
        return keys + (n - keep);
    }
    // The document's last words.
    void finish(size_t n) { run(n, true); }
};

__attribute__((target_clones("arch=x86-64-v3", "default"))) void DocumentPass::LookUp::run(size_t n, bool last)
{
    const char* const text = base;
    const Token* __restrict const toks = tokens;
    uint32_t* __restrict const localOut = local;
    uint8_t* __restrict const flagsOut = flags;
    NewForm* __restrict const fresh = newForms;
    const WordKey* __restrict const k = keys;
    const size_t kb = keyBase;
    // The view is copied, so that its fields stay in registers; it is taken again when a word is
    // not found (another thread may have added it, or made the table larger).
    FormTable::View v = view;
    uint32_t* numbers = localOf;
    uint32_t forms = formCount;
    size_t made = newCount;
    const FormTable::Slot* slots[kFound];
    std::memcpy(slots, found, sizeof slots);
    const auto find = [&](size_t i) __attribute__((always_inline))
    {
        const WordKey& key = k[i - kb];
        const uint64_t hash = key.hash, prefix = key.prefix, suffix = key.suffix;
        const uint32_t length = toks[i].length;
        // A word of up to sixteen bytes is compared by its key alone; a longer one reads the text.
        const FormTable::Slot* s = length <= 16 ? table.findShort(v, length, prefix, suffix, hash)
                                                : table.find(v, text + toks[i].begin, length, prefix, suffix, hash);
        if (__builtin_expect(s == nullptr, 0)) {
            s = pass.findAgainOrAdd(std::string_view(text + toks[i].begin, length), prefix, suffix, hash);
            v = pass.m_view;
            numbers = pass.m_localOf.data();
        }
        __builtin_prefetch(&numbers[s->entry]);
        slots[i & (kFound - 1)] = s;
    };
    const auto number = [&](size_t i) __attribute__((always_inline))
    {
        const FormTable::Slot* s = slots[i & (kFound - 1)];
        const uint32_t e = s->entry;
        uint32_t l;
        if (__builtin_expect((l = numbers[e]) != 0, 1)) {
            localOut[i] = l - 1;
        } else {
            // New to the batch: numbered now, the rest done once the document is looked up.
            localOut[i] = forms;
            numbers[e] = ++forms;
            fresh[made++] = { e, s->flags, s->type };
        }
        flagsOut[i] = static_cast<uint8_t>(s->flags);
    };
    if (!started) {
        for (size_t j = 0; j < kAhead + kFound && j < n; ++j)
            __builtin_prefetch(v.cells + (k[j - kb].hash >> v.shift));
        for (size_t j = 0; j < kFound && j < n; ++j)
            find(j);
        started = true;
    }
    // Each word is numbered, then the slot of the word kFound on found (in the place the numbered
    // word's slot had) and, but for the last few words, the slot kAhead words further on fetched.
    size_t i = next;
    for (; i + kAhead + kFound < n; ++i) {
        __builtin_prefetch(v.cells + (k[i + kAhead + kFound - kb].hash >> v.shift));
        number(i);
        find(i + kFound);
    }
    if (last)
        for (; i < n; ++i) {
            number(i);
            if (i + kFound < n)
                find(i + kFound);
        }
    next = i;
    view = v;
    localOf = numbers;
    formCount = forms;
    newCount = made;
    std::memcpy(found, slots, sizeof slots);
}

// The scan notes each token's place and units, and the key the look-up finds its form by (made here,
// where the word's bytes were just read); the stream is written by store(), once the status and the
// form of every token are known.
struct DocumentPass::ScanSink {
    Token* __restrict tokens;
    WordKey* __restrict keys; // where the next word's key goes
    WordKey* keysFull; // once the keys reach it, the look-up takes the words so far
    LookUp* lookUp;
    UnitMark* __restrict marks;
    const char* text;
    size_t size;
    uint64_t unit; // line << 32 | sentence of the last token
    uint32_t prevEnd;
    uint32_t n = 0, lines = 0, sentences = 0;
    uint32_t markCount = 1;
    uint32_t lineStart = 0; // tokens before the line being read
    // The key of the word of n bytes at p, where `avail` bytes may be read (a constant 8 or more
    // leaves no test).
    __attribute__((always_inline)) static void keyOf(WordKey& k, const char* p, size_t n, size_t avail)
    {
        const uint64_t prefix = wordPrefix(p, n, avail);
        const uint64_t suffix = FormTable::suffixOf(p, n, avail);
        k.prefix = prefix;
        k.suffix = suffix;
        k.hash = keyHash(prefix, suffix, p, n);
    }
    // Lines that hold a token are counted once a line is over, not at each token.
    void line(uint32_t, bool)
    {
        lines += n != lineStart;
        lineStart = n;
    }
    void sentence(uint32_t, size_t, size_t, bool masked) { sentences += masked ? 0 : 1; }
    __attribute__((always_inline)) void token(
        size_t b, size_t e, uint32_t pos16, uint32_t len16, uint32_t sentenceNo, uint32_t lineNo)
    {
        const uint32_t k = n++;
        const uint64_t u = uint64_t(lineNo) << 32 | sentenceNo;
        if (__builtin_expect(u != unit, 0)) {
            marks[markCount++] = { k, sentenceNo, lineNo };
            unit = u;
        }
        tokens[k] = { static_cast<uint32_t>(b), static_cast<uint32_t>(e - b), pos16 - prevEnd, len16 };
        keyOf(*keys++, text + b, e - b, size - b);
        prevEnd = pos16 + len16;
        handOn();
    }
    // The look-up takes the words every few hundred, while their keys are still in the cache.
    __attribute__((always_inline)) void handOn()
    {
        if (__builtin_expect(keys >= keysFull, 0))
            keys = lookUp->flush(n);
    }
    // The words of a stretch of ASCII letters (one byte, one UTF-16 unit each): the unit is tested
    // once for all of them, and the counts stay in registers. A word lies inside the stretch's 64
    // bytes, so its first eight bytes may be read whole unless the stretch ends the text.
    __attribute__((always_inline)) void words(
        size_t at, uint32_t at16, uint64_t starts, uint64_t lasts, uint32_t sentenceNo, uint32_t lineNo)
    {
        const uint32_t k = n;
        const uint64_t u = uint64_t(lineNo) << 32 | sentenceNo;
        if (__builtin_expect(u != unit, 0)) {
            marks[markCount++] = { k, sentenceNo, lineNo };
            unit = u;
        }
        Token* __restrict out = tokens + k;
        WordKey* __restrict key = keys;
        // The previous token's end relative to the stretch (modulo 2^32), so that a gap is a difference
        // of two places in the stretch.
        uint32_t end = prevEnd - at16;
        const auto first = static_cast<uint32_t>(at);
        const char* block = text + at;
        // Bit k where a word ends before byte k: none of the words given ends at the stretch's last
        // byte (such a word stays open), so the shift loses nothing.
        uint64_t ends = lasts << 1;
        const auto each = [&](auto roomy) __attribute__((always_inline))
        {
            do {
                const auto b0 = static_cast<uint32_t>(__builtin_ctzll(starts));
                const auto e = static_cast<uint32_t>(__builtin_ctzll(ends));
                starts &= starts - 1;
                ends &= ends - 1;
                // The token as two eight-byte halves, low field first (a 16-byte value would be put
                // together lane by lane).
                const uint64_t length = e - b0;
                const uint64_t place = (first + b0) | length << 32, units = uint32_t(b0 - end) | length << 32;
                std::memcpy(reinterpret_cast<char*>(out), &place, 8);
                std::memcpy(reinterpret_cast<char*>(out) + 8, &units, 8);
                if (roomy) {
                    const KeyMasks::Masks& m = kKeyMasks.byLength[length];
                    const char* p = block + b0;
                    uint64_t prefix = detail::load64(p) & m.prefix;
                    const uint64_t suffix = detail::load64(p + m.suffixAt) & m.suffix;
                    // Kept in a general register: the compiler would otherwise pair the two masks in a
                    // vector register and take them out again, which costs more instructions.
                    asm("" : "+r"(prefix));
                    key->prefix = prefix;
                    key->suffix = suffix;
                    key->hash = __builtin_expect(length > 16, 0) ? longWordHash(prefix, suffix, p, length)
                                                                 : wordHash(prefix, suffix);
                } else {
                    keyOf(*key, block + b0, length, size - at - b0);
                }
                ++out;
                ++key;
                end = e;
            } while (starts);
        };
        if (__builtin_expect(at + 72 <= size, 1))
            each(std::true_type());
        else
            each(std::false_type());
        n = static_cast<uint32_t>(out - tokens);
        keys = key;
        prevEnd = at16 + end;
        handOn();
    }
};

// A word the look-up did not find: another thread may have added it, or made the table larger, since
// this one took its view; else its form is made and added. The look-up goes on with the table's view
// as it is now (m_view), which the batch's numbers are made to cover: that very view, since a form
// found in a view has an entry below the view's size only, and another thread may make the table
// larger at any time.
__attribute__((noinline)) const FormTable::Slot* DocumentPass::findAgainOrAdd(
    std::string_view word, uint64_t prefix, uint64_t suffix, uint64_t hash)
{
    FormTable& table = *m_table;
    const FormTable::Slot* s = table.find(table.view(), word.data(), word.size(), prefix, suffix, hash);
    if (!s)
        s = table.add(m_registry, word, prefix, suffix, hash, *L, m_scratch);
    m_view = table.view();
    if (m_localOf.size() <= m_view.mask)
        m_localOf.resize(m_view.mask + 1, 0);
    return s;
}

const DocumentPass::UnitMark& DocumentPass::unitOf(uint32_t token) const
{
    const UnitMark* first = m_marks.get() + 1;
    const UnitMark* last = m_marks.get() + m_markCount;
    return *(partitionPoint(first, last, [&](const UnitMark& m) { return m.token <= token; }) - 1);
}

// A token takes at least one byte and is followed by another (or the end), so the arrays are
// made once for the most tokens the text can hold, and written through plain pointers. The
// marks have room for one a token, the unit the piece began in and an end mark.
void DocumentPass::makeRoomFor(size_t most)
{
    if (m_capacity < most) {
        // Mapped at once for the documents a thread keeps the arrays of: grown step by step with the
        // documents met, each new mapping took its pages from the system again (on a virtual machine
        // a page's first write costs far more than the write), and each one given up stopped every
        // core running one of the process's threads to drop its addresses.
        m_capacity = std::max({ most, m_capacity * 2, kMappedTokens });
        m_tokens.reset(m_capacity);
        m_newForms.reset(m_capacity);
        m_marks.reset(m_capacity + 2);
        m_local.reset(m_capacity);
        // The flags are read and the lists written eight tokens at a time: room for eight more.
        m_starts.reset(m_capacity + 8);
        m_exclusionStarts.reset(m_capacity + 8);
        m_ruleStarts.reset(m_capacity + 8);
        m_flags.reset(m_capacity + 8);
        m_status.reset(m_capacity);
    }
}

// Built twice, and the processor's own chosen when the library loads: the scan is mostly bit masks
// (trailing zeros, lowest bit cleared, shifts by a register), which processors of 2013 and later do in
// one instruction each where the baseline takes two or three (about 60 million instructions fewer on
// 50 MB). Both builds compute the same integers.
__attribute__((target_clones("arch=x86-64-v3", "default"))) void DocumentPass::scan(
    BatchResult& out, std::string_view text)
{
    makeRoomFor(text.size() / 2 + 1);
    // A piece of a document goes on from where the one before stopped (a new document from the start).
    m_pieceStart = m_doc;
    UnitMark* marks = m_marks.get();
    marks[0] = { 0, m_doc.prevSentence, m_doc.prevLine };
    FormTable& table = *m_table;
    // A form found in a view has an entry below the view's number of slots: with the batch's
    // numbers sized to it, looking a form's number up needs no bounds test. A slot found in an
    // earlier view stays readable (a table made larger is kept until no document is read) and its
    // entry is the same in every view.
    const FormTable::View view = table.view();
    if (m_localOf.size() <= view.mask)
        m_localOf.resize(view.mask + 1, 0);
    LookUp lookUp { *this, text.data(), m_tokens.get(), m_local.get(), m_flags.get(), table, view, m_localOf.data(),
        static_cast<uint32_t>(out.forms.size()), m_newForms.get(), m_keys.data() };
    ScanSink sink { m_tokens.get(), m_keys.data(), m_keys.data() + kLookUpEvery, &lookUp, marks, text.data(),
        text.size(), uint64_t(m_doc.prevLine) << 32 | m_doc.prevSentence, m_doc.prevEnd };
    scanText(text, L->classes(), sink, m_doc.scan);
    sink.line(0, false);
    const size_t n = m_count = sink.n;
    m_lineCount = sink.lines;
    m_sentenceCount = sink.sentences;
    m_doc.prevEnd = sink.prevEnd;
    m_markCount = sink.markCount;
    m_doc.prevSentence = marks[m_markCount - 1].sentence;
    m_doc.prevLine = marks[m_markCount - 1].line;
    // The end mark: no token, sentence or line reaches it.
    marks[m_markCount] = { ~uint32_t(0), ~uint32_t(0), ~uint32_t(0) };
    lookUp.finish(n);
    uint8_t* __restrict flags = m_flags.get();
    m_newFormCount = lookUp.newCount;
    // The tokens where an item, an exclusion or a rule operand may start, in three lists, so that
    // each loop of the matcher visits only its tokens (a test of the flags there is a guess the
    // processor misses). They are listed from the flags eight tokens at a time; the bytes past
    // the last token count as no flags.
    uint32_t* __restrict starts = m_starts.get();
    uint32_t* __restrict exclusionStarts = m_exclusionStarts.get();
    uint32_t* __restrict ruleStarts = m_ruleStarts.get();
    size_t count = 0, exclusionCount = 0, ruleCount = 0;
    // Without exclusion phrases the matcher marks excluded words from the flags: no list is made.
    const auto listStarts = [&](auto withExclusions) {
        for (size_t i = 0; i < n; i += 8) {
            uint64_t x;
            std::memcpy(&x, flags + i, 8);
            if (n - i < 8)
                x &= (uint64_t(1) << (8 * (n - i))) - 1;
            const auto first = static_cast<uint32_t>(i);
            appendPlaces(starts, count, bytesWith(x, HasItems), first);
            if constexpr (decltype(withExclusions)::value)
                appendPlaces(exclusionStarts, exclusionCount, bytesWith(x, HasExclusionPhrases | IsExcluded), first);
            appendPlaces(ruleStarts, ruleCount, bytesWith(x, HasRuleOperands), first);
        }
    };
    if (L->exclusionEntries().empty())
        listStarts(std::false_type());
    else
        listStarts(std::true_type());
    m_startCount = count;
    m_exclusionStartCount = exclusionCount;
    m_ruleStartCount = ruleCount;
    numberNewForms(out);
    m_batchForms = out.forms.data();
    std::memset(m_status.get(), Leftover, n);
    // Tokens that start a line are marked in their flags, for phrases, which never cross a line.
    for (size_t k = 1; k < m_markCount; ++k)
        if (marks[k].line != marks[k - 1].line)
            flags[marks[k].token] |= kStartsLine;
}

bool DocumentPass::restMatchesAt(const CompiledLists::Entry& e, size_t i) const
{
    const size_t len = e.atoms.size();
    if (i + len > m_count)
        return false;
    const uint8_t* flags = m_flags.get();
    const auto& atoms = L->atoms();
    for (size_t j = 1; j < len; ++j) {
        // A phrase does not cross a line, nor go on through a form that is no item word (known
        // from its flags, without reading the form).
        if ((flags[i + j] & (kStartsLine | HasAtoms)) != HasAtoms)
            return false;
        // An exact word matches exactly the forms of its type; other atoms are looked for among
        // the form's atoms.
        const uint32_t a = e.atoms[j];
        const Form& f = formOf(i + j);
        const bool exact = j < 32 ? (e.exactAtoms >> j) & 1 : atoms[a].kind == CompiledLists::AtomKind::Exact;
        if (exact) {
            if (f.exactAtom != a)
                return false;
        } else if (std::find(f.atoms.begin(), f.atoms.end(), a) == f.atoms.end()) {
            return false;
        }
    }
    return true;
}

// Sets the status of n tokens: mostly one, which a call to memset would cost more than.
static inline void mark(uint8_t* status, size_t n, uint8_t value)
{
    if (n == 1)
        *status = value;
    else
        std::memset(status, value, n);
}

// What a form's one-word items give where no phrase of it matches: its item's entry when it has
// one, the place of its list in m_oneWordLists (with kOneWordList) when it has several (one a
// category), kNone when it has none.
uint32_t DocumentPass::oneWordResult(const Form& f, size_t entryCount)
{
    const auto& one = f.oneWord;
    if (one.empty() || one.back() >= entryCount || one.size() >= kOneWordList)
        return kNone;
    if (one.size() == 1)
        return one[0];
    const size_t at = m_oneWordLists.size();
    if (at >= kOneWordList - one.size() - 1)
        return kNone;
    m_oneWordLists.push_back(static_cast<uint32_t>(one.size()));
    m_oneWordLists.insert(m_oneWordLists.end(), one.begin(), one.end());
    return kOneWordList | static_cast<uint32_t>(at);
}

// The longest phrases of the form's that match from token i on, every category once, in entry
// order in `scratch`; returns their length (0 when none matches).
size_t DocumentPass::longestPhrases(const Form& f, size_t i, std::vector<uint32_t>& scratch) const
{
    const auto& entries = L->entries();
    size_t phraseLen = 0;
    scratch.clear();
    for (const uint32_t e : f.phrases) {
        const CompiledLists::Entry& en = entries[e];
        const size_t len = en.atoms.size();
        if (len < phraseLen || !restMatchesAt(en, i))
            continue;
        if (len > phraseLen) {
            phraseLen = len;
            scratch.clear();
        }
        bool sameCategory = false;
        for (uint32_t b : scratch)
            sameCategory = sameCategory || entries[b].category == en.category;
        if (!sameCategory)
            scratch.push_back(e);
    }
    if (phraseLen)
        std::sort(scratch.begin(), scratch.end());
    return phraseLen;
}

// Room in m_hits for `more` hits after the first `used`, and still one for each of the `startsLeft`
// starts after this one; returns where the hits now are.
inline DocumentPass::HitRec* DocumentPass::hitRoom(size_t used, size_t more, size_t startsLeft)
{
    const size_t room = used + more + startsLeft;
    if (room > m_hits.size())
        m_hits.resize(std::max(room, 2 * m_hits.size()));
    return m_hits.data();
}

// Dictionary items: at each position the longest matching item wins; every category that has an
// item of that length there counts once (overlaps between categories are allowed). Forms that
// start only one-word items have that result ready.
DocumentPass::ItemHits DocumentPass::matchItems()
{
    uint8_t* status = m_status.get();
    const uint8_t* flags = m_flags.get();
    const uint32_t* starts = m_starts.get();
    const uint32_t* local = m_local.get();
    const uint32_t* oneWordEntry = m_oneWordEntry.data();
    const HitRec* hitTemplates = m_hitTemplates.data();
    ItemHits found { 0, 1 };
    // The hits are written by pointer into room for one a start, which is all most starts give;
    // a start that gives several makes room for them and still one for each start after it.
    m_hits.resize(m_startCount);
    HitRec* hits = m_hits.data();
    size_t hitCount = 0;
    // Whether a phrase starting at token i may go on at the next token (restMatchesAt tests each
    // further token alike).
    const size_t count = m_count;
    const auto phraseMayGoOn
        = [&](size_t i) { return i + 1 < count && (flags[i + 1] & (kStartsLine | HasAtoms)) == HasAtoms; };
    if (!L->entries().empty()) {
        size_t next = 0; // the first token no item took
        for (size_t k = 0; k < m_startCount; ++k) {
            const size_t i = starts[k];
            if (i < next)
                continue;
            // Most forms start one item of one word: its hit needs nothing of the form. So do forms
            // that start one item of one word and phrases, where the next token is no item word or
            // starts a line (no phrase can go on there).
            uint32_t one = oneWordEntry[local[i]];
            if (__builtin_expect(one & kStartsPhrases, 0) && one != kNone && !phraseMayGoOn(i))
                one &= ~kStartsPhrases;
            if (one < kOneWordList) {
                HitRec& h = hits[hitCount++];
                h = hitTemplates[one];
                h.token = static_cast<uint32_t>(i);
                status[i] = Hit;
                ++found.tokens;
                next = i + 1;
                continue;
            }
            if (one < kStartsPhrases) {
                // Several one-word items (one a category), listed by the thread: a hit each.
                const uint32_t* list = m_oneWordLists.data() + (one - kOneWordList);
                const uint32_t n = list[0];
                hits = hitRoom(hitCount, n, m_startCount - k - 1);
                for (uint32_t b = 1; b <= n; ++b) {
                    HitRec& h = hits[hitCount++];
                    h = hitTemplates[list[b]];
                    h.token = static_cast<uint32_t>(i);
                }
                status[i] = Hit;
                ++found.tokens;
                next = i + 1;
                continue;
            }
            const Form& f = formOf(i);
            const uint32_t* best = f.oneWord.data();
            size_t bestCount = f.oneWord.size();
            size_t bestLen = bestCount ? 1 : 0;
            if (!(flags[i] & OnlyOneWordItems) && phraseMayGoOn(i)) {
                // The longest phrases that match win; among them every category counts once.
                if (const size_t phraseLen = longestPhrases(f, i, m_best)) {
                    best = m_best.data();
                    bestCount = m_best.size();
                    bestLen = phraseLen;
                }
            }
            if (bestLen == 0)
                continue;
            hits = hitRoom(hitCount, bestCount, m_startCount - k - 1);
            for (size_t b = 0; b < bestCount; ++b) {
                HitRec& h = hits[hitCount++];
                h = hitTemplates[best[b]];
                h.token = static_cast<uint32_t>(i);
                h.tokens = static_cast<uint32_t>(bestLen);
            }
            mark(status + i, bestLen, Hit);
            found.tokens += bestLen;
            found.longest = std::max(found.longest, static_cast<uint32_t>(bestLen));
            next = i + bestLen;
        }
    }
    m_hits.resize(hitCount);
    return found;
}

// Without exclusion phrases an excluded word is excluded where it is still a leftover (status 0
// becomes 1): sixteen tokens at a time over the flags and statuses, which costs less than visiting
// the starts (some four tokens in ten are excluded words). Returns the number excluded.
size_t DocumentPass::excludeLeftoverWords()
{
    static_assert(Leftover == 0 && Excluded == 1);
    uint8_t* status = m_status.get();
    const uint8_t* flags = m_flags.get();
    size_t excludedTokens = 0;
    const size_t n = m_count;
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i excludedBit = _mm_set1_epi8(static_cast<char>(IsExcluded));
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi8(1);
    // The count is summed in two 64-bit lanes (a sum of absolute differences against zero), not by
    // a popcount of the mask: the baseline build has no popcount instruction, and the builtin there
    // is a call into the compiler's runtime for every sixteen tokens.
    __m128i counted = zero;
    for (; i + 16 <= n; i += 16) {
        const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(flags + i));
        const __m128i st = _mm_loadu_si128(reinterpret_cast<const __m128i*>(status + i));
        // 0xFF where the word is excluded and its status is Leftover.
        const __m128i take
            = _mm_andnot_si128(_mm_cmpeq_epi8(_mm_and_si128(f, excludedBit), zero), _mm_cmpeq_epi8(st, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(status + i), _mm_sub_epi8(st, take));
        counted = _mm_add_epi64(counted, _mm_sad_epu8(_mm_and_si128(take, one), zero));
    }
    excludedTokens = static_cast<size_t>(_mm_cvtsi128_si64(counted))
        + static_cast<size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(counted, counted)));
#endif
    for (; i < n; ++i) {
        const bool take = (flags[i] & IsExcluded) && status[i] == Leftover;
        status[i] += take;
        excludedTokens += take;
    }
    return excludedTokens;
}

// With exclusion phrases: at each start still a leftover, the longest exclusion phrase whose words
// are all leftovers, else the word itself when it is excluded. Returns the number excluded.
size_t DocumentPass::excludePhrasesAndWords()
{
    uint8_t* status = m_status.get();
    const uint8_t* flags = m_flags.get();
    const auto& exclusionEntries = L->exclusionEntries();
    const uint32_t* exclusionStarts = m_exclusionStarts.get();
    size_t excludedTokens = 0;
    size_t next = 0; // the first token after the last excluded phrase
    for (size_t k = 0; k < m_exclusionStartCount; ++k) {
        const size_t i = exclusionStarts[k];
        if (i < next || status[i] != Leftover)
            continue;
        size_t bestLen = 0;
        if (flags[i] & HasExclusionPhrases) {
            for (const uint32_t x : formOf(i).exclusions) {
                const CompiledLists::Entry& en = exclusionEntries[x];
                if (en.atoms.size() <= bestLen || !restMatchesAt(en, i))
                    continue;
                bool free = true;
                for (size_t j = 0; j < en.atoms.size(); ++j)
                    free = free && status[i + j] == Leftover;
                if (free)
                    bestLen = en.atoms.size();
            }
        }
        if (bestLen == 0 && (flags[i] & IsExcluded))
            bestLen = 1;
        mark(status + i, bestLen, Excluded);
        excludedTokens += bestLen;
        next = i + bestLen;
    }
    return excludedTokens;
}

size_t DocumentPass::match()
{
    const ItemHits items = matchItems();
    // Exclusions apply to the words no dictionary item took: phrases first, then single words.
    const size_t excludedTokens = L->exclusionEntries().empty() ? excludeLeftoverWords() : excludePhrasesAndWords();
    const size_t dictionaryHits = m_hits.size();
    m_hitTokens = items.tokens;
    m_excludedTokens = excludedTokens;
    m_longestOccurrence = items.longest;
    m_dictionaryHitCount = dictionaryHits;
    if (!L->rules().empty())
        applyRules();
    return dictionaryHits;
}

uint32_t DocumentPass::read(
    BatchResult& out, std::string_view text, uint32_t record, uint32_t documentVariable, double weight, bool more)
{
    scan(out, text);
    const size_t dictionaryHits = match();
    store(out, record, documentVariable, weight, dictionaryHits);
    const auto n = static_cast<uint32_t>(m_count);
    if (more) {
        m_doc.open = true;
        m_doc.tokens += n;
    } else {
        m_doc = {};
    }
    trimAfterLargeDocument();
    return n;
}

// The arrays of a document are sized for the largest one read so far. After a document much larger
// than the usual (a long memo), they are given back, so that a thread does not hold the memory of
// its largest document for the rest of the run.
void DocumentPass::trimAfterLargeDocument()
{
    // A thread keeps the arrays of a text of about 400 KB in memory (some 2.7 MB); the pages a longer
    // document wrote are given back after it, so that each thread holds what an ordinary document
    // needs, not what its longest one did. The room of a text of 512 KB and more is given up whole.
    // (Keeping less, 100 KB, gave back and took again the pages of every speech-length document:
    // the calls and the first writes to fresh pages cost a third of a thread's time.)
    if (m_capacity > kMappedTokens) {
        m_capacity = 0;
        m_tokens.reset();
        m_marks.reset();
        m_local.reset();
        m_starts.reset();
        m_exclusionStarts.reset();
        m_ruleStarts.reset();
        m_flags.reset();
        m_status.reset();
    } else if (m_count > kKeptTokens) {
        m_tokens.giveBack(kKeptTokens, m_count);
        m_marks.giveBack(kKeptTokens, m_markCount + 1);
        m_local.giveBack(kKeptTokens, m_count);
        m_starts.giveBack(kKeptTokens, m_count);
        m_exclusionStarts.giveBack(kKeptTokens, m_count);
        m_ruleStarts.giveBack(kKeptTokens, m_count);
        m_flags.giveBack(kKeptTokens, m_count);
        m_status.giveBack(kKeptTokens, m_count);
    }
    const auto trim = [](auto& v, size_t kept) {
        if (v.capacity() > kept)
            std::remove_reference_t<decltype(v)>().swap(v);
    };
    trim(m_hits, kMappedTokens / 8);
    for (auto& list : m_operandOccurrences)
        trim(list, kMappedTokens / 8);
    for (auto& list : m_categoryOccurrences)
        trim(list, kMappedTokens / 8);
    for (auto& list : m_lazyOccurrences)
        trim(list, kMappedTokens / 8);
}

bool& DocumentPass::vectorStreamWriter()
{
    static bool on = __builtin_cpu_supports("avx2");
    return on;
}

namespace
{
    // Byte shuffles that move the 32-bit lanes of a 4-bit mask's set bits to the front.
    struct PackTable {
        alignas(16) uint8_t shuffle[16][16];
        constexpr PackTable()
            : shuffle {}
        {
            for (int m = 0; m < 16; ++m) {
                int k = 0;
                for (int lane = 0; lane < 4; ++lane)
                    if (m >> lane & 1) {
                        for (int b = 0; b < 4; ++b)
                            shuffle[m][4 * k + b] = static_cast<uint8_t>(4 * lane + b);
                        ++k;
                    }
                for (; k < 4; ++k)
                    for (int b = 0; b < 4; ++b)
                        shuffle[m][4 * k + b] = 0x80;
            }
        }
    };
    constexpr PackTable kPackLanes;
} // namespace

inline __attribute__((always_inline)) uint8_t* DocumentPass::writeToken(
    uint8_t* p, uint32_t status, uint32_t form, const Token& t, ShortForm sf)
{
    // Short when the gap is at most 3 and the length is the form's (and the form not wide): the gap
    // and the length16 are one eight-byte value, tested at once.
    uint64_t units;
    std::memcpy(&units, &t.gap, 8);
    static_assert(offsetof(Token, length16) == offsetof(Token, gap) + 4);
    if (__builtin_expect((units ^ uint64_t(sf.length16) << 32) <= 3, 1))
        return tokens::writeShort(p, status, static_cast<uint32_t>(units), sf.bits);
    return writeLongToken(p, static_cast<uint8_t>(status), form, 0, 0, t, sf.length16);
}

// Four short tokens at a time: their forms' lengths and bits fetched by one gather, the test and
// the tokens' four bytes made in vector lanes, then each token stored and the pointer moved by its
// size (the high byte of its form's bits). The leftover words' forms are packed by the mask of
// their statuses. A group with a long token, the last few before a mark and the marks themselves
// are written one by one, as store() writes them.
__attribute__((target("avx2"))) size_t DocumentPass::writeTokensInLanes(const uint8_t* status, const uint32_t* local,
    const Token* toks, const ShortForm* shortForms, const UnitMark* marks, size_t n, uint8_t*& p,
    uint32_t* leftoverForms)
{
    static_assert(sizeof(Token) == 16 && offsetof(Token, gap) == 8 && offsetof(Token, length16) == 12);
    static_assert(sizeof(ShortForm) == 8 && offsetof(ShortForm, length16) == 0 && offsetof(ShortForm, bits) == 4);
    uint8_t* out = p;
    size_t left = 0;
    const __m256i notLow = _mm256_set1_epi64x(~int64_t(3));
    const __m256i zero = _mm256_setzero_si256();
    MarkCursor mark(marks);
    size_t i = 0;
    for (;;) {
        const size_t end = std::min<size_t>(mark.next(), n);
        while (i < end) {
            for (; i + 4 <= end; i += 4) {
                const __m128i forms = _mm_loadu_si128(reinterpret_cast<const __m128i*>(local + i));
                // Each lane: the form's length16 (low half) and bits (high half).
                const __m256i sf = _mm256_i32gather_epi64(reinterpret_cast<const long long*>(shortForms), forms, 8);
                // Each lane: the token's gap (low half) and length16 (high half), tokens in order.
                const __m256i t01 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(toks + i));
                const __m256i t23 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(toks + i + 2));
                const __m256i units
                    = _mm256_permute4x64_epi64(_mm256_unpackhi_epi64(t01, t23), _MM_SHUFFLE(3, 1, 2, 0));
                // Short: the same length as the form (a wide form's never is) and a gap of at most 3.
                const __m256i x = _mm256_xor_si256(units, _mm256_slli_epi64(sf, 32));
                const __m256i isShort = _mm256_cmpeq_epi64(_mm256_and_si256(x, notLow), zero);
                if (_mm256_movemask_pd(_mm256_castsi256_pd(isShort)) != 0xF)
                    break;
                uint32_t st4;
                std::memcpy(&st4, status + i, 4);
                const __m256i st = _mm256_cvtepu8_epi64(_mm_cvtsi32_si128(static_cast<int>(st4)));
                const __m256i w
                    = _mm256_or_si256(_mm256_or_si256(st, _mm256_slli_epi64(units, 3)), _mm256_srli_epi64(sf, 32));
                const __m128i w01 = _mm256_castsi256_si128(w), w23 = _mm256_extracti128_si256(w, 1);
                const auto put = [&](uint64_t v) __attribute__((always_inline))
                {
                    const auto b = static_cast<uint32_t>(v);
                    std::memcpy(out, &b, 4);
                    out += b >> 24;
                };
                put(static_cast<uint64_t>(_mm_cvtsi128_si64(w01)));
                put(static_cast<uint64_t>(_mm_extract_epi64(w01, 1)));
                put(static_cast<uint64_t>(_mm_cvtsi128_si64(w23)));
                put(static_cast<uint64_t>(_mm_extract_epi64(w23, 1)));
                // The leftover words (status 0) among the four, their forms packed to the front.
                const int leftMask = _mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpeq_epi64(st, zero)));
                const __m128i packed = _mm_shuffle_epi8(
                    forms, _mm_load_si128(reinterpret_cast<const __m128i*>(kPackLanes.shuffle[leftMask])));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(leftoverForms + left), packed);
                left += static_cast<size_t>(__builtin_popcount(static_cast<unsigned>(leftMask)));
            }
            for (const size_t stop = std::min(end, i + 4); i < stop; ++i) {
                const uint32_t st = status[i], form = local[i];
                out = writeToken(out, st, form, toks[i], shortForms[form]);
                leftoverForms[left] = form;
                left += st == Leftover;
            }
        }
        if (i == n)
            break;
        const uint32_t st = status[i], form = local[i];
        out = mark.write(out, static_cast<uint8_t>(st), form, toks[i], shortForms[form].length16);
        leftoverForms[left] = form;
        left += st == Leftover;
        ++i;
    }
    p = out;
    return left;
}

// A long token (see TokenStore.h), written apart from the store's loop, which then keeps its
// pointers in registers.
uint8_t* DocumentPass::writeLongToken(uint8_t* out, uint8_t status, uint32_t form, uint32_t sentenceStep,
    uint32_t lineStep, const Token& t, uint32_t formLength16)
{
    const bool sameLength = t.length16 == (formLength16 & ~kWideForm);
    return tokens::writeLong(out, status, form, sentenceStep, lineStep, t.gap, !sameLength, t.length16);
}

// The document's entry in the batch: a new one, or for a later piece of a document the entry of its
// first piece, which the piece adds to.
DocEntry& DocumentPass::documentEntry(BatchResult& out, uint32_t record, uint32_t documentVariable, double weight)
{
    if (!m_doc.open) {
        DocEntry e;
        e.record = record;
        e.documentVariable = documentVariable;
        e.weight = weight;
        e.streamOffset = static_cast<uint32_t>(out.stream.size());
        e.hitsOffset = static_cast<uint32_t>(out.hits.size());
        out.docs.push_back(e);
    }
    DocEntry& d = out.docs.back();
    d.tokenCount += static_cast<uint32_t>(m_count);
    d.hitCount += static_cast<uint32_t>(m_hits.size());
    return d;
}

// One pass writes each token to the stream and lists the leftover words' forms (in the array of
// start tokens, which the matcher is done with); returns how many leftovers there are.
size_t DocumentPass::writeTokens(BatchResult& out)
{
    const size_t n = m_count;
    const uint8_t* __restrict status = m_status.get();
    const uint32_t* __restrict local = m_local.get();
    size_t leftover = 0;
    uint32_t* __restrict leftoverForms = m_starts.get();
    const Token* __restrict toks = m_tokens.get();
    const UnitMark* __restrict marks = m_marks.get();
    const ShortForm* __restrict shortForms = m_shortForms.data();
    // The stream: short tokens where they can be (see TokenStore.h), long ones where a sentence or
    // a line starts or a value does not fit.
    uint8_t* p = out.stream.reserveTail(n * tokens::kMostBytes + 8);
    // Most tokens take two or three bytes; pages a longer stream needs are taken as it is written.
    out.stream.prefault(n * 3 + 8);
    // A token where the sentence or the line changes (a mark) is long; the tokens between two marks
    // are written by an inner loop that tests only their gap and length. The marks end with one no
    // token reaches.
    if (vectorStreamWriter()) {
        leftover = writeTokensInLanes(status, local, toks, shortForms, marks, n, p, leftoverForms);
    } else {
        MarkCursor mark(marks);
        size_t i = 0;
        for (;;) {
            const size_t end = std::min<size_t>(mark.next(), n);
            const auto write = [&](size_t k) __attribute__((always_inline))
            {
                const uint32_t st = status[k], form = local[k];
                p = writeToken(p, st, form, toks[k], shortForms[form]);
                leftoverForms[leftover] = form;
                leftover += st == Leftover;
            };
            // Four tokens a round: the loop's own steps were a fifth of a token's instructions.
            for (; i + 4 <= end; i += 4) {
                write(i);
                write(i + 1);
                write(i + 2);
                write(i + 3);
            }
            for (; i < end; ++i)
                write(i);
            if (i == n)
                break;
            const uint32_t st = status[i], form = local[i];
            p = mark.write(p, static_cast<uint8_t>(st), form, toks[i], shortForms[form].length16);
            leftoverForms[leftover] = form;
            leftover += st == Leftover;
            ++i;
        }
    }
    out.stream.commit(p);
    return leftover;
}

// Hits: a one-word dictionary hit follows from its token and is not kept; the others are kept as
// varints. Hits are taken in token order, so their sentence and line numbers never decrease: each
// change is a further unit with a hit. A unit changes only where a hit reaches the next mark, so the
// numbers are compared only there (and at the first hit).
void DocumentPass::storeHits(BatchResult& out, DocEntry& d, uint32_t record, double weight, size_t dictionaryHits)
{
    EngineCounters& c = out.counters;
    uint32_t lastSentence = m_doc.lastSentence, lastHitLine = m_doc.lastHitLine, lastKept = m_doc.lastKept;
    bool first = !m_doc.anyHit;
    const uint32_t base = m_doc.tokens; // tokens of the document's earlier pieces
    OccurrenceCounts* __restrict categories = out.categories.data();
    const UnitMark* unit = m_marks.get(); // the mark of the hit's token
    uint32_t nextUnit = 0; // the token of the mark after it (0: not found yet)
    // `rule`: a rule's hit (always kept); a dictionary hit is kept unless it is one word long.
    const auto onHit = [&](const HitRec& h, bool rule) __attribute__((always_inline))
    {
        // OccurrenceCounts::add, with the first hit of a category in the batch (rare) apart.
        OccurrenceCounts& cat = categories[h.category];
        if (__builtin_expect(cat.count == 0, 0)) {
            out.categoriesHit.push_back(h.category);
            cat.firstRecord = record;
            cat.lastRecord = record + 1; // counts the record below
        }
        cat.frequency += h.weight * weight;
        cat.records += cat.lastRecord != record;
        cat.lastRecord = record;
        ++cat.count;
        if (h.token >= nextUnit) {
            while (unit[1].token <= h.token)
                ++unit;
            nextUnit = unit[1].token;
            if (unit->sentence != lastSentence || first) {
                ++c.sentenceHits;
                lastSentence = unit->sentence;
            }
            if (unit->line != lastHitLine) {
                ++c.paragraphHits;
                lastHitLine = unit->line;
            }
            first = false;
        }
        if (!rule && h.tokens == 1)
            return;
        uint8_t buf[16];
        uint8_t* p = ByteStream::putVarint(buf, base + h.token - lastKept);
        p = ByteStream::putVarint(p, h.tokens);
        p = ByteStream::putVarint(p, h.code);
        out.hits.insert(out.hits.end(), buf, p);
        lastKept = base + h.token;
        ++d.storedHits;
    };
    // Dictionary hits come in document order; rule hits are appended after them. The rule hits are
    // sorted (stably) and merged with them as they are taken, a dictionary hit first where both are
    // at one token: the order one stable sort of all hits would give.
    const HitRec* dict = m_hits.data();
    const HitRec* const dictEnd = dict + dictionaryHits;
    HitRec* rule = m_hits.data() + dictionaryHits;
    HitRec* const ruleEnd = m_hits.data() + m_hits.size();
    if (rule != ruleEnd) {
        const auto byToken = [](const HitRec& a, const HitRec& b) { return a.token < b.token; };
        if (!std::is_sorted(rule, ruleEnd, byToken))
            std::stable_sort(rule, ruleEnd, byToken);
        for (; rule != ruleEnd; ++rule) {
            const HitRec* upTo = std::upper_bound(
                dict, dictEnd, rule->token, [](uint32_t token, const HitRec& h) { return token < h.token; });
            for (; dict != upTo; ++dict)
                onHit(*dict, false);
            onHit(*rule, true);
        }
    }
    for (; dict != dictEnd; ++dict)
        onHit(*dict, false);
    m_doc.lastSentence = lastSentence;
    m_doc.lastHitLine = lastHitLine;
    m_doc.lastKept = lastKept;
}

void DocumentPass::store(
    BatchResult& out, uint32_t record, uint32_t documentVariable, double weight, size_t dictionaryHits)
{
    const bool continued = m_doc.open;
    DocEntry& d = documentEntry(out, record, documentVariable, weight);
    // The matcher counted the hits and exclusions as it marked them; the writer counts the leftovers.
    EngineCounters& c = out.counters;
    c.tokens += m_count;
    c.paragraphsNotEmpty += m_lineCount;
    const size_t leftover = writeTokens(out);
    const uint32_t* __restrict leftoverForms = m_starts.get();
    const uint32_t* __restrict typeOfForm = out.typeOfForm.data();
    OccurrenceCounts* __restrict stats = out.leftovers.data();
    for (size_t j = 0; j < leftover; ++j)
        stats[typeOfForm[leftoverForms[j]]].add(record, weight);
    c.exclusionHits += m_excludedTokens;
    c.tokenHits += m_hitTokens;
    c.leftoverTokens += leftover;
    c.sentences += m_sentenceCount;

    storeHits(out, d, record, weight, dictionaryHits);
    if (!continued)
        ++c.documents;
    if (!m_hits.empty()) {
        if (!m_doc.anyHit)
            ++c.documentHits;
        if (out.recordsWithHits.empty() || out.recordsWithHits.back() != record)
            out.recordsWithHits.push_back(record);
    }
    m_doc.anyHit = m_doc.anyHit || !m_hits.empty();
}

uint32_t DocumentPass::lookAt(std::string_view text, const std::shared_ptr<const CompiledLists>& lists,
    std::vector<StoredHit>& hits, std::vector<const TypeName*>* leftovers)
{
    BatchResult aside;
    begin(aside, lists, m_stamp + 1, 0);
    scan(aside, text);
    match();
    hits.clear();
    for (const HitRec& h : m_hits)
        hits.push_back({ h.category, h.weight, h.token, h.tokens });
    if (leftovers) {
        leftovers->clear();
        const uint8_t* status = m_status.get();
        for (size_t i = 0; i < m_count; ++i)
            if (status[i] == Leftover)
                leftovers->push_back(formOf(i).type);
    }
    return static_cast<uint32_t>(m_count);
}

} // namespace vx::engine
