// Readers of "Hits.pos" and "Hits.sec" and the overlap search.
#include "extraction/PhraseWorkFiles.h"

#include "common/strings/StringUtils.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <exception>
#include <map>

namespace vx
{

// Holds a work file as lines of a phrase and its tab-separated fields, with an index from each
// phrase to its first line, and compares one phrase with the phrases of such a file. Both loaders
// empty the object and then feed it line by line, which keeps the list and the index in step. The
// overlap search sorts each phrase into one kind by its letter, first by whole-word containment,
// then by a table of words and synonyms. A second pass over the sorted result counts the sections
// shared by partly overlapping phrases.
void PhraseWorkFile::clear()
{
    lines_.clear();
    index_.clear();
}

QStringList PhraseWorkFile::Line::numbers() const
{
    QStringList out;
    out.reserve(count);
    for (const QStringView field : QStringView(fields).split(QLatin1Char('\t'), Qt::SkipEmptyParts))
        out << field.trimmed().toString();
    return out;
}

void PhraseWorkFile::addLine(const QString& text)
{
    // A line without a tab, or with nothing before it, is dropped; this also takes care of blank
    // lines.
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab <= 0)
        return;
    Line l { text.left(tab), text.mid(tab + 1), 0 };
    // Counts the non-empty fields just as numbers() splits them, so the count matches the size of
    // that list.
    l.count = int(QStringView(l.fields).split(QLatin1Char('\t'), Qt::SkipEmptyParts).size());
    // The first line of a phrase is the one the readers use.
    if (!index_.contains(l.phrase))
        index_.insert(l.phrase, int(lines_.size()));
    lines_ << std::move(l);
}

bool PhraseWorkFile::load(const QString& path)
{
    clear();
    if (!QFileInfo(path).isFile())
        return false;
    QStringList text;
    try {
        LoadUnicodeStrings(text, path);
    } catch (const std::exception&) {
        // False: the work file is not there to read, as one not made yet.
        return false;
    }
    for (const QString& l : text)
        addLine(l);
    return true;
}

void PhraseWorkFile::setText(const QString& text)
{
    clear();
    // "\r\n" comes first in the pattern so that it is matched as one line end, not two.
    for (const QString& l : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        addLine(l);
}

// The pointer leads into lines_, so it must not be kept across a clear, load or setText.
const PhraseWorkFile::Line* PhraseWorkFile::line(const QString& phrase) const
{
    const auto it = index_.constFind(phrase);
    return it == index_.cend() ? nullptr : &lines_[*it];
}

QList<qint64> PhraseWorkFile::records(const QString& phrase) const
{
    QList<qint64> out;
    const auto it = index_.constFind(phrase);
    if (it == index_.cend())
        return out;
    // Every line of the phrase counts, as when the file was searched line by line.
    for (int i = *it; i < lines_.size(); ++i) {
        if (lines_[i].phrase != phrase)
            continue;
        // Fields may hold several numbers parted by blanks: "12 3", tab, "15" gives 12, 3, 15.
        // Parts that are not numbers are skipped; duplicates stay.
        for (const QStringView n : QStringView(lines_[i].fields).split(QLatin1Char('\t'), Qt::SkipEmptyParts))
            for (const QStringView part : n.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                bool ok = false;
                const qint64 v = part.trimmed().toLongLong(&ok);
                if (ok)
                    out << v;
            }
    }
    return out;
}

QString overlapHeading(QChar kind)
{
    switch (kind.unicode()) {
    case 'B':
        return QStringLiteral("INCLUDES");
    case 'C':
        return QStringLiteral("IS INCLUDED IN");
    case 'D':
        return QStringLiteral("OVERLAP END OF");
    case 'E':
        return QStringLiteral("OVERLAP BEGINNING OF");
    case 'F':
        return QStringLiteral("RELATED PHRASES");
    default:
        return QString();
    }
}

namespace
{
    // The word table: texts (without regard to case) tagged with the word position they stand for.
    using WordTable = std::map<QString, int>;

    QString fold(const QString& w)
    {
        return w.toCaseFolded();
    }

    bool excluded(const PhraseWordTests& tests, const QString& word)
    {
        return tests.isExcluded && tests.isExcluded(word);
    }

    WordTable buildWordTable(const QStringList& words, const PhraseWordTests& tests)
    {
        WordTable table;
        for (int i = 0; i < words.size(); ++i) {
            if (excluded(tests, words[i]))
                continue;
            // emplace keeps an entry that is already there, so a text reachable from two word
            // positions stays with the earlier one.
            table.emplace(fold(words[i]), i);
            const QStringList synonyms = tests.synonyms ? tests.synonyms(words[i]) : QStringList();
            for (const QString& s : synonyms)
                table.emplace(fold(s), i);
            if (synonyms.size() > i && tests.definitionSynonyms) {
                try {
                    for (const QString& s : tests.definitionSynonyms(synonyms[i]))
                        table.emplace(fold(s), i);
                } catch (const std::exception&) {
                    // A word the definitions cannot answer for matches by itself and its synonyms only.
                }
            }
        }
        return table;
    }

    // The table is taken by value because matching uses it up: each word of the candidate must
    // find an entry that is still left.
    bool isRelatedPhrase(const QString& candidate, WordTable table, const PhraseWordTests& tests)
    {
        for (const QString& word : candidate.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (excluded(tests, word))
                continue;
            const auto it = table.find(fold(word));
            if (it == table.end())
                return false;
            // Removing all entries of the matched position lets a word of the phrase, synonyms
            // included, answer only once: against "CUSTOMER SERVICE", the second word of "SERVICE
            // SERVICE" fails. The tag is copied first, as the erase invalidates the iterator.
            const int tag = it->second;
            std::erase_if(table, [tag](const auto& e) { return e.second == tag; });
        }
        return true;
    }
} // namespace

QStringList phraseOverlaps(const QString& phrase, const PhraseWorkFile& sections, const PhraseWordTests& tests)
{
    const QStringList words = phrase.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    // The blanks around words and phrases make the substring tests below match whole words only.
    const QString first = QLatin1Char(' ') + words.first() + QLatin1Char(' ');
    const QString last = QLatin1Char(' ') + words.last() + QLatin1Char(' ');
    const WordTable table = buildWordTable(words, tests);
    const QString p = QLatin1Char(' ') + phrase + QLatin1Char(' ');
    QStringList own;
    QStringList lines;
    const auto count = [](const PhraseWorkFile::Line& l) { return QString::number(l.count); };
    for (const PhraseWorkFile::Line& l : sections.lines()) {
        const QString c = QLatin1Char(' ') + l.phrase + QLatin1Char(' ');
        if (c == p) {
            lines << QStringLiteral("A\t") + l.phrase;
            own = l.numbers();
            continue;
        }
        // The tests run from the strictest kind to the loosest and the first hit decides. This one
        // must follow the equality test, since a phrase also contains itself.
        if (p.contains(c)) {
            lines << QStringLiteral("B\t%1  (%2)").arg(l.phrase, count(l));
            continue;
        }
        const qsizetype f = c.indexOf(first);
        if (f >= 0) {
            // The test for the last word only spares the longer search; a candidate holding the
            // whole phrase holds that word too.
            if (c.contains(last) && c.contains(p)) {
                lines << QStringLiteral("C\t%1  (%2)").arg(l.phrase, count(l));
                continue;
            }
            // The candidate's tail, from the phrase's first word on, lies within the phrase: "GOOD
            // CUSTOMER SERVICE" against "CUSTOMER SERVICE DESK".
            if (p.contains(c.mid(f))) {
                lines << QStringLiteral("D\t") + l.phrase;
                continue;
            }
        }
        const qsizetype e = c.indexOf(last);
        // The mirror case: the candidate's head, up to and including the phrase's last word, lies
        // within the phrase, as with "SERVICE DESK STAFF" against "CUSTOMER SERVICE DESK".
        if (e >= 0 && p.contains(c.left(e + last.size()))) {
            lines << QStringLiteral("E\t") + l.phrase;
            continue;
        }
        if (isRelatedPhrase(c, table, tests))
            lines << QStringLiteral("F\t%1  (%2)").arg(c, count(l));
    }
    // Sorting groups the lines by kind letter, which the early end of the loop below relies on.
    lines.sort();
    // D and E lines get their shared sections; those that share none go.
    std::sort(own.begin(), own.end());
    // Walking backwards keeps the positions still to be visited valid when a line is removed.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QChar kind = lines[i].front();
        // Everything before an A, B or C line is of these kinds too, so no D or E line is left.
        if (kind == u'A' || kind == u'B' || kind == u'C')
            break;
        if (kind == u'F')
            continue;
        // D and E lines were stored without a count, so what follows the letter and tab is the
        // bare phrase to look up.
        const QString other = lines[i].mid(2);
        const PhraseWorkFile::Line* l = sections.line(other);
        const QStringList theirs = l ? l->numbers() : QStringList();
        // With own sections 1, 12, 7 and theirs 7, 9 the line ends in "(1 / 2)". Numbers are
        // compared as text, in the same order as the sort. If the phrase has no line of its own,
        // nothing is shared and all D and E lines go.
        int shared = 0;
        for (const QString& s : theirs)
            shared += std::binary_search(own.cbegin(), own.cend(), s) ? 1 : 0;
        if (shared == 0)
            lines.removeAt(i);
        else
            lines[i] = QStringLiteral("%1\t%2  (%3 / %4)").arg(kind).arg(other).arg(shared).arg(theirs.size());
    }
    return lines;
}

} // namespace vx
