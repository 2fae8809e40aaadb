// The axes of a chart on Qt Charts, and the bottom labels its painted layer draws.
#include "common/ui/ChartAxes.h"

#include "common/ui/Chart.h"

#include <QAbstractSeries>
#include <QBarCategoryAxis>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTimer>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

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
        // A word wider than a line is kept whole on a line of its own: a label broken inside a word
        // ("17", "90", "s") reads as other words.
        flush();
        line = p;
    }
    flush();
    return lines;
}

double RoundAxisStep(double span, int ticks)
{
    if (!(span > 0) || !std::isfinite(span) || ticks < 1)
        return 0;
    const double raw = span / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : { 1.0, 2.0, 5.0, 10.0 }) {
        // A little slack keeps 0.1 * 3 from reading as just above 0.3.
        if (m * power >= raw * (1 - 1e-9))
            return m * power;
    }
    return 10 * power;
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

void ChartAxes::retire(QAbstractAxis* axis)
{
    if (!axis)
        return;
    // Hidden first: Qt Charts keeps drawing a removed axis (labels, title, grid) until the axis is
    // deleted, and a deferred delete waits for the event loop it was posted in: a chart drawn again
    // inside a dialog or a modal window showed the old axes behind the new ones. Deleted later all the
    // same: an axis deleted at once left its title and grid lines on the chart.
    axis->hide();
    qchart().removeAxis(axis);
    axis->deleteLater();
}

void ChartAxes::removeAll()
{
    for (int i = 0; i < 3; ++i)
        givenIncrement_[i] = givenRange_[i] = givenFormat_[i] = titleOnly_[i] = false;
    for (QAbstractAxis*& a : axes_) {
        retire(a);
        a = nullptr;
    }
}

void ChartAxes::deleteAll()
{
    // The chart object that carried the room and the moved texts goes with them.
    labelRoom_[0] = labelRoom_[1] = 0;
    movedItems_.clear();
    for (int i = 0; i < 3; ++i)
        givenIncrement_[i] = givenRange_[i] = givenFormat_[i] = titleOnly_[i] = false;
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
    // A chart of another size fits its label fonts again.
    if (fitStart_ > 0 && !fittingFonts_ && qchart().size() != fittedSize_)
        fitLabelFonts();
    cutTurned();
}

void ChartAxes::followSize()
{
    const QSizeF size = qchart().size();
    const bool compact = size.width() < 300 || size.height() < 300;
    if (compact == compact_)
        return;
    compact_ = compact;
    // Qt's margins (20 pixels on each side, and 9 of the layout's) took more than half of a docked chart's
    // 141 pixels, leaving its eight bars no room for their labels.
    // Moved labels keep the room they were given beyond Qt's.
    const QMargins margins = compact ? QMargins(4 + labelRoom_[0], 4, 8, 4 + labelRoom_[1])
                                     : QMargins(20 + labelRoom_[0], 20, 20, 20 + labelRoom_[1]);
    if (QGraphicsLayout* l = qchart().layout()) {
        const qreal inner = compact ? 0 : 9;
        l->setContentsMargins(inner, inner, inner, inner);
    }
    if (drawn_) {
        plainMargins_ = margins;
        applyAlternate();
    } else {
        extraBottom_ = 0;
        qchart().setMargins(margins);
    }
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
        bool wordTooWide = false;
        for (const QString& l : labels) {
            const QStringList lines = WrapChartLabel(l, fm, width);
            rows = std::max(rows, int(lines.size()));
            for (const QString& line : lines)
                wordTooWide = wordTooWide || fm.horizontalAdvance(line) > width;
        }
        // More rows than that help no one read them, and a word wider than its place would run into its
        // neighbours: the labels turn instead, whole.
        if (rows > kMaxRows || wordTooWide) {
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
        plainMargins_.setBottom(plainMargins_.bottom() - extraBottom_);
        extraBottom_ = 0;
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

void ChartAxes::setLabelSpacing(ChartAxis which, int distance, int size)
{
    const int w = int(which);
    if (w > 1)
        return;
    labelDistance_[w] = std::clamp(distance, 0, 20);
    labelSize_[w] = std::clamp(size, 0, 200);
    chart_.layers().update();
}

QList<ChartAxes::MovedText> ChartAxes::movedLabels(ChartAxis which, const QGraphicsItem& layer, double* room) const
{
    if (room)
        *room = 0;
    const int w = int(which);
    if (w > 1 || (labelDistance_[w] == 1 && labelSize_[w] == 1))
        return {};
    QAbstractAxis* axis = axes_[w];
    // Staggered or wrapped bottom labels are drawn by the layer already, at their own places.
    if (!axis || !axis->isVisible() || !axis->labelsVisible() || (which == ChartAxis::Bottom && drawnLabelRows() > 0))
        return {};
    const bool left = which == ChartAxis::Left;
    const QRectF area = qchart().plotArea();
    const QString title = axis->isTitleVisible() ? axis->titleText() : QString();
    // Qt's texts beside the plot area on that side: the labels, and the axis title beyond them (the
    // outermost text carrying the title). The legend's texts are its own.
    struct Placed {
        QGraphicsTextItem* item;
        QRectF box;
    };
    QList<Placed> labels;
    std::optional<Placed> titleText;
    std::function<void(QGraphicsItem*)> visit = [&](QGraphicsItem* item) {
        for (QGraphicsItem* child : item->childItems()) {
            if (child == qchart().legend() || child == &layer)
                continue;
            auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(child);
            if (!text) {
                visit(child);
                continue;
            }
            if (!text->isVisible() || text->toPlainText().isEmpty())
                continue;
            const QRectF box = text->itemTransform(&layer).mapRect(text->boundingRect());
            const bool beside = left ? box.right() <= area.left() + 1 && box.bottom() >= area.top() - box.height()
                    && box.top() <= area.bottom() + box.height()
                                     : box.top() >= area.bottom() - 1 && box.right() >= area.left() - box.width()
                    && box.left() <= area.right() + box.width();
            if (!beside)
                continue;
            if (!title.isEmpty() && text->toPlainText() == title) {
                const bool outer
                    = !titleText || (left ? box.left() < titleText->box.left() : box.top() > titleText->box.top());
                if (outer) {
                    if (titleText)
                        labels << *titleText;
                    titleText = Placed { text, box };
                    continue;
                }
            }
            labels << Placed { text, box };
        }
    };
    visit(&qchart());
    if (labels.isEmpty() && !titleText)
        return {};
    // The labels' near edge stands `distance` x 10 pixels from the axis line; their band takes at least
    // `size` pixels across the axis, and the title keeps Qt's gap beyond the band.
    const double gap = 10.0 * labelDistance_[w];
    double band = 0;
    double naturalOuter = left ? area.left() : area.bottom();
    QList<MovedText> moved;
    for (const Placed& l : labels) {
        band = std::max(band, left ? l.box.width() : l.box.height());
        naturalOuter = left ? std::min(naturalOuter, l.box.left()) : std::max(naturalOuter, l.box.bottom());
        moved << MovedText { l.item,
            left ? QPointF(area.left() - gap - l.box.right(), 0) : QPointF(0, area.bottom() + gap - l.box.top()) };
    }
    band = std::max(band, double(labelSize_[w]));
    double outer = left ? area.left() - gap - band : area.bottom() + gap + band;
    if (titleText) {
        const QRectF& t = titleText->box;
        const double titleGap = std::max(0.0, left ? naturalOuter - t.right() : t.top() - naturalOuter);
        const QPointF offset = left ? QPointF(outer - titleGap - t.right(), 0) : QPointF(0, outer + titleGap - t.top());
        naturalOuter = left ? t.left() : t.bottom();
        outer = left ? t.left() + offset.x() : t.bottom() + offset.y();
        moved << MovedText { titleText->item, offset };
    }
    if (room)
        *room = std::max(0.0, left ? naturalOuter - outer : outer - naturalOuter);
    return moved;
}

void ChartAxes::paintMovedLabels(QPainter& p, const QGraphicsItem& layer) const
{
    QList<QPointer<QGraphicsTextItem>> nowMoved;
    int room[2] = { 0, 0 };
    for (ChartAxis which : { ChartAxis::Left, ChartAxis::Bottom }) {
        double reach = 0;
        for (const MovedText& m : movedLabels(which, layer, &reach)) {
            // Qt's item stays laid out (its room kept) but unseen; the layer draws it at its new place.
            m.item->setOpacity(0);
            nowMoved << m.item;
            p.save();
            p.setTransform(m.item->itemTransform(&layer) * QTransform::fromTranslate(m.offset.x(), m.offset.y()), true);
            QStyleOptionGraphicsItem option;
            m.item->paint(&p, &option, nullptr);
            p.restore();
        }
        room[int(which)] = int(std::ceil(reach));
    }
    // Texts back at Qt's places are seen again.
    for (const QPointer<QGraphicsTextItem>& item : std::as_const(movedItems_))
        if (item && !nowMoved.contains(item))
            item->setOpacity(1);
    movedItems_ = nowMoved;
    if (room[0] != labelRoom_[0] || room[1] != labelRoom_[1]) {
        // Laid out again after this paint: a layout inside it would move what is being drawn.
        QTimer::singleShot(
            0, &chart_, [this, l = room[0], b = room[1]] { const_cast<ChartAxes*>(this)->applyLabelRoom(l, b); });
    }
}

void ChartAxes::applyLabelRoom(int left, int bottom)
{
    const int moreLeft = left - labelRoom_[0];
    const int moreBelow = bottom - labelRoom_[1];
    labelRoom_[0] = left;
    labelRoom_[1] = bottom;
    // The room lies between the axis and what Qt places beyond it: a legend on that side gives it on its
    // inner side, otherwise the chart's margin does (the moved texts are drawn into it).
    QLegend* legend = qchart().legend();
    const bool legendThere = legend->isVisible() && legend->isAttachedToChart();
    qreal l = 0, t = 0, r = 0, b = 0;
    legend->getContentsMargins(&l, &t, &r, &b);
    QMargins m = qchart().margins();
    if (legendThere && legend->alignment() == Qt::AlignLeft)
        r += moreLeft;
    else
        m.setLeft(m.left() + moreLeft);
    if (legendThere && legend->alignment() == Qt::AlignBottom)
        t += moreBelow;
    else
        m.setBottom(m.bottom() + moreBelow);
    // Margins put back when the layer stops drawing staggered labels keep the room too.
    if (drawn_) {
        plainMargins_ += m - qchart().margins();
        qreal pl = 0, pt = 0, pr = 0, pb = 0;
        legend->getContentsMargins(&pl, &pt, &pr, &pb);
        plainLegendMargins_ += QMarginsF(0, t - pt, r - pr, 0);
    }
    legend->setContentsMargins(l, t, r, b);
    qchart().setMargins(m);
}

void ChartAxes::setAxis(ChartAxis which, QAbstractAxis* replacement)
{
    QAbstractAxis*& slot = axes_[int(which)];
    if (slot == replacement)
        return;
    retire(slot);
    slot = replacement;
    // A new axis has no title, range, increment or format until one is given.
    givenTitles_[int(which)].clear();
    titleLeftOut_[int(which)] = false;
    givenIncrement_[int(which)] = givenRange_[int(which)] = givenFormat_[int(which)] = false;
    titleOnly_[int(which)] = false;
    if (slot)
        qchart().addAxis(slot, alignmentOf(which));
    // Labels drawn by the layer for a category axis that went: the plain margins come back.
    if (which == ChartAxis::Bottom && drawn_ && !qobject_cast<QBarCategoryAxis*>(replacement))
        applyAlternate();
}

QAbstractAxis* ChartAxes::ensureValueAxis(ChartAxis which)
{
    if (auto* v = qobject_cast<QValueAxis*>(axes_[int(which)])) {
        if (titleOnly_[int(which)]) {
            // A series comes to stand on an axis made for its title: it shows its labels again.
            titleOnly_[int(which)] = false;
            v->setLabelsBrush(QBrush(Qt::black));
            v->setLineVisible(true);
            v->setGridLineVisible(true);
            v->setTickCount(5);
            roundSteps(int(which));
        }
        return v;
    }
    // A circular chart has its two axes from its radar series.
    if (chart_.isRadar())
        return nullptr;
    auto* v = new QValueAxis;
    setAxis(which, v);
    QObject::connect(v, &QValueAxis::rangeChanged, &chart_, [this, which, v] {
        if (axes_[int(which)] == v)
            roundSteps(int(which));
    });
    return v;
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
    const bool made = !axes_[int(which)];
    QAbstractAxis* a = axes_[int(which)] ? axes_[int(which)] : ensureValueAxis(which);
    if (made && a) {
        // An axis made for its title alone (no series stands on it) shows nothing but the title.
        titleOnly_[int(which)] = true;
        // Its labels stay laid out, unseen: Qt cuts the title of an axis without labels to "...".
        a->setLabelsBrush(QBrush(Qt::transparent));
        a->setLineVisible(false);
        a->setGridLineVisible(false);
        a->setShadesVisible(false);
        if (auto* v = qobject_cast<QValueAxis*>(a)) {
            v->setMinorGridLineVisible(false);
            v->setTickCount(2);
        }
        // Qt lays out no axis without a series: a side axis takes the series that stand on the values
        // of the left one.
        const bool side = which == ChartAxis::Right || which == ChartAxis::Left;
        const ChartAxis other = which == ChartAxis::Right ? ChartAxis::Left : ChartAxis::Right;
        if (side && qobject_cast<QValueAxis*>(axes_[int(other)]))
            for (QAbstractSeries* s : qchart().series())
                if (s->attachedAxes().contains(axes_[int(other)]))
                    s->attachAxis(a);
    }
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
    if (auto* v = qobject_cast<QValueAxis*>(ensureValueAxis(which))) {
        givenRange_[int(which)] = true;
        v->setRange(minimum, maximum);
        roundSteps(int(which));
    }
}

void ChartAxes::setIncrement(ChartAxis which, double increment)
{
    if (auto* v = qobject_cast<QValueAxis*>(ensureValueAxis(which)); v && increment > 0) {
        givenIncrement_[int(which)] = true;
        v->setTickType(QValueAxis::TicksDynamic);
        v->setTickAnchor(v->min());
        v->setTickInterval(increment);
    }
}

void ChartAxes::roundSteps(int axis)
{
    auto* v = qobject_cast<QValueAxis*>(axes_[axis]);
    // A circular chart's radial axis and an axis with a given increment keep theirs.
    if (!v || givenIncrement_[axis] || rounding_ || chart_.isRadar() || titleOnly_[axis])
        return;
    const double step = RoundAxisStep(v->max() - v->min());
    if (step <= 0)
        return;
    rounding_ = true;
    // The two side axes share their series' range (Qt carries a range set on one over to the other): when
    // the other side's range was given, this one takes it as it is. Widened to this axis's steps, the two
    // pulled the range back and forth until the stack ran out (a chart file giving them different ranges).
    const bool side = axis == int(ChartAxis::Left) || axis == int(ChartAxis::Right);
    const int other = axis == int(ChartAxis::Left) ? int(ChartAxis::Right) : int(ChartAxis::Left);
    const bool otherGiven = side && givenRange_[other] && qobject_cast<QValueAxis*>(axes_[other]);
    if (!givenRange_[axis] && !otherGiven) {
        // Qt ranges the axis from its series' values: it is widened to whole steps, so that the top of
        // the tallest bar has a label above it.
        const double low = std::floor(v->min() / step + 1e-9) * step;
        const double high = std::ceil(v->max() / step - 1e-9) * step;
        if (high > low)
            v->setRange(low, high);
    }
    // The labels stand on multiples of the step (0 among them), whatever the range's ends.
    v->setTickType(QValueAxis::TicksDynamic);
    v->setTickAnchor(std::ceil(v->min() / step - 1e-9) * step);
    v->setTickInterval(step);
    if (!givenFormat_[axis]) {
        const int decimals = step >= 1 ? 0 : int(std::ceil(-std::log10(step) - 1e-9));
        v->setLabelFormat(QStringLiteral("%.") + QString::number(decimals) + QStringLiteral("f"));
    }
    rounding_ = false;
}

void ChartAxes::setLabelFormat(ChartAxis which, const QString& format)
{
    if (auto* v = qobject_cast<QValueAxis*>(ensureValueAxis(which))) {
        givenFormat_[int(which)] = true;
        v->setLabelFormat(format);
    }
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

namespace vx
{

int ChartAxes::shownLabelCount(ChartAxis which) const
{
    auto* axis = qobject_cast<QBarCategoryAxis*>(axes_[int(which)]);
    if (!axis || !qchart().scene())
        return 0;
    layoutNow();
    // Qt hides a label that would overlap the one before it; the labels it shows are the visible text
    // items beside the plot area on the axis's side that carry a category.
    const QRectF area = qchart().plotArea();
    const QStringList categories = axis->categories();
    int shown = 0;
    for (QGraphicsItem* item : qchart().scene()->items()) {
        auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || !categories.contains(text->toPlainText()))
            continue;
        const QRectF r = text->sceneBoundingRect();
        const bool beside = which == ChartAxis::Left ? r.right() <= area.left() + 1
            : which == ChartAxis::Right              ? r.left() >= area.right() - 1
                                                     : r.top() >= area.bottom() - 1;
        shown += beside;
    }
    return shown;
}

void ChartAxes::setLabelFitting(int minimum, int start)
{
    fitMinimum_ = std::max(1, minimum);
    fitStart_ = start;
    fitLabelFonts();
}

void ChartAxes::fitLabelFonts()
{
    if (fitStart_ <= 0 || fittingFonts_)
        return;
    fittingFonts_ = true;
    // Measured on a fresh layout: one activated at another size (a picture's) reads as done.
    if (QGraphicsLayout* l = qchart().layout())
        l->invalidate();
    // Left: the labels of horizontal bars, lowered while Qt hides some of them.
    if (auto* left = qobject_cast<QBarCategoryAxis*>(axes_[int(ChartAxis::Left)]); left && left->count() > 0) {
        QFont font = left->labelsFont();
        int size = fitStart_;
        font.setPointSize(size);
        left->setLabelsFont(font);
        // Qt may also keep every label and push the plot and the axis below it past the chart's edge.
        const auto pastEdge = [this] {
            const QRectF chart(QPointF(0, 0), qchart().size());
            for (QGraphicsItem* item : qchart().scene()->items()) {
                auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
                if (text && text->isVisible() && !text->toPlainText().isEmpty()
                    && !chart.adjusted(-1, -1, 1, 1).contains(text->sceneBoundingRect()))
                    return true;
            }
            return false;
        };
        while (size > fitMinimum_ && (shownLabelCount(ChartAxis::Left) < left->count() || pastEdge())) {
            font.setPointSize(--size);
            left->setLabelsFont(font);
        }
    }
    // Bottom: lowered while the labels' heights together take more than the axis length / 1.2.
    if (auto* bottom = bottomCategories(); bottom && bottom->count() > 0) {
        const QStringList labels = bottom->categories();
        QFont font = bottom->labelsFont();
        int size = fitStart_;
        layoutNow();
        const double length = qchart().plotArea().width();
        const auto total = [&] {
            font.setPointSize(size);
            return QFontMetrics(font).boundingRect(labels.first()).height() * double(labels.size());
        };
        for (double t = total(); t > 0 && length / t < 1.2 && size > fitMinimum_; t = total())
            --size;
        font.setPointSize(size);
        setLabelFont(ChartAxis::Bottom, font);
    }
    layoutNow();
    fittedSize_ = qchart().size();
    fittingFonts_ = false;
    cutTurned();
}

void ChartAxes::setCutTurnedLabels(bool cut)
{
    cutTurned_ = cut;
    cutTurned();
}

void ChartAxes::cutTurned()
{
    auto* axis = bottomCategories();
    if (adjustingTurned_)
        return;
    adjustingTurned_ = true;
    // The room added below the plot for turned labels is taken back first, and measured again.
    if (extraBottom_ > 0) {
        QMargins m = qchart().margins();
        m.setBottom(std::max(0, m.bottom() - extraBottom_));
        extraBottom_ = 0;
        qchart().setMargins(m);
    }
    if (axis && axis->labelsAngle() != 0 && drawnLabelRows() == 0) {
        // Qt keeps whole labels whole however long they are: in a low chart turned ones run past its
        // bottom edge, and the plot shrinks to nothing. Past half the chart's height they are cut to it.
        const QFontMetrics fm(axis->labelsFont());
        int widest = 0;
        for (const QString& l : axis->categories())
            widest = std::max(widest, fm.horizontalAdvance(l));
        const double height = qchart().size().height();
        const bool cut = cutTurned_ && height > 0 && widest > height / 2;
        if (axis->truncateLabels() != cut)
            axis->setTruncateLabels(cut);
        if (!cut && qchart().scene()) {
            // Qt also leaves turned labels less room under the plot than they take: the part that ran
            // past the chart's bottom edge is added to the bottom margin.
            // Qt moves the labels by less than the plot it shrinks: a few passes.
            const QStringList categories = axis->categories();
            for (int pass = 0; pass < 4; ++pass) {
                layoutNow();
                const double plotBottom = qchart().plotArea().bottom();
                double lowest = 0;
                for (QGraphicsItem* item : qchart().scene()->items()) {
                    auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
                    if (text && text->isVisible() && categories.contains(text->toPlainText())
                        && text->sceneBoundingRect().top() >= plotBottom - 1)
                        lowest = std::max(lowest, text->sceneBoundingRect().bottom());
                }
                const int over = int(std::ceil(lowest - (height - 2)));
                if (over <= 0 || extraBottom_ + over > height / 2)
                    break;
                QMargins m = qchart().margins();
                m.setBottom(m.bottom() + over);
                extraBottom_ += over;
                qchart().setMargins(m);
            }
            layoutNow();
        }
    }
    adjustingTurned_ = false;
}

} // namespace vx
