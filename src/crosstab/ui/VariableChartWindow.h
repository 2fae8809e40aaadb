// The variable frequency chart: one variable's frequency distribution, as the variable statistics
// window computed it, drawn as vertical or horizontal bars, a pie or donut, a histogram or a box plot.
#pragma once

#include "crosstab/charts/ChartScales.h"
#include "crosstab/ui/FrequencyChartWindow.h"
#include "data/transform/VariableStatistics.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QButtonGroup;
class QComboBox;
class QMenu;
class QToolButton;

namespace vx
{

class Session;
class Chart;
class ChartCommands;

// "Percent": count / non-missing cases x 100; else the count.
double VariableChartValue(double count, double nonMissing, bool percent);

class VariableChartWindow : public QDialog
{
    Q_OBJECT
public:
    enum class Kind { VerticalBars = 1, HorizontalBars = 2, Pie = 3, Histogram = 4, BoxPlot = 5 };

    // What the window reads of the project and writes to its reports goes through the session.
    VariableChartWindow(Session& session, const VariableFrequencies& input, QWidget* parent = nullptr);
    ~VariableChartWindow() override;

    // Shows the kinds the caller offers and draws the first chart: the vertical bars when bars are
    // offered, otherwise the histogram.
    void offerKinds(FrequencyChartChoices kinds);
    void ShowBarChart();
    void showKind(Kind kind);
    void isHistogramClick(bool fromButton);
    void isBoxPlotClick();
    // The options dialog; for a histogram its bin page. Bounds that cannot be used are refused.
    void ChartOptionsBtnClick();
    // Applies typed bounds: false (and a message) when the width is not above 0 or the bounds are in the
    // wrong order; the binning then keeps what it had.
    bool setBinRange(const BinRange& range);

    // Bottom labels of the vertical bars: 0 horizontal, 1 alternate, 45 or 90 degrees.
    void SetAngle(int mode);
    int labelMode() const { return labelMode_; }
    void choosePalette(); // the palette dialog
    void View3DClick(bool on);

    Kind kind() const { return kind_; }
    Chart* chart() const { return chart_; }
    QComboBox* plot() const { return plot_; }
    QToolButton* button(Kind kind, bool donut = false) const;
    const BinRange& binRange() const { return bins_; }
    BoxStatistics boxStatistics() const;
    std::function<int(QDialog&)> execDialog;

private:
    Session& session_;
    void fillBars();
    void applyLabelMode();
    int runDialog(QDialog& dialog);
    QString labelOf(double value) const;

    VariableFrequencies input_;
    Chart* chart_ = nullptr;
    std::unique_ptr<ChartCommands> chartCommands_;
    QComboBox* plot_ = nullptr;
    QButtonGroup* kinds_ = nullptr;
    QToolButton* labelButton_ = nullptr;
    QToolButton* view3D_ = nullptr;
    Kind kind_ = Kind::VerticalBars;
    int labelMode_ = 0;
    BarSettings settings_;
    BinRange bins_;
};

} // namespace vx
