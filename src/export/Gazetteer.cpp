// The local gazetteer and the geocoding service over it.
#include "export/Gazetteer.h"

#include "data/reports/SqliteDatabase.h"
#include <QCoreApplication>

#include <GeoIP.h>
#include <arpa/inet.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace vx
{

namespace
{
    // Three separators nest: character 29 stands between the keys of a list and between the
    // answers, 30 between the fields of one answer, 31 between the parts of one key, such as city,
    // country and region.
    constexpr QChar kGazetteerRecord(29);
    constexpr QChar kGazetteerField(30);
    constexpr QChar kGazetteerPart(31);

    // Fixed notation with six decimals and a "." whatever the locale, so 2.35 becomes "2.350000"
    // and a small value never turns into an exponent.
    QString number(double v)
    {
        return QString::number(v, 'f', 6);
    }
    // An error line: the code in the two coordinate fields, then the closest match's fields.
    // A name from the gazetteer as an answer's field: the characters that separate fields, keys and
    // answers become spaces, so that a damaged or foreign file cannot shift the answers of the keys
    // after it onto the wrong places.
    QStringList answerFields(const QStringList& texts)
    {
        QStringList out;
        for (QString t : texts) {
            for (QChar& c : t)
                if (c == u'\t' || c == QChar(29) || c == QChar(30) || c == QChar(31))
                    c = u' ';
            out << t;
        }
        return out;
    }
    // Without a closest match the line is the code twice and nothing more, so errorLine(-9991)
    // gives two fields. A reader tells an error from a position by these values, since both lie
    // far outside the range of degrees.
    QString errorLine(int code, const QStringList& closest = {})
    {
        QStringList f { QString::number(code), QString::number(code) };
        f << answerFields(closest);
        return f.join(QLatin1Char('\t'));
    }
    // The parameters take latitude first, but the line puts longitude first: 48.85 and 2.35 come
    // out as "2.350000", then "48.850000", then the names.
    QString foundLine(double latitude, double longitude, const QStringList& match)
    {
        QStringList f { number(longitude), number(latitude) };
        f << answerFields(match);
        return f.join(QLatin1Char('\t'));
    }

    // The keys of a list parameter: separated by character 29, a key in double quotes with its inner
    // quotes doubled.
    QStringList splitKeyList(const QString& list)
    {
        QStringList keys;
        QString current;
        bool quoted = false, inQuotes = false;
        // Outside quotes a separator ends the key; inside them it is an ordinary character. A
        // quote opens a quoted key only at its start, so a"b keeps its quote, while "a""b" is read
        // as a"b. A quote left open takes the rest of the list into one key.
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QChar c = list[i];
            if (inQuotes) {
                if (c == u'"') {
                    if (i + 1 < list.size() && list[i + 1] == u'"') {
                        current += c;
                        ++i;
                    } else {
                        inQuotes = false;
                    }
                } else {
                    current += c;
                }
            } else if (c == kGazetteerRecord) {
                keys << current;
                current.clear();
                quoted = false;
            } else if (c == u'"' && current.isEmpty() && !quoted) {
                inQuotes = quoted = true;
            } else {
                current += c;
            }
        }
        // The last key has no separator after it. An empty list therefore gives one empty key, not
        // none, and still gets one answer.
        keys << current;
        return keys;
    }

    // Countries named otherwise than GeoNames names them.
    QString countryAlias(const QString& key)
    {
        // Looked up by the form GazetteerKey() gives (upper case, single spaces), so new entries
        // must be written that way. A name not listed gives an empty string, on which
        // countryCodeOf() goes on to search the gazetteer itself.
        static const QHash<QString, QString> aliases {
            { QStringLiteral("USA"), QStringLiteral("US") },
            { QStringLiteral("U.S.A."), QStringLiteral("US") },
            { QStringLiteral("U.S."), QStringLiteral("US") },
            { QStringLiteral("UNITED STATES OF AMERICA"), QStringLiteral("US") },
            { QStringLiteral("AMERICA"), QStringLiteral("US") },
            { QStringLiteral("UK"), QStringLiteral("GB") },
            { QStringLiteral("U.K."), QStringLiteral("GB") },
            { QStringLiteral("GREAT BRITAIN"), QStringLiteral("GB") },
            { QStringLiteral("ENGLAND"), QStringLiteral("GB") },
            { QStringLiteral("SCOTLAND"), QStringLiteral("GB") },
            { QStringLiteral("WALES"), QStringLiteral("GB") },
            { QStringLiteral("RUSSIA"), QStringLiteral("RU") },
            { QStringLiteral("SOUTH KOREA"), QStringLiteral("KR") },
            { QStringLiteral("NORTH KOREA"), QStringLiteral("KP") },
        };
        return aliases.value(key);
    }

    bool reservedIPv4(quint32 a)
    {
        const quint32 first = a >> 24;
        return first == 0 || first == 10 || first == 127 || first >= 224
            || (a & 0xFFF00000u) == 0xAC100000u // 172.16/12
            || (a & 0xFFFF0000u) == 0xC0A80000u // 192.168/16
            || (a & 0xFFFF0000u) == 0xA9FE0000u // 169.254/16
            || (a & 0xFFC00000u) == 0x64400000u; // 100.64/10
    }
} // namespace

// The form in which names are compared. Decomposition splits an accented letter into its base and
// a mark, the marks are dropped, then case and spacing are evened out: "  São   Paulo" becomes
// "SAO PAULO". BuildGazetteer() stores these keys and the service computes them again for each
// question, so a change here makes existing gazetteer files miss until they are rebuilt.
QString GazetteerKey(const QString& text)
{
    const QString d = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_Enclosing)
            out += c;
    return out.toUpper().simplified();
}

// Only puts the path together; whether a file is there is found out by GazetteerService::connect()
// for the path it was given.
QString ProgramGazetteerFile(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("gazetteer.sqlite"));
}

// Writes everything to a ".part" file beside the target and renames it at the end, so an SQLite
// error on the way leaves an existing gazetteer untouched. On failure the partial file is removed,
// and error, which may be null, receives the reason.
bool BuildGazetteer(const QString& file, const QList<GazetteerPlace>& places,
    const QList<GazetteerPostalCode>& postalCodes, const QString& credit, QString* error)
{
    const QString partial = file + QStringLiteral(".part");
    QFile::remove(partial);
    try {
        {
            // The inner block ends the life of the database object before the file is renamed.
            SqliteDatabase db;
            db.open(partial, SqliteDatabase::Mode::Create);
            // No rollback journal is needed, as a failed build is thrown away with its file. The
            // mode has to be set before BEGIN, because SQLite does not change it inside a
            // transaction.
            db.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
            db.exec(QStringLiteral("CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT)"));
            db.exec(QStringLiteral(
                "CREATE TABLE places (name TEXT, key TEXT, region TEXT, region_key TEXT, country TEXT, code TEXT, "
                "lat REAL, lon REAL, population INTEGER)"));
            db.exec(QStringLiteral("CREATE TABLE regions (name TEXT, key TEXT, country TEXT, code TEXT, lat REAL, lon "
                                   "REAL, population INTEGER)"));
            db.exec(QStringLiteral(
                "CREATE TABLE countries (name TEXT, key TEXT, code TEXT, lat REAL, lon REAL, population INTEGER)"));
            db.exec(QStringLiteral("CREATE TABLE postal (code TEXT, country_code TEXT, lat REAL, lon REAL)"));
            // One transaction around all the inserts; otherwise SQLite would commit each row by
            // itself, which is far slower for a large list of places.
            db.exec(QStringLiteral("BEGIN"));
            db.exec(QStringLiteral("INSERT INTO meta VALUES ('credit', ?)"), { credit });
            // While places are added, lat and lon hold sums multiplied by the weights; they become
            // a position only when divided by weight at the insert below.
            struct Centre {
                QString name, country, code;
                double lat = 0, lon = 0, weight = 0;
                qint64 population = 0;
            };
            QHash<QString, Centre> regions, countries;
            // Adds a place to a centre weighted by its population. Latitudes 10 with 3 people and
            // 20 with 1 give (30 + 20) / 4 = 12.5. The weight is at least 1 per place, so the
            // later division never meets zero, while the population sum takes the real figure.
            auto add = [](Centre& c, const GazetteerPlace& p) {
                // Places without a population still count, a little.
                const double w = double(std::max<qint64>(p.population, 1));
                c.lat += p.latitude * w;
                c.lon += p.longitude * w;
                c.weight += w;
                c.population += p.population;
            };
            for (const GazetteerPlace& p : places) {
                db.exec(QStringLiteral("INSERT INTO places VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    { p.name, GazetteerKey(p.name), p.region, GazetteerKey(p.region), p.country,
                        p.countryCode.toUpper(), p.latitude, p.longitude, p.population });
                const QString code = p.countryCode.toUpper();
                if (!p.region.isEmpty()) {
                    // The country code is part of the key so that regions of the same name in two
                    // countries stay apart. Spellings with the same GazetteerKey() fall into one
                    // region, which keeps the name of the place read last.
                    Centre& r = regions[code + kGazetteerPart + GazetteerKey(p.region)];
                    r.name = p.region;
                    r.country = p.country;
                    r.code = code;
                    add(r, p);
                }
                Centre& c = countries[code];
                c.name = p.country;
                c.code = code;
                add(c, p);
            }
            // The hash gives its entries in no fixed order. That does no harm, as the searches by
            // name sort by population.
            for (const Centre& r : std::as_const(regions))
                db.exec(QStringLiteral("INSERT INTO regions VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    { r.name, GazetteerKey(r.name), r.country, r.code, r.lat / r.weight, r.lon / r.weight,
                        r.population });
            for (const Centre& c : std::as_const(countries))
                db.exec(QStringLiteral("INSERT INTO countries VALUES (?, ?, ?, ?, ?, ?)"),
                    { c.name, GazetteerKey(c.name), c.code, c.lat / c.weight, c.lon / c.weight, c.population });
            for (const GazetteerPostalCode& z : postalCodes)
                db.exec(QStringLiteral("INSERT INTO postal VALUES (?, ?, ?, ?)"),
                    { z.code, z.countryCode.toUpper(), z.latitude, z.longitude });
            db.exec(QStringLiteral("COMMIT"));
            // The indexes come after the rows, so that they are built once instead of being
            // updated with each insert.
            db.exec(QStringLiteral("CREATE INDEX places_key ON places (key)"));
            db.exec(QStringLiteral("CREATE INDEX regions_key ON regions (key)"));
            db.exec(QStringLiteral("CREATE INDEX countries_key ON countries (key)"));
            db.exec(QStringLiteral("CREATE INDEX countries_code ON countries (code)"));
            db.exec(QStringLiteral("CREATE INDEX postal_code ON postal (code, country_code)"));
        }
        // QFile::rename() does not overwrite, so the old file has to go first.
        QFile::remove(file);
        if (!QFile::rename(partial, file)) {
            if (error)
                *error = QStringLiteral("Cannot write %1.").arg(QDir::toNativeSeparators(file));
            QFile::remove(partial);
            return false;
        }
    } catch (const SqliteError& e) {
        if (error)
            *error = e.text();
        QFile::remove(partial);
        return false;
    }
    return true;
}

// Neither file is opened here: connect() opens the gazetteer, and the GeoIP database waits for the
// first IPv4 address that needs it. An empty geoipFile means the usual system path.
GazetteerService::GazetteerService(const QString& file, const QString& geoipFile)
    : file_(file)
    , geoipFile_(geoipFile.isEmpty() ? QStringLiteral("/usr/share/GeoIP/GeoIP.dat") : geoipFile)
{
}

GazetteerService::~GazetteerService()
{
    // The handle exists only once answerIPAddress() has opened the IPv4 database.
    if (geoip_)
        GeoIP_delete(static_cast<GeoIP*>(geoip_));
}

// May be called again: with a database already open it only clears the last error and succeeds.
bool GazetteerService::connect()
{
    error_.clear();
    if (db_)
        return true;
    if (!QFileInfo(file_).isFile()) {
        error_ = QCoreApplication::translate("Gazetteer", "The gazetteer %1 is not installed.")
                     .arg(QDir::toNativeSeparators(file_));
        return false;
    }
    try {
        auto db = std::make_unique<SqliteDatabase>();
        db->open(file_, SqliteDatabase::Mode::ReadOnly);
        if (!db->hasTable(QStringLiteral("places")) || !db->hasTable(QStringLiteral("countries"))) {
            error_
                = QCoreApplication::translate("Gazetteer", "%1 is no gazetteer.").arg(QDir::toNativeSeparators(file_));
            return false;
        }
        // The database is handed to db_ only after its tables were checked, so after a failed
        // attempt execute() still reports that there is no connection.
        db_ = std::move(db);
    } catch (const SqliteError& e) {
        error_ = e.text();
        return false;
    }
    return true;
}

// Has to come before setParameter(), because it drops the key list; the keys of one operation are
// thus not answered again under the next.
void GazetteerService::setOperation(const QString& operation)
{
    operation_ = operation;
    list_.clear();
}

void GazetteerService::setParameter(const QString& name, const QString& value)
{
    // Any parameter whose name ends in "List" supplies the keys, the last one set winning; other
    // parameters are ignored.
    if (name.endsWith(QLatin1String("List")))
        list_ = value;
}

bool GazetteerService::execute()
{
    error_.clear();
    result_.clear();
    // Accepted without a connection and with an empty result, hence the test ahead of the one for
    // db_.
    if (operation_ == QLatin1String("setLog"))
        return true;
    if (!db_) {
        error_ = QCoreApplication::translate("Gazetteer", "Not connected.");
        return false;
    }
    QStringList lines;
    try {
        // One answer per key in the order of the list, which lets the caller match them by
        // position. The tabs replaced here are all field separators, since answerFields() has
        // already taken tabs out of the names. A key that cannot be answered gives an error line
        // and the run goes on; only a database error ends it, leaving the result empty.
        for (const QString& key : splitKeyList(list_))
            lines << answerKey(key).replace(QLatin1Char('\t'), kGazetteerField);
    } catch (const SqliteError& e) {
        error_ = e.text();
        return false;
    }
    result_ = lines.join(kGazetteerRecord);
    return true;
}

QString GazetteerService::answerKey(const QString& key)
{
    // QStringList::value() gives an empty string for a part the key does not have, so country and
    // region may simply be left off. An operation not known here does not fail the run but answers
    // -9999 for each key.
    const QStringList parts = key.split(kGazetteerPart);
    if (operation_ == QLatin1String("getCountryCoordinates"))
        return answerCountry(parts.value(0));
    if (operation_ == QLatin1String("getRegionCoordinatesEx"))
        return answerRegion(parts.value(0), parts.value(1));
    if (operation_ == QLatin1String("getCityCoordinatesEx"))
        return answerCity(parts.value(0), parts.value(1), parts.value(2));
    if (operation_ == QLatin1String("getPostalCodeCoordinates"))
        return answerPostalCode(parts.value(0), parts.value(1));
    if (operation_ == QLatin1String("getIPAddressCoordinates"))
        return answerIPAddress(parts.value(0));
    return errorLine(-9999);
}

// Tries the aliases, then a two-letter code the gazetteer holds, then the country's name. "UK"
// becomes GB through the aliases and "fr" becomes FR if that code is in the table. An empty result
// means a blank or unknown country.
QString GazetteerService::countryCodeOf(const QString& country)
{
    const QString key = GazetteerKey(country);
    if (key.isEmpty())
        return QString();
    QString code = countryAlias(key);
    if (code.isEmpty() && key.size() == 2
        && db_->scalar(QStringLiteral("SELECT 1 FROM countries WHERE code = ?"), { key }).isValid())
        code = key;
    if (code.isEmpty())
        code = db_->scalar(QStringLiteral("SELECT code FROM countries WHERE key = ? ORDER BY population DESC LIMIT 1"),
                      { key })
                   .toString();
    return code;
}

QString GazetteerService::answerCountry(const QString& country)
{
    if (country.trimmed().isEmpty())
        return errorLine(-9999);
    const QString code = countryCodeOf(country);
    if (code.isEmpty())
        return errorLine(-9995);
    auto s = db_->prepare(QStringLiteral("SELECT lat, lon, name, code FROM countries WHERE code = ?"), { code });
    // An alias gives its code without looking into the table, so a code can still have no row
    // here.
    if (!s->step())
        return errorLine(-9995);
    return foundLine(s->value(0).toDouble(), s->value(1).toDouble(), { s->text(2), s->text(3) });
}

QString GazetteerService::answerRegion(const QString& region, const QString& country)
{
    if (region.trimmed().isEmpty())
        return errorLine(-9999);
    QString code;
    if (!country.trimmed().isEmpty()) {
        code = countryCodeOf(country);
        if (code.isEmpty())
            return errorLine(-9995);
    }
    // The code is bound twice: the first test lets every country through when it is the empty
    // text, the second keeps to the one country. Of several regions with the name, the one with
    // the most people is taken.
    auto s = db_->prepare(
        QStringLiteral("SELECT lat, lon, name, country FROM regions WHERE key = ? AND (? = '' OR code = ?) "
                       "ORDER BY population DESC LIMIT 1"),
        { GazetteerKey(region), code, code });
    if (s->step())
        return foundLine(s->value(0).toDouble(), s->value(1).toDouble(), { s->text(2), s->text(3) });
    // The closest: the largest region of the country beginning as the name does.
    auto c = db_->prepare(QStringLiteral("SELECT name, country FROM regions WHERE key LIKE ? AND (? = '' OR code = ?) "
                                         "ORDER BY population DESC LIMIT 1"),
        { GazetteerKey(region).left(3) + QLatin1Char('%'), code, code });
    // The near match gives only names, never its position, so the caller can suggest it but not
    // plot it by mistake.
    return errorLine(-9991, c->step() ? QStringList { c->text(0), c->text(1) } : QStringList());
}

QString GazetteerService::answerCity(const QString& city, const QString& country, const QString& region)
{
    if (city.trimmed().isEmpty())
        return errorLine(-9999);
    QString code;
    if (!country.trimmed().isEmpty()) {
        code = countryCodeOf(country);
        if (code.isEmpty())
            return errorLine(-9995);
    }
    const QString cityKey = GazetteerKey(city);
    const QString regionKey = GazetteerKey(region);
    // In the region when one is given and the city lies there; else the largest place of that name.
    for (const QString& r : regionKey.isEmpty() ? QStringList { QString() } : QStringList { regionKey, QString() }) {
        auto s = db_->prepare(
            QStringLiteral("SELECT lat, lon, name, region, country FROM places WHERE key = ? AND (? = '' OR code = ?) "
                           "AND (? = '' OR region_key = ?) ORDER BY population DESC LIMIT 1"),
            { cityKey, code, code, r, r });
        if (s->step())
            return foundLine(s->value(0).toDouble(), s->value(1).toDouble(), { s->text(2), s->text(3), s->text(4) });
    }
    // Searched by the first three characters of the key, "PARSI" as "PAR%", within the country if
    // one was given but without regard to the region.
    auto c = db_->prepare(
        QStringLiteral("SELECT name, region, country FROM places WHERE key LIKE ? AND (? = '' OR code = ?) "
                       "ORDER BY population DESC LIMIT 1"),
        { cityKey.left(3) + QLatin1Char('%'), code, code });
    return errorLine(-9992, c->step() ? QStringList { c->text(0), c->text(1), c->text(2) } : QStringList());
}

QString GazetteerService::answerPostalCode(const QString& code, const QString& country)
{
    if (code.trimmed().isEmpty())
        return errorLine(-9999);
    // A code without a country is taken as a US one.
    const QString countryCode = country.trimmed().isEmpty() ? QStringLiteral("US") : countryCodeOf(country);
    if (countryCode.isEmpty())
        return errorLine(-9995);
    // Tells a country with no postal codes in the gazetteer at all (-9996) from a code missing
    // among those it has (-9994).
    if (!db_->scalar(QStringLiteral("SELECT 1 FROM postal WHERE country_code = ? LIMIT 1"), { countryCode }).isValid())
        return errorLine(-9996);
    // Outside the US only blanks at the ends are removed; case and inner spaces have to match the
    // stored code.
    QString z = code.trimmed();
    // US codes: five digits, "ZIP+4" taken at its first five.
    if (countryCode == QLatin1String("US")) {
        static const QRegularExpression zip(QStringLiteral("^(\\d{5})(-\\d{4})?$"));
        const auto m = zip.match(z);
        if (!m.hasMatch())
            return errorLine(-9997);
        // "10001-1234" is looked up as "10001", while "1234" has already been turned away with
        // -9997.
        z = m.captured(1);
    }
    auto s = db_->prepare(
        QStringLiteral("SELECT lat, lon, code, country_code FROM postal WHERE code = ? AND country_code = ?"),
        { z, countryCode });
    if (!s->step())
        return errorLine(-9994);
    return foundLine(s->value(0).toDouble(), s->value(1).toDouble(), { s->text(2), s->text(3) });
}

// Finds the address's country through GeoIP and answers with that country's position from the
// gazetteer, so all addresses of a country get the same point. The codes tell text that is no
// address (-9987), a reserved address (-9985) and one whose country cannot be found (-9986) apart.
QString GazetteerService::answerIPAddress(const QString& address)
{
    const QByteArray a = address.trimmed().toLatin1();
    in_addr v4 {};
    in6_addr v6 {};
    const bool isV4 = inet_pton(AF_INET, a.constData(), &v4) == 1;
    const bool isV6 = !isV4 && inet_pton(AF_INET6, a.constData(), &v6) == 1;
    if (!isV4 && !isV6)
        return errorLine(-9987);
    // inet_pton() fills the address in network byte order, while reservedIPv4() compares in host
    // order.
    if (isV4 && reservedIPv4(ntohl(v4.s_addr)))
        return errorLine(-9985);
    if (isV6
        && (IN6_IS_ADDR_LOOPBACK(&v6) || IN6_IS_ADDR_LINKLOCAL(&v6) || IN6_IS_ADDR_SITELOCAL(&v6)
            || IN6_IS_ADDR_UNSPECIFIED(&v6) || (v6.s6_addr[0] & 0xFE) == 0xFC))
        return errorLine(-9985);
    QString code;
    if (isV4) {
        // Opened at the first need and kept for later addresses until the destructor. If the file
        // is missing, the next IPv4 address looks for it again.
        if (!geoip_ && QFileInfo(geoipFile_).isFile())
            geoip_ = GeoIP_open(QFile::encodeName(geoipFile_).constData(), GEOIP_STANDARD | GEOIP_SILENCE);
        if (geoip_)
            code = QString::fromLatin1(GeoIP_country_code_by_addr(static_cast<GeoIP*>(geoip_), a.constData()));
    } else {
        // The IPv6 database is expected in the same folder as the IPv4 one. It is opened and
        // closed for each address, so nothing of it outlives this call.
        const QString v6File = QFileInfo(geoipFile_).dir().filePath(QStringLiteral("GeoIPv6.dat"));
        if (GeoIP* g = QFileInfo(v6File).isFile()
                ? GeoIP_open(QFile::encodeName(v6File).constData(), GEOIP_STANDARD | GEOIP_SILENCE)
                : nullptr) {
            code = QString::fromLatin1(GeoIP_country_code_by_addr_v6(g, a.constData()));
            GeoIP_delete(g);
        }
    }
    // Reached with an empty code when the database file is missing or GeoIP knows no country for
    // the address: its null result becomes an empty string.
    if (code.isEmpty())
        return errorLine(-9986);
    auto s = db_->prepare(QStringLiteral("SELECT lat, lon, name, code FROM countries WHERE code = ?"), { code });
    if (!s->step())
        return errorLine(-9986);
    return foundLine(s->value(0).toDouble(), s->value(1).toDouble(), { s->text(2), s->text(3) });
}

} // namespace vx
