// The records of an open table read in runs.
#include "data/table/VfpRecordCache.h"

#include "data/table/DbfLayout.h"
#include "data/table/TableFile.h"

#include <QtGlobal>

#include <cstring>

namespace vx
{

namespace
{
    constexpr qint64 kCacheBytes = 256 * 1024;
} // namespace

const char* VfpRecordCache::record(qint64 recNo)
{
    if (holds(recNo))
        return m_cache.constData() + (recNo - m_first) * m_layout.recordLength;
    // Read a run of records around the one asked for, so that passes in either direction are buffered.
    const qint64 per = qMax<qint64>(1, kCacheBytes / m_layout.recordLength);
    qint64 start = recNo;
    if (m_cached > 0 && recNo == m_first - 1)
        start = qMax<qint64>(1, recNo - per + 1);
    const qint64 n = qMin(per, m_count - start + 1);
    m_cache.resize(int(n * m_layout.recordLength));
    m_dbf.readAt(m_layout.headerLength + (start - 1) * m_layout.recordLength, m_cache.data(), m_cache.size());
    m_first = start;
    m_cached = n;
    return m_cache.constData() + (recNo - start) * m_layout.recordLength;
}

void VfpRecordCache::update(qint64 recNo, const QByteArray& record)
{
    if (holds(recNo))
        memcpy(m_cache.data() + (recNo - m_first) * m_layout.recordLength, record.constData(),
            size_t(m_layout.recordLength));
}

void VfpRecordCache::updateMark(qint64 recNo, char mark)
{
    if (holds(recNo))
        m_cache[int((recNo - m_first) * m_layout.recordLength)] = mark;
}

} // namespace vx
