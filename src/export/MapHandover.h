// The files the map viewer is handed ("GISTemp.ini": what to map and how; "GISTemp.tab": the text
// segments of the mapped items with their cases' coordinates) and the one it hands back ("GISTemp.GEO":
// the coordinates it found for the locations of the cases), with the markers the items are drawn with.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

class DataModule;
class Settings;
struct ProjectState;

// A header made a field name of the hand-over table: upper case, leading characters other than A-Z
// dropped (while two remain), others than A-Z, 0-9 and "_" made "_", "__" made "_", at most 10
// characters, a trailing "_" dropped, and "_" after an SQL keyword ("CASE_").
QString MakeMapFieldName(const QString& text);

// Coordinate kinds of "COORDINATES=".
enum class MapCoordinates { None = 0, LatLong = 1, Projected = 2, PostalCodes = 3, IPAddresses = 4, Cities = 5, Countries = 6 };
// The kind of a coordinate list's text ("Latitude & longitude" 1 ...), 0 for others.
MapCoordinates MapCoordinatesOf(const QString& listText);

struct MapIniSettings {
    QString publicFileName;
    QStringList items; // the ticked items
    MapCoordinates coordinates = MapCoordinates::None;
    QStringList coordinateFields; // as the kind takes them; an absent variable as an empty text
    QString defaultCity, defaultState, defaultCountry;
    QString projection; // the stored line of "projections.txt"
    bool internetDisabled = false;
    QString baseMap; // "None" or a list text
    QString vectorFile; // a shapefile's name in the GIS folder, or empty
    QStringList hint; // the placemark's parts, in order
    QStringList retrievalHeaders; // columns 1, 2, 3 of the hit grid
    QStringList dateVariables;
    QStringList markers; // one per item
};

// The lines of "GISTemp.ini".
QStringList MapIniLines(const MapIniSettings& settings);
// The code of a projection line: after its first ":" (at most 8 characters) up to the following ")".
QString ProjectionCode(const QString& line);

// The lines of "GISTemp.tab" from the retrieval's hit grid (row 0 its headers; column 0 the case, 1 the
// text segment, 2 the items it holds): the header "CASE_NO" and the field names of the columns after it,
// up to the "Paragraph" column; then per item, in order, each hit row holding it. With aggregate,
// consecutive hits of one case for one item make one line whose text joins them with " [...] ".
QStringList MarkerTableLines(const QList<QStringList>& hitGrid, const QStringList& items, bool aggregate);
// A field of the hand-over files: in double quotes, inner quotes doubled, when it holds a blank, a control
// character or a double quote.
QString QuoteMapField(const QString& field);

// "GISTemp.GEO": line 1 not read; line 2 the coordinate kind; then key, TAB, latitude, TAB, longitude.
struct GeoFile {
    int kind = 0;
    struct Location {
        QString key;
        double latitude = 0;
        double longitude = 0;
    };
    QList<Location> locations;
    bool valid = false; // at least two lines
};
GeoFile ParseGeoFile(const QByteArray& bytes);

// The outcome of storing the viewer's coordinates.
struct SaveGeocodesResult {
    bool stored = false;
    int cases = 0; // cases given coordinates
    int cleared = 0; // cases not listed whose coordinates were both 0
    QString message; // "Not available yet!" or a failure
};
// The file the viewer hands its coordinates back in: "GISTemp.GEO" in the work folder.
QString GeoHandoverFile(const QString& workFolder);
// Stores the coordinates of geoFile in LATITUDE and LONGITUDE of the project's table dm, made when
// missing, and marks the project changed. The question "Do you want to store the geographic coordinates
// in your data file?" goes through confirm. keyVariables: the kind's location variables from the mapping
// settings (3 postal code and country, 4 IP, 5 city and country, 6 country).
SaveGeocodesResult SaveGeocodes(DataModule& dm, ProjectState& project, const QString& geoFile,
    const QHash<int, QStringList>& keyVariables, const std::function<bool()>& confirm);

// The map viewer's single-instance lock: the viewer holds it while it runs (one per user).
QString MapViewerLockFile();
bool IsMapViewerRunning();

// Markers: symbol (0..7, or "8|" and a picture), fill colour, size, outline colour, outline flag, TAB
// between them.
enum class MarkerOrder { SymbolsAndColors = 1, SymbolsFirst = 2, ColorsFirst = 3 };
struct MarkerGeneration {
    MarkerOrder order = MarkerOrder::SymbolsAndColors;
    QString palette = QStringLiteral("Victorian");
    int size = 8;
    bool outline = false;
    quint32 outlineColor = 12632256;
};
// How many colours a palette gives the markers ("Excel" 22, "Victorian" 11, ...); 0 for an unknown name.
int MarkerPaletteSize(const QString& palette);
QStringList MarkerPaletteNames();
// count marker texts of the generator.
QStringList GenerateMarkers(int count, const MarkerGeneration& settings);
// The generator's settings in section "GENERATE MARKERS" of the settings given.
MarkerGeneration LoadMarkerGeneration(const Settings& settings);
void SaveMarkerGeneration(Settings& settings, const MarkerGeneration& generation);

// The markers stored with a categorization model (its section "MARKERS": item=marker), and their
// writing (the section replaced, the rest of the file kept). False with *error when it cannot be written.
QHash<QString, QString> ReadModelMarkers(const QString& modelFile);
bool WriteModelMarkers(const QString& modelFile, const QHash<QString, QString>& markers, QString* error);
// The markers of the items: a stored one, or the next generated one for each item without.
QStringList MarkersForItems(const QStringList& items, const QHash<QString, QString>& stored, const MarkerGeneration& generation);

} // namespace vx
