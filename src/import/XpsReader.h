// The running text of an XPS document (a zip package of fixed pages in XML): the glyph runs of every
// page in story order where the package describes its stories, without the runs it marks as headers and
// footers, and, for packages without that, without the lines that repeat at the top or bottom of pages.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace vx
{

// The text of the package's bytes, lines separated by CR LF; empty when the bytes are no XPS package.
// The package is read in memory by part names; nothing is unpacked to disk. Its parts together hold at
// most longestTotal bytes; beyond that the text is empty with the reason in *why (when given). A page
// that cannot be read (missing, no well-formed XML, nested more than 1,000 levels deep, more than
// 2,000,000 elements, or its story fragment so) is left out and *leftOut (when given) gains
// "page 2 (Documents/1/Pages/2.fpage) is left out: <why>".
QString LoadXpsDocument(const QByteArray& data, qint64 longestTotal = qint64(1024) << 20, QString* why = nullptr,
    QStringList* leftOut = nullptr);

// A line's pattern: its letters, with each run of digits as "{#}" (other characters are dropped and do
// not end a run of digits): "Page 3 of 10" gives "Page{#}of{#}", "12-34" gives "{#}".
QString LinePattern(const QString& line);

// Removes the lines whose pattern is among the edge patterns counted on at least two pages (three from
// six pages on), with the empty lines that the removal leaves around them.
void RemoveRepeatedLines(QStringList& lines, const QMap<QString, int>& patternPages, int pageCount);

} // namespace vx
