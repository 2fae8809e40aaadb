// verbarix-make-sample: builds the sample project package from the State of the Union data set.
// Usage: verbarix-make-sample <folder of the data set's JSON files> <package to write (.qpj)>
#include "common/environment/ProjectState.h"
#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "data/project/DataModule.h"
#include "data/sample/SampleProject.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: verbarix-make-sample <data set folder> <package.qpj>\n");
        return 2;
    }
    QString error;
    const QList<vx::SampleAddress> addresses = vx::ReadSampleAddresses(args.at(1), &error);
    if (addresses.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QString package = QFileInfo(args.at(2)).absoluteFilePath();
    QDir().mkpath(QFileInfo(package).path());
    // The working files are made in a folder of their own, as the program makes them in its work folder.
    QTemporaryDir work;
    if (!work.isValid()) {
        std::fprintf(stderr, "No temporary folder: %s\n", qPrintable(work.errorString()));
        return 1;
    }
    // A data module and project state of the tool's own: nothing else is open in this process.
    vx::ProjectState project;
    vx::ProgressState progress;
    vx::DialogReporter reporter(progress); // messages to the error output: no dialogs are installed
    vx::DataModule data(project, reporter);
    if (!vx::BuildSampleProject(data, project, addresses, work.path(), package, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s: %lld addresses\n", qPrintable(package), static_cast<long long>(addresses.size()));
    return 0;
}
