// Helpers shared by the tests.
#include "TestSupport.h"

#include "common/environment/ProgramState.h"
#include "common/settings/Settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QThread>
#include <QWidget>

#include <csignal>
#include <sys/types.h>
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

ProcessResult runPython(const QString& script, const QStringList& args, int timeoutMs)
{
    QProcess p;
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

ProcessResult rerunUnderXvfb(const QString& gtestFilter, int timeoutMs)
{
    ProcessResult r;
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfb.isEmpty()) {
        r.err = QStringLiteral("xvfb-run is not installed");
        return r;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    p.setProcessEnvironment(env);
    // A group of its own: on a time-out the X server and the test under it go with the wrapper script.
    p.setChildProcessModifier([] { ::setpgid(0, 0); });
    p.start(xvfb,
        { QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1600x1000x24"),
            QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=") + gtestFilter });
    if (!p.waitForFinished(timeoutMs)) {
        if (p.processId() > 0)
            ::kill(-pid_t(p.processId()), SIGKILL);
        p.kill();
        p.waitForFinished();
        r.out = QStringLiteral("timed out after %1 ms\n").arg(timeoutMs);
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out += QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return r;
}

bool pythonHasModule(const QString& module)
{
    // Finding the module is enough to know it is installed; importing it (sklearn, nltk, pandas) took
    // seconds of processor time for each asking test. Answers are kept for the test program's life.
    static QHash<QString, bool> known;
    const auto it = known.constFind(module);
    if (it != known.constEnd())
        return *it;
    const bool found = runPython(QStringLiteral("import importlib.util, sys\n"
                                                "sys.exit(0 if importlib.util.find_spec(sys.argv[1]) else 1)\n"),
                           { module })
                           .exitCode
        == 0;
    known.insert(module, found);
    return found;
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

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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

void useProgramFoldersIn(const QString& root)
{
    using namespace vx;
    programState().MakerDataFolder = QDir(root).filePath(QStringLiteral("maker/"));
    QDir().mkpath(programState().MakerDataFolder);
    programState().ProgramSettingsFile = programState().MakerDataFolder + "verbarix.ini";
    programState().MakerSettingsFile = programState().MakerDataFolder + "quennick.ini";
    programState().WorkFolder = QDir(root).filePath(QStringLiteral("work")) + '/';
    programState().WorkFolderUsable = true;
    QDir().mkpath(programState().WorkFolder);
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
