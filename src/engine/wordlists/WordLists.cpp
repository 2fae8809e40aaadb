// The word lists of a run built from the engine's answers, the selection criteria, the promotion of
// added words, and the run totals with their report.
#include "engine/wordlists/WordLists.h"

#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/EngineSession.h"
#include "engine/run/RunWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QSet>
#include <QThread>

#include <cmath>
#include <vector>

namespace vx
{

namespace
{
    // Turns the engine's answers into an included list and a leftover list with statistics,
    // applies the selection criteria, and writes the run's totals as a report. BuildWordLists
    // fills both lists and has ApplySelectionCriteria move words between them; the moved words are
    // collected as text, which IndexAddedWords later hands to the engine as categories. The
    // functions share numbered statistics on the list items: 1 is the frequency, 2 the number of
    // cases, 3 a mark that is 0 for the engine's categories and 1 for added words, and 5 the
    // TF-IDF or the value used for ranking.
    const QString kWordListsCrLf = QStringLiteral("\r\n");

    // Splitting "a\r\nb\r\n" gives "a", "b" and an empty piece, which is dropped. Empty text gives
    // one empty piece and so an empty list. Just one piece is removed, so blank lines before the
    // end keep their places and the items stay aligned with the engine's numbers.
    QStringList itemLines(const QString& text)
    {
        QStringList lines = text.split(kWordListsCrLf);
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Fills a list from item lines with their frequencies and numbers of cases, and TF-IDF.
    void fillItems(FastStringList& list, const QStringList& lines, const QVector<double>& frequencies,
        const QVector<quint32>& cases, bool categories, int processedCases)
    {
        if (lines.isEmpty())
            return;
        // The inverse document frequency of each number of cases met, computed once: most items share
        // a few small numbers, and the logarithm cost more than the rest of filling the list.
        std::vector<double> idf(size_t(qBound(0, processedCases, 1 << 16)) + 1, -1.0);
        // Line i belongs to entry i of both statistics. value(i) gives 0 where an answer is
        // shorter than the list, so a short answer does not read out of range.
        for (int i = 0; i < lines.size(); ++i) {
            const int index = list.add(lines[i]);
            const double frequency = frequencies.value(i);
            const quint32 n = cases.value(i);
            list.SetIntPair(index, 1, frequency);
            list.SetIntPair(index, 2, double(n));
            // 0 marks a category of the engine. ApplySelectionCriteria reads this mark on entry to
            // tell categories from the words it adds.
            if (categories)
                list.SetIntPair(index, 3, 0.0);
            double tfIdf;
            // The table has at most 65537 places; a larger number of cases is computed directly,
            // as is 0, for which TfIdf gives 0. The -1 for "not yet computed" cannot be a real
            // value, because n does not exceed the processed cases here and the logarithm is then
            // 0 or more.
            if (n > 0 && n < idf.size()) {
                if (idf[n] < 0)
                    idf[n] = TfIdf(1.0, double(n), processedCases);
                tfIdf = frequency * idf[n];
            } else {
                tfIdf = TfIdf(frequency, double(n), processedCases);
            }
            list.SetIntPair(index, 5, tfIdf);
        }
    }

    // Fills a list from the engine's leftover lines; the engine answers for all lines in one call per
    // statistic.
    void fillLeftovers(FastStringList& list, const QString& text, int processedCases)
    {
        const QStringList lines = itemLines(text);
        if (lines.isEmpty())
            return;
        // The engine reads the items line by line as the text gives them (a final line break ends
        // the last line), so the text goes back as it came.
        EngineDoubles frequencies;
        EngineUInts cases;
        ContentAnalysis_LeftoverFrequencyDefault(text, 0, frequencies);
        ContentAnalysis_LeftoverNumberOfRecords(text, 0, cases);
        // Passed as no categories, so statistic 3 is not set for leftover words.
        fillItems(list, lines, frequencies, cases, false, processedCases);
    }

    // A crosstab cell as a number: either decimal mark; anything unreadable gives 0.
    double cellValue(QString text)
    {
        text = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = text.toDouble(&ok);
        return ok && std::isfinite(v) ? v : 0.0;
    }

    // A report division. A zero divisor (no sentence, a run quicker than the clock's step) shows 0 on
    // that line so that the rest of the report still follows.
    double quotient(double a, double b)
    {
        return b == 0 ? 0.0 : a / b;
    }
} // namespace

// Brings the options of the main analysis into the structure that the phrase criteria use too, so
// ApplySelectionCriteria need not know where its criteria come from. maxItemCriterion chooses the
// ranking: 0 by frequency, 1 by cases, 2 by TF-IDF, and other values by a crosstab statistic.
SelectionCriteria MainSelectionCriteria(const TextProcessingOptions& o)
{
    SelectionCriteria c;
    c.addWords = o.forceIncludeOn();
    c.addByFrequency = o.MinStatF;
    c.addMinimum = o.MinStat;
    c.removeItems = o.ForceExclude;
    c.removeByFrequency = o.MinStatF2;
    c.removeMinimum = o.MinStat2;
    c.percentLimit = o.ForceExclude2;
    c.maxPercent = o.MaxPct;
    c.keepMaximum = o.MaxItems;
    c.maximumItems = o.NMaxItem;
    c.maxItemCriterion = o.MaxItemCriteria;
    c.predictingVariable = o.PredictingVar;
    return c;
}

// Gives the percentage and the maximum their starting numbers without setting the switches
// percentLimit and keepMaximum, which stay at the structure's own defaults.
SelectionCriteria PhraseSelectionCriteriaDefaults()
{
    SelectionCriteria c;
    c.removeItems = true;
    c.maxPercent = 70;
    c.maximumItems = 500;
    c.maxItemCriterion = 1;
    return c;
}

// Frequency times the base-10 logarithm of processed cases over cases with the item: 8 occurrences
// in 10 of 1000 cases give 8 x 2 = 16. An item found in every case gets 0, since the logarithm of
// 1 is 0. The check keeps a zero out of the division and the logarithm.
double TfIdf(double frequency, double cases, int processedCases)
{
    if (cases <= 0 || processedCases <= 0)
        return 0;
    return frequency * std::log10(double(processedCases) / cases);
}

// Works in a fixed order: words are copied in from the leftover list, items under the minimum go,
// then those in too many cases, then those beyond the maximum number. Only after that are the
// added words that survived taken out of the leftover list, so a word that was added and then
// removed again stays a leftover. On entry, statistic 3 must be 0 for the engine's categories.
void ApplySelectionCriteria(FastStringList& included, FastStringList& leftover, const SelectionCriteria& c,
    int processedCases, const CrosstabStatisticRows& crosstab, QString& addedWords, SelectionLeftOut* leftOut,
    WorkReporter* reporter)
{
    // The statistic compared with the minimum: 1 is the frequency, 2 the number of cases.
    const int addStat = c.addByFrequency ? 1 : 2;
    // Number of cases only when items are removed and not by frequency; in the other combinations
    // it is the frequency. It also breaks ties in the crosstab ranking below.
    const int removeStat = c.removeItems && !c.removeByFrequency ? 2 : 1;
    // The lists must stay unsorted while items are appended and ranked by statistics; both are
    // sorted again at the end.
    included.setSorted(false);
    leftover.setSorted(false);
    if (leftOut)
        *leftOut = {};
    // The engine's categories, known by their records: the ranking by a crosstab statistic marks
    // categories with statistic 3 as it marks added words, and a word may bear a category's name.
    QSet<const void*> categoryRecords;
    // Taken before words are added. Records are compared rather than positions because sorting and
    // deleting change the positions.
    for (int i = 0; i < included.count(); ++i)
        if (included.GetStat(i, 3) == 0.0)
            categoryRecords.insert(included.record(i));
    // Counts an item the criteria take out, unless the run never met it (no frequency).
    const auto tellLeftOut = [&](int i) {
        if (!leftOut || included.GetStat(i, 1) <= 0)
            return;
        if (categoryRecords.contains(included.record(i)))
            leftOut->categories << included.at(i);
        else
            ++leftOut->words;
    };
    // Wraps a deletion test so that an item is counted as left out at the moment it is found to
    // go. This needs DeleteWhere to ask once per item, with the item still in place.
    const auto removes = [&tellLeftOut](bool remove, int i) {
        if (remove)
            tellLeftOut(i);
        return remove;
    };

    if (c.addWords) {
        // The leftover list is only read here, so its positions still hold for the second pass
        // below. The minimum itself is enough: with a minimum of 5, a word with 5 is added and one
        // with 4 is not.
        for (int i = leftover.count() - 1; i >= 0; --i) {
            if (leftover.GetStat(i, addStat) < c.addMinimum)
                continue;
            const int index = included.add(leftover.at(i));
            // The statistics are carried over, so the added word goes through the removal rules
            // below on its own numbers.
            for (int n : { 1, 2, 5 })
                included.SetIntPair(index, n, leftover.GetStat(i, n));
            included.SetIntPair(index, 3, 1.0);
            // A mark separate from statistic 3, which the crosstab ranking also sets to 1 on
            // categories.
            included.setObject(index, kAddedWordEntry);
        }
    }

    // Without "Remove any items with" only items that never occurred go: a weighted frequency below 1
    // is still an occurrence.
    included.DeleteWhere([&](int i) {
        return removes(
            c.removeItems ? included.GetStat(i, removeStat) < c.removeMinimum : included.GetStat(i, 1) <= 0, i);
    });

    // "Occurring in more than N% of cases": with x = processed x N / 100, an item goes when its number of
    // cases reaches the next whole number above x, or x - 1 when x is whole (so 200 cases at 30% remove an
    // item found in 59). Whether x is whole is decided on integers, so that no rounding of the division
    // moves the limit.
    if (c.percentLimit) {
        // Multiplied in 64 bits, as many cases times a percentage can pass the 32-bit range. With
        // 250 cases at 33% the product is 8250, not a multiple of 100, so the limit is 82 + 1 = 83
        // and an item found in 83 cases goes.
        const qint64 scaled = qint64(processedCases) * c.maxPercent;
        const qint64 limit = scaled % 100 == 0 ? scaled / 100 - 1 : scaled / 100 + 1;
        included.DeleteWhere([&](int i) { return removes(std::llround(included.GetStat(i, 2)) >= limit, i); });
    }

    // The ranking is done only when there are too many items. The deletion below keeps the first
    // maximumItems positions, so each sort has to bring the items to keep to the front.
    if (c.keepMaximum && included.count() > c.maximumItems) {
        switch (c.maxItemCriterion) {
        case 0:
            included.SortByTwoStats(1, 5, false);
            break;
        case 1:
            included.SortByTwoStats(2, 1, false);
            break;
        case 2:
            included.SortByTwoStats(5, 1, false);
            break;
        default: {
            QList<QPair<QString, QString>> rows;
            // Criterion 3 asks for crosstab item 1, 4 for item 2, and so on. If no function was
            // given or nothing was computed, statistic 5 still holds the TF-IDF and the ranking
            // uses that.
            const bool computed = crosstab && crosstab(c.maxItemCriterion - 2, c.predictingVariable, rows);
            if (computed) {
                // Find needs the sorted order, which also puts entries of the same name next to
                // each other for the loop below.
                included.setSorted(true);
                for (const auto& row : rows) {
                    int index = 0;
                    if (!included.Find(row.first, index))
                        continue;
                    // The sign is dropped, so a strong negative value ranks as high as a positive
                    // one: "-2,5" becomes 2500. It replaces the TF-IDF in statistic 5.
                    const double value = std::fabs(cellValue(row.second)) * 1000.0;
                    for (; index < included.count() && included.compareStrings(included.at(index), row.first) == 0;
                         ++index) {
                        included.SetIntPair(index, 5, value);
                        included.SetIntPair(index, 3, 1.0);
                    }
                }
            }
            included.SortByTwoStats(5, removeStat, false);
            break;
        }
        }
        // The test is on the position in the ranking, so it relies on DeleteWhere passing the
        // positions from before the deletion.
        included.DeleteWhere([&](int i) { return removes(i >= c.maximumItems, i); });
    }
    if (leftOut)
        leftOut->categories.sort();

    // Cleared even when no words are added, so that text from an earlier run does not reach
    // IndexAddedWords.
    addedWords.clear();
    if (c.addWords) {
        included.setSorted(true);
        // Not started yet, so the first word reports progress at once; after that at least 300 ms
        // pass between reports.
        QElapsedTimer shown;
        // The words added leave the leftover list together, after the loop.
        const int count = leftover.count();
        // Flags instead of deletions, so the positions in the leftover list hold until the loop
        // ends.
        std::vector<char> moved(size_t(count), 0);
        for (int i = count - 1; i >= 0; --i) {
            int index = 0;
            bool added = false;
            // A word counts as added if an entry of its name is still included with mark 1.
            // Several entries may share the name, so all neighbours that compare equal are looked
            // at.
            if (included.Find(leftover.at(i), index))
                for (; index < included.count() && included.compareStrings(included.at(index), leftover.at(i)) == 0;
                     ++index)
                    added = added || included.GetStat(index, 3) == 1.0;
            if (added) {
                addedWords += leftover.at(i) + kWordListsCrLf;
                moved[size_t(i)] = 1;
            }
            // The clock is read every 256 words: reading it for each of tens of thousands showed.
            if (reporter && (!shown.isValid() || ((count - i) % 256 == 0 && shown.elapsed() >= 300))) {
                reporter->progress(
                    QCoreApplication::translate("WordLists", "Adding words"), false, (count - i) * 100.0 / count);
                shown.start();
            }
        }
        leftover.DeleteWhere([&](int i) { return moved[size_t(i)] != 0; });
    }
    included.setSorted(true);
    leftover.setSorted(true);
}

// Fills both lists of the outcome afresh. Mode 0 uses the options of the main analysis and also
// lists the categories not met, mode 1 takes the phrase criteria from the window, and any other
// mode keeps the items as the engine gave them.
void BuildWordLists(const EngineCategoryTable& categories, const QString& leftovers, int mode, RunOutcome& outcome,
    const TextProcessingOptions& options, const CompiledDictionaries& compiled, RunWindow& window,
    WorkReporter& reporter)
{
    SelectionCriteria criteria;
    bool anyCriteria = true;
    if (mode == 0) {
        criteria = MainSelectionCriteria(options);
        // Without a compiled category the included items are the words themselves.
        if (compiled.IncludedList.isEmpty())
            criteria.addWords = true;
    } else if (mode == 1) {
        criteria = window.phraseSelectionCriteria();
    } else {
        anyCriteria = false;
    }

    window.setWaitCursor(true);
    FastStringList& included = *outcome.included;
    FastStringList& leftover = *outcome.leftover;
    const int processedCases = outcome.results.ProcessedCaseCount;
    included.Clear();
    leftover.Clear();
    // Unsorted while filling, so that items are appended in the engine's order; the branches below
    // end with both lists sorted.
    included.setSorted(false);
    leftover.setSorted(false);
    included.setCaseSensitive(options.CaseSensitive);
    leftover.setCaseSensitive(options.CaseSensitive);

    fillItems(included, categories.names, categories.frequencies, categories.records, true, processedCases);
    fillLeftovers(leftover, leftovers, processedCases);
    if (mode == 0) {
        // The compiled categories that the run did not meet (before any selection criterion).
        QStringList& empty = outcome.emptyCategories;
        // A compiled category is met if an included item of its name has a frequency above 0.
        // Without case sensitivity both sides are case-folded, so "Love" matches "LOVE", while the
        // list keeps the compiled spelling.
        empty.clear();
        const bool exact = options.CaseSensitive;
        QSet<QString> met;
        for (int i = 0; i < included.count(); ++i)
            if (included.GetStat(i, 1) > 0)
                met.insert(exact ? included.at(i) : included.at(i).toCaseFolded());
        const FastStringList& compiledItems = compiled.IncludedList;
        for (int i = 0; i < compiledItems.count(); ++i)
            if (!met.contains(exact ? compiledItems.at(i) : compiledItems.at(i).toCaseFolded()))
                empty << compiledItems.at(i);
        empty.sort();
    }

    if (anyCriteria) {
        // The crosstab window computes the statistic under the hourglass; its computed state is then
        // that of the ranking, no longer of its own table.
        const CrosstabStatisticRows crosstab
            = [&window](int item, const QString& variable, QList<QPair<QString, QString>>& rows) {
                  window.setWaitCursor(true);
                  const bool computed = window.crosstabStatisticRows(item, variable, rows);
                  window.setWaitCursor(false);
                  window.resetCrosstabComputed();
                  return computed;
              };
        ApplySelectionCriteria(included, leftover, criteria, processedCases, crosstab, outcome.report.AddedWordsText,
            &outcome.report.LeftOut, &reporter);
    } else {
        // ApplySelectionCriteria would have reset these two; without criteria it must be done
        // here, or the report would keep the values of an earlier run.
        outcome.report.AddedWordsText.clear();
        outcome.report.LeftOut = {};
        included.setSorted(true);
        leftover.setSorted(true);
    }
    reporter.progress(QString(), false, 0);
    window.setWaitCursor(false);
}

// Uses up the words that ApplySelectionCriteria collected and has the engine turn them from
// leftovers into categories. The text is cleared at the end, so a second call finds nothing to do.
void IndexAddedWords(RunReport& report, bool caseSensitive, WorkReporter& reporter)
{
    if (report.AddedWordsText.isEmpty()) {
        reporter.progress(QString(), false, 0);
        return;
    }
    reporter.progress(QCoreApplication::translate("WordLists", "Indexing (it can be long)"), false, 0);
    FastStringList words;
    words.setCaseSensitive(caseSensitive);
    // The words were collected from the end of the leftover list, so they are put in order here.
    // Duplicates are accepted so that no collected line is dropped.
    words.setSorted(true);
    words.setDuplicates(StatStringList::Duplicates::Accept);
    words.addStrings(itemLines(report.AddedWordsText));
    ContentAnalysis_DbWaitForIndexingToFinish(kDefaultEngine);
    // Taken after the wait for indexing, so the waiting time is not part of the move.
    report.LeftoverMoveStartTime = NowAsDays();
    ContentAnalysis_ConvertLeftoverToCategory(words.strings().join(kWordListsCrLf), true, kDefaultEngine);
    report.AddedWordsText.clear();
    reporter.progress(QString(), false, 0);
}

// Copies the engine's counters into the report's totals and then writes the report text from them.
// The start and end times of the run must already be set, because the processing time comes from
// them.
void ReadEngineTotals(RunOutcome& outcome, const TextProcessingOptions& options, bool hitCounts)
{
    EngineTotals& t = outcome.report.RunTotals;
    const quint32 tokens = ContentAnalysis_NumberOfTokens(kDefaultEngine);
    t.TotalTokens = tokens;
    t.TotalTokens64 = tokens;
    t.ExclusionHitCount = ContentAnalysis_NumberOfExclusionHits(kDefaultEngine);
    t.SentenceCount = qint32(ContentAnalysis_NumberOfSentences(kDefaultEngine));
    t.ParagraphCount = qint32(ContentAnalysis_NumberOfParagraphsNotEmpty(kDefaultEngine));
    t.TypeCount = qint32(ContentAnalysis_NumberOfTypes(kDefaultEngine));
    t.ExclusionHitCount = ContentAnalysis_NumberOfExclusionHits(kDefaultEngine);
    t.UniqueLeftoverCount = ContentAnalysis_NumberOfUniqueLeftovers(kDefaultEngine);
    t.TokenHitCount = ContentAnalysis_NumberOfTokenHits(kDefaultEngine);
    t.SentenceHitCount = qint32(ContentAnalysis_NumberOfSentenceHits(kDefaultEngine));
    t.ParagraphHitCount = qint32(ContentAnalysis_NumberOfParagraphHits(kDefaultEngine));
    t.RecordHitCount = qint32(ContentAnalysis_NumberOfRecordHits(kDefaultEngine));
    t.DocumentHitCount = qint32(ContentAnalysis_NumberOfDocumentHits(kDefaultEngine));
    t.DocumentCount = qint32(ContentAnalysis_NumberOfDocuments(kDefaultEngine));
    // The times are in days, and a day has 86400 seconds: a difference of 0.0005 is 43.2 seconds.
    t.ProcessingSeconds = (outcome.results.RunEndTime - outcome.results.RunStartTime) * 86400.0;
    // Last, since the report reads the totals filled above.
    BuildCollectionStatistics(outcome, options, hitCounts);
}

// Follows the user's locale but forces group separators on: with one decimal, 1234567.89 reads
// 1,234,567.9 in a US English locale.
QString FormatGrouped(double value, int decimals)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

// The counterpart without group separators: the same number reads 1234567.9.
QString FormatFixed(double value, int decimals)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

// Writes the report line by line straight into the outcome, from totals that must have been read
// before. Counts go through FormatGrouped or QString::number and most ratios through quotient, so
// an empty run still gives a complete report.
void BuildCollectionStatistics(RunOutcome& outcome, const TextProcessingOptions& options, bool hitCounts)
{
    const EngineTotals& t = outcome.report.RunTotals;
    const RunResults& run = outcome.results;
    QString& s = outcome.report.CollectionStatisticsText;
    s.clear();
    auto line = [&s](const QString& text) { s += text + kWordListsCrLf; };
    // The report is read by the user: every line in the user's language.
    auto filled = [](const char* format, const QString& value) {
        // The formats are marked for translation where they are passed in, because the translation
        // tools cannot see a text that arrives as a variable. In "%1%" just the %1 is replaced, so
        // 12.5 gives "12.5%".
        return QCoreApplication::translate("WordLists", format).arg(value);
    };
    try {
        line(QCoreApplication::translate("WordLists", "COLLECTION STATISTICS"));
        line(filled(QT_TRANSLATE_NOOP("WordLists", "     Total number of cases: %1"), FormatGrouped(run.ProcessedCaseCount)));
        line(filled(QT_TRANSLATE_NOOP("WordLists", "     Total number of non-empty cases: %1"), FormatGrouped(run.NonEmptyCaseCount)));
        // Duplicates are counted either as documents or as paragraphs, so at most one of the two
        // duplicate lines appears, next to the total it belongs to.
        if (run.DuplicateCount > 0 && run.DuplicatesAreDocuments)
            line(QCoreApplication::translate("WordLists", "     Duplicate documents: ")
                + QString::number(run.DuplicateCount));
        line(filled(QT_TRANSLATE_NOOP("WordLists", "     Total number of paragraphs: %1"), FormatGrouped(t.ParagraphCount)));
        if (run.DuplicateCount > 0 && !run.DuplicatesAreDocuments)
            line(QCoreApplication::translate("WordLists", "     Duplicate paragraphs: ")
                + FormatGrouped(run.DuplicateCount));
        if (hitCounts) {
            // The "no hits" figure is the rest of the total: 45 hits among 120 sentences print as
            // "45 / 75".
            line(QCoreApplication::translate("WordLists", "\r\nTotal number of sentence hits/no hits: ")
                + QString::number(t.SentenceHitCount) + QStringLiteral(" / ")
                + QString::number(t.SentenceCount - t.SentenceHitCount));
            line(QCoreApplication::translate("WordLists", "Total number of paragraph hits/no hits: ")
                + QString::number(t.ParagraphHitCount) + QStringLiteral(" / ")
                + QString::number(t.ParagraphCount - t.ParagraphHitCount));
            line(QCoreApplication::translate("WordLists", "Coded sentences: ") + QString::number(t.SentenceHitCount));
            line(QCoreApplication::translate("WordLists", "Coded paragraphs: ") + QString::number(t.ParagraphHitCount)
                + kWordListsCrLf);
        }
        line(filled(QT_TRANSLATE_NOOP("WordLists", "     Total number of sentences: %1"), FormatGrouped(t.SentenceCount)));
        line(filled(QT_TRANSLATE_NOOP("WordLists", "     Total number of words (token): %1"), FormatGrouped(t.TotalTokens)));
        const double types = ContentAnalysis_NumberOfTypes(kDefaultEngine);
        line(filled(QT_TRANSLATE_NOOP("WordLists", "     Total number of word forms (type): %1"), FormatGrouped(types)));
        // Three decimals, as the ratio does not exceed 1 in normal text: 5000 word forms among
        // 40000 words give 0.125.
        line(filled(QT_TRANSLATE_NOOP("WordLists", "     Type/Token Ratio: %1"), FormatFixed(quotient(types, t.TotalTokens), 3)));
        line(filled(QT_TRANSLATE_NOOP("WordLists", "     Total words excluded: %1"), FormatGrouped(double(t.ExclusionHitCount))));
        line(filled(QT_TRANSLATE_NOOP("WordLists", "     Percentage of words excluded: %1%"),
            FormatGrouped(quotient(double(t.ExclusionHitCount), t.TotalTokens) * 100, 1)));
        line(filled(QT_TRANSLATE_NOOP("WordLists", "     Words per sentence: %1"), FormatFixed(quotient(t.TotalTokens, t.SentenceCount), 1)));
        line(filled(QT_TRANSLATE_NOOP("WordLists", "     Words per paragraph: %1"), FormatGrouped(quotient(t.TotalTokens, t.ParagraphCount), 1)));
        line(
            filled(QT_TRANSLATE_NOOP("WordLists", "     Words per non-empty case: %1"), FormatGrouped(quotient(t.TotalTokens, run.NonEmptyCaseCount))));
        line(QString());
        line(QCoreApplication::translate("WordLists", "PERFORMANCE"));
        line(filled(QT_TRANSLATE_NOOP("WordLists", "     Processing time: %1 seconds"), FormatFixed(t.ProcessingSeconds, 1)));
        line(filled(
            QT_TRANSLATE_NOOP("WordLists", "     Processing speed: %1 words/second"), FormatGrouped(quotient(t.TotalTokens, t.ProcessingSeconds))));
        const double tokens = t.TotalTokens;
        const double excluded = double(t.ExclusionHitCount);
        // The closing section depends on whether categorization was on: coverage by the
        // dictionary, or coverage by the words kept.
        if (options.CategorizationActive) {
            line(QString());
            line(QCoreApplication::translate("WordLists", "DICTIONARY COVERAGE"));
            line(filled(
                QT_TRANSLATE_NOOP("WordLists", "     Percentage of all words: %1%"), FormatFixed(quotient(double(t.TokenHitCount), tokens) * 100, 1)));
            line(filled(QT_TRANSLATE_NOOP("WordLists", "          with excluded words: %1%"),
                FormatFixed(quotient(tokens - t.UniqueLeftoverCount, tokens) * 100, 1)));
            // Excluded words leave the divisor: with 1000 words, 400 excluded and 150 hits, this
            // line gives 25.0% where the share of all words is 15.0%.
            line(filled(QT_TRANSLATE_NOOP("WordLists", "     Percentage of words not excluded: %1%"),
                FormatFixed(quotient(double(t.TokenHitCount), tokens - excluded) * 100, 1)));
            line(filled(QT_TRANSLATE_NOOP("WordLists", "     Percentage of sentences: %1%"),
                FormatFixed(quotient(t.SentenceHitCount, t.SentenceCount) * 100, 1)));
            line(filled(QT_TRANSLATE_NOOP("WordLists", "     Percentage of paragraphs: %1%"),
                FormatFixed(quotient(t.ParagraphHitCount, t.ParagraphCount) * 100, 1)));
            // Added without line(), so the report does not end in a line break; the documents line
            // below therefore puts its break in front.
            s += filled(QT_TRANSLATE_NOOP("WordLists", "     Percentage of cases: %1%"),
                FormatFixed(quotient(t.RecordHitCount, run.NonEmptyCaseCount) * 100, 1));
            if (t.DocumentCount != run.NonEmptyCaseCount)
                s += kWordListsCrLf
                    + filled(QT_TRANSLATE_NOOP("WordLists", "     Percentage of documents: %1%"),
                        FormatFixed(quotient(t.DocumentHitCount, t.DocumentCount) * 100, 1));
        } else {
            line(QString());
            line(QCoreApplication::translate("WordLists", "WORD COVERAGE"));
            line(filled(QT_TRANSLATE_NOOP("WordLists", "     Percentage of all words: %1%"),
                FormatFixed(quotient(tokens - (excluded + t.UniqueLeftoverCount), tokens) * 100, 1)));
            line(filled(QT_TRANSLATE_NOOP("WordLists", "          with excluded words: %1%"),
                FormatFixed(quotient(tokens - t.UniqueLeftoverCount, tokens) * 100, 1)));
            // The last line here also goes without a line break.
            s += filled(QT_TRANSLATE_NOOP("WordLists", "     Percentage of words not excluded: %1%"),
                FormatFixed(quotient(tokens - (excluded + t.UniqueLeftoverCount), tokens - excluded) * 100, 1));
        }
    } catch (const std::exception&) {
        // The report keeps the lines built so far.
    }
}

// Has the engine build its table of item frequencies per record and blocks until it is done. A
// table that exists already is kept without comparing it with the list.
void ComputeRecordFrequencyTable(FastStringList& included, WorkReporter& reporter)
{
    if (ContentAnalysis_RecordCategoryFrequenciesTableExists(kDefaultEngine))
        return;
    // Sorted before the kinds and the text are built, since the two describe the same items
    // position by position.
    included.setSorted(true);
    reporter.progress(QCoreApplication::translate("WordLists", "Computing record frequency table"), false, 0);
    // An added word and a category of the same name each get their own counts (see IsAddedWordEntry).
    QSet<QString> words;
    for (int i = 0; i < included.count(); ++i)
        if (IsAddedWordEntry(included, i))
            words.insert(included.at(i));
    // One letter per item: W for an added word, C for another item that shares its name with an
    // added word, ? for the rest. A category HATE, a category LOVE and an added word LOVE, in that
    // order, give "?CW". Without added words the names are enough and this stays empty.
    QByteArray kinds;
    if (!words.isEmpty())
        for (int i = 0; i < included.count(); ++i)
            kinds.append(IsAddedWordEntry(included, i) ? 'W' : words.contains(included.at(i)) ? 'C' : '?');
    const QString text = included.strings().join(kWordListsCrLf);
    // The call by names alone serves when there are no kinds, and also when the engine does not
    // accept the call with them.
    if (kinds.isEmpty() || !ContentAnalysis_CreateRecordItemFrequenciesTable(text, kinds, kDefaultEngine))
        ContentAnalysis_CreateRecordCategoryFrequenciesTable(text, kDefaultEngine);
    // The engine works on its own meanwhile; this thread asks every 300 ms and leaves the loop
    // only when the engine reports the table finished.
    while (!ContentAnalysis_RecordCategoryFrequenciesTableIsFinished(kDefaultEngine)) {
        const int p = ContentAnalysis_RecordCategoryFrequenciesTableProgress(kDefaultEngine);
        reporter.progress(
            QCoreApplication::translate("WordLists", "Computing record frequency table ") + QString::number(p), false,
            p);
        QThread::msleep(300);
    }
    reporter.progress(QString(), false, 0);
}

} // namespace vx
