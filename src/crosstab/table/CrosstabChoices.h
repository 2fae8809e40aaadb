// The rules behind the crosstab window's lists and buttons, as plain functions: what "With:",
// "Display:", "Sort by:" and "Statistic:" offer, what an entry of "With:" stands for, when a table
// is too big to build at once, the headings of the statistic columns and which commands are enabled.
#pragma once

#include "crosstab/table/CrosstabData.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace vx
{

// The separator line of "With:" (39 em dashes) and its command entries.
QString CrossSeparatorLine();
// The lists hold these English keys (and the variables' own names) as their items' data; the user reads
// ChoiceCaption() of a key, so that no comparison nor stored value depends on the interface language.
inline const char* const kSelectVariablesEntry = QT_TRANSLATE_NOOP("CrosstabChoices", " Select variables...");
inline const char* const kCombineVariablesEntry = QT_TRANSLATE_NOOP("CrosstabChoices", " Combine variables...");
inline const char* const kOtherKeywordsEntry = QT_TRANSLATE_NOOP("CrosstabChoices", "<other keywords>");
inline const char* const kCaseNumberEntry = QT_TRANSLATE_NOOP("CrosstabChoices", "<case number>");
inline const char* const kDocumentVariablesEntry = QT_TRANSLATE_NOOP("CrosstabChoices", "Variables");

// The caption shown for a key of "With:" (not a variable's name), "Display:", "Sort by:" or "Statistic:".
QString ChoiceCaption(const QString& key);
// The captions of "With:": the command entries translated, the variables' names as they are.
QStringList CrossWithCaptions(const QStringList& entries, const QStringList& independentVariables);

// "<other keywords>", "<case number>", the independent variables, "Variables" with more than one
// document variable, the separator, " Select variables...", and " Combine variables..." with more
// than one independent variable.
QStringList CrossWithEntries(const QStringList& independentVariables, int documentVariables);

// What one entry of "With:" stands for.
struct CrossWithEntry {
    enum class Role { Table, Separator, SelectVariables, CombineVariables };
    Role role = Role::Table;
    CrossKind kind = CrossKind::Variable;
    int variable = -1; // position in the independent variables for CrossKind::Variable
};
CrossWithEntry ClassifyCrossWith(const QStringList& entries, int position, const QStringList& independentVariables);
// The position to fall back to after a cancelled dialog: the first variable (2), or "<case number>" when
// position 2 is not a variable.
int DefaultCrossWithPosition(const QStringList& entries);

// "Display:". Past the first four: "Percent of cases" and "Category percent" while cases are counted
// against a variable, "Rate per 10,000" otherwise; the two residuals when asked for (Ctrl held).
QStringList DisplayEntries(bool casesAgainstVariable, bool withResiduals);
// The display of an entry, by its text for the residuals and by its position otherwise.
DisplayKind DisplayKindOf(int position, const QString& text);

// "Sort by:", with "Statistics" and "Probability" while a statistic is shown.
enum class SortOrder { Keyword = 0, KeywordFrequency, CaseOccurrence, DictionaryOrder, Statistics, Probability };
QStringList SortEntries(bool withStatistics);

// "Statistic:": the thirteen for a single variable (with "Target specificity..." when the crossed
// entry is an independent variable); only the first three for document variables and combinations.
QStringList StatisticEntries(bool allStatistics, bool withTarget);

// The heading of the statistic column ("Chi2" ... "r", "Target = <heading>") and of its probability
// column ("P (1-tail)" for statistics with tails when one tail is chosen, else "P (2-tails)").
QString StatisticHeading(StatisticKind kind, const QString& targetHeading = QString());
QString ProbabilityHeading(StatisticKind kind, bool oneTail);

// A table too big to build at once: "<other keywords>" with 201 items or more, or "<case number>" with
// more than 200 cases. Returns the caption of the button that builds it ("Compute 201 x 201 table").
std::optional<QString> DeferredTableCaption(CrossKind kind, int items, int cases);

// The two values' labels in the heading of a combination's column ("A & B"). A label may hold " & "
// itself (a party "Whig & Democratic" in 1840s: "Whig & Democratic & 1840s"), so the heading is split
// where both parts are known labels of their variables (labelsA, labelsB), the longest first label
// tried first; else where one part is known; else at the first " & ". None without " & ".
std::optional<std::pair<QString, QString>> SplitCombinedHeading(
    const QString& heading, const QStringList& labelsA, const QStringList& labelsB);

// The retrieval filter of a combination's column: "A TAB labelA TAB B TAB labelB" (the variables
// combined, the labels from SplitCombinedHeading); empty when the heading cannot be split.
QString CombinedValueFilter(const QString& combinedA, const QString& combinedB, const QString& heading,
    const QStringList& labelsA, const QStringList& labelsB);

// Which commands the window enables. Rows and columns count the grid's heading row and column.
struct CrosstabButtonState {
    bool statistic = false; // "Statistic:" and its label
    bool chartRows = false;
    bool tails = false; // "Probability:", "1 tail", "2 tails"
    bool frequencyKind = false; // "Frequency:" Absolute / Relative
    bool correspondence = false;
    bool heatMap = false;
    bool bubblePlot = false;
    bool deviationTable = false;
    bool listMenu = false;
    bool verticalLabels = false;
    bool saveAndPrint = false;
};
struct CrosstabButtonInput {
    CrossKind kind = CrossKind::Variable;
    StatisticKind statistic = StatisticKind::None;
    CrossWhat what = CrossWhat::TotalFrequency;
    int gridRows = 0;
    int gridColumns = 0;
    bool headingsFilled = false; // cell (0, 1) holds text
    bool itemsFilled = false; // cell (1, 0) holds text
};
CrosstabButtonState CrosstabButtonRules(const CrosstabButtonInput& in);

} // namespace vx
