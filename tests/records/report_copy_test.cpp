// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/report_copy.h"

#include "records_fixture.h"

#include "platform/regular_file.h"
#include "support/case_names.h"
#include "support/file_bytes.h"
#include "support/other_group.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

// Checks how a report is copied into a child's subfolder of a sharing folder, and how copies left
// under an earlier name are removed. The fixture makes a temporary tree with a data folder, the
// share and a folder outside it; a test then shapes that tree, calls copyReport or
// removeOldCopies, and compares bytes, modes, groups or whole listings. Two tables, of broken
// shares and of subfolders already there, drive parameterised tests. In these the row's function
// runs first and the baseline listing is taken after it, so that a difference can come from the
// copy alone.
const QByteArray kReport =
    "\r\n\r\n\xc7\xe0\xef\xf3\xf1\xea \xef\xf0\xee\xe3\xf0\xe0\xec\xec\xfb\r\n"
    "  12,5      +  3,125     = 15,5          15,625\r\n"_ba;

// The time is fixed, so two calls with one place give equal data and a test can rebuild the
// expected info bytes after the copy. The place's id is not carried over: a test that needs it in
// the info sets it there itself.
ChildInfo infoOf(const CopyPlace& place)
{
    return {place.childName, place.hostName, u"2.2"_s,
            QDateTime(QDate(2026, 12, 31), QTime(15, 20), QTimeZone(3 * 3600))};
}

// Every name under a folder with its bytes (links by their targets), to show
// that nothing outside the copy changed.
QStringList treeOf(const QString& root)
{
    QStringList tree;
    const QDir dir(root);
    // Hidden and System bring in dot files, dangling links and FIFOs, which a plain listing leaves
    // out. Sorting by name makes two listings of an unchanged folder equal.
    for (const QFileInfo& entry : dir.entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        // Links are tested first because isDir and isFile follow them: a link to a folder would
        // otherwise be walked as if its contents lay under root.
        if (entry.isSymLink())
            tree << entry.fileName() + u" -> "_s + entry.symLinkTarget();
        else if (entry.isDir())
            tree << entry.fileName() + u"/"_s << treeOf(entry.filePath());
        else if (!entry.isFile())
            tree << entry.fileName() + u" (neither file nor folder)"_s;
        else
            tree << entry.fileName() + u" "_s +
                        QString::fromLatin1(fileBytes(entry.filePath()).toHex());
    }
    // The list is flat: a folder's contents follow its own line, without their path. A root with
    // nothing in it gives an empty list.
    return tree;
}

class ReportCopyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // half-made tree.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(share()));
        ASSERT_TRUE(QDir().mkpath(elsewhere()));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(u"data"_s)));
        writeFileBytes(report(), kReport);
    }

    QString report() const { return dir.filePath(u"data/Setuplit.log"_s); }
    QString share() const { return dir.filePath(u"share"_s); }
    // Lies beside the share, not in it. Planted links point here, so a copy that followed one
    // would show up in this folder's listing.
    QString elsewhere() const { return dir.filePath(u"elsewhere"_s); }
    CopyPlace place() const { return {share(), u"Маша"_s, u"pc"_s}; }
    // Spells the subfolder out by hand instead of asking CopyPlace, so the naming is tested too.
    // It holds while the plain name is free to use; a taken one gets a number, as in the neighbour
    // cases below.
    QString copied(QStringView name) const { return share() + u"/Маша (pc)/"_s + name.toString(); }

    QTemporaryDir dir;
};

TEST_F(ReportCopyTest, CopyIsByteIdenticalBesideItsInfoFile)
{
    EXPECT_EQ(copyReport(report(), place(), infoOf(place())).problem, std::nullopt);

    EXPECT_EQ(fileBytes(copied(kCopiedReportName)), kReport);
    EXPECT_EQ(fileBytes(copied(kChildInfoName)), childInfoBytes(infoOf(place())));
    // The subfolder, the report and the info file make three lines; a temporary file left behind
    // would be a fourth.
    EXPECT_EQ(treeOf(share()).size(), 3) << treeOf(share()).join(u'\n').toStdString();
    EXPECT_EQ(fileBytes(report()), kReport);
}

TEST_F(ReportCopyTest, ANewerReportReplacesTheCopy)
{
    ASSERT_EQ(copyReport(report(), place(), infoOf(place())).problem, std::nullopt);
    const QByteArray longer = kReport + "\r\nmore\r\n"_ba;
    writeFileBytes(report(), longer);
    // This copy has to land in the subfolder the first one made. Had it gone to a numbered one,
    // copied() would still read the old bytes.
    ASSERT_EQ(copyReport(report(), place(), infoOf(place())).problem, std::nullopt);
    EXPECT_EQ(fileBytes(copied(kCopiedReportName)), longer);
}

TEST_F(ReportCopyTest, AMissingReportIsCopiedAsNothing)
{
    // An absent report is no problem to the copy, unlike something other than a regular file under
    // its name, which is refused in a later test.
    ASSERT_TRUE(QFile::remove(report()));
    EXPECT_EQ(copyReport(report(), place(), infoOf(place())).problem, std::nullopt);
    EXPECT_EQ(fileBytes(copied(kCopiedReportName)), QByteArray());
}

struct BrokenShare
{
    const char* name;
    // Breaks the share of the test; the place's folder, the copy's
    // subfolder and a folder outside are given.
    std::function<void(const QString& share, const QString& subfolder, const QString& outside)>
        breakIt;
    QString reasonPart; // in the parent's words
    bool skipAsRoot = false;
};

const BrokenShare kBrokenShares[] = {
    {"sharing folder away",
     [](const QString& share, const QString&, const QString&) { QDir(share).removeRecursively(); },
     u"нет"_s},
    {"sharing folder a file",
     [](const QString& share, const QString&, const QString&) {
         // The folder has to go first, since a file cannot be written under a name a folder holds.
         QDir(share).removeRecursively();
         writeFileBytes(share, "x");
     },
     u"не папка"_s},
    {"link in place of the subfolder",
     [](const QString&, const QString& subfolder, const QString& outside) {
         // The target is a real, writable folder, so a copy that followed the link would succeed
         // and be noticed only by its traces outside.
         QFile::link(outside, subfolder);
     },
     u"не папка"_s},
    {"file in place of the subfolder",
     [](const QString&, const QString& subfolder, const QString&) {
         writeFileBytes(subfolder, "x");
     },
     u"не папка"_s},
    {"link in place of the copy",
     [](const QString&, const QString& subfolder, const QString& outside) {
         QDir().mkpath(subfolder);
         // The test writes the victim before this runs, so writing through the link would replace
         // its contents.
         QFile::link(outside + u"/victim"_s, subfolder + u"/Setuplit.log"_s);
     },
     u"не обычный файл"_s},
    {"read-only subfolder",
     [](const QString&, const QString& subfolder, const QString&) {
         // Mode 0500 lets the owner list and enter the folder but create nothing in it. The row
         // pins no wording, so the test asks just for some problem; it sets the mode back to 0700
         // at its end.
         QDir().mkpath(subfolder);
         ::chmod(QFile::encodeName(subfolder).constData(), 0500);
     },
     {},
     true},
};

class BrokenShareCopy : public ReportCopyTest, public testing::WithParamInterface<BrokenShare>
{
};

TEST_P(BrokenShareCopy, FailsWithAReasonAndWritesNothingElsewhere)
{
    const BrokenShare& c = GetParam();
    if (c.skipAsRoot && ::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    writeFileBytes(elsewhere() + u"/victim"_s, "keep");
    c.breakIt(share(), place().subfolder(), elsewhere());
    // Taken after the share is broken and the victim written, so that what the test itself did is
    // not counted against the copy.
    const QStringList outsideBefore = treeOf(elsewhere());

    const std::optional<QString> problem = copyReport(report(), place(), infoOf(place())).problem;

    // Has to be fatal: the next line dereferences the optional.
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->contains(c.reasonPart)) << problem->toStdString();
    EXPECT_EQ(treeOf(elsewhere()), outsideBefore);
    EXPECT_EQ(fileBytes(report()), kReport);
    ::chmod(QFile::encodeName(place().subfolder()).constData(), 0700);
}

// gtest needs a distinct name for each instance, and byName supplies it from the row, so two rows
// must not share a name.
INSTANTIATE_TEST_SUITE_P(ReportCopy, BrokenShareCopy, testing::ValuesIn(kBrokenShares),
                         test::byName);

TEST_F(ReportCopyTest, AReportThatIsNoRegularFileIsNotCopied)
{
    ASSERT_TRUE(QFile::remove(report()));
    // Nobody writes to this FIFO, so a plain blocking open for reading would hang the test instead
    // of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(report()).constData(), 0600), 0);
    const std::optional<QString> problem = copyReport(report(), place(), infoOf(place())).problem;
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->contains(u"не обычный файл"_s));
    EXPECT_FALSE(QFile::exists(copied(kCopiedReportName)));
}

// A folder that may be listed but not entered says the system's reason, not
// that every name is taken.
TEST_F(ReportCopyTest, ASharingFolderNotToBeEnteredSaysWhy)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root enters any folder";
    // Mode 0600 keeps the right to read the names but drops the right to pass through, so looking
    // up anything below fails with EACCES. The mode is given back before the checks, whatever they
    // find.
    ASSERT_EQ(::chmod(QFile::encodeName(share()).constData(), 0600), 0);
    const CopyOutcome outcome = copyReport(report(), place(), infoOf(place()));
    ::chmod(QFile::encodeName(share()).constData(), 0700);
    EXPECT_EQ(outcome.problem, systemErrorText(EACCES));
    EXPECT_FALSE(outcome.nameTaken);
}

const QString kMine = u"0123456789abcdef0123456789abcdef"_s;
const QString kTheirs = u"fedcba9876543210fedcba9876543210"_s;

QByteArray infoWithId(const QString& id)
{
    ChildInfo info{u"Аня"_s, u"pc"_s, u"2.2"_s, QDateTime()};
    info.id = id;
    return childInfoBytes(info);
}

// Another user's, as only root can make it in a test.
bool givenToAnotherUser(const QString& path)
{
    // lchown changes a link itself and not its target, and a group of -1 leaves the group alone.
    // The rows that call this ignore the result, as they run as root.
    return ::lchown(QFile::encodeName(path).constData(), ::geteuid() + 4321, gid_t(-1)) == 0;
}

// Two accounts of one computer with the same child's name: the sharing
// folder as the other account left it, and the subfolder this one's copy
// goes to, which is never one another account has.
struct Neighbour
{
    const char* name;
    // Puts the other account's subfolders into the sharing folder, or this
    // account's own of before.
    std::function<void(const QString& share)> make;
    const char16_t* chosen;
    // True whenever the plain name could not be used, even if the numbered subfolder was already
    // this account's own.
    bool nameTaken;
    bool asRootOnly = false;
};

// The report's bytes differ from kReport, so a copy that was replaced can be told from one left
// alone.
void subfolderWith(const QString& share, const QString& name, const QByteArray& info)
{
    QDir().mkpath(share + u'/' + name);
    writeFileBytes(share + u'/' + name + u"/Setuplit.log"_s, "someone's copy"_ba);
    writeFileBytes(share + u'/' + name + u"/cifernok-child.ini"_s, info);
}

// The rows fix the rule for claiming a name. A subfolder with the own id, with no id or with no
// info file is used; one with another id, or with an info file that cannot be accepted, counts as
// taken, and the search goes on with " 2", then " 3".
const Neighbour kNeighbours[] = {
    {"no subfolder yet", [](const QString&) {}, u"Аня (pc)", false},
    {"own id", [](const QString& s) { subfolderWith(s, u"Аня (pc)"_s, infoWithId(kMine)); },
     u"Аня (pc)", false},
    {"another id", [](const QString& s) { subfolderWith(s, u"Аня (pc)"_s, infoWithId(kTheirs)); },
     u"Аня (pc) 2", true},
    {"no info file",
     [](const QString& s) {
         QDir().mkpath(s + u"/Аня (pc)"_s);
         writeFileBytes(s + u"/Аня (pc)/Setuplit.log"_s, "a copy cut short"_ba);
     },
     u"Аня (pc)", false},
    {"older info file without an id",
     [](const QString& s) { subfolderWith(s, u"Аня (pc)"_s, infoWithId(QString())); }, u"Аня (pc)",
     false},
    {"info file no info file",
     [](const QString& s) { subfolderWith(s, u"Аня (pc)"_s, "\xff\xfe[child]\n"_ba); },
     u"Аня (pc) 2", true},
    {"info file too long to be one",
     [](const QString& s) {
         // The own id stands at the front and 8192 bytes follow it, so a reader that stopped at
         // the id would wrongly take the subfolder.
         subfolderWith(s, u"Аня (pc)"_s, infoWithId(kMine) + QByteArray(8192, '#'));
     },
     u"Аня (pc) 2", true},
    {"info file a link to one with the own id",
     [](const QString& s) {
         // The id behind the link is the right one; that the info file is a link is all that
         // speaks against it.
         writeFileBytes(s + u"/mine.ini"_s, infoWithId(kMine));
         QDir().mkpath(s + u"/Аня (pc)"_s);
         QFile::link(s + u"/mine.ini"_s, s + u"/Аня (pc)/cifernok-child.ini"_s);
     },
     u"Аня (pc) 2", true},
    {"info file a FIFO",
     [](const QString& s) {
         QDir().mkpath(s + u"/Аня (pc)"_s);
         ::mkfifo(QFile::encodeName(s + u"/Аня (pc)/cifernok-child.ini"_s).constData(), 0600);
     },
     u"Аня (pc) 2", true},
    {"two others before the own",
     [](const QString& s) {
         subfolderWith(s, u"Аня (pc)"_s, infoWithId(kTheirs));
         subfolderWith(s, u"Аня (pc) 2"_s, infoWithId(u"another"_s));
         // The plain name holds kTheirs and " 2" holds "another", so the search has to pass both
         // and stop here.
         subfolderWith(s, u"Аня (pc) 3"_s, infoWithId(kMine));
     },
     u"Аня (pc) 3", true},
    {"own after an unclaimed one",
     [](const QString& s) {
         // Alone, this subfolder without an id would be taken, as in the older info file row. Here
         // the own id further on wins, so the search cannot stop at the first usable name.
         subfolderWith(s, u"Аня (pc)"_s, infoWithId(QString()));
         subfolderWith(s, u"Аня (pc) 2"_s, infoWithId(kMine));
     },
     u"Аня (pc) 2", true},
    // The id is in every info file: one copied is still not this user's.
    {"own id in another user's file",
     [](const QString& s) {
         subfolderWith(s, u"Аня (pc)"_s, infoWithId(kMine));
         givenToAnotherUser(s + u"/Аня (pc)/cifernok-child.ini"_s);
     },
     u"Аня (pc) 2", true, true},
    {"another user's subfolder without an info file",
     [](const QString& s) {
         // With no info file to go by, the folder's owner decides: the same folder belonging to
         // this user would be taken over.
         QDir().mkpath(s + u"/Аня (pc)"_s);
         givenToAnotherUser(s + u"/Аня (pc)"_s);
     },
     u"Аня (pc) 2", true, true},
};

class NeighbourCopy : public ReportCopyTest, public testing::WithParamInterface<Neighbour>
{
protected:
    CopyPlace anya() const { return {share(), u"Аня"_s, u"pc"_s, kMine}; }
};

TEST_P(NeighbourCopy, GoesToTheOwnSubfolderAndLeavesTheOthers)
{
    const Neighbour& c = GetParam();
    if (c.asRootOnly && ::geteuid() != 0)
        GTEST_SKIP() << "only root makes another user's file";
    c.make(share());
    const QString chosen = share() + u'/' + QString::fromUtf16(c.chosen);
    // Listed after make and before the copy. The chosen subfolder is left out because its files
    // are meant to change.
    QStringList others;
    for (const QString& name : QDir(share()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (share() + u'/' + name != chosen)
            others << treeOf(share() + u'/' + name);
    }
    ChildInfo info = infoOf(anya());
    info.id = kMine;

    const CopyOutcome outcome = copyReport(report(), anya(), info);

    ASSERT_EQ(outcome.problem, std::nullopt);
    EXPECT_EQ(outcome.subfolder, chosen);
    EXPECT_EQ(outcome.nameTaken, c.nameTaken);
    EXPECT_EQ(fileBytes(chosen + u"/Setuplit.log"_s), kReport);
    EXPECT_EQ(fileBytes(chosen + u"/cifernok-child.ini"_s), childInfoBytes(info));
    // Whatever the subfolder was before, it is now known as this child's, so a name that was
    // unclaimed is claimed by the copy.
    EXPECT_EQ(ownerOf(chosen, kMine), SubfolderOwner::ThisChild);
    QStringList othersAfter;
    for (const QString& name : QDir(share()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (share() + u'/' + name != chosen)
            othersAfter << treeOf(share() + u'/' + name);
    }
    EXPECT_EQ(othersAfter, others);
}

INSTANTIATE_TEST_SUITE_P(ReportCopy, NeighbourCopy, testing::ValuesIn(kNeighbours), test::byName);

// A child renamed from Аня to Анна: what Аня's account wrote goes, and
// nothing it cannot tell as its own.
TEST_F(ReportCopyTest, ARenameRemovesOnlyTheOwnOldCopies)
{
    const CopyPlace before{share(), u"Аня"_s, u"pc"_s, kMine};
    const CopyPlace after{share(), u"Анна"_s, u"pc"_s, kMine};
    ChildInfo info = infoOf(before);
    info.id = kMine;
    ASSERT_EQ(copyReport(report(), before, info).problem, std::nullopt);
    // Has to go along with the copy, or the old subfolder would not be empty and could not
    // disappear.
    writeFileBytes(before.subfolder() + u"/.Setuplit.log.a1B2c3"_s, "left by a crash"_ba);
    subfolderWith(share(), u"Борис (pc)"_s, infoWithId(kTheirs));
    // Copying may claim a subfolder without an id, but removal must not touch it, since nothing
    // shows whose it is.
    subfolderWith(share(), u"Вера (pc)"_s, infoWithId(QString()));
    subfolderWith(share(), u"Аня (laptop)"_s, infoWithId(kMine));
    // The copy beside this file is the child's own and goes; the file is not, and it keeps the
    // folder in place.
    writeFileBytes(share() + u"/Аня (laptop)/заметки.txt"_s, "the parent's own"_ba);
    subfolderWith(share(), u"Аня (pc) 2"_s, infoWithId(kMine));
    ASSERT_TRUE(QFile::remove(share() + u"/Аня (pc) 2/Setuplit.log"_s));
    ASSERT_TRUE(QFile::link(elsewhere() + u"/victim"_s, share() + u"/Аня (pc) 2/Setuplit.log"_s));
    writeFileBytes(elsewhere() + u"/victim"_s, "keep"_ba);
    const QStringList kept = treeOf(share() + u"/Борис (pc)"_s) + treeOf(share() + u"/Вера (pc)"_s);

    info.childName = after.childName;
    const CopyOutcome outcome = copyReport(report(), after, info);
    ASSERT_EQ(outcome.problem, std::nullopt);
    // The new copy is made first and its subfolder passed in, so that it is spared although it
    // carries the same id. The two counted are "Аня (pc)" and "Аня (laptop)", the latter even
    // though its folder stays.
    EXPECT_EQ(removeOldCopies(after, outcome.subfolder), 2);

    EXPECT_FALSE(QFileInfo::exists(before.subfolder()));
    EXPECT_EQ(treeOf(share() + u"/Аня (laptop)"_s),
              QStringList{u"заметки.txt "_s + QString::fromLatin1("the parent's own"_ba.toHex())});
    EXPECT_EQ(treeOf(share() + u"/Борис (pc)"_s) + treeOf(share() + u"/Вера (pc)"_s), kept);
    // A link under the copy's name is not the own copy: the info file stays
    // with it, so the subfolder is still known as the child's.
    EXPECT_TRUE(QFileInfo::exists(share() + u"/Аня (pc) 2/cifernok-child.ini"_s));
    EXPECT_EQ(fileBytes(elsewhere() + u"/victim"_s), "keep"_ba);
    EXPECT_EQ(fileBytes(after.subfolder() + u"/Setuplit.log"_s), kReport);
    // A second run finds nothing more to remove: what is left of the old subfolders is not counted
    // again.
    EXPECT_EQ(removeOldCopies(after, outcome.subfolder), 0);
}

TEST_F(ReportCopyTest, AnotherUsersCopyWithTheOwnIdStays)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root makes another user's file";
    subfolderWith(share(), u"Аня (pc)"_s, infoWithId(kMine));
    ASSERT_TRUE(givenToAnotherUser(share() + u"/Аня (pc)"_s));
    const QStringList before = treeOf(share());
    // The id matches and the name is an old one, so the owner of the subfolder is what keeps it
    // from being removed.
    EXPECT_EQ(removeOldCopies({share(), u"Анна"_s, u"pc"_s, kMine}, QString()), 0);
    EXPECT_EQ(treeOf(share()), before);
}

// Looks at a link itself, not its target. The mask drops the setgid bit, which a new subfolder may
// inherit from the share, so 0750 can be compared directly. A failed lstat gives 0, which matches
// none of the expected modes.
mode_t modeOf(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

gid_t groupOf(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_gid : gid_t(-1);
}

// One Syncthing per computer, run by another account of the group, reads
// every child's copy where the sharing folder is the group's; elsewhere
// the copies are the child's alone, whatever they were before.
TEST_F(ReportCopyTest, AGroupsFolderGivesTheCopiesToTheGroup)
{
    const gid_t group = test::otherGroupOfMine();
    const QByteArray folder = QFile::encodeName(share());
    ASSERT_EQ(::chown(folder.constData(), uid_t(-1), group), 0);
    // The setgid bit makes new entries take the folder's group instead of the process's own.
    ASSERT_EQ(::chmod(folder.constData(), 02770), 0);
    struct stat shared = {};
    ASSERT_EQ(::stat(folder.constData(), &shared), 0);
    if ((shared.st_mode & 07777) != 02770)
        GTEST_SKIP() << "this file system keeps no mode";
    // This mask would turn a requested 0640 into 0600, so the modes below are reached only if they
    // are set explicitly after creation. It holds for the whole process and is put back after the
    // second copy.
    const mode_t umask = ::umask(077);
    const CopyOutcome outcome = copyReport(report(), place(), infoOf(place()));
    ASSERT_EQ(outcome.problem, std::nullopt);
    EXPECT_EQ(modeOf(outcome.subfolder), mode_t(0750));
    EXPECT_EQ(groupOf(outcome.subfolder), group);
    for (const QStringView name : {kCopiedReportName, kChildInfoName}) {
        EXPECT_EQ(modeOf(copied(name)), mode_t(0640)) << name.toString().toStdString();
        EXPECT_EQ(groupOf(copied(name)), group) << name.toString().toStdString();
    }

    // The share is closed to the group while the copies are still 0750 and 0640; the next copy has
    // to take those rights back.
    ASSERT_EQ(::chmod(folder.constData(), 0700), 0);
    const CopyOutcome closed = copyReport(report(), place(), infoOf(place()));
    ::umask(umask);
    ASSERT_EQ(closed.problem, std::nullopt);
    EXPECT_EQ(modeOf(closed.subfolder), mode_t(0700));
    for (const QStringView name : {kCopiedReportName, kChildInfoName})
        EXPECT_EQ(modeOf(copied(name)), mode_t(0600)) << name.toString().toStdString();
}

// A folder made private before it was the group's becomes the group's.
TEST_F(ReportCopyTest, APrivateCopyBecomesTheGroupsWithItsFolder)
{
    ASSERT_EQ(copyReport(report(), place(), infoOf(place())).problem, std::nullopt);
    EXPECT_EQ(modeOf(place().subfolder()), mode_t(0700));
    EXPECT_EQ(modeOf(copied(kCopiedReportName)), mode_t(0600));
    // No setgid bit this time, so the group's rights come from the folder's mode alone.
    ASSERT_EQ(::chmod(QFile::encodeName(share()).constData(), 0770), 0);
    if (modeOf(share()) != 0770)
        GTEST_SKIP() << "this file system keeps no mode";
    // The subfolder exists already with 0700, so its mode has to be widened on a later copy and
    // not just chosen when it is made.
    ASSERT_EQ(copyReport(report(), place(), infoOf(place())).problem, std::nullopt);
    EXPECT_EQ(modeOf(place().subfolder()), mode_t(0750));
    EXPECT_EQ(modeOf(copied(kCopiedReportName)), mode_t(0640));
    EXPECT_EQ(groupOf(copied(kCopiedReportName)), groupOf(share()));
}

} // namespace
} // namespace cifernok
