// Values of the xBase expression language and the date conventions shared by tables and expressions.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace vx
{

// Static types of expressions (the letters follow the xBase TYPE() convention).
enum class XType : char { Character = 'C', Numeric = 'N', Logical = 'L', Date = 'D', DateTime = 'T' };

// Dates are Julian day numbers, as the table files store them; 0 is the empty date.
// Date-times are milliseconds since the start of Julian day 0; 0 is the empty date-time.
constexpr qint64 kMsPerDay = 86400000;

struct XValue {
    XType type = XType::Logical;
    bool null = true;
    QString s;
    double n = 0;
    bool b = false;
    qint64 t = 0; // Julian day (Date) or milliseconds (DateTime)

    static XValue nullOf(XType type)
    {
        XValue v;
        v.type = type;
        return v;
    }
    static XValue character(QString s)
    {
        XValue v;
        v.type = XType::Character;
        v.null = false;
        v.s = std::move(s);
        return v;
    }
    static XValue numeric(double n)
    {
        XValue v;
        v.type = XType::Numeric;
        v.null = false;
        v.n = n;
        return v;
    }
    static XValue logical(bool b)
    {
        XValue v;
        v.type = XType::Logical;
        v.null = false;
        v.b = b;
        return v;
    }
    static XValue date(qint64 julianDay)
    {
        XValue v;
        v.type = XType::Date;
        v.null = false;
        v.t = julianDay;
        return v;
    }
    static XValue dateTime(qint64 ms)
    {
        XValue v;
        v.type = XType::DateTime;
        v.null = false;
        v.t = ms;
        return v;
    }
};

// Engine-wide settings, like the date format of CTOD and DTOC ("MM/DD/YYYY", "DD.MM.YYYY",
// "YYYY-MM-DD"...). The data module sets them once from the system's short date format.
class TableSettings
{
public:
    static QString dateFormat();
    static void setDateFormat(const QString& format);
};

// Date text in the engine's date format, and back. Unreadable text gives 0 (the empty date).
QString formatEngineDate(qint64 julianDay);
qint64 parseEngineDate(const QString& text);
// A date-time text: the engine's date, optionally followed by hh:mm[:ss[.zzz]] and AM or PM.
qint64 parseEngineDateTime(const QString& text);
QString formatEngineDateTime(qint64 ms);

inline QDate julianToDate(qint64 jd)
{
    return jd > 0 ? QDate::fromJulianDay(jd) : QDate();
}
inline qint64 dateToJulian(QDate d)
{
    return d.isValid() ? d.toJulianDay() : 0;
}
// Date-times are naive (no time zone): QDateTime values use UTC so that no clock change applies.
QDateTime msToDateTime(qint64 ms);
qint64 dateTimeToMs(const QDateTime& dt);

} // namespace vx
