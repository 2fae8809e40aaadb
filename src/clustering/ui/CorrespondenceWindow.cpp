// The correspondence-analysis window: computation, statistics text, the two maps and their commands.
#include "clustering/ui/CorrespondenceWindow.h"
#include "clustering/ui/ReportHooks.h"

#include "clustering/ui/CorrespondenceChartOptions.h"
#include "clustering/ui/MapVideoRecorder.h"
#include "clustering/ui/ScatterView3D.h"
#include "common/environment/ProgramState.h"
#include "common/environment/TraceLog.h"
#include "common/settings/Settings.h"
#include "common/ui/Chart.h"
#include "common/ui/ScatterMap.h"
#include "common/ui/WindowPlacement.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/ReportStores.h"
#include "mainwindow/Services.h"
#include "mainwindow/ui/OutputCommands.h"

#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace vx
{

namespace
{
    // Computes a correspondence analysis from table_ and shows it as a 2-D map, a 3-D map and a
    // text. ComputePCO fills run_, and Redraw2D and Redraw3D turn run_ into points; spreading and
    // depth colours are then laid over the points already in the views, so they must follow a
    // redraw. Spreading depends on screen positions, so zooming, resizing and opening the 3-D page
    // restart spreadTimer_, which spreads again after a short pause. look2D and look3D are read
    // before the controls are built, shown by applyLooks and written back by the destructor. The
    // series numbers are used as indexes in both views.
    constexpr int kItemSeries = 0; // "Categories"
    constexpr int kGroupSeries = 1; // "Groups"

    QString stripAmpersands(QString text)
    {
        return text.remove(QLatin1Char('&'));
    }

    // The 3-D view's starting orientation, and where the last swing or drag left it and which way the
    // swing was turning: the next window of this run starts from there.
    struct SavedView {
        int rotation = 336;
        int elevation = 343; // looking down on the map a little
        SwingDirections swing;
    };
    // The static is created on first use and shared by all windows of the process, so it lasts
    // until the program ends and is not stored in the settings.
    SavedView& savedView()
    {
        static SavedView view;
        return view;
    }

    QToolButton* toolButton(QWidget* parent, const QString& text, const QString& hint, bool checkable = false)
    {
        auto* b = new QToolButton(parent);
        b->setText(text);
        b->setToolTip(hint);
        b->setCheckable(checkable);
        return b;
    }
} // namespace

// Each value is its own default, so the caller must fill the look first; keys that are absent
// leave those values in place.
void CorrespondenceMapLook::read(const Settings& settings, const QString& section)
{
    color = WinColor(settings.readInteger(section, QStringLiteral("Color"), int(color)));
    ReadChartFont(settings, section, QStringLiteral("Title font"), titleFont);
    ReadChartFont(settings, section, QStringLiteral("Mark font"), markFont);
    marksColor = WinColor(settings.readInteger(section, QStringLiteral("Marks color"), int(marksColor)));
    ReadChartFont(settings, section, QStringLiteral("Mark2 font"), mark2Font);
    marks2Color = WinColor(settings.readInteger(section, QStringLiteral("Marks2 color"), int(marks2Color)));
    wallVisible = settings.readBool(section, QStringLiteral("Wall visible"), wallVisible);
    wallTransparent = settings.readBool(section, QStringLiteral("Wall transparent"), wallTransparent);
    wallSize = settings.readInteger(section, QStringLiteral("Wall size"), wallSize);
    dark3D = settings.readBool(section, QStringLiteral("Dark 3D"), dark3D);
    // Only the 3-D map's section holds a point size; without the key it is 4.
    if (section == QLatin1String("COR3"))
        pointSize = settings.readInteger(section, QStringLiteral("Point size"), 4);
}

// The key names must match those in read. Colours are stored as plain integers.
void CorrespondenceMapLook::write(Settings& settings, const QString& section) const
{
    settings.writeInteger(section, QStringLiteral("Color"), int(color));
    WriteChartFont(settings, section, QStringLiteral("Title font"), titleFont);
    WriteChartFont(settings, section, QStringLiteral("Mark font"), markFont);
    settings.writeInteger(section, QStringLiteral("Marks color"), int(marksColor));
    WriteChartFont(settings, section, QStringLiteral("Mark2 font"), mark2Font);
    settings.writeInteger(section, QStringLiteral("Marks2 color"), int(marks2Color));
    settings.writeBool(section, QStringLiteral("Wall visible"), wallVisible);
    settings.writeBool(section, QStringLiteral("Wall transparent"), wallTransparent);
    settings.writeInteger(section, QStringLiteral("Wall size"), wallSize);
    settings.writeBool(section, QStringLiteral("Dark 3D"), dark3D);
    const bool threeD = section == QLatin1String("COR3");
    if (threeD) {
        settings.writeInteger(section, QStringLiteral("Point size"), pointSize);
        settings.writeBool(section, QStringLiteral("Pointer dark"), false);
    }
    settings.writeBool(section, QStringLiteral("Marks transparent"), markTransparent);
    settings.writeBool(section, QStringLiteral("Marks frame visible"), markFrame);
    settings.writeBool(section, QStringLiteral("Marks2 transparent"), mark2Transparent);
    settings.writeBool(section, QStringLiteral("Marks2 frame visible"), mark2Frame);
    // How the maps draw points (written for whoever reads the file; the maps draw them so).
    settings.writeInteger(section, QStringLiteral("Marks Arrow lenghth"), 0);
    settings.writeBool(section, QStringLiteral("Pointer visible"), true);
    settings.writeInteger(section, QStringLiteral("Pointer style"), 0);
    // The 2-D map's points have no adjustable size in the look, so a fixed 4 is written for it.
    settings.writeInteger(section, QStringLiteral("Pointer size"), threeD ? pointSize : 4);
}

// Sets up the replaceable hooks, the looks and the controls, in that order. The analysis itself
// waits for the first showEvent, so a window that is never shown computes nothing. The settings
// are held by reference and must outlive the window, because the destructor writes to them.
CorrespondenceWindow::CorrespondenceWindow(
    ProjectContext project, CorrespondenceSource source, CorrespondenceHooks hooks, QWidget* parent)
    : QDialog(parent)
    , table_(std::move(source))
    , hooks_(std::move(hooks))
    , settings_(project.settings())
{
    setObjectName(QStringLiteral("PcoDLG"));
    setWindowTitle(tr("Correspondence Analysis"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    showError = [](const QString& text) { ShowErrorMessage(text); };
    reportStoreOpen = [&data = project.data] { return ReportStoreIsOpen(data); };
    appendToReport = [&data = project.data](
                         const QString& title, const QImage& picture) { AppendPictureToReport(data, title, picture); };
    videoTempPath = QDir(project.program.WorkFolder).filePath(QStringLiteral("temp.avi"));
    // The maps' look as the settings keep it; a key that is absent keeps the form's value.
    look2D.markFont = TeeFont::fromQFont(font());
    look2D.mark2Font = look2D.markFont;
    // The order of these copies gives the defaults: group labels take the item font in bold, the
    // title takes the group font and so is bold too, and the 3-D look starts as a copy of the 2-D
    // one. The reads come last so that stored values win over all of them.
    look2D.mark2Font.bold = true;
    look2D.titleFont = look2D.mark2Font;
    look3D = look2D;
    look2D.read(settings_, QStringLiteral("COR2"));
    look3D.read(settings_, QStringLiteral("COR3"));
    buildControls();
    // Needs the views and the walls button, so it can only follow buildControls.
    applyLooks();
    resize(1000, 700);
}

// The child widgets still exist while this body runs, so a recording can be ended through the
// normal path.
CorrespondenceWindow::~CorrespondenceWindow()
{
    WriteTraceLog(QStringLiteral("PCO Start"));
    stopRecording(false);
    // An exception must not leave a destructor, as that would end the program.
    try {
        look2D.write(settings_, QStringLiteral("COR2"));
        look3D.write(settings_, QStringLiteral("COR3"));
    } catch (const std::exception&) {
        // Settings that cannot be written keep their old values; the window closes all the same.
    }
    WriteTraceLog(QStringLiteral("PCO End"));
}

// accept and reject both end here, so this one place covers every way of closing the dialog
// through its result.
void CorrespondenceWindow::done(int result)
{
    // Closing: a recording stops (its video is not kept), the swing and the spreading switches end.
    stopRecording(false);
    if (AnimateBtn->isChecked())
        AnimateBtn->setChecked(false);
    // A pending timeout would otherwise spread the labels after the window was closed.
    spreadTimer_->stop();
    for (QToolButton* b : { Spread2D, Spread3D }) {
        // Without the blocker, unticking would run the toggled handler and redraw a map that is
        // being closed.
        const QSignalBlocker block(b);
        b->setChecked(false);
    }
    QDialog::done(result);
}

// Pushes both looks into the views in full. It can be called again at any time after
// buildControls, and does so after each change in the options dialog.
void CorrespondenceWindow::applyLooks()
{
    mapView2D->chart()->setBackgroundBrush(toQColor(look2D.color));
    // The 2-D map's wall is the plot area's panel.
    const QColor wall = look2D.dark3D ? QColor(0xD8, 0xD8, 0xE4) : QColor(0xEE, 0xEE, 0xF4);
    mapView2D->chart()->setPlotAreaBackgroundBrush(wall);
    // The panel shows only if the wall is both visible and not transparent; the 3-D view takes the
    // two settings separately.
    mapView2D->chart()->setPlotAreaBackgroundVisible(look2D.wallVisible && !look2D.wallTransparent);
    mapView2D->chart()->setTitleFont(look2D.titleFont.toQFont());
    // A hidden title is set as an empty text; look2D.title keeps the words for when it is shown
    // again.
    mapView2D->chart()->setTitle(look2D.titleVisible ? look2D.title : QString());
    mapView2D->setLabelFont(kItemSeries, look2D.markFont.toQFont());
    mapView2D->setLabelFont(kGroupSeries, look2D.mark2Font.toQFont());
    mapView2D->setLabelBox(kItemSeries, look2D.markTransparent, toQColor(look2D.marksColor), look2D.markFrame);
    mapView2D->setLabelBox(kGroupSeries, look2D.mark2Transparent, toQColor(look2D.marks2Color), look2D.mark2Frame);
    mapView3D->setTitle(look3D.titleVisible ? look3D.title : QString());
    mapView3D->setBackground(toQColor(look3D.color));
    mapView3D->setWallsVisible(look3D.wallVisible);
    mapView3D->setWallsTransparent(look3D.wallTransparent);
    mapView3D->setDarkWalls(look3D.dark3D);
    mapView3D->setPointSize(look3D.pointSize);
    mapView3D->setLabelStyle(kItemSeries,
        { look3D.markFont.toQFont(), look3D.markTransparent, toQColor(look3D.marksColor), look3D.markFrame });
    mapView3D->setLabelStyle(kGroupSeries,
        { look3D.mark2Font.toQFont(), look3D.mark2Transparent, toQColor(look3D.marks2Color), look3D.mark2Frame });
    {
        // The button only has to mirror the look here. Its toggled handler would write the value
        // back into look3D and set the walls a second time.
        const QSignalBlocker block(WallsBtn);
        WallsBtn->setChecked(look3D.wallVisible);
    }
}

// Starting values are set before the signals are connected, so building the page does not trigger
// a redraw while there is no result to draw.
void CorrespondenceWindow::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    layout->addWidget(Pages);

    // The 2-D map page: tool row, map, list of the items under the pointer.
    auto* mapPage = new QWidget(Pages);
    auto* mapLayout = new QVBoxLayout(mapPage);
    auto* tools = new QHBoxLayout;
    AxisLabel = new QLabel(tr("Axes:"), mapPage);
    AxisChooser = new QComboBox(mapPage);
    AxisChooser->addItems({ tr("Axis 1 vs Axis 2"), tr("Axis 1 vs Axis 3"), tr("Axis 2 vs Axis 3") });
    ShowKeywords = new QCheckBox(tr("Keywords"), mapPage);
    ShowKeywords->setChecked(true);
    ShowGroups = new QCheckBox(tr("Groups"), mapPage);
    ShowGroups->setChecked(true);
    GroupSlider = new QSlider(Qt::Horizontal, mapPage);
    // The range gives a factor from 2 at -100 through 1 at 0 down to 0 at 100; Redraw2D works it
    // out.
    GroupSlider->setRange(-100, 100);
    GroupSlider->setValue(0);
    GroupSlider->setToolTip(tr("Shrink or enlarge the group points"));
    GroupSlider->setMaximumWidth(160);
    ZoomIn = new QToolButton(mapPage);
    ZoomIn->setText(tr("Zoom In"));
    ZoomIn->setCheckable(true);
    auto* zoomReset = new QToolButton(mapPage);
    zoomReset->setText(tr("Zoom Reset"));
    ListBtn = new QToolButton(mapPage);
    ListBtn->setText(tr("List"));
    ListBtn->setToolTip(tr("Show list of items under mouse cursor"));
    ListBtn->setCheckable(true);
    auto* print2d = new QToolButton(mapPage);
    print2d->setText(tr("Print"));
    auto* copy2d = new QToolButton(mapPage);
    copy2d->setText(tr("Copy"));
    copy2d->setToolTip(tr("Copy to clipboard"));
    auto* save2d = new QToolButton(mapPage);
    save2d->setText(tr("Save"));
    Spread2D = toolButton(mapPage, tr("Spread"), tr("Slightly move horizontally overlapping items"), true);
    Gradient2D = toolButton(mapPage, tr("Depth"), tr("Use gradient for 3rd dimension"), true);
    Gradient2D->setVisible(IsDeveloperMode());
    Keep2D = toolButton(mapPage, tr("Report"), tr("Append to report"));
    auto* edit2d = toolButton(mapPage, tr("Edit"), tr("Edit chart"));
    connect(edit2d, &QToolButton::clicked, this, [this] { EditChart(false); });
    for (QWidget* w : std::initializer_list<QWidget*> { AxisLabel, AxisChooser, ShowKeywords, ShowGroups, GroupSlider,
             ZoomIn, zoomReset, ListBtn, Spread2D, Gradient2D, print2d, copy2d, save2d, Keep2D, edit2d })
        tools->addWidget(w);
    tools->addStretch();
    mapLayout->addLayout(tools);
    auto* body = new QHBoxLayout;
    mapView2D = new ScatterMap(mapPage);
    mapView2D->setObjectName(QStringLiteral("Chart1"));
    // The order of these two calls gives the series their numbers, so it must match kItemSeries
    // and kGroupSeries.
    mapView2D->addSeries(tr("Categories"), QColor(30, 90, 200), 7);
    mapView2D->addSeries(tr("Groups"), QColor(200, 40, 40), 11);
    QFont groupFont = mapView2D->labelFont(kGroupSeries);
    groupFont.setBold(true);
    mapView2D->setLabelFont(kGroupSeries, groupFont);
    mapView2D->setMouseTracking(true);
    // Qt sends mouse moves without a pressed button only to widgets with tracking on, and in a
    // graphics view they arrive at the viewport. The list of items under the pointer depends on
    // this.
    mapView2D->viewport()->setMouseTracking(true);
    mapView2D->viewport()->installEventFilter(this);
    body->addWidget(mapView2D, 1);
    ItemList = new QPlainTextEdit(mapPage);
    ItemList->setReadOnly(true);
    ItemList->setMaximumWidth(220);
    ItemList->hide();
    body->addWidget(ItemList);
    mapLayout->addLayout(body, 1);
    Pages->addTab(mapPage, tr("2D Map"));
    build3DPage();

    // The statistics page.
    auto* statPage = new QWidget(Pages);
    auto* statLayout = new QVBoxLayout(statPage);
    auto* statTools = new QHBoxLayout;
    auto* printStat = new QToolButton(statPage);
    printStat->setText(tr("Print"));
    statTools->addWidget(printStat);
    // The statistics page's report button has no command.
    KeepStat = toolButton(statPage, tr("Report"), tr("Append to report"));
    statTools->addWidget(KeepStat);
    statTools->addStretch();
    statLayout->addLayout(statTools);
    Memo = new QPlainTextEdit(statPage);
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    statLayout->addWidget(Memo, 1);
    Pages->addTab(statPage, tr("Statistics"));

    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    auto* close = new QPushButton(tr("Close"), this);
    closeRow->addWidget(close);
    layout->addLayout(closeRow);

    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(AxisChooser, &QComboBox::currentIndexChanged, this, [this] { Redraw2D(); });
    connect(ShowKeywords, &QCheckBox::toggled, this, [this] { Redraw2D(); });
    connect(ShowGroups, &QCheckBox::toggled, this, [this](bool on) {
        GroupSlider->setVisible(on);
        Redraw2D();
    });
    // The slider fires for each step of a drag, so it passes true to leave out the spreading.
    connect(GroupSlider, &QSlider::valueChanged, this, [this] { Redraw2D(true); });
    connect(ZoomIn, &QToolButton::toggled, mapView2D, &ScatterMap::setZoomEnabled);
    connect(zoomReset, &QToolButton::clicked, this, [this] { Redraw2D(); });
    // Zooming changes the distances between labels on the screen, so the spreading is worked out
    // anew once the timer has run.
    connect(mapView2D, &ScatterMap::zoomed, this, [this] { spreadTimer_->start(); });
    connect(Spread2D, &QToolButton::toggled, this, [this](bool on) {
        if (on) {
            SpreadOverlappingItems(kItemSeries, false);
            SpreadOverlappingItems(kGroupSeries, false);
        } else {
            // Spreading has changed the points in the view, and a redraw from run_ brings the
            // computed positions back.
            Redraw2D();
        }
    });
    connect(Gradient2D, &QToolButton::toggled, this, [this](bool on) { ApplyDepthGradient2D(on); });
    connect(Keep2D, &QToolButton::clicked, this, [this] {
        if (appendToReport)
            appendToReport(tr("2D Correspondence plot"), mapView2D->picture());
    });
    spreadTimer_ = new QTimer(this);
    // A single-shot timer that is started again begins its wait afresh, so a stream of resize
    // events leads to one spreading, 100 ms after the last of them.
    spreadTimer_->setSingleShot(true);
    spreadTimer_->setInterval(100);
    connect(spreadTimer_, &QTimer::timeout, this, [this] { spreadCurrentMap(); });
    blinkTimer_ = new QTimer(this);
    blinkTimer_->setInterval(500);
    connect(blinkTimer_, &QTimer::timeout, this,
        [this] { setWindowTitle(windowTitle().isEmpty() ? tr("RECORDING!") : QString()); });
    // Connected after all tabs were added, as adding the first tab already changes the current
    // page.
    connect(Pages, &QTabWidget::currentChanged, this, [this] {
        if (Pages->currentWidget() == Page3D)
            spreadTimer_->start();
    });
    connect(ListBtn, &QToolButton::toggled, ItemList, &QWidget::setVisible);
    connect(print2d, &QToolButton::clicked, this, [this] { PrintGraphic(currentPicture()); });
    connect(save2d, &QToolButton::clicked, this,
        [this] { SaveMapToDisk(*mapView2D, [this](Chart& chart) { mapView2D->copyInto(chart); }, settings_); });
    copy2d->setMenu(copyMenu());
    copy2d->setPopupMode(QToolButton::InstantPopup);
    connect(printStat, &QToolButton::clicked, this, [this] { printStatistics(); });
}

// Runs in the middle of buildControls, before spreadTimer_ is created. The handlers below may use
// the timer because they run only later, on user action.
void CorrespondenceWindow::build3DPage()
{
    Page3D = new QWidget(Pages);
    auto* layout = new QVBoxLayout(Page3D);
    auto* tools = new QHBoxLayout;
    ShowKeywords3 = new QCheckBox(tr("Keywords"), Page3D);
    ShowKeywords3->setChecked(true);
    ShowGroups3 = new QCheckBox(tr("Groups"), Page3D);
    ShowGroups3->setChecked(true);
    GroupSlider3 = new QSlider(Qt::Horizontal, Page3D);
    GroupSlider3->setRange(-100, 100);
    GroupSlider3->setValue(0);
    GroupSlider3->setToolTip(tr("Shrink or enlarge the group points"));
    GroupSlider3->setMinimumWidth(90);
    GroupSlider3->setMaximumWidth(140);
    RotateBtn = toolButton(Page3D, tr("Rotate"), tr("Rotate the map with the mouse"), true);
    RotateBtn->setChecked(true);
    ZoomIn3 = toolButton(Page3D, tr("Zoom In"), tr("Zoom with the mouse wheel"), true);
    auto* zoomReset = toolButton(Page3D, tr("Zoom Reset"), tr("Zoom Reset"));
    WallsBtn = toolButton(Page3D, tr("Walls"), tr("Show walls"), true);
    WallsBtn->setChecked(true);
    BaseLineBtn = toolButton(Page3D, tr("Base"), tr("Show base line"), true);
    AnimateBtn = toolButton(Page3D, tr("Animate"), tr("Animated rotation"), true);
    VideoBtn = toolButton(Page3D, tr("Video"), tr("Start/Stop video recording"), true);
    VideoBtn->setEnabled(false);
    Spread3D = toolButton(Page3D, tr("Spread"), tr("Slightly move horizontally overlapping items"), true);
    Gradient3D = toolButton(Page3D, tr("Depth"), tr("Use gradient for 3rd dimension"), true);
    Gradient3D->setVisible(IsDeveloperMode());
    auto* print3d = toolButton(Page3D, tr("Print"), tr("Print"));
    auto* copy3d = toolButton(Page3D, tr("Copy"), tr("Copy to clipboard"));
    auto* save3d = toolButton(Page3D, tr("Save"), tr("Save"));
    Keep3D = toolButton(Page3D, tr("Report"), tr("Append to report"));
    auto* edit3d = toolButton(Page3D, tr("Edit"), tr("Edit chart"));
    connect(edit3d, &QToolButton::clicked, this, [this] { EditChart(true); });
    for (QWidget* w : std::initializer_list<QWidget*> { ShowKeywords3, ShowGroups3, GroupSlider3, RotateBtn, ZoomIn3,
             zoomReset, WallsBtn, BaseLineBtn, AnimateBtn, VideoBtn, Spread3D, Gradient3D, print3d, copy3d, save3d,
             Keep3D, edit3d })
        tools->addWidget(w);
    tools->addStretch();
    layout->addLayout(tools);
    mapView3D = new ScatterView3D(Page3D);
    // The swing waits while another page is shown.
    mapView3D->ticksWanted = [this] { return Pages->currentWidget() == Page3D; };
    mapView3D->setObjectName(QStringLiteral("Chart2"));
    // Takes up the orientation and swing directions left in savedView by an earlier window, or the
    // defaults.
    mapView3D->setView(savedView().rotation, savedView().elevation);
    mapView3D->swing().setDirections(savedView().swing);
    mapView3D->installEventFilter(this);
    layout->addWidget(mapView3D, 1);
    Pages->addTab(Page3D, tr("3D Map"));

    connect(ShowKeywords3, &QCheckBox::toggled, this, [this] { Redraw3D(); });
    connect(ShowGroups3, &QCheckBox::toggled, this, [this] { Redraw3D(); });
    connect(GroupSlider3, &QSlider::valueChanged, this, [this] { Redraw3D(true); });
    connect(BaseLineBtn, &QToolButton::toggled, this, [this] { Redraw3D(); });
    // The button writes straight into look3D, so the choice is kept with the rest of the look and
    // survives the next applyLooks.
    connect(WallsBtn, &QToolButton::toggled, this, [this](bool on) {
        look3D.wallVisible = on;
        mapView3D->setWallsVisible(on);
    });
    // Rotate and Zoom exclude each other: ticking one unticks the other with its signals blocked,
    // so the two handlers do not call each other. Unticking Zoom brings rotation back, while
    // unticking Rotate leaves both off.
    connect(RotateBtn, &QToolButton::toggled, this, [this](bool on) {
        mapView3D->setRotationMode(on);
        if (on) {
            const QSignalBlocker block(ZoomIn3);
            ZoomIn3->setChecked(false);
        }
    });
    connect(ZoomIn3, &QToolButton::toggled, this, [this](bool on) {
        mapView3D->setZoomMode(on);
        const QSignalBlocker block(RotateBtn);
        RotateBtn->setChecked(!on);
        if (!on)
            mapView3D->setRotationMode(true);
    });
    connect(zoomReset, &QToolButton::clicked, this, [this] {
        // Resetting the zoom moves the labels on the screen, so the spreading is due again.
        mapView3D->setZoom(1);
        spreadTimer_->start();
    });
    connect(AnimateBtn, &QToolButton::toggled, this, [this](bool on) { AnimateClick(on); });
    connect(VideoBtn, &QToolButton::toggled, this, [this](bool on) { VideoBtnClick(on); });
    connect(Spread3D, &QToolButton::toggled, this, [this](bool on) {
        if (on) {
            SpreadOverlappingItems(kItemSeries, true);
            SpreadOverlappingItems(kGroupSeries, true);
        } else {
            Redraw3D();
        }
    });
    connect(Gradient3D, &QToolButton::toggled, this, [this](bool on) { ApplyDepthGradient3D(on); });
    // Records the view on each change instead of at closing, so the last state is there whichever
    // way the window ends.
    connect(mapView3D, &ScatterView3D::viewChanged, this, [this](int rotation, int elevation) {
        savedView() = { rotation, elevation, mapView3D->swing().directions() };
    });
    connect(print3d, &QToolButton::clicked, this, [this] { PrintGraphic(mapView3D->renderImage(mapView3D->size())); });
    connect(save3d, &QToolButton::clicked, this, [this] { SavePicture(mapView3D->renderImage(mapView3D->size())); });
    copy3d->setMenu(copyMenu());
    copy3d->setPopupMode(QToolButton::InstantPopup);
    connect(Keep3D, &QToolButton::clicked, this, [this] {
        if (appendToReport)
            appendToReport(tr("3D Correspondence plot"), mapView3D->renderImage(mapView3D->size()));
    });
}

// Runs the analysis on table_ as it stands and returns whether it succeeded; an error has by then
// been passed to showError. With draw false the maps stay untouched, which lets showEvent test the
// data first.
bool CorrespondenceWindow::ComputePCO(bool draw)
{
    Memo->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    run_ = table_.compute(options_);
    QApplication::restoreOverrideCursor();
    // The third axis decides what is offered: with one or two axes there is no 3-D page and no
    // choice of axes.
    const bool three = run_.ok() && run_.axes == 3;
    Pages->setTabVisible(Pages->indexOf(Page3D), three);
    AxisChooser->setVisible(three);
    AxisLabel->setVisible(three);
    // Going back to the first choice would otherwise call Redraw2D through the combo box, even
    // when draw is false.
    AxisChooser->blockSignals(true);
    AxisChooser->setCurrentIndex(0);
    AxisChooser->blockSignals(false);
    if (!run_.ok()) {
        if (showError)
            showError(run_.error);
        return false;
    }
    Memo->setPlainText(run_.statistics.join(QLatin1Char('\n')));
    // Brings the start of the text into view.
    Memo->moveCursor(QTextCursor::Start);
    if (draw) {
        Redraw2D();
        Redraw3D();
    }
    return true;
}

// Rebuilds the 2-D points from run_, which also undoes any spreading and zoom. fromSlider is true
// during a slider drag and leaves out the spreading. Without a usable result both series are
// emptied.
void CorrespondenceWindow::Redraw2D(bool fromSlider)
{
    if (!run_.ok() || run_.axes < 1) {
        mapView2D->setPoints(kItemSeries, {}, {});
        mapView2D->setPoints(kGroupSeries, {}, {});
        return;
    }
    // With one axis all points lie on a horizontal line, so the labels are slanted to keep
    // neighbours apart.
    mapView2D->setLabelAngle(run_.axes == 1 ? 45 : 0);
    const int choice = AxisChooser->currentIndex();
    // Picks the score axes for the two directions: choice 0 gives 1 and 2, choice 1 gives 1 and 3,
    // choice 2 gives 2 and 3. With a single axis v is 0, which stands for "no vertical axis" and
    // puts every point at height 0.
    const int h = choice == 2 ? 2 : 1;
    const int v = run_.axes == 1 ? 0 : (choice == 0 ? 2 : 3);
    const ca::CaResults& r = run_.results;
    // Scores count from 1. Items are addressed as (axis, item) but groups as (group, axis), so the
    // arguments change places between the two loops.
    QList<QPointF> items, groups;
    for (int i = 1; i <= run_.itemsInUse.size(); ++i)
        items << QPointF(r.caseScores(h, i), v ? r.caseScores(v, i) : 0.0);
    // The slider scales the groups around the origin: at 0 they have groupScale2d, at 50 half of
    // it, at -100 twice as much, and at 100 they all fall on the origin.
    const double f = (100.0 - GroupSlider->value()) / 100.0 * run_.groupScale2d;
    for (int g = 1; g <= run_.groupsInUse.size(); ++g)
        groups << QPointF(r.variableScores(g, h) * f, v ? r.variableScores(g, v) * f : 0.0);
    mapView2D->setPoints(kItemSeries, items, run_.itemsInUse);
    mapView2D->setPoints(kGroupSeries, groups, run_.groupsInUse);
    // The zoom is reset first so that fitAxes has the last word on the axis ranges.
    mapView2D->chart()->zoomReset();
    mapView2D->fitAxes(17, 25);
    mapView2D->setSeriesVisible(kItemSeries, ShowKeywords->isChecked());
    mapView2D->setSeriesVisible(kGroupSeries, ShowGroups->isChecked());
    GroupSlider->setVisible(ShowGroups->isChecked());
    if (Spread2D->isChecked() && !fromSlider) {
        QApplication::processEvents(); // the labels' places on the new axes
        SpreadOverlappingItems(kItemSeries, false);
        SpreadOverlappingItems(kGroupSeries, false);
    }
    ApplyDepthGradient2D(Gradient2D->isChecked());
}

// Rebuilds the 3-D points and axis lines from run_. The list has a fixed order, items, then
// groups, then the axis end points, and hidden series are left out of it. The spreading and the
// depth colours find their points by this order.
void CorrespondenceWindow::Redraw3D(bool fromSlider)
{
    map3d_ = BuildCorrespondenceMap3D(run_, GroupSlider3->value(), ShowKeywords3->isChecked());
    GroupSlider3->setVisible(ShowGroups3->isChecked());
    if (map3d_.items.empty() && map3d_.groups.empty()) {
        mapView3D->setPoints({});
        mapView3D->setLinks({});
        return;
    }
    // The view's cube runs from -100 to 100 on each axis: each axis's range fills it (every axis of the
    // map is scaled on its own, as the 2-D map's are).
    for (int a = 0; a < 3; ++a) {
        const double span = 100 * (map3d_.largest[a] - map3d_.smallest[a]);
        // Example: values from -1 to 3 give a span of 400, a factor of 200 / 400 = 0.5 and a
        // centre of 50 * 2 = 100, so the largest value, 300 after the scaling by 100, lands on
        // (300 - 100) * 0.5 = 100. If all values are equal the span is 0, and the factor 1 avoids
        // a division by zero.
        cubeFactor_[a] = span > 0 ? 200 / span : 1.0;
        cubeCentre_[a] = 50 * (map3d_.largest[a] + map3d_.smallest[a]);
    }
    std::vector<ScatterPoint3D> points;
    const auto add = [&](const CaMapPoint3D& p, const QColor& colour, bool labelled, int series) {
        points.push_back({ toCube(0, p.x), toCube(1, p.y), toCube(2, p.z), labelled ? p.label.trimmed() : QString(),
            colour, 0, series });
    };
    if (ShowKeywords3->isChecked())
        for (const CaMapPoint3D& p : map3d_.items)
            add(p, QColor(30, 90, 200), true, kItemSeries);
    if (ShowGroups3->isChecked())
        for (const CaMapPoint3D& p : map3d_.groups)
            add(p, QColor(200, 40, 40), true, kGroupSeries);
    // The axis lines through the origin: end points without a mark.
    const int first = int(points.size());
    for (const CaMapPoint3D& p : map3d_.origin)
        add(p, QColor(Qt::transparent), false, kItemSeries);
    std::vector<ScatterLink3D> links;
    // The origin points come in threes, and a line joins the first two of each. With 10 items and
    // 2 groups first is 12, and the lines run from 12 to 13, 15 to 16 and 18 to 19.
    for (int k : { 0, 3, 6 })
        links.push_back({ first + k, first + k + 1, axisLineWidth_, QColor(255, 0, 0) });
    mapView3D->setPoints(std::move(points));
    mapView3D->setLinks(std::move(links));
    mapView3D->setBaseLines(BaseLineBtn->isChecked());
    // Comes after setPoints, because spreading reads the points back from the view.
    if (Spread3D->isChecked() && !fromSlider) {
        SpreadOverlappingItems(kItemSeries, true);
        SpreadOverlappingItems(kGroupSeries, true);
    }
    // Last, because it changes only the colours and so keeps the spread positions.
    ApplyDepthGradient3D(Gradient3D->isChecked());
}

// Moves the labels of one series apart vertically: it collects their screen positions, lets
// SpreadOverlappingLabels choose new heights and turns those back into map values. Horizontal
// values stay as they are. A hidden series is skipped. The points change only in the view, so a
// redraw from run_ restores them.
void CorrespondenceWindow::SpreadOverlappingItems(int series, bool threeD)
{
    if (!threeD) {
        if (series >= mapView2D->seriesCount() || !mapView2D->seriesVisible(series))
            return;
        const QList<QPointF> values = mapView2D->points(series);
        const QFontMetrics fm(mapView2D->labelFont(series));
        const SpreadSettings settings = SpreadSettingsFor(
            fm.boundingRect(QStringLiteral("TH")).height(), series == kGroupSeries, mapView2D->height());
        std::vector<SpreadLabel> labels;
        for (int i = 0; i < values.size(); ++i) {
            // The last field is a weight, the larger of the two absolute scores in thousandths: a
            // point at (0.5, -1.234) gets 1234. The third is the depth, which a flat map does not
            // have.
            const QPointF at = mapView2D->viewPosition(series, i);
            labels.push_back({ at.x(), at.y(), 0,
                int(std::lround(1000 * std::max(std::abs(values[i].x()), std::abs(values[i].y())))) });
        }
        const std::vector<double> moved = SpreadOverlappingLabels(labels, settings);
        QList<double> ys;
        for (int i = 0; i < values.size(); ++i)
            ys << (moved[size_t(i)] == labels[size_t(i)].y
                    ? values[i].y()
                    : mapView2D->valueAt(QPointF(labels[size_t(i)].x, moved[size_t(i)])).y());
        mapView2D->setVerticalValues(series, ys);
        return;
    }
    // The 3-D map: the points of the series within the view's list (items first, then groups).
    std::vector<ScatterPoint3D> points = mapView3D->points();
    // These counts must follow the same two check boxes as Redraw3D, since they say where a series
    // lies in the list. With 10 items shown the groups start at 10, with the items hidden at 0.
    const int items = ShowKeywords3->isChecked() ? int(map3d_.items.size()) : 0;
    const int groups = ShowGroups3->isChecked() ? int(map3d_.groups.size()) : 0;
    const int from = series == kItemSeries ? 0 : items;
    const int count = series == kItemSeries ? items : groups;
    // Nothing to spread, or the view holds fewer points than the counts claim; going on would read
    // past the end of the list.
    if (count == 0 || from + count > int(points.size()))
        return;
    const ScatterProjection projection = mapView3D->projection();
    const QFontMetrics fm(mapView3D->labelStyle(series).font);
    SpreadSettings settings = SpreadSettingsFor(
        fm.boundingRect(QStringLiteral("TH")).height(), series == kGroupSeries, mapView3D->height());
    // The depth range in cube units is 200 whenever the values differ, so the tolerance is 200 /
    // 35, about 5.7. If all depths are equal it is 0.
    settings.depthTolerance = (map3d_.largest[2] - map3d_.smallest[2]) * 100 * cubeFactor_[2] / 35;
    std::vector<SpreadLabel> labels;
    for (int i = from; i < from + count; ++i) {
        const ScatterPoint3D& p = points[size_t(i)];
        // Undoes the cube scaling, because the weight should come from the map's own scores. With
        // factor 0.5 and centre 100, a cube value of 100 gives 100 / 0.5 + 100 = 300, and divided
        // by 100 the score 3.
        const QPointF at = projection.project(p.x, p.y, p.z).screen;
        const auto score
            = [this](int axis, double v) { return std::abs(v / cubeFactor_[axis] + cubeCentre_[axis]) / 100; };
        const double largest = std::max({ score(0, p.x), score(1, p.y), score(2, p.z) });
        labels.push_back({ at.x(), at.y(), p.z, int(std::lround(1000 * largest)) });
    }
    const std::vector<double> moved = SpreadOverlappingLabels(labels, settings);
    for (int k = 0; k < count; ++k) {
        ScatterPoint3D& p = points[size_t(from + k)];
        if (moved[size_t(k)] == labels[size_t(k)].y)
            continue;
        // The screen's y is linear in the point's y: the value that lands at the new position.
        const double y0 = projection.project(p.x, p.y, p.z).screen.y();
        // One extra projection, a unit higher in y, gives the screen distance per unit. With y0 =
        // 200, a slope of -1.5 and a target of 185, y grows by -15 / -1.5 = 10. A slope of 0 means
        // that y does not move the point on the screen, so it stays where it is.
        const double slope = projection.project(p.x, p.y + 1, p.z).screen.y() - y0;
        if (slope != 0)
            p.y += (moved[size_t(k)] - y0) / slope;
    }
    mapView3D->setPoints(std::move(points));
}

// Colours each 2-D label by the axis the map does not show. This needs three axes and the points
// in map3d_; otherwise an empty colour list is passed for the series.
void CorrespondenceWindow::ApplyDepthGradient2D(bool on)
{
    for (int series : { kItemSeries, kGroupSeries }) {
        QList<QColor> colours;
        const std::vector<CaMapPoint3D>& source = series == kItemSeries ? map3d_.items : map3d_.groups;
        if (on && run_.axes == 3 && !source.empty()) {
            // The coordinate this map does not show, from the 3-D point of the same label.
            const int choice = AxisChooser->currentIndex();
            // Must match the axis choice in Redraw2D: choice 0 shows axes 1 and 2 and hides z,
            // choice 1 hides y, choice 2 hides x.
            const auto hidden = [choice](const CaMapPoint3D& p) { return choice == 0 ? p.z : choice == 1 ? p.y : p.x; };
            double largest = 0;
            QHash<QString, int> value;
            for (const CaMapPoint3D& p : source) {
                // The largest absolute depth is found per series, so items and groups each have a
                // colour scale of their own.
                largest = std::max(largest, double(std::abs(hidden(p))));
                value.insert(p.label, hidden(p));
            }
            const QStringList labels = series == kItemSeries ? run_.itemsInUse : run_.groupsInUse;
            // The colours must follow the order in which Redraw2D passed the points, so the run's
            // lists lead here and the depth is looked up by label. A label without a 3-D point
            // counts as depth 0.
            for (const QString& label : labels)
                colours << DepthColor(value.value(label), largest);
        }
        mapView2D->setLabelColors(series, colours);
    }
}

// Recolours the points in the view by their depth in the cube, or gives them their plain colours
// again when on is false. Positions are not touched, and the axis end points behind the groups
// keep their colour.
void CorrespondenceWindow::ApplyDepthGradient3D(bool on)
{
    std::vector<ScatterPoint3D> points = mapView3D->points();
    const int items = ShowKeywords3->isChecked() ? int(map3d_.items.size()) : 0;
    const int groups = ShowGroups3->isChecked() ? int(map3d_.groups.size()) : 0;
    // Takes the range of one series and finds its own largest depth first, so a far group does not
    // weaken the items' colours. Both loops also stop at the end of the list.
    const auto colourRange = [&](int from, int count, const QColor& plain) {
        double largest = 0;
        for (int i = from; i < from + count && i < int(points.size()); ++i)
            largest = std::max(largest, std::abs(points[size_t(i)].z));
        for (int i = from; i < from + count && i < int(points.size()); ++i)
            points[size_t(i)].color = on ? DepthColor(points[size_t(i)].z, largest) : plain;
    };
    // The plain colours are those Redraw3D uses; change them in both places, or switching the
    // depth off gives other colours than a redraw.
    colourRange(0, items, QColor(30, 90, 200));
    colourRange(items, groups, QColor(200, 40, 40));
    mapView3D->setPoints(std::move(points));
}

// Opens the options for one map. The settings are read into both looks before the dialog is built,
// because its constructor fills the controls from the look. The dialog works directly on look2D or
// look3D, and each change comes back through applyLooks.
void CorrespondenceWindow::EditChart(bool threeD)
{
    CorrespondenceChartOptions::ReadSavedSetting(settings_, look2D, QStringLiteral("Chart1"));
    CorrespondenceChartOptions::ReadSavedSetting(settings_, look3D, QStringLiteral("Chart2"));
    applyLooks();
    CorrespondenceChartOptions dialog(
        settings_, threeD ? look3D : look2D, threeD ? QStringLiteral("Chart2") : QStringLiteral("Chart1"),
        [this] { applyLooks(); }, this);
    // execDialog, when set, takes the place of the modal loop. The dialog is a local object, so it
    // must not be kept beyond the call.
    if (execDialog)
        execDialog(dialog);
    else
        dialog.exec();
}

// Recording is possible only while the map swings. Stopping the swing unticks the video button,
// and its toggled signal then ends the recording.
void CorrespondenceWindow::AnimateClick(bool on)
{
    mapView3D->setAnimated(on);
    VideoBtn->setEnabled(on);
    if (!on && VideoBtn->isChecked())
        VideoBtn->setChecked(false);
}

// Starts or ends a recording. recorder_ exists exactly while one is running, so ending twice does
// no harm. When ending, ask chooses between offering to save the video and deleting its temporary
// file.
void CorrespondenceWindow::VideoBtnClick(bool on, bool ask)
{
    if (on) {
        recorder_ = std::make_unique<MapVideoRecorder>(mapView3D, videoTempPath);
        QString error;
        // On failure the recorder is dropped and the button goes back up with its signal blocked,
        // so the button never shows a recording that is not running.
        if (!recorder_->start(&error)) {
            recorder_.reset();
            const QSignalBlocker block(VideoBtn);
            VideoBtn->setChecked(false);
            if (showError)
                showError(error);
            return;
        }
        // Must be kept before the blinking starts, since blinkTimer_ overwrites the window title.
        savedCaption_ = windowTitle();
        blinkTimer_->start();
        return;
    }
    if (!recorder_)
        return;
    // The timer stops before the caption is restored, or a later tick could replace it while the
    // save dialog is open.
    blinkTimer_->stop();
    setWindowTitle(savedCaption_);
    // The recording ends before the file is saved or removed, and the recorder is kept until then
    // because it knows the temporary path.
    recorder_->stop();
    if (ask)
        recorder_->saveAs(this);
    else
        QFile::remove(recorder_->tempPath());
    recorder_.reset();
}

// Ends a running recording from code. The button's signal is blocked because its handler would
// call VideoBtnClick without this ask value.
void CorrespondenceWindow::stopRecording(bool ask)
{
    if (!recorder_)
        return;
    {
        const QSignalBlocker block(VideoBtn);
        VideoBtn->setChecked(false);
    }
    VideoBtnClick(false, ask);
}

// The target of spreadTimer_. Only the map of the current page is spread; the 3-D map gets its
// turn when its page is opened, which starts the timer again.
void CorrespondenceWindow::spreadCurrentMap()
{
    if (Pages->currentWidget() == Page3D) {
        if (Spread3D->isChecked()) {
            SpreadOverlappingItems(kItemSeries, true);
            SpreadOverlappingItems(kGroupSeries, true);
        }
    } else if (Spread2D->isChecked()) {
        SpreadOverlappingItems(kItemSeries, false);
        SpreadOverlappingItems(kGroupSeries, false);
    }
}

// Takes an entry out of the table and repeats the whole analysis, since the scores of all other
// entries depend on it. The 2-D axis choice goes back to the first as a result.
void CorrespondenceWindow::removeEntry(const QString& label, bool isGroup)
{
    if (isGroup)
        table_.removeGroup(label);
    else
        table_.removeItem(label);
    ComputePCO(true);
}

// Builds the text for the list beside the map. The groups are sorted; the items stay in the order
// labelsAt gives.
QString CorrespondenceWindow::itemsAtText(const QPoint& mapPosition) const
{
    const QList<QStringList> found = mapView2D->labelsAt(mapPosition);
    QStringList groups = found.value(kGroupSeries);
    groups.sort();
    QStringList lines { tr("CLASSES") };
    // Matters only on a one-axis map, where all points lie on one line: groups are listed if the
    // pointer is within 30 pixels of half the map's height. For a map 600 high that is 270 to 330.
    const bool nearMiddle = std::abs(mapPosition.y() - mapView2D->height() / 2) <= 30;
    if (run_.axes > 1 || nearMiddle)
        for (const QString& g : groups)
            lines << QStringLiteral("   ") + g;
    lines << QString() << tr("ITEMS");
    for (const QString& i : found.value(kItemSeries))
        lines << QStringLiteral("   ") + i;
    return lines.join(QLatin1Char('\n'));
}

// Builds the menu for the labels under the pointer, or returns null if there are none, which lets
// the caller pass the click on to the map. The menu deletes itself when it closes, so the caller
// shows it and does not keep it.
QMenu* CorrespondenceWindow::pointMenu(const QPoint& mapPosition)
{
    const QList<QStringList> found = mapView2D->labelsAt(mapPosition);
    const QStringList groups = found.value(kGroupSeries), items = found.value(kItemSeries);
    if (groups.isEmpty() && items.isEmpty())
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QMenu* remove = menu->addMenu(tr("Remove"));
    for (const QString& g : groups)
        remove->addAction(g, this, [this, g] { removeEntry(g, true); });
    if (!groups.isEmpty() && !items.isEmpty())
        remove->addSeparator();
    for (const QString& i : items)
        remove->addAction(i, this, [this, i] { removeEntry(i, false); });
    // Adds one submenu with an action per item. With onlyWords, entries that isCategory recognises
    // are left out, and a chosen word is also removed from the analysis after the hook has run.
    const auto addSub = [&](const QString& title, const std::function<void(const QString&)>& hook, bool onlyWords) {
        QMenu* sub = menu->addMenu(title);
        for (const QString& i : items) {
            if (onlyWords && hooks_.isCategory && hooks_.isCategory(i))
                continue;
            QAction* a = sub->addAction(i);
            // hook is copied into the handler, because the reference is only good during this call
            // while the menu lives on.
            connect(a, &QAction::triggered, this, [this, hook, a, onlyWords] {
                const QString word = stripAmpersands(a->text());
                if (hook)
                    hook(word);
                if (onlyWords)
                    removeEntry(word, false);
            });
        }
        // A command with no items or without a hook stays in the menu but cannot be opened.
        sub->setEnabled(!sub->isEmpty() && bool(hook));
        return sub;
    };
    addSub(tr("Keyword-In-Context"), hooks_.keywordInContext, false);
    addSub(tr("Keyword Retrieval"), hooks_.keywordRetrieval, false);
    addSub(tr("Plot"), hooks_.plot, false);
    QMenu* exclusion = addSub(tr("To Exclusion List"), hooks_.toExclusionList, true);
    // Unlike the other submenus this one disappears when empty, as happens when every item under
    // the pointer is a category.
    exclusion->menuAction()->setVisible(!exclusion->isEmpty());
    return menu;
}

// Does the first analysis. Show events also come when a minimised window is restored, and
// firstShow_ keeps those from starting over.
void CorrespondenceWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!firstShow_)
        return;
    firstShow_ = false;
    // A group or item with no count (the crosstab can hold them) would stop the analysis: leave them
    // out first; the statistics list them.
    table_.dropEmpty();
    Pages->setCurrentIndex(0);
    // A trial run without drawing finds out whether there is anything to map.
    if (!ComputePCO(false)) {
        // Nothing to map (a single group, say): its message once, and no empty window after it.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    GroupSlider->setValue(0);
    ComputePCO(true);
    GroupSlider3->setValue(0);
    const bool reports = reportStoreOpen && reportStoreOpen();
    // The report buttons make sense only with an open report store, which is checked once, at the
    // first show.
    for (QToolButton* b : { Keep2D, Keep3D, KeepStat })
        b->setVisible(reports);
    FitFormToMonitor(this, true);
    // The labels' places are known only after the final window size is set, so spreading is left
    // to the timer.
    spreadTimer_->start();
}

// Watches both maps for resizing and the 2-D viewport for the mouse. The filter is installed
// before spreadTimer_ is created, hence the test of the pointer.
bool CorrespondenceWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (spreadTimer_ && (watched == mapView3D || watched == mapView2D->viewport()) && event->type() == QEvent::Resize)
        spreadTimer_->start();
    if (watched == mapView2D->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            // Small moves are ignored to save work. From (100, 100), a move to (100, 104)
            // refreshes the list, one to (104, 100) does so only while the list is visible, and
            // one to (103, 103) does nothing. lastMove_ changes only on a refresh, so slow
            // movement adds up until it counts.
            const bool sideways = ItemList->isVisible() && std::abs(p.x() - lastMove_.x()) > 3;
            if (sideways || std::abs(p.y() - lastMove_.y()) >= 4) {
                lastMove_ = p;
                ItemList->setPlainText(itemsAtText(p));
            }
        } else if (event->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(event);
            // The right button always asks for the menu; the left one does so only when zooming is
            // off, since it then belongs to the zoom.
            if (me->button() == Qt::RightButton || (me->button() == Qt::LeftButton && !ZoomIn->isChecked())) {
                if (QMenu* menu = pointMenu(me->position().toPoint())) {
                    menu->popup(me->globalPosition().toPoint());
                    // Marks the press as handled, so the map does not also react to it. A press
                    // with no label under it goes on as usual.
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CorrespondenceWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F11) {
        // Flips only the full-screen bit, so a maximised window is still maximised after leaving
        // full screen.
        setWindowState(windowState() ^ Qt::WindowFullScreen);
        return;
    }
    if (event->key() == Qt::Key_D && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
        // The presentation look: large labels, thick axis lines, the 3-D map swinging.
        if (!Pages->isTabVisible(Pages->indexOf(Page3D)))
            return;
        look3D.markFont.size = 18;
        look3D.mark2Font.size = 18;
        look3D.marks2Color = winColor(255, 255, 0);
        applyLooks();
        // Set before Redraw3D, which copies the width into the axis lines.
        axisLineWidth_ = 2;
        Pages->setCurrentWidget(Page3D);
        Redraw3D();
        // Ticking the button runs AnimateClick, which starts the swing and enables the video
        // button. The 3-D page is already current by then, as ticksWanted requires.
        AnimateBtn->setChecked(true);
        return;
    }
    QDialog::keyPressEvent(event);
}

// On any page other than the 3-D one, this gives the 2-D map.
QImage CorrespondenceWindow::currentPicture()
{
    if (Pages->currentWidget() == Page3D)
        return mapView3D->renderImage(mapView3D->size());
    return mapView2D->picture();
}

// Both Copy buttons get a menu of their own from here; which map is copied is decided by the
// current page when an action is chosen.
QMenu* CorrespondenceWindow::copyMenu()
{
    auto* menu = new QMenu(this);
    menu->addAction(tr("Copy as bitmap"), this, [this] { copyMap(false); });
    menu->addAction(tr("Copy as Metafile"), this, [this] { copyMap(true); });
    return menu;
}

// Puts the current map on the clipboard, as a plain image or, with scalable, as SVG together with
// the image, so that a program that cannot read SVG still has something to paste.
void CorrespondenceWindow::copyMap(bool scalable)
{
    const QImage picture = currentPicture();
    if (!scalable) {
        QApplication::clipboard()->setImage(picture);
        return;
    }
    QByteArray svg;
    QBuffer buffer(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(picture.size());
    generator.setViewBox(QRect(QPoint(0, 0), picture.size()));
    QPainter painter(&generator);
    // The 2-D map is drawn as vectors. The 3-D map is placed in the SVG as a finished image, so it
    // does not gain sharpness when enlarged.
    if (Pages->currentWidget() == Page3D)
        painter.drawImage(0, 0, picture);
    else
        mapView2D->render(&painter);
    // The generator completes the SVG when painting ends, so svg may be read only after this.
    painter.end();
    auto* mime = new QMimeData;
    mime->setImageData(picture);
    mime->setData(QStringLiteral("image/svg+xml"), svg);
    // The clipboard takes ownership of the mime object, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(mime);
}

// Prints the text shown in Memo through a temporary document; cancelling the print dialog prints
// nothing.
void CorrespondenceWindow::printStatistics()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QStringList lines;
    // Five spaces before each line serve as a left margin.
    for (const QString& line : Memo->toPlainText().split(QLatin1Char('\n')))
        lines << QStringLiteral("     ") + line;
    QTextDocument doc;
    // Memo's fixed-width font is carried over, or the columns of the statistics would not line up
    // on paper.
    doc.setDefaultFont(Memo->font());
    doc.setPlainText(lines.join(QLatin1Char('\n')));
    doc.print(&printer);
}

} // namespace vx
