// The factoriser program "vx_factorise" that splits a topic in two: started in the work folder with an
// argument vector (no shell), its iteration lines counted, ended on Stop and after a time limit.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

// The program beside ours (in programFolder, the program folder, when given), else the one of this build.
QString factoriserProgram(const QString& programFolder);

struct FactoriserRun {
    QString program; // empty: factoriserProgram(programFolder)
    QString programFolder;
    QString workFolder;
    QStringList arguments; // for a split: the work folder, "Temp.cor", "-F2"
    QString outputName = QStringLiteral("temp.out"); // removed before the start, awaited after the end
    int timeLimitMs = 30 * 60 * 1000;
    // One call per iteration line of the child's standard output.
    std::function<void(int)> onIteration;
    // Called about every 50 ms while waiting (lets events run); true ends the program.
    std::function<bool()> shouldStop;
};

enum class FactoriserOutcome {
    Finished, // exited with 0 and wrote the output file
    FailedToStart,
    Stopped,
    TimedOut,
    Failed, // ended otherwise, or without the output file; the error says how
};

// Runs the program and waits for it; the output file is complete once Finished is returned (it is
// written under another name and renamed into place).
FactoriserOutcome RunExternalNMF(const FactoriserRun& run, QString* error = nullptr);

// The split command's arguments for the work folder.
QStringList splitArguments(const QString& workFolder);

} // namespace vx
