// Fuzzes the scrambled and compressed list files: unscrambling keeps every line's length, and
// inflating either gives text or raises its error.
#include "FuzzCheck.h"
#include "engine/model/ModelCommands.h"
#include "engine/model/ScrambledList.h"

#include <cstdint>

using namespace vx;
using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList lines = QString::fromLatin1(bytes).split(u'\n');
    const QStringList before = lines;
    DescrambleList(lines, QStringLiteral("AB.MCB"));
    if (!before.isEmpty() && before.first() == QLatin1String("1")) {
        check(lines.size() == before.size() - 1);
        for (int i = 0; i < lines.size(); ++i)
            check(lines[i].size() == before[i + 1].size());
    }
    try {
        InflateRaw(bytes, 1 << 22);
    } catch (const InflateError&) {
    }
    return 0;
}
