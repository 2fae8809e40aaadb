// Speed of RTF to plain text on ordinary documents (figure: MB/s of RTF read).
#include "common/richtext/RtfToText.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace
{

QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(VX_FIXTURES "/common/richtext/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An ordinary document of about 1 MB: the header of a LibreOffice document once, then the bodies of
// the fixture documents repeated (accents, CJK, a table, bookmarks and, when asked, a picture).
QByteArray ordinaryDocument(bool withPicture)
{
    QByteArray body;
    QList<const char*> names { "accents.rtf", "cjk.rtf", "table.rtf", "bookmarks.rtf" };
    if (withPicture)
        names << "picture.rtf";
    for (const char* name : names) {
        const QByteArray rtf = fixture(name);
        const qsizetype from = rtf.indexOf("\\pgndec\\pard");
        const qsizetype to = rtf.lastIndexOf('}');
        if (from > 0 && to > from)
            body += rtf.mid(from, to - from);
    }
    const QByteArray accents = fixture("accents.rtf");
    QByteArray doc = accents.left(accents.indexOf("\\pgndec\\pard"));
    while (doc.size() < 1024 * 1024)
        doc += body;
    doc += '}';
    return doc;
}

void BM_RtfStringToText(benchmark::State& state)
{
    const QByteArray doc = ordinaryDocument(state.range(0) != 0);
    qsizetype chars = 0;
    for (auto _ : state) {
        const QString text = vx::RtfStringToText(doc);
        chars = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * doc.size());
    state.counters["MB/s"]
        = benchmark::Counter(double(doc.size()) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["text chars"] = double(chars);
}
// Argument: 0 text only, 1 with a picture in every repetition.
BENCHMARK(BM_RtfStringToText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
