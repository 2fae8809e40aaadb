// "Bubble Chart": the current crosstab as a grid of circles, one row per item and one column per value,
// each bubble's area proportional to the cell's displayed value. Sizes, fonts, title, colours of chosen
// cells, removal of rows or columns, flipping, and the picture copied, saved, printed or kept.
#pragma once

#include "crosstab/charts/BubbleScale.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QImage>
#include <QMap>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QSlider;
class QToolButton;

namespace vx
{

class Session;
class CrosstabWindow;
class StringGrid;

// What the plot shows: the crosstab's row labels, value headings and displayed cells (text, "%" allowed).
struct BubbleInput {
    QStringList rowLabels;
    QStringList headings;
    QList<QStringList> cells; // one list per row, one text per heading
    QString title;
    QString reportTitle;
};

// How the "Fonts" group describes a font: " " + name + " ", then "Bold ", "Italic ", "Underline " as
// they apply, then the size in points.
QString BubbleFontDescription(const QFont& font);

class BubblePlotWindow : public QDialog
{
    Q_OBJECT
public:
    static inline const QColor kDefaultColor { 166, 202, 240 };

    // What the window reads of the project and writes to its reports goes through the session.
    explicit BubblePlotWindow(Session& session, QWidget* parent = nullptr);
    ~BubblePlotWindow() override;

    void LoadData(const BubbleInput& input);
    // The cell size S (the "Size:" track bar); recomputes the size table.
    void setCellSize(int size);
    const BubbleScale& scale() const { return scale_; }
    double largest() const { return largest_; }
    // The number a data cell holds ("%" removed); nullopt when it is no number.
    std::optional<double> cellValue(int col, int row) const;
    QColor cellColor(int col, int row) const;

    // Commands on the selected data cells.
    void setSelectedColor(const QColor& color);
    void RemoveRowsClick();
    void RemoveColumnsClick();
    void FlipAxesClick();
    bool transposed() const { return transposed_; }
    QMap<QString, QColor> colors() const { return colors_; }

    // The picture: title band, rotated headings, row labels and the bubbles, on white.
    QImage picture() const;

    StringGrid* BGrid = nullptr;
    QSlider* FontSize = nullptr;
    QPlainTextEdit* TitleBox = nullptr;
    QToolButton* FlipAxes = nullptr;
    QFont titleFont;
    // The "Fonts" group: the descriptions of the title font and of the labels font.
    QLabel* FontStr1 = nullptr;
    QLabel* FontStr2 = nullptr;
    // "Change..." of the title font and of the labels (headings and row labels) font.
    void TitleFontClick();
    void LabelsFontClick();
    void DisplayFontString();

    // The dialogs, so tests answer them.
    std::function<QColor(const QColor& initial)> chooseColor;
    // nullopt: the font dialog was cancelled.
    std::function<std::optional<QFont>(const QFont& initial)> chooseFont;
    // "Retrieve": the selected cells as (row item, group heading) of the crosstab, whatever way the axes
    // show, in documents (0), paragraphs (1) or sentences (2).
    std::function<void(const QList<QPair<QString, QString>>& cells, int unit)> retrieveCells;
    // The selected data cells as the crosstab has them: (item, group heading).
    QList<QPair<QString, QString>> selectedCells() const;

private:
    Session& session_;
    QString keyOf(int col, int row) const;
    void fitLabels();
    QRect selectedDataBlock() const;
    // The font dialog (or the tests' answer); nullopt when cancelled.
    std::optional<QFont> askFont(const QFont& initial);

    BubbleScale scale_;
    double largest_ = 0;
    QMap<QString, QColor> colors_;
    bool transposed_ = false;
    QString reportTitle_;
};

// The bubble plot of the crosstab window's current table, shown modally.
void ShowBubblePlot(CrosstabWindow& crosstab);

} // namespace vx
