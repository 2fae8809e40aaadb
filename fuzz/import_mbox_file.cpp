// Fuzzes the import of an mbox mail box into a new project's table, with every message field chosen: a
// refused box says why and leaves no table behind, an imported one leaves its table.
#include "FuzzApplication.h"
#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "common/environment/ProgramState.h"
#include "import/MboxImport.h"

#include <QDir>
#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    vx::fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = vx::fuzz::inputFile(data, size, QStringLiteral("input.mbox"));
    const QString base = vx::fuzz::runFolder() + QStringLiteral("/mail");
    QList<int> fields;
    for (int i = 0; i < vx::MailFieldNames().size(); ++i)
        fields << i;
    // A new process's program state: without a data folder the import's scratch file goes to the
    // system's temporary folder.
    static const vx::ProgramState program;
    vx::MboxImport import(program.DataFolder);
    import.setMessageError([](const QString& text) { vx::fuzz::check(!text.isEmpty());
});
QString error;
const bool imported = import.import(file, fields, base, &error);
const QStringList left = QDir(vx::fuzz::runFolder()).entryList({ QStringLiteral("mail.*") }, QDir::Files);
if (imported)
    vx::fuzz::check(left.contains(QStringLiteral("mail.dbf")));
else
    vx::fuzz::check(!error.isEmpty() && left.isEmpty());
return 0;
}
