// The routine's interpreter runs in a child process, "vxpyroutine" beside the program, over one socket:
// a routine that never returns is ended with its process on Stop or at the time limit, and one that
// ends its process (os._exit, a crash of a C extension) ends only that process. The next call starts a
// new one and compiles the script there again.
#include "engine/preprocess/PythonRoutine.h"

#include "common/userio/Messages.h"
#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "engine/BuildTreeFolders.h"
#include "engine/preprocess/PreprocessingRoutine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vx
{

namespace
{

    constexpr char kHostName[] = "vxpyroutine";

    // The host beside the running program; in a build tree, the one of the build.
    QString hostPath()
    {
        const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kHostName);
        if (QFileInfo(beside).isExecutable())
            return beside;
        const QString built = QString::fromUtf8(buildProgramFolder()) + QLatin1Char('/') + QLatin1String(kHostName);
        if (QFileInfo(built).isExecutable())
            return built;
        return beside;
    }

    // How a child that is gone ended, for the message.
    QString endOf(int status)
    {
        if (WIFEXITED(status))
            return QCoreApplication::translate("PythonRoutine", "the routine ended its Python process (exit code %1)")
                .arg(WEXITSTATUS(status));
        if (WIFSIGNALED(status))
            return QCoreApplication::translate("PythonRoutine", "the routine's Python process ended on signal %1 (%2)")
                .arg(WTERMSIG(status))
                .arg(QString::fromLocal8Bit(strsignal(WTERMSIG(status))));
        return QCoreApplication::translate("PythonRoutine", "the routine's Python process ended");
    }

} // namespace

struct PythonRoutine::Worker {
    std::mutex callers; // one job at a time
    mutable std::mutex mutex; // guards `script`
    QString script;
    std::atomic<int> compiles { 0 };
    // The host process and our end of its socket; the script it has compiled.
    pid_t pid = -1;
    int socket = -1;
    bool compiled = false;
    QString compiledScript;
    bool hasFunction = false;

    ~Worker() { end(); }

    bool start(QString* error)
    {
        const QString path = hostPath();
        if (!QFileInfo(path).isExecutable()) {
            *error = QCoreApplication::translate("PythonRoutine", "the Python routine program %1 is missing").arg(path);
            return false;
        }
        int pair[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
            *error = QCoreApplication::translate("PythonRoutine", "no socket for the Python routine: %1")
                         .arg(QString::fromLocal8Bit(strerror(errno)));
            return false;
        }
        const QByteArray program = QFile::encodeName(path);
        char* const argv[] = { const_cast<char*>(program.constData()), nullptr };
        const pid_t parent = ::getpid();
        const pid_t child = ::fork();
        if (child == 0) {
            // Between fork and exec: system calls only. The host leads a group of its own and ends with
            // the program however the program ends.
            ::setpgid(0, 0);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent)
                ::_exit(127);
            ::dup2(pair[1], 0);
            ::dup2(pair[1], 1);
            ::execve(argv[0], argv, environ);
            ::_exit(127);
        }
        ::close(pair[1]);
        if (child < 0) {
            ::close(pair[0]);
            *error = QCoreApplication::translate("PythonRoutine", "the Python routine cannot be started: %1")
                         .arg(QString::fromLocal8Bit(strerror(errno)));
            return false;
        }
        pid = child;
        socket = pair[0];
        compiled = false;
        hasFunction = false;
        return true;
    }

    // Ends the host (with whatever it started) and forgets what it had compiled.
    void end()
    {
        if (socket >= 0)
            ::close(socket);
        socket = -1;
        if (pid > 0) {
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
        }
        pid = -1;
        compiled = false;
        hasFunction = false;
    }

    // The host has gone: how it ended.
    QString reap()
    {
        int status = 0;
        pid_t got = 0;
        // The socket ends a moment before the process does.
        for (int i = 0; i < 200 && got == 0; ++i) {
            got = ::waitpid(pid, &status, WNOHANG);
            if (got == 0)
                ::usleep(10000);
        }
        const QString why = got == pid
            ? endOf(status)
            : QCoreApplication::translate("PythonRoutine", "the routine's Python process stopped answering");
        if (got == pid)
            pid = -1;
        end();
        return why;
    }

    enum class Io { Done, Stopped, TimedOut, Gone };

    // Sends the request and reads the reply, polling the waiter about every 100 ms and keeping to the
    // time limit (ms; <= 0 for none).
    Io exchange(char kind, const QByteArray& payload, char& replyKind, QByteArray& replyPayload,
        const PythonWaiter& wait, qint64 limitMs)
    {
        QByteArray out(5, '\0');
        out[0] = kind;
        const auto n = quint32(payload.size());
        for (int i = 0; i < 4; ++i)
            out[1 + i] = char((n >> (8 * i)) & 0xFF);
        out += payload;
        qint64 sent = 0;
        QByteArray in;
        qint64 expected = 5;
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            if (wait && wait(timer.elapsed()))
                return Io::Stopped;
            if (limitMs > 0 && timer.elapsed() > limitMs)
                return Io::TimedOut;
            pollfd p { socket, short(sent < out.size() ? POLLOUT : POLLIN), 0 };
            const int ready = ::poll(&p, 1, 100);
            if (ready < 0 && errno != EINTR)
                return Io::Gone;
            if (ready <= 0)
                continue;
            if (sent < out.size()) {
                const ssize_t put
                    = ::send(socket, out.constData() + sent, size_t(out.size() - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
                if (put < 0 && (errno == EAGAIN || errno == EINTR))
                    continue;
                if (put <= 0)
                    return Io::Gone;
                sent += put;
                continue;
            }
            char buf[65536];
            const qint64 want = std::min<qint64>(qint64(sizeof buf), expected - in.size());
            const ssize_t got = ::recv(socket, buf, size_t(want), MSG_DONTWAIT);
            if (got < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            if (got <= 0)
                return Io::Gone;
            in.append(buf, got);
            if (in.size() == 5 && expected == 5) {
                quint32 len = 0;
                for (int i = 0; i < 4; ++i)
                    len |= quint32(quint8(in[1 + i])) << (8 * i);
                expected = 5 + qint64(len);
            }
            if (in.size() == expected) {
                replyKind = in[0];
                replyPayload = in.mid(5);
                return Io::Done;
            }
        }
    }

    // One request, with a host started when none runs; the host is ended on a stop, at the limit and
    // when it answers nothing sensible.
    PythonOutcome call(char kind, const QByteArray& payload, const PythonWaiter& wait, qint64 limitMs)
    {
        PythonOutcome o;
        QString error;
        if (socket < 0 && !start(&error)) {
            o.kind = PythonOutcome::Failed;
            o.error = error;
            return o;
        }
        char replyKind = 0;
        QByteArray reply;
        switch (exchange(kind, payload, replyKind, reply, wait, limitMs)) {
        case Io::Stopped:
            end();
            o.kind = PythonOutcome::Stopped;
            return o;
        case Io::TimedOut:
            end();
            o.kind = PythonOutcome::Failed;
            o.error = QCoreApplication::translate("PythonRoutine", "the routine did not finish within %1 seconds")
                          .arg(limitMs / 1000);
            return o;
        case Io::Gone:
            o.kind = PythonOutcome::Failed;
            o.error = reap();
            return o;
        case Io::Done:
            break;
        }
        switch (replyKind) {
        case 'D':
            o.text = QString::fromUtf8(reply);
            return o;
        case 'N':
            o.none = true;
            return o;
        case 'X':
            o.kind = PythonOutcome::NoFunction;
            return o;
        case 'F':
            o.kind = PythonOutcome::Failed;
            o.error = QString::fromUtf8(reply);
            return o;
        default:
            end();
            o.kind = PythonOutcome::Failed;
            o.error = QCoreApplication::translate(
                "PythonRoutine", "the routine's Python process gave an answer of unknown kind");
            return o;
        }
    }

    // A host that ended between two requests (its death signal comes with the end of the thread that
    // started it, and a worker thread of the run may end) is replaced quietly by the next request.
    void forgetIfGone()
    {
        int status = 0;
        if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            end();
        }
    }

    PythonOutcome compile(const QString& source, const PythonWaiter& wait, qint64 limitMs)
    {
        forgetIfGone();
        if (compiled && socket >= 0 && source == compiledScript)
            return hasFunction ? PythonOutcome {} : PythonOutcome { PythonOutcome::NoFunction, {}, false, {} };
        ++compiles;
        PythonOutcome o = call('S', source.toUtf8(), wait, limitMs);
        o.text.clear();
        // A stopped or failed script is compiled again next time; one without the function is not.
        compiled = socket >= 0 && (o.kind == PythonOutcome::Done || o.kind == PythonOutcome::NoFunction);
        compiledScript = compiled ? source : QString();
        hasFunction = o.kind == PythonOutcome::Done;
        return o;
    }
};

PythonRoutine::PythonRoutine()
    : m_worker(std::make_unique<Worker>())
{
}

PythonRoutine::~PythonRoutine() = default;

void PythonRoutine::setScript(const QString& script)
{
    std::lock_guard lock(m_worker->mutex);
    m_worker->script = script;
}

QString PythonRoutine::script() const
{
    std::lock_guard lock(m_worker->mutex);
    return m_worker->script;
}

PythonOutcome PythonRoutine::compile(const PythonWaiter& wait)
{
    const QString source = script();
    std::lock_guard one(m_worker->callers);
    return m_worker->compile(source, wait, m_timeLimitMs);
}

PythonOutcome PythonRoutine::apply(const QString& text, const PythonWaiter& wait)
{
    const QString source = script();
    std::lock_guard one(m_worker->callers);
    const qint64 limit = m_timeLimitMs;
    PythonOutcome c = m_worker->compile(source, wait, limit);
    if (c.kind != PythonOutcome::Done)
        return c;
    return m_worker->call('A', text.toUtf8(), wait, limit);
}

int PythonRoutine::compileCount() const
{
    return m_worker->compiles;
}

PythonWaiter programPythonWaiter(const QString& progressText, int progressAfterMs, WorkReporter& reporter)
{
    auto shown = std::make_shared<bool>(false);
    return [progressText, progressAfterMs, shown, &reporter](qint64 elapsedMs) {
        QCoreApplication* app = QCoreApplication::instance();
        const bool uiThread = app && QThread::currentThread() == app->thread();
        if (uiThread) {
            if (progressAfterMs >= 0 && elapsedMs >= progressAfterMs && !*shown) {
                *shown = true;
                reporter.progress(progressText, true, 0);
            }
            QCoreApplication::processEvents();
        }
        return reporter.stopRequested();
    };
}

QString PythonRoutineTemplate()
{
    return QStringLiteral("def preprocessText(text):\r\n"
                          "    #This is the function template \r\n"
                          "    \r\n"
                          "    #You can not change the function name    \r\n"
                          "    \r\n"
                          "    #It can have only one argument and \r\n"
                          "    #it has to be a string\r\n"
                          "    \r\n"
                          "    #The return value has to be a string \r\n"
                          "    \r\n"
                          "    #Enter your code here\r\n"
                          "       \r\n"
                          "    #Return your string value\r\n"
                          "    return text");
}

namespace
{

    void reportOutcome(const PythonOutcome& o, WorkReporter& reporter)
    {
        if (o.kind == PythonOutcome::NoFunction)
            reporter.message(QCoreApplication::translate("PythonRoutine", "Unable to load Python script."));
        else if (o.kind == PythonOutcome::Failed)
            reporter.message(QCoreApplication::translate("PythonRoutine", "Python script error: %1").arg(o.error));
    }

} // namespace

void installPythonRoutineHooks(PreprocessingRoutine& routine, PythonRoutine& python, WorkReporter& reporter)
{
    // The first failure of a run is reported; later texts of the same run stay unchanged silently.
    auto failureReported = std::make_shared<bool>(false);
    routine.PrepareScriptRoutineHook = [&routine, &python, &reporter, failureReported](const QStringList& lines) {
        *failureReported = false;
        python.setTimeLimit(routine.PreprocessProgramTimeoutMs);
        python.setScript(lines.join(QLatin1Char('\n')));
        const PythonOutcome o = python.compile(programPythonWaiter(
            QCoreApplication::translate("PythonRoutine", "Loading Python script..."), 500, reporter));
        reporter.progress(QString(), false, 0);
        reportOutcome(o, reporter);
        return o.kind == PythonOutcome::Done;
    };
    routine.ApplyScriptRoutineHook = [&routine, &python, &reporter, failureReported](QString& text) {
        // A text that takes the script more than two seconds shows the progress window with Stop: the
        // window of the run at that moment may have none, and a script that never returns must be
        // stoppable.
        python.setTimeLimit(routine.PreprocessProgramTimeoutMs);
        const PythonOutcome o = python.apply(text,
            programPythonWaiter(
                QCoreApplication::translate("PythonRoutine", "Running Python script..."), 2000, reporter));
        if (o.kind == PythonOutcome::Done) {
            if (o.none)
                return false;
            text = o.text;
            return true;
        }
        ++routine.RoutineFailures;
        if (!*failureReported && o.kind != PythonOutcome::Stopped) {
            *failureReported = true;
            reportOutcome(o, reporter);
        }
        return false;
    };
}

} // namespace vx
