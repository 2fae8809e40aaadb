// Fuzzes the document readers of the import: the first byte picks the kind (Word and OpenDocument text,
// presentations, EPUB books, HTML, text, RTF, an RTF ".doc", web pages saved whole), the rest is the
// file. A reader that says it gave a document gave at least one character.
#include "FuzzApplication.h"
#include "FuzzCheck.h"
#include "import/DocumentConversion.h"

#include <QByteArray>
#include <QString>
#include <QTextDocument>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    vx::fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const kinds[] = { "DOCX", "ODT", "PPTX", "EPUB", "HTML", "TXT", "RTF", "DOC", "MHT" };
    if (size < 1 || size > (size_t(1) << 20))
        return 0;
    const QString kind = QString::fromLatin1(kinds[data[0] % (sizeof(kinds) / sizeof(kinds[0]))]);
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    QTextDocument document;
    if (vx::ConvertDocumentData(bytes, kind, document))
        vx::fuzz::check(document.characterCount() > 1);
    return 0;
}
