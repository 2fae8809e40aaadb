// Fuzzes the import of an SPSS data file into a new project's table: any bytes as a ".sav" file; a
// refused file says why and leaves no table behind, an imported one leaves its table.
#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "import/SpssImport.h"

#include <QDir>
#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = vx::fuzz::inputFile(data, size, QStringLiteral("input.sav"));
    const QString base = vx::fuzz::runFolder() + QStringLiteral("/spss");
    QString error;
    const bool imported = vx::ImportSpssFile(file, base, &error);
    const QStringList left = QDir(vx::fuzz::runFolder()).entryList({ QStringLiteral("spss.*") }, QDir::Files);
    if (imported) {
        vx::fuzz::check(left.contains(QStringLiteral("spss.dbf")));
    } else {
        vx::fuzz::check(!error.isEmpty() && left.isEmpty());
    }
    return 0;
}
