// Sort comparers for string lists: numbers, dates, tab-separated keys and stored integers.
#include "common/text/SortComparers.h"

#include "common/strings/StringUtils.h"

#include <QDate>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <numeric>

namespace vx
{

namespace
{

    // Stands for a missing number; the same value as the program-wide system-missing code.
    constexpr double kMissing = -1.66E308;

    // Needs only operator<, and avoids subtraction, which could overflow for the qint64 objects or
    // cut a fraction to 0.
    template <typename T> int threeWay(T a, T b)
    {
        return a < b ? -1 : (b < a ? 1 : 0);
    }

    // A number with either decimal mark; what is no number counts as the fallback.
    double readNumberEitherMark(const QString& text, double fallback)
    {
        return StrToFloatOtherSep(text, fallback);
    }

    // Field n (from 1) of a tab-separated entry; an entry without a tab is its own field 1.
    QString tabField(const QString& line, int n)
    {
        return zvGetTokenAtPos(line, n, QStringLiteral("\t"), QString());
    }

    // Order of day, month and year in the locale's short date format, e.g. "dmy".
    QString shortDateOrder()
    {
        // Only the first of each repeated letter counts, so "dd.MM.yyyy" gives "dmy". Capital M is
        // the month in Qt formats.
        const QString fmt = QLocale().dateFormat(QLocale::ShortFormat);
        QString order;
        for (QChar c : fmt) {
            const QChar k = c == u'd' ? u'd' : c == u'M' ? u'm' : c == u'y' ? u'y' : QChar();
            if (!k.isNull() && !order.contains(k))
                order += k;
        }
        // The result must have three letters, since parseLocaleDate indexes positions 0 to 2.
        return order.size() == 3 ? order : QStringLiteral("mdy");
    }

    // Text that does not parse gets kMissing, far below any day count, so it sorts first and equal
    // to other such text. With allowTime false, a date followed by a time is also such text.
    double dateKey(const QString& text, bool allowTime)
    {
        double v = 0;
        return parseLocaleDate(text, &v, allowTime) ? v : kMissing;
    }

    const QString& entry(const StringItemList& list, int i)
    {
        return list[i].text;
    }

} // namespace

bool parseLocaleDate(const QString& text, double* days, bool allowTime)
{
    const QString t = text.trimmed();
    int pos = 0;
    // Reads up to maxDigits from pos, moves pos past them and returns how many it took, so 0 means
    // no number. The limit also keeps v from overflowing.
    auto readInt = [&](int maxDigits, int* value) {
        int start = pos;
        int v = 0;
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give a
        // wrong value; the test below 128 keeps them out.
        while (pos < t.size() && t[pos].isDigit() && t[pos].unicode() < 128 && pos - start < maxDigits)
            v = v * 10 + (t[pos++].unicode() - '0');
        *value = v;
        return pos - start;
    };
    auto isSep = [](QChar c) { return c == u'/' || c == u'-' || c == u'.' || c == u' '; };
    int parts[3] = { 0, 0, 0 };
    int digits[3] = { 0, 0, 0 };
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            if (pos >= t.size() || !isSep(t[pos]))
                return false;
            ++pos;
        }
        digits[k] = readInt(4, &parts[k]);
        if (digits[k] == 0)
            return false;
    }
    const QString order = shortDateOrder();
    int d = 0, m = 0, y = 0, yDigits = 0;
    for (int k = 0; k < 3; ++k) {
        if (order[k] == u'd')
            d = parts[k];
        else if (order[k] == u'm')
            m = parts[k];
        else {
            y = parts[k];
            yDigits = digits[k];
        }
    }
    // Years of one or two digits get a century: 49 becomes 2049 and 50 becomes 1950. The digit
    // count decides, so "0049" stays year 49.
    if (yDigits <= 2)
        y += y < 50 ? 2000 : 1900;
    // QDate rejects impossible combinations such as 31 February.
    const QDate date(y, m, d);
    if (!date.isValid())
        return false;
    double fraction = 0;
    // Text left after the date must be a blank and a time, and only when the caller allows it.
    if (pos < t.size()) {
        if (!allowTime || t[pos] != u' ')
            return false;
        while (pos < t.size() && t[pos] == u' ')
            ++pos;
        int h = 0, mi = 0, s = 0;
        if (readInt(2, &h) == 0 || pos >= t.size() || t[pos] != u':')
            return false;
        ++pos;
        if (readInt(2, &mi) == 0)
            return false;
        if (pos < t.size() && t[pos] == u':') {
            ++pos;
            if (readInt(2, &s) == 0)
                return false;
        }
        if (pos != t.size() || h > 23 || mi > 59 || s > 59)
            return false;
        // 18:00 gives 64800 / 86400 = 0.75 of a day.
        fraction = (h * 3600 + mi * 60 + s) / 86400.0;
    }
    *days = double(QDate(1899, 12, 30).daysTo(date)) + fraction;
    return true;
}

void CustomSort(StringItemList& list, StringListSortCompare compare)
{
    // Positions are sorted instead of entries because the comparer looks entries up in the list,
    // which must stay unchanged until the sort ends. Texts c, a, b give the order 1, 2, 0, from
    // which the new list is built.
    std::vector<int> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(list, a, b) < 0; });
    StringItemList sorted;
    sorted.reserve(list.size());
    for (int k : order)
        sorted.append(list[k]);
    list = std::move(sorted);
}

int CompareDates(const StringItemList& list, int i, int j)
{
    return threeWay(dateKey(entry(list, i), false), dateKey(entry(list, j), false));
}

int CompareNumbers(const StringItemList& list, int i, int j)
{
    return threeWay(readNumberEitherMark(entry(list, i), 0), readNumberEitherMark(entry(list, j), 0));
}

// Field 2 decides only when the dates are equal, which includes two entries whose field 1 is no
// date. It compares as a number, so 2 comes before 10.
int CompareDateThenNumber(const StringItemList& list, int i, int j)
{
    if (int c = threeWay(dateKey(tabField(entry(list, i), 1), false), dateKey(tabField(entry(list, j), 1), false)))
        return c;
    return threeWay(
        readNumberEitherMark(tabField(entry(list, i), 2), 0), readNumberEitherMark(tabField(entry(list, j), 2), 0));
}

int CompareObjectsDescending(const StringItemList& list, int i, int j)
{
    // The swapped arguments turn the order round: with 5 at i and 9 at j, threeWay(9, 5) is 1 and
    // entry i goes after j.
    if (int c = threeWay(list[j].object, list[i].object))
        return c;
    return threeWay(entry(list, i).compare(entry(list, j)), 0);
}

} // namespace vx
