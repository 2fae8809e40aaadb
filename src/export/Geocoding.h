// Geocoding: the locations held in project variables (postal codes, cities, states or provinces,
// countries, IP addresses) sent in batches to a geocoding service, whose answer lines give longitude and
// latitude or an error code. The service is reached through `GeocodingService`, the calls of the client
// library; the program's own service answers from the local gazetteer (Gazetteer.h).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

class DataModule;
struct ProjectState;

// The calls of the geocoding client, in the order a client makes them.
class GeocodingService
{
public:
    virtual ~GeocodingService();
    virtual void setHost(const QString& host) = 0;
    virtual void setNamespace(const QString& ns) = 0;
    virtual void setProductId(const QString& id) = 0;
    virtual bool connect() = 0;
    virtual void setDestination(const QString& service) = 0;
    virtual void setOperation(const QString& operation) = 0;
    virtual void setParameter(const QString& name, const QString& value) = 0;
    virtual bool execute() = 0;
    // The answer of the last operation: lines separated by character 29, fields by character 30.
    virtual QString resultAsString() = 0;
    virtual QString errorMessage() = 0;
};

enum class LocationKind { PostalCode = 0, City = 1, Region = 2, Country = 3, IPAddress = 4 };

struct LocationKindInfo {
    QString item; // "Postal codes & Countries"
    QString firstLabel; // "Postal Codes:"
    QString heading; // "Postal Codes" (the results' column)
    QString operation; // "getPostalCodeCoordinates"
    QString listParameter; // "PostalCodeList"
    int batchSize;
};
const LocationKindInfo& locationKindInfo(LocationKind kind);
QStringList locationKindItems();

// The text of an error code of an answer (-9999 "Invalid request" ... "Unknown error").
QString GeocodingErrorText(int code);
// A key as sent: in double quotes, inner quotes doubled, when it holds a blank, a control character, a
// double quote or character 29; an empty key as two double quotes.
QString QuoteGeocodingKey(const QString& key);
// The answer with character 29 as line feed and 30 as TAB.
QString DecodeGISResult(const QString& text);

// The key of a case: the location, then (character 31 between) for postal codes and regions the country,
// for cities the country and the state. For cities, regions and countries a part without a letter counts
// as empty; an empty second or third part takes its default. Empty when the location is empty.
QString LocationKey(LocationKind kind, const QString& first, const QString& second, const QString& third,
    const QString& default2, const QString& default3);

// The outcome of sending the keys.
struct GeocodeAnswer {
    bool connected = false;
    // One decoded answer line per key answered (TAB between fields), in the order of the keys; the keys
    // of a failed batch and those after it have none.
    QStringList lines;
    int sent = 0; // keys answered
    QString error; // the service's error text when a batch failed, or why nothing could be sent
};

// Sends the sorted distinct keys in batches of exactly batchSize keys (the last one holding the rest).
// progress(share of keys sent) is called before each batch. user goes with the "setLog" operation.
GeocodeAnswer GeocodeLocations(GeocodingService& service, const QStringList& keys, LocationKind kind, int batchSize,
    const QString& user = QString(), const std::function<void(double)>& progress = {});

// The geocoding of the open project, through the data module.
struct GeocodeSettings {
    LocationKind kind = LocationKind::Country;
    QString var1, var2, var3; // var2: country (postal codes, regions) or state (cities); var3: country (cities)
    QString default2, default3;
    QString latitudeVar = QStringLiteral("LATITUDE");
    QString longitudeVar = QStringLiteral("LONGITUDE");
    bool doNotOverwrite = false;
};

struct GeocodeFailure {
    qint64 record = 0;
    QString key;
    QString answer; // the answer line; empty for a location that was never answered
};

struct GeocodeReport {
    bool ran = false; // false: declined, or nothing to send
    QString error; // shown to the user (no connection, a failed batch)
    // Locations counted over the answer lines: found, not found, invalid; and those never answered.
    int locationsFound = 0, locationsNotFound = 0, locationsInvalid = 0, locationsNotSent = 0;
    int casesFound = 0, casesNotFound = 0, casesInvalid = 0, casesNotSent = 0;
    QList<GeocodeFailure> failures;
};

// Reads every case of the project's table dm, sends the distinct keys, creates the missing output
// variables, stores the answers and marks the project changed. confirm(new, existing) answers "Add %d
// and replace %d variables?" (not asked when both exist and "do not overwrite" is set). A case whose
// location was never answered (a failed batch) keeps its values and is listed as not sent.
GeocodeReport GeocodeProject(GeocodingService& service, DataModule& dm, ProjectState& project,
    const GeocodeSettings& settings, const std::function<bool(int added, int replaced)>& confirm,
    const QString& user = QString(), const std::function<void(const QString& text, double percent)>& progress = {});

// The heading of the failure list for a kind ("Postal Code;Country;;Closest Match"), "Error" in the
// column after the key's parts.
QStringList GeocodingFailureHeader(LocationKind kind, bool withState);
// One row of the failure list: the key's parts, the error text, the closest match (answer fields 3 to 7
// that hold a letter, one per line, each word capitalised). Empty when the answer cannot be read.
QStringList GeocodingFailureRow(LocationKind kind, const GeocodeFailure& failure, int keyParts);

} // namespace vx
