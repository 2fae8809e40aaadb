// Fuzzes the ".xls" workbook reader: the input is written as a workbook file and read; a damaged file
// must give false with a message, never a crash, and a read workbook has rows of equal width.
#include "FuzzCheck.h"
#include "data/spreadsheet/XlsReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.xls"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QList<QStringList> rows;
    QString error;
    if (vx::ReadXlsRows(path, rows, &error)) {
        for (const QStringList& row : rows)
            vx::fuzz::check(row.size() == rows.first().size());
    } else {
        vx::fuzz::check(!error.isEmpty() && rows.isEmpty());
    }
    return 0;
}
