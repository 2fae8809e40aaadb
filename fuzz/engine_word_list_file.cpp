// Fuzzes loading a word list from a text file, then checks that the sorted list is in order and
// that every entry is found again, in both comparison modes.
#include "FuzzCheck.h"
#include "engine/lists/FastStringList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdint>

using namespace vx;
using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path
        = QDir::temp().filePath(QStringLiteral("vx-fuzz-wordlist-%1.txt").arg(QCoreApplication::applicationPid()));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    for (bool caseSensitive : { false, true }) {
        FastStringList list;
        list.setCaseSensitive(caseSensitive);
        list.setSorted(true);
        check(list.LoadFromFile(path));
        for (int i = 1; i < list.count(); ++i)
            check(list.compareStrings(list.at(i - 1), list.at(i)) < 0); // duplicates were dropped
        for (int i = 0; i < list.count(); ++i) {
            check(list.IndexOf(list.at(i)) == i);
            list.AddOrUpdate(list.at(i), i % 3, 0.25 * i);
        }
        list.SortByTwoStats(1, 2, false);
        check(!list.sorted());
    }
    return 0;
}
