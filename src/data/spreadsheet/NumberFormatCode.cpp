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
} // namespace

bool IsDateFormatCode(QStringView code)
{
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('"')) {
            const qsizetype end = code.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                return false;
            i = end;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = bracketEnd(code, i);
            if (end < 0)
                return false;
            if (isElapsedTime(code.mid(i + 1, end - i - 1)))
                return true;
            i = end;
        } else if (code.mid(i, 7).compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) {
            i += 6;
        } else if (QStringView(u"dmyhs").contains(c.toLower())) {
            return true;
        }
    }
    return false;
}

DateFormatKind DateFormatCodeKind(QStringView code)
{
    if (!IsDateFormatCode(code))
        return DateFormatKind::None;
    // The date and time letters in order, each once per run ("yyyy" is one 'y'); 'm' is settled below.
    QString letters;
    bool time = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i).toLower();
        if (c == QLatin1Char('"')) {
            const qsizetype end = code.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                break;
            i = end;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = bracketEnd(code, i);
            if (end < 0)
                break;
            if (isElapsedTime(code.mid(i + 1, end - i - 1)))
                time = true;
            i = end;
        } else if (code.mid(i, 7).compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) {
            i += 6;
        } else if (code.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            time = true;
            i += 4;
        } else if (code.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            time = true;
            i += 2;
        } else if (QStringView(u"dmyhse").contains(c)) {
            if (letters.isEmpty() || letters.back() != c || (i > 0 && code.at(i - 1).toLower() != c))
                letters += c;
        }
    }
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
