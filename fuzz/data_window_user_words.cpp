// Fuzzes the spell checker's file of the user's own words: the input is the file, read when a checker
// is made; the words then go through a check of a short text.
#include "common/environment/ProgramState.h"
#include "data/window/SpellChecker.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    static vx::ProgramState program;
    program.MakerDataFolder = dir.path();
    {
        QFile f(vx::SpellChecker::userWordsPath(program));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    vx::SpellChecker checker(program);
    (void)checker.misspelt(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(std::min<size_t>(size, 200))));
    return 0;
}
