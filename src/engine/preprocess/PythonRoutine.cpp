// The embedded interpreter runs on its own thread: it initializes Python there and is the only thread
// that runs Python code; it gives up the interpreter lock while it waits for the next job. A stop
// takes the lock from the caller's thread (the running script yields it within the switch interval)
// and sets KeyboardInterrupt as the worker's asynchronous exception, raised at its next instruction.
#pragma push_macro("slots")
#undef slots
#include <Python.h>
#pragma pop_macro("slots")

#include "engine/preprocess/PythonRoutine.h"

#include "common/ui/Messages.h"
#include "common/ui/Progress.h"
#include "engine/preprocess/PreprocessingRoutine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace vx
{

namespace
{

    // The current Python error as "Type: message", cleared; empty when none.
    QString takeError(bool* interrupted)
    {
        *interrupted = false;
        if (!PyErr_Occurred())
            return QString();
        PyObject *type = nullptr, *value = nullptr, *trace = nullptr;
        PyErr_Fetch(&type, &value, &trace);
        PyErr_NormalizeException(&type, &value, &trace);
        *interrupted = type && PyErr_GivenExceptionMatches(type, PyExc_KeyboardInterrupt);
        QString text;
        if (type) {
            if (PyObject* name = PyObject_GetAttrString(type, "__name__")) {
                if (const char* n = PyUnicode_AsUTF8(name))
                    text = QString::fromUtf8(n);
                Py_DECREF(name);
            }
        }
        if (value) {
            if (PyObject* s = PyObject_Str(value)) {
                if (const char* m = PyUnicode_AsUTF8(s)) {
                    const QString message = QString::fromUtf8(m);
                    if (!message.isEmpty())
                        text += (text.isEmpty() ? QString() : QStringLiteral(": ")) + message;
                }
                Py_DECREF(s);
            }
        }
        if (trace) {
            // The line of the routine's script where it failed.
            if (PyObject* line = PyObject_GetAttrString(trace, "tb_lineno")) {
                const long n = PyLong_AsLong(line);
                if (n > 0)
                    text += QStringLiteral(" (line %1)").arg(n);
                Py_DECREF(line);
            }
        }
        PyErr_Clear();
        Py_XDECREF(type);
        Py_XDECREF(value);
        Py_XDECREF(trace);
        return text.isEmpty() ? QStringLiteral("Python error") : text;
    }

    PythonOutcome failure(bool interrupted, const QString& error)
    {
        PythonOutcome o;
        o.kind = interrupted ? PythonOutcome::Stopped : PythonOutcome::Failed;
        o.error = error;
        return o;
    }

} // namespace

struct PythonRoutine::Worker {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::mutex callers; // one job at a time
    // The worker's Python thread id, and whether it runs a job; both read and written under the
    // interpreter lock.
    unsigned long pythonThread = 0;
    bool jobRunning = false;
    std::atomic<bool> ready { false };
    // Owned by the worker thread.
    PyObject* function = nullptr;
    QString compiledScript;
    bool compiled = false;
    // Guarded by `mutex`.
    QString script;
    std::atomic<int> compiles { 0 };

    Worker()
    {
        thread = std::thread([this] { run(); });
    }

    void run()
    {
        // No signal handlers of its own: the program keeps its own.
        Py_InitializeEx(0);
        pythonThread = PyThread_get_thread_ident();
        ready = true;
        PyThreadState* state = PyEval_SaveThread();
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return !jobs.empty(); });
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            PyEval_RestoreThread(state);
            if (!job)
                break;
            PyThreadState_SetAsyncExc(pythonThread, nullptr); // a stop that came too late for the last job
            jobRunning = true;
            job();
            jobRunning = false;
            state = PyEval_SaveThread();
        }
        Py_CLEAR(function);
        Py_FinalizeEx();
    }

    void post(std::function<void()> job)
    {
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
    }

    // Runs `job` on the worker and waits for it, interrupting it when the waiter says so.
    PythonOutcome call(std::function<PythonOutcome()> job, const PythonWaiter& wait)
    {
        std::lock_guard one(callers);
        std::promise<PythonOutcome> promise;
        std::future<PythonOutcome> result = promise.get_future();
        post([&promise, &job] { promise.set_value(job()); });
        QElapsedTimer timer;
        timer.start();
        bool stopAsked = false;
        while (result.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
            if (!stopAsked && wait && wait(timer.elapsed()))
                stopAsked = true;
            if (stopAsked)
                interrupt(); // again at each poll: a job still starting is reached at the next
        }
        PythonOutcome outcome = result.get();
        if (stopAsked && outcome.kind == PythonOutcome::Failed)
            outcome.kind = PythonOutcome::Stopped;
        return outcome;
    }

    // Raises KeyboardInterrupt in the job the worker runs, if it still runs one.
    void interrupt()
    {
        if (!ready)
            return; // still starting: the job has not begun
        const PyGILState_STATE gil = PyGILState_Ensure();
        if (jobRunning)
            PyThreadState_SetAsyncExc(pythonThread, PyExc_KeyboardInterrupt);
        PyGILState_Release(gil);
    }

    // Worker thread: compiles `source` unless it is the script compiled last.
    PythonOutcome compileOn(const QString& source)
    {
        if (compiled && source == compiledScript)
            return function ? PythonOutcome {} : PythonOutcome { PythonOutcome::NoFunction, {}, false, {} };
        Py_CLEAR(function);
        compiled = true;
        compiledScript = source;
        ++compiles;
        PyObject* globals = PyDict_New();
        if (PyObject* name = PyUnicode_FromString("__main__")) {
            PyDict_SetItemString(globals, "__name__", name);
            Py_DECREF(name);
        }
        PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins());
        const QByteArray utf8 = source.toUtf8();
        PyObject* code = Py_CompileString(utf8.constData(), "<routine>", Py_file_input);
        PyObject* done = code ? PyEval_EvalCode(code, globals, globals) : nullptr;
        Py_XDECREF(code);
        if (!done) {
            bool interrupted = false;
            const QString error = takeError(&interrupted);
            Py_DECREF(globals);
            compiled = false; // a stopped or failed script is compiled again next time
            return failure(interrupted, error);
        }
        Py_DECREF(done);
        PyObject* f = PyDict_GetItemString(globals, "preprocessText"); // borrowed
        if (f && PyCallable_Check(f)) {
            Py_INCREF(f);
            function = f;
        }
        Py_DECREF(globals);
        return function ? PythonOutcome {} : PythonOutcome { PythonOutcome::NoFunction, {}, false, {} };
    }

    PythonOutcome applyOn(const QString& source, const QString& text)
    {
        PythonOutcome c = compileOn(source);
        if (c.kind != PythonOutcome::Done)
            return c;
        const QByteArray utf8 = text.toUtf8();
        PyObject* arg = PyUnicode_DecodeUTF8(utf8.constData(), utf8.size(), "replace");
        PyObject* result = arg ? PyObject_CallOneArg(function, arg) : nullptr;
        Py_XDECREF(arg);
        if (!result) {
            bool interrupted = false;
            const QString error = takeError(&interrupted);
            return failure(interrupted, error);
        }
        PythonOutcome o;
        if (result == Py_None) {
            o.none = true;
        } else {
            PyObject* s = PyObject_Str(result);
            Py_ssize_t size = 0;
            const char* data = s ? PyUnicode_AsUTF8AndSize(s, &size) : nullptr;
            if (!data) {
                Py_XDECREF(s);
                Py_DECREF(result);
                bool interrupted = false;
                const QString error = takeError(&interrupted);
                return failure(interrupted, error);
            }
            o.text = QString::fromUtf8(data, qsizetype(size));
            Py_DECREF(s);
        }
        Py_DECREF(result);
        return o;
    }
};

PythonRoutine::PythonRoutine()
    : m_worker(std::make_unique<Worker>())
{
}

PythonRoutine::~PythonRoutine()
{
    m_worker->post({});
    m_worker->thread.join();
}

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
    return m_worker->call([this, source] { return m_worker->compileOn(source); }, wait);
}

PythonOutcome PythonRoutine::apply(const QString& text, const PythonWaiter& wait)
{
    const QString source = script();
    return m_worker->call([this, source, &text] { return m_worker->applyOn(source, text); }, wait);
}

int PythonRoutine::compileCount() const
{
    return m_worker->compiles;
}

PythonRoutine& pythonRoutine()
{
    // Never destroyed: a script left running at the end of the process must not hold up its exit.
    static PythonRoutine* routine = new PythonRoutine;
    return *routine;
}

PythonWaiter programPythonWaiter(const QString& progressText, int progressAfterMs)
{
    auto shown = std::make_shared<bool>(false);
    return [progressText, progressAfterMs, shown](qint64 elapsedMs) {
        QCoreApplication* app = QCoreApplication::instance();
        const bool uiThread = app && QThread::currentThread() == app->thread();
        if (uiThread) {
            if (progressAfterMs >= 0 && elapsedMs >= progressAfterMs && !*shown) {
                *shown = true;
                ShowProgress(progressText, true, 0);
            }
            QCoreApplication::processEvents();
        }
        return progressState().StopRequested;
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

    // Reports the first failure of a run; later texts of the same run stay unchanged silently.
    bool g_failureReported = false;

    void reportOutcome(const PythonOutcome& o)
    {
        if (o.kind == PythonOutcome::NoFunction)
            ShowProgramMessage(QStringLiteral("Unable to load Python script."));
        else if (o.kind == PythonOutcome::Failed)
            ShowProgramMessage(QStringLiteral("Python script error: %1").arg(o.error));
    }

} // namespace

void installPythonRoutineHooks()
{
    preprocessState().PrepareScriptRoutineHook = [](const QStringList& lines) {
        g_failureReported = false;
        pythonRoutine().setScript(lines.join(QLatin1Char('\n')));
        const PythonOutcome o = pythonRoutine().compile(programPythonWaiter(QStringLiteral("Loading Python script..."), 500));
        ShowProgress(QString(), false, 0);
        reportOutcome(o);
        return o.kind == PythonOutcome::Done;
    };
    preprocessState().ApplyScriptRoutineHook = [](QString& text) {
        // A text that takes the script more than two seconds shows the progress window with Stop: the
        // window of the run at that moment may have none, and a script that never returns must be
        // stoppable.
        const PythonOutcome o
            = pythonRoutine().apply(text, programPythonWaiter(QStringLiteral("Running Python script..."), 2000));
        if (o.kind == PythonOutcome::Done) {
            if (o.none)
                return false;
            text = o.text;
            return true;
        }
        ++preprocessState().RoutineFailures;
        if (!g_failureReported && o.kind != PythonOutcome::Stopped) {
            g_failureReported = true;
            reportOutcome(o);
        }
        return false;
    };
}

} // namespace vx
