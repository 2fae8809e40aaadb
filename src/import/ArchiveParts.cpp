// The members of a zip archive held in memory.
#include "import/ArchiveParts.h"

#include <zip.h>

#include <memory>

namespace vx
{

namespace
{
    struct ZipCloser {
        void operator()(zip_t* z) const { zip_discard(z); }
    };
} // namespace

bool ReadArchiveParts(const QByteArray& data, const std::function<bool(const QString& name)>& wanted,
    qint64 longestPart, QHash<QString, QByteArray>& parts, QString* error)
{
    parts.clear();
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* src = zip_source_buffer_create(data.constData(), zip_uint64_t(data.size()), 0, &ze);
    std::unique_ptr<zip_t, ZipCloser> zip(src ? zip_open_from_source(src, ZIP_RDONLY, &ze) : nullptr);
    if (!zip) {
        if (src)
            zip_source_free(src);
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
        while ((got = zip_fread(zf, buffer, sizeof buffer)) > 0) {
            if (content.size() + got > longestPart) {
                tooLong = true;
                break;
            }
            content.append(buffer, qsizetype(got));
        }
        zip_fclose(zf);
        if (tooLong) {
            if (error)
                *error = QStringLiteral("the part %1 is too large").arg(name);
            return false;
        }
        if (got == 0)
            parts.insert(name, content);
    }
    return true;
}

} // namespace vx
