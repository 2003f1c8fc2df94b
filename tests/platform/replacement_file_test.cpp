// SPDX-License-Identifier: GPL-3.0-or-later

// Whatever a child or another user put under a name the program replaces:
// only a regular file or nothing is replaced; a link, a FIFO, a device or a
// folder stands as it was, the file a link points at keeps its bytes and
// mode, and no temporary file is left beside it. The same for the bytes
// given at once and for those streamed, as a PDF is.

#include "platform/durable_write.h"
#include "platform/replacement_file.h"
#include "support/case_names.h"
#include "support/file_bytes.h"
#include "support/other_group.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <tuple>
#include <unistd.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

const QByteArray kOld = "%old bytes, kept while nothing replaces them\n"_ba;
const QByteArray kNew = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n...new bytes...\n%%EOF\n"_ba;

QByteArray nameOf(const QString& path)
{
    return QFile::encodeName(path);
}

// What stands under a name, without following it: its kind and mode, which
// file it is, and what it holds or points at.
struct Standing
{
    mode_t mode = 0;
    ino_t inode = 0;
    dev_t device = 0;
    QByteArray content;

    bool operator==(const Standing&) const = default;
};

Standing standingAt(const QString& path)
{
    struct stat info = {};
    if (::lstat(nameOf(path).constData(), &info) != 0)
        return {};
    Standing standing{info.st_mode, info.st_ino, info.st_rdev, {}};
    if (S_ISREG(info.st_mode)) {
        standing.content = fileBytes(path);
    } else if (S_ISLNK(info.st_mode)) {
        char target[4096];
        const ssize_t length = ::readlink(nameOf(path).constData(), target, sizeof target);
        standing.content = QByteArray(target, int(std::max<ssize_t>(length, 0)));
    }
    return standing;
}

QStringList entriesOf(const QString& folder)
{
    QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                 QDir::NoDotAndDotDot);
    entries.sort();
    return entries;
}

void linkTo(const QString& target, const QString& path)
{
    ASSERT_EQ(::symlink(nameOf(target).constData(), nameOf(path).constData()), 0)
        << path.toStdString();
}

void oldFile(const QString& path, mode_t mode)
{
    writeFileBytes(path, kOld);
    ASSERT_EQ(::chmod(nameOf(path).constData(), mode), 0);
}

// Where the name lies, and, in another folder, what a link may point at.
struct Paths
{
    QTemporaryDir temp;
    QString folder = temp.filePath(u"chosen"_s);
    QString path = folder + u"/Сводка ошибок.pdf"_s;
    QString elsewhere = temp.filePath(u"elsewhere"_s);
    QString outside = elsewhere + u"/Setuptil.log"_s;
    QString outsideFolder = elsewhere + u"/folder"_s;
};

struct Place
{
    const char* name;
    // Puts what stands under the scene's path.
    std::function<void(const Paths&)> make;
    // None when the name is replaced.
    WriteResult::Failure refusal;
    int error = 0;
    mode_t modeAfter = 0;
};

const Place kPlaces[] = {
    {"NewName", [](const Paths&) {}, WriteResult::Failure::None, 0, 0600},
    {"RegularFile", [](const Paths& s) { oldFile(s.path, 0640); }, WriteResult::Failure::None, 0,
     0640},
    // The read-only attribute: its owner's write bit, for root too.
    {"ReadOnlyFile", [](const Paths& s) { oldFile(s.path, 0440); }, WriteResult::Failure::System,
     EACCES},
    {"LinkToAFile", [](const Paths& s) { linkTo(s.outside, s.path); },
     WriteResult::Failure::NotRegular},
    {"LinkToNothing", [](const Paths& s) { linkTo(s.outside + u".gone"_s, s.path); },
     WriteResult::Failure::NotRegular},
    {"LinkToAFolder", [](const Paths& s) { linkTo(s.outsideFolder, s.path); },
     WriteResult::Failure::NotRegular},
    {"LinkToDevNull", [](const Paths& s) { linkTo(u"/dev/null"_s, s.path); },
     WriteResult::Failure::NotRegular},
    {"Fifo", [](const Paths& s) { ASSERT_EQ(::mkfifo(nameOf(s.path).constData(), 0600), 0); },
     WriteResult::Failure::NotRegular},
    {"Folder", [](const Paths& s) { ASSERT_TRUE(QDir().mkdir(s.path)); },
     WriteResult::Failure::NotRegular},
    // As /dev/null is, where the system lets this test make one.
    {"Device",
     [](const Paths& s) {
         if (::mknod(nameOf(s.path).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
             GTEST_SKIP() << "no device can be made here: " << std::strerror(errno);
     },
     WriteResult::Failure::NotRegular},
};

struct Writer
{
    const char* name;
    std::function<WriteResult(const QString& path, const QByteArray& bytes)> write;
};

const Writer kWriters[] = {
    {"AllAtOnce",
     [](const QString& path, const QByteArray& bytes) { return replaceBytes(path, bytes); }},
    // In pieces, as a PDF writer gives them.
    {"Streamed",
     [](const QString& path, const QByteArray& bytes) {
         ReplacementFile file(path);
         if (!file.open(QIODevice::WriteOnly))
             return file.result();
         for (qsizetype at = 0; at < bytes.size(); at += 5)
             EXPECT_EQ(file.write(bytes.mid(at, 5)), std::min<qsizetype>(5, bytes.size() - at));
         return file.commit();
     }},
};

// The folders made, with the place's kind under the name.
class PlacedScene : public Paths
{
public:
    void make(const Place& place)
    {
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_TRUE(QDir().mkdir(elsewhere));
        ASSERT_TRUE(QDir().mkdir(outsideFolder));
        writeFileBytes(outside, kOld);
        ASSERT_EQ(::chmod(nameOf(outside).constData(), 0600), 0);
        place.make(*this);
    }

    // Nothing outside the chosen folder changed or came to be.
    void expectElsewhereUntouched() const
    {
        EXPECT_EQ(fileBytes(outside), kOld);
        EXPECT_EQ(standingAt(outside).mode & 07777, mode_t(0600));
        EXPECT_EQ(entriesOf(elsewhere), (QStringList{u"Setuptil.log"_s, u"folder"_s}));
        EXPECT_EQ(entriesOf(outsideFolder), QStringList());
    }

    // The name alone, no temporary file beside it.
    void expectNameAlone() const
    {
        EXPECT_EQ(entriesOf(folder), QStringList{u"Сводка ошибок.pdf"_s});
    }
};

class ReplacementPlace : public testing::TestWithParam<std::tuple<Place, Writer>>
{
protected:
    void SetUp() override { m_scene.make(place()); }
    const Place& place() const { return std::get<0>(GetParam()); }

    PlacedScene m_scene;
};

TEST_P(ReplacementPlace, ReplacesOnlyARegularFileOrNothing)
{
    const Standing before = standingAt(m_scene.path);
    const WriteResult written = std::get<1>(GetParam()).write(m_scene.path, kNew);
    m_scene.expectElsewhereUntouched();
    m_scene.expectNameAlone();
    if (place().refusal == WriteResult::Failure::None) {
        EXPECT_TRUE(written) << written.reason().toStdString();
        EXPECT_EQ(fileBytes(m_scene.path), kNew);
        EXPECT_EQ(standingAt(m_scene.path).mode, S_IFREG | place().modeAfter);
        return;
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(written.failure(), place().refusal);
    EXPECT_EQ(written.error(), place().error);
    EXPECT_FALSE(written.reason().isEmpty());
    EXPECT_EQ(standingAt(m_scene.path), before);
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, ReplacementPlace,
                         testing::Combine(testing::ValuesIn(kPlaces), testing::ValuesIn(kWriters)),
                         [](const testing::TestParamInfo<std::tuple<Place, Writer>>& info) {
                             return std::string(std::get<0>(info.param).name) + '_' +
                                    std::get<1>(info.param).name;
                         });

std::vector<Place> notRegularPlaces()
{
    std::vector<Place> places;
    std::copy_if(
        std::begin(kPlaces), std::end(kPlaces), std::back_inserter(places),
        [](const Place& place) { return place.refusal == WriteResult::Failure::NotRegular; });
    return places;
}

// The name is looked at again just before the rename: what was put there
// while the bytes were written is left there.
class PutUnderTheNameMeanwhile : public testing::TestWithParam<Place>
{
protected:
    void SetUp() override
    {
        m_scene.make({"RegularFile", [](const Paths& s) { oldFile(s.path, 0600); },
                      WriteResult::Failure::None});
    }

    PlacedScene m_scene;
};

TEST_P(PutUnderTheNameMeanwhile, IsLeftThere)
{
    ReplacementFile file(m_scene.path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.result().reason().toStdString();
    ASSERT_EQ(file.write(kNew), kNew.size());
    ASSERT_TRUE(QFile::remove(m_scene.path));
    GetParam().make(m_scene);
    if (IsSkipped() || HasFatalFailure())
        return;
    const Standing before = standingAt(m_scene.path);

    const WriteResult written = file.commit();
    EXPECT_EQ(written.failure(), WriteResult::Failure::NotRegular);
    EXPECT_EQ(standingAt(m_scene.path), before);
    m_scene.expectNameAlone();
    m_scene.expectElsewhereUntouched();
}

INSTANTIATE_TEST_SUITE_P(EveryKind, PutUnderTheNameMeanwhile, testing::ValuesIn(notRegularPlaces()),
                         test::byName);

class ReplacementFileTest : public testing::Test
{
protected:
    void SetUp() override { writeFileBytes(m_path, kOld); }

    QTemporaryDir m_dir;
    QString m_path = m_dir.filePath(u"Работа над ошибками.pdf"_s);
};

// A PDF given up half-way (the window closed under it) leaves the old file.
TEST_F(ReplacementFileTest, AReplacementNeverCommittedLeavesTheOldFile)
{
    {
        ReplacementFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(kNew), kNew.size());
    }
    EXPECT_EQ(fileBytes(m_path), kOld);
    EXPECT_EQ(entriesOf(m_dir.path()), QStringList{u"Работа над ошибками.pdf"_s});
}

// What a crash in the middle leaves is out of sight, and found at the next
// start.
TEST_F(ReplacementFileTest, TheTemporaryFileIsHiddenAndFoundAfterACrash)
{
    ReplacementFile file(m_path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QStringList entries = entriesOf(m_dir.path());
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(QRegularExpression(u"^\\.Работа над ошибками\\.pdf\\.[A-Za-z0-9]{6}$"_s)
                    .match(entries.value(0))
                    .hasMatch())
        << entries.value(0).toStdString();
    EXPECT_EQ(removeInterruptedRewrites(m_dir.path(), {u"Работа над ошибками.pdf"_s}), 1);
    EXPECT_EQ(entriesOf(m_dir.path()), QStringList{u"Работа над ошибками.pdf"_s});
}

// A writer may go back and write a part again, as into any file.
TEST_F(ReplacementFileTest, APartWrittenAgainAfterASeekStands)
{
    ReplacementFile file(m_path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write("%PDF-?.?\nbody\n"), 14);
    ASSERT_TRUE(file.seek(5));
    ASSERT_EQ(file.write("1.4"), 3);
    ASSERT_TRUE(file.seek(file.size()));
    ASSERT_EQ(file.write("%%EOF\n"), 6);
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(fileBytes(m_path), "%PDF-1.4\nbody\n%%EOF\n"_ba);
}

struct AccessCase
{
    const char* name;
    mode_t before; // 0: no file under the name
    std::optional<mode_t> given;
    bool inOtherGroup;
    mode_t after;
};

class ReplacementAccess : public ReplacementFileTest, public testing::WithParamInterface<AccessCase>
{
};

// Without an access a file keeps its own, so a parent's 0644 table stays
// readable; with one it takes it whatever it had, so a copy made private
// before its folder was shared with a group becomes readable by the group,
// and the other way round.
TEST_P(ReplacementAccess, IsTheFilesOwnUnlessGiven)
{
    const AccessCase& c = GetParam();
    if (c.before == 0)
        ASSERT_TRUE(QFile::remove(m_path));
    else
        ASSERT_EQ(::chmod(nameOf(m_path).constData(), c.before), 0);
    const gid_t group = test::otherGroupOfMine();
    std::optional<FileAccess> access;
    if (c.given)
        access =
            FileAccess{*c.given, c.inOtherGroup ? std::optional<quint32>(group) : std::nullopt};
    ASSERT_TRUE(replaceBytes(m_path, kNew, access));
    struct stat info = {};
    ASSERT_EQ(::stat(nameOf(m_path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.after);
    EXPECT_EQ(info.st_gid, c.inOtherGroup ? group : ::getegid());
    EXPECT_EQ(fileBytes(m_path), kNew);
}

const AccessCase kAccesses[] = {
    {"NewWithoutAccessIsPrivate", 0, std::nullopt, false, 0600},
    {"OldWithoutAccessKeepsItsOwn", 0644, std::nullopt, false, 0644},
    {"NewWithAccessTakesIt", 0, 0640, false, 0640},
    {"OldPrivateTakesTheGroupsAccess", 0600, 0640, true, 0640},
    {"OldGroupsTakesThePrivateAccess", 0640, 0600, false, 0600},
};

INSTANTIATE_TEST_SUITE_P(Accesses, ReplacementAccess, testing::ValuesIn(kAccesses), test::byName);

TEST(ReplacementFileName, InAMissingFolderIsTheSystemsEnoent)
{
    QTemporaryDir dir;
    ReplacementFile file(dir.filePath(u"нет такой папки/итог.pdf"_s));
    EXPECT_FALSE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.result().failure(), WriteResult::Failure::System);
    EXPECT_EQ(file.result().error(), ENOENT);
    EXPECT_EQ(file.commit().error(), ENOENT);
    EXPECT_EQ(entriesOf(dir.path()), QStringList());
}

} // namespace
} // namespace cifernok
