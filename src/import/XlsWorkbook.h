// An Excel 97-2003 workbook (".xls") as the spreadsheet import reads it: its sheets by name and any
// sheet, whole or a cell range, as cell texts.
#pragma once

#include "common/files/ReadLimits.h"
#include "data/spreadsheet/XlsReader.h"
#include "import/XlsxReader.h"

namespace vx
{

class XlsWorkbook : public SpreadsheetBook
{
public:
    // False with errorString() when the file is no workbook or holds no sheet.
    bool openFile(const QString& fileName);

    const QStringList& sheetNames() const override { return m_book.sheetNames(); }
    const QString& errorString() const override { return m_error; }

    // The rows of sheet `index` (from 0). Without a range, every row and every column up to the sheet's
    // last; with one, the range's rows that the sheet has, each with exactly the range's columns. Empty
    // rows stay. The error values "#NULL!", "#REF!" and "#DIV/0!" become empty cells; the other texts
    // stay as the workbook holds them (line breaks as they are: the import table keeps them so). A read
    // of more cells than the largest sheet is refused with a message.
    bool readSheet(int index, const CellRange* range, QList<QStringList>& rows) override;
    void setLargestSheet(qint64 cells) { m_largestSheet = cells; }

private:
    XlsBook m_book;
    QString m_error;
    qint64 m_largestSheet = ReadLimits().sheetCells;
};

} // namespace vx
