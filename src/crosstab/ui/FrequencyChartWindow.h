// The frequency chart window: the selected rows of the word grid, the phrase grid or the co-occurrence
// pair grid as vertical or horizontal bars, a pie, a donut or a word cloud. Docked in the chart panel's
// bottom part most of the time; "Chart selected rows" shows it as a free modal window.
#pragma once

#include "common/ui/BarDrawing.h"
#include "common/ui/DockableWindow.h"

#include <QJsonObject>
#include <QPoint>
#include <QStringList>

#include <functional>
#include <memory>

class QButtonGroup;
class QDialog;
class QImage;
class QCheckBox;
class QFont;
class QComboBox;
class QLabel;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QWidget;

namespace vx
{

class WrappingBarLayout;

class Session;
class Settings;
class Chart;
class ChartCommands;
class WordCloud;
class TagOptionsDialog;

// Grids a frequency chart reads (`FrequencyChartSource`).
enum class ChartSource { WordGrid = 1, PhraseGrid = 2, PairGrid = 3 };
// Kinds shown (`FrequencyChartKind`); 4 is not used.
enum class FrequencyChartKind { VerticalBars = 1, HorizontalBars = 2, Pie = 3, WordCloud = 5, Donut = 6 };

// Label and value of one grid row (cells joined by tabs, percent signs removed) for the chooser position:
// word grid fields 2 to 7, or 10 and 11 ("Deviation", "Z value") for positions 6 and 7; phrase grid
// fields 2 to 4; pair grid field 3 with the label "first * second". An empty cell, or one that is not a
// number, charts as 0.
struct ChartPoint {
    QString label;
    double value = 0;
};
ChartPoint FrequencyChartPoint(const QString& row, ChartSource source, int choice);

// The bar settings the window keeps ("BARCHART" section of the settings given).
struct BarSettings {
    bool view3D = false;
    int barWidth = 70;
    int barDepth = 100;
    bool dark3D = true;
    bool outline = false;
    quint32 outlineColor = 12632256;
    int style = 0;
    int palette = 2;
    bool colorEach = true;
    // The chart's own state, kept with the chart in chart files (no key of the settings): the gradient
    // direction (-1 none), the 3-D view's turn, tilt, orthogonal view, zoom, depth and perspective.
    int gradient = -1;
    int rotation = 341;
    int elevation = 344;
    bool orthogonal = false;
    int zoom = 88;
    int depthPercent = 50;
    int perspective = 25;

    void read(const Settings& settings);
    void write(Settings& settings) const;
    // The look the chart layer draws for bar charts (and the depth of pies).
    BarLook look() const;
    // The settings of a look (a chart read back from a chart file).
    void takeLook(const BarLook& look);
};

// The label size every row of horizontal bars keeps room for, in points (the labels' fitting starts
// there).
inline constexpr int kReadableLabelPoints = 8;
// The height of a chart of horizontal bars whose every row's label shows at labelFont: besidePlot is the
// height the title, value axis and margins take.
int HorizontalBarChartHeight(int rows, const QFont& labelFont, int besidePlot);

class FrequencyChartWindow : public DockableWindow
{
    Q_OBJECT
public:
    // What the window reads of the project and writes to its reports goes through the session.
    explicit FrequencyChartWindow(Session& session, QWidget* parent = nullptr);
    ~FrequencyChartWindow() override;

    // Charts the rows (each row's cells joined by tabs) of the named grid; columnCount is the grid's.
    void GetDataAndChart(ChartSource source, const QStringList& rows, int columnCount);
    // Charts these points as they are (the crosstab's items by frequency), in the current kind.
    void ShowPoints(const QList<ChartPoint>& points);
    // Rebuilds the series from the kept rows and re-applies the kind.
    void ShowChart();
    void applyKind(FrequencyChartKind kind);
    FrequencyChartKind kind() const { return kind_; }
    ChartSource source() const { return source_; }

    // Keep and restore the docked chart around a modal use (1 main window, 2 phrase window): the chart
    // with its data goes to "chart." + n in the work folder.
    bool SaveTemp(int n);
    bool RestoreTemp(int n);
    QString tempPath(int n) const;

    void Attach(QWidget* host) override;
    void Detach() override;

    Chart* chart() const { return chart_; }
    WordCloud* wordCloud() const { return cloud_; }
    // What is plotted ("Plot:"): by the bars of the word grid's items, by a pie or donut, by the bars of
    // the phrase grid's items; one of them shows at a time.
    QComboBox* wordBarsPlot() const { return wordBarsPlot_; }
    QComboBox* piePlot() const { return piePlot_; }
    QComboBox* phraseBarsPlot() const { return phraseBarsPlot_; }
    QToolButton* kindButton(FrequencyChartKind kind) const;
    BarSettings& settings() { return settings_; }
    const QList<ChartPoint>& points() const { return points_; }
    QString selectedItem() const { return selectedItem_; }
    int selectedPoint() const { return selectedPoint_; }

    // A click on a point: the point is painted black and becomes the selected item.
    void clickPoint(int point, Qt::MouseButton button, const QPoint& globalPos);
    // The picture shown (the cloud or the chart).
    QImage picture() const;
    void setTagOptions(TagOptionsDialog* dialog) { tagOptions_ = dialog; }

    // Turns the 3-D view (rotation 0 to 360, elevation 270 to 360), as a drag over the chart does.
    void TurnView(int rotation, int elevation);

    // Commands of the toolbar and menus.
    void EditChart();
    void ChoosePalette();
    void SortChart();
    void Reorder();
    // The title of the chart's report page ("Append table to report").
    QString reportTitle() const;
    // The item menu's "Explode %s" / "Attach %s": the selected slice of a pie or donut out or back in.
    void ExplodeClick();
    // "Full screen" (F11, "Hide menus"): the toolbar hidden and the window maximised without border, or
    // back to a normal window with its toolbar.
    void SetFullScreen(bool on);
    bool isFullScreenView() const { return fullScreen_; }
    // The item menu (points and cloud words) and the chart's own menu, refreshed as they open.
    QMenu* itemMenu() const { return itemMenu_; }
    QMenu* chartMenu() const { return chartMenu_; }
    void refreshItemMenu();

    // Hooks to the rest of the program: keyword-in-context and keyword retrieval on an item, whether the
    // report store is open, and the modal dialogs.
    std::function<void(const QString& item)> keywordInContext;
    std::function<void(const QString& item)> keywordRetrieval;
    std::function<bool()> reportStoreOpen;
    std::function<int(QDialog&)> execDialog;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Session& session_;
    // The tool bar's parts: the chart kinds with the plotted field, the command buttons, the docked
    // window's menu button, and the menus of a chart item and of the chart.
    void buildToolbar(QWidget* bar);
    void buildKindRow(QWidget* bar, WrappingBarLayout* row);
    QWidget* buildCommandBar(QWidget* bar);
    QMenu* buildDockedMenu(QWidget* bar, WrappingBarLayout* row);
    void buildItemMenu();
    void buildChartMenu();
    void refreshToolbar();
    void fillSeries();
    // Horizontal bars: the chart at least as high as every row's label needs at a readable size (the
    // window scrolls); other kinds fill the window.
    void fitChartHeight();
    void showCloud();
    QString chooserText() const;
    int chosenField() const;
    int exec(QDialog& dialog);

    Chart* chart_ = nullptr;
    std::unique_ptr<ChartCommands> chartCommands_;
    QScrollArea* chartScroll_ = nullptr;
    WordCloud* cloud_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    // The bar of kinds, plot lists and commands, hidden in full screen.
    QWidget* toolbar_ = nullptr;
    // The commands' part of the bar (right of the plot lists).
    QWidget* commandBar_ = nullptr;
    QToolButton* reorderButton_ = nullptr;
    QButtonGroup* kinds_ = nullptr;
    QComboBox* wordBarsPlot_ = nullptr;
    QComboBox* piePlot_ = nullptr;
    QComboBox* phraseBarsPlot_ = nullptr;
    QCheckBox* isOthers_ = nullptr;
    QToolButton* view3D_ = nullptr;
    QToolButton* appendButton_ = nullptr;
    QLabel* plotLabel_ = nullptr;
    QMenu* itemMenu_ = nullptr;
    QMenu* chartMenu_ = nullptr;
    QAction* kwicAction_ = nullptr;
    QAction* retrievalAction_ = nullptr;
    QAction* explodeAction_ = nullptr;
    QAction* fullScreenSeparator_ = nullptr;
    QAction* fullScreenAction_ = nullptr;
    QAction* chartMenuSeparator_ = nullptr;
    QAction* hideMenusAction_ = nullptr;
    bool fullScreen_ = false;
    TagOptionsDialog* tagOptions_ = nullptr;

    ChartSource source_ = ChartSource::WordGrid;
    FrequencyChartKind kind_ = FrequencyChartKind::VerticalBars;
    FrequencyChartKind savedKind_ = FrequencyChartKind::VerticalBars;
    QStringList rows_;
    QList<ChartPoint> points_;
    // Points given as they are (ShowPoints) rather than read from grid rows.
    bool fixedPoints_ = false;
    QList<ChartPoint> fixed_;
    BarSettings settings_;
    int selectedPoint_ = -1;
    QColor selectedColor_;
    QString selectedItem_;
    bool horizontalShown_ = false;
    bool updating_ = false;
    QPoint dragStart_;
    int dragRotation_ = 0;
    int dragElevation_ = 0;
    bool dragging_ = false;
};

} // namespace vx
