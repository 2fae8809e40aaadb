// The word lists and totals of the last analysis run as the windows show them: the Frequencies grid,
// the crosstab, the keyword-in-context and topic windows read them from the session.
#pragma once

#include "engine/lists/FastStringList.h"

#include <QtGlobal>

namespace vx
{

struct RunOutcome;

// The word lists and totals of the last analysis run, read by the Frequencies grid and most windows.
// The lists are those of the session's last outcome; the totals are copied from it when a run ends.
struct AnalysisResults {
    explicit AnalysisResults(RunOutcome& lastOutcome);

    // Included words or categories and leftover words; statistic 1 frequency (summed weight), 2 number
    // of cases, 5 TF-IDF. These are the last outcome's own lists, not copies.
    FastStringList& IncludedList;
    FastStringList& LeftoverList;
    // Category names of the categorization dictionary, each with its position in the dictionary tree
    // as its object.
    FastStringList DictionaryCategoryIndex;
    qint64 TotalTokens = 0; // the engine's token count
    qint64 ExclusionHits = 0; // tokens removed by the exclusion list
    qint64 TotalWords = 0; // every word of the texts processed
    qint64 Types = 0;
    int CasesProcessed = 0;
    int ExcludedCases = 0;
    double Seconds = 0;

    qint64 wordsProcessed() const { return TotalTokens - ExclusionHits; }
    void clear();
};

} // namespace vx
