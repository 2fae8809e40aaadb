// Fuzzes the reading of web pages saved whole (.mht, .mhtml): any bytes as a MIME message whose HTML
// part becomes a document. A page read gave at least one character; one refused says why.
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
    if (size > (size_t(1) << 20))
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument document;
    QString why;
    if (vx::ConvertDocumentData(bytes, QStringLiteral("MHT"), document, vx::ReadLimits(), &why))
        vx::fuzz::check(document.characterCount() > 1);
    else
        vx::fuzz::check(!why.isEmpty() || document.toPlainText().trimmed().isEmpty());
    return 0;
}
