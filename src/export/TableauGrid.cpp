// The table of cases of the Tableau export.
#include "export/TableauGrid.h"

#include "data/writers/TableWriter.h"
#include "engine/scripts/ScriptExchange.h"
#include "export/PerCaseExport.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>

namespace vx
{

// Builds the export table in memory: a header row, then one row of text cells per case in
// ascending case number. The chosen variables come first in a row, followed either by one number
// per item or, for multinomial case occurrence, by item texts. Item totals and the processed case
// count are read once before the loop, while the frequencies are fetched case by case into one
// reused buffer.
QList<QStringList> BuildTableauGrid(ScriptRunData& data, const TableauGridSettings& s, const std::function<bool(double)>& progress)
{
    const QStringList items = data.items();
    const std::vector<double> itemCases = data.itemCaseCounts();
    const double processed = data.processedCaseCount();
    const bool multinomial = s.typeOfData == 1 && s.multinomial;
    const int nbVar = std::clamp(s.nbVar, 1, 99);
    QList<QStringList> grid;
    QStringList header = s.variables;
    if (multinomial)
        for (int k = 1; k <= nbVar; ++k)
            header << s.prefix + QString::number(k);
    else
        header << items;
    grid << header;
    QList<int> cases = data.cases();
    std::sort(cases.begin(), cases.end());
    std::vector<double> freq;
    QElapsedTimer clock;
    clock.start();
    for (qsizetype n = 0; n < cases.size(); ++n) {
        if (progress && clock.elapsed() > 200) {
            clock.restart();
            if (!progress(double(n) / double(cases.size())))
                return {};
        }
        const int c = cases[n];
        QStringList row;
        if (!s.variables.isEmpty()) {
            const bool there = data.goToCase(c);
            for (const QString& v : s.variables)
                row << (there ? data.variableValue(v) : QString());
        }
        // The buffer goes in zeroed and gets its size back afterwards, so indexing by item stays
        // in range even if the call resized it.
        freq.assign(size_t(items.size()), 0.0);
        data.itemFrequencies(c, freq);
        freq.resize(size_t(items.size()), 0.0);
        if (multinomial) {
            // Every item the case holds, by frequency descending, ties by text.
            const QList<int> found = OccurringItems(freq, items, true, int(items.size()));
            // Missing items become empty cells to keep the row as wide as the header: with nbVar 3
            // and two items found, the third cell is empty.
            for (int k = 0; k < nbVar; ++k)
                row << (k < found.size() ? items[found[k]] : QString());
        } else {
            const double words = data.caseWordCount(c);
            for (int i = 0; i < items.size(); ++i) {
                const double f = freq[size_t(i)];
                // The plain frequency stands for type 0. For type 2, 3 occurrences in a case of
                // 150 words give 2, and a case without words gives 0 instead of a division by
                // zero.
                double value = f;
                if (s.typeOfData == 1)
                    value = f >= 1.0 ? 1 : 0;
                else if (s.typeOfData == 2)
                    value = words > 0 ? f / words * 100.0 : 0.0;
                else if (s.typeOfData == 3)
                    value = ScriptMeasureValue(4, f, words, processed, itemCases.size() > size_t(i) ? itemCases[size_t(i)] : 0.0);
                row << shortestNumberText(value);
            }
        }
        grid << row;
    }
    return grid;
}

} // namespace vx
