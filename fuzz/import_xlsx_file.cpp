// Fuzzes opening an ".xlsx" workbook from its file: a refused file says why, an open one lists its sheets
// and reads each with rows of one width.
#include "FuzzFile.h"
#include "XlsxChecks.h"

#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = vx::fuzz::inputFile(data, size, QStringLiteral("input.xlsx"));
    vx::XlsxWorkbook book;
    vx::fuzz::checkWorkbook(book, book.openFile(file), false);
    return 0;
}
