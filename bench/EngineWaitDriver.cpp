// The wall time the program spends waiting for the engine's background jobs on the sample project's
// documents, with the fixed pauses it used to wait with (250 ms for the topics' co-occurrences, 100 ms
// for the phrase analysis) and with the waits it has now, beside the CPU time of the jobs themselves.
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
    for (const char* unit : { "S", "P" }) {
        const Timing before = timed([&] {
            vx::EngineUIntMatrix matrix;
            vx::ContentAnalysis_CreateOccurrenceMatrix(text, matrix, QString::fromLatin1(unit), 0, 0);
            while (!vx::ContentAnalysis_OccurrenceMatrixIsFinished(0))
                QThread::msleep(250);
        });
        const Timing after = timed([&] {
            vx::CountMatrix counts;
            source.cooccurrence(items, QString::fromLatin1(unit), counts, [](int) {});
        });
        std::printf("co-occurrences of %lld items by %s: waited %.3f s before (fixed 250 ms pauses), %.3f s now; "
                    "CPU %.3f s\n",
            static_cast<long long>(items.size()), unit, before.wall, after.wall, after.cpu);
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
    const Timing after = timed([&] {
        std::future<void> listed = std::async(std::launch::async, [&list] { vx::PhraseExtractor_PhraseList(list); });
        while (listed.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
            QCoreApplication::processEvents();
        listed.get();
    });
    vx::PhraseExtractor_Destroy();
    std::printf("phrase analysis: waited %.3f s before (fixed 100 ms pauses), %.3f s now; CPU %.3f s; %lld phrases\n",
        before.wall, after.wall, after.cpu, static_cast<long long>(list.count(QStringLiteral("\r\n")) + 1));
    return 0;
}
