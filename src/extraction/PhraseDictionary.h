// Turning the phrase grid into a dictionary: the phrase filter's test, the temporary dictionary of
// the phrase window's own analysis (engine session 1) and the file name of a saved phrase model.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

class RunWindow;
class Session;
class WorkReporter;

// "Phrases containing:": with wholeWord the trimmed text must stand as whole words in the phrase
// (blank on both sides, at the start before a blank or at the end after one); otherwise anywhere.
// Case-sensitive: the filter box already turned the typed text into upper case.
bool PhraseContains(const QString& phrase, const QString& text, bool wholeWord);

// One engine dictionary line "P TAB P TAB 1" (P the phrase with blanks as "_") per grid row (phrase,
// FREQUENCY, NO. CASES, ...) of at least that frequency and that many cases; an empty cell counts 0.
QStringList PhraseDictionaryLines(const QList<QStringList>& rows, int minFrequency, int minCases);

// The categorization tree of a saved phrase model: "P (1)" per phrase, blanks as "_" (lines already in
// the "_" form keep it).
QStringList PhraseModelItems(const QStringList& phrases);

// The ".wmodel" file in the models folder for the name typed in "Save into a new dictionary:". Only a
// plain file name is taken: a name with a folder separator, "..", a drive or nothing but blanks gives
// an empty result and the reason in `error`.
QString PhraseModelFile(const QString& modelsFolder, const QString& typed, QString& error);

// Runs the analysis of the session on a second engine instance made the default (session 1, the
// phrase window's, with these dictionary lines). The caller runs its command on the results, then
// RestoreMainAnalysis.
void RunPhraseSession(Session& session, RunWindow& observer, WorkReporter& reporter, const QStringList& lines);

} // namespace vx
