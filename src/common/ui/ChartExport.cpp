// Pictures of a chart: the chart object is laid out at the picture's size with the picture's look,
// drawn, and given back its size and look.
#include "common/ui/ChartExport.h"

#include "common/ui/Chart.h"
#include "common/ui/VectorCopy.h"

#include <QAbstractAxis>
#include <QBarCategoryAxis>
#include <QBuffer>
#include <QChart>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLegend>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

namespace vx
{

namespace
{

    // Label fonts of a picture start at this size and are lowered (not below 4 points) only where the
    // labels would not all fit.
    constexpr int kPictureLabelPoints = 9;
    constexpr int kPictureMinimumPoints = 4;
    constexpr int kLargestSide = 8000;

    QFont pictureLabelFont(const Chart& chart)
    {
        QFont font = chart.font();
        font.setPointSize(kPictureLabelPoints);
        return font;
    }

    // A legend says which colour is which: it is drawn when the chart has several series, bars in a
    // colour each, or a pie.
    bool wantsLegend(const Chart& chart)
    {
        if (chart.seriesCount() > 1)
            return true;
        if (chart.seriesCount() == 0)
            return false;
        const ChartSeriesData d = chart.seriesData(0);
        return d.colorEach || d.kind == QLatin1String("pie");
    }

    // The texts the legend lists.
    QStringList legendTexts(const Chart& chart)
    {
        QStringList texts;
        for (int i = 0; i < chart.seriesCount(); ++i) {
            const ChartSeriesData d = chart.seriesData(i);
            if (d.colorEach || d.kind == QLatin1String("pie"))
                texts << d.labels;
            else
                texts << d.title;
        }
        return texts;
    }

    // The chart laid out as a picture of the given size for as long as the object lives: the title (or
    // the chart's picture title), the legend, the axis titles given for pictures, label fonts fitted from
    // the picture's size, turned labels whole; everything goes back as it was afterwards.
    class PictureLook
    {
    public:
        PictureLook(Chart& chart, const QSize& size)
            : chart_(chart)
        {
            QChart* c = chart.chart();
            ChartAxes& axes = chart.axes();
            size_ = c->size();
            title_ = c->title();
            titleFont_ = c->titleFont();
            legend_ = c->legend()->isVisible();
            alignment_ = c->legend()->alignment();
            fitMinimum_ = axes.fitMinimum();
            fitStart_ = axes.fitStart();
            cut_ = axes.cutsTurnedLabels();
            for (int i = 0; i < 3; ++i) {
                if (QAbstractAxis* a = axes.axis(ChartAxis(i))) {
                    fonts_[i] = a->labelsFont();
                    angles_[i] = a->labelsAngle();
                    truncate_[i] = a->truncateLabels();
                }
            }

            if (title_.isEmpty() && !chart.pictureTitle().isEmpty()) {
                QFont font = chart.font();
                font.setPointSize(12);
                font.setBold(true);
                c->setTitleFont(font);
                c->setTitle(chart.pictureTitle());
            }
            if (!legend_ && wantsLegend(chart)) {
                c->legend()->setAlignment(Qt::AlignRight);
                chart.setLegendVisible(true);
            }
            for (int i = 0; i < 3; ++i) {
                const QString own = axes.pictureTitle(ChartAxis(i));
                if (axes.axis(ChartAxis(i)) && axes.title(ChartAxis(i)).isEmpty() && !own.isEmpty()) {
                    axes.setTitle(ChartAxis(i), own);
                    addedTitles_[i] = true;
                }
                if (auto* categories = qobject_cast<QBarCategoryAxis*>(axes.axis(ChartAxis(i))))
                    categories->setTruncateLabels(false);
            }
            axes.setCutTurnedLabels(false);
            c->resize(size);
            axes.layoutNow();
            // Bottom labels that do not fit side by side stand turned (wrapped ones wrap or turn by
            // themselves); Qt would leave out every label that overlaps the one before it.
            if (auto* bottom = axes.bottomCategories(); bottom && !axes.wrappedLabels() && !axes.alternateLabels()
                && bottom->labelsAngle() == 0 && bottom->count() > 0) {
                const QFontMetrics fm(pictureLabelFont(chart));
                int widest = 0;
                for (const QString& l : bottom->categories())
                    widest = std::max(widest, fm.horizontalAdvance(l));
                if (widest + 6 > c->plotArea().width() / bottom->count())
                    bottom->setLabelsAngle(-90);
            }
            axes.setLabelFitting(kPictureMinimumPoints, std::max(kPictureLabelPoints, fitStart_));
            axes.layoutNow();
        }

        ~PictureLook()
        {
            QChart* c = chart_.chart();
            ChartAxes& axes = chart_.axes();
            for (int i = 0; i < 3; ++i) {
                if (addedTitles_[i])
                    axes.setTitle(ChartAxis(i), QString());
                if (QAbstractAxis* a = axes.axis(ChartAxis(i))) {
                    a->setLabelsFont(fonts_[i]);
                    a->setLabelsAngle(angles_[i]);
                    a->setTruncateLabels(truncate_[i]);
                }
            }
            if (!legend_ && c->legend()->isVisible()) {
                chart_.setLegendVisible(false);
                c->legend()->setAlignment(alignment_);
            }
            c->setTitle(title_);
            c->setTitleFont(titleFont_);
            axes.setCutTurnedLabels(cut_);
            // The size goes back last: Qt keeps a chart no smaller than its layout's minimum, which the
            // picture's legend, title and fonts had raised.
            if (QGraphicsLayout* l = c->layout())
                l->invalidate();
            c->resize(size_);
            axes.setLabelFitting(fitMinimum_, fitStart_);
            axes.layoutNow();
            // Once the events of the restored size have run (the view's own resize among them), the
            // chart takes its size again and its labels are fitted to what the screen shows.
            QTimer::singleShot(0, &chart_, [chart = QPointer<Chart>(&chart_), size = size_] {
                if (!chart)
                    return;
                if (chart->chart()->size() != size)
                    chart->chart()->resize(size);
                chart->axes().fitLabelFonts();
            });
        }

        PictureLook(const PictureLook&) = delete;
        PictureLook& operator=(const PictureLook&) = delete;

        void paint(QPainter& p, const QSize& size)
        {
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            chart_.chart()->scene()->render(&p, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
        }

    private:
        Chart& chart_;
        QSizeF size_;
        QString title_;
        QFont titleFont_;
        bool legend_ = false;
        Qt::Alignment alignment_;
        int fitMinimum_ = 0;
        int fitStart_ = 0;
        bool cut_ = true;
        QFont fonts_[3];
        int angles_[3] = { 0, 0, 0 };
        bool truncate_[3] = { true, true, true };
        bool addedTitles_[3] = { false, false, false };
    };

    QSize bounded(const QSize& size)
    {
        return QSize(std::clamp(size.width(), 50, kLargestSide), std::clamp(size.height(), 50, kLargestSide));
    }

} // namespace

QSize ChartPictureDefaultSize(const Chart& chart)
{
    QSize size = chart.size().expandedTo(QSize(800, 500));
    const QFontMetrics fm(pictureLabelFont(chart));
    const int line = fm.height();
    const ChartAxes& axes = chart.axes();
    // Horizontal bars: a row for each label on the left.
    const QStringList left = axes.labels(ChartAxis::Left);
    if (!left.isEmpty())
        size.setHeight(std::max(size.height(), int(left.size()) * (line + 4) + 180));
    // Vertical bars: labels side by side when they fit, else turned, each in a place a line wide.
    const QStringList bottom = axes.labels(ChartAxis::Bottom);
    if (!bottom.isEmpty()) {
        int widest = 0;
        for (const QString& l : bottom)
            widest = std::max(widest, fm.horizontalAdvance(l));
        size.setWidth(std::max(size.width(), int(bottom.size()) * (line + 6) + 240));
        if ((widest + 6) * bottom.size() > size.width() - 240)
            size.setHeight(std::max(size.height(), widest + 340));
    }
    // The legend on the right: its entries one below the other, beside the plot.
    if (wantsLegend(chart)) {
        const QStringList entries = legendTexts(chart);
        int widest = 0;
        for (const QString& t : entries)
            widest = std::max(widest, QFontMetrics(chart.font()).horizontalAdvance(t));
        size.setHeight(std::max(size.height(), int(entries.size()) * (QFontMetrics(chart.font()).height() + 8) + 120));
        size.setWidth(std::max(size.width(), 560 + widest + 40));
    }
    return bounded(size);
}

namespace
{

    using Painting = std::function<void(QPainter&, const QSize&)>;

    // A bitmap at `dpi`, drawn in screen pixels at the scale of the resolution: the layout is the same at
    // every resolution, only sharper.
    QImage bitmapPicture(const QSize& requested, int dpi, const Painting& paint)
    {
        const QSize size = bounded(requested);
        dpi = std::clamp(dpi, 24, 1200);
        const double scale = double(dpi) / kChartScreenDpi;
        QImage image(QSize(int(std::lround(size.width() * scale)), int(std::lround(size.height() * scale))),
            QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setDevicePixelRatio(scale);
        {
            QPainter p(&image);
            paint(p, size);
        }
        image.setDevicePixelRatio(1);
        const int perMetre = int(std::lround(dpi / 0.0254));
        image.setDotsPerMeterX(perMetre);
        image.setDotsPerMeterY(perMetre);
        return image;
    }

    QByteArray svgPicture(const QSize& requested, int logicalDpi, const Painting& paint)
    {
        const QSize size = bounded(requested);
        return PaintToSvg(size, [&](QPainter& p) { paint(p, size); }, logicalDpi);
    }

    QByteArray pdfPicture(const QSize& requested, int logicalDpi, const Painting& paint)
    {
        const QSize size = bounded(requested);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter pdf(&buffer);
            pdf.setCreator(QStringLiteral("Verbarix"));
            // One device unit a screen pixel: fonts given in points come out as large as they were laid
            // out on screen.
            pdf.setResolution(logicalDpi);
            pdf.setPageSize(QPageSize(QSizeF(size) * 72.0 / logicalDpi, QPageSize::Point));
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter p(&pdf);
            paint(p, size);
        }
        return bytes;
    }

    Painting chartPainting(Chart& chart)
    {
        return [&chart](QPainter& p, const QSize& size) {
            PictureLook look(chart, size);
            look.paint(p, size);
        };
    }

    Painting viewPainting(QGraphicsView& view)
    {
        return [&view](QPainter& p, const QSize& size) {
            p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
            view.render(&p, QRectF(QPointF(0, 0), QSizeF(size)), view.viewport()->rect(), Qt::KeepAspectRatio);
        };
    }

} // namespace

QImage ChartPicture(Chart& chart, const QSize& requested, int dpi)
{
    return bitmapPicture(requested, dpi, chartPainting(chart));
}

QByteArray ChartSvgPicture(Chart& chart, const QSize& requested)
{
    return svgPicture(requested, chart.logicalDpiX(), chartPainting(chart));
}

QByteArray ChartPdfPicture(Chart& chart, const QSize& requested)
{
    return pdfPicture(requested, chart.logicalDpiX(), chartPainting(chart));
}

QImage ViewPicture(QGraphicsView& view, const QSize& requested, int dpi)
{
    return bitmapPicture(requested, dpi, viewPainting(view));
}

QByteArray ViewSvgPicture(QGraphicsView& view, const QSize& requested)
{
    return svgPicture(requested, view.logicalDpiX(), viewPainting(view));
}

QByteArray ViewPdfPicture(QGraphicsView& view, const QSize& requested)
{
    return pdfPicture(requested, view.logicalDpiX(), viewPainting(view));
}

} // namespace vx
