// Helpers shared by the tests.
#include "TestSupport.h"

#include <QDir>
#include <QProcess>

namespace vxtest {

QString fixture(const QString &relative)
{
    return QDir(QStringLiteral(VX_FIXTURES_DIR)).filePath(relative);
}

ProcessResult runPython(const QString &script, const QStringList &args, int timeoutMs)
{
    QProcess p;
    QStringList all{QStringLiteral("-c"), script};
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

bool pythonHasModule(const QString &module)
{
    return runPython(QStringLiteral("import %1").arg(module)).exitCode == 0;
}

} // namespace vxtest
