// The computing steps of a topic extraction run (see TopicComputation.h).
#include "topics/TopicComputation.h"

#include "common/stats/Proximity.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <set>

namespace vx
{

// Takes a topic run from co-occurrence counts to measured topics. Counts become a similarity
// matrix, which can be averaged with the correlations of its own columns and decides which items
// are pruned. A factor table is then read into topics and a word table keyed by item and topic
// number, from which later lookups take their loadings, and the same kind of counts scores the
// topics' coherence. The functions share no state and pass everything through arguments;
// MixMatrices overwrites its first matrix, so the second-order matrix has to be computed before
// it.
RealMatrix ComputeSimilarity(const CountMatrix& c, double segments, const std::function<bool(int)>& progress)
{
    RealMatrix s;
    s.resize(c.n, 0.0);
    for (int i = 0; i < c.n; ++i)
        s(i, i) = 1.0;
    for (int i = 0; i + 1 < c.n; ++i) {
        // The callback runs before the row is filled, so a stop at row i leaves the pairs among
        // items i and above at 0.
        if (progress && progress(i))
            return s;
        const double ni = c(i, i);
        for (int j = i + 1; j < c.n; ++j) {
            const double nj = c(j, j);
            double v = 0.0;
            // An item without occurrences keeps 0 here, which spares the coefficient a table with
            // an empty margin.
            if (ni != 0 && nj != 0) {
                const double a = c(i, j);
                // The arguments are the four cells of a 2x2 table: both, only j, only i, neither.
                // With 100 segments, ni = 20, nj = 10 and a = 5 they are 5, 5, 15 and 75.
                v = PhiCoefficient(a, nj - a, ni - a, segments - (ni + nj - a));
            }
            s(i, j) = s(j, i) = v;
        }
    }
    return s;
}

RealMatrix SecondOrder(const RealMatrix& similarity)
{
    const int n = similarity.n;
    // A view on the matrix's own cells, not a copy; it relies on the cells lying row after row, n
    // x n of them.
    Eigen::Map<const Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>> s(
        similarity.cells.data(), n, n);
    Eigen::MatrixXd centred = s.rowwise() - s.colwise().mean();
    Eigen::VectorXd norms = centred.colwise().norm();
    // Cell (i, j) is the dot product of two centred columns; divided by both norms it is their
    // Pearson correlation, as the factors for the column length cancel out.
    Eigen::MatrixXd product = centred.transpose() * centred;
    RealMatrix out;
    out.resize(n, 0.0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            out(i, j) = i == j ? 1.0 : product(i, j) / (norms(i) * norms(j));
    return out;
}

void MixMatrices(RealMatrix& similarity, const RealMatrix& secondOrder)
{
    // Only the first matrix's size bounds the loop, so both must have the same dimensions.
    for (std::size_t i = 0; i < similarity.cells.size(); ++i)
        similarity.cells[i] = (similarity.cells[i] + secondOrder.cells[i]) / 2.0;
}

int LowestMax(const double slotValues[3])
{
    // The result counts from 1, so callers subtract 1 to index. Ties still give a lowest slot:
    // three zeros yield 3, and 0, 0, 0.2 yields 2.
    if (slotValues[0] < slotValues[1] && slotValues[0] < slotValues[2])
        return 1;
    if (!(slotValues[1] < slotValues[2]))
        return 3;
    return 2;
}

PruningResult PruneItems(const RealMatrix& s, const QStringList& names, double w, int topics, int cap)
{
    PruningResult r;
    const int n = s.n;
    // The limit falls as topics per item rise and varies with the square of the weight. For 20
    // topics, 1000 items and w = 0.3, b is 0.06102 and the threshold about 0.1289, so an item
    // needs a sum above about 0.387.
    const double b = topics * -0.5895 / n + 0.1164 + -0.1453 * w;
    r.threshold = 0.7547 * w * w + b;
    std::vector<std::pair<double, int>> listed; // (sum, item)
    for (int i = 0; i < n; ++i) {
        double slotValues[3] = { 0, 0, 0 };
        for (int j = 0; j < n; ++j) {
            if (j == i)
                continue;
            const double v = s(i, j);
            // Being above some slot means being above the lowest, so replacing that one keeps the
            // three highest. Values 0.2, 0.5, 0.1, 0.4 end as 0.4, 0.5, 0.2. Slots start at 0, so
            // negative similarities never enter.
            if (v > slotValues[0] || v > slotValues[1] || v > slotValues[2])
                slotValues[LowestMax(slotValues) - 1] = v;
        }
        const double sum = slotValues[0] + slotValues[1] + slotValues[2];
        if (3 * r.threshold >= sum)
            r.pruned << names.value(i);
        else
            listed.emplace_back(sum, i);
    }
    if (int(listed.size()) > cap) {
        // The key "10 + sum" with 3 decimals orders the items; equal keys keep list order.
        std::stable_sort(listed.begin(), listed.end(), [](const auto& x, const auto& y) {
            // Sums of 0.3861 and 0.3864 both round to 386 and count as equal; the stable sort
            // leaves the earlier item in front, where it is dropped first.
            return std::llround(x.first * 1000) < std::llround(y.first * 1000);
        });
        const std::size_t drop = listed.size() - std::size_t(cap);
        for (std::size_t i = 0; i < drop; ++i)
            r.pruned << names.value(listed[i].second);
        listed.erase(listed.begin(), listed.begin() + std::ptrdiff_t(drop));
    }
    for (const auto& [sum, i] : listed)
        r.kept.push_back(i);
    // The cap may have left the items ordered by sum; sorting the indices brings back list order.
    std::sort(r.kept.begin(), r.kept.end());
    r.pruned.sort();
    return r;
}

QString JoinKeywords(const QStringList& items)
{
    QStringList out;
    for (const QString& item : items) {
        bool quote = false;
        for (QChar ch : item)
            if (ch == QLatin1Char(' ') || ch.unicode() < 32 || ch == QLatin1Char('"') || ch == QLatin1Char(';'))
                quote = true;
        if (quote) {
            QString q = item;
            // Inner quotes are doubled before the outer pair is added, so the enclosing quotes
            // stay single.
            q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            out << QLatin1Char('"') + q + QLatin1Char('"');
        } else {
            out << item;
        }
    }
    return out.join(QStringLiteral("; "));
}

bool ExtractTopics(const FactorTable& f, int topicCount, int wordCount, double w, bool factorAnalysis,
    std::vector<ExtractedTopic>& topics, std::map<QString, int>& table, QString* error)
{
    // Both outputs are emptied first, but a failure further down leaves the topics read so far in
    // them; callers must go by the return value.
    topics.clear();
    table.clear();
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (f.names.size() < wordCount)
        return fail(QStringLiteral("The result file names %1 items, not %2.").arg(f.names.size()).arg(wordCount));
    if (int(f.rows.size()) < topicCount)
        return fail(QStringLiteral("The result file holds %1 topics, not %2.").arg(f.rows.size()).arg(topicCount));
    // Compares the rounded loadings, then the UTF-8 bytes of the names, so equal loadings get the
    // same order under every locale.
    auto order = [](const TopicItem& a, const TopicItem& b) {
        if (a.loading != b.loading)
            return a.loading > b.loading;
        return a.name.toUtf8() < b.name.toUtf8();
    };
    for (int t = 0; t < topicCount; ++t) {
        const std::vector<QString>& fields = f.rows[std::size_t(t)];
        // A factor analysis row carries one more field, the eigenvalue, behind the word loadings.
        if (int(fields.size()) < wordCount + (factorAnalysis ? 1 : 0))
            return fail(QStringLiteral("Line %1 of the result file holds too few values.").arg(t + 2));
        ExtractedTopic topic;
        for (int i = 0; i < wordCount; ++i) {
            double x = 0;
            if (!readNumber(fields[std::size_t(i)], &x))
                return fail(QStringLiteral("Line %1, value %2 of the result file: \"%3\" is not a number.")
                                .arg(t + 2)
                                .arg(i + 1)
                                .arg(fields[std::size_t(i)]));
            const TopicItem item { f.names[i], int(std::lround(x * 10000)) };
            topic.full.push_back(item);
            // The unrounded value is tested: with w = 0.3, a loading of 0.29996 is stored as 3000
            // but not kept.
            if (x >= w) {
                topic.kept.push_back(item);
                // Topic numbers in the keys start at 1; GetTopicWordLoading builds its keys in the
                // same form.
                table[item.name + QLatin1Char('\t') + QString::number(t + 1)] = item.loading;
            }
        }
        std::sort(topic.full.begin(), topic.full.end(), order);
        std::sort(topic.kept.begin(), topic.kept.end(), order);
        QStringList names;
        for (const TopicItem& item : topic.kept)
            names << item.name;
        topic.keywords = JoinKeywords(names);
        // The mean of the ten top loadings; fewer items than ten are averaged as they are.
        const int top = std::min<int>(10, int(topic.full.size()));
        double sum = 0;
        for (int i = 0; i < top; ++i)
            sum += topic.full[std::size_t(i)].loading;
        // Dividing by 10000 undoes the integer scaling: loadings 5000 and 3000 give 8000 / 20000 =
        // 0.4.
        topic.coherence = top > 0 ? sum / (top * 10000.0) : 0.0;
        if (factorAnalysis) {
            double e = 0;
            if (!readNumber(fields[std::size_t(wordCount)], &e))
                return fail(QStringLiteral("Line %1 of the result file: the eigenvalue \"%2\" is not a number.")
                                .arg(t + 2)
                                .arg(fields[std::size_t(wordCount)]));
            topic.eigenvalue = e;
            topic.hasEigenvalue = true;
        }
        topics.push_back(std::move(topic));
    }
    return true;
}

namespace
{
    struct Sums {
        double r = 0, q = 0, npmi = 0;
        int pairs = 0;
    };

    // Takes the root of the magnitude and keeps the sign, so -0.25 becomes -0.5; switched off, the
    // value passes unchanged.
    double signedSqrt(double x, bool on)
    {
        return on ? (x < 0 ? -std::sqrt(-x) : std::sqrt(x)) : x;
    }

    void addPair(Sums& s, const CountMatrix& c, double total, int j, int k, bool on)
    {
        const double a = c(j, k);
        const double b = double(c(k, k)) - a;
        const double cc = double(c(j, j)) - a;
        const double d = total - (a + b + cc);
        // Yule's Q with 1 added to both discordant cells, which keeps the denominator above 0 when
        // either is empty. For a = 5, b = 5, cc = 15, d = 75 it is (375 - 96) / (375 + 96), about
        // 0.592.
        const double q = (a * d - (b + 1) * (cc + 1)) / (a * d + (b + 1) * (cc + 1));
        s.q += signedSqrt(q, on);
        s.npmi += signedSqrt(NormalizedPmi(total, c(k, k), c(j, j), a), on);
        s.r += signedSqrt(PhiCoefficient(a, b, cc, d), on);
        ++s.pairs;
    }

    double average(double sum, int pairs, bool on)
    {
        if (pairs == 0)
            return 0;
        const double m = sum / pairs;
        // Squaring brings the mean of the roots back to the measure's scale: 0.09 and 0.25 have
        // roots 0.3 and 0.5, mean 0.4, result 0.16.
        return on ? m * m : m;
    }
} // namespace

CoherenceMetrics ComputeMetrics(const CountMatrix& c, double total, const std::vector<std::vector<int>>& topTen,
    bool on)
{
    CoherenceMetrics m;
    Sums all;
    for (int j = 0; j < c.n; ++j)
        for (int k = j + 1; k < c.n; ++k)
            addPair(all, c, total, j, k, on);
    m.allR = average(all.r, all.pairs, on);
    m.allQ = average(all.q, all.pairs, on);
    m.allNpmi = average(all.npmi, all.pairs, on);

    const int topics = int(topTen.size());
    std::set<int> unique;
    double sumR = 0, sumQ = 0, sumN = 0, ratioR = 0, ratioQ = 0, ratioN = 0;
    for (int t = 0; t < topics; ++t) {
        const std::vector<int>& items = topTen[std::size_t(t)];
        unique.insert(items.begin(), items.end());
        Sums within, between;
        for (std::size_t a = 0; a < items.size(); ++a)
            for (std::size_t b = a + 1; b < items.size(); ++b)
                addPair(within, c, total, items[a], items[b], on);
        // Pairs each item with the items of all other topics. An item listed in two topics also
        // meets itself, its diagonal count then standing for the co-occurrence.
        for (int item : items)
            for (int u = 0; u < topics; ++u)
                if (u != t)
                    for (int other : topTen[std::size_t(u)])
                        addPair(between, c, total, item, other, on);
        const double wr = average(within.r, within.pairs, on), wq = average(within.q, within.pairs, on),
                     wn = average(within.npmi, within.pairs, on);
        m.withinR.push_back(wr);
        m.withinQ.push_back(wq);
        m.withinNpmi.push_back(wn);
        sumR += wr;
        sumQ += wq;
        sumN += wn;
        // Adding 1 moves measures that run from -1 to 1 into 0 to 2 before dividing: 0.4 within
        // and 0.1 between give 1.4 / 1.1, about 1.27.
        ratioR += (wr + 1) / (average(between.r, between.pairs, on) + 1);
        ratioQ += (wq + 1) / (average(between.q, between.pairs, on) + 1);
        ratioN += (wn + 1) / (average(between.npmi, between.pairs, on) + 1);
    }
    if (topics > 0) {
        m.coherenceR = sumR / topics;
        m.coherenceQ = sumQ / topics;
        m.coherenceNpmi = sumN / topics;
        m.ratioR = ratioR / topics;
        m.ratioQ = ratioQ / topics;
        m.ratioNpmi = ratioN / topics;
    }
    m.uniqueWords = int(unique.size());
    m.slotCount = topics * 10;
    // These divide the mean coherence by the level of all item pairs, whereas the ratio fields
    // average one quotient per topic.
    m.relativeR = (m.coherenceR + 1) / (m.allR + 1);
    m.relativeQ = (m.coherenceQ + 1) / (m.allQ + 1);
    m.relativeNpmi = (m.coherenceNpmi + 1) / (m.allNpmi + 1);
    return m;
}

} // namespace vx

namespace vx
{

double GetTopicWordLoading(const std::map<QString, int>& table, const QString& item, const QString& topicNumbers)
{
    if (item.contains(QLatin1Char(' ')))
        return 1.0;
    const QString numbers = topicNumbers.trimmed();
    const auto exact = table.find(item + QLatin1Char('\t') + numbers);
    if (exact != table.end())
        return exact->second * 0.0001;
    double best = 0.0;
    // Blanks around the list and around each number make whole numbers match: " 3 " is not found
    // in " 13 5 ".
    const QString within = QLatin1Char(' ') + numbers + QLatin1Char(' ');
    const QString prefix = item + QLatin1Char('\t');
    // The sorted map keeps an item's entries together, so the walk ends at the first other key;
    // the TAB in the prefix keeps "art" from reaching "artist".
    for (auto it = table.lower_bound(prefix); it != table.end() && it->first.startsWith(prefix); ++it) {
        const QString number = it->first.mid(prefix.size());
        if (within.contains(QLatin1Char(' ') + number + QLatin1Char(' ')))
            best = std::max(best, it->second * 0.0001);
    }
    return best;
}

QStringList SplitKeywords(const QString& keywords)
{
    // Split before trimming, so the "; " that ends an enriched text separates its last item too.
    QString text = keywords;
    // Only ";" followed by a blank separates, so a bare ";" stays inside its item.
    text.replace(QStringLiteral("; "), QStringLiteral("\n"));
    text.replace(QStringLiteral("\r"), QStringLiteral("\n"));
    QStringList items;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (const QString item = line.trimmed(); !item.isEmpty())
            items << item;
    return items;
}

TopicFrequency SumTopicFrequencies(
    const std::vector<std::pair<int, double>>& weighted, const std::vector<std::vector<double>>& records)
{
    TopicFrequency f;
    for (const std::vector<double>& record : records) {
        double s = 0;
        // A position that is negative or past the record's end adds nothing, which also covers
        // empty records.
        for (const auto& [position, weight] : weighted)
            if (position >= 0 && std::size_t(position) < record.size())
                s += record[std::size_t(position)] * weight;
        // Truncation happens per record, not on the total: sums 0.6 and 1.7 add 0 and 1, and only
        // the second counts as a case.
        f.frequency += qint64(s);
        if (s >= 1)
            ++f.cases;
    }
    return f;
}

} // namespace vx
