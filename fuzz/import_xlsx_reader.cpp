// Fuzzes the own ".xlsx" reader: any bytes as a workbook; a refused one says why, a read one lists
// sheets whose rows all have one width, and a range gives exactly its columns.
#include "XlsxChecks.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vx::XlsxWorkbook book;
    const bool opened = book.openData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    vx::fuzz::checkWorkbook(book, opened, true);
    return 0;
}
