// Runs a corpus file (documents separated by the record separator 0x1E) through the engine, with
// the benchmark workload or with plain word counting, on a chosen number of threads, and prints
// its speed (MB/s of wall time, and per second of CPU time) and the peak memory the run added.
#include "EngineWorkload.h"
#include "ProcessMemory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sys/resource.h>
#include <string>

namespace
{
double cpuSeconds(clockid_t clock)
{
    timespec t {};
    clock_gettime(clock, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Page faults of this process so far (minor and major).
long pageFaults()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt + u.ru_majflt;
}

// Processor time of this process so far in the kernel's service (page faults above all).
double systemSeconds()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: engine_driver CORPUS [--plain] [--utf8] [--threads N] [--together FOLDER]\n");
        return 2;
    }
    bool plain = false;
    // --utf8: the documents go to the engine as the UTF-8 bytes of the file (as the analysis run hands
    // them on), not as strings the binding converts; the figure is then that of the engine alone.
    bool utf8 = false;
    int threads = 0;
    // --together FOLDER: once ready to start the timed part, the driver writes "ready.<pid>" into the
    // folder and waits for a file "go" there, so that several drivers run their timed parts at once.
    QString together;
    for (int i = 2; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--plain")
            plain = true;
        else if (a == "--utf8")
            utf8 = true;
        else if (a == "--threads" && i + 1 < argc)
            threads = QByteArray(argv[++i]).toInt();
        else if (a == "--together" && i + 1 < argc)
            together = QString::fromLocal8Bit(argv[++i]);
    }
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray raw = f.readAll();
    // The documents' bytes are kept to the end in either mode: freed before the timed part, their
    // pages would be reused by the engine, and the peak memory it adds would read too low.
    QStringList docs;
    QList<QByteArray> docsUtf8;
    for (const QByteArray& part : raw.split('\x1e'))
        if (!part.isEmpty()) {
            docs << QString::fromUtf8(part);
            docsUtf8 << part;
        }
    vx::LoadEngineLibrary(true);
    vx::SetEngineThreadCount(threads);
    const vx::EngineHandle h = 0;
    if (plain)
        vx::ContentAnalysis_Clear(h);
    else
        vxbench::setUpEngine(docs.mid(0, 300).join('\n'), h);
    if (!together.isEmpty()) {
        const QDir folder(together);
        QFile ready(folder.filePath(QStringLiteral("ready.%1").arg(QCoreApplication::applicationPid())));
        if (!ready.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(ready.fileName()));
            return 1;
        }
        ready.close();
        while (!folder.exists(QStringLiteral("go")))
            QThread::msleep(1);
    }
    vx::bench::resetPeakMemory();
    const double rssBefore = vx::bench::memoryOf("VmRSS:");
    const long faultsBefore = pageFaults();
    const double systemBefore = systemSeconds();
    QElapsedTimer timer;
    const double monotonicStart = cpuSeconds(CLOCK_MONOTONIC);
    timer.start();
    const double cpuStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID), callerStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    vx::ContentAnalysis_BeginUpdate(h);
    if (utf8) {
        for (int i = 0; i < docsUtf8.size(); ++i)
            vx::ContentAnalysis_ProcessTextUtf8(docsUtf8[i], i + 1, 1, false, h);
    } else {
        for (int i = 0; i < docs.size(); ++i)
            vx::ContentAnalysis_ProcessTextString(docs[i], i + 1, 1, false, h);
    }
    vx::ContentAnalysis_EndUpdate(h);
    QString words, categories;
    vx::ContentAnalysis_Leftovers(1, 1, h, words);
    vx::ContentAnalysis_Categories(h, categories);
    vx::EngineDoubles freq;
    vx::EngineUInts df;
    vx::ContentAnalysis_LeftoverFrequencyDefault(words, h, freq);
    vx::ContentAnalysis_LeftoverNumberOfRecords(words, h, df);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double monotonicEnd = cpuSeconds(CLOCK_MONOTONIC);
    const double cpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
    const double caller = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - callerStart;
    const double peak = vx::bench::memoryOf("VmHWM:") - rssBefore;
    const long faults = pageFaults() - faultsBefore;
    const double system = systemSeconds() - systemBefore;
    const double mb = raw.size() / 1e6;
    std::printf("documents: %lld  tokens: %u  types: %u  token hits: %u  leftovers: %lld  categories: %lld\n",
        static_cast<long long>(docs.size()), vx::ContentAnalysis_NumberOfTokens(h),
        vx::ContentAnalysis_NumberOfTypes(h), vx::ContentAnalysis_NumberOfTokenHits(h),
        static_cast<long long>(freq.size()),
        static_cast<long long>(categories.isEmpty() ? 0 : categories.count("\r\n") + 1));
    std::printf("threads: %d  CPU seconds: %.2f (caller's thread %.2f, in the kernel %.2f)  MB per CPU second: %.1f\n",
        threads, cpu, caller, system, mb / cpu);
    std::printf("peak memory added: %.1f MB = %.2f times the text  page faults: %ld\n", peak / 1e6, peak / raw.size(),
        faults);
    // The timed part in CLOCK_MONOTONIC seconds, for `perf record -k CLOCK_MONOTONIC` and
    // `perf report --time START,END`.
    std::printf("timed (monotonic): %.6f,%.6f\n", monotonicStart, monotonicEnd);
    std::printf("input: %s\n", utf8 ? "UTF-8 bytes (--utf8)" : "strings, turned into UTF-8 by the binding");
    std::printf("engine MB/s: %.1f\n", mb / seconds);
    return 0;
}
