// Fuzzes the ".STR" and ".VLB" readers: the input is read as a structure file (every line applied to a
// record, written back and read again) and as a value-labels file. Bad integers must give
// VariableFileError, nothing else.
#include "common/TextCodec.h"
#include "data/variables/VariableInfo.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<vx::VariableInfo> list;
    const QStringList lines = vx::ParseStrFile(bytes);
    for (const QString& line : lines) {
        vx::VariableInfo v;
        v.name = line.section(QLatin1Char('\t'), 0, 0);
        // A byte-order mark is dropped from the start of a file, so a name beginning with one cannot
        // come back from the first line.
        if (v.name.startsWith(QChar(0xFEFF)))
            continue;
        try {
            vx::ApplyStrLine(line, v);
        } catch (const vx::VariableFileError&) {
            continue;
        }
        list << v;
    }
    // What we write must read back the same.
    const QByteArray written = vx::FormatStrFile(list);
    const QStringList again = vx::ParseStrFile(written);
    if (again.size() != list.size())
        abort();
    for (qsizetype i = 0; i < again.size(); ++i) {
        vx::VariableInfo v;
        v.name = list.at(i).name;
        vx::ApplyStrLine(again.at(i), v);
        if (vx::FormatStrLine(v) != vx::FormatStrLine(list.at(i)))
            abort();
    }

    QStringList vlb;
    for (const QByteArray& l : bytes.split('\n'))
        vlb << vx::decode8Bit(l.endsWith('\r') ? l.chopped(1) : l);
    vx::ApplyValueLabelLines(vlb, list);
    (void)vx::FormatValueLabelLines(list);
    return 0;
}
