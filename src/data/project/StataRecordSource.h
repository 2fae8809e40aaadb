// The data module's record source over a Stata data file: the facade's Stata mode reads, edits and
// filters the cases of one open .dta file through it, and adds variables by rewriting the file.
#pragma once

#include "data/project/DataModule.h"
#include "data/stata/StataObj.h"

namespace vx
{

class StataRecordSource : public StataDataSource
{
public:
    // workFolder holds the temporary files of the Stata object and the rewritten file of addVariables.
    explicit StataRecordSource(const QString& workFolder);

    bool openFile(const QString& path) override;
    void first() override { m_data.First(); }
    void next() override { m_data.Next(); }
    void prior() override { m_data.Prior(); }
    void setRecNo(qint64 recNo) override { m_data.SetRecNo(recNo); }
    bool eof() const override { return m_data.Eof(); }
    bool bof() const override { return m_data.Bof(); }
    qint64 recNo() const override { return m_data.RecNo(); }
    qint64 observationCount() const override { return m_data.ObsCount(); }
    int variableCount() const override { return m_data.VarCount(); }
    void edit() override { m_data.Edit(); }
    void post(bool append) override;
    // Values as the program sees them: missing numbers are SystemMissing and IntegerMissing, never the
    // codes stored in the file, and texts are values, not their labels.
    QString getString(int index) override { return m_data.GetString(index, false); }
    QString getStringByName(const QString& name) override { return m_data.GetStringByName(name); }
    qint64 getInteger(int index) override { return m_data.GetInteger(index, false); }
    double getFloat(int index) override { return m_data.GetFloat(index, false); }
    double getFloatByName(const QString& name) override { return m_data.GetFloatByName(name, false); }
    void setString(int index, const QString& text) override { m_data.SetString(index, text); }
    void setStringByName(const QString& name, const QString& text) override { m_data.SetStringByName(name, text); }
    void setInteger(int index, qint64 value) override;
    void setIntegerByName(const QString& name, qint64 value) override;
    void setFloat(int index, double value) override { m_data.SetFloat(index, value); }
    void setFloatByName(const QString& name, double value) override { m_data.SetFloatByName(name, value); }
    int findVariable(const QString& name) const override { return m_data.FindVariable(name); }
    QStringList variableNames() const override;
    QString variableName(int index) const override;
    int variableKind(int index) const override;
    QStringList valueLabelEntries(int index) const override;
    void setFilterText(const QString& expression) override { m_data.SetFilterText(expression); }
    bool applyFilter() override { return m_data.ApplyFilter(); }
    bool filterOn() const override { return m_data.IsFiltered(); }
    void clearFilterOn() override { m_data.SetFilterOff(); }
    bool addVariables(const QString& pendingDefinitions, bool withLabels, const QString& labelSetName,
        const QStringList& labels) override;
    bool saveChanges(QString* error) override;

    TStataObj& data() { return m_data; }

private:
    bool copyCases(TStataObj& output, const std::vector<std::pair<int, int>>& kept);

    QString m_workFolder;
    TStataObj m_data;
};

} // namespace vx
