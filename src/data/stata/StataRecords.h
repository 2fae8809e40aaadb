// The records of a Stata file held open: those posted since the open, waiting in a file of the object's
// own until the file is rewritten whole, and a block of records read ahead from the file with the waiting
// ones over them.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTemporaryFile>

#include <memory>

class QFile;

namespace vx
{

struct StataLayout;

// Records posted to the opened file (record number -> position in the file of edits): the opened file
// never holds half of an edit.
class StataPendingEdits
{
public:
    qint64 count() const { return m_at.size(); }
    void clear()
    {
        m_at.clear();
        m_file.reset();
    }
    // Keeps record recNo of the file named fileName (for messages); false with *error when the file of
    // edits cannot be made in tempFolder or written.
    bool keep(
        qint64 recNo, const QByteArray& record, const QString& tempFolder, const QString& fileName, QString* error);
    // Puts the waiting records among records first .. first + count - 1 over those read into records.
    bool applyTo(char* records, qint64 first, qint64 count, quint32 recordLength);

private:
    std::unique_ptr<QTemporaryFile> m_file;
    QHash<qint64, qint64> m_at;
};

// Records read ahead from the opened file in blocks of about 256 KB around the record asked for.
class StataRecordBlock
{
public:
    // Record recNo (1 .. fileObs) with the waiting edits over it; null when it cannot be read.
    const char* record(QFile& file, const StataLayout& layout, qint64 fileObs, qint64 recNo, StataPendingEdits& edits);
    // A record just posted replaces its copy in the block.
    void update(qint64 recNo, const QByteArray& record, quint32 recordLength);
    void clear()
    {
        m_block.clear();
        m_first = m_count = 0;
    }

private:
    bool load(QFile& file, const StataLayout& layout, qint64 fileObs, qint64 recNo, StataPendingEdits& edits);

    QByteArray m_block;
    qint64 m_first = 0;
    qint64 m_count = 0;
};

} // namespace vx
