// The Tableau data-source writer: a tab-separated file (or a grid saved as one) becomes a data source,
// an XML file ".tds" that points to the text file beside it, or a zip package ".tdsx" holding both
// ("Data/<file>"). The column types come from an analysis of the file by the delimited stream.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

struct TableauField {
    QString name;
    QString caption; // left empty
    QString datatype; // "string", "integer", "real", "date"
};

// The data type of a column type of the delimited stream: "S", "U", "T" string, "I" integer, "F" real,
// "D" and "DT" date.
QString TableauDataType(const QString& streamType);

class TableauSource
{
public:
    enum class Status { Analyse, ReadRecord };
    // Progress of the analysis (percent); answering false cancels it.
    std::function<bool(int percent, Status status)> onProgress;
    char fieldDelimiter = '\t';

    // A grid (row 0 the column titles) saved as a tab file named after the target, then exported.
    bool ExportGrid(const QList<QStringList>& grid, const QString& target, const QString& version);
    // A tab-separated file whose first row holds the names. False with LastError() on failure.
    bool ExportTabFile(const QString& tabFile, const QString& target, const QString& version);
    // Writes the data source from the field list and the data file.
    bool WriteDataSource(const QString& target, const QString& version);
    // The name, or the name with a counter from 1 ("AGE2"), not yet in the field list ("Field1" for none).
    QString MakeUniqueFieldName(const QString& name) const;

    QList<TableauField> fields;
    const QString& LastError() const { return lastError_; }

private:
    bool fail(const QString& message)
    {
        lastError_ = message;
        return false;
    }
    QString dataFile_;
    QString lastError_;
};

} // namespace vx
