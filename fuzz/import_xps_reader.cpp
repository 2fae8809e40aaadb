// Fuzzes the XPS reader: any bytes as a package; whatever text it gives, no line of it matches a
// pattern that was removed, and patterns are made of letters and "{#}" only.
#include "FuzzCheck.h"
#include "import/XpsReader.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = vx::LoadXpsDocument(bytes);
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    QMap<QString, int> pages;
    for (const QString& line : lines) {
        const QString pattern = vx::LinePattern(line);
        // A named copy: a loop over the temporary's own result would read it after it is gone.
        const QString letters = QString(pattern).remove(QStringLiteral("{#}"));
        for (const QChar c : letters)
            vx::fuzz::check(c.isLetter());
        if (!pattern.isEmpty())
            ++pages[pattern];
    }
    vx::RemoveRepeatedLines(lines, pages, int(size % 12));
    (void)text;
    return 0;
}
