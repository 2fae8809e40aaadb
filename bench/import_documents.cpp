// Documents into projects: 300 mixed documents (the import fixtures made by pandoc and LibreOffice:
// .docx, .odt, .epub, .html, .pptx, .pdf, .doc, .ppt and plain text, copied under their own names)
// written as a document-list project, in seconds; and the text of a generated 200-page PDF read through
// the program's PDF helper, in pages per second.
#include "BenchMain.h"
#include "common/environment/ProgramState.h"
#include "import/DocumentConversion.h"
#include "import/DocumentListImport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>

namespace
{

constexpr int kDocuments = 300;
constexpr int kPages = 200;

// The program's folder as the program has it: the helpers are built beside the program.
void useProgramFolder(const QTemporaryDir& dir, vx::ProgramState& program)
{
    // applicationDirPath needs the application object to exist. cleanPath resolves the ".." and
    // leaves no slash at the end, so one is added back: /build/bench becomes /build/src/app/.
    program.ProgramFolder = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../src/app") + '/';
    // The work folder lies in the benchmark's own temporary folder and goes with it, so each
    // benchmark must call this again before it uses the shared program state.
    program.WorkFolder = dir.filePath("work") + '/';
    program.WorkFolderUsable = true;
    QDir().mkpath(program.WorkFolder);
}

void BM_DocumentListProject(benchmark::State& state, vx::ProgramState& program)
{
    QTemporaryDir dir;
    useProgramFolder(dir, program);
    const QStringList kinds { "sample.docx", "sample.odt", "sample.epub", "sample.html", "sample.pptx", "sample.pdf",
        "sample.doc", "sample.ppt", "source.txt" };
    QStringList files;
    QDir().mkpath(dir.filePath("docs"));
    // Nine kinds in turn over 300 files make 33 full rounds and three more, so .docx, .odt and
    // .epub occur 34 times and the others 33. The copying is done before the timed loop.
    for (int i = 0; i < kDocuments; ++i) {
        const QString kind = kinds.at(i % kinds.size());
        // The number keeps the copies apart and the suffix stays as it was: file 10 is
        // docs/010_sample.odt.
        const QString copy = dir.filePath(QStringLiteral("docs/%1_%2").arg(i, 3, 10, QLatin1Char('0')).arg(kind));
        if (!QFile::copy(QStringLiteral(VX_FIXTURES "/import/") + kind, copy)) {
            state.SkipWithError("the import fixtures are missing");
            return;
        }
        files << copy;
    }
    int cases = 0, failed = 0;
    // Seconds by kind of document, to show where the time goes.
    std::map<std::string, double> secondsByKind;
    // Wraps the program's own reader to add each file's time to the sum for its suffix, such as
    // s_docx. The batch is passed on as received. Time spent outside these reads, such as writing
    // the table, shows only in the benchmark's total.
    const vx::DocumentFileReader timedRead = [&](const QString& file, vx::OldDocumentBatch& batch) {
        QElapsedTimer clock;
        clock.start();
        QByteArray rtf = vx::ReadDocumentAsRtf(
            file, vx::WithProgramFolders(vx::DocumentConversionSettings(), program), vx::ConversionProgress(), &batch);
        secondsByKind["s_" + QFileInfo(file).suffix().toStdString()] += double(clock.nsecsElapsed()) / 1e9;
        return rtf;
    };
    for (auto _ : state) {
        vx::DocumentListResult result;
        QString error;
        const QString base = dir.filePath("MRWProj");
        if (!vx::WriteDocumentListTable(
                files, vx::DocumentListOptions { true, true }, base, timedRead,
                [](int, int, const QString&) { return false; }, [] {}, result, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        cases = result.cases;
        // Documents that failed are reported as a counter, since a run that converts fewer of them
        // could look faster than it is.
        failed = int(result.failed.size());
    }
    state.counters["documents"] = kDocuments;
    state.counters["cases"] = cases;
    state.counters["failed"] = failed;
    for (const auto& [kind, seconds] : secondsByKind)
        state.counters[kind] = seconds;
}
QString samplePdf(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("pages.pdf");
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Size and resolution are set before the painter starts, because the line height and the page
    // height below are measured in the units they define.
    writer.setResolution(150);
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    painter.setFont(font);
    const int lineHeight = painter.fontMetrics().height();
    // Leaves 50 units above the first baseline and about as much at the foot. With a height of
    // 1600 and lines of 25 that gives 60 lines, the last at 1525.
    const int lines = (writer.height() - 100) / lineHeight;
    for (int page = 0; page < kPages; ++page) {
        // The painter already starts on a first page, so a new one is asked for only between
        // pages; otherwise the count would not be kPages.
        if (page > 0)
            writer.newPage();
        for (int l = 0; l < lines; ++l)
            painter.drawText(50, 50 + l * lineHeight,
                QStringLiteral("Page %1, line %2: the address spoke of the nation, its economy and the world.")
                    .arg(page + 1)
                    .arg(l + 1));
    }
    // Finishes the PDF, so the file is complete when the caller opens it.
    painter.end();
    return path;
}

void BM_PdfText(benchmark::State& state, vx::ProgramState& program)
{
    QTemporaryDir dir;
    useProgramFolder(dir, program);
    const QString pdf = samplePdf(dir);
    vx::DocumentConversionSettings conversion;
    conversion.fastPdf = true;
    qsizetype characters = 0;
    // 0 means no pass has been timed yet. The fastest pass gives the rate, which keeps a chance
    // delay in one pass out of it: 2.5, 2.0 and 2.2 s give 200 / 2.0 = 100 pages per second.
    double best = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // A new document for each pass, so the character count is that of one reading.
        QTextDocument document;
        if (!vx::ConvertDocumentFile(
                document, pdf, false, vx::WithProgramFolders(conversion, program), vx::ConversionProgress())) {
            state.SkipWithError("the PDF helper gave no text");
            return;
        }
        // The clock is read before the characters are counted, so counting is not part of the
        // rate.
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        best = best == 0 ? seconds : std::min(best, seconds);
        characters = document.characterCount();
    }
    state.counters["pages_per_second"] = best > 0 ? double(kPages) / best : 0.0;
    state.counters["characters"] = double(characters);
}
} // namespace

// The benchmarks are registered here through lambdas because they need the program state as well
// as the benchmark state. It is held by reference, so it must outlive the run. Drawing the PDF's
// text needs fonts, hence a QGuiApplication.
int main(int argc, char** argv)
{
    vx::ProgramState program;
    benchmark::RegisterBenchmark(
        "BM_DocumentListProject", [&program](benchmark::State& state) { BM_DocumentListProject(state, program); })
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("BM_PdfText", [&program](benchmark::State& state) { BM_PdfText(state, program); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    return vxbench::RunBesideApplication<QGuiApplication>(argc, argv, &program);
}
