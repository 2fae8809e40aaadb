// Fuzzes the map viewer's shapefile reading: the first two bytes (little-endian) give the length of the
// index (".shx"), which follows them; the rest is the shapes (".shp"). Every outline read has at least
// two points.
#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "export/viewer/Shapefile.h"

#include <QString>

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t index = std::min(size - 2, size_t(data[0]) | size_t(data[1]) << 8);
    vx::fuzz::inputFile(data + 2, index, QStringLiteral("map.shx"));
    const QString shp = vx::fuzz::inputFile(data + 2 + index, size - 2 - index, QStringLiteral("map.shp"));
    for (const QPolygonF& outline : vx::ReadShapefile(shp))
        vx::fuzz::check(outline.size() >= 2);
    return 0;
}
