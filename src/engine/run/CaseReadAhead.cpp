// Reading the cases of a run ahead of the loop that takes them.
#include "engine/run/CaseReadAhead.h"

#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "engine/run/AnalysisRun.h"

#include <QtConcurrent/QtConcurrentRun>

namespace vx
{

namespace
{
    // Documents of a case shorter than this together are converted on the reading thread.
    constexpr qsizetype kConvertApartFrom = qsizetype(64) << 10;
} // namespace

CaseReadAhead::CaseReadAhead(Options options)
    : m_options(std::move(options))
{
    DM2().DataFirst();
}

CaseReadAhead::~CaseReadAhead()
{
    // Conversions still running hold what they convert: they finish before it goes.
    for (const std::unique_ptr<Entry>& e : m_queue)
        e->converted.waitForFinished();
}

bool CaseReadAhead::next(CaseRead& out)
{
    readAhead();
    if (m_queue.empty())
        return false;
    std::unique_ptr<Entry> e = std::move(m_queue.front());
    m_queue.pop_front();
    e->converted.waitForFinished();
    // Keep the pipeline full while this case is worked on (reading one case at a time, the next is
    // read only when it is asked for).
    if (m_options.depth > 1)
        readAhead();
    if (e->error)
        std::rethrow_exception(e->error);
    out = std::move(e->read);
    return true;
}

void CaseReadAhead::readAhead()
{
    while (!m_atEnd && m_queue.size() < static_cast<size_t>(m_options.depth)) {
        auto e = std::make_unique<Entry>();
        try {
            if (!readOne(*e)) {
                m_atEnd = true;
                break;
            }
        } catch (...) {
            // The loop meets the error when it reaches this case; nothing is read after it.
            e->error = std::current_exception();
            m_atEnd = true;
        }
        // The documents of the case are converted together, on the pool's threads when they are long
        // enough to pay for the hand-over (a task a case of short documents halved the run's speed).
        std::vector<PendingText>* texts = &e->read.texts;
        bool anyToConvert = false;
        qsizetype bytes = 0;
        for (const PendingText& t : *texts) {
            anyToConvert = anyToConvert || bool(t.convert);
            bytes += t.convertBytes;
        }
        if (anyToConvert && bytes < kConvertApartFrom && !e->error) {
            try {
                for (PendingText& t : *texts)
                    if (t.convert)
                        t.convert();
            } catch (...) {
                e->error = std::current_exception();
                m_atEnd = true;
            }
        } else if (anyToConvert)
            e->converted = QtConcurrent::run([texts] {
                for (PendingText& t : *texts)
                    if (t.convert)
                        t.convert();
            });
        m_queue.push_back(std::move(e));
    }
}

// Reads the next case at the cursor as the run's loop always has: the sampling skip, the test of
// required values, the weight, the record number, the independent values and the documents.
bool CaseReadAhead::readOne(Entry& e)
{
    DataModule& dm = DM2();
    if (dm.DataEof())
        return false;
    CaseRead& c = e.read;
    if (m_options.sampling) {
        const int skip = int(RunRandom().bounded(2 * m_options.sampleSize));
        if (skip > 0)
            dm.DataMoveBy(skip);
        m_caseCounter += skip;
        if (dm.DataEof())
            return false;
    } else {
        ++m_caseCounter;
    }
    c.caseCounter = m_caseCounter;
    if (!caseTextOptions().IncludeMissingCases && !CaseHasAllValues()) {
        c.skipped = true;
        dm.DataNext();
        return true;
    }
    if (!m_options.weightVariable.isEmpty())
        c.weight = dm.GetFloatByName(m_options.weightVariable);
    c.caseNumber = dm.DataRecNo();
    for (const QString& v : m_options.independentVariables)
        c.independentValues << dm.GetStringByName(v);
    for (const QString& v : m_options.textVariables)
        c.texts.push_back(CaseFieldText(v));
    dm.DataNext();
    return true;
}

} // namespace vx
