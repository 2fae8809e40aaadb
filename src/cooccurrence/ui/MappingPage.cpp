// The concept maps of the co-occurrence window.
#include "cooccurrence/ui/MappingPage.h"

#include "clustering/ui/ClusterPalette.h"
#include "clustering/ui/MapVideoRecorder.h"
#include "clustering/ui/ReportHooks.h"
#include "clustering/ui/ScatterView3D.h"
#include "common/environment/ProgramState.h"
#include "common/look/Colors.h"
#include "common/ui/Chart.h"
#include "common/userio/Messages.h"
#include "cooccurrence/ConceptMaps.h"
#include "cooccurrence/ui/CooccurrenceWindow.h"
#include "cooccurrence/ui/StatisticsPage.h"
#include "data/project/DataModule.h"
#include "data/transform/Formula.h"
#include "data/ui/reports/ReportStores.h"
#include "engine/run/Session.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/ui/OutputCommands.h"
#include "mainwindow/ui/ProgramSettings.h"

#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QChart>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QDial>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QSvgGenerator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace vx
{

// ---- ConceptMapView2D

ConceptMapView2D::ConceptMapView2D(QWidget* parent)
    : QChartView(parent)
{
    // The chart's own series is invisible. It is there so that the axes have something to map, and
    // mapToPosition can turn map coordinates into pixels; the visible points, links and labels are
    // painted in drawForeground.
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setTitle(tr("2D Concept map"));
    auto* series = new QScatterSeries;
    series->setMarkerSize(1);
    series->setColor(Qt::transparent);
    series->setBorderColor(Qt::transparent);
    chart->addSeries(series);
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    x->setRange(-1.2, 1.2);
    y->setRange(-1.2, 1.2);
    setChart(chart);
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::NoRubberBand);
}

// The links hold zero-based indexes into the points, which drawForeground uses without a check, so
// both lists must come from the same map. The axes are left alone: the caller decides when to call
// rescale().
void ConceptMapView2D::setMap(std::vector<Point> points, std::vector<Link> links, double radius)
{
    points_ = std::move(points);
    links_ = std::move(links);
    radius_ = radius;
    // The cast relies on the constructor having added exactly one series, a scatter series.
    auto* series = static_cast<QScatterSeries*>(chart()->series().first());
    QList<QPointF> at;
    for (const Point& p : points_)
        at.append(p.at);
    series->replace(at);
    scene()->update();
    viewport()->update();
}

void ConceptMapView2D::setBubbles(bool on)
{
    bubbles_ = on;
    scene()->update();
    viewport()->update();
}

// Bubbles, point size and label style are not known to the chart itself, so the look is kept for
// drawForeground and a repaint is asked for. An empty title font text leaves the title's present
// font.
void ConceptMapView2D::setLook(const MapChartLook& look)
{
    look_ = look;
    chart()->setBackgroundBrush(look.background);
    chart()->setTitleFont(MapChartFont(look.titleFont, chart()->titleFont()));
    scene()->update();
    viewport()->update();
}

void ConceptMapView2D::rescale()
{
    // Written as a negation so that a radius that is not a number is turned away too. With all
    // points at the origin the axes keep their range.
    if (!(radius_ > 0))
        return;
    // Leaves a margin of one eighth: a radius of 0.8 gives axes from -0.9 to 0.9. The radius is
    // the largest distance from the origin, so turning the map cannot move a point off the axes.
    // Setting the range also undoes a rubber band zoom.
    const double r = radius_ + radius_ / 8;
    for (QAbstractAxis* axis : chart()->axes())
        static_cast<QValueAxis*>(axis)->setRange(-r, r);
}

// The view is resized for the moment of the picture, as the layout of the chart follows the
// widget's size, and then put back. An empty size means the present one.
QImage ConceptMapView2D::renderImage(const QSize& size)
{
    const QSize old = this->size();
    if (!size.isEmpty() && size != old)
        resize(size);
    QImage image(this->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    render(&painter);
    painter.end();
    if (size != old)
        resize(old);
    return image;
}

// Paints in a fixed order, links first and then point by point, so that lines run beneath the
// marks and labels. All positions are worked out anew on each repaint and so follow a zoom or a
// resize.
void ConceptMapView2D::drawForeground(QPainter* painter, const QRectF& rect)
{
    QChartView::drawForeground(painter, rect);
    if (points_.empty())
        return;
    QAbstractSeries* series = chart()->series().first();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // After a zoom some points lie outside the axes; the clip keeps them from being painted over
    // the title and the axis labels.
    painter->setClipRect(chart()->plotArea());
    std::vector<QPointF> screen;
    for (const Point& p : points_)
        screen.push_back(chart()->mapToPosition(p.at, series));
    for (const Link& l : links_) {
        painter->setPen(QPen(QColor(0x55, 0x55, 0x55), l.width, Qt::SolidLine, Qt::RoundCap));
        painter->drawLine(screen[size_t(l.a)], screen[size_t(l.b)]);
    }
    // Pixels for one unit of the horizontal axis. Bubble radii are given in map units, so a radius
    // of 0.05 at 300 pixels a unit is drawn with 15 pixels. One factor serves both directions,
    // which keeps bubbles round when the axes differ in scale.
    const double unit = std::abs(
        chart()->mapToPosition(QPointF(1, 0), series).x() - chart()->mapToPosition(QPointF(0, 0), series).x());
    painter->setFont(MapChartFont(look_.markFont, painter->font()));
    const QFontMetrics metrics(painter->font());
    const double half = look_.pointSize;
    for (size_t i = 0; i < points_.size(); ++i) {
        const Point& p = points_[i];
        // The radius also sets the distance of the label. It stays at the point size when the
        // points are hidden, so labels do not jump when points are switched off.
        double r = half;
        if (bubbles_) {
            // A bubble never gets smaller than 2 pixels in radius. The half-transparent fill lets
            // overlapping bubbles show through each other.
            r = std::max(2.0, p.bubbleRadius * unit);
            QColor fill = p.color;
            fill.setAlpha(140);
            painter->setPen(QPen(p.color.darker(140), 1));
            painter->setBrush(fill);
            painter->drawEllipse(screen[i], r, r);
        } else if (look_.pointerVisible) {
            painter->setPen(QPen(p.color.darker(150), 1));
            painter->setBrush(p.color);
            PaintPointShape(*painter, screen[i], half, look_.pointerStyle);
        }
        // drawText takes the left end of the baseline, so half the text's width is subtracted to
        // centre it, and the baseline sits 3 pixels above the mark.
        const QPointF at(screen[i].x() - metrics.horizontalAdvance(p.label) / 2.0, screen[i].y() - r - 3);
        if (!look_.marksTransparent) {
            // The box is built from the baseline: up by the ascent plus 1 pixel, and 2 pixels
            // wider than the text on either side. With an ascent of 12 and a height of 15 it
            // starts 13 pixels above the baseline and is 17 high.
            const QRectF box(at.x() - 2, at.y() - metrics.ascent() - 1, metrics.horizontalAdvance(p.label) + 4,
                metrics.height() + 2);
            painter->setPen(look_.marksFrameVisible ? QPen(QColor(0x80, 0x80, 0x80), 1) : QPen(Qt::NoPen));
            painter->setBrush(look_.marksColor);
            painter->drawRect(box);
        }
        painter->setPen(p.color.darker(160));
        painter->drawText(at, p.label);
    }
    painter->restore();
}

// ---- MappingPage

namespace
{
    // The caption doubles as tooltip, and the object name is the identifier under which the button
    // can be found among the page's children.
    QToolButton* tool(QWidget* parent, const char* name, const QString& text, bool checkable = false)
    {
        auto* b = new QToolButton(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(text);
        b->setCheckable(checkable);
        b->setAutoRaise(true);
        return b;
    }
} // namespace

// Each map has its own engine, so the 2-D and 3-D configurations exist side by side and switching
// between them needs no new computation while they are valid.
MappingPage::MappingPage(CooccurrenceWindow* window, StatisticsPage* statistics, QWidget* parent)
    : QWidget(parent)
    , window_(window)
    , statistics_(statistics)
    , map2D_(window->session().formulaRandom())
    , map3D_(window->session().formulaRandom())
{
    setObjectName(QStringLiteral("MappingPage"));
    map2D_.scale = 1;
    map3D_.scale = 1;
    buildControls();
}

MappingPage::~MappingPage() = default;

// The controls are built and given their first values before connectControls runs. The handlers
// use the views, sliders and buttons without null checks, and the initial values must not start a
// computation.
void MappingPage::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    buildToolBars(layout);
    buildMapViews(layout);
    // While a video is recorded the window's caption blinks.
    blink_ = new QTimer(this);
    // Each tick swaps the caption between empty and the recording text. VideoBtnClick empties the
    // caption before starting the timer, so the first tick shows the text.
    blink_->setInterval(500);
    connect(blink_, &QTimer::timeout, this, [this] {
        QWidget* top = window();
        top->setWindowTitle(top->windowTitle().isEmpty() ? tr("RECORDING!") : QString());
    });
    connectControls();
}

// The two rows of tools: the map's kind, clusters, rotation and layout on the first; viewing and output on
// the second.
void MappingPage::buildToolBars(QVBoxLayout* layout)
{
    auto* bar = new QHBoxLayout;
    Show2DBtn = tool(this, "Show2DBtn", QStringLiteral("2D"), true);
    Show3Dbtn = tool(this, "Show3Dbtn", QStringLiteral("3D"), true);
    // A button group is exclusive by default, so one of the two buttons is down at a time. The
    // rest of the page therefore asks only Show2DBtn which map is shown.
    auto* group = new QButtonGroup(this);
    group->addButton(Show2DBtn);
    group->addButton(Show3Dbtn);
    Show2DBtn->setChecked(true);
    NbCluster1 = new QSpinBox(this);
    NbCluster1->setObjectName(QStringLiteral("NbCluster1"));
    // A provisional limit: syncClusterSpin replaces it with the one of the window's own cluster
    // count.
    NbCluster1->setRange(1, 5000);
    NbCluster1->setValue(3);
    Wheel1 = new QDial(this);
    Wheel1->setObjectName(QStringLiteral("Wheel1"));
    Wheel1->setRange(0, 359);
    Wheel1->setValue(180);
    // The dial is a full circle of degrees, so it wraps from 359 to 0.
    Wheel1->setWrapping(true);
    Wheel1->setFixedSize(40, 40);
    Shuffle2 = tool(this, "Shuffle2", tr("New random location"));
    Boost1 = tool(this, "Boost1", tr("Keep clustering structure"), true);
    LinkBtn = tool(this, "LinkBtn", tr("Show link strengths"), true);
    isBubble2D = tool(this, "isBubble2D", tr("Bubble chart"), true);
    isBubble2D->setChecked(true);
    RotateBtn = tool(this, "RotateBtn", tr("Rotate"), true);
    RotateBtn->setChecked(true);
    AnimateBtn = tool(this, "AnimateBtn", tr("Animated rotation"), true);
    VideoBtn = tool(this, "VideoBtn", tr("Start/Stop video recording"), true);
    // Recording is possible only while the map is animated; AnimateClick enables and disables this
    // button.
    VideoBtn->setEnabled(false);
    ViewWalls = tool(this, "ViewWalls", tr("Show walls"), true);
    ViewWalls->setChecked(true);
    BaseLine = tool(this, "BaseLine", tr("Show base lines"), true);
    ZoomBtn = tool(this, "ZoomBtn", tr("Zoom"), true);
    ZoomOut = tool(this, "ZoomOut", tr("Zoom out"));
    CopyChart = tool(this, "CopyChart", tr("Copy to clipboard"));
    SaveChart = tool(this, "SaveChart", tr("Save map to disk"));
    PrintChart = tool(this, "PrintChart", tr("Print map"));
    Keep2 = tool(this, "Keep2", tr("Append to report"));
    EditChart = tool(this, "EditChart", tr("Chart options"));
    bar->addWidget(Show2DBtn);
    bar->addWidget(Show3Dbtn);
    bar->addWidget(new QLabel(tr("No. clusters:"), this));
    bar->addWidget(NbCluster1);
    bar->addWidget(Wheel1);
    for (QToolButton* b : { Shuffle2, Boost1, LinkBtn, isBubble2D })
        bar->addWidget(b);
    bar->addStretch();
    // The viewing tools on a second row: one row cannot show every caption on a docked window.
    auto* viewBar = new QHBoxLayout;
    for (QToolButton* b : { RotateBtn, AnimateBtn, VideoBtn, ViewWalls, BaseLine, ZoomBtn, ZoomOut, CopyChart,
             SaveChart, PrintChart, Keep2, EditChart })
        viewBar->addWidget(b);
    viewBar->addStretch();
    layout->addLayout(bar);
    layout->addLayout(viewBar);
}

// The 2D and 3D maps on a stack, the link strength panel below them and the status line.
void MappingPage::buildMapViews(QVBoxLayout* layout)
{
    stack_ = new QStackedWidget(this);
    mapView2D = new ConceptMapView2D(stack_);
    mapView2D->setObjectName(QStringLiteral("Chart1"));
    mapView3D = new ScatterView3D(stack_);
    mapView3D->setObjectName(QStringLiteral("Chart2"));
    mapView3D->setTitle(tr("3D Concept map"));
    stack_->addWidget(mapView2D);
    stack_->addWidget(mapView3D);
    layout->addWidget(stack_, 1);

    linkPanel_ = new QWidget(this);
    auto* linkLayout = new QHBoxLayout(linkPanel_);
    linkLayout->setContentsMargins(4, 0, 4, 0);
    LinkMin = new QSlider(Qt::Horizontal, linkPanel_);
    LinkMin->setObjectName(QStringLiteral("LinkMin"));
    LinkMin->setRange(0, 500);
    LinkMin->setValue(50);
    IsThinLines = new QCheckBox(tr("Thin lines"), linkPanel_);
    IsThinLines->setObjectName(QStringLiteral("IsThinLines"));
    linkLayout->addWidget(new QLabel(tr("Link strength:"), linkPanel_));
    linkLayout->addWidget(LinkMin, 1);
    linkLayout->addWidget(IsThinLines);
    linkPanel_->hide();
    layout->addWidget(linkPanel_);
    StatusLine = new QLabel(this);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    layout->addWidget(StatusLine);
}

void MappingPage::connectControls()
{
    connect(Show2DBtn, &QToolButton::clicked, this, [this] { Show2DBtnClick(); });
    connect(Show3Dbtn, &QToolButton::clicked, this, [this] { Show3DbtnClick(); });
    // The same dial turns both maps in different ways. The 2-D points are turned in DisplayMDS2
    // and set again, while the 3-D view only changes its viewing angle and keeps its points and
    // elevation.
    connect(Wheel1, &QDial::valueChanged, this, [this] {
        if (Show2DBtn->isChecked())
            DisplayMDS2();
        else if (window_->Map3DValid)
            mapView3D->setView(Wheel1->value(), mapView3D->elevation());
    });
    connect(mapView3D, &ScatterView3D::viewChanged, this, [this](int rotation) {
        // Without the block the dial would answer by setting the view again. The view's rotation
        // may be negative or beyond a full turn: -30 gives 330, and 725 gives 5.
        const QSignalBlocker block(Wheel1);
        Wheel1->setValue(((rotation % 360) + 360) % 360);
    });
    connect(Shuffle2, &QToolButton::clicked, this, [this] { Recompute(Show2DBtn->isChecked() ? 2 : 3); });
    connect(Boost1, &QToolButton::clicked, this, [this] { boostClusters(Show2DBtn->isChecked() ? 2 : 3); });
    connect(NbCluster1, &QSpinBox::valueChanged, this, [this](int v) { NbClusterChange(v); });
    // Links are recomputed as part of a full display, so the button, the strength slider and the
    // thin line box share this one handler.
    auto links = [this] {
        linkPanel_->setVisible(LinkBtn->isChecked());
        if (Show2DBtn->isChecked())
            DisplayMDS2();
        else
            DisplayMDS3();
    };
    connect(LinkBtn, &QToolButton::toggled, this, links);
    connect(LinkMin, &QSlider::valueChanged, this, links);
    connect(IsThinLines, &QCheckBox::toggled, this, links);
    connect(isBubble2D, &QToolButton::toggled, this, [this](bool on) {
        mapView2D->setBubbles(on);
        mapView3D->setBubbles(on);
    });
    // Rotating and zooming exclude each other. Switching one on releases the other, whose handler
    // then runs with false and goes no further; both may be off.
    connect(RotateBtn, &QToolButton::toggled, this, [this](bool on) {
        mapView3D->setRotationMode(on);
        if (on)
            ZoomBtn->setChecked(false);
    });
    connect(ZoomBtn, &QToolButton::toggled, this, [this](bool on) {
        mapView3D->setZoomMode(on);
        mapView2D->setRubberBand(on ? QChartView::RectangleRubberBand : QChartView::NoRubberBand);
        if (on)
            RotateBtn->setChecked(false);
    });
    // The 3-D view goes back to factor 1, the 2-D map to the range of its own radius.
    connect(ZoomOut, &QToolButton::clicked, this, [this] {
        mapView3D->setZoom(1);
        mapView2D->rescale();
    });
    connect(ViewWalls, &QToolButton::toggled, mapView3D, &ScatterView3D::setWallsVisible);
    connect(BaseLine, &QToolButton::toggled, mapView3D, &ScatterView3D::setBaseLines);
    connect(AnimateBtn, &QToolButton::toggled, this, [this](bool on) { AnimateClick(on); });
    connect(VideoBtn, &QToolButton::toggled, this, [this](bool on) { VideoBtnClick(on); });
    connect(CopyChart, &QToolButton::clicked, this, [this] {
        // A bitmap and a scalable copy (SVG) of the map.
        const QImage picture = currentPicture();
        auto* mime = new QMimeData;
        mime->setImageData(picture);
        QByteArray svg;
        QBuffer buffer(&svg);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(picture.size());
        generator.setViewBox(QRect(QPoint(0, 0), picture.size()));
        QPainter painter(&generator);
        // The 2-D view paints itself through the SVG painter, so its lines and text stay scalable.
        // The 3-D map goes in as the bitmap already made.
        if (Show2DBtn->isChecked())
            mapView2D->render(&painter);
        else
            painter.drawImage(0, 0, picture);
        // Painting must end before the bytes are used, since the generator completes the document
        // at that point.
        painter.end();
        mime->setData(QStringLiteral("image/svg+xml"), svg);
        // The clipboard takes ownership of the mime data, so it is not deleted here.
        QApplication::clipboard()->setMimeData(mime);
    });
    connect(SaveChart, &QToolButton::clicked, this, [this] {
        // The 2-D map is handed over with a callback that can copy it into a Chart; the 3-D map is
        // saved as a plain picture.
        if (Show2DBtn->isChecked())
            SaveMapToDisk(
                *mapView2D, [this](Chart& chart) { mapView2D->copyInto(chart); }, window_->session().settings());
        else
            SavePicture(currentPicture());
    });
    connect(EditChart, &QToolButton::clicked, this, [this] { ChartOptionsClick(); });
    connect(PrintChart, &QToolButton::clicked, this, [this] { PrintGraphic(currentPicture()); });
    connect(Keep2, &QToolButton::clicked, this, [this] { addToReport(); });
    // Both engines are told to stop, whichever is running. The click can arrive during a
    // computation because the progress callback of ComputeMDS processes events.
    connect(window_->StopButton, &QPushButton::clicked, this, [this] {
        map2D_.stop = true;
        map3D_.stop = true;
    });
    // Puts the seed of the chosen entry back in the field and marks both maps as outdated. Nothing
    // is computed here: that happens when a map is next shown, and the seed counts only with the
    // random start option.
    connect(window_->SeedHistory, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        window_->RandomSeed->setText(SeedOfHistoryEntry(item->text()));
        window_->Map2DValid = false;
        window_->Map3DValid = false;
        window_->SeedHistory->clearSelection();
    });
}

// Reads both looks from the settings again and hands them to the views, so it can be called
// whenever the settings may have changed. Chart 1 goes to the 2-D view and chart 2 to the 3-D
// view.
void MappingPage::applyChartLooks()
{
    mapView2D->setLook(ReadMapChartLook(window_->session().optionStore(), 1));
    const MapChartLook look3 = ReadMapChartLook(window_->session().optionStore(), 2);
    mapView3D->setBackground(look3.background);
    mapView3D->setPointsVisible(look3.pointerVisible);
    mapView3D->setWallsTransparent(look3.wallTransparent);
    mapView3D->setDarkWalls(look3.dark3D);
    QFont labels = MapChartFont(look3.markFont, mapView3D->font());
    // The presentation values override the stored look for the 3-D view only and are not written
    // to the settings.
    if (presentation_) {
        labels.setPointSize(18);
        mapView3D->setPointShape(3);
        mapView3D->setPointSize(15);
    } else {
        mapView3D->setPointShape(look3.pointerStyle);
        mapView3D->setPointSize(look3.pointSize);
    }
    mapView3D->setLabelStyle(0, { labels, look3.marksTransparent, look3.marksColor, look3.marksFrameVisible });
    // The walls are switched through the button, so the view and the button agree; the view is
    // told only if the button's state changes.
    ViewWalls->setChecked(look3.wallVisible);
}

// The flag is set before applyChartLooks, which reads it to choose the larger marks. Pressing the
// animation button goes through AnimateClick, which also makes recording available.
void MappingPage::PresentationView()
{
    presentation_ = true;
    Show3DbtnClick();
    applyChartLooks();
    AnimateBtn->setChecked(true);
}

// Edits the look of the map shown. A cancelled dialog changes nothing; an accepted one is written
// to the settings first, because applyChartLooks reads from there, and also ends the presentation
// look.
void MappingPage::ChartOptionsClick()
{
    const int chart = Show2DBtn->isChecked() ? 1 : 2;
    MapChartOptionsDialog dialog(ReadMapChartLook(window_->session().optionStore(), chart), chart == 2, this);
    // When runDialog is set it takes the place of the modal dialog and supplies the result.
    const int result = runDialog ? runDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return;
    WriteMapChartLook(window_->session().optionStore(), chart, dialog.look());
    presentation_ = false;
    applyChartLooks();
    if (chart == 1)
        DisplayMDS2();
    else
        DisplayMDS3();
}

// Runs the handler of the map already chosen, which computes it if it has become outdated since
// the page was last shown.
void MappingPage::showPage()
{
    applyChartLooks();
    Keep2->setVisible(ReportStoreIsOpen(window_->session().data()));
    if (Show2DBtn->isChecked())
        Show2DBtnClick();
    else
        Show3DbtnClick();
}

void MappingPage::syncClusterSpin()
{
    // The map's spin has the dendrogram's limit (fewer when single-item clusters are removed), so a count the
    // dendrogram cannot show is never shared with it.
    const QSignalBlocker block(NbCluster1);
    // The signal is blocked because NbClusterChange would otherwise recolour and perhaps recompute
    // the map. The maximum comes before the value, which the spin box would otherwise cut to its
    // old limit.
    NbCluster1->setMaximum(window_->NbCluster3->maximum());
    NbCluster1->setValue(std::max(1, window_->results().clusterCount()));
}

// Hides the tools that act on the 3-D view alone. A map that is still valid is not drawn again, as
// the view has kept its points.
void MappingPage::Show2DBtnClick()
{
    Show2DBtn->setChecked(true);
    stack_->setCurrentWidget(mapView2D);
    for (QWidget* w : std::initializer_list<QWidget*> { RotateBtn, AnimateBtn, VideoBtn, ViewWalls, BaseLine })
        w->hide();
    linkPanel_->setVisible(LinkBtn->isChecked());
    StatusLine->setText(status2D_);
    syncClusterSpin();
    // The distance matrix was boosted when it was read: boosting it again here would compound the factor.
    if (!window_->Map2DValid) {
        // ComputeMDS returns without a map when there are too few rows; DisplayMDS2 then leaves at
        // once if the engine has no configuration.
        ComputeMDS(2);
        DisplayMDS2();
    }
}

void MappingPage::Show3DbtnClick()
{
    Show3Dbtn->setChecked(true);
    stack_->setCurrentWidget(mapView3D);
    for (QWidget* w : std::initializer_list<QWidget*> { RotateBtn, AnimateBtn, VideoBtn, ViewWalls, BaseLine })
        w->show();
    // Computed before the status line is set, so the line shows the result of this run. Unlike the
    // 2-D handler, this one draws the map each time.
    if (!window_->Map3DValid)
        ComputeMDS(3);
    StatusLine->setText(status3D_);
    syncClusterSpin();
    linkPanel_->setVisible(LinkBtn->isChecked());
    DisplayMDS3();
}

// Override cursors are stacked, so each call with true needs its call with false. The controls are
// disabled because events are processed during the computation, and a click on them could start
// another one inside the first.
void MappingPage::setBusy(bool busy)
{
    window_->ComputeBusy = busy;
    window_->StopButton->setVisible(busy);
    for (QWidget* w : std::initializer_list<QWidget*> { Shuffle2, Boost1, Show2DBtn, Show3Dbtn, NbCluster1 })
        w->setEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Runs the scaling for one map from start to finish: options into the engine, iterations with live
// display, then fit, seed history, optional cluster tightening and status. The configuration stays
// in the engine, from where DisplayMDS2 and DisplayMDS3 draw it.
void MappingPage::ComputeMDS(int dims)
{
    const Matrix2d* distances = window_->results().distanceMatrix();
    // Two rows are the least for a flat map and four for a spatial one. This return comes before
    // setBusy and before the valid flag is touched, so nothing needs to be undone.
    if (!distances || distances->rows() < (dims == 2 ? 2 : 4))
        return;
    ScalingEngine& engine = dims == 2 ? map2D_ : map3D_;
    (dims == 2 ? window_->Map2DValid : window_->Map3DValid) = false;
    window_->EscapePressed = false;
    setBusy(true);
    const bool realTime = window_->Animation->isChecked();
    const int toleranceDigits = window_->ToleranceValue->value();
    // The option counts decimal places: 5 gives a tolerance of 0.00001. The same number sets the
    // decimals of the stress shown while iterating.
    const double tolerance = std::pow(10.0, -toleranceDigits);
    // Both maps follow the options: the start kind and, for a random start, the seed.
    engine.classicalStart = window_->Classic->isChecked();
    // The seed field counts only for a random start; with another start the engine gets 0.
    engine.seed = window_->RandomLocation->isChecked() ? SeedOfField(window_->RandomSeed->text()) : 0;
    // Called by the engine while it iterates. It reports on iterations that are multiples of ten,
    // redraws the unfinished map and processes events, without which neither the repaint nor a
    // click on the stop button would come through.
    engine.progress = [this, dims, &engine, realTime, toleranceDigits](int iteration) {
        if (iteration % 10 == 0)
            window_->ShowStatusText(tr(" Stress = %1   Iteration: %2")
                                        .arg(QString::number(engine.stress, 'f', toleranceDigits))
                                        .arg(iteration));
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // With the animation option each iteration is drawn. Otherwise at least 260 milliseconds
        // pass between drawings, so that painting does not slow down the computation.
        if (realTime || now - lastRedraw_ > 259) {
            dims == 2 ? DisplayMDS2() : DisplayMDS3();
            lastRedraw_ = now;
        }
        QApplication::processEvents();
    };
    engine.Execute(*distances, dims, window_->MaxIterations->value(), tolerance);
    // The callback belongs to this run, as it captured its options, so it is taken off again.
    engine.progress = nullptr;
    const double fit = engine.GetFitCorrelation(*distances);
    QString status;
    if (!engine.failure.isEmpty()) {
        status = tr(" Scaling failed (%1): the map shows where it stopped.").arg(engine.failure);
    } else {
        // Below -1 the fit is not defined (the similarities do not vary): no R² is shown for it.
        status = tr(" Stress = %1    R² = %2  Time: %3")
                     .arg(QString::number(engine.stress, 'f', 5),
                         fit < -1 ? tr("n/a") : QString::number(fit * fit, 'f', 4),
                         QString::number(engine.elapsed, 'f', 1));
        // The history gets the seed the engine reports as used, not the text of the field, so the
        // entry can be chosen later to repeat the run. A failed run leaves no entry.
        AddSeedHistory(
            QStringLiteral("%1 - Stress: %2%3Seed: %4")
                .arg(dims == 2 ? QStringLiteral("2D") : QStringLiteral("3D"), QString::number(engine.stress, 'f', 8),
                    dims == 2 ? QStringLiteral("  ") : QStringLiteral("   "))
                .arg(engine.seedUsed));
    }
    // Tightens the finished configuration around its clusters, in two passes unless stopped. A run
    // that was stopped or failed is left as it is.
    if (window_->BoostOption->isChecked() && !engine.stop && engine.failure.isEmpty()) {
        const std::vector<int> clusters = clustersOfRows();
        auto stopped = [&engine] { return engine.stop; };
        auto redraw = [this, dims] { dims == 2 ? DisplayMDS2() : DisplayMDS3(); };
        KeepClusteringStructure(engine.configuration, clusters, stopped, redraw);
        if (!engine.stop)
            KeepClusteringStructure(engine.configuration, clusters, stopped, redraw);
        // The tightening moved the points, so the fit is measured again for the status. The stress
        // shown is still that of the scaling.
        const double boosted = engine.GetFitCorrelation(*distances);
        status = tr("Stress = %1    R² = %2")
                     .arg(QString::number(engine.stress, 'f', toleranceDigits),
                         QString::number(boosted * boosted, 'f', 4));
    }
    (dims == 2 ? status2D_ : status3D_) = status;
    // The text is kept for each map, so that switching between the maps brings back the right
    // status without computing.
    StatusLine->setText(status);
    window_->ShowStatusText(status);
    (dims == 2 ? window_->Map2DValid : window_->Map3DValid) = true;
    // Reached after a stop or a failure as well. The map then counts as valid, so its unfinished
    // state is shown with links and is not computed again on the next visit.
    setBusy(false);
}

// Gives one cluster number for each current label, in the same order, so that it can be read with
// a map row. itemCluster counts from 1, so a label found at index 4 asks for item 5; a label not
// found gets 0.
std::vector<int> MappingPage::clustersOfRows() const
{
    const ClusterResults& r = window_->results();
    std::vector<int> clusters;
    const QStringList& labels = r.itemLabels();
    for (const QString& label : r.currentLabels()) {
        const int at = int(labels.indexOf(label));
        clusters.push_back(at >= 0 && at < r.itemCount() ? r.itemCluster(at + 1) : 0);
    }
    return clusters;
}

QColor MappingPage::clusterColor(int cluster) const
{
    return toQColor(ClusterSeriesColor(window_->session().clusterPalette(), cluster));
}

std::vector<double> MappingPage::bubbleRadii(const QStringList& labels, int m) const
{
    // An item not in the word list (a case, a removed word) counts 0.1.
    std::vector<double> freq;
    // Only words of the list count towards the largest frequency. It has to be known before any
    // radius can be worked out, hence the second loop.
    double largest = 0;
    for (int row = 0; row < m; ++row) {
        const int at = window_->session().lastOutcome().included->IndexOf(labels[row]);
        freq.push_back(at < 0 ? 0.1 : window_->session().lastOutcome().included->GetStat(at, 1));
        if (at >= 0)
            largest = std::max(largest, freq.back());
    }
    for (double& f : freq)
        f = BubbleRadius(f, largest);
    return freq;
}

std::vector<std::tuple<int, int, int>> MappingPage::linkWidths(const QStringList& labels, int m) const
{
    std::vector<std::tuple<int, int, int>> links;
    const QStringList& items = window_->results().itemLabels();
    // Each pair of rows is visited once, so 4 rows give 6 pairs. The result holds row indexes from
    // 0, as the views expect, while similarityOf is given item numbers counted from 1.
    for (int p = 0; p < m; ++p)
        for (int q = p + 1; q < m; ++q) {
            const double s
                = statistics_->similarityOf(int(items.indexOf(labels[p])) + 1, int(items.indexOf(labels[q])) + 1);
            // The width depends on the strength slider and the thin line box; a pair whose width
            // comes out as 0 gets no line.
            const int w = LinkLineWidth(s, LinkMin->value(), IsThinLines->isChecked());
            if (w > 0)
                links.emplace_back(p, q, w);
        }
    return links;
}

MappingPage::MapRows MappingPage::mapRows(const Matrix2d& configuration)
{
    // The link lines read the matrix in use, made current first.
    if (LinkBtn->isChecked())
        statistics_->MatrixTypeChange();
    MapRows rows;
    rows.labels = window_->results().currentLabels();
    rows.clusters = clustersOfRows();
    // Labels and configuration come from different sources, so only rows present in both are used:
    // 12 rows with 10 labels show 10 points.
    rows.count = std::min(configuration.rows(), int(rows.labels.size()));
    rows.radii = bubbleRadii(rows.labels, rows.count);
    return rows;
}

// Turns the engine's configuration into points and links for the 2-D view. It runs for finished
// maps and, through the progress callback, for unfinished ones.
void MappingPage::DisplayMDS2()
{
    // Events are processed further down, so the dial or a slider may call this method again while
    // it runs. Such an inner call returns at once, as does a call before the first computation.
    if (displaying2D_ || map2D_.configuration.rows() == 0)
        return;
    displaying2D_ = true;
    const Matrix2d& c = map2D_.configuration;
    const auto [labels, clusters, m, radii] = mapRows(c);
    std::vector<ConceptMapView2D::Point> points;
    double radius = 0;
    for (int row = 1; row <= m; ++row) {
        // Matrix rows and columns count from 1, the label and cluster lists from 0. The radius is
        // taken before turning, which does not change the distance from the origin.
        const double x = c.Get(row, 1), y = c.Get(row, 2);
        radius = std::max(radius, std::hypot(x, y));
        points.push_back({ TurnedPoint(x, y, Wheel1->value()), labels[row - 1], clusterColor(clusters[size_t(row - 1)]),
            radii[size_t(row - 1)] });
    }
    std::vector<ConceptMapView2D::Link> links;
    // Links are left out while the map is being computed, which saves comparing all pairs of rows
    // at each redraw.
    if (LinkBtn->isChecked() && window_->Map2DValid)
        for (const auto& [p, q, w] : linkWidths(labels, m))
            links.push_back({ p, q, w });
    mapView2D->setMap(std::move(points), std::move(links), radius);
    mapView2D->setBubbles(isBubble2D->isChecked());
    QApplication::processEvents();
    // The axes are fitted only to a finished map; during the iterations they hold still, so the
    // movement of the points can be followed.
    if (window_->Map2DValid)
        mapView2D->rescale();
    displaying2D_ = false;
}

// The 3-D counterpart of DisplayMDS2, with the same guard against being entered again while it
// processes events.
void MappingPage::DisplayMDS3()
{
    if (displaying3D_ || map3D_.configuration.rows() == 0)
        return;
    displaying3D_ = true;
    const Matrix2d& c = map3D_.configuration;
    const auto [labels, clusters, m, radii] = mapRows(c);
    std::vector<ScatterPoint3D> points;
    for (int row = 1; row <= m; ++row) {
        // The view turns the map itself: the coordinates go in as computed, x 100.
        points.push_back({ 100 * c.Get(row, 1), 100 * c.Get(row, 2), 100 * c.Get(row, 3), labels[row - 1],
            clusterColor(clusters[size_t(row - 1)]), radii[size_t(row - 1)] * 60 });
    }
    std::vector<ScatterLink3D> links;
    // As on the 2-D map, lines appear only once the computation is over.
    if (LinkBtn->isChecked() && window_->Map3DValid)
        for (const auto& [p, q, w] : linkWidths(labels, m))
            links.push_back({ p, q, double(w) });
    mapView3D->setPoints(std::move(points));
    mapView3D->setLinks(std::move(links));
    mapView3D->setBubbles(isBubble2D->isChecked());
    QApplication::processEvents();
    displaying3D_ = false;
}

// Runs the scaling again on the distances already read. With a random start, the new locations
// follow from the seed field.
void MappingPage::Recompute(int dims)
{
    (dims == 2 ? window_->Map2DValid : window_->Map3DValid) = false;
    ComputeMDS(dims);
    dims == 2 ? DisplayMDS2() : DisplayMDS3();
}

// The new count goes to the window first, since the colours and the clusters read below depend on
// it. Without the boost and reduce options the distances stay the same, so recolouring and
// redrawing is enough.
void MappingPage::NbClusterChange(int value)
{
    window_->NbCluster3->setValue(value); // the window's cluster count: colours and the dendrogram follow
    window_->SharedClusterCount = value;
    window_->SetMDSColor();
    if (window_->BoostOption->isChecked() || window_->Reduce->isChecked()) {
        // With either option the distances depend on the clusters, so both maps are outdated. Only
        // the one shown is computed now; the other follows when it is selected.
        window_->Map2DValid = window_->Map3DValid = false;
        if (window_->Reduce->isChecked())
            window_->ReadReducedMatrix();
        else {
            window_->ReadMatrix(true);
            window_->SetMDSColor();
        }
        // The boost is applied to a matrix that was just read again, because boosting the same one
        // twice would compound the factor.
        if (window_->BoostOption->isChecked())
            window_->BoostBetweenClusters();
        ComputeMDS(Show2DBtn->isChecked() ? 2 : 3);
    }
    Show2DBtn->isChecked() ? DisplayMDS2() : DisplayMDS3();
}

void MappingPage::boostClusters(int dims)
{
    // The window's option is what gets toggled, and the button then copies it. The click has
    // already changed the button, so its own state is not used as the source.
    window_->BoostOption->setChecked(!window_->BoostOption->isChecked());
    Boost1->setChecked(window_->BoostOption->isChecked());
    // With fewer than two clusters there is nothing to set apart, so the option is changed but the
    // maps stay as they are.
    if (window_->results().clusterCount() < 2)
        return;
    window_->Map2DValid = window_->Map3DValid = false;
    if (window_->Reduce->isChecked())
        window_->ReadReducedMatrix();
    else {
        window_->ReadMatrix(true);
        window_->SetMDSColor();
    }
    // Switching the option off takes this path too: the matrix has been read again, and leaving
    // out this step removes the earlier boost.
    if (window_->BoostOption->isChecked())
        window_->BoostBetweenClusters();
    ComputeMDS(dims);
    dims == 2 ? DisplayMDS2() : DisplayMDS3();
}

// A classic start uses no seed worth repeating, so it is not listed. The text holds map, stress
// and seed, so a run repeated with the same outcome matches an existing entry and is not added
// twice.
void MappingPage::AddSeedHistory(const QString& text)
{
    if (window_->Classic->isChecked())
        return;
    if (!window_->SeedHistory->findItems(text, Qt::MatchExactly).isEmpty())
        return;
    window_->SeedHistory->addItem(text);
    window_->SeedHistory->sortItems();
}

void MappingPage::AnimateClick(bool on)
{
    mapView3D->setAnimated(on);
    VideoBtn->setEnabled(on);
    // Releasing the video button runs VideoBtnClick with false, so ending the animation also ends
    // the recording and goes on to saving it.
    if (!on && VideoBtn->isChecked())
        VideoBtn->setChecked(false);
}

// Starts or ends a recording of the 3-D view. The recorder exists only in between, so a null
// recorder_ means that nothing is being recorded.
void MappingPage::VideoBtnClick(bool on)
{
    if (on) {
        // The recorder is given a temporary file in the work folder; the final place is settled by
        // saveAs at the end.
        recorder_ = std::make_unique<MapVideoRecorder>(
            mapView3D, QDir(window_->session().program().WorkFolder).filePath(QStringLiteral("temp.avi")));
        QString error;
        if (!recorder_->start(&error)) {
            recorder_.reset();
            // The recording did not start, so the button is released without its signal, which
            // would call this method again.
            const QSignalBlocker block(VideoBtn);
            VideoBtn->setChecked(false);
            window_->ShowStatusText(error);
            return;
        }
        // window() is the top-level widget around the page, whose caption the timer changes. The
        // caption is saved before it is emptied, to be put back at the end.
        savedCaption_ = window()->windowTitle();
        window()->setWindowTitle(QString());
        blink_->start();
        return;
    }
    if (!recorder_)
        return;
    // The timer stops before the caption is restored, so that no later tick can overwrite it. The
    // recording is ended before it is saved, and the recorder is released last.
    blink_->stop();
    window()->setWindowTitle(savedCaption_);
    recorder_->stop();
    recorder_->saveAs(this);
    recorder_.reset();
}

// Rebuilds the map as an ordinary point series of the given chart, replacing the series it had.
// Links are not carried over.
void ConceptMapView2D::copyInto(Chart& chart) const
{
    chart.clearSeries();
    chart.setTitleText(this->chart()->title());
    chart.setWallColor(look_.background);
    QList<QPointF> at;
    QStringList labels;
    QList<QColor> colors;
    QList<double> sizes;
    QAbstractSeries* series = this->chart()->series().first();
    const double unit = std::abs(this->chart()->mapToPosition(QPointF(1, 0), series).x()
        - this->chart()->mapToPosition(QPointF(0, 0), series).x());
    for (const Point& p : points_) {
        at.append(p.at);
        labels.append(p.label);
        colors.append(p.color);
        // The sizes are diameters, while the view works with radii. A bubble of 0.04 units at 250
        // pixels a unit has a radius of 10 and is passed as 20, and a point size of 4 is passed as
        // 8.
        sizes.append(bubbles_ ? 2 * std::max(2.0, p.bubbleRadius * unit) : 2.0 * look_.pointSize);
    }
    chart.addPointSeries(tr("Items"), at, labels, colors, sizes);
    // The ranges are taken from the axes as they stand, so a zoomed map is copied with its zoom.
    for (QAbstractAxis* axis : this->chart()->axes()) {
        const auto* values = static_cast<const QValueAxis*>(axis);
        chart.axes().setRange(axis->orientation() == Qt::Horizontal ? Chart::Axis::Bottom : Chart::Axis::Left,
            values->min(), values->max());
    }
}

void MappingPage::addToReport()
{
    // The report store may throw. The error is shown as a message here rather than leaving the
    // click handler as an exception.
    try {
        if (Show2DBtn->isChecked()) {
            // The 2-D map as a chart page: its points, labels and colours on the axes shown.
            Chart chart;
            // The bubble sizes copied are pixels of the view, so the chart gets the view's size to
            // keep them in proportion.
            chart.resize(mapView2D->size());
            mapView2D->copyInto(chart);
            window_->session().data().Reports().AddChartPage(tr("2D Concept map"), QString(), chart);
        } else {
            window_->session().data().Reports().AddPicturePage(
                tr("3D Concept map"), QString(), false, currentPicture());
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

// A picture of the map shown, at the size it has on screen. Copying, printing and saving or
// reporting the 3-D map share it.
QImage MappingPage::currentPicture()
{
    return Show2DBtn->isChecked() ? mapView2D->renderImage(mapView2D->size())
                                  : mapView3D->renderImage(mapView3D->size());
}

} // namespace vx
