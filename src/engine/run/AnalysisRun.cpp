// The analysis run: the case loop over the open project, the text filters of each document, the
// engine session of the run and the rebuild of the word lists once the loop is done.
#include "engine/run/AnalysisRun.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/strings/CharacterHash.h"
#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "data/text/FieldText.h"
#include "engine/dictionary/WordCharacterSets.h"
#include "engine/model/LemmaExceptions.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/preprocess/PreprocessingRoutine.h"
#include "engine/run/CaseReadAhead.h"
#include "engine/run/CaseSource.h"
#include "engine/run/CaseText.h"
#include "engine/run/DocumentReader.h"
#include "engine/run/EngineSession.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"
#include "engine/wordlists/WordLists.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QElapsedTimer>
#include <QLocale>

#include <array>
#include <cmath>
#include <exception>

namespace vx
{

QString StoppedRunNote(const StoppedRun& stopped)
{
    if (!stopped.stopped)
        return QString();
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    const QString read = QCoreApplication::translate("AnalysisRun", "Stopped after %1 of %2 cases, %3 words counted.")
                             .arg(locale.toString(stopped.casesRead), locale.toString(stopped.caseTotal),
                                 locale.toString(qint64(std::llround(stopped.words))));
    return read
        + (stopped.previousResults ? QCoreApplication::translate(
               "AnalysisRun", " The lists are those of the last complete run until a full run.")
                                   : QCoreApplication::translate("AnalysisRun", " No results until a full run."));
}

namespace
{
    const QString kAnalysisRunCrLf = QStringLiteral("\r\n");

    // The code point at i and the number of UTF-16 units it takes.
    inline char32_t codePointAt(const QString& text, qsizetype i, qsizetype& units)
    {
        const char16_t u = text.at(i).unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            units = 2;
            return QChar::surrogateToUcs4(u, text.at(i + 1).unicode());
        }
        units = 1;
        return u;
    }

    bool isLineBreak(QChar c)
    {
        return c == QLatin1Char('\r') || c == QLatin1Char('\n');
    }

    // Lines split at CR LF, LF or CR; a final line break does not start an empty last line.
    QStringList splitParagraphs(const QString& text)
    {
        QStringList lines;
        qsizetype start = 0;
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = text.at(i);
            if (!isLineBreak(c))
                continue;
            lines << text.mid(start, i - start);
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
        if (start < n)
            lines << text.mid(start);
        return lines;
    }

    // The characters the duplicate hash reads (those of TokenCharSet, as UTF-8), as a digest.
    QByteArray hashedCharactersDigest(const QString& text, const WordCharacterSets& sets)
    {
        const CharacterClass& tokens = sets.TokenCharSet;
        QString kept;
        kept.reserve(text.size());
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            qsizetype units = 1;
            if (text.at(i).isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate())
                units = 2;
            const char32_t c = units == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
            if (tokens.contains(c))
                kept.append(text.constData() + i, units);
            i += units - 1;
        }
        return QCryptographicHash::hash(
            QByteArrayView(reinterpret_cast<const char*>(kept.constData()), kept.size() * qsizetype(sizeof(QChar))),
            QCryptographicHash::Sha256);
    }

    // True when the text was met before in the run; otherwise it is remembered. The hash is the key;
    // when two texts meet under one hash their characters decide.
    bool seenBefore(const QString& text, const WordCharacterSets& sets, RunContext& run)
    {
        const quint32 hash = HashValidCharacters(text, sets);
        const QString key = QString::number(hash);
        int index = 0;
        const QByteArray digest = hashedCharactersDigest(text, sets);
        QList<QByteArray>& digests = run.seenTextDigests[hash];
        if (run.seenTextHashes.Find(key, index)) {
            if (digests.contains(digest))
                return true;
            digests << digest; // another text under the same hash: kept
            return false;
        }
        run.seenTextHashes.add(key);
        digests << digest;
        return false;
    }

    // The engine instance a main run fills. The previous main instance keeps its results until the run
    // has completed, so that a stopped or failed run leaves them as they were.
    struct RunEngine {
        AnalysisRunState& runs;
        bool mainSession = false;
        EngineHandle previousMain = kBuiltInEngine;
        EngineHandle handle = 0;

        void begin(EngineInstance instance)
        {
            mainSession = instance == EngineInstance::Main;
            if (!mainSession)
                return;
            previousMain = runs.MainEngineHandle;
            // The new instance writes into the same work database: the previous one must be done.
            ContentAnalysis_DbWaitForIndexingToFinish(kDefaultEngine);
            handle = ContentAnalysis_Create();
            if (handle != 0)
                ContentAnalysis_SetDefaultInstanceId(handle);
        }
        // The run completed: its instance becomes the main one and the previous one is emptied.
        void commit()
        {
            if (!mainSession || handle == 0)
                return;
            if (previousMain == kBuiltInEngine) {
                // The library's built-in instance cannot be destroyed, only emptied; it is reached as
                // the default instance.
                ContentAnalysis_SetDefaultInstanceId(kBuiltInEngine);
                ContentAnalysis_DbClose(kDefaultEngine);
                ContentAnalysis_Clear(kDefaultEngine);
            } else {
                ContentAnalysis_DbClose(previousMain);
                ContentAnalysis_Destroy(previousMain);
            }
            ContentAnalysis_SetDefaultInstanceId(handle);
            runs.MainEngineHandle = handle;
        }
        // The run did not complete: its instance goes, the previous one is the default again.
        void discard()
        {
            if (!mainSession || handle == 0) {
                ContentAnalysis_EndUpdate(kDefaultEngine);
                return;
            }
            ContentAnalysis_DbClose(handle);
            ContentAnalysis_Destroy(handle);
            ContentAnalysis_SetDefaultInstanceId(previousMain);
            handle = 0;
        }
    };
} // namespace

double NowAsDays()
{
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 days = QDate(1899, 12, 30).daysTo(now.date());
    return double(days) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

void TruncateToWords(QString& text, const TextFilterOptions& filters, const WordCharacterSets& sets)
{
    if (!filters.cutOn || text.isEmpty())
        return;
    const CharacterClass& letters = sets.LetterSet;
    const qsizetype n = text.size();
    const int limit = filters.wordLimit;
    // keep: the number of UTF-16 units kept. Every non-letter after the first letter ends a word, so
    // "a, b" counts two word ends between a and b.
    qsizetype keep = n;
    int count = 0;
    bool inside = false;
    for (qsizetype i = 0; i < n;) {
        qsizetype units = 1;
        const char32_t c = codePointAt(text, i, units);
        if (letters.contains(c))
            inside = true;
        else if (inside)
            ++count;
        if (count >= limit) {
            keep = i; // the characters before the one that reached the limit
            break;
        }
        i += units;
    }
    if (filters.cutToParagraph && keep < n) {
        qsizetype k = qMax<qsizetype>(keep - 1, 0);
        while (k < n && !isLineBreak(text.at(k)))
            ++k;
        keep = k < n ? k + 1 : n;
    }
    if (keep < n)
        text.truncate(keep);
}

quint32 HashValidCharacters(const QString& text, const WordCharacterSets& sets)
{
    const CharacterClass& tokens = sets.TokenCharSet;
    return CharacterHash(text, [&](char32_t c) { return tokens.contains(c); });
}

void RemoveDuplicateText(QString& text, RunContext& run, const WordCharacterSets& sets)
{
    if (!run.filters.ignoreDuplicates || text.isEmpty())
        return;
    if (!run.filters.duplicateParagraphs) {
        if (seenBefore(text, sets, run)) {
            ++run.results.DuplicateCount;
            text.clear();
        }
        return;
    }
    const CharacterClass& letters = sets.LetterSet;
    QStringList lines = splitParagraphs(text);
    bool masked = false;
    for (QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || !seenBefore(trimmed, sets, run))
            continue;
        // The engine skips a line that starts with character 14; the letters are masked as well so
        // that the paragraph keeps its length but none of its words.
        for (qsizetype i = 1; i < line.size();) {
            qsizetype units = 1;
            const char32_t c = codePointAt(line, i, units);
            if (letters.contains(c))
                for (qsizetype k = 0; k < units; ++k)
                    line[i + k] = QLatin1Char('B');
            i += units;
        }
        line[0] = QChar(14);
        ++run.results.DuplicateCount;
        masked = true;
    }
    if (masked) {
        QString joined;
        joined.reserve(text.size() + 2);
        for (const QString& line : lines)
            joined += line + kAnalysisRunCrLf;
        text = joined;
    }
}

void GiveDocumentToEngine(
    const QString& text, qint32 caseNumber, qint32 variable, qsizetype wholeUnits, qsizetype pieceUnits)
{
    if (text.size() <= wholeUnits) {
        ContentAnalysis_ProcessTextString(text, caseNumber, variable, false, kDefaultEngine);
        return;
    }
    for (qsizetype at = 0; at < text.size();) {
        qsizetype n = qMin(pieceUnits, text.size() - at);
        // A piece never ends between the two halves of a character.
        if (at + n < text.size() && text.at(at + n - 1).isHighSurrogate())
            n += n > 1 ? -1 : 1;
        const bool more = at + n < text.size();
        ContentAnalysis_ProcessTextString(text.mid(at, n), caseNumber, variable, more, kDefaultEngine);
        at += n;
    }
}

bool GiveDocumentPiecesToEngine(const std::function<void(qsizetype, const std::function<void(QString&&)>&)>& pieces,
    qint32 caseNumber, qint32 variable, qsizetype pieceUnits)
{
    // A piece goes on when the next one shows that more follows; the last goes without.
    QString held;
    bool any = false;
    pieces(pieceUnits, [&](QString&& piece) {
        if (piece.isEmpty())
            return;
        if (any)
            ContentAnalysis_ProcessTextString(held, caseNumber, variable, true, kDefaultEngine);
        held = std::move(piece);
        any = true;
    });
    if (any)
        ContentAnalysis_ProcessTextString(held, caseNumber, variable, false, kDefaultEngine);
    return any;
}

namespace
{
    // Which pages and buttons the current word lists allow.
    PageAvailability AvailablePages(const RunOutcome& outcome, const TextProcessingOptions& o, RunObserver& window)
    {
        const int included = outcome.included->count();
        PageAvailability pages;
        pages.autocodeButton
            = o.CategorizationActive && !o.forceIncludeOn() && window.includedPageShown() && included < 1000;
        pages.keywordTreeButton = outcome.results.ProcessedCaseCount < 10000 || included < 10000;
        pages.cooccurrenceTab = included > 1;
        pages.classificationTab = outcome.results.ProcessedCaseCount > 2;
        return pages;
    }
} // namespace

RunRequest MakeRunRequest(const QStringList& textVariables, const QStringList& independentVariables,
    const TextProcessingOptions& o, qint64 filteredCaseCount, const QString& workFolder, bool workFolderUsable)
{
    RunRequest request;
    request.textVariables = textVariables;
    request.independentVariables = independentVariables;
    request.requiredVariables = independentVariables;
    request.weightVariable = o.weightVariable();
    request.includeMissingCases = o.NewIncludeMissing;
    request.filteredCaseCount = filteredCaseCount;
    request.sampling = o.SampleOnly;
    request.sampleSize = qMax(1, o.SkipSize);
    request.filters.cutOn = o.isStripping;
    request.filters.wordLimit = o.StripNbWords;
    request.filters.cutToParagraph = o.StripToParagraph;
    request.filters.ignoreDuplicates = o.RemoveDuplicates;
    request.filters.duplicateParagraphs = o.isDuplicateParagraphs();
    request.workFolder = workFolder;
    request.workFolderUsable = workFolderUsable;
    request.options = o;
    return request;
}

namespace
{
    // Where the loop over the cases stands: the progress counter, the cases it counts, and each
    // processed case's record number and words, put in the case list once the engine has read
    // everything: a text made for each case in the loop waited on the allocator's lock, which the
    // engine's and the conversions' threads hold often meanwhile.
    struct CasesRead {
        std::vector<std::pair<int, qintptr>> caseWords;
        qint64 caseTotal = 0;
        int caseCounter = 0;
    };

    // What is done to a document's text on the program's thread before the engine reads it.
    struct TextSteps {
        // The run needs whole texts: the cut to the first words, duplicates, preprocessing.
        bool wholeTextsHere = false;
        bool preprocessing = false;
        PreprocessingRoutine& routine;
        RunContext& run;
        const WordCharacterSets& sets;
    };

    // Gives one document variable's text of a case to the engine; false when it had no text.
    bool giveCaseText(PendingText& pending, int caseNumber, qint32 variable, const TextSteps& steps)
    {
        // A long document goes to the engine as it is converted, unless the run needs its whole text.
        if (pending.pieces && !steps.wholeTextsHere)
            return GiveDocumentPiecesToEngine(pending.pieces, caseNumber, variable);
        if (pending.finished) {
            // Finished where it was converted (nothing of the run's applies then).
            if (!pending.utf8.isEmpty()) {
                ContentAnalysis_ProcessTextUtf8(pending.utf8, caseNumber, variable, false, kDefaultEngine);
                return true;
            }
            if (!pending.text.isEmpty()) {
                GiveDocumentToEngine(pending.text, caseNumber, variable);
                return true;
            }
            return false;
        }
        QString text = pending.finish();
        if (steps.preprocessing)
            PreprocessDocumentText(text, steps.routine);
        TruncateToWords(text, steps.run.filters, steps.sets);
        RemoveDuplicateText(text, steps.run, steps.sets);
        if (text.isEmpty())
            return false;
        GiveDocumentToEngine(text, caseNumber, variable);
        return true;
    }

    // Shows the words processed at the run's progress interval and, between the displays, lets
    // pending input run, so that a click on Stop is honoured at once rather than at the next display.
    class RunProgressPacer
    {
    public:
        RunProgressPacer(
            const AnalysisRunState& runs, RunObserver& window, WorkReporter& reporter, double percentFactor)
            : runs_(runs)
            , window_(window)
            , reporter_(reporter)
            , percentFactor_(percentFactor)
        {
            lastProgress_.start();
            lastEvents_.start();
        }
        void afterDocument(int caseCounter)
        {
            if (lastProgress_.elapsed() >= runs_.RunProgressIntervalMs) {
                const double tokens = ContentAnalysis_NumberOfTokens(kDefaultEngine);
                reporter_.progress(QCoreApplication::translate("AnalysisRun", "Words processed: %1   Case #%2")
                                       .arg(FormatGrouped(tokens), QString::number(caseCounter)),
                    true, caseCounter * percentFactor_);
                lastProgress_.start();
                lastEvents_.start();
            } else if (lastEvents_.elapsed() >= runs_.RunEventIntervalMs) {
                window_.processEvents();
                lastEvents_.start();
            }
        }

    private:
        const AnalysisRunState& runs_;
        RunObserver& window_;
        WorkReporter& reporter_;
        double percentFactor_;
        QElapsedTimer lastProgress_;
        QElapsedTimer lastEvents_;
    };

    // The per-variable token totals and one sorted list of values per independent variable.
    void prepareResultLists(const RunRequest& request, RunResults& r)
    {
        r.VariableTokenTotals = QVector<double>(request.textVariables.size() + 1, 0.0);
        for (qsizetype j = 0; j < request.independentVariables.size(); ++j) {
            auto list = std::make_unique<FastStringList>();
            list->setSorted(true);
            r.IndependentValueLists.push_back(std::move(list));
        }
    }

    CaseReadAhead::Options readAheadOptions(
        const RunRequest& request, const DocumentReader& reader, bool wholeTextsHere)
    {
        CaseReadAhead::Options readOptions;
        readOptions.sampling = request.sampling;
        readOptions.sampleSize = request.sampleSize;
        readOptions.sampleRandom = request.sampleRandom;
        readOptions.finishForEngine = !wholeTextsHere;
        if (!reader.readsAhead())
            readOptions.depth = 1;
        return readOptions;
    }

    // The case's words (weighted) go to its entry and to the lists of its independent values.
    void addCaseWords(
        const CaseRead& c, qsizetype independentCount, quint32& previousTokens, CasesRead& read, RunResults& r)
    {
        const quint32 tokens = ContentAnalysis_NumberOfTokens(kDefaultEngine);
        const double words = double(tokens - previousTokens) * c.weight;
        previousTokens = tokens;
        read.caseWords.emplace_back(c.caseNumber, qintptr(std::llround(words)));
        for (qsizetype j = 0; j < independentCount && j < c.independentValues.size(); ++j) {
            FastStringList& values = *r.IndependentValueLists[size_t(j)];
            const int index = values.AddOrUpdate(c.independentValues[j], c.caseNumber, words);
            values.AddCaseNumber(index, c.caseNumber);
        }
    }

    // Gives the texts of the cases to the engine until the last case or a Stop.
    void readCases(CaseReadAhead& cases, const RunRequest& request, const TextSteps& steps, RunProgressPacer& pacer,
        const WorkReporter& reporter, RunResults& r, CasesRead& read)
    {
        const qsizetype textVariableCount = request.textVariables.size();
        quint32 previousTokens = 0;
        CaseRead c;
        while (!reporter.stopRequested() && cases.next(c)) {
            read.caseCounter = c.caseCounter;
            // A case without all values is only counted; it adds nothing to the lists of values.
            if (c.skipped) {
                ++r.SkippedCaseCount;
                continue;
            }
            if (!request.weightVariable.isEmpty())
                ContentAnalysis_SetRecordWeight(c.weight, kDefaultEngine);
            ++r.ProcessedCaseCount;
            bool nonEmpty = false;
            for (qsizetype i = 1; i <= textVariableCount && i <= qsizetype(c.texts.size()); ++i) {
                if (giveCaseText(c.texts[size_t(i - 1)], c.caseNumber, qint32(i), steps)) {
                    if (!nonEmpty) {
                        nonEmpty = true;
                        ++r.NonEmptyCaseCount;
                    }
                    r.VariableTokenTotals[i - 1] += ContentAnalysis_NumberOfTokensInDocument(kDefaultEngine);
                }
                pacer.afterDocument(read.caseCounter);
            }
            addCaseWords(c, request.independentVariables.size(), previousTokens, read, r);
        }
    }

    // Prepares the run and gives the cases to the engine; false when the run ends before any case is
    // read (the preprocessing routine did not start, or the overlap warning was cancelled).
    bool readAllCases(const RunRequest& request, CaseSource& source, DocumentReader& reader, RunObserver& window,
        WorkReporter& reporter, RunEnvironment& environment, RunOutcome& outcome, RunContext& run, CasesRead& read)
    {
        RunResults& r = run.results;
        // A Stop of an earlier command is no Stop of this run: the preprocessing routine's start
        // below already honours the flag (a stopped Python routine is compiled again).
        environment.progress.StopRequested = false;
        // The preprocessing routine is the run's own step, after each document is read.
        if (!environment.preprocessing.prepare(false))
            return false;
        const bool preprocessing = environment.preprocessing.isActive();
        reader.setWholeTexts(preprocessing);

        run.filters = request.filters;
        r.DuplicatesAreDocuments = !run.filters.duplicateParagraphs;

        read.caseTotal = source.caseCount();
        const double percentFactor = read.caseTotal >= 1 ? 100.0 / read.caseTotal : 100.0;

        window.resetCrosstabComputed();
        window.checkCrosstabButtons();

        const bool initialized = InitAnalysisEngine(
            request, window, reporter, outcome.compile, environment.dictionaries, environment.progress);
        environment.runs.LastCompileOutcome = outcome.compile;
        if (!initialized)
            return false; // the overlap warning was cancelled: nothing was read

        r.RunStartTime = NowAsDays();
        r.CaseWordCounts->setSorted(false);
        window.clearSentWords();
        window.setWordGridGreyed(true);

        ContentAnalysis_SetUseRecordWeight(!request.weightVariable.isEmpty(), kDefaultEngine);
        prepareResultLists(request, r);
        RunProgressPacer pacer(environment.runs, window, reporter, percentFactor);
        window.setDocumentEditorUpdating(false);
        read.caseWords.reserve(size_t(std::max<qint64>(0, read.caseTotal)));
        // The cases are read ahead while the documents of those before are converted on other
        // threads; the engine reads the texts on its own threads meanwhile. A text that a filter or
        // the preprocessing routine needs whole is finished here, on the program's thread.
        const TextSteps steps { run.filters.cutOn || run.filters.ignoreDuplicates || preprocessing, preprocessing,
            environment.preprocessing, run, environment.dictionaries.sets };
        CaseReadAhead cases(source, reader, readAheadOptions(request, reader, steps.wholeTextsHere));
        readCases(cases, request, steps, pacer, reporter, r, read);
        return true;
    }

    // The completed run's lists: the case word counts, the word lists made from the engine's
    // categories and leftovers, the totals.
    void collectResults(const RunRequest& request, RunEnvironment& environment, RunObserver& window,
        WorkReporter& reporter, RunResults& r, const CasesRead& read, RunOutcome& outcome)
    {
        const TextProcessingOptions& o = request.options;
        for (const auto& [caseNumber, words] : read.caseWords)
            r.CaseWordCounts->addObject(QString::number(caseNumber), words);
        r.CaseWordCounts->setSorted(true);
        outcome.results = std::move(r);
        reporter.progress(QCoreApplication::translate("AnalysisRun", "Finalizing"), false, 0);
        QString leftovers;
        EngineCategoryTable categories;
        ContentAnalysis_Leftovers(1, 1, 0, leftovers);
        ContentAnalysis_CategoryTable(0, categories);
        BuildWordLists(
            categories, leftovers, int(request.instance), outcome, o, environment.dictionaries, window, reporter);
        outcome.results.RunEndTime = NowAsDays();
        ReadEngineTotals(outcome, o, window.reportsHitCounts());
        outcome.noWordMatched = outcome.included->isEmpty();
        IndexAddedWords(outcome.report, o.CaseSensitive, reporter);
    }

    // Whatever happens once the run completed, it ends with the re-entry mark cleared and the data
    // controls attached again.
    struct CompletedRunRelease {
        AnalysisRunState& runs;
        CaseSource& source;
        RunObserver& window;
        bool done = false;
        void release()
        {
            if (done)
                return;
            done = true;
            runs.RunInProgress = false;
            source.setControlsDetached(false);
            window.setWaitCursor(false);
        }
        ~CompletedRunRelease() { release(); }
    };

} // namespace

RunOutcome RunAnalysis(const RunRequest& request, CaseSource& source, DocumentReader& reader, RunObserver& window,
    WorkReporter& reporter, RunEnvironment& environment)
{
    RunOutcome outcome;
    AnalysisRunState& runs = environment.runs;
    if (runs.RunInProgress) {
        outcome.refused = true;
        return outcome;
    }
    runs.RunInProgress = true;

    window.clearChartCache();
    reporter.progress(QCoreApplication::translate("AnalysisRun", "Loading resources"), false, 0);
    RunEngine engine { runs };
    engine.begin(request.instance);
    ContentAnalysis_Clear(kDefaultEngine);
    source.setControlsDetached(true);
    window.setWaitCursor(true);

    // The run builds its own results; the caller's last outcome stays as it is until it keeps this one.
    RunContext run;
    // Ends a run that did not complete: the engine's previous results stay.
    auto abandon = [&] {
        engine.discard();
        reporter.progress(QString(), false, 0);
        window.setWordGridGreyed(false);
        runs.RunInProgress = false;
        source.setControlsDetached(false);
        window.setWaitCursor(false);
    };

    CasesRead read;
    try {
        if (!readAllCases(request, source, reader, window, reporter, environment, outcome, run, read)) {
            abandon();
            return outcome;
        }
    } catch (...) {
        // The run ends here; the error goes on to the caller, who reports it.
        window.setDocumentEditorUpdating(true);
        abandon();
        throw;
    }
    window.setDocumentEditorUpdating(true);
    reporter.progress(QString(), false, 0);
    if (reporter.stopRequested()) {
        outcome.stopped.stopped = true;
        outcome.stopped.casesRead = read.caseCounter;
        outcome.stopped.caseTotal = read.caseTotal;
        outcome.stopped.words = double(ContentAnalysis_NumberOfTokens(kDefaultEngine));
        abandon();
        return outcome;
    }

    CompletedRunRelease finish { runs, source, window };
    ContentAnalysis_EndUpdate(kDefaultEngine);
    engine.commit();
    collectResults(request, environment, window, reporter, run.results, read, outcome);
    outcome.completed = true;
    finish.release();
    return outcome;
}

TextReaderOptions RunReaderOptions(const TextReaderOptions& programOptions, const TextProcessingOptions& options)
{
    TextReaderOptions readerOptions = programOptions;
    readerOptions.ConvertEmojis = options.isConvertEmojis;
    return readerOptions;
}

bool RunSessionAnalysis(Session& session, RunObserver& window, WorkReporter& reporter)
{
    DocumentReader reader(RunReaderOptions(session.readerOptions(), session.options()));
    return RunSessionAnalysis(session, window, reporter, reader);
}

bool RunSessionAnalysis(Session& session, RunObserver& window, WorkReporter& reporter, DocumentReader& reader)
{
    AnalysisRunState& runs = session.runs();
    RunRequest request
        = MakeRunRequest(session.project().TextVariables, session.project().IndependentVariables, session.options(),
            session.progress().FilteredCaseCount, session.program().WorkFolder, session.program().WorkFolderUsable);
    request.instance = runs.EngineInstanceNumber;
    request.dictionariesFolder = session.program().DictionariesFolder;
    request.lemmatizationFolders = LemmatizationFolders(session.program());
    request.sampleRandom = &session.sampleRandom();
    request.engineThreads
        = session.settings().readInteger(QStringLiteral("OPTIONS"), QStringLiteral("Engine threads"), 0);
    request.secondaryDictionaryLines = runs.SecondaryDictionaryLines;
    request.secondarySubstitutionLines = runs.SecondarySubstitutionLines;
    // The keyword-in-context window reads the cases as the last run did.
    session.caseText().ConvertEmojisSwitch = request.options.isConvertEmojis;
    session.caseText().IncludeMissingCases = request.includeMissingCases;
    // The other readers of field text follow the run's emoji switch, as they always did after a run.
    session.readerOptions().ConvertEmojis = request.options.isConvertEmojis;

    RunOutcome outcome;
    try {
        DataCaseSource source(session.data(), request);
        RunEnvironment environment = session.runEnvironment();
        outcome = RunAnalysis(request, source, reader, window, reporter, environment);
    } catch (...) {
        // The previous results stay, marked stale; the error goes on to the caller, who reports it.
        session.project().SettingsChanged = true;
        throw;
    }
    // The user's answer to the overlap warning stays with the options.
    if (outcome.compile.overlapAnswer == OverlapAnswer::EnableOverlap)
        session.options().Overlap = true;
    if (outcome.refused)
        return false;
    if (!outcome.completed) {
        session.project().SettingsChanged = true;
        if (outcome.stopped.stopped) {
            runs.Stopped = outcome.stopped;
            runs.Stopped.previousResults = session.lastOutcome().results.RunEndTime > 0;
            reporter.status(StoppedRunNote(runs.Stopped));
        }
        return false;
    }
    runs.Stopped = {};
    session.keepOutcome(std::move(outcome));
    const RunOutcome& kept = session.lastOutcome();

    if (kept.noWordMatched) {
        reporter.message(QCoreApplication::translate("AnalysisRun", "No word match all selection criteria"));
        session.options().ShowLst = WordListChoice::Leftover;
        window.showLeftoverPage();
    }
    window.showWordCountSummary();
    window.setWordGridGreyed(false);
    if (kept.included->count() < 2 && window.cooccurrencePageShown())
        window.showFrequencyPage();
    window.checkCrosstabButtons();
    window.setPageAvailability(AvailablePages(kept, session.options(), window));
    session.project().SettingsChanged = false;
    WaitForIndexing(reporter);
    return true;
}

void RunDictionarySession(Session& session, RunObserver& window, WorkReporter& reporter, EngineInstance instance,
    const QStringList& dictionaryLines, const QStringList& substitutionLines)
{
    AnalysisRunState& state = session.runs();
    state.EngineInstanceNumber = instance;
    state.SecondaryDictionaryLines = dictionaryLines;
    state.SecondarySubstitutionLines = substitutionLines;
    const EngineHandle handle = ContentAnalysis_Create();
    state.SecondaryEngineHandle = handle;
    if (handle != 0)
        ContentAnalysis_SetDefaultInstanceId(handle);
    RunSessionAnalysis(session, window, reporter);
}

void RestoreMainAnalysis(Session& session, RunObserver& window, WorkReporter& reporter)
{
    AnalysisRunState& state = session.runs();
    ContentAnalysis_SetDefaultInstanceId(state.MainEngineHandle);
    // Handle 0 would name the default instance, which is now the main one.
    if (state.SecondaryEngineHandle != 0 && state.SecondaryEngineHandle != state.MainEngineHandle) {
        ContentAnalysis_DbClose(state.SecondaryEngineHandle);
        ContentAnalysis_Destroy(state.SecondaryEngineHandle);
    }
    state.SecondaryEngineHandle = 0;
    state.EngineInstanceNumber = EngineInstance::Main;
    QString leftovers;
    EngineCategoryTable categories;
    ContentAnalysis_Leftovers(1, 1, 0, leftovers);
    ContentAnalysis_CategoryTable(0, categories);
    BuildWordLists(
        categories, leftovers, 0, session.lastOutcome(), session.options(), session.dictionaries(), window, reporter);
    window.showWordCountSummary();
    window.resetCrosstabComputed();
    window.checkCrosstabButtons();
    // The secondary session's run set the pages from its own items (one phrase for a retrieval leaves
    // the co-occurrence page disabled): the main results decide again.
    window.setPageAvailability(AvailablePages(session.lastOutcome(), session.options(), window));
}

void RunThenRestoreMainAnalysis(
    Session& session, RunObserver& window, WorkReporter& reporter, const std::function<void()>& command)
{
    struct MainBack {
        Session& session;
        RunObserver& window;
        WorkReporter& reporter;
        ~MainBack()
        {
            try {
                RestoreMainAnalysis(session, window, reporter);
            } catch (const std::exception& e) {
                reporter.error(QString::fromUtf8(e.what()));
            }
        }
    } back { session, window, reporter };
    try {
        command();
    } catch (const std::exception& e) {
        reporter.error(QString::fromUtf8(e.what()));
    }
}

} // namespace vx
