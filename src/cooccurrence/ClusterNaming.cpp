// Naming keyword clusters from their items' joint occurrences.
#include "cooccurrence/ClusterNaming.h"

#include <QHash>
#include <QMap>

#include <algorithm>

namespace vx
{

// Builds a cluster's name from the places where its items occur together. NamingUnits groups the
// hit lines into units with at least two hits, and ClusterNameFromUnits picks up to three name
// parts from them, using CountUncovered after a pick to decide whether another is needed. The list
// of chosen words is carried from pick to pick, so that later parts favour items not used yet.
// FindPhraseInTexts is a separate search over the documents that can serve behind a PhraseFinder.
std::vector<NamingUnit> NamingUnits(QStringList hitLines)
{
    std::sort(hitLines.begin(), hitLines.end());
    auto keyOf = [](const QString& line) { return line.section(QLatin1Char('\t'), 0, 0); };
    const int count = int(hitLines.size());
    std::vector<NamingUnit> units;
    NamingUnit current;
    bool started = false;
    for (int i = 0; i < count; ++i) {
        const QString key = keyOf(hitLines[i]);
        // Sorting has put the hits of a unit side by side, so looking at both neighbours is
        // enough. The lines "1-2 TAB a", "1-2 TAB b" and "1-3 TAB c" give one unit 1-2 with a and
        // b; 1-3 is dropped.
        const bool sameAsBefore = i > 0 && keyOf(hitLines[i - 1]) == key;
        const bool sameAsAfter = i + 1 < count && keyOf(hitLines[i + 1]) == key;
        if (!sameAsBefore && !sameAsAfter)
            continue; // a unit with a single hit says nothing about joint occurrence
        if (!started || key != current.key) {
            if (started)
                units.push_back(current);
            current = { key, {} };
            started = true;
        }
        current.items << hitLines[i].section(QLatin1Char('\t'), 1);
    }
    // A unit is stored only when the next key turns up, so the last one is still waiting here.
    if (started)
        units.push_back(current);
    return units;
}

int CountUncovered(const std::vector<NamingUnit>& units, const QStringList& chosen)
{
    int uncovered = 0;
    // With nothing chosen every unit counts as uncovered, which gives the caller its starting
    // total.
    for (const NamingUnit& u : units)
        if (std::none_of(u.items.begin(), u.items.end(), [&chosen](const QString& item) { return chosen.contains(item); }))
            ++uncovered;
    return uncovered;
}

namespace
{

    // One name part; the chosen words grow by the best item (and its partner when a phrase joins them).
    QString chooseNameWord(const QStringList& items, const std::vector<NamingUnit>& units, QStringList& chosen,
        const PhraseFinder& phrase)
    {
        const int c = int(items.size());
        std::vector<std::vector<int>> count(size_t(c), std::vector<int>(size_t(c), 0));
        for (const NamingUnit& u : units) {
            std::vector<int> at;
            for (const QString& item : u.items) {
                const int p = int(items.indexOf(item));
                if (p >= 0)
                    at.push_back(p);
            }
            for (int i : at) {
                // The diagonal holds an item's own hits, also for items already chosen. Their row
                // gets no joint counts, so their total stays 0 and they cannot win on similarity
                // or be taken as partner below.
                ++count[size_t(i)][size_t(i)];
                if (chosen.contains(items[i]))
                    continue;
                for (int j : at)
                    if (j != i)
                        ++count[size_t(i)][size_t(j)];
            }
        }
        std::vector<std::vector<double>> sim(size_t(c), std::vector<double>(size_t(c), 0.0));
        int best = 0;
        double bestTotal = 0;
        for (int s = 0; s < c; ++s) {
            double total = 0;
            for (int t = 0; t < c; ++t) {
                if (t == s)
                    continue;
                const int denominator = count[size_t(s)][size_t(s)] + count[size_t(t)][size_t(t)];
                // Dice: items with 4 and 6 hits that meet 3 times give 2 * 3 / 10 = 0.6. The test
                // of the denominator covers two items without hits.
                sim[size_t(s)][size_t(t)] = denominator ? 2.0 * count[size_t(s)][size_t(t)] / denominator : 0.0;
                total += sim[size_t(s)][size_t(t)];
            }
            // Strictly greater, so a tie goes to the earlier item, and item 0 stays the choice
            // when no item has any joint occurrence.
            if (total > bestTotal) {
                bestTotal = total;
                best = s;
            }
        }
        if (c == 0)
            return {};
        chosen << items[best];
        QString part = items[best];
        int partner = -1;
        double closest = 0;
        for (int t = 0; t < c; ++t)
            if (t != best && sim[size_t(t)][size_t(best)] > closest) {
                closest = sim[size_t(t)][size_t(best)];
                partner = t;
            }
        // The partner counts as chosen only when a phrase was really found; otherwise the name
        // covers the best item alone and the partner remains free for a later part.
        if (partner >= 0 && closest > 0.3 && phrase) {
            const QString found = phrase(items[best], items[partner]);
            if (!found.isEmpty()) {
                part = found;
                chosen << items[partner];
            }
        }
        return part;
    }

} // namespace

QString ClusterNameFromUnits(const QStringList& items, const std::vector<NamingUnit>& units, const PhraseFinder& phrase)
{
    QStringList sorted = items;
    std::sort(sorted.begin(), sorted.end());
    QStringList chosen;
    QStringList parts;
    const int u0 = CountUncovered(units, chosen);
    parts << chooseNameWord(sorted, units, chosen, phrase);
    // With 50 units, more than 10 left uncovered asks for a second part, and more than 20 after
    // that for a third. Without units 0 > 0 fails and the name has one part.
    if (CountUncovered(units, chosen) > 0.2 * u0) {
        parts << chooseNameWord(sorted, units, chosen, phrase);
        if (CountUncovered(units, chosen) > 0.4 * u0)
            parts << chooseNameWord(sorted, units, chosen, phrase);
    }
    parts.removeAll(QString());
    return parts.join(QStringLiteral("; "));
}

QString FindPhraseInTexts(const QString& word1, const QString& word2, const std::function<QString(int)>& caseText,
    int caseCount, const std::function<bool(QChar)>& isWordChar)
{
    QMap<QString, int> counts;
    int highest = 0;
    int examined = 0;
    const QString w1 = word1.toCaseFolded(), w2 = word2.toCaseFolded();
    for (int k = 0; k < caseCount; ++k) {
        // The added blanks give a word at either end of the text a neighbour, so the whole-word
        // test can read the character on both sides.
        const QString text = QLatin1Char(' ') + caseText(k).toCaseFolded() + QLatin1Char(' ');
        ++examined;
        for (qsizetype at = text.indexOf(w1); at >= 0; at = text.indexOf(w1, at + 1)) {
            const qsizetype end = at + w1.size();
            if (at == 0 || end >= text.size() || isWordChar(text[at - 1]) || isWordChar(text[end]))
                continue;
            // Word2 from (10 + its length) before word1 up to 10 past word1's start; the search stays inside the
            // text when word1 stands near its start.
            const qsizetype from = std::max<qsizetype>(0, at - 10 - w2.size());
            const qsizetype found = text.indexOf(w2, from);
            if (found < 0 || found >= at + 10 || found == at)
                continue;
            // For word1 "york" and word2 "new" in " new york ", at is 5, end is 9 and found is 1,
            // so the phrase is the 8 characters from 1, "new york".
            const QString phrase = found < at ? text.mid(found, end - found) : text.mid(at, found + w2.size() - at);
            const int n = ++counts[phrase];
            highest = std::max(highest, n);
            if (n >= 15 && n == highest && examined > 2)
                return phrase.toUpper();
        }
    }
    QString best;
    int bestCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > bestCount) {
            bestCount = it.value();
            best = it.key();
        }
    // "new" and "york" allow a phrase of at most 14 characters (3 + 4 + 8, exclusive), met at
    // least 5 times. Equal counts were settled in favour of the phrase first in map order.
    if (bestCount > 4 && best.size() < word1.size() + word2.size() + 8)
        return best.toUpper();
    return {};
}

} // namespace vx
