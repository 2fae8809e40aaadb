// The verbarix program: settles the start-up environment, shows the main window and, on exit,
// removes the work folder of the run.
#include "common/environment/Folders.h"
#include "common/environment/Startup.h"
#include "common/environment/TraceLog.h"
#include "data/DataServices.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QSaveFile>
#include <QTimer>

namespace
{

// For tests: VERBARIX_STARTUP_REPORT names a file that receives the folders and the argument list
// as settled at start, and VERBARIX_QUIT_AFTER_MS ends the program after that many milliseconds.
void writeStartupReport(const QString& path)
{
    QJsonObject o;
    o["ProgramFolder"] = vx::ProgramFolder;
    o["UserProjectFolder"] = vx::UserProjectFolder;
    o["DataFolder"] = vx::DataFolder;
    o["TempRoot"] = vx::TempRoot;
    o["WorkFolder"] = vx::WorkFolder;
    o["WorkTempFolder"] = vx::WorkTempFolder;
    o["PreviousWorkFolder"] = vx::PreviousWorkFolder;
    o["MakerDataFolder"] = vx::MakerDataFolder;
    o["SharedMakerFolder"] = vx::SharedMakerFolder;
    o["ExplorerHandover"] = vx::ExplorerHandover;
    o["ArgumentCount"] = vx::ArgumentCount;
    o["ArgumentList"] = QJsonArray::fromStringList(vx::ArgumentList);
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QJsonDocument(o).toJson());
        f.commit();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Verbarix"));
    QApplication::setApplicationVersion(QStringLiteral(VX_VERSION));

    vx::registerDataServices();
    vx::InitializeSystemUtilities();
    vx::InitializeSharedRoutines(QApplication::arguments().mid(1));

    vx::WriteTraceLog(QString());
    QDir::setCurrent(vx::ProgramFolder);
    vx::WriteTraceLog(QStringLiteral("DM2"));
    int rc = 0;
    {
        QMainWindow window;
        vx::InstallUserResources();
        window.setWindowTitle(QStringLiteral("Verbarix"));
        window.resize(1024, 700);
        vx::WriteTraceLog(QStringLiteral("Form1"));
        window.show();
        vx::WriteTraceLog(QStringLiteral("END"));

        const QString report = qEnvironmentVariable("VERBARIX_STARTUP_REPORT");
        if (!report.isEmpty())
            writeStartupReport(report);
        bool ok = false;
        const int quitAfter = qEnvironmentVariableIntValue("VERBARIX_QUIT_AFTER_MS", &ok);
        if (ok && quitAfter >= 0)
            QTimer::singleShot(quitAfter, &app, &QCoreApplication::quit);
        rc = app.exec();

        vx::FreeThesaurusFile();
        vx::RemoveWorkFolder();
    }
    vx::FinalizeSharedRoutines();
    return rc;
}
