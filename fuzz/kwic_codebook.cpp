// Fuzzes the codebook reader with arbitrary project options files: the tree read from [CODES] must be
// well formed, and a code added through "Code definition" must be found after the file is read again.
#include "FuzzCheck.h"

#include "common/TextCodec.h"
#include "kwic/Codebook.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    vx::Codebook book;
    book.load(vx::decode8Bit(bytes).split(QLatin1Char('\n')));
    for (int i = 0; i < book.count(); ++i) {
        const vx::CodebookEntry& e = book.at(i);
        vx::fuzz::check(e.parent < i);
        vx::fuzz::check(e.level == (e.parent < 0 ? 0 : book.at(e.parent).level + 1));
        vx::fuzz::check(e.parent < 0 || !book.at(e.parent).isCode);
        vx::fuzz::check(book.find(e.name) == i);
    }

    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fuzz.wpj"));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    vx::Codebook fromFile;
    fromFile.loadFile(file);
    vx::NewCode code;
    code.name = QStringLiteral("FuzzCode");
    code.categoryPath = QStringLiteral("FuzzTop\\FuzzSub");
    code.description = QStringLiteral("two\nlines");
    code.created = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
    const vx::AddCodeResult r = vx::AddCode(file, fromFile, code);
    if (r.ok) {
        vx::Codebook again;
        again.loadFile(file);
        const int found = again.find(QStringLiteral("FuzzCode"));
        vx::fuzz::check(found >= 0 && again.at(found).isCode);
    }
    return 0;
}
