// The table writers: one family that writes rows of typed values to delimited text, spreadsheets
// (.xlsx, .xls), xBase tables (.dbf) and Stata data files. The project export, the save-table command of
// the result windows and the dictionary lists all write through them. Every writer builds its file beside
// the target and renames it into place only when it is complete: a failure leaves the old file as it was.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace vx
{

// What a column holds. A cell is a QVariant: invalid (or null) for an empty or missing value, else a
// QString (Text, LongText), qint64 or int (Integer), double (Float), bool (Boolean), QDate (Date),
// QDateTime (DateTime, naive) or QTime (Time). A cell of another type is written as its text.
enum class CellKind { Text, LongText, Integer, Float, Boolean, Date, DateTime, Time };

struct TableColumn {
    QString name;
    QString label; // a description (Stata variable label); may be empty
    CellKind kind = CellKind::Text;
    int width = 0; // Text: characters the column is declared with (0: the writer's default)
    int decimals = -1; // Float: display decimals (-1: shortest exact form)
    QList<QPair<qint32, QString>> valueLabels; // Integer columns: code -> label (Stata value labels)
    bool percent = false; // Float: spreadsheets show the value (0.45) as a percentage (45%)
};
using TableRow = QList<QVariant>;

enum class TableFormat {
    CommaText, // ".csv": "," between values, texts in double quotes (quotes doubled)
    TabText, // ".tab", ".tsv": TAB between values; TAB, CR and LF inside texts become blanks
    Xlsx,
    Xls, // Excel 97-2003 (BIFF8)
    Dbf, // the table engine's xBase table with its memo file
    Stata8, // release 113
    Stata13, // release 117
    Stata14, // release 118
    Ods, // OpenDocument spreadsheet
};

struct TableWriteOptions {
    // Floats: true writes the shortest exact form, false the column's decimals (when it has some).
    bool fullPrecision = false;
    // Delimited text: false quotes a text only when it holds the separator, a quote or a line break (the
    // grid's own texts); true quotes every text of a Text or LongText column (the project export).
    bool quoteAllTexts = true;
    // Delimited text: lines end with CR LF (else LF).
    bool crlf = true;
    // Spreadsheets: the sheet's name.
    QString sheetName = QStringLiteral("Data");
};

// Largest table a format can hold: columns and rows, the header row included (-1: no limit).
struct TableLimits {
    int columns = -1;
    qint64 rows = -1;
};
TableLimits tableLimits(TableFormat format);
// Stata release group (8, 13, 14) of a Stata format, 0 for the others.
int stataReleaseGroup(TableFormat format);

class TableWriter
{
public:
    virtual ~TableWriter();

    // Declares the columns and creates the new file. False with errorString() set when it cannot.
    bool begin(const QList<TableColumn>& columns);
    // One row, a cell per column (missing trailing cells are empty). False once the writer has failed.
    bool writeRow(const TableRow& row);
    // Completes the file and renames it into place. False with errorString() when anything failed; the
    // target then stays as it was.
    bool finish();
    // Drops the new file (also done when the writer is destroyed unfinished).
    void discard();

    const QString& errorString() const { return m_error; }
    // What the user should know about a written file ("3 texts were cut to 244 characters").
    QStringList notes() const;
    qint64 rowsWritten() const { return m_rows; }
    const QList<TableColumn>& columns() const { return m_columns; }

    // Made by makeTableWriter; the formats' classes inherit this constructor.
    explicit TableWriter(const QString& path, const TableWriteOptions& options)
        : m_path(path)
        , m_options(options)
    {
    }

protected:
    virtual bool doBegin() = 0;
    virtual bool doWriteRow(const TableRow& row) = 0;
    virtual bool doFinish() = 0;
    virtual void doDiscard() = 0;
    bool fail(const QString& message);
    // Counts one text cut to fit a format (reported by notes()).
    void countCut(int limit);

    QString m_path;
    TableWriteOptions m_options;
    QList<TableColumn> m_columns;
    QString m_error;
    QList<QPair<int, qint64>> m_cuts; // limit -> texts cut to it
    qint64 m_rows = 0;
    bool m_failed = false;
    bool m_begun = false;
    bool m_finished = false;
};

// A writer for the format and target path.
std::unique_ptr<TableWriter> makeTableWriter(
    TableFormat format, const QString& path, const TableWriteOptions& options = {});

// How far a long write got, in percent; false when the user stopped it.
using TableWriteProgress = std::function<bool(double percent)>;

// Writes a whole table at once (a header and its rows); false with *error set when it fails. *notes
// receives the writer's notes. progress hears of the rows written now and then (the spreadsheets' own
// compression after the last row counts as their second half); when it answers false the new file is
// dropped, the target stays as it was and the result is false with an empty *error. Before the last
// step, which cannot be stopped (that compression), it hears -1 once and its answer does not count.
bool writeTable(TableFormat format, const QString& path, const QList<TableColumn>& columns, const QList<TableRow>& rows,
    QString* error = nullptr, const TableWriteOptions& options = {}, QStringList* notes = nullptr,
    const TableWriteProgress& progress = {});

// ---- Values as the writers turn them into text ----
// A float in its shortest exact decimal form ("0.1", "2.5", "1e+300"), "." as decimal mark.
QString shortestNumberText(double x);
// A cell as the delimited writers give it (no quoting): dates "yyyy-MM-dd", date-times
// "yyyy-MM-dd hh:mm:ss", times "hh:mm:ss", Booleans "True"/"False", floats with the column's decimals
// or, with full precision, in their shortest exact form.
QString cellText(const QVariant& cell, const TableColumn& column, bool fullPrecision);
// A date or date-time as the program's day number (days from 1899-12-30, the time as fraction).
double daySerial(const QVariant& cell);

} // namespace vx
