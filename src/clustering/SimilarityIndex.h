// The six similarity indices of two keywords, from the units (cases, documents, paragraphs, sentences or
// word windows) that hold each of them and both, and the second-order cosine of their profiles.
#pragma once

#include <QString>
#include <QStringList>

namespace vx
{

// The "Index:" choices in their order; the number is the index code the window keeps.
enum class SimilarityIndex {
    Jaccard = 1,
    Sorensen = 2,
    AdjustedPhi = 3,
    CosineTheta = 4,
    Inclusion = 5,
    AssociationStrength = 6,
};

// The captions of the "Index:" list, in code order, in English (what code and column names rely on).
QStringList SimilarityIndexCaptions();
// The same as the user reads them.
QStringList TranslatedSimilarityIndexCaptions();

// The counts of a pair (i, j), each a whole number of units: N units in all, ni with item i, nj with
// item j, a with both; b = ni - a, c = nj - a, d = N - (a + b + c). frequencyCell is the text engine's
// frequency-matrix cell of the pair, the squared cosine of the two items' frequency profiles x 10^8.
struct PairCounts {
    double a = 0;
    double ni = 0;
    double nj = 0;
    double units = 0;
    double frequencyCell = 0;
};

// The index value of the pair. A calculation that fails gives 0 and sets *failed (only Jaccard's
// failures are reported, to developers). The inclusion index of a pair in which every unit holds one of
// the two items (N = a + b + c) has no expected count: such a pair gets 0.
double SimilarityValue(SimilarityIndex index, const PairCounts& counts, bool* failed = nullptr);

// The scale factor of the engine's frequency matrix: the cosine is the square root of a cell divided
// by this.
inline constexpr double kFrequencyCellRoot = 10000.0;

} // namespace vx
