// The state of long work: its notes, and the process's working set.
#include "common/userio/Progress.h"

#include <QFile>
#include <QList>
#include <system_error>
#include <unistd.h>

namespace vx
{

void AddProcessingNote(ProgressState& progress, const QString& note)
{
    progress.ProcessingNotes += QLatin1Char(' ') + note;
}

int GetUsedMemoryMB()
{
    // /proc/self/statm: size resident shared text lib data dt, in pages; resident is the working set.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        throw std::system_error(errno, std::generic_category(), "reading /proc/self/statm");
    const QList<QByteArray> fields = statm.readAll().simplified().split(' ');
    bool ok = false;
    const qint64 pages = fields.size() > 1 ? fields[1].toLongLong(&ok) : 0;
    if (!ok)
        throw std::system_error(std::make_error_code(std::errc::io_error), "unreadable /proc/self/statm");
    return int(pages * sysconf(_SC_PAGESIZE) / 1048576);
}

} // namespace vx
