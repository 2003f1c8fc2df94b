// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/single_instance.h"
#include "support/file_bytes.h"
#include "support/process_events.h"

#include "support/case_names.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace cifernok;

namespace {

using test::PrintTo;

// The pid of a process that has certainly ended.
qint64 deadPid()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// What a crashed copy leaves behind: a socket file nobody listens on.
void leaveDeadSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    ASSERT_LT(static_cast<std::size_t>(name.size()), sizeof address.sun_path);
    std::copy(name.begin(), name.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));
}

// A later start that knocks once: nothing is about to listen.
constexpr std::chrono::milliseconds kNoWait{0};

// Lays out a lock as a copy that crashed left it.
void leaveCrashedCopysLock(const DataDirectory& data)
{
    writeFileBytes(data.lockPath(), QStringLiteral("%1\ncifernok\n%2\n")
                                        .arg(deadPid())
                                        .arg(QSysInfo::machineHostName())
                                        .toUtf8());
}

mode_t modeOf(const QString& path)
{
    struct stat info = {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

// The umask most desktops give: alone, it leaves new files readable by all.
class CommonUmask
{
public:
    CommonUmask()
        : m_old(::umask(022))
    {
    }
    ~CommonUmask() { ::umask(m_old); }

private:
    mode_t m_old;
};

// Sets an environment variable for one test, and puts back what was there.
class ScopedVariable
{
public:
    explicit ScopedVariable(const char* name)
        : m_name(name)
        , m_wasSet(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
    }
    ~ScopedVariable()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

    void set(const QString& value) const { qputenv(m_name, QFile::encodeName(value)); }
    void unset() const { qunsetenv(m_name); }

private:
    const char* m_name;
    bool m_wasSet;
    QByteArray m_old;
};

// Nobody but its owner may put a file into it.
bool isPrivateDirectory(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink() && info.ownerId() == ::geteuid() &&
           !(info.permissions() & (QFile::WriteGroup | QFile::WriteOther));
}

} // namespace

// How the runtime directory fails to hold the socket.
enum class UnfitRuntime
{
    OpenToOthers,       // XDG_RUNTIME_DIR writable by all; Qt's fallback taken
    UnsetFallbackTaken, // no XDG_RUNTIME_DIR; Qt's fallback taken
    TooDeep,            // private, but a socket path in it does not fit
};

// Each test has its own runtime directory and its own temp directory, open to
// everybody as /tmp is, so that no socket meets the user's own.
class SingleInstanceTest : public ::testing::Test
{
protected:
    SingleInstanceTest()
    {
        m_runtimeDir.set(makeDirectory(QStringLiteral("run"), 0700));
        m_tempDir.set(makeDirectory(QStringLiteral("tmp"), 01777));
    }

    QString makeDirectory(const QString& name, mode_t mode) const
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(QDir().mkpath(path)) << path.toStdString();
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
        return path;
    }

    void makeRuntimeUnfit(UnfitRuntime how) const
    {
        switch (how) {
        case UnfitRuntime::OpenToOthers:
            m_runtimeDir.set(makeDirectory(QStringLiteral("open-run"), 0777));
            takeQtsFallback();
            break;
        case UnfitRuntime::UnsetFallbackTaken:
            m_runtimeDir.unset();
            takeQtsFallback();
            break;
        case UnfitRuntime::TooDeep:
            m_runtimeDir.set(makeDirectory(QStringLiteral("run/") + QString(100, u'd'), 0700));
            break;
        }
    }

    // Where Qt looks when XDG_RUNTIME_DIR is unfit, made first by someone
    // else. Another user's directory would not be ours; this one is left open
    // to all, which Qt refuses as well.
    void takeQtsFallback() const
    {
        const passwd* user = ::getpwuid(::geteuid());
        makeDirectory(QStringLiteral("tmp/runtime-") +
                          QString::fromLocal8Bit(user ? user->pw_name : ""),
                      0777);
    }

    QTemporaryDir m_dir;
    DataDirectory m_data{m_dir.path() + QStringLiteral("/cifernok")};
    ScopedVariable m_runtimeDir{"XDG_RUNTIME_DIR"};
    ScopedVariable m_tempDir{"TMPDIR"};
};

TEST_F(SingleInstanceTest, ASecondStartKnocksAndTouchesNothing)
{
    SingleInstance running(m_data);
    int raised = 0;
    running.raiseRequested = [&] { ++raised; };
    ASSERT_EQ(running.claim(), InstanceClaim::Claimed);

    SingleInstance second(m_data);
    EXPECT_EQ(second.claim(), InstanceClaim::AnotherCopyAnswered);
    processEventsUntil([&] { return raised > 0; });
    EXPECT_EQ(raised, 1);

    // Nothing but the running copy's lock lies in the data directory.
    EXPECT_EQ(QDir(m_data.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral(".cifernok.lock")});
}

TEST_F(SingleInstanceTest, EveryLaterStartKnocksAgain)
{
    SingleInstance running(m_data);
    int raised = 0;
    running.raiseRequested = [&] { ++raised; };
    ASSERT_EQ(running.claim(), InstanceClaim::Claimed);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(SingleInstance(m_data).claim(), InstanceClaim::AnotherCopyAnswered);
    processEventsUntil([&] { return raised == 3; });
    EXPECT_EQ(raised, 3);
}

TEST_F(SingleInstanceTest, TheNextStartAfterTheEndRuns)
{
    {
        SingleInstance first(m_data);
        ASSERT_EQ(first.claim(), InstanceClaim::Claimed);
    }
    SingleInstance next(m_data);
    EXPECT_EQ(next.claim(), InstanceClaim::Claimed);
}

TEST_F(SingleInstanceTest, ACrashedCopysLockAndSocketAreTakenOver)
{
    leaveCrashedCopysLock(m_data);
    SingleInstance running(m_data);
    leaveDeadSocket(running.serverName());

    int raised = 0;
    running.raiseRequested = [&] { ++raised; };
    ASSERT_EQ(running.claim(), InstanceClaim::Claimed);
    EXPECT_EQ(SingleInstance(m_data).claim(), InstanceClaim::AnotherCopyAnswered);
    processEventsUntil([&] { return raised > 0; });
    EXPECT_EQ(raised, 1);
}

// A copy that hangs, or one whose socket went missing: the later start must
// not end as if it had been brought to the front.
TEST_F(SingleInstanceTest, ALiveHolderThatDoesNotListenDoesNotAnswer)
{
    QLockFile holder(m_data.lockPath());
    ASSERT_TRUE(holder.tryLock(0));
    EXPECT_EQ(SingleInstance(m_data, kNoWait).claim(), InstanceClaim::AnotherCopyDoesNotAnswer);
    EXPECT_EQ(QDir(m_data.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral(".cifernok.lock")});
}

TEST_F(SingleInstanceTest, CopiesWithOtherDataDirectoriesDoNotMeet)
{
    QTemporaryDir otherDir;
    SingleInstance first(m_data);
    SingleInstance other(DataDirectory(otherDir.path()));
    EXPECT_EQ(first.claim(), InstanceClaim::Claimed);
    EXPECT_EQ(other.claim(), InstanceClaim::Claimed);
}

struct LockCase
{
    const char* name;
    std::function<void(const DataDirectory&)> before;
};

class LockMode : public SingleInstanceTest, public testing::WithParamInterface<LockCase>
{
};

// The lock tells which process runs the drill; like the records, it is the
// owner's alone.
TEST_P(LockMode, IsTheOwnersAlone)
{
    const CommonUmask umask;
    GetParam().before(m_data);
    SingleInstance running(m_data);
    ASSERT_EQ(running.claim(), InstanceClaim::Claimed);
    EXPECT_EQ(modeOf(m_data.lockPath()), 0600u);
}

INSTANTIATE_TEST_SUITE_P(SingleInstance, LockMode,
                         testing::Values(LockCase{"FirstStart", [](const DataDirectory&) {}},
                                         LockCase{"AfterACrash", leaveCrashedCopysLock}),
                         test::byName);

struct UnfitRuntimeCase
{
    const char* name;
    UnfitRuntime how;
};

class UnfitRuntimeDirectory : public SingleInstanceTest,
                              public testing::WithParamInterface<UnfitRuntimeCase>
{
protected:
    UnfitRuntimeDirectory() { makeRuntimeUnfit(GetParam().how); }

    // The name the socket had in the open temp directory, which anybody
    // could compute from the data directory's path.
    QString guessableName() const
    {
        const QByteArray digest = QCryptographicHash::hash(
            QDir(m_data.root()).absolutePath().toUtf8(), QCryptographicHash::Sha256);
        return m_dir.filePath(QStringLiteral("tmp/cifernok-") +
                              QString::fromLatin1(digest.toHex().left(16)));
    }
};

TEST_P(UnfitRuntimeDirectory, LaterStartsKnockInAPrivateDirectory)
{
    SingleInstance running(m_data);
    int raised = 0;
    running.raiseRequested = [&] { ++raised; };
    ASSERT_EQ(running.claim(), InstanceClaim::Claimed);
    EXPECT_TRUE(isPrivateDirectory(QFileInfo(running.serverName()).absolutePath()))
        << running.serverName().toStdString();

    EXPECT_EQ(SingleInstance(m_data).claim(), InstanceClaim::AnotherCopyAnswered);
    processEventsUntil([&] { return raised > 0; });
    EXPECT_EQ(raised, 1);
}

// Another user listening under the guessable name would answer in the
// running copy's place, and the second start would end as if it had been
// brought to the front.
TEST_P(UnfitRuntimeDirectory, AStrangersSocketInTheTempDirectoryHearsNothing)
{
    QLocalServer stranger;
    ASSERT_TRUE(stranger.listen(guessableName())) << stranger.errorString().toStdString();
    // A copy that holds the lock but could not listen.
    QLockFile holder(m_data.lockPath());
    ASSERT_TRUE(holder.tryLock(0));

    EXPECT_EQ(SingleInstance(m_data, kNoWait).claim(), InstanceClaim::AnotherCopyDoesNotAnswer);
    EXPECT_FALSE(stranger.waitForNewConnection(0));
}

INSTANTIATE_TEST_SUITE_P(
    SingleInstance, UnfitRuntimeDirectory,
    testing::Values(UnfitRuntimeCase{"OpenToOthers", UnfitRuntime::OpenToOthers},
                    UnfitRuntimeCase{"UnsetFallbackTaken", UnfitRuntime::UnsetFallbackTaken},
                    UnfitRuntimeCase{"TooDeep", UnfitRuntime::TooDeep}),
    test::byName);

struct SocketPathCase
{
    const char* name;
    qsizetype length; // of the socket's path in the data directory, in bytes
    InstanceClaim laterStart;
};

class SocketInTheDataDirectory : public SingleInstanceTest,
                                 public testing::WithParamInterface<SocketPathCase>
{
};

// Qt refuses a socket path that fills the socket address to its end.
TEST_P(SocketInTheDataDirectory, ListensOnlyWhereThePathFits)
{
    makeRuntimeUnfit(UnfitRuntime::OpenToOthers);
    const QString prefix = m_dir.filePath(QStringLiteral("data-"));
    const qsizetype socketName =
        QFile::encodeName(m_data.socketPath()).size() - QFile::encodeName(m_data.root()).size();
    const qsizetype padding = GetParam().length - QFile::encodeName(prefix).size() - socketName;
    ASSERT_GT(padding, 0) << "the temp directory's path is too long for this test";
    const DataDirectory data(prefix + QString(padding, u'x'));
    ASSERT_EQ(QFile::encodeName(data.socketPath()).size(), GetParam().length);

    SingleInstance running(data);
    int raised = 0;
    running.raiseRequested = [&] { ++raised; };
    ASSERT_EQ(running.claim(), InstanceClaim::Claimed);
    EXPECT_EQ(SingleInstance(data, kNoWait).claim(), GetParam().laterStart);
    if (GetParam().laterStart == InstanceClaim::AnotherCopyAnswered) {
        processEventsUntil([&] { return raised > 0; });
        EXPECT_EQ(raised, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SingleInstance, SocketInTheDataDirectory,
    testing::Values(SocketPathCase{"Longest", 106, InstanceClaim::AnotherCopyAnswered},
                    SocketPathCase{"OneByteTooLong", 107, InstanceClaim::AnotherCopyDoesNotAnswer}),
    test::byName);
