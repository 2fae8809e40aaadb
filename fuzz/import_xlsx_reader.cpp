// Fuzzes the own ".xlsx" reader: any bytes as a workbook; a refused one says why, a read one lists
// sheets whose rows all have one width, and a range gives exactly its columns.
#include "FuzzCheck.h"
#include "import/XlsxReader.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vx::XlsxWorkbook book;
    if (!book.openData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))) {
        vx::fuzz::check(!book.errorString().isEmpty());
        return 0;
    }
    vx::fuzz::check(!book.sheetNames().isEmpty());
    for (int i = 0; i < book.sheetNames().size() && i < 4; ++i) {
        QList<QStringList> rows;
        if (book.readSheet(i, nullptr, rows))
            for (const QStringList& row : rows)
                vx::fuzz::check(row.size() == rows.first().size());
        vx::CellRange range { 2, 3, 2, 4 };
        if (book.readSheet(i, &range, rows))
            for (const QStringList& row : rows)
                vx::fuzz::check(row.size() == 3);
    }
    return 0;
}
