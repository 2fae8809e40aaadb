// Series chart window.
#include "crosstab/ui/SeriesChartWindow.h"

#include "common/environment/ProjectState.h"
#include "common/environment/TraceLog.h"
#include "common/settings/IniFile.h"
#include "common/ui/Chart.h"
#include "common/ui/StringGrid.h"
#include "common/ui/WindowPlacement.h"
#include "common/userio/Messages.h"
#include "crosstab/ui/ChartCommands.h"
#include "crosstab/ui/ChartDialogs.h"
#include "crosstab/ui/CrosstabWindow.h"
#include "crosstab/ui/ToolRow.h"
#include "data/project/DataModule.h"
#include "data/transform/VariableStatistics.h"
#include "data/ui/reports/ChartFile.h"
#include "data/ui/reports/ReportStores.h"
#include "engine/run/Session.h"
#include "mainwindow/ui/OutputCommands.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/RetrievalPort.h"

#include <QAbstractAxis>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vx
{

namespace
{

    // LoadOptions and SaveOptions both use this section name, so a change to it leaves the stored
    // type, size and position unread.
    const QString kSeriesChartWindowSection = QStringLiteral("Verbarix");

    // The ampersand is doubled because Qt takes a single one in menu text as the mark of a
    // shortcut letter: "R&d" becomes "Remove R&&D", which the menu shows as "Remove R&D".
    QString removeText(const QString& text)
    {
        QString t = text.toUpper();
        t.replace(QLatin1Char('&'), QStringLiteral("&&"));
        return QStringLiteral("Remove %1").arg(t);
    }

    // Where the stored options live: the open project's options file, and only when it exists.
    QString optionsFile(const ProjectState& project)
    {
        // An empty result covers both no options path and a path whose file does not exist.
        // LoadOptions and SaveOptions return at once on it, so saving does not create the file.
        const QString path = project.ProjectOptionsFile;
        return !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
    }

} // namespace

// The first series decides for the whole chart. The series kind is tested before the bar layout,
// so a stacked or percent layout counts only when the series is not horizontal bars, a line or a
// radar; what matches no test becomes vertical bars.
SeriesChartKind SeriesKindOfChart(const Chart& chart)
{
    const QString kind = chart.seriesData(0).kind;
    if (kind == QLatin1String("hbar"))
        return SeriesChartKind::HorizontalBars;
    if (kind == QLatin1String("line"))
        return SeriesChartKind::Lines;
    if (kind == QLatin1String("radar"))
        return SeriesChartKind::Radar;
    if (chart.barLayout() == Chart::BarLayout::Stacked)
        return SeriesChartKind::Stacked;
    if (chart.barLayout() == Chart::BarLayout::Percent)
        return SeriesChartKind::Stacked100;
    return SeriesChartKind::VerticalBars;
}

// Builds the chart, toolbar and menus but draws no data: the caller fills the window with setData,
// and the project's stored options wait for the first showEvent. The chart must exist before
// chartCommands_ and the copy menu, which are given a reference to it.
SeriesChartWindow::SeriesChartWindow(Session& session, QWidget* parent)
    : QDialog(parent)
    , session_(session)
{
    setWindowTitle(tr("Chart"));
    setMinimumSize(600, 400);
    resize(764, 480);
    auto* layout = new QVBoxLayout(this);
    // The chart first: the toolbar's copy menu and commands act on it.
    chart_ = new Chart(this);
    chart_->setObjectName(QStringLiteral("BarChart"));
    chart_->setLegendVisible(true);
    chart_->chart()->legend()->setAlignment(Qt::AlignBottom);
    QFont title = chart_->chart()->titleFont();
    title.setBold(true);
    title.setPixelSize(16);
    chart_->chart()->setTitleFont(title);
    chart_->setContextMenuPolicy(Qt::DefaultContextMenu);
    chartCommands_ = std::make_unique<ChartCommands>(*chart_, session_.settings(), session_.data().Reports());
    toolbar_ = new QWidget(this);
    toolbar_->setObjectName(QStringLiteral("Panel3"));
    auto* row = new QHBoxLayout(toolbar_);
    row->setContentsMargins(0, 0, 0, 0);
    kinds_ = new QButtonGroup(this);
    // Each button's id in the group is its SeriesChartKind as a number. idClicked, kindButton and
    // showKind convert between the two by a plain cast, so each kind needs a button here.
    const struct {
        const char* name;
        const char* text;
        const char* hint;
        SeriesChartKind kind;
    } buttons[] = { { "isVbar", "Bars", "Vertical barchart", SeriesChartKind::VerticalBars },
        { "isHBar", "H-bars", "Horizontal barchart", SeriesChartKind::HorizontalBars },
        { "isLineChart", "Lines", "Line chart", SeriesChartKind::Lines },
        { "isStacked", "Stack", "Stacked bar chart", SeriesChartKind::Stacked },
        { "Stacked100", "100%", "Stacked %100 bar chart", SeriesChartKind::Stacked100 },
        { "RadarBtn", "Radar", "Radar chart", SeriesChartKind::Radar } };
    for (const auto& b : buttons) {
        QToolButton* t = AddToolButton(row, b.name, QLatin1String(b.text), QLatin1String(b.hint));
        t->setCheckable(true);
        kinds_->addButton(t, int(b.kind));
    }
    // Checking a button from code does not emit idClicked, so this does not set off a draw before
    // there is data.
    kinds_->button(int(SeriesChartKind::VerticalBars))->setChecked(true);
    connect(kinds_, &QButtonGroup::idClicked, this, [this](int id) { showKind(SeriesChartKind(id)); });
    row->addStretch();

    connect(AddToolButton(row, "ReorderBtn", tr("Order"), tr("Reorder")), &QToolButton::clicked, this,
        [this] { Reorder(); });
    labelButton_ = AddLabelAngleButton(row, [this](int mode) { SetAngle(mode); });
    switch_ = AddToolButton(row, "Switch", tr("Swap"), tr("Exchange variables"));
    connect(switch_, &QToolButton::clicked, this, [this] { Switch(); });
    view3D_ = AddToolButton(row, "View3D", QStringLiteral("3D"), tr("3D View"));
    view3D_->setPopupMode(QToolButton::InstantPopup);
    auto* menu3D = new QMenu(view3D_);
    menu3D->setObjectName(QStringLiteral("PopupMenu4"));
    // The number is the type View3DClick takes: 2 for series side by side in depth, 1 for series
    // behind each other, 0 for flat. The entry without text becomes a separator. QT_TR_NOOP only
    // marks the texts; tr in the loop translates them.
    const std::pair<const char*, int> types[] = { { QT_TR_NOOP("3D Clustered"), 2 }, { QT_TR_NOOP("3D Columns"), 1 },
        { nullptr, -1 }, { QT_TR_NOOP("2D Barchart"), 0 } };
    for (const auto& [text, type] : types) {
        if (!text) {
            menu3D->addSeparator();
            continue;
        }
        // The type is copied into the lambda by name, since C++17 does not let a lambda capture a
        // structured binding directly.
        connect(menu3D->addAction(tr(text)), &QAction::triggered, this, [this, type = type] { View3DClick(type); });
    }
    view3D_->setMenu(menu3D);
    connect(AddToolButton(row, "SpeedButton1", tr("Edit"), tr("Edit chart")), &QToolButton::clicked, this,
        [this] { EditChart(); });
    connect(AddToolButton(row, "ElGraphicButton1", tr("Palette"), tr("Choose color palette")), &QToolButton::clicked,
        this, [this] { ChoosePalette(); });
    QToolButton* copy = AddToolButton(row, "CopyChart", tr("Copy"), tr("Copy to clipboard"));
    AddChartCopyMenu(*copy, *chart_);
    keep_ = AddToolButton(
        row, "Keep1", tr("Report"), tr("Append table to report\nPress SHIFT key to edit/enter description"));
    // Hidden until showEvent finds the report store open.
    keep_->hide();
    connect(keep_, &QToolButton::clicked, this, [this] { chartCommands_->appendToReport(reportTitle()); });
    connect(AddToolButton(row, "SpeedButton2", tr("Save"), tr("Save chart")), &QToolButton::clicked, this,
        [this] { chartCommands_->save(); });
    connect(AddToolButton(row, "HelpBtn", tr("Print"), tr("Print chart")), &QToolButton::clicked, this,
        [this] { chartCommands_->print(); });
    open_ = AddToolButton(row, "SpeedButton4", tr("Open"), tr("Open chart"));
    open_->hide();
    connect(open_, &QToolButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), tr("Verbarix chart (*.VXX)"));
        if (!path.isEmpty())
            OpenChart(path);
    });
    layout->addWidget(toolbar_);

    layout->addWidget(chart_, 1);
    connect(chart_, &Chart::pointClicked, this, &SeriesChartWindow::pointClicked);

    // One menu serves every point. Its three actions start without text; pointClicked fills the
    // texts in and stores the series and point, which the handlers read only when an action is
    // triggered.
    pointMenu_ = new QMenu(this);
    pointMenu_->setObjectName(QStringLiteral("PopupMenu2"));
    searchAction_ = pointMenu_->addAction(QString());
    connect(searchAction_, &QAction::triggered, this, [this] { Search(clickedSeries_, clickedPoint_); });
    pointMenu_->addSeparator();
    removePointAction_ = pointMenu_->addAction(QString());
    connect(removePointAction_, &QAction::triggered, this, [this] { RemovePoint(clickedPoint_); });
    removeSeriesAction_ = pointMenu_->addAction(QString());
    connect(removeSeriesAction_, &QAction::triggered, this, [this] { RemoveSeries(clickedSeries_); });

    // The chart's own menu: the copies and "Hide menus".
    auto* chartMenu = new QMenu(this);
    chartMenu->setObjectName(QStringLiteral("PopupMenu1"));
    connect(chartMenu->addAction(tr("Copy as bitmap")), &QAction::triggered, this,
        [this] { chartCommands_->copyBitmap(); });
    connect(chartMenu->addAction(tr("Copy as Metafile")), &QAction::triggered, this,
        [this] { chartCommands_->copyMetafile(); });
    chartMenu->addSeparator();
    QAction* hide = chartMenu->addAction(tr("Hide menus"));
    hide->setCheckable(true);
    connect(hide, &QAction::toggled, this, [this](bool on) { HideMenus(on); });
    // With this policy Qt emits customContextMenuRequested, to which the menu is tied below. The
    // position comes in the chart's coordinates and has to be mapped to the screen for popup.
    chart_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(chart_, &QWidget::customContextMenuRequested, this,
        [this, chartMenu](const QPoint& at) { chartMenu->popup(chart_->mapToGlobal(at)); });
    settings_.read(session_.settings());
    settings_.zoom = 73; // the series chart's 3-D view is drawn smaller than the frequency chart's
    // A new chart takes the palette last chosen for any chart; a chart file read later brings its own.
    chart_->setPalette(LastChosenPalette(session_.settings()));
}

// The window's size, position and legend are still there to be read here, as members and the base
// class are destroyed only after this body. No exception may leave a destructor, or the program
// would terminate, hence the catch of everything.
SeriesChartWindow::~SeriesChartWindow()
{
    WriteTraceLog(QStringLiteral("GD Start"));
    try {
        SaveOptions();
    } catch (...) {
        // Options that cannot be written are not worth a message while the window closes.
    }
}

// With the execDialog hook set, the hook runs the dialog and supplies the result; otherwise the
// dialog runs modally. Callers compare the result with QDialog::Accepted.
int SeriesChartWindow::runDialog(QDialog& dialog)
{
    return execDialog ? execDialog(dialog) : dialog.exec();
}

// The window works on its own copy: exchanging, reordering and removing change data_, not the
// caller's data.
void SeriesChartWindow::setData(const SeriesData& data)
{
    // The flag follows the data the window shows: a new chart starts as the caller filled it, so that
    // a point's search takes its keyword from the series.
    data_ = data;
    data_.exchanged = false;
    draw();
}

// From here on the given range replaces the one worked out from the data, and it holds through
// later redraws because draw calls applyValueAxis again. It may be called before there are series;
// the numbers are then kept for the next draw.
void SeriesChartWindow::setValueAxis(double minimum, double maximum, double increment, const QString& labelFormat)
{
    axisFixed_ = true;
    axisMinimum_ = minimum;
    axisMaximum_ = maximum;
    axisIncrement_ = increment;
    axisFormat_ = labelFormat;
    applyValueAxis();
}

void SeriesChartWindow::setStackedOffered(bool offered)
{
    kindButton(SeriesChartKind::Stacked)->setVisible(offered);
    kindButton(SeriesChartKind::Stacked100)->setVisible(offered);
}

QToolButton* SeriesChartWindow::kindButton(SeriesChartKind kind) const
{
    return qobject_cast<QToolButton*>(kinds_->button(int(kind)));
}

// Keeps the button in step when the kind is set from code, as OpenChart does. After a click the
// button is already checked, and setChecked does not emit idClicked, so the two cannot call each
// other in a loop.
void SeriesChartWindow::showKind(SeriesChartKind kind)
{
    kind_ = kind;
    kinds_->button(int(kind))->setChecked(true);
    draw();
}

// Rebuilds the whole chart from data_ and kind_. Changes to the data or the kind end here rather
// than touching single series, so whatever must survive a redraw has to live in a member or be
// carried over as the title and palette are.
void SeriesChartWindow::draw()
{
    const QString title = chart_->titleText();
    const int palette = chart_->palette();
    chart_->clearSeries();
    chart_->setPalette(palette);
    const bool horizontal = kind_ == SeriesChartKind::HorizontalBars;
    // The default case matters as much as the others: it takes back a stacked or percent layout
    // left by the kind shown before.
    switch (kind_) {
    case SeriesChartKind::Stacked:
        chart_->setBarLayout(Chart::BarLayout::Stacked);
        break;
    case SeriesChartKind::Stacked100:
        chart_->setBarLayout(Chart::BarLayout::Percent);
        break;
    default:
        chart_->setBarLayout(Chart::BarLayout::SideBySide);
        break;
    }
    chart_->setLineMarkersVisible(kind_ == SeriesChartKind::Lines);
    chart_->setRadarFill(radarFill_, radarTransparency_);
    // Stacked and 100% charts add the same vertical bar series as plain bars; only the layout set
    // above tells them apart.
    for (const ChartSeries& s : data_.series) {
        if (kind_ == SeriesChartKind::Lines)
            chart_->addCategoryLineSeries(s.title, data_.labels, s.values);
        else if (kind_ == SeriesChartKind::Radar)
            chart_->addRadarSeries(s.title, data_.labels, s.values);
        else
            chart_->addBarSeries(s.title, data_.labels, s.values, horizontal);
    }
    // Horizontal bars list the first item on top.
    chart_->axes().setCategoryReversed(Chart::Axis::Left, horizontal);
    // A title already on the chart wins over data_.title, so that one changed on the chart is kept
    // when the kind changes or a point is removed.
    chart_->setTitleText(title.isEmpty() ? data_.title : title);
    // A radar chart has no left and bottom axes to carry titles, a value range or angled labels.
    if (kind_ != SeriesChartKind::Radar) {
        // The value axis is the bottom one for horizontal bars; the titles go with it.
        chart_->axes().setTitle(horizontal ? Chart::Axis::Bottom : Chart::Axis::Left, data_.leftTitle);
        chart_->axes().setTitle(horizontal ? Chart::Axis::Left : Chart::Axis::Bottom, data_.bottomTitle);
        // The right axis carries no values: its title names what the series (the legend's entries) are.
        if (!data_.rightTitle.isEmpty())
            chart_->axes().setTitle(Chart::Axis::Right, data_.rightTitle);
        applyValueAxis();
        applyLabelMode();
    }
    // The label button works on the bottom axis, which holds the categories only for vertical
    // bars, stacks and lines.
    labelButton_->setVisible(kind_ != SeriesChartKind::HorizontalBars && kind_ != SeriesChartKind::Radar);
    switch_->setEnabled(data_.series.size() > 1);
}

// Sets range, increment and label format of the value axis, either from setValueAxis or from the
// data. Without fixed values zero stays inside the range and a tenth is added beyond the extremes:
// values from 5 to 40 give 0 to 44, values from -2 to 3 give -2.2 to 3.3. With no series or a
// radar chart it does nothing.
void SeriesChartWindow::applyValueAxis()
{
    if (chart_->seriesCount() == 0 || kind_ == SeriesChartKind::Radar)
        return;
    const Chart::Axis axis = kind_ == SeriesChartKind::HorizontalBars ? Chart::Axis::Bottom : Chart::Axis::Left;
    double low = axisFixed_ ? axisMinimum_ : std::min(0.0, data_.smallestValue() * 1.1);
    double high = axisFixed_ ? axisMaximum_ : std::max(0.0, data_.largestValue() * 1.1);
    // A step of 0 means that no increment is set below.
    double step = axisFixed_ ? axisIncrement_ : 0;
    if (kind_ == SeriesChartKind::Stacked) {
        // The bars reach the largest sum of one point.
        const double s = data_.largestPointSum();
        // With a fixed axis of 0 to 50 in steps of 5 and a largest sum of 120, the top becomes 132
        // and the step the larger of 5 and round(13.2), so 13. A sum of 45 fits and leaves the
        // axis as it was.
        if (s > high) {
            high = 1.1 * s;
            // As many ticks as the bars had, not the bars' increment over the taller axis.
            step = step > 0 ? std::max(step, std::round(high / 10)) : 0;
        }
    } else if (kind_ == SeriesChartKind::Stacked100) {
        // The bars show shares here, so the range and step of the values, fixed ones included, do
        // not apply.
        low = 0;
        high = 100;
        step = 10;
    }
    // An axis needs some length: when all values are 0 both ends come out as 0, and the range
    // becomes 0 to 1.
    if (high <= low)
        high = low + 1;
    chart_->axes().setRange(axis, low, high);
    if (step > 0)
        chart_->axes().setIncrement(axis, step);
    // The doubled percent sign prints as one in a printf format. Shares keep this format even when
    // the caller gave one for the values.
    if (kind_ == SeriesChartKind::Stacked100)
        chart_->axes().setLabelFormat(axis, QStringLiteral("%.0f%%"));
    else if (!axisFormat_.isEmpty())
        chart_->axes().setLabelFormat(axis, axisFormat_);
}

// The mode is kept because a redraw applies it again; an angle set on the axis alone would not be
// remembered for the next kind.
void SeriesChartWindow::SetAngle(int mode)
{
    labelMode_ = mode;
    applyLabelMode();
}

// Mode 0 keeps labels level and wrapped, 1 staggers them on two rows, and a larger number is the
// angle itself: 45 sets an angle of -45 and bold type.
void SeriesChartWindow::applyLabelMode()
{
    QAbstractAxis* axis = chart_->axes().axis(Chart::Axis::Bottom);
    const bool labelled = axis && kind_ != SeriesChartKind::HorizontalBars && kind_ != SeriesChartKind::Radar;
    // "Alternate" staggers the labels on two rows (drawn by the chart); "Horizontal" keeps them whole,
    // wrapped under their bars when wider than their place.
    chart_->axes().setWrappedLabels(false);
    // Wrapping and staggering are switched off before the return below, so a chart without
    // categories on the bottom axis does not keep them from the kind shown before.
    chart_->axes().setAlternateLabels(labelled && labelMode_ == 1);
    if (!labelled)
        return;
    axis->setLabelsAngle(labelMode_ > 1 ? -labelMode_ : 0);
    axis->setTruncateLabels(labelMode_ == 1);
    QFont font = chart_->axes().labelFont(Chart::Axis::Bottom);
    font.setBold(labelMode_ > 1);
    chart_->axes().setLabelFont(Chart::Axis::Bottom, font);
    chart_->axes().setWrappedLabels(labelMode_ == 0);
}

void SeriesChartWindow::Switch()
{
    data_.exchange();
    draw();
}

// The dialog's result is not looked at: whatever data() holds afterwards becomes the window's
// data, however the dialog was closed. Keeping the old order on a cancel is thus up to
// OrderDialog.
void SeriesChartWindow::Reorder()
{
    OrderDialog dialog(data_, this);
    runDialog(dialog);
    data_ = dialog.data();
    draw();
}

// Takes the point out of data_ itself, so it stays away when the kind changes. An index out of
// range is ignored.
void SeriesChartWindow::RemovePoint(int point)
{
    if (point < 0 || point >= data_.pointCount())
        return;
    data_.removePoint(point);
    draw();
}

void SeriesChartWindow::RemoveSeries(int series)
{
    if (series < 0 || series >= data_.series.size())
        return;
    data_.removeSeries(series);
    draw();
}

// Opens the point menu for whichever mouse button was used. The indices are checked against data_
// here because Search and the label lookups below use them unchecked.
void SeriesChartWindow::pointClicked(int series, int point, Qt::MouseButton, const QPoint& at)
{
    if (series < 0 || point < 0 || series >= data_.series.size() || point >= data_.pointCount())
        return;
    clickedSeries_ = series;
    clickedPoint_ = point;
    const PointSearch s = SearchOfPoint(data_, series, point);
    searchAction_->setText(tr("Search %1 in %2...").arg(s.keyword, s.value));
    // Without a search hook the item stays visible but cannot be chosen.
    searchAction_->setEnabled(bool(search));
    removePointAction_->setText(removeText(data_.labels[point]));
    removeSeriesAction_->setText(removeText(data_.series[series].title));
    // The position must be in screen coordinates, as popup expects. The shift puts the menu's
    // corner up and left of the click, so the pointer starts over the menu.
    pointMenu_->popup(at - QPoint(15, 15));
}

// The indices must be valid for data_. Without a hook or with an empty keyword nothing happens.
void SeriesChartWindow::Search(int series, int point)
{
    const PointSearch s = SearchOfPoint(data_, series, point);
    if (search && !s.keyword.isEmpty())
        search(s.keyword, s.value);
}

// type3D_ and settings_.view3D have to change together, because EditChart compares them to find
// out whether its dialog switched the view. A type outside 0 to 2 is moved to the nearest end.
void SeriesChartWindow::View3DClick(int type)
{
    // 3D columns stand the series behind each other, 3D clustered side by side; both drawn in depth.
    type3D_ = std::clamp(type, 0, 2);
    // The button opens a menu and is not checkable, so its pressed look is set by hand to show
    // that a 3-D view is on.
    view3D_->setDown(type3D_ != 0);
    settings_.view3D = type3D_ != 0;
    applyLook();
}

// type3D_ has the last word over the settings' look: the settings hold a single on/off flag, which
// cannot tell series behind each other (1) from series side by side (2).
void SeriesChartWindow::applyLook()
{
    BarLook look = settings_.look();
    look.view3D = type3D_ != 0;
    look.seriesInDepth = type3D_ == 1;
    chart_->layers().setBarLook(look);
}

// The values are kept as well as applied, since draw hands them to the chart on each rebuild.
// Transparency is held to 0 to 100.
void SeriesChartWindow::SetRadarFill(bool fill, int transparency)
{
    radarFill_ = fill;
    radarTransparency_ = std::clamp(transparency, 0, 100);
    chart_->setRadarFill(radarFill_, radarTransparency_);
}

// The dialog knows the 3-D view only as on or off. If that flag still agrees with type3D_ the type
// is left alone, so 3D columns (1) stay columns; if it changed, the type becomes 2 or 0. The look
// is applied again in either case, also after a cancel.
void SeriesChartWindow::EditChart()
{
    ChartOptionsDialog dialog(*chart_, int(kind_), settings_, this, kind_ == SeriesChartKind::HorizontalBars,
        kind_ == SeriesChartKind::Radar);
    dialog.showSeriesPages(kind_ == SeriesChartKind::Radar, radarFill_, radarTransparency_);
    // Radar settings reach the chart through this callback whenever the dialog calls it, apart
    // from the accepted branch below.
    dialog.radarChanged = [this](bool fill, int transparency) { SetRadarFill(fill, transparency); };
    if (runDialog(dialog) == QDialog::Accepted) {
        dialog.ApplyChartConfig();
        dialog.takeSettings(settings_);
    }
    // The dialog's 3D check turns the view on as clustered bars, or off.
    if (settings_.view3D != (type3D_ != 0))
        type3D_ = settings_.view3D ? 2 : 0;
    view3D_->setDown(type3D_ != 0);
    applyLook();
}

// An accepted palette goes to three places: the chart, the program settings, from which the
// constructor gives it to the next new chart, and settings_, which supplies the dialog's starting
// choice when the chart's palette is not above 0.
void SeriesChartWindow::ChoosePalette()
{
    PaletteDialog dialog(chart_->palette() > 0 ? chart_->palette() : settings_.palette, false, false, this);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    chart_->setPalette(dialog.palette());
    RememberChosenPalette(session_.settings(), dialog.palette());
    settings_.palette = dialog.palette();
}

// Kinds other than lines, the radar included, are titled as bar charts. Both texts go in by one
// arg call, so a "%1" inside reportWhat is not taken for a placeholder.
QString SeriesChartWindow::reportTitle() const
{
    return (kind_ == SeriesChartKind::Lines ? tr("Line chart %1 by %2") : tr("Barchart %1 by %2"))
        .arg(reportWhat, reportBy);
}

void SeriesChartWindow::HideMenus(bool hidden)
{
    toolbar_->setVisible(!hidden);
}

// Replaces the window's data, titles, palette and kind with those of a chart file. Both refusals
// come before the first change to the window, so after a message and a false result the old chart
// is still complete.
bool SeriesChartWindow::OpenChart(const QString& path)
{
    // Read into a chart of its own first: the chart shown stays when the file cannot be read.
    Chart probe;
    QString error;
    if (!LoadChartFile(path, probe, nullptr, &error, ReadLimitsFromSettings(session_.settings()).fileBytes)) {
        ShowErrorMessage(error);
        return false;
    }
    // A saved map (labelled points on two value axes) has no categories to draw as bars or lines.
    for (int i = 0; i < probe.seriesCount(); ++i)
        if (probe.seriesData(i).kind == QLatin1String("point")) {
            ShowErrorMessage(tr("%1 holds a map of points, which this chart window cannot show.")
                                 .arg(QDir::toNativeSeparators(path)));
            return false;
        }
    // Turns the file's chart back into SeriesData, so that a change of kind, an exchange or a
    // removal works on it as on a chart built from data.
    SeriesData read;
    read.title = probe.titleText();
    read.leftTitle = probe.axes().title(Chart::Axis::Left);
    read.bottomTitle = probe.axes().title(Chart::Axis::Bottom);
    for (int i = 0; i < probe.seriesCount(); ++i) {
        // The first series that has labels supplies them for the chart; those of later series are
        // not used.
        const ChartSeriesData d = probe.seriesData(i);
        if (read.labels.isEmpty())
            read.labels = d.labels;
        read.series.append({ d.title, d.values });
    }
    const SeriesChartKind kind = SeriesKindOfChart(probe);
    // draw puts leftTitle on the value axis, which is the bottom one for horizontal bars. A file
    // with "Count" at the bottom therefore needs the two titles swapped, or the redraw would put
    // "Count" on the category axis.
    if (kind == SeriesChartKind::HorizontalBars)
        std::swap(read.leftTitle, read.bottomTitle);
    data_ = read;
    // Set on the chart directly because draw prefers a title already there; otherwise the former
    // chart's title would stay.
    chart_->setTitleText(read.title);
    chart_->setPalette(probe.palette());
    // The 3-D view as stored: series behind each other, side by side, or flat.
    if (probe.layers().hasBarLook()) {
        settings_.takeLook(probe.layers().barLook());
        // Recovers the type from the two stored flags: flat gives 0, in depth with series behind
        // each other 1, in depth side by side 2. A file without a bar look leaves the current view
        // as it is.
        type3D_ = !probe.layers().barLook().view3D ? 0 : probe.layers().barLook().seriesInDepth ? 1 : 2;
        view3D_->setDown(type3D_ != 0);
        applyLook();
    }
    // Comes last, so the one redraw finds the data, title and palette in place.
    showKind(kind);
    return true;
}

// Restores kind, size, position and legend from the project's options file. A missing number falls
// back to the window's present value and a missing legend entry to visible. It does not redraw;
// showEvent does that when the kind has changed.
void SeriesChartWindow::LoadOptions()
{
    const QString path = optionsFile(session_.project());
    if (path.isEmpty())
        return;
    const IniFile ini(path);
    const int stored = ini.readInteger(kSeriesChartWindowSection, QStringLiteral("Graphic type"), int(kind_));
    // The stored number goes through StoredSeriesChartKind rather than a plain cast, because the
    // next line needs an id that has a button.
    kind_ = StoredSeriesChartKind(stored);
    kinds_->button(int(kind_))->setChecked(true);
    QRect r = geometry();
    r.setWidth(ini.readInteger(kSeriesChartWindowSection, QStringLiteral("Graphic width"), r.width()));
    r.setHeight(ini.readInteger(kSeriesChartWindowSection, QStringLiteral("Graphic Height"), r.height()));
    r.moveTop(ini.readInteger(kSeriesChartWindowSection, QStringLiteral("Graphic top"), r.top()));
    r.moveLeft(ini.readInteger(kSeriesChartWindowSection, QStringLiteral("Graphic Left"), r.left()));
    // A floor for very small stored sizes. The window's own minimum of 600 by 400 still applies in
    // setGeometry, so a stored width of 100 becomes 400 here and 600 on screen.
    r.setWidth(std::max(400, r.width()));
    r.setHeight(std::max(200, r.height()));
    setGeometry(r);
    KeepWindowOnScreen(this);
    chart_->setLegendVisible(ini.readBool(kSeriesChartWindowSection, QStringLiteral("Barchart Legend Checkbox"), true));
}

// Called from the destructor. The key names must stay the same as in LoadOptions, odd capitals
// included.
void SeriesChartWindow::SaveOptions() const
{
    const QString path = optionsFile(session_.project());
    if (path.isEmpty())
        return;
    IniFile ini(path);
    ini.writeInteger(kSeriesChartWindowSection, QStringLiteral("Graphic type"), int(kind_));
    ini.writeInteger(kSeriesChartWindowSection, QStringLiteral("Graphic width"), width());
    ini.writeInteger(kSeriesChartWindowSection, QStringLiteral("Graphic top"), y());
    ini.writeInteger(kSeriesChartWindowSection, QStringLiteral("Graphic Left"), x());
    ini.writeInteger(kSeriesChartWindowSection, QStringLiteral("Graphic Height"), height());
    ini.writeBool(
        kSeriesChartWindowSection, QStringLiteral("Barchart Legend Checkbox"), chart_->chart()->legend()->isVisible());
    ini.saveIfModified();
}

// Options are loaded at the first show only, so a later show does not undo a size or kind chosen
// since. A stored kind replaces one set with showKind before the window appeared. The report
// button is decided anew at each show, as the report store may have been opened or closed in
// between.
void SeriesChartWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    keep_->setVisible(session_.data().Reports().isSupplementOpen());
    if (!optionsLoaded_) {
        optionsLoaded_ = true;
        const SeriesChartKind before = kind_;
        LoadOptions();
        if (kind_ != before)
            draw();
    }
}

// F11 switches the toolbar and goes no further; other keys pass to QDialog, which keeps Escape
// closing the window.
void SeriesChartWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F11) {
        HideMenus(toolbar_->isVisible());
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vx

namespace vx
{

// Each chosen grid row becomes a series and each value column a point. Cells are addressed column
// first, with the column headings in row 0 and the item names in column 0. With 8 columns and a
// statistic shown, the last value column is 8 - 1 - 2 = 5, so columns 1 to 5 are charted.
SeriesData CrosstabRowsSeries(CrosstabWindow& crosstab, const QList<int>& rows)
{
    StringGrid& grid = *crosstab.CrossGrid;
    // The value columns: all but the item column and, while a statistic is shown, its two columns.
    const int last = grid.colCount() - 1 - (crosstab.statistic() != StatisticKind::None ? 2 : 0);
    SeriesData data;
    for (int c = 1; c <= last; ++c)
        data.labels.append(grid.cell(c, 0).trimmed());
    for (int r : rows) {
        ChartSeries s;
        s.title = grid.cell(0, r);
        // Runs over the same columns as the labels above, so that value and label positions match.
        for (int c = 1; c <= last; ++c)
            s.values.append(ChartCellValue(grid.cell(c, r)));
        data.series.append(s);
    }
    // For a combination, the axis title and chart title name both combined variables instead of
    // the single one chosen in CrossWith.
    const bool combination = crosstab.crossKind() == CrossKind::Combination;
    const QString with = crosstab.CrossWith->currentText();
    const QString what = crosstab.CrossWhat->currentIndex() == 1
        ? QCoreApplication::translate("SeriesChartWindow", " occurrence")
        : QCoreApplication::translate("SeriesChartWindow", " frequency");
    data.leftTitle = crosstab.DisplayStat->currentText();
    data.bottomTitle
        = combination ? crosstab.state().combinedA + QStringLiteral(" & ") + crosstab.state().combinedB : with;
    data.rightTitle = QCoreApplication::translate("SeriesChartWindow", "Categories");
    data.title = combination ? QCoreApplication::translate("SeriesChartWindow", "%1 by %2 x %3")
                                   .arg(what, crosstab.state().combinedA, crosstab.state().combinedB)
                             : QCoreApplication::translate("SeriesChartWindow", "%1 by %2").arg(what, with);
    return data;
}

// Fills a window for the statistics' crosstab but leaves showing it to the caller: flat vertical
// bars with marks and a fixed axis starting at 0.
void PrepareStatisticsCrosstabChart(SeriesChartWindow& window, const CrosstabChartInput& input)
{
    SeriesData data;
    data.labels = input.labels;
    // The titles set the number of series. A title without a matching entry in values gets an
    // empty default instead of an access out of range.
    for (qsizetype i = 0; i < input.titles.size(); ++i)
        data.series.append({ input.titles.at(i), input.values.value(i) });
    data.leftTitle = input.leftTitle;
    data.bottomTitle = input.bottomTitle;
    data.rightTitle = input.rightTitle;
    window.setData(data);
    window.View3DClick(0);
    window.showKind(SeriesChartKind::VerticalBars);
    window.chart()->setMarksVisible(true);
    // Increments below 1 need a decimal on the axis.
    const QString format = (input.increment < 1 ? QStringLiteral("%.1f") : QStringLiteral("%.0f"))
        + (input.percent ? QStringLiteral("%%") : QString());
    // A maximum or increment that is not positive is replaced by 1 and 0.1. The format was chosen
    // from the original increment, and an increment of 0 already gives one decimal, which suits
    // steps of 0.1.
    window.setValueAxis(0, input.maximum > 0 ? input.maximum : 1, input.increment > 0 ? input.increment : 0.1, format);
    window.reportWhat = input.leftTitle;
    window.reportBy = input.bottomTitle;
}

// The window lives on the stack for one modal run. Its search hook may therefore hold the crosstab
// by reference, as the crosstab outlasts it.
void ShowCrosstabRowsChart(CrosstabWindow& crosstab, const QList<int>& rows)
{
    SeriesChartWindow window(crosstab.session(), &crosstab);
    const SeriesData data = CrosstabRowsSeries(crosstab, rows);
    window.setData(data);
    const DisplayKind display = crosstab.display();
    const ValueAxisRange axis = CrosstabRowsAxis(data.smallestValue(), data.largestValue());
    // The combined display of cases or rate gets no percent sign while the first entry of
    // CrossWhat is chosen.
    const bool percent = isPercent(display)
        && !(display == DisplayKind::PercentOfCasesOrRate && crosstab.CrossWhat->currentIndex() == 0);
    // Counts are whole numbers; the other displays take the grid's decimals.
    const int decimals = display == DisplayKind::Count
        ? 0
        : std::clamp(crosstab.session().optionStore().intValue(QStringLiteral("PctDecimals")), 0, 3);
    // Builds a printf format from its parts: a percentage with one decimal gives "%.1f%%", which
    // prints 12.5 as "12.5%". A stored decimals option of 5 counts as 3.
    window.setValueAxis(axis.minimum, axis.maximum, axis.increment,
        QStringLiteral("%.") + QString::number(decimals) + QStringLiteral("f")
            + (percent ? QStringLiteral("%%") : QString()));
    // Residuals can be negative, so stacked sums and shares of 100 would say nothing about them;
    // both stacked buttons are hidden.
    const bool residual = display == DisplayKind::StandardizedResidual || display == DisplayKind::AdjustedResidual;
    window.setStackedOffered(!residual);
    window.reportWhat = crosstab.CrossWhat->currentText();
    window.reportBy = crosstab.CrossWith->currentText();
    window.execDialog = crosstab.execDialog;
    // A point's documents: the keyword under the crossed variable's value (both values of a combination).
    window.search = [&crosstab](const QString& keyword, const QString& value) {
        // Without a retrieval port the search does nothing.
        if (RetrievalPort* retrieval = retrievalPort())
            retrieval->RetrieveCodes(keyword, 1, QString(), 1, crosstab.columnFilter(value), 1);
    };
    // Either way the call has to return before the function ends, since the window is then
    // destroyed and its destructor stores its options.
    if (crosstab.execDialog)
        crosstab.execDialog(window);
    else
        window.exec();
}

} // namespace vx
