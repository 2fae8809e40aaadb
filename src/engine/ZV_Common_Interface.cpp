// Binding of the engine library: dlopen by name, every entry point looked up in a fixed order, and
// wrappers that copy results and release them through the library's release calls.
#include "engine/ZV_Common_Interface.h"

#include "engine/BuildTreeFolders.h"
#include "engine/Utf8Conversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>

namespace vx
{

namespace
{

    // Entry point indices in lookup order, and their names and kinds.
    enum EntryIndex {
// Each line of EntryPoints.inc becomes one enumerator here and one kEntries element below. Both
// come from the same list in the same order, so an index means the same entry point in the enum,
// in kEntries and in g_cells.
#define VX_ENTRY(name, kind, called) e_##name,
#include "textengine/EntryPoints.inc"
#undef VX_ENTRY
        // Enumerators count from 0, so this last one equals the number of entries before it and
        // sizes g_cells.
        kEntryCount
    };

    // What LoadEngineLibrary needs for one lookup: the symbol's name, and the word that describes
    // it when it is not found.
    struct EntryInfo {
        const char* name;
        // Chooses between "procedure" and "function" in the error message; it has no effect on how
        // the entry is called.
        bool procedure;
    };

    // The name is turned into a string for dlsym. The kind is turned into one too, and only its
    // first letter is tested: P marks a procedure. The third argument of VX_ENTRY is not used in
    // either expansion.
    const EntryInfo kEntries[] = {
#define VX_ENTRY(name, kind, called) { #name, #kind[0] == 'P' },
#include "textengine/EntryPoints.inc"
#undef VX_ENTRY
    };

    // Null means not loaded. LoadEngineLibrary sets it last, after the lookups have succeeded, so
    // a set module means that g_cells is complete.
    void* g_module = nullptr;
    // Addresses by EntryIndex: complete while the library is loaded, null after a failed load or
    // an unload.
    void* g_cells[kEntryCount] = {};
    // Entry points of a newer library that the program uses when present (null otherwise): the text
    // made in the library's room (zvCommon_ContentAnalysis_TextRoom, ..._ProcessTextInRoom).
    using TextRoomEntry = char* (*)(quint64, EngineHandle);
    using ProcessTextInRoomEntry = void (*)(quint64, qint32, qint32, qint32, EngineHandle);
    // Usable only together with g_processTextInRoom; loading clears this one if either is missing,
    // so testing this pointer is enough.
    TextRoomEntry g_textRoom = nullptr;
    ProcessTextInRoomEntry g_processTextInRoom = nullptr;
    // ... and the string's own UTF-16, held until the library releases it, made UTF-8 by the library's
    // threads (zvCommon_ContentAnalysis_ProcessTextUtf16).
    using ProcessTextUtf16Entry
        = void (*)(const char16_t*, quint64, void (*)(void*), void*, qint32, qint32, qint32, EngineHandle);
    ProcessTextUtf16Entry g_processTextUtf16 = nullptr;
    // ... the stop of an instance's matrix jobs (zvCommon_ContentAnalysis_StopJobs) and the cells of a
    // record's row that are not 0 (zvCommon_ContentAnalysis_RecordItemFrequencies).
    using StopJobsEntry = void (*)(EngineHandle);
    using RecordItemFrequenciesEntry = const void* (*)(qint32, EngineHandle);
    StopJobsEntry g_stopJobs = nullptr;
    RecordItemFrequenciesEntry g_recordItemFrequencies = nullptr;
    // ... the same cells read in place, without the copy into a result block, with the number of item
    // lines of their table (zvCommon_ContentAnalysis_RecordItemCellsOfTable).
    using RecordItemCellsOfTableEntry = const void* (*)(qint32, qint32*, qint32*, EngineHandle);
    RecordItemCellsOfTableEntry g_recordItemCellsOfTable = nullptr;
    // A record's row by its positive values (zvCommon_ContentAnalysis_RecordCategoryPositiveFrequencies).
    using PositiveRowEntry = const double* (*)(qint32, EngineHandle);
    PositiveRowEntry g_positiveRow = nullptr;
    // The record table with a kind per item line (zvCommon_ContentAnalysis_CreateRecordItemFrequenciesTableA).
    using RecordItemTableEntry = void (*)(const char*, const char*, EngineHandle);
    RecordItemTableEntry g_recordItemTable = nullptr;
    // When set, it is the only place tried, with no fallback to the places in candidatePaths.
    QString g_libraryPath;

    constexpr const char* kLibraryFile = "libZV_Common.so";

    QStringList candidatePaths()
    {
        // The order decides which library wins: the program's own folder, then the build tree's
        // folder, then the system's search for the bare file name.
        if (!g_libraryPath.isEmpty())
            return { g_libraryPath };
        QStringList paths;
        // applicationDirPath needs an application object, so without one this place is skipped.
        if (QCoreApplication::instance())
            paths << QDir(QCoreApplication::applicationDirPath()).filePath(kLibraryFile);
        paths << QDir(QString::fromUtf8(buildEngineLibraryFolder())).filePath(kLibraryFile);
        paths << QString::fromLatin1(kLibraryFile);
        return paths;
    }

    // The cast is unchecked: F must repeat the entry point's exact parameters and result, or the
    // call has undefined behaviour. Call it only after LoadEngineLibrary has returned true,
    // because the cell is null before that.
    template <class F> F fn(EntryIndex i)
    {
        return reinterpret_cast<F>(g_cells[i]);
    }

    // The callers use the result as a temporary inside the call expression. It lives until that
    // full expression ends, so its constData pointer holds for the call and no longer.
    QByteArray utf8(const QString& s)
    {
        return s.toUtf8();
    }

    // Makes a copy, so the library's text may be released right afterwards. A null pointer gives a
    // null string.
    QString takeText(const char* p)
    {
        return p ? QString::fromUtf8(p) : QString();
    }

    // Copies one of the library's arrays. The pointer is to element 0, and the number of elements
    // stands in the 4 bytes before it. For three doubles, the count 3 is read at element0 - 4 and
    // 24 bytes are copied from element0. T must have the library's element layout byte for byte.
    template <class T> QList<T> takeArray(const void* element0)
    {
        QList<T> out;
        // Tested before the count is read, since there are no bytes before a null pointer.
        if (!element0)
            return out;
        qint32 n;
        // memcpy reads the count without requiring alignment or a matching type at that address.
        std::memcpy(&n, static_cast<const char*>(element0) - 4, 4);
        if (n <= 0)
            return out;
        out.resize(n);
        std::memcpy(static_cast<void*>(out.data()), element0, sizeof(T) * static_cast<size_t>(n));
        return out;
    }

    // For results of calls that take a handle. It must come after takeText or takeArray, whose
    // source is the library's own block, and with the same handle as the call that made the
    // result.
    void releaseHandleResult(EngineHandle h)
    {
        fn<void (*)(EngineHandle)>(e_zvCommon_ContentAnalysis_ClearDLLReturnObject)(h);
    }

    // For results of the calls that take no handle; the phrase extractor and the language detector
    // have release calls of their own.
    void releaseCommon()
    {
        fn<void (*)()>(e_zvCommon_ClearDLLReturnObject)();
    }

    // Splits items into lines the way the library does: CR LF, CR or LF; a final break adds no line.
    int lineCount(const QString& items)
    {
        // For "a\r\nb\n": the first pass ends at the CR, counts 1, steps over the LF and goes on
        // at b; the second counts 2 and ends at the text's end. An empty text gives 0, while an
        // empty line between two others counts.
        int n = 0;
        int i = 0;
        const int len = items.size();
        while (i < len) {
            int j = i;
            while (j < len && items[j] != u'\r' && items[j] != u'\n')
                ++j;
            ++n;
            // Steps over the LF of a CR LF pair; otherwise it would count as an empty line of its
            // own.
            if (j < len && items[j] == u'\r' && j + 1 < len && items[j + 1] == u'\n')
                ++j;
            i = j + 1;
        }
        return n;
    }

} // namespace

// Counts the required entry points only. The optional ones, which LoadEngineLibrary looks up
// separately, are not in it.
int EngineEntryPointCount()
{
    return kEntryCount;
}

void SetEngineLibraryPath(const QString& path)
{
    // Without the unload, LoadEngineLibrary would find g_module set and keep the old library. The
    // new path is first used by the next call that loads.
    UnloadEngineLibrary();
    g_libraryPath = path;
}

bool EngineLibraryIsLoaded()
{
    return g_module != nullptr;
}

// The wrappers call this first, so the library is loaded on first use and later calls return at
// once. raiseWhenMissing covers only a library that cannot be opened: one that lacks a required
// entry point throws in either case.
bool LoadEngineLibrary(bool raiseWhenMissing)
{
    if (g_module)
        return true;
    void* module = nullptr;
    for (const QString& path : candidatePaths()) {
        // A bare file name goes to the system's search; a path that does not exist is skipped.
        if (path.contains(u'/') && !QFileInfo::exists(path))
            continue;
        // RTLD_NOW resolves the library's own symbols here, so an unresolved function fails the
        // load and not a later call. RTLD_LOCAL keeps its symbols from libraries loaded
        // afterwards. If opening fails, the next candidate is tried.
        module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (module)
            break;
    }
    if (!module) {
        if (raiseWhenMissing)
            throw EngineLibraryError("Unable to load libZV_Common.so");
        return false;
    }
    // All or nothing: the first missing name ends the load, so the wrappers need not test their
    // own cell.
    for (int i = 0; i < kEntryCount; ++i) {
        void* address = dlsym(module, kEntries[i].name);
        if (!address) {
            // The cells filled so far point into the module about to be closed. g_module is still
            // null, so the next call tries the whole load again.
            std::fill(std::begin(g_cells), std::end(g_cells), nullptr);
            dlclose(module);
            throw EngineLibraryError(
                std::string(kEntries[i].procedure ? "procedure " : "function ") + kEntries[i].name + " not found");
        }
        g_cells[i] = address;
    }
    // From here on the lookups are optional: a null address is no error, and the code that uses
    // the pointer tests it.
    g_textRoom = reinterpret_cast<TextRoomEntry>(dlsym(module, "zvCommon_ContentAnalysis_TextRoom"));
    g_processTextInRoom
        = reinterpret_cast<ProcessTextInRoomEntry>(dlsym(module, "zvCommon_ContentAnalysis_ProcessTextInRoom"));
    // Room obtained from the one is only of use to the other, so with one missing the pair counts
    // as absent.
    if (!g_textRoom || !g_processTextInRoom)
        g_textRoom = nullptr;
    g_processTextUtf16
        = reinterpret_cast<ProcessTextUtf16Entry>(dlsym(module, "zvCommon_ContentAnalysis_ProcessTextUtf16"));
    g_stopJobs = reinterpret_cast<StopJobsEntry>(dlsym(module, "zvCommon_ContentAnalysis_StopJobs"));
    g_recordItemFrequencies
        = reinterpret_cast<RecordItemFrequenciesEntry>(dlsym(module, "zvCommon_ContentAnalysis_RecordItemFrequencies"));
    g_recordItemCellsOfTable = reinterpret_cast<RecordItemCellsOfTableEntry>(
        dlsym(module, "zvCommon_ContentAnalysis_RecordItemCellsOfTable"));
    g_positiveRow = reinterpret_cast<PositiveRowEntry>(
        dlsym(module, "zvCommon_ContentAnalysis_RecordCategoryPositiveFrequencies"));
    g_recordItemTable = reinterpret_cast<RecordItemTableEntry>(
        dlsym(module, "zvCommon_ContentAnalysis_CreateRecordItemFrequenciesTableA"));
    // Set only now, because a set g_module lets the wrappers use the cells without a further test.
    g_module = module;
    return true;
}

// Destroy instances before this: a wrapper called afterwards loads the library again, and a handle
// from before would then be passed to the newly loaded one.
void UnloadEngineLibrary()
{
    if (!g_module)
        return;
    // Cleared before dlclose, so that no pointer into the closed module remains.
    std::fill(std::begin(g_cells), std::end(g_cells), nullptr);
    // The optional entries are cleared as well, because the next library may lack them and their
    // null is what selects the fallbacks.
    g_textRoom = nullptr;
    g_processTextInRoom = nullptr;
    g_processTextUtf16 = nullptr;
    g_stopJobs = nullptr;
    g_recordItemFrequencies = nullptr;
    g_recordItemCellsOfTable = nullptr;
    g_positiveRow = nullptr;
    g_recordItemTable = nullptr;
    dlclose(g_module);
    g_module = nullptr;
}

// --- Instances -----------------------------------------------------------------------------------

EngineHandle ContentAnalysis_Create()
{
    // Reached with false only when the library is missing and the load did not throw; the caller
    // then gets handle 0.
    if (!LoadEngineLibrary())
        return 0;
    const EngineHandle h = fn<EngineHandle (*)()>(e_zvCommon_ContentAnalysis_Create)();
    // Sent to each new instance before its handle is given out, here and in
    // ContentAnalysis_CreateClone.
    fn<void (*)(qint32, EngineHandle)>(e_zvCommon_ContentAnalysis_SetDLLCall)(1, h);
    return h;
}

EngineHandle ContentAnalysis_CreateClone(EngineHandle source)
{
    if (!LoadEngineLibrary())
        return 0;
    // The clone has a handle of its own, so SetDLLCall is sent to it too and does not depend on
    // what it takes over from the source.
    const EngineHandle h = fn<EngineHandle (*)(EngineHandle)>(e_zvCommon_ContentAnalysis_CreateClone)(source);
    fn<void (*)(qint32, EngineHandle)>(e_zvCommon_ContentAnalysis_SetDLLCall)(1, h);
    return h;
}

// The macros from here on define whole wrapper functions. e_##entry makes the index name, so an
// entry missing from EntryPoints.inc is a compile error. The signature in the cast is fixed by the
// macro: choose the one that fits the entry point's real parameters, since nothing checks it.
#define VX_PROC_H(wrapper, entry)                                                                                      \
    void wrapper(EngineHandle h)                                                                                       \
    {                                                                                                                  \
        if (LoadEngineLibrary())                                                                                       \
            fn<void (*)(EngineHandle)>(e_##entry)(h);                                                                  \
    }
// The UTF-8 is a temporary that lasts until the call returns. The text goes without a length, so
// its zero byte marks the end.
#define VX_PROC_TEXT(wrapper, entry)                                                                                   \
    void wrapper(const QString& s, EngineHandle h)                                                                     \
    {                                                                                                                  \
        if (LoadEngineLibrary())                                                                                       \
            fn<void (*)(const char*, EngineHandle)>(e_##entry)(utf8(s).constData(), h);                                \
    }
// The library's flags are 32-bit integers, so the bool is passed as exactly 1 or 0.
#define VX_PROC_BOOL(wrapper, entry)                                                                                   \
    void wrapper(bool on, EngineHandle h)                                                                              \
    {                                                                                                                  \
        if (LoadEngineLibrary())                                                                                       \
            fn<void (*)(qint32, EngineHandle)>(e_##entry)(on ? 1 : 0, h);                                              \
    }
// Only the low byte of the result counts: 0x01 gives true, 0x100 gives false. Without the library
// the answer is false, and the entry is not called.
#define VX_FUNC_BOOL(wrapper, entry)                                                                                   \
    bool wrapper(EngineHandle h)                                                                                       \
    {                                                                                                                  \
        return LoadEngineLibrary() && (fn<qint32 (*)(EngineHandle)>(e_##entry)(h) & 0xFF) != 0;                        \
    }
// Keeps the low byte, so 0x164 gives 0x64, which is 100. The mask allows 0 to 255; nothing here
// limits the value to 100.
#define VX_FUNC_PERCENT(wrapper, entry)                                                                                \
    int wrapper(EngineHandle h)                                                                                        \
    {                                                                                                                  \
        return LoadEngineLibrary() ? (fn<qint32 (*)(EngineHandle)>(e_##entry)(h) & 0xFF) : 0;                          \
    }
// Uses the full 32 bits, unlike the two macros above. A missing library gives 0, which a caller
// cannot tell from a true count of 0.
#define VX_COUNTER(wrapper, entry)                                                                                     \
    quint32 wrapper(EngineHandle h)                                                                                    \
    {                                                                                                                  \
        return LoadEngineLibrary() ? fn<quint32 (*)(EngineHandle)>(e_##entry)(h) : 0;                                  \
    }

// This line defines void ContentAnalysis_SetDefaultInstanceId(EngineHandle), which calls the cell
// at e_zvCommon_ContentAnalysis_SetDefaultInstanceId. The macro lines after it work the same way.
VX_PROC_H(ContentAnalysis_SetDefaultInstanceId, zvCommon_ContentAnalysis_SetDefaultInstanceId)
VX_PROC_H(ContentAnalysis_Destroy, zvCommon_ContentAnalysis_Destroy)
VX_PROC_H(ContentAnalysis_Clear, zvCommon_ContentAnalysis_Clear)

// --- Settings ------------------------------------------------------------------------------------

VX_PROC_TEXT(ContentAnalysis_SetAcceptedCharacters, zvCommon_ContentAnalysis_SetAcceptedCharactersA)
VX_PROC_TEXT(ContentAnalysis_SetEmbeddedCharacters, zvCommon_ContentAnalysis_SetEmbeddedCharactersA)
VX_PROC_BOOL(ContentAnalysis_SetAcceptNumericalCharacters, zvCommon_ContentAnalysis_SetAcceptNumericalCharacters)
VX_PROC_BOOL(ContentAnalysis_SetCaseSensitive, zvCommon_ContentAnalysis_SetCaseSensitive)
VX_PROC_BOOL(ContentAnalysis_SetProcessLeftovers, zvCommon_ContentAnalysis_SetProcessLeftovers)
VX_PROC_BOOL(ContentAnalysis_SetTextInBracketsOnly, zvCommon_ContentAnalysis_SetTextInBracketsOnly)
VX_PROC_BOOL(ContentAnalysis_SetTextNotInBracesOnly, zvCommon_ContentAnalysis_SetTextNotInBracesOnly)
VX_PROC_BOOL(ContentAnalysis_SetTextNotInBracketsOnly, zvCommon_ContentAnalysis_SetTextNotInBracketsOnly)
VX_PROC_TEXT(ContentAnalysis_SetLemmatizerFileName, zvCommon_ContentAnalysis_SetLemmatizerFileNameA)
VX_PROC_BOOL(ContentAnalysis_SetLemmatizerIsActive, zvCommon_ContentAnalysis_SetLemmatizerIsActive)
VX_PROC_TEXT(ContentAnalysis_SetStemmerLanguage, zvCommon_ContentAnalysis_SetStemmerLanguageA)
VX_PROC_BOOL(ContentAnalysis_SetStemmerIsActive, zvCommon_ContentAnalysis_SetStemmerIsActive)
VX_PROC_TEXT(ContentAnalysis_SetExclusionList, zvCommon_ContentAnalysis_SetExclusionListA)
VX_PROC_TEXT(ContentAnalysis_SetSubstitutionList, zvCommon_ContentAnalysis_SetSubstitutionListA)
VX_PROC_BOOL(ContentAnalysis_SetSubstitutionIsActive, zvCommon_ContentAnalysis_SetSubstitutionIsActive)
VX_PROC_TEXT(ContentAnalysis_SetDictionaryCustom, zvCommon_ContentAnalysis_DictionaryCustomA)
VX_PROC_BOOL(ContentAnalysis_SetUseRecordWeight, zvCommon_ContentAnalysis_SetUseRecordWeight)
VX_PROC_BOOL(ContentAnalysis_SetWorkOnDisk, zvCommon_ContentAnalysis_SetWorkOnDisk)

void ContentAnalysis_SetRecordWeight(double weight, EngineHandle h)
{
    // The weight comes before the handle: the handle is the last parameter of the entry points
    // that take one.
    if (LoadEngineLibrary())
        fn<void (*)(double, EngineHandle)>(e_zvCommon_ContentAnalysis_SetRecordWeight)(weight, h);
}

void SetDebugModeIsActive(bool on)
{
    // Takes no handle, so the setting is not tied to one instance.
    if (LoadEngineLibrary())
        fn<void (*)(qint32)>(e_zvCommon_SetDebugModeIsActive)(on ? 1 : 0);
}

void SetEngineThreadCount(int threads)
{
    // Not one of the bound entry points: a library without it reads every document on the caller's
    // thread, which is all this setting can ask of it.
    if (!LoadEngineLibrary())
        return;
    // Looked up at each call and not kept, so UnloadEngineLibrary has no pointer to clear for it.
    // g_module is set here because the load has just succeeded.
    if (auto* set = reinterpret_cast<void (*)(qint32)>(dlsym(g_module, "zvCommon_SetThreadCount")))
        set(threads);
}

// --- Batch and work database ---------------------------------------------------------------------

VX_PROC_H(ContentAnalysis_BeginUpdate, zvCommon_ContentAnalysis_BeginUpdate)
VX_PROC_H(ContentAnalysis_EndUpdate, zvCommon_ContentAnalysis_EndUpdate)

void ContentAnalysis_ProcessTextString(
    const QString& text, qint32 record, qint32 documentVariable, bool flag, EngineHandle h)
{
    // Three ways to hand over a document, tried in order: the string's own UTF-16, UTF-8 written
    // into the library's room, and UTF-8 in this thread's buffer. Each passes the same record,
    // document variable and flag, and just one of them runs.
    if (!LoadEngineLibrary())
        return;
    // Where the library takes UTF-16, it gets the string's own units, held by a copy of the string
    // (which shares them) until the library lets go of it: with several threads the thread that reads
    // the document makes its UTF-8, and nothing is copied on this one.
    if (g_processTextUtf16) {
        // Ownership goes to the library with the call: the function passed beside it deletes the
        // copy and must be called once for each document. If the caller changes its string
        // meanwhile, that string detaches and the units held here stay as they were.
        auto* held = new QString(text);
        // The length is given in UTF-16 units, not bytes. The lambda captures nothing, which is
        // what lets it become a plain function pointer; the string reaches it as the owner
        // argument.
        g_processTextUtf16(reinterpret_cast<const char16_t*>(held->constData()), static_cast<quint64>(held->size()),
            [](void* owner) { delete static_cast<QString*>(owner); }, held, record, documentVariable, flag ? 1 : 0, h);
        return;
    }
    // Else, where it offers room for UTF-8, the UTF-8 is made there.
    if (g_textRoom) {
        // The room asked for has no byte for a closing zero, unlike the one in
        // Utf8Buffer::convert, because the length is passed with the text.
        const auto n = static_cast<size_t>(text.size());
        // If the library gives no room, the document is not lost: control goes on to the buffer
        // below.
        if (char* room = g_textRoom(utf8Room(n), h)) {
            // toUtf8 fills the room while the arguments are evaluated, so the text is in place
            // when the call begins; the byte count it returns is the first argument.
            g_processTextInRoom(toUtf8(reinterpret_cast<const char16_t*>(text.utf16()), n, room), record,
                documentVariable, flag ? 1 : 0, h);
            return;
        }
    }
    // Documents come one after another: their UTF-8 is made in one block kept for the next (one
    // per thread that gives documents).
    thread_local Utf8Buffer buffer;
    // The pointer from convert holds only until the buffer's next convert or trim on this thread.
    fn<void (*)(const char*, qint32, qint32, qint32, EngineHandle)>(e_zvCommon_ContentAnalysis_ProcessTextStringA)(
        buffer.convert(text), record, documentVariable, flag ? 1 : 0, h);
    // Must follow the call, because it may free the block just passed. A block over 16 MiB is
    // given back, so one huge document does not hold its memory for the thread's life; a smaller
    // one is kept for the next document.
    buffer.trim();
}

void ContentAnalysis_ProcessTextUtf8(
    const QByteArray& text, qint32 record, qint32 documentVariable, bool flag, EngineHandle h)
{
    // For text that is UTF-8 already: nothing is converted, and the optional faster entries are
    // not tried. No length is passed, so the text ends at its first zero byte, which QByteArray
    // keeps after its data.
    if (LoadEngineLibrary())
        fn<void (*)(const char*, qint32, qint32, qint32, EngineHandle)>(e_zvCommon_ContentAnalysis_ProcessTextStringA)(
            text.constData(), record, documentVariable, flag ? 1 : 0, h);
}

// The file name goes as UTF-8, like the other texts, and not in the encoding of QFile::encodeName.
VX_PROC_TEXT(ContentAnalysis_DbFileName, zvCommon_ContentAnalysis_DbFileNameA)
VX_PROC_H(ContentAnalysis_DbOpen, zvCommon_ContentAnalysis_DbOpen)
VX_PROC_H(ContentAnalysis_DbClose, zvCommon_ContentAnalysis_DbClose)
VX_PROC_H(ContentAnalysis_DbWaitForIndexingToFinish, zvCommon_ContentAnalysis_DbWaitForIndexingToFinish)
VX_FUNC_BOOL(ContentAnalysis_DbIndexingIsFinished, zvCommon_ContentAnalysis_DbIndexingIsFinished)

double ContentAnalysis_DbIndexingETC(EngineHandle h)
{
    // Passes on the library's value unchanged; 0.0 also stands for a missing library.
    return LoadEngineLibrary() ? fn<double (*)(EngineHandle)>(e_zvCommon_ContentAnalysis_DbIndexingETC)(h) : 0.0;
}

// --- Counters ------------------------------------------------------------------------------------

VX_COUNTER(ContentAnalysis_NumberOfTokens, zvCommon_ContentAnalysis_NumberOfTokens)
VX_COUNTER(ContentAnalysis_NumberOfTokensInDocument, zvCommon_ContentAnalysis_NumberOfTokensInDocument)
VX_COUNTER(ContentAnalysis_NumberOfTypes, zvCommon_ContentAnalysis_NumberOfTypes)
VX_COUNTER(ContentAnalysis_NumberOfUniqueLeftovers, zvCommon_ContentAnalysis_NumberOfUniqueLeftovers)
VX_COUNTER(ContentAnalysis_NumberOfExclusionHits, zvCommon_ContentAnalysis_NumberOfExclusionHits)
VX_COUNTER(ContentAnalysis_NumberOfTokenHits, zvCommon_ContentAnalysis_NumberOfTokenHits)
VX_COUNTER(ContentAnalysis_NumberOfSentences, zvCommon_ContentAnalysis_NumberOfSentences)
VX_COUNTER(ContentAnalysis_NumberOfSentenceHits, zvCommon_ContentAnalysis_NumberOfSentenceHits)
VX_COUNTER(ContentAnalysis_NumberOfParagraphsNotEmpty, zvCommon_ContentAnalysis_NumberOfParagraphsNotEmpty)
VX_COUNTER(ContentAnalysis_NumberOfParagraphHits, zvCommon_ContentAnalysis_NumberOfParagraphHits)
VX_COUNTER(ContentAnalysis_NumberOfDocuments, zvCommon_ContentAnalysis_NumberOfDocuments)
VX_COUNTER(ContentAnalysis_NumberOfDocumentHits, zvCommon_ContentAnalysis_NumberOfDocumentHits)
VX_COUNTER(ContentAnalysis_NumberOfRecordHits, zvCommon_ContentAnalysis_NumberOfRecordHits)

// --- Text results --------------------------------------------------------------------------------

void ContentAnalysis_Categories(EngineHandle h, QString& result)
{
    // Emptied before the load, so a return without a library leaves no result of an earlier call.
    // The other wrappers that fill a result begin in the same way.
    result.clear();
    if (!LoadEngineLibrary())
        return;
    // The order matters: takeText copies the text, and only then may the library free it.
    result = takeText(fn<const char* (*)(EngineHandle)>(e_zvCommon_ContentAnalysis_CategoriesA)(h));
    releaseHandleResult(h);
}

void ContentAnalysis_CategoryTable(EngineHandle h, EngineCategoryTable& result)
{
    // Resets the three lists together, so that they start with equal lengths.
    result = {};
    if (!LoadEngineLibrary())
        return;
    const QString text
        = takeText(fn<const char* (*)(EngineHandle)>(e_zvCommon_ContentAnalysis_CategoriesAndFrequenciesA)(h));
    // Already possible here, since text is a copy and the parsing below does not touch the
    // library's block.
    releaseHandleResult(h);
    // "name TAB frequency TAB records" per line; the numbers are read from the end, so that a name
    // holding a tab stays whole.
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        // For "a TAB b TAB 2.5 TAB 4", the last tab stands before 4 and the one before it in front
        // of 2.5. The name is then "a TAB b", the frequency 2.5 and the records 4.
        const qsizetype second = line.lastIndexOf(QLatin1Char('\t'));
        // With the only tab at position 0, second - 1 would be -1, which lastIndexOf takes as the
        // last character, and the same tab would be found again. The test for second > 0 prevents
        // that.
        const qsizetype first = second > 0 ? line.lastIndexOf(QLatin1Char('\t'), second - 1) : -1;
        // A line with fewer than two tabs is skipped whole, so it adds to none of the lists.
        if (first < 0)
            continue;
        const QByteArray frequency = line.mid(first + 1, second - first - 1).toLatin1();
        double value = 0;
        // from_chars expects a point as the decimal sign whatever the program's locale. If the
        // field is not a number, value keeps its 0.
        std::from_chars(frequency.constData(), frequency.constData() + frequency.size(), value);
        // The three appends belong together: index i must mean the same category in names,
        // frequencies and records.
        result.names << line.left(first);
        result.frequencies << value;
        // toUInt gives 0 for a field that is not a whole number, and the line is still kept.
        result.records << line.mid(second + 1).toUInt();
    }
}

void ContentAnalysis_Leftovers(qint32 option1, qint32 option2, EngineHandle h, QString& result)
{
    result.clear();
    if (!LoadEngineLibrary())
        return;
    // The options are passed through as they are, with no range check here.
    result = takeText(
        fn<const char* (*)(qint32, qint32, EngineHandle)>(e_zvCommon_ContentAnalysis_LeftoversA)(option1, option2, h));
    releaseHandleResult(h);
}

// result is cleared before s is read, so the two must not be the same string: the library would be
// given an empty text. This holds for the other wrappers with a text parameter and a QString
// result as well.
#define VX_TEXT_OF_TEXT(wrapper, entry)                                                                                \
    void wrapper(const QString& s, EngineHandle h, QString& result)                                                    \
    {                                                                                                                  \
        result.clear();                                                                                                \
        if (!LoadEngineLibrary())                                                                                      \
            return;                                                                                                    \
        result = takeText(fn<const char* (*)(const char*, EngineHandle)>(e_##entry)(utf8(s).constData(), h));          \
        releaseHandleResult(h);                                                                                        \
    }
// The result belongs to the instance h although the input is a text, so it is released by handle
// and not by releaseCommon.
VX_TEXT_OF_TEXT(
    ContentAnalysis_CategoriesAndFrequenciesFromText, zvCommon_ContentAnalysis_CategoriesAndFrequenciesFromTextA)
VX_TEXT_OF_TEXT(ContentAnalysis_CategoryListOfExpressions, zvCommon_ContentAnalysis_CategoryListOfExpressionsA)

#define VX_TEXT_OF_TWO_TEXTS(wrapper, entry)                                                                           \
    void wrapper(const QString& s, const QString& t, EngineHandle h, QString& result)                                  \
    {                                                                                                                  \
        result.clear();                                                                                                \
        if (!LoadEngineLibrary())                                                                                      \
            return;                                                                                                    \
        result = takeText(fn<const char* (*)(const char*, const char*, EngineHandle)>(e_##entry)(                      \
            utf8(s).constData(), utf8(t).constData(), h));                                                             \
        releaseHandleResult(h);                                                                                        \
    }
VX_TEXT_OF_TWO_TEXTS(ContentAnalysis_Lemmatize, zvCommon_ContentAnalysis_LemmatizeA)
VX_TEXT_OF_TWO_TEXTS(ContentAnalysis_Stem, zvCommon_ContentAnalysis_StemA)

#define VX_TEXT_OF_HANDLE(wrapper, entry)                                                                              \
    void wrapper(EngineHandle h, QString& result)                                                                      \
    {                                                                                                                  \
        result.clear();                                                                                                \
        if (!LoadEngineLibrary())                                                                                      \
            return;                                                                                                    \
        result = takeText(fn<const char* (*)(EngineHandle)>(e_##entry)(h));                                            \
        releaseHandleResult(h);                                                                                        \
    }
VX_TEXT_OF_HANDLE(ContentAnalysis_StemmerLanguages, zvCommon_ContentAnalysis_StemmerLanguagesA)
VX_TEXT_OF_HANDLE(ContentAnalysis_TokenTransformations, zvCommon_ContentAnalysis_TokenTransformationsA)

void ContentAnalysis_Tokens(qint32 option, EngineHandle h, QString& result)
{
    result.clear();
    if (!LoadEngineLibrary())
        return;
    // The option comes before the handle, as the cast says; the text is copied before the release
    // on the next line.
    result = takeText(fn<const char* (*)(qint32, EngineHandle)>(e_zvCommon_ContentAnalysis_TokensA)(option, h));
    releaseHandleResult(h);
}

void ContentAnalysis_SparsedText(qint32 record, const QString& unit, EngineHandle h, QString& result)
{
    result.clear();
    if (!LoadEngineLibrary())
        return;
    // The unit is sent as text and converted for this one call; the record number goes first.
    result = takeText(fn<const char* (*)(qint32, const char*, EngineHandle)>(e_zvCommon_ContentAnalysis_SparsedTextA)(
        record, utf8(unit).constData(), h));
    releaseHandleResult(h);
}

void ContentAnalysis_Sentences(const QString& text, qint32 option1, qint32 option2, QString& result)
{
    result.clear();
    if (!LoadEngineLibrary())
        return;
    // Works without an instance: the function has no handle parameter.
    result = takeText(fn<const char* (*)(const char*, qint32, qint32)>(e_zvCommon_ContentAnalysis_SentencesA)(
        utf8(text).constData(), option1, option2));
    // With no handle, the result is held by the library's common return object, so
    // releaseHandleResult would be the wrong release.
    releaseCommon();
}

// --- Arrays --------------------------------------------------------------------------------------

void ContentAnalysis_CategoryFrequency(const QString& items, qint32 record, bool flag, qint32 option1, qint32 option2,
    EngineHandle h, EngineDoubles& result)
{
    result.clear();
    if (!LoadEngineLibrary())
        return;
    // The flag travels as a 32-bit 1 or 0 between the record and the two options. The copied list
    // has as many numbers as the library's count says, which is not compared with the number of
    // item lines here.
    result = takeArray<double>(fn<const double* (*)(const char*, qint32, qint32, qint32, qint32, EngineHandle)>(
        e_zvCommon_ContentAnalysis_CategoryFrequencyA)(
        utf8(items).constData(), record, flag ? 1 : 0, option1, option2, h));
    releaseHandleResult(h);
}

void ContentAnalysis_CategoryFrequencyDefault(const QString& items, EngineHandle h, EngineDoubles& result)
{
    // Record 0, flag off and both options 0. The clearing, loading and releasing happen in the
    // function called.
    ContentAnalysis_CategoryFrequency(items, 0, false, 0, 0, h, result);
}

void ContentAnalysis_LeftoverFrequency(const QString& items, qint32 record, bool flag, qint32 option1, qint32 option2,
    EngineHandle h, EngineDoubles& result)
{
    result.clear();
    if (!LoadEngineLibrary())
        return;
    // Same parameters as the call in ContentAnalysis_CategoryFrequency, but another entry point; a
    // change to one cast is likely to be needed in the other.
    result = takeArray<double>(fn<const double* (*)(const char*, qint32, qint32, qint32, qint32, EngineHandle)>(
        e_zvCommon_ContentAnalysis_LeftoverFrequencyA)(
        utf8(items).constData(), record, flag ? 1 : 0, option1, option2, h));
    releaseHandleResult(h);
}

void ContentAnalysis_LeftoverFrequencyDefault(const QString& items, EngineHandle h, EngineDoubles& result)
{
    // Passes the same fixed values as ContentAnalysis_CategoryFrequencyDefault, so the two
    // defaults stay comparable.
    ContentAnalysis_LeftoverFrequency(items, 0, false, 0, 0, h, result);
}

// For arrays of 32-bit counts: with a count of 5, takeArray copies 20 bytes. Using it for an entry
// that returns doubles would read halves of numbers.
#define VX_LONGWORDS_OF_TEXT(wrapper, entry)                                                                           \
    void wrapper(const QString& items, EngineHandle h, EngineUInts& result)                                     \
    {                                                                                                                  \
        result.clear();                                                                                                \
        if (!LoadEngineLibrary())                                                                                      \
            return;                                                                                                    \
        result = takeArray<quint32>(                                                                                   \
            fn<const quint32* (*)(const char*, EngineHandle)>(e_##entry)(utf8(items).constData(), h));                 \
        releaseHandleResult(h);                                                                                        \
    }
// These take only the item lines and the handle, with no record and no options.
VX_LONGWORDS_OF_TEXT(ContentAnalysis_CategoryNumberOfRecords, zvCommon_ContentAnalysis_CategoryNumberOfRecordsA)
VX_LONGWORDS_OF_TEXT(ContentAnalysis_LeftoverNumberOfRecords, zvCommon_ContentAnalysis_LeftoverNumberOfRecordsA)

void ContentAnalysis_RecordCategoryFrequencies(qint32 record, EngineHandle h, EngineDoubles& result)
{
    result.clear();
    if (!LoadEngineLibrary())
        return;
    // The row is copied in full, zeros included if the library sends them.
    // ContentAnalysis_ReadRecordItemFrequencies avoids that copy where the library allows it.
    result = takeArray<double>(
        fn<const double* (*)(qint32, EngineHandle)>(e_zvCommon_ContentAnalysis_RecordCategoryFrequencies)(record, h));
    releaseHandleResult(h);
}

// Hands one record's cells to read without copying them. The pointer holds only during that call,
// so read must copy what it wants to keep. False means that read was not called, for want of a
// library or of both optional entries; true can also come with a count of 0.
bool ContentAnalysis_ReadRecordItemFrequencies(qint32 record, EngineHandle h,
    const std::function<void(const EngineItemFrequency* cells, qsizetype count, qsizetype lines)>& read)
{
    if (!LoadEngineLibrary())
        return false;
    if (g_recordItemCellsOfTable) {
        // Read where the table keeps them, with the table's number of lines: nothing to release.
        qint32 count = 0, lines = -1;
        // lines starts at -1, so it stays unknown if the library does not write it.
        const void* first = g_recordItemCellsOfTable(record, &count, &lines, h);
        // A null pointer or a negative count reaches read as 0 cells. A negative number of lines
        // becomes -1, the one value that means unknown.
        read(static_cast<const EngineItemFrequency*>(first), first ? std::max<qint32>(0, count) : 0,
            lines >= 0 ? lines : -1);
        return true;
    }
    // The second way, for a library without the in-place entry. When this is missing too, the
    // caller is told by false.
    if (!g_recordItemFrequencies)
        return false;
    // This result has the layout that takeArray expects, with the count in the 4 bytes before
    // element 0, but it is read where it lies.
    const void* element0 = g_recordItemFrequencies(record, h);
    qint32 n = 0;
    if (element0)
        std::memcpy(&n, static_cast<const char*>(element0) - 4, 4);
    // read is the caller's function and may throw. The block must be released then too, so the
    // release stands on both ways out and the exception goes on unchanged.
    try {
        // This entry gives no number of lines, hence -1.
        read(static_cast<const EngineItemFrequency*>(element0), element0 ? std::max<qint32>(0, n) : 0, -1);
    } catch (...) {
        releaseHandleResult(h);
        throw;
    }
    // Only after read has returned, since it works on the library's own block.
    releaseHandleResult(h);
    return true;
}

bool ContentAnalysis_RecordCategoryPositiveFrequencies(qint32 record, EngineHandle h, EngineDoubles& result)
{
    result.clear();
    // False tells the caller that the library has no such entry; true with an empty result means
    // the library returned nothing for this record.
    if (!LoadEngineLibrary() || !g_positiveRow)
        return false;
    result = takeArray<double>(g_positiveRow(record, h));
    releaseHandleResult(h);
    return true;
}

// --- Locations -----------------------------------------------------------------------------------

#define VX_LOCATION(wrapper, entry)                                                                                    \
    void wrapper(const QString& items, const QString& unit, qint32 option, bool flag, qint32 option1, qint32 option2,  \
        EngineHandle h, EngineExpressionLocations& result)                                                          \
    {                                                                                                                  \
        result.clear();                                                                                                \
        if (!LoadEngineLibrary())                                                                                      \
            return;                                                                                                    \
        result = takeArray<EngineExpressionLocation>(                                                                     \
            fn<const void* (*)(const char*, const char*, qint32, qint32, qint32, qint32, EngineHandle)>(e_##entry)(    \
                utf8(items).constData(), utf8(unit).constData(), option, flag ? 1 : 0, option1, option2, h));          \
        releaseHandleResult(h);                                                                                        \
    }
// EngineExpressionLocation is filled by a plain memory copy, so its size and field order must be
// those of the library's record. The five functions share one parameter list and differ only in
// their entry point.
VX_LOCATION(ContentAnalysis_CategoryLocation, zvCommon_ContentAnalysis_CategoryLocationA)
VX_LOCATION(ContentAnalysis_CategoryLocationSum, zvCommon_ContentAnalysis_CategoryLocationSumA)
VX_LOCATION(ContentAnalysis_LeftoverLocation, zvCommon_ContentAnalysis_LeftoverLocationA)
VX_LOCATION(ContentAnalysis_LeftoverLocationSum, zvCommon_ContentAnalysis_LeftoverLocationSumA)
VX_LOCATION(ContentAnalysis_LeftoverToCategoryLocation, zvCommon_ContentAnalysis_LeftoverToCategoryLocationA)

void ContentAnalysis_CategoryLocationDefault(
    const QString& items, const QString& unit, EngineHandle h, EngineExpressionLocations& result)
{
    // Option 0, flag off and both further options 0; the two other defaults below pass the same
    // values.
    ContentAnalysis_CategoryLocation(items, unit, 0, false, 0, 0, h, result);
}

void ContentAnalysis_LeftoverLocationDefault(
    const QString& items, const QString& unit, EngineHandle h, EngineExpressionLocations& result)
{
    // Only the entry point differs from the category version, through the function called.
    ContentAnalysis_LeftoverLocation(items, unit, 0, false, 0, 0, h, result);
}

void ContentAnalysis_LeftoverToCategoryLocationDefault(
    const QString& items, const QString& unit, EngineHandle h, EngineExpressionLocations& result)
{
    // Clearing and releasing are left to the function called, so nothing is released twice.
    ContentAnalysis_LeftoverToCategoryLocation(items, unit, 0, false, 0, 0, h, result);
}

void ContentAnalysis_LocationOfCategories(const QString& unit, qint32 record, quint8 documentVariable, qint32 option1,
    qint32 option2, EngineHandle h, EngineExpressionLocations& result)
{
    result.clear();
    if (!LoadEngineLibrary())
        return;
    // There is no item list and no flag here. documentVariable is a quint8 widened to 32 bits for
    // the call, so only 0 to 255 can be passed.
    result = takeArray<EngineExpressionLocation>(
        fn<const void* (*)(const char*, qint32, qint32, qint32, qint32, EngineHandle)>(
            e_zvCommon_ContentAnalysis_LocationOfCategoriesA)(
            utf8(unit).constData(), record, documentVariable, option1, option2, h));
    releaseHandleResult(h);
}

// --- Background jobs -----------------------------------------------------------------------------

namespace
{
    // The default instance's jobs started so far: occurrence [0] and frequency [1].
    std::atomic<quint64> g_matrixJobsStarted[2] {};
} // namespace

// The count only grows. Two equal readings mean that no job of this kind was started for the
// default instance in between through the wrappers here.
quint64 EngineMatrixJobsStarted(bool frequency)
{
    // Uses the same index rule as VX_MATRIX_JOB: 1 for frequency, 0 for occurrence.
    return g_matrixJobsStarted[frequency ? 1 : 0].load();
}

// Makes the matrix n by n before the start, n being the number of item lines, so three lines give
// 3 by 3. The library gets pointers into it and may still be writing after the wrapper returns:
// the caller must not resize or destroy the matrix until the job is finished or waited for. Jobs
// with handle 0 are counted before the start, so the count never lags behind a running one.
#define VX_MATRIX_JOB(wrapper, entry, frequency)                                                                       \
    void wrapper(                                                                                                      \
        const QString& items, EngineUIntMatrix& matrix, const QString& unit, qint32 window, EngineHandle h)   \
    {                                                                                                                  \
        if (!LoadEngineLibrary())                                                                                      \
            return;                                                                                                    \
        const int n = lineCount(items);                                                                                \
        matrix.resize(n, n);                                                                                           \
        if (h == 0)                                                                                                    \
            ++g_matrixJobsStarted[frequency ? 1 : 0];                                                                  \
        fn<void (*)(const char*, quint32**, const char*, qint32, EngineHandle)>(e_##entry)(                            \
            utf8(items).constData(), matrix.element0(), utf8(unit).constData(), window, h);                            \
    }
// The last argument picks the counter that goes up: true is the frequency one, at index 1.
VX_MATRIX_JOB(ContentAnalysis_CreateFrequencyMatrix, zvCommon_ContentAnalysis_CreateFrequencyMatrixA, true)
VX_MATRIX_JOB(ContentAnalysis_CreateOccurrenceMatrix, zvCommon_ContentAnalysis_CreateOccurrenceMatrixA, false)
VX_FUNC_BOOL(ContentAnalysis_FrequencyMatrixIsFinished, zvCommon_ContentAnalysis_FrequencyMatrixIsFinished)
VX_FUNC_BOOL(ContentAnalysis_OccurrenceMatrixIsFinished, zvCommon_ContentAnalysis_OccurrenceMatrixIsFinished)
VX_FUNC_PERCENT(ContentAnalysis_OccurrenceMatrixProgress, zvCommon_ContentAnalysis_OccurrenceMatrixProgress)
VX_PROC_H(ContentAnalysis_WaitForFrequencyMatrixToFinish, zvCommon_ContentAnalysis_WaitForFrequencyMatrixToFinish)
VX_PROC_H(ContentAnalysis_WaitForOccurrenceMatrixToFinish, zvCommon_ContentAnalysis_WaitForOccurrenceMatrixToFinish)

bool ContentAnalysis_StopJobs(EngineHandle h)
{
    // False means that no stop was asked for, so the caller still has to wait for the jobs. True
    // says only that the request was passed on, not that the jobs have ended.
    if (!LoadEngineLibrary() || !g_stopJobs)
        return false;
    g_stopJobs(h);
    return true;
}
// No matrix is passed here: the table stays inside the instance and is read record by record
// through the row functions.
VX_PROC_TEXT(ContentAnalysis_CreateRecordCategoryFrequenciesTable,
    zvCommon_ContentAnalysis_CreateRecordCategoryFrequenciesTableA)
bool ContentAnalysis_CreateRecordItemFrequenciesTable(const QString& items, const QByteArray& kinds, EngineHandle h)
{
    // False means that nothing was started. The caller can then use the table without kinds, whose
    // entry point is a required one.
    if (!LoadEngineLibrary() || !g_recordItemTable)
        return false;
    // kinds is passed as raw bytes beside the item lines, with no length and no check here that
    // there is one for each line.
    g_recordItemTable(utf8(items).constData(), kinds.constData(), h);
    return true;
}
// These answers concern the one table of the given instance. The progress keeps the low byte only,
// as in the other percent functions.
VX_FUNC_BOOL(ContentAnalysis_RecordCategoryFrequenciesTableIsFinished,
    zvCommon_ContentAnalysis_RecordCategoryFrequenciesTableIsFinished)
VX_FUNC_PERCENT(ContentAnalysis_RecordCategoryFrequenciesTableProgress,
    zvCommon_ContentAnalysis_RecordCategoryFrequenciesTableProgress)
VX_FUNC_BOOL(
    ContentAnalysis_RecordCategoryFrequenciesTableExists, zvCommon_ContentAnalysis_RecordCategoryFrequenciesTableExists)
VX_PROC_H(
    ContentAnalysis_DeleteRecordCategoryFrequenciesTable, zvCommon_ContentAnalysis_DeleteRecordCategoryFrequenciesTable)
VX_FUNC_BOOL(ContentAnalysis_LeftoverToCategoryIsFinished, zvCommon_ContentAnalysis_LeftoverToCategoryIsFinished)
VX_FUNC_PERCENT(ContentAnalysis_LeftoverToCategoryProgress, zvCommon_ContentAnalysis_LeftoverToCategoryProgress)

void ContentAnalysis_ConvertLeftoverToCategory(const QString& words, bool flag, EngineHandle h)
{
    // Returns nothing itself; how far the conversion is can be asked through the two
    // LeftoverToCategory functions above.
    if (LoadEngineLibrary())
        fn<void (*)(const char*, qint32, EngineHandle)>(e_zvCommon_ContentAnalysis_ConvertLeftoverToCategoryA)(
            utf8(words).constData(), flag ? 1 : 0, h);
}

// --- Single calls --------------------------------------------------------------------------------

bool ContentAnalysis_IsExpressionExcluded(const QString& word, EngineHandle h)
{
    // The mask needs its own parentheses because != binds tighter than &. Without a library the &&
    // stops first and the word counts as not excluded.
    return LoadEngineLibrary()
        && (fn<qint32 (*)(const char*, EngineHandle)>(e_zvCommon_ContentAnalysis_IsExpressionExcludedA)(
                utf8(word).constData(), h)
               & 0xFF)
        != 0;
}

void Lemmatizer_Lemmatize(const QString& text, const QString& lemmatizerName, QString& result)
{
    result.clear();
    if (!LoadEngineLibrary())
        return;
    // The lemmatizer is given by name with the call, so no instance and none of its settings take
    // part.
    result = takeText(fn<const char* (*)(const char*, const char*)>(e_zvCommon_Lemmatizer_LemmatizeA)(
        utf8(text).constData(), utf8(lemmatizerName).constData()));
    // Matches the missing handle: the text lies in the common return object.
    releaseCommon();
}

void RegEx_Test(const QString& regex, const QString& sample, const QString& separator, QString& result)
{
    result.clear();
    if (!LoadEngineLibrary())
        return;
    // The three texts are separate temporaries that live until the call ends; their order is
    // regex, sample, separator.
    result = takeText(fn<const char* (*)(const char*, const char*, const char*)>(e_zvCommon_RegEx_TestA)(
        utf8(regex).constData(), utf8(sample).constData(), utf8(separator).constData()));
    releaseCommon();
}

void ErrorMessage(QString& result)
{
    result.clear();
    if (!LoadEngineLibrary())
        return;
    // The text is copied before releaseCommon. The call itself loads the library if need be, so a
    // failed load can also throw from here.
    result = takeText(fn<const char* (*)()>(e_zvCommon_ErrorMessageA)());
    releaseCommon();
}

void Math_NNMF(const EngineDoubleMatrix& V, qint32 k, qint32 iterations, qint32 p4, qint32 seed,
    const QString& folder, EngineDoubleMatrix& W)
{
    // Cleared before V is looked at, so V and W must be different matrices. W is left empty when V
    // is empty or the library is missing.
    W.clear();
    if (V.isEmpty() || !LoadEngineLibrary())
        return;
    // This is the only size of V that is passed on: the library hears nothing about a separate
    // number of columns.
    const int n = V.rowCount();
    // Sized before the call, because the library writes through the pointers of element0 and
    // cannot enlarge the matrix. k is not checked here.
    W.resize(k, n);
    // V comes first and W second, both as tables of pointers to double; exchanging them would
    // still compile and overwrite the input.
    fn<void (*)(double**, double**, qint32, qint32, qint32, qint32, qint32, const char*)>(e_zvCommon_Math_NNMFA)(
        V.element0(), W.element0(), n, k, iterations, p4, seed, utf8(folder).constData());
}

// --- Phrase extractor and language detector ------------------------------------------------------

void PhraseExtractor_Create(qint32 minWords, qint32 maxWords, qint32 minFrequency, bool countsCases, qint32 option)
{
    // The extractor calls carry no handle, so nothing distinguishes one extractor from another:
    // code that uses them shares the same one.
    if (LoadEngineLibrary())
        fn<void (*)(qint32, qint32, qint32, qint32, qint32)>(e_zvCommon_PhraseExtractor_Create)(
            minWords, maxWords, minFrequency, countsCases ? 1 : 0, option);
}

void PhraseExtractor_SetHapaxIsActive(bool on)
{
    // Applies to the shared extractor, like the other calls of this group.
    if (LoadEngineLibrary())
        fn<void (*)(qint32)>(e_zvCommon_PhraseExtractor_SetHapaxIsActive)(on ? 1 : 0);
}

void PhraseExtractor_ExtractPhrases(const QString& text, qint32 record)
{
    // Each text is converted into a new temporary, not into the buffer that
    // ContentAnalysis_ProcessTextString keeps from call to call.
    if (LoadEngineLibrary())
        fn<void (*)(const char*, qint32)>(e_zvCommon_PhraseExtractor_ExtractPhrasesA)(utf8(text).constData(), record);
}

void PhraseExtractor_StartPhraseAnalysis(qint32 count)
{
    // The count is passed on unchecked. The state of the analysis is read through the three
    // functions further down.
    if (LoadEngineLibrary())
        fn<void (*)(qint32)>(e_zvCommon_PhraseExtractor_StartPhraseAnalysis)(count);
}

void PhraseExtractor_StopPhraseAnalysis()
{
    // Like the other wrappers, this loads the library if it is not loaded yet, even just to stop.
    if (LoadEngineLibrary())
        fn<void (*)()>(e_zvCommon_PhraseExtractor_StopPhraseAnalysis)();
}

bool PhraseExtractor_PhraseAnalysisIsFinished()
{
    // Only the low byte of the answer counts. If the library cannot be loaded and no exception is
    // thrown, the answer stays false, so a loop that waits for true needs another way out.
    return LoadEngineLibrary() && (fn<qint32 (*)()>(e_zvCommon_PhraseExtractor_PhraseAnalysisIsFinished)() & 0xFF) != 0;
}

int PhraseExtractor_PhraseAnalysisStep()
{
    // A step number from 0 to 255, the low byte of the result; 0 also stands for a missing
    // library.
    return LoadEngineLibrary() ? (fn<qint32 (*)()>(e_zvCommon_PhraseExtractor_PhraseAnalysisStep)() & 0xFF) : 0;
}

int PhraseExtractor_PhraseAnalysisStepProgress()
{
    // Concerns the current step alone, so a caller that shows overall progress has to combine it
    // with the step number.
    return LoadEngineLibrary() ? (fn<qint32 (*)()>(e_zvCommon_PhraseExtractor_PhraseAnalysisStepProgress)() & 0xFF) : 0;
}

void PhraseExtractor_PhraseList(QString& result)
{
    result.clear();
    if (!LoadEngineLibrary())
        return;
    result = takeText(fn<const char* (*)()>(e_zvCommon_PhraseExtractor_PhraseListA)());
    // The extractor keeps its results apart from the common return object, so its own release call
    // is needed, after the copy. The two functions below do the same.
    fn<void (*)()>(e_zvCommon_PhraseExtractor_ClearDLLReturnObject)();
}

void PhraseExtractor_PhraseLocations(QString& result)
{
    result.clear();
    if (!LoadEngineLibrary())
        return;
    // Uses the same release as the phrase list, so the copy must be complete before another result
    // is asked for.
    result = takeText(fn<const char* (*)()>(e_zvCommon_PhraseExtractor_PhraseLocationsA)());
    fn<void (*)()>(e_zvCommon_PhraseExtractor_ClearDLLReturnObject)();
}

void PhraseExtractor_PhraseSections(QString& result)
{
    result.clear();
    if (!LoadEngineLibrary())
        return;
    // A null pointer from the library gives an empty result, and the release is still called.
    result = takeText(fn<const char* (*)()>(e_zvCommon_PhraseExtractor_PhraseSectionsA)());
    fn<void (*)()>(e_zvCommon_PhraseExtractor_ClearDLLReturnObject)();
}

void PhraseExtractor_Destroy()
{
    // Texts already taken from the extractor stay valid, because they are copies.
    if (LoadEngineLibrary())
        fn<void (*)()>(e_zvCommon_PhraseExtractor_Destroy)();
}

void LanguageDetector_Create(const QString& proofFolder)
{
    // The folder is converted to UTF-8 and lives only for this call.
    if (LoadEngineLibrary())
        fn<void (*)(const char*)>(e_zvCommon_LanguageDetector_CreateA)(utf8(proofFolder).constData());
}

void LanguageDetector_Guess(const QString& text, qint32 limit, QString& result)
{
    result.clear();
    if (!LoadEngineLibrary())
        return;
    // The limit is passed on unchanged, and the library's text is returned without being parsed
    // here.
    result = takeText(
        fn<const char* (*)(const char*, qint32)>(e_zvCommon_LanguageDetector_GuessA)(utf8(text).constData(), limit));
    // The detector has a third return object of its own; neither releaseCommon nor the extractor's
    // call is used for it.
    fn<void (*)()>(e_zvCommon_LanguageDetector_ClearDLLReturnObject)();
}

void LanguageDetector_Destroy()
{
    // There is no handle here either, so this ends the detector for whatever code in the program
    // uses it.
    if (LoadEngineLibrary())
        fn<void (*)()>(e_zvCommon_LanguageDetector_Destroy)();
}

} // namespace vx
