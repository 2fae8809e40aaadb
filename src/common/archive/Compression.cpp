// Decompression of the encrypted "Data" entry through libzip, which reads WinZip AES entries.
#include "common/archive/Compression.h"

#include "common/TextCodec.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <zip.h>

namespace vx {

namespace {

QMutex &compressionLock()
{
    static QMutex lock;
    return lock;
}

QString &lastError()
{
    static QString text;
    return text;
}

SettingsStringReader &passwordReader()
{
    static SettingsStringReader reader;
    return reader;
}

struct ZipCloser {
    zip_t *archive = nullptr;
    zip_source_t *source = nullptr; // owned until zip_open_from_source takes it
    ~ZipCloser()
    {
        if (archive)
            zip_discard(archive);
        else if (source)
            zip_source_free(source);
    }
};

struct EntryCloser {
    zip_file_t *file = nullptr;
    ~EntryCloser()
    {
        if (file)
            zip_fclose(file);
    }
};

QString zipErrorText(zip_error_t *error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

// Opens the archive from a source, reads entry "Data" with the password. On failure returns false
// and a reason.
bool readDataEntry(zip_source_t *source, const QString &password, QByteArray &data, QString &reason)
{
    ZipCloser closer;
    closer.source = source;
    zip_error_t error;
    zip_error_init(&error);
    closer.archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!closer.archive) {
        reason = zipErrorText(&error);
        zip_error_fini(&error);
        return false;
    }
    zip_error_fini(&error);

    const zip_int64_t index = zip_name_locate(closer.archive, "Data", 0);
    if (index < 0) {
        reason = QStringLiteral("the archive holds no entry \"Data\"");
        return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(closer.archive, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
        st.size > zip_uint64_t(kMaxDataEntrySize)) {
        reason = QStringLiteral("entry \"Data\" is too large (%1 bytes)").arg(st.size);
        return false;
    }
    const QByteArray pw = password.toUtf8();
    EntryCloser entry;
    entry.file = zip_fopen_index_encrypted(closer.archive, zip_uint64_t(index), 0, pw.constData());
    if (!entry.file) {
        reason = QString::fromUtf8(zip_strerror(closer.archive));
        return false;
    }
    data.clear();
    char buffer[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(entry.file, buffer, sizeof buffer);
        if (n < 0) {
            reason = QString::fromUtf8(zip_file_strerror(entry.file));
            return false;
        }
        if (n == 0)
            break;
        if (data.size() + n > kMaxDataEntrySize) {
            reason = QStringLiteral("entry \"Data\" is too large");
            return false;
        }
        data.append(buffer, qsizetype(n));
    }
    return true;
}

bool finish(bool ok, const QByteArray &data, const QString &reason, QString &text)
{
    if (!ok) {
        SetLastCompressionError(QStringLiteral("zvDecompressFromFile error: ") + reason);
        return false;
    }
    text = decode8Bit(data);
    return true;
}

QString effectivePassword(const QString &password)
{
    return password.isEmpty() ? archivePassword() : password;
}

} // namespace

void setArchivePasswordReader(SettingsStringReader reader)
{
    QMutexLocker locker(&compressionLock());
    passwordReader() = std::move(reader);
}

QString archivePassword()
{
    SettingsStringReader reader;
    {
        QMutexLocker locker(&compressionLock());
        reader = passwordReader();
    }
    const QString def = QString::fromLatin1(kDefaultArchivePassword);
    if (!reader)
        return def;
    const QString value =
        reader(QString::fromLatin1(kArchivePasswordSection), QString::fromLatin1(kArchivePasswordKey), def);
    return value.isEmpty() ? def : value;
}

void SetLastCompressionError(const QString &text)
{
    QMutexLocker locker(&compressionLock());
    lastError() = text;
}

QString LastCompressionError()
{
    QMutexLocker locker(&compressionLock());
    return lastError();
}

bool DecompressToString(const QString &archiveFile, QString &text, const QString &password)
{
    QByteArray data;
    QString reason;
    zip_error_t error;
    zip_error_init(&error);
    const QByteArray path = QFile::encodeName(archiveFile);
    zip_source_t *source = zip_source_file_create(path.constData(), 0, -1, &error);
    bool ok = false;
    if (!source)
        reason = QStringLiteral("%1: %2").arg(archiveFile, zipErrorText(&error));
    else {
        ok = readDataEntry(source, effectivePassword(password), data, reason);
        if (!ok)
            reason = QStringLiteral("%1: %2").arg(archiveFile, reason);
    }
    zip_error_fini(&error);
    return finish(ok, data, reason, text);
}

bool decompressBufferToString(const QByteArray &archive, QString &text, const QString &password)
{
    QByteArray data;
    QString reason;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &error);
    bool ok = false;
    if (!source)
        reason = zipErrorText(&error);
    else
        ok = readDataEntry(source, effectivePassword(password), data, reason);
    zip_error_fini(&error);
    return finish(ok, data, reason, text);
}

bool DecompressToStrings(const QString &archiveFile, QStringList &lines, const QString &password)
{
    QString text;
    if (!DecompressToString(archiveFile, text, password))
        return false;
    // Line breaks as a string list takes them: CR LF, LF or CR; no empty last line for a final break.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    QStringList result = text.split(u'\n');
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    lines = result;
    return true;
}

} // namespace vx
