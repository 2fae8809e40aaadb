// The compound-file container ("structured storage") that holds the streams of an Excel 97-2003 workbook
// and of other older office files: its header, sector tables and directory read from the whole file in memory.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace vx
{

// A container read from `file` (kept by reference: it must outlive the object). Everything it reads is
// bounded by the file: chains that loop or leave their table end there, and no stream is longer than the
// file.
class CompoundFile
{
public:
    explicit CompoundFile(const QByteArray& file)
        : m_file(file)
    {
    }

    // False when the file is no container, or its header, sector tables or directory do not hold together.
    bool open();

    // The stream of that name at any level (names compared without case), or an empty array.
    QByteArray stream(const QString& name) const;

private:
    struct Entry {
        QString name;
        int type = 0;
        quint32 start = 0;
        qint64 size = 0;
    };

    qint64 offsetOf(quint32 sector) const { return (qint64(sector) + 1) * m_sectorSize; }
    QByteArray chain(quint32 start, qint64 size, const QList<quint32>& table, int unit, const QByteArray& data,
        bool afterHeader) const;

    const QByteArray& m_file;
    int m_sectorSize = 512;
    int m_miniSize = 64;
    quint32 m_cutoff = 4096;
    QList<quint32> m_fat;
    QList<quint32> m_miniFat;
    QByteArray m_miniStream;
    QList<Entry> m_entries;
};

} // namespace vx
