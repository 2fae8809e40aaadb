// The user's lemmatization exceptions: per lemmatization list a file "<list>.lex" in the Dictionaries
// folder, one line "WORD=LEMMA" per word, sorted without regard to case, UTF-8 with a byte-order mark.
// The next analysis run lemmatizes with them (the lemmatizer's working copy in the work folder).
#pragma once

#include "common/text/SortComparers.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

struct ProgramState;

class WorkReporter;

// The exception file of a lemmatization list (its name as shown, or its file) in the Dictionaries
// folder (ending in a separator); none without a list name.
QString LemmaExceptionFile(const QString& dictionariesFolder, const QString& listName);
// The folders the lemmatization lists are read from, in the order the options list them: the program's
// proofing folder, the user's dictionaries and spelling folders.
QStringList LemmatizationFolders(const ProgramState& program);
// The lemmatization list's file: "<name>.lem" in the first of the folders that holds one (the folders
// the options list the lists from), or the name as given when none does.
QString LemmatizationListFile(const QStringList& folders, const QString& listName);
// The lines of the file, created empty when there is none (errors leave the list empty).
QStringList LoadLemmaExceptions(const QString& file);
// Writes word=replacement into the file, replacing the word's earlier lines. False without a file or
// when it cannot be read or written (an error naming the file on the reporter).
bool AddLemmaException(const QString& word, const QString& replacement, const QString& file, WorkReporter& reporter);
// Removes the word's lines; with a list of changes, one "DS" change line per removed line goes into it
// (undone into the same file). True when a line was removed and the file written; a file that cannot
// be written is named in an error on the reporter, left as it was and logs nothing.
bool RemoveLemmaException(
    const QString& word, const QString& file, WorkReporter& reporter, StringItemList* changes = nullptr);
// True when a "DS" change line came from the exception file (its fourth field names the file).
bool IsLemmaExceptionChange(const QString& fileField);

// The rows of the substitution table of the last run: original, substituted, length, frequency and
// the original spelt backwards, from the engine's lines "found=substitute=frequency".
QList<QStringList> TokenTransformationRows(const QString& transformations);

// Writes the lemmatizer's working copy ("lemm.tmp" in the work folder) with the exceptions of the
// exception file (that of the chosen list), or removes it when there are none. The engine reads it
// after the list itself.
void WriteLemmatizerExceptions(const QString& workFolder, const QString& exceptionFile);

} // namespace vx
