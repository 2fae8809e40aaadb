// Publishing a categorization model: the model text (settings, lists, compiled dictionary, rules,
// statistics and the inclusion list) packed with the lemmatization list and the user's exceptions
// into a password-protected archive (".wcat") that other programs apply to texts.
#pragma once

#include "engine/dictionary/DictionaryCompiler.h"

#include <QString>
#include <QStringList>

namespace vx
{

class CategorizationModel;
class TextProcessingOptions;
struct ProgramState;
struct RunOutcome;
class Settings;
class WorkReporter;

// The archive password: setting "Model Archive Password" of section "OPTIONS", by default the text
// the programs that open these archives use.
QString ModelArchivePassword(const Settings& settings);

// The model text without "[End]": the settings line, then the sections "[Exclusion list]",
// "[Substitution list]", "[Categorization list]", "[Rules]", "[Rule words]", "[Statistics]" and
// "[Inclusion list]". The statistics and the included list are those of lastRun (the last completed run).
QStringList GetCategorizationInfo(const TextProcessingOptions& options, const DictionarySources& sources,
    const CompiledDictionaries& compiled, const QString& modelFile, const QString& version, const RunOutcome& lastRun);

// Writes the archive (replacing it only once complete): "MODEL.TXT" (the text, lines ended by
// CR LF), "MODEL.TEXT" (the same as UTF-8 after a byte-order mark), both encrypted with AES-256, and
// the file extra when given, under its own name. The model text is never written to the disk in the
// clear (password: ModelArchivePassword of the settings). False with *error set.
bool ZipStringList(const QStringList& list, const QString& archive, const QString& extra, const QString& comment,
    const QString& password, QString* error = nullptr);

// Packs the lemmatization list source (a ".lem") with the user's exceptions (exceptionFile, may be
// missing) into the zip archive `archive` holding one member "<archive name>.lemm". A newer list
// is itself a zip archive whose ".lemm" member is read (an archive with an unsafe member name is
// refused); a list dated before July 2013 is a compressed or a plain text list. False with *error.
bool PackLemmatizationList(const QString& source, const QString& exceptionFile, const QString& archive,
    QString* error = nullptr);
// The merge of the exceptions into the lines of a lemmatization list (its "[INFLECT" lines after the
// first line are the exceptions' section; every other line is kept in order except the list's last).
QStringList MergeLemmaExceptions(const QStringList& listLines, const QStringList& exceptionLines);

// The archive's comment: the model's version text, else today's date in the short format.
QString PublishedModelComment(const QString& version);

// The publishing command after the file was chosen: compiles the dictionaries, builds the model text
// with "[End]", packs the chosen lemmatization list with the user's exceptions when lemmatization is
// on (through the work folder), and writes the archive (extension ".wcat"). Nothing stays behind in
// the work folder. The user's exceptions are those of the Dictionaries folder. The statistics are
// those of lastRun. The compilation shows its progress, tells the reporter what it could not compile and
// asks the overlap question given. False with *error set.
bool PublishCategorizationModel(CategorizationModel& model, const QString& modelFile, const QString& target,
    const RunOutcome& lastRun, const ProgramState& program, const Settings& settings, ProgressState& progress,
    WorkReporter& reporter, const OverlapQuestion& askOverlap, QString* error = nullptr);

} // namespace vx
