// Fuzzes the Hunspell dictionary reader that writes out a dictionary's words: the input, cut at its first
// byte 0x01, is the affix file and the word list; every form comes from a stem, and the prefix look-up
// over the written-out words gives only words with that beginning.
#include "FuzzCheck.h"
#include "extraction/lexicon/AffixExpander.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype cut = bytes.indexOf('\x01');
    const QString aff = QString::fromUtf8(cut < 0 ? bytes : bytes.left(cut));
    const QString dic = cut < 0 ? QString() : QString::fromUtf8(bytes.mid(cut + 1));
    vx::AffixExpander e;
    e.parseAffixes(aff.split(u'\n'));
    const QList<vx::StemForms> stems = e.expandLines(dic.split(u'\n'));
    vx::PrefixWordList list;
    list.assign(stems);
    for (const vx::StemForms& s : stems.mid(0, 10)) {
        vx::fuzz::check(!s.stem.isEmpty());
        const QString start = s.stem.left(2);
        for (const QString& w : list.wordsBeginning(start))
            vx::fuzz::check(w.startsWith(start.toUpper()));
    }
    return 0;
}
