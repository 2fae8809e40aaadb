// The keyword-in-context engine.
#include "kwic/KwicRetrieval.h"

#include "common/strings/StringUtils.h"
#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/dictionary/WordCharacterSets.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/DocumentReader.h"
#include "engine/run/EngineSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <set>

namespace vx
{

namespace
{

    // The candidate records of a pattern search: the records with a sentence holding every word of a
    // pattern that the main instance knows as an included item (FindPatternRecords).
    void findPatternRecords(const QString& pattern, std::set<qint32>& candidates)
    {
        // Keyed by record and sentence together, so that hits in different sentences of one record
        // are not added up: sentence 3 of record 12 is "12", a tab and "3".
        QHash<QString, int> counts;
        int found = 0;
        for (const QString& word : pattern.split(u'_', Qt::SkipEmptyParts)) {
            EngineExpressionLocations locations;
            ContentAnalysis_CategoryLocationDefault(word, QStringLiteral("S"), 0, locations);
            // A word without locations is left out of the required number: when only one word of
            // "A_B" is known, one hit in a sentence is enough.
            if (locations.isEmpty())
                continue;
            ++found;
            for (const EngineExpressionLocation& l : locations)
                ++counts[QString::number(l.RecordNumber) + u'\t' + QString::number(l.SentenceNumber)];
        }
        // The set stays as it was. If this happens for every pattern, it stays empty and
        // patternHits() goes through the whole table instead.
        if (found == 0)
            return;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() >= found)
                candidates.insert(it.key().section(u'\t', 0, 0).toInt());
    }

    // Hands every document variable of the current case to the instance.
    void feedCurrentCase(
        DataModule& dm, EngineHandle handle, const QStringList& textVariables, const CaseReading& reading)
    {
        // Variables are numbered from 1 here, and retrieve() turns DocumentVariable back into a
        // name with textVariables[variable - 1]. Both must use the same list in the same order.
        const qint32 record = qint32(dm.DataRecNo());
        for (int v = 1; v <= textVariables.size(); ++v)
            ContentAnalysis_ProcessTextString(
                GetFieldPlainText(dm, textVariables[v - 1], reading), record, v, false, handle);
    }

    // BuildHitDictionary and the search of the temporary instance: its hits of HIT, in the engine's order.
    EngineExpressionLocations patternHits(DataModule& dm, const TextProcessingOptions& o, const QString& typed,
        bool includeMissingCases, const QStringList& requiredVariables, const CaseReading& reading,
        const QStringList& textVariables, QRandomGenerator& random, WorkReporter& reporter, int& casesRead)
    {
        WordCharacterSets sets;
        BuildWordCharacterSets(o, sets);
        const QStringList patterns = CleanHitPatterns(typed, sets.PatternCharSet, o.caseInsensitive());
        std::set<qint32> candidates;
        QStringList lines;
        for (const QString& p : patterns) {
            findPatternRecords(p, candidates);
            // Every pattern goes under the one category HIT, the name by which the hits are asked
            // for after the search.
            lines << QStringLiteral("HIT\t") + p + QStringLiteral("\t1");
        }

        EngineExpressionLocations hits;
        // The patterns get an instance of their own, so their dictionary and texts stay apart from
        // instance 0, which findPatternRecords() queries. Without a handle the empty list is
        // returned, and retrieve() treats that as no hit.
        const EngineHandle handle = ContentAnalysis_Create();
        if (handle == 0)
            return hits;
        ContentAnalysis_Clear(handle);
        ContentAnalysis_SetDictionaryCustom(lines.join(QStringLiteral("\r\n")), handle);
        SetEngineReadingOptions(o, handle);
        ContentAnalysis_BeginUpdate(handle);

        // At least 1, because the progress percentage divides by it.
        const qint64 caseCount = qMax<qint64>(1, dm.DataRecordCount());
        QElapsedTimer shown;
        shown.start();
        dm.controls().DisableDataControls();
        try {
            // Without candidates the whole table is read; with candidates only their records are.
            // When cleaning left no pattern at all, neither branch runs and no case is read.
            if (!lines.isEmpty() && candidates.empty()) {
                const int skip = qMax(1, o.SkipSize);
                dm.DataFirst();
                while (!dm.DataEof()) {
                    if (o.SampleOnly) {
                        // Moves on by 0 to 2 * skip - 1 cases, and the DataNext() below adds one.
                        // With a skip of 10 the advance is 1 to 20 cases, 10.5 on average. The
                        // move can pass the last case, so the end is tested again before anything
                        // is read.
                        dm.DataMoveBy(int(random.bounded(2 * skip)));
                        if (dm.DataEof())
                            break;
                    }
                    // The run's own rule for cases with missing values, so that a pattern finds what the
                    // analysis read.
                    if (includeMissingCases || CaseHasAllValues(dm, requiredVariables)) {
                        ++casesRead;
                        feedCurrentCase(dm, handle, textVariables, reading);
                        if (shown.elapsed() > 300) {
                            reporter.progress(QCoreApplication::translate("KwicRetrieval", "Searching"), false,
                                casesRead * 100.0 / double(caseCount));
                            shown.start();
                        }
                    }
                    dm.DataNext();
                }
            } else if (!lines.isEmpty()) {
                int position = 0;
                // The set gives each record once and in ascending order, even when several
                // patterns or sentences named it.
                for (qint32 record : candidates) {
                    dm.DataGoTo(record);
                    ++casesRead;
                    feedCurrentCase(dm, handle, textVariables, reading);
                    ++position;
                    if (shown.elapsed() > 300) {
                        reporter.progress(QCoreApplication::translate("KwicRetrieval", "Searching"), false,
                            position * 100.0 / double(candidates.size()));
                        shown.start();
                    }
                }
            }
        } catch (...) {
            // The handle is known only to this function, so it must be released here before the
            // exception goes on; the controls must be enabled again for the same reason, as they
            // are on the normal path.
            dm.controls().EnableDataControls();
            ContentAnalysis_EndUpdate(handle);
            ContentAnalysis_DbClose(handle);
            ContentAnalysis_Destroy(handle);
            throw;
        }
        dm.controls().EnableDataControls();
        ContentAnalysis_EndUpdate(handle);
        // The hits are fetched after the update has ended and before the instance is destroyed.
        ContentAnalysis_CategoryLocationDefault(QStringLiteral("HIT"), QStringLiteral("W"), handle, hits);
        ContentAnalysis_DbClose(handle);
        ContentAnalysis_Destroy(handle);
        return hits;
    }

} // namespace

// Works in two passes: the first rewrites the text character by character, the second splits it at
// line breaks and trims each piece. With letters as the only pattern characters, "big  dog; cat"
// becomes "big_dog", a line break and "_cat", which gives the patterns "big_dog" and "cat" before
// case folding.
QStringList CleanHitPatterns(const QString& typed, const CharacterClass& patternCharacters, bool caseFolds)
{
    QString text = typed;
    text.replace(u';', QStringLiteral("\r\n"));
    QString cleaned;
    cleaned.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool keep = c == u'\r' || c == u'\n' || c == u'#' || c == u'*' || c == u'?' || c == u'_'
            || (c.isHighSurrogate() && i + 1 < text.size()
                && patternCharacters.contains(QChar::surrogateToUcs4(c, text.at(i + 1))))
            || patternCharacters.contains(c);
        // A kept surrogate pair is copied whole and its second half skipped, since that half would
        // otherwise be tested on its own and could be replaced.
        if (c.isHighSurrogate() && keep && i + 1 < text.size()) {
            cleaned += c;
            cleaned += text.at(++i);
            continue;
        }
        const QChar out = keep ? c : QChar(u'_');
        // This also shortens underscores that were typed in a row: "a__b" gives "a_b".
        if (out == u'_' && cleaned.endsWith(u'_'))
            continue;
        cleaned += out;
    }
    QStringList patterns;
    // After the replacement only line breaks separate patterns; a comma or a quote that is itself a word
    // character is kept inside its pattern.
    for (QString p : cleaned.split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts)) {
        // Blanks are trimmed too, because they survive the first pass when they belong to the
        // pattern characters. A piece made only of separators ends up empty and is dropped.
        while (p.startsWith(u'_') || p.startsWith(u' '))
            p.remove(0, 1);
        while (p.endsWith(u'_') || p.endsWith(u' '))
            p.chop(1);
        if (p.isEmpty())
            continue;
        patterns << CaseFold(p, caseFolds ? WordCase::Folded : WordCase::Sensitive);
    }
    return patterns;
}

// Collects all hits first, then walks through them, loading case values and documents into the
// table as new records and variables come up and adding a row per hit. Reporting progress can let
// events run, and with them another call of this method, so the generation is compared again
// before the table is touched.
KwicRetrieval::Outcome KwicRetrieval::retrieve(DataModule& dm, const TextProcessingOptions& options,
    const KwicRequest& request, KwicTable& table, ProgressState& progress, WorkReporter& reporter,
    QRandomGenerator& random)
{
    Outcome out;
    // A retrieval started while another fills the grid (from a window's handler that ran while the fill
    // let events through) ends that fill before anything is cleared: the fill sees the new generation at
    // its next row and leaves the table to this one.
    const quint64 generation = ++generation_;
    table.clear();
    const QStringList textVariables = table.textVariables();
    const QStringList independents = table.independentVariables();
    table.setContextOptions(request.contexts);

    reporter.progress(QCoreApplication::translate("KwicRetrieval", "Retrieving records"), false, 0);
    EngineExpressionLocations hits;
    switch (request.source) {
    case KwicSource::Included:
        ContentAnalysis_CategoryLocationDefault(request.keyword, QStringLiteral("W"), 0, hits);
        break;
    case KwicSource::Leftover:
        ContentAnalysis_LeftoverLocationDefault(request.keyword, QStringLiteral("W"), 0, hits);
        break;
    case KwicSource::UserDefined:
        hits = patternHits(dm, options, request.keyword, request.includeMissingCases, request.requiredVariables,
            request.reading, textVariables, random, reporter, out.casesRead);
        break;
    }
    // The search above may have let a newer retrieval start. The table is then that one's, so
    // nothing more is written to it.
    if (generation != generation_) {
        out.superseded = true;
        return out;
    }
    out.hits = int(hits.size());
    // Leaves before the buttons, the retrieving flag and the last keyword are touched, so
    // lastKeyword() still names the previous retrieval with hits, and afterFill does not run.
    if (hits.isEmpty()) {
        reporter.progress(QString(), false, 0);
        // The count of the search before goes with its rows.
        reporter.status(QCoreApplication::translate("KwicRetrieval", "Number of items: %1").arg(0));
        if (!suppressNoHitMessage)
            reporter.message(QCoreApplication::translate("KwicRetrieval", "No hit"));
        return out;
    }
    // A typed pattern has just been searched in the documents as they are now, so only hits taken
    // from the last run can be stale.
    if (request.source != KwicSource::UserDefined) {
        out.stale = request.resultsStale;
        if (out.stale)
            reporter.message(QCoreApplication::translate("KwicRetrieval",
                "The results of the last analysis are out of date: the contexts of its hits may not match the "
                "documents as they are now. Recompute statistics to update them."));
    }

    if (recountButtons)
        recountButtons(false);
    retrieving_ = true;
    progress.StopRequested = false;
    lastKeyword_ = request.keyword;

    dm.controls().DisableDataControls();
    QElapsedTimer shown;
    shown.start();
    // No record or variable is loaded yet, so the first hit fetches both.
    qint32 lastRecord = -1;
    int lastVariable = -1;
    // The list cannot be empty here. With 400 hits each one adds 0.25 percent.
    const double step = 100.0 / double(hits.size());
    // Undoes what was set up before the loop. The superseded exit does not use it, because buttons
    // and progress then belong to the newer retrieval.
    auto finish = [&] {
        if (recountButtons)
            recountButtons(true);
        reporter.progress(QString(), false, 0);
        dm.controls().EnableDataControls();
    };
    try {
        for (qsizetype i = 0; i < hits.size(); ++i) {
            if (generation != generation_) {
                // The newer retrieval owns the table, the progress window and the recount buttons now.
                dm.controls().EnableDataControls();
                out.superseded = true;
                return out;
            }
            // Tested before a row is added, so exactly 300,000 hits are not reported as limited,
            // while one more is.
            if (table.rowCount() == kHitLimit) {
                out.limited = true;
                break;
            }
            const EngineExpressionLocation& h = hits[i];
            const qint32 record = qint32(h.RecordNumber);
            const int variable = h.DocumentVariable;
            // The case is looked up only when the record changes from one hit to the next. A
            // record that comes back later is simply loaded again.
            if (record != lastRecord) {
                dm.DataGoTo(record);
                lastRecord = record;
                // The same variable number in another record is another document, so it must be
                // checked anew.
                lastVariable = -1;
                QStringList values;
                values.reserve(independents.size());
                for (const QString& name : independents)
                    values << GetValueLabel(dm.variables(), dm.GetStringByName(name), name, false);
                table.setCaseValues(record, values);
            }
            if (variable != lastVariable) {
                // A document already in the table is not read again, for instance when hits
                // alternate between variables 1 and 2. A variable number outside the list gets an
                // empty text, so that the lookup of its length below still finds a document.
                if (!table.hasDocument(record, variable))
                    table.addDocument(record, variable,
                        variable >= 1 && variable <= textVariables.size()
                            ? GetFieldPlainText(dm, textVariables[variable - 1], request.reading)
                            : QString());
                lastVariable = variable;
            }
            const qsizetype length = table.document(record, variable).size();
            // Positions count from 1 and the end is included: in a text of 10 characters 8 to 10
            // passes and 8 to 11 is counted. The row is added in both cases.
            if (h.StartPos < 1 || h.EndPos < h.StartPos || h.EndPos > length)
                ++out.outsideText;
            table.appendRow({ record, h.StartPos, h.EndPos, quint8(variable) });
            if (shown.elapsed() >= progressIntervalMs) {
                reporter.progress(QCoreApplication::translate("KwicRetrieval", "Retrieving"), false, double(i) * step);
                shown.start();
            }
        }
    } catch (...) {
        // Flag, buttons and progress are reset only while this retrieval is still the current one.
        // The exception reaches the caller either way.
        if (generation == generation_) {
            retrieving_ = false;
            finish();
        }
        throw;
    }
    // Cleared before the callbacks, so that recountButtons and afterFill already see retrieving()
    // as false.
    retrieving_ = false;
    finish();
    if (out.limited)
        reporter.message(QCoreApplication::translate("KwicRetrieval", "Results limited to the first 300,000 hits!"));
    if (out.outsideText > 0)
        reporter.message(QCoreApplication::translate("KwicRetrieval",
            "%1 of the hits lie outside the text of their document, which changed since the analysis: their "
            "contexts are empty or cut short. Recompute statistics to update them.")
                             .arg(QLocale().toString(out.outsideText)));
    if (afterFill)
        afterFill();
    // Counts the rows in the table, not the hits: after a limited fill this is 300,000 while the
    // outcome's hits holds the engine's full number.
    reporter.status(QCoreApplication::translate("KwicRetrieval", "Number of items: %1").arg(table.rowCount()));
    return out;
}

} // namespace vx
