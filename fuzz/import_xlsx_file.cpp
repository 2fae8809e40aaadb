// Fuzzes opening an ".xlsx" workbook from its file: a refused file says why, an open one lists its sheets
// and reads each with rows of one width.
#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "import/XlsxReader.h"

#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = vx::fuzz::inputFile(data, size, QStringLiteral("input.xlsx"));
    vx::XlsxWorkbook book;
    if (!book.openFile(file)) {
        vx::fuzz::check(!book.errorString().isEmpty());
        return 0;
    }
    vx::fuzz::check(!book.sheetNames().isEmpty());
    for (int i = 0; i < book.sheetNames().size() && i < 4; ++i) {
        QList<QStringList> rows;
        if (book.readSheet(i, nullptr, rows))
            for (const QStringList& row : rows)
                vx::fuzz::check(row.size() == rows.first().size());
    }
    return 0;
}
