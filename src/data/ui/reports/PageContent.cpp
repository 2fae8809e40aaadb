// Report page contents: grids, charts, pictures, rich texts and the report tree to and from their bytes.
#include "data/ui/reports/PageContent.h"

#include "common/richtext/HtmlNesting.h"
#include "common/ui/Chart.h"
#include "common/ui/StringGrid.h"
#include "common/ui/TreeControl.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBuffer>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPieSeries>
#include <QPieSlice>
#include <QTextDocument>
#include <QValueAxis>
#include <QXYSeries>

#include <algorithm>

namespace vx
{

namespace
{

    // Turns report pages into bytes and back, with a Save and a Load function for each kind. The
    // grid, chart and tree writers build one JSON object and stamp it with a format name and
    // version 1; their readers start at parseFormat, which refuses a page with another stamp
    // before the target control is touched. Pictures travel as PNG and rich text as HTML, both
    // without a stamp. RTF text goes through a converter that has to be installed beforehand, the
    // one piece of state kept between calls.
    const QString kGridFormat = QStringLiteral("vx-grid");
    const QString kChartFormat = QStringLiteral("vx-chart");
    const QString kTreeFormat = QStringLiteral("vx-report-tree");

    // Limits that keep a damaged or hostile page from asking for absurd amounts of memory.
    constexpr qint64 kMaxGridCells = 20'000'000;
    // The cell limit alone can't bound the columns, because with rowCount 0 the product is 0
    // whatever the width. LoadGridContent tests both: 100,000 columns by 200 rows make exactly
    // 20,000,000 cells and still load, 201 rows are refused.
    constexpr int kMaxGridCols = 100'000;
    // Counted from 0 at the top level, so addTreeItems still adds items at depth 200 and drops
    // what hangs below them.
    constexpr int kMaxTreeDepth = 200;

    QByteArray toJson(const QJsonObject& object)
    {
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    }

    // The object of a page of the given format and version 1, or an empty object.
    QJsonObject parseFormat(const QByteArray& content, const QString& format)
    {
        // An empty object can stand for failure because an accepted one holds at least its format
        // and version. A missing version reads as 0 and a missing format as an empty string, so a
        // page without its stamp fails the comparison below.
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(content, &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            return {};
        QJsonObject object = doc.object();
        if (object.value(QStringLiteral("format")).toString() != format
            || object.value(QStringLiteral("version")).toInt() != 1)
            return {};
        return object;
    }

    QJsonArray toArray(const QStringList& texts)
    {
        QJsonArray out;
        for (const QString& t : texts)
            out.append(t);
        return out;
    }

    // Keeps one entry per array element, since lists such as labels and colours are matched by
    // position: an element that is no string becomes an empty string. A value that is no array
    // gives an empty list.
    QStringList toStrings(const QJsonValue& value)
    {
        QStringList out;
        for (const QJsonValue& v : value.toArray())
            out.append(v.toString());
        return out;
    }

    QList<double> toDoubles(const QJsonValue& value)
    {
        QList<double> out;
        for (const QJsonValue& v : value.toArray())
            out.append(v.toDouble());
        return out;
    }

    // The function-local static is built on the first call, so installing a converter doesn't
    // depend on the order in which globals are initialised. It holds an empty std::function until
    // setDocumentConverter fills it.
    DocumentConverter& converterSlot()
    {
        static DocumentConverter converter;
        return converter;
    }

} // namespace

// ---- grid

QByteArray SaveGridContent(const StringGrid& grid, const QSet<int>& skipColumns)
{
    const StringGridModel* model = grid.gridModel();
    QList<int> kept; // source columns in output order
    // With five columns and columns 1 and 3 skipped, kept becomes [0, 2, 4] and newIndex maps 0 to
    // 0, 2 to 1 and 4 to 2. Widths, alignments and cells walk kept, so their positions agree;
    // merges need the lookup in newIndex.
    for (int c = 0; c < grid.colCount(); ++c)
        if (!skipColumns.contains(c))
            kept.append(c);
    QHash<int, int> newIndex;
    for (int i = 0; i < kept.size(); ++i)
        newIndex.insert(kept[i], i);

    QJsonArray widths, alignments, merges, cells;
    for (int c : kept) {
        widths.append(grid.colWidth(c));
        alignments.append(int(model->colAlignment(c)));
    }
    // Since kept preserves the source order, the remaining columns of a merge stand side by side
    // in the output, and a start plus a count still describes them. A merge over columns 2 to 5
    // with only column 3 skipped becomes start 2, width 3.
    for (const CellSpan& span : model->merges()) {
        // A merge keeps the columns of it that remain; one that loses all of them goes.
        int first = -1, count = 0;
        for (int c = span.col; c < span.col + span.cols; ++c) {
            if (newIndex.contains(c)) {
                if (first < 0)
                    first = newIndex.value(c);
                ++count;
            }
        }
        if (count > 0)
            merges.append(QJsonArray { first, span.row, count, span.rows });
    }
    for (int r = 0; r < grid.rowCount(); ++r) {
        QJsonArray row;
        for (int c : kept)
            row.append(grid.cell(c, r));
        cells.append(row);
    }
    QJsonObject object;
    object.insert(QStringLiteral("format"), kGridFormat);
    object.insert(QStringLiteral("version"), 1);
    object.insert(QStringLiteral("colCount"), int(kept.size()));
    object.insert(QStringLiteral("rowCount"), grid.rowCount());
    object.insert(QStringLiteral("fixedRows"), grid.fixedRows());
    // LoadGridContent refuses more fixed columns than columns, so the number is capped: with 2
    // fixed columns and a single column left, 1 is stored.
    object.insert(QStringLiteral("fixedCols"), std::min(grid.fixedCols(), int(kept.size())));
    object.insert(QStringLiteral("colWidths"), widths);
    object.insert(QStringLiteral("alignments"), alignments);
    object.insert(QStringLiteral("merges"), merges);
    object.insert(QStringLiteral("cells"), cells);
    return toJson(object);
}

// Refusal is decided before beginUpdate and nothing returns early after it, so beginUpdate and
// endUpdate stay paired. A flaw in a single cell, merge or width doesn't refuse the page; it is
// replaced, skipped or clamped.
bool LoadGridContent(const QByteArray& content, StringGrid& grid)
{
    const QJsonObject object = parseFormat(content, kGridFormat);
    if (object.isEmpty())
        return false;
    const int cols = object.value(QStringLiteral("colCount")).toInt(-1);
    const int rows = object.value(QStringLiteral("rowCount")).toInt(-1);
    const int fixedRows = object.value(QStringLiteral("fixedRows")).toInt(-1);
    const int fixedCols = object.value(QStringLiteral("fixedCols")).toInt(-1);
    const QJsonArray cells = object.value(QStringLiteral("cells")).toArray();
    // A missing count was read as -1 and fails here. As rowCount must equal the length of the
    // cells array, a page can't ask for more rows than it brings. The product is taken in 64 bits
    // because two int counts could overflow.
    if (cols < 0 || cols > kMaxGridCols || rows != cells.size() || fixedRows < 0 || fixedCols < 0 || fixedRows > rows
        || fixedCols > cols || qint64(cols) * qint64(rows) > kMaxGridCells)
        return false;

    grid.beginUpdate();
    // The old merges go before the resize, so no block of the former contents lies over the new
    // cells. The new ones follow once the counts and texts are in place.
    grid.gridModel()->clearMerges();
    grid.setColCount(cols);
    grid.setRowCount(rows);
    grid.setFixedRows(fixedRows);
    grid.setFixedCols(fixedCols);
    for (int r = 0; r < rows; ++r) {
        const QJsonArray row = r < cells.size() ? cells[r].toArray() : QJsonArray();
        QStringList texts;
        // Gives each row exactly cols texts: with three columns, a stored row of two gets an empty
        // third text, and a fourth entry would be ignored.
        for (int c = 0; c < cols; ++c)
            texts.append(c < row.size() ? row[c].toString() : QString());
        grid.gridModel()->setRowTexts(r, texts);
    }
    const QJsonArray alignments = object.value(QStringLiteral("alignments")).toArray();
    for (int c = 0; c < cols && c < alignments.size(); ++c)
        grid.setColAlignment(c, Qt::Alignment(alignments[c].toInt()));
    for (const QJsonValue& m : object.value(QStringLiteral("merges")).toArray()) {
        const QJsonArray span = m.toArray();
        // Numbers missing from a short span read as -1 or 0, which the range test rejects. With
        // three columns, [1, 0, 2, 1] fits as 1 + 2 = 3, while [2, 0, 2, 1] would reach past the
        // last column and is left out. The 64-bit sums keep a huge span from overflowing.
        const int c = span.at(0).toInt(-1), r = span.at(1).toInt(-1);
        const int cs = span.at(2).toInt(0), rs = span.at(3).toInt(0);
        if (c >= 0 && r >= 0 && cs >= 1 && rs >= 1 && c + qint64(cs) <= cols && r + qint64(rs) <= rows)
            grid.mergeCells(c, r, cs, rs);
    }
    grid.endUpdate();
    const QJsonArray widths = object.value(QStringLiteral("colWidths")).toArray();
    for (int c = 0; c < cols && c < widths.size(); ++c)
        grid.setColWidth(c, std::clamp(widths[c].toInt(), 0, 10000));
    return true;
}

// ---- chart

QByteArray SaveChartContent(const Chart& chart)
{
    QChart* c = chart.chart();
    QJsonArray axes;
    // The array index is the Chart::Axis value. An axis the chart lacks still gets an empty
    // object, as leaving it out would move the later ones to the wrong place; LoadChartContent
    // skips such objects.
    for (int a = 0; a < 3; ++a) {
        QJsonObject axis;
        QAbstractAxis* ax = chart.axes().axis(Chart::Axis(a));
        if (ax) {
            axis.insert(QStringLiteral("title"), chart.axes().title(Chart::Axis(a)));
            // Other kinds of axis store their title alone, and the lack of min tells the reader to
            // leave the range as it is.
            if (auto* v = qobject_cast<QValueAxis*>(ax)) {
                axis.insert(QStringLiteral("min"), v->min());
                axis.insert(QStringLiteral("max"), v->max());
                axis.insert(QStringLiteral("labelFormat"), v->labelFormat());
            }
        }
        axes.append(axis);
    }
    QJsonArray series;
    for (int i = 0; i < chart.seriesCount(); ++i) {
        const ChartSeriesData d = chart.seriesData(i);
        // A series for which seriesData reports no kind is left out, so the stored list can be
        // shorter than seriesCount.
        if (d.kind.isEmpty())
            continue;
        QJsonObject one;
        one.insert(QStringLiteral("title"), d.title);
        one.insert(QStringLiteral("kind"), d.kind);
        QJsonArray colors;
        // QColor::name gives #rrggbb, so the transparency of a colour isn't stored.
        for (const QColor& color : d.colors)
            colors.append(color.name());
        if (d.kind == QLatin1String("point")) {
            QJsonArray points;
            // The values hold x and y alternately. Testing k + 1 drops an unpaired last number: 1,
            // 2, 3, 4, 5 give [1, 2] and [3, 4].
            for (int k = 0; k + 1 < d.values.size(); k += 2)
                points.append(QJsonArray { d.values[k], d.values[k + 1] });
            one.insert(QStringLiteral("points"), points);
            one.insert(QStringLiteral("labels"), toArray(d.labels));
            one.insert(QStringLiteral("colors"), colors);
            QJsonArray sizes;
            for (double size : d.sizes)
                sizes.append(size);
            one.insert(QStringLiteral("sizes"), sizes);
            series.append(one);
            continue;
        }
        // A line over labelled points stores one value per label, a plain line stores x and y
        // pairs. LoadChartContent tells them apart by the presence of the points key, so only one
        // form may be written.
        if (d.kind == QLatin1String("line") && d.labels.isEmpty()) {
            QJsonArray points;
            for (int k = 0; k + 1 < d.values.size(); k += 2)
                points.append(QJsonArray { d.values[k], d.values[k + 1] });
            one.insert(QStringLiteral("points"), points);
        } else {
            one.insert(d.kind == QLatin1String("pie") ? QStringLiteral("labels") : QStringLiteral("categories"),
                toArray(d.labels));
            QJsonArray values;
            for (double v : d.values)
                values.append(v);
            one.insert(QStringLiteral("values"), values);
        }
        // These tests decide which colour key appears: a pie or a series with colorEach writes the
        // whole list, another series just the first colour. A series without colours that is
        // neither of these gets no colour key.
        if (d.kind == QLatin1String("pie")) {
            one.insert(QStringLiteral("colors"), colors);
            one.insert(QStringLiteral("hole"), d.hole);
        } else if (d.colorEach) {
            one.insert(QStringLiteral("colorEach"), true);
            one.insert(QStringLiteral("colors"), colors);
        } else if (!d.colors.isEmpty()) {
            one.insert(QStringLiteral("color"), d.colors.first().name());
        }
        series.append(one);
    }
    QJsonObject object;
    object.insert(QStringLiteral("format"), kChartFormat);
    object.insert(QStringLiteral("version"), 1);
    object.insert(QStringLiteral("title"), chart.titleText());
    object.insert(QStringLiteral("legend"), c->legend()->isVisible());
    object.insert(QStringLiteral("marks"), chart.marksVisible());
    object.insert(QStringLiteral("wallColor"), chart.wallColor().name());
    object.insert(QStringLiteral("wallVisible"), c->isPlotAreaBackgroundVisible());
    object.insert(QStringLiteral("palette"), chart.palette());
    object.insert(QStringLiteral("barLayout"), int(chart.barLayout()));
    object.insert(QStringLiteral("lineMarkers"), chart.lineMarkersVisible());
    object.insert(QStringLiteral("radarFill"), chart.radarFill());
    object.insert(QStringLiteral("radarTransparency"), chart.radarTransparency());
    object.insert(QStringLiteral("axes"), axes);
    object.insert(QStringLiteral("series"), series);
    const BarLook& l = chart.layers().barLook();
    if (chart.layers().hasBarLook())
        object.insert(QStringLiteral("look"),
            QJsonObject { { QStringLiteral("view3D"), l.view3D }, { QStringLiteral("rotation"), l.rotation },
                { QStringLiteral("elevation"), l.elevation }, { QStringLiteral("orthogonal"), l.orthogonal },
                { QStringLiteral("zoom"), l.zoom }, { QStringLiteral("depthPercent"), l.depthPercent },
                { QStringLiteral("perspective"), l.perspective }, { QStringLiteral("depth"), l.depth },
                { QStringLiteral("seriesInDepth"), l.seriesInDepth }, { QStringLiteral("darkSides"), l.darkSides },
                { QStringLiteral("style"), l.style }, { QStringLiteral("gradient"), l.gradient },
                { QStringLiteral("barWidth"), l.barWidth }, { QStringLiteral("outline"), l.outline },
                { QStringLiteral("outlineColor"), l.outlineColor.name() } });
    return toJson(object);
}

// Replaces the series of an existing chart. A setting whose key is missing either keeps the
// chart's value, as palette, wall colour and look do, or falls back to a default, as radarFill
// does with true. A refused page leaves the chart as it was.
bool LoadChartContent(const QByteArray& content, Chart& chart)
{
    const QJsonObject object = parseFormat(content, kChartFormat);
    if (object.isEmpty())
        return false;
    chart.clearSeries();
    chart.setMarksVisible(object.value(QStringLiteral("marks")).toBool());
    if (object.contains(QStringLiteral("palette")))
        chart.setPalette(object.value(QStringLiteral("palette")).toInt());
    chart.setBarLayout(Chart::BarLayout(std::clamp(object.value(QStringLiteral("barLayout")).toInt(), 0, 2)));
    chart.setLineMarkersVisible(object.value(QStringLiteral("lineMarkers")).toBool());
    chart.setRadarFill(object.value(QStringLiteral("radarFill")).toBool(true),
        object.value(QStringLiteral("radarTransparency")).toInt(50));
    for (const QJsonValue& value : object.value(QStringLiteral("series")).toArray()) {
        const QJsonObject one = value.toObject();
        ChartSeriesData d;
        d.kind = one.value(QStringLiteral("kind")).toString();
        d.title = one.value(QStringLiteral("title")).toString();
        d.colorEach = one.value(QStringLiteral("colorEach")).toBool();
        d.hole = one.value(QStringLiteral("hole")).toDouble();
        if (d.kind == QLatin1String("point")) {
            for (const QJsonValue& p : one.value(QStringLiteral("points")).toArray()) {
                const QJsonArray xy = p.toArray();
                // A missing or non-numeric part reads as 0, so each point adds two numbers and the
                // x and y positions stay in step.
                d.values << xy.at(0).toDouble() << xy.at(1).toDouble();
            }
            d.labels = toStrings(one.value(QStringLiteral("labels")));
            d.sizes = toDoubles(one.value(QStringLiteral("sizes")));
        } else if (d.kind == QLatin1String("line") && one.contains(QStringLiteral("points"))) {
            for (const QJsonValue& p : one.value(QStringLiteral("points")).toArray()) {
                const QJsonArray xy = p.toArray();
                d.values << xy.at(0).toDouble() << xy.at(1).toDouble();
            }
        } else {
            d.labels = toStrings(
                one.value(d.kind == QLatin1String("pie") ? QStringLiteral("labels") : QStringLiteral("categories")));
            d.values = toDoubles(one.value(QStringLiteral("values")));
        }
        // The list wins over the single colour. A name that QColor can't read is kept as an
        // invalid colour, so the colours after it stay with their points.
        if (one.contains(QStringLiteral("colors"))) {
            for (const QString& name : toStrings(one.value(QStringLiteral("colors"))))
                d.colors.append(QColor(name));
        } else if (one.contains(QStringLiteral("color"))) {
            d.colors.append(QColor(one.value(QStringLiteral("color")).toString())); // untranslated: stored page key
        }
        chart.addSeries(d);
    }
    const QJsonArray axes = object.value(QStringLiteral("axes")).toArray();
    for (int a = 0; a < 3 && a < axes.size(); ++a) {
        const QJsonObject axis = axes[a].toObject();
        if (axis.isEmpty())
            continue;
        const auto which = Chart::Axis(a);
        chart.axes().setTitle(which, axis.value(QStringLiteral("title")).toString()); // untranslated: stored page key
        // Asks the chart as well as the page: a stored range is passed over if this chart has
        // another kind of axis, or none, in that place.
        if (axis.contains(QStringLiteral("min")) && qobject_cast<QValueAxis*>(chart.axes().axis(which))) {
            chart.axes().setRange(
                which, axis.value(QStringLiteral("min")).toDouble(), axis.value(QStringLiteral("max")).toDouble());
            chart.axes().setLabelFormat(which, axis.value(QStringLiteral("labelFormat")).toString());
        }
    }
    chart.setTitleText(object.value(QStringLiteral("title")).toString()); // untranslated: stored page key
    chart.setLegendVisible(object.value(QStringLiteral("legend")).toBool());
    const QColor wall(object.value(QStringLiteral("wallColor")).toString());
    if (wall.isValid())
        chart.setWallColor(wall);
    chart.setWallVisible(object.value(QStringLiteral("wallVisible")).toBool(true));
    if (object.contains(QStringLiteral("look"))) {
        // Every value is brought into its range: a page written by hand cannot draw what no control offers.
        const QJsonObject look = object.value(QStringLiteral("look")).toObject();
        // A missing or non-integer value takes the fallback, and the clamp then applies to either.
        // A stored rotation of 400 becomes 360; without the key it is the default of a fresh
        // BarLook, not the chart's present value.
        const auto number = [&look](const char* key, int fallback, int low, int high) {
            return std::clamp(look.value(QLatin1String(key)).toInt(fallback), low, high);
        };
        BarLook l;
        l.view3D = look.value(QStringLiteral("view3D")).toBool(l.view3D);
        l.rotation = number("rotation", l.rotation, 0, 360);
        l.elevation = number("elevation", l.elevation, 270, 360);
        l.orthogonal = look.value(QStringLiteral("orthogonal")).toBool(l.orthogonal);
        l.zoom = number("zoom", l.zoom, 1, 120);
        l.depthPercent = number("depthPercent", l.depthPercent, 1, 100);
        l.perspective = number("perspective", l.perspective, 0, 100);
        l.depth = number("depth", l.depth, 0, 360);
        l.seriesInDepth = look.value(QStringLiteral("seriesInDepth")).toBool(l.seriesInDepth);
        l.darkSides = look.value(QStringLiteral("darkSides")).toBool(l.darkSides);
        l.style = number("style", l.style, 0, 14);
        l.gradient = number("gradient", l.gradient, -1, 9);
        l.barWidth = number("barWidth", l.barWidth, 1, 100);
        l.outline = look.value(QStringLiteral("outline")).toBool(l.outline);
        const QColor outline(look.value(QStringLiteral("outlineColor")).toString());
        if (outline.isValid())
            l.outlineColor = outline;
        chart.layers().setBarLook(l);
    }
    return true;
}

// ---- picture

QByteArray SavePictureContent(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file extension to tell it by. A null picture
    // writes nothing, and LoadPictureContent refuses the empty result.
    picture.save(&buffer, "PNG");
    return bytes;
}

bool LoadPictureContent(const QByteArray& content, QImage& picture)
{
    // Decoded into a local image, so the caller's picture survives content that isn't a readable
    // PNG.
    QImage image;
    if (!image.loadFromData(content, "PNG"))
        return false;
    picture = image;
    return true;
}

// ---- rich text

void setDocumentConverter(DocumentConverter converter)
{
    converterSlot() = std::move(converter);
}

const DocumentConverter& documentConverter()
{
    return converterSlot();
}

QByteArray SaveRichTextContent(const QTextDocument& document)
{
    return document.toHtml().toUtf8();
}

bool IsRtfContent(const QByteArray& content)
{
    return content.startsWith("{\\rtf");
}

bool LoadRichTextContent(const QByteArray& content, QTextDocument& document)
{
    if (IsRtfContent(content)) {
        const DocumentConverter& convert = documentConverter();
        // Without a converter the test of the empty function gives false and the document stays
        // untouched; calling an empty std::function would throw.
        return convert && convert(content, QStringLiteral("rtf"), document);
    }
    // Whatever doesn't begin as RTF is taken as HTML, so this path reports success for empty text
    // too.
    SetBoundedHtml(document, QString::fromUtf8(content));
    return true;
}

// ---- report tree

namespace
{

    // Calls itself for the children, so a whole branch is nested in its parent's object and
    // siblings keep their order.
    QJsonObject treeItemToJson(const QTreeWidgetItem* item)
    {
        QJsonObject object;
        object.insert(QStringLiteral("text"), item->text(0));
        object.insert(QStringLiteral("image"), item->data(0, kTreeImageRole).toInt());
        object.insert(QStringLiteral("tag"), item->data(0, kTreeTagRole).toLongLong());
        QJsonArray children;
        for (int i = 0; i < item->childCount(); ++i)
            children.append(treeItemToJson(item->child(i)));
        object.insert(QStringLiteral("children"), children);
        return object;
    }

    void addTreeItems(TreeControl& tree, QTreeWidgetItem* parent, const QJsonArray& items, int depth)
    {
        // Deeper branches are cut off silently and the load still counts as successful.
        if (depth > kMaxTreeDepth)
            return;
        for (const QJsonValue& value : items) {
            const QJsonObject object = value.toObject();
            QTreeWidgetItem* item = tree.addItem(
                parent, object.value(QStringLiteral("text")).toString()); // untranslated: stored page key
            item->setData(0, kTreeImageRole, object.value(QStringLiteral("image")).toInt());
            // Read by way of a double, which is exact for whole numbers up to 2 to the power of
            // 53.
            item->setData(0, kTreeTagRole, qint64(object.value(QStringLiteral("tag")).toDouble()));
            addTreeItems(tree, item, object.value(QStringLiteral("children")).toArray(), depth + 1);
        }
    }

} // namespace

QByteArray SaveTreeContent(const TreeControl& tree)
{
    QJsonArray items;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        items.append(treeItemToJson(tree.topLevelItem(i)));
    QJsonObject object;
    object.insert(QStringLiteral("format"), kTreeFormat);
    object.insert(QStringLiteral("version"), 1);
    object.insert(QStringLiteral("items"), items);
    return toJson(object);
}

bool LoadTreeContent(const QByteArray& content, TreeControl& tree)
{
    const QJsonObject object = parseFormat(content, kTreeFormat);
    if (object.isEmpty())
        return false;
    // Cleared only after the page is accepted, so a refused one leaves the tree standing.
    tree.clear();
    addTreeItems(tree, nullptr, object.value(QStringLiteral("items")).toArray(), 0);
    return true;
}

} // namespace vx
