// Writing a QTextDocument as RTF, with its bookmarks (the coded segments) as named spans.
#pragma once

#include "common/richtext/RtfReader.h"

#include <QByteArray>
#include <QList>

class QTextDocument;

namespace vx
{

// The document as RTF (7-bit, Windows-1252 as the ANSI page): paragraphs with alignment and indents,
// character formats, tables, pictures (as PNG), hyperlinks (as HYPERLINK fields). Characters outside
// ASCII are written as "\u" with a Windows-1252 or "?" fallback, surrogate pairs as two "\u". Each
// bookmark becomes "{\*\bkmkstart name}" and "{\*\bkmkend name}" around its span.
QByteArray writeRtf(const QTextDocument& document, const QList<RtfBookmark>& bookmarks = {});

} // namespace vx
