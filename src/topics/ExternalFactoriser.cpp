// Starting and watching the factoriser program (see ExternalFactoriser.h).
#include "topics/ExternalFactoriser.h"

#include "engine/BuildTreeFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace vx
{

// Looks in the given folder, then beside the running application, then in the build folder, and
// takes the first executable found. When none has it, the path in the first of these folders is
// returned all the same, and the failure shows when the process is started.
QString factoriserProgram(const QString& programFolder)
{
    const QString name = QStringLiteral("vx_factorise");
    QStringList folders;
    if (!programFolder.isEmpty())
        folders << programFolder;
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
    folders << QString::fromUtf8(buildProgramFolder());
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return folders.isEmpty() ? name : QDir(folders.first()).filePath(name);
}

QStringList splitArguments(const QString& workFolder)
{
    return { workFolder, QStringLiteral("Temp.cor"), QStringLiteral("-F2") };
}

// Blocks the caller until the program ends, is stopped or runs out of time; the callbacks run on
// the caller's thread in between. The error text is set on failure only and left untouched on
// success.
FactoriserOutcome RunExternalNMF(const FactoriserRun& run, QString* error)
{
    auto fail = [&](FactoriserOutcome outcome, const QString& text) {
        if (error)
            *error = text;
        return outcome;
    };
    const QString output = QDir(run.workFolder).filePath(run.outputName);
    // An older result must not pass for this run's.
    if (QFile::exists(output) && !QFile::remove(output))
        return fail(FactoriserOutcome::Failed, QStringLiteral("Cannot remove the older \"%1\".").arg(output));

    QProcess process;
    process.setProgram(run.program.isEmpty() ? factoriserProgram(run.programFolder) : run.program);
    process.setArguments(run.arguments);
    process.setWorkingDirectory(run.workFolder);
    // Lines on the standard output are counted as iterations, so the error output must not be
    // mixed in; it is kept for the failure message.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();
    if (!process.waitForStarted(30000))
        return fail(FactoriserOutcome::FailedToStart, QStringLiteral("Error starting EFA!"));

    // Waits after the kill, up to 5 s, so that the process is gone before its QProcess is
    // destroyed.
    auto end = [&process] {
        process.kill();
        process.waitForFinished(5000);
    };
    QElapsedTimer clock;
    clock.start();
    // Holds an incomplete line between two reads: an iteration counts once its line break has
    // arrived, even if the line came in pieces.
    QByteArray pending;
    int iterations = 0;
    auto drain = [&] {
        pending += process.readAllStandardOutput();
        qsizetype nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            pending.remove(0, nl + 1);
            ++iterations;
            if (run.onIteration)
                run.onIteration(iterations);
        }
    };
    for (;;) {
        // The wait of 50 ms also sets the pace for the stop and time checks. waitForFinished
        // returns false for a process that has already ended, hence the look at its state.
        const bool finished = process.waitForFinished(50) || process.state() == QProcess::NotRunning;
        // Comes before the break so that lines written just before the end are still counted.
        drain();
        if (finished)
            break;
        if (run.shouldStop && run.shouldStop()) {
            end();
            return fail(FactoriserOutcome::Stopped, QStringLiteral("Stopped."));
        }
        // The clock starts once the program is running, so the time spent starting it is not part
        // of the limit.
        if (clock.elapsed() > run.timeLimitMs) {
            end();
            return fail(FactoriserOutcome::TimedOut,
                QStringLiteral("The factoriser gave no result within %1 s.").arg(run.timeLimitMs / 1000));
        }
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString said = QString::fromUtf8(process.readAllStandardError()).trimmed();
        return fail(FactoriserOutcome::Failed,
            QStringLiteral("The factoriser ended with code %1%2").arg(process.exitCode()).arg(said.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + said));
    }
    // An exit code of 0 is not enough. Since any older file was removed before the start, one
    // found here was written during this run.
    if (!QFile::exists(output))
        return fail(FactoriserOutcome::Failed, QStringLiteral("The factoriser wrote no \"%1\".").arg(run.outputName));
    return FactoriserOutcome::Finished;
}

} // namespace vx
