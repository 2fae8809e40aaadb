// Clusters as dictionaries, categories and case values.
#include "cooccurrence/ClusterDictionary.h"

#include "common/strings/StringUtils.h"

#include <algorithm>

namespace vx
{

namespace
{
    // Turns a finished clustering into selection lists, dictionary text and values per case. The
    // functions keep no state of their own and share one convention: item i has its label at index
    // i - 1 but its cluster at index i. BuildClusterDictionary writes depth as leading tabs and
    // the weight as " (1)", and TemporaryDictionaryLines parses exactly that layout, so the two
    // have to change together.
    constexpr QChar kSeparator = QChar(31);
} // namespace

QStringList ClusterSelectionItems(const QString& selection)
{
    QStringList items;
    for (const QString& part : selection.split(kSeparator, Qt::SkipEmptyParts)) {
        const QString item = part.trimmed();
        if (!item.isEmpty())
            items << item;
    }
    std::sort(items.begin(), items.end());
    return items;
}

QStringList BuildClusterDictionary(const QStringList& labels, const std::vector<int>& clusters, int k, int minItems,
    const ClusterDictionarySources& sources)
{
    QStringList lines;
    const int n = int(labels.size());
    for (int c = 1; c <= k; ++c) {
        if (sources.progress)
            sources.progress(c, k);
        // Starting with a separator and adding one after each label puts every label between two
        // separators, the form nameOf expects.
        QString selection(kSeparator);
        QStringList itemLines;
        QString first;
        int count = 0;
        for (int i = 1; i <= n && i < int(clusters.size()); ++i) {
            if (clusters[size_t(i)] != c)
                continue;
            const QString& label = labels[i - 1];
            selection += label + kSeparator;
            if (count == 0)
                first = label;
            ++count;
            const QStringList words = sources.wordsOf ? sources.wordsOf(label) : QStringList();
            if (words.isEmpty()) {
                itemLines << QLatin1Char('\t') + label + QStringLiteral(" (1)");
                continue;
            }
            itemLines << QLatin1Char('\t') + label;
            // A matched word counts once, as any word of a dictionary does by default.
            for (const QString& word : words)
                itemLines << QStringLiteral("\t\t") + word + QStringLiteral(" (1)");
        }
        // The floor of 1 drops empty clusters even when minItems is 0 or negative. Testing before
        // the naming step also spares a nameOf call for clusters that are left out.
        if (count < std::max(1, minItems))
            continue;
        QString name = count == 1 ? first : (sources.nameOf ? sources.nameOf(selection) : QString());
        // A nameless category line would hand the cluster's items to the category before it.
        if (name.trimmed().isEmpty())
            name = first;
        lines << name;
        lines << itemLines;
    }
    return lines;
}

QStringList TemporaryDictionaryLines(const QStringList& dictionaryLines)
{
    QStringList out;
    QString category;
    for (const QString& line : dictionaryLines) {
        if (!line.startsWith(QLatin1Char('\t'))) {
            category = line;
            continue;
        }
        // Under the category VEHICLES, the line TAB TAB "car (1)" gives start 2, the entry "car
        // (1)", the word "car" and the number "1", so "VEHICLES TAB car TAB 1" is added.
        qsizetype start = 0;
        while (start < line.size() && line[start] == QLatin1Char('\t'))
            ++start;
        const QString entry = line.mid(start);
        const qsizetype open = entry.indexOf(QStringLiteral(" ("));
        if (open < 0)
            continue;
        const QString word = entry.left(open);
        QString number = entry.mid(open + 2);
        const qsizetype close = number.indexOf(QLatin1Char(')'));
        if (close >= 0)
            number.truncate(close);
        out << category + QLatin1Char('\t') + word + QLatin1Char('\t') + number.trimmed();
    }
    return out;
}

QStringList NewCategoryItems(const QString& selection, const QStringList& treeTexts, WordCase wordCase)
{
    QStringList present;
    for (const QString& text : treeTexts) {
        const qsizetype cut = text.indexOf(QStringLiteral(" ("));
        // Tree texts and selection must be folded with the same wordCase, because the comparison
        // below is an exact match.
        present << CaseFold((cut >= 0 ? text.left(cut) : text).trimmed(), wordCase);
    }
    QStringList items;
    QString folded = CaseFold(selection, wordCase);
    if (folded.startsWith(kSeparator))
        folded.remove(0, 1);
    for (const QString& part : folded.split(kSeparator, Qt::SkipEmptyParts)) {
        const QString item = part.trimmed();
        // The test against items drops labels that become equal through folding or trimming; the
        // first one keeps its place, and the order of the selection is kept.
        if (!item.isEmpty() && !present.contains(item) && !items.contains(item))
            items << item;
    }
    return items;
}

QMap<qint64, int> CaseClusterValues(const QList<QPair<QString, int>>& items, const std::vector<int>& clusters)
{
    QMap<qint64, int> values;
    for (int k = 0; k < int(items.size()); ++k) {
        const size_t item = size_t(k) + 1;
        // A cluster of 0 or less means not clustered. When two items carry the same case number,
        // the later one replaces the earlier.
        if (item < clusters.size() && clusters[item] > 0)
            values.insert(items[k].second, clusters[item]);
    }
    return values;
}

} // namespace vx
