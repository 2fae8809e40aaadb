// Times three computations against what a researcher would run in Python on the same input, in one run:
// keyword clustering against scipy's average linkage, the crosstab's counts against a scipy.sparse
// product, the named-entity scan against a regular-expression count. The input is the sample's State of
// the Union addresses, repeated --scale times. Prints our time, the peer's, their ratio and a check that
// both computed the same thing.
//
//   peer_comparison clustering|crosstab|crosstab_engine|entities [--scale N] [--threads T]
//
// crosstab counts from hits kept in memory; crosstab_engine reads the same addresses through the text
// engine and counts from its record table, as the crosstab window does.
//
// The peer runs as /usr/bin/python3 bench/peers/<name>.py <folder> over the files written here.
#include "clustering/ClusterDrivers.h"
#include "clustering/WorkFiles.h"
#include "crosstab/table/CrosstabTable.h"
#include "crosstab/ui/CrosstabLink.h"
#include "engine/ZV_Common_Interface.h"
#include "extraction/NamedEntities.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include <sys/resource.h>
#include <time.h>

using namespace vx;

namespace
{

struct Address {
    QString president;
    QString text;
};

// The addresses in file-name order, `scale` times over.
std::vector<Address> addresses(int scale)
{
    std::vector<Address> out;
    const QDir data(QStringLiteral(VX_SAMPLE_DATA));
    const QStringList names = data.entryList({ QStringLiteral("*.txt") }, QDir::Files, QDir::Name);
    std::vector<Address> once;
    for (const QString& name : names) {
        QFile f(data.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // "1790_george_washington_n.txt": year, president, party.
        QString president = name.section(QLatin1Char('_'), 1);
        president = president.left(president.lastIndexOf(QLatin1Char('_')));
        once.push_back({ president, QString::fromUtf8(f.readAll()) });
    }
    for (int r = 0; r < scale; ++r)
        out.insert(out.end(), once.begin(), once.end());
    return out;
}

QStringList lowerWords(const QString& text)
{
    QStringList words;
    QString word;
    for (const QChar c : text) {
        if (c.isLetter()) {
            word += c.toLower();
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

template <typename T> QByteArray rawBytes(const std::vector<T>& v)
{
    return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size() * sizeof(T)));
}

// This thread's processor time in seconds and the process's minor page faults so far: the wall time of a
// short count on a shared machine says little without them.
struct ThreadCost {
    double seconds = 0;
    long faults = 0;
};
ThreadCost threadCost()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    rusage u {};
    getrusage(RUSAGE_THREAD, &u);
    return { double(t.tv_sec) + double(t.tv_nsec) / 1e9, u.ru_minflt };
}

// Runs the peer over the folder; its output's last line is "seconds <s> check <value>".
bool runPeer(const QString& script, const QString& folder, double& seconds, QString& check)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(VX_SOURCE_DIR "/bench/peers/") + script, folder });
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "the peer %s failed\n", qPrintable(script));
        return false;
    }
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A peer that measures its processor time says so on a line of its own.
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("processor ")))
            std::printf("%s: the peer's processor %s s\n", qPrintable(script), qPrintable(line.mid(10)));
    const QStringList fields = lines.value(lines.size() - 1).split(QLatin1Char(' '));
    seconds = fields.value(1).toDouble();
    check = fields.mid(3).join(QLatin1Char(' '));
    return true;
}

void report(const char* what, int scale, int threads, double ours, double peer, const QString& oursCheck,
    const QString& peerCheck)
{
    std::printf(
        "%-10s scale %2d  threads %d  ours %8.3f s  peer %8.3f s  ratio ours/peer %6.2f  check ours [%s] peer [%s]\n",
        what, scale, threads, ours, peer, peer > 0 ? ours / peer : 0.0, qPrintable(oursCheck), qPrintable(peerCheck));
    std::fflush(stdout);
}

// --- Keyword clustering ---------------------------------------------------------------------------

// The 7,000 words in the most sentences, in text order, and their co-occurrence counts by sentence.
class SentenceSource : public ClusteringSource
{
public:
    SentenceSource(const std::vector<Address>& texts, int items)
    {
        static const QRegularExpression sentenceEnd(QStringLiteral("[.!?]+\\s+"));
        std::vector<std::vector<QString>> sentences;
        QHash<QString, int> sentenceCount;
        QHash<QString, int> frequency;
        for (const Address& a : texts)
            for (const QString& s : a.text.split(sentenceEnd, Qt::SkipEmptyParts)) {
                const QStringList words = lowerWords(s);
                std::set<QString> distinct(words.begin(), words.end());
                for (const QString& w : words)
                    ++frequency[w];
                for (const QString& w : distinct)
                    ++sentenceCount[w];
                sentences.emplace_back(distinct.begin(), distinct.end());
            }
        std::vector<std::pair<int, QString>> ranked;
        for (auto it = sentenceCount.begin(); it != sentenceCount.end(); ++it)
            ranked.push_back({ -it.value(), it.key() });
        std::sort(ranked.begin(), ranked.end());
        ranked.resize(std::min<size_t>(ranked.size(), size_t(items)));
        std::vector<QString> chosen;
        for (const auto& r : ranked)
            chosen.push_back(r.second);
        std::sort(chosen.begin(), chosen.end());
        QHash<QString, int> index;
        for (const QString& w : chosen) {
            index.insert(w, int(items_.size()));
            items_.push_back({ w, double(frequency.value(w)), double(sentenceCount.value(w)) });
        }
        n_ = int(items_.size());
        counts_.assign(size_t(n_) * size_t(n_), 0);
        std::vector<int> present;
        for (const auto& s : sentences) {
            present.clear();
            for (const QString& w : s) {
                const auto it = index.constFind(w);
                if (it != index.cend())
                    present.push_back(*it);
            }
            for (const int a : present)
                for (const int b : present)
                    ++counts_[size_t(a) * size_t(n_) + size_t(b)];
        }
        sentences_ = int(sentences.size());
    }
    std::vector<ClusterItem> includedItems() override { return items_; }
    RunCounts runCounts() override { return { 1, 1, sentences_, sentences_ }; }
    bool engineMatrix(const QString&, EngineMatrixKind, const QString&, int,
        const std::function<void(int, const quint32*, int)>& rowSink) override
    {
        for (int i = 0; i < n_; ++i)
            rowSink(i, counts_.data() + size_t(i) * size_t(n_), n_);
        return true;
    }
    std::vector<int> processedCases() override { return {}; }
    std::vector<double> caseFrequencies(const QString&, int) override { return {}; }
    QString caseDescription(int) override { return {}; }

    int n() const { return n_; }
    int sentences() const { return sentences_; }
    const std::vector<quint32>& counts() const { return counts_; }

private:
    std::vector<ClusterItem> items_;
    std::vector<quint32> counts_;
    int n_ = 0;
    int sentences_ = 0;
};

// The sum of the merge levels, read from the schedule's third field.
double levelSum(const QStringList& schedule)
{
    double sum = 0;
    for (const QString& line : schedule)
        sum += line.section(QLatin1Char('\t'), 2).toDouble();
    return sum;
}

int clustering(int scale, int threads)
{
    const SentenceSource source(addresses(scale), 7'000);
    QTemporaryDir peerFolder;
    QTemporaryDir work;
    if (!writeFile(peerFolder.filePath(QStringLiteral("counts.bin")), rawBytes(source.counts()))
        || !writeFile(peerFolder.filePath(QStringLiteral("n.txt")), QByteArray::number(source.n())))
        return 1;
    ClusteringFeedback feedback;
    KeywordClusteringOptions options;
    options.index = SimilarityIndex::Jaccard;
    options.unit = CooccurrenceUnit::SameSentence;
    options.threads = threads;
    QElapsedTimer timer;
    const ThreadCost before = threadCost();
    timer.start();
    const ClusteringOutcome outcome = ClusterWords(const_cast<SentenceSource&>(source), feedback, options, work.path());
    const double ours = double(timer.nsecsElapsed()) / 1e9;
    const ThreadCost after = threadCost();
    // On one thread the processor time is the computation's own, the kernel's writing of the work
    // files included; on several it is this thread's share only.
    std::printf("clustering: processor %.3f s on the calling thread, %ld page faults\n", after.seconds - before.seconds,
        after.faults - before.faults);
    if (!outcome.clustered)
        return 1;
    double peer = 0;
    QString peerCheck;
    if (!runPeer(QStringLiteral("clustering_peer.py"), peerFolder.path(), peer, peerCheck))
        return 1;
    // A digest of every work file, to compare builds and thread counts.
    QCryptographicHash digest(QCryptographicHash::Md5);
    for (const char* name :
        { kItemListFile, kProximityFile, kClusterFile, kScheduleFile, kCountMatrixFile, kSimilarityMatrixFile }) {
        QFile f(WorkFilePath(work.path(), name));
        if (!f.open(QIODevice::ReadOnly) || !digest.addData(&f))
            return 1;
    }
    report("clustering", scale, threads, ours, peer,
        QStringLiteral("n %1 levels %2 files %3")
            .arg(source.n())
            .arg(levelSum(outcome.scheduleLines), 0, 'f', 2)
            .arg(QString::fromLatin1(digest.result().toHex().left(12))),
        peerCheck);
    return 0;
}

// --- Crosstab counts ------------------------------------------------------------------------------

// Every distinct word of the addresses is an item; each address a case whose hits are its word counts.
struct CrosstabInput {
    CrosstabRun run;
    std::vector<std::vector<std::pair<int, double>>> hits; // per case, by item
};

class MemoryEngine : public CrosstabEngine
{
public:
    explicit MemoryEngine(const CrosstabInput& input)
        : input_(input)
    {
    }
    std::vector<ItemHit> recordHits(int record) override
    {
        std::vector<ItemHit> hits;
        const auto& stored = input_.hits[size_t(record - 1)];
        hits.reserve(stored.size());
        for (const auto& [item, n] : stored)
            hits.push_back({ item, n });
        return hits;
    }
    void addRecordHits(int record, std::span<double> cells, bool occurrence) override
    {
        for (const auto& [item, n] : input_.hits[size_t(record - 1)])
            if (size_t(item) < cells.size() && n > 0)
                cells[size_t(item)] += occurrence ? 1.0 : n;
    }
    std::vector<DocumentHits> documentHits(int) override { return {}; }

private:
    const CrosstabInput& input_;
};

CrosstabInput crosstabInput(const std::vector<Address>& texts)
{
    CrosstabInput in;
    std::map<QString, int> words;
    std::vector<QStringList> tokens;
    for (const Address& a : texts) {
        tokens.push_back(lowerWords(a.text));
        for (const QString& w : tokens.back())
            words.emplace(w, 0);
    }
    for (auto& [w, index] : words) {
        index = int(in.run.items.size());
        in.run.items.push_back({ w, 0, 0 });
    }
    std::map<QString, ValueEntry> values;
    for (size_t c = 0; c < texts.size(); ++c) {
        std::map<int, double> f;
        for (const QString& w : tokens[c])
            f[words[w]] += 1;
        const int record = int(c) + 1;
        in.hits.emplace_back(f.begin(), f.end());
        in.run.cases.push_back({ record, double(tokens[c].size()) });
        in.run.totalTokens += double(tokens[c].size());
        ValueEntry& e = values[texts[c].president];
        e.value = texts[c].president;
        e.words += double(tokens[c].size());
        e.cases += 1;
        e.records.push_back(record);
        for (const auto& [item, n] : f) {
            in.run.items[size_t(item)].frequency += n;
            in.run.items[size_t(item)].cases += 1;
        }
    }
    std::vector<ValueEntry> list;
    for (auto& [key, e] : values)
        list.push_back(e);
    in.run.valueLists.push_back(list);
    return in;
}

// The counts of the run's items by its first value list, through the engine given, against the peer's
// product over the same hits (written as coordinates for it): ours is the best of three counts.
int crosstabAgainstPeer(const char* what, int scale, int threads, const CrosstabInput& input, CrosstabEngine& engine)
{
    // The peer's input: the hits as coordinates (case, item, count) and each case's column.
    std::vector<qint32> rows, columns, caseColumn;
    std::vector<double> data;
    for (size_t c = 0; c < input.hits.size(); ++c)
        for (const auto& [item, n] : input.hits[c]) {
            rows.push_back(qint32(c));
            columns.push_back(item);
            data.push_back(n);
        }
    CrosstabChoice choice;
    choice.kind = CrossKind::Variable;
    choice.what = CrossWhat::TotalFrequency;
    choice.first.list = 0;
    CrosstabTable table;
    table.buildColumns(input.run, choice);
    for (const int c : table.caseColumns())
        caseColumn.push_back(c);
    QTemporaryDir peerFolder;
    if (!writeFile(peerFolder.filePath(QStringLiteral("rows.bin")), rawBytes(rows))
        || !writeFile(peerFolder.filePath(QStringLiteral("columns.bin")), rawBytes(columns))
        || !writeFile(peerFolder.filePath(QStringLiteral("data.bin")), rawBytes(data))
        || !writeFile(peerFolder.filePath(QStringLiteral("case_column.bin")), rawBytes(caseColumn))
        || !writeFile(peerFolder.filePath(QStringLiteral("shape.txt")),
            QByteArray::number(qsizetype(input.hits.size())) + ' '
                + QByteArray::number(qsizetype(input.run.items.size())) + ' '
                + QByteArray::number(table.columnCount())))
        return 1;
    // The best of three counts: the table is quick and the machine is shared. Each count's processor
    // time and page faults are printed too.
    double ours = 1e30;
    for (int k = 0; k < 3; ++k) {
        QElapsedTimer timer;
        const ThreadCost before = threadCost();
        timer.start();
        table.count(input.run, engine);
        const double wall = double(timer.nsecsElapsed()) / 1e9;
        const ThreadCost after = threadCost();
        ours = std::min(ours, wall);
        std::printf("%s count %d: wall %.4f s, processor %.4f s, %ld page faults\n", what, k + 1, wall,
            after.seconds - before.seconds, after.faults - before.faults);
    }
    double sum = 0, squares = 0;
    QCryptographicHash digest(QCryptographicHash::Md5);
    for (int i = 1; i <= table.rowCount(); ++i)
        for (int c = 1; c <= table.columnCount(); ++c) {
            const double v = table.counts().Get(i, c);
            sum += v;
            squares += v * v;
            digest.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v));
        }
    double peer = 0;
    QString peerCheck;
    if (!runPeer(QStringLiteral("crosstab_peer.py"), peerFolder.path(), peer, peerCheck))
        return 1;
    report(what, scale, threads, ours, peer,
        QStringLiteral("%1x%2 sum %3 squares %4 counts %5")
            .arg(table.rowCount())
            .arg(table.columnCount())
            .arg(sum, 0, 'f', 0)
            .arg(squares, 0, 'f', 0)
            .arg(QString::fromLatin1(digest.result().toHex().left(12))),
        peerCheck);
    return 0;
}

int crosstab(int scale, int threads)
{
    const CrosstabInput input = crosstabInput(addresses(scale));
    MemoryEngine engine(input);
    return crosstabAgainstPeer("crosstab", scale, threads, input, engine);
}

// The same counts read from the text engine: the addresses are read by the engine (one record each),
// its record table is made for every word, and the table asks the engine for each record's hits as the
// crosstab window does. The peer gets the hits the engine holds.
int crosstabThroughEngine(int scale, int threads)
{
    const std::vector<Address> texts = addresses(scale);
    CrosstabInput input = crosstabInput(texts);
    // The engine names its words in upper case.
    for (CrosstabItem& item : input.run.items)
        item.text = item.text.toUpper();
    LoadEngineLibrary(true);
    SetEngineThreadCount(threads);
    ContentAnalysis_Clear(0);
    ContentAnalysis_BeginUpdate(0);
    for (size_t c = 0; c < texts.size(); ++c)
        ContentAnalysis_ProcessTextString(texts[c].text, qint32(c) + 1, 1, false, 0);
    ContentAnalysis_EndUpdate(0);
    QElapsedTimer built;
    built.start();
    EngineCrosstabSource engine(input.run);
    const double tableSeconds = double(built.nsecsElapsed()) / 1e9;
    // The peer's hits: the engine's own rows, read once through the dense entry point, whose table
    // holds each name once in text order.
    QStringList names;
    for (const CrosstabItem& item : input.run.items)
        names << item.text;
    QStringList ordered = names;
    std::sort(ordered.begin(), ordered.end());
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    std::vector<qsizetype> position;
    for (const QString& name : names)
        position.push_back(std::lower_bound(ordered.begin(), ordered.end(), name) - ordered.begin());
    EngineDoubles row;
    size_t cells = 0;
    for (size_t c = 0; c < input.hits.size(); ++c) {
        ContentAnalysis_RecordCategoryFrequencies(qint32(c) + 1, 0, row);
        auto& hits = input.hits[c];
        hits.clear();
        for (size_t i = 0; i < position.size() && position[i] < row.size(); ++i)
            if (row[position[i]] != 0)
                hits.push_back({ int(i), row[position[i]] });
        cells += hits.size();
    }
    std::printf("crosstab_engine: the engine's record table of %zu items, %zu records, %zu cells other than 0, made "
                "in %.3f s\n",
        input.run.items.size(), input.hits.size(), cells, tableSeconds);
    return crosstabAgainstPeer("crosstab_engine", scale, threads, input, engine);
}

// --- Named entities -------------------------------------------------------------------------------

int entities(int scale, int threads)
{
    const std::vector<Address> texts = addresses(scale);
    QTemporaryDir peerFolder;
    QByteArray all;
    for (const Address& a : texts) {
        all += a.text.toUtf8();
        all += '\x1e';
    }
    if (!writeFile(peerFolder.filePath(QStringLiteral("texts.txt")), all))
        return 1;
    QStringList documents;
    for (const Address& a : texts)
        documents.append(a.text);
    QElapsedTimer timer;
    timer.start();
    NamedEntityScanner scanner({ QStringLiteral("THE"), QStringLiteral("AND") });
    scanner.addCaseTexts(documents, false, false, threads);
    const QList<NamedEntity> found = scanner.finish({ 3, {}, {} });
    const double ours = double(timer.nsecsElapsed()) / 1e9;
    qint64 total = 0;
    QCryptographicHash digest(QCryptographicHash::Md5);
    for (const NamedEntity& e : found) {
        total += e.total;
        digest.addData((e.text + QLatin1Char('\t') + QString::number(e.total) + QLatin1Char('\t')
            + QString::number(e.unique) + QLatin1Char('\n'))
                           .toUtf8());
    }
    double peer = 0;
    QString peerCheck;
    if (!runPeer(QStringLiteral("entities_peer.py"), peerFolder.path(), peer, peerCheck))
        return 1;
    report("entities", scale, threads, ours, peer,
        QStringLiteral("%1 entities, total %2, list %3")
            .arg(found.size())
            .arg(total)
            .arg(QString::fromLatin1(digest.result().toHex().left(12))),
        peerCheck);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString what = args.value(1);
    int scale = 1;
    int threads = QThread::idealThreadCount();
    for (int i = 2; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--scale"))
            scale = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--threads"))
            threads = std::max(1, args[i + 1].toInt());
    }
    if (what == QLatin1String("clustering"))
        return clustering(scale, threads);
    if (what == QLatin1String("crosstab"))
        return crosstab(scale, threads);
    if (what == QLatin1String("crosstab_engine"))
        return crosstabThroughEngine(scale, threads);
    if (what == QLatin1String("entities"))
        return entities(scale, threads);
    std::fprintf(
        stderr, "usage: peer_comparison clustering|crosstab|crosstab_engine|entities [--scale N] [--threads T]\n");
    return 2;
}
