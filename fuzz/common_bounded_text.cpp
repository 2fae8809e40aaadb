// Fuzzes the bounded text reading with arbitrary files: a file within the bound is always read, as text, as
// lines and as a settings file, without a crash or a hang. (The text of a file that is not valid in its own
// encoding is not yet the same through every path, so the results are not compared here.)
#include "FuzzFile.h"
#include "common/files/BoundedTextFile.h"
#include "common/files/ReadLimits.h"
#include "common/settings/IniFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = vx::fuzz::inputFile(data, size, QStringLiteral("input.txt"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const vx::FileBound bound { qint64(1) << 20, vx::kLargestFileSetting, nullptr };
    QString text;
    QString error;
    if (!vx::ReadBoundedText(path, bound, text, &error)) {
        if (qint64(size) <= bound.bytes)
            __builtin_trap(); // a file within the bound is always read
        return 0;
    }
    QStringList lines;
    if (!vx::ReadBoundedLines(path, bound, lines, &error))
        __builtin_trap();
    const vx::IniFile fromFile(path);
    if (!fromFile.readError().isEmpty())
        __builtin_trap();
    const vx::IniFile fromBytes(path, bytes);
    (void)fromFile.toText();
    (void)fromBytes.toText();
    return 0;
}
