// Geocoding: keys, batches, answers and the storing of coordinates.
#include "export/Geocoding.h"

#include <QCoreApplication>

#include "common/environment/ProjectState.h"
#include "data/filter/CaseFilter.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectTableScopes.h"
#include "data/project/TableStructure.h"
#include "data/variables/VariableInfo.h"

#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <exception>

namespace vx
{

// Turns the location values of a project's cases into distinct keys, has a service answer them in
// batches, and writes the coordinates back into the cases. The table is read twice: the first pass
// collects a key per case, the sorted distinct keys are then sent, and the second pass finds a
// case's answer by its key's position in that list. Answer lines must therefore stay aligned with
// the keys, so the sending loop fits the lines of each answered batch to its number of keys. Cases
// with an error code or no answer are kept with their key and answer line, from which the rows of
// the failure list are made.
GeocodingService::~GeocodingService() = default;

namespace
{
    // Separators of three levels: 29 stands between the keys of a batch and between answer lines,
    // 30 between the fields of an answer line, 31 between the parts of one key. All three lie
    // below 32, so QuoteGeocodingKey puts a key of several parts in quotes.
    constexpr QChar kRecord(29);
    constexpr QChar kField(30);
    constexpr QChar kPart(31);

    // Letters of any script count, since QChar goes by Unicode. An empty text or one such as
    // "75001" gives false.
    bool hasLetter(const QString& s)
    {
        return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isLetter(); });
    }
} // namespace

// The rows stand in the order of the enum's numbers because the kind serves as the index. A new
// kind needs its row at the same position, and the upper limit 4 raised both here and in
// locationKindItems. The texts are only marked for translation here and stay in the source
// language.
const LocationKindInfo& locationKindInfo(LocationKind kind)
{
    static const LocationKindInfo table[] = {
        { QString::fromUtf8(QT_TRANSLATE_NOOP("Geocoding", "Postal codes & Countries")),
            QString::fromUtf8(QT_TRANSLATE_NOOP("Geocoding", "Postal Codes:")),
            QString::fromUtf8(QT_TRANSLATE_NOOP("Geocoding", "Postal Codes")),
            QStringLiteral("getPostalCodeCoordinates"), QStringLiteral("PostalCodeList"), 500 },
        { QString::fromUtf8(QT_TRANSLATE_NOOP("Geocoding", "Cities, States/Provinces & Countries")),
            QString::fromUtf8(QT_TRANSLATE_NOOP("Geocoding", "Cities:")),
            QString::fromUtf8(QT_TRANSLATE_NOOP("Geocoding", "Cities")), QStringLiteral("getCityCoordinatesEx"),
            QStringLiteral("CityList"), 500 },
        { QString::fromUtf8(QT_TRANSLATE_NOOP("Geocoding", "States/Provinces & Countries")),
            QString::fromUtf8(QT_TRANSLATE_NOOP("Geocoding", "States/Provinces:")),
            QString::fromUtf8(QT_TRANSLATE_NOOP("Geocoding", "States/Provinces")),
            QStringLiteral("getRegionCoordinatesEx"), QStringLiteral("RegionList"), 500 },
        { QString::fromUtf8(QT_TRANSLATE_NOOP("Geocoding", "Countries")),
            QString::fromUtf8(QT_TRANSLATE_NOOP("Geocoding", "Countries:")),
            QString::fromUtf8(QT_TRANSLATE_NOOP("Geocoding", "Countries")), QStringLiteral("getCountryCoordinates"),
            QStringLiteral("CountryList"), 500 },
        { QString::fromUtf8(QT_TRANSLATE_NOOP("Geocoding", "IP Addresses")),
            QString::fromUtf8(QT_TRANSLATE_NOOP("Geocoding", "IP Addresses:")),
            QString::fromUtf8(QT_TRANSLATE_NOOP("Geocoding", "IP Addresses")),
            QStringLiteral("getIPAddressCoordinates"), QStringLiteral("IPAddressList"), 2000 },
    };
    // The clamp keeps a number outside the enum within the table: 7 would give the last row, -1
    // the first.
    return table[std::clamp(int(kind), 0, 4)];
}

// Translates at each call, under the same context the table marks its texts with. The position of
// an item equals the number of its kind, so an index into the list can be cast back to
// LocationKind.
QStringList locationKindItems()
{
    QStringList items;
    for (int k = 0; k <= 4; ++k)
        items << QCoreApplication::translate("Geocoding", locationKindInfo(LocationKind(k)).item.toUtf8().constData());
    return items;
}

// The codes are those an answer line carries in place of coordinates. A code without a case here,
// such as -9989, gets the default text.
QString GeocodingErrorText(int code)
{
    switch (code) {
    case -9999:
        return QCoreApplication::translate("Geocoding", "Invalid request");
    case -9998:
        return QCoreApplication::translate("Geocoding", "Coordinates not found");
    case -9997:
        return QCoreApplication::translate("Geocoding", "Invalid postal code");
    case -9996:
        return QCoreApplication::translate("Geocoding", "No postal code for this country");
    case -9995:
        return QCoreApplication::translate("Geocoding", "Country not found");
    case -9994:
        return QCoreApplication::translate("Geocoding", "Postal code not found");
    case -9993:
        return QCoreApplication::translate("Geocoding", "Postal code pattern not found");
    case -9992:
        return QCoreApplication::translate("Geocoding", "City not found");
    case -9991:
        return QCoreApplication::translate("Geocoding", "Region not found");
    case -9990:
        return QCoreApplication::translate("Geocoding", "Subregion not found");
    case -9987:
        return QCoreApplication::translate("Geocoding", "Invalid IP address");
    case -9986:
        return QCoreApplication::translate("Geocoding", "IP Address not found");
    case -9985:
        return QCoreApplication::translate("Geocoding", "Reserved IP address");
    default:
        return QCoreApplication::translate("Geocoding", "Unknown error");
    }
}

QString QuoteGeocodingKey(const QString& key)
{
    if (key.isEmpty())
        return QStringLiteral("\"\"");
    // The test for characters below 32 also covers the three separators, so a key holding
    // character 29 cannot be taken for two keys of the batch.
    const bool quote
        = std::any_of(key.begin(), key.end(), [](QChar c) { return c == u' ' || c == u'"' || c.unicode() < 32; });
    if (!quote)
        return key;
    QString q = key;
    // Inner quotes are doubled before the outer ones are added; the other way round the outer ones
    // would be doubled too. The key a"b becomes "a""b".
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Character 31 is left as it is; only record and field separators are replaced. The callers split
// the result at line feed and TAB.
QString DecodeGISResult(const QString& text)
{
    QString t = text;
    t.replace(kRecord, QLatin1Char('\n'));
    t.replace(kField, QLatin1Char('\t'));
    return t;
}

QString LocationKey(LocationKind kind, const QString& first, const QString& second, const QString& third,
    const QString& default2, const QString& default3)
{
    // Postal codes and IP addresses are exempt from the letter test, since they may consist of
    // digits alone: "75001" is kept as a postal code but counts as empty as a city.
    const bool needsLetter
        = kind == LocationKind::City || kind == LocationKind::Region || kind == LocationKind::Country;
    auto part = [needsLetter](const QString& v) {
        const QString t = v.trimmed();
        return needsLetter && !hasLetter(t) ? QString() : t;
    };
    const QString a = part(first);
    // Without the location itself there is no key, whatever the country or the defaults say.
    // GeocodeProject does not send such a case.
    if (a.isEmpty())
        return QString();
    // The default is trimmed but not tested for a letter. When it is empty too, the separator is
    // still written, so a postal code or region key has two parts and a city key three, and
    // GeocodingFailureRow can take them by position.
    auto withDefault = [&](const QString& v, const QString& d) {
        const QString t = part(v);
        return t.isEmpty() ? d.trimmed() : t;
    };
    switch (kind) {
    case LocationKind::PostalCode:
    case LocationKind::Region:
        return a + kPart + withDefault(second, default2);
    case LocationKind::City:
        // City, country (the third variable), state (the second).
        return a + kPart + withDefault(third, default3) + kPart + withDefault(second, default2);
    default:
        return a;
    }
}

GeocodeAnswer GeocodeLocations(GeocodingService& service, const QStringList& keys, LocationKind kind, int batchSize,
    const QString& user, const std::function<void(double)>& progress)
{
    // With no keys the service is not even contacted: connected stays false and error stays empty.
    GeocodeAnswer answer;
    if (keys.isEmpty())
        return answer;
    service.setHost(QStringLiteral("localhost"));
    service.setNamespace(QStringLiteral("urn:verbarix-gis"));
    service.setProductId(QStringLiteral("Verbarix"));
    if (!service.connect()) {
        answer.error = service.errorMessage();
        if (answer.error.isEmpty())
            answer.error = QCoreApplication::translate("Geocoding", "The geocoding service cannot be reached.");
        return answer;
    }
    answer.connected = true;
    service.setDestination(QStringLiteral("gisService"));
    // The log entry is an operation of its own, so it has to be executed before the geocoding
    // operation is set. Its result is not looked at: a failure here does not stop the geocoding.
    service.setOperation(QStringLiteral("setLog"));
    service.setParameter(QStringLiteral("Log"), user);
    service.execute();
    const LocationKindInfo& info = locationKindInfo(kind);
    service.setOperation(info.operation);
    // At least 1, because a step of 0 would keep the loop at the same start for ever.
    const int size = std::max(1, batchSize);
    for (qsizetype start = 0; start < keys.size(); start += size) {
        const qsizetype end = std::min<qsizetype>(keys.size(), start + size);
        // The share counts the keys before this batch: 1200 keys in batches of 500 report 0, about
        // 0.42 and about 0.83, but not 1.
        if (progress)
            progress(double(start) / double(keys.size()));
        QStringList batch;
        for (qsizetype i = start; i < end; ++i)
            batch << QuoteGeocodingKey(keys[i]);
        service.setParameter(info.listParameter, batch.join(kRecord));
        if (!service.execute()) {
            answer.error = service.errorMessage();
            if (answer.error.isEmpty())
                answer.error = QCoreApplication::translate("Geocoding", "The geocoding service failed.");
            // The lines of earlier batches are kept and later batches are not tried, so the keys
            // answered are an unbroken run from the start of the list. GeocodeProject relies on
            // this when it compares a key's position with sent.
            break;
        }
        QStringList lines = DecodeGISResult(service.resultAsString()).split(QLatin1Char('\n'));
        // One line per key sent; a short answer leaves the missing keys unanswered.
        lines.resize(end - start);
        // The resize above also cuts surplus lines, such as an empty one after a final separator.
        // Line i thus belongs to key i over all batches.
        answer.lines << lines;
        answer.sent = int(answer.lines.size());
    }
    return answer;
}

namespace
{
    // A variable's value as the key takes it: the value's label, trimmed.
    QString keyPart(DataModule& dm, const QString& variable)
    {
        if (variable.isEmpty())
            return QString();
        return GetValueLabel(dm.variables(), dm.GetStringByName(variable).trimmed(), variable, false).trimmed();
    }

    double fieldNumber(const QString& line, int field, bool* ok)
    {
        return line.section(QLatin1Char('\t'), field, field).trimmed().toDouble(ok);
    }
} // namespace

GeocodeReport GeocodeProject(GeocodingService& service, DataModule& dm, ProjectState& project, const GeocodeSettings& s,
    const std::function<bool(int, int)>& confirm, const QString& user,
    const std::function<void(const QString&, double)>& progress)
{
    GeocodeReport report;
    const bool latExists = dm.fields().FieldExists(s.latitudeVar);
    const bool lonExists = dm.fields().FieldExists(s.longitudeVar);
    const int added = (latExists ? 0 : 1) + (lonExists ? 0 : 1);
    // Leaving known cases alone needs both variables; when one is missing it is created, and every
    // case is geocoded. Only with skipKnown is the question left out, as no existing coordinates
    // are replaced then.
    const bool skipKnown = latExists && lonExists && s.doNotOverwrite;
    if (!skipKnown && !confirm(added, 2 - added))
        return report;

    // The key of every case; with "do not overwrite" a case that has coordinates is left alone.
    const qint64 total = std::max<qint64>(1, dm.DataRecordCount());
    QList<QPair<qint64, QString>> caseKeys; // record, key ("" none); skipped cases are absent
    QElapsedTimer clock;
    clock.start();
    // The scope object lives until the function returns, so it covers the storing pass as well as
    // the reading pass.
    const AllCasesScope allCases(dm);
    qint64 done = 0;
    for (dm.DataFirst(); !dm.DataEof(); dm.DataNext(), ++done) {
        if (progress && clock.elapsed() > 500) {
            clock.restart();
            progress(QCoreApplication::translate("Geocoding", "Reading Data"), 100.0 * double(done) / double(total));
        }
        if (skipKnown) {
            const QString known
                = dm.GetStringByName(s.latitudeVar).trimmed() + dm.GetStringByName(s.longitudeVar).trimmed();
            // The two texts are joined, so "00" means that both variables hold "0", which is taken
            // as no coordinates. A value in either variable alone is enough to skip the case.
            if (!known.isEmpty() && known != QLatin1String("00"))
                continue;
        }
        // A case with an empty key is recorded too. In the storing pass that sets it apart from a
        // skipped case, which is absent: the former has its coordinates cleared, the latter is
        // left untouched.
        caseKeys << qMakePair(dm.DataRecNo(),
            LocationKey(s.kind, keyPart(dm, s.var1), keyPart(dm, s.var2), keyPart(dm, s.var3), s.default2, s.default3));
    }
    QStringList keys;
    for (const auto& ck : caseKeys)
        if (!ck.second.isEmpty())
            keys << ck.second;
    // std::unique removes only equal neighbours, so the sort must come first. Three cases with the
    // same city, country and state cost one key.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    const GeocodeAnswer answer
        = GeocodeLocations(service, keys, s.kind, locationKindInfo(s.kind).batchSize, user, [&progress](double share) {
              if (progress)
                  progress(QCoreApplication::translate("Geocoding", "Geocoding"), 100.0 * share);
          });
    report.error = answer.error;
    // Nothing has been changed in the project up to here, so having no keys, no connection or a
    // failed first batch ends without new variables or cleared values. If a later batch failed,
    // the lines already received are still stored and the error goes along in the report.
    if (answer.lines.isEmpty())
        return report;
    report.ran = true;
    for (const QString& line : answer.lines) {
        bool ok = false;
        const double v = fieldNumber(line, 0, &ok);
        // Field 0 is a longitude, which does not go below -180, or an error code far below that.
        // So 2.35 counts as found, -9997 as invalid and -9992 as not found; a line that cannot be
        // read also counts as not found.
        if (ok && v >= -180)
            ++report.locationsFound;
        else if (ok && (v == -9999 || v == -9997 || v == -9987))
            ++report.locationsInvalid;
        else
            ++report.locationsNotFound;
    }
    report.locationsNotSent = int(keys.size()) - answer.sent;

    try {
        // The new variables have to exist before the storing pass asks for their field indexes.
        // Any exception from here on ends in the catch below, which puts its text into the report.
        if (added > 0) {
            ClearFieldDefinitions(project.PendingFieldDefinitions);
            if (!latExists)
                AddFieldDefinition(project.PendingFieldDefinitions, s.latitudeVar, QStringLiteral("B"), 8, 6);
            if (!lonExists)
                AddFieldDefinition(project.PendingFieldDefinitions, s.longitudeVar, QStringLiteral("B"), 8, 6);
            // A source that cannot be restructured takes its new variables through
            // AddStataVariables; the others get them as column definitions passed to
            // RestructureProjectTable.
            if (!dm.Records().offers().canRestructure) {
                if (!dm.AddStataVariables(QString(), false, {}))
                    throw std::runtime_error("The coordinate variables could not be added to the data file.");
            } else {
                QStringList adds;
                if (!latExists)
                    adds << s.latitudeVar + QStringLiteral(",DOUBLE,10,6,NULL");
                if (!lonExists)
                    adds << s.longitudeVar + QStringLiteral(",DOUBLE,10,6,NULL");
                RestructureProjectTable(dm, project, adds);
            }
            // The variable information is loaded again first, so that the new variables can be
            // found and described. Only variables created here get a description; an existing one
            // keeps its own.
            LoadMainTableVariableInfo(dm, project);
            if (VariableInfo* v = FindVariableInfo(dm.variables(), s.latitudeVar); v && !latExists)
                v->shortDescription = QStringLiteral("Latitude");
            if (VariableInfo* v = FindVariableInfo(dm.variables(), s.longitudeVar); v && !lonExists)
                v->shortDescription = QStringLiteral("Longitude");
            if (dm.Records().offers().keepsStructureFile)
                SaveVariableStructure(dm.variables(), project);
        }
        // The index of a key is also the index of its line in answer.lines, so keys must not be
        // reordered after sending.
        QHash<QString, int> position;
        for (int i = 0; i < keys.size(); ++i)
            position.insert(keys[i], i);
        // The record number ties the two passes together, so it must mean the same case before and
        // after variables are added.
        QHash<qint64, QString> keyOfCase;
        for (const auto& ck : caseKeys)
            keyOfCase.insert(ck.first, ck.second);
        // Looked up only now, since the variables may have been created just above.
        const int lat = dm.fields().GetFieldIndex(s.latitudeVar);
        const int lon = dm.fields().GetFieldIndex(s.longitudeVar);
        done = 0;
        for (dm.DataFirst(); !dm.DataEof(); dm.DataNext(), ++done) {
            if (progress && clock.elapsed() > 500) {
                clock.restart();
                progress(QCoreApplication::translate("Geocoding", "Storing Coordinates"),
                    100.0 * double(done) / double(total));
            }
            const qint64 record = dm.DataRecNo();
            const auto it = keyOfCase.constFind(record);
            if (it == keyOfCase.constEnd())
                continue; // skipped: it has its coordinates
            // An empty key gives -1. That is below sent, so the case is not taken for an
            // unanswered one and goes on to have its coordinates cleared.
            const int p = it->isEmpty() ? -1 : position.value(*it, -1);
            if (p >= answer.sent) {
                // Never answered (a failed batch): its values stay, and it is listed.
                ++report.casesNotSent;
                report.failures << GeocodeFailure { record, *it, QString() };
                continue;
            }
            dm.DataEdit();
            const QString line = p >= 0 ? answer.lines[p] : QString();
            bool ok = false;
            const double latitude = fieldNumber(line, 1, &ok);
            bool okLon = false;
            const double longitude = fieldNumber(line, 0, &okLon);
            // Latitude is field 1 and longitude field 0. The limit of -1000 separates coordinates
            // from error codes, which lie near -10000. Both numbers must be readable, so a case
            // does not get one coordinate without the other.
            if (p >= 0 && ok && okLon && latitude >= -1000) {
                dm.SetFloat(lat, latitude);
                dm.SetFloat(lon, longitude);
                ++report.casesFound;
            } else {
                dm.ClearValue(lat);
                dm.ClearValue(lon);
                // A case with an empty key has its values cleared but enters neither the counts
                // nor the failure list.
                if (p >= 0 && ok && latitude < -9000) {
                    report.failures << GeocodeFailure { record, *it, line };
                    if (latitude == -9999 || latitude == -9997)
                        ++report.casesInvalid;
                    else
                        ++report.casesNotFound;
                }
            }
            dm.DataPost();
        }
        // A source that keeps its edits waiting (a Stata file) writes them now; the coordinates are not
        // stored when it cannot.
        QString why;
        // A refusal is thrown so that it takes the same way out as the other errors.
        if (!dm.SaveChanges(&why))
            throw std::runtime_error(why.toStdString());
    } catch (const std::exception& e) {
        // ran stays true and the counts gathered so far remain in the report, so a caller has to
        // look at error as well.
        report.error = QString::fromUtf8(e.what());
        return report;
    }
    project.ProjectModified = true;
    // The note is added to the error of the failed batch, which is what left cases unanswered.
    if (report.casesNotSent > 0 && !report.error.isEmpty())
        report.error += QCoreApplication::translate("Geocoding", "\n%1 cases were not geocoded and keep their values.")
                            .arg(report.casesNotSent);
    return report;
}

// The columns must match the cells GeocodingFailureRow makes: the key's parts, the error and,
// except for IP addresses and countries, the closest match. withState matters for cities only; it
// goes with keyParts of 3, which gives five columns.
QStringList GeocodingFailureHeader(LocationKind kind, bool withState)
{
    switch (kind) {
    case LocationKind::IPAddress:
        return { QCoreApplication::translate("Geocoding", "IP Address"),
            QCoreApplication::translate("Geocoding", "Error") };
    case LocationKind::PostalCode:
        return { QCoreApplication::translate("Geocoding", "Postal Code"),
            QCoreApplication::translate("Geocoding", "Country"), QCoreApplication::translate("Geocoding", "Error"),
            QCoreApplication::translate("Geocoding", "Closest Match") };
    case LocationKind::City:
        if (withState)
            return { QCoreApplication::translate("Geocoding", "City"),
                QCoreApplication::translate("Geocoding", "Region"), QCoreApplication::translate("Geocoding", "Country"),
                QCoreApplication::translate("Geocoding", "Error"),
                QCoreApplication::translate("Geocoding", "Closest Match") };
        return { QCoreApplication::translate("Geocoding", "City"), QCoreApplication::translate("Geocoding", "Country"),
            QCoreApplication::translate("Geocoding", "Error"),
            QCoreApplication::translate("Geocoding", "Closest Match") };
    case LocationKind::Country:
        return { QCoreApplication::translate("Geocoding", "Country"),
            QCoreApplication::translate("Geocoding", "Error") };
    default:
        return { QCoreApplication::translate("Geocoding", "Region"),
            QCoreApplication::translate("Geocoding", "Country"), QCoreApplication::translate("Geocoding", "Error"),
            QCoreApplication::translate("Geocoding", "Closest Match") };
    }
}

QStringList GeocodingFailureRow(LocationKind kind, const GeocodeFailure& f, int keyParts)
{
    QStringList parts = f.key.split(kPart);
    // With three key parts, Austin, USA, Texas is shown as Austin, Texas, USA. With fewer, the
    // state is dropped and the row is Austin, USA. A part missing from the key comes out empty
    // through value().
    if (kind == LocationKind::City) {
        // The key holds city, country, state; the list shows city, (region,) country.
        const QString country = parts.value(1), state = parts.value(2);
        parts
            = keyParts >= 3 ? QStringList { parts.value(0), state, country } : QStringList { parts.value(0), country };
    }
    // Short keys are filled up and long ones cut to keyParts, so that the error text lands in its
    // own column.
    while (parts.size() < keyParts)
        parts << QString();
    parts.resize(keyParts);
    if (f.answer.isEmpty()) {
        parts << QCoreApplication::translate("Geocoding", "Not sent");
        // The blank cell stands for the closest match, which these two kinds do not have.
        if (kind != LocationKind::IPAddress && kind != LocationKind::Country)
            parts << QString();
        return parts;
    }
    const QStringList fields = f.answer.split(QLatin1Char('\t'));
    bool ok = false;
    // The code is read as a whole number, so a text such as "12.5" fails and gives an empty row.
    const int code = fields.value(0).trimmed().toInt(&ok);
    if (!ok)
        return {};
    parts << GeocodingErrorText(code);
    if (kind == LocationKind::IPAddress || kind == LocationKind::Country)
        return parts;
    QStringList match;
    // Fields 0 and 1 hold the code or coordinates, so the match starts at field 2. Fields without
    // a letter, such as plain numbers, are left out.
    for (int i = 2; i <= 6 && i < fields.size(); ++i)
        if (hasLetter(fields[i])) {
            // Lower case, each word capitalised (after a line feed, blank, "," or "-").
            QString t = fields[i].toLower();
            // Going from left to right, a character is raised when it is the first or follows one
            // of the separators: "STRATFORD-UPON-AVON" becomes "Stratford-Upon-Avon".
            for (int c = 0; c < t.size(); ++c)
                if (c == 0 || t[c - 1] == u' ' || t[c - 1] == u',' || t[c - 1] == u'-' || t[c - 1] == u'\n')
                    t[c] = t[c].toUpper();
            match << t;
        }
    parts << match.join(QStringLiteral("\r\n"));
    return parts;
}

} // namespace vx
