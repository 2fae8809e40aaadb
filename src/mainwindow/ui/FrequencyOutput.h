// The Frequencies page's output commands: print the word-count table with its title, keep it in the
// report, copy it (whole, as text or HTML, or the selected rows with the headers) and chart the selected
// rows. The buttons sit on the page's bar, the copy commands in the word grid's menu.
#pragma once

#include "data/ui/writers/SaveTableCommand.h"
#include "engine/options/WordListChoice.h"

#include <QObject>
#include <QString>

#include <functional>

class QMenu;
class QPagedPaintDevice;
class QToolButton;
class QWidget;

namespace vx
{

class Session;
class StringGrid;
class WordGrid;

// "%s words sorted by %s": the list shown ("All", "Included", "Leftover"), then the lower-cased header of
// the column the grid is sorted by, or, when it is not sorted by a column after the first, the lower-cased
// sort choice of the word list.
QString WordTablePrintTitle(WordListChoice shownList, int sortedColumn, const QString& columnHeader, int sortChoice);

class FrequencyOutput : public QObject
{
    Q_OBJECT
public:
    // Adds the buttons to the bar and the "Copy to clipboard" sub-menu to the grid's menu. Keep shows
    // while reportStoreOpen says the project's report store is open.
    FrequencyOutput(
        Session& session, WordGrid* grid, QWidget* bar, QMenu* gridMenu, std::function<bool()> reportStoreOpen);

    QToolButton* PrintWordBtn = nullptr;
    QToolButton* Keep1 = nullptr;
    QToolButton* ChartFrequency = nullptr;

    // The grid's rows (all, or the selected ones) with the header row, as a string grid; the caller deletes it.
    StringGrid* snapshot(bool selectedOnly) const;
    QString printTitle() const;
    // Prints through the shared grid print (title question); on the device when given.
    void PrintWordBtnClick(QPagedPaintDevice* device = nullptr);
    // "Save word count table to disk": the shared save-table command on the whole table (pictures offered).
    // The Save button of the bar is the main window's; it follows Print's state.
    void SaveWordBtnClick();
    void setSaveButton(QToolButton* button);
    // The file choice and the opening of the written file (the program's dialog and the desktop by
    // default); tests answer them.
    SaveTableChooser saveChooser;
    SaveTableOpener saveOpener;
    // Appends the table to the project's report ("Frequency table"; SHIFT asks for a description).
    void keepInReport();
    // "Please select rows to chart" without a selection; else the chart window's command with the rows.
    void ChartFrequencyClick();
    // "Table as text", "Table as HTML", "Selected rows" (with the column headers).
    void copyTable(bool html);
    void copySelectedRows();
    // Print, Save and Keep are enabled when the grid's first data row has a frequency; Keep is shown while the
    // project's report store is open; Chart while a chart window takes the rows.
    void refreshButtons();

    // The chart window's command (the word grid as source 1), installed by the chart window; until then
    // the Chart button stays disabled.
    std::function<void(WordGrid*)> chartRows;

private:
    Session& session_;
    std::function<bool()> reportStoreOpen_;
    WordGrid* grid_;
    QToolButton* saveBtn_ = nullptr;
};

} // namespace vx
