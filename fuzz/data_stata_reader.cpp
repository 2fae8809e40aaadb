// Fuzzes the Stata file reader: opening, every value of the first records with and without
// labels, the long-string references, the case filter over whatever count the header declares, an
// edited record and a rewrite of the opened file.
#include "data/stata/StataFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = QDir::tempPath() + QStringLiteral("/fuzz_stata_%1.dta").arg(getpid());
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    vx::StataFile s;
    s.setMessageHandler([](const QString &) { });
    if (s.OpenFile(path)) {
        int records = 0;
        for (s.First(); !s.Eof() && records < 64; s.Next(), ++records) {
            for (int i = 0; i < s.VarCount() && i < 256; ++i) {
                s.GetString(i, true);
                s.GetString(i, false);
                s.GetInteger(i, false);
                s.GetFloat(i, true);
                s.IsUnsharedValue(i);
            }
        }
        // The filter sizes nothing from the declared count and steps through it in bounded time.
        s.Filter().setText(
            s.VarCount() > 0 ? s.Layout().vars.front().name + QStringLiteral(" <> ''") : QStringLiteral("1 = 1"));
        if (s.ApplyFilter()) {
            int passing = 0;
            for (s.First(); !s.Eof() && passing < 64; s.Next())
                ++passing;
            s.Filter().setOff();
        }
        if (s.ObsCount() < 64 && s.VarCount() < 64) {
            s.First();
            if (!s.Eof() && s.VarCount() > 0) {
                s.Edit();
                s.SetString(0, QStringLiteral("1"));
                s.Post(false);
            }
            s.SaveChanges();
        }
    }
    s.Close();
    QFile::remove(path);
    return 0;
}
