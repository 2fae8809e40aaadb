// Reading RTF into a QTextDocument for the editors, keeping the named spans (bookmarks) of the document.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QTextDocument;

namespace vx
{

// A bookmark: a named span of a document, in QTextDocument positions. Coded segments are bookmarks
// whose name starts with the code and ":".
struct RtfBookmark {
    QString name;
    int start = 0;
    int length = 0;
    bool operator==(const RtfBookmark&) const = default;
};

// Replaces the document's content by the RTF document (paragraphs with their alignment and indents,
// character formats, tables, PNG and JPEG pictures, hyperlinks) and returns its bookmarks in the order
// they start. Text that is not RTF is loaded as plain text, one paragraph a line. Headers, footers,
// footnotes, hidden text and other destinations are left out; a field shows its result.
QList<RtfBookmark> readRtf(const QByteArray& rtf, QTextDocument* document);

// The document of readRtf as its raw text (QTextDocument::toRawText: each paragraph after the first
// begins with U+2029, a table with U+FDD0 and the paragraph after it with U+FDD1, pictures are U+FFFC,
// line breaks U+2028) with its bookmarks, whose positions are indexes into that text. The document is
// read in a stream, so memory stays a small multiple of the input however many paragraphs it has.
struct RtfRawText {
    QString raw;
    QList<RtfBookmark> bookmarks;
};
RtfRawText readRtfRaw(const QByteArray& rtf);

} // namespace vx
