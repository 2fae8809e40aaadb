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

} // namespace vx
