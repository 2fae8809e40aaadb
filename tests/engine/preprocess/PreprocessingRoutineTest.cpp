// Preprocessing routines: routine files, placeholders, program resolution, library functions loaded
// from a real shared library, programs run on the exchange files with a time limit, and the refusal
// of routine files that other users can change.
#include "engine/preprocess/PreprocessingRoutine.h"
#include "RecordingReporter.h"
#include "engine/run/ProgramSession.h"

#include "common/environment/ProgramState.h"
#include "common/userio/ScriptedDialogs.h"
#include "engine/options/TextProcessingOptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace vx;

namespace
{

// ASSERT_TRUE returns from this helper only, so the calling test goes on after a failed open. It
// also requires the helper to return void.
void writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions perms = {})
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    f.close();
    // Without perms the new file keeps the mode the umask gives it. With them the whole mode is
    // replaced, not added to.
    if (perms)
        f.setPermissions(perms);
}

// Mode 0700. The scripts need the execute bit to be started, and a write bit for the group or for
// every user would make the routine be refused.
const QFile::Permissions kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Each test gets its own folder tree, session and reporter, so modes, files and messages of one
// test do not reach another. The folder names end in a slash because file names are appended to
// them directly.
class RoutineTest : public ::testing::Test
{
protected:
    RoutineTest()
        : guard(dialogs)
    {
        const QString root = dir.path() + QLatin1Char('/');
        QDir(root).mkpath("prog/Proof");
        QDir(root).mkpath("prog/tools");
        QDir(root).mkpath("proof");
        QDir(root).mkpath("work");
        session.program().ProgramFolder = root + "prog/";
        session.program().ProgramProofFolder = root + "prog/Proof/";
        session.program().SpellingFolder = root + "proof/";
        session.program().WorkFolder = root + "work/";
        session.program().WorkFolderUsable = true;
        // Set outright, not left to the umask: under a umask that lets the group write, prepare
        // would refuse every routine file in this folder.
        QFile::setPermissions(session.program().SpellingFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // With this off, prepare(false) returns true but leaves the routine inactive, and the
        // tests would have nothing to apply.
        session.options().PreprocessingActive = true;
        preprocessing.PreprocessInfo = PreprocessInfoType();
    }
    ~RoutineTest() override
    {
        session.options().PreprocessingActive = false;
        session.options().PreprocessingList.clear();
        preprocessing.PreprocessInfo = PreprocessInfoType();
        preprocessing.PreprocessProgramTimeoutMs = 120000;
        session.program().ProgramFolder.clear();
        session.program().ProgramProofFolder.clear();
        session.program().SpellingFolder.clear();
        session.program().WorkFolder.clear();
    }
    // Writes a routine file in the user's Proof folder and chooses it in the main window.
    void routine(const QString& name, const QByteArray& content)
    {
        writeFile(session.program().SpellingFolder + name + ".exp", content);
        // The list holds the bare name. The ".exp" ending belongs to the file only.
        session.options().PreprocessingList = name;
    }
    // Without a buffer the line is left out altogether, so the parser's default factor of 1
    // applies.
    QByteArray libraryRoutine(const char* function, const char* buffer = nullptr)
    {
        QByteArray r = "[ROUTINE]\nProgram=" + QByteArray(VX_TEST_ROUTINE_LIB) + "\nFolder/Function=" + function + "\n";
        if (buffer)
            r += QByteArray("Buffer=") + buffer + "\n";
        return r;
    }
    QStringList messages() const { return reporter.messages; }

    QTemporaryDir dir;
    // The program's folders and options the routine reads, as main makes them.
    ProgramSession session;
    ScriptedDialogs dialogs;
    ScopedUserDialogs guard;
    // What the routine tells the user.
    vxtest::RecordingReporter reporter;
    // Declared last because it is built from the session and the reporter: they must exist before
    // it and are destroyed after it.
    PreprocessingRoutine preprocessing { session.program(), session.options(), reporter };
};

// The placeholders match in any case and need the "$". $IN and $OUT become quoted file names here,
// while $TEMP gives the bare folder.
TEST_F(RoutineTest, Placeholders)
{
    const struct {
        const char* value;
        QString expected;
    } cases[] = {
        { "$IN $OUT", "\"VERBARIX.IN\" \"VERBARIX.OUT\"" },
        { "$in -o $Out", "\"VERBARIX.IN\" -o \"VERBARIX.OUT\"" },
        { "$TEMP", session.program().WorkFolder },
        { "plain IN OUT", "plain IN OUT" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandRoutinePlaceholders(c.value, session.program().WorkFolder), c.expected) << c.value;
    // Arguments are split before expansion, so a work folder with blanks stays one argument.
    session.program().WorkFolder = dir.path() + "/my work/";
    // The separate arguments carry no quotes: those around $TEMP only group it while splitting,
    // and the exchange names come without the quotes seen in the expanded string above.
    EXPECT_EQ(RoutineArguments("$IN -x \"$TEMP\" $OUT", session.program().WorkFolder),
        (QStringList { "VERBARIX.IN", "-x", session.program().WorkFolder, "VERBARIX.OUT" }));
    EXPECT_EQ(RoutineArguments("$TEMP", session.program().WorkFolder), QStringList { session.program().WorkFolder });
}

TEST_F(RoutineTest, ResolvingPrograms)
{
    // These files hold one letter and get no execute bit, so resolving asks whether a file is
    // there, not whether it can be run.
    writeFile(session.program().ProgramFolder + "tools/conv", "x");
    writeFile(session.program().ProgramProofFolder + "only-in-proof", "x");
    writeFile(session.program().SpellingFolder + "user-tool", "x");
    EXPECT_EQ(ResolveRoutineProgram("tools/conv", session.program()), session.program().ProgramFolder + "tools/conv");
    EXPECT_EQ(ResolveRoutineProgram("tools\\conv", session.program()), session.program().ProgramFolder + "tools/conv");
    // The full path does not exist on this system, so only its last part, "only-in-proof", is
    // looked for in the program's folders.
    EXPECT_EQ(ResolveRoutineProgram("C:\\old\\only-in-proof", session.program()),
        session.program().ProgramProofFolder + "only-in-proof");
    EXPECT_EQ(ResolveRoutineProgram("user-tool", session.program()), session.program().SpellingFolder + "user-tool");
    // A name found nowhere comes back unchanged. Callers get no empty string to test for.
    EXPECT_EQ(ResolveRoutineProgram("missing.exe", session.program()), "missing.exe");

    // The ending is matched in any case, and ".so" may be followed by a version number.
    for (const char* lib : { "c:\\x\\lib.dll", "LIB.DLL", "libvx.so", "libvx.so.1", "/usr/lib/LIBX.SO" })
        EXPECT_TRUE(IsLibraryRoutinePath(lib)) << lib;
    // "my.sock" contains ".so" but is no library: the letters must be a whole suffix, not the
    // start of a longer one.
    for (const char* prog : { "prog.exe", "my.sock", "script.sh", "solver" })
        EXPECT_FALSE(IsLibraryRoutinePath(prog)) << prog;
}

TEST_F(RoutineTest, RoutineFiles)
{
    // A missing Buffer line gives the factor 1, and bufferPresent tells this apart from a written
    // "Buffer=1".
    RoutineDefinition d = ParseRoutineDefinition("[ROUTINE]\nProgram=a.dll\nFolder/Function=VXA\n");
    EXPECT_TRUE(d.hasRoutineSection);
    EXPECT_FALSE(d.bufferPresent);
    EXPECT_EQ(d.buffer, 1);
    // The section name is read in any case, the lines may end in CR LF, and a decimal comma counts
    // as a point: "2,5" is 2.5.
    d = ParseRoutineDefinition("[routine]\r\nProgram=a.dll\r\nBuffer=2,5\r\n");
    EXPECT_EQ(d.buffer, 2.5);
    // The byte order mark before the section is skipped. The script is kept without its header and
    // line ends, but the blanks at the start of a line stay, since Python depends on them.
    d = ParseRoutineDefinition("\xEF\xBB\xBF[PYTHON]\r\ndef preprocessText(t):\r\n  return t\r\n");
    EXPECT_TRUE(d.isScript);
    EXPECT_EQ(d.script, (QStringList { "def preprocessText(t):", "  return t" }));
    // Unlike "[routine]", the script header must be in capitals. In small letters the file is
    // neither a script nor a routine.
    d = ParseRoutineDefinition("[python]\ndef f(): pass\n");
    EXPECT_FALSE(d.isScript);
    EXPECT_FALSE(d.hasRoutineSection);

    RoutineDefinition w;
    w.program = session.program().ProgramFolder + "tools/conv";
    w.folderOrFunction = "$TEMP";
    w.parameters = "$IN $OUT";
    w.buffer = 3;
    // The last argument is the folder to take off the front of the program path, which keeps the
    // routine file usable when the program folder moves.
    SaveRoutineDefinition(session.program().SpellingFolder + "saved.exp", w, session.program().ProgramFolder);
    RoutineDefinition r;
    ASSERT_TRUE(ReadRoutineDefinition(session.program().SpellingFolder + "saved.exp", r));
    EXPECT_EQ(r.program, "tools/conv"); // written without the program folder
    EXPECT_EQ(r.folderOrFunction, "$TEMP");
    EXPECT_EQ(r.parameters, "$IN $OUT");
    EXPECT_EQ(r.buffer, 3);
}

TEST_F(RoutineTest, LibraryFunctions)
{
    routine("Upper", libraryRoutine("VXUpper"));
    // prepare has to come before apply: it reads the routine file and fills PreprocessInfo, which
    // the checks below look at.
    ASSERT_TRUE(preprocessing.prepare(false));
    EXPECT_EQ(preprocessing.PreprocessInfo.RoutineKind, RoutineKindType::LibraryFunction);
    EXPECT_EQ(preprocessing.PreprocessInfo.FolderOrFunction, "VXUpper");
    QString text = QStringLiteral("abc déf");
    preprocessing.apply(text);
    // Only the plain letters are raised. The é must come back whole from the call into the
    // library.
    EXPECT_EQ(text, QStringLiteral("ABC DéF"));

    const struct {
        const char* function;
        const char* buffer;
        QString input;
        QString expected;
    } cases[] = {
        { "VXThree", "2", "0123456789", "abc" }, // three characters and a null in a buffer of 20
        { "VXSize", "2", "hello", "10" }, { "VXSize", "2", "", "" }, // an empty text makes a buffer of size 0
        { "VXFill", "1", "abcd", "xxx" }, // a full buffer without null, a cut character dropped
    };
    // These cases call the library directly, without a routine file or prepare. The buffer size is
    // the text length times the factor: "hello" with 2 gives 10, "abcd" with 1 gives 4.
    for (const auto& c : cases) {
        EXPECT_EQ(preprocessing.callLibrary(c.input, VX_TEST_ROUTINE_LIB, c.function, QByteArray(c.buffer).toDouble()),
            c.expected)
            << c.function;
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(RoutineTest, MissingLibraryOrFunctionSwitchesTheRoutineOff)
{
    routine("Nope", libraryRoutine("VXNope"));
    // The library file exists, so prepare succeeds. The missing function shows only when a text is
    // applied.
    ASSERT_TRUE(preprocessing.prepare(false));
    QString text = "some text";
    preprocessing.apply(text);
    // A missing library function empties the text, whereas a failing external program leaves it as
    // it was.
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(preprocessing.PreprocessInfo.IsActive);
    EXPECT_FALSE(session.options().PreprocessingActive);
    EXPECT_EQ(messages(), QStringList { "VXNope DLL Function not found!" });

    reporter.messages.clear();
    // The failed call above switched the option off. Left off, prepare(false) would return true
    // without looking at the routine.
    session.options().PreprocessingActive = true;
    routine("Gone", "[ROUTINE]\nProgram=nolib.so\nFolder/Function=VXA\n");
    // Here the library file itself is missing, which prepare already notices, so no text is
    // touched.
    EXPECT_FALSE(preprocessing.prepare(false));
    EXPECT_FALSE(preprocessing.PreprocessInfo.IsActive);
    EXPECT_EQ(messages(), QStringList { "Preprocessing program nolib.so not found!" });
}

TEST_F(RoutineTest, ExternalPrograms)
{
    // The script reads its first argument and writes its second, which are the two exchange files
    // named in Parameters.
    writeFile(session.program().ProgramFolder + "upper.sh", "#!/bin/sh\ntr a-z A-Z < \"$1\" > \"$2\"\n", kExecutable);
    routine("Upper", "[ROUTINE]\nProgram=upper.sh\nFolder/Function=$TEMP\nParameters=$IN $OUT\n");
    ASSERT_TRUE(preprocessing.prepare(false));
    EXPECT_EQ(preprocessing.PreprocessInfo.RoutineKind, RoutineKindType::ExternalProgram);
    EXPECT_EQ(preprocessing.PreprocessInfo.Parameters, "\"VERBARIX.IN\" \"VERBARIX.OUT\"");
    QString text = "hello\nworld";
    preprocessing.apply(text);
    // Two lines go in with a bare line feed between them and none at the end. Each comes back
    // ended by CR LF, the last one too.
    EXPECT_EQ(text, "HELLO\r\nWORLD\r\n");
    // The output is removed once it has been read, so the next text cannot pick up an old result.
    // The input file stays.
    EXPECT_FALSE(QFile::exists(session.program().WorkFolder + "VERBARIX.OUT"));
    EXPECT_TRUE(QFile::exists(session.program().WorkFolder + "VERBARIX.IN"));

    EXPECT_TRUE(messages().isEmpty());
}

// Every way the exchange with the program fails leaves the text as it was and is reported once per
// run: a second text of the run adds no message, the next run reports again.
TEST_F(RoutineTest, ProgramInputAndOutputFailuresAreReportedOncePerRun)
{
    writeFile(session.program().ProgramFolder + "silent.sh", "#!/bin/sh\nexit 0\n", kExecutable);
    // Makes a folder where the output file should be: the name exists, yet it cannot be read as a
    // file.
    writeFile(session.program().ProgramFolder + "folder.sh", "#!/bin/sh\nmkdir \"$1\"\n", kExecutable);
    writeFile(session.program().ProgramFolder + "upper.sh", "#!/bin/sh\ntr a-z A-Z < \"$1\" > \"$2\"\n", kExecutable);
    // A copy, since two of the cases change the session's work folder and the messages and the
    // reset need the original one.
    const QString work = session.program().WorkFolder;
    const struct {
        const char* name;
        QByteArray routine;
        std::function<void()> arrange;
        QString why;
    } cases[] = {
        { "no output, an older one lying there", "Program=silent.sh\nParameters=$IN\n",
            [&] { writeFile(work + "VERBARIX.OUT", "STALE\n"); }, "it wrote no output " + work + "VERBARIX.OUT" },
        { "output that cannot be read", "Program=folder.sh\nParameters=$OUT\n", [] {},
            "its output " + work + "VERBARIX.OUT cannot be read" },
        { "input that cannot be written", "Program=upper.sh\nParameters=$IN $OUT\n",
            [this] { session.program().WorkFolder += "gone/"; },
            "its input " + work + "gone/VERBARIX.IN cannot be written" },
        { "no work folder", "Program=upper.sh\nParameters=$IN $OUT\n",
            [this] { session.program().WorkFolderUsable = false; }, "the work folder cannot be written" },
    };
    // Each case starts from the working setup again, because an earlier arrange may have changed
    // the folder or its flag.
    for (const auto& c : cases) {
        session.program().WorkFolder = work;
        session.program().WorkFolderUsable = true;
        reporter.messages.clear();
        routine("Case", "[ROUTINE]\nFolder/Function=$TEMP\n" + c.routine);
        // Runs after the reset and before prepare, so the fault is in place for the whole of both
        // runs.
        c.arrange();
        for (int run = 0; run < 2; ++run) {
            ASSERT_TRUE(preprocessing.prepare(false)) << c.name;
            for (int text = 0; text < 2; ++text) {
                QString t = "keep me";
                preprocessing.apply(t);
                EXPECT_EQ(t, "keep me") << c.name;
            }
            // One message after the first run and two after the second, although four texts were
            // applied. The check must stop the test here, because last() needs a list that is not
            // empty.
            ASSERT_EQ(messages().size(), run + 1) << c.name;
            EXPECT_TRUE(messages().last().startsWith("Preprocessing program ")) << c.name;
            EXPECT_TRUE(messages().last().contains(c.why)) << c.name << ": " << messages().last().toStdString();
        }
    }
    session.program().WorkFolder = work;
    session.program().WorkFolderUsable = true;
}

TEST_F(RoutineTest, ProgramStoppedAtTheTimeLimit)
{
    // Part of an output is written before the wait, so a stopped program leaves a file that must
    // not be taken as its result. exec puts sleep in the place of the shell, so stopping the
    // process leaves no child asleep.
    writeFile(session.program().ProgramFolder + "slow.sh", "#!/bin/sh\necho partial > VERBARIX.OUT\nexec sleep 10\n",
        kExecutable);
    routine("Slow", "[ROUTINE]\nProgram=slow.sh\nFolder/Function=$TEMP\nParameters=$IN $OUT\n");
    ASSERT_TRUE(preprocessing.prepare(false));
    // 500 ms against a sleep of 10 seconds, so the limit ends the program long before it would end
    // by itself.
    preprocessing.PreprocessProgramTimeoutMs = 500;
    for (int i = 0; i < 2; ++i) {
        QString text = "unchanged";
        preprocessing.apply(text);
        EXPECT_EQ(text, "unchanged");
    }
    // The partial output is removed as well; left there, it could pass for the result of a later
    // text.
    EXPECT_FALSE(QFile::exists(session.program().WorkFolder + "VERBARIX.OUT"));
    EXPECT_EQ(messages().size(), 1); // told once per run
}

TEST_F(RoutineTest, ScriptRoutinesAreReportedUnavailable)
{
    routine("Py", "[PYTHON]\ndef preprocessText(t):\n    return t\n");
    // No script hooks are set yet, so a file that parses as a script still cannot be used, and
    // prepare says so before any text is touched.
    EXPECT_FALSE(preprocessing.prepare(false));
    EXPECT_FALSE(preprocessing.PreprocessInfo.IsActive);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("Python routines are not available"));

    reporter.messages.clear();
    routine("Lower", "[python]\ndef preprocessText(t):\n    return t\n");
    EXPECT_FALSE(preprocessing.prepare(false));
    // The header in small letters is not recognised, so the file exists but counts as no routine
    // and gets the same message as a missing one.
    EXPECT_EQ(messages(), QStringList { "Preprocessing program Lower not found!" });

    // With the script bridge present the script is handed over.
    reporter.messages.clear();
    QStringList handed;
    preprocessing.PrepareScriptRoutineHook = [&](const QStringList& script) {
        handed = script;
        return true;
    };
    preprocessing.ApplyScriptRoutineHook = [](QString& t) {
        t = t.toUpper();
        return true;
    };
    // Goes back to the first script file, which is still in the folder. Only the hooks differ from
    // the refused attempt.
    session.options().PreprocessingList = "Py";
    EXPECT_TRUE(preprocessing.prepare(false));
    // Two lines, the def and the return: the "[PYTHON]" header is not handed over.
    EXPECT_EQ(handed.size(), 2);
    QString text = "abc";
    preprocessing.apply(text);
    EXPECT_EQ(text, "ABC");
    // The first hook holds a reference to the local list handed, and preprocessing outlives this
    // test body, so the hooks are taken out before the list goes.
    preprocessing.PrepareScriptRoutineHook = nullptr;
    preprocessing.ApplyScriptRoutineHook = nullptr;
}

TEST_F(RoutineTest, RoutineFilesOthersCanChangeAreRefused)
{
    routine("Upper", libraryRoutine("VXUpper"));
    // Mode 0707 on the folder alone. The routine file keeps its own mode, so the refusal comes
    // from where the file lies.
    QFile::setPermissions(session.program().SpellingFolder,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::WriteOther
            | QFile::ExeOther);
    EXPECT_FALSE(preprocessing.prepare(false));
    EXPECT_FALSE(preprocessing.PreprocessInfo.IsActive);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("can be changed by every user"));
    // With the old mode back the very same file is accepted below, so nothing of the refusal is
    // remembered.
    QFile::setPermissions(session.program().SpellingFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QString why;
    EXPECT_TRUE(IsTrustedRoutineLocation(session.program().SpellingFolder + "Upper.exp", &why)) << why.toStdString();
    // A file that does not exist is refused too, although its folder is in order.
    EXPECT_FALSE(IsTrustedRoutineLocation(session.program().SpellingFolder + "absent.exp", &why));
}

TEST_F(RoutineTest, TheWholePathOfARoutineAndWhatItRunsMustBeOurs)
{
    // As sudo and ssh judge their files: the routine file, every folder above it and the program it
    // names belong to this user or the system, and neither its group nor every user may change them;
    // a folder writable by all passes with the sticky bit only. The folders are made below "deep", and
    // each case changes one mode and puts it back.
    const QString root = dir.path() + "/";
    const QString deep = root + "deep/";
    const QString folder = deep + "proof/";
    QDir().mkpath(folder);
    const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // mkpath follows the umask, so both folders are set to 0700 to give the cases a known start.
    for (const QString& f : { deep, folder })
        QFile::setPermissions(f, own);
    const QString file = folder + "Upper.exp";
    writeFile(file, libraryRoutine("VXUpper"), QFile::ReadOwner | QFile::WriteOwner);
    struct Case {
        const char* name;
        QString path; // whose mode changes
        mode_t mode;
        const char* refusal; // part of the reason; empty when trusted
    };
    // In the octal modes the digit 2 is the write bit: 0620 gives it to the group, 0602 to every
    // user. The leading 1 in 01777 is the sticky bit.
    const Case cases[] = {
        { "as made", file, 0600, "" },
        { "a file its group may change", file, 0620, "can be changed by the members of its group" },
        { "a file every user may change", file, 0602, "can be changed by every user" },
        { "its folder writable by the group", folder, 0770, "proof can be changed by the members of its group" },
        { "a folder further up writable by all", deep, 0777, "deep can be changed by every user" },
        { "a folder further up writable by all, sticky", deep, 01777, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // chmod is called directly because QFile's permissions have no flag for the sticky bit.
        ASSERT_EQ(::chmod(QFile::encodeName(c.path).constData(), c.mode), 0);
        QString why;
        const bool trusted = IsTrustedRoutineLocation(file, &why);
        RoutineDefinition def;
        QString readWhy;
        // Reading must come to the same verdict as the location check, so both are asked while the
        // changed mode is in place.
        const bool read = ReadTrustedRoutineDefinition(file, def, &readWhy);
        ::chmod(QFile::encodeName(c.path).constData(), c.path == file ? 0600 : 0700);
        // The first character of an empty refusal is the null character, so !*c.refusal is true
        // exactly for the cases that should be accepted.
        EXPECT_EQ(trusted, !*c.refusal) << why.toStdString();
        EXPECT_EQ(read, !*c.refusal) << readWhy.toStdString();
        // Every string contains the empty one, so for accepted cases this passes whatever why
        // holds.
        EXPECT_TRUE(why.contains(QLatin1String(c.refusal))) << why.toStdString();
        if (read) {
            EXPECT_EQ(def.folderOrFunction, "VXUpper");
        }
    }
    // A link to a file in a folder others may change is judged where the file lies.
    const QString open = root + "open/";
    QDir().mkpath(open);
    ::chmod(QFile::encodeName(open).constData(), 0777);
    writeFile(open + "Target.exp", libraryRoutine("VXUpper"));
    // The link lies in a folder of mode 0700, which would pass by itself. The reason checked below
    // names "open", the folder of the target.
    ASSERT_TRUE(QFile::link(open + "Target.exp", folder + "Linked.exp"));
    QString why;
    EXPECT_FALSE(IsTrustedRoutineLocation(folder + "Linked.exp", &why));
    EXPECT_TRUE(why.contains("open can be changed by every user")) << why.toStdString();
    // A file of another user (root alone can make one here).
    if (::geteuid() == 0) {
        writeFile(folder + "Foreign.exp", libraryRoutine("VXUpper"));
        // Changing the owner needs root. The mode is left alone, so the owner is what the refusal
        // names.
        ASSERT_EQ(::chown(QFile::encodeName(folder + "Foreign.exp").constData(), 65534, 65534), 0);
        EXPECT_FALSE(IsTrustedRoutineLocation(folder + "Foreign.exp", &why));
        EXPECT_TRUE(why.contains("belongs to another user")) << why.toStdString();
    }
}

TEST_F(RoutineTest, TheProgramOrLibraryARoutineNamesIsCheckedAndNeverLookedForInTheCurrentFolder)
{
    // A program in a folder its group may change is refused like a routine file there.
    QDir().mkpath(session.program().ProgramFolder + "shared");
    ::chmod(QFile::encodeName(session.program().ProgramFolder + "shared").constData(), 0770);
    writeFile(
        session.program().ProgramFolder + "shared/upper.sh", "#!/bin/sh\ntr a-z A-Z < \"$1\" > \"$2\"\n", kExecutable);
    // The routine file lies in the Proof folder, which is in order. Only the folder of the program
    // it names is at fault.
    routine("Shared", "[ROUTINE]\nProgram=shared/upper.sh\nParameters=$IN $OUT\n");
    EXPECT_FALSE(preprocessing.prepare(false));
    EXPECT_FALSE(preprocessing.PreprocessInfo.IsActive);
    ASSERT_EQ(messages().size(), 1);
    // The message gives the routine's name first and then the reason, which names the folder and
    // not the script.
    EXPECT_TRUE(messages()[0].startsWith("Preprocessing routine Shared is not used: ")) << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].contains("shared can be changed by the members of its group"))
        << messages()[0].toStdString();

    // A relative name is not taken from the current folder, whatever lies there.
    const QString current = QDir::currentPath();
    QDir().mkpath(dir.path() + "/cwd");
    // Made executable and put in the current folder, so it would be found if that folder were
    // searched. The name coming back unchanged means it was not.
    writeFile(dir.path() + "/cwd/planted", "#!/bin/sh\n", kExecutable);
    ASSERT_TRUE(QDir::setCurrent(dir.path() + "/cwd"));
    EXPECT_EQ(ResolveRoutineProgram("planted", session.program()), "planted");
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    QDir::setCurrent(current);
}

TEST_F(RoutineTest, InactiveOrMissingRoutine)
{
    session.options().PreprocessingActive = false;
    // No routine wanted is no failure: prepare returns true and the caller has to look at IsActive
    // to know whether texts will change.
    EXPECT_TRUE(preprocessing.prepare(false));
    EXPECT_FALSE(preprocessing.PreprocessInfo.IsActive);

    // A document transformation applies its own routine even with the box off.
    routine("Upper", libraryRoutine("VXUpper"));
    // The helper also chose the routine in the list. Clearing that leaves the second argument of
    // prepare as the only source of the name.
    session.options().PreprocessingList.clear();
    EXPECT_TRUE(preprocessing.prepare(true, "Upper"));
    EXPECT_TRUE(preprocessing.PreprocessInfo.IsActive);

    session.options().PreprocessingActive = true;
    session.options().PreprocessingList = "Nothing";
    EXPECT_FALSE(preprocessing.prepare(false));
    // The whole list is compared, so the two successful calls before must have reported nothing.
    EXPECT_EQ(messages(), QStringList { "Preprocessing program Nothing not found!" });
}

} // namespace
