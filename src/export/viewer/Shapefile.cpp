// Reading the outlines of a shapefile through shapelib.
#include "export/viewer/Shapefile.h"

#include <QFile>

#include <shapefil.h>

#include <algorithm>

namespace vx
{

// Walks the records through one shapelib handle and copies each part's vertices into a polygon of
// its own. A record that can't be read is skipped; each one read is destroyed before the next, and
// the handle is closed last.
QList<QPolygonF> ReadShapefile(const QString& shpFile)
{
    QList<QPolygonF> shapes;
    SHPHandle h = SHPOpen(QFile::encodeName(shpFile).constData(), "rb");
    if (!h)
        return shapes;
    int count = 0, type = 0;
    SHPGetInfo(h, &count, &type, nullptr, nullptr);
    for (int i = 0; i < count; ++i) {
        SHPObject* o = SHPReadObject(h, i);
        if (!o)
            continue;
        for (int p = 0; p < std::max(1, o->nParts); ++p) {
            const int start = o->nParts > 0 ? o->panPartStart[p] : 0;
            // A part ends where the next starts, the last at nVertices: starts 0 and 5 with 9
            // vertices give 0-4 and 5-8.
            const int end = o->nParts > 0 && p + 1 < o->nParts ? o->panPartStart[p + 1] : o->nVertices;
            QPolygonF poly;
            for (int v = start; v < end && v < o->nVertices; ++v)
                poly << QPointF(o->padfX[v], o->padfY[v]);
            if (poly.size() > 1)
                shapes << poly;
        }
        SHPDestroyObject(o);
    }
    SHPClose(h);
    return shapes;
}

} // namespace vx
