// Fixed-width statistic texts.
#include "numeric/stats/StatFormat.h"

#include "numeric/stats/Probability.h"

#include <algorithm>
#include <cmath>
#include <charconv>

namespace vx
{

namespace
{
    // Values with more than 18 integer digits have no fixed form in the older formatter: they come
    // out in scientific notation with a four-digit exponent, which the steps below shorten.
    constexpr double kFixedLimit = 1e18;

    // Fixed notation with the decimals, right-justified in a field (longer when needed). Written
    // without the C library's locale: the separator is put in afterwards.
    QString fixedField(int field, int decimals, double value)
    {
        char buffer[512];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
        QString text = r.ec == std::errc() ? QString::fromLatin1(buffer, int(r.ptr - buffer)) : QString();
        if (text.size() < field)
            text.prepend(QString(field - text.size(), QLatin1Char(' ')));
        return text;
    }

    // "1.2346E+0011": the mantissa with the decimals, "E", the sign, four exponent digits.
    QString scientific(double value, int decimals)
    {
        char buffer[512];
        const auto r
            = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, std::max(decimals, 0));
        const QString text = r.ec == std::errc() ? QString::fromLatin1(buffer, int(r.ptr - buffer)) : QString();
        const int e = text.indexOf(QLatin1Char('e'));
        if (e < 0)
            return text;
        const QString mantissa = text.left(e);
        const QChar sign = text.at(e + 1);
        QString digits = text.mid(e + 2);
        while (digits.size() < 4)
            digits.prepend(QLatin1Char('0'));
        return mantissa + QLatin1Char('E') + sign + digits;
    }

    QString withSeparator(QString text, QChar separator)
    {
        if (separator != QLatin1Char('.'))
            text.replace(QLatin1Char('.'), separator);
        return text;
    }
} // namespace

QString FormatStatValue(int width, int decimals, double value, const StatFormat& format)
{
    const int w1 = width - 1;
    const QChar sep = format.decimalSeparator;
    QString text;
    if (!isSystemMissing(value) && !std::isnan(value)) {
        if (std::fabs(value) < kFixedLimit) {
            text = fixedField(w1, std::max(decimals, 0), value);
            if (decimals > 0)
                text = withSeparator(text, sep);
        } else {
            text = withSeparator(scientific(value, 14), sep);
            if (std::isinf(value))
                text = fixedField(w1, 0, value);
        }

        // A fixed form holding an exponent: drop the exponent's leading zeros and its "+", then
        // shorten the mantissa to what is left of the width.
        int e = text.indexOf(QLatin1Char('E'));
        if (e >= 0) {
            int p = e + 1;
            if (p < text.size() && (text.at(p) == QLatin1Char('+') || text.at(p) == QLatin1Char('-')))
                ++p;
            while (p < text.size() - 1 && text.at(p) == QLatin1Char('0'))
                text.remove(p, 1);
            if (text.at(e + 1) == QLatin1Char('+'))
                text.remove(e + 1, 1);
            if (text.size() > w1) {
                e = text.indexOf(QLatin1Char('E'));
                const double m = QString(text.left(e)).replace(sep, QLatin1Char('.')).trimmed().toDouble();
                const QString exponent = text.mid(e);
                const int w2 = width - 2 - int(exponent.size());
                const int d = m < 0 ? w2 - 2 : w2 - 1;
                text = withSeparator(fixedField(w2, std::max(d, 0), m), sep) + exponent;
            }
        }

        // Large values lose decimals until they fit; beyond that they take the short scientific form.
        if (std::fabs(value) > 1 && text.size() > w1) {
            while (text.size() > w1 && text.contains(sep)) {
                const int at = text.indexOf(QLatin1Char('E'));
                text.remove(at >= 0 ? at - 1 : text.size() - 1, 1);
            }
            if (text.size() > w1) {
                // width + 3 characters: the mantissa, "E", the sign and four exponent digits.
                const int mantissa = width + 3 - 6 - (value < 0 ? 1 : 0);
                text = withSeparator(scientific(value, std::max(mantissa - 2, 0)), sep);
                if (text.startsWith(QLatin1Char(' ')))
                    text.remove(0, 1);
                for (int i = 0; i < 3; ++i) {
                    const int at = text.indexOf(QLatin1Char('E'));
                    if (at < 0 || at + 2 >= text.size())
                        break;
                    if (text.at(at + 2) == QLatin1Char('0'))
                        text.remove(at + 2, 1);
                    else
                        text.remove(at - 1, 1);
                }
            }
        }

        if (format.dropLeadingZero && std::fabs(value) < 1) {
            const int at = text.indexOf(QStringLiteral("0") + sep);
            if (at >= 0)
                text.remove(at, 1);
        }
    }
    if (text.endsWith(sep))
        text.chop(1);
    if (text.size() < width)
        text = QString(width - text.size(), QLatin1Char(' ')) + text;
    return text;
}

QString PadToWidth(const QString& text, int width)
{
    if (width <= 0)
        return QString();
    QString out = text.left(width);
    if (out.size() < width)
        out += QString(width - out.size(), QLatin1Char(' '));
    return out;
}

QString RightAlign(const QString& text, int width)
{
    if (width <= 0)
        return QString();
    if (text.size() >= width)
        return text.left(width);
    return QString(width - text.size(), QLatin1Char(' ')) + text;
}

} // namespace vx
