// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/process_list.h"
#include "support/file_bytes.h"
#include "support/named_child.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/resource.h>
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

    // What the kernel shows its reader: the self link and loadavg's newest
    // process number.
    void kernelView(const QString& self, const QByteArray& loadavg) const
    {
        ASSERT_TRUE(QFile::link(self, m_root.filePath(u"self"_s)));
        write(u"loadavg"_s, loadavg);
    }

    static QByteArray newest(int pid)
    {
        return "0.08 0.20 0.31 1/230 " + QByteArray::number(pid) + '\n';
    }

    std::vector<std::string> names() const
    {
        ProcProcessList list(m_root.path());
        return names(list);
    }

    static std::vector<std::string> names(ProcProcessList& list)
    {
        const std::optional<QStringList> names = list.executableNames();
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

// The names are read all the same under a low limit of open files, and the
// scan leaves the descriptors the rest of the program needs free.
TEST_F(FakeProcTest, LeavesTheRestOfTheOpenFileLimitFree)
{
    std::vector<std::string> expected;
    for (int pid = 50; pid < 90; ++pid) {
        const QString number = QString::number(pid);
        if (pid % 2 == 0) {
            exe(number, u"/usr/bin/p"_s + number);
            expected.push_back("p" + number.toStdString());
        } else {
            process(number, "k" + number.toLatin1() + '\n', ""_ba);
            expected.push_back("k" + number.toStdString());
        }
    }
    std::sort(expected.begin(), expected.end());
    ProcProcessList list(m_root.path());

    struct rlimit saved = {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    struct rlimit low = saved;
    low.rlim_cur = static_cast<rlim_t>(openFiles() + 10);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    const std::vector<std::string> seen = names(list);
    const int spare = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int error = errno;
    if (spare >= 0)
        ::close(spare);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);

    EXPECT_EQ(seen, expected);
    EXPECT_GE(spare, 0) << "the scan took every free descriptor: " << std::strerror(error);
}

// A new process always takes a new number, so while the newest number stands
// still the tree is not listed again; every name is still read anew.
TEST_F(FakeProcTest, ListsAgainOnlyOnceTheNewestNumberMoves)
{
    ProcProcessList list(m_root.path());
    kernelView(QString::number(getpid()), newest(41));
    process(u"40"_s, "first\n"_ba, ""_ba);
    process(u"41"_s, "second\n"_ba, ""_ba);
    ASSERT_EQ(names(list), (std::vector<std::string>{"first", "second"}));

    // Only a fake tree can show a process the kernel has not numbered yet.
    process(u"42"_s, "unnumbered\n"_ba, ""_ba);
    write(u"40/comm"_s, "renamed\n");
    EXPECT_EQ(names(list), (std::vector<std::string>{"renamed", "second"}));

    write(u"loadavg"_s, newest(42));
    EXPECT_EQ(names(list), (std::vector<std::string>{"renamed", "second", "unnumbered"}));
}

// Where loadavg cannot vouch for the tree, every scan lists it.
TEST_F(FakeProcTest, ListsEachScanWhereTheNewestNumberSaysNothing)
{
    const struct
    {
        const char* what;
        QString self;
        QByteArray loadavg;
    } cases[] = {
        {"no loadavg", QString::number(getpid()), {}},
        {"another pid namespace's tree", QString::number(getpid() + 1), newest(50)},
        {"loadavg without a number", QString::number(getpid()), "0.08 0.20 0.31 1/230\n"_ba},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        m_root.swap(root);
        kernelView(c.self, c.loadavg);
        if (c.loadavg.isEmpty())
            QFile::remove(m_root.filePath(u"loadavg"_s));
        ProcProcessList list(m_root.path());
        process(u"50"_s, "old\n"_ba, ""_ba);
        ASSERT_EQ(names(list), (std::vector<std::string>{"old"}));
        process(u"51"_s, "new\n"_ba, ""_ba);
        EXPECT_EQ(names(list), (std::vector<std::string>{"new", "old"}));
    }
}

// A process that replaces its program keeps its number: the scan that follows
// sees the new name however few processes started meanwhile.
TEST(ProcProcessList, SeesAProcessUnderTheProgramItTurnedInto)
{
    if (!NamedChild::available())
        GTEST_SKIP() << "no sleep program to copy";
    QTemporaryDir dir;
    const QString path = dir.filePath(u"probe-turned"_s);
    ASSERT_TRUE(QFile::copy(u"/usr/bin/sleep"_s, path) || QFile::copy(u"/bin/sleep"_s, path));
    const QByteArray program = QFile::encodeName(path);
    // The child waits for a byte on `go`; `done` closes when its exec has.
    int go[2];
    int done[2];
    ASSERT_EQ(pipe2(go, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(done, O_CLOEXEC), 0);
    ProcProcessList list;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char byte;
        if (read(go[0], &byte, 1) == 1)
            execl(program.constData(), program.constData(), "30", nullptr);
        _exit(127);
    }
    close(go[0]);
    close(done[1]);
    const bool before = list.executableNames().value().contains(u"probe-turned"_s);
    ASSERT_EQ(::write(go[1], "x", 1), 1);
    char byte;
    ASSERT_EQ(read(done[0], &byte, 1), 0);
    const bool after = list.executableNames().value().contains(u"probe-turned"_s);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(go[1]);
    close(done[0]);
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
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
