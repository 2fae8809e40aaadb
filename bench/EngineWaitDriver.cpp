// The wall time the program spends waiting for the engine's background jobs on the sample project's
// documents, with the fixed pauses it used to wait with (250 ms for the topics' co-occurrences, 100 ms
// for the phrase analysis), with polls every millisecond, and with the waits it has now (on the job's
// end), beside the CPU time; then how soon a Stop ends each job, and that the next job is whole.
#include "EngineWorkload.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/lists/FastStringList.h"
#include "topics/EngineTopicSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <future>

namespace
{
double cpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Timing {
    double wall = 0, cpu = 0;
};

template <class F> Timing timed(F f)
{
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuSeconds();
    f();
    return { double(timer.nsecsElapsed()) / 1e9, cpuSeconds() - cpu };
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir data(QString::fromLocal8Bit(argv[1]));
    QStringList docs;
    for (const QString& name : data.entryList({ QStringLiteral("*.txt") }, QDir::Files, QDir::Name)) {
        QFile f(data.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            docs << QString::fromUtf8(f.readAll());
    }
    vx::LoadEngineLibrary(true);
    const vx::EngineHandle h = 0;
    vx::ContentAnalysis_Clear(h);
    vx::ContentAnalysis_BeginUpdate(h);
    for (int i = 0; i < docs.size(); ++i)
        vx::ContentAnalysis_ProcessTextString(docs[i], i + 1, 1, false, h);
    vx::ContentAnalysis_EndUpdate(h);

    // The topics' co-occurrences of the 500 most frequent words, by sentence and by paragraph.
    const QStringList items = vxbench::frequentWords(docs.join('\n'), 500);
    QString text;
    for (const QString& item : items)
        text += item + QLatin1Char('\n');
    vx::FastStringList included;
    vx::EngineTopicSource source(included, docs.size());
    const auto polled = [&](const char* unit, int pauseMs) {
        return timed([&] {
            vx::EngineUIntMatrix matrix;
            vx::ContentAnalysis_CreateOccurrenceMatrix(text, matrix, QString::fromLatin1(unit), 0, 0);
            while (!vx::ContentAnalysis_OccurrenceMatrixIsFinished(0))
                QThread::msleep(ulong(pauseMs));
        });
    };
    for (const char* unit : { "S", "P" }) {
        const Timing fixed = polled(unit, 250);
        const Timing everyMs = polled(unit, 1);
        vx::CountMatrix counts;
        const Timing after = timed([&] { source.cooccurrence(items, QString::fromLatin1(unit), counts, {}); });
        std::printf("co-occurrences of %lld items by %s: waited %.3f s with fixed 250 ms pauses, %.3f s polling "
                    "every ms (CPU %.3f s), %.3f s now (CPU %.3f s)\n",
            static_cast<long long>(items.size()), unit, fixed.wall, everyMs.wall, everyMs.cpu, after.wall, after.cpu);

        // A Stop 10 ms into the job: how long the job takes to end after it, and whether the next job
        // counts as a fresh one.
        QElapsedTimer sinceStop;
        const bool stopped = !source.cooccurrence(items, QString::fromLatin1(unit), counts, [&](int) {
            if (after.wall * 1000 > 40 && !sinceStop.isValid()) {
                QThread::msleep(10);
                sinceStop.start();
                return false;
            }
            return true;
        });
        const double stopSeconds = sinceStop.isValid() ? double(sinceStop.nsecsElapsed()) / 1e9 : 0;
        vx::CountMatrix again;
        source.cooccurrence(items, QString::fromLatin1(unit), again, {});
        vx::CountMatrix fresh;
        source.cooccurrence(items, QString::fromLatin1(unit), fresh, {});
        const bool same = again.n == fresh.n && again.cells == fresh.cells;
        std::printf("  stopped 10 ms in: %s, ended %.1f ms after the stop; the next job %s a fresh one\n",
            stopped ? "yes" : "no (the job was too short)", stopSeconds * 1000, same ? "equals" : "DIFFERS FROM");
    }

    // The phrase analysis of the sample (2 to 5 words, frequency 3, 1,500 phrases).
    const auto extract = [&] {
        vx::PhraseExtractor_Create(2, 5, 3, false, 0);
        vx::PhraseExtractor_SetHapaxIsActive(true);
        for (int i = 0; i < docs.size(); ++i)
            vx::PhraseExtractor_ExtractPhrases(docs[i], i + 1);
        vx::PhraseExtractor_StartPhraseAnalysis(1500);
    };
    QString list;
    const Timing adding = timed(extract);
    std::printf("phrases: adding the texts %.3f s\n", adding.wall);
    const Timing before = timed([&] {
        while (!vx::PhraseExtractor_PhraseAnalysisIsFinished())
            QThread::msleep(100);
        vx::PhraseExtractor_PhraseList(list);
    });
    extract();
    const auto waitForList = [&](const std::function<void()>& tick) {
        std::future<void> listed = std::async(std::launch::async, [&list] { vx::PhraseExtractor_PhraseList(list); });
        while (listed.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
            QCoreApplication::processEvents();
            if (tick)
                tick();
        }
        listed.get();
    };
    const Timing after = timed([&] { waitForList({}); });
    const qsizetype phrases = list.isEmpty() ? 0 : list.count(QStringLiteral("\r\n")) + 1;
    std::printf("phrase analysis: waited %.3f s before (fixed 100 ms pauses), %.3f s now; CPU %.3f s; %lld phrases\n",
        before.wall, after.wall, after.cpu, static_cast<long long>(phrases));

    // A Stop 10 ms into the analysis, then the next analysis against the one above.
    const QString complete = list;
    extract();
    QThread::msleep(10);
    const Timing stopping = timed([] { vx::PhraseExtractor_StopPhraseAnalysis(); });
    waitForList({});
    const bool emptied = list.isEmpty();
    extract();
    waitForList({});
    std::printf("  stopped 10 ms in: ended %.1f ms after the stop, list %s; the next analysis %s the one before\n",
        stopping.wall * 1000, emptied ? "empty" : "NOT EMPTY", list == complete ? "equals" : "DIFFERS FROM");
    vx::PhraseExtractor_Destroy();
    return 0;
}
