// The series chart window ("Chart"): several series side by side over the same points, typically the
// selected crosstab rows over the crossed variable's values, as vertical or horizontal bars, lines,
// stacked or 100 % stacked bars or a radar; series and points exchange, a point or a series can be
// removed, and a point's documents searched. The chart is saved and reopened as a chart file.
#pragma once

#include "crosstab/charts/SeriesData.h"
#include "crosstab/ui/FrequencyChartWindow.h"

#include <QDialog>

#include <functional>
#include <memory>

class QButtonGroup;
class QMenu;
class QToolButton;
class QWidget;

namespace vx
{

class Session;
class Chart;
class ChartCommands;

// The kind a chart (read from a chart file) shows: its first series' kind and the bar layout.
SeriesChartKind SeriesKindOfChart(const Chart& chart);

class SeriesChartWindow : public QDialog
{
    Q_OBJECT
public:
    // What the window reads of the project and writes to its reports goes through the session.
    explicit SeriesChartWindow(Session& session, QWidget* parent = nullptr);
    ~SeriesChartWindow() override;

    // The caller's data; the window draws it in the current kind.
    void setData(const SeriesData& data);
    const SeriesData& data() const { return data_; }
    // The value axis the caller fixed for the bars (its range, increment and label format).
    void setValueAxis(double minimum, double maximum, double increment, const QString& labelFormat);
    // The stacked kinds are not offered for residuals.
    void setStackedOffered(bool offered);

    void showKind(SeriesChartKind kind);
    SeriesChartKind kind() const { return kind_; }
    void Switch();
    void RemovePoint(int point);
    void RemoveSeries(int series);
    // "Search %s in %s...": the keyword and the value of a point.
    void Search(int series, int point);
    // Bottom labels: 0 horizontal, 1 alternate, 45 or 90 degrees.
    void SetAngle(int mode);
    void View3DClick(int type);
    void SetRadarFill(bool fill, int transparency);
    void EditChart();
    // The order dialog on the chart: points or series moved up and down.
    void Reorder();
    void ChoosePalette();
    // The title of the chart's report page.
    QString reportTitle() const;
    void HideMenus(bool hidden);
    // Reads a chart file in place of the chart; false (and the message shown) when it cannot be read:
    // the chart shown stays.
    bool OpenChart(const QString& path);

    // The stored options of the open project ("Graphic type", the bounds, the legend).
    void LoadOptions();
    void SaveOptions() const;

    Chart* chart() const { return chart_; }
    QToolButton* kindButton(SeriesChartKind kind) const;
    QMenu* pointMenu() const { return pointMenu_; }

    // The search of a point (the program's keyword retrieval); the report title's two texts.
    std::function<void(const QString& keyword, const QString& value)> search;
    QString reportWhat;
    QString reportBy;
    // Runs the window's dialogs (tests answer them).
    std::function<int(QDialog&)> execDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Session& session_;
    void applyLook();
    void draw();
    void applyLabelMode();
    void applyValueAxis();
    void pointClicked(int series, int point, Qt::MouseButton button, const QPoint& at);
    int runDialog(QDialog& dialog);

    SeriesData data_;
    Chart* chart_ = nullptr;
    std::unique_ptr<ChartCommands> chartCommands_;
    QWidget* toolbar_ = nullptr;
    QButtonGroup* kinds_ = nullptr;
    QToolButton* labelButton_ = nullptr;
    QToolButton* switch_ = nullptr;
    QToolButton* view3D_ = nullptr;
    QToolButton* keep_ = nullptr;
    QToolButton* open_ = nullptr;
    QMenu* pointMenu_ = nullptr;
    QAction* searchAction_ = nullptr;
    QAction* removePointAction_ = nullptr;
    QAction* removeSeriesAction_ = nullptr;
    SeriesChartKind kind_ = SeriesChartKind::VerticalBars;
    int labelMode_ = 0;
    int type3D_ = 0;
    bool radarFill_ = true;
    int radarTransparency_ = 50;
    bool axisFixed_ = false;
    double axisMinimum_ = 0;
    double axisMaximum_ = 0;
    double axisIncrement_ = 0;
    QString axisFormat_;
    int clickedSeries_ = -1;
    int clickedPoint_ = -1;
    bool optionsLoaded_ = false;
    BarSettings settings_;
};

class CrosstabWindow;

// The selected crosstab rows as series over the value columns, with the titles the chart takes.
SeriesData CrosstabRowsSeries(CrosstabWindow& crosstab, const QList<int>& rows);
// "Chart selected rows" of the crosstab: the rows' series over the value columns, shown modally.
void ShowCrosstabRowsChart(CrosstabWindow& crosstab, const QList<int>& rows);

struct CrosstabChartInput;
// The crosstab of the "Statistics" window in the chart window: vertical bars, flat, without a title, the
// values written on the bars, its axes as the input sets them.
void PrepareStatisticsCrosstabChart(SeriesChartWindow& window, const CrosstabChartInput& input);

} // namespace vx
