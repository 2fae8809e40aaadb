// Editing topics and turning them into dictionary material, without a window: merging two topics'
// cells, removing an item from a cell, the two keyword texts of a split, the topics' dictionary text
// with its substitutions, the temporary dictionary lines of an analysis on the topics, and the topic
// counts and statistics lines of a batch of runs.
#pragma once

#include "topics/TopicWorkFiles.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace vx
{

class CategorizationModel;

// Merging: the target's keyword text, trimmed, then a blank when it ends with ";" (an enriched text) or
// "; " otherwise, then the source's text; the NO texts joined by one blank.
QString MergedKeywordText(const QString& target, const QString& source);
QString MergedTopicNumber(const QString& target, const QString& source);

// Removes one item from a cell (KEYWORDS, EXCEPTIONS or SPELLING CORRECTIONS): the item is sought after
// the two line feeds that open the text or stand before the phrases, then after "; ", in both cases
// followed by ";". False (the cell unchanged) when it does not stand there. The last item of a text
// without a closing ";" is found too.
bool RemoveTopicItem(QString& cell, const QString& item);

// The groups of the topic items dialog: "WORDS" (the keyword text up to the empty line before the
// phrases), "PHRASES", "EXCEPTIONS", "SPELLING CORRECTIONS", each only when it has items, with its items
// sorted.
struct TopicItemGroup {
    QString caption;
    QStringList items;
};
std::vector<TopicItemGroup> TopicItemGroups(const QString& keywords, const QString& exceptions, const QString& corrections);

// The entry of the merge list for a TOPIC text: trailing line breaks and blanks removed, the line
// breaks turned into " & ".
QString MergeListEntry(const QString& topic);

// A split's two halves from the factoriser's table: for each of the first two factors the items whose
// value is greater than the minimum weight, by decreasing value, each followed by "; ".
std::vector<QString> SplitKeywordTexts(const FactorTable& table, double minWeight);

// One topic of the topic window as the dictionary commands read it.
struct TopicCells {
    QString number, topic, keywords, exceptions, corrections;
};
// The dictionary text of all topics: per topic a category line (TOPIC, its lines joined by ";", the end's
// blanks and ";" removed, brackets turned into blanks, double blanks single), then TAB-led item lines
// "item (weight)" (blanks in items turned into "_"; with weights the item's loading in the shortest
// general form, else 1) and the exceptions with weight 0. The corrections are appended to `substitutions`
// as "misspelling=correction".
QStringList TopicsToDictionaryText(const std::vector<TopicCells>& topics, bool weights,
    const std::map<QString, int>& table, QStringList* substitutions);
// The lines of the temporary dictionary: "category TAB item TAB weight" from a dictionary text.
QStringList TempDictionaryLinesOf(const QStringList& dictionaryText);
// The weight of a dropped topic's item as the add dialog gives it back: trailing zeros removed, and a
// point left at the end removed too ("0.5000" gives "0.5", "1.0000" gives "1").
QString DroppedWeightText(const QString& weight);
// The shortest general form of a loading: 0.4321, 1, 0.
QString ShortestNumber(double value);

// The enrichment's "Save Dict": the open model is saved first with its own lists (saveOpenModel), then
// the model takes the topics' categories and, as its substitution list, the corrections
// ("misspelling = word", the word at most 255 characters), and is written as the chosen ".wmodel".
// Returns the file written, empty when nothing was.
QString SaveEnrichedTopicsModel(CategorizationModel& model, const QStringList& dictionaryText,
    const QStringList& corrections, const QString& file, const std::function<void()>& saveOpenModel);

// The topic counts a batch visits: from the least by the step while below the greatest, then the
// greatest itself (5 to 10 by 2 gives 5, 7, 9, 10).
std::vector<int> BatchTopicCounts(int least, int greatest, int step);

// "statistics.tab": the header and one line per finished model, fields TAB-separated, CR LF after each.
struct BatchModelStatistics {
    int topics = 0;
    int run = 1;
    QString seed; // NNMF only
    double coherenceR = 0, coherenceQ = 0, coherenceNpmi = 0;
    double diffWords = 0;
    double relativeR = 0, relativeQ = 0, relativeNpmi = 0;
    double ratioR = 0, ratioQ = 0, ratioNpmi = 0;
};
QString BatchStatisticsHeader(bool nnmf);
// Numbers are written without the locale (a point before the decimals), as machines read them.
QString BatchStatisticsLine(const BatchModelStatistics& s, bool nnmf);
// Writes the lines (header first) as "statistics.tab" through a new file renamed into place.
bool SaveBatchStatistics(const QString& workFolder, const QStringList& lines, QString* error);

} // namespace vx
