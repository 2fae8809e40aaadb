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

// The separator of a file by the import's rule: TAB for ".tab" and ".tsv" files or when the tab-separated
// kind was chosen, a comma otherwise.
QChar DelimiterForFile(const QString& path, bool tabChosen);

} // namespace vx
