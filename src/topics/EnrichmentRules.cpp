// The small rules of topic enrichment (see EnrichmentRules.h).
#include "topics/EnrichmentRules.h"

#include <algorithm>
#include <cmath>

namespace vx
{

// The division is between integers: 60,000,000 tokens give 2, so the limit is 7, or 12 when fast.
int FrequencyLimitFor(qint64 tokens, bool fast)
{
    return int(tokens / 25000000) + (fast ? 10 : 5);
}

bool IsSegmentSentenceEnd(const QString& text, int i)
{
    // Position i counts from 1, so the character tested is at(i - 1) and at(i) is the one after
    // it. The lower bound of 4 keeps a short opening such as "Mr." from ending a sentence.
    if (i < 4 || i > text.size())
        return false;
    const QChar c = text.at(i - 1);
    if (c != QLatin1Char('!') && c != QLatin1Char('.') && c != QLatin1Char('?'))
        return false;
    // Has to come before the next character is read, as there is none at the end of the text.
    if (i == text.size())
        return true;
    const QChar next = text.at(i);
    if (next == QLatin1Char('\r') || next == QLatin1Char('\n'))
        return true;
    if (next != QLatin1Char(' '))
        return false;
    // The first letter alone decides: "It ended. 5 Men" has an end after "ended.", "It ended. 5
    // men" has none. Without any letter after the blank there is no end either.
    for (qsizetype k = i + 1; k < text.size(); ++k)
        if (text.at(k).isLetter())
            return text.at(k).isUpper();
    return false;
}

// In "It rained. We left." the end is found at i = 10, which returns "It rained." and leaves "We
// left." in the rest. The rest is assigned before the sentence is cut, so it must not be the same
// string object as the text.
QString SplitSentence(const QString& text, QString& rest)
{
    for (int i = 1; i < text.size(); ++i)
        if (IsSegmentSentenceEnd(text, i)) {
            rest = text.mid(i).trimmed();
            return text.left(i);
        }
    rest.clear();
    return text;
}

std::vector<ChunkPhrase> ChunkPhrases(const QStringList& words, const std::vector<bool>& excluded, bool skipBlocked)
{
    std::vector<ChunkPhrase> out;
    const int n = int(words.size());
    // Words beyond the end of the flags count as not excluded, so a shorter or empty list is
    // allowed.
    const auto isExcluded = [&](int i) { return i < int(excluded.size()) && excluded[std::size_t(i)]; };
    for (int length = 2; length <= std::min(n, 5); ++length)
        for (int start = 0; start + length <= n; ++start) {
            const int last = start + length - 1;
            const bool blocked = isExcluded(start) || words[start] == QLatin1String("-") || isExcluded(last);
            if (blocked && skipBlocked)
                continue;
            out.push_back({ start, length });
        }
    return out;
}

QString TopicCandidate::scoreText() const
{
    return QString::number(score, 'f', 4);
}

std::vector<TopicCandidate> KeepTopicCandidates(
    std::vector<TopicCandidate> c, double best, double minRatio, bool phraseRules, double inclusionFloor)
{
    // A single candidate is kept whatever its score; the rules only choose among several.
    if (c.size() < 2)
        return c;
    // The candidates' lines begin with the score's text: sorted as text, the weakest first.
    std::stable_sort(c.begin(), c.end(), [](const TopicCandidate& x, const TopicCandidate& y) {
        // Scores that agree to 4 decimals tie, and the lower topic number comes first: 0.12341 and
        // 0.12344 are both "0.1234".
        const QString a = x.scoreText(), b = y.scoreText();
        return a != b ? a < b : x.topic < y.topic;
    });
    // With best 0.9 and minRatio 3, a score of 0.2 is dropped (4.5) and one of 0.4 stays (2.25). A
    // score of 0 in front ends the loop, as it cannot be divided by.
    while (c.size() >= 2 && c.front().score != 0 && best / c.front().score > minRatio)
        c.erase(c.begin());
    if (c.size() >= 2 && best < 1.5) {
        // Runs from the back so that an erase does not move the candidates still to be tested. The
        // size is checked only before the loop, so all of them may go and the result may be empty.
        for (std::size_t i = c.size(); i-- > 0;) {
            const bool few = phraseRules && c[i].value <= 7;
            const bool weak = c[i].score < 0.2 && c[i].inclusion < inclusionFloor;
            if (few || weak)
                c.erase(c.begin() + std::ptrdiff_t(i));
        }
    }
    return c;
}

double EnrichmentPhi(double a, double b, double c, double d)
{
    const double product = (a + b) * (c + d) * (a + c) * (b + d);
    // Written as a negation so that a NaN is caught too; an empty row or column makes the product
    // 0. For 10, 5, 5, 10 the result is (100 - 25) / 225, about 0.33.
    if (!(product > 0) || !std::isfinite(product))
        return 0.0;
    const double phi = (a * d - b * c) / std::sqrt(product);
    return std::isfinite(phi) ? phi : 0.0;
}

double ScoreAfterParen(const QString& line, int offset, int length)
{
    const qsizetype paren = line.indexOf(QLatin1Char('('));
    if (paren < 0)
        return 0.0;
    // The offset counts from the parenthesis itself: in "tax (0.1234)" offset 1 and length 6 give
    // "0.1234". A field that also takes in the closing parenthesis loses it below.
    QString field = line.mid(paren + offset, length).trimmed();
    field.remove(QLatin1Char(')'));
    bool ok = false;
    const double v = field.toDouble(&ok);
    return ok ? v : 0.0;
}

QString TextBeforeParen(const QString& line)
{
    const qsizetype at = line.indexOf(QStringLiteral(" ("));
    return at < 0 ? line : line.left(at);
}

int KeywordRank(const QString& phrase, const QStringList& keywords)
{
    // 10 stands for "not found", so a keyword at position 10 or later ranks like a word that is
    // not in the list.
    int rank = 10;
    for (const QString& word : phrase.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int at = int(keywords.indexOf(word));
        if (at >= 0 && at < rank)
            rank = at;
    }
    return rank;
}

bool SameStem(const QString& a, const QString& b)
{
    const QString& s = a.size() <= b.size() ? a : b;
    const QString& l = a.size() <= b.size() ? b : a;
    // "nation" has 6 letters and loses 2; "nati" begins "national", so the two share a stem.
    const int cut = s.size() >= 8 ? 3 : s.size() < 6 ? 1 : 2;
    const QString stem = s.left(std::max<qsizetype>(0, s.size() - cut));
    return l.startsWith(stem);
}

bool AddsToName(const QString& keyword, const QString& name)
{
    // Looks for the keyword anywhere in the name, even inside a word: "art" adds nothing to
    // "party".
    if (name.contains(keyword))
        return false;
    QString words = name;
    words.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    for (const QString& word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (SameStem(keyword, word))
            return false;
    return true;
}

bool IsSpellingVariant(double levenshtein, double jaroWinkler)
{
    return levenshtein >= 0.75 || (levenshtein >= 0.70 && jaroWinkler >= 0.95);
}

bool IsLetterWord(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}


} // namespace vx
