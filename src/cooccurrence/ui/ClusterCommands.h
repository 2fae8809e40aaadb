// What a cluster solution of the co-occurrence window becomes: the two cluster charts beside the dendrogram
// (how often the chosen cluster's items occur in each value of a variable), the crosstab of the clusters
// (the clusters as a temporary dictionary, analysed on an engine session of their own), the clusters saved
// as a categorization model, the chosen cluster added to a category, and case clusters stored in a case
// variable.
#pragma once

#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

namespace vx
{

class CategorizationModel;
class ComparisonChart;
class CooccurrenceWindow;
class ModelCommands;
class Session;

// The automatic name of a keyword cluster (character 31 around each label) from the engine's hit locations
// of its items in the window's unit of co-occurrence and, for phrases, the first document variable's texts.
QString FindClusterName(Session& session, const QString& selection, int occurrenceIndex);
// The words a category item matched in the last run; empty for a plain word.
QStringList CategoryMatchedWords(const QString& item);
// The dictionary lines of the window's keyword clusters of at least minItems items.
QStringList BuildClusterDictionary(CooccurrenceWindow& window, int minItems);
// The clusters as the model's dictionary tree, saved under the file (".wmodel"); with commands, the file
// becomes the current model and is loaded. The file written, empty when nothing was written.
QString SaveClusterDictionary(CooccurrenceWindow& window, const QString& file, int minItems, CategorizationModel& model,
    ModelCommands* commands);
// Case clusters into an integer variable: each clustered case gets its cluster in its own record, every
// other case a missing value. An existing variable of that name is replaced only with replaceExisting.
// False when nothing was stored (a failure shows its message).
bool StoreCaseClusters(CooccurrenceWindow& window, const QString& variable, bool replaceExisting);

// The charts in the window's right panels (created on first use).
ComparisonChart* clusterChart(CooccurrenceWindow& window, int number);

// Sets the window's hooks for the cluster charts, the crosstab of the clusters and saving clusters.
void installClusterCommands(CooccurrenceWindow* window);

} // namespace vx
