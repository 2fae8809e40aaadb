// Geocoding: the batches as sent, the local gazetteer's answers, and the coordinates stored in a fixture
// project (found, errors with their texts, a failed batch that keeps the unanswered cases, "do not
// overwrite").
#include "ProjectFixture.h"
#include "TestSupport.h"

#include "ProgramProject.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/StringGrid.h"
#include "common/userio/ScriptedDialogs.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/ui/DataServices.h"
#include "engine/run/Session.h"
#include "export/Gazetteer.h"
#include "export/Geocoding.h"
#include "export/ui/GeocodingDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Separates the parts of a key. Character 29 stands between keys and between answers, character 30
// between the fields of an answer.
const QChar kPart(31);

// A service that answers every key with "longitude, latitude" = (its position, -its position) and fails
// on the batch given.
class FakeService : public GeocodingService
{
public:
    // Zero-based index of the batch that fails; -1 matches no batch, as the number of batches is
    // never negative.
    int failOnBatch = -1;
    QList<QStringList> batches;
    QString operation;
    void setHost(const QString&) override { }
    void setNamespace(const QString&) override { }
    void setProductId(const QString&) override { }
    bool connect() override { return connects; }
    void setDestination(const QString&) override { }
    void setOperation(const QString& o) override { operation = o; }
    void setParameter(const QString& name, const QString& value) override
    {
        if (name.endsWith(QLatin1String("List")))
            list = value;
    }
    bool execute() override
    {
        // setLog succeeds without being recorded, otherwise it would shift the batch numbers that
        // failOnBatch and the tests count.
        if (operation == QLatin1String("setLog"))
            return true;
        // The number of batches so far is the index of this one. The failed batch is recorded as
        // an empty list, so batches.size() counts attempts and not successes.
        if (int(batches.size()) == failOnBatch) {
            batches << QStringList();
            return false;
        }
        const QStringList keys = list.split(QChar(29));
        batches << keys;
        QStringList lines;
        // The numbers come from the key's length, not from its place in the list: "Land000" has 7
        // characters and gives longitude 7 and latitude -7.
        for (const QString& k : keys)
            lines << QStringLiteral("%1%2%3").arg(k.size()).arg(QChar(30)).arg(-double(k.size()));
        result = lines.join(QChar(29));
        return true;
    }
    QString resultAsString() override { return result; }
    QString errorMessage() override { return QStringLiteral("Service unavailable (503)"); }
    bool connects = true;
    QString list, result;
};

// The fields are name, region, country, code, latitude, longitude and population. The two Paris
// rows are told apart by country, the two Springfields by region or, without one, by population.
// Montréal is Canada's only place, so its coordinates are also the country's centre.
QList<GazetteerPlace> fixturePlaces()
{
    return {
        { "Paris", "Île-de-France", "France", "FR", 48.85341, 2.3488, 2138551 },
        { "Lyon", "Auvergne-Rhône-Alpes", "France", "FR", 45.74846, 4.84671, 472317 },
        { "Paris", "Texas", "United States", "US", 33.66094, -95.55551, 24782 },
        { "Springfield", "Illinois", "United States", "US", 39.80172, -89.64371, 116250 },
        { "Springfield", "Missouri", "United States", "US", 37.21533, -93.29824, 159498 },
        { "Montréal", "Quebec", "Canada", "CA", 45.50884, -73.58781, 1600000 },
    };
}

QString buildFixtureGazetteer(const QString& folder)
{
    const QString file = QDir(folder).filePath(QStringLiteral("gazetteer.sqlite"));
    QString error;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns one. A failed build is recorded and the path is returned all the same.
    EXPECT_TRUE(BuildGazetteer(
        file, fixturePlaces(), { { "10001", "US", 40.75065, -73.997293 } }, QStringLiteral("fixture"), &error))
        << error.toStdString();
    return file;
}

} // namespace

TEST(Geocoding, KeysQuotesAndErrorTexts)
{
    // For a city the second and third arguments are region and country, but the key puts the
    // country first: Springfield, Illinois, US becomes "Springfield|US|Illinois". An absent region
    // keeps its place as an empty last part, as in "Paris|France|". A default gives way to a
    // usable value in the row, so US stays although the default is USA.
    struct Case {
        LocationKind kind;
        const char *first, *second, *third, *default2, *default3, *expected; // "|" for character 31
    } cases[] = {
        { LocationKind::Country, " France ", "", "", "", "", "France" },
        { LocationKind::Country, "1234", "", "", "", "", "" }, // no letter: no key
        { LocationKind::PostalCode, "10001", "", "", "USA", "", "10001|USA" },
        { LocationKind::PostalCode, "10001", "US", "", "USA", "", "10001|US" },
        { LocationKind::City, "Paris", "", "", "", "France", "Paris|France|" },
        { LocationKind::City, "Springfield", "Illinois", "US", "", "", "Springfield|US|Illinois" },
        { LocationKind::Region, "Texas", "42", "", "US", "", "Texas|US" }, // a part without letters takes the default
        { LocationKind::IPAddress, "8.8.8.8", "", "", "", "", "8.8.8.8" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocationKey(c.kind, QString::fromUtf8(c.first), QString::fromUtf8(c.second),
                      QString::fromUtf8(c.third), QString::fromUtf8(c.default2), QString::fromUtf8(c.default3)),
            QString::fromUtf8(c.expected).replace(QLatin1Char('|'), kPart))
            << c.first;
    // A blank, a quote mark or an empty text calls for quotes, and quote marks inside are doubled;
    // Paris stays as it is.
    EXPECT_EQ(QuoteGeocodingKey(QStringLiteral("New York")), QStringLiteral("\"New York\""));
    EXPECT_EQ(QuoteGeocodingKey(QStringLiteral("Say \"hi\"")), QStringLiteral("\"Say \"\"hi\"\"\""));
    EXPECT_EQ(QuoteGeocodingKey(QString()), QStringLiteral("\"\""));
    EXPECT_EQ(QuoteGeocodingKey(QStringLiteral("Paris")), QStringLiteral("Paris"));
    EXPECT_EQ(GeocodingErrorText(-9992), QStringLiteral("City not found"));
    EXPECT_EQ(GeocodingErrorText(-9985), QStringLiteral("Reserved IP address"));
    EXPECT_EQ(GeocodingErrorText(-5), QStringLiteral("Unknown error"));
    // Character 30 becomes a tab and 29 a line feed. The literal is split because a digit right
    // after \x1e would be read as part of the escape.
    EXPECT_EQ(DecodeGISResult(QStringLiteral("1\x1e"
                                             "2\x1d"
                                             "3\x1e"
                                             "4")),
        QStringLiteral("1\t2\n3\t4"));
}

TEST(Geocoding, BatchesOfExactlyTheBatchSize)
{
    QStringList keys;
    // K0000 to K1200 are 1201 different keys, which makes batches of 500, 500 and 201; the second
    // one therefore starts with K0500.
    for (int i = 0; i < 1201; ++i)
        keys << QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0'));
    FakeService service;
    GeocodeAnswer a = GeocodeLocations(service, keys, LocationKind::Country, 500);
    ASSERT_EQ(service.batches.size(), 3);
    EXPECT_EQ(service.batches[0].size(), 500);
    EXPECT_EQ(service.batches[1].size(), 500);
    EXPECT_EQ(service.batches[2].size(), 201);
    EXPECT_EQ(service.batches[1].first(), QStringLiteral("K0500"));
    EXPECT_EQ(service.operation, QStringLiteral("getCountryCoordinates"));
    EXPECT_EQ(a.lines.size(), 1201);
    EXPECT_EQ(a.sent, 1201);
    EXPECT_TRUE(a.error.isEmpty());

    // The second batch fails: the first is kept, the rest never answered, the service's text kept.
    FakeService failing;
    failing.failOnBatch = 1;
    a = GeocodeLocations(failing, keys, LocationKind::Country, 500);
    // Two attempts and no third: the run stops at the failure. sent counts only the 500 keys of
    // the answered batch.
    EXPECT_EQ(failing.batches.size(), 2);
    EXPECT_EQ(a.sent, 500);
    EXPECT_EQ(a.error, QStringLiteral("Service unavailable (503)"));

    // No connection says so.
    FakeService away;
    away.connects = false;
    a = GeocodeLocations(away, keys, LocationKind::Country, 500);
    EXPECT_FALSE(a.connected);
    EXPECT_FALSE(a.error.isEmpty());
    EXPECT_TRUE(away.batches.isEmpty());
}

TEST(Gazetteer, AnswersFromTheFixture)
{
    QTemporaryDir dir;
    GazetteerService g(buildFixtureGazetteer(dir.path()));
    ASSERT_TRUE(g.connect()) << g.errorMessage().toStdString();
    // An answer begins with longitude, then latitude, and a failure puts its code in both. The
    // postal code 1001, a digit short, gets another code (-9997) than 99999, which is well formed
    // but not in the fixture (-9994); 10001-1234 is found under its first five digits. US, USA and
    // United States lead to the same country.
    struct Case {
        const char* operation;
        const char* key; // "|" for character 31
        const char* expected; // the answer's first fields
    } cases[] = {
        { "getCountryCoordinates", "Canada", "-73.587810\t45.508840\tCanada" },
        { "getCountryCoordinates", "CA", "-73.587810\t45.508840\tCanada" },
        { "getCountryCoordinates", "Narnia", "-9995\t-9995" },
        { "getCityCoordinatesEx", "Paris|France|", "2.348800\t48.853410\tParis" },
        { "getCityCoordinatesEx", "Paris|USA|", "-95.555510\t33.660940\tParis" },
        { "getCityCoordinatesEx", "Springfield|US|Illinois", "-89.643710\t39.801720\tSpringfield\tIllinois" },
        { "getCityCoordinatesEx", "Springfield|US|", "-93.298240\t37.215330\tSpringfield\tMissouri" }, // the larger
        { "getCityCoordinatesEx", "MONTREAL||", "-73.587810\t45.508840\tMontréal" }, // accents and case ignored
        { "getCityCoordinatesEx", "Parus|France|", "-9992\t-9992\tParis" }, // with its closest match
        { "getCityCoordinatesEx", "Paris|Narnia|", "-9995\t-9995" },
        { "getRegionCoordinatesEx", "Texas|United States", "-95.555510\t33.660940\tTexas" },
        { "getRegionCoordinatesEx", "Ohio|US", "-9991\t-9991" },
        { "getPostalCodeCoordinates", "10001|US", "-73.997293\t40.750650\t10001" },
        { "getPostalCodeCoordinates", "10001-1234|USA", "-73.997293\t40.750650\t10001" },
        { "getPostalCodeCoordinates", "1001|US", "-9997\t-9997" },
        { "getPostalCodeCoordinates", "99999|US", "-9994\t-9994" },
        { "getPostalCodeCoordinates", "75001|France", "-9996\t-9996" },
        { "getIPAddressCoordinates", "192.168.1.20", "-9985\t-9985" },
        { "getIPAddressCoordinates", "::1", "-9985\t-9985" },
        { "getIPAddressCoordinates", "300.1.1.1", "-9987\t-9987" },
        { "getCountryCoordinates", "", "-9999\t-9999" },
    };
    for (const Case& c : cases) {
        g.setOperation(QString::fromLatin1(c.operation));
        const QString answer = g.answerKey(QString::fromUtf8(c.key).replace(QLatin1Char('|'), kPart));
        EXPECT_TRUE(answer.startsWith(QString::fromUtf8(c.expected))) << c.key << " -> " << answer.toStdString();
    }
    // France: its places' population-weighted centre.
    g.setOperation(QStringLiteral("getCountryCoordinates"));
    const QStringList france = g.answerKey(QStringLiteral("France")).split(QLatin1Char('\t'));
    const double w1 = 2138551, w2 = 472317;
    // Latitude is the second field. Lyon's share is 472317 of 2610868, about 0.181, which pulls
    // the centre from 48.853 down to about 48.292. The tolerance leaves room for the answer's
    // rounding to six decimals.
    EXPECT_NEAR(france.value(1).toDouble(), (48.85341 * w1 + 45.74846 * w2) / (w1 + w2), 1e-6);
    // A list as the client sends it: quoted keys, one answer line each.
    g.setOperation(QStringLiteral("getCityCoordinatesEx"));
    // The first key holds a blank and is quoted with all its parts inside the quotes. The literal
    // is split before France, since F is a hexadecimal digit and would be read as part of the
    // escape \x1f.
    g.setParameter(QStringLiteral("CityList"),
        QStringLiteral("\"New York\x1fUSA\x1f\"\x1d") + QStringLiteral("Lyon\x1f") + QStringLiteral("France\x1f"));
    ASSERT_TRUE(g.execute());
    const QStringList lines = DecodeGISResult(g.resultAsString()).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("-9992"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("4.846710\t45.748460"))) << lines[1].toStdString();
    // An address of the GeoIP country database (Debian's geoip-database) is placed at its country.
    if (QFileInfo::exists(QStringLiteral("/usr/share/GeoIP/GeoIP.dat"))) {
        g.setOperation(QStringLiteral("getIPAddressCoordinates"));
        EXPECT_TRUE(g.answerKey(QStringLiteral("8.8.8.8")).contains(QStringLiteral("\tUS")))
            << g.answerKey(QStringLiteral("8.8.8.8")).toStdString();
    }
    // A name holding the characters that separate answers, fields and key parts (a damaged or foreign
    // file) is answered with spaces there: one answer a key, the next key's answer in its place.
    QTemporaryDir odd;
    const QString oddFile = QDir(odd.path()).filePath(QStringLiteral("gazetteer.sqlite"));
    QString error;
    ASSERT_TRUE(BuildGazetteer(oddFile,
        { { "Bad\x1dTown\tHere", "Nord\x1e\x1fSud", "France", "FR", 50.0, 3.0, 1000 },
            { "Lyon", "Auvergne-Rhône-Alpes", "France", "FR", 45.74846, 4.84671, 472317 } },
        {}, QStringLiteral("fixture"), &error))
        << error.toStdString();
    GazetteerService oddService(oddFile);
    ASSERT_TRUE(oddService.connect()) << oddService.errorMessage().toStdString();
    oddService.setOperation(QStringLiteral("getCityCoordinatesEx"));
    // Here only the name is quoted, not the whole key. Character 29 inside the quotes must not end
    // the key, whereas the one after the first France and its \x1f does.
    oddService.setParameter(QStringLiteral("CityList"),
        QStringLiteral("\"Bad\x1dTown\tHere\"\x1f") + QStringLiteral("France\x1f\x1d") + QStringLiteral("Lyon\x1f")
            + QStringLiteral("France\x1f"));
    ASSERT_TRUE(oddService.execute());
    const QStringList oddLines = DecodeGISResult(oddService.resultAsString()).split(QLatin1Char('\n'));
    // Exactly two lines: character 29 left as it is in the town's name would split that answer and
    // push Lyon's down.
    ASSERT_EQ(oddLines.size(), 2) << oddService.resultAsString().toStdString();
    EXPECT_TRUE(oddLines[0].startsWith(QStringLiteral("3.000000\t50.000000\tBad Town Here\tNord  Sud")))
        << oddLines[0].toStdString();
    EXPECT_TRUE(oddLines[1].startsWith(QStringLiteral("4.846710\t45.748460\tLyon"))) << oddLines[1].toStdString();
    // A missing gazetteer says so.
    GazetteerService missing(dir.filePath(QStringLiteral("none.sqlite")));
    EXPECT_FALSE(missing.connect());
    EXPECT_TRUE(missing.errorMessage().contains(QStringLiteral("not installed")));
}

namespace
{

// openProject writes a small table to the test's folder and opens it in the session; coordinates()
// reads back what a run stored, so the tests can compare the project's data and not only the
// report.
class GeocodeProjectTest : public vxtest::ProjectFixture
{
protected:
    // A row holds city and country. withCoordinates adds both variables with 9 in each record;
    // FakeService answers with opposite signs, so "9/9" read back later means that the record was
    // left alone.
    void openProject(const QList<QStringList>& rows, bool withCoordinates)
    {
        const QString table = dir.filePath(QStringLiteral("geo.dbf"));
        VfpTableFiles::create(table,
            QStringLiteral("R3C_N0,C,12;CITY,CHAR,20;COUNTRY,CHAR,20")
                + (withCoordinates ? QStringLiteral(";LATITUDE,DOUBLE,8,6,NULL;LONGITUDE,DOUBLE,8,6,NULL")
                                   : QString()));
        {
            // The inner block ends the life of this table object before the project opens the same
            // file.
            VfpTable t;
            t.open(table);
            for (const QStringList& r : rows) {
                t.append();
                t.setValue(QStringLiteral("CITY"), r.value(0));
                t.setValue(QStringLiteral("COUNTRY"), r.value(1));
                if (withCoordinates) {
                    t.setValue(QStringLiteral("LATITUDE"), 9.0);
                    t.setValue(QStringLiteral("LONGITUDE"), 9.0);
                }
                t.post();
            }
        }
        // A failed ASSERT leaves only this helper; the calling test would go on without its
        // project.
        ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), table));
    }
    // Moves the session's current record to the given one, counted from 1, and leaves it there.
    // With both variables empty the result is "/".
    QString coordinates(qint64 record)
    {
        DataModule& dm = session.data();
        dm.DataGoTo(record);
        return dm.GetStringByName(QStringLiteral("LATITUDE")).trimmed() + QLatin1Char('/')
            + dm.GetStringByName(QStringLiteral("LONGITUDE")).trimmed();
    }
};

} // namespace

TEST_F(GeocodeProjectTest, CitiesFoundAndNot)
{
    // Six records but four different keys: Paris stands in records 1 and 6, and record 4 has no
    // city and so no key.
    openProject({ { "Paris", "France" }, { "Lyon", "France" }, { "Parus", "France" }, { "", "France" },
                    { "Springfield", "US" }, { "Paris", "France" } },
        false);
    GazetteerService g(buildFixtureGazetteer(dir.path()));
    GeocodeSettings s;
    s.kind = LocationKind::City;
    s.var1 = QStringLiteral("CITY");
    s.var3 = QStringLiteral("COUNTRY");
    QString asked;
    // The function receives how many variables would be added and how many replaced, and its
    // return value says whether to go on. The table was made without coordinates, hence 2 and 0.
    const GeocodeReport r = GeocodeProject(g, session.data(), session.project(), s, [&](int a, int b) {
        asked = QStringLiteral("Add %1 and replace %2 variables?").arg(a).arg(b);
        return true;
    });
    ASSERT_TRUE(r.ran) << r.error.toStdString();
    EXPECT_EQ(asked, QStringLiteral("Add 2 and replace 0 variables?"));
    // Locations count different keys, cases count records: 3 keys are found for records 1, 2, 5
    // and 6, and Parus fails for record 3. Record 4 is in neither count.
    EXPECT_EQ(r.locationsFound, 3); // Paris, Lyon, Springfield
    EXPECT_EQ(r.locationsNotFound, 1); // Parus
    EXPECT_EQ(r.casesFound, 4);
    EXPECT_EQ(r.casesNotFound, 1);
    ASSERT_EQ(r.failures.size(), 1);
    EXPECT_EQ(r.failures[0].record, 3);
    // The row is made of the key's parts, the error text and the closest match, whose three fields
    // are joined by line breaks into one cell.
    const QStringList row = GeocodingFailureRow(LocationKind::City, r.failures[0], 2);
    EXPECT_EQ(row, (QStringList { "Parus", "France", "City not found", "Paris\r\nÎle-De-France\r\nFrance" }));
    EXPECT_EQ(GeocodingFailureHeader(LocationKind::City, false),
        (QStringList { "City", "Country", "Error", "Closest Match" }));
    EXPECT_EQ(coordinates(1), QStringLiteral("48.85341/2.3488"));
    EXPECT_EQ(coordinates(4), QStringLiteral("/")) << "no city: cleared";
    // No region is given, so the larger Springfield is taken: Missouri with 159498 people before
    // Illinois with 116250.
    EXPECT_EQ(coordinates(5), QStringLiteral("37.21533/-93.29824"));

    // "View" lists the failure; "Keep" hands the list to the report store, which a bare table has not.
    GeocodingResultsDialog results(session, r, s);
    QStringList shownRow;
    results.failureListShown = [&](QDialog& list) {
        auto* grid = list.findChild<StringGrid*>(QStringLiteral("EGrid"));
        ASSERT_NE(grid, nullptr);
        for (int c = 0; c < grid->colCount(); ++c)
            shownRow << grid->cell(c, 1);
        list.findChild<QPushButton*>(QStringLiteral("KeepBtn"))->click();
        // The zero timer puts accept into the event loop, so the list is closed after this
        // function has returned and not from inside it.
        QTimer::singleShot(0, &list, &QDialog::accept);
    };
    results.ViewBtnClick();
    EXPECT_EQ(shownRow, row);
    EXPECT_TRUE(dialogs.shownTexts().contains(QStringLiteral("No report file is open; open a project first.")));
}

// "Do not overwrite existing values" is offered once both coordinate variables exist, also when the window
// made them itself the last time it was shown (it stayed grey until a name was edited).
TEST_F(GeocodeProjectTest, DoNotOverwriteIsOfferedOnceTheCoordinatesExist)
{
    openProject({ { "Paris", "France" } }, false);
    GeocodingDialog d(session);
    d.show();
    EXPECT_FALSE(d.isDoNotOverwrite->isEnabled());
    // The same window is hidden and shown again with no name edited in between, so the second show
    // has to look for the variables anew.
    d.hide();
    for (const char* name : { "LATITUDE", "LONGITUDE" })
        ASSERT_EQ(session.data().CreateVariable(
                      session.project(), QString(), QLatin1String(name), QStringLiteral("Double,8,6,NULL")),
            0);
    // The window must name the two variables just created; with other names the state of the box
    // would say nothing about them.
    ASSERT_EQ(d.LatitudeVarName->text(), QStringLiteral("LATITUDE"));
    ASSERT_EQ(d.LongitudeVarName->text(), QStringLiteral("LONGITUDE"));
    d.show();
    EXPECT_TRUE(d.isDoNotOverwrite->isEnabled());
}

TEST_F(GeocodeProjectTest, AFailedBatchKeepsTheUnansweredCasesAndDoNotOverwrite)
{
    QList<QStringList> rows;
    // Land000 to Land500 are 501 different keys, one more than fits in a batch of 500, so the
    // second batch holds Land500 alone and is the one that fails.
    for (int i = 0; i < 501; ++i)
        rows << QStringList { QString(), QStringLiteral("Land%1").arg(i, 3, 10, QLatin1Char('0')) };
    openProject(rows, true);
    FakeService failing;
    failing.failOnBatch = 1;
    GeocodeSettings s;
    s.kind = LocationKind::Country;
    s.var1 = QStringLiteral("COUNTRY");
    // Agrees only to 0 variables to add and 2 to replace, so any other count would refuse the run
    // instead of passing unnoticed.
    GeocodeReport r
        = GeocodeProject(failing, session.data(), session.project(), s, [](int a, int b) { return a == 0 && b == 2; });
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.casesFound, 500);
    EXPECT_EQ(r.casesNotSent, 1);
    EXPECT_EQ(r.locationsNotSent, 1);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("Service unavailable (503)"))) << r.error.toStdString();
    ASSERT_EQ(r.failures.size(), 1);
    EXPECT_EQ(r.failures[0].key, QStringLiteral("Land500"));
    EXPECT_EQ(GeocodingFailureRow(LocationKind::Country, r.failures[0], 1), (QStringList { "Land500", "Not sent" }));
    EXPECT_EQ(coordinates(1), QStringLiteral("-7/7")); // "Land000": 7 characters
    EXPECT_EQ(coordinates(501), QStringLiteral("9/9")) << "never answered: kept";

    // "Do not overwrite": no question; only the case without coordinates is sent.
    FakeService second;
    // By now records 1 to 500 hold fetched values and record 501 still has 9/9, so no record lacks
    // coordinates: there is no key to send and nothing to ask about.
    s.doNotOverwrite = true;
    bool asked = false;
    r = GeocodeProject(second, session.data(), session.project(), s, [&](int, int) {
        asked = true;
        return true;
    });
    EXPECT_FALSE(asked);
    ASSERT_EQ(second.batches.size(), 0) << "every case has its coordinates";
}

// A Stata file keeps its edits waiting until it is written whole: when it cannot be written, the
// coordinates are not reported as stored.
TEST_F(GeocodeProjectTest, AStataFileThatCannotBeWrittenIsReported)
{
    if (!vxtest::pythonHasModule(QStringLiteral("pandas")))
        GTEST_SKIP() << "python3-pandas is not installed";
    const QString folder = dir.filePath(QStringLiteral("stata"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/geo.dta");
    const auto w = vxtest::runPython(QStringLiteral(R"PY(
import sys
import pandas as pd
pd.DataFrame({"CITY": ["Paris", "Lyon"], "COUNTRY": ["France", "France"], "LATITUDE": [9.0, 9.0],
              "LONGITUDE": [9.0, 9.0]}).to_stata(sys.argv[1], write_index=False, version=118)
)PY"),
        { path });
    ASSERT_EQ(w.exitCode, 0) << w.err.toStdString();
    // Static, because XDG_RUNTIME_DIR keeps pointing at this folder after the test; a local one
    // would be deleted while the variable still names it.
    static QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    registerDataServices(vxtest::programProject(session));
    CloseThefile(vxtest::programProject(session));
    session.data().setDataMode(DataMode::Stata);
    // The destructor runs on each way out of the test, GTEST_SKIP and a failed ASSERT included. It
    // clears the immutable flag first, since the temporary folder could not be removed with it,
    // then closes the file and returns the session to table mode. The last line drops the mark of
    // edits that were not written.
    struct Back {
        QString folder;
        vx::Session& session;
        ~Back()
        {
            QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("-i"), folder });
            CloseThefile(vxtest::programProject(session));
            session.data().setDataMode(DataMode::Table);
            session.project().StataDataChanged = false;
        }
    } back { folder, session };
    // The file is opened before its folder is locked, so that only the later save meets the
    // restriction.
    session.data().OpenDataFile(path);
    ASSERT_EQ(session.data().DataRecordCount(), 2);
    // The file's folder takes no new file (root included, through the immutable flag).
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    // chattr needs the rights to set the flag and a file system that knows it. Its exit code is
    // not read, because the probe shows whether the folder really refuses new files.
    QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("+i"), folder });
    QFile probe(folder + QStringLiteral("/probe"));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        GTEST_SKIP() << "the folder cannot be made read-only here";
    }

    GazetteerService g(buildFixtureGazetteer(dir.path()));
    GeocodeSettings s;
    s.kind = LocationKind::City;
    s.var1 = QStringLiteral("CITY");
    s.var3 = QStringLiteral("COUNTRY");
    const GeocodeReport r = GeocodeProject(g, session.data(), session.project(), s, [](int, int) { return true; });
    // The flag goes first, since the permissions of an immutable folder cannot be changed.
    QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("-i"), folder });
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(r.error.contains(QStringLiteral("cannot be saved"))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QStringLiteral("geo.dta"))) << r.error.toStdString();
}
