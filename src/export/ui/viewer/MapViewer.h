// The map viewer: reads the hand-over files "GISTemp.ini" and "GISTemp.tab", draws every text segment at
// its case's coordinates with its item's marker, over a raster placed by its world file and a
// shapefile's shapes, and lists the items with their markers. For locations (postal codes, IP addresses,
// cities, countries) it asks the local gazetteer and writes what it found to "GISTemp.GEO".
#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPainter;

namespace vx
{

// Draws a marker symbol (0 square .. 7 triangle right, 8 a picture) centred in the rectangle.
void DrawMarkerSymbol(const QString& marker, QPainter& painter, const QRectF& rect, const QString& pictureFolder = QString());

struct MapPoint {
    QPointF at; // x: longitude or X, y: latitude or Y
    int item = 0;
    QString hint;
};

struct MapData {
    QStringList items;
    QStringList markers;
    QList<MapPoint> points;
    QList<QPolygonF> shapes; // outlines of the shapefile
    QImage raster;
    QRectF rasterBounds; // in map units, from the world file
    QString error;
    int skipped = 0; // lines without usable coordinates
};

// Reads the hand-over files; gisFolder: where base maps and shapefiles named without a folder lie. For
// locations the gazetteer is asked and "GISTemp.GEO" written beside the INI.
MapData ReadMapHandover(const QString& iniFile, const QString& gisFolder, const QString& gazetteer = QString());
// A raster and its world file (".pgw", ".tfw", "...w" or ".wld"): the bounds in map units.
bool ReadWorldFile(const QString& imageFile, const QSize& size, QRectF* bounds);

class MapView : public QWidget
{
    Q_OBJECT
public:
    explicit MapView(MapData data, QWidget* parent = nullptr);
    QRectF mapBounds() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPointF toScreen(QPointF p, const QRectF& area) const;
    QRectF plotArea() const;
    MapData data_;
};

} // namespace vx
