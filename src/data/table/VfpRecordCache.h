// The records of an open table read in runs of about 256 KB, so that passes over the table in either
// direction read the file in large pieces; records written replace their copies.
#pragma once

#include <QByteArray>

namespace vx
{

class TableFile;
struct DbfLayout;

class VfpRecordCache
{
public:
    // The table's file, its layout and its record count, as they are at each call.
    VfpRecordCache(const TableFile& dbf, const DbfLayout& layout, const qint64& count)
        : m_dbf(dbf)
        , m_layout(layout)
        , m_count(count)
    {
    }

    // Record recNo (1 .. count).
    const char* record(qint64 recNo);
    // A record just written replaces its copy.
    void update(qint64 recNo, const QByteArray& record);
    // A deleted mark just written (byte 0 of the record) replaces its copy.
    void updateMark(qint64 recNo, char mark);
    void clear()
    {
        m_cache.clear();
        m_cached = 0;
    }
    // Forgets what was read without freeing it (the file changed under it).
    void invalidate() { m_cached = 0; }

private:
    bool holds(qint64 recNo) const { return recNo >= m_first && recNo < m_first + m_cached; }

    const TableFile& m_dbf;
    const DbfLayout& m_layout;
    const qint64& m_count;
    QByteArray m_cache;
    qint64 m_first = 0;
    qint64 m_cached = 0;
};

} // namespace vx
