// The PDF helper's reading of a PDF through libpoppler-cpp.
#include "import/pdfhelper/PdfReading.h"

#include "common/richtext/RtfWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>

namespace vx
{

namespace
{
    // Turns an opened PDF into plain text or RTF through libpoppler-cpp. OpenPdfFile passes
    // poppler's raw pointer through the null and password tests and hands the caller an owning
    // pointer; the text functions only borrow the document by reference. Plain text and RTF both
    // take their pages from PdfPageText, so line ends are cleaned the same way for both. The empty
    // message handler is global to poppler, so it is installed before a file is opened.
    void quietPoppler(const std::string&, void*) { }

    // Takes ownership before any test, so each early return also frees the document. The error
    // pointer is written without a null test, so callers must pass a string.
    std::unique_ptr<poppler::document> checked(poppler::document* opened, const QString& name, QString* error)
    {
        std::unique_ptr<poppler::document> doc(opened);
        if (!doc) {
            *error = QStringLiteral("%1 is no PDF file that can be read.").arg(name);
            return nullptr;
        }
        // Poppler returns a document object even for a file whose password is lacking, so the null
        // test alone would let it through.
        if (doc->is_locked()) {
            *error = QStringLiteral("%1 is protected by a password.").arg(name);
            return nullptr;
        }
        return doc;
    }
} // namespace

void QuietPdfLibrary()
{
    poppler::set_debug_error_function(&quietPoppler, nullptr);
}

std::unique_ptr<poppler::document> OpenPdfFile(const QString& path, QString* error)
{
    return checked(
        poppler::document::load_from_file(QFile::encodeName(path).toStdString()), QFileInfo(path).fileName(), error);
}

QString PdfPageText(const poppler::document& doc, int index)
{
    // Pages count from 0 here; a page poppler cannot create gives an empty text, not an error.
    std::unique_ptr<poppler::page> page(doc.create_page(index));
    if (!page)
        return QString();
    // An empty rectangle stands for the whole page.
    const poppler::byte_array bytes
        = page->text(poppler::rectf(), poppler::page::non_raw_non_physical_layout).to_utf8();
    // The byte array has no terminating zero, so its size is passed along.
    QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // A form feed becomes a line feed first, so that the trimming below catches it too:
    // "a\r\nb\n\f" ends up as "a\nb".
    text.replace(QLatin1Char('\f'), QLatin1Char('\n'));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

QByteArray PdfPlainText(const poppler::document& doc)
{
    QByteArray text;
    for (int i = 0; i < doc.pages(); ++i) {
        const QString page = PdfPageText(doc, i);
        if (!page.isEmpty())
            text += page.toUtf8() + '\n';
    }
    return text;
}

QByteArray PdfAsRtf(const poppler::document& doc, const std::function<void(int, int)>& onPage)
{
    const int count = doc.pages();
    QTextDocument document;
    QTextCursor cursor(&document);
    for (int i = 0; i < count; ++i) {
        if (onPage)
            onPage(i + 1, count);
        // Splitting an empty text still gives one empty line, so a page without text keeps its own
        // page in the RTF.
        const QStringList lines = PdfPageText(doc, i).split(QLatin1Char('\n'));
        for (int l = 0; l < lines.size(); ++l) {
            // A new QTextDocument already holds one empty block, which takes the very first line;
            // each later line needs a block of its own.
            if (!document.isEmpty() || l > 0 || i > 0) {
                QTextBlockFormat format;
                // Each page starts on a new page of the document.
                if (l == 0)
                    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                // Passing a fresh format keeps the page break on a page's first line; without it
                // the new block would inherit the format of the one before.
                cursor.insertBlock(format);
            }
            cursor.insertText(lines.at(l));
        }
    }
    return writeRtf(document);
}

} // namespace vx
