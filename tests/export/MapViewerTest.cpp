// The map viewer: the fixture's hand-over files read into points with their items' markers, a shapefile
// (written with shapelib) and the picture drawn; the mapping dialog writes the files and a second viewer
// is refused.
#include "ProjectFixture.h"
#include "TestSupport.h"

#include "ProgramProject.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/ui/ProgramWindows.h"
#include "common/userio/ScriptedDialogs.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "engine/run/Session.h"
#include "export/MapHandover.h"
#include "export/ui/GeocodingDialog.h"
#include "export/ui/MappingDialog.h"
#include "export/ui/viewer/MapViewer.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/ProgramSettings.h"

#include <shapefil.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// The viewer's lock file lives in the temporary folder, which every program on the machine shares:
// another test holding it (or a viewer someone runs) would make these tests see a viewer running.
// Each test takes a temporary folder of its own, which the viewers it starts inherit (per test, not
// per test program: the tests of one program may run side by side, forked from one server).
struct OwnTemporaryFolder {
    // Members are initialised in this order and before the constructor's body, so the old value is
    // read and the folder made before TMPDIR changes.
    QByteArray before = qgetenv("TMPDIR");
    QTemporaryDir dir;
    OwnTemporaryFolder() { qputenv("TMPDIR", dir.path().toLocal8Bit()); }
    // The body runs before the members are destroyed, so TMPDIR points away from the folder by the
    // time QTemporaryDir removes it.
    ~OwnTemporaryFolder()
    {
        // qgetenv gives an empty array for an unset variable as well as for an empty one; both end
        // up unset.
        if (before.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", before);
    }
};

// Case 3 carries both items and so yields two points at one place; case 4 has no coordinates and
// yields none. The table stops before "Paragraph".
const QList<QStringList> kHitGrid {
    { "Case #", "Text", "Keywords", "Case description", "LATITUDE", "LONGITUDE", "Paragraph" },
    { "1", "Taxes rise", "ECONOMY", "Case 1", "38.9", "-77.0", "1" },
    { "2", "Peace now", "WAR", "Case 2", "48.85", "2.35", "1" },
    { "3", "Jobs", "ECONOMY; WAR", "Case 3", "51.5", "-0.12", "2" },
    { "4", "No place", "WAR", "Case 4", "", "", "1" },
};

// Every line gets a CR LF, the last one too, in UTF-8.
void writeLines(const QString& path, const QStringList& lines)
{
    QByteArray b;
    for (const QString& l : lines)
        b += l.toUtf8() + "\r\n";
    vxtest::writeFile(path, b);
}

// A minimal set-up that each test may extend before writing it. The coordinate fields match the
// grid's columns, and the markers stand in the order of the items. 16711680 is 0xFF0000, which is
// blue because red sits in the low byte.
MapIniSettings fixtureIni()
{
    MapIniSettings s;
    s.items = { QStringLiteral("ECONOMY"), QStringLiteral("WAR") };
    s.coordinates = MapCoordinates::LatLong;
    s.coordinateFields = { QStringLiteral("LATITUDE"), QStringLiteral("LONGITUDE") };
    s.hint = { QStringLiteral("Case description"), QStringLiteral("Text") };
    s.retrievalHeaders = { QStringLiteral("Text"), QStringLiteral("Keywords"), QStringLiteral("Case description") };
    s.markers = { QStringLiteral("0\t255\t12\t12632256\t0"),
        QStringLiteral("1\t16711680\t12\t12632256\t0") }; // red squares, blue circles
    return s;
}

// Counts exact matches of the colour with the alpha byte masked off, so the image format does not
// matter. Blended pixels at a smooth edge do not count, which is why callers compare against lower
// bounds.
int countColor(const QImage& image, QRgb rgb)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF))
                ++n;
    return n;
}

} // namespace

// Takes the hand-over along its whole way: the writers of the export side produce the files, the
// viewer's reader turns them into points and shapes, and the widget's picture is checked by
// counting coloured pixels.
TEST(MapViewer, ReadsTheHandoverAndDrawsTheMarkers)
{
    const OwnTemporaryFolder ownTemporaryFolder;
    QTemporaryDir dir;
    MapIniSettings s = fixtureIni();
    // A shapefile of one square around the points.
    const QString shp = dir.filePath(QStringLiteral("gis/world.shp"));
    // SHPCreate makes files but no folders, so the folder has to exist first.
    QDir().mkpath(dir.filePath(QStringLiteral("gis")));
    {
        SHPHandle h = SHPCreate(QFile::encodeName(shp).constData(), SHPT_POLYGON);
        ASSERT_NE(h, nullptr);
        // A shapefile ring is closed by repeating its first vertex, so the four corners take five
        // points.
        double x[] = { -90, 10, 10, -90, -90 }, y[] = { 30, 30, 60, 60, 30 };
        SHPObject* o = SHPCreateSimpleObject(SHPT_POLYGON, 5, x, y, nullptr);
        // Index -1 appends the object as a new shape.
        SHPWriteObject(h, -1, o);
        SHPDestroyObject(o);
        // Closing the handle completes the files on disk, so it has to come before the reader
        // opens them.
        SHPClose(h);
    }
    // Only the bare file name goes into the ini; the folder is handed to ReadMapHandover
    // separately.
    s.vectorFile = QStringLiteral("world.shp");
    writeLines(dir.filePath(QStringLiteral("GISTemp.ini")), MapIniLines(s));
    // The table is not passed to the reader, which gets the ini's path alone, so both files must
    // lie side by side under these names.
    writeLines(dir.filePath(QStringLiteral("GISTemp.tab")), MarkerTableLines(kHitGrid, s.items, false));
    const MapData data
        = ReadMapHandover(dir.filePath(QStringLiteral("GISTemp.ini")), dir.filePath(QStringLiteral("gis")));
    EXPECT_TRUE(data.error.isEmpty()) << data.error.toStdString();
    // Points are grouped by item and then follow the cases: positions 0 and 1 are ECONOMY, 2 and 3
    // are WAR. The indexes below rely on this order, and on the count being right.
    ASSERT_EQ(data.points.size(), 4) << "ECONOMY: cases 1 and 3; WAR: cases 2 and 3";
    EXPECT_EQ(data.skipped, 1) << "case 4 has no coordinates";
    // The point is x, y and thus longitude first, the reverse of the order in coordinateFields.
    EXPECT_EQ(data.points[0].at, QPointF(-77.0, 38.9));
    EXPECT_EQ(data.points[0].item, 0);
    // The hint joins the values of the hint columns by a line feed, in the order the settings list
    // them.
    EXPECT_EQ(data.points[0].hint, QStringLiteral("Case 1\nTaxes rise"));
    EXPECT_EQ(data.points[2].item, 1);
    EXPECT_EQ(data.points[3].at, QPointF(-0.12, 51.5));
    EXPECT_EQ(data.points[3].item, 1);
    ASSERT_EQ(data.shapes.size(), 1);
    // The closing vertex is kept, so the square still has five points.
    EXPECT_EQ(data.shapes[0].size(), 5);

    MapView view(data);
    view.resize(800, 500);
    // The map spans every point and the shapefile.
    const QRectF bounds = view.mapBounds();
    for (const MapPoint& p : data.points)
        EXPECT_TRUE(bounds.contains(p.at)) << p.at.x() << "," << p.at.y();
    // The edges are compared as "at least this far", which leaves room for a margin around the
    // data.
    EXPECT_LE(bounds.left(), -90.0);
    EXPECT_GE(bounds.right(), 10.0);
    // QRectF's bottom is the larger y, so in map units it is the northern edge, latitude 60.
    EXPECT_GE(bounds.bottom(), 60.0);
    // grab() paints the widget into a pixmap without the window being shown.
    const QImage shot = view.grab().toImage();
    // Red squares (255 is red in the Windows colour numbers) and blue circles, on the map and in the legend.
    EXPECT_GT(countColor(shot, qRgb(255, 0, 0)), 200);
    // The two points of case 3 share a place, so one marker can cover part of the other; the
    // bounds leave room for that.
    EXPECT_GT(countColor(shot, qRgb(0, 0, 255)), 2 * 80);
    EXPECT_GT(countColor(shot, qRgb(250, 248, 235)), 1000) << "the shapefile's polygon";
}

// Runs the real program twice, first to completion with a picture as its result, then against a
// lock that this test holds in place of another viewer.
TEST(MapViewer, TheProgramRefusesASecondCopy)
{
    const OwnTemporaryFolder ownTemporaryFolder;
    const QString program = vxtest::binaryPath(QStringLiteral("src/app/mapvane"));
    // The path is in the message because a program that was not built would otherwise look like a
    // failure of the viewer.
    ASSERT_TRUE(QFileInfo::exists(program)) << program.toStdString();
    QTemporaryDir dir;
    MapIniSettings s = fixtureIni();
    writeLines(dir.filePath(QStringLiteral("GISTemp.ini")), MapIniLines(s));
    writeLines(dir.filePath(QStringLiteral("GISTemp.tab")), MarkerTableLines(kHitGrid, s.items, true));
    // A picture of the viewer's window.
    QProcess p;
    // The environment is read at this moment, after ownTemporaryFolder has set TMPDIR, so the
    // viewer uses the test's own folder.
    p.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    // With --screenshot the program writes the picture to the given path and ends by itself, which
    // the wait below depends on.
    p.start(program,
        { dir.filePath(QStringLiteral("GISTemp.ini")), QStringLiteral("--screenshot"),
            dir.filePath(QStringLiteral("map.png")) });
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QImage shot(dir.filePath(QStringLiteral("map.png")));
    // QImage is null when the file is missing or unreadable, and counting in it would only report
    // zero pixels.
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(countColor(shot, qRgb(255, 0, 0)), 100);
    // While another copy holds the lock, a second one says so and ends.
    QLockFile lock(MapViewerLockFile());
    // A timeout of 0 does not wait. It succeeds only if the first viewer, which has ended by now,
    // left no lock behind.
    ASSERT_TRUE(lock.tryLock(0));
    EXPECT_TRUE(IsMapViewerRunning());
    QProcess second;
    second.start(program, { dir.filePath(QStringLiteral("GISTemp.ini")) });
    ASSERT_TRUE(second.waitForFinished(30000));
    // The refusal is told by exit code 1 and the text on standard error, unlike the 0 of the run
    // above.
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(second.readAllStandardError().contains("Mapvane already running!"));
}

namespace
{
// Opens a project whose table has coordinate and date variables, as the dialog's choices depend on
// them.
class MappingDialogTest : public vxtest::ProjectFixture
{
    // As a member it is set up before SetUp runs and lasts through TearDown, so the lock file's
    // path stays the same for the whole test.
    const OwnTemporaryFolder ownTemporaryFolder;

protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        const QString table = dir.filePath(QStringLiteral("map.dbf"));
        // LATITUDE and LONGITUDE make the dialog offer that kind of coordinates, and WHEN is the
        // only date variable, expected later as DATES=WHEN.
        VfpTableFiles::create(table,
            QStringLiteral(
                "R3C_N0,C,12;DOC,MEMO,4,NULL;LATITUDE,DOUBLE,8,6,NULL;LONGITUDE,DOUBLE,8,6,NULL;WHEN,DATE,8,NULL"));
        {
            // The table object is gone at the end of this scope, before the project opens the
            // file.
            VfpTable t;
            t.open(table);
            t.append();
            t.post();
        }
        ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), table));
    }
    void TearDown() override
    {
        ProjectFixture::TearDown();
        session.optionStore().reset();
    }

    // Settings loaded from a file reach the dialog through this object, so both must be given the
    // same one. GoogleTest builds a new fixture for each test, so each starts with a fresh state.
    MainState mainState;
};
} // namespace

// Both hooks are replaced, so the dialog's own work is tested without a search or a second
// process: which data it asks for, what it writes, and which path it hands to the viewer.
TEST_F(MappingDialogTest, OkWritesTheHandoverFilesAndStartsTheViewer)
{
    MappingDialog dialog(session, mainState);
    // The second list is what the dialog offers, the third what is selected; PEACE is only offered
    // and must not reach the retrieval.
    dialog.setItems(1, { QStringLiteral("ECONOMY"), QStringLiteral("WAR"), QStringLiteral("PEACE") },
        { QStringLiteral("ECONOMY"), QStringLiteral("WAR") });
    // Latitude and longitude exist, projected coordinates do not.
    ASSERT_EQ(dialog.CoordinateList->count(), 2);
    EXPECT_EQ(dialog.CoordinateList->currentText(), QStringLiteral("Latitude & longitude"));
    QStringList asked;
    int level = -1;
    // Called from within OkBtnClick, it records the request and answers with the fixed grid,
    // whatever was asked for.
    dialog.retrieve = [&](const QStringList& items, int l, const QStringList& variables) {
        asked = items + variables;
        level = l;
        return kHitGrid;
    };
    QString started;
    dialog.startViewer = [&](const QString& ini) {
        started = ini;
        return true;
    };
    ASSERT_TRUE(dialog.OkBtnClick());
    // The coordinate variables are asked for along with the items, since the table needs their
    // values for every hit.
    EXPECT_EQ(asked, (QStringList { "ECONOMY", "WAR", "LATITUDE", "LONGITUDE" }));
    // The 1 given to setItems arrives here unchanged.
    EXPECT_EQ(level, 1) << "paragraphs";
    const QString ini = QDir(session.program().WorkFolder).filePath(QStringLiteral("GISTemp.ini"));
    EXPECT_EQ(started, ini);
    const QString text = QString::fromUtf8(vxtest::readFile(ini));
    // The escape \x1f ends before the W because W is no hex digit; an item starting with A to F
    // would need the literal split.
    EXPECT_TRUE(text.contains(QStringLiteral("TOPICS=ECONOMY\x1fWAR\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("COORDINATE FIELDS=LATITUDE\x1fLONGITUDE\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("DATES=WHEN\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("[MARKERS]\r\nECONOMY=0\t")));
    const QString tab = QString::fromUtf8(
        vxtest::readFile(QDir(session.program().WorkFolder).filePath(QStringLiteral("GISTemp.tab"))));
    EXPECT_TRUE(tab.startsWith(QStringLiteral("CASE_NO\tTEXT\tKEYWORDS\tCASE_DESCR\tLATITUDE\tLONGITUDE\r\n")))
        << tab.toStdString();

    // A viewer that runs already: nothing is written again.
    QFile::remove(ini);
    QLockFile lock(MapViewerLockFile());
    // The test itself holds the lock and so plays the running viewer.
    ASSERT_TRUE(lock.tryLock(0));
    EXPECT_FALSE(dialog.OkBtnClick());
    EXPECT_TRUE(dialogs.shownTexts().contains(QStringLiteral("Mapvane already running!")));
    EXPECT_FALSE(QFileInfo::exists(ini));
}

// The dialogs' choices travel through the settings files: "GIS Mapping" wins once a run over the
// project's MAPPING section and is written back; "Geocoding" holds the geocoding dialog's kind, names
// and overwrite choice.
TEST_F(MappingDialogTest, SettingsFilesCarryTheMappingAndGeocodingChoices)
{
    // The project says on and the settings file below says off, so the checkbox tells which of the
    // two was used.
    session.settings().writeProjectOption(
        QStringLiteral("MAPPING"), QStringLiteral("CASE DESCRIPTOR"), QStringLiteral("1"));
    const QString file = dir.filePath(QStringLiteral("gis.ini"));
    {
        IniFile ini(file);
        ini.writeString(
            QStringLiteral("GIS Mapping"), QStringLiteral("Coordinates"), QStringLiteral("Latitude & longitude"));
        ini.writeBool(QStringLiteral("GIS Mapping"), QStringLiteral("Case descriptor"), false);
        ini.writeBool(QStringLiteral("GIS Mapping"), QStringLiteral("Sentence"), true);
        ini.writeInteger(QStringLiteral("Geocoding"), QStringLiteral("Type"), 2);
        ini.writeString(QStringLiteral("Geocoding"), QStringLiteral("Latitude"), QStringLiteral("LAT2"));
        ini.writeBool(QStringLiteral("Geocoding"), QStringLiteral("Overwrite"), true);
        // Saved explicitly, because LoadProgramSettings reads the file from disk.
        ini.save();
    }
    LoadProgramSettings(settingsTarget(session, mainState), file, false);

    MappingDialog dialog(session, mainState);
    dialog.setItems(1, { QStringLiteral("WAR") }, { QStringLiteral("WAR") });
    EXPECT_FALSE(dialog.isCaseDesc->isChecked()) << "the settings file wins over the project's section";
    EXPECT_TRUE(dialog.isSentence->isChecked());
    EXPECT_FALSE(dialog.isParagraph->isChecked());
    EXPECT_TRUE(dialog.isTopicName->isChecked()) << "a key the file does not hold leaves the control alone";
    // This differs from the file's false, so a second reading of the file would undo it and be
    // noticed.
    dialog.isCaseDesc->setChecked(true);
    dialog.setItems(1, { QStringLiteral("WAR") }, { QStringLiteral("WAR") });
    EXPECT_TRUE(dialog.isCaseDesc->isChecked()) << "only the first opening of a run reads the settings file";

    // A second change, this time to a key the file never held; it must still be written at the
    // end.
    dialog.isTopicName->setChecked(false);
    dialog.retrieve = [](const QStringList&, int, const QStringList&) { return kHitGrid; };
    dialog.startViewer = [](const QString&) { return true; };
    // Accepting the dialog is what passes its choices on to the settings saved below.
    ASSERT_TRUE(dialog.OkBtnClick());

    GeocodingDialog geocoding(session);
    geocoding.show();
    EXPECT_EQ(geocoding.GeocodingType->currentIndex(), 2);
    EXPECT_EQ(geocoding.LatitudeVarName->text(), QStringLiteral("LAT2"));
    // The file has no longitude name, so the dialog's own default stays.
    EXPECT_EQ(geocoding.LongitudeVarName->text(), QStringLiteral("LONGITUDE"));
    EXPECT_TRUE(geocoding.isDoNotOverwrite->isChecked());
    geocoding.hide();

    // A separate file, so the values found in it come from the program's state and cannot be left
    // over from gis.ini.
    const QString out = dir.filePath(QStringLiteral("out.ini"));
    SaveProgramSettings(settingsTarget(session, mainState), out);
    const IniFile written(out);
    const QString gis = QStringLiteral("GIS Mapping");
    EXPECT_EQ(
        written.readString(gis, QStringLiteral("Coordinates"), QString()), QStringLiteral("Latitude & longitude"));
    // The defaults in these reads are the opposite of what is expected, so a missing key fails
    // instead of passing unseen.
    EXPECT_TRUE(written.readBool(gis, QStringLiteral("Case descriptor"), false));
    EXPECT_FALSE(written.readBool(gis, QStringLiteral("Topic Name"), true));
    EXPECT_TRUE(written.readBool(gis, QStringLiteral("Sentence"), false));
    EXPECT_EQ(written.readInteger(QStringLiteral("Geocoding"), QStringLiteral("Type"), -1), 2);
    EXPECT_EQ(
        written.readString(QStringLiteral("Geocoding"), QStringLiteral("Latitude"), QString()), QStringLiteral("LAT2"));
}

// The lists show their choices in the user's language; the settings and the hand-over file hold the
// untranslated keys, and a key stored in one language selects the same choice in another.
TEST_F(MappingDialogTest, ChoicesAreStoredByKeyWhateverTheListsShow)
{
    MappingDialog dialog(session, mainState);
    dialog.setItems(1, { QStringLiteral("WAR") }, { QStringLiteral("WAR") });
    ASSERT_EQ(dialog.CoordinateList->count(), 2);
    // As a French interface shows them.
    dialog.CoordinateList->setItemText(0, QStringLiteral("Aucune"));
    dialog.CoordinateList->setItemText(1, QStringLiteral("Latitude et longitude"));
    dialog.BaseMapList->setItemText(0, QStringLiteral("Aucune"));
    dialog.ShapefileList->setItemText(0, QStringLiteral("Aucune"));
    dialog.CoordinateList->setCurrentIndex(1);
    dialog.BaseMapList->setCurrentIndex(0);
    // A coordinate kind is chosen, which is what enables the button; the last lines test the
    // reverse.
    EXPECT_TRUE(dialog.OkBtn->isEnabled());
    dialog.retrieve = [](const QStringList&, int, const QStringList&) { return kHitGrid; };
    dialog.startViewer = [](const QString&) { return true; };
    ASSERT_TRUE(dialog.OkBtnClick());
    const Settings& settings = session.settings();
    EXPECT_EQ(settings.readProjectOption(QStringLiteral("MAPPING"), QStringLiteral("COORDINATE LIST")),
        QStringLiteral("Latitude & longitude"));
    // "None" is stored as a key like the others, although the list shows "Aucune".
    EXPECT_EQ(
        settings.readProjectOption(QStringLiteral("MAPPING"), QStringLiteral("BASE MAP")), QStringLiteral("None"));
    EXPECT_EQ(
        settings.readProjectOption(QStringLiteral("MAPPING"), QStringLiteral("VECTOR FILE")), QStringLiteral("None"));
    const QString ini = QString::fromUtf8(
        vxtest::readFile(QDir(session.program().WorkFolder).filePath(QStringLiteral("GISTemp.ini"))));
    // The number is derived from the key: "Latitude & longitude" gives 1, also with the French
    // text on display.
    EXPECT_TRUE(ini.contains(QStringLiteral("COORDINATES=1\r\n"))) << ini.toStdString();
    // The settings keep "None", but the hand-over file leaves the line out.
    EXPECT_FALSE(ini.contains(QStringLiteral("BASE MAP="))) << "no base map chosen";

    // "None" chosen: the button stays off whatever the item reads.
    dialog.CoordinateList->setCurrentIndex(0);
    EXPECT_FALSE(dialog.OkBtn->isEnabled());
}
