// Keyword and case clustering drivers.
#include "clustering/ClusterDrivers.h"

#include "clustering/WorkFiles.h"
#include "common/files/AtomicFile.h"
#include "common/ParallelChunks.h"
#include "common/stats/Proximity.h"
#include "numeric/matrix/DoubleMatrix.h"
#include "numeric/matrix/SingleMatrix.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <Eigen/Core>

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace vx
{

ClusteringSource::~ClusteringSource() = default;
ClusteringFeedback::~ClusteringFeedback() = default;

namespace
{

    // Runs a clean-up however the scope is left.
    template <typename F> class Finally
    {
    public:
        explicit Finally(F f)
            : f_(std::move(f))
        {
        }
        ~Finally() { f_(); }
        Finally(const Finally&) = delete;
        Finally& operator=(const Finally&) = delete;

    private:
        F f_;
    };

    inline float cell(const SingleMatrix& s, int row, int column)
    {
        return float(s.Get(row, column));
    }

    inline float fastCell(const quint32* row, int column)
    {
        return std::bit_cast<float>(row[column - 1]);
    }

    inline void putCell(quint32* row, int column, float value)
    {
        row[column - 1] = std::bit_cast<quint32>(value);
    }

    // Whole numbers of units from the matrix's single cells; halves go to the even number.
    inline double roundCount(float value)
    {
        return std::nearbyint(double(value));
    }

    inline qint32 countField(double count)
    {
        return count >= 2147483647.0 ? 2147483647 : count <= -2147483648.0 ? qint32(-2147483647 - 1) : qint32(count);
    }

    SimilarityRows rowsOf(SingleMatrix& s, int n)
    {
        SimilarityRows rows;
        rows.reserve(size_t(n));
        for (int r = 1; r <= n; ++r)
            rows.push_back(s.RowPtr(r));
        return rows;
    }

    // The second-order cosines of every pair i < j into `table` (row i, column j), from the first-order
    // matrix S whose diagonal holds counts. With the diagonal left out of a copy D of S, the sums over
    // k other than i and j are (D D^T)(i, j) for the products, and the row's sum of squares less D(i, j)^2
    // for each length.
    void secondOrderTable(const SimilarityRows& s, int n, SingleMatrix& table, ClusteringFeedback& feedback)
    {
        using RowMatrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
        RowMatrix d(n, n);
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < n; ++k)
                d(i, k) = i == k ? 0.0 : double(std::bit_cast<float>(s[size_t(i)][k]));
        const Eigen::VectorXd lengths = d.rowwise().squaredNorm();
        constexpr int kBlock = 128;
        RowMatrix products;
        for (int first = 0; first < n; first += kBlock) {
            const int rows = std::min(kBlock, n - first);
            products.noalias() = d.middleRows(first, rows) * d.transpose();
            for (int r = 0; r < rows; ++r) {
                const int i = first + r;
                quint32* out = table.RowPtr(i + 1);
                for (int j = i + 1; j < n; ++j) {
                    const double dij = d(i, j);
                    const double denominator = (lengths(i) - dij * dij) * (lengths(j) - dij * dij);
                    const double value = denominator > 0 ? products(r, j) / std::sqrt(denominator) : 0.0;
                    putCell(out, j + 1, std::isfinite(value) ? float(value) : 0.0f);
                }
            }
            feedback.setCooccurrenceProgress(double(first + rows) / n * 100.0);
            feedback.processEvents();
        }
    }

    // The clustering proper once S and "CROSSDAT.2" are written: agglomeration, leaf order, schedule and
    // cluster file.
    void agglomerate(SingleMatrix& s, int n, const QStringList& labels, bool keepLevelsAboveOne,
        ClusteringFeedback& feedback, const QString& workFolder, ClusteringOutcome& outcome)
    {
        feedback.setCooccurrenceProgress(0);
        feedback.setStatus(QCoreApplication::translate("ClusterDrivers", "Save map list"));
        feedback.setRecountButtonsVisible(true);
        feedback.setStatus(QCoreApplication::translate("ClusterDrivers", "Computing cluster analysis"));
        const std::vector<ClusterMerge> merges
            = AgglomerateMatrix(s, n, [&](double percent) { feedback.setCooccurrenceProgress(percent); });
        feedback.setStatus(QCoreApplication::translate("ClusterDrivers", "Sorting dendrogram"));
        const std::vector<qint32> leaves = ComputeLeafOrder(n, merges);
        outcome.scheduleLines = AgglomerationScheduleLines(merges, labels, keepLevelsAboveOne);
        WriteTextLines(WorkFilePath(workFolder, kScheduleFile), outcome.scheduleLines);
        outcome.sharedClusterCount = DefaultClusterCount(n);
        WriteTextLines(WorkFilePath(workFolder, kClusterFile), ClusterFileLines(labels, leaves, merges));
        outcome.clustered = true;
    }

    constexpr int kTextDecimals = 3;
    // Rows formatted or computed together before their bytes are written: a few megabytes of text or
    // records, enough to keep every thread busy.
    constexpr int kBlockRows = 256;

    // A text matrix work file ("Crosstab1.txt", "Crosstab2.txt") written block of rows by block of rows,
    // line for line what SingleMatrix::toText gives for the whole matrix; it appears at commit().
    class MatrixTextFile
    {
    public:
        explicit MatrixTextFile(const QString& path)
            : file_(path)
        {
            file_.setFlushToDisk(false);
            if (!file_.open(QIODevice::WriteOnly))
                fail();
        }
        void write(const QByteArray& text)
        {
            if (file_.write(text) != text.size())
                fail();
        }
        void commit()
        {
            if (!file_.commit())
                fail();
        }

    private:
        [[noreturn]] void fail()
        {
            throw WorkFileError(
                QStringLiteral("%1 cannot be written: %2").arg(file_.target(), file_.errorString()).toStdString());
        }
        AtomicFile file_;
    };

    // Writes the n x n matrix as text, its lines formatted on `threads` threads.
    void saveMatrixText(const SimilarityRows& rows, int n, const QString& path, int threads)
    {
        MatrixTextFile file(path);
        std::vector<QByteArray> parts(size_t(ParallelThreadCount(threads)));
        for (int first = 0; first < n; first += kBlockRows) {
            const int end = std::min(n, first + kBlockRows);
            const int chunks = ForEachChunk(end - first, threads, [&](int chunk, long long a, long long b) {
                QByteArray& text = parts[size_t(chunk)];
                text.truncate(0);
                for (long long r = first + a; r < first + b; ++r)
                    SingleMatrix::AppendRowText(text, rows[size_t(r)], n, kTextDecimals);
            });
            for (int k = 0; k < chunks; ++k)
                file.write(parts[size_t(k)]);
        }
        file.commit();
    }

    // What a chunk of rows leaves of the first-order index values: the rows' records of "CROSSDAT.2",
    // their lines of "Crosstab2.txt" and the pairs (from 1) whose Jaccard value could not be computed.
    struct IndexRowsOutput {
        QByteArray records;
        QByteArray text;
        std::vector<std::pair<int, int>> failures;
    };

} // namespace

UnitChoice CooccurrenceUnits(const KeywordClusteringOptions& options, const RunCounts& counts)
{
    switch (options.unit) {
    case CooccurrenceUnit::SameCase:
        return { double(counts.processedCases), QStringLiteral("R"), 0 };
    case CooccurrenceUnit::SameDocument:
        return { double(counts.processedCases) * counts.documentVariables, QStringLiteral("D"), 0 };
    case CooccurrenceUnit::SameParagraph:
        return { double(counts.nonEmptyParagraphs), QStringLiteral("P"), 0 };
    case CooccurrenceUnit::SameSentence:
        return { double(counts.sentences), QStringLiteral("S"), 0 };
    case CooccurrenceUnit::WordWindow:
        break;
    }
    const char* code = options.windowLimit == WindowLimit::SameParagraph ? "P"
        : options.windowLimit == WindowLimit::SameSentence               ? "S"
                                                                         : "D";
    return { double(counts.sentences), QLatin1String(code), options.windowWords };
}

QString TooFewItemsMessage()
{
    return QCoreApplication::translate("ClusterDrivers", "At least two items are needed to build clusters.");
}

double SecondOrderCosine(const SimilarityRows& rows, int n, int i, int j)
{
    double xy = 0;
    double xx = 0;
    double yy = 0;
    for (int k = 1; k <= n; ++k) {
        if (k == i || k == j)
            continue;
        const double x = fastCell(rows[size_t(i - 1)], k);
        const double y = fastCell(rows[size_t(j - 1)], k);
        xy += x * y;
        xx += x * x;
        yy += y * y;
    }
    const double denominator = std::sqrt(xx * yy);
    if (denominator == 0 || !std::isfinite(denominator))
        return 0;
    const double value = xy / denominator;
    return std::isfinite(value) ? value : 0.0;
}

namespace
{
    // Around one clustering: the recount buttons hidden and the first status shown; at the end, also
    // after an exception, the buttons back, the status blank, the cursor and the gauge reset.
    class DriverFrame
    {
    public:
        explicit DriverFrame(ClusteringFeedback& feedback)
            : feedback_(feedback)
        {
            feedback_.setRecountButtonsVisible(false);
            feedback_.setStatus(QCoreApplication::translate("ClusterDrivers", "Computing similarity matrix"));
            feedback_.processEvents();
        }
        ~DriverFrame()
        {
            feedback_.setRecountButtonsVisible(true);
            feedback_.setStatus(QString());
            feedback_.setBusyCursor(false);
            feedback_.setCooccurrenceProgress(0);
        }
        DriverFrame(const DriverFrame&) = delete;
        DriverFrame& operator=(const DriverFrame&) = delete;

    private:
        ClusteringFeedback& feedback_;
    };

    // The items a keyword clustering keeps: those with frequency (for the cosine of frequencies) or cases
    // (for the others), in the list's order, which is the order of their texts.
    std::vector<ClusterItem> wordClusteringItems(const std::vector<ClusterItem>& included, bool byFrequency)
    {
        std::vector<ClusterItem> items;
        for (const ClusterItem& item : included)
            if ((byFrequency ? item.frequency : item.cases) > 0)
                items.push_back(item);
        return items;
    }

    // The items' texts as the engine takes them (one a line) and their work file labels.
    struct WordClusteringTexts {
        QString engineText;
        QStringList labels;
    };

    WordClusteringTexts wordClusteringTexts(const std::vector<ClusterItem>& items)
    {
        WordClusteringTexts texts;
        texts.labels.reserve(qsizetype(items.size()));
        for (const ClusterItem& item : items) {
            texts.engineText += item.text + QLatin1Char('\n');
            texts.labels.append(WorkFileLabel(item.text));
        }
        return texts;
    }

    // Copies the upper triangle of the n x n rows into the lower one, a block of rows at a time: each
    // row below takes the block's cells side by side instead of one cell from every row, which on a
    // large matrix reaches a new page of memory at nearly every cell.
    void mirrorUpperTriangle(const SimilarityRows& rows, int n)
    {
        constexpr int kBlock = 64;
        for (int first = 0; first < n; first += kBlock) {
            const int end = std::min(n, first + kBlock);
            for (int j = first + 1; j < n; ++j) {
                quint32* target = rows[size_t(j)];
                for (int i = first; i < std::min(end, j); ++i)
                    target[i] = rows[size_t(i)][j];
            }
        }
    }

    // The engine's co-occurrence counts into the n x n rows, read from its upper triangle and mirrored.
    // False when the engine gave none.
    bool readWordCountMatrix(ClusteringSource& source, const KeywordClusteringOptions& options, const UnitChoice& unit,
        bool byFrequency, const std::vector<ClusterItem>& items, const QString& engineText, const SimilarityRows& rows)
    {
        const int n = int(items.size());
        // A cell below the diagonal is only ever its mirror's value: mirrored once all rows are in.
        const bool read
            = source.engineMatrix(engineText, byFrequency ? EngineMatrixKind::Frequency : EngineMatrixKind::Occurrence,
                unit.code, unit.window, [&](int i, const quint32* cells, int count) {
                    if (i < 0 || i >= n)
                        return;
                    for (int j = i; j < std::min(count, n); ++j)
                        putCell(rows[size_t(i)], j + 1, float(cells[j]));
                });
        mirrorUpperTriangle(rows, n);
        // Word windows are not counted per item: the diagonal takes the items' frequencies.
        if (options.unit == CooccurrenceUnit::WordWindow)
            for (int k = 1; k <= n; ++k)
                putCell(rows[size_t(k - 1)], k, float(items[size_t(k - 1)].frequency));
        return read;
    }

    // First order: each row turns its own cells into index values from its counts and the diagonal's,
    // which keeps every item's count; so the rows are independent and computed in parallel, their
    // records and lines written in row order as each block of rows is done. `records` and `text` are
    // null when the first-order values are not the similarities kept.
    void computeFirstOrderWordIndices(const SimilarityRows& rows, int n, const KeywordClusteringOptions& options,
        const UnitChoice& unit, ClusteringFeedback& feedback, ProximityWriter* records, MatrixTextFile* text)
    {
        std::vector<double> diagonal(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k)
            diagonal[size_t(k)] = roundCount(fastCell(rows[size_t(k)], k + 1));
        std::vector<IndexRowsOutput> parts(size_t(ParallelThreadCount(options.threads)));
        for (int first = 0; first < n; first += kBlockRows) {
            const int end = std::min(n, first + kBlockRows);
            const int chunks = ForEachChunk(end - first, options.threads, [&](int chunk, long long a, long long b) {
                IndexRowsOutput& out = parts[size_t(chunk)];
                out.text.truncate(0);
                out.failures.clear();
                if (records)
                    out.records.resize(qsizetype(b - a) * n * kCrossRecordSize);
                char* record = out.records.data();
                for (int i = int(first + a) + 1; i <= int(first + b); ++i) {
                    quint32* row = rows[size_t(i - 1)];
                    const double ni = diagonal[size_t(i - 1)];
                    for (int j = 1; j <= n; ++j) {
                        if (j == i) {
                            if (records) {
                                encodeCrossRecord(record, countField(ni), 1.0f);
                                record += kCrossRecordSize;
                            }
                            continue;
                        }
                        const float cellValue = fastCell(row, j);
                        PairCounts pair;
                        pair.a = roundCount(cellValue);
                        pair.ni = ni;
                        pair.nj = diagonal[size_t(j - 1)];
                        pair.units = unit.units;
                        pair.frequencyCell = cellValue;
                        bool failed = false;
                        const float v = float(SimilarityValue(options.index, pair, &failed));
                        if (failed && options.index == SimilarityIndex::Jaccard)
                            out.failures.emplace_back(i, j);
                        putCell(row, j, v);
                        if (records) {
                            encodeCrossRecord(record, countField(pair.a), v);
                            record += kCrossRecordSize;
                        }
                    }
                    if (text)
                        SingleMatrix::AppendRowText(out.text, row, n, kTextDecimals);
                }
            });
            for (int k = 0; k < chunks; ++k) {
                const IndexRowsOutput& out = parts[size_t(k)];
                for (const auto& [i, j] : out.failures)
                    feedback.developerMessage(QString::number(i) + QStringLiteral("  ") + QString::number(j));
                if (records)
                    records->writeEncoded(out.records);
                if (text)
                    text->write(out.text);
            }
            feedback.setCooccurrenceProgress(double(end) * 100.0 / n);
            feedback.processEvents();
        }
    }

    // Second order: the cosines of the first-order rows replace them, and they are written as
    // "CROSSDAT.2" records and "Crosstab2.txt". The records are returned uncommitted.
    std::unique_ptr<ProximityWriter> writeSecondOrderWordMatrix(
        const SimilarityRows& rows, int n, int threads, ClusteringFeedback& feedback, const QString& workFolder)
    {
        SingleMatrix table(n, n);
        secondOrderTable(rows, n, table, feedback);
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j) {
                const float v = cell(table, i, j);
                putCell(rows[size_t(i - 1)], j, v);
                putCell(rows[size_t(j - 1)], i, v);
            }
        auto records = std::make_unique<ProximityWriter>(WorkFilePath(workFolder, kProximityFile), n);
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                records->write(1, i == j ? 1.0f : fastCell(rows[size_t(i - 1)], j));
        saveMatrixText(rows, n, WorkFilePath(workFolder, kSimilarityMatrixFile), threads);
        return records;
    }
} // namespace

ClusteringOutcome ClusterWords(ClusteringSource& source, ClusteringFeedback& feedback,
    const KeywordClusteringOptions& options, const QString& workFolder)
{
    ClusteringOutcome outcome;
    const RunCounts counts = source.runCounts();
    const UnitChoice unit = CooccurrenceUnits(options, counts);
    const bool byFrequency = options.index == SimilarityIndex::CosineTheta;
    feedback.clearStop();

    const std::vector<ClusterItem> included = source.includedItems();
    if (included.empty())
        return outcome;

    const DriverFrame frame(feedback);

    const std::vector<ClusterItem> items = wordClusteringItems(included, byFrequency);
    const int n = int(items.size());
    if (n < 2) {
        feedback.showMessage(TooFewItemsMessage());
        return outcome;
    }
    const WordClusteringTexts texts = wordClusteringTexts(items);
    const QStringList& labels = texts.labels;

    SingleMatrix s(n, n);
    const SimilarityRows rows = rowsOf(s, n);
    feedback.setBusyCursor(true);
    // A Stop during the engine's count leaves its matrix empty: nothing of it goes into the work files.
    if (!readWordCountMatrix(source, options, unit, byFrequency, items, texts.engineText, rows)
        && feedback.stopRequested()) {
        feedback.showProgress(QString(), 0);
        return outcome;
    }

    saveMatrixText(rows, n, WorkFilePath(workFolder, kCountMatrixFile), options.threads);
    WriteTextLines(WorkFilePath(workFolder, kItemListFile), ItemListLines(labels));
    outcome.itemLabels = labels;
    feedback.showProgress(QString(), 0);
    if (feedback.stopRequested())
        return outcome;

    std::unique_ptr<ProximityWriter> records;
    std::unique_ptr<MatrixTextFile> text;
    if (!options.secondOrder) {
        records = std::make_unique<ProximityWriter>(WorkFilePath(workFolder, kProximityFile), n);
        text = std::make_unique<MatrixTextFile>(WorkFilePath(workFolder, kSimilarityMatrixFile));
    }
    computeFirstOrderWordIndices(rows, n, options, unit, feedback, records.get(), text.get());

    if (options.secondOrder)
        records = writeSecondOrderWordMatrix(rows, n, options.threads, feedback, workFolder);
    else
        text->commit();
    feedback.setStatus(QCoreApplication::translate("ClusterDrivers", "Storing matrix"));
    records->commit();
    records.reset();

    agglomerate(s, n, labels, byFrequency, feedback, workFolder, outcome);
    return outcome;
}

ClusteringOutcome ClusterCases(ClusteringSource& source, ClusteringFeedback& feedback, const QString& workFolder)
{
    ClusteringOutcome outcome;
    feedback.clearStop();
    const std::vector<ClusterItem> items = source.includedItems();
    if (items.empty())
        return outcome;

    const DriverFrame frame(feedback);

    std::vector<int> cases = source.processedCases();
    std::sort(cases.begin(), cases.end());
    const int n = int(cases.size());
    const int w = int(items.size());
    if (n < 2) {
        feedback.showMessage(TooFewItemsMessage());
        return outcome;
    }
    QString itemText;
    for (const ClusterItem& item : items)
        itemText += item.text + QLatin1Char('\n');

    // One row per case, one column per item and a last column for the row's length.
    DoubleMatrix m(n, w + 1);
    SingleMatrix s(n, n);
    const SimilarityRows rows = rowsOf(s, n);
    feedback.setBusyCursor(true);

    QStringList labels;
    labels.reserve(n);
    source.beginCaseWalk();
    {
        const Finally walked([&] { source.endCaseWalk(); });
        QElapsedTimer shown;
        shown.start();
        for (int k = 0; k < n; ++k) {
            const int caseNumber = cases[size_t(k)];
            const std::vector<double> frequencies = source.caseFrequencies(itemText, caseNumber);
            const QString label = WorkFileLabel(
                source.caseDescription(caseNumber) + QStringLiteral(" #") + QString::number(caseNumber));
            labels.append(label);
            outcome.caseLabels.append({ label, caseNumber });
            double* row = m.RowPtr(k + 1);
            for (int c = 0; c < w && c < int(frequencies.size()); ++c)
                row[c] = frequencies[size_t(c)];
            if (shown.elapsed() > 200) {
                feedback.showProgress(
                    QCoreApplication::translate("ClusterDrivers", "Computing similarity"), double(k) / n * 100.0);
                shown.restart();
            }
        }
    }
    feedback.showProgress(QString(), 0);

    // Inverse document frequency: a word in every case weighs log10(1) = 0.
    const int processed = source.runCounts().processedCases;
    for (int c = 1; c <= w; ++c) {
        const double cases = items[size_t(c - 1)].cases;
        if (cases <= 0 || processed <= 0)
            continue; // no weight can be calculated: the column keeps its counts
        const double weight = LogBase10(double(processed) / cases);
        if (!std::isfinite(weight))
            continue;
        for (int r = 1; r <= n; ++r) {
            double* row = m.RowPtr(r);
            if (row[c - 1] > 0)
                row[c - 1] *= weight;
        }
    }

    WriteTextLines(WorkFilePath(workFolder, kItemListFile), ItemListLines(labels));
    outcome.itemLabels = labels;

    // Row lengths over the positive cells, and each column's non-zero cells for the dot products.
    std::vector<std::vector<std::pair<int, double>>> column(static_cast<size_t>(w));
    for (int r = 1; r <= n; ++r) {
        double* row = m.RowPtr(r);
        double sum = 0;
        for (int c = 0; c < w; ++c) {
            if (row[c] > 0)
                sum += row[c] * row[c];
            if (row[c] != 0)
                column[size_t(c)].emplace_back(r, row[c]);
        }
        row[w] = std::sqrt(sum);
    }

    // The cosines: for row r, each of its non-zero cells in column order adds its products with the
    // later rows that share the column, so every pair sums its products in column order.
    std::vector<double> dot(size_t(n) + 1, 0.0);
    std::vector<int> touchedBy(size_t(n) + 1, 0);
    std::vector<int> touched;
    touched.reserve(size_t(n));
    for (int r = 1; r <= n; ++r) {
        feedback.setCooccurrenceProgress(double(r) / n * 100.0);
        quint32* out = rows[size_t(r - 1)];
        putCell(out, r, 1.0f);
        const double* row = m.RowPtr(r);
        for (int c = 0; c < w; ++c) {
            const double x = row[c];
            if (x == 0)
                continue;
            const auto& cells = column[size_t(c)];
            auto it = std::upper_bound(cells.begin(), cells.end(), r,
                [](int value, const std::pair<int, double>& e) { return value < e.first; });
            for (; it != cells.end(); ++it) {
                if (touchedBy[size_t(it->first)] != r) {
                    touchedBy[size_t(it->first)] = r;
                    touched.push_back(it->first);
                }
                dot[size_t(it->first)] += x * it->second;
            }
        }
        for (const int t : touched) {
            const double lengths = row[w] * m.RowPtr(t)[w];
            const double value = lengths != 0 ? dot[size_t(t)] / lengths : 0.0;
            const float v = std::isfinite(value) ? float(value) : 0.0f;
            putCell(out, t, v);
            putCell(rows[size_t(t - 1)], r, v);
            dot[size_t(t)] = 0;
        }
        touched.clear();
    }
    m.Done();

    feedback.setCooccurrenceProgress(0);
    feedback.setStatus(QCoreApplication::translate("ClusterDrivers", "Saving data"));
    feedback.processEvents();
    {
        ProximityWriter records(WorkFilePath(workFolder, kProximityFile), n);
        for (int r = 1; r <= n; ++r) {
            const quint32* row = rows[size_t(r - 1)];
            for (int c = 1; c <= n; ++c) {
                const float v = fastCell(row, c);
                if (v != 0)
                    records.write(1, v);
                else
                    records.write(0, 0.0f);
            }
            feedback.setCooccurrenceProgress(double(r) / n * 100.0);
        }
        records.commit();
    }
    feedback.setCooccurrenceProgress(0);
    feedback.processEvents();

    if (!feedback.stopRequested())
        agglomerate(s, n, labels, false, feedback, workFolder, outcome);
    return outcome;
}

} // namespace vx
