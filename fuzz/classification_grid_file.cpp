// Fuzzes opening an experiment table (".wxp") from its file, UTF-8 or Windows-1252: a refused file says
// why, a read one reads back from the text it is saved as, at its size.
#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "classification/Experiments.h"

#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = vx::fuzz::inputFile(data, size, QStringLiteral("input.wxp"));
    vx::GridText grid;
    QString error;
    if (!vx::LoadGridTextFile(file, grid, &error, qint64(64) << 20)) {
        vx::fuzz::check(!error.isEmpty());
        return 0;
    }
    // The text form that saving writes (the save itself waits for the disk at each file).
    vx::GridText again;
    vx::fuzz::check(vx::ParseGridTextForm(vx::GridTextForm(grid), again, &error));
    vx::fuzz::check(again.colCount == grid.colCount && again.rowCount == grid.rowCount);
    return 0;
}
