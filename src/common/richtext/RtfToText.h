// Fast conversion of rich text (RTF) to plain text: the path every analysis run takes for every document.
#pragma once

#include "common/ByteSource.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>

namespace vx
{

struct RtfTextOptions {
    // The analysis's emoji conversion: when set, every character listed (by code point) becomes a
    // blank, its name and a blank. Other characters always come through as they are.
    const QHash<char32_t, QString>* emojiNames = nullptr;
};

// True when the bytes are taken as RTF: longer than 4 characters and starting with "{\".
bool isRichText(const QByteArray& text);

// The plain text of an RTF document in one pass, without a document model. Text that is not RTF
// (see isRichText) comes back as it is, decoded from UTF-8 or else Windows-1252.
//
// Paragraph and line ends become CR LF, tabs TAB, a table cell end a blank (a row end CR LF);
// the font, colour and style tables, document information, pictures with their "\bin" data,
// headers, footers, footnotes, field instructions, hidden text, list numbers and ignorable
// destinations give no text; a field gives its result (the words of a hyperlink). NUL characters
// are dropped. A brace gives a blank unless the text so far is empty or ends with one, the next character
// is an escape or a brace, or the blank would split a word. "\u" characters, surrogate pairs
// included, and "\'hh" bytes in the code page of the current font give their Unicode characters.
QString RtfStringToText(const QByteArray& rtf, const RtfTextOptions& options = {});

// The same text handed to `give` in pieces of about pieceUnits UTF-16 units (never ending inside a
// character), so that a long document is never held whole as text: the pieces joined are what
// RtfStringToText gives.
void RtfStringToTextInPieces(const QByteArray& rtf, qsizetype pieceUnits,
    const std::function<void(QString&&)>& give, const RtfTextOptions& options = {});

// The same for a document read from its source in pieces of windowBytes: neither its bytes nor its
// text are ever held whole. Text that is not RTF is read twice (once to choose its encoding).
inline constexpr qsizetype kRtfWindowBytes = qsizetype(1) << 20;
void RtfSourceToTextInPieces(const ByteSource& rtf, qsizetype pieceUnits,
    const std::function<void(QString&&)>& give, const RtfTextOptions& options = {},
    qsizetype windowBytes = kRtfWindowBytes);

} // namespace vx
