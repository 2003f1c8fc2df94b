// SPDX-License-Identifier: GPL-3.0-or-later

// Every writer of the records, failed at every point where the disk or the
// device can fail it: afterwards each file holds its old content or its new
// one, no temporary file is left, and a writer that says it wrote left every
// file new. Runs with write_faults preloaded; see write_faults.h.

#include "write_faults.h"

#include "drill/drill_controller.h"
#include "drill/start_up.h"
#include "oversight/parent_access.h"
#include "records/field_reader.h"
#include "records/hidden_file.h"
#include "records/password_field.h"
#include "records/progress_file.h"
#include "records/report_copy.h"
#include "records/report_log.h"

#include "platform/data_directory.h"
#include "platform/file_attributes.h"
#include "platform/random_generator.h"
#include "platform/replacement_file.h"
#include "platform/simulated_time.h"
#include "platform/text_file.h"
#include "support/fake_process_list.h"
#include "support/file_bytes.h"

#include "support/case_names.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

// The library's controls when it is preloaded, otherwise null.
struct FaultControls
{
    decltype(&cifernok_fault_watch) watch =
        reinterpret_cast<decltype(watch)>(dlsym(RTLD_DEFAULT, "cifernok_fault_watch"));
    decltype(&cifernok_fault_arm) arm =
        reinterpret_cast<decltype(arm)>(dlsym(RTLD_DEFAULT, "cifernok_fault_arm"));
    decltype(&cifernok_fault_count) count =
        reinterpret_cast<decltype(count)>(dlsym(RTLD_DEFAULT, "cifernok_fault_count"));
    decltype(&cifernok_fault_fired) fired =
        reinterpret_cast<decltype(fired)>(dlsym(RTLD_DEFAULT, "cifernok_fault_fired"));
    bool loaded() const { return watch && arm && count && fired; }
};

const FaultControls& faults()
{
    static const FaultControls controls;
    return controls;
}

// Every entry of the directory, dot names included, with its bytes.
using Snapshot = std::map<QString, QByteArray>;

Snapshot snapshot(const QString& directory)
{
    // Subfolders too, by their paths: the report's copy lives in one.
    Snapshot files;
    const QDir dir(directory);
    QDirIterator it(directory, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[dir.relativeFilePath(path)] = fileBytes(path);
    }
    return files;
}

QByteArray recordBytes(const QString& lastCompletion, const QString& passwordField)
{
    return toWindows1251(u'"' + lastCompletion + u"\",\""_s + passwordField + u'"') + "\r\n";
}

const PasswordField& sharedField()
{
    static const std::optional<PasswordField> field = makePasswordField(u"Пароль"_s);
    return *field;
}

// Records whose verifier gets a fresh salt each time are alike when their
// dates are and both hold a verifier.
bool sameRecordAnySalt(const QByteArray& a, const QByteArray& b)
{
    const auto read = [](const QByteArray& bytes) -> std::optional<std::pair<QString, bool>> {
        const QString text = fromWindows1251(bytes);
        qsizetype position = 0;
        const std::optional<QStringView> date = readField(text, position);
        const std::optional<PasswordField> field = readPasswordField(text, position);
        if (!date || !field)
            return std::nullopt;
        return std::pair(date->toString(), field->isClear());
    };
    const auto first = read(a);
    return first && !first->second && first == read(b);
}

struct Writer
{
    const char* name;
    std::function<void(const DataDirectory&)> setUp; // the old content
    std::function<bool(const DataDirectory&)> write;
    bool freshSalt = false; // writes a new verifier of its own
};

const SimulatedTime& clock()
{
    static const SimulatedTime time(QDateTime(QDate(2003, 12, 5), QTime(16, 2, 11)));
    return time;
}

void hiddenRecords(const DataDirectory& d)
{
    writeFileBytes(d.progressPath(), recordBytes(u"ни разу не решены"_s, sharedField().text()));
    writeFileBytes(d.reportPath(), "\r\n\r\nold record\r\n"_ba);
    writeFileBytes(d.root() + u"/.hidden"_s, "notes.txt\nSetuplit.log\nSetuptil.log\n"_ba);
}

// As a PDF writer streams its file: in pieces, over an old one.
bool streamInPieces(const DataDirectory& d)
{
    ReplacementFile file(d.root() + u"/Сводка ошибок.pdf"_s);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QByteArray& piece : {"%PDF-1.4\n"_ba, "1 0 obj << >> endobj\n"_ba, "%%EOF\n"_ba})
        static_cast<void>(file.write(piece));
    return static_cast<bool>(file.commit());
}

const Writer kWriters[] = {
    {"AppendToReport", hiddenRecords,
     [](const DataDirectory& d) {
         return static_cast<bool>(
             appendLines(d.reportPath(), {QString(), u"Запуск программы"_s, QString()}));
     }},
    {"AppendCreatingTheFile", [](const DataDirectory&) {},
     [](const DataDirectory& d) {
         return static_cast<bool>(appendLines(d.reportPath(), {u"Отчёт"_s, QString()}));
     }},
    {"RewriteExisting", hiddenRecords,
     [](const DataDirectory& d) {
         return static_cast<bool>(rewriteLines(d.reportPath(), {u"Жди..."_s}));
     }},
    {"RewriteCreatingTheFile", [](const DataDirectory&) {},
     [](const DataDirectory& d) {
         return static_cast<bool>(rewriteLines(d.reportPath(), {u"Жди..."_s}));
     }},
    {"HideBesideOtherNames",
     [](const DataDirectory& d) {
         writeFileBytes(d.reportPath(), "\r\n"_ba);
         writeFileBytes(d.root() + u"/.hidden"_s, "notes.txt"_ba);
     },
     [](const DataDirectory& d) { return setHiddenAlone(d.reportPath()); }},
    {"EnsureHidden",
     [](const DataDirectory& d) { writeFileBytes(d.progressPath(), "\"a\",\"bc\"\r\n"_ba); },
     [](const DataDirectory& d) { return ensureHidden(d.progressPath()); }},
    {"WriteProgress", hiddenRecords,
     [](const DataDirectory& d) {
         return static_cast<bool>(writeProgress(d, u" 5 декабря 2003 г."_s, sharedField()));
     }},
    {"RecordCompletion", hiddenRecords,
     [](const DataDirectory& d) { return static_cast<bool>(recordCompletion(d, clock())); }},
    {"ChangePassword", hiddenRecords,
     [](const DataDirectory& d) { return changePassword(d, u"Новый"_s).has_value(); }, true},
    {"UpgradeClearPassword",
     [](const DataDirectory& d) {
         hiddenRecords(d);
         writeFileBytes(d.progressPath(), recordBytes(u"ни разу не решены"_s, u"Secret"_s));
     },
     [](const DataDirectory& d) { return static_cast<bool>(upgradeClearPassword(d)); }, true},
    {"ReportWrongAnswer", hiddenRecords,
     [](const DataDirectory& d) {
         return static_cast<bool>(
             ReportLog(d, clock())
                 .appendWrongAnswer({u"1,5", Operation::Addition, u"2", u"4", u"3,5"}));
     }},
    {"ResetReport", hiddenRecords,
     [](const DataDirectory& d) { return static_cast<bool>(ReportLog(d, clock()).resetReport()); }},
    {"ClearReport",
     [](const DataDirectory& d) {
         hiddenRecords(d);
         writeFileBytes(d.reportPath(),
                        toWindows1251(u"\r\nПароль доступа задан заново в 16:00:00\r\n\r\n"
                                      u"\r\nЗапуск программы  5 декабря 2003 г. в 16:00:01\r\n"_s));
     },
     [](const DataDirectory& d) {
         const ReportLog log(d, clock());
         return static_cast<bool>(log.clearReport(log.keptNotices().lines));
     }},
    {"CopyReport",
     [](const DataDirectory& d) {
         hiddenRecords(d);
         QDir(d.root()).mkdir(u"Маша (pc)"_s);
         writeFileBytes(d.root() + u"/Маша (pc)/Setuplit.log"_s, "older copy"_ba);
         writeFileBytes(d.root() + u"/Маша (pc)/cifernok-child.ini"_s, "[child]\n"_ba);
     },
     [](const DataDirectory& d) {
         const CopyPlace place{d.root(), u"Маша"_s, u"pc"_s};
         const ChildInfo info{place.childName, place.hostName, u"2.2"_s,
                              QDateTime(QDate(2003, 12, 5), QTime(16, 2, 11), QTimeZone(0))};
         return !copyReport(d.reportPath(), place, info).problem.has_value();
     }},
    {"StreamOverAnOldFile",
     [](const DataDirectory& d) { writeFileBytes(d.root() + u"/Сводка ошибок.pdf"_s, "old"_ba); },
     streamInPieces},
};

struct Fault
{
    const char* name;
    CifernokFaultCall call;
    int error;
    // The directory is synced once its file has taken the old one's place:
    // the new content is what every reader now gets, so the writer goes on
    // and says it wrote (the failure is logged); only a crash before the
    // disk caught up could bring the old content back.
    bool afterTheRename = false;
};

const Fault kFaults[] = {
    {"WriteNoSpace", CifernokFaultWriteBytes, ENOSPC},
    {"WriteIoError", CifernokFaultWriteBytes, EIO},
    {"SyncIoError", CifernokFaultFsyncCalls, EIO},
    {"RenameNoSpace", CifernokFaultRenameCalls, ENOSPC},
    {"DirectorySyncIoError", CifernokFaultDirectorySyncCalls, EIO, true},
};

// A fresh data directory holding a writer's old content, its path canonical
// as the library sees paths.
struct Scene
{
    Scene() = default;
    explicit Scene(const Writer& writer) { writer.setUp(directory()); }
    DataDirectory directory() const { return DataDirectory(root); }

    QTemporaryDir temp;
    QString root = QFileInfo(temp.path()).canonicalFilePath();
};

// Where a writer that makes a fresh hash is failed: each byte would cost a
// hash apiece for nothing the byte-by-byte writers do not already show.
std::vector<long long> failurePoints(long long total, bool sample)
{
    std::vector<long long> points;
    for (long long p = 0; p < total; ++p) {
        if (!sample || p < 2 || p + 2 >= total || p == total / 2)
            points.push_back(p);
    }
    return points;
}

// The rule every writer keeps whatever failed: each file its old content or
// its new one and nothing else beside them, and every file new when the writer
// says it wrote.
void expectOldOrNew(const Snapshot& old, const Snapshot& wanted, const Snapshot& after,
                    bool written, bool freshSalt)
{
    const auto isNew = [&](const QString& name, const QByteArray& bytes) {
        const auto found = wanted.find(name);
        if (found == wanted.end())
            return false;
        if (freshSalt && name == u"Setuptil.log"_s)
            return sameRecordAnySalt(bytes, found->second);
        return bytes == found->second;
    };
    bool allNew = after.size() == wanted.size();
    for (const auto& [name, bytes] : after) {
        const bool isOld = old.count(name) && old.at(name) == bytes;
        const bool fresh = isNew(name, bytes);
        allNew = allNew && fresh;
        EXPECT_TRUE(isOld || fresh)
            << name.toStdString() << " is neither old nor new: " << bytes.toStdString();
    }
    for (const auto& [name, bytes] : old) {
        if (!after.count(name)) {
            EXPECT_FALSE(wanted.count(name)) << name.toStdString() << " vanished";
        }
    }
    if (written) {
        EXPECT_TRUE(allNew) << "said written, yet not every file is new";
    }
}

class WriteFault : public testing::TestWithParam<std::tuple<Writer, Fault>>
{
protected:
    void SetUp() override
    {
        if (!faults().loaded())
            GTEST_SKIP() << "the write-fault library is not preloaded";
        ASSERT_FALSE(sharedField().isClear());
    }
};

TEST_P(WriteFault, LeavesEachFileOldOrNewAndTellsTheCaller)
{
    const auto& [writer, fault] = GetParam();
    Snapshot old;
    {
        const Scene scene(writer);
        old = snapshot(scene.root);
    }
    Snapshot wanted;
    long long total = 0;
    {
        const Scene scene(writer);
        faults().watch(scene.root.toLocal8Bit().constData());
        const bool written = writer.write(scene.directory());
        total = faults().count(fault.call);
        faults().watch(nullptr);
        ASSERT_TRUE(written) << "the writer fails even without a fault";
        wanted = snapshot(scene.root);
    }
    for (const long long point : failurePoints(total, writer.freshSalt)) {
        const Scene scene(writer);
        faults().watch(scene.root.toLocal8Bit().constData());
        faults().arm(fault.call, point, fault.error);
        const bool written = writer.write(scene.directory());
        const long long fired = faults().fired();
        faults().watch(nullptr);
        if (fault.afterTheRename) {
            EXPECT_TRUE(written) << "a failure at " << point << " after the rename";
        } else {
            // A failed write, sync or rename is never reported as success:
            // the new content may not be on the disk.
            EXPECT_FALSE(written && fired > 0)
                << "a failure at " << point << " was reported as success";
        }
        SCOPED_TRACE(testing::Message() << "failed at " << point);
        expectOldOrNew(old, wanted, snapshot(scene.root), written, writer.freshSalt);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, WriteFault,
                         testing::Combine(testing::ValuesIn(kWriters), testing::ValuesIn(kFaults)),
                         [](const testing::TestParamInfo<std::tuple<Writer, Fault>>& info) {
                             return std::string(std::get<0>(info.param).name) + '_' +
                                    std::get<1>(info.param).name;
                         });

// Arms the fault only around the write itself, so what comes before it reads
// and writes unhindered.
using Arm = std::function<void()>;

template <typename Write> AccessOutcome armedWhile(const Arm& arm, Write write)
{
    arm();
    AccessOutcome outcome = write();
    faults().watch(nullptr);
    return outcome;
}

// What the parent is told when the disk or the device fails the write: the
// file and the system's own words for the error, as the locale has them.
struct ParentWrite
{
    const char* name;
    const char16_t* file;
    AccessResult failed;
    // Sets the scene up unwatched, then makes the write under the fault.
    std::function<AccessOutcome(const DataDirectory&, const Arm&)> write;
};

AccessOutcome clearReport(const DataDirectory& d, const Arm& arm)
{
    hiddenRecords(d);
    writeFileBytes(d.progressPath(), recordBytes(u"ни разу не решены"_s, u"secret"_s));
    ParentAccess access(d, clock());
    access.load();
    EXPECT_EQ(access.open(u"secret").result, AccessResult::Opened);
    return armedWhile(arm, [&] { return access.clearReport(); });
}

AccessOutcome storeNewPassword(const DataDirectory& d, const Arm& arm)
{
    hiddenRecords(d);
    writeFileBytes(d.progressPath(), recordBytes(u"ни разу не решены"_s, u"secret"_s));
    ParentAccess access(d, clock());
    access.load();
    EXPECT_EQ(access.open(u"secret").result, AccessResult::Opened);
    access.beginPasswordChange();
    return armedWhile(arm, [&] { return access.storeNewPassword(u"Новый"); });
}

AccessOutcome acceptFirstPassword(const DataDirectory& d, const Arm& arm)
{
    StartUp startUp(d, clock());
    EXPECT_EQ(startUp.decide(), StartScreen::FirstRun);
    return armedWhile(arm, [&] { return startUp.acceptFirstPassword(u"Новый"); });
}

const ParentWrite kParentWrites[] = {
    {"ClearReport", u"Setuplit.log", AccessResult::NotCleared, clearReport},
    {"StoreNewPassword", u"Setuptil.log", AccessResult::NotStored, storeNewPassword},
    {"FirstPassword", u"Setuptil.log", AccessResult::NotStored, acceptFirstPassword},
};

class ParentWriteFault : public testing::TestWithParam<std::tuple<ParentWrite, Fault>>
{
protected:
    void SetUp() override
    {
        if (!faults().loaded())
            GTEST_SKIP() << "the write-fault library is not preloaded";
    }
};

TEST_P(ParentWriteFault, TellsTheFileAndTheSystemsWords)
{
    const auto& [write, fault] = GetParam();
    const Scene scene;
    const AccessOutcome outcome = write.write(scene.directory(), [&] {
        faults().watch(scene.root.toLocal8Bit().constData());
        faults().arm(fault.call, 0, fault.error);
    });
    EXPECT_EQ(outcome.result, write.failed);
    EXPECT_EQ(outcome.reason, u"Не удалось записать файл "_s + QString::fromUtf16(write.file) +
                                  u": "_s + QString::fromLocal8Bit(std::strerror(fault.error)));
}

// A failure after the rename leaves the new content in place: the write is
// done and there is nothing to tell.
std::vector<Fault> faultsBeforeTheRename()
{
    std::vector<Fault> before;
    std::copy_if(std::begin(kFaults), std::end(kFaults), std::back_inserter(before),
                 [](const Fault& fault) { return !fault.afterTheRename; });
    return before;
}

INSTANTIATE_TEST_SUITE_P(EveryParentWrite, ParentWriteFault,
                         testing::Combine(testing::ValuesIn(kParentWrites),
                                          testing::ValuesIn(faultsBeforeTheRename())),
                         [](const testing::TestParamInfo<std::tuple<ParentWrite, Fault>>& info) {
                             return std::string(std::get<0>(info.param).name) + '_' +
                                    std::get<1>(info.param).name;
                         });

// Records the file-size limit stops, as "ulimit -f" does: the drill keeps
// why from the first of them until a record goes through again.
TEST(DrillWriteFault, RemembersWhyTheReportTookNoRecordUntilOneIsWritten)
{
    if (!faults().loaded())
        GTEST_SKIP() << "the write-fault library is not preloaded";
    const Scene scene;
    const DataDirectory d = scene.directory();
    hiddenRecords(d);
    SimulatedTime time(QDateTime(QDate(2003, 12, 5), QTime(16, 2, 11)));
    RandomGenerator random(20031205);
    ScriptedProcessList processes;
    DrillController drill(DrillServices{time, random, processes, d, {}});
    drill.load();
    ASSERT_FALSE(drill.lostRecords().loss());

    faults().watch(scene.root.toLocal8Bit().constData());
    faults().arm(CifernokFaultWriteBytes, 0, EFBIG);
    processes.start(u"calc"_s);
    time.advance(1000);
    faults().watch(nullptr);
    ASSERT_TRUE(drill.lostRecords().loss());
    EXPECT_EQ(drill.lostRecords().loss()->reason, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(drill.lostRecords().loss()->since, u"16:02:12"_s);
    EXPECT_FALSE(fromWindows1251(fileBytes(d.reportPath())).contains(u"калькулятор"_s))
        << "no part of the lost record";

    processes.close(u"calc"_s);
    time.advance(1000);
    EXPECT_FALSE(drill.lostRecords().loss());
    EXPECT_TRUE(fromWindows1251(fileBytes(d.reportPath()))
                    .endsWith(u"Калькулятор закрыт в 16:02:13\r\n"_s));
}

// The same rule on a file system that is really full, once per writer. Needs
// a mount namespace of its own (root, or a container that allows it).
class FullDisk : public testing::TestWithParam<Writer>
{
protected:
    static void SetUpTestSuite()
    {
        if (::unshare(CLONE_NEWNS) != 0)
            s_skipReason = std::string("no mount namespace of its own: ") + std::strerror(errno);
        else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            s_skipReason = std::string("mounts cannot be made private: ") + std::strerror(errno);
    }
    void SetUp() override
    {
        if (!s_skipReason.empty())
            GTEST_SKIP() << s_skipReason;
        m_mountPoint = QFileInfo(m_temp.path()).canonicalFilePath();
        if (::mount("tmpfs", m_mountPoint.toLocal8Bit().constData(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "no tmpfs can be mounted: " << std::strerror(errno);
        m_mounted = true;
        ASSERT_TRUE(QDir(m_mountPoint).mkdir(u"cifernok"_s));
    }
    void TearDown() override
    {
        if (m_mounted)
            ::umount2(m_mountPoint.toLocal8Bit().constData(), MNT_DETACH);
    }

    QString root() const { return m_mountPoint + u"/cifernok"_s; }

    // Takes every byte that is left, beside the data directory.
    void fill()
    {
        QFile filler(m_mountPoint + u"/filler"_s);
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write("x", 1) == 1) {
        }
        struct statvfs space = {};
        ASSERT_EQ(::statvfs(m_mountPoint.toLocal8Bit().constData(), &space), 0);
        ASSERT_EQ(space.f_bavail, 0u) << "the file system is not full";
    }

    static inline std::string s_skipReason;
    QTemporaryDir m_temp;
    QString m_mountPoint;
    bool m_mounted = false;
};

TEST_P(FullDisk, LeavesEachFileOldOrNewAndTellsTheCaller)
{
    const Writer& writer = GetParam();
    Snapshot wanted;
    {
        const Scene scene(writer);
        ASSERT_TRUE(writer.write(scene.directory()));
        wanted = snapshot(scene.root);
    }
    const DataDirectory directory(root());
    writer.setUp(directory);
    const Snapshot old = snapshot(root());
    fill();
    if (HasFatalFailure())
        return;
    const bool written = writer.write(directory);
    expectOldOrNew(old, wanted, snapshot(root()), written, writer.freshSalt);
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, FullDisk, testing::ValuesIn(kWriters), test::byName);

} // namespace
} // namespace cifernok
