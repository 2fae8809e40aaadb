// The cases of an analysis run, read ahead: what the run needs of each case is read from its case
// source in case order on the program's thread, and the documents are converted to plain text on
// other threads meanwhile, so that reading and converting overlap the engine and the run's own work.
// Cases are converted in groups (a task converts the documents of several cases, in case order), so
// that short documents are converted off the program's thread too, and several groups at once.
#pragma once

#include "engine/run/CaseSource.h"
#include "engine/run/CaseText.h"

#include <QFuture>
#include <QString>
#include <QStringList>

#include <deque>
#include <exception>
#include <memory>
#include <vector>

class QRandomGenerator;

namespace vx
{

class CaseReadAhead
{
public:
    struct Options {
        bool sampling = false;
        int sampleSize = 5;
        // Draws the cases skipped between two of the sample (the caller's; needed when sampling).
        QRandomGenerator* sampleRandom = nullptr;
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
    // Starts at the first case of the source; the documents are read through the reader. Both are
    // the caller's and outlive the read-ahead.
    CaseReadAhead(CaseSource& source, DocumentReader& reader, Options options);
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
    CaseSource& m_source;
    DocumentReader& m_reader;
    Options m_options;
    std::deque<std::unique_ptr<Entry>> m_queue;
    qsizetype m_queueBytes = 0;
    std::vector<Entry*> m_group; // cases with documents to convert, not yet handed to a task
    qsizetype m_groupBytes = 0;
    int m_caseCounter = 0;
    bool m_atEnd = false;
};

} // namespace vx
