// SPDX-License-Identifier: GPL-3.0-or-later

// What the file system says of a name, a folder's entries, and the bytes of
// an open file: a link is told as a link wherever it is not to be followed,
// a refusal comes back as the system's reason, and a read never runs past
// what it was given.

#include "platform/directory_listing.h"
#include "platform/file_status.h"
#include "platform/memory_probe.h"
#include "platform/regular_file.h"
#include "support/case_names.h"
#include "support/file_bytes.h"
#include "support/other_group.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

// FolderTest lays out a folder with a directory, a file, links and a fifo, and the tables of cases
// name their paths within it. The calls under test answer either with a variant of result and
// errno value, or with an errno value alone where 0 is success. Links are told apart from what
// they point to by the Links argument or by the kind of call. The sixteen bytes here each spell
// their own offset as a hex digit, so a read shows where it began.
const QByteArray kBytes = "0123456789abcdef"_ba;

class FolderTest : public testing::Test
{
protected:
    // An ASSERT that fails here also keeps the test's body from running, so the tests can rely on
    // the layout.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"Маша"_s));
        writeFileBytes(path(u"file.txt"_s), kBytes);
        ASSERT_TRUE(QFile::link(path(u"Маша"_s), path(u"to folder"_s)));
        ASSERT_TRUE(QFile::link(path(u"file.txt"_s), path(u"to file"_s)));
        // The name "nowhere" is not created here, so this link dangles; tests use the same name
        // for something missing.
        ASSERT_TRUE(QFile::link(path(u"nowhere"_s), path(u"to nothing"_s)));
        // A fifo stands for whatever is neither file, folder nor link. Opening one for reading
        // would normally wait for a writer, so it is a poor thing to open by mistake.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path(u"fifo"_s)).constData(), 0600), 0);
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

// A file system lists entries in an order of its own, so they are sorted before comparing. Names
// compare by code unit, which puts the Cyrillic name after the Latin ones.
std::vector<std::pair<QString, EntryKind>> sorted(const std::vector<DirectoryEntry>& entries)
{
    std::vector<std::pair<QString, EntryKind>> pairs;
    for (const DirectoryEntry& entry : entries)
        pairs.emplace_back(entry.name, entry.kind);
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

TEST_F(FolderTest, ListsEachEntryByItselfWithoutFollowingLinks)
{
    const auto listed = listDirectory(m_dir.path());
    ASSERT_TRUE(std::holds_alternative<std::vector<DirectoryEntry>>(listed));
    // The entries "." and ".." are not to be listed, and all three links appear as links, whatever
    // they point to.
    const std::vector<std::pair<QString, EntryKind>> expected{
        {u"fifo"_s, EntryKind::Other},      {u"file.txt"_s, EntryKind::Regular},
        {u"to file"_s, EntryKind::Link},    {u"to folder"_s, EntryKind::Link},
        {u"to nothing"_s, EntryKind::Link}, {u"Маша"_s, EntryKind::Directory},
    };
    EXPECT_EQ(sorted(std::get<std::vector<DirectoryEntry>>(listed)), expected);
}

TEST_F(FolderTest, ListsAFolderReachedThroughALink)
{
    writeFileBytes(path(u"Маша/info.txt"_s), kBytes);
    // The folder asked for may itself be a link and is followed; only its entries are told without
    // following.
    const auto listed = listDirectory(path(u"to folder"_s));
    ASSERT_TRUE(std::holds_alternative<std::vector<DirectoryEntry>>(listed));
    const std::vector<std::pair<QString, EntryKind>> expected{{u"info.txt"_s, EntryKind::Regular}};
    EXPECT_EQ(sorted(std::get<std::vector<DirectoryEntry>>(listed)), expected);
}

struct Refusal
{
    const char* name;
    const char16_t* path; // in the folder of FolderTest
    // The errno value expected from the system.
    int error;
};

class ListingRefused : public FolderTest, public testing::WithParamInterface<Refusal>
{
};

TEST_P(ListingRefused, SaysTheSystemsReason)
{
    const auto listed = listDirectory(path(QString::fromUtf16(GetParam().path)));
    ASSERT_TRUE(std::holds_alternative<int>(listed));
    EXPECT_EQ(std::get<int>(listed), GetParam().error);
}

// A path that goes on below a file gives ENOTDIR, not ENOENT, because the system stops at the
// file. The dangling link gives ENOENT, as the folder to list is looked for behind it.
constexpr Refusal kRefusals[]{
    {"missing", u"nowhere", ENOENT},
    {"a file", u"file.txt", ENOTDIR},
    {"a link to nothing", u"to nothing", ENOENT},
    {"below a file", u"file.txt/inner", ENOTDIR},
};

INSTANTIATE_TEST_SUITE_P(Folders, ListingRefused, testing::ValuesIn(kRefusals), test::byName);

// One name with one way of treating links, and the kind that must come out.
struct Status
{
    const char* name;
    const char16_t* path;
    Links links;
    EntryKind kind;
};

class StatusOfAName : public FolderTest, public testing::WithParamInterface<Status>
{
};

TEST_P(StatusOfAName, IsOfTheLinkOrOfWhatItPointsTo)
{
    const auto status = fileStatus(path(QString::fromUtf16(GetParam().path)), GetParam().links);
    // The message is evaluated only when the check fails, and the variant then holds the int; on
    // success this std::get would throw.
    ASSERT_TRUE(std::holds_alternative<FileStatus>(status)) << std::get<int>(status);
    EXPECT_EQ(std::get<FileStatus>(status).kind, GetParam().kind);
}

// The links to the folder and to the file appear twice, with the kind changing with the Links
// value alone. Following makes no difference for the fifo, which is no link.
constexpr Status kStatuses[]{
    {"folder", u"Маша", Links::NotFollowed, EntryKind::Directory},
    {"file", u"file.txt", Links::NotFollowed, EntryKind::Regular},
    {"fifo", u"fifo", Links::Followed, EntryKind::Other},
    {"link to a folder", u"to folder", Links::NotFollowed, EntryKind::Link},
    {"folder through a link", u"to folder", Links::Followed, EntryKind::Directory},
    {"link to a file", u"to file", Links::NotFollowed, EntryKind::Link},
    {"file through a link", u"to file", Links::Followed, EntryKind::Regular},
    {"link to nothing", u"to nothing", Links::NotFollowed, EntryKind::Link},
};

INSTANTIATE_TEST_SUITE_P(Names, StatusOfAName, testing::ValuesIn(kStatuses), test::byName);

TEST_F(FolderTest, AMissingNameOrOneBehindALinkToNothingIsENOENT)
{
    // A name that does not exist gives the same error whether or not links are followed.
    for (const Links links : {Links::Followed, Links::NotFollowed}) {
        const auto missing = fileStatus(path(u"nowhere"_s), links);
        ASSERT_TRUE(std::holds_alternative<int>(missing));
        EXPECT_EQ(std::get<int>(missing), ENOENT);
    }
    // The link itself exists, so the error arises only because it is followed; unfollowed, it is a
    // Link in the table above.
    const auto dangling = fileStatus(path(u"to nothing"_s), Links::Followed);
    ASSERT_TRUE(std::holds_alternative<int>(dangling));
    EXPECT_EQ(std::get<int>(dangling), ENOENT);
}

// For names expected to exist. It returns a value, so it records a failure with EXPECT and hands
// back a default status instead of throwing from std::get.
FileStatus statusOf(const QString& path)
{
    const auto status = fileStatus(path, Links::NotFollowed);
    EXPECT_TRUE(std::holds_alternative<FileStatus>(status)) << path.toStdString();
    return std::holds_alternative<FileStatus>(status) ? std::get<FileStatus>(status) : FileStatus{};
}

TEST_F(FolderTest, TellsAGrownFileAndOneReplacedByTheSameBytes)
{
    const QString file = path(u"file.txt"_s);
    const FileStatus before = statusOf(file);
    EXPECT_EQ(before.size, kBytes.size());
    // Two looks at an untouched file must compare equal, or comparing statuses could not show a
    // change.
    EXPECT_EQ(statusOf(file), before);

    // The new file is made while the old one still exists, so their inode numbers must differ.
    // Removing the old one first could let the system give its number out again.
    writeFileBytes(path(u"new.txt"_s), kBytes);
    ASSERT_EQ(::rename(QFile::encodeName(path(u"new.txt"_s)).constData(),
                       QFile::encodeName(file).constData()),
              0);
    const FileStatus replaced = statusOf(file);
    EXPECT_EQ(replaced.size, before.size);
    // Size and content are the same after the rename; the inode is what gives the replacement
    // away.
    EXPECT_NE(replaced.inode, before.inode);

    QFile grown(file);
    ASSERT_TRUE(grown.open(QIODevice::Append));
    ASSERT_EQ(grown.write("+"), 1);
    grown.close();
    // Appending one byte keeps the file in place and shows in the size: 16 becomes 17.
    EXPECT_EQ(statusOf(file).size, before.size + 1);
}

TEST_F(FolderTest, AnOpenFileIsItselfWhateverIsPutOnItsName)
{
    FileOpen opened = openRegularFileToRead(path(u"file.txt"_s));
    ASSERT_TRUE(std::holds_alternative<FileDescriptor>(opened));
    // Written after opening and into the same file: the status through the descriptor must show 5
    // bytes, not the 16 there were.
    writeFileBytes(path(u"file.txt"_s), "short"_ba);
    // Takes away only the name. The system keeps the file while a descriptor is open, so its
    // status can still be read.
    ASSERT_TRUE(QFile::remove(path(u"file.txt"_s)));
    const auto status = fileStatusOf(std::get<FileDescriptor>(opened));
    ASSERT_TRUE(std::holds_alternative<FileStatus>(status));
    EXPECT_EQ(std::get<FileStatus>(status).kind, EntryKind::Regular);
    EXPECT_EQ(std::get<FileStatus>(status).size, qint64(5));
}

TEST_F(FolderTest, AStatusAtAnOpenedFolderDoesNotFollowTheName)
{
    // A place is the opened parent folder together with the last part of the path, kept as a name
    // and not yet looked up.
    std::variant<FilePlace, OpenFailure> place = openFilePlace(path(u"to folder"_s));
    ASSERT_TRUE(std::holds_alternative<FilePlace>(place));
    const FilePlace& at = std::get<FilePlace>(place);
    // The reference points into the variant, which has to live on here, as it holds the folder's
    // descriptor.
    const auto status = fileStatusAt(at.directory.get(), at.name);
    ASSERT_TRUE(std::holds_alternative<FileStatus>(status));
    EXPECT_EQ(std::get<FileStatus>(status).kind, EntryKind::Link);
}

TEST_F(FolderTest, APrivateDirectoryIsOnlyItsOwners)
{
    const QString made = path(u"copy"_s);
    ASSERT_EQ(makePrivateDirectory(made), 0);
    struct stat info = {};
    // Uses lstat, so that a link under this name would not pass for a directory.
    ASSERT_EQ(::lstat(QFile::encodeName(made).constData(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // All permission bits are compared, so a stray bit for the group, for others or a special one
    // would fail.
    EXPECT_EQ(info.st_mode & 07777, mode_t(0700));
}

// Whatever the umask, a directory is made with the access asked for, and a
// directory made before gets it too: a group's one when the folder is
// shared, a private one again when it no longer is.
TEST_F(FolderTest, ADirectoryTakesTheAccessGiven)
{
    const gid_t group = test::otherGroupOfMine();
    const FileAccess shared{0750, group};
    const FileAccess closed{0700, std::nullopt};
    // This umask would cut 0750 down to 0500, so passing the mode to mkdir alone is not enough.
    // The variable hides the function of the same name, hence the "::" when it is put back, which
    // happens before the first check can leave the test.
    const mode_t umask = ::umask(0277);
    const QString made = path(u"copy"_s);
    const int result = makeDirectory(made, shared);
    ::umask(umask);
    ASSERT_EQ(result, 0);
    // Hides the function statusOf of this file inside the test; it takes a full path and records
    // no failure of its own.
    const auto statusOf = [](const QString& name) {
        const auto status = fileStatus(name, Links::NotFollowed);
        return std::holds_alternative<FileStatus>(status) ? std::get<FileStatus>(status)
                                                          : FileStatus{};
    };
    EXPECT_EQ(statusOf(made).kind, EntryKind::Directory);
    EXPECT_EQ(statusOf(made).permissions & 0777, 0750u);
    EXPECT_EQ(statusOf(made).group, group);
    EXPECT_EQ(statusOf(made).owner, currentUserId());

    EXPECT_EQ(setDirectoryAccess(made, closed), 0);
    EXPECT_EQ(statusOf(made).permissions & 0777, 0700u);
    // An access without a group changes the permissions only; the group given before stays.
    EXPECT_EQ(statusOf(made).group, group);
    // This folder came from SetUp, not from makeDirectory, and takes the shared access all the
    // same.
    EXPECT_EQ(setDirectoryAccess(path(u"Маша"_s), shared), 0);
    EXPECT_EQ(statusOf(path(u"Маша"_s)).permissions & 0777, 0750u);
    EXPECT_EQ(statusOf(path(u"Маша"_s)).group, group);

    // The owner's own choice of a read-only folder stands.
    ASSERT_EQ(::chmod(QFile::encodeName(made).constData(), 0500), 0);
    EXPECT_EQ(setDirectoryAccess(made, shared), 0);
    // The owner's part of the folder is kept and the rest comes from the access: 0500 with 0750
    // gives 0550.
    EXPECT_EQ(statusOf(made).permissions & 0777, 0550u);
}

// A link's folder or a file is never given another access.
TEST_F(FolderTest, OnlyADirectoryUnderTheNameTakesAnAccess)
{
    const FileAccess shared{0750, std::nullopt};
    for (const QString& name : {u"to folder"_s, u"file.txt"_s, u"fifo"_s}) {
        // Links are followed here, so for the link it is the folder behind it that must come out
        // unchanged.
        const auto before = fileStatus(path(name), Links::Followed);
        EXPECT_EQ(setDirectoryAccess(path(name), shared), ENOTDIR) << name.toStdString();
        EXPECT_EQ(fileStatus(path(name), Links::Followed), before) << name.toStdString();
    }
    // Making a directory where one stands is an error, not a way to change its access.
    EXPECT_EQ(makeDirectory(path(u"Маша"_s), shared), EEXIST);
}

TEST(GroupGiven, IsOneOfTheUsersOwnUnlessRoot)
{
    EXPECT_TRUE(mayGiveGroup(::getegid()));
    EXPECT_TRUE(mayGiveGroup(test::otherGroupOfMine()));
    // Far past the groups of a test's user, as a folder of another group is.
    EXPECT_EQ(mayGiveGroup(::getegid() + 54321), ::geteuid() == 0);
}

// A name under which no directory can be made, with the errno value that must come back.
struct Taken
{
    const char* name;
    const char16_t* path;
    int error;
};

class MakingADirectory : public FolderTest, public testing::WithParamInterface<Taken>
{
};

// What stands under the name is left as it was.
TEST_P(MakingADirectory, IsRefusedWhereTheNameIsTakenOrUnreachable)
{
    const QString name = path(QString::fromUtf16(GetParam().path));
    // The status is compared as a variant, so for paths that cannot be reached the same error
    // before and after counts as unchanged.
    const auto before = fileStatus(name, Links::NotFollowed);
    EXPECT_EQ(makePrivateDirectory(name), GetParam().error);
    EXPECT_EQ(fileStatus(name, Links::NotFollowed), before);
}

// A link takes the name even if it points to nothing: mkdir does not follow it, so no directory
// appears at the link's target either.
constexpr Taken kTaken[]{
    {"a folder", u"Маша", EEXIST},
    {"a file", u"file.txt", EEXIST},
    {"a link to nothing", u"to nothing", EEXIST},
    {"a link to a folder", u"to folder", EEXIST},
    {"below nothing", u"nowhere/copy", ENOENT},
    {"below a file", u"file.txt/copy", ENOTDIR},
};

INSTANTIATE_TEST_SUITE_P(Names, MakingADirectory, testing::ValuesIn(kTaken), test::byName);

// A read described by its offset, the size of its buffer and the bytes that must arrive, which may
// be fewer than asked for.
struct Part
{
    const char* name;
    qint64 offset;
    qsizetype buffer; // bytes asked for
    const char* read;
};

class ReadingAt : public FolderTest, public testing::WithParamInterface<Part>
{
};

TEST_P(ReadingAt, FillsTheBufferAsFarAsTheFileGoes)
{
    FileOpen opened = openRegularFileToRead(path(u"file.txt"_s));
    ASSERT_TRUE(std::holds_alternative<FileDescriptor>(opened));
    // A guard past the buffer shows a read that ran over it.
    std::array<char, 64> bytes{};
    // The filler does not occur in the file's bytes, so a single byte written past the buffer is
    // seen.
    bytes.fill('#');
    // The span covers only the front of the array; the rest is the guard.
    const PartRead read = readAt(std::get<FileDescriptor>(opened), GetParam().offset,
                                 std::span<char>(bytes.data(), std::size_t(GetParam().buffer)));
    EXPECT_EQ(read.error, 0);
    const QByteArray expected(GetParam().read);
    // Stops here on a wrong size, since the next line builds its bytes from it.
    ASSERT_EQ(read.size, expected.size());
    EXPECT_EQ(QByteArray(bytes.data(), read.size), expected);
    // The guard starts at the buffer's end, not where the read ended: "over the end" asks for 10
    // and gets 4, and the check begins at byte 10.
    EXPECT_TRUE(std::all_of(bytes.begin() + GetParam().buffer, bytes.end(),
                            [](char c) { return c == '#'; }));
}

// Reaching the end is no error. Offset 12 leaves four bytes to read, while offsets 16 and 40 leave
// none and still report error 0.
constexpr Part kParts[]{
    {"whole", 0, 16, "0123456789abcdef"}, {"start", 0, 4, "0123"},   {"middle", 5, 3, "567"},
    {"over the end", 12, 10, "cdef"},     {"at the end", 16, 8, ""}, {"past the end", 40, 8, ""},
    {"nothing asked", 3, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Parts, ReadingAt, testing::ValuesIn(kParts), test::byName);

TEST_F(FolderTest, ReadingAtTwiceReadsTheSameBytes)
{
    FileOpen opened = openRegularFileToRead(path(u"file.txt"_s));
    ASSERT_TRUE(std::holds_alternative<FileDescriptor>(opened));
    const FileDescriptor& file = std::get<FileDescriptor>(opened);
    std::array<char, 4> first{};
    std::array<char, 4> second{};
    ASSERT_EQ(readAt(file, 8, first).size, 4);
    // The same offset is given again. A read that went on from the last position would bring
    // "cdef" instead of "89ab".
    ASSERT_EQ(readAt(file, 8, second).size, 4);
    EXPECT_EQ(first, second);
    EXPECT_EQ(QByteArray(first.data(), 4), "89ab"_ba);
}

TEST_F(FolderTest, AReadTheSystemRefusesSaysWhy)
{
    // The system lets a folder be opened for reading and refuses only the read itself, which gives
    // a valid descriptor with a sure error.
    FileDescriptor folder(
        ::open(QFile::encodeName(path(u"Маша"_s)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_GE(folder.get(), 0);
    std::array<char, 8> bytes{};
    const PartRead read = readAt(folder, 0, bytes);
    // A failed read reports no bytes along with the errno value, so a caller adding up sizes is
    // not misled.
    EXPECT_EQ(read.size, 0);
    EXPECT_EQ(read.error, EISDIR);
}

TEST(MemoryProbe, TellsMemoryThereFromMemoryThatCannotBe)
{
    // One mebibyte, an amount that a machine able to run the tests can be expected to have.
    EXPECT_TRUE(memoryCanBeMapped(1 << 20));
    // More than any address space holds.
    EXPECT_FALSE(memoryCanBeMapped(std::numeric_limits<std::size_t>::max() / 2));
}

} // namespace
} // namespace cifernok
