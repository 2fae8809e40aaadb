// One copy of the program at a time, per user: a lock file in the user's settings folder and a local
// server. A second copy finds the lock, hands its command line to the first copy through the server
// and is told to end.
#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class QLocalServer;
class QLockFile;

namespace vx
{

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // key: what identifies the user's copy of the program (the settings folder).
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock. False when another copy holds it; the command line has then been sent to it.
    // When the lock file cannot be made at all, the copy that answers on the server is the other one;
    // without an answer this copy runs as the only one.
    bool acquire(const QStringList& commandLine);
    bool isPrimary() const { return primary_; }
    QString lockFileName() const { return lockFile_; }
    QString serverName() const { return serverName_; }

signals:
    // The first copy received the command line of a second start.
    void commandLineReceived(const QStringList& commandLine);

private:
    void listen();
    QString lockFile_;
    QString serverName_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    bool primary_ = false;
};

} // namespace vx
