// Fuzzes the document import from a file: the first byte picks the extension the file is named with
// (the readers that run within the program; older formats and PDF go through converter programs), the
// rest is the file. A document said to be read holds at least one character.
#include "FuzzApplication.h"
#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "import/DocumentConversion.h"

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
    static const char* const extensions[]
        = { "docx", "odt", "pptx", "epub", "html", "htm", "txt", "rtf", "xps", "DOCX", "Htm" };
    if (size < 1 || size > (size_t(1) << 20))
        return 0;
    const char* extension = extensions[data[0] % (sizeof(extensions) / sizeof(extensions[0]))];
    const QString file
        = vx::fuzz::inputFile(data + 1, size - 1, QStringLiteral("input.") + QString::fromLatin1(extension));
    QTextDocument document;
    if (vx::ConvertDocumentFile(
            document, file, (data[0] & 0x80) != 0, vx::DocumentConversionSettings(), vx::ConversionProgress()))
        vx::fuzz::check(document.characterCount() > 1);
    return 0;
}
