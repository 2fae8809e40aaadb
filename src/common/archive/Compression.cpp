// Decompression of the encrypted "Data" entry through libzip, which reads WinZip AES entries.
#include "common/archive/Compression.h"

#include "common/TextCodec.h"
#include "common/archive/WinZipAes.h"
#include "common/settings/Settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <zip.h>
#include <zlib.h>

namespace vx
{

namespace
{

    // Reads the entry "Data" of a zip archive, from a file or from memory, and hands it back as
    // text or lines. Both sources end up in readDataEntry, which locates the entry, checks its
    // size and sends stored or deflated AES entries through readAesEntry, and other supported ones
    // through libzip's own reader. The bytes then go to finish, which decodes them or records the
    // reason. The state shared between calls is the last error text, which is touched only while
    // this mutex is held.
    QMutex& compressionLock()
    {
        static QMutex lock;
        return lock;
    }

    // Call this only with compressionLock held, since the returned reference has no protection of
    // its own. As a function static the string is built on first use.
    QString& lastError()
    {
        static QString text;
        return text;
    }

    // Frees whichever handle is still ours at the end of the scope. Once the open succeeds the
    // archive owns the source, so the else keeps it from being freed twice; when the open fails,
    // archive stays null and the source is freed here.
    struct ZipCloser {
        zip_t* archive = nullptr;
        zip_source_t* source = nullptr; // owned until zip_open_from_source takes it
        ~ZipCloser()
        {
            if (archive)
                zip_discard(archive);
            else if (source)
                zip_source_free(source);
        }
    };

    // Closes an opened entry on each way out of the scope. This must happen before the archive is
    // discarded, which holds because the object is declared after the ZipCloser or in a function
    // called while that one lives.
    struct EntryCloser {
        zip_file_t* file = nullptr;
        ~EntryCloser()
        {
            if (file)
                zip_fclose(file);
        }
    };

    QString zipErrorText(zip_error_t* error)
    {
        return QString::fromUtf8(zip_error_strerror(error));
    }

    // Inflates raw deflate data, refusing more than kMaxDataEntrySize bytes of output.
    bool inflateRaw(const QByteArray& in, QByteArray& out, QString& reason)
    {
        z_stream z {};
        // Negative window bits tell zlib that the data is bare deflate with no zlib header or
        // checksum, which is how zip stores it.
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
            reason = QCoreApplication::translate("vx::Compression", "cannot start inflating");
            return false;
        }
        out.clear();
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
        z.avail_in = uInt(in.size());
        char buffer[65536];
        int rc = Z_OK;
        while (rc != Z_STREAM_END) {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            rc = inflate(&z, Z_NO_FLUSH);
            // Z_BUF_ERROR, which zlib gives when it can make no progress, ends here as well; z.msg
            // may be null then, hence the substitute text.
            if (rc != Z_OK && rc != Z_STREAM_END) {
                inflateEnd(&z);
                reason = QStringLiteral("entry \"Data\" does not inflate (%1)")
                             .arg(QString::fromUtf8(z.msg ? z.msg : "data error"));
                return false;
            }
            const qsizetype produced = qsizetype(sizeof buffer - z.avail_out);
            // Checked before the append, so out never grows past the limit. With 256 MiB that is
            // 4096 full buffers of 65536 bytes; one byte more is refused.
            if (out.size() + produced > kMaxDataEntrySize) {
                inflateEnd(&z);
                reason = QStringLiteral("entry \"Data\" is too large");
                return false;
            }
            out.append(buffer, produced);
            if (rc == Z_OK && produced == 0 && z.avail_in == 0) {
                inflateEnd(&z);
                reason = QStringLiteral("entry \"Data\" is cut short");
                return false;
            }
        }
        inflateEnd(&z);
        return true;
    }

    // WinZip AES entries are decrypted here rather than by libzip, which checks a CRC on entries of
    // 20 bytes or more that the AE-2 format leaves at 0 (as 7-Zip and others write them). The raw bytes
    // are read through libzip, the authentication code is checked, then the data is inflated.
    bool readAesEntry(zip_t* archive, zip_uint64_t index, const zip_stat_t& st, const QByteArray& password,
        QByteArray& data, QString& reason)
    {
        // Tests the stored size because raw is allocated from it in one piece; an entry whose
        // stored size is not known is refused too.
        if (!(st.valid & ZIP_STAT_COMP_SIZE) || st.comp_size > zip_uint64_t(kMaxDataEntrySize)) {
            reason = QStringLiteral("entry \"Data\" is too large");
            return false;
        }
        EntryCloser entry;
        // The two flags together ask libzip for the bytes as stored, neither decrypted nor
        // inflated, so no password is needed here.
        entry.file = zip_fopen_index(archive, index, ZIP_FL_COMPRESSED | ZIP_FL_ENCRYPTED);
        if (!entry.file) {
            reason = QString::fromUtf8(zip_strerror(archive));
            return false;
        }
        QByteArray raw(qsizetype(st.comp_size), Qt::Uninitialized);
        qsizetype have = 0;
        // Exactly the stored size is read: asking for more makes libzip run its CRC check on stored entries.
        while (have < raw.size()) {
            // zip_fread may return less than asked, so have tracks the filled part. A 0 before raw
            // is full counts as a cut-short entry.
            const zip_int64_t n = zip_fread(entry.file, raw.data() + have, zip_uint64_t(raw.size() - have));
            if (n <= 0) {
                reason = n < 0 ? QString::fromUtf8(zip_file_strerror(entry.file))
                               : QStringLiteral("entry \"Data\" is cut short");
                return false;
            }
            have += qsizetype(n);
        }
        // The caller lets only the three AES methods through, so what is not 128 or 192 is 256.
        const int bits = st.encryption_method == ZIP_EM_AES_128 ? 128
            : st.encryption_method == ZIP_EM_AES_192            ? 192
                                                                : 256;
        QByteArray plain;
        switch (decryptWinZipAes(raw, bits, password, plain)) {
        case WinZipAesResult::WrongPassword:
            reason = QCoreApplication::translate("vx::Compression", "Wrong password provided");
            return false;
        case WinZipAesResult::Damaged:
            reason = QStringLiteral("entry \"Data\" is damaged (its authentication code does not match)");
            return false;
        case WinZipAesResult::Ok:
            break;
        }
        if (st.comp_method == ZIP_CM_DEFLATE) {
            if (!inflateRaw(plain, data, reason))
                return false;
        } else {
            data = plain;
        }
        // AE-1 entries keep their CRC as well.
        if ((st.valid & ZIP_STAT_CRC) && st.crc != 0
            && crc32(0L, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())) != st.crc) {
            reason = QStringLiteral("entry \"Data\" fails its CRC check");
            return false;
        }
        return true;
    }

    // Opens the archive from a source, reads entry "Data" with the password. On failure returns false
    // and a reason.
    bool readDataEntry(zip_source_t* source, const QString& password, QByteArray& data, QString& reason)
    {
        ZipCloser closer;
        // From here the source is this function's to release, also when opening fails; callers
        // must not free it.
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
        // Refuses early by the declared size. The real bytes are counted again while inflating or
        // reading, since the declared size may be absent or wrong.
        if (zip_stat_index(closer.archive, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)
            && st.size > zip_uint64_t(kMaxDataEntrySize)) {
            reason = QStringLiteral("entry \"Data\" is too large (%1 bytes)").arg(st.size);
            return false;
        }
        const QByteArray pw = password.toUtf8();
        const bool aes = (st.valid & ZIP_STAT_ENCRYPTION_METHOD)
            && (st.encryption_method == ZIP_EM_AES_128 || st.encryption_method == ZIP_EM_AES_192
                || st.encryption_method == ZIP_EM_AES_256);
        if (aes && (st.valid & ZIP_STAT_COMP_METHOD)
            && (st.comp_method == ZIP_CM_STORE || st.comp_method == ZIP_CM_DEFLATE))
            return readAesEntry(closer.archive, zip_uint64_t(index), st, pw, data, reason);

        // Methods this libzip cannot read are refused here: opening such an entry fails and leaks
        // inside the library.
        const int encryption = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) ? int(st.encryption_method) : ZIP_EM_NONE;
        // A field that st does not mark as valid has no meaning, so a plain default stands in for
        // it, here "stored".
        const int compression = (st.valid & ZIP_STAT_COMP_METHOD) ? int(st.comp_method) : ZIP_CM_STORE;
        if ((encryption != ZIP_EM_NONE && !zip_encryption_method_supported(zip_uint16_t(encryption), 0))
            || !zip_compression_method_supported(zip_int32_t(compression), 0)) {
            reason = QStringLiteral("entry \"Data\" uses an unsupported method (encryption %1, compression %2)")
                         .arg(encryption)
                         .arg(compression);
            return false;
        }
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

    // Both readers end here. A success does not clear an earlier error text, so
    // LastCompressionError means something only after a false result.
    bool finish(bool ok, const QByteArray& data, const QString& reason, QString& text)
    {
        if (!ok) {
            SetLastCompressionError(QStringLiteral("zvDecompressFromFile error: ") + reason);
            return false;
        }
        text = decode8Bit(data);
        return true;
    }

    // Since empty stands for the default, a caller cannot ask for an archive to be opened with a
    // truly empty password.
    QString effectivePassword(const QString& password)
    {
        return password.isEmpty() ? QString::fromLatin1(kDefaultArchivePassword) : password;
    }

} // namespace

// The default is applied in two places: readString receives it for a missing key, and the last
// line replaces a value that was stored as empty.
QString archivePassword(const Settings& settings)
{
    const QString def = QString::fromLatin1(kDefaultArchivePassword);
    const QString value = settings.readString(
        QString::fromLatin1(kArchivePasswordSection), QString::fromLatin1(kArchivePasswordKey), def);
    return value.isEmpty() ? def : value;
}

void SetLastCompressionError(const QString& text)
{
    QMutexLocker locker(&compressionLock());
    lastError() = text;
}

// The return value is copied before locker goes out of scope, so the caller holds its own string.
QString LastCompressionError()
{
    QMutexLocker locker(&compressionLock());
    return lastError();
}

bool DecompressToString(const QString& archiveFile, QString& text, const QString& password)
{
    QByteArray data;
    QString reason;
    zip_error_t error;
    zip_error_init(&error);
    const QByteArray path = QFile::encodeName(archiveFile);
    zip_source_t* source = zip_source_file_create(path.constData(), 0, -1, &error);
    bool ok = false;
    if (!source)
        reason = QStringLiteral("%1: %2").arg(archiveFile, zipErrorText(&error));
    else {
        ok = readDataEntry(source, effectivePassword(password), data, reason);
        // The two-argument arg fills both places in one pass, so a "%2" inside the file name is
        // not taken for a place marker.
        if (!ok)
            reason = QStringLiteral("%1: %2").arg(archiveFile, reason);
    }
    zip_error_fini(&error);
    return finish(ok, data, reason, text);
}

bool decompressBufferToString(const QByteArray& archive, QString& text, const QString& password)
{
    QByteArray data;
    QString reason;
    zip_error_t error;
    zip_error_init(&error);
    // The source points into archive without copying it, and the 0 leaves the buffer to its owner,
    // so archive must stay unchanged until readDataEntry has returned.
    zip_source_t* source = zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &error);
    bool ok = false;
    if (!source)
        reason = zipErrorText(&error);
    else
        ok = readDataEntry(source, effectivePassword(password), data, reason);
    zip_error_fini(&error);
    return finish(ok, data, reason, text);
}

bool DecompressToStrings(const QString& archiveFile, QStringList& lines, const QString& password)
{
    QString text;
    if (!DecompressToString(archiveFile, text, password))
        return false;
    // Line breaks as a string list takes them: CR LF, LF or CR; no empty last line for a final break.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // CR LF has to be joined first, else each pair would give two breaks here. "a\r\nb\r" becomes
    // "a\nb\n" and splits into "a", "b" and an empty item, which is dropped, leaving two lines.
    text.replace(u'\r', u'\n');
    QStringList result = text.split(u'\n');
    // An empty text splits into one empty item and so ends as an empty list. Only one item goes:
    // "a\n\n" keeps "a" and an empty line.
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    lines = result;
    return true;
}

} // namespace vx
