// Fuzzes the reading of an Outlook storage file (libpff) as the import reads it: the folder tree, then
// every message of every folder. Each folder reads as many messages as its count says at most, and every
// message gives one value a field.
#include "FuzzCheck.h"
#include "import/PstImport.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <unistd.h>

namespace
{
int checkFolder(const vx::PstFile& pst, const vx::PstFolder& folder)
{
    int read = 0;
    if (!folder.path.isEmpty() || folder.children.isEmpty()) {
        pst.readMessages(folder.path, [&](const vx::PstMessageValues& values) {
            vx::fuzz::check(values.size() == vx::OutlookFieldNames().size());
            ++read;
        });
        vx::fuzz::check(read <= folder.messages);
    }
    for (const vx::PstFolder& child : folder.children)
        read += checkFolder(pst, child);
    return read;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // libpff reads files: the input goes to a file of this process.
    static const QString path = QDir::temp().filePath(QStringLiteral("vx-fuzz-pst-%1.pst").arg(getpid()));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    vx::PstFile pst;
    if (pst.open(path, nullptr))
        checkFolder(pst, pst.folderTree());
    QFile::remove(path);
    return 0;
}
