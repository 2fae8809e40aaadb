// Fuzzes the Triple-S reader: any bytes as a definition (with a small fixed-column data file beside it);
// the import either writes the table or refuses with a message, and never leaves a table after a refusal.
#include "FuzzCheck.h"
#include "import/TripleSImport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("survey.sss"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
        QFile asc(dir.filePath(QStringLiteral("survey.asc")));
        if (asc.open(QIODevice::WriteOnly))
            asc.write("R0001912 10110 25.50103021\nshort\n\n9999999999999999999999999999999999999\n");
    }
    QString error;
    const QString base = dir.filePath(QStringLiteral("MRWProj"));
    QFile::remove(base + QStringLiteral(".dbf")); // the table of the previous input
    if (!vx::ImportTripleSFile(path, base, &error))
        vx::fuzz::check(!error.isEmpty() && !QFileInfo::exists(base + QStringLiteral(".dbf")));
    return 0;
}
