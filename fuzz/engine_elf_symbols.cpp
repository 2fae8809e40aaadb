// Fuzzes the reader of a library's exported functions: any bytes give a list of non-empty names,
// each once, without reading outside the input.
#include "FuzzCheck.h"
#include "engine/preprocess/ElfSymbols.h"

#include <QSet>

#include <cstdint>

using namespace vx;
using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList names = ElfExportedFunctions(bytes);
    QSet<QString> seen;
    for (const QString& n : names) {
        check(!n.isEmpty());
        check(!seen.contains(n));
        seen.insert(n);
    }
    return 0;
}
