// Fuzzes the reader of one address record of the sample's data set: any bytes give a record or a reason.
#include "data/sample/SampleProject.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vx::SampleAddress a;
    QString why;
    const bool ok = vx::ParseSampleAddress(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), a, &why);
    if (ok && (a.president.isEmpty() || a.party.isEmpty() || a.year < 1000 || a.year > 9999))
        abort();
    if (!ok && why.isEmpty())
        abort();
    return 0;
}
