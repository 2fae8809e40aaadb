// The records of a Stata file held open: the waiting edits and the block read ahead.
#include "data/stata/StataRecords.h"

#include "data/stata/StataLayout.h"

#include <QCoreApplication>
#include <QFile>

#include <cstring>

namespace vx
{

namespace
{
    // Records are read ahead in blocks of about this many bytes.
    constexpr qint64 kBlockBytes = 256 * 1024;
} // namespace

// Holds the newest bytes of an edited record in a temporary file, created at the first edit. m_at
// maps the record number to its position there, and applyTo later lays these bytes over what is
// read from the opened file.
bool StataPendingEdits::keep(
    qint64 recNo, const QByteArray& record, const QString& tempFolder, const QString& fileName, QString* error)
{
    if (!m_file) {
        auto f = std::make_unique<QTemporaryFile>(tempFolder + QStringLiteral("/tempStata_XXXXXX.edits"));
        if (!f->open()) {
            *error = QCoreApplication::translate("vx::StataRecords", "Cannot create a temporary file in %1: %2")
                         .arg(tempFolder, f->errorString());
            return false;
        }
        m_file = std::move(f);
    }
    const auto known = m_at.constFind(recNo);
    // A record edited again overwrites its earlier slot, so the file grows only with the number of
    // different records; this relies on records having equal length.
    const qint64 at = known != m_at.cend() ? known.value() : m_file->size();
    if (!m_file->seek(at) || m_file->write(record) != record.size() || !m_file->flush()) {
        *error = QCoreApplication::translate("vx::StataRecords", "Cannot keep record %1 of %2 in %3: %4")
                     .arg(recNo)
                     .arg(fileName, m_file->fileName(), m_file->errorString());
        return false;
    }
    // Entered only after the write and flush succeeded, so a new record that could not be stored
    // gets no position.
    m_at.insert(recNo, at);
    return true;
}

// Replaces the edited ones among count records starting at number first; the buffer must hold
// count * recordLength bytes.
bool StataPendingEdits::applyTo(char* records, qint64 first, qint64 count, quint32 recordLength)
{
    if (m_at.isEmpty())
        return true;
    const auto apply = [&](qint64 recNo, qint64 at) {
        char* to = records + (recNo - first) * qint64(recordLength);
        return m_file->seek(at) && m_file->read(to, recordLength) == qint64(recordLength);
    };
    // Loops over the smaller side: 3 edits against a block of 2000 records take 3 range tests,
    // 5000 edits take 2000 lookups.
    if (qint64(m_at.size()) < count) {
        for (auto it = m_at.cbegin(); it != m_at.cend(); ++it)
            if (it.key() >= first && it.key() < first + count && !apply(it.key(), it.value()))
                return false;
    } else {
        for (qint64 r = first; r < first + count; ++r) {
            const auto it = m_at.constFind(r);
            if (it != m_at.cend() && !apply(r, it.value()))
                return false;
        }
    }
    return true;
}

// The pointer leads into the block buffer, so a later call that loads another block invalidates
// it. Null when the record is out of range or cannot be read.
const char* StataRecordBlock::record(
    QFile& file, const StataLayout& layout, qint64 fileObs, qint64 recNo, StataPendingEdits& edits)
{
    if (m_count == 0 || recNo < m_first || recNo >= m_first + m_count) {
        if (!load(file, layout, fileObs, recNo, edits))
            return nullptr;
    }
    return m_block.constData() + (recNo - m_first) * qint64(layout.recordLength);
}

bool StataRecordBlock::load(
    QFile& file, const StataLayout& layout, qint64 fileObs, qint64 recNo, StataPendingEdits& edits)
{
    // Record numbers start at 1. The zero-length test also guards the division below.
    if (layout.recordLength == 0 || recNo < 1 || recNo > fileObs)
        return false;
    // With 100-byte records this gives 2621; a record longer than kBlockBytes still gets a block
    // of one.
    const qint64 perBlock = std::max<qint64>(1, kBlockBytes / qint64(layout.recordLength));
    qint64 first = recNo;
    // For 2621 per block, stepping back to record 5000 loads 2380 to 5000, so further backward
    // steps need no new read.
    if (m_count > 0 && recNo < m_first) // moving backwards: keep the records before it
        first = std::max<qint64>(1, recNo - perBlock + 1);
    const qint64 count = std::min(perBlock, fileObs - first + 1);
    const qint64 bytes = count * qint64(layout.recordLength);
    m_block.resize(bytes);
    if (!file.seek(layout.dataStart + (first - 1) * qint64(layout.recordLength))
        || file.read(m_block.data(), bytes) != bytes) {
        // The buffer is already overwritten while m_first still describes the old block; a zero
        // count keeps record() from serving it.
        m_count = 0;
        return false;
    }
    if (!edits.applyTo(m_block.data(), first, count, layout.recordLength)) {
        m_count = 0;
        return false;
    }
    m_first = first;
    m_count = count;
    return true;
}

// Keeps a loaded block in step with a changed record; outside the block nothing is needed, since
// load() applies the waiting edits.
void StataRecordBlock::update(qint64 recNo, const QByteArray& record, quint32 recordLength)
{
    if (m_count > 0 && recNo >= m_first && recNo < m_first + m_count)
        std::memcpy(m_block.data() + (recNo - m_first) * qint64(recordLength), record.constData(), recordLength);
}

} // namespace vx
