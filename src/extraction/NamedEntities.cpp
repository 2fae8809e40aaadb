// The named-entity scan. Positions run from 1 as in the rules they follow. Letters and upper-case letters
// are Unicode's classes (a letter is upper case when its upper-case form is itself), which answer as
// the 8-bit character classification did for the Windows-1252 characters; the code page's curly and low
// quotation marks, closing guillemet and en dash are their Unicode characters.
#include "extraction/NamedEntities.h"

#include "common/ParallelChunks.h"
#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "data/project/DataModule.h"
#include "data/text/FieldText.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <QRegularExpression>

#include <algorithm>

namespace vx
{

namespace
{
    const QStringList kConnectors { "&", "of", "for", "against", "at", "v.", "vs", "of the", "for the", "against the",
        "van", "von", "bin", "de", "du", "de la" };
    const QStringList kTitleWords { "Mr", "Mrs", "Jr", "Ms", "PhD", "MBA", "Winter", "Fall", "Autumn", "Spring",
        "Summer" };
    const QStringList kCalendarWords { "January", "February", "March", "April", "May", "June", "July", "August",
        "September", "October", "November", "December", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
        "Saturday", "Sunday" };

    // ASCII answers without the Unicode tables: most of a text is ASCII.
    bool isLetter(QChar c)
    {
        const char16_t u = c.unicode();
        if (u < 128)
            return (u | 0x20) >= 'a' && (u | 0x20) <= 'z';
        return c.isLetter();
    }

    bool isUpper(QChar c)
    {
        const char16_t u = c.unicode();
        if (u < 128)
            return u >= 'A' && u <= 'Z';
        return c.isLetter() && c.toUpper() == c;
    }

    bool containsNoCase(const QStringList& list, const QString& text)
    {
        return list.contains(text, Qt::CaseInsensitive);
    }

    // The character at a position from 1; a position outside the text gives a null character.
    QChar at(const QString& t, qsizetype p)
    {
        return p >= 1 && p <= t.size() ? t[p - 1] : QChar();
    }

    bool isSentenceStart(const QString& t, qsizetype p)
    {
        if (p == 1)
            return true;
        for (qsizetype j = p - 1; j >= 1; --j) {
            const QChar c = at(t, j);
            switch (c.unicode()) {
            case '\n':
            case '\r':
            case '!':
            case '"':
            case ':':
            case '?':
                return true;
            case '.':
                if (j <= 2)
                    return true;
                return !(isUpper(at(t, j - 1)) && (at(t, j - 2) == u' ' || at(t, j - 2) == u'.'));
            case ' ':
                if (j == 1)
                    return true;
                continue;
            default:
                return false;
            }
        }
        return true;
    }

    bool endsRun(const QString& t, qsizetype i)
    {
        const QChar c = at(t, i);
        switch (c.unicode()) {
        case '\n':
        case '\r':
        case '!':
        case '"':
        case '\'':
        case '(':
        case ')':
        case ',':
        case '/':
        case ':':
        case ';':
        case '?':
        case '[':
        case ']':
        case '|':
        case 0x201A: // low single quotation mark
        case 0x201E: // low double quotation mark
        case 0x2018:
        case 0x2019:
        case 0x201C:
        case 0x201D:
        case 0x00BB: // closing guillemet
            return true;
        case '.':
            return at(t, i + 1) == u' ' && i > 2;
        case '-':
        case 0x2013: // en dash
            return !(isLetter(at(t, i - 1)) && isLetter(at(t, i + 1)));
        default:
            return false;
        }
    }
} // namespace

NamedEntityScanner::NamedEntityScanner(const QStringList& exclusionList)
{
    ignored_ = exclusionList;
    for (const char* once : { "NEW", "STATES" }) {
        const qsizetype i = ignored_.indexOf(QRegularExpression(
            QStringLiteral("^%1$").arg(QLatin1String(once)), QRegularExpression::CaseInsensitiveOption));
        if (i >= 0)
            ignored_.removeAt(i);
    }
    ignored_ << kCalendarWords;
    for (const QString& word : std::as_const(ignored_))
        ignoredByLength_[word.size()].append(word);
}

bool NamedEntityScanner::isIgnored(QStringView word) const
{
    // Texts equal but for case have the same length (case folding maps each UTF-16 unit, or each
    // surrogate pair, to as many units), so only the words of that length are compared.
    const auto it = ignoredByLength_.find(word.size());
    if (it == ignoredByLength_.end())
        return false;
    for (const QString& ignored : it->second)
        if (word.compare(ignored, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void NamedEntityScanner::RemoveBlocks(QString& text, QChar open, QChar close)
{
    for (qsizetype from = text.indexOf(open); from >= 0; from = text.indexOf(open, from)) {
        const qsizetype to = text.indexOf(close, from + 1);
        if (to < 0)
            break;
        text.remove(from, to - from + 1);
    }
}

void NamedEntityScanner::addCaseText(const QString& text, bool removeBraces, bool removeBrackets)
{
    QString t = text + QLatin1Char(' ');
    if (removeBraces)
        RemoveBlocks(t, u'{', u'}');
    if (removeBrackets)
        RemoveBlocks(t, u'[', u']');
    scan(t);
}

void NamedEntityScanner::scan(const QString& t)
{
    qsizetype lastDelimiter = 0;
    int words = 0;
    bool upper = false;
    QList<Token> tokens;
    const qsizetype n = t.size();
    const QChar* text = t.constData();
    for (qsizetype i = 1; i <= n; ++i) {
        const QChar c = text[i - 1];
        if (isLetter(c)) {
            if (isUpper(c))
                upper = true;
            if (i - 1 == lastDelimiter)
                ++words;
            continue;
        }
        // Inside a word: the blank of "of the", the period of an initial, a hyphen between letters.
        if (c == u' ' && at(t, i - 2) == u'o' && at(t, i - 1) == u'f' && at(t, i + 1) == u't' && at(t, i + 2) == u'h')
            continue;
        if (c == u'.' && isUpper(at(t, i - 1)) && (at(t, i - 2) == u' ' || at(t, i - 2) == u'.'))
            continue;
        if (c == u'-' && isLetter(at(t, i - 1)) && isLetter(at(t, i + 1)))
            continue;
        // A word with an upper-case letter (never an empty one) is a name's word unless it starts a
        // sentence or is ignored; other words are passed without being copied out of the text.
        if (upper && !isSentenceStart(t, lastDelimiter + 1)) {
            const QStringView word = QStringView(t).mid(lastDelimiter, i - 1 - lastDelimiter);
            if (!isIgnored(word))
                tokens.append({ word.toString(), lastDelimiter + 1, i - 1, words });
        }
        if (endsRun(t, i) && !tokens.isEmpty())
            flushRun(t, tokens);
        lastDelimiter = i;
        upper = false;
    }
}

void NamedEntityScanner::addCaseTexts(const QStringList& texts, bool removeBraces, bool removeBrackets, int threads)
{
    // Each chunk of consecutive texts is counted by a scanner of its own; the chunks' counts then join
    // these in text order, so that a name keeps the spelling it was first seen in (the counts ignore
    // case) and every count is the sum it would be from one scanner.
    const int chunks = int(std::min<qsizetype>(ParallelThreadCount(threads), texts.size()));
    std::vector<NamedEntityScanner> parts(static_cast<size_t>(std::max(chunks, 0)));
    for (NamedEntityScanner& part : parts) {
        part.ignored_ = ignored_;
        part.ignoredByLength_ = ignoredByLength_;
    }
    ForEachChunk(texts.size(), chunks, [&](int chunk, long long first, long long end) {
        for (long long k = first; k < end; ++k)
            parts[size_t(chunk)].addCaseText(texts[qsizetype(k)], removeBraces, removeBrackets);
    });
    for (const NamedEntityScanner& part : parts) {
        for (const auto& [word, count] : part.singles_)
            singles_[word] += count;
        for (const auto& [name, count] : part.names_)
            names_[name] += count;
    }
}

bool NamedEntityScanner::isRunBreak(const QString& t, const Token& a, const Token& b) const
{
    return !containsNoCase(kConnectors, t.mid(a.last, b.first - 1 - a.last).trimmed());
}

void NamedEntityScanner::flushRun(const QString& t, QList<Token>& tokens)
{
    const qsizetype first = tokens.first().first, last = tokens.last().last;
    if (last - first > tokens.size() + 6) {
        bool lower = false;
        for (qsizetype p = first; p <= last && !lower; ++p)
            lower = isLetter(at(t, p)) && !isUpper(at(t, p));
        if (!lower) {
            tokens.clear();
            return;
        }
    }
    for (const Token& tk : tokens)
        singles_[tk.word] += 1;
    const auto addCandidate = [&](int from, int to) {
        if (to <= from)
            return;
        QString name = t.mid(tokens[from].first - 1, tokens[to].last - tokens[from].first + 1);
        while (name.contains(QStringLiteral("  ")))
            name.replace(QStringLiteral("  "), QStringLiteral(" "));
        names_[name] += 1;
    };
    int start = 0;
    for (int k = 1; k < tokens.size(); ++k) {
        const int gap = tokens[k].number - tokens[k - 1].number;
        if (gap > 3 || (gap >= 2 && isRunBreak(t, tokens[k - 1], tokens[k]))) {
            addCandidate(start, k - 1);
            start = k;
        }
    }
    addCandidate(start, int(tokens.size()) - 1);
    tokens.clear();
}

int NamedEntityScanner::singleCount(const QString& word) const
{
    const auto it = singles_.find(word);
    return it == singles_.end() ? 0 : it->second;
}

int NamedEntityScanner::nameCount(const QString& name) const
{
    const auto it = names_.find(name);
    return it == names_.end() ? 0 : it->second;
}

QString NamedEntityScanner::AddFinalPeriod(const QString& name)
{
    if (name.size() == 1 || (name.size() >= 2 && name[name.size() - 2] == u'.'))
        return name + QLatin1Char('.');
    return name;
}

QList<NamedEntity> NamedEntityScanner::finish(const Finish& options) const
{
    // Occurrences of a name (and of each of its words) that belong to a longer name.
    Counts inLonger;
    for (auto it = names_.rbegin(); it != names_.rend(); ++it) {
        const int n = it->second;
        QStringList parts;
        QString part;
        for (const QChar c : it->first) {
            if (isLetter(c)) {
                part += c;
            } else if (!part.isEmpty()) {
                parts << part;
                part.clear();
            }
        }
        if (!part.isEmpty())
            parts << part;
        for (const QString& p : parts)
            inLonger[p] += n;
        for (qsizetype len = 2; len < parts.size(); ++len)
            for (qsizetype s = 0; s + len <= parts.size(); ++s) {
                const QString joined = parts.mid(s, len).join(QLatin1Char(' ')).left(1000);
                if (names_.count(joined))
                    inLonger[joined] += n;
            }
    }
    QList<NamedEntity> out;
    const auto keep = [&](const QString& text, int count) {
        if (count < options.minimum)
            return;
        const auto sub = inLonger.find(text);
        const int unique = count - (sub == inLonger.end() ? 0 : sub->second);
        if (unique > 0)
            out.append({ text, 0, unique });
    };
    for (const auto& [word, count] : singles_) {
        if (word.size() == 2 && word[1] == u'.')
            continue;
        if (options.isCommonWord && options.isCommonWord(word.toLower()))
            continue;
        if (containsNoCase(kTitleWords, word))
            continue;
        keep(word, count);
    }
    for (const auto& [name, count] : names_)
        keep(name, count);
    if (options.inDictionary) {
        out.erase(std::remove_if(out.begin(), out.end(),
                      [&](const NamedEntity& e) {
                          return options.inDictionary(
                              e.text.toCaseFolded().replace(QLatin1Char(' '), QLatin1Char('_')));
                      }),
            out.end());
    }
    for (NamedEntity& e : out) {
        const int single = singleCount(e.text);
        const int name = nameCount(e.text);
        e.total = single ? single : name ? name : e.unique;
        e.text = AddFinalPeriod(e.text);
    }
    std::stable_sort(
        out.begin(), out.end(), [](const NamedEntity& a, const NamedEntity& b) { return a.total > b.total; });
    return out;
}

QStringList NamedEntityScanner::entityWords(const QList<NamedEntity>& entities)
{
    QStringList words;
    for (const NamedEntity& e : entities)
        for (const QString& w : e.text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            words << w.toLower();
    words.sort();
    return words;
}

qint64 scanProjectCases(DataModule& dm, NamedEntityScanner& scanner, const QStringList& textVariables,
    bool removeBraces, bool removeBrackets, ProgressState& progress, WorkReporter& reporter, const CaseReading& reading,
    int threads)
{
    // The texts are read here, on the table's thread, and scanned a batch at a time on every thread.
    constexpr qsizetype kBatchCharacters = qsizetype(4) << 20;
    QStringList batch;
    qsizetype batchCharacters = 0;
    const auto scanBatch = [&] {
        scanner.addCaseTexts(batch, removeBraces, removeBrackets, threads);
        batch.clear();
        batchCharacters = 0;
    };
    struct Attach {
        DataModule& dm;
        WorkReporter& reporter;
        ~Attach()
        {
            dm.controls().EnableDataControls();
            reporter.progress(QString(), false, 0);
        }
    };
    dm.controls().DisableDataControls();
    Attach attach { dm, reporter };
    const qint64 inView = progress.FilteredCaseCount > 0 ? progress.FilteredCaseCount : dm.DataRecordCount();
    const double step = inView > 0 ? 100.0 / double(inView) : 0;
    QElapsedTimer shown;
    shown.start();
    qint64 count = 0;
    progress.StopRequested = false;
    for (dm.DataFirst(); !dm.DataEof() && !progress.StopRequested; dm.DataNext()) {
        ++count;
        if (shown.elapsed() > 300) {
            const double percent = double(count) * step;
            reporter.progress(
                QCoreApplication::translate("NamedEntities", "Extracting Named Entities: %1%").arg(qRound(percent)),
                false, percent);
            shown.start();
        }
        for (const QString& variable : textVariables) {
            const QString text = GetFieldPlainText(dm, variable, reading);
            if (!text.isEmpty()) {
                batchCharacters += text.size();
                batch.append(text);
            }
        }
        if (batchCharacters >= kBatchCharacters)
            scanBatch();
    }
    scanBatch();
    return count;
}

} // namespace vx
