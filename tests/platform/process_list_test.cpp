// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/process_list.h"
#include "support/case_names.h"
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
#include <functional>
#include <grp.h>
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

// The real uid of the user running the tests, and one that is not.
uid_t ownUid()
{
    return getuid();
}

uid_t otherUid()
{
    return getuid() + 1;
}

// PID/status as the kernel writes it, down to the uids: real, effective,
// saved and file-system.
QByteArray statusText(uid_t real, uid_t effective)
{
    const QByteArray r = QByteArray::number(real);
    const QByteArray e = QByteArray::number(effective);
    return "Name:\tprobe"
           "\nUmask:\t0022\nState:\tS (sleeping)\nTgid:\t7\nNgid:\t0\n"
           "Pid:\t7\nPPid:\t1\nTracerPid:\t0\nUid:\t" +
           r + '\t' + e + '\t' + e + '\t' + e + "\nGid:\t0\t0\t0\t0\nFDSize:\t64\n";
}

class FakeProcTest : public testing::Test
{
protected:
    // A process of the user's own unless its status is written otherwise.
    void process(const QString& pid, const QByteArray& comm, const QByteArray& cmdline) const
    {
        ASSERT_TRUE(QDir(m_root.path()).mkpath(pid));
        write(pid + u"/comm"_s, comm);
        write(pid + u"/cmdline"_s, cmdline);
        ownedByTheUser(pid);
    }

    void exe(const QString& pid, const QString& target) const
    {
        ASSERT_TRUE(QDir(m_root.path()).mkpath(pid));
        ASSERT_TRUE(QFile::link(target, m_root.filePath(pid + u"/exe"_s)));
        ownedByTheUser(pid);
    }

    void owner(const QString& pid, uid_t real, uid_t effective) const
    {
        write(pid + u"/status"_s, statusText(real, effective));
    }

    void ownedByTheUser(const QString& pid) const
    {
        if (!QFile::exists(m_root.filePath(pid + u"/status"_s)))
            owner(pid, ownUid(), ownUid());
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

// Only the processes the user started count, whoever they now act as: the
// real uid decides, never the effective one, and a process whose owner
// cannot be read is passed over.
TEST_F(FakeProcTest, NamesOnlyTheProcessesTheUserStarted)
{
    const QByteArray uid = QByteArray::number(ownUid());
    const struct
    {
        const char* what;
        QByteArray status; // none when null
        bool named;
    } cases[] = {
        {"the user's", statusText(ownUid(), ownUid()), true},
        {"another user's", statusText(otherUid(), otherUid()), false},
        {"the user's, acting as another", statusText(ownUid(), otherUid()), true},
        {"another user's, acting as the user", statusText(otherUid(), ownUid()), false},
        {"its Uid line far into the file",
         "Name:\tx\nGroups:\t" + QByteArray(600, '1') + "\nUid:\t" + uid + '\t' + uid + '\n', true},
        {"its status without a Uid line", "Name:\tx\nState:\tS (sleeping)\n"_ba, false},
        {"its Uid line without a number", "Name:\tx\nUid:\t\n"_ba, false},
        {"its Uid line with a number that would wrap round to the user's",
         "Name:\tx\nUid:\t" + QByteArray::number((1ULL << 32) + ownUid()) + "\t0\t0\t0\n", false},
        {"no status", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        m_root.swap(root);
        ASSERT_TRUE(QDir(m_root.path()).mkpath(u"7"_s));
        if (!c.status.isNull())
            write(u"7/status"_s, c.status);
        exe(u"7"_s, u"/usr/bin/probe"_s);
        if (c.status.isNull()) {
            ASSERT_TRUE(QFile::remove(m_root.filePath(u"7/status"_s)));
        }
        exe(u"8"_s, u"/usr/bin/own"_s);
        EXPECT_EQ(names(), c.named ? (std::vector<std::string>{"own", "probe"})
                                   : (std::vector<std::string>{"own"}));
    }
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
        ASSERT_TRUE(QDir(m_root.path()).mkpath(u"34"_s));
        owner(u"34"_s, otherUid(), otherUid());
        exe(u"34"_s, u"/usr/bin/theirs"_s);
        ASSERT_EQ(list.executableNames().value().size(), 4);
        for (const QString& pid : {u"30"_s, u"31"_s, u"33"_s, u"34"_s})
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

constexpr uid_t kNobody = 65534;
constexpr uid_t kNobodyElse = 65533; // an account that has no processes

// A copy of the system's sleep program run under a name the test chose, with
// these real and effective uids, as another account runs it, or the user a
// setuid program. Needs root; stopped when it goes out of scope.
class ForeignChild
{
public:
    ForeignChild(const QString& directory, const QString& name, uid_t real, uid_t effective)
    {
        const QString path = QDir(directory).filePath(name);
        if (!QFile::copy(u"/usr/bin/sleep"_s, path) && !QFile::copy(u"/bin/sleep"_s, path)) {
            m_error = ENOENT;
            return;
        }
        const QByteArray program = QFile::encodeName(path);
        // Closed by the exec; before it, the child writes why it failed.
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0) {
            m_error = errno;
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            close(ready[0]);
            if (setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
                setresuid(real, effective, effective) == 0)
                execl(program.constData(), program.constData(), "30", nullptr);
            const int error = errno;
            static_cast<void>(!::write(ready[1], &error, sizeof error));
            _exit(127);
        }
        close(ready[1]);
        int error = 0;
        const ssize_t got = m_pid < 0 ? -1 : read(ready[0], &error, sizeof error);
        close(ready[0]);
        if (got != 0) {
            m_error = m_pid < 0 ? errno : error;
            stop();
        }
    }
    ~ForeignChild() { stop(); }
    ForeignChild(const ForeignChild&) = delete;
    ForeignChild& operator=(const ForeignChild&) = delete;

    pid_t pid() const { return m_pid; } // -1 when it did not start
    std::string error() const { return std::strerror(m_error); }

private:
    void stop()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
    }

    pid_t m_pid = -1;
    int m_error = 0;
};

// Runs `scan` in a child that has become nobody, as an ordinary user's
// program; its exit code, or -1 when the child could not give up root.
int scanAsNobody(const std::function<int()>& scan)
{
    const pid_t watcher = fork();
    if (watcher < 0)
        return -1;
    if (watcher == 0) {
        if (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
            setresuid(kNobody, kNobody, kNobody) != 0)
            _exit(100);
        _exit(scan());
    }
    int status = 0;
    if (waitpid(watcher, &status, 0) != watcher || !WIFEXITED(status) || WEXITSTATUS(status) == 100)
        return -1;
    return WEXITSTATUS(status);
}

// A folder the copies of sleep can be run from by another user.
bool openToAll(const QTemporaryDir& dir)
{
    return dir.isValid() &&
           QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                 QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                 QFileDevice::ExeOther);
}

// A process that replaces its program keeps its number: the scan that follows
// sees the new name however few processes started meanwhile. One that takes
// another user's uid on its way there, as sudo's child does, is asked again
// whose it is.
struct TurnedInto
{
    const char* name;
    bool toNobody;       // nobody's uid taken before it runs the program
    const char* program; // a name of its own: the cases may run side by side
    bool listed;
};

using test::PrintTo;

constexpr TurnedInto kTurnedInto[] = {
    {"still the user's", false, "probe-turned", true},
    {"nobody's on the way", true, "probe-turned-away", false},
};

class ProcessTurnedInto : public testing::TestWithParam<TurnedInto>
{
};

TEST_P(ProcessTurnedInto, IsSeenUnderThatProgramIfStillTheUsers)
{
    const TurnedInto& c = GetParam();
    if (c.toNobody && geteuid() != 0)
        GTEST_SKIP() << "needs root to take another user's uid";
    if (!NamedChild::available())
        GTEST_SKIP() << "no sleep program to copy";
    QTemporaryDir dir;
    ASSERT_TRUE(openToAll(dir));
    const QString name = QString::fromLatin1(c.program);
    const QString path = dir.filePath(name);
    ASSERT_TRUE(QFile::copy(u"/usr/bin/sleep"_s, path) || QFile::copy(u"/bin/sleep"_s, path));
    const QByteArray program = QFile::encodeName(path);
    // The child waits for a byte on `go`; `done` closes when its exec has,
    // or gets the byte of a failure before it.
    int go[2];
    int done[2];
    ASSERT_EQ(pipe2(go, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(done, O_CLOEXEC), 0);
    ProcProcessList list;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char byte;
        if (read(go[0], &byte, 1) == 1 &&
            (!c.toNobody ||
             (setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
              setresuid(kNobody, kNobody, kNobody) == 0)))
            execl(program.constData(), program.constData(), "30", nullptr);
        static_cast<void>(!::write(done[1], "!", 1));
        _exit(127);
    }
    close(go[0]);
    close(done[1]);
    const bool before = list.executableNames().value().contains(name);
    ASSERT_EQ(::write(go[1], "x", 1), 1);
    char byte;
    const ssize_t failed = read(done[0], &byte, 1);
    const bool after = list.executableNames().value().contains(name);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(go[1]);
    close(done[0]);
    if (failed != 0)
        GTEST_SKIP() << "the child could not run the program as asked here";
    EXPECT_FALSE(before);
    EXPECT_EQ(after, c.listed);
}

INSTANTIATE_TEST_SUITE_P(ProcProcessList, ProcessTurnedInto, testing::ValuesIn(kTurnedInto),
                         test::byName);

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

// Another account's processes are none of the user's: root's program passes
// over an ordinary user's, and an ordinary user's program over root's.
TEST(ProcProcessList, PassesOverOtherUsersProcesses)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run processes as another user";
    if (!NamedChild::available())
        GTEST_SKIP() << "no sleep program to copy";
    QTemporaryDir dir;
    ASSERT_TRUE(openToAll(dir));
    NamedChild roots(dir.path(), u"probe-root"_s);
    ASSERT_TRUE(roots.started()) << roots.error().toStdString();
    const ForeignChild nobodys(dir.path(), u"probe-nobody"_s, kNobody, kNobody);
    if (nobodys.pid() < 0)
        GTEST_SKIP() << "cannot run a program as another user here: " << nobodys.error();

    const std::optional<QStringList> seenByRoot = ProcProcessList().executableNames();
    // Exit codes: 0 as expected, 1 its own process missed, 2 root's seen.
    const int byNobody = scanAsNobody([] {
        const std::optional<QStringList> seen = ProcProcessList().executableNames();
        if (!seen || !seen->contains(u"probe-nobody"_s))
            return 1;
        return seen->contains(u"probe-root"_s) ? 2 : 0;
    });

    ASSERT_TRUE(seenByRoot.has_value());
    EXPECT_TRUE(seenByRoot->contains(u"probe-root"_s));
    EXPECT_FALSE(seenByRoot->contains(u"probe-nobody"_s));
    if (byNobody < 0)
        GTEST_SKIP() << "cannot become another user here";
    EXPECT_EQ(byNobody, 0);
}

// A program the user started that acts as another user, as a setuid one
// does, hides its exe link even from its user; its names come from comm and,
// for a comm cut short, from argv[0], through files held between scans.
TEST(ProcProcessList, NamesOfTheUsersProcessesActingAsAnotherHoldOverScans)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run processes as another user";
    QTemporaryDir dir;
    ASSERT_TRUE(openToAll(dir));
    const QStringList names = {u"probe-acting"_s, u"cifernok-acting-probe"_s};
    std::vector<std::unique_ptr<ForeignChild>> children;
    for (const QString& name : names) {
        children.push_back(std::make_unique<ForeignChild>(dir.path(), name, kNobody, kNobodyElse));
        if (children.back()->pid() < 0)
            GTEST_SKIP() << "cannot run a program as another user here: "
                         << children.back()->error();
    }
    const QByteArray exe = "/proc/" + QByteArray::number(children.front()->pid()) + "/exe";
    // Exit codes: 0 seen in all three scans, 1 missed, 3 the link not hidden.
    const int result = scanAsNobody([&] {
        char target[4096];
        if (readlink(exe.constData(), target, sizeof target) >= 0)
            return 3;
        ProcProcessList list;
        for (int scan = 0; scan < 3; ++scan) {
            const std::optional<QStringList> running = list.executableNames();
            for (const QString& name : names) {
                if (!running || !running->contains(name))
                    return 1;
            }
        }
        return 0;
    });
    if (result < 0)
        GTEST_SKIP() << "cannot become another user here";
    if (result == 3)
        GTEST_SKIP() << "the exe link of a process acting as another user is not hidden here";
    EXPECT_EQ(result, 0);
}

TEST(ProcProcessList, VisitsTheSameNamesAsItLists)
{
    // Run as a user of its own, this test's process might be the user's only
    // other one; a child makes sure the walk goes past it.
    QTemporaryDir dir;
    std::optional<NamedChild> child;
    if (NamedChild::available())
        child.emplace(dir.path(), u"probe-visited"_s);
    ProcProcessList list;
    QStringList visited;
    ASSERT_TRUE(list.visitExecutableNames([&](QStringView name) { visited << name.toString(); }));
    const std::optional<QStringList> listed = list.executableNames();
    ASSERT_TRUE(listed.has_value());
    // Processes come and go between the two walks; this test's own stays.
    const QStringList staying = child && child->started()
                                    ? QStringList{u"platform_test"_s, u"probe-visited"_s}
                                    : QStringList{u"platform_test"_s};
    for (const QString& name : staying) {
        EXPECT_TRUE(visited.contains(name)) << name.toStdString();
        EXPECT_TRUE(listed->contains(name)) << name.toStdString();
    }
}

TEST(ProcProcessListRoot, MissingRootGivesNothing)
{
    QTemporaryDir dir;
    EXPECT_FALSE(ProcProcessList(dir.filePath(u"proc"_s)).executableNames().has_value());
}

} // namespace
} // namespace cifernok
