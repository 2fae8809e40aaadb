// The small chart dialogs of the frequency charts: chart options (axis limits and grid, titles, 3D view,
// bar style, gradient and outline), the colour palette with its pie preview, and the sort and order
// dialogs, with the plain routines behind them.
#pragma once

#include "crosstab/charts/SeriesData.h"
#include "crosstab/ui/FrequencyChartWindow.h"

#include <QDialog>
#include <QFont>

#include <functional>
#include <optional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QSlider;
class QSpinBox;
class QTabWidget;

namespace vx
{

class Chart;

// Bar styles as the style list offers them; the number stored as "Style" (the list's 14th entry,
// "Round Rectangle", stores 14: style 13 is not offered). No choice counts as 0.
QStringList BarStyleNames();
int BarStyleNumber(int listPosition);
int BarStyleListPosition(int number);
QStringList GradientNames();

// Sorts the points by value or by label; equal keys keep their order.
void SortChartPoints(QList<ChartPoint>& points, bool byLabel, bool descending);
// Moves the point at position p one place up or down (nothing at the ends); the new position.
int MoveChartPoint(QList<ChartPoint>& points, int p, bool up);

class ChartOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    // kind: the owner's chart kind (frequency chart kinds, or the variable chart's own numbers when
    // barKinds says which of them are bars).
    ChartOptionsDialog(Chart& chart, int kind, const BarSettings& settings, QWidget* parent = nullptr,
        bool horizontal = false, bool circular = false);

    void ApplyChartConfig();
    // The bar settings as the dialog leaves them.
    void takeSettings(BarSettings& settings) const;

    QDoubleSpinBox* minimum() const { return min_; }
    QDoubleSpinBox* maximum() const { return max_; }
    QDoubleSpinBox* increment() const { return inc_; }
    QPlainTextEdit* topTitle() const { return top_; }
    QPlainTextEdit* rightTitle() const { return right_; }
    QComboBox* gridStyle() const { return gridStyle_; }
    QComboBox* styleList() const { return style_; }
    QComboBox* gradientList() const { return gradient_; }
    QCheckBox* enabled3D() const { return enabled3D_; }
    QCheckBox* orthogonal() const { return orthogonal_; }
    QSlider* rotation() const { return rotation_; }
    QSlider* elevation() const { return elevation_; }
    QSlider* barDepth() const { return barDepth_; }
    QSlider* zoom() const { return zoom3D_; }
    QSlider* depthPercent() const { return pct3D_; }
    QSlider* perspective() const { return perspective3D_; }
    // The series chart's pages: "Legend" (where the legend stands), "Labels" (the axes' label font sizes)
    // and, for a radar, "Radar" (areas filled, their transparency). Their changes take effect at once;
    // the radar's reach the owner through radarChanged.
    void showSeriesPages(bool radar, bool fill, int transparency);
    std::function<void(bool fill, int transparency)> radarChanged;
    QRadioButton* legendPosition(int i) const { return legendPositions_[i]; }
    QCheckBox* radarFill() const { return radarFill_; }
    QSlider* radarTransparency() const { return radarTransparency_; }
    QSpinBox* labelFontSize(int axis) const { return labelSizes_[axis]; }
    // "Distance:" of the labels from their axis (tens of pixels) and "Size:", the least room of their band
    // (pixels), of the left (0) and bottom (1) axis.
    QSpinBox* labelDistance(int axis) const { return labelDistances_[axis]; }
    QSpinBox* labelRoom(int axis) const { return labelRooms_[axis]; }
    // The pages that apply to a line chart: the value axis, the titles, the legend and the labels.
    void showLinePages();
    // "Visible" of the top, bottom, left and right titles (series chart only).
    QCheckBox* titleVisible(int i) const { return titleVisible_[i]; }
    // "Font..." of the top, bottom, left and right titles: the font chosen takes effect at once. The
    // choice is asked through chooseFont when set (tests), else the toolkit's font dialog.
    QPushButton* titleFontButton(int i) const { return titleFonts_[i]; }
    void chooseTitleFont(int i);
    std::function<std::optional<QFont>(const QFont& initial)> chooseFont;
    // The histogram's "Bottom Axis" page (hidden unless an owner shows it).
    void showBinPage(double lower, double upper, double width);
    bool binValues(double& lower, double& upper, double& width) const;

private:
    // The construction's steps: each page's controls, the command buttons, the value axis's limits and
    // grid taken into the controls, and the controls' handlers.
    QWidget* buildAxisPage();
    void buildBinPage();
    QWidget* buildTitlePage();
    QWidget* buildViewPage(const BarSettings& settings, bool round);
    QWidget* buildStylePage(const BarSettings& settings);
    QBoxLayout* buildCommandColumn();
    void takeValueAxis();
    void connectControls();
    void apply3DRule();
    // The bar look of the controls onto the chart.
    void applyLook();

    Chart& chart_;
    int kind_;
    bool horizontal_;
    bool loading_ = true;
    QDoubleSpinBox* min_ = nullptr;
    QDoubleSpinBox* max_ = nullptr;
    QDoubleSpinBox* inc_ = nullptr;
    QCheckBox* grid_ = nullptr;
    QComboBox* gridStyle_ = nullptr;
    QPlainTextEdit* top_ = nullptr;
    QPlainTextEdit* left_ = nullptr;
    QPlainTextEdit* bottom_ = nullptr;
    QPlainTextEdit* right_ = nullptr;
    QCheckBox* enabled3D_ = nullptr;
    QCheckBox* dark3D_ = nullptr;
    QCheckBox* orthogonal_ = nullptr;
    QSlider* zoom3D_ = nullptr;
    QSlider* pct3D_ = nullptr;
    QSlider* perspective3D_ = nullptr;
    QSlider* rotation_ = nullptr;
    QSlider* elevation_ = nullptr;
    BarSettings current_;
    QSlider* barWidth_ = nullptr;
    QSlider* barDepth_ = nullptr;
    QComboBox* style_ = nullptr;
    QComboBox* gradient_ = nullptr;
    QCheckBox* outline_ = nullptr;
    quint32 outlineColor_ = 0;
    QWidget* binPage_ = nullptr;
    QDoubleSpinBox* binLower_ = nullptr;
    QDoubleSpinBox* binUpper_ = nullptr;
    QDoubleSpinBox* binWidth_ = nullptr;
    int tabIndexOfBins_ = -1;
    QTabWidget* pages_ = nullptr;
    // Right, Top, Left, Bottom.
    QRadioButton* legendPositions_[4] = {};
    QCheckBox* radarFill_ = nullptr;
    QFormLayout* titleForm_ = nullptr;
    // Top, bottom, left, right (the series chart's).
    QCheckBox* titleVisible_[4] = {};
    // Top, bottom, left, right.
    QPushButton* titleFonts_[4] = {};
    QSlider* radarTransparency_ = nullptr;
    // Left axis, bottom axis.
    QSpinBox* labelSizes_[2] = {};
    QSpinBox* labelDistances_[2] = {};
    QSpinBox* labelRooms_[2] = {};
};

// The palette dialog: the 21 palettes with a pie preview, and "Color each" for some callers.
class PaletteDialog : public QDialog
{
    Q_OBJECT
public:
    PaletteDialog(int palette, bool showColorEach, bool colorEach, QWidget* parent = nullptr);
    // 1..21.
    int palette() const;
    bool colorEach() const;
    QListWidget* list() const { return list_; }
    Chart* preview() const { return preview_; }

private:
    QListWidget* list_ = nullptr;
    QCheckBox* colorEach_ = nullptr;
    Chart* preview_ = nullptr;
};

// The palette a chart's palette dialog chose last, whichever chart it was for: a new series chart starts
// with it. Kept in the program settings; 14 ("Warm") before any choice.
int LastChosenPalette(const Settings& settings);
// Notes the palette chosen; a settings file that cannot be written is reported, the chart keeps its colours.
void RememberChosenPalette(Settings& settings, int palette);

// The sort dialog: a click on one of its four choices sorts the chart at once through `sort` (by value
// or by label, ascending or descending). A click on the choice already checked sorts only while the
// dialog has not sorted since it was shown.
class SortChartDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SortChartDialog(std::function<void(bool byLabel, bool descending)> sort, QWidget* parent = nullptr);
    bool byLabel() const;
    bool descending() const;
    QRadioButton* frequencies() const { return frequency_; }
    QRadioButton* labels() const { return label_; }
    QRadioButton* ascendingButton() const { return ascending_; }
    QRadioButton* descendingButton() const { return descending_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sortNow();

    std::function<void(bool, bool)> sort_;
    bool pending_ = true;
    QRadioButton* frequency_ = nullptr;
    QRadioButton* label_ = nullptr;
    QRadioButton* ascending_ = nullptr;
    QRadioButton* descending_ = nullptr;
};

// The order dialog: moves one point ("Values": in every series at once, its value and label) or one
// series ("Series") up or down.
class OrderDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OrderDialog(const SeriesData& data, QWidget* parent = nullptr);
    const SeriesData& data() const { return data_; }
    QRadioButton* valuesButton() const { return values_; }
    QRadioButton* seriesButton() const { return seriesMode_; }
    QListWidget* valuesList() const { return valuesList_; }
    QListWidget* seriesList() const { return seriesList_; }
    QPushButton* upButton() const { return up_; }
    QPushButton* downButton() const { return down_; }
    // Moves the selected entry of the chosen list one place.
    void move(bool up);

private:
    void refreshButtons();
    QListWidget* chosenList() const;

    SeriesData data_;
    QRadioButton* values_ = nullptr;
    QRadioButton* seriesMode_ = nullptr;
    QListWidget* valuesList_ = nullptr;
    QListWidget* seriesList_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
};

} // namespace vx
