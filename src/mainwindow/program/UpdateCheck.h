// The update check: reads a small control file of ours from the address in the settings and reports
// whether a newer version exists. It never downloads or installs program files.
#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;

namespace vx
{

// The control file, an INI text:
//   [Verbarix]
//   Version=8.1.0
//   Page=https://.../download
struct ProgramState;
class Settings;

struct UpdateInfo {
    QString version;
    QString page;
};
// False when the text holds no version.
bool parseUpdateControlFile(const QByteArray& text, UpdateInfo& info);
// Compares dotted versions part by part as numbers ("8.10" > "8.9"); missing parts count as 0.
int compareVersions(const QString& a, const QString& b);

// The address of the control file: "Update address" of section "OPTIONS" in the settings.
QString updateAddress(const Settings& settings);

class UpdateCheck : public QObject
{
    Q_OBJECT
public:
    // Status codes as the dialog answers them.
    enum Code { Progress = 1, Failed = 2, Finished = 3, NoNewVersion = 4 };

    // The log and the date of the last check go into the user's folders of `program`, which outlives
    // the check.
    explicit UpdateCheck(const ProgramState& program, QObject* parent = nullptr);
    ~UpdateCheck() override;
    // Starts reading the control file at the address; currentVersion is the running program's.
    void start(const QString& address, const QString& currentVersion);
    void cancel();
    bool running() const { return reply_ != nullptr; }
    // The log "WUPDATE.LOG" in the user's settings folder (MakerDataFolder).
    static QString logFile(const ProgramState& program);

signals:
    void status(const QString& text, int code);
    // A file being read: its name, size (0 when unknown) and the bytes so far.
    void fileProgress(const QString& fileName, qint64 size, qint64 position);
    // A newer version than the running one is announced, with its page.
    void newerVersion(const QString& version, const QString& page);

private:
    void finished();
    void report(const QString& text, int code);

    const ProgramState& program_;
    QNetworkAccessManager* network_ = nullptr;
    QPointer<QNetworkReply> reply_;
    QString current_;
    QString fileName_;
};

} // namespace vx
