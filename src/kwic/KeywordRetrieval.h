// Keyword retrieval: the documents, paragraphs or sentences of the project that hold at least N of a
// set of keywords (optionally combined with a second set by And, Or, Not), or none of the
// dictionary's categories, among the cases that pass up to two variable conditions. The hits come
// from the last analysis run's engine instance; the rows are the hit grid of the retrieval window.
#pragma once

#include "data/project/RecordSource.h"
#include "data/text/FieldText.h"
#include "engine/zvTypes.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

class DataModule;
struct ProjectState;
class WorkReporter;

enum class HitUnit { Documents = 0, Paragraphs = 1, Sentences = 2 };
// "D", "P", "S".
QString RetrievalUnitCode(HitUnit unit);
// "Documents", "Paragraphs", "Sentences".
QString RetrievalUnitName(HitUnit unit);

// ---- Units of the keyword mode ----

struct RetrievedUnit {
    QString key; // "%d\t%3d[\t%5d[\t%5d]]"
    int count = 0; // keyword locations in the unit
    int caseNumber = 0;
    int documentVariable = 0;
    int paragraph = 0;
    int sentence = 0;
    QStringList keywords; // the keyword of each location
};

// The key of a location at the unit.
QString RetrievalUnitKey(const EngineExpressionLocation& l, HitUnit unit);

// Units holding at least n locations of the keywords; locations[i] are keyword i's. Sorted by key text.
QList<RetrievedUnit> CollectKeywordUnits(
    const QStringList& keywords, const QList<EngineExpressionLocations>& locations, HitUnit unit, int n);
// The second set joined to the first: "And " (the item ends in a blank), "Or", "Not".
void CombineUnits(QList<RetrievedUnit>& first, const QList<RetrievedUnit>& second, const QString& boolean);
// By case, then document variable, then paragraph, numerically.
void SortUnitsNaturally(QList<RetrievedUnit>& units);

// ---- Variable conditions ----

struct RetrievalCondition {
    QString variable; // "<none>" or empty: no condition
    QString op;
    QString criterion;
    QString join; // row 2: "AND" or "OR"
    bool dateShown = false; // the row's date picker is the value control
    QDate date;
    QString presetPeriod; // row 1: a period expression set by the opener
    bool valueListShown = false;
    QStringList checkedCodes; // the values of the checked labels
};

// Complete: a variable and an operator, and a date, a criterion or an "empty" operator.
bool ConditionIsComplete(const RetrievalCondition& c);
// The text of one row (BuildVariableFilterExpression): " " join " " condition, empty for none. Typed
// criteria enter as literals of the filter language; value codes only when they are numbers.
QString BuildVariableFilterExpression(const RetrievalCondition& c, bool firstRow, FilterLanguage language);
// The combined filter (GetKWFilterString): the conditions of the complete rows (row 2 only after a
// complete row 1) with the base filter: "(" base ") AND (" conditions ")", either alone when the other
// is empty.
QString CombinedRetrievalFilter(
    const QString& baseFilter, const RetrievalCondition& row1, const RetrievalCondition& row2, FilterLanguage language);

// A preset filter "variable TAB value" whose value ends in "...": the value becomes the full text of the
// first line of the chart label list (chartLabels) that begins with it and a TAB; unchanged when none does.
QString ExpandChartLabelFilter(const QString& filter, const QStringList& chartLabels);

// ---- The hit grid ----

struct HitTable {
    HitUnit unit = HitUnit::Paragraphs;
    bool keywordMode = true;
    QStringList headers;
    QList<QStringList> rows;
    int colText = 1;
    int colMatching = -1;
    int colCase = 2;
    int colFirstVariable = 3;
    int variableCount = 0;
    int colVariable = -1;
    int colParagraph = -1; // present for sentence units even when not shown (coding needs it)
    int colSentence = -1;
    int colWordCount = -1;
    bool positionsShown = true; // the paragraph and sentence columns are shown

    int rowCount() const { return int(rows.size()); }
    QString cell(int column, int row) const { return column < 0 ? QString() : rows[row].value(column); }
};

// The columns of a retrieval.
void BuildHitColumns(HitTable& table, HitUnit unit, bool keywordMode, const QStringList& extraVariables,
    bool positionNumbers, bool wordCount);

// Relevance (2a / w + a, a = 1 + ";" in Matching, w = 1 + blanks in Text), descending; natural order
// (case × 100,000 + paragraph + sentence / 100), ascending.
double RelevanceKey(const HitTable& table, int row);
double NaturalKey(const HitTable& table, int row);
void SortHits(HitTable& table, bool byRelevance);

struct RetrievalRequest {
    HitUnit unit = HitUnit::Paragraphs;
    bool noKeyword = false;
    QStringList keywords;
    int n = 1;
    bool second = false;
    QString boolean = QStringLiteral("And ");
    QStringList keywords2;
    int n2 = 1;
    QString filter; // the combined filter; empty for all cases
    QStringList extraVariables;
    bool positionNumbers = true;
    bool wordCount = true;
    bool datesAsNumbers = false; // GIS mapping
    CaseReading reading; // how the documents are read (the session's caseReading())
};

struct RetrievalOutcome {
    int rows = 0;
    bool limited = false; // "Results limited to the first 300,000 hits!"
    bool stopped = false;
    bool badFilter = false;
    double seconds = 0;
};

// Sets a filter on the project table dm for a walk (none when empty) and puts the filter state found at
// the start (the table's and the project's) back when it ends, whatever way it ends; a filter that
// cannot be set again is told to `reporter`.
class ScopedRetrievalFilter
{
public:
    ScopedRetrievalFilter(DataModule& dm, ProjectState& project, WorkReporter& reporter, const QString& filter);
    ~ScopedRetrievalFilter();
    ScopedRetrievalFilter(const ScopedRetrievalFilter&) = delete;
    ScopedRetrievalFilter& operator=(const ScopedRetrievalFilter&) = delete;
    // False when the data engine refused the expression.
    bool ok() const { return ok_; }

private:
    DataModule& dm_;
    ProjectState& project_;
    WorkReporter& reporter_;
    QString expression_;
    bool on_ = false;
    bool tableOn_ = false;
    bool ok_ = true;
};

// Runs a retrieval over the project (its table dm, its document variables) and the main engine
// instance. The filter is set on the project for the walk and the filter state found at the start is
// put back afterwards (a failure to put it back is told to `reporter`).
class KeywordRetriever
{
public:
    static constexpr int kMaxHits = 300000;
    KeywordRetriever(DataModule& dm, ProjectState& project, WorkReporter& reporter)
        : dm_(dm)
        , project_(project)
        , reporter_(reporter)
    {
    }
    RetrievalOutcome run(const RetrievalRequest& request, HitTable& table);
    // The highlight list: the expressions of the checked items.
    static QStringList highlightExpressions(const RetrievalRequest& request);
    struct Span {
        qsizetype start = 0, length = 0;
        bool operator==(const Span&) const = default;
    };
    // Where the expressions occur in a text, in text order, at most `limit`: whole words as the document
    // editor's highlighter cuts them (extraWordChars counting as letters), letter case ignored, "*", "?"
    // and "#" as in a dictionary; the words of a phrase ("_" or blanks between them) one after the other.
    // Rules ("~") and categories ("@") have no text of their own and mark nothing.
    static QList<Span> highlightSpans(
        const QString& text, const QStringList& expressions, const QString& extraWordChars, int limit = 5000);
    // Tests lower the cap.
    int maxHits = kMaxHits;
    // Progress ("Retrieving" and the percentage); answers true to stop.
    std::function<bool(int percent, int rows)> progress;

private:
    void runNoKeyword(const RetrievalRequest& request, HitTable& table, RetrievalOutcome& out);
    void runKeywords(const RetrievalRequest& request, HitTable& table, RetrievalOutcome& out);
    DataModule& dm_;
    ProjectState& project_;
    WorkReporter& reporter_;
};

} // namespace vx
