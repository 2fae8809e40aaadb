// The engine's date format and the conversions of dates and date-times.
#include "data/table/XbaseValue.h"

#include <QMutex>
#include <QRegularExpression>

namespace vx
{

namespace
{

    QMutex settingsLock;
    QString currentDateFormat = QStringLiteral("MM/DD/YYYY");

    struct DatePartOrder {
        int year = 2, month = 0, day = 1; // positions of the parts
        QChar sep = QLatin1Char('/');
    };

    DatePartOrder dateOrder(const QString& format)
    {
        const QString f = format.toUpper();
        DatePartOrder o;
        const int y = f.indexOf(QLatin1Char('Y')), m = f.indexOf(QLatin1Char('M')), d = f.indexOf(QLatin1Char('D'));
        if (y < 0 || m < 0 || d < 0)
            return o;
        QList<QPair<int, int*>> parts { { y, &o.year }, { m, &o.month }, { d, &o.day } };
        std::sort(parts.begin(), parts.end(), [](auto a, auto b) { return a.first < b.first; });
        for (int i = 0; i < 3; ++i)
            *parts[i].second = i;
        for (QChar c : f)
            if (c != QLatin1Char('Y') && c != QLatin1Char('M') && c != QLatin1Char('D')) {
                o.sep = c;
                break;
            }
        return o;
    }

} // namespace

QString TableSettings::dateFormat()
{
    QMutexLocker lock(&settingsLock);
    return currentDateFormat;
}

void TableSettings::setDateFormat(const QString& format)
{
    QMutexLocker lock(&settingsLock);
    currentDateFormat = format.toUpper();
}

QString formatEngineDate(qint64 julianDay)
{
    const DatePartOrder o = dateOrder(TableSettings::dateFormat());
    if (julianDay <= 0) {
        QString blank = QStringLiteral("  %1  %1    ").arg(o.sep);
        return o.year == 0 ? QStringLiteral("    %1  %1  ").arg(o.sep) : blank;
    }
    const QDate d = QDate::fromJulianDay(julianDay);
    QString parts[3];
    parts[o.year] = QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
    parts[o.month] = QString::number(d.month()).rightJustified(2, QLatin1Char('0'));
    parts[o.day] = QString::number(d.day()).rightJustified(2, QLatin1Char('0'));
    return parts[0] + o.sep + parts[1] + o.sep + parts[2];
}

qint64 parseEngineDate(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,4})\\D(\\d{1,4})\\D(\\d{1,4})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return 0;
    const DatePartOrder o = dateOrder(TableSettings::dateFormat());
    int n[3] = { m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt() };
    int year = n[o.year];
    // Two-digit years: 50 to 99 are 1950 to 1999, 0 to 49 are 2000 to 2049.
    if (m.captured(o.year + 1).size() <= 2)
        year += year >= 50 ? 1900 : 2000;
    const QDate d(year, n[o.month], n[o.day]);
    return d.isValid() ? d.toJulianDay() : 0;
}

qint64 parseEngineDateTime(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\S+)(?:[\\sT]+(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3}))?)?\\s*([AaPp][Mm])?)?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return 0;
    const qint64 jd = parseEngineDate(m.captured(1));
    if (jd == 0)
        return 0;
    int h = m.captured(2).toInt(), mi = m.captured(3).toInt(), s = m.captured(4).toInt();
    const int ms = m.captured(5).leftJustified(3, QLatin1Char('0')).toInt();
    const QString ampm = m.captured(6).toUpper();
    if (!ampm.isEmpty()) {
        if (h < 1 || h > 12)
            return 0;
        h = (h % 12) + (ampm == QLatin1String("PM") ? 12 : 0);
    }
    if (h > 23 || mi > 59 || s > 59)
        return 0;
    return jd * kMsPerDay + ((h * 60 + mi) * 60 + s) * 1000 + ms;
}

QString formatEngineDateTime(qint64 ms)
{
    if (ms <= 0)
        return formatEngineDate(0);
    const qint64 t = ms % kMsPerDay;
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(t));
    return formatEngineDate(ms / kMsPerDay) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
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
    return dt.date().toJulianDay() * kMsPerDay + dt.time().msecsSinceStartOfDay();
}

} // namespace vx
