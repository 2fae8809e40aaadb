// Conversions between QString and 8-bit text: UTF-8, Windows-1252 and other ICU code pages.
#pragma once

#include <QByteArray>
#include <QString>

namespace vx {

// True when the bytes are well-formed UTF-8 (an empty array is).
bool isValidUtf8(const QByteArray &bytes);

// Reads 8-bit text the way every reader of older files does: a UTF-8 BOM or well-formed UTF-8 is
// taken as UTF-8, anything else as Windows-1252. A BOM at the very start is dropped; any later U+FEFF
// is text.
QString decode8Bit(const QByteArray &bytes);

// Well-formed or not, UTF-8 as text with every U+FEFF kept, a leading one too (QString::fromUtf8 drops
// a leading one): a text read in pieces gives what the whole gives. The byte-order mark of a whole text
// is dropped by its reader, once, at the very start.
QString decodeUtf8KeepingMarks(const char* data, qsizetype size);

// Windows-1252, with the five undefined bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) mapped to the C1
// controls of the same value, as Windows itself does, so that any byte string round-trips.
QString decodeWindows1252(const QByteArray &bytes);

// Encodes into Windows-1252; characters the code page lacks become '?' and set *lossy when given.
QByteArray encodeWindows1252(const QString &text, bool *lossy = nullptr);

// Any code page ICU knows by name ("windows-1250", "ISO-8859-7", "Shift_JIS"...). An unknown name
// falls back to decode8Bit.
QString decodeCodePage(const QByteArray &bytes, const char *codePageName);
QByteArray encodeCodePage(const QString &text, const char *codePageName, bool *lossy = nullptr);

// The ICU name of a Windows code page number (1252 -> "windows-1252", 65001 -> "UTF-8").
QByteArray codePageName(int windowsCodePage);

// Cuts UTF-8 to at most maxBytes without splitting a multi-byte sequence.
QByteArray truncateUtf8(const QByteArray &utf8, int maxBytes);

} // namespace vx
