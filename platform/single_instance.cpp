// SPDX-License-Identifier: GPL-3.0-or-later

#include "single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>
#include <sys/stat.h>

namespace cifernok {
namespace {

Q_LOGGING_CATEGORY(lcInstance, "cifernok.instance")

// The socket lives in the user's private runtime directory, named after the
// data directory, so that copies with different data directories (tests,
// other users) never meet.
QString serverNameFor(const DataDirectory& data)
{
    const QByteArray digest = QCryptographicHash::hash(QDir(data.root()).absolutePath().toUtf8(),
                                                       QCryptographicHash::Sha256)
                                  .toHex()
                                  .left(16);
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    return runtime + QStringLiteral("/cifernok-") + QString::fromLatin1(digest);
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

SingleInstance::SingleInstance(const DataDirectory& data)
    : m_lock(data.lockPath())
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

bool SingleInstance::claim()
{
    if (tryLockPrivately(m_lock)) {
        listen();
        return true;
    }
    if (m_lock.error() != QLockFile::LockFailedError) {
        // Without a lock nothing decides; the program runs as it would alone,
        // and the records' own failures show where the directory is broken.
        qCWarning(lcInstance) << "cannot lock" << m_lock.fileName() << m_lock.error();
        return true;
    }
    if (!knock())
        qCWarning(lcInstance) << "another copy holds" << m_lock.fileName()
                              << "but does not answer on" << m_serverName;
    return false;
}

void SingleInstance::listen()
{
    if (m_server.listen(m_serverName))
        return;
    // The socket of a crashed copy is left behind; the lock says it is dead.
    QLocalServer::removeServer(m_serverName);
    if (!m_server.listen(m_serverName))
        qCWarning(lcInstance) << "cannot listen on" << m_serverName << m_server.errorString();
}

bool SingleInstance::knock() const
{
    // The running copy may have just taken the lock and not yet be listening.
    const QDeadlineTimer deadline(3000);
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
