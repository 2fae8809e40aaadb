// Where the cases of the open project come from. The data module reads and writes every case through
// one record source: the project table (TableRecordSource) or a Stata data file (StataRecordSource).
// A caller that needs to know what the source can do asks it, never which kind it is.
#pragma once

#include "common/ByteSource.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vx
{

class VfpTable;

// Which record source the data module reads. The numbers are those the program stores and hands on.
enum class DataMode : int { Table = 1, Stata = 2 };

// The expression language of a record source's case filter.
enum class FilterLanguage { Xbase, Stata };

// What a kind of record source offers: the same answers for every file of that kind.
struct RecordSourceOffers {
    FilterLanguage filterLanguage;
    // Whether the filter language can test documents and memos.
    bool filtersLongTexts;
    // Whether the cases can be ordered by the project's sort index.
    bool hasSortIndex;
    // Whether the file carries the value labels itself (else they are in the project's ".VLB" file).
    bool ownsValueLabels;
    // Whether saving the project is saving this file itself (its waiting edits written into it), with
    // no package of working files around it.
    bool savesInPlace;
    // Whether documents are kept as rich text that the program may write back (the document editor's
    // Edit page, coding of hits, automatic coding).
    bool supportsRichText;
    // Whether binary columns may hold pictures (then shown and exported as images).
    bool supportsImages;
    // Whether the file's columns can be added, dropped and changed in place (the variable commands,
    // appending variables and results); else only addVariables extends it.
    bool canRestructure;
    // Whether the variables' descriptions and links are kept in the project's structure file (".STR")
    // beside the data file; else the file describes its variables itself.
    bool keepsStructureFile;
};

// Alignments of a field's display.
enum FieldAlignment : int { kAlignLeft = 0, kAlignRight = 1, kAlignCenter = 2 };

// The facade's type codes of a field: 0 none, 1 string, 3 integer, 5 Boolean, 6 float, 9 date,
// 11 date-time, 15 binary large object, 16 memo. Indexes run from 0 in column order. Errors of the
// underlying table or file (an unknown name, a write outside edit mode) are raised as TableError.
class RecordSource
{
public:
    virtual ~RecordSource();

    // Opens the file, raising TableError when it cannot be opened.
    virtual void open(const QString& path) = 0;

    // ---- Navigation ----
    virtual void first() = 0;
    virtual void next() = 0;
    virtual void prior() = 0;
    virtual void moveBy(int count) = 0;
    virtual void goTo(qint64 caseNumber) = 0; // 1-based
    virtual bool eof() const = 0;
    virtual bool bof() const = 0;
    virtual qint64 recNo() const = 0;
    virtual qint64 recordCount() const = 0; // unfiltered, 0 when nothing is open
    // The cases that pass the filter while it is on, else every case.
    virtual qint64 filteredRecordCount() = 0;
    virtual int fieldCount() const = 0;

    // ---- Editing ----
    virtual void edit() = 0;
    virtual void post() = 0;
    virtual void cancel() = 0;

    // ---- Values ----
    virtual QString getString(int index) = 0;
    virtual QString getStringByName(const QString& name) = 0;
    // A value as stored: a document of a binary field as its bytes, other values as the source holds them.
    virtual QVariant valueByName(const QString& name) = 0;
    // A document value of the current record to be read in pieces instead of whole; invalid (the
    // default) where the source cannot give it so: the value is then read whole.
    virtual ByteSource documentSourceByName(const QString&) { return {}; }
    virtual qint64 getInteger(int index) = 0;
    virtual double getFloat(int index) = 0;
    virtual double getFloatByName(const QString& name) = 0;
    virtual void setString(int index, const QString& text) = 0;
    virtual void setStringByName(const QString& name, const QString& text) = 0;
    virtual void setInteger(int index, qint64 value) = 0;
    virtual void setIntegerByName(const QString& name, qint64 value) = 0;
    virtual void setFloat(int index, double value) = 0;
    virtual void setFloatByName(const QString& name, double value) = 0;
    virtual void clearValue(int index) = 0;
    virtual void clearValueByName(const QString& name) = 0;
    // Writes a document value as stored (rich text as its bytes) where the source keeps documents so,
    // else as text.
    virtual void setDocumentBytesByName(const QString& name, const QByteArray& bytes) = 0;

    // ---- Structure ----
    virtual int fieldType(int index) = 0;
    virtual int fieldTypeByName(const QString& name) = 0; // 0 when absent
    virtual QString fieldName(int index) = 0;
    virtual int fieldIndex(const QString& name) = 0; // -1 when absent or when the lookup fails
    virtual QStringList fieldNames() = 0;
    virtual int fieldAlignment(const QString& name) = 0;
    virtual void setFieldAlignment(const QString& name, int alignment) = 0;
    // The declared width of a column (characters of a text, digits of a number); 0 where the source
    // declares none.
    virtual int fieldLength(int index) = 0;

    // ---- Case filter ----
    // Sets the filter expression, raising TableError (3109) when the source cannot use it.
    virtual void applyFilterText(const QString& expression) = 0;
    // Sets the filter expression; one the source cannot use is shown to the user.
    virtual void setFilterText(const QString& expression) = 0;
    // Switches the filter on or off; when it cannot be switched on, it is off and on becomes false.
    virtual void setFiltered(bool& on) = 0;
    virtual bool isFiltered() const = 0;

    // ---- The file ----
    // Writes the edits that wait into the open file (a pending edit of the current case is posted).
    // True when nothing waits; false with *error set when the file cannot be written (the edits then
    // still wait).
    virtual bool saveChanges(QString* error) = 0;
    // Adds the variables of the pending field-definition list (TAB form) by rewriting the file; false
    // when the source cannot.
    virtual bool addVariables(const QString& pendingDefinitions, bool withLabels, const QString& labelSetName,
        const QStringList& labels)
        = 0;

    // ---- What the source offers ----
    // Answers fixed for the kind of source; callers ask them instead of the kind.
    virtual const RecordSourceOffers& offers() const = 0;
    // The entries value + " = '" + label + "'" of the label set the file attaches to the variable.
    virtual QStringList valueLabelEntries(int index) const = 0;
    // True when the binary column holds pictures (false where the source supports none).
    virtual bool isImageVariable(const QString& name) = 0;
    // The table engine behind the source, for the routines that work on the table itself (appending
    // cases from imports, the sort index, whole-column conversions); nullptr where the source is no
    // table.
    virtual VfpTable* tableEngine() { return nullptr; }
};

} // namespace vx
