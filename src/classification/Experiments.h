// Experiments: a table of learning settings, each run for a list of feature counts. The row texts the
// experiment window writes and reads back, the feature-count lists, the combinations of options that
// fill the table, and the table's file (".wxp"), which is the grid's own text form.
#pragma once

#include "classification/FeatureSelection.h"
#include "classification/Learning.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace vx
{

// The columns of an experiment row.
enum ExperimentColumn {
    ExpMethod = 0,
    ExpParameters,
    ExpFeatureCounts,
    ExpSelection,
    ExpValidation,
    ExpExecuted,
    ExpElapsed
};

// What one row asks for.
struct ExperimentSettings {
    ClassifierMethod method = ClassifierMethod::NaiveBayes;
    int k = 30;
    LearnUsing learnUsing = LearnUsing::CaseOccurrence;
    FeatureWeighting weighting = FeatureWeighting::None;
    SelectionStatistic statistic = SelectionStatistic::GlobalChi2;
    StatBase base = StatBase::Occurrence;
    bool optimization = false;
    QString featureCounts;
    QString validation; // the validation's name as the classification window lists it
};

// The names of the method and learn-using choices as the windows list them.
const QStringList& ClassifierMethodNames();
const QStringList& LearnUsingNames();
// The validation methods as the experiment and history tables hold them, in the order of the validation
// list (leave one out, 20, 10 and 5 folds, external data).
const QStringList& ValidationMethodNames();

// Columns 0 to 4 of the row for the settings ("K-Nearest Neighbour (15)", "Keyword frequency x IDF",
// the counts, "Max Chi²-F (opt)", the validation).
QStringList ExperimentRowTexts(const ExperimentSettings& s);

// What a row's texts set before it runs. The method is unknown (nullopt) when column 0 starts with none
// of the method letters; k only when column 0 holds "(k)"; the statistic and base only when column 3
// names them.
struct ParsedExperimentRow {
    std::optional<ClassifierMethod> method;
    std::optional<int> k;
    FeatureWeighting weighting = FeatureWeighting::None;
    LearnUsing learnUsing = LearnUsing::PctOfKeywords;
    std::optional<SelectionStatistic> statistic;
    std::optional<StatBase> base;
    bool cycle = false;
    bool optimization = false;
    bool hiddenOptimization = false;
    QString validation;
};
ParsedExperimentRow ParseExperimentRow(const QStringList& columns);

// The distinct positive counts among the first 100 blank-separated fields of the text, in the order of
// their first appearance; other fields are passed over.
std::vector<int> FeatureCountList(const QString& text);

// One combination of the permutation dialog's options.
struct PermutedOptions {
    StatBase base = StatBase::Occurrence;
    SelectionStatistic statistic = SelectionStatistic::GlobalChi2;
    bool optimization = false;
    LearnUsing learnUsing = LearnUsing::CaseOccurrence;
    FeatureWeighting weighting = FeatureWeighting::None;
};
// The ticked items of the five groups, by position in their group: "Statistics:" (2 items), "Based on:"
// (3), "Optimization:" ("Yes", "No"), "Learn using:" (3), "Weighting:" (4).
struct PermutationChoice {
    std::vector<int> statistics, base, optimization, learnUsing, weighting;
};
// Every combination, "Based on" outermost, then statistics, optimization, learn using, and weighting
// innermost. Items out of range are passed over.
std::vector<PermutedOptions> PermuteOptions(const PermutationChoice& choice);
// "Option permutation (%d settings)" for the product of the ticked counts.
QString PermutationCaption(const PermutationChoice& choice);

// A grid as text: its size, column widths and non-empty cells.
struct GridText {
    int colCount = 0;
    int rowCount = 0;
    std::vector<int> widths; // one per column, -1 when the file gives none
    struct Cell {
        int col = 0;
        int row = 0;
        QString text;
    };
    std::vector<Cell> cells;
};
// "cols,rows", "cw i,width" per column, then "col,row,text" per non-empty cell from the header row on;
// a line break within a cell is written "\n" and a backslash "\\". Lines end with CR LF.
QString GridTextForm(const GridText& grid);
// The reverse. False with *error when the first line is not a size; lines that are not one of the forms,
// or name a cell or column outside the size, are passed over. Sizes are bounded (1024 columns, 1,000,000
// rows).
bool ParseGridTextForm(const QString& text, GridText& grid, QString* error);
// Writes the form to the file in place (atomically, UTF-8) or reads it; false with *error. A file larger
// than largestFile bytes (the setting "Largest file read") is refused unread.
bool SaveGridTextFile(const QString& file, const GridText& grid, QString* error);
bool LoadGridTextFile(const QString& file, GridText& grid, QString* error, qint64 largestFile);

} // namespace vx
