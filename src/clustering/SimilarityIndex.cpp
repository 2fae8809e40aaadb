// Similarity indices of keyword pairs.
#include "clustering/SimilarityIndex.h"

#include "common/stats/Proximity.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace vx
{

QStringList SimilarityIndexCaptions()
{
    // The English names: the proximity plot takes its column's name from them; the index list shows them
    // translated (SimilarityIndexCaption).
    return { QStringLiteral(QT_TRANSLATE_NOOP("SimilarityIndex", "Jaccard's coefficient (occurrence)")),
        QStringLiteral(QT_TRANSLATE_NOOP("SimilarityIndex", "Sorensen's coefficient (occurrence)")),
        QStringLiteral(QT_TRANSLATE_NOOP("SimilarityIndex", "Adjusted Phi coefficient (occurrence)")),
        QStringLiteral(QT_TRANSLATE_NOOP("SimilarityIndex", "Cosine theta (frequency)")),
        QStringLiteral(QT_TRANSLATE_NOOP("SimilarityIndex", "Inclusion index (occurrence)")),
        QStringLiteral(QT_TRANSLATE_NOOP("SimilarityIndex", "Association Strength (occurrence)")) };
}

QStringList TranslatedSimilarityIndexCaptions()
{
    QStringList captions;
    // The context given here must match the one in the QT_TRANSLATE_NOOP marks, or the lookup
    // finds nothing and returns the English text.
    for (const QString& caption : SimilarityIndexCaptions())
        captions << QCoreApplication::translate("SimilarityIndex", caption.toUtf8().constData());
    return captions;
}

double SimilarityValue(SimilarityIndex index, const PairCounts& counts, bool* failed)
{
    // The four cells of the pair's 2 x 2 table: both keywords, only the first, only the second,
    // neither. With 10 units, ni = 5, nj = 4 and a = 3 they are 3, 2, 1 and 4; Jaccard is then 3 /
    // 6 = 0.5, Sorensen 6 / 9 = 0.67 and association strength 9 / 20 = 0.45.
    const double a = counts.a;
    const double b = counts.ni - a;
    const double c = counts.nj - a;
    const double d = counts.units - (a + b + c);
    bool bad = false;
    double value = 0;
    // Marks the whole index as failed instead of letting an infinity or NaN through; the 0 it
    // returns is only a placeholder.
    const auto divide = [&](double numerator, double denominator) {
        if (denominator == 0 || !std::isfinite(numerator) || !std::isfinite(denominator)) {
            bad = true;
            return 0.0;
        }
        return numerator / denominator;
    };
    switch (index) {
    case SimilarityIndex::Jaccard:
        value = divide(a, a + b + c);
        break;
    case SimilarityIndex::Sorensen:
        value = divide(2 * a, 2 * a + b + c);
        break;
    case SimilarityIndex::AdjustedPhi:
        value = PhiCoefficient(a, b, c, d);
        break;
    case SimilarityIndex::CosineTheta:
        // An empty frequency cell is a valid similarity of 0, not a failure.
        value = counts.frequencyCell > 0 ? std::sqrt(counts.frequencyCell) / kFrequencyCellRoot : 0.0;
        break;
    case SimilarityIndex::Inclusion: {
        const double expected = divide(counts.ni * counts.nj, counts.units - (a + b + c));
        // Without this exit the placeholder 0 from a failed division would be used as a real
        // expected count.
        if (bad)
            break;
        // A count below the expected one leaves the value at 0 without marking a failure.
        if (a >= expected)
            value = divide(a - expected, std::min(counts.ni - expected, counts.nj - expected));
        break;
    }
    case SimilarityIndex::AssociationStrength:
        value = divide(a * a, counts.ni * counts.nj);
        break;
    }
    // Catches what did not pass through divide, such as the result of PhiCoefficient.
    if (!std::isfinite(value)) {
        bad = true;
        value = 0;
    }
    // The flag is the only way to tell an undefined index from a true 0, as both return 0; callers
    // that do not care may pass null.
    if (failed)
        *failed = bad;
    return bad ? 0.0 : value;
}

} // namespace vx
