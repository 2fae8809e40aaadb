// The local gazetteer: an SQLite file of places (name, region, country, ISO code, coordinates,
// population), of regions and countries at their places' population-weighted centre, and of postal
// codes, built at set-up from Debian's GeoNames data (src/tools/make_gazetteer.cpp). `GazetteerService`
// answers the geocoding operations from it, as the geocoding service would: one answer line per key,
// longitude and latitude or an error code, then the place that matched or came closest.
#pragma once

#include "export/Geocoding.h"

#include <QList>
#include <QString>

#include <memory>

namespace vx
{

class SqliteDatabase;

// How names are compared: accents taken off, upper case, inner blanks made single.
QString GazetteerKey(const QString& text);

struct GazetteerPlace {
    QString name;
    QString region;
    QString country;
    QString countryCode; // ISO 3166 alpha-2
    double latitude = 0;
    double longitude = 0;
    qint64 population = 0;
};

struct GazetteerPostalCode {
    QString code;
    QString countryCode;
    double latitude = 0;
    double longitude = 0;
};

// Writes the gazetteer file (replacing one there) from the places and postal codes; regions and
// countries are placed at the population-weighted centre of their places. credit goes into the file's
// "meta" table. False with *error.
bool BuildGazetteer(const QString& file, const QList<GazetteerPlace>& places, const QList<GazetteerPostalCode>& postalCodes,
    const QString& credit, QString* error);

// The gazetteer of the program: "gazetteer.sqlite" in the program folder.
QString ProgramGazetteerFile(const QString& programFolder);

class GazetteerService : public GeocodingService
{
public:
    // geoipFile: the country database for IP addresses (Debian's geoip-database); empty: the system's.
    explicit GazetteerService(const QString& file, const QString& geoipFile = QString());
    ~GazetteerService() override;

    void setHost(const QString&) override { }
    void setNamespace(const QString&) override { }
    void setProductId(const QString&) override { }
    bool connect() override;
    void setDestination(const QString&) override { }
    void setOperation(const QString& operation) override;
    void setParameter(const QString& name, const QString& value) override;
    bool execute() override;
    QString resultAsString() override { return result_; }
    QString errorMessage() override { return error_; }

    // One key answered (fields joined by TAB): what execute() gives for each key of a list.
    QString answerKey(const QString& key);

private:
    QString countryCodeOf(const QString& country);
    QString answerCountry(const QString& key);
    QString answerRegion(const QString& region, const QString& country);
    QString answerCity(const QString& city, const QString& country, const QString& region);
    QString answerPostalCode(const QString& code, const QString& country);
    QString answerIPAddress(const QString& address);

    QString file_;
    QString geoipFile_;
    std::unique_ptr<SqliteDatabase> db_;
    void* geoip_ = nullptr;
    QString operation_;
    QString list_;
    QString result_;
    QString error_;
};

} // namespace vx
