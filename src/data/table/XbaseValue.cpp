// The table engine's date format and the conversions of dates and date-times.
#include "data/table/XbaseValue.h"

#include <QRegularExpression>

namespace vx
{

// Converts dates and date-times to text and back, with 0 serving for both empty and unreadable
// values. The constructor reduces a format to the ranks of year, month and day plus one separator,
// and formatting and parsing index their three parts by those ranks. The date-time methods handle
// the time of day themselves and leave the day to the date methods.
TableDateFormat::TableDateFormat()
    : TableDateFormat(QStringLiteral("MM/DD/YYYY"))
{
}

TableDateFormat::TableDateFormat(const QString& format)
    : m_text(format.toUpper())
{
    const qsizetype y = m_text.indexOf(QLatin1Char('Y')), m = m_text.indexOf(QLatin1Char('M')),
                    d = m_text.indexOf(QLatin1Char('D'));
    // Returning here keeps the member defaults, month 0, day 1, year 2 and "/", while the text
    // stays as given.
    if (y < 0 || m < 0 || d < 0)
        return;
    // Sorting by first position turns letter offsets into ranks: "DD.MM.YYYY" has offsets 0, 3 and
    // 6, so day becomes 0, month 1 and year 2.
    QList<QPair<qsizetype, int*>> parts { { y, &m_year }, { m, &m_month }, { d, &m_day } };
    std::sort(parts.begin(), parts.end(), [](auto a, auto b) { return a.first < b.first; });
    for (int i = 0; i < 3; ++i)
        *parts[i].second = i;
    for (QChar c : m_text)
        if (c != QLatin1Char('Y') && c != QLatin1Char('M') && c != QLatin1Char('D')) {
            m_separator = c;
            break;
        }
}

QString TableDateFormat::formatDate(qint64 julianDay) const
{
    if (julianDay <= 0) {
        QString blank = QStringLiteral("  %1  %1    ").arg(m_separator);
        // The blank text keeps the width of a filled date, with the four-space gap where the year
        // stands, first or last.
        return m_year == 0 ? QStringLiteral("    %1  %1  ").arg(m_separator) : blank;
    }
    const QDate d = QDate::fromJulianDay(julianDay);
    QString parts[3];
    parts[m_year] = QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
    parts[m_month] = QString::number(d.month()).rightJustified(2, QLatin1Char('0'));
    parts[m_day] = QString::number(d.day()).rightJustified(2, QLatin1Char('0'));
    return parts[0] + m_separator + parts[1] + m_separator + parts[2];
}

qint64 TableDateFormat::parseDate(const QString& text) const
{
    // Any single non-digit separates the parts, so the text need not use the format's own
    // separator.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,4})\\D(\\d{1,4})\\D(\\d{1,4})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return 0;
    int n[3] = { m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt() };
    int year = n[m_year];
    // Two-digit years: 50 to 99 are 1950 to 1999, 0 to 49 are 2000 to 2049.
    if (m.captured(m_year + 1).size() <= 2)
        year += year >= 50 ? 1900 : 2000;
    const QDate d(year, n[m_month], n[m_day]);
    // Impossible dates such as 30 February end as 0 here.
    return d.isValid() ? d.toJulianDay() : 0;
}

qint64 TableDateFormat::parseDateTime(const QString& text) const
{
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\S+)(?:[\\sT]+(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3}))?)?\\s*([AaPp][Mm])?)?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return 0;
    const qint64 jd = parseDate(m.captured(1));
    if (jd == 0)
        return 0;
    int h = m.captured(2).toInt(), mi = m.captured(3).toInt(), s = m.captured(4).toInt();
    // Padding on the right reads the digits as a fraction: ".5" becomes 500 ms, and a missing
    // fraction 0.
    const int ms = m.captured(5).leftJustified(3, QLatin1Char('0')).toInt();
    const QString ampm = m.captured(6).toUpper();
    if (!ampm.isEmpty()) {
        if (h < 1 || h > 12)
            return 0;
        // The remainder maps 12 AM to 0 and 12 PM to 12.
        h = (h % 12) + (ampm == QLatin1String("PM") ? 12 : 0);
    }
    if (h > 23 || mi > 59 || s > 59)
        return 0;
    return jd * kMsPerDay + ((h * 60 + mi) * 60 + s) * 1000 + ms;
}

QString TableDateFormat::formatDateTime(qint64 ms) const
{
    if (ms <= 0)
        return formatDate(0);
    const qint64 t = ms % kMsPerDay;
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(t));
    // Milliseconds are dropped from the text, so parsing it back gives the whole second.
    return formatDate(ms / kMsPerDay) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
}

QDateTime msToDateTime(qint64 ms)
{
    if (ms <= 0)
        return {};
    return QDateTime(
        QDate::fromJulianDay(ms / kMsPerDay), QTime::fromMSecsSinceStartOfDay(int(ms % kMsPerDay)), Qt::UTC);
}

qint64 dateTimeToMs(const QDateTime& dt)
{
    if (!dt.isValid())
        return 0;
    // The date and time are taken as they read in the value's own time zone, without conversion to
    // UTC.
    return dt.date().toJulianDay() * kMsPerDay + dt.time().msecsSinceStartOfDay();
}

} // namespace vx
