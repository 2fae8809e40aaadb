// Where an analysis run reads its cases: the data module it is given (DataCaseSource), or, in tests,
// cases held in memory. The run's read-ahead asks it for one case at a time, in case order.
#pragma once

#include "data/labels/RequiredValues.h"
#include "engine/run/CaseText.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vx
{

class DataModule;
class DocumentReader;
struct RunRequest;

// One case as the run's loop takes it.
struct CaseRead {
    int caseCounter = 0; // the progress counter after this case (sampling moves it by its skips)
    bool skipped = false; // the case lacks a value the run requires (CaseHasAllValues)
    int caseNumber = 0; // the cursor's record number
    double weight = 1.0; // the weighting variable's value, when there is one
    QStringList independentValues; // in the order of the independent variables
    std::vector<PendingText> texts; // one per document variable
};

class CaseSource
{
public:
    virtual ~CaseSource() = default;
    // The cases the progress counts: those of the case filter when one is active, else all.
    virtual qint64 caseCount() = 0;
    // Goes to the first case.
    virtual void first() = 0;
    virtual bool atEnd() = 0;
    // Moves over n cases (the random sample's skip).
    virtual void skip(int n) = 0;
    // Reads the case at the cursor and moves to the next one: only that it was skipped when it lacks a
    // value the run requires; otherwise its number, weight, independent values and the texts of its
    // document variables through the reader (caseCounter is the caller's).
    virtual void read(CaseRead& out, DocumentReader& reader) = 0;
    // Detaches the data's visual controls for the run (true) and attaches them again (false).
    virtual void setControlsDetached(bool detached) { }
};

// The cases of a data module, under its case filter, with the run's variables.
class DataCaseSource : public CaseSource
{
public:
    DataCaseSource(DataModule& data, const RunRequest& request);

    qint64 caseCount() override;
    void first() override;
    bool atEnd() override;
    void skip(int n) override;
    void read(CaseRead& out, DocumentReader& reader) override;
    void setControlsDetached(bool detached) override;

private:
    DataModule& m_data;
    QStringList m_textVariables;
    QString m_weightVariable;
    bool m_includeMissingCases = false;
    qint64 m_filteredCaseCount = 0;
    // The fields of the values read at each case, looked up once: the variables a case needs values
    // of, the independent variables the run lists (often the same ones) and the weight (-1: read by
    // name).
    RequiredValues m_required;
    RequiredValues m_independent;
    bool m_requiredAreIndependent = false;
    int m_weightField = -1;
};

} // namespace vx
