// "English.Ths" reading. Layout (little-endian): banner ended by byte 26; signature 0xFE09 (bytes 09 FE);
// 676 16-bit record numbers (first letter i, second letter j at entry i * 26 + j); word records at
// multiples of 6, record number n standing for byte n * 6:
//   +0 L, +1 packed word (L bytes), +1+L N (references), +2+L reserved, +3+L N 16-bit record numbers,
//   then padding: the next record starts at p + 6 * (floor((3 + L + 2N) / 6) + 1).
// A damaged file (a record or reference past the end) gives an empty list rather than an error.
#include "extraction/ThesaurusFile.h"

#include <QCollator>
#include <QFile>

#include <algorithm>

namespace vx
{

namespace
{

    constexpr const char* kGroups[125] = {
        "ATIO",
        "TION",
        "INGS",
        "FIED",
        "ABLE",
        "NESS",
        "LESS",
        "MENT",
        "SIVE",
        "TIVE",
        "ANCE",
        "IBLE",
        "IOUS",
        "ENCE",
        "TING",
        "[TO ",
        "RATI",
        "PRES",
        "OVER",
        "NATI",
        "NTER",
        "CONT",
        "STRA",
        "INTE",
        "EMEN",
        "COMP",
        "CTIO",
        "IST",
        "ISM",
        "ING",
        "ERS",
        "ERE",
        "TIC",
        "TER",
        "FUL",
        "OUS",
        "ATE",
        "ITY",
        "TED",
        "BLE",
        "IZE",
        "TRY",
        "IFY",
        "ITE",
        "NCE",
        "ENT",
        "ANT",
        "ACK",
        "IVE",
        "AVE",
        "ERY",
        "URE",
        "INE",
        "AND",
        "ISH",
        "EVE",
        "OMP",
        "ION",
        "ESS",
        "IER",
        "ARY",
        "[A ",
        "ICE",
        "UCE",
        "ISE",
        "ES",
        "TS",
        "RS",
        "DS",
        "NS",
        "AS",
        "LL",
        "SS",
        "TT",
        "IL",
        "AR",
        "PP",
        "AT",
        "EL",
        "IN",
        "AI",
        "RD",
        "HE",
        "ER",
        "RE",
        "TH",
        "SH",
        "CH",
        "HT",
        "OO",
        "ED",
        "EE",
        "EA",
        "EI",
        "IE",
        "QU",
        "AL",
        "LY",
        "UN",
        "OU",
        "ET",
        "EN",
        "AN",
        "ON",
        "IC",
        "OR",
        "LE",
        "TY",
        "US",
        "CC",
        "MM",
        "TE",
        "OL",
        "LO",
        "BE",
        "DE",
        "LT",
        "TO",
        "IS",
        "TR",
        "CE",
        "ST",
        "IT",
        "ID",
        "DY",
    };

    constexpr qint64 kIndexBytes = 676 * 2;

    bool isUpperAZ(QChar c)
    {
        return c >= u'A' && c <= u'Z';
    }

    bool isLowerAZ(QChar c)
    {
        return c >= u'a' && c <= u'z';
    }

    // Byte order of the stored words: compare as Latin-1 codes.
    int compareBytes(const QString& a, const QString& b)
    {
        return QString::compare(a, b, Qt::CaseSensitive);
    }

} // namespace

QString ThsReader::upperCase(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        if (isLowerAZ(c))
            c = QChar(c.unicode() - 32);
    return out;
}

QString ThsReader::unpackWord(const QByteArray& packed)
{
    QString out;
    for (char ch : packed) {
        const auto b = quint8(ch);
        if (b < 128)
            out += QChar(b);
        else if (b <= 252)
            out += QLatin1StringView(kGroups[b - 128]);
        if (out.size() >= 255)
            break;
    }
    return out.left(255);
}

QString ThsReader::matchCase(const QString& query, const QString& entry)
{
    QString out = entry;
    for (QChar& c : out)
        if (isUpperAZ(c))
            c = QChar(c.unicode() + 32);
    if (!std::any_of(query.begin(), query.end(), isLowerAZ))
        return out;
    for (qsizetype i = 0; i < query.size() && i < out.size(); ++i)
        if (isUpperAZ(query[i]) && isLowerAZ(out[i]))
            out[i] = QChar(out[i].unicode() - 32);
    return out;
}

bool ThsReader::readByte(quint8& b)
{
    char c;
    if (file_->read(&c, 1) != 1)
        return false;
    b = quint8(c);
    return true;
}

bool ThsReader::readString(QByteArray& out)
{
    quint8 len = 0;
    if (!readByte(len))
        return false;
    out = file_->read(len);
    return out.size() == len;
}

bool ThsReader::open(const QString& path)
{
    auto f = std::make_unique<QFile>(path);
    if (!f->open(QIODevice::ReadOnly))
        return false;
    return open(std::move(f));
}

bool ThsReader::open(std::unique_ptr<QIODevice> device)
{
    close();
    if (!device || !device->isReadable() || device->isSequential())
        return false;
    file_ = std::move(device);
    // The banner ends with the first byte 26; a file without one is no thesaurus.
    quint8 b = 0;
    do {
        if (!readByte(b)) {
            close();
            return false;
        }
    } while (b != 26);
    const QByteArray sig = file_->read(2);
    const QByteArray index = file_->read(kIndexBytes);
    if (sig != QByteArray("\x09\xFE", 2) || index.size() != kIndexBytes) {
        close();
        return false;
    }
    for (int i = 0; i < 676; ++i)
        index_[size_t(i)] = quint16(quint8(index[2 * i]) | (quint8(index[2 * i + 1]) << 8));
    open_ = true;
    return true;
}

void ThsReader::close()
{
    file_.reset();
    open_ = false;
}

bool ThsReader::findWord(const QString& query)
{
    currentWord_.clear();
    synonyms_.clear();
    const QString q = upperCase(query);
    if (q.isEmpty() || !isUpperAZ(q[0]))
        return false;
    // A second character outside A-Z (a hyphen, a digit) or a one-letter word starts at the letter's
    // first entry, which lies before every word of that letter.
    const int first = q[0].unicode() - u'A';
    const int second = q.size() > 1 && isUpperAZ(q[1]) ? q[1].unicode() - u'A' : 0;
    qint64 pos = qint64(index_[size_t(first * 26 + second)]) * 6;
    const qint64 size = file_->size();
    bool found = false;
    QString candidate;
    qint64 candidateList = 0;
    int candidateCount = 0;
    while (pos < size) {
        if (!file_->seek(pos))
            return false;
        QByteArray packed;
        quint8 n = 0, reserved = 0;
        if (!readString(packed) || !readByte(n) || !readByte(reserved))
            return false; // a record cut off by the end of the file
        const QString word = unpackWord(packed).left(kMaxWord);
        if (n > 0) {
            found = true;
            candidate = word;
            candidateList = pos + 3 + packed.size();
            candidateCount = n;
        }
        pos += 6 * ((3 + packed.size() + 2 * qint64(n)) / 6 + 1);
        if (found && (compareBytes(candidate, q) >= 0))
            break;
        if (!word.isEmpty() && word[0] > q[0])
            break;
    }
    if (!found)
        return false;
    currentWord_ = candidate;
    return readSynonyms(candidateList, std::min(candidateCount, kMaxSynonyms));
}

bool ThsReader::readSynonyms(qint64 listPosition, int count)
{
    if (!file_->seek(listPosition))
        return false;
    const QByteArray list = file_->read(2 * count);
    if (list.size() != 2 * count)
        return false;
    QList<std::pair<quint16, int>> order;
    for (int i = 0; i < count; ++i)
        order.append({ quint16(quint8(list[2 * i]) | (quint8(list[2 * i + 1]) << 8)), i });
    // Visited in file order, so the file is read forwards; each keeps its stored slot.
    std::sort(order.begin(), order.end());
    synonyms_.resize(count);
    for (const auto& [record, slot] : order) {
        QByteArray packed;
        if (!file_->seek(qint64(record) * 6) || !readString(packed))
            return false;
        synonyms_[slot] = { unpackWord(packed).left(kMaxWord), record };
    }
    return true;
}

QStringList ThsReader::getSynonyms(const QString& word)
{
    if (!open_)
        return {};
    if (!findWord(word)) {
        synonyms_.clear();
        return {};
    }
    if (matchCase(word, currentWord_) != word)
        return {};
    QStringList out;
    for (const Synonym& s : synonyms_) {
        if (s.word.isEmpty() || s.word[0] == u'[' || s.word[0] == u'{')
            continue;
        out << matchCase(word, s.word);
    }
    // Sorted case-blind and locale-aware; of forms that differ only in case the first stored one stays.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(
        out.begin(), out.end(), [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    QStringList unique;
    for (const QString& s : out)
        if (unique.isEmpty() || collator.compare(unique.back(), s) != 0)
            unique << s;
    return unique;
}

} // namespace vx
