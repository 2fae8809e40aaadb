// Reading the cases of a run ahead of the loop that takes them.
#include "engine/run/CaseReadAhead.h"

#include "engine/run/AnalysisRun.h"

#include <QRandomGenerator>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <stdexcept>

namespace vx
{

CaseReadAhead::CaseReadAhead(CaseSource& source, DocumentReader& reader, Options options)
    : m_source(source)
    , m_reader(reader)
    , m_options(std::move(options))
{
    m_options.depth = std::max(1, m_options.depth);
    if (m_options.sampling && !m_options.sampleRandom)
        throw std::invalid_argument("CaseReadAhead: a sample is drawn without a generator");
    m_source.first();
}

CaseReadAhead::~CaseReadAhead()
{
    // Conversions still running hold what they convert: they finish before it goes.
    for (const std::unique_ptr<Entry>& e : m_queue)
        if (e->converted)
            e->converted->waitForFinished();
}

bool CaseReadAhead::next(CaseRead& out)
{
    readAhead();
    if (m_queue.empty())
        return false;
    std::unique_ptr<Entry> e = std::move(m_queue.front());
    m_queue.pop_front();
    m_queueBytes -= e->bytes;
    // The case is wanted now: its group goes to a task however few cases it holds.
    if (e->waiting)
        startGroup();
    if (e->converted)
        e->converted->waitForFinished();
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
    while (!m_atEnd && m_queue.size() < static_cast<size_t>(m_options.depth)
        && (m_queue.empty() || m_queueBytes < m_options.depthBytes)) {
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
        bool anyToConvert = false;
        for (const PendingText& t : e->read.texts) {
            anyToConvert = anyToConvert || bool(t.convert) || (m_options.finishForEngine && t.finishesAnywhere);
            e->bytes += t.convertBytes;
        }
        // A case whose text was read whole counts as a 64th of the bytes held: as many of them are
        // read ahead as before groups, since there is nothing to convert ahead.
        if (!anyToConvert)
            e->bytes = m_options.depthBytes / 64;
        m_queueBytes += e->bytes;
        Entry* added = e.get();
        m_queue.push_back(std::move(e));
        if (!anyToConvert || added->error)
            continue;
        if (m_options.depth == 1) {
            // Nothing is read ahead: the case is converted here, when it is taken.
            try {
                for (PendingText& t : added->read.texts)
                    if (t.convert)
                        t.convert();
            } catch (...) {
                added->error = std::current_exception();
                m_atEnd = true;
            }
            continue;
        }
        added->waiting = true;
        m_group.push_back(added);
        // A case without a known size counts as a short document.
        m_groupBytes += std::max<qsizetype>(added->bytes, 1024);
        if (static_cast<int>(m_group.size()) >= m_options.groupCases || m_groupBytes >= m_options.groupBytes)
            startGroup();
    }
    // At the end nothing more will join the open group.
    if (m_atEnd)
        startGroup();
}

namespace
{
    // The texts of a group finished off the program's thread, their UTF-8 gathered in one buffer that
    // they share: the program's thread then gives back one block a group instead of one a text (every
    // thread allocates from the same arena, and each block given back took that arena's lock while the
    // conversions were using it). A text too long for one call to the engine stays as it is.
    class GroupFinisher
    {
    public:
        void finish(PendingText& t)
        {
            QString text = t.finish();
            t.finished = true;
            if (text.size() > kWholeDocumentUnits) {
                t.text = std::move(text);
                return;
            }
            m_texts.push_back(&t);
            m_utf8.push_back(text.toUtf8());
            m_bytes += m_utf8.back().size() + 1;
        }
        // Each text's UTF-8 followed by a NUL, as the engine reads it.
        void gather()
        {
            if (m_texts.empty())
                return;
            auto buffer = std::make_shared<QByteArray>();
            buffer->reserve(m_bytes);
            std::vector<qsizetype> offsets;
            offsets.reserve(m_utf8.size());
            for (const QByteArray& u : m_utf8) {
                offsets.push_back(buffer->size());
                buffer->append(u);
                buffer->append('\0');
            }
            m_utf8.clear();
            for (size_t i = 0; i < m_texts.size(); ++i) {
                const qsizetype end = i + 1 < offsets.size() ? offsets[i + 1] - 1 : buffer->size() - 1;
                m_texts[i]->utf8 = QByteArray::fromRawData(buffer->constData() + offsets[i], end - offsets[i]);
                m_texts[i]->utf8Buffer = buffer;
            }
        }

    private:
        std::vector<PendingText*> m_texts;
        std::vector<QByteArray> m_utf8;
        qsizetype m_bytes = 0;
    };
} // namespace

// The documents of the open group are converted by one task on the pool's threads, case after case;
// an error stays with its case (raised when that case is taken) and the next cases are converted.
void CaseReadAhead::startGroup()
{
    if (m_group.empty())
        return;
    std::vector<Entry*> group;
    group.swap(m_group);
    m_groupBytes = 0;
    for (Entry* e : group)
        e->waiting = false;
    const bool finish = m_options.finishForEngine;
    const auto converted = std::make_shared<QFuture<void>>(QtConcurrent::run([group, finish] {
        GroupFinisher finisher;
        for (Entry* e : group) {
            try {
                for (PendingText& t : e->read.texts) {
                    if (t.convert)
                        t.convert();
                    if (finish && t.finishesAnywhere && t.finishesAnywhere())
                        finisher.finish(t);
                }
            } catch (...) {
                e->error = std::current_exception();
            }
        }
        finisher.gather();
    }));
    for (Entry* e : group)
        e->converted = converted;
}

// Reads the next case of the source: the sampling skip, then the case itself (the test of required
// values, the weight, the record number, the independent values and the documents).
bool CaseReadAhead::readOne(Entry& e)
{
    if (m_source.atEnd())
        return false;
    CaseRead& c = e.read;
    if (m_options.sampling) {
        const int skip = int(m_options.sampleRandom->bounded(2 * m_options.sampleSize));
        if (skip > 0)
            m_source.skip(skip);
        m_caseCounter += skip;
        if (m_source.atEnd())
            return false;
    } else {
        ++m_caseCounter;
    }
    c.caseCounter = m_caseCounter;
    m_source.read(c, m_reader);
    return true;
}

} // namespace vx
