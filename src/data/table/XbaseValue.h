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

// The date format of a table engine ("MM/DD/YYYY", "DD.MM.YYYY", "YYYY-MM-DD"...): how CTOD and DTOC, the
// display text of date columns and date text stored into them read and write a date. The owner of the
// program's table settings (the data module) makes one and hands it to the tables, expressions and date
// periods it drives, so that two projects or two tests with different formats do not disturb each other.
class TableDateFormat
{
public:
    // "MM/DD/YYYY", the format when none is set.
    TableDateFormat();
    // The order of Y, M and D and the first other character (the separator) count; letter case does not.
    // A format lacking one of the three letters is read as month, day, year with "/".
    explicit TableDateFormat(const QString& format);

    // The format as set, in upper case.
    const QString& text() const { return m_text; }

    // Date text in this format, and back. Unreadable text gives 0 (the empty date).
    QString formatDate(qint64 julianDay) const;
    qint64 parseDate(const QString& text) const;
    // A date-time text: the date, optionally followed by hh:mm[:ss[.zzz]] and AM or PM.
    qint64 parseDateTime(const QString& text) const;
    QString formatDateTime(qint64 ms) const;

private:
    QString m_text;
    // Positions of the parts in the text, and the character between them.
    int m_year = 2;
    int m_month = 0;
    int m_day = 1;
    QChar m_separator = QLatin1Char('/');
};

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
