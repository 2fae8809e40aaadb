// One document file as the rich text of a document variable: the reader chosen by the file's extension
// (RTF, text, HTML, web pages saved whole (.mht, .mhtml), Word and OpenDocument text, PowerPoint slides
// with their speaker notes, EPUB books, XPS, PDF),
// then the clean-ups the conversion settings ask for.
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace vx
{

// Run-wide conversion settings (the importation options of the document-list import set them).
struct DocumentConversionSettings {
    bool fastPdf = true; // PDF files are read as plain text
    bool removeImages = false;
    bool removeFormatting = false; // every converted document becomes plain text
    bool importLocation = false;
    bool batchActive = false;
};
DocumentConversionSettings& documentConversionSettings();

// The progress line of the document being imported ("2 of 7 - Extracting ..."); the PDF conversion
// shows its pages behind it.
QString& DocumentProgressText();

// The extension is one of BMP, JPG, JPEG, WMF, GIF, PNG.
bool IsPictureFile(const QString& fileName);
// A ".doc" that is RTF inside (its first 20 bytes hold "rtf1").
bool IsRtfDocFile(const QString& fileName);

// The document's bytes with its extension (without the dot, any letter case) into the document, which
// is cleared first; true when it then holds at least one character. Archives (docx, odt, pptx, epub)
// are read in memory, never unpacked to disk. Unknown extensions and pictures give false.
bool ConvertDocumentData(const QByteArray& data, const QString& extension, QTextDocument& document);

// The file by its extension (folder names in the path never count). PDF files are converted to rich
// text by the program's PDF helper unless fastPdf is set, and read as plain text when that is set or the
// conversion fails. removePictures drops the pictures of the converted document.
bool ConvertDocumentFile(QTextDocument& document, const QString& fileName, bool removePictures);

} // namespace vx
