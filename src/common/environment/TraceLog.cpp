// The start-up trace log.
#include "common/environment/TraceLog.h"

#include "common/files/FileUtils.h"

#include <QFile>
#include <QLocale>

namespace vx
{

namespace
{

    constexpr qint64 kMaxLogSize = 20000;

    // Marks written before any block measure from this zero date-time and show a very large number,
    // which tells the reader that the run did not start a block.
    QDateTime orZero(const QDateTime& t)
    {
        return t.isValid() ? t : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    }

    // The program's log, its folder set by start-up.
    TraceLog g_programTraceLog;

} // namespace

TraceLog::TraceLog(const QString& folder)
{
    setFolder(folder);
}

void TraceLog::setFolder(const QString& folder)
{
    m_fileName = folder.isEmpty() ? QString() : folder + QStringLiteral("trace.log");
}

void TraceLog::write(const QString& text)
{
    if (m_fileName.isEmpty())
        return;
    QFile f(m_fileName);
    QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Append;
    QString mark = text;
    if (mark.isEmpty()) {
        if (GetFileSize64(m_fileName) > kMaxLogSize)
            mode = QIODevice::WriteOnly | QIODevice::Truncate;
        m_lastMark = QDateTime::currentDateTime();
    }
    if (!f.open(mode))
        return;
    const QDateTime now = QDateTime::currentDateTime();
    if (mark.isEmpty()) {
        const QLocale locale;
        mark = QString(24, QLatin1Char('-')) + QStringLiteral("\r\n")
            + locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
            + locale.toString(now.time(), QLocale::LongFormat);
        m_lastMark = now;
        m_blockStart = now;
    }
    QString out
        = mark + QStringLiteral("  ") + QString::number(qAbs(orZero(m_lastMark).msecsTo(now))) + QStringLiteral("\r\n");
    if (mark == QLatin1String("END"))
        out += QStringLiteral("END  ") + QString::number(qAbs(orZero(m_blockStart).msecsTo(now)))
            + QStringLiteral("\r\n");
    f.write(out.toUtf8());
    f.close();
    m_lastMark = now;
}

void SetTraceLogFolder(const QString& folder)
{
    g_programTraceLog.setFolder(folder);
}

void WriteTraceLog(const QString& text)
{
    g_programTraceLog.write(text);
}

QString TraceLogFileName()
{
    return g_programTraceLog.fileName();
}

} // namespace vx
