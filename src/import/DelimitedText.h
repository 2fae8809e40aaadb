// The delimited-text reader: comma- or TAB-separated lines into rows of cell texts.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

// Splits text into rows at line ends (CR LF, LF or CR) and cells at the separator. A cell that starts
// with a double quote runs to the closing quote, line ends and separators included, and "" inside it is
// one quote; text after the closing quote up to the next separator is kept. An empty last line is not a
// row.
QList<QStringList> ParseDelimitedText(const QString& text, QChar separator);

// As above, but a quoted cell is not let grow past cellLimit characters (a closing quote that is missing
// would make one cell of the rest of the file): false, with *cellLine the line (from 1) where that cell
// starts, before its text is taken. A quoted cell that the text ends in, its quote never closed, is
// refused the same way with *unclosed set (it took the rest of the file as one cell).
bool ParseDelimitedText(const QString& text, QChar separator, qsizetype cellLimit, QList<QStringList>& rows,
    qsizetype* cellLine, bool* unclosed = nullptr);

// The most characters a quoted cell of an imported file may hold (64 MB as text in memory), or fewer
// when the limit of a file read is smaller.
qsizetype DelimitedCellLimit(qint64 fileBytes);

// The separator of a file by the import's rule: TAB for ".tab" and ".tsv" files or when the tab-separated
// kind was chosen, a comma otherwise.
QChar DelimiterForFile(const QString& path, bool tabChosen);

} // namespace vx
