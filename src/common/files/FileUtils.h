// Small file, folder and program routines shared by every window.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

struct ProgramState;

// Deletes every file directly inside the folder, then removes the folder. Subfolders are not
// entered: a folder that has them stays, with them. Nothing is reported.
void DeleteFolder(const QString& folder);

// For every folder inside folder whose name begins with prefix (case-sensitive) and whose time stamp
// lies days or more whole days in the past: removes it with everything below it. Then tries to
// remove the folder itself (which only works when it is empty). Failures are ignored.
void PurgeOldFolders(const QString& folder, const QString& prefix, int days);

// Size from the directory entry; 0 when the file does not exist.
qint64 GetFileSize64(const QString& fileName);

// Deletes the file, making it writable first when a plain delete fails. Nothing is reported.
void ForceDeleteFile(const QString& fileName);

// Copies the file over an existing target (through a new file flushed to disk and renamed into place).
// True on success; on failure the target is as it was and *error says what failed and why. progress is
// told the bytes copied and the total; answering false stops the copy.
bool CopyFileOver(const QString& source, const QString& target, QString* error = nullptr,
    const std::function<bool(qint64 done, qint64 total)>& progress = {});

// True when the file's first byte is '0', '1' or '2' (the first byte of Visual FoxPro tables).
bool IsVisualFoxProTable(const QString& fileName);

// The path of an existing entry of the folder whose name equals name without regard to case (the
// exact name first); empty when there is none. Folders and files written by the older Windows
// versions of the program were matched this way.
QString FindFileNoCase(const QString& folder, const QString& name);
// The path of a side file: the file's path with its extension replaced, matching an existing file
// whatever the letter case of its name.
QString SideFilePath(const QString& file, const QString& extension);

// Starts a program with an argument vector (never through a shell) in the working folder.
// Without wait the result is 1 when it started, 0 when it did not; with wait the call lets pending
// events run and waits at most timeoutMs for the program to end: 1 when it ended, 0 when it could
// not start or was stopped after the time limit, with every process it started. Programs are never
// started with raised rights. With wait and errorOutput, what the program writes to its error channel
// (its first kKeptErrorOutput bytes) is kept there instead of passed on to ours.
inline constexpr qsizetype kKeptErrorOutput = 4096;
int RunProgram(const QString& program, const QStringList& arguments, const QString& folder, bool wait,
    int timeoutMs = 120000, QByteArray* errorOutput = nullptr);

// Default time limit of the PDF-to-text tool.
constexpr int kPdfToTextTimeoutMs = 120000;

// Runs the PDF-to-text tool of the program folder on the PDF file with the output "pdf.txt" in the
// work folder (empty when the run has no usable work folder) and returns its lines (CR LF after each);
// any older "pdf.txt" is deleted first so that a failed run never returns an earlier file's text. On
// failure: "ERROR! Cannot import " + the PDF's file name, with *why (when given) saying why: the tool's
// own message (a damaged file, a password), its time limit, or no usable work folder.
QString ConvertPdfToText(const QString& pdfFile, const QString& programFolder, const QString& workFolder,
    int timeoutMs = kPdfToTextTimeoutMs, QString* why = nullptr);

// File name of the PDF-to-text tool inside ProgramFolder.
inline constexpr char PdfToTextToolName[] = "vxpdftotext";

// The position in the program's ArgumentList where the independent variables of a hand-over begin:
// after the last lone "/" among items 3..ArgumentCount; ArgumentCount + 2 when there is none.
int GetSlashArgIndex(const QStringList& argumentList, int argumentCount);

// The program's version "major.minor.release" ("major.minor" when the release is 0); empty when
// the application carries no version.
QString GetProgramVersion();
// Formats a version text "a.b.c.d" the way GetProgramVersion does; empty when it does not parse.
QString FormatProgramVersion(const QString& fullVersion);

// First line of "info.lnk" in the program folder; empty when the file is missing or empty.
QString ReadInfoLink(const QString& programFolder);

// The spelling resource in the program's SpellingFolder, else in its ProgramProofFolder; empty when in
// neither. With newExtension (such as ".adu") the name's extension is replaced first.
QString FindProofFile(const ProgramState& program, const QString& name, const QString& newExtension = QString());

// Names of the files matching mask, those of the program's ProgramProofFolder first, then those of
// its SpellingFolder, joined by CR LF; optionally without their extensions.
QString ListProofFiles(const ProgramState& program, const QString& mask, bool withoutExtension);

// Names of the files matching a folder path with a mask ("/x/Proof/*.adu"), joined by CR LF with no
// line break at the start or the end, optionally without extensions.
QString ListFilesInFolder(const QString& maskPath, bool withoutExtension);

} // namespace vx
