// A generated mail box (VX_MBOX_MB megabytes, 500 by default: plain and HTML messages of a few
// kilobytes with "Received" lines) imported with every field into a project table: MB per second
// and the peak memory of the process.
#include "BenchMain.h"
#include "common/environment/ProgramState.h"
#include "import/MboxImport.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace
{

// Generates a mail box of repeatable messages in a temporary folder, imports it once and reports
// speed and memory. main owns the ProgramState and registers BM_ImportMbox through a lambda, since
// the benchmark needs that object as an argument. sampleBox hands back the path of the box, or an
// empty string when the file cannot be opened, which the benchmark turns into a skipped run. The
// imported project goes into the same temporary folder, so both disappear when the benchmark
// returns.
QString sampleBox(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("bench.mbox");
    // Kept in 64 bits so that the byte limit in the loop cannot overflow for boxes of 2,048 MB and
    // more. A value that is not a number reads as 0, and the loop then writes no message.
    const qint64 megabytes = qEnvironmentVariableIsSet("VX_MBOX_MB") ? qEnvironmentVariableIntValue("VX_MBOX_MB") : 500;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    QByteArray paragraph;
    // Spreads the word numbers without a random generator, so each run gets the same text: 0, 919,
    // 838 and so on.
    for (int w = 0; w < 60; ++w)
        paragraph += "word" + QByteArray::number(w * 7919 % 1000) + ' ';
    // The size is tested before each message, so the box ends with the first whole message that
    // reaches the limit.
    for (qint64 i = 0; f.size() < megabytes * 1024 * 1024; ++i) {
        QByteArray m = "From sender" + QByteArray::number(i % 500) + "@example.org Mon Mar  4 09:05:00 2024\n";
        m += "From: Sender " + QByteArray::number(i % 500) + " <sender" + QByteArray::number(i % 500) + "@example.org>\n";
        m += "To: team@example.org, Boss <boss@example.org>\nSubject: Message number " + QByteArray::number(i) + "\n";
        m += "Date: Mon, 04 Mar 2024 09:05:00 +0100\nMessage-ID: <" + QByteArray::number(i) + "@example.org>\n";
        // The remainder keeps the last part of the address between 0 and 249.
        m += "Received: from mx.example.net (mx.example.net [110.0.0." + QByteArray::number(i % 250) + "]) by mail.local (192.168.0.5)\n";
        m += "Received: from desk (10.0.0.7) by relay [172.20.1.1]\nMIME-Version: 1.0\n";
        // Odd messages are HTML, even ones plain text, with the same eight paragraphs.
        if (i % 2) {
            m += "Content-Type: text/html; charset=utf-8\n\n<html><body>";
            for (int p = 0; p < 8; ++p)
                m += "<p>" + paragraph + "</p>\n";
            m += "</body></html>\n";
        } else {
            m += "Content-Type: text/plain; charset=utf-8\n\n";
            for (int p = 0; p < 8; ++p)
                m += paragraph + "\n\n";
        }
        // The blank line sets the message apart from the next "From " line, which starts a new one
        // in this format.
        m += '\n';
        f.write(m);
    }
    return path;
}

void BM_ImportMbox(benchmark::State& state, const vx::ProgramState& program)
{
    QTemporaryDir dir;
    const QString box = sampleBox(dir);
    if (box.isEmpty()) {
        state.SkipWithError("the mail box cannot be written");
        return;
    }
    // Measured on the file, as the last message can carry it past the size asked for.
    const double megabytes = double(QFileInfo(box).size()) / (1024.0 * 1024.0);
    qint64 messages = 0;
    for (auto _ : state) {
        vx::MboxImport mbox(program.DataFolder);
        QString error;
        if (!mbox.import(box, { 0, 1, 2, 3, 4, 5, 6 }, dir.filePath("MRWProj"), &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        messages = mbox.messageCount();
    }
    rusage usage {};
    // The peak covers the whole process, writing the box included; Linux gives it in kilobytes.
    getrusage(RUSAGE_SELF, &usage);
    state.counters["MB"] = megabytes;
    state.counters["messages"] = double(messages);
    // The counter is multiplied by the iterations and divided by the time: 500 MB in 20 s shows
    // 25.
    state.counters["MB_per_s"] = benchmark::Counter(megabytes, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
}
} // namespace

// As in the program, the import runs beside an application object (without one every HTML body
// builds Qt's default palette anew).
int main(int argc, char** argv)
{
    vx::ProgramState program;
    // The lambda keeps a reference to the program state, which therefore has to live until the run
    // in the last line has ended.
    benchmark::RegisterBenchmark(
        "BM_ImportMbox", [&program](benchmark::State& state) { BM_ImportMbox(state, program); })
        ->Unit(benchmark::kSecond)
        ->Iterations(1)
        ->UseRealTime();
    return vxbench::RunBesideApplication<QGuiApplication>(argc, argv, &program);
}
