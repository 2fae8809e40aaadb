// Text files read within a bound, decoded a piece at a time.
#include "common/files/BoundedTextFile.h"

#include "common/TextCodec.h"
#include "common/files/ReadLimits.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <functional>
#include <new>

namespace vx
{

namespace
{
    constexpr qint64 kPiece = qint64(1) << 20;

    enum class Encoding { Utf8, Windows1252, Utf16LE, Utf16BE };

    // The length of the bytes up to the start of a UTF-8 sequence cut at their end (all of them when
    // none is cut). A byte that cannot start a sequence counts as whole: the check rejects it.
    qsizetype wholeUtf8Prefix(const QByteArray& bytes)
    {
        const qsizetype n = bytes.size();
        for (qsizetype i = n - 1; i >= 0 && i >= n - 3; --i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if ((c & 0xC0) == 0x80)
                continue;
            const qsizetype length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
            return i + length > n ? i : n;
        }
        return n;
    }

    QString readFailure(const QString& fileName, const QFile& file)
    {
        return QCoreApplication::translate("BoundedTextFile", "Cannot read %1: %2").arg(fileName, file.errorString());
    }

    // Reads the file from byte `from` on in pieces; false when a read fails.
    bool forEachPiece(QFile& file, qint64 from, const std::function<void(const QByteArray&)>& use)
    {
        if (!file.seek(from))
            return false;
        QByteArray piece;
        for (;;) {
            piece.resize(kPiece);
            const qint64 got = file.read(piece.data(), kPiece);
            if (got < 0)
                return false;
            if (got == 0)
                return true;
            piece.resize(got);
            use(piece);
        }
    }

    // The encoding of the file and where its text starts (after a byte-order mark); false when the file
    // cannot be read.
    bool detectEncoding(QFile& file, Encoding& encoding, qint64& start)
    {
        const QByteArray head = file.peek(3);
        start = 0;
        if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
            encoding = head.startsWith("\xFF\xFE") ? Encoding::Utf16LE : Encoding::Utf16BE;
            start = 2;
            return true;
        }
        if (head.startsWith("\xEF\xBB\xBF")) {
            // With the mark the text is UTF-8 whatever follows, as decode8Bit reads it.
            encoding = Encoding::Utf8;
            start = 3;
            return true;
        }
        bool valid = true;
        QByteArray carried;
        const bool read = forEachPiece(file, 0, [&](const QByteArray& piece) {
            if (!valid)
                return;
            const QByteArray bytes = carried.isEmpty() ? piece : carried + piece;
            const qsizetype whole = wholeUtf8Prefix(bytes);
            valid = isValidUtf8(QByteArray::fromRawData(bytes.constData(), whole));
            carried = bytes.mid(whole);
        });
        encoding = valid && carried.isEmpty() ? Encoding::Utf8 : Encoding::Windows1252;
        return read;
    }

    // Decodes the file piece by piece and hands each piece of text over.
    bool decodePieces(const QString& fileName, const FileBound& bound, qint64* size,
        const std::function<void(const QString&)>& use, QString* error)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = readFailure(fileName, file);
            return false;
        }
        *size = file.size();
        if (file.size() > bound.bytes) {
            if (error)
                *error = FileBoundMessage(fileName, file.size(), bound);
            return false;
        }
        Encoding encoding = Encoding::Utf8;
        qint64 start = 0;
        if (!detectEncoding(file, encoding, start)) {
            if (error)
                *error = readFailure(fileName, file);
            return false;
        }
        // Stateful: a sequence cut between two pieces is joined. Later byte-order marks are text.
        QStringDecoder decoder(encoding == Encoding::Utf16LE ? QStringDecoder::Utf16LE
                : encoding == Encoding::Utf16BE              ? QStringDecoder::Utf16BE
                                                             : QStringDecoder::Utf8,
            QStringDecoder::Flag::ConvertInitialBom);
        const bool read = forEachPiece(file, start, [&](const QByteArray& piece) {
            use(encoding == Encoding::Windows1252 ? decodeWindows1252(piece) : QString(decoder.decode(piece)));
        });
        if (!read) {
            if (error)
                *error = readFailure(fileName, file);
            return false;
        }
        return true;
    }
} // namespace

FileBound BoundWithin(const FileBound& kind, qint64 settingBytes, const char* setting)
{
    return settingBytes < kind.bytes ? FileBound { settingBytes, setting, nullptr } : kind;
}

QString FileBoundMessage(const QString& fileName, qint64 size, const FileBound& bound)
{
    if (bound.setting || !bound.kind)
        return TooLargeMessage(fileName, size, bound.bytes, bound.setting ? bound.setting : kLargestFileSetting);
    return QCoreApplication::translate(
        "BoundedTextFile", "%1 is not read: it has %2 MB, more than the %3 MB %4 may have.")
        .arg(fileName, MegabytesText(size), MegabytesText(bound.bytes),
            QCoreApplication::translate("BoundedTextFile", bound.kind));
}

bool CheckFileBound(const QString& fileName, const FileBound& bound, QString* error)
{
    const QFileInfo info(fileName);
    if (!info.exists() || info.size() <= bound.bytes)
        return true;
    if (error)
        *error = FileBoundMessage(fileName, info.size(), bound);
    return false;
}

bool ReadBoundedText(const QString& fileName, const FileBound& bound, QString& text, QString* error)
{
    text.clear();
    try {
        qint64 size = 0;
        bool reserved = false;
        const bool ok = decodePieces(
            fileName, bound, &size,
            [&](const QString& piece) {
                // One character per byte at most (two bytes per character for UTF-16): no regrowth.
                if (!reserved) {
                    text.reserve(qsizetype(size));
                    reserved = true;
                }
                text += piece;
            },
            error);
        if (!ok)
            text.clear();
        return ok;
    } catch (const std::bad_alloc&) {
        // What was decoded so far goes with the text; the caller keeps what it had.
        text = QString();
        if (error)
            *error = OutOfMemoryMessage(fileName);
        return false;
    }
}

QString DecodeTextBytes(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
            QStringDecoder::Flag::ConvertInitialBom);
        return decoder.decode(QByteArrayView(bytes).sliced(2));
    }
    return decode8Bit(bytes);
}

bool ReadBoundedLines(const QString& fileName, const FileBound& bound, QStringList& lines, QString* error)
{
    lines.clear();
    try {
        QString partial; // the start of a line whose end has not come yet
        bool afterCr = false; // the last piece ended with CR: a LF at the start of the next belongs to it
        qint64 size = 0;
        const bool ok = decodePieces(
            fileName, bound, &size,
            [&](const QString& piece) {
                qsizetype from = 0;
                if (afterCr && !piece.isEmpty() && piece.front() == QLatin1Char('\n'))
                    from = 1;
                afterCr = false;
                const qsizetype n = piece.size();
                for (qsizetype i = from; i < n; ++i) {
                    const QChar c = piece.at(i);
                    if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
                        continue;
                    if (partial.isEmpty()) {
                        lines.append(piece.mid(from, i - from));
                    } else {
                        partial.append(QStringView(piece).mid(from, i - from));
                        partial.squeeze();
                        lines.append(std::move(partial));
                        partial = QString();
                    }
                    if (c == QLatin1Char('\r')) {
                        if (i + 1 < n && piece.at(i + 1) == QLatin1Char('\n'))
                            ++i;
                        else if (i + 1 == n)
                            afterCr = true;
                    }
                    from = i + 1;
                }
                partial.append(QStringView(piece).mid(from));
            },
            error);
        if (!ok) {
            lines.clear();
            return false;
        }
        if (!partial.isEmpty())
            lines.append(std::move(partial));
        return true;
    } catch (const std::bad_alloc&) {
        // The lines read so far go; the caller keeps what it had.
        lines = QStringList();
        if (error)
            *error = OutOfMemoryMessage(fileName);
        return false;
    }
}

} // namespace vx
