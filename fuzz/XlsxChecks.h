// What both workbook fuzz targets check of an opened or refused ".xlsx": a refused one says why, an open one
// lists its sheets, each read with rows of one width and, where asked, a range with exactly its columns.
#pragma once

#include "FuzzCheck.h"
#include "import/XlsxReader.h"

namespace vx::fuzz
{

inline void checkWorkbook(XlsxWorkbook& book, bool opened, bool withRange)
{
    if (!opened) {
        check(!book.errorString().isEmpty());
        return;
    }
    check(!book.sheetNames().isEmpty());
    for (int i = 0; i < book.sheetNames().size() && i < 4; ++i) {
        QList<QStringList> rows;
        if (book.readSheet(i, nullptr, rows))
            for (const QStringList& row : rows)
                check(row.size() == rows.first().size());
        if (!withRange)
            continue;
        CellRange range { 2, 3, 2, 4 };
        if (book.readSheet(i, &range, rows))
            for (const QStringList& row : rows)
                check(row.size() == 3);
    }
}

} // namespace vx::fuzz
