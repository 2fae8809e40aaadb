// What the PDF helper reads of a PDF through libpoppler-cpp: the document opened, each page's text in
// reading order, and the whole document as rich text with each page on a new page.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace poppler
{
class document;
}

namespace vx
{

// Keeps libpoppler's messages about damaged files off the standard error.
void QuietPdfLibrary();

// The PDF file opened; nullptr with *error (naming the file) when it is no PDF or needs a password.
std::unique_ptr<poppler::document> OpenPdfFile(const QString& path, QString* error);

// The text of one page in reading order, its lines ended by line feeds (no line feed at the end).
QString PdfPageText(const poppler::document& doc, int index);
// The plain text of all pages, each non-empty page followed by a line feed, as UTF-8.
QByteArray PdfPlainText(const poppler::document& doc);
// The rich text of a PDF, each page on a new page; onPage(page from 1, count) before each page.
QByteArray PdfAsRtf(const poppler::document& doc, const std::function<void(int, int)>& onPage = {});

} // namespace vx
