// One comparison chart of the chart panel.
#include "crosstab/ui/ComparisonChart.h"

#include "common/environment/ProjectState.h"
#include "common/settings/Settings.h"
#include "common/ui/Chart.h"
#include "common/ui/ProgramProgress.h"
#include "common/userio/Messages.h"
#include "crosstab/ui/ChartDialogs.h"
#include "crosstab/ui/CrosstabLink.h"
#include "crosstab/ui/FrequencyChartWindow.h"
#include "data/periods/DatePeriods.h"
#include "data/project/DataModule.h"
#include "data/ui/periods/DateTransformDialog.h"
#include "data/ui/reports/ReportStores.h"
#include "engine/run/Session.h"
#include "mainwindow/ui/OutputCommands.h"

#include <QAbstractAxis>
#include <QCoreApplication>

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vx
{

namespace
{
    // Draws one bar or line chart that spreads the host's items over the values of an independent
    // variable, with the tool bar that picks variable, statistic and style. A drawing starts in
    // ShowBarChart, which counts into points_, derives the parallel lists labels_, values_ and
    // fullLabels_ and hands over to applyStyle, which rebuilds the series. Style and palette
    // changes call applyStyle alone and reuse the last count, while a new variable or statistic
    // goes through the redraw callback to the host. SetIndepList has to fill the variable list
    // before anything can be drawn.
    const QString kPanel = QStringLiteral("PANEL");
    // The keys of chart n's palette and colour-each choice in "PANEL".
    QString paletteKey(int n)
    {
        // The number keeps the charts' choices apart: chart 2 reads and writes "Palette 2" and,
        // below, "Color Each 2".
        return QStringLiteral("Palette %1").arg(n);
    }
    QString colorEachKey(int n)
    {
        return QStringLiteral("Color Each %1").arg(n);
    }
} // namespace

// Builds the tool bar, the chart and its menu, then connects them. The child widgets belong to
// their Qt parents, so nothing is deleted by hand. The callbacks redraw, search and
// selectVariables are set after construction, so the handlers test them before calling.
ComparisonChart::ComparisonChart(Session& session, int number, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , number_(number)
{
    // The first chart's lists carry no number in their object names: "IndepList" and "TheStat"
    // beside "IndepList2" and "TheStat2".
    const QString n = number == 1 ? QString() : QString::number(number);
    setObjectName(number == 1 ? QStringLiteral("TopPanel") : QStringLiteral("MiddlePanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName(number == 1 ? QStringLiteral("TopChartToolbar") : QStringLiteral("MiddleChartToolbar"));
    bar->setFixedHeight(33);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    auto* group = new QButtonGroup(this);
    const char* names[3] = { number == 1 ? "isVbar" : "isVBar2", number == 1 ? "isHBar" : "isHBar2",
        number == 1 ? "isLineChart" : "isLineChart2" };
    // QT_TRANSLATE_NOOP just marks the texts for the translation tools; the translate call in the
    // loop below looks them up.
    const char* tips[3] = { QT_TRANSLATE_NOOP("ComparisonChart", "Vertical barchart"),
        QT_TRANSLATE_NOOP("ComparisonChart", "Horizontal barchart"),
        QT_TRANSLATE_NOOP("ComparisonChart", "Line chart") };
    const char* marks[3] = { "\u2581\u2583\u2585", "\u2261", "\u2571" };
    for (int i = 0; i < 3; ++i) {
        styles_[i] = new QToolButton(bar);
        styles_[i]->setObjectName(QLatin1String(names[i]));
        styles_[i]->setToolTip(QCoreApplication::translate("ComparisonChart", tips[i]));
        styles_[i]->setText(QString::fromUtf8(marks[i]));
        styles_[i]->setCheckable(true);
        // The index is the button's id and its place in styles_: 0 vertical, 1 horizontal, 2 line.
        // A button group is exclusive by default, so one style is checked at a time and applyStyle
        // can take "neither 1 nor 2" as vertical bars.
        group->addButton(styles_[i], i);
        row->addWidget(styles_[i]);
    }
    styles_[1]->setChecked(true);
    row->addWidget(new QLabel(tr("BY"), bar));
    indepList_ = new QComboBox(bar);
    indepList_->setObjectName(QStringLiteral("IndepList") + n);
    indepList_->setMinimumContentsLength(12);
    row->addWidget(indepList_, 1);
    statList_ = new QComboBox(bar);
    statList_->setObjectName(QStringLiteral("TheStat") + n);
    // The order of the entries is a contract: ShowBarChart casts the chosen index to
    // ComparisonStatistic, so moving or inserting an entry would draw another statistic than the
    // caption says.
    statList_->addItems(
        { tr("Case occurence"), tr("Category Percent"), tr("Word Frequency"), tr("Rate per 10,000 words") });
    statList_->setCurrentIndex(3);
    row->addWidget(statList_, 1);
    auto* menuBtn = new QToolButton(bar);
    menuBtn->setObjectName(QStringLiteral("ChartM") + QString::number(number));
    menuBtn->setText(QStringLiteral("\u2261"));
    menuBtn->setPopupMode(QToolButton::InstantPopup);
    row->addWidget(menuBtn);
    layout->addWidget(bar);

    chart_ = new Chart(this);
    chart_->setObjectName(QStringLiteral("Chart") + QString::number(number));
    chart_->setLegendVisible(false);
    // Stays hidden until ShowBarChart is given items.
    chart_->hide();
    layout->addWidget(chart_, 1);
    // Without its chart the tool bar stays at the top.
    layout->addStretch(0);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("Chartmenu"));
    QMenu* copy = menu_->addMenu(tr("Copy to clipboard"));
    copy->addAction(tr("As bitmap"), this, [this] { chart_->CopyAsBitmap(); });
    copy->addAction(tr("As metafile"), this, [this] { chart_->CopyAsMetafile(); });
    menu_->addAction(tr("Save to disk..."), this, [this] { SaveChartToDisk(chart_, session_.settings()); });
    menu_->addAction(tr("Save to Report Manager"), this, [this] {
        try {
            // The page says which items it charts: pages of several words are told apart.
            session_.data().Reports().AddChartPage(statList_->currentText() + tr(" BY ") + indepList_->currentText(),
                chartedItems_.join(QStringLiteral(", ")), *chart_);
        } catch (const std::exception& e) {
            ShowErrorMessage(QString::fromUtf8(e.what()));
        }
    });
    menu_->addSeparator();
    menu_->addAction(tr("Palette..."), this, [this] {
        const QString each = colorEachKey(number_);
        PaletteDialog dialog(chart_->palette(), true, session_.settings().readBool(kPanel, each, true), this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        chart_->setPalette(dialog.palette());
        RememberChosenPalette(session_.settings(), dialog.palette());
        session_.settings().writeInteger(kPanel, paletteKey(number_), dialog.palette());
        // applyStyle reads this choice back from the settings, so it has to be written before that
        // call.
        session_.settings().writeBool(kPanel, each, dialog.colorEach());
        applyStyle();
    });
    menu_->addAction(tr("Edit Chart..."), this, [this] { EditChart(); })->setObjectName(QStringLiteral("Edit1"));
    menu_->addSeparator();
    search_ = menu_->addAction(tr("Keyword Retrieval..."), this, [this] {
        if (search && !clickedLabel_.isEmpty())
            search(indepList_->currentText(), clickedLabel_);
    });
    search_->setObjectName(QStringLiteral("Search2"));
    // A click on a point enables the entry; the next press on the chart disables it again in
    // eventFilter.
    search_->setEnabled(false);
    menuBtn->setMenu(menu_);

    // The chart's own palette is the default passed to the settings, for when this chart has no
    // stored one.
    chart_->setPalette(session_.settings().readInteger(kPanel, paletteKey(number), chart_->palette()));
    // The point number indexes fullLabels_, which ShowBarChart fills in the order of the drawn
    // points; a number outside it is ignored.
    connect(chart_, &Chart::pointClicked, this, [this](int, int point, Qt::MouseButton button, const QPoint& global) {
        if (point < 0 || point >= fullLabels_.size())
            return;
        // eventFilter has already taken the highlight away on this press but leaves clickedIndex_
        // alone. That is how a second click on the same bar is recognised and opens the menu,
        // which a right click does at once.
        const bool again = point == clickedIndex_;
        clickedIndex_ = point;
        clickedLabel_ = fullLabels_[point];
        search_->setText(tr("Keyword retrieval for ") + clickedLabel_ + QStringLiteral("..."));
        search_->setEnabled(bool(search));
        // The old colour goes back before the new one is read. If the clicked bar were still
        // black, black would be stored as its own colour and restored later.
        restoreHighlight();
        highlightedColor_ = chart_->pointColor(0, point);
        chart_->setPointColor(0, point, Qt::black);
        highlighted_ = point;
        if (button == Qt::RightButton || again)
            menuAt(global - QPoint(15, 15));
    });
    // Mouse presses on a scroll-area view arrive at its viewport, so the filter has to sit there
    // and not on the chart.
    chart_->viewport()->installEventFilter(this);
    connect(group, &QButtonGroup::idClicked, this, [this] { applyStyle(); });
    // Qt emits activated for a choice by the user, not for setCurrentIndex, so SetIndepList can
    // move the selection without starting a redraw.
    connect(indepList_, &QComboBox::activated, this, [this] {
        if (refilling_)
            return;
        const QString chosen = indepList_->currentText();
        // The first entry is "<none>", the last " Select variables...": they are told by their place.
        const bool none = indepList_->currentIndex() <= 0;
        const bool select = indepList_->currentIndex() == indepList_->count() - 1;
        // A date variable asks for its periods again at the next drawing.
        if (!select && !none && DateKindOf(session_.data(), chosen).isDate)
            session_.project().DatePeriods.PeriodKind = -1;
        if (select) {
            // On Cancel the list stays on this entry. ShowBarChart does not find its text among
            // the variables and returns before counting.
            if (!selectVariables || !selectVariables())
                return;
            // The current text is the selection entry's caption here, not a variable, so the
            // refill falls back to the chart's start variable.
            SetIndepList();
        }
        if (redraw)
            redraw();
    });
    connect(statList_, &QComboBox::activated, this, [this] {
        if (redraw)
            redraw();
    });
}

// Returns null for a number outside 0 to 2, so callers with a computed style have to test the
// result.
QToolButton* ComparisonChart::styleButton(int style) const
{
    return style >= 0 && style < 3 ? styles_[style] : nullptr;
}

// Rebuilds the list from the project's variables and selects an entry without drawing; the caller
// has to ask for a redraw.
void ComparisonChart::SetIndepList()
{
    // Read before clear(), which would lose the choice that is to be kept.
    const QString previous = indepList_->currentText();
    const QStringList variables = session_.project().IndependentVariables;
    refilling_ = true;
    indepList_->clear();
    indepList_->addItem(tr("<none>"));
    indepList_->addItems(variables);
    indepList_->addItem(tr(" Select variables..."));
    refilling_ = false;
    // A top chart (1, or 3 beside the dendrogram) starts on the first variable, a middle one on the second.
    const int start = number_ % 2 == 1 ? 1 : 2;
    if (indepList_->count() < start + 2)
        indepList_->setCurrentIndex(0);
    else if (variables.contains(previous))
        indepList_->setCurrentText(previous);
    else
        indepList_->setCurrentIndex(start);
}

// Runs the checks first, then the count, then the styling. The early returns leave points_ and the
// labels of the last drawing in place. The source has to stay alive and unchanged during the call,
// because the counting options point into it.
void ComparisonChart::ShowBarChart(const ComparisonSource& source)
{
    if (source.panel == 0)
        return;
    chartedItems_ = source.items;
    chart_->setVisible(!source.items.isEmpty());
    const QString variable = indepList_->currentText();
    if (indepList_->count() == 0)
        return;
    if (indepList_->currentIndex() <= 0) {
        chart_->hide();
        return;
    }
    // The variable's position among the independent variables also selects its value list in
    // ReadValueList below, so the results must follow the same order.
    const int index = int(session_.project().IndependentVariables.indexOf(variable));
    if (index < 0)
        return;
    const VariableDateKind date = DateKindOf(session_.data(), variable);
    // The period state belongs to the project and is shared by the charts: once one drawing has
    // stored a kind, the next date variable drawn is not asked about until the list handler sets
    // -1 again.
    DatePeriodState& periods = session_.project().DatePeriods;
    if (date.isDate && periods.PeriodKind == -1) {
        periods.PeriodIsDateTime = date.isDateTime;
        DateTransformDialog dialog(variable, periods, session_.theme(), this);
        dialog.exec();
        periods.PeriodKind = dialog.chosenKind();
    }
    ComparisonOptions o = ComparisonOptionsFor(session_.data(), variable, periods.PeriodKind);
    // The flag decides and not the list's size, so a choice that matches no case is still passed
    // on as a restriction.
    if (source.restricted)
        o.restriction = &source.restriction;
    o.oneLocationPerCase = source.oneLocationPerCase;
    // Counting a large project takes a while: the progress window shows it with Stop, which ends the
    // counting and charts what was counted so far. The flag is cleared and the window hidden on every
    // way out.
    // The progress window lets events run: a selection changed meanwhile does not start a second count.
    const ReentryGuard guard(counting_);
    if (!guard.entered())
        return;
    ProgressState& progress = session_.progress();
    progress.StopRequested = false;
    struct ProgressScope {
        ProgressState& progress;
        bool shown = false;
        ~ProgressScope()
        {
            progress.StopRequested = false;
            if (shown)
                ShowProgress(QString(), false, 0);
        }
    } progressScope { progress };
    QElapsedTimer sinceReport;
    sinceReport.start();
    // Called during the count; returning false ends it. The window appears after more than 200 ms,
    // so short counts run without it, and later reports keep the same distance. For example, 50 of
    // 200 shows 25 percent, and a total of 0 shows 0 instead of dividing by it.
    o.keepCounting = [&progressScope, &sinceReport](size_t done, size_t total) {
        if (sinceReport.elapsed() > 200) {
            progressScope.shown = true;
            ShowProgress(tr("Retrieving frequency"), true, total > 0 ? 100.0 * double(done) / double(total) : 0);
            sinceReport.restart();
        }
        return !progressScope.progress.StopRequested;
    };
    // Qt stacks override cursors, so this call needs exactly one restore on each way out: one in
    // the catch block, one after it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const std::vector<ValueEntry> values = ReadValueList(session_.lastOutcome().results, index);
        if (source.panel == 2)
            points_ = CountPhrasesByValue(values,
                source.phraseRecords ? source.phraseRecords(source.items) : std::vector<std::vector<int>> {}, o);
        else
            points_ = CountHitsByValue(values, source.hits ? source.hits(source.items) : std::vector<RecordHits> {}, o);
    } catch (const std::exception&) {
        // The chart keeps what it showed.
        QApplication::restoreOverrideCursor();
        return;
    }
    QApplication::restoreOverrideCursor();
    // A list without a selection reports -1, which is bounded to 0 before the cast.
    const auto statistic = ComparisonStatistic(qBound(0, statList_->currentIndex(), 3));
    labels_.clear();
    values_.clear();
    fullLabels_.clear();
    // The three lists grow together, one entry per point. The full label serves clicks and
    // retrieval, while the axis gets the shortened one.
    for (const ComparisonPoint& p : points_) {
        const QString label
            = ColumnLabel(session_.data().variables(), p.key, variable, date.isDate, periods.PeriodKind);
        fullLabels_ << label;
        labels_ << ComparisonLabel(label, nullptr);
        // For phrases the value also depends on how many were charted; the other panels pass 1.
        values_ << ComparisonValue(statistic, p, source.panel == 2 ? int(source.items.size()) : 1);
    }
    // The new points may stand for other values, so the first click after a drawing does not count
    // as a repeated one.
    clickedIndex_ = -1;
    applyStyle();
}

// Resets the highlight and the retrieval entry, then lets the event pass on, so the chart still
// gets the press and can report the click.
bool ComparisonChart::eventFilter(QObject* watched, QEvent* event)
{
    // The press reaches the filter before the bar under it reports its click.
    if (watched == chart_->viewport() && event->type() == QEvent::MouseButtonPress) {
        restoreHighlight();
        search_->setText(tr("Keyword Retrieval..."));
        search_->setEnabled(false);
    }
    return QWidget::eventFilter(watched, event);
}

void ComparisonChart::restoreHighlight()
{
    if (highlighted_ >= 0)
        chart_->setPointColor(0, highlighted_, highlightedColor_);
    highlighted_ = -1;
}

// Rebuilds the series from labels_ and values_ without counting, so it can run after each change
// of style, palette or look.
void ComparisonChart::applyStyle()
{
    // New series carry their own colours: nothing is highlighted any more.
    highlighted_ = -1;
    chart_->clearSeries();
    const bool colorEach = session_.settings().readBool(kPanel, colorEachKey(number_), true);
    QFont small = chart_->font();
    small.setPointSize(8);
    if (styles_[2]->isChecked()) {
        // The line's points stand over the values' labels, as the bars do; the axis leaves a tenth above
        // the highest point so it is not drawn on the frame.
        chart_->addCategoryLineSeries(QString(), labels_, values_);
        chart_->setLineMarkersVisible(true);
        // The empty list is tested first because max_element would return its end, which must not
        // be read. A highest value of 40 gives an axis from 0 to 44; when the highest is 0 no
        // range is set.
        const double highest = values_.isEmpty() ? 0 : *std::max_element(values_.cbegin(), values_.cend());
        if (highest > 0)
            chart_->axes().setRange(Chart::Axis::Left, 0, highest * 1.1);
    } else {
        chart_->addBarSeries(QString(), labels_, values_, styles_[1]->isChecked(), colorEach);
        if (styles_[1]->isChecked())
            chart_->axes().setCategoryReversed(Chart::Axis::Left, true);
    }
    chart_->layers().setBarLook(settings_.look());
    chart_->axes().setLabelFont(Chart::Axis::Left, small);
    chart_->axes().setLabelFont(Chart::Axis::Bottom, small);
    // Saved and copied pictures say what the bars are; on screen the tool bar above says it.
    const QString statistic = statList_->currentText(), variable = indepList_->currentText();
    chart_->setPictureTitle(statistic + QStringLiteral(" BY ") + variable);
    const bool horizontal = styles_[1]->isChecked();
    // Horizontal bars swap the axes: the statistic then runs along the bottom and the variable's
    // values along the left.
    chart_->axes().setPictureTitle(horizontal ? Chart::Axis::Bottom : Chart::Axis::Left, statistic);
    chart_->axes().setPictureTitle(horizontal ? Chart::Axis::Left : Chart::Axis::Bottom, variable);
    // Labels under vertical bars and lines turn 45 degrees, 90 from 15 points on.
    if (QAbstractAxis* bottom = chart_->axes().axis(Chart::Axis::Bottom); bottom && !styles_[1]->isChecked())
        bottom->setLabelsAngle(values_.size() >= 15 ? -90 : -45);
    // The labels keep their text (long ones were cut to 27 characters already).
    for (Chart::Axis a : { Chart::Axis::Left, Chart::Axis::Bottom })
        if (QAbstractAxis* axis = chart_->axes().axis(a))
            axis->setTruncateLabels(false);
    // The category labels' font from 8 points down to 4 until every label is shown, again at every
    // change of the chart's size.
    chart_->axes().setLabelFitting(4, 8);
}

// Kind 0 tells the dialog that a line is shown. The settings are taken over and the chart is
// rebuilt however the dialog was closed, as its result is not looked at.
void ComparisonChart::EditChart()
{
    const int kind = styles_[0]->isChecked() ? int(FrequencyChartKind::VerticalBars)
        : styles_[1]->isChecked()            ? int(FrequencyChartKind::HorizontalBars)
                                             : 0;
    ChartOptionsDialog dialog(*chart_, kind, settings_, this, styles_[1]->isChecked());
    if (execDialog)
        execDialog(dialog);
    else
        dialog.exec();
    dialog.takeSettings(settings_);
    applyStyle();
}

// popup returns at once, so the click handler ends while the menu is open. That handler passes a
// point 15 pixels up and left of the click: a click at 400, 300 opens the menu at 385, 285.
void ComparisonChart::menuAt(const QPoint& global)
{
    menu_->popup(global);
}

} // namespace vx
