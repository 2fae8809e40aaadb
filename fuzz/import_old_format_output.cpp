// Fuzzes the reading of what the converters of older document files give back: the first byte picks
// the converter (wvHtml's page of a ".doc", catppt's text of a ".ppt", wpd2html's page of a ".wpd", or
// LibreOffice's docx of a ".doc" or ".wri" and pptx of a ".ppt"), the rest is its output. A document
// said to be read holds at least one character.
#include "FuzzApplication.h"
#include "FuzzCheck.h"
#include "import/OldDocumentFormats.h"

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
    struct Converter {
        const char* extension;
        bool libreOffice;
    };
    static const Converter converters[]
        = { { "DOC", false }, { "PPT", false }, { "WPD", false }, { "DOC", true }, { "WRI", true }, { "PPT", true } };
    if (size < 1 || size > (size_t(1) << 20))
        return 0;
    const Converter& c = converters[data[0] % (sizeof(converters) / sizeof(converters[0]))];
    const QByteArray output(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    QTextDocument document;
    if (vx::ReadOldFormatOutput(QString::fromLatin1(c.extension), c.libreOffice, output, document))
        vx::fuzz::check(document.characterCount() > 1);
    return 0;
}
