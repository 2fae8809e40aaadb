// The memo file (.fpt) of a table: variable-length texts and binary values kept in blocks.
//
// Layout (numbers big-endian):
//   header, 512 bytes: 0-3 next free block, 4-5 unused, 6-7 block size, the rest zero
//   each memo at block b (offset b * block size): 0-3 type (0 picture, 1 text, 2 object), 4-7 length,
//   then the bytes, padded to a whole number of blocks.
// New memos are always appended: a record keeps pointing at its old memo until it is written, so an
// interrupted write never damages a stored value. Packing the table reclaims the space.
#pragma once

#include "data/table/TableFile.h"

namespace vx
{

class MemoFile
{
public:
    static constexpr int kDefaultBlockSize = 64;
    enum MemoType : quint32 { kPicture = 0, kText = 1, kObject = 2 };

    void open(const QString& path, bool writable);
    // A new, empty memo file. Bulk mode buffers appends until finish() (for whole-table rewrites).
    void create(const QString& path, int blockSize = kDefaultBlockSize, bool bulk = false);
    void close();
    bool isOpen() const { return m_file.isOpen(); }
    const QString& path() const { return m_file.path(); }

    // The memo at a block; block 0 is the empty memo. Pointers past the end are kTableDamaged.
    QByteArray read(quint32 block, quint32* type = nullptr);
    // Where the memo at a block lies, for reading it in pieces with readPiece instead of whole: its bytes
    // start at offset and run for length. The same checks as read(); the header is read through the
    // window of sequential passes, as read() reads it.
    struct Extent {
        qint64 offset = 0;
        qint64 length = 0;
        quint32 type = kText;
    };
    Extent extent(quint32 block);
    // The checks of extent() on the memo at a block, its header read straight from the file: a pass over
    // every record's memo reads 8 bytes a memo, not a window of the memos that follow.
    void checkBlock(quint32 block) const;
    // n bytes of a memo from byte `at` on (0 <= at, at + n <= length); reads nothing through the window
    // of sequential passes, so a pass may go on between two pieces, and may run on any thread while the
    // pass goes on.
    void readPiece(const Extent& memo, qint64 at, char* buf, qint64 n) const;
    // n bytes of the file from an offset inside a memo's bytes (Extent::offset + at), read as readPiece
    // reads them.
    void readBytes(qint64 offset, char* buf, qint64 n) const;
    // Stores a memo and answers its block (0 for an empty value).
    quint32 append(const QByteArray& data, quint32 type);
    // Copies the memo at a block into another memo file and answers its block there. Memos larger than
    // kStreamAbove go across in pieces, so a rewrite never holds a large memo whole.
    quint32 copyTo(quint32 block, MemoFile& target);
    static constexpr qint64 kStreamAbove = 4 * 1024 * 1024;
    // Writes buffered appends and the header and flushes the file to disk.
    void finish();

private:
    // The 8 header bytes at offset off, from the read window (filled from off when it does not hold
    // them), or read into direct near the end of the file.
    const char* headerAt(qint64 off, char* direct);
    void writeHeader();
    void flushBulk();

    TableFile m_file;
    int m_blockSize = kDefaultBlockSize;
    quint32 m_nextFree = 0;
    qint64 m_size = 0;
    bool m_writable = false;
    bool m_bulk = false;
    QByteArray m_pending; // bulk appends not yet written, starting at m_pendingStart
    qint64 m_pendingStart = 0;
    // Read window: sequential passes read many small memos with one system call.
    QByteArray m_window;
    qint64 m_windowStart = -1;
};

} // namespace vx
