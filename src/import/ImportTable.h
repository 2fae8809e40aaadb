// The import table: rows of cell texts from any reader become the project table "MRWProj" of the
// import folder, with a field per column typed by its values and the source names kept as descriptions.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace vx
{

struct VariableInfo;

// Rows as a reader gives them: the column names (the first line of a delimited file, the first row of
// a sheet) and the rows below, each with any number of cells.
struct ImportedTable {
    QStringList names;
    QList<QStringList> rows;
    QStringList documentColumns; // the names of columns that are documents whatever their length
};
// The first row becomes the names; the rest stay rows.
ImportedTable TableWithHeaderRow(QList<QStringList> rows);

// The field name of a source variable at position (from 1), given the names already made (the set
// grows by the new name): upper case; an empty name "VAR" + position; characters other than 0-9, A-Z and
// "_" become "_"; "V_" in front of a name that does not start with a letter; at most 10 characters; a
// name already taken is cut to 8 characters when longer and gets a counter from 2 appended until free.
QString MakeImportFieldName(const QString& name, int position, QSet<QString>& given);

enum class ImportColumnType { Text, Document, Integer, Double, Date };
struct ImportColumn {
    int index = 0; // the column's position in the rows
    QString field; // the table's field name
    QString source; // the name in the source
    ImportColumnType type = ImportColumnType::Text;
    int width = 1; // bytes of a text field (UTF-8)
    int decimals = 0; // of a number field
};
// Each column typed by its non-empty values: all integers that fit 32 bits give Integer, all numbers
// (C notation) Double, all "yyyy-MM-dd" dates Date; otherwise texts up to 254 bytes give Text of the
// longest text's width and longer texts a Document (a long-text field). An empty column is Text; a
// column with neither a name nor any value is left out (a far cell of a sheet must not bring hundreds
// of empty variables).
QList<ImportColumn> InferImportColumns(const ImportedTable& table);

// Writes tableBase + ".dbf" (the case identifier "R3C_N0" filled with new identifiers, then the columns)
// and tableBase + ".STR" (source names that differ from the field name as descriptions; long texts are
// documents), replacing what was there. cellText, when set, turns each cell's text into the stored one
// (the spreadsheet import turns its escapes back into line breaks). False with *error on failure, with
// nothing left behind; "Too many variables - maximum 2030" when the columns do not fit a table.
bool WriteImportTable(const ImportedTable& table, const QString& tableBase, QString* error,
    QString (*cellText)(QString) = nullptr);

// Writes the ".STR" of an import table from its variables and, when any of them has value labels, the
// ".VLB" beside it; an empty text on success, else why it failed.
QString WriteImportSideFiles(const QString& tableBase, const QList<VariableInfo>& variables);

// Removes tableBase's table and its side files (any extension, any letter case).
void RemoveImportTable(const QString& tableBase);

} // namespace vx
