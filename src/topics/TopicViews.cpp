// The detailed views of a topic model (see TopicViews.h).
#include "topics/TopicViews.h"

#include <QRegularExpression>

#include <algorithm>
#include <numeric>

namespace vx
{

// Every comma becomes a point before the parse, so a grouped number such as "1,234.5" turns into
// "1.234.5", fails and gives 0. The caller cannot tell such a cell from a real zero.
double ReadEitherDecimal(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

// For 0.2, 0.7, 0.1 the largest value is 0.7 on topic 2 and the key is 1 - 0.7 + 2 = 2.3; a row
// peaking at 0.4 on the same topic gets 2.6 and follows it. The blocks stay apart as long as
// loadings lie between 0 and 1, since topic t then fills the keys from t to t + 1. A row without a
// positive value gets 1 and stands at the front.
double LoadingSortKey(const std::vector<double>& values)
{
    double m = 0;
    int t = 0;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] > m) {
            m = values[i];
            t = int(i) + 1;
        }
    return 1 - m + t;
}

// Turns the table round: the file has one line per factor, the view one row per item, so item i
// collects field i of each factor line.
LoadingsView BuildLoadingsView(const FactorTable& table, bool factorAnalysis)
{
    LoadingsView view;
    QStringList names = table.names;
    // "FACTORS.OUT" names its two last fields; they are no items.
    if (factorAnalysis && names.size() >= 2)
        names = names.mid(0, names.size() - 2);
    // The pointers refer to the rows of the caller's table, so no fields are copied. A blank line
    // arrives as one empty field and is left out, as it would otherwise count as a topic.
    std::vector<const std::vector<QString>*> factors;
    for (const std::vector<QString>& row : table.rows)
        if (!(row.size() == 1 && row[0].trimmed().isEmpty()) && !row.empty())
            factors.push_back(&row);
    const int topicCount = int(factors.size());
    for (int t = 1; t <= topicCount; ++t)
        view.topics << QStringLiteral("Topic ") + QString::number(t);
    for (int i = 0; i < names.size(); ++i) {
        LoadingsView::Row row;
        row.item = names[i];
        // A factor line shorter than the names gives 0 for the items it does not reach.
        for (const std::vector<QString>* factor : factors)
            row.values.push_back(std::size_t(i) < factor->size() ? ReadEitherDecimal((*factor)[std::size_t(i)]) : 0.0);
        row.key = LoadingSortKey(row.values);
        view.rows.push_back(std::move(row));
    }
    // The stable sort keeps items with equal keys in the order of the file.
    std::stable_sort(view.rows.begin(), view.rows.end(),
        [](const LoadingsView::Row& a, const LoadingsView::Row& b) { return a.key < b.key; });
    if (factorAnalysis) {
        double total = 0;
        for (int k = 1; k <= topicCount; ++k) {
            const std::vector<QString>& f = *factors[std::size_t(k - 1)];
            const std::size_t n = std::size_t(names.size());
            // The two last names were cut off above, so the count of items is also the index of
            // the eigenvalue, and the proportion of variance follows it. With 3 items, f[3] is the
            // eigenvalue and an f[4] of 0.25 shows as "25.00%".
            const QString eigenvalue = n < f.size() ? f[n] : QString();
            const double percent = (n + 1 < f.size() ? ReadEitherDecimal(f[n + 1]) : 0.0) * 100;
            // The running total adds the unrounded percentages, so it may differ in the last digit
            // from the sum of those shown.
            total += percent;
            view.summary.push_back({ QString::number(k), eigenvalue, QString::number(percent, 'f', 2) + QLatin1Char('%'),
                QString::number(total, 'f', 2) + QLatin1Char('%') });
            view.scree.emplace_back(k, ReadEitherDecimal(eigenvalue));
        }
    }
    return view;
}

QStringList PairTableItems(const QString& keywords)
{
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    return keywords.split(separators, Qt::SkipEmptyParts);
}

namespace
{
    PairCells emptyCells(qsizetype n)
    {
        return PairCells(std::size_t(n), std::vector<QString>(std::size_t(n)));
    }
} // namespace

// With a = 10, b = 5 and c = 4, Jaccard is 4 / 11 = "0.364" and inclusion 4 / 5 = "0.800". An item
// missing from the labels keeps its row and column empty.
PairCells PairTableFromCounts(const QStringList& items, PairMetric metric, const QStringList& labels,
    const std::function<double(int, int)>& count)
{
    PairCells cells = emptyCells(items.size());
    for (int p = 0; p < items.size(); ++p) {
        const int i = int(labels.indexOf(items[p].trimmed()));
        if (i < 0)
            continue;
        for (int q = p + 1; q < items.size(); ++q) {
            const int j = int(labels.indexOf(items[q].trimmed()));
            if (j < 0)
                continue;
            // The smaller index goes first, so the callback is asked only for the diagonal and the
            // upper triangle.
            const double a = count(i, i), b = count(j, j), c = count(std::min(i, j), std::max(i, j));
            const double denominator = metric == PairMetric::Inclusion ? std::min(a, b) : a + b - c;
            if (denominator <= 0)
                continue;
            const QString v = QString::number(c / denominator, 'f', 3);
            cells[std::size_t(p)][std::size_t(q)] = v;
            cells[std::size_t(q)][std::size_t(p)] = v;
        }
    }
    return cells;
}

PairCells PairTableFromCorrelation(
    const QStringList& items, const QStringList& efaLines, const QString& efaVariableNames, QString* message)
{
    PairCells cells = emptyCells(items.size());
    const QString text = efaLines.join(QLatin1Char('\n'));
    QStringList names = efaVariableNames.split(QLatin1Char(','));
    // A name stays when the file holds its variable ("VAR" and its number as a whole word).
    for (int k = int(names.size()) - 1; k >= 1; --k) {
        // Entry 0 is the first name, so name k belongs to variable k - 1. The word boundaries keep
        // "VAR1" from being found in "VAR10". Going down from the last name matters: a removal
        // moves only names already tested, so k - 1 still fits the others.
        const QRegularExpression variable(QStringLiteral("\\bVAR%1\\b").arg(k - 1));
        if (!text.contains(variable))
            names.removeAt(k);
    }
    bool told = false;
    for (int p = 0; p < items.size(); ++p) {
        const int e = int(names.indexOf(items[p].trimmed()));
        // This covers both an item not found (-1) and a match with the first name at 0, which has
        // no row.
        if (e < 1)
            continue;
        for (int q = p + 1; q < items.size(); ++q) {
            const int f = int(names.indexOf(items[q].trimmed()));
            if (f < 1)
                continue;
            // Line e + 2 and field f + 1, both counted from 1.
            if (e + 1 >= efaLines.size()) {
                if (message && !told)
                    *message = QString::number(e) + QStringLiteral("  ") + QString::number(efaLines.size());
                told = true;
                continue;
            }
            // After the dropping, positions follow the rows that are present: if "VAR1" is
            // missing, the third item moves from position 3 to 2, and its row is efaLines[3],
            // after the title, the header and "VAR0".
            const QStringList fields = efaLines[e + 1].split(QLatin1Char(' '));
            if (f >= fields.size())
                continue;
            cells[std::size_t(p)][std::size_t(q)] = fields[f];
            cells[std::size_t(q)][std::size_t(p)] = fields[f];
        }
    }
    return cells;
}

// The title and the header take indexes 0 and 1, so variable i stands at index i + 2, where
// PairTableFromCorrelation looks for it. The callback is asked for all n x n values, the diagonal
// included.
QStringList EfaCorrelationLines(int n, const std::function<double(int, int)>& value)
{
    QStringList lines { QStringLiteral("Correlation matrix") };
    QStringList header;
    for (int i = 0; i < n; ++i)
        header << QStringLiteral("VAR%1").arg(i);
    lines << header.join(QLatin1Char(' '));
    for (int i = 0; i < n; ++i) {
        QStringList row { QStringLiteral("VAR%1").arg(i) };
        for (int j = 0; j < n; ++j)
            row << QString::number(value(i, j), 'f', 4);
        lines << row.join(QLatin1Char(' '));
    }
    return lines;
}

// The first name fills position 0, which puts item i at position i + 1, in step with the label
// field that opens each matrix row. The names must hold no comma, as the reader splits at it.
QString EfaVariableNamesText(const QStringList& names)
{
    return (QStringList { QStringLiteral("ITEM") } + names).join(QLatin1Char(','));
}

} // namespace vx
