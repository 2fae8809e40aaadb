// Memo file reading and writing.
#include "data/table/MemoFile.h"

#include "data/table/TableError.h"

#include <QCoreApplication>
#include <QtEndian>

namespace vx
{

namespace
{
    // No memo may start below this offset, so a block number that leads into the header is taken
    // as damage.
    constexpr int kHeaderSize = 512;
    // Upper limit of one fill of the read window in headerAt().
    constexpr qint64 kWindowSize = 256 * 1024;
    // Bulk appends are written out once this many bytes have gathered, which bounds the memory
    // they take.
    constexpr qint64 kBulkFlush = 4 * 1024 * 1024;
} // namespace

void MemoFile::open(const QString& path, bool writable)
{
    m_file.open(path, writable ? TableFile::Mode::ReadWrite : TableFile::Mode::Read);
    m_writable = writable;
    m_bulk = false;
    // Drops the window of a file opened before; its bytes would otherwise be taken for this one's.
    m_windowStart = -1;
    m_size = m_file.size();
    char head[8];
    m_file.readAt(0, head, 8);
    m_nextFree = qFromBigEndian<quint32>(head);
    m_blockSize = qFromBigEndian<quint16>(head + 6);
    if (m_blockSize <= 0)
        throw TableError(kTableDamaged,
            QCoreApplication::translate("vx::MemoFile", "The memo file %1 is damaged: block size 0").arg(path));
    // A next-free pointer behind the end of the file is repaired on the next append.
    const qint64 blocksInFile = (m_size + m_blockSize - 1) / m_blockSize;
    // Rounded up, so a memo never shares a block with the header: 8 for 64-byte blocks, 1 for
    // 1024-byte blocks.
    const qint64 firstBlock = (kHeaderSize + m_blockSize - 1) / m_blockSize;
    // A pointer that is too low would let append() overwrite stored memos, so it moves up to the
    // end of the file. It changes in memory here and reaches the disk with the next writeHeader().
    if (m_nextFree < firstBlock || m_nextFree < blocksInFile)
        m_nextFree = quint32(qMax(firstBlock, blocksInFile));
}

void MemoFile::create(const QString& path, int blockSize, bool bulk)
{
    m_file.open(path, TableFile::Mode::Create);
    m_blockSize = blockSize;
    m_writable = true;
    m_bulk = bulk;
    m_windowStart = -1;
    // The header takes whole blocks. With 64 bytes a block, (512 + 63) / 64 = 8, so the first memo
    // goes to block 8 at offset 512.
    m_nextFree = quint32((kHeaderSize + blockSize - 1) / blockSize);
    m_size = qint64(m_nextFree) * blockSize;
    m_pending.clear();
    m_pendingStart = m_size;
    QByteArray head(int(m_size), '\0');
    m_file.writeAt(0, head.constData(), head.size());
    // Must follow the zero fill, which covers the same first bytes.
    writeHeader();
}

// Buffered bulk appends are dropped, not written, so finish() has to come first.
void MemoFile::close()
{
    m_file.close();
    m_window.clear();
    m_windowStart = -1;
    m_pending.clear();
}

// Writes the first 8 bytes and leaves the rest of the header alone. The block size has 16 bits in
// the file, so it must not exceed 65535.
void MemoFile::writeHeader()
{
    char head[8] = {};
    qToBigEndian<quint32>(m_nextFree, head);
    qToBigEndian<quint16>(quint16(m_blockSize), head + 6);
    m_file.writeAt(0, head, 8);
}

QByteArray MemoFile::read(quint32 block, quint32* type)
{
    if (type)
        *type = kText;
    if (block == 0)
        return {};
    // Computed in 64 bits, since a 32-bit block number times the block size can pass 4 GB.
    const qint64 off = qint64(block) * m_blockSize;
    auto damaged = [&]() {
        return TableError(kTableDamaged,
            QCoreApplication::translate("vx::MemoFile", "The memo file %1 is damaged: block %2 lies outside it")
                .arg(path())
                .arg(block));
    };
    // The 8 header bytes must fit in the file before headerAt() may be asked for them.
    if (off < kHeaderSize || off + 8 > m_size)
        throw damaged();
    char direct[8];
    const char* head = headerAt(off, direct);
    const quint32 memoType = qFromBigEndian<quint32>(head);
    const quint32 len = qFromBigEndian<quint32>(head + 4);
    // Checked before any memory is taken, so a damaged length cannot cause a huge allocation.
    if (qint64(len) > m_size - off - 8)
        throw TableError(kTableDamaged,
            QStringLiteral("The memo file %1 is damaged: the memo at block %2 runs past "
                           "its end")
                .arg(path())
                .arg(block));
    if (type)
        *type = memoType;
    const qint64 dataOff = off + 8;
    // With a window of 262144 bytes from 1024, a memo at 2048 of 300 bytes ends at 2356, inside
    // it, and is copied from window position 1032. A memo that runs past the window is read from
    // the file instead.
    if (dataOff + len <= m_windowStart + m_window.size())
        return QByteArray(m_window.constData() + (dataOff - m_windowStart), qsizetype(len));
    // Lengths are unsigned 32-bit: one of 2 GB or more must not turn into a negative size.
    QByteArray out(qsizetype(len), Qt::Uninitialized);
    m_file.readAt(dataOff, out.data(), len);
    return out;
}

// Callers must have checked that off + 8 lies within m_size. The pointer may lead into the window,
// so it must be used before the next fill.
const char* MemoFile::headerAt(qint64 off, char* direct)
{
    if (m_windowStart >= 0 && off >= m_windowStart && off + 8 <= m_windowStart + m_window.size())
        return m_window.constData() + (off - m_windowStart);
    // Fill the window from here: the following memos of a sequential pass come with it.
    m_window.resize(int(qMin(kWindowSize, m_size - off)));
    // Shrinks the window to the bytes really read, because its size decides what later calls take
    // from it.
    m_window.resize(int(m_file.readSomeAt(off, m_window.data(), m_window.size())));
    m_windowStart = off;
    if (m_window.size() < 8) {
        m_file.readAt(off, direct, 8);
        return direct;
    }
    return m_window.constData();
}

MemoFile::Extent MemoFile::extent(quint32 block)
{
    if (block == 0)
        return {};
    const qint64 off = qint64(block) * m_blockSize;
    if (off < kHeaderSize || off + 8 > m_size)
        throw TableError(kTableDamaged,
            QCoreApplication::translate("vx::MemoFile", "The memo file %1 is damaged: block %2 lies outside it")
                .arg(path())
                .arg(block));
    char direct[8];
    const char* head = headerAt(off, direct);
    // The offset skips the 8 header bytes, so readPiece() counts from the first byte of the memo
    // itself.
    Extent e { off + 8, qint64(qFromBigEndian<quint32>(head + 4)), qFromBigEndian<quint32>(head) };
    if (e.length > m_size - off - 8)
        throw TableError(kTableDamaged,
            QCoreApplication::translate(
                "vx::MemoFile", "The memo file %1 is damaged: the memo at block %2 runs past its end")
                .arg(path())
                .arg(block));
    return e;
}

void MemoFile::checkBlock(quint32 block) const
{
    if (block == 0)
        return;
    const qint64 off = qint64(block) * m_blockSize;
    if (off < kHeaderSize || off + 8 > m_size)
        throw TableError(kTableDamaged,
            QCoreApplication::translate("vx::MemoFile", "The memo file %1 is damaged: block %2 lies outside it")
                .arg(path())
                .arg(block));
    char head[8];
    // Leaves the window as it is, so a sequential pass in progress keeps its read-ahead.
    m_file.readAt(off, head, 8);
    if (qint64(qFromBigEndian<quint32>(head + 4)) > m_size - off - 8)
        throw TableError(kTableDamaged,
            QCoreApplication::translate(
                "vx::MemoFile", "The memo file %1 is damaged: the memo at block %2 runs past its end")
                .arg(path())
                .arg(block));
}

void MemoFile::readPiece(const Extent& memo, qint64 at, char* buf, qint64 n) const
{
    // Asserts vanish in release builds, so the caller has to keep the range within the memo.
    Q_ASSERT(at >= 0 && n >= 0 && at + n <= memo.length);
    m_file.readAt(memo.offset + at, buf, n);
}

void MemoFile::readBytes(qint64 offset, char* buf, qint64 n) const
{
    Q_ASSERT(offset >= 0 && n >= 0);
    m_file.readAt(offset, buf, n);
}

quint32 MemoFile::copyTo(quint32 block, MemoFile& target)
{
    if (block == 0)
        return 0;
    const Extent memo = extent(block);
    const quint32 type = memo.type;
    const qint64 len = memo.length;
    // Memos up to and including 4 MB are read whole and take the normal append path, which also
    // gives 0 for an empty one.
    if (len <= kStreamAbove)
        return target.append(read(block), type);
    char head[8];
    qToBigEndian<quint32>(type, head);
    qToBigEndian<quint32>(quint32(len), head + 4);
    // A large memo goes across in pieces: the copy never holds it whole.
    if (!target.m_writable)
        throw TableError(kReadOnly,
            QCoreApplication::translate("vx::MemoFile", "The memo file %1 is open for reading only")
                .arg(target.path()));
    // Buffered appends form one unbroken run from m_pendingStart. The direct writes below would
    // leave a gap in it, so the run goes out first.
    target.flushBulk();
    const quint32 first = target.m_nextFree;
    const qint64 total = 8 + len;
    // For 5,000,000 bytes and 64-byte blocks, total is 5,000,008 and needs 78,126 blocks, with 56
    // bytes of padding. The data crosses in two pieces, 4,194,304 and 805,696 bytes.
    const qint64 blocks = (total + target.m_blockSize - 1) / target.m_blockSize;
    if (qint64(first) + blocks > 0xFFFFFFFFLL)
        throw TableError(kTableFileError,
            QCoreApplication::translate("vx::MemoFile", "The memo file %1 is full").arg(target.path()));
    const qint64 to = qint64(first) * target.m_blockSize;
    target.m_file.writeAt(to, head, 8);
    QByteArray piece;
    for (qint64 done = 0; done < len;) {
        const qint64 n = qMin<qint64>(kStreamAbove, len - done);
        piece.resize(qsizetype(n));
        readPiece(memo, done, piece.data(), n);
        target.m_file.writeAt(to + 8 + done, piece.constData(), n);
        done += n;
    }
    const qint64 pad = blocks * target.m_blockSize - total;
    if (pad > 0) {
        const QByteArray zeros(qsizetype(pad), '\0');
        target.m_file.writeAt(to + total, zeros.constData(), pad);
    }
    // Moves on after all the pieces are written; if a write throws, the next memo reuses the same
    // blocks.
    target.m_nextFree = quint32(first + blocks);
    target.m_size = qMax(target.m_size, to + blocks * target.m_blockSize);
    target.m_pendingStart = target.m_size;
    if (!target.m_bulk)
        target.writeHeader();
    return first;
}

quint32 MemoFile::append(const QByteArray& data, quint32 type)
{
    if (!m_writable)
        throw TableError(kReadOnly,
            QCoreApplication::translate("vx::MemoFile", "The memo file %1 is open for reading only").arg(path()));
    // An empty value takes no space: block 0 stands for it, and read() gives it back as empty.
    if (data.isEmpty())
        return 0;
    const quint32 block = m_nextFree;
    const qint64 off = qint64(block) * m_blockSize;
    const qint64 total = 8 + qint64(data.size());
    // The 8 header bytes count too: 56 bytes of data fill one 64-byte block, 57 need two.
    const qint64 blocks = (total + m_blockSize - 1) / m_blockSize;
    if (qint64(block) + blocks > 0xFFFFFFFFLL)
        throw TableError(
            kTableFileError, QCoreApplication::translate("vx::MemoFile", "The memo file %1 is full").arg(path()));
    QByteArray bytes(qsizetype(blocks * m_blockSize), '\0');
    qToBigEndian<quint32>(type, bytes.data());
    qToBigEndian<quint32>(quint32(data.size()), bytes.data() + 4);
    memcpy(bytes.data() + 8, data.constData(), size_t(data.size()));
    if (m_bulk) {
        // The first buffered memo fixes where the run starts. Later ones follow without a gap,
        // because each is padded to whole blocks and m_nextFree advances by just that many.
        if (m_pending.isEmpty())
            m_pendingStart = off;
        m_pending += bytes;
        if (m_pending.size() >= kBulkFlush)
            flushBulk();
    } else {
        m_file.writeAt(off, bytes.constData(), bytes.size());
    }
    m_nextFree = quint32(block + blocks);
    m_size = qMax(m_size, off + bytes.size());
    // The header follows the data, so an interruption between the two leaves the old pointer,
    // which open() raises to the end of the file. In bulk mode finish() writes it once.
    if (!m_bulk)
        writeHeader();
    // The window may hold old bytes from where the new memo now lies, so it is discarded.
    if (m_windowStart >= 0 && off < m_windowStart + m_window.size())
        m_windowStart = -1;
    return block;
}

void MemoFile::flushBulk()
{
    if (m_pending.isEmpty())
        return;
    m_file.writeAt(m_pendingStart, m_pending.constData(), m_pending.size());
    // The start moves past the written run, and the buffer is emptied after the write has
    // succeeded.
    m_pendingStart += m_pending.size();
    m_pending.clear();
}

void MemoFile::finish()
{
    // The order matters: buffered memos first, then the header that counts them, then the sync
    // that covers both. A file opened for reading has nothing buffered, so nothing is written.
    flushBulk();
    if (m_writable) {
        writeHeader();
        m_file.sync();
    }
}

} // namespace vx
