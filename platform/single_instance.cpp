// SPDX-License-Identifier: GPL-3.0-or-later

#include "single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace cifernok {
namespace {

Q_LOGGING_CATEGORY(lcInstance, "cifernok.instance")

// Qt's listen and connect refuse a path that fills the socket address up to
// its terminating zero.
constexpr qsizetype kLongestSocketPath = sizeof(sockaddr_un::sun_path) - 2;

// Nobody else can put a file into it, or swap it for one of theirs.
bool isPrivateDirectory(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Whoever can listen under the name a later start knocks on answers in the
// running copy's place, and that start ends as if the window had come to
// the front. So the socket lives only where nobody else can write: in the
// user's runtime directory, named after the data directory so that copies
// with different data directories never meet, or else in the data directory
// itself. Without either, no socket at all.
QString serverNameFor(const DataDirectory& data)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QByteArray digest = QCryptographicHash::hash(QDir(data.root()).absolutePath().toUtf8(),
                                                       QCryptographicHash::Sha256)
                                  .toHex()
                                  .left(16);
    const QString candidates[] = {
        runtime.isEmpty() ? QString()
                          : runtime + QStringLiteral("/cifernok-") + QString::fromLatin1(digest),
        data.socketPath(),
    };
    for (const QString& path : candidates) {
        if (path.isEmpty())
            continue;
        const QString directory = QFileInfo(path).absolutePath();
        if (!isPrivateDirectory(directory))
            qCInfo(lcInstance) << "no socket in" << directory
                               << ": it is not a directory of this user's alone";
        else if (QFile::encodeName(path).size() > kLongestSocketPath)
            qCInfo(lcInstance) << "no socket in" << directory << ": the path is too long for one";
        else
            return path;
    }
    qCWarning(lcInstance) << "no private directory can hold the socket: a later start cannot "
                             "bring this copy to the front";
    return {};
}

// The lock names the process that runs the drill; like the records, it is the
// owner's alone. QLockFile creates it under the umask, so the umask is
// narrowed while it does: a chmod afterwards would leave a moment in which
// others could read it.
class OwnersOnlyFiles
{
public:
    OwnersOnlyFiles()
        : m_old(::umask(077))
    {
    }
    ~OwnersOnlyFiles() { ::umask(m_old); }
    OwnersOnlyFiles(const OwnersOnlyFiles&) = delete;
    OwnersOnlyFiles& operator=(const OwnersOnlyFiles&) = delete;

private:
    mode_t m_old;
};

bool tryLockPrivately(QLockFile& lock)
{
    const OwnersOnlyFiles ownersOnly;
    return lock.tryLock(0);
}

} // namespace

SingleInstance::SingleInstance(const DataDirectory& data, std::chrono::milliseconds answerWait)
    : m_lock(data.lockPath())
    , m_answerWait(answerWait)
    , m_serverName(serverNameFor(data))
{
    // Only a dead owner makes the lock stale: a drill may run for hours.
    m_lock.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            socket->disconnectFromServer();
            if (raiseRequested)
                raiseRequested();
        }
    });
}

SingleInstance::~SingleInstance() = default;

InstanceClaim SingleInstance::claim()
{
    if (tryLockPrivately(m_lock)) {
        listen();
        return InstanceClaim::Claimed;
    }
    if (m_lock.error() != QLockFile::LockFailedError) {
        // Without a lock nothing decides; the program runs as it would alone,
        // and the records' own failures show where the directory is broken.
        qCWarning(lcInstance) << "cannot lock" << m_lock.fileName() << m_lock.error();
        return InstanceClaim::Claimed;
    }
    if (knock())
        return InstanceClaim::AnotherCopyAnswered;
    qCWarning(lcInstance) << "another copy holds" << m_lock.fileName() << "but does not answer on"
                          << m_serverName;
    return InstanceClaim::AnotherCopyDoesNotAnswer;
}

void SingleInstance::listen()
{
    if (m_serverName.isEmpty() || m_server.listen(m_serverName))
        return;
    // The socket of a crashed copy is left behind; the lock says it is dead.
    QLocalServer::removeServer(m_serverName);
    if (!m_server.listen(m_serverName))
        qCWarning(lcInstance) << "cannot listen on" << m_serverName << m_server.errorString();
}

bool SingleInstance::knock() const
{
    if (m_serverName.isEmpty())
        return false;
    const QDeadlineTimer deadline(m_answerWait);
    while (true) {
        QLocalSocket socket;
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(1000)) {
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(1000);
            return true;
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
}

} // namespace cifernok
