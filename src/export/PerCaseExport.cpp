// Per-case results of the last run as a table.
#include "export/PerCaseExport.h"

#include "common/files/AtomicFile.h"
#include "data/writers/GridSave.h"
#include "engine/scripts/ScriptExchange.h"
#include <QCoreApplication>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace vx
{

// Frequency has no case of its own and falls to the default. The item is whatever text the caller
// passes: a word or category for per-item columns, but the prefix or prefix plus number for the
// other forms, so "VAR2" gives "Occurrence of VAR2".
QString PerCaseLabel(PerCaseMeasure measure, const QString& item)
{
    // Variable labels go into the data file: one language, whatever the interface's.
    switch (measure) {
    case PerCaseMeasure::Occurrence:
        return QStringLiteral("Occurrence of %1").arg(item);
    case PerCaseMeasure::Rate:
        return QStringLiteral("Percent of %1").arg(item);
    case PerCaseMeasure::TfIdf:
        return QStringLiteral("TF*IDF of %1").arg(item);
    default:
        return QStringLiteral("Frequency of %1").arg(item);
    }
}

// The result holds positions counted from 0, not item numbers, and the scan ends at the shorter of
// the two lists. With frequencies 0.5, 1.5 and 3, rounding gives 0, 2 and 3, so the result is 1, 2
// in list order, or 2, 1 by frequency.
QList<int> OccurringItems(const std::vector<double>& frequencies, const QStringList& items, bool orderByFreq, int nbVar)
{
    QList<int> found;
    for (int i = 0; i < int(frequencies.size()) && i < items.size(); ++i)
        if (std::nearbyint(frequencies[size_t(i)]) > 0) // to the nearest, halves to even: 0.5 is 0
            found << i;
    // The comparison uses the raw frequencies, not the rounded ones, so 2.4 goes before 2.2
    // although both round to 2.
    if (orderByFreq)
        std::stable_sort(found.begin(), found.end(), [&](int a, int b) {
            if (frequencies[size_t(a)] != frequencies[size_t(b)])
                return frequencies[size_t(a)] > frequencies[size_t(b)];
            return items[a] < items[b]; // case-sensitive
        });
    // Cutting comes after sorting, so ordering by frequency keeps the most frequent items rather
    // than the first ones of the list.
    if (found.size() > nbVar)
        found.resize(nbVar);
    return found;
}

// Columns are laid out first, then each row is filled in the same order: case number, project
// variables, results, total. Cells are matched to columns by position alone, so a change to one
// part needs the same change in the other.
PerCaseTable BuildPerCaseTable(
    ScriptRunData& data, const PerCaseSettings& s, int maxCases, const std::function<bool(double)>& progress)
{
    PerCaseTable table;
    const QStringList items = data.items();
    const std::vector<double> itemCases = data.itemCaseCounts();
    const double processed = data.processedCaseCount();
    const bool occurrence = s.measure == PerCaseMeasure::Occurrence;
    // The form counts only for occurrence. The other measures give one column per item even when
    // the settings still hold another form.
    const bool perItem = !occurrence || s.form == OccurrenceForm::Dichotomous;
    // The header loop and the row loop both use this clamped value, so their widths agree, and a
    // setting of 0 still gives one column.
    const int nbVar = std::clamp(s.nbVar, 1, 99);

    TableColumn caseNo { QStringLiteral("CASENO"), QStringLiteral("Case number"), CellKind::Integer };
    table.columns << caseNo;
    for (const QString& v : s.addVariables)
        table.columns << TableColumn { v, QString(), CellKind::Text };
    auto itemColumn = [&](const QString& item, int number) {
        TableColumn c;
        c.name = s.useWord ? item : s.prefix + QString::number(number);
        c.label = PerCaseLabel(s.measure, item);
        if (occurrence)
            c.kind = CellKind::Integer;
        else {
            c.kind = CellKind::Float;
            c.decimals = s.measure == PerCaseMeasure::Frequency ? -1 : 2;
        }
        return c;
    };
    if (perItem) {
        for (int i = 0; i < items.size(); ++i)
            table.columns << itemColumn(items[i], i + 1);
        // Numbering continues after the items: with 10 items and prefix VAR, the first empty
        // category becomes VAR11.
        for (int e = 0; e < s.emptyCategories.size(); ++e)
            table.columns << itemColumn(s.emptyCategories[e], int(items.size()) + e + 1);
    } else if (s.form == OccurrenceForm::Compound) {
        table.columns << TableColumn { s.prefix, PerCaseLabel(s.measure, s.prefix), CellKind::Text };
    } else {
        for (int k = 1; k <= nbVar; ++k) {
            TableColumn c { s.prefix + QString::number(k), PerCaseLabel(s.measure, s.prefix + QString::number(k)),
                s.form == OccurrenceForm::Polynomial ? CellKind::Integer : CellKind::Text };
            // The labels cover the whole item list, not just the items found, because any position
            // may turn up as a value. They count from 1, as the cells do.
            if (s.form == OccurrenceForm::Polynomial)
                for (int i = 0; i < items.size(); ++i)
                    c.valueLabels << qMakePair(qint32(i + 1), items[i]);
            table.columns << c;
        }
    }
    if (s.saveTotal)
        table.columns << TableColumn { QStringLiteral("TOTWORDS"), QStringLiteral("Total number of words"),
            CellKind::Integer };

    QList<int> cases = data.cases();
    // Sorting must come before the cut, so that a limited table shows the lowest case numbers.
    std::sort(cases.begin(), cases.end());
    if (maxCases >= 0 && cases.size() > maxCases)
        cases.resize(maxCases);
    // Frequency of an item at or above the threshold; "Occur if > 0" (threshold 0) needs more than 0.
    auto occurs = [&](double f) { return s.threshold <= 0 ? f > 0 : f >= s.threshold; };
    std::vector<double> freq;
    QElapsedTimer clock;
    clock.start();
    for (qsizetype n = 0; n < cases.size(); ++n) {
        const int c = cases[n];
        // Progress is reported at most once per 200 ms, so a quick run may never call it. The test
        // stands before the case is worked out, so a stopped table holds complete rows only.
        if (progress && clock.elapsed() > 200) {
            clock.restart();
            if (!progress(double(n) / double(cases.size()))) {
                table.stopped = true;
                break;
            }
        }
        // The buffer is shared by all cases and zeroed for each, so no count carries over from the
        // case before. Resizing after the call keeps one entry per item, which the indexing below
        // relies on.
        freq.assign(size_t(items.size()), 0.0);
        data.itemFrequencies(c, freq);
        freq.resize(size_t(items.size()), 0.0);
        const double words = data.caseWordCount(c);
        TableRow row { qint64(c) };
        // The data must be moved to the case before its variables are read. When that fails, empty
        // cells take their place and the later columns stay aligned.
        if (!s.addVariables.isEmpty() && data.goToCase(c))
            for (const QString& v : s.addVariables)
                row << data.variableValue(v);
        else
            for (qsizetype v = 0; v < s.addVariables.size(); ++v)
                row << QVariant();
        if (perItem) {
            for (int i = 0; i < items.size(); ++i) {
                const double f = freq[size_t(i)];
                if (occurrence)
                    row << qint64(occurs(f) ? 1 : 0);
                else
                    row << ScriptMeasureValue(s.measure == PerCaseMeasure::Frequency ? 1
                            : s.measure == PerCaseMeasure::Rate                      ? 3
                                                                                     : 4,
                        f, words, processed, itemCases.size() > size_t(i) ? itemCases[size_t(i)] : 0.0);
            }
            for (qsizetype e = 0; e < s.emptyCategories.size(); ++e)
                row << (occurrence ? QVariant(qint64(0)) : QVariant(0.0));
        } else {
            // The threshold plays no part here; rounding decides. With a threshold of 0.5, a
            // frequency of 0.5 gives 1 in the dichotomous form but is not listed in these forms.
            const QList<int> found = OccurringItems(freq, items, s.orderByFreq, nbVar);
            if (s.form == OccurrenceForm::Compound) {
                QStringList parts;
                for (int i : found)
                    parts << (s.includeFreq ? items[i] + (s.forStata ? QStringLiteral("(") : QStringLiteral(" ("))
                                + shortestNumberText(freq[size_t(i)]) + QLatin1Char(')')
                                            : items[i]);
                row << parts.join(QStringLiteral("; "));
            } else {
                // Each row gets exactly nbVar cells. With nbVar 3 and found positions 4 and 0, the
                // polynomial form writes 5, 1 and an empty cell.
                for (int k = 0; k < nbVar; ++k) {
                    if (k >= found.size())
                        row << QVariant();
                    else if (s.form == OccurrenceForm::Polynomial)
                        row << qint64(found[k] + 1);
                    else
                        row << items[found[k]];
                }
            }
        }
        if (s.saveTotal)
            row << qint64(std::llround(words));
        table.rows << row;
    }
    return table;
}

// The position in this list, counted from 1, is the filter index that ExportPerCaseFile takes. Its
// extension table and format choices depend on this order, so a new type must be added in all of
// them.
QStringList PerCaseFileFilters()
{
    return { QCoreApplication::translate("PerCaseExport", "Tab Separated File (*.tab)"),
        QCoreApplication::translate("PerCaseExport", "Comma Separated File (*.csv)"),
        QCoreApplication::translate("PerCaseExport", "HTML file (*.html *.htm)"),
        QCoreApplication::translate("PerCaseExport", "XML file (*.xml)"),
        QCoreApplication::translate("PerCaseExport", "JSON file (*.json)"),
        QCoreApplication::translate("PerCaseExport", "Excel 97-2003 (*.xls)"),
        QCoreApplication::translate("PerCaseExport", "Excel 2007 (*.xlsx)"),
        QCoreApplication::translate("PerCaseExport", "Open Office (*.ods)"),
        QCoreApplication::translate("PerCaseExport", "dBase file (*.dbf)"),
        QCoreApplication::translate("PerCaseExport", "SPSS file (*.sav)"),
        QCoreApplication::translate("PerCaseExport", "Stata 8 to 12 File (*.dta)"),
        QCoreApplication::translate("PerCaseExport", "Stata 13 File (*.dta)"),
        QCoreApplication::translate("PerCaseExport", "Stata 14 & 15 File (*.dta)") };
}

bool ExportPerCaseFile(ScriptRunData& data, const PerCaseSettings& settings, const QString& name, int filterIndex,
    QString* error, QStringList* notes, QString* written, const std::function<bool(double share)>& progress)
{
    static const char* const extensions[]
        = { ".tab", ".csv", ".html", ".xml", ".json", ".xls", ".xlsx", ".ods", ".dbf", ".sav", ".dta", ".dta", ".dta" };
    const int index = std::clamp(filterIndex, 1, 13);
    const QFileInfo info(name);
    // Only the part after the last dot is replaced: "run.v2.csv" saved as the first type becomes
    // "run.v2.tab", but "run.v2" becomes "run.tab".
    QString path = info.dir().filePath(info.completeBaseName() + QLatin1String(extensions[index - 1]));
    // A typed ".htm" is kept, since both endings belong to the HTML type.
    if (index == 3 && (info.suffix().compare(QLatin1String("htm"), Qt::CaseInsensitive) == 0))
        path = info.absoluteFilePath();
    PerCaseSettings s = settings;
    // Set on a copy from the chosen type, whatever the caller passed; the last three types are the
    // Stata ones.
    s.forStata = index >= 11;
    // An estimate made before the table is built. It counts both the item columns and nbVar,
    // though a table has only one of these groups, and always counts the total column.
    const int columns
        = 1 + int(s.addVariables.size()) + int(data.items().size()) + s.nbVar + int(s.emptyCategories.size()) + 1;
    // One more than the cases, for the header row.
    const qint64 rows = data.cases().size() + 1;
    const bool tooBig = (index == 6 && (columns > 254 || rows > 64000)) || (index == 7 && columns > 16340)
        || (index == 8 && (columns > 1024 || rows > 1048576)) || (index == 9 && columns > 254);
    if (tooBig) {
        if (error)
            *error = QCoreApplication::translate("PerCaseExport", "Table too big for the selected file format!");
        return false;
    }
    const PerCaseTable table = BuildPerCaseTable(data, s, -1, progress);
    bool ok = false;
    QStringList writerNotes;
    if (index == 3 || index == 4 || index == 5 || index == 10) {
        // The formats of the save-table command that take a grid of texts.
        QList<QStringList> grid;
        QStringList header;
        for (const TableColumn& c : table.columns)
            header << c.name;
        grid << header;
        for (const TableRow& r : table.rows) {
            QStringList cells;
            for (qsizetype c = 0; c < table.columns.size(); ++c)
                cells << cellText(r.value(c), table.columns[c], true);
            grid << cells;
        }
        // SaveGrid has its own format codes, so the filter index is translated rather than passed
        // on.
        const int gridFormat = index == 3 ? 5 : index == 4 ? 6 : index == 5 ? 7 : 12;
        ok = SaveGrid(grid, path, gridFormat, error, &writerNotes);
    } else {
        const TableFormat format = index == 1 ? TableFormat::TabText
            : index == 2                      ? TableFormat::CommaText
            : index == 6                      ? TableFormat::Xls
            : index == 7                      ? TableFormat::Xlsx
            : index == 8                      ? TableFormat::Ods
            : index == 9                      ? TableFormat::Dbf
            : index == 11                     ? TableFormat::Stata8
            : index == 12                     ? TableFormat::Stata13
                                              : TableFormat::Stata14;
        TableWriteOptions o;
        o.fullPrecision = true;
        ok = writeTable(format, path, table.columns, table.rows, error, o, &writerNotes);
    }
    if (!ok)
        return false;
    if (written)
        *written = path;
    if (notes)
        *notes << writerNotes;
    // Both settings are tested because the form may still say polynomial while another measure is
    // chosen.
    const bool polynomial = s.measure == PerCaseMeasure::Occurrence && s.form == OccurrenceForm::Polynomial;
    if (polynomial && index != 6 && index != 7 && index != 8) {
        if (!WritePerCaseLabels(path, data.items(), error))
            return false;
        if (notes)
            *notes
                << QCoreApplication::translate("PerCaseExport", "Labels stored in %1").arg(PerCaseLabelsFileName(path));
    }
    return true;
}

// The name depends on the base name only, so "run.sav" and "run.dbf" in one folder share
// "run.labels".
QString PerCaseLabelsFileName(const QString& dataFile)
{
    const QFileInfo f(dataFile);
    return f.dir().filePath(f.completeBaseName() + QStringLiteral(".labels"));
}

// Numbers follow the item list from 1, matching the polynomial cells, so items must be the same
// list in the same order as the table was built from. Items that occur in no case are listed too.
bool WritePerCaseLabels(const QString& dataFile, const QStringList& items, QString* error)
{
    QByteArray text;
    for (qsizetype i = 0; i < items.size(); ++i)
        text += QByteArray::number(i + 1) + " = " + items[i].toUtf8() + "\r\n";
    return WriteFileAtomically(PerCaseLabelsFileName(dataFile), text, error);
}

} // namespace vx
