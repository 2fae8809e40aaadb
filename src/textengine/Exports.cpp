// The library's C entry points. Instances are named by 32-bit handles; handle 0 is the current
// default instance (the built-in one until the program chooses another). Every text or array
// result stays owned by the library until the program calls the release entry point of its family.
#include "textengine/ContentAnalysis.h"
#include "textengine/Cooccurrence.h"
#include "textengine/DebugLog.h"
#include "textengine/LanguageDetector.h"
#include "textengine/Locations.h"
#include "textengine/Nnmf.h"
#include "textengine/PhraseExtractor.h"
#include "textengine/Stemmer.h"
#include "textengine/Utf8.h"
#include "textengine/WorkerPool.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <pcre2.h>
#include <span>
#include <thread>
#include <unordered_map>

#define VX_EXPORT extern "C" __attribute__((visibility("default")))

using namespace vx::engine;

namespace
{

struct Registry {
    std::mutex mutex;
    ContentAnalysis builtIn;
    std::map<uint32_t, std::unique_ptr<ContentAnalysis>> instances;
    uint32_t nextHandle = 1;
    uint32_t defaultHandle = 0;
    // "Debug Mode": what the entry points are asked to do, in the work folder.
    DebugLog debugLog;
    // When each instance's batch was opened, for the debug log's times.
    std::map<const ContentAnalysis*, std::chrono::steady_clock::time_point> batchOpened;
    ReturnSlot common, language, phrases;
    std::string lastError;
    std::string lemmatizerName;
    std::unordered_map<std::string, std::string> lemmas;
    // Matrix jobs of each instance; a job owns its input, so it never reads the instance. Shared with
    // the threads that wait for them, which an instance going away must not leave holding freed memory.
    std::map<const ContentAnalysis*, std::shared_ptr<MatrixJob>> occurrenceJobs, frequencyJobs;
    // The one phrase extractor of the library; the program calls it from one thread, and asks for the
    // list from another while the analysis runs.
    std::unique_ptr<PhraseExtractor> phraseExtractor;
    // Set when the running analysis was asked to stop: its list and work files are then empty, since
    // a list cut short would read as the complete one. A new analysis clears it.
    std::atomic<bool> phrasesStopped { false };
    std::unique_ptr<LanguageDetector> languageDetector;
};

Registry& registry()
{
    static Registry r;
    return r;
}

// Remembers what went wrong last, for zvCommon_ErrorMessageA.
void recordError(std::string message)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.lastError = std::move(message);
}

// The instance a handle names: 0 is the default instance. A handle that names no instance (never
// made, or destroyed) gives null and records the error; the entry point then answers its neutral
// value, so a stale handle neither reaches freed memory nor reads another instance's results.
ContentAnalysis* find(uint32_t h, const char* entryPoint)
{
    Registry& r = registry();
    r.debugLog.call(entryPoint, h);
    std::unique_lock<std::mutex> lock(r.mutex);
    if (h == 0)
        h = r.defaultHandle;
    if (h == 0)
        return &r.builtIn;
    const auto it = r.instances.find(h);
    if (it != r.instances.end())
        return it->second.get();
    lock.unlock();
    recordError(std::string(entryPoint) + ": no engine instance has the handle " + std::to_string(h));
    return nullptr;
}

std::string_view sv(const char* p)
{
    return p ? std::string_view(p) : std::string_view();
}
bool b(int32_t v)
{
    return (v & 0xFF) != 0;
}

// The debug log's lines beside a call: an entry point without a handle, an option's value, a text's
// size (never its content).
DebugLog& debugLog()
{
    return registry().debugLog;
}
void logCall(const char* entryPoint)
{
    debugLog().call(entryPoint, 0);
}
void logOption(bool on)
{
    debugLog().note(on ? "on" : "off");
}
void logNumber(std::string_view what, double value)
{
    if (!debugLog().active())
        return;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    debugLog().note(std::string(what) + ": " + std::string(buf, r.ptr));
}
void logText(const char* s)
{
    if (debugLog().active())
        debugLog().note(DebugLog::describeText(sv(s)));
}
double millisecondsSince(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

template <class T> T* toBlock(ReturnSlot& slot, std::span<const T> v)
{
    if (v.empty()) {
        slot.clear();
        return nullptr;
    }
    auto* block = static_cast<T*>(slot.countedBlock(sizeof(T), static_cast<int32_t>(v.size())));
    if (!block)
        return nullptr;
    std::memcpy(static_cast<void*>(block), v.data(), v.size() * sizeof(T));
    return block;
}
template <class T> T* toBlock(ReturnSlot& slot, const std::vector<T>& v)
{
    return toBlock(slot, std::span<const T>(v));
}

const char* text(ReturnSlot& slot, std::string s)
{
    return slot.setText(std::move(s));
}

std::shared_ptr<MatrixJob> sharedMatrixJob(bool frequency, const ContentAnalysis& c)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto& jobs = frequency ? r.frequencyJobs : r.occurrenceJobs;
    std::shared_ptr<MatrixJob>& job = jobs[&c];
    if (!job)
        job = std::make_shared<MatrixJob>();
    return job;
}

MatrixJob& matrixJob(bool frequency, const ContentAnalysis& c)
{
    return *sharedMatrixJob(frequency, c);
}

// Stops and forgets the jobs of an instance that is going away. The jobs write into the program's
// matrices, so they end here, whoever still waits for them.
void dropMatrixJobs(const ContentAnalysis& c)
{
    Registry& r = registry();
    std::vector<std::shared_ptr<MatrixJob>> doomed;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        for (auto* jobs : { &r.occurrenceJobs, &r.frequencyJobs }) {
            const auto it = jobs->find(&c);
            if (it != jobs->end()) {
                doomed.push_back(std::move(it->second));
                jobs->erase(it);
            }
        }
    }
    for (const std::shared_ptr<MatrixJob>& job : doomed)
        job->stop();
}

char unitCode(const char* unit)
{
    const std::string_view u = sv(unit);
    return u.empty() ? 'D' : static_cast<char>(std::toupper(static_cast<unsigned char>(u[0])));
}

// Instances destroyed give their memory back on a thread of their own: unmapping a run's store page
// by page took the program's thread an eighth of a whole run. Whatever an instance still does (its
// batches, its work database) ends on the caller's thread first, so only memory goes on here.
class Releaser
{
public:
    Releaser()
        : m_thread([this] { loop(); })
    {
    }
    ~Releaser()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void release(std::unique_ptr<ContentAnalysis> c)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.push_back(std::move(c));
        }
        m_wake.notify_all();
    }

private:
    void loop()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            std::unique_ptr<ContentAnalysis> c = std::move(m_queue.front());
            m_queue.pop_front();
            lock.unlock();
            c.reset();
            lock.lock();
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::unique_ptr<ContentAnalysis>> m_queue;
    bool m_stopping = false;
    std::thread m_thread; // last, so that it starts with everything else in place
};

void releaseInstance(std::unique_ptr<ContentAnalysis> c)
{
    static Releaser releaser;
    releaser.release(std::move(c));
}

void startMatrixJob(const char* entryPoint, bool frequency, const char* items, uint32_t** matrix, const char* unit,
    int32_t window, uint32_t h)
{
    ContentAnalysis* c = find(h, entryPoint);
    if (!c)
        return;
    uint32_t n = 0;
    forEachLine(sv(items), [&](std::string_view) { ++n; });
    if (debugLog().active()) {
        debugLog().note("unit " + std::string(sv(unit)) + ", window " + std::to_string(window));
        logNumber("items", n);
    }
    UnitTable units = itemUnits(c->results(), sv(items), unitCode(unit), window > 0 ? static_cast<uint32_t>(window) : 0);
    matrixJob(frequency, *c)
        .start(frequency ? MatrixKind::Frequency : MatrixKind::Occurrence, std::move(units), n, matrix);
}

} // namespace

// --- Instances -----------------------------------------------------------------------------------

VX_EXPORT uint32_t zvCommon_ContentAnalysis_Create()
{
    logCall(__func__);
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    const uint32_t h = r.nextHandle++;
    r.instances.emplace(h, std::make_unique<ContentAnalysis>());
    return h;
}

VX_EXPORT uint32_t zvCommon_ContentAnalysis_CreateClone(uint32_t source)
{
    const ContentAnalysis* src = find(source, __func__);
    if (!src)
        return 0;
    const uint32_t h = zvCommon_ContentAnalysis_Create();
    if (ContentAnalysis* c = find(h, __func__))
        c->copySettingsFrom(*src);
    return h;
}

VX_EXPORT void zvCommon_ContentAnalysis_SetDLLCall(int32_t value, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__))
        c->setDllCall(value);
}

VX_EXPORT void zvCommon_ContentAnalysis_SetDefaultInstanceId(uint32_t h)
{
    debugLog().call(__func__, h);
    Registry& r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    const bool known = h == 0 || r.instances.count(h) > 0;
    r.defaultHandle = known ? h : 0;
    lock.unlock();
    if (!known)
        recordError(std::string(__func__) + ": no engine instance has the handle " + std::to_string(h));
}

VX_EXPORT void zvCommon_ContentAnalysis_Destroy(uint32_t h)
{
    debugLog().call(__func__, h);
    Registry& r = registry();
    std::unique_ptr<ContentAnalysis> doomed;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        const uint32_t target = h == 0 ? r.defaultHandle : h;
        const auto it = r.instances.find(target);
        if (it != r.instances.end()) {
            doomed = std::move(it->second);
            r.instances.erase(it);
            if (r.defaultHandle == target)
                r.defaultHandle = 0;
        }
    }
    // Its jobs own their input, but they end with the instance.
    if (doomed) {
        dropMatrixJobs(*doomed);
        doomed->stopWork();
        releaseInstance(std::move(doomed));
    }
    // The built-in instance lives as long as the library: destroying it empties it.
    else if (h == 0)
        r.builtIn.clear();
    else
        recordError(std::string(__func__) + ": no engine instance has the handle " + std::to_string(h));
}

VX_EXPORT void zvCommon_ContentAnalysis_Clear(uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__))
        c->clear();
}

VX_EXPORT void zvCommon_ContentAnalysis_ClearDLLReturnObject(uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__))
        c->returnSlot().clear();
}
VX_EXPORT void zvCommon_ClearDLLReturnObject()
{
    registry().common.clear();
}
VX_EXPORT void zvCommon_SetDebugModeIsActive(int32_t on)
{
    debugLog().setActive(b(on));
}

// --- Settings ------------------------------------------------------------------------------------

VX_EXPORT void zvCommon_ContentAnalysis_SetAcceptedCharactersA(const char* s, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__)) {
        logText(s);
        c->setAcceptedCharacters(sv(s));
    }
}
VX_EXPORT void zvCommon_ContentAnalysis_SetEmbeddedCharactersA(const char* s, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__)) {
        logText(s);
        c->setEmbeddedCharacters(sv(s));
    }
}
VX_EXPORT void zvCommon_ContentAnalysis_SetAcceptNumericalCharacters(int32_t v, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__)) {
        logOption(b(v));
        c->setAcceptNumbers(b(v));
    }
}
VX_EXPORT void zvCommon_ContentAnalysis_SetCaseSensitive(int32_t v, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__)) {
        logOption(b(v));
        c->setCaseSensitive(b(v));
    }
}
VX_EXPORT void zvCommon_ContentAnalysis_SetProcessLeftovers(int32_t v, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__)) {
        logOption(b(v));
        c->setProcessLeftovers(b(v));
    }
}
VX_EXPORT void zvCommon_ContentAnalysis_SetTextInBracketsOnly(int32_t v, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__)) {
        logOption(b(v));
        c->setTextInBracketsOnly(b(v));
    }
}
VX_EXPORT void zvCommon_ContentAnalysis_SetTextNotInBracesOnly(int32_t v, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__)) {
        logOption(b(v));
        c->setTextNotInBracesOnly(b(v));
    }
}
VX_EXPORT void zvCommon_ContentAnalysis_SetTextNotInBracketsOnly(int32_t v, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__)) {
        logOption(b(v));
        c->setTextNotInBracketsOnly(b(v));
    }
}
VX_EXPORT void zvCommon_ContentAnalysis_SetLemmatizerFileNameA(const char* s, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__)) {
        logText(s);
        c->setLemmatizerFileName(sv(s));
    }
}
VX_EXPORT void zvCommon_ContentAnalysis_SetLemmatizerIsActive(int32_t v, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__)) {
        logOption(b(v));
        c->setLemmatizerActive(b(v));
    }
}
VX_EXPORT void zvCommon_ContentAnalysis_SetStemmerLanguageA(const char* s, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__)) {
        logText(s);
        c->setStemmerLanguage(sv(s));
    }
}
VX_EXPORT void zvCommon_ContentAnalysis_SetStemmerIsActive(int32_t v, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__)) {
        logOption(b(v));
        c->setStemmerActive(b(v));
    }
}
VX_EXPORT void zvCommon_ContentAnalysis_SetExclusionListA(const char* s, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__)) {
        logText(s);
        c->setExclusionList(sv(s));
    }
}
VX_EXPORT void zvCommon_ContentAnalysis_SetSubstitutionListA(const char* s, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__)) {
        logText(s);
        c->setSubstitutionList(sv(s));
    }
}
VX_EXPORT void zvCommon_ContentAnalysis_SetSubstitutionIsActive(int32_t v, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__)) {
        logOption(b(v));
        c->setSubstitutionActive(b(v));
    }
}
VX_EXPORT void zvCommon_ContentAnalysis_DictionaryCustomA(const char* s, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__)) {
        logText(s);
        c->setDictionary(sv(s));
    }
}
VX_EXPORT void zvCommon_ContentAnalysis_SetUseRecordWeight(int32_t v, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__)) {
        logOption(b(v));
        c->setUseRecordWeight(b(v));
    }
}
VX_EXPORT void zvCommon_ContentAnalysis_SetRecordWeight(double w, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__))
        c->setRecordWeight(w);
}
VX_EXPORT void zvCommon_ContentAnalysis_SetWorkOnDisk(int32_t v, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__)) {
        logOption(b(v));
        c->setWorkOnDisk(b(v));
    }
}

// --- Batch and work database ---------------------------------------------------------------------

VX_EXPORT void zvCommon_ContentAnalysis_BeginUpdate(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    if (!c)
        return;
    c->beginUpdate();
    const WorkFile& file = c->workFile();
    if (!file.error().empty())
        recordError(file.error());
    if (!debugLog().active())
        return;
    {
        Registry& r = registry();
        const std::lock_guard<std::mutex> lock(r.mutex);
        r.batchOpened[c] = std::chrono::steady_clock::now();
    }
    debugLog().note(file.isOpen() ? "token streams kept in " + file.path()
            : c->workOnDisk()
            ? "token streams kept in memory: " + (file.error().empty() ? "no work database named" : file.error())
            : "token streams kept in memory");
    logNumber("reading threads", WorkerPool::instance().threadCount());
}
// The Boolean: the text is a piece of a document whose rest follows in the next calls.
VX_EXPORT void zvCommon_ContentAnalysis_ProcessTextStringA(
    const char* s, int32_t record, int32_t docvar, int32_t more, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__))
        c->processText(sv(s), static_cast<uint32_t>(record), static_cast<uint32_t>(docvar), more != 0);
}
// ProcessTextStringA for a caller that makes the UTF-8 itself (from UTF-16): room for at most `bytes`
// bytes, valid until the next call on the instance, and then the document of `length` bytes written
// there, which ends at its first zero byte as a text given to ProcessTextStringA does. With several
// threads the room lies in the batch the worker threads will read, so the text is not copied. Not one
// of the program's bound entry points: the binding looks for both and uses them when present.
VX_EXPORT char* zvCommon_ContentAnalysis_TextRoom(uint64_t bytes, uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    return c ? c->textRoom(static_cast<size_t>(bytes)) : nullptr;
}
VX_EXPORT void zvCommon_ContentAnalysis_ProcessTextInRoom(
    uint64_t length, int32_t record, int32_t docvar, int32_t more, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__))
        c->processTextInRoom(
            static_cast<size_t>(length), static_cast<uint32_t>(record), static_cast<uint32_t>(docvar), more != 0);
}
// ProcessTextStringA for a caller that has the text in UTF-16 (the program's strings): n units, which
// end at their first zero unit and stay valid until the library calls release(owner), once, from any
// of its threads. With several threads the worker thread that reads the document makes its UTF-8 and
// then releases it, so the caller copies nothing. Looked up by the binding like the two above, which
// it uses where this one is missing.
VX_EXPORT void zvCommon_ContentAnalysis_ProcessTextUtf16(const char16_t* units, uint64_t n, void (*release)(void*),
    void* owner, int32_t record, int32_t docvar, int32_t more, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__))
        c->processTextUtf16(units, static_cast<size_t>(n), release, owner, static_cast<uint32_t>(record),
            static_cast<uint32_t>(docvar), more != 0);
    else
        release(owner);
}
VX_EXPORT void zvCommon_ContentAnalysis_EndUpdate(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    if (!c)
        return;
    const auto start = std::chrono::steady_clock::now();
    c->endUpdate();
    const WorkFile& file = c->workFile();
    if (!file.error().empty())
        recordError(file.error());
    if (!debugLog().active())
        return;
    const EngineCounters& n = c->results().counters();
    logNumber("documents", n.documents);
    logNumber("tokens", static_cast<double>(n.tokens));
    logNumber("types", c->results().numberOfTypes());
    logNumber("dictionary hits", static_cast<double>(n.tokenHits));
    logNumber("excluded", static_cast<double>(n.exclusionHits));
    logNumber("sentences", n.sentences);
    logNumber("paragraphs not empty", n.paragraphsNotEmpty);
    if (file.isOpen())
        logNumber("bytes in the work file", static_cast<double>(file.bytes()));
    logNumber("milliseconds to close the batch", millisecondsSince(start));
    Registry& r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    const auto it = r.batchOpened.find(c);
    if (it == r.batchOpened.end())
        return;
    const auto opened = it->second;
    r.batchOpened.erase(it);
    lock.unlock();
    logNumber("milliseconds since the batch was opened", millisecondsSince(opened));
}
VX_EXPORT void zvCommon_ContentAnalysis_DbFileNameA(const char* s, uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    if (!c)
        return;
    c->setDbFileName(sv(s));
    // The work folder is the work database's: the debug log goes there from now on.
    const std::string_view path = sv(s);
    const size_t slash = path.find_last_of('/');
    if (slash != std::string_view::npos)
        debugLog().setFolder(path.substr(0, slash + 1));
    if (debugLog().active())
        debugLog().note(std::string(path));
}
VX_EXPORT void zvCommon_ContentAnalysis_DbOpen(uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__))
        c->dbOpen();
}
VX_EXPORT void zvCommon_ContentAnalysis_DbClose(uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__))
        c->dbClose();
}
VX_EXPORT void zvCommon_ContentAnalysis_DbWaitForIndexingToFinish(uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__))
        c->dbWaitForIndexing();
}
// A poll on a handle that names no instance reports the job finished: nothing runs there, and the
// program's wait loops must end.
VX_EXPORT int32_t zvCommon_ContentAnalysis_DbIndexingIsFinished(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    return c ? (c->dbIndexingIsFinished() ? 1 : 0) : 1;
}
VX_EXPORT double zvCommon_ContentAnalysis_DbIndexingETC(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    return c ? (c->dbIndexingEtc()) : 0;
}

// --- Counters ------------------------------------------------------------------------------------

namespace
{
uint32_t clamp32(uint64_t v)
{
    return v > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(v);
}
} // namespace

VX_EXPORT uint32_t zvCommon_ContentAnalysis_NumberOfTokens(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    return c ? (clamp32(c->tokensGiven())) : 0;
}
VX_EXPORT uint32_t zvCommon_ContentAnalysis_NumberOfTokensInDocument(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    return c ? (c->tokensInDocument()) : 0;
}
VX_EXPORT uint32_t zvCommon_ContentAnalysis_NumberOfTypes(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    return c ? (c->results().numberOfTypes()) : 0;
}
// The collection statistics subtract this count from the token total, so it counts occurrences.
VX_EXPORT uint32_t zvCommon_ContentAnalysis_NumberOfUniqueLeftovers(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    return c ? (clamp32(c->results().counters().leftoverTokens)) : 0;
}
VX_EXPORT uint32_t zvCommon_ContentAnalysis_NumberOfExclusionHits(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    return c ? (clamp32(c->results().counters().exclusionHits)) : 0;
}
VX_EXPORT uint32_t zvCommon_ContentAnalysis_NumberOfTokenHits(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    return c ? (clamp32(c->results().counters().tokenHits)) : 0;
}
VX_EXPORT uint32_t zvCommon_ContentAnalysis_NumberOfSentences(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    return c ? (c->results().counters().sentences) : 0;
}
VX_EXPORT uint32_t zvCommon_ContentAnalysis_NumberOfSentenceHits(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    return c ? (c->results().counters().sentenceHits) : 0;
}
VX_EXPORT uint32_t zvCommon_ContentAnalysis_NumberOfParagraphsNotEmpty(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    return c ? (c->results().counters().paragraphsNotEmpty) : 0;
}
VX_EXPORT uint32_t zvCommon_ContentAnalysis_NumberOfParagraphHits(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    return c ? (c->results().counters().paragraphHits) : 0;
}
VX_EXPORT uint32_t zvCommon_ContentAnalysis_NumberOfDocuments(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    return c ? (c->results().counters().documents) : 0;
}
VX_EXPORT uint32_t zvCommon_ContentAnalysis_NumberOfDocumentHits(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    return c ? (c->results().counters().documentHits) : 0;
}
VX_EXPORT uint32_t zvCommon_ContentAnalysis_NumberOfRecordHits(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    return c ? (c->results().numberOfRecordHits()) : 0;
}

// --- Texts ---------------------------------------------------------------------------------------

VX_EXPORT const char* zvCommon_ContentAnalysis_CategoriesA(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    if (!c)
        return nullptr;
    return text(c->returnSlot(), c->results().categories());
}
VX_EXPORT const char* zvCommon_ContentAnalysis_CategoriesAndFrequenciesA(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    if (!c)
        return nullptr;
    return text(c->returnSlot(), c->results().categoryTable());
}
VX_EXPORT const char* zvCommon_ContentAnalysis_LeftoversA(int32_t, int32_t, uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    if (!c)
        return nullptr;
    return text(c->returnSlot(), c->results().leftovers());
}
VX_EXPORT const char* zvCommon_ContentAnalysis_CategoriesAndFrequenciesFromTextA(const char* s, uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    if (!c)
        return nullptr;
    return text(c->returnSlot(), c->categoriesAndFrequenciesFromText(sv(s)));
}
VX_EXPORT const char* zvCommon_ContentAnalysis_CategoryListOfExpressionsA(const char* s, uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    if (!c)
        return nullptr;
    return text(c->returnSlot(), c->results().categoryListOfExpressions(sv(s)));
}
VX_EXPORT const char* zvCommon_ContentAnalysis_LemmatizeA(const char* s, const char*, uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    if (!c)
        return nullptr;
    return text(c->returnSlot(), c->lemmatize(sv(s)));
}
VX_EXPORT const char* zvCommon_ContentAnalysis_StemA(const char* s, const char* language, uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    if (!c)
        return nullptr;
    return text(c->returnSlot(), c->stem(sv(s), sv(language)));
}
VX_EXPORT const char* zvCommon_ContentAnalysis_StemmerLanguagesA(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    return c ? (text(c->returnSlot(), Stemmer::languageNames())) : 0;
}
VX_EXPORT const char* zvCommon_ContentAnalysis_TokensA(int32_t, uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    if (!c)
        return nullptr;
    return text(c->returnSlot(), c->results().tokens());
}
VX_EXPORT const char* zvCommon_ContentAnalysis_TokenTransformationsA(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    if (!c)
        return nullptr;
    return text(c->returnSlot(), c->results().tokenTransformations());
}
VX_EXPORT const char* zvCommon_ContentAnalysis_SparsedTextA(int32_t record, const char* unit, uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    if (!c)
        return nullptr;
    return text(c->returnSlot(), c->results().sparsedText(static_cast<uint32_t>(record), sv(unit)));
}

// Sentences with the default word characters: sentence ends do not depend on them.
VX_EXPORT const char* zvCommon_ContentAnalysis_SentencesA(const char* s, int32_t, int32_t)
{
    struct Sink {
        std::string_view text;
        std::string out;
        bool first = true;
        void line(uint32_t, bool) { }
        void token(size_t, size_t, uint32_t, uint32_t, uint32_t, uint32_t) { }
        void sentence(uint32_t, size_t b, size_t e, bool)
        {
            if (!first)
                out += "\r\n";
            first = false;
            out.append(text.substr(b, e - b));
        }
    } sink { sv(s), {} };
    static const CharClasses classes { ScanOptions {} };
    scanText(sink.text, classes, sink);
    return text(registry().common, std::move(sink.out));
}

// --- Per-item arrays and locations ---------------------------------------------------------------

VX_EXPORT double* zvCommon_ContentAnalysis_CategoryFrequencyA(
    const char* items, int32_t record, int32_t, int32_t, int32_t, uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    if (!c)
        return nullptr;
    return toBlock(c->returnSlot(), c->results().categoryFrequency(sv(items), static_cast<uint32_t>(record)));
}
VX_EXPORT double* zvCommon_ContentAnalysis_LeftoverFrequencyA(
    const char* items, int32_t record, int32_t, int32_t, int32_t, uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    if (!c)
        return nullptr;
    return toBlock(c->returnSlot(), c->results().leftoverFrequency(sv(items), static_cast<uint32_t>(record)));
}
VX_EXPORT uint32_t* zvCommon_ContentAnalysis_CategoryNumberOfRecordsA(const char* items, uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    if (!c)
        return nullptr;
    return toBlock(c->returnSlot(), c->results().categoryNumberOfRecords(sv(items)));
}
VX_EXPORT uint32_t* zvCommon_ContentAnalysis_LeftoverNumberOfRecordsA(const char* items, uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    if (!c)
        return nullptr;
    return toBlock(c->returnSlot(), c->results().leftoverNumberOfRecords(sv(items)));
}
VX_EXPORT double* zvCommon_ContentAnalysis_RecordCategoryFrequencies(int32_t record, uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    if (!c)
        return nullptr;
    return toBlock(c->returnSlot(), c->recordTable().row(static_cast<uint32_t>(record)));
}
// The cells of a record's row that are not 0, as (item line, frequency) by item line: what
// zvCommon_ContentAnalysis_RecordCategoryFrequencies gives without the items a record does not hold
// (and without the tokens). Null when the record has no such cell. Not one of the program's bound
// entry points: the binding looks for it and uses it when present.
VX_EXPORT ItemFrequency* zvCommon_ContentAnalysis_RecordItemFrequencies(int32_t record, uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    if (!c)
        return nullptr;
    return toBlock(c->returnSlot(), c->recordTable().cells(static_cast<uint32_t>(record)));
}
// The same cells read in place, without a copy: the first of the record's *count cells, which stay where
// they are until the record table is made again or deleted (null, with *count 0, when the record has
// none), and the number of item lines of the table (*lines; -1, with no cells, when there is no table).
// The crosstab reads every record's cells in turn: the copy into a result block cost as much as the
// counting, and since every cell names a line below *lines, a reader that knows how many lines it asked
// for checks the answer once instead of cell by cell. Not one of the program's bound entry points: the
// binding looks for it and uses it when present.
VX_EXPORT const ItemFrequency* zvCommon_ContentAnalysis_RecordItemCellsOfTable(
    int32_t record, int32_t* count, int32_t* lines, uint32_t h)
{
    if (count)
        *count = 0;
    if (lines)
        *lines = -1;
    ContentAnalysis* c = find(h, __func__);
    if (!c || !count || !lines)
        return nullptr;
    const RecordTable& table = c->recordTable();
    if (!table.exists())
        return nullptr;
    if (table.itemLines() > size_t(INT32_MAX)) {
        recordError(std::string(__func__) + ": the record table holds " + std::to_string(table.itemLines())
            + " item lines, more than a count can say");
        return nullptr;
    }
    const std::span<const ItemFrequency> cells = table.cells(static_cast<uint32_t>(record));
    if (cells.size() > size_t(INT32_MAX)) {
        recordError(std::string(__func__) + ": record " + std::to_string(record) + " holds "
            + std::to_string(cells.size()) + " cells, more than a count can say");
        return nullptr;
    }
    *lines = static_cast<int32_t>(table.itemLines());
    if (cells.empty())
        return nullptr;
    *count = static_cast<int32_t>(cells.size());
    return cells.data();
}

#define VX_LOCATION(name, kind, sum)                                                                                   \
    VX_EXPORT ExpressionLocation* name(                                                                                \
        const char* items, const char* unit, int32_t, int32_t, int32_t, int32_t, uint32_t h)                           \
    {                                                                                                                  \
        ContentAnalysis* c = find(h, __func__);                                                                        \
        if (!c)                                                                                                        \
            return nullptr;                                                                                            \
        return toBlock(c->returnSlot(), itemLocations(c->results(), sv(items), sv(unit), kind, sum));                                 \
    }
VX_LOCATION(zvCommon_ContentAnalysis_CategoryLocationA, 0, false)
VX_LOCATION(zvCommon_ContentAnalysis_CategoryLocationSumA, 0, true)
VX_LOCATION(zvCommon_ContentAnalysis_LeftoverLocationA, 1, false)
VX_LOCATION(zvCommon_ContentAnalysis_LeftoverLocationSumA, 1, true)
VX_LOCATION(zvCommon_ContentAnalysis_LeftoverToCategoryLocationA, 2, false)

VX_EXPORT ExpressionLocation* zvCommon_ContentAnalysis_LocationOfCategoriesA(
    const char* unit, int32_t record, int32_t docvar, int32_t, int32_t, uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    if (!c)
        return nullptr;
    return toBlock(c->returnSlot(),
        categoryLocations(c->results(), static_cast<uint32_t>(record), static_cast<uint32_t>(docvar & 0xFF)));
}

// --- Background jobs ------------------------------------------------------------------------------
// The co-occurrence and frequency matrices are counted on a worker thread that writes into the
// program's matrix; the record table and the promotion of leftovers are quick enough to finish
// inside the call, so their polls report them finished.

VX_EXPORT void zvCommon_ContentAnalysis_CreateFrequencyMatrixA(
    const char* items, uint32_t** matrix, const char* unit, int32_t window, uint32_t h)
{
    startMatrixJob(__func__, true, items, matrix, unit, window, h);
}
VX_EXPORT int32_t zvCommon_ContentAnalysis_FrequencyMatrixIsFinished(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    return c ? (matrixJob(true, *c).isFinished() ? 1 : 0) : 1;
}
VX_EXPORT void zvCommon_ContentAnalysis_CreateOccurrenceMatrixA(
    const char* items, uint32_t** matrix, const char* unit, int32_t window, uint32_t h)
{
    startMatrixJob(__func__, false, items, matrix, unit, window, h);
}
VX_EXPORT int32_t zvCommon_ContentAnalysis_OccurrenceMatrixIsFinished(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    return c ? (matrixJob(false, *c).isFinished() ? 1 : 0) : 1;
}
VX_EXPORT int32_t zvCommon_ContentAnalysis_OccurrenceMatrixProgress(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    return c ? (matrixJob(false, *c).progress()) : 0;
}
// The waits return when the instance's job has ended, finished or stopped (at once when none runs).
// The program calls them on a thread of its own, so that its window goes on handling the user's events
// (and Stop) meanwhile.
VX_EXPORT void zvCommon_ContentAnalysis_WaitForFrequencyMatrixToFinish(uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__))
        sharedMatrixJob(true, *c)->wait();
}
VX_EXPORT void zvCommon_ContentAnalysis_WaitForOccurrenceMatrixToFinish(uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__))
        sharedMatrixJob(false, *c)->wait();
}
// Asks the instance's running matrix jobs to stop and returns at once: each ends before its next unit
// of text, reports itself finished and leaves its matrix all 0. The next job starts without the
// request. Not one of the program's bound entry points: the binding looks for it and calls it when
// present (without it a Stop waits for the job to finish).
VX_EXPORT void zvCommon_ContentAnalysis_StopJobs(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    if (!c)
        return;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (auto* jobs : { &r.occurrenceJobs, &r.frequencyJobs }) {
        const auto it = jobs->find(c);
        if (it != jobs->end())
            it->second->cancel();
    }
}
VX_EXPORT void zvCommon_ContentAnalysis_CreateRecordCategoryFrequenciesTableA(const char* items, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__))
        c->createRecordCategoryFrequenciesTable(sv(items));
}
// The record table with the kind of each item line (a letter per line, see RecordTable::build), so
// that a category and a word of the same name get their own counts. Not one of the program's bound
// entry points: the binding looks for it and makes the table without kinds from a library without it.
VX_EXPORT void zvCommon_ContentAnalysis_CreateRecordItemFrequenciesTableA(
    const char* items, const char* kinds, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__))
        c->createRecordCategoryFrequenciesTable(sv(items), sv(kinds));
}
VX_EXPORT int32_t zvCommon_ContentAnalysis_RecordCategoryFrequenciesTableIsFinished(uint32_t)
{
    return 1;
}
VX_EXPORT int32_t zvCommon_ContentAnalysis_RecordCategoryFrequenciesTableProgress(uint32_t)
{
    return 100;
}
VX_EXPORT int32_t zvCommon_ContentAnalysis_RecordCategoryFrequenciesTableExists(uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    return c ? (c->recordTable().exists() ? 1 : 0) : 0;
}
VX_EXPORT void zvCommon_ContentAnalysis_DeleteRecordCategoryFrequenciesTable(uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__))
        c->recordTable().clear();
}
VX_EXPORT void zvCommon_ContentAnalysis_ConvertLeftoverToCategoryA(const char* words, int32_t, uint32_t h)
{
    if (ContentAnalysis* c = find(h, __func__))
        c->convertLeftoverToCategory(sv(words));
}
VX_EXPORT int32_t zvCommon_ContentAnalysis_LeftoverToCategoryIsFinished(uint32_t)
{
    return 1;
}
VX_EXPORT int32_t zvCommon_ContentAnalysis_LeftoverToCategoryProgress(uint32_t)
{
    return 100;
}

// --- Single calls ---------------------------------------------------------------------------------

VX_EXPORT int32_t zvCommon_ContentAnalysis_IsExpressionExcludedA(const char* word, uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    return c ? (c->isExpressionExcluded(sv(word)) ? 1 : 0) : 0;
}

// Lemmatizes every blank-separated word of the text with the named list; unknown words stay.
VX_EXPORT const char* zvCommon_Lemmatizer_LemmatizeA(const char* s, const char* listName)
{
    Registry& r = registry();
    if (r.lemmatizerName != sv(listName)) {
        r.lemmatizerName = std::string(sv(listName));
        r.lemmas.clear();
        loadLemmaFile(findLemmaFile(r.lemmatizerName), r.lemmas);
    }
    std::string out;
    std::string_view t = sv(s);
    size_t i = 0;
    while (i < t.size()) {
        const size_t j = t.find(' ', i);
        const std::string_view w = t.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i);
        const auto it = r.lemmas.find(toLowerUtf8(w));
        std::string lemma(w);
        if (it != r.lemmas.end())
            lemma = isAllUpper(w) ? toUpperUtf8(it->second) : startsUpper(w) ? capitalizeUtf8(it->second) : it->second;
        if (!out.empty() && !lemma.empty())
            out += ' ';
        out += lemma;
        if (j == std::string_view::npos)
            break;
        i = j + 1;
    }
    return text(r.common, std::move(out));
}

// Every match of the expression in the sample, joined by the separator (empty for a bad expression).
VX_EXPORT const char* zvCommon_RegEx_TestA(const char* regex, const char* sample, const char* separator)
{
    const std::string_view pattern = sv(regex), subject = sv(sample), sep = sv(separator);
    int err = 0;
    PCRE2_SIZE off = 0;
    pcre2_code* re = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
        PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &err, &off, nullptr);
    std::string out;
    if (re) {
        pcre2_match_data* md = pcre2_match_data_create_from_pattern(re, nullptr);
        PCRE2_SIZE start = 0;
        bool first = true;
        while (start <= subject.size()) {
            const int rc
                = pcre2_match(re, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), start, 0, md, nullptr);
            if (rc < 0)
                break;
            const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
            if (!first)
                out.append(sep);
            first = false;
            out.append(subject.substr(ov[0], ov[1] - ov[0]));
            if (ov[1] == ov[0]) {
                // Step over an empty match by one whole character.
                start = ov[1] + 1;
                while (start < subject.size() && (static_cast<unsigned char>(subject[start]) & 0xC0) == 0x80)
                    ++start;
            } else {
                start = ov[1];
            }
        }
        pcre2_match_data_free(md);
        pcre2_code_free(re);
    }
    return text(registry().common, std::move(out));
}

// Factorises V (n rows, each a counted block) into k factors and writes the loadings of the n rows,
// k rows of n values, into W as the caller sized it. iterations bounds the passes; passUpdates is the
// number of updates of each factor per pass; the seed makes the start, so equal seeds give equal W.
VX_EXPORT void zvCommon_Math_NNMFA(
    double** V, double** W, int32_t n, int32_t k, int32_t iterations, int32_t passUpdates, int32_t seed, const char*)
{
    logCall(__func__);
    if (!V || !W || n <= 0 || k <= 0)
        return;
    n = std::min(n, countedLength(V));
    std::vector<const double*> rows;
    std::vector<int> lengths;
    for (int32_t i = 0; i < n; ++i) {
        rows.push_back(V[i]);
        lengths.push_back(V[i] ? countedLength(V[i]) : 0);
    }
    NnmfOptions o;
    o.factors = k;
    o.maxIterations = iterations > 0 ? iterations : 2000;
    o.innerUpdates = passUpdates > 0 ? std::min(passUpdates, 50) : 6;
    o.seed = static_cast<uint32_t>(seed);
    const NnmfResult r = factorise(rows, lengths, o);
    const int32_t outRows = std::min(k, countedLength(W));
    for (int32_t t = 0; t < outRows && t < static_cast<int32_t>(r.loadings.size()); ++t) {
        if (!W[t])
            continue;
        const int32_t len = std::min(countedLength(W[t]), n);
        for (int32_t i = 0; i < len; ++i)
            W[t][i] = r.loadings[static_cast<size_t>(t)][static_cast<size_t>(i)];
    }
}

// --- Phrase extractor ------------------------------------------------------------------------------

namespace
{
PhraseExtractor& phraseExtractor()
{
    std::unique_ptr<PhraseExtractor>& p = registry().phraseExtractor;
    if (!p)
        p = std::make_unique<PhraseExtractor>(2, 5, 3, false);
    return *p;
}
} // namespace

VX_EXPORT void zvCommon_PhraseExtractor_Create(
    int32_t minWords, int32_t maxWords, int32_t minimum, int32_t minimumCountsCases, int32_t)
{
    logCall(__func__);
    registry().phrasesStopped = false;
    registry().phraseExtractor = std::make_unique<PhraseExtractor>(minWords, maxWords, minimum, b(minimumCountsCases));
    // The phrases are made of the words the default instance finds: one word rule for both.
    if (ContentAnalysis* c = find(0, "zvCommon_PhraseExtractor_Create"))
        registry().phraseExtractor->setWordRule(c->wordRule());
    // Phrases may not begin or end with a word of the default instance's exclusion list.
    registry().phraseExtractor->setExcludedTest(
        [](std::string_view w) {
            // Without a default instance (none made yet, or the default destroyed) nothing is excluded.
            ContentAnalysis* c = find(0, "zvCommon_PhraseExtractor_Create");
            return c && c->isExpressionExcluded(w);
        });
}
VX_EXPORT void zvCommon_PhraseExtractor_SetHapaxIsActive(int32_t on)
{
    phraseExtractor().setHapaxActive(b(on));
}
VX_EXPORT void zvCommon_PhraseExtractor_ExtractPhrasesA(const char* s, int32_t record)
{
    phraseExtractor().addText(sv(s), static_cast<uint32_t>(record));
}
VX_EXPORT void zvCommon_PhraseExtractor_StartPhraseAnalysis(int32_t count)
{
    logCall(__func__);
    registry().phrasesStopped = false;
    phraseExtractor().start(count);
}
// Stops a running analysis and waits for its thread (it ends between two steps of its counting); its
// list and work files are then empty. An analysis that had already finished keeps its list.
VX_EXPORT void zvCommon_PhraseExtractor_StopPhraseAnalysis()
{
    logCall(__func__);
    Registry& r = registry();
    if (!r.phraseExtractor || r.phraseExtractor->isFinished())
        return;
    // Set before the request reaches the analysis, so that a list it hands out after ending is seen
    // as stopped.
    r.phrasesStopped = true;
    r.phraseExtractor->stop();
}
VX_EXPORT int32_t zvCommon_PhraseExtractor_PhraseAnalysisIsFinished()
{
    return phraseExtractor().isFinished() ? 1 : 0;
}
VX_EXPORT int32_t zvCommon_PhraseExtractor_PhraseAnalysisStep()
{
    return phraseExtractor().step();
}
VX_EXPORT int32_t zvCommon_PhraseExtractor_PhraseAnalysisStepProgress()
{
    return phraseExtractor().stepProgress();
}
VX_EXPORT const char* zvCommon_PhraseExtractor_PhraseListA()
{
    std::string list = phraseExtractor().phraseList();
    if (registry().phrasesStopped)
        list.clear();
    return text(registry().phrases, std::move(list));
}
// The phrase work files ("Hits.pos", "Hits.sec") of the last analysis, read by the program after the list:
// the extractor's own texts, not copied (a record is listed once per occurrence, and these are the
// largest texts a run leaves), valid until the extractor runs again or is destroyed.
VX_EXPORT const char* zvCommon_PhraseExtractor_PhraseLocationsA()
{
    return registry().phrasesStopped ? "" : phraseExtractor().phraseLocations().c_str();
}
VX_EXPORT const char* zvCommon_PhraseExtractor_PhraseSectionsA()
{
    return registry().phrasesStopped ? "" : phraseExtractor().phraseSections().c_str();
}
VX_EXPORT void zvCommon_PhraseExtractor_ClearDLLReturnObject()
{
    registry().phrases.clear();
}
VX_EXPORT void zvCommon_PhraseExtractor_Destroy()
{
    registry().phraseExtractor.reset();
    registry().phrases.clear();
}

// --- Language detector ---------------------------------------------------------------------------

// The detector reads its profiles from the spelling folder it is created with; that folder is
// also where the lemmatization lists are found.
VX_EXPORT void zvCommon_LanguageDetector_CreateA(const char* folder)
{
    logCall(__func__);
    setProofFolder(std::string(sv(folder)));
    registry().languageDetector = std::make_unique<LanguageDetector>(std::string(sv(folder)));
}
VX_EXPORT const char* zvCommon_LanguageDetector_GuessA(const char* s, int32_t maxWords)
{
    Registry& r = registry();
    return text(r.language, r.languageDetector ? r.languageDetector->guess(sv(s), maxWords) : std::string());
}
VX_EXPORT void zvCommon_LanguageDetector_ClearDLLReturnObject()
{
    registry().language.clear();
}
VX_EXPORT void zvCommon_LanguageDetector_Destroy()
{
    registry().languageDetector.reset();
    registry().language.clear();
}

// --- Threads ---------------------------------------------------------------------------------------

// The number of worker threads that read the instances' documents (0: all cores; 1: every document is
// read on the caller's thread). Not one of the program's bound entry points: the binding looks for it
// and calls it when present. Every instance first finishes the documents it was given.
VX_EXPORT void zvCommon_SetThreadCount(int32_t threads)
{
    logCall(__func__);
    Registry& r = registry();
    std::vector<ContentAnalysis*> all { &r.builtIn };
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        for (auto& [h, instance] : r.instances)
            all.push_back(instance.get());
    }
    for (ContentAnalysis* c : all)
        c->finish();
    WorkerPool::instance().setThreadCount(threads);
}

// --- Errors ---------------------------------------------------------------------------------------

// The last error the library recorded (an unknown instance handle), empty when there was none;
// released with zvCommon_ClearDLLReturnObject. The program does not call it: it is there for
// tools and tests that look at what went wrong.
VX_EXPORT const char* zvCommon_ErrorMessageA()
{
    Registry& r = registry();
    std::string message;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        message = r.lastError;
    }
    return text(r.common, std::move(message));
}

// --- Positive record frequencies ------------------------------------------------------------------

// A record's row of the record table by its positive values (see RecordTable::positiveRow): a reader
// of many records copies a few values each rather than every item. Not one of the program's bound
// entry points: the binding looks for it and reads whole rows from a library without it.
VX_EXPORT double* zvCommon_ContentAnalysis_RecordCategoryPositiveFrequencies(int32_t record, uint32_t h)
{
    ContentAnalysis* c = find(h, __func__);
    if (!c)
        return nullptr;
    return toBlock(c->returnSlot(), c->recordTable().positiveRow(static_cast<uint32_t>(record)));
}
