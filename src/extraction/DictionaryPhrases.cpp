// Dictionary phrases: collected from the exclusion list and the categorization tree.
#include "extraction/DictionaryPhrases.h"

#include "common/text/Wildcard.h"

#include <algorithm>

namespace vx
{

// Gathers underscore entries into two lists, exact phrases and wildcard patterns, which collect()
// rebuilds from scratch and sorts. isDictionaryPhrase() then looks a phrase up by binary search in
// the exact list and, failing that, tries the patterns one by one, so collect() has to run before
// a lookup can succeed.
void DictionaryPhrases::clear()
{
    exact_.clear();
    wildcards_.clear();
}

void DictionaryPhrases::addEntry(QString entry)
{
    const bool wild = entry.contains(QLatin1Char('*')) || entry.contains(QLatin1Char('?'));
    entry.replace(QLatin1Char('_'), QLatin1Char(' '));
    (wild ? wildcards_ : exact_) << entry;
}

void DictionaryPhrases::collect(const QStringList& exclusionEntries, const QStringList& categorizationItems)
{
    clear();
    if (categorizationItems.isEmpty())
        return;
    for (const QString& e : exclusionEntries)
        if (e.contains(QLatin1Char('_')))
            addEntry(e);
    for (const QString& item : categorizationItems) {
        if (!item.contains(QLatin1Char('_')) || !item.contains(QLatin1Char('(')))
            continue;
        // Cuts off the weight: "NEW_YORK (1)" leaves "NEW_YORK", which addEntry turns into "NEW
        // YORK".
        const qsizetype cut = item.indexOf(QStringLiteral(" ("));
        addEntry(cut < 0 ? item : item.left(cut));
    }
    // lower_bound in isDictionaryPhrase relies on this same case-blind order; sorting differently
    // would make it miss entries.
    const auto noCase = [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; };
    std::sort(exact_.begin(), exact_.end(), noCase);
    std::sort(wildcards_.begin(), wildcards_.end(), noCase);
}

bool DictionaryPhrases::isDictionaryPhrase(const QString& phrase) const
{
    if (phrase.isEmpty())
        return false;
    const auto noCase = [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; };
    const auto it = std::lower_bound(exact_.cbegin(), exact_.cend(), phrase, noCase);
    if (it != exact_.cend() && QString::compare(*it, phrase, Qt::CaseInsensitive) == 0)
        return true;
    const QChar first = phrase.front();
    for (const QString& w : wildcards_) {
        if (w.isEmpty())
            continue;
        // Patterns opening with a plain character are passed over unless the phrase opens with the
        // same one, case included.
        const QChar c = w.front();
        if (c != u'*' && c != u'?' && c != first)
            continue;
        if (WildcardMatch(w, phrase))
            return true;
    }
    return false;
}

} // namespace vx
