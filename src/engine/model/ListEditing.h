// The commands of the Exclusion and Substitution sheets apart from their widgets: adding, removing
// and editing entries with their change lines, and reading and writing the list files. Every change
// marks the model changed (the results go stale) and records a line that the list of dictionary
// changes can undo.
#pragma once

#include "engine/dictionary/DictionaryCompiler.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vx
{

class CategorizationModel;
class WorkReporter;

// ---- Exclusion list (kept sorted)

// The list's order: without regard to case, each entry once.
void SortExclusionList(QStringList& list);
// The entries of the Add/Edit memo: blanks inside a line become "_", one entry per non-empty line,
// the lines joined by blanks (the form the change lines carry).
QString ExclusionMemoWords(const QString& memo);
// Add: records "AE" with the memo's words (before they are checked), then adds each word that the
// list does not hold. Returns the number added.
int AddExclusionMemo(CategorizationModel& model, const QString& memo);
// Remove: records "DE" with the selected entries and deletes them. Returns the number removed.
int RemoveExclusionEntries(CategorizationModel& model, const QStringList& selected);
// Edit: records "EE" (old words, new words), deletes the selected entries and adds the memo's words.
bool EditExclusionEntries(CategorizationModel& model, const QStringList& selected, const QString& memo);
// Merge/Import: adds each non-empty line the list does not hold; one "AE" line for those added.
int MergeExclusionWords(CategorizationModel& model, const QStringList& words);
// Reads a list file by its extension: ".exc" line by line (UTF-8, else Windows-1252), ".stop" as
// UTF-8, anything else as a model file's "[EXCLUSION]" section. Raises FileError when unreadable.
QStringList ReadExclusionFile(const QString& fileName);
// Writes ".exc" (no byte-order mark) or ".stop" (UTF-8 after a byte-order mark), lines ended by
// CR LF. Raises FileError when the file cannot be written.
void WriteExclusionFile(const QStringList& entries, const QString& fileName, bool unicode);
// The file name with the extension the chosen filter forces.
QString ForceExtension(const QString& fileName, const QString& extension);

// ---- Substitution list

// The first data row whose substituted word equals the word exactly (case-sensitive), -1 when none.
int SubstitutionRowOf(const CategorizationModel& model, const QString& word);
// Adds a pair (both words case-folded unless the analysis is case sensitive). A present pair is
// refused ("Substitution already exists!" unless quiet); another replacement is overwritten after
// "Do you want to replace the following substitution: %s -> %s" (asked unless quiet; both on the
// model's reporter). With record an "AS" line is written. True when the list changed.
bool AddSubstitution(
    CategorizationModel& model, const QString& word, const QString& replacement, bool record, bool quiet);
// Remove: one "DS" line per row (bottom up); the last row left is emptied rather than deleted.
int RemoveSubstitutionRows(CategorizationModel& model, QList<int> rows);
// Edit of a row. A new word no other row holds (or the row's own) replaces the pair; another row
// with the same pair refuses ("A substitution already exists!"); another row with another replacement
// asks, and on Yes that row takes the new pair and the edited row goes. The change is recorded
// ("DS" of the old pair, "AS" of the new one, one undo) and marks the model changed. True when changed.
// The message and the question go to the reporter.
bool EditSubstitutionRow(
    CategorizationModel& model, int row, const QString& word, const QString& replacement, WorkReporter& reporter);
// The lines ("word TAB replacement") of an import file, by extension: ".csv" or none (every ","
// a TAB), ".tsv"/".tab" (TAB-separated), ".xls" (the first sheet's rows), ".wmodel" (its
// "[SUBSTITUTION]" section); others give nothing. Raises FileError when unreadable.
QStringList ReadSubstitutionFile(const QString& fileName);
// Adds the lines' pairs quietly (the header line skipped); returns the number added.
int ImportSubstitutionLines(CategorizationModel& model, const QStringList& lines);
// The grid as a table: the header ("SUBSTITUTE", "WITH") and the rows.
QList<QStringList> SubstitutionTable(const CategorizationModel& model);

// ---- Edits by word as the undo and the replay of dictionary changes make them (not recorded)

// Sets the word's replacement (a new row when the word has none).
void SetSubstitution(QVector<SubstitutionRow>& substitution, const QString& word, const QString& replacement);
// Removes the rows of the word; true when one was removed.
bool RemoveSubstitution(QVector<SubstitutionRow>& substitution, const QString& word);
// Removes the exclusion entries equal to the word without regard to case; true when one was.
bool RemoveExclusionWord(QStringList& exclusion, const QString& word);

} // namespace vx
