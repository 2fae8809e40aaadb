// The engine workload shared by the benchmark and the comparison driver: a 2,000-entry dictionary
// (words, phrases, wildcards, regular expressions and a few rules) built from a text's own
// vocabulary, an exclusion list and a substitution list.
#pragma once

#include "engine/ZV_Common_Interface.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace vxbench
{

inline const QString kNbsp = QString(QChar(0x00A0));

// Counts runs of ASCII letters, since \w without Unicode properties stops at an accented letter,
// and folds them to upper case. The result is ordered by falling frequency and may hold fewer than
// count words when the sample is small.
inline QStringList frequentWords(const QString& sample, int count)
{
    QHash<QString, int> freq;
    static const QRegularExpression word("[^\\W\\d_]+");
    for (auto it = word.globalMatch(sample); it.hasNext();)
        ++freq[it.next().captured().toUpper()];
    // Negated counts let an ascending sort put the most frequent word first, with ties in
    // alphabetical order: (-12, "WORK") comes before (-7, "DUTY").
    QList<QPair<int, QString>> ranked;
    for (auto it = freq.cbegin(); it != freq.cend(); ++it)
        if (it.key().size() > 3)
            ranked.append({ -it.value(), it.key() });
    std::sort(ranked.begin(), ranked.end());
    QStringList out;
    for (int i = 0; i < ranked.size() && out.size() < count; ++i)
        out << ranked[i].second;
    return out;
}

inline void setUpEngine(const QString& sample, vx::EngineHandle h)
{
    using namespace vx;
    const QStringList words = frequentWords(sample, 2400);
    QStringList dict;
    const char* categories[] = { "ECONOMY", "POLITICS", "WAR", "PEOPLE", "LAW", "NATION", "WORK", "OTHER" };
    // n runs on through all five loops, so each bound is a cumulative total: 1,500 words, 300
    // phrases, 180 stems, 10 expressions and 10 rules. If the first loop runs out of words, the
    // phrases fill up towards 1,800 as far as pairs last.
    int n = 0;
    for (int i = 400; i < words.size() && n < 1500; ++i, ++n)
        dict << QString("%1\t%2\t1").arg(categories[n % 8], words[i]);
    for (int i = 400; i + 1 < words.size() && n < 1800; i += 2, ++n)
        dict << QString("%1\t%2_%3\t1").arg(categories[n % 8], words[i], words[i + 1]);
    for (int i = 0; i < words.size() && n < 1980; i += 7, ++n)
        dict << QString("%1\t%2*\t1").arg(categories[n % 8], words[i].left(5));
    for (int i = 0; i < 10 && 100 + i < words.size(); ++i, ++n)
        dict << QString("%1\t~%2s?\t1").arg(categories[n % 8], words[100 + i].toLower());
    // arg() fills the lowest markers first, so %5 takes the no-break space last, in every gap. For
    // i = 0 and the word DUTY the entry reads "@R0 [DUTY NEAR #ECONOMY /A /S5]".
    for (int i = 0; i < 10 && 200 + i < words.size(); ++i, ++n)
        dict << QString("RULES\t@R%1 [%2%5NEAR%5#%3%5/A%5/S%4]\t1")
                    .arg(i)
                    .arg(words[200 + i], categories[i % 8])
                    .arg(5)
                    .arg(kNbsp);
    const QStringList stop = { "the", "of", "and", "to", "in", "a", "that", "for", "is", "be", "it", "by", "with", "as",
        "on", "this", "which", "have", "has", "are", "was", "not", "our", "we", "their", "will", "from", "its", "all",
        "or", "been", "at", "an", "they", "these", "其", "such", "upon", "would", "there", "should", "I" };
    QStringList subs;
    // Each pair maps a word to itself plus an x, as in "duty=dutyx". Ranks 300 to 349 stay clear
    // of the single words and phrases, which start at 400.
    for (int i = 0; i < 50 && 300 + i < words.size(); ++i)
        subs << words[300 + i].toLower() + "=" + words[300 + i].toLower() + "x";
    ContentAnalysis_Clear(h);
    ContentAnalysis_SetAcceptedCharacters(QString(), h);
    ContentAnalysis_SetEmbeddedCharacters(QString(), h);
    ContentAnalysis_SetAcceptNumericalCharacters(false, h);
    ContentAnalysis_SetCaseSensitive(false, h);
    ContentAnalysis_SetExclusionList(stop.join("\r\n"), h);
    ContentAnalysis_SetSubstitutionList(subs.join("\r\n"), h);
    ContentAnalysis_SetSubstitutionIsActive(true, h);
    ContentAnalysis_SetDictionaryCustom(dict.join("\r\n"), h);
}

} // namespace vxbench
