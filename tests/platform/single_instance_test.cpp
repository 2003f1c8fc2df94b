// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/single_instance.h"
#include "support/file_bytes.h"
#include "support/process_events.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace cifernok;

namespace {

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

} // namespace

class SingleInstanceTest : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;
    DataDirectory m_data{m_dir.path() + QStringLiteral("/cifernok")};
};

TEST_F(SingleInstanceTest, ASecondStartKnocksAndTouchesNothing)
{
    SingleInstance running(m_data);
    int raised = 0;
    running.raiseRequested = [&] { ++raised; };
    ASSERT_TRUE(running.claim());

    SingleInstance second(m_data);
    EXPECT_FALSE(second.claim());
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
    ASSERT_TRUE(running.claim());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(SingleInstance(m_data).claim());
    processEventsUntil([&] { return raised == 3; });
    EXPECT_EQ(raised, 3);
}

TEST_F(SingleInstanceTest, TheNextStartAfterTheEndRuns)
{
    {
        SingleInstance first(m_data);
        ASSERT_TRUE(first.claim());
    }
    SingleInstance next(m_data);
    EXPECT_TRUE(next.claim());
}

TEST_F(SingleInstanceTest, ACrashedCopysLockAndSocketAreTakenOver)
{
    leaveCrashedCopysLock(m_data);
    SingleInstance running(m_data);
    leaveDeadSocket(running.serverName());

    int raised = 0;
    running.raiseRequested = [&] { ++raised; };
    ASSERT_TRUE(running.claim());
    EXPECT_FALSE(SingleInstance(m_data).claim());
    processEventsUntil([&] { return raised > 0; });
    EXPECT_EQ(raised, 1);
}

TEST_F(SingleInstanceTest, CopiesWithOtherDataDirectoriesDoNotMeet)
{
    QTemporaryDir otherDir;
    SingleInstance first(m_data);
    SingleInstance other(DataDirectory(otherDir.path()));
    EXPECT_TRUE(first.claim());
    EXPECT_TRUE(other.claim());
}

struct LockCase
{
    const char* name;
    std::function<void(const DataDirectory&)> before;
};

void PrintTo(const LockCase& c, std::ostream* out)
{
    *out << c.name;
}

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
    ASSERT_TRUE(running.claim());
    EXPECT_EQ(modeOf(m_data.lockPath()), 0600u);
}

INSTANTIATE_TEST_SUITE_P(SingleInstance, LockMode,
                         testing::Values(LockCase{"FirstStart", [](const DataDirectory&) {}},
                                         LockCase{"AfterACrash", leaveCrashedCopysLock}),
                         [](const auto& info) { return std::string(info.param.name); });
