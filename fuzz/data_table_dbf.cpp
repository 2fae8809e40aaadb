// Fuzzes the table and memo file readers: the input is a 4-byte little-endian length, that many bytes of
// table file, and the rest as its memo file. The first 2,000 records and the last ones are read, every
// column; damage must give TableError. Counts beyond 2^31 must come out whole.
#include "data/table/TableError.h"
#include "data/table/VfpTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{

void writeFile(const QString& path, const char* data, size_t size)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data, qint64(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    if (size < 4)
        return 0;
    uint32_t dbfLen;
    memcpy(&dbfLen, data, 4);
    dbfLen = uint32_t(qMin<size_t>(dbfLen, size - 4));
    const QString dbf = dir.filePath(QStringLiteral("fuzz.dbf"));
    writeFile(dbf, reinterpret_cast<const char*>(data) + 4, dbfLen);
    writeFile(
        dir.filePath(QStringLiteral("fuzz.fpt")), reinterpret_cast<const char*>(data) + 4 + dbfLen, size - 4 - dbfLen);
    try {
        vx::VfpTable t;
        t.open(dbf, vx::VfpTable::OpenMode::ReadOnly);
        t.setShowDeleted(true);
        int steps = 0;
        for (t.first(); !t.eof() && steps < 2000; t.next(), ++steps) {
            for (int i = 0; i < t.fieldCount(); ++i) {
                try {
                    (void)t.text(i);
                } catch (const vx::TableError&) {
                    // A damaged memo is reported per value.
                }
            }
        }
        // The far end of the table, however many records it declares.
        const qint64 count = t.recordCount();
        if (count < 0)
            abort();
        t.last();
        for (int back = 0; back < 50 && !t.bof() && t.recNo() > 0; t.prior(), ++back) {
            if (t.recNo() < 1 || t.recNo() > count)
                abort();
            for (int i = 0; i < t.fieldCount(); ++i) {
                try {
                    (void)t.text(i);
                } catch (const vx::TableError&) {
                }
            }
        }
        if (t.fieldCount() > 0) {
            t.setFilter(QStringLiteral("NOT (EMPTY(%1) OR ISNULL(%1))").arg(t.field(0).name));
            t.setFiltered(true);
            (void)t.filteredRecordCount();
        }
    } catch (const vx::TableError&) {
    }
    return 0;
}
