// A raw file of the table engine (POSIX descriptor): whole reads and writes at offsets, advisory
// locks, flush to disk. Every failure is a TableError naming the file.
#pragma once

#include <QByteArray>
#include <QString>

namespace vx
{

class TableFile
{
public:
    enum class Mode { Read, ReadWrite, Create };
    TableFile() = default;
    ~TableFile();
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    void open(const QString& path, Mode mode);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    const QString& path() const { return m_path; }

    // Locks the whole file against other openers (other processes and other descriptors of this one);
    // fails with kTableInUse when someone holds a conflicting lock.
    void lock(bool exclusive);

    qint64 size() const;
    // Reads exactly len bytes at off; reading past the end is an error (kTableDamaged).
    void readAt(qint64 off, char* buf, qint64 len) const;
    // Reads up to len bytes; answers the number read.
    qint64 readSomeAt(qint64 off, char* buf, qint64 len) const;
    void writeAt(qint64 off, const char* buf, qint64 len);
    void truncate(qint64 len);
    void sync();

private:
    int m_fd = -1;
    QString m_path;
};

// Removes a file if present; no error when it is absent.
void removeFileIfExists(const QString& path);
// Renames over an existing target (one atomic step on the same file system).
void renameOver(const QString& from, const QString& to);

} // namespace vx
