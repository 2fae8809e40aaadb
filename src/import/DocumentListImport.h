// Documents as cases: a new project from a list of document files (one case per document, its file name,
// folder and date beside it) and the codes that store file names and folders as labelled integers.
#pragma once

#include "import/DocumentConversion.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

struct ProjectVariables;
class VfpTable;

// The folder the stored locations are relative to: the longest folder (ending with "/") that holds
// every file; when some file lies directly in it and it is longer than the root, its parent. Files on
// another root (another drive) leave the first file's common folder as it is.
QString FindCommonFolder(const QStringList& files);
// The file's folder relative to the common folder, without the trailing "/"; the full folder with its
// trailing "/" when the common folder does not lead it (or is a root).
QString RelativeFileLocation(const QString& file, const QString& commonFolder);

// Texts stored as integer codes with value labels: a text already labelled keeps its code, a new one
// gets the number of labels plus one. The labels are ".VLB" lines ("3 = 'report'").
class LabelCodes
{
public:
    explicit LabelCodes(QStringList labelLines = {});
    int codeFor(const QString& text);
    const QStringList& labelLines() const { return lines_; }

private:
    QStringList lines_;
};

// What the importation options chose.
struct DocumentListOptions {
    bool location = false; // a LOCATION variable with each file's folder
    bool date = false; // a CREATED variable with each file's last change
    // The Stop of the importation (none when null): set, it ends a conversion run that waits.
    const bool* stopFlag = nullptr;
};

// One converted document: its RTF, or empty when the file gave nothing (a picture, an unreadable or
// empty file). The batch of the files being read converts the older documents of the list together.
using DocumentFileReader = std::function<QByteArray(const QString& file, OldDocumentBatch& batch)>;
// Progress per file (index from 0, count, the file); true to stop after that file.
using DocumentProgress = std::function<bool(int index, int count, const QString& file)>;

struct DocumentListResult {
    int cases = 0;
    QStringList failed; // the files that gave no document, after the retry
    bool stopped = false;
    QString commonFolder;
    QString fields; // the [MONITOR] "Fields" text of the new project
};

// A document file as the RTF of a document variable (the conversion with the settings given; pictures
// removed by their removeImages); empty when the file gives nothing, with *why (when given) set where a
// limit refused the file or it needed more memory than there was. The PDF helper's pages are shown
// through progress; an older document of the batch's list is converted with the others of the list.
QByteArray ReadDocumentAsRtf(const QString& file, const DocumentConversionSettings& settings,
    const ConversionProgress& progress, OldDocumentBatch* batch = nullptr, QString* why = nullptr);

// Tries the failed files again, each from the last to the first after pause(), for at most `passes`
// passes; a pass that brings nothing, an empty list or stop() ends it. Files that succeed leave the list.
void RetryFailedDocuments(QStringList& failed, int passes, const std::function<void()>& pause,
    const std::function<bool(const QString& file)>& tryOne, const std::function<bool()>& stop = {});

// The message that lists what was left out of files that were imported (each note names its file:
// "<file>: page 2 (Documents/1/Pages/2.fpage) is left out: <why>"); empty for no note.
QString LeftOutPartsMessage(const QStringList& notes);

// The [MONITOR] "Fields" text: TAB, "FILE", TAB, "DOCUMENT", TAB, "LOCATION" + TAB or a lone TAB, the same
// for "CREATED", then ten empty entries.
QString DocumentListFields(const DocumentListOptions& options);

// The message that lists the files that could not be imported (empty list: empty text), followed by
// the reasons known for some of them (by file), and closed by what became of the others: the new
// project (or the data file of the conversion wizard) made with the `kept` files that could be read,
// or, when appending, the `kept` files added as cases.
enum class DocumentImportKind { NewProject, DataFile, Append };
QString FailedDocumentsMessage(
    const QStringList& failed, int kept, DocumentImportKind kind, const QHash<QString, QString>& reasons = {});

// Writes the project table of a document-list project at tableBase (".dbf", ".STR", ".VLB"): R3C_N0,
// FILE, LOCATION and CREATED when chosen, and DOCUMENT unless every file is a picture. Each file that
// gives no document is tried once more after the others (from the last failure to the first, after
// pause()), then listed as failed. Stop ends after the current file without a retry. Older documents that
// need LibreOffice are converted together (OldDocumentBatch). False with *error
// when the table cannot be written (nothing is left behind then).
bool WriteDocumentListTable(const QStringList& files, const DocumentListOptions& options, const QString& tableBase,
    const DocumentFileReader& read, const DocumentProgress& progress, const std::function<void()>& pause,
    DocumentListResult& result, QString* error);

// Where appended documents go in the open project's table: field positions (-1: not stored) and the
// positions in the variable list whose value labels code file names and folders.
struct DocumentAppendTargets {
    int idField = -1;
    int documentField = -1;
    int fileField = -1, fileLabels = -1;
    int locationField = -1, locationLabels = -1;
    QString commonFolder; // the folder locations are relative to
    // The Stop of the append (none when null): set, it ends a conversion run that waits.
    const bool* stopFlag = nullptr;
};
struct DocumentAppendResult {
    int added = 0;
    QStringList failed; // after up to three more passes
    bool stopped = false;
};
// Appends each file as a new case of the table: its RTF, the codes of its name and folder (labels added
// to the variables given as needed), a new case identifier. Files that give nothing are tried again.
DocumentAppendResult AppendDocumentCases(VfpTable& table, ProjectVariables& variables, const QStringList& files,
    const DocumentAppendTargets& targets, const DocumentFileReader& read, const DocumentProgress& progress,
    const std::function<void()>& pause);

} // namespace vx
