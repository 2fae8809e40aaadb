// The project table as the data module's record source.
#include "data/project/TableRecordSource.h"

#include "common/userio/WorkReporter.h"
#include "data/project/DataModule.h"
#include "data/table/TableError.h"
#include "data/variables/VariableInfo.h"
#include <QCoreApplication>

namespace vx
{

RecordSource::~RecordSource() = default;

TableRecordSource::TableRecordSource(ProjectVariables& variables, WorkReporter& reporter,
    std::function<void()> afterPost, std::function<void()> afterScroll)
    : m_variables(variables)
    , m_reporter(reporter)
    , m_afterPost(std::move(afterPost))
    , m_afterScroll(std::move(afterScroll))
{
}

void TableRecordSource::open(const QString& path)
{
    if (m_table.isOpen())
        m_table.close();
    m_path = path;
    m_table.open(path, VfpTable::OpenMode::Exclusive);
    // The filter set on the closed table applies again, as a table component keeps its properties.
    if (!m_filterText.isEmpty()) {
        m_table.setFilter(m_filterText);
        if (m_filtered)
            m_table.setFiltered(true);
    }
}

void TableRecordSource::close()
{
    const QString text = m_filterText;
    const bool filtered = m_filtered;
    try {
        // Our table closes without a pass over the records, so the older "RECNO() < 2" trick is not
        // needed; only the remembered filter must survive the close.
        if (m_table.isOpen()) {
            postPending();
            m_table.close();
        }
    } catch (...) {
        m_filterText = text;
        m_filtered = filtered;
        throw;
    }
    m_filterText = text;
    m_filtered = filtered;
}

// ---- Navigation ----

void TableRecordSource::first()
{
    postPending();
    m_table.first();
    scrolled();
}

void TableRecordSource::next()
{
    postPending();
    m_table.next();
    scrolled();
}

void TableRecordSource::prior()
{
    postPending();
    m_table.prior();
    scrolled();
}

void TableRecordSource::moveBy(int count)
{
    postPending();
    m_table.moveBy(count);
    scrolled();
}

void TableRecordSource::goTo(qint64 caseNumber)
{
    postPending();
    m_table.goTo(caseNumber);
    scrolled();
}

qint64 TableRecordSource::recordCount() const
{
    return m_table.isOpen() ? m_table.recordCount() : 0;
}

qint64 TableRecordSource::filteredRecordCount()
{
    if (!m_table.isOpen())
        return 0;
    return m_table.isFiltered() ? m_table.filteredRecordCount() : m_table.recordCount();
}

int TableRecordSource::fieldCount() const
{
    return m_table.isOpen() ? m_table.fieldCount() : 0;
}

// ---- Editing ----

void TableRecordSource::postPending()
{
    // As a data set does before it moves or closes: a pending edit is posted, with its event, so
    // that the change marks see it.
    if (m_table.isOpen() && m_table.state() != VfpTable::State::Browse) {
        m_table.post();
        m_afterPost();
    }
}

bool TableRecordSource::saveChanges(QString* error)
{
    try {
        postPending();
        return true;
    } catch (const TableError& e) {
        if (error)
            *error = QCoreApplication::translate(
                "vx::TableRecordSource", "The case being edited cannot be written to %1: %2")
                         .arg(m_path, e.message());
        return false;
    }
}

const RecordSourceOffers& TableRecordSource::offers() const
{
    static const RecordSourceOffers kOffers { .filterLanguage = FilterLanguage::Xbase,
        .filtersLongTexts = true,
        .hasSortIndex = true,
        .ownsValueLabels = false,
        .savesInPlace = false,
        .supportsRichText = true,
        .supportsImages = true,
        .canRestructure = true,
        .keepsStructureFile = true };
    return kOffers;
}

bool TableRecordSource::isImageVariable(const QString& name)
{
    return m_table.isOpen() && IsImageVariable(m_variables, m_table, name);
}

void TableRecordSource::post()
{
    if (m_table.state() == VfpTable::State::Browse)
        return;
    m_table.post();
    m_afterPost();
}

// ---- Values ----

qint64 TableRecordSource::getInteger(int index)
{
    const QVariant v = m_table.value(index);
    if (v.typeId() == QMetaType::Double)
        return qint64(v.toDouble());
    return v.isValid() ? v.toLongLong() : 0;
}

double TableRecordSource::getFloat(int index)
{
    const QVariant v = m_table.value(index);
    return v.isValid() ? v.toDouble() : 0.0;
}

double TableRecordSource::getFloatByName(const QString& name)
{
    const QVariant v = m_table.value(name);
    return v.isValid() ? v.toDouble() : 0.0;
}

// ---- Structure ----

int TableRecordSource::fieldTypeByName(const QString& name)
{
    if (!m_table.isOpen())
        return 0;
    const int i = m_table.fieldIndex(name);
    return i < 0 ? 0 : int(m_table.field(i).kind());
}

int TableRecordSource::fieldIndex(const QString& name)
{
    try {
        return m_table.isOpen() ? m_table.fieldIndex(name) : -1;
    } catch (const TableError&) {
        // A table that cannot answer has no such field, as the callers expect of a closed one.
        return -1;
    }
}

QStringList TableRecordSource::fieldNames()
{
    return m_table.isOpen() ? m_table.fieldNames() : QStringList();
}

int TableRecordSource::fieldAlignment(const QString& name)
{
    const auto it = m_alignments.constFind(name.toUpper());
    if (it != m_alignments.constEnd())
        return it.value();
    switch (FieldKind(fieldTypeByName(name))) {
    case FieldKind::Integer:
    case FieldKind::Float:
        return kAlignRight;
    default:
        return kAlignLeft;
    }
}

void TableRecordSource::setFieldAlignment(const QString& name, int alignment)
{
    m_alignments.insert(name.toUpper(), alignment);
}

// ---- Case filter ----

void TableRecordSource::applyFilterText(const QString& expression)
{
    if (m_table.isOpen())
        m_table.setFilter(expression);
    m_filterText = expression;
}

void TableRecordSource::setFilterText(const QString& expression)
{
    try {
        applyFilterText(expression);
    } catch (const TableError&) {
        m_reporter.message(expression);
    }
}

void TableRecordSource::setFiltered(bool& on)
{
    try {
        if (m_table.isOpen())
            m_table.setFiltered(on);
        m_filtered = on;
    } catch (const TableError&) {
        try {
            m_table.setFiltered(false);
        } catch (const TableError&) {
            // Turning the filter off failed too; the caller is told it is off, and the next change sets it anew.
        }
        m_filtered = false;
        on = false;
    }
}

} // namespace vx
