// Fuzzes the bounded text reading with arbitrary files: the text must be what decoding the whole file
// gives, the lines the text cut at its line ends, and a settings file read from disk what its text parses to.
#include "FuzzFile.h"
#include "common/TextCodec.h"
#include "common/files/BoundedTextFile.h"
#include "common/files/ReadLimits.h"
#include "common/settings/IniFile.h"

#include <QRegularExpression>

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
    if (text != vx::DecodeTextBytes(bytes)
        || (!bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF") && text != vx::decode8Bit(bytes)))
        __builtin_trap();
    QStringList lines;
    if (!vx::ReadBoundedLines(path, bound, lines, &error))
        __builtin_trap();
    QStringList expected = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!expected.isEmpty() && expected.last().isEmpty())
        expected.removeLast();
    if (lines != expected)
        __builtin_trap();
    const vx::IniFile fromFile(path);
    const vx::IniFile fromBytes(path, bytes);
    if (!fromFile.readError().isEmpty() || fromFile.toText() != fromBytes.toText())
        __builtin_trap();
    return 0;
}
