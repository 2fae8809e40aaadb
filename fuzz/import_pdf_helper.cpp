// Fuzzes what the PDF helper reads of a PDF: any bytes as a ".pdf" file; a refused file names itself,
// a read one gives plain text that is UTF-8 and rich text that is RTF, with one progress call per page.
#include "FuzzApplication.h"
#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "import/pdfhelper/PdfReading.h"

#include <poppler/cpp/poppler-document.h>

#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    vx::fuzz::startApplication(argc, argv);
    vx::QuietPdfLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = vx::fuzz::inputFile(data, size, QStringLiteral("input.pdf"));
    QString error;
    const auto doc = vx::OpenPdfFile(file, &error);
    if (!doc) {
        vx::fuzz::check(error.contains(QLatin1String("input.pdf")));
        return 0;
    }
    const QByteArray text = vx::PdfPlainText(*doc);
    vx::fuzz::check(QString::fromUtf8(text).toUtf8() == text);
    int pages = 0;
    const QByteArray rtf
        = vx::PdfAsRtf(*doc, [&](int page, int count) { vx::fuzz::check(page == ++pages && count == doc->pages()); });
    vx::fuzz::check(pages == doc->pages() && rtf.startsWith("{\\rtf"));
    return 0;
}
