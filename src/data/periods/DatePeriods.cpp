// Period keys and labels of date values.
#include "data/periods/DatePeriods.h"

#include "common/text/SortComparers.h"
#include "data/table/XbaseValue.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QTime>

#include <cmath>

namespace vx
{

namespace
{
    const QDate kSerialBase(1899, 12, 30);

    struct DateTimeValue {
        QDate date;
        int msOfDay = 0;
    };

    std::optional<DateTimeValue> fromSerial(double days)
    {
        if (!std::isfinite(days) || std::fabs(days) > 3e6)
            return std::nullopt;
        const double whole = std::floor(days);
        DateTimeValue v;
        v.date = kSerialBase.addDays(qint64(whole));
        v.msOfDay = int(std::llround((days - whole) * double(kMsPerDay)));
        if (v.msOfDay >= kMsPerDay) {
            v.date = v.date.addDays(1);
            v.msOfDay = 0;
        }
        return v.date.isValid() ? std::optional(v) : std::nullopt;
    }

    std::optional<DateTimeValue> readDateTime(const QString& text)
    {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return std::nullopt;
        bool isNumber = false;
        const double serial = QLocale::c().toDouble(t, &isNumber);
        if (isNumber && serial != -1)
            return fromSerial(serial);
        if (const qint64 ms = parseEngineDateTime(t); ms > 0) {
            DateTimeValue v;
            v.date = QDate::fromJulianDay(ms / kMsPerDay);
            v.msOfDay = int(ms % kMsPerDay);
            return v;
        }
        double days = 0;
        if (parseLocaleDate(t, &days, true))
            return fromSerial(days);
        return std::nullopt;
    }

    QString tr(const char* text)
    {
        return QCoreApplication::translate("DatePeriods", text);
    }

    QString twoDigitYear(int year)
    {
        return QString::number(year).mid(2);
    }
} // namespace

DatePeriodState& datePeriods()
{
    static DatePeriodState state;
    return state;
}

std::optional<double> ReadDateValue(const QString& text)
{
    const std::optional<DateTimeValue> v = readDateTime(text);
    if (!v)
        return std::nullopt;
    return double(kSerialBase.daysTo(v->date)) + double(v->msOfDay) / double(kMsPerDay);
}

QString DateToPeriodKey(const QString& text, int kind)
{
    const std::optional<DateTimeValue> v = readDateTime(text);
    if (!v)
        return text;
    const QDate& d = v->date;
    switch (PeriodKind(kind)) {
    case PeriodKind::WeekDays:
        return QString::number(d.dayOfWeek());
    case PeriodKind::Months:
        return QString::number(d.month());
    case PeriodKind::MonthsAndYears:
        return QString::number(d.year() * 100 + d.month());
    case PeriodKind::QuartersAndYears:
        return QString::number(d.year() * 10 + (d.month() - 1) / 3 + 1);
    case PeriodKind::Years:
        return QString::number(d.year());
    case PeriodKind::Decades:
        return QString::number(d.year() / 10 * 10);
    case PeriodKind::Weeks:
        return formatEngineDate(d.addDays(1 - d.dayOfWeek()).toJulianDay());
    case PeriodKind::Hours:
        return QString::number(v->msOfDay / 3600000);
    case PeriodKind::DateAndTime:
        return formatEngineDateTime(d.toJulianDay() * kMsPerDay + v->msOfDay);
    case PeriodKind::MonthDays:
        return QString::number(d.day());
    case PeriodKind::Days:
    default:
        return formatEngineDate(d.toJulianDay());
    }
}

QString DateToPeriodKey(const QString& text)
{
    return DateToPeriodKey(text, datePeriods().PeriodKind);
}

QString GetPeriodKey(const QString& value, bool isDate)
{
    return isDate ? DateToPeriodKey(value) : value;
}

QString PeriodKeyToLabel(const QString& key, int kind)
{
    static const char* const days[] = { "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday" };
    static const char* const months[] = { "January", "February", "March", "April", "May", "June", "July", "August",
        "September", "October", "November", "December" };
    static const char* const shortMonths[]
        = { "Jan ", "Feb ", "Mar ", "Apr ", "May ", "Jun ", "Jul ", "Aug ", "Sep ", "Oct ", "Nov ", "Dec " };
    bool ok = false;
    const qint64 n = key.trimmed().toLongLong(&ok);
    if (!ok)
        return key;
    switch (PeriodKind(kind)) {
    case PeriodKind::WeekDays:
        return n >= 1 && n <= 7 ? tr(days[n - 1]) : key;
    case PeriodKind::Months:
        return n >= 1 && n <= 12 ? tr(months[n - 1]) : key;
    case PeriodKind::MonthsAndYears: {
        const qint64 month = n % 100;
        return month >= 1 && month <= 12 ? tr(shortMonths[month - 1]) + twoDigitYear(int(n / 100)) : key;
    }
    case PeriodKind::QuartersAndYears: {
        const qint64 quarter = n % 10;
        return quarter >= 1 && quarter <= 4 ? QStringLiteral("Q%1-").arg(quarter) + twoDigitYear(int(n / 10)) : key;
    }
    default:
        return key;
    }
}

QString PeriodKeyToLabel(const QString& key)
{
    return PeriodKeyToLabel(key, datePeriods().PeriodKind);
}

std::optional<double> PeriodKeyOrder(const QString& key, int kind)
{
    switch (PeriodKind(kind)) {
    case PeriodKind::Days:
    case PeriodKind::Weeks:
    case PeriodKind::DateAndTime:
        return ReadDateValue(key);
    default: {
        bool ok = false;
        const double v = QLocale::c().toDouble(key.trimmed(), &ok);
        return ok ? std::optional(v) : std::nullopt;
    }
    }
}

} // namespace vx
