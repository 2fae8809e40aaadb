// The cases of an analysis run, read ahead: what the run needs of each case is read from the data
// module in case order on the program's thread, and the documents are converted to plain text on
// other threads meanwhile, so that reading and converting overlap the engine and the run's own work.
#pragma once

#include "engine/run/CaseText.h"

#include <QFuture>
#include <QString>
#include <QStringList>

#include <deque>
#include <exception>
#include <memory>
#include <vector>

namespace vx
{

// One case as the run's loop takes it.
struct CaseRead {
    int caseCounter = 0; // the progress counter after this case (sampling moves it by its skips)
    bool skipped = false; // the case lacks a value the run requires (CaseHasAllValues)
    int caseNumber = 0; // the cursor's record number
    double weight = 1.0; // the weighting variable's value, when there is one
    QStringList independentValues; // in the order of the independent variables
    std::vector<PendingText> texts; // one per document variable, converted
};

class CaseReadAhead
{
public:
    struct Options {
        QStringList textVariables, independentVariables;
        QString weightVariable; // empty: no weighting
        bool sampling = false;
        int sampleSize = 5;
        int depth = 64; // cases read ahead of the one taken (1: each case read when it is taken)
    };
    // Starts at the first case of the data module.
    explicit CaseReadAhead(Options options);
    ~CaseReadAhead();
    CaseReadAhead(const CaseReadAhead&) = delete;
    CaseReadAhead& operator=(const CaseReadAhead&) = delete;

    // The next case, its documents converted; false after the last. An error met while reading a
    // case is raised when that case is taken.
    bool next(CaseRead& out);

private:
    struct Entry {
        CaseRead read;
        QFuture<void> converted;
        std::exception_ptr error;
    };
    void readAhead();
    bool readOne(Entry& e);
    Options m_options;
    std::deque<std::unique_ptr<Entry>> m_queue;
    int m_caseCounter = 0;
    bool m_atEnd = false;
};

} // namespace vx
