// Fuzzes reading a dictionary's source table from its file: the first byte picks the extension the file
// is named with (Excel 97-2003, delimited text, flat XML, a kind that is no table), the rest is the file.
// A refused file says why; a read one gives rows.
#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "import/DictionarySource.h"

#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const extensions[] = { "xls", "tab", "tsv", "csv", "xml", "XML", "Csv", "dbf" };
    if (size < 1)
        return 0;
    const char* extension = extensions[data[0] % (sizeof(extensions) / sizeof(extensions[0]))];
    const QString file
        = vx::fuzz::inputFile(data + 1, size - 1, QStringLiteral("input.") + QString::fromLatin1(extension));
    QList<QStringList> rows;
    QString error;
    if (!vx::ReadDictionarySource(file, rows, &error, vx::MdbTools()))
        vx::fuzz::check(!error.isEmpty());
    return 0;
}
