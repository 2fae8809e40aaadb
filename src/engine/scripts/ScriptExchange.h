// The exchange tables a post-processing script reads: Input.tab (the document-by-term matrix of the
// last run in one of four measures), Sources.tab (the texts) and Tokens.tab (the texts as the engine
// tokenized them). One row per analysed case, in ascending case number.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vx
{

// The seven-character data request of a script file: positions 1-4 the measures Input.tab may hold,
// 5 Sources.tab, 6 Tokens.tab ("T" or "F"), 7 the segmentation digit of Tokens.tab.
struct ScriptDataRequest {
    bool measures[4] = { true, true, true, true };
    bool sources = false;
    bool tokens = false;
    int segmentation = 1; // 0 none, 1 paragraphs, 2 sentences; any other digit or character as read

    // Reads a request; a shorter text counts as padded with blanks (not requested). A position 7 that
    // is not a digit keeps -1 (documents).
    static ScriptDataRequest parse(const QString& text);
    QString toString() const;
    // The requested measures, 1 frequency, 2 occurrence, 3 rate per 10,000 words, 4 TF×IDF.
    QList<int> requestedMeasures() const;
    // The engine's token unit for Tokens.tab: "D" documents, "P" paragraphs, "S" sentences.
    QChar tokenUnit() const;
};

// The caption of a measure (1 to 4): "Frequencies", "Case occurrences", "Rate per 10,000", "TFxIDF".
QString ScriptMeasureCaption(int measure);

// What the tables are written from: the last run of the analysis and the open project.
class ScriptRunData
{
public:
    virtual ~ScriptRunData();
    // The analysed cases (any order; the tables sort them by number).
    virtual QList<int> cases() = 0;
    // The included items and their number of cases.
    virtual QStringList items() = 0;
    virtual std::vector<double> itemCaseCounts() = 0;
    virtual int processedCaseCount() = 0;
    // Makes the case current for the value and text calls; false when it cannot be reached.
    virtual bool goToCase(int caseNumber) = 0;
    virtual double caseWordCount(int caseNumber) = 0;
    // The frequency of each item in the case, in the order of items().
    virtual void itemFrequencies(int caseNumber, std::vector<double>& out) = 0;
    // A project variable of the current case as text (an integer's value label when it has one).
    virtual QString variableValue(const QString& variable) = 0;
    // A document variable's plain text in the current case.
    virtual QString documentText(const QString& variable) = 0;
    // The case's tokens laid out by the unit, one line per unit.
    virtual QString tokens(int caseNumber, QChar unit) = 0;
};

// Which tables to write, and the columns they share.
struct ExchangeRequest {
    int measure = 0; // 0: no Input.tab
    bool sources = false;
    bool tokens = false;
    QChar tokenUnit = u'D';
    QStringList projectVariables; // after RECNO in every table
    QStringList textVariables; // the columns of Sources.tab
};

// Called at most every 200 ms with the text and percentage; false stops the writing.
using ExchangeProgress = std::function<bool(const QString& text, double percent)>;

// The cell of a measure: 1 the frequency, 2 "1" or "0", 3 the frequency per 10,000 words of the case
// (0 for a case without words), 4 frequency × log10(processed cases / cases of the item) (0 when the
// item is in no case). Numbers are written the shortest way that reads back exactly, without the locale.
double ScriptMeasureValue(int measure, double frequency, double caseWords, double processedCases, double itemCases);

// Writes the requested tables into the folder (UTF-8, TAB-separated, CR LF, a header line; a text
// field in double quotes with inner quotes doubled and CR LF made LF). Gives the number of data rows
// written (the cases), or -1 with *error (the file and the failure) when a file cannot be written or
// the progress callback stopped it (*error empty then).
int WriteExchangeTables(const QString& folder, const ExchangeRequest& request, ScriptRunData& data,
    const ExchangeProgress& progress, QString* error);

} // namespace vx
