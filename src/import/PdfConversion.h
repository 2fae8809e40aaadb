// A PDF file as rich text through the program's PDF helper: the helper's pages shown in the progress
// window as they are converted, its document taken only from the process this conversion started,
// and the plain text used instead when the helper fails, falls silent or takes longer than the limit.
#pragma once

#include "import/DocumentConversion.h"

#include <QString>

class QTextDocument;

namespace vx
{

// Converts the PDF with the helper of the settings' program folder, run in their work folder, into the
// document (cleared first), the pages shown through progress behind their progress line (nothing is shown
// when progress is empty). False when the helper could
// not be started, reported an error, ended or fell silent without a document, or did not finish within
// the time limit (it is then stopped); the caller then reads the PDF as plain text.
bool ConvertPdfWithTool(const QString& pdfFile, QTextDocument& document, const DocumentConversionSettings& settings,
    const ConversionProgress& progress);

// How long one conversion may take, in milliseconds (two minutes unless changed).
void SetPdfConversionTimeLimit(int milliseconds);
int PdfConversionTimeLimit();

// The handle of the messenger the conversions listen on (started on first use); 0 when it cannot listen.
int PdfConversionMessengerHandle();

} // namespace vx
