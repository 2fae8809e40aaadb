// The map viewer's hand-over files: field names, golden "GISTemp.ini" and "GISTemp.tab" from a fixture
// hit grid, the returned "GISTemp.GEO" stored in a project, and the generated markers.
#include "ProjectFixture.h"
#include "TestSupport.h"

#include "ProgramProject.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/ui/ProgramWindows.h"
#include "common/userio/ScriptedDialogs.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "export/MapHandover.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

// Each row pins one step of the naming: letters go to upper case, a run of other characters
// becomes one underscore, a leading digit and a trailing underscore go, ten characters stay, and
// reserved words get an underscore. So "Doc #" ends as DOC, while "Case #" becomes CASE and then
// CASE_.
TEST(MapHandover, FieldNames)
{
    struct Case {
        const char* text;
        const char* name;
    } cases[] = {
        { "2nd Quarter", "ND_QUARTER" },
        { "ORDER", "ORDER_" },
        { "Doc #", "DOC" },
        { "Case #", "CASE_" },
        { "Text segment", "TEXT_SEGME" },
        { "Keywords", "KEYWORDS" },
        { "a--b", "A_B" },
        { "7", "7" }, // one character stays
        { "values", "VALUES_" },
        { "", "" },
    };
    // The input text is streamed because EXPECT goes on after a failure, so the message has to
    // tell which row broke.
    for (const Case& c : cases)
        EXPECT_EQ(MakeMapFieldName(QString::fromUtf8(c.text)), QString::fromUtf8(c.name)) << c.text;
    EXPECT_EQ(ProjectionCode(QStringLiteral("WGS 84 / UTM zone 33N (EPSG:32633)")), QStringLiteral("32633"));
    // A null and an empty QString compare equal, so either one passes as "no code".
    EXPECT_EQ(ProjectionCode(QStringLiteral("no code")), QString());
}

TEST(MapHandover, GoldenIniAndTable)
{
    MapIniSettings s;
    s.publicFileName = QStringLiteral("/data/speeches.qpj");
    s.items = { QStringLiteral("ECONOMY"), QStringLiteral("WAR") };
    s.coordinates = MapCoordinatesOf(QStringLiteral("Latitude & longitude"));
    s.coordinateFields = { QStringLiteral("LATITUDE"), QStringLiteral("LONGITUDE") };
    s.defaultCountry = QStringLiteral("USA");
    s.projection = QStringLiteral("WGS 84 (EPSG:4326)");
    // The switch is written inverted: disabled true becomes INTERNET=False.
    s.internetDisabled = true;
    // "None" yields no BASE MAP line at all, as the expected list below shows.
    s.baseMap = QStringLiteral("None");
    s.hint = { QStringLiteral("Case #"), QStringLiteral("Keywords"), QStringLiteral("PARTY"), QStringLiteral("Text") };
    // These headers become FIELD NAMES after a fixed CASE_NO, each through the field naming, so
    // the last "Case #" appears as CASE_. The hint headers above are written unchanged.
    s.retrievalHeaders = { QStringLiteral("Text"), QStringLiteral("Keywords"), QStringLiteral("Case #") };
    s.dateVariables = { QStringLiteral("DATE") };
    // Markers pair with the items by position, the first with ECONOMY. The tab-separated parts are
    // symbol, colour, size, outline colour and outline flag; 65280 is 0x00FF00, green.
    s.markers = { QStringLiteral("0\t255\t8\t12632256\t0"), QStringLiteral("1\t65280\t8\t12632256\t0") };
    // The unit separator joins the entries of a list inside one ini value, so names may hold
    // blanks, commas or semicolons.
    const QString u = QStringLiteral("\x1f");
    // The list comparison covers order and the blank line between the sections, so moving a key in
    // the writer fails here too.
    const QStringList expected {
        "[MAPPING]",
        "PUBLIC FILE NAME=/data/speeches.qpj",
        "TOPICS=ECONOMY" + u + "WAR",
        "COORDINATES=1",
        "COORDINATE FIELDS=LATITUDE" + u + "LONGITUDE",
        "DEFAULT COUNTRY=USA",
        "PROJECTION=4326",
        "INTERNET=False",
        "PLOT POINT=ECONOMY" + u + "WAR",
        "HINT=Case #" + u + "Keywords" + u + "PARTY" + u + "Text",
        "FIELD NAMES=CASE_NO" + u + "TEXT" + u + "KEYWORDS" + u + "CASE_",
        "CASE FIELD=Case #",
        "TOPIC FIELD=Matching",
        "DATES=DATE",
        "",
        "[MARKERS]",
        "ECONOMY=0\t255\t8\t12632256\t0",
        "WAR=1\t65280\t8\t12632256\t0",
    };
    EXPECT_EQ(MapIniLines(s), expected);

    // The hit grid: case, text, keywords, case descriptor, an extra variable, then "Paragraph" and after.
    const QList<QStringList> grid {
        { "Case #", "Text", "Keywords", "Case description", "LATITUDE", "Paragraph", "Words" },
        { "12", "Taxes \"rise\"", "ECONOMY", "Obama 2012", "38.9", "1", "10" },
        { "12", "Jobs grow", "ECONOMY; WAR", "Obama 2012", "38.9", "3", "8" },
        { "12", "Trade", "ECONOMY", "Obama 2012", "38.9", "5", "4" },
        { "13", "Peace", "WAR", "Bush 2003", "40.1", "2", "6" },
    };
    const QString t = QStringLiteral("\t");
    // With true, hits merge per item and case. ECONOMY joins the three texts of case 12 with "
    // [...] ", and WAR gets a line of its own from the middle hit. Values with blanks are quoted
    // and inner quotes doubled; "Paragraph" and the columns after it are dropped.
    EXPECT_EQ(MarkerTableLines(grid, s.items, true),
        (QStringList { "CASE_NO" + t + "TEXT" + t + "KEYWORDS" + t + "CASE_DESCR" + t + "LATITUDE",
            "12" + t + "\"Taxes \"\"rise\"\" [...] Jobs grow [...] Trade\"" + t + "ECONOMY" + t + "\"Obama 2012\"" + t
                + "38.9",
            "12" + t + "\"Jobs grow\"" + t + "\"ECONOMY; WAR\"" + t + "\"Obama 2012\"" + t + "38.9",
            "13" + t + "Peace" + t + "WAR" + t + "\"Bush 2003\"" + t + "40.1" }));
    // Four lines are the header and the three ECONOMY hits of case 12; the WAR hit of case 13 is
    // not asked for.
    EXPECT_EQ(MarkerTableLines(grid, { QStringLiteral("ECONOMY") }, false).size(), 4) << "one line per hit";
}

TEST(MapHandover, GeneratedMarkers)
{
    MarkerGeneration g;
    g.palette = QStringLiteral("Victorian");
    // Fifteen is more than the 7 symbols and the 11 colours, so both cycles are seen to start
    // again.
    const QStringList m = GenerateMarkers(15, g);
    ASSERT_EQ(m.size(), 15);
    QStringList symbols, colors;
    // The palette's colours as Windows colour numbers (red in the low byte).
    auto bgr = [](quint32 rgb) { return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF); };
    QList<quint32> victorian;
    for (quint32 rgb : { 0x5DA5A1, 0xC45331, 0xE79609, 0xF6E84A, 0xB1A2A7, 0xC9A784, 0x8C7951, 0xD8CDB7, 0x086553,
             0xF7D87B, 0x016484 })
        victorian << bgr(rgb);
    for (const QString& marker : m) {
        const QStringList f = marker.split(QLatin1Char('\t'));
        // The parts are indexed up to f[4] below, so a wrong count must end the test at once.
        ASSERT_EQ(f.size(), 5);
        symbols << f[0];
        // Colours are compared as palette positions; one outside the palette would show up as -1
        // in the joined text.
        colors << QString::number(victorian.indexOf(f[1].toUInt()));
        EXPECT_EQ(f[2], QStringLiteral("8"));
        EXPECT_EQ(f[4], QStringLiteral("0"));
    }
    EXPECT_EQ(symbols.join(QLatin1Char(',')), QStringLiteral("0,1,2,3,4,5,6,0,1,2,3,4,5,6,0"));
    // Symbol and colour advance together but wrap at 7 and 11, so marker 7 repeats symbol 0 with a
    // different colour.
    EXPECT_EQ(colors.join(QLatin1Char(',')), QStringLiteral("0,1,2,3,4,5,6,7,8,9,10,0,1,2,3"));

    // Returns the colour of the zero-based marker k out of count, with the order left at its
    // default.
    auto colorOf = [](const QString& palette, int count, int k) {
        MarkerGeneration s;
        s.palette = palette;
        return GenerateMarkers(count, s).value(k).section(QLatin1Char('\t'), 1, 1).toUInt();
    };
    // "Excel" (22, no multiple of 7) uses all 22 colours; a 14-colour palette uses 13.
    EXPECT_EQ(colorOf(QStringLiteral("Excel"), 23, 21), bgr(0xFF99CC));
    // Index 22 is the 23rd marker, so the palette has wrapped to its first colour.
    EXPECT_EQ(colorOf(QStringLiteral("Excel"), 23, 22), bgr(0x9999FF));
    EXPECT_EQ(colorOf(QStringLiteral("Modern"), 14, 12), bgr(0x996699));
    // With 14 colours, twice the 7 symbols, each colour would keep meeting the same symbol. At 13
    // the pairs shift, and index 13 is back at the first colour.
    EXPECT_EQ(colorOf(QStringLiteral("Modern"), 14, 13), bgr(0xFF9966)) << "the 14th colour is left out";

    // "Symbols first" and "Colors first".
    g.order = MarkerOrder::SymbolsFirst;
    // The first seven markers use up the symbols in one colour, so the eighth has symbol 0 and the
    // second colour.
    EXPECT_EQ(
        GenerateMarkers(8, g).last().section(QLatin1Char('\t'), 0, 1), QStringLiteral("0\t%1").arg(bgr(0xC45331)));
    g.order = MarkerOrder::ColorsFirst;
    // Eleven colours pass with symbol 0, so the twelfth marker has symbol 1 and the first colour.
    EXPECT_EQ(
        GenerateMarkers(12, g).last().section(QLatin1Char('\t'), 0, 1), QStringLiteral("1\t%1").arg(bgr(0x5DA5A1)));

    // White without outline gets the silver outline.
    g.palette = QStringLiteral("Mac OS");
    g.order = MarkerOrder::SymbolsAndColors;
    // 16777215 is 0xFFFFFF and 12632256 is 0xC0C0C0; the final 1 switches the outline on.
    EXPECT_EQ(GenerateMarkers(1, g).first(), QStringLiteral("0\t16777215\t8\t12632256\t1"));
}

namespace
{
class SaveGeocodesTest : public vxtest::ProjectFixture
{
protected:
};
} // namespace

TEST_F(SaveGeocodesTest, TheViewersCoordinatesAreStored)
{
    const QString table = dir.filePath(QStringLiteral("geo.dbf"));
    VfpTableFiles::create(table, QStringLiteral("R3C_N0,C,12;CITY,CHAR,20;COUNTRY,CHAR,20"));
    {
        // The inner scope ends the table object before the project opens the same file.
        VfpTable t;
        t.open(table);
        // Only the first element names std::pair: the list's type is deduced from it, since bare
        // braces deduce nothing.
        for (const auto& [city, country] :
            { std::pair { "Paris", "France" }, { "Lyon", "France" }, { "Atlantis", "Sea" }, { "Nowhere", "X" } }) {
            t.append();
            t.setValue(QStringLiteral("CITY"), QString::fromUtf8(city));
            t.setValue(QStringLiteral("COUNTRY"), QString::fromUtf8(country));
            t.post();
        }
    }
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), table));
    const QString geo = dir.filePath(QStringLiteral("GISTemp.GEO"));
    // The second line is the number looked up in keys. Each later line holds the key values joined
    // by semicolons, then latitude and longitude after tabs; a line without tabs is passed over.
    vxtest::writeFile(geo,
        "not read\r\n5\r\nParis;France\t48.85\t2.35\r\nLyon;France\t45.75\t4.85\r\nAtlantis;Sea\t-9999\t-9999\r\nbad "
        "line\r\n");
    const QHash<int, QStringList> keys { { 5, { QStringLiteral("CITY"), QStringLiteral("COUNTRY") } } };
    // No: nothing stored.
    EXPECT_FALSE(SaveGeocodes(session.data(), session.project(), geo, keys, [] { return false; }).stored);
    // A refusal must come before any change to the project, so not even the variable may exist.
    EXPECT_FALSE(session.data().fields().FieldExists(QStringLiteral("LATITUDE")));
    const SaveGeocodesResult r = SaveGeocodes(session.data(), session.project(), geo, keys, [] { return true; });
    ASSERT_TRUE(r.stored) << r.message.toStdString();
    // Paris and Lyon count; Atlantis has only -9999 and Nowhere is not in the file.
    EXPECT_EQ(r.cases, 2);
    DataModule& dm = session.data();
    dm.DataGoTo(2);
    EXPECT_DOUBLE_EQ(dm.GetFloatByName(QStringLiteral("LATITUDE")), 45.75);
    EXPECT_DOUBLE_EQ(dm.GetFloatByName(QStringLiteral("LONGITUDE")), 4.85);
    dm.DataGoTo(3);
    EXPECT_TRUE(dm.GetStringByName(QStringLiteral("LATITUDE")).trimmed().isEmpty()) << "-9999 leaves the case";

    // Fewer than two lines store nothing.
    vxtest::writeFile(geo, "one line\r\n");
    // The callback agrees this time, so the refusal can only come from the file's content.
    EXPECT_FALSE(SaveGeocodes(session.data(), session.project(), geo, keys, [] { return true; }).stored);
    EXPECT_FALSE(ParseGeoFile("x").valid);
    // A byte order mark and bare line feeds are accepted. The x after \xBF also ends the escape,
    // as it is no hex digit; a letter from a to f would be read into it.
    EXPECT_EQ(ParseGeoFile("\xEF\xBB\xBFx\n6\nFrance\t46.5\t2.5\n").locations.size(), 1);
}
