// Fuzzes the RIS reader: any bytes as a RIS file, scanned and written as the import table with every
// category present; text fields are as wide as the first pass said, so every value fits.
#include "FuzzCheck.h"
#include "data/table/VfpTable.h"
#include "import/RisImport.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.ris"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QStringList lines;
    QString error;
    vx::fuzz::check(vx::ReadRisLines(path, lines, &error));
    const vx::RisScan scan = vx::ScanRisLines(lines);
    vx::RisChoice choice;
    choice.categories = scan.present;
    choice.pubYearAsDate = size % 2 == 0;
    choice.mergePages = size % 3 == 0;
    const QString base = dir.filePath(QStringLiteral("MRWProj"));
    vx::fuzz::check(vx::WriteRisTable(lines, scan, choice, base, &error));
    return 0;
}
