// Preparing and applying the active preprocessing routine.
#include "engine/preprocess/PreprocessingRoutine.h"

#include "common/TextCodec.h"
#include "common/environment/ProgramState.h"
#include "common/files/AtomicFile.h"
#include "common/files/BoundedTextFile.h"
#include "common/files/FileUtils.h"
#include "common/settings/IniFile.h"
#include "common/strings/StringUtils.h"
#include "common/userio/WorkReporter.h"
#include "engine/options/TextProcessingOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace vx
{

namespace
{

    const QString kRoutine = QStringLiteral("ROUTINE");

    void notFound(WorkReporter& reporter, const QString& name)
    {
        reporter.message(
            QCoreApplication::translate("PreprocessingRoutine", "Preprocessing program %1 not found!").arg(name));
    }

    QString replaceNoCase(QString text, const QString& word, const QString& by)
    {
        return text.replace(word, by, Qt::CaseInsensitive);
    }

    QString expand(const QString& value, bool quoted, const QString& workFolder)
    {
        if (!value.contains(QLatin1Char('$')))
            return value;
        const QString q = quoted ? QStringLiteral("\"") : QString();
        QString v = replaceNoCase(value, QStringLiteral("$TEMP"), workFolder);
        v = replaceNoCase(v, QStringLiteral("$IN"), q + QLatin1String(kRoutineInputFile) + q);
        return replaceNoCase(v, QStringLiteral("$OUT"), q + QLatin1String(kRoutineOutputFile) + q);
    }

    bool existingFile(const QString& path)
    {
        const QFileInfo fi(path);
        return !path.isEmpty() && fi.exists() && fi.isFile();
    }

} // namespace

RoutineDefinition ParseRoutineDefinition(const QByteArray& bytes)
{
    return ParseRoutineDefinitionText(decode8Bit(bytes));
}

RoutineDefinition ParseRoutineDefinitionText(const QString& text)
{
    RoutineDefinition def;
    IniFile ini;
    ini.parse(text);
    if (ini.sectionExists(kRoutine)) {
        def.hasRoutineSection = true;
        def.program = ini.readString(kRoutine, QStringLiteral("Program"), QString());
        def.folderOrFunction = ini.readString(kRoutine, QStringLiteral("Folder/Function"), QString());
        def.parameters = ini.readString(kRoutine, QStringLiteral("Parameters"), QString());
        def.bufferPresent = ini.valueExists(kRoutine, QStringLiteral("Buffer"));
        if (def.bufferPresent)
            def.buffer = StrToFloatOtherSep(ini.readString(kRoutine, QStringLiteral("Buffer"), QString()).trimmed(), 1);
        return def;
    }
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (!lines.isEmpty() && lines.first() == QLatin1String("[PYTHON]")) {
        def.isScript = true;
        lines.removeFirst();
        def.script = lines;
    }
    return def;
}

bool ReadRoutineDefinition(const QString& fileName, RoutineDefinition& definition, QString* error)
{
    QString text;
    if (!ReadBoundedText(fileName, kRoutineFileBound, text, error))
        return false;
    definition = ParseRoutineDefinitionText(text);
    return true;
}

void SaveRoutineDefinition(const QString& fileName, const RoutineDefinition& def, const QString& programFolder)
{
    IniFile ini(fileName);
    QString program = def.program;
    if (!programFolder.isEmpty() && program.startsWith(programFolder))
        program = program.mid(programFolder.size());
    ini.writeString(kRoutine, QStringLiteral("Program"), program);
    ini.writeString(kRoutine, QStringLiteral("Folder/Function"), def.folderOrFunction);
    ini.writeString(kRoutine, QStringLiteral("Parameters"), def.parameters);
    ini.writeFloat(kRoutine, QStringLiteral("Buffer"), def.buffer);
    ini.save();
}

bool IsLibraryRoutinePath(const QString& path)
{
    const QString upper = path.toUpper();
    if (upper.contains(QLatin1String(".DLL")))
        return true;
    const QString name = QFileInfo(upper).fileName();
    return name.endsWith(QLatin1String(".SO")) || name.contains(QLatin1String(".SO."));
}

namespace
{

    // One entry of a trusted path: it belongs to this user or to the system, and nobody else may change
    // it. A folder that every user may write to is accepted only with the sticky bit (as /tmp): in it
    // nobody can rename or remove what is ours.
    bool trustedEntry(const struct stat& st, const QString& path, QString* reason)
    {
        auto refuse = [&](const QString& why) {
            if (reason)
                *reason = why;
            return false;
        };
        if (st.st_uid != getuid() && st.st_uid != 0)
            return refuse(QCoreApplication::translate("PreprocessingRoutine", "%1 belongs to another user").arg(path));
        const bool folder = S_ISDIR(st.st_mode);
        if ((st.st_mode & S_IWOTH) && !(folder && (st.st_mode & S_ISVTX)))
            return refuse(
                QCoreApplication::translate("PreprocessingRoutine", "%1 can be changed by every user").arg(path));
        if ((st.st_mode & S_IWGRP) && !(folder && (st.st_mode & S_ISVTX)))
            return refuse(
                QCoreApplication::translate("PreprocessingRoutine", "%1 can be changed by the members of its group")
                    .arg(path));
        return true;
    }

    // Every folder above a path (which has no symbolic links left), up to the root.
    bool trustedFolders(const QString& canonicalFile, QString* reason)
    {
        QString folder = QFileInfo(canonicalFile).absolutePath();
        for (;;) {
            struct stat st {
            };
            if (::lstat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
                if (reason)
                    *reason = QCoreApplication::translate("PreprocessingRoutine", "%1 cannot be examined").arg(folder);
                return false;
            }
            if (!trustedEntry(st, folder, reason))
                return false;
            if (folder == QLatin1String("/"))
                return true;
            const QString up = QFileInfo(folder).absolutePath();
            if (up == folder)
                return true;
            folder = up;
        }
    }

    // Opens a trusted file once: the checks are made on the file opened, and its folders on the path it
    // was opened by, so that nothing can be put in its place between the check and the reading.
    int openTrusted(const QString& fileName, QString* canonicalOut, QString* reason)
    {
        auto refuse = [&](const QString& why) {
            if (reason)
                *reason = why;
            return -1;
        };
        const QString file = QFileInfo(fileName).canonicalFilePath();
        if (file.isEmpty())
            return refuse(QCoreApplication::translate("PreprocessingRoutine", "%1 does not exist").arg(fileName));
        if (!trustedFolders(file, reason))
            return -1;
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            return refuse(QCoreApplication::translate("PreprocessingRoutine", "%1 cannot be opened").arg(file));
        struct stat st {
        };
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return refuse(QCoreApplication::translate("PreprocessingRoutine", "%1 is not a file").arg(file));
        }
        if (!trustedEntry(st, file, reason)) {
            ::close(fd);
            return -1;
        }
        if (canonicalOut)
            *canonicalOut = file;
        return fd;
    }

    // A routine file is a few lines; a larger one is no routine file.
    constexpr qint64 kLargestRoutineFile = 16 * 1024 * 1024;

} // namespace

bool IsTrustedRoutineLocation(const QString& fileName, QString* reason)
{
    const int fd = openTrusted(fileName, nullptr, reason);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool ReadTrustedRoutineDefinition(const QString& fileName, RoutineDefinition& definition, QString* reason)
{
    QString file;
    const int fd = openTrusted(fileName, &file, reason);
    if (fd < 0)
        return false;
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (reason)
            *reason = QCoreApplication::translate("PreprocessingRoutine", "%1 cannot be read").arg(file);
        return false;
    }
    const QByteArray bytes = f.read(kLargestRoutineFile + 1);
    if (bytes.size() > kLargestRoutineFile) {
        if (reason)
            *reason = QCoreApplication::translate("PreprocessingRoutine", "%1 is larger than a routine file can be")
                          .arg(file);
        return false;
    }
    definition = ParseRoutineDefinition(bytes);
    return true;
}

PreprocessingRoutine::PreprocessingRoutine(
    const ProgramState& program, TextProcessingOptions& options, WorkReporter& reporter)
    : m_program(program)
    , m_options(options)
    , m_reporter(reporter)
{
}

void PreprocessingRoutine::reset()
{
    PreprocessInfo = PreprocessInfoType();
    PreprocessProgramTimeoutMs = 120000;
    PrepareScriptRoutineHook = nullptr;
    ApplyScriptRoutineHook = nullptr;
    RoutineFailures = 0;
    m_programFailureReported = false;
}

// The routine is switched off for the rest of the run, and so is the main window's check box.
void PreprocessingRoutine::switchOff()
{
    ++RoutineFailures;
    PreprocessInfo.IsActive = false;
    m_options.PreprocessingActive = false;
}

bool PreprocessingRoutine::prepare(bool forTransformation, const QString& transformationRoutine)
{
    PreprocessInfo.IsActive = m_options.PreprocessingActive || forTransformation;
    if (!PreprocessInfo.IsActive)
        return true;
    m_programFailureReported = false;
    const QString routine = forTransformation ? transformationRoutine : m_options.PreprocessingList;
    const QString file = FindProofFile(m_program, routine + QStringLiteral(".exp"));
    RoutineDefinition def;
    if (routine.isEmpty() || file.isEmpty() || !QFileInfo::exists(file)) {
        notFound(m_reporter, routine);
        PreprocessInfo.IsActive = false;
        return false;
    }
    // The file is opened once and checked as opened: what is read is what was checked.
    QString why;
    if (!ReadTrustedRoutineDefinition(file, def, &why)) {
        m_reporter.message(
            QCoreApplication::translate("PreprocessingRoutine", "Preprocessing routine %1 is not used: %2.")
                .arg(routine, why));
        PreprocessInfo.IsActive = false;
        return false;
    }
    if (def.hasRoutineSection) {
        PreprocessInfo.ProgramPath = ResolveRoutineProgram(def.program, m_program);
        PreprocessInfo.FolderOrFunction = ExpandRoutinePlaceholders(def.folderOrFunction, m_program.WorkFolder);
        PreprocessInfo.Parameters = ExpandRoutinePlaceholders(def.parameters, m_program.WorkFolder);
        PreprocessInfo.Arguments = RoutineArguments(def.parameters, m_program.WorkFolder);
        PreprocessInfo.RoutineKind = IsLibraryRoutinePath(PreprocessInfo.ProgramPath)
            ? RoutineKindType::LibraryFunction
            : RoutineKindType::ExternalProgram;
        PreprocessInfo.BufferFactor = def.buffer;
        if (!existingFile(PreprocessInfo.ProgramPath)) {
            notFound(m_reporter, QFileInfo(PreprocessInfo.ProgramPath).fileName());
            PreprocessInfo.IsActive = false;
            return false;
        }
        // What the routine runs or loads is held to the routine file's own standard.
        if (!IsTrustedRoutineLocation(PreprocessInfo.ProgramPath, &why)) {
            m_reporter.message(
                QCoreApplication::translate("PreprocessingRoutine", "Preprocessing routine %1 is not used: %2.")
                    .arg(routine, why));
            PreprocessInfo.IsActive = false;
            return false;
        }
        // The program or library is used by the path checked, never looked for again.
        PreprocessInfo.ProgramPath = QFileInfo(PreprocessInfo.ProgramPath).canonicalFilePath();
        return true;
    }
    if (def.isScript) {
        PreprocessInfo.RoutineKind = RoutineKindType::ScriptFunction;
        if (!PrepareScriptRoutineHook) {
            m_reporter.message(QCoreApplication::translate("PreprocessingRoutine",
                "Preprocessing routine %1 is a Python script; Python routines are not available.")
                                   .arg(routine));
            PreprocessInfo.IsActive = false;
            return false;
        }
        if (!PrepareScriptRoutineHook(def.script)) {
            PreprocessInfo.IsActive = false;
            return false;
        }
        return true;
    }
    notFound(m_reporter, routine);
    PreprocessInfo.IsActive = false;
    return false;
}

void PreprocessingRoutine::apply(QString& text)
{
    switch (PreprocessInfo.RoutineKind) {
    case RoutineKindType::ExternalProgram: {
        // Each way the program's run can fail leaves the text unchanged; the first failure of a
        // run is reported, so a user never takes unprocessed counts for processed ones unawares.
        const QString program = QFileInfo(PreprocessInfo.ProgramPath).fileName();
        const QString input = m_program.WorkFolder + QLatin1String(kRoutineInputFile);
        const QString output = m_program.WorkFolder + QLatin1String(kRoutineOutputFile);
        auto failed = [this, &program](const QString& why) {
            ++RoutineFailures;
            if (m_programFailureReported)
                return;
            m_programFailureReported = true;
            m_reporter.message(QCoreApplication::translate("PreprocessingRoutine",
                "Preprocessing program %1: %2; the texts it did not process are "
                "analysed unchanged.")
                                   .arg(program, why));
        };
        if (!m_program.WorkFolderUsable || m_program.WorkFolder.isEmpty()) {
            failed(QCoreApplication::translate("PreprocessingRoutine", "the work folder cannot be written"));
            return;
        }
        // An output left from an earlier call must never be taken for this text's.
        ForceDeleteFile(output);
        QString why;
        if (!WriteFileAtomically(input, text.toUtf8(), &why)) {
            failed(QCoreApplication::translate("PreprocessingRoutine", "its input %1 cannot be written (%2)")
                       .arg(input, why));
            return;
        }
        const QString folder
            = PreprocessInfo.FolderOrFunction.isEmpty() ? QDir::currentPath() : PreprocessInfo.FolderOrFunction;
        const int ran = RunProgram(
            PreprocessInfo.ProgramPath, PreprocessInfo.Arguments, folder, true, PreprocessProgramTimeoutMs);
        if (!ran) {
            // Stopped at the time limit or not started: a partial output is not used.
            ForceDeleteFile(output);
            failed(QCoreApplication::translate(
                "PreprocessingRoutine", "it could not be run or did not finish within %1 seconds")
                       .arg(PreprocessProgramTimeoutMs / 1000));
            return;
        }
        QFile out(output);
        if (!out.exists()) {
            failed(QCoreApplication::translate("PreprocessingRoutine", "it wrote no output %1").arg(output));
            return;
        }
        if (!out.open(QIODevice::ReadOnly)) {
            failed(QCoreApplication::translate("PreprocessingRoutine", "its output %1 cannot be read (%2)")
                       .arg(output, out.errorString()));
            return;
        }
        QString result = decode8Bit(out.readAll());
        out.close();
        ForceDeleteFile(output);
        QStringList lines = result.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        text.clear();
        for (const QString& line : lines)
            text += line + QStringLiteral("\r\n");
        return;
    }
    case RoutineKindType::LibraryFunction:
        text = callLibrary(
            text, PreprocessInfo.ProgramPath, PreprocessInfo.FolderOrFunction, PreprocessInfo.BufferFactor);
        return;
    case RoutineKindType::ScriptFunction:
        if (ApplyScriptRoutineHook) {
            QString result = text;
            if (ApplyScriptRoutineHook(result) && !result.isEmpty())
                text = result;
        }
        return;
    default:
        return;
    }
}

QString ExpandRoutinePlaceholders(const QString& value, const QString& workFolder)
{
    return expand(value, true, workFolder);
}

QStringList RoutineArguments(const QString& parameters, const QString& workFolder)
{
    QStringList args = QProcess::splitCommand(parameters);
    for (QString& a : args)
        a = expand(a, false, workFolder);
    return args;
}

QString ResolveRoutineProgram(const QString& path, const ProgramState& program)
{
    if (path.isEmpty())
        return path;
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString name = QFileInfo(p).fileName();
    // A relative path is looked for in the program's folders only, never in the current folder.
    const QStringList candidates = { QDir::isAbsolutePath(p) ? p : QString(),
        program.ProgramFolder.isEmpty() ? QString() : program.ProgramFolder + p,
        program.ProgramFolder.isEmpty() ? QString() : program.ProgramFolder + name,
        program.ProgramProofFolder.isEmpty() ? QString() : program.ProgramProofFolder + name,
        program.SpellingFolder.isEmpty() ? QString() : program.SpellingFolder + name };
    for (const QString& c : candidates)
        if (existingFile(c))
            return QFileInfo(c).absoluteFilePath();
    return path;
}

QString PreprocessingRoutine::callLibrary(
    const QString& input, const QString& library, const QString& function, double factor)
{
    QLibrary lib(library);
    if (!lib.load()) {
        m_reporter.message(QCoreApplication::translate("PreprocessingRoutine", "%1 library not found!").arg(library));
        switchOff();
        return QString();
    }
    using RoutineFunction = void (*)(const char*, char*, qint32);
    auto fn = reinterpret_cast<RoutineFunction>(lib.resolve(function.toLatin1().constData()));
    if (!fn) {
        m_reporter.message(
            QCoreApplication::translate("PreprocessingRoutine", "%1 DLL Function not found!").arg(function));
        lib.unload();
        switchOff();
        return QString();
    }
    const QByteArray in = input.toUtf8();
    const double wanted = double(in.size()) * factor;
    const qint32 size = wanted <= 0 ? 0 : (wanted >= 2147483647.0 ? 2147483647 : qint32(wanted));
    std::vector<char> buffer(size_t(size) + 1, '\0'); // one spare byte: the function sees only size
    fn(in.constData(), buffer.data(), size);
    lib.unload();
    const char* begin = buffer.data();
    const void* nul = memchr(begin, 0, size_t(size));
    const qsizetype length = nul ? static_cast<const char*>(nul) - begin : size;
    QByteArray bytes(begin, length);
    // A function that filled the buffer may have cut a character in two: that piece is dropped.
    if (!isValidUtf8(bytes))
        for (int cut = 1; cut <= 3 && cut <= bytes.size(); ++cut)
            if (isValidUtf8(bytes.left(bytes.size() - cut))) {
                bytes.chop(cut);
                break;
            }
    return decode8Bit(bytes);
}

} // namespace vx
