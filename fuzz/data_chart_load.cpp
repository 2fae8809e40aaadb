// Fuzzes opening a chart file (".vxx") from its file: a refused file says why naming the file, a read
// chart is written as a file that reads again.
#include "FuzzApplication.h"
#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "common/ui/Chart.h"
#include "data/ui/reports/ChartFile.h"

#include <QJsonObject>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    vx::fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = vx::fuzz::inputFile(data, size, QStringLiteral("input.vxx"));
    vx::Chart chart;
    QJsonObject window;
    QString error;
    if (!vx::LoadChartFile(file, chart, &window, &error)) {
        vx::fuzz::check(error.contains(QLatin1String("input.vxx")));
        return 0;
    }
    vx::Chart again;
    QJsonObject againWindow;
    vx::fuzz::check(vx::ReadChartFileBytes(vx::ChartFileBytes(chart, window), again, &againWindow, &error));
    return 0;
}
