// Text routines shared by every window. Positions are counted from 1 in the interfaces and turned
// into QString's 0-based indexes inside.
#include "common/strings/StringUtils.h"

#include "common/TextCodec.h"
#include "common/files/AtomicFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUuid>

#include <charconv>

namespace vx
{

namespace
{

    // Upper case one character at a time so that lengths never change ("ß" stays one character).
    QString upperChars(const QString& text)
    {
        QString out = text;
        for (QChar& c : out)
            c = c.toUpper();
        return out;
    }

    bool isAsciiUpperOrDigit(QChar c)
    {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c.isDigit();
    }

    // The 62 characters here match the bound that randomId draws with; a change in their number
    // has to be made in both places.
    constexpr char kIdAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

    QString randomId(int length)
    {
        // The string starts with undefined contents, so the loop has to write each position.
        // bounded(62) gives 0 to 61 and so cannot reach the zero that ends the alphabet.
        QString out(length, Qt::Uninitialized);
        for (int i = 0; i < length; ++i)
            out[i] = QLatin1Char(kIdAlphabet[QRandomGenerator::global()->bounded(62)]);
        return out;
    }

    QString trimmedBlanksOnly(const QString& text)
    {
        // b is the first character kept and e is one past the last. In a text of blanks alone b
        // runs up to e, the second loop does nothing and the result is empty.
        qsizetype b = 0, e = text.size();
        while (b < e && text[b] == QLatin1Char(' '))
            ++b;
        while (e > b && text[e - 1] == QLatin1Char(' '))
            --e;
        return text.mid(b, e - b);
    }

} // namespace

// ---- Case and comparison

QString CaseFold(const QString& text, WordCase wordCase)
{
    return wordCase == WordCase::Folded ? upperChars(text) : text;
}

// ---- Trimming and cleaning

QString TrimBlanks(const QString& text)
{
    return trimmedBlanksOnly(text);
}

// Trimming comes after the replacement, so a tab at either end goes too, while a line break there
// stops the trim: "\t a\r\n" gives "a\r\n".
QString ControlCharsToBlanks(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() < 32 && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return trimmedBlanksOnly(out);
}

QString AllControlCharsToBlanks(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    return trimmedBlanksOnly(out);
}

void BlankOutBraces(QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('{'))
            continue;
        // The search takes the first "}" after the "{" without counting nested ones, so "{a{b}c}"
        // keeps its "c}".
        qsizetype close = text.indexOf(QLatin1Char('}'), i + 1);
        // With no "}" left the last character ends the stretch: "a{b" becomes "a" and two blanks.
        // Tabs and line breaks inside it are kept by the test for codes above 32, so the line
        // structure survives.
        const qsizetype end = close < 0 ? text.size() - 1 : close;
        for (qsizetype j = i; j <= end; ++j)
            if (text[j].unicode() > 32)
                text[j] = QLatin1Char(' ');
        // Scanning goes on after the "{": it is a blank now, so the inner "{"s are too.
    }
}

QString StripAccelerators(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            // A pair is consumed in one step, so that its second "&" is not taken as the start of
            // another: "&&&File" gives "&File". A single "&" at the very end is dropped.
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

// ---- Replacing

QString ReplaceAll(const QString& text, const QString& oldText, const QString& newText)
{
    // QString::replace would put the new text between all the characters when the old text is
    // empty.
    if (oldText.isEmpty())
        return text;
    QString out = text;
    out.replace(oldText, newText, Qt::CaseSensitive);
    return out;
}

QString ReplaceWords(
    const QString& text, const QString& word, const QString& replacement, bool wholeWords, bool caseSensitive)
{
    // An empty word would be found at pos with length 0, so pos would not move on and the loop
    // would not end.
    if (word.isEmpty())
        return text;
    // The search runs on the folded copy but the pieces are taken from text. This works because
    // upperChars keeps the length, so a position in hay is the same position in text.
    const QString hay = caseSensitive ? text : upperChars(text);
    const QString needle = caseSensitive ? word : upperChars(word);
    const qsizetype len = needle.size();
    QString out;
    qsizetype pos = 0; // everything of text before pos is in out
    for (;;) {
        const qsizetype p = hay.indexOf(needle, pos);
        if (p < 0)
            break;
        bool whole = true;
        if (wholeWords) {
            // The character before the find is the one of the text as already rewritten.
            const QChar before = p > pos ? text[p - 1] : (out.isEmpty() ? QChar() : out.back());
            // The null character that stands for the start of the text counts as no letter. Digits
            // and "_" are no letters either, so "cat" is a whole word in "cat2" and in "cat_a".
            const bool letterBefore = !before.isNull() && before.isLetter();
            const bool letterAfter = p + len < text.size() && text[p + len].isLetter();
            whole = !letterBefore && !letterAfter;
        }
        if (whole) {
            out += QStringView(text).mid(pos, p - pos);
            out += replacement;
            pos = p + len;
        } else {
            // Only the first character of a rejected find is copied, so the search resumes one
            // character further on and can still find an occurrence that overlaps the rejected
            // one.
            out += QStringView(text).mid(pos, p + 1 - pos);
            pos = p + 1;
        }
    }
    out += QStringView(text).mid(pos);
    return out;
}

// ---- Fields

QString GetField(const QString& text, int n, QChar sep)
{
    if (n < 1)
        n = 1;
    qsizetype start = 0;
    // Each round skips one separator: for field 3 of "a;b;c" start goes from 0 to 2 to 4, and the
    // rest from 4 is "c". An empty field and a missing one both come back as an empty text.
    for (int i = 1; i < n; ++i) {
        const qsizetype p = text.indexOf(sep, start);
        if (p < 0)
            return {};
        start = p + 1;
    }
    const qsizetype end = text.indexOf(sep, start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

// ---- Tokens

int zvGetTokenCount(const QString& text, const QString& sep)
{
    if (text.isEmpty())
        return 0;
    if (sep.isEmpty())
        return 1;
    int count = 1;
    // Each search restarts one character after the previous find, so overlapping separators count.
    for (qsizetype p = text.indexOf(sep); p >= 0; p = text.indexOf(sep, p + 1))
        ++count;
    return count;
}

QString zvGetTokenAtPos(const QString& text, int n, const QString& sep, const QString& defaultValue)
{
    if (sep.isEmpty())
        return n == 1 ? text : defaultValue;
    qsizetype p = text.indexOf(sep);
    if (p < 0)
        return n == 1 ? text : defaultValue;
    // An empty first token gives the default, whereas a later empty token is returned as an empty
    // text: with ";" as separator, token 1 of ";b" is the default and token 2 of "a;;b" is empty.
    if (n == 1)
        return p == 0 ? defaultValue : text.left(p);
    if (n < 1 || zvGetTokenCount(text, sep) < n)
        return defaultValue;
    for (int k = 2;; ++k) {
        const qsizetype start = p + sep.size();
        const qsizetype next = text.indexOf(sep, start);
        if (k == n)
            return next < 0 ? text.mid(start) : text.mid(start, next - start);
        // The count above includes overlapping separators, but this walk steps over whole ones, so
        // it can run out early. "a---b" with "--" counts 3 tokens, yet after the first separator
        // at 1 the search from 3 finds no other, and token 3 is the default.
        if (next < 0)
            return defaultValue;
        p = next;
    }
}

// The caller keeps position and index between calls and stops when position is 0. For "a;b" with
// ";" the first call returns "a" and sets position 3 and index 2; the second finds no separator,
// returns "b" and sets position 0.
QString zvGetTokenAtPosSeq(
    const QString& text, int& position, int& index, const QString& defaultValue, const QString& sep)
{
    if (position == 0)
        throw ConvertError(
            QCoreApplication::translate("vx::StringUtils", "Invalid starting position (zvGetTokenAtPosSeq)"));
    QString result = defaultValue;
    const qsizetype from = position - 1;
    const qsizetype p = sep.isEmpty() || from > text.size() ? -1 : text.indexOf(sep, from);
    // No separator from the start on: the whole text is the one token, handed out when index is 1,
    // and the sequence ends at once.
    if (p < 0 && position == 1) {
        if (index == 1)
            result = text;
        position = 0;
    } else if (index == 1 && p >= 0) {
        // As in zvGetTokenAtPos, an empty first token leaves the default in the result.
        if (p > 0)
            result = text.left(p);
    } else if (p >= 0) {
        result = text.mid(from, p - from);
    } else {
        result = text.mid(from);
        position = 0;
    }
    if (p >= 0) {
        position = int(p) + 2; // one character after the separator's first character
        ++index;
    }
    return result;
}

// ---- Positions and lists

// ---- Numbers and flags

QString FormatMachineNumber(double value, int significant, bool upperExponent)
{
    char buf[64];
    // to_chars ignores the locale and writes no terminating zero, so the length is taken from
    // r.ptr. At the default 15 digits the longest text, with sign, point and exponent, takes
    // little more than 20 of the 64 characters.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significant);
    QString text = QString::fromLatin1(buf, r.ptr - buf);
    if (upperExponent)
        text = text.toUpper();
    return text;
}

bool ParseMachineNumber(QStringView text, double* value)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    // from_chars does not accept a leading "+", so it is stepped over here.
    const char* first = bytes.constData() + (bytes.startsWith('+') ? 1 : 0);
    const char* last = bytes.constData() + bytes.size();
    double v = 0;
    const auto r = std::from_chars(first, last, v);
    // The number has to reach the end of the text: "12abc" and "1,5" stop early and are refused,
    // as is a number too large for a double. On failure *value keeps what it held.
    if (r.ec != std::errc() || r.ptr != last || first == last)
        return false;
    *value = v;
    return true;
}

double LocaleToDouble(const QString& text, bool* ok)
{
    QLocale l;
    // The options are set on a local copy, so the application's default locale stays as it is.
    // With them "1,234" is refused in an English locale instead of being read as 1234.
    l.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    return l.toDouble(text.trimmed(), ok);
}

double StrToFloatAnySep(const QString& text)
{
    const QChar dec = QLocale().decimalPoint().at(0);
    QString t = text;
    const QChar other = dec == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
    // Just the first other mark is exchanged. Under a decimal comma "1.5" becomes "1,5" and
    // converts, but "1.234,5" becomes "1,234,5" and raises the error, which quotes the text as it
    // was given.
    const qsizetype p = t.indexOf(other);
    if (p >= 0)
        t[p] = dec;
    bool ok = false;
    const double v = LocaleToDouble(t, &ok);
    if (!ok)
        throw ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return v;
}

double StrToFloatOtherSep(const QString& text, double defaultValue)
{
    bool ok = false;
    double v = LocaleToDouble(text, &ok);
    if (ok)
        return v;
    // This second attempt is reached also when the first failed on a group separator: in a German
    // locale "1.500" is refused as it stands, becomes "1,500" and is read as 1.5.
    const QString dec = QLocale().decimalPoint();
    QString t = text;
    t.replace(dec == QLatin1String(".") ? QLatin1String(",") : QLatin1String("."), dec);
    v = LocaleToDouble(t, &ok);
    return ok ? v : defaultValue;
}

// ---- Encodings

QString Utf8ToAnsiOrRaw(const QByteArray& bytes)
{
    return decode8Bit(bytes);
}

QList<QByteArray> splitByteLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    // i runs up to n itself, so that the end of the bytes closes a last line that has no line end.
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        // Nothing follows the last line end, or the input is empty: without this stop an empty
        // line would be added.
        if (i == n && start == n)
            break;
        lines << bytes.mid(start, i - start);
        if (i < n && bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    return lines;
}

void LoadUnicodeStrings(QStringList& list, const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
    QByteArray all = f.readAll();
    // The list is cleared after the file has been opened, so a failed open leaves the caller's
    // entries in place.
    list.clear();
    // A list saved as UTF-16 (its byte-order mark says so) is read as such: taken as 8-bit text, every
    // entry became letters between zero bytes, and no word matched.
    if (all.startsWith("\xFF\xFE") || all.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(all.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        QString text = decoder(QByteArrayView(all).sliced(2));
        all = QByteArray();
        // "\r\n" stands first in the alternatives; otherwise each CR LF pair would split twice and
        // give an empty entry between the lines. One empty entry at the end, from a final line
        // break or an empty text, is removed below.
        list = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        if (!list.isEmpty() && list.last().isEmpty())
            list.removeLast();
        return;
    }
    const bool bom = all.size() > 2 && all.startsWith("\xEF\xBB\xBF");
    if (bom)
        all.remove(0, 3);
    // With the mark the whole file is UTF-8; a file that is not (a mark put before 8-bit text) is
    // read line by line below instead of giving an empty list.
    const bool wholeUtf8 = bom && isValidUtf8(all);
    // Each line is decoded where it lies, so that the bytes are not held a second time as lines.
    const qsizetype n = all.size();
    // The lines below point straight into these bytes, so all must not be changed or released
    // before the loop ends.
    const char* const data = all.constData();
    qsizetype start = 0;
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && data[i] != '\r' && data[i] != '\n')
            continue;
        if (i == n && start == n)
            break;
        // fromRawData copies nothing; the line is decoded at once into a text that owns its
        // characters, and just that text goes into the list.
        const QByteArray line = QByteArray::fromRawData(data + start, i - start);
        list << (wholeUtf8 ? QString::fromUtf8(line) : decode8Bit(line));
        if (i < n && data[i] == '\r' && i + 1 < n && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
}

void SaveUnicodeStrings(const QStringList& list, const QString& fileName, const QString& encoding)
{
    QByteArray out;
    if (encoding == QLatin1String("UTF8"))
        out = "\xEF\xBB\xBF";
    for (const QString& line : list) {
        out += line.toUtf8();
        out += "\r\n";
    }
    AtomicFile f(fileName);
    // The calls run in this order and stop at the first failure: a write that takes fewer bytes
    // than given counts as one, and commit is then not reached.
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size() || !f.commit())
        throw FileError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, f.cause()));
}

QString XmlUnescape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    qsizetype pos = 0;
    for (;;) {
        const qsizetype amp = text.indexOf(QLatin1String("&#"), pos);
        if (amp < 0)
            break;
        const qsizetype semi = text.indexOf(QLatin1Char(';'), amp + 2);
        if (semi < 0)
            break; // a reference without ";" can never be decoded: the rest stays as it is
        out += QStringView(text).mid(pos, amp - pos);
        // The code is what lies between "&#" and ";", so "&#x41;" gives "x41", which is read as
        // hexadecimal 41, the letter A. An empty code, as in "&#;", does not convert and raises
        // the error.
        const QString code = text.mid(amp + 2, semi - amp - 2);
        bool ok = false;
        uint value = code.startsWith(QLatin1Char('x')) || code.startsWith(QLatin1Char('X'))
            ? code.mid(1).toUInt(&ok, 16)
            : code.toUInt(&ok, 10);
        if (!ok)
            throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(code));
        // Every character is kept; only values that are no character at all become "?".
        if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            out += QLatin1Char('?');
        else
            out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&value), 1);
        pos = semi + 1;
    }
    out += QStringView(text).mid(pos);
    out.replace(QLatin1String("&apos;"), QLatin1String("'"));
    out.replace(QLatin1String("&quot;"), QLatin1String("\""));
    out.replace(QLatin1String("&gt;"), QLatin1String(">"));
    out.replace(QLatin1String("&lt;"), QLatin1String("<"));
    // "&amp;" is replaced after the other names, so that "&amp;lt;" ends as the text "&lt;" and is
    // not decoded a second time into "<".
    out.replace(QLatin1String("&amp;"), QLatin1String("&"));
    out.replace(QLatin1String("<br/>"), QLatin1String("\r\n"));
    return out;
}

// ---- Names and identifiers

bool MakeVariableName(QString& text)
{
    // The cut comes first, so characters removed from the front are not made up from beyond the
    // tenth: "abc_AGE GROUP" is cut to "abc_AGE GR", loses "abc_" and ends as "AGE_GR". Lower-case
    // letters are not folded: "Age" becomes "A__" and then "A".
    text.truncate(10);
    while (text.size() > 1 && !isAsciiUpperOrDigit(text[0]))
        text.remove(0, 1);
    for (qsizetype i = 1; i < text.size(); ++i)
        if (!isAsciiUpperOrDigit(text[i]))
            text[i] = QLatin1Char('_');
    while (text.endsWith(QLatin1Char('_')))
        text.chop(1);
    // A leading digit passes the steps above and is refused only here. The text has been changed
    // even when the answer is false, and it can be empty: "_" is chopped away.
    return !text.isEmpty() && text.size() <= 10 && text[0] >= QLatin1Char('A') && text[0] <= QLatin1Char('Z');
}

QString MakeRandomId()
{
    return randomId(12);
}

QString MakeShortRandomId()
{
    return randomId(8);
}

QString zvCreateUniqueId(const QString& sep, bool shortForm)
{
    const QUuid id = QUuid::createUuid();
    if (id.isNull())
        throw ConvertError(QStringLiteral("zvSystemUtils.zvCreateUniqueId: CreateGUID"));
    const QString plain = id.toString(QUuid::WithoutBraces).toLower(); // 8-4-4-4-12
    const QStringList groups = plain.split(QLatin1Char('-'));
    // An empty sep gives the 32 digits in one run.
    return shortForm ? groups.value(1) : groups.join(sep);
}

// ---- Rich-text groups

void RemoveRtfGroup(const QString& keyword, QString& text)
{
    auto escaped = [&text](qsizetype i) { return i > 0 && text[i - 1] == QLatin1Char('\\'); };
    bool removing = false;
    qsizetype start = 0;
    // Counts the groups open inside the one being removed, so that a nested "}" does not end it.
    int depth = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == QLatin1Char('{') && !escaped(i)) {
            if (!removing) {
                if (QStringView(text).mid(i + 1).startsWith(keyword)) {
                    removing = true;
                    start = i;
                    depth = 0;
                }
            } else {
                ++depth;
            }
        } else if (c == QLatin1Char('}') && !escaped(i) && removing) {
            if (depth > 0) {
                --depth;
            } else {
                // After the removal the next character to look at has moved to start, hence the
                // continue without the step forward. In "a{\footnote {b}c}d" the inner group
                // raises depth to 1 and back, the last "}" removes the whole group, and the scan
                // goes on at the "d". A group that is not closed stays in the text.
                text.remove(start, i - start + 1);
                removing = false;
                i = start;
                continue;
            }
        }
        ++i;
    }
}

void RemoveRtfHeadersAndFootnotes(QString& text)
{
    // The keywords are prefixes, so "\header" also takes "\headerl", "\headerr" and "\headerf",
    // and "\footer" its own variants. Each keyword makes a full pass over what the one before
    // left.
    for (const char* k : { "\\footnote", "\\footer", "\\header", "\\field" })
        RemoveRtfGroup(QLatin1String(k), text);
}

} // namespace vx
