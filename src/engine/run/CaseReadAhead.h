// The cases of an analysis run, read ahead: what the run needs of each case is read from the data
// module in case order on the program's thread, and the documents are converted to plain text on
// other threads meanwhile, so that reading and converting overlap the engine and the run's own work.
// Cases are converted in groups (a task converts the documents of several cases, in case order), so
// that short documents are converted off the program's thread too, and several groups at once.
#pragma once

#include "data/labels/RequiredValues.h"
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
        int depth = 512; // cases read ahead of the one taken (1: each case read when it is taken)
        // The documents read ahead hold at most about this many bytes (the case that passes it is the
        // last read until cases are taken), so that long documents are not all held at once.
        qsizetype depthBytes = qsizetype(32) << 20;
        // A group of cases converted by one task closes at this many cases or bytes of documents.
        int groupCases = 32;
        qsizetype groupBytes = qsizetype(256) << 10;
        // The texts are finished where they are converted, when nothing of theirs needs the program's
        // thread, and made the UTF-8 the engine reads (PendingText::finished): the run asks for it when
        // no text filter needs the texts themselves.
        bool finishForEngine = false;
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
        // The conversion of its group, shared by the group's cases (none when nothing is converted
        // ahead: a future made for each case would cost more than reading the case).
        std::shared_ptr<QFuture<void>> converted;
        std::exception_ptr error; // met reading the case, or converting its documents
        qsizetype bytes = 0; // of its documents, as read
        bool waiting = false; // in the group not yet handed to a task
    };
    void readAhead();
    bool readOne(Entry& e);
    void startGroup();
    Options m_options;
    // The fields of the values read at each case, looked up once: the variables a case needs values
    // of (the project's independent variables), the independent variables the run lists (the same
    // ones in a run) and the weight (-1: read by name).
    RequiredValues m_required;
    RequiredValues m_independent;
    bool m_requiredAreIndependent = false;
    int m_weightField = -1;
    std::deque<std::unique_ptr<Entry>> m_queue;
    qsizetype m_queueBytes = 0;
    std::vector<Entry*> m_group; // cases with documents to convert, not yet handed to a task
    qsizetype m_groupBytes = 0;
    int m_caseCounter = 0;
    bool m_atEnd = false;
};

} // namespace vx
