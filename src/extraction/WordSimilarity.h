// Word-comparison measures that rank spelling corrections: Metaphone and Double Metaphone keys with
// their match tests, the Jaro-Winkler similarity and a Levenshtein similarity. Plain pure functions.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace vx
{

// The two Double Metaphone keys of a word. Neither is cut to four characters.
struct DoubleMetaphoneAnswer {
    QString primary;
    QString alternate;
};

// The Metaphone key: letters A-Z and the digit 0 only; empty for a word without letters A-Z.
QString Metaphone(const QString& word);
bool MetaphoneMatch(const QString& a, const QString& b);

DoubleMetaphoneAnswer DoubleMetaphone(const QString& word);
// True when any key of a equals any key of b.
bool DoubleMetaphoneMatch(const QString& a, const QString& b);

// Case-sensitive Jaro-Winkler similarity, 0 to 0.999 (identical texts give 0.999, not 1).
double JaroWinkler(const QString& a, const QString& b, double prefixScale);
// JaroWinkler with scale 0.1; with upperCase both words are first upper-cased.
double JaroWinklerSimilarity(const QString& a, const QString& b, bool upperCase);
// 1 - edit distance / longer length (case-sensitive); two empty words give 1.
double LevenshteinSimilarity(const QString& a, const QString& b);
int LevenshteinDistance(const QString& a, const QString& b);
// The edit distance when it is at most maxDistance, else maxDistance + 1 (stops as soon as every path
// exceeds it): the misspelling search's cheap test against its minimum similarity.
int LevenshteinDistanceWithin(QStringView a, QStringView b, int maxDistance);

bool StrInArray(const QString& text, const QStringList& list);
// The characters of text whose flag is set, in order.
QString KeepFlaggedChars(const QString& text, const std::vector<bool>& flags);

} // namespace vx
