// One document file as the rich text of a document variable: the reader chosen by the file's extension
// (RTF, text, HTML, web pages saved whole (.mht, .mhtml), Word and OpenDocument text, PowerPoint slides
// with their speaker notes, EPUB books, XPS, PDF),
// then the clean-ups the conversion settings ask for.
#pragma once

#include "common/files/DocumentConversionSettings.h"
#include "common/files/ReadLimits.h"
#include "common/richtext/HtmlNesting.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QTextDocument;

namespace vx
{

struct ProgramState;
class OldDocumentBatch;
class WorkReporter;

// Where a conversion shows how far it got: a text with the percent done; an empty text with 0 takes the
// progress down. Empty: nothing is shown.
using ConversionProgress = std::function<void(const QString& text, double percent)>;
// The progress of a conversion shown through the reporter (without Stop); the reporter outlives it.
ConversionProgress ReporterProgress(WorkReporter& reporter);

// The settings with the program's folders (ProgramFolder, WorkFolder, WorkFolderUsable).
DocumentConversionSettings WithProgramFolders(DocumentConversionSettings settings, const ProgramState& program);

// The extension is one of BMP, JPG, JPEG, WMF, GIF, PNG.
bool IsPictureFile(const QString& fileName);
// A ".doc" that is RTF inside (its first 20 bytes hold "rtf1").
bool IsRtfDocFile(const QString& fileName);

// The document's bytes with its extension (without the dot, any letter case) into the document, which
// is cleared first; true when it then holds at least one character. Archives (docx, odt, pptx, epub)
// are read in memory, never unpacked to disk, their members together at most limits.archiveBytes. HTML
// is bounded to kDeepestHtmlNesting levels first. A conversion that passes limits.conversionSeconds
// stops at its next step. Unknown extensions and pictures give false; *why (when given) says why a
// limit stopped the conversion or why a web page saved whole gave no HTML, or, whatever the result,
// which pages of an XPS document were left out and why.
bool ConvertDocumentData(const QByteArray& data, const QString& extension, QTextDocument& document,
    const ReadLimits& limits = ReadLimits(), QString* why = nullptr);

// The file by its extension (folder names in the path never count). PDF files are converted to rich
// text by the program's PDF helper unless fastPdf is set, and read as plain text when that is set or the
// conversion fails. removePictures drops the pictures of the converted document. The limits of
// the settings hold; a file beyond them, or one whose conversion runs out of memory,
// gives false with *why naming the file. A file read with parts left out (pages of an XPS document)
// gives true with *why naming the file and the parts. The PDF helper's pages are shown through progress.
// An older document of the batch's list is converted with the others of the list (nullptr: on its own).
bool ConvertDocumentFile(QTextDocument& document, const QString& fileName, bool removePictures,
    const DocumentConversionSettings& settings, const ConversionProgress& progress, QString* why = nullptr,
    OldDocumentBatch* batch = nullptr);

} // namespace vx
