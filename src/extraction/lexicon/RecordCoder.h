// The two compression layers of the lexical database's records: an arithmetic coder with four fixed
// frequency models for the small numbers of a record, and a token table that replaces frequent strings
// of the record texts by single byte codes. The writer and the reader share every table here.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <stdexcept>

class QIODevice;

namespace vx
{

// A fixed frequency model: per context (row) the cumulative counts q[0] > ... > q[n] = 0 of an
// alphabet of n symbols; symbol s owns the counts q[s+1] .. q[s]-1.
struct FrequencyModel {
    int symbols = 0;
    int rows = 0;
    const uint16_t* counts = nullptr; // rows x (symbols + 1)
    const uint16_t* row(int context) const { return counts + qsizetype(context) * (symbols + 1); }
};

const FrequencyModel& pointerTypeModel(); // 13 symbols, order 1 (end symbol 12)
const FrequencyModel& wordNumberModel(); // 28 symbols, order 0
const FrequencyModel& countModel(); // 129 symbols, order 0 (end symbol 0)
const FrequencyModel& characterModel(); // 44 symbols (byte - 47), order 1

class ArithEncoder
{
public:
    void encode(const FrequencyModel& model, int context, int symbol);
    // Closes the stream; returns its bytes: floor((doublings + 2) / 8) + 1 of them.
    QByteArray finish();
    qint64 doublings() const { return doublings_; }

private:
    void writeBit(bool bit);
    void double_();
    uint32_t low_ = 0;
    uint32_t high_ = 0xFFFFFFFFu;
    int pending_ = 0;
    qint64 doublings_ = 0;
    QByteArray out_;
    qint64 bitPos_ = 0;
};

// Decodes from a byte range; bytes past its end read as zeros, so damaged data never leaves the range.
class ArithDecoder
{
public:
    ArithDecoder(const char* data, qsizetype size);
    int decode(const FrequencyModel& model, int context);
    // The number of bytes the encoder stored for the symbols decoded so far.
    qsizetype codedLength() const { return qsizetype((doublings_ + 2) / 8 + 1); }

private:
    int nextBit();
    const uchar* data_;
    qsizetype size_;
    qint64 bitPos_ = 0;
    uint32_t low_ = 0;
    uint32_t high_ = 0xFFFFFFFFu;
    uint32_t value_ = 0;
    qint64 doublings_ = 0;
};

// `DecodeStream`: symbols after the first context until one of the end symbols (not stored) or until
// maxSymbols are stored; *used receives the coded length.
QByteArray decodeStream(const char* data, qsizetype size, const FrequencyModel& model, int firstContext, int end1,
    int end2, qsizetype maxSymbols, qsizetype* used = nullptr);

struct PointerBlock {
    QList<int> types; // 0 .. 11
    QList<int> wordNumbers; // 2 per pointer: source, target (0 .. 27)
};
// The pointer block of a synonym set. encode requires valid values (throws std::invalid_argument).
QByteArray encodePointerBlock(const PointerBlock& block);
// Stops the types at the end symbol or after maxPointers; *used receives the coded length.
PointerBlock decodePointerBlock(const char* data, qsizetype size, qsizetype maxPointers, qsizetype* used);

// The count block of an index block: counts 1 .. 128 then the end symbol 0.
QByteArray encodeCounts(const QList<int>& counts);
QList<int> decodeCounts(const char* data, qsizetype size, qsizetype maxCounts, qsizetype* used);

// `EncodeKeyText`: characters "/" .. "Z" of an already normalized word, then the end symbol.
QByteArray encodeKeyText(const QByteArray& normalized);
// `WordKey`: the first code byte of the normalized word's key text plus 256 times the second.
uint16_t WordKey(const QString& word);

// `TDataCompressor`'s token table: 256 expansions by byte code and the codes it defines in table order.
class TokenTable
{
public:
    TokenTable();
    bool isEmpty() const { return codes_.isEmpty(); }
    void clear();
    // Adds a table entry (the writer's side); the string must be 1..255 bytes.
    void add(uchar code, const QByteArray& text);
    const QList<uchar>& codes() const { return codes_; }
    const QByteArray& expansion(uchar code) const { return expansions_[code]; }

    QByteArray expand(const QByteArray& coded) const; // `ExpandTokens`, stops at a byte 0
    QByteArray compress(const QByteArray& text) const; // `CompressTokens`

    void save(QByteArray& out) const; // `SaveToStream`
    // `LoadFromStream` from a byte range; returns the bytes read, or -1 (and an empty table) when the
    // range is too short.
    qsizetype load(const char* data, qsizetype size);

private:
    qsizetype loadEntries(const char* data, qsizetype size);
    std::array<QByteArray, 256> expansions_;
    QList<uchar> codes_;
};

} // namespace vx
