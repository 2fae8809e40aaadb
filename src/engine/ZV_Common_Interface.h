// The program's only door to the engine library: loads it on first use, binds every entry point by
// name, and offers one wrapper per entry point the program calls. Wrappers copy every text or array
// result into the program's own types and release the library's object at once. When the library
// cannot be loaded every wrapper returns its neutral value (empty, false, 0, a null handle).
#pragma once

#include "engine/zvTypes.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <stdexcept>

namespace vx
{

using EngineHandle = quint32;
// The handle that addresses the library's default instance: the one last made the default with
// ContentAnalysis_SetDefaultInstanceId (the main run's, or a secondary session's while it is open).
inline constexpr EngineHandle kDefaultEngine = 0;
// The library's built-in instance, which is never destroyed; made the default again with this handle.
inline constexpr EngineHandle kBuiltInEngine = 0;

// Raised when the library lacks an entry point ("function X not found", "procedure X not found"),
// and by LoadEngineLibrary(true) when it cannot be loaded at all.
class EngineLibraryError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// True when the library is bound. A library that cannot be found gives false (the program runs
// without it) unless raiseWhenMissing asks for the "Unable to load libZV_Common.so" error.
bool LoadEngineLibrary(bool raiseWhenMissing = false);
void UnloadEngineLibrary();
bool EngineLibraryIsLoaded();
// Tests and tools may point the binding at one library file; empty restores the usual search
// (the program's folder, then the build's library folder, then the system's search path).
void SetEngineLibraryPath(const QString& path);
// The number of entry points the binding looks up.
int EngineEntryPointCount();

// Instances.
EngineHandle ContentAnalysis_Create();
EngineHandle ContentAnalysis_CreateClone(EngineHandle source);
void ContentAnalysis_SetDefaultInstanceId(EngineHandle handle);
void ContentAnalysis_Destroy(EngineHandle handle);
void ContentAnalysis_Clear(EngineHandle handle);

// Settings.
void ContentAnalysis_SetAcceptedCharacters(const QString& chars, EngineHandle handle);
void ContentAnalysis_SetEmbeddedCharacters(const QString& chars, EngineHandle handle);
void ContentAnalysis_SetAcceptNumericalCharacters(bool on, EngineHandle handle);
void ContentAnalysis_SetCaseSensitive(bool on, EngineHandle handle);
// With it on, ContentAnalysis_CategoriesAndFrequenciesFromText also lists the text's leftover words
// (off in a new instance and in a clone).
void ContentAnalysis_SetProcessLeftovers(bool on, EngineHandle handle);
void ContentAnalysis_SetTextInBracketsOnly(bool on, EngineHandle handle);
void ContentAnalysis_SetTextNotInBracesOnly(bool on, EngineHandle handle);
void ContentAnalysis_SetTextNotInBracketsOnly(bool on, EngineHandle handle);
void ContentAnalysis_SetLemmatizerFileName(const QString& name, EngineHandle handle);
void ContentAnalysis_SetLemmatizerIsActive(bool on, EngineHandle handle);
void ContentAnalysis_SetStemmerLanguage(const QString& language, EngineHandle handle);
void ContentAnalysis_SetStemmerIsActive(bool on, EngineHandle handle);
void ContentAnalysis_SetExclusionList(const QString& lines, EngineHandle handle);
void ContentAnalysis_SetSubstitutionList(const QString& lines, EngineHandle handle);
void ContentAnalysis_SetSubstitutionIsActive(bool on, EngineHandle handle);
void ContentAnalysis_SetDictionaryCustom(const QString& dictionary, EngineHandle handle);
void ContentAnalysis_SetUseRecordWeight(bool on, EngineHandle handle);
void ContentAnalysis_SetRecordWeight(double weight, EngineHandle handle);
void ContentAnalysis_SetWorkOnDisk(bool on, EngineHandle handle);
void SetDebugModeIsActive(bool on);
// The number of threads that read the documents of a batch (0: all cores, 1: the caller's thread
// only); a library that does not offer the choice ignores it.
void SetEngineThreadCount(int threads);

// Batch.
void ContentAnalysis_BeginUpdate(EngineHandle handle);
void ContentAnalysis_ProcessTextString(
    const QString& text, qint32 record, qint32 documentVariable, bool flag, EngineHandle handle);
// The same for a text already in UTF-8 (made on another thread, say): the bytes go as they are, read
// by the engine up to the first NUL byte.
void ContentAnalysis_ProcessTextUtf8(
    const QByteArray& utf8, qint32 record, qint32 documentVariable, bool flag, EngineHandle handle);
void ContentAnalysis_EndUpdate(EngineHandle handle);

// Work database.
void ContentAnalysis_DbFileName(const QString& fileName, EngineHandle handle);
void ContentAnalysis_DbOpen(EngineHandle handle);
void ContentAnalysis_DbClose(EngineHandle handle);
void ContentAnalysis_DbWaitForIndexingToFinish(EngineHandle handle);
bool ContentAnalysis_DbIndexingIsFinished(EngineHandle handle);
double ContentAnalysis_DbIndexingETC(EngineHandle handle);

// Counters.
quint32 ContentAnalysis_NumberOfTokens(EngineHandle handle);
quint32 ContentAnalysis_NumberOfTokensInDocument(EngineHandle handle);
quint32 ContentAnalysis_NumberOfTypes(EngineHandle handle);
quint32 ContentAnalysis_NumberOfUniqueLeftovers(EngineHandle handle);
quint32 ContentAnalysis_NumberOfExclusionHits(EngineHandle handle);
quint32 ContentAnalysis_NumberOfTokenHits(EngineHandle handle);
quint32 ContentAnalysis_NumberOfSentences(EngineHandle handle);
quint32 ContentAnalysis_NumberOfSentenceHits(EngineHandle handle);
quint32 ContentAnalysis_NumberOfParagraphsNotEmpty(EngineHandle handle);
quint32 ContentAnalysis_NumberOfParagraphHits(EngineHandle handle);
quint32 ContentAnalysis_NumberOfDocuments(EngineHandle handle);
quint32 ContentAnalysis_NumberOfDocumentHits(EngineHandle handle);
quint32 ContentAnalysis_NumberOfRecordHits(EngineHandle handle);

// Text results (lines separated by CR LF), as output parameters after the handle.
void ContentAnalysis_Categories(EngineHandle handle, QString& result);
void ContentAnalysis_Leftovers(qint32 option1, qint32 option2, EngineHandle handle, QString& result);
// The categories the run met, in the order of ContentAnalysis_Categories, each with its summed
// frequency and its number of records, in one call.
struct EngineCategoryTable {
    QStringList names;
    QVector<double> frequencies;
    QVector<quint32> records;
};
void ContentAnalysis_CategoryTable(EngineHandle handle, EngineCategoryTable& result);
void ContentAnalysis_CategoriesAndFrequenciesFromText(const QString& text, EngineHandle handle, QString& result);
void ContentAnalysis_CategoryListOfExpressions(const QString& category, EngineHandle handle, QString& result);
void ContentAnalysis_Lemmatize(const QString& text, const QString& unused, EngineHandle handle, QString& result);
void ContentAnalysis_Stem(const QString& word, const QString& language, EngineHandle handle, QString& result);
void ContentAnalysis_StemmerLanguages(EngineHandle handle, QString& result);
void ContentAnalysis_Tokens(qint32 option, EngineHandle handle, QString& result);
void ContentAnalysis_TokenTransformations(EngineHandle handle, QString& result);
void ContentAnalysis_SparsedText(qint32 record, const QString& unit, EngineHandle handle, QString& result);
void ContentAnalysis_Sentences(const QString& text, qint32 option1, qint32 option2, QString& result);

// Per-item arrays: element i belongs to line i of the items.
void ContentAnalysis_CategoryFrequency(const QString& items, qint32 record, bool flag, qint32 option1, qint32 option2,
    EngineHandle handle, EngineDoubles& result);
void ContentAnalysis_CategoryFrequencyDefault(const QString& items, EngineHandle handle, EngineDoubles& result);
void ContentAnalysis_LeftoverFrequency(const QString& items, qint32 record, bool flag, qint32 option1, qint32 option2,
    EngineHandle handle, EngineDoubles& result);
void ContentAnalysis_LeftoverFrequencyDefault(const QString& items, EngineHandle handle, EngineDoubles& result);
void ContentAnalysis_CategoryNumberOfRecords(const QString& items, EngineHandle handle, EngineUInts& result);
void ContentAnalysis_LeftoverNumberOfRecords(const QString& items, EngineHandle handle, EngineUInts& result);
void ContentAnalysis_RecordCategoryFrequencies(qint32 record, EngineHandle handle, EngineDoubles& result);
// The cells of the record's row that are not 0, by item line, handed to `read` where the library's record
// table keeps them (a library without that entry point copies them into its result block, released after
// `read`), with the number of item lines of the table (every cell's item is below it; -1 when there is no
// table or the library does not say). False when the library does not offer the cells (an older library):
// the caller then reads the whole row above.
bool ContentAnalysis_ReadRecordItemFrequencies(qint32 record, EngineHandle handle,
    const std::function<void(const EngineItemFrequency* cells, qsizetype count, qsizetype lines)>& read);
// A record's row by its positive values: the row's length, its last value, then index and value of every
// other entry above 0 (empty when the record has no row). False, with the result empty, when the
// library lacks this entry point (the caller then reads the whole row).
bool ContentAnalysis_RecordCategoryPositiveFrequencies(qint32 record, EngineHandle handle, EngineDoubles& result);

// Locations ("W", "S", "P", "D" or "R").
void ContentAnalysis_CategoryLocation(const QString& items, const QString& unit, qint32 option, bool flag,
    qint32 option1, qint32 option2, EngineHandle handle, EngineExpressionLocations& result);
void ContentAnalysis_CategoryLocationSum(const QString& items, const QString& unit, qint32 option, bool flag,
    qint32 option1, qint32 option2, EngineHandle handle, EngineExpressionLocations& result);
void ContentAnalysis_LeftoverLocation(const QString& items, const QString& unit, qint32 option, bool flag,
    qint32 option1, qint32 option2, EngineHandle handle, EngineExpressionLocations& result);
void ContentAnalysis_LeftoverLocationSum(const QString& items, const QString& unit, qint32 option, bool flag,
    qint32 option1, qint32 option2, EngineHandle handle, EngineExpressionLocations& result);
void ContentAnalysis_LeftoverToCategoryLocation(const QString& items, const QString& unit, qint32 option, bool flag,
    qint32 option1, qint32 option2, EngineHandle handle, EngineExpressionLocations& result);
void ContentAnalysis_CategoryLocationDefault(
    const QString& items, const QString& unit, EngineHandle handle, EngineExpressionLocations& result);
void ContentAnalysis_LeftoverLocationDefault(
    const QString& items, const QString& unit, EngineHandle handle, EngineExpressionLocations& result);
void ContentAnalysis_LeftoverToCategoryLocationDefault(
    const QString& items, const QString& unit, EngineHandle handle, EngineExpressionLocations& result);
void ContentAnalysis_LocationOfCategories(const QString& unit, qint32 record, quint8 documentVariable, qint32 option1,
    qint32 option2, EngineHandle handle, EngineExpressionLocations& result);

// Background jobs with polls.
void ContentAnalysis_CreateFrequencyMatrix(
    const QString& items, EngineUIntMatrix& matrix, const QString& unit, qint32 window, EngineHandle handle);
bool ContentAnalysis_FrequencyMatrixIsFinished(EngineHandle handle);
void ContentAnalysis_CreateOccurrenceMatrix(
    const QString& items, EngineUIntMatrix& matrix, const QString& unit, qint32 window, EngineHandle handle);
bool ContentAnalysis_OccurrenceMatrixIsFinished(EngineHandle handle);
int ContentAnalysis_OccurrenceMatrixProgress(EngineHandle handle);
// The number of frequency (or occurrence) matrix jobs started on the default instance (handle 0) through
// the calls above so far. An instance runs one job of each kind at a time: a job started while another
// of its kind runs stops that one, whose matrix is then left with every cell 0.
quint64 EngineMatrixJobsStarted(bool frequency);
// Return when the instance's matrix job has ended (finished or stopped), at once when none runs. A
// library whose waits are stand-ins returns at once as well: the ..IsFinished polls tell the two apart.
void ContentAnalysis_WaitForFrequencyMatrixToFinish(EngineHandle handle);
void ContentAnalysis_WaitForOccurrenceMatrixToFinish(EngineHandle handle);
// Asks the instance's running matrix jobs to stop; they end soon after, finished, with their matrix
// all 0. False when the library cannot stop them (an older library): they then run to their end.
bool ContentAnalysis_StopJobs(EngineHandle handle);
void ContentAnalysis_CreateRecordCategoryFrequenciesTable(const QString& items, EngineHandle handle);
// The record table with one letter per item line in kinds: 'C' a category (the dictionary's hits only),
// 'W' a word (its occurrences, also once promoted to a category of its name), '?' the category of that
// name, else the word. False when the library lacks it (the caller then makes the table without kinds).
bool ContentAnalysis_CreateRecordItemFrequenciesTable(
    const QString& items, const QByteArray& kinds, EngineHandle handle);
bool ContentAnalysis_RecordCategoryFrequenciesTableIsFinished(EngineHandle handle);
int ContentAnalysis_RecordCategoryFrequenciesTableProgress(EngineHandle handle);
bool ContentAnalysis_RecordCategoryFrequenciesTableExists(EngineHandle handle);
void ContentAnalysis_DeleteRecordCategoryFrequenciesTable(EngineHandle handle);
void ContentAnalysis_ConvertLeftoverToCategory(const QString& words, bool flag, EngineHandle handle);
bool ContentAnalysis_LeftoverToCategoryIsFinished(EngineHandle handle);
int ContentAnalysis_LeftoverToCategoryProgress(EngineHandle handle);

// Other single calls.
bool ContentAnalysis_IsExpressionExcluded(const QString& word, EngineHandle handle);
void Lemmatizer_Lemmatize(const QString& text, const QString& lemmatizerName, QString& result);
void RegEx_Test(const QString& regex, const QString& sample, const QString& separator, QString& result);
// The last error the library recorded (a call with a handle that names no instance); empty when none.
// The program itself does not call it.
void ErrorMessage(QString& result);
void Math_NNMF(const EngineDoubleMatrix& V, qint32 k, qint32 iterations, qint32 p4, qint32 seed,
    const QString& folder, EngineDoubleMatrix& W);

// Phrase extractor (library-wide).
void PhraseExtractor_Create(qint32 minWords, qint32 maxWords, qint32 minFrequency, bool countsCases, qint32 option);
void PhraseExtractor_SetHapaxIsActive(bool on);
void PhraseExtractor_ExtractPhrases(const QString& text, qint32 record);
void PhraseExtractor_StartPhraseAnalysis(qint32 count);
// Stops a running analysis and returns when it has ended; its list and work files are then empty.
void PhraseExtractor_StopPhraseAnalysis();
bool PhraseExtractor_PhraseAnalysisIsFinished();
int PhraseExtractor_PhraseAnalysisStep();
int PhraseExtractor_PhraseAnalysisStepProgress();
void PhraseExtractor_PhraseList(QString& result);
// The texts of the phrase work files "Hits.pos" and "Hits.sec" for the listed phrases.
void PhraseExtractor_PhraseLocations(QString& result);
void PhraseExtractor_PhraseSections(QString& result);
void PhraseExtractor_Destroy();

// Language detector (library-wide).
void LanguageDetector_Create(const QString& proofFolder);
void LanguageDetector_Guess(const QString& text, qint32 limit, QString& result);
void LanguageDetector_Destroy();

} // namespace vx
