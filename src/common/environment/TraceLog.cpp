// The start-up trace log.
#include "common/environment/TraceLog.h"

#include "common/environment/ProgramState.h"
#include "common/files/FileUtils.h"

#include <QFile>
#include <QLocale>

namespace vx
{

TraceMarks& traceMarks()
{
    static TraceMarks value;
    return value;
}

namespace
{

    constexpr qint64 kMaxLogSize = 20000;

    // Marks written before any block measure from this zero date-time and show a very large number,
    // which tells the reader that the run did not start a block.
    QDateTime orZero(const QDateTime& t)
    {
        return t.isValid() ? t : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    }

} // namespace

QString TraceLogFileName()
{
    return programState().UserProjectFolder.isEmpty() ? QString()
                                                      : programState().UserProjectFolder + QStringLiteral("trace.log");
}

void WriteTraceLog(const QString& text)
{
    const QString fileName = TraceLogFileName();
    if (fileName.isEmpty())
        return;
    QFile f(fileName);
    QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Append;
    QString mark = text;
    if (mark.isEmpty()) {
        if (GetFileSize64(fileName) > kMaxLogSize)
            mode = QIODevice::WriteOnly | QIODevice::Truncate;
        traceMarks().TraceLastMark = QDateTime::currentDateTime();
    }
    if (!f.open(mode))
        return;
    const QDateTime now = QDateTime::currentDateTime();
    if (mark.isEmpty()) {
        const QLocale locale;
        mark = QString(24, QLatin1Char('-')) + QStringLiteral("\r\n")
            + locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
            + locale.toString(now.time(), QLocale::LongFormat);
        traceMarks().TraceLastMark = now;
        traceMarks().TraceBlockStart = now;
    }
    QString out = mark + QStringLiteral("  ") + QString::number(qAbs(orZero(traceMarks().TraceLastMark).msecsTo(now)))
        + QStringLiteral("\r\n");
    if (mark == QLatin1String("END"))
        out += QStringLiteral("END  ") + QString::number(qAbs(orZero(traceMarks().TraceBlockStart).msecsTo(now)))
            + QStringLiteral("\r\n");
    f.write(out.toUtf8());
    f.close();
    traceMarks().TraceLastMark = now;
}

} // namespace vx
