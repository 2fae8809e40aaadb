// The axes of a chart on Qt Charts, and the bottom labels its painted layer draws.
#include "common/ui/ChartAxes.h"

#include "common/ui/Chart.h"

#include <QBarCategoryAxis>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QLegend>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>

namespace vx
{

namespace
{

    Qt::Alignment alignmentOf(ChartAxis axis)
    {
        switch (axis) {
        case ChartAxis::Left:
            return Qt::AlignLeft;
        case ChartAxis::Bottom:
            return Qt::AlignBottom;
        case ChartAxis::Right:
            return Qt::AlignRight;
        }
        return Qt::AlignLeft;
    }

} // namespace

QStringList WrapChartLabel(const QString& label, const QFontMetrics& metrics, int width)
{
    width = std::max(width, 1);
    // Pieces end after a blank or a hyphen: a line may break after each.
    QStringList pieces;
    QString piece;
    for (const QChar c : label) {
        piece += c;
        if (c == u' ' || c == u'-') {
            pieces << piece;
            piece.clear();
        }
    }
    if (!piece.isEmpty())
        pieces << piece;
    QStringList lines;
    QString line;
    const auto fits = [&](const QString& text) { return metrics.horizontalAdvance(text.trimmed()) <= width; };
    const auto flush = [&] {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
        line.clear();
    };
    for (const QString& p : pieces) {
        if (fits(line + p)) {
            line += p;
            continue;
        }
        flush();
        // A piece wider than a line is broken at the edge (never inside a surrogate pair).
        QString rest = p;
        while (!fits(rest) && rest.size() > 1) {
            int n = 1;
            while (n < rest.size() && metrics.horizontalAdvance(rest.left(n + 1)) <= width)
                ++n;
            if (n < rest.size() && rest.at(n - 1).isHighSurrogate())
                n = std::max(1, n - 1);
            lines << rest.left(n);
            rest = rest.mid(n);
        }
        line = rest;
    }
    flush();
    return lines;
}

ChartAxes::ChartAxes(Chart& chart)
    : chart_(chart)
{
}

QChart& ChartAxes::qchart() const
{
    return *chart_.chart();
}

QBarCategoryAxis* ChartAxes::bottomCategories() const
{
    return qobject_cast<QBarCategoryAxis*>(axes_[int(ChartAxis::Bottom)]);
}

void ChartAxes::removeAll()
{
    for (QAbstractAxis*& a : axes_) {
        if (a) {
            // Deleted later: the chart removes the axis's drawing only when its own events have run,
            // and an axis deleted at once left its title and grid lines on the chart.
            qchart().removeAxis(a);
            a->deleteLater();
            a = nullptr;
        }
    }
}

void ChartAxes::deleteAll()
{
    for (QAbstractAxis*& a : axes_) {
        delete a;
        a = nullptr;
    }
}

void ChartAxes::followPlotArea()
{
    if (wrap_)
        updateWrappedRows();
    fitTitles();
}

void ChartAxes::followLegend()
{
    if (drawn_) {
        qchart().setMargins(plainMargins_);
        qchart().legend()->setContentsMargins(plainLegendMargins_);
        drawn_ = false;
        applyAlternate();
    }
}

void ChartAxes::setAlternateLabels(bool on)
{
    if (on == alternate_)
        return;
    alternate_ = on;
    applyAlternate();
}

void ChartAxes::setWrappedLabels(bool on)
{
    if (on == wrap_)
        return;
    wrap_ = on;
    if (auto* axis = axes_[int(ChartAxis::Bottom)]; axis && on)
        axis->setTruncateLabels(false);
    updateWrappedRows();
    applyAlternate();
}

int ChartAxes::drawnLabelRows() const
{
    if (!bottomCategories())
        return 0;
    if (alternate_)
        return 2;
    return wrap_ && !wrapTurned_ && wrapRows_ > 1 ? wrapRows_ : 0;
}

void ChartAxes::updateWrappedRows()
{
    constexpr int kMaxRows = 3;
    auto* axis = qobject_cast<QBarCategoryAxis*>(axes_[int(ChartAxis::Bottom)]);
    int rows = 1;
    bool turned = false;
    if (wrap_ && axis && !alternate_ && !axis->categories().isEmpty()) {
        const QStringList labels = axis->categories();
        const QFontMetrics fm(axis->labelsFont());
        const int width = int(qchart().plotArea().width() / labels.size()) - 4;
        for (const QString& l : labels)
            rows = std::max(rows, int(WrapChartLabel(l, fm, width).size()));
        // More rows than that help no one read them: the labels turn instead, whole.
        if (rows > kMaxRows) {
            rows = 1;
            turned = true;
        }
    }
    if (rows == wrapRows_ && turned == wrapTurned_)
        return;
    const bool turnChanged = turned != wrapTurned_;
    wrapRows_ = rows;
    wrapTurned_ = turned;
    if (axis && turnChanged) {
        axis->setLabelsAngle(turned ? -90 : 0);
        axis->setTruncateLabels(false);
    }
    applyAlternate();
}

void ChartAxes::applyAlternate()
{
    auto* axis = qobject_cast<QBarCategoryAxis*>(axes_[int(ChartAxis::Bottom)]);
    const int rows = drawnLabelRows();
    const bool drawn = rows > 0;
    QLegend* legend = qchart().legend();
    if (drawn && !drawn_) {
        plainMargins_ = qchart().margins();
        qreal left = 0, top = 0, right = 0, bottom = 0;
        legend->getContentsMargins(&left, &top, &right, &bottom);
        plainLegendMargins_ = QMarginsF(left, top, right, bottom);
    }
    if (axis) {
        // Qt's own labels keep their room (one row) unseen; the further rows and the title go below them.
        if (drawn) {
            if (axis->labelsBrush().color().alpha() != 0)
                plainLabels_ = axis->labelsBrush();
            axis->setLabelsBrush(QBrush(Qt::transparent));
        } else if (plainLabels_.style() != Qt::NoBrush) {
            axis->setLabelsBrush(plainLabels_);
        }
        axis->setTitleVisible(!drawn);
        if (drawn) {
            axis->setLabelsAngle(0);
            const int room = (rows - 1) * QFontMetrics(axis->labelsFont()).height()
                + (axis->titleText().isEmpty() ? 0 : QFontMetrics(axis->titleFont()).height() + 2);
            // The room lies between the axis and what Qt places below it: a legend at the bottom grows
            // upwards, otherwise the chart's bottom margin does.
            QMargins m = plainMargins_;
            QMarginsF l = plainLegendMargins_;
            if (legend->isVisible() && legend->isAttachedToChart() && legend->alignment() == Qt::AlignBottom)
                l.setTop(l.top() + room);
            else
                m.setBottom(m.bottom() + room);
            qchart().setMargins(m);
            legend->setContentsMargins(l);
        }
    }
    if (!drawn && drawn_) {
        qchart().setMargins(plainMargins_);
        legend->setContentsMargins(plainLegendMargins_);
    }
    drawn_ = drawn;
    chart_.layers().update();
}

void ChartAxes::paintDrawnLabels(QPainter& p) const
{
    auto* axis = qobject_cast<QBarCategoryAxis*>(axes_[int(ChartAxis::Bottom)]);
    const int rows = drawnLabelRows();
    if (rows == 0 || !axis)
        return;
    const QStringList labels = axis->categories();
    if (labels.isEmpty())
        return;
    const QRectF area = qchart().plotArea();
    const QFontMetrics fm(axis->labelsFont());
    const double slot = area.width() / labels.size();
    const double top = area.bottom() + 5 + 2;
    p.setFont(axis->labelsFont());
    p.setPen(plainLabels_.style() != Qt::NoBrush ? plainLabels_.color() : QColor(Qt::black));
    for (int i = 0; i < labels.size(); ++i) {
        const int at = axis->isReverse() ? int(labels.size()) - 1 - i : i;
        const double x = area.left() + (at + 0.5) * slot;
        if (alternate_) {
            // Two slots wide: neighbours on the same row are two categories apart.
            const QRectF box(x - slot, top + (i % 2) * fm.height(), 2 * slot, fm.height());
            p.drawText(
                box, Qt::AlignHCenter | Qt::AlignTop, fm.elidedText(labels[i], Qt::ElideRight, int(2 * slot) - 4));
            continue;
        }
        const QStringList lines = WrapChartLabel(labels[i], fm, int(slot) - 4);
        for (int k = 0; k < lines.size() && k < rows; ++k)
            p.drawText(QRectF(x - slot / 2, top + k * fm.height(), slot, fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                lines[k]);
    }
    if (!axis->titleText().isEmpty()) {
        p.setFont(axis->titleFont());
        const QFontMetrics tm(axis->titleFont());
        p.drawText(QRectF(area.left(), top + rows * fm.height() + 2, area.width(), tm.height()),
            Qt::AlignHCenter | Qt::AlignTop, axis->titleText());
    }
}

void ChartAxes::setAxis(ChartAxis which, QAbstractAxis* replacement)
{
    QAbstractAxis*& slot = axes_[int(which)];
    if (slot == replacement)
        return;
    if (slot) {
        qchart().removeAxis(slot);
        slot->deleteLater();
    }
    slot = replacement;
    // A new axis has no title until one is given.
    givenTitles_[int(which)].clear();
    titleLeftOut_[int(which)] = false;
    if (slot)
        qchart().addAxis(slot, alignmentOf(which));
    // Labels drawn by the layer for a category axis that went: the plain margins come back.
    if (which == ChartAxis::Bottom && drawn_ && !qobject_cast<QBarCategoryAxis*>(replacement))
        applyAlternate();
}

QAbstractAxis* ChartAxes::ensureValueAxis(ChartAxis which)
{
    if (auto* v = qobject_cast<QValueAxis*>(axes_[int(which)]))
        return v;
    // A circular chart has its two axes from its radar series.
    if (chart_.isRadar())
        return nullptr;
    setAxis(which, new QValueAxis);
    return axes_[int(which)];
}

QAbstractAxis* ChartAxes::ensureCategoryAxis(ChartAxis which, const QStringList& categories)
{
    auto* c = qobject_cast<QBarCategoryAxis*>(axes_[int(which)]);
    if (!c) {
        c = new QBarCategoryAxis;
        // Qt elides every label of a category axis standing on the side once it holds a few dozen
        // categories, although each fits its row: the labels stay whole there.
        if (which == ChartAxis::Left || which == ChartAxis::Right)
            c->setTruncateLabels(false);
        setAxis(which, c);
        if (which == ChartAxis::Bottom && wrap_) {
            // A new axis: its rows are counted again once it holds its labels.
            c->setTruncateLabels(false);
            wrapRows_ = 1;
            wrapTurned_ = false;
        }
        if ((alternate_ || wrap_) && which == ChartAxis::Bottom)
            applyAlternate();
    }
    for (const QString& cat : categories)
        if (!c->categories().contains(cat))
            c->append(cat);
    if (which == ChartAxis::Bottom && wrap_)
        updateWrappedRows();
    return c;
}

void ChartAxes::setCategoryReversed(ChartAxis which, bool reversed)
{
    if (auto* c = qobject_cast<QBarCategoryAxis*>(axes_[int(which)]))
        c->setReverse(reversed);
}

void ChartAxes::setTitle(ChartAxis which, const QString& title)
{
    QAbstractAxis* a = axes_[int(which)] ? axes_[int(which)] : ensureValueAxis(which);
    givenTitles_[int(which)] = a ? title : QString();
    titleLeftOut_[int(which)] = false;
    if (a)
        a->setTitleText(title);
    fitTitles();
    // A bottom title drawn by the layer below the label rows takes its room there.
    if (which == ChartAxis::Bottom && drawn_)
        applyAlternate();
}

QString ChartAxes::title(ChartAxis which) const
{
    if (showsGivenTitle(int(which)))
        return givenTitles_[int(which)];
    return axes_[int(which)] ? axes_[int(which)]->titleText() : QString();
}

bool ChartAxes::showsGivenTitle(int axis) const
{
    const QAbstractAxis* a = axes_[axis];
    const QString& given = givenTitles_[axis];
    return a && !given.isEmpty() && (a->titleText() == given || (titleLeftOut_[axis] && a->titleText().isEmpty()));
}

void ChartAxes::fitTitles()
{
    if (fittingTitles_)
        return;
    fittingTitles_ = true;
    const QRectF area = qchart().plotArea();
    bool changed = false;
    for (int i = 0; i < 3; ++i) {
        // A title another caller set on the axis itself is left as it is.
        if (!showsGivenTitle(i))
            continue;
        QAbstractAxis* a = axes_[i];
        // A left or right title runs along the plot's height, a bottom one along its width. Before the
        // first layout there is no plot yet: the title stays.
        const double room = i == int(ChartAxis::Bottom) ? area.width() : area.height();
        const bool fits = room <= 0 || QFontMetricsF(a->titleFont()).horizontalAdvance(givenTitles_[i]) + 4 <= room;
        const QString shown = fits ? givenTitles_[i] : QString();
        titleLeftOut_[i] = !fits;
        if (a->titleText() != shown) {
            a->setTitleText(shown);
            changed = true;
        }
    }
    fittingTitles_ = false;
    if (changed && drawn_)
        applyAlternate();
}

void ChartAxes::setRange(ChartAxis which, double minimum, double maximum)
{
    if (auto* v = qobject_cast<QValueAxis*>(ensureValueAxis(which)))
        v->setRange(minimum, maximum);
}

void ChartAxes::setIncrement(ChartAxis which, double increment)
{
    if (auto* v = qobject_cast<QValueAxis*>(ensureValueAxis(which)); v && increment > 0) {
        v->setTickType(QValueAxis::TicksDynamic);
        v->setTickAnchor(v->min());
        v->setTickInterval(increment);
    }
}

void ChartAxes::setLabelFormat(ChartAxis which, const QString& format)
{
    if (auto* v = qobject_cast<QValueAxis*>(ensureValueAxis(which)))
        v->setLabelFormat(format);
}

QFont ChartAxes::labelFont(ChartAxis which) const
{
    return axes_[int(which)] ? axes_[int(which)]->labelsFont() : qchart().font();
}

void ChartAxes::setLabelFont(ChartAxis which, const QFont& font)
{
    if (axes_[int(which)])
        axes_[int(which)]->setLabelsFont(font);
    if (which == ChartAxis::Bottom && wrap_)
        updateWrappedRows();
}

QStringList ChartAxes::labels(ChartAxis which) const
{
    if (auto* c = qobject_cast<QBarCategoryAxis*>(axes_[int(which)]))
        return c->categories();
    return QStringList();
}

void ChartAxes::layoutNow() const
{
    // Wrapped labels may ask for room below the plot once its width is known: a second pass lays that
    // out.
    QGraphicsLayout* l = qchart().layout();
    for (int pass = 0; l && pass < 3; ++pass) {
        l->activate();
        if (l->isActivated())
            break;
    }
}

int ChartAxes::length(ChartAxis which) const
{
    layoutNow();
    const QRectF area = qchart().plotArea();
    return int(which == ChartAxis::Bottom ? area.width() : area.height());
}

} // namespace vx
