// The map viewer's hand-over files and markers.
#include "export/MapHandover.h"

#include "common/TextCodec.h"
#include "common/environment/ProjectState.h"
#include "common/files/AtomicFile.h"
#include "common/look/ChartPalettes.h"
#include "common/settings/Settings.h"
#include "common/strings/StringUtils.h"
#include "data/filter/CaseFilter.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectTableScopes.h"
#include "data/project/TableStructure.h"
#include "data/variables/VariableInfo.h"
#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <exception>

namespace vx
{

namespace
{
    // Separates the entries of a list inside one ini value, so an entry may itself hold blanks,
    // commas or semicolons.
    constexpr QChar kItem(31);

    // SQLite's keywords, whole words: a field name equal to one gets "_".
    const QSet<QString>& sqlKeywords()
    {
        // Built once, on the first call, and shared by later calls.
        static const QSet<QString> words = [] {
            // The adjacent literals join into one text, so each line but the last must end in a
            // blank; without it two keywords would fuse into one word that matches nothing.
            const char* list
                = "ABORT ACTION ADD AFTER ALL ALTER ANALYZE AND AS ASC ATTACH AUTOINCREMENT BEFORE BEGIN BETWEEN BY "
                  "CASCADE CASE CAST CHECK COLLATE COLUMN COMMIT CONFLICT CONSTRAINT CREATE CROSS CURRENT_DATE "
                  "CURRENT_TIME CURRENT_TIMESTAMP DATABASE DEFAULT DEFERRABLE DEFERRED DELETE DESC DETACH DISTINCT "
                  "DROP EACH ELSE END ESCAPE EXCEPT EXCLUSIVE EXISTS EXPLAIN FAIL FOR FOREIGN FROM FULL GLOB GROUP "
                  "HAVING IF IGNORE IMMEDIATE IN INDEX INDEXED INITIALLY INNER INSERT INSTEAD INTERSECT INTO IS "
                  "ISNULL JOIN KEY LEFT LIKE LIMIT MATCH NATURAL NO NOT NOTNULL NULL OF OFFSET ON OR ORDER OUTER "
                  "PLAN PRAGMA PRIMARY QUERY RAISE RECURSIVE REFERENCES REGEXP REINDEX RELEASE RENAME REPLACE "
                  "RESTRICT RIGHT ROLLBACK ROW SAVEPOINT SELECT SET TABLE TEMP TEMPORARY THEN TO TRANSACTION "
                  "TRIGGER UNION UNIQUE UPDATE USING VACUUM VALUES VIEW VIRTUAL WHEN WHERE WITH WITHOUT";
            const QStringList l = QString::fromLatin1(list).split(QLatin1Char(' '));
            return QSet<QString>(l.begin(), l.end());
        }();
        return words;
    }

    // Plain ASCII letters: an accented capital such as "É" does not pass, and MakeMapFieldName
    // turns it into "_" or drops it at the start.
    bool isAZ(QChar c)
    {
        return c >= u'A' && c <= u'Z';
    }
} // namespace

// The order of the steps matters. "Order #" becomes "ORDER__", then "ORDER_", then "ORDER", and
// only then is it seen to be a keyword and made "ORDER_". "1st case no." gives "ST_CASE_NO".
QString MakeMapFieldName(const QString& text)
{
    QString s = text.toUpper();
    // Stops at one character, so a text without letters keeps its last one ("123" gives "3") and
    // an empty text stays empty.
    while (s.size() >= 2 && !isAZ(s[0]))
        s.remove(0, 1);
    for (qsizetype i = 1; i < s.size(); ++i)
        if (!isAZ(s[i]) && !(s[i] >= u'0' && s[i] <= u'9') && s[i] != u'_')
            s[i] = u'_';
    // Two passes, since one pass only halves a run: "____" becomes "__" and then "_".
    s.replace(QStringLiteral("__"), QStringLiteral("_"));
    s.replace(QStringLiteral("__"), QStringLiteral("_"));
    // Cut after the runs have shrunk, so the ten characters hold more of the text, and before the
    // test for a trailing "_", because the cut can leave one at the end.
    s = s.left(10);
    if (s.endsWith(QLatin1Char('_')))
        s.chop(1);
    if (sqlKeywords().contains(s))
        s += QLatin1Char('_');
    return s;
}

// The texts are compared exactly, case included; a text worded or translated differently gives
// None.
MapCoordinates MapCoordinatesOf(const QString& t)
{
    if (t == QLatin1String("Latitude & longitude"))
        return MapCoordinates::LatLong;
    if (t == QLatin1String("Projected Coordinates"))
        return MapCoordinates::Projected;
    if (t == QLatin1String("Postal Codes & Countries"))
        return MapCoordinates::PostalCodes;
    if (t == QLatin1String("IP Addresses"))
        return MapCoordinates::IPAddresses;
    if (t == QLatin1String("Cities, States, Countries"))
        return MapCoordinates::Cities;
    if (t == QLatin1String("Countries"))
        return MapCoordinates::Countries;
    return MapCoordinates::None;
}

// A line such as "WGS 84 (EPSG:4326)" gives "4326". Without a colon the result is empty.
QString ProjectionCode(const QString& line)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return QString();
    // The eight characters are taken first, so a ")" further on is not looked for and the code is
    // then the whole piece, trimmed.
    QString code = line.mid(colon + 1, 8);
    const qsizetype close = code.indexOf(QLatin1Char(')'));
    if (close >= 0)
        code = code.left(close);
    return code.trimmed();
}

// Optional keys are left out when they have no value, while the list keys are written even when
// empty. The items and their markers are paired by position.
QStringList MapIniLines(const MapIniSettings& s)
{
    QStringList lines;
    lines << QStringLiteral("[MAPPING]");
    lines << QStringLiteral("PUBLIC FILE NAME=") + s.publicFileName;
    lines << QStringLiteral("TOPICS=") + s.items.join(kItem);
    // The enumerator's number goes into the file, so renumbering MapCoordinates changes the file
    // format.
    lines << QStringLiteral("COORDINATES=") + QString::number(int(s.coordinates));
    lines << QStringLiteral("COORDINATE FIELDS=") + s.coordinateFields.join(kItem);
    if (!s.defaultCity.isEmpty())
        lines << QStringLiteral("DEFAULT CITY=") + s.defaultCity;
    if (!s.defaultState.isEmpty())
        lines << QStringLiteral("DEFAULT STATE=") + s.defaultState;
    if (!s.defaultCountry.isEmpty())
        lines << QStringLiteral("DEFAULT COUNTRY=") + s.defaultCountry;
    if (!s.projection.isEmpty())
        lines << QStringLiteral("PROJECTION=") + ProjectionCode(s.projection);
    // Written only to turn the internet off; no line is written when it is allowed.
    if (s.internetDisabled)
        lines << QStringLiteral("INTERNET=False");
    if (!s.baseMap.isEmpty() && s.baseMap != QLatin1String("None"))
        lines << QStringLiteral("BASE MAP=") + s.baseMap;
    if (!s.vectorFile.isEmpty())
        lines << QStringLiteral("VECTOR FILE=") + s.vectorFile;
    lines << QStringLiteral("PLOT POINT=") + s.items.join(kItem);
    lines << QStringLiteral("HINT=") + s.hint.join(kItem);
    // These names go through MakeMapFieldName just as the header of MarkerTableLines does, so both
    // files spell a column alike. A missing header gives an empty name, which keeps the count at
    // four.
    QStringList fields { QStringLiteral("CASE_NO") };
    for (int c = 0; c < 3; ++c)
        fields << MakeMapFieldName(s.retrievalHeaders.value(c));
    lines << QStringLiteral("FIELD NAMES=") + fields.join(kItem);
    lines << QStringLiteral("CASE FIELD=") + s.retrievalHeaders.value(2);
    lines << QStringLiteral("TOPIC FIELD=Matching");
    if (!s.dateVariables.isEmpty())
        lines << QStringLiteral("DATES=") + s.dateVariables.join(kItem);
    lines << QString();
    lines << QStringLiteral("[MARKERS]");
    // An item beyond the end of the marker list gets an empty marker, not an error.
    for (int i = 0; i < s.items.size(); ++i)
        lines << s.items[i] + QLatin1Char('=') + s.markers.value(i);
    return lines;
}

QString QuoteMapField(const QString& field)
{
    // A TAB or line break in a text counts as a control character, so quoting keeps it from being
    // taken for the end of a field or row.
    const bool quote
        = std::any_of(field.begin(), field.end(), [](QChar c) { return c == u' ' || c == u'"' || c.unicode() < 32; });
    if (!quote)
        return field;
    QString q = field;
    // Inner quotes are doubled before the outer pair is put on: a "b" c becomes "a ""b"" c".
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// The outer loop runs over the items, so a row that holds two of them appears once under each. An
// empty grid gives no lines, not even a header.
QStringList MarkerTableLines(const QList<QStringList>& hitGrid, const QStringList& items, bool aggregate)
{
    QStringList lines;
    if (hitGrid.isEmpty())
        return lines;
    const QStringList& headers = hitGrid.first();
    // Without a "Paragraph" column the whole width of the grid is written.
    qsizetype columns = headers.indexOf(QStringLiteral("Paragraph"));
    if (columns < 0)
        columns = headers.size();
    QStringList header { QStringLiteral("CASE_NO") };
    for (qsizetype c = 1; c < columns; ++c)
        header << QuoteMapField(MakeMapFieldName(headers[c]));
    lines << header.join(QLatin1Char('\t'));
    // Takes exactly as many cells as the header has names: a short row is filled with empty fields
    // and a long one is cut.
    auto line = [columns](const QStringList& cells) {
        QStringList out;
        for (qsizetype c = 0; c < columns; ++c)
            out << QuoteMapField(cells.value(c));
        return out.join(QLatin1Char('\t'));
    };
    for (const QString& item : items) {
        QStringList pending; // the aggregated hit of one case
        QString pendingCase;
        for (qsizetype r = 1; r < hitGrid.size(); ++r) {
            const QStringList& row = hitGrid[r];
            // Compares whole entries: "Tax" is found in "Tax; Health" but not in "Taxation;
            // Health".
            if (!row.value(2).split(QStringLiteral("; ")).contains(item))
                continue;
            if (!aggregate) {
                lines << line(row);
                continue;
            }
            // Only the hit just before is compared, so the grid must keep the rows of a case
            // together. Rows of case 7 "a", 7 "b" and 9 "c" give two lines, "a [...] b" and "c"; a
            // case that returns later starts a new line.
            if (!pending.isEmpty() && row.value(0) == pendingCase) {
                pending[1] += QStringLiteral(" [...] ") + row.value(1);
                continue;
            }
            if (!pending.isEmpty())
                lines << line(pending);
            // The other columns of a joined line keep the values of the case's first hit.
            pending = row;
            // Joining writes to pending[1], so that cell must exist even when the row was short.
            while (pending.size() < 2)
                pending << QString();
            pendingCase = row.value(0);
        }
        // The last case has no later row to push it out, so it is written here.
        if (!pending.isEmpty())
            lines << line(pending);
    }
    return lines;
}

// Lines that do not hold a usable location are skipped without failing the file; valid tells only
// that there was a line for the kind.
GeoFile ParseGeoFile(const QByteArray& bytes)
{
    GeoFile geo;
    QByteArray all = bytes;
    const bool bom = all.startsWith("\xEF\xBB\xBF");
    if (bom)
        all.remove(0, 3);
    // The mark alone is not trusted: the bytes must also be valid UTF-8, or the lines are decoded
    // one by one with decode8Bit.
    const bool wholeUtf8 = bom && isValidUtf8(all);
    const QList<QByteArray> raw = splitByteLines(all);
    if (raw.size() < 2)
        return geo;
    geo.valid = true;
    // A text that is not a number gives 0, a kind that SaveGeocodes turns down.
    geo.kind = raw[1].trimmed().toInt();
    for (qsizetype i = 2; i < raw.size(); ++i) {
        const QString l = wholeUtf8 ? QString::fromUtf8(raw[i]) : decode8Bit(raw[i]);
        const QStringList f = l.split(QLatin1Char('\t'));
        if (f.size() < 3)
            continue;
        bool okLat = false, okLon = false;
        // The C locale reads a decimal point whatever the user's regional settings are.
        const double lat = QLocale::c().toDouble(f[1].trimmed(), &okLat);
        const double lon = QLocale::c().toDouble(f[2].trimmed(), &okLon);
        // "nan" and "inf" can parse as numbers, so they need a test of their own.
        if (!okLat || !okLon || !std::isfinite(lat) || !std::isfinite(lon))
            continue;
        // The key is kept untrimmed; it has to equal the text SaveGeocodes builds from a case,
        // character for character.
        geo.locations << GeoFile::Location { f[0], lat, lon };
    }
    return geo;
}

QString GeoHandoverFile(const QString& workFolder)
{
    return QDir(workFolder).filePath(QStringLiteral("GISTemp.GEO"));
}

// Each case's location variables are joined into a key and looked up among the viewer's locations.
// Leaving early keeps stored false, with a message only when the table cannot be restructured or
// an exception is caught.
SaveGeocodesResult SaveGeocodes(DataModule& dm, ProjectState& project, const QString& geoFile,
    const QHash<int, QStringList>& keyVariables, const std::function<bool()>& confirm)
{
    SaveGeocodesResult result;
    if (!confirm())
        return result;
    QFile f(geoFile);
    if (!f.open(QIODevice::ReadOnly))
        return result;
    const GeoFile geo = ParseGeoFile(f.readAll());
    // Kinds 1 and 2 are refused even if keyVariables lists them, as those cases already carry
    // coordinates.
    if (!geo.valid || !keyVariables.contains(geo.kind) || geo.kind < 3 || geo.kind > 6)
        return result;
    const QStringList keyVars = keyVariables.value(geo.kind);
    // Asked before the columns are looked at, so such a table is refused even when both already
    // exist.
    if (!dm.Records().offers().canRestructure) {
        result.message = QCoreApplication::translate("MapHandover", "Not available yet!");
        return result;
    }
    try {
        QStringList adds;
        for (const QString& v : { QStringLiteral("LATITUDE"), QStringLiteral("LONGITUDE") })
            if (!dm.fields().FieldExists(v))
                adds << v + QStringLiteral(",DOUBLE,10,6,NULL");
        // Must come before the field indexes are fetched below, since new columns are found only
        // once they are in the table.
        if (!adds.isEmpty())
            RestructureProjectTable(dm, project, adds);
        // When a key is listed twice, the later line replaces the earlier one.
        QHash<QString, int> index;
        for (int i = 0; i < geo.locations.size(); ++i)
            index.insert(geo.locations[i].key, i);
        const int lat = dm.fields().GetFieldIndex(QStringLiteral("LATITUDE"));
        const int lon = dm.fields().GetFieldIndex(QStringLiteral("LONGITUDE"));
        // A named object, so that it lasts through the loop below; an unnamed temporary would end
        // at once.
        const AllCasesScope allCases(dm);
        for (dm.DataFirst(); !dm.DataEof(); dm.DataNext()) {
            QStringList parts;
            // A blank or missing variable still adds an empty part, which keeps the separators in
            // place: postal code "10115" without a country gives "10115;".
            for (const QString& v : keyVars)
                parts << (v.isEmpty() || !dm.fields().FieldExists(v) ? QString() : dm.GetStringByName(v).trimmed());
            const auto it = index.constFind(parts.join(QLatin1Char(';')));
            if (it != index.constEnd()) {
                const GeoFile::Location& l = geo.locations[it.value()];
                // A listed location with a coordinate of -999 or less leaves the case as it was:
                // neither stored nor cleared.
                if (l.latitude > -999 && l.longitude > -999) {
                    dm.DataEdit();
                    dm.SetFloat(lat, l.latitude);
                    dm.SetFloat(lon, l.longitude);
                    dm.DataPost();
                    ++result.cases;
                }
            } else if (std::abs(dm.GetFloat(lat)) < 0.001 && std::abs(dm.GetFloat(lon)) < 0.001) {
                // Reached only for a case whose key is not listed. Both coordinates must lie
                // within 0.001 of zero: 0 and 0 are emptied, while 0 and 6.6 stay.
                dm.DataEdit();
                dm.ClearValue(lat);
                dm.ClearValue(lon);
                dm.DataPost();
                ++result.cleared;
            }
        }
    } catch (const std::exception& e) {
        // The counts keep what was posted before the failure, though stored stays false.
        result.message = QString::fromUtf8(e.what());
        return result;
    }
    result.stored = true;
    project.ProjectModified = true;
    return result;
}

QString MapViewerLockFile()
{
    // The user name keeps the locks of several users apart in a shared temporary folder; "user"
    // stands in when the variable is not set.
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = QStringLiteral("user");
    return QDir(QDir::tempPath()).filePath(QStringLiteral("mapvane-%1.lock").arg(user));
}

bool IsMapViewerRunning()
{
    // The lock is tried without waiting, and any failure to get it counts as running, even a
    // folder that cannot be written to. It is released at once so the viewer can take it; the
    // answer holds just for that moment.
    QLockFile lock(MapViewerLockFile());
    if (!lock.tryLock(0))
        return true;
    lock.unlock();
    return false;
}

int MarkerPaletteSize(const QString& palette)
{
    static const QHash<QString, int> sizes { { QStringLiteral("Excel"), 22 }, { QStringLiteral("Victorian"), 11 },
        { QStringLiteral("Pastel"), 14 }, { QStringLiteral("Solid"), 8 }, { QStringLiteral("Classic"), 12 },
        { QStringLiteral("Web"), 9 }, { QStringLiteral("Modern"), 14 }, { QStringLiteral("Rainbow"), 25 },
        { QStringLiteral("Windows XP"), 13 }, { QStringLiteral("Mac OS"), 16 }, { QStringLiteral("Vista"), 15 },
        { QStringLiteral("Gray Scale"), 15 }, { QStringLiteral("Opera"), 12 }, { QStringLiteral("Warm"), 8 },
        { QStringLiteral("Cool"), 8 } };
    // An unknown name gives 0, which GenerateMarkers and LoadMarkerGeneration use as their test
    // for one.
    return sizes.value(palette);
}

QStringList MarkerPaletteNames()
{
    // Keep these names equal to the keys in MarkerPaletteSize: a name missing there has size 0,
    // and LoadMarkerGeneration replaces it with "Victorian".
    return { QStringLiteral("Excel"), QStringLiteral("Victorian"), QStringLiteral("Pastel"), QStringLiteral("Solid"),
        QStringLiteral("Classic"), QStringLiteral("Web"), QStringLiteral("Modern"), QStringLiteral("Rainbow"),
        QStringLiteral("Windows XP"), QStringLiteral("Mac OS"), QStringLiteral("Vista"), QStringLiteral("Gray Scale"),
        QStringLiteral("Opera"), QStringLiteral("Warm"), QStringLiteral("Cool") };
}

QStringList GenerateMarkers(int count, const MarkerGeneration& s)
{
    QList<WinColor> colors;
    for (int p = 1; p <= kChartPaletteCount; ++p)
        if (ChartPaletteName(p) == s.palette)
            colors = ChartPaletteColors(p);
    // One colour is enough to keep the remainders below from dividing by zero.
    if (colors.isEmpty())
        colors = { 255 };
    // The size from the table wins over the length of the colour list, and the two may differ.
    const int P = MarkerPaletteSize(s.palette) > 0 ? MarkerPaletteSize(s.palette) : int(colors.size());
    // A palette of a multiple of 7 colours would give every symbol the same colours: one is left out.
    const int C = P % 7 == 0 ? P - 1 : P;
    QStringList markers;
    for (int k = 0; k < count; ++k) {
        int symbol = 0, color = 0;
        switch (s.order) {
        // Goes through the seven symbols in one colour before the next colour: marker 8 gets
        // symbol 1 and colour 1.
        case MarkerOrder::SymbolsFirst:
            symbol = k % 7;
            color = (k / 7) % C;
            break;
        // Goes through the colours with one symbol first: with 11 colours, marker 12 gets colour 1
        // and symbol 1.
        case MarkerOrder::ColorsFirst:
            color = k % C;
            symbol = (k / C) % 7;
            break;
        default:
            // Both advance together. With 11 colours, marker 12 gets symbol 5 and colour 1, and
            // pairs repeat after 77 markers. With 14 colours marker 14 would equal marker 0, but
            // cut to 13 it gets colour 1.
            symbol = k % 7;
            color = k % C;
        }
        // The second remainder keeps the index inside the colour list when the palette's size is
        // larger than it.
        const quint32 fill = colors[color % colors.size()] & 0xFFFFFF;
        quint32 outlineColor = s.outlineColor;
        bool outline = s.outline;
        // A white fill without an outline would vanish on a white ground, so it gets a light grey
        // one whatever outline colour was set.
        if (fill == 16777215 && !outline) {
            outlineColor = 12632256;
            outline = true;
        }
        markers << QStringLiteral("%1\t%2\t%3\t%4\t%5")
                       .arg(symbol)
                       .arg(fill)
                       .arg(std::clamp(s.size, 4, 32))
                       .arg(outlineColor)
                       .arg(outline ? 1 : 0);
    }
    return markers;
}

MarkerGeneration LoadMarkerGeneration(const Settings& settings)
{
    MarkerGeneration g;
    const QString section = QStringLiteral("GENERATE MARKERS");
    // Clamped before the cast, so the enum holds one of its named values: a stored 9 becomes 3,
    // ColorsFirst.
    g.order = MarkerOrder(std::clamp(settings.readInteger(section, QStringLiteral("ORDER"), 1), 1, 3));
    g.palette = settings.readString(section, QStringLiteral("PALETTE"), QStringLiteral("Victorian"));
    if (MarkerPaletteSize(g.palette) == 0)
        g.palette = QStringLiteral("Victorian");
    g.size = std::clamp(settings.readInteger(section, QStringLiteral("SIZE"), 8), 4, 32);
    g.outline = settings.readBool(section, QStringLiteral("OUTLINE"), false);
    g.outlineColor = quint32(settings.readInteger(section, QStringLiteral("OUTLINE COLOR"), 12632256));
    return g;
}

void SaveMarkerGeneration(Settings& settings, const MarkerGeneration& g)
{
    const QString section = QStringLiteral("GENERATE MARKERS");
    // A write that throws skips the keys after it; those before it have already been handed over.
    try {
        settings.writeInteger(section, QStringLiteral("ORDER"), int(g.order));
        settings.writeString(section, QStringLiteral("PALETTE"), g.palette);
        settings.writeInteger(section, QStringLiteral("SIZE"), g.size);
        settings.writeBool(section, QStringLiteral("OUTLINE"), g.outline);
        settings.writeInteger(section, QStringLiteral("OUTLINE COLOR"), int(g.outlineColor));
    } catch (const std::exception&) {
        // The settings are remembered when they can be.
    }
}

namespace
{
    // The model file's lines, and the range of its "MARKERS" section (header, end): the section runs to
    // the next line that begins with "[" or to an empty line.
    QStringList modelLines(const QString& modelFile)
    {
        QStringList lines;
        try {
            LoadUnicodeStrings(lines, modelFile);
        } catch (const std::exception&) {
            // A model that cannot be read has no markers: the generated ones stand in.
            lines.clear();
        }
        return lines;
    }
    QPair<int, int> markerSection(const QStringList& lines)
    {
        // The header must match exactly, without blanks around it, and the first match counts.
        const int h = int(lines.indexOf(QStringLiteral("[MARKERS]")));
        if (h < 0)
            return { -1, -1 };
        int end = h + 1;
        while (end < lines.size() && !lines[end].trimmed().isEmpty() && !lines[end].startsWith(QLatin1Char('[')))
            ++end;
        // The end is exclusive: with the header at 0, one marker at 1 and an empty line at 2, the
        // range is 0 to 2.
        return { h, end };
    }
} // namespace

QHash<QString, QString> ReadModelMarkers(const QString& modelFile)
{
    QHash<QString, QString> markers;
    const QStringList lines = modelLines(modelFile);
    const auto [h, end] = markerSection(lines);
    for (int i = h + 1; h >= 0 && i < end; ++i) {
        // The marker holds no "=": the item is all before the last one.
        const qsizetype eq = lines[i].lastIndexOf(QLatin1Char('='));
        // Skips lines without "=" and lines with no item before it. "a=b=0" is read as item "a=b"
        // with marker "0".
        if (eq > 0)
            markers.insert(lines[i].left(eq), lines[i].mid(eq + 1));
    }
    return markers;
}

bool WriteModelMarkers(const QString& modelFile, const QHash<QString, QString>& markers, QString* error)
{
    QStringList lines;
    try {
        // A missing file is no error: it is created holding just the markers.
        if (QFileInfo::exists(modelFile))
            LoadUnicodeStrings(lines, modelFile);
    } catch (const FileError& e) {
        // A model that cannot be read is not written anew from its markers alone.
        if (error)
            *error = e.message();
        return false;
    }
    auto [h, end] = markerSection(lines);
    if (h >= 0) {
        // After this, h points at the line that followed the section. The new section goes to the
        // end of the file, wherever the old one stood.
        lines.erase(lines.begin() + h, lines.begin() + end);
        if (h < lines.size() && lines[h].trimmed().isEmpty())
            lines.removeAt(h);
    }
    // With the blank lines at the end gone, the single one added below does not pile up from one
    // save to the next.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    QStringList items = markers.keys();
    // A hash has no fixed order; sorting gives the same file for the same markers.
    items.sort();
    lines << QString() << QStringLiteral("[MARKERS]");
    for (const QString& item : items)
        lines << item + QLatin1Char('=') + markers.value(item);
    QByteArray bytes = "\xEF\xBB\xBF";
    for (const QString& l : lines)
        bytes += l.toUtf8() + "\r\n";
    return WriteFileAtomically(modelFile, bytes, error);
}

QStringList MarkersForItems(
    const QStringList& items, const QHash<QString, QString>& stored, const MarkerGeneration& generation)
{
    // Markers are generated for the whole list and picked by position. With B stored among A, B
    // and C, C still gets the third generated marker, so storing one item's marker does not shift
    // the others.
    const QStringList generated = GenerateMarkers(int(items.size()), generation);
    QStringList markers;
    for (int i = 0; i < items.size(); ++i)
        markers << stored.value(items[i], generated.value(i));
    return markers;
}

} // namespace vx
