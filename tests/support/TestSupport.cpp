// Helpers shared by the tests.
#include "TestSupport.h"
#include "common/archive/ZipFiles.h"
#include "common/environment/ProgramState.h"
#include "common/settings/Settings.h"
#include "engine/run/Session.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <utime.h>

namespace vxtest
{

QString fixture(const QString& relative)
{
    return QDir(QStringLiteral(VX_FIXTURES_DIR)).filePath(relative);
}

QString sourcePath(const QString& relative)
{
    return QDir(QStringLiteral(VX_SOURCE_DIR)).filePath(relative);
}

QString binaryPath(const QString& relative)
{
    return QDir(QStringLiteral(VX_BINARY_DIR)).filePath(relative);
}

namespace
{
    ProcessResult runPythonDirectly(const QString& script, const QStringList& args, int timeoutMs, const QString& tmp)
    {
        QProcess p;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), tmp);
        p.setProcessEnvironment(environment);
        QStringList all { QStringLiteral("-c"), script };
        all += args;
        p.start(QStringLiteral(VX_PYTHON), all);
        ProcessResult r;
        if (!p.waitForStarted(10000))
            return r;
        p.closeWriteChannel();
        if (!p.waitForFinished(timeoutMs)) {
            p.kill();
            p.waitForFinished();
            r.err = QStringLiteral("timed out");
            return r;
        }
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // The checker server (python_checker_server.py beside this file) runs each check in a child forked
    // from an interpreter that has imported numpy, pandas, scipy, scikit-learn, statsmodels and nltk once. A check
    // that imports one of them took 1.7 s of processor time in a process of its own, 0.25 s from the
    // server (about 150 such checks a suite run); a check without them is cheaper in a process of its
    // own (0.15 s against 0.2 s: forking the large server costs more than starting a small Python).
    // One server serves the test programs of one build folder under one locale; it leaves after one
    // idle minute. VX_TEST_PYTHON_DIRECT=1 runs every check in a process of its own.
    bool importsHeavyModules(const QString& script)
    {
        static const QRegularExpression heavy(QStringLiteral("\\b(numpy|pandas|scipy|sklearn|statsmodels|nltk)\\b"));
        return heavy.match(script).hasMatch();
    }

    const QString& checkerServerScript()
    {
        static const QString path = sourcePath(QStringLiteral("tests/support/python_checker_server.py"));
        return path;
    }

    QString checkerSocketPath()
    {
        QCryptographicHash key(QCryptographicHash::Sha256);
        key.addData(QByteArrayLiteral(VX_BINARY_DIR "\n" VX_PYTHON "\n"));
        // A server started in another mount namespace may see another tree at the same paths.
        key.addData(QFile::encodeName(QFile::symLinkTarget(QStringLiteral("/proc/self/ns/mnt"))) + '\n');
        for (const char* name : { "LANG", "LC_ALL", "LC_CTYPE", "LC_NUMERIC", "LC_MESSAGES", "LANGUAGE", "TZ" })
            key.addData(QByteArray(name) + '=' + qgetenv(name) + '\n');
        QFile server(checkerServerScript());
        if (!server.open(QIODevice::ReadOnly))
            return QString();
        key.addData(server.readAll());
        // /tmp rather than TMPDIR: a socket path must stay under 108 bytes.
        return QStringLiteral("/tmp/vx-pycheck-%1-%2.sock")
            .arg(::getuid())
            .arg(QString::fromLatin1(key.result().toHex().left(20)));
    }

    int connectTo(const QByteArray& path)
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        if (path.size() >= qsizetype(sizeof address.sun_path))
            return -1;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return -1;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    // A connection to the running server; starts one (under a lock, so that parallel test programs
    // start one between them) when none answers. -1 when none can be had.
    int connectToCheckerServer()
    {
        const QString path = checkerSocketPath();
        if (path.isEmpty())
            return -1;
        const QByteArray socketPath = QFile::encodeName(path);
        int fd = connectTo(socketPath);
        if (fd >= 0)
            return fd;
        const QByteArray lockPath = socketPath + ".lock";
        const int lock = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lock < 0)
            return -1;
        ::flock(lock, LOCK_EX);
        fd = connectTo(socketPath);
        if (fd < 0) {
            QProcess server;
            server.setProgram(QStringLiteral(VX_PYTHON));
            server.setArguments({ checkerServerScript(), path, QStringLiteral("60") });
            // Nothing of the test's: ctest waits for every holder of a test's output to finish.
            server.setStandardInputFile(QProcess::nullDevice());
            server.setStandardOutputFile(QProcess::nullDevice());
            server.setStandardErrorFile(QProcess::nullDevice());
            server.setWorkingDirectory(QStringLiteral("/"));
            if (server.startDetached()) {
                QElapsedTimer waited;
                waited.start();
                while (fd < 0 && waited.elapsed() < 60000) {
                    QThread::msleep(50);
                    fd = connectTo(socketPath);
                }
            }
        }
        ::flock(lock, LOCK_UN);
        ::close(lock);
        return fd;
    }

    bool sendAll(int fd, const QByteArray& bytes)
    {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }

    // The 4-byte big-endian word of the server's answer at `at`.
    quint32 wordAt(const QByteArray& answer, int at)
    {
        const auto* b = reinterpret_cast<const unsigned char*>(answer.constData() + at);
        return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[3]);
    }

    enum class Answer { Complete, TimedOut, Broken };

    // "Suite.Name" of the running test, for the checker server's list of each test's costs.
    QString currentTestName()
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return info
            ? QStringLiteral("%1.%2").arg(QString::fromUtf8(info->test_suite_name()), QString::fromUtf8(info->name()))
            : QString();
    }

    // Reads the whole answer; TimedOut when the deadline passed first.
    Answer readAnswer(int fd, QByteArray& answer, const QDeadlineTimer& deadline)
    {
        char buffer[65536];
        for (;;) {
            if (answer.size() >= 12) {
                if (answer.size() >= 12 + qsizetype(wordAt(answer, 4)) + qsizetype(wordAt(answer, 8)))
                    return Answer::Complete;
            }
            pollfd p { fd, POLLIN, 0 };
            const qint64 left = deadline.remainingTime();
            if (left == 0)
                return Answer::TimedOut;
            const int ready = ::poll(&p, 1, int(qMin<qint64>(left, 1000)));
            if (ready < 0 && errno != EINTR)
                return Answer::Broken;
            if (ready <= 0)
                continue;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return Answer::Broken;
            answer.append(buffer, n);
        }
    }
} // namespace

ProcessResult runPython(const QString& script, const QStringList& args, int timeoutMs)
{
    // The check's temporary files (a package unpacked to read its table) go into a folder of its own,
    // removed when the check ends, whether or not the script cleans up after itself.
    QTemporaryDir tmp;
    if (!tmp.isValid()) {
        ProcessResult r;
        r.err = QStringLiteral("no temporary folder for the check: %1").arg(tmp.errorString());
        return r;
    }
    if (qEnvironmentVariableIntValue("VX_TEST_PYTHON_DIRECT") == 1 || !importsHeavyModules(script))
        return runPythonDirectly(script, args, timeoutMs, tmp.path());
    const int fd = connectToCheckerServer();
    if (fd < 0)
        return runPythonDirectly(script, args, timeoutMs, tmp.path());
    // The time limit is the check's: a server starting (seconds of imports under load) is not counted,
    // as a process of its own counts from its start.
    const QDeadlineTimer deadline(timeoutMs);
    QJsonObject environment;
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    for (const QString& name : system.keys())
        environment.insert(name, system.value(name));
    environment.insert(QStringLiteral("TMPDIR"), tmp.path());
    const QJsonObject request { { QStringLiteral("script"), script },
        { QStringLiteral("args"), QJsonArray::fromStringList(args) }, { QStringLiteral("cwd"), QDir::currentPath() },
        { QStringLiteral("env"), environment }, { QStringLiteral("test"), currentTestName() } };
    const QByteArray body = QJsonDocument(request).toJson(QJsonDocument::Compact);
    QByteArray framed(4, Qt::Uninitialized);
    for (int i = 0; i < 4; ++i)
        framed[i] = char(quint32(body.size()) >> (24 - 8 * i));
    QByteArray answer;
    const Answer got = sendAll(fd, framed + body) ? readAnswer(fd, answer, deadline) : Answer::Broken;
    // Closing the connection ends a check still running.
    ::close(fd);
    ProcessResult r;
    if (got == Answer::TimedOut) {
        r.err = QStringLiteral("timed out");
        return r;
    }
    if (got == Answer::Broken) {
        std::fprintf(stderr, "The Python checker server gave no answer; the check runs in a process of its own.\n");
        return runPythonDirectly(script, args, int(qMax<qint64>(deadline.remainingTime(), 10000)), tmp.path());
    }
    r.exitCode = qint32(wordAt(answer, 0));
    const qsizetype outSize = qsizetype(wordAt(answer, 4));
    r.out = QString::fromUtf8(answer.mid(12, outSize));
    r.err = QString::fromUtf8(answer.mid(12 + outSize, qsizetype(wordAt(answer, 8))));
    return r;
}

ProcessResult rerunUnderXvfb(const QString& gtestFilter, int timeoutMs)
{
    ProcessResult r;
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfb.isEmpty()) {
        r.err = QStringLiteral("xvfb-run is not installed");
        return r;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // xvfb-run -a looks for a free display from its start number, and two test programs starting at once
    // can pick the same one: the second X server fails to start. Each starts its search at a number of
    // its own, and a server that failed to start is tried again on the next numbers.
    int serverNumber = 100 + int(QCoreApplication::applicationPid() % 400) * 2;
    for (int attempt = 0; attempt < 3; ++attempt, serverNumber += 1) {
        QProcess p;
        p.setProcessEnvironment(env);
        // A group of its own: on a time-out the X server and the test under it go with the wrapper script.
        p.setChildProcessModifier([] { ::setpgid(0, 0); });
        p.start(xvfb,
            { QStringLiteral("-a"), QStringLiteral("-n"), QString::number(serverNumber), QStringLiteral("-s"),
                QStringLiteral("-screen 0 1600x1000x24"), QCoreApplication::applicationFilePath(),
                QStringLiteral("--gtest_filter=") + gtestFilter });
        r.out.clear();
        if (!p.waitForFinished(timeoutMs)) {
            if (p.processId() > 0)
                ::kill(-pid_t(p.processId()), SIGKILL);
            p.kill();
            p.waitForFinished();
            r.out = QStringLiteral("timed out after %1 ms\n").arg(timeoutMs);
        }
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out += QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        if (!r.out.contains(QStringLiteral("Xvfb failed to start")))
            break;
        std::fprintf(stderr, "The X server did not start on display %d; trying the next one.\n", serverNumber);
    }
    return r;
}

bool pythonHasModule(const QString& module)
{
    // Finding the module is enough to know it is installed; importing it (sklearn, nltk, pandas) took
    // seconds of processor time for each asking test. Answers are kept for the test program's life.
    // The answer is also kept in the build folder for the test processes after it (a Python started to
    // ask took a seventh of a second of processor time, in each of some hundred tests a run): it holds
    // until the interpreter or a folder of packages changes (installing a package changes its folder).
    static QHash<QString, bool> known;
    const auto it = known.constFind(module);
    if (it != known.constEnd())
        return *it;
    QByteArray key = fileStamp(QStringLiteral(VX_PYTHON)) + module.toUtf8() + '\n' + qgetenv("PYTHONPATH") + '\n'
        + qgetenv("PYTHONHOME") + '\n';
    for (const QString& folder : { QStringLiteral("/usr/lib/python3/dist-packages"),
             QStringLiteral("/usr/local/lib/python3/dist-packages"), QStringLiteral("/usr/lib/python3") })
        key += fileStamp(folder);
    for (const QFileInfo& folder :
        QDir(QStringLiteral("/usr/local/lib")).entryInfoList({ QStringLiteral("python3*") }, QDir::Dirs))
        key += fileStamp(folder.filePath() + QStringLiteral("/dist-packages"));
    const QString cached = binaryPath(
        QStringLiteral("test-cache/python-has-%1-%2")
            .arg(module,
                QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16))));
    const QByteArray kept = readFile(cached);
    if (kept == "1" || kept == "0") {
        known.insert(module, kept == "1");
        return kept == "1";
    }
    const ProcessResult r = runPython(QStringLiteral("import importlib.util, sys\n"
                                                     "sys.exit(0 if importlib.util.find_spec(sys.argv[1]) else 1)\n"),
        { module });
    const bool found = r.exitCode == 0;
    // Only a clear answer is kept (a Python that did not start is asked again), written beside its place
    // and renamed into it: processes asking at once each write the same answer.
    if (r.exitCode == 0 || r.exitCode == 1) {
        const QString partial = cached + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
        if (writeFile(partial, found ? "1" : "0") && !QFile::rename(partial, cached)) {
            // Another process kept it first (rename does not replace): its answer is this one.
            QFile::remove(partial);
        }
    }
    known.insert(module, found);
    return found;
}

QByteArray fileStamp(const QString& path)
{
    const QFileInfo info(path);
    return path.toUtf8() + ' ' + QByteArray::number(info.size()) + ' '
        + QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + '\n';
}

QString madeOncePerBuild(const QString& name, const QByteArray& key, const std::function<void(const QString&)>& make)
{
    QDir cache(binaryPath(QStringLiteral("test-cache")));
    if (!cache.mkpath(QStringLiteral("."))) {
        ADD_FAILURE() << "cannot make the folder " << cache.path().toStdString();
        return QString();
    }
    const QString hash
        = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16));
    const QString path = cache.filePath(name + u'-' + hash);
    // One maker at a time: the others wait here and then find its file.
    QLockFile lock(cache.filePath(name + QStringLiteral(".lock")));
    lock.setStaleLockTime(0);
    if (!lock.lock()) {
        ADD_FAILURE() << "cannot lock " << cache.filePath(name + QStringLiteral(".lock")).toStdString();
        return QString();
    }
    if (QFileInfo::exists(path))
        return path;
    for (const QString& old : cache.entryList({ name + QStringLiteral("-*") }, QDir::Files))
        cache.remove(old);
    // Written beside its place and renamed into it: a maker that fails or dies half way leaves no file.
    const QString partial = path + QStringLiteral(".partial");
    QFile::remove(partial);
    make(partial);
    if (!QFileInfo::exists(partial) || !QFile::rename(partial, path)) {
        ADD_FAILURE() << "cannot make " << path.toStdString();
        QFile::remove(partial);
        return QString();
    }
    return path;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return false;
    }
    return true;
}

qint64 peakMemory()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

qint64 ProcessorClock::now() const
{
    timespec t {};
    if (clock_gettime(scope_ == Scope::Thread ? CLOCK_THREAD_CPUTIME_ID : CLOCK_PROCESS_CPUTIME_ID, &t) != 0) {
        ADD_FAILURE() << "the processor time cannot be read: " << std::strerror(errno);
        return 0;
    }
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void ProcessorClock::start()
{
    started_ = now();
}

qint64 ProcessorClock::restart()
{
    const qint64 at = now();
    const qint64 ms = (at - started_) / 1000000;
    started_ = at;
    return ms;
}

qint64 ProcessorClock::nsecsElapsed() const
{
    return now() - started_;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray zipOf(const QList<QPair<QString, QByteArray>>& members)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    QString error;
    zip_t* zip = vx::OpenZipOnDevice(&buffer, ZIP_CREATE, &error);
    if (!zip) {
        ADD_FAILURE() << "zip: " << error.toStdString();
        return {};
    }
    for (const auto& [name, bytes] : members) {
        // libzip reads the member's bytes when the archive is closed: they stay in `members` till then.
        zip_source_t* source = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!source || zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            ADD_FAILURE() << "zip: " << zip_strerror(zip);
            zip_source_free(source);
            zip_discard(zip);
            return {};
        }
    }
    if (zip_close(zip) != 0) {
        ADD_FAILURE() << "zip: " << zip_strerror(zip);
        zip_discard(zip);
        return {};
    }
    return buffer.data();
}

bool setFileAge(const QString& path, qint64 seconds)
{
    const qint64 t = QDateTime::currentSecsSinceEpoch() - seconds;
    utimbuf times { time_t(t), time_t(t) };
    if (utime(QFile::encodeName(path).constData(), &times) != 0) {
        ADD_FAILURE() << "cannot date " << path.toStdString();
        return false;
    }
    return true;
}

bool waitUntil(const std::function<bool()>& condition, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

void typeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
    }
}

void useProgramFoldersIn(const QString& root, vx::ProgramState& program)
{
    program.MakerDataFolder = QDir(root).filePath(QStringLiteral("maker/"));
    QDir().mkpath(program.MakerDataFolder);
    program.ProgramSettingsFile = program.MakerDataFolder + "verbarix.ini";
    program.MakerSettingsFile = program.MakerDataFolder + "quennick.ini";
    program.WorkFolder = QDir(root).filePath(QStringLiteral("work")) + '/';
    program.WorkFolderUsable = true;
    QDir().mkpath(program.WorkFolder);
}

int darkPixelsInColumn(const QImage& shot, const QWidget& shown, const QTableView& view, int column, int height)
{
    const QPoint origin = view.viewport()->mapTo(&shown, QPoint(0, 0));
    const int x0 = origin.x() + view.columnViewportPosition(column);
    int dark = 0;
    for (int y = origin.y(); y < origin.y() + height; ++y)
        for (int x = x0; x < x0 + view.columnWidth(column); ++x)
            if (qGray(shot.pixel(x, y)) < 100)
                ++dark;
    return dark;
}

int darkPixelsIn(const QImage& shot, const QWidget& shown, const QWidget& part)
{
    const QRect r(part.mapTo(&shown, QPoint(0, 0)), part.size());
    int dark = 0;
    for (int y = std::max(0, r.top()); y <= std::min(shot.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(shot.width() - 1, r.right()); ++x)
            if (qGray(shot.pixel(x, y)) < 128)
                ++dark;
    return dark;
}

} // namespace vxtest
