// File, folder and program routines: deleting and purging folders, copies, programs started with an
// argument vector and a time limit, the PDF-to-text tool, spelling resources.
#include "common/files/FileUtils.h"

#include "common/TextCodec.h"
#include "common/environment/ProgramState.h"
#include "common/files/AtomicFile.h"
#include "common/files/ChildProcess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <algorithm>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace vx
{

namespace
{

    // Lets a file name be appended directly. An empty folder would become "/", which is why
    // DeleteFolder returns before it gets here.
    QString withSlash(const QString& folder)
    {
        return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    }

} // namespace

// Deletes the files directly in the folder, hidden ones included, and then the folder itself.
// Subfolders are not entered, and as rmdir removes only an empty folder, one that has a subfolder
// stays, without its files.
void DeleteFolder(const QString& folder)
{
    if (folder.isEmpty())
        return;
    const QString path = withSlash(folder);
    QDir dir(path);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : entries)
        ForceDeleteFile(fi.absoluteFilePath());
    // Pending events are handled here, so other code of the program may run before the folder is
    // removed.
    QCoreApplication::processEvents();
    QDir().rmdir(path);
}

// Removes the subfolders whose name starts with the prefix and whose last change lies at least the
// given number of whole days back. Plain files stay, whatever their age.
void PurgeOldFolders(const QString& folder, const QString& prefix, int days)
{
    if (folder.isEmpty())
        return;
    QDir dir(folder);
    const QDateTime now = QDateTime::currentDateTime();
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& fi : entries) {
        if (!fi.fileName().startsWith(prefix))
            continue;
        const QDateTime stamp = fi.lastModified();
        // Without a valid time there is no age to compare, so the entry is kept.
        if (!stamp.isValid())
            continue;
        // Whole days: 2 days and 23 hours count as 2.
        const qint64 wholeDays = stamp.secsTo(now) / 86400;
        // With days = 3, an entry changed 2 days and 23 hours ago gives 255600 / 86400 = 2 and
        // stays; one hour later it gives 3 and goes. Links are left alone, so nothing is removed
        // through a link to a folder elsewhere.
        if (wholeDays < days || !fi.isDir() || fi.isSymLink())
            continue;
        // A work folder left by a crash still holds its "MRW_Temp" subfolder, which DeleteFolder does
        // not enter; old work folders are therefore removed with everything below them.
        QDir(fi.absoluteFilePath()).removeRecursively();
    }
    // Takes effect only when the folder is empty by now; with anything left in it, rmdir fails and
    // the folder remains.
    QDir().rmdir(folder);
}

qint64 GetFileSize64(const QString& fileName)
{
    // A missing file and an empty one both give 0; a caller that must tell them apart has to check
    // for existence itself.
    QFileInfo fi(fileName);
    return fi.exists() ? fi.size() : 0;
}

// Tries a plain delete first and changes permissions only if the file is still there. Nothing is
// returned, so a caller that depends on the delete checks for the file afterwards, as
// ConvertPdfToText does.
void ForceDeleteFile(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    if (QFile::remove(fileName) || !QFileInfo::exists(fileName))
        return;
    QFile::setPermissions(fileName, QFile::permissions(fileName) | QFileDevice::WriteOwner);
    // Removing an entry depends on the folder's rights on this platform; a read-only folder is made
    // writable for the owner for the time of the delete.
    const QString parent = QFileInfo(fileName).absolutePath();
    // Read before any change, because the same value decides below whether the folder's rights are
    // put back.
    const auto parentPerms = QFile::permissions(parent);
    if (!(parentPerms & QFileDevice::WriteOwner))
        QFile::setPermissions(parent, parentPerms | QFileDevice::WriteOwner);
    QFile::remove(fileName);
    // Runs whether or not the delete worked, so the folder does not stay writable after a failure.
    if (!(parentPerms & QFileDevice::WriteOwner))
        QFile::setPermissions(parent, parentPerms);
}

// Copies in blocks through an AtomicFile and commits it only after the last check. A read error, a
// failed write, a stop by the caller or a short copy all return before the commit.
bool CopyFileOver(const QString& source, const QString& target, QString* error,
    const std::function<bool(qint64 done, qint64 total)>& progress)
{
    QString dummy;
    // With no error string given, the reasons go to a local one, so the code below can set them
    // without testing the pointer.
    QString& why = error ? *error : dummy;
    QFile in(source);
    if (source.isEmpty() || target.isEmpty()) {
        why = QCoreApplication::translate("vx::FileUtils", "no file name");
        return false;
    }
    if (!in.open(QIODevice::ReadOnly)) {
        why = QCoreApplication::translate("vx::FileUtils", "cannot read %1: %2").arg(source, in.errorString());
        return false;
    }
    AtomicFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        why = out.errorString();
        return false;
    }
    std::vector<char> buf(256 * 1024);
    qint64 copied = 0;
    for (;;) {
        const qint64 n = in.read(buf.data(), qint64(buf.size()));
        if (n < 0) {
            why = QCoreApplication::translate("vx::FileUtils", "cannot read %1: %2").arg(source, in.errorString());
            return false;
        }
        if (n == 0)
            break;
        if (out.write(buf.data(), n) != n) {
            why = out.errorString();
            return false;
        }
        copied += n;
        // Called after each block of up to 256 KB with the bytes copied so far; returning false
        // stops the copy. For an empty source it is never called.
        if (progress && !progress(copied, in.size())) {
            why = QCoreApplication::translate("vx::FileUtils", "the copy was stopped");
            return false;
        }
    }
    // A source that shrank while it was read (or a read that stopped early) is not a copy.
    if (copied != in.size()) {
        why = QCoreApplication::translate("vx::FileUtils", "cannot read %1 to its end").arg(source);
        return false;
    }
    if (!out.commit()) {
        why = out.errorString();
        return false;
    }
    return true;
}

// Judges by the first byte alone, which must lie between '0' and '2' (0x30 to 0x32). A file that
// is empty or cannot be opened is no such table.
bool IsVisualFoxProTable(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    char c;
    if (!f.getChar(&c))
        return false;
    return c >= '0' && c <= '2';
}

QString FindFileNoCase(const QString& folder, const QString& name)
{
    if (name.isEmpty())
        return {};
    const QString base = withSlash(folder);
    // The exact spelling wins. Where "Notes.txt" and "notes.txt" both exist, asking for
    // "notes.txt" must not give the other one.
    if (QFileInfo::exists(base + name))
        return base + name;
    const QStringList entries = QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return base + e;
    return {};
}

// The path of a file beside the given one, with another extension: "/d/a.b.csv" and ".txt" give
// "/d/a.b.txt". The extension must bring its own dot. An existing file is returned in its spelling
// on disk; otherwise the composed path comes back, so it can name a file still to be created.
QString SideFilePath(const QString& file, const QString& extension)
{
    const QFileInfo fi(file);
    const QString folder = fi.path() + QLatin1Char('/');
    const QString name = fi.completeBaseName() + extension;
    const QString found = FindFileNoCase(folder, name);
    return found.isEmpty() ? folder + name : found;
}

// Returns 1 or 0, not the program's exit code. With wait, 1 means that the program ended within
// the time limit; without it, that it was started or that the desktop accepted the document. The
// time limit and errorOutput matter only with wait.
int RunProgram(const QString& program, const QStringList& arguments, const QString& folder, bool wait, int timeoutMs,
    QByteArray* errorOutput)
{
    if (program.isEmpty())
        return 0;
    const QFileInfo fi(program);
    // A document (or a web address) is opened by the desktop's own handler, not run.
    if (!wait && (program.contains(QLatin1String("://")) || (fi.exists() && !fi.isExecutable()))) {
        const QUrl url = program.contains(QLatin1String("://")) ? QUrl(program) : QUrl::fromLocalFile(program);
        return QDesktopServices::openUrl(url) ? 1 : 0;
    }
    // A detached program is not given the child modifier used below, so it may outlive this one.
    if (!wait)
        return QProcess::startDetached(program, arguments, folder) ? 1 : 0;

    QProcess p;
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    // The error channel is held back only when the caller wants it; standard output is forwarded
    // in both cases.
    p.setProcessChannelMode(errorOutput ? QProcess::ForwardedOutputChannel : QProcess::ForwardedChannels);
    // The error channel is read as the program runs, so that it never waits on a full pipe.
    const auto keepErrorOutput = [&] {
        if (!errorOutput)
            return;
        const QByteArray more = p.readAllStandardError();
        // The channel is emptied each time, but only the first kKeptErrorOutput bytes are kept.
        // The lower limit of 0 covers an array that already holds more than that when it is passed
        // in.
        errorOutput->append(more.left(std::max<qsizetype>(0, kKeptErrorOutput - errorOutput->size())));
    };
    // The program leads a process group of its own, so that at the time limit whatever it started
    // (a shell's commands, a converter's helpers) is stopped with it rather than left running.
    p.setChildProcessModifier(ChildInOwnGroupEndingWithUs());
    p.start(program, arguments);
    // Starting has its own limit of 10 seconds; the caller's time limit counts from the moment the
    // program has started.
    if (!p.waitForStarted(10000))
        return 0;
    // The modifier makes the child the leader of its group, so its process id is also the group's
    // id. It is taken now because QProcess no longer gives it once the program has ended.
    const pid_t group = pid_t(p.processId());
    QElapsedTimer timer;
    timer.start();
    while (p.state() != QProcess::NotRunning) {
        if (timer.elapsed() >= timeoutMs || QCoreApplication::closingDown()) {
            // A negative id addresses the whole group. With 0 the call would signal the group this
            // program itself belongs to, so it must not be made.
            if (group > 0)
                ::kill(-group, SIGKILL);
            p.kill();
            // Gives QProcess time to notice the end before p is destroyed, and lets the last error
            // output be read.
            p.waitForFinished(5000);
            keepErrorOutput();
            return 0;
        }
        // Keeps the interface alive during the wait, which also means that other code of the
        // program, even a second call of this function, can run before this one returns.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        p.waitForFinished(30);
        keepErrorOutput();
    }
    // A program that had already ended when the loop was reached has its error output read only
    // here.
    keepErrorOutput();
    return 1;
}

// Returns the tool's text with every line ended by CR LF, or a line starting with "ERROR! Cannot
// import". Both come back the same way, so a caller has to look at the text to tell them apart.
// The reason goes to why, which is left untouched on success.
QString ConvertPdfToText(
    const QString& pdfFile, const QString& programFolder, const QString& workFolder, int timeoutMs, QString* why)
{
    const QString failure = QStringLiteral("ERROR! Cannot import ") + QFileInfo(pdfFile).fileName();
    const auto fail = [&](const QString& reason) {
        if (why)
            *why = reason;
        return failure;
    };
    if (workFolder.isEmpty())
        return fail(QCoreApplication::translate("vx::FileUtils", "the program has no usable work folder"));
    // The folder is joined to the name as it is, so it must end with a slash; the same holds for
    // programFolder below.
    const QString output = workFolder + QStringLiteral("pdf.txt");
    // The output has the same name for each document. If an earlier one stayed behind and the tool
    // then wrote nothing, the text of another document would be returned as this one's.
    ForceDeleteFile(output);
    if (QFileInfo::exists(output))
        return fail(QCoreApplication::translate("vx::FileUtils", "%1 cannot be removed").arg(output));
    QByteArray toolSaid;
    const bool ended
        = RunProgram(programFolder + PdfToTextToolName, { pdfFile, output }, workFolder, true, timeoutMs, &toolSaid);
    QFile f(output);
    if (!f.open(QIODevice::ReadOnly)) {
        // The tool's last line says what it found wrong with the file ("... is no PDF file that can be
        // read"); lines before it may be warnings of the libraries it runs on.
        const QStringList lines = QString::fromUtf8(toolSaid).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QString said = lines.isEmpty() ? QString() : lines.last().trimmed();
        // Asked before the tool's own words, since a tool that was stopped may have printed
        // nothing but warnings. The limit is shown in seconds: 1500 ms reads "1.5".
        if (!ended)
            return fail(QCoreApplication::translate(
                "vx::FileUtils", "the PDF helper did not start or did not finish within %1 seconds")
                            .arg(timeoutMs / 1000.0, 0, 'g', 3));
        if (!said.isEmpty())
            return fail(said);
        return fail(QCoreApplication::translate("vx::FileUtils", "the PDF helper gave no text"));
    }
    QString text = decode8Bit(f.readAll());
    // Both kinds of line end become LF before the split, so that no line keeps a CR and gets a
    // second one below.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final LF leaves an empty last item that is not a line. "a\nb\n" and "a\nb" therefore both
    // give "a\r\nb\r\n", and an empty file gives empty text.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QString out;
    for (const QString& l : lines)
        out += l + QLatin1String("\r\n");
    return out;
}

// The index just after the last "/" argument, searched from index 3 on. With "/" at index 3 and a
// count of 4 the result is 4. Without one it is the count plus 2, here 6, which differs from the
// count plus 1 given when "/" is the last argument.
int GetSlashArgIndex(const QStringList& argumentList, int argumentCount)
{
    if (argumentCount < 3)
        return argumentCount + 2;
    int last = -1;
    for (int i = 3; i <= argumentCount && i < argumentList.size(); ++i)
        if (argumentList[i] == QLatin1String("/"))
            last = i;
    return last < 0 ? argumentCount + 2 : last + 1;
}

QString FormatProgramVersion(const QString& fullVersion)
{
    const QStringList parts = fullVersion.split(QLatin1Char('.'));
    if (parts.size() < 2)
        return {};
    int n[3] = { 0, 0, 0 };
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        bool ok = false;
        n[i] = parts[i].toInt(&ok);
        if (!ok)
            return {};
    }
    return n[2] != 0 ? QStringLiteral("%1.%2.%3").arg(n[0]).arg(n[1]).arg(n[2])
                     : QStringLiteral("%1.%2").arg(n[0]).arg(n[1]);
}

QString GetProgramVersion()
{
    return FormatProgramVersion(QCoreApplication::applicationVersion());
}

// The first line of info.lnk without its line end, whether that is LF or CR LF; empty when the
// file cannot be opened.
QString ReadInfoLink(const QString& programFolder)
{
    QFile f(programFolder + QStringLiteral("info.lnk"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = decode8Bit(f.readAll());
    const qsizetype eol = text.indexOf(QLatin1Char('\n'));
    if (eol >= 0)
        text.truncate(eol);
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

QString FindProofFile(const ProgramState& program, const QString& name, const QString& newExtension)
{
    QString n = name;
    if (!newExtension.isEmpty()) {
        const QFileInfo fi(n);
        const QString suffix = fi.suffix();
        // Removes the last suffix and its dot, so "a.b.dic" with "aff" or ".aff" becomes
        // "a.b.aff". A name without a suffix just gets the new one.
        if (!suffix.isEmpty())
            n.chop(suffix.size() + 1);
        n += newExtension.startsWith(QLatin1Char('.')) ? newExtension : QLatin1Char('.') + newExtension;
    }
    // The spelling folder comes first, so a file there is preferred to one of the same name in the
    // program's own folder.
    if (!program.SpellingFolder.isEmpty()) {
        const QString p = FindFileNoCase(program.SpellingFolder, n);
        if (!p.isEmpty())
            return p;
    }
    if (!program.ProgramProofFolder.isEmpty())
        return FindFileNoCase(program.ProgramProofFolder, n);
    return {};
}

QString ListFilesInFolder(const QString& maskPath, bool withoutExtension)
{
    const QFileInfo fi(maskPath);
    QDir dir(fi.path());
    QStringList names = dir.entryList({ fi.fileName() }, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    // Only the last extension goes. Names that differ in nothing else, such as "en.dic" and
    // "en.aff", then appear twice.
    if (withoutExtension)
        for (QString& n : names)
            n = QFileInfo(n).completeBaseName();
    return names.join(QLatin1String("\r\n"));
}

QString ListProofFiles(const ProgramState& program, const QString& mask, bool withoutExtension)
{
    QStringList parts;
    // Here the program's folder comes first, and a file present in both folders is listed twice.
    // The mask is appended directly, so the folders must end with a slash.
    for (const QString& folder : { program.ProgramProofFolder, program.SpellingFolder }) {
        if (folder.isEmpty())
            continue;
        const QString list = ListFilesInFolder(folder + mask, withoutExtension);
        // An empty list is left out, as joining it would put a blank line into the result.
        if (!list.isEmpty())
            parts << list;
    }
    return parts.join(QLatin1String("\r\n"));
}

} // namespace vx
