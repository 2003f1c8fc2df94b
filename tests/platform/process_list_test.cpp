// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/process_list.h"
#include "support/file_bytes.h"
#include "support/named_child.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

std::vector<std::string> sortedNames(const QStringList& names)
{
    std::vector<std::string> out;
    for (const QString& name : names)
        out.push_back(name.toStdString());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(ProcProcessList, SeesChildrenUnderTheirOwnNames)
{
    if (!NamedChild::available())
        GTEST_SKIP() << "no sleep program to copy";
    QTemporaryDir dir;
    // The second name is longer than the 15 characters comm keeps.
    // No calculator names: the calculator watch's tests may run meanwhile.
    const QStringList names = {u"probe"_s, u"cifernok-long-probe"_s};
    std::vector<std::unique_ptr<NamedChild>> children;
    for (const QString& name : names) {
        children.push_back(std::make_unique<NamedChild>(dir.path(), name));
        ASSERT_TRUE(children.back()->started()) << children.back()->error().toStdString();
    }

    const std::optional<QStringList> running = ProcProcessList().executableNames();

    children.clear();
    ASSERT_TRUE(running.has_value());
    for (const QString& name : names)
        EXPECT_TRUE(running->contains(name)) << name.toStdString();
}

class FakeProcTest : public testing::Test
{
protected:
    void process(const QString& pid, const QByteArray& comm, const QByteArray& cmdline) const
    {
        ASSERT_TRUE(QDir(m_root.path()).mkpath(pid));
        write(pid + u"/comm"_s, comm);
        write(pid + u"/cmdline"_s, cmdline);
    }

    void exe(const QString& pid, const QString& target) const
    {
        ASSERT_TRUE(QDir(m_root.path()).mkpath(pid));
        ASSERT_TRUE(QFile::link(target, m_root.filePath(pid + u"/exe"_s)));
    }

    void write(const QString& name, const QByteArray& bytes) const
    {
        writeFileBytes(m_root.filePath(name), bytes);
    }

    std::vector<std::string> names() const
    {
        const std::optional<QStringList> names = ProcProcessList(m_root.path()).executableNames();
        EXPECT_TRUE(names.has_value());
        return sortedNames(names.value_or(QStringList()));
    }

    QTemporaryDir m_root;
};

TEST_F(FakeProcTest, ExeWinsOverComm)
{
    // The link dangles: only its text is read.
    exe(u"1"_s, u"/opt/x/realname"_s);
    process(u"1"_s, "other\n", "/bin/other\0"_ba);
    exe(u"2"_s, u"/opt/Цифры"_s);
    EXPECT_EQ(names(), (std::vector<std::string>{"realname", "Цифры"}));
}

TEST_F(FakeProcTest, ShortCommIsTheName)
{
    process(u"2"_s, "short\n", "/usr/bin/longer-name-from-argv\0"_ba);
    process(u"3"_s, "калк\n", ""_ba);
    EXPECT_EQ(names(), (std::vector<std::string>{"short", "калк"}));
}

TEST_F(FakeProcTest, FullCommDefersToArgvZero)
{
    process(u"3"_s, "abcdefghijklmno\n", "/usr/lib/abcdefghijklmnopqrst\0--flag\0"_ba);
    process(u"4"_s, "bcdefghijklmnop\n", "plain-argv0\0"_ba);
    process(u"5"_s, "cdefghijklmnopq\n", ""_ba);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"abcdefghijklmnopqrst", "cdefghijklmnopq", "plain-argv0"}));
}

TEST_F(FakeProcTest, SkipsNonProcessesAndVanishedOnes)
{
    process(u"self-like"_s, "notapid\n", ""_ba);
    exe(u"12a"_s, u"/opt/notapid"_s);
    ASSERT_TRUE(QDir(m_root.path()).mkpath(u"6"_s));
    process(u"7"_s, "\n", ""_ba);
    process(u"8"_s, "kept\n", ""_ba);
    EXPECT_EQ(names(), (std::vector<std::string>{"kept"}));
}

int openFiles()
{
    return static_cast<int>(QDir(u"/proc/self/fd"_s).entryList(QDir::Files | QDir::System).size());
}

// One list kept over several scans, as the calculator watch keeps it.
TEST_F(FakeProcTest, LaterScansSeeNamesAsTheyAreThen)
{
    ProcProcessList list(m_root.path());
    process(u"20"_s, "kworker/0:1\n", ""_ba);
    process(u"21"_s, "ksoftirqd/0\n", ""_ba);
    exe(u"22"_s, u"/usr/bin/editor"_s);
    ASSERT_EQ(sortedNames(list.executableNames().value()),
              (std::vector<std::string>{"editor", "ksoftirqd/0", "kworker/0:1"}));

    write(u"20/comm"_s, "kworker/0:1-ev\n");
    ASSERT_TRUE(QDir(m_root.filePath(u"21"_s)).removeRecursively());
    process(u"23"_s, "new\n", ""_ba);
    EXPECT_EQ(sortedNames(list.executableNames().value()),
              (std::vector<std::string>{"editor", "kworker/0:1-ev", "new"}));
}

TEST_F(FakeProcTest, KeepsNothingOpenOfProcessesThatEnded)
{
    const int before = openFiles();
    {
        ProcProcessList list(m_root.path());
        for (const QString& pid : {u"30"_s, u"31"_s, u"32"_s})
            process(pid, "kthread\n", ""_ba);
        exe(u"33"_s, u"/usr/bin/editor"_s);
        ASSERT_EQ(list.executableNames().value().size(), 4);
        for (const QString& pid : {u"30"_s, u"31"_s, u"33"_s})
            ASSERT_TRUE(QDir(m_root.filePath(pid)).removeRecursively());
        ASSERT_EQ(list.executableNames().value().size(), 1);
        EXPECT_EQ(openFiles(), before + 1);
    }
    EXPECT_EQ(openFiles(), before);
}

TEST(ProcProcessList, EachScanSeesProcessesStartedAndEndedSinceTheLast)
{
    if (!NamedChild::available())
        GTEST_SKIP() << "no sleep program to copy";
    QTemporaryDir dir;
    ProcProcessList list;
    ASSERT_FALSE(list.executableNames().value().contains(u"probe-later"_s));
    auto child = std::make_unique<NamedChild>(dir.path(), u"probe-later"_s);
    ASSERT_TRUE(child->started()) << child->error().toStdString();
    EXPECT_TRUE(list.executableNames().value().contains(u"probe-later"_s));
    EXPECT_TRUE(list.executableNames().value().contains(u"probe-later"_s));
    child.reset();
    EXPECT_FALSE(list.executableNames().value().contains(u"probe-later"_s));
    EXPECT_TRUE(list.executableNames().value().contains(u"platform_test"_s));
}

// Another user's processes hide their exe links; their names come from comm
// and, for a comm cut short, from argv[0], through files held between scans.
// Root sees every link, so the scan runs in a child that gives up root.
TEST(ProcProcessList, NamesOfAnotherUsersProcessesHoldOverScans)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to watch its processes as another user";
    if (!NamedChild::available())
        GTEST_SKIP() << "no sleep program to copy";
    QTemporaryDir dir;
    const QStringList names = {u"probe-hidden"_s, u"cifernok-hidden-probe"_s};
    std::vector<std::unique_ptr<NamedChild>> children;
    for (const QString& name : names) {
        children.push_back(std::make_unique<NamedChild>(dir.path(), name));
        ASSERT_TRUE(children.back()->started()) << children.back()->error().toStdString();
    }
    const pid_t watcher = fork();
    ASSERT_GE(watcher, 0);
    if (watcher == 0) {
        // Exit codes: 0 seen in all three scans, 1 cannot drop root, 2 missed.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(1);
        ProcProcessList list;
        for (int scan = 0; scan < 3; ++scan) {
            const std::optional<QStringList> running = list.executableNames();
            for (const QString& name : names) {
                if (!running || !running->contains(name))
                    _exit(2);
            }
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(watcher, &status, 0), watcher);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 1)
        GTEST_SKIP() << "cannot become another user here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ProcProcessList, VisitsTheSameNamesAsItLists)
{
    ProcProcessList list;
    QStringList visited;
    ASSERT_TRUE(list.visitExecutableNames([&](QStringView name) { visited << name.toString(); }));
    const std::optional<QStringList> listed = list.executableNames();
    ASSERT_TRUE(listed.has_value());
    // Processes come and go between the two walks; this test's own stays.
    EXPECT_TRUE(visited.contains(u"platform_test"_s));
    EXPECT_TRUE(listed->contains(u"platform_test"_s));
    EXPECT_GT(visited.size(), 1);
}

TEST(ProcProcessListRoot, MissingRootGivesNothing)
{
    QTemporaryDir dir;
    EXPECT_FALSE(ProcProcessList(dir.filePath(u"proc"_s)).executableNames().has_value());
}

} // namespace
} // namespace cifernok
