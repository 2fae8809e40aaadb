// The data module's record source over the project table (a Visual FoxPro table held exclusively).
#pragma once

#include "data/project/RecordSource.h"
#include "data/table/VfpTable.h"

#include <QHash>

#include <functional>

namespace vx
{

struct ProjectVariables;
class WorkReporter;

class TableRecordSource : public RecordSource
{
public:
    // afterPost runs after every post of a pending edit, afterScroll after every move of the cursor.
    // The variable list decides which binary columns hold pictures; a filter the table refuses is shown
    // through the reporter.
    TableRecordSource(ProjectVariables& variables, WorkReporter& reporter, std::function<void()> afterPost,
        std::function<void()> afterScroll);

    void open(const QString& path) override;

    void first() override;
    void next() override;
    void prior() override;
    void moveBy(int count) override;
    void goTo(qint64 caseNumber) override;
    bool eof() const override { return m_table.eof(); }
    bool bof() const override { return m_table.bof(); }
    qint64 recNo() const override { return m_table.recNo(); }
    qint64 recordCount() const override;
    qint64 filteredRecordCount() override;
    int fieldCount() const override;

    void edit() override { m_table.edit(); }
    void post() override;
    void cancel() override { m_table.cancel(); }

    QString getString(int index) override { return m_table.text(index); }
    QString getStringByName(const QString& name) override { return m_table.text(name); }
    QVariant valueByName(const QString& name) override { return m_table.value(name); }
    ByteSource documentSourceByName(const QString& name) override { return m_table.documentSource(name); }
    qint64 getInteger(int index) override;
    double getFloat(int index) override;
    double getFloatByName(const QString& name) override;
    void setString(int index, const QString& text) override { m_table.setValue(index, text); }
    void setStringByName(const QString& name, const QString& text) override { m_table.setValue(name, text); }
    void setInteger(int index, qint64 value) override { m_table.setValue(index, value); }
    void setIntegerByName(const QString& name, qint64 value) override { m_table.setValue(name, value); }
    void setFloat(int index, double value) override { m_table.setValue(index, value); }
    void setFloatByName(const QString& name, double value) override { m_table.setValue(name, value); }
    void clearValue(int index) override { m_table.clearValue(index); }
    void clearValueByName(const QString& name) override { m_table.setValue(name, QVariant()); }
    void setDocumentBytesByName(const QString& name, const QByteArray& bytes) override
    {
        m_table.setValue(name, bytes);
    }

    int fieldType(int index) override { return int(m_table.field(index).kind()); }
    int fieldTypeByName(const QString& name) override;
    QString fieldName(int index) override { return m_table.field(index).name; }
    int fieldIndex(const QString& name) override;
    QStringList fieldNames() override;
    int fieldAlignment(const QString& name) override;
    void setFieldAlignment(const QString& name, int alignment) override;
    int fieldLength(int index) override { return m_table.field(index).length; }

    void applyFilterText(const QString& expression) override;
    void setFilterText(const QString& expression) override;
    void setFiltered(bool& on) override;
    bool isFiltered() const override { return m_filtered; }

    // The table writes every posted record at once: only a pending edit waits.
    bool saveChanges(QString* error) override;
    bool addVariables(const QString&, bool, const QString&, const QStringList&) override { return false; }

    const RecordSourceOffers& offers() const override;
    QStringList valueLabelEntries(int) const override { return {}; }
    VfpTable* tableEngine() override { return &m_table; }
    bool isImageVariable(const QString& name) override;

    // ---- The table itself, for the table-only routines of the data module ----
    VfpTable& table() { return m_table; }
    const QString& path() const { return m_path; }
    // Posts a pending edit with its event, as a data set does before it moves or closes.
    void postPending();
    // Closes the table; the filter text and filtered state stay for the next open.
    void close();

private:
    void scrolled() { m_afterScroll(); }

    VfpTable m_table;
    QString m_path;
    QString m_filterText; // kept across closes, as the table component's property
    bool m_filtered = false;
    QHash<QString, int> m_alignments;
    ProjectVariables& m_variables;
    WorkReporter& m_reporter;
    std::function<void()> m_afterPost;
    std::function<void()> m_afterScroll;
};

} // namespace vx
