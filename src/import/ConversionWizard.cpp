// The document conversion wizard's hand-over.
#include "import/ConversionWizard.h"

#include "common/environment/ProgramState.h"
#include "common/settings/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace vx
{

namespace
{
    // Both sides of the hand-over between the program and its conversion wizard, which communicate
    // through one key of a shared settings file. RunConversionWizard deletes the key, runs the
    // wizard and then reads the key again; WriteConversionDataFile writes it as its last step,
    // once the data file is there. The key's presence is therefore the sign of success, and the
    // order of these steps must be kept.
    const QString kOptions = QStringLiteral("OPTIONS");
    const QString kDataFile = QStringLiteral("DATA FILE");
    const QString kSettingsName = QStringLiteral("RAVOZEZ.INI");
} // namespace

QString ConversionSettingsFile(const ProgramState& program)
{
    // The file name is appended directly, so the folders must end with their separator.
    const QString maker = program.MakerDataFolder + kSettingsName;
    if (!program.MakerDataFolder.isEmpty() && QFileInfo::exists(maker))
        return maker;
    return program.ProgramFolder + kSettingsName;
}

bool WriteConversionDataFile(const QStringList& files, const DocumentListOptions& options, const QString& dataFile,
    const QString& settingsFile, const DocumentFileReader& read, const DocumentProgress& progress,
    DocumentListResult& result, QString* error)
{
    // The table writer takes a base name: "list.DBF" becomes "list", and the key below then names
    // "list.dbf".
    QString base = dataFile;
    if (base.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
        base.chop(4);
    if (!WriteDocumentListTable(
            files, options, base, read, progress, [] {}, result, error))
        return false;
    // A table without cases counts as a failure, so its name is not handed over.
    if (result.cases == 0) {
        if (error)
            *error = QCoreApplication::translate("vx::ConversionWizard", "No document could be converted.");
        return false;
    }
    try {
        IniFile ini(settingsFile);
        ini.writeString(kOptions, kDataFile, base + QStringLiteral(".dbf"));
        ini.save();
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

QString RunConversionWizard(const QString& wizardProgram, const QString& settingsFile)
{
    try {
        IniFile ini(settingsFile);
        // The file is saved only when there was a key to delete.
        if (ini.valueExists(kOptions, kDataFile)) {
            ini.deleteKey(kOptions, kDataFile);
            ini.save();
        }
    } catch (const std::exception&) {
        // An older data file would be taken for the wizard's answer.
        return QString();
    }
    QProcess p;
    p.setWorkingDirectory(QFileInfo(wizardProgram).absolutePath());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kConversionSettingsVariable), settingsFile);
    p.setProcessEnvironment(env);
    // The wizard's output goes to the program's own channels instead of piling up in QProcess.
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(wizardProgram, {});
    if (!p.waitForStarted(10000))
        return QString();
    // The wizard is the user's: no time limit, but the program's windows keep painting meanwhile.
    while (p.state() != QProcess::NotRunning) {
        // When the application is shutting down nobody is left to take the answer, so the wizard
        // is ended too.
        if (QCoreApplication::closingDown()) {
            p.kill();
            p.waitForFinished(5000);
            return QString();
        }
        // User input is handled here as well, so the program's windows can be operated before this
        // function returns.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Waiting up to 30 ms in each round keeps the loop from taking a whole processor.
        p.waitForFinished(30);
    }
    // Read anew, since the wizard changed the file from another process. Its exit code is not
    // looked at: a wizard closed without a result leaves no key, which gives an empty text.
    const IniFile ini(settingsFile);
    return ini.readString(kOptions, kDataFile, QString()).trimmed();
}

} // namespace vx
