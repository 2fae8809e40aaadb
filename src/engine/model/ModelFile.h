// The categorization model file (".wmodel"): UTF-8 text with a byte-order mark holding the
// exclusion list, the substitution list, the categorization tree, the option lines, the dictionary
// information sections and, on request, the extended option lines.
//
//   [EXCLUSION]        one word per line, then an empty line
//   [SUBSTITUTION]     term TAB replacement per row (an empty line when there is none)
//   [CATEGORIZATION]   one tab-indented line per entry, in tree order
//   [OPTIONS]          switches ("KEY=ON", only when on) and value lines ("KEY=value")
//   [PROTECTION], [DESCRIPTION], [CATEGORIES], [LOCKED], [HIDDEN], then an empty line
//   extended option lines (only in models saved with them)
//
// A header stands at the start of its line; a section's body runs to the first empty line or the
// next line beginning with "[".
#pragma once

#include "common/files/ReadLimits.h"

#include <QString>
#include <QStringList>

namespace vx
{

class CategorizationModel;
class CategoryTree;
class WorkReporter;

// The body of a section of the file's lines; empty when the header is missing.
QStringList ReadModelSection(const QStringList& lines, const QString& header);

// The file's lines for the model (what SaveCategorizationModel writes).
QStringList ModelFileLines(const CategorizationModel& model, bool withExtendedOptions);

// Writes the model with the ".wmodel" extension; "No file name" for an empty name, nothing for a
// published model (".WCAT" in the name). Unless a temporary model is in place, clears the changed
// flag and appends the session's changes to the change log beside it. Returns the file written,
// empty when nothing was written (a failure goes to the model's reporter).
QString SaveCategorizationModel(CategorizationModel& model, const QString& fileName, bool withExtendedOptions);

// What a model file's lines lack. A file is a model when it holds at least one of the four main
// section headers and no NUL character; it is complete when it holds all four. A tree line that
// holds "(" without ending in ")" is an entry cut short (a file that ends in the middle of an item).
struct ModelFileCheck {
    bool isModel = false;
    QStringList missingSections; // of "[EXCLUSION]", "[SUBSTITUTION]", "[CATEGORIZATION]", "[OPTIONS]"
    QStringList brokenEntries; // tree lines left out, as they stand in the file (without indentation)
};
ModelFileCheck CheckModelFileLines(const QStringList& lines);

// Reads a model file into the model. A file that is not a model is refused with "%1 is not a
// categorization model file." (the model unchanged, false); a partial one is read as far as it goes and
// a message says which sections and entries could not be read. False (with an error, the model
// unchanged) when the file cannot be read, is larger than largestFile or needs more memory than is free.
// What it tells goes to the model's reporter.
bool LoadCategorizationModel(CategorizationModel& model, const QString& fileName, bool withExtendedOptions,
    qint64 largestFile = ReadLimits().fileBytes);

// Applies the lines of a model file (what LoadCategorizationModel does after reading).
void ApplyModelFileLines(CategorizationModel& model, const QStringList& lines, bool withExtendedOptions);

// Section "OPEN FOLDERS", key "F" of a model file: the category paths to show expanded (TAB-separated).
// The section is removed from the file once read; when the file cannot be rewritten, an error on the
// reporter names it and the file stays as it was. Empty when absent.
QStringList TakeOpenFolders(const QString& modelFile, WorkReporter& reporter);

// Shows the tree as a file's open folders ask: every node collapsed, then every node with sub-nodes
// expanded when a TAB and its full path occur in the TAB-joined list with a TAB before it. A listed
// path therefore opens its ancestors too (and any category whose path begins the same way). Nothing
// changes when the list is empty.
void SetOpenFolders(CategoryTree& tree, const QStringList& openFolders);

} // namespace vx
