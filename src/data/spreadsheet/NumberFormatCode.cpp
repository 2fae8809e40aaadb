// Number format codes read for the date and time parts they show.
#include "data/spreadsheet/NumberFormatCode.h"

#include <QString>

#include <algorithm>

namespace vx
{

namespace
{
    // The position after a bracketed part starting at `i` ("[Red]", "[h]"), or -1 when it is not closed.
    qsizetype bracketEnd(QStringView code, qsizetype i)
    {
        const qsizetype end = code.indexOf(QLatin1Char(']'), i + 1);
        return end < 0 ? -1 : end;
    }

    // "[h]", "[hh]", "[m]", "[ss]"...: an elapsed time; anything else in brackets is a colour, a condition
    // or a locale.
    bool isElapsedTime(QStringView inside)
    {
        return !inside.isEmpty() && std::all_of(inside.begin(), inside.end(), [&](QChar x) {
            return x.toLower() == inside.front().toLower();
        }) && QStringView(u"hms").contains(inside.front().toLower());
    }
    // Calls visit(rest, i, c, elapsed) for each character of the code that is not quoted text, escaped by
    // "\\", after "_" or "*", part of "General" or inside brackets (where only an elapsed time "[h]" is
    // handed on, as its '[' with elapsed true); `rest` is the code from i on. visit answers how many more
    // characters it took, or -1 to stop. The walk ends where a quote or a bracket is not closed.
    template <typename Visit> void walkFormatCode(QStringView code, Visit visit)
    {
        for (qsizetype i = 0; i < code.size(); ++i) {
            const QChar c = code.at(i);
            qsizetype took = 0;
            if (c == QLatin1Char('"')) {
                const qsizetype end = code.indexOf(QLatin1Char('"'), i + 1);
                if (end < 0)
                    return;
                i = end;
            } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
                ++i;
            } else if (c == QLatin1Char('[')) {
                const qsizetype end = bracketEnd(code, i);
                if (end < 0)
                    return;
                if (isElapsedTime(code.mid(i + 1, end - i - 1)))
                    took = visit(code.mid(i), i, c, true);
                i = end;
            } else if (code.mid(i, 7).compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) {
                i += 6;
            } else {
                took = visit(code.mid(i), i, c, false);
                i += std::max<qsizetype>(took, 0);
            }
            if (took < 0)
                return;
        }
    }
} // namespace

bool IsDateFormatCode(QStringView code)
{
    bool found = false;
    walkFormatCode(code, [&found](QStringView, qsizetype, QChar c, bool elapsed) {
        found = elapsed || QStringView(u"dmyhs").contains(c.toLower());
        return found ? -1 : 0;
    });
    return found;
}

DateFormatKind DateFormatCodeKind(QStringView code)
{
    if (!IsDateFormatCode(code))
        return DateFormatKind::None;
    // The date and time letters in order, each once per run ("yyyy" is one 'y'); 'm' is settled below.
    QString letters;
    bool time = false;
    walkFormatCode(code, [&](QStringView rest, qsizetype i, QChar c, bool elapsed) -> qsizetype {
        if (elapsed) {
            time = true;
            return 0;
        }
        if (rest.startsWith(QLatin1String("AM/PM"), Qt::CaseInsensitive)) {
            time = true;
            return 4;
        }
        if (rest.startsWith(QLatin1String("A/P"), Qt::CaseInsensitive)) {
            time = true;
            return 2;
        }
        c = c.toLower();
        if (QStringView(u"dmyhse").contains(c)
            && (letters.isEmpty() || letters.back() != c || (i > 0 && code.at(i - 1).toLower() != c)))
            letters += c;
        return 0;
    });
    bool date = false;
    for (qsizetype i = 0; i < letters.size(); ++i) {
        const QChar c = letters.at(i);
        if (c == QLatin1Char('h') || c == QLatin1Char('s'))
            time = true;
        else if (c != QLatin1Char('m'))
            date = true;
        else if ((i > 0 && letters.at(i - 1) == QLatin1Char('h'))
            || (i + 1 < letters.size() && letters.at(i + 1) == QLatin1Char('s')))
            time = true;
        else
            date = true;
    }
    if (date && time)
        return DateFormatKind::DateTime;
    if (time)
        return DateFormatKind::Time;
    return date ? DateFormatKind::Date : DateFormatKind::None;
}

} // namespace vx
