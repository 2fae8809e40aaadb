// Fuzzes the readers of the topic work files. The first byte chooses the reader: the count matrix, the
// real matrix, the labelled matrix or the factor table; the rest is the file.
#include "topics/TopicWorkFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("work.dat"));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data + 1), qint64(size - 1));
    }
    QString error;
    switch (data[0] % 4) {
    case 0: {
        vx::CountMatrix m;
        if (vx::LoadIntMatrix(m, file, &error) && m.cells.size() != std::size_t(m.n) * std::size_t(m.n))
            __builtin_trap();
        break;
    }
    case 1: {
        vx::RealMatrix m;
        if (vx::LoadFloatMatrix(m, file, &error) && m.cells.size() != std::size_t(m.n) * std::size_t(m.n))
            __builtin_trap();
        break;
    }
    case 2: {
        QStringList names;
        vx::RealMatrix m;
        if (vx::LoadLabelledMatrix(names, m, file, &error) && m.n != names.size())
            __builtin_trap();
        break;
    }
    default: {
        vx::FactorTable t;
        vx::LoadFactorTable(t, file, &error);
        break;
    }
    }
    return 0;
}
