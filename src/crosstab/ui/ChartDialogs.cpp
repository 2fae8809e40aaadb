// Chart options, palette, sort and order dialogs.
#include "crosstab/ui/ChartDialogs.h"

#include "common/look/ChartPalettes.h"
#include "common/settings/Settings.h"
#include "common/ui/Chart.h"
#include "common/userio/Messages.h"

#include <QAbstractAxis>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace vx
{

// The order of the names is the list position that BarStyleNumber and BarStyleListPosition
// convert. A name added, removed or moved here needs both of them changed, along with their
// bounds.
QStringList BarStyleNames()
{
    return { QCoreApplication::translate("ChartOptionsDialog", "Rectangle"),
        QCoreApplication::translate("ChartOptionsDialog", "Pyramid"),
        QCoreApplication::translate("ChartOptionsDialog", "Inverted Pyramid"),
        QCoreApplication::translate("ChartOptionsDialog", "Cilinder"),
        QCoreApplication::translate("ChartOptionsDialog", "Ellipse"),
        QCoreApplication::translate("ChartOptionsDialog", "Arrow"),
        QCoreApplication::translate("ChartOptionsDialog", "Rectangle with Gradiant"),
        QCoreApplication::translate("ChartOptionsDialog", "Cone"),
        QCoreApplication::translate("ChartOptionsDialog", "Bevel Rectangle"),
        QCoreApplication::translate("ChartOptionsDialog", "Slant Cube"),
        QCoreApplication::translate("ChartOptionsDialog", "Diamond"),
        QCoreApplication::translate("ChartOptionsDialog", "Inverted Arrow"),
        QCoreApplication::translate("ChartOptionsDialog", "Inverted Cone"),
        QCoreApplication::translate("ChartOptionsDialog", "Round Rectangle") };
}

// Turns a place in the BarStyleNames list into the style number kept in the settings. Places 0 to
// 12 are their own numbers, but the last place, 13, stands for number 14, so 13 is never returned.
// A place outside the list, such as the -1 of a combo box without a choice, gives 0.
int BarStyleNumber(int listPosition)
{
    if (listPosition < 0 || listPosition > 13)
        return 0;
    return listPosition == 13 ? 14 : listPosition;
}

// The inverse of BarStyleNumber: 14 gives place 13, and 0 to 12 give themselves. Number 13 has no
// place in the list and falls back to 0, the rectangle, as does a negative number or one above 14.
int BarStyleListPosition(int number)
{
    if (number == 14)
        return 13;
    return number >= 0 && number <= 12 ? number : 0;
}

// The order matters here too: a gradient's setting is its place in this list less one, so "None"
// at place 0 is -1 and "Top Bottom" at place 1 is 0.
QStringList GradientNames()
{
    return { QCoreApplication::translate("ChartOptionsDialog", "None"),
        QCoreApplication::translate("ChartOptionsDialog", "Top Bottom"),
        QCoreApplication::translate("ChartOptionsDialog", "Bottom Top"),
        QCoreApplication::translate("ChartOptionsDialog", "Left Right"),
        QCoreApplication::translate("ChartOptionsDialog", "Right Left"),
        QCoreApplication::translate("ChartOptionsDialog", "From Center"),
        QCoreApplication::translate("ChartOptionsDialog", "From Top Left"),
        QCoreApplication::translate("ChartOptionsDialog", "From Bottom Left"),
        QCoreApplication::translate("ChartOptionsDialog", "Radial"),
        QCoreApplication::translate("ChartOptionsDialog", "Diagonal Up"),
        QCoreApplication::translate("ChartOptionsDialog", "Diagonal Down") };
}

// Sorts in place and keeps points that compare equal in their earlier order, in both directions,
// because the descending case uses its own strict comparison instead of reversing the result.
// Values 3, 1, 3 sorted descending give the first 3, the second 3, then 1.
void SortChartPoints(QList<ChartPoint>& points, bool byLabel, bool descending)
{
    std::stable_sort(points.begin(), points.end(), [&](const ChartPoint& a, const ChartPoint& b) {
        if (byLabel) {
            // Labels compare by the rules of the user's locale, so the order can differ between
            // machines. The comparison must stay strict: true for equal labels would break what
            // std::stable_sort requires.
            const int c = QString::localeAwareCompare(a.label, b.label);
            return descending ? c > 0 : c < 0;
        }
        return descending ? a.value > b.value : a.value < b.value;
    });
}

// Swaps the point with its neighbour and returns where it now stands, so that a caller can keep it
// selected. At either end, or with a position outside the list, nothing moves and p comes back:
// with three points, moving point 2 down gives q = 3, and 2 is returned.
int MoveChartPoint(QList<ChartPoint>& points, int p, bool up)
{
    const int q = up ? p - 1 : p + 1;
    if (p < 0 || p >= points.size() || q < 0 || q >= points.size())
        return p;
    points.swapItemsAt(p, q);
    return q;
}

// ---- chart options

namespace
{

    // The box has no parent yet; the form layout that it is added to gives it one. Values are
    // rounded to four decimals, so an increment of 0.00004 reads back as 0, which ApplyChartConfig
    // does not apply.
    QDoubleSpinBox* numberEdit(double minimum)
    {
        auto* e = new QDoubleSpinBox;
        e->setRange(minimum, 1e12);
        e->setDecimals(4);
        return e;
    }

    // A stored value outside the track is brought to the nearer end, and that end is what
    // takeSettings later reads back. The range goes in before the value, since a slider starts
    // with 0 to 99 and would cut a rotation of 300 down to 99.
    QSlider* track(int lo, int hi, int value)
    {
        auto* s = new QSlider(Qt::Horizontal);
        s->setRange(lo, hi);
        s->setValue(std::clamp(value, lo, hi));
        return s;
    }

} // namespace

// Builds the pages, fills them from the chart and the settings, and only then connects them, so
// that filling writes nothing back to the chart. horizontal_ is set before the body because the
// axis page, takeValueAxis and ApplyChartConfig all use it to choose the value axis. The chart is
// held by reference and must outlive the dialog.
ChartOptionsDialog::ChartOptionsDialog(
    Chart& chart, int kind, const BarSettings& settings, QWidget* parent, bool horizontal, bool circular)
    : QDialog(parent)
    , chart_(chart)
    , kind_(kind)
    , horizontal_(horizontal || kind == int(FrequencyChartKind::HorizontalBars))
{
    setWindowTitle(tr("Chart options"));
    // Round covers pies, donuts and charts that the caller calls circular. They get no value axis
    // page, and the bar-only controls are hidden from them.
    const bool round = circular || kind == int(FrequencyChartKind::Pie) || kind == int(FrequencyChartKind::Donut);
    auto* layout = new QHBoxLayout(this);
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(pages);
    const int axisTab = pages->addTab(buildAxisPage(), horizontal_ ? tr("Bottom axis") : tr("Left Axis"));
    buildBinPage();
    const int titleTab = pages->addTab(buildTitlePage(), tr("Titles"));
    // The whole of the settings is copied first, because takeSettings overwrites only what has a
    // control here. For a pie the bar style is not taken either, so the caller's style lives on in
    // current_.
    current_ = settings;
    pages->addTab(buildViewPage(settings, round), tr("3D View"));
    pages->addTab(buildStylePage(settings), tr("Style"));
    layout->addLayout(buildCommandColumn());
    takeValueAxis();
    // The axis page is the first tab and would open by default, so a round chart starts on the
    // titles instead. The tab is disabled and not removed, which keeps its controls alive for
    // ApplyChartConfig.
    if (round) {
        pages->setTabEnabled(axisTab, false);
        pages->setCurrentIndex(titleTab);
    }
    // ApplyChartConfig, applyLook and the label handlers do nothing while loading_ is set. It is
    // cleared just before the controls are connected, so the first user edit already takes effect.
    loading_ = false;
    connectControls();
    // A negative index means that the bin page is not shown; binValues answers false until
    // showBinPage sets it.
    tabIndexOfBins_ = -1;
    // showSeriesPages, showLinePages and showBinPage add or remove tabs through this pointer, so
    // they can be called only once the constructor is done.
    pages_ = pages;
}

QWidget* ChartOptionsDialog::buildAxisPage()
{
    auto* axisPage = new QWidget;
    auto* af = new QFormLayout(axisPage);
    min_ = numberEdit(-1e12);
    max_ = numberEdit(-1e12);
    // The increment starts at 0 and not at a negative bound; 0 means that no increment is applied.
    inc_ = numberEdit(0);
    grid_ = new QCheckBox(tr("&Show grid"));
    gridStyle_ = new QComboBox;
    gridStyle_->setObjectName(QStringLiteral("GridStyleX"));
    gridStyle_->addItems(
        { tr("Solid line"), tr("Dashed line"), tr("Dotted line "), tr("Dash dot"), tr("Dash dash dot") });
    af->addRow(tr("&Minimum:"), min_);
    af->addRow(tr("Ma&ximum:"), max_);
    af->addRow(tr("In&crement:"), inc_);
    af->addRow(grid_, gridStyle_);
    return axisPage;
}

// Builds the page without adding it to the tabs; showBinPage does that for the charts that have
// bins. These three boxes are not connected to the chart: the caller reads them through binValues.
void ChartOptionsDialog::buildBinPage()
{
    binPage_ = new QWidget;
    auto* bf = new QFormLayout(binPage_);
    binLower_ = numberEdit(-1e12);
    binUpper_ = numberEdit(-1e12);
    binWidth_ = numberEdit(-1e12);
    bf->addRow(tr("Lower bound:"), binLower_);
    bf->addRow(tr("Upper bound:"), binUpper_);
    bf->addRow(tr("Width:"), binWidth_);
}

QWidget* ChartOptionsDialog::buildTitlePage()
{
    auto* titlePage = new QWidget;
    auto* tf = new QFormLayout(titlePage);
    top_ = new QPlainTextEdit(chart_.titleText());
    left_ = new QPlainTextEdit(chart_.axes().title(Chart::Axis::Left));
    bottom_ = new QPlainTextEdit(chart_.axes().title(Chart::Axis::Bottom));
    right_ = new QPlainTextEdit(chart_.axes().title(Chart::Axis::Right));
    for (QPlainTextEdit* e : { top_, left_, bottom_, right_ })
        e->setMaximumHeight(60);
    // The place in this array is the title's number throughout the dialog: 0 top, 1 bottom, 2
    // left, 3 right. titleFonts_, titleVisible_, chooseTitleFont and the calls of shown in
    // ApplyChartConfig rely on it, so a change of order must be made in all of them.
    const std::pair<QString, QPlainTextEdit*> titleRows[4]
        = { { tr("&Top"), top_ }, { tr("&Bottom"), bottom_ }, { tr("&Left"), left_ }, { tr("&Right"), right_ } };
    for (int i = 0; i < 4; ++i) {
        auto* row = new QHBoxLayout;
        row->addWidget(titleRows[i].second, 1);
        titleFonts_[i] = new QPushButton(tr("Font..."));
        row->addWidget(titleFonts_[i], 0, Qt::AlignTop);
        // i is captured by value, as the loop variable is gone by the time the button is clicked.
        connect(titleFonts_[i], &QPushButton::clicked, this, [this, i] { chooseTitleFont(i); });
        // The caption's accelerator goes to its title's text.
        auto* caption = new QLabel(titleRows[i].first);
        caption->setBuddy(titleRows[i].second);
        tf->addRow(caption, row);
    }
    // Kept for showSeriesPages, which puts a "Visible" box under each of the four rows and counts
    // on there being no others.
    titleForm_ = tf;
    return titlePage;
}

// Fills the controls from the settings; takeSettings reads the same controls back, so a new one
// needs a line in both. Sliders clamp what they are given.
QWidget* ChartOptionsDialog::buildViewPage(const BarSettings& settings, bool round)
{
    auto* viewPage = new QWidget;
    auto* vf = new QFormLayout(viewPage);
    enabled3D_ = new QCheckBox(tr("3D Enabled"));
    enabled3D_->setObjectName(QStringLiteral("Enabled3D"));
    enabled3D_->setChecked(settings.view3D);
    orthogonal_ = new QCheckBox(tr("Orthogonal"));
    orthogonal_->setObjectName(QStringLiteral("Orthogonal"));
    orthogonal_->setChecked(settings.orthogonal);
    dark3D_ = new QCheckBox(tr("Bar shadow"));
    dark3D_->setObjectName(QStringLiteral("Dark3D"));
    dark3D_->setChecked(settings.dark3D);
    zoom3D_ = track(1, 120, settings.zoom);
    zoom3D_->setObjectName(QStringLiteral("Zoom3D"));
    pct3D_ = track(1, 100, settings.depthPercent);
    pct3D_->setObjectName(QStringLiteral("Pct3D"));
    perspective3D_ = track(0, 100, settings.perspective);
    perspective3D_->setObjectName(QStringLiteral("Perspective3D"));
    barWidth_ = track(1, 100, settings.barWidth);
    barWidth_->setObjectName(QStringLiteral("BarWidth"));
    barDepth_ = track(1, 100, settings.barDepth);
    barDepth_->setObjectName(QStringLiteral("BarDepth"));
    rotation_ = track(0, 360, settings.rotation);
    rotation_->setObjectName(QStringLiteral("Rotation"));
    // The track covers only the last quarter turn: a setting of 200 shows as 270, and 270 is what
    // goes to the chart at the next change of the look.
    elevation_ = track(270, 360, settings.elevation);
    elevation_->setObjectName(QStringLiteral("Elevation"));
    vf->addRow(enabled3D_);
    vf->addRow(orthogonal_);
    vf->addRow(dark3D_);
    vf->addRow(tr("Zoom"), zoom3D_);
    vf->addRow(QStringLiteral("3D %"), pct3D_);
    vf->addRow(tr("Perspective"), perspective3D_);
    vf->addRow(tr("Bar width"), barWidth_);
    vf->addRow(round ? tr("Pie depth") : tr("Bar depth"), barDepth_);
    vf->addRow(tr("Rotation"), rotation_);
    vf->addRow(tr("Elevation"), elevation_);
    // Hidden, not left out, since takeSettings reads the shadow and the width for round charts too
    // and hands back the values they were filled with.
    dark3D_->setVisible(!round);
    barWidth_->setVisible(!round);
    return viewPage;
}

QWidget* ChartOptionsDialog::buildStylePage(const BarSettings& settings)
{
    auto* stylePage = new QWidget;
    auto* sf = new QFormLayout(stylePage);
    style_ = new QComboBox;
    style_->setObjectName(QStringLiteral("StyleList"));
    style_->addItems(BarStyleNames());
    style_->setCurrentIndex(BarStyleListPosition(settings.style));
    gradient_ = new QComboBox;
    gradient_->setObjectName(QStringLiteral("GradientList"));
    gradient_->addItems(GradientNames());
    // The setting is one less than the place in the list: -1 selects "None" at 0, and 3 selects
    // "Right Left" at 4. Anything below -1 or above 9 is brought to the nearer end. takeSettings
    // undoes the shift.
    gradient_->setCurrentIndex(std::clamp(settings.gradient + 1, 0, 10));
    outline_ = new QCheckBox(tr("Visible"));
    outline_->setObjectName(QStringLiteral("isOutline"));
    outline_->setChecked(settings.outline);
    // The colour has no control on the page. It is carried here so that takeSettings returns it
    // unchanged.
    outlineColor_ = settings.outlineColor;
    sf->addRow(tr("Style:"), style_);
    sf->addRow(tr("Gradient:"), gradient_);
    sf->addRow(tr("Outline:"), outline_);
    return stylePage;
}

// There is an OK but no Cancel: the connected controls change the chart as they are used, so OK
// only closes the dialog with an accepted result.
QBoxLayout* ChartOptionsDialog::buildCommandColumn()
{
    auto* side = new QVBoxLayout;
    auto* ok = new QPushButton(tr("OK"));
    auto* advanced = new QPushButton(tr("Advanced chart editing"));
    advanced->setEnabled(false);
    advanced->setToolTip(tr("Not available in this version"));
    side->addWidget(ok);
    side->addWidget(advanced);
    side->addStretch();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    return side;
}

void ChartOptionsDialog::takeValueAxis()
{
    // Limits and grid from the value axis.
    const Chart::Axis valueAxis = horizontal_ ? Chart::Axis::Bottom : Chart::Axis::Left;
    // An axis that is missing or not a value axis, such as one of categories, leaves the boxes at
    // their starting values. ApplyChartConfig makes the same test, so those values never reach the
    // chart.
    if (auto* v = qobject_cast<QValueAxis*>(chart_.axes().axis(valueAxis))) {
        min_->setValue(v->min());
        max_->setValue(v->max());
        // A tick interval of 0 means that none is set on the axis; the box then starts at 1.
        inc_->setValue(v->tickInterval() > 0 ? v->tickInterval() : 1);
        grid_->setChecked(v->isGridLineVisible());
        // Qt numbers the pen styles from SolidLine = 1 in the same order as the list, so a dotted
        // line, 3, gives place 2. NoPen, 0, would give -1 and is shown as solid; a custom dash is
        // shown as the last entry.
        gridStyle_->setCurrentIndex(std::clamp(int(v->gridLinePen().style()) - int(Qt::SolidLine), 0, 4));
    }
}

// Runs after the controls are filled; connecting sooner would send half-filled pages to the chart.
// The axis and title controls lead to ApplyChartConfig, the 3D and style controls to applyLook.
void ChartOptionsDialog::connectControls()
{
    for (QDoubleSpinBox* e : { min_, max_, inc_ })
        connect(e, &QDoubleSpinBox::valueChanged, this, [this] { ApplyChartConfig(); });
    connect(grid_, &QCheckBox::toggled, this, [this] { ApplyChartConfig(); });
    connect(gridStyle_, &QComboBox::currentIndexChanged, this, [this] { ApplyChartConfig(); });
    for (QPlainTextEdit* e : { top_, left_, bottom_, right_ })
        connect(e, &QPlainTextEdit::textChanged, this, [this] { ApplyChartConfig(); });
    connect(enabled3D_, &QCheckBox::toggled, this, [this] { apply3DRule(); });
    // Called once by hand, because no signal has fired for the state the boxes were filled with.
    apply3DRule();
    // The 3D view and the style take effect at once; a new bar style switches the gradient off.
    for (QCheckBox* c : { enabled3D_, orthogonal_, dark3D_, outline_ })
        connect(c, &QCheckBox::toggled, this, [this] { applyLook(); });
    for (QSlider* t : { barWidth_, barDepth_, rotation_, elevation_, zoom3D_, pct3D_, perspective3D_ })
        connect(t, &QSlider::valueChanged, this, [this] { applyLook(); });
    // Setting the gradient to "None" fires its own signal, and so applyLook, only if it was
    // something else. The call that follows is needed for a style change when the gradient is
    // already off.
    connect(style_, &QComboBox::currentIndexChanged, this, [this] {
        gradient_->setCurrentIndex(0);
        applyLook();
    });
    connect(gradient_, &QComboBox::currentIndexChanged, this, [this] { applyLook(); });
}

// Only enables and disables, and never changes a value, so settings made in 3D come back when it
// is switched on again. The bar width is left out since it also counts in a flat chart.
void ChartOptionsDialog::apply3DRule()
{
    const bool on = enabled3D_->isChecked();
    for (QWidget* w : { static_cast<QWidget*>(barDepth_), static_cast<QWidget*>(dark3D_),
             static_cast<QWidget*>(orthogonal_), static_cast<QWidget*>(zoom3D_), static_cast<QWidget*>(pct3D_) })
        w->setEnabled(on);
    // Rotation, elevation and perspective need a free view: they are enabled with 3D on and the
    // orthogonal view off.
    const bool turn = on && !orthogonal_->isChecked();
    for (QSlider* t : { rotation_, elevation_, perspective3D_ })
        t->setEnabled(turn);
}

// Reads all look controls into current_ and hands the chart the whole look at each change, so no
// handler has to know which control moved. apply3DRule comes along because the orthogonal box
// reaches it only this way.
void ChartOptionsDialog::applyLook()
{
    if (loading_)
        return;
    apply3DRule();
    takeSettings(current_);
    chart_.layers().setBarLook(current_.look());
}

// Writes all titles, the limits and the grid at each change of any one of them. Numbers that
// cannot be used yet are passed over one by one, and the rest is still applied.
void ChartOptionsDialog::ApplyChartConfig()
{
    if (loading_)
        return;
    // A title whose "Visible" is unchecked is hidden; its text stays in the dialog.
    const auto shown = [this](int i, const QPlainTextEdit* memo) {
        // titleVisible_ is empty until showSeriesPages makes the boxes; a dialog without them
        // shows every title.
        return !titleVisible_[i] || titleVisible_[i]->isChecked() ? memo->toPlainText() : QString();
    };
    chart_.setTitleText(shown(0, top_));
    chart_.axes().setTitle(Chart::Axis::Bottom, shown(1, bottom_));
    chart_.axes().setTitle(Chart::Axis::Left, shown(2, left_));
    // A right axis is made only for a title to show on it.
    if (!shown(3, right_).isEmpty() || chart_.axes().axis(Chart::Axis::Right))
        chart_.axes().setTitle(Chart::Axis::Right, shown(3, right_));
    const Chart::Axis valueAxis = horizontal_ ? Chart::Axis::Bottom : Chart::Axis::Left;
    // Halfway through typing, the limits can be the wrong way round. With a maximum of 40, a new
    // minimum of 50 leaves the chart's range alone until the maximum goes above 50. An increment
    // of 0 is likewise not sent.
    if (auto* v = qobject_cast<QValueAxis*>(chart_.axes().axis(valueAxis))) {
        if (max_->value() > min_->value())
            chart_.axes().setRange(valueAxis, min_->value(), max_->value());
        if (inc_->value() > 0)
            chart_.axes().setIncrement(valueAxis, inc_->value());
        v->setGridLineVisible(grid_->isChecked());
        // The grid's pen styles in the list's order: solid, dash, dot, dash dot, dash dot dot.
        QPen pen = v->gridLinePen();
        // The reverse of takeValueAxis: place 2 gives 1 + 2 = 3, the dotted line. A combo box
        // without a choice, -1, counts as solid.
        pen.setStyle(Qt::PenStyle(int(Qt::SolidLine) + std::max(0, gridStyle_->currentIndex())));
        v->setGridLinePen(pen);
    }
}

// Sets the font of title i, numbered as on the titles page. The font goes straight to the chart or
// axis and does not pass through ApplyChartConfig.
void ChartOptionsDialog::chooseTitleFont(int i)
{
    // The chart's title, then the bottom, left and right axes' titles. An axis the chart does not have
    // (no series and no title on that side) has no title to set a font for.
    static constexpr Chart::Axis kAxes[3] = { Chart::Axis::Bottom, Chart::Axis::Left, Chart::Axis::Right };
    // Title 0 is the chart's own and has no axis, so the axes are looked up one place lower: i = 2
    // reads kAxes[1], the left axis. From here on a null axis stands for the chart's title.
    QAbstractAxis* axis = i > 0 ? chart_.axes().axis(kAxes[i - 1]) : nullptr;
    if (i > 0 && !axis)
        return;
    const QFont initial = axis ? axis->titleFont() : chart_.chart()->titleFont();
    std::optional<QFont> chosen;
    // When set, chooseFont takes the place of the font dialog. An empty result means that nothing
    // was chosen, as a cancelled dialog does, and the title keeps its font.
    if (chooseFont) {
        chosen = chooseFont(initial);
    } else {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, initial, this);
        if (ok)
            chosen = f;
    }
    if (!chosen)
        return;
    if (axis)
        axis->setTitleFont(*chosen);
    else
        chart_.chart()->setTitleFont(*chosen);
}

// Copies the view and style controls into s and leaves its other fields as they are. It does the
// reverse of buildViewPage and buildStylePage, and it also serves applyLook, so it must not depend
// on the dialog being closed.
void ChartOptionsDialog::takeSettings(BarSettings& s) const
{
    s.view3D = enabled3D_->isChecked();
    s.dark3D = dark3D_->isChecked();
    s.barWidth = barWidth_->value();
    s.barDepth = barDepth_->value();
    s.outline = outline_->isChecked();
    s.outlineColor = outlineColor_;
    s.orthogonal = orthogonal_->isChecked();
    s.rotation = rotation_->value();
    s.elevation = elevation_->value();
    s.zoom = zoom3D_->value();
    s.depthPercent = pct3D_->value();
    s.perspective = perspective3D_->value();
    // Back from the place in the list to the setting: "None" at 0 becomes -1, "Radial" at 8
    // becomes 7.
    s.gradient = gradient_->currentIndex() - 1;
    // The bar style belongs to bar charts: a pie or donut leaves it as it was.
    if (kind_ == int(FrequencyChartKind::VerticalBars) || kind_ == int(FrequencyChartKind::HorizontalBars))
        s.style = BarStyleNumber(style_->currentIndex());
}

// Adds the title boxes and the legend and label pages, and for a radar its own page. Each control
// gets its value before its signal is connected, so building the pages changes nothing in the
// chart. It is meant for one call, since it inserts rows at fixed places in the title form.
void ChartOptionsDialog::showSeriesPages(bool radar, bool fill, int transparency)
{
    QChart* c = chart_.chart();
    // "Visible" under each title, inserted from the last so that the rows keep their places.
    for (int i = 3; i >= 0; --i) {
        titleVisible_[i] = new QCheckBox(tr("Visible"));
        titleVisible_[i]->setChecked(true);
        // The titles stand in rows 0 to 3. Going from 3 down to 0, each box lands right under its
        // title, which ends with titles in rows 0, 2, 4, 6 and boxes in 1, 3, 5, 7. Going upwards,
        // the first insertion would already shift the titles still to come.
        titleForm_->insertRow(i + 1, QString(), titleVisible_[i]);
        connect(titleVisible_[i], &QCheckBox::toggled, this, [this] { ApplyChartConfig(); });
    }
    auto* legendPage = new QWidget;
    auto* lf = new QVBoxLayout(legendPage);
    // The names are also the radio buttons' object names: the captions are translated apart.
    const std::pair<const char*, Qt::Alignment> places[4]
        = { { QT_TR_NOOP("Right"), Qt::AlignRight }, { QT_TR_NOOP("Top"), Qt::AlignTop },
              { QT_TR_NOOP("Left"), Qt::AlignLeft }, { QT_TR_NOOP("Bottom"), Qt::AlignBottom } };
    for (int i = 0; i < 4; ++i) {
        legendPositions_[i] = new QRadioButton(tr(places[i].first), legendPage);
        // Built from the untranslated name, so it reads "Location_Right" in every language.
        legendPositions_[i]->setObjectName(QStringLiteral("Location_") + QLatin1String(places[i].first));
        legendPositions_[i]->setChecked(c->legend()->alignment() == places[i].second);
        lf->addWidget(legendPositions_[i]);
        const Qt::Alignment alignment = places[i].second;
        // Changing the choice fires toggled twice, once for the button switched off and once for
        // the one switched on. Only the second sets the alignment.
        connect(legendPositions_[i], &QRadioButton::toggled, this, [c, alignment](bool on) {
            if (on)
                c->legend()->setAlignment(alignment);
        });
    }
    lf->addStretch();
    pages_->addTab(legendPage, tr("Legend"));

    auto* labelsPage = new QWidget;
    auto* gf = new QFormLayout(labelsPage);
    const std::pair<const char*, Chart::Axis> axes[2]
        = { { QT_TR_NOOP("Left Axis:"), Chart::Axis::Left }, { QT_TR_NOOP("Bottom axis:"), Chart::Axis::Bottom } };
    for (int i = 0; i < 2; ++i) {
        labelSizes_[i] = new QSpinBox(labelsPage);
        labelSizes_[i]->setRange(6, 100);
        const Chart::Axis axis = axes[i].second;
        const int size = chart_.axes().labelFont(axis).pointSize();
        // pointSize is -1 for a font whose size is given in pixels; the box then shows 10. Nothing
        // is written to the axis until the user changes the number.
        labelSizes_[i]->setValue(size > 0 ? size : 10);
        labelDistances_[i] = new QSpinBox(labelsPage);
        labelDistances_[i]->setRange(0, 20);
        labelDistances_[i]->setValue(chart_.axes().labelDistance(axis));
        labelRooms_[i] = new QSpinBox(labelsPage);
        labelRooms_[i]->setRange(0, 200);
        labelRooms_[i]->setValue(chart_.axes().labelSize(axis));
        gf->addRow(new QLabel(tr(axes[i].first), labelsPage));
        gf->addRow(tr("Font size:"), labelSizes_[i]);
        gf->addRow(tr("Distance:"), labelDistances_[i]);
        gf->addRow(tr("Size:"), labelRooms_[i]);
        connect(labelSizes_[i], &QSpinBox::valueChanged, this, [this, axis](int points) {
            if (loading_)
                return;
            // Starts from the axis's present font, so that only the size changes and the family
            // and weight stay.
            QFont f = chart_.axes().labelFont(axis);
            f.setPointSize(points);
            chart_.axes().setLabelFont(axis, f);
        });
        // The chart takes distance and room in one call, so a change in either box sends both.
        for (QSpinBox* spacing : { labelDistances_[i], labelRooms_[i] })
            connect(spacing, &QSpinBox::valueChanged, this, [this, i, axis] {
                if (!loading_)
                    chart_.axes().setLabelSpacing(axis, labelDistances_[i]->value(), labelRooms_[i]->value());
            });
    }
    // A radar has no bottom axis nor a distance of its labels from one: its labels are the circle's.
    if (radar) {
        // Each axis fills four rows: caption, font size, distance, size. The left axis has rows 0
        // to 3 and the bottom axis 4 to 7, so this loop hides the whole bottom axis, and row 2
        // below is the left axis's distance. A row added above would shift these numbers.
        for (int row = 4; row < 8; ++row)
            gf->setRowVisible(row, false);
        gf->setRowVisible(2, false);
    }
    pages_->addTab(labelsPage, tr("Labels"));
    if (radar) {
        auto* radarPage = new QWidget;
        auto* rf = new QFormLayout(radarPage);
        radarFill_ = new QCheckBox(tr("Fill area"), radarPage);
        radarFill_->setChecked(fill);
        radarTransparency_ = new QSlider(Qt::Horizontal, radarPage);
        radarTransparency_->setRange(0, 100);
        radarTransparency_->setValue(std::clamp(transparency, 0, 100));
        rf->addRow(radarFill_);
        rf->addRow(tr("Transparency:"), radarTransparency_);
        // radarChanged is looked at when a control changes, so the caller may set it after this
        // page is built. The dialog itself does not touch the radar's fill.
        const auto changed = [this] {
            if (radarChanged)
                radarChanged(radarFill_->isChecked(), radarTransparency_->value());
        };
        connect(radarFill_, &QCheckBox::toggled, this, changed);
        connect(radarTransparency_, &QSlider::valueChanged, this, changed);
        pages_->addTab(radarPage, tr("Radar"));
    }
}

void ChartOptionsDialog::showLinePages()
{
    // The 3D view and the bar style have nothing to act on in a line chart.
    for (const QString& name : { tr("3D View"), tr("Style") })
        for (int i = pages_->count() - 1; i >= 0; --i)
            if (pages_->tabText(i) == name)
                pages_->removeTab(i);
    showSeriesPages(false, false, 0);
}

// Fills the bin boxes and puts the page made by buildBinPage among the tabs. The index it gets is
// what lets binValues answer.
void ChartOptionsDialog::showBinPage(double lower, double upper, double width)
{
    binLower_->setValue(lower);
    binUpper_->setValue(upper);
    binWidth_->setValue(width);
    tabIndexOfBins_ = pages_->addTab(binPage_, tr("Bottom Axis"));
}

// Returns false and leaves the three arguments as they were if the bin page was never shown. The
// numbers come as typed: that the width is positive or the lower bound is below the upper is for
// the caller to check.
bool ChartOptionsDialog::binValues(double& lower, double& upper, double& width) const
{
    if (tabIndexOfBins_ < 0)
        return false;
    lower = binLower_->value();
    upper = binUpper_->value();
    width = binWidth_->value();
    return true;
}

// ---- palette

PaletteDialog::PaletteDialog(int palette, bool showColorEach, bool colorEach, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QString());
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("Chart colors:")));
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("ColorPalette"));
    // Palettes are numbered from 1 and list rows from 0, so row 0 is palette 1. The same shift is
    // made in the preview, in the first selection and in palette().
    for (int n = 1; n <= kChartPaletteCount; ++n)
        list_->addItem(ChartPaletteName(n));
    left->addWidget(list_);
    colorEach_ = new QCheckBox(tr("Color each"));
    colorEach_->setObjectName(QStringLiteral("isColorEach"));
    colorEach_->setChecked(colorEach);
    // When hidden, the box still holds the value passed in, and colorEach() returns it unchanged.
    colorEach_->setVisible(showColorEach);
    left->addWidget(colorEach_);
    layout->addLayout(left);
    auto* right = new QVBoxLayout;
    preview_ = new Chart;
    preview_->setMinimumSize(129, 113);
    right->addWidget(preview_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    right->addWidget(buttons);
    layout->addLayout(right);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The preview is a pie with one equal slice for each colour of the palette. The old pie is
    // cleared first, or the slices of each palette looked at would pile up.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        const int number = row + 1;
        preview_->clearSeries();
        preview_->setPalette(number);
        const int n = int(ChartPaletteColors(number).size());
        preview_->addPieSeries(QString(), QStringList(), QList<double>(n, 100.0));
    });
    // Selected after the connection is made, so that the signal draws the first preview; the list
    // starts with no current row, so even row 0 counts as a change. A palette number outside the
    // list is brought to its nearer end, so 0 selects palette 1.
    list_->setCurrentRow(std::clamp(palette - 1, 0, kChartPaletteCount - 1));
}

int PaletteDialog::palette() const
{
    return list_->currentRow() + 1;
}

bool PaletteDialog::colorEach() const
{
    return colorEach_->isChecked();
}

namespace
{
    const QString kPaletteSection = QStringLiteral("Color Palette");
    const QString kLastPaletteKey = QStringLiteral("Last Palette");
    constexpr int kFirstPalette = 14;
} // namespace

// Returns the stored palette, or kFirstPalette when none is stored or the number lies outside 1 to
// kChartPaletteCount. A stored 0, for example, gives 14, so callers always get a number they can
// pass on.
int LastChosenPalette(const Settings& settings)
{
    const int n = settings.readInteger(kPaletteSection, kLastPaletteKey, kFirstPalette);
    return n >= 1 && n <= kChartPaletteCount ? n : kFirstPalette;
}

void RememberChosenPalette(Settings& settings, int palette)
{
    // A failed write is reported and goes no further, so the chart keeps its new palette for now.
    // LastChosenPalette then goes on returning what was stored before.
    try {
        settings.writeInteger(kPaletteSection, kLastPaletteKey, palette);
    } catch (const SettingsWriteError& e) {
        ShowProgramMessage(e.message());
    }
}

// ---- sort and order

SortChartDialog::SortChartDialog(std::function<void(bool, bool)> sort, QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , sort_(std::move(sort))
{
    setWindowTitle(tr("Sort Chart"));
    auto* layout = new QVBoxLayout(this);
    // The two group boxes also keep the choices apart: radio buttons exclude each other only
    // within one parent, so "Labels" and "Descending" can both be checked.
    auto* on = new QGroupBox(tr("Sort on:"));
    auto* onLayout = new QHBoxLayout(on);
    frequency_ = new QRadioButton(tr("Frequencies"));
    frequency_->setObjectName(QStringLiteral("isFrequency"));
    frequency_->setChecked(true);
    label_ = new QRadioButton(tr("Labels"));
    label_->setObjectName(QStringLiteral("isLabel"));
    onLayout->addWidget(frequency_);
    onLayout->addWidget(label_);
    auto* order = new QGroupBox(tr("Order:"));
    auto* orderLayout = new QHBoxLayout(order);
    ascending_ = new QRadioButton(tr("Ascending"));
    ascending_->setObjectName(QStringLiteral("IsAscending"));
    ascending_->setChecked(true);
    descending_ = new QRadioButton(tr("Descending"));
    descending_->setObjectName(QStringLiteral("isDescending"));
    orderLayout->addWidget(ascending_);
    orderLayout->addWidget(descending_);
    layout->addWidget(on);
    layout->addWidget(order);
    auto* close = new QPushButton(tr("Close"));
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    for (QRadioButton* b : { frequency_, label_, ascending_, descending_ }) {
        // A choice that changes sorts; a click on the one already checked only until the first sort.
        connect(b, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                sortNow();
        });
        // Qt sends toggled before clicked. When a click changes the choice, the first handler has
        // sorted and cleared pending_, so this one does not sort again.
        connect(b, &QRadioButton::clicked, this, [this] {
            if (pending_)
                sortNow();
        });
    }
}

// Each showing makes a click on an already checked button count once more. Without it, a user who
// wants the preselected frequencies in ascending order would have to pick something else first.
void SortChartDialog::showEvent(QShowEvent* event)
{
    pending_ = true;
    QDialog::showEvent(event);
}

void SortChartDialog::sortNow()
{
    // Cleared before the function is called, so that the clicked signal that follows the toggled
    // one finds it false.
    pending_ = false;
    if (sort_)
        sort_(byLabel(), descending());
}

bool SortChartDialog::byLabel() const
{
    return label_->isChecked();
}

bool SortChartDialog::descending() const
{
    return descending_->isChecked();
}

// Works on its own copy of the data, which move() reorders in step with the lists. Row n of a list
// is label n or series n in that copy, and every move must keep it so.
OrderDialog::OrderDialog(const SeriesData& data, QWidget* parent)
    : QDialog(parent)
    , data_(data)
{
    setWindowTitle(tr("Order"));
    auto* layout = new QVBoxLayout(this);
    auto* modes = new QHBoxLayout;
    values_ = new QRadioButton(tr("Values"));
    values_->setObjectName(QStringLiteral("isValues"));
    seriesMode_ = new QRadioButton(tr("Series"));
    seriesMode_->setObjectName(QStringLiteral("isSeries"));
    values_->setChecked(true);
    modes->addWidget(values_);
    modes->addWidget(seriesMode_);
    modes->addStretch();
    layout->addLayout(modes);
    auto* row = new QHBoxLayout;
    valuesList_ = new QListWidget;
    valuesList_->setObjectName(QStringLiteral("ValuesList"));
    valuesList_->addItems(data_.labels);
    seriesList_ = new QListWidget;
    seriesList_->setObjectName(QStringLiteral("SeriesList"));
    for (const ChartSeries& s : data_.series)
        seriesList_->addItem(s.title);
    row->addWidget(valuesList_);
    row->addWidget(seriesList_);
    auto* side = new QVBoxLayout;
    up_ = new QPushButton(tr("Up"));
    up_->setObjectName(QStringLiteral("UpBtn"));
    down_ = new QPushButton(tr("Down"));
    down_->setObjectName(QStringLiteral("DownBtn"));
    auto* close = new QPushButton(tr("Close"));
    side->addStretch();
    side->addWidget(up_);
    side->addWidget(down_);
    side->addStretch();
    side->addWidget(close);
    row->addLayout(side);
    layout->addLayout(row);
    // One value or one series cannot be moved: the other mode is chosen.
    values_->setEnabled(data_.labels.size() > 1);
    seriesMode_->setEnabled(data_.series.size() > 1);
    // These two tests run in this order so that Values wins when there is only one value and one
    // series: the first switches to Series and the second switches back. Both buttons are then
    // disabled.
    if (!values_->isEnabled())
        seriesMode_->setChecked(true);
    if (!seriesMode_->isEnabled())
        values_->setChecked(true);
    for (QRadioButton* b : { values_, seriesMode_ })
        connect(b, &QRadioButton::toggled, this, [this] { refreshButtons(); });
    for (QListWidget* l : { valuesList_, seriesList_ })
        connect(l, &QListWidget::currentRowChanged, this, [this] { refreshButtons(); });
    connect(up_, &QPushButton::clicked, this, [this] { move(true); });
    connect(down_, &QPushButton::clicked, this, [this] { move(false); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The choice of mode was made before the signals were connected, so the lists and buttons are
    // brought in line by hand.
    refreshButtons();
}

QListWidget* OrderDialog::chosenList() const
{
    return seriesMode_->isChecked() ? seriesList_ : valuesList_;
}

// Shows the list of the chosen mode and lets a row move only where it has a neighbour. With no row
// selected p is -1 and both buttons are off; in a list of three, row 2 can only go up.
void OrderDialog::refreshButtons()
{
    valuesList_->setVisible(!seriesMode_->isChecked());
    seriesList_->setVisible(seriesMode_->isChecked());
    QListWidget* list = chosenList();
    const int p = list->currentRow();
    up_->setEnabled(p > 0);
    down_->setEnabled(p >= 0 && p < list->count() - 1);
}

// Swaps the selected row with its neighbour, first in the data and then in the list, and keeps it
// selected so that repeated clicks carry it on. Without a selection, or at an end, nothing
// changes.
void OrderDialog::move(bool up)
{
    QListWidget* list = chosenList();
    const int p = list->currentRow();
    const int q = up ? p - 1 : p + 1;
    if (p < 0 || q < 0 || q >= list->count())
        return;
    if (list == seriesList_) {
        data_.series.swapItemsAt(p, q);
    } else {
        // The values and labels change places in every series; the colours stay where they are.
        data_.labels.swapItemsAt(p, q);
        // A series too short to hold both places is passed over, which keeps the swap within its
        // values.
        for (ChartSeries& s : data_.series)
            if (std::max(p, q) < s.values.size())
                s.values.swapItemsAt(p, q);
    }
    // takeItem hands the item over to the caller and insertItem gives it back to the list. Since
    // the row is gone in between, inserting at q is right both ways: with A, B, C, moving A down
    // leaves B, C, and A goes in at 1 for B, A, C.
    QListWidgetItem* item = list->takeItem(p);
    list->insertItem(q, item);
    // Taking the item out moved the selection to another row, so it is set again to follow the
    // moved one.
    list->setCurrentRow(q);
    refreshButtons();
}

} // namespace vx
