// The shown results of the last analysis run.
#include "engine/run/AnalysisResults.h"

#include "engine/run/RunOutcome.h"

namespace vx
{

AnalysisResults::AnalysisResults(RunOutcome& lastOutcome)
    : IncludedList(*lastOutcome.included)
    , LeftoverList(*lastOutcome.leftover)
{
}

void AnalysisResults::clear()
{
    IncludedList.Clear();
    LeftoverList.Clear();
    DictionaryCategoryIndex.Clear();
    TotalTokens = ExclusionHits = TotalWords = Types = 0;
    CasesProcessed = ExcludedCases = 0;
    Seconds = 0;
}

} // namespace vx
