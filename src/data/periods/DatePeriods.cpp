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
    // Turns date text into period keys and labels, and labels back into ranks, values and filter
    // expressions. Text goes through readDateTime, which gives a date plus the milliseconds of the
    // day, or nothing, whether the text was a day serial or a written date. Serials count from
    // kSerialBase, so fromSerial and ReadDateValue must both use it. Week days have two
    // numberings: keys count from Monday, as QDate does, while ranks and filter values count from
    // Sunday, so a key must not be used where a filter value is expected.
    const QDate kSerialBase(1899, 12, 30);

    struct DateTimeValue {
        QDate date;
        int msOfDay = 0;
    };

    std::optional<DateTimeValue> fromSerial(double days)
    {
        // The limit also keeps the cast to qint64 below in range, which NaN and infinity would
        // break.
        if (!std::isfinite(days) || std::fabs(days) > 3e6)
            return std::nullopt;
        // Floor keeps the fraction in 0..1 for negative serials too: -1.25 gives day -2 and 0.75,
        // that is 28 December 1899 at 18:00.
        const double whole = std::floor(days);
        DateTimeValue v;
        v.date = kSerialBase.addDays(qint64(whole));
        v.msOfDay = int(std::llround((days - whole) * double(kMsPerDay)));
        // Rounding can reach a full day when the fraction is a hair below 1; the carry keeps
        // msOfDay below kMsPerDay.
        if (v.msOfDay >= kMsPerDay) {
            v.date = v.date.addDays(1);
            v.msOfDay = 0;
        }
        return v.date.isValid() ? std::optional(v) : std::nullopt;
    }

    // Tries a C-locale number first, then the table format, then parseLocaleDate. The first that
    // fits wins, so plain digits are read as a serial.
    std::optional<DateTimeValue> readDateTime(const QString& text, const TableDateFormat& dates)
    {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return std::nullopt;
        bool isNumber = false;
        const double serial = QLocale::c().toDouble(t, &isNumber);
        if (isNumber && serial != -1)
            return fromSerial(serial);
        // A result of 0 or less counts as no date. Otherwise it is the Julian day times kMsPerDay
        // plus the time of day, which the division and remainder take apart.
        if (const qint64 ms = dates.parseDateTime(t); ms > 0) {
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
        // Drops the first two characters, so 2021 gives "21"; this counts on a four-digit year.
        return QString::number(year).mid(2);
    }
} // namespace

std::optional<double> ReadDateValue(const QString& text, const TableDateFormat& dates)
{
    const std::optional<DateTimeValue> v = readDateTime(text, dates);
    if (!v)
        return std::nullopt;
    // The inverse of fromSerial: noon on 1 January 1900 gives 2 + 0.5 = 2.5.
    return double(kSerialBase.daysTo(v->date)) + double(v->msOfDay) / double(kMsPerDay);
}

QString DateToPeriodKey(const QString& text, int kind, const TableDateFormat& dates)
{
    const std::optional<DateTimeValue> v = readDateTime(text, dates);
    if (!v)
        return text;
    const QDate& d = v->date;
    switch (PeriodKind(kind)) {
    case PeriodKind::WeekDays:
        return QString::number(d.dayOfWeek());
    case PeriodKind::Months:
        return QString::number(d.month());
    case PeriodKind::MonthsAndYears:
        // The year comes first so that keys sort by time as numbers: March 2021 gives 202103.
        return QString::number(d.year() * 100 + d.month());
    case PeriodKind::QuartersAndYears:
        // August 2021 gives 7 / 3 + 1 = 3 in whole numbers, and so the key 20213.
        return QString::number(d.year() * 10 + (d.month() - 1) / 3 + 1);
    case PeriodKind::Years:
        return QString::number(d.year());
    case PeriodKind::Decades:
        return QString::number(d.year() / 10 * 10);
    case PeriodKind::Weeks:
        // Goes back to the Monday of the week: a Thursday is day 4, so 1 - 4 moves three days
        // back.
        return dates.formatDate(d.addDays(1 - d.dayOfWeek()).toJulianDay());
    case PeriodKind::Hours:
        return QString::number(v->msOfDay / 3600000);
    case PeriodKind::DateAndTime:
        return dates.formatDateTime(d.toJulianDay() * kMsPerDay + v->msOfDay);
    case PeriodKind::MonthDays:
        return QString::number(d.day());
    case PeriodKind::Days:
    default:
        return dates.formatDate(d.toJulianDay());
    }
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
        // Takes apart what DateToPeriodKey packed: 202103 gives month 3 and year 2021, so "Mar
        // 21". The space comes from the month's table entry.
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

namespace
{
    // Starts at Sunday, unlike the table in PeriodKeyToLabel, so that a name's position is the
    // number the filter expression needs.
    const char* const kDayNames[] = { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" };
    const char* const kMonthNames[] = { "January", "February", "March", "April", "May", "June", "July", "August",
        "September", "October", "November", "December" };
    // Four characters each, the space included, because labels are cut at four before the lookup;
    // a translation has to keep that length to be found.
    const char* const kShortMonths[]
        = { "Jan ", "Feb ", "Mar ", "Apr ", "May ", "Jun ", "Jul ", "Aug ", "Sep ", "Oct ", "Nov ", "Dec " };

    // 1-based position of a translated name in a table, 0 when absent.
    int namePosition(const QString& label, const char* const* names, int count)
    {
        // The match is exact, case included, and against the current translation, so a label made
        // in another language gives 0.
        for (int i = 0; i < count; ++i)
            if (label == tr(names[i]))
                return i + 1;
        return 0;
    }

    // A two-digit year within the hundred years ending twenty years after the current one.
    int fourDigitYear(int yy)
    {
        // With 2024 as the current year the limit is 2044: 44 gives 2044, while 45 gives 2045,
        // which is past the limit and becomes 1945.
        const int limit = QDate::currentDate().year() + 20;
        int year = limit - limit % 100 + yy;
        if (year > limit)
            year -= 100;
        return year;
    }

    // "Mar 21": month 3, year 2021; "Q1-21": quarter 1, year 2021.
    bool readMonthLabel(const QString& label, int* month, int* year)
    {
        if (label.size() < 5)
            return false;
        *month = namePosition(label.left(4), kShortMonths, 12);
        bool ok = false;
        // One or two digits go through the hundred-year window; a longer year is taken as written,
        // so "Mar 2021" and "Mar 21" can both be read.
        const int yy = label.mid(4).toInt(&ok);
        if (!*month || !ok || yy < 0)
            return false;
        *year = label.mid(4).size() <= 2 ? fourDigitYear(yy) : yy;
        return true;
    }

    bool readQuarterLabel(const QString& label, int* quarter, int* year)
    {
        if (label.size() < 4 || label.at(0) != QLatin1Char('Q') || label.at(2) != QLatin1Char('-'))
            return false;
        bool okQ = false, okY = false;
        *quarter = label.mid(1, 1).toInt(&okQ);
        const int yy = label.mid(3).toInt(&okY);
        if (!okQ || !okY || *quarter < 1 || *quarter > 4 || yy < 0)
            return false;
        *year = label.mid(3).size() <= 2 ? fourDigitYear(yy) : yy;
        return true;
    }
} // namespace

qint64 PeriodLabelRank(const QString& label, int kind, const TableDateFormat& dates)
{
    const QString t = label.trimmed();
    bool ok = false;
    switch (PeriodKind(kind)) {
    case PeriodKind::Days:
    case PeriodKind::Weeks: {
        const std::optional<double> d = ReadDateValue(t, dates);
        return d ? qint64(std::llround(*d)) : 1;
    }
    case PeriodKind::DateAndTime: {
        const std::optional<double> d = ReadDateValue(t, dates);
        // A step of 1/100000 day is 0.864 seconds, so times a whole second apart get different
        // ranks; 2.5 gives 250000.
        return d ? qint64(std::llround(*d * 100000)) : 1;
    }
    case PeriodKind::WeekDays: {
        const int p = namePosition(t, kDayNames, 7);
        return p ? p : 1;
    }
    case PeriodKind::Months: {
        const int p = namePosition(t, kMonthNames, 12);
        return p ? p : 1;
    }
    case PeriodKind::MonthsAndYears: {
        int month = 0, year = 0;
        // Packed like the keys, 202103 for "Mar 21", so the year weighs more than the month.
        return readMonthLabel(t, &month, &year) ? qint64(year) * 100 + month : 1;
    }
    case PeriodKind::QuartersAndYears: {
        int quarter = 0, year = 0;
        return readQuarterLabel(t, &quarter, &year) ? qint64(year) * 10 + quarter : 1;
    }
    default: {
        const qint64 n = t.toLongLong(&ok);
        return ok ? n : 1;
    }
    }
}

QString PeriodLabelToValue(const QString& label, int kind, const TableDateFormat& dates)
{
    const QString t = label.trimmed();
    switch (PeriodKind(kind)) {
    case PeriodKind::Days:
    case PeriodKind::Weeks: {
        const std::optional<DateTimeValue> v = readDateTime(t, dates);
        return v ? dates.formatDate(v->date.toJulianDay()) : label;
    }
    case PeriodKind::WeekDays: {
        const int p = namePosition(t, kDayNames, 7);
        return p ? QString::number(p) : label;
    }
    case PeriodKind::Months: {
        const int p = namePosition(t, kMonthNames, 12);
        return p ? QString::number(p) : label;
    }
    case PeriodKind::MonthsAndYears:
        // Only the form with a two-digit year is rewritten, since the filter expression builds a
        // two-digit year to compare with.
        if (t.size() == 6) {
            const int month = namePosition(t.left(4), kShortMonths, 12);
            if (month)
                return QString::number(month) + QLatin1Char('-') + t.mid(4);
        }
        return label;
    case PeriodKind::QuartersAndYears:
        return t.size() == 5 ? t.mid(1, 4) : label;
    default:
        return label;
    }
}

QString PeriodFilterExpression(
    const QString& label, const QString& variable, int kind, bool isDateTime, const TableDateFormat& dates)
{
    const QString x = PeriodLabelToValue(label, kind, dates);
    const QString v = isDateTime ? QStringLiteral("TSTOD(%1)").arg(variable) : variable;
    switch (PeriodKind(kind)) {
    case PeriodKind::Days:
        return QStringLiteral("%1 = CTOD(\"%2\")").arg(v, x);
    case PeriodKind::WeekDays:
        return QStringLiteral("DAYOFWEEK(%1) = %2").arg(v, x);
    case PeriodKind::Months:
        return QStringLiteral("MONTH(%1) = %2").arg(v, x);
    case PeriodKind::MonthsAndYears:
        // For March 2021 the engine computes 2021 / 100 = 20.21, takes its last two characters
        // "21" and compares "3-21".
        return QStringLiteral("LTRIM(STR(MONTH(%1), 2)) + \"-\" + RIGHT(STR((YEAR(%1) / 100), 5, 2), 2) = \"%2\"")
            .arg(v, x);
    case PeriodKind::QuartersAndYears:
        return QStringLiteral("STR(QUARTER(%1), 1) + \"-\" + RIGHT(STR((YEAR(%1) / 100), 5, 2), 2) = \"%2\"").arg(v, x);
    case PeriodKind::Years:
        return QStringLiteral("YEAR(%1) = %2").arg(v, x);
    case PeriodKind::Decades:
        // 1998 / 10 is written as "199.8"; its first three characters and a "0" give "1990".
        return QStringLiteral("LEFT(STR((YEAR(%1) / 10), 5, 1), 3) + \"0\" = \"%2\"").arg(v, x);
    case PeriodKind::Weeks:
        // The seven days from the week's Monday (a week number alone would select that week in every year).
        return QStringLiteral("(%1 >= CTOD(\"%2\") AND %1 < CTOD(\"%2\") + 7)").arg(v, x);
    case PeriodKind::Hours:
        return isDateTime ? QStringLiteral("HOUR(%1) = %2").arg(variable, x) : QString();
    case PeriodKind::DateAndTime:
        return isDateTime ? QStringLiteral("%1 = CTOTS(\"%2\")").arg(variable, x) : QString();
    default:
        return QString();
    }
}

std::optional<double> PeriodKeyOrder(const QString& key, int kind, const TableDateFormat& dates)
{
    // Date keys are read back as dates because their text need not sort by time: with the day
    // first, "02/01/2021" comes before "15/03/1998" as text.
    switch (PeriodKind(kind)) {
    case PeriodKind::Days:
    case PeriodKind::Weeks:
    case PeriodKind::DateAndTime:
        return ReadDateValue(key, dates);
    default: {
        bool ok = false;
        const double v = QLocale::c().toDouble(key.trimmed(), &ok);
        return ok ? std::optional(v) : std::nullopt;
    }
    }
}

} // namespace vx
