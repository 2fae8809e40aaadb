// Running a post-processing script: the parameter values put in front of the script as literals of its
// language, the exchange tables written into a private folder made for the run, python3 or Rscript
// started there with Stop, and what the script left taken into the session store.
#pragma once

#include "data/text/FieldText.h"
#include "engine/scripts/ScriptExchange.h"
#include "engine/scripts/ScriptFile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace vx
{

class DataModule;
struct RunOutcome;
class WorkReporter;

// The interpreter that runs scripts of the language: python3 (Debian's first, where the scientific
// packages are) or Rscript; empty when none is installed.
QString FindScriptInterpreter(ScriptLanguage language);

// The text handed to the interpreter: one assignment per named parameter, the last parameter's first,
// then an empty line and the script; for Python a first line "data_rows = N". The values of
// "Project variable" parameters that are not empty are added to *projectVariables in parameter order.
// False with *error ("Value of x is not a number") when a value does not fit its type.
bool BuildScriptText(const ScriptFile& script, ScriptLanguage language, int dataRows, QString* text,
    QStringList* projectVariables, QString* error);

struct PostprocessingJob {
    QString name; // as the script list shows it; the title of the pages made
    ScriptFile script; // with the values confirmed in the parameter form
    int measure = 0; // the measure of Input.tab (0: none)
    QString workFolder; // the private exchange folder is made inside it
    QStringList textVariables; // the columns of Sources.tab
    QString interpreter; // empty: FindScriptInterpreter
};

enum class ScriptRunStatus { NotRun, Succeeded, Failed, Stopped };

struct ScriptRunOutcome {
    ScriptRunStatus status = ScriptRunStatus::NotRun;
    QString error; // what was shown to the user
    int pages = 0; // pages taken into the session store
};

// Takes the files of the folder into the session store; gives the number of pages made.
using TakeScriptOutputs = std::function<int(const QString& folder, const QString& name)>;

// Runs the script. Messages go to the reporter: "Python 64-bit not installed!" or "R not installed!",
// a value that does not fit, a table that cannot be written, the script's error output when it ends
// with an error (its outputs are then not taken). Its progress shows "Excecuting script" and a row of
// dots each second, with Stop, which ends the interpreter's process. The exchange folder (mode 0700)
// is removed afterwards, whatever the outcome. The caller clears the stop flag before the run.
ScriptRunOutcome RunPostprocessingScript(
    const PostprocessingJob& job, ScriptRunData& data, const TakeScriptOutputs& take, WorkReporter& reporter);

// The data of the last completed run (its case word counts and included items) and the engine's
// default instance, the project's values and texts through its table dm.
class LastRunScriptData : public ScriptRunData
{
public:
    // The documents are read as `reading` says (the session's caseReading()).
    LastRunScriptData(DataModule& dm, const RunOutcome& lastRun, CaseReading reading)
        : dm_(dm)
        , lastRun_(lastRun)
        , reading_(std::move(reading))
    {
    }
    QList<int> cases() override;
    QStringList items() override;
    std::vector<double> itemCaseCounts() override;
    int processedCaseCount() override;
    bool goToCase(int caseNumber) override;
    double caseWordCount(int caseNumber) override;
    void itemFrequencies(int caseNumber, std::vector<double>& out) override;
    QString variableValue(const QString& variable) override;
    QString documentText(const QString& variable) override;
    QString tokens(int caseNumber, QChar unit) override;

private:
    DataModule& dm_;
    const RunOutcome& lastRun_;
    CaseReading reading_;
    QString joinedItems_;
    bool joined_ = false;
};

} // namespace vx
