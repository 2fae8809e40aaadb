// Co-occurrence and frequency matrices, computed in the background by the engine, against numpy
// over the unit-by-item table of the same corpus (units: records, documents, paragraphs,
// sentences, and windows of words inside them).
#include "EngineSession.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <gtest/gtest.h>

using namespace vxtest;
using namespace vx;

namespace
{

// Makes a corpus of records with two document variables, paragraphs and sentences over a small
// vocabulary, and the matrices numpy expects. FISH and TROUT belong to the category PETS.
const char* kScript = R"PY(
import json, random, re, sys
import numpy as np
random.seed(7)
vocab = ['CAT','DOG','BIRD','TREE','FISH','TROUT','RIVER','STONE','HOUSE','LIGHT']
docs = []
for rec in range(1, 16):
    for var in (1, 2):
        paras = []
        for p in range(random.randint(1, 3)):
            sents = []
            for s in range(random.randint(1, 3)):
                sents.append(' '.join(random.choice(vocab).lower() for _ in range(random.randint(2, 9))) + '.')
            paras.append(' '.join(sents))
        docs.append({'record': rec, 'variable': var, 'text': '\n'.join(paras)})
items = ['PETS', 'CAT', 'DOG', 'BIRD', 'TREE', 'STONE', 'NOWHERE']
col = {w: items.index(w) for w in items}
col['FISH'] = col['TROUT'] = col['PETS']

def table(unit, window):
    rows = {}
    for di, d in enumerate(docs):
        pos_in = {}
        for pi, para in enumerate(d['text'].split('\n')):
            for si, sent in enumerate(re.split(r'(?<=[.!?])\s+', para)):
                for w in re.findall(r'[A-Za-z]+', sent):
                    bound = {'S': (pi, si), 'P': (pi,), 'D': (), 'R': ()}[unit]
                    k = pos_in.get(bound, 0)
                    pos_in[bound] = k + 1
                    if window:
                        key = (di,) + bound + (k // window,)
                    elif unit == 'R':
                        key = (d['record'],)
                    else:
                        key = (di,) + bound
                    w = w.upper()
                    if w in col:
                        row = rows.setdefault(key, np.zeros(len(items), dtype=np.int64))
                        row[col[w]] += 1
    return np.array(list(rows.values()))

out = {'docs': docs, 'items': items, 'cases': []}
for unit in 'RDPS':
    for window in (0, 3):
        f = table(unit, window)
        x = (f > 0).astype(np.int64)
        occ = x.T @ x
        g = (f.T @ f).astype(np.float64)
        d = np.diag(g)
        with np.errstate(divide='ignore', invalid='ignore'):
            c2 = np.where(np.outer(d, d) > 0, (g * g) / np.outer(d, d), 0.0)
        freq = np.floor(np.minimum(c2, 1.0) * 1e8 + 0.5).astype(np.int64)
        out['cases'].append({'unit': unit, 'window': window, 'occurrence': occ.tolist(), 'frequency': freq.tolist()})
print(json.dumps(out))
)PY";

QList<QList<qint64>> toRows(const QJsonArray& a)
{
    QList<QList<qint64>> out;
    for (const auto& row : a) {
        QList<qint64> r;
        for (const auto& v : row.toArray())
            r << v.toInteger();
        out << r;
    }
    return out;
}

QList<QList<qint64>> toRows(const EngineUIntMatrix& m)
{
    QList<QList<qint64>> out;
    for (int i = 0; i < m.rowCount(); ++i) {
        QList<qint64> r;
        for (int j = 0; j < m.columnCount(i); ++j)
            r << m.at(i, j);
        out << r;
    }
    return out;
}

} // namespace

TEST(Cooccurrence, MatricesEqualNumpyForEveryUnitAndWindow)
{
    if (!pythonHasModule("numpy"))
        GTEST_SKIP() << "python3-numpy is not installed";
    const auto r = runPython(kScript);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject expected = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QList<Doc> docs;
    for (const auto& d : expected["docs"].toArray()) {
        const QJsonObject o = d.toObject();
        docs.append({ o["text"].toString(), o["record"].toInt(), o["variable"].toInt() });
    }
    QStringList items;
    for (const auto& i : expected["items"].toArray())
        items << i.toString();

    Settings s;
    s.dictionary = "PETS\tFISH\t1\r\nPETS\tTROUT\t1";
    EngineSession e(s);
    e.run(docs);
    const QString itemText = items.join("\r\n") + "\r\n"; // a final line break adds no row

    // The documents' units are read on the engine's threads: one thread, three, and all cores.
    for (const int threads : { 1, 3, 0 })
        for (const auto& c : expected["cases"].toArray()) {
            SetEngineThreadCount(threads);
            const QJsonObject o = c.toObject();
            const QString unit = o["unit"].toString();
            const int window = o["window"].toInt();
            SCOPED_TRACE(QString("unit %1 window %2 threads %3").arg(unit).arg(window).arg(threads).toStdString());

            EngineUIntMatrix occ;
            ContentAnalysis_CreateOccurrenceMatrix(itemText, occ, unit, window, e.handle());
            while (!ContentAnalysis_OccurrenceMatrixIsFinished(e.handle()))
                QThread::msleep(5);
            EXPECT_EQ(ContentAnalysis_OccurrenceMatrixProgress(e.handle()), 100);
            EXPECT_EQ(toRows(occ), toRows(o["occurrence"].toArray()));
            EXPECT_GT(occ.at(0, 0), 0u);
            EXPECT_GT(occ.at(1, 2), 0u);

            EngineUIntMatrix freq;
            ContentAnalysis_CreateFrequencyMatrix(itemText, freq, unit, window, e.handle());
            while (!ContentAnalysis_FrequencyMatrixIsFinished(e.handle()))
                QThread::msleep(5);
            EXPECT_EQ(toRows(freq), toRows(o["frequency"].toArray()));
        }
    SetEngineThreadCount(0);
}

TEST(Cooccurrence, EmptyItemsAndUnknownItems)
{
    EngineSession e;
    e.run("cat dog. cat.");
    EngineUIntMatrix m;
    ContentAnalysis_CreateOccurrenceMatrix("", m, "S", 0, e.handle());
    while (!ContentAnalysis_OccurrenceMatrixIsFinished(e.handle()))
        QThread::msleep(1);
    EXPECT_EQ(m.rowCount(), 0);

    ContentAnalysis_CreateOccurrenceMatrix("CAT\r\nHORSE\r\nDOG", m, "S", 0, e.handle());
    while (!ContentAnalysis_OccurrenceMatrixIsFinished(e.handle()))
        QThread::msleep(1);
    const QList<QList<qint64>> expected { { 2, 0, 1 }, { 0, 0, 0 }, { 1, 0, 1 } };
    EXPECT_EQ(toRows(m), expected);
}

// A job still running when its instance is destroyed is stopped first; a new job replaces a
// running one.
TEST(Cooccurrence, JobsEndWithTheirInstance)
{
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += "alpha beta gamma delta. ";
    EngineUIntMatrix m1, m2;
    {
        EngineSession e;
        e.run(text);
        ContentAnalysis_CreateOccurrenceMatrix("ALPHA\r\nBETA\r\nGAMMA\r\nDELTA", m1, "S", 0, e.handle());
        ContentAnalysis_CreateOccurrenceMatrix("ALPHA\r\nBETA", m2, "S", 0, e.handle());
        while (!ContentAnalysis_OccurrenceMatrixIsFinished(e.handle()))
            QThread::msleep(1);
        EXPECT_EQ(m2.at(0, 1), 20000u);
        ContentAnalysis_CreateOccurrenceMatrix("ALPHA\r\nBETA\r\nGAMMA\r\nDELTA", m1, "S", 0, e.handle());
    }
    SUCCEED();
}

// A Stop reaches a running job between two units: the job ends long before it would have finished,
// reports itself finished with every cell 0 (no partial counts to read), and the next job, which no
// longer sees the request, counts as a fresh one. The engine's waits return with the job.
TEST(Cooccurrence, AStoppedJobEndsPromptlyEmptyAndTheNextJobIsWhole)
{
    QStringList words;
    for (int w = 0; w < 60; ++w)
        words << QString("w%1x").arg(QChar(u'a' + w % 26)) + QString(QChar(u'a' + w / 26));
    QString text;
    for (int s = 0; s < 6000; ++s)
        text += words.join(' ') + ". ";
    const QString items = words.join("\r\n").toUpper();
    EngineSession e;
    e.run(text);
    const EngineHandle h = e.handle();

    struct Case {
        const char* name;
        void (*create)(const QString&, EngineUIntMatrix&, const QString&, qint32, EngineHandle);
        void (*wait)(EngineHandle);
        bool (*finished)(EngineHandle);
    };
    const Case cases[] = {
        { "occurrence", ContentAnalysis_CreateOccurrenceMatrix, ContentAnalysis_WaitForOccurrenceMatrixToFinish,
            ContentAnalysis_OccurrenceMatrixIsFinished },
        { "frequency", ContentAnalysis_CreateFrequencyMatrix, ContentAnalysis_WaitForFrequencyMatrixToFinish,
            ContentAnalysis_FrequencyMatrixIsFinished },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineUIntMatrix whole;
        QElapsedTimer timer;
        timer.start();
        c.create(items, whole, "S", 0, h);
        c.wait(h);
        const qint64 fullNs = timer.nsecsElapsed();
        ASSERT_TRUE(c.finished(h));
        ASSERT_EQ(whole.rowCount(), 60);
        ASSERT_GT(whole.at(0, 1), 0u);

        // On a busy machine this thread may lose the processor between starting the job and asking it
        // to stop, long enough for the job to finish whole (a right result for a Stop that came too
        // late), or the job's thread may wait its turn after the request. Neither is a fault, so a
        // trial must end stopped or whole, and one of a few must end stopped and promptly.
        const QList<QList<qint64>> wholeRows = toRows(whole);
        bool stoppedPromptly = false;
        QStringList trials;
        for (int trial = 0; trial < 5 && !stoppedPromptly; ++trial) {
            EngineUIntMatrix stopped;
            c.create(items, stopped, "S", 0, h);
            timer.start();
            ASSERT_TRUE(ContentAnalysis_StopJobs(h));
            c.wait(h);
            const qint64 stopNs = timer.nsecsElapsed();
            EXPECT_TRUE(c.finished(h));
            bool allZero = true;
            for (int i = 0; i < stopped.rowCount(); ++i)
                for (int j = 0; j < stopped.columnCount(i); ++j)
                    allZero = allZero && stopped.at(i, j) == 0u;
            const bool finishedWhole = !allZero && toRows(stopped) == wholeRows;
            ASSERT_TRUE(allZero || finishedWhole) << "a stopped job left partial counts";
            stoppedPromptly = allZero && stopNs < fullNs / 2;
            trials << QString("%1 us%2").arg(stopNs / 1000).arg(finishedWhole ? " (whole)" : "");
        }
        EXPECT_TRUE(stoppedPromptly) << "the whole job took " << fullNs / 1000 << " us; the stops took "
                                     << trials.join(", ").toStdString();

        EngineUIntMatrix next;
        c.create(items, next, "S", 0, h);
        c.wait(h);
        EXPECT_EQ(toRows(next), toRows(whole));
    }
    // A stop with no job running changes nothing, and a wait with none returns at once.
    EXPECT_TRUE(ContentAnalysis_StopJobs(h));
    ContentAnalysis_WaitForOccurrenceMatrixToFinish(h);
    EXPECT_TRUE(ContentAnalysis_OccurrenceMatrixIsFinished(h));
}
