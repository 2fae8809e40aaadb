// The update check over HTTP(S) with Qt Network, and its log.
#include "mainwindow/program/UpdateCheck.h"

#include "common/environment/ProgramState.h"
#include "common/files/AtomicFile.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"

#include <QDateTime>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <algorithm>

namespace vx
{

namespace
{
    // A control file is a few lines; anything larger is not one.
    constexpr qint64 kControlFileLimit = 64 * 1024;
} // namespace

// Fetches a small INI text over HTTP or HTTPS, compares the version in it with the running one and
// tells the outcome through signals and a log. start() checks the address and sends the request;
// finished() takes the reply, parses it, stores the date and compares. reply_ links the two: it is
// set while a request is under way, and cancel() aborts through it. Status texts pass through
// report(), which writes the log before it emits.
bool parseUpdateControlFile(const QByteArray& text, UpdateInfo& info)
{
    IniFile ini;
    ini.parse(QString::fromUtf8(text));
    info.version = ini.readString(QStringLiteral("Verbarix"), QStringLiteral("Version"), QString()).trimmed();
    info.page = ini.readString(QStringLiteral("Verbarix"), QStringLiteral("Page"), QString()).trimmed();
    // info is already filled here, so a caller has to look at the result before using it.
    if (info.version.isEmpty())
        return false;
    // Every part has to be a whole number: "8.1.0" passes, while "8..1" and "8.1b" fail on the
    // parts "" and "1b". compareVersions() would otherwise read such parts as 0.
    for (const QString& part : info.version.split(QLatin1Char('.'))) {
        bool ok = false;
        part.toInt(&ok);
        if (!ok)
            return false;
    }
    return true;
}

int compareVersions(const QString& a, const QString& b)
{
    const QStringList pa = a.split(QLatin1Char('.')), pb = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        // value(i) past the end gives an empty string, which toInt() turns into 0. So "8.1" equals
        // "8.1.0", and "8.2" beats "8.1.5" at the second part, 2 against 1.
        const int x = pa.value(i).toInt(), y = pb.value(i).toInt();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

QString updateAddress(const Settings& settings)
{
    return settings.readString(QStringLiteral("OPTIONS"), QStringLiteral("Update address"), QString()).trimmed();
}

QString UpdateCheck::logFile(const ProgramState& program)
{
    // The name is appended without a separator, so MakerDataFolder has to end with one.
    return program.MakerDataFolder + QStringLiteral("WUPDATE.LOG");
}

UpdateCheck::UpdateCheck(const ProgramState& program, QObject* parent)
    : QObject(parent)
    , program_(program)
    , network_(new QNetworkAccessManager(this))
{
}

UpdateCheck::~UpdateCheck()
{
    if (reply_)
        reply_->abort();
}

void UpdateCheck::report(const QString& text, int code)
{
    // The log keeps every status line, dated as "dd/mm/yyyy hh:nn".
    if (!program_.MakerDataFolder.isEmpty()) {
        QByteArray log;
        QFile f(logFile(program_));
        if (f.open(QIODevice::ReadOnly))
            log = f.readAll();
        f.close();
        // Line breaks inside the text become spaces, which keeps one entry to one line of the log.
        log += (QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")) + QLatin1Char(' ')
            + QString(text).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '))
            + QLatin1Char('\n'))
                   .toUtf8();
        WriteFileAtomically(logFile(program_), log);
    }
    emit status(text, code);
}

void UpdateCheck::start(const QString& given, const QString& currentVersion)
{
    current_ = currentVersion;
    const QString address = given.trimmed();
    const QUrl url(address, QUrl::StrictMode);
    // Tested before the URL, since an empty address would otherwise get the less helpful message
    // about http and https.
    if (address.isEmpty()) {
        report(tr("No update address is set (\"Update address\" of [OPTIONS] in the program settings)."), Failed);
        return;
    }
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        report(tr("The update address \"%1\" is not an http or https address.").arg(address), Failed);
        return;
    }
    fileName_ = url.fileName();
    report(tr("Connecting to %1").arg(url.host()), Progress);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Verbarix"));
    request.setTransferTimeout(30000);
    reply_ = network_->get(request);
    connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        // Qt gives a total of -1 when the size is unknown; listeners get 0 instead.
        emit fileProgress(fileName_, std::max<qint64>(total, 0), received);
        if (received > kControlFileLimit && reply_)
            reply_->abort();
    });
    connect(reply_, &QNetworkReply::finished, this, &UpdateCheck::finished);
}

void UpdateCheck::cancel()
{
    // Aborting makes the reply emit its finished signal, so finished() clears reply_ and reports
    // the cancellation. Without a running request nothing happens.
    if (reply_)
        reply_->abort();
}

void UpdateCheck::finished()
{
    QNetworkReply* reply = reply_;
    // Cleared before any report, so running() is already false when a listener gets the final
    // status.
    reply_ = nullptr;
    if (!reply)
        return;
    // This slot runs inside the reply's own signal, so the reply is deleted later, from the event
    // loop.
    reply->deleteLater();
    const int http = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        report(tr("Update check cancelled"), Failed);
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        report(QStringLiteral("%1: %2").arg(reply->url().toString(), reply->errorString()), Failed);
        return;
    }
    // One byte beyond the limit is asked for: 65537 bytes read mean the file is too large, while
    // exactly 65536 are still accepted.
    const QByteArray body = reply->read(kControlFileLimit + 1);
    UpdateInfo info;
    if (body.size() > kControlFileLimit || !parseUpdateControlFile(body, info)) {
        report(tr("%1 (HTTP %2) is not an update control file.").arg(reply->url().toString()).arg(http), Failed);
        return;
    }
    try {
        // An empty settings path takes the same way out as a failed save: the date is skipped and
        // the comparison below still runs.
        if (program_.ProgramSettingsFile.isEmpty())
            throw SettingsWriteError(program_.ProgramSettingsFile);
        IniFile ini(program_.ProgramSettingsFile);
        ini.writeString(QStringLiteral("VerbarixUpdate"), QStringLiteral("Date"),
            QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy")));
        ini.save();
    } catch (const SettingsWriteError&) {
        // The date of the last check is a convenience; the check itself succeeded.
    }
    if (compareVersions(info.version, current_) > 0) {
        // Sent before the final status, so a listener knows the version and page by the time
        // Finished arrives. An equal or older version goes to the other branch.
        emit newerVersion(info.version, info.page);
        report(tr("Version %1 is available: %2").arg(info.version, info.page), Finished);
    } else {
        report(tr("No new version available"), NoNewVersion);
    }
}

} // namespace vx
