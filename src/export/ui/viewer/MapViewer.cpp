// The map viewer's reading and drawing.
#include "export/ui/viewer/MapViewer.h"

#include "export/Gazetteer.h"
#include "export/MapHandover.h"
#include "export/viewer/Shapefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QToolTip>

#include <cmath>

namespace vx
{

namespace
{
    // Separates the entries of a list inside one value of the hand-over file. A control character
    // is used, so item and field names may contain commas, semicolons or spaces.
    constexpr QChar kMapViewerItem(31);

    QStringList splitTabLine(const QString& line)
    {
        // Fields separated by TAB; a field in double quotes with its inner quotes doubled.
        QStringList fields;
        QString current;
        bool inQuotes = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (inQuotes) {
                // The doubled quote must be tested before the single one, otherwise the first of
                // the pair would end the field. For example, "a ""b""" in quotes gives a "b", and
                // a TAB between the quotes stays part of the text.
                if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                    current += c;
                    ++i;
                } else if (c == u'"') {
                    inQuotes = false;
                } else {
                    current += c;
                }
            } else if (c == u'\t') {
                fields << current;
                // A quote opens a quoted field only as its first character; in 5" pipe the quote
                // is ordinary text.
                current.clear();
            } else if (c == u'"' && current.isEmpty()) {
                inQuotes = true;
            } else {
                current += c;
            }
        }
        // The last field has no TAB after it, so it is added here. An empty line therefore gives
        // one empty field, not an empty list.
        fields << current;
        return fields;
    }
} // namespace

// A marker is a TAB-separated text: symbol, fill colour, size, outline colour and "1" for an
// outline. Missing or unreadable parts fall back one by one, so an empty marker draws a red square
// of 8 pixels without outline. Only the centre of rect is used; the size comes from the marker.
void DrawMarkerSymbol(const QString& marker, QPainter& painter, const QRectF& rect, const QString& pictureFolder)
{
    const QStringList f = marker.split(QLatin1Char('\t'));
    const QString symbolText = f.value(0);
    const int symbol = symbolText.left(1).toInt();
    auto color = [](const QString& text, quint32 fallback) {
        bool ok = false;
        const quint32 v = text.toUInt(&ok);
        const quint32 c = ok ? v : fallback;
        // Windows colour numbers: red in the low byte.
        return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    };
    // Example for the colour numbers: 255 has only its low byte set and gives pure red, while
    // 12632256 is 192 in all three bytes, a light grey.
    const QColor fill = color(f.value(1), 255);
    // A missing, zero or negative size becomes 8, and other values are held between 4 and 32, so 2
    // becomes 4 and 50 becomes 32.
    const int size = std::clamp(f.value(2).toInt() > 0 ? f.value(2).toInt() : 8, 4, 32);
    const QColor outline = color(f.value(3), 12632256);
    const int pen = f.value(4) == QLatin1String("1") ? 1 : 0;
    const QRectF box(rect.center().x() - size / 2.0, rect.center().y() - size / 2.0, size, size);
    // Paired with the restore at the end, so the caller keeps its own pen and brush. The legend
    // relies on this when it draws text between markers.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(fill);
    painter.setPen(pen ? QPen(outline, pen) : QPen(Qt::NoPen));
    const double l = box.left(), t = box.top(), r = box.right(), b = box.bottom(), cx = box.center().x(), cy = box.center().y();
    switch (symbol) {
    case 0:
        painter.drawRect(box);
        break;
    case 1:
        painter.drawEllipse(box);
        break;
    case 2: {
        // A plus sign whose arms are size div 4 wide.
        const double a = double(size / 8);
        painter.drawPolygon(QPolygonF({ { cx - a, t }, { cx + a, t }, { cx + a, cy - a }, { r, cy - a }, { r, cy + a }, { cx + a, cy + a },
            { cx + a, b }, { cx - a, b }, { cx - a, cy + a }, { l, cy + a }, { l, cy - a }, { cx - a, cy - a } }));
        break;
    }
    case 3: {
        const double q = size / 4.0;
        // Draws the cross twice, the second time in the fill colour over a wider one in the
        // outline colour, which leaves a rim. With size 16 and an outline the strokes are 6 and
        // then 4 wide; without an outline both passes are the same.
        for (const auto& [c, w] : { std::pair { pen ? outline : fill, double(size / 4 + 2 * pen) }, { fill, double(size / 4) } }) {
            painter.setPen(QPen(c, std::max(1.0, w)));
            painter.drawLine(QPointF(l + q, t + q), QPointF(r - q, b - q));
            painter.drawLine(QPointF(r - q, t + q), QPointF(l + q, b - q));
        }
        break;
    }
    case 4:
        painter.drawPolygon(QPolygonF({ { l, b }, { r, b }, { cx, t } }));
        break;
    case 5:
        painter.drawPolygon(QPolygonF({ { l, t }, { r, t }, { cx, b } }));
        break;
    case 6:
        painter.drawPolygon(QPolygonF({ { r, t }, { r, b }, { l, cy } }));
        break;
    case 7:
        painter.drawPolygon(QPolygonF({ { l, t }, { l, b }, { r, cy } }));
        break;
    case 8: {
        // For a picture the file name begins at the third character of the symbol field, after the
        // digit and one separator. A picture that cannot be loaded draws nothing.
        const QImage picture(QDir(pictureFolder).filePath(symbolText.mid(2)));
        if (!picture.isNull())
            painter.drawImage(box, picture);
        break;
    }
    default:
        painter.drawRect(box);
    }
    painter.restore();
}

// Finds the map extent of a picture from its world file. bounds is written only when the result is
// true, so callers must not use it otherwise.
bool ReadWorldFile(const QString& imageFile, const QSize& size, QRectF* bounds)
{
    const QFileInfo f(imageFile);
    const QString ext = f.suffix();
    // For "map.tif" this tries "map.tifw", "map.tfw" and "map.wld" in that order. The first one
    // that opens decides: if its content is unusable, the others are not tried.
    const QStringList candidates { imageFile + QLatin1Char('w'),
        f.dir().filePath(f.completeBaseName() + QLatin1Char('.') + ext.left(1) + ext.mid(2, 1) + QLatin1Char('w')),
        f.dir().filePath(f.completeBaseName() + QStringLiteral(".wld")) };
    for (const QString& w : candidates) {
        QFile file(w);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Splitting at any white space accepts the six numbers on separate lines or on one.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (lines.size() < 6)
            return false;
        double v[6];
        for (int i = 0; i < 6; ++i) {
            bool ok = false;
            v[i] = QLocale::c().toDouble(lines[i], &ok);
            if (!ok)
                return false;
        }
        // A: pixel width, E: pixel height (negative), C, F: the centre of the upper-left pixel.
        const double left = v[4] - v[0] / 2, top = v[5] - v[3] / 2;
        *bounds = QRectF(QPointF(left, top + v[3] * size.height()), QPointF(left + v[0] * size.width(), top)).normalized();
        return true;
    }
    return false;
}

// Reads the items and markers from the ini file, the points from the table beside it, and last the
// base map and the shapes. An unreadable ini file or table ends the reading with error set; lines
// that give no position are only counted in skipped.
MapData ReadMapHandover(const QString& iniFile, const QString& gisFolder, const QString& gazetteer)
{
    MapData data;
    // "[MAPPING]" with KEY=value lines, "[MARKERS]" with item=marker lines (the marker holds no "=").
    QHash<QString, QString> mapping, markers;
    {
        QFile f(iniFile);
        if (!f.open(QIODevice::ReadOnly)) {
            data.error = QStringLiteral("Cannot read %1.").arg(QDir::toNativeSeparators(iniFile));
            return data;
        }
        QString section;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\n")))) {
            if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
                section = line;
                continue;
            }
            if (section == QLatin1String("[MAPPING]")) {
                // Settings are cut at the first "=", so a value may contain more of them.
                const qsizetype eq = line.indexOf(QLatin1Char('='));
                if (eq > 0)
                    mapping.insert(line.left(eq), line.mid(eq + 1));
            } else if (section == QLatin1String("[MARKERS]")) {
                // Markers are cut at the last "=", so an item's name may contain one: for "a=b=0"
                // the item is "a=b" and the marker "0".
                const qsizetype eq = line.lastIndexOf(QLatin1Char('='));
                if (eq > 0)
                    markers.insert(line.left(eq), line.mid(eq + 1));
            }
        }
    }
    data.items = mapping.value(QStringLiteral("TOPICS")).split(kMapViewerItem, Qt::SkipEmptyParts);
    // Keeps markers parallel to items, since a point's item number indexes both. An item without a
    // marker gets an empty text, which DrawMarkerSymbol draws with its defaults.
    for (const QString& item : data.items)
        data.markers << markers.value(item);
    const int kind = mapping.value(QStringLiteral("COORDINATES")).toInt();
    // Empty parts are kept here, unlike in the other two lists, because the position of a name
    // tells its role; dropping a blank would shift the country field.
    const QStringList fields = mapping.value(QStringLiteral("COORDINATE FIELDS")).split(kMapViewerItem);
    const QStringList hint = mapping.value(QStringLiteral("HINT")).split(kMapViewerItem, Qt::SkipEmptyParts);
    QFile tab(QFileInfo(iniFile).dir().filePath(QStringLiteral("GISTemp.tab")));
    if (!tab.open(QIODevice::ReadOnly)) {
        data.error = QStringLiteral("Cannot read %1.").arg(QDir::toNativeSeparators(tab.fileName()));
        return data;
    }
    const QStringList lines = QString::fromUtf8(tab.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\n")), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return data;
    const QStringList header = splitTabLine(lines.first());
    if (kind == 1 || kind == 2) {
        // Latitude and longitude (Y then X), or X and Y.
        const qsizetype a = header.indexOf(MakeMapFieldName(fields.value(0)));
        const qsizetype b = header.indexOf(MakeMapFieldName(fields.value(1)));
        int item = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringList f = splitTabLine(lines[i]);
            // The lines come item by item: a line belongs to the first item from the current one on
            // that its keywords name.
            const QStringList keywords = f.value(2).split(QStringLiteral("; "));
            // The cursor only moves forward and stops at the last item when no keyword matches.
            // With items A, B, C, a line for "B; C" moves it from A to B, and a following line for
            // "B" leaves it there.
            while (item + 1 < data.items.size() && !keywords.contains(data.items.value(item)))
                ++item;
            bool okA = false, okB = false;
            // The C locale expects a decimal point, whatever the user's own settings are.
            const double va = QLocale::c().toDouble(f.value(a).trimmed(), &okA);
            const double vb = QLocale::c().toDouble(f.value(b).trimmed(), &okB);
            // Not-a-number and infinite values can pass as numbers when read, so they are refused
            // here; a single infinite coordinate would make the extent in mapBounds useless.
            if (a < 0 || b < 0 || !okA || !okB || !std::isfinite(va) || !std::isfinite(vb)) {
                ++data.skipped;
                continue;
            }
            MapPoint p;
            // Points are stored as x, y. Latitude 45.5 and longitude -73.6 arrive in that order
            // and become (-73.6, 45.5).
            p.at = kind == 1 ? QPointF(vb, va) : QPointF(va, vb);
            p.item = item;
            QStringList h;
            for (const QString& name : hint) {
                const qsizetype c = header.indexOf(MakeMapFieldName(name));
                if (c >= 0 && !f.value(c).isEmpty())
                    h << f.value(c);
            }
            p.hint = h.join(QLatin1Char('\n'));
            data.points << p;
        }
    }
    if (kind >= 3 && kind <= 6 && !gazetteer.isEmpty()) {
        // Locations: each distinct one asked of the gazetteer; what was found goes back in "GISTemp.GEO"
        // (the location, for postal codes and cities followed by ";" and the country).
        const LocationKind lk = kind == 3 ? LocationKind::PostalCode : kind == 4 ? LocationKind::IPAddress : kind == 5 ? LocationKind::City : LocationKind::Country;
        GazetteerService service(gazetteer);
        QStringList geo { QStringLiteral("Verbarix map viewer"), QString::number(kind) };
        if (service.connect()) {
            service.setOperation(locationKindInfo(lk).operation);
            const qsizetype place = header.indexOf(MakeMapFieldName(fields.value(0)));
            // The country is the second configured field for postal codes and the third for
            // cities. The other kinds have none, and -1 then keeps the country out of the key.
            const qsizetype country = kind == 3 ? header.indexOf(MakeMapFieldName(fields.value(1)))
                : kind == 5                     ? header.indexOf(MakeMapFieldName(fields.value(2)))
                                                : -1;
            QHash<QString, QPointF> found;
            int item = 0;
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QStringList f = splitTabLine(lines[i]);
                const QStringList keywords = f.value(2).split(QStringLiteral("; "));
                while (item + 1 < data.items.size() && !keywords.contains(data.items.value(item)))
                    ++item;
                const QString location = f.value(place).trimmed();
                const QString countryValue = country >= 0 ? f.value(country).trimmed() : QString();
                const QString key = country >= 0 ? location + QLatin1Char(';') + countryValue : location;
                if (location.isEmpty()) {
                    ++data.skipped;
                    continue;
                }
                // Each distinct key is asked once, and failures are remembered too, so a thousand
                // lines with one city cost one request.
                if (!found.contains(key)) {
                    const QString asked = lk == LocationKind::City ? location + QChar(31) + countryValue + QChar(31)
                        : lk == LocationKind::PostalCode          ? location + QChar(31) + countryValue
                                                                  : location;
                    const QStringList answer = service.answerKey(asked).split(QLatin1Char('\t'));
                    // The answer gives longitude first, but the line for "GISTemp.GEO" has
                    // latitude first. Every key asked gets a line, including those the gazetteer
                    // did not find.
                    const double lon = answer.value(0).toDouble(), lat = answer.value(1).toDouble();
                    found.insert(key, QPointF(lon, lat));
                    geo << key + QLatin1Char('\t') + QString::number(lat, 'f', 6) + QLatin1Char('\t') + QString::number(lon, 'f', 6);
                }
                const QPointF at = found.value(key);
                // A latitude below -999 marks a location that was not found. It lies far outside
                // real latitudes, so no true position is lost.
                if (at.y() < -999) {
                    ++data.skipped;
                    continue;
                }
                data.points << MapPoint { at, item, f.value(1) };
            }
        }
        QByteArray bytes;
        for (const QString& l : geo)
            bytes += l.toUtf8() + "\r\n";
        // Written even if the connection failed, in which case it holds just the two heading lines
        // and replaces the results of an earlier run.
        QFile out(QFileInfo(iniFile).dir().filePath(QStringLiteral("GISTemp.GEO")));
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
    }
    const QString base = mapping.value(QStringLiteral("BASE MAP"));
    if (!base.isEmpty()) {
        // The suffix " (raster)" is 9 characters long, so "World (raster)" becomes "World".
        const QString name = base.endsWith(QLatin1String(" (raster)")) ? base.chopped(9) : base;
        for (const QFileInfo& f : QDir(gisFolder).entryInfoList({ name + QStringLiteral(".*") }, QDir::Files)) {
            QImage image(f.absoluteFilePath());
            QRectF bounds;
            // The pattern also matches the world file itself and other companions, which do not
            // load as pictures. The first file that loads and has a usable world file is taken.
            if (!image.isNull() && ReadWorldFile(f.absoluteFilePath(), image.size(), &bounds)) {
                data.raster = image;
                data.rasterBounds = bounds;
                break;
            }
        }
    }
    const QString vector = mapping.value(QStringLiteral("VECTOR FILE"));
    if (!vector.isEmpty()) {
        // "roads" becomes "roads.shp" in the GIS folder, while an absolute path keeps its own
        // folder.
        const QString shp = QFileInfo(vector).isAbsolute() ? vector : QDir(gisFolder).filePath(vector);
        data.shapes = ReadShapefile(shp.endsWith(QLatin1String(".shp"), Qt::CaseInsensitive) ? shp : shp + QStringLiteral(".shp"));
    }
    return data;
}

MapView::MapView(MapData data, QWidget* parent)
    : QWidget(parent)
    , data_(std::move(data))
{
    // Without tracking, move events arrive only while a button is held down, and the hints would
    // not appear on hovering.
    setMouseTracking(true);
    setMinimumSize(640, 420);
}

QRectF MapView::mapBounds() const
{
    // Corner by corner: QRectF::united drops rectangles without area, as a single point is.
    double left = qInf(), right = -qInf(), bottom = qInf(), top = -qInf();
    auto take = [&](const QPointF& p) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        bottom = std::min(bottom, p.y());
        top = std::max(top, p.y());
    };
    for (const MapPoint& p : data_.points)
        take(p.at);
    for (const QPolygonF& s : data_.shapes)
        for (const QPointF& p : s)
            take(p);
    if (!data_.raster.isNull()) {
        take(data_.rasterBounds.topLeft());
        take(data_.rasterBounds.bottomRight());
    }
    // Still true only if nothing was taken, since left starts at plus and right at minus infinity.
    // An empty map then shows the whole world.
    if (left > right) {
        left = -180;
        right = 180;
        bottom = -90;
        top = 90;
    }
    // The smaller y goes in first, so in this rectangle top() is the southern edge and bottom()
    // the northern one. toScreen depends on this.
    QRectF b(QPointF(left, bottom), QPointF(right, top));
    // Gives a single point or a straight row of points some extent, as toScreen divides by width
    // and height. A lone point at x 10 gets 9 to 11, and 8.9 to 11.1 with the margin.
    if (b.width() < 1e-6)
        b.adjust(-1, 0, 1, 0);
    if (b.height() < 1e-6)
        b.adjust(0, -1, 0, 1);
    const double mx = b.width() * 0.05, my = b.height() * 0.05;
    return b.adjusted(-mx, -my, mx, my);
}

QRectF MapView::plotArea() const
{
    // The legend takes the right-hand column.
    return QRectF(10, 10, std::max(100, width() - 200), std::max(100, height() - 20));
}

QPointF MapView::toScreen(QPointF p, const QRectF& area) const
{
    const QRectF b = mapBounds();
    // One scale for both directions keeps the map's proportions, and the spare room is split
    // evenly. For an empty map in an area of 440 by 400 at (10, 10), the extent is 396 by 198, the
    // scale 1.11, and (0, 0) lands at the centre (230, 210). The y axis is turned because screen
    // rows grow downwards.
    const double scale = std::min(area.width() / b.width(), area.height() / b.height());
    const double ox = area.left() + (area.width() - b.width() * scale) / 2;
    const double oy = area.top() + (area.height() - b.height() * scale) / 2;
    return QPointF(ox + (p.x() - b.left()) * scale, oy + (b.bottom() - p.y()) * scale);
}

// Paints from back to front: raster, shapes, points, each covering what came before. The clip must
// be lifted before the legend, which lies outside the plot area.
void MapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(232, 240, 248));
    const QRectF area = plotArea();
    painter.setClipRect(area);
    // The two corners are converted separately and then normalized, because turning the y axis
    // swaps upper and lower.
    if (!data_.raster.isNull())
        painter.drawImage(QRectF(toScreen(data_.rasterBounds.bottomLeft(), area), toScreen(data_.rasterBounds.topRight(), area)).normalized(),
            data_.raster);
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(QColor(250, 248, 235));
    for (const QPolygonF& s : data_.shapes) {
        QPolygonF screen;
        for (const QPointF& p : s)
            screen << toScreen(p, area);
        painter.drawPolygon(screen);
    }
    for (const MapPoint& p : data_.points) {
        const QPointF c = toScreen(p.at, area);
        DrawMarkerSymbol(data_.markers.value(p.item), painter, QRectF(c.x() - 16, c.y() - 16, 32, 32));
    }
    painter.setClipping(false);
    // The legend: each item with its marker.
    double y = 20;
    painter.setPen(Qt::black);
    for (int i = 0; i < data_.items.size(); ++i, y += 24) {
        DrawMarkerSymbol(data_.markers.value(i), painter, QRectF(width() - 185, y - 10, 20, 20));
        painter.drawText(QPointF(width() - 160, y + 5), data_.items[i]);
    }
    painter.drawText(QPointF(width() - 185, height() - 12), QStringLiteral("%1 points").arg(data_.points.size()));
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    const QRectF area = plotArea();
    // Distance is measured in screen pixels, so the reach of 8 is the same at any map scale. Where
    // several points are near, the first in the list gives the hint.
    for (const MapPoint& p : data_.points)
        if (QLineF(toScreen(p.at, area), event->position()).length() < 8) {
            QToolTip::showText(event->globalPosition().toPoint(), p.hint, this);
            return;
        }
    QToolTip::hideText();
}

} // namespace vx
