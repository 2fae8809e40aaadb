// Running a post-processing script in python3 or Rscript (see ScriptRun.h).
#include "engine/scripts/ScriptRun.h"

#include "common/userio/Messages.h"
#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/table/DbfLayout.h"
#include "data/text/FieldText.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/RunOutcome.h"
#include "engine/wordlists/WordLists.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace vx
{

// Runs a user's script in an external interpreter and supplies it with data from the last
// analysis. RunPostprocessingScript checks the parameter values, has the exchange tables written
// from a ScriptRunData, writes the script beside them, then starts the process and polls it until
// it ends or Stop is requested. Only a normal exit with code 0 lets the take callback collect what
// the script left. LastRunScriptData answers the data requests from the finished run and the
// project table; it holds both by reference, so they must outlive it.
QString FindScriptInterpreter(ScriptLanguage language)
{
    const QString name = language == ScriptLanguage::R ? QStringLiteral("Rscript") : QStringLiteral("python3");
    QString path = QStandardPaths::findExecutable(name, { QStringLiteral("/usr/bin") });
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name);
    return path;
}

// RunPostprocessingScript calls this twice: first with 0 rows, to check the values and collect the
// project variables, then with the real row count once the tables exist. Passing nullptr for
// projectVariables the second time skips the collecting.
bool BuildScriptText(const ScriptFile& script, ScriptLanguage language, int dataRows, QString* text,
    QStringList* projectVariables, QString* error)
{
    QStringList assignments;
    for (const ScriptParameter& p : script.parameters) {
        QString line;
        if (!ScriptAssignment(p, language, &line, error))
            return false;
        // A parameter that yields no assignment is passed over whole, so its value is not
        // collected as a project variable either.
        if (line.isEmpty())
            continue;
        // Each line goes to the top, so the last parameter's comes first.
        assignments.prepend(line);
        if (projectVariables && p.type.contains(QLatin1String(" var")) && !p.value.trimmed().isEmpty())
            projectVariables->append(p.value.trimmed());
    }
    QStringList lines;
    // data_rows stands above the assignments, so they and the script can both use it.
    if (language == ScriptLanguage::Python)
        lines << QStringLiteral("data_rows = ") + QString::number(dataRows);
    lines << assignments << QString() << script.script;
    *text = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return true;
}

namespace
{

    constexpr int kMaxErrorChars = 4000;

    // The end of the error output, where the interpreter names the failure.
    QString errorTail(const QByteArray& err)
    {
        QString text = QString::fromUtf8(err).trimmed();
        // The cut keeps the last 4000 characters and puts "..." in front: a text of 5000 loses its
        // first 1000.
        if (text.size() > kMaxErrorChars)
            text = QStringLiteral("...") + text.right(kMaxErrorChars);
        return text;
    }

    // Which tables exist depends on the request, so an absent one is passed over.
    void renameInput(QDir& folder, const char* from, const char* to)
    {
        if (folder.exists(QLatin1String(from)))
            folder.rename(QLatin1String(from), QLatin1String(to));
    }

    // Records and shows the failure only; the caller still has to clear the progress display,
    // where one is showing, and return.
    void scriptRunFail(ScriptRunOutcome& outcome, const QString& message, WorkReporter& reporter)
    {
        outcome.status = ScriptRunStatus::Failed;
        outcome.error = message;
        reporter.message(message);
    }

} // namespace

ScriptRunOutcome RunPostprocessingScript(
    const PostprocessingJob& job, ScriptRunData& data, const TakeScriptOutputs& take, WorkReporter& reporter)
{
    ScriptRunOutcome outcome;
    const ScriptLanguage language = ScriptLanguageOf(job.script.language);
    // Leaves the status at NotRun and shows no message.
    if (language == ScriptLanguage::Other)
        return outcome;
    const QString interpreter = job.interpreter.isEmpty() ? FindScriptInterpreter(language) : job.interpreter;
    // A path given in the job gets the same executable check as one that was found. Failing here
    // reports an error but keeps the status NotRun, as nothing was attempted.
    if (interpreter.isEmpty() || !QFileInfo(interpreter).isExecutable()) {
        outcome.error = language == ScriptLanguage::R
            ? QCoreApplication::translate("ScriptRun", "R not installed!")
            : QCoreApplication::translate("ScriptRun", "Python 64-bit not installed!");
        reporter.message(outcome.error);
        return outcome;
    }

    // The values are checked before anything is written.
    QString text;
    QStringList projectVariables;
    QString error;
    if (!BuildScriptText(job.script, language, 0, &text, &projectVariables, &error)) {
        scriptRunFail(outcome, error, reporter);
        return outcome;
    }

    // A folder of this run only, readable by the user alone: the texts of the project pass through it.
    QTemporaryDir exchange(QDir(job.workFolder).filePath(QStringLiteral("VXScript_XXXXXX")));
    // The folder is deleted when exchange goes out of scope, so each return below also cleans up,
    // and whatever is to be kept must be taken before the function ends.
    if (!exchange.isValid()) {
        scriptRunFail(outcome,
            QCoreApplication::translate("ScriptRun", "Unable to create the exchange folder in %1: %2")
                .arg(job.workFolder, exchange.errorString()),
            reporter);
        return outcome;
    }
    QFile::setPermissions(exchange.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ExchangeRequest request;
    const ScriptDataRequest asked = ScriptDataRequest::parse(job.script.dataRequest);
    request.measure = job.measure;
    request.sources = asked.sources;
    request.tokens = asked.tokens;
    request.tokenUnit = asked.tokenUnit();
    request.projectVariables = projectVariables;
    request.textVariables = job.textVariables;
    // The callback returns false once Stop is requested. A negative row count with an empty error
    // is therefore treated as a stop, and one with a text as a failure.
    const int rows = WriteExchangeTables(
        exchange.path(), request, data,
        [&reporter](const QString& progressText, double percent) {
            reporter.progress(progressText, true, percent);
            return !reporter.stopRequested();
        },
        &error);
    if (rows < 0) {
        reporter.progress(QString(), false, 0);
        if (error.isEmpty()) {
            outcome.status = ScriptRunStatus::Stopped;
            return outcome;
        }
        scriptRunFail(outcome, error, reporter);
        return outcome;
    }
    // The result needs no check: the same parameters passed in the first call, and only the row
    // count differs.
    BuildScriptText(job.script, language, rows, &text, nullptr, &error);
    const QString scriptPath = exchange.filePath(QStringLiteral("script.scr"));
    {
        // The inner block closes the file before the interpreter opens it. The flush brings out
        // write errors that buffering would otherwise hide until the close.
        QFile f(scriptPath);
        if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.flush()) {
            reporter.progress(QString(), false, 0);
            scriptRunFail(outcome, scriptPath + QStringLiteral(": ") + f.errorString(), reporter);
            return outcome;
        }
    }

    QProcess process;
    // Relative file names in the script resolve to the exchange folder, where the tables lie.
    process.setWorkingDirectory(exchange.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MPLBACKEND"), QStringLiteral("Agg")); // pictures without a display
    env.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
    env.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    // Standard output is discarded, while standard error stays with the process object for
    // errorTail() to read after the end.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(interpreter, { scriptPath });
    if (!process.waitForStarted(30000)) {
        reporter.progress(QString(), false, 0);
        scriptRunFail(outcome,
            QCoreApplication::translate("ScriptRun", "Unable to start %1: %2").arg(interpreter, process.errorString()),
            reporter);
        return outcome;
    }
    int dots = 1;
    reporter.progress(QCoreApplication::translate("ScriptRun", "Excecuting script."), true, 0);
    QElapsedTimer second;
    second.start();
    bool stopped = false;
    // Each wait lasts at most 100 ms, so a Stop request is noticed quickly. A wait that times out
    // returns false and enters the body; a finished process ends the loop.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(100)) {
        if (reporter.stopRequested()) {
            process.kill();
            // Waits up to 10 seconds for the killed process to go, since its working folder is
            // removed on return.
            process.waitForFinished(10000);
            stopped = true;
            break;
        }
        if (second.elapsed() >= 1000) {
            second.restart();
            // The row grows from 1 to 100 dots, then starts again at 1.
            dots = dots >= 100 ? 1 : dots + 1;
            reporter.progress(
                QCoreApplication::translate("ScriptRun", "Excecuting script") + QString(dots, u'.'), true, 0);
        } else {
            // Lets the user interface handle input between polls, so that a click on Stop can
            // arrive.
            ProcessPendingEvents();
        }
    }
    reporter.progress(QString(), false, 0);
    // Asking again catches a Stop that came just as the script ended; its outputs are then not
    // taken.
    if (stopped || reporter.stopRequested()) {
        outcome.status = ScriptRunStatus::Stopped;
        return outcome;
    }

    QDir folder(exchange.path());
    // The inputs change their extension after the script is done with them and before take looks
    // at the same folder.
    renameInput(folder, "Sources.tab", "Sources.dat");
    renameInput(folder, "Tokens.tab", "Tokens.dat");
    renameInput(folder, "Input.tab", "Input.dat");

    // The exit status decides, for R as for Python.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        QString message = process.exitStatus() != QProcess::NormalExit
            ? QCoreApplication::translate("ScriptRun", "The script stopped abnormally.")
            : QCoreApplication::translate("ScriptRun", "The script ended with an error (exit code %1).")
                  .arg(process.exitCode());
        const QString tail = errorTail(process.readAllStandardError());
        if (!tail.isEmpty())
            message += QStringLiteral("\n\n") + tail;
        scriptRunFail(outcome, message, reporter);
        return outcome;
    }
    outcome.status = ScriptRunStatus::Succeeded;
    // Without a callback the run still succeeds, with pages left at 0.
    if (take)
        outcome.pages = take(exchange.path(), job.name);
    return outcome;
}

// ---- the last run's data

QList<int> LastRunScriptData::cases()
{
    // The strings of CaseWordCounts are case numbers; an entry that does not parse as an integer
    // is left out.
    const FastStringList& counts = *lastRun_.results.CaseWordCounts;
    QList<int> list;
    list.reserve(counts.count());
    for (int i = 0; i < counts.count(); ++i) {
        bool ok = false;
        const int n = counts.at(i).toInt(&ok);
        if (ok)
            list << n;
    }
    return list;
}

QStringList LastRunScriptData::items()
{
    return lastRun_.included->strings();
}

// Entry i belongs to entry i of items(), as both walk the included list in its own order.
std::vector<double> LastRunScriptData::itemCaseCounts()
{
    const FastStringList& list = *lastRun_.included;
    std::vector<double> counts(size_t(list.count()));
    for (int i = 0; i < list.count(); ++i)
        counts[size_t(i)] = list.GetStat(i, 2);
    return counts;
}

int LastRunScriptData::processedCaseCount()
{
    return lastRun_.results.ProcessedCaseCount;
}

bool LastRunScriptData::goToCase(int caseNumber)
{
    // Moves the shared table dm_ itself. variableValue() and documentText() take no case number
    // and read from that table, so the move has to come before them.
    dm_.DataGoTo(caseNumber);
    return true;
}

double LastRunScriptData::caseWordCount(int caseNumber)
{
    const FastStringList& counts = *lastRun_.results.CaseWordCounts;
    // The list is searched by the decimal text of the case number, and the count sits in the
    // object slot of the entry found. An unknown case counts as 0 words.
    const int i = counts.IndexOf(QString::number(caseNumber));
    return i >= 0 ? double(counts.object(i)) : 0.0;
}

void LastRunScriptData::itemFrequencies(int caseNumber, std::vector<double>& out)
{
    // The joined list is built on the first call and reused for the other cases. It is never
    // rebuilt, so the included items must not change during the life of this object.
    if (!joined_) {
        joinedItems_ = lastRun_.included->strings().join(QStringLiteral("\r\n"));
        joined_ = true;
    }
    EngineDoubles result;
    ContentAnalysis_CategoryFrequency(joinedItems_, caseNumber, false, 0, 0, 0, result);
    // Replaces whatever out held, so a caller can reuse one vector for many cases.
    out.assign(result.begin(), result.end());
}

QString LastRunScriptData::variableValue(const QString& variable)
{
    const QString value = dm_.GetStringByName(variable);
    // An integer shows its value label; GetValueLabel gives the value itself when there is none.
    if (dm_.fields().GetFieldTypeByName(variable) == int(FieldKind::Integer))
        return GetValueLabel(dm_.variables(), value, variable, false);
    return value;
}

QString LastRunScriptData::documentText(const QString& variable)
{
    return GetFieldPlainText(dm_, variable, reading_);
}

QString LastRunScriptData::tokens(int caseNumber, QChar unit)
{
    QString result;
    ContentAnalysis_SparsedText(caseNumber, QString(unit), 0, result);
    return result;
}

} // namespace vx
