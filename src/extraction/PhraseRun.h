// The phrase extraction run: hands the plain text of every document variable of every case to the
// engine's phrase extractor, lets it analyse, keeps its phrases in FoundPhrases and writes the phrase
// work files "Hits.pos" and "Hits.sec" into the work folder.
#pragma once

#include "data/text/FieldText.h"
#include "extraction/DictionaryPhrases.h"
#include "extraction/FoundPhrases.h"
#include "extraction/PhraseWorkFiles.h"

#include <QString>
#include <QStringList>

class QRandomGenerator;

namespace vx
{

class DataModule;
struct ProgressState;
class WorkReporter;

struct PhraseRunOptions {
    int minWords = 2;
    int maxWords = 5;
    int minimum = 3; // the window's minimum
    bool minimumCountsCases = false; // "Min cases:" rather than "Min frequency:"
    int maxPhrases = 1000;
    bool removeDictionaryPhrases = false;
    bool sampleOnly = false;
    int skipSize = 5;
    QStringList textVariables;
    QString workFolder; // where "Hits.pos" and "Hits.sec" go; none written when empty
    CaseReading reading; // how the documents are read (the session's caseReading())
};

struct PhraseRunResult {
    qint64 processedCases = 0; // the cases handed to the extractor (with sampling, the sampled ones)
    bool stopped = false; // the case walk ended on Stop
    // The analysis ended on Stop: no phrases are listed, and the work files are written empty.
    bool analysisStopped = false;
    QString workFileError; // a work file that could not be written
};

// The run over the cases of the project's table dm, its progress (with the Stop button) told to
// `reporter` during the case walk and the analysis: the walk clears the stop flag of `progress` and ends
// when it is set; a Stop during the analysis stops it (analysisStopped). The percentages count the
// cases in view (progress's filtered count, else the table's); a sample is drawn with `random`. The
// project table is detached from its controls during the walk and attached again however the run
// ends. Engine failures raise to the caller after the extractor was destroyed.
PhraseRunResult runPhraseExtraction(DataModule& dm, const PhraseRunOptions& options,
    const DictionaryPhrases& dictionaryPhrases, FoundPhrases& found, PhraseWorkFile& positions,
    PhraseWorkFile& sections, ProgressState& progress, WorkReporter& reporter, QRandomGenerator& random);

// The progress text of an analysis step of the extractor ("Sorting (wait)"...); empty for a step the
// run does not show.
QString phraseStepText(int step);

} // namespace vx
