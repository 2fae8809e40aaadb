// Per-case results of the last run as a table: for every analysed case (ascending case number) how
// often each included word or category occurs in it, as a frequency, an occurrence, a rate per 10,000
// words or TF*IDF, with chosen project variables and the case's word count. The "Export to data file"
// command writes it as a new data file (and a ".labels" file beside it); the Tableau export builds its
// grid from it.
#pragma once

#include "data/writers/TableWriter.h"

#include <QString>
#include <QStringList>

namespace vx
{

class ScriptRunData;

enum class PerCaseMeasure { Frequency = 0, Occurrence = 1, Rate = 2, TfIdf = 3 };
enum class OccurrenceForm { Dichotomous = 0, Polynomial = 1, String = 2, Compound = 3 };

struct PerCaseSettings {
    PerCaseMeasure measure = PerCaseMeasure::Frequency;
    OccurrenceForm form = OccurrenceForm::Dichotomous; // case occurrence only
    // Dichotomous occurrence: 1 when the frequency is at or above it ("Occur if > 0" 0 taken as above
    // 0, "Occur if >= 0.5" 0.5, "Occur if >= 1.0" 0.9999).
    double threshold = 0.9999;
    bool useWord = false; // columns named by the item, else by the prefix and the item's number
    QString prefix = QStringLiteral("VAR");
    int nbVar = 3; // polynomial, string and compound occurrence
    bool orderByFreq = false;
    bool includeFreq = false; // compound: each item followed by its frequency in brackets
    bool forStata = false; // compound: "ECONOMY(4)" rather than "ECONOMY (4)"
    QStringList addVariables; // project variables after CASENO (their values' labels)
    bool saveTotal = false; // TOTWORDS
    QStringList emptyCategories; // "Save empty categories": one more column each, always 0
};

// The label of a result column ("Frequency of %s", "Occurrence of %s", "Percent of %s", "TF*IDF of %s").
QString PerCaseLabel(PerCaseMeasure measure, const QString& item);

// The items of a case that occur (frequency to the nearest integer above 0), in list order or by
// frequency descending with ties by text, cut to nbVar. Gives their positions in the list.
QList<int> OccurringItems(
    const std::vector<double>& frequencies, const QStringList& items, bool orderByFreq, int nbVar);

// The result table. maxCases < 0: every case (the preview passes 50). progress, when given, is called
// with the share of cases done and answers false to stop (the table then ends where it stopped).
struct PerCaseTable {
    QList<TableColumn> columns;
    QList<TableRow> rows;
    bool stopped = false;
};
PerCaseTable BuildPerCaseTable(ScriptRunData& data, const PerCaseSettings& settings, int maxCases = -1,
    const std::function<bool(double share)>& progress = {});

// The file types of the new data file, in the order of the save dialog (filter index from 1).
QStringList PerCaseFileFilters();
// Writes the table of all cases as a new data file of the type (filter index from 1; the typed
// extension is replaced by the type's). Polynomial occurrence in a format other than the spreadsheets
// also gets the ".labels" file; *notes then says "Labels stored in ...". A table too big for the type
// writes nothing: "Table too big for the selected file format!". False with *error when nothing was
// written. *written receives the data file's name.
bool ExportPerCaseFile(ScriptRunData& data, const PerCaseSettings& settings, const QString& name, int filterIndex,
    QString* error, QStringList* notes = nullptr, QString* written = nullptr,
    const std::function<bool(double share)>& progress = {});

// The ".labels" file beside a data file: "1 = first item" per line, UTF-8. False with *error.
bool WritePerCaseLabels(const QString& dataFile, const QStringList& items, QString* error);
QString PerCaseLabelsFileName(const QString& dataFile);

} // namespace vx
