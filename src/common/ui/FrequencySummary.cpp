// Frequency grid and the summary line of a run.
#include "common/ui/FrequencySummary.h"

#include "common/ui/GridFitting.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace vx
{

namespace
{

    // Fills the frequency grid after a run and composes the run's summary line.
    // ShowWordCountSummary picks the item list by the list choice, lets FillFrequencyGrid write
    // it, fits the word column and then builds the summary from the grid's row count. The grid
    // must therefore be filled before the summary is formatted. The text is kept in the progress
    // state and also sent to the status bar.
    QString withSeparators(qint64 n)
    {
        QLocale locale;
        // Some locales, such as the C locale, leave out group separators by default; clearing the
        // option brings them back.
        locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
        return locale.toString(n);
    }

    QString percent(double value)
    {
        return QString::asprintf("%3.1f%%", value);
    }

} // namespace

QString FormatWordCountSummary(qint64 shown, qint64 types, qint64 tokens, double seconds, int excludedCases)
{
    QString s = QCoreApplication::translate("vx::FrequencySummary", "Shown: %1     Types: %2     Tokens: %3")
                    .arg(withSeparators(shown), withSeparators(types), withSeparators(tokens));
    // Rounding comes before the choice of format: 59.96 and 60.04 seconds both become 60.0 and
    // print as "60.0s", while 60.06 becomes 60.1 and prints as "1m00s". Above a minute the tenths
    // are cut off, so 125.9 gives "2m05s".
    const double tenths = std::round(seconds * 10) / 10;
    if (tenths > 60) {
        const int whole = int(tenths);
        s += QCoreApplication::translate("vx::FrequencySummary", "     Time: %1m%2s")
                 .arg(whole / 60)
                 .arg(whole % 60, 2, 10, QLatin1Char('0'));
    } else {
        s += QCoreApplication::translate("vx::FrequencySummary", "     Time: %1s").arg(tenths, 0, 'f', 1);
    }
    if (excludedCases > 0)
        s += QCoreApplication::translate("vx::FrequencySummary", "       (%1 cases excluded)").arg(excludedCases);
    return s;
}

// The items are taken by value because they are sorted here; the caller's list keeps its order.
void FillFrequencyGrid(StringGrid* grid, QVector<FrequencyItem> items, const RunTotals& totals)
{
    if (!grid)
        return;
    const QStringList headers { QString(), QCoreApplication::translate("vx::FrequencySummary", "FREQUENCY"),
        QCoreApplication::translate("vx::FrequencySummary", "% SHOWN"),
        QCoreApplication::translate("vx::FrequencySummary", "% PROCESSED"),
        QCoreApplication::translate("vx::FrequencySummary", "% TOTAL"),
        QCoreApplication::translate("vx::FrequencySummary", "NO. CASES"),
        QCoreApplication::translate("vx::FrequencySummary", "% CASES"), QStringLiteral("TF \u2022 IDF") };
    grid->beginUpdate();
    grid->setColCount(8);
    grid->setRowCount(int(items.size()) + 1);
    for (int c = 0; c < 8; ++c)
        grid->setCell(c, 0, headers[c]);
    // The sum adds the rounded frequencies, the same numbers the grid prints. Frequencies 2.5 and
    // 1.4 show as 3 and 1, so the sum is 4 and their shares are 75.0% and 25.0%.
    qint64 sum = 0;
    for (const FrequencyItem& item : items)
        sum += std::llround(item.frequency);
    // The sort compares the unrounded frequencies, so two rows that print the same number may
    // still be ranked. Items of equal frequency keep the order they came in.
    std::stable_sort(items.begin(), items.end(),
        [](const FrequencyItem& a, const FrequencyItem& b) { return a.frequency > b.frequency; });
    // A percentage that cannot be computed (division by zero) leaves its cell as it was; TF-IDF is
    // cleared instead.
    auto setPercent = [grid](int col, int row, double numerator, double denominator) {
        if (denominator != 0)
            grid->setCell(col, row, percent(numerator / denominator * 100));
    };
    for (int i = 0; i < items.size(); ++i) {
        const FrequencyItem& item = items[i];
        const int row = i + 1;
        const qint64 freq = std::llround(item.frequency);
        grid->setCell(0, row, item.word);
        grid->setCell(1, row, QString::number(freq));
        setPercent(2, row, double(freq), double(sum));
        setPercent(3, row, double(freq), double(totals.wordsKept));
        setPercent(4, row, double(freq), double(totals.totalWords));
        grid->setCell(5, row, QString::number(std::llround(item.cases)));
        // The share uses the unrounded number of cases, although the cell before it shows the
        // rounded one.
        setPercent(6, row, item.cases, double(totals.casesProcessed));
        grid->setCell(7, row, std::isfinite(item.tfidf) ? QString::number(item.tfidf, 'f', 1) : QString());
    }
    grid->endUpdate();
}

void ShowWordCountSummary(ProgressState& progress, StringGrid* grid, const WordCountRun& run)
{
    if (!grid || run.totals.wordsKept == 0)
        return;
    // Override cursors are stacked, so a return added before restoreOverrideCursor would leave the
    // wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // For a choice other than "Included" or "Leftover" the grid is not refilled and keeps the rows
    // it has.
    if (run.listChoice == QLatin1String("Included")) {
        if (run.included && !run.included->isEmpty()) {
            FillFrequencyGrid(grid, *run.included, run.totals);
        } else if (run.categorizationActive && !progress.FrequencyWarningShown) {
            ShowProgramMessage(QCoreApplication::translate("vx::FrequencySummary",
                "WARNING! No dictionary item has been found or has met frequency criteria!\n"
                "The included list will be set to all valid words."));
            progress.FrequencyWarningShown = true;
            if (run.leftover)
                FillFrequencyGrid(grid, *run.leftover, run.totals);
        }
    } else if (run.listChoice == QLatin1String("Leftover") && run.leftover) {
        FillFrequencyGrid(grid, *run.leftover, run.totals);
    }
    SetProgress(progress, 0);
    FitGridColumn(grid, 0, 10, 600);
    QApplication::restoreOverrideCursor();
    // The word column may take at most half of the grid: in a grid 800 wide, a fitted width of 600
    // is cut to 400.
    const int half = grid->width() / 2;
    if (grid->colWidth(0) > half)
        grid->setColWidth(0, half);
    // One row is the header, hence the minus one. The number shown comes from the grid itself, so
    // it also fits when no list was filled in above.
    progress.WordCountSummary
        = FormatWordCountSummary(grid->rowCount() - 1, run.types, run.tokens, run.seconds, run.excludedCases);
    SetStatusTextNow(progress.WordCountSummary);
    // The header is fixed only when there is at least one row below it.
    if (grid->rowCount() > 1)
        grid->setFixedRows(1);
    if (grid->colWidth(0) > half)
        grid->setColWidth(0, half);
    // Row heights can depend on the column widths, so this comes after the last width change.
    grid->resizeRowsToContents();
    // The focus is moved only to a visible grid that accepts it.
    if (grid->focusPolicy() != Qt::NoFocus && grid->isVisible())
        grid->setFocus();
}

} // namespace vx
