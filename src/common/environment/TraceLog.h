// The start-up trace log "trace.log" in the user's project folder: one line per mark with the
// milliseconds since the previous mark, so a slow or failing step can be found afterwards.
#pragma once

#include <QDateTime>
#include <QString>

namespace vx
{

// One trace log file and its time marks. An empty text starts a block (a line of 24 "-", then the
// date and time); "END" closes it with a second line holding the total milliseconds of the block.
// The file is opened and closed on every call, so the log is complete up to the last mark even when
// the program is killed. At the start of a block a log larger than 20,000 bytes is started over.
// Failures lose the mark silently.
class TraceLog
{
public:
    // The log "trace.log" in the folder (ending with "/"); with no folder, marks go nowhere.
    explicit TraceLog(const QString& folder = QString());
    // Moves the log to another folder; the time marks go on.
    void setFolder(const QString& folder);
    // The file the marks go to (empty without a folder).
    const QString& fileName() const { return m_fileName; }
    void write(const QString& text);

private:
    QString m_fileName;
    // Time of the last line written and of the last block header (invalid before the first mark).
    QDateTime m_lastMark;
    QDateTime m_blockStart;
};

// The program's trace log, in the folder start-up settles once (the user's project folder): the
// marks of every part of the program go there through WriteTraceLog. Before the folder is set, marks
// are lost.
void SetTraceLogFolder(const QString& folder);
void WriteTraceLog(const QString& text);
// The file of the program's trace log: its folder + "trace.log" (empty while the folder is unknown).
QString TraceLogFileName();

} // namespace vx
