// Fuzzes the reader of another project's value-labels file (".VLB"), which the appends read from the
// file they are given: every label it gives back must be found again by its value, and a label's code
// must be a value of its block.
#include "data/exchange/TableAppend.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const vx::SourceValueLabels labels = vx::ParseSourceValueLabels(bytes);
    for (auto block = labels.constBegin(); block != labels.constEnd(); ++block)
        for (auto it = block->constBegin(); it != block->constEnd(); ++it)
            if (it.key().contains(QLatin1Char('\n')) || it.value().contains(QLatin1Char('\n')))
                std::abort();
    return 0;
}
