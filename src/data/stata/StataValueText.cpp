// Numbers and dates of Stata cells as a person reads and types them.
#include "data/stata/StataValueText.h"

#include "data/stata/StataLayout.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <charconv>
#include <cmath>

namespace vx
{

namespace
{
    QString shortDateFormat(const QLocale& locale)
    {
        QString f = locale.dateFormat(QLocale::ShortFormat);
        // "M/d/yy" becomes "M/d/yyyy". Without the check a four-digit pattern would be doubled to
        // eight letters.
        if (!f.contains(QLatin1String("yyyy")))
            f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
        return f;
    }
} // namespace

StataValueText::StataValueText()
    : m_locale(QLocale::system())
{
    m_locale.setNumberOptions(QLocale::OmitGroupSeparator);
}

void StataValueText::setLocale(const QLocale& locale)
{
    m_locale = locale;
    // The assignment brought in the new locale's own options, so this one has to be set again.
    m_locale.setNumberOptions(QLocale::OmitGroupSeparator);
}

QString StataValueText::number(double value, quint8 storage) const
{
    char buf[64];
    switch (storage) {
    case kStataByte:
    case kStataInt:
    case kStataLong:
        return QString::number(qint64(value));
    case kStataFloat: {
        // The shortest text that reads back as the same float: 0.1 rather than 0.100000001490116.
        const auto r = std::to_chars(buf, buf + sizeof buf, float(value));
        *r.ptr = 0;
        break;
    }
    default: {
        // Fifteen digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
        const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
        *r.ptr = 0;
        break;
    }
    }
    QString s = QString::fromLatin1(buf);
    // to_chars writes a point whatever the locale, so 2.5 becomes "2,5" only here.
    s.replace(QLatin1Char('.'), m_locale.decimalPoint());
    return s;
}

QString StataValueText::date(double days) const
{
    // Written as a negation so that NaN also takes this way out, before the cast to qint64.
    if (!(std::fabs(days) < 1e8))
        return number(days, kStataDouble);
    // Rounding down keeps times before 1960 on their own day: -0.5 gives day -1, where truncation
    // would give day 0.
    return m_locale.toString(QDate(1960, 1, 1).addDays(qint64(std::floor(days))), shortDateFormat(m_locale));
}

QString StataValueText::dateTime(double ms) const
{
    // The bound of date() in milliseconds: 1e8 days of 86400000 ms.
    if (!(std::fabs(ms) < 8.64e15))
        return number(ms, kStataDouble);
    // UTC keeps clock changes of the local zone out of the result.
    const QDateTime t = QDateTime(QDate(1960, 1, 1), QTime(0, 0), Qt::UTC).addMSecs(qint64(std::llround(ms)));
    return m_locale.toString(t, shortDateFormat(m_locale) + QStringLiteral(" HH:mm:ss"));
}

// The locale goes first, so a text valid in both readings takes the locale's. ok must not be null.
double StataValueText::parseNumber(const QString& text, bool* ok) const
{
    const QString t = text.trimmed();
    double x = m_locale.toDouble(t, ok);
    if (!*ok)
        x = QLocale::c().toDouble(t, ok);
    return *ok ? x : 0;
}

// On failure SetString leaves the cell as it was.
qlonglong StataValueText::parseWhole(const QString& text, bool* ok) const
{
    qlonglong n = m_locale.toLongLong(text.trimmed(), ok);
    if (!*ok)
        n = text.trimmed().toLongLong(ok);
    return n;
}

} // namespace vx
