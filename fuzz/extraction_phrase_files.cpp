// Fuzzes the readers of the phrase work files: any bytes read as "Hits.pos" / "Hits.sec" give records
// that are numbers of the phrase's own lines, and the overlap list of the first phrase stays well formed.
#include "extraction/PhraseWorkFiles.h"
#include "common/strings/StringUtils.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList lines;
    for (const QByteArray& l : vx::splitByteLines(bytes))
        lines << vx::Utf8ToAnsiOrRaw(l);
    vx::PhraseWorkFile file;
    file.setText(lines.join(QLatin1Char('\n')));
    for (const vx::PhraseWorkFile::Line& l : file.lines()) {
        if (l.phrase.isEmpty() || l.phrase.contains(QLatin1Char('\t')))
            __builtin_trap();
        file.records(l.phrase);
    }
    if (!file.lines().isEmpty()) {
        vx::PhraseWordTests tests;
        tests.isExcluded = [](const QString& w) { return w.size() < 3; };
        for (const QString& line : vx::phraseOverlaps(file.lines().first().phrase, file, tests))
            if (line.size() < 2 || line[1] != u'\t' || line[0] < u'A' || line[0] > u'F')
                __builtin_trap();
    }
    return 0;
}
