// Fuzzes the readers of the clustering work files. The first byte chooses the reader: the item list
// ("CROSSDAT.1"), the cluster file ("DATA.CLU"), schedule lines ("VERBARIX.CL3") or the proximity
// matrix ("CROSSDAT.2", its item count taken from the second byte). Schedule lines also feed the
// agglomeration grid and the cophenetic correlation.
#include "clustering/ClusterJudgement.h"
#include "clustering/WorkFiles.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int kind = data[0] % 4;
    const int n = data[1] % 64;
    QByteArray bytes(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    try {
        switch (kind) {
        case 0: {
            const QStringList labels = vx::ParseItemList(vx::SplitTextLines(bytes));
            // What was read writes back to the same labels.
            if (vx::ParseItemList(vx::ItemListLines(labels)) != labels)
                __builtin_trap();
            break;
        }
        case 1: {
            const vx::ClusterFile file = vx::ParseClusterFile(vx::SplitTextLines(bytes));
            const int count = int(file.leafLabels.size());
            for (const auto& [left, right] : file.merges)
                if (left < 1 || right < 1 || left > count || right > count)
                    __builtin_trap();
            break;
        }
        case 2: {
            QString left, right;
            double level = 0;
            const QStringList lines = vx::SplitTextLines(bytes);
            for (const QString& line : lines)
                vx::ParseScheduleLine(line, left, right, level);
            // The agglomeration grid and the cophenetic correlation over the same schedule: step
            // references point only backwards, items stay within 1..n.
            QStringList labels;
            for (int i = 0; i < n; ++i)
                labels << QString(QChar('A' + i % 26)) + QString::number(i / 26);
            const std::vector<vx::AgglomerationRow> rows = vx::AgglomerationRows(lines, labels);
            for (size_t r = 0; r < rows.size(); ++r)
                for (int g = 0; g < 2; ++g)
                    if (rows[r].step[g] < 0 || size_t(rows[r].step[g]) > r || rows[r].item[g] < 0 || rows[r].item[g] > n)
                        __builtin_trap();
            vx::CopheneticCorrelation(n, rows, [](int i, int j) { return double(i * 7 % (j + 3)); });
            break;
        }
        default: {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            qint64 cells = 0;
            vx::ReadProximityRows(buffer, n, [&](int row, const std::vector<std::pair<qint32, float>>& rowCells) {
                if (row < 1 || row > n || int(rowCells.size()) != n)
                    __builtin_trap();
                cells += qint64(rowCells.size());
            });
            if (cells != qint64(n) * n)
                __builtin_trap();
            break;
        }
        }
    } catch (const vx::WorkFileError&) {
    }
    return 0;
}
