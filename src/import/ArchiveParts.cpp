// The members of a zip archive held in memory.
#include "import/ArchiveParts.h"

#include "common/files/ReadLimits.h"

#include <QCoreApplication>
#include <QFile>

#include <zip.h>

#include <algorithm>

#include <memory>

namespace vx
{

namespace
{
    // Reads members of zip archives into memory through libzip, in two ways. ReadArchiveParts
    // opens an archive for one pass and collects the wanted members under two size limits;
    // ArchiveReader keeps one open, finds names in it and hands out single members.
    // ArchiveReader::read is a loop over the device that stream returns, so the limit of a single
    // member is kept in ArchiveStream::readData. The limits count decompressed bytes as they
    // arrive. A stream draws on the archive of the reader that made it, so that reader must stay
    // open while the stream is in use.
    struct ZipCloser {
        void operator()(zip_t* z) const { zip_discard(z); }
    };
} // namespace

bool ReadArchiveParts(const QByteArray& data, const std::function<bool(const QString& name)>& wanted,
    qint64 longestPart, qint64 longestTotal, QHash<QString, QByteArray>& parts, QString* error)
{
    qint64 total = 0;
    parts.clear();
    zip_error_t ze;
    zip_error_init(&ze);
    // The 0 leaves the buffer with the caller: libzip reads the bytes in place, so data must stay
    // unchanged until the archive is closed on return.
    zip_source_t* src = zip_source_buffer_create(data.constData(), zip_uint64_t(data.size()), 0, &ze);
    std::unique_ptr<zip_t, ZipCloser> zip(src ? zip_open_from_source(src, ZIP_RDONLY, &ze) : nullptr);
    if (!zip) {
        // An opened archive owns its source; after a failed opening the source is still ours to
        // free.
        if (src)
            zip_source_free(src);
        // The message is copied before zip_error_fini, which may free its text.
        if (error)
            *error = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return false;
    }
    zip_error_fini(&ze);
    const zip_int64_t n = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* raw = zip_get_name(zip.get(), zip_uint64_t(i), 0);
        if (!raw)
            continue;
        const QString name = QString::fromUtf8(raw);
        if (!wanted(name))
            continue;
        zip_file_t* zf = zip_fopen_index(zip.get(), zip_uint64_t(i), 0);
        if (!zf)
            continue;
        // Read in blocks up to the limit: the sizes an archive declares are not to be trusted.
        QByteArray content;
        char buffer[65536];
        zip_int64_t got = 0;
        bool tooLong = false;
        bool tooMuch = false;
        while ((got = zip_fread(zf, buffer, sizeof buffer)) > 0) {
            // Tested before the block is kept, so content never passes the limit. With longestPart
            // 100000, blocks of 65536 and 34464 bytes just fit, and one byte more is too long.
            if (content.size() + got > longestPart) {
                tooLong = true;
                break;
            }
            // Only wanted members count towards the total, since the others are skipped before
            // they are opened.
            if (total + got > longestTotal) {
                tooMuch = true;
                break;
            }
            content.append(buffer, qsizetype(got));
            total += got;
        }
        zip_fclose(zf);
        if (tooLong || tooMuch) {
            // Members already collected go as well: the caller gets the whole selection or none of
            // it.
            parts.clear();
            if (error)
                *error = tooLong ? QCoreApplication::translate("vx::ArchiveParts", "the part %1 is too large").arg(name)
                                 : QCoreApplication::translate(
                                     "vx::ArchiveParts", "its parts hold more than the %1 MB of the setting \"%2\"")
                                       .arg(MegabytesText(longestTotal))
                                       .arg(QLatin1String(kLargestArchiveSetting));
            return false;
        }
        // The loop ends with 0 at the end of the member and below 0 on a read error; a member that
        // broke off is not added, though the call goes on with the next.
        if (got == 0)
            parts.insert(name, content);
    }
    return true;
}

void ArchiveReader::Closer::operator()(zip* z) const
{
    // Discarding closes the archive without writing anything back, which is all an archive opened
    // read-only needs.
    zip_discard(z);
}

ArchiveReader::ArchiveReader() = default;
ArchiveReader::~ArchiveReader() = default;

void ArchiveReader::close()
{
    // The archive goes first, because after openData it reads from m_data.
    m_zip.reset();
    m_data.clear();
}

bool ArchiveReader::openFile(const QString& fileName, QString* error)
{
    // Whatever was open before is closed first, so after a failure the reader is empty rather than
    // still on the earlier archive.
    close();
    int code = 0;
    m_zip.reset(zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &code));
    if (!m_zip) {
        zip_error_t ze;
        // zip_open gives only a number; a zip_error_t made from it supplies the text.
        zip_error_init_with_code(&ze, code);
        if (error)
            *error = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return false;
    }
    return true;
}

bool ArchiveReader::openData(const QByteArray& data, QString* error)
{
    close();
    // The member keeps the bytes alive for as long as the archive is open; the source below gets
    // only a pointer into them and does not free them.
    m_data = data;
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* src = zip_source_buffer_create(m_data.constData(), zip_uint64_t(m_data.size()), 0, &ze);
    m_zip.reset(src ? zip_open_from_source(src, ZIP_RDONLY, &ze) : nullptr);
    if (!m_zip) {
        if (src)
            zip_source_free(src);
        if (error)
            *error = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        m_data.clear();
        return false;
    }
    zip_error_fini(&ze);
    return true;
}

QStringList ArchiveReader::names() const
{
    QStringList out;
    if (!m_zip)
        return out;
    // Deleted or unreadable entries can have no name; they are passed over, so a position in this
    // list need not be the entry's index.
    const zip_int64_t n = zip_get_num_entries(m_zip.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i)
        if (const char* raw = zip_get_name(m_zip.get(), zip_uint64_t(i), 0))
            out << QString::fromUtf8(raw);
    return out;
}

QString ArchiveReader::findNoCase(const QString& name) const
{
    if (!m_zip)
        return QString();
    // Looks the name up without regard to case but returns it as stored, because read and stream
    // match names exactly. "WORD/Document.xml" thus finds "word/document.xml", which can then be
    // passed on.
    const zip_int64_t i = zip_name_locate(m_zip.get(), name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (i < 0)
        return QString();
    const char* raw = zip_get_name(m_zip.get(), zip_uint64_t(i), 0);
    return raw ? QString::fromUtf8(raw) : QString();
}

ArchiveStream::ArchiveStream(zip_file_t* file, qint64 longest)
    : m_file(file)
    , m_left(longest)
{
    // Opened at once, so the caller can read without calling open. The stream owns the file handle
    // from here and closes it in its destructor.
    QIODevice::open(QIODevice::ReadOnly);
}

ArchiveStream::~ArchiveStream()
{
    if (m_file)
        zip_fclose(m_file);
}

bool ArchiveStream::atEnd() const
{
    // QIODevice may have read ahead, so the end is reached only when its buffer is empty too.
    // m_done is set by a read that finds nothing more, so right after the last byte this can still
    // be false.
    return m_done && QIODevice::bytesAvailable() == 0;
}

qint64 ArchiveStream::readData(char* data, qint64 maxSize)
{
    // After a failure each further call answers -1 again, so a broken member cannot pass for one
    // that ended normally.
    if (m_done || !m_file)
        return m_failed ? -1 : 0;
    if (maxSize <= 0)
        return 0; // a probe of the device, not the end of the member
    if (m_left <= 0) {
        // One byte more tells a member of exactly the limit from a longer one.
        char probe = 0;
        if (zip_fread(m_file, &probe, 1) > 0)
            return fail(QCoreApplication::translate("vx::ArchiveParts", "the part is too large"));
        m_done = true;
        return 0;
    }
    // Never asks for more than the limit leaves. With a limit of 10, a member of 10 bytes brings
    // m_left to 0 and the next call ends it; one of 11 bytes gives its first 10, and then the
    // probe above refuses it.
    const zip_int64_t got = zip_fread(m_file, data, zip_uint64_t(std::min(maxSize, m_left)));
    if (got < 0)
        return fail(QString::fromUtf8(zip_file_strerror(m_file)));
    if (got == 0)
        m_done = true;
    m_left -= got;
    return got;
}

qint64 ArchiveStream::fail(const QString& why)
{
    m_failed = m_done = true;
    setErrorString(why);
    return -1;
}

std::unique_ptr<ArchiveStream> ArchiveReader::stream(const QString& name, qint64 longestPart) const
{
    if (!m_zip || name.isEmpty())
        return nullptr;
    zip_file_t* zf = zip_fopen(m_zip.get(), name.toUtf8().constData(), 0);
    if (!zf)
        return nullptr;
    return std::make_unique<ArchiveStream>(zf, longestPart);
}

bool ArchiveReader::read(const QString& name, qint64 longestPart, QByteArray& content, QString* error) const
{
    content.clear();
    std::unique_ptr<ArchiveStream> d = stream(name, longestPart);
    if (!d) {
        if (error)
            *error = QCoreApplication::translate("vx::ArchiveParts", "the part %1 is missing").arg(name);
        return false;
    }
    char buffer[65536];
    qint64 got = 0;
    // The limit is kept by the stream, so this loop needs no count of its own.
    while ((got = d->read(buffer, sizeof buffer)) > 0)
        content.append(buffer, qsizetype(got));
    // QIODevice::read can return bytes it got before a failure, so the stream's own flag is asked
    // besides the last result.
    if (got < 0 || d->failed()) {
        if (error)
            *error = QCoreApplication::translate("vx::ArchiveParts", "the part %1: %2").arg(name, d->errorString());
        content.clear();
        return false;
    }
    return true;
}

} // namespace vx
