// Fuzzes the delimited-text reader with the text decoding in front of it: any bytes give rows, and a
// text without quotes gives exactly its separators and line ends back; a cell limit refuses a text only
// for a quoted cell beyond it, at a line of the text, and changes no row otherwise.
#include "FuzzCheck.h"
#include "import/DelimitedText.h"
#include "import/ImportText.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = vx::DecodeTextFile(bytes);
    for (QChar sep : { QLatin1Char(','), QLatin1Char('\t') }) {
        const QList<QStringList> rows = vx::ParseDelimitedText(text, sep);
        if (!text.contains(QLatin1Char('"'))) {
            qsizetype cells = 0;
            for (const QStringList& r : rows)
                cells += r.size();
            vx::fuzz::check(cells - rows.size() == text.count(sep));
        }
        constexpr qsizetype kLimit = 8;
        QList<QStringList> bounded;
        qsizetype line = 0;
        if (vx::ParseDelimitedText(text, sep, kLimit, bounded, &line)) {
            vx::fuzz::check(bounded == rows);
        } else {
            vx::fuzz::check(line >= 1 && line <= text.size() + 1);
            bool longCell = false;
            for (const QStringList& r : rows)
                for (const QString& c : r)
                    longCell = longCell || c.size() > kLimit;
            vx::fuzz::check(longCell && text.contains(QLatin1Char('"')));
        }
    }
    return 0;
}
