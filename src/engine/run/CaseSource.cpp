// The cases of a run read from the data module: the test of required values, the weight, the record
// number, the independent values and the documents, each case in one visit.
#include "engine/run/CaseSource.h"

#include "data/project/DataModule.h"
#include "engine/run/DocumentReader.h"
#include "engine/run/RunOutcome.h"

namespace vx
{

DataCaseSource::DataCaseSource(DataModule& data, const RunRequest& request)
    : m_data(data)
    , m_textVariables(request.textVariables)
    , m_weightVariable(request.weightVariable)
    , m_includeMissingCases(request.includeMissingCases)
    , m_filteredCaseCount(request.filteredCaseCount)
    , m_required(data, request.requiredVariables)
    , m_independent(data, request.independentVariables)
    , m_requiredAreIndependent(request.requiredVariables == request.independentVariables)
{
    if (!m_weightVariable.isEmpty())
        m_weightField = m_data.fields().GetFieldIndex(m_weightVariable);
}

qint64 DataCaseSource::caseCount()
{
    return m_filteredCaseCount > 0 ? m_filteredCaseCount : m_data.DataRecordCount();
}

void DataCaseSource::first()
{
    m_data.DataFirst();
}

bool DataCaseSource::atEnd()
{
    return m_data.DataEof();
}

void DataCaseSource::skip(int n)
{
    m_data.DataMoveBy(n);
}

void DataCaseSource::setControlsDetached(bool detached)
{
    if (detached)
        m_data.controls().DisableDataControls();
    else
        m_data.controls().EnableDataControls();
}

void DataCaseSource::read(CaseRead& c, DocumentReader& reader)
{
    // The independent values are read once, with the test of required values when both name the
    // same variables.
    if (!m_includeMissingCases && !m_required.caseHasAll(m_requiredAreIndependent ? &c.independentValues : nullptr)) {
        c.skipped = true;
        c.independentValues.clear();
        m_data.DataNext();
        return;
    }
    if (!m_weightVariable.isEmpty())
        c.weight = m_weightField >= 0 ? m_data.GetFloat(m_weightField) : m_data.GetFloatByName(m_weightVariable);
    c.caseNumber = m_data.DataRecNo();
    if (m_includeMissingCases || !m_requiredAreIndependent)
        c.independentValues = m_independent.values();
    for (const QString& v : m_textVariables)
        c.texts.push_back(reader.read(m_data, v));
    m_data.DataNext();
}

} // namespace vx
