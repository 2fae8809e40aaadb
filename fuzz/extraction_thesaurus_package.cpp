// Fuzzes the reader of a thesaurus package's three files: the input, cut at its first two bytes 0x01, is
// the inflection list, the synonym index and the synonym data; every lookup stays inside the lists and
// the data file, and a lemma's forms are forms of it.
#include "FuzzCheck.h"
#include "extraction/lexicon/ThesaurusPackage.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QByteArray> parts = bytes.split('\x01');
    static const QString folder = QDir::temp().filePath(QStringLiteral("vx_fuzz_wth_%1").arg(getpid()));
    QDir().mkpath(folder);
    const char* exts[] = { ".flex", ".sidx", ".sdat" };
    for (int i = 0; i < 3; ++i) {
        QFile f(folder + QStringLiteral("/F") + QLatin1String(exts[i]));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(parts.value(i));
    }
    // No package file: the reader takes the files already in the data folder.
    vx::ThesaurusPackage p(folder + QStringLiteral("/missing/F.wth"), folder);
    for (const QByteArray& line : parts.value(0).split('\n').mid(0, 20)) {
        const QString word = QString::fromUtf8(line.split('\t').value(0));
        const QString lemma = p.GetLemma(word);
        vx::fuzz::check(!lemma.isNull() || word.isNull());
        vx::fuzz::check(p.GetForms(word).startsWith(word));
        p.GetSynonymsAndForms(word);
    }
    for (const QByteArray& line : parts.value(1).split('\n').mid(0, 20))
        p.GetSynonyms(QString::fromUtf8(line.split('\t').value(0)));
    return 0;
}
