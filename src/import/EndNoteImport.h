// A reference library as the import table of a new project: one case per reference, or per reference
// and chosen group, with the chosen fields, value labels, variable descriptions and, on request, each
// reference's document (from the library's "PDF" folder, or downloaded) as rich text.
#pragma once

#include "import/DocumentConversion.h"
#include "import/EndNoteLibrary.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace vx
{

// The column name of a field made into a table field name, given the names already used (the rules of
// the mail fields: "author" and "Author_" give AUTHOR and AUTHO1).
QString MakeEndNoteFieldName(const QString& column, const QStringList& used);

// The file name a download is stored under: the last part of the URL's path, with characters that
// cannot stand in a file name replaced and no leading dots; empty when nothing usable is left.
QString EndNoteDownloadName(const QUrl& url);

// Lines of the record files: this many to a file.
inline constexpr int kEndNoteRecordsPerFile = 20000;

struct EndNoteImportOptions {
    bool allReferences = true; // one case per reference, without group fields
    bool importDocuments = false;
    bool removeImages = true;
    bool onDiskOnly = true; // documents only from the library's "PDF" folder
    // How the documents are read (the program's folders for PDF files, the limits).
    DocumentConversionSettings conversion;
    // Fetches an http or https address into a file; false when it could not. The program's own fetches
    // with limits of size and time.
    std::function<bool(const QUrl& url, const QString& file)> download;
    // Progress: a caption and a percentage; an empty caption hides it.
    std::function<void(const QString& text, double percent)> progress;
    // Told the name of each record file once it is written (the tests count them).
    std::function<void(const QString& file)> recordFileWritten;
};

// Fetches url into file with at most maxBytes bytes within timeoutMs (http and https only; redirects
// only to addresses as safe). The file is written only when the download is whole.
bool DownloadToFile(const QUrl& url, const QString& file, qint64 maxBytes = 256LL * 1024 * 1024,
    int timeoutMs = 120000);

// Writes tableBase + ".dbf" with its ".vlb", ".str" and ".wpj" from an opened library whose tables
// are read (its fields' and groups' selected flags say what to take). The record files are deleted
// whatever happens. False with *error, with nothing left behind, when the table cannot be written.
bool WriteEndNoteImport(EndNoteLibrary& library, const QString& libraryPath, const QString& tableBase,
    const EndNoteImportOptions& options, QString* error);

} // namespace vx
