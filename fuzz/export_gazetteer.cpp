// Fuzzes the local gazetteer's reading: any bytes as the gazetteer's SQLite file, asked for countries,
// regions, cities and postal codes. A file that is refused says why; an answered list gives one line per
// key, each either two coordinates or an error code in both coordinate fields.
#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "export/Gazetteer.h"

#include <QString>
#include <QStringList>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Keys are separated by character 29, the parts of a key by character 31.
    struct Question {
        const char* operation;
        QString list;
    };
    static const Question questions[] = {
        { "getCountryCoordinates",
            QStringLiteral("Germany\x1d"
                           "FR\x1dNowhere") },
        { "getRegionCoordinatesEx", QStringLiteral("Bavaria\x1fGermany\x1dIle\x1f") },
        { "getCityCoordinatesEx", QStringLiteral("Berlin\x1fGermany\x1f\x1dParis\x1f\x1fIle-de-France\x1dZ") },
        { "getPostalCodeCoordinates",
            QStringLiteral("10115\x1fGermany\x1d"
                           "02139\x1d"
                           "123") },
    };
    const QString file = vx::fuzz::inputFile(data, size, QStringLiteral("gazetteer.sqlite"));
    // An empty GeoIP file name would take the system's database; addresses are not asked here.
    vx::GazetteerService service(file, vx::fuzz::runFolder() + QStringLiteral("/none.dat"));
    if (!service.connect()) {
        vx::fuzz::check(!service.errorMessage().isEmpty());
        return 0;
    }
    for (const Question& q : questions) {
        service.setOperation(QString::fromLatin1(q.operation));
        service.setParameter(QStringLiteral("KeyList"), q.list);
        if (!service.execute()) {
            vx::fuzz::check(!service.errorMessage().isEmpty());
            continue;
        }
        const QStringList lines = service.resultAsString().split(QChar(29));
        vx::fuzz::check(lines.size() == q.list.split(QChar(29)).size());
        for (const QString& line : lines)
            vx::fuzz::check(line.split(QChar(30)).size() >= 2);
    }
    return 0;
}
