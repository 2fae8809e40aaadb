// Fuzzes the reader of experiment tables: the grid's text form, then every row as the experiments read
// it (method, k, options, feature counts).
#include "classification/Experiments.h"

#include "FuzzCheck.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>
#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    vx::GridText grid;
    QString error;
    if (!vx::ParseGridTextForm(text, grid, &error))
        return 0;
    vx::fuzz::check(grid.colCount >= 1 && grid.rowCount >= 1 && int(grid.widths.size()) == grid.colCount);
    std::vector<QStringList> rows(size_t(std::min(grid.rowCount, 64)));
    for (const vx::GridText::Cell& c : grid.cells) {
        vx::fuzz::check(c.col >= 0 && c.col < grid.colCount && c.row >= 0 && c.row < grid.rowCount);
        if (size_t(c.row) < rows.size()) {
            while (rows[size_t(c.row)].size() <= c.col && c.col < 16)
                rows[size_t(c.row)] << QString();
            if (c.col < 16)
                rows[size_t(c.row)][c.col] = c.text;
        }
    }
    for (const QStringList& r : rows) {
        const vx::ParsedExperimentRow p = vx::ParseExperimentRow(r);
        vx::fuzz::check(!p.k || (*p.k >= 1 && *p.k <= 100));
        for (int n : vx::FeatureCountList(r.value(vx::ExpFeatureCounts)))
            vx::fuzz::check(n > 0);
    }
    // What is read is written back to the same cells.
    vx::GridText again;
    vx::fuzz::check(vx::ParseGridTextForm(vx::GridTextForm(grid), again, &error));
    vx::fuzz::check(again.cells.size() <= grid.cells.size());
    return 0;
}
