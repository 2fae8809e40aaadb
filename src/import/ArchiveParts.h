// The members of a zip archive held in memory (workbooks, office documents, books), read by their full
// names: nothing is unpacked to disk, so no member name can reach outside a folder.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <QIODevice>
#include <QStringList>

#include <functional>
#include <memory>

struct zip;
struct zip_file;

namespace vx
{

// The members whose names pass `wanted`, by name. False with *error (libzip's reason, the member larger
// than longestPart bytes, or the wanted members together larger than longestTotal) when the bytes are no
// archive or the wanted members are too large; no members are kept then.
bool ReadArchiveParts(const QByteArray& data, const std::function<bool(const QString& name)>& wanted,
    qint64 longestPart, qint64 longestTotal, QHash<QString, QByteArray>& parts, QString* error);

// One member of an archive, decompressed as it is read (sequential). A member longer than its limit, or
// one whose data is broken, ends the reading with failed() set and the reason as the error string.
class ArchiveStream : public QIODevice
{
public:
    ArchiveStream(zip_file* file, qint64 longest);
    ~ArchiveStream() override;
    bool isSequential() const override { return true; }
    bool atEnd() const override;
    bool failed() const { return m_failed; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 fail(const QString& why);
    zip_file* m_file = nullptr;
    qint64 m_left = 0;
    bool m_done = false;
    bool m_failed = false;
};

// An archive open for reading its members one at a time: small ones whole, large ones as a stream, so
// that neither the archive nor a member need be held in memory at once.
class ArchiveReader
{
public:
    ArchiveReader();
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    // False with *error (libzip's reason) when the file or the bytes are no archive.
    bool openFile(const QString& fileName, QString* error);
    bool openData(const QByteArray& data, QString* error);
    void close();

    // The members' full names, and the full name of a member named in any letter case (empty for none).
    QStringList names() const;
    QString findNoCase(const QString& name) const;
    // A whole member, at most longestPart bytes; false with *error (missing, broken or too large).
    bool read(const QString& name, qint64 longestPart, QByteArray& content, QString* error) const;
    // A member as a sequential device that decompresses as it is read; null when the member is missing.
    // A member longer than longestPart ends there with the device's error string set; reading it takes the
    // archive: open one at a time.
    std::unique_ptr<ArchiveStream> stream(const QString& name, qint64 longestPart) const;

private:
    struct Closer {
        void operator()(zip* z) const;
    };
    std::unique_ptr<zip, Closer> m_zip;
    QByteArray m_data; // the bytes of openData, which the archive reads in place
};

} // namespace vx
