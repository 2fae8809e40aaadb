// The map viewer program: started by the mapping dialog with the hand-over INI file; one copy per user.
//   mapvane <GISTemp.ini> [--gis <GIS folder>] [--screenshot <picture.png>]
#include "export/MapHandover.h"
#include "export/ui/viewer/MapViewer.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

#include <cstdio>

// Parses the arguments, reads the hand-over into one MapData and passes it to a MapView that fills
// the main window. A normal run holds a lock file for as long as the window is open and returns 1
// at once when another copy has it; too few arguments return 2. A screenshot run ignores the lock,
// saves a picture of the window and quits by itself.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mapvane"));
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: mapvane <GISTemp.ini> [--screenshot <picture.png>]\n");
        return 2;
    }
    const qsizetype shotAt = args.indexOf(QStringLiteral("--screenshot"));
    const QString screenshot = shotAt > 0 ? args.value(shotAt + 1) : QString();
    QLockFile lock(vx::MapViewerLockFile());
    if (screenshot.isEmpty() && !lock.tryLock(0)) {
        std::fprintf(stderr, "Mapvane already running!\n");
        return 1;
    }
    // The GIS resource folder (base maps and shapefiles), handed over by the program.
    const qsizetype gisAt = args.indexOf(QStringLiteral("--gis"));
    const QString gis = gisAt > 0 ? args.value(gisAt + 1) : QString();
    const QString gazetteer = QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("gazetteer.sqlite"));
    vx::MapData data = vx::ReadMapHandover(args[1], gis, gazetteer);
    // Taken out before data is moved into the view below; afterwards its members can't be relied
    // on.
    const QString error = data.error;
    const int points = int(data.points.size());
    const int skipped = data.skipped;
    QMainWindow window;
    window.setWindowTitle(
        QCoreApplication::translate("MapViewer", "Mapvane - %1").arg(QDir::toNativeSeparators(args[1])));
    auto* view = new vx::MapView(std::move(data), &window);
    window.setCentralWidget(view);
    window.statusBar()->showMessage(error.isEmpty()
            ? QCoreApplication::translate("MapViewer", "%1 points, %2 without coordinates").arg(points).arg(skipped)
            : error);
    window.resize(1000, 700);
    if (!screenshot.isEmpty()) {
        window.show();
        // The delay lets the event loop show and paint the window before the grab; the captured
        // locals stay alive because main is still inside exec().
        QTimer::singleShot(200, &window, [&] {
            window.grab().save(screenshot);
            app.quit();
        });
    } else {
        window.show();
    }
    return app.exec();
}
