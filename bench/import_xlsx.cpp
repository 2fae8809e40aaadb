// An .xlsx of 200,000 rows by 10 columns (written once by the table writers) read by the own reader and
// written as the import table of a new project: seconds per import and the peak memory of the process.
#include "data/writers/TableWriter.h"
#include "import/ImportTable.h"
#include "import/XlsxReader.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace
{

constexpr int kRows = 200000;

const QString& sampleBook()
{
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty())
        return path;
    path = dir.filePath("bench.xlsx");
    QList<vx::TableColumn> cols;
    for (int c = 0; c < 10; ++c)
        cols.append({ QStringLiteral("col%1").arg(c), QString(), c < 5 ? vx::CellKind::Integer : vx::CellKind::Text });
    auto w = vx::makeTableWriter(vx::TableFormat::Xlsx, path);
    w->begin(cols);
    for (int r = 0; r < kRows; ++r) {
        vx::TableRow row;
        for (int c = 0; c < 10; ++c)
            row.append(c < 5 ? QVariant(qint64(r * 10 + c)) : QVariant(QStringLiteral("text %1 of row").arg(r % 977 + c)));
        w->writeRow(row);
    }
    w->finish();
    return path;
}

void BM_ImportXlsx(benchmark::State& state)
{
    const QString& book = sampleBook();
    QTemporaryDir out;
    for (auto _ : state) {
        vx::XlsxWorkbook wb;
        QList<QStringList> rows;
        if (!wb.openFile(book) || !wb.readSheet(0, nullptr, rows)) {
            state.SkipWithError(wb.errorString().toStdString().c_str());
            return;
        }
        QString error;
        if (!vx::WriteImportTable(vx::TableWithHeaderRow(std::move(rows)), out.filePath("MRWProj"), &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
    }
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["rows"] = kRows;
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ImportXlsx)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
