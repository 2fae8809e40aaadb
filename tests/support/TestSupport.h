// Small helpers shared by the tests: fixture paths and running the independent Python checkers.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{
struct ProgramState;
}

class QImage;
class QTableView;
class QWidget;

namespace vxtest
{

// Path of a committed fixture below tests/fixtures/.
QString fixture(const QString& relative);
// Paths below the source tree and the build tree. They are known to the support library alone, so that
// the test programs compile alike in every checkout and the compiler cache serves them all.
QString sourcePath(const QString& relative);
QString binaryPath(const QString& relative);

struct ProcessResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs Debian's /usr/bin/python3 (the one that sees python3-pandas, python3-dbfread...) on a
// script given as text, with arguments; waits at most timeoutMs. A script that uses numpy, pandas,
// scipy, scikit-learn, statsmodels or nltk runs in a child of the shared checker server, which has imported them
// once (see TestSupport.cpp); the answer is the same as from a process of its own.
ProcessResult runPython(const QString& script, const QStringList& args = {}, int timeoutMs = 120000);

// True when the Debian Python has the module (lets a test skip with a clear reason instead of failing
// on a machine where the setup script has not run).
bool pythonHasModule(const QString& module);

// Runs this test program again under xvfb-run (QT_QPA_PLATFORM=xcb) with a GoogleTest filter, for the
// cases that need a real X server. err says "xvfb-run is not installed" when it is missing; out holds
// what the child printed.
ProcessResult rerunUnderXvfb(const QString& gtestFilter, int timeoutMs);

// A file made once per build folder and reused by every test process after it: `key` names what it is
// made of (input files with their sizes and dates, the making program); `make` writes it to the path it
// is given. Answers the file's path, below the build folder's "test-cache"; a new key makes it again
// (and drops the ones made under other keys). Processes that ask at once wait for the first one's file;
// a failure to make it fails the test and answers an empty path.
QString madeOncePerBuild(const QString& name, const QByteArray& key, const std::function<void(const QString&)>& make);
// The key part of a file for madeOncePerBuild: its path, size and modification time.
QByteArray fileStamp(const QString& path);

// Writes the bytes to the file, making its folder first; a failure fails the test (and answers false).
bool writeFile(const QString& path, const QByteArray& bytes);
// The file's bytes; empty when it cannot be read.
QByteArray readFile(const QString& path);
// A zip archive of the (name, bytes) members, deflated, written by the program's own zip layer in
// memory; a failure fails the test (and answers nothing).
QByteArray zipOf(const QList<QPair<QString, QByteArray>>& members);
// Peak resident memory of this process, in bytes (VmHWM of /proc/self/status; -1 when unknown). ctest
// runs each test in a process of its own, so the peak's growth over a call tells what the call took.
qint64 peakMemory();
// Processor time (user and system) spent since start(), by the calling thread or by the whole process.
// A claim about the work a computation does is measured with it: a busy machine keeps a computation
// waiting for a core and stretches its wall-clock time, not the processor time it takes. A Thread clock
// is read on the thread that started it.
class ProcessorClock
{
public:
    enum class Scope { Thread, Process };
    explicit ProcessorClock(Scope scope = Scope::Thread)
        : scope_(scope)
    {
    }
    void start();
    // Starts again; answers the milliseconds since the previous start, as QElapsedTimer::restart does.
    qint64 restart();
    qint64 nsecsElapsed() const;
    qint64 elapsed() const { return nsecsElapsed() / 1000000; } // milliseconds

private:
    qint64 now() const;
    Scope scope_;
    qint64 started_ = 0;
};
// Dates the file's modification (and access) time this many seconds back; a failure fails the test.
bool setFileAge(const QString& path, qint64 seconds);
// Lets pending events run until the condition holds; false when it still does not after ms milliseconds.
bool waitUntil(const std::function<bool()>& condition, int ms);
// Types the text into the widget, one key press a character.
void typeText(QWidget* widget, const QString& text);

// Points the program's maker folder (with its two settings files) and its work folder into `root`,
// a test's temporary folder, and makes both folders.
void useProgramFoldersIn(const QString& root, vx::ProgramState& program);

// The pixels darker than mid-grey in the top `height` pixels of a table view's column, in `shot`, a
// picture of `shown` (a widget holding the view): text drawn in the column shows as some.
int darkPixelsInColumn(const QImage& shot, const QWidget& shown, const QTableView& view, int column, int height);
// The pixels darker than mid-grey inside `part`, a widget shown within `shown`, in `shot`, a picture of `shown`.
int darkPixelsIn(const QImage& shot, const QWidget& shown, const QWidget& part);

} // namespace vxtest
