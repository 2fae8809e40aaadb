// Frequency chart window: reading the grid rows, the five kinds, the bar settings, the temporary chart
// files around a modal use, and docking.
#include "crosstab/ui/FrequencyChartWindow.h"

#include "common/environment/ProgramState.h"
#include "common/environment/TraceLog.h"
#include "common/settings/Settings.h"
#include "common/strings/StringUtils.h"
#include "common/ui/Chart.h"
#include "common/ui/WordCloud.h"
#include "common/ui/WrappingBarLayout.h"
#include "common/userio/Messages.h"
#include "crosstab/charts/ChartScales.h"
#include "crosstab/ui/ChartCommands.h"
#include "crosstab/ui/ChartDialogs.h"
#include "crosstab/ui/TagOptionsDialog.h"
#include "data/ui/reports/ChartFile.h"
#include "engine/run/Session.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace vx
{

namespace
{

    const QString kBarChart = QStringLiteral("BARCHART");

    // The C locale is tried first, so "1.5" reads as 1.5 whatever the user's regional settings
    // are; text it refuses gets a second try under the user's own locale. Infinity and
    // not-a-number also come back as 0, which keeps the maximum and the axis range computed in
    // fillSeries finite.
    double cellNumber(const QString& cell)
    {
        const QString t = cell.trimmed();
        if (t.isEmpty())
            return 0;
        bool ok = false;
        double v = QLocale::c().toDouble(t, &ok);
        if (!ok)
            v = QLocale().toDouble(t, &ok);
        // A cell that is not a number charts as 0, like an empty one.
        return ok && std::isfinite(v) ? v : 0;
    }

} // namespace

// Turns one tab-separated grid row into a label and a value, where choice is the index of the
// selected entry in the plot chooser. Percent signs are stripped from the whole row before it is
// split, so "12.5%" can be read as a number, but a label containing a percent sign loses it too.
ChartPoint FrequencyChartPoint(const QString& row, ChartSource source, int choice)
{
    const QStringList f = QString(row).remove(QLatin1Char('%')).split(QLatin1Char('\t'));
    // Fields are counted from 1, and a number outside the row gives an empty string. A short row
    // therefore charts as 0 instead of reading past the list.
    auto field = [&f](int n) { return n >= 1 && n <= f.size() ? f[n - 1] : QString(); };
    ChartPoint p;
    switch (source) {
    case ChartSource::WordGrid:
        p.label = field(1);
        // The first six choices map to consecutive fields: choice 0 reads field 2 and choice 5
        // reads field 7. The two extra entries added by GetDataAndChart skip fields 8 and 9:
        // choice 6 reads field 10 and choice 7 reads field 11. Changing the order of the chooser's
        // entries means changing this mapping as well.
        p.value = cellNumber(field(choice >= 6 ? choice + 4 : choice + 2));
        break;
    case ChartSource::PhraseGrid:
        p.label = field(1);
        // The phrase chooser has three entries without a gap, so choices 0 to 2 read fields 2 to
        // 4.
        p.value = cellNumber(field(choice + 2));
        break;
    case ChartSource::PairGrid:
        // A pair has two names and a single charted number, so the choice is ignored and field 3
        // is always used.
        p.label = field(1) + QStringLiteral(" * ") + field(2);
        p.value = cellNumber(field(3));
        break;
    }
    return p;
}

// Rotation, elevation, zoom, perspective and gradient are not among the stored keys. They last
// only as long as this object, or travel with a chart file through takeLook.
void BarSettings::read(const Settings& settings)
{
    view3D = settings.readBool(kBarChart, QStringLiteral("3D"), false);
    barWidth = settings.readInteger(kBarChart, QStringLiteral("BarWidth"), 70);
    barDepth = settings.readInteger(kBarChart, QStringLiteral("BarDepth"), 100);
    dark3D = settings.readBool(kBarChart, QStringLiteral("Dark3D"), true);
    outline = settings.readBool(kBarChart, QStringLiteral("Outline"), false);
    // The color is one integer with red in the lowest byte, as look() unpacks it. The default
    // 12632256 is 0xC0C0C0, which gives 192 for each of red, green and blue, a light gray.
    outlineColor = quint32(settings.readInteger(QStringLiteral("Barchart"), QStringLiteral("Outline Color"), 12632256));
    style = settings.readInteger(kBarChart, QStringLiteral("Style"), 0);
    // Valid styles run from 0 to 14; a stored number outside that range falls back to 0 rather
    // than reaching the drawing code.
    if (style > 14 || style < 0)
        style = 0;
    palette = settings.readInteger(QStringLiteral("Bar Chart"), QStringLiteral("Palette"), 2);
    colorEach = settings.readBool(QStringLiteral("Bar Chart"), QStringLiteral("Color Each"), true);
}

void BarSettings::write(Settings& settings) const
{
    settings.writeInteger(kBarChart, QStringLiteral("Palette"), palette);
    settings.writeBool(kBarChart, QStringLiteral("3D"), view3D);
    settings.writeInteger(kBarChart, QStringLiteral("BarWidth"), barWidth);
    settings.writeInteger(kBarChart, QStringLiteral("BarDepth"), barDepth);
    settings.writeBool(kBarChart, QStringLiteral("Dark3D"), dark3D);
    settings.writeBool(kBarChart, QStringLiteral("Outline"), outline);
    settings.writeInteger(QStringLiteral("Barchart"), QStringLiteral("Outline Color"), int(outlineColor));
    settings.writeInteger(kBarChart, QStringLiteral("Style"), style);
}

// Builds the drawing parameters for the bar layer. The palette and the color-each flag are not
// part of them: the palette goes to the chart through setPalette, and the flag is passed when
// fillSeries adds the bar series. A change to that flag therefore shows only after the series is
// rebuilt.
BarLook BarSettings::look() const
{
    BarLook l;
    l.view3D = view3D;
    l.rotation = rotation;
    l.elevation = elevation;
    l.orthogonal = orthogonal;
    l.zoom = zoom;
    l.depthPercent = depthPercent;
    l.perspective = perspective;
    l.depth = barDepth;
    l.darkSides = dark3D;
    l.style = style;
    l.gradient = gradient;
    l.barWidth = barWidth;
    l.outline = outline;
    // Red sits in bits 0 to 7, green in 8 to 15 and blue in 16 to 23, the reverse of the usual
    // RRGGBB reading. A stored 255 is therefore pure red, not blue.
    l.outlineColor
        = QColor(int(outlineColor & 0xFF), int((outlineColor >> 8) & 0xFF), int((outlineColor >> 16) & 0xFF));
    return l;
}

// The inverse of look(), used when a chart file brings its own look back. A field added to one of
// the two has to be added to the other, or it is lost on a save and restore. The palette and the
// color-each flag keep their current values.
void BarSettings::takeLook(const BarLook& l)
{
    view3D = l.view3D;
    rotation = l.rotation;
    elevation = l.elevation;
    orthogonal = l.orthogonal;
    zoom = l.zoom;
    depthPercent = l.depthPercent;
    perspective = l.perspective;
    barDepth = l.depth;
    dark3D = l.darkSides;
    style = l.style;
    gradient = l.gradient;
    barWidth = l.barWidth;
    outline = l.outline;
    // Packs the channels in the same order that look() unpacks, so the color survives the round
    // trip; any transparency is dropped.
    outlineColor
        = quint32(l.outlineColor.red()) | quint32(l.outlineColor.green()) << 8 | quint32(l.outlineColor.blue()) << 16;
}

// The order of construction matters. The chart and the cloud must exist before the command object
// and the toolbar that refer to them, the toolbar must exist before the settings are applied to
// its 3-D button, and the event filter comes last because it reads that button on every viewport
// event.
FrequencyChartWindow::FrequencyChartWindow(Session& session, QWidget* parent)
    : DockableWindow(QStringLiteral("BarChartDlg"), tr("Chart"), parent)
    , session_(session)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QWidget(this);
    toolbar_ = bar;
    bar->setObjectName(QStringLiteral("Panel3"));
    layout->addWidget(bar);
    stack_ = new QStackedWidget(this);
    stack_->setObjectName(QStringLiteral("Panel2"));
    // Horizontal bars grow to their rows' need (fitChartHeight) and scroll within the window.
    chartScroll_ = new QScrollArea(stack_);
    chartScroll_->setObjectName(QStringLiteral("BarChartScroll"));
    chartScroll_->setFrameShape(QFrame::NoFrame);
    chartScroll_->setWidgetResizable(true);
    chartScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chart_ = new Chart(chartScroll_);
    chart_->setObjectName(QStringLiteral("BarChart"));
    chartScroll_->setWidget(chart_);
    cloud_ = new WordCloud(stack_);
    cloud_->setObjectName(QStringLiteral("zvWordCloud1"));
    cloud_->setCoverage(99);
    chartCommands_ = std::make_unique<ChartCommands>(*chart_, session_.settings(), session_.data().Reports());
    // The test is a callback because the visible page changes during the window's life; it has to
    // be answered when it is asked, not at construction.
    chartCommands_->showCloudAtTimes(*cloud_, [this] { return stack_->currentWidget() == cloud_; });
    stack_->addWidget(chartScroll_);
    stack_->addWidget(cloud_);
    layout->addWidget(stack_, 1);
    buildToolbar(bar);
    settings_.read(session_.settings());
    view3D_->setChecked(settings_.view3D);
    chart_->setPalette(settings_.palette);
    connect(chart_, &Chart::pointClicked, this,
        [this](int, int point, Qt::MouseButton button, const QPoint& pos) { clickPoint(point, button, pos); });
    // A click on empty space in the cloud arrives with a null word and clears the selection, so
    // the item commands cannot act on a word chosen earlier. Only a right click on a word opens
    // the menu.
    cloud_->OnClickWord = [this](Qt::MouseButton button, Qt::KeyboardModifiers, int, int, WordCloud::Word* word) {
        selectedItem_ = word ? word->text : QString();
        if (word && button == Qt::RightButton)
            itemMenu_->popup(QCursor::pos());
    };
    // Escape closes the free window (the modal "Chart selected rows" view).
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // While docked the window is part of its host's panel, so Escape must not close it there.
    connect(escape, &QShortcut::activated, this, [this] {
        if (!isAttached())
            close();
    });
    refreshToolbar();
    resize(730, 450);
    // The 3-D button's handler pushes the look only when its state changes. If the stored setting
    // equals the button's initial state nothing has been sent yet, so the look is set explicitly
    // here.
    chart_->layers().setBarLook(settings_.look());
    // Dragging over the chart in 3-D turns it (across) and tilts it (up and down).
    chart_->viewport()->installEventFilter(this);
}

// Follows a mouse drag over the chart's viewport while 3-D is on. It only observes: each event
// still goes on to the base class, so clicks on points keep working. The cast pointer is used only
// inside the branches that have checked for a mouse event type.
bool FrequencyChartWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == chart_->viewport() && view3D_->isChecked()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress) {
            // The position and both angles are remembered at the press, and each move is measured
            // from them. Adding up small steps instead would accumulate rounding errors during a
            // slow drag.
            dragStart_ = mouse->position().toPoint();
            dragRotation_ = settings_.rotation;
            dragElevation_ = settings_.elevation;
            dragging_ = true;
        } else if (event->type() == QEvent::MouseMove && dragging_) {
            const QPoint p = mouse->position().toPoint();
            // A drag across the full width or height changes the angle by 100 degrees: 365 pixels
            // on a chart 730 wide is 365 / 730 * 100 = 50 degrees. The vertical difference is
            // taken the other way round because y grows downward, so dragging up raises the
            // elevation. The lower bound of 1 avoids a division by zero.
            TurnView(
                dragRotation_ + int(std::lround(double(p.x() - dragStart_.x()) / std::max(1, chart_->width()) * 100)),
                dragElevation_
                    + int(std::lround(double(dragStart_.y() - p.y()) / std::max(1, chart_->height()) * 100)));
        } else if (event->type() == QEvent::MouseButtonRelease) {
            dragging_ = false;
        }
    }
    return DockableWindow::eventFilter(watched, event);
}

void FrequencyChartWindow::TurnView(int rotation, int elevation)
{
    // Rotation wraps around to 0 to 359. In C++ the remainder of a negative number is negative,
    // hence the added 360: -30 becomes 330, and 370 becomes 10.
    settings_.rotation = ((rotation % 360) + 360) % 360;
    // The tilt does not wrap; it stops at 270 and 360, so a long vertical drag rests at the limit.
    settings_.elevation = std::clamp(elevation, 270, 360);
    chart_->layers().setBarLook(settings_.look());
}

// Saves the bar settings for the next window. The 3-D state and the palette are taken from the
// live widgets first, which are still alive here because child widgets are destroyed later, in the
// base class. The exception must be caught, since one leaving a destructor ends the program.
FrequencyChartWindow::~FrequencyChartWindow()
{
    WriteTraceLog(QStringLiteral("BC Start"));
    settings_.view3D = view3D_->isChecked();
    settings_.palette = chart_->palette();
    try {
        settings_.write(session_.settings());
    } catch (...) {
        // A settings file that cannot be written at exit loses only the chart's look.
    }
}

// Builds the rows and menus in dependency order: the item menu has to exist before its two keyword
// actions can be connected to the docked menu's entries.
void FrequencyChartWindow::buildToolbar(QWidget* bar)
{
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->setSpacing(2);
    // The rows wrap where a translation's captions do not fit the docked panel's width, rather than
    // widening the panel over the word list beside it.
    auto* row = new WrappingBarLayout;
    rows->addLayout(row);
    buildKindRow(bar, row);
    rows->addWidget(buildCommandBar(bar));
    QMenu* docked = buildDockedMenu(bar, row);
    buildItemMenu();
    // The docked window's menu offers the item commands too.
    docked->addSeparator();
    // The docked entries trigger the item menu's actions instead of repeating their code, so both
    // menus run the same handlers on the same selected item.
    QAction* dockedKwic = docked->addAction(tr("Keyword-In-Context..."), kwicAction_, &QAction::trigger);
    QAction* dockedRetrieval = docked->addAction(tr("Keyword Retrieval..."), retrievalAction_, &QAction::trigger);
    // Availability is worked out each time the menu opens, because the selection, the source and
    // the two keyword callbacks can all change after construction. For the cloud, the selected
    // item is first refreshed from its current word.
    connect(docked, &QMenu::aboutToShow, this, [this, dockedKwic, dockedRetrieval] {
        if (stack_->currentWidget() == cloud_)
            selectedItem_ = cloud_->CurrentWord() ? cloud_->CurrentWord()->text : QString();
        dockedKwic->setEnabled(!selectedItem_.isEmpty() && keywordInContext);
        dockedRetrieval->setEnabled(!selectedItem_.isEmpty() && keywordRetrieval && source_ == ChartSource::WordGrid);
    });
    buildChartMenu();
}

void FrequencyChartWindow::buildKindRow(QWidget* bar, WrappingBarLayout* row)
{
    kinds_ = new QButtonGroup(this);
    const struct {
        const char* name;
        const char* hint;
        FrequencyChartKind kind;
    } kinds[] = { { "isWordCloud2", QT_TR_NOOP("Word Cloud"), FrequencyChartKind::WordCloud },
        { "isVbar", QT_TR_NOOP("Vertical Barchart"), FrequencyChartKind::VerticalBars },
        { "isHBar", QT_TR_NOOP("Horizontal Barchart"), FrequencyChartKind::HorizontalBars },
        { "isPie", QT_TR_NOOP("Pie Chart"), FrequencyChartKind::Pie },
        { "isDonut", QT_TR_NOOP("Donut Chart"), FrequencyChartKind::Donut } };
    for (const auto& k : kinds) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QLatin1String(k.name));
        b->setText(tr(k.hint));
        b->setToolTip(tr(k.hint));
        b->setCheckable(true);
        // The button's id is the numeric value of the kind, so ids and kinds convert by a plain
        // cast in the click handler, in ShowChart and in kindButton.
        kinds_->addButton(b, int(k.kind));
        row->addWidget(b);
    }
    kinds_->button(int(FrequencyChartKind::WordCloud))->setChecked(true);
    // A click goes straight to applyKind and bypasses the short-list rule in ShowChart, so the
    // user can still draw, say, 5 points as a pie. The signal comes only from user clicks, so
    // applyKind can check a button itself without calling itself again.
    connect(kinds_, &QButtonGroup::idClicked, this, [this](int id) { applyKind(FrequencyChartKind(id)); });
    plotLabel_ = new QLabel(tr("Plot:"), bar);
    row->addWidget(plotLabel_);
    wordBarsPlot_ = new QComboBox(bar);
    wordBarsPlot_->setObjectName(QStringLiteral("TheLeftAxis"));
    // The position of each entry is its meaning: chosenField passes the index to
    // FrequencyChartPoint, and ShowChart sets index 4 for the number of cases. The captions can
    // change freely, the order cannot.
    wordBarsPlot_->addItems(
        { tr("Frequency"), tr("% Showed"), tr("% Processed"), tr("% Total"), tr("No of Cases"), tr("% of Cases") });
    piePlot_ = new QComboBox(bar);
    piePlot_->setObjectName(QStringLiteral("TheLeftAxis2"));
    piePlot_->addItems({ tr("Frequency"), tr("No of Cases") });
    phraseBarsPlot_ = new QComboBox(bar);
    phraseBarsPlot_->setObjectName(QStringLiteral("TheLeftAxis3"));
    phraseBarsPlot_->addItems({ tr("Frequency"), tr("No of Cases"), tr("% of Cases") });
    for (QComboBox* c : { wordBarsPlot_, piePlot_, phraseBarsPlot_ }) {
        row->addWidget(c);
        // This signal fires only when the user picks an entry. ShowChart sets indexes on these
        // same boxes, and a signal that also fired on changes from code would make it re-enter
        // itself.
        connect(c, &QComboBox::activated, this, [this] { ShowChart(); });
    }
    isOthers_ = new QCheckBox(tr("View Others"), bar);
    isOthers_->setObjectName(QStringLiteral("isOthers"));
    connect(isOthers_, &QCheckBox::clicked, this, [this] { ShowChart(); });
    row->addWidget(isOthers_);
    row->addStretch();
}

QWidget* FrequencyChartWindow::buildCommandBar(QWidget* bar)
{
    commandBar_ = new QWidget(bar);
    commandBar_->setObjectName(QStringLiteral("Panel1"));
    auto* right = new WrappingBarLayout(commandBar_);
    right->setContentsMargins(0, 0, 0, 0);
    auto button = [&](const char* name, const QString& hint, auto slot) {
        auto* b = new QToolButton(commandBar_);
        b->setObjectName(QLatin1String(name));
        b->setText(hint.section(QLatin1Char('\r'), 0, 0));
        b->setToolTip(hint);
        right->addWidget(b);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };
    reorderButton_ = button("ReorderBtn", tr("Reorder"), [this] { Reorder(); });
    // The click slot is empty on purpose: the work hangs on the toggled signal below. That way a
    // change made from code, such as the docked menu, the options dialog or a restored file,
    // updates the look just as a click does.
    view3D_ = button("View3D", tr("3D View"), [] {});
    view3D_->setCheckable(true);
    connect(view3D_, &QToolButton::toggled, this, [this](bool on) {
        settings_.view3D = on;
        chart_->layers().setBarLook(settings_.look());
    });
    button("SortBtn", tr("Sort chart"), [this] { SortChart(); })->hide();
    button("SpeedButton1", tr("Edit chart"), [this] { EditChart(); });
    button("PaletteBtn", tr("Choose color palette"), [this] { ChoosePalette(); });
    QToolButton* copyChart = button("CopyChart", tr("Copy to clipboard"), [] {});
    // Connected separately because the handler needs the button's own pointer to place the menu
    // below it, and that pointer exists only once the helper has returned. The two entries hidden
    // here belong to a shared menu, so any other place that opens it must set their visibility
    // itself.
    connect(copyChart, &QToolButton::clicked, this, [this, copyChart] {
        chartMenuSeparator_->setVisible(false);
        hideMenusAction_->setVisible(false);
        chartMenu_->popup(copyChart->mapToGlobal(QPoint(0, copyChart->height())));
    });
    appendButton_ = button("Keep1", tr("Append table to report\nPress SHIFT key to edit/enter description"),
        [this] { chartCommands_->appendToReport(reportTitle()); });
    button("HelpBtn", tr("Print chart"), [this] { chartCommands_->print(); });
    button("SaveChart", tr("Save chart"), [this] { chartCommands_->save(); });
    right->addStretch();
    return commandBar_;
}

QMenu* FrequencyChartWindow::buildDockedMenu(QWidget* bar, WrappingBarLayout* row)
{
    auto* menuBtn = new QToolButton(bar);
    menuBtn->setObjectName(QStringLiteral("MenuBtn"));
    menuBtn->setText(QStringLiteral("≡"));
    menuBtn->setPopupMode(QToolButton::InstantPopup);
    auto* docked = new QMenu(menuBtn);
    docked->addAction(tr("as Bitmap"), this, [this] { chartCommands_->copyBitmap(); });
    docked->addAction(tr("as Metafile"), this, [this] { chartCommands_->copyMetafile(); });
    docked->addAction(tr("Save to disk..."), this, [this] { chartCommands_->save(); });
    docked->addAction(tr("Save to Report Manager"), this, [this] { chartCommands_->appendToReport(reportTitle()); });
    docked->addAction(tr("Customize..."), this, [this] { EditChart(); });
    docked->addAction(tr("Palette..."), this, [this] { ChoosePalette(); });
    // The entry only flips the toolbar's 3-D button, which stays the single holder of that state
    // and updates the drawing through its toggled signal.
    QAction* view3D = docked->addAction(QStringLiteral("3-D"), this, [this](bool on) { view3D_->setChecked(on); });
    view3D->setCheckable(true);
    // The button may have changed since the menu was last open, so the check mark is copied from
    // it now. Setting it from code does not run the entry's handler, which reacts to triggering
    // only.
    connect(docked, &QMenu::aboutToShow, this, [this, view3D] {
        view3D->setChecked(view3D_->isChecked());
        view3D->setEnabled(kind_ != FrequencyChartKind::WordCloud);
    });
    menuBtn->setMenu(docked);
    row->addWidget(menuBtn);
    return docked;
}

void FrequencyChartWindow::buildItemMenu()
{
    itemMenu_ = new QMenu(this);
    itemMenu_->setObjectName(QStringLiteral("PopupMenu3"));
    QMenu* itemCopy = itemMenu_->addMenu(tr("Copy to clipboard"));
    itemCopy->addAction(tr("as Bitmap"), this, [this] { chartCommands_->copyBitmap(); });
    itemCopy->addAction(tr("as Metafile"), this, [this] { chartCommands_->copyMetafile(); });
    // The callback and the item are tested again at the moment of use, since calling an empty
    // std::function would throw and an empty item has nothing to look up.
    kwicAction_ = itemMenu_->addAction(tr("Keyword-In-Context..."), this, [this] {
        if (keywordInContext && !selectedItem_.isEmpty())
            keywordInContext(selectedItem_);
    });
    retrievalAction_ = itemMenu_->addAction(tr("Keyword Retrieval..."), this, [this] {
        if (keywordRetrieval && !selectedItem_.isEmpty())
            keywordRetrieval(selectedItem_);
    });
    explodeAction_ = itemMenu_->addAction(tr("Explode"), this, [this] { ExplodeClick(); });
    explodeAction_->setObjectName(QStringLiteral("Explode1"));
    explodeAction_->setVisible(false);
    itemMenu_->addAction(tr("Customize..."), this, [this] { EditChart(); });
    fullScreenSeparator_ = itemMenu_->addSeparator();
    fullScreenAction_ = itemMenu_->addAction(tr("Full screen"), this, [this](bool on) { SetFullScreen(on); });
    fullScreenAction_->setObjectName(QStringLiteral("HideMenus1"));
    fullScreenAction_->setCheckable(true);
    // Refreshing on the menu's own signal covers every way of opening it, from a cloud word as
    // well as from a chart point. Callers must have set the selection before they open the menu.
    connect(itemMenu_, &QMenu::aboutToShow, this, [this] { refreshItemMenu(); });
}

void FrequencyChartWindow::buildChartMenu()
{
    // The chart's own menu; the "Copy to clipboard" button opens it without "Hide menus".
    chartMenu_ = new QMenu(this);
    chartMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    chartMenu_->addAction(tr("Copy as bitmap"), this, [this] { chartCommands_->copyBitmap(); });
    chartMenu_->addAction(tr("Copy as Metafile"), this, [this] { chartCommands_->copyMetafile(); });
    chartMenuSeparator_ = chartMenu_->addSeparator();
    hideMenusAction_ = chartMenu_->addAction(tr("Hide menus"), this, [this] { SetFullScreen(!fullScreen_); });
    hideMenusAction_->setObjectName(QStringLiteral("Hidemenus2"));
    auto* f11 = new QShortcut(QKeySequence(Qt::Key_F11), this);
    // The shortcut exists in the docked state too, so the check is needed to leave a docked panel
    // alone.
    connect(f11, &QShortcut::activated, this, [this] {
        if (!isAttached())
            SetFullScreen(!fullScreen_);
    });
}

void FrequencyChartWindow::refreshItemMenu()
{
    if (stack_->currentWidget() == cloud_)
        selectedItem_ = cloud_->CurrentWord() ? cloud_->CurrentWord()->text : QString();
    const bool item = !selectedItem_.isEmpty();
    // A pie offers the command even without a selection, in which case ExplodeClick does nothing;
    // a donut offers it only once an item is selected.
    explodeAction_->setVisible(kind_ == FrequencyChartKind::Pie || (kind_ == FrequencyChartKind::Donut && item));
    // The slice's label in upper case: "Attach" brings an exploded slice back in.
    if (selectedPoint_ >= 0 && selectedPoint_ < points_.size()) {
        // In menu text a single ampersand marks the shortcut letter and disappears. Doubling it
        // makes a label such as "R&D" appear unchanged.
        const QString label = points_[selectedPoint_].label.toUpper().replace(QLatin1Char('&'), QStringLiteral("&&"));
        explodeAction_->setText(
            (chart_->pointExploded(0, selectedPoint_) ? tr("Attach %1") : tr("Explode %1")).arg(label));
    } else {
        explodeAction_->setText(tr("Explode"));
    }
    kwicAction_->setEnabled(item && keywordInContext);
    retrievalAction_->setEnabled(item && keywordRetrieval && source_ != ChartSource::PairGrid);
    fullScreenSeparator_->setVisible(!isAttached());
    fullScreenAction_->setVisible(!isAttached());
    fullScreenAction_->setChecked(fullScreen_);
    if (item && !isAttached())
        setWindowTitle(selectedItem_);
}

void FrequencyChartWindow::ExplodeClick()
{
    if (selectedPoint_ < 0)
        return;
    // Flips the state of the slice in series 0, the only one fillSeries creates, so the same
    // command pulls a slice out and puts it back.
    chart_->setPointExploded(0, selectedPoint_, !chart_->pointExploded(0, selectedPoint_));
}

void FrequencyChartWindow::SetFullScreen(bool on)
{
    if (isAttached())
        return;
    fullScreen_ = on;
    toolbar_->setVisible(!on);
    if (on) {
        cloud_->setCoverage(99);
        showMaximized();
        if (stack_->currentWidget() == cloud_)
            cloud_->LayoutWords(true);
    } else {
        showNormal();
    }
}

void FrequencyChartWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click on the chart beside its points (the chart passes those on) opens the chart's menu.
    if (stack_->currentWidget() == chart_
        && chart_->geometry().contains(chart_->parentWidget()->mapFrom(this, event->pos()))) {
        chartMenuSeparator_->setVisible(true);
        hideMenusAction_->setVisible(true);
        chartMenu_->popup(event->globalPos());
        event->accept();
        return;
    }
    DockableWindow::contextMenuEvent(event);
}

QToolButton* FrequencyChartWindow::kindButton(FrequencyChartKind kind) const
{
    // Gives null for a kind without a button, and applyKind uses the result unchecked. A new kind
    // therefore needs its own entry in buildKindRow.
    return qobject_cast<QToolButton*>(kinds_->button(int(kind)));
}

int FrequencyChartWindow::exec(QDialog& dialog)
{
    // A callback set by the owner takes over the running of dialogs; without one the dialog runs
    // modally as usual.
    return execDialog ? execDialog(dialog) : dialog.exec();
}

// This caption becomes the series title and the value axis title, and fillSeries looks for a
// percent sign in it to choose the scale. For round charts it is right only because ShowChart has
// first copied the pie chooser's selection into the bar choosers.
QString FrequencyChartWindow::chooserText() const
{
    return source_ == ChartSource::PhraseGrid ? phraseBarsPlot_->currentText() : wordBarsPlot_->currentText();
}

int FrequencyChartWindow::chosenField() const
{
    // A combo box without a selection reports -1; it is treated as the first entry.
    return std::max(
        0, source_ == ChartSource::PhraseGrid ? phraseBarsPlot_->currentIndex() : wordBarsPlot_->currentIndex());
}

// Entry point for grid data: keeps the rows so that later choices of plot or kind can be redrawn
// without asking the grid again, then draws. It also ends the fixed-points mode that ShowPoints
// begins.
void FrequencyChartWindow::GetDataAndChart(ChartSource source, const QStringList& rows, int columnCount)
{
    source_ = source;
    rows_ = rows;
    fixedPoints_ = false;
    // The chooser is first cut back to its six permanent entries, so repeated calls do not pile up
    // the two optional ones. These return only for a word grid with more than 9 columns, because
    // they read fields 10 and 11.
    while (wordBarsPlot_->count() > 6)
        wordBarsPlot_->removeItem(6);
    if (source == ChartSource::WordGrid && columnCount > 9)
        wordBarsPlot_->addItems({ tr("Deviation"), tr("Z value") });
    for (QComboBox* c : { wordBarsPlot_, piePlot_, phraseBarsPlot_ })
        if (c->currentIndex() < 0)
            c->setCurrentIndex(0);
    ShowChart();
    // With no callback set, the report store counts as open and the button stays visible.
    appendButton_->setVisible(!reportStoreOpen || reportStoreOpen());
    cloud_->setBackgroundColor(0xFFFFFF);
}

// Charts points that are already computed. They are also written as "label, tab, value" rows,
// because SaveTemp stores rows and RestoreTemp may need to rebuild from them. Drawing uses the
// fixed copy, which spares the labels the removal of percent signs that parsing would do.
void FrequencyChartWindow::ShowPoints(const QList<ChartPoint>& points)
{
    source_ = ChartSource::WordGrid;
    rows_.clear();
    for (const ChartPoint& p : points)
        rows_.append(p.label + QLatin1Char('\t') + QString::number(p.value, 'g', 15));
    fixed_ = points;
    fixedPoints_ = true;
    // The value was written as field 2, which is what choice 0 reads, so both choosers go back to
    // their first entry to match.
    wordBarsPlot_->setCurrentIndex(0);
    piePlot_->setCurrentIndex(0);
    ShowChart();
}

// Recomputes the points from the kept data and the current choosers, then hands over to applyKind
// for drawing. An order set by sorting or reordering is lost here, because the points are read
// afresh from the rows.
void FrequencyChartWindow::ShowChart()
{
    selectedPoint_ = -1;
    const bool round = kind_ == FrequencyChartKind::Pie || kind_ == FrequencyChartKind::Donut
        || kind_ == FrequencyChartKind::WordCloud;
    // Round charts and the cloud show one two-entry chooser, while the field number always comes
    // from the bar choosers. The choice is therefore copied over: "No of Cases" is index 4 for
    // words, which reads field 6, and index 1 for phrases, which reads field 3.
    if (round) {
        const bool cases = piePlot_->currentIndex() == 1;
        wordBarsPlot_->setCurrentIndex(cases ? 4 : 0);
        phraseBarsPlot_->setCurrentIndex(cases ? 1 : 0);
    }
    points_.clear();
    if (fixedPoints_)
        points_ = fixed_;
    else
        for (const QString& row : rows_)
            points_.append(FrequencyChartPoint(row, source_, chosenField()));
    if (isOthers_->isVisible() && isOthers_->isChecked())
        points_.append({ tr("Others"), 0 });
    FrequencyChartKind kind = FrequencyChartKind(kinds_->checkedId());
    // Short lists are always drawn as vertical bars.
    if (points_.size() < 15)
        kind = FrequencyChartKind::VerticalBars;
    applyKind(kind);
}

// Rebuilds the chart's only series from the current points. Everything attached to the old series,
// such as a highlighted or exploded point, goes with it, which is why applyKind resets the
// selection first.
void FrequencyChartWindow::fillSeries()
{
    QStringList labels;
    QList<double> values;
    double h = 0;
    for (const ChartPoint& p : points_) {
        labels << p.label;
        values << p.value;
        h = std::max(h, p.value);
    }
    chart_->clearSeries();
    const bool horizontal = kind_ == FrequencyChartKind::HorizontalBars;
    const QString text = chooserText();
    if (kind_ == FrequencyChartKind::Pie || kind_ == FrequencyChartKind::Donut) {
        chart_->addPieSeries(text, labels, values, kind_ == FrequencyChartKind::Donut ? 0.5 : 0);
        chart_->setMarksVisible(true);
        chart_->setPiePercentLabels(true);
    } else {
        chart_->setMarksVisible(false);
        chart_->addBarSeries(text, labels, values, horizontal, settings_.colorEach);
        const AxisScale s = FrequencyAxisScale(h, text.contains(QLatin1Char('%')));
        const Chart::Axis valueAxis = horizontal ? Chart::Axis::Bottom : Chart::Axis::Left;
        const Chart::Axis itemAxis = horizontal ? Chart::Axis::Left : Chart::Axis::Bottom;
        // An axis needs a range of some width. If the scale gives equal ends, the upper one is
        // moved one unit above the lower.
        chart_->axes().setRange(valueAxis, s.minimum, s.maximum > s.minimum ? s.maximum : s.minimum + 1);
        chart_->axes().setIncrement(valueAxis, s.increment);
        chart_->axes().setLabelFormat(valueAxis, s.format);
        // The values stay readable in a low docked chart (Qt elided them all to "...").
        if (QAbstractAxis* axis = chart_->axes().axis(valueAxis))
            axis->setTruncateLabels(false);
        chart_->axes().setTitle(valueAxis, text);
        chart_->axes().setTitle(itemAxis, tr("Items"));
        // The item axis of horizontal bars runs upward from the bottom, so it is reversed to put
        // the first item at the top.
        chart_->axes().setCategoryReversed(itemAxis, horizontal);
        if (!horizontal && chart_->axes().axis(itemAxis) && !labels.isEmpty()) {
            // Labels that do not fit side by side turn 45 degrees, or 90 when even that is too tight.
            const QFontMetrics fm(chart_->axes().labelFont(itemAxis));
            int widest = 0;
            for (const QString& l : labels)
                widest = std::max(widest, fm.horizontalAdvance(l));
            // Each label gets an equal share of the axis, at least 100 pixels in total in case the
            // chart has no real size yet. With 20 labels on 800 pixels the share is 40: a label 50
            // wide does not fit flat, but a font height of 16 needs 24 and fits at 45 degrees.
            // With 60 labels the share is about 13, so they stand upright.
            const double slot = double(std::max(chart_->axes().length(itemAxis), 100)) / labels.size();
            const int angle = widest + 6 <= slot ? 0 : fm.height() * 1.5 <= slot ? -45 : -90;
            chart_->axes().axis(itemAxis)->setLabelsAngle(angle);
            chart_->axes().axis(itemAxis)->setTruncateLabels(angle == 0);
        }
        if (QAbstractAxis* axis = chart_->axes().axis(itemAxis); axis && horizontal)
            axis->setTruncateLabels(false);
        // The item labels' font from 8 points down to 4 until they all fit, again at every resize.
        chart_->axes().setLabelFitting(4, kReadableLabelPoints);
    }
    // Must follow the axis setup, because the height is worked out from the laid-out plot area and
    // the item labels' font.
    fitChartHeight();
    if (source_ == ChartSource::WordGrid)
        chart_->setTitleText(tr("Distribution of keywords (%1)").arg(text));
    else if (source_ == ChartSource::PhraseGrid)
        chart_->setTitleText(tr("Distribution of phrases (%1)").arg(text));
    else
        chart_->setTitleText(QString());
}

// With a font height of 14, each row takes 22 pixels; 50 rows and 110 pixels beside the plot give
// 110 + 50 * 22 = 1210.
int HorizontalBarChartHeight(int rows, const QFont& labelFont, int besidePlot)
{
    // Qt leaves out a row's label whose box (the text and the margins of its text item) would touch the
    // one before it: each row takes a label's height and those margins.
    return besidePlot + rows * (QFontMetrics(labelFont).height() + 8);
}

void FrequencyChartWindow::fitChartHeight()
{
    const bool horizontal = kind_ == FrequencyChartKind::HorizontalBars && !points_.isEmpty();
    if (!horizontal) {
        // Clears a height left by earlier horizontal bars; otherwise the other kinds would stay
        // tall and scroll for no reason.
        chart_->setMinimumHeight(0);
        return;
    }
    // The height beside the plot (title, value axis and its title, margins) as the chart lays out now;
    // a chart never laid out yet takes a usual one.
    chart_->axes().layoutNow();
    const int besidePlot = int(std::ceil(chart_->chart()->size().height() - chart_->chart()->plotArea().height()));
    QFont font = chart_->axes().labelFont(Chart::Axis::Left);
    // Measures with the readable size, not the current one. The labels may have been shrunk to fit
    // a low chart, and sizing the rows by that small font would keep them small.
    font.setPointSize(kReadableLabelPoints);
    // A measured remainder is believed only between 21 and 399 pixels; outside that, as before a
    // real layout, 110 is assumed.
    chart_->setMinimumHeight(
        HorizontalBarChartHeight(int(points_.size()), font, besidePlot > 20 && besidePlot < 400 ? besidePlot : 110));
    // The labels were fitted at the old height: again once the scroll area has given the new one.
    QTimer::singleShot(0, chart_, [chart = QPointer<Chart>(chart_)] {
        if (chart)
            chart->axes().fitLabelFonts();
    });
}

// The common path for every change of kind or points. The kind is stored first because fillSeries,
// fitChartHeight and refreshToolbar all read it.
void FrequencyChartWindow::applyKind(FrequencyChartKind kind)
{
    kind_ = kind;
    kindButton(kind)->setChecked(true);
    // The remembered color and index belong to the series about to be replaced. Keeping the index
    // would make the next click paint the old color onto a point of the new series.
    selectedPoint_ = -1;
    if (kind == FrequencyChartKind::WordCloud) {
        showCloud();
    } else {
        fillSeries();
        stack_->setCurrentWidget(chartScroll_);
        // The chart panel hides the chart while it has nothing to chart.
        chart_->show();
    }
    refreshToolbar();
}

void FrequencyChartWindow::showCloud()
{
    // Without points the page on show is left as it is, and no empty cloud is laid out.
    if (points_.isEmpty())
        return;
    stack_->setCurrentWidget(cloud_);
    cloud_->ClearWords();
    for (const ChartPoint& p : points_)
        cloud_->AddWord(p.label, int(std::lround(p.value)));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cloud_->setCoverage(90);
    // If the options dialog exists, its settings decide the layout, so it is pointed at this cloud
    // and does the update itself; otherwise the words are laid out directly.
    if (tagOptions_) {
        tagOptions_->setCloud(cloud_);
        tagOptions_->UpdateWordCloud();
    } else {
        cloud_->LayoutWords(true);
    }
    QApplication::restoreOverrideCursor();
}

void FrequencyChartWindow::refreshToolbar()
{
    // At most one of the three plot choosers is meant to show: the word or phrase one for bars,
    // the pie one for pie, donut and cloud. Pair data has a single value, so it shows none, and
    // the "Plot:" label goes too.
    const bool bars = kind_ == FrequencyChartKind::VerticalBars || kind_ == FrequencyChartKind::HorizontalBars;
    const bool cloud = kind_ == FrequencyChartKind::WordCloud;
    view3D_->setVisible(!cloud);
    wordBarsPlot_->setVisible(bars && source_ == ChartSource::WordGrid);
    phraseBarsPlot_->setVisible(bars && source_ == ChartSource::PhraseGrid);
    piePlot_->setVisible(!bars && source_ != ChartSource::PairGrid);
    plotLabel_->setVisible(source_ != ChartSource::PairGrid);
    reorderButton_->setVisible(!cloud);
}

void FrequencyChartWindow::clickPoint(int point, Qt::MouseButton button, const QPoint& globalPos)
{
    if (point < 0 || point >= points_.size())
        return;
    if (point != selectedPoint_) {
        // The previous point gets its own color back before the remembered color is overwritten
        // with that of the new point. Swapping these steps would leave the old point with the
        // wrong color.
        if (selectedPoint_ >= 0)
            chart_->setPointColor(0, selectedPoint_, selectedColor_);

        // The color has to be read before the point is painted black, as it is the only copy from
        // which the highlight can be undone.
        selectedColor_ = chart_->pointColor(0, point);
        chart_->setPointColor(0, point, Qt::black);
    } else if (button == Qt::LeftButton) {
        button = Qt::RightButton; // a second click on the selected point opens the menu
    }
    // The keyword commands receive the label folded to the session's word case, while the chart
    // and the menu captions use the label from the point itself.
    selectedItem_ = CaseFold(points_[point].label, session_.wordCase());
    selectedPoint_ = point;
    if (button == Qt::RightButton) {
        const QString upper = points_[point].label.toUpper().replace(QLatin1Char('&'), QStringLiteral("&&"));
        retrievalAction_->setText(tr("Keyword retrieval for %1").arg(upper));
    }
    // Opened last, because the menu's refresh reads the selected item and point as it appears.
    if (button == Qt::RightButton)
        itemMenu_->popup(globalPos - QPoint(15, 15));
}

QString FrequencyChartWindow::tempPath(int n) const
{
    // The folder and the name are joined as they are, so the work folder has to end with a
    // separator. Slot 1 becomes "chart.1" in that folder.
    return session_.program().WorkFolder + QStringLiteral("chart.") + QString::number(n);
}

// Stores the chart together with what the chart itself does not hold: kind, source and grid rows.
// The kind is also kept in memory as a fallback for RestoreTemp. On failure the caller gets false
// and the error text is dropped.
bool FrequencyChartWindow::SaveTemp(int n)
{
    savedKind_ = kind_;
    QJsonObject window;
    window.insert(QStringLiteral("kind"), int(kind_));
    window.insert(QStringLiteral("source"), int(source_));
    QJsonArray rows;
    for (const QString& r : rows_)
        rows.append(r);
    window.insert(QStringLiteral("rows"), rows);
    QString error;
    return SaveChartFile(tempPath(n), *chart_, window, &error);
}

// Puts back the state stored by SaveTemp under the same number. On a failed load it returns false
// with the kind already set back and the fixed-points mode already off, while source, rows and
// points stay as they were.
bool FrequencyChartWindow::RestoreTemp(int n)
{
    QJsonObject window;
    QString error;
    kind_ = savedKind_;
    fixedPoints_ = false;
    if (!LoadChartFile(tempPath(n), *chart_, &window, &error))
        return false;
    // The chart's look came back with it: gradient, 3-D view, turn, tilt, zoom and the bar settings.
    if (chart_->layers().hasBarLook()) {
        // The settings take the look before the button is changed, because the button's handler
        // sends these settings to the chart and would otherwise overwrite the restored look with
        // the old one.
        settings_.takeLook(chart_->layers().barLook());
        view3D_->setChecked(settings_.view3D);
    }
    // A missing source counts as 1, and any number is forced into 1 to 3, so a damaged file cannot
    // produce a source outside the enumeration.
    source_ = ChartSource(std::clamp(window.value(QStringLiteral("source")).toInt(1), 1, 3));
    rows_.clear();
    for (const QJsonValue& r : window.value(QStringLiteral("rows")).toArray())
        rows_.append(r.toString());
    // The points come from the chart as stored, or for the cloud from the kept rows.
    points_.clear();
    if (chart_->seriesCount() == 0) {
        for (const QString& row : rows_)
            points_.append(FrequencyChartPoint(row, source_, chosenField()));
    } else {
        // The stored series is preferred to the rows because it keeps the order and values as last
        // drawn, including a sort or a manual reorder that the rows know nothing of.
        const ChartSeriesData d = chart_->seriesData(0);
        for (int i = 0; i < d.values.size(); ++i)
            points_.append({ i < d.labels.size() ? d.labels[i] : QString(), d.values[i] });
    }
    const int k = window.value(QStringLiteral("kind")).toInt(int(savedKind_));
    // Only numbers that belong to a kind with a button are accepted; otherwise the remembered kind
    // stays. applyKind is deliberately not used here, since its fillSeries would throw away the
    // series just loaded.
    if (k == 1 || k == 2 || k == 3 || k == 5 || k == 6) {
        kind_ = FrequencyChartKind(k);
        kindButton(kind_)->setChecked(true);
        if (kind_ == FrequencyChartKind::WordCloud) {
            showCloud();
        } else {
            stack_->setCurrentWidget(chartScroll_);
            chart_->show();
            fitChartHeight();
        }
    }
    refreshToolbar();
    return true;
}

void FrequencyChartWindow::Attach(QWidget* host)
{
    DockableWindow::Attach(host);
    commandBar_->hide();
    // Hiding the box also switches off its effect, because ShowChart honors the check mark only
    // while the box is visible.
    isOthers_->hide();
}

void FrequencyChartWindow::Detach()
{
    if (!isAttached())
        return;
    DockableWindow::Detach();
    // The free window has room for the command bar again, so it must be at least 730 by 450. A
    // docked panel 300 wide grows to 730, while one 900 wide keeps its width.
    setMinimumSize(730, 450);
    resize(std::max(width(), 730), std::max(height(), 450));
    commandBar_->show();
}

QImage FrequencyChartWindow::picture() const
{
    if (stack_->currentWidget() == cloud_)
        return cloud_->picture();
    return chart_->renderImage();
}

void FrequencyChartWindow::EditChart()
{
    // The cloud has its own options dialog, which may not be set; then the command does nothing.
    // Its palette list is moved to the cloud's current palette before it opens.
    if (kind_ == FrequencyChartKind::WordCloud) {
        if (tagOptions_) {
            tagOptions_->setCloud(cloud_);
            tagOptions_->paletteList()->setCurrentRow(cloud_->palette);
            exec(*tagOptions_);
        }
        return;
    }
    ChartOptionsDialog dialog(*chart_, int(kind_), settings_, this);
    // The dialog's result is not examined: the settings are taken over however it closes.
    exec(dialog);
    dialog.takeSettings(settings_);
    view3D_->setChecked(settings_.view3D);
    // Needed besides the line above, whose handler runs only if the 3-D state changed; the other
    // settings may have changed without it.
    chart_->layers().setBarLook(settings_.look());
}

// Canceling leaves everything untouched. An accepted palette goes to the chart, the stored
// settings and the cloud, so a later switch of kind keeps the same colors.
void FrequencyChartWindow::ChoosePalette()
{
    PaletteDialog dialog(chart_->palette(), kind_ != FrequencyChartKind::Pie, settings_.colorEach, this);
    if (exec(dialog) != QDialog::Accepted)
        return;
    chart_->setPalette(dialog.palette());
    RememberChosenPalette(session_.settings(), dialog.palette());
    settings_.palette = dialog.palette();
    // The color-each choice matters only to bars, so the answer is kept only when bars are on
    // show.
    if (kind_ == FrequencyChartKind::VerticalBars || kind_ == FrequencyChartKind::HorizontalBars)
        settings_.colorEach = dialog.colorEach();
    // The cloud counts palettes from 0 and the chart from 1, so chart palette 2 is cloud palette
    // 1.
    cloud_->palette = dialog.palette() - 1;
    if (kind_ == FrequencyChartKind::WordCloud)
        cloud_->update();
    else
        fillSeries();
}

void FrequencyChartWindow::SortChart()
{
    // The dialog calls this while it is still open, so each choice shows at once. Only the points
    // are sorted, not the grid rows, so the next ShowChart returns to the grid's order.
    SortChartDialog dialog(
        [this](bool byLabel, bool descending) {
            SortChartPoints(points_, byLabel, descending);
            applyKind(kind_);
        },
        this);
    exec(dialog);
}

void FrequencyChartWindow::Reorder()
{
    SeriesData data;
    ChartSeries one;
    one.title = chart_->seriesCount() > 0 ? chart_->seriesData(0).title : QString();
    for (const ChartPoint& p : points_) {
        data.labels << p.label;
        one.values << p.value;
    }
    data.series << one;
    OrderDialog dialog(data, this);
    exec(dialog);
    const SeriesData& moved = dialog.data();
    // Label and value are written back as a pair, up to the shorter of the two lists. A missing
    // value becomes 0, because value() returns a default instead of reading out of range.
    for (qsizetype i = 0; i < points_.size() && i < moved.labels.size(); ++i)
        points_[i] = { moved.labels[i], moved.series[0].values.value(i) };
    applyKind(kind_);
}

// Names the chart for the report entry. The round kinds quote the pie chooser, which is the one
// visible for them, and a cloud has no plot name in its title.
QString FrequencyChartWindow::reportTitle() const
{
    QString title;
    switch (kind_) {
    case FrequencyChartKind::WordCloud:
        title = tr("Word cloud");
        break;
    case FrequencyChartKind::Pie:
        title = tr("Pie chart (%1)").arg(piePlot_->currentText());
        break;
    case FrequencyChartKind::Donut:
        title = tr("Donut chart (%1)").arg(piePlot_->currentText());
        break;
    case FrequencyChartKind::VerticalBars:
        title = tr("Bar chart (%1)").arg(wordBarsPlot_->currentText());
        break;
    case FrequencyChartKind::HorizontalBars:
        title = tr("Horizontal bar chart (%1)").arg(wordBarsPlot_->currentText());
        break;
    }
    return title;
}

} // namespace vx
