// Plain text of a rich-text document loaded in a QTextDocument, paragraph by paragraph.
#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;

namespace vx
{

// One entry per paragraph (table cells are paragraphs too), in document order; a line break inside
// a paragraph becomes CR LF and pictures give no text. Characters stay Unicode.
QStringList RichTextParagraphsToList(const QTextDocument& document);

// The paragraphs of RichTextParagraphsToList, each followed by CR LF.
QString GetRichTextPlainText(const QTextDocument& document);

// The plain text of RTF read through the document reader (the exact, slower path; see readRtf), as
// GetRichTextPlainText gives it, read in a stream (readRtfRaw).
QString richTextPlainText(const QByteArray& rtf);

// The text of GetRichTextPlainText from a document's raw text (see readRtfRaw): each paragraph
// followed by CR LF, line breaks as CR LF, pictures left out.
QString rawTextToPlainText(QStringView raw);

} // namespace vx
