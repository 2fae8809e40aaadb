// The start-up trace log "trace.log" in the user's project folder: one line per mark with the
// milliseconds since the previous mark, so a slow or failing step can be found afterwards.
#pragma once

#include <QDateTime>
#include <QString>

namespace vx
{

// An empty text starts a block (a line of 24 "-", then the date and time); "END" closes it with a
// second line holding the total milliseconds of the block. The file is opened and closed on every
// call, so the log is complete up to the last mark even when the program is killed. At the start
// of a block a log larger than 20,000 bytes is started over. Failures lose the mark silently.
void WriteTraceLog(const QString& text);

// The file the marks go to: UserProjectFolder + "trace.log" (empty while that folder is unknown).
QString TraceLogFileName();

// Time of the last line written and of the last block header (invalid before the first mark).
struct TraceMarks {
    QDateTime TraceLastMark;
    QDateTime TraceBlockStart;
};
TraceMarks& traceMarks();

} // namespace vx
