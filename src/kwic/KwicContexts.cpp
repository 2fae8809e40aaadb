// The context rules of a KWIC row.
#include "kwic/KwicContexts.h"

#include "common/strings/StringUtils.h"

namespace vx
{

namespace
{

const QChar kPilcrow(0x00B6);

// A word is a run of letters. A character outside the Basic Multilingual Plane is read as its two
// halves; both count as letters so that such a character never splits a word.
bool isWordLetter(QChar c)
{
    return c.isLetter() || c.isSurrogate();
}

QChar charAt(const QString& text, int p)
{
    return p >= 1 && p <= text.size() ? text.at(p - 1) : QChar(u' ');
}

QString trimmedBlanks(QStringView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == u' ')
        ++from;
    while (to > from && text.at(to - 1) == u' ')
        --to;
    return text.mid(from, to - from).toString();
}

QStringView trimmedBlanksView(QStringView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == u' ')
        ++from;
    while (to > from && text.at(to - 1) == u' ')
        --to;
    return text.mid(from, to - from);
}

bool followsAt(const QString& text, int p, const QString& follow)
{
    // The characters from p + 1 (1-based) are exactly `follow`; positions past the end read as blanks,
    // as the left cut appends one.
    for (int i = 0; i < follow.size(); ++i)
        if (charAt(text, p + 1 + i) != follow.at(i))
            return false;
    return true;
}

// Whether c is one of the few characters of `set` (a sentence's or a line's ends): a plain loop, as the
// cuts test every character of a context.
bool isOneOf(QChar c, const QString& set)
{
    for (const QChar s : set)
        if (s == c)
            return true;
    return false;
}

// Enough of the text near the hit for any rule: every rule keeps at most kContextCap characters, and a
// line break grows to at most three characters or shrinks to one.
constexpr qsizetype kSlice = 2 * kContextCap + 64;

QString breaksAsBlanks(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

} // namespace

QString MarkParagraphBreaks(const QString& text, bool marks)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    const QString mark = marks ? QStringLiteral(" ") + kPilcrow + QStringLiteral(" ") : QStringLiteral(" ");
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            out += mark;
        } else {
            out += c;
        }
    }
    return out;
}

bool IsAbbreviationPeriod(const QString& text, int p, bool caseFolds)
{
    const QChar here = charAt(text, p);
    if (here != u'.')
        return false;
    const QChar before = p - 1 >= 1 ? charAt(text, p - 1) : QChar(u' ');
    const QChar beforeThat = p - 2 >= 1 ? charAt(text, p - 2) : QChar(u' ');
    if (isWordLetter(before) && !isWordLetter(beforeThat))
        return true;
    // A lower-case letter after the blank changes when case is folded: no sentence starts there.
    return caseFolds && charAt(text, p + 1) == u' ' && charAt(text, p + 2).isLower();
}

QString CutLeftContextAtSentence(const QString& text, const QString& ends, const QString& follow, bool caseFolds)
{
    for (int p = int(text.size()); p >= 1; --p) {
        if (isOneOf(text.at(p - 1), ends) && followsAt(text, p, follow) && !IsAbbreviationPeriod(text, p, caseFolds))
            return trimmedBlanks(QStringView(text).mid(p));
    }
    return trimmedBlanks(text);
}

QString CutRightContextAtSentence(const QString& text, const QString& ends, const QString& follow, bool caseFolds)
{
    for (int p = 1; p < int(text.size()); ++p) {
        if (isOneOf(text.at(p - 1), ends) && followsAt(text, p, follow) && !IsAbbreviationPeriod(text, p, caseFolds))
            return trimmedBlanks(QStringView(text).left(follow.isEmpty() ? p - 1 : p));
    }
    return trimmedBlanks(text);
}

namespace
{
    // Counts up to n words from one end of `text`: where the n-th word ends (-1 when no word ended),
    // and whether the text ran out inside a word before n words were counted.
    struct WordCount {
        qsizetype cut = -1;
        bool endsInWord = false;
    };
    WordCount countWordsFrom(const QString& text, int n, bool fromEnd)
    {
        int count = 0;
        bool inWord = false;
        WordCount out;
        const qsizetype size = text.size();
        for (qsizetype k = 0; k < size && count < n; ++k) {
            const qsizetype i = fromEnd ? size - 1 - k : k;
            if (isWordLetter(text.at(i))) {
                inWord = true;
            } else if (inWord) {
                inWord = false;
                ++count;
                out.cut = i;
            }
        }
        out.endsInWord = count < n && inWord;
        return out;
    }
} // namespace

QString KeepWordsAfter(const QString& text, int n)
{
    const WordCount w = countWordsFrom(text, n, false);
    const QString kept = w.endsInWord || w.cut < 0 ? text : text.left(w.cut);
    return breaksAsBlanks(trimmedBlanks(kept));
}

QString KeepWordsBefore(const QString& text, int n)
{
    const WordCount w = countWordsFrom(text, n, true);
    const QString kept = w.endsInWord || w.cut < 0 ? text : text.mid(w.cut);
    return breaksAsBlanks(trimmedBlanks(kept));
}

namespace
{

// One side of a hit: the rule applied to the part of the text near the hit, then the cap (the last
// characters on the left, the first on the right) and control characters shown as blanks.
QString sideContext(QStringView side, const ContextOptions& options, bool left, qsizetype slice = kSlice)
{
    QStringView v = trimmedBlanksView(side);
    if (v.size() > slice)
        v = left ? v.right(slice) : v.left(slice);
    const QString text = v.toString();
    static const QString kSentenceEnds = QStringLiteral(".?!");
    static const QString kBlank = QStringLiteral(" ");
    static const QString kLineEnds = QStringLiteral("\r\n");
    auto cut = [&](const QString& t, const QString& ends, const QString& follow) {
        return left ? CutLeftContextAtSentence(t, ends, follow, options.caseFolds)
                    : CutRightContextAtSentence(t, ends, follow, options.caseFolds);
    };
    QString r;
    switch (options.rule) {
    case ContextRule::None:
        r = MarkParagraphBreaks(text, options.paragraphMarks);
        break;
    case ContextRule::Paragraph:
        r = cut(text, kLineEnds, QString());
        break;
    case ContextRule::Sentences:
        r = cut(MarkParagraphBreaks(text, options.paragraphMarks), kSentenceEnds, kBlank);
        break;
    case ContextRule::Window: {
        const QString marked = MarkParagraphBreaks(text, options.paragraphMarks);
        r = left ? KeepWordsBefore(marked, options.windowWords) : KeepWordsAfter(marked, options.windowWords);
        if (options.withinSentence)
            r = cut(r, kSentenceEnds, kBlank);
        break;
    }
    }
    if (r.size() > kContextCap) {
        if (left) {
            r = r.right(kContextCap);
            if (r.at(0).isLowSurrogate())
                r.remove(0, 1);
        } else {
            r.truncate(kContextCap);
            if (r.back().isHighSurrogate())
                r.chop(1);
        }
    }
    return AllControlCharsToBlanks(r);
}

} // namespace

QString LeftContext(QStringView before, const ContextOptions& options)
{
    return sideContext(before, options, true);
}

QString RightContext(QStringView after, const ContextOptions& options)
{
    return sideContext(after, options, false);
}

QString LeftContextNear(QStringView before, const ContextOptions& options, qsizetype sliceChars)
{
    return sideContext(before, options, true, qMin(sliceChars, kSlice));
}

} // namespace vx
