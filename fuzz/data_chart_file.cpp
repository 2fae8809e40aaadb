// Fuzzes the chart-file reader (.VXX files and the temporary chart files): header, JSON payload, chart.
#include "FuzzApplication.h"
#include "common/ui/Chart.h"
#include "data/ui/reports/ChartFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    vx::fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    vx::Chart chart;
    QJsonObject window;
    QString error;
    if (vx::ReadChartFileBytes(bytes, chart, &window, &error))
        vx::ChartFileBytes(chart, window);
    return 0;
}
