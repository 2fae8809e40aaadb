// "Deviation Table": for every value of the crosstab, the items that occur there clearly more often
// (adjusted residual above 1.96) or clearly less often (below -1.96) than expected, as columns of
// words (or rows, flipped), with search, chart, keyword-in-context, removal, copies, saving, printing
// and a report page.
#pragma once

#include "crosstab/table/DeviationLists.h"

#include <QDialog>
#include <QFont>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QToolButton;

namespace vx
{

class Session;
class Settings;
class CrosstabWindow;
class StringGrid;

// What the table shows: the lists, the crosstab's row labels (index r - 1 for crosstab row r), the
// value headings (one per value column) and the crosstab's column variable.
struct DeviationInput {
    DeviationLists lists;
    QStringList rowLabels;
    QStringList headings;
    QString columnVariable;
};

// The display settings ("TOPWORDS"), kept for the run and in the settings file.
struct DeviationSettings {
    int display = 2; // 0 "More", 1 "Less", 2 "More & Less"
    int nbWords = 20;
    bool color = true;
    bool flipped = false;
    QString fontName = QStringLiteral("Tahoma");
    int fontSize = 9;

    void read(const Settings& settings);
    void write(Settings& settings) const;
};

class DeviationTableWindow : public QDialog
{
    Q_OBJECT
public:
    // What the window reads of the project and writes to its reports goes through the session.
    explicit DeviationTableWindow(Session& session, QWidget* parent = nullptr);
    ~DeviationTableWindow() override;

    // Takes the lists and draws the table (the spin box's range first).
    void load(DeviationInput input);
    void DisplayWordGrid();
    // The spin box's maximum from the longest lists; the search and chart buttons.
    void refreshRange();
    // The text of a data cell becomes the selected item (empty clears it).
    void selectItem(const QString& item);
    QString selectedItem() const { return selected_; }
    // Removes the item from the lists of every value.
    void removeItem(const QString& item);
    // The value (heading) of a data cell, empty for a fixed cell.
    QString valueAt(int col, int row) const;

    void appendToReport();
    void SaveCrossBtnClick();
    void PrintCrossBtnClick();
    void chooseFont();

    const DeviationInput& input() const { return input_; }
    const DeviationSettings& settings() const { return settings_; }

    StringGrid* WGrid = nullptr;
    QSpinBox* NbWords = nullptr;
    QComboBox* DisplayWhat = nullptr;
    QToolButton* Switch = nullptr;
    QToolButton* isColorBtn = nullptr;
    QToolButton* SearchBtn = nullptr;
    QToolButton* ChartBtn = nullptr;

    // Hooks to the crosstab window and the program: retrieval of the item in the cases of a value, the
    // crosstab's chart of the item, and its keyword-in-context.
    std::function<void(const QString& item, const QString& value)> search;
    std::function<void(const QString& item)> chartItem;
    std::function<void(const QString& item)> keywordInContext;

private:
    Session& session_;
    // Which side a data cell is on (grid coordinates; the view's rows start below the fixed ones): 1 More,
    // -1 Less, 0 a fixed cell.
    int sideOf(int col, int row) const;
    void paintCells();
    void showMenu(const QPoint& at);

    DeviationInput input_;
    DeviationSettings settings_;
    QString selected_;
    bool ready_ = false;
};

// The deviation table of the crosstab window's current table: its adjusted residuals over the total
// frequency (the window's basis and display are put back afterwards), shown modally.
void ShowDeviationTable(CrosstabWindow& crosstab);

} // namespace vx
