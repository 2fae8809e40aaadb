// The free-form date reader: month and day tables, token codes and the patterns of three tokens.
#include "data/variables/DateParser.h"

#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QStringList>

#include <cmath>

namespace vx
{

namespace
{
    // Reads dates and times from free text into a number: whole days since this origin, with the
    // time of day as the fraction, so 1 January 1900 is 2. ExtractDate first tries the whole text
    // as a time, then blanks out times, splits the rest into tokens and gives each a digit saying
    // which date parts it could be. The digits are searched for three neighbouring tokens that fit
    // the wanted order, and readTime adds a time found beside the date. The month and day tables
    // are shared by all calls and depend on the program's default locale.
    const QDate kScaleOrigin(1899, 12, 30);

    // Keys are tokens in capitals; localeName is the locale the tables were built for.
    struct Tables {
        QString localeName;
        QHash<QString, int> months;
        QHash<QString, int> days;
    };

    void addMonths(QHash<QString, int>& months, int month, std::initializer_list<const char*> tokens)
    {
        for (const char* t : tokens)
            months.insert(QString::fromUtf8(t), month);
    }

    // The tables for the program's locale: built once, again only when the locale changes.
    const Tables& tables()
    {
        static QMutex mutex;
        static Tables t;
        QMutexLocker lock(&mutex);
        const QLocale locale;
        // Empty months mean that the tables were never built.
        if (!t.months.isEmpty() && t.localeName == locale.name())
            return t;
        t = Tables {};
        t.localeName = locale.name();
        auto& m = t.months;
        // Numbers stand beside the names so that one lookup answers for both "JAN" and "01".
        addMonths(m, 1, { "JAN", "JANUARY", "JANVIER", "JANV", "ENERO", "1", "01" });
        addMonths(m, 2, { "FEB", "FÉVR", "FEVR", "FEBRUARY", "FÉV", "FÉVRIER", "FEBRERO", "2", "02" });
        addMonths(m, 3, { "MAR", "MARCH", "MARS", "MARZO", "3", "03" });
        addMonths(m, 4, { "APR", "APRIL", "AVRIL", "AVR", "ABRIL", "ABR", "4", "04" });
        addMonths(m, 5, { "MAY", "MAI", "MAYO", "5", "05" });
        addMonths(m, 6, { "JUN", "JUNE", "JUIN", "JUNIO", "6", "06" });
        addMonths(m, 7, { "JUL", "JUILLET", "JUI", "JULY", "JULIO", "7", "07" });
        addMonths(m, 8, { "AUG", "AUGUST", "AOÛT", "AOUT", "AGOSTO", "8", "08" });
        addMonths(m, 9, { "SEP", "SET", "SEPT", "SEPTEMBER", "SEPTEMBRE", "SEPTIEMBRE", "9", "09" });
        addMonths(m, 10, { "OCT", "OCTOBER", "OCTOBRE", "OCTUBRE", "10" });
        addMonths(m, 11, { "NOV", "NOVEMBER", "NOVEMBRE", "NOVIEMBRE", "11" });
        addMonths(m, 12, { "DEC", "DÉC", "DIC", "DECEMBER", "DÉCEMBRE", "DICIEMBRE", "12" });
        // The locale's names, short ones without their dots, where the table lacks them.
        for (int month = 1; month <= 12; ++month)
            for (const QString& name : { locale.monthName(month, QLocale::LongFormat), locale.monthName(month, QLocale::ShortFormat),
                     locale.standaloneMonthName(month, QLocale::LongFormat),
                     locale.standaloneMonthName(month, QLocale::ShortFormat) }) {
                // Put into the form the tokens have: "janv." becomes "JANV", since the dot ends a
                // token in the text.
                const QString token = locale.toUpper(name).remove(QLatin1Char('.')).trimmed();
                // A token already in the table keeps its month, so the locale can add names but
                // not change the meaning of a fixed one.
                if (!token.isEmpty() && !m.contains(token))
                    m.insert(token, month);
            }
        auto& d = t.days;
        const char* const words[] = { "FIRST", "SECOND", "THIRD", "FOURTH", "FIFTH", "SIXTH", "SEVENTH", nullptr, "NINTH",
            "TENTH", "ELEVENTH" };
        // Day 5 is entered as "5", "05", "5TH" and "FIFTH".
        for (int day = 1; day <= 31; ++day) {
            const QString n = QString::number(day);
            d.insert(n, day);
            if (day < 10)
                d.insert(QLatin1Char('0') + n, day);
            d.insert(n + QLatin1String("TH"), day);
            if (day <= 11 && words[day - 1])
                d.insert(QLatin1String(words[day - 1]), day);
        }
        // Days 1 to 9 take "TH" only from 4 on; the others take their own endings too.
        for (const char* wrong : { "1TH", "2TH", "3TH" })
            d.remove(QLatin1String(wrong));
        for (const auto& [token, day] : std::initializer_list<std::pair<const char*, int>> {
                 { "1ST", 1 }, { "1ER", 1 }, { "2ND", 2 }, { "3RD", 3 }, { "21ST", 21 }, { "22ND", 22 }, { "23RD", 23 },
                 { "31ST", 31 } })
            d.insert(QLatin1String(token), day);
        return t;
    }

    const QStringList& fillerWords()
    {
        // These words would stand between the parts of a date, and the patterns need three
        // neighbours: "5 DE MAYO DE 2008" leaves 5, MAYO, 2008.
        static const QStringList words { QStringLiteral("OF"), QStringLiteral("DAY"), QStringLiteral("JOUR"),
            QStringLiteral("DE") };
        return words;
    }

    // The three-token patterns in their order of preference.
    const QStringList& patterns()
    {
        // Each digit is the sum of the roles one token can play: 1 for the first part of the date,
        // 2 for the second, 4 for the third. Every pattern therefore has a first digit containing
        // 1, a second containing 2 and a third containing 4. Clear cases such as 124 come early
        // and 777, where each token could be anything, comes last.
        static const QStringList list = QStringLiteral(
            "124 125 126 127 134 164 174 324 524 724 135 136 137 165 166 167 175 176 177 325 326 327 525 526 527 725 "
            "726 727 364 564 764 534 574 334 374 734 774 565 566 567 535 536 537 365 366 367 765 766 767 575 576 577 "
            "335 336 337 375 376 377 735 736 737 775 776 777")
                                            .split(QLatin1Char(' '));
        return list;
    }

    bool allDigits(const QString& s)
    {
        if (s.isEmpty())
            return false;
        // Compared with the plain digits because QChar::isDigit also accepts those of other
        // scripts.
        for (QChar c : s)
            if (c < u'0' || c > u'9')
                return false;
        return true;
    }

    // A year token: a decimal number above 0 and below 2200.
    int yearOf(const QString& token)
    {
        // 0 means "no year" and is tested as false by the caller. The length limit is checked
        // before the conversion, so toInt cannot overflow.
        if (!allDigits(token) || token.size() > 6)
            return 0;
        const int y = token.toInt();
        return y > 0 && y < 2200 ? y : 0;
    }

    QChar timeSeparator(const QLocale& locale)
    {
        // The separator is the character right after the hour letters: "HH.mm" gives ".", "h:mm
        // AP" gives ":". A letter, digit, blank or the end of the format there falls back to ":".
        const QString f = locale.timeFormat(QLocale::ShortFormat);
        int i = 0;
        while (i < f.size() && f.at(i).toLower() != u'h')
            ++i;
        while (i < f.size() && f.at(i).toLower() == u'h')
            ++i;
        return i < f.size() && !f.at(i).isLetterOrNumber() && !f.at(i).isSpace() ? f.at(i) : QChar(u':');
    }

    // The whole text as a time of day in the locale's form: hour[:minutes[:seconds[.ms]]] with an
    // optional AM/PM marker before or after.
    bool timeOnly(const QString& text, QTime* time)
    {
        // The whole text must be used up, otherwise it is no time and *time stays unset. A bare
        // "8" is therefore 8:00, while "2008" fails because only two digits go to the hour.
        const QLocale locale;
        QString s = text.trimmed().toUpper();
        int marker = 0; // 1 AM, 2 PM
        const QStringList am { locale.amText().toUpper(), QStringLiteral("AM") };
        const QStringList pm { locale.pmText().toUpper(), QStringLiteral("PM") };
        // Cuts the first marker that fits off one end of s and notes its kind. The end is tried
        // only when the start had none, so at most one marker is removed.
        auto takeMarker = [&](bool atStart) {
            for (int kind = 1; kind <= 2; ++kind)
                for (const QString& m : kind == 1 ? am : pm) {
                    // Some locales have no marker text, and every string starts with an empty one,
                    // so it would count as found.
                    if (m.isEmpty())
                        continue;
                    if (atStart ? s.startsWith(m) : s.endsWith(m)) {
                        s = atStart ? s.mid(m.size()) : s.left(s.size() - m.size());
                        s = s.trimmed();
                        marker = kind;
                        return;
                    }
                }
        };
        takeMarker(true);
        if (!marker)
            takeMarker(false);
        const QChar sep = timeSeparator(locale);
        const QString dec = locale.decimalPoint();
        int pos = 0;
        // Skips blanks, then reads at most maxDigits digits at pos and leaves pos behind them;
        // false when there is no digit.
        auto number = [&](int maxDigits, int* value) {
            while (pos < s.size() && s.at(pos) == u' ')
                ++pos;
            const int start = pos;
            while (pos < s.size() && s.at(pos).isDigit() && pos - start < maxDigits)
                ++pos;
            if (pos == start)
                return false;
            *value = s.mid(start, pos - start).toInt();
            return true;
        };
        int h = 0, m = 0, sec = 0, ms = 0;
        if (!number(2, &h))
            return false;
        auto skipBlanks = [&] {
            while (pos < s.size() && s.at(pos) == u' ')
                ++pos;
        };
        skipBlanks();
        // Once a separator was read a number must follow, so "10:" is refused while "10" alone is
        // accepted.
        if (pos < s.size() && s.at(pos) == sep) {
            ++pos;
            if (!number(2, &m))
                return false;
            skipBlanks();
            if (pos < s.size() && s.at(pos) == sep) {
                ++pos;
                if (!number(2, &sec))
                    return false;
                skipBlanks();
                // The digits are taken as a count of milliseconds, so 250 after the decimal point
                // is 250 ms.
                if (s.mid(pos).startsWith(dec)) {
                    pos += dec.size();
                    if (!number(3, &ms))
                        return false;
                }
            }
        }
        skipBlanks();
        // Anything left over rejects the text as a time: "5/3/08" stops at the first slash and
        // goes on to the date reading.
        if (pos != s.size())
            return false;
        // With a marker the hour must be 1 to 12. Turning 12 into 0 first makes 12 AM 0 and 12 PM
        // 12, while 3 PM becomes 15.
        if (marker) {
            if (h < 1 || h > 12)
                return false;
            if (h == 12)
                h = 0;
            if (marker == 2)
                h += 12;
        }
        // Values out of range, such as 25:00 or 10:75, are caught here by QTime.
        const QTime t(h, m, sec, ms);
        if (!t.isValid())
            return false;
        *time = t;
        return true;
    }

    // The time of day after the first ":" of a text in capitals.
    bool readTime(QString s, QTime* time)
    {
        // The text must contain a ":". The start is moved back over the digits before it, so
        // "5/3/08 10:30 PM" is read from "10:30 PM".
        int colon = s.indexOf(QLatin1Char(':'));
        int start = colon;
        while (start > 0 && (s.at(start - 1).isDigit() || s.at(start - 1) == u':'))
            --start;
        s = s.mid(start);
        int end = 0;
        while (end < s.size() && (s.at(end).isDigit() || s.at(end) == u':'))
            ++end;
        // The added ":" lets the last number end like the others: "10:30:" gives 10 and 30, and
        // the two parts still missing become 0.
        QString run = s.left(end) + QLatin1Char(':');
        const QString rest = s.mid(end).trimmed();
        int parts[4] = { 0, 0, 0, 0 };
        for (int& part : parts) {
            const int c = run.indexOf(QLatin1Char(':'));
            // At 0 the part is empty and its colon is removed, so "10::5" reads as 10, 0, 5. At -1
            // the text is used up and the remaining parts stay 0.
            if (c <= 0) {
                part = 0;
                if (c == 0)
                    run.remove(0, 1);
                continue;
            }
            bool ok = false;
            part = run.left(c).toInt(&ok);
            if (!ok)
                return false;
            run.remove(0, c + 1);
        }
        // 10:30 PM becomes 22:30, 12 PM stays 12 and 12 AM becomes 0. The marker must follow the
        // digits, with nothing but blanks between.
        if (parts[0] < 12 && rest.startsWith(QLatin1String("PM")))
            parts[0] += 12;
        else if (parts[0] == 12 && rest.startsWith(QLatin1String("AM")))
            parts[0] = 0;
        // Checked after the marker was applied; the fourth part is milliseconds.
        if (parts[0] >= 24 || parts[1] >= 60 || parts[2] >= 60 || parts[3] >= 1000)
            return false;
        *time = QTime(parts[0], parts[1], parts[2], parts[3]);
        return time->isValid();
    }
} // namespace

double DateToScale(const QDate& date)
{
    // Days before the origin come out negative.
    return double(kScaleOrigin.daysTo(date));
}

double DateTimeToScale(const QDateTime& dateTime)
{
    const double days = DateToScale(dateTime.date());
    const double fraction = dateTime.time().msecsSinceStartOfDay() / 86400000.0;
    // The fraction's size is the time of day on both sides of the origin, so it is subtracted
    // before it: 6:00 on 29 December 1899 is -1.25, not -0.75.
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime ScaleToDateTime(double value)
{
    // Truncation, not rounding down, undoes the subtraction in DateTimeToScale: -1.25 gives day -1
    // and 0.25, which is 6:00 on 29 December 1899.
    const double whole = std::trunc(value);
    const qint64 ms = std::llround(std::fabs(value - whole) * 86400000.0);
    QDateTime t(kScaleOrigin.addDays(qint64(whole)), QTime(0, 0));
    // A fraction just below 1 can round to 86400000 ms, a full day; the limit keeps the result on
    // its own date.
    return t.addMSecs(std::min<qint64>(ms, 86399999));
}

// On false *value is left as it was. The order says which part comes first, second and third; it
// is not guessed from the text.
bool ExtractDate(const QString& text, DateOrder order, double* value)
{
    QTime time;
    if (timeOnly(text, &time)) {
        // Midnight alone would give 0, the same number as the origin date, and counts as nothing
        // found.
        if (time == QTime(0, 0))
            return false;
        *value = time.msecsSinceStartOfDay() / 86400000.0;
        return true;
    }
    const Tables& t = tables();
    // The added blank ends the last token, which the loop below stores only when it meets a
    // separator.
    const QString upper = QLocale().toUpper(text) + QLatin1Char(' ');
    // The time of day is no part of the date: runs of digits around a ":" leave the tokens ("5/3/08 10:30"
    // would otherwise read 10 and 30 as day and year).
    QString dateText = upper;
    // Blanks replace the characters so that the tokens on either side stay apart; upper keeps the
    // time for readTime.
    for (int colon = dateText.indexOf(QLatin1Char(':')); colon >= 0; colon = dateText.indexOf(QLatin1Char(':'), colon + 1)) {
        int from = colon, to = colon;
        while (from > 0 && (dateText.at(from - 1).isDigit() || dateText.at(from - 1) == u':'))
            --from;
        while (to + 1 < dateText.size() && (dateText.at(to + 1).isDigit() || dateText.at(to + 1) == u':'))
            ++to;
        for (int i = from; i <= to; ++i)
            dateText[i] = u' ';
    }
    QStringList tokens;
    QString token;
    for (QChar c : dateText) {
        // Only other characters split the text, so "3RD" stays one token and is found in the day
        // table.
        if (c.isLetterOrNumber()) {
            token += c;
        } else if (!token.isEmpty()) {
            if (!fillerWords().contains(token))
                tokens << token;
            token.clear();
        }
    }
    // Weights of the month, day and year tests by order.
    int wMonth = 1, wDay = 2, wYear = 4;
    // The weight is the place of the part in the order: 1 first, 2 second, 4 third. That lets one
    // pattern list serve all three orders.
    if (order == DateOrder::DMY)
        wDay = 1, wMonth = 2;
    else if (order == DateOrder::YMD)
        wYear = 1, wMonth = 2, wDay = 4;
    QString codes;
    // With MDY, "MAY 3, 2008" gives 1 for MAY, 7 for 3 (month, day or year) and 4 for 2008: the
    // codes 174. With DMY, "3 MAY 2008" gives 724.
    for (const QString& tok : tokens) {
        int code = 0;
        if (t.months.contains(tok))
            code += wMonth;
        if (t.days.contains(tok))
            code += wDay;
        if (yearOf(tok))
            code += wYear;
        // The sum is at most 7, so each token adds exactly one character and a position in codes
        // is also a position in tokens.
        codes += QChar(u'0' + code);
    }
    int at = -1;
    // The best pattern found anywhere wins, not the leftmost match. "MONDAY MAY 3 2008" with MDY
    // gives 0174, where 174 is found at 1 and the weekday is passed over.
    for (const QString& p : patterns())
        if ((at = codes.indexOf(p)) >= 0)
            break;
    if (at < 0)
        return false;
    const QString& a = tokens.at(at);
    const QString& b = tokens.at(at + 1);
    const QString& c = tokens.at(at + 2);
    int year = 0, month = 0, day = 0;
    // The lookups cannot miss: the matched pattern guarantees that each token can play the role it
    // gets here.
    switch (order) {
    case DateOrder::MDY:
        month = t.months.value(a), day = t.days.value(b), year = yearOf(c);
        break;
    case DateOrder::DMY:
        day = t.days.value(a), month = t.months.value(b), year = yearOf(c);
        break;
    case DateOrder::YMD:
        year = yearOf(a), month = t.months.value(b), day = t.days.value(c);
        break;
    }
    // Years up to 30 belong to this century: 8 is 2008, 30 is 2030, 31 is 1931. From 100 on a year
    // is taken as written.
    if (year < 100)
        year += year <= 30 ? 2000 : 1900;
    const QDate date(year, month, day);
    // The tables accept days up to 31 for every month, so 31 February is caught only here.
    if (!date.isValid())
        return false;
    double result = DateToScale(date);
    // Once there is a ":" its time must be readable, or the whole text is refused. "5/3/08 12:00"
    // with MDY gives 39571 for the date plus 0.5.
    if (upper.contains(QLatin1Char(':'))) {
        if (!readTime(upper, &time))
            return false;
        result += time.msecsSinceStartOfDay() / 86400000.0;
    }
    *value = result;
    return true;
}

} // namespace vx
