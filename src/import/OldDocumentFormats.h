// Older word-processor and presentation files through Debian's converters, each run with an argument
// vector in a private folder of its own under a time limit: Word 97-2003 ".doc" with wvHtml, PowerPoint
// 97-2003 ".ppt" with catppt, WordPerfect ".wpd" with wpd2html, and Windows Write ".wri" with LibreOffice
// when it is installed (which also takes the ".doc" and ".ppt" files the first converters give nothing of).
#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;

namespace vx
{

// The extensions served here (upper case, without the dot).
bool IsOldDocumentFormat(const QString& extension);

// Converts the file into the document (cleared first); true when it then holds text. False when the
// converter is not installed, fails, or outlives the time limit (it is then stopped with all it started).
bool ConvertOldDocument(const QString& fileName, QTextDocument& document);

// How long one converter may run, in milliseconds (two minutes unless changed).
void SetOldFormatTimeLimit(int milliseconds);

// The program each extension needs ("wvHtml", "catppt", "wpd2html", "soffice"); empty for others.
QString OldFormatConverter(const QString& extension);

} // namespace vx
