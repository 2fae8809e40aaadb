// Applying a preprocessing routine once and for good to a document variable of the open project:
// every case's text, filtered or not, transformed and written into the same or another variable.
#pragma once

#include <QString>

#include <functional>

namespace vx
{

class DataModule;
class PreprocessingRoutine;
struct ProgressState;
struct TextReaderOptions;
class WorkReporter;

struct TransformationOutcome {
    bool prepared = false; // false: the routine could not be used (the user was told), nothing written
    qint64 casesWritten = 0;
    bool failed = false; // the routine failed on a case: that case and the following were not written
    bool stopped = false; // the user pressed Stop
    bool targetRefused = false; // makeTarget declined: nothing written
};

// Prepares the named routine in `preprocessing` (as for a transformation), switches the case filter
// of the project's table dm off, and for each case reads the plain text of `source` (as readerOptions
// say), applies the routine once and stores the result into `target` (a variable that exists); the filter, the data
// controls and the reporter's progress are put back afterwards, also after an error. A failure of the
// routine stops before its case's text is written; so does progress's stop flag, cleared at the start.
// makeTarget, when given, runs once the routine is ready and before anything is touched (it creates a
// new target variable); false from it ends the transformation with targetRefused. Preparing first
// means a routine that cannot be used leaves no empty new variable behind.
TransformationOutcome TransformDocuments(DataModule& dm, const TextReaderOptions& readerOptions,
    ProgressState& progress, WorkReporter& reporter, PreprocessingRoutine& preprocessing, const QString& routine,
    const QString& source, const QString& target, const std::function<bool()>& makeTarget = {});

} // namespace vx
