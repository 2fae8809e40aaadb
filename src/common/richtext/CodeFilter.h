// The code filter of the analysis: the text of a document's coded segments, or the text without them.
#pragma once

#include "common/richtext/RtfReader.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace vx
{

// A span [start, end) of document positions.
struct TextSpan {
    int start = 0;
    int end = 0;
    bool operator==(const TextSpan&) const = default;
};

// True when the bookmark is a coded segment of one of the codes: its name up to the first ":" is
// listed in codeList, the codes separated by ";" and the list enclosed in ";" (";Anger;Joy;").
bool isCodedWith(const RtfBookmark& bookmark, const QString& codeList);

// The spans of the bookmarks coded with the listed codes, sorted by start, overlapping and touching
// spans merged into one.
QList<TextSpan> mergedCodedSpans(const QList<RtfBookmark>& bookmarks, const QString& codeList);

// With keepCoded, the text of each merged coded span in order, each preceded by CR LF, with control
// characters other than CR and LF turned into blanks and blanks trimmed; a document without
// bookmarks gives an empty text. Without keepCoded, the document's plain text (paragraphs each
// followed by CR LF) with the coded spans deleted and control characters other than CR and LF
// turned into blanks; a document without coded spans gives its whole text.
QString codeFilteredText(const QByteArray& rtf, const QString& codeList, bool keepCoded);

} // namespace vx
