// Dendrogram drawing.
#include "clustering/DendrogramDrawing.h"

#include "clustering/WorkFiles.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace vx
{

namespace
{

    // About 96 dots per inch, as screens draw point sizes.
    constexpr int kDotsPerMeter = 3780;

    QFont treeFont(const QString& family, int pointSize, bool bold)
    {
        QFont font(family.isEmpty() ? QStringLiteral("Sans Serif") : family);
        font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
        font.setPointSize(std::max(1, pointSize));
        font.setBold(bold);
        return font;
    }

    bool selected(const QString& selection, const QString& label)
    {
        return !selection.isEmpty() && selection.contains(kSelectionSeparator + label + kSelectionSeparator);
    }

    // An axis-aligned line of the given width from (x1, y1) to (x2, y2), ends included, as rectangles:
    // the raster engine fills rectangles at memory speed where it strokes 16-bit lines pixel by pixel.
    // A dotted line sets every other pixel.
    void straightLine(QPainter& painter, int x1, int y1, int x2, int y2, int width, const QColor& colour, bool dotted)
    {
        const int left = std::min(x1, x2);
        const int top = std::min(y1, y2);
        const int right = std::max(x1, x2);
        const int bottom = std::max(y1, y2);
        if (!dotted) {
            painter.fillRect(QRect(left, top, right - left + width, bottom - top + width), colour);
            return;
        }
        if (right - left >= bottom - top)
            for (int x = left; x <= right; x += 2)
                painter.fillRect(QRect(x, top, 1, width), colour);
        else
            for (int y = top; y <= bottom; y += 2)
                painter.fillRect(QRect(left, y, width, 1), colour);
    }

    struct ScheduleEntry {
        QString left;
        QString right;
        double level = 0;
    };

    QList<ScheduleEntry> readSchedule(const QStringList& lines)
    {
        QList<ScheduleEntry> schedule;
        for (const QString& line : lines) {
            ScheduleEntry e;
            if (!ParseScheduleLine(line, e.left, e.right, e.level))
                e.left = line.section(QLatin1Char('\t'), 0, 0), e.right = line.section(QLatin1Char('\t'), 1, 1);
            schedule.append(e);
        }
        return schedule;
    }

    // Leaves out the items that form clusters of their own at the cut, with one merge line each: drops
    // the merges above the cut from the schedule, the removed labels from items and out.lines, and
    // renumbers the merge lines to the items that stay.
    void removeSingleClusters(const DendrogramInput& input, int clusterCount, QList<ScheduleEntry>& schedule,
        QList<QPair<QString, int>>& items, DendrogramPicture& out)
    {
        const int givenItems = int(input.itemClusters.size());
        for (int k = 0; k < clusterCount - 1 && !schedule.isEmpty(); ++k)
            schedule.removeLast();
        QSet<QString> merged;
        for (const ScheduleEntry& e : schedule) {
            merged.insert(e.left);
            merged.insert(e.right);
        }
        // Label lines are lines 1 .. labelLines; each removed label takes the last merge line with it.
        qsizetype labelLines = std::min<qsizetype>(givenItems, out.lines.size() - 1);
        for (int i = int(items.size()) - 1; i >= 0; --i) {
            const QString label = items[i].first;
            if (merged.contains(label))
                continue;
            items.removeAt(i);
            const qsizetype line = out.lines.indexOf(label, 1);
            if (line >= 1 && line <= labelLines) {
                out.lines.removeAt(line);
                --labelLines;
                if (out.lines.size() > 1 + labelLines)
                    out.lines.removeLast();
            }
        }
        out.removedItems = givenItems - int(items.size());
        out.lines[0] = QString::number(items.size());
        QHash<QString, int> position;
        for (int i = 0; i < items.size(); ++i)
            position.insert(items[i].first, i + 1);
        const int m = int(items.size());
        for (qsizetype l = 1 + m; l < out.lines.size(); ++l) {
            const QStringList parts = out.lines[l].split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (parts.size() != 2)
                continue;
            const auto renumber = [&](const QString& number) {
                const int item = number.toInt();
                if (item < 1 || item > givenItems)
                    return 0;
                return position.value(input.itemClusters[item - 1].first, 0);
            };
            out.lines[l] = QString::number(renumber(parts[0])) + QLatin1Char(' ') + QString::number(renumber(parts[1]));
        }
    }

    // Row height from the font; a tall tree shrinks the font until its rows fit. Sets out.fontSize and
    // out.lineHeight.
    void fitFontToRows(const DendrogramInput& input, qsizetype rows, DendrogramPicture& out)
    {
        QImage probe(1, 1, QImage::Format_RGB16);
        probe.setDotsPerMeterX(kDotsPerMeter);
        probe.setDotsPerMeterY(kDotsPerMeter);
        int fontSize = std::max(1, input.fontSize);
        const auto lineHeightFor = [&](int size) {
            return std::max(
                1, int(std::lround(QFontMetrics(treeFont(input.fontFamily, size, false), &probe).height() * 1.2)));
        };
        int lh = lineHeightFor(fontSize);
        while (qint64(rows) * lh > kMaxTreeHeight && fontSize > 1)
            lh = lineHeightFor(--fontSize);
        out.fontSize = fontSize;
        out.lineHeight = lh;
    }

    // What every drawing step shares: the painter on the picture, the two fonts and their metrics, the
    // row height and the count of drawn leaves.
    struct TreeCanvas {
        QPainter& painter;
        const QFont& regular;
        const QFont& bold;
        const QFontMetrics& regularMetrics;
        const QFontMetrics& boldMetrics;
        int lh;
        int m;
    };

    // The labels in leaf order, right-aligned at labelRight and coloured by cluster (selected ones bold
    // and black), each with its frequency bar when asked. Appends each leaf's colour to out.leafColors.
    void drawLabels(const DendrogramInput& input, const QList<QPair<QString, int>>& items, const TreeCanvas& c,
        int labelRight, DendrogramPicture& out)
    {
        QHash<QString, int> clusterOf;
        for (const auto& [label, cluster] : items)
            clusterOf.insert(label, cluster);
        const int half = c.regularMetrics.height() / 2;
        const auto colourOf
            = [&](int number) { return input.clusterColor ? input.clusterColor(number) : QColor(Qt::black); };
        int colourNumber = 0;
        int previousCluster = 0;
        for (int i = 1; i <= c.m && i < out.lines.size(); ++i) {
            const QString& label = out.lines[i];
            const int cluster = clusterOf.value(label, 0);
            if (i == 1 || cluster != previousCluster)
                ++colourNumber;
            previousCluster = cluster;
            const QColor colour = colourOf(colourNumber);
            out.leafColors.append(colour);
            const bool isSelected = selected(input.selection, label);
            c.painter.setFont(isSelected ? c.bold : c.regular);
            c.painter.setPen(isSelected ? QColor(Qt::black) : colour);
            const QFontMetrics& metrics = isSelected ? c.boldMetrics : c.regularMetrics;
            const int width = metrics.horizontalAdvance(label);
            c.painter.drawText(labelRight - width, i * c.lh - half + metrics.ascent(), label);
            if (input.bars) {
                const double frequency = input.frequency ? input.frequency(label) : -1;
                const int length = frequency >= 0 && input.maxFrequency > 0
                    ? int(std::lround(frequency / input.maxFrequency * 200.0))
                    : 0;
                if (length > 0)
                    c.painter.fillRect(
                        QRect(QPoint(202 - length, i * c.lh - half), QPoint(201, i * c.lh + half)), colour);
            }
        }
    }

    // Where the merges are laid out horizontally: the scale's top and bottom levels, and the x range.
    struct MergeScale {
        double top;
        double bottom;
        int labelRight;
        int drawingWidth;
    };

    // The merges as elbows from leaf to leaf, growing right; merges above the cut are drawn in dotted
    // silver (once begun, for the rest of the tree). Appends each drawn merge's x to out.mergeX.
    void drawMerges(const DendrogramInput& input, const QList<ScheduleEntry>& schedule, const TreeCanvas& c,
        const MergeScale& scale, int clusterCount, DendrogramPicture& out)
    {
        QHash<QString, int> leafPosition;
        for (int i = 1; i <= c.m && i < out.lines.size(); ++i)
            leafPosition.insert(out.lines[i], i);
        std::vector<int> xs(size_t(c.m) + 1, scale.labelRight);
        std::vector<int> ys(size_t(c.m) + 1, 0);
        for (int i = 1; i <= c.m; ++i)
            ys[size_t(i)] = i * c.lh;
        const int givenScheduleLines = int(input.scheduleLines.size());
        const int drawingWidth = scale.drawingWidth;
        const int labelRight = scale.labelRight;
        QColor lineColour(Qt::black);
        bool dotted = false;
        const int scheduleCount = int(schedule.size());
        for (int i = 1; i <= scheduleCount; ++i) {
            const ScheduleEntry& e = schedule[i - 1];
            if (!input.removeSingles && i > scheduleCount - (clusterCount - 1)) {
                lineColour = QColor(192, 192, 192);
                dotted = true;
            }
            const int p1 = leafPosition.value(e.left, 0);
            const int p2 = leafPosition.value(e.right, 0);
            if (p1 < 1 || p2 < 1)
                continue;
            const bool both = selected(input.selection, e.left) && selected(input.selection, e.right);
            const int width = both && i <= givenScheduleLines - clusterCount + 1 ? 2 : 1;
            const int y = int(std::lround((ys[size_t(p1)] + ys[size_t(p2)]) / 2.0));
            const int x = input.similarityScale
                ? int(std::lround(drawingWidth * (1 - (e.level - scale.bottom) / (scale.top - scale.bottom))))
                    + labelRight + 5
                : int(std::lround(double(i) * drawingWidth / std::max(1, givenScheduleLines))) + labelRight;
            // The elbow from the first node across to x, down to the second node's row and back to it.
            straightLine(c.painter, xs[size_t(p1)], ys[size_t(p1)], x, ys[size_t(p1)], width, lineColour, dotted);
            straightLine(c.painter, x, ys[size_t(p1)], x, ys[size_t(p2)], width, lineColour, dotted);
            straightLine(c.painter, x, ys[size_t(p2)], xs[size_t(p2)], ys[size_t(p2)], width, lineColour, dotted);
            out.mergeX.append(x);
            for (int p = std::min(p1, p2); p <= std::max(p1, p2); ++p) {
                ys[size_t(p)] = y;
                xs[size_t(p)] = x;
            }
        }
    }

    // The title under the tree and, when merges stand at their level, the scale with six ticks above it
    // (their x and text kept in out).
    void drawTitleAndScale(
        const DendrogramInput& input, const TreeCanvas& c, const MergeScale& scale, DendrogramPicture& out)
    {
        const int labelRight = scale.labelRight;
        const int drawingWidth = scale.drawingWidth;
        const int lh = c.lh;
        c.painter.setPen(QPen(Qt::black, 1));
        c.painter.setFont(c.bold);
        const int titleY = (input.similarityScale ? c.m + 3 : c.m + 1) * lh;
        c.painter.drawText(labelRight + (drawingWidth - c.boldMetrics.horizontalAdvance(input.title)) / 2,
            titleY + c.boldMetrics.ascent(), input.title);
        if (!input.similarityScale)
            return;
        const int axisY = (c.m + 1) * lh;
        straightLine(c.painter, labelRight, axisY, labelRight + drawingWidth, axisY, 1, Qt::black, false);
        c.painter.setFont(c.regular);
        for (int t = 0; t <= 5; ++t) {
            const int x = labelRight + int(std::lround(drawingWidth / 5.0 * t));
            straightLine(c.painter, x, axisY, x, axisY + lh / 2, 1, Qt::black, false);
            const QString tick = QString::number(scale.top - scale.top / 5 * t, 'f', 1);
            out.tickX.append(x);
            out.tickLabels.append(tick);
            c.painter.drawText(
                x - c.regularMetrics.horizontalAdvance(tick) / 2, axisY + lh / 2 + c.regularMetrics.ascent(), tick);
        }
    }

} // namespace

DendrogramPicture DrawDendrogram(const DendrogramInput& input)
{
    DendrogramPicture out;
    out.lines = input.clusterLines;
    QList<ScheduleEntry> schedule = readSchedule(input.scheduleLines);
    QList<QPair<QString, int>> items = input.itemClusters;
    const int givenItems = int(items.size());
    const int clusterCount = std::max(1, input.clusterCount);
    if (input.removeSingles && givenItems > 0 && !out.lines.isEmpty())
        removeSingleClusters(input, clusterCount, schedule, items, out);
    const int m = int(items.size());

    fitFontToRows(input, schedule.size(), out);
    const int lh = out.lineHeight;
    const QFont regular = treeFont(input.fontFamily, out.fontSize, false);
    const QFont bold = treeFont(input.fontFamily, out.fontSize, true);
    const bool removedNote = input.removeSingles && m != givenItems;
    const int rowsBelow = removedNote && input.similarityScale ? 6 : 4;
    QImage image(std::max(1, input.pictureWidth - 25), std::max(1, (m + rowsBelow) * lh), QImage::Format_RGB16);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(QPen(Qt::black, 1));

    const int barRight = input.bars ? 202 : 0;
    if (input.bars)
        straightLine(painter, 201, 10, 201, m * lh + 20, 1, Qt::black, false);

    // The label column is as wide as the widest label in bold, removed labels included.
    const QFontMetrics boldMetrics(bold, &image);
    const QFontMetrics regularMetrics(regular, &image);
    int widest = 0;
    for (int i = 1; i <= givenItems && i < input.clusterLines.size(); ++i)
        widest = std::max(widest, boldMetrics.horizontalAdvance(input.clusterLines[i]));
    const int labelRight = barRight + widest + 5;

    TreeCanvas canvas { painter, regular, bold, regularMetrics, boldMetrics, lh, m };
    drawLabels(input, items, canvas, labelRight, out);

    MergeScale scale;
    scale.labelRight = labelRight + 5;
    out.labelRight = scale.labelRight;
    scale.top = schedule.isEmpty() ? 1.0 : schedule.first().level;
    if (scale.top < 1)
        scale.top = 1;
    scale.bottom = -scale.top / 50;
    scale.drawingWidth = image.width() - (scale.labelRight + 25);
    out.drawingWidth = scale.drawingWidth;
    drawMerges(input, schedule, canvas, scale, clusterCount, out);
    drawTitleAndScale(input, canvas, scale, out);

    if (removedNote) {
        painter.setFont(bold);
        const int y = lh * (input.similarityScale ? m + 4 : m + 2);
        painter.drawText(10, y + boldMetrics.ascent(),
            QCoreApplication::translate("DendrogramDrawing", "%1 SINGLE WORD CLUSTERS REMOVED").arg(givenItems - m));
    }
    painter.end();
    out.image = std::move(image);
    return out;
}

int DendrogramRowAt(const DendrogramPicture& picture, int y)
{
    return (y + 7) / std::max(1, picture.lineHeight);
}

} // namespace vx
