// The map viewer's shapefiles: the outlines of a shapefile's polygons and lines, read with Debian's
// shapelib.
#pragma once

#include <QList>
#include <QPolygonF>
#include <QString>

namespace vx
{

// Reads a shapefile's polygons and lines (empty when it cannot be read); each part of a shape is one
// outline of at least two points. The index (".shx") lies beside the file.
QList<QPolygonF> ReadShapefile(const QString& shpFile);

} // namespace vx
