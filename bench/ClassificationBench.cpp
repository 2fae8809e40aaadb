// Classification at the size of a large coded corpus: 20,000 documents, 2,000 features, 5 classes, about
// 60 features present in a document. RUN's preparation (the class-by-feature matrix and the statistics of
// every feature; the aim is under 10 s), a naive Bayes 10-fold validation (under 5 s) and a kNN (k = 30)
// leave-one-out validation (under 60 s), the engine's record frequencies held in memory.
#include "classification/FeatureStatistics.h"
#include "classification/Learning.h"
#include "data/transform/Formula.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

using namespace vx;

namespace
{

// Draws one synthetic corpus in memory and times feature statistics and two validations on it. The
// benchmarks reach it through corpus() and through frequencies(), the callback that turns a case
// number into a dense array of counts. Case numbers, classes and matrix indices start at 1 while
// the vectors start at 0, so the code keeps shifting by one. The corpus is constant once built;
// validate() works on its own copy of the records.
constexpr int kDocs = 20'000;
constexpr int kFeatures = 2'000;
constexpr int kClasses = 5;

// The three vectors run in parallel: index d belongs to case d + 1. A row holds (feature, count)
// pairs in the order drawn and may name a feature more than once.
struct Corpus {
    std::vector<std::vector<std::pair<int, double>>> rows;
    std::vector<CaseRecord> records;
    std::vector<int> caseNumbers;
};

const Corpus& corpus()
{
    // Built on the first call. The benchmarks make that call before their timed loops, so the
    // drawing is not measured.
    static const Corpus c = [] {
        Corpus c;
        QRandomGenerator rng(5);
        for (int d = 0; d < kDocs; ++d) {
            // Classes go round in turn, which gives each exactly 4,000 documents. Class 2, for
            // example, has features 800 to 1199 as its own fifth.
            const int cls = d % kClasses;
            std::vector<std::pair<int, double>> row;
            for (int k = 0; k < 60; ++k) {
                // Half of the words come from the class's own fifth of the features.
                const int f = rng.bounded(2) ? cls * (kFeatures / kClasses) + int(rng.bounded(kFeatures / kClasses))
                                             : int(rng.bounded(kFeatures));
                row.push_back({ f, double(1 + rng.bounded(3)) });
            }
            c.rows.push_back(row);
            CaseRecord r;
            r.caseNumber = d + 1;
            // Must agree with the class preparation() computes from the case number: case 8 has d
            // = 7 and cls = 2, so "3" here and (8 - 1) % 5 + 1 = 3 there.
            r.classValue = QString::number(cls + 1);
            r.wordCount = 300;
            c.records.push_back(r);
            c.caseNumbers.push_back(d + 1);
        }
        return c;
    }();
    return c;
}

// Repeated features are summed: pairs (7, 2) and (7, 3) give f[7] = 5. The extra last slot carries
// the document's word count, the same 300 as in its record; it is a set figure, as 60 draws of at
// most 3 sum to no more than 180.
std::vector<double> frequencies(int caseNumber)
{
    std::vector<double> f(kFeatures + 1, 0.0);
    for (const auto& [feature, n] : corpus().rows[size_t(caseNumber - 1)])
        f[size_t(feature)] += n;
    f[kFeatures] = 300;
    return f;
}

void preparation(benchmark::State& state)
{
    const Corpus& c = corpus();
    for (auto _ : state) {
        const DoubleMatrix m = BuildFeatureClassMatrix(
            kFeatures, kClasses, c.caseNumbers, [](int caseNumber) { return (caseNumber - 1) % kClasses + 1; },
            frequencies, StatBase::Occurrence);
        // A second pass over the cases gathers each feature's total count and the number of cases
        // holding it; a case adds 1 to the latter however high its count.
        std::vector<double> totals(kFeatures, 0.0), cases(kFeatures, 0.0);
        for (int d = 1; d <= kDocs; ++d) {
            const std::vector<double> f = frequencies(d);
            for (int s = 0; s < kFeatures; ++s)
                if (f[size_t(s)] > 0) {
                    totals[size_t(s)] += f[size_t(s)];
                    cases[size_t(s)] += 1;
                }
        }
        const std::vector<QString> labels { "1", "2", "3", "4", "5" };
        for (int s = 0; s < kFeatures; ++s) {
            FeatureClassInput in;
            in.total = totals[size_t(s)];
            in.cases = cases[size_t(s)];
            in.processedCases = kDocs;
            in.totalWords = 300.0 * kDocs;
            // These even shares hold only because the classes go round and 5 divides 20,000: 4,000
            // cases and 1,200,000 words a class.
            in.classCases.assign(kClasses, double(kDocs / kClasses));
            in.classWords.assign(kClasses, 300.0 * kDocs / kClasses);
            for (int w = 1; w <= kClasses; ++w)
                in.cells.push_back(m.Get(s + 1, w));
            benchmark::DoNotOptimize(FindStat(in, StatBase::Occurrence, labels));
        }
    }
}
BENCHMARK(preparation)->Unit(benchmark::kMillisecond)->Iterations(1);

void validate(benchmark::State& state, ClassifierMethod method, ValidationMethod validation)
{
    std::vector<CaseRecord> records = corpus().records;
    LearningContext c;
    c.records = &records;
    c.featureCount = kFeatures;
    c.options.method = method;
    c.options.k = 30;
    c.options.validation = validation;
    c.options.learnUsing = LearnUsing::KeywordFrequency;
    c.frequencies = frequencies;
    NaiveBayes bayes;
    NearestNeighbours knn;
    ValidationTally tally;
    FormulaRandom random;
    for (auto _ : state) {
        // Seeded again before each of the two calls, so that learning and testing start from the
        // same point of the random sequence and each iteration repeats the same run.
        random.seed = 42;
        LearnCaseRecords(c, bayes, knn, random);
        random.seed = 42;
        // The tally outlives the loop, so it is emptied here; the accuracy below divides by one
        // corpus and must count one run.
        tally.clear();
        TestCaseRecords(c, bayes, knn, random, tally);
    }
    state.counters["accuracy"] = double(tally.correct) / kDocs;
}

void naiveBayesTenFolds(benchmark::State& state)
{
    validate(state, ClassifierMethod::NaiveBayes, ValidationMethod::Folds10);
}
BENCHMARK(naiveBayesTenFolds)->Unit(benchmark::kMillisecond)->Iterations(1);

void nearestNeighboursLeaveOneOut(benchmark::State& state)
{
    validate(state, ClassifierMethod::NearestNeighbours, ValidationMethod::LeaveOneOut);
}
BENCHMARK(nearestNeighboursLeaveOneOut)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
