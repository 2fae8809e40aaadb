// Saving a result grid as an SPSS data file (.sav): variable names made from the column titles (8
// characters, unique), a title that had to change kept as the variable's label, numeric columns with
// their decimals, and short lists of texts recoded into codes 1..n with the texts as value labels.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

// The variable name of a column (column counted from 1): the title upper-cased and trimmed, leading
// characters dropped until a letter A-Z, cut to 8 characters, other characters than "#", "$", digits,
// A-Z and "_" made "_", "__" made "_", empty "VAR" and the column number. A name already in *used gets
// a counter ("NAME_1" ... "NAM_9999"); the name is added to *used. *label receives the title when the
// cleaned name differs from it (before the counter), else an empty text.
QString MakeSpssVarName(int column, const QString& header, QSet<QString>* used, QString* label);

// What one column of a grid becomes.
struct SpssColumn {
    int width = 0; // 0: numeric, else the longest text in bytes (at most 250)
    int decimals = 0; // numeric: the most digits after the decimal point
    QStringList codes; // recoded text column: the distinct texts, code i+1 = codes[i]
};

// Analyses column c of the grid (row 0 the titles). A trailing "%" of a cell is dropped. A text column
// outside noRecode with fewer than 100 distinct texts (case-insensitively) and fewer than the grid's
// rows / 4 is recoded.
SpssColumn AnalyseSpssColumn(const QList<QStringList>& grid, int c, const QList<int>& noRecode);

// Writes the grid (row 0 the titles) as a compressed .sav file beside the target and renames it into
// place. Numeric columns are measured as scales, text and recoded columns as nominal. noRecode holds
// the columns (from 1) whose texts stay texts. False with *error on any failure of the writer; nothing
// is then left behind and an old file stays as it was. progress hears how far the rows got (percent);
// when it answers false nothing is written and the result is false with an empty *error.
bool SaveGridAsSPSS(const QList<QStringList>& grid, const QString& path, const QList<int>& noRecode, QString* error,
    const std::function<bool(double percent)>& progress = {});

} // namespace vx
