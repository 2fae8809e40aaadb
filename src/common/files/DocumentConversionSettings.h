// The settings a document's conversion is given: the importation options of the document-list import
// (kept by the session for every later conversion), the program's folders and the progress line.
#pragma once

#include "common/files/ReadLimits.h"

#include <QString>

namespace vx
{

// The importation options of the document-list import set the run-wide ones (the session's
// documentConversion()); the caller adds the program's folders and the progress line.
struct DocumentConversionSettings {
    bool fastPdf = true; // PDF files are read as plain text
    bool removeImages = false;
    bool removeFormatting = false; // every converted document becomes plain text
    bool importLocation = false;
    bool batchActive = false;
    ReadLimits limits; // the import sets them from the program settings
    // The PDF helpers: the program folder they lie in and the work folder they run and write in.
    QString programFolder;
    QString workFolder;
    bool workFolderUsable = false;
    // The progress line of the document being converted ("2 of 7 - Extracting ..."); the PDF helper's
    // pages are shown behind it.
    QString progressText;
};

} // namespace vx
