// Fuzzes the SPSS data-file reader: any bytes as a .sav; a refused file says why, a read one gives
// every case one value per variable.
#include "FuzzCheck.h"
#include "import/SpssImport.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    vx::SpssData spss;
    QString error;
    if (!vx::ReadSpssData(buffer, spss, &error)) {
        vx::fuzz::check(!error.isEmpty());
        return 0;
    }
    for (const QVariantList& row : spss.cases)
        vx::fuzz::check(row.size() == spss.variables.size());
    for (const vx::SpssVariable& v : spss.variables) {
        vx::fuzz::check(v.missingValues.size() <= 3);
        (void)vx::IsSpssDateFormat(v.format);
        (void)vx::SpssFormatDecimals(v.format);
    }
    return 0;
}
