// Multidimensional scaling: places n items in two or three dimensions so that the distances between the
// points reproduce an n x n dissimilarity matrix. A run starts from a random configuration (the
// program-wide generator, reproducible through its seed) or from classical scaling, improves it by
// stress majorization (Guttman transforms) until the stress stops changing, and rescales every dimension
// to a fixed range. The co-occurrence maps keep a 2-D and a 3-D engine, the link diagram one.
#pragma once

#include "clustering/NumericArrays.h"

#include <QString>

#include <functional>

namespace vx
{

struct FormulaRandom;

class ScalingEngine
{
public:
    // The random start and the classical start's empty dimensions draw from random (the program's
    // generator, which formulas share).
    explicit ScalingEngine(FormulaRandom& random)
        : random_(&random)
    {
    }

    // Called after every iteration with its number; it may set stop.
    std::function<void(int iteration)> progress;

    // Options set before Execute.
    int scale = 0; // every dimension's largest absolute coordinate after the run (maps 1, link diagram 10)
    bool classicalStart = false;
    qint32 seed = 0; // when not 0, seeds the generator before the random start
    bool stop = false; // set by the caller to end the iterations; cleared when a run starts

    // Results of the last run.
    Matrix2d configuration; // n rows x dimensions columns
    double stress = 0; // stress-1
    int iterations = 0;
    double elapsed = 0; // seconds
    qint32 seedUsed = 0; // the generator's seed when the random start was drawn
    bool randomStart = false;
    int dimensions = 0;
    bool busy = false;
    // Empty after a sound run; otherwise what ended it early ("Negative DHat!", a failed classical start).
    // Callers show it: the configuration then stays as the last completed step left it.
    QString failure;

    // The whole computation into the configuration. The classical start always uses tolerance 1e-8 and at
    // most 1000 iterations of the eigen solver.
    void Execute(const Matrix2d& dissimilarities, int dims, int maxIterations, double tolerance);
    // The majorization loop from the current configuration; at least two iterations run unless stopped
    // during the first (none when maxIterations is below 1).
    void Iterate(const Matrix2d& dissimilarities, int maxIterations, double tolerance);
    // Classical (Torgerson) scaling of the double-centred squared dissimilarities into the configuration.
    void ClassicalScaling(const Matrix2d& dissimilarities, double tolerance, int maxIterations);
    // Each dimension multiplied by scale / its largest absolute coordinate; a dimension whose coordinates
    // are all 0 is left as it is.
    void NormalizeConfiguration();
    // Euclidean distance of points a and b (from 1) over the first two or three coordinates.
    double PointDistance(int a, int b) const;
    // Pearson correlation of the dissimilarities and the configuration's distances over every cell of the
    // n x n matrix (the diagonal as (0, 0)); -9 when either series does not vary.
    double GetFitCorrelation(const Matrix2d& dissimilarities) const;
    void FreeResults();

private:
    FormulaRandom* random_;
};

// The random start: the generator's seed is returned (seed used), then each row's coordinates drawn in
// turn as 10 x random - 5.
qint32 RandomConfiguration(Matrix2d& configuration, FormulaRandom& random);
// -d^2 / 2 of every cell, then double centring by the row and column means and the grand mean.
void DoubleCenter(Matrix2d& b);
// Stress-1 of the distances against the disparities over the lower triangle; 0 when every distance is 0.
// Both matrices hold the lower triangle row by row (i > j), n (n - 1) / 2 cells.
double ComputeStress(const std::vector<double>& distances, const std::vector<double>& disparities);

} // namespace vx
