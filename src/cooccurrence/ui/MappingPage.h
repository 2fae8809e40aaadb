// The "Mapping" page of the co-occurrence window: the clustered items placed by multidimensional scaling
// on a 2-D map (Qt Charts) or a 3-D map (ScatterView3D), coloured by cluster, as points or bubbles sized
// by frequency, with lines for strong links, the seed history, "Keep clustering structure", and the
// viewing tools (knob, rotation, swing, video, walls, zoom, copy, save, print).
#pragma once

#include "clustering/Scaling.h"
#include "cooccurrence/ui/MapChartOptions.h"

#include <QChartView>
#include <QWidget>

#include <memory>
#include <tuple>
#include <vector>

class QCheckBox;
class QDial;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace vx
{

class Chart;
class CooccurrenceWindow;
class MapVideoRecorder;
class ScatterView3D;
class StatisticsPage;

// The 2-D map: the chart gives the axes; points, bubbles, labels and link lines are painted over it.
class ConceptMapView2D : public QChartView
{
    Q_OBJECT
public:
    struct Point {
        QPointF at;
        QString label;
        QColor color;
        double bubbleRadius = 0; // in axis units
    };
    struct Link {
        int a = 0, b = 0;
        int width = 1;
    };
    explicit ConceptMapView2D(QWidget* parent = nullptr);
    void setMap(std::vector<Point> points, std::vector<Link> links, double radius);
    void setBubbles(bool on);
    bool bubbles() const { return bubbles_; }
    // Background, fonts, points and labels as the chart options set them.
    void setLook(const MapChartLook& look);
    const MapChartLook& look() const { return look_; }
    const std::vector<Point>& points() const { return points_; }
    const std::vector<Link>& links() const { return links_; }
    // RescaleMDS2: both axes from -(r + r/8) to r + r/8 (nothing for r = 0).
    void rescale();
    QImage renderImage(const QSize& size);
    // The map's points, labels, colours and mark sizes as a point series of the chart, on the same ranges
    // (the report's chart page).
    void copyInto(Chart& chart) const;

protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    std::vector<Point> points_;
    std::vector<Link> links_;
    double radius_ = 0;
    bool bubbles_ = false;
    MapChartLook look_;
};

class MappingPage : public QWidget
{
    Q_OBJECT
public:
    MappingPage(CooccurrenceWindow* window, StatisticsPage* statistics, QWidget* parent);
    ~MappingPage() override;

    QToolButton* Show2DBtn = nullptr;
    QToolButton* Show3Dbtn = nullptr;
    QSpinBox* NbCluster1 = nullptr;
    QDial* Wheel1 = nullptr;
    QToolButton* Shuffle2 = nullptr;
    QToolButton* Boost1 = nullptr;
    QToolButton* LinkBtn = nullptr;
    QToolButton* isBubble2D = nullptr;
    QToolButton* RotateBtn = nullptr;
    QToolButton* AnimateBtn = nullptr;
    QToolButton* VideoBtn = nullptr;
    QToolButton* ViewWalls = nullptr;
    QToolButton* BaseLine = nullptr;
    QToolButton* ZoomBtn = nullptr;
    QToolButton* ZoomOut = nullptr;
    QToolButton* CopyChart = nullptr;
    QToolButton* SaveChart = nullptr;
    QToolButton* PrintChart = nullptr;
    QToolButton* Keep2 = nullptr; // append the map to the report
    QToolButton* EditChart = nullptr; // "Chart options" of the map shown
    QSlider* LinkMin = nullptr;
    QCheckBox* IsThinLines = nullptr;
    QLabel* StatusLine = nullptr;
    ConceptMapView2D* mapView2D = nullptr;
    ScatterView3D* mapView3D = nullptr;

    ScalingEngine& engine2D() { return map2D_; }
    ScalingEngine& engine3D() { return map3D_; }
    QString status2D() const { return status2D_; }
    QString status3D() const { return status3D_; }

    // The page opened: the map shown by the "2D"/"3D" switch.
    void showPage();
    void Show2DBtnClick();
    void Show3DbtnClick();
    void ComputeMDS(int dims);
    void DisplayMDS2();
    void DisplayMDS3();
    void Recompute(int dims);
    void NbClusterChange(int value);
    void boostClusters(int dims);
    void AddSeedHistory(const QString& text);
    void AnimateClick(bool on);
    // Starts or stops the recording; stopping asks where to keep the video.
    void VideoBtnClick(bool on);
    QImage currentPicture();
    // "Append to report": the 2-D map as a chart page, the 3-D map (which the chart pages cannot hold) as
    // a picture page.
    void addToReport();
    // "Chart options": the look of the map shown, kept in the settings and applied to it.
    void ChartOptionsClick();
    // Both maps take the look the settings hold (the presentation view's labels and points over it).
    void applyChartLooks();
    // The presentation view: the 3-D map with large labels and downward triangles of 15, swinging. It
    // lasts until the chart options are changed.
    void PresentationView();
    bool presentation() const { return presentation_; }
    // Tests answer the dialog (its result).
    std::function<int(QDialog&)> runDialog;

private:
    void syncClusterSpin();
    void buildControls();
    void buildToolBars(QVBoxLayout* layout);
    void buildMapViews(QVBoxLayout* layout);
    void connectControls();
    std::vector<int> clustersOfRows() const;
    // What both maps draw of the configuration's rows: labels, clusters, how many rows, bubble radii.
    struct MapRows {
        QStringList labels;
        std::vector<int> clusters;
        int count = 0;
        std::vector<double> radii;
    };
    MapRows mapRows(const Matrix2d& configuration);
    QColor clusterColor(int cluster) const;
    // Bubble radii of the first m labels by their frequency; link lines (p, q, width) between them.
    std::vector<double> bubbleRadii(const QStringList& labels, int m) const;
    std::vector<std::tuple<int, int, int>> linkWidths(const QStringList& labels, int m) const;
    void setBusy(bool busy);

    CooccurrenceWindow* window_;
    StatisticsPage* statistics_;
    QStackedWidget* stack_ = nullptr;
    QWidget* linkPanel_ = nullptr;
    ScalingEngine map2D_;
    ScalingEngine map3D_;
    QString status2D_;
    QString status3D_;
    bool displaying2D_ = false;
    bool displaying3D_ = false;
    qint64 lastRedraw_ = 0;
    std::unique_ptr<MapVideoRecorder> recorder_;
    QTimer* blink_ = nullptr;
    QString savedCaption_;
    bool presentation_ = false;
};

} // namespace vx
