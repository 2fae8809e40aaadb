// Naive Bayes 10-fold validation over the sample's addresses cut into documents of 100 words (2,000
// features, the party as the class), once and ten times over, on one thread, beside scikit-learn's MultinomialNB on the
// same matrix and folds (bench/nb_peer.py, run by Debian's Python). Prints our seconds, the peer's and their ratio, and
// both accuracies (they agree: the models are the same). Each case's counts are read as the program reads them
// from the engine: its positive counts alone.
#include "SampleDocuments.h"

#include "classification/Learning.h"
#include "data/transform/Formula.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vx;

namespace
{

constexpr int kFeatures = 2'000;
constexpr int kWordsPerDocument = 100;
constexpr quint32 kSeed = 42;

const vxbench::SampleDocuments& sample()
{
    static const vxbench::SampleDocuments s
        = vxbench::ReadSampleDocuments(QStringLiteral(VX_SAMPLE_DATA), kFeatures, kWordsPerDocument);
    return s;
}

template <typename T> void writeRaw(const QString& path, const std::vector<T>& v)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)
        || f.write(reinterpret_cast<const char*>(v.data()), qint64(v.size() * sizeof(T)))
            != qint64(v.size() * sizeof(T)))
        qFatal("cannot write %s", qPrintable(path));
}

// The peer's seconds and accuracy, or an empty pair when it did not run.
std::pair<double, double> runPeer(const vxbench::SampleDocuments& s, const std::vector<int>& folds)
{
    QTemporaryDir dir;
    std::vector<qint32> rows, cols, classes(s.classOf.begin(), s.classOf.end()), foldOf(folds.begin(), folds.end());
    std::vector<double> values;
    for (size_t d = 0; d < s.rows.size(); ++d)
        for (const auto& [feature, count] : s.rows[d]) {
            rows.push_back(qint32(d));
            cols.push_back(feature);
            values.push_back(count);
        }
    writeRaw(dir.filePath("rows"), rows);
    writeRaw(dir.filePath("cols"), cols);
    writeRaw(dir.filePath("values"), values);
    writeRaw(dir.filePath("classes"), classes);
    writeRaw(dir.filePath("folds"), foldOf);
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral(VX_SOURCE_DIR "/bench/nb_peer.py"), dir.path(), QString::number(kFeatures) });
    if (!py.waitForFinished(1'800'000) || py.exitCode() != 0) {
        fprintf(stderr, "nb_peer.py: %s\n", py.readAllStandardError().constData());
        return { 0, 0 };
    }
    const QStringList out = QString::fromUtf8(py.readAllStandardOutput()).split(' ');
    return { out.value(0).toDouble(), out.value(1).toDouble() };
}

void naiveBayesTenFoldsVsSklearn(benchmark::State& state)
{
    if (sample().rows.empty()) {
        state.SkipWithError("no addresses (scripts/make_sample.sh fetches them)");
        return;
    }
    const vxbench::SampleDocuments s = vxbench::Repeated(sample(), int(state.range(0)));
    const int docs = int(s.rows.size());
    std::vector<CaseRecord> records(static_cast<size_t>(docs));
    for (int d = 0; d < docs; ++d) {
        records[size_t(d)].caseNumber = d + 1;
        records[size_t(d)].classValue = QString::number(s.classOf[size_t(d)]);
        records[size_t(d)].wordCount = kWordsPerDocument;
    }
    // The folds our validation draws, for the peer.
    FormulaRandom random;
    random.seed = kSeed;
    std::vector<int> folds(static_cast<size_t>(docs));
    for (int& f : folds)
        f = int(random.below(10)) + 1;

    LearningContext c;
    c.records = &records;
    c.featureCount = kFeatures;
    c.options.method = ClassifierMethod::NaiveBayes;
    c.options.validation = ValidationMethod::Folds10;
    c.options.learnUsing = LearnUsing::KeywordFrequency;
    c.options.uniformPrior = true;
    // The engine's frequency array of a case: every feature and the case's word count last.
    c.frequencies = [&s](int caseNumber) {
        std::vector<double> f(kFeatures + 1, 0.0);
        for (const auto& [feature, count] : s.rows[size_t(caseNumber - 1)])
            f[size_t(feature)] = count;
        f[kFeatures] = kWordsPerDocument;
        return f;
    };
    // The same case's positive counts, as the engine exports them without the zeros.
    c.positiveFrequencies = [&s](int caseNumber) {
        CasePositiveCounts k;
        for (const auto& [feature, count] : s.rows[size_t(caseNumber - 1)])
            if (count > 0)
                k.values.emplace_back(feature, count);
        k.engineTotal = kWordsPerDocument;
        return k;
    };
    NaiveBayes bayes;
    NearestNeighbours knn;
    ValidationTally tally;
    double ours = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        random.seed = kSeed;
        LearnCaseRecords(c, bayes, knn, random);
        random.seed = kSeed;
        tally.clear();
        TestCaseRecords(c, bayes, knn, random, tally);
        ours = double(timer.nsecsElapsed()) / 1e9;
    }
    const auto [peer, peerAccuracy] = runPeer(s, folds);
    state.counters["docs"] = docs;
    state.counters["MB"] = s.textBytes / 1e6;
    state.counters["ours_s"] = ours;
    state.counters["sklearn_s"] = peer;
    state.counters["ratio"] = peer > 0 ? ours / peer : 0;
    state.counters["accuracy"] = double(tally.correct) / docs;
    state.counters["sklearn_accuracy"] = peerAccuracy;
}
BENCHMARK(naiveBayesTenFoldsVsSklearn)->ArgName("times")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
