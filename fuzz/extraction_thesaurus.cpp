// Fuzzes the "English.Ths" reader: any bytes as the file, then look-ups of a few words; no look-up may
// fail, read past the end or return more than the reader's limit of synonyms.
#include "extraction/ThesaurusFile.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    buffer->open(QIODevice::ReadOnly);
    vx::ThsReader reader;
    if (!reader.open(std::move(buffer)))
        return 0;
    for (const char* word : { "fast", "Fast", "a", "zz", "x-ray", "quick" })
        if (reader.getSynonyms(QString::fromLatin1(word)).size() > vx::ThsReader::kMaxSynonyms)
            __builtin_trap();
    return 0;
}
