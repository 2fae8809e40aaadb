// The program's own reader of ".xlsx" workbooks: the sheets listed by the workbook part and found
// through its relationships, and one sheet (whole or a cell range) as rows of cell texts.
#pragma once

#include "common/files/ReadLimits.h"
#include "import/ArchiveParts.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace vx
{

// Column letters to a number: A = 1 ... Z = 26, AA = 27, AAA = 703; 0 for anything that is not one to
// three letters. ColumnNumberToLetters is the inverse.
int ColumnLettersToNumber(const QString& letters);
QString ColumnNumberToLetters(int number);

// A cell range such as "B2:F300" (bounds from 1); a single cell "C5" is a range of one cell.
struct CellRange {
    int firstRow = 1;
    int lastRow = 0;
    int firstCol = 1;
    int lastCol = 0;
};
// False for anything else ("Not a valid range" is the caller's message).
bool ParseCellRange(const QString& text, CellRange& range);

// A workbook the spreadsheet import reads: its sheets by name and one sheet (whole or a cell range) as
// rows of cell texts (each reader says how it writes them). The sheet dialog and its preview work on it.
class SpreadsheetBook
{
public:
    virtual ~SpreadsheetBook() = default;
    virtual const QStringList& sheetNames() const = 0;
    virtual const QString& errorString() const = 0;
    // False with errorString() when the sheet cannot be read.
    virtual bool readSheet(int index, const CellRange* range, QList<QStringList>& rows) = 0;
};

class XlsxWorkbook : public SpreadsheetBook
{
public:
    // Reads the archive's parts; false with errorString() when the bytes are no workbook or the
    // workbook lists no sheet.
    bool openFile(const QString& fileName);
    bool openData(const QByteArray& data);

    const QStringList& sheetNames() const override { return m_sheetNames; }
    const QString& errorString() const override { return m_error; }

    // The rows of sheet `index` (from 0), all of it or the range. Each row holds the cells from the first
    // to the last column (every column up to the last used one without a range, the range's columns
    // with it), escaped with EscapeCellText; rows without any text are left out. Strings come from the
    // shared strings ("s"), formula strings ("str") and inline strings ("inlineStr"); numbers keep their
    // notation, Booleans stay "1" and "0", error values stay as written; a number in a date style is
    // the date "yyyy-MM-dd" (the time of day dropped), in the workbook's date system (1900 or 1904).
    // False with errorString() when the sheet part is missing or broken.
    bool readSheet(int index, const CellRange* range, QList<QStringList>& rows) override;
    // The most cells a sheet read may hold (its rows with text times the columns of the result); a sheet
    // beyond them is refused with a message that names the limit.
    void setLargestSheet(qint64 cells) { m_largestSheet = cells; }

private:
    void reset();
    bool load();
    QByteArray smallPart(const QString& name) const;
    bool readSharedStrings(const QString& part);
    // "<part>" or "<part> of <file>", as the messages name a part of the workbook.
    QString partLabel(const QString& part) const;
    void readDateStyles(const QByteArray& xml);

    ArchiveReader m_archive; // open while the workbook lives; the sheets are read from it as streams
    QStringList m_sheetNames;
    QStringList m_sheetParts;
    QStringList m_shared;
    QSet<int> m_dateStyles;
    bool m_date1904 = false; // the workbook counts its date serials from 1904
    QString m_error;
    QString m_fileName; // the workbook's file, as the messages name it; empty for one read from memory
    qint64 m_largestSheet = ReadLimits().sheetCells;
};

} // namespace vx
