// The one way the program saves a file: written whole beside the old one, flushed to disk, then renamed
// into place, so that a full disk, a failing disk or a crash leaves the old file as it was.
#pragma once

#include <QIODevice>
#include <QString>

namespace vx
{

// The text of an errno value ("No space left on device").
QString SystemErrorText(int err);

// A file being saved. Writes go to a new file in the target's folder that nobody else can see (an
// unnamed file where the file system offers it; a hidden ".<name>.<8 letters>" otherwise), held under
// an advisory lock while the save runs. commit() then checks every write, flushes the file to disk,
// renames it over the target and flushes the folder. Any failure leaves the target untouched, removes
// the new file and answers false with errorString() saying what failed and why ("Cannot write
// /x/verbarix.ini: No space left on device"). Destroying an uncommitted file discards it.
//
// The device is random-access: writers may seek back to patch counts, and read back what they wrote.
// Writes are gathered into a buffer whose every flush is checked (the buffered last write is where
// such savers usually lose data silently).
class AtomicFile : public QIODevice
{
public:
    explicit AtomicFile(const QString& target, QObject* parent = nullptr);
    ~AtomicFile() override;

    // WriteOnly or ReadWrite (the new file starts empty either way). Before the new file is made, the
    // target's own stale temporaries (left by a saver that died) are removed.
    bool open(OpenMode mode) override;
    bool commit();
    // Drops what was written; the target stays as it was.
    void discard();
    // Closing without commit() is a discard.
    void close() override { discard(); }

    // Off: commit() renames without flushing the file and its folder to disk. For work files a program
    // run writes again from what the user keeps (a clustering's matrices, hundreds of MB): a kill still
    // leaves the old or the new file whole, and only a crash of the whole system may lose the new one.
    void setFlushToDisk(bool flush) { m_flushToDisk = flush; }

    QString target() const { return m_target; }
    // The errno of the failure (0 when none).
    int errorNumber() const { return m_errno; }
    // The cause alone ("No space left on device"), for messages that name the file themselves.
    QString cause() const { return m_errno ? SystemErrorText(m_errno) : errorString(); }

    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 pos) override;
    // Cuts or extends the new file.
    bool resize(qint64 size);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool fail(const QString& what, int err);
    bool flushBuffer();
    bool writeAt(const char* data, qint64 size, qint64 at);
    bool giveName();
    void closeDescriptor();
    void removeNamedTemporary();

    QString m_target; // the file that is replaced (a symbolic link is followed)
    QString m_tempPath; // the named new file, empty while it has no name
    int m_fd = -1;
    int m_errno = 0;
    bool m_failed = false;
    bool m_flushToDisk = true;
    QByteArray m_buffer;
    qint64 m_bufferStart = 0;
    qint64 m_fileSize = 0; // bytes in the file itself, without the buffer
};

// Saves bytes as the whole content of the file through AtomicFile. False with *error set on failure; the
// old file then stays as it was.
bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes, QString* error = nullptr);

// Flushes a folder's entries to disk (after a rename in it). False with *error set when the disk
// reports a failure; file systems that cannot flush a folder count as success.
bool SyncFolder(const QString& folder, QString* error = nullptr);

// True when entryName is one of our temporaries of a file named targetName: ".<name>.<8 letters or
// digits>", or such a name followed by a further "." and 6 letters or digits (a temporary of the zip
// library inside ours, from older versions).
bool IsTemporaryOf(const QString& entryName, const QString& targetName);

// Removes the temporaries of the file (IsTemporaryOf) that no running saver holds. Answers how many
// were removed.
int RemoveStaleTemporaries(const QString& target);

// Bytes free for this user in the folder's file system; -1 when unknown.
qint64 FreeDiskSpace(const QString& folder);

} // namespace vx
