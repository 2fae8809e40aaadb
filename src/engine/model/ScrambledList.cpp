// Reading scrambled and compressed list files.
#include "engine/model/ScrambledList.h"

#include "common/TextCodec.h"
#include "common/strings/StringUtils.h"

#include <QFile>
#include <QFileInfo>

#include <zlib.h>

namespace vx
{

namespace
{

    // The name's first two characters, with a to z in upper case.
    quint16 nameKey(const QString& fileName, int lineIndex)
    {
        QString name = QFileInfo(fileName).fileName();
        for (QChar& c : name)
            if (c >= u'a' && c <= u'z')
                c = QChar(c.unicode() - 32);
        const int first = name.isEmpty() ? 0 : name[0].unicode();
        const int second = name.size() < 2 ? 0 : name[1].unicode();
        return quint16(first + lineIndex + second);
    }

    QString descrambleBytes(const QByteArray& line, quint16 key)
    {
        // The scrambled codes are the file's bytes; the plain line is 8-bit text again.
        const QString plain = DescrambleLine(QString::fromLatin1(line), key);
        // Results are at most 254, so going back to Latin-1 bytes loses nothing before the real
        // 8-bit decoding.
        return decode8Bit(plain.toLatin1());
    }

} // namespace

QString DescrambleLine(const QString& line, quint16 key)
{
    QString out = line;
    for (int p = 1; p <= out.size(); ++p) {
        const int c = out[p - 1].unicode();
        if (c <= 30)
            continue;
        // Undoes the shift within the 224 codes from 31 to 254. Code 100 with key 167 at position
        // 1 gives -99; adding 224 gives 125, and so code 156.
        int v = c - 31 - int(key) - p;
        // The remainder of a negative number is negative in C++, so whole multiples of 224 are
        // added first.
        if (v < 0)
            v += ((-v + 223) / 224) * 224;
        const int r = (v % 224) + 31;
        out[p - 1] = r == 254 ? QChar(u'\t') : QChar(char16_t(r));
    }
    return out;
}

void DescrambleList(QStringList& list, const QString& fileName)
{
    if (list.isEmpty() || list.first() != QLatin1String("1"))
        return;
    // The marker goes before the loop, so that the first scrambled line has index 0 in the key.
    list.removeFirst();
    for (int i = 0; i < list.size(); ++i)
        list[i] = DescrambleLine(list[i], nameKey(fileName, i));
}

void LoadScrambledList(QStringList& list, const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
    const QList<QByteArray> lines = splitByteLines(f.readAll());
    list.clear();
    const bool marked = !lines.isEmpty() && lines.first() == "1";
    // The marker still holds index 0 here, hence i - 1, which yields the same keys as
    // DescrambleList().
    for (int i = marked ? 1 : 0; i < lines.size(); ++i)
        list << (marked ? descrambleBytes(lines[i], nameKey(fileName, i - 1)) : decode8Bit(lines[i]));
}

QByteArray InflateRaw(const QByteArray& data, qsizetype maxOutput)
{
    z_stream zs {};
    // Negative window bits tell zlib to expect a bare deflate stream without header or checksum.
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK)
        throw InflateError("inflate: cannot start the decoder");
    QByteArray out;
    char buffer[65536];
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    int rc = Z_OK;
    do {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof buffer;
        rc = inflate(&zs, Z_NO_FLUSH);
        // Empty input also ends here, because zlib reports a buffer error when it can make no
        // progress.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            throw InflateError("inflate: the data is not a deflate stream");
        }
        out.append(buffer, qsizetype(sizeof buffer - zs.avail_out));
        // Checked after each block of at most 64 KB, so a small file cannot expand without bound
        // in memory.
        if (out.size() > maxOutput) {
            inflateEnd(&zs);
            throw InflateError("inflate: the list is too large");
        }
        // All input is used and the output block still has room, so the decoder is waiting for
        // bytes that do not exist. A full block instead means that output may be pending, and the
        // loop goes on.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            inflateEnd(&zs);
            throw InflateError("inflate: the stream ends early");
        }
    } while (rc != Z_STREAM_END);
    inflateEnd(&zs);
    return out;
}

void LoadCompressedList(const QString& fileName, QStringList& list)
{
    QFile f(fileName);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return;
    // Inflating comes before the list is cleared, so an InflateError leaves the caller's list as
    // it was.
    const QByteArray text = InflateRaw(f.readAll());
    list.clear();
    for (const QByteArray& line : splitByteLines(text))
        list << decode8Bit(line);
}

} // namespace vx
