// The long-string (strL) texts of a Stata file held open beyond those in the file itself: texts written
// since it was opened or created, kept in a temporary file of the object's own, and the original entries
// that an edit displaced while other cells still refer to them.
#pragma once

#include "data/stata/StataLayout.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTemporaryFile>

#include <memory>

class QFileDevice;

namespace vx
{

struct StataOutput;

class StataLongStrings
{
public:
    // tempFolder holds the temporary file of written texts.
    explicit StataLongStrings(const QString& tempFolder)
        : m_tempFolder(tempFolder)
    {
    }

    const QString& tempFolder() const { return m_tempFolder; }

    // The entry a cell of variable index in record recNo refers to as (v, o); null for none. A cell
    // referring to another cell's text reads the original text when an edit displaced it.
    const StrlEntry* resolve(const StataLayout& layout, int index, quint64 v, quint64 o, qint64 recNo) const;
    // The bytes of an entry, from the temporary file or from the opened file; empty when unreadable.
    QByteArray read(const StrlEntry& e, QFileDevice& opened);
    // Keeps the original entry (v, o) of the opened file for the cells still referring to it.
    void keepOriginal(quint64 key, const StrlEntry& e);
    void forgetOriginals() { m_originals.clear(); }

    // Creates the temporary file unless there is one; false with *error when it cannot be made.
    bool ensureTemp(QString* error);
    // Appends a complete entry "GSO", v (4), o (4 in 117, 8 in 118), t = 130, len (4), content (the text
    // with its terminating zero) to the temporary file; *placed then points at the content.
    bool append(quint64 v, quint64 o, bool v118, const QByteArray& content, StrlEntry* placed, QString* error);
    // Copies every entry appended so far to out.
    void writeAppended(StataOutput& out);
    // Deletes the temporary file.
    void dropTemp() { m_temp.reset(); }

private:
    QString m_tempFolder;
    QHash<quint64, StrlEntry> m_originals;
    std::unique_ptr<QTemporaryFile> m_temp;
};

} // namespace vx
