// Arithmetic coder with fixed models and the token table of the lexical database (see RecordCoder.h).
#include "extraction/lexicon/RecordCoder.h"

#include "extraction/lexicon/WordMorpher.h"

#include <stdexcept>

namespace vx
{

namespace
{

// Pointer types 0..11 and the end symbol 12, one row per previous symbol.
const uint16_t kPointerCounts[13 * 14] = {
    7712, 7293, 7109, 7108, 6497, 6496, 6478, 6477, 5236, 5235, 5233, 5199, 4639, 0, //
    1307, 677, 333, 332, 331, 330, 323, 322, 93, 92, 91, 90, 89, 0, //
    231, 218, 217, 215, 214, 213, 212, 51, 31, 30, 29, 26, 25, 0, //
    7172, 6994, 6993, 6992, 5456, 5455, 5454, 5453, 5452, 5451, 5450, 5449, 5448, 0, //
    433, 415, 414, 413, 412, 393, 392, 138, 77, 76, 75, 69, 68, 0, //
    19240, 19239, 19238, 19237, 19236, 19235, 9430, 9429, 8172, 8169, 8168, 8167, 8166, 0, //
    64982, 62987, 62874, 62872, 62871, 62821, 61299, 60543, 50175, 35239, 35238, 35037, 35036, 0, //
    64937, 64932, 64931, 64930, 64929, 64928, 63789, 63788, 15269, 15268, 15267, 15266, 15265, 0, //
    19447, 19381, 19376, 19375, 19374, 19373, 13078, 13016, 10393, 9042, 9041, 9040, 9039, 0, //
    101, 100, 99, 98, 97, 96, 95, 94, 93, 92, 84, 83, 82, 0, //
    3349, 2628, 2286, 2285, 2284, 2283, 2282, 2281, 2096, 2095, 2094, 775, 96, 0, //
    21909, 20472, 20228, 20227, 20226, 20225, 20224, 20223, 20222, 20221, 20220, 18644, 11469, 0, //
    65092, 63909, 63880, 63737, 60461, 60234, 60233, 9896, 9796, 9760, 9708, 9602, 792, 0,
};

// Symbol 0, the whole set, owns 65056 - 4384 = 60672 of the 65056 counts, about 93 percent, so the
// two word numbers of a pointer between whole sets cost only about 0.2 bits together.
const uint16_t kWordNumberCounts[29] = { 65056, 4384, 665, 237, 105, 65, 43, 31, 25, 22, 19, 17, 16, 15, 14, 13, 12,
    11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0 };

// Symbol 1 owns 60197 - 11929 = 48268 of 65535 counts, so a word held by one set costs under half
// a bit.
const uint16_t kCountCounts[130] = { 65535, 60197, 11929, 4994, 2743, 1747, 1219, 882, 677, 554, 446, 373, 306, 268,
    234, 214, 196, 182, 163, 155, 140, 133, 126, 120, 116, 113, 111, 110, 107, 104, 103, 102, 100, 98, 97, 96, 95, 94,
    93, 91, 90, 89, 88, 86, 85, 84, 83, 82, 81, 80, 79, 78, 77, 76, 75, 74, 73, 72, 71, 70, 69, 68, 67, 66, 65, 64, 63,
    62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34,
    33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3,
    2, 1, 0 };

// The character model's rows. Row 0 (after "/", the start of a key) and row 18 (after "A") are the
// database's own; the rows 11-17 follow characters a key never holds. The other rows are fixed here once
// for writer and reader alike: after a digit the start-of-key row, after a letter the row after "A".
const uint16_t kRowStart[45] = { 65304, 65303, 65302, 65280, 65265, 65259, 65255, 65252, 65248, 65246, 65243, 65240,
    65239, 65238, 65237, 65236, 65235, 65234, 65233, 60608, 56712, 50165, 47114, 44844, 41746, 37623, 35256, 33186,
    32595, 32027, 29660, 26185, 24737, 23063, 17972, 17722, 15076, 8004, 4766, 3149, 2139, 452, 384, 159, 0 };
// The end symbol owns 65314 - 60412 = 4902 counts here but a single one in kRowStart, so ending a
// key after a letter costs about 4 bits and ending an empty key about 16.
const uint16_t kRowAfterLetter[45] = { 65314, 60412, 60411, 60410, 60409, 60408, 60407, 60406, 60405, 60404, 60403,
    60402, 60401, 60400, 60399, 60398, 60397, 60396, 60395, 60192, 58237, 53866, 51844, 49855, 49259, 47476, 47228,
    45512, 45407, 44656, 36808, 33502, 24775, 24635, 22469, 22399, 14849, 11219, 3791, 2692, 1867, 1353, 1029, 222, 0 };

std::array<uint16_t, 44 * 45> makeCharacterCounts()
{
    std::array<uint16_t, 44 * 45> t {};
    for (int row = 0; row < 44; ++row) {
        uint16_t* q = t.data() + row * 45;
        if (row >= 11 && row <= 17) {
            // The counts must fall strictly, because two equal neighbours would leave a symbol an
            // empty interval that cannot be coded.
            for (int s = 0; s < 44; ++s)
                q[s] = uint16_t(45 - s); // every symbol 1, "Z" 2
            q[44] = 0;
        } else {
            const uint16_t* src = (row >= 18) ? kRowAfterLetter : kRowStart;
            std::copy(src, src + 45, q);
        }
    }
    return t;
}

const std::array<uint16_t, 44 * 45> kCharacterCounts = makeCharacterCounts();

// The interval low_ .. high_ lives in 32 bits; these quarter marks decide when its leading bit is
// settled and it can be doubled.
constexpr uint32_t kHalf = 0x80000000u;
constexpr uint32_t kQuarter = 0x40000000u;
constexpr uint32_t kThreeQuarters = 0xC0000000u;

// The most pointers a record of at most 4,096 bytes can hold (3 bytes of target each).
constexpr qsizetype kMaxRecordPointers = 4096 / 3;

} // namespace

const FrequencyModel& pointerTypeModel()
{
    static const FrequencyModel m { 13, 13, kPointerCounts };
    return m;
}

const FrequencyModel& wordNumberModel()
{
    static const FrequencyModel m { 28, 1, kWordNumberCounts };
    return m;
}

const FrequencyModel& countModel()
{
    static const FrequencyModel m { 129, 1, kCountCounts };
    return m;
}

const FrequencyModel& characterModel()
{
    static const FrequencyModel m { 44, 44, kCharacterCounts.data() };
    return m;
}

// Bits fill each byte from the top down. A fresh byte starts as 0, so a 0 bit only moves the
// position.
void ArithEncoder::writeBit(bool bit)
{
    const qsizetype byte = qsizetype(bitPos_ / 8);
    if (byte >= out_.size())
        out_.append(char(0));
    if (bit)
        out_[byte] = char(uchar(out_[byte]) | (0x80 >> (bitPos_ % 8)));
    ++bitPos_;
}

// Shifting a 0 into low_ and a 1 into high_ keeps both ends inclusive. The count of doublings
// later gives the stored length, so encoder and decoder must double at the same points.
void ArithEncoder::double_()
{
    low_ = low_ << 1;
    high_ = (high_ << 1) | 1u;
    ++doublings_;
}

void ArithEncoder::encode(const FrequencyModel& model, int context, int symbol)
{
    if (symbol < 0 || symbol >= model.symbols || context < 0 || context >= model.rows)
        throw std::invalid_argument("symbol outside its model");
    const uint16_t* q = model.row(context);
    // After the loop below the interval is wider than a quarter of the 32-bit range, and totals
    // fit 16 bits, so any symbol with a count gets a non-empty part. The products need 64 bits.
    const uint64_t r = uint64_t(high_ - low_);
    const uint64_t total = q[0];
    // high_ has to be computed first, since both formulas start from the old low_.
    high_ = low_ + uint32_t(r * q[symbol] / total) - 1;
    low_ = low_ + uint32_t(r * q[symbol + 1] / total);
    for (;;) {
        if (high_ < kHalf) {
            // The whole interval lies in the lower half, so the next bit is 0, and the straddling
            // steps held back in pending_ resolve to the opposite bit, 1.
            writeBit(false);
            for (; pending_ > 0; --pending_)
                writeBit(true);
        } else if (low_ >= kHalf) {
            writeBit(true);
            for (; pending_ > 0; --pending_)
                writeBit(false);
        } else if (low_ >= kQuarter && high_ < kThreeQuarters) {
            // The interval straddles the middle within the two inner quarters, so the next bit is
            // still open. The step is only counted, and taking a quarter off lets the doubling
            // widen the interval around the middle.
            ++pending_;
            low_ -= kQuarter;
            high_ -= kQuarter;
        } else {
            break;
        }
        double_();
    }
}

// Writes enough bits to single out the final interval: one bit and at least one opposite bit. As
// each doubling stands for one bit written or pending, the stream has doublings + 2 bits. Five
// doublings give 7 bits and 1 byte; six give 8 bits and 2 bytes.
QByteArray ArithEncoder::finish()
{
    ++pending_;
    const bool bit = low_ >= kQuarter;
    writeBit(bit);
    for (; pending_ > 0; --pending_)
        writeBit(!bit);
    // A last byte the bits do not reach is stored as 0: a stream ending on a byte boundary gets one more.
    const qsizetype length = qsizetype((doublings_ + 2) / 8 + 1);
    // The computed length is never shorter than the bytes written, so the resize can only add a
    // zero byte.
    QByteArray out = out_;
    out.resize(length, char(0));
    return out;
}

ArithDecoder::ArithDecoder(const char* data, qsizetype size)
    : data_(reinterpret_cast<const uchar*>(data))
    , size_(data ? size : 0)
{
    // The window value_ is filled with 32 bits to match low_ and high_. Reading therefore runs
    // ahead of the decoded symbols, which is why codedLength() counts doublings and not bits read.
    for (int i = 0; i < 32; ++i)
        value_ = (value_ << 1) | uint32_t(nextBit());
}

int ArithDecoder::nextBit()
{
    const qsizetype byte = qsizetype(bitPos_ / 8);
    // Running past the end is normal even for intact data: a one-byte stream is already passed
    // while the window is filled.
    const int bit = (byte < size_) ? ((data_[byte] >> (7 - bitPos_ % 8)) & 1) : 0;
    ++bitPos_;
    return bit;
}

// Mirrors encode() step for step. The context is not checked here, so callers must pass a row the
// model has.
int ArithDecoder::decode(const FrequencyModel& model, int context)
{
    const uint16_t* q = model.row(context);
    const uint64_t r = uint64_t(high_ - low_);
    const uint64_t total = q[0];
    // Maps the window's place in the interval back to a cumulative count. Adding 1 before and
    // subtracting 1 after the multiplication undoes the encoder's rounding down exactly, so c
    // falls in q[s+1] .. q[s]-1 of the symbol encoded.
    const uint64_t c = ((uint64_t(uint32_t(value_ - low_)) + 1) * total - 1) / r;
    int s = 0;
    // Stops at the last symbol at the latest, so s stays valid for whatever bytes come in.
    while (s < model.symbols - 1 && q[s + 1] > c)
        ++s;
    high_ = low_ + uint32_t(r * q[s] / total) - 1;
    low_ = low_ + uint32_t(r * q[s + 1] / total);
    for (;;) {
        // Nothing to do when the leading bit is settled: it is the same in low_, high_ and value_
        // and drops out in the shift below.
        if (high_ < kHalf || low_ >= kHalf) {
        } else if (low_ >= kQuarter && high_ < kThreeQuarters) {
            // The window must move along with the interval, or its distance from low_ would
            // change.
            value_ -= kQuarter;
            low_ -= kQuarter;
            high_ -= kQuarter;
        } else {
            break;
        }
        low_ = low_ << 1;
        high_ = (high_ << 1) | 1u;
        value_ = (value_ << 1) | uint32_t(nextBit());
        ++doublings_;
    }
    return s;
}

QByteArray decodeStream(const char* data, qsizetype size, const FrequencyModel& model, int firstContext, int end1,
    int end2, qsizetype maxSymbols, qsizetype* used)
{
    ArithDecoder dec(data, size);
    QByteArray out;
    int context = firstContext;
    // When maxSymbols ends the loop no end symbol has been read, so *used then covers just the
    // symbols returned.
    while (out.size() < maxSymbols) {
        const int s = dec.decode(model, model.rows > 1 ? context : 0);
        if (s == end1 || s == end2)
            break;
        out.append(char(s));
        context = s;
    }
    if (used)
        *used = dec.codedLength();
    return out;
}

QByteArray encodePointerBlock(const PointerBlock& block)
{
    if (block.wordNumbers.size() != 2 * block.types.size())
        throw std::invalid_argument("a pointer block needs two word numbers per pointer");
    // Types and word numbers share one stream. Types {0, 5} are coded as 0 after 12, 5 after 0 and
    // the end symbol 12 after 5, followed by four word numbers. An empty block is the end symbol
    // alone: 792 of 65092 counts, six doublings, the bytes 01 00.
    ArithEncoder enc;
    // The end symbol doubles as the context of the first type.
    int context = 12;
    for (int t : block.types) {
        if (t < 0 || t > 11)
            throw std::invalid_argument("pointer type outside 0..11");
        enc.encode(pointerTypeModel(), context, t);
        context = t;
    }
    enc.encode(pointerTypeModel(), context, 12);
    // No end symbol follows, as the reader knows to expect two numbers per type. A number outside
    // 0..27 makes encode() throw.
    for (int n : block.wordNumbers)
        enc.encode(wordNumberModel(), 0, n);
    return enc.finish();
}

PointerBlock decodePointerBlock(const char* data, qsizetype size, qsizetype maxPointers, qsizetype* used)
{
    // Zeros read past the end could go on yielding types, so the cap of 4096 / 3 = 1365 bounds the
    // list whatever the caller passes.
    maxPointers = std::min(maxPointers, kMaxRecordPointers);
    ArithDecoder dec(data, size);
    PointerBlock block;
    int context = 12;
    while (block.types.size() < maxPointers) {
        const int s = dec.decode(pointerTypeModel(), context);
        if (s == 12)
            break;
        block.types.append(s);
        context = s;
    }
    for (qsizetype i = 0; i < 2 * block.types.size(); ++i)
        block.wordNumbers.append(dec.decode(wordNumberModel(), 0));
    if (used)
        *used = dec.codedLength();
    return block;
}

QByteArray encodeCounts(const QList<int>& counts)
{
    ArithEncoder enc;
    for (int c : counts) {
        // 0 is taken by the end symbol, and 128 is the last symbol of the model.
        if (c < 1 || c > 128)
            throw std::invalid_argument("synonym-set count outside 1..128");
        enc.encode(countModel(), 0, c);
    }
    enc.encode(countModel(), 0, 0);
    return enc.finish();
}

QList<int> decodeCounts(const char* data, qsizetype size, qsizetype maxCounts, qsizetype* used)
{
    const QByteArray s = decodeStream(data, size, countModel(), 0, 0, 0, maxCounts, used);
    QList<int> counts;
    counts.reserve(s.size());
    // The count 128 does not fit a signed char, so the value must go through uchar.
    for (char c : s)
        counts.append(uchar(c));
    return counts;
}

QByteArray encodeKeyText(const QByteArray& normalized)
{
    ArithEncoder enc;
    int context = 0;
    for (char ch : normalized) {
        // "0" becomes 1 and "Z" 43, while "/" would be 0, the end symbol. "CAT" is coded as 20
        // after 0, 18 after 20, 37 after 18, then 0 after 37.
        const int s = uchar(ch) - 47;
        if (s < 1 || s > 43)
            throw std::invalid_argument("key character outside 0..9, A..Z");
        enc.encode(characterModel(), context, s);
        context = s;
    }
    enc.encode(characterModel(), context, 0);
    return enc.finish();
}

// Words whose key texts start with the same 16 bits share a key and so an index block. Changing
// the character model or the normalization moves words to other keys, and existing files would no
// longer be found by them.
uint16_t WordKey(const QString& word)
{
    const QByteArray code = encodeKeyText(NormalizeIndexWord(word).toLatin1());
    const int first = uchar(code.at(0));
    const int second = code.size() > 1 ? uchar(code.at(1)) : 0;
    return uint16_t(first + 256 * second);
}

TokenTable::TokenTable()
{
    clear();
}

// Bytes without a token expand to themselves; byte 0 expands to nothing because it ends a text.
void TokenTable::clear()
{
    codes_.clear();
    expansions_[0] = QByteArray();
    for (int b = 1; b < 256; ++b)
        expansions_[b] = QByteArray(1, char(b));
}

void TokenTable::add(uchar code, const QByteArray& text)
{
    // save() stores the length in a single byte, hence the limit.
    if (text.isEmpty() || text.size() > 255)
        throw std::invalid_argument("token string must be 1..255 bytes");
    expansions_[code] = text;
    codes_.append(code);
}

QByteArray TokenTable::expand(const QByteArray& coded) const
{
    qsizetype end = coded.indexOf('\0');
    if (end < 0)
        end = coded.size();
    // With no tokens compress() adds no escapes, so "/" must be left as an ordinary character
    // here.
    if (isEmpty())
        return coded.left(end);
    QByteArray out;
    for (qsizetype i = 0; i < end; ++i) {
        const uchar b = uchar(coded[i]);
        // The byte after "/" is taken literally. Were code 1 defined as "ing", "go" and byte 1
        // would give "going", while "/" and byte 1 would give byte 1 itself.
        if (b == '/') {
            if (++i < end)
                out.append(coded[i]);
        } else {
            out.append(expansions_[b]);
        }
    }
    return out;
}

// Escaping has to come before the replacement, or the inserted codes would be escaped as well.
// Codes are applied in table order, so of two overlapping strings the earlier entry wins.
QByteArray TokenTable::compress(const QByteArray& text) const
{
    if (isEmpty())
        return text;
    QByteArray out;
    out.reserve(text.size() + 8);
    for (char ch : text) {
        const uchar b = uchar(ch);
        // A byte that would not expand to itself travels escaped.
        if (b == '/' || expansions_[b].size() != 1 || uchar(expansions_[b][0]) != b)
            out.append('/');
        out.append(ch);
    }
    // Token strings hold neither "/" nor a code byte (add() callers keep to that), so a replacement never
    // reaches into an escape.
    for (uchar code : codes_)
        out.replace(expansions_[code], QByteArray(1, char(code)));
    return out;
}

void TokenTable::save(QByteArray& out) const
{
    const qint32 n = qint32(codes_.size());
    for (int i = 0; i < 4; ++i)
        out.append(char((n >> (8 * i)) & 0xFF));
    for (uchar code : codes_) {
        out.append(char(code));
        out.append(char(expansions_[code].size()));
        out.append(expansions_[code]);
    }
}

// Any failure may leave entries half loaded, so the table is reset before -1 is returned.
qsizetype TokenTable::load(const char* data, qsizetype size)
{
    const qsizetype read = loadEntries(data, size);
    if (read < 0)
        clear();
    return read;
}

qsizetype TokenTable::loadEntries(const char* data, qsizetype size)
{
    clear();
    if (size < 4)
        return -1;
    const uchar* p = reinterpret_cast<const uchar*>(data);
    const qint32 n = qint32(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    qsizetype pos = 4;
    // A count of zero or less skips the loop, leaving an empty table and 4 bytes read.
    for (qint32 i = 0; i < n; ++i) {
        if (pos + 2 > size)
            return -1;
        const uchar code = p[pos];
        const int len = p[pos + 1];
        pos += 2;
        if (pos + len > size)
            return -1;
        // A repeated code takes the later text but keeps its first place in the order.
        expansions_[code] = QByteArray(data + pos, len);
        if (!codes_.contains(code))
            codes_.append(code);
        pos += len;
    }
    return pos;
}

} // namespace vx
