// Lock file and local server of the single-copy rule.
#include "mainwindow/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>
#include <signal.h>

namespace vx
{

namespace
{
    // Whether the lock names a process of this machine that is gone: a lock left by a copy that was
    // killed, which could not be taken over (its removal needs a file of its own beside it, which a full
    // disk refuses).
    bool ownerIsGone(const QLockFile& lock)
    {
        qint64 pid = 0;
        QString host, application;
        if (!lock.getLockInfo(&pid, &host, &application) || pid <= 0)
            return false;
        if (!host.isEmpty() && host != QSysInfo::machineHostName())
            return false;
        return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
    }
} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent)
{
    QDir().mkpath(key);
    lockFile_ = QDir(key).filePath(QStringLiteral("Verbarix8.lock"));
    // Socket names are short and live in the temporary folder: the key's hash keeps users and
    // settings folders apart.
    const QByteArray hash = QCryptographicHash::hash(QDir(key).absolutePath().toUtf8(), QCryptographicHash::Sha1);
    serverName_ = QStringLiteral("Verbarix8-") + QString::fromLatin1(hash.toHex().left(16));
}

SingleInstance::~SingleInstance()
{
    if (server_)
        server_->close();
    if (lock_)
        lock_->unlock();
}

bool SingleInstance::acquire(const QStringList& commandLine)
{
    lock_ = std::make_unique<QLockFile>(lockFile_);
    // A lock left by a copy that crashed is taken over (the lock file records the process).
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        primary_ = true;
        listen();
        return true;
    }
    const bool heldByAnother = lock_->error() == QLockFile::LockFailedError && !ownerIsGone(*lock_);
    lock_.reset();
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (socket.waitForConnected(2000)) {
        QByteArray payload;
        QDataStream out(&payload, QIODevice::WriteOnly);
        out << commandLine;
        socket.write(payload);
        socket.waitForBytesWritten(2000);
        socket.disconnectFromServer();
        return false;
    }
    if (heldByAnother)
        return false;
    // The lock file cannot be made, or one left by a copy that is gone cannot be taken over (a full disk,
    // a settings folder we may not write), and no copy answers: this is the only copy. Saying that
    // another one runs would be wrong, and the start reports what it cannot write on its own.
    primary_ = true;
    listen();
    return true;
}

void SingleInstance::listen()
{
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(serverName_)) {
        // A socket left by a copy that crashed: this copy holds the lock, so it is stale.
        QLocalServer::removeServer(serverName_);
        server_->listen(serverName_);
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                QDataStream in(socket);
                in.startTransaction();
                QStringList commandLine;
                in >> commandLine;
                if (in.commitTransaction())
                    emit commandLineReceived(commandLine);
            });
        }
    });
}

} // namespace vx
