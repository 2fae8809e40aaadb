// Reads the text that another component stored as an AES-encrypted zip archive holding one entry
// "Data" (the connection data files of the folder and source monitoring).
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

// Default of the archive password setting: what archives written by older versions are encrypted with.
inline constexpr const char* kDefaultArchivePassword = "{D31A9F60-5BE2-4C7D-8E19-2A6F0C4B93D7}";
// Settings section and key of the archive password.
inline constexpr const char* kArchivePasswordSection = "OPTIONS";
inline constexpr const char* kArchivePasswordKey = "Archive Password";

class Settings;

// The archive password of the settings (kArchivePasswordSection / kArchivePasswordKey); a setting
// that is missing or empty gives the default.
QString archivePassword(const Settings& settings);

// Text of entry "Data" of the archive, decoded as UTF-8 or else Windows-1252. An empty password
// means the default archive password (callers pass archivePassword of their settings). False on
// failure, with LastCompressionError() set to "zvDecompressFromFile error: " and the reason; the text
// is then left as it was.
bool DecompressToString(const QString& archiveFile, QString& text, const QString& password = QString());
// The same, the list's content replaced by the lines of the text on success; unchanged on failure.
bool DecompressToStrings(const QString& archiveFile, QStringList& lines, const QString& password = QString());
// The same on an archive held in memory (what the fuzzer drives).
bool decompressBufferToString(const QByteArray& archive, QString& text, const QString& password = QString());

// The text of the last failure, kept under a lock so that threads do not tear it.
void SetLastCompressionError(const QString& text);
QString LastCompressionError();

// Entries larger than this are refused rather than read into memory.
inline constexpr qint64 kMaxDataEntrySize = 256 * 1024 * 1024;

} // namespace vx
