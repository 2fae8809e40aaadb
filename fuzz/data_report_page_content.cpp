// Fuzzes the readers of report page contents and of a script's delimited outputs: the first byte picks
// the reader (grid, chart, tree, picture, tab-separated file, comma-separated file), the rest is its input.
#include "FuzzApplication.h"
#include "common/ui/Chart.h"
#include "common/ui/StringGrid.h"
#include "common/ui/TreeControl.h"
#include "data/ui/reports/ReportStores.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdint>

// Decodes one kind of content per input and, for grids, charts and trees, encodes whatever was
// accepted once more. The application is started once, ahead of the first input. Decoded results
// are not compared with anything.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    vx::fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray content(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    // Remainders 4 and 5 share the default branch: a first byte of 10 gives 4, the tab-separated
    // reader, and 11 gives 5, the comma-separated one.
    switch (data[0] % 6) {
    case 0: {
        vx::StringGrid grid;
        if (vx::LoadGridContent(content, grid))
            vx::SaveGridContent(grid);
        break;
    }
    case 1: {
        vx::Chart chart;
        if (vx::LoadChartContent(content, chart))
            vx::SaveChartContent(chart);
        break;
    }
    case 2: {
        vx::TreeControl tree;
        if (vx::LoadTreeContent(content, tree))
            vx::SaveTreeContent(tree);
        break;
    }
    case 3: {
        QImage image;
        vx::LoadPictureContent(content, image);
        break;
    }
    default: {
        // The folder lasts for the whole process; truncating the file on each run keeps the tail
        // of a longer earlier input out of this one.
        static QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.tsv"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(content);
        // Closing writes out buffered bytes before the reader opens the path.
        f.close();
        vx::StringGrid grid;
        if (vx::LoadDelimitedFile(grid, path, data[0] % 6 == 4 ? QLatin1Char('\t') : QLatin1Char(',')))
            vx::GuessColumnType(grid, 0);
        break;
    }
    }
    return 0;
}
