// The phrase list of the last extraction and the rules the run applies to the engine's lines.
#include "extraction/FoundPhrases.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace vx
{

// Holds the phrases in a list, with a hash from text to list position so that lookups need no
// search. The two must agree: add() extends both, while remove() and sort() shift positions and
// rebuild the hash. keepEnginePhrases() fills the list from the engine's text, line by line
// through parsePhraseListLine(), and phraseGridRow() turns an entry into the cells of a grid row.
void FoundPhrases::clear()
{
    entries_.clear();
    index_.clear();
}

FoundPhrase& FoundPhrases::add(const QString& text, double frequency)
{
    if (FoundPhrase* p = find(text)) {
        p->frequency += frequency;
        return *p;
    }
    // The size before the push is the position the new entry will get.
    index_.insert(text, int(entries_.size()));
    entries_.push_back({ text, frequency, 0, 0, {} });
    return entries_.back();
}

FoundPhrase* FoundPhrases::find(const QString& text)
{
    const auto it = index_.constFind(text);
    return it == index_.cend() ? nullptr : &entries_[size_t(*it)];
}

const FoundPhrase* FoundPhrases::find(const QString& text) const
{
    const auto it = index_.constFind(text);
    return it == index_.cend() ? nullptr : &entries_[size_t(*it)];
}

void FoundPhrases::remove(const QString& text)
{
    const auto it = index_.constFind(text);
    if (it == index_.cend())
        return;
    entries_.erase(entries_.begin() + *it);
    // The entries behind the removed one have moved up by one.
    reindex();
}

void FoundPhrases::reindex()
{
    index_.clear();
    for (size_t i = 0; i < entries_.size(); ++i)
        index_.insert(entries_[i].text, int(i));
}

FoundPhrases::Order FoundPhrases::sort(Order order)
{
    if (order == Order::Phrases)
        return order;
    // TF-IDF isn't stored in an entry, so that order falls back to frequency, and the return value
    // tells the caller which order was really used.
    const Order by = order == Order::TfIdf ? Order::Frequency : order;
    const auto stat = [by](const FoundPhrase& p) {
        return by == Order::Frequency ? p.frequency : by == Order::CaseOccurrence ? p.cases : p.length;
    };
    std::stable_sort(entries_.begin(), entries_.end(), [&](const FoundPhrase& a, const FoundPhrase& b) {
        if (stat(a) != stat(b))
            return stat(a) > stat(b);
        // Equal figures are put in alphabetical order, and stable_sort leaves texts differing only
        // in case as they stood.
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });
    reindex();
    return by;
}

PhraseListLine parsePhraseListLine(const QString& line)
{
    QString tabbed = line;
    tabbed.replace(QChar(0x1F), QLatin1Char('\t'));
    const QStringList f = tabbed.split(QLatin1Char('\t'));
    PhraseListLine out;
    out.text = f.value(0);
    // A field that is missing or no number gives -1; for the frequency, this makes
    // keepEnginePhrases drop the line.
    const auto number = [&](int i) -> qint64 {
        bool ok = false;
        const qint64 v = f.value(i).trimmed().toLongLong(&ok);
        return ok ? v : -1;
    };
    out.frequency = number(1);
    out.cases = number(2);
    out.words = number(3);
    return out;
}

void keepEnginePhrases(const QString& engineList, int maxPhrases, bool removeDictionaryPhrases,
    const std::function<bool(const QString&)>& isDictionaryPhrase, FoundPhrases& into)
{
    int kept = 0;
    for (QStringView raw : QStringView(engineList).split(QLatin1Char('\n'))) {
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        if (raw.isEmpty())
            continue;
        // Only lines really added count toward the limit; those passed over below don't use it up.
        if (kept >= maxPhrases)
            break;
        const PhraseListLine line = parsePhraseListLine(raw.toString());
        if (line.frequency <= 0)
            continue;
        if (removeDictionaryPhrases && isDictionaryPhrase && isDictionaryPhrase(line.text))
            continue;
        ++kept;
        FoundPhrase& p = into.add(line.text, double(line.frequency));
        // add() sums the frequency of a repeated text, 12 and then 3 giving 15, but cases and
        // length take the latest line's values.
        p.cases = double(line.cases);
        p.length = double(line.words);
    }
}

QStringList phraseGridHeader()
{
    // Only shown: the code finds the grid's columns by place, never by heading.
    static const char* const headings[] = { QT_TRANSLATE_NOOP("vx::FoundPhrases", "FREQUENCY"),
        QT_TRANSLATE_NOOP("vx::FoundPhrases", "NO. CASES"), QT_TRANSLATE_NOOP("vx::FoundPhrases", "% CASES"),
        QT_TRANSLATE_NOOP("vx::FoundPhrases", "LENGTH"), QT_TRANSLATE_NOOP("vx::FoundPhrases", "TF • IDF") };
    QStringList header { QString() };
    for (const char* heading : headings)
        header << QCoreApplication::translate("vx::FoundPhrases", heading);
    return header;
}

QStringList phraseGridRow(const FoundPhrase& phrase, qint64 processedCases, int pctDecimals)
{
    const QLocale c = QLocale::c();
    QStringList row { phrase.text, QString::number(qint64(std::llround(phrase.frequency))),
        QString::number(qint64(std::llround(phrase.cases))) };
    // A row that cannot be computed (no processed case, a phrase in no case) stops where it got to.
    if (processedCases <= 0 || phrase.cases <= 0)
        return row;
    // With 5 of 20 cases and one decimal this gives "25.0%".
    row << c.toString(phrase.cases / double(processedCases) * 100.0, 'f', std::clamp(pctDecimals, 0, 3)) + QLatin1Char('%');
    row << QString::number(qint64(std::llround(phrase.length)));
    // Frequency 12 in 5 of 20 cases gives 12 * log10(4), shown as "7.2"; a phrase found in all
    // processed cases gets "0.0".
    row << c.toString(phrase.frequency * std::log10(double(processedCases) / phrase.cases), 'f', 1);
    return row;
}

} // namespace vx
