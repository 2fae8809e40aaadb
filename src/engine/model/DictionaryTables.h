// A categorization dictionary as a table kept in another program: one row per item with the columns
// "CATEGORY", "SUBCATEGORY 2", "SUBCATEGORY 3", "SUBCATEGORY 4", "ITEM" and "WEIGHT". The import turns
// the rows of such a table (with the user's choice of columns) into dictionary lines; the export
// flattens the tree into one and writes it as ".cat", ".csv", ".tab", ".xls" or ".xml".
#pragma once

#include "engine/dictionary/CategoryTree.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

// The column of each role, from 0; -1 when none is chosen.
struct DictionaryColumns {
    int category = -1;
    int sub2 = -1;
    int sub3 = -1;
    int sub4 = -1;
    int item = -1;
    int weight = -1;
};

// The six headers of the table form, in the order of the export.
const QStringList& DictionaryTableHeaders();

// The entries of the import dialog's column lists for a header row: "<none>", then "1 - HEADER"...
QStringList DictionaryColumnEntries(const QStringList& headers);
// The columns preselected for a header row: the first column whose header, cut to 20 characters,
// equals the role's header exactly (upper case as written).
DictionaryColumns PreselectDictionaryColumns(const QStringList& headers);

// Puts the operators of an imported rule between no-break spaces as the rule items store them
// (" AND " becomes NBSP "AND" NBSP; "NOT NEAR" and the other compounds keep an ordinary blank inside).
// Lower-case operators stay as they are.
QString ParseDictionaryRule(QString text);

// The dictionary lines ("Temp.cat") of a table: rows[0] holds the headers. With sparse entry an empty
// category cell repeats the category of the row above. Category and item texts are folded to upper
// case unless caseSensitive; weights accept "," or "." as decimal mark (1 when a cell is no number).
QStringList ImportedDictionaryLines(
    QList<QStringList> rows, const DictionaryColumns& columns, bool sparse, bool caseSensitive);

// The table of a dictionary tree (the header row first): one row per item, the columns that carry
// nothing left out ("WEIGHT" when every weight is 1, unused subcategory levels).
QList<QStringList> DictionaryTableRows(const CategoryTree& tree);

// The XML element name of a column header ("SUBCATEGORY 2" -> "SUBCATEGORY_2"); column from 1.
QString XmlElementName(const QString& header, int column);

// The export formats, numbered as the save dialog's filters.
enum class DictionaryExportFormat { Cat = 1, Csv = 2, Tab = 3, Xls = 4, Xml = 5 };
// The format of a chosen file: its typed extension (".csv", ".tab", ".xls", ".xml") decides over the
// chosen filter (1-based).
DictionaryExportFormat DictionaryExportFormatFor(const QString& fileName, int filterIndex);
// The file name the format writes: the table formats get their own extension.
QString DictionaryExportFileName(const QString& fileName, DictionaryExportFormat format);
// Writes the tree in the format to the file (replaced only once complete). False with *error set.
bool ExportDictionaryTree(
    const CategoryTree& tree, const QString& fileName, DictionaryExportFormat format, QString* error = nullptr);

// Reads a flat XML table: the root's children are rows, each row's child elements are its fields. The
// first row of the result holds the field names in the order they first appear. False with *error
// set when the text is not well-formed XML.
bool ReadXmlTable(const QByteArray& xml, QList<QStringList>& rows, QString* error = nullptr);

} // namespace vx
