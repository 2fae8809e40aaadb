// Text of outside files as the import reads it: the encoding of a text file, and the escapes that keep
// a cell's line breaks and tabs inside one line of a TAB-separated table.
#pragma once

#include <QByteArray>
#include <QString>

namespace vx
{

// A text file's characters: a UTF-16 mark (either byte order) or a UTF-8 mark decides; without a mark,
// well-formed UTF-8 is UTF-8 and anything else Windows-1252. The mark is dropped.
QString DecodeTextFile(const QByteArray& bytes);

// A cell's text made safe for one line of a TAB-separated file: CR LF, then LF, then CR become "//p//",
// TAB becomes "//t//", and every other character below 32 a blank.
QString EscapeCellText(QString text);
// The reverse for the cells of an imported spreadsheet: "//p//" becomes a line break (CR LF) and
// "//t//" a TAB.
QString UnescapeCellText(QString text);

} // namespace vx
