// Preparing and applying the active preprocessing routine.
#include "engine/preprocess/PreprocessingRoutine.h"

#include "common/TextCodec.h"
#include "common/environment/ProgramState.h"
#include "common/files/AtomicFile.h"
#include "common/files/FileUtils.h"
#include "common/settings/IniFile.h"
#include "common/strings/StringUtils.h"
#include "common/ui/Messages.h"
#include "engine/options/TextProcessingOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace vx
{

PreprocessState& preprocessState()
{
    static PreprocessState value;
    return value;
}

namespace
{

    const QString kRoutine = QStringLiteral("ROUTINE");
    // The routine program failed once in this run; later failures are not reported again.
    bool gProgramFailureReported = false;

    QString inputPath()
    {
        return programState().WorkFolder + QLatin1String(kRoutineInputFile);
    }

    QString outputPath()
    {
        return programState().WorkFolder + QLatin1String(kRoutineOutputFile);
    }

    void notFound(const QString& name)
    {
        ShowProgramMessage(QStringLiteral("Preprocessing program %1 not found!").arg(name));
    }

    // The routine is switched off for the rest of the run, and so is the main window's check box.
    void switchRoutineOff()
    {
        ++preprocessState().RoutineFailures;
        preprocessState().PreprocessInfo.IsActive = false;
        MainOptions().PreprocessingActive = false;
    }

    QString replaceNoCase(QString text, const QString& word, const QString& by)
    {
        return text.replace(word, by, Qt::CaseInsensitive);
    }

    QString expand(const QString& value, bool quoted)
    {
        if (!value.contains(QLatin1Char('$')))
            return value;
        const QString q = quoted ? QStringLiteral("\"") : QString();
        QString v = replaceNoCase(value, QStringLiteral("$TEMP"), programState().WorkFolder);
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
    RoutineDefinition def;
    const QString text = decode8Bit(bytes);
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

bool ReadRoutineDefinition(const QString& fileName, RoutineDefinition& definition)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    definition = ParseRoutineDefinition(f.readAll());
    return true;
}

void SaveRoutineDefinition(const QString& fileName, const RoutineDefinition& def)
{
    IniFile ini(fileName);
    QString program = def.program;
    if (!programState().ProgramFolder.isEmpty() && program.startsWith(programState().ProgramFolder))
        program = program.mid(programState().ProgramFolder.size());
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

bool IsTrustedRoutineLocation(const QString& fileName, QString* reason)
{
    auto refuse = [&](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    const QString file = QFileInfo(fileName).canonicalFilePath();
    if (file.isEmpty())
        return refuse(QStringLiteral("%1 does not exist").arg(fileName));
    const uid_t me = getuid();
    for (const QString& path : { file, QFileInfo(file).absolutePath() }) {
        struct stat st {
        };
        if (stat(QFile::encodeName(path).constData(), &st) != 0)
            return refuse(QStringLiteral("%1 cannot be examined").arg(path));
        if (st.st_uid != me && st.st_uid != 0)
            return refuse(QStringLiteral("%1 belongs to another user").arg(path));
        if (st.st_mode & S_IWOTH)
            return refuse(QStringLiteral("%1 can be changed by every user").arg(path));
    }
    return true;
}

bool PreparePreprocessingRoutine(bool forTransformation, const QString& transformationRoutine)
{
    preprocessState().PreprocessInfo.IsActive = MainOptions().PreprocessingActive || forTransformation;
    if (!preprocessState().PreprocessInfo.IsActive)
        return true;
    gProgramFailureReported = false;
    const QString routine = forTransformation ? transformationRoutine : MainOptions().PreprocessingList;
    const QString file = FindProofFile(routine + QStringLiteral(".exp"));
    RoutineDefinition def;
    if (routine.isEmpty() || file.isEmpty() || !ReadRoutineDefinition(file, def)) {
        notFound(routine);
        preprocessState().PreprocessInfo.IsActive = false;
        return false;
    }
    QString why;
    if (!IsTrustedRoutineLocation(file, &why)) {
        ShowProgramMessage(QStringLiteral("Preprocessing routine %1 is not used: %2.").arg(routine, why));
        preprocessState().PreprocessInfo.IsActive = false;
        return false;
    }
    if (def.hasRoutineSection) {
        preprocessState().PreprocessInfo.ProgramPath = ResolveRoutineProgram(def.program);
        preprocessState().PreprocessInfo.FolderOrFunction = ExpandRoutinePlaceholders(def.folderOrFunction);
        preprocessState().PreprocessInfo.Parameters = ExpandRoutinePlaceholders(def.parameters);
        preprocessState().PreprocessInfo.Arguments = RoutineArguments(def.parameters);
        preprocessState().PreprocessInfo.RoutineKind = IsLibraryRoutinePath(preprocessState().PreprocessInfo.ProgramPath) ? RoutineKindType::LibraryFunction
                                                                                  : RoutineKindType::ExternalProgram;
        preprocessState().PreprocessInfo.BufferFactor = def.buffer;
        if (!existingFile(preprocessState().PreprocessInfo.ProgramPath)) {
            notFound(QFileInfo(preprocessState().PreprocessInfo.ProgramPath).fileName());
            preprocessState().PreprocessInfo.IsActive = false;
            return false;
        }
        return true;
    }
    if (def.isScript) {
        preprocessState().PreprocessInfo.RoutineKind = RoutineKindType::ScriptFunction;
        if (!preprocessState().PrepareScriptRoutineHook) {
            ShowProgramMessage(
                QStringLiteral("Preprocessing routine %1 is a Python script; Python routines are not available.")
                    .arg(routine));
            preprocessState().PreprocessInfo.IsActive = false;
            return false;
        }
        if (!preprocessState().PrepareScriptRoutineHook(def.script)) {
            preprocessState().PreprocessInfo.IsActive = false;
            return false;
        }
        return true;
    }
    notFound(routine);
    preprocessState().PreprocessInfo.IsActive = false;
    return false;
}

void ApplyPreprocessingRoutine(QString& text)
{
    switch (preprocessState().PreprocessInfo.RoutineKind) {
    case RoutineKindType::ExternalProgram: {
        // Each way the program's run can fail leaves the text unchanged; the first failure of a
        // run is reported, so a user never takes unprocessed counts for processed ones unawares.
        const QString program = QFileInfo(preprocessState().PreprocessInfo.ProgramPath).fileName();
        auto failed = [&program](const QString& why) {
            ++preprocessState().RoutineFailures;
            if (gProgramFailureReported)
                return;
            gProgramFailureReported = true;
            ShowProgramMessage(QStringLiteral("Preprocessing program %1: %2; the texts it did not process are "
                                              "analysed unchanged.")
                                   .arg(program, why));
        };
        if (!programState().WorkFolderUsable || programState().WorkFolder.isEmpty()) {
            failed(QStringLiteral("the work folder cannot be written"));
            return;
        }
        // An output left from an earlier call must never be taken for this text's.
        ForceDeleteFile(outputPath());
        QString why;
        if (!WriteFileAtomically(inputPath(), text.toUtf8(), &why)) {
            failed(QStringLiteral("its input %1 cannot be written (%2)").arg(inputPath(), why));
            return;
        }
        const QString folder
            = preprocessState().PreprocessInfo.FolderOrFunction.isEmpty() ? QDir::currentPath() : preprocessState().PreprocessInfo.FolderOrFunction;
        const int ran = RunProgram(
            preprocessState().PreprocessInfo.ProgramPath, preprocessState().PreprocessInfo.Arguments, folder, true, preprocessState().PreprocessProgramTimeoutMs);
        if (!ran) {
            // Stopped at the time limit or not started: a partial output is not used.
            ForceDeleteFile(outputPath());
            failed(QStringLiteral("it could not be run or did not finish within %1 seconds")
                       .arg(preprocessState().PreprocessProgramTimeoutMs / 1000));
            return;
        }
        QFile out(outputPath());
        if (!out.exists()) {
            failed(QStringLiteral("it wrote no output %1").arg(outputPath()));
            return;
        }
        if (!out.open(QIODevice::ReadOnly)) {
            failed(QStringLiteral("its output %1 cannot be read (%2)").arg(outputPath(), out.errorString()));
            return;
        }
        QString result = decode8Bit(out.readAll());
        out.close();
        ForceDeleteFile(outputPath());
        QStringList lines = result.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        text.clear();
        for (const QString& line : lines)
            text += line + QStringLiteral("\r\n");
        return;
    }
    case RoutineKindType::LibraryFunction:
        text = CallRoutineDll(
            text, preprocessState().PreprocessInfo.ProgramPath, preprocessState().PreprocessInfo.FolderOrFunction, preprocessState().PreprocessInfo.BufferFactor);
        return;
    case RoutineKindType::ScriptFunction:
        if (preprocessState().ApplyScriptRoutineHook) {
            QString result = text;
            if (preprocessState().ApplyScriptRoutineHook(result) && !result.isEmpty())
                text = result;
        }
        return;
    default:
        return;
    }
}

QString ExpandRoutinePlaceholders(const QString& value)
{
    return expand(value, true);
}

QStringList RoutineArguments(const QString& parameters)
{
    QStringList args = QProcess::splitCommand(parameters);
    for (QString& a : args)
        a = expand(a, false);
    return args;
}

QString ResolveRoutineProgram(const QString& path)
{
    if (path.isEmpty())
        return path;
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString name = QFileInfo(p).fileName();
    const QStringList candidates
        = { p, programState().ProgramFolder.isEmpty() ? QString() : programState().ProgramFolder + p,
              programState().ProgramFolder.isEmpty() ? QString() : programState().ProgramFolder + name,
              programState().ProgramProofFolder.isEmpty() ? QString() : programState().ProgramProofFolder + name,
              programState().SpellingFolder.isEmpty() ? QString() : programState().SpellingFolder + name };
    for (const QString& c : candidates)
        if (existingFile(c))
            return QFileInfo(c).absoluteFilePath();
    return path;
}

QString CallRoutineDll(const QString& input, const QString& library, const QString& function, double factor)
{
    QLibrary lib(library);
    if (!lib.load()) {
        ShowProgramMessage(library + QStringLiteral(" library not found!"));
        switchRoutineOff();
        return QString();
    }
    using RoutineFunction = void (*)(const char*, char*, qint32);
    auto fn = reinterpret_cast<RoutineFunction>(lib.resolve(function.toLatin1().constData()));
    if (!fn) {
        ShowProgramMessage(function + QStringLiteral(" DLL Function not found!"));
        lib.unload();
        switchRoutineOff();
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
