// Fuzzes the reader of "GISTemp.GEO", the coordinates the map viewer hands back: any bytes give a file
// that is either invalid (fewer than two lines) or a kind and finite coordinates, and reading it twice
// gives the same locations.
#include "FuzzCheck.h"
#include "export/MapHandover.h"

#include <QByteArray>

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const vx::GeoFile a = vx::ParseGeoFile(bytes);
    const vx::GeoFile b = vx::ParseGeoFile(bytes);
    vx::fuzz::check(a.valid == b.valid && a.kind == b.kind && a.locations.size() == b.locations.size());
    vx::fuzz::check(a.valid || a.locations.isEmpty());
    for (qsizetype i = 0; i < a.locations.size(); ++i) {
        vx::fuzz::check(std::isfinite(a.locations[i].latitude) && std::isfinite(a.locations[i].longitude));
        vx::fuzz::check(a.locations[i].key == b.locations[i].key);
    }
    return 0;
}
