// The data module's record source over a Stata data file: the facade's Stata mode reads, edits and
// filters the cases of one open .dta file through it, and adds variables by rewriting the file.
#pragma once

#include "data/project/RecordSource.h"
#include "data/stata/StataFile.h"

#include "common/environment/ProjectState.h"

namespace vx
{

class WorkReporter;

// The facade's type code of a Stata variable kind; a date-time is a date-time by index, a date by name.
int fieldTypeOfStataKind(int kind, bool byName);

class StataRecordSource : public RecordSource
{
public:
    // workFolder holds the temporary files of the Stata object and the rewritten file of addVariables;
    // the project's StataDataChanged follows the writes (set by each, cleared when a file is opened). What
    // the file and its writes tell the user goes to the reporter.
    StataRecordSource(const QString& workFolder, ProjectState& project, WorkReporter& reporter);

    // Raises TableError when the file cannot be opened; records still waiting go into the file open
    // before. Clears StataDataChanged.
    void open(const QString& path) override;
    // Opens another file: false (with a message) when the waiting records cannot be saved or the file
    // cannot be read.
    bool openFile(const QString& path);

    void first() override { m_data.First(); }
    void next() override { m_data.Next(); }
    void prior() override { m_data.Prior(); }
    void moveBy(int count) override; // forward only; nothing for a count of 0 or less
    void goTo(qint64 caseNumber) override { m_data.SetRecNo(caseNumber); }
    bool eof() const override { return m_data.Eof(); }
    bool bof() const override { return m_data.Bof(); }
    qint64 recNo() const override { return m_data.RecNo(); }
    qint64 recordCount() const override { return m_data.ObsCount(); }
    qint64 filteredRecordCount() override;
    int fieldCount() const override { return m_data.VarCount(); }

    void edit() override { m_data.Edit(); }
    void post() override; // writes the buffer back over the current record
    void cancel() override { }

    // Values as the program sees them: missing numbers are SystemMissing and IntegerMissing, never the
    // codes stored in the file, and texts are values, not their labels. Every write sets StataDataChanged.
    QString getString(int index) override { return m_data.GetString(index, false); }
    QString getStringByName(const QString& name) override { return m_data.GetStringByName(name); }
    QVariant valueByName(const QString& name) override { return getStringByName(name); }
    qint64 getInteger(int index) override { return m_data.GetInteger(index, false); }
    double getFloat(int index) override { return m_data.GetFloat(index, false); }
    double getFloatByName(const QString& name) override { return m_data.GetFloatByName(name, false); }
    void setString(int index, const QString& text) override;
    void setStringByName(const QString& name, const QString& text) override;
    void setInteger(int index, qint64 value) override;
    void setIntegerByName(const QString& name, qint64 value) override;
    void setFloat(int index, double value) override;
    void setFloatByName(const QString& name, double value) override;
    void clearValue(int) override { }
    void clearValueByName(const QString&) override { }
    // Documents are texts in a Stata file.
    void setDocumentBytesByName(const QString& name, const QByteArray& bytes) override
    {
        setStringByName(name, QString::fromUtf8(bytes));
    }

    // Kinds as type codes: a date-time is a date-time by index but a date by name.
    int fieldType(int index) override;
    int fieldTypeByName(const QString& name) override;
    QString fieldName(int index) override;
    int fieldIndex(const QString& name) override { return m_data.FindVariable(name); }
    QStringList fieldNames() override;
    int fieldAlignment(const QString&) override;
    void setFieldAlignment(const QString&, int) override { }
    int fieldLength(int) override { return 0; }

    void applyFilterText(const QString& expression) override { m_data.Filter().setText(expression); }
    void setFilterText(const QString& expression) override { m_data.Filter().setText(expression); }
    // The filter is tested once for every record when it is switched on; an expression that cannot be
    // read leaves it off.
    void setFiltered(bool& on) override;
    bool isFiltered() const override { return m_data.Filter().isOn(); }

    bool saveChanges(QString* error) override;
    bool addVariables(const QString& pendingDefinitions, bool withLabels, const QString& labelSetName,
        const QStringList& labels) override;

    const RecordSourceOffers& offers() const override;
    QStringList valueLabelEntries(int index) const override;
    bool isImageVariable(const QString&) override { return false; }

    StataFile& data() { return m_data; }

private:
    bool copyCases(StataFile& output, const std::vector<std::pair<int, int>>& kept);

    QString m_workFolder;
    ProjectState& m_project;
    WorkReporter& m_reporter;
    StataFile m_data;
};

} // namespace vx
