// Runs a corpus file (documents separated by the record separator 0x1E) through the engine, with
// the benchmark workload or with plain word counting, and prints the speed in MB/s.
#include "EngineWorkload.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: engine_driver CORPUS [--plain]\n");
        return 2;
    }
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray raw = f.readAll();
    const bool plain = argc > 2 && QByteArray(argv[2]) == "--plain";
    QStringList docs;
    for (const QByteArray& part : raw.split('\x1e'))
        if (!part.isEmpty())
            docs << QString::fromUtf8(part);
    vx::LoadEngineLibrary(true);
    const vx::EngineHandle h = 0;
    if (plain)
        vx::ContentAnalysis_Clear(h);
    else
        vxbench::setUpEngine(docs.mid(0, 300).join('\n'), h);
    QElapsedTimer timer;
    timer.start();
    vx::ContentAnalysis_BeginUpdate(h);
    for (int i = 0; i < docs.size(); ++i)
        vx::ContentAnalysis_ProcessTextString(docs[i], i + 1, 1, false, h);
    vx::ContentAnalysis_EndUpdate(h);
    QString words, categories;
    vx::ContentAnalysis_Leftovers(1, 1, h, words);
    vx::ContentAnalysis_Categories(h, categories);
    vx::EngineDoubles freq;
    vx::EngineUInts df;
    vx::ContentAnalysis_LeftoverFrequencyDefault(words, h, freq);
    vx::ContentAnalysis_LeftoverNumberOfRecords(words, h, df);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double mb = raw.size() / 1e6;
    std::printf("documents: %lld  tokens: %u  types: %u  token hits: %u  leftovers: %lld  categories: %lld\n",
        static_cast<long long>(docs.size()), vx::ContentAnalysis_NumberOfTokens(h),
        vx::ContentAnalysis_NumberOfTypes(h), vx::ContentAnalysis_NumberOfTokenHits(h),
        static_cast<long long>(freq.size()),
        static_cast<long long>(categories.isEmpty() ? 0 : categories.count("\r\n") + 1));
    std::printf("engine MB/s: %.1f\n", mb / seconds);
    return 0;
}
