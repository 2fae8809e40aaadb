// Variable frequency chart: bars, pie and donut of the statistics grid; histogram bins and box plot of
// the distinct values.
#include "crosstab/ui/VariableChartWindow.h"

#include "common/environment/TraceLog.h"
#include "common/ui/Chart.h"
#include "common/userio/Messages.h"
#include "crosstab/ui/ChartCommands.h"
#include "crosstab/ui/ChartDialogs.h"
#include "crosstab/ui/ToolRow.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/ReportStores.h"
#include "engine/run/Session.h"
#include "mainwindow/ui/OutputCommands.h"

#include <QAbstractAxis>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace vx
{

// Draws one variable's frequencies in a single chart that is cleared and refilled whenever another
// kind is chosen. Bars, pie and donut are drawn by fillBars from input_.rows and the plot choice;
// the histogram and the box plot work on input_.values and fill the chart themselves. kind_
// records what is drawn, but a donut differs from a pie only by the button checked in kinds_, so
// the two must be kept in step. settings_ is read from the session on construction and written
// back on destruction. The constructor adds no series: offerKinds makes the first drawing.
double VariableChartValue(double count, double nonMissing, bool percent)
{
    if (!percent)
        return count;
    // Without non-missing cases the percentage is 0 instead of a division by zero. 15 cases of 60
    // give 25.
    return nonMissing > 0 ? count / nonMissing * 100 : 0;
}

// The frequencies are copied into input_, but the session is kept by reference and must outlive
// the window, because the destructor still writes to its settings.
VariableChartWindow::VariableChartWindow(Session& session, const VariableFrequencies& input, QWidget* parent)
    : QDialog(parent)
    , session_(session)
    , input_(input)
{
    setWindowTitle(tr("Chart"));
    setMinimumSize(525, 400);
    auto* layout = new QVBoxLayout(this);
    // The chart first: the toolbar's copy menu and commands act on it.
    chart_ = new Chart(this);
    chart_->setObjectName(QStringLiteral("BarChart"));
    chartCommands_ = std::make_unique<ChartCommands>(*chart_, session_.settings(), session_.data().Reports());
    auto* bar = new QHBoxLayout;
    kinds_ = new QButtonGroup(this);
    // Ids 1 to 5 equal the values of Kind, so a clicked id can be cast. 6 is the donut, which has
    // no Kind of its own.
    const struct {
        const char* name;
        const char* hint;
        int id;
    } buttons[]
        = { { "isVBar", QT_TR_NOOP("Vertical barchart"), 1 }, { "isHBar", QT_TR_NOOP("Horizontal barchart"), 2 },
              { "isHistogram", QT_TR_NOOP("Pie Chart"), 4 }, { "isBoxPlot", QT_TR_NOOP("Pie Chart"), 5 },
              { "isPie", QT_TR_NOOP("Pie Chart"), 3 }, { "isDonut", QT_TR_NOOP("Pie Chart"), 6 } };
    for (const auto& b : buttons) {
        auto* t = new QToolButton;
        t->setObjectName(QLatin1String(b.name));
        // Dropping the first two characters turns "isVBar" into the caption "VBar", while the full
        // name stays the object name.
        t->setText(QLatin1String(b.name).mid(2));
        t->setToolTip(tr(b.hint));
        t->setCheckable(true);
        kinds_->addButton(t, b.id);
        bar->addWidget(t);
    }
    // idClicked is emitted for clicks but not by setChecked, so the drawing methods can check a
    // button without starting another drawing.
    connect(kinds_, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == 4)
            isHistogramClick(true);
        else if (id == 5)
            isBoxPlotClick();
        else
            showKind(id == 6 ? Kind::Pie : Kind(id));
    });
    bar->addWidget(new QLabel(tr("Plot:")));
    plot_ = new QComboBox;
    plot_->setObjectName(QStringLiteral("TheLeftAxis"));
    plot_->addItems({ tr("Frequency"), tr("Percent") });
    connect(plot_, &QComboBox::activated, this, [this] { ShowBarChart(); });
    bar->addWidget(plot_);
    // The kinds and their choices on the first row, the commands on a second.
    auto* commands = new QHBoxLayout;
    QHBoxLayout* row = bar;
    // The lambda holds row by reference: once row is pointed at the second layout, further calls
    // put their buttons there.
    auto tool = [&](const char* name, const QString& text, const QString& hint) {
        return AddToolButton(row, name, text, hint);
    };
    labelButton_ = AddLabelAngleButton(row, [this](int mode) { SetAngle(mode); });
    view3D_ = tool("View3D", QStringLiteral("3D"), tr("3D View"));
    view3D_->setCheckable(true);
    connect(view3D_, &QToolButton::toggled, this, [this](bool on) { View3DClick(on); });
    row = commands;
    connect(tool("ChartOptionsBtn", tr("Edit chart"), tr("Edit chart")), &QToolButton::clicked, this,
        [this] { ChartOptionsBtnClick(); });
    connect(tool("ElGraphicButton1", tr("Palette"), tr("Change color palette")), &QToolButton::clicked, this,
        [this] { choosePalette(); });
    QToolButton* copy = tool("CopyChart", tr("Copy"), tr("Copy to clipboard"));
    AddChartCopyMenu(*copy, *chart_);
    connect(tool("SaveChartBtn", tr("Save"), tr("Save chart")), &QToolButton::clicked, this,
        [this] { chartCommands_->save(); });
    connect(tool("PrintBtn", tr("Print"), tr("Print chart")), &QToolButton::clicked, this,
        [this] { chartCommands_->print(); });
    // The title is read at the click, so the report gets the title of the chart then shown.
    connect(
        tool("AppendChartBtn", tr("Report"), tr("Append chart to report\nPress SHIFT key to edit/enter description")),
        &QToolButton::clicked, this, [this] { chartCommands_->appendToReport(chart_->titleText()); });
    bar->addStretch();
    commands->addStretch();
    layout->addLayout(bar);
    layout->addLayout(commands);
    layout->addWidget(chart_, 1);
    settings_.read(session_.settings());
    // A bar width below 10, such as the 0 of a setting without a value, becomes 70; 10 itself is
    // kept.
    if (settings_.barWidth < 10)
        settings_.barWidth = 70;
    chart_->setPalette(settings_.palette);
    // The 3D view is kept as a setting; the chart is drawn flat.
    view3D_->setChecked(settings_.view3D);
    kinds_->button(1)->setChecked(true);
    resize(760, 540);
}

VariableChartWindow::~VariableChartWindow()
{
    WriteTraceLog(QStringLiteral("CF Start"));
    // The chart is a child widget, deleted by the base class after this body, so its palette can
    // still be read.
    settings_.palette = chart_->palette();
    // An exception that left a destructor would end the program, hence the catch of everything.
    try {
        settings_.write(session_.settings());
    } catch (...) {
        // Only the chart's look is lost when the settings file cannot be written.
    }
}

// donut overrides kind: button(Kind::Pie) gives id 3 and button(Kind::Pie, true) gives id 6.
QToolButton* VariableChartWindow::button(Kind kind, bool donut) const
{
    return qobject_cast<QToolButton*>(kinds_->button(donut ? 6 : int(kind)));
}

void VariableChartWindow::fillBars()
{
    const bool percent = plot_->currentIndex() == 1;
    QStringList labels;
    QList<double> values;
    double m = 0;
    for (const auto& [label, count] : input_.rows) {
        labels << label;
        values << VariableChartValue(count, input_.nonMissing, percent);
        // The largest value sets the scale of the value axis. With no rows it stays 0.
        m = std::max(m, values.last());
    }
    chart_->clearSeries();
    const bool horizontal = kind_ == Kind::HorizontalBars;
    if (kind_ == Kind::Pie) {
        // The last argument is 0.5 for a donut and 0 for a full pie. It depends on the checked
        // button, which must therefore be set before this call.
        chart_->addPieSeries(plot_->currentText(), labels, values, kinds_->checkedId() == 6 ? 0.5 : 0);
        chart_->setMarksVisible(true);
        chart_->setPiePercentLabels(true);
    } else {
        // The chart object is reused, so marks switched on for a pie have to be switched off again
        // for bars.
        chart_->setMarksVisible(false);
        chart_->addBarSeries(plot_->currentText(), labels, values, horizontal, settings_.colorEach);
        const AxisScale s = VariableAxisScale(m, percent);
        const Chart::Axis valueAxis = horizontal ? Chart::Axis::Bottom : Chart::Axis::Left;
        chart_->axes().setRange(valueAxis, s.minimum, s.maximum);
        chart_->axes().setIncrement(valueAxis, s.increment);
        chart_->axes().setLabelFormat(valueAxis, s.format);
        chart_->axes().setTitle(valueAxis, plot_->currentText());
        chart_->axes().setTitle(horizontal ? Chart::Axis::Left : Chart::Axis::Bottom, tr("Items"));
        // Passing the flag in both cases also clears the reversal that earlier horizontal bars
        // left behind.
        chart_->axes().setCategoryReversed(Chart::Axis::Left, horizontal);
        if (!horizontal)
            applyLabelMode();
    }
    chart_->setTitleText(tr("Frequency distribution of ") + input_.name);
    // The histogram and the box plot disable both controls, so each redraw here sets their state
    // anew for the kind drawn.
    plot_->setEnabled(kind_ != Kind::Pie);
    labelButton_->setEnabled(kind_ == Kind::VerticalBars);
}

// On the first call the constructor's checked button 1 makes ShowBarChart draw vertical bars. On a
// later call it draws whichever bar, pie or donut button is checked.
void VariableChartWindow::offerKinds(FrequencyChartChoices kinds)
{
    for (int id : { 1, 2, 3, 6 })
        kinds_->button(id)->setVisible(kinds.bars);
    for (int id : { 4, 5 })
        kinds_->button(id)->setVisible(kinds.distribution);
    if (kinds.bars) {
        ShowBarChart();
    } else {
        kinds_->button(4)->setChecked(true);
        isHistogramClick(true);
    }
}

// The mode is stored whatever is drawn, and fillBars applies it the next time vertical bars
// appear.
void VariableChartWindow::SetAngle(int mode)
{
    labelMode_ = mode;
    if (kind_ == Kind::VerticalBars)
        applyLabelMode();
}

void VariableChartWindow::applyLabelMode()
{
    QAbstractAxis* axis = chart_->axes().axis(Chart::Axis::Bottom);
    if (!axis)
        return;
    // "Alternate" staggers the labels on two rows (drawn by the chart); "Horizontal" keeps them whole,
    // wrapped under their bars when wider than their place.
    chart_->axes().setWrappedLabels(false);
    chart_->axes().setAlternateLabels(labelMode_ == 1);
    // Modes above 1 are degrees: 45 gives an angle of -45 and bold labels, while 0 and 1 leave the
    // labels level.
    axis->setLabelsAngle(labelMode_ > 1 ? -labelMode_ : 0);
    axis->setTruncateLabels(labelMode_ == 1);
    QFont font = chart_->axes().labelFont(Chart::Axis::Bottom);
    font.setBold(labelMode_ > 1);
    chart_->axes().setLabelFont(Chart::Axis::Bottom, font);
    // Wrapping was switched off before the other changes and comes back last, for mode 0 alone.
    chart_->axes().setWrappedLabels(labelMode_ == 0);
}

// A caller can set execDialog to run the dialogs its own way; otherwise they run modally through
// exec.
int VariableChartWindow::runDialog(QDialog& dialog)
{
    return execDialog ? execDialog(dialog) : dialog.exec();
}

void VariableChartWindow::choosePalette()
{
    PaletteDialog dialog(chart_->palette(), true, settings_.colorEach, this);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    chart_->setPalette(dialog.palette());
    RememberChosenPalette(session_.settings(), dialog.palette());
    settings_.palette = dialog.palette();
    settings_.colorEach = dialog.colorEach();
    // Only fillBars hands colorEach to the chart, so the bars must be built again. The other kinds
    // get the new palette from setPalette alone.
    if (kind_ == Kind::VerticalBars || kind_ == Kind::HorizontalBars)
        fillBars();
}

void VariableChartWindow::View3DClick(bool on)
{
    settings_.view3D = on;
    chart_->layers().setBarLook(settings_.look());
}

void VariableChartWindow::ShowBarChart()
{
    const int pressed = kinds_->checkedId();
    // With 4, 5 or no button checked the choice falls back to vertical bars, and button 1 is then
    // checked so that the buttons match the drawing.
    kind_ = pressed == 2 ? Kind::HorizontalBars : (pressed == 3 || pressed == 6) ? Kind::Pie : Kind::VerticalBars;
    if (kind_ == Kind::VerticalBars)
        kinds_->button(1)->setChecked(true);
    fillBars();
}

// Meant for bars and pie: fillBars draws whatever is neither horizontal bars nor a pie as vertical
// bars. The button is not checked here, so a caller other than a click has to do that first.
void VariableChartWindow::showKind(Kind kind)
{
    kind_ = kind;
    fillBars();
}

QString VariableChartWindow::labelOf(double value) const
{
    // Day 0 is 1899-12-30, so 2.75 is floored to 2 and shown as 1900-01-01. Flooring drops the
    // time of day.
    if (input_.valuesAreDays)
        return QDate(1899, 12, 30).addDays(qint64(std::floor(value))).toString(Qt::ISODate);
    return QString::number(value, 'g', 10);
}

// From the button the bins are worked out anew from the data, which discards typed bounds. With
// false the bins in bins_ are kept, unless their width is not above 0.
void VariableChartWindow::isHistogramClick(bool fromButton)
{
    kinds_->button(4)->setChecked(true);
    if (fromButton || bins_.width <= 0) {
        double lo = 0, hi = 0;
        bool first = true;
        for (const auto& [value, count] : input_.values) {
            // The first value starts both bounds. Starting from 0 would leave lo at 0 for 12, 5
            // and 30, where it has to be 5.
            lo = first ? value : std::min(lo, value);
            hi = first ? value : std::max(hi, value);
            first = false;
        }
        bins_ = NiceBinRange(lo, hi, 20);
    }
    const QList<double> counts = HistogramCounts(bins_, input_.values);
    QStringList labels;
    double top = 0;
    // With lower bound 0 and width 5 the labels are "0", one space, "10", two spaces, "20" and so
    // on.
    for (int i = 0; i < counts.size(); ++i) {
        // Even bins are labelled with their lower bound; odd bins stay blank (a run of spaces keeps the
        // categories distinct).
        labels << (i % 2 == 0 ? labelOf(bins_.lower + i * bins_.width) : QString(i / 2 + 1, QLatin1Char(' ')));
        top = std::max(top, counts[i]);
    }
    chart_->clearSeries();
    chart_->setMarksVisible(false);
    chart_->addBarSeries(QStringLiteral("Frequency"), labels, counts, false, false);
    chart_->setTitleText(tr("Histogram of ") + input_.name);
    chart_->axes().setTitle(Chart::Axis::Left, tr("Frequency"));
    chart_->axes().setTitle(Chart::Axis::Bottom, input_.name);
    // A margin of 5% is left above the tallest bin: 40 gives 42, with a step of 4. A tallest bin
    // of 5 gives 5.25 and a step of 1. With nothing counted the axis runs to 1.
    const double maximum = top > 0 ? top * 1.05 : 1;
    chart_->axes().setRange(Chart::Axis::Left, 0, maximum);
    chart_->axes().setIncrement(Chart::Axis::Left, maximum > 6 ? std::round(maximum / 10) : 1);
    chart_->axes().setLabelFormat(Chart::Axis::Left, QStringLiteral("%.0f"));
    // Only every other bin has a label: it may take the room of its blank neighbour.
    if (QAbstractAxis* bottom = chart_->axes().axis(Chart::Axis::Bottom)) {
        // An angle chosen for vertical bars may still be set on this axis.
        bottom->setLabelsAngle(0);
        bottom->setTruncateLabels(false);
    }
    kind_ = Kind::Histogram;
    plot_->setEnabled(false);
    labelButton_->setEnabled(false);
}

// Rebuilds the single cases from the distinct values: value 4 with count 3 is added three times.
// The list thus grows with the number of cases, not of values.
BoxStatistics VariableChartWindow::boxStatistics() const
{
    std::vector<double> all;
    for (const auto& [value, count] : input_.values)
        for (int i = 0; i < int(count); ++i)
            all.push_back(value);
    return ComputeBoxStatistics(all);
}

void VariableChartWindow::isBoxPlotClick()
{
    kinds_->button(5)->setChecked(true);
    const BoxStatistics b = boxStatistics();
    chart_->clearSeries();
    chart_->addBoxSeries(input_.name, b.lowerWhisker, b.q1, b.median, b.q3, b.upperWhisker);
    chart_->setTitleText(tr("Box & Whiskers plot of ") + input_.name);
    double lo = b.lowerWhisker, hi = b.upperWhisker;
    // When the whiskers coincide, say at 7, the range becomes 7 to 8, so that the axis has a
    // length.
    if (hi <= lo)
        hi = lo + 1;
    // A tenth of the span is both the margin at each end and the basis of the step. A span of 23
    // gives a step of 2.3, 230 gives 23, 2340 gives 230 and 7800 gives 800.
    const double f = (hi - lo) / 10;
    const double inc = f < 5 ? std::round(f * 10) / 10
        : f < 50             ? std::round(f)
        : f < 500            ? std::round(f / 10) * 10
                             : std::round(f / 100) * 100;
    chart_->axes().setRange(Chart::Axis::Left, lo - f, hi + f);
    // Rounding gives 0 for a very small span: 0.4 makes f 0.04, and no step is set then.
    if (inc > 0)
        chart_->axes().setIncrement(Chart::Axis::Left, inc);
    chart_->axes().setLabelFormat(
        Chart::Axis::Left, inc == std::floor(inc) ? QStringLiteral("%.0f") : QStringLiteral("%.1f"));
    chart_->axes().setTitle(Chart::Axis::Left, input_.isDate ? QStringLiteral(" ") : input_.name);
    kind_ = Kind::BoxPlot;
    plot_->setEnabled(false);
    labelButton_->setEnabled(false);
}

bool VariableChartWindow::setBinRange(const BinRange& range)
{
    const QString problem = CheckBinRange(range);
    if (!problem.isEmpty()) {
        ShowErrorMessage(problem);
        return false;
    }
    bins_ = range;
    // false keeps the typed bounds just stored; true would replace them with computed ones.
    isHistogramClick(false);
    return true;
}

void VariableChartWindow::ChartOptionsBtnClick()
{
    ChartOptionsDialog dialog(*chart_, int(kind_), settings_, this, kind_ == Kind::HorizontalBars, kind_ == Kind::Pie);
    if (kind_ == Kind::Histogram)
        dialog.showBinPage(bins_.lower, bins_.upper, bins_.width);
    runDialog(dialog);
    BinRange typed;
    // The bin fields are read after the dialog has run. setBinRange checks the typed bounds and
    // redraws, or reports the problem and leaves the chart as it was.
    if (kind_ == Kind::Histogram && dialog.binValues(typed.lower, typed.upper, typed.width))
        setBinRange(typed);
    dialog.takeSettings(settings_);
    view3D_->setChecked(settings_.view3D);
    // setChecked reaches View3DClick only when the 3D flag changes, so the look is applied here
    // for the other settings too.
    chart_->layers().setBarLook(settings_.look());
}

} // namespace vx
